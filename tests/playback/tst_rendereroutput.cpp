#include "playback/RendererOutput.h"

#include <QtTest>

// The renderer's bytes as console lines.
class RendererOutputTest : public QObject
{
    Q_OBJECT
private slots:
    void decodesUtf8ElseLatin1_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ASCII") << QByteArray("Playing a.mid") << "Playing a.mid";
        QTest::newRow("UTF-8") << QByteArray("Copyright \xc2\xa9 \xe9\x9f\xb3") << "Copyright © 音";
        QTest::newRow("Latin-1") << QByteArray("Copyright (c) \xa9 caf\xe9") << "Copyright (c) © café";
        QTest::newRow("cut UTF-8") << QByteArray("\xe9\x9f") << "\u00e9\u009f";
    }
    void decodesUtf8ElseLatin1()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(decodeRendererText(bytes), text);
    }

    // Lines are cut where they end, on each channel by itself, whatever the
    // pieces the bytes come in; each line is decoded by itself.
    void cutsLinesPerChannel()
    {
        using C = RendererOutput::Channel;
        RendererOutput output;
        output.append(C::Output, "Play");
        output.append(C::Error, "err one\r\nerr ");
        output.append(C::Output, "ing x\ncaf\xe9\n\xc3\xa9t\xc3\xa9\n");
        QCOMPARE(output.takeNewLines(), (QStringList{"err one", "Playing x", "café", "été"}));
        output.append(C::Error, "two");
        QCOMPARE(output.takeNewLines(), QStringList());
        output.finish();
        QCOMPARE(output.takeNewLines(), QStringList{"err two"});
        QCOMPARE(output.lastLines(), (QStringList{"err one", "Playing x", "café", "été", "err two"}));
    }

    // A flood keeps only the latest lines and says how many were left out;
    // a line without an end is cut.
    void staysBounded()
    {
        RendererOutput output;
        for (int i = 0; i < RendererOutput::kPendingLines + 5; ++i)
            output.append(RendererOutput::Channel::Output, QByteArray::number(i) + '\n');
        const QStringList lines = output.takeNewLines();
        QCOMPARE(lines.size(), RendererOutput::kPendingLines + 1);
        QCOMPARE(lines.first(), QStringLiteral("[5 lines of the renderer left out]"));
        QCOMPARE(lines.last(), QString::number(RendererOutput::kPendingLines + 4));
        QCOMPARE(output.lastLines().size(), RendererOutput::kKeptLines);

        output.append(RendererOutput::Channel::Output, QByteArray(RendererOutput::kLongestLine * 2 + 3, 'x'));
        QCOMPARE(output.takeNewLines().size(), 2);
        // The line's end comes in the same read as more of its middle.
        output.append(RendererOutput::Channel::Output, QByteArray(RendererOutput::kLongestLine * 3, 'y') + "\nend\n");
        for (const QString &line : output.takeNewLines())
            QVERIFY2(line.size() <= RendererOutput::kLongestLine, qPrintable(QString::number(line.size())));
    }
};

QTEST_MAIN(RendererOutputTest)
#include "tst_rendereroutput.moc"
