#include "app/Application.h"

#include "ui/TForm1.h"

#include <QApplication>
#include <QIconEngine>
#include <QScreen>
#include <QTimer>

namespace {

QIcon programIconFromFiles()
{
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1x%1/velquint.png").arg(size), QSize(size, size));
    return icon;
}

// Reads the icon's pictures when something first asks for them. Qt decodes
// every file as it is added, which start-up would pay for where nothing shows
// the icon then: on Wayland the desktop takes it from the desktop entry.
class ProgramIconEngine : public QIconEngine
{
public:
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return loaded().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return loaded().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return loaded().availableSizes(mode, state);
    }
    QIconEngine *clone() const override { return new ProgramIconEngine(*this); }

private:
    const QIcon &loaded()
    {
        if (m_icon.isNull())
            m_icon = programIconFromFiles();
        return m_icon;
    }

    QIcon m_icon;
};

} // namespace

QIcon programIcon()
{
    return QIcon(new ProgramIconEngine);
}

void setUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("Velquint"));
    QApplication::setDesktopFileName(QStringLiteral("velquint"));
    QApplication::setWindowIcon(programIcon());
}

namespace {

class AfterFirstPaint : public QObject
{
public:
    AfterFirstPaint(QWidget *widget, std::function<void()> action)
        : QObject(widget)
        , m_action(std::move(action))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // The frame is flushed to the screen after the paint events.
            QTimer::singleShot(0, this, [this] {
                m_action();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> m_action;
};

} // namespace

void runAfterFirstPaint(QWidget *widget, std::function<void()> action)
{
    new AfterFirstPaint(widget, std::move(action));
}

void showMainWindow(TForm1 &form1, std::function<void()> firstFrameShown)
{
    // Centred on the screen at the size start-up left.
    const QRect screen = form1.screen()->availableGeometry();
    form1.move(screen.center() - form1.rect().center());
    // The window system takes the icon in every size, each picture decoded
    // and converted, as the window is made (on X11 a tenth of the start-up):
    // it gets it right after the first frame instead, as the frame needs none.
    const QIcon icon = QApplication::windowIcon();
    QApplication::setWindowIcon(QIcon());
    form1.show();
    // The two other windows stay hidden until asked for; making them after
    // the main window's first frame lets that frame come sooner.
    runAfterFirstPaint(form1.centralWidget(), [&form1, icon, firstFrameShown = std::move(firstFrameShown)] {
        if (firstFrameShown)
            firstFrameShown();
        QApplication::setWindowIcon(icon);
        form1.createOtherWindows();
        form1.publishMediaPlayer();
    });
}
