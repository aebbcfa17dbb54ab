#include "common/ProgramDir.h"
#include "ui/Captions.h"
#include "commands/WindowPhases.h"

#include <QAction>
#include <QtTest>

// The phase table names controls by object name and captions by their English
// text: a name that reaches no control, or a caption the catalogue lacks,
// would leave a control as it was without a word.
class WindowPhasesTest : public QObject
{
    Q_OBJECT
private slots:
    void everyNamedControlIsOneOfTheWindow()
    {
        ProgramDir dir;
        auto window = dir.startWindow();
        for (const WindowPhaseRow &row : windowPhases()) {
            QStringList names = row.enabled + row.disabled;
            for (const auto &[name, english] : row.captions)
                names << name;
            for (const QString &name : std::as_const(names)) {
                const QList<QObject *> found = window->findChildren<QObject *>(name);
                QVERIFY2(found.size() == 1, qPrintable(name));
                QVERIFY2(qobject_cast<QAction *>(found.first()) || qobject_cast<QWidget *>(found.first()),
                         qPrintable(name));
            }
        }
    }

    void everyCaptionHasBothLanguages()
    {
        for (const WindowPhaseRow &row : windowPhases()) {
            for (const auto &[name, english] : row.captions)
                QVERIFY2(caption(name, english, Language::chinese()) != english, qPrintable(name + ": " + english));
        }
    }
};

QTEST_MAIN(WindowPhasesTest)
#include "tst_windowphases.moc"
