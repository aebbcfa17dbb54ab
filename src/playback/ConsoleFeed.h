#pragma once

#include "playback/RendererOutput.h"

#include <QTimer>

#include <functional>

// Hands a renderer's lines to the console as they come, for as long as it
// lives. The lines are taken in batches, so a renderer that floods its
// output costs the window a few appends a second, not one per line.
class ConsoleFeed
{
public:
    static constexpr int kIntervalMs = 50;
    using Sink = std::function<void(const QString &lines)>;

    ConsoleFeed(RendererOutput &output, Sink sink)
        : m_output(output)
        , m_sink(std::move(sink))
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
            m_sink(lines.join(QLatin1Char('\n')));
    }

private:
    RendererOutput &m_output;
    Sink m_sink;
    QTimer m_timer;
};
