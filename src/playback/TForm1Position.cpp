// The length of the loaded file and the position while it plays, shown in
// the free space under the file name: "01:23 / 04:56". The position is the
// clock's own count, so it stops with the clock when the piece is paused.
// Left of it, how far the running conversions are.
#include "app/TForm1.h"

#include "playback/Clock.h"
#include "playback/MidiLength.h"
#include "playback/ProgressBoard.h"

#include <QLabel>

void TForm1::createProgressControls()
{
    PositionText = new QLabel(centralWidget());
    PositionText->setObjectName(QStringLiteral("PositionText"));
    PositionText->setGeometry(388, 64, 100, 15);
    PositionText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ProgressText = new QLabel(centralWidget());
    ProgressText->setObjectName(QStringLiteral("ProgressText"));
    ProgressText->setGeometry(145, 64, 240, 15);
}

ProgressBoard &TForm1::conversionProgress()
{
    // Made on first use: the console it writes to comes after these controls.
    if (!progressBoard)
        progressBoard = new ProgressBoard(ProgressText, Memo1, [this] { return languageCHS; }, this);
    return *progressBoard;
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
