#pragma once

#include "core/simulation/Simulation.h"
#include "core/studies/thermo/equilibrium/Reaction.h"

#include <memory>
#include <string>
#include <vector>

// The study of the equilibrium of one reaction (type 30). The calorimetry page uses the same model under the
// type 32; copies made by Clone keep the source's type, plain copies take 30.
class CEquilibre : public CSimulation {
    DECLARE_SERIAL(CEquilibre)
public:
    CEquilibre();
    CEquilibre(const CEquilibre& source);
    CEquilibre& operator=(const CEquilibre& source);
    ~CEquilibre() override = default;

    std::unique_ptr<CSimulation> Clone() const override;
    void Reset() override;

    CReaction& GetReaction() { return m_reaction; }
    const CReaction& GetReaction() const { return m_reaction; }

    // 0 on success (the reaction's result otherwise).
    int SetEquation(const std::string& texte);
    // The reaction of an equation typed in the set-up dialog: every formula must be in the thermodynamic
    // table; the defined flag becomes 1 only then (-1 otherwise, the species found kept).
    void SetReaction(const std::string& texte);
    int CalculEquilibre() { return m_reaction.CalculEquilibre(); }

    // [Contenu] is the equation text; [Info] and [InfoGraphe] are empty and ignored.
    void GetContenuCollection(std::string& contenu, std::string& info, std::string& infoGraphe) const;
    void SetContenuCollection(const std::string& contenu, const std::string& info, const std::string& infoGraphe);

    int GetModeEquilibrage() const { return m_modeEquilibrage; }
    void SetModeEquilibrage(int mode) { m_modeEquilibrage = mode; }
    int GetEspeceImposee() const { return m_especeImposee; }
    void SetEspeceImposee(int index) { m_especeImposee = index; }
    int GetCoefficientImpose() const { return m_coefficientImpose; }
    void SetCoefficientImpose(int coefficient) { m_coefficientImpose = coefficient; }
    const std::string& GetTitreX() const { return m_titreX; }
    const std::string& GetTitreY() const { return m_titreY; }
    const std::vector<std::string>& GetNomsCourbes() const { return m_nomsCourbes; }
    const std::vector<std::string>& GetTextesY() const { return m_textesY; }

    void Serialize(CArchive& ar) override;

protected:
    std::string m_titreX;
    std::string m_titreY;
    std::vector<std::string> m_nomsCourbes;
    std::vector<std::string> m_textesY;

private:
    CReaction m_reaction;
    int m_modeEquilibrage = 1; // 0 every coefficient an integer, 1 one coefficient imposed
    int m_especeImposee = 0;
    int m_coefficientImpose = -1;
};
