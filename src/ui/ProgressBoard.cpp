/*
 * Reports running conversions by measuring the files they write. track() takes a conversion on and
 * starts the timer, each tick measures all of them and rewrites their lines, and untrack() writes
 * the last line and stops the timer once none is left. Only a pointer to the conversion is kept,
 * so it must stay alive until it is untracked.
 */
#include "ui/ProgressBoard.h"

#include "playback/AudioFiles.h"
#include "playback/Conversion.h"
#include "playback/MidiLength.h"
#include "playback/MidiNames.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>

QString progressWindowText(const QStringList &figures, const EntryOfList &lastStarted, const Language &language)
{
    // With nothing running the text is empty, which clears the window's line.
    if (figures.isEmpty())
        return QString();
    const QString joined = figures.join(QStringLiteral(", "));
    // No entries means the conversion is not part of a list, so no place in one is named.
    if (lastStarted.entries == 0)
        return language.text("ProgressText", QStringLiteral("Converted %1")).arg(joined);
    return language.text("ProgressText", QStringLiteral("Entry %1 of %2: %3"))
        .arg(lastStarted.entry)
        .arg(lastStarted.entries)
        .arg(joined);
}

ProgressBoard::ProgressBoard(QLabel *windowText, QPlainTextEdit *console, std::function<Language()> language,
                             QObject *parent)
    : QObject(parent)
    , m_windowText(windowText)
    , m_console(console)
    , m_language(std::move(language))
{
    m_timer.setInterval(kIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &ProgressBoard::refresh);
}

void ProgressBoard::track(const Conversion &conversion, ConvertFormat format, const EntryOfList &place)
{
    // The piece's length is read once here and kept, so the ticks measure only the written file.
    Tracked tracked{&conversion,
                    format,
                    MidiLength::fileLengthMs(conversion.midiPath()),
                    place,
                    MidiNames::fileName(conversion.midiPath()),
                    {},
                    {}};
    m_console->appendPlainText(progressConsoleLine(tracked.fileName, reading(tracked), place));
    // The line must be appended first: the cursor is set on the console's last block, which is
    // then this conversion's.
    tracked.consoleLine = QTextCursor(m_console->document()->lastBlock());
    m_tracked << tracked;
    refresh();
    m_timer.start();
}

void ProgressBoard::untrack(const Conversion &conversion, bool written)
{
    for (qsizetype i = 0; i < m_tracked.size(); ++i) {
        Tracked &tracked = m_tracked[i];
        if (tracked.conversion != &conversion)
            continue;
        ProgressReading last = reading(tracked);
        if (written) {
            // A finished conversion is measured at its output path, no longer at the temporary one
            // that reading() looks at.
            last.writtenMs = AudioFiles::milliseconds(conversion.outputPath(), tracked.format);
            last.finished = true;
        }
        // Has to come before removeAt(), which ends the life of what `tracked` refers to; the
        // break then leaves the loop with the reference unused.
        writeConsoleLine(tracked, progressConsoleLine(tracked.fileName, last, tracked.place));
        m_tracked.removeAt(i);
        break;
    }
    // Runs even when the list is now empty, to clear the window's line.
    refresh();
    if (m_tracked.isEmpty())
        m_timer.stop();
}

// Updates the entry as it measures: a file that gives no figure leaves the last one standing, and
// before the first figure there is none.
ProgressReading ProgressBoard::reading(Tracked &tracked) const
{
    // A conversion that was stopped has its file removed before it is
    // untracked: its last line keeps the figure it had reached.
    if (const std::optional<qint64> written =
            AudioFiles::milliseconds(tracked.conversion->temporaryPath(), tracked.format))
        tracked.lastWrittenMs = written;
    return {tracked.lastWrittenMs, tracked.lengthMs};
}

void ProgressBoard::writeConsoleLine(Tracked &tracked, const QString &text)
{
    QTextCursor &cursor = tracked.consoleLine;
    cursor.movePosition(QTextCursor::StartOfBlock);
    // The console drops its oldest lines; a line gone is not written over another.
    if (!cursor.block().text().contains(tracked.fileName))
        return;
    // Selects the whole line, so that insertText() replaces it instead of adding to it.
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(text);
    // At the start of its line, lines appended below never carry it along.
    cursor.movePosition(QTextCursor::StartOfBlock);
}

void ProgressBoard::refresh()
{
    QStringList figures;
    for (Tracked &tracked : m_tracked) {
        const ProgressReading now = reading(tracked);
        figures << progressFigure(now);
        writeConsoleLine(tracked, progressConsoleLine(tracked.fileName, now, tracked.place));
    }
    // New conversions are added at the end, so the last one is the latest started of those still
    // running, and its place is the one the window names.
    const EntryOfList lastStarted = m_tracked.isEmpty() ? EntryOfList{} : m_tracked.last().place;
    m_windowText->setText(progressWindowText(figures, lastStarted, m_language()));
}
