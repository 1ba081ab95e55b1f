/*
 * Picks the axis dialog that fits a graph's study, runs it on copies of the axes and puts the
 * confirmed result back into the graph. EditeAxeY handles the ordinate and mostly the abscissa
 * with it, EditeAxeYY the secondary ordinate. Both go through the same order: choose, fill the
 * data, execute, compare with the graph, write, redraw, mark the list modified. Up to the writing
 * step an early return leaves the graph unchanged. The dialogs themselves are runners that have to
 * be registered in the CDialoguesAxes passed in.
 */
#include "core/graph2d/AxesEtude.h"

#include "core/graph2d/Construction.h"
#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/DispatchGraphe.h"
#include "core/platform/ArchiveBytes.h"
#include "core/platform/Message.h"

#include <cstdint>
#include <vector>

namespace {

// The first four are compared with the study type of the graph, the last one with the quantity of
// an axis.
constexpr int kDosage = 10;
constexpr int kCinetique = 20;
constexpr int kMecanisme = 21;
constexpr int kEquilibre = 30;
constexpr int kGrandeurConcentration = 5;

std::optional<DialogueAxe> choix(int type, int mode, bool yy) {
    // The secondary dialogs follow the six primary ones in the same order, so an offset of 6 is
    // enough: DosageAcideAxeY is 1, DosageAcideAxeYY is 7. Reordering the enumeration breaks this
    // and the table in NomDialogueAxe.
    const int decalage = yy ? 6 : 0;
    auto d = [decalage](DialogueAxe base) { return static_cast<DialogueAxe>(static_cast<int>(base) + decalage); };
    switch (type) {
    case kDosage:
        // Only a titration looks at the mode; a mode other than 0, 1 or 2 has no dialog.
        if (mode == 0) return d(DialogueAxe::DosageAutomatiqueAxeY);
        if (mode == 1) return d(DialogueAxe::DosageAcideAxeY);
        if (mode == 2) return d(DialogueAxe::DosageRedoxAxeY);
        return std::nullopt;
    case kCinetique: return d(DialogueAxe::CinetiqueAxeY);
    case kMecanisme: return d(DialogueAxe::MecanismeAxeY);
    case kEquilibre: return d(DialogueAxe::EquilibreAxeY);
    default: return std::nullopt;
    }
}

bool change(const CDataAxe& avant, const CDataAxe& apres) {
    // Title, range and other settings do not count as a change here; only these two alter what the
    // axis values mean.
    return avant.m_grandeur != apres.m_grandeur || avant.m_transformation != apres.m_transformation;
}

// The axis read back from the dialog; a new quantity lets the next plot title it and takes its own range, a
// range kept from the old one would cut its curve or squash it.
void rend(CDataAxe& axe, const CDataAxe& choisi) {
    // Has to be worked out before the assignment, which makes both axes equal.
    const bool nouvelle = change(axe, choisi);
    axe = choisi;
    if (nouvelle) {
        // Set after the assignment, because choisi brings its own title priority and range, which
        // would otherwise win.
        axe.m_prioriteTitre = CDataAxe::kPrioriteEtude;
        axe.m_echelle = CEchelle{};
    }
}

bool aDesConstructions(const CConstruction& c) {
    return c.m_nbDroites + c.m_nbTangentes + c.m_nbRappels + c.m_nbAbaques + c.m_nbParalleles + c.m_nbMoments +
               c.m_nbLabels >
           0;
}

// Constructions are placed in the units of the axes they were made on: a new quantity takes them away, as a
// new plot of the study does, once the user agreed. False when he refused.
bool effaceConstructionsSiAccepte(CDataGraphe& graphe, std::vector<int>* textesRetires) {
    CConstruction& c = graphe.GetConstruction();
    // Nothing to lose, so the user is not asked and the change goes ahead.
    if (!aDesConstructions(c)) return true;
    // Any answer but yes counts as a refusal, and at this point nothing has been cleared.
    if (ShowMessage(kQuestionEffacerConstructions, MessageKind::questionReplace) != MessageAnswer::yes) return false;
    std::vector<int> ids;
    std::vector<int> tous;
    // Four of the clear calls report identifiers, which are gathered in tous before ids is used
    // again; tangents, reminder lines and labels report none.
    c.ClearDroites(ids);
    tous.insert(tous.end(), ids.begin(), ids.end());
    c.ClearAbaques(ids);
    tous.insert(tous.end(), ids.begin(), ids.end());
    c.ClearParalleles(ids);
    tous.insert(tous.end(), ids.begin(), ids.end());
    c.ClearMoments(ids);
    tous.insert(tous.end(), ids.begin(), ids.end());
    c.ClearTangentes();
    c.ClearRappels();
    c.ClearLabels();
    // The caller may pass null if it has no use for the identifiers. Otherwise they are added to
    // what the vector already holds, and negative ones are left out.
    if (textesRetires)
        for (int id : tous)
            if (id >= 0) textesRetires->push_back(id);
    return true;
}

} // namespace

void RendSiInchange(CDonneesAxes& d, const CDonneesAxes& montre, const CDonneesAxes& donnees) {
    // montre is the state as shown, donnees the state to restore. If mode and all three axes still
    // equal what was shown, the user edited nothing, so d goes back to donnees and differences
    // that came only from showing the data are not taken for an edit. The axes are compared
    // through their archived bytes.
    if (d.modeYY == montre.modeYY && ArchiveBytes(d.abscisse) == ArchiveBytes(montre.abscisse) &&
        ArchiveBytes(d.ordonnee) == ArchiveBytes(montre.ordonnee) &&
        ArchiveBytes(d.ordonneeSecondaire) == ArchiveBytes(montre.ordonneeSecondaire))
        d = donnees;
}

std::optional<DialogueAxe> ChoixDialogueAxeY(int typeEtude, int modeEtude) {
    return choix(typeEtude, modeEtude, false);
}

std::optional<DialogueAxe> ChoixDialogueAxeYY(int typeEtude, int modeEtude) {
    return choix(typeEtude, modeEtude, true);
}

const char* NomDialogueAxe(DialogueAxe dialogue) {
    // Indexed by the value of the enumeration, so the order must match it: the six primary
    // dialogs, then the six secondary ones.
    static constexpr const char* kNoms[kNbDialoguesAxe] = {
        "CDLOGGrapheDosageAutomatiqueAxeY",  "CDLOGGrapheDosageAcideAxeY",  "CDLOGGrapheDosageRedoxAxeY",
        "CDLOGGrapheCinetiqueAxeY",          "CDLOGGrapheMecanismeAxeY",    "CDLOGGrapheEquilibreAxeY",
        "CDLOGGrapheDosageAutomatiqueAxeYY", "CDLOGGrapheDosageAcideAxeYY", "CDLOGGrapheDosageRedoxAxeYY",
        "CDLOGGrapheCinetiqueAxeYY",         "CDLOGGrapheMecanismeAxeYY",   "CDLOGGrapheEquilibreAxeYY"};
    return kNoms[static_cast<int>(dialogue)];
}

void CDialoguesAxes::Register(DialogueAxe dialogue, DialogueAxeRunner runner) {
    // Registering again replaces the earlier runner; an empty runner makes the dialog count as
    // unregistered.
    m_runners[static_cast<std::size_t>(dialogue)] = std::move(runner);
}

bool CDialoguesAxes::IsRegistered(DialogueAxe dialogue) const {
    return static_cast<bool>(m_runners[static_cast<std::size_t>(dialogue)]);
}

bool CDialoguesAxes::Execute(DialogueAxe dialogue, CDonneesAxes& donnees) const {
    const DialogueAxeRunner& runner = m_runners[static_cast<std::size_t>(dialogue)];
    // A dialog without a runner looks like one the user cancelled: the callers then return Annule,
    // not AucunDialogue.
    return runner ? runner(donnees) : false;
}

CDialoguesAxes& GetDialoguesAxes() {
    // Made on the first call and shared by all callers from then on.
    static CDialoguesAxes dialogues;
    return dialogues;
}

ResultatAxe EditeAxeY(CDataGraphe& graphe, CDispatchGraphe& liste, const CDialoguesAxes& dialogues,
                      const NomsIndicateurs& indicateurs, bool concentrationsCachees,
                      std::vector<int>* textesRetires) {
    const std::optional<DialogueAxe> dialogue = ChoixDialogueAxeY(graphe.m_typeSimulation, graphe.m_modeEtude);
    if (!dialogue) return ResultatAxe::AucunDialogue;
    // The dialog edits this copy, so cancelling needs no undoing.
    CDonneesAxes d;
    d.concentrationsCachees = concentrationsCachees;
    d.abscisse = graphe.GetAxeX();
    d.ordonnee = graphe.GetAxeY();
    d.modeYY = graphe.GetInfoGraphe().m_modeYY;
    d.modeEtude = graphe.m_modeEtude;
    const auto& listes = graphe.m_listesLabels;
    // Each dialog gets only the label lists it works with: all of them for an automatic titration,
    // 0 and 3 for acid and redox, the study's text for kinetics, list 0 for the rest.
    switch (*dialogue) {
    case DialogueAxe::DosageAutomatiqueAxeY:
        d.listes = listes;
        // The indicator source is optional; without it d.indicateurs keeps its initial value. Acid
        // titrations ask with 1 as here, redox ones with 4.
        if (indicateurs) d.indicateurs = indicateurs(1);
        break;
    case DialogueAxe::DosageAcideAxeY:
    case DialogueAxe::DosageRedoxAxeY:
        d.listes[0] = listes[0];
        d.listes[3] = listes[3];
        if (indicateurs) d.indicateurs = indicateurs(*dialogue == DialogueAxe::DosageAcideAxeY ? 1 : 4);
        break;
    case DialogueAxe::CinetiqueAxeY: d.texteEtude = graphe.m_texteEtude; break;
    default: d.listes[0] = listes[0]; break;
    }
    if (!dialogues.Execute(*dialogue, d)) return ResultatAxe::Annule;
    // Confirmed as shown, the axes stay as they are.
    if ((*dialogue == DialogueAxe::CinetiqueAxeY ||
         ArchiveBytes(d.abscisse) == ArchiveBytes(graphe.GetAxeX())) &&
        ArchiveBytes(d.ordonnee) == ArchiveBytes(graphe.GetAxeY()))
        return ResultatAxe::Annule;
    // Must be computed before rend overwrites the graph's axes. An edit that keeps quantity and
    // transformation, such as another range, leaves the constructions alone and asks nothing.
    const bool nouvelleGrandeur =
        (*dialogue != DialogueAxe::CinetiqueAxeY && change(graphe.GetAxeX(), d.abscisse)) ||
        change(graphe.GetAxeY(), d.ordonnee);
    // Refusing to lose the constructions drops the whole edit, including changes that would not
    // have touched them.
    if (nouvelleGrandeur && !effaceConstructionsSiAccepte(graphe, textesRetires)) return ResultatAxe::Annule;

    if (*dialogue != DialogueAxe::CinetiqueAxeY) rend(graphe.GetAxeX(), d.abscisse);
    rend(graphe.GetAxeY(), d.ordonnee);
    // A concentration abscissa leaves no time axis for a secondary ordinate; the ordinate of a mechanism is a
    // concentration whatever the choice, so testing it would always drop the secondary axis.
    if (*dialogue == DialogueAxe::MecanismeAxeY && d.abscisse.m_grandeur == kGrandeurConcentration)
        graphe.GetInfoGraphe().m_modeYY = 0;
    graphe.PrepareRedraw(true, false, -1);
    graphe.m_stylesUtilisateur = 0;
    graphe.SetPlotMarker(5);
    // Entries 0 and 1 are reset here; EditeAxeYY resets 0 and 2.
    graphe.GetInfoGraphe().m_espacementModifie[0] = 0;
    graphe.GetInfoGraphe().m_espacementModifie[1] = 0;
    // Reached only after a confirmed change, so cancelling or confirming without an edit does not
    // mark the list modified.
    liste.m_modifie = 1;
    return ResultatAxe::Valide;
}

ResultatAxe EditeAxeYY(CDataGraphe& graphe, CDispatchGraphe& liste, const CDialoguesAxes& dialogues,
                       bool concentrationsCachees) {
    const std::optional<DialogueAxe> dialogue = ChoixDialogueAxeYY(graphe.m_typeSimulation, graphe.m_modeEtude);
    if (!dialogue) return ResultatAxe::AucunDialogue;
    CDonneesAxes d;
    d.concentrationsCachees = concentrationsCachees;
    d.ordonnee = graphe.GetAxeY();
    d.ordonneeSecondaire = graphe.GetAxeYY();
    d.modeYY = graphe.GetInfoGraphe().m_modeYY;
    d.modeEtude = graphe.m_modeEtude;
    const auto& listes = graphe.m_listesLabels;
    // The lists are shared out as in EditeAxeY, but no indicators are requested and the abscissa
    // is not handed over.
    switch (*dialogue) {
    case DialogueAxe::DosageAutomatiqueAxeYY: d.listes = listes; break;
    case DialogueAxe::DosageAcideAxeYY:
    case DialogueAxe::DosageRedoxAxeYY:
        d.listes[0] = listes[0];
        d.listes[3] = listes[3];
        break;
    case DialogueAxe::CinetiqueAxeYY: d.texteEtude = graphe.m_texteEtude; break;
    default: d.listes[0] = listes[0]; break;
    }
    if (!dialogues.Execute(*dialogue, d)) return ResultatAxe::Annule;
    // Confirmed as shown, the axis stays as it is; without a secondary ordinate what the dialog holds for one is
    // not the graph's.
    if (d.modeYY == graphe.GetInfoGraphe().m_modeYY &&
        (d.modeYY == 0 || ArchiveBytes(d.ordonneeSecondaire) == ArchiveBytes(graphe.GetAxeYY())))
        return ResultatAxe::Annule;

    // The axis is written even if the dialog has just switched the secondary ordinate off, so its
    // settings stay in the graph. No question about constructions is asked on this path.
    rend(graphe.GetAxeYY(), d.ordonneeSecondaire);
    graphe.GetInfoGraphe().m_modeYY = d.modeYY;
    graphe.PrepareRedraw(true, false, -1);
    graphe.SetPlotMarker(5);
    graphe.GetInfoGraphe().m_espacementModifie[0] = 0;
    graphe.GetInfoGraphe().m_espacementModifie[2] = 0;
    liste.m_modifie = 1;
    return ResultatAxe::Valide;
}
