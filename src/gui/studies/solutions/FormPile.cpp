/*
 * Runs the page of a cell, a study that is edited and memorised but never computed or plotted.
 * m_pile is replaced as a whole, either by a simulation of the same type or by the set-up dialog.
 * Plotting is closed off both in the buttons and in the command handlers.
 */
#include "gui/studies/solutions/FormPile.h"

#include "gui/app/CmdUI.h"
#include "gui/app/CommandIds.h"
#include "gui/studies/solutions/DLOGCaracteristiquesPile.h"
#include "gui/ui/DialogRunner.h"

#include <QMenu>
#include <QWidget>

CFormPile::CFormPile(CPageFrame* frame, QWidget* parent) : CFormEtude(kPageId, KindSimulation::pile, frame, parent) {
    setObjectName(QStringLiteral("FormPile"));
    resize(900, 600);
}

bool CFormPile::CopierSimulation(const CSimulation& source) {
    // Another type of simulation leaves m_pile unchanged and gives false.
    const auto* pile = dynamic_cast<const CPile*>(&source);
    if (pile) m_pile = *pile;
    return pile != nullptr;
}

std::string CFormPile::MessageMemoirePleine() const {
    return "Quatre simulations de pile sont déjà mémorisées : effacez-en une ou remplacez-la avant d'en "
           "mémoriser une autre.";
}

void CFormPile::ActiverControles() {
    // Called first, so that the disabling below wins over the base class.
    CFormEtude::ActiverControles();
    // A cell computes and draws nothing: these commands would do nothing.
    for (int id : {kTracer, kGrapheParticulier, kReseau, kGraphe3D, kResultats, kCalculPonctuel, kOptions})
        Controle(id)->setEnabled(false);
}

bool CFormPile::OnCommand(int id) {
    // Returning true marks these commands as handled, so the base class never starts a plot for
    // them.
    switch (id) {
    case kTracer:
    case kGrapheParticulier:
    case kResultats:
    case ID_TRACER_TOUS:
    case ID_TRACER_GRAPHE1:
    case ID_TRACER_GRAPHE2:
    case ID_TRACER_GRAPHE3:
    case ID_TRACER_GRAPHE4:
    case ID_TRACER_CHOISI:
        return true;
    default:
        return CFormEtude::OnCommand(id);
    }
}

bool CFormPile::OnUpdateCommand(CCmdUI& cmdUI) {
    switch (cmdUI.GetID()) {
    case ID_TRACER_TOUS:
    case ID_TRACER_GRAPHE1:
    case ID_TRACER_GRAPHE2:
    case ID_TRACER_GRAPHE3:
    case ID_TRACER_GRAPHE4:
    case ID_TRACER_CHOISI:
        cmdUI.Enable(false);
        return true;
    default:
        return CFormEtude::OnUpdateCommand(cmdUI);
    }
}

bool CFormPile::EditerCaracteristiques() {
    CDLOGCaracteristiquesPile dlg(this);
    dlg.SetPile(m_pile);
    // The dialog edits its own copy, so cancelling leaves m_pile as it was.
    if (ExecDialog(dlg) != QDialog::Accepted) return false;
    m_pile = dlg.GetPile();
    return true;
}
