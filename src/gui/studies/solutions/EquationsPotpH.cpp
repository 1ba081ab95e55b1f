/*
 * Fills the general results dialog with the diagram's equation lines; the flag is true only in
 * student mode with dismutation hidden.
 */
#include "gui/studies/solutions/EquationsPotpH.h"

#include "core/studies/solutions/DiagrammeEpH.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/ui/DLOGResultat.h"
#include "gui/ui/DialogRunner.h"

void AfficherEquationsPotpH(QWidget* parent, const CDiagrammeEpH& diagramme) {
    CDLOGResultatGeneral dlg(parent);
    dlg.SetLignes(diagramme.GetLignesEquations(IsModeEleve() && diagramme.IsDismutationCache()));
    ExecDialog(dlg);
}
