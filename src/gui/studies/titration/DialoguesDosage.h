#pragma once

class CDosage;
class QWidget;

// The titration's dialogs as the page opens them. Each works on its own copy and writes back into the
// titration only when the user validates; false leaves the titration as it was.

// "Caractéristiques de la simulation étudiée": the titration is replaced by the edited one.
bool EditeCaracteristiquesDosage(QWidget* parent, CDosage& dosage);
// The equilibrium constants of the titration's contents.
bool EditeConstantesDosage(QWidget* parent, CDosage& dosage);
// "Données cachées..." (refused in student mode).
bool EditeCacheDosage(QWidget* parent, CDosage& dosage);

// The family dialog of the titration's kind; on "Valider" the titration's family settings take the
// dialog's choice (the caller then computes and plots the family when one is set).
bool EditeReseauDosage(QWidget* parent, CDosage& dosage);

// Puts the titration's axis dialogs into the graph page's registry; called once at start-up.
void RegisterDialoguesAxesDosage();
