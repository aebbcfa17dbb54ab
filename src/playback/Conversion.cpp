#include "playback/Conversion.h"

#include "platform/FileNames.h"
#include "platform/RawPaths.h"
#include "playback/RendererCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Lines of the renderer a failure report gives.
constexpr int kReportedLines = 12;

QStringList lastOf(const QStringList &lines, int count)
{
    return lines.mid(qMax<qsizetype>(0, lines.size() - count));
}
} // namespace

QString conversionOutputPath(const QString &midiPath, const OutputFormat &format)
{
    const QFileInfo source(midiPath);
    const QString name = source.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > 0 ? name.left(dot) : name;
    return QDir(source.absolutePath()).filePath(base + format.extension);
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
    // Hidden, and never taken for a finished file of the format. Made with the
    // permissions any program's new file gets, as the output will keep them.
    QString why;
    const QString created =
        createUniqueFile(output.dir().filePath(QLatin1Char('.') + output.fileName() + QLatin1Char('.')),
                         QStringLiteral(".part"), why);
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
    const std::optional<QString> file = Renderer::fileArgument(m_midiPath);
    if (!file) {
        m_notStartedReason = Renderer::refusedNameMessage(m_midiPath);
        return false;
    }
    if (!createTemporaryFile())
        return false;
    m_renderer = std::make_unique<RendererProcess>();
    // Where the configuration file's relative SoundFont names lead.
    m_renderer->setWorkingDirectory(m_programDir);
    const QString program = Renderer::executablePath(m_programDir);
    if (m_renderer->start(program,
                          Renderer::conversionArguments(m_programDir, m_format.rendererOption, m_temporaryPath, *file)))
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
    return result;
}
