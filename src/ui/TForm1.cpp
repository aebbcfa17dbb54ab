#include "ui/TForm1.h"

#include "ui/Dialogs.h"
#include "ui/HandlerGuard.h"
#include "platform/MediaPlayerBus.h"
#include "platform/RawPaths.h"
#include "platform/QuitSignals.h"
#include "platform/SingleInstance.h"
#include "playback/MidiNames.h"
#include "playback/RendererSession.h"
#include "playlist/Playlist.h"
#include "settings/PlayerSettings.h"
#include "soundfont/SoundFontSetup.h"
#include "ui/ButtonPictures.h"
#include "ui/ProgressBoard.h"
#include "ui/Captions.h"
#include "ui/PanelColours.h"
#include "ui/Widgets.h"
#include "ui/ConsolePanel.h"
#include "ui/PlaylistPanel.h"
#include "ui/LiveControlStrip.h"
#include "ui/SoundFontMenu.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace {

// The menu bar is part of the window's height, as the sizes of the window are
// counted with it: a 430 high window has a 410 high client area. Where the
// desktop's font needs a taller menu bar, the window grows by the difference.
constexpr int kDesignMenuBarHeight = 20;
constexpr int kDesignWidth = 778;
constexpr int kDesignHeight = 430;
constexpr int kPathListExtent = 1000;

// What a button's caption needs against the room its frame leaves for it.
LayoutScale::Fit buttonFit(QPushButton *button, const QString &caption)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = caption;
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    QSize needed = button->fontMetrics().size(Qt::TextShowMnemonic, caption);
    if (!button->icon().isNull()) {
        constexpr int kIconSpacing = 4;
        needed.rwidth() += button->iconSize().width() + kIconSpacing;
        needed.setHeight(std::max(needed.height(), button->iconSize().height()));
    }
    return {needed, contents.size()};
}

// The captions `control` may show in one language. Only the language shown
// is measured: shaping the other's text would load its fonts for nothing.
QStringList captionsOf(const QWidget *control, const Language &language)
{
    QStringList captions;
    for (const QList<CaptionRow> *table : {&captionTable(), &passingCaptions()}) {
        for (const CaptionRow &row : *table) {
            if (row.control == control->objectName())
                captions << caption(row.control, row.english, language, row.use);
        }
    }
    return captions;
}

QRect areaIn(const QWidget *control, QWidget *client)
{
    return QRect(control->mapTo(client, QPoint(0, 0)), control->size());
}

// What can be seen of a control: the part of it inside the window's client
// area and inside every panel that holds it.
QRect seenPart(QWidget *control, QWidget *client, const QRect &clientArea)
{
    QRect seen = areaIn(control, client) & clientArea;
    for (QWidget *holder = control->parentWidget(); holder && holder != client; holder = holder->parentWidget())
        seen &= areaIn(holder, client);
    return seen;
}

// A control counts as shown when the whole of it can be seen.
bool wholeShown(QWidget *control, QWidget *client, const QRect &clientArea)
{
    return seenPart(control, client, clientArea) == areaIn(control, client);
}

// The middle of a panel, where its caption is drawn, lies in the client area.
bool captionShown(QWidget *panel, QWidget *client, const QRect &clientArea)
{
    return clientArea.contains(QRect(panel->mapTo(client, QPoint(0, 0)), panel->size()).center());
}

QLabel *borderedText(const QString &text, int pixelHeight, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFrameShape(QFrame::Box);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPixelSize(pixelHeight);
    label->setFont(font);
    return label;
}

} // namespace

TForm1::TForm1(const StartupOptions &options, QWidget *parent)
    : QMainWindow(parent)
    , m_options(options)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Velquint"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setAcceptDrops(true);
    createCoreObjects();
    createControls();
    createMenu();
    // The controls so far are made without measuring text; the console's
    // document lays itself out as it is made.
    if (m_options.beforeFirstText)
        m_options.beforeFirstText();
    // Fitting the SoundFont's name to its place measures it: not before the
    // font configuration is there.
    Label2->setFullText(QStringLiteral("SoundFont"));
    createPanels();
    connectHandlers();
    connectCoreObjects();
    setUpKeyboard();
    nameControlsForScreenReaders(Language::english()); // the designed language, until start-up chooses
    rememberDesignedCaptions();
    setWindowSize(kDesignWidth, kDesignHeight);
    if (QuitSignals *quitSignals = QuitSignals::instance())
        connect(quitSignals, &QuitSignals::received, this, &TForm1::quitAsExit);
    runGuarded(this, [this] { FormCreate(); });
    fitLayoutToFont();
}

TForm1::~TForm1()
{
    delete m_mediaPlayer; // before the controls it drives
    delete Form2;
    delete Form3;
}

void TForm1::createCoreObjects()
{
    // Children of the window: they live as long as it does.
    m_state = new WindowState(this);
    m_settings = new PlayerSettings(m_options.programDir, this);
    m_soundFonts = new SoundFontSetup(m_options.programDir, *m_settings, m_options.systemRendererConfig, this);
    m_session = new RendererSession(m_options.programDir, this);
    m_playlist = new Playlist(m_options.programDir, *m_session, this);
    m_commands = new PlayerCommands(*m_state, *m_settings, *m_soundFonts, *m_session, *m_playlist, this);
}

void TForm1::connectCoreObjects()
{
    connect(m_settings, &PlayerSettings::loaded, this, &TForm1::showSettings);
    connect(m_soundFonts, &SoundFontSetup::changed, this, &TForm1::showSoundFontMenu);

    connect(m_session, &RendererSession::clockChanged, this, &TForm1::showPosition);
    connect(m_session, &RendererSession::messageForUser, this,
            [this](const QString &text) { dialogs().message(this, text); });
    connect(m_session, &RendererSession::repeatMarkChanged, MenuItem17, &QAction::setChecked);
    // The mark set by any means is the session's: a pass ends the loop once it is gone.
    connect(MenuItem17, &QAction::toggled, m_session, &RendererSession::setRepeatMarked);
    connect(m_session, &RendererSession::conversionStarted, this,
            [this](const Conversion *conversion, ConvertFormat format, const EntryOfList &place) {
                conversionProgress().track(*conversion, format, place);
            });
    connect(m_session, &RendererSession::conversionEnded, this,
            [this](const Conversion *conversion, bool written) { conversionProgress().untrack(*conversion, written); });

    connectCommands();
    connect(m_state, &WindowState::enabledChanged, this, &TForm1::followEnabled);
    connect(m_state, &WindowState::captionChanged, this, &TForm1::followCaption);
    connectLiveControl();
}

void TForm1::createControls()
{
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->installEventFilter(this);
    setCentralWidget(client);

    StaticText2 = place(borderedText(QStringLiteral("00:00"), 32, client), "StaticText2", 16, 11, 112, 52);
    Label1 = place(new QLabel(QStringLiteral("No File Loaded"), client), "Label1", 145, 11, 239, 18);
    Label2 = place(new ElidedLabel(client), "Label2", 384, 11, 104, 18);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StaticText1 = place(borderedText(QStringLiteral("No file Loaded."), 13, client), "StaticText1", 145, 40, 343, 23);
    // They show file names, which may hold anything, "<i>" included.
    for (QLabel *label : std::initializer_list<QLabel *>{Label1, Label2, StaticText1})
        label->setTextFormat(Qt::PlainText);

    const ButtonPictures pictures;
    Button1 = place(new QPushButton(pictures.play, QStringLiteral("Play"), client), "Button1", 16, 80, 96, 38);
    Button4 = place(new QPushButton(pictures.pause, QStringLiteral("Pause"), client), "Button4", 120, 80, 96, 38);
    Button2 = place(new QPushButton(pictures.stop, QStringLiteral("Stop"), client), "Button2", 224, 80, 96, 38);
    Button3 = place(new QPushButton(QStringLiteral("Convert to Wav"), client), "Button3", 328, 80, 112, 38);
    BitBtn1 = place(new QPushButton(QStringLiteral("List"), client), "BitBtn1", 448, 80, 40, 38);
    for (QPushButton *button : {Button1, Button4, Button2, Button3})
        button->setEnabled(m_state->isEnabled(button->objectName()));

    Label3 = place(new ClickLabel(QStringLiteral("MenuItemsOnClick"), client), "Label3", 512, 80, 109, 17);
    Label4 = place(new ClickLabel(QStringLiteral("Debug"), client), "Label4", 728, 80, 39, 17);
    ListBox2 = place(new QListWidget(client), "ListBox2", 512, 134, 256, 275);
    ListBox2->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Names show readably; paths scroll sideways over 1000 pixels, and one
    // size for every line lets a long list be laid out without measuring each.
    new PathListDelegate(ListBox2, kPathListExtent);
    layOutInBatches(ListBox2);

    Timer1 = m_session->Timer1();
    createProgressControls();
    createLiveControls();
}

void TForm1::createPanels()
{
    QWidget *client = centralWidget();
    Panel1 = new ConsolePanel(
        *m_session, [this] { return m_soundFonts->consoleNotices(); }, client);
    Panel1->setGeometry(0, 134, 510, 256);
    Label5 = Panel1->Label5;
    Memo1 = Panel1->Memo1;

    // Made after the console panel, so it lies above it.
    Panel2 = new PlaylistPanel(*m_playlist, ListBox2, client);
    Panel2->setGeometry(0, 154, 510, 256);
    Label6 = Panel2->Label6;
    ListBox1 = Panel2->ListBox1;
    ListBox1->installEventFilter(this); // Insert and Delete
    Button5 = Panel2->Button5;
    Button6 = Panel2->Button6;
    Button7 = Panel2->Button7;
    Button8 = Panel2->Button8;
    Button9 = Panel2->Button9;
    Panel1->createChannelView();
    Channels = Panel1->Channels;
}

void TForm1::createMenu()
{
    QMenuBar *bar = menuBar();
    // The menu keeps the desktop's colours when a skin recolours the window.
    QPalette menuColours = QApplication::palette(bar);
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Button,
                                           QPalette::ButtonText, QPalette::Base, QPalette::Text})
        menuColours.setBrush(role, menuColours.brush(role));
    bar->setPalette(menuColours);

    MenuItem1 = subMenu(bar, "MenuItem1", QStringLiteral("&File"));
    addMenuItems(MenuItem1, {
                                {"MenuItem2", "&Open", &TForm1::MenuItem2},
                                {"MenuItem3", "&Play", &TForm1::MenuItem3},
                                {"MenuItemPause", "", &TForm1::pauseMenuItem}, // it reads as the Pause button
                                {"MenuItem4", "&Stop", &TForm1::MenuItem4},
                                {"MenuItem12", "&Convert to Wav", &TForm1::MenuItem12},
                                {"MenuItemInformation", "&Information...", &TForm1::MenuItemInformation},
                                {"MenuItemImportList", "I&mport a List...", &TForm1::MenuItemImportList},
                                {"MenuItemExportList", "Expor&t the List...", &TForm1::MenuItemExportList},
                                {"MenuItem5", "&Auto Play Droped Files", &TForm1::MenuItem5, true},
                                {"MenuItem17", "&Repeat", &TForm1::MenuItem17, true},
                                {"MenuItem16", "S&how Console", &TForm1::MenuItem16, true},
                                {"MenuItem6", "E&xit", &TForm1::MenuItem6},
                            });
    syncPauseMenuItem();
    bar->addMenu(MenuItem1);
    createPlaybackMenu();

    MenuItem7 = new SoundFontMenu(bar);
    MenuItem8 = MenuItem7->MenuItem8;
    MenuItem9 = MenuItem7->MenuItem9;
    MenuItem11 = MenuItem7->MenuItem11;
    MenuItem10 = MenuItem7->MenuItem10;
    MenuItem18 = MenuItem7->MenuItem18;
    bar->addMenu(MenuItem7);

    MenuItem19 = subMenu(bar, "MenuItem19", QStringLiteral("&Options"));
    addMenuItems(MenuItem19, {{"MenuItem20", "&Reset playerConfig File", &TForm1::MenuItem20}});
    MenuItem22 = subMenu(MenuItem19, "MenuItem22", QStringLiteral("Set &Language"));
    addMenuItems(MenuItem22, {
                                 {"MenuItem24", "&Chinese", &TForm1::MenuItem24},
                                 {"MenuItem23", "&English", &TForm1::MenuItem23},
                             });
    MenuItem19->addMenu(MenuItem22);
    MenuItem25 = subMenu(MenuItem19, "MenuItem25", QStringLiteral("Set S&kin"));
    addMenuItems(MenuItem25, {
                                 {"MenuItem29", "&Default Skin", &TForm1::MenuItem29},
                                 {"MenuItem21", "&Silly XP Skin", &TForm1::MenuItem21},
                                 {"MenuItem27", "&Nocta Dark", &TForm1::MenuItem27},
                                 {"MenuItem26", "Use &Aero Skin", &TForm1::MenuItem26, true},
                             });
    MenuItem19->addMenu(MenuItem25);
    addMenuItems(MenuItem19, {{"MenuItem28", "&Debug", &TForm1::MenuItem28}});
    // Added to the designed menu, before Debug, its last entry.
    createConversionMenus();
    MenuItemOpenMidiFiles = new QAction(QStringLiteral("Open &MIDI Files with Velquint"), MenuItem19);
    MenuItemOpenMidiFiles->setObjectName(QStringLiteral("MenuItemOpenMidiFiles"));
    MenuItemOpenMidiFiles->setCheckable(true);
    MenuItem19->insertAction(MenuItem28, MenuItemOpenMidiFiles);
    MenuItemRememberSession = new QAction(QStringLiteral("&Bring Back the Last Session"), MenuItem19);
    MenuItemRememberSession->setObjectName(QStringLiteral("MenuItemRememberSession"));
    MenuItemRememberSession->setCheckable(true);
    MenuItemRememberSession->setChecked(true);
    MenuItem19->insertAction(MenuItem28, MenuItemRememberSession);
    connect(MenuItemRememberSession, &QAction::triggered, this,
            [this](bool checked) { runGuarded(this, [&] { rememberSession(checked); }); });
    bar->addMenu(MenuItem19);

    MenuItem13 = subMenu(bar, "MenuItem13", QStringLiteral("&Help"));
    addMenuItems(MenuItem13, {
                                 {"MenuItem14", "&Help", &TForm1::MenuItem14},
                                 {"MenuItem15", "&About", &TForm1::MenuItem15},
                             });
    bar->addMenu(MenuItem13);
}

void TForm1::addMenuItems(QMenu *menu, const QList<MenuItemRow> &rows)
{
    for (const MenuItemRow &row : rows) {
        QAction *item = menuAction(menu, row.name, QString::fromUtf8(row.text));
        item->setCheckable(row.checkable);
        // As the commands have left it: File > Play, Stop and Convert wait for a file.
        item->setEnabled(m_state->isEnabled(item->objectName()));
        this->*row.item = item;
    }
}

namespace {

// A checkable QAction flips its own mark before `triggered` fires; the
// handlers of these items set the marks themselves (or leave them, as
// Advanced... does), so the flip is undone first and the handler sees the
// mark as it was before the click. A handler that fails leaves it so.
template<typename Handler>
void connectCheckItem(QAction *item, TForm1 *window, Handler handler)
{
    QObject::connect(item, &QAction::triggered, window, [item, window, handler](bool checked) {
        item->setChecked(!checked);
        runGuarded(window, [&] { (window->*handler)(); });
    });
}

} // namespace

void TForm1::connectHandlers()
{
    connect(Timer1, &QTimer::timeout, this, guarded(this, &TForm1::Timer1Timer));

    connect(Button1, &QPushButton::clicked, this, guarded(this, &TForm1::Button1Click));
    connect(Button2, &QPushButton::clicked, this, guarded(this, &TForm1::Button2Click));
    connect(Button3, &QPushButton::clicked, this, guarded(this, &TForm1::Button3Click));
    connect(Button4, &QPushButton::clicked, this, guarded(this, &TForm1::Button4Click));
    connect(BitBtn1, &QPushButton::clicked, this, guarded(this, &TForm1::BitBtn1Click));
    connect(Button5, &QPushButton::clicked, this, guarded(this, &TForm1::Button5Click));
    connect(Button6, &QPushButton::clicked, this, guarded(this, &TForm1::Button6Click));
    connect(Button7, &QPushButton::clicked, this, guarded(this, &TForm1::Button7Click));
    connect(Button8, &QPushButton::clicked, this, guarded(this, &TForm1::Button8Click));
    connect(Button9, &QPushButton::clicked, this, guarded(this, &TForm1::Button9Click));
    connect(Panel1, &ClickPanel::clicked, this, guarded(this, &TForm1::Panel1Click));
    connect(Panel2, &ClickPanel::clicked, this, guarded(this, &TForm1::Panel2Click));
    // From the keyboard the headers toggle: the one now shown takes the keys.
    connect(Panel1, &ClickPanel::clickedByKeyboard, Panel2, [this] { Panel2->setFocus(Qt::TabFocusReason); });
    connect(Panel2, &ClickPanel::clickedByKeyboard, Panel1, [this] { Panel1->setFocus(Qt::TabFocusReason); });
    connect(Label3, &ClickLabel::clicked, this, guarded(this, &TForm1::Label3Click));
    connect(Label4, &ClickLabel::clicked, this, guarded(this, &TForm1::Label4Click));

    connect(MenuItem2, &QAction::triggered, this, guarded(this, &TForm1::MenuItem2Click));
    connect(MenuItem3, &QAction::triggered, this, guarded(this, &TForm1::MenuItem3Click));
    connect(MenuItem4, &QAction::triggered, this, guarded(this, &TForm1::MenuItem4Click));
    connect(pauseMenuItem, &QAction::triggered, this, guarded(this, &TForm1::Button4Click));
    connect(MenuItem1, &QMenu::aboutToShow, this, &TForm1::syncPauseMenuItem);
    connect(MenuItem12, &QAction::triggered, this, guarded(this, &TForm1::MenuItem12Click));
    connectCheckItem(MenuItem5, this, &TForm1::MenuItem5Click);
    connectCheckItem(MenuItem17, this, &TForm1::MenuItem17Click);
    connectCheckItem(MenuItem16, this, &TForm1::MenuItem16Click);
    connect(MenuItem6, &QAction::triggered, this, guarded(this, &TForm1::MenuItem6Click));
    connect(MenuItemInformation, &QAction::triggered, this, guarded(this, &TForm1::showFileInformation));
    connect(MenuItemImportList, &QAction::triggered, this, guarded(this, &TForm1::importList));
    connect(MenuItemExportList, &QAction::triggered, this, guarded(this, &TForm1::exportList));
    MenuItemInformation->setEnabled(false);
    connect(m_session, &RendererSession::currentFileChanged, this,
            [this] { MenuItemInformation->setEnabled(!m_session->currentFile().isEmpty()); });
    StaticText1->installEventFilter(this);
    // Enter, or a double click, on an entry plays it.
    connect(ListBox1, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        runGuarded(this, [&] { m_commands->playPickedEntry(ListBox1->row(item)); });
    });

    connectCheckItem(MenuItem8, this, &TForm1::MenuItem8Click);
    connectCheckItem(MenuItem9, this, &TForm1::MenuItem9Click);
    connect(MenuItem11, &QMenu::aboutToShow, this, guarded(this, &TForm1::MenuItem11Click));
    connect(MenuItem7, &SoundFontMenu::customEntryTriggered, this, guarded(this, &TForm1::Label3Click));
    connect(MenuItem10, &QAction::triggered, this, guarded(this, &TForm1::MenuItem10Click));
    connectCheckItem(MenuItem18, this, &TForm1::MenuItem18Click);
    connect(MenuItem7->MenuItemApplyNow, &QAction::triggered, this,
            [this] { runGuarded(this, [&] { m_session->restartWhatPlays(); }); });

    connect(MenuItem20, &QAction::triggered, this, guarded(this, &TForm1::MenuItem20Click));
    connect(MenuItem24, &QAction::triggered, this, guarded(this, &TForm1::MenuItem24Click));
    connect(MenuItem23, &QAction::triggered, this, guarded(this, &TForm1::MenuItem23Click));
    connect(MenuItem29, &QAction::triggered, this, guarded(this, &TForm1::MenuItem29Click));
    connect(MenuItem21, &QAction::triggered, this, guarded(this, &TForm1::MenuItem21Click));
    connect(MenuItem27, &QAction::triggered, this, guarded(this, &TForm1::MenuItem27Click));
    connectCheckItem(MenuItem26, this, &TForm1::MenuItem26Click);
    connectCheckItem(MenuItemOpenMidiFiles, this, &TForm1::openMidiFilesWithVelquint);
    connect(MenuItem19, &QMenu::aboutToShow, this, guarded(this, &TForm1::showMidiFileDefault));
    connect(MenuItem28, &QAction::triggered, this, guarded(this, &TForm1::MenuItem28Click));
    connect(MenuItem14, &QAction::triggered, this, guarded(this, &TForm1::MenuItem14Click));
    connect(MenuItem15, &QAction::triggered, this, guarded(this, &TForm1::MenuItem15Click));
}

void TForm1::setUpKeyboard()
{
    // The media keys reach the window when it has the keyboard; on a desktop
    // they mostly come through the media-player interface instead.
    MenuItem2->setShortcut(QKeySequence::Open);
    playShortcut = new QAction(this);
    playShortcut->setObjectName(QStringLiteral("PlayShortcut"));
    playShortcut->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_P), QKeySequence(Qt::Key_MediaPlay)});
    playShortcut->setEnabled(m_state->isEnabled(Button1->objectName()));
    addAction(playShortcut);
    connect(playShortcut, &QAction::triggered, Button1, &QPushButton::click);
    Button1->setToolTip(playShortcut->shortcut().toString(QKeySequence::NativeText));
    pauseMenuItem->setShortcuts(
        {QKeySequence(Qt::Key_Pause), QKeySequence(Qt::Key_MediaPause), QKeySequence(Qt::Key_MediaTogglePlayPause)});
    MenuItem4->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_S), QKeySequence(Qt::Key_MediaStop)});
    MenuItem6->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    // Enter presses the focused button, as Space does.
    for (QPushButton *button : centralWidget()->findChildren<QPushButton *>())
        button->installEventFilter(this);
    // Only controls the user can see take the keyboard; which those are
    // changes with the window's height and the open panel.
    for (QWidget *control : centralWidget()->findChildren<QWidget *>()) {
        if (control->focusPolicy() != Qt::NoFocus && !control->objectName().isEmpty()
            && !control->objectName().startsWith(QLatin1String("qt_")))
            m_focusPolicies.append({control, control->focusPolicy()});
    }
    m_mayLieOutOfSight = {Label3, Label4, ListBox2, Panel1, Panel2};
    for (QWidget *panel : std::initializer_list<QWidget *>{Panel1, Panel2})
        m_mayLieOutOfSight += panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    m_mayLieOutOfSight.removeOne(Panel2->ListFilter); // it lies in the header: see below
}

void TForm1::syncPauseMenuItem()
{
    // The item reads as the button does, in the language it was given in.
    const ControlCaption shown =
        m_state->caption(Button4->objectName()).value_or(ControlCaption{QStringLiteral("Pause")});
    const Language language = shown.wording == Wording::English ? Language::english() : shownLanguage();
    pauseMenuItem->setText(withAccessKey(wordedCaption(Button4->objectName(), shown), QLatin1Char('u'), language));
    pauseMenuItem->setEnabled(m_state->isEnabled(Button4->objectName()));
}

void TForm1::updateFocusableControls()
{
    QWidget *client = centralWidget();
    const QRect clientArea(0, 0, width(), height() - m_menuBarHeight);
    for (const auto &[control, policy] : m_focusPolicies) {
        // A panel is reached by the keyboard where its "Click To Show" header
        // is all that shows of it (the window's edge may cut off its frame).
        const bool isPanel = control == Panel1 || control == Panel2;
        const bool shown = isPanel ? panelShowsOnlyItsHeader(control) && captionShown(control, client, clientArea)
                                   : wholeShown(control, client, clientArea);
        control->setFocusPolicy(shown ? policy : Qt::NoFocus);
        if (!shown && control->hasFocus())
            BitBtn1->setFocus();
    }
    for (QWidget *control : std::as_const(m_mayLieOutOfSight))
        hideFromScreenReadersUnlessShown(control, !seenPart(control, client, clientArea).isEmpty());
    // The list's filter shows in the header, but filters nothing to be seen
    // while the list is closed.
    hideFromScreenReadersUnlessShown(Panel2->ListFilter, !panelShowsOnlyItsHeader(Panel2)
                                                             && wholeShown(Panel2->ListFilter, client, clientArea));
}

// A control no part of which can be seen is hidden, which looks the same, so
// that a screen reader does not offer it: the window's edge cuts off the
// debug strip, and a closed panel its contents. Only what was hidden so is
// shown again.
void TForm1::hideFromScreenReadersUnlessShown(QWidget *control, bool shown)
{
    if (!shown && control->isVisibleTo(control->parentWidget())) {
        control->hide();
        m_hiddenOutOfSight.insert(control);
    } else if (shown && m_hiddenOutOfSight.remove(control)) {
        control->show();
    }
}

// Shows or hides a control for what it shows, as the window's own state
// decides, whether or not it is out of sight now.
void TForm1::setShown(QWidget *control, bool shown)
{
    m_hiddenOutOfSight.remove(control);
    control->setVisible(shown);
    updateFocusableControls();
}

void TForm1::sizeLabelsToTheirText()
{
    // These two size themselves to their text, as labels without a fixed size do.
    Label3->adjustSize();
    Label4->adjustSize();
    // The headers grow to their text, as labels without a fixed size do.
    for (QLabel *header : {Label5, Label6})
        header->resize(std::max(header->width(), header->sizeHint().width()), header->height());
}

void TForm1::fitLayoutToFont()
{
    // Once start-up has left one language shown, to that language alone:
    // measuring the other would load its fonts for nothing. The other is
    // fitted when it is shown.
    sizeLabelsToTheirText();
    m_layoutFitted = true;
    fitCaptionsOfLanguage(shownLanguage());
}

Language TForm1::shownLanguage() const
{
    return Language::fromSettings(m_settings->values().languageCHS);
}

void TForm1::fitCaptionsOfLanguage(const Language &language)
{
    // Start-up's own change of language is fitted with the rest, once.
    if (!m_layoutFitted)
        return;
    // The layout only grows: it never shrinks under the user's eyes.
    const int designWidth = designed(width());
    const int designHeight = designed(height() - m_menuBarHeight) + kDesignMenuBarHeight;
    const bool barGrew = fitMenuBarToTitles();
    const LayoutScale more = moreRoomForCaptions(language);
    if (more.factor() == 1.0 && !barGrew)
        return;
    if (more.factor() > 1.0)
        growLayoutTo(LayoutScale(m_scale.factor() * more.factor()));
    setWindowSize(designWidth, designHeight);
}

LayoutScale TForm1::moreRoomForCaptions(const Language &language) const
{
    // Against the room the controls give now, at the present scale.
    QList<LayoutScale::Fit> fits;
    for (QPushButton *button : centralWidget()->findChildren<QPushButton *>()) {
        // The caption shown now is mostly one of the table's: each text is
        // measured once.
        QStringList captions = captionsOf(button, language) << button->text();
        captions.removeDuplicates();
        for (const QString &caption : std::as_const(captions))
            fits << buttonFit(button, caption);
    }
    for (QLabel *label : std::initializer_list<QLabel *>{Label1, Label2, Label5, Label6})
        fits << LayoutScale::Fit{QSize(0, label->fontMetrics().height()), QSize(0, label->height())};
    return LayoutScale::fitting(fits);
}

void TForm1::growLayoutTo(const LayoutScale &scale)
{
    // Every control as designed, then grown by the one new factor.
    const LayoutScale before = m_scale;
    m_scale = scale;
    QList<QWidget *> controls = centralWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    controls += Panel1->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    controls += Panel2->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    controls += m_liveStrip->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *control : controls)
        control->setGeometry(m_scale.scaled(before.designed(control->geometry())));
    for (QLabel *text : {StaticText1, StaticText2}) {
        QFont font = text->font();
        font.setPixelSize(m_scale.scaled(before.designed(font.pixelSize())));
        text->setFont(font);
    }
}

bool TForm1::fitMenuBarToTitles()
{
    // A menu bar that the desktop shows elsewhere takes no room in the window.
    QMenuBar *bar = menuBar();
    if (bar->isNativeMenuBar())
        return false;
    // The Chinese titles' font has taller lines than the English ones; a
    // style with little room around the titles (Adwaita) hides every title
    // that does not fit behind the bar's extension button.
    const int height = std::max({kDesignMenuBarHeight, m_menuBarHeight, bar->sizeHint().height()});
    if (height == m_menuBarHeight)
        return false;
    m_menuBarHeight = height;
    bar->setFixedHeight(height);
    return true;
}

QString TForm1::chooseMidiFile()
{
    QString startFolder = m_lastMidiFolder;
    const QString currentFile = m_session->currentFile();
    if (!currentFile.isEmpty() && QFileInfo(QFileInfo(currentFile).absolutePath()).isDir())
        startFolder = QFileInfo(currentFile).absolutePath();
    const QString chosen =
        dialogs().openFile(this, MidiNames::kOpenDialogTitle, MidiNames::kOpenDialogFilter, startFolder);
    if (!chosen.isEmpty())
        m_lastMidiFolder = QFileInfo(chosen).absolutePath();
    return chosen;
}

void TForm1::closeEvent(QCloseEvent *event)
{
    runGuarded(this, [this] { FormClose(); });
    event->accept();
}

void TForm1::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent *event)
{
    // Only local files count; the first of them is the one loaded.
    QStringList names;
    for (const QUrl &url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            names << localFileName(url);
    }
    event->acceptProposedAction();
    if (!names.isEmpty())
        runGuarded(this, [&] { FormDropFiles(names); });
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        auto *button = qobject_cast<QPushButton *>(watched);
        if (button && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            button->animateClick();
            return true;
        }
    }
    if (watched == centralWidget()
        && (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress
            || event->type() == QEvent::MouseButtonRelease))
        return surfaceMouseEvent(static_cast<QMouseEvent *>(event));
    if (watched == StaticText1 && event->type() == QEvent::MouseButtonDblClick && MenuItemInformation->isEnabled()) {
        runGuarded(this, [&] { showFileInformation(); });
        return true;
    }
    if (watched == ListBox1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Insert || key == Qt::Key_Delete) {
            runGuarded(this, [&] { ListBox1KeyDown(key); });
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
