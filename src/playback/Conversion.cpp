#include "playback/Conversion.h"

#include "platform/FileNames.h"
#include "playback/RendererCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QtEndian>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {
// The header and the chunks before the audio data fit well within this.
constexpr qint64 kHeaderBytes = 64 * 1024;
// Lines of the renderer a failure report gives.
constexpr int kReportedLines = 12;

quint32 le32(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// A new file gets the permissions any program's new file gets, not the
// owner-only ones of a temporary file.
QStringList lastOf(const QStringList &lines, int count)
{
    return lines.mid(qMax<qsizetype>(0, lines.size() - count));
}

void giveUsualPermissions(const QString &path)
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(QFile::encodeName(path).constData(), 0666 & ~mask);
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

bool holdsCompleteWave(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 fileSize = file.size();
    const QByteArray header = file.read(kHeaderBytes);
    if (header.size() < 12 || !header.startsWith("RIFF") || header.mid(8, 4) != "WAVE")
        return false;
    if (qint64(le32(header, 4)) + 8 > fileSize)
        return false;
    for (qsizetype chunk = 12; chunk + 8 <= header.size();) {
        const quint32 size = le32(header, chunk + 4);
        if (header.mid(chunk, 4) == "data")
            return size > 0 && chunk + 8 + qint64(size) <= fileSize;
        chunk += 8 + qsizetype(size) + (size & 1);
    }
    return false;
}

QString conversionFailureLine(const QString &midiPath, const ConversionResult &result)
{
    QString line = QStringLiteral("\"%1\" was not converted: %2").arg(QDir::toNativeSeparators(midiPath), result.reason);
    // The renderer's last words usually name the cause ("No such file or directory").
    if (!result.cutShort && !result.rendererLines.isEmpty())
        line += QStringLiteral(" The renderer said: ") + result.rendererLines.last();
    return line;
}

QString conversionFailureMessage(const QString &midiPath, const ConversionResult &result)
{
    QString text = QStringLiteral("\"%1\" was not converted: %2").arg(QDir::toNativeSeparators(midiPath), result.reason);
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
    QTemporaryFile file(output.dir().filePath(QLatin1Char('.') + output.fileName() + QStringLiteral(".XXXXXX.part")));
    file.setAutoRemove(false);
    if (!file.open()) {
        m_notStartedReason = QStringLiteral("No file can be written in the folder \"%1\": %2")
                                 .arg(QDir::toNativeSeparators(output.absolutePath()), file.errorString());
        return false;
    }
    m_temporaryPath = file.fileName();
    giveUsualPermissions(m_temporaryPath);
    return true;
}

void Conversion::removeTemporaryFile()
{
    if (!m_temporaryPath.isEmpty())
        QFile::remove(m_temporaryPath);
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
    if (std::rename(encodeFileName(m_temporaryPath).constData(), encodeFileName(m_outputPath).constData()) != 0)
        return failed(QStringLiteral("\"%1\" could not be written: %2")
                          .arg(QDir::toNativeSeparators(m_outputPath), QString::fromLocal8Bit(std::strerror(errno))));
    m_temporaryPath.clear();
    ConversionResult result;
    result.written = true;
    result.rendererLines = lastOf(m_renderer->output().lastLines(), kReportedLines);
    return result;
}
