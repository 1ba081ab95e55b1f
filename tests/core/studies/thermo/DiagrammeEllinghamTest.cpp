#include "core/app/UserMode.h"
#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/GoldenBytes.h"
#include "core/studies/thermo/ellingham/DiagrammeEllingham.h"
#include "core/text/Couleurs.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

CDataThermo Rec(const std::string& f, double h, double s) {
    CDataThermo d;
    d.m_id = 1;
    d.m_formule = f;
    d.m_etats = 2;
    d.m_deltaFH0[0] = h;
    d.m_s0[0] = s;
    return d;
}

// M, MO, MO2 (MO dismutes below 2000 K when hMO2 = -1.1e6; stable with -1e5), lines on [300, 2000].
std::unique_ptr<CEllingham> Element(const std::string& nom, double hMO2) {
    auto e = std::make_unique<CEllingham>();
    e->m_nom = nom;
    e->m_symbole = nom.substr(0, 2);
    const std::pair<std::string, std::pair<int, int>> especes[] = {{"M", {1, 0}}, {"MO", {1, 1}}, {"MO2", {1, 2}}};
    const double h[] = {0, -500000, hMO2};
    const double s[] = {30, 60, 40};
    for (int i = 0; i < 3; ++i) {
        auto x = std::make_unique<CEspeceEllingham>(Rec(especes[i].first, h[i], s[i]), 0);
        x->m_nbAtomesElement = especes[i].second.first;
        x->m_nbAtomesX = especes[i].second.second;
        e->Add(std::move(x));
    }
    e->SetIntervalle(300, 3000);
    return e;
}

TEST(DiagrammeEllingham, OneElementOnANewGraph) {
    CDiagrammeEllingham d;
    d.SetID(7);
    d.SetNom("Essai");
    d.GetElements().Add(Element("Stable", -100000));
    CDataGraphe g;
    EXPECT_EQ(d.PlotGraphe(g), 0);
    ASSERT_EQ(g.m_courbes.GetSize(), 1);
    const auto& c = g.m_courbes[0];
    EXPECT_EQ(c.GetLegende().GetNom(), "Stable");
    EXPECT_EQ(c.GetLegende().m_natureTrait, 0);
    EXPECT_EQ(c.GetLegende().m_couleurTrait, GetCouleurCourbe(0));
    EXPECT_EQ(c.m_proprietaire, 7);
    EXPECT_EQ(g.GetInfoGraphe().m_legendesAffichees, 0);
    EXPECT_EQ(g.GetInfoGraphe().m_axeZero, 1);
    EXPECT_EQ(g.GetTitre(), "Essai");
    EXPECT_EQ(g.GetAxeX().GetTitre(), "T (K)");
    EXPECT_EQ(g.GetAxeY().m_grandeur, 42);
    EXPECT_EQ(g.GetAxeX().m_echelle.m_mode, CEchelle::kImposee);
    EXPECT_EQ(g.GetAxeX().m_echelle.m_minimum, 300.0);
    EXPECT_EQ(g.GetAxeX().m_echelle.m_decade, 3);  // log10 2000
    EXPECT_EQ(g.GetAxeY().m_echelle.m_decade, 2);  // log10 100
    // The element is redrawn on the diagram's interval [300, 2000].
    EXPECT_EQ(d.GetElements().GetAt(0)->m_tmax, 2000.0);
    EXPECT_GT(g.GetConstruction().m_nbLabels, 0);
}

TEST(DiagrammeEllingham, DrawingModesAndKeptStyles) {
    CDiagrammeEllingham d;
    d.SetID(3);
    d.GetElements().Add(Element("Dismutant", -1100000));
    d.GetElements().Add(Element("Stable", -100000));
    d.SetOptionEtude(2);
    CDataGraphe g;
    d.PlotGraphe(g);
    ASSERT_EQ(g.m_courbes.GetSize(), 3);
    EXPECT_EQ(g.m_courbes[0].GetLegende().GetNom(), "Dismutant(après)");
    EXPECT_EQ(g.m_courbes[1].GetLegende().GetNom(), "Dismutant(avant)");
    EXPECT_EQ(g.m_courbes[1].GetLegende().m_natureTrait, 1);
    EXPECT_EQ(g.m_courbes[0].GetLegende().m_couleurTrait, g.m_courbes[1].GetLegende().m_couleurTrait);
    EXPECT_EQ(g.m_courbes[2].GetLegende().m_couleurTrait, GetCouleurCourbe(1));
    EXPECT_EQ(g.GetInfoGraphe().m_legendesAffichees, 1);
    const int labels = g.GetConstruction().m_nbLabels;

    // The user restyles a curve; a redraw into the same graph keeps it, and writes no new label.
    g.m_courbes[2].GetLegende().m_epaisseurTrait = 4;
    g.m_courbes[2].GetLegende().SetNom("Mon élément");
    g.AddSimulation(3);
    g.PrepareRedraw(true, false, 3);
    d.PlotGraphe(g);
    ASSERT_EQ(g.m_courbes.GetSize(), 3);
    EXPECT_EQ(g.m_courbes[2].GetLegende().m_epaisseurTrait, 4);
    EXPECT_EQ(g.m_courbes[2].GetLegende().GetNom(), "Mon élément");
    EXPECT_EQ(g.GetConstruction().m_nbLabels, labels);
    // Not pending: nothing happens.
    g.m_courbes.RemoveAll();
    d.PlotGraphe(g);
    EXPECT_EQ(g.m_courbes.GetSize(), 0);

    d.SetOptionEtude(1);
    CDataGraphe g1;
    d.PlotGraphe(g1);
    ASSERT_EQ(g1.m_courbes.GetSize(), 2);
    EXPECT_EQ(g1.m_courbes[0].GetLegende().m_natureTrait, 1);
}

TEST(DiagrammeEllingham, PressureLinesStartAtTheOrigin) {
    CDiagrammeEllingham d;
    d.m_tracerPressions = 1;
    d.m_pressions = {1.0, 1e-10};
    d.GetElements().SetLimites(300, 2000, -1000, -50);
    CDataGraphe g;
    d.PlotGraphe(g);
    ASSERT_EQ(g.m_courbes.GetSize(), 2);
    EXPECT_EQ(g.GetAxeX().m_echelle.m_minimum, 0.0);
    EXPECT_EQ(g.GetAxeY().m_echelle.m_maximum, 0.0);
    EXPECT_EQ(g.m_courbes[0].GetLegende().GetNom(), "p(O2) = 1.000");
    EXPECT_EQ(g.m_courbes[1].GetLegende().GetNom(), "p(O2) = 1.000E-010");
    double xmin, xmax, ymin, ymax;
    ASSERT_TRUE(g.m_courbes[1].GetMinMax(xmin, xmax, ymin, ymax));
    // R T ln p in kJ/mol at 2000 K.
    EXPECT_NEAR(ymin, 0.008314 * 2000 * std::log(1e-10), 1e-9);
    ASSERT_TRUE(g.m_courbes[0].GetMinMax(xmin, xmax, ymin, ymax));
    EXPECT_EQ(ymin, 0.0);
    EXPECT_EQ(ymax, 0.0);
}

TEST(DiagrammeEllingham, ResultsRowsAndHiddenAfterDismutation) {
    CDiagrammeEllingham d;
    d.GetElements().Add(Element("Dismutant", -1100000));
    d.GetElements().Add(Element("Stable", -100000));
    d.MettreAJourDismutation();
    EXPECT_GT(d.m_indicateurDismutation, 0);
    const auto lignes = d.GetLignesResultats();
    const auto sep = std::find(lignes.begin(), lignes.end(), "-----#-----#-----");
    ASSERT_NE(sep, lignes.end());
    EXPECT_EQ(lignes.back().find("-----"), std::string::npos);
    EXPECT_NE(std::find(lignes.begin(), lignes.end(), "Dismutant (après dismutation)[255, 18]"), lignes.end());
    d.LoadCache(4);
    SetUserMode(kModeEleve);
    const auto eleve = d.GetLignesResultats();
    SetUserMode(kModeProf);
    EXPECT_EQ(std::find(eleve.begin(), eleve.end(), "Dismutant (après dismutation)[255, 18]"), eleve.end());
    EXPECT_LT(eleve.size(), lignes.size());
}

TEST(DiagrammeEllingham, CollectionTextsCopiesAndArchive) {
    CDiagrammeEllingham d;
    d.GetElements().Add(Element("Dismutant", -1100000));
    d.GetElements().Add(Element("Stable", -100000));
    std::string type, contenu;
    d.GetContenuCollection(type, contenu);
    EXPECT_EQ(type, "O2");
    EXPECT_EQ(contenu, "Di#St");
    CDiagrammeEllingham vide;
    EXPECT_TRUE(vide.SetContenuCollection("", ""));
    EXPECT_EQ(vide.GetElements().GetSize(), 0);
    CDiagrammeEllingham copie(d);
    EXPECT_EQ(copie.GetType(), kTypeEllingham);
    EXPECT_EQ(copie.GetElements().GetSize(), 2);
    d.m_pressions = {0.5};
    const auto octets = ArchiveBytes(d);
    const auto relu = golden::load<CDiagrammeEllingham>(octets);
    EXPECT_EQ(ArchiveBytes(relu), octets);
    // Version 1: no indicator at the end.
    CDiagrammeEllingham d1;
    CSimulation base;
    base.Assign(d1);
    golden::Builder v1;
    v1.bytes(ArchiveBytes(base)).i32(1).bytes(ArchiveBytes(CEllinghamListe())).i32(1).doubles({0.2});
    const auto ancien = golden::load<CDiagrammeEllingham>(v1.get());
    EXPECT_EQ(ancien.m_indicateurDismutation, 0);
    EXPECT_EQ(ancien.m_tracerPressions, 1);
    EXPECT_EQ(ancien.m_pressions, std::vector<double>{0.2});
}

} // namespace

namespace {

TEST(DiagrammeEllingham, HiddenDataBitsAreTeacherOnly) {
    CDiagrammeEllingham d;
    EXPECT_TRUE(d.SetCache3Bit2(true));
    EXPECT_TRUE(d.SetCache3Bit0(true));
    EXPECT_EQ(d.GetCache(), 5);
    EXPECT_TRUE(d.SetCache3Bit2(false));
    EXPECT_EQ(d.GetCache(), 1);
    d.LoadCache(9); // outside 0..7: no bit is read, the rebuilt code holds only the new one
    EXPECT_TRUE(d.SetCache3Bit1(true));
    EXPECT_EQ(d.GetCache(), 2);
    SetUserMode(kModeEleve);
    EXPECT_FALSE(d.SetCache3Bit0(true));
    SetUserMode(kModeProf);
    EXPECT_EQ(d.GetCache(), 2);
}

} // namespace
