#pragma once

#include "core/platform/Object.h"
#include "core/species/DataCplx.h"
#include "core/species/DataEquationRedox.h"
#include "core/species/DataEspece.h"

#include <string>
#include <vector>

class CSelectionListe;

// The equilibrium data of one titration: private copies of the acid-base species, the complex and
// precipitate entries and the redox half-equations that the chosen compounds bring, as the user edits
// them. Editing them never changes the species database.
class CConstantes : public CObject {
    DECLARE_SERIAL(CConstantes)
public:
    CConstantes() = default;
    // Every list copied whole, its id counter included.
    CConstantes(const CConstantes& other) : CObject(other) { *this = other; }
    CConstantes& operator=(const CConstantes& other) = default;
    ~CConstantes() override = default;

    virtual void Reset();
    // Index i below the species count; nothing is written outside the list.
    virtual void GetDataAcide(int i, int& nbHMax, std::string& formule, double& pKa1, double& pKa2, double& pKa3,
                              double& pKa4, int& autoAcide) const;
    virtual void SetDataAcide(int i, int nbHMax, double pKa1, double pKa2, double pKa3, double pKa4,
                              int autoAcide);

    // Builds everything from the compounds of the beaker and of the burette, each species, complex entry
    // and redox system once, in the order the beaker's then the burette's compounds first bring them.
    // Compounds and species the database does not have are passed over.
    void SetFromSelections(const CSelectionListe& becher, const CSelectionListe& burette, bool croises);
    // The ids of the species of the beaker's then the burette's compounds, each once.
    static std::vector<int> IdsEspeces(const CSelectionListe& becher, const CSelectionListe& burette);
    // 0 when no acid-base species was met or none has that id.
    int GetAutoAcide(int id) const;
    // The entry of that id, or null.
    const CDataEspece* GetEspeceById(int id) const;
    // The entries source has too (same id) take its constants and the flags that take them into account; the
    // other entries keep theirs.
    void ReprendreValeurs(const CConstantes& source);

    // Version 1; counts are read as stored.
    void Serialize(CArchive& ar) override;

    CDataEspeceListe m_especes;
    CDataCplxListe m_cplx;
    CDataEquationRedoxListe m_equations;
    int m_construit = 0;
    int m_reserveA = 0;
    int m_nbEspeces = 0;
    int m_nbPcpt = 0;
    int m_nbCplx = 0;
    int m_nbEquations = 0;
    int m_acideBase = 0; // 1: an acid-base species was met
    int m_ionsEau = 0;   // 1: a compound holds a species of id 2 or below
    int m_reserveB = 0;
    // The species of the contents the constants were built from (IdsEspeces); not stored: a titration read
    // from a file sets them from its own contents.
    std::vector<int> m_especesContenus;
};
