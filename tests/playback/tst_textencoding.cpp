/*
 * Checks that text bytes of unknown code page are recognised and decoded to the right Unicode
 * string. A table pairs raw bytes with the expected encoding and text, and one test body runs for
 * each row. A second test guesses from a longer text first, then decodes short pieces with that
 * result.
 */
#include "playback/TextEncoding.h"

#include <QtTest>

using TextEncoding::Encoding;

// Lyrics and titles as karaoke files hold them, in the code pages of their
// day (the bytes made by iconv from the texts shown).
class TextEncodingTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before the slot of the same name without "_data", which then runs once
    // for each row.
    void guessesTheEncodingOfRealTexts_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Encoding>("encoding");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("GBK karaoke title") << QByteArray("\xbf\xa8\xc0\xadOK \xb8\xe8\xc7\xfa") << Encoding::Gb18030 << QStringLiteral("卡拉OK 歌曲");
        // GB18030 extends GBK, so the GBK rows expect Gb18030 too.
        QTest::newRow("GBK lyric") << QByteArray("\xd4\xc2\xc1\xc1\xb4\xfa\xb1\xed\xce\xd2\xb5\xc4\xd0\xc4") << Encoding::Gb18030 << QStringLiteral("月亮代表我的心");
        QTest::newRow("GB18030 lyric") << QByteArray("\xce\xd2\xb0\xae\xc4\xe3\xd6\xd0\xb9\xfa \xc7\xd7\xb0\xae\xb5\xc4\xc4\xb8\xc7\xd7") << Encoding::Gb18030 << QStringLiteral("我爱你中国 亲爱的母亲");
        // The second byte of a Big5 character can be an ASCII letter: "\xabG" is one character, 亮.
        // The literal is split in "\xa7" "A" because A is a hex digit and would otherwise be read
        // as part of the escape.
        QTest::newRow("Big5 lyric") << QByteArray("\xa4\xeb\xabG\xa5N\xaa\xed\xa7\xda\xaa\xba\xa4\xdf \xa7" "A\xb0\xdd\xa7\xda\xb7R\xa7" "A\xa6\xb3\xa6h\xb2`") << Encoding::Big5 << QStringLiteral("月亮代表我的心 你問我愛你有多深");
        QTest::newRow("Big5 title") << QByteArray("\xa5" "d\xa9\xd4OK \xbaq\xa6\xb1 \xa7\xda\xb7R\xa7" "A") << Encoding::Big5 << QStringLiteral("卡拉OK 歌曲 我愛你");
        QTest::newRow("Shift-JIS lyric") << QByteArray("\x82\xb3\x82\xad\x82\xe7 \x82\xb3\x82\xad\x82\xe7 \x82\xe2\x82\xe6\x82\xa2\x82\xcc\x8b\xf3\x82\xcd") << Encoding::ShiftJis << QStringLiteral("さくら さくら やよいの空は");
        QTest::newRow("Shift-JIS title") << QByteArray("\x8cN\x82\xaa\x91\xe3\x82\xcd \x90\xe7\x91\xe3\x82\xc9\x94\xaa\x90\xe7\x91\xe3\x82\xc9") << Encoding::ShiftJis << QStringLiteral("君が代は 千代に八千代に");
        // Both bytes of every syllable here are 0xA1 or above, just as in the GBK lyric, so the
        // byte range alone cannot tell the two apart.
        QTest::newRow("EUC-KR lyric") << QByteArray("\xbe\xc6\xb8\xae\xb6\xfb \xbe\xc6\xb8\xae\xb6\xfb \xbe\xc6\xb6\xf3\xb8\xae\xbf\xe4") << Encoding::EucKr << QStringLiteral("아리랑 아리랑 아라리요");
        QTest::newRow("EUC-KR title") << QByteArray("\xbb\xe7\xb6\xfb\xc7\xd8\xbf\xe4 \xb4\xe7\xbd\xc5\xc0\xbb") << Encoding::EucKr << QStringLiteral("사랑해요 당신을");
        QTest::newRow("Latin-1") << QByteArray("Caf\xe9 cr\xe8me \xe0 la fran\xe7" "aise") << Encoding::Latin1 << QStringLiteral("Café crème à la française");
        QTest::newRow("UTF-8") << QByteArray("\xe6\x9c\x88\xe4\xba\xae\xe4\xbb\xa3\xe8\xa1\xa8\xe6\x88\x91\xe7\x9a\x84\xe5\xbf\x83 caf\xc3\xa9") << Encoding::Utf8 << QStringLiteral("月亮代表我的心 café");
        // clang-format on
    }
    void guessesTheEncodingOfRealTexts()
    {
        // QFETCH finds a column by the variable's name, so name and type must match the addColumn
        // calls.
        QFETCH(QByteArray, bytes);
        QFETCH(Encoding, encoding);
        QFETCH(QString, text);
        QCOMPARE(TextEncoding::guess(bytes), encoding);
        // With Unknown, decode has to arrive at the right encoding without being told it.
        QCOMPARE(TextEncoding::decode(bytes, Encoding::Unknown), text);
    }

    // A syllable alone says little; read with the encoding of the whole
    // file's texts it shows as meant.
    void syllablesTakeTheFilesEncoding()
    {
        const QByteArray wholeFile = "\xa4\xeb\xabG\xa5N\xaa\xed\xa7\xda\xaa\xba\xa4\xdf\n\xa7\xda\xb7R\xa7"
                                     "A";
        const Encoding encoding = TextEncoding::guess(wholeFile);
        // A failed QCOMPARE leaves the slot, so the decodes below run only with Big5.
        QCOMPARE(encoding, Encoding::Big5);
        QCOMPARE(TextEncoding::decode("\xb7R", encoding), QStringLiteral("愛"));
        // Bytes the file's encoding cannot read still all show.
        QCOMPARE(TextEncoding::decode("\xff\xfe", encoding), QStringLiteral("\u00ff\u00fe"));
    }
};

QTEST_MAIN(TextEncodingTest)
#include "tst_textencoding.moc"
