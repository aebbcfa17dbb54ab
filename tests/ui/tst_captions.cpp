#include "ui/Captions.h"

#include <QSet>
#include <QtTest>

namespace {
QString chinese(const CaptionRow &row)
{
    return caption(row.control, row.english, Language::chinese(), row.use);
}
} // namespace

// The main window looks captions up by control name, so a name given twice or
// an access key that changes letter with the language would be a real fault.
class CaptionsTest : public QObject
{
    Q_OBJECT
private slots:
    void everyControlOnceInTheDesignedOrder()
    {
        const QList<CaptionRow> &table = captionTable();
        QSet<QString> controls;
        for (const CaptionRow &row : table) {
            QVERIFY2(!controls.contains(row.control), qPrintable(row.control));
            controls.insert(row.control);
            QVERIFY(!row.english.isEmpty());
            QVERIFY(chinese(row) != row.english);
        }
        QCOMPARE(table.size(), 27);
        QCOMPARE(table.first().control, QStringLiteral("Button1"));
        QCOMPARE(table.last().control, QStringLiteral("MenuItem15"));
    }

    // The controls the program adds have their captions in both languages,
    // one row each, and never take a name of the designed table.
    void addedControlsSpeakBothLanguages()
    {
        QSet<QString> controls;
        for (const CaptionRow &row : captionTable())
            controls.insert(row.control);
        for (const CaptionRow &row : addedCaptions()) {
            QVERIFY2(!controls.contains(row.control), qPrintable(row.control));
            controls.insert(row.control);
            QVERIFY(!row.english.isEmpty());
            QVERIFY(chinese(row) != row.english);
        }
    }

    // The menus keep their access key in Chinese as "(&F)" after the text.
    void accessKeysKeepTheirLetter()
    {
        for (const CaptionRow &row : captionTable()) {
            const qsizetype amp = row.english.indexOf(QLatin1Char('&'));
            if (amp < 0) {
                QVERIFY2(!chinese(row).contains(QLatin1Char('&')), qPrintable(row.control));
                continue;
            }
            const QString key = row.english.mid(amp + 1, 1).toUpper(); // Alt+h is Alt+H
            QVERIFY2(chinese(row).endsWith(QStringLiteral("(&%1)").arg(key)), qPrintable(row.control));
        }
    }
};

QTEST_GUILESS_MAIN(CaptionsTest)
#include "tst_captions.moc"
