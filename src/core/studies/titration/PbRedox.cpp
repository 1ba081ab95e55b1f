/*
 * Turns a table of half-equations and the mixture's totals into a square nonlinear system, and
 * solves it volume by volume for a whole curve or for one requested point. SetProbleme must
 * succeed first: it lays out the coefficients that CalculResidus reads. For each volume,
 * calculPoints has Melange set the totals, then Resoudre loops over CalculResidus, CalculJacobien
 * and TestConvergence, and AjoutePoint writes the solution out. These steps pass their data
 * through members, so their order matters and one object handles one calculation at a time.
 */
#include "core/studies/titration/PbRedox.h"
#include "core/studies/titration/PointsDosage.h"

#include "core/platform/Message.h"
#include "core/studies/titration/Dosage.h"
#include "core/studies/titration/PbAcide.h"
#include "core/studies/titration/PbCplxPcpt.h"
#include "core/species/Resultat.h"
#include "core/text/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr double kVolumeInitial = 0.05; // mL: the first point; at 0 mL the titrant's species do not exist
// Scales the step of the logarithms only; with kPasMax a concentration moves by at most 2 × 10/23
// ≈ 0.87 decade per iteration.
constexpr double kAmortissement = 10.0 / 23.0;
constexpr double kPasMax = 2.0;
constexpr double kPasPotentielMax = 0.1; // V
constexpr double kPasDerivee = 1e-5;

// Zero-based rank, or -1 when absent. Species callers add 1, so an unknown id becomes 0, which is
// the electron entry and is rejected as a species.
int position(const std::vector<int>& ids, int id) {
    const auto it = std::find(ids.begin(), ids.end(), id);
    return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
}

} // namespace

CPbRedox::CPbRedox()
    : m_redox(1, 1), m_degres(1), m_elements(1, 1), m_nernst(1, 1), m_becher(1), m_burette(1), m_totaux(1),
      m_concentrations(1), m_depart(1), m_x(1), m_residus(1), m_pas(1), m_jacobien(1, 1) {}

bool CPbRedox::SetProbleme(double v0, double vMax, const matrice& redox, const CDosage& dosage) {
    m_v0 = v0;
    m_vMax = vMax;
    m_tolerance = 1e-5;
    m_iterationsMax = 500;
    // Stays false on every early return, so calculPoints refuses to run on half-filled tables.
    m_pret = false;
    m_redox = redox;

    // Systems are numbered by first appearance in column 0, so their identifiers need be neither
    // consecutive nor sorted.
    std::vector<int> systemes;
    m_nEq = redox.GetNbLignes();
    for (int k = 0; k < m_nEq; ++k) {
        const int s = static_cast<int>(redox.GetElement(k, 0));
        if (position(systemes, s) < 0) systemes.push_back(s);
    }
    m_nSys = static_cast<int>(systemes.size());

    // Entry 0 is skipped, so ids[i - 1] belongs to species i and the species indices start at 1.
    const CEspecePbListe& especes = dosage.GetDataPb().m_especes;
    std::vector<int> ids;
    for (int i = 1; i < especes.GetSize(); ++i)
        ids.push_back(especes.GetAt(i)->m_id);
    m_b = static_cast<int>(ids.size());

    m_degres = vecteur(m_b + 1);
    m_elements = matrice(m_nSys, m_b + 1);
    // Column 0 holds the standard potential, column 1 the electron count, and species j sits in
    // column 1 + j, hence two extra columns.
    m_nernst = matrice(m_nEq, m_b + 2);
    for (int k = 0; k < m_nEq; ++k) {
        const int ox = position(ids, static_cast<int>(redox.GetElement(k, 1))) + 1;
        const int red = position(ids, static_cast<int>(redox.GetElement(k, 2))) + 1;
        if (ox < 1 || red < 1) {
            ShowMessage(kMessageInitialisation);
            return false;
        }
        const int s = position(systemes, static_cast<int>(redox.GetElement(k, 0)));
        // Degree and element count are stored per species, not per half-equation: when two rows
        // share a species, the later row's values remain, so the rows must agree.
        m_degres.GetElement(ox) = redox.GetElement(k, 7);
        m_degres.GetElement(red) = redox.GetElement(k, 10);
        m_elements.GetElement(s, ox) = redox.GetElement(k, 6);
        m_elements.GetElement(s, red) = redox.GetElement(k, 9);
        m_nernst.GetElement(k, 0) = redox.GetElement(k, 3);
        m_nernst.GetElement(k, 1) = redox.GetElement(k, 4);
        m_nernst.GetElement(k, 1 + ox) = redox.GetElement(k, 5);
        // The minus sign puts the reduced form in the denominator of the Nernst quotient once the
        // logarithms are summed.
        m_nernst.GetElement(k, 1 + red) = -redox.GetElement(k, 8);
    }

    const double v0Calcul = m_v0 > 0.0 ? m_v0 : 10.0;
    m_becher = vecteur(m_b + 1);
    m_burette = vecteur(m_b + 1);
    for (int i = 0; i <= m_b; ++i) {
        // An amount over a volume in mL becomes a concentration per litre: 0.001 in 10 mL gives
        // 0.1. The fallback volume must match the one in Melange, or the totals would be wrong.
        m_becher.GetElement(i) = especes.GetAt(i)->m_quantiteBecher * 1000.0 / v0Calcul;
        m_burette.GetElement(i) = especes.GetAt(i)->m_concentrationBurette;
    }

    // There are b + 1 unknowns; the electron balance and one balance per system leave b - nSys
    // equations to find. Two separate couples give 4 species and 2 systems, so 2 Nernst relations.
    // Further half-equations are not used in the solve.
    m_nNernst = m_b - m_nSys;
    if (m_nEq < m_nNernst) {
        ShowMessage(kMessageDemiCouples);
        return false;
    }
    for (vecteur* v : {&m_totaux, &m_concentrations, &m_depart, &m_x, &m_residus, &m_pas})
        *v = vecteur(m_b + 1);
    m_jacobien = matrice(m_b + 1, m_b + 1);
    m_pret = true;
    return true;
}

// Dilution without reaction: 10 mL at 0.1 plus 5 mL at 0.2 gives (1 + 1) / 15 ≈ 0.133.
void CPbRedox::Melange(double v) {
    m_v = v;
    const double v0 = m_v0 > 0.0 ? m_v0 : 10.0;
    for (int i = 0; i <= m_b; ++i)
        m_totaux.GetElement(i) = (m_becher.GetElement(i) * v0 + m_burette.GetElement(i) * v) / (v0 + v);
}

// Row order is electron balance, then systems, then Nernst relations. Each row is zero at
// equilibrium.
void CPbRedox::CalculResidus() {
    std::vector<double> c(static_cast<std::size_t>(m_b + 1), 0.0);
    for (int j = 1; j <= m_b; ++j)
        c[static_cast<std::size_t>(j)] = std::pow(10.0, m_x.GetElement(j));
    double electrons = m_totaux.GetElement(0);
    for (int s = 0; s < m_nSys; ++s)
        for (int j = 1; j <= m_b; ++j)
            electrons -= c[static_cast<std::size_t>(j)] * m_degres.GetElement(j) * m_elements.GetElement(s, j);
    m_residus.GetElement(0) = electrons;
    for (int s = 0; s < m_nSys; ++s) {
        double bilan = 0.0;
        for (int j = 1; j <= m_b; ++j)
            bilan += (m_totaux.GetElement(j) - c[static_cast<std::size_t>(j)]) * m_elements.GetElement(s, j);
        m_residus.GetElement(1 + s) = bilan;
    }
    for (int k = 0; k < m_nNernst; ++k) {
        double somme = 0.0;
        for (int j = 1; j <= m_b; ++j)
            somme += m_nernst.GetElement(k, 1 + j) * m_x.GetElement(j);
        const double n = m_nernst.GetElement(k, 1);
        // With E0 = 0.77, n = 1, an oxidised form at 1e-2 and a reduced one at 1e-3, coefficients
        // 1, the sum is -2 + 3 = 1 and the relation gives 0.83 V. A zero n drops the logarithmic
        // term instead of dividing by zero.
        m_residus.GetElement(1 + m_nSys + k) = m_e - (m_nernst.GetElement(k, 0) + (n != 0.0 ? 0.06 / n : 0.0) * somme);
    }
}

// Central differences: each unknown is shifted both ways in place, and each column is the
// difference of the two residual vectors over twice the shift.
void CPbRedox::CalculJacobien() {
    const int n = m_b + 1;
    std::vector<double> plus(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) {
        double& variable = j == 0 ? m_e : m_x.GetElement(j);
        const double garde = variable;
        variable = garde + kPasDerivee;
        CalculResidus();
        for (int i = 0; i < n; ++i)
            plus[static_cast<std::size_t>(i)] = m_residus.GetElement(i);
        variable = garde - kPasDerivee;
        CalculResidus();
        for (int i = 0; i < n; ++i)
            m_jacobien.GetElement(i, j) =
                (plus[static_cast<std::size_t>(i)] - m_residus.GetElement(i)) / (2.0 * kPasDerivee);
        // Restored before the next column, otherwise the shifts would add up in the state being
        // solved.
        variable = garde;
    }
    // The shifted evaluations overwrote m_residus; Resoudre multiplies it by the inverse right
    // after, so it must again describe the unshifted state.
    CalculResidus();
}

// Judges the full step, before limits and damping, together with the residuals it came from. The
// step is applied even when the test passes, so the final state includes this last correction.
bool CPbRedox::TestConvergence() {
    bool converge = true;
    for (int i = 0; i <= m_b; ++i)
        if (std::fabs(m_residus.GetElement(i)) > m_tolerance || std::fabs(m_pas.GetElement(i)) > m_tolerance)
            converge = false;
    // Near an equivalence the Jacobian is nearly singular and a full step throws the potential volts away,
    // from where the solve never comes back: each iteration moves E and the logarithms a bounded way.
    for (int i = 0; i <= m_b; ++i)
        m_pas.GetElement(i) = std::clamp(m_pas.GetElement(i), -kPasMax, kPasMax);
    m_pas.GetElement(0) = std::clamp(m_pas.GetElement(0), -kPasPotentielMax, kPasPotentielMax);
    m_e -= m_pas.GetElement(0);
    for (int j = 1; j <= m_b; ++j)
        m_x.GetElement(j) -= m_pas.GetElement(j) * kAmortissement;
    return converge;
}

// Starts from m_depart and from the current m_e, which the caller must set. m_concentrations is
// written only on convergence.
int CPbRedox::Resoudre() {
    for (int j = 1; j <= m_b; ++j) {
        const double c = m_depart.GetElement(j);
        // An absent species has no logarithm, so it starts at 1e-10.
        m_x.GetElement(j) = c > 0.0 ? std::log10(c) : -10.0;
    }
    for (int k = 1; k < m_iterationsMax; ++k) {
        CalculResidus();
        CalculJacobien();
        double determinant = 0.0;
        const matrice inverse = InvertMatrice(m_jacobien, determinant);
        if (determinant == 0.0) return -1;
        // The step solves Jacobian × step = residuals, which is why TestConvergence subtracts it.
        m_pas = MultiplyMatriceVecteur(inverse, m_residus);
        if (TestConvergence()) {
            for (int j = 1; j <= m_b; ++j)
                m_concentrations.GetElement(j) = std::pow(10.0, m_x.GetElement(j));
            return k;
        }
    }
    return 0;
}

void CPbRedox::AjoutePoint(CResultat* resultat, std::vector<double>* point, bool courbe) {
    if (courbe && resultat) {
        resultat->AddPoint();
        const int i = resultat->m_nbPoints - 1;
        resultat->SetValue(0, i, m_v);
        resultat->SetValue(1, i, m_e);
        // Species j goes to series 2 + j, series 2 being left unwritten here, whereas the list
        // below has no gap and holds it at index 1 + j.
        for (int j = 1; j <= m_b; ++j)
            resultat->SetValue(3 + (j - 1), i, m_concentrations.GetElement(j));
    } else if (point) {
        point->clear();
        point->push_back(m_v);
        point->push_back(m_e);
        for (int j = 1; j <= m_b; ++j)
            point->push_back(m_concentrations.GetElement(j));
    }
}

int CPbRedox::calculPoints(double cible, CDosage& dosage, bool courbe, CResultat* resultat,
                           std::vector<double>* point) {
    if (!m_pret) return -1;
    int points = 1;
    // A single point at zero or below is moved to the first volume of the curve.
    double debut = cible > 0.0 ? cible : kVolumeInitial;
    double fin = debut;
    if (courbe) {
        points = CPbAcide::GetNbPointsPrecision(dosage.GetPrecision());
        // The minimum keeps the range from running backwards when the burette's volume is below
        // 0.05 mL.
        debut = std::min(kVolumeInitial, m_vMax);
        fin = m_vMax;
        dosage.InitProgression(1);
        dosage.SetNbEtapes(std::max(points / 10, 1));
    }
    // Each volume from its index, so that the curve ends at the burette's volume exactly.
    auto volume = [&](int i) { return points > 1 && i < points - 1 ? debut + (fin - debut) * i / (points - 1) : fin; };

    const double eInitial = 1.0;
    const double e0Premiere = m_nEq > 0 ? m_redox.GetElement(0, 3) : eInitial;
    // Every call starts afresh from the totals of its first volume, so a point request does not
    // depend on the one before.
    Melange(volume(0));
    m_depart = m_totaux;
    m_e = eInitial;
    bool dernierConverge = false;
    int omis = 0;
    double premierOmis = 0.0;
    for (int i = 0; i < points; ++i) {
        if (courbe && i > 0 && i % 10 == 0) dosage.NextEtape();
        Melange(volume(i));
        dernierConverge = false;
        // Attempts go from the nearest guess to the crudest: the previous solution, this volume's
        // totals at 1 V, then 0.1 for every species at 1 V, and last at the first half-equation's
        // standard potential.
        for (int essai = 0; essai < 4 && !dernierConverge; ++essai) {
            if (essai == 1) {
                m_depart = m_totaux;
                m_e = eInitial;
            } else if (essai >= 2) {
                for (int j = 1; j <= m_b; ++j)
                    m_depart.GetElement(j) = 0.1;
                m_e = essai == 2 ? eInitial : e0Premiere;
            }
            m_concentrations = m_depart;
            if (Resoudre() > 0) {
                dernierConverge = true;
                // The solution becomes the start for the next volume, along with m_e, which
                // already holds the solved potential.
                m_depart = m_concentrations;
                AjoutePoint(resultat, point, courbe);
            }
        }
        if (!dernierConverge) {
            if (omis++ == 0) premierOmis = volume(i);
            // A failed solve leaves m_e wherever the iterations stopped, so the next volume must
            // not start from it.
            m_depart = m_totaux;
            m_e = eInitial;
        }
    }
    if (courbe) {
        dosage.EndProgression();
        // A curve with a hole says so, once.
        if (omis > 0) {
            std::string texte = kMessagePointsOmis;
            texte.replace(texte.find("%d"), 2, std::to_string(omis));
            texte.replace(texte.find("%s"), 2, FormatNombreFixe2(premierOmis));
            ShowMessage(texte, MessageKind::warning);
        }
        return resultat && resultat->m_nbPoints > 0 ? 1 : 0;
    }
    return dernierConverge ? 1 : 0;
}

int CPbRedox::Calcul(CResultat& resultat, CDosage& dosage) {
    return calculPoints(0.0, dosage, true, &resultat, nullptr);
}

bool CPbRedox::pointUnique(double v, CDosage& dosage, std::vector<double>& point) {
    return calculPoints(v, dosage, false, nullptr, &point) == 1;
}

int CPbRedox::CalculRequetes(std::vector<std::string>& requetes, CDosage& dosage) {
    std::vector<std::string> reponses;
    for (const std::string& requete : requetes) {
        const std::size_t diese = requete.find('#');
        const std::string volume = requete.substr(0, diese);
        const std::string potentiel = diese == std::string::npos ? std::string() : requete.substr(diese + 1);
        std::vector<double> point;
        bool repondu = false;
        if (!volume.empty()) {
            const double v = ParseNombre(volume);
            // Only informs: calculPoints then replaces the volume and the request is still
            // computed.
            if (v <= 0.0) ShowMessage(kMessageVolumeNul, MessageKind::information);
            repondu = pointUnique(v, dosage, point);
        } else {
            const double cible = ParseNombre(potentiel);
            auto f = [&](double v, std::vector<double>& p) {
                // A failed solve gives NaN, for which the comparisons of the halving loop are
                // false, so the search ends without an answer.
                return pointUnique(v, dosage, p) ? p[1] - cible : std::nan("");
            };
            double bas = 0.0;
            double haut = m_vMax;
            double fBas = f(bas, point);
            double fHaut = f(haut, point);
            while (std::fabs(fHaut - fBas) > 0.0005 && fBas * fHaut < 0.0) {
                const double milieu = 0.5 * (bas + haut);
                const double fMilieu = f(milieu, point);
                if (std::isnan(fMilieu)) break;
                // Keeps the half where the sign changes. For a target of 0.8 V with 0.7 at the low
                // end and 0.75 in the middle, both differences are negative, so the low end moves
                // up.
                if (fMilieu * fBas < 0.0) {
                    haut = milieu;
                    fHaut = fMilieu;
                } else {
                    bas = milieu;
                    fBas = fMilieu;
                }
            }
            // After halving, the point holds the last midpoint, which is one end of an interval
            // whose potentials enclose the target within 0.0005 V.
            repondu = std::fabs(fHaut - fBas) < 0.0005 && !point.empty();
        }
        // A request without an answer keeps its row, its answer cells left empty.
        if (!repondu) {
            reponses.push_back(requete);
            continue;
        }
        // Passing the requested potential marks the answer as a request by value, so it can be
        // asked again later.
        reponses.push_back(TexteReponseDosage(point, volume.empty() ? &potentiel : nullptr));
    }
    requetes = std::move(reponses);
    return 1;
}
