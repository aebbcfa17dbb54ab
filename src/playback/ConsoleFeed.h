#pragma once

#include "playback/RendererOutput.h"

#include <QPlainTextEdit>
#include <QTimer>

// Shows a renderer's lines on the console as they come, for as long as it
// lives. The lines are taken in batches, so a renderer that floods its
// output costs the window a few appends a second, not one per line; the
// console itself keeps a bounded number of lines.
class ConsoleFeed
{
public:
    static constexpr int kIntervalMs = 50;

    ConsoleFeed(QPlainTextEdit *console, RendererOutput &output)
        : m_console(console)
        , m_output(output)
    {
        m_timer.setInterval(kIntervalMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { flush(); });
        m_timer.start();
    }
    ~ConsoleFeed() { flush(); }

    ConsoleFeed(const ConsoleFeed &) = delete;
    ConsoleFeed &operator=(const ConsoleFeed &) = delete;

    void flush()
    {
        const QStringList lines = m_output.takeNewLines();
        if (!lines.isEmpty())
            m_console->appendPlainText(lines.join(QLatin1Char('\n')));
    }

private:
    QPlainTextEdit *m_console;
    RendererOutput &m_output;
    QTimer m_timer;
};
