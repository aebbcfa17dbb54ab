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
        {QStringLiteral("MenuItem2"), QStringLiteral("Open"), QStringLiteral("打开")},
        {QStringLiteral("MenuItem3"), QStringLiteral("Play"), QStringLiteral("播放")},
        {QStringLiteral("MenuItem4"), QStringLiteral("Stop"), QStringLiteral("停止")},
        {QStringLiteral("MenuItem12"), QStringLiteral("Convert to Wav"), QStringLiteral("转换为wav格式")},
        {QStringLiteral("MenuItem5"), QStringLiteral("Auto Play Droped Files"), QStringLiteral("自动播放拖放的文件")},
        {QStringLiteral("MenuItem17"), QStringLiteral("Repeat"), QStringLiteral("单曲循环")},
        {QStringLiteral("MenuItem16"), QStringLiteral("Show Console"), QStringLiteral("显示控制台")},
        {QStringLiteral("MenuItem6"), QStringLiteral("Exit"), QStringLiteral("退出")},
        {QStringLiteral("MenuItem7"), QStringLiteral("&SoundFont"), QStringLiteral("音源(&S)")},
        {QStringLiteral("MenuItem10"), QStringLiteral("Select SoundFont..."), QStringLiteral("选择SoundFont...")},
        {QStringLiteral("MenuItem18"), QStringLiteral("Advanced..."), QStringLiteral("高级...")},
        {QStringLiteral("MenuItem19"), QStringLiteral("&Options"), QStringLiteral("选项(&O)")},
        {QStringLiteral("MenuItem20"), QStringLiteral("Reset playerConfig File"), QStringLiteral("重置播放器配置文件")},
        {QStringLiteral("MenuItem13"), QStringLiteral("&Help"), QStringLiteral("帮助(&H)")},
        {QStringLiteral("MenuItem14"), QStringLiteral("Help"), QStringLiteral("帮助")},
        {QStringLiteral("MenuItem15"), QStringLiteral("About"), QStringLiteral("关于")},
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
    static const QList<CaptionRow> table{
        {QStringLiteral("ConvertToMenu"), QStringLiteral("Convert to"), QStringLiteral("转换格式")},
        {QStringLiteral("ConvertTo-wav"), QStringLiteral("WAV"), QStringLiteral("WAV格式")},
        {QStringLiteral("ConvertTo-flac"), QStringLiteral("FLAC"), QStringLiteral("FLAC格式")},
        {QStringLiteral("ConvertTo-ogg"), QStringLiteral("Ogg Vorbis"), QStringLiteral("Ogg Vorbis格式")},
        {QStringLiteral("ConversionsAtOnceMenu"), QStringLiteral("Conversions at once"), QStringLiteral("同时转换数")},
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
