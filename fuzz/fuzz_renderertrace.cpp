// The reader of the renderer's interface on made-up output: whatever a MIDI
// file's texts make it print, cut into pieces anywhere, the reader returns in
// time and memory bounded by what came, and every line it believes is one
// the interface could have printed on a line of its own.
#include "playback/LivePlayer.h"
#include "playback/RendererOutput.h"
#include "playback/RendererTrace.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    RendererOutput output;
    // The first byte chooses where reads end, as a pty hands them over.
    const qsizetype step = size > 0 ? 1 + data[0] % 64 : 1;
    for (qsizetype at = 0; at < bytes.size(); at += step)
        output.append(RendererOutput::Channel::Output, bytes.mid(at, step));
    output.finish();
    TraceLineReader reader;
    RendererTrace trace;
    trace.pieceAskedFor(QStringLiteral("/a.mid"));
    trace.setTextEncoding(TextEncoding::guess(bytes));
    for (const RendererOutput::Piece &piece : output.takeNewPieces()) {
        for (const TraceLineReader::Line &line : reader.take(piece)) {
            if (line.bytes.size() > TraceLineReader::kLongestLine)
                __builtin_trap();
            if (line.interface)
                (void)trace.take(line.bytes);
        }
    }
    (void)trace.takeActivity();
    return 0;
}
