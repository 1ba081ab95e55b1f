#pragma once

#include <string>

class QLineEdit;

// A field that takes a formula: a number ("0,5") or an expression of the evaluator ("2*0.1"). False, after
// a French message naming the field and with the focus back in it, when the text is neither; the value is
// then kept.
bool LireChampFormule(QLineEdit* champ, const std::string& nom, double& valeur);
// The same reading, silent: for updates while the user types.
bool LireTexteFormule(const std::string& texte, double& valeur);
