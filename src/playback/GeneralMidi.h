#pragma once

#include <QString>

// The names General MIDI gives the 128 programs, and the GS drum kits a
// drum channel's program picks, in English; the window shows them in its
// language through the "Instruments" texts.
namespace GeneralMidi {

constexpr int kDrumChannel = 9; // channel 10, counted from 1

// "Acoustic Grand Piano" for 0; empty outside 0-127.
QString instrumentName(int program);

// The kit a drum channel's program picks: "Standard Kit" for 0-7, "Room Kit"
// for 8-15 and so on, as GS lays them out.
QString drumKitName(int program);

} // namespace GeneralMidi
