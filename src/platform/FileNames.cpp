#include "platform/FileNames.h"

#include <QStringDecoder>

namespace {

// The range starts at 0x80 because a byte below that is valid UTF-8 by itself and never needs
// carrying.
constexpr char16_t kFirstCarried = 0xDC80;
constexpr char16_t kLastCarried = 0xDCFF;

// A carried byte is a lone low surrogate. The same code unit after a high
// surrogate is the second half of a character beyond the Basic Multilingual
// Plane (U+1F480 "\xF0\x9F\x92\x80" ends in U+DC80) and is text.
bool isCarriedAt(QStringView name, qsizetype at)
{
    const char16_t unit = name.at(at).unicode();
    if (unit < kFirstCarried || unit > kLastCarried)
        return false;
    return at == 0 || !name.at(at - 1).isHighSurrogate();
}

// The length of the valid UTF-8 sequence at `at`, or 0 when there is none.
qsizetype validSequenceAt(const QByteArray &bytes, qsizetype at)
{
    // Past the end this gives 0, which is no continuation byte, so a sequence cut off by the end
    // of the name fails without a separate length check.
    const auto byte = [&](qsizetype i) { return i < bytes.size() ? uchar(bytes.at(i)) : 0u; };
    const uchar lead = byte(at);
    if (lead < 0x80)
        return 1;
    const auto continuation = [&](qsizetype i) { return (byte(i) & 0xC0) == 0x80; };
    // 0xC0 and 0xC1 are left out, as they could only begin overlong forms of ASCII characters.
    if (lead >= 0xC2 && lead <= 0xDF)
        return continuation(at + 1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const uchar second = byte(at + 1);
        // No overlong forms, and no surrogates, which carry raw bytes here.
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0))
            return 0;
        return continuation(at + 1) && continuation(at + 2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const uchar second = byte(at + 1);
        // Keeps the result within U+10000 to U+10FFFF: a lower second byte after F0 is overlong, a
        // higher one after F4 lies beyond Unicode.
        if ((lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90))
            return 0;
        return continuation(at + 1) && continuation(at + 2) && continuation(at + 3) ? 4 : 0;
    }
    return 0;
}

// Valid UTF-8 as text; a byte-order mark stays a character of the name.
QString utf8Text(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder(bytes);
}

} // namespace

QString decodeFileName(const QByteArray &bytes)
{
    if (QByteArrayView(bytes).isValidUtf8())
        return utf8Text(bytes);
    QString name;
    name.reserve(bytes.size());
    qsizetype runStart = 0;
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype length = validSequenceAt(bytes, at);
        if (length > 0) {
            at += length;
            continue;
        }
        name += utf8Text(QByteArrayView(bytes).sliced(runStart, at - runStart));
        // For "caf\xe9.mid" the run "caf" has just been added; 0xE9 becomes U+DCE9, and the next
        // run starts at the dot.
        name += QChar(char16_t(0xDC00 + uchar(bytes.at(at))));
        runStart = ++at;
    }
    return name + utf8Text(QByteArrayView(bytes).sliced(runStart));
}

QByteArray encodeFileName(const QString &name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype runStart = 0;
    for (qsizetype i = 0; i <= name.size(); ++i) {
        if (i < name.size() && !isCarriedAt(name, i))
            continue;
        bytes += QStringView(name).mid(runStart, i - runStart).toUtf8();
        if (i < name.size())
            bytes += char(name.at(i).unicode() - 0xDC00);
        runStart = i + 1;
    }
    return bytes;
}

bool carriesRawBytes(const QString &name)
{
    for (qsizetype at = 0; at < name.size(); ++at) {
        if (isCarriedAt(name, at))
            return true;
    }
    return false;
}

QString readableFileName(const QString &name)
{
    if (!carriesRawBytes(name))
        return name;
    QStringDecoder chinese("GB18030", QStringConverter::Flag::Stateless);
    if (chinese.isValid()) {
        const QString decoded = chinese(encodeFileName(name));
        if (!chinese.hasError())
            return decoded;
    }
    QString readable = name;
    for (qsizetype at = 0; at < name.size(); ++at) {
        if (isCarriedAt(name, at))
            readable[at] = QChar(char16_t(name.at(at).unicode() - 0xDC00)); // the byte as Latin-1
    }
    return readable;
}
