// A stand-in for TiMidity++ that the tests copy into a program directory as
// timidity.exe. It is controlled by environment variables:
//   STANDIN_LOG        append one line per run: the working directory, then each
//                      argument, separated by TAB
//   STANDIN_RUN_MS     how long to run before exiting (default 0)
//   STANDIN_PRINT      text printed on standard output at start (\n allowed)
//   STANDIN_PRINT_DELAY_MS  wait this long before printing
//   STANDIN_FLOOD_MB   write this many MiB to standard output and error while running
//   STANDIN_WRITE_WAV  with -Ow, write a short WAV file to the "-o" file (else
//                      <midi file without extension>.wav); "header" writes
//                      only a header, as a renderer that found no MIDI data
//   STANDIN_MISSING    a MIDI path holding this text is taken as missing: the
//                      run says so and writes only a WAV header, as TiMidity++ does
// Started with "-- emacs" it speaks TiMidity++'s emacs interface in trace mode
// instead: it reads commands on standard input (PLAY, seeks, volume, key,
// tempo, L, and the space that pauses and resumes) and prints the interface's lines. Like the real one, it acts on
// only the first command of the bytes one read brings. It logs its run when
// PLAY comes, with the piece's path after its arguments. STANDIN_RUN_MS then
// sets how long the piece plays, STANDIN_PRINT is said as messages (in place
// of the stand-in's own), STANDIN_PRINT_DELAY_MS and STANDIN_FLOOD_MB act as
// above, and STANDIN_MISSING makes the piece fail as a missing file.
//   STANDIN_PIECE_SECONDS  the length of every piece (default 20, or
//                          STANDIN_RUN_MS where that is set)
//   STANDIN_SECOND_MS      how long one second of a piece lasts (default 1000)
//   STANDIN_LYRICS         syllables sung one a second from the start, split by "|"
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <poll.h>
#include <time.h>
#include <unistd.h>

namespace {

int envInt(const char *name)
{
    return qEnvironmentVariableIntValue(name);
}

void logInvocation(int argc, char **argv, const QByteArray &playedPath = {})
{
    const QByteArray logPath = qgetenv("STANDIN_LOG");
    if (logPath.isEmpty())
        return;
    QByteArray line = QDir::currentPath().toUtf8();
    for (int i = 1; i < argc; ++i)
        line += '\t' + QByteArray(argv[i]);
    if (!playedPath.isNull())
        line += '\t' + playedPath;
    QFile log(QString::fromUtf8(logPath));
    if (log.open(QIODevice::Append))
        log.write(line + '\n');
}

QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char(value >> (8 * i));
    return bytes;
}

// 16-bit stereo at 44.1 kHz, `samples` frames of a quiet square wave.
QByteArray wavFile(quint32 frames)
{
    QByteArray data;
    for (quint32 i = 0; i < frames; ++i)
        data += (i / 50) % 2 ? QByteArray("\x00\x10\x00\x10", 4) : QByteArray("\x00\xf0\x00\xf0", 4);
    const QByteArray format = QByteArray("\x01\x00\x02\x00", 4) + le32(44100) + le32(44100 * 4)
                              + QByteArray("\x04\x00\x10\x00", 4);
    return "RIFF" + le32(36 + data.size()) + "WAVE" + "fmt " + le32(16) + format + "data" + le32(data.size()) + data;
}

void writeWav(int argc, char **argv)
{
    bool convert = false;
    // Names are bytes, written as they came (not all of them are UTF-8).
    QByteArray output;
    for (int i = 1; i < argc; ++i) {
        convert = convert || QByteArray(argv[i]) == "-Ow";
        if (QByteArray(argv[i]) == "-o" && i + 1 < argc)
            output = argv[i + 1];
    }
    QByteArray kind = qgetenv("STANDIN_WRITE_WAV");
    const QByteArray missing = qgetenv("STANDIN_MISSING");
    if (!missing.isEmpty() && QByteArray(argv[argc - 1]).contains(missing)) {
        printf("%s: No such file or directory\n", argv[argc - 1]);
        fflush(stdout);
        kind = "header";
    }
    if (!convert || argc < 2 || kind.isEmpty())
        return;
    if (output.isEmpty()) {
        const QByteArray midi = argv[argc - 1];
        const qsizetype dot = midi.lastIndexOf('.');
        output = (dot > midi.lastIndexOf('/') ? midi.left(dot) : midi) + ".wav";
    }
    if (FILE *wav = std::fopen(output.constData(), "wb")) {
        const QByteArray bytes = kind == "header" ? wavFile(0) : wavFile(4410);
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), wav);
        std::fclose(wav);
    }
}

void flood(int mebibytes)
{
    const QByteArray chunk(64 * 1024, 'x');
    for (int i = 0; i < mebibytes * 16; ++i) {
        if (write(1, chunk.constData(), chunk.size()) < 0 || write(2, chunk.constData(), chunk.size()) < 0)
            return;
    }
}

void say(const QByteArray &line)
{
    fwrite(line.constData(), 1, line.size(), stdout);
    fputc('\n', stdout);
    fflush(stdout);
}

QByteArray quoted(const QByteArray &text)
{
    return '"' + QByteArray(text).replace("\\", "\\\\").replace("\"", "\\\"") + '"';
}

qint64 nowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

class EmacsInterface
{
public:
    EmacsInterface(int argc, char **argv)
        : m_argc(argc)
        , m_argv(argv)
    {
    }

    int run()
    {
        say("(timidity-VERSION \"2.14.0\")");
        QByteArray pending;
        for (;;) {
            pollfd input{0, POLLIN, 0};
            const bool timeGoesOn = m_playing && !m_paused;
            const int ready = poll(&input, 1, timeGoesOn ? int(std::max<qint64>(0, nextEventAt() - nowMs())) : -1);
            if (ready == 0) {
                timePassed();
                continue;
            }
            char bytes[4096];
            const ssize_t got = read(0, bytes, sizeof bytes);
            if (got <= 0)
                return 1; // the real one crashes when its input ends
            pending.append(bytes, got);
            const qsizetype end = pending.indexOf('\n');
            if (end >= 0) {
                command(pending.left(end));
                pending.remove(0, end + 1);
            }
        }
    }

private:
    void command(const QByteArray &line)
    {
        const QByteArray amount = line.mid(1);
        if (line.startsWith("PLAY "))
            play(line.mid(5));
        else if (!m_playing)
            return;
        else if (line.startsWith('f') || line.startsWith('b'))
            seek(line.startsWith('f') ? amount.toInt() : -amount.toInt());
        else if (line.startsWith('V') || line.startsWith('v'))
            volume(line.startsWith('V') ? amount.toInt() : -amount.toInt());
        else if (line.startsWith('+') || line.startsWith('-') || line.startsWith('>') || line.startsWith('<'))
            say("(timidity-RESET)");
        else if (line == "L")
            end();
        else if (line == " ")
            togglePause();
    }

    // As the real one: a pause drops what was rendered ahead, whose
    // positions it still reports, and the resume renders again from the
    // heard position after a reset.
    void togglePause()
    {
        m_paused = !m_paused;
        if (m_paused) {
            m_pausedAt = nowMs();
            say("(timidity-CURT " + QByteArray::number(m_position + 5) + " 3)");
            return;
        }
        const qint64 pausedFor = nowMs() - m_pausedAt;
        m_startedAt += pausedFor;
        m_endAt += pausedFor;
        say("(timidity-MVOL " + QByteArray::number(m_volume) + ")");
        say("(timidity-RESET)");
        say("(timidity-CURT " + QByteArray::number(m_position) + " 0)");
    }

    void play(const QByteArray &path)
    {
        logInvocation(m_argc, m_argv, path);
        say("(timidity-FILE " + quoted(path) + ")");
        const QByteArray print = qgetenv("STANDIN_PRINT").replace("\\n", "\n");
        if (print.isEmpty())
            say("(timidity-CMSG 0 " + quoted("MIDI file: " + path) + ")");
        const QByteArray missing = qgetenv("STANDIN_MISSING");
        if (!missing.isEmpty() && path.contains(missing)) {
            say("(timidity-CMSG 2 " + quoted(path + ": No such file or directory") + ")");
            return;
        }
        if (const int wait = envInt("STANDIN_PRINT_DELAY_MS"))
            QThread::msleep(wait);
        for (const QByteArray &line : print.split('\n')) {
            if (!line.isEmpty())
                say("(timidity-CMSG 0 " + quoted(line) + ")");
        }
        if (const int mebibytes = envInt("STANDIN_FLOOD_MB"))
            flood(mebibytes);
        const bool timed = qEnvironmentVariableIsSet("STANDIN_RUN_MS")
                           && !qEnvironmentVariableIsSet("STANDIN_PIECE_SECONDS");
        const qint64 pieceMs =
            timed ? envInt("STANDIN_RUN_MS")
                  : qint64(qEnvironmentVariableIsSet("STANDIN_PIECE_SECONDS") ? envInt("STANDIN_PIECE_SECONDS") : 20)
                        * m_secondMs;
        m_length = int((pieceMs + m_secondMs - 1) / m_secondMs);
        m_position = 0;
        m_playing = true;
        m_startedAt = nowMs();
        m_endAt = m_startedAt + pieceMs;
        say("(timidity-TIME " + QByteArray::number(m_length) + ")");
        say("(timidity-MVOL " + QByteArray::number(m_volume) + ")");
        say("(timidity-RESET)");
        say("(timidity-CURT 0 0)");
        if (pieceMs == 0)
            end();
    }

    qint64 nextEventAt() const { return std::min(m_endAt, m_startedAt + qint64(m_position + 1) * m_secondMs); }

    void timePassed()
    {
        const qint64 now = nowMs();
        if (m_position < m_length && now >= m_startedAt + qint64(m_position + 1) * m_secondMs) {
            ++m_position;
            say("(timidity-NOTE 0 60 1)");
            const QList<QByteArray> lyrics = qgetenv("STANDIN_LYRICS").split('|');
            if (m_position <= lyrics.size() && !lyrics.at(m_position - 1).isEmpty())
                say("(timidity-CMSG 8 " + quoted(lyrics.at(m_position - 1)) + ")");
            say("(timidity-CURT " + QByteArray::number(m_position) + " 1)");
        }
        if (now >= m_endAt)
            end();
    }

    void seek(int seconds)
    {
        m_position = std::clamp(m_position + seconds, 0, m_length);
        // The piece goes on from there: its end moves with it.
        m_startedAt = nowMs() - qint64(m_position) * m_secondMs;
        m_endAt = m_startedAt + qint64(m_length) * m_secondMs;
        say("(timidity-RESET)");
        say("(timidity-CURT " + QByteArray::number(m_position) + " 0)");
    }

    void volume(int steps)
    {
        m_volume = std::clamp(m_volume + 10 * steps, 0, 800);
        say("(timidity-MVOL " + QByteArray::number(m_volume) + ")");
    }

    void end()
    {
        m_playing = false;
        if (qgetenv("STANDIN_PRINT").isEmpty())
            say("(timidity-CMSG 0 \"Playing time: ~" + QByteArray::number(m_position + 2) + " seconds\")");
        say("(timidity-NEXT)");
    }

    int m_argc;
    char **m_argv;
    int m_secondMs = qEnvironmentVariableIsSet("STANDIN_SECOND_MS") ? envInt("STANDIN_SECOND_MS") : 1000;
    bool m_playing = false;
    bool m_paused = false;
    qint64 m_pausedAt = 0;
    int m_length = 0;
    int m_position = 0;
    int m_volume = 70;
    qint64 m_startedAt = 0;
    qint64 m_endAt = 0;
};

bool speaksEmacsInterface(int argc, char **argv)
{
    return argc >= 3 && QByteArray(argv[argc - 2]) == "--" && QByteArray(argv[argc - 1]) == "emacs";
}

} // namespace

int main(int argc, char **argv)
{
    if (speaksEmacsInterface(argc, argv))
        return EmacsInterface(argc, argv).run();
    logInvocation(argc, argv);
    if (const int wait = envInt("STANDIN_PRINT_DELAY_MS"))
        QThread::msleep(wait);
    const QByteArray text = qgetenv("STANDIN_PRINT").replace("\\n", "\n");
    if (!text.isEmpty()) {
        fwrite(text.constData(), 1, text.size(), stdout);
        fflush(stdout);
    }
    if (const int mebibytes = envInt("STANDIN_FLOOD_MB"))
        flood(mebibytes);
    writeWav(argc, argv);
    QThread::msleep(envInt("STANDIN_RUN_MS"));
    return 0;
}
