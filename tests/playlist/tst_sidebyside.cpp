#include "common/Controls.h"
#include "playback/RendererSession.h"
#include "settings/PlayerSettings.h"
#include "common/ProgramDir.h"
#include "common/ScriptedDialogs.h"
#include "platform/ProcessTable.h"
#include "playback/RendererCommand.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// Fills the playlist with `count` entries in the folder "m" through Load List.
QStringList loadEntries(const ProgramDir &dir, TForm1 &window, int count)
{
    QDir(dir.dir()).mkpath("m");
    QStringList names;
    QByteArray list;
    for (int i = 0; i < count; ++i) {
        names << QStringLiteral("song%1.mid").arg(i);
        dir.writeFile("m/" + names.last(), "MThd");
        list += dir.path("m/" + names.last()).toUtf8() + "\r\n";
    }
    dir.writeFile("PlayList.vqpl", list);
    window.Button9Click();
    return names;
}

// The MIDI file of each renderer run, in the order their logs were written.
QStringList startedNames(const ProgramDir &dir)
{
    QStringList names;
    for (const QStringList &run : dir.rendererRuns())
        names << run.last().section(QLatin1Char('/'), -1);
    return names;
}

// Two renderers started a moment apart may log in either order: each entry
// must be logged once, and no further than one place from its turn.
bool startedInTurn(const QStringList &logged, const QStringList &entries)
{
    QStringList sorted = logged;
    sorted.sort();
    if (sorted != entries)
        return false;
    for (int i = 0; i < entries.size(); ++i) {
        if (qAbs(logged.indexOf(entries[i]) - i) > 1)
            return false;
    }
    return true;
}

// Counts the renderers running side by side, every 20 ms, while it lives.
struct PeakRenderers
{
    PeakRenderers()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            peak = qMax(peak, int(ProcessTable::processesNamed(Renderer::kProcessName).size()));
        });
        timer.start(20);
    }
    QTimer timer;
    int peak = 0;
};

} // namespace

// Convert this List with two conversions at once, against the stand-in
// renderer: the list's order, every entry once, never more than two.
class SideBySideTest : public QObject
{
    Q_OBJECT
private slots:
    void convertsEveryEntryOnceInOrder()
    {
        ScriptedDialogs dialogs;
        ProgramDir dir;
        StandInBehaviour behaviour(300);
        behaviour.set("STANDIN_WRITE_WAV", "1");
        auto window = dir.startWindow();
        window->settings().values().conversionsAtOnce = 2;
        const QStringList names = loadEntries(dir, *window, 5);
        PeakRenderers renderers;
        window->Button7Click(); // nothing selected: from the first, without the notice

        QVERIFY2(startedInTurn(startedNames(dir), names), qPrintable(startedNames(dir).join(' ')));
        QCOMPARE(renderers.peak, 2);
        QCOMPARE(QDir(dir.path("m")).entryList({"*.wav"}, QDir::Files).size(), 5);
        QCOMPARE(QDir(dir.path("m")).entryList({"*.part"}, QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(list(window, "ListBox1")->currentRow(), 4); // the entry started last
        QVERIFY(button(window, "Button7")->isEnabled());
        QCOMPARE(button(window, "Button7")->text(), QStringLiteral("批量格式转换"));
        QVERIFY(dialogs.shown.isEmpty());
    }

    // Stop ends both running conversions; each removes its temporary file,
    // no further entry starts, and the selection stays on the one started last.
    void stopEndsThemAll()
    {
        ProgramDir dir;
        StandInBehaviour behaviour(3000);
        behaviour.set("STANDIN_WRITE_WAV", "1");
        auto window = dir.startWindow();
        window->settings().values().conversionsAtOnce = 2;
        const QStringList names = loadEntries(dir, *window, 6);
        QTimer stopper;
        stopper.setSingleShot(true);
        QObject::connect(&stopper, &QTimer::timeout, [&] { window->Button2Click(); });
        stopper.start(800);
        window->Button7Click();

        QVERIFY2(startedInTurn(startedNames(dir), names.mid(0, 2)), qPrintable(startedNames(dir).join(' ')));
        QVERIFY(!window->session().RefreshList());
        QCOMPARE(QDir(dir.path("m")).entryList({"*.wav", "*.part"}, QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(list(window, "ListBox1")->currentRow(), 1);
        QVERIFY(button(window, "Button7")->isEnabled());
    }
};

QTEST_MAIN(SideBySideTest)
#include "tst_sidebyside.moc"
