/*
 * Integrates the rate equations of a reaction mechanism over time and keeps the concentrations,
 * row by row, in m_temps and m_tableau. Integrer turns the list of steps into matrices, then into
 * flat rate laws, and starts a Runge-Kutta run with error control; a run that needs too many short
 * steps is passed on to an implicit solver. Both share m_courantes, the concentrations at the
 * current time. A separate table of chosen times reuses the same integration while the main run is
 * set aside. Steps, constants and concentrations can also be read and written as texts with "#"
 * between the fields.
 */
#include "core/studies/kinetics/Mecanisme.h"

#include "core/calculator/CommandBudget.h"
#include "core/numeric/EtatVectoriel.h"
#include "core/numeric/IntegrateurRaide.h"
#include "core/numeric/VecteurArchive.h"
#include "core/platform/Archive.h"
#include "core/platform/ArchiveBytes.h"
#include "core/platform/Message.h"
#include "core/simulation/DataReseau.h"
#include "core/simulation/DataReseau3D.h"
#include "core/simulation/LegendeReseau.h"
#include "core/simulation/PresentateurResultats.h"
#include "core/studies/kinetics/BudgetCommande.h"
#include "core/text/NumberFormat.h"
#include "core/text/StringHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

IMPLEMENT_SERIAL(CMecanisme, CSimulation, 1)

namespace {

// Orders 0, 1 and 2 skip std::pow, as this runs for the factors of the rates. Order 0 gives 1 even
// for a concentration of 0, which the derivatives rely on: a first-order factor derives to y^0. A
// negative y under a fractional order gives NaN.
double puissance(double y, double ordre) {
    if (ordre == 1.0) return y;
    if (ordre == 2.0) return y * y;
    if (ordre == 0.0) return 1.0;
    return std::pow(y, ordre);
}

// The "#" goes between fields, not after the last, so an empty field keeps its place: {"1", "",
// "3"} gives "1##3" and an empty list gives an empty text.
std::string joindre(const std::vector<std::string>& champs) {
    std::string texte;
    for (std::size_t i = 0; i < champs.size(); ++i) {
        if (i > 0) texte += '#';
        texte += champs[i];
    }
    return texte;
}

} // namespace

CMecanisme::CMecanisme() : m_concentrationsPoints(0, 0), m_tableau(0, 0), m_ordres(0, 0), m_stoechiometrie(0, 0) {
    CMecanisme::Reset();
}

// Goes through the assignment so that the copied members are listed in one place; the matrices
// start empty and are filled there.
CMecanisme::CMecanisme(const CMecanisme& source)
    : CSimulation(source), m_concentrationsPoints(0, 0), m_tableau(0, 0), m_ordres(0, 0), m_stoechiometrie(0, 0) {
    *this = source;
}

// Copies the study and its results. The flat laws, the stage buffers and the budget pointer are
// left out: Integrer rebuilds the laws and buffers from the steps before it runs, and a budget
// belongs to the command that set it.
CMecanisme& CMecanisme::operator=(const CMecanisme& source) {
    if (this == &source) return *this;
    CSimulation::operator=(source);
    m_etapes = source.m_etapes;
    m_tempsPoints = source.m_tempsPoints;
    m_concentrationsPoints = source.m_concentrationsPoints;
    m_empreintePoints = source.m_empreintePoints;
    m_tmax = source.m_tmax;
    m_courantes = source.m_courantes;
    m_tableau = source.m_tableau;
    m_temps = source.m_temps;
    m_ordres = source.m_ordres;
    m_travail = source.m_travail;
    SetType(kTypeMecanisme);
    return *this;
}

void CMecanisme::Reset() {
    CSimulation::Reset();
    m_etapes.Reset();
    m_tempsPoints.clear();
    m_concentrationsPoints = matrice(0, 0);
    // An empty fingerprint makes PointsAJour answer true, which suits a table without rows.
    m_empreintePoints.clear();
    m_courantes.clear();
    m_tableau = matrice(0, 0);
    m_temps.clear();
    m_ordres = matrice(0, 0);
    m_stoechiometrie = matrice(0, 0);
    m_travail.clear();
    m_tmax = 10.0;
    m_echec = Echec::aucun;
    SetType(kTypeMecanisme);
}

std::vector<std::vector<std::string>> CMecanisme::GetListesLabelsGraphe() const {
    return {m_etapes.GetEspeces()};
}

// The reading half must take the members in the exact order of the writing half. The fingerprint
// of the point table is not stored, so what is written has to say by itself whether the
// concentrations hold.
void CMecanisme::Serialize(CArchive& ar) {
    CSimulation::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{1} << m_tmax;
        m_etapes.Serialize(ar);
        WriteVecteur(ar, m_tempsPoints);
        // Concentrations computed for another mechanism are not saved as this one's: the rows keep their times.
        if (PointsAJour()) {
            m_concentrationsPoints.Serialize(ar);
        } else {
            // Same shape as the real table, filled with NaN, so that a reader finds one row per
            // stored time and one column per species but no stale value.
            matrice demandes(GetNbPoints(), m_etapes.GetNbEspeces());
            for (int i = 0; i < demandes.GetNbLignes(); ++i)
                for (int j = 0; j < demandes.GetNbColonnes(); ++j)
                    demandes.GetElement(i, j) = std::numeric_limits<double>::quiet_NaN();
            demandes.Serialize(ar);
        }
        WriteVecteur(ar, m_courantes);
        m_tableau.Serialize(ar);
        WriteVecteur(ar, m_temps);
        return;
    }
    // The version is read to move past it; nothing below depends on its value.
    std::int32_t version = 0;
    ar >> version >> m_tmax;
    m_etapes.Serialize(ar);
    m_tempsPoints = ReadVecteur(ar);
    m_concentrationsPoints.Serialize(ar);
    m_courantes = ReadVecteur(ar);
    m_tableau.Serialize(ar);
    m_temps = ReadVecteur(ar);
    // Taken after the steps are read, since the fingerprint is made from them: the rows just
    // loaded count as belonging to this study, those written as NaN included.
    m_empreintePoints = empreinteEtude();
    SetType(kTypeMecanisme);
    remettreConstantesReseaux();
}

// An old list is recognised by its length, equal to the number of species. With 2 steps and 3
// species, 3 values become 5 and parameter 1 becomes 3. The result has more values than species,
// so a second call would change nothing.
void CMecanisme::remettreConstantesReseaux() {
    // Earlier versions left the rate constants out of the parameter list while the code hid the mechanism or
    // the constants, so a family or surface stored then numbers the species alone: its values and columns are
    // put back behind the constants, each with the parameter it was set for.
    const int etapes = m_etapes.GetNbEtapes();
    const int especes = m_etapes.GetNbEspeces();
    if (!(TestCache1() || TestCache2()) || etapes == 0) return;
    std::vector<double> constantes;
    for (int i = 0; i < etapes; ++i)
        constantes.push_back(m_etapes.GetConstante(i));
    const auto devant = [&](std::vector<double> valeurs) {
        valeurs.insert(valeurs.begin(), constantes.begin(), constantes.end());
        return valeurs;
    };

    CDataReseau& reseau = GetReseau();
    if (reseau.GetNbValeurs() == especes) {
        const matrice& ancien = reseau.GetTableau();
        // The constants take the first columns, with the same value on each row, and the old
        // columns move right by the number of steps.
        matrice tableau(ancien.GetNbLignes(), ancien.GetNbColonnes() + etapes);
        for (int l = 0; l < ancien.GetNbLignes(); ++l) {
            for (int i = 0; i < etapes; ++i)
                tableau.GetElement(l, i) = constantes[static_cast<std::size_t>(i)];
            for (int c = 0; c < ancien.GetNbColonnes(); ++c)
                tableau.GetElement(l, c + etapes) = ancien.GetElement(l, c);
        }
        reseau.SetValeurs(devant(reseau.GetValeurs()));
        // In table mode the column names must change together with the columns, so they are built
        // again from the full parameter list, constants included.
        if (reseau.GetMode() == CDataReseau::kModeTableau) {
            std::vector<std::string> noms, labels, unites;
            std::vector<int> codes;
            std::vector<double> valeurs;
            GetParametresVariables(noms, labels, unites, codes, valeurs);
            reseau.SetParametreTableau(NomColonnesReseau(labels), tableau);
        } else {
            reseau.SetTableau(tableau);
            // A negative number means that no parameter is chosen and must stay negative, hence
            // the test before shifting.
            if (reseau.GetIdParametre() >= 0) reseau.SetIdParametre(reseau.GetIdParametre() + etapes);
        }
    }

    CDataReseau3D& surface = GetReseau3D();
    if (static_cast<int>(surface.GetListeValeurs().size()) == especes) {
        surface.SetListeValeurs(devant(surface.GetListeValeurs()));
        std::string nom;
        int id = -1;
        double debut = 0.0, fin = 0.0, pas = 0.0;
        // Read for the parameter's number; the bounds and the step of the surface are not touched.
        surface.GetParametreY(nom, id, debut, fin, pas);
        if (id >= 0) surface.SetIdParametreY(id + etapes);
    }
}

// Number of rows a run computes after its starting row, for a precision from 1 to 10: 3 gives 100
// and 10 gives 10000. Any other value falls back to 100.
int CMecanisme::GetNbIntervalles(int precision) {
    static constexpr int kIntervalles[] = {20, 50, 100, 150, 200, 500, 1000, 2000, 5000, 10000};
    return precision >= 1 && precision <= 10 ? kIntervalles[precision - 1] : 100;
}

// Fills two matrices, steps by species, from the signed coefficients, where a reactant counts as
// negative. The net coefficient sums both sides, the order sums the reactants alone and stays
// negative or zero. For A + B -> A + C, species A gets a net coefficient of 0 but an order of -1:
// it drives the rate without being consumed.
void CMecanisme::construireMatrices() {
    const int etapes = m_etapes.GetNbEtapes();
    const int especes = m_etapes.GetNbEspeces();
    m_ordres = matrice(etapes, especes);
    m_stoechiometrie = matrice(etapes, especes);
    for (int i = 0; i < etapes; ++i) {
        const CCinetiqueFormelle& etape = *m_etapes.GetEtape(i);
        for (int j = 0; j < especes; ++j) {
            const std::string& nom = m_etapes.GetEspeces()[static_cast<std::size_t>(j)];
            double nu = 0.0;
            double ordre = 0.0;
            // Law of mass action: A + A -> B is of order 2 in A, as 2 A -> B.
            for (int t = 0; t < etape.GetNbTermes(); ++t) {
                if (etape.GetNomEspece(t) != nom) continue;
                const double c = etape.GetCoefficient(t);
                nu += c;
                if (c < 0.0) ordre += c;
            }
            m_stoechiometrie.GetElement(i, j) = nu;
            m_ordres.GetElement(i, j) = ordre;
        }
    }
}

// Turns the matrices into the forms the integration reads, so construireMatrices must come first.
// m_lois keeps one readable law per step; m_plates and its companions hold the same laws in
// contiguous arrays for the inner loop. To be run again whenever a step, a constant or a constant
// mark changes.
void CMecanisme::preparerLois() {
    const int etapes = m_ordres.GetNbLignes();
    const int especes = m_ordres.GetNbColonnes();
    m_lois.assign(static_cast<std::size_t>(etapes), Loi{});
    for (int i = 0; i < etapes; ++i) {
        Loi& loi = m_lois[static_cast<std::size_t>(i)];
        loi.k = m_etapes.GetConstante(i);
        for (int j = 0; j < especes; ++j) {
            const double o = m_ordres.GetElement(i, j);
            const double nu = m_stoechiometrie.GetElement(i, j);
            // The sign is dropped here: a stored order of -2 becomes an exponent of 2. A species
            // that is only a product brings no factor, and one with a net coefficient of 0 brings
            // no term.
            if (o < 0.0) loi.facteurs.push_back({j, -o, nu});
            if (nu != 0.0) loi.termes.push_back({j, nu});
        }
    }
    m_fixe.assign(static_cast<std::size_t>(especes), 0);
    for (int j = 0; j < especes; ++j)
        m_fixe[static_cast<std::size_t>(j)] = m_etapes.IsConcentrationConstante(j) ? 1 : 0;
    m_plates.clear();
    m_facteursPlats.clear();
    for (const Loi& loi : m_lois) {
        LoiPlate plate{};
        plate.k = loi.k;
        plate.facteurs = m_facteursPlats.size();
        for (const Facteur& f : loi.facteurs) {
            // A species held constant, or with a net coefficient of 0 in this step, does not move
            // because of it: its weight of 0 keeps it out of the stability estimate, though it
            // still multiplies the rate.
            const bool bouge = f.nu != 0.0 && !m_fixe[static_cast<std::size_t>(f.espece)];
            // 1 and 2 mark orders computed by plain products; 0 sends the factor to the general
            // power.
            const int entier = f.ordre == 1.0 ? 1 : f.ordre == 2.0 ? 2 : 0;
            m_facteursPlats.push_back({f.espece, entier, f.ordre, bouge ? std::fabs(f.nu) * f.ordre : 0.0});
        }
        plate.finFacteurs = m_facteursPlats.size();
        const std::size_t nf = plate.finFacteurs - plate.facteurs;
        const FacteurPlat* f = m_facteursPlats.data() + plate.facteurs;
        // Shapes 1 and 2 are a single reactant of that order, shape 3 two different reactants of
        // order 1. Anything else, a step without reactant included, keeps shape 0 and goes through
        // the loop on its factors.
        if (nf == 1 && f[0].entier > 0)
            plate.genre = f[0].entier;
        else if (nf == 2 && f[0].entier == 1 && f[1].entier == 1)
            plate.genre = 3;
        // Without a factor these indexes are mere fillers: shape 0 does not read them.
        plate.a = nf > 0 ? f[0].espece : 0;
        plate.b = nf > 1 ? f[1].espece : 0;
        m_plates.push_back(plate);
    }
    // Contributions are stored species after species, and species j owns the range from debuts[j]
    // to debuts[j + 1]. The bounds therefore hold one more entry than there are species.
    m_contributions.clear();
    m_poids.clear();
    m_debutsContributions.assign(1, 0);
    m_debutsPoids.assign(1, 0);
    for (int j = 0; j < especes; ++j) {
        for (std::size_t i = 0; i < m_lois.size(); ++i) {
            // A species held constant gets an empty range, so its computed rate is exactly 0 and
            // the Runge-Kutta stages leave it in place without a test.
            if (m_fixe[static_cast<std::size_t>(j)]) break;
            for (const Terme& t : m_lois[i].termes)
                if (t.espece == j) m_contributions.push_back({static_cast<int>(i), t.nu});
        }
        m_debutsContributions.push_back(m_contributions.size());
        for (std::size_t i = 0; i < m_plates.size(); ++i)
            for (std::size_t g = m_plates[i].facteurs; g < m_plates[i].finFacteurs; ++g)
                if (m_facteursPlats[g].espece == j && m_facteursPlats[g].poids != 0.0)
                    m_poids.push_back({static_cast<int>(i), static_cast<int>(g), m_facteursPlats[g].poids});
        m_debutsPoids.push_back(m_poids.size());
    }
    // Work buffers are sized once here, so that evaluating the rates and taking a step allocate
    // nothing.
    m_taux.assign(m_plates.size(), 0.0);
    m_diagonale.assign(static_cast<std::size_t>(especes), 0.0);
    const auto n = static_cast<std::size_t>(especes);
    m_vitesses.assign(n, 0.0);
    m_suivantes.assign(n, 0.0);
    m_k2.assign(n, 0.0);
    m_k3.assign(n, 0.0);
    m_k4.assign(n, 0.0);
    m_y.assign(n, 0.0);
}

// Rate of change of one species, summed from the readable laws and not the flat ones. An index out
// of range or a species held constant gives 0. `y` must hold a value for each species of the laws.
double CMecanisme::GetVitesse(const std::vector<double>& y, int a) const {
    if (a < 0 || static_cast<std::size_t>(a) >= m_fixe.size() || m_fixe[static_cast<std::size_t>(a)]) return 0.0;
    double v = 0.0;
    for (const Loi& loi : m_lois)
        for (const Terme& t : loi.termes) {
            if (t.espece != a) continue;
            double r = loi.k;
            for (const Facteur& f : loi.facteurs)
                r *= puissance(y[static_cast<std::size_t>(f.espece)], f.ordre);
            v += t.nu * r;
        }
    return v;
}

// Writes the rate of change of each species into `f`. With kDiagonale it also returns the largest,
// over the species, of the summed absolute derivatives of its rate in its own concentration: the
// inverse of the shortest time constant, which limits an explicit step. It writes m_taux although
// const, so one object must not be evaluated from two threads at once.
template <bool kDiagonale>
inline double CMecanisme::vitesses(const double* __restrict c, double* __restrict f) const {
    const FacteurPlat* const facteurs = m_facteursPlats.data();
    double* __restrict taux = m_taux.data();
    // Every rate of a stage from the same vector: each step's rate once, shared by its species.
    const LoiPlate* const lois = m_plates.data();
    const std::size_t nbLois = m_plates.size();
    for (std::size_t i = 0; i < nbLois; ++i) {
        const LoiPlate& loi = lois[i];
        double r = loi.k;
        switch (loi.genre) {
        case 1: r *= c[loi.a]; break;
        case 2: r *= c[loi.a] * c[loi.a]; break;
        case 3: r *= c[loi.a] * c[loi.b]; break;
        default:
            // A law without factors skips the loop and keeps its constant as its rate.
            const FacteurPlat* fin = facteurs + loi.finFacteurs;
            for (const FacteurPlat* a = facteurs + loi.facteurs; a != fin; ++a) {
                const double y = c[static_cast<std::size_t>(a->espece)];
                r *= a->entier == 1 ? y : a->entier == 2 ? y * y : puissance(y, a->ordre);
            }
        }
        taux[i] = r;
    }
    const std::size_t n = m_fixe.size();
    // This pointer is not reset between species: the ranges follow one another, so it is already
    // at the start of the next one.
    const Contribution* t = m_contributions.data();
    const std::size_t* const debuts = m_debutsContributions.data();
    for (std::size_t a = 0; a < n; ++a) {
        double v = 0.0;
        for (const Contribution* fin = m_contributions.data() + debuts[a + 1]; t != fin; ++t)
            v += t->nu * taux[t->loi];
        f[a] = v;
    }
    if constexpr (!kDiagonale) return 0.0;
    const PoidsDiagonale* const poids = m_poids.data();
    const std::size_t* const debutsPoids = m_debutsPoids.data();
    double pire = 0.0;
    for (std::size_t a = 0; a < n; ++a) {
        // Nothing makes this species limit the step, so the division by its concentration is
        // avoided too.
        if (debutsPoids[a] == debutsPoids[a + 1]) continue;
        double d = 0.0;
        if (c[a] > 0.0) {
            // The rate's derivative in a reactant's concentration is order x rate / concentration.
            for (std::size_t p = debutsPoids[a]; p < debutsPoids[a + 1]; ++p)
                d += poids[p].poids * std::fabs(taux[poids[p].loi]);
            // The weight already holds |net coefficient| x order. For 2 A -> B with k = 3 and [A]
            // = 0.5, the rate is 0.75 and the weight 4, so d = 4 x 0.75 / 0.5 = 6, the size of the
            // derivative of -6[A]² there.
            d /= c[a];
        } else {
            // At 0 the derivative needs the product of the other reactants.
            for (std::size_t p = debutsPoids[a]; p < debutsPoids[a + 1]; ++p) {
                const LoiPlate& loi = m_plates[static_cast<std::size_t>(poids[p].loi)];
                const auto propre = static_cast<std::size_t>(poids[p].facteur);
                double derivee = loi.k * puissance(c[a], facteurs[propre].ordre - 1.0);
                for (std::size_t g = loi.facteurs; g < loi.finFacteurs; ++g)
                    if (g != propre)
                        derivee *= puissance(c[static_cast<std::size_t>(facteurs[g].espece)], facteurs[g].ordre);
                d += poids[p].poids * std::fabs(derivee);
            }
        }
        if (!(d <= pire)) pire = d;
    }
    return pire;
}

// One classical fourth-order step of length h. `f0` must hold the rates at `y` and be none of the
// stage buffers. `sortie` may be `y` itself, since it is written in the last loop alone, after the
// stages are done. m_k4 keeps the last stage's rates, which parcourir reads for its error
// estimate.
void CMecanisme::pasRungeKutta(const double* y, const double* f0, double h, double* sortie) {
    const std::size_t n = m_fixe.size();
    // The stages hold rates; each is scaled by h where it is used.
    double* __restrict f2 = m_k2.data();
    double* __restrict f3 = m_k3.data();
    double* __restrict f4 = m_k4.data();
    double* __restrict z = m_y.data();
    const double demi = h / 2.0;
    for (std::size_t a = 0; a < n; ++a)
        z[a] = y[a] + demi * f0[a];
    vitesses<false>(z, f2);
    for (std::size_t a = 0; a < n; ++a)
        z[a] = y[a] + demi * f2[a];
    vitesses<false>(z, f3);
    for (std::size_t a = 0; a < n; ++a)
        z[a] = y[a] + h * f3[a];
    vitesses<false>(z, f4);
    const double sixieme = h / 6.0;
    // Weights 1, 2, 2, 1 over 6. A species held constant has rates of 0 throughout and comes out
    // unchanged.
    for (std::size_t a = 0; a < n; ++a)
        sortie[a] = y[a] + sixieme * (f0[a] + 2.0 * (f2[a] + f3[a]) + f4[a]);
}

// A single step in place, with no control of error or sign. The laws must have been prepared: a
// vector whose size differs from theirs is left as it is.
void CMecanisme::PasRungeKutta(std::vector<double>& y, double h) {
    if (y.size() != m_fixe.size()) return;
    vitesses<false>(y.data(), m_vitesses.data());
    pasRungeKutta(y.data(), m_vitesses.data(), h, y.data());
}

// Returns true when the step is refused, that is when a free species is negative or not finite.
// The values are stored in m_courantes in both cases, and species held constant are neither stored
// nor tested.
bool CMecanisme::AccepterPas(const std::vector<double>& y) {
    bool rejete = false;
    for (std::size_t i = 0; i < y.size() && i < m_courantes.size(); ++i) {
        if (m_etapes.IsConcentrationConstante(static_cast<int>(i))) continue;
        m_courantes[i] = y[i];
        if (y[i] < 0.0 || !std::isfinite(y[i])) rejete = true;
    }
    return rejete;
}

// Derivative of a step's rate in the concentration of its factor number `f`. It multiplies the
// other factors instead of dividing the rate by the concentration, so a reactant at 0 is no
// special case for orders of 1 or more. For a rate k[A]²[B] with k = 3, [A] = 0.5 and [B] = 4, the
// derivative in A is 3 x 2 x 0.5 x 4 = 12.
double CMecanisme::deriveeTaux(const Loi& loi, std::size_t f, const double* y) {
    const Facteur& propre = loi.facteurs[f];
    double d = loi.k * propre.ordre * puissance(y[static_cast<std::size_t>(propre.espece)], propre.ordre - 1.0);
    for (std::size_t g = 0; g < loi.facteurs.size(); ++g)
        if (g != f) d *= puissance(y[static_cast<std::size_t>(loi.facteurs[g].espece)], loi.facteurs[g].ordre);
    return d;
}

// Step length times the fastest relaxation rate, a number without unit that Integrer compares with
// 0.1. For A -> B with k = 5 and h = 0.1 it is 0.5.
double CMecanisme::bornePas(const std::vector<double>& y, double h) const {
    // d[a]/dt's derivative in [a] from each step consuming or producing a, summed in absolute value:
    // the rate constant times the other reactants' concentrations, as they are now.
    std::vector<double>& diagonale = m_diagonale;
    diagonale.assign(y.size(), 0.0);
    for (const Loi& loi : m_lois)
        for (std::size_t f = 0; f < loi.facteurs.size(); ++f) {
            const Facteur& propre = loi.facteurs[f];
            if (propre.nu == 0.0 || m_fixe[static_cast<std::size_t>(propre.espece)]) continue;
            diagonale[static_cast<std::size_t>(propre.espece)] += std::fabs(propre.nu * deriveeTaux(loi, f, y.data()));
        }
    double pire = 0.0;
    for (const double d : diagonale)
        if (!(d <= pire)) pire = d;
    return h * pire;
}

// Adds the derivatives of the rates to an n x n array stored by columns: the derivative of species
// i's rate in species j is at j x n + i. It accumulates over the steps, so the array must come in
// filled with zeros.
void CMecanisme::jacobien(const double* y, double* colonnes) const {
    const std::size_t n = m_fixe.size();
    for (const Loi& loi : m_lois)
        for (std::size_t f = 0; f < loi.facteurs.size(); ++f) {
            const double d = deriveeTaux(loi, f, y);
            // The column belongs to the species derived against, the row to the one whose rate
            // changes. Rows of species held constant receive nothing.
            double* colonne = colonnes + static_cast<std::size_t>(loi.facteurs[f].espece) * n;
            for (const Terme& t : loi.termes)
                if (!m_fixe[static_cast<std::size_t>(t.espece)]) colonne[t.espece] += t.nu * d;
        }
}

// Closes a row of the run: stores m_courantes, asks the budget whether to go on and advances the
// progress display. On false the reason is in m_echec and the row just written stays in the table.
bool CMecanisme::finirLigne(Parcours& p, int ligne) {
    // From the run's own time, not summed steps, so that the last row is the end of the run exactly.
    m_temps[static_cast<std::size_t>(ligne)] = p.t * (static_cast<double>(ligne) / static_cast<double>(p.points));
    const matrice::Ligne rangee = m_tableau.GetLigne(ligne);
    for (std::size_t i = 0; i < m_courantes.size(); ++i)
        rangee.GetElement(static_cast<int>(i)) = m_courantes[i];
    // The clock is read once enough steps have gone by to be worth it, and at the end of the run.
    if (m_budget && (p.pasDepuisControle >= kPasParControle || ligne == p.points) &&
        !m_budget->Continue(m_budgetAvant + ligne)) {
        m_echec = Echec::interrompu;
        return false;
    }
    if (p.pasDepuisControle >= kPasParControle) p.pasDepuisControle = 0;
    // A progress step is ten of the precision's sub-steps, as many as the run announced.
    p.progression += p.sousPas;
    if (p.progression >= 10) NextEtapes(static_cast<int>(std::min<long long>(p.progression / 10, 1'000'000'000LL)));
    // The remainder goes on to the next row, or small rows would not show at all: with 4 sub-steps
    // per row, the third row reaches 12, gives one progress step and leaves 2.
    p.progression %= 10;
    return true;
}

// Explicit run from 0 to `t` in `points` rows, each allowed steps no longer than a share 1/sousPas
// of the row. Expects the laws and buffers from preparerLois. On failure the rows already closed
// stay in place and m_echec tells why.
bool CMecanisme::parcourir(double t, int points, long long sousPas) {
    const auto n = static_cast<std::size_t>(m_etapes.GetNbEspeces());
    const double dt = t / points;
    m_temps.assign(static_cast<std::size_t>(points) + 1, 0.0);
    m_travail.assign(n, 0.0);
    m_tableau = matrice(points + 1, static_cast<int>(n));
    // Same count as finirLigne will report, ten sub-steps to one progress step, capped to fit an
    // int.
    const long long etapes = static_cast<long long>(points) * sousPas / 10;
    SetNbEtapes(static_cast<int>(std::min<long long>(etapes, 1'000'000'000LL)));
    m_courantes.assign(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        m_courantes[i] = m_etapes.GetConcentrationInitiale(static_cast<int>(i));
        m_tableau.GetElement(0, static_cast<int>(i)) = m_courantes[i];
    }
    Parcours parcours{t, points, sousPas};
    // A run whose precision alone asks for more steps than the explicit scheme is given is implicit throughout.
    if (static_cast<long long>(points) * sousPas > kPasExplicites) return parcourirRaide(parcours, 1, 0.0);
    // Raw pointers into the members' storage: none of these vectors may be resized during the run.
    // Since `y` is m_courantes, finirLigne and the implicit solver find the current state without
    // a copy.
    double* y = m_courantes.data();
    double* f0 = m_vitesses.data();
    double* suivantes = m_suivantes.data();
    double* essai = m_travail.data();
    // Refused steps since the last accepted one, not counting those where the rates grew too fast
    // for the step; the sixth ends the run as unstable.
    int essais = 0;
    // The error is weighed against each concentration, down to a floor set by the largest starting one, so
    // that a species at a trace level does not hold the whole run back.
    double echelle = 0.0;
    for (std::size_t a = 0; a < n; ++a)
        echelle = std::max(echelle, std::fabs(y[a]));
    const double plancher = (echelle > 0.0 && std::isfinite(echelle) ? echelle : 1.0) * kPlancherErreur;
    // The longest step the precision allows, and the starting guess for the one the error allows.
    const double hLigne = dt / static_cast<double>(sousPas);
    // The step that the error allows, carried from step to step and from row to row.
    double hErreur = hLigne;
    long long pasFaits = 0;
    double pire = vitesses<true>(y, f0);
    for (int ligne = 1; ligne <= points; ++ligne) {
        // Each step takes an equal share of what is left of the interval: no longer than the precision and
        // the error allow, short enough for the rates as they are, so that the row falls on its time exactly.
        double reste = dt;
        while (reste > 0.0) {
            // The steps the row still needs, the precision's, the stability's and the error's.
            const double besoin = std::max({reste / hLigne, pire * reste / kStabilite, reste / hErreur});
            // Stiff from here on, or an error that keeps the steps short: the rest of the run goes to the
            // implicit solver, whose steps follow the solution rather than the fastest rate.
            const double stableJusquAuBout = pire * (reste + (points - ligne) * dt) / kStabilite;
            // Steps already tried count too, accepted or not. The last argument is the time
            // m_courantes stands for: the end of this row less what is left of it. An infinite
            // need fails the comparison as well and goes to the implicit solver.
            if (!(static_cast<double>(pasFaits) + std::max(besoin, stableJusquAuBout) <= kPasExplicites))
                return parcourirRaide(parcours, ligne, t * (static_cast<double>(ligne) / points) - reste);
            ++pasFaits;
            ++parcours.pasDepuisControle;
            // Rounded up, so a need of 3.2 gives 4 equal steps. The small subtraction keeps a
            // whole number blurred by rounding, such as 3.0000000001, from costing one more.
            const auto restants = std::max<long long>(1, static_cast<long long>(std::ceil(besoin - 1e-9)));
            const double h = restants == 1 ? reste : reste / static_cast<double>(restants);
            pasRungeKutta(y, f0, h, essai);
            bool rejete = false;
            for (std::size_t a = 0; a < n; ++a)
                if (!m_fixe[a] && (essai[a] < 0.0 || !std::isfinite(essai[a]))) rejete = true;
            if (rejete) {
                // Overshot by a rate that grew within the step: a shorter step, not one of the attempts.
                if (!(vitesses<true>(essai, suivantes) * h > kStabilite) && ++essais >= 6) {
                    // The refused values are left in m_courantes, where they can be seen after the
                    // failure.
                    for (std::size_t a = 0; a < n; ++a)
                        if (!m_fixe[a]) y[a] = essai[a];
                    m_echec = Echec::instable;
                    return false;
                }
                // The state, its rates and the time left are untouched, so the loop tries again
                // from the same point with half the step.
                hErreur = h / 2.0;
                continue;
            }
            // The rates at the step's end start the next step; with the last stage's rates they give the
            // step's error: the scheme against its third-order companion on the same stages, h/6 (f4 - f5).
            const double pireSuivant = vitesses<true>(essai, suivantes);
            const double* f4 = m_k4.data();
            double erreur = 0.0;
            for (std::size_t a = 0; a < n; ++a) {
                if (m_fixe[a]) continue;
                // The floor is added to the larger of the two ends, so the weight cannot be 0 for
                // a species that starts or ends the step at 0.
                const double poids = kToleranceRelative * (std::max(std::fabs(y[a]), std::fabs(essai[a])) + plancher);
                erreur = std::max(erreur, std::fabs(h / 6.0 * (f4[a] - suivantes[a])) / poids);
            }
            // An error of 1 is exactly the tolerance. At 16 times the tolerance the fourth root is
            // 2 and the next try takes 0.9 / 2 = 0.45 of the step; the cut stops at a tenth.
            if (!(erreur <= 1.0)) {
                // A fast change that the step jumped over: shorter, as the error's fourth power asks.
                hErreur = h * (std::isfinite(erreur) ? std::max(0.1, 0.9 / std::sqrt(std::sqrt(erreur))) : 0.1);
                continue;
            }
            // An easy step lets the next one grow, at most fourfold: an error of 0.0001 would
            // allow 9 times and gets 4. An error just under 1 gives about 0.9, to stay clear of a
            // refusal.
            hErreur = h * (erreur > 0.0 ? std::min(4.0, 0.9 / std::sqrt(std::sqrt(erreur))) : 4.0);
            essais = 0;
            for (std::size_t a = 0; a < n; ++a)
                if (!m_fixe[a]) y[a] = essai[a];
            // Exchanges the pointers, not the values: the rates at the end of this step become
            // those at the start of the next, which saves one evaluation per accepted step.
            std::swap(f0, suivantes);
            pire = pireSuivant;
            // The last step of a row sets the remainder to exactly 0; a subtraction could leave a
            // rounding residue and one more tiny step.
            reste = restants == 1 ? 0.0 : reste - h;
        }
        if (!finirLigne(parcours, ligne)) return false;
    }
    return true;
}

// Carries the run on with the implicit solver, from the time `depuis` with the state in
// m_courantes. `ligne` is the first row still to be closed; the rows before it are kept as the
// explicit scheme wrote them.
bool CMecanisme::parcourirRaide(Parcours& parcours, int ligne, double depuis) {
    const std::size_t n = m_fixe.size();
    // Relative error control down to a floor far below the largest starting concentration, so that a species
    // at a trace level keeps its own digits.
    double echelle = 0.0;
    for (std::size_t a = 0; a < n; ++a)
        echelle = std::max(echelle, std::fabs(m_etapes.GetConcentrationInitiale(static_cast<int>(a))));
    const double plancher = (echelle > 0.0 && std::isfinite(echelle) ? echelle : 1.0) * kPlancherRaide;
    // The solver gets the rates and the Jacobian as callbacks on the prepared laws. A rate that is
    // not finite is reported as a failed evaluation by returning false.
    CIntegrateurRaide solveur(
        n,
        [this, n](const double* c, double* f) {
            vitesses<false>(c, f);
            for (std::size_t a = 0; a < n; ++a)
                if (!std::isfinite(f[a])) return false;
            return true;
        },
        [this](const double* c, double* colonnes) { jacobien(c, colonnes); }, kToleranceRaide,
        std::vector<double>(n, kToleranceRaide * plancher));
    double* y = m_courantes.data();
    if (!solveur.Demarrer(depuis, y, parcours.t)) {
        m_echec = Echec::instable;
        return false;
    }
    std::vector<double> sortie(n);
    for (; ligne <= parcours.points; ++ligne) {
        const double temps = parcours.t * (static_cast<double>(ligne) / parcours.points);
        CIntegrateurRaide::Etat etat;
        // The solver works in batches of kPasRaidesParAppel steps and says enCours when the row's
        // time is not reached yet. The budget is asked between batches, so one slow row cannot
        // hold the command past its limit. At that point ligne - 1 rows are complete.
        while ((etat = solveur.Avancer(temps, sortie.data(), kPasRaidesParAppel)) == CIntegrateurRaide::Etat::enCours)
            if (m_budget && !m_budget->Continue(m_budgetAvant + ligne - 1)) {
                m_echec = Echec::interrompu;
                return false;
            }
        // A species that vanishes may end a hair below 0, within the error allowed; below the floor it is a
        // negative concentration, as the explicit scheme refuses it.
        bool rejete = etat == CIntegrateurRaide::Etat::echec;
        // Written as a negation so that NaN is refused along with values below the floor.
        for (std::size_t a = 0; a < n; ++a)
            if (!m_fixe[a] && !(sortie[a] >= -plancher)) rejete = true;
        // Small negative values are set to 0 in an accepted row; in a refused one they are kept as
        // computed, to show what went wrong.
        for (std::size_t a = 0; a < n; ++a)
            if (!m_fixe[a]) y[a] = rejete ? sortie[a] : std::max(0.0, sortie[a]);
        if (rejete) {
            m_echec = Echec::instable;
            return false;
        }
        // Each row asks the clock: the solver's steps are few and long.
        parcours.pasDepuisControle = kPasParControle;
        if (!finirLigne(parcours, ligne)) return false;
    }
    return true;
}

// Runs the mechanism from 0 to `t` and fills m_temps and m_tableau. On false m_echec holds the
// reason: the checks before the run show no message and leave it to GetMessageEchec, while a
// failed run shows its own unless the object is silent.
bool CMecanisme::Integrer(double t) {
    if (m_etapes.GetNbEtapes() < 1 || m_etapes.GetNbEspeces() < 1) {
        m_echec = Echec::sansEtape;
        return false;
    }
    if (!(t > 0.0) || !std::isfinite(t)) {
        m_echec = Echec::tempsNul;
        return false;
    }
    LibererEtatAvx();
    // The order matters: the laws are built from the matrices, and the step estimate below reads
    // the laws.
    construireMatrices();
    preparerLois();
    m_courantes.assign(static_cast<std::size_t>(m_etapes.GetNbEspeces()), 0.0);
    bool positive = false;
    // One positive, finite constant is enough to run; steps with a constant of 0 simply do not
    // advance.
    for (int i = 0; i < m_etapes.GetNbEtapes(); ++i) {
        const double k = m_etapes.GetConstante(i);
        positive = positive || (k > 0.0 && std::isfinite(k));
    }
    if (!positive) {
        m_echec = Echec::sansConstante;
        return false;
    }
    const int points = GetNbIntervalles(GetPrecision());
    std::vector<double> initiales(static_cast<std::size_t>(m_etapes.GetNbEspeces()));
    for (std::size_t i = 0; i < initiales.size(); ++i)
        initiales[i] = m_etapes.GetConcentrationInitiale(static_cast<int>(i));
    // Accuracy: a tenth of the shortest time constant of the rates at the start. Stability along the run
    // is checked step by step, the step shortened where the rates grow and lengthened back where they fall.
    long long m = 1;
    double h = t / points;
    // Halves the step until it fits, so `m` is a power of 2. With t = 10, 100 rows and A -> B at k
    // = 5, h x k goes 0.5, 0.25, 0.125, 0.0625 and m ends at 8. The loop also stops once the total
    // number of steps passes kMaxPas.
    while (bornePas(initiales, h) > 0.1 && static_cast<long long>(points) * m <= kMaxPas) {
        h /= 2.0;
        m *= 2;
    }
    std::optional<CCommandBudget> budgetLocal;
    // A budget set by a larger command is used as it is, so that its limit covers the whole
    // command; a run on its own makes one for its rows.
    if (!m_budget) {
        budgetLocal.emplace(points);
        m_budget = &*budgetLocal;
    }
    // Clears m_budget on each way out. It is declared after budgetLocal and so is destroyed before
    // it: the member does not outlive the budget it points to. A caller's budget is left in place.
    struct Fin {
        CMecanisme& m;
        std::optional<CCommandBudget>& local;
        ~Fin() {
            if (local) m.m_budget = nullptr;
        }
    } fin{*this, budgetLocal};
    m_echec = Echec::aucun;
    if (parcourir(t, points, m)) return true;
    if (m_echec == Echec::interrompu) {
        // A command with its own budget (family, surface, point table) says what it did itself.
        if (budgetLocal && !m_silencieux) ShowMessage(m_budget->Message(""), MessageKind::error);
        return false;
    }
    if (!m_silencieux) ShowMessage(kMessageEchec, MessageKind::warning);
    return false;
}

// Text for the last failure recorded, empty after a success. It is the way to explain the refusals
// that Integrer does not show.
std::string CMecanisme::GetMessageEchec() const {
    switch (m_echec) {
    case Echec::sansEtape:
        return kMessageSansEtape;
    case Echec::tempsNul:
        return "Le temps maximum de la simulation doit être positif.";
    case Echec::sansConstante:
        return "Aucune constante de vitesse n'est positive.";
    case Echec::instable:
        return kMessageEchec;
    case Echec::interrompu:
        return "Le calcul a été interrompu.";
    case Echec::aucun:
        break;
    }
    return {};
}

bool CMecanisme::Calculer() {
    InitProgression(1);
    const bool ok = Integrer(m_tmax);
    EndProgression();
    return ok;
}

double CMecanisme::GetTemps(int r) const {
    return r >= 0 && r < GetNbLignes() ? m_temps[static_cast<std::size_t>(r)] : 0.0;
}

// An index outside the table gives 0, which cannot be told from a true concentration of 0; callers
// that need the difference must check the bounds. GetTemps does the same.
double CMecanisme::GetConcentration(int r, int j) const {
    if (r < 0 || r >= m_tableau.GetNbLignes() || j < 0 || j >= m_tableau.GetNbColonnes()) return 0.0;
    return m_tableau.GetElement(r, j);
}

namespace {
// A point row at a time the run could not reach: no number.
constexpr double kNonAtteint = std::numeric_limits<double>::quiet_NaN();
} // namespace

void CMecanisme::EffacerPoints() {
    m_tempsPoints.clear();
    m_concentrationsPoints = matrice(0, m_etapes.GetNbEspeces());
}

// Leaves in m_courantes the concentrations at `t`, for the point table. A time of 0 or less takes
// the initial concentrations without a run. False means that the run could not reach `t`.
bool CMecanisme::concentrationsAu(double t) {
    if (!(t > 0.0)) {
        const int n = m_etapes.GetNbEspeces();
        m_courantes.assign(static_cast<std::size_t>(std::max(n, 0)), 0.0);
        for (int j = 0; j < n; ++j)
            m_courantes[static_cast<std::size_t>(j)] = m_etapes.GetConcentrationInitiale(j);
        return true;
    }
    // Integrer writes its rows where the displayed run is kept, so that run is moved out and put
    // back afterwards, whether or not the integration succeeds.
    std::vector<double> temps = std::exchange(m_temps, {});
    matrice tableau = std::exchange(m_tableau, matrice());
    const bool atteint = Integrer(t);
    m_temps = std::move(temps);
    m_tableau = std::move(tableau);
    // An interrupted run is not reported as an unreachable time: m_courantes then holds the state
    // where it stopped, and CalculerPoints drops that row after asking its budget.
    return atteint || m_echec == Echec::interrompu;
}

// Appends one row to the point table. A negative or NaN time, or a mechanism without species, adds
// nothing. An empty table, or one with another number of species, is started again with this one's
// columns.
void CMecanisme::AddPointCalcul(double t) {
    const int n = m_etapes.GetNbEspeces();
    if (!(t >= 0.0) || n < 1) return;
    InitProgression(1);
    if (m_concentrationsPoints.GetNbLignes() < 1 || m_concentrationsPoints.GetNbColonnes() != n) {
        m_tempsPoints.clear();
        m_concentrationsPoints = matrice(0, n);
    }
    const bool atteint = concentrationsAu(t);
    const int lignes = m_concentrationsPoints.GetNbLignes();
    // The table is rebuilt one row larger and the old rows copied, so the times and the
    // concentrations must grow together here.
    matrice table(lignes + 1, n);
    for (int i = 0; i < lignes; ++i)
        for (int j = 0; j < n; ++j)
            table.GetElement(i, j) = m_concentrationsPoints.GetElement(i, j);
    for (int j = 0; j < n; ++j)
        table.GetElement(lignes, j) = !atteint ? kNonAtteint
                                      : j < static_cast<int>(m_courantes.size())
                                          ? m_courantes[static_cast<std::size_t>(j)]
                                          : 0.0;
    m_concentrationsPoints = std::move(table);
    m_tempsPoints.push_back(t);
    m_empreintePoints = empreinteEtude();
    EndProgression();
}

// Tells whether the point table still fits the study, by comparing the fingerprint taken when it
// was computed with the present one. No fingerprint counts as fitting.
bool CMecanisme::PointsAJour() const {
    return m_empreintePoints.empty() || m_empreintePoints == empreinteEtude();
}

// The precision and the steps as the archive writes them, byte for byte. The maximum time is left
// out, since a point depends on its own time and not on the length of the main run.
std::vector<std::uint8_t> CMecanisme::empreinteEtude() const {
    return ArchiveBytes([this](CArchive& ar) {
        ar << std::int32_t{GetPrecision()};
        // Serialize is not const and this method is, so a copy is written.
        CCinetiqueFormelleListe etapes = m_etapes;
        etapes.Serialize(ar);
    });
}

// Computes the existing rows again for the present mechanism, one full integration from 0 per row.
// A time that cannot be reached keeps its row, with NaN as its concentrations.
void CMecanisme::RecalculerPoints() {
    const int n = m_etapes.GetNbEspeces();
    // Another mechanism's rows keep their times and take this one's species.
    if (m_concentrationsPoints.GetNbColonnes() != n || m_concentrationsPoints.GetNbLignes() != GetNbPoints())
        m_concentrationsPoints = matrice(GetNbPoints(), n);
    const int lignes = GetNbPoints();
    InitProgression(lignes);
    for (int i = 0; i < lignes; ++i) {
        const bool atteint = concentrationsAu(m_tempsPoints[static_cast<std::size_t>(i)]);
        for (int j = 0; j < n; ++j)
            m_concentrationsPoints.GetElement(i, j) =
                !atteint                                  ? kNonAtteint
                : j < static_cast<int>(m_courantes.size()) ? m_courantes[static_cast<std::size_t>(j)]
                                                           : 0.0;
        NextPasse();
    }
    EndProgression();
    m_empreintePoints = empreinteEtude();
}

// Replaces the point table by one row per time under a single budget, counted in intervals: 3
// times at 100 intervals make 300. Returns the number of times handled before the budget stopped
// the command, or their full number.
int CMecanisme::CalculerPoints(const std::vector<double>& temps) {
    const int parLigne = GetNbIntervalles(GetPrecision());
    const int lignes = static_cast<int>(temps.size());
    CBudgetCommande budget(m_budget, m_budgetAvant, std::max(lignes, 1) * parLigne);
    EffacerPoints();
    int faites = 0;
    for (const double t : temps) {
        // Tells the budget what the earlier rows used, so that the next run's own count is added
        // to it and does not start from 0.
        budget.Fait(faites * parLigne);
        const int avant = GetNbPoints();
        AddPointCalcul(t);
        if (budget->Stopped()) {
            // The row of the stopped run holds no result.
            if (GetNbPoints() > avant) {
                m_tempsPoints.resize(static_cast<std::size_t>(avant));
                matrice table(avant, m_concentrationsPoints.GetNbColonnes());
                for (int i = 0; i < avant; ++i)
                    for (int j = 0; j < table.GetNbColonnes(); ++j)
                        table.GetElement(i, j) = m_concentrationsPoints.GetElement(i, j);
                m_concentrationsPoints = std::move(table);
            }
            ShowMessage(budget->Message(CompteFait(faites, "ligne calculée", "lignes calculées") + " sur " +
                                        std::to_string(lignes)),
                        MessageKind::error);
            break;
        }
        ++faites;
    }
    return faites;
}

double CMecanisme::GetTempsPoint(int i) const {
    return i >= 0 && i < GetNbPoints() ? m_tempsPoints[static_cast<std::size_t>(i)] : 0.0;
}

double CMecanisme::GetConcentrationPoint(int i, int j) const {
    if (i < 0 || i >= m_concentrationsPoints.GetNbLignes() || j < 0 || j >= m_concentrationsPoints.GetNbColonnes())
        return 0.0;
    return m_concentrationsPoints.GetElement(i, j);
}

// Builds the table shown to the user, time in column 0 and species j in column j + 1; the titles
// must stay in the same order. Returns 1 when it could be presented, else 0.
int CMecanisme::AfficherResultats(std::vector<std::string>& titres, matrice& table) const {
    titres.assign(1, "t");
    for (const std::string& nom : m_etapes.GetEspeces())
        titres.push_back(nom);
    const int n = m_etapes.GetNbEspeces();
    table = matrice(GetNbLignes(), n + 1);
    for (int r = 0; r < GetNbLignes(); ++r) {
        table.GetElement(r, 0) = GetTemps(r);
        for (int j = 0; j < n; ++j)
            table.GetElement(r, j + 1) = GetConcentration(r, j);
    }
    return PresenterResultats(titres, table) ? 1 : 0;
}

// The step texts go through SansDiese because "#" separates the fields here, and SetReactions
// splits on it.
std::string CMecanisme::GetReactions() const {
    std::vector<std::string> champs;
    for (int i = 0; i < m_etapes.GetNbEtapes(); ++i)
        champs.push_back(SansDiese(m_etapes.GetTexteEtape(i)));
    return joindre(champs);
}

std::string CMecanisme::GetConstantes() const {
    std::vector<std::string> champs;
    for (int i = 0; i < m_etapes.GetNbEtapes(); ++i)
        champs.push_back(FormatNombreCollection(m_etapes.GetConstante(i)));
    return joindre(champs);
}

std::string CMecanisme::GetConcentrations() const {
    std::vector<std::string> champs;
    for (int i = 0; i < m_etapes.GetNbEspeces(); ++i)
        champs.push_back(FormatNombreCollection(m_etapes.GetConcentrationInitiale(i)));
    return joindre(champs);
}

// Adds the steps after those already present and returns the reasons for the refused ones. Each
// starts with a constant of 1.0 until SetConstantes is called. The species are updated once at the
// end, which must happen before SetConcentrations, as it counts them.
std::vector<std::string> CMecanisme::SetReactions(const std::string& texte) {
    std::vector<std::string> refus;
    const int n = CountFields(texte, "#");
    for (int i = 0; i < n; ++i) {
        // A field without an arrow is no step and is passed over; a step written against the rules is named.
        const std::string champ = ExtractField(texte, "#", i);
        if (m_etapes.AddEtape(champ, "1.0") == CCinetiqueFormelleListe::kTexteRefuse)
            refus.push_back(CCinetiqueFormelleListe::RefusEtape(champ));
    }
    m_etapes.UpdateEspeces();
    return refus;
}

// Fields go to the steps by position, and those beyond the last step are ignored. A step without a
// field, or whose field does not start like a number, keeps its constant: "2,5#abc#3" sets the
// first to 2.5 and the third to 3 and leaves the second alone.
void CMecanisme::SetConstantes(const std::string& texte) {
    std::string t = texte;
    FindReplace(t, ",", ".", true);
    const int n = CountFields(t, "#");
    for (int i = 0; i < n && i < m_etapes.GetNbEtapes(); ++i) {
        const std::string champ = ExtractField(t, "#", i);
        const std::size_t debut = champ.find_first_not_of(" \t");
        if (debut == std::string::npos || std::string_view("+-.0123456789").find(champ[debut]) == std::string_view::npos)
            continue;
        m_etapes.SetConstante(i, LireNombreCourbe(champ));
    }
}

// All or nothing: unless there is exactly one field per species, no concentration changes, since a
// shifted list would give values to the wrong species.
void CMecanisme::SetConcentrations(const std::string& texte) {
    const int n = m_etapes.GetNbEspeces();
    if (n < 1 || CountFields(texte, "#") != n) return;
    for (int i = 0; i < n; ++i)
        m_etapes.SetConcentrationInitiale(i, LireNombreCourbe(ExtractField(texte, "#", i)), false);
}
