#pragma once

#include "core/platform/Object.h"
#include "core/species/ListeObjets.h"
#include "core/species/Selection.h"

#include <memory>
#include <string>
#include <vector>

class CDataEspeceListe;
class CGrilleCellules;

// The content of one solution: the beaker or the burette of a titration, or a stored mixture. The list is
// a value: a copy holds copies of the entries, so that editing one solution never changes another.
//
// Indexes outside the list read as nothing (empty name, id -1, 0) and write nothing.
class CSelectionListe : public CObject {
    DECLARE_SERIAL(CSelectionListe)
public:
    CSelectionListe() = default;
    CSelectionListe(const CSelectionListe& other);
    CSelectionListe& operator=(const CSelectionListe& other);
    CSelectionListe(CSelectionListe&&) noexcept = default;
    CSelectionListe& operator=(CSelectionListe&&) noexcept = default;
    ~CSelectionListe() override = default;

    // One row per entry: its name as the row heading, its amount type in the grid's row kind list, the
    // amount's text in column 0 ("Caché" for a hidden entry in student mode, and for every amount when
    // toutCacher is set).
    virtual void RemplirTable(CGrilleCellules& grille, bool toutCacher) const;
    virtual std::string GetNom(int i) const;
    virtual double GetConcentrationEspece(int i, int index);
    virtual int GetIdCompose(int i) const;
    virtual void GetQuantite(int i, int& type, double& a, double& b, int& cache) const;
    virtual void SetQuantite(int i, int type, double a, double b, int cache);
    // Hidden (1) when v > 0, shown (-1) otherwise.
    virtual void SetCache(int i, int v);
    virtual int GetNbCaches() const;
    virtual bool IsCache(int i) const;
    // Puts the selection into the solution: an amount in mol becomes a concentration in the list's
    // volume; a volume of a solution dilutes what is there and grows the volume. A compound already in the
    // list gets the sum of both concentrations, keeping its own mark.
    virtual void Ajouter(const CSelection& selection);

    // Appends a copy.
    void Add(const CSelection& selection);
    void RemoveAt(int i);
    void RemoveAll() { m_selections.clear(); }
    int GetSize() const { return static_cast<int>(m_selections.size()); }
    bool IsEmpty() const { return m_selections.empty(); }
    // Null outside the list.
    CSelection* GetAt(int i);
    const CSelection* GetAt(int i) const;
    auto begin() const { return m_selections.begin(); }
    auto end() const { return m_selections.end(); }

    // "nom#type#a#b#mark" per entry, joined by "$"; returns the number of entries.
    int EncodeTexte(std::string& texte) const;
    // Replaces every mixture entry by the compounds of its content, after the other entries. A mixture of
    // which v mL are taken into a solution of volumeMl gives its concentrations times v / volumeMl and its
    // amounts (mol, volume of a solution, mass) times v / its reference volume; volumeMl 0 keeps the
    // mixture's own values. Parts naming no compound are left out; the parts of a hidden mixture are hidden.
    void DecodeTexte(double volumeMl = 0.0);
    bool HasType1() const;
    // The sum of the volumes taken (type 3); false when no entry is of that type.
    bool GetVolumePreleve(double& volumeMl) const;
    // Some entry is not given as a concentration.
    bool HasNonConcentration() const;
    // Appends, each once and in the order met, what the species database no longer holds among the entries,
    // which a computation would pass over: "le composé « X »" (a mixture's part too), "l'espèce « Y » du
    // composé « X »" for a species of a compound it still has. gardees names such a species by id (the copies
    // a study keeps with its constants); failing that, its number does. Nothing without a database.
    void AjouterAbsents(std::vector<std::string>& absents, const CDataEspeceListe* gardees) const;

    // The mixture's name and information text.
    std::string GetNom() const { return m_nom; }
    std::string GetInfo() const { return m_info; }
    void SetNom(const std::string& nom) { m_nom = nom; }
    void SetInfo(const std::string& info) { m_info = info; }

    // Version 2; a version-1 list has no mixture id and the reference volume 1000 mL.
    void Serialize(CArchive& ar) override;

    int m_solution = -1; // 0 the beaker, 1 the burette, -1 none
    double m_volume = 10.0; // mL
    int m_idMelange = -1;
    std::string m_nom;
    std::string m_info;
    double m_volumeReference = 1000.0; // mL

private:
    bool valide(int i) const { return i >= 0 && i < GetSize(); }

    ListeObjets<CSelection> m_selections;
};

inline constexpr const char* kTexteCache = "Caché";
inline constexpr const char* kMessageBuretteNonConcentration =
    "Il faut indiquer les concentrations des espèces dans la burette, non leur quantité de matière";
