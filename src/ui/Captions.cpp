#include "ui/Captions.h"

const QList<CaptionRow> &captionTable()
{
    // The Convert button and the Convert menu item read alike in English but
    // differently in Chinese ("成" on the button, "为" in the menu).
    static const QList<CaptionRow> table{
        {QStringLiteral("Button1"), QStringLiteral("Play"), QStringLiteral("播放")},
        {QStringLiteral("Button4"), QStringLiteral("Pause"), QStringLiteral("暂停")},
        {QStringLiteral("Button5"), QStringLiteral("Load from Directory"), QStringLiteral("从路径加载")},
        {QStringLiteral("Button6"), QStringLiteral("Play this List"), QStringLiteral("播放本列表")},
        {QStringLiteral("Button7"), QStringLiteral("Convert this List"), QStringLiteral("批量格式转换")},
        {QStringLiteral("Button8"), QStringLiteral("Save List"), QStringLiteral("保存列表")},
        {QStringLiteral("Button9"), QStringLiteral("Load List"), QStringLiteral("载入列表")},
        {QStringLiteral("Button2"), QStringLiteral("Stop"), QStringLiteral("停止")},
        {QStringLiteral("Button3"), QStringLiteral("Convert to Wav"), QStringLiteral("转换成wav格式")},
        {QStringLiteral("MenuItem1"), QStringLiteral("&File"), QStringLiteral("文件(&F)")},
        {QStringLiteral("MenuItem2"), QStringLiteral("&Open"), QStringLiteral("打开(&O)")},
        {QStringLiteral("MenuItem3"), QStringLiteral("&Play"), QStringLiteral("播放(&P)")},
        {QStringLiteral("MenuItem4"), QStringLiteral("&Stop"), QStringLiteral("停止(&S)")},
        {QStringLiteral("MenuItem12"), QStringLiteral("&Convert to Wav"), QStringLiteral("转换为wav格式(&C)")},
        {QStringLiteral("MenuItem5"), QStringLiteral("&Auto Play Droped Files"),
         QStringLiteral("自动播放拖放的文件(&A)")},
        {QStringLiteral("MenuItem17"), QStringLiteral("&Repeat"), QStringLiteral("单曲循环(&R)")},
        {QStringLiteral("MenuItem16"), QStringLiteral("S&how Console"), QStringLiteral("显示控制台(&H)")},
        {QStringLiteral("MenuItem6"), QStringLiteral("E&xit"), QStringLiteral("退出(&X)")},
        {QStringLiteral("MenuItem7"), QStringLiteral("&SoundFont"), QStringLiteral("音源(&S)")},
        {QStringLiteral("MenuItem10"), QStringLiteral("&Select SoundFont..."), QStringLiteral("选择SoundFont...(&S)")},
        {QStringLiteral("MenuItem18"), QStringLiteral("&Advanced..."), QStringLiteral("高级...(&A)")},
        {QStringLiteral("MenuItem19"), QStringLiteral("&Options"), QStringLiteral("选项(&O)")},
        {QStringLiteral("MenuItem20"), QStringLiteral("&Reset playerConfig File"),
         QStringLiteral("重置播放器配置文件(&R)")},
        {QStringLiteral("MenuItemOpenMidiFiles"), QStringLiteral("Open &MIDI Files with Velquint"),
         QStringLiteral("用 Velquint 打开 MIDI 文件(&M)")},
        {QStringLiteral("MenuItem13"), QStringLiteral("&Help"), QStringLiteral("帮助(&H)")},
        {QStringLiteral("MenuItem14"), QStringLiteral("&Help"), QStringLiteral("帮助(&H)")},
        {QStringLiteral("MenuItem15"), QStringLiteral("&About"), QStringLiteral("关于(&A)")},
    };
    return table;
}

const QList<CaptionRow> &passingCaptions()
{
    static const QList<CaptionRow> table{
        {QStringLiteral("Button4"), QStringLiteral("Resume"), QStringLiteral("恢复")},
        {QStringLiteral("Button3"), QStringLiteral("Converting..."), QStringLiteral("转换中...")},
        {QStringLiteral("Button3"), QStringLiteral("Convert to Wav"), QStringLiteral("转换为wav格式")},
        {QStringLiteral("Button7"), QStringLiteral("Converting..."), QStringLiteral("转换中...")},
    };
    return table;
}

const QList<CaptionRow> &addedCaptions()
{
    // The entries of Convert to are named after the format's setting value.
    // The access keys are those the menus are made with.
    static const QList<CaptionRow> table{
        {QStringLiteral("ConvertToMenu"), QStringLiteral("&Convert to"), QStringLiteral("转换格式(&C)")},
        {QStringLiteral("ConvertTo-wav"), QStringLiteral("&WAV"), QStringLiteral("WAV格式(&W)")},
        {QStringLiteral("ConvertTo-flac"), QStringLiteral("&FLAC"), QStringLiteral("FLAC格式(&F)")},
        {QStringLiteral("ConvertTo-ogg"), QStringLiteral("&Ogg Vorbis"), QStringLiteral("Ogg Vorbis格式(&O)")},
        {QStringLiteral("ConversionsAtOnceMenu"), QStringLiteral("Co&nversions at once"),
         QStringLiteral("同时转换数(&N)")},
        {QStringLiteral("PlaybackMenu"), QStringLiteral("Pla&yback"), QStringLiteral("播放控制(&Y)")},
        {QStringLiteral("MenuItemForward"), QStringLiteral("&Forward 5 s"), QStringLiteral("快进 5 秒(&F)")},
        {QStringLiteral("MenuItemBack"), QStringLiteral("&Back 5 s"), QStringLiteral("后退 5 秒(&B)")},
        {QStringLiteral("MenuItemToStart"), QStringLiteral("To the &Start"), QStringLiteral("回到开头(&S)")},
        {QStringLiteral("MenuItemFaster"), QStringLiteral("Fas&ter"), QStringLiteral("加快(&T)")},
        {QStringLiteral("MenuItemSlower"), QStringLiteral("Slo&wer"), QStringLiteral("减慢(&W)")},
        {QStringLiteral("MenuItemKeyUp"), QStringLiteral("&Higher Key"), QStringLiteral("升调(&H)")},
        {QStringLiteral("MenuItemKeyDown"), QStringLiteral("&Lower Key"), QStringLiteral("降调(&L)")},
        {QStringLiteral("MenuItemLouder"), QStringLiteral("L&ouder"), QStringLiteral("增大音量(&O)")},
        {QStringLiteral("MenuItemQuieter"), QStringLiteral("&Quieter"), QStringLiteral("减小音量(&Q)")},
        {QStringLiteral("MenuItemNormalTempoKeyVolume"), QStringLiteral("&Normal Tempo, Key and Volume"),
         QStringLiteral("恢复正常速度、音调和音量(&N)")},
        {QStringLiteral("MenuItemKeepTempoKeyVolume"), QStringLiteral("&Keep Them for the Next Piece"),
         QStringLiteral("下一首保持这些设置(&K)")},
        {QStringLiteral("MenuItemShowChannels"), QStringLiteral("Show &Channels"), QStringLiteral("显示通道(&C)")},
    };
    return table;
}

QString caption(const QString &control, const QString &english, bool chinese)
{
    for (const QList<CaptionRow> *table : {&captionTable(), &passingCaptions(), &addedCaptions()}) {
        for (const CaptionRow &row : *table) {
            if (row.control == control && row.english == english)
                return chinese ? row.chinese : row.english;
        }
    }
    return english;
}

QString withAccessKey(const QString &caption, QChar key, bool chinese)
{
    if (chinese)
        return caption + QStringLiteral("(&%1)").arg(key.toUpper());
    const qsizetype at = caption.indexOf(key, 0, Qt::CaseInsensitive);
    if (at < 0)
        return caption;
    return QString(caption).insert(at, QLatin1Char('&'));
}

bool isChineseCaption(const QString &control, const QString &text)
{
    for (const QList<CaptionRow> *table : {&captionTable(), &passingCaptions()}) {
        for (const CaptionRow &row : *table) {
            if (row.control == control && row.chinese == text)
                return true;
        }
    }
    return false;
}
