/*
 * Edits an ordered list of SoundFont paths in a window that is hidden and shown again rather than
 * rebuilt. Each real showing reloads sf2Paths from the SoundFont set-up; the buttons then change
 * only that working copy and redraw the list from it. The rows run opposite to sf2Paths: the last
 * path stands on top and is used first. Nothing reaches the configuration until OK writes the
 * whole list, and Cancel just hides the window, so the next showing discards the edits.
 */
#include "ui/TForm2.h"

#include "ui/Dialogs.h"
#include "platform/FileNames.h"
#include "ui/HandlerGuard.h"
#include "soundfont/RendererConfig.h"
#include "soundfont/SoundFontSetup.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>

namespace {

// Only these two spellings pass; "a.Sf2" does not, and neither does an empty path.
bool hasSoundFontEnding(const QString &path)
{
    return path.endsWith(QLatin1String(".sf2")) || path.endsWith(QLatin1String(".SF2"));
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption, int x, int y)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(x, y, 75, 25);
    return button;
}

} // namespace

TForm2::TForm2(SoundFontSetup &soundFonts, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_soundFonts(soundFonts)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Advanced Sound Font Settings"));
    setFixedSize(350, 258);
    // Closing this window only hides it; it must never end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The controls must exist before their signals are connected.
    createControls();
    connectHandlers();
    if (const QScreen *shown = screen())
        move(shown->availableGeometry().center() - rect().center());
}

void TForm2::createControls()
{
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(5, 5, 340, 160);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);

    Button1 = makeButton(this, "Button1", QStringLiteral("Add"), 5, 175);
    Button2 = makeButton(this, "Button2", QStringLiteral("Remove"), 90, 175);
    Button3 = makeButton(this, "Button3", QStringLiteral("Up"), 180, 175);
    Button4 = makeButton(this, "Button4", QStringLiteral("Down"), 270, 175);
    Button6 = makeButton(this, "Button6", QStringLiteral("OK"), 90, 205);
    Button7 = makeButton(this, "Button7", QStringLiteral("Cancel"), 180, 205);

    Label1 = new QLabel(QStringLiteral("Note: The Sound Font above is used first."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(60, 235, 252, 16);
}

void TForm2::connectHandlers()
{
    connect(Button1, &QPushButton::clicked, this, guarded(this, &TForm2::Button1Click));
    connect(Button2, &QPushButton::clicked, this, guarded(this, &TForm2::Button2Click));
    connect(Button3, &QPushButton::clicked, this, guarded(this, &TForm2::Button3Click));
    connect(Button4, &QPushButton::clicked, this, guarded(this, &TForm2::Button4Click));
    connect(Button6, &QPushButton::clicked, this, guarded(this, &TForm2::Button6Click));
    connect(Button7, &QPushButton::clicked, this, guarded(this, &TForm2::Button7Click));
}

// A window restored from the task bar gets a show event from the system too;
// only a real showing starts again from the file, or that would undo edits.
void TForm2::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        runGuarded(this, [this] { FormShow(); });
}

void TForm2::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Goes through the button, so Escape takes the same guarded path as a click on Cancel.
        // With a modifier held, the key is left to QWidget.
        Button7->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Walks from the last index down: paths {a, b, c} give the rows c, b, a. Clearing also drops the
// selection, so after an edit chosenIndex falls back to the bottom row until a row is selected
// again.
void TForm2::Refreshlist()
{
    ListBox1->clear();
    for (qsizetype index = sf2Paths.size() - 1; index >= 0; --index)
        ListBox1->addItem(readableFileName(sf2Paths.at(index)));
}

void TForm2::FormShow()
{
    // Emptied first, so a file that cannot be read leaves no stale rows.
    sf2Paths.clear();
    Refreshlist();
    sf2Paths = m_soundFonts.configuredSoundFonts();
    Refreshlist();
    // The keyboard starts on the list, on its top row, the SoundFont used first.
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    ListBox1->setFocus();
}

// The index in `sf2Paths` of the selected row, or of the bottom row when no
// row is selected. The list must not be empty.
int TForm2::chosenIndex() const
{
    for (int row = 0; row < ListBox1->count(); ++row) {
        // Turns the row round: with three paths, row 0 is index 2 and row 2 is index 0. The
        // fallback below, index 0, is therefore the bottom row.
        if (ListBox1->item(row)->isSelected())
            return sf2PathCount() - 1 - row;
    }
    return 0;
}

void TForm2::Button1Click()
{
    // Tested before the file dialog opens, so nobody picks a file that cannot be added.
    if (sf2PathCount() >= maxSoundFonts) {
        dialogs().message(this, QStringLiteral("The list is full: at most %1 SoundFonts.").arg(maxSoundFonts));
        return;
    }
    const QString chosen =
        dialogs().openFile(this, QStringLiteral("Open Sound Font file"), QStringLiteral("SoundFont (*.sf2)"));
    if (!hasSoundFontEnding(chosen))
        return;
    if (!isSafeSoundFontPath(chosen)) {
        dialogs().message(this, unsafeSoundFontPathMessage(chosen));
        return;
    }
    // The end of sf2Paths is the top row, so a new SoundFont becomes the one used first.
    sf2Paths.append(chosen);
    Refreshlist();
}

void TForm2::Button2Click()
{
    if (sf2Paths.isEmpty())
        return;
    sf2Paths.removeAt(chosenIndex());
    Refreshlist();
}

void TForm2::Button3Click()
{
    if (sf2Paths.isEmpty())
        return;
    const int index = chosenIndex();
    // The last index is already the top row.
    if (index == sf2PathCount() - 1)
        return;
    // Up on the screen is a higher index: with {a, b, c} and b selected, index 1 swaps with 2,
    // giving {a, c, b}, shown as b, c, a.
    sf2Paths.swapItemsAt(index, index + 1);
    Refreshlist();
}

void TForm2::Button4Click()
{
    if (sf2Paths.isEmpty())
        return;
    const int index = chosenIndex();
    // Index 0 is the bottom row, and also the answer when nothing is selected, so Down then does
    // nothing.
    if (index == 0)
        return;
    sf2Paths.swapItemsAt(index, index - 1);
    Refreshlist();
}

void TForm2::Button6Click()
{
    // Hidden only after the write has returned: if it throws, the window stays open with the edits
    // still in it. An empty list is passed on too.
    m_soundFonts.writeConfiguredSoundFonts(sf2Paths);
    hide();
}

void TForm2::Button7Click()
{
    // sf2Paths keeps the edits while hidden; FormShow replaces them at the next showing.
    hide();
}
