/*
 * Opens the collection dialog for a registered study kind on the dialog's own copy of a
 * simulation, and writes the result back through the kind's assignment only after the user
 * accepts.
 */
#include "gui/collections/DialogueCollection.h"

#include "core/collections/CollectionEtudes.h"
#include "gui/collections/DLOGCollection.h"
#include "gui/ui/DialogRunner.h"

bool CollectionDisponible(int code) {
    return GetCollectionEtude(code) != nullptr;
}

bool ExecDialogueCollection(QWidget* parent, int code, CSimulation& simulation) {
    const CollectionEtude* etude = GetCollectionEtude(code);
    if (!etude) return false;
    CDLOGCollection dlg(code, parent);
    if (!dlg.SetSimulation(simulation)) return false;
    if (ExecDialog(dlg) != QDialog::Accepted) return false;
    return etude->affecter(simulation, dlg.GetSimulation());
}
