// Titration curves in a graph, the results table, the family parameters and families of curves.

#include "core/studies/titration/Dosage.h"
#include "core/studies/titration/PointsDosage.h"

#include "../../document/DocumentTestSupport.h"
#include "core/app/UserMode.h"
#include "core/graph2d/DataGraphe.h"
#include "core/platform/Message.h"
#include "core/simulation/DataReseau.h"
#include "core/simulation/LegendeReseau.h"
#include "core/simulation/PresentateurResultats.h"
#include "core/species/ProblemTestSupport.h"
#include "core/text/Couleurs.h"
#include "core/text/StringHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kKe = 1e-14;

struct Entree {
    int compose; // compound ids of the test database
    double c;    // mol/L
};

CDosage calcule(int type, const std::vector<Entree>& becher, const std::vector<Entree>& burette, int precision = 1) {
    CDosage d;
    d.SetTypeDosage(type);
    d.SetPrecision(precision);
    d.SetNom("Essai");
    d.SetID(7);
    CSelectionListe b;
    for (const Entree& e : becher)
        b.Add(CSelection(e.compose, 0, e.c, 0, 0));
    CSelectionListe t;
    for (const Entree& e : burette)
        t.Add(CSelection(e.compose, 0, e.c, 0, 0));
    d.m_constantes.SetFromSelections(b, t, true);
    d.Calcul(0, 10.0, 20.0, b, t, false);
    return d;
}

// HCl 0.1 mol/L by NaOH 0.1 mol/L, 10 points: labels H+, OH-, Cl-, Na+.
CDosage acide() {
    return calcule(kDosageAcide, {{1, 0.1}}, {{2, 0.1}});
}
// Fe2+ by Ce4+: labels Fe3+, Fe2+, Ce4+, Ce3+.
CDosage redox() {
    return calcule(kDosageRedox, {{8, 0.1}}, {{9, 0.1}});
}
// FeCl3 and HCl by NaOH, general kind: labels H+, Fe3+, Cl-, Na+, OH-, (FeCl)2+, (FeOH)2+; the precipitate
// Fe(OH)3(s).
CDosage general() {
    return calcule(kDosageGeneral, {{10, 0.01}, {1, 0.01}}, {{2, 0.1}});
}

// A graph as the document hands it to a study: the study attached, waiting to be drawn, its axes set.
CDataGraphe graphe(int id, int code, int variante, const std::string& selection = "tous") {
    CDataGraphe g;
    g.AddSimulation(id);
    g.m_proprietaireAxes = 0;
    g.GetAxeY().m_grandeur = code;
    g.GetAxeY().m_transformation = variante;
    g.GetAxeY().SetListeCourbes(selection);
    return g;
}

std::vector<std::string> legendes(const CDataGraphe& g) {
    std::vector<std::string> noms;
    for (const auto& c : g.m_courbes)
        noms.push_back(c->GetLegende().GetNom());
    return noms;
}

int nbPoints(const CDataCourbe& c) {
    return c.m_segments.GetSize() > 0 ? c.m_segments[0].GetCount() : 0;
}

CDoublePoint point(const CDataCourbe& c, int i) {
    return c.m_segments[0].m_points[static_cast<std::size_t>(i)];
}

// The test's own root finder: the pH of HCl a and NaOH b (mol/L, after mixing) from the charge balance.
double PHFortFort(double a, double b) {
    double bas = -3.0, haut = 17.0;
    while (haut - bas > 1e-10) {
        const double m = 0.5 * (bas + haut);
        const double h = std::pow(10.0, -m);
        if (h + b - kKe / h - a > 0.0)
            bas = m;
        else
            haut = m;
    }
    return 0.5 * (bas + haut);
}

void AjouteIndicateurs(CSorvekDataBase& base) {
    const InfoIndicateur indicateurs[] = {
        {0, kIndicateurAcidoBasique, "Hélianthine", 1, {RGB(255, 0, 0), RGB(255, 255, 0)}, {"rouge", "jaune"}, 3.1,
         4.4, 3.7},
        {0, kIndicateurRedox, "Ferroïne", 2, {RGB(255, 0, 0), RGB(0, 0, 255)}, {"rouge", "bleu"}, 1.06, 1.06, 1.06},
        {0, kIndicateurAcidoBasique, "BBT", 3, {RGB(255, 255, 0), RGB(0, 0, 255)}, {"jaune", "bleu"}, 6.0, 7.6, 7.1},
        {0, kIndicateurAcidoBasique, "Phénolphtaléine", 4, {RGB(255, 255, 255), RGB(255, 0, 255)},
         {"incolore", "rose"}, 8.2, 10.0, 9.4},
    };
    for (const InfoIndicateur& info : indicateurs) {
        int id = 0;
        base.GetIndicateurListe()->AddIndicateur(info, id, true);
    }
}

// The pKs of the constants' only precipitate entry (Fe(OH)3), -1 when there is none.
double PKs(const CDosage& d) {
    for (int i = 0; i < d.m_constantes.m_cplx.GetSize(); ++i)
        if (d.m_constantes.m_cplx.GetAt(i)->m_autoPcpt > 0) return d.m_constantes.m_cplx.GetAt(i)->m_pKs;
    return -1.0;
}

// A family of pH curves over the beaker's HCl, from debut to fin mol/L in n curves, ready to run.
void FamillePH(CDosage& d, double debut, double fin, int n) {
    CDataReseau& reseau = d.GetReseau();
    reseau.SetParametreNombre("[HCl]0", 0, debut, fin, n);
    reseau.SetValeurs({0.1, 0.1});
    reseau.GetDataGraphe()->GetAxeY().m_grandeur = 2;
    reseau.GetDataGraphe()->GetAxeY().m_transformation = -1;
    reseau.SetEtat(1);
}

class ModeEleve {
public:
    ModeEleve() : m_precedent(GetUserMode()) { SetUserMode(kModeEleve); }
    ~ModeEleve() { SetUserMode(m_precedent); }
    ModeEleve(const ModeEleve&) = delete;
    ModeEleve& operator=(const ModeEleve&) = delete;

private:
    int m_precedent;
};

} // namespace

TEST(CourbesDosage, CodesAndVariantsGiveTheirCurves) {
    BaseEspecesTest base;
    TableElements elements;
    const CDosage dosages[] = {general(), acide(), redox()};
    ASSERT_EQ(dosages[1].m_resultat.m_nbPoints, 10);
    ASSERT_EQ(dosages[2].m_resultat.m_nbPoints, 10);
    const int pointsGeneral = dosages[0].m_resultat.m_nbPoints;
    ASSERT_GT(pointsGeneral, 10);
    struct Cas {
        int type;
        int axe; // 1 main ordinate, 2 secondary (the main one then shows code 7, which draws nothing)
        int code;
        int variante;
        std::string selection;
        std::vector<std::string> legendes;
        std::vector<int> couleurs;
        int points; // of every curve; -1 not checked
    };
    const Cas cas[] = {
        {kDosageAcide, 1, 2, -1, "", {"pH"}, {0}, 10},
        {kDosageAcide, 1, 2, 1000, "", {"pH"}, {0}, 10},
        {kDosageAcide, 1, 2, 1100, "", {"dpH/dV"}, {0}, 9},
        {kDosageAcide, 1, 2, 1200, "", {"d2pH/dV2"}, {0}, 8},
        {kDosageAcide, 2, 2, -1, "", {"pH"}, {10}, 10},
        {kDosageRedox, 1, 21, -1, "", {"E"}, {0}, 10},
        {kDosageRedox, 1, 21, 1100, "", {"dE/dV"}, {0}, 9},
        {kDosageRedox, 1, 21, 1200, "", {"d2E/dV2"}, {0}, 8},
        {kDosageRedox, 1, 21, 1500, "", {"E"}, {0}, 10},
        {kDosageAcide, 1, 3, -1, "", {"G"}, {0}, 10},
        {kDosageAcide, 1, 3, 1620, "", {"G*(V0+V)/V0"}, {0}, 10},
        {kDosageAcide, 1, 3, 1621, "", {"G", "G*(V0+V)/V0"}, {0, 1}, 10},
        {kDosageAcide, 2, 3, 1621, "", {"G", "G*(V0+V)/V0"}, {2, 3}, 10},
        {kDosageAcide, 1, 3, 1500, "", {}, {}, -1},
        {kDosageAcide, 1, 5, 1000, "0,3", {"[H+]", "[Na+]"}, {0, 3}, 10},
        {kDosageAcide, 1, 5, 1600, "0,3", {"log[H+]", "log[Na+]"}, {0, 3}, 10},
        {kDosageAcide, 1, 5, 1610, "3", {"p[Na+]"}, {3}, 10},
        {kDosageRedox, 1, 5, -1, "tous", {"[Fe3+]", "[Fe2+]", "[Ce4+]", "[Ce3+]"}, {0, 1, 2, 3}, 10},
        {kDosageAcide, 1, 8, -1, "1", {"n(OH-)"}, {1}, 10},
        {kDosageGeneral, 1, 8, -1, "tous",
         {"n(H+)", "n(Fe3+)", "n(Cl-)", "n(Na+)", "n(OH-)", "n((FeCl)2+)", "n((FeOH)2+)", "n(Fe(OH)3(s))"},
         {0, 1, 2, 3, 4, 5, 6, 7}, -1},
        {kDosageAcide, 1, 4, -1, "0", {"%[H+]", "%[OH-]"}, {0, 1}, 10},
        {kDosageRedox, 1, 4, -1, "1", {"%[Ce4+]", "%[Ce3+]"}, {0, 1}, 10},
        // Fe3+ (row 1) counted in Fe3+, (FeCl)2+, (FeOH)2+ and the precipitate: cells 2, 6, 7, 8.
        {kDosageGeneral, 1, 4, -1, "0#1,0,1,0,0,0,1,1,1#",
         {"%[Fe3+]", "%[(FeCl)2+]", "%[(FeOH)2+]", "%[Fe(OH)3(s)]"}, {0, 1, 2, 3}, -1},
        {kDosageGeneral, 1, 4, -1, "tous", {}, {}, -1},
        {kDosageAcide, 1, 19, -1, "", {"pH"}, {2}, 10},
        {kDosageAcide, 2, 19, -1, "", {"pH"}, {12}, 10},
        {kDosageAcide, 1, 7, -1, "tous", {}, {}, -1},
        {kDosageAcide, 1, 42, -1, "tous", {}, {}, -1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.type) + " axis " + std::to_string(c.axe) + " code " + std::to_string(c.code) +
                     " variant " + std::to_string(c.variante));
        CDosage d = dosages[c.type];
        CDataGraphe g = graphe(d.GetID(), c.code, c.variante, c.selection);
        if (c.axe == 2) {
            g.GetInfoGraphe().m_modeYY = 2;
            g.GetAxeY().m_grandeur = 7;
            CDataAxe& yy = g.GetAxeYY();
            yy.m_grandeur = c.code;
            yy.m_transformation = c.variante;
            yy.SetListeCourbes(c.selection);
            yy.SetFonction(c.code == 19 ? "pH" : "");
        }
        g.GetAxeY().SetFonction(c.code == 19 ? "pH" : "");
        EXPECT_EQ(d.TracerGraphe(g), 0);
        ASSERT_EQ(legendes(g), c.legendes);
        if (c.code == 5 && (c.variante == 1600 || c.variante == 1610)) {
            // A logarithm has no unit: the axis names the species it is taken of.
            std::string titre;
            for (const std::string& l : c.legendes)
                titre += (titre.empty() ? "" : ", ") + l;
            EXPECT_EQ(g.GetTitreAxe(c.axe), titre);
        }
        for (int i = 0; i < g.m_courbes.GetSize(); ++i) {
            const CDataCourbe& courbe = g.m_courbes[i];
            EXPECT_EQ(courbe.GetLegende().m_couleurTrait, GetCouleurCourbe(c.couleurs[static_cast<std::size_t>(i)]))
                << i;
            EXPECT_EQ(courbe.m_axeVertical, c.axe);
            EXPECT_EQ(courbe.m_proprietaire, d.GetID());
            if (c.points >= 0) {
                EXPECT_EQ(nbPoints(courbe), c.points) << i;
            }
        }
    }
    // The general run's amounts: a point per volume from 0 mL, but none for sodium before any is poured.
    CDosage d = dosages[0];
    CDataGraphe g = graphe(d.GetID(), 8, -1, "tous");
    d.TracerGraphe(g);
    for (const auto& courbe : g.m_courbes) {
        SCOPED_TRACE(courbe->GetLegende().GetNom());
        EXPECT_EQ(nbPoints(*courbe), pointsGeneral - (courbe->GetLegende().GetNom() == "n(Na+)" ? 1 : 0));
    }
}

TEST(CourbesDosage, PlottedValuesFollowTheirDefinitions) {
    BaseEspecesTest base;
    CDosage d = acide();
    const CResultat& r = d.m_resultat;
    const auto V = [&](int p) { return r.GetValue(0, p); };

    // Derivative: the slope of each interval at its middle, computed here from the results.
    CDataGraphe g = graphe(d.GetID(), 2, 1100);
    d.TracerGraphe(g);
    ASSERT_EQ(nbPoints(g.m_courbes[0]), 9);
    for (int p = 0; p < 9; ++p) {
        EXPECT_DOUBLE_EQ(point(g.m_courbes[0], p).m_x, (V(p) + V(p + 1)) / 2);
        EXPECT_NEAR(point(g.m_courbes[0], p).m_y, (r.GetValue(1, p + 1) - r.GetValue(1, p)) / (V(p + 1) - V(p)), 1e-9);
    }
    EXPECT_EQ(g.GetTitreAxe(CDataGraphe::kAxeY), "dpH/dV");

    // Conductivity corrected for the dilution, and the amounts in mmol.
    g = graphe(d.GetID(), 3, 1621);
    d.TracerGraphe(g);
    for (int p = 0; p < 10; ++p) {
        EXPECT_DOUBLE_EQ(point(g.m_courbes[0], p).m_y, r.GetValue(2, p));
        // V0 travels as the text "10.000", which reads back exactly.
        EXPECT_NEAR(point(g.m_courbes[1], p).m_y, r.GetValue(2, p) * (10.0 + V(p)) / 10.0, 1e-12);
    }
    g = graphe(d.GetID(), 8, -1, "3");
    d.TracerGraphe(g);
    for (int p = 0; p < 10; ++p)
        EXPECT_NEAR(point(g.m_courbes[0], p).m_y, 0.1 * V(p), 1e-12) << "every Na+ poured stays: 0.1 mol/L x V mL";

    // A concentration of 0 is left out of its logarithm only.
    d.m_resultat.SetValue(6, 4, 0.0);
    g = graphe(d.GetID(), 5, 1610, "2,3");
    d.TracerGraphe(g);
    ASSERT_EQ(legendes(g), (std::vector<std::string>{"p[Cl-]", "p[Na+]"}));
    EXPECT_EQ(nbPoints(g.m_courbes[0]), 10);
    ASSERT_EQ(nbPoints(g.m_courbes[1]), 9);
    EXPECT_DOUBLE_EQ(point(g.m_courbes[1], 4).m_x, V(5));
    EXPECT_DOUBLE_EQ(point(g.m_courbes[1], 4).m_y, -std::log10(r.GetValue(6, 5)));

    // The personal function over the table's columns and V0, against the same quantity computed here.
    g = graphe(d.GetID(), 19, -1);
    g.GetAxeY().SetFonction("n4/(V+V0)+c1");
    g.GetAxeX().m_grandeur = 1; // the personal function ignores the reduced abscissa
    g.GetAxeX().m_volumeReference = 5.0;
    d.TracerGraphe(g);
    ASSERT_EQ(legendes(g), (std::vector<std::string>{"n4/(V+V0)+c1"}));
    ASSERT_EQ(nbPoints(g.m_courbes[0]), 10);
    for (int p = 0; p < 10; ++p) {
        EXPECT_NEAR(point(g.m_courbes[0], p).m_x, V(p), 1e-9);
        EXPECT_NEAR(point(g.m_courbes[0], p).m_y, r.GetValue(6, p) + r.GetValue(3, p), 1e-9);
    }
}

TEST(CourbesDosage, PercentagesShareEachElementOut) {
    BaseEspecesTest base;
    TableElements elements;
    // Na2CrO4 by HCl: chromium in (CrO4)2- and (Cr2O7)2-, the latter holding two atoms.
    CDosage d = calcule(kDosageAcide, {{11, 0.05}}, {{1, 0.1}});
    std::vector<std::string> e, c;
    d.GetNomsCourbes(e, c);
    ASSERT_EQ(e[3], "(CrO4)2-");
    ASSERT_EQ(e[4], "(Cr2O7)2-");
    ASSERT_EQ(c[2], "Cr dans (CrO4)2- / (Cr2O7)2-");
    CDataGraphe g = graphe(d.GetID(), 4, -1, "2");
    d.TracerGraphe(g);
    ASSERT_EQ(legendes(g), (std::vector<std::string>{"%[(CrO4)2-]", "%[(Cr2O7)2-]"}));
    const CResultat& r = d.m_resultat;
    for (int p = 0; p < 10; ++p) {
        const double cr = r.GetValue(6, p) + 2.0 * r.GetValue(7, p);
        EXPECT_NEAR(point(g.m_courbes[1], p).m_y, 100.0 * 2.0 * r.GetValue(7, p) / cr, 1e-9);
        EXPECT_NEAR(point(g.m_courbes[0], p).m_y + point(g.m_courbes[1], p).m_y, 100.0, 1e-9);
    }

    // General kind: iron among Fe3+, its two complexes and the precipitate (Fe(OH)3 counted once).
    CDosage f = general();
    g = graphe(f.GetID(), 4, -1, "0#1,0,1,0,0,0,1,1,1#");
    f.TracerGraphe(g);
    ASSERT_EQ(g.m_courbes.GetSize(), 4);
    const CResultat& rf = f.m_resultat;
    for (int p = 0; p < nbPoints(g.m_courbes[0]); ++p) {
        double somme = 0.0;
        for (int k = 0; k < 4; ++k)
            somme += point(g.m_courbes[k], p).m_y;
        EXPECT_NEAR(somme, 100.0, 1e-9) << p;
        const double fer = rf.GetValue(4, p) + rf.GetValue(8, p) + rf.GetValue(9, p) + rf.GetValue(10, p);
        EXPECT_NEAR(point(g.m_courbes[3], p).m_y, 100.0 * rf.GetValue(10, p) / fer, 1e-9);
    }
}

TEST(CourbesDosage, FreshGraphAndItsIndicatorZones) {
    BaseEspecesTest base;
    TableElements elements;
    AjouteIndicateurs(base.m_base);
    CDosage d = acide();
    CDataGraphe g;
    g.AddSimulation(d.GetID());
    g.GetAxeY().SetListeIndicateurs("0,2");
    d.TracerGraphe(g);
    EXPECT_EQ(g.m_proprietaireAxes, 0);
    EXPECT_EQ(g.GetTitre(), "Essai");
    EXPECT_EQ(g.GetTitreAxe(CDataGraphe::kAxeX), "V (mL)");
    EXPECT_EQ(g.GetAxeX().m_grandeur, 0);
    EXPECT_EQ(g.GetAxeY().m_grandeur, 2);
    EXPECT_EQ(g.GetAxeY().m_transformation, -1);
    EXPECT_EQ(g.GetTitreAxe(CDataGraphe::kAxeY), "pH");
    EXPECT_EQ(g.GetAxeY().m_echelle.m_mode, CEchelle::kImposee);
    EXPECT_EQ(g.GetAxeY().m_echelle.m_minimum, 0.0);
    EXPECT_EQ(g.GetAxeY().m_echelle.m_maximum, 14.0);
    EXPECT_EQ(g.GetAxeY().m_echelle.m_decade, 1);
    EXPECT_EQ(legendes(g), (std::vector<std::string>{"pH"}));
    EXPECT_EQ(g.GetInfoGraphe().m_legendesAffichees, 0) << "one curve needs no legend";
    EXPECT_FALSE(g.IsSimulationPending(d.GetID()));
    // Acid-base indicators 0 and 2 of their kind: Hélianthine and Phénolphtaléine, not the redox Ferroïne.
    ASSERT_EQ(g.m_zones.GetSize(), 2);
    EXPECT_EQ(g.m_zones[0].GetNom(), "Hélianthine");
    EXPECT_EQ(g.m_zones[0].m_id, kIndicateurAcidoBasique);
    EXPECT_EQ(g.m_zones[0].m_valeurs, (std::array<double, 3>{3.1, 3.7, 4.4}));
    EXPECT_EQ(g.m_zones[1].GetNom(), "Phénolphtaléine");
    COLORREF a = 0, m = 0, b = 0;
    g.m_zones[0].GetCouleurs(a, m, b);
    EXPECT_EQ(a, RGB(255, 0, 0));
    EXPECT_EQ(b, RGB(255, 255, 0));
    EXPECT_EQ(m, (RGB(255, 0, 0) + RGB(255, 255, 0)) / 2);

    // Not pending any more: a second call draws nothing.
    g.GetAxeY().m_grandeur = 3;
    d.TracerGraphe(g);
    EXPECT_EQ(legendes(g), (std::vector<std::string>{"pH"}));

    // The derivative has no zones; the redox potential has the redox ones.
    g.PrepareRedraw(true, false, -1);
    g.GetAxeY().m_grandeur = 2;
    g.GetAxeY().m_transformation = 1100;
    d.TracerGraphe(g);
    EXPECT_EQ(g.m_zones.GetSize(), 0);
    CDosage r = redox();
    CDataGraphe gr = graphe(r.GetID(), 21, -1);
    gr.GetAxeY().SetListeIndicateurs("tous");
    r.TracerGraphe(gr);
    ASSERT_EQ(gr.m_zones.GetSize(), 1);
    EXPECT_EQ(gr.m_zones[0].GetNom(), "Ferroïne");
    EXPECT_EQ(gr.m_zones[0].m_id, kIndicateurRedox);

    // A general titration that follows a species: log of its concentration, the species selected.
    CDosage s = calcule(kDosageGeneral, {{10, 0.01}}, {{4, 0.1}});
    ASSERT_EQ(s.m_dataPb.m_codePrincipal, 5);
    CDataGraphe gs;
    gs.AddSimulation(s.GetID());
    s.TracerGraphe(gs);
    EXPECT_EQ(gs.GetAxeY().m_grandeur, 5);
    EXPECT_EQ(gs.GetAxeY().m_transformation, 1600);
    EXPECT_EQ(gs.GetAxeY().GetListeCourbes(), "4");
    EXPECT_EQ(legendes(gs), (std::vector<std::string>{"log[(C2O4)2-]"}));
    EXPECT_EQ(gs.GetTitreAxe(CDataGraphe::kAxeY), "log[(C2O4)2-]");
}

TEST(CourbesDosage, SavedLegendsReducedAbscissaAndBuffer) {
    BaseEspecesTest base;
    TableElements elements;
    CDosage d = redox();
    CDataGraphe g = graphe(d.GetID(), 5, -1, "0,1");
    d.SetTrace(1);
    d.TracerGraphe(g);
    ASSERT_EQ(g.m_courbes.GetSize(), 2);
    // The user restyles the first curve; a recomputed titration keeps the style in order.
    g.m_stylesUtilisateur = 1;
    g.m_courbes[0].GetLegende().SetNom("fer III");
    g.m_courbes[0].GetLegende().m_couleurTrait = RGB(1, 2, 3);
    g.m_courbes[0].GetLegende().m_epaisseurTrait = 3;
    g.GetAxeY().SetListeCourbes("0,1,2");
    g.PrepareRedraw(true, false, -1);
    d.TracerGraphe(g);
    EXPECT_EQ(legendes(g), (std::vector<std::string>{"fer III", "[Fe2+]", "[Ce4+]"}));
    EXPECT_EQ(g.m_courbes[0].GetLegende().m_couleurTrait, RGB(1, 2, 3));
    EXPECT_EQ(g.m_courbes[0].GetLegende().m_epaisseurTrait, 3);
    EXPECT_EQ(g.m_courbes[2].GetLegende().m_couleurTrait, GetCouleurCourbe(2));
    // Without the user's styles the table's captions come back.
    g.m_stylesUtilisateur = 0;
    g.PrepareRedraw(true, false, -1);
    d.TracerGraphe(g);
    EXPECT_EQ(legendes(g)[0], "[Fe3+]");

    // Reduced abscissa x = V / 10 for the potential too; a reference volume of 0 divides by 1.
    g = graphe(d.GetID(), 21, -1);
    g.GetAxeX().m_grandeur = 1;
    g.GetAxeX().m_volumeReference = 10.0;
    d.TracerGraphe(g);
    EXPECT_EQ(g.GetTitreAxe(CDataGraphe::kAxeX), "x");
    for (int p = 0; p < 10; ++p)
        EXPECT_DOUBLE_EQ(point(g.m_courbes[0], p).m_x, d.m_resultat.GetValue(0, p) / 10.0);
    g = graphe(d.GetID(), 21, -1);
    g.GetAxeX().m_grandeur = 1;
    g.GetAxeX().m_volumeReference = 0.0;
    d.TracerGraphe(g);
    EXPECT_DOUBLE_EQ(point(g.m_courbes[0], 9).m_x, 20.0);

    // A buffered general titration drawn as pH is flat at the buffer's pH.
    CDosage t = general();
    t.m_milieuTampon = 1;
    t.m_pHTampon = 4.5;
    g = graphe(t.GetID(), 2, -1);
    t.TracerGraphe(g);
    for (int p = 0; p < nbPoints(g.m_courbes[0]); ++p)
        EXPECT_EQ(point(g.m_courbes[0], p).m_y, 4.5);

    // Results without points give curves without points.
    CDosage vide;
    vide.SetID(3);
    g = graphe(3, 2, -1);
    vide.TracerGraphe(g);
    ASSERT_EQ(g.m_courbes.GetSize(), 1);
    EXPECT_EQ(nbPoints(g.m_courbes[0]), 0);
}

TEST(CourbesDosage, PlotThroughTheDocument) {
    doctest::ProfileScope profile;
    doctest::TempFolder folder;
    BaseEspecesTest base;
    CMolvariaDoc doc;
    CDosage d = general();
    d.SetTrace(-1);
    ASSERT_TRUE(doc.PlotDosage(d, 0));
    const CDataGraphe& g = *doc.GetGrapheAt(0);
    EXPECT_EQ(g.m_modeEtude, kDosageGeneral);
    EXPECT_EQ(g.m_typeSimulation, kTypeDosage);
    EXPECT_EQ(g.m_listesLabels[0], d.m_dataPb.m_nomsElementaires);
    EXPECT_EQ(g.m_listesLabels[1], (std::vector<std::string>{"OH-", "(FeCl)2+", "(FeOH)2+"}));
    EXPECT_EQ(g.m_listesLabels[2], (std::vector<std::string>{"Fe(OH)3(s)"}));
    EXPECT_EQ(g.m_listesLabels[3].front(), "1,0,0,0,");
    EXPECT_EQ(legendes(g), (std::vector<std::string>{"pH"}));
    EXPECT_EQ(nbPoints(g.m_courbes[0]), d.m_resultat.m_nbPoints);
    EXPECT_EQ(d.GetTrace(), 1);
    ASSERT_NE(doc.GetDosage(), nullptr);

    CDosage a = acide();
    a.SetID(d.GetID());
    ASSERT_TRUE(doc.PlotDosage(a, 0));
    EXPECT_EQ(doc.GetGrapheAt(0)->m_modeEtude, kDosageAcide);
    EXPECT_EQ(nbPoints(doc.GetGrapheAt(0)->m_courbes[0]), 10);
}

// A lesson's full document, a family plotted on all its graphs: each graph takes the titration's name as its
// title, the narrow frame's graph as well as the first, and the curves name their parameter in one notation.
TEST(ReseauDosage, LessonPrepFamilyOnEveryGraphOfAFullDocument) {
    doctest::ProfileScope profile;
    MessageRecorder messages;
    BaseEspecesTest base;
    CMolvariaDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(std::string(MOLVARIA_TEST_DATA_DIR) + "/document/Complet.mvr"));
    ASSERT_EQ(doc.GetDispatchGraphe().GetSize(), 2);
    ASSERT_EQ(doc.GetGrapheAt(1)->GetTitre(), CDataGraphe::kTitreDefaut);

    CDosage d = acide();
    FamillePH(d, 0.01, 0.05, 5);
    ASSERT_EQ(d.CalculReseau(), 5);
    // As the page plots a family: every graph starts anew.
    d.SetTrace(-1);
    ASSERT_TRUE(doc.PlotDosage(d));
    const std::vector<std::string> attendues = {"[HCl]0 = 0.010", "[HCl]0 = 0.020", "[HCl]0 = 0.030",
                                                "[HCl]0 = 0.040", "[HCl]0 = 0.050"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const CDataGraphe& g = *doc.GetGrapheAt(i);
        EXPECT_EQ(g.GetTitre(), "Essai");
        EXPECT_EQ(legendes(g), attendues);
    }
}

TEST(ResultatsDosage, TableHeadersColumnsAndHiddenConcentrations) {
    BaseEspecesTest base;
    TableElements elements;
    std::vector<std::string> titresMontres;
    matrice tableMontree(0, 0);
    const PresentateurResultats avant = SetPresentateurResultats([&](const auto& titres, const matrice& table) {
        titresMontres = titres;
        tableMontree = table;
        return true;
    });
    std::vector<std::string> titres;
    matrice table(0, 0);

    CDosage r = redox();
    EXPECT_EQ(r.AfficheResultats(titres, table), 1);
    EXPECT_EQ(titres, (std::vector<std::string>{"V", "E (V)", "[Fe3+]", "[Fe2+]", "[Ce4+]", "[Ce3+]"}));
    EXPECT_EQ(titresMontres, titres);
    ASSERT_EQ(table.GetNbLignes(), 10);
    ASSERT_EQ(table.GetNbColonnes(), 6);
    EXPECT_EQ(table.GetElement(3, 1), r.m_resultat.GetValue(1, 3));
    EXPECT_EQ(table.GetElement(3, 5), r.m_resultat.GetValue(6, 3));

    CDosage g = general();
    g.AfficheResultats(titres, table);
    EXPECT_EQ(titres, (std::vector<std::string>{"V", "pH", "sigma", "[H+]", "[Fe3+]", "[Cl-]", "[Na+]", "[OH-]",
                                                "[(FeCl)2+]", "[(FeOH)2+]", "n(Fe(OH)3(s))"}));
    ASSERT_EQ(table.GetNbColonnes(), 11);
    const int p = g.m_resultat.m_nbPoints - 1;
    const double v = g.m_resultat.GetValue(0, p);
    EXPECT_EQ(table.GetElement(p, 2), g.m_resultat.GetValue(2, p));
    EXPECT_GT(table.GetElement(p, 10), 0.0);
    EXPECT_DOUBLE_EQ(table.GetElement(p, 10), g.m_resultat.GetValue(10, p) * (v + 10.0));

    // Hidden concentrations leave the first columns only, whatever the user mode.
    g.LoadCache(2);
    g.AfficheResultats(titres, table);
    EXPECT_EQ(titres, (std::vector<std::string>{"V", "pH", "sigma"}));
    EXPECT_EQ(table.GetNbColonnes(), 3);

    // A titration that follows a species shows its logarithm with the sign changed.
    CDosage s = calcule(kDosageGeneral, {{10, 0.01}}, {{4, 0.1}});
    s.AfficheResultats(titres, table);
    EXPECT_EQ(titres[1], "log[(C2O4)2-]");
    EXPECT_EQ(table.GetElement(2, 1), -s.m_resultat.GetValue(1, 2));

    SetPresentateurResultats(avant);
    EXPECT_EQ(s.AfficheResultats(titres, table), 0) << "nobody to send it to";
    EXPECT_EQ(s.GetNbLibelles(), 12);
    EXPECT_EQ(s.GetLibelle(4), "(C2O4)2-");
    EXPECT_EQ(s.GetLibelle(12), "");
    EXPECT_EQ(s.GetLibelle(-1), "");
}

TEST(ResultatsDosage, FamilyParametersByKindAndHiddenData) {
    BaseEspecesTest base;
    TableElements elements;
    struct Cas {
        const char* nom;
        CDosage dosage;
        std::vector<std::string> noms;
        std::vector<std::string> unites;
        std::vector<double> valeurs;
    };
    const Cas cas[] = {
        {"diacid",
         calcule(kDosageAcide, {{6, 0.05}}, {{2, 0.1}}),
         {"[H2C2O4]0", "[NaOH]t", "pKa(H2C2O4/(HC2O4)-)", "pKa((HC2O4)-/(C2O4)2-)"},
         {"mol/L", "mol/L", "", ""},
         {0.05, 0.1, 1.3, 4.3}},
        {"redox",
         redox(),
         {"[FeCl2]0", "[Ce(SO4)2]t", "E°(Fe3+/Fe2+)", "E°(Ce4+/Ce3+)"},
         {"mol/L", "mol/L", "V", "V"},
         {0.1, 0.1, 0.77, 1.44}},
        {"general",
         general(),
         {"[FeCl3]0", "[HCl]0", "[NaOH]t", "log B((FeCl)2+)", "log B((FeOH)2+)", "pKs(Fe(OH)3(s))"},
         {"mol/L", "mol/L", "mol/L", "", "", ""},
         {0.01, 0.01, 0.1, 1.5, 11.8, 38.0}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<std::string> premiere{"x"}, noms, unites;
        std::vector<int> codes;
        std::vector<double> valeurs;
        c.dosage.GetParametresReseau(premiere, noms, unites, codes, valeurs);
        EXPECT_TRUE(premiere.empty());
        EXPECT_EQ(noms, c.noms);
        EXPECT_EQ(unites, c.unites);
        EXPECT_EQ(valeurs, c.valeurs);
        for (std::size_t i = 0; i < codes.size(); ++i)
            EXPECT_EQ(codes[i], unites[i] == "mol/L" ? 5 : 45);

        // Each setter writes where its getter reads.
        CDosage d = c.dosage;
        for (int i = 0; i < static_cast<int>(noms.size()); ++i)
            d.SetParametreReseau(i, 2.0 + i);
        d.SetParametreReseau(static_cast<int>(noms.size()), 99.0);
        d.SetParametreReseau(-1, 99.0);
        d.GetParametresReseau(premiere, noms, unites, codes, valeurs);
        for (int i = 0; i < static_cast<int>(valeurs.size()); ++i)
            EXPECT_DOUBLE_EQ(valeurs[static_cast<std::size_t>(i)], 2.0 + i) << noms[static_cast<std::size_t>(i)];
    }

    // The constants reached are those the solver of the kind reads.
    CDosage d = calcule(kDosageAcide, {{6, 0.05}}, {{2, 0.1}});
    d.SetParametreReseau(3, 4.5);
    EXPECT_EQ(d.m_dataPb.m_especes.GetAt(1)->m_pKa[1], 4.5);
    CDosage g = general();
    g.SetParametreReseau(5, 36.0);
    EXPECT_EQ(PKs(g), 36.0);

    // A quantity given in grams becomes a concentration, keeping its hidden mark.
    g.m_becher.SetQuantite(0, 4, 0.0162, 0.0, 1);
    std::vector<std::string> premiere, noms, unites;
    std::vector<int> codes;
    std::vector<double> valeurs;
    g.GetParametresReseau(premiere, noms, unites, codes, valeurs);
    EXPECT_NEAR(valeurs[0], 0.0162 / 162.2 / 0.010, 1e-12) << "g / (g/mol) / L";
    g.SetParametreReseau(0, 0.02);
    int type = -1, cache = 0;
    double a = 0, b = 0;
    g.m_becher.GetQuantite(0, type, a, b, cache);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(a, 0.02);
    EXPECT_EQ(cache, 1);

    // Hidden concentrations and constants in student mode: the list keeps its places, each hidden parameter
    // marked, so that parameter 2 is still the burette's concentration.
    const std::vector<std::string> tous = noms;
    EXPECT_EQ(g.GetParametresReseauCaches(), std::vector<bool>(6, false));
    ModeEleve eleve;
    g.LoadCache(3);
    g.GetParametresReseau(premiere, noms, unites, codes, valeurs);
    EXPECT_EQ(noms, tous);
    EXPECT_EQ(g.GetParametresReseauCaches(), (std::vector<bool>{true, true, false, true, true, true}));
    g.SetParametreReseau(2, 0.5);
    g.m_burette.GetQuantite(0, type, a, b, cache);
    EXPECT_EQ(a, 0.5);
    g.m_becher.GetQuantite(0, type, a, b, cache);
    EXPECT_EQ(a, 0.02);
    g.LoadCache(1);
    EXPECT_EQ(g.GetParametresReseauCaches(), (std::vector<bool>{true, false, false, true, true, true}))
        << "the marked beaker entry stays hidden";
}

TEST(ReseauDosage, RangeOfAConcentrationAgainstTheChargeBalance) {
    BaseEspecesTest base;
    CDosage d = acide();
    // The beaker's HCl given in mol (1 mmol in 10 mL), hidden: the run gives it back as it was.
    d.m_becher.SetQuantite(0, 2, 0.001, 0.0, 1);
    CConstantes constantes = d.m_constantes;
    CDataReseau& reseau = d.GetReseau();
    FamillePH(d, 0.1, 0.2, 3);
    ASSERT_EQ(d.CalculReseau(), 3);
    ASSERT_EQ(reseau.GetNbCourbesCalculees(), 3);
    const double ca[] = {0.1, 0.15, 0.2};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(reseau.GetCourbe(i).substr(0, 3), "pH#");
        EXPECT_EQ(ExtractField(reseau.GetCourbe(i), "#", 1), i == 0 ? "0.100" : i == 1 ? "0.150" : "0.200");
        ASSERT_EQ(reseau.GetNbPoints(i), 10);
        for (int p = 0; p < 10; ++p) {
            const double v = 2.0 * (p + 1);
            EXPECT_NEAR(reseau.GetAbscisse(i, p), v, 1e-9);
            // The solver's tolerance 0.001 and the text's three decimals.
            EXPECT_NEAR(reseau.GetOrdonnee(i, p), PHFortFort(ca[i] * 10 / (10 + v), 0.1 * v / (10 + v)), 2e-3);
        }
    }
    int type = -1, cache = 0;
    double a = 0, b = 0;
    d.m_becher.GetQuantite(0, type, a, b, cache);
    EXPECT_EQ(type, 2);
    EXPECT_EQ(a, 0.001);
    EXPECT_EQ(cache, 1);
    EXPECT_EQ(ArchiveBytes(d.m_constantes), ArchiveBytes(constantes));
    EXPECT_DOUBLE_EQ(d.m_dataPb.m_especes.GetAt(0)->m_quantiteBecher, 0.001);

    // Drawn on a graph: one curve per text, captioned with the parameter's value.
    CDataGraphe g = graphe(d.GetID(), 5, -1);
    // Plots, not redraws: only a plot switches between a family and a single curve.
    g.SetPlotMarker(1);
    d.TracerGraphe(g);
    EXPECT_EQ(legendes(g), (std::vector<std::string>{"[HCl]0 = 0.100", "[HCl]0 = 0.150", "[HCl]0 = 0.200"}));
    EXPECT_EQ(g.GetAxeY().m_grandeur, 2);
    EXPECT_EQ(g.m_courbes[2].GetLegende().m_couleurTrait, GetCouleurCourbe(2));
    EXPECT_EQ(nbPoints(g.m_courbes[1]), 10);
    EXPECT_EQ(reseau.GetDataGraphe()->GetAxeY().m_echelle.m_mode, CEchelle::kImposee);
    // Every point drawn is the point of its own curve text, as the family's readers give it.
    ASSERT_NE(reseau.GetCourbe(0), reseau.GetCourbe(2));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(nbPoints(g.m_courbes[i]), reseau.GetNbPoints(i));
        for (int p = 0; p < 10; ++p) {
            EXPECT_EQ(point(g.m_courbes[i], p).m_x, reseau.GetAbscisse(i, p)) << p;
            EXPECT_EQ(point(g.m_courbes[i], p).m_y, reseau.GetOrdonnee(i, p)) << p;
        }
    }
    // A curve text with no abscissa draws no point (the graph opened for redrawing, as a new plot opens it).
    reseau.AddCourbe("pH#0.300##");
    g.PrepareRedraw(true, false, -1);
    d.TracerGraphe(g);
    ASSERT_EQ(g.m_courbes.GetSize(), 4);
    EXPECT_EQ(nbPoints(g.m_courbes[3]), 0);

    // One curve takes the start value.
    reseau.SetParametreNombre("[HCl]0", 0, 0.2, 0.3, 1);
    ASSERT_EQ(d.CalculReseau(), 1);
    EXPECT_NEAR(reseau.GetOrdonnee(0, 0), PHFortFort(0.2 * 10 / 12, 0.1 * 2 / 12), 2e-3);

    // Back to a single curve: the next plot starts as if never drawn.
    reseau.SetEtat(-1);
    d.SetTrace(1);
    g.PrepareRedraw(true, false, -1);
    d.TracerGraphe(g);
    EXPECT_EQ(d.GetTrace(), -1);
}

TEST(ReseauDosage, TableModeConductivityZonesAndTooManyCurves) {
    BaseEspecesTest base;
    AjouteIndicateurs(base.m_base);
    CDosage d = acide();
    CDataReseau& reseau = d.GetReseau();
    matrice tableau(4, 2);
    for (int i = 0; i < 4; ++i) {
        tableau.GetElement(i, 0) = 0.05 * (i + 1);
        tableau.GetElement(i, 1) = 0.1;
    }
    reseau.SetParametreTableau("Essai ", tableau);
    reseau.SetValeurs({0.1, 0.1});
    CDataGraphe& stocke = *reseau.GetDataGraphe();
    stocke.GetAxeX().m_grandeur = 1;
    stocke.GetAxeX().m_volumeReference = 10.0;
    stocke.GetAxeY().m_grandeur = 3;
    stocke.GetAxeY().m_transformation = 1621;
    reseau.SetEtat(1);
    ASSERT_EQ(d.CalculReseau(), 4);
    ASSERT_EQ(reseau.GetNbCourbesCalculees(), 8);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(reseau.GetCourbe(2 * i).substr(0, 8), "Sigma#0#");
        EXPECT_EQ(reseau.GetCourbe(2 * i + 1).substr(0, 18), "Sigma corrigée#0#");
    }
    // The last row computed again alone: abscissas reduced, conductivities not divided.
    CDosage seul = calcule(kDosageAcide, {{1, 0.2}}, {{2, 0.1}});
    for (int p = 0; p < 10; ++p) {
        EXPECT_NEAR(reseau.GetAbscisse(6, p), 0.2 * (p + 1), 1e-9);
        // Printed with three decimals.
        EXPECT_NEAR(reseau.GetOrdonnee(6, p), seul.m_resultat.GetValue(2, p), 6e-4);
        EXPECT_NEAR(reseau.GetOrdonnee(7, p), seul.m_resultat.GetValue(2, p) * (10.0 + 2.0 * (p + 1)) / 10.0, 6e-4);
    }
    CDataGraphe g = graphe(d.GetID(), 3, -1);
    d.TracerGraphe(g);
    EXPECT_EQ(legendes(g)[0], "Essai 1");
    EXPECT_EQ(legendes(g)[7], "Essai 8");
    EXPECT_EQ(g.GetTitreAxe(CDataGraphe::kAxeX), "x");

    // pH family: the stored graph's zones rebuilt from its indicator selection, then copied to the graph.
    stocke.GetAxeX().m_grandeur = 0;
    stocke.GetAxeY().m_grandeur = 2;
    stocke.GetAxeY().m_transformation = -1;
    stocke.GetAxeY().SetListeIndicateurs("1");
    ASSERT_EQ(d.CalculReseau(), 4);
    ASSERT_EQ(stocke.m_zones.GetSize(), 1);
    EXPECT_EQ(stocke.m_zones[0].GetNom(), "BBT");
    g = graphe(d.GetID(), 2, -1);
    d.TracerGraphe(g);
    ASSERT_EQ(g.m_zones.GetSize(), 1);
    EXPECT_EQ(g.m_zones[0].GetNom(), "BBT");

    // A family of log concentrations is titled with the species of the stored axis (labels H+, OH-, Cl-, Na+).
    stocke.GetAxeY().m_grandeur = 5;
    stocke.GetAxeY().m_transformation = 1600;
    stocke.GetAxeY().SetListeCourbes("2");
    ASSERT_GT(d.CalculReseau(), 0);
    g = graphe(d.GetID(), 5, 1600, "2");
    d.TracerGraphe(g);
    EXPECT_EQ(g.GetTitreAxe(CDataGraphe::kAxeY), "log[Cl-]");

    // More curves than the bound: refused before anything is computed.
    MessageRecorder messages;
    d.m_resultat = CResultat();
    reseau.SetParametreNombre("[HCl]0", 0, 0.1, 0.2, CDosage::kMaxCourbesReseau + 1);
    EXPECT_EQ(d.CalculReseau(), 0);
    EXPECT_TRUE(messages.Contains(kMessageReseauTropGrand));
    EXPECT_EQ(d.m_resultat.m_nbPoints, 0);
    EXPECT_EQ(reseau.GetNbCourbesCalculees(), 0);
    reseau.SetParametreNombre("[HCl]0", 0, 0.1, 0.2, CDosage::kMaxCourbesReseau);
    EXPECT_EQ(d.CalculReseau(), CDosage::kMaxCourbesReseau);
}

TEST(ReseauDosage, RedoxAndGeneralKindsPutTheirConstantsBack) {
    BaseEspecesTest base;
    TableElements elements;
    CDosage r = redox();
    CDataReseau& reseau = r.GetReseau();
    reseau.SetParametreNombre("E°", 3, 1.2, 1.6, 3);
    reseau.SetValeurs({0.1, 0.1, 0.77, 1.44});
    reseau.GetDataGraphe()->GetAxeY().m_grandeur = 21;
    reseau.GetDataGraphe()->GetAxeY().m_transformation = -1;
    ASSERT_EQ(r.CalculReseau(), 3);
    // Past the equivalence (10 mL) every Fe2+ is oxidised: Ce3+ = 1 mmol, Ce4+ = 0.1 V - 1 mmol, and
    // E = E°(Ce) + 0.06 log([Ce4+]/[Ce3+]).
    for (int i = 0; i < 3; ++i)
        for (const int p : {7, 8, 9}) {
            const double v = reseau.GetAbscisse(i, p);
            ASSERT_GT(v, 12.0);
            EXPECT_NEAR(reseau.GetOrdonnee(i, p), 1.2 + 0.2 * i + 0.06 * std::log10(0.1 * v - 1.0), 2e-3) << i;
        }
    EXPECT_EQ(r.m_dataPb.m_equations.GetAt(1)->m_E0, 1.44);

    CDosage g = general();
    CDataPb avant = g.m_dataPb;
    CDataReseau& rg = g.GetReseau();
    rg.SetParametreNombre("pKs", 5, 36.0, 40.0, 2);
    rg.SetValeurs({0.01, 0.01, 0.1, 1.5, 11.8, 38.0});
    rg.GetDataGraphe()->GetAxeY().m_grandeur = 8;
    rg.GetDataGraphe()->GetAxeY().m_transformation = 1001;
    rg.GetDataGraphe()->GetAxeY().SetListeCourbes("7");
    ASSERT_EQ(g.CalculReseau(), 2);
    ASSERT_EQ(rg.GetNbCourbesCalculees(), 2);
    EXPECT_EQ(rg.GetCourbe(0).substr(0, 11), "Fe(OH)3(s)#");
    EXPECT_GT(rg.GetNbPoints(0), 10);
    EXPECT_EQ(PKs(g), 38.0);
    EXPECT_EQ(ArchiveBytes(g.m_dataPb), ArchiveBytes(avant));
}

TEST(ReseauDosage, EachMessageOfTheRunIsShownOnce) {
    BaseEspecesTest base;
    // Sodium chloride on both sides: no complex, no precipitate, nothing to compute for any curve.
    CDosage d = calcule(kDosageGeneral, {{5, 0.1}}, {{5, 0.1}});
    CDataReseau& reseau = d.GetReseau();
    reseau.SetParametreNombre("[NaCl]0", 0, 0.1, 0.5, 5);
    reseau.GetDataGraphe()->GetAxeY().m_grandeur = 2;
    MessageRecorder messages;
    ASSERT_EQ(d.CalculReseau(), 5);
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{kMessageGeneralImpossible}));
    EXPECT_EQ(ExtractField(reseau.GetCourbe(4), "#", 2), "");
    reseau.SetEtat(1);
    CDataGraphe g = graphe(d.GetID(), 2, -1);
    d.TracerGraphe(g);
    ASSERT_EQ(g.m_courbes.GetSize(), 5);
    EXPECT_EQ(nbPoints(g.m_courbes[4]), 0) << "an empty curve text draws no point";
}

// HCl 0.0437 mol/L hidden from a student, by the concentrations flag or by its own mark alone: no curve reads
// a species' concentration or amount (the others would add up to it), the pH and the conductivity stay.
TEST(CourbesDosage, StudentModeHoldsCurvesOfAHiddenConcentration) {
    BaseEspecesTest base;
    struct Cacher {
        const char* nom;
        int code;
        bool marque;
        bool eleve;
    };
    const Cacher caches[] = {
        {"flag, student", 2, false, true},
        {"own mark, student", 1, true, true},
        {"own mark, teacher", 1, true, false},
    };
    struct Axe {
        int code;
        int variante;
        const char* fonction;
        int courbes; // shown in clear; none when hidden
        bool gardee; // drawn for a student too
    };
    const Axe axes[] = {
        {5, 1000, "", 4, false}, {5, 1600, "", 4, false}, {5, 1610, "", 4, false}, {8, 1001, "", 4, false},
        {19, 1000, "c3*1000", 1, false}, {19, 1000, "N1 + 1", 1, false}, {19, 1000, "pH + V", 1, true},
        {2, 1000, "", 1, true}, {3, 1000, "", 1, true},
    };
    for (const Cacher& c : caches) {
        CDosage d = calcule(kDosageAcide, {{1, 0.0437}}, {{2, 0.1}});
        d.LoadCache(c.code);
        if (c.marque) d.m_becher.SetCache(0, 1);
        const int mode = GetUserMode();
        SetUserMode(c.eleve ? kModeEleve : kModeProf);
        for (const Axe& a : axes) {
            SCOPED_TRACE(std::string(c.nom) + ", code " + std::to_string(a.code) + " " + a.fonction);
            CDataGraphe g = graphe(d.GetID(), a.code, a.variante);
            g.GetAxeY().SetFonction(a.fonction);
            d.TracerGraphe(g);
            EXPECT_EQ(g.m_courbes.GetSize(), c.eleve && !a.gardee ? 0 : a.courbes);
        }
        SetUserMode(mode);
    }
}

// A family computed in teacher mode and opened by a student: concentration curves are left out, and a legend
// names a hidden parameter "Caché", never by its value.
TEST(ReseauDosage, StudentModeHoldsAStoredFamilyOfAHiddenConcentration) {
    BaseEspecesTest base;
    CDosage d = calcule(kDosageAcide, {{1, 0.0437}}, {{2, 0.1}});
    CDataReseau& reseau = d.GetReseau();
    matrice tableau(1, 2);
    tableau.GetElement(0, 0) = 0.0437;
    tableau.GetElement(0, 1) = 0.1;
    reseau.SetValeurs({0.0437, 0.1});
    reseau.SetEtat(1);
    struct Cas {
        const char* nom;
        bool table;
        int code;
        std::vector<std::string> prof;
        std::vector<std::string> eleve;
    };
    const Cas cas[] = {
        {"one-row table, pH", true, 2, {"[HCl]0 = 0.044, [NaOH]t = 0.100"}, {"[NaOH]t = 0.100, [HCl]0 = Caché"}},
        {"range of the hidden one, pH", false, 2, {"[HCl]0 = 0.040", "[HCl]0 = 0.050"},
         {"[HCl]0 = Caché (courbe 1)", "[HCl]0 = Caché (courbe 2)"}},
        {"table, concentrations", true, 5, {"H+", "OH-", "Cl-", "Na+"}, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        d.LoadCache(0);
        if (c.table)
            reseau.SetParametreTableau(NomColonnesReseau({"[HCl]0", "[NaOH]t"}), tableau);
        else
            reseau.SetParametreNombre("[HCl]0", 0, 0.04, 0.05, 2);
        CDataAxe& y = reseau.GetDataGraphe()->GetAxeY();
        y.m_grandeur = c.code;
        y.m_transformation = -1;
        y.SetListeCourbes("tous");
        ASSERT_GT(d.CalculReseau(), 0);
        CDataGraphe g = graphe(d.GetID(), c.code, -1);
        d.TracerGraphe(g);
        std::vector<std::string> prof = legendes(g);
        if (c.code == 5)
            for (std::string& l : prof)
                l = ExtractField(l, " (", 0);
        EXPECT_EQ(prof, c.prof);

        ModeEleve eleve;
        d.LoadCache(2);
        g = graphe(d.GetID(), c.code, -1);
        d.TracerGraphe(g);
        EXPECT_EQ(legendes(g), c.eleve);
    }
}

// The teacher's family varies the burette; a student with the beaker and the constants hidden runs the very
// same family: each stored value keeps its parameter.
TEST(ReseauDosage, StudentModeHoldsStoredValuesOnTheirParameters) {
    BaseEspecesTest base;
    TableElements elements;
    const auto courbes = [](CDosage d, bool eleve) {
        const int mode = GetUserMode();
        SetUserMode(eleve ? kModeEleve : kModeProf);
        d.LoadCache(3);
        d.CalculReseau();
        SetUserMode(mode);
        std::vector<std::string> textes;
        for (int i = 0; i < d.GetReseau().GetNbCourbesCalculees(); ++i)
            textes.push_back(d.GetReseau().GetCourbe(i));
        return textes;
    };
    for (const bool table : {false, true}) {
        SCOPED_TRACE(table ? "table" : "range");
        CDosage d = general();
        std::vector<std::string> premiere, noms, unites;
        std::vector<int> codes;
        std::vector<double> valeurs;
        d.GetParametresReseau(premiere, noms, unites, codes, valeurs);
        ASSERT_EQ(noms[2], "[NaOH]t");
        CDataReseau& reseau = d.GetReseau();
        reseau.SetValeurs(valeurs);
        if (table) {
            matrice tableau(2, static_cast<int>(valeurs.size()));
            for (int l = 0; l < 2; ++l)
                for (int k = 0; k < static_cast<int>(valeurs.size()); ++k)
                    tableau.GetElement(l, k) = k == 2 ? 0.05 * (l + 1) : valeurs[static_cast<std::size_t>(k)];
            reseau.SetParametreTableau(NomColonnesReseau(noms), tableau);
        } else {
            reseau.SetParametreNombre("[NaOH]t", 2, 0.05, 0.1, 2);
        }
        reseau.GetDataGraphe()->GetAxeY().m_grandeur = 2;
        reseau.SetEtat(1);
        const std::vector<std::string> prof = courbes(d, false);
        ASSERT_EQ(prof.size(), 2u);
        EXPECT_NE(prof[0], prof[1]);
        EXPECT_EQ(courbes(d, true), prof);
    }
}

// Every name the axis dialogs' help gives a personal function (V, V0, pH or E, G, C1..., n1..., the general
// kind's precipitates among the n) reads its quantity at every point, for a teacher and a student alike; a
// species absent at a point (no value in the results) counts 0 there, not as a fault of the formula.
TEST(CourbesDosage, PersonalFunctionNamesItsHelpAtEveryPoint) {
    BaseEspecesTest base;
    TableElements elements;
    struct Cas {
        const char* nom;
        CDosage dosage;
    };
    Cas cas[] = {{"acid-base", acide()}, {"redox", redox()}, {"general", general()}};
    for (Cas& c : cas) {
        CDosage& d = c.dosage;
        const bool redox = d.GetTypeDosage() == kDosageRedox;
        const bool general = d.GetTypeDosage() == kDosageGeneral;
        const int l = static_cast<int>(d.m_dataPb.m_nomsElementaires.size());
        const int q = l + (general ? static_cast<int>(d.m_dataPb.m_nomsPcpt.size()) : 0);
        CResultat& r = d.m_resultat;
        const int n = r.m_nbPoints;
        ASSERT_GT(n, 2) << c.nom;
        ASSERT_GE(r.GetNbSeries(), 3 + q) << c.nom;
        // The last label absent at the first point, the first one at 0 at the second.
        r.SetValue(3 + l - 1, 0, std::nan(""));
        r.SetValue(3, 1, 0.0);
        const auto attendu = [&](const std::string& nom, int p) {
            const double v = r.GetValue(0, p);
            const auto serie = [&](int s) {
                const double x = r.GetValue(s, p);
                return std::isnan(x) ? 0.0 : x;
            };
            if (nom == "V") return v;
            if (nom == "V0") return 10.0;
            if (nom == "pH" || nom == "E") return r.GetValue(1, p);
            if (nom == "G") return r.GetValue(2, p);
            const int j = std::stoi(nom.substr(1)) - 1;
            return nom[0] == 'c' ? serie(3 + j) : serie(3 + j) * (v + 10.0);
        };
        const std::vector<std::string> noms = NomsFonctionDosage(redox, l, q);
        ASSERT_EQ(static_cast<int>(noms.size()), 4 + l + q);
        EXPECT_EQ(noms[1], redox ? "E" : "pH");
        for (const int mode : {kModeProf, kModeEleve}) {
            const int avant = GetUserMode();
            SetUserMode(mode);
            for (const std::string& nom : noms) {
                // As the help writes them: C1 for the concentrations.
                const std::string formule = nom[0] == 'c' ? "C" + nom.substr(1) : nom;
                SCOPED_TRACE(std::string(c.nom) + (mode == kModeProf ? ", teacher, " : ", student, ") + formule);
                MessageRecorder messages;
                CDataGraphe g = graphe(d.GetID(), 19, 1000);
                g.GetAxeY().SetFonction(formule);
                d.TracerGraphe(g);
                EXPECT_TRUE(messages.Texts().empty());
                ASSERT_EQ(g.m_courbes.GetSize(), 1);
                ASSERT_EQ(nbPoints(g.m_courbes[0]), n);
                for (int p = 0; p < n; ++p)
                    EXPECT_NEAR(point(g.m_courbes[0], p).m_y, attendu(nom, p), 1e-12 + 1e-9 * std::fabs(attendu(nom, p)))
                        << p;
            }
            SetUserMode(avant);
        }
    }

    // A family of curves of a personal function reading the titrant, absent at the first point of every curve.
    CDosage d = acide();
    FamillePH(d, 0.1, 0.2, 3);
    CDataAxe& y = d.GetReseau().GetDataGraphe()->GetAxeY();
    y.m_grandeur = 19;
    y.m_transformation = 1000;
    y.SetFonction("C4*1000+n4");
    MessageRecorder messages;
    ASSERT_EQ(d.CalculReseau(), 3);
    EXPECT_TRUE(messages.Texts().empty());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(d.GetReseau().GetNbPoints(i), 10) << i;
}

// A student kept from the concentrations (by the flag or by one species' own mark) draws no personal function that
// reads a concentration or an amount, whatever its spelling: a name, the column's index between "#", an
// expression or a derivative of them; on a graph or in a family, silently, since the dialogs refuse them before.
// One that reads only V, V0, pH (or E) and G draws; a teacher draws them all, and so does a student when only
// the constants are hidden.
TEST(CourbesDosage, HiddenQuantityUnreachable_OnGraphsAndFamiliesOfEveryKind) {
    BaseEspecesTest base;
    TableElements elements;
    struct Formule {
        std::string texte;
        bool lit;
    };
    struct Sorte {
        const char* nom;
        CDosage (*cree)();
        const char* y;
    };
    const Sorte sortes[] = {{"acid-base", acide, "pH"}, {"redox", redox, "E"}, {"general", general, "pH"}};
    struct Cache {
        const char* nom;
        int code;
        bool marque;
        bool eleve;
        bool cache;
    };
    const Cache caches[] = {
        {"nothing hidden, student", 0, false, true, false}, {"constants, student", 1, false, true, false},
        {"concentrations, student", 2, false, true, true},  {"both, student", 3, false, true, true},
        {"own mark, student", 0, true, true, true},         {"both, teacher", 3, true, false, false},
    };
    for (const Sorte& s : sortes) {
        const CDosage modele = s.cree();
        const int labels = modele.GetNbLibelles();
        const std::string y = s.y;
        const std::string quantite = "#" + std::to_string(3 + labels) + "#";
        const std::vector<Formule> formules = {
            {"c1*1000", true},          {"C2", true},         {"#3#*1000", true},
            {"#3#*1000*(V+V0)/V0", true}, {"n1", true},         {quantite + "*2", true},
            {"#3#+#4#", true},          {"sqrt(#3#)+V", true}, {"Derive(#3#)", true},
            {"# 3 #", true},            {"V+V0", false},       {"#0#*2+#1#", false},
            {y + "+V", false},          {"Derive(#1#)", false}, {"G+" + y, false},
        };
        for (const Cache& c : caches) {
            for (const Formule& f : formules) {
                SCOPED_TRACE(std::string(s.nom) + ", " + c.nom + ", " + f.texte);
                CDosage d = modele;
                d.LoadCache(c.code);
                if (c.marque) d.m_becher.SetCache(0, 1);
                const int mode = GetUserMode();
                SetUserMode(c.eleve ? kModeEleve : kModeProf);
                const bool refusee = c.cache && f.lit;
                MessageRecorder messages;
                CDataGraphe g = graphe(d.GetID(), 19, 1000);
                g.GetAxeY().SetFonction(f.texte);
                d.TracerGraphe(g);
                EXPECT_EQ(g.m_courbes.GetSize(), refusee ? 0 : 1);
                if (!refusee && g.m_courbes.GetSize() == 1) {
                    EXPECT_GT(nbPoints(g.m_courbes[0]), 0);
                }

                CDataReseau& reseau = d.GetReseau();
                std::vector<std::string> premiere, noms, unites;
                std::vector<int> codes;
                std::vector<double> valeurs;
                d.GetParametresReseau(premiere, noms, unites, codes, valeurs);
                reseau.SetValeurs(valeurs);
                reseau.SetParametreNombre(noms[0], 0, valeurs[0], 1.5 * valeurs[0], 2);
                CDataAxe& axe = reseau.GetDataGraphe()->GetAxeY();
                axe.m_grandeur = 19;
                axe.m_transformation = 1000;
                axe.SetFonction(f.texte);
                reseau.SetEtat(1);
                d.CalculReseau();
                EXPECT_EQ(reseau.GetNbCourbesCalculees(), refusee ? 0 : 2);
                CDataGraphe famille = graphe(d.GetID(), 19, 1000);
                d.TracerGraphe(famille);
                EXPECT_EQ(famille.m_courbes.GetSize(), refusee ? 0 : 2);
                EXPECT_TRUE(messages.Texts().empty());
                SetUserMode(mode);
            }
        }
    }
}
