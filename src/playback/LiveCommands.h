#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The lines that steer a renderer running its emacs interface. Each command
// is one line, and the line break must come in a write of its own: the
// renderer may leave a second command of the same write in its buffer until
// more bytes arrive. Seeks, key and tempo are relative to what plays now.
namespace LiveCommands {

// Loads and plays a piece; nothing when the path cannot pass as one line.
std::optional<QByteArray> play(const QString &absolutePath);

// Seeks to a whole second: back to the start, then forward.
QList<QByteArray> seekTo(int seconds);
QByteArray seekBy(int seconds);

QByteArray changeVolume(int steps);  // a step is 10 percent
QByteArray transpose(int semitones); // the key
QByteArray changeTempo(int steps);   // a step is a semitone's ratio
QByteArray togglePause();
// A seek of nothing: the renderer drops the sound it rendered ahead (some
// seconds) and renders again from the heard position, so that a volume
// change, which only touches what is rendered next, is heard at once.
QByteArray renderAgainFromHere();
QByteArray endPiece();

} // namespace LiveCommands

// Tempo, key and volume as the user set them for what plays, counted from
// the piece's own.
struct LiveAdjustments
{
    // TiMidity++ plays a piece at master volume 70 and steps it by 10; its
    // most is 800. What is shown is what is heard against the piece's own.
    static constexpr int kNormalMasterVolume = 70;
    static constexpr int kMasterVolumeStep = 10;
    static constexpr int kLeastVolumeSteps = -kNormalMasterVolume / kMasterVolumeStep; // silence
    static constexpr int kMostVolumeSteps = (800 - kNormalMasterVolume) / kMasterVolumeStep;
    static constexpr double kTempoStepRatio = 1.0595;

    int tempoSteps = 0;
    int keySemitones = 0;
    int volumeSteps = 0;

    bool isNormal() const { return tempoSteps == 0 && keySemitones == 0 && volumeSteps == 0; }
    int tempoPercent() const;
    int volumePercent() const
    {
        const int masterVolume = kNormalMasterVolume + kMasterVolumeStep * volumeSteps;
        return (200 * masterVolume + kNormalMasterVolume) / (2 * kNormalMasterVolume); // rounded
    }
    // The commands that bring a renderer playing at normal to these values.
    QList<QByteArray> commandsFromNormal() const;
};
