#include "gui/studies/kinetics/FormCinetiqueBase.h"

#include "core/app/LogFile.h"
#include "core/document/MolvariaDoc.h"
#include "core/platform/Message.h"
#include "core/simulation/DataReseau.h"
#include "core/simulation/DataReseau3D.h"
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
    m_silencieux = true;
    CFormEtude::OnUpdate(hint, hintObject);
    m_silencieux = false;
    m_controlesLus = lus;
}

void CFormCinetiqueBase::ActiverControles() {
    CFormEtude::ActiverControles();
    for (int id : {kReseau, kGraphe3D, kCalculPonctuel})
        Controle(id)->setEnabled(true);
}

void CFormCinetiqueBase::OnOptions() {
    CDLOGOptCinetique dlg(this);
    dlg.SetPrecision(Simulation().GetPrecision());
    if (ExecDialog(dlg) == QDialog::Accepted) Simulation().SetPrecision(dlg.GetPrecision());
}

bool CFormCinetiqueBase::RefuserEtudeIncomplete() const {
    const std::string pourquoi = EtudeIncomplete();
    if (!pourquoi.empty()) ShowMessage(pourquoi, MessageKind::warning);
    return !pourquoi.empty();
}

void CFormCinetiqueBase::OnReseau() {
    if (!ControlesVersSimulation() || RefuserEtudeIncomplete()) return;
    std::vector<std::string> noms;
    std::vector<double> valeurs;
    GetParametres(noms, valeurs);
    const std::unique_ptr<CDLOGReseauCinetiqueBase> dlg = CreerDialogueReseau(noms, valeurs);
    if (ExecDialog(*dlg) != QDialog::Accepted) return;
    CSimulation& etude = Simulation();
    etude.GetReseau().Assign(dlg->GetReseau());
    if (etude.GetReseau().GetEtat() <= 0) return;
    AppLog("Simulation réseau : " + etude.GetNom());
    CMolvariaDoc* doc = document();
    if (doc) doc->SaveRecoveryFile();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int courbes = CalculerReseau();
    QApplication::restoreOverrideCursor();
    if (courbes <= 0 || !doc) return;
    TracerEtude(kTousGraphes, IsChange(), true);
    if (GetFrame()) GetFrame()->OnModuleGraphe();
    SetChange(false);
}

void CFormCinetiqueBase::OnGraphe3D() {
    if (!ControlesVersSimulation() || RefuserEtudeIncomplete()) return;
    std::vector<std::string> noms;
    std::vector<double> valeurs;
    GetParametres(noms, valeurs);
    const std::unique_ptr<CDLOGGraphe3DCinetiqueBase> dlg = CreerDialogueSurface(noms, valeurs);
    if (ExecDialog(*dlg) != QDialog::Accepted) return;
    CSimulation& etude = Simulation();
    etude.GetReseau3D().Assign(dlg->GetReseau3D());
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
    if (doc->SetSimulation3D(etude) && GetFrame()) GetFrame()->OnGraphe3D();
}
