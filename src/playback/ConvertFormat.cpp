/*
 * Holds the table of formats a conversion can write and the lookups into it, by enum value and by
 * setting text. Both lookups walk the same table, so a new format needs a row there and a value in
 * the enum.
 */
#include "playback/ConvertFormat.h"

#include "playback/AudioFiles.h"

#include <QtGlobal>

const QList<ConvertFormatInfo> &convertFormats()
{
    // Built on the first call and kept for the rest of the run, so the references handed out stay
    // valid. The FLAC and Ogg rows name a completing function as well; Conversion::finish() checks
    // that there is one before calling it.
    static const QList<ConvertFormatInfo> table{
        {ConvertFormat::Wav,
         QStringLiteral("wav"),
         QStringLiteral("WAV"),
         {QStringLiteral(".wav"), QStringLiteral("-Ow"), AudioFiles::holdsCompleteWave},
         QStringLiteral("Convert to Wav")},
        {ConvertFormat::Flac,
         QStringLiteral("flac"),
         QStringLiteral("FLAC"),
         {QStringLiteral(".flac"), QStringLiteral("-OF"), AudioFiles::holdsCompleteFlac, AudioFiles::completeFlac},
         QStringLiteral("Convert to FLAC")},
        {ConvertFormat::OggVorbis,
         QStringLiteral("ogg"),
         QStringLiteral("Ogg Vorbis"),
         {QStringLiteral(".ogg"), QStringLiteral("-Ov"), AudioFiles::holdsCompleteOgg, AudioFiles::completeOgg},
         QStringLiteral("Convert to Ogg")},
    };
    return table;
}

const ConvertFormatInfo &convertFormatInfo(ConvertFormat format)
{
    for (const ConvertFormatInfo &info : convertFormats()) {
        if (info.format == format)
            return info;
    }
    // Reached only for a value without a row; the first row is WAV.
    return convertFormats().first();
}

ConvertFormat convertFormatFromSetting(const QString &value)
{
    for (const ConvertFormatInfo &info : convertFormats()) {
        if (info.settingValue == value)
            return info.format;
    }
    return ConvertFormat::Wav;
}

int conversionsAtOnceWithin(int requested, int cores)
{
    // The inner qMax keeps the upper bound from falling below 1: 8 requested on 4 cores gives 4,
    // and a core count of 0 gives 1.
    return qBound(1, requested, qMax(cores, 1));
}
