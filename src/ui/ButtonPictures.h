#pragma once

#include <QIcon>

// The pictures of the Play, Pause and Stop buttons: the desktop's icon theme
// where it has them, otherwise the program's own drawings.
struct ButtonPictures
{
    ButtonPictures();
    QIcon play;
    QIcon pause;
    QIcon stop;
};
