#pragma once

#include <QString>

#include <functional>
#include <string>

class QLineEdit;

// A typed number of a study page or dialog: while typing, a text that reads as a number in range is
// applied at once and any other text changes nothing; leaving the field with such a text shows a French
// message, puts the last good value back and the focus in the field. Leaving a field the user did not edit
// says nothing, whatever the program wrote there.
void LierChampNombre(QLineEdit* champ, const std::string& nom, double minimum, double maximum, bool entier,
                     std::function<double()> valeur, std::function<void(double)> appliquer);
// The value of the text when it reads as a number of the range (an integer when asked).
bool LireChampBorne(const QString& texte, double minimum, double maximum, bool entier, double& valeur);
