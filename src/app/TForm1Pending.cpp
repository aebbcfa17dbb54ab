/*
 * Gives the window's start-up look, language switches and several menu handlers empty bodies, so
 * calling them changes nothing.
 */
#include "app/TForm1.h"
#include "settings/SettingsFile.h"
void TForm1::applyStartupLook() {}
void TForm1::language2chs() {}
void TForm1::language2eng() {}
void TForm1::MenuItem24Click() {}
void TForm1::MenuItem23Click() {}
void TForm1::MenuItem29Click() {}
void TForm1::MenuItem21Click() {}
void TForm1::MenuItem27Click() {}
void TForm1::MenuItem26Click() {}
void TForm1::MenuItem14Click() {}
void TForm1::MenuItem15Click() {}
