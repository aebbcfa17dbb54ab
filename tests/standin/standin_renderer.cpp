// A stand-in for TiMidity++ that the tests copy into a program directory as
// timidity.exe. It is controlled by environment variables:
//   STANDIN_LOG        append one line per run: the working directory, then each
//                      argument, separated by TAB
//   STANDIN_RUN_MS     how long to run before exiting (default 0)
//   STANDIN_PRINT      text printed on standard output at start (\n allowed)
//   STANDIN_PRINT_DELAY_MS  wait this long before printing
//   STANDIN_FLOOD_MB   write this many MiB to standard output and error while running
//   STANDIN_WRITE_WAV  with -Ow, write <midi file without extension>.wav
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

void writeWavBeside(int argc, char **argv)
{
    bool convert = false;
    for (int i = 1; i < argc; ++i)
        convert = convert || QByteArray(argv[i]) == "-Ow";
    if (!convert || argc < 2 || qgetenv("STANDIN_WRITE_WAV").isEmpty())
        return;
    QString midi = QString::fromLocal8Bit(argv[argc - 1]);
    const int dot = midi.lastIndexOf('.');
    QFile wav((dot > midi.lastIndexOf('/') ? midi.left(dot) : midi) + ".wav");
    if (wav.open(QIODevice::WriteOnly))
        wav.write("RIFF");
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
    writeWavBeside(argc, argv);
    QThread::msleep(envInt("STANDIN_RUN_MS"));
    return 0;
}
