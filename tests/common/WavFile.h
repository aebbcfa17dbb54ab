#pragma once

#include <QByteArray>
#include <QtEndian>

// What a test needs to know of a WAV file the renderer wrote.
struct WavFacts
{
    bool riff = false;
    qint64 peak = 0; // largest absolute 16-bit sample
};

inline WavFacts inspectWav(const QByteArray &bytes)
{
    WavFacts facts;
    facts.riff = bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WAVE";
    const qsizetype data = bytes.indexOf("data");
    if (data < 0)
        return facts;
    for (qsizetype i = data + 8; i + 1 < bytes.size(); i += 2) {
        const qint16 sample = qFromLittleEndian<qint16>(bytes.constData() + i);
        facts.peak = qMax<qint64>(facts.peak, qAbs(qint64(sample)));
    }
    return facts;
}
