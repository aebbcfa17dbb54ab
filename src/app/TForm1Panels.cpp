// The main window's changing geometry: compact and expanded heights, the two
// sliding panels, the wide debug layout, and moving the window by its surface.
#include "app/TForm1.h"

#include "app/Widgets.h"
#include "platform/Dialogs.h"
#include "playback/MidiNames.h"

#include <QAction>
#include <QListWidget>
#include <QWindow>

namespace {
constexpr int kCompactHeight = 155;
constexpr int kExpandedHeight = 430;
constexpr int kNormalWidth = 509;
constexpr int kWideWidth = 778;
// The compact and expanded heights differ by 275, a multiple of this step, so the height loops end
// exactly on their targets; the panel and width animations do not, and set their final geometry
// afterwards.
constexpr int kStep = 5;
constexpr int kStepWaitMs = 1;
// Which panel is open is read from the playlist panel's height alone.
constexpr int kPlaylistViewHeight = 60;
constexpr int kOpenPanelHeight = 256;
constexpr int kHeaderStripHeight = 23;
constexpr int kPlaylistOpenTop = 156;
constexpr int kPlaylistClosedTop = 388;

void resizePanel(QWidget *panel, int top, int height)
{
    panel->setGeometry(panel->x(), top, panel->width(), height);
}
} // namespace

void TForm1::setWindowHeight(int height)
{
    // A fixed size sets minimum and maximum together, so the user cannot resize the window by its
    // edges.
    setFixedSize(width(), height);
}

void TForm1::setWindowWidth(int width)
{
    setFixedSize(width, height());
}

void TForm1::MenuItem16Click()
{
    // The menu item's check mark is the record of whether the window is expanded, and this handler
    // flips it itself.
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
    // This toggles the height, so a press on an expanded window collapses it; the playlist slides
    // in only once that animation has ended.
    MenuItem16Click();
    if (Panel2->height() < kPlaylistViewHeight)
        slideToPlaylistView();
}

void TForm1::slideToPlaylistView()
{
    for (int k = Panel2->height(); k <= kOpenPanelHeight; k += kStep) {
        resizePanel(Panel2, Panel2->y() - kStep, Panel2->height() + kStep);
        resizePanel(Panel1, Panel1->y(), Panel1->height() - kStep);
        delay(kStepWaitMs);
    }
    // From height 23 the loop takes 47 steps and overshoots to top 153 and height 258, with Panel1
    // at 21; these two calls settle the exact geometry.
    resizePanel(Panel2, kPlaylistOpenTop, kOpenPanelHeight);
    resizePanel(Panel1, Panel1->y(), kHeaderStripHeight);
}

void TForm1::slideToConsoleView()
{
    for (int k = Panel2->height(); k >= kHeaderStripHeight; k -= kStep) {
        resizePanel(Panel2, Panel2->y() + kStep, Panel2->height() - kStep);
        resizePanel(Panel1, Panel1->y(), Panel1->height() + kStep);
        delay(kStepWaitMs);
    }
    // Closing from 256 also takes 47 steps, leaving Panel2 at top 391 and height 21, so both
    // panels are set to their resting sizes.
    resizePanel(Panel2, kPlaylistClosedTop, kHeaderStripHeight);
    resizePanel(Panel1, Panel1->y(), kOpenPanelHeight);
}

void TForm1::Panel2Click()
{
    if (Panel2->height() < kPlaylistViewHeight)
        slideToPlaylistView();
}

void TForm1::Panel1Click()
{
    if (Panel2->height() >= kPlaylistViewHeight)
        slideToConsoleView();
}

void TForm1::MenuItem28Click()
{
    // 600 lies between the two resting widths, 509 and 778, so the current width alone tells which
    // way to go.
    if (width() < 600) {
        for (int w = kNormalWidth; w <= 774; w += kStep) {
            setWindowWidth(w);
            delay(kStepWaitMs);
        }
        // The loop stops at 774, and the last 4 pixels are added here.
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
    ListBox1->clear();
    for (int i = 0; i < ListBox2->count(); ++i)
        dialogs().message(this, MidiNames::fileName(ListBox2->item(i)->text()));
}

bool TForm1::FormMouseMove(Qt::MouseButtons buttons)
{
    // windowHandle() is null until the native window exists, so the move below needs this check.
    if (!(buttons & Qt::LeftButton) || !windowHandle())
        return false;
    // The window manager moves the window until the button is released.
    windowHandle()->startSystemMove();
    return true;
}
