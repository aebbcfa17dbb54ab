/*
 * Supplies the main window's English captions as three fixed tables and words one of them in the
 * interface language on request. The tables only pair a control's name with English text; applying
 * them to widgets is left to the callers. A row's fields are what caption() takes, and it hands
 * them to the Language object for the look-up. withAccessKey() works at the other end, on text
 * that is already in the right language.
 */
#include "ui/Captions.h"

// The extern declaration in the header gives this constant external linkage; a const at namespace
// scope would otherwise be private to its file.
const char *const kAfterUse = "after use";

// Built once, at the first call, and valid until the program ends, so callers may keep the
// reference. Each control has a single row here.
const QList<CaptionRow> &captionTable()
{
    // The English captions; the translations give each language's. The
    // Convert button and the Convert menu item read alike in English but not
    // in every language (in Chinese "成" on the button, "为" in the menu).
    static const QList<CaptionRow> table{
        {QStringLiteral("Button1"), QStringLiteral("Play")},
        {QStringLiteral("Button4"), QStringLiteral("Pause")},
        {QStringLiteral("Button5"), QStringLiteral("Load from Directory")},
        {QStringLiteral("Button6"), QStringLiteral("Play this List")},
        {QStringLiteral("Button7"), QStringLiteral("Convert this List")},
        {QStringLiteral("Button8"), QStringLiteral("Save List")},
        {QStringLiteral("Button9"), QStringLiteral("Load List")},
        {QStringLiteral("Button2"), QStringLiteral("Stop")},
        {QStringLiteral("Button3"), QStringLiteral("Convert to Wav")},
        {QStringLiteral("MenuItem1"), QStringLiteral("&File")},
        {QStringLiteral("MenuItem2"), QStringLiteral("&Open")},
        {QStringLiteral("MenuItem3"), QStringLiteral("&Play")},
        {QStringLiteral("MenuItem4"), QStringLiteral("&Stop")},
        {QStringLiteral("MenuItem12"), QStringLiteral("&Convert to Wav")},
        {QStringLiteral("MenuItem5"), QStringLiteral("&Auto Play Droped Files")},
        {QStringLiteral("MenuItem17"), QStringLiteral("&Repeat")},
        {QStringLiteral("MenuItem16"), QStringLiteral("S&how Console")},
        {QStringLiteral("MenuItem6"), QStringLiteral("E&xit")},
        {QStringLiteral("MenuItem7"), QStringLiteral("&SoundFont")},
        {QStringLiteral("MenuItem10"), QStringLiteral("&Select SoundFont...")},
        {QStringLiteral("MenuItem18"), QStringLiteral("&Advanced...")},
        {QStringLiteral("MenuItem19"), QStringLiteral("&Options")},
        {QStringLiteral("MenuItem20"), QStringLiteral("&Reset playerConfig File")},
        {QStringLiteral("MenuItemOpenMidiFiles"), QStringLiteral("Open &MIDI Files with Velquint")},
        {QStringLiteral("MenuItem13"), QStringLiteral("&Help")},
        {QStringLiteral("MenuItem14"), QStringLiteral("&Help")},
        {QStringLiteral("MenuItem15"), QStringLiteral("&About")},
    };
    return table;
}

const QList<CaptionRow> &passingCaptions()
{
    // Button3 has two rows, so a control's name alone does not pick one. Its "Convert to Wav" is
    // also in captionTable(), and only the use kAfterUse tells the two apart.
    static const QList<CaptionRow> table{
        {QStringLiteral("Button4"), QStringLiteral("Resume")},
        {QStringLiteral("Button3"), QStringLiteral("Converting...")},
        {QStringLiteral("Button3"), QStringLiteral("Convert to Wav"), kAfterUse},
        {QStringLiteral("Button7"), QStringLiteral("Converting...")},
    };
    return table;
}

const QList<CaptionRow> &addedCaptions()
{
    // The entries of Convert to are named after the format's setting value.
    // The access keys are those the menus are made with.
    static const QList<CaptionRow> table{
        {QStringLiteral("ConvertToMenu"), QStringLiteral("&Convert to")},
        {QStringLiteral("ConvertTo-wav"), QStringLiteral("&WAV")},
        {QStringLiteral("ConvertTo-flac"), QStringLiteral("&FLAC")},
        {QStringLiteral("ConvertTo-ogg"), QStringLiteral("&Ogg Vorbis")},
        {QStringLiteral("ConversionsAtOnceMenu"), QStringLiteral("Co&nversions at once")},
        {QStringLiteral("PlaybackMenu"), QStringLiteral("Pla&yback")},
        {QStringLiteral("MenuItemForward"), QStringLiteral("&Forward 5 s")},
        {QStringLiteral("MenuItemBack"), QStringLiteral("&Back 5 s")},
        {QStringLiteral("MenuItemToStart"), QStringLiteral("To the &Start")},
        {QStringLiteral("MenuItemFaster"), QStringLiteral("Fas&ter")},
        {QStringLiteral("MenuItemSlower"), QStringLiteral("Slo&wer")},
        {QStringLiteral("MenuItemKeyUp"), QStringLiteral("&Higher Key")},
        {QStringLiteral("MenuItemKeyDown"), QStringLiteral("&Lower Key")},
        {QStringLiteral("MenuItemLouder"), QStringLiteral("L&ouder")},
        {QStringLiteral("MenuItemQuieter"), QStringLiteral("&Quieter")},
        {QStringLiteral("MenuItemNormalTempoKeyVolume"), QStringLiteral("&Normal Tempo, Key and Volume")},
        {QStringLiteral("MenuItemKeepTempoKeyVolume"), QStringLiteral("&Keep Them for the Next Piece")},
        {QStringLiteral("MenuItemShowChannels"), QStringLiteral("Show &Channels")},
    };
    return table;
}

// The control goes along as the context, so equal English can be worded differently: MenuItem13
// and MenuItem14 both read "&Help".
QString caption(const QString &control, const QString &english, const Language &language, const char *use)
{
    return language.text(control, english, use);
}

// Expects a caption without "&", as one already there is kept and a second mark is added.
QString withAccessKey(const QString &caption, QChar key, const Language &language)
{
    // A translation may lack the letter altogether, so the key is appended. arg() works on the
    // suffix alone, which leaves a "%1" within the caption untouched.
    if (!language.isEnglish())
        return caption + QStringLiteral("(&%1)").arg(key.toUpper());
    // The first match counts, in either case and even inside a word: key O in "Convert to Ogg"
    // gives "C&onvert to Ogg".
    const qsizetype at = caption.indexOf(key, 0, Qt::CaseInsensitive);
    if (at < 0)
        return caption;
    // insert() changes the string it is called on, hence the copy.
    return QString(caption).insert(at, QLatin1Char('&'));
}
