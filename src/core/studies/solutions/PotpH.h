#pragma once

#include "core/platform/Object.h"
#include "core/species/DataCplx.h"
#include "core/species/DataEquationRedox.h"
#include "core/species/DataEspece.h"
#include "core/species/ListeObjets.h"
#include "core/studies/solutions/DataDegre.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

class CConstruction;
class CDataCourbe;
class CDataGraphe;
class CSorvekDataBase;

// The potential-pH (or potential-pX) system of one chemical element: the inputs of the computation, copied
// from the species database so that a stored diagram recomputes from its own data, and its result, one
// oxidation degree per selected species, each holding the forms that can predominate along the abscissa with
// their frontier segments.
//
// The abscissa is the pH when the abscissa species is 2 (the hydroxide ion), else pX = -log10 [X] of that
// species as ligand. The computation runs on x from -5 to 20.
class CPotpH : public CObject {
    DECLARE_SERIAL(CPotpH)
public:
    static constexpr int kEspeceHydroxyde = 2;
    static constexpr int kIdDichromate = 32; // the chromium(VI) species that gives both chromium(VI) forms
    static constexpr int kIdChromate = 33;   // skipped in a pH diagram: it takes no mask entry
    static constexpr double kXGauche = -5.0;
    static constexpr double kXDroite = 20.0;

    CPotpH() = default;
    // Every member but the names shown; the lists are deep copies.
    CPotpH(const CPotpH& other);
    CPotpH& operator=(const CPotpH& other);
    // The system of one element from the application's species database, computed with every species
    // selected, slope 0.06 and convention 0.
    CPotpH(int abscisse, int idSysteme, double C);
    // The same with a selection mask and options of the caller's.
    CPotpH(int abscisse, int idSysteme, double C, const std::vector<int>& masque, double pente, int convention);
    ~CPotpH() override = default;

    // What the set-up dialog keeps of the database for one element: its species by increasing degree whose
    // own formula is the oxidant or reductant of one of its half-equations without third species, those
    // half-equations, and the complex records of these species with the abscissa species that hold a complex
    // or a precipitate.
    static void ListesSysteme(const CSorvekDataBase& base, int idSysteme, int abscisse, CDataEspeceListe& especes,
                              CDataEquationRedoxListe& equations, CDataCplxListe& complexes);

    // A selection read from a collection row, for the lists ListesSysteme gives now.
    static std::vector<int> MasqueSurListe(const std::vector<int>& masque, const CDataEspeceListe& especes);

    // The selection first offered for an element's lists (empty: every species): sulphur's simplified diagram
    // (H2S, S, H2SO3 and HSO4-), and iron without its hexacyanoferrates, which no couple links to the ions.
    static std::vector<int> MasqueParDefaut(const std::string& symbole, const CDataEspeceListe& especes);

    // The defaults of the members, leaving the degrees and the lists alone.
    void Reset();

    // Builds the forms of every degree, then the frontiers and the dismutation pass. False when the frontier
    // computation failed (the degrees built so far stay) or the concentration is not a positive number.
    bool Calculer(const CDataEspeceListe& especes, const CDataCplxListe& complexes,
                  const CDataEquationRedoxListe& equations, const std::vector<int>& masque, double C, int convention,
                  double pente, int idSysteme, int abscisse, int& nbDismutations);
    // Calculer again from the system's own inputs.
    bool Recalculer();

    // Two consecutive degrees of the selected forms that no half-equation of the lists links, named by the
    // species' own formulas.
    struct PaireNonReliee {
        std::string reducteur;
        std::string oxydant;
        int degreRed = 0;
        int degreOx = 0;
    };
    // Walks the selection as Calculer does and returns every unlinked pair (none: the frontiers can be built).
    static std::vector<PaireNonReliee> VerifierSelection(const CDataEspeceListe& especes,
                                                         const CDataCplxListe& complexes,
                                                         const CDataEquationRedoxListe& equations,
                                                         const std::vector<int>& masque, int idSysteme,
                                                         int abscisse);
    // "Le diagramme ne peut pas être calculé : aucune demi-équation de la base ne relie A et B (...)", one line
    // a pair, then what to do.
    static std::string MessagePairesNonReliees(const std::vector<PaireNonReliee>& paires);
    // The degrees are dropped, so that a system that failed draws nothing.
    void ViderDegres() { m_degres.clear(); }

    // The rows of the frontier-equation table of this system: its header, the section before dismutation when
    // it has one, then the definitive section unless masquerApres (and the system has dismutations).
    void GetLignesEquations(std::vector<std::string>& lignes, const std::string& abscisse, bool masquerApres) const;
    // Mask entry k selects (a missing entry does); k moves on in every case.
    bool IsEspeceSelectionnee(int& k) const;

    // The three stages: intervals inside each degree, redox frontiers between consecutive degrees, and the
    // dismutation pass. Any exception gives false.
    bool CalculerFrontieres();
    // The diagram after dismutation: at every abscissa, the degrees on the lower convex hull of the Frost
    // plot, each frontier between two of them on their own couple's line. The count becomes the number of
    // degrees that vanish somewhere; without any, the lists are left as they are.
    bool CalculerDismutations();
    // The lists of one form after dismutation.
    struct ListesDefinitives {
        CFrontiereListe haut, bas, dismHaut, dismBas;
    };
    // Gives each form (degree by degree, form by form) its lists after dismutation; an upper or lower list
    // equal to the initial one stays that very list.
    bool AssemblerDomaines(std::vector<std::vector<ListesDefinitives>>& listes);

    // Drawing of the diagram (variant 0 definitive, 1 before dismutation, 2 both).
    int TracerDomaines(int variante, CDataGraphe& graphe, int idSimulation, int indexSysteme,
                       const std::vector<std::string>& legendes, int& compteur, double xmin, double xmax,
                       double Emin, double Emax, bool neuf, bool avecConcentration, bool labels);
    // Pass 0 collects the names of the forms with a domain, 2 draws the outlines, 3 places the labels.
    int TracerEspeces(bool initiales, CDataCourbe& courbe, int passe, double xmin, double xmax, double Emin,
                      double Emax, CConstruction& construction, bool neuf, bool labels);

    // The concentration as titles and captions show it.
    static std::string TexteConcentration(double C);

    // Degree array, version 2, the members (the chromium flag twice), the three lists, the dismutation count
    // and the mask; version 1 has neither of the last two.
    void Serialize(CArchive& ar) override;

    bool IsPH() const { return m_abscisse == kEspeceHydroxyde; }
    int GetSize() const { return static_cast<int>(m_degres.size()); }
    CDataDegre& operator[](int i) { return *m_degres.at(static_cast<std::size_t>(i)); }
    const CDataDegre& operator[](int i) const { return *m_degres.at(static_cast<std::size_t>(i)); }
    const CDataEspeceListe& GetEspeces() const { return m_especes; }
    const CDataCplxListe& GetComplexes() const { return m_complexes; }
    const CDataEquationRedoxListe& GetEquations() const { return m_equations; }
    const std::vector<std::string>& GetNomsAffiches() const { return m_nomsAffiches; }
    // The system's symbol in the application's species database; empty without one.
    std::string GetSymbole() const;

    int m_nbDismutations = 0;
    double m_C = 0.1;
    int m_idSysteme = -1;
    int m_abscisse = kEspeceHydroxyde;
    int m_chrome = 0;
    std::string m_nom;
    int m_reserve = -1;
    std::vector<int> m_masque; // empty: every species selected
    double m_pente = 0.06;
    int m_convention = 0;

private:
    bool calculerIntervalles();
    bool calculerRedox();
    // slope / n . log10 K of the boundary convention for the couple of two forms, n per atom of the element
    // times the atoms the half-equation exchanges.
    double termeConvention(const CEspeceEpH& red, double degreRed, const CEspeceEpH& ox,
                           double degreOx) const;
    void construireFormes(const CDataEspece& espece, CDataDegre& degre, const std::string& symbole, int& k) const;
    // Where the label of a form's domain goes: inside the frame and clear of the labels already placed.
    static bool placerLabel(const CEspeceEpH& e, double xlo, double xhi, bool ouvertBas, bool ouvertHaut,
                            double xmin, double xmax, double Emin, double Emax, const CConstruction& construction,
                            double& x, double& E);

    ListeObjets<CDataDegre> m_degres;
    CDataEquationRedoxListe m_equations;
    CDataEspeceListe m_especes;
    CDataCplxListe m_complexes;
    std::vector<std::string> m_nomsAffiches; // filled by the drawing; never copied nor stored

    // A recompute balances the same half-equations and counts the same atoms again: each formula pair is
    // read once per system. Results depend only on the texts, so the tables are never invalidated.
    struct DemiEquation {
        int resultat = 0;
        int coeffOx = 0, coeffRed = 0, electrons = 0, coeffH = 0, coeffH2 = 0, coeffO2 = 0, coeffH2O = 0;
        int coeffAutre = 0;
        std::string texte;
    };
    using CleDemiEquation = std::tuple<std::string, std::string, std::string, bool, std::string, int, int>;
    // Without a third species: with H+ and H2O; with one (autre): with it alone.
    const DemiEquation& demiEquation(const std::string& oxydant, const std::string& reducteur,
                                     const std::string& symbole, const std::string* autre, int degreOx,
                                     int degreRed) const;
    // The half-equation of a dismutation frontier: with H+ and H2O, or with the ligand for a complex.
    const DemiEquation& demiEquationDismutation(const std::string& oxydant, const std::string& reducteur,
                                                const std::string& symbole, const std::string& ligand, int degreOx,
                                                int degreRed) const;
    // The base formula of the abscissa species, which the half-equations of a pX diagram balance with.
    std::string formuleLigand() const;
    int nbAtomes(const std::string& symbole, const std::string& formule) const;
    mutable std::map<CleDemiEquation, DemiEquation> m_demiEquations;
    mutable std::map<std::pair<std::string, std::string>, int> m_atomes;
};
