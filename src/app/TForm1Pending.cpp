#include "app/TForm1.h"
#include "settings/SettingsFile.h"
void TForm1::readStartupSettings() {}
void TForm1::updateInit() {}
void TForm1::MenuItem5Click() {}
void TForm1::MenuItem17Click() {}
void TForm1::MenuItem20Click() {}
void TForm1::ModifySF(const QString &) {}
void TForm1::buildSoundFontMenuFromConfig() {}
void TForm1::loadSoundFontHistory() {}
void TForm1::ClearCusSf2List() {}
void TForm1::saveSf2List() {}
void TForm1::ReflashListFormCfg() {}
void TForm1::LoadSf2FormIni() {}
void TForm1::Label3Click() {}
void TForm1::MenuItem8Click() {}
void TForm1::MenuItem9Click() {}
void TForm1::MenuItem10Click() {}
void TForm1::MenuItem11Click() {}
void TForm1::MenuItem18Click() {}
QStringList TForm1::FileList(const QString &, const QString &) { return {}; }
void TForm1::Button5Click() {}
void TForm1::Button8Click() {}
void TForm1::Button9Click() {}
void TForm1::ListBox1KeyDown(int) {}
void TForm1::Button6Click() {}
void TForm1::Button7Click() {}
bool TForm1::playFormPath(const QString &) { return false; }
bool TForm1::convFormPath(const QString &) { return true; }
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
void TForm1::createOtherWindows() {}
