#pragma once

#include "core/simulation/Simulation.h"

#include <array>
#include <string>
#include <vector>

class CEquilibre;
class CReaction;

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
    // defaults, then the recompute of that cause (0 for a choice in the list, CauseOnglet for a tab shown). A tab
    // shown keeps the heat capacity typed for that very inert (nitrogen's given at constant volume on the explosion
    // tab, at constant pressure elsewhere); a choice in the list writes the default.
    void SetConstituantInerte(int choix, CEquilibre& etude, int cause = kCauseQuantite, bool ongletMontre = false);
    // The inert's heat capacity field edited: its text is the teacher's for the inert chosen, unless it is the
    // default shown.
    void SaisirCapaciteInerte();
    // The recompute of a tab shown: a final temperature measured on the calorimetry tab gives its enthalpy again.
    int CauseOnglet() const;
    // An initial amount changed: with nitrogen as the inert, the air rule (four N2 for one O2); then cause 0.
    void OnQuantiteChangee(CEquilibre& etude);
    bool IsInerteVisible() const { return m_inerte != kAucun && m_onglet >= 0 && m_onglet <= 2; }

    // The conditions of a page opened on a document: 298 K, 1 bar, 1 L, 400 J/K, the initial pressure chosen,
    // no inert. They stay while studies come and go.
    void Initialiser();
    // A study shown: the amounts of its first six species (shown rounded, used whole) and DrH° from the species'
    // data at 273 K without heat capacities; the conditions are kept, unless the study carries its own (its
    // initial and reaction temperatures and the calorimeter's heat capacity).
    void Ouvrir(const CReaction& r);
    // The page as it shows the study (tab, conditions, results, inert), as texts a study keeps; Restaurer takes
    // them back after Ouvrir, so that a saved page shows again what it showed, with nothing computed anew. False
    // when the texts hold nothing of the kind.
    std::vector<std::string> Textes() const;
    bool Restaurer(const std::vector<std::string>& textes);
    // The keys of those texts that name a row of species: one per row shown.
    static std::vector<CSimulation::LignesPage> LignesPage();

    // What the page shows of species i (the first six, from 0) on the current tab.
    struct EspeceAffichee {
        bool existe = false; // its name
        std::string nom;     // "2 O2": |nu| as a fraction when it is not 1 (tabs 0 to 2), the formula
        bool separateur = false;
        std::string texteSeparateur; // " + " between species on the same side, else " = "
        bool quantites = false;      // initial and final amounts
        bool donnees = false;        // DfH° and Cp°
        bool eau = false;            // Lvap and Cp°(g): the water species on the data tab
        bool chauffe = false, chauffeActif = true, chauffeCoche = false;
        std::string deltaFH, cp, lvap, cpGaz; // kJ/mol, J/K.mol, one decimal
    };
    // What the page shows on the current tab, from the reaction and the texts of the conditions.
    struct Affichage {
        bool temperatures = false;       // initial and final temperatures
        bool temperatureReaction = false;
        bool choixVolumePression = false; // the two radios
        bool volume = false;
        bool pressionInitiale = false;
        bool capaciteRendement = false; // calorimeter's capacity and yield
        bool pressionFinale = false;
        bool inerte = false;            // the equation's caption and the inert list
        bool quantitesInerte = false;   // amount and heat capacity of the inert
        bool quantites = false;         // the captions of the amount rows
        bool donnees = false;           // the captions of the DfH° and Cp° rows
        bool donneesEau = false;        // the captions of the Lvap and Cp°(g) rows
        bool rendementLectureSeule = false;
        bool temperatureFinaleActive = false; // a result on tabs 1 and 2
        std::string libelleDeltaH;            // "DrH°(298) = ", "DrU°(300) = "
        std::string libelleCapaciteInerte;    // "Cp°", "Cv°"
        std::string libelleDeltaCp;           // "DrCp° = ", "DrCv° = "
        std::string deltaCp;
        int indexEau = -1;
        std::array<EspeceAffichee, kEspecesAffichees> especes;
    };
    Affichage GetAffichage(const CReaction& r) const;
    std::string GetLibelleDeltaH() const;
    // DrH° (or DrU°) in kJ/mol: the value computed while its text is the one written with it, else the text.
    double GetDeltaH() const;
    // What the shared field's label names on a tab, in kJ/mol, heat capacities used and the reaction left as it
    // is: DrH° at the initial temperature (tab 0), at the reaction temperature (1), DrU° at the initial
    // temperature (2), DrH°(298) (3).
    double GetDeltaHOnglet(const CReaction& r, int onglet) const;
    // DrCp° in J/(K.mol), or on the explosion tab DrCv° = DrCp° - R dn(gas at 298 K).
    double GetDeltaCpOnglet(const CReaction& r) const;
    // The inert's heat capacity, used whole behind the one decimal its default shows while its text is unchanged.
    double GetCapaciteInerte() const;
    // The calorimeter's heat capacity (J/K) from its dialog, shown with one decimal and used whole while its
    // text is the one written with it.
    void EcrireCapacite(double valeur);
    double GetCapacite() const;
    // The initial amount of species i (mol): the study's own value while its text is the one shown from it,
    // else the text.
    double GetQuantite(int i) const;
    // A tab is shown after the tab last shown (-1 none): the yield is 100 on tab 1, the typed one back after
    // it; the shared field shows the value the tab's label names, or the value the teacher typed on that very
    // tab (a final temperature measured on tab 0 included) until the temperature of its label changes; the
    // results of the other tabs are no results there.
    void ChangerOnglet(int onglet, int precedent, CReaction& r);
    // A study without a valid reaction computes nothing: its results read "---".
    void MarquerNonCalcule();
    // The species' data as typed on the data tab (kJ/mol for the enthalpies), marked as entered, and the heated
    // flags (on the self-sustaining tab, the reactants' boxes of that tab only); DrH°(298) and DrCp° recomputed from them when an enthalpy or a heat capacity changed. Only a text
    // other than the one shown for the stored value is taken, so that the values the edits show rounded keep
    // their digits; a text that is no number keeps its value.
    struct DonneesSaisies {
        std::string deltaFH, cp, lvap, cpGaz;
        bool chauffe = true;
    };
    void AppliquerDonnees(CReaction& r, const std::array<DonneesSaisies, kEspecesAffichees>& donnees);
    // DrH°(298) typed on the data tab, in kJ/mol: the reaction's own value, marked as entered; false, nothing
    // changed, for a text that is no number.
    bool SaisirDeltaH298(CReaction& r, const std::string& texte);
    // DrCp° typed (DrCv° on the explosion tab), in J/(K.mol): the reaction's DrCp°, marked as entered; false,
    // nothing changed, for a text that is no number.
    bool SaisirDeltaCp(CReaction& r, const std::string& texte);
    std::string m_deltaCp;

    int m_onglet = 0;
    int m_inerte = kAucun;
    bool m_parPression = true; // "Pression initiale :" rather than "Volume du réacteur :"
    std::array<std::string, kEspecesAffichees> m_quantites;   // initial amounts (mol)
    std::array<std::string, kEspecesAffichees> m_quantitesFin; // amounts at the extent reached
    std::string m_rendement = "100";
    std::string m_rendementSaisi; // the yield before tab 1 showed 100
    std::string m_tInitiale = "298";
    std::string m_tFinale;
    std::string m_tReaction = "298";
    std::string m_pInitiale = "1";
    std::string m_pFinale;
    std::string m_volume = "1";
    std::string m_capacite = "0";
    std::string m_deltaH;
    // A computed DrH° is shown with one decimal; the next computation uses it whole while the text is unchanged.
    void ecrireDeltaH(double valeur);
    std::string m_deltaHEcrit;
    double m_deltaHValeur = 0.0;
    // The shared field as the teacher left it on each tab: a value typed there (or, on tab 0, obtained from a
    // measured final temperature, which is kept too), shown again on that tab only.
    struct DeltaHOnglet {
        bool present = false;
        bool tFinaleMesuree = false;
        std::string texte, ecrit, tFinale;
        double valeur = 0.0;
    };
    std::array<DeltaHOnglet, 4> m_deltaHOnglets;
    // DrCp° as typed (on the explosion tab, DrCv°), shown as typed while the reaction keeps what it gave.
    std::string m_deltaCpSaisi;
    bool m_deltaCpSaisiCv = false;
    std::string m_capaciteInerteEcrite;
    double m_capaciteInerteValeur = 0.0;
    // The inert's heat capacity as typed, for which inert, and whether typed at constant volume.
    std::string m_capaciteInerteSaisie;
    int m_capaciteInerteChoix = kAucun;
    bool m_capaciteInerteSaisieCv = false;
    // The reactants the self-sustaining tab counts heated: its own boxes, all ticked until the teacher unticks
    // one there; the species' heated flags of the other tabs are left as they are.
    std::array<bool, kEspecesAffichees> m_chauffeAuto{true, true, true, true, true, true};
    std::string m_capaciteEcrite;
    double m_capaciteValeur = 0.0;
    std::array<std::string, kEspecesAffichees> m_quantitesEcrites;
    std::array<double, kEspecesAffichees> m_quantitesValeurs{};
    std::string m_quantiteInerte;
    std::string m_capaciteInerte;
    std::string m_uniteCapaciteInerte;
    std::string m_libelleQuantiteInerte;

private:
    // The shared field for the current tab: the value kept on it, else the value its label names.
    void afficherDeltaH(const CReaction& r);
    DeltaHOnglet deltaHAffiche() const;
    std::string texteDeltaCp(const CReaction& r) const;
    void ecrireCapaciteInerte(double valeur);
};
