#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/DispatchGraphe.h"
#include "core/graph2d/GoldenBytes.h"

#include <gtest/gtest.h>

namespace {

using golden::Builder;
using golden::Bytes;

// The bytes of each record, written out by hand item by item.
void infoGrapheDefaut(Builder& b) {
    b.i32(1).i32(1).i32(1).i32(1).i32(0).i32(0).u32(0x00FAFAFA);
    b.text("Arial").i32(12).u32(0x000000FF).i32(0);
    b.text("Arial").i32(10).u32(0x000000FF).i32(0);
    b.text("Arial").i32(10).u32(0x00FF0000).i32(0);
    b.text("Automatique").text("Automatique").text("Automatique");
    b.i32(0).i32(0).i32(0);
    b.f64(1.0).f64(1.0).f64(1.0);
    b.i32(5).i32(5).i32(5);
    b.i32(0).i32(0).i32(0);
}

void axeDefaut(Builder& b, int index, const std::string& titre) {
    b.i32(1);
    b.i32(1).i32(0).i32(1).f64(0.0).f64(1.0); // scale
    b.i32(index).i32(-1).i32(0).i32(-1).text("").text(titre).i32(0).text("tous").text("");
    b.f64(0.0).f64(0.0).i32(1).f64(10.0);
    b.count(0); // graduation labels
}

void constructionVide(Builder& b) {
    b.i32(1);
    for (int i = 0; i < 7; ++i)
        b.i32(0);
    for (int i = 0; i < 28; ++i)
        b.count(0);
}

// axeClasse: the map index of the class CDataAxe in the archive; written as a new class when the graph
// holds its first axis.
Bytes grapheDefaut(int numero, std::uint16_t axeClasse = 1, bool premierAxe = true) {
    Builder b;
    b.count(0); // study curves
    b.i32(2).i32(-1).i32(0).i32(numero).text("Graphe non d\xE9"
                                             "fini");
    b.i32(-1).i32(-1).i32(1).i32(0);
    infoGrapheDefaut(b);
    b.count(3);
    if (premierAxe)
        b.newClass("CDataAxe");
    else
        b.classRef(axeClasse);
    axeDefaut(b, 0, "x");
    b.classRef(axeClasse);
    axeDefaut(b, 1, "y");
    b.classRef(axeClasse);
    axeDefaut(b, 2, "yy");
    b.count(0).count(0).count(0).count(0); // label lists
    b.count(0).count(0);                   // attached and pending ids
    constructionVide(b);
    b.count(0).count(0).count(0); // spreadsheet curves, calculator curves, zones
    b.text("");                   // study text
    return b.get();
}

// A graph with something in every stored part, and values that differ from the defaults.
CDataGraphe grapheRempli() {
    CDataGraphe g(4);
    auto& c = g.m_courbes.Add(std::make_unique<CDataCourbe>(2));
    c.m_proprietaire = 7;
    c.m_axeVertical = 2;
    c.m_texteA = "a";
    c.m_reelB = -2.5;
    c.AddPoint(0, 1.0, 2.0);
    c.AddPoint(0, 3.0, -4.0);
    c.AddPoint(1, 5.0, 6.0);
    c.m_labels.Add(std::make_unique<CLabel>(0.5, 0.25, "pKa"));
    c.GetLegende().SetNom("pH");
    g.m_courbesTableur.Add(
        std::make_unique<CDataCourbe>(std::vector<double>{1, 2}, std::vector<double>{3, 4}, 0));
    g.m_courbesCalculatrice.Add(std::make_unique<CDataCourbe>(1));
    auto& z = g.m_zones.Add(std::make_unique<CZoneIndicateur>());
    z.m_id = 3;
    z.SetNom("BBT");
    z.SetValeurs(6.0, 6.8, 7.6);
    z.SetCouleurs(RGB(255, 255, 0), RGB(0, 128, 0), RGB(0, 0, 255));
    g.m_proprietaireAxes = 0;
    g.m_reseau = 1;
    g.m_typeSimulation = 10;
    g.m_modeEtude = 1;
    g.m_derniereSimulation = 7;
    g.m_stylesUtilisateur = 1;
    g.SetTitre("Dosage é");
    g.SetTitreAxeY(2, "pH");
    g.GetAxeX().m_echelle.m_mode = CEchelle::kImposee;
    g.GetAxeX().m_labels.Add(std::make_unique<CLabel>(10.0, 0.0, "Ve"));
    g.m_infoGraphe.SetFormatY("0.00");
    g.m_listesLabels[2] = {"H3O+", "HO-"};
    g.AddSimulation(7);
    g.AddSimulation(9);
    g.PrepareRedraw(false, false, 9);
    g.m_construction.m_nbDroites = 1;
    g.m_construction.m_droiteX = {0.0, 1.0};
    g.m_construction.m_droiteY = {0.0, 1.0};
    g.m_construction.m_droiteProprietes = {"0#1#1#-1#x#y"};
    g.m_texteEtude = "[A]";
    return g;
}

TEST(DataGrapheArchive, DefaultGraphLayout) {
    const CDataGraphe g(3);
    EXPECT_EQ(ArchiveBytes(g), grapheDefaut(3));
}

TEST(DataGrapheArchive, FilledGraphRoundTripsByteForByte) {
    const CDataGraphe source = grapheRempli();
    golden::expectRoundTrip(source);

    const CDataGraphe lu = golden::load<CDataGraphe>(ArchiveBytes(source));
    ASSERT_EQ(lu.m_courbes.GetSize(), 1);
    const CDataCourbe& c = lu.m_courbes[0];
    EXPECT_EQ(c.m_proprietaire, 7);
    ASSERT_EQ(c.m_segments.GetSize(), 2);
    ASSERT_EQ(c.m_segments[0].GetCount(), 2);
    EXPECT_EQ(c.m_segments[0].m_points[1].m_y, -4.0);
    EXPECT_EQ(c.GetLegende().GetNom(), "pH");
    EXPECT_EQ(lu.GetTitre(), "Dosage é");
    EXPECT_EQ(lu.GetTitreAxe(1), "pH");
    EXPECT_EQ(lu.GetAxes()[1].m_prioriteTitre, 2);
    EXPECT_EQ(lu.m_simulations, (std::vector<int>{7, 9}));
    EXPECT_EQ(lu.m_aTracer, (std::vector<int>{7, -1}));
    EXPECT_EQ(lu.m_zones[0].GetNom(), "BBT");
    EXPECT_EQ(lu.m_texteEtude, "[A]");
    EXPECT_EQ(lu.m_numero, 4);
}

TEST(DataGrapheArchive, PlotPassIsNotStored) {
    CDataGraphe source = grapheRempli();
    source.SetModeTrace(10, false, true, nullptr);
    source.m_edition = 1;
    const CDataGraphe lu = golden::load<CDataGraphe>(ArchiveBytes(source));
    EXPECT_EQ(lu.m_typeTrace, -1);
    EXPECT_TRUE(lu.m_variante);
    EXPECT_FALSE(lu.m_reseauPasse);
    EXPECT_EQ(lu.m_marqueurTrace, -1);
    EXPECT_EQ(lu.m_edition, 0);
}

TEST(DataGrapheArchive, VersionOneHasNoStudyText) {
    Bytes v1 = grapheDefaut(0);
    v1[2] = 1;     // the version follows the 2-byte count of study curves
    v1.pop_back(); // and the study text is absent
    CDataGraphe g;
    g.m_texteEtude = "ancien";
    CArchive ar(v1);
    g.Serialize(ar);
    EXPECT_EQ(ar.BytesLeft(), 0u);
    EXPECT_EQ(g.m_texteEtude, "");
}

TEST(DataGrapheArchive, TruncatedGraphIsRefused) {
    golden::expectEveryTruncationRefused<CDataGraphe>(ArchiveBytes(grapheRempli()));
}

TEST(DataGrapheArchive, GraphWithoutItsAxesGetsThem) {
    // A damaged file whose axis array is empty must not leave a graph that callers index past its end.
    Builder head;
    head.count(0).i32(2).i32(-1).i32(0).i32(0).text("Graphe non d\xE9"
                                                    "fini");
    head.i32(-1).i32(-1).i32(1).i32(0);
    infoGrapheDefaut(head);
    Builder sansAxes;
    sansAxes.bytes(head.get()).count(0);
    sansAxes.count(0).count(0).count(0).count(0).count(0).count(0);
    constructionVide(sansAxes);
    sansAxes.count(0).count(0).count(0).text("");
    const CDataGraphe g = golden::load<CDataGraphe>(sansAxes.get());
    ASSERT_EQ(g.GetAxes().GetSize(), 3);
    EXPECT_EQ(g.GetTitreAxe(2), "yy");
    EXPECT_EQ(g.GetAxes()[2].m_index, 2);
}

TEST(DispatchGrapheArchive, GraphsThenVersionAfterTheArray) {
    CDispatchGraphe liste;
    liste.m_graphes.Add(std::make_unique<CDataGraphe>(0));
    liste.m_graphes.Add(std::make_unique<CDataGraphe>(1));

    // Map indexes: CDataGraphe 1, graph 2, CDataAxe 3, axes 4 to 6, graph 7 with its axes 8 to 10.
    Builder attendu;
    attendu.count(2).newClass("CDataGraphe").bytes(grapheDefaut(0, 3, true));
    attendu.classRef(1).bytes(grapheDefaut(1, 3, false)).i32(1);
    EXPECT_EQ(ArchiveBytes(liste), attendu.get());

    CDispatchGraphe lu;
    lu.m_modifie = 0;
    CArchive ar(attendu.get());
    lu.Serialize(ar);
    EXPECT_EQ(ar.BytesLeft(), 0u);
    ASSERT_EQ(lu.GetSize(), 2);
    EXPECT_EQ(lu.GetAt(1)->m_numero, 1);
    golden::expectEveryTruncationRefused<CDispatchGraphe>(attendu.get());
}

} // namespace
