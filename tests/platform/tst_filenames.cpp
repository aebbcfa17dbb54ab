#include "platform/FileNames.h"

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
        QTest::newRow("UTF-8 of a surrogate") << QByteArray("/m/\xed\xb2\x80.mid") << true
                                              << QString::fromUtf8("/m/\xc3\xad\xc2\xb2\xc2\x80.mid");
        QTest::newRow("a byte never in text") << QByteArray("/m/\xff.mid") << true
                                              << QString::fromUtf8("/m/\xc3\xbf.mid");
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
};

QTEST_GUILESS_MAIN(FileNamesTest)
#include "tst_filenames.moc"
