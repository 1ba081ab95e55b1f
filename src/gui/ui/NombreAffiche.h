#pragma once

#include <string>

class QLineEdit;
class QTableWidgetItem;

// A dialog shows stored numbers rounded, but confirming it must not store the rounding: a field or a cell
// written through these keeps the exact value behind its text, and reading it gives that value back as long
// as the text is still the one written with it. A text the user changed is read as typed.
void AfficherNombre(QLineEdit* champ, double valeur, const std::string& texte);
void AfficherNombre(QTableWidgetItem* cellule, double valeur, const std::string& texte);
// The exact value while the text is unchanged; false when the text was edited or never written with one.
bool NombreAffiche(const QLineEdit* champ, double& valeur);
bool NombreAffiche(const QTableWidgetItem* cellule, double& valeur);
// Forgets the exact value, for a cell whose text is replaced by other means.
void OublierNombre(QTableWidgetItem* cellule);
