/*
 * Runs the dialogs of a graph, from presentation, scales and legends to constructions, statistics
 * and study axes, and carries what the user confirms into the document. The usual path is to copy
 * the graph as the page shows it, fill the dialog from the copy, then find the stored graph again
 * by its number and write to it. That second search matters because the graph may have changed or
 * gone while the dialog was open. The axis functions work on the stored graph directly. Return
 * values differ: the presentation and statistics functions return true once their dialog was
 * shown, even if cancelled.
 */
#include "gui/graph2d/dialogs/CommandesDialoguesGraphe.h"

#include "core/document/MolvariaDoc.h"
#include "core/document/VuesEleve.h"
#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/PresentationGraphe.h"
#include "core/species/SorvekDataBase.h"
#include "core/graph2d/AxesEtude.h"
#include "core/graph2d/PresentationEchelles.h"
#include "core/graphpage/ProprietesConstruction.h"
#include "core/platform/ArchiveBytes.h"
#include "gui/graph2d/dialogs/DLOGEchelle.h"
#include "gui/graph2d/dialogs/DLOGGraphePresentation.h"
#include "gui/graph2d/dialogs/DLOGLegende.h"
#include "gui/graph2d/dialogs/DLOGPageGraphe.h"
#include "gui/graph2d/dialogs/DLOGProprietesConstruction.h"
#include "gui/graph2d/dialogs/DLOGStatistiques.h"
#include "gui/ui/DialogRunner.h"

#include <optional>

namespace {

// Gives the document's own graph, not a copy, and null for a negative number. Don't hold the
// pointer while a dialog runs: the functions below call this again once theirs has closed.
CDataGraphe* trouveGraphe(CMolvariaDoc& doc, int numero) {
    CDispatchGraphe& liste = doc.GetDispatchGraphe();
    return numero < 0 ? nullptr : liste.GetAt(liste.FindGrapheIndex(numero));
}

// The graph as the page shows it, which a dialog reads: in student mode what a student is shown of it. A copy,
// since the page may make the student's copy again while the dialog is open; its changes go to the graph.
std::optional<CDataGraphe> grapheLu(CMolvariaDoc& doc, int numero) {
    const CDataGraphe* lu = numero < 0 ? nullptr : doc.GetVuesEleve().GrapheLu(doc, numero);
    return lu ? std::optional<CDataGraphe>(*lu) : std::nullopt;
}

// The study drawn on the graph keeps a student from its concentrations.
bool concentrationsCachees(const CMolvariaDoc& doc, const CDataGraphe& graphe) {
    // The document asks for the graph's position in the list, whereas callers know its number, so
    // one is converted to the other. A graph without a study hides nothing.
    const int index = doc.GetDispatchGraphe().FindGrapheIndex(graphe.m_numero);
    const CSimulation* etude = doc.GetSimulationInGraphe(graphe.m_typeSimulation, index);
    return etude && etude->HasConcentrationCacheeEnModeEleve();
}

// The names of the species database's indicators of a kind, in database order.
NomsIndicateurs NomsIndicateursBase() {
    // Returns a function and not a list: the database is read when a kind is asked for, not when
    // the axis editing starts.
    return [](int kind) {
        std::vector<std::string> noms;
        const CSorvekDataBase* base = GetSorvekDataBase();
        InfoIndicateur info;
        // Ranks are tried from 0 until the database has no more indicator of that kind. Without a
        // database the loop doesn't start and the list is empty.
        for (int rang = 0; base && base->GetIndicateurDeType(kind, rang, info); ++rang)
            noms.push_back(info.nom);
        return noms;
    };
}

} // namespace

bool OuvrePresentationGraphe(CMolvariaDoc& doc, int numeroGraphe, QWidget* parent) {
    const std::optional<CDataGraphe> lu = grapheLu(doc, numeroGraphe);
    if (!lu) return false;
    // Kept as the reference: it is compared with the dialog's result to detect a change, then
    // passed with it to AppliquePresentation.
    const CPresentationGraphe chargee = ChargePresentation(*lu);
    CDLOGGraphePresentation dialogue(parent);
    dialogue.SetPresentation(chargee);
    // Confirmed as it was shown, the presentation stays the graph's own.
    if (ExecDialog(dialogue) != QDialog::Accepted || dialogue.GetPresentation() == chargee) return true;
    if (CDataGraphe* graphe = trouveGraphe(doc, numeroGraphe)) {
        // True when the page shows something other than the stored graph itself, as with a
        // student's copy. The comparison is between addresses, not contents, and is made after the
        // dialog has closed, with the pointers valid at that moment.
        const bool copie = doc.GetVuesEleve().GrapheLu(doc, numeroGraphe) != graphe;
        AppliquePresentation(*graphe, doc.GetDispatchGraphe(), chargee, dialogue.GetPresentation(), copie);
    }
    return true;
}

// False covers a missing graph as well as a cancelled dialog, so true means that scales were
// written to the stored graph.
bool ChoixEchelles(CMolvariaDoc& doc, int numeroGraphe, const std::array<int, 3>& decimales, QWidget* parent) {
    const std::optional<CDataGraphe> lu = grapheLu(doc, numeroGraphe);
    if (!lu) return false;
    CDLOGEchelle dialogue(parent);
    dialogue.SetEchelles(ChargeEchelles(*lu, decimales));
    if (ExecDialog(dialogue) != QDialog::Accepted) return false;
    CDataGraphe* graphe = trouveGraphe(doc, numeroGraphe);
    if (!graphe) return false;
    AppliqueEchelles(*graphe, dialogue.GetEchelles());
    return true;
}

// Returns the number picked by the user, or -1 on cancel, a value that the other functions here
// treat as no graph.
int ChoixNumeroGraphe(CMolvariaDoc& doc, QWidget* parent) {
    CDLOGChoixNumeroGraphePourSimulation dialogue(parent);
    std::vector<std::string> noms;
    const CDispatchGraphe& liste = doc.GetDispatchGraphe();
    for (int i = 0; i < liste.GetSize(); ++i)
        noms.push_back(liste.GetAt(i)->GetNom());
    // Numbers offered to the user start at 1, while the list of names starts at 0: the first name
    // belongs to the first graph of the list.
    dialogue.SetPlage(1, doc.GetGrapheCount(), noms);
    if (ExecDialog(dialogue) != QDialog::Accepted) return -1;
    return dialogue.GetNumeroGraphe();
}

bool OuvreLegendesGraphe(CMolvariaDoc& doc, int numeroGraphe, QWidget* parent) {
    const std::optional<CDataGraphe> lu = grapheLu(doc, numeroGraphe);
    if (!lu) return false;
    CDLOGLegendes dialogue(parent);
    dialogue.SetGraphe(*lu);
    // Accepting without having modified a legend counts as no change, so the document isn't marked
    // as modified.
    if (ExecDialog(dialogue) != QDialog::Accepted || !dialogue.Modifiees()) return false;
    CDataGraphe* graphe = trouveGraphe(doc, numeroGraphe);
    if (!graphe) return false;
    // The dialog worked on the shown copy, so each of its lines has to be matched with the legend
    // stored in the document. EditeLegendeCourbe uses the same look-up for a single curve.
    dialogue.ApplyToGraphe(*graphe, [&doc, numeroGraphe](int ligne) {
        return doc.GetVuesEleve().LegendeStockee(doc, numeroGraphe, ligne);
    });
    doc.SetModifiedFlag(true);
    return true;
}

// Common path for editing one curve's legend, whatever the means: editer receives a private copy
// and returns false to give up. The index is that of the curve in the graph as shown, and one out
// of range is refused before editer is called.
bool EditeLegendeCourbe(CMolvariaDoc& doc, int numeroGraphe, int index,
                        const std::function<bool(CLegende& legende)>& editer) {
    const std::optional<CDataGraphe> lu = grapheLu(doc, numeroGraphe);
    if (!lu || index < 0 || index >= lu->m_courbes.GetSize()) return false;
    const CLegende lue = lu->m_courbes[index].GetLegende();
    // Two copies are needed: lue stays as read, editee takes the changes, and ReporteLegende is
    // given both along with the stored legend.
    CLegende editee = lue;
    if (!editer(editee)) return false;
    // The graph may have changed while the dialog was open.
    CLegende* stockee = doc.GetVuesEleve().LegendeStockee(doc, numeroGraphe, index);
    if (!stockee) return false;
    // The legend's archived bytes are taken before and after the transfer. If they are equal,
    // nothing that gets saved has changed, so the function returns false and the document keeps
    // its state.
    const std::vector<std::uint8_t> avant = ArchiveBytes(*stockee);
    ReporteLegende(*stockee, lue, editee);
    if (ArchiveBytes(*stockee) == avant) return false;
    doc.SetModifiedFlag(true);
    return true;
}

// Supplies the dialog as the editer of EditeLegendeCourbe. The legend is overwritten on acceptance
// alone, so cancelling leaves the copy intact.
bool OuvreLegendeCourbe(CMolvariaDoc& doc, int numeroGraphe, int index, QWidget* parent) {
    return EditeLegendeCourbe(doc, numeroGraphe, index, [parent](CLegende& legende) {
        CDLOGLegende dialogue(parent);
        dialogue.SetLegende(legende);
        if (ExecDialog(dialogue) != QDialog::Accepted) return false;
        legende = dialogue.GetLegende();
        return true;
    });
}

namespace {

// Colour and thickness of a parallels pair, a recall pair or a tangent set.
template <typename Dialogue, typename Lire, typename Ecrire>
bool couleurEpaisseur(CMolvariaDoc& doc, int numeroGraphe, int i, QWidget* parent, Lire lire, Ecrire ecrire) {
    const std::optional<CDataGraphe> lu = grapheLu(doc, numeroGraphe);
    if (!lu) return false;
    CProprietesTrace p;
    // lire also serves as the index check: when it returns false for i, no dialog is shown.
    if (!lire(lu->GetConstruction(), i, p)) return false;
    Dialogue dialogue(parent);
    dialogue.SetProprietes(p);
    // Confirming the same colour and thickness is treated like a cancel, which avoids marking the
    // document as modified for nothing.
    if (ExecDialog(dialogue) != QDialog::Accepted || dialogue.GetProprietes() == p) return false;
    CDataGraphe* graphe = trouveGraphe(doc, numeroGraphe);
    if (!graphe) return false;
    // Writes to the stored graph, found again after the dialog, and not to the copy that lire was
    // given.
    ecrire(graphe->GetConstruction(), i, dialogue.GetProprietes());
    doc.SetModifiedFlag(true);
    return true;
}

} // namespace

bool ProprietesDroite(CMolvariaDoc& doc, int numeroGraphe, int i, CPoint ptA, CPoint ptB, CDrawView* view,
                      QWidget* parent) {
    const std::optional<CDataGraphe> lu = grapheLu(doc, numeroGraphe);
    if (!lu || i < 0 || i >= lu->GetConstruction().m_nbDroites) return false;
    CDLOGProprietesConstructionDroite dialogue(parent);
    dialogue.SetProprietes(ChargeProprietesDroite(lu->GetConstruction(), i));
    if (ExecDialog(dialogue) != QDialog::Accepted) return false;
    CDataGraphe* graphe = trouveGraphe(doc, numeroGraphe);
    // The index is tested a second time because lines may have been removed during the dialog:
    // with i = 2, a construction that now has 2 lines is refused. The same precaution is taken in
    // ProprietesAbaque.
    if (!graphe || i >= graphe->GetConstruction().m_nbDroites) return false;
    AppliqueProprietesDroite(doc, graphe->GetConstruction(), i, dialogue.GetProprietes(), numeroGraphe, ptA, ptB,
                             view);
    return true;
}

// Same course as ProprietesDroite, with a single point to pass on to the function that applies the
// properties.
bool ProprietesAbaque(CMolvariaDoc& doc, int numeroGraphe, int i, CPoint ptA, CDrawView* view, QWidget* parent) {
    const std::optional<CDataGraphe> lu = grapheLu(doc, numeroGraphe);
    if (!lu || i < 0 || i >= lu->GetConstruction().m_nbAbaques) return false;
    CDLOGProprietesConstructionAbaque dialogue(parent);
    dialogue.SetProprietes(ChargeProprietesAbaque(lu->GetConstruction(), i));
    if (ExecDialog(dialogue) != QDialog::Accepted) return false;
    CDataGraphe* graphe = trouveGraphe(doc, numeroGraphe);
    if (!graphe || i >= graphe->GetConstruction().m_nbAbaques) return false;
    AppliqueProprietesAbaque(doc, graphe->GetConstruction(), i, dialogue.GetProprietes(), numeroGraphe, ptA, view);
    return true;
}

bool ProprietesParallele(CMolvariaDoc& doc, int numeroGraphe, int i, QWidget* parent) {
    return couleurEpaisseur<CDLOGProprietesConstructionParallele>(
        doc, numeroGraphe, i, parent,
        [](const CConstruction& c, int n, CProprietesTrace& p) {
            // The dialog edits colour and thickness alone; the other three values are there
            // because the getter returns them all together.
            int affichage = 0;
            int texteId = -1;
            std::string nom;
            return c.GetProprietesParallele(n, p.couleur, p.epaisseur, affichage, texteId, nom);
        },
        [](CConstruction& c, int n, const CProprietesTrace& p) {
            // The setter takes all the properties at once, so the stored ones are read first. The
            // text id and the name then go back as they were, and colour and thickness come from
            // the dialog.
            COLORREF couleur = 0;
            int epaisseur = 0;
            int affichage = 0;
            int texteId = -1;
            std::string nom;
            c.GetProprietesParallele(n, couleur, epaisseur, affichage, texteId, nom);
            c.SetProprietesParallele(n, p.couleur, p.epaisseur, 0, texteId, nom);
        });
}

// A recall pair has just the two properties the dialog edits, so nothing needs to be read back
// before writing. Tangents work the same way.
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

// Follows the path of couleurEpaisseur but is written out, because its dialog also shows the
// moment's position and the phases that regle gives for it.
bool ProprietesMoment(CMolvariaDoc& doc, int numeroGraphe, int i, const RegleDesMoments& regle, QWidget* parent) {
    const std::optional<CDataGraphe> lu = grapheLu(doc, numeroGraphe);
    if (!lu) return false;
    const CConstruction& c = lu->GetConstruction();
    CProprietesTrace p;
    int affichage = 0;
    int texteId = -1;
    std::string nomX;
    std::string nomPente;
    // Fails for an index without a moment, before a dialog is made. The display value, text id and
    // names read here aren't edited; they are kept to be handed back to the setter at the end.
    if (!c.GetProprietesMoment(i, p.couleur, p.epaisseur, affichage, texteId, nomX, nomPente)) return false;
    double x = 0.0;
    double t = 0.0;
    c.GetPointMoment(i, x, t);
    CDLOGProprietesConstructionMoment dialogue(parent);
    dialogue.SetProprietes(p);
    dialogue.SetMoment(x, PhasesMoment(c, i, regle));
    if (ExecDialog(dialogue) != QDialog::Accepted || dialogue.GetProprietes() == p) return false;
    CDataGraphe* graphe = trouveGraphe(doc, numeroGraphe);
    if (!graphe) return false;
    graphe->GetConstruction().SetProprietesMoment(i, dialogue.GetProprietes().couleur,
                                                  dialogue.GetProprietes().epaisseur, affichage, texteId, nomX,
                                                  nomPente);
    doc.SetModifiedFlag(true);
    return true;
}

// Shows the tables computed from the graph as the page presents it, and changes nothing in the
// graph. The spreadsheet receives its table after the dialog has closed.
bool OuvreStatistiques(CMolvariaDoc& doc, int numeroGraphe, const RegleDesMoments& regle,
                       const TransfertTableur& transfert, QWidget* parent) {
    const std::optional<CDataGraphe> lu = grapheLu(doc, numeroGraphe);
    if (!lu) return false;
    CDLOGStatistiques dialogue(parent);
    dialogue.SetTables(CalculeStatistiques(lu->GetConstruction(), regle));
    ExecDialog(dialogue);
    // Whatever closed the dialog, the table chosen goes to the spreadsheet.
    const int choisie = dialogue.GetTableTableur();
    // A negative number means that no table was chosen, and an empty transfert that there is
    // nowhere to send it.
    if (choisie >= 0 && transfert) {
        std::vector<std::vector<std::string>> textes;
        const CTableStatistiques table =
            TableStatistiquesPourTableur(dialogue.GetTableStatistiques(choisie), choisie, textes);
        transfert(table.titres, table.valeurs);
    }
    return true;
}

// Lets a caller know beforehand whether the study axes can be edited: the graph must exist and its
// m_reseau be below 1. OuvreAxeY and OuvreAxeYY apply the same condition again.
bool AxesEtudeDisponibles(CMolvariaDoc& doc, int numeroGraphe) {
    const CDataGraphe* graphe = trouveGraphe(doc, numeroGraphe);
    return graphe && graphe->m_reseau < 1;
}

// Edits the stored graph in place, with no copy: EditeAxeY is given the dialogs to run and told
// whether the concentrations must stay hidden from a student.
bool OuvreAxeY(CMolvariaDoc& doc, int numeroGraphe) {
    CDataGraphe* graphe = trouveGraphe(doc, numeroGraphe);
    if (!graphe || graphe->m_reseau >= 1) return false;
    std::vector<int> textes;
    const bool valide = EditeAxeY(*graphe, doc.GetDispatchGraphe(), GetDialoguesAxes(), NomsIndicateursBase(),
                                  concentrationsCachees(doc, *graphe), &textes) == ResultatAxe::Valide;
    // The ids gathered by EditeAxeY name owners whose objects leave the document. This is done
    // whatever the result, so it must not be moved behind the test on valide.
    for (int id : textes)
        doc.RemoveObjectsOfOwner(id);
    return valide;
}

// Same conditions as OuvreAxeY, but this axis takes no indicator names and reports no ids, so no
// object is removed afterwards.
bool OuvreAxeYY(CMolvariaDoc& doc, int numeroGraphe) {
    CDataGraphe* graphe = trouveGraphe(doc, numeroGraphe);
    if (!graphe || graphe->m_reseau >= 1) return false;
    return EditeAxeYY(*graphe, doc.GetDispatchGraphe(), GetDialoguesAxes(), concentrationsCachees(doc, *graphe)) ==
           ResultatAxe::Valide;
}
