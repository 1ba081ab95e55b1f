#include "core/spreadsheet/DataTable.h"

#include "core/platform/Archive.h"

#include <algorithm>
#include <cstdint>
#include <memory>

IMPLEMENT_SERIAL(CDataTable, CObject, 1)

void CDataTable::Reset(int lignes, int colonnes) {
    m_colonnes.RemoveAll();
    m_nom = "Table";
    m_nbLignes = lignes;
    m_nbColonnes = colonnes;
    for (int i = 0; i < colonnes; ++i) {
        auto colonne = std::make_unique<CColonneTableur>();
        colonne->Reset(lignes);
        colonne->GetHeader().SetRole(CHeaderTableur::kNonTrace);
        m_colonnes.Add(std::move(colonne));
    }
}

void CDataTable::Serialize(CArchive& ar) {
    m_colonnes.Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{1} << m_nom << std::int32_t{m_nbLignes} << std::int32_t{m_nbColonnes};
        return;
    }
    std::int32_t version = 0, lignes = 0, colonnes = 0;
    ar >> version >> m_nom >> lignes >> colonnes;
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
    int derniere = -1;
    for (const auto& colonne : m_colonnes) {
        const int ligne = colonne->GetDerniereLigne();
        if (ligne > 0) derniere = std::max(derniere, ligne);
    }
    return derniere + 1;
}

int CDataTable::GetNbColonnesUtilisees() const {
    for (int i = m_colonnes.GetSize() - 1; i >= 0; --i)
        if (m_colonnes[i].GetDerniereLigne() > 0) return i + 1;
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
    if (countRole(graphe, CHeaderTableur::kAbscisse) == 0) return 0;
    return countRole(graphe, CHeaderTableur::kOrdonnee) + countRole(graphe, CHeaderTableur::kOrdonneeYY);
}

int CDataTable::CountColonnes(int graphe, int role) const {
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
