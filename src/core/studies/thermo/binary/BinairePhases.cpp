/*
 * Works out the two-phase regions of a binary diagram: where their labels go, and which two
 * phases, in what amounts, coexist at an overall composition x and a temperature t. Both uses rest
 * on ChercheAbscisse, which reads a stored curve along a horizontal level, and on
 * ChercheCompositionsPhases, which pairs the readings of the two curves. The kind code
 * m_typeBinaire selects the branch, and eutectic and compound diagrams are read from m_courbe1
 * alone. Stored temperatures are in kelvin and are brought to °C before they are compared with
 * curve ordinates. The methods are const and give their results through reference arguments.
 */
#include "core/app/UserMode.h"
#include "core/graph2d/Construction.h"
#include "core/graph2d/DataCourbe.h"
#include "core/studies/thermo/binary/Binaire.h"
#include "core/text/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace {
// 273 and not 273.15: a stored 373 K counts as 100 °C. EditionBinaire.cpp converts with the same
// offset, and the two must stay equal or typed temperatures would no longer match the diagram.
constexpr double kZeroCelsius = 273.0;

// Both bounds are included, and a must not exceed b: with reversed bounds the answer is false.
bool dans(double x, double a, double b) { return a <= x && x <= b; }
} // namespace

// Finds the first abscissa in [a, b] where the curve reaches y, from column 0 (abscissas, expected
// in ascending order) and column 1 (ordinates). It returns false, leaving x untouched, when the
// curve has no rows, has fewer than two columns or does not reach y in that interval.
bool CBinaire::ChercheAbscisse(const matrice& courbe, double y, double a, double b, double& x) const {
    const int n = courbe.GetNbLignes();
    if (n == 0 || courbe.GetNbColonnes() < 2) return false;
    // hi = -1 makes both searches below run zero times when no point lies at or before b.
    int lo = 0, hi = -1;
    for (int i = 0; i < n; ++i)
        if (courbe.GetElement(i, 0) >= a) {
            lo = i;
            break;
        }
    // No break here: the last row at or before b is the one wanted.
    for (int i = 0; i < n; ++i)
        if (courbe.GetElement(i, 0) <= b) hi = i;
    // Points that match y are tried before segments. With (0.40, 80) and (0.42, 78), the level 78
    // gives 0.42 itself, where the segment test would give 0.41.
    for (int i = lo; i <= hi; ++i)
        if (std::fabs(courbe.GetElement(i, 1) - y) < 1e-6) {
            x = courbe.GetElement(i, 0);
            return true;
        }
    // Stopping before hi keeps both ends of the segment inside the interval.
    for (int j = lo; j < hi; ++j) {
        const double y1 = courbe.GetElement(j, 1), y2 = courbe.GetElement(j + 1, 1);
        if (dans(y, std::min(y1, y2), std::max(y1, y2))) {
            // The middle of the segment is taken, without interpolation: between (0.40, 80) and
            // (0.42, 78), the levels 79 and 78.5 both give 0.41. The error is at most half the
            // spacing of the points.
            x = (courbe.GetElement(j, 0) + courbe.GetElement(j + 1, 0)) / 2;
            return true;
        }
    }
    return false;
}

// Both curves must reach y in [a, b]. On success x1 <= x2, whichever curve each came from; on
// failure one of them may still have been overwritten by the search that succeeded.
bool CBinaire::ChercheCompositionsPhases(double y, double a, double b, double& x1, double& x2) const {
    const bool t1 = ChercheAbscisse(m_courbe1, y, a, b, x1);
    const bool t2 = ChercheAbscisse(m_courbe2, y, a, b, x2);
    if (!t1 || !t2) return false;
    if (x1 > x2) std::swap(x1, x2);
    return true;
}

// Label positions come from the transition temperatures and the curves, in °C, with ymin and ymax
// as the limits of the ordinate axis. The curve passed in only has its old labels cleared; the new
// ones go to the construction.
void CBinaire::PlacerLibellesDomaines(CDataCourbe& courbe, double ymin, double ymax, CConstruction& construction,
                                      int couleur, int idSimulation) const {
    courbe.ClearLabels();
    const double tA = m_tA - kZeroCelsius, tB = m_tB - kZeroCelsius, tAz = m_tAz - kZeroCelsius;
    const double xAz = VersUnite(m_xAz);
    const auto label = [&](double x, double y, const std::string& texte) {
        construction.AddLabel(x, y, texte, couleur != 0, idSimulation, 0);
    };
    const auto separe = [&](double x, double y, const std::string& texte) {
        construction.AddLabel(x, y, texte, true, 0, 0);
    };
    const int k = m_typeBinaire;
    // Kinds 0 to 2 are labelled at constant pressure only, since the ordinates below are worked
    // out from temperatures.
    const bool isobare = m_typeIso == 0;
    double x1 = 0, x2 = 0, x = 0;
    if ((k == 0 || k == 1) && isobare) {
        // Halfway between the lower transition and the bottom of the axis: with tA = 80, tB = 110
        // and ymin = 60 the label stands at 70.
        separe(0.5, (std::min(tA, tB) + ymin) / 2, "Liquide");
        separe(0.5, (std::max(tA, tB) + ymax) / 2, "Gaz");
        // A level midway between tA and tB cuts the lens: with 80 and 110 it is 95, and if the
        // curves are met at 0.3 and 0.5 the label goes to 0.4. Without a crossing it falls back to
        // 0.5.
        const double y = (tA + tB) / 2;
        if (ChercheCompositionsPhases(y, 0, 1, x1, x2))
            label((x1 + x2) / 2, y, "L + G");
        else
            label(0.5, y, "L + G");
    } else if (k == 10 || k == 11) {
        label(0.5, (std::min(tA, tB) + ymin) / 2, "Solide");
        label(0.5, (std::max(tA, tB) + ymax) / 2, "Liquide");
        const double y = (tA + tB) / 2;
        if (ChercheCompositionsPhases(y, 0, 1, x1, x2))
            label((x1 + x2) / 2, y, "S + L");
        else
            label(0.5, y, "S + L");
    } else if ((k == 2 && isobare) || k == 12) {
        const char* bas = k == 2 ? "Liquide" : "Solide";
        const char* haut = k == 2 ? "Gaz" : "Liquide";
        const char* deux = k == 2 ? "L + G" : "S + L";
        label(0.5, (std::min({tA, tB, tAz}) + ymin) / 2, bas);
        label(0.5, (std::max({tA, tB, tAz}) + ymax) / 2, haut);
        // An azeotrope splits the region into two lenses. Each is searched on its own side of xAz,
        // otherwise the first crossing found could belong to the other lens; a lens that is not
        // crossed gets no label.
        const double y1 = (tA + tAz) / 2;
        if (ChercheCompositionsPhases(y1, 0, xAz, x1, x2)) label((x1 + x2) / 2, y1, deux);
        const double y2 = (tAz + tB) / 2;
        if (ChercheCompositionsPhases(y2, xAz, 1, x1, x2)) label((x1 + x2) / 2, y2, deux);
    } else if (k == 3 || k == 13) {
        const bool liquide = k == 3;
        // m_tAz also holds the temperature of the eutectic or heteroazeotrope; below it the two
        // pure components coexist.
        label(0.5, (tAz + ymin) / 2, liquide ? "A(l) + B(l)" : "A(s) + B(s)");
        label(0.5, (std::max(tA, tB) + ymax) / 2, liquide ? "Gaz" : "Liquide");
        const double y1 = (tA + tAz) / 2;
        // The region runs from the axis of pure A, at 0, to the curve at x, so its middle is x /
        // 2; on the B side it runs from x to 1.
        if (ChercheAbscisse(m_courbe1, y1, 0, xAz, x)) label(x / 2, y1, liquide ? "A(l) + G" : "A(s) + L");
        const double y2 = (tAz + tB) / 2;
        if (ChercheAbscisse(m_courbe1, y2, xAz, 1, x)) label((x + 1) / 2, y2, liquide ? "B(l) + G" : "B(s) + L");
    } else if (k == 15) {
        const int n = static_cast<int>(m_formulesComposes.size());
        // n compounds go with n + 1 eutectics, one on either side of every compound. Shorter
        // tables give no labels, which keeps the accessors below within their rows.
        if (n >= 1 && m_composes.GetNbLignes() >= n && m_eutectiques.GetNbLignes() >= n + 1) {
            const auto nom = [&](int i) { return n > 1 ? "C" + FormatEntier(i + 1) : std::string("C"); };
            const auto xC = [&](int i) { return VersUnite(m_composes.GetElement(i, 0)); };
            const auto tC = [&](int i) { return m_composes.GetElement(i, 1) - kZeroCelsius; };
            const auto xE = [&](int i) { return VersUnite(m_eutectiques.GetElement(i, 0)); };
            const auto tE = [&](int i) { return m_eutectiques.GetElement(i, 1) - kZeroCelsius; };
            label(xC(0) / 2, (ymin + tE(0)) / 2, "A(s) + " + nom(0) + "(s)");
            double y = (tE(0) + tA) / 2;
            if (ChercheAbscisse(m_courbe1, y, 0, xE(0), x)) label(x / 2, y, "A(s) + L");
            for (int i = 1; i < n; ++i)
                label((xC(i - 1) + xC(i)) / 2, (ymin + tE(i)) / 2, nom(i - 1) + "(s) + " + nom(i) + "(s)");
            label((xC(n - 1) + 1) / 2, (ymin + tE(n)) / 2, nom(n - 1) + "(s) + B(s)");
            y = (tE(n) + tB) / 2;
            if (ChercheAbscisse(m_courbe1, y, xE(n), 1, x)) label((x + 1) / 2, y, "B(s) + L");
            // tMax stays in kelvin, like the compounds table it is compared with, until the
            // conversion at the last label.
            double tMax = std::max(m_tA, m_tB);
            for (int i = 0; i < n; ++i) {
                // Compound i melts at a peak between eutectic i on its left and eutectic i + 1 on
                // its right, so it has a solid-liquid region on both flanks.
                y = (tE(i) + tC(i)) / 2;
                if (ChercheAbscisse(m_courbe1, y, xE(i), xC(i), x)) label((x + xC(i)) / 2, y, nom(i) + "(s) + L");
                y = (tE(i + 1) + tC(i)) / 2;
                if (ChercheAbscisse(m_courbe1, y, xC(i), xE(i + 1), x)) label((x + xC(i)) / 2, y, nom(i) + "(s) + L");
                tMax = std::max(tMax, m_composes.GetElement(i, 1));
            }
            label(0.5, (tMax - kZeroCelsius + ymax) / 2, "Liquide");
        }
    }
    // Done last, once the labels have been added.
    const int mode = GetLibelleDomaines();
    if (GetUserMode() != kModeProf && mode >= 1 && mode <= 3) construction.NumberLabels(mode);
}

// Gives the compositions x1 <= x2 of the coexisting phases and shares n between them. When it
// returns false the amounts are 0 and the phase names stay generic, but x1 and x2 must not be
// used.
bool CBinaire::ComputePhases(double x, double t, double n, double& x1, double& x2, double& n1, double& n2,
                             bool& fractionMolaire, std::string& nomA, std::string& nomB, std::string& phase1,
                             std::string& phase2) const {
    nomA = m_formuleA;
    nomB = m_formuleB;
    phase1 = "phase 1";
    phase2 = "phase 2";
    fractionMolaire = m_uniteAbscisse == 0;
    bool trouve = false;
    const double tA = m_tA - kZeroCelsius, tB = m_tB - kZeroCelsius, tAz = m_tAz - kZeroCelsius;
    const double xAz = VersUnite(m_xAz);
    const int k = m_typeBinaire;
    const bool isobare = m_typeIso == 0;
    double c = 0;
    if (((k == 0 || k == 1) && isobare) || k == 10 || k == 11) {
        const bool solide = k >= 10;
        if (ChercheCompositionsPhases(t, 0, 1, x1, x2) && dans(x, x1, x2)) {
            trouve = true;
            // Phase 1 is on the A side. With tA = 80, tB = 110 and t = 95, A is past its boiling
            // point, so phase 1 is the gas and phase 2 the liquid.
            phase1 = tA > t ? (solide ? "solide" : "liquide") : (solide ? "liquide" : "gaz");
            phase2 = tB > t ? (solide ? "solide" : "liquide") : (solide ? "liquide" : "gaz");
        }
    } else if ((k == 2 && isobare) || k == 12) {
        trouve = ChercheCompositionsPhases(t, 0, 1, x1, x2) && dans(x, x1, x2);
        // A level may cut both lenses of an azeotropic diagram. If x is not in the first one, the
        // search starts again from that lens's right end.
        if (!trouve) trouve = ChercheCompositionsPhases(t, std::max(x1, x2), 1, x1, x2) && dans(x, x1, x2);
        if (trouve) {
            // The phase richer in the azeotrope's composition is the vapour (the liquid) for a minimum
            // (maximum) azeotrope: the lower-temperature phase lies at x1 left of a minimum and right of a
            // maximum.
            const bool gauche = x2 <= xAz + 1e-9;
            const char* bas = k == 2 ? "liquide" : "solide";
            const char* haut = k == 2 ? "gaz" : "liquide";
            const bool minimum = tAz < std::min(tA, tB);
            // True left of a minimum and right of a maximum. For tA = 80, tB = 100, tAz = 78 and t
            // = 79 left of xAz, phase 1 is the liquid.
            const bool basAGauche = gauche == minimum;
            phase1 = basAGauche ? bas : haut;
            phase2 = basAGauche ? haut : bas;
        }
    } else if (k == 3 || k == 13) {
        const bool liquide = k == 3;
        if (ChercheAbscisse(m_courbe1, t, 0, xAz, c) && dans(x, 0, c)) {
            x1 = 0;
            x2 = c;
            trouve = true;
            phase1 = liquide ? "liquide" : "solide";
            phase2 = liquide ? "gaz" : "liquide";
        } else if (ChercheAbscisse(m_courbe1, t, xAz, 1, c) && dans(x, c, 1)) {
            x1 = c;
            x2 = 1;
            trouve = true;
            phase1 = liquide ? "gaz" : "liquide";
            phase2 = liquide ? "liquide" : "solide";
        } else if (t < tAz) {
            // Below the eutectic the phases are the pure components, at 0 and 1: with x = 0.3 and
            // n = 100 the sharing below gives 70 and 30.
            x1 = 0;
            x2 = 1;
            trouve = true;
            phase1 = m_formuleA + (liquide ? "(liq)" : "(sol)");
            phase2 = m_formuleB + (liquide ? "(liq)" : "(sol)");
        }
    } else if (k == 15) {
        const int nc = static_cast<int>(m_formulesComposes.size());
        if (nc >= 1 && m_composes.GetNbLignes() >= nc && m_eutectiques.GetNbLignes() >= nc + 1) {
            // Compounds cut the axis into nc + 1 intervals, each with its own eutectic and treated
            // like a simple eutectic diagram. One compound at 0.5 gives [0, 0.5] and [0.5, 1]; the
            // first interval that fits x ends the loop.
            for (int i = 0; i <= nc && !trouve; ++i) {
                const double gauche = i == 0 ? 0.0 : VersUnite(m_composes.GetElement(i - 1, 0));
                const double droite = i == nc ? 1.0 : VersUnite(m_composes.GetElement(i, 0));
                const std::string solideG = (i == 0 ? m_formuleA : m_formulesComposes[std::size_t(i - 1)]) + " (solide)";
                const std::string solideD = (i == nc ? m_formuleB : m_formulesComposes[std::size_t(i)]) + " (solide)";
                const double xE = VersUnite(m_eutectiques.GetElement(i, 0));
                const double tE = m_eutectiques.GetElement(i, 1) - kZeroCelsius;
                if (ChercheAbscisse(m_courbe1, t, gauche, xE, c) && dans(x, gauche, c)) {
                    x1 = gauche;
                    x2 = c;
                    trouve = true;
                    phase1 = solideG;
                    phase2 = "liquide";
                } else if (ChercheAbscisse(m_courbe1, t, xE, droite, c) && dans(x, c, droite)) {
                    x1 = c;
                    x2 = droite;
                    trouve = true;
                    phase1 = "liquide";
                    phase2 = solideD;
                } else if (t < tE && dans(x, gauche, droite)) {
                    x1 = gauche;
                    x2 = droite;
                    trouve = true;
                    phase1 = solideG;
                    phase2 = solideD;
                }
            }
        }
    }
    n1 = n2 = 0.0;
    // Equal compositions would divide by zero, so the amounts then stay 0.
    if (trouve && x1 != x2) {
        // Lever rule: with n = 100, x = 0.3, x1 = 0.2 and x2 = 0.6, n1 = 100 * 0.3 / 0.4 = 75 and
        // n2 = 25.
        n1 = n * (x2 - x) / (x2 - x1);
        n2 = n * (x1 - x) / (x1 - x2);
    }
    return trouve;
}

bool CBinaire::ComputePhases(double x, double t, double total, CPhasesBinaire& phases) const {
    const bool trouve = ComputePhases(x, t, total, phases.x1, phases.x2, phases.n1, phases.n2, phases.molaire,
                                      phases.composant1, phases.composant2, phases.phase1, phases.phase2);
    const int libelles = GetLibelleDomaines();
    // Same condition as for the numbered labels of the diagram: the phase names would give away
    // what the numbers replace.
    if (GetUserMode() != kModeProf && libelles >= 1 && libelles <= 3) {
        phases.phase1 = "phase 1";
        phases.phase2 = "phase 2";
    }
    return trouve;
}

bool CBinaire::IsLisible() const {
    return GetUserMode() == kModeProf || !IsDiagrammeCache();
}

// The total of 100 is arbitrary, as x1 and x2 do not depend on it and the amounts are dropped.
bool CBinaire::GetCompositionsPhases(double x, double t, double& x1, double& x2) const {
    double n1, n2;
    bool molaire;
    std::string a, b, p1, p2;
    return ComputePhases(x, t, 100.0, x1, x2, n1, n2, molaire, a, b, p1, p2);
}
