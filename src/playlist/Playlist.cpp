#include "playlist/Playlist.h"

#include "platform/TextFiles.h"
#include "platform/Wait.h"
#include "playback/Conversion.h"
#include "playback/MidiNames.h"
#include "playback/RendererSession.h"
#include "playlist/ListFile.h"
#include "playlist/PlayOrder.h"

#include <QCollator>
#include <QElapsedTimer>
#include <QLocale>
#include <QProcess>
#include <QScopeGuard>

#include <algorithm>
#include <memory>
#include <vector>

namespace {
// Pending events are handled during a scan at least this often, which keeps
// the window as responsive as handling them before every entry, at a fraction
// of the cost on large trees.
constexpr int kScanEventIntervalMs = 5;
constexpr int kScanProgressIntervalMs = 100;
// The clocks are read once every so many entries: a read for every entry
// cost the scan a fifth of its time, where these few microseconds between
// reads change nothing for the window.
constexpr int kScanEntriesPerClockRead = 32;
// A list is shown this many entries at a time, with pending events handled
// between them, so that a list of a quarter of a million entries does not
// freeze the window while it fills.
constexpr qsizetype kEntriesPerSlice = 2000;
// A renderer's end wakes the side-by-side batch at once; this is only the
// longest it sleeps between looks should that signal be missed.
constexpr int kEndedConversionCheckMs = 1000;
} // namespace

Playlist::Playlist(const ProgramDirectory &programDir, RendererSession &session, QObject *parent)
    : QObject(parent)
    , m_programDir(programDir)
    , m_session(session)
{
    connect(&m_facts, &EntryFacts::read, this, &Playlist::factsRead);
}

int Playlist::knownLengthSeconds(const QString &path) const
{
    const std::optional<EntryFacts::Fact> fact = m_facts.of(path);
    return fact ? fact->lengthSeconds : -1;
}

QString Playlist::knownTitle(const QString &path) const
{
    const std::optional<EntryFacts::Fact> fact = m_facts.of(path);
    return fact ? fact->title : QString();
}

void Playlist::selectEntry(int index)
{
    m_selected = index < 0 || index >= namesShown() ? -1 : index;
    emit selectionChanged(m_selected);
}

ScanResult Playlist::FileList(const QString &directory, const QStringList &endings)
{
    const std::function<void()> handleEvents = handlePendingEventsEvery(kScanEventIntervalMs);
    QElapsedTimer sinceShown;
    sinceShown.start();
    int entriesSinceClockRead = 0;
    return scanDirectory(directory, endings, [&](qsizetype foundSoFar) {
        if (++entriesSinceClockRead < kScanEntriesPerClockRead)
            return !m_closing;
        entriesSinceClockRead = 0;
        if (sinceShown.elapsed() >= kScanProgressIntervalMs) {
            emit scanProgress(foundSoFar);
            sinceShown.restart();
        }
        handleEvents();
        return !m_closing; // closing the window or Exit ends the scan at once
    });
}

void Playlist::showEntries(const std::function<QStringList(qsizetype)> &nextSlice)
{
    m_paths.clear();
    m_namesHidden = false;
    m_selected = -1;
    emit cleared();
    // Both lists grow together, so an entry deleted meanwhile leaves them in step.
    const std::function<void()> handleEvents = handlePendingEventsEvery(kScanEventIntervalMs);
    while (!m_closing) {
        const QStringList slice = nextSlice(kEntriesPerSlice);
        if (slice.isEmpty())
            break;
        m_paths += slice;
        emit entriesAppended(slice);
        handleEvents();
    }
    m_facts.readSoonFor(m_paths);
}

void Playlist::showEntries(const QStringList &paths)
{
    qsizetype shown = 0;
    showEntries([&](qsizetype most) {
        const QStringList slice = paths.mid(shown, most);
        shown += slice.size();
        return slice;
    });
}

void Playlist::save() const
{
    saveListFile(m_programDir.playlist(), m_paths);
}

void Playlist::load()
{
    // Read first: a file that cannot be read leaves the playlist as it was.
    ListFileReader entries(readWholeFile(m_programDir.playlist(), kLargestListFile));
    showEntries([&](qsizetype most) { return entries.next(most); });
}

void Playlist::moveEntry(int from, int to)
{
    if (from < 0 || from >= m_paths.size() || to < 0 || to >= m_paths.size() || from == to)
        return;
    m_paths.move(from, to);
    if (m_selected == from)
        m_selected = to;
    else if (from < m_selected && m_selected <= to)
        --m_selected;
    else if (to <= m_selected && m_selected < from)
        ++m_selected;
    emit entryMoved(from, to);
}

void Playlist::sortEntries(SortKey key)
{
    const QString selected = m_paths.value(m_selected);
    // The "C" locale of a bare session compares codes alone: names then sort
    // as English ones do.
    const QLocale system;
    QCollator collator(system.language() == QLocale::C ? QLocale(QLocale::English) : system);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QList<std::pair<QString, QString>> keyed; // the sort key, the path
    keyed.reserve(m_paths.size());
    for (const QString &path : std::as_const(m_paths))
        keyed.append({key == SortKey::Name ? MidiNames::fileName(path) : path, path});
    // Stable: entries of the same name keep their order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [&](const auto &a, const auto &b) { return collator.compare(a.first, b.first) < 0; });
    QStringList sorted;
    sorted.reserve(keyed.size());
    for (const auto &[sortKey, path] : keyed)
        sorted << path;
    const int selectedBefore = m_selected;
    showEntries(sorted);
    if (selectedBefore >= 0)
        selectEntry(int(sorted.indexOf(selected)));
}

void Playlist::removeEntry(int index)
{
    if (index < 0 || index >= m_paths.size())
        return;
    m_paths.removeAt(index);
    m_selected = -1;
    emit entryRemoved(index);
}

void Playlist::addEntry(const QString &path)
{
    m_paths << path;
    emit pathAdded(path);
    showNamesAgain();
    m_facts.readSoonFor(m_paths);
}

void Playlist::hideNames()
{
    m_namesHidden = true;
    m_selected = -1;
    emit namesChanged();
}

void Playlist::showNamesAgain()
{
    m_namesHidden = false;
    m_selected = -1;
    emit namesChanged();
}

void Playlist::runBatchCommand(std::function<void()> command)
{
    if (m_batchRunning) {
        m_nextBatch = std::move(command);
        m_batchReplaced = true;
        m_session.requestStop(); // the running batch and its waits end at once
        m_session.stop();
        m_nextBatchTurn = m_session.turn();
        return;
    }
    m_batchRunning = true;
    const auto batchOver = qScopeGuard([this] {
        m_batchRunning = false;
        m_nextBatch = nullptr;
    });
    for (std::function<void()> next = std::move(command); next && !m_closing && !m_session.calledOff();) {
        m_batchReplaced = false;
        next();
        // A Stop after the newest command came calls it off as well.
        next = m_session.turn() == m_nextBatchTurn ? std::exchange(m_nextBatch, nullptr) : nullptr;
    }
}

bool Playlist::batchGoesOn() const
{
    return !m_session.stopRequested() && !m_batchReplaced && !m_session.calledOff();
}

void Playlist::runBatch(const std::function<bool(const QString &)> &perEntry)
{
    if (m_selected < 0)
        selectEntry(0);
    int index = m_selected;
    // The two lists can be out of step (the debug strip empties the name
    // list): a batch starts only on an entry that both of them hold.
    if (index < 0 || index >= count())
        return;
    selectEntry(index);
    QString path = m_paths.at(index);
    while (index != count() - 1 && batchGoesOn()) {
        perEntry(path);
        // The selection may have moved, or the list changed, meanwhile: go on
        // after the entry selected now, from the first with none selected.
        index = m_selected + 1;
        if (index >= count() || index >= namesShown()) {
            // Nothing left after the selected entry: the batch is over.
            return;
        }
        selectEntry(index);
        path = m_paths.at(index);
    }
    if (batchGoesOn())
        perEntry(path);
    else
        selectEntry(qMax(m_selected - 1, -1));
}

void Playlist::runBatchInTurns(PlayOrder &order, const std::function<bool(const QString &)> &perEntry)
{
    if (m_selected < 0)
        selectEntry(0);
    int index = m_selected;
    if (index < 0 || index >= count() || index >= namesShown())
        return;
    order.start(index, int(count()));
    qsizetype unheardInARow = 0;
    while (batchGoesOn()) {
        selectEntry(index);
        unheardInARow = perEntry(m_paths.at(index)) ? 0 : unheardInARow + 1;
        // Stopped: the selection stays on the entry that played.
        if (!batchGoesOn() || unheardInARow >= count())
            return;
        const std::optional<int> next = order.next(m_selected < 0 ? -1 : m_selected, int(namesShown()));
        if (!next)
            return;
        index = *next;
    }
}

void Playlist::convertListSideBySide(ConvertFormat format, int atOnce)
{
    // Woken as soon as a renderer ends, so that the next entry starts then.
    // Made first: a conversion dropped at the end may still wake it.
    DispatchingWait untilOneEnds;
    std::vector<std::unique_ptr<Conversion>> running;
    int next = m_selected;
    while (!m_session.calledOff()) {
        while (next >= 0 && int(running.size()) < atOnce && batchGoesOn()) {
            selectEntry(next);
            auto conversion =
                std::make_unique<Conversion>(m_programDir.path(), m_paths.at(next), convertFormatInfo(format).output);
            if (conversion->start()) {
                m_session.trackConversion(*conversion, format, {next + 1, int(count())});
                QObject::connect(&conversion->renderer().process(), &QProcess::finished, this,
                                 [&untilOneEnds] { untilOneEnds.wake(); });
                running.push_back(std::move(conversion));
            } else {
                const ConversionResult result = conversion->finish();
                m_session.showOnConsole(conversionFailureLine(conversion->midiPath(), result));
                if (result.rendererFailedToStart)
                    m_session.requestStop(); // as one at a time: the batch ends
            }
            // A click in the list meanwhile moves the batch on from there.
            next = m_selected + 1;
            if (next >= count() || next >= namesShown())
                next = -1;
        }
        if (running.empty())
            break;
        m_session.setConversionRunning(true);
        untilOneEnds.wait(kEndedConversionCheckMs);
        for (auto it = running.begin(); it != running.end();) {
            if ((*it)->renderer().process().state() != QProcess::NotRunning) {
                ++it;
                continue;
            }
            const ConversionResult result = (*it)->finish();
            m_session.untrackConversion(**it, result.written);
            if (!result.written)
                m_session.showOnConsole(conversionFailureLine((*it)->midiPath(), result));
            it = running.erase(it);
        }
    }
    // The program ends: the renderers left are ended, their files removed.
    for (const std::unique_ptr<Conversion> &conversion : running)
        m_session.untrackConversion(*conversion, false);
    running.clear();
    m_session.setConversionRunning(false);
}
