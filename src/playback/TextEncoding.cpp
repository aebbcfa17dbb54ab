/*
 * Turns text bytes of unknown encoding into a QString. A sample is tested for ASCII and then for
 * UTF-8, and only what fails both is decoded strictly in four CJK code pages, whose readings are
 * scored by how common their characters are in the language. decode() repeats the ASCII and UTF-8
 * checks for each text and falls back when the given encoding does not fit its bytes. The
 * candidate table is built once and only read afterwards.
 */
#include "playback/TextEncoding.h"

#include <QSet>
#include <QStringDecoder>

#include <array>
#include <optional>

namespace TextEncoding {

namespace {

// The characters songs and texts use most, in each written form: where a
// code page's reading holds many of them, the bytes were meant that way.
const char16_t kCommonSimplified[] =
    u"的一是不了人我在有他这中大来上国个到说们为子和你地出道也时年得就那要下以生会自着去之过家学对可她里后小么心多天而"
    u"能好都然没日于起还发成事只作当想看文无开手十用主行方又如前所本见经头面公同三已老从动两长知民样现分将外但身些与高"
    u"意进把法此实回二理美点月明其种声全工己话儿者向情部正名定女问力机给等几很业最间新什打便位因重被走电四第门相次东政"
    u"海口使教西再平真听世气信北少关并内加化由却代军产入先山五太水万市眼体别处总才场师书比住员九笑性通目华报立马命张活"
    u"难神数件安表原车白应路期叫死常提感金何更反合放做系计或司利受光王果亲界及今京务制解各任至清物台象记边共风战干接它"
    u"许八特觉望直服毛林题建南度统色字请交爱让认算论百吃义科怎元社术结六功指思非流每青管夫连远资队跟带花快条院变联言权"
    u"往展该领传近留红治决周保达办运武半候七必城父强步完革深区即求品士转量空甚众技轻程告江语英基派满式李息写呢识极令黄"
    u"德收脸钱党倒未持取设始版双历越史商千片容研像找友孩站广改议形委早房音火际则首单据导影失拿网香似斯专石若兵弟谁校读"
    u"志飞观争究包组造落视济喜离虽坐集编宝谈府拉黑且随格尽剑讲布杀微怕母调局根曾准团段终乐切级克精哪官示冷域歌曲唱梦泪"
    u"雨春夜星温柔寂寞念永逢忆朋故乡亮啊吗吧呀哦唉爸妈孤独伤痛幸福希昨雪飘摇";
// GB18030 can hold the traditional forms too, so 們 read there still earns 1 as a Han character,
// but 2 only under Big5; forms such as 的, alike in both tables, do not separate the two.
const char16_t kCommonTraditional[] =
    u"的一是不了人我在有他這中大來上國個到說們為子和你地出道也時年得就那要下以生會自著去之過家學對可她裡後小麼心多天而"
    u"能好都然沒日於起還發成事只作當想看文無開手十用主行方又如前所本見經頭面公同三已老從動兩長知民樣現分將外但身些與高"
    u"意進把法此實回二理美點月明其種聲全工己話兒者向情部正名定女問力機給等幾很業最間新什打便位因重被走電四第門相次東政"
    u"海口使教西再平真聽世氣信北少關並內加化由卻代軍產入先山五太水萬市眼體別處總才場師書比住員九笑性通目華報立馬命張活"
    u"難神數件安表原車白應路期叫死常提感金何更反合放做系計或司利受光王果親界及今京務制解各任至清物臺象記邊共風戰幹接它"
    u"許八特覺望直服毛林題建南度統色字請交愛讓認算論百吃義科怎元社術結六功指思非流每青管夫連遠資隊跟帶花快條院變聯言權"
    u"往展該領傳近留紅治決周保達辦運武半候七必城父強步完革深區即求品士轉量空甚眾技輕程告江語英基派滿式李息寫呢識極令黃"
    u"德收臉錢黨倒未持取設始版雙歷越史商千片容研像找友孩站廣改議形委早房音火際則首單據導影失拿網香似斯專石若兵弟誰校讀"
    u"志飛觀爭究包組造落視濟喜離雖坐集編寶談府拉黑且隨格盡劍講布殺微怕母調局根曾準團段終樂切級克精哪官示冷域歌曲唱夢淚"
    u"雨春夜星溫柔寂寞念永逢憶朋故鄉亮啊嗎吧呀哦唉爸媽孤獨傷痛幸福希昨雪飄搖";
const char16_t kCommonHangul[] =
    u"이다는의에가고하지사아리랑요해서를을한나로도기들면있그게어라시것수니습우내주대만여거보일오자정스인마저제무부전상"
    u"소말네까운두중생모안미원위너된구받더장러연없왜좋했던적노래밤눈물꿈별바람늘음당신행복세날때처영억추손길함께혼빛";

QSet<char16_t> setOf(const char16_t *characters)
{
    QSet<char16_t> set;
    for (const char16_t *c = characters; c && *c; ++c)
        set.insert(*c);
    return set;
}

bool isHan(char32_t c)
{
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x20000 && c <= 0x2FFFF);
}
bool isKana(char32_t c)
{
    return c >= 0x3040 && c <= 0x30FF;
}
bool isHangul(char32_t c)
{
    return c >= 0xAC00 && c <= 0xD7A3;
}
// Punctuation and full-width forms every CJK text has.
bool isCjkPunctuation(char32_t c)
{
    return (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF01 && c <= 0xFF5E) || c == 0x00B7 || c == 0x2026
           || (c >= 0x2018 && c <= 0x201D);
}

struct Candidate
{
    Encoding encoding;
    const char *codec;
    QSet<char16_t> common; // the language's most used characters, or none
};

// In order of preference where two read alike.
const std::array<Candidate, 4> &candidates()
{
    // Shift_JIS needs no set: score() weighs it by kana, not by common characters.
    static const std::array<Candidate, 4> made{{
        {Encoding::Gb18030, "GB18030", setOf(kCommonSimplified)},
        {Encoding::Big5, "Big5", setOf(kCommonTraditional)},
        {Encoding::ShiftJis, "Shift_JIS", {}},
        {Encoding::EucKr, "EUC-KR", setOf(kCommonHangul)},
    }};
    return made;
}

std::optional<QString> strictlyDecoded(QByteArrayView bytes, const char *codec)
{
    // Stateless makes a sequence cut off at the end an error, where a stateful decoder would hold
    // it back for the next call.
    QStringDecoder decoder(codec, QStringDecoder::Flag::Stateless);
    if (!decoder.isValid())
        return std::nullopt;
    // The conversion runs when the result becomes a QString, so hasError() has to be asked after
    // this line.
    QString text = decoder.decode(bytes);
    if (decoder.hasError() || text.contains(QChar::ReplacementCharacter))
        return std::nullopt;
    return text;
}

// How well the text reads in the candidate's language: each character beyond
// ASCII scores by how likely it is there, the total divided by their count.
double score(const QString &text, const Candidate &candidate)
{
    const QSet<char16_t> &common = candidate.common;
    double total = 0;
    int counted = 0;
    for (const char32_t c : text.toUcs4()) {
        if (c < 0x80)
            continue;
        ++counted;
        // The range test comes before the cast, which would otherwise turn U+24E00 into U+4E00, a
        // common character.
        const bool isCommon = c <= 0xFFFF && common.contains(char16_t(c));
        switch (candidate.encoding) {
        case Encoding::ShiftJis:
            total += isKana(c) ? 2.0 : isHan(c) ? 1.0 : isCjkPunctuation(c) ? 0.5 : -1.0;
            break;
        case Encoding::EucKr:
            // Han weighs little here: bytes that read as nothing but Han score 0.3, below the 0.5
            // that guess() asks for.
            total += isCommon ? 2.0 : isHangul(c) ? 1.0 : isHan(c) ? 0.3 : isCjkPunctuation(c) ? 0.5 : -1.0;
            break;
        default:
            // Three common characters and one other Han give (2 + 2 + 2 + 1) / 4 = 1.75; an
            // accented Latin letter pulls the average down by its -1.
            total += isCommon ? 2.0 : isHan(c) ? 1.0 : isCjkPunctuation(c) ? 0.5 : -1.0;
            break;
        }
    }
    return counted > 0 ? total / counted : 0;
}

const char *codecOf(Encoding encoding)
{
    for (const Candidate &candidate : candidates()) {
        if (candidate.encoding == encoding)
            return candidate.codec;
    }
    return nullptr;
}

bool isAscii(QByteArrayView bytes)
{
    for (const char b : bytes) {
        if (uchar(b) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

Encoding guess(QByteArrayView sample)
{
    if (isAscii(sample))
        return Encoding::Unknown;
    if (sample.isValidUtf8())
        return Encoding::Utf8;
    Encoding best = Encoding::Latin1;
    double bestScore = 0.5; // below this, none of them reads as text
    for (const Candidate &candidate : candidates()) {
        const std::optional<QString> text = strictlyDecoded(sample, candidate.codec);
        if (!text)
            continue;
        const double candidateScore = score(*text, candidate);
        // Strictly greater: a tie leaves the earlier candidate in place, and a reading of CJK
        // punctuation alone, at exactly 0.5, leaves Latin-1.
        if (candidateScore > bestScore) {
            best = candidate.encoding;
            bestScore = candidateScore;
        }
    }
    return best;
}

QString decode(QByteArrayView bytes, Encoding encoding)
{
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    if (encoding == Encoding::Unknown)
        encoding = guess(bytes);
    if (encoding == Encoding::Utf8 && bytes.isValidUtf8())
        return QString::fromUtf8(bytes);
    // codecOf() gives null for UTF-8 and Latin-1, which then go to the last line.
    if (const char *codec = codecOf(encoding)) {
        if (const std::optional<QString> text = strictlyDecoded(bytes, codec))
            return *text;
    }
    // Reached also when a file's encoding does not fit this one text; fromLatin1() maps each byte
    // to one character and cannot fail.
    return bytes.isValidUtf8() ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

} // namespace TextEncoding
