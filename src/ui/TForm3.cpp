#include "ui/TForm3.h"

#include "ui/HandlerGuard.h"
#include "ui/AboutPictures.h"
#include "ui/StaticText.h"

#include <QEventLoop>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

namespace {

const QString secretWord = QStringLiteral("wqz");
constexpr int creditsParkedTop = 275;
constexpr int titleCellHeight = 41;
constexpr int textPixelSize = 12;
constexpr int pictureSize = 104;

// The texts are kept as lists of lines and shown with LF line ends, which is
// what Qt lays out as line breaks.
QString lines(const QStringList &lineList)
{
    return lineList.join(QLatin1Char('\n'));
}

// The line that names the program says under which licence it comes, in the
// interface language; the others read as designed in both.
QString programLine(const Language &language)
{
    return language.text("Form3",
                         QStringLiteral(
                             "From the Velquint project: free software under the GNU GPL, version 3 or later"));
}

QString versionText(const Language &language)
{
    return lines({
        QStringLiteral("Version %1 \"Open Fifth\", build 1, %2")
            .arg(QStringLiteral(VELQUINT_VERSION), QStringLiteral(__DATE__)),
        programLine(language),
        QStringLiteral("Grown out of an open-source player by another coder group, itself based on TiMidity++"),
        QStringLiteral("Help: see the README that came with Velquint"),
        QStringLiteral("\"Velq\" is not a nickname. Not yet, anyway."),
        QStringLiteral("                         the Velquint developers, 2026"),
    });
}

QString creditsText()
{
    return lines({
        QStringLiteral("The Velquint Workshop"),
        QStringLiteral("small tools, played loud"),
        QString(),
        QStringLiteral("Also from the workshop:"),
        QStringLiteral("VelqTune"),
        QStringLiteral("VelqMetro"),
        QStringLiteral("VelqScore"),
        QStringLiteral("VelqShelf"),
        QStringLiteral("VelqLoop"),
        QString(),
        QStringLiteral("Fancy building the next one? Join in!"),
    });
}

// A design height of a font counts the whole character cell, internal leading
// included, where Qt's pixel size counts the em only; scale the pixel size
// down until the cell fits.
QFont fontWithCellHeight(QFont font, int cellHeight)
{
    font.setPixelSize(cellHeight);
    const int measured = QFontMetrics(font).height();
    if (measured > cellHeight)
        font.setPixelSize(cellHeight * cellHeight / measured);
    return font;
}

} // namespace

TForm3::TForm3(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("About.."));
    // The main window alone decides when the program ends; an About window
    // left open must not keep it running.
    setAttribute(Qt::WA_QuitOnClose, false);
    QFont textFont = font();
    textFont.setPixelSize(textPixelSize);
    setFont(textFont);
    setFixedSize(578, designedHeight);

    createControls();
    setTexts();
    setTabOrderAndStacking();
    moveToScreenCentre();

    connect(Button1, &QPushButton::clicked, this, guarded(this, &TForm3::Button1Click));
    connect(StaticText1, &StaticText::clicked, this, guarded(this, &TForm3::StaticText1Click));
}

void TForm3::createControls()
{
    StaticText1 = new StaticText(this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setGeometry(16, 0, 544, 47);
    StaticText1->setAlignment(Qt::AlignCenter);
    StaticText1->setFont(fontWithCellHeight(font(), titleCellHeight));

    StaticText2 = new StaticText(this);
    StaticText2->setObjectName(QStringLiteral("StaticText2"));
    StaticText2->setGeometry(16, 48, 310, 160);
    StaticText2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    StaticText2->setWordWrap(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(336, 48, pictureSize, pictureSize);
    Image1->setScaledContents(true);
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(456, 48, pictureSize, pictureSize);
    Image2->setScaledContents(true);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(368, 160);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->move(496, 160);

    Button1 = new QPushButton(QStringLiteral("Close This Page"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(456, 176, 104, 26);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(112, 72, 75, 25);

    StaticText3 = new StaticText(this);
    StaticText3->setObjectName(QStringLiteral("StaticText3"));
    StaticText3->setGeometry(5, creditsParkedTop, 310, 170);
    StaticText3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    StaticText3->setWordWrap(true);
}

void TForm3::setTexts()
{
    StaticText1->setText(QStringLiteral("Velquint"));
    StaticText2->setText(versionText(Language::english()));
    StaticText3->setText(creditsText());
    // Drawn at twice the shown size, so they stay sharp on a scaled screen.
    Image1->setPixmap(makerPicture(2 * pictureSize));
    Image2->setPixmap(projectPicture(2 * pictureSize));
    Label1->setText(QStringLiteral("Developers"));
    Label2->setText(QStringLiteral("Project"));
    Label1->adjustSize();
    Label2->adjustSize();
}

void TForm3::setTabOrderAndStacking()
{
    // The static texts hold their places in the order but, as static texts
    // do, take no focus: Tab moves between the Close button and the hidden box.
    setTabOrder(StaticText1, StaticText2);
    setTabOrder(StaticText2, Button1);
    setTabOrder(Button1, Edit1);
    setTabOrder(Edit1, StaticText3);

    // The version text hides the box; the credits, once scrolled up, lie over
    // everything.
    StaticText2->raise();
    StaticText3->raise();
}

void TForm3::showLanguage(const Language &language)
{
    StaticText2->setText(versionText(language));
}

void TForm3::moveToScreenCentre()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TForm3::showEvent(QShowEvent *event)
{
    // A window restored from the task bar is shown by the system; only the
    // program's own showing resets it.
    if (!event->spontaneous())
        FormShow();
    QWidget::showEvent(event);
}

void TForm3::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Button1->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm3::FormShow()
{
    Edit1->clear();
    setFixedHeight(shownHeight);
    StaticText3->move(StaticText3->x(), creditsParkedTop);
    creditsRunning = false;
    Button1->setFocus();
}

void TForm3::Button1Click()
{
    hide();
}

void TForm3::StaticText1Click()
{
    // While the credits run, a click does nothing; the height test refuses a
    // start from a window left at full height.
    if (creditsRunning || height() == creditsHeight || Edit1->text() != secretWord)
        return;

    for (int grownHeight = designedHeight + 1; grownHeight < creditsHeight; ++grownHeight) {
        setFixedHeight(grownHeight);
        Delay(1);
    }
    setFixedHeight(creditsHeight);
    creditsRunning = true;

    // One pixel every 33 ms: about nine seconds from below the edge to the top.
    for (int top = creditsParkedTop - 1; top > 0; --top) {
        StaticText3->move(StaticText3->x(), top);
        Delay(33);
    }
    StaticText3->move(StaticText3->x(), 0);
    Delay(50);

    for (int shrunkHeight = creditsHeight - 1; shrunkHeight > designedHeight; --shrunkHeight) {
        setFixedHeight(shrunkHeight);
        Delay(1);
    }
    setFixedHeight(designedHeight);
    creditsRunning = false;
}

void TForm3::Delay(int ms)
{
    if (ms <= 0)
        return;
    // After QCoreApplication::exit() every event loop, this one included,
    // returns at once, so a running animation cannot hold up the program's end.
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}
