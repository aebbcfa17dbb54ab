#include "playback/Conversion.h"

#include "platform/FileNames.h"
#include "platform/RawPaths.h"
#include "platform/TextFiles.h"
#include "playback/RendererCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Lines of the renderer a failure report gives.
constexpr int kReportedLines = 12;

QStringList lastOf(const QStringList &lines, int count)
{
    return lines.mid(qMax<qsizetype>(0, lines.size() - count));
}

// Creates a new file named `stem`, six random characters and `ending`, and
// returns its name, or sets errno and returns an empty name.
// Made from the bytes of the name, as QTemporaryFile cannot in a folder whose
// name is not UTF-8; with the permissions any program's new file gets, as the
// output will keep them.
QByteArray createUniqueFile(const QByteArray &stem, const QByteArray &ending)
{
    QByteArray name = stem + "XXXXXX" + ending;
    const int fd = ::mkostemps(name.data(), int(ending.size()), O_CLOEXEC);
    if (fd < 0)
        return {};
    ::fchmod(fd, newFileMode());
    ::close(fd);
    return name;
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
    if (!result.cutShort && !result.rendererLines.isEmpty())
        line += QStringLiteral(" The renderer said: ") + result.rendererLines.last();
    return line;
}

QString conversionFailureMessage(const QString &midiPath, const ConversionResult &result)
{
    QString text = QStringLiteral("\"%1\" was not converted: %2")
                       .arg(QDir::toNativeSeparators(readableFileName(midiPath)), result.reason);
    if (!result.rendererLines.isEmpty())
        text += QStringLiteral("\n\nThe renderer said:\n") + result.rendererLines.join(QLatin1Char('\n'));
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
    // Hidden, and never taken for a finished file of the format.
    const QByteArray created = createUniqueFile(
        encodeFileName(output.dir().filePath(QLatin1Char('.') + output.fileName() + QLatin1Char('.'))), ".part");
    if (created.isEmpty()) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        m_notStartedReason = QStringLiteral("No file can be written in the folder \"%1\": %2")
                                 .arg(QDir::toNativeSeparators(readableFileName(output.absolutePath())), why);
        return false;
    }
    m_temporaryPath = decodeFileName(created);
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
    const QString program = Renderer::executablePath(m_programDir);
    if (m_renderer->start(program, Renderer::conversionArguments(m_programDir, m_format.rendererOption,
                                                                 m_temporaryPath, *file)))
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
    if (!m_format.holdsCompleteFile(m_temporaryPath))
        return failed(QStringLiteral("The renderer wrote no audio."));
    // rename() replaces the name itself: a link found there is replaced, its
    // target left alone, and an earlier file stays whole until this moment.
    if (std::rename(encodeFileName(m_temporaryPath).constData(), encodeFileName(m_outputPath).constData()) != 0) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        return failed(QStringLiteral("\"%1\" could not be written: %2")
                          .arg(QDir::toNativeSeparators(readableFileName(m_outputPath)), why));
    }
    m_temporaryPath.clear();
    ConversionResult result;
    result.written = true;
    result.rendererLines = lastOf(m_renderer->output().lastLines(), kReportedLines);
    return result;
}
