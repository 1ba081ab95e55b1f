/*
 * Opens the modal dialogs that edit a titration's characteristics, constants and hidden data, each
 * filled from the titration and read back only once accepted.
 */
#include "gui/studies/titration/DialoguesDosage.h"

#include "core/platform/Message.h"
#include "core/studies/titration/Dosage.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/studies/titration/DLOGCacheDosage.h"
#include "gui/studies/titration/DLOGCaracteristiquesDosage.h"
#include "gui/studies/titration/DLOGConstantesDosage.h"
#include "gui/ui/DialogRunner.h"

bool EditeCaracteristiquesDosage(QWidget* parent, CDosage& dosage) {
    CDLOGCaracteristiquesDosage dlg(parent);
    dlg.SetDosage(dosage);
    if (ExecDialog(dlg) != QDialog::Accepted) return false;
    // The whole titration is replaced, so whatever SetDosage and the dialog do not carry over is
    // lost.
    dosage = dlg.GetDosage();
    return true;
}

bool EditeConstantesDosage(QWidget* parent, CDosage& dosage) {
    CDLOGConstantesDosage dlg(parent);
    // The second argument turns false when the titration's first hiding flag applies to a student.
    dlg.SetConstantes(dosage.m_constantes, !dosage.IsCache1EnModeEleve());
    if (ExecDialog(dlg) != QDialog::Accepted) return false;
    // Reached only after acceptance, because this call writes straight into the titration's
    // constants.
    dlg.GetConstantes(dosage.m_constantes);
    return true;
}

bool EditeCacheDosage(QWidget* parent, CDosage& dosage) {
    // A student could otherwise clear the code and read what the teacher hid.
    if (IsModeEleve()) {
        ShowMessage(kMessageCacheReserveProf, MessageKind::warning);
        return false;
    }
    CDLOGCacheDosage dlg(parent);
    dlg.SetSimulation(dosage);
    if (ExecDialog(dlg) != QDialog::Accepted) return false;
    dlg.GetSimulation(dosage);
    return true;
}
