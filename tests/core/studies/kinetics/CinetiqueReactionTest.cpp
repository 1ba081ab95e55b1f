#include "core/studies/kinetics/CinetiqueReaction.h"

#include "core/app/UserMode.h"
#include "core/calculator/FormulaParser.h"
#include "core/calculator/FormuleCompilee.h"
#include "core/graph2d/DataGraphe.h"
#include "core/simulation/DataReseau.h"
#include "core/graph2d/GoldenBytes.h"
#include "core/platform/Message.h"
#include "core/studies/kinetics/FonctionCinetique.h"
#include "core/text/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace {

// A reaction set up as the set-up dialog does: equation, followed quantity, law, constants.
CCinetiqueReaction reaction(const std::string& equation, const std::string& loi, const std::vector<double>& k,
                            int grandeur = CCinetiqueReaction::kConcentration) {
    CCinetiqueReaction r;
    EXPECT_EQ(r.SetEquation(equation), 0) << equation;
    EXPECT_EQ(r.SetLoiVitesse(loi), 0) << loi;
    for (std::size_t i = 0; i < k.size(); ++i)
        r.SetConstanteVitesse(static_cast<int>(i), k[i]);
    r.m_grandeur = grandeur;
    r.SetPrecision(5);
    return r;
}

TEST(CinetiqueReaction, ResetValues) {
    const CCinetiqueReaction r;
    EXPECT_EQ(r.GetType(), kTypeCinetique);
    EXPECT_EQ(r.m_grandeur, -1);
    EXPECT_EQ(r.m_temperatureReference, 298.0);
    EXPECT_EQ(r.m_temperature, 298.0);
    EXPECT_EQ(r.m_tmax, 10.0);
    EXPECT_EQ(r.m_concentrationCatalyseur, 0.1);
    double h = 0.0, cp = 0.0;
    r.GetDonneesThermiques(h, cp);
    EXPECT_DOUBLE_EQ(h, 0.1);
    EXPECT_EQ(cp, 500.0);
    EXPECT_EQ(r.GetNbPointsTable(), 0);
    EXPECT_EQ(r.GetNomEspece(0), "");
}

TEST(CinetiqueReaction, Equations) {
    CCinetiqueReaction r;
    ASSERT_EQ(r.SetEquation("2 H2 + O2 -> 2 H2O"), 0);
    ASSERT_EQ(r.GetNbEspeces(), 3);
    EXPECT_EQ(r.GetNomsEspeces(), (std::vector<std::string>{"H2", "O2", "H2O"}));
    EXPECT_EQ(r.GetCoefficient(0), -2.0);
    EXPECT_EQ(r.GetCoefficient(2), 2.0);
    EXPECT_EQ(r.GetConcentrationInitiale(0), 2.0);
    EXPECT_EQ(r.GetConcentrationInitiale(2), 0.0);
    r.SetGrandeurMolaire(1, 5.0);

    ASSERT_EQ(r.SetEquation("1/2 O2 + H2 = H2O"), 0);
    EXPECT_EQ(r.GetCoefficient(0), -0.5);
    EXPECT_EQ(r.GetGrandeurMolaire(1), 5.0) << "same count: the molar coefficients stay";
    ASSERT_EQ(r.SetEquation("A+B = C"), 0);
    EXPECT_EQ(r.GetNomEspece(0), "A+B");
    EXPECT_EQ(r.GetGrandeurMolaire(1), 0.0);
    EXPECT_EQ(r.SetEquation("A = B = C"), 1);
    EXPECT_EQ(r.SetEquation("A B"), 1);
    EXPECT_EQ(r.GetEquationBilan(), "A+B = C");

    CCinetiqueReaction eau;
    eau.SetEquation("CH3COOC2H5 + HO- = CH3COO- + C2H5OH + H2O");
    eau.SetTypePhase(0);
    EXPECT_EQ(eau.GetPhaseEspece(4), 2);
    EXPECT_TRUE(eau.IsSolvant(4));
    eau.SetTypePhase(1);
    EXPECT_EQ(eau.GetPhaseEspece(0), 3);
    EXPECT_FALSE(eau.IsSolvant(4));
}

TEST(CinetiqueReaction, RateLaws) {
    struct Case {
        const char* equation;
        const char* catalyseur;
        const char* loi;
        int resultat; // 0 accepted, kLoiNulle, or > 0 an error position
        const char* accepte;
        const char* codee;
        std::vector<std::string> constantes;
        bool reversible;
    };
    const Case cases[] = {
        {"CH3COOC2H5 + OH- = CH3COO- + C2H5OH", "", "k*[A]*[B]", 0, "k*(CH3COOC2H5)*(OH-)", "%0%*(#0#)*(#1#)", {"k"}, false},
        {"A = B", "", "k1*[A]-k2*[B]", 0, "k1*(A)-k2*(B)", "%0%*(#0#)-%1%*(#1#)", {"k1", "k2"}, true},
        {"A = B", "", "k*[A]-k*[B]", 0, "k*(A)-k*(B)", "%0%*(#0#)-%1%*(#1#)", {"k", "k"}, true},
        {"A = B", "", "k*([A]-[B])", 0, "k*((A)-(B))", "%0%*((#0#)-(#1#))", {"k"}, false},
        {"A = B", "", "k[A]", 0, "k(A)", "%0%*(#0#)", {"k"}, false},
        {"A = B", "H+", "k*[A]*[Cat]", 0, "k*(A)*(H+)", "%0%*(#0#)*(#C#)", {"k"}, false},
        // Whole bracketed names: H2 inside H2O stays whole.
        {"H2 + H2O = P", "", "k*[H2O]*[H2]", 0, "k*(H2O)*(H2)", "%0%*(#1#)*(#0#)", {"k"}, false},
        // A constant ends where a name cannot go on.
        {"A = B", "", "(k1+k2)*[A]", 0, "(k1+k2)*(A)", "(%0%+%1%)*(#0#)", {"k1", "k2"}, false},
        {"A = B", "", "k^2*[A]", 0, "k^2*(A)", "%0%^2*(#0#)", {"k"}, false},
        // Shortcuts are replaced in one pass: the species B named A is not read again as the shortcut A.
        {"B = A", "", "k*[A] - k2 * [B]", 0, "k*(B)-k2*(A)", "%0%*(#0#)-%1%*(#1#)", {"k", "k2"}, true},
        // A bracketed name that only starts with a shortcut letter is that species or the catalyst (the law
        // the set-up dialog builds for an acid reactant is k[CaCO3][H+]); a letter alone stays a shortcut.
        {"CaCO3 + 2 H+ = Ca2+ + CO2 + H2O", "", "k[CaCO3][H+]", 0, "k(CaCO3)(H+)", "%0%*(#0#)*(#1#)", {"k"}, false},
        {"HF + OH- = F- + H2O", "", "k*[ F- ]*[A]", 0, "k*(F-)*(HF)", "%0%*(#2#)*(#0#)", {"k"}, false},
        {"A = B", "H+", "k*[A]*[H+]", 0, "k*(A)*(H+)", "%0%*(#0#)*(#C#)", {"k"}, false},
        {"X + Y = Z", "", "k*[B]", 0, "k*(Y)", "%0%*(#1#)", {"k"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loi);
        CCinetiqueReaction r;
        ASSERT_EQ(r.SetEquation(c.equation), 0);
        r.SetCatalyseur(c.catalyseur);
        ASSERT_EQ(r.SetLoiVitesse(c.loi), c.resultat);
        EXPECT_EQ(r.GetTexteLoiVitesse(), c.accepte);
        EXPECT_EQ(r.GetLoiCodee(), c.codee);
        ASSERT_EQ(r.GetNbConstantes(), static_cast<int>(c.constantes.size()));
        for (int i = 0; i < r.GetNbConstantes(); ++i) {
            EXPECT_EQ(r.GetNomConstante(i), c.constantes[static_cast<std::size_t>(i)]);
            EXPECT_EQ(r.GetConstanteVitesse(i), 1.0);
            EXPECT_EQ(r.GetEnergieActivation(i), 0.0);
        }
        EXPECT_EQ(r.IsReversible(), c.reversible);
        EXPECT_EQ(r.GetStatut(), 0);
    }
}

TEST(CinetiqueReaction, RejectedLawsKeepTheAcceptedOne) {
    CCinetiqueReaction r;
    ASSERT_EQ(r.SetEquation("A + B = C"), 0);
    ASSERT_EQ(r.SetLoiVitesse("k1*[A]*[B]"), 0);
    r.SetConstanteVitesse(0, 4.5);
    struct Case {
        const char* loi;
        bool position; // an error position, or the null-law status
    };
    // "?" stands for a missing eighth species; an empty catalyst leaves "()", which is 0 whatever the values.
    const Case cases[] = {{"k*[H]", true}, {"k*[A]*[Cat]", false}, {"k*([A]-[A])", false}, {"k*$A", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loi);
        const int resultat = r.SetLoiVitesse(c.loi);
        if (c.position)
            EXPECT_GT(resultat, 0);
        else
            EXPECT_EQ(resultat, CCinetiqueReaction::kLoiNulle);
        EXPECT_EQ(r.GetTexteLoiVitesse(), "k1*(A)*(B)");
        ASSERT_EQ(r.GetNbConstantes(), 1);
        EXPECT_EQ(r.GetConstanteVitesse(0), 4.5);
        EXPECT_NE(r.GetStatut() & 2, 0);
    }
}

TEST(CinetiqueReaction, HiddenBits) {
    CCinetiqueReaction r;
    ASSERT_TRUE(r.SetCache(3));
    EXPECT_TRUE(r.SetEnergiesActivationCache(true));
    EXPECT_EQ(r.GetCache(), 7);
    EXPECT_TRUE(r.SetConstantesVitesseCache(false));
    EXPECT_EQ(r.GetCache(), 5);
    EXPECT_TRUE(r.SetLoiVitesseCache(false));
    EXPECT_EQ(r.GetCache(), 4);
}

// Reference: the formula parser itself, on the same texts with the values written in place of the tokens.
TEST(CinetiqueReaction, CompiledLawMatchesTheParser) {
    const char* textes[] = {"%0%*(#0#)*(#1#)", "%0%*(#0#)-%1%*(#1#)^2", "-%0%^2+(#1#)/(#0#)*3.5", "exp(-%1%)*sqr(#0#)",
                            "ln(#1#)+abs(%0%-#0#)", "%0%/(#0#-#0#)", "2^3^2*%0%", "(#0#)^0.5-(#1#)^-1"};
    std::mt19937 generateur(42);
    std::uniform_real_distribution<double> tirage(0.01, 3.0);
    for (const char* texte : textes) {
        SCOPED_TRACE(texte);
        CFormuleCompilee formule;
        ASSERT_EQ(formule.Compiler(texte, "%#", [](char d, const std::string& nom) {
            return (d == '%' ? 0 : 2) + std::stoi(nom);
        }),
                  0);
        for (int essai = 0; essai < 20; ++essai) {
            std::vector<double> v(4);
            // Nine decimals, the most a fixed-notation text carries, so that both read the same numbers.
            for (double& x : v)
                x = std::round(tirage(generateur) * 1e9) / 1e9;
            std::string ecrit = texte;
            for (int i = 0; i < 2; ++i) {
                const std::string k = "%" + std::to_string(i) + "%";
                const std::string c = "#" + std::to_string(i) + "#";
                for (std::size_t p; (p = ecrit.find(k)) != std::string::npos;)
                    ecrit.replace(p, k.size(), FormatNombreFixe(v[static_cast<std::size_t>(i)], 9));
                for (std::size_t p; (p = ecrit.find(c)) != std::string::npos;)
                    ecrit.replace(p, c.size(), FormatNombreFixe(v[static_cast<std::size_t>(2 + i)], 9));
            }
            CFormulaParser parser;
            int position = 0;
            std::string erreur;
            const double attendu = parser.Calculation(ecrit, 0.0, position, erreur);
            EXPECT_NEAR(formule.Evaluer(v), attendu, 1e-13 * std::max(1.0, std::fabs(attendu))) << ecrit;
        }
    }
    CFormuleCompilee faux;
    EXPECT_GT(faux.Compiler("2*%9%", "%", [](char, const std::string&) { return -1; }), 0);
    EXPECT_FALSE(faux.IsValide());
}

// Reference: integrated rate laws. Order 0: x = k t. First order: x = 1 - exp(-k t). Second order with equal
// starts: x = 1 - 1/(1 + k t); unequal starts a0 = 1, b0 = 0.5: x from b0 (1 - e) / (1 - (b0/a0) e) with
// e = exp(-(a0 - b0) k t). Reversible first order: x = k1/(k1 + k2) (1 - exp(-(k1 + k2) t)).
TEST(CinetiqueReaction, RunsAgainstIntegratedLaws) {
    struct Case {
        const char* nom;
        const char* equation;
        const char* loi;
        std::vector<double> k;
        std::vector<double> c0;
        std::function<double(double)> avancement;
    };
    const Case cases[] = {
        {"ordre 0", "A = B", "k", {0.05}, {1, 0}, [](double t) { return 0.05 * t; }},
        {"ordre 1", "A = B", "k*[A]", {0.1}, {1, 0}, [](double t) { return 1 - std::exp(-0.1 * t); }},
        {"ordre 2", "A + B = C", "k*[A]*[B]", {0.3}, {1, 1, 0}, [](double t) { return 1 - 1 / (1 + 0.3 * t); }},
        {"ordre 2 inégal", "A + B = C", "k*[A]*[B]", {0.3}, {1, 0.5, 0},
         [](double t) {
             const double e = std::exp(-(1 - 0.5) * 0.3 * t);
             return 0.5 * (1 - e) / (1 - 0.5 * e);
         }},
        {"réversible", "A = B", "k1*[A]-k2*[B]", {0.2, 0.1}, {1, 0},
         [](double t) { return 0.2 / 0.3 * (1 - std::exp(-0.3 * t)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        CCinetiqueReaction r = reaction(c.equation, c.loi, c.k);
        for (std::size_t i = 0; i < c.c0.size(); ++i)
            r.SetConcentrationInitiale(static_cast<int>(i), c.c0[i]);
        // The followed quantity is the concentration of the last species, the product.
        r.SetGrandeurMolaire(r.GetNbEspeces() - 1, 1.0);
        ASSERT_TRUE(r.Calculer());
        ASSERT_EQ(r.GetNbPoints(), 101);
        for (int j = 0; j < r.GetNbPoints(); ++j)
            EXPECT_NEAR(r.GetValeurs()[static_cast<std::size_t>(j)], c.avancement(r.GetTemps()[static_cast<std::size_t>(j)]),
                        1e-7);
    }
}

// The sub-steps follow the reaction's own time scale, not the rate constant alone: a first-order run keeps
// one sub-step per point while the interval is a tenth of 1/k; a second-order run from a large concentration
// starts with short steps and lengthens them as the reaction slows.
TEST(CinetiqueReaction, SubStepsFollowTheConstants) {
    CCinetiqueReaction r = reaction("A = B", "k*[A]", {0.1});
    r.SetGrandeurMolaire(1, 1.0);
    ASSERT_TRUE(r.Calculer());
    EXPECT_EQ(r.GetNbSousPas(), 100) << "100 points of one sub-step";
    EXPECT_EQ(r.GetEtapesParPasse(), 100) << "one progress step per point";
    EXPECT_NEAR(r.GetValeurs().back(), 1 - std::exp(-1.0), 1e-7);
    r.m_tmax = 1000.0;
    ASSERT_TRUE(r.Calculer());
    // Points 10 s apart, sub-steps of 1/(10 k), a little shorter while B forms fastest (at most a fiftieth of
    // the extent in one sub-step).
    EXPECT_GE(r.GetNbSousPas(), 1000);
    EXPECT_LE(r.GetNbSousPas(), 1050);

    // d[A]/dt = -2 k [A]^2 from 10 mol/L: the time scale starts at 1/(4 k [A]0) = 0.025 s.
    CCinetiqueReaction deux = reaction("2 A = B", "k*[A]^2", {1.0});
    deux.SetConcentrationInitiale(0, 10.0);
    deux.SetGrandeurMolaire(0, 1.0);
    ASSERT_TRUE(deux.Calculer());
    EXPECT_GT(deux.GetNbSousPas(), 100);
    EXPECT_LT(deux.GetNbSousPas(), 400) << "steps lengthen as [A] falls";

    // A constant whose effective sum is not positive: a silent refusal.
    MessageRecorder messages;
    CCinetiqueReaction nulle = reaction("A = B", "k*[A]", {-1.0});
    EXPECT_FALSE(nulle.Calculer());
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(nulle.GetGrandeurAuTemps(1.0), 0.0);
    EXPECT_EQ(CCinetiqueReaction::GetNbPointsPrecision(0), 100);
    EXPECT_EQ(CCinetiqueReaction::GetNbPointsPrecision(10), 5000);
}

// The plotted rows and the point table against the integrated rate laws, at every precision level, to three
// significant digits: orders 0 (past the end of its reactant too), 1 and 2, mixed second order with unequal
// starts, large concentrations. A point at a plotted time reads the plotted row.
TEST(CinetiqueReaction, PointTableAsPlotted) {
    struct Case {
        const char* nom;
        const char* equation;
        const char* loi;
        double k;
        std::vector<double> c0;
        double tmax;
        int suivie;
        std::function<double(double)> exacte;
    };
    // Order 0: [B] = min(k t, [A]0). Order 1/2: [A] = (1 - k t / 2)^2 until A is used up. First order:
    // [A] = [A]0 exp(-k t). 2 A = B at the rate k[A]^2: [A] = [A]0 / (1 + 2 k [A]0 t). A + B = C at k[A][B],
    // a0 < b0: x = a0 b0 (1 - e) / (b0 - a0 e) with e = exp(-(b0 - a0) k t).
    const auto mixte = [](double a0, double b0, double k) {
        return [=](double t) {
            const double e = std::exp(-(b0 - a0) * k * t);
            return a0 - a0 * b0 * (1 - e) / (b0 - a0 * e);
        };
    };
    const Case cases[] = {
        {"ordre 0", "A = B", "k", 0.05, {1, 0}, 10, 1, [](double t) { return 0.05 * t; }},
        {"ordre 0 épuisé", "A = B", "k", 0.2, {1, 0}, 10, 1, [](double t) { return std::min(0.2 * t, 1.0); }},
        {"ordre 1/2 épuisé", "A = B", "k*[A]^0.5", 0.3, {1, 0}, 10, 0,
         [](double t) { return std::pow(std::max(0.0, 1 - 0.15 * t), 2.0); }},
        {"ordre 1", "A = B", "k*[A]", 0.7, {2, 0}, 10, 0, [](double t) { return 2 * std::exp(-0.7 * t); }},
        {"ordre 1 rapide", "A = B", "k*[A]", 20, {1, 0}, 1, 0, [](double t) { return std::exp(-20 * t); }},
        {"ordre 2", "2 A = B", "k*[A]^2", 1, {10, 0}, 10, 0, [](double t) { return 10 / (1 + 20 * t); }},
        {"ordre 2 [A]0 = 5",
         "2 A = B",
         "k*[A]^2",
         1,
         {5, 0},
         10,
         0,
         [](double t) { return 5 / (1 + 10 * t); }},
        {"ordre 2 grand",
         "2 A = B",
         "k*[A]^2",
         1,
         {1000, 0},
         10,
         0,
         [](double t) { return 1000 / (1 + 2000 * t); }},
        {"mixte", "A + B = C", "k*[A]*[B]", 1, {10, 45, 0}, 10, 0, mixte(10, 45, 1)},
        {"mixte lent", "A + B = C", "k*[A]*[B]", 0.01, {1, 45, 0}, 10, 0, mixte(1, 45, 0.01)},
    };
    const double temps[] = {0.05, 0.1, 0.137, 1, 2.5, 9, 10, 13};
    for (const Case& c : cases) {
        for (int precision = 1; precision <= 10; ++precision) {
            SCOPED_TRACE(std::string(c.nom) + ", précision " + std::to_string(precision));
            CCinetiqueReaction r = reaction(c.equation, c.loi, {c.k});
            for (std::size_t i = 0; i < c.c0.size(); ++i)
                r.SetConcentrationInitiale(static_cast<int>(i), c.c0[i]);
            r.SetEspeceSuivie(c.suivie);
            r.SetPrecision(precision);
            r.m_tmax = c.tmax;
            const double echelle = *std::max_element(c.c0.begin(), c.c0.end());
            const auto proche = [&](double lu, double t) {
                const double attendu = c.exacte(t);
                return std::fabs(lu - attendu) <= 5e-4 * std::fabs(attendu) + 1e-9 * echelle;
            };
            ASSERT_TRUE(r.Calculer());
            ASSERT_EQ(r.GetNbPoints(), CCinetiqueReaction::GetNbPointsPrecision(precision) + 1);
            for (int j = 0; j < r.GetNbPoints(); ++j) {
                const double t = r.GetTemps()[static_cast<std::size_t>(j)];
                const double g = r.GetValeurs()[static_cast<std::size_t>(j)];
                ASSERT_TRUE(proche(g, t)) << "t = " << t << " : " << g << " au lieu de " << c.exacte(t);
            }
            r.EffacerPoints();
            for (const double t : temps)
                r.AjouterPoint(t * c.tmax / 10, 0.0);
            r.CalculerPoints();
            for (int i = 0; i < r.GetNbPointsTable(); ++i) {
                const double t = r.GetTempsPoint(i);
                EXPECT_TRUE(proche(r.GetValeurPoint(i), t))
                    << "t = " << t << " : " << r.GetValeurPoint(i) << " au lieu de " << c.exacte(t);
                // A point at a plotted time reads the plotted row.
                for (int j = 0; j < r.GetNbPoints(); ++j) {
                    if (std::fabs(r.GetTemps()[static_cast<std::size_t>(j)] - t) < 1e-12 * c.tmax) {
                        EXPECT_NEAR(r.GetValeurPoint(i), r.GetValeurs()[static_cast<std::size_t>(j)],
                                    1e-9 * echelle)
                            << "t = " << t;
                    }
                }
            }
        }
    }
    // The example of the page: 2 A = B at k[A]^2 from 10 mol/L, at t = 9.
    CCinetiqueReaction r = reaction("2 A = B", "k*[A]^2", {1.0});
    r.SetConcentrationInitiale(0, 10.0);
    r.SetEspeceSuivie(0);
    r.AjouterPoint(9.0, 0.0);
    r.CalculerPoints();
    EXPECT_NEAR(r.GetValeurPoint(0), 10.0 / 181.0, 5e-6);
}

// Reference: the time factor and the Arrhenius law written out, k' = k F exp(-Ea/R (1/T - 1/Tref)).
TEST(CinetiqueReaction, EffectiveConstants) {
    CCinetiqueReaction r = reaction("A = B", "k*[A]", {6.0});
    r.m_uniteReference = 1; // per minute
    r.m_uniteTemps = 0;     // axis in seconds
    r.CalculerConstantesEffectives(298.0);
    EXPECT_DOUBLE_EQ(r.GetConstantesEffectives()[0], 0.1);
    r.SetEnergieActivation(0, 50.0);
    r.CalculerConstantesEffectives(320.0);
    EXPECT_NEAR(r.GetConstantesEffectives()[0], 0.1 * std::exp(-50000.0 / 8.314 * (1 / 320.0 - 1 / 298.0)), 1e-15);
    EXPECT_TRUE(r.HasEnergieActivation());
}

// Reference: the quantity formulas written out for the initial state.
TEST(CinetiqueReaction, FollowedQuantities) {
    CCinetiqueReaction r = reaction("A + B = C + D", "k*[A]*[B]", {1.0});
    r.SetConcentrationInitiale(0, 0.2);
    r.SetConcentrationInitiale(1, 0.3);
    r.SetConcentrationInitiale(2, 0.05);
    r.SetPhaseEspece(2, 3);
    r.SetPhaseEspece(3, 3);
    for (int i = 0; i < 4; ++i)
        r.SetGrandeurMolaire(i, i + 1.0);
    r.SetDosage(1, "HO-", "", 2.0, 0.05, 20.0);
    r.m_temperature = 310.0;
    r.m_volumeReacteur = 2.0;
    r.m_pressionGaz = 1.5;
    struct Case {
        int grandeur;
        double attendu;
    };
    const Case cases[] = {
        {CCinetiqueReaction::kConcentration, 1 * 0.2 + 2 * 0.3 + 3 * 0.05},
        {CCinetiqueReaction::kConductivite, 1 * 0.2 + 2 * 0.3 + 3 * 0.05},
        {CCinetiqueReaction::kDosage, 0.3 * 20.0 / (2.0 * 0.05)},
        {CCinetiqueReaction::kPH, 0.0},
        {CCinetiqueReaction::kPotentiel, 0.0},
        {CCinetiqueReaction::kPressionTotale, 0.08314 * 310.0 * 0.05 / 2.0},
        {CCinetiqueReaction::kVolumeGaz, 0.08314 * 310.0 * 0.05 / 1.5},
        {CCinetiqueReaction::kTemperature, 310.0},
        {CCinetiqueReaction::kVariationTemperature, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grandeur);
        r.m_grandeur = c.grandeur;
        EXPECT_NEAR(r.GetGrandeurInitiale(), c.attendu, 1e-12);
    }
    r.m_modeValeursInitiales = 1;
    r.m_grandeur = CCinetiqueReaction::kConcentration;
    EXPECT_NEAR(r.GetGrandeurInitiale(), (1 * 0.2 + 2 * 0.3 + 3 * 0.05) / 2.0, 1e-12) << "amounts over the volume";
}

// Reference: the test's own fine Runge-Kutta integration of dx/dt = k(T) [A] with T = Ts - dH x / Cp.
TEST(CinetiqueReaction, AdiabaticRun) {
    CCinetiqueReaction r = reaction("A = B", "k*[A]", {0.2}, CCinetiqueReaction::kTemperature);
    r.SetEnergieActivation(0, 60.0);
    r.SetDonneesThermiques(-80.0, 400.0); // exothermic: 80 kJ/mol, 400 J/K
    ASSERT_TRUE(r.Calculer());
    const auto v = [](double x) {
        const double t = 298.0 + 80000.0 * x / 400.0;
        return 0.2 * std::exp(-60.0 * 1000.0 / 8.314 * (1 / t - 1 / 298.0)) * (1 - x);
    };
    double x = 0.0;
    const int pas = 100000;
    const double h = 10.0 / pas;
    for (int i = 0; i < pas; ++i) {
        const double k1 = h * v(x), k2 = h * v(x + k1 / 2), k3 = h * v(x + k2 / 2), k4 = h * v(x + k3);
        x += (k1 + 2 * k2 + 2 * k3 + k4) / 6;
    }
    EXPECT_NEAR(r.GetValeurs().back(), 298.0 + 200.0 * x, 1e-4);
    EXPECT_NEAR(r.GetGfin(), 298.0 + 200.0 * 1.0, 1e-9) << "all of A reacted";
}

// Reference: the limiting reactant, and the root of k1 [A] - k2 [B] = 0 at x = k1 / (k1 + k2).
TEST(CinetiqueReaction, FinalExtents) {
    CCinetiqueReaction limite = reaction("2 A + B = C", "k*[A]*[B]", {1.0});
    limite.SetConcentrationInitiale(0, 1.0);
    limite.SetConcentrationInitiale(1, 0.8);
    limite.PreparerCalcul();
    EXPECT_DOUBLE_EQ(limite.GetAvancementFinal(), 0.5);

    for (const double echelle : {1.0, 1e-4}) {
        CCinetiqueReaction rev = reaction("A = B", "k1*[A]-k2*[B]", {2.0 * echelle, 1.0 * echelle});
        rev.PreparerCalcul();
        EXPECT_NEAR(rev.GetAvancementFinal(), 2.0 / 3.0, 1e-9) << echelle;
    }
    CCinetiqueReaction unique = reaction("A = B", "k*([A]-[B])", {1.0});
    unique.PreparerCalcul();
    EXPECT_DOUBLE_EQ(unique.GetAvancementFinal(), 1.0);

    // The solvent does not limit.
    CCinetiqueReaction eau = reaction("E + H2O = P", "k*[A]", {1.0});
    eau.SetConcentrationInitiale(1, 0.01);
    eau.PreparerCalcul();
    EXPECT_DOUBLE_EQ(eau.GetAvancementFinal(), 1.0);
}

// Reference: the inverse of the first-order law, t = -ln(1 - G) / k.
TEST(CinetiqueReaction, TimeForAValueAndPointTable) {
    CCinetiqueReaction r = reaction("A = B", "k*[A]", {0.1});
    r.SetGrandeurMolaire(1, 1.0);
    EXPECT_NEAR(r.GetTempsPourValeur(0.5), std::log(2.0) / 0.1, 1e-3) << "found after doublings of TMax";
    EXPECT_EQ(r.m_tmax, 10.0);
    EXPECT_EQ(r.GetTempsPourValeur(1.5), -1.0);

    r.AjouterPoint(0.0, 0.0);
    r.AjouterPoint(5.0, 0.0);
    r.AjouterPoint(-1.0, 0.3);
    r.CalculerPoints();
    EXPECT_EQ(r.GetValeurPoint(0), 0.0);
    EXPECT_NEAR(r.GetValeurPoint(1), 1 - std::exp(-0.5), 1e-8);
    EXPECT_NEAR(r.GetTempsPoint(2), -std::log(0.7) / 0.1, 1e-3);
}

// Reference: the integrated laws solved for the time, written out here. The point table shows a time in the
// automatic notation with 3 digits: the time of a typed value must be the time on the run to those digits, also
// where the run curves between rows 1 s apart or is over within its first row (the last case, at precision 2).
TEST(CinetiqueReaction, PointTimeOnTheRun) {
    struct Case {
        const char* nom;
        const char* equation;
        const char* loi;
        std::vector<double> k;
        std::vector<double> c0;
        double tmax;
        double valeur; // of [A], typed alone
        double (*temps)(double c);
    };
    const Case cases[] = {
        {"ordre 0", "A = B", "k", {0.003}, {0.1, 0}, 100, 0.0813, [](double c) { return (0.1 - c) / 0.003; }},
        // Used up between two rows: 0 is first reached at [A]0 / k.
        {"ordre 0 épuisé", "A = B", "k", {0.003}, {0.1, 0}, 100, 0.0, [](double c) { return (0.1 - c) / 0.003; }},
        {"ordre 1/2", "A = B", "k*[A]^0.5", {0.02}, {0.1, 0}, 100, 0.0123,
         [](double c) { return 2 * (std::sqrt(0.1) - std::sqrt(c)) / 0.02; }},
        {"ordre 1/2 épuisé", "A = B", "k*[A]^0.5", {0.02}, {0.1, 0}, 100, 0.0,
         [](double c) { return 2 * (std::sqrt(0.1) - std::sqrt(c)) / 0.02; }},
        {"ordre 1", "A = B", "k*[A]", {0.05}, {0.1, 0}, 100, 0.08, [](double c) { return std::log(0.1 / c) / 0.05; }},
        {"ordre 2", "A = B", "k*[A]^2", {2}, {0.1, 0}, 100, 0.0437, [](double c) { return (1 / c - 1 / 0.1) / 2; }},
        // ln(([B]/[A]) / ([B]0/[A]0)) = ([B]0 - [A]0) k t, with [B] = [B]0 - ([A]0 - [A]).
        {"A + B, B en excès", "A + B = C", "k*[A]*[B]", {0.5}, {0.1, 2, 0}, 10, 0.08,
         [](double c) { return std::log((2 - (0.1 - c)) / c / 20) / (1.9 * 0.5); }},
        {"A + B, B limitant", "A + B = C", "k*[A]*[B]", {0.5}, {0.1, 0.06, 0}, 100, 0.07,
         [](double c) { return std::log((0.06 - (0.1 - c)) / c / 0.6) / (-0.04 * 0.5); }},
        // [A] - [A]eq = ([A]0 - [A]eq) exp(-(k1 + k2) t), [A]eq = k2 [A]0 / (k1 + k2).
        {"réversible", "A = B", "k1*[A]-k2*[B]", {0.05, 0.02}, {0.1, 0}, 100, 0.08,
         [](double c) { return -std::log((c - 0.002 / 0.07) / (0.1 - 0.002 / 0.07)) / 0.07; }},
        {"réversible rapide", "A = B", "k1*[A]-k2*[B]", {75.2, 0.186}, {731, 0}, 7, 5.49, [](double c) {
             const double eq = 0.186 * 731 / 75.386;
             return -std::log((c - eq) / (731 - eq)) / 75.386;
         }},
    };
    const auto affiche = [](double t) { return FormatNombre(t, 0, 3); };
    for (const Case& c : cases) {
        for (const int precision : {0, 2, 5, 10}) {
            SCOPED_TRACE(std::string(c.nom) + ", précision " + std::to_string(precision));
            CCinetiqueReaction r = reaction(c.equation, c.loi, c.k);
            for (std::size_t i = 0; i < c.c0.size(); ++i)
                r.SetConcentrationInitiale(static_cast<int>(i), c.c0[i]);
            r.SetEspeceSuivie(0);
            r.SetPrecision(precision);
            r.m_tmax = c.tmax;
            const double attendu = c.temps(c.valeur);
            ASSERT_GT(attendu, 0.0);
            ASSERT_LT(attendu, c.tmax);
            // A time within the run, and a value above [A]0 that the run never reaches.
            const double t0 = 0.6 * attendu;
            r.AjouterPoint(-1.0, c.valeur);
            r.AjouterPoint(t0, 0.0);
            r.AjouterPoint(-1.0, 1.5 * c.c0[0]);
            ASSERT_EQ(r.CalculerPoints(), 3);
            const double trouve = r.GetTempsPoint(0);
            EXPECT_EQ(affiche(trouve), affiche(attendu)) << trouve << " au lieu de " << attendu;
            EXPECT_NEAR(trouve, attendu, 1e-5 * attendu);
            EXPECT_EQ(r.GetTempsPoint(2), -1.0) << "never reached";
            // Round trip: the value at t0, typed back alone, gives t0.
            const double g0 = r.GetValeurPoint(1);
            EXPECT_NEAR(c.temps(g0), t0, 1e-5 * t0) << "the value at t0 is the run's";
            r.EffacerPoints();
            r.AjouterPoint(-1.0, g0);
            ASSERT_EQ(r.CalculerPoints(), 1);
            EXPECT_EQ(affiche(r.GetTempsPoint(0)), affiche(t0));
            EXPECT_NEAR(r.GetTempsPoint(0), t0, 1e-5 * t0);
        }
    }
    // Below the equilibrium of a reversible law: never reached either.
    CCinetiqueReaction rev = reaction("A = B", "k1*[A]-k2*[B]", {75.2, 0.186});
    rev.SetConcentrationInitiale(0, 731);
    rev.SetEspeceSuivie(0);
    rev.SetPrecision(2);
    rev.m_tmax = 7.0;
    rev.AjouterPoint(-1.0, 1.0);
    rev.CalculerPoints();
    EXPECT_EQ(rev.GetTempsPoint(0), -1.0);
}

TEST(CinetiqueReaction, Transformations) {
    CCinetiqueReaction r = reaction("A = B", "k*[A]", {0.5});
    r.SetGrandeurMolaire(0, 1.0); // [A], from 1 down
    ASSERT_TRUE(r.Calculer());
    r.Transformer(1100, true, false);
    ASSERT_EQ(r.GetAbscisseTransformee().size(), 100u);
    EXPECT_NEAR(r.GetAbscisseTransformee()[0], 0.05, 1e-12);
    EXPECT_NEAR(r.GetOrdonneeTransformee()[0], (r.GetValeurs()[1] - 1.0) / 0.1, 1e-12);

    r.SetFonctionUtilisateur("(G-Gfin)/(G0-Gfin)");
    r.Transformer(1700, true, false);
    EXPECT_NEAR(r.GetOrdonneeTransformee().front(), 1.0, 1e-12);
    EXPECT_NEAR(r.GetOrdonneeTransformee().back(), std::exp(-5.0), 1e-6);

    r.Transformer(1500, true, false);
    EXPECT_NEAR(r.GetOrdonneeTransformee().back(), -5.0, 1e-6);

    r.SetDecalageTemps(20.0);
    r.Transformer(1800, true, false);
    ASSERT_EQ(r.GetAbscisseTransformee().size(), 1u);
    EXPECT_NEAR(r.GetOrdonneeTransformee()[0], std::exp(-10.0), 1e-7);
    r.SetDecalageTemps(2.0);
    r.Transformer(1800, true, false);
    ASSERT_EQ(r.GetAbscisseTransformee().size(), 5u);
    // The steps of the plotted run, a tenth of 1/k: a relative error near 1e-7.
    EXPECT_NEAR(r.GetOrdonneeTransformee()[1] / r.GetAbscisseTransformee()[1], std::exp(-1.0), 1e-6);
    for (const double dt : {0.0, -1.0, std::nan("")}) {
        r.SetDecalageTemps(dt);
        r.Transformer(1800, true, false);
        EXPECT_TRUE(r.GetAbscisseTransformee().empty());
    }
}

TEST(CinetiqueReaction, Texts) {
    CCinetiqueReaction r = reaction("A + B = C", "k*[A]*[B]", {1.0});
    r.SetNom("Saponification");
    r.SetGrandeurMolaire(2, 1.0);
    EXPECT_EQ(r.GetSymboleGrandeur(true), "C (mol/L)");
    EXPECT_EQ(r.GetNomCourbe(-1), "[C]");
    EXPECT_EQ(r.GetNomCourbe(1500), "ln [C]");
    EXPECT_EQ(r.GetTitreAxeTemps(1800), "[C] (t)");
    EXPECT_EQ(r.GetTitreSimulation(), "Saponification : étude de : [C]");
    EXPECT_EQ(r.GetLegendeGrandeur(1100, ""), "d(C)/dt");
    EXPECT_EQ(r.GetNomTransformation(1300), "1/C");
    const char* titres[] = {"t (s)", "t (min)", "t (h)", "t (jour)", "t (an)"};
    for (int u = 0; u < 5; ++u) {
        r.m_uniteTemps = u;
        EXPECT_EQ(r.GetTitreTemps(), titres[u]);
    }
    r.m_grandeur = CCinetiqueReaction::kAbsorbance;
    EXPECT_EQ(r.GetSymboleGrandeur(true), "A");
    r.m_grandeur = CCinetiqueReaction::kConductivite;
    EXPECT_EQ(r.GetNomSymbole(), "sigma");
    EXPECT_EQ(r.GetTitreEtude(), "Etude de la conductivité de la solution");
}

TEST(CinetiqueReaction, VariableParameters) {
    CCinetiqueReaction r = reaction("A + B = C", "k*[A]*[B]", {2.0});
    r.SetCatalyseur("H+");
    std::vector<std::string> noms, labels, unites;
    std::vector<int> codes;
    std::vector<double> valeurs;
    r.PreparerCalcul();
    r.GetParametresVariables(noms, labels, unites, codes, valeurs);
    EXPECT_EQ(labels, (std::vector<std::string>{"k", "[A]", "[B]", "[C]", "[H+]"}));
    EXPECT_EQ(unites[0], "xxx.s-1");
    r.SetEnergieActivation(0, 10.0);
    r.GetParametresVariables(noms, labels, unites, codes, valeurs);
    EXPECT_EQ(labels[0], "Température");
    EXPECT_EQ(codes[0], 40);
    r.SetValeurParametre(1, 3.0);
    EXPECT_EQ(r.GetConstanteVitesse(0), 3.0);
}

TEST(CinetiqueReaction, CopyAndArchive) {
    CCinetiqueReaction r = reaction("A + B = C", "k*[A]*[B]", {0.3});
    r.SetNom("essai");
    r.SetGrandeurMolaire(2, 1.0);
    r.AjouterPoint(1.0, 0.0);
    ASSERT_TRUE(r.Calculer());
    const CCinetiqueReaction copie(r);
    EXPECT_EQ(copie.GetNbPoints(), 101);
    EXPECT_EQ(copie.GetG0(), r.GetG0());
    EXPECT_EQ(copie.GetTexteLoiVitesse(), r.GetTexteLoiVitesse());
    golden::expectRoundTrip(r);
    const CCinetiqueReaction lu = golden::load<CCinetiqueReaction>(ArchiveBytes(r));
    EXPECT_EQ(lu.GetNom(), "essai");
    EXPECT_EQ(lu.GetLoiCodee(), "%0%*(#0#)*(#1#)");
    EXPECT_EQ(lu.GetNbPointsTable(), 1);

    // Reference: the archive of a reset reaction, written by hand after its base.
    const CCinetiqueReaction vide;
    golden::Builder attendu;
    attendu.bytes(ArchiveBytes(CSimulation(vide)));
    attendu.i32(1).text("").text("").i32(0).i32(0).text("").count(0).i32(0).i32(0).i32(0);
    attendu.text("").text("").count(0).i32(0).i32(0);
    attendu.i32(0).f64(298).i32(-1).i32(1).f64(0.1).f64(10).text("").text("").f64(1).f64(100).f64(500).i32(0);
    attendu.i32(0).f64(10).f64(298).f64(1).f64(1).i32(0).f64(0.1).i32(0);
    attendu.i32(0).i32(2).i32(0).i32(0).i32(2);
    EXPECT_EQ(ArchiveBytes(vide), attendu.get());
    golden::expectEveryTruncationRefused<CCinetiqueReaction>(attendu.get());
}

} // namespace

// The personal function of an experimental kinetics graph reads G, G0, Gfin and t (the title says "en
// fonction de t") at every point, in any case; a name it does not know is refused once, in French, and gives
// no curve rather than one read with 0 or 1 in its place.
TEST(CinetiqueReaction, PersonalFunctionNamesItsHelp) {
    CCinetiqueReaction r = reaction("A = B", "k*[A]", {0.5});
    r.SetGrandeurMolaire(0, 1.0); // [A], from 1 down to exp(-5)
    ASSERT_TRUE(r.Calculer());
    const std::vector<double> temps = r.GetTemps();
    const std::vector<double> valeurs = r.GetValeurs();
    const double gfin = 0.0;
    struct Cas {
        const char* formule;
        double (*attendu)(double g, double t, double g0, double gfin);
    };
    const Cas cas[] = {
        {"G", [](double g, double, double, double) { return g; }},
        {"t/10", [](double, double t, double, double) { return t / 10; }},
        {"T+g", [](double g, double t, double, double) { return t + g; }},
        {"G0-G+Gfin", [](double g, double, double g0, double gf) { return g0 - g + gf; }},
        {"ln(G/G0)+0.5*t", [](double g, double t, double g0, double) { return std::log(g / g0) + 0.5 * t; }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.formule);
        MessageRecorder messages;
        r.SetFonctionUtilisateur(c.formule);
        r.Transformer(1700, true, false);
        EXPECT_TRUE(messages.Texts().empty());
        ASSERT_EQ(r.GetOrdonneeTransformee().size(), valeurs.size());
        for (std::size_t i = 0; i < valeurs.size(); i += 10)
            EXPECT_NEAR(r.GetOrdonneeTransformee()[i], c.attendu(valeurs[i], temps[i], 1.0, gfin), 1e-6) << i;
        EXPECT_TRUE(RefusFonctionCinetique(false, c.formule, 0).empty());
    }
    for (const char* formule : {"Zq+G", "G+foo", "G0*x", "H", "G@2"}) {
        SCOPED_TRACE(formule);
        MessageRecorder messages;
        r.SetFonctionUtilisateur(formule);
        r.Transformer(1700, true, false);
        EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"Erreur dans l'interprétation de la formule : " +
                                                              std::string(formule) + " !"}));
        EXPECT_TRUE(r.GetOrdonneeTransformee().empty());
        EXPECT_EQ(RefusFonctionCinetique(false, formule, 0), messages.Texts().front());
    }
    // A mechanism's function reads t and C1... of its species.
    EXPECT_TRUE(RefusFonctionCinetique(true, "C1+c2*t", 2).empty());
    EXPECT_FALSE(RefusFonctionCinetique(true, "C3", 2).empty());
    EXPECT_FALSE(RefusFonctionCinetique(true, "G", 2).empty());
}

// The personal function leaves out each time where it is undefined (ln, log or sqrt of a negative, exp beyond the
// doubles, arcsin beyond 1, a division by zero): the times kept carry the real function's value, never the
// operand the parser hands back. Undefined at every time, it draws nothing on the graph or in a family, and says
// so once for each.
TEST(CinetiqueReaction, UndefinedPointIsAGap_PersonalFunction) {
    CCinetiqueReaction r = reaction("A = B", "k*[A]", {0.5});
    r.SetID(5);
    r.SetGrandeurMolaire(0, 1.0); // [A], from 1 down to exp(-5)
    ASSERT_TRUE(r.Calculer());
    const std::vector<double> temps = r.GetTemps();
    const std::vector<double> valeurs = r.GetValeurs();
    ASSERT_EQ(valeurs.front(), 1.0);
    const double nan = std::nan("");
    struct Cas {
        const char* formule;
        std::function<double(double g, double gfin)> reel; // NaN where undefined
    };
    const Cas cas[] = {
        {"ln(G-0.5)", [&](double g, double) { return g > 0.5 ? std::log(g - 0.5) : nan; }},
        {"log(G-0.5)", [&](double g, double) { return g > 0.5 ? std::log10(g - 0.5) : nan; }},
        {"sqr(G-0.5)", [&](double g, double) { return g >= 0.5 ? std::sqrt(g - 0.5) : nan; }},
        {"exp(G*800)", [&](double g, double) { return std::isfinite(std::exp(g * 800)) ? std::exp(g * 800) : nan; }},
        {"arcsin(G*2)", [&](double g, double) { return g * 2 <= 1 ? std::asin(g * 2) : nan; }},
        {"1/(G-1)", [&](double g, double) { return g != 1 ? 1 / (g - 1) : nan; }},
        {"ln((G-Gfin-0.2)/(G0-Gfin))",
         [&](double g, double gfin) { return g - gfin - 0.2 > 0 ? std::log((g - gfin - 0.2) / (1 - gfin)) : nan; }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.formule);
        MessageRecorder messages;
        r.SetFonctionUtilisateur(c.formule);
        r.Transformer(1700, true, false);
        std::vector<double> t, y;
        for (std::size_t i = 0; i < valeurs.size(); ++i) {
            const double v = c.reel(valeurs[i], 0.0);
            if (std::isnan(v)) continue;
            t.push_back(temps[i]);
            y.push_back(v);
        }
        ASSERT_GT(t.size(), 0u);
        ASSERT_LT(t.size(), valeurs.size()) << "the formula is undefined somewhere";
        EXPECT_EQ(r.GetAbscisseTransformee(), t);
        ASSERT_EQ(r.GetOrdonneeTransformee().size(), y.size());
        for (std::size_t i = 0; i < y.size(); ++i)
            EXPECT_NEAR(r.GetOrdonneeTransformee()[i], y[i], 1e-9 * std::max(1.0, std::fabs(y[i]))) << i;
        EXPECT_TRUE(messages.Texts().empty());
    }
    for (const std::string partout : {"1/(G-G)", "ln(-1-G)", "arcsin(G+2)"}) {
        SCOPED_TRACE(partout);
        const std::vector<std::string> attendu = {"La formule " + partout +
                                                  " n'est définie en aucun point de la courbe : rien n'est tracé !"};
        MessageRecorder messages;
        CDataGraphe g;
        g.AddSimulation(r.GetID());
        g.m_proprietaireAxes = 0;
        g.GetAxeX().m_grandeur = 27;
        g.GetAxeY().m_grandeur = 1000;
        g.GetAxeY().m_transformation = 1700;
        g.GetAxeY().SetFonction(partout);
        r.TracerGraphe(g);
        ASSERT_EQ(g.m_courbes.GetSize(), 1);
        EXPECT_EQ(g.m_courbes[0].m_segments.GetSize() > 0 ? g.m_courbes[0].m_segments[0].GetCount() : 0, 0);
        EXPECT_EQ(messages.Texts(), attendu);

        messages.Clear();
        CDataReseau& reseau = r.GetReseau();
        std::vector<std::string> noms, labels, unites;
        std::vector<int> codes;
        std::vector<double> valeursParametres;
        r.GetParametresVariables(noms, labels, unites, codes, valeursParametres);
        reseau.SetParametreNombre(labels[0], 0, 0.5, 1.0, 3);
        reseau.SetValeurs(valeursParametres);
        reseau.GetDataGraphe()->GetAxeY().m_transformation = 1700;
        reseau.GetDataGraphe()->GetAxeY().SetFonction(partout);
        reseau.SetEtat(1);
        EXPECT_EQ(r.CalculerReseau(), 3);
        EXPECT_EQ(messages.Texts(), attendu);
        reseau.SetEtat(0);
    }
}
