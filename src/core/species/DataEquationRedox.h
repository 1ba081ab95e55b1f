#pragma once

#include "core/app/Databases.h"
#include "core/platform/Object.h"
#include "core/species/ListeObjets.h"

#include <memory>
#include <string>

class CDataEspeceListe;
class CSorvekDataBase;
struct LigneEquationRedox;

// One balanced half-equation  coeffOx Ox + ... + n e- == coeffRed Red + ...  between two species of the
// species database, with its standard potential and the electrode-kinetics data of the intensity-potential
// studies. The coefficients of H+, H2O, H2, O2 and of the third species are negative on the oxidant's side,
// positive on the reductant's side. Its id is reductant id x 1000 + oxidant id.
//
// The operations that need species read the given species database, or the application's one when none is
// given; a species that is missing there counts as dissolved.
class CDataEquationRedox : public CObject {
    DECLARE_SERIAL(CDataEquationRedox)
public:
    CDataEquationRedox() = default;
    CDataEquationRedox(const CDataEquationRedox&) = default;
    CDataEquationRedox& operator=(const CDataEquationRedox&) = default;
    CDataEquationRedox(const CDataEquationRedox& other, int id);
    // A row of [EquationRedoxListe]; its real columns go through the 3-decimal text of the first filling.
    explicit CDataEquationRedox(const LigneEquationRedox& ligne);
    // The species editor's equation between two species, balanced on the element of its redox system:
    // j0 = log10(i0), i0 in A/cm2 (0 when i0 <= 0), and D for the three diffusion limits.
    CDataEquationRedox(int refRedoxID, int idOx, int idRed, int idAutre, const std::string& texte, double E0,
                       int fAutoRedox, int fDataCinRedox, double i0, double D, double alpha,
                       const CSorvekDataBase* base = nullptr);

    // "MnO4- + 8 H+ + 5 e- == Mn2+ + 4 H2O", from the stored fields.
    std::string GetTexteEquation() const;
    int GetEtatOx(const CSorvekDataBase* base = nullptr) const;
    int GetEtatRed(const CSorvekDataBase* base = nullptr) const;
    // 1 without a third species.
    int GetEtatAutre(const CSorvekDataBase* base = nullptr) const;
    bool IsOxHorsSolution(const CSorvekDataBase* base = nullptr) const;
    bool IsRedHorsSolution(const CSorvekDataBase* base = nullptr) const;
    bool IsAutreHorsSolution(const CSorvekDataBase* base = nullptr) const;
    std::string GetFormuleRed() const { return m_formuleRed; }
    int GetIdRed() const { return m_id / 1000; }
    int GetIdOx() const { return m_id % 1000; }

    void Serialize(CArchive& ar) override;

    static constexpr int kVersion = 2;

    int m_id = 0;
    int m_refRedoxId = 0;
    int m_idAutre = 0; // below 1: no third species
    double m_E0 = 0.0; // V
    std::string m_formuleOx;
    std::string m_formuleRed;
    std::string m_formuleAutre;
    std::string m_texteEquation; // as the balancing wrote it; empty for the table's equations
    int m_nNernst = 0;
    int m_coeffOx = 0;
    int m_coeffRed = 0;
    int m_coeffH = 0;
    int m_coeffH2O = 0;
    int m_coeffH2 = 0;
    int m_coeffO2 = 0;
    int m_coeffAutre = 0;
    int m_fAutoRedox = 0; // above 0: the equation enters the redox problems built from the database
    int m_fDataCinRedox = 0;
    double m_j0 = -3.0; // log10 of the exchange current density in A/cm2
    // Diffusion limits in mA/(cm2.mol/L), as the current law reads them; not positive: no limit.
    double m_diffusionOx = -1.0;
    double m_diffusionRed = -1.0;
    double m_diffusionAutre = -1.0;
    double m_alpha = 0.5;
    double m_intensiteFlade = 0.0;
    double m_potentielFlade = 0.0;
    int m_param = 2;
};

// The half-equations of the species database; their ids are made from species ids.
class CDataEquationRedoxListe : public CObject {
    DECLARE_SERIAL(CDataEquationRedoxListe)
public:
    CDataEquationRedoxListe() = default;
    CDataEquationRedoxListe(const CDataEquationRedoxListe& other);
    CDataEquationRedoxListe& operator=(const CDataEquationRedoxListe& other);
    CDataEquationRedoxListe(CDataEquationRedoxListe&&) noexcept = default;
    CDataEquationRedoxListe& operator=(CDataEquationRedoxListe&&) noexcept = default;
    ~CDataEquationRedoxListe() override = default;

    // Refills the list from [EquationRedoxListe]. False, with the list empty and the reason in erreur, when
    // the table cannot be read or names a species id outside 0 to 999.
    bool FillFromBase(CDaoDatabase* database = GetMainDatabase(), std::string* erreur = nullptr);

    // Puts the equation in place of the one with that id, keeping that id; returns its index, -1 (nothing
    // changes) when no equation has it. The equation already in place changes nothing.
    int ReplaceById(std::unique_ptr<CDataEquationRedox> equation, int id);
    int ReplaceById(const CDataEquationRedox& equation, int id);
    CDataEquationRedox* GetById(int id);
    const CDataEquationRedox* GetById(int id) const;
    // The first equation whose oxidant has the degree degreOx and whose reductant has degreRed; -1 when
    // none. The species come from the given list, or from the application's species database.
    int GetIndexByDegres(int degreOx, int degreRed, const CDataEspeceListe* especes = nullptr) const;
    double GetE0ByDegres(int degreOx, int degreRed, bool& trouve,
                         const CDataEspeceListe* especes = nullptr) const;
    // New lists of copies in list order; with mode 0 or 1 the equations with a third species are left out.
    CDataEquationRedoxListe GetByEspece(int idEspece, int mode) const;
    CDataEquationRedoxListe GetBySysteme(int idSysteme, int mode) const;
    // The equation at index must exist.
    void GetEquation(int index, std::string& texte, double& E0, int& fAutoRedox) const;
    void SetEquation(int index, const std::string& texte, double E0, int fAutoRedox);
    int GetIndexById(int id) const;
    bool RemoveById(int id);

    void Add(std::unique_ptr<CDataEquationRedox> equation);
    int GetSize() const { return static_cast<int>(m_equations.size()); }
    CDataEquationRedox* GetAt(int index);
    const CDataEquationRedox* GetAt(int index) const;
    void RemoveAll() { m_equations.clear(); }
    auto begin() const { return m_equations.begin(); }
    auto end() const { return m_equations.end(); }

    // The object array, then int 1.
    void Serialize(CArchive& ar) override;

private:
    ListeObjets<CDataEquationRedox> m_equations;
};
