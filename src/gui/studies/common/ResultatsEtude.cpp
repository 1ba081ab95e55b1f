#include "gui/studies/common/ResultatsEtude.h"

#include "gui/ui/DLOGResultat.h"
#include "gui/ui/DialogRunner.h"

#include <QApplication>

PresentateurResultats PresentateurDialogueResultats() {
    return [](const std::vector<std::string>& titres, const matrice& table) {
        CDLOGResultat dlg(QApplication::activeWindow());
        dlg.SetResultats(titres, table);
        ExecDialog(dlg);
        return dlg.GetTransfert() == 1;
    };
}
