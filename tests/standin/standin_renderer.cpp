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
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QThread>

#include <cstdio>
#include <unistd.h>

namespace {

int envInt(const char *name)
{
    return qEnvironmentVariableIntValue(name);
}

void logInvocation(int argc, char **argv)
{
    const QByteArray logPath = qgetenv("STANDIN_LOG");
    if (logPath.isEmpty())
        return;
    QByteArray line = QDir::currentPath().toUtf8();
    for (int i = 1; i < argc; ++i)
        line += '\t' + QByteArray(argv[i]);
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
    QString output;
    for (int i = 1; i < argc; ++i) {
        convert = convert || QByteArray(argv[i]) == "-Ow";
        if (QByteArray(argv[i]) == "-o" && i + 1 < argc)
            output = QString::fromLocal8Bit(argv[i + 1]);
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
        const QString midi = QString::fromLocal8Bit(argv[argc - 1]);
        const int dot = midi.lastIndexOf('.');
        output = (dot > midi.lastIndexOf('/') ? midi.left(dot) : midi) + ".wav";
    }
    QFile wav(output);
    if (wav.open(QIODevice::WriteOnly))
        wav.write(kind == "header" ? wavFile(0) : wavFile(4410));
}

void flood(int mebibytes)
{
    const QByteArray chunk(64 * 1024, 'x');
    for (int i = 0; i < mebibytes * 16; ++i) {
        if (write(1, chunk.constData(), chunk.size()) < 0 || write(2, chunk.constData(), chunk.size()) < 0)
            return;
    }
}

} // namespace

int main(int argc, char **argv)
{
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
