#pragma once

#include "core/platform/Object.h"

#include <string>

// How a spreadsheet column is named, where it is plotted and which formula fills it.
class CHeaderTableur : public CObject {
    DECLARE_SERIAL(CHeaderTableur)
public:
    // Axis roles.
    enum : int { kNonTrace = 0, kAbscisse = 1, kOrdonnee = 2, kOrdonneeYY = 3 };

    CHeaderTableur() = default;
    CHeaderTableur(const CHeaderTableur&) = default;
    CHeaderTableur& operator=(const CHeaderTableur&) = default;

    // Empty texts, role 0, graph 0.
    void Reset();
    void Serialize(CArchive& ar) override;

    // The quantity name: the grid's heading, the name formulas use and the caption of the column's curve.
    const std::string& GetTitre() const { return m_titre; }
    void SetTitre(const std::string& titre) { m_titre = titre; }
    int GetRole() const { return m_role; }
    void SetRole(int role) { m_role = role; }
    // The index of the document graph the column is plotted on; -1 for none.
    int GetGraphe() const { return m_graphe; }
    void SetGraphe(int graphe) { m_graphe = graphe; }
    const std::string& GetFonction() const { return m_fonction; }
    void SetFonction(const std::string& fonction) { m_fonction = fonction; }
    // What the last computation of the column's formula reported.
    const std::string& GetResultat() const { return m_resultat; }
    void SetResultat(const std::string& resultat) { m_resultat = resultat; }

private:
    std::string m_titre;
    int m_role = kNonTrace;
    int m_graphe = 0;
    std::string m_fonction;
    std::string m_resultat;
};
