#pragma once

#include <string>
#include <utility>
#include <vector>

class CADTable;
class QLineEdit;
class QPushButton;

// A field that takes a formula: a number ("0,5") or an expression of the evaluator ("2*0.1"). False, after
// a French message naming the field and with the focus back in it, when the text is neither; the value is
// then kept.
bool LireChampFormule(QLineEdit* champ, const std::string& nom, double& valeur);
// The same reading, silent: for updates while the user types.
bool LireTexteFormule(const std::string& texte, double& valeur);

// After a point command that stopped early: the typed cells (time, value) of the rows from `depuis` on go
// back into the grid from row `ligne`, so that nothing typed is lost and no row shows a result it lacks.
void RemettreSaisies(CADTable* table, const std::vector<std::pair<std::string, std::string>>& saisies, int depuis,
                     int ligne);

// The study's "Informations..." button of the kinetics set-up dialogs shows its picture.
void ImageInformations(QPushButton* bouton);
