// Whether a double-click on a MIDI file opens Velquint: Options > Open MIDI
// Files with Velquint, the first start's question, and xdg-mime asked with
// its arguments as a list. A stand-in answers for xdg-mime.
#include "common/Controls.h"
#include "common/ProgramDir.h"
#include "common/ScriptedDialogs.h"
#include "platform/DesktopDefaults.h"
#include "settings/PlayerSettings.h"

#include <QDir>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// xdg-mime as the desktop of a test: it records every call and answers the
// query with the entry it was last told.
struct StandInXdgMime
{
    QString defaultEntry = QStringLiteral("timidity.desktop"); // none: no xdg-mime to run
    bool fails = false;
    QList<QStringList> calls; // the program, then its arguments

    CommandRunner runner()
    {
        return [this](const QString &program, const QStringList &arguments) -> std::optional<CommandOutput> {
            calls << (QStringList{program} + arguments);
            if (defaultEntry.isEmpty())
                return std::nullopt;
            if (fails)
                return CommandOutput{4, {}, "xdg-mime: no writable mimeapps.list"};
            if (arguments.value(0) == "default")
                defaultEntry = arguments.value(1);
            return CommandOutput{0, arguments.value(0) == "query" ? defaultEntry.toUtf8() + "\n" : QByteArray(), {}};
        };
    }
};

const QStringList kQuery{"xdg-mime", "query", "default", "audio/midi"};
const QStringList kMakeDefault{"xdg-mime", "default", "velquint.desktop", "audio/midi", "audio/x-midi"};

// The desktop's entries, where the desktop looks for them: Velquint's is
// there or not.
class DesktopEntries
{
public:
    explicit DesktopEntries(bool withVelquint)
    {
        QDir(m_home.path()).mkpath("applications");
        if (withVelquint) {
            QFile entry(m_home.filePath("applications/velquint.desktop"));
            QVERIFY(entry.open(QIODevice::WriteOnly));
            entry.write("[Desktop Entry]\nType=Application\nName=Velquint\nExec=velquint %f\n");
        }
        qputenv("XDG_DATA_HOME", m_home.path().toLocal8Bit());
        qputenv("XDG_DATA_DIRS", m_system.path().toLocal8Bit());
    }
    ~DesktopEntries()
    {
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_DATA_DIRS");
    }

private:
    QTemporaryDir m_home;
    QTemporaryDir m_system;
};

std::unique_ptr<TForm1> startWindow(const ProgramDir &dir, StandInXdgMime &xdgMime)
{
    StartupOptions options = dir.options();
    options.desktopCommands = xdgMime.runner();
    return std::make_unique<TForm1>(options);
}

} // namespace

class DesktopDefaultTest : public QObject
{
    Q_OBJECT
private slots:
    void theQueryReadsTheAnswer_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("printed");
        QTest::addColumn<QString>("velquint");
        QTest::newRow("Velquint") << 0 << QByteArray("velquint.desktop\n") << "yes";
        QTest::newRow("another program") << 0 << QByteArray("timidity.desktop\n") << "no";
        QTest::newRow("none") << 0 << QByteArray() << "no";
        QTest::newRow("a name that only begins alike") << 0 << QByteArray("velquint.desktop.old\n") << "no";
        QTest::newRow("the tool failed") << 1 << QByteArray("velquint.desktop\n") << "cannot tell";
        QTest::newRow("no tool") << -1 << QByteArray() << "cannot tell";
    }
    void theQueryReadsTheAnswer()
    {
        QFETCH(int, exitCode);
        QFETCH(QByteArray, printed);
        QFETCH(QString, velquint);
        QList<QStringList> calls;
        const MidiFileDefault midiFiles([&](const QString &program, const QStringList &arguments) {
            calls << (QStringList{program} + arguments);
            return exitCode < 0 ? std::nullopt : std::optional<CommandOutput>(CommandOutput{exitCode, printed, {}});
        });
        const std::optional<bool> answer = midiFiles.isVelquint();
        QCOMPARE(QString::fromLatin1(answer ? (*answer ? "yes" : "no") : "cannot tell"), velquint);
        QCOMPARE(calls, QList<QStringList>{kQuery});
    }

    // The real runner hands each argument over as it is: no shell reads it.
    void argumentsReachTheProgramAsTheyAre()
    {
        const QStringList arguments{"a b", "$(touch x)", "'quoted'", "semi;colon", ""};
        const std::optional<CommandOutput> printed = runCommand("printf", QStringList{"[%s]\\n"} + arguments);
        QVERIFY(printed);
        QCOMPARE(printed->exitCode, 0);
        QCOMPARE(printed->standardOutput, QByteArray("[a b]\n[$(touch x)]\n['quoted']\n[semi;colon]\n[]\n"));
        QVERIFY(!runCommand("velquint-no-such-tool", {}));
    }

    // The entry shows whether Velquint opens MIDI files; choosing it makes
    // it so, and a failure says what the tool said.
    void theOptionsEntryShowsAndSetsTheDefault_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("done") << false;
        QTest::newRow("refused") << true;
    }
    void theOptionsEntryShowsAndSetsTheDefault()
    {
        QFETCH(bool, fails);
        ScriptedDialogs dialogs;
        ProgramDir dir;
        StandInXdgMime xdgMime;
        auto window = startWindow(dir, xdgMime);
        QAction *entry = action(window, "MenuItemOpenMidiFiles");
        QVERIFY(entry->isCheckable());
        QVERIFY(menu(window, "MenuItem19")->actions().contains(entry));
        emit menu(window, "MenuItem19")->aboutToShow();
        QVERIFY(!entry->isChecked());
        QCOMPARE(xdgMime.calls, QList<QStringList>{kQuery});

        xdgMime.fails = fails;
        entry->trigger();
        QCOMPARE(xdgMime.calls.mid(1, 1), QList<QStringList>{kMakeDefault});
        QCOMPARE(entry->isChecked(), !fails);
        QCOMPARE(dialogs.shown.size(), fails ? 1 : 0);
        if (fails)
            QVERIFY(dialogs.shown.first().contains("xdg-mime: no writable mimeapps.list"));
        QVERIFY(!dir.readFile("playerConfig.ini").contains("askedOpenMidiFiles"));
    }

    // Asked once, at the first start on a desktop that knows Velquint and
    // does not open MIDI files with it yet; remembered after the other keys.
    void theFirstStartAsksOnce_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("defaultEntry");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QList<QStringList>>("calls");
        QTest::addColumn<bool>("remembered");
        QTest::newRow("Yes") << true << "timidity.desktop" << true << true
                             << QList<QStringList>{kQuery, kMakeDefault, kQuery} << true;
        QTest::newRow("No") << true << "timidity.desktop" << false << true << QList<QStringList>{kQuery} << true;
        QTest::newRow("already Velquint")
            << true << "velquint.desktop" << true << false << QList<QStringList>{kQuery} << true;
        QTest::newRow("not installed") << false << "timidity.desktop" << true << false << QList<QStringList>{} << false;
        QTest::newRow("no xdg-mime") << true << "" << true << false << QList<QStringList>{kQuery} << false;
    }
    void theFirstStartAsksOnce()
    {
        QFETCH(bool, installed);
        QFETCH(QString, defaultEntry);
        QFETCH(bool, answer);
        QFETCH(bool, asked);
        QFETCH(QList<QStringList>, calls);
        QFETCH(bool, remembered);
        DesktopEntries entries(installed);
        ScriptedDialogs dialogs;
        dialogs.yesNoAnswers << answer;
        ProgramDir dir;
        StandInXdgMime xdgMime;
        xdgMime.defaultEntry = defaultEntry;
        {
            auto window = startWindow(dir, xdgMime);
            const QByteArray before = dir.readFile("playerConfig.ini");
            window->offerToOpenMidiFiles();
            QCOMPARE(dialogs.shown.size(), asked ? 1 : 0);
            if (asked)
                QVERIFY(dialogs.shown.first().contains("MIDI")); // in the language of the first start
            QCOMPARE(xdgMime.calls, calls);
            QCOMPARE(dir.readFile("playerConfig.ini"), remembered ? before + "askedOpenMidiFiles=1\r\n" : before);
        }
        xdgMime.calls.clear();
        auto restarted = startWindow(dir, xdgMime);
        restarted->offerToOpenMidiFiles();
        QCOMPARE(dialogs.shown.size(), asked ? 1 : 0);
        QCOMPARE(restarted->settings().values().askedOpenMidiFiles, remembered);
        QCOMPARE(xdgMime.calls, remembered ? QList<QStringList>{} : calls); // not asked: looked at again
    }
};

QTEST_MAIN(DesktopDefaultTest)
#include "tst_desktopdefault.moc"
