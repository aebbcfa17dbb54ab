#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <memory>
#include <optional>

class QThread;

// What each play list entry is: its length and the title the file gives
// itself, read from the files on a thread of their own, entry after entry,
// so that a long list fills in while the window goes on.
class EntryFacts : public QObject
{
    Q_OBJECT
public:
    struct Fact
    {
        int lengthSeconds = -1; // -1: no MIDI file, or none whose length could be read
        QString title;          // empty: none
    };

    explicit EntryFacts(QObject *parent = nullptr);
    ~EntryFacts() override;

    // Nothing while the entry has not been read yet.
    std::optional<Fact> of(const QString &path) const;
    // Reads what is not known yet of `paths`, in their order; what an
    // earlier call still had to read is dropped.
    void readFor(const QStringList &paths);
    // The same once the list has stayed as it is for a moment: a list being
    // loaded or changed entry after entry is read once, after that.
    void readSoonFor(const QStringList &paths);
    static constexpr int kSettleMs = 300;
    // Reads nothing more; the program closes.
    void callOff();
    bool isReading() const { return m_reader != nullptr; }

signals:
    // The facts of these entries are known now: a few at a time, so that
    // the window repaints a batch, not an entry.
    void read(const QStringList &paths);

private:
    struct Work
    {
        QStringList paths;
        std::atomic<bool> calledOff{false};
    };
    void start(QStringList paths);
    void forgetAllBut(const QStringList &paths);
    void take(const QList<std::pair<QString, Fact>> &batch);

    QHash<QString, Fact> m_known;
    QThread *m_reader = nullptr;
    std::shared_ptr<Work> m_work;
    std::optional<QStringList> m_next; // to read once the running reader has ended
    QStringList m_settling;            // to read once the list has settled
    QTimer m_settled;
};

// Whether an entry shows under what is typed in the list's filter: every
// word of it, in any letter case, in the entry's name or its title.
bool entryMatches(const QString &name, const QString &title, const QString &filter);
