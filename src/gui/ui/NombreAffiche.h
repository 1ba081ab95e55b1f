#pragma once

#include <string>

class QLineEdit;
class QTableWidget;
class QTableWidgetItem;

// A dialog shows stored numbers rounded, but confirming it must not store the rounding: a field or a cell
// written through these keeps the exact value behind its text, and reading it gives that value back as long
// as the text is still the one written with it. A text the user changed is read as typed.
// A field the user typed that very value into keeps the typed text.
void AfficherNombre(QLineEdit* champ, double valeur, const std::string& texte);
void AfficherNombre(QTableWidgetItem* cellule, double valeur, const std::string& texte);
// The exact value while the text is unchanged; false when the text was edited or never written with one.
bool NombreAffiche(const QLineEdit* champ, double& valeur);
bool NombreAffiche(const QTableWidgetItem* cellule, double& valeur);
// Forgets the exact value, for a cell whose text is replaced by other means.
void OublierNombre(QTableWidgetItem* cellule);
// The number a field or a cell holds: the exact value while its text is unchanged, otherwise its text read as
// typed (comma-aware). False, silently, when the text is no number.
bool LireNombreChamp(const QLineEdit* champ, double& valeur);
bool LireNombreCellule(const QTableWidgetItem* cellule, double& valeur);
bool LireNombreCellule(const QTableWidget* grille, int col, int row, double& valeur);
