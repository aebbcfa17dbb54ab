#pragma once

#include <QByteArray>
#include <QObject>

class QProcess;

// Drains both output channels of one renderer from the moment it starts, so
// that a renderer that writes a lot never blocks on a full pipe. What it
// prints before the console takes its text is kept, up to a bound; after that
// moment everything is read and dropped.
class RendererOutput : public QObject
{
    Q_OBJECT
public:
    static constexpr qsizetype kKeptBytes = 64 * 1024;

    explicit RendererOutput(QProcess *renderer);

    // True once the renderer has written something or has ended.
    bool hasOutputOrEnded() const;

    // The standard output kept so far; from now on everything is dropped.
    QByteArray takeConsoleText();

private:
    void drain();

    QProcess *m_renderer;
    QByteArray m_kept;
    bool m_taken = false;
    bool m_sawOutput = false;
};
