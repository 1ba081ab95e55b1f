#pragma once

#include "core/platform/Geometry.h"
#include "core/platform/Object.h"
#include "core/species/ListeObjets.h"

#include <array>
#include <string>
#include <vector>

class CGrilleCellules;

// Kinds of coloured indicator.
enum : int { kIndicateurAcidoBasique = 1, kIndicateurRedox = 4 };

// One coloured indicator as the species database hands it to its callers, by value. The first form is the
// acid (reduced) form, the second the conjugate base (oxidised) form. A redox indicator has its standard
// potential in zoneMin, zoneMax and pKa alike.
struct InfoIndicateur {
    int id = 0;
    int type = kIndicateurAcidoBasique;
    std::string nom;
    int position = 0; // 1-based in the built-in list
    std::array<COLORREF, 2> couleur{};
    std::array<std::string, 2> nomCouleur;
    double zoneMin = 0.0; // pH, or V for a redox indicator
    double zoneMax = 0.0;
    double pKa = 0.0;
    int param1 = 0; // param1 to param3 are kept, copied and saved, never read here
    int param2 = -1;
    int param3 = -1;

    friend bool operator==(const InfoIndicateur&, const InfoIndicateur&) = default;
};

class CDataIndicateur : public CObject {
    DECLARE_SERIAL(CDataIndicateur)
public:
    CDataIndicateur() = default;
    CDataIndicateur(const InfoIndicateur& info, int id);

    void Serialize(CArchive& ar) override;

    InfoIndicateur m_info;
};

// The coloured indicators of the species database; ids come from a counter that only grows (1 in a new
// list). Positions belong to the callers.
class CDataIndicateurListe : public CObject {
    DECLARE_SERIAL(CDataIndicateurListe)
public:
    CDataIndicateurListe() = default;
    CDataIndicateurListe(const CDataIndicateurListe& other);
    CDataIndicateurListe& operator=(const CDataIndicateurListe& other);
    CDataIndicateurListe(CDataIndicateurListe&&) noexcept = default;
    CDataIndicateurListe& operator=(CDataIndicateurListe&&) noexcept = default;
    ~CDataIndicateurListe() override = default;

    // The nine built-in indicators, with new ids (the counter keeps its value).
    void FillDefault();
    // Takes that position (-1: the number of indicators + 1), moves the indicators at or past it one place
    // down, then appends the indicator with a new id.
    void InsertAtPosition(InfoIndicateur info, int position);
    void AddIndicateur(const InfoIndicateur& info, int& id, bool nouvelId);
    // The indicator of that id takes every field of the record but keeps its id.
    void ReplaceById(const InfoIndicateur& info, int id);
    // Inserts at index (0 to count - 1) with the record's own id and position, or a new id when another
    // indicator has that id already; any other index appends through InsertAtPosition(info, -1).
    void InsertAtIndex(const InfoIndicateur& info, int index);
    void RemoveAt(int index);
    // One column and one row per indicator of that kind, names in list order.
    int FillTable(CGrilleCellules& grille, int type) const;
    bool GetInfoById(InfoIndicateur& info, int id) const;
    bool GetInfoByPosition(int position, InfoIndicateur& info) const;
    CDataIndicateurListe GetByType(int type) const;
    int GetIndexById(int id) const;
    // The rank-th (from 0) indicator of that kind, in list order.
    bool GetInfoByTypeAndRank(int type, int rang, InfoIndicateur& info) const;
    // Empties the array, then the names of the indicators of that kind in list order; returns their number.
    int GetNomsByType(int type, std::vector<std::string>& noms) const;

    int GetSize() const { return static_cast<int>(m_indicateurs.size()); }
    const CDataIndicateur* GetAt(int index) const;
    int GetNextId() const { return m_nextId; }
    void SetNextId(int id) { m_nextId = id; }
    auto begin() const { return m_indicateurs.begin(); }
    auto end() const { return m_indicateurs.end(); }

    void Serialize(CArchive& ar) override;

private:
    ListeObjets<CDataIndicateur> m_indicateurs;
    int m_nextId = 1;
};
