#include "gui/studies/titration/DialoguesDosage.h"

bool EditeReseauDosage(QWidget*, CDosage&) { return false; }
void RegisterDialoguesAxesDosage() {}
