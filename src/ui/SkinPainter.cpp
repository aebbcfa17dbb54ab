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

// Half-way between the black face and the white caption of an enabled button.
const QColor kDisabledCaptionOnBlack(0x80, 0x80, 0x80);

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
    // A button's caption must stay readable on the face a skin gives it, and
    // a disabled button must still look disabled.
    if (property == SkinSetting::ButtonFace) {
        const QPalette standard = QApplication::palette(widget);
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            QBrush caption = standard.brush(group, QPalette::ButtonText);
            if (colour == SkinColour::Black)
                caption = group == QPalette::Disabled ? QBrush(kDisabledCaptionOnBlack) : QBrush(Qt::white);
            palette.setBrush(group, QPalette::ButtonText, caption);
        }
    }
    widget->setPalette(palette);
    if (property == SkinSetting::Background) {
        widget->setAutoFillBackground(true);
        // A see-through window (the glass frame) paints no background of its
        // own; the skin's colour makes it opaque again.
        if (widget->isWindow())
            widget->setAttribute(Qt::WA_NoSystemBackground, false);
    }
}

void applySkin(QWidget *form, Skin skin)
{
    for (const SkinSetting &setting : skinSettings(skin)) {
        if (QWidget *control = findControl(form, setting.control))
            applySkinColour(control, setting.property, setting.colour);
        // Left to inherit, they would keep the desktop's text colour on the
        // skin's background: black on Nocta Dark's black.
        if (setting.control == QLatin1String("Label1") && setting.property == SkinSetting::Text) {
            for (const QString &name : textsReadingLikeLabel1()) {
                if (QWidget *text = findControl(form, name))
                    applySkinColour(text, SkinSetting::Text, setting.colour);
            }
        }
    }
}
