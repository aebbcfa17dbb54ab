// The length of the loaded file and the position while it plays, shown in
// the free space under the file name: "01:23 / 04:56". The position is the
// clock's own count, so it stops with the clock when the piece is paused.
#include "app/TForm1.h"

#include "playback/Clock.h"
#include "playback/MidiLength.h"

#include <QLabel>

void TForm1::createPositionControls()
{
    PositionText = new QLabel(centralWidget());
    PositionText->setObjectName(QStringLiteral("PositionText"));
    PositionText->setGeometry(328, 64, 160, 15);
    PositionText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TForm1::showLengthOf(const QString &path)
{
    loadedPiece.shown = true;
    loadedPiece.lengthMs = MidiLength::fileLengthMs(path);
    showPosition();
}

void TForm1::showPosition()
{
    if (!loadedPiece.shown)
        return;
    PositionText->setText(clockText(elapsedMinutes, elapsedSeconds) + QStringLiteral(" / ")
                          + MidiLength::lengthText(loadedPiece.lengthMs));
}
