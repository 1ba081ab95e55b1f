/*
 * Fills the hooks through which core code opens study dialogs (three axis registrations, the
 * results presenter, the crystal's choices), and removal puts null or a default object back in
 * them.
 */
#include "gui/studies/DialoguesEtudes.h"

#include "core/graph2d/AxesEtude.h"
#include "core/studies/crystal/DialoguesCristal.h"
#include "gui/studies/common/ResultatsEtude.h"
#include "gui/studies/crystal/DLOGCristalVoisins.h"
#include "gui/studies/kinetics/DLOGGrapheCinetiqueAxes.h"
#include "gui/studies/thermo/DialoguesEquilibre.h"
#include "gui/studies/titration/DialoguesDosage.h"

void InstallerDialoguesEtudes() {
    RegisterDialoguesAxesDosage();
    RegisterDialoguesAxesEquilibre();
    RegisterDialoguesAxesCinetique();
    SetPresentateurResultats(PresentateurDialogueResultats());
    InstallerDialoguesCristal();
}

void RetirerDialoguesEtudes() {
    SetPresentateurResultats(nullptr);
    SetDialoguesCristal(nullptr);
    // The accessor returns a reference, so this assignment resets the shared object itself.
    GetDialoguesAxes() = CDialoguesAxes();
}
