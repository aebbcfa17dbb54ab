#include "ui/StaticText.h"
#include "ui/TForm3.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// One wait of the animation: what it asked for and how the window stood.
struct Step
{
    int ms;
    int height;
    int creditsTop;
    bool creditsRunning;
};

// The About window with its waits recorded instead of waited: the test, not
// the product, makes the nine-second animation instant. A hook may act inside
// a wait, as a user's click would.
class RecordingAbout : public TForm3
{
public:
    QList<Step> steps;
    std::function<void(const Step &)> duringWait;

    void Delay(int ms) override
    {
        steps << Step{ms, height(), StaticText3->y(), creditsRunning};
        if (duringWait)
            duringWait(steps.last());
    }
};

// The waits of one whole animation, phase by phase.
QList<Step> expectedAnimation()
{
    QList<Step> steps;
    for (int height = 212; height <= 274; ++height)
        steps << Step{1, height, 275, false};
    for (int top = 274; top >= 1; --top)
        steps << Step{33, 275, top, true};
    steps << Step{50, 275, 0, true};
    for (int height = 274; height >= 212; --height)
        steps << Step{1, height, 0, true};
    return steps;
}

QString describe(const Step &step)
{
    return QStringLiteral("%1 ms at height %2, credits at %3%4")
        .arg(step.ms)
        .arg(step.height)
        .arg(step.creditsTop)
        .arg(step.creditsRunning ? ", running" : "");
}

void verifySteps(const QList<Step> &actual, const QList<Step> &expected)
{
    QCOMPARE(actual.size(), expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i)
        QCOMPARE(describe(actual[i]), describe(expected[i]));
}

// Resizing a shown window makes the offscreen platform warn on every step
// that it cannot pass size limits on; that says nothing about the window.
QtMessageHandler forwardMessage = nullptr;
void dropSizeHintWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message != QLatin1String("This plugin does not support propagateSizeHints()"))
        forwardMessage(type, context, message);
}

void showAndActivate(QWidget &window)
{
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

void clickTitle(TForm3 &about)
{
    QTest::mouseClick(about.StaticText1, Qt::LeftButton);
}

} // namespace

class AboutWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { forwardMessage = qInstallMessageHandler(dropSizeHintWarnings); }

    // Where the text names the program it names its licence, in the
    // interface language.
    void theTextNamesTheLicence_data()
    {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("licence");
        QTest::addColumn<QString>("otherLanguage");
        QTest::newRow("English") << false << "free software under the GNU GPL, version 3 or later"
                                 << "通用公共许可证";
        QTest::newRow("Chinese") << true << "自由软件，依据 GNU 通用公共许可证第 3 版或更高版本发布"
                                 << "GNU GPL, version 3";
    }
    void theTextNamesTheLicence()
    {
        QFETCH(bool, chinese);
        QFETCH(QString, licence);
        QFETCH(QString, otherLanguage);
        TForm3 about;
        about.showLanguage(Language::fromSettings(!chinese));
        about.showLanguage(Language::fromSettings(chinese));
        const QStringList lines = about.StaticText2->text().split('\n');
        QCOMPARE(lines.size(), 6);
        QVERIFY2(lines.at(1).startsWith("From the Velquint project") || lines.at(1).startsWith("来自 Velquint 项目"),
                 qPrintable(lines.at(1)));
        QVERIFY2(lines.at(1).contains(licence), qPrintable(lines.at(1)));
        QVERIFY(!about.StaticText2->text().contains(otherLanguage));
    }

    void showingResetsTheWindow()
    {
        RecordingAbout about;
        QCOMPARE(about.height(), TForm3::designedHeight);
        showAndActivate(about);
        QCOMPARE(about.height(), TForm3::shownHeight);
        QCOMPARE(about.width(), 578);

        about.Edit1->setText("wqz");
        about.setFixedHeight(TForm3::creditsHeight);
        about.StaticText3->move(about.StaticText3->x(), 0);
        about.creditsRunning = true;
        about.Button1->click();
        QVERIFY(about.isHidden());

        showAndActivate(about);
        QCOMPARE(about.Edit1->text(), QString());
        QCOMPARE(about.height(), TForm3::shownHeight);
        QCOMPARE(about.StaticText3->y(), 275);
        QVERIFY(!about.creditsRunning);
        // The widget that has the focus whenever the window is active.
        QCOMPARE(about.focusWidget(), about.Button1);
    }

    void closingByTitleBarOnlyHides()
    {
        RecordingAbout about;
        QPointer<RecordingAbout> alive(&about);
        showAndActivate(about);
        QVERIFY(about.close());
        QVERIFY(about.isHidden());
        QVERIFY(alive);
    }

    // The hidden box lies under the version text, yet Tab from the Close
    // button reaches it, and the word typed there starts the credits.
    void hiddenBoxIsOneTabAwayAndStartsTheCredits()
    {
        RecordingAbout about;
        showAndActivate(about);
        const QPoint boxCentre = about.Edit1->geometry().center();
        QCOMPARE(about.childAt(boxCentre), about.StaticText2);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), about.Edit1);
        QTest::keyClicks(QApplication::focusWidget(), "wqz");
        clickTitle(about);

        verifySteps(about.steps, expectedAnimation());
        QCOMPARE(about.height(), TForm3::designedHeight);
        QCOMPARE(about.StaticText3->y(), 0);
        QVERIFY(!about.creditsRunning);
        // The credits stay over the title until the window is shown again.
        QCOMPARE(about.childAt(about.StaticText1->geometry().center()), about.StaticText3);
    }

    void titleClickWithoutTheWordDoesNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("height");
        QTest::newRow("empty box") << QString() << TForm3::shownHeight;
        QTest::newRow("upper case") << "WQZ" << TForm3::shownHeight;
        QTest::newRow("too short") << "wq" << TForm3::shownHeight;
        QTest::newRow("too long") << "wqzz" << TForm3::shownHeight;
        QTest::newRow("leading blank") << " wqz" << TForm3::shownHeight;
        QTest::newRow("word, window at full height") << "wqz" << TForm3::creditsHeight;
    }
    void titleClickWithoutTheWordDoesNothing()
    {
        QFETCH(QString, typed);
        QFETCH(int, height);
        RecordingAbout about;
        showAndActivate(about);
        about.Edit1->setText(typed);
        about.setFixedHeight(height);

        clickTitle(about);

        QVERIFY(about.steps.isEmpty());
        QCOMPARE(about.height(), height);
        QCOMPARE(about.StaticText3->y(), 275);
    }

    // A click inside a wait of the running animation is refused, so the
    // animation runs exactly once.
    void noSecondStartWhileTheCreditsRun_data()
    {
        QTest::addColumn<int>("clickAtStep");
        QTest::newRow("first scroll step") << 63;
        QTest::newRow("last scroll step") << 336;
        QTest::newRow("pause at the top") << 337;
        QTest::newRow("last shrink step") << 400;
    }
    void noSecondStartWhileTheCreditsRun()
    {
        QFETCH(int, clickAtStep);
        RecordingAbout about;
        showAndActivate(about);
        about.Edit1->setText("wqz");
        bool clicked = false;
        about.duringWait = [&](const Step &) {
            if (about.steps.size() - 1 == clickAtStep) {
                clicked = true;
                clickTitle(about);
            }
        };

        clickTitle(about);

        QVERIFY(clicked);
        verifySteps(about.steps, expectedAnimation());
        QCOMPARE(about.height(), TForm3::designedHeight);
    }

    // The real wait: it lasts its time, keeps handling events, nests, and
    // does not wait at all for nothing.
    void delayWaitsWhileEventsGoOn()
    {
        TForm3 about;
        bool timerRan = false;
        bool nestedReturned = false;
        QTimer::singleShot(5, &about, [&] {
            timerRan = true;
            about.Delay(10);
            nestedReturned = true;
        });
        QElapsedTimer clock;
        clock.start();
        about.Delay(60);
        QVERIFY(clock.elapsed() >= 59);
        QVERIFY(timerRan);
        QVERIFY(nestedReturned);
    }

    void delayOfNothingReturnsAtOnce_data()
    {
        QTest::addColumn<int>("ms");
        QTest::newRow("zero") << 0;
        QTest::newRow("negative") << -5;
    }
    void delayOfNothingReturnsAtOnce()
    {
        QFETCH(int, ms);
        TForm3 about;
        bool timerRan = false;
        QTimer::singleShot(0, &about, [&] { timerRan = true; });
        about.Delay(ms);
        QVERIFY(!timerRan);
        QTRY_VERIFY(timerRan);
    }

    // Whatever fonts the system has, no text is cut off by its control.
    void textsFitTheirControls()
    {
        TForm3 about;
        for (QLabel *text : {static_cast<QLabel *>(about.StaticText1), static_cast<QLabel *>(about.StaticText2),
                             static_cast<QLabel *>(about.StaticText3), about.Label1, about.Label2}) {
            const int flags = int(text->alignment()) | (text->wordWrap() ? Qt::TextWordWrap : 0);
            const QRect needed = text->fontMetrics().boundingRect(text->contentsRect(), flags, text->text());
            QVERIFY2(text->contentsRect().contains(needed), qPrintable(text->objectName()));
        }
        QCOMPARE(about.StaticText2->text().split('\n').size(), 6);
        QCOMPARE(about.StaticText3->text().split('\n').size(), 11);
    }
};

QTEST_MAIN(AboutWindowTest)
#include "tst_aboutwindow.moc"
