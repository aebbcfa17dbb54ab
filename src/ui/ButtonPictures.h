#pragma once

#include <QIcon>

// The pictures of the Play, Pause and Stop buttons: the program's own
// drawings. They look alike on every desktop, and no icon theme is searched
// before the window can show (a theme look-up costs start-up dearly).
struct ButtonPictures
{
    ButtonPictures();
    QIcon play;
    QIcon pause;
    QIcon stop;
};
