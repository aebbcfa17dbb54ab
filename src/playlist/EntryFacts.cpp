/*
 * Reads entry facts on a worker thread and keeps them in a cache that only the owner's thread
 * touches. start() hands the unknown paths to one reader, which posts its results in batches to
 * take(); that fills m_known and then emits read(). At most one reader exists: a readFor() that
 * comes meanwhile calls it off and leaves its list in m_next until the finished handler runs.
 * readSoonFor() puts a request off until no further one has come for kSettleMs.
 */
#include "playlist/EntryFacts.h"

#include "playback/MidiInformation.h"
#include "playback/MidiNames.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QThread>

#include <algorithm>

namespace {

// Results reach the window at most this often, or this many at once.
constexpr qint64 kBatchMs = 100;
constexpr qsizetype kBatchEntries = 20000;

EntryFacts::Fact factOf(const QString &path)
{
    EntryFacts::Fact fact;
    // The default fact is still handed on and cached, so a file that is no MIDI file is not tried
    // again while it is remembered.
    if (!MidiNames::isMidiFileName(path))
        return fact;
    if (const std::optional<MidiInformation> information = midiInformationOf(path)) {
        // Rounds to the nearest second: 1499 ms gives 1, 1500 ms gives 2.
        if (information->lengthMs)
            fact.lengthSeconds = int((*information->lengthMs + 500) / 1000);
        fact.title = information->title();
    }
    return fact;
}

} // namespace

EntryFacts::EntryFacts(QObject *parent)
    : QObject(parent)
{
    m_settled.setSingleShot(true);
    m_settled.setInterval(kSettleMs);
    connect(&m_settled, &QTimer::timeout, this, [this] { readFor(std::exchange(m_settling, {})); });
}

EntryFacts::~EntryFacts()
{
    callOff();
    if (m_reader) {
        m_reader->wait();
        delete m_reader;
    }
}

std::optional<EntryFacts::Fact> EntryFacts::of(const QString &path) const
{
    const auto found = m_known.constFind(path);
    if (found == m_known.constEnd())
        return std::nullopt;
    return *found;
}

void EntryFacts::readFor(const QStringList &paths)
{
    if (m_reader) {
        m_work->calledOff = true;
        m_next = paths;
        return;
    }
    start(paths);
}

void EntryFacts::readSoonFor(const QStringList &paths)
{
    // What was being read belongs to the list before: it waits no longer.
    if (m_work)
        m_work->calledOff = true;
    // Otherwise the reader's finished handler would start the list that this one replaces.
    m_next.reset();
    m_settling = paths;
    m_settled.start();
}

void EntryFacts::callOff()
{
    m_settled.stop();
    m_settling.clear();
    m_next.reset();
    if (m_work)
        m_work->calledOff = true;
}

void EntryFacts::start(QStringList paths)
{
    forgetAllBut(paths);
    QStringList unknown;
    for (const QString &path : paths) {
        if (!m_known.contains(path))
            unknown << path;
    }
    if (unknown.isEmpty())
        return;
    // A fresh Work starts with calledOff false; once the reader runs, only that atomic flag is
    // written.
    m_work = std::make_shared<Work>();
    m_work->paths = std::move(unknown);
    // The reader never outlives this object: the destructor waits for it.
    EntryFacts *receiver = this;
    m_reader = QThread::create([work = m_work, receiver] {
        QList<std::pair<QString, Fact>> batch;
        QElapsedTimer sinceSent;
        sinceSent.start();
        const auto send = [&] {
            if (batch.isEmpty())
                return;
            // The batch is copied into the call and take() runs in the receiver's thread, so
            // m_known needs no lock.
            QMetaObject::invokeMethod(
                receiver, [receiver, batch] { receiver->take(batch); }, Qt::QueuedConnection);
            batch.clear();
            sinceSent.restart();
        };
        for (const QString &path : std::as_const(work->paths)) {
            if (work->calledOff)
                break;
            batch.append({path, factOf(path)});
            if (batch.size() >= kBatchEntries || sinceSent.elapsed() >= kBatchMs)
                send();
        }
        send();
    });
    // Queued to this object's thread behind the batches already posted, so the last of them is in
    // m_known before start() works out what is unknown.
    connect(m_reader, &QThread::finished, this, [this] {
        QThread *reader = std::exchange(m_reader, nullptr);
        // finished() is emitted just before the thread ends, and a QThread must not be deleted
        // while it runs.
        reader->wait();
        delete reader;
        if (auto next = std::exchange(m_next, std::nullopt))
            start(*next);
    });
    m_reader->start(QThread::LowPriority);
}

void EntryFacts::forgetAllBut(const QStringList &paths)
{
    // What lists loaded earlier left is kept while it is small beside the
    // list now (going back to one is then quick), and dropped once it is not.
    constexpr qsizetype kKeptBeyondTheList = 10000;
    // A list of 100 entries leaves up to 10200 facts in place.
    if (m_known.size() <= 2 * paths.size() + kKeptBeyondTheList)
        return;
    QHash<QString, Fact> kept;
    kept.reserve(paths.size());
    for (const QString &path : paths) {
        if (const auto found = m_known.constFind(path); found != m_known.constEnd())
            kept.insert(path, *found);
    }
    m_known = std::move(kept);
}

void EntryFacts::take(const QList<std::pair<QString, Fact>> &batch)
{
    QStringList paths;
    paths.reserve(batch.size());
    for (const auto &[path, fact] : batch) {
        m_known.insert(path, fact);
        paths << path;
    }
    emit read(paths);
}

bool entryMatches(const QString &name, const QString &title, const QString &filter)
{
    const QStringList words = filter.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // With no words, as for an empty filter, all_of() is true and every entry shows.
    return std::all_of(words.begin(), words.end(), [&](const QString &word) {
        return name.contains(word, Qt::CaseInsensitive) || title.contains(word, Qt::CaseInsensitive);
    });
}
