#pragma once

#include <QByteArrayView>
#include <QString>

// The texts inside a MIDI file (lyrics, track names, copyright) carry no word
// of their encoding: karaoke files from China, Taiwan, Japan and Korea hold
// them in the code pages of their day, and TiMidity++ passes the bytes on as
// they are. This guesses a file's encoding from all of its texts at once (a
// syllable alone says too little) and decodes each text with it, as the
// program reads file names (GB18030 first for Chinese).
namespace TextEncoding {

enum class Encoding { Unknown, Utf8, Gb18030, Big5, ShiftJis, EucKr, Latin1 };

// The encoding that reads `sample` best: valid UTF-8 as UTF-8; else the CJK
// code page in which the bytes decode without error into the characters its
// language uses most (Latin-1 when none does); Unknown for ASCII alone.
Encoding guess(QByteArrayView sample);

// `bytes` in `encoding`; Unknown guesses from the bytes themselves. Bytes
// the encoding cannot read make it fall back on Latin-1, so every byte shows.
QString decode(QByteArrayView bytes, Encoding encoding);

} // namespace TextEncoding
