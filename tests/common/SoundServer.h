#pragma once

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <vector>

// A private PulseAudio server with a null sink, for tests of what is heard:
// TiMidity++ plays into it in real time, as on a desktop (ALSA's null device
// renders a hundred times faster and hides every fault of timing), and
// parec records its monitor. Renderers started while it lives play into it.
class SoundServer
{
public:
    static constexpr int kRate = 8000; // enough to tell sound from silence, and small
    static constexpr int kWindowMs = 50;

    SoundServer()
    {
        const QString server = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (server.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty()) {
            m_why = QStringLiteral("pulseaudio and parec are not installed (scripts/setup installs them)");
            return;
        }
        m_socket = m_dir.filePath(QStringLiteral("native"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Its own home and runtime folder: nothing of the user's server is touched.
        environment.insert(QStringLiteral("HOME"), m_dir.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.path());
        m_server.setProcessEnvironment(environment);
        m_server.setStandardErrorFile(m_dir.filePath(QStringLiteral("server.log")));
        m_server.start(server, {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                                QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                                QStringLiteral("-L"), QStringLiteral("module-native-protocol-unix socket=") + m_socket,
                                QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=recorded")});
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(m_socket) && waited.elapsed() < 20000 && m_server.state() != QProcess::NotRunning)
            QTest::qWait(50);
        if (!QFile::exists(m_socket)) {
            m_why = QStringLiteral("the private PulseAudio server did not start");
            return;
        }
        // Silence played on and on keeps the sink running, so the recording
        // goes on in real time while nothing else plays (Pause).
        m_silence.start(QStringLiteral("pacat"),
                        {QStringLiteral("--server=unix:") + m_socket, QStringLiteral("--device=recorded"),
                         QStringLiteral("--raw"), QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                         QStringLiteral("--rate=%1").arg(kRate), QStringLiteral("/dev/zero")});
        m_oldServer = qgetenv("PULSE_SERVER");
        m_oldPcm = qgetenv("TIMIDITY_PCM_NAME");
        qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(m_socket));
        qputenv("TIMIDITY_PCM_NAME", "pulse");
    }

    ~SoundServer()
    {
        stopRecording();
        m_silence.kill();
        m_silence.waitForFinished(5000);
        if (m_server.state() != QProcess::NotRunning) {
            qputenv("PULSE_SERVER", m_oldServer);
            qputenv("TIMIDITY_PCM_NAME", m_oldPcm);
            m_server.terminate();
            if (!m_server.waitForFinished(5000))
                m_server.kill();
        }
    }

    bool available() const { return m_why.isEmpty(); }
    const QString &why() const { return m_why; }

    // Records the sink from now on. Its time 0 comes some moment later, as
    // the recorder connects: tests place what they did by the sound itself.
    void startRecording()
    {
        m_recorder.setStandardOutputFile(m_dir.filePath(QStringLiteral("recorded.raw")));
        m_recorder.start(QStringLiteral("parec"),
                         {QStringLiteral("--server=unix:") + m_socket, QStringLiteral("--device=recorded.monitor"),
                          QStringLiteral("--raw"), QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                          QStringLiteral("--rate=%1").arg(kRate), QStringLiteral("--latency-msec=20")});
        m_recorder.waitForStarted();
    }

    // The loudness of each window of kWindowMs, in dB below full scale
    // (-120 for digital silence), from the start of the recording.
    std::vector<double> stopRecording()
    {
        if (m_recorder.state() == QProcess::NotRunning)
            return {};
        m_recorder.terminate();
        m_recorder.waitForFinished(5000);
        QFile raw(m_dir.filePath(QStringLiteral("recorded.raw")));
        if (!raw.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = raw.readAll();
        const auto *samples = reinterpret_cast<const qint16 *>(bytes.constData());
        const qsizetype count = bytes.size() / 2;
        const qsizetype perWindow = kRate * kWindowMs / 1000;
        std::vector<double> levels;
        for (qsizetype start = 0; start + perWindow <= count; start += perWindow) {
            double sum = 0;
            for (qsizetype i = start; i < start + perWindow; ++i)
                sum += double(samples[i]) * samples[i];
            const double rms = std::sqrt(sum / perWindow) / 32768.0;
            levels.push_back(rms > 1e-6 ? 20 * std::log10(rms) : -120.0);
        }
        return levels;
    }

    // The mean level over [fromMs, toMs) of the recording.
    static double level(const std::vector<double> &levels, qint64 fromMs, qint64 toMs)
    {
        double sum = 0;
        int counted = 0;
        for (qint64 at = fromMs / kWindowMs; at < toMs / kWindowMs && at < qint64(levels.size()); ++at, ++counted)
            sum += std::pow(10.0, levels[size_t(at)] / 10);
        return counted > 0 && sum > 0 ? 10 * std::log10(sum / counted) : -120.0;
    }

private:
    QTemporaryDir m_dir;
    QString m_socket;
    QString m_why;
    QProcess m_server;
    QProcess m_recorder;
    QProcess m_silence;
    QByteArray m_oldServer;
    QByteArray m_oldPcm;
};
