#pragma once

#include "core/numeric/Matrice.h"
#include "core/numeric/Vecteur.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CCalculRoche;
class CDataPb;
class CDosage;
class CResultat;

// What the general titration hands to the equilibrium solver.
struct DonneesCplxPcpt {
    double v0 = 10.0;
    double vMax = 0.0;
    double v3 = 0.0; // kept for the record's form; not read
    vecteur becher{1};
    vecteur burette{1};
    vecteur constantesCplx{1};
    matrice matriceCplx{1, 1};
    vecteur constantesPcpt{1};
    matrice matricePcpt{1, 1};
    int indexH = 0; // species whose log concentration gives the ordinate "pH"
    // H+ among the species, -1 when the problem has no proton balance. With H+, complex 0 is the hydroxide
    // ion of water.
    int indexProton = -1;
};

// The curve of a general titration (acid-base, complexation and precipitation together, optionally at an
// imposed pH) through the equilibrium solver, over one or more volume ranges; and point requests: the state
// at a volume, or the volume at which the second quantity (pH, log[X] or sigma) takes a value.
class CPbCplxPcpt {
public:
    CPbCplxPcpt(int n, int nCplx, int nPcpt);
    virtual ~CPbCplxPcpt();
    CPbCplxPcpt(CPbCplxPcpt&&) noexcept;
    CPbCplxPcpt& operator=(CPbCplxPcpt&&) noexcept;

    virtual void SetProbleme(DonneesCplxPcpt donnees);
    // Returns the number of points written. A problem the solver refuses, or a run it stops early, is
    // reported through the message handler.
    int Calcul(CResultat& resultat, const CDosage& dosage, bool tampon, double pHTampon);
    // Each request is "volume#value" of the second quantity; a request is replaced by its answer, or kept as it
    // is when it gets none.
    int CalculRequetes(std::vector<std::string>& requetes, const CDosage& dosage, bool tampon, double pHTampon);

    // Solver type and number of volume ranges for a precision level.
    static void GetTypeParties(int precision, int& type, int& parties);
    // Whether the solver has said why it could not compute.
    bool HasSignale() const { return !m_dits->empty(); }

private:
    int calculCourbe(CResultat& resultat, const CDosage& dosage, bool tampon, double pHTampon);
    // The solver's point p as a row of the results, one value per series, at that volume; a species absent
    // there is NaN.
    void lignePoint(const CDataPb& pb, int p, double volume, std::vector<double>& ligne) const;
    void ecrirePoint(CResultat& resultat, const CDataPb& pb, int p, double volume) const;
    // One point at v into the list: V, the second quantity as the results table shows it, every species,
    // [HO-] with the acid-base flag, every complex, every precipitate. 0 when the solver gives no point.
    int calculPoint(double v, const CDataPb& pb, bool tampon, double pHTampon, std::vector<double>& point);
    bool resoudre(int type, double debut, double fin, bool tampon, double pHTampon);
    bool proton() const { return m_donnees.indexProton >= 0 && m_donnees.indexProton < m_n; }
    // The solver's component of a species: H+ is its component 0, the others follow in their order (behind
    // the solver's placeholder when there is no proton).
    int composant(int espece) const;

    int m_n;
    int m_nCplx;
    int m_nPcpt;
    DonneesCplxPcpt m_donnees;
    std::unique_ptr<CCalculRoche> m_solveur;
    std::shared_ptr<std::set<std::string>> m_dits; // what the solver said, shown once each
};

// The text of one value of a point's answer: "—" for a species absent at that volume (a NaN value).
std::string TextePointDosage(double valeur);

// Answers point requests "volume#value": point(V, values) gives V, the second quantity, then the other columns
// at V, false when it cannot. A volume is computed there; a value is searched by halving [bas, haut] while
// the quantity minus the value changes sign between the ends. A request without an answer is kept as it is.
// The last nbQuantites values are amounts of precipitates per litre of the mixture over a beaker of v0 mL
// (see TexteReponseDosage).
void RepondreRequetesDosage(std::vector<std::string>& requetes, double bas, double haut,
                            const std::function<bool(double v, std::vector<double>& point)>& point,
                            int nbQuantites = 0, double v0 = 0.0);

inline constexpr const char* kMessageCalculInterrompu =
    "Le calcul s'est arrêté à V = %s mL : les points suivants n'ont pas pu être calculés.";
