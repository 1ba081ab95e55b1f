// The kinetics studies filling graphs, computing families and surfaces, and handed to the document.

#include "core/studies/kinetics/CinetiqueReaction.h"
#include "core/studies/kinetics/Mecanisme.h"

#include "../../document/DocumentTestSupport.h"
#include "core/app/UserMode.h"
#include "core/graph2d/DataGraphe.h"
#include "core/platform/Archive.h"
#include "core/simulation/DataReseau.h"
#include "core/simulation/DataReseau3D.h"
#include "core/simulation/LegendeReseau.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Builds A -> B -> C with a rate constant for each step. UpdateEspeces comes after the two
// AddEtape calls, and from then on the tests address species by index: 0 for A, 1 for B, 2 for C.
// SetConstante replaces the "1" typed with each step, so k1 belongs to step 0 and k2 to step 1.
CMecanisme consecutif(double k1 = 1.0, double k2 = 2.0) {
    CMecanisme m;
    m.GetEtapes().AddEtape("A -> B", "1");
    m.GetEtapes().AddEtape("B -> C", "1");
    m.GetEtapes().UpdateEspeces();
    m.GetEtapes().SetConstante(0, k1);
    m.GetEtapes().SetConstante(1, k2);
    m.SetNom("Consécutives");
    m.SetID(4);
    m.SetPrecision(3);
    return m;
}

// A graph as the document hands it to a study: the study attached and waiting to be drawn.
CDataGraphe grapheAttache(int id) {
    CDataGraphe g;
    // The id has to be the one the study carries. Callers therefore pass m.GetID() or repeat the
    // number given to SetID.
    g.AddSimulation(id);
    return g;
}

// Captions come back in curve order, so index 0 is the first curve drawn. They are copied into
// strings, and a result kept by a test does not change when the graph is redrawn.
std::vector<std::string> legendes(const CDataGraphe& g) {
    std::vector<std::string> noms;
    for (const auto& c : g.m_courbes)
        noms.push_back(c->GetLegende().GetNom());
    return noms;
}

// Counts the first segment alone. A curve without a segment gives 0 instead of indexing an empty
// array, so a curve that was not drawn shows up as a failed count.
int nbPoints(const CDataCourbe& c) {
    return c.m_segments.GetSize() > 0 ? c.m_segments[0].GetCount() : 0;
}

// Reads the first segment without a check, so the curve needs a segment with more than i points.
// The tests that loop over i assert the count with nbPoints first.
double ordonnee(const CDataCourbe& c, int i) {
    return c.m_segments[0].m_points[i].m_y;
}

// One graph goes through a series of redraws, so each block starts from the axis codes and
// captions the previous one left. Moving or removing a block changes what the next one tests.
TEST(CourbesMecanisme, FreshGraphThenTransformations) {
    CMecanisme m = consecutif();
    ASSERT_TRUE(m.Calculer());
    CDataGraphe g = grapheAttache(m.GetID());
    m.PlotGraphe(g);
    EXPECT_EQ(g.GetTitre(), "Consécutives");
    EXPECT_EQ(g.GetTitreAxe(CDataGraphe::kAxeX), "temps");
    EXPECT_EQ(g.GetTitreAxe(CDataGraphe::kAxeY), "C (mol/L)");
    EXPECT_EQ(legendes(g), (std::vector<std::string>{"[A]", "[B]", "[C]"}));
    // The default run goes from 0 to 10 with a row every 0.1, both ends included: 10 / 0.1 + 1 =
    // 101 points.
    EXPECT_EQ(nbPoints(g.m_courbes[0]), 101);
    EXPECT_EQ(g.GetInfoGraphe().m_legendesAffichees, 1);
    EXPECT_EQ(g.GetAxeY().m_echelle.m_mode, CEchelle::kImposee);
    // The run starts with [A] = 1 and nothing else, and the three concentrations always add up to
    // 1. No curve can rise above 1, which makes it the right top for the imposed scale.
    EXPECT_DOUBLE_EQ(g.GetAxeY().m_echelle.m_maximum, 1.0);
    EXPECT_NEAR(g.GetAxeX().m_echelle.m_maximum, 10.0, 1e-9);

    // Not pending: left untouched.
    g.GetAxeY().m_transformation = 1100;
    // The first PlotGraphe used up the waiting state that AddSimulation gave the graph, so this
    // call draws nothing. The code 1100 stays on the axis, though, and is what the redraw after
    // PrepareRedraw turns into dC/dt.
    m.PlotGraphe(g);
    EXPECT_EQ(legendes(g)[0], "[A]");

    // Redrawn after the user chose dC/dt in the axis dialog: captions kept from the saved styles.
    g.PrepareRedraw(true, false, -1);
    // Trace 1 is the mark of a study already plotted, the value PlotCinetique leaves on its study
    // in the document test below.
    m.SetTrace(1);
    m.PlotGraphe(g);
    EXPECT_EQ(legendes(g)[0], "[A]");
    EXPECT_EQ(nbPoints(g.m_courbes[0]), 101);
    EXPECT_NEAR(ordonnee(g.m_courbes[0], 0), -1.0, 0.05) << "d[A]/dt = -k1 [A] at t = 0";
    // 1/C, in the inverse of the concentrations' unit.
    g.PrepareRedraw(true, false, -1);
    g.GetAxeY().m_transformation = 1300;
    // Only the title is checked here. [B] and [C] are 0 at t = 0, where 1/C has no value, so a
    // point count would differ from one curve to the next.
    m.PlotGraphe(g);
    EXPECT_EQ(g.GetTitreAxe(CDataGraphe::kAxeY), "1/C (L/mol)");
    g.PrepareRedraw(true, false, -1);
    g.GetAxeY().m_transformation = 1100;
    m.PlotGraphe(g);
    // The marker of a redraw after an axis change renames them.
    g.PrepareRedraw(true, false, -1);
    // The marker goes in between PrepareRedraw and PlotGraphe. Without it the same sequence keeps
    // the saved captions, as the dC/dt redraw above shows with "[A]"; with it the caption becomes
    // "A".
    g.SetPlotMarker(5);
    m.PlotGraphe(g);
    EXPECT_EQ(legendes(g)[0], "A");

    // ln C on the abscissa: the row where a product is 0 gives no point.
    CDataGraphe ln = grapheAttache(m.GetID());
    // With 0 here the graph counts as already set up: PlotGraphe follows the axis codes written
    // below instead of laying out concentration against time.
    ln.m_proprietaireAxes = 0;
    ln.GetAxeX().m_grandeur = 5;
    // The item is a species index counted from 0, so 2 is C, the final product. The 1500 that
    // follows asks for its logarithm, while -1 on the ordinate leaves the concentrations as they
    // are.
    ln.GetAxeX().m_item = 2;
    ln.GetAxeX().m_transformation = 1500;
    ln.GetAxeY().m_transformation = -1;
    m.PlotGraphe(ln);
    EXPECT_EQ(ln.GetTitreAxe(CDataGraphe::kAxeX), "ln [C]");
    // [C] is 0 at t = 0 and positive from the next row on, so exactly one of the 101 rows drops
    // out.
    EXPECT_EQ(nbPoints(ln.m_courbes[0]), 100);
}

TEST(CourbesMecanisme, RowOfATime) {
    CMecanisme m = consecutif();
    EXPECT_EQ(m.GetLigneTemps(0.0), -1) << "no run";
    ASSERT_TRUE(m.Calculer()); // rows every 0.1
    // A time between two rows goes to the nearer one. With rows 0.1 apart, 0.14 gives row 1, 0.16
    // gives row 2 and 9.96 gives row 100, while the midpoint 0.15 stays on row 1. The ends have no
    // tolerance: -1e-12 and 10 + 1e-9 already return -1.
    struct Case {
        double t;
        int ligne;
    };
    // The run's two ends get their rows; a time outside the run has none.
    const Case cases[] = {{0.0, 0},     {0.1, 1},      {0.14, 1},  {0.15, 1},  {0.16, 2},
                          {9.96, 100},  {10.0, 100},   {10.5, -1}, {-1.0, -1}, {-1e-12, -1},
                          {10.0 + 1e-9, -1}};
    // For the 0.1 case the time is taken from row 1 itself, because a computed row time need not
    // equal the literal 0.1 to the last bit.
    for (const Case& c : cases)
        EXPECT_EQ(m.GetLigneTemps(c.t == 0.1 ? m.GetTemps(1) : c.t), c.ligne) << c.t;
}

TEST(CourbesMecanisme, TheLastRowIsTheEndOfTheRun) {
    // 0.3 and 7.7 have no exact binary form, so adding up a step could end just beside them. The
    // comparisons below are exact, which requires the last row to hold the requested end itself.
    for (const double fin : {40.0, 10.0, 0.3, 7.7}) {
        SCOPED_TRACE(fin);
        CMecanisme m = consecutif();
        m.SetTMax(fin);
        ASSERT_TRUE(m.Calculer());
        const int derniere = m.GetNbLignes() - 1;
        EXPECT_EQ(m.GetTemps(derniere), fin);
        // GetLigneTemps returns -1 for a time even slightly past the run. If the last row fell
        // short of fin by a rounding error, asking for the end of the run would find no row.
        EXPECT_EQ(m.GetLigneTemps(fin), derniere);
        EXPECT_NE(m.GetConcentration(derniere, 0), m.GetConcentration(0, 0)) << "the end, not the start";
    }
}

TEST(CourbesMecanisme, FormulaCurvesNameTheirSpecies) {
    CMecanisme m = consecutif();
    ASSERT_TRUE(m.Calculer());
    CDataGraphe g = grapheAttache(m.GetID());
    g.m_proprietaireAxes = 0;
    g.GetAxeX().m_grandeur = 27;
    // 1700 selects the formula given to SetFonction. In a formula the species are numbered from 1,
    // so c1 is A, although the C++ calls count A as species 0. The names replace the numbers in
    // both the caption and the axis title.
    g.GetAxeY().m_transformation = 1700;
    g.GetAxeY().SetFonction("c1+c2+c3");
    m.PlotGraphe(g);
    // A formula combines the species into one ordinate, so it gives a single curve where a plain
    // concentration graph gives one for each species.
    ASSERT_EQ(g.m_courbes.GetSize(), 1);
    EXPECT_EQ(legendes(g)[0], "[A]+[B]+[C]");
    EXPECT_EQ(g.GetTitreAxe(CDataGraphe::kAxeY), "[A]+[B]+[C]");
    ASSERT_EQ(nbPoints(g.m_courbes[0]), 101);
    for (int i = 0; i < 101; ++i)
        EXPECT_NEAR(ordonnee(g.m_courbes[0], i), 1.0, 1e-9) << "mass balance";

    // With twelve species "c12" names species 12, not species 1 followed by 2.
    CMecanisme douze;
    // Eleven steps in a chain, S1 -> S2 up to S11 -> S12, give twelve species, the least needed
    // for a "c12". No SetConstante follows, so the "1" typed with each step serves as its rate
    // constant.
    for (int i = 1; i <= 11; ++i)
        douze.GetEtapes().AddEtape("S" + std::to_string(i) + " -> S" + std::to_string(i + 1), "1");
    douze.GetEtapes().UpdateEspeces();
    douze.SetID(9);
    ASSERT_TRUE(douze.Calculer());
    CDataGraphe g12 = grapheAttache(9);
    g12.m_proprietaireAxes = 0;
    g12.GetAxeY().m_transformation = 1700;
    // Replacing c1 first would turn c12 into "[S1]2". The two-digit number comes first in the
    // formula and c1 second, so the caption shows both were read whole.
    g12.GetAxeY().SetFonction("c12/c1");
    douze.PlotGraphe(g12);
    EXPECT_EQ(legendes(g12)[0], "[S12]/[S1]");
}

TEST(CourbesMecanisme, OneSpeciesSwitchesLegendsOff) {
    CMecanisme m = consecutif();
    ASSERT_TRUE(m.Calculer());
    CDataGraphe g = grapheAttache(m.GetID());
    // The list holds species indices counted from 0, so "1" keeps B. With one curve left, the
    // graph's legend display goes from 1 to 0.
    g.GetAxeY().SetListeCourbes("1");
    m.PlotGraphe(g);
    EXPECT_EQ(legendes(g), (std::vector<std::string>{"[B]"}));
    EXPECT_EQ(g.GetInfoGraphe().m_legendesAffichees, 0);
}

TEST(CourbesMecanisme, FamilyOfCurves) {
    CMecanisme m = consecutif();
    // C is held constant at 0.1 although no step consumes it. The mark is there to be checked
    // after the family, which writes parameters back and must not lose it.
    m.GetEtapes().SetConcentrationInitiale(2, 0.1, true);
    CDataReseau& reseau = m.GetReseau();
    // Five values from 1 to 3 are (3 - 1) / (5 - 1) = 0.5 apart: 1, 1.5, 2, 2.5 and 3. The 0 is
    // the position of k1 in the list GetParametresVariables gives: k1, k2, [A], [B], [C].
    reseau.SetParametreNombre("k1", 0, 1.0, 3.0, 5);
    // One value for each parameter, in the order of that list. The entry of the varied parameter,
    // k1, gives way to the family's own value in each run.
    reseau.SetValeurs({1.0, 2.0, 1.0, 0.0, 0.1});
    reseau.GetDataGraphe()->GetAxeY().SetListeCourbes("0");
    reseau.SetEtat(1);
    ASSERT_EQ(m.CalculerReseau(), 5);
    ASSERT_EQ(reseau.GetNbCourbesCalculees(), 5);
    // Reference: the last curve is [A] = exp(-3 t) at k1 = 3, written with three digits.
    EXPECT_DOUBLE_EQ(reseau.GetValeurParametre(1), 1.5);
    EXPECT_EQ(reseau.GetNbPoints(4), 101);
    // Point 10 is at t = 10 x 0.1 = 1 and curve 4 has k1 = 3, hence exp(-3), about 0.0498.
    EXPECT_NEAR(reseau.GetOrdonnee(4, 10), std::exp(-3.0), 5e-4);
    // The curve text closes with the separator that follows its last number, so a reader must not
    // take the end of the text for one more empty value.
    EXPECT_EQ(reseau.GetCourbe(0).back(), ':');
    EXPECT_EQ(m.GetEtapes().GetConstante(0), 1.0) << "parameters restored";
    EXPECT_TRUE(m.GetEtapes().IsConcentrationConstante(2)) << "the constant mark is kept";

    CDataGraphe g = grapheAttache(m.GetID());
    m.PlotGraphe(g);
    EXPECT_EQ(legendes(g), (std::vector<std::string>{"k1 = 1.000", "k1 = 1.500", "k1 = 2.000", "k1 = 2.500",
                                                       "k1 = 3.000"}));

    // |dC/dt| is derived like dC/dt.
    reseau.GetDataGraphe()->GetAxeY().m_transformation = 1101;
    ASSERT_EQ(m.CalculerReseau(), 5);
    EXPECT_EQ(reseau.GetNbPoints(0), 101);
    // At t = 0 with k1 = 1 the slope of [A] is -1, so the absolute value gives +1, where code 1100
    // would give -1.
    EXPECT_NEAR(reseau.GetOrdonnee(0, 0), 1.0, 0.05);

    reseau.GetDataGraphe()->GetAxeY().SetListeCourbes("");
    // With no species chosen the result is -1, apart from the 0 a refused or interrupted family
    // returns. The five curves of the previous run are cleared too, so none can be drawn under the
    // new settings.
    EXPECT_EQ(m.CalculerReseau(), -1);
    EXPECT_EQ(reseau.GetNbCourbesCalculees(), 0);
}

TEST(CourbesMecanisme, ParametersAndSurfaces) {
    CMecanisme m = consecutif();
    std::vector<std::string> noms, labels, unites;
    std::vector<int> codes;
    std::vector<double> valeurs;
    m.GetParametresVariables(noms, labels, unites, codes, valeurs);
    EXPECT_EQ(labels, (std::vector<std::string>{"k1", "k2", "[A]", "[B]", "[C]"}));
    // The index counts the whole parameter list, constants first: 0 and 1 are k1 and k2, so 2 is
    // [A], species 0 of the step list.
    m.SetParametreVariable(2, 0.7);
    EXPECT_EQ(m.GetEtapes().GetConcentrationInitiale(0), 0.7);

    CDataReseau3D& surface = m.GetReseau3D();
    surface.SetGrandeur("C", 5, 1, -1, "");
    surface.SetParametreYNombre("k2", 1, 1.0, 1.0, 1);
    // A single value of k2 makes no surface. The call still returns 1, but the table is one cell
    // at 0, and that one-row shape is how an absent surface is recognised.
    EXPECT_EQ(m.CalculerReseau3D(), 1);
    EXPECT_EQ(surface.GetValeurs().GetNbLignes(), 1);
    EXPECT_EQ(surface.GetValeurs().GetElement(0, 0), 0.0);

    surface.SetParametreYNombre("k2", 1, 1.0, 3.0, 3);
    // Puts [A] back to 1 after the 0.7 written above and holds it there, so that [B] settles at a
    // constant level instead of decaying.
    m.GetEtapes().SetConcentrationInitiale(0, 1.0, true);
    ASSERT_EQ(m.CalculerReseau3D(), 3);
    const matrice& table = surface.GetValeurs();
    // Rows are the run's times and columns the values of k2, here 1, 2 and 3.
    ASSERT_EQ(table.GetNbLignes(), 101);
    ASSERT_EQ(table.GetNbColonnes(), 3);
    // [A] held constant at 1: [B] tends to k1/k2.
    EXPECT_NEAR(table.GetElement(100, 2), 1.0 / 3.0, 1e-6);
    // The last run used k2 = 3. Reading 2 again, with [A] still marked constant, shows that the
    // surface gave the study its own parameters back.
    EXPECT_EQ(m.GetEtapes().GetConstante(1), 2.0);
    EXPECT_TRUE(m.GetEtapes().IsConcentrationConstante(0));

    // A derived surface puts each value on the row of its own time.
    surface.SetGrandeur("C", 5, 1, 1500, "");
    ASSERT_EQ(m.CalculerReseau3D(), 3);
    // [B] is 0 at t = 0, so its logarithm does not exist and the cell stays at 0. The later values
    // must not move up to fill the gap: the end of the run is still on row 100, with ln(1/3),
    // about -1.0986.
    EXPECT_EQ(surface.GetValeurs().GetElement(0, 0), 0.0) << "ln 0 has no value at t = 0";
    EXPECT_NEAR(surface.GetValeurs().GetElement(100, 2), std::log(1.0 / 3.0), 1e-5);
}

TEST(CourbesCinetique, FreshGraphAndFamily) {
    CCinetiqueReaction r;
    ASSERT_EQ(r.SetEquation("A = B"), 0);
    ASSERT_EQ(r.SetLoiVitesse("k*[A]"), 0);
    r.SetConstanteVitesse(0, 0.3);
    r.m_grandeur = CCinetiqueReaction::kConcentration;
    r.SetGrandeurMolaire(0, 1.0);
    r.SetNom("Premier ordre");
    r.SetID(6);
    r.SetPrecision(5);
    ASSERT_TRUE(r.Calculer());
    CDataGraphe g = grapheAttache(6);
    r.PlotGraphe(g);
    EXPECT_EQ(g.GetTitre(), "Premier ordre");
    EXPECT_EQ(g.GetTitreAxe(CDataGraphe::kAxeX), "t (s)");
    EXPECT_EQ(g.GetTitreAxe(CDataGraphe::kAxeY), "C (mol/L)");
    EXPECT_EQ(legendes(g), (std::vector<std::string>{"C"}));
    EXPECT_EQ(nbPoints(g.m_courbes[0]), 101);
    EXPECT_EQ(g.GetInfoGraphe().m_legendesAffichees, 0);
    EXPECT_EQ(g.m_texteEtude, "C");

    // A set-up graph with a secondary axis of its own: two curves, the second on YY.
    g.PrepareRedraw(true, false, -1);
    g.GetInfoGraphe().m_modeYY = 2;
    g.GetAxeYY().m_transformation = 1500;
    r.SetTrace(1);
    r.PlotGraphe(g);
    // The main axis and the secondary axis each carry their own transformation, so the one
    // quantity is drawn twice: C against the first and ln(C) against the second.
    ASSERT_EQ(g.m_courbes.GetSize(), 2);
    EXPECT_EQ(g.m_courbes[1].GetLegende().GetNom(), "ln(C)");
    EXPECT_EQ(g.m_courbes[1].m_axeVertical, 2);
    // Point 10 is at t = 1 s, where C = exp(-0.3 x 1), so ln(C) is -0.3.
    EXPECT_NEAR(ordonnee(g.m_courbes[1], 10), -0.3, 1e-7);

    // 1/C is in L/mol, the inverse of the concentration's unit.
    g.PrepareRedraw(true, false, -1);
    g.GetInfoGraphe().m_modeYY = 0;
    g.GetAxeY().m_transformation = 1300;
    r.PlotGraphe(g);
    EXPECT_EQ(g.GetTitreAxe(CDataGraphe::kAxeY), "1/C (L/mol)");

    // A family by value table: every parameter from the table's row, captions numbered.
    CDataReseau& reseau = r.GetReseau();
    // Each row of the table is one curve and each column one parameter, in the order k, [A], [B].
    // The first curve has k = 0.1 from [A] = 1, the second k = 0.2 from [A] = 0.5.
    matrice tableau(2, 3);
    tableau.GetElement(0, 0) = 0.1;
    tableau.GetElement(0, 1) = 1.0;
    tableau.GetElement(1, 0) = 0.2;
    tableau.GetElement(1, 1) = 0.5;
    reseau.SetParametreTableau("série ", tableau);
    reseau.SetValeurs({0.3, 1.0, 0.0});
    reseau.SetEtat(1);
    ASSERT_EQ(r.CalculerReseau(), 2);
    // Curve 1 at its last point, t = 10: 0.5 x exp(-0.2 x 10), about 0.0677. Had the run used the
    // 0.3 and 1.0 given to SetValeurs, the result would be about 0.0498.
    EXPECT_NEAR(reseau.GetOrdonnee(1, 100), 0.5 * std::exp(-2.0), 1e-3);
    CDataGraphe f = grapheAttache(6);
    f.SetPlotMarker(1);
    r.PlotGraphe(f);
    EXPECT_EQ(legendes(f), (std::vector<std::string>{"série 1", "série 2"}));
}

TEST(CourbesCinetique, HandOverThroughTheDocument) {
    // The profile and the folder are declared before the document because locals are destroyed in
    // reverse order: the document goes first, while both still exist.
    doctest::ProfileScope profile;
    doctest::TempFolder folder;
    CMolvariaDoc doc;

    CCinetiqueReaction r;
    r.SetEquation("A = B");
    r.SetLoiVitesse("k*[A]");
    r.m_grandeur = CCinetiqueReaction::kConcentration;
    r.SetGrandeurMolaire(1, 1.0);
    r.m_uniteTemps = 1;
    r.SetID(11);
    ASSERT_TRUE(r.Calculer());
    ASSERT_TRUE(doc.PlotCinetique(r, 0));
    const CDataGraphe& g = *doc.GetGrapheAt(0);
    EXPECT_EQ(g.m_modeEtude, 1) << "the graph takes the time unit";
    EXPECT_EQ(g.GetTitreAxe(CDataGraphe::kAxeX), "t (min)");
    ASSERT_EQ(g.m_courbes.GetSize(), 1);
    ASSERT_NE(doc.GetCinetique(), nullptr);
    EXPECT_EQ(r.GetTrace(), 1) << "the page's study is marked plotted";

    CMecanisme m = consecutif();
    m.SetID(12);
    ASSERT_TRUE(m.Calculer());
    ASSERT_TRUE(doc.PlotMecanisme(m, 0));
    // The mechanism goes to the same index 0 as the reaction before it, so the graph is fetched
    // again. What is expected of the reaction's graph has to be checked before PlotMecanisme.
    const CDataGraphe& gm = *doc.GetGrapheAt(0);
    EXPECT_EQ(gm.m_listesLabels[0], (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(legendes(gm), (std::vector<std::string>{"[A]", "[B]", "[C]"}));
    ASSERT_NE(doc.GetMecanisme(), nullptr);
    // The rows are there without a new Calculer, so the document received the finished run along
    // with the definition of the mechanism.
    EXPECT_EQ(dynamic_cast<CMecanisme*>(doc.GetMecanisme())->GetNbLignes(), 101);
}

} // namespace

namespace {

// The first order study with C(t) = exp(-0.3 t), not yet run and without an id: each test calls
// Calculer itself and sets the id it plots under.
CCinetiqueReaction premierOrdre() {
    CCinetiqueReaction r;
    r.SetEquation("A = B");
    r.SetLoiVitesse("k*[A]");
    r.SetConstanteVitesse(0, 0.3);
    r.m_grandeur = CCinetiqueReaction::kConcentration;
    r.SetGrandeurMolaire(0, 1.0);
    r.SetNom("Premier ordre");
    r.SetPrecision(5);
    return r;
}

// A run is not stored with the document: a reopened study's curves drawn again (a presentation confirmed, say)
// come from a new run, the same as the teacher's, not from nothing.
TEST(CourbesCinetique, ReopenedStudyDrawsItsCurvesAgain) {
    doctest::ProfileScope profile;
    doctest::TempFolder folder;
    CMolvariaDoc doc;
    CCinetiqueReaction r = premierOrdre();
    r.SetID(7);
    r.SetDefini(1);
    ASSERT_TRUE(r.Calculer());
    ASSERT_TRUE(doc.PlotCinetique(r, 0));
    // A copy, not a reference, so the reference curve does not depend on what later happens to the
    // graph.
    const CDataCourbe trace = doc.GetGrapheAt(0)->m_courbes[0];
    ASSERT_EQ(nbPoints(trace), 101);
    const std::string chemin = folder.Path("Cinetique.mvr");
    ASSERT_TRUE(doc.OnSaveDocument(chemin));

    CMolvariaDoc relu;
    ASSERT_TRUE(relu.OnOpenDocument(chemin));
    relu.GetGrapheAt(0)->PrepareRedraw(true, false, -1);
    relu.ReplotGraphe(0);
    ASSERT_EQ(relu.GetGrapheAt(0)->m_courbes.GetSize(), 1);
    const CDataCourbe& redessinee = relu.GetGrapheAt(0)->m_courbes[0];
    ASSERT_EQ(nbPoints(redessinee), 101);
    // Samples points 0, 25, 50, 75 and 100, both ends included. The two counts asserted before
    // this make the unchecked reads in ordonnee valid.
    for (int i = 0; i < 101; i += 25)
        EXPECT_DOUBLE_EQ(ordonnee(redessinee, i), ordonnee(trace, i)) << i;
}

TEST(CourbesCinetique, MemorisedRunsResultsAndSurface) {
    CCinetiqueReaction r = premierOrdre();
    ASSERT_TRUE(r.Calculer());
    double t0, t1, g0, g1, c0, c1;
    // Fills the ends of the time range, then the lowest and the highest value of the quantity. C
    // only decreases, so its lowest value is the one at t = 10, exp(-3), and its highest the
    // starting 1.
    EXPECT_EQ(r.GetBornes(t0, t1, g0, g1, c0, c1), 0);
    EXPECT_NEAR(t1, 10.0, 1e-9);
    EXPECT_DOUBLE_EQ(g1, 1.0);
    EXPECT_NEAR(g0, std::exp(-3.0), 1e-7);
    // Six runs at most are kept: the seventh call still answers 6. The seven runs are identical,
    // so the label of entry 0 cannot tell which of them were kept.
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(r.MemoriserCalcul(), std::min(i, 6));
    EXPECT_EQ(r.GetLabelMemoire(0), "Premier ordre : T = 298.000 K ; [A] = 1.000 ; [B] = 0.000 mol/L.");
    EXPECT_EQ(r.GetLabelMemoire(6), "");

    // G(t + delta t) against G(t) on a set-up graph: one curve, its own titles.
    r.SetID(8);
    CDataGraphe g = grapheAttache(8);
    g.m_proprietaireAxes = 0;
    g.GetInfoGraphe().m_modeYY = 2;
    g.GetAxeY().m_transformation = 1800;
    // The text is the delta t, typed with a decimal comma. The curve steps by this delta and not
    // by the run's 0.1, so a run of 10 gives the pairs starting at 0, 2.5, 5 and 7.5.
    g.GetAxeY().SetFonction("2,5");
    r.PlotGraphe(g);
    EXPECT_EQ(g.GetTitreAxe(CDataGraphe::kAxeX), "C(t)");
    EXPECT_EQ(g.GetTitreAxe(CDataGraphe::kAxeY), "C(t + delta t)");
    ASSERT_EQ(g.m_courbes.GetSize(), 1);
    EXPECT_EQ(g.m_courbes[0].GetLegende().GetNom(), "C(t + delta t)");
    ASSERT_EQ(nbPoints(g.m_courbes[0]), 4) << "from (G(0), G(2.5)) to (G(7.5), G(10))";
    // Reference: each point steps [A] by exp(-0.3 x 2.5).
    const CDoublePoint& p = *g.m_courbes[0].m_segments[0].m_points.GetAt(1);
    // Point 1 has C(2.5) as abscissa and C(5) as ordinate, so their ratio is exp(-0.3 x 2.5)
    // whatever the starting concentration.
    EXPECT_NEAR(p.m_y / p.m_x, std::exp(-0.75), 1e-7);

    std::vector<std::string> titres;
    matrice table;
    // The false only says that nothing displayed the results. The titles and the table are filled
    // all the same, which lets the checks below read them.
    EXPECT_FALSE(r.AfficherResultats(titres, table)) << "no presenter installed";
    EXPECT_EQ(titres, (std::vector<std::string>{"t", "C (mol/L)"}));
    EXPECT_EQ(table.GetNbLignes(), 101);

    // Surface over k1: values by index, one column per declared value.
    CDataReseau3D& surface = r.GetReseau3D();
    surface.SetGrandeur("C", 1000, 0, -1, "");
    surface.SetParametreYNombre("k1", 0, 0.1, 0.3, 3);
    surface.SetListeValeurs({0.3, 1.0, 0.0});
    ASSERT_EQ(r.CalculerReseau3D(), 3);
    const matrice& valeurs = surface.GetValeurs();
    ASSERT_EQ(valeurs.GetNbColonnes(), 3);
    ASSERT_EQ(valeurs.GetNbLignes(), 101);
    // The columns stand for k1 = 0.1, 0.2 and 0.3. At t = 10 the first gives exp(-1) and the last
    // exp(-3).
    EXPECT_NEAR(valeurs.GetElement(100, 0), std::exp(-1.0), 1e-7);
    EXPECT_NEAR(valeurs.GetElement(100, 2), std::exp(-3.0), 1e-7);
    EXPECT_EQ(r.GetConstanteVitesse(0), 0.3) << "parameters given back";
}

} // namespace

namespace {

// A family or a surface names a rate constant as the rate law and the set-up do.
TEST(CourbesCinetique, VariableParametersNameTheRateConstantsAsTheLaw) {
    struct Case {
        const char* equation;
        const char* loi;
        std::vector<std::string> constantes;
    };
    const Case cases[] = {
        {"A = B", "k*[A]", {"k"}},
        {"A = B", "k1*[A]-k2*[B]", {"k1", "k2"}},
        {"A = B", "kf*[A]-kr*[B]", {"kf", "kr"}},
        // One name used twice: numbered, so the two stay apart.
        {"A = B", "k*[A]-k*[B]", {"k1", "k2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loi);
        CCinetiqueReaction r;
        r.SetEquation(c.equation);
        r.SetLoiVitesse(c.loi);
        std::vector<std::string> premiere, labels, unites;
        std::vector<int> codes;
        std::vector<double> valeurs;
        r.GetParametresVariables(premiere, labels, unites, codes, valeurs);
        std::vector<std::string> constantes;
        // The list mixes the rate constants with the other parameters, the species among them.
        // Code 44 marks the constants, so the comparison does not depend on what else is listed.
        for (std::size_t i = 0; i < labels.size(); ++i)
            if (codes[i] == 44) constantes.push_back(labels[i]);
        EXPECT_EQ(constantes, c.constantes);
    }
}

} // namespace

namespace {

// The user mode of a test, given back at the end.
class ModeUtilisateur {
public:
    // The initialiser list runs before the body, so the previous mode is read before the new one
    // replaces it.
    explicit ModeUtilisateur(int mode) : m_precedent(GetUserMode()) { SetUserMode(mode); }
    ~ModeUtilisateur() { SetUserMode(m_precedent); }
    // A copy would put the previous mode back twice, the second time perhaps over a mode set
    // since, so copying is ruled out.
    ModeUtilisateur(const ModeUtilisateur&) = delete;
    ModeUtilisateur& operator=(const ModeUtilisateur&) = delete;

private:
    int m_precedent;
};

// What a family and a surface of a kinetics study hold and compute, read through the study's parameter list.
struct Calcul {
    std::vector<std::string> labels;
    std::vector<std::string> courbes;
    std::vector<double> surface; // last row of the surface
};

// Takes the study by value: the runs write into the copy and the caller can reuse its study for
// the next case. EXPECT is used throughout because the ASSERT macros return without a value and
// cannot stand in a function that returns one.
template <class Etude> Calcul calculer(Etude etude) {
    Calcul c;
    std::vector<std::string> premiere, unites;
    std::vector<int> codes;
    std::vector<double> valeurs;
    etude.GetParametresVariables(premiere, c.labels, unites, codes, valeurs);
    EXPECT_GT(etude.CalculerReseau(), 0);
    for (int i = 0; i < etude.GetReseau().GetNbCourbesCalculees(); ++i)
        c.courbes.push_back(etude.GetReseau().GetCourbe(i));
    EXPECT_GT(etude.CalculerReseau3D(), 0);
    const matrice& s = etude.GetReseau3D().GetValeurs();
    // Keeps one number for each column, the value at the end of the run, where a changed parameter
    // has had the longest time to act.
    for (int j = 0; j < s.GetNbColonnes(); ++j)
        c.surface.push_back(s.GetElement(s.GetNbLignes() - 1, j));
    return c;
}

// A -> B <=> C, k1 with an activation energy, followed by [A]; a family by table over both constants and a
// surface over k2.
CCinetiqueReaction reactionReversible() {
    CCinetiqueReaction r;
    EXPECT_EQ(r.SetEquation("A = B"), 0);
    EXPECT_EQ(r.SetLoiVitesse("k1*[A]-k2*[B]"), 0);
    r.SetConstanteVitesse(0, 0.5);
    r.SetConstanteVitesse(1, 0.1);
    // The activation energy makes the temperature a parameter, at the head of the list. It moves
    // k1 to position 1 and k2 to position 2, the positions used for the table and the surface
    // below.
    r.SetEnergieActivation(0, 5000.0);
    r.SetGrandeurMolaire(0, 1.0);
    r.m_grandeur = CCinetiqueReaction::kConcentration;
    r.SetEspeceSuivie(0);
    r.SetPrecision(2);
    r.SetDefini(1);
    r.PreparerCalcul();
    std::vector<std::string> premiere, labels, unites;
    std::vector<int> codes;
    std::vector<double> valeurs;
    r.GetParametresVariables(premiere, labels, unites, codes, valeurs);
    EXPECT_EQ(labels, (std::vector<std::string>{"Température", "k1", "k2", "[A]", "[B]"}));
    matrice tableau(2, 5);
    // Both rows start from the study's present values. The second then changes the two constants
    // only, k1 from 0.5 to 2 and k2 from 0.1 to 0.4, so the two curves differ through the
    // constants alone.
    for (int l = 0; l < 2; ++l)
        for (int k = 0; k < 5; ++k)
            tableau.GetElement(l, k) = valeurs[static_cast<std::size_t>(k)];
    tableau.GetElement(1, 1) = 2.0;
    tableau.GetElement(1, 2) = 0.4;
    CDataReseau& reseau = r.GetReseau();
    reseau.SetParametreTableau(NomColonnesReseau(labels), tableau);
    reseau.SetValeurs(valeurs);
    reseau.SetEtat(1);
    CDataReseau3D& surface = r.GetReseau3D();
    surface.SetGrandeur("[A]", 0, 0, 1000, "");
    surface.SetParametreYNombre("k2", 2, 0.1, 0.5, 3);
    surface.SetListeValeurs(valeurs);
    return r;
}

} // namespace

// Hiding a study's rate constants changes what a student is shown of the family and surface parameters,
// never which parameter a stored value or column belongs to: the family and surface compute the same curves
// under every code, in either mode.
TEST(CourbesCinetique, StudentModeHoldsEveryFamilyParameterInItsPlace) {
    doctest::ProfileScope profile;
    CMolvariaDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(MOLVARIA_TEST_DATA_DIR "/document/MecanismeReseau3DMemorise.mvr"));
    const auto* stocke = doc.GetStoredStudy<CMecanisme>(KindSimulation::mecanisme, 0);
    ASSERT_NE(stocke, nullptr);
    CMecanisme mecanisme = *stocke;
    ASSERT_EQ(mecanisme.GetEtapes().GetNbEtapes(), 3);
    // The surface over k3, the last constant.
    mecanisme.GetReseau3D().SetGrandeur("[C]", 0, 2, 1000, "");
    mecanisme.GetReseau3D().SetParametreYNombre("k3", 2, 0.05, 0.5, 3);
    std::vector<std::string> premiere, labels, unites;
    std::vector<int> codes;
    std::vector<double> valeurs;
    mecanisme.GetParametresVariables(premiere, labels, unites, codes, valeurs);
    mecanisme.GetReseau3D().SetListeValeurs(valeurs);
    const CCinetiqueReaction reaction = reactionReversible();

    // The reference results are computed with nothing else changed, before any hidden code or user
    // mode is set. Each case below is compared with them for exact equality.
    const Calcul mecanismeVisible = calculer(mecanisme);
    const Calcul reactionVisible = calculer(reaction);
    ASSERT_EQ(mecanismeVisible.labels, (std::vector<std::string>{"k1", "k2", "k3", "[A]", "[B]", "[C]"}));
    // Two empty lists would compare equal, so the comparisons below mean something only if the
    // reference family has curves.
    ASSERT_FALSE(mecanismeVisible.courbes.empty());

    struct Cas {
        const char* nom;
        int code;
        int mode;
        bool constantesCachees; // the rate constants' values kept from the user
    };
    // The codes add up: 1 hides the mechanism, 2 the constants, 3 both. The constants are kept
    // from the user only when the code contains 2 and the mode is the student's.
    const Cas mecanismes[] = {
        {"mechanism hidden, teacher", 1, kModeProf, false},
        {"constants hidden, teacher", 2, kModeProf, false},
        {"both hidden, teacher", 3, kModeProf, false},
        {"mechanism hidden, student", 1, kModeEleve, false},
        {"constants hidden, student", 2, kModeEleve, true},
        {"both hidden, student", 3, kModeEleve, true},
    };
    for (const Cas& c : mecanismes) {
        SCOPED_TRACE(std::string("mécanisme: ") + c.nom);
        CMecanisme m = mecanisme;
        ASSERT_TRUE(m.SetCache(c.code));
        // Set inside the loop body, so the previous mode is back before the next case starts, also
        // when an assertion leaves the test early.
        const ModeUtilisateur mode(c.mode);
        const Calcul cache = calculer(m);
        EXPECT_EQ(cache.labels, mecanismeVisible.labels);
        EXPECT_EQ(cache.courbes, mecanismeVisible.courbes);
        EXPECT_EQ(cache.surface, mecanismeVisible.surface);
        EXPECT_EQ(m.GetParametresVariablesCaches(),
                  (std::vector<bool>{c.constantesCachees, c.constantesCachees, c.constantesCachees, false,
                                     false, false}));
    }
    // For a reaction 1 is the rate law, 2 the constants, 4 the energies, and 7 = 1 + 2 + 4
    // everything. In the flags expected below, the temperature in position 0 is never hidden.
    const Cas reactions[] = {
        {"rate law hidden, student", 1, kModeEleve, false},
        {"constants hidden, teacher", 2, kModeProf, false},
        {"constants hidden, student", 2, kModeEleve, true},
        {"energies hidden, student", 4, kModeEleve, false},
        {"everything hidden, student", 7, kModeEleve, true},
    };
    for (const Cas& c : reactions) {
        SCOPED_TRACE(std::string("cinétique: ") + c.nom);
        CCinetiqueReaction r = reaction;
        ASSERT_TRUE(r.SetCache(c.code));
        const ModeUtilisateur mode(c.mode);
        const Calcul cache = calculer(r);
        EXPECT_EQ(cache.labels, reactionVisible.labels);
        EXPECT_EQ(cache.courbes, reactionVisible.courbes);
        EXPECT_EQ(cache.surface, reactionVisible.surface);
        EXPECT_EQ(r.GetParametresVariablesCaches(),
                  (std::vector<bool>{false, c.constantesCachees, c.constantesCachees, false, false}));
    }
}

// A mechanism family or surface stored while an earlier version left the constants out of the list under a
// hidden-data code numbers the species alone: opened, each value and column is back with its parameter.
TEST(CourbesMecanisme, StudentModeHoldsAFamilyStoredWithoutTheConstants) {
    struct Cas {
        const char* nom;
        int code;
        bool tableau;
        bool remis;
    };
    const Cas cas[] = {{"range over [B], constants hidden", 2, false, true},
                       {"table, mechanism hidden", 1, true, true},
                       {"nothing hidden: the list always held the constants", 0, false, false}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CMecanisme m = consecutif(1.0, 2.0);
        ASSERT_TRUE(m.SetCache(c.code));
        // As the earlier version stored it: [A], [B], [C] only.
        const std::vector<double> especes = {1.0, 0.0, 0.0};
        CDataReseau& reseau = m.GetReseau();
        matrice tableau(2, 3);
        tableau.GetElement(0, 0) = 1.0;
        tableau.GetElement(1, 0) = 2.0;
        if (c.tableau)
            reseau.SetParametreTableau(NomColonnesReseau({"[A]", "[B]", "[C]"}), tableau);
        else
            reseau.SetParametreNombre("[B]", 1, 0.1, 0.3, 3);
        reseau.SetValeurs(especes);
        reseau.SetEtat(1);
        m.GetReseau3D().SetParametreYNombre("[C]", 2, 0.0, 1.0, 2);
        m.GetReseau3D().SetListeValeurs(especes);

        CArchive ecrit;
        m.Serialize(ecrit);
        // The same Serialize writes into an empty archive and reads from one built on a buffer.
        // TakeBuffer passes on the bytes just written, so nothing goes through a file.
        CArchive lu(ecrit.TakeBuffer());
        CMecanisme relu;
        relu.Serialize(lu);

        const CDataReseau& r = relu.GetReseau();
        // Restored, the list gets the mechanism's own constants in front of the species: 1 and 2,
        // then 1, 0, 0. With code 0 the three values are left as stored, since such a list was
        // never short.
        const std::vector<double> attendu = c.remis ? std::vector<double>{1.0, 2.0, 1.0, 0.0, 0.0} : especes;
        EXPECT_EQ(r.GetValeurs(), attendu);
        EXPECT_EQ(relu.GetReseau3D().GetListeValeurs(), attendu);
        // Two constants come in at the head, so each stored position moves by 2: [B] from 1 to 3,
        // [C] from 2 to 4.
        const int decalage = c.remis ? 2 : 0;
        std::string nom;
        int id = -1;
        double debut = 0.0, fin = 0.0, pas = 0.0;
        relu.GetReseau3D().GetParametreY(nom, id, debut, fin, pas);
        EXPECT_EQ(id, 2 + decalage);
        if (c.tableau) {
            EXPECT_EQ(r.GetNomParametre(), NomColonnesReseau({"k1", "k2", "[A]", "[B]", "[C]"}));
            // The three stored columns plus one for each constant. The added columns repeat the
            // mechanism's k1 and k2 in the rows, while the species columns keep their own values,
            // such as [A] = 2 in the second row.
            ASSERT_EQ(r.GetTableau().GetNbColonnes(), 5);
            EXPECT_EQ(r.GetValeurTableau(1, 0), 1.0) << "k1 of row 2";
            EXPECT_EQ(r.GetValeurTableau(1, 1), 2.0) << "k2 of row 2";
            EXPECT_EQ(r.GetValeurTableau(1, 2), 2.0) << "[A] of row 2";
        } else {
            EXPECT_EQ(r.GetIdParametre(), 1 + decalage);
            EXPECT_EQ(r.GetNomParametre(), "[B]");
        }
    }
}
