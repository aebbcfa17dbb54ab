// The program's own dialogs, shown for real on the offscreen screen.
#include "ui/Dialogs.h"

#include "common/ScriptedDialogs.h"

#include <QApplication>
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
