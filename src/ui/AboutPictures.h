#pragma once

#include <QPixmap>

// The two pictures of the About window, drawn rather than loaded so that the
// program needs no image files: the maker's is a note on the program's
// badge, the project's a five-bar waveform. Square, `size` pixels wide.
QPixmap makerPicture(int size);
QPixmap projectPicture(int size);
