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
    <name>MenuItemLoopA</name>
    <message>
        <source>Loop &amp;Point A Here</source>
        <translation>在此设循环起点 A(&amp;P)</translation>
    </message>
</context>
<context>
    <name>MenuItemLoopB</name>
    <message>
        <source>Loop Point B Here, an&amp;d Loop</source>
        <translation>在此设循环终点 B 并循环(&amp;D)</translation>
    </message>
</context>
<context>
    <name>MenuItemEndLoop</name>
    <message>
        <source>&amp;End the Loop</source>
        <translation>结束循环(&amp;E)</translation>
    </message>
</context>
<context>
    <name>MenuItemRepeatList</name>
    <message>
        <source>&amp;Repeat the List</source>
        <translation>列表循环(&amp;R)</translation>
    </message>
</context>
<context>
    <name>MenuItemShuffleList</name>
    <message>
        <source>Sh&amp;uffle the List</source>
        <translation>随机播放列表(&amp;U)</translation>
    </message>
</context>
<context>
    <name>MenuItemImportList</name>
    <message>
        <source>I&amp;mport a List...</source>
        <translation>导入播放列表(&amp;M)...</translation>
    </message>
</context>
<context>
    <name>MenuItemExportList</name>
    <message>
        <source>Expor&amp;t the List...</source>
        <translation>导出播放列表(&amp;T)...</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Import a Play List</source>
        <translation>导入播放列表</translation>
    </message>
    <message>
        <source>Export the Play List</source>
        <translation>导出播放列表</translation>
    </message>
</context>
<context>
    <name>ListFilter</name>
    <message>
        <source>Filter</source>
        <translation>筛选</translation>
    </message>
</context>
<context>
    <name>MenuItemRememberSession</name>
    <message>
        <source>&amp;Bring Back the Last Session</source>
        <translation>启动时恢复上次的列表和皮肤(&amp;B)</translation>
    </message>
</context>
<context>
    <name>MenuItemSortByName</name>
    <message>
        <source>Sort by &amp;Name</source>
        <translation>按名称排序(&amp;N)</translation>
    </message>
</context>
<context>
    <name>MenuItemSortByPath</name>
    <message>
        <source>Sort by &amp;Path</source>
        <translation>按路径排序(&amp;P)</translation>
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
        <source>Filter the Play List</source>
        <translation>筛选播放列表</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Click a channel to mute it, Ctrl and click to solo it; or type its number, with Ctrl to solo. 0 hears every channel again.</source>
        <translation>单击通道将其静音，按住 Ctrl 单击则独奏；也可键入通道号，按住 Ctrl 为独奏。按 0 重新听到全部通道。</translation>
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
<context>
    <name>Instruments</name>
    <message>
        <source>Acoustic Grand Piano</source>
        <translation>大钢琴</translation>
    </message>
    <message>
        <source>Bright Acoustic Piano</source>
        <translation>明亮钢琴</translation>
    </message>
    <message>
        <source>Electric Grand Piano</source>
        <translation>电钢琴</translation>
    </message>
    <message>
        <source>Honky-tonk Piano</source>
        <translation>酒吧钢琴</translation>
    </message>
    <message>
        <source>Electric Piano 1</source>
        <translation>电钢琴 1</translation>
    </message>
    <message>
        <source>Electric Piano 2</source>
        <translation>电钢琴 2</translation>
    </message>
    <message>
        <source>Harpsichord</source>
        <translation>羽管键琴</translation>
    </message>
    <message>
        <source>Clavinet</source>
        <translation>击弦古钢琴</translation>
    </message>
    <message>
        <source>Celesta</source>
        <translation>钢片琴</translation>
    </message>
    <message>
        <source>Glockenspiel</source>
        <translation>钟琴</translation>
    </message>
    <message>
        <source>Music Box</source>
        <translation>八音盒</translation>
    </message>
    <message>
        <source>Vibraphone</source>
        <translation>颤音琴</translation>
    </message>
    <message>
        <source>Marimba</source>
        <translation>马林巴琴</translation>
    </message>
    <message>
        <source>Xylophone</source>
        <translation>木琴</translation>
    </message>
    <message>
        <source>Tubular Bells</source>
        <translation>管钟</translation>
    </message>
    <message>
        <source>Dulcimer</source>
        <translation>扬琴</translation>
    </message>
    <message>
        <source>Drawbar Organ</source>
        <translation>击杆风琴</translation>
    </message>
    <message>
        <source>Percussive Organ</source>
        <translation>打击风琴</translation>
    </message>
    <message>
        <source>Rock Organ</source>
        <translation>摇滚风琴</translation>
    </message>
    <message>
        <source>Church Organ</source>
        <translation>教堂管风琴</translation>
    </message>
    <message>
        <source>Reed Organ</source>
        <translation>簧风琴</translation>
    </message>
    <message>
        <source>Accordion</source>
        <translation>手风琴</translation>
    </message>
    <message>
        <source>Harmonica</source>
        <translation>口琴</translation>
    </message>
    <message>
        <source>Tango Accordion</source>
        <translation>探戈手风琴</translation>
    </message>
    <message>
        <source>Acoustic Guitar (nylon)</source>
        <translation>尼龙弦吉他</translation>
    </message>
    <message>
        <source>Acoustic Guitar (steel)</source>
        <translation>钢弦吉他</translation>
    </message>
    <message>
        <source>Electric Guitar (jazz)</source>
        <translation>爵士电吉他</translation>
    </message>
    <message>
        <source>Electric Guitar (clean)</source>
        <translation>清音电吉他</translation>
    </message>
    <message>
        <source>Electric Guitar (muted)</source>
        <translation>闷音电吉他</translation>
    </message>
    <message>
        <source>Overdriven Guitar</source>
        <translation>过载吉他</translation>
    </message>
    <message>
        <source>Distortion Guitar</source>
        <translation>失真吉他</translation>
    </message>
    <message>
        <source>Guitar Harmonics</source>
        <translation>吉他泛音</translation>
    </message>
    <message>
        <source>Acoustic Bass</source>
        <translation>原声贝斯</translation>
    </message>
    <message>
        <source>Electric Bass (finger)</source>
        <translation>指弹电贝斯</translation>
    </message>
    <message>
        <source>Electric Bass (pick)</source>
        <translation>拨片电贝斯</translation>
    </message>
    <message>
        <source>Fretless Bass</source>
        <translation>无品贝斯</translation>
    </message>
    <message>
        <source>Slap Bass 1</source>
        <translation>击弦贝斯 1</translation>
    </message>
    <message>
        <source>Slap Bass 2</source>
        <translation>击弦贝斯 2</translation>
    </message>
    <message>
        <source>Synth Bass 1</source>
        <translation>合成贝斯 1</translation>
    </message>
    <message>
        <source>Synth Bass 2</source>
        <translation>合成贝斯 2</translation>
    </message>
    <message>
        <source>Violin</source>
        <translation>小提琴</translation>
    </message>
    <message>
        <source>Viola</source>
        <translation>中提琴</translation>
    </message>
    <message>
        <source>Cello</source>
        <translation>大提琴</translation>
    </message>
    <message>
        <source>Contrabass</source>
        <translation>低音提琴</translation>
    </message>
    <message>
        <source>Tremolo Strings</source>
        <translation>弦乐震音</translation>
    </message>
    <message>
        <source>Pizzicato Strings</source>
        <translation>弦乐拨奏</translation>
    </message>
    <message>
        <source>Orchestral Harp</source>
        <translation>竖琴</translation>
    </message>
    <message>
        <source>Timpani</source>
        <translation>定音鼓</translation>
    </message>
    <message>
        <source>String Ensemble 1</source>
        <translation>弦乐合奏 1</translation>
    </message>
    <message>
        <source>String Ensemble 2</source>
        <translation>弦乐合奏 2</translation>
    </message>
    <message>
        <source>Synth Strings 1</source>
        <translation>合成弦乐 1</translation>
    </message>
    <message>
        <source>Synth Strings 2</source>
        <translation>合成弦乐 2</translation>
    </message>
    <message>
        <source>Choir Aahs</source>
        <translation>合唱“啊”</translation>
    </message>
    <message>
        <source>Voice Oohs</source>
        <translation>人声“哦”</translation>
    </message>
    <message>
        <source>Synth Voice</source>
        <translation>合成人声</translation>
    </message>
    <message>
        <source>Orchestra Hit</source>
        <translation>管弦乐齐奏</translation>
    </message>
    <message>
        <source>Trumpet</source>
        <translation>小号</translation>
    </message>
    <message>
        <source>Trombone</source>
        <translation>长号</translation>
    </message>
    <message>
        <source>Tuba</source>
        <translation>大号</translation>
    </message>
    <message>
        <source>Muted Trumpet</source>
        <translation>弱音小号</translation>
    </message>
    <message>
        <source>French Horn</source>
        <translation>圆号</translation>
    </message>
    <message>
        <source>Brass Section</source>
        <translation>铜管组</translation>
    </message>
    <message>
        <source>Synth Brass 1</source>
        <translation>合成铜管 1</translation>
    </message>
    <message>
        <source>Synth Brass 2</source>
        <translation>合成铜管 2</translation>
    </message>
    <message>
        <source>Soprano Sax</source>
        <translation>高音萨克斯</translation>
    </message>
    <message>
        <source>Alto Sax</source>
        <translation>中音萨克斯</translation>
    </message>
    <message>
        <source>Tenor Sax</source>
        <translation>次中音萨克斯</translation>
    </message>
    <message>
        <source>Baritone Sax</source>
        <translation>上低音萨克斯</translation>
    </message>
    <message>
        <source>Oboe</source>
        <translation>双簧管</translation>
    </message>
    <message>
        <source>English Horn</source>
        <translation>英国管</translation>
    </message>
    <message>
        <source>Bassoon</source>
        <translation>巴松</translation>
    </message>
    <message>
        <source>Clarinet</source>
        <translation>单簧管</translation>
    </message>
    <message>
        <source>Piccolo</source>
        <translation>短笛</translation>
    </message>
    <message>
        <source>Flute</source>
        <translation>长笛</translation>
    </message>
    <message>
        <source>Recorder</source>
        <translation>竖笛</translation>
    </message>
    <message>
        <source>Pan Flute</source>
        <translation>排箫</translation>
    </message>
    <message>
        <source>Blown Bottle</source>
        <translation>吹瓶</translation>
    </message>
    <message>
        <source>Shakuhachi</source>
        <translation>尺八</translation>
    </message>
    <message>
        <source>Whistle</source>
        <translation>哨</translation>
    </message>
    <message>
        <source>Ocarina</source>
        <translation>陶笛</translation>
    </message>
    <message>
        <source>Lead 1 (square)</source>
        <translation>主音 1（方波）</translation>
    </message>
    <message>
        <source>Lead 2 (sawtooth)</source>
        <translation>主音 2（锯齿波）</translation>
    </message>
    <message>
        <source>Lead 3 (calliope)</source>
        <translation>主音 3（汽笛风琴）</translation>
    </message>
    <message>
        <source>Lead 4 (chiff)</source>
        <translation>主音 4（吹管）</translation>
    </message>
    <message>
        <source>Lead 5 (charang)</source>
        <translation>主音 5（沙朗）</translation>
    </message>
    <message>
        <source>Lead 6 (voice)</source>
        <translation>主音 6（人声）</translation>
    </message>
    <message>
        <source>Lead 7 (fifths)</source>
        <translation>主音 7（五度）</translation>
    </message>
    <message>
        <source>Lead 8 (bass + lead)</source>
        <translation>主音 8（贝斯加主音）</translation>
    </message>
    <message>
        <source>Pad 1 (new age)</source>
        <translation>背景 1（新世纪）</translation>
    </message>
    <message>
        <source>Pad 2 (warm)</source>
        <translation>背景 2（温暖）</translation>
    </message>
    <message>
        <source>Pad 3 (polysynth)</source>
        <translation>背景 3（复音合成）</translation>
    </message>
    <message>
        <source>Pad 4 (choir)</source>
        <translation>背景 4（合唱）</translation>
    </message>
    <message>
        <source>Pad 5 (bowed)</source>
        <translation>背景 5（弓弦）</translation>
    </message>
    <message>
        <source>Pad 6 (metallic)</source>
        <translation>背景 6（金属）</translation>
    </message>
    <message>
        <source>Pad 7 (halo)</source>
        <translation>背景 7（光环）</translation>
    </message>
    <message>
        <source>Pad 8 (sweep)</source>
        <translation>背景 8（扫掠）</translation>
    </message>
    <message>
        <source>FX 1 (rain)</source>
        <translation>效果 1（雨声）</translation>
    </message>
    <message>
        <source>FX 2 (soundtrack)</source>
        <translation>效果 2（音轨）</translation>
    </message>
    <message>
        <source>FX 3 (crystal)</source>
        <translation>效果 3（水晶）</translation>
    </message>
    <message>
        <source>FX 4 (atmosphere)</source>
        <translation>效果 4（大气）</translation>
    </message>
    <message>
        <source>FX 5 (brightness)</source>
        <translation>效果 5（明亮）</translation>
    </message>
    <message>
        <source>FX 6 (goblins)</source>
        <translation>效果 6（鬼怪）</translation>
    </message>
    <message>
        <source>FX 7 (echoes)</source>
        <translation>效果 7（回声）</translation>
    </message>
    <message>
        <source>FX 8 (sci-fi)</source>
        <translation>效果 8（科幻）</translation>
    </message>
    <message>
        <source>Sitar</source>
        <translation>西塔琴</translation>
    </message>
    <message>
        <source>Banjo</source>
        <translation>班卓琴</translation>
    </message>
    <message>
        <source>Shamisen</source>
        <translation>三味线</translation>
    </message>
    <message>
        <source>Koto</source>
        <translation>筝</translation>
    </message>
    <message>
        <source>Kalimba</source>
        <translation>卡林巴琴</translation>
    </message>
    <message>
        <source>Bagpipe</source>
        <translation>风笛</translation>
    </message>
    <message>
        <source>Fiddle</source>
        <translation>民间提琴</translation>
    </message>
    <message>
        <source>Shanai</source>
        <translation>唢呐</translation>
    </message>
    <message>
        <source>Tinkle Bell</source>
        <translation>叮当铃</translation>
    </message>
    <message>
        <source>Agogo</source>
        <translation>阿哥哥鼓</translation>
    </message>
    <message>
        <source>Steel Drums</source>
        <translation>钢鼓</translation>
    </message>
    <message>
        <source>Woodblock</source>
        <translation>木鱼</translation>
    </message>
    <message>
        <source>Taiko Drum</source>
        <translation>太鼓</translation>
    </message>
    <message>
        <source>Melodic Tom</source>
        <translation>通通鼓</translation>
    </message>
    <message>
        <source>Synth Drum</source>
        <translation>合成鼓</translation>
    </message>
    <message>
        <source>Reverse Cymbal</source>
        <translation>反向镲</translation>
    </message>
    <message>
        <source>Guitar Fret Noise</source>
        <translation>吉他换把杂音</translation>
    </message>
    <message>
        <source>Breath Noise</source>
        <translation>呼吸声</translation>
    </message>
    <message>
        <source>Seashore</source>
        <translation>海浪</translation>
    </message>
    <message>
        <source>Bird Tweet</source>
        <translation>鸟鸣</translation>
    </message>
    <message>
        <source>Telephone Ring</source>
        <translation>电话铃</translation>
    </message>
    <message>
        <source>Helicopter</source>
        <translation>直升机</translation>
    </message>
    <message>
        <source>Applause</source>
        <translation>掌声</translation>
    </message>
    <message>
        <source>Gunshot</source>
        <translation>枪声</translation>
    </message>
    <message>
        <source>Standard Kit</source>
        <translation>标准鼓组</translation>
    </message>
    <message>
        <source>Room Kit</source>
        <translation>房间鼓组</translation>
    </message>
    <message>
        <source>Power Kit</source>
        <translation>力量鼓组</translation>
    </message>
    <message>
        <source>Electronic Kit</source>
        <translation>电子鼓组</translation>
    </message>
    <message>
        <source>TR-808 Kit</source>
        <translation>TR-808 鼓组</translation>
    </message>
    <message>
        <source>Jazz Kit</source>
        <translation>爵士鼓组</translation>
    </message>
    <message>
        <source>Brush Kit</source>
        <translation>刷子鼓组</translation>
    </message>
    <message>
        <source>Orchestra Kit</source>
        <translation>管弦乐鼓组</translation>
    </message>
    <message>
        <source>Sound Effects Kit</source>
        <translation>音效鼓组</translation>
    </message>
</context>
<context>
    <name>FileInformation</name>
    <message>
        <source>Title</source>
        <translation>标题</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>版权</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>格式</translation>
    </message>
    <message>
        <source>Tracks</source>
        <translation>音轨数</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>长度</translation>
    </message>
    <message>
        <source>Tempo</source>
        <translation>速度</translation>
    </message>
    <message>
        <source>Time signature</source>
        <translation>拍号</translation>
    </message>
    <message>
        <source>Key signature</source>
        <translation>调号</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>复位</translation>
    </message>
    <message>
        <source>Lyrics</source>
        <translation>歌词</translation>
    </message>
    <message>
        <source>Track names</source>
        <translation>音轨名称</translation>
    </message>
    <message>
        <source>Markers</source>
        <translation>标记</translation>
    </message>
    <message>
        <source>Texts</source>
        <translation>文本</translation>
    </message>
    <message>
        <source>Instruments</source>
        <translation>乐器</translation>
    </message>
    <message>
        <source>Division</source>
        <translation>时间分辨率</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>有</translation>
    </message>
    <message>
        <source>none</source>
        <translation>无</translation>
    </message>
    <message>
        <source>none given</source>
        <translation>未指定</translation>
    </message>
    <message>
        <source>%1 beats a minute</source>
        <translation>每分钟 %1 拍</translation>
    </message>
    <message>
        <source>%1 ticks a quarter note</source>
        <translation>每四分音符 %1 刻</translation>
    </message>
    <message>
        <source>%1 frames a second, %2 ticks a frame</source>
        <translation>每秒 %1 帧，每帧 %2 刻</translation>
    </message>
    <message>
        <source>%1 minor</source>
        <translation>%1 小调</translation>
    </message>
    <message>
        <source>%1 major</source>
        <translation>%1 大调</translation>
    </message>
    <message>
        <source>Information: %1</source>
        <translation>信息：%1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read as a MIDI file.</source>
        <translation>无法将“%1”读取为 MIDI 文件。</translation>
    </message>
</context>
<context>
    <name>MenuItemInformation</name>
    <message>
        <source>&amp;Information...</source>
        <translation>信息...(&amp;I)</translation>
    </message>
</context>
</TS>
