/*
 * Runs the commands the kinetics pages share: precision, curve family and 3D surface. A family or
 * surface command reads the controls into the study, turns away an incomplete study, opens a
 * dialog on the parameters the user may see, merges the answer with the hidden ones, and only then
 * computes under a wait cursor. The derived page supplies the dialogs, the parameters and the
 * computations through virtual methods, while the order of the steps is kept here. A family ends
 * in a plot, a surface in the document and then the frame.
 */
#include "gui/studies/kinetics/FormCinetiqueBase.h"

#include "core/app/LogFile.h"
#include "core/document/MolvariaDoc.h"
#include "core/platform/Message.h"
#include "core/simulation/DataReseau.h"
#include "core/simulation/DataReseau3D.h"
#include "core/simulation/Reseau3DVisible.h"
#include "core/simulation/ReseauVisible.h"
#include "core/studies/kinetics/EditionCinetique.h"
#include "gui/app/PageFrame.h"
#include "gui/studies/kinetics/DLOGGraphe3DCinetique.h"
#include "gui/studies/kinetics/DLOGReseauCinetique.h"
#include "gui/ui/DLOGOptPrecision.h"
#include "gui/ui/DialogRunner.h"

#include <QApplication>

CFormCinetiqueBase::CFormCinetiqueBase(int pageId, KindSimulation kind, CPageFrame* frame, QWidget* parent)
    : CFormEtude(pageId, kind, frame, parent), m_kind(kind) {}

void CFormCinetiqueBase::OnUpdate(int hint, const CObject* hintObject) {
    // A command's own reading decides whether it goes on; the one a hint makes in between does not.
    const bool lus = m_controlesLus;
    // The derived page's reading of its controls tests this flag, so it must be set before the
    // base class handles the hint and cleared right after.
    m_silencieux = true;
    CFormEtude::OnUpdate(hint, hintObject);
    m_silencieux = false;
    m_controlesLus = lus;
}

// The base class goes first: these three commands end up enabled whatever state it gave them.
void CFormCinetiqueBase::ActiverControles() {
    CFormEtude::ActiverControles();
    for (int id : {kReseau, kGraphe3D, kCalculPonctuel})
        Controle(id)->setEnabled(true);
}

void CFormCinetiqueBase::OnOptions() {
    CDLOGOptCinetique dlg(this);
    dlg.SetPrecision(Simulation().GetPrecision());
    if (ExecDialog(dlg) == QDialog::Accepted && dlg.IsModifiee()) Simulation().SetPrecision(dlg.GetPrecision());
}

bool CFormCinetiqueBase::RefuserEtudeIncomplete() const {
    const std::string pourquoi = EtudeIncomplete();
    if (!pourquoi.empty()) ShowMessage(pourquoi, MessageKind::warning);
    return !pourquoi.empty();
}

// A parameter without a flag counts as visible and one without a value gets 0. With names A, B, C
// and flags {false, true}, the visible names are A and C.
CFormCinetiqueBase::Parametres CFormCinetiqueBase::parametres() const {
    Parametres p;
    GetParametres(p.noms, p.valeurs, p.caches);
    for (std::size_t k = 0; k < p.noms.size(); ++k) {
        if (k < p.caches.size() && p.caches[k]) continue;
        p.nomsVisibles.push_back(p.noms[k]);
        p.valeursVisibles.push_back(k < p.valeurs.size() ? p.valeurs[k] : 0.0);
    }
    return p;
}

void CFormCinetiqueBase::OnReseau() {
    // The reading comes first, so a refused field stops the command before the study is judged
    // incomplete and only one message appears.
    if (!ControlesVersSimulation() || RefuserEtudeIncomplete()) return;
    const Parametres p = parametres();
    CSimulation& etude = Simulation();
    const std::unique_ptr<CDLOGReseauCinetiqueBase> dlg =
        CreerDialogueReseau(ReseauVisible(etude.GetReseau(), p.caches), p.nomsVisibles, p.valeursVisibles);
    dlg->SetParametresCaches(NomsParametresCaches(p.noms, p.caches, {}), p.caches,
                             ParametreCacheVarie(etude.GetReseau(), p.caches));
    if (ExecDialog(*dlg) != QDialog::Accepted) return;
    // The dialog only knew the visible parameters, so its answer is completed from the full lists
    // and the former family before the study takes it.
    etude.GetReseau().Assign(ReseauComplet(etude.GetReseau(), dlg->GetReseau(), p.caches, p.noms, p.valeurs));
    // The settings are already stored at this point: a state of zero or less ends the command
    // without a run but keeps them.
    if (etude.GetReseau().GetEtat() <= 0) return;
    AppLog("Simulation réseau : " + etude.GetNom());
    CMolvariaDoc* doc = document();
    if (doc) doc->SaveRecoveryFile();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int courbes = CalculerReseau();
    QApplication::restoreOverrideCursor();
    if (courbes > 0) TracerFamille(IsChange(), true);
}

void CFormCinetiqueBase::OnGraphe3D() {
    if (!ControlesVersSimulation() || RefuserEtudeIncomplete()) return;
    const Parametres p = parametres();
    CSimulation& etude = Simulation();
    const std::unique_ptr<CDLOGGraphe3DCinetiqueBase> dlg = CreerDialogueSurface(
        Reseau3DVisible(etude.GetReseau3D(), p.caches), p.nomsVisibles, p.valeursVisibles);
    dlg->SetParametresCaches(NomsParametresCaches(p.noms, p.caches, {}), p.caches,
                             ParametreCacheVarie3D(etude.GetReseau3D(), p.caches));
    if (ExecDialog(*dlg) != QDialog::Accepted) return;
    etude.GetReseau3D().Assign(Reseau3DComplet(dlg->GetReseau3D(), p.caches, p.valeurs));
    if (etude.GetReseau3D().GetEtat() <= 0) return;
    // A surface read from a damaged document may ask for any number of runs.
    if (etude.GetReseau3D().GetNbValeursY() > kMaxCourbesCinetique) {
        ShowMessage("Cette surface demande plus de " + std::to_string(kMaxCourbesCinetique) +
                        " valeurs du second paramètre : elle n'est pas calculée.",
                    MessageKind::warning);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int valeursY = CalculerSurface();
    QApplication::restoreOverrideCursor();
    CMolvariaDoc* doc = document();
    // A surface stopped on the way is not shown.
    if (valeursY <= 0 || !doc) return;
    // The frame opens the 3D view only once the document has accepted the study.
    if (doc->SetSimulation3D(etude) && GetFrame()) GetFrame()->OnGraphe3D();
}
