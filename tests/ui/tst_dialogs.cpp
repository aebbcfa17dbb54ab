// The program's own dialogs, shown for real on the offscreen screen.
#include "ui/Dialogs.h"

#include "common/ScriptedDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Runs `show`, and while its box is up, notes the box and closes it.
QMessageBox *boxSeenWhile(const std::function<void()> &show, QRect *geometry, Qt::TextFormat *format)
{
    QMessageBox *seen = nullptr;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        seen = box;
        *geometry = box->frameGeometry();
        *format = box->textFormat();
        box->done(QMessageBox::Ok);
    });
    poll.start();
    show();
    return seen;
}

// Runs `show`, and while its file dialog is up, notes the folder it shows
// and answers it: with `choose` when given, else cancels.
QString folderSeenWhile(const std::function<void()> &show, const QString &choose = {})
{
    QString folder;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll.stop();
        folder = dialog->directory().absolutePath();
        if (choose.isEmpty()) {
            dialog->reject();
        } else {
            // Typed into the name field, as a user would: selectFile() leaves
            // the field alone once it has the keyboard, which on a busy
            // machine it may already have.
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(choose);
            QMetaObject::invokeMethod(dialog, "accept"); // the dialog checks the name as on OK
        }
    });
    poll.start();
    show();
    return folder;
}

// A home folder of the test's own, with or without a music folder.
class TestHome
{
public:
    explicit TestHome(bool withMusic)
    {
        m_oldHome = qgetenv("HOME");
        qputenv("HOME", m_home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(".config").toLocal8Bit()); // no user-dirs.dirs
        if (withMusic)
            QDir(m_home.path()).mkdir("Music");
    }
    ~TestHome()
    {
        qputenv("HOME", m_oldHome);
        qunsetenv("XDG_CONFIG_HOME");
    }
    QString path(const QString &name = {}) const { return name.isEmpty() ? m_home.path() : m_home.filePath(name); }

private:
    QTemporaryDir m_home;
    QByteArray m_oldHome;
};

} // namespace

class DialogsTest : public QObject
{
    Q_OBJECT
private slots:
    // Start-up speaks before the main window is shown, while it still sits
    // at the screen's corner: the boxes come up in the middle of the screen.
    void boxesBeforeTheWindowIsShownAreCentred_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("message") << "message";
        QTest::newRow("information") << "information";
        QTest::newRow("question") << "question";
    }
    void boxesBeforeTheWindowIsShownAreCentred()
    {
        QFETCH(QString, kind);
        QWidget hiddenWindow;
        hiddenWindow.setGeometry(0, 0, 509, 155);
        const QString text = QStringLiteral("<i>Piano & Co.sf2 not found");
        QRect geometry;
        Qt::TextFormat format = Qt::AutoText;
        QVERIFY(boxSeenWhile(
            [&] {
                if (kind == "message")
                    dialogs().message(&hiddenWindow, text);
                else if (kind == "information")
                    dialogs().information(&hiddenWindow, text);
                else
                    dialogs().askYesNo(&hiddenWindow, text);
            },
            &geometry, &format));
        const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
        QVERIFY2((geometry.center() - screenCentre).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("box at %1,%2").arg(geometry.x()).arg(geometry.y())));
        QCOMPARE(format, Qt::PlainText); // file names in the text read as they are
    }

    // Until the user has chosen a file, the open and folder dialogs start in
    // the music folder, or at home without one: never in the working
    // directory, the hidden program directory of an installed Velquint.
    void dialogsStartInTheMusicFolder_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("withMusic");
        QTest::newRow("open, music folder") << "open" << true;
        QTest::newRow("open, no music folder") << "open" << false;
        QTest::newRow("folder, music folder") << "folder" << true;
        QTest::newRow("folder, no music folder") << "folder" << false;
    }
    void dialogsStartInTheMusicFolder()
    {
        QFETCH(QString, kind);
        QFETCH(bool, withMusic);
        TestHome home(withMusic);
        const QString folder = folderSeenWhile([&] {
            if (kind == "open")
                QCOMPARE(dialogs().openFile(nullptr, "Open", "MIDI (*.mid)"), QString());
            else
                QCOMPARE(dialogs().selectDirectory(nullptr, "Folder"), QString());
        });
        QCOMPARE(folder, withMusic ? home.path("Music") : home.path());
    }

    // Once a file was chosen, a dialog without a folder of its own starts
    // where it was; a folder given still wins.
    void afterAChoiceDialogsStartThere()
    {
        TestHome home(true);
        QDir(home.path()).mkdir("songs");
        QFile song(home.path("songs/a.mid"));
        QVERIFY(song.open(QIODevice::WriteOnly));
        song.close();
        QString chosen;
        folderSeenWhile([&] { chosen = dialogs().openFile(nullptr, "Open", "MIDI (*.mid)", home.path("songs")); },
                        home.path("songs/a.mid"));
        QCOMPARE(chosen, home.path("songs/a.mid"));
        QCOMPARE(folderSeenWhile([] { dialogs().openFile(nullptr, "SoundFont", "SoundFont (*.sf2)"); }),
                 home.path("songs"));
        QCOMPARE(folderSeenWhile([] { dialogs().selectDirectory(nullptr, "Folder"); }), home.path("songs"));
        QCOMPARE(folderSeenWhile([&] { dialogs().openFile(nullptr, "Open", "MIDI (*.mid)", home.path("Music")); }),
                 home.path("Music"));
    }

    // A burst of the same message (hand-overs of one wrong file, say) shows
    // one box while that box is open; another message gets its own, and the
    // same message shows again once its box was closed.
    void oneBoxPerMessageAtATime()
    {
        ScriptedDialogs scripted;
        bool burstSent = false;
        scripted.onShown = [&](const QString &) {
            if (std::exchange(burstSent, true))
                return;
            for (int i = 0; i < 300; ++i)
                dialogs().message(nullptr, "This file is NOT a midi file");
            dialogs().information(nullptr, "another message");
        };
        dialogs().message(nullptr, "This file is NOT a midi file");
        dialogs().message(nullptr, "This file is NOT a midi file");
        QCOMPARE(scripted.shown,
                 (QStringList{"This file is NOT a midi file", "another message", "This file is NOT a midi file"}));
    }
};

QTEST_MAIN(DialogsTest)
#include "tst_dialogs.moc"
