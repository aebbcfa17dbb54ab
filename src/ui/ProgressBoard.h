#pragma once

#include "playback/ConvertFormat.h"
#include "playback/ConvertProgress.h"
#include "ui/Language.h"

#include <QList>
#include <QObject>
#include <QTextCursor>
#include <QTimer>

#include <functional>

class Conversion;
class QLabel;
class QPlainTextEdit;

// The window's line over all running conversions, whose figures are given:
// "Entry 4 of 20: 43%, 12%" or "Converted 43%".
QString progressWindowText(const QStringList &figures, const EntryOfList &lastStarted, const Language &language);

// Shows how far the running conversions are, a few times a second: one line
// in the window over all of them, and one console line each, rewritten in
// place. It looks at the file each renderer writes and never waits on it.
class ProgressBoard : public QObject
{
public:
    static constexpr int kIntervalMs = 250;

    ProgressBoard(QLabel *windowText, QPlainTextEdit *console, std::function<Language()> language, QObject *parent);

    // From start() until finish(): the conversion is shown.
    void track(const Conversion &conversion, ConvertFormat format, const EntryOfList &place = {});
    void untrack(const Conversion &conversion, bool written);

private:
    struct Tracked
    {
        const Conversion *conversion;
        ConvertFormat format;
        std::optional<qint64> lengthMs;
        EntryOfList place;
        QString fileName;
        QTextCursor consoleLine;
        std::optional<qint64> lastWrittenMs; // what the file told last, kept once it is gone
    };

    void refresh();
    ProgressReading reading(Tracked &tracked) const;
    void writeConsoleLine(Tracked &tracked, const QString &text);

    QLabel *m_windowText;
    QPlainTextEdit *m_console;
    std::function<Language()> m_language; // the language shown now
    QList<Tracked> m_tracked;
    QTimer m_timer;
};
