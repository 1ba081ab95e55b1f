#pragma once

#include <array>
#include <string>

class CEquilibre;

// The recompute of the calorimetry page: the page's field texts (temperatures in K, heats in kJ/mol,
// pressures in bar, the volume in L, the yield in %) read with the comma-aware reader, the heat balances
// of the reaction run by tab, and the results written back as texts ("ERREUR" on a failure).
// Tabs: 0 calorimetry, 1 self-sustaining reaction, 2 explosion, 3 data (nothing computed).
class CCalorimetrie {
public:
    enum Cause : int {
        kCauseQuantite = 0, kCauseInerte = 1, kCauseTInitiale = 2, kCauseTFinale = 3, kCauseTReaction = 4,
        kCausePInitiale = 5, kCausePFinale = 6, kCauseVolume = 7, kCauseCapacite = 9, kCauseDeltaH = 10,
        kCauseRendement = 11, kCauseDonnees = 12
    };
    // The inert constituents of the list: "aucun", "eau", "diazote", "silice", "autre...".
    enum Inerte : int { kAucun = 0, kEau = 1, kDiazote = 2, kSilice = 3, kAutre = 4 };
    static constexpr int kEspecesAffichees = 6;

    // Reads the fields into the reaction, computes by the tab and writes the results into the fields.
    void Calcule(int cause, CEquilibre& etude);
    // A new choice of inert constituent: its species (looked up in the thermodynamic table), the field
    // defaults, then the recompute of cause 0.
    void SetConstituantInerte(int choix, CEquilibre& etude);
    // An initial amount changed: with nitrogen as the inert, the air rule (four N2 for one O2); then cause 0.
    void OnQuantiteChangee(CEquilibre& etude);
    bool IsInerteVisible() const { return m_inerte != kAucun && m_onglet >= 0 && m_onglet <= 2; }

    int m_onglet = 0;
    int m_inerte = kAucun;
    bool m_parPression = true; // "Pression initiale :" rather than "Volume du réacteur :"
    std::array<std::string, kEspecesAffichees> m_quantites;   // initial amounts (mol)
    std::array<std::string, kEspecesAffichees> m_quantitesFin; // amounts at the extent reached
    std::string m_rendement = "100";
    std::string m_tInitiale = "298";
    std::string m_tFinale;
    std::string m_tReaction = "298";
    std::string m_pInitiale = "1";
    std::string m_pFinale;
    std::string m_volume = "1";
    std::string m_capacite = "0";
    std::string m_deltaH;
    std::string m_quantiteInerte;
    std::string m_capaciteInerte;
    std::string m_uniteCapaciteInerte;
    std::string m_libelleQuantiteInerte;
};
