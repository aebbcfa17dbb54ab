<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>Button1</name>
    <message>
        <source>Play</source>
        <translation>播放</translation>
    </message>
</context>
<context>
    <name>Button4</name>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>恢复</translation>
    </message>
</context>
<context>
    <name>Button5</name>
    <message>
        <source>Load from Directory</source>
        <translation>从路径加载</translation>
    </message>
</context>
<context>
    <name>Button6</name>
    <message>
        <source>Play this List</source>
        <translation>播放本列表</translation>
    </message>
</context>
<context>
    <name>Button7</name>
    <message>
        <source>Convert this List</source>
        <translation>批量格式转换</translation>
    </message>
    <message>
        <source>Converting...</source>
        <translation>转换中...</translation>
    </message>
</context>
<context>
    <name>Button8</name>
    <message>
        <source>Save List</source>
        <translation>保存列表</translation>
    </message>
</context>
<context>
    <name>Button9</name>
    <message>
        <source>Load List</source>
        <translation>载入列表</translation>
    </message>
</context>
<context>
    <name>Button2</name>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
</context>
<context>
    <name>Button3</name>
    <message>
        <source>Convert to Wav</source>
        <translation>转换成wav格式</translation>
    </message>
    <message>
        <source>Converting...</source>
        <translation>转换中...</translation>
    </message>
    <message>
        <source>Convert to Wav</source>
        <comment>after use</comment>
        <translation>转换为wav格式</translation>
    </message>
    <message>
        <source>Convert to FLAC</source>
        <translation>转换成flac格式</translation>
    </message>
    <message>
        <source>Convert to FLAC</source>
        <comment>after use</comment>
        <translation>转换为flac格式</translation>
    </message>
    <message>
        <source>Convert to Ogg</source>
        <translation>转换成ogg格式</translation>
    </message>
    <message>
        <source>Convert to Ogg</source>
        <comment>after use</comment>
        <translation>转换为ogg格式</translation>
    </message>
</context>
<context>
    <name>MenuItem1</name>
    <message>
        <source>&amp;File</source>
        <translation>文件(&amp;F)</translation>
    </message>
</context>
<context>
    <name>MenuItem2</name>
    <message>
        <source>&amp;Open</source>
        <translation>打开(&amp;O)</translation>
    </message>
</context>
<context>
    <name>MenuItem3</name>
    <message>
        <source>&amp;Play</source>
        <translation>播放(&amp;P)</translation>
    </message>
</context>
<context>
    <name>MenuItem4</name>
    <message>
        <source>&amp;Stop</source>
        <translation>停止(&amp;S)</translation>
    </message>
</context>
<context>
    <name>MenuItem12</name>
    <message>
        <source>&amp;Convert to Wav</source>
        <translation>转换为wav格式(&amp;C)</translation>
    </message>
    <message>
        <source>Convert to Wav</source>
        <translation>转换为wav格式</translation>
    </message>
    <message>
        <source>Convert to FLAC</source>
        <translation>转换为flac格式</translation>
    </message>
    <message>
        <source>Convert to Ogg</source>
        <translation>转换为ogg格式</translation>
    </message>
</context>
<context>
    <name>MenuItem5</name>
    <message>
        <source>&amp;Auto Play Droped Files</source>
        <translation>自动播放拖放的文件(&amp;A)</translation>
    </message>
</context>
<context>
    <name>MenuItem17</name>
    <message>
        <source>&amp;Repeat</source>
        <translation>单曲循环(&amp;R)</translation>
    </message>
</context>
<context>
    <name>MenuItem16</name>
    <message>
        <source>S&amp;how Console</source>
        <translation>显示控制台(&amp;H)</translation>
    </message>
</context>
<context>
    <name>MenuItem6</name>
    <message>
        <source>E&amp;xit</source>
        <translation>退出(&amp;X)</translation>
    </message>
</context>
<context>
    <name>MenuItem7</name>
    <message>
        <source>&amp;SoundFont</source>
        <translation>音源(&amp;S)</translation>
    </message>
</context>
<context>
    <name>MenuItem10</name>
    <message>
        <source>&amp;Select SoundFont...</source>
        <translation>选择SoundFont...(&amp;S)</translation>
    </message>
</context>
<context>
    <name>MenuItem18</name>
    <message>
        <source>&amp;Advanced...</source>
        <translation>高级...(&amp;A)</translation>
    </message>
</context>
<context>
    <name>MenuItem19</name>
    <message>
        <source>&amp;Options</source>
        <translation>选项(&amp;O)</translation>
    </message>
</context>
<context>
    <name>MenuItem20</name>
    <message>
        <source>&amp;Reset playerConfig File</source>
        <translation>重置播放器配置文件(&amp;R)</translation>
    </message>
</context>
<context>
    <name>MenuItemOpenMidiFiles</name>
    <message>
        <source>Open &amp;MIDI Files with Velquint</source>
        <translation>用 Velquint 打开 MIDI 文件(&amp;M)</translation>
    </message>
</context>
<context>
    <name>MenuItem13</name>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
</context>
<context>
    <name>MenuItem14</name>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
</context>
<context>
    <name>MenuItem15</name>
    <message>
        <source>&amp;About</source>
        <translation>关于(&amp;A)</translation>
    </message>
</context>
<context>
    <name>ConvertToMenu</name>
    <message>
        <source>&amp;Convert to</source>
        <translation>转换格式(&amp;C)</translation>
    </message>
</context>
<context>
    <name>ConvertTo-wav</name>
    <message>
        <source>&amp;WAV</source>
        <translation>WAV格式(&amp;W)</translation>
    </message>
</context>
<context>
    <name>ConvertTo-flac</name>
    <message>
        <source>&amp;FLAC</source>
        <translation>FLAC格式(&amp;F)</translation>
    </message>
</context>
<context>
    <name>ConvertTo-ogg</name>
    <message>
        <source>&amp;Ogg Vorbis</source>
        <translation>Ogg Vorbis格式(&amp;O)</translation>
    </message>
</context>
<context>
    <name>ConversionsAtOnceMenu</name>
    <message>
        <source>Co&amp;nversions at once</source>
        <translation>同时转换数(&amp;N)</translation>
    </message>
</context>
<context>
    <name>PlaybackMenu</name>
    <message>
        <source>Pla&amp;yback</source>
        <translation>播放控制(&amp;Y)</translation>
    </message>
</context>
<context>
    <name>MenuItemForward</name>
    <message>
        <source>&amp;Forward 5 s</source>
        <translation>快进 5 秒(&amp;F)</translation>
    </message>
</context>
<context>
    <name>MenuItemBack</name>
    <message>
        <source>&amp;Back 5 s</source>
        <translation>后退 5 秒(&amp;B)</translation>
    </message>
</context>
<context>
    <name>MenuItemToStart</name>
    <message>
        <source>To the &amp;Start</source>
        <translation>回到开头(&amp;S)</translation>
    </message>
</context>
<context>
    <name>MenuItemFaster</name>
    <message>
        <source>Fas&amp;ter</source>
        <translation>加快(&amp;T)</translation>
    </message>
</context>
<context>
    <name>MenuItemSlower</name>
    <message>
        <source>Slo&amp;wer</source>
        <translation>减慢(&amp;W)</translation>
    </message>
</context>
<context>
    <name>MenuItemKeyUp</name>
    <message>
        <source>&amp;Higher Key</source>
        <translation>升调(&amp;H)</translation>
    </message>
</context>
<context>
    <name>MenuItemKeyDown</name>
    <message>
        <source>&amp;Lower Key</source>
        <translation>降调(&amp;L)</translation>
    </message>
</context>
<context>
    <name>MenuItemLouder</name>
    <message>
        <source>L&amp;ouder</source>
        <translation>增大音量(&amp;O)</translation>
    </message>
</context>
<context>
    <name>MenuItemQuieter</name>
    <message>
        <source>&amp;Quieter</source>
        <translation>减小音量(&amp;Q)</translation>
    </message>
</context>
<context>
    <name>MenuItemNormalTempoKeyVolume</name>
    <message>
        <source>&amp;Normal Tempo, Key and Volume</source>
        <translation>恢复正常速度、音调和音量(&amp;N)</translation>
    </message>
</context>
<context>
    <name>MenuItemKeepTempoKeyVolume</name>
    <message>
        <source>&amp;Keep Them for the Next Piece</source>
        <translation>下一首保持这些设置(&amp;K)</translation>
    </message>
</context>
<context>
    <name>MenuItemShowChannels</name>
    <message>
        <source>Show &amp;Channels</source>
        <translation>显示通道(&amp;C)</translation>
    </message>
</context>
<context>
    <name>MenuItemHearAllChannels</name>
    <message>
        <source>Hear &amp;All Channels</source>
        <translation>播放全部通道(&amp;A)</translation>
    </message>
</context>
<context>
    <name>MenuItemApplyNow</name>
    <message>
        <source>A&amp;pply to What Plays Now</source>
        <translation>应用于正在播放的乐曲(&amp;P)</translation>
    </message>
</context>
<context>
    <name>StaticText1</name>
    <message>
        <source>No file Loaded.</source>
        <translation>没有文件被加载.</translation>
    </message>
</context>
<context>
    <name>Label1</name>
    <message>
        <source>No File Loaded</source>
        <translation>没有文件被加载.</translation>
    </message>
</context>
<context>
    <name>TempoKeyVolumeText</name>
    <message>
        <source>Tempo %1%  Key %2  Vol %3%</source>
        <translation>速度 %1%  音调 %2  音量 %3%</translation>
    </message>
</context>
<context>
    <name>ProgressText</name>
    <message>
        <source>Converted %1</source>
        <translation>已转换 %1</translation>
    </message>
    <message>
        <source>Entry %1 of %2: %3</source>
        <translation>第 %1 项，共 %2 项：%3</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>this program will convert the files from the one you selected to the end one</source>
        <translation>将批量转换从您当前选中的项到最后一项</translation>
    </message>
    <message>
        <source>Open MIDI files with Velquint?

A double-click on a MIDI file in the file manager then opens it in Velquint. You can also do this later with Options &gt; Open MIDI Files with Velquint.</source>
        <translation>用 Velquint 打开 MIDI 文件吗？

之后在文件管理器中双击 MIDI 文件，它就会在 Velquint 中打开。以后也可以在“选项”&gt;“用 Velquint 打开 MIDI 文件”中设置。</translation>
    </message>
    <message>
        <source>Velquint could not be made the program that opens MIDI files:
%1</source>
        <translation>未能将 Velquint 设为 MIDI 文件的默认程序：
%1</translation>
    </message>
</context>
<context>
    <name>Form3</name>
    <message>
        <source>From the Velquint project: free software under the GNU GPL, version 3 or later</source>
        <translation>来自 Velquint 项目：自由软件，依据 GNU 通用公共许可证第 3 版或更高版本发布</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>Velquint Help
You can open a file by dropping a file into this application or use File-Open
Then you can play it or convert to a wave file
The wave file output folder is the same as the source file folder

This player supports SoundFont Technology
You can change the SoundFont used by the player by using the SoundFont Menu

This Player support PlayList function. You can use this function to manager your midi files

Updates and other notes: see the README that came with Velquint</source>
        <translation>Velquint使用帮助
你可以通过拖放文件到本程序框体或通过点击“文件”&gt;“打开”来打开一个midi文件
之后您就可以通过本程序来播放此文件或将文件转换为wav格式的文件了。
若要转换wav格式，输出的文件将与源文件所在目录相同

本播放器支持使用音源（SoundFont）并提供了一套较为方便的音源配置方案
你可以“音源”菜单来方便的配置本播放器所使用的音源。

本播放器支持播放列表功能，你可以通过文件夹的方式方便的导入你的mid文件
您也能通过这个方式批量转换mid到wav格式。你可以通过Insert和Delete键调整列表。

更新和其他说明：请参阅随Velquint附带的README文件</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>English</source>
        <translation>中文</translation>
    </message>
</context>
<context>
    <name>Accessible</name>
    <message>
        <source>Console</source>
        <translation>控制台</translation>
    </message>
    <message>
        <source>Console output</source>
        <translation>控制台输出</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Play List</source>
        <translation>播放列表</translation>
    </message>
    <message>
        <source>Play List entries</source>
        <translation>播放列表项目</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>播放位置</translation>
    </message>
    <message>
        <source>Play List paths</source>
        <translation>播放列表路径</translation>
    </message>
    <message>
        <source>%1 min %2 s</source>
        <translation>%1 分 %2 秒</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1，共 %2</translation>
    </message>
</context>
</TS>
