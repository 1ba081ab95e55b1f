#include "PotpHTestSupport.h"

#include "core/graph2d/Construction.h"
#include "core/graph2d/DataCourbe.h"
#include "core/platform/Archive.h"

#include <algorithm>
#include <cmath>

namespace {

// Reference: ideal-solution relations written from the constants, independently of the frontier code.
double pHPrecipitation(double pKs, double C, int nOH) {
    // Ks = [M][OH-]^n with [M] = C at the first grain.
    return 14.0 + (-pKs - std::log10(C)) / nOH;
}

} // namespace

TEST_F(PotpHFixture, TriproticAcidFrontiersLieAtItsPKas) {
    Listes l;
    CDataEspece acide = Espece(200, "(PO4)3-", 5, 28);
    acide.m_nbHMax = 3;
    acide.m_formules = {"(PO4)3-", "(HPO4)2-", "(H2PO4)-", "H3PO4", ""};
    acide.m_pKa = {2.1, 7.2, 12.3, 0};
    l.Add(acide);
    l.Add(Equation(200, 201, "(PO4)3-", "X", 0.0, 2, 1, 1, 0, 0, 28)); // never used: a single degree
    CPotpH p;
    ASSERT_TRUE(Calculer(p, l, 0.1, 28));
    ASSERT_EQ(p.GetSize(), 1);
    const CDataDegre& D = p[0];
    ASSERT_EQ(D.GetSize(), 4);
    const double bornes[] = {-5, 2.1, 7.2, 12.3, 20};
    const char* formules[] = {"H3PO4", "(H2PO4)-", "(HPO4)2-", "(PO4)3-"};
    for (int j = 0; j < 4; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(D[j].m_formule, formules[j]);
        EXPECT_EQ(D[j].m_code, 50 + 3 - j);
        EXPECT_EQ(D[j].m_nbLigands, j - 3);
        EXPECT_EQ(D[j].m_nbAtomes, 1);
        EXPECT_NEAR(D[j].m_xmin, bornes[j], 1e-9);
        EXPECT_NEAR(D[j].m_xmax, bornes[j + 1], 1e-9);
    }
    EXPECT_EQ(p.m_nom, "Phosphore");
}

TEST_F(PotpHFixture, IronFrontiersFollowNernstAndSolubility) {
    const double C = 0.01;
    CPotpH p;
    ASSERT_TRUE(Calculer(p, Fer(), C, 3));
    ASSERT_EQ(p.GetSize(), 3);
    EXPECT_EQ(p.m_nbDismutations, 0);
    const double pH2 = pHPrecipitation(16.31, C, 2); // Fe(OH)2
    const double pH3 = pHPrecipitation(38.55, C, 3); // Fe(OH)3
    const CDataDegre& fe2 = p[1];
    const CDataDegre& fe3 = p[2];
    ASSERT_EQ(fe2.GetSize(), 2);
    ASSERT_EQ(fe3.GetSize(), 2);
    EXPECT_EQ(fe3[1].m_formule, "Fe(OH)3(s)");
    EXPECT_EQ(fe3[1].m_code, 39);
    EXPECT_NEAR(fe2[0].m_xmax, pH2, 1e-9);
    EXPECT_NEAR(fe3[0].m_xmax, pH3, 1e-9);
    EXPECT_EQ(fe3[0].m_xmin, -5.0);
    EXPECT_EQ(fe3[1].m_xmax, 20.0);

    // E = 0.77 + 0.06 log([Fe3+]/[Fe2+]), each concentration C or fixed by its hydroxide.
    auto fe3Libre = [&](double pH) { return pH < pH3 ? C : std::pow(10.0, -38.55) / std::pow(10.0, 3 * (pH - 14)); };
    auto fe2Libre = [&](double pH) { return pH < pH2 ? C : std::pow(10.0, -16.31) / std::pow(10.0, 2 * (pH - 14)); };
    auto nernst = [&](double pH) { return 0.77 + 0.06 * std::log10(fe3Libre(pH) / fe2Libre(pH)); };
    // The frontier between Fe(III) and Fe(II), read from the upper lists of the Fe(II) forms.
    auto frontiere = [&](double pH) {
        const CEspeceEpH* e = fe2.GetEspeceEn(pH, true);
        return e ? PotentielEn(e->GetHaut(), pH) : 1e9;
    };
    for (const double pH : {-4.0, 0.0, 1.0, 3.0, 5.0, 8.0, 12.0, 19.0}) {
        SCOPED_TRACE(pH);
        EXPECT_NEAR(frontiere(pH), nernst(pH), 1e-9);
    }
    // Fe(OH)3/Fe2+: -0.18 V per pH unit.
    const CEspeceEpH& fer2 = fe2[0];
    ASSERT_EQ(fer2.GetHaut().GetSize(), 2);
    EXPECT_NEAR(fer2.GetHaut()[1].GetPente(), -0.18, 1e-12);
    EXPECT_EQ(fer2.GetHaut()[1].m_nomOxyde, "Fe(OH)3(s)");
    EXPECT_EQ(fer2.GetHaut()[1].m_nomReduit, "Fe2+");
    EXPECT_EQ(fer2.GetHaut()[0].m_equation, Fer().equations.GetAt(0)->GetTexteEquation());
    // Each segment is in the upper list of the reduced form and the lower list of the oxidised form.
    EXPECT_EQ(fe3[1].GetBas().GetSize(), 2);
    EXPECT_TRUE(fer2.IsInitialHautPartage());

    // Fe2+/Fe: a metal/ion couple starts at E0 + 0.03 log C, then follows Fe(OH)2/Fe.
    const CEspeceEpH& metal = p[0][0];
    EXPECT_NEAR(PotentielEn(metal.GetHaut(), 0.0), -0.44 + 0.03 * std::log10(C), 1e-9);
    EXPECT_NEAR(PotentielEn(metal.GetHaut(), 10.0), -0.44 + 0.03 * std::log10(fe2Libre(10.0)), 1e-9);
}

TEST_F(PotpHFixture, ChromiumSixFrontierMovesToLowerPHOnDilution) {
    Listes l;
    l.Add(Espece(34, "Cr3+", 3, 9));
    l.Add(Espece(33, "(CrO4)2-", 6, 9));
    l.Add(Espece(32, "(Cr2O7)2-", 6, 9));
    l.Add(Equation(32, 34, "(Cr2O7)2-", "Cr3+", 1.33, 6, 1, 2, -14, 7, 9));
    // Cr2O7 2- + H2O = 2 CrO4 2- + 2 H+, K = 3e-15; equal atomic concentrations: [Cr2O7] = C/4, [CrO4] = C/2.
    struct Case {
        double C;
        int convention;
        double pH;
    };
    const Case cases[] = {
        {0.1, 0, -0.5 * std::log10(3e-15 / 0.1)},
        {0.01, 0, -0.5 * std::log10(3e-15 / 0.01)},
        {0.1, 1, -0.5 * std::log10(6e-15 / 0.1)}, // [Cr2O7] = [CrO4] = C/2
        {0.1, 2, -0.5 * std::log10(3e-15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.C + c.convention);
        CPotpH p;
        ASSERT_TRUE(Calculer(p, l, c.C, 9, 2, {}, c.convention));
        EXPECT_EQ(p.m_chrome, 1);
        ASSERT_EQ(p.GetSize(), 2);
        ASSERT_EQ(p[1].GetSize(), 2);
        EXPECT_EQ(p[1][0].m_formule, "(Cr2O7)2-");
        EXPECT_EQ(p[1][1].m_code, 33);
        EXPECT_NEAR(p[1][0].m_xmax, c.pH, 1e-9);
        EXPECT_NEAR(p[1][1].m_xmin, c.pH, 1e-9);
    }
    CPotpH p;
    ASSERT_TRUE(Calculer(p, l, 0.1, 9));
    // Cr2O7 2- + 14 H+ + 6 e- = 2 Cr3+ + 7 H2O at [Cr2O7] = C/4 and [Cr3+] = C/2.
    const double C = 0.1;
    auto nernst = [&](double pH) {
        return 1.33 + 0.06 / 6 * std::log10((C / 4) * std::pow(10.0, -14 * pH) / ((C / 2) * (C / 2)));
    };
    const CFrontiereListe& haut = p[0][0].GetHaut();
    ASSERT_EQ(haut.GetSize(), 2);
    EXPECT_NEAR(PotentielEn(haut, 2.0), nernst(2.0), 1e-9);
    EXPECT_NEAR(haut[0].GetPente(), -0.14, 1e-12);
    // CrO4 2- + 8 H+ + 3 e- = Cr3+ + 4 H2O beyond the frontier.
    EXPECT_NEAR(haut[1].GetPente(), -0.16, 1e-12);
    EXPECT_NEAR(haut[1].m_y1, haut[0].m_y2, 1e-12);
}

TEST_F(PotpHFixture, UnstableMiddleDegreeDismutates) {
    const Listes l = Cuivre(0.518, 0.161);
    const double C = 0.1;
    CPotpH p;
    int nb = -1;
    ASSERT_TRUE(p.Calculer(l.especes, l.complexes, l.equations, {}, C, 0, 0.06, 4, 2, nb));
    EXPECT_EQ(nb, 1);
    EXPECT_EQ(p.m_nbDismutations, 1);
    // Cu2+ + 2 e- = Cu, with E0 the electron-weighted mean of the two couples and [Cu2+] = C.
    const double E0 = (1 * 0.518 + 1 * 0.161) / 2;
    const double attendu = E0 + 0.06 / 2 * std::log10(C);
    const CEspeceEpH& cuivre = p[0][0];
    ASSERT_EQ(cuivre.GetDismHaut().GetSize(), 1);
    EXPECT_NEAR(cuivre.GetDismHaut()[0].m_y1, attendu, 1e-9);
    EXPECT_EQ(cuivre.GetDismHaut()[0].m_nomOxyde, "Cu2+");
    ASSERT_EQ(cuivre.GetHaut().GetSize(), 1);
    EXPECT_NEAR(PotentielEn(cuivre.GetHaut(), 7.0), attendu, 1e-9);
    EXPECT_EQ(cuivre.GetHaut()[0].m_x1, -5.0);
    EXPECT_EQ(cuivre.GetHaut()[0].m_x2, 20.0);
    EXPECT_NEAR(PotentielEn(p[2][0].GetBas(), 3.0), attendu, 1e-9);
    // The middle degree has no domain left; the diagram before dismutation keeps its lines.
    EXPECT_EQ(p[1][0].GetHaut().GetSize(), 0);
    EXPECT_EQ(p[1][0].GetBas().GetSize(), 0);
    ASSERT_EQ(cuivre.GetInitialHaut().GetSize(), 1);
    EXPECT_NEAR(PotentielEn(cuivre.GetInitialHaut(), 0.0), 0.518 + 0.06 * std::log10(C), 1e-9);
    EXPECT_NEAR(PotentielEn(p[1][0].GetInitialHaut(), 0.0), 0.161, 1e-9);

    // Without the unstable degree nothing dismutates.
    CPotpH stable;
    ASSERT_TRUE(Calculer(stable, Fer(), 0.1, 3));
    EXPECT_EQ(stable.m_nbDismutations, 0);
}

TEST_F(PotpHFixture, DismutationLineCrossingInsideAnOverlap) {
    // Two lines crossing at x = 4 on [-5, 20]: the Cu(I) degree is unstable only right of the crossing. Without
    // complexes the pX diagram has the same lines, its lists walked from right to left.
    // D0/D1 rises (H+ on the reductant's side), D1/D2 is flat at 0.4.
    const Listes l = Cuivre(0.16, 0.4, 1);
    for (const int abscisse : {2, 150}) {
        SCOPED_TRACE(abscisse);
        CPotpH p;
        ASSERT_TRUE(Calculer(p, l, 1.0, 4, abscisse, {}, 2));
        ASSERT_EQ(p.m_nbDismutations, 1);
        const CFrontiereListe& g = p[0][0].GetDismHaut();
        ASSERT_EQ(g.GetSize(), 1);
        EXPECT_NEAR(g[0].m_x1, 4.0, 1e-9);
        EXPECT_NEAR(g[0].m_y1, 0.4, 1e-9);
        EXPECT_EQ(g[0].m_x2, 20.0);
        // One electron and one atom on each side: the mean of the two lines.
        EXPECT_NEAR(g[0].m_y2, (0.16 + 0.06 * 20 + 0.4) / 2, 1e-9);
        // The rebuilt upper list of Cu: its own line up to 4, then the dismutation line.
        const CFrontiereListe& haut = p[0][0].GetHaut();
        ASSERT_EQ(haut.GetSize(), 2);
        EXPECT_NEAR(PotentielEn(haut, 0.0), 0.16, 1e-9);
        EXPECT_NEAR(PotentielEn(haut, 10.0), (0.16 + 0.6 + 0.4) / 2, 1e-9);
        EXPECT_NEAR(PotentielEn(p[2][0].GetBas(), 10.0), (0.16 + 0.6 + 0.4) / 2, 1e-9);
        // Cu+ keeps its domain left of 4 only.
        ASSERT_EQ(p[1][0].GetHaut().GetSize(), 1);
        EXPECT_NEAR(p[1][0].GetHaut()[0].m_x1, -5.0, 1e-9);
        EXPECT_NEAR(p[1][0].GetHaut()[0].m_x2, 4.0, 1e-9);
    }
}

TEST_F(PotpHFixture, PXDiagramRemovesAComplexThatNeverPredominates) {
    Listes l;
    l.Add(Espece(6, "Ag", 0, 2, 1));
    l.Add(Espece(5, "Ag+", 1, 2));
    l.Add(Equation(5, 6, "Ag+", "Ag", 0.799, 1, 1, 1, 0, 0, 2));
    l.Add(Complexe(5, 150, "Ag+", "NH3", 0, 0, 0, {3.3, 7.2}));
    const double C = 0.01;
    CPotpH p;
    ASSERT_TRUE(Calculer(p, l, C, 2, 150));
    ASSERT_EQ(p.GetSize(), 2);
    const CDataDegre& ag1 = p[1];
    ASSERT_EQ(ag1.GetSize(), 2);
    EXPECT_EQ(ag1[1].m_formule, "Ag+");
    EXPECT_EQ(ag1[0].m_nbLigands, 2);
    // Ag(NH3)2+ = Ag+ + 2 NH3 at equal concentrations: pNH3 = log beta2 / 2.
    EXPECT_NEAR(ag1[0].m_xmax, 7.2 / 2, 1e-9);
    // E = 0.799 + 0.06 log [Ag+], [Ag+] = C, or C / (beta2 [NH3]^2) where the complex predominates.
    auto nernst = [&](double pX) {
        const double ag = pX > 3.6 ? C : C / (std::pow(10.0, 7.2) * std::pow(10.0, -2 * pX));
        return 0.799 + 0.06 * std::log10(ag);
    };
    const CFrontiereListe& haut = p[0][0].GetHaut();
    for (const double pX : {-3.0, 1.0, 3.0, 5.0, 15.0}) {
        SCOPED_TRACE(pX);
        EXPECT_NEAR(PotentielEn(haut, pX), nernst(pX), 1e-9);
    }
}

TEST_F(PotpHFixture, SelectionMaskAndFailures) {
    CPotpH p;
    int k = 0;
    p.m_masque = {1, 0};
    EXPECT_TRUE(p.IsEspeceSelectionnee(k));
    EXPECT_FALSE(p.IsEspeceSelectionnee(k));
    EXPECT_TRUE(p.IsEspeceSelectionnee(k)); // beyond the mask
    EXPECT_EQ(k, 3);

    // Leaving out Fe2+ puts Fe(III) right above Fe(0): no half-equation between them.
    CPotpH sansFe2;
    EXPECT_FALSE(Calculer(sansFe2, Fer(), 0.1, 3, 2, {1, 0, 1}));
    CPotpH sansFe;
    EXPECT_TRUE(Calculer(sansFe, Fer(), 0.1, 3, 2, {0}));
    EXPECT_EQ(sansFe.GetSize(), 2);
    CPotpH nul;
    EXPECT_FALSE(Calculer(nul, Fer(), 0.0, 3));
    EXPECT_FALSE(Calculer(nul, Fer(), std::nan(""), 3));
    Listes vide;
    EXPECT_TRUE(Calculer(nul, vide, 0.1, 3));
    EXPECT_EQ(nul.GetSize(), 0);

    // The chromate species takes no mask entry: the 0 after it deselects the next species.
    Listes cr;
    cr.Add(Espece(33, "(CrO4)2-", 6, 9));
    cr.Add(Espece(32, "(Cr2O7)2-", 6, 9));
    cr.Add(Espece(34, "Cr3+", 3, 9));
    cr.Add(Equation(32, 34, "(Cr2O7)2-", "Cr3+", 1.33, 6, 1, 2, -14, 7, 9));
    CPotpH chrome;
    ASSERT_TRUE(Calculer(chrome, cr, 0.1, 9, 2, {1, 0}));
    ASSERT_EQ(chrome.GetSize(), 1);
    EXPECT_EQ(chrome[0].GetSize(), 2);
}

TEST_F(PotpHFixture, CopiesAndArchiveKeepTheSystem) {
    CPotpH p;
    ASSERT_TRUE(Calculer(p, Fer(), 0.01, 3, 2, {1, 1, 1}));
    p.m_reserve = 7;
    CPotpH copie(p);
    ASSERT_TRUE(copie.Recalculer());
    EXPECT_EQ(copie.GetSize(), 3);
    EXPECT_EQ(copie.GetEspeces().GetSize(), 3);

    CArchive out;
    out.WriteObject(&p);
    CArchive in(out.Buffer());
    auto lu = in.ReadObjectAs<CPotpH>();
    ASSERT_TRUE(lu);
    EXPECT_EQ(in.BytesLeft(), 0u);
    EXPECT_EQ(lu->m_C, 0.01);
    EXPECT_EQ(lu->m_masque, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(lu->m_reserve, 7);
    EXPECT_EQ(lu->m_nom, "Fer");
    ASSERT_EQ(lu->GetSize(), 3);
    EXPECT_TRUE((*lu)[1][0].IsInitialHautPartage());
    // The species list moves its id counter past its ids on reading; from then on the bytes are stable.
    CArchive encore;
    encore.WriteObject(lu.get());
    CArchive relu(encore.Buffer());
    auto lu2 = relu.ReadObjectAs<CPotpH>();
    CArchive troisieme;
    troisieme.WriteObject(lu2.get());
    EXPECT_EQ(troisieme.Buffer(), encore.Buffer());
    EXPECT_EQ(encore.Buffer().size(), out.Buffer().size());
    // A stored system recomputes from its own lists, whatever the database holds now.
    m_base.GetSystemeRedoxListe()->FillDefault();
    ASSERT_TRUE(lu->Recalculer());
    EXPECT_NEAR((*lu)[2][0].m_xmax, pHPrecipitation(38.55, 0.01, 3), 1e-9);
}

TEST_F(PotpHFixture, OutlinesCloseEachDomainAsTheDrawingRulesSay) {
    CPotpH p;
    ASSERT_TRUE(Calculer(p, Fer(), 0.01, 3));
    CDataCourbe courbe;
    CConstruction construction;
    p.TracerEspeces(false, courbe, 0, 0, 14, -1, 1.5, construction, true, true);
    EXPECT_EQ(p.GetNomsAffiches(), (std::vector<std::string>{"Fe", "Fe2+", "Fe(OH)2(s)", "Fe3+", "Fe(OH)3(s)"}));
    p.TracerEspeces(false, courbe, 2, 0, 14, -1, 1.5, construction, true, true);
    // Fe, Fe2+, Fe(OH)2(s) as two polylines (the last form of its degree), Fe3+, Fe(OH)3(s).
    ASSERT_EQ(courbe.m_segments.GetSize(), 6);
    auto premier = [&](int k) { return courbe.GetCourbe(k).m_points[0]; };
    auto dernier = [&](int k) { return courbe.GetCourbe(k).m_points[courbe.GetCourbe(k).GetCount() - 1]; };
    const CFrontiereListe& fe = p[0][0].GetHaut();
    // The first form of a degree starts on its upper frontier, not at -3 V; the lines stop at the range.
    EXPECT_EQ(premier(0).m_x, 0.0);
    EXPECT_NEAR(premier(0).m_y, PotentielEn(fe, 0.0), 1e-12);
    EXPECT_EQ(dernier(0).m_x, 14.0);
    // Fe2+ is closed on its right side at the Fe(OH)2 frontier, from the upper to the lower line.
    const CEspeceEpH& fer2 = p[1][0];
    EXPECT_NEAR(premier(1).m_x, 0.0, 1e-12);
    EXPECT_NEAR(dernier(1).m_x, 0.0, 1e-12);
    EXPECT_NEAR(dernier(1).m_y, PotentielEn(fer2.GetBas(), 0.0), 1e-12);
    // Fe3+ has no upper list: its domain is open above, closed at +3 V after its last segment.
    EXPECT_NEAR(dernier(4).m_y, 3.0, 1e-12);
    EXPECT_NEAR(dernier(4).m_x, p[2][0].m_xmax, 1e-9);

    // Labels: at the middle of the part of each domain inside the ranges.
    p.TracerEspeces(false, courbe, 3, 0, 14, -1, 1.5, construction, true, true);
    ASSERT_EQ(construction.m_nbLabels, 5);
    double x = 0, y = 0;
    std::string texte;
    int numero = 0, code = 0;
    construction.GetLabel(3, x, y, texte, numero, code);
    EXPECT_EQ(texte, "Fe3+");
    EXPECT_NEAR(x, (0 + p[2][0].m_xmax) / 2, 1e-9);
    EXPECT_NEAR(y, (PotentielEn(p[2][0].GetBas(), x) + 1.5) / 2, 1e-9);
}

// At every abscissa the diagram after dismutation keeps exactly the degrees of the lower hull of n.E against
// the degree, with each frontier on the hull, whatever the order in which the degrees vanish; the diagram
// before dismutation keeps the redox lines. The lines are the test's own, written from the constants it gives
// (all activities 1).
TEST_F(PotpHFixture, DefinitiveDiagramKeepsTheDegreesOfTheLowerHull) {
    // Chlorine forms, so that the half-equations balance, with chosen potentials; per atom the degrees are
    // -1, 0, 1 and 5. Cl2/Cl- is flat, HClO/Cl2 falls by 0.06 V per unit and ClO3-/HClO by 0.075.
    auto chlore = [](double E01, double E12, double E23) {
        Listes l;
        l.Add(Espece(8, "Cl-", -1, 11));
        l.Add(Espece(9, "Cl2", 0, 11));
        l.Add(Espece(47, "HClO", 1, 11));
        l.Add(Espece(57, "(ClO3)-", 5, 11));
        l.Add(Equation(9, 8, "Cl2", "Cl-", E01, 2, 1, 2, 0, 0, 11));
        l.Add(Equation(47, 9, "HClO", "Cl2", E12, 2, 2, 1, -2, 2, 11));
        l.Add(Equation(57, 47, "(ClO3)-", "HClO", E23, 4, 1, 1, -5, 2, 11));
        return l;
    };
    auto lignesChlore = [](double E01, double E12, double E23) {
        return [=](int k, double x) { return k == 0 ? E01 : k == 1 ? E12 - 0.06 * x : E23 - 0.075 * x; };
    };
    // Copper against ammonia: Cu(NH3)2+ below pNH3 5.4, Cu(NH3)4 2+ below 3.25.
    Listes cuivre = Cuivre(0.52, 0.16);
    cuivre.Add(Complexe(20, 150, "Cu+", "NH3", 0, 0, 0, {0, 10.8}));
    cuivre.Add(Complexe(21, 150, "Cu2+", "NH3", 0, 0, 0, {0, 0, 0, 13}));
    // E = E0 + 0.06 log([Ox]/[Red]), each free ion set by the form that predominates.
    auto lignesCuivre = [](int k, double x) {
        const double cuI = std::min(0.0, 2 * x - 10.8);
        const double cuII = std::min(0.0, 4 * x - 13);
        return k == 0 ? 0.52 + 0.06 * cuI : 0.16 + 0.06 * (cuII - cuI);
    };
    struct Cas {
        const char* nom;
        Listes listes;
        int systeme;
        int abscisse;
        std::function<double(int, double)> ligne;
    };
    const Cas cas[] = {
        // Cl2 dismutates past x = 5; HClO, stable beside Cl2 up to x = 10, dismutates beside Cl- past 6.67:
        // the second dismutation comes only after the first.
        {"Cl2 puis HClO", chlore(1.0, 1.3, 1.45), 11, 2, lignesChlore(1.0, 1.3, 1.45)},
        // HClO dismutates past x = 0 beside Cl2; Cl2, stable beside HClO up to x = 10, dismutates beside
        // ClO3- past 8.33: the triple below is examined again after the one above.
        {"HClO puis Cl2", chlore(1.0, 1.6, 1.6), 11, 2, lignesChlore(1.0, 1.6, 1.6)},
        // The same lines on a pX diagram, walked from right to left.
        {"Cl2 puis HClO, pX", chlore(1.0, 1.3, 1.45), 11, 150, lignesChlore(1.0, 1.3, 1.45)},
        {"HClO puis Cl2, pX", chlore(1.0, 1.6, 1.6), 11, 150, lignesChlore(1.0, 1.6, 1.6)},
        // Copper(I), stable as Cu(NH3)2+ below pNH3 3.9, dismutates above, complexed or not.
        {"Cu / NH3, pX", cuivre, 4, 150, lignesCuivre},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CPotpH p;
        ASSERT_TRUE(Calculer(p, c.listes, 1.0, c.systeme, c.abscisse, {}, 2));
        EXPECT_GT(p.m_nbDismutations, 0);
        int verifies = 0;
        for (double x = -4.9; x < 20.0; x += 0.07) {
            verifies += VerifierEnveloppe(p, x, c.ligne) ? 1 : 0;
            for (int k = 0; k + 1 < p.GetSize(); ++k)
                EXPECT_NEAR(FrontiereEn(p[k], true, x, true), c.ligne(k, x), 1e-9) << "x = " << x;
        }
        EXPECT_GT(verifies, 300);
    }
}
