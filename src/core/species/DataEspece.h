#pragma once

#include "core/app/Databases.h"
#include "core/platform/Object.h"
#include "core/species/ListeObjets.h"

#include <array>
#include <string>
#include <vector>

struct LigneDataEspece;

// Nature codes of a species.
enum : int {
    kNatureNeutre = 1,         // metal or neutral molecule: no acid-base nor complexation reaction
    kNatureBase = 2,           // Lewis or Brønsted base with complexation reactions only
    kNatureBaseAcide = 3,      // base with acid-base and complexation reactions
    kNatureAcideLewis = 4,     // Lewis acid with complexation reactions only
    kNatureAcideLewisAcide = 5 // Lewis acid with acid-base and complexation reactions
};

// Physical state codes; 1 and 2 count as not dissolved.
enum : int { kEtatSolution = 0, kEtatSolide = 1, kEtatLiquide = 2, kEtatGaz = 3 };

// One chemical species of aqueous-solution chemistry with its acid-base family: formula i is the form with
// i protons, formula nbH_max the species' own. Complex and half-equation ids combine two species ids as
// a x 1000 + b, so species ids stay below 1000.
class CDataEspece : public CObject {
    DECLARE_SERIAL(CDataEspece)
public:
    CDataEspece();
    CDataEspece(const CDataEspece&) = default;
    CDataEspece(const CDataEspece& other, int id);
    // A row of [DataEspeceListe]; its real columns go through the 3-decimal text of the first filling.
    CDataEspece(const LigneDataEspece& ligne, int reserve);
    CDataEspece& operator=(const CDataEspece&) = default;

    // Empty when i is outside the formula list.
    std::string GetFormuleAt(int i) const;
    // Formula nbH_max.
    std::string GetFormule() const;
    std::string GetFormuleBase() const { return GetFormuleAt(0); }
    // Only inside the formula list.
    void SetFormuleAt(int i, const std::string& formule);

    // A species read with protons outside 0 to 4 is a damaged record.
    void Serialize(CArchive& ar) override;

    static constexpr int kNbFormules = 5;
    static constexpr bool ProtonsValides(int nbHMax) { return nbHMax >= 0 && nbHMax < kNbFormules; }
    static constexpr int kVersion = 2;

    int m_id = 0;
    double m_masse = 0.0; // g/mol, base form
    int m_nature = kNatureNeutre;
    int m_charge = 0;
    int m_etat = kEtatSolution;
    int m_propRedox = 0;
    int m_cache = 0;
    int m_nbHMax = 0;
    std::vector<std::string> m_formules;
    std::array<double, 4> m_pKa{};
    std::array<double, 5> m_gamma{}; // molar conductivity of each form, mS.m2/mol
    int m_typeProbleme = 0;          // 2: the chromium(VI) pair, which the problem builder treats apart
    double m_henry = 0.0;
    int m_idGaz = -1;
    int m_autoAcide = 1;
    double m_degre = 0.0; // oxidation degree
    int m_refRedox = -1;  // redox system id
    int m_reserve = -1;
};

// The species of the species database, which own their records; ids come from a counter that only grows.
class CDataEspeceListe : public CObject {
    DECLARE_SERIAL(CDataEspeceListe)
public:
    CDataEspeceListe() = default;
    // The copy starts its counter at 0; assignment copies the counter too.
    CDataEspeceListe(const CDataEspeceListe& other);
    CDataEspeceListe& operator=(const CDataEspeceListe& other);
    CDataEspeceListe(CDataEspeceListe&&) noexcept = default;
    CDataEspeceListe& operator=(CDataEspeceListe&&) noexcept = default;
    ~CDataEspeceListe() override = default;

    // Refills the list from [DataEspeceListe]. False, with the list empty and the reason in erreur, when
    // the table cannot be read, holds an id outside 0 to 999 or a number of protons outside 0 to 4.
    bool FillFromBase(CDaoDatabase* database = GetMainDatabase(), std::string* erreur = nullptr);

    // Appends a copy. With nouvelId the given species first takes the counter's value as id; an id that
    // would reach 1000 is refused with a message (false, id -1, nothing added). id receives the id.
    bool Add(CDataEspece& espece, int& id, bool nouvelId);
    // Replaces the species of that id by a copy of the given one carrying that id; an unknown id is
    // reported and changes nothing.
    bool Modify(const CDataEspece& espece, int id);
    // Inserts a copy with a new id at index; outside the list, appends it (Add with a new id). The id
    // limit applies as in Add.
    bool InsertAt(const CDataEspece& espece, int index, int& id);
    // Puts the given species in place of the one at index (nothing outside the list).
    void SetAt(int index, std::unique_ptr<CDataEspece> espece);
    void RemoveAt(int index);
    void RemoveAll() { m_especes.clear(); }

    CDataEspece* GetById(int id);
    const CDataEspece* GetById(int id) const;
    // The first species in list order one of whose formulas 0 to 4 is the text (a missing formula counts
    // as empty); index receives the highest matching formula index in it. -1 (index untouched) when none.
    int FindByFormule(const std::string& formule, int& index) const;
    // Null outside the list.
    CDataEspece* GetAt(int index);
    const CDataEspece* GetAt(int index) const;
    std::string GetFormuleAt(int index, int i) const;
    std::string GetFormuleEspeceAt(int index) const;
    // 0 outside the list.
    int GetIdAt(int index) const;
    int GetIndexById(int id) const;
    int FindIndexById(int id) const { return GetIndexById(id); }

    // New lists of copies (same ids, counter 0), in list order. With partenaire, nature 2 takes 3 too, 3
    // takes 2, 4 takes 5 and 5 takes 4.
    CDataEspeceListe GetByNature(int nature, bool partenaire) const;
    CDataEspeceListe GetBases() const;
    CDataEspeceListe GetGaz() const;
    // The species of a redox system; ordre > 0 sorts them by whole degree from kDegreMin up to kDegreMax
    // (DegreOxydation.h), ordre < 0 from kDegreMax down, leaving out the species of any other degree.
    CDataEspeceListe GetBySysteme(int idSysteme, int ordre) const;

    int GetSize() const { return static_cast<int>(m_especes.size()); }
    bool IsEmpty() const { return m_especes.empty(); }
    int GetNextId() const { return m_nextId; }
    void SetNextId(int id) { m_nextId = id; }
    auto begin() const { return m_especes.begin(); }
    auto end() const { return m_especes.end(); }

    // Every id lies in 0 to 999 and no two species share one.
    bool IdsValides() const;

    // Int 1, the object array, the counter.
    void Serialize(CArchive& ar) override;

    static constexpr int kIdLimite = 1000;

private:
    bool prendreId(int& id);
    void ajouterCopie(const CDataEspece& espece);

    ListeObjets<CDataEspece> m_especes;
    int m_nextId = 0;
};

inline constexpr const char* kMessageEspeceNonModifiee =
    "Les propriétés de l'espèce n'ont pu être modifiées dans la base";
inline constexpr const char* kMessageEspecesPlein =
    "La base de données ne peut plus recevoir de nouvelle espèce : les numéros d'espèce doivent rester "
    "inférieurs à 1000.";
