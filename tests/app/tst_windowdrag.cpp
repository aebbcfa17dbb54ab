// Dragging the main window by its surface on a real X server (Xvfb) under a
// real window manager (openbox), the pointer driven through the server
// (xdotool) as a user's mouse is.
#include "common/ProgramDir.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char **environ;

namespace {

pid_t spawn(const char *program, const QList<QByteArray> &arguments, int stdoutFd = -1)
{
    std::vector<char *> argv{const_cast<char *>(program)};
    for (const QByteArray &argument : arguments)
        argv.push_back(const_cast<char *>(argument.constData()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdoutFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, &actions, nullptr, argv.data(), environ) != 0)
        pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// An X server and a window manager of the test's own, ended with it. Started
// before the application, which connects to the display it names.
class VirtualDesktop
{
public:
    VirtualDesktop()
    {
        // Xvfb takes a free display and writes its number to the pipe.
        int pipeFds[2];
        if (pipe(pipeFds) != 0)
            return;
        m_server = spawn("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, pipeFds[1]);
        close(pipeFds[1]);
        QByteArray number;
        char c;
        while (read(pipeFds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(pipeFds[0]);
        if (m_server <= 0 || number.isEmpty())
            return;
        qputenv("DISPLAY", ":" + number);
        qputenv("QT_QPA_PLATFORM", "xcb");

        // openbox runs its start-up command once it manages the screen.
        const QByteArray ready = QFile::encodeName(m_dir.filePath("wm-ready"));
        m_windowManager = spawn("openbox", {"--startup", "touch " + ready});
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(QString::fromLocal8Bit(ready)) && waited.elapsed() < 10000)
            usleep(20 * 1000);
    }

    ~VirtualDesktop()
    {
        for (const pid_t pid : {m_windowManager, m_server}) {
            if (pid > 0) {
                kill(pid, SIGTERM);
                waitpid(pid, nullptr, 0);
            }
        }
    }

    bool started() const { return m_windowManager > 0 && QFile::exists(m_dir.filePath("wm-ready")); }

private:
    QTemporaryDir m_dir;
    pid_t m_server = 0;
    pid_t m_windowManager = 0;
};

void pointer(const QStringList &commands)
{
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), commands), 0);
    QTest::qWait(150); // the events reach the window through the server
}

QString number(int value)
{
    return QString::number(value);
}

} // namespace

class WindowDragTest : public QObject
{
    Q_OBJECT
private slots:
    // The window follows a left-button drag until the release, and stays
    // where the release left it when the mouse moves on; a right-button
    // drag does not move it.
    void surfaceDragEndsAtRelease_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("moves");
        QTest::newRow("left") << 1 << true;
        QTest::newRow("right") << 3 << false;
    }
    void surfaceDragEndsAtRelease()
    {
        QFETCH(int, button);
        QFETCH(bool, moves);
        dragAndCheck(button, moves, [](TForm1 &window) {
            // A point of the window's own surface, between the clock and the labels.
            return window.centralWidget()->mapToGlobal(QPoint(137, 70));
        });
    }

    // The position bar is no grip on the window, played or not: a drag along
    // it (here while nothing plays, and the bar is off) leaves the window put.
    void aDragOnThePositionBarLeavesTheWindow()
    {
        dragAndCheck(1, false, [](TForm1 &window) {
            QWidget *bar = window.findChild<QWidget *>("PositionSlider");
            return bar->mapToGlobal(bar->rect().center());
        });
    }

private:
    template<typename Grip>
    void dragAndCheck(int button, bool moves, Grip gripOf)
    {
        ProgramDir dir;
        auto window = dir.startWindow();
        window->move(200, 200);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTest::qWait(300); // framed and placed by the window manager
        const QPoint start = window->pos();

        const QPoint grip = gripOf(*window);
        QTest::qWait(300);
        const QPoint drag(60, 40);
        pointer({"mousemove", number(grip.x()), number(grip.y())});
        pointer({"mousedown", number(button)});
        for (int step = 1; step <= 4; ++step) {
            const QPoint at = grip + drag * step / 4;
            pointer({"mousemove", number(at.x()), number(at.y())});
        }
        pointer({"mouseup", number(button)});
        const QPoint expected = moves ? start + drag : start;
        QTRY_COMPARE(window->pos(), expected);

        // After the release the window stays put.
        const QPoint away = grip + drag + QPoint(150, 100);
        pointer({"mousemove", number(away.x()), number(away.y())});
        QTest::qWait(300);
        QCOMPARE(window->pos(), expected);
    }
};

int main(int argc, char *argv[])
{
    VirtualDesktop desktop;
    if (!desktop.started()) {
        std::fputs("tst_windowdrag: Xvfb and openbox could not be started\n", stderr);
        return 1;
    }
    QApplication app(argc, argv);
    WindowDragTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowdrag.moc"
