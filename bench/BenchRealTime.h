#pragma once

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>

// What a benchmark needs to play in real time: a dense piece and a
// PulseAudio null sink for its renderers to play into. The renderers' "-Os" reaches it through ALSA's PulseAudio plugin
// (libasound2-plugins) while a server runs; PULSE_SINK names the sink.
namespace Bench {

inline const QString kSink = QStringLiteral("velquint_bench");

inline QByteArray runTool(const QString &program, const QStringList &arguments, bool *succeeded = nullptr)
{
    QProcess tool;
    tool.start(program, arguments);
    const bool finished = tool.waitForStarted(5000) && tool.waitForFinished(10000);
    if (succeeded)
        *succeeded = finished && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    return tool.readAllStandardOutput();
}

inline bool pulseServerAnswers()
{
    bool answers = false;
    runTool(QStringLiteral("pactl"), {QStringLiteral("info")}, &answers);
    return answers;
}

inline bool waitForPulseServer(int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!pulseServerAnswers()) {
        if (waited.elapsed() > timeoutMs)
            return false;
        QEventLoop loop;
        QTimer::singleShot(100, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// Why there is no sink to play into, or nothing when there is one. Starts a
// daemon when none answers (it then lives as long as the benchmark) and
// loads the null sink when there is none.
inline std::optional<QString> prepareSink()
{
    for (const char *tool : {"pactl", "parec"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            return QStringLiteral("%1 is missing (apt-get install pulseaudio-utils)").arg(QLatin1String(tool));
    if (!pulseServerAnswers()) {
        if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty())
            return QStringLiteral("no PulseAudio server answers and pulseaudio is missing");
        runTool(QStringLiteral("pulseaudio"), {QStringLiteral("--daemonize"), QStringLiteral("--exit-idle-time=-1")});
        if (!waitForPulseServer(5000))
            return QStringLiteral("no PulseAudio server answers, and none could be started");
    }
    const QByteArray sinks =
        runTool(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")});
    if (!sinks.contains(kSink.toUtf8())) {
        bool loaded = false;
        runTool(QStringLiteral("pactl"),
                {QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                 QStringLiteral("sink_name=") + kSink},
                &loaded);
        if (!loaded)
            return QStringLiteral("the null sink could not be loaded");
    }
    qputenv("PULSE_SINK", kSink.toUtf8());
    return std::nullopt;
}

// The piece named, or the densest of Debian's openttd-openmsx (about 50 notes
// a second), or else its largest.
inline QString densePiece(const QString &named)
{
    if (!named.isEmpty())
        return named;
    const QDir music(QStringLiteral("/usr/share/games/openttd/baseset/openmsx"));
    if (music.exists(QStringLiteral("tttheme2.mid")))
        return music.filePath(QStringLiteral("tttheme2.mid"));
    const QStringList largestFirst = music.entryList({QStringLiteral("*.mid")}, QDir::Files, QDir::Size);
    return largestFirst.isEmpty() ? QString() : music.filePath(largestFirst.first());
}

} // namespace Bench
