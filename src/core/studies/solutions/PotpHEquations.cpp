/*
 * Turns computed diagrams into rows of text for an equation table, with fields separated by '#',
 * and checks beforehand that a selection of species can be linked by half-equations. Rows flow
 * upwards: a segment becomes one row, a list of segments gathers its rows, a system arranges them
 * in sections under headers, and the diagram joins the systems. The table methods only read
 * frontiers, so the system must have been calculated first. The selection check needs no
 * calculated system: it builds the forms in a temporary one and returns the pairs that block the
 * computation.
 */
#include "core/species/SorvekDataBase.h"
#include "core/studies/solutions/DiagrammeEpH.h"
#include "core/studies/solutions/EspeceEpH.h"
#include "core/studies/solutions/Frontiere.h"
#include "core/studies/solutions/PotpH.h"
#include "core/text/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kSeparateur = "-----#-----#-----";

// Compares whole rows as text and keeps the order of first appearance. Two segments that differ
// only beyond the printed decimals therefore share one row.
void ajouterSiAbsente(std::vector<std::string>& lignes, const std::string& ligne) {
    if (std::find(lignes.begin(), lignes.end(), ligne) == lignes.end()) lignes.push_back(ligne);
}

// Gives four fields: couple, domain, half-equation, line equation. A segment from -5 to 7.25 in a
// pH diagram has no left bound, so its domain reads pH < 7.25; one from -5 to 20 reads "partout".
std::string ligneFrontiere(const CFrontiere& f, const std::string& abscisse) {
    // -5 and 20 are the ends of the computation: a segment reaching them is unbounded on that side.
    std::string domaine;
    const bool gauche = std::fabs(f.m_x1 + 5.0) > 0.001;
    const bool droite = std::fabs(f.m_x2 - 20.0) > 0.001;
    if (gauche) domaine += FormatNombreFixe(f.m_x1, 2) + " < ";
    domaine += abscisse;
    if (droite) domaine += " < " + FormatNombreFixe(f.m_x2, 2);
    if (!gauche && !droite) domaine = "partout";
    std::string equation = "E = " + FormatNombreFixe(f.GetOrdonnee(), 3);
    const double pente = f.GetPente();
    // A horizontal frontier shows its constant potential alone. Otherwise the sign is written
    // separately, hence the absolute value.
    if (std::fabs(pente) > 1e-6)
        equation += (pente > 0.0 ? " + " : " - ") + FormatNombreFixe(std::fabs(pente), 3) + abscisse;
    return f.m_nomOxyde + "/" + f.m_nomReduit + "#" + domaine + "#" + f.m_equation + "#" + equation;
}

} // namespace

void CFrontiereListe::GetLignesEquations(std::vector<std::string>& lignes, const std::string& abscisse) const {
    for (const auto& f : m_segments)
        ajouterSiAbsente(lignes, ligneFrontiere(*f, abscisse));
}

// Rows are unique within a section, not across the two: a frontier that dismutation leaves
// unchanged appears in both.
void CPotpH::GetLignesEquations(std::vector<std::string>& lignes, const std::string& abscisse,
                                bool masquerApres) const {
    const bool dismutation = m_nbDismutations > 0;
    lignes.push_back(m_nom + (dismutation ? " (avant dismutation)" : "") + "[255, 18]");
    std::vector<std::string> section;
    auto ajouterListe = [&](const CFrontiereListe& liste) {
        std::vector<std::string> lues;
        liste.GetLignesEquations(lues, abscisse);
        for (const std::string& l : lues)
            ajouterSiAbsente(section, l);
    };
    if (dismutation) {
        // Each frontier is stored twice, in the upper list of the reduced form and the lower list
        // of the oxidised one. Reading upper lists alone gives it once, and the highest degree has
        // nothing above it.
        for (std::size_t i = 0; i + 1 < m_degres.size(); ++i)
            for (int j = 0; j < m_degres[i]->GetSize(); ++j)
                ajouterListe((*m_degres[i])[j].GetInitialHaut());
        lignes.insert(lignes.end(), section.begin(), section.end());
    }
    // Without dismutation the single section is the definitive one, so it is written whatever
    // masquerApres says.
    if (masquerApres && dismutation) return;
    if (dismutation) lignes.push_back(m_nom + " (après dismutation)[255, 18]");
    section.clear();
    // The rebuilt upper lists already hold the dismutation frontiers, merged where they are collinear: reading
    // the dismutation lists again would give the same frontier a second time, cut differently.
    for (std::size_t i = 0; i + 1 < m_degres.size(); ++i)
        for (int j = 0; j < m_degres[i]->GetSize(); ++j)
            ajouterListe((*m_degres[i])[j].GetHaut());
    lignes.insert(lignes.end(), section.begin(), section.end());
}

std::vector<std::string> CDiagrammeEpH::GetLignesEquations(bool masquerApres) const {
    std::vector<std::string> lignes;
    const std::string abscisse = m_liste.m_abscisse == CPotpH::kEspeceHydroxyde ? "pH" : m_liste.m_nomAbscisse;
    for (int i = 0; i < m_liste.GetSize(); ++i) {
        std::vector<std::string> systeme;
        m_liste[i].GetLignesEquations(systeme, abscisse, masquerApres);
        lignes.insert(lignes.end(), systeme.begin(), systeme.end());
        if (i + 1 < m_liste.GetSize()) lignes.push_back(kSeparateur);
    }
    if (m_liste.m_abscisse == CPotpH::kEspeceHydroxyde && m_liste.m_eau != 0) {
        // Fixed texts: the table names the usual values whatever the slope option.
        lignes.push_back(kSeparateur);
        lignes.push_back("Eau[255]");
        lignes.push_back("O2/H2O#partout#O2 + 4H+ + 4e- == 2 H2O#E = 1.230 - 0.060 pH");
        lignes.push_back("H2O/H2#partout#2H+ + 2e- == H2#E = - 0.060 pH");
    }
    return lignes;
}

// Mirrors the linking test of calculerRedox without computing a frontier, and collects every
// failure where calculerRedox stops at the first.
std::vector<CPotpH::PaireNonReliee> CPotpH::VerifierSelection(const CDataEspeceListe& especes,
                                                                const CDataCplxListe& complexes,
                                                                const CDataEquationRedoxListe& equations,
                                                                const std::vector<int>& masque, int idSysteme,
                                                                int abscisse) {
    CPotpH essai;
    essai.m_especes = especes;
    essai.m_complexes = complexes;
    essai.m_equations = equations;
    essai.m_masque = masque;
    essai.m_idSysteme = idSysteme;
    essai.m_abscisse = abscisse;
    const std::string symbole = essai.GetSymbole();
    struct Degre {
        double degre;
        std::string reference;
    };
    std::vector<Degre> degres;
    int k = 0;
    // k runs on through all the species because it indexes the mask; skipping a species here would
    // shift the selection of those after it.
    for (const auto& espece : essai.m_especes) {
        CDataDegre degre;
        degre.m_degre = espece->m_degre;
        essai.construireFormes(*espece, degre, symbole, k);
        // A degree without a selected form is dropped, so its neighbours become consecutive: with
        // degrees 0, 2 and 3 and nothing selected at 2, the pair tested is 0 and 3.
        if (degre.GetSize() > 0) degres.push_back({espece->m_degre, espece->GetFormule()});
    }
    std::vector<PaireNonReliee> paires;
    for (std::size_t i = 0; i + 1 < degres.size(); ++i) {
        // The cast truncates as in calculerRedox, so 2.5 is looked up as 2. Two neighbouring
        // entries can thus show the same degree, which the message words differently.
        const int degreRed = static_cast<int>(degres[i].degre);
        const int degreOx = static_cast<int>(degres[i + 1].degre);
        const CDataEquationRedox* eq =
            essai.m_equations.GetAt(essai.m_equations.GetIndexByDegres(degreOx, degreRed, &essai.m_especes));
        // calculerRedox divides by m_nNernst, so a half-equation with zero there links nothing.
        if (!eq || eq->m_nNernst == 0)
            paires.push_back({degres[i].reference, degres[i + 1].reference, degreRed, degreOx});
    }
    return paires;
}

// Meant for at least one pair: an empty list would still give the opening words and the closing
// advice.
std::string CPotpH::MessagePairesNonReliees(const std::vector<PaireNonReliee>& paires) {
    std::string texte = "Le diagramme ne peut pas être calculé : ";
    for (std::size_t k = 0; k < paires.size(); ++k) {
        const PaireNonReliee& p = paires[k];
        if (k > 0) texte += "\n";
        texte += "aucune demi-équation de la base ne relie " + p.reducteur + " et " + p.oxydant + " (";
        texte += p.degreRed == p.degreOx ? "même degré d'oxydation " + std::to_string(p.degreRed)
                                         : "degrés " + std::to_string(p.degreRed) + " et " +
                                               std::to_string(p.degreOx);
        texte += ").";
    }
    return texte + "\n\nDécochez l'une des deux espèces.";
}
