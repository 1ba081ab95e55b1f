/*
 * Keeps one reaction with its balancing options and the titles, names and texts of its curves, and
 * handles their copy, reset, archive and collection text. An equation reaches the reaction either
 * through CReaction's own parsing or through SetReaction, which looks up the species one by one in
 * the thermodynamic table. The ordinate texts are a cache: a flag marks them as due, and
 * GetTextesY writes them from the curve points when they are read or saved.
 */
#include "core/studies/thermo/equilibrium/Equilibre.h"

#include "core/platform/Archive.h"
#include "core/species/RecordDataBaseThermo.h"
#include "core/numeric/Vecteur.h"
#include "core/species/FormulaHelpers.h"
#include "core/studies/thermo/calorimetry/Calorimetrie.h"
#include "core/text/NumberFormat.h"

#include <cstdint>

IMPLEMENT_SERIAL(CEquilibre, CSimulation, 1)

CEquilibre::CEquilibre() { CEquilibre::Reset(); }

CEquilibre::CEquilibre(const CEquilibre& source) : CSimulation(source) { *this = source; }

CEquilibre& CEquilibre::operator=(const CEquilibre& source) {
    if (this == &source) return *this;
    CSimulation::Assign(source);
    m_reaction = source.m_reaction;
    m_modeEquilibrage = source.m_modeEquilibrage;
    m_especeImposee = source.m_especeImposee;
    m_coefficientImpose = source.m_coefficientImpose;
    m_titreX = source.m_titreX;
    m_titreY = source.m_titreY;
    m_nomsCourbes = source.m_nomsCourbes;
    m_textesY = source.m_textesY;
    // The flag is copied with the texts and the points, so a copy taken while the texts are due
    // can still write them from its own points.
    m_textesAFormer = source.m_textesAFormer;
    m_pointsCourbes = source.m_pointsCourbes;
    m_titresCourbes = source.m_titresCourbes;
    SetType(kTypeEquilibre);
    return *this;
}

std::unique_ptr<CSimulation> CEquilibre::Clone() const {
    auto copie = std::make_unique<CEquilibre>(*this);
    // The copy constructor has just set kTypeEquilibre; this puts back the type of a study used
    // under another one.
    copie->SetType(GetType());
    return copie;
}

void CEquilibre::Reset() {
    CSimulation::Reset();
    m_reaction.Reset();
    m_modeEquilibrage = 1;
    m_especeImposee = 0;
    m_coefficientImpose = -1;
    m_titreX.clear();
    m_titreY.clear();
    m_nomsCourbes.clear();
    m_textesY.clear();
    m_textesAFormer = false;
    m_pointsCourbes.clear();
    m_titresCourbes.clear();
    SetType(kTypeEquilibre);
}

int CEquilibre::SetEquation(const std::string& texte) { return m_reaction.SetEquation(texte); }

void CEquilibre::SetReaction(const std::string& texte) {
    // Set first, so that the early returns below leave the study marked as undefined.
    SetDefini(-1);
    m_reaction.RemoveAll();
    std::vector<std::string> formules;
    vecteur coefficients;
    if (!ParseReaction(texte, formules, coefficients)) return;
    for (std::size_t i = 0; i < formules.size() && static_cast<int>(i) < coefficients.GetSize(); ++i) {
        const auto donnees = LoadDataThermoByFormule(formules[i]);
        if (!donnees || donnees->m_id < 0) return;
        auto espece = std::make_unique<CEspeceReaction>(*donnees);
        const double nu = coefficients.GetElement(static_cast<int>(i));
        espece->SetCoefficient(nu);
        // Reactants have negative coefficients and start in stoichiometric amounts: for N2 + 3 H2
        // = 2 NH3, the coefficients -1, -3 and 2 give 1, 3 and 0.
        espece->SetQuantiteInitiale(nu < 0.0 ? -nu : 0.0);
        m_reaction.Add(std::move(espece));
    }
    m_reaction.SetEquationTexte(texte);
    SetDefini(1);
}

void CEquilibre::GetContenuCollection(std::string& contenu, std::string& info, std::string& infoGraphe) const {
    contenu = m_reaction.GetEquation();
    info.clear();
    infoGraphe.clear();
}

void CEquilibre::SetContenuCollection(const std::string& contenu, const std::string&, const std::string&) {
    SetEquation(contenu);
}

std::vector<CSimulation::LignesPage> CEquilibre::GetLignesPage() const {
    // Only the calorimetry page keeps texts, on its study and on the memorised equilibria it stores.
    return CCalorimetrie::LignesPage();
}

std::vector<std::vector<std::string>> CEquilibre::GetListesLabelsGraphe() const {
    std::vector<std::string> formules;
    m_reaction.GetFormules(formules);
    return {formules};
}

void CEquilibre::Serialize(CArchive& ar) {
    CSimulation::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{1};
        m_reaction.Serialize(ar);
        ar << std::int32_t{m_modeEquilibrage} << std::int32_t{m_especeImposee} << std::int32_t{m_coefficientImpose};
        ar << m_titreX << m_titreY;
        ar.WriteStringList(m_nomsCourbes);
        // Saved through the getter and not from the member, so that texts still due are written
        // out first.
        ar.WriteStringList(GetTextesY());
        return;
    }
    std::int32_t version = 0;
    ar >> version;
    // Read into a local, so that a read that throws leaves the present reaction in place.
    CReaction reaction;
    reaction.Serialize(ar);
    std::int32_t mode = 0;
    std::int32_t espece = 0;
    std::int32_t coefficient = 0;
    ar >> mode >> espece >> coefficient;
    std::string titreX;
    std::string titreY;
    ar >> titreX >> titreY;
    auto noms = ar.ReadStringList();
    auto textes = ar.ReadStringList();
    m_reaction = std::move(reaction);
    m_modeEquilibrage = mode;
    m_especeImposee = espece;
    m_coefficientImpose = coefficient;
    m_titreX = std::move(titreX);
    m_titreY = std::move(titreY);
    m_nomsCourbes = std::move(noms);
    m_textesY = std::move(textes);
    // The texts just read must stand: with the flag set, the next GetTextesY would replace them
    // from m_pointsCourbes, which the archive does not hold.
    m_textesAFormer = false;
}

const std::vector<std::string>& CEquilibre::GetTextesY() const {
    // The texts run curve after curve with no mark between them: curves of 3 and 2 points give 5
    // texts.
    if (m_textesAFormer) {
        m_textesY.clear();
        for (const auto& courbe : m_pointsCourbes)
            for (const auto& point : courbe)
                m_textesY.push_back(FormatNombre(point.second, 0, 3));
        m_textesAFormer = false;
    }
    return m_textesY;
}
