#include "core/numeric/CalculRoche.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

// The references below solve the charge and mass balances of each system on their own, by bisection on one
// logarithm, with the same constants as the solver. Constants are typical values of teaching tables.

namespace {

constexpr double kKw = 1e-14;
constexpr double kToleranceLog = 1e-3;

// A complex or a solid: its constant and its coefficient on each given component.
struct Espece {
    double constante;
    std::vector<double> nu;
};

struct Systeme {
    bool proton = false;
    std::vector<double> totaux1;
    std::vector<double> totaux2;
    std::vector<Espece> complexes; // with the proton, the hydroxide column is added in front
    std::vector<Espece> solides;
    double constanteHydroxyde = kKw;
};

ProblemeRoche Construire(const Systeme& s, int type, double v0, double debut, double fin) {
    ProblemeRoche p;
    const int n = static_cast<int>(s.totaux1.size());
    const int decalage = s.proton ? 1 : 0;
    const int d = static_cast<int>(s.complexes.size()) + decalage;
    const int m = static_cast<int>(s.solides.size());
    p.m_type = type;
    p.m_v0 = v0;
    p.m_volumeDebut = debut;
    p.m_volumeFin = fin;
    p.m_nbComposants = n;
    p.m_nbConstantesComplexes = d;
    p.m_nbSolides = m;
    p.m_proton = s.proton;
    p.m_totaux1 = vecteur(n);
    p.m_totaux2 = vecteur(n);
    for (int i = 0; i < n; ++i) {
        p.m_totaux1.GetElement(i) = s.totaux1[i];
        p.m_totaux2.GetElement(i) = s.totaux2[i];
    }
    p.m_constantesComplexes = vecteur(std::max(d, 1));
    p.m_matriceComplexes = matrice(n, std::max(d, 1));
    if (s.proton) {
        p.m_constantesComplexes.GetElement(0) = s.constanteHydroxyde;
        p.m_matriceComplexes.GetLigne(0).GetElement(0) = -1.0;
    }
    for (int k = 0; k < static_cast<int>(s.complexes.size()); ++k) {
        p.m_constantesComplexes.GetElement(k + decalage) = s.complexes[k].constante;
        for (int i = 0; i < n; ++i)
            p.m_matriceComplexes.GetLigne(i).GetElement(k + decalage) = s.complexes[k].nu[i];
    }
    p.m_constantesSolides = vecteur(std::max(m, 1));
    p.m_matriceSolides = matrice(n, std::max(m, 1));
    for (int k = 0; k < m; ++k) {
        p.m_constantesSolides.GetElement(k) = s.solides[k].constante;
        for (int i = 0; i < n; ++i)
            p.m_matriceSolides.GetLigne(i).GetElement(k) = s.solides[k].nu[i];
    }
    return p;
}

double Total(double t1, double t2, double v0, double v) {
    return (t1 * v0 + t2 * v) / (v0 + v);
}

// Root of an increasing function.
template <typename F> double Bisection(F f, double bas, double haut) {
    for (int i = 0; i < 100; ++i) {
        const double milieu = 0.5 * (bas + haut);
        if (f(milieu) > 0.0)
            haut = milieu;
        else
            bas = milieu;
    }
    return 0.5 * (bas + haut);
}

std::unique_ptr<CCalculRoche> Resoudre(const ProblemeRoche& probleme) {
    auto calcul = std::make_unique<CCalculRoche>();
    EXPECT_TRUE(calcul->SetProbleme(probleme)) << calcul->GetMessage();
    calcul->Solve();
    return calcul;
}

// 10 mL of acetic acid 0.1 mol/L (pKa 4.76) titrated by sodium hydroxide 0.1 mol/L.
// Components H+, acetate, Na+; the acid is the complex of H+ and acetate.
Systeme AcideAcetique() {
    Systeme s;
    s.proton = true;
    s.totaux1 = {0.1, 0.1, 0.0};
    s.totaux2 = {-0.1, 0.0, 0.1};
    s.complexes = {{std::pow(10.0, 4.76), {1, 1, 0}}};
    return s;
}

struct ReferenceAcide {
    double pH;
    double logBase;
    double logAcide;
};

// Charge balance [H+] + [Na+] = [OH-] + [A-].
ReferenceAcide ReferenceAcideAcetique(double v) {
    const double ka = std::pow(10.0, -4.76);
    const double ca = Total(0.1, 0.0, 10.0, v);
    const double na = Total(0.0, 0.1, 10.0, v);
    const double x = Bisection(
        [&](double lh) {
            const double h = std::pow(10.0, lh);
            return h + na - kKw / h - ca * ka / (ka + h);
        },
        -15.0, 1.0);
    const double h = std::pow(10.0, x);
    return {-x, std::log10(ca * ka / (ka + h)), std::log10(ca * h / (ka + h))};
}

TEST(CalculRoche, WeakAcidByStrongBaseFollowsChargeBalance) {
    Systeme s = AcideAcetique();
    // The hydroxide column is the ionic product's business: a wrong constant there must change nothing.
    s.constanteHydroxyde = 1e5;
    const auto calcul = Resoudre(Construire(s, 10, 10.0, 0.0, 20.0));
    ASSERT_EQ(calcul->GetStatut(), StatutRoche::complet);
    ASSERT_EQ(calcul->GetNbPoints(), 249);
    ASSERT_EQ(calcul->GetNbComplexes(), 1);
    for (int p = 0; p < calcul->GetNbPoints(); ++p) {
        const double v = calcul->GetVolume(p);
        SCOPED_TRACE("V = " + std::to_string(v));
        const ReferenceAcide ref = ReferenceAcideAcetique(v);
        EXPECT_NEAR(-calcul->GetLogConcentration(p, 0), ref.pH, kToleranceLog);
        EXPECT_NEAR(calcul->GetLogConcentration(p, 1), ref.logBase, kToleranceLog);
        EXPECT_NEAR(calcul->GetLogComplexe(p, 0), ref.logAcide, kToleranceLog);
        EXPECT_NEAR(calcul->GetLogConcentration(p, 2), std::log10(Total(0.0, 0.1, 10.0, v)), kToleranceLog);
        EXPECT_DOUBLE_EQ(calcul->GetConcentrationTotale(p, 1), Total(0.1, 0.0, 10.0, v));
    }
    // Half equivalence at 5 mL: pH = pKa, to the dilution of the acid.
    const ReferenceAcide demi = ReferenceAcideAcetique(5.0);
    EXPECT_NEAR(demi.pH, 4.76, 0.01);
}

TEST(CalculRoche, ComponentWithoutAnyTotalIsLeftOut) {
    // A metal present in neither solution, with a strong acetate complex: nothing may bind to it.
    Systeme s = AcideAcetique();
    s.totaux1.push_back(0.0);
    s.totaux2.push_back(0.0);
    for (Espece& e : s.complexes)
        e.nu.push_back(0.0);
    s.complexes.push_back({1e10, {0, 1, 0, 1}});
    const auto calcul = Resoudre(Construire(s, 1, 10.0, 0.0, 20.0));
    ASSERT_EQ(calcul->GetStatut(), StatutRoche::complet);
    ASSERT_EQ(calcul->GetNbPoints(), 24);
    for (int p = 0; p < calcul->GetNbPoints(); ++p) {
        const double v = calcul->GetVolume(p);
        SCOPED_TRACE("V = " + std::to_string(v));
        const ReferenceAcide ref = ReferenceAcideAcetique(v);
        EXPECT_NEAR(-calcul->GetLogConcentration(p, 0), ref.pH, kToleranceLog);
        EXPECT_NEAR(calcul->GetLogConcentration(p, 1), ref.logBase, kToleranceLog);
        EXPECT_EQ(calcul->GetConcentrationTotale(p, 3), 0.0);
        EXPECT_EQ(calcul->GetLogConcentration(p, 3), CCalculRoche::kLogAbsent);
        EXPECT_EQ(calcul->GetLogComplexe(p, 1), CCalculRoche::kLogAbsent);
    }
}

// 10 mL of Al3+ 0.01 mol/L in HCl 0.01 mol/L titrated by NaOH 0.1 mol/L: Al(OH)3 (pKs 32.3) appears once
// the acid is neutralised and dissolves again as Al(OH)4- (log beta4 33.3).
// Components H+, Al3+, Na+; hydroxide ions enter as negative protons.
constexpr double kPKsAl = 32.3;
constexpr double kLogBeta4Al = 33.3;

Systeme Aluminium() {
    Systeme s;
    s.proton = true;
    s.totaux1 = {0.01, 0.01, 0.0};
    s.totaux2 = {-0.1, 0.0, 0.1};
    s.complexes = {{std::pow(10.0, kLogBeta4Al), {-4, 1, 0}}};
    s.solides = {{std::pow(10.0, -kPKsAl), {-3, 1, 0}}};
    return s;
}

struct ReferenceSolide {
    double pH;
    double logLibre;
    double logComplexe;
    double solide;        // mol/L
    double sursaturation; // dissolved amount at saturation over the total: below 1 the solid is there
};

// Proton balance T(H) = [H+] - [OH-] - 4 [Al(OH)4-] - 3 s with s = T(Al) - [Al3+] - [Al(OH)4-].
ReferenceSolide ReferenceAluminium(double v) {
    const double tH = Total(0.01, -0.1, 10.0, v);
    const double tAl = Total(0.01, 0.0, 10.0, v);
    const double ks = std::pow(10.0, -kPKsAl);
    const double beta4 = std::pow(10.0, kLogBeta4Al);
    ReferenceSolide r{};
    const auto etat = [&](double lh) {
        const double h = std::pow(10.0, lh);
        const double oh = kKw / h;
        const double sature = ks / (oh * oh * oh);
        const double dissous = sature * (1.0 + beta4 * std::pow(oh, 4));
        r.sursaturation = dissous / tAl;
        const double al = dissous >= tAl ? tAl / (1.0 + beta4 * std::pow(oh, 4)) : sature;
        r.solide = dissous >= tAl ? 0.0 : tAl - dissous;
        r.logLibre = std::log10(al);
        r.logComplexe = std::log10(beta4 * al * std::pow(oh, 4));
        return h - oh - 4.0 * beta4 * al * std::pow(oh, 4) - 3.0 * r.solide - tH;
    };
    const double x = Bisection(etat, -15.0, 1.0);
    etat(x);
    r.pH = -x;
    return r;
}

TEST(CalculRoche, HydroxidePrecipitatesThenDissolvesAsHydroxoComplex) {
    const auto calcul = Resoudre(Construire(Aluminium(), 10, 10.0, 0.0, 8.0));
    ASSERT_EQ(calcul->GetStatut(), StatutRoche::complet);
    ASSERT_EQ(calcul->GetNbPoints(), 249);
    int avant = 0;
    int pendant = 0;
    int apres = 0;
    for (int p = 0; p < calcul->GetNbPoints(); ++p) {
        const double v = calcul->GetVolume(p);
        SCOPED_TRACE("V = " + std::to_string(v));
        const ReferenceSolide ref = ReferenceAluminium(v);
        EXPECT_NEAR(-calcul->GetLogConcentration(p, 0), ref.pH, kToleranceLog);
        EXPECT_NEAR(calcul->GetLogConcentration(p, 1), ref.logLibre, kToleranceLog);
        EXPECT_NEAR(calcul->GetLogComplexe(p, 0), ref.logComplexe, kToleranceLog);
        const bool present = calcul->IsSolidePresent(p, 0);
        if (ref.sursaturation < 0.999) {
            EXPECT_TRUE(present);
            EXPECT_NEAR(calcul->GetQuantiteSolide(p, 0), ref.solide, 1e-3 * ref.solide + 1e-9);
            ++pendant;
        } else if (ref.sursaturation > 1.001) {
            EXPECT_FALSE(present);
            EXPECT_EQ(calcul->GetQuantiteSolide(p, 0), 0.0);
            (pendant == 0 ? avant : apres) += 1;
        }
    }
    EXPECT_GT(avant, 0);
    EXPECT_GT(pendant, 0);
    EXPECT_GT(apres, 0);
}

// 10 mL of Hg2+ 0.01 mol/L titrated by KI 0.1 mol/L, without acid-base chemistry: red HgI2 (pKs 28.5)
// appears, then dissolves as HgI4 2-. Cumulative constants of HgI+ to HgI4 2-: log beta 12.87, 23.82,
// 27.60, 29.83.
constexpr double kPKsHgI2 = 28.5;
const std::vector<double> kLogBetaHgI = {12.87, 23.82, 27.60, 29.83};

Systeme MercureIodure() {
    Systeme s;
    s.totaux1 = {0.01, 0.0};
    s.totaux2 = {0.0, 0.1};
    for (int i = 0; i < 4; ++i)
        s.complexes.push_back({std::pow(10.0, kLogBetaHgI[i]), {1, double(i + 1)}});
    s.solides = {{std::pow(10.0, -kPKsHgI2), {1, 2}}};
    return s;
}

struct ReferenceMercure {
    double logHg;
    double logI;
    std::vector<double> logComplexes;
    double solide;
    double sursaturation;
};

// Iodide balance T(I) = [I-] + sum i [HgIi] + 2 s, with Hg either all dissolved or at saturation.
ReferenceMercure ReferenceMercureIodure(double v) {
    const double tHg = Total(0.01, 0.0, 10.0, v);
    const double tI = Total(0.0, 0.1, 10.0, v);
    const double ks = std::pow(10.0, -kPKsHgI2);
    ReferenceMercure r{};
    const auto etat = [&](double lx) {
        const double x = std::pow(10.0, lx);
        double somme = 1.0;
        double lies = 0.0;
        for (int i = 1; i <= 4; ++i) {
            const double terme = std::pow(10.0, kLogBetaHgI[i - 1] + i * lx);
            somme += terme;
            lies += i * terme;
        }
        const double sature = ks / (x * x);
        r.sursaturation = sature * somme / tHg;
        const double hg = sature * somme >= tHg ? tHg / somme : sature;
        r.solide = sature * somme >= tHg ? 0.0 : tHg - sature * somme;
        r.logHg = std::log10(hg);
        r.logI = lx;
        r.logComplexes.clear();
        for (int i = 1; i <= 4; ++i)
            r.logComplexes.push_back(kLogBetaHgI[i - 1] + r.logHg + i * lx);
        return x + hg * lies + 2.0 * r.solide - tI;
    };
    etat(Bisection(etat, -40.0, 0.0));
    return r;
}

TEST(CalculRoche, PrecipitateDissolvesInExcessLigandWithoutAcidBase) {
    const auto calcul = Resoudre(Construire(MercureIodure(), 10, 10.0, 0.0, 10.0));
    ASSERT_EQ(calcul->GetStatut(), StatutRoche::complet);
    ASSERT_EQ(calcul->GetNbPoints(), 249);
    ASSERT_EQ(calcul->GetNbComposants(), 3);
    int pendant = 0;
    int apres = 0;
    for (int p = 0; p < calcul->GetNbPoints(); ++p) {
        const double v = calcul->GetVolume(p);
        SCOPED_TRACE("V = " + std::to_string(v));
        const ReferenceMercure ref = ReferenceMercureIodure(v);
        EXPECT_EQ(calcul->GetLogConcentration(p, 0), 0.0);
        EXPECT_NEAR(calcul->GetLogConcentration(p, 1), ref.logHg, kToleranceLog);
        EXPECT_NEAR(calcul->GetLogConcentration(p, 2), ref.logI, kToleranceLog);
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(calcul->GetLogComplexe(p, k), ref.logComplexes[k], kToleranceLog);
        if (ref.sursaturation < 0.999) {
            EXPECT_TRUE(calcul->IsSolidePresent(p, 0));
            EXPECT_NEAR(calcul->GetQuantiteSolide(p, 0), ref.solide, 1e-3 * ref.solide + 1e-9);
            ++pendant;
        } else if (ref.sursaturation > 1.001) {
            EXPECT_FALSE(calcul->IsSolidePresent(p, 0));
            if (pendant > 0) ++apres;
        }
    }
    EXPECT_GT(pendant, 0);
    EXPECT_GT(apres, 0);
}

// 10 mL of Cl- 0.01 mol/L and I- 0.01 mol/L titrated by Ag+ 0.1 mol/L: AgI (pKs 16.1) first, then AgCl
// (pKs 9.75) beside it.
constexpr double kPKsAgCl = 9.75;
constexpr double kPKsAgI = 16.1;

TEST(CalculRoche, TwoSolidsShareTheTitrant) {
    Systeme s;
    s.totaux1 = {0.0, 0.01, 0.01};
    s.totaux2 = {0.1, 0.0, 0.0};
    s.solides = {{std::pow(10.0, -kPKsAgCl), {1, 1, 0}}, {std::pow(10.0, -kPKsAgI), {1, 0, 1}}};
    const auto calcul = Resoudre(Construire(s, 10, 10.0, 0.0, 4.0));
    ASSERT_EQ(calcul->GetStatut(), StatutRoche::complet);
    ASSERT_EQ(calcul->GetNbPoints(), 249);
    const double ks[2] = {std::pow(10.0, -kPKsAgCl), std::pow(10.0, -kPKsAgI)};
    int lesDeux = 0;
    for (int p = 0; p < calcul->GetNbPoints(); ++p) {
        const double v = calcul->GetVolume(p);
        SCOPED_TRACE("V = " + std::to_string(v));
        const double tAg = Total(0.0, 0.1, 10.0, v);
        const double tX = Total(0.01, 0.0, 10.0, v);
        // Silver balance T(Ag) = [Ag+] + sum of the solids, each halide free up to its solubility.
        const double la = Bisection(
            [&](double l) {
                const double a = std::pow(10.0, l);
                double solides = 0.0;
                for (double k : ks)
                    solides += tX - std::min(tX, k / a);
                return a + solides - tAg;
            },
            -30.0, 0.0);
        const double a = std::pow(10.0, la);
        EXPECT_NEAR(calcul->GetLogConcentration(p, 1), la, kToleranceLog);
        bool tous = true;
        for (int k = 0; k < 2; ++k) {
            const double libre = std::min(tX, ks[k] / a);
            EXPECT_NEAR(calcul->GetLogConcentration(p, 2 + k), std::log10(libre), kToleranceLog);
            const double rapport = ks[k] / a / tX;
            if (rapport < 0.999) {
                EXPECT_TRUE(calcul->IsSolidePresent(p, k));
                EXPECT_NEAR(calcul->GetQuantiteSolide(p, k), tX - libre, 1e-3 * (tX - libre) + 1e-9);
            } else if (rapport > 1.001) {
                EXPECT_FALSE(calcul->IsSolidePresent(p, k));
            }
            tous = tous && rapport < 0.999;
        }
        if (tous) ++lesDeux;
    }
    EXPECT_GT(lesDeux, 0);
}

// 10 mL of Cu2+ 0.01 mol/L titrated by NH3 0.1 mol/L: Cu(NH3)i with log beta 4.1, 7.6, 10.5, 12.6 and
// NH4+ (pKa 9.25). Components H+, Cu2+, NH3.
const std::vector<double> kLogBetaCuNH3 = {4.1, 7.6, 10.5, 12.6};
constexpr double kPKaNH4 = 9.25;

Systeme CuivreAmmoniac() {
    Systeme s;
    s.proton = true;
    s.totaux1 = {0.0, 0.01, 0.0};
    s.totaux2 = {0.0, 0.0, 0.1};
    s.complexes.push_back({std::pow(10.0, kPKaNH4), {1, 0, 1}});
    for (int i = 0; i < 4; ++i)
        s.complexes.push_back({std::pow(10.0, kLogBetaCuNH3[i]), {0, 1, double(i + 1)}});
    return s;
}

struct ReferenceCuivre {
    double pH;
    double logCu;
    double logNH3;
    double logNH4;
};

// Ammonia balance for a given pH, then the proton balance T(H) = [H+] - [OH-] + [NH4+] over the pH.
ReferenceCuivre ReferenceCuivreAmmoniac(double v, bool pHImpose, double pH) {
    const double tCu = Total(0.01, 0.0, 10.0, v);
    const double tN = Total(0.0, 0.1, 10.0, v);
    ReferenceCuivre r{};
    const auto ammoniac = [&](double lh) {
        const double h = std::pow(10.0, lh);
        const double lx = Bisection(
            [&](double l) {
                const double x = std::pow(10.0, l);
                double somme = 1.0;
                double lies = 0.0;
                for (int i = 1; i <= 4; ++i) {
                    const double terme = std::pow(10.0, kLogBetaCuNH3[i - 1] + i * l);
                    somme += terme;
                    lies += i * terme;
                }
                return x + std::pow(10.0, kPKaNH4) * h * x + tCu * lies / somme - tN;
            },
            -30.0, 0.0);
        double somme = 1.0;
        for (int i = 1; i <= 4; ++i)
            somme += std::pow(10.0, kLogBetaCuNH3[i - 1] + i * lx);
        r.logNH3 = lx;
        r.logCu = std::log10(tCu / somme);
        r.logNH4 = kPKaNH4 + lh + lx;
        return h - kKw / h + std::pow(10.0, r.logNH4);
    };
    const double lh = pHImpose ? -pH : Bisection(ammoniac, -14.0, 1.0);
    ammoniac(lh);
    r.pH = -lh;
    return r;
}

TEST(CalculRoche, ComplexationOfCopperByAmmonia) {
    struct Case {
        const char* name;
        bool pHImpose;
        double pH;
    };
    const Case cases[] = {{"free pH", false, 0.0}, {"buffered at pH 9", true, 9.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProblemeRoche probleme = Construire(CuivreAmmoniac(), 10, 10.0, 0.0, 10.0);
        probleme.m_pHImpose = c.pHImpose;
        probleme.m_pH = c.pH;
        const auto calcul = Resoudre(probleme);
        ASSERT_EQ(calcul->GetStatut(), StatutRoche::complet);
        ASSERT_EQ(calcul->GetNbPoints(), 249);
        for (int p = 0; p < calcul->GetNbPoints(); ++p) {
            const double v = calcul->GetVolume(p);
            SCOPED_TRACE("V = " + std::to_string(v));
            const ReferenceCuivre ref = ReferenceCuivreAmmoniac(v, c.pHImpose, c.pH);
            EXPECT_NEAR(-calcul->GetLogConcentration(p, 0), ref.pH, kToleranceLog);
            EXPECT_NEAR(calcul->GetLogConcentration(p, 1), ref.logCu, kToleranceLog);
            EXPECT_NEAR(calcul->GetLogConcentration(p, 2), ref.logNH3, kToleranceLog);
            EXPECT_NEAR(calcul->GetLogComplexe(p, 0), ref.logNH4, kToleranceLog);
            for (int i = 1; i <= 4; ++i)
                EXPECT_NEAR(calcul->GetLogComplexe(p, i), kLogBetaCuNH3[i - 1] + ref.logCu + i * ref.logNH3,
                            kToleranceLog);
        }
    }
}

TEST(CalculRoche, NothingPrecipitatesBelowTheSolubilityProduct) {
    // Ag+ and Cl- at 1e-6 mol/L: the ion product stays near 1e-13, far below Ks = 1e-9.75.
    Systeme s;
    s.totaux1 = {1e-6, 0.0};
    s.totaux2 = {0.0, 1e-6};
    s.solides = {{std::pow(10.0, -kPKsAgCl), {1, 1}}};
    const auto calcul = Resoudre(Construire(s, 2, 10.0, 0.0, 10.0));
    ASSERT_EQ(calcul->GetStatut(), StatutRoche::complet);
    ASSERT_EQ(calcul->GetNbPoints(), 49);
    for (int p = 0; p < calcul->GetNbPoints(); ++p) {
        const double v = calcul->GetVolume(p);
        SCOPED_TRACE("V = " + std::to_string(v));
        EXPECT_FALSE(calcul->IsSolidePresent(p, 0));
        EXPECT_EQ(calcul->GetQuantiteSolide(p, 0), 0.0);
        EXPECT_NEAR(calcul->GetLogConcentration(p, 1), std::log10(Total(1e-6, 0.0, 10.0, v)), kToleranceLog);
        EXPECT_NEAR(calcul->GetLogConcentration(p, 2), std::log10(Total(0.0, 1e-6, 10.0, v)), kToleranceLog);
    }
}

// One component without complex: its free concentration is its total.
ProblemeRoche Dilution(int type, double debut, double fin) {
    Systeme s;
    s.totaux1 = {0.01};
    s.totaux2 = {0.02};
    return Construire(s, type, 10.0, debut, fin);
}

TEST(CalculRoche, PointsFollowTheStepsOfTheType) {
    struct Case {
        int type;
        double debut;
        double fin;
        int pas;
    };
    const Case cases[] = {{1, 2.0, 27.0, 25},  {2, 0.0, 10.0, 50},  {3, 1.0, 6.0, 50},  {4, 0.0, 10.0, 100},
                          {6, 5.0, 15.0, 100}, {7, 0.0, 10.0, 250}, {0, 1.0, 2.0, 250}, {-3, 0.0, 5.0, 250}};
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        const auto calcul = Resoudre(Dilution(c.type, c.debut, c.fin));
        ASSERT_EQ(calcul->GetStatut(), StatutRoche::complet);
        // The last point lies one step before the end of the range.
        ASSERT_EQ(calcul->GetNbPoints(), c.pas - 1);
        EXPECT_EQ(calcul->GetNbPointsPrevus(), c.pas - 1);
        const double premier = c.debut != 0.0 ? c.debut : (c.fin - c.debut) / 10192.0;
        EXPECT_DOUBLE_EQ(calcul->GetVolume(0), premier);
        for (int k = 1; k < calcul->GetNbPoints(); ++k)
            EXPECT_NEAR(calcul->GetVolume(k), c.debut + k * (c.fin - c.debut) / c.pas, 1e-12);
        const int dernier = calcul->GetNbPoints() - 1;
        EXPECT_NEAR(calcul->GetLogConcentration(dernier, 1),
                    std::log10(Total(0.01, 0.02, 10.0, calcul->GetVolume(dernier))), kToleranceLog);
    }
}

TEST(CalculRoche, ProblemsBeyondTheLimitsAreRefusedWithAMessage) {
    const auto large = [](bool proton, int n, int complexes, int solides) {
        Systeme s;
        s.proton = proton;
        s.totaux1.assign(n, 1e-3);
        s.totaux2.assign(n, 1e-3);
        for (int k = 0; k < complexes; ++k) {
            Espece e{10.0, std::vector<double>(n, 0.0)};
            e.nu[k % n] = 1;
            e.nu[(k + 1) % n] = 1;
            s.complexes.push_back(e);
        }
        for (int k = 0; k < solides; ++k) {
            Espece e{1.0, std::vector<double>(n, 0.0)};
            e.nu[k % n] = 1;
            s.solides.push_back(e);
        }
        return Construire(s, 1, 10.0, 0.0, 10.0);
    };
    struct Case {
        const char* name;
        ProblemeRoche probleme;
        const char* message; // empty: accepted
    };
    std::vector<Case> cases = {
        {"15 species with the proton", large(true, 15, 55, 10), ""},
        {"14 species without the proton", large(false, 14, 55, 10), ""},
        {"16 species with the proton", large(true, 16, 2, 1),
         "Problème trop grand pour le calcul : 16 espèces pour 15 au plus."},
        {"15 species without the proton", large(false, 15, 2, 1),
         "Problème trop grand pour le calcul : 15 espèces pour 14 au plus."},
        {"56 complexes", large(false, 5, 56, 1),
         "Problème trop grand pour le calcul : 56 complexes pour 55 au plus."},
        {"56 complexes besides the hydroxide", large(true, 5, 56, 1),
         "Problème trop grand pour le calcul : 56 complexes pour 55 au plus."},
        {"11 solids", large(true, 5, 2, 11),
         "Problème trop grand pour le calcul : 11 précipités pour 10 au plus."},
    };
    ProblemeRoche court = large(true, 5, 2, 1);
    court.m_totaux2 = vecteur(4);
    cases.push_back({"short totals", court,
                     "Problème incohérent : les concentrations ne couvrent pas toutes les espèces."});
    ProblemeRoche etroite = large(true, 5, 2, 1);
    etroite.m_matriceComplexes = matrice(5, 2);
    cases.push_back({"narrow complex matrix", etroite,
                     "Problème incohérent : les données des complexes sont incomplètes."});
    ProblemeRoche solides = large(false, 5, 2, 3);
    solides.m_matriceSolides = matrice(4, 3);
    cases.push_back({"short solid matrix", solides,
                     "Problème incohérent : les données des précipités sont incomplètes."});
    ProblemeRoche negatif = large(false, 5, 2, 1);
    negatif.m_nbSolides = -1;
    cases.push_back({"negative count", negatif,
                     "Problème incohérent : nombre négatif d'espèces, de complexes ou de précipités."});
    ProblemeRoche nan = large(false, 5, 2, 1);
    nan.m_totaux1.GetElement(2) = std::numeric_limits<double>::quiet_NaN();
    cases.push_back({"not a number", nan, "Problème incohérent : une donnée n'est pas un nombre."});
    ProblemeRoche volume = large(false, 5, 2, 1);
    volume.m_v0 = -1.0;
    cases.push_back({"negative volume", volume, "Problème incohérent : volume négatif."});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> recus;
        auto calcul = std::make_unique<CCalculRoche>();
        calcul->SetMessageCallback([&](const std::string& texte) { recus.push_back(texte); });
        // A refused problem must not leave the previous one to be solved.
        ASSERT_TRUE(calcul->SetProbleme(Dilution(1, 0.0, 10.0)));
        const bool accepte = calcul->SetProbleme(c.probleme);
        if (std::string(c.message).empty()) {
            EXPECT_TRUE(accepte);
            EXPECT_TRUE(recus.empty());
            EXPECT_EQ(calcul->Solve(), StatutRoche::complet);
            EXPECT_EQ(calcul->GetNbPoints(), 24);
        } else {
            EXPECT_FALSE(accepte);
            ASSERT_EQ(recus.size(), 1U);
            EXPECT_EQ(recus[0], c.message);
            EXPECT_EQ(calcul->GetMessage(), c.message);
            EXPECT_EQ(calcul->Solve(), StatutRoche::refuse);
            EXPECT_EQ(calcul->GetNbPoints(), 0);
        }
    }
}

TEST(CalculRoche, FirstPointFailureIsReportedThroughTheCallback) {
    // A negative total with nothing to balance it: no equilibrium exists.
    Systeme s;
    s.totaux1 = {-0.01};
    s.totaux2 = {-0.01};
    const ProblemeRoche probleme = Construire(s, 1, 10.0, 0.0, 10.0);

    std::vector<std::string> recus;
    auto avecRappel = std::make_unique<CCalculRoche>();
    avecRappel->SetMessageCallback([&](const std::string& texte) { recus.push_back(texte); });
    ASSERT_TRUE(avecRappel->SetProbleme(probleme));
    EXPECT_EQ(avecRappel->Solve(), StatutRoche::echecPremierPoint);
    EXPECT_EQ(avecRappel->GetNbPoints(), 0);
    EXPECT_EQ(recus, std::vector<std::string>{"Problèmes dés le premier appel du calcul !"});

    auto sansRappel = std::make_unique<CCalculRoche>();
    ASSERT_TRUE(sansRappel->SetProbleme(probleme));
    EXPECT_EQ(sansRappel->Solve(), StatutRoche::echecPremierPoint);
    EXPECT_EQ(sansRappel->GetMessage(), "Problèmes dés le premier appel du calcul !");
}

TEST(CalculRoche, LaterFailureCutsTheRunShortSilently) {
    // The total falls to zero at V = V0 and turns negative after it: points up to 9.6 mL stand.
    Systeme s;
    s.totaux1 = {0.1};
    s.totaux2 = {-0.1};
    std::vector<std::string> recus;
    auto calcul = std::make_unique<CCalculRoche>();
    calcul->SetMessageCallback([&](const std::string& texte) { recus.push_back(texte); });
    ASSERT_TRUE(calcul->SetProbleme(Construire(s, 1, 10.0, 0.0, 20.0)));
    EXPECT_EQ(calcul->Solve(), StatutRoche::interrompu);
    EXPECT_EQ(calcul->GetNbPoints(), 13);
    EXPECT_EQ(calcul->GetNbPointsPrevus(), 24);
    EXPECT_TRUE(recus.empty());
    EXPECT_TRUE(calcul->GetMessage().empty());
    for (int p = 0; p < calcul->GetNbPoints(); ++p) {
        const double v = calcul->GetVolume(p);
        SCOPED_TRACE("V = " + std::to_string(v));
        EXPECT_NEAR(calcul->GetLogConcentration(p, 1), std::log10(Total(0.1, -0.1, 10.0, v)), kToleranceLog);
    }
}

TEST(CalculRoche, SolveWithoutProblemIsRefused) {
    const auto calcul = std::make_unique<CCalculRoche>();
    EXPECT_EQ(calcul->GetStatut(), StatutRoche::nonCalcule);
    EXPECT_EQ(calcul->Solve(), StatutRoche::refuse);
    EXPECT_EQ(calcul->GetNbPoints(), 0);
}

} // namespace

// Iodide and thiocyanate 0.1 mol/L (10 mL) by mercury(II) and silver 0.1 mol/L, without complexes: AgI
// (pKs 16.1), AgSCN (12.0), HgI2 (28.5) and Hg(SCN)2 (19.6) share every component, so no component tells
// a solid's amount alone. Each component's free form and solids hold what was poured, at every point, and
// the rows near the first equivalence keep their iodide once. Components Ag+, Hg2+, I-, SCN-, in both orders.
TEST(CalculRoche, EveryRowKeepsItsBalance_SolidsSharingEveryComponent) {
    struct Solide {
        double pKs;
        std::vector<double> nu; // Ag, Hg, I, SCN
    };
    const std::vector<Solide> solides = {
        {16.1, {1, 0, 1, 0}}, {12.0, {1, 0, 0, 1}}, {28.5, {0, 1, 2, 0}}, {19.6, {0, 1, 0, 2}}};
    const std::vector<double> becher = {0.0, 0.0, 0.1, 0.1};
    const std::vector<double> burette = {0.1, 0.1, 0.0, 0.0};
    for (bool inverse : {false, true}) {
        SCOPED_TRACE(inverse ? "components reversed" : "components in order");
        const auto ordre = [&](std::vector<double> v) {
            if (inverse) std::reverse(v.begin(), v.end());
            return v;
        };
        Systeme s;
        s.totaux1 = ordre(becher);
        s.totaux2 = ordre(burette);
        for (const Solide& solide : solides)
            s.solides.push_back({std::pow(10.0, -solide.pKs), ordre(solide.nu)});
        for (int type : {1, 10}) {
            const auto calcul = Resoudre(Construire(s, type, 10.0, 0.0, 20.0));
            ASSERT_EQ(calcul->GetNbPoints(), calcul->GetNbPointsPrevus());
            for (int p = 0; p < calcul->GetNbPoints(); ++p) {
                const double v = calcul->GetVolume(p);
                for (int c = 0; c < 4; ++c) {
                    const int composant = inverse ? 4 - c : c + 1;
                    const double total = Total(becher[c], burette[c], 10.0, v);
                    double somme = std::pow(10.0, calcul->GetLogConcentration(p, composant));
                    for (int k = 0; k < 4; ++k) {
                        const double quantite = calcul->GetQuantiteSolide(p, k);
                        // The solver's own tolerance on what a total leaves for its solids.
                        EXPECT_GE(quantite, -1e-8) << "solid " << k << " at V = " << v;
                        somme += solides[k].nu[c] * quantite;
                    }
                    ASSERT_NEAR(somme, total, 1e-3 * total + 1e-12) << "component " << c << " at V = " << v;
                }
            }
        }
    }
}
