#pragma once

#include "playback/AudioFiles.h"
#include "playback/OutputFormat.h"
#include "playback/RendererCommand.h"
#include "playback/RendererProcess.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace OutputFormats {
inline const OutputFormat kWav{QStringLiteral(".wav"), QStringLiteral("-Ow"), AudioFiles::holdsCompleteWave};
}

// The output of converting `midiPath`: beside it, with its name up to its
// last dot and the format's extension, whatever characters the name holds.
QString conversionOutputPath(const QString &midiPath, const OutputFormat &format);

// How one conversion ended.
struct ConversionResult
{
    bool written = false;               // the output file is in place
    bool cutShort = false;              // the renderer was ended before it finished
    bool rendererFailedToStart = false; // the renderer program could not be run at all
    QString reason;                     // why nothing was written, for the user
    QString rendererCause;              // the renderer's line naming the cause, when one does
    QStringList rendererLines;          // the renderer's last lines
    QString notice;                     // what the user should know of a file written
};

// One console line on a conversion that wrote nothing: the file, why, and
// the renderer's last line.
QString conversionFailureLine(const QString &midiPath, const ConversionResult &result);

// The message box text on such a conversion: the file, why, and what the
// renderer said last.
QString conversionFailureMessage(const QString &midiPath, const ConversionResult &result);

// One conversion of a MIDI file. The renderer writes into a temporary file
// in the output's folder; only a renderer that ended by itself and left a
// complete file has its work renamed to the output's name. The rename
// replaces whatever has that name, a link included, and never writes through
// a link; until then an earlier file of that name stays whole. Anything else
// removes the temporary file.
//
// The waiting is the caller's: start(), wait until no renderer is left,
// then finish(). A conversion dropped before finish() ends its renderer and
// removes its temporary file.
class Conversion
{
public:
    Conversion(const QString &programDir, const QString &midiPath, const OutputFormat &format = OutputFormats::kWav);
    ~Conversion();

    Conversion(const Conversion &) = delete;
    Conversion &operator=(const Conversion &) = delete;

    // Starts the renderer. False when it was not started; finish() then
    // gives the reason.
    bool start();

    // Once no renderer is left: checks the output and puts it in place.
    ConversionResult finish();

    const QString &midiPath() const { return m_midiPath; }
    const QString &outputPath() const { return m_outputPath; }
    const QString &temporaryPath() const { return m_temporaryPath; }
    const OutputFormat &format() const { return m_format; }
    RendererProcess &renderer() { return *m_renderer; }

private:
    bool createTemporaryFile();
    void removeTemporaryFile();
    ConversionResult failed(const QString &reason, bool cutShort = false);

    QString m_programDir;
    QString m_midiPath;
    OutputFormat m_format;
    QString m_outputPath;
    QString m_temporaryPath;
    QString m_notStartedReason;
    std::unique_ptr<RendererProcess> m_renderer;
    std::unique_ptr<Renderer::RendererFileName> m_rendererName; // what the renderer reads, while it runs
    bool m_rendererFailedToStart = false;
    bool m_finished = false;
};
