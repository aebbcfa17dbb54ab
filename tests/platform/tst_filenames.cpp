#include "common/RawNames.h"
#include "platform/FileNames.h"
#include "platform/RawPaths.h"

#include <QtTest>

class FileNamesTest : public QObject
{
    Q_OBJECT
private slots:
    // Every name keeps its bytes through decoding and encoding; the readable
    // form is what the lists show.
    void keepsEveryByteAndShowsReadably_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("raw");
        QTest::addColumn<QString>("readable");
        QTest::newRow("ASCII") << QByteArray("/m/a b.mid") << false << "/m/a b.mid";
        QTest::newRow("UTF-8") << QByteArray("/m/caf\xc3\xa9 \xe9\x9f\xb3.mid") << false
                               << QString::fromUtf8("/m/caf\xc3\xa9 \xe9\x9f\xb3.mid");
        QTest::newRow("Latin-1") << QByteArray("/m/caf\xe9.mid") << true << QString::fromUtf8("/m/caf\xc3\xa9.mid");
        QTest::newRow("GBK") << QByteArray("/m/\xd2\xf4\xc0\xd6.mid") << true
                             << QString::fromUtf8("/m/\xe9\x9f\xb3\xe4\xb9\x90.mid");
        QTest::newRow("UTF-8 of a surrogate")
            << QByteArray("/m/\xed\xb2\x80.mid") << true << QString::fromUtf8("/m/\xc3\xad\xc2\xb2\xc2\x80.mid");
        // The second halves of these characters' surrogate pairs lie where
        // carried bytes are kept; they are text all the same.
        QTest::newRow("beyond the BMP")
            << QByteArray("/m/\xf0\x9f\x92\x80 \xf0\x9f\x93\x80 \xf0\xa0\x80\x80.mid") << false
            << QString::fromUtf8("/m/\xf0\x9f\x92\x80 \xf0\x9f\x93\x80 \xf0\xa0\x80\x80.mid");
        QTest::newRow("beyond the BMP beside a raw byte")
            << QByteArray("/m/\xe9\xf0\x9f\x92\xa9\xff.mid") << true
            << QString::fromUtf8("/m/\xc3\xa9\xf0\x9f\x92\xa9\xc3\xbf.mid");
        QTest::newRow("a byte never in text")
            << QByteArray("/m/\xff.mid") << true << QString::fromUtf8("/m/\xc3\xbf.mid");
    }
    void keepsEveryByteAndShowsReadably()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, raw);
        QFETCH(QString, readable);
        const QString name = decodeFileName(bytes);
        QCOMPARE(encodeFileName(name), bytes);
        QCOMPARE(carriesRawBytes(name), raw);
        QCOMPARE(readableFileName(name), readable);
        if (!raw)
            QCOMPARE(name, QString::fromUtf8(bytes));
    }
    // A dropped file's URL gives the bytes it was made from.
    void localFileNameKeepsTheUrlsBytes_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("Latin-1") << QUrl::fromEncoded("file:///m/caf%E9.mid") << QByteArray("/m/caf\xe9.mid");
        QTest::newRow("UTF-8 and a blank")
            << QUrl::fromLocalFile(QString::fromUtf8("/m/caf\xc3\xa9 1.mid")) << QByteArray("/m/caf\xc3\xa9 1.mid");
        QTest::newRow("not a local file") << QUrl("http://example.org/a.mid") << QByteArray();
    }
    void localFileNameKeepsTheUrlsBytes()
    {
        QFETCH(QUrl, url);
        QFETCH(QByteArray, bytes);
        QCOMPARE(encodeFileName(localFileName(url)), bytes);
        if (!bytes.isEmpty()) // and the URL the program gives out for a name keeps them too
            QCOMPARE(encodeFileName(localFileName(QUrl(fileUrl(decodeFileName(bytes))))), bytes);
    }

    // What Qt's file dialog gives for a name that is not UTF-8 (U+FFFD for
    // each such byte) is matched back to the file on disk when only one
    // entry of its folder reads that way.
    void recoversTheNameTheFileDialogShows_data()
    {
        QTest::addColumn<QList<QByteArray>>("files");
        QTest::addColumn<QByteArray>("chosen");
        QTest::addColumn<QByteArray>("recovered");
        QTest::newRow("a Latin-1 name") << QList<QByteArray>{"caf\xe9.mid"} << QByteArray("caf\xe9.mid")
                                        << QByteArray("caf\xe9.mid");
        QTest::newRow("folder and name") << QList<QByteArray>{"d\xe9/\xd2\xf4.mid"} << QByteArray("d\xe9/\xd2\xf4.mid")
                                         << QByteArray("d\xe9/\xd2\xf4.mid");
        // E9 and E8 both turn into U+FFFD, so two entries fit and the name stays as the dialog
        // gave it, with EF BF BD for U+FFFD.
        QTest::newRow("two names read alike") << QList<QByteArray>{"caf\xe9.mid", "caf\xe8.mid"}
                                              << QByteArray("caf\xe9.mid") << QByteArray("caf\xef\xbf\xbd.mid");
        QTest::newRow("gone") << QList<QByteArray>{} << QByteArray("caf\xe9.mid") << QByteArray("caf\xef\xbf\xbd.mid");
    }
    void recoversTheNameTheFileDialogShows()
    {
        QFETCH(QList<QByteArray>, files);
        QFETCH(QByteArray, chosen);
        QFETCH(QByteArray, recovered);
        QTemporaryDir dir;
        RawNames names;
        const QByteArray root = QFile::encodeName(dir.path()) + "/names/";
        QVERIFY(names.makeFolder(root.chopped(1)));
        // Only the part before the first slash is made, so a row can go one folder deep.
        for (const QByteArray &file : files) {
            if (file.contains('/'))
                QVERIFY(names.makeFolder(root + file.left(file.indexOf('/'))));
            QVERIFY(RawNames::writeFile(root + file));
        }
        // QFile::decodeName plays the dialog here, losing the bytes that are not UTF-8.
        QCOMPARE(encodeFileName(recoveredFileName(QFile::decodeName(root + chosen))), root + recovered);
    }
};

QTEST_GUILESS_MAIN(FileNamesTest)
#include "tst_filenames.moc"
