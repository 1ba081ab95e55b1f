#pragma once

#include "core/platform/Object.h"
#include "core/species/ListeObjets.h"

#include <array>
#include <memory>
#include <string>

class CDataEspeceListe;
class CGrilleCellules;

// Families of the compound manager's tabs; 5 belongs to none.
enum : int {
    kFamilleMinerale1 = 0, // "Miné[1]"
    kFamilleMinerale2 = 1, // "Miné[2]"
    kFamilleOrganique = 2, // "Orga."
    kFamilleMetaux = 3,    // "Métaux/ions"
    kFamilleGenerique = 4, // "Génériques"
    kFamilleAucune = 5
};

// A substance put into a beaker, a burette or a mixture: up to four species of the species list, each in a
// protonation form and with a stoichiometric number, plus water of crystallisation. Its place in the
// compound manager's grid of its family (row, column 0 to 4) belongs to it.
class CDataCompose : public CObject {
    DECLARE_SERIAL(CDataCompose)
public:
    CDataCompose() = default;
    CDataCompose(const CDataCompose&) = default;
    CDataCompose& operator=(const CDataCompose&) = default;
    CDataCompose(const CDataCompose& other, int id);
    CDataCompose(int id, std::string nom, int famille, int ligne, int colonne, int nbEspeces,
                 std::array<int, 4> idEspece, std::array<int, 4> forme, std::array<int, 4> nbMolecules,
                 int nbEau, double masse, int etat, int cache);

    // A compound read with more than four species, or on a row past kLigneLimite, is a damaged record.
    void Serialize(CArchive& ar) override;

    // The row count of a family's grid follows its last row: no file may ask for more than this.
    static constexpr int kLigneLimite = 100000;

    int m_id = 0;
    std::string m_nom;
    int m_famille = kFamilleAucune;
    int m_ligne = 0;
    int m_colonne = 1;
    int m_nbEspeces = 1;
    std::array<int, 4> m_idEspece{};
    std::array<int, 4> m_forme{}; // protons of each species' form: the index of its formula
    std::array<int, 4> m_nbMolecules{1, 1, 1, 1};
    int m_nbEau = 0;
    double m_masse = 0.0; // g/mol
    int m_etat = 0;
    int m_cache = 0; // 1: data hidden in student mode
};

// The compounds of the species database; ids come from a counter that only grows.
class CDataComposeListe : public CObject {
    DECLARE_SERIAL(CDataComposeListe)
public:
    CDataComposeListe() = default;
    CDataComposeListe(const CDataComposeListe& other);
    CDataComposeListe& operator=(const CDataComposeListe& other);
    CDataComposeListe(CDataComposeListe&&) noexcept = default;
    CDataComposeListe& operator=(CDataComposeListe&&) noexcept = default;
    ~CDataComposeListe() override = default;

    // Appends the compounds made from a species: for a base with acid-base reactions (nature 3) and n > 0
    // acid protons, its n + 1 forms side by side (moved to the start of the row after the family's last
    // row when they would pass column 4), each form of i protons being the base plus i H+ (species 1) and
    // 1 g/mol per proton; else the species alone. Nothing when the species list has no such id.
    void AddEspece(const CDataEspeceListe& especes, int idEspece, int famille, int ligne, int colonne);
    // The built-in compounds; the counter restarts at 1.
    void FillDefault(const CDataEspeceListe& especes);
    // Writes the family's names into a read-only grid of five columns; returns the family's size.
    int FillTable(CGrilleCellules& grille, int famille) const;
    // Gives the compound that place (ligne -1: a new row after the last row of every family); a given row
    // first moves every compound at or below it one row down. Appends a copy with a new id.
    void InsertCompose(CDataCompose& compose, int ligne, int colonne, int famille);
    // Appends a copy; with nouvelId the copy takes the counter's value, written to id, else id's value.
    void AddCompose(const CDataCompose& compose, int& id, bool nouvelId);
    // Puts the compound in place of the one with that id; the stored compound keeps that id, so ids stay
    // unique. Returns its index, -1 (nothing changes) when no compound has that id. A compound that is
    // already the one in place changes nothing.
    int ReplaceById(std::unique_ptr<CDataCompose> compose, int id);
    int ReplaceById(const CDataCompose& compose, int id);
    CDataCompose* GetById(int id);
    const CDataCompose* GetById(int id) const;
    // -1 for a family without compounds, or for an empty list.
    int GetLigneMax(int famille) const;
    int GetLigneMaxTotale() const;
    CDataCompose* GetByCellule(int ligne, int colonne, int famille);
    const CDataCompose* GetByCellule(int ligne, int colonne, int famille) const;
    bool ExisteCellule(int ligne, int colonne, int famille) const;
    void RemoveByCellule(int ligne, int colonne, int famille);
    // A new list of copies of the family's compounds, in list order.
    CDataComposeListe GetFamille(int famille) const;
    // Moves the family's compounds of that row and below one row down; returns the list's size.
    int InsertLigne(int famille, int ligne);
    int GetIndexById(int id) const;
    // Exact, case-sensitive comparison; -1 when none.
    int GetIdByNom(const std::string& nom) const;

    int GetSize() const { return static_cast<int>(m_composes.size()); }
    const CDataCompose* GetAt(int index) const;
    int GetNextId() const { return m_nextId; }
    void SetNextId(int id) { m_nextId = id; }
    void RemoveAll() { m_composes.clear(); }
    auto begin() const { return m_composes.begin(); }
    auto end() const { return m_composes.end(); }

    void Serialize(CArchive& ar) override;

private:
    void ajouter(std::unique_ptr<CDataCompose> compose) { m_composes.push_back(std::move(compose)); }

    ListeObjets<CDataCompose> m_composes;
    int m_nextId = 0;
};
