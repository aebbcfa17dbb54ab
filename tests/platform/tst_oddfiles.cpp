#include "platform/FileError.h"
#include "platform/RegularFile.h"
#include "playback/MidiLength.h"
#include "playlist/ListFile.h"
#include "settings/SettingsFile.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Generous: the readers refuse these files without reading them, at once.
constexpr qint64 kTimeBoundMs = 3000;
constexpr qint64 kMemoryBoundKiB = 32 * 1024;

// The most memory this process has held so far (VmHWM), in KiB.
qint64 peakMemoryKiB()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

// Makes the odd file `kind` at `path`.
bool makeOddFile(const QString &kind, const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    if (kind == "FIFO")
        return mkfifo(name.constData(), 0600) == 0;
    if (kind == "link to a FIFO")
        return mkfifo((name + ".fifo").constData(), 0600) == 0 && QFile::link(path + ".fifo", path);
    if (kind == "link to /dev/zero")
        return QFile::link("/dev/zero", path);
    if (kind == "directory")
        return QDir().mkdir(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Huge, yet without taking the disk: a file with a hole.
    return kind != "huge" || file.resize(qint64(2) * 1024 * 1024 * 1024);
}

} // namespace

// Every file the program reads by a name it is given goes through one bounded
// reader: a FIFO, a device, a directory or a huge file is refused at once and
// in a few words, whichever reader meets it.
class OddFilesTest : public QObject
{
    Q_OBJECT
private slots:
    void eachReaderRefusesOddFilesAtOnce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("reason"); // in the error; empty: read as an empty file
        const QList<std::pair<QString, QString>> kinds = {
            {"FIFO", "FIFO"},           {"link to a FIFO", "FIFO"},     {"link to /dev/zero", "device"},
            {"directory", "directory"}, {"huge", "2048 MB, more than"}, {"empty", ""},
        };
        for (const auto &[kind, reason] : kinds) {
            for (const QString reader : {"MIDI length", "list file", "settings"})
                QTest::addRow("%s, %s", qPrintable(kind), qPrintable(reader)) << kind << reader << reason;
        }
    }
    void eachReaderRefusesOddFilesAtOnce()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reader);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath("x.mid");
        QVERIFY(makeOddFile(kind, path));

        const qint64 memoryBefore = peakMemoryKiB();
        QElapsedTimer clock;
        clock.start();
        QString error;
        if (reader == "MIDI length") {
            QCOMPARE(MidiLength::fileLengthMs(path), std::nullopt); // no length, no wait
            readRegularFile(path, MidiLength::kMaxFileBytes, error);
        } else {
            try {
                if (reader == "list file")
                    QCOMPARE(loadListFile(path), QStringList());
                else
                    QCOMPARE(SettingsFile(path).readText("Config", "convertTo", "none"), QString("none"));
            } catch (const FileError &e) {
                error = e.text();
            }
        }
        const qint64 elapsedMs = clock.elapsed();
        const qint64 grewKiB = peakMemoryKiB() - memoryBefore;
        qInfo("%s, %s: %lld ms, peak memory +%lld KiB: %s", qPrintable(kind), qPrintable(reader), elapsedMs, grewKiB,
              qPrintable(error));
        QVERIFY(elapsedMs < kTimeBoundMs);
        QVERIFY(grewKiB < kMemoryBoundKiB);
        if (reason.isEmpty()) {
            QVERIFY2(error.isEmpty(), qPrintable(error));
        } else {
            QVERIFY2(error.contains(reason), qPrintable(error));
            if (reader != "MIDI length")
                QVERIFY2(error.contains(QDir::toNativeSeparators(path)) || error.contains("x.mid"), qPrintable(error));
        }
    }

    // The bound is the size a reader gives, to the byte.
    void refusesAFileOverItsBound()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath("list"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(100, 'x'));
        file.close();
        QString why;
        QCOMPARE(readRegularFile(file.fileName(), 100, why), QByteArray(100, 'x'));
        QCOMPARE(readRegularFile(file.fileName(), 99, why), std::nullopt);
        QVERIFY2(why.contains("100 bytes, more than the 99"), qPrintable(why));
    }
};

QTEST_MAIN(OddFilesTest)
#include "tst_oddfiles.moc"
