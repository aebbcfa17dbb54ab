#pragma once

#include "soundfont/RendererConfig.h"
#include "ui/TForm1.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A temporary program directory for one test: a renderer (the stand-in or
// the real TiMidity++) under the name the program looks for, a configuration
// file, and a log of what the stand-in was asked to do.
class ProgramDir
{
public:
    enum class RendererKind { StandIn, Real, None };

    explicit ProgramDir(RendererKind kind = RendererKind::StandIn, bool withConfig = true)
    {
        if (kind == RendererKind::StandIn)
            QFile::copy(QStringLiteral(STANDIN_RENDERER), path("timidity.exe"));
        else if (kind == RendererKind::Real)
            QFile::link(QStringLiteral(REAL_RENDERER), path("timidity.exe"));
        if (withConfig)
            writeFile("timidity.cfg", firstRendererConfigText());
        QFile::link(QStringLiteral(TIMGM_SOUNDFONT), path(kBuiltInSoundFontFile));
        qputenv("STANDIN_LOG", path("standin.log").toLocal8Bit());
        // Tests name a piece by its bare name in the program directory.
        QDir::setCurrent(dir());
    }

    ~ProgramDir() { QDir::setCurrent(QDir::tempPath()); }

    QString dir() const { return m_dir.path(); }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    void writeFile(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray readFile(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // One line per renderer run: its working directory, then its arguments.
    QList<QStringList> rendererRuns() const
    {
        QList<QStringList> runs;
        for (const QByteArray &line : readFile("standin.log").split('\n')) {
            if (!line.isEmpty())
                runs << QString::fromUtf8(line).split(QLatin1Char('\t'));
        }
        return runs;
    }

    // The main window started on this directory with its own instance name,
    // so tests never meet each other or a running program.
    std::unique_ptr<TForm1> startWindow(const QStringList &arguments = {}) const
    {
        StartupOptions started = options();
        started.arguments = arguments;
        return std::make_unique<TForm1>(started);
    }

    // The same, shown and made the active window: only then do keys reach
    // the window's shortcuts.
    std::unique_ptr<TForm1> startActiveWindow() const
    {
        auto window = startWindow();
        window->show();
        QApplication::setActiveWindow(window.get());
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("the window did not become active");
        return window;
    }

    // Start-up options for this directory, with an instance socket of its own.
    StartupOptions options() const
    {
        StartupOptions options;
        options.programDir = dir();
        options.instanceName = path("velquint.socket");
        options.systemRendererConfig = path("system-timidity.cfg"); // none, unless a test writes one
        return options;
    }

private:
    QTemporaryDir m_dir;
};

// Sets the stand-in renderer's behaviour for one scope.
class StandInBehaviour
{
public:
    StandInBehaviour(int runMs, const QByteArray &print = {})
    {
        set("STANDIN_RUN_MS", QByteArray::number(runMs));
        set("STANDIN_PRINT", print);
    }
    ~StandInBehaviour()
    {
        for (const QByteArray &name : m_names)
            qunsetenv(name.constData());
    }
    void set(const char *name, const QByteArray &value)
    {
        qputenv(name, value);
        m_names << name;
    }

private:
    QList<QByteArray> m_names;
};

// A piece of the stand-in renderer of `seconds`, each second `secondMs` long.
struct StandInPiece : StandInBehaviour
{
    StandInPiece(int seconds, int secondMs)
        : StandInBehaviour(0) // the piece's length counts over the run time
    {
        set("STANDIN_PIECE_SECONDS", QByteArray::number(seconds));
        set("STANDIN_SECOND_MS", QByteArray::number(secondMs));
    }
};
