#pragma once

#include "core/platform/Object.h"
#include "core/species/DataEspece.h"
#include "core/species/ListeObjets.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

// Categories of the thermodynamic table: 0 "NONMETAL", 1 "METAL", 2 "SOLUTION", 3 "ORGA", 4 "DIVERS" (any
// other text or code).
int GetCodeBac(const std::string& bac);
std::string GetNomBac(int code);
// Tabulated states: the sum of 1 "U" (dissolved), 2 "S" (solid), 4 "L" (liquid), 8 "G" (gas) over the
// characters of the text, any other character counting 0; the text of a code lists its letters in that order.
int GetCodeTabulation(const std::string& tabulation);
std::string GetNomTabulation(int code);

// State codes of a species at a temperature: those of the species (kEtatSolution dissolved, kEtatSolide,
// kEtatLiquide, kEtatGaz), or -1 when no state is known. The four data slots are 0 solid, 1 liquid, 2 gas,
// 3 dissolved.
inline constexpr int kEtatInconnu = -1;
// A melting or boiling temperature that is never reached.
inline constexpr double kTemperatureJamais = 100000.0;

// The thermodynamic data of one species as the table [DataBase_thermo] gives them: energies in J/mol,
// temperatures in K, entropies and heat capacities in J/(K.mol). Unit codes of the operations: energy 0 J,
// 1 kJ; temperature 0 K, 1 degrees Celsius (+273).
class CDataThermo : public CObject {
    DECLARE_SERIAL(CDataThermo)
public:
    CDataThermo() { CDataThermo::Reset(); }
    CDataThermo(const CDataThermo&) = default;
    CDataThermo& operator=(const CDataThermo&) = default;

    virtual void Reset();

    static int GetCodeEtats(const std::string& texte) { return GetCodeTabulation(texte); }
    static std::string GetNomEtats(int code) { return GetNomTabulation(code); }
    static int GetCodeBac(const std::string& bac) { return ::GetCodeBac(bac); }
    static int GetIndexEtat(int etat);

    bool HasDissous() const { return m_etats >= 0 && (m_etats & 1) != 0; }
    bool HasSolide() const { return m_etats >= 0 && (m_etats & 2) != 0; }
    bool HasLiquide() const { return m_etats >= 0 && (m_etats & 4) != 0; }
    bool HasGaz() const { return m_etats >= 0 && (m_etats & 8) != 0; }

    // The values of one table row, in its column order; the fourth dissolved value (the density) is not
    // kept. A melting or boiling temperature given as 0 takes the default of the record's lowest
    // non-dissolved state with data (solid: never; liquid: melted at 0 K; gas: boiled at 0 K).
    void SetDonnees(int id, int bac, int ligne, int colonne, const std::string& formule, int etats,
                    const std::array<double, 20>& valeurs, const std::string& ellinghamO2,
                    const std::string& ellinghamCl2, int uniteEnergie, int uniteTemperature);
    // The same list back; a temperature that is never reached (or 0 K) reads 0, the density 0.
    void GetDonnees(int& id, int& bac, int& ligne, int& colonne, std::string& formule, int& etats,
                    std::array<double, 20>& valeurs, std::string& ellinghamO2, std::string& ellinghamCl2,
                    int uniteEnergie, int uniteTemperature) const;

    // Slot setters return the slot; they take any state code (GetIndexEtat maps it).
    int SetDeltaFH0At(int etat, double valeur, int uniteEnergie);
    int SetS0At(int etat, double valeur);
    int SetCp0At(int etat, double valeur);
    // Only for the state codes 0 to 3.
    void SetS0(int etat, double valeur);
    void SetCp0(int etat, double valeur);
    double GetDeltaFG0At(int etat, int uniteEnergie) const;
    double GetCp0At(int etat) const;
    // 0 for a state code outside 0 to 3.
    double GetDeltaFH0(int etat, int uniteEnergie) const;
    double GetDeltaFG0(int etat, int uniteEnergie) const;
    double GetS0(int etat) const;
    double GetCp0(int etat) const;

    int GetEtat(double t, int uniteTemperature = 0) const;
    // The formula, with "(aq)", "(s)", "(l)" or "(g)" for its state at T when avecEtat is set.
    std::string GetFormuleEtat(bool avecEtat = false, double t = 298.0, int uniteTemperature = 0) const;
    // Values at T from the 298 K data, each phase change on the way adding its latent heat; 0 when a
    // state on the way has no data.
    double GetDeltaFH(int uniteEnergie, double t, int uniteTemperature = 0) const;
    double GetS(double t, int uniteTemperature = 0) const;
    double GetCp(double t, int uniteTemperature = 0) const;

    // The Ellingham text for O2 (0) or Cl2 (1); empty for another index.
    std::string GetEllingham(int index) const;

    void Serialize(CArchive& ar) override;

    int m_id = -1;
    int m_bac = 4;
    int m_ligne = 0;
    int m_colonne = 0;
    std::string m_formule;
    int m_etats = -1;
    std::array<double, 4> m_deltaFH0{};
    std::array<double, 4> m_deltaFG0{};
    std::array<double, 4> m_s0{};
    std::array<double, 4> m_cp0{};
    double m_tfus = kTemperatureJamais;
    double m_tvap = kTemperatureJamais;
    double m_lfus = 0.0;
    double m_lvap = 0.0;
    std::array<std::string, 2> m_ellingham;

private:
    int etatEnK(double tK) const;
};

// An owning list of thermodynamic records; copying copies the records.
class CDataThermoListe : public CObject {
    DECLARE_SERIAL(CDataThermoListe)
public:
    CDataThermoListe() = default;
    CDataThermoListe(const CDataThermoListe& other);
    CDataThermoListe& operator=(const CDataThermoListe& other);
    CDataThermoListe(CDataThermoListe&&) noexcept = default;
    CDataThermoListe& operator=(CDataThermoListe&&) noexcept = default;
    ~CDataThermoListe() override = default;

    // Factories that the study lists override with their own element classes.
    virtual std::vector<std::string> CreerListeTextes(int, int) const { return {}; }
    virtual std::unique_ptr<CDataThermoListe> CreerListe(const std::string&) const {
        return std::make_unique<CDataThermoListe>();
    }
    // The records of a category code, read from the main database.
    virtual std::unique_ptr<CDataThermoListe> ChargerBac(int bac) const;

    void Append(std::unique_ptr<CDataThermo> donnees) { m_donnees.push_back(std::move(donnees)); }
    int GetSize() const { return static_cast<int>(m_donnees.size()); }
    bool IsEmpty() const { return m_donnees.empty(); }
    // Null outside the list.
    CDataThermo* GetAt(int index);
    const CDataThermo* GetAt(int index) const;
    void RemoveAll() { m_donnees.clear(); }
    auto begin() const { return m_donnees.begin(); }
    auto end() const { return m_donnees.end(); }

    // The object array, then int 1.
    void Serialize(CArchive& ar) override;

private:
    ListeObjets<CDataThermo> m_donnees;
};
