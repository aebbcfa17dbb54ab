/*
 * Keeps a fixed table that maps each phase of the window's commands to the controls it switches
 * on, switches off and gives a new caption. windowPhases() builds the table once and returns all
 * of it, while windowPhase() searches it for one row. WindowState::apply() carries that row out,
 * so what a command shows is changed here, as data.
 */
#include "commands/WindowPhases.h"

namespace {
const QString kPlay = QStringLiteral("Button1");
const QString kStop = QStringLiteral("Button2");
const QString kConvert = QStringLiteral("Button3");
const QString kPause = QStringLiteral("Button4");
const QString kConvertList = QStringLiteral("Button7");
const QString kMenuPlay = QStringLiteral("MenuItem3");
const QString kMenuStop = QStringLiteral("MenuItem4");
const QString kMenuConvert = QStringLiteral("MenuItem12");
// Button7 is also kConvertList, so the panel rows and the list conversion rows switch the same
// button, and the phase applied last decides its state.
const QStringList kPanelButtons{QStringLiteral("Button5"), QStringLiteral("Button6"), QStringLiteral("Button7"),
                                QStringLiteral("Button8"), QStringLiteral("Button9")};
const QString kConverting = QStringLiteral("Converting...");
} // namespace

const QList<WindowPhaseRow> &windowPhases()
{
    using P = WindowPhase;
    // Built on the first call from the string constants above, so a static initialiser in another
    // file must not rely on it. The fields run phase, enabled, disabled, captions,
    // englishCaptions; a row that leaves out the last gets false.
    static const QList<WindowPhaseRow> table{
        {P::FileOpened, {kPlay, kPause, kConvert, kMenuConvert}, {}, {}},
        {P::FileLoaded, {kPlay, kConvert, kMenuConvert}, {kPause, kStop}, {}},
        {P::CommandLineFileLoaded, {kPlay, kConvert, kMenuConvert}, {kStop}, {}},
        {P::Playing, {kStop, kPause, kMenuStop}, {kPlay, kMenuPlay}, {{kPause, QStringLiteral("Pause")}}},
        {P::PlayingFromMenu, {kStop, kMenuStop}, {kPlay, kMenuPlay}, {}},
        {P::PlayingFile, {kStop, kPause}, {kPlay}, {{kPause, QStringLiteral("Pause")}}},
        {P::PlayingCommandLine, {kStop}, {kPlay}, {}},
        {P::PlayEnded, {kPlay, kMenuPlay}, {kStop, kMenuStop}, {}},
        {P::FilePlayEnded, {kPlay}, {kStop}, {}},
        {P::Stopped, {kPlay, kMenuPlay}, {kStop, kPause, kMenuStop}, {}},
        {P::StoppedFromMenu, {kPlay, kMenuPlay}, {kStop, kMenuStop}, {}},
        // Play has nothing to play then.
        {P::StoppedNoFile, {}, {kPlay, kMenuPlay, kStop, kPause, kMenuStop}, {}},
        {P::StoppedFromMenuNoFile, {}, {kPlay, kMenuPlay, kStop, kMenuStop}, {}},
        {P::Converting, {}, {kConvert, kMenuConvert}, {{kConvert, kConverting}}},
        {P::ConvertingFromMenu, {}, {kConvert, kMenuConvert}, {{kConvert, kConverting}}, true},
        {P::ConvertEnded, {kConvert, kMenuConvert}, {}, {}},
        {P::ListConverting,
         {},
         {kConvert, kConvertList, kMenuConvert},
         {{kConvert, kConverting}, {kConvertList, kConverting}}},
        {P::ListConvertEnded,
         {kConvert, kConvertList, kMenuConvert},
         {},
         {{kConvertList, QStringLiteral("Convert this List")}}},
        {P::ConversionRunning, {kStop, kMenuStop}, {}, {}},
        {P::ConversionEnded, {}, {kStop, kMenuStop}, {}},
        {P::PanelBusy, {}, kPanelButtons, {}},
        {P::PanelFree, kPanelButtons, {}, {}},
    };
    return table;
}

const WindowPhaseRow &windowPhase(WindowPhase phase)
{
    for (const WindowPhaseRow &row : windowPhases()) {
        if (row.phase == phase)
            return row;
    }
    // A phase without a row would end here, which is undefined behaviour, so a new enumerator
    // needs its row in the table.
    Q_UNREACHABLE();
}
