/*
 * Manages a sheet's columns and turns them into curves for the graphs. Each column's header names
 * a graph and a role, and the graph queries scan the columns from left to right for matching
 * pairs. A curve number k counts the y and yy columns of a graph together in that order;
 * CreateCourbe and AbscisseDe both count this way and must stay in agreement. The stored row and
 * column counts are kept apart from the extent in use, which is measured from the cell texts.
 */
#include "core/spreadsheet/DataTable.h"

#include "core/platform/Archive.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

IMPLEMENT_SERIAL(CDataTable, CObject, 1)

void CDataTable::Reset(int lignes, int colonnes) {
    m_colonnes.RemoveAll();
    m_nom = "Table";
    m_nbLignes = lignes;
    m_nbColonnes = colonnes;
    for (int i = 0; i < colonnes; ++i) {
        auto colonne = std::make_unique<CColonneTableur>();
        colonne->Reset(lignes);
        // Set after the column's Reset, which resets the header as well.
        colonne->GetHeader().SetRole(CHeaderTableur::kNonTrace);
        m_colonnes.Add(std::move(colonne));
    }
}

void CDataTable::Serialize(CArchive& ar) {
    // The columns precede the version and the counts in the archive; the check below also needs
    // them already loaded.
    m_colonnes.Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{1} << m_nom << std::int32_t{m_nbLignes} << std::int32_t{m_nbColonnes};
        return;
    }
    std::int32_t version = 0, lignes = 0, colonnes = 0;
    ar >> version >> m_nom >> lignes >> colonnes;
    // The page gives every column as many cells as the row count: a count with no cells behind it would
    // make it allocate without bound.
    int plusLongue = kLignesDefaut;
    // The default of 20 rows is the floor, so a sheet with empty columns may still give 20. With a
    // longest column of 50 cells, 50 rows pass and 51 do not.
    for (const auto& colonne : m_colonnes)
        plusLongue = std::max(plusLongue, colonne->GetCellules().GetSize());
    if (lignes < 0 || lignes > kLignesMax || colonnes < 0 || colonnes > kColonnesMax ||
        m_colonnes.GetSize() > kColonnesMax || lignes > plusLongue)
        ar.Fail(CArchiveException::Cause::badLength, "feuille");
    m_nbLignes = lignes;
    m_nbColonnes = colonnes;
}

int CDataTable::GetAlignement(int colonne) const {
    const CColonneTableur* c = GetColonne(colonne);
    return c ? c->GetAlignement() : CColonneTableur::kGauche;
}

void CDataTable::SetAlignement(int colonne, int alignement) {
    if (CColonneTableur* c = GetColonne(colonne)) c->SetAlignement(alignement);
}

std::string CDataTable::GetFormatColonne(int colonne) const {
    const CColonneTableur* c = GetColonne(colonne);
    return c ? c->GetFormat() : CColonneTableur::kFormatDefaut;
}

void CDataTable::SetFormatColonne(int colonne, const std::string& format) {
    if (CColonneTableur* c = GetColonne(colonne)) c->SetFormat(format);
}

int CDataTable::GetNbLignesUtilisees() const {
    // Starting at -1 makes a sheet without text give 0; a last text at index 4 gives 5.
    int derniere = -1;
    for (const auto& colonne : m_colonnes)
        derniere = std::max(derniere, colonne->GetDerniereLigne());
    return derniere + 1;
}

int CDataTable::GetNbColonnesUtilisees() const {
    // Scanned from the right, so empty columns in between count: texts in columns 0 and 3 give 4.
    for (int i = m_colonnes.GetSize() - 1; i >= 0; --i)
        if (m_colonnes[i].GetDerniereLigne() >= 0) return i + 1;
    return 0;
}

void CDataTable::GetTailleImpression(int& lignes, int& colonnes) const {
    lignes = GetNbLignesUtilisees();
    colonnes = GetNbColonnesUtilisees();
}

int CDataTable::countRole(int graphe, int role) const {
    return static_cast<int>(std::count_if(m_colonnes.begin(), m_colonnes.end(), [&](const auto& colonne) {
        const CHeaderTableur& h = colonne->GetHeader();
        return h.GetGraphe() == graphe && h.GetRole() == role;
    }));
}

std::string CDataTable::titreRole(int graphe, int role) const {
    for (const auto& colonne : m_colonnes) {
        const CHeaderTableur& h = colonne->GetHeader();
        if (h.GetGraphe() == graphe && h.GetRole() == role) return h.GetTitre();
    }
    return {};
}

int CDataTable::GetNbCourbes(int graphe) const {
    // Ordinate columns make no curve without an abscissa to plot them against.
    if (countRole(graphe, CHeaderTableur::kAbscisse) == 0) return 0;
    return countRole(graphe, CHeaderTableur::kOrdonnee) + countRole(graphe, CHeaderTableur::kOrdonneeYY);
}

int CDataTable::CountColonnes(int graphe, int role) const {
    // Callers number the roles one lower than the headers do.
    return countRole(graphe, role + 1);
}

std::string CDataTable::GetTitreAbscisse(int graphe) const {
    return titreRole(graphe, CHeaderTableur::kAbscisse);
}

std::string CDataTable::GetTitreOrdonnee(int graphe) const {
    return titreRole(graphe, CHeaderTableur::kOrdonnee);
}

std::string CDataTable::GetTitreOrdonneeYY(int graphe) const {
    return titreRole(graphe, CHeaderTableur::kOrdonneeYY);
}

// The index lists are filled in ascending column order, on which the pairing below relies.
const CColonneTableur* CDataTable::AbscisseDe(int graphe, int k) const {
    std::vector<int> abscisses;
    std::vector<int> ordonnees;
    for (int i = 0; i < m_colonnes.GetSize(); ++i) {
        const CHeaderTableur& h = m_colonnes[i].GetHeader();
        if (h.GetGraphe() != graphe) continue;
        if (h.GetRole() == CHeaderTableur::kAbscisse) abscisses.push_back(i);
        if (h.GetRole() == CHeaderTableur::kOrdonnee || h.GetRole() == CHeaderTableur::kOrdonneeYY)
            ordonnees.push_back(i);
    }
    // This guards both the front element and the index k used below.
    if (abscisses.empty() || k < 0 || k >= static_cast<int>(ordonnees.size())) return nullptr;
    const auto uk = static_cast<std::size_t>(k);
    // Curve 0 takes the first abscissa wherever its ordinate stands: with abscissas in columns 0
    // and 3 and one ordinate in column 4, it is column 0.
    if (k == 0) return GetColonne(abscisses.front());
    if (abscisses.size() == ordonnees.size()) return GetColonne(abscisses[uk]);
    // The abscissa column nearest to the ordinate's left, else the first.
    int choisie = abscisses.front();
    // The last smaller index wins. With abscissas in columns 0 and 3 and ordinates in 1, 2 and 4,
    // curve 1 gets column 0 and curve 2 gets column 3.
    for (int a : abscisses)
        if (a < ordonnees[uk]) choisie = a;
    return GetColonne(choisie);
}

// The result is never null; a missing column gives a curve to which no point was added.
std::unique_ptr<CDataCourbe> CDataTable::CreateCourbe(int graphe, int k, COLORREF couleur) const {
    auto courbe = std::make_unique<CDataCourbe>(0);
    const CColonneTableur* abscisse = AbscisseDe(graphe, k);
    const CColonneTableur* ordonnee = nullptr;
    int rang = 0;
    for (const auto& colonne : m_colonnes) {
        const CHeaderTableur& h = colonne->GetHeader();
        if (h.GetGraphe() != graphe) continue;
        // The rank advances only on ordinate columns, since the role is tested first.
        if ((h.GetRole() == CHeaderTableur::kOrdonnee || h.GetRole() == CHeaderTableur::kOrdonneeYY) && rang++ == k)
            ordonnee = colonne.get();
    }
    if (!abscisse || !ordonnee) return courbe;
    courbe->m_axeVertical = ordonnee->GetHeader().GetRole() - 1;
    // Text and unused cells hold the value 0, so the kind must be tested before a value is used.
    const auto nombre = [](const CCellule* c) { return c && c->GetType() == CCellule::kNombre; };
    const std::string& resultat = ordonnee->GetHeader().GetResultat();
    if (resultat.find("pente") != std::string::npos) {
        // A regression column: its line between the smallest and the largest abscissa.
        const auto valeurApresEgal = [](const std::string& ligne) {
            // Conversion stops at the first character that cannot belong to the number, so a unit
            // behind it is ignored. A line without an equals sign counts as 0.
            const auto egal = ligne.find('=');
            return egal == std::string::npos ? 0.0 : std::atof(ligne.c_str() + egal + 1);
        };
        // The slope is on the first line and the intercept on the second, 0 when there is no
        // second line. With "pente = 2.5" then "b = 1" and abscissas from 0 to 4, the ends are (0,
        // 1) and (4, 11).
        const auto fin = resultat.find('\n');
        const double pente = valeurApresEgal(resultat.substr(0, fin));
        const double origine = fin == std::string::npos ? 0.0 : valeurApresEgal(resultat.substr(fin + 1));
        // The bounds start crossed and stay so when no abscissa is a number; the test below then
        // adds no point.
        double xmin = 1e100;
        double xmax = -1e100;
        for (const CCellule& cellule : abscisse->GetCellules())
            if (nombre(&cellule)) {
                xmin = std::min(xmin, cellule.GetValeur());
                xmax = std::max(xmax, cellule.GetValeur());
            }
        if (xmin <= xmax) {
            courbe->AddPoint(0, xmin, pente * xmin + origine);
            courbe->AddPoint(0, xmax, pente * xmax + origine);
        }
        courbe->GetLegende().m_nom = "Régression";
        // Regression lines are black; the caller's colour applies to ordinary curves only.
        courbe->GetLegende().m_couleurTrait = 0;
        return courbe;
    }
    for (int i = 0; i < abscisse->GetCellules().GetSize(); ++i) {
        const CCellule* x = abscisse->GetCellule(i);
        // A row without a numeric abscissa gives no point. One with an abscissa but no numeric
        // ordinate is plotted at 0, also where the ordinate column is shorter and GetCellule
        // returns null.
        if (!nombre(x)) continue;
        const CCellule* y = ordonnee->GetCellule(i);
        courbe->AddPoint(0, x->GetValeur(), nombre(y) ? y->GetValeur() : 0.0);
    }
    CLegende& legende = courbe->GetLegende();
    legende.m_nom = ordonnee->GetHeader().GetTitre();
    legende.m_naturePoint = 2;
    legende.m_natureTrait = 0;
    legende.m_couleurTrait = couleur;
    return courbe;
}
