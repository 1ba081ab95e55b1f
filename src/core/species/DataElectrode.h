#pragma once

#include "core/platform/Object.h"
#include "core/species/ListeObjets.h"

#include <string>

class CGrilleCellules;

// Kinds of electrode.
enum : int {
    kElectrodeReference = 1,
    kElectrodeInerte = 2,
    kElectrodeMetalCation = 3, // metal in a solution of its cation
    kElectrodeMetalSel = 4     // metal covered with a salt of an anion
};

// One electrode as the species database hands it to its callers, by value.
struct InfoElectrode {
    int id = 0;
    int type = kElectrodeInerte;
    std::string nom;
    std::string symbole;
    int position = 0; // row in the electrode grid
    double E0 = 0.0;  // V
    int idEspece = 0; // the species whose concentration sets the potential; 0 for none
    int exposant = 0; // +1 for a cation, -1 for the anion of kind 4, 0 without species
    int nbElectrons = 1;
    std::string formuleEspece;

    friend bool operator==(const InfoElectrode&, const InfoElectrode&) = default;
};

class CDataElectrode : public CObject {
    DECLARE_SERIAL(CDataElectrode)
public:
    CDataElectrode() = default;
    CDataElectrode(const InfoElectrode& info, int id);

    void Serialize(CArchive& ar) override;

    InfoElectrode m_info;
};

// The electrodes of the species database; ids come from a counter that only grows. Positions belong to the
// callers: removing an electrode does not renumber the others.
class CDataElectrodeListe : public CObject {
    DECLARE_SERIAL(CDataElectrodeListe)
public:
    CDataElectrodeListe() = default;
    CDataElectrodeListe(const CDataElectrodeListe& other);
    CDataElectrodeListe& operator=(const CDataElectrodeListe& other);
    CDataElectrodeListe(CDataElectrodeListe&&) noexcept = default;
    CDataElectrodeListe& operator=(CDataElectrodeListe&&) noexcept = default;
    ~CDataElectrodeListe() override = default;

    // The seven built-in electrodes, with new ids (the counter keeps its value).
    void FillDefault();
    // Takes that position (-1: the number of electrodes), moves the electrodes at or past it one place down,
    // then appends the electrode with a new id.
    void InsertAtPosition(InfoElectrode info, int position);
    // With nouvelId the electrode takes the counter's value, written to id; else id's value.
    void AddElectrode(const InfoElectrode& info, int& id, bool nouvelId);
    // The electrode of that id takes every field of the record but keeps its id, so ids stay unique;
    // nothing when no electrode has that id.
    void ReplaceById(const InfoElectrode& info, int id);
    // Inserts at index (0 to the count) with a new id and the record's position; any other index appends
    // through InsertAtPosition(info, -1).
    void InsertAtIndex(const InfoElectrode& info, int index);
    void RemoveAt(int index);
    // One column, one row per electrode, each name on the row of its position; returns the count.
    int FillTable(CGrilleCellules& grille) const;
    bool GetInfoById(InfoElectrode& info, int id) const;
    // The first electrode at that position.
    bool GetInfoByPosition(int position, InfoElectrode& info) const;
    int GetIndexById(int id) const;
    // A new list of copies of the electrodes of that kind, in list order.
    CDataElectrodeListe GetByType(int type) const;

    int GetSize() const { return static_cast<int>(m_electrodes.size()); }
    const CDataElectrode* GetAt(int index) const;
    int GetNextId() const { return m_nextId; }
    void SetNextId(int id) { m_nextId = id; }
    auto begin() const { return m_electrodes.begin(); }
    auto end() const { return m_electrodes.end(); }

    void Serialize(CArchive& ar) override;

private:
    ListeObjets<CDataElectrode> m_electrodes;
    int m_nextId = 0;
};
