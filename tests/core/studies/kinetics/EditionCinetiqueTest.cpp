/*
 * Checks how the text typed for a kinetics study becomes steps, concentrations, axes and surface
 * bounds, and how the resulting runs behave. Grid rows go through LireEtapesMecanisme, which
 * writes the accepted steps into a CMecanisme and returns the refused ones. A study is then run
 * with Calculer, or over a range of parameters as a family, a surface or a point table.
 * MessageRecorder collects what the user would be told. The interruption tests replace the command
 * limits and the interrupt poll, which outlive a test, and put them back at the end.
 */
#include "core/studies/kinetics/EditionCinetique.h"

#include "core/calculator/CommandBudget.h"
#include "core/graph2d/DataAxe.h"
#include "core/platform/Message.h"
#include "core/simulation/DataReseau.h"
#include "core/simulation/DataReseau3D.h"
#include "core/simulation/LectureReseau.h"
#include "core/studies/kinetics/CinetiqueReaction.h"
#include "core/studies/kinetics/Mecanisme.h"
#include "core/text/NumberFormat.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The list of refused rows is dropped here, so the rows given must be valid: a bad one would
// simply be absent from the mechanism.
CMecanisme mecanisme(const std::vector<LigneEtape>& lignes) {
    CMecanisme m;
    LireEtapesMecanisme(m, lignes, false, false);
    return m;
}

// A -> B followed through B, species 1, from [A] = 1 and [B] = 0, so the quantity studied is 1 -
// exp(-k t). Tests change one setting of this ready study to see its effect. EXPECT is used
// because ASSERT cannot stand in a function that returns a value.
CCinetiqueReaction premierOrdre(double k) {
    CCinetiqueReaction r;
    EXPECT_EQ(r.SetEquation("A = B"), 0);
    EXPECT_EQ(r.SetLoiVitesse("k*[A]"), 0);
    r.SetConstanteVitesse(0, k);
    r.m_grandeur = CCinetiqueReaction::kConcentration;
    r.SetEspeceSuivie(1);
    r.SetConcentrationInitiale(0, 1.0);
    r.SetConcentrationInitiale(1, 0.0);
    r.SetPrecision(5);
    return r;
}

} // namespace

TEST(EditionCinetique, SpeciesCells) {
    struct Case {
        const char* texte;
        bool lu;
        double valeur;
        bool constante;
    };
    // The mark of a constant concentration is a c in either case, before or after the number. The
    // decimal sign may be a point or a comma. Anything else around the number, such as the unit in
    // "1,5 g", makes the whole cell unreadable.
    const Case cases[] = {
        {"0.5c", true, 0.5, true}, {"0,5C", true, 0.5, true}, {"2,5", true, 2.5, false},
        {"1e-3", true, 1e-3, false}, {"C0.1", true, 0.1, true}, {"abc", false, 0.0, false},
        {"", false, 0.0, false},  {"1,5 g", false, 0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texte);
        // No case expects -7, so a cell reported as read without its value being written fails the
        // comparison below.
        double v = -7.0;
        bool constante = false;
        EXPECT_EQ(LireCelluleConcentration(c.texte, v, constante), c.lu);
        if (!c.lu) continue;
        EXPECT_DOUBLE_EQ(v, c.valeur);
        EXPECT_EQ(constante, c.constante);
    }
    EXPECT_EQ(TexteCelluleConcentration(0.5, true), "0.500C");
    EXPECT_EQ(TexteCelluleConcentration(2.0, false), "2.000");
}

TEST(EditionCinetique, StepGridDropsBadRowsAndNamesThem) {
    CMecanisme m;
    std::vector<std::string> messages;
    // Twelve rows, of which two become steps and nine are refused. The row with both cells empty
    // is neither: it is skipped without a message, whereas a blank step with a constant beside it
    // is refused.
    const std::vector<std::string> rejetees = LireEtapesMecanisme(m,
                                                                  {{"A -> B", "0,5"},
                                                                   {"A B", "1"},
                                                                   {"B -> C", ""},
                                                                   {"B -> C", "0"},
                                                                   {"B -> C", "-1"},
                                                                   {"", ""},
                                                                   {"B = C", "12345.6"},
                                                                   {"C -> D", "abc"},
                                                                   {"NO + 0,5 O2 -> NO2", "1"},
                                                                   {"C\t->->\tD", "1"},
                                                                   {"->", "1"},
                                                                   {" ", "2"}},
                                                                  false, false, &messages);
    // Refused rows come back in grid order with their text as typed, tabs and blanks included, and
    // a text refused three times is listed three times.
    EXPECT_EQ(rejetees, (std::vector<std::string>{"A B", "B -> C", "B -> C", "B -> C", "C -> D",
                                                  "NO + 0,5 O2 -> NO2", "C\t->->\tD", "->", " "}));
    const std::string constante = " est refusée : sa constante de vitesse n'est pas un nombre positif.";
    // One message for each refused row, in the same order. The last row has no step text to quote,
    // so it is named by its place in the grid, counted from 1 with the empty row included: 12.
    EXPECT_EQ(
        messages,
        (std::vector<std::string>{
            "L'étape « A B » est refusée : elle n'a pas de flèche (-> ou =).",
            "L'étape « B -> C »" + constante, "L'étape « B -> C »" + constante,
            "L'étape « B -> C »" + constante, "L'étape « C -> D »" + constante,
            CCinetiqueFormelleListe::RefusEtape("NO + 0,5 O2 -> NO2"),
            "L'étape « C\t->->\tD » est refusée : une étape s'écrit avec une seule flèche, -> ou = (« ->-> » "
            "n'en est pas une).",
            "L'étape « -> » est refusée : elle ne nomme aucune espèce.",
            "La ligne 12 a une constante de vitesse mais pas d'étape."}));
    const CCinetiqueFormelleListe& e = m.GetEtapes();
    ASSERT_EQ(e.GetNbEtapes(), 2);
    // Constants are indexed by accepted step, not by grid row: "B = C" was the seventh row and is
    // step 1.
    EXPECT_DOUBLE_EQ(e.GetConstante(0), 0.5);
    EXPECT_DOUBLE_EQ(e.GetConstante(1), 12345.6);
    // A, B and C alone. The refused rows leave no trace in the species list, so neither D nor NO2
    // appears.
    EXPECT_EQ(e.GetNbEspeces(), 3);
    EXPECT_EQ(m.GetDefini(), 1);
}

// A side with nothing on it is not followed, and never makes a species without a name: "2 A ->" consumes A into
// products the mechanism ignores, "-> B" forms B at the constant rate k. A step that names no species at all
// is refused and named, like a row without an arrow, and so is a "+" with nothing on one side.
TEST(EditionCinetique, StepWithoutProductFollowsOnlyNamedSpecies) {
    struct Case {
        const char* etape;
        bool refusee;
        std::vector<std::string> especes;
        std::vector<double> aUneSeconde; // with k = 1, at t = 1
    };
    // References: 2 A -> at rate k[A]^2 from [A]0 = 2 gives [A] = 2 / (1 + 4 k t); first order gives exp(-k t);
    // a step without reactant runs at the rate k.
    const double e = std::exp(-1.0);
    // No concentration is set, so the defaults apply: "2 A ->" starts at 2 and gives 2 / (1 + 4 x
    // 1 x 1) = 0.4 after one second. "-> B" starts at 0 and gains 1 x 1 = 1.
    const Case cases[] = {
        {"2 A ->", false, {"A"}, {0.4}},
        {"A -> ", false, {"A"}, {e}},
        {"2 A -> + B", true, {}, {}},
        {"A -> B + ", true, {}, {}},
        {"-> B", false, {"B"}, {1.0}},
        {"->", true, {}, {}},
        {" -> + ", true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.etape);
        CMecanisme m;
        const std::vector<std::string> rejetees = LireEtapesMecanisme(m, {{c.etape, "1"}}, false, false);
        EXPECT_EQ(rejetees, c.refusee ? std::vector<std::string>{c.etape} : std::vector<std::string>{});
        EXPECT_EQ(m.GetEtapes().GetNbEtapes(), c.refusee ? 0 : 1);
        EXPECT_EQ(m.GetEtapes().GetEspeces(), c.especes);
        // A refused step leaves an empty mechanism, so there is nothing to run.
        if (c.refusee) continue;
        m.SetTMax(1.0);
        m.SetPrecision(5);
        ASSERT_TRUE(m.Calculer());
        const int fin = m.GetNbLignes() - 1;
        // Column j of the run is species j of the list compared above, which is why the expected
        // values follow the order of especes.
        for (std::size_t j = 0; j < c.aUneSeconde.size(); ++j)
            EXPECT_NEAR(m.GetConcentration(fin, static_cast<int>(j)), c.aUneSeconde[j], 1e-6) << c.especes[j];
    }
}

TEST(EditionCinetique, StepGridKeepsSpeciesByNameAndHiddenValues) {
    CMecanisme m = mecanisme({{"A -> B", "1"}, {"B -> C", "2"}});
    m.GetEtapes().SetConcentrationInitiale(0, 0.25, true);
    // Nine digits, more than the grid shows, so a constant read back from its displayed text would
    // differ from this one.
    m.GetEtapes().SetConstante(1, 0.123456789);

    // Teacher edits: a new first step; A and B keep what the page gave them, D starts at its default.
    CMecanisme t = m;
    // The new first step puts D at index 0 and moves A from 0 to 1. The checks below look for A's
    // 0.25 and its constant mark at index 1: carried over by index instead of by name, they would
    // have landed on D.
    LireEtapesMecanisme(t, {{"D -> A", "3"}, {"A -> B", "1"}, {"B -> C", "2"}}, false, false);
    ASSERT_EQ(t.GetEtapes().GetNbEspeces(), 4);
    EXPECT_EQ(t.GetEtapes().GetNomEspece(1), "A");
    EXPECT_DOUBLE_EQ(t.GetEtapes().GetConcentrationInitiale(1), 0.25);
    EXPECT_TRUE(t.GetEtapes().IsConcentrationConstante(1));
    EXPECT_DOUBLE_EQ(t.GetEtapes().GetConcentrationInitiale(0), 1.0);

    struct Case {
        const char* nom;
        bool mecanismeCache, constantesCache;
        std::vector<LigneEtape> grille;
        std::vector<std::string> textes;
        std::vector<double> k;
    };
    // What is hidden is not read from the grid. Hidden constants stay with their row, so the
    // second keeps 0.123456789 even when its step becomes "B -> E". With a hidden mechanism the
    // step texts stay and the constants 4 and 5 are read. With both hidden, a single notice row
    // stands for the two steps, and both must survive it.
    const Case cases[] = {
        {"constantes cachées", false, true, {{"A -> B", "Cachée"}, {"B -> E", "Cachée"}},
         {"A -> B", "B -> E"}, {1.0, 0.123456789}},
        {"mécanisme caché", true, false, {{"Réaction cachée", "4"}, {"Réaction cachée", "5"}},
         {"A -> B", "B -> C"}, {4.0, 5.0}},
        {"tout caché", true, true, {{"Mécanisme caché !", "Cachée"}}, {"A -> B", "B -> C"}, {1.0, 0.123456789}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        CMecanisme copie = m;
        // Compares the first row only, enough to show that the grid typed in the case has the
        // wording the page itself would display.
        EXPECT_EQ(LignesEtapesMecanisme(copie, c.mecanismeCache, c.constantesCache).front().texte,
                  c.grille.front().texte);
        EXPECT_TRUE(LireEtapesMecanisme(copie, c.grille, c.mecanismeCache, c.constantesCache).empty());
        ASSERT_EQ(copie.GetEtapes().GetNbEtapes(), static_cast<int>(c.textes.size()));
        for (std::size_t i = 0; i < c.textes.size(); ++i) {
            EXPECT_EQ(copie.GetEtapes().GetTexteEtape(static_cast<int>(i)), c.textes[i]);
            // A hidden constant keeps its double, not the three digits the grid showed.
            EXPECT_DOUBLE_EQ(copie.GetEtapes().GetConstante(static_cast<int>(i)), c.k[i]);
        }
    }
}

// A step held from a document written before the term rules, such as "X Y -> Z" read as one species XY, is
// read again when the teacher validates the grid, and refused with a message naming it; a student who cannot
// see it keeps it as held.
TEST(EditionCinetique, StepTermsNeedPlusHiddenStepKeptAsHeld) {
    CMecanisme m = mecanisme({{"A -> B", "1"}});
    // Built by hand because the grid reader would refuse this text. A coefficient of -1 marks a
    // species consumed and +1 one formed.
    auto ancienne = std::make_unique<CCinetiqueFormelle>();
    ancienne->SetTexte("X Y -> Z");
    ancienne->AddEspece("XY", -1.0);
    ancienne->AddEspece("Z", 1.0);
    ancienne->SetConstante(2.0);
    // The list takes ownership of the step, so the local pointer is empty from here on.
    m.GetEtapes().AddEtapeObjet(std::move(ancienne));
    // Has to follow the added step: the species list becomes A, B, XY, Z, and the next line relies
    // on XY being species 2.
    m.GetEtapes().UpdateEspeces();
    m.GetEtapes().SetConcentrationInitiale(2, 0.75, true);

    CMecanisme eleve = m;
    std::vector<std::string> messages;
    // With the mechanism hidden the student's grid carries a notice in place of the steps. The
    // constants 3 and 4 are read, while the step texts, and with them the old "X Y", are not
    // looked at again.
    EXPECT_TRUE(LireEtapesMecanisme(eleve, {{"Réaction cachée", "3"}, {"Réaction cachée", "4"}}, true, false,
                                    &messages)
                    .empty());
    EXPECT_TRUE(messages.empty());
    const CCinetiqueFormelleListe& e = eleve.GetEtapes();
    ASSERT_EQ(e.GetNbEtapes(), 2);
    EXPECT_EQ(e.GetTexteEtape(1), "X Y -> Z");
    EXPECT_EQ(e.GetConstante(1), 4.0);
    EXPECT_EQ(e.GetEspeces(), (std::vector<std::string>{"A", "B", "XY", "Z"}));
    EXPECT_EQ(e.GetConcentrationInitiale(2), 0.75);
    EXPECT_TRUE(e.IsConcentrationConstante(2));

    CMecanisme prof = m;
    // The grid shown to the teacher is handed straight back without an edit, so the refusal comes
    // from reading the step again and not from anything typed.
    EXPECT_EQ(LireEtapesMecanisme(prof, LignesEtapesMecanisme(prof, false, false), false, false, &messages),
              std::vector<std::string>{"X Y -> Z"});
    ASSERT_EQ(messages.size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this tests that the
    // message begins with the text; the rest of its wording is free.
    EXPECT_EQ(messages[0].rfind("L'étape « X Y -> Z » est refusée : le terme « X Y » réunit plusieurs noms", 0),
              0u)
        << messages[0];
}

// The grid shows constants with three decimals; rows left as shown keep the stored double, an edited row is
// read as typed.
TEST(EditionCinetique, StepGridShownRoundedKeepsTheStoredConstants) {
    struct Case {
        double k;
        const char* montre;
    };
    // A typed constant shows its digits; one a computation gave shows rounded, and is kept whole all the
    // same.
    const Case cases[] = {{0.0125, "0.0125"},   {0.0105, "0.0105"},   {12345.6, "1.23456E+004"},
                          {1e-5, "1.000E-005"}, {1.0 / 3.0, "0.333"}, {2e4 / 3.0, "6.667E+003"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.montre);
        CMecanisme m = mecanisme({{"A -> B", "1"}, {"B -> C", "1"}});
        // Set directly, not through the grid, so the study holds the exact double, digits beyond
        // the displayed ones included.
        m.GetEtapes().SetConstante(1, c.k);
        std::vector<LigneEtape> lignes = LignesEtapesMecanisme(m, false, false);
        ASSERT_EQ(lignes.size(), 2u);
        EXPECT_EQ(lignes[1].constante, c.montre);
        // The rows go back as displayed. 1/3 is shown as "0.333", and the exact comparison that
        // follows fails if that text is read as a new constant.
        EXPECT_TRUE(LireEtapesMecanisme(m, lignes, false, false).empty());
        EXPECT_EQ(m.GetEtapes().GetConstante(1), c.k);
        // The user retyped the first row only.
        lignes[0] = {"A -> B", "2,5"};
        // The second row still carries its rounded text. Editing the first must not cause the
        // second to be read again, or 1/3 would turn into 0.333.
        LireEtapesMecanisme(m, lignes, false, false);
        EXPECT_EQ(m.GetEtapes().GetConstante(0), 2.5);
        EXPECT_EQ(m.GetEtapes().GetConstante(1), c.k);
    }
}

TEST(EditionCinetique, DefaultLawTitlesAndSolvent) {
    struct Case {
        const char* equation;
        const char* loi;
    };
    // The default law multiplies the reactants, each to the first power whatever its coefficient:
    // "2 N2O5" gives k[N2O5], not a square. Products stay out of it, even with the "=" arrow.
    const Case cases[] = {{"A + B = C + D", "k[A][B]"}, {"2 N2O5 -> 4 NO2 + O2", "k[N2O5]"},
                          {"Saccharose + H2O = Glucose + Fructose", "k[Saccharose][H2O]"}};
    for (const Case& c : cases) {
        CCinetiqueReaction r;
        ASSERT_EQ(r.SetEquation(c.equation), 0);
        EXPECT_EQ(LoiVitesseParDefaut(r), c.loi);
    }
    CCinetiqueReaction r;
    ASSERT_EQ(r.SetEquation("Saccharose + H2O = Glucose + Fructose"), 0);
    // Water beside saccharose counts as in excess, and saccharose does not. The next equation has
    // water with a coefficient of 2, and there it no longer counts.
    EXPECT_TRUE(IsEspeceEnExces(r, 1));
    EXPECT_FALSE(IsEspeceEnExces(r, 0));
    ASSERT_EQ(r.SetEquation("A + 2 H2O = B"), 0);
    EXPECT_FALSE(IsEspeceEnExces(r, 1));

    r.m_grandeur = CCinetiqueReaction::kConcentration;
    // Species are numbered through the reactants and then the products: A is 0, H2O is 1, B is 2.
    // The value -1 set below means that no species is followed, and it is kept as given.
    r.SetEspeceSuivie(2);
    EXPECT_EQ(r.GetEspeceSuivie(), 2);
    EXPECT_EQ(TitreGrandeurSuivie(r), "Etude de la concentration en B");
    r.SetEspeceSuivie(-1);
    EXPECT_EQ(r.GetEspeceSuivie(), -1);
}

TEST(CinetiqueReaction, SaysWhyARunCannotHappen) {
    struct Case {
        const char* nom;
        std::function<void(CCinetiqueReaction&)> gater;
        const char* debut;
    };
    // Each case spoils one setting of a study that is otherwise ready, so the message can have one
    // cause only. The first case changes nothing and expects no message.
    const Case cases[] = {
        {"prête", [](CCinetiqueReaction&) {}, ""},
        {"sans équation", [](CCinetiqueReaction& r) { r = CCinetiqueReaction(); }, "L'équation"},
        {"sans grandeur", [](CCinetiqueReaction& r) { r.m_grandeur = -1; }, "Aucune grandeur"},
        {"pH", [](CCinetiqueReaction& r) { r.m_grandeur = CCinetiqueReaction::kPH; }, "Cette étude ne calcule"},
        {"potentiel", [](CCinetiqueReaction& r) { r.m_grandeur = CCinetiqueReaction::kPotentiel; },
         "Cette étude ne calcule"},
        {"sans espèce suivie", [](CCinetiqueReaction& r) { r.SetEspeceSuivie(-1); }, "Aucune espèce"},
        {"k nul", [](CCinetiqueReaction& r) { r.SetConstanteVitesse(0, 0.0); }, "Aucune constante"},
        {"tmax nul", [](CCinetiqueReaction& r) { r.m_tmax = 0.0; }, "Le temps maximum"},
        {"tmax négatif", [](CCinetiqueReaction& r) { r.m_tmax = -2.0; }, "Le temps maximum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        CCinetiqueReaction r = premierOrdre(0.1);
        c.gater(r);
        const std::string message = r.GetMessageEchec();
        EXPECT_EQ(message.rfind(c.debut, 0), 0u) << message;
        // An empty beginning matches any message, so the check above proves nothing for the ready
        // study. This one requires its message to be really empty, and the others not to be.
        EXPECT_EQ(message.empty(), std::string(c.debut).empty());
    }
    CCinetiqueReaction r = premierOrdre(0.1);
    MessageRecorder messages;
    ASSERT_TRUE(r.Calculer());
    EXPECT_TRUE(r.GetMessageEchec().empty());
}

// Reference: first order A -> B followed through [B]: G(t) = Gfin - (Gfin - G0) exp(-k t), and its inverse
// t = -ln((Gfin - G) / (Gfin - G0)) / k.
TEST(CinetiqueReaction, PointTableAgainstFirstOrder) {
    const double k = 0.2;
    CCinetiqueReaction r = premierOrdre(k);
    r.m_tmax = 30.0;
    MessageRecorder messages;
    ASSERT_TRUE(r.Calculer());
    const double g0 = 0.0, gfin = 1.0;
    const auto g = [&](double t) { return gfin - (gfin - g0) * std::exp(-k * t); };
    // A point with a time of 0 or more asks for the value at that time. A negative time, as in the
    // two points with -1 below, asks for the time at which the given value is reached.
    r.AjouterPoint(5.0, 0.0);
    r.AjouterPoint(1.0, 0.0);
    r.AjouterPoint(-1.0, 0.5);
    // 1.5 lies above the final value of 1 and is never reached, so this point's time must stay at
    // -1.
    r.AjouterPoint(-1.0, 1.5);
    r.AjouterPoint(0.0, 0.0);
    r.CalculerPoints();
    ASSERT_EQ(r.GetNbPointsTable(), 5);
    // 5.0 falls between two of the run's points, which are 0.3 apart. A straight line between them
    // would be off by about 1e-4, so the 1e-6 tolerance requires a value computed at the time
    // itself.
    EXPECT_NEAR(r.GetValeurPoint(0), g(5.0), 1e-6);
    EXPECT_NEAR(r.GetValeurPoint(1), g(1.0), 1e-6);
    // The time is interpolated between the run's points (0.3 s apart here).
    EXPECT_NEAR(r.GetTempsPoint(2), -std::log((gfin - 0.5) / (gfin - g0)) / k, 5e-3);
    EXPECT_DOUBLE_EQ(r.GetTempsPoint(3), -1.0);
    EXPECT_DOUBLE_EQ(r.GetValeurPoint(4), g0);
    r.EffacerPoints();
    EXPECT_EQ(r.GetNbPointsTable(), 0);
}

TEST(EditionCinetique, FamilyAxesAndSelections) {
    // The position in this list is the choice number that EcrireAxeReseauCinetique takes below, so
    // the order of the labels must match the axis codes.
    const std::vector<std::string> libelles = LibellesReseauCinetique("pH");
    EXPECT_EQ(libelles[1], "ln(pH) en fonction de t");
    EXPECT_EQ(libelles[4], "pH(t + delta t) en fonction de pH(t)");
    EXPECT_EQ(libelles[5], "fonction personnelle en fonction de t");
    EXPECT_EQ(GroupeReseauCinetique("pH"), "Grandeur étudiée : pH. Tracer la courbe simulée :");

    struct Axe {
        int choix;
        const char* fonction;
        int transformation;
        const char* parametre;
        const char* titre;
    };
    const Axe axes[] = {{0, "", 1000, "", "C"},          {1, "", 1500, "", "ln(C)"},
                        {2, "", 1300, "", "1/C"},        {3, "", 1100, "", "d(C)/dt"},
                        {4, "", 1800, "0.500", "C(t + delta t) = f(C(t))"},
                        {5, "G/G0", 1700, "G/G0", "C/C0"}};
    for (const Axe& a : axes) {
        SCOPED_TRACE(a.choix);
        CDataAxe y;
        // The delta of 0.5 matters to choice 4, which stores it as the text "0.500". For choice 5
        // the axis keeps the formula as typed, "G/G0", and only the title puts the quantity's name
        // in place of G.
        EcrireAxeReseauCinetique(y, a.choix, "C", 0.5, a.fonction);
        EXPECT_EQ(y.m_transformation, a.transformation);
        EXPECT_EQ(y.GetTitre(), a.titre);
        // An empty parametre means the case expects no stored text, and the axis text is then not
        // checked.
        if (*a.parametre) {
            EXPECT_EQ(y.GetFonction(), a.parametre);
        }
        // ChoixReseau goes back from the code to the choice, so the page can show again what an
        // axis was built from.
        EXPECT_EQ(ChoixReseau(false, a.transformation), a.choix);
    }
    CDataAxe x;
    EcrireAxeTempsReseau(x);
    EXPECT_EQ(x.m_grandeur, 27);
    EXPECT_EQ(x.GetTitre(), "t");

    struct Selection {
        const char* texte;
        int espece;
    };
    // With four entries, index 3 is the last. It is the answer for "tous" in either case, for an
    // empty text and for -1. A list of several numbers gives its first one: "2,3" gives 2.
    const Selection selections[] = {{"tous", 3}, {"TOUS", 3}, {"", 3}, {"-1", 3}, {"2,3", 2}, {"1,7", 1}, {"0", 0}};
    for (const Selection& s : selections)
        EXPECT_EQ(EspeceDeSelection(s.texte, 4), s.espece) << s.texte;
    EXPECT_EQ(NoteEspecesMecanisme({"A", "B", "C"}), "Notez C1 la concentration en A, C2 celle en B, C3 celle en C.");
}

TEST(EditionCinetique, SurfaceTitlesAndChecks) {
    EXPECT_EQ(TitreSurfaceCinetique(5, "pH", "G*G0"), "pH*pH0");
    EXPECT_EQ(TitreSurfaceCinetique(3, "A", ""), "d(A)/dt");
    EXPECT_EQ(TransformationSurface(false, 4), 0);
    EXPECT_EQ(TransformationSurface(true, 4), 1700);
    // Ten names are the least that bring in a two-digit number, where C10 could be mistaken for C1
    // followed by a 0.
    std::vector<std::string> dix;
    for (int i = 1; i <= 10; ++i)
        dix.push_back("S" + std::to_string(i));
    // Formula names are read in either case and numbered from 1: C1 is A and c2 is B.
    EXPECT_EQ(TitreSurfaceMecanisme(4, {"A", "B"}, 0, "C1/c2"), "[A]/[B]");
    // Species 10 is not species 1 followed by 0.
    EXPECT_EQ(TitreSurfaceMecanisme(4, dix, 0, "C10-C1"), "[S10]-[S1]");
    EXPECT_EQ(TitreSurfaceMecanisme(3, {"A", "B"}, 1, ""), "d[B]/dt");
    // Species 3 does not exist in a list of one name. The title comes back empty instead of
    // reading past the end of the list.
    EXPECT_EQ(TitreSurfaceMecanisme(0, {"A"}, 3, ""), "");

    struct Case {
        const char *debut, *fin;
        bool parNombre;
        const char *nombre, *pas;
        std::vector<std::string> messages;
    };
    const std::string nombre = "Le nombre de points sur y doit être supérieur à 1 !";
    const std::string pas = "L'incrément sur y doit être positif !";
    const std::string ordre = "La valeur maximale de y n'est pas supérieure à la valeur minimale !";
    // Only the field in use is checked, the number of points or the increment. Several faults are
    // reported together, the count before the order of the bounds. Equal bounds are refused, and
    // 200 is the largest count allowed. A bound that cannot be read gives its own message and no
    // complaint about the order.
    const Case cases[] = {
        {"0", "1", true, "2", "", {}},
        {"0", "1", true, "1", "", {nombre}},
        {"0,5", "1", false, "", "0.5", {}},
        {"0", "1", false, "", "0", {pas}},
        {"0", "1", false, "", "-1", {pas}},
        {"2", "2", true, "3", "", {ordre}},
        {"3", "1", true, "1", "", {nombre, ordre}},
        {"abc", "1", true, "3", "", {"Valeur minimale du paramètre y non valide !"}},
        {"0", "1", true, "201", "", {"Le nombre de points sur y ne peut dépasser 200 !"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VerifierSurface(c.debut, c.fin, c.parNombre, c.nombre, c.pas), c.messages) << c.debut << " " << c.fin;
}

TEST(EditionCinetique, OnePassReaderReadsACurveExactly) {
    CDataReseau reseau;
    // A curve is written as "#parameter#abscissas#ordinates", with a ':' after each number.
    std::string texte = "#0.5#";
    std::vector<double> xs, ys;
    for (int j = 0; j < 5001; ++j) {
        xs.push_back(j * 0.001);
        ys.push_back(std::exp(-j * 0.001) * 0.123456789);
    }
    for (const double x : xs)
        texte += FormatNombreCollection(x) + ":";
    // The last ':' of the abscissas becomes the '#' that opens the ordinates, so no empty number
    // is left between the two lists.
    texte.back() = '#';
    for (const double y : ys)
        texte += FormatNombreCollection(y) + ":";
    reseau.AddCourbe(texte);
    std::vector<double> lx, ly;
    ASSERT_TRUE(LireCourbeReseau(reseau, 0, lx, ly));
    ASSERT_EQ(lx.size(), 5001u);
    ASSERT_EQ(ly.size(), 5001u);
    // Compares 21 of the 5001 points, from the first to the last, as 5000 is a multiple of 250.
    // The abscissas are checked against the point reader and the ordinates against the values
    // written.
    for (std::size_t j = 0; j < lx.size(); j += 250) {
        EXPECT_EQ(lx[j], reseau.GetAbscisse(0, static_cast<int>(j)));
        EXPECT_EQ(ly[j], ys[j]);
    }
    // The family holds one curve, so index 1 is out of range. The reader says so and empties the
    // abscissas, and the caller cannot go on with the previous curve's points.
    EXPECT_FALSE(LireCourbeReseau(reseau, 1, lx, ly));
    EXPECT_TRUE(lx.empty());
}

// The family's curve texts give back the very doubles they were written from, whatever their size, and the
// point readers of the family agree with the one-pass reader; texts of older documents still read.
TEST(EditionCinetique, CurveTextsReadBackTheSameDoubles) {
    // Chosen for values that short formats lose: a fraction without end, the smallest positive
    // double, a negative zero, very large and very small exponents.
    const std::vector<double> xs = {0.0, 0.0952, 1.0 / 3.0, 1e-300, 4.9e-324, -0.0, 12345.6, 1e22, -2.5e-7};
    std::vector<double> ys;
    for (const double x : xs)
        ys.push_back(std::nextafter(x, 1.0));
    CDataReseau reseau;
    reseau.AddCourbe(TexteCourbeReseau(FormatNombreCollection(0.0952), xs, ys));
    // An older document's text: three-digit numbers with an exponent, a trailing separator.
    reseau.AddCourbe("#1.000E+010#0.500:1.000E+010:2#1.000E-003:0.25:-3.000:");
    std::vector<double> lx, ly;
    ASSERT_TRUE(LireCourbeReseau(reseau, 0, lx, ly));
    ASSERT_EQ(lx.size(), xs.size());
    for (std::size_t j = 0; j < xs.size(); ++j) {
        EXPECT_EQ(lx[j], xs[j]) << j;
        // -0.0 == 0.0 is true, so the comparison above does not see a lost sign; the sign bit
        // does.
        EXPECT_EQ(std::signbit(lx[j]), std::signbit(xs[j])) << j;
        EXPECT_EQ(ly[j], ys[j]) << j;
        EXPECT_EQ(reseau.GetAbscisse(0, static_cast<int>(j)), xs[j]) << j;
        EXPECT_EQ(reseau.GetOrdonnee(0, static_cast<int>(j)), ys[j]) << j;
    }
    EXPECT_EQ(reseau.GetNbPoints(0), static_cast<int>(xs.size()));
    EXPECT_EQ(reseau.GetValeurParametre(0), 0.0952);
    ASSERT_TRUE(LireCourbeReseau(reseau, 1, lx, ly));
    EXPECT_EQ(lx, (std::vector<double>{0.5, 1e10, 2.0}));
    EXPECT_EQ(ly, (std::vector<double>{1e-3, 0.25, -3.0}));
}

TEST(EditionCinetique, AFailedFamilyRunLeavesItsCurveOut) {
    CCinetiqueReaction r = premierOrdre(5.0);
    r.m_tmax = 2.0;
    MessageRecorder messages;
    ASSERT_TRUE(r.Calculer());
    // Parameter 0 is k (no activation energy): k = 0, then 1.
    r.GetReseau().SetParametreNombre("k", 0, 0.0, 1.0, 2);
    r.GetReseau().SetEtat(1);
    // Two values were asked for, k = 0 and k = 1, and the result counts the curves really
    // obtained. The remaining one moves to index 0, so a curve's index is not always the index of
    // its parameter value.
    EXPECT_EQ(r.CalculerReseau(), 1);
    ASSERT_EQ(r.GetReseau().GetNbCourbesCalculees(), 1);
    EXPECT_DOUBLE_EQ(r.GetReseau().GetValeurParametre(0), 1.0);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_NE(messages.Texts()[0].find("k = 0.000"), std::string::npos) << messages.Texts()[0];

    CMecanisme m = mecanisme({{"A -> B", "1"}});
    m.SetTMax(1.0);
    m.SetPrecision(3);
    // k1 = 1 and -1: the second run has no positive rate constant, is left out and named in one message.
    m.GetReseau().SetParametreNombre("k1", 0, 1.0, -1.0, 2);
    m.GetReseau().SetEtat(1);
    // Clears what the reaction's family reported, so the count of one below concerns the mechanism
    // alone.
    messages.Clear();
    EXPECT_EQ(m.CalculerReseau(), 1);
    ASSERT_EQ(m.GetReseau().GetNbCourbesCalculees(), 1);
    EXPECT_DOUBLE_EQ(m.GetReseau().GetValeurParametre(0), 1.0);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_NE(messages.Texts()[0].find("ne sont pas tracées : k1 = -1.000."), std::string::npos) << messages.Texts()[0];

    CMecanisme grand = mecanisme({{"A -> B", "1"}});
    // One value above the limit of 200. The family is refused as a whole: it returns 0, and the
    // message gives the limit.
    grand.GetReseau().SetParametreNombre("k1", 0, 1.0, 2.0, 201);
    grand.GetReseau().SetEtat(1);
    messages.Clear();
    EXPECT_EQ(grand.CalculerReseau(), 0);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_NE(messages.Texts()[0].find("200"), std::string::npos);
}

TEST(EditionCinetique, EscStopsARunAndItsFamily) {
    CommandLimits limites = GetCommandLimits();
    // With no minimum interval between two progress checks, the poll is heard however short the
    // run is.
    limites.progressEvery = std::chrono::milliseconds(0);
    const CommandLimits anciennes = SetCommandLimits(limites);
    // This poll asks for a stop each time, so the run ends at its first check. The function
    // returns the previous poll, kept to be put back at the end.
    const CommandInterruptPoll ancien = SetCommandInterruptPoll([] { return true; });
    MessageRecorder messages;
    CCinetiqueReaction r = premierOrdre(0.2);
    EXPECT_FALSE(r.Calculer());
    EXPECT_TRUE(r.IsInterrompu());
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0].rfind("Calcul interrompu", 0), 0u) << messages.Texts()[0];

    messages.Clear();
    r.GetReseau().SetParametreNombre("k1", 0, 0.1, 1.0, 3);
    r.GetReseau().SetEtat(1);
    // The first of the three runs is already stopped, hence 0 curves out of 3, and a single
    // message for the whole family instead of one for each run.
    EXPECT_EQ(r.CalculerReseau(), 0);
    EXPECT_EQ(r.GetReseau().GetNbCourbesCalculees(), 0);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0], "Calcul interrompu par l'utilisateur (0 courbe calculée sur 3 ; rien n'est tracé)");
    SetCommandInterruptPoll(ancien);
    SetCommandLimits(anciennes);
}

// A value of the surface's parameter for which the run cannot be made (k1 = 0 is the one proposed first) keeps
// its column empty rather than showing the previous run, and is named once; a surface of such values only is
// not drawn.
TEST(EditionCinetique, FailedSurfaceRunsLeaveTheirColumnEmpty) {
    MessageRecorder messages;
    CCinetiqueReaction r = premierOrdre(0.2);
    r.m_tmax = 10.0;
    ASSERT_TRUE(r.Calculer());
    CMecanisme m = mecanisme({{"A -> B", "1"}});
    m.SetTMax(10.0);
    ASSERT_TRUE(m.Calculer());
    struct Cas {
        const char* nom;
        std::function<int(double, double)> lancer; // surface over k1 from a to b, three values
        std::function<double(int, int)> valeur;    // row, column
        std::function<int()> lignes;
    };
    // The lambdas hold references to r and m, so both kinds of study go through the same checks.
    // Each launch reuses the same study, so a result left over from an earlier run would show.
    const Cas cas[] = {
        {"cinétique",
         [&](double a, double b) {
             r.GetReseau3D().SetGrandeur("C", 1000, 0, -1, "");
             r.GetReseau3D().SetParametreYNombre("k1", 0, a, b, 3);
             return r.CalculerReseau3D();
         },
         [&](int i, int j) { return r.GetReseau3D().GetValeurs().GetElement(i, j); },
         [&] { return r.GetReseau3D().GetValeurs().GetNbLignes(); }},
        {"mécanisme",
         [&](double a, double b) {
             m.GetReseau3D().SetGrandeur("C", 5, 1, -1, "");
             m.GetReseau3D().SetParametreYNombre("k1", 0, a, b, 3);
             return m.CalculerReseau3D();
         },
         [&](int i, int j) { return m.GetReseau3D().GetValeurs().GetElement(i, j); },
         [&] { return m.GetReseau3D().GetValeurs().GetNbLignes(); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        messages.Clear();
        // The values of k1 are 0, 0.1 and 0.2. The result is 3 although the first run fails: the
        // empty column still counts, unlike a family, which returns only the curves it obtained.
        ASSERT_EQ(c.lancer(0.0, 0.2), 3);
        const int fin = c.lignes() - 1;
        // [B] is 0 at t = 0 in any run, so row 0 alone would prove nothing about an empty column.
        // More than ten rows make sure the loop also reads later ones.
        ASSERT_GT(fin, 10);
        // Column 0 (k1 = 0) holds nothing; column 2 (k1 = 0.2) the run's [B] = 1 - exp(-k1 t), at t = 10.
        for (int i = 0; i <= fin; i += 10)
            EXPECT_EQ(c.valeur(i, 0), 0.0) << i;
        EXPECT_NEAR(c.valeur(fin, 2), 1.0 - std::exp(-2.0), 1e-6);
        ASSERT_EQ(messages.Texts().size(), 1u);
        EXPECT_NE(messages.Texts()[0].find("k1 = 0"), std::string::npos) << messages.Texts()[0];
        EXPECT_NE(messages.Texts()[0].find("restent à 0"), std::string::npos) << messages.Texts()[0];

        messages.Clear();
        // -0.3, -0.2 and -0.1 are all impossible rate constants. With no column to show, the
        // surface is given up as a whole, in one message.
        EXPECT_EQ(c.lancer(-0.3, -0.1), 0);
        ASSERT_EQ(messages.Texts().size(), 1u);
        EXPECT_NE(messages.Texts()[0].find("la surface n'est pas tracée"), std::string::npos) << messages.Texts()[0];
    }
}

// One budget per command: Esc in the middle of the second of three runs stops the whole family, surface or
// point table, says what was done, and leaves no partial result behind.
TEST(EditionCinetique, EscStopsEveryCommandWithNothingPartial) {
    CommandLimits limites = GetCommandLimits();
    limites.progressEvery = std::chrono::milliseconds(0);
    const CommandLimits anciennes = SetCommandLimits(limites);
    int appels = 0;
    int arret = -1;
    // The increment stands on the left of &&, so calls are counted even while arret is -1 and
    // nothing is stopped. With arret at 0 or more, the poll asks for a stop from call arret + 1
    // on.
    const CommandInterruptPoll ancien = SetCommandInterruptPoll([&] { return ++appels > arret && arret >= 0; });
    MessageRecorder messages;

    CCinetiqueReaction r = premierOrdre(0.2);
    r.m_tmax = 10.0;
    CMecanisme m = mecanisme({{"A -> B", "1"}});
    m.SetTMax(10.0);
    struct Cas {
        const char* nom;
        std::function<int(int)> lancer; // the command over n runs
        std::function<bool()> vide;     // nothing of it is left
        const char* fait;
    };
    // Each launch sets its command up again for n values, so the same lambda serves both the
    // counting pass and the interrupted one. The last field is the account of the work done that
    // the message must give.
    const Cas cas[] = {
        {"réseau cinétique",
         [&](int n) {
             r.GetReseau().SetParametreNombre("k1", 0, 0.1, 0.1 * n, n);
             r.GetReseau().SetEtat(1);
             return r.CalculerReseau();
         },
         [&] { return r.GetReseau().GetNbCourbesCalculees() == 0; }, "(1 courbe calculée sur 3 ; rien n'est tracé)"},
        {"surface cinétique",
         [&](int n) {
             r.GetReseau3D().SetGrandeur("C", 1000, 0, -1, "");
             r.GetReseau3D().SetParametreYNombre("k1", 0, 0.1, 0.1 * n, n);
             return r.CalculerReseau3D();
         },
         [&] { return r.GetReseau3D().GetValeurs().GetNbLignes() == 1; },
         "(1 valeur calculée sur 3 ; la surface n'est pas tracée)"},
        {"points cinétiques",
         [&](int n) {
             // Empties the table first: points left from the counting pass would otherwise add to
             // the n asked for.
             r.EffacerPoints();
             // Long advances: each is heard several times.
             for (int i = 0; i < n; ++i)
                 r.AjouterPoint(1000.0, 0.0);
             return r.CalculerPoints();
         },
         [&] { return r.GetNbPointsTable() == 1; }, "(1 ligne calculée sur 3)"},
        {"réseau mécanisme",
         [&](int n) {
             m.GetReseau().SetParametreNombre("k1", 0, 1.0, 1.0 * n, n);
             m.GetReseau().SetEtat(1);
             return m.CalculerReseau();
         },
         [&] { return m.GetReseau().GetNbCourbesCalculees() == 0; }, "(1 courbe calculée sur 3 ; rien n'est tracé)"},
        {"surface mécanisme",
         [&](int n) {
             m.GetReseau3D().SetGrandeur("C", 5, 1, -1, "");
             m.GetReseau3D().SetParametreYNombre("k1", 0, 1.0, 1.0 * n, n);
             return m.CalculerReseau3D();
         },
         [&] { return m.GetReseau3D().GetValeurs().GetNbLignes() == 1; },
         "(1 valeur calculée sur 3 ; la surface n'est pas tracée)"},
        {"points mécanisme", [&](int n) { return m.CalculerPoints(std::vector<double>(static_cast<std::size_t>(n), 5.0)); },
         [&] { return m.GetNbPoints() == 1; }, "(1 ligne calculée sur 3)"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // How often one run asks (two runs, so that a surface has a step), then a stop halfway through the
        // second run.
        arret = -1;
        appels = 0;
        // The counting pass: arret is -1, so both runs go to their end and appels holds the checks
        // they made.
        EXPECT_EQ(c.lancer(2), 2);
        const int parRun = appels / 2;
        ASSERT_GT(parRun, 1);
        messages.Clear();
        appels = 0;
        // Counts one whole run and half of the next. If a run makes 10 checks, arret is 15: the
        // first run ends at check 10 and the stop comes at check 16, inside the second.
        arret = parRun + parRun / 2;
        // The names starting with p are the point tables. They keep the line already finished and
        // return 1, while a family or a surface gives up everything and returns 0.
        EXPECT_EQ(c.lancer(3), c.nom[0] == 'p' ? 1 : 0);
        EXPECT_TRUE(c.vide());
        ASSERT_EQ(messages.Texts().size(), 1u);
        EXPECT_EQ(messages.Texts()[0], std::string("Calcul interrompu par l'utilisateur ") + c.fait);
    }
    // The poll refers to appels and arret, which end with this test, so it has to be replaced
    // before they go out of scope.
    SetCommandInterruptPoll(ancien);
    SetCommandLimits(anciennes);
}
