// The main window's changing geometry: compact and expanded heights, the two
// sliding panels, the wide debug layout, and moving the window by its surface.
#include "ui/TForm1.h"
#include "ui/ConsolePanel.h"
#include "ui/PlaylistPanel.h"
#include "ui/PositionBar.h"

#include "ui/Dialogs.h"
#include "platform/FileNames.h"
#include "platform/Wait.h"
#include "playback/MidiNames.h"
#include "playlist/Playlist.h"
#include "ui/Widgets.h"

#include <QAction>
#include <QGuiApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QWindow>

namespace {
constexpr int kCompactHeight = 155;
constexpr int kExpandedHeight = 430;
constexpr int kNormalWidth = 509;
constexpr int kWideWidth = 778;
constexpr int kStep = 5;
constexpr int kStepWaitMs = 1;
// Which panel is open is read from the playlist panel's height alone.
constexpr int kPlaylistViewHeight = 60;
constexpr int kOpenPanelHeight = 256;
constexpr int kHeaderStripHeight = 23;
constexpr int kPlaylistOpenTop = 156;
constexpr int kPlaylistClosedTop = 388;

// The design counts the menu bar as 20 pixels of the window's height.
constexpr int kDesignMenuBarHeight = 20;
} // namespace

void TForm1::setWindowSize(int width, int height)
{
    setFixedSize(m_scale.scaled(width), m_menuBarHeight + m_scale.scaled(height - kDesignMenuBarHeight));
    updateFocusableControls();
}

void TForm1::setWindowHeight(int height)
{
    setWindowSize(designed(width()), height);
}

void TForm1::setWindowWidth(int width)
{
    setWindowSize(width, designed(this->height() - m_menuBarHeight) + kDesignMenuBarHeight);
}

void TForm1::placePanel(QWidget *panel, int top, int height)
{
    const QRect design(designed(panel->x()), top, designed(panel->width()), height);
    panel->setGeometry(m_scale.scaled(design));
    updateFocusableControls();
}

void TForm1::MenuItem16Click()
{
    if (!MenuItem16->isChecked()) {
        MenuItem16->setChecked(true);
        for (int h = kCompactHeight; h <= kExpandedHeight; h += kStep) {
            setWindowHeight(h);
            delay(kStepWaitMs);
        }
    } else {
        MenuItem16->setChecked(false);
        for (int h = kExpandedHeight; h >= kCompactHeight; h -= kStep) {
            setWindowHeight(h);
            delay(kStepWaitMs);
        }
    }
}

void TForm1::BitBtn1Click()
{
    MenuItem16Click();
    if (designed(Panel2->height()) < kPlaylistViewHeight)
        slideToPlaylistView();
}

void TForm1::slideToPlaylistView()
{
    for (int k = designed(Panel2->height()); k <= kOpenPanelHeight; k += kStep) {
        placePanel(Panel2, designed(Panel2->y()) - kStep, designed(Panel2->height()) + kStep);
        placePanel(Panel1, designed(Panel1->y()), designed(Panel1->height()) - kStep);
        delay(kStepWaitMs);
    }
    placePanel(Panel2, kPlaylistOpenTop, kOpenPanelHeight);
    placePanel(Panel1, designed(Panel1->y()), kHeaderStripHeight);
}

void TForm1::slideToConsoleView()
{
    for (int k = designed(Panel2->height()); k >= kHeaderStripHeight; k -= kStep) {
        placePanel(Panel2, designed(Panel2->y()) + kStep, designed(Panel2->height()) - kStep);
        placePanel(Panel1, designed(Panel1->y()), designed(Panel1->height()) + kStep);
        delay(kStepWaitMs);
    }
    placePanel(Panel2, kPlaylistClosedTop, kHeaderStripHeight);
    placePanel(Panel1, designed(Panel1->y()), kOpenPanelHeight);
}

void TForm1::delay(int ms)
{
    waitDispatchingEvents(ms);
}

bool TForm1::panelShowsOnlyItsHeader(const QWidget *panel) const
{
    return designed(panel->height()) < kPlaylistViewHeight;
}

void TForm1::Panel2Click()
{
    if (designed(Panel2->height()) < kPlaylistViewHeight)
        slideToPlaylistView();
}

void TForm1::Panel1Click()
{
    if (designed(Panel2->height()) >= kPlaylistViewHeight)
        slideToConsoleView();
}

void TForm1::MenuItem28Click()
{
    if (designed(width()) < 600) {
        for (int w = kNormalWidth; w <= 774; w += kStep) {
            setWindowWidth(w);
            delay(kStepWaitMs);
        }
        setWindowWidth(kWideWidth);
    } else {
        for (int w = kWideWidth; w >= 513; w -= kStep) {
            setWindowWidth(w);
            delay(kStepWaitMs);
        }
        setWindowWidth(kNormalWidth);
    }
}

void TForm1::Label4Click()
{
    m_playlist->hideNames();
    const QStringList paths = m_playlist->paths(); // each box lets other commands run
    for (const QString &path : paths)
        dialogs().message(this, readableFileName(MidiNames::fileName(path)));
}

namespace {
// Under X11, Qt 6.4's system move with XInput 2 keeps the window on the
// pointer after the button is released, whatever the window manager; there
// the window follows the pointer by itself. Elsewhere (Wayland, where a
// window cannot place itself) the window system moves it.
bool windowFollowsPointerItself()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}
} // namespace

bool TForm1::surfaceMouseEvent(const QMouseEvent *event)
{
    const QPoint pointer = event->globalPosition().toPoint();
    // A press on the position bar, disabled (when its events come here) or
    // not, is never a grip on the window.
    const QRect positionBar(PositionSlider->mapTo(centralWidget(), QPoint(0, 0)), PositionSlider->size());
    const bool onThePositionBar = positionBar.contains(event->position().toPoint());
    if (event->type() == QEvent::MouseButtonPress && event->button() == Qt::LeftButton) {
        m_pressOnPositionBar = onThePositionBar;
        if (!onThePositionBar)
            m_surfaceDrag.begin(pointer, pos());
    } else if (event->type() == QEvent::MouseButtonRelease && event->button() == Qt::LeftButton) {
        m_surfaceDrag.end();
        m_pressOnPositionBar = false;
    } else if (event->type() == QEvent::MouseMove && !m_pressOnPositionBar) {
        return FormMouseMove(event->buttons(), pointer);
    }
    return m_pressOnPositionBar;
}

bool TForm1::FormMouseMove(Qt::MouseButtons buttons, QPoint pointer)
{
    if (!(buttons & Qt::LeftButton) || !windowHandle())
        return false;
    // The window follows the mouse until the button is released.
    if (windowFollowsPointerItself())
        move(m_surfaceDrag.follow(pointer, pos()));
    else
        windowHandle()->startSystemMove();
    return true;
}
