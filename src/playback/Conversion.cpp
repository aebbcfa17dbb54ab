#include "playback/Conversion.h"

#include "platform/FileNames.h"
#include "platform/Leftovers.h"
#include "platform/RawPaths.h"
#include "platform/RegularFile.h"
#include "playback/MidiLength.h"
#include "playback/MidiNames.h"
#include "playback/ConvertFormat.h"
#include "playback/RendererCommand.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {
// Lines of the renderer a failure report gives.
constexpr int kReportedLines = 12;

// The renderer writes into ".<output name>.XXXXXX.part", or, for an output
// name too long for that, ".velquint-XXXXXX.part" (X: mkstemp's letters and
// digits).
const QString kTemporaryEnding = QStringLiteral(".part");
const QString kShortTemporaryStem = QStringLiteral(".velquint-");
constexpr qsizetype kRandomPart = 6;

// When this run began: a temporary file changed before then is no
// conversion of this run.
const qint64 kRunStartedSecs = QDateTime::currentSecsSinceEpoch();

bool isRandomPart(QByteArrayView part)
{
    const auto letterOrDigit = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    };
    return part.size() == kRandomPart && std::all_of(part.begin(), part.end(), letterOrDigit);
}

// Whether `name` is a temporary file of a conversion, of either form.
bool isTemporaryName(QByteArrayView name)
{
    const QByteArray ending = kTemporaryEnding.toLatin1();
    const qsizetype randomAt = name.size() - ending.size() - kRandomPart;
    if (!name.startsWith('.') || !name.endsWith(ending) || randomAt < 2
        || !isRandomPart(name.sliced(randomAt, kRandomPart)))
        return false;
    const QByteArrayView stem = name.first(randomAt);
    if (stem == kShortTemporaryStem.toLatin1())
        return true;
    // ".<base><extension>." for one of the formats' extensions.
    return std::any_of(convertFormats().begin(), convertFormats().end(), [&](const ConvertFormatInfo &format) {
        const QByteArray extension = format.output.extension.toLatin1() + '.';
        return stem.size() > extension.size() + 1 && stem.endsWith(extension);
    });
}

// A run that was killed while converting left its temporary files: they go
// when a conversion first writes in their folder again, those of renderers
// still running aside.
void removeLeftoversOnce(const QString &folder)
{
    static QSet<QString> swept;
    if (swept.contains(folder))
        return;
    swept.insert(folder);
    removeLeftoverFiles(folder, isTemporaryName, kRunStartedSecs, Renderer::kProcessName);
}

QStringList lastOf(const QStringList &lines, int count)
{
    return lines.mid(qMax<qsizetype>(0, lines.size() - count));
}
} // namespace

QString conversionOutputPath(const QString &midiPath, const OutputFormat &format)
{
    const QFileInfo source(midiPath);
    return QDir(source.absolutePath()).filePath(MidiNames::baseName(source.fileName()) + format.extension);
}

QString conversionFailureLine(const QString &midiPath, const ConversionResult &result)
{
    QString line = QStringLiteral("\"%1\" was not converted: %2")
                       .arg(QDir::toNativeSeparators(readableFileName(midiPath)), result.reason);
    // The renderer's last words usually name the cause ("No such file or directory").
    if (!result.rendererCause.isEmpty())
        line += QStringLiteral(" The renderer said: ") + result.rendererCause;
    else if (!result.cutShort && !result.rendererLines.isEmpty())
        line += QStringLiteral(" The renderer said: ") + result.rendererLines.last();
    return line;
}

QString conversionFailureMessage(const QString &midiPath, const ConversionResult &result)
{
    QString text = QStringLiteral("\"%1\" was not converted: %2")
                       .arg(QDir::toNativeSeparators(readableFileName(midiPath)), result.reason);
    QStringList said = result.rendererLines;
    if (!result.rendererCause.isEmpty() && !said.contains(result.rendererCause))
        said.prepend(result.rendererCause);
    if (!said.isEmpty())
        text += QStringLiteral("\n\nThe renderer said:\n") + said.join(QLatin1Char('\n'));
    return text;
}

Conversion::Conversion(const QString &programDir, const QString &midiPath, const OutputFormat &format)
    : m_programDir(programDir)
    , m_midiPath(midiPath)
    , m_format(format)
    , m_outputPath(conversionOutputPath(midiPath, format))
{
}

Conversion::~Conversion()
{
    m_renderer.reset(); // ends a renderer still running
    if (!m_finished)
        removeTemporaryFile();
}

bool Conversion::createTemporaryFile()
{
    const QFileInfo output(m_outputPath);
    removeLeftoversOnce(output.absolutePath());
    // Hidden, and never taken for a finished file of the format. Made with the
    // permissions any program's new file gets, as the output will keep them.
    // The output's name in it tells whose it is; where that name would be
    // too long for the system, a short fixed one stands in.
    QString stem = QLatin1Char('.') + output.fileName() + QLatin1Char('.');
    if (!fitsAsFileName(stem + QStringLiteral("XXXXXX") + kTemporaryEnding))
        stem = kShortTemporaryStem;
    QString why;
    const QString created = createUniqueFile(output.dir().filePath(stem), kTemporaryEnding, why);
    if (created.isEmpty()) {
        m_notStartedReason = QStringLiteral("No file can be written in the folder \"%1\": %2")
                                 .arg(QDir::toNativeSeparators(readableFileName(output.absolutePath())), why);
        return false;
    }
    m_temporaryPath = created;
    return true;
}

void Conversion::removeTemporaryFile()
{
    if (!m_temporaryPath.isEmpty())
        removeFile(m_temporaryPath);
    m_temporaryPath.clear();
}

bool Conversion::start()
{
    m_rendererName = std::make_unique<Renderer::RendererFileName>(m_midiPath);
    if (!m_rendererName->refusal().isEmpty()) {
        m_notStartedReason = m_rendererName->refusal();
        return false;
    }
    // A FIFO or a device would keep the renderer reading for good.
    if (const QString notAFile = notRegularFileReason(m_midiPath); !notAFile.isEmpty()) {
        m_notStartedReason = notAFile + QLatin1Char('.');
        return false;
    }
    if (!createTemporaryFile())
        return false;
    m_renderer = std::make_unique<RendererProcess>();
    // Where the configuration file's relative SoundFont names lead.
    m_renderer->setWorkingDirectory(m_programDir);
    const QString program = Renderer::executablePath(m_programDir);
    if (m_renderer->start(program, Renderer::conversionArguments(m_programDir, m_format.rendererOption, m_temporaryPath,
                                                                 m_rendererName->argument())))
        return true;
    m_rendererFailedToStart = true;
    m_notStartedReason =
        QStringLiteral("The renderer \"%1\" could not be started: %2").arg(program, m_renderer->errorString());
    removeTemporaryFile();
    return false;
}

ConversionResult Conversion::failed(const QString &reason, bool cutShort)
{
    removeTemporaryFile();
    ConversionResult result;
    result.cutShort = cutShort;
    result.rendererFailedToStart = m_rendererFailedToStart;
    result.reason = reason;
    if (m_renderer)
        result.rendererLines = lastOf(m_renderer->output().lastLines(), kReportedLines);
    return result;
}

ConversionResult Conversion::finish()
{
    m_finished = true;
    if (!m_renderer || !m_notStartedReason.isEmpty())
        return failed(m_notStartedReason);
    m_renderer->collect();
    const QProcess &process = m_renderer->process();
    if (process.state() != QProcess::NotRunning || process.exitStatus() != QProcess::NormalExit)
        return failed(QStringLiteral("The conversion was ended before it had finished."), true);
    if (process.exitCode() != 0)
        return failed(QStringLiteral("The renderer ended with exit code %1.").arg(process.exitCode()));
    // It then writes silence and ends with 0.
    if (const QString &unreadable = m_renderer->output().unreadableFileLine(); !unreadable.isEmpty()) {
        ConversionResult result = failed(QStringLiteral("The renderer could not read the MIDI file."));
        result.rendererCause = unreadable;
        return result;
    }
    // A file cut short (a download broken off) is converted as far as it
    // can be read, as the renderer plays it; with no note in that part there
    // is nothing to convert.
    const QString &cutShort = m_renderer->output().cutShortLine();
    if (!cutShort.isEmpty() && MidiLength::fileLengthMs(m_midiPath).value_or(0) == 0) {
        ConversionResult result = failed(QStringLiteral("The MIDI file is cut short, and the part the renderer could "
                                                        "read holds no notes."));
        result.rendererCause = cutShort;
        return result;
    }
    if (m_format.completeFile && !m_format.completeFile(m_temporaryPath, m_midiPath))
        return failed(QStringLiteral("The renderer wrote no whole file: no audio, or audio cut short (as a full "
                                     "disk leaves it)."));
    if (!m_format.holdsCompleteFile(m_temporaryPath))
        return failed(QStringLiteral("The renderer wrote no audio."));
    // Renaming replaces the name itself: a link found there is replaced, its
    // target left alone, and an earlier file stays whole until this moment.
    QString why;
    if (!renameFile(m_temporaryPath, m_outputPath, why)) {
        return failed(QStringLiteral("\"%1\" could not be written: %2")
                          .arg(QDir::toNativeSeparators(readableFileName(m_outputPath)), why));
    }
    m_temporaryPath.clear();
    ConversionResult result;
    result.written = true;
    result.rendererLines = lastOf(m_renderer->output().lastLines(), kReportedLines);
    if (!cutShort.isEmpty())
        result.notice = QStringLiteral("\"%1\" is cut short: the part that could be read was converted, into \"%2\".")
                            .arg(QDir::toNativeSeparators(readableFileName(m_midiPath)),
                                 QDir::toNativeSeparators(readableFileName(m_outputPath)));
    return result;
}
