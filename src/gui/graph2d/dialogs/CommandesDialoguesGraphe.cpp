#include "gui/graph2d/dialogs/CommandesDialoguesGraphe.h"

#include "core/document/MolvariaDoc.h"
#include "core/graph2d/PresentationGraphe.h"
#include "core/species/SorvekDataBase.h"
#include "core/graph2d/AxesEtude.h"
#include "core/graph2d/PresentationEchelles.h"
#include "core/graphpage/ProprietesConstruction.h"
#include "gui/graph2d/dialogs/DLOGEchelle.h"
#include "gui/graph2d/dialogs/DLOGGraphePresentation.h"
#include "gui/graph2d/dialogs/DLOGLegende.h"
#include "gui/graph2d/dialogs/DLOGPageGraphe.h"
#include "gui/graph2d/dialogs/DLOGProprietesConstruction.h"
#include "gui/graph2d/dialogs/DLOGStatistiques.h"
#include "gui/ui/DialogRunner.h"

namespace {

CDataGraphe* trouveGraphe(CMolvariaDoc& doc, int numero) {
    CDispatchGraphe& liste = doc.GetDispatchGraphe();
    return numero < 0 ? nullptr : liste.GetAt(liste.FindGrapheIndex(numero));
}

// The study drawn on the graph keeps a student from its concentrations.
bool concentrationsCachees(const CMolvariaDoc& doc, const CDataGraphe& graphe) {
    const int index = doc.GetDispatchGraphe().FindGrapheIndex(graphe.m_numero);
    const CSimulation* etude = doc.GetSimulationInGraphe(graphe.m_typeSimulation, index);
    return etude && etude->HasConcentrationCacheeEnModeEleve();
}

// The names of the species database's indicators of a kind, in database order.
NomsIndicateurs NomsIndicateursBase() {
    return [](int kind) {
        std::vector<std::string> noms;
        const CSorvekDataBase* base = GetSorvekDataBase();
        InfoIndicateur info;
        for (int rang = 0; base && base->GetIndicateurDeType(kind, rang, info); ++rang)
            noms.push_back(info.nom);
        return noms;
    };
}

} // namespace

bool OuvrePresentationGraphe(CMolvariaDoc& doc, int numeroGraphe, QWidget* parent) {
    CDataGraphe* graphe = trouveGraphe(doc, numeroGraphe);
    if (!graphe) return false;
    const CPresentationGraphe chargee = ChargePresentation(*graphe);
    CDLOGGraphePresentation dialogue(parent);
    dialogue.SetPresentation(chargee);
    if (ExecDialog(dialogue) == QDialog::Accepted)
        AppliquePresentation(*graphe, doc.GetDispatchGraphe(), chargee, dialogue.GetPresentation());
    return true;
}

bool ChoixEchelles(CMolvariaDoc& doc, int numeroGraphe, const std::array<int, 3>& decimales, QWidget* parent) {
    CDataGraphe* graphe = trouveGraphe(doc, numeroGraphe);
    if (!graphe) return false;
    CDLOGEchelle dialogue(parent);
    dialogue.SetEchelles(ChargeEchelles(*graphe, decimales));
    if (ExecDialog(dialogue) != QDialog::Accepted) return false;
    AppliqueEchelles(*graphe, dialogue.GetEchelles());
    return true;
}

int ChoixNumeroGraphe(CMolvariaDoc& doc, QWidget* parent) {
    CDLOGChoixNumeroGraphePourSimulation dialogue(parent);
    std::vector<std::string> noms;
    const CDispatchGraphe& liste = doc.GetDispatchGraphe();
    for (int i = 0; i < liste.GetSize(); ++i)
        noms.push_back(liste.GetAt(i)->GetNom());
    dialogue.SetPlage(1, doc.GetGrapheCount(), noms);
    if (ExecDialog(dialogue) != QDialog::Accepted) return -1;
    return dialogue.GetNumeroGraphe();
}

bool OuvreLegendesGraphe(CMolvariaDoc& doc, int numeroGraphe, QWidget* parent) {
    CDataGraphe* graphe = trouveGraphe(doc, numeroGraphe);
    if (!graphe) return false;
    CDLOGLegendes dialogue(parent);
    dialogue.SetGraphe(*graphe);
    if (ExecDialog(dialogue) != QDialog::Accepted) return false;
    dialogue.ApplyToGraphe(*graphe);
    doc.SetModifiedFlag(true);
    return true;
}

bool OuvreLegendeCourbe(CMolvariaDoc& doc, int numeroGraphe, int index, QWidget* parent) {
    CDataGraphe* graphe = trouveGraphe(doc, numeroGraphe);
    if (!graphe || index < 0 || index >= graphe->m_courbes.GetSize()) return false;
    CDLOGLegende dialogue(parent);
    dialogue.SetLegende(graphe->m_courbes[index].GetLegende());
    if (ExecDialog(dialogue) != QDialog::Accepted) return false;
    graphe->m_courbes[index].GetLegende() = dialogue.GetLegende();
    doc.SetModifiedFlag(true);
    return true;
}

namespace {

// Colour and thickness of a parallels pair, a recall pair or a tangent set.
template <typename Dialogue, typename Lire, typename Ecrire>
bool couleurEpaisseur(CMolvariaDoc& doc, int numeroGraphe, int i, QWidget* parent, Lire lire, Ecrire ecrire) {
    CDataGraphe* graphe = trouveGraphe(doc, numeroGraphe);
    if (!graphe) return false;
    CProprietesTrace p;
    if (!lire(graphe->GetConstruction(), i, p)) return false;
    Dialogue dialogue(parent);
    dialogue.SetProprietes(p);
    if (ExecDialog(dialogue) != QDialog::Accepted) return false;
    ecrire(graphe->GetConstruction(), i, dialogue.GetProprietes());
    doc.SetModifiedFlag(true);
    return true;
}

} // namespace

bool ProprietesDroite(CMolvariaDoc& doc, int numeroGraphe, int i, CPoint ptA, CPoint ptB, CDrawView* view,
                      QWidget* parent) {
    CDataGraphe* graphe = trouveGraphe(doc, numeroGraphe);
    if (!graphe || i < 0 || i >= graphe->GetConstruction().m_nbDroites) return false;
    CDLOGProprietesConstructionDroite dialogue(parent);
    dialogue.SetProprietes(ChargeProprietesDroite(graphe->GetConstruction(), i));
    if (ExecDialog(dialogue) != QDialog::Accepted) return false;
    AppliqueProprietesDroite(doc, graphe->GetConstruction(), i, dialogue.GetProprietes(), numeroGraphe, ptA, ptB,
                             view);
    return true;
}

bool ProprietesAbaque(CMolvariaDoc& doc, int numeroGraphe, int i, CPoint ptA, CDrawView* view, QWidget* parent) {
    CDataGraphe* graphe = trouveGraphe(doc, numeroGraphe);
    if (!graphe || i < 0 || i >= graphe->GetConstruction().m_nbAbaques) return false;
    CDLOGProprietesConstructionAbaque dialogue(parent);
    dialogue.SetProprietes(ChargeProprietesAbaque(graphe->GetConstruction(), i));
    if (ExecDialog(dialogue) != QDialog::Accepted) return false;
    AppliqueProprietesAbaque(doc, graphe->GetConstruction(), i, dialogue.GetProprietes(), numeroGraphe, ptA, view);
    return true;
}

bool ProprietesParallele(CMolvariaDoc& doc, int numeroGraphe, int i, QWidget* parent) {
    return couleurEpaisseur<CDLOGProprietesConstructionParallele>(
        doc, numeroGraphe, i, parent,
        [](const CConstruction& c, int n, CProprietesTrace& p) {
            int affichage = 0;
            int texteId = -1;
            std::string nom;
            return c.GetProprietesParallele(n, p.couleur, p.epaisseur, affichage, texteId, nom);
        },
        [](CConstruction& c, int n, const CProprietesTrace& p) {
            COLORREF couleur = 0;
            int epaisseur = 0;
            int affichage = 0;
            int texteId = -1;
            std::string nom;
            c.GetProprietesParallele(n, couleur, epaisseur, affichage, texteId, nom);
            c.SetProprietesParallele(n, p.couleur, p.epaisseur, 0, texteId, nom);
        });
}

bool ProprietesRappel(CMolvariaDoc& doc, int numeroGraphe, int i, QWidget* parent) {
    return couleurEpaisseur<CDLOGProprietesConstructionRappel>(
        doc, numeroGraphe, i, parent,
        [](const CConstruction& c, int n, CProprietesTrace& p) { return c.GetProprietesRappel(n, p.couleur, p.epaisseur); },
        [](CConstruction& c, int n, const CProprietesTrace& p) { c.SetProprietesRappel(n, p.couleur, p.epaisseur); });
}

bool ProprietesTangente(CMolvariaDoc& doc, int numeroGraphe, int i, QWidget* parent) {
    return couleurEpaisseur<CDLOGProprietesConstructionTangente>(
        doc, numeroGraphe, i, parent,
        [](const CConstruction& c, int n, CProprietesTrace& p) { return c.GetProprietesTangente(n, p.couleur, p.epaisseur); },
        [](CConstruction& c, int n, const CProprietesTrace& p) { c.SetProprietesTangente(n, p.couleur, p.epaisseur); });
}

bool ProprietesMoment(CMolvariaDoc& doc, int numeroGraphe, int i, const RegleDesMoments& regle, QWidget* parent) {
    CDataGraphe* graphe = trouveGraphe(doc, numeroGraphe);
    if (!graphe) return false;
    CConstruction& c = graphe->GetConstruction();
    CProprietesTrace p;
    int affichage = 0;
    int texteId = -1;
    std::string nomX;
    std::string nomPente;
    if (!c.GetProprietesMoment(i, p.couleur, p.epaisseur, affichage, texteId, nomX, nomPente)) return false;
    double x = 0.0;
    double t = 0.0;
    c.GetPointMoment(i, x, t);
    CDLOGProprietesConstructionMoment dialogue(parent);
    dialogue.SetProprietes(p);
    dialogue.SetMoment(x, PhasesMoment(c, i, regle));
    if (ExecDialog(dialogue) != QDialog::Accepted) return false;
    c.SetProprietesMoment(i, dialogue.GetProprietes().couleur, dialogue.GetProprietes().epaisseur, affichage, texteId,
                          nomX, nomPente);
    doc.SetModifiedFlag(true);
    return true;
}

bool OuvreStatistiques(CMolvariaDoc& doc, int numeroGraphe, const RegleDesMoments& regle,
                       const TransfertTableur& transfert, QWidget* parent) {
    CDataGraphe* graphe = trouveGraphe(doc, numeroGraphe);
    if (!graphe) return false;
    const CConstruction construction = graphe->GetConstruction();
    CDLOGStatistiques dialogue(parent);
    dialogue.SetTables(CalculeStatistiques(construction, regle));
    ExecDialog(dialogue);
    // Whatever closed the dialog, the table chosen goes to the spreadsheet.
    const int choisie = dialogue.GetTableTableur();
    if (choisie >= 0 && transfert) transfert(dialogue.GetTableStatistiques(choisie).titres, dialogue.GetTableStatistiques(choisie).valeurs);
    return true;
}

bool AxesEtudeDisponibles(CMolvariaDoc& doc, int numeroGraphe) {
    const CDataGraphe* graphe = trouveGraphe(doc, numeroGraphe);
    return graphe && graphe->m_reseau < 1;
}

bool OuvreAxeY(CMolvariaDoc& doc, int numeroGraphe) {
    CDataGraphe* graphe = trouveGraphe(doc, numeroGraphe);
    if (!graphe || graphe->m_reseau >= 1) return false;
    return EditeAxeY(*graphe, doc.GetDispatchGraphe(), GetDialoguesAxes(), NomsIndicateursBase(),
                     concentrationsCachees(doc, *graphe)) == ResultatAxe::Valide;
}

bool OuvreAxeYY(CMolvariaDoc& doc, int numeroGraphe) {
    CDataGraphe* graphe = trouveGraphe(doc, numeroGraphe);
    if (!graphe || graphe->m_reseau >= 1) return false;
    return EditeAxeYY(*graphe, doc.GetDispatchGraphe(), GetDialoguesAxes(), concentrationsCachees(doc, *graphe)) ==
           ResultatAxe::Valide;
}
