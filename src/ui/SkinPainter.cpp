#include "ui/SkinPainter.h"

#include <QApplication>
#include <QWidget>

namespace {

QPalette::ColorRole paletteRole(SkinSetting::Property property)
{
    switch (property) {
    case SkinSetting::Background:
        return QPalette::Window;
    case SkinSetting::Text:
        return QPalette::WindowText;
    case SkinSetting::ButtonFace:
        return QPalette::Button;
    }
    return QPalette::Window;
}

QColor fixedColour(SkinColour colour)
{
    switch (colour) {
    case SkinColour::SystemWindow:
        // The system's "window" colour is the one text boxes and lists are
        // filled with, which Qt calls Base; Qt's own Window role is the grey
        // of dialogs and buttons.
        return QApplication::palette().color(QPalette::Base);
    case SkinColour::Black:
        return QColor(0x00, 0x00, 0x00);
    case SkinColour::White:
        return QColor(0xFF, 0xFF, 0xFF);
    case SkinColour::ControlDefault:
        break;
    }
    return {};
}

QWidget *findControl(QWidget *form, const QString &name)
{
    if (form->objectName() == name)
        return form;
    return form->findChild<QWidget *>(name);
}

} // namespace

void applySkinColour(QWidget *widget, SkinSetting::Property property, SkinColour colour)
{
    const QPalette::ColorRole role = paletteRole(property);
    QPalette palette = widget->palette();
    if (colour == SkinColour::ControlDefault) {
        const QPalette standard = QApplication::palette(widget);
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setBrush(group, role, standard.brush(group, role));
    } else {
        palette.setColor(role, fixedColour(colour));
    }
    // A button's caption must stay readable on the face a skin gives it.
    if (property == SkinSetting::ButtonFace) {
        const QPalette standard = QApplication::palette(widget);
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            palette.setBrush(group, QPalette::ButtonText,
                             colour == SkinColour::Black ? QBrush(Qt::white)
                                                         : standard.brush(group, QPalette::ButtonText));
        }
    }
    widget->setPalette(palette);
    if (property == SkinSetting::Background)
        widget->setAutoFillBackground(true);
}

void applySkin(QWidget *form, Skin skin)
{
    for (const SkinSetting &setting : skinSettings(skin)) {
        if (QWidget *control = findControl(form, setting.control))
            applySkinColour(control, setting.property, setting.colour);
    }
}
