#include "gui/studies/titration/DialoguesDosage.h"

bool EditeCaracteristiquesDosage(QWidget*, CDosage&) { return false; }
bool EditeConstantesDosage(QWidget*, CDosage&) { return false; }
bool EditeCacheDosage(QWidget*, CDosage&) { return false; }
