#pragma once

#include "playback/RendererProcess.h"

#include <QElapsedTimer>
#include <QTimer>

#include <functional>

// Hands a renderer's lines to the console as they come, for as long as it
// lives. It wakes only when the renderer has printed something; lines that
// come within kIntervalMs of the last batch wait for the rest of that time,
// so a renderer that floods its output costs the window a few appends a
// second, not one per line.
class ConsoleFeed
{
public:
    static constexpr int kIntervalMs = 50;
    using Sink = std::function<void(const QString &lines)>;
    using Source = std::function<QStringList()>;

    ConsoleFeed(RendererProcess &renderer, Sink sink)
        : ConsoleFeed(
            renderer, [&output = renderer.output()] { return output.takeNewLines(); }, std::move(sink))
    {
    }

    // The lines come from `source` rather than straight from the renderer's
    // output (a reader of the output hands on the lines meant for people).
    ConsoleFeed(RendererProcess &renderer, Source source, Sink sink)
        : m_source(std::move(source))
        , m_sink(std::move(sink))
    {
        m_rest.setSingleShot(true);
        QObject::connect(&m_rest, &QTimer::timeout, [this] { flush(); });
        m_arrivals = QObject::connect(&renderer, &RendererProcess::outputArrived, [this] { outputArrived(); });
    }
    ~ConsoleFeed()
    {
        QObject::disconnect(m_arrivals);
        flush();
    }

    ConsoleFeed(const ConsoleFeed &) = delete;
    ConsoleFeed &operator=(const ConsoleFeed &) = delete;

    void flush()
    {
        m_rest.stop();
        m_sinceFlush.start();
        const QStringList lines = m_source();
        if (!lines.isEmpty())
            m_sink(lines.join(QLatin1Char('\n')));
    }

private:
    void outputArrived()
    {
        if (m_rest.isActive())
            return; // they go with the batch already waiting
        const qint64 since = m_sinceFlush.isValid() ? m_sinceFlush.elapsed() : kIntervalMs;
        if (since >= kIntervalMs)
            flush();
        else
            m_rest.start(int(kIntervalMs - since));
    }

    Source m_source;
    Sink m_sink;
    QTimer m_rest;
    QElapsedTimer m_sinceFlush;
    QMetaObject::Connection m_arrivals;
};
