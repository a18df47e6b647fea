#include "app/formquorvel.h"

// Folder navigation from code, the special folders menu, and the list commands that hand
// an entry or the folder to the desktop.

void TFormQuorvel::BtnSpecialFoldersClick() {}

void TFormQuorvel::Desktop1Click() {}

void TFormQuorvel::Documents1Click() {}

void TFormQuorvel::ApplicationData1Click() {}

void TFormQuorvel::Temporary1Click() {}

void TFormQuorvel::ActOpen1Execute() {}

void TFormQuorvel::ActGoTo1Execute() {}

void TFormQuorvel::lvFilesDblClick() {}

void TFormQuorvel::ActAboutExecute() {}
