#include "PotpHTestSupport.h"

#include "core/document/DocumentTestSupport.h"

#include "core/app/UserMode.h"
#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/Legende.h"
#include "core/platform/Archive.h"
#include "core/studies/solutions/DiagrammeEpH.h"
#include "core/text/Couleurs.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace {

// The shipped species base, as the application builds it from the main database.
class ShippedPotpH : public PotpHFixture {
protected:
    void SetUp() override {
        PotpHFixture::SetUp();
        *m_base.GetSystemeRedoxListe() = CSystemeRedoxListe(); // ids from 1 again
        ASSERT_TRUE(m_base.FillFromBases(s_db));
    }
    void TearDown() override {
        SetUserMode(kModeProf);
        PotpHFixture::TearDown();
    }

    // The lists the set-up dialog takes for an element against an abscissa species.
    struct ListesElement {
        std::string nom;
        int id = -1;
        int abscisse = CPotpH::kEspeceHydroxyde;
        CDataEspeceListe especes;
        CDataEquationRedoxListe equations;
        CDataCplxListe complexes;
    };
    ListesElement Listes(int id, int abscisse = CPotpH::kEspeceHydroxyde) const {
        ListesElement l;
        l.id = id;
        l.abscisse = abscisse;
        CPotpH::ListesSysteme(m_base, id, abscisse, l.especes, l.equations, l.complexes);
        return l;
    }
    ListesElement Listes(const std::string& symbole, int abscisse = CPotpH::kEspeceHydroxyde) const {
        return Listes(m_base.GetSystemeRedoxListe()->GetIdBySymbole(symbole), abscisse);
    }
};

// Label texts of a construction, in order.
std::vector<std::string> textes(const CConstruction& c) {
    std::vector<std::string> t;
    for (int i = 0; i < c.m_nbLabels; ++i) {
        double x = 0, y = 0;
        std::string s;
        int n = 0, code = 0;
        c.GetLabel(i, x, y, s, n, code);
        t.push_back(s);
    }
    return t;
}

} // namespace

TEST_F(ShippedPotpH, ShippedSystemsHaveContiguousFinitePolylines) {
    struct Case {
        const char* symbole;
        std::vector<int> masque;
        int degres;
    };
    // Iron without its hexacyanoferrates (both of degree 2 and 3, no couple links them to the ions).
    const Case cases[] = {{"Fe", {1, 1, 0, 1, 0}, 3}, {"Cu", {}, 3}, {"Mn", {}, 5}, {"Cr", {}, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbole);
        const int id = m_base.GetSystemeRedoxListe()->GetIdBySymbole(c.symbole);
        for (const double C : {1.0, 0.01, 1e-6}) {
            SCOPED_TRACE(C);
            CPotpH p(2, id, C, c.masque, 0.06, 0);
            ASSERT_EQ(p.GetSize(), c.degres);
            for (int i = 0; i < p.GetSize(); ++i) {
                const CDataDegre& D = p[i];
                EXPECT_EQ(D[0].m_xmin, -5.0);
                EXPECT_EQ(D[D.GetSize() - 1].m_xmax, 20.0);
                for (int j = 0; j + 1 < D.GetSize(); ++j) {
                    EXPECT_LE(D[j].m_xmin, D[j].m_xmax);
                    EXPECT_EQ(D[j].m_xmax, D[j + 1].m_xmin);
                }
                if (i + 1 == p.GetSize()) continue;
                // The redox line before dismutation, from -5 to 20 without a gap or a jump.
                std::vector<CFrontiere> segments;
                for (int j = 0; j < D.GetSize(); ++j)
                    for (const auto& s : D[j].GetInitialHaut())
                        segments.push_back(*s);
                std::sort(segments.begin(), segments.end(),
                          [](const CFrontiere& a, const CFrontiere& b) { return a.m_x1 < b.m_x1; });
                ASSERT_FALSE(segments.empty());
                EXPECT_EQ(segments.front().m_x1, -5.0);
                EXPECT_EQ(segments.back().m_x2, 20.0);
                for (std::size_t s = 0; s < segments.size(); ++s) {
                    EXPECT_TRUE(std::isfinite(segments[s].m_y1) && std::isfinite(segments[s].m_y2));
                    EXPECT_LT(segments[s].m_x1, segments[s].m_x2);
                    if (s > 0) {
                        EXPECT_NEAR(segments[s].m_x1, segments[s - 1].m_x2, 1e-12);
                        EXPECT_NEAR(segments[s].m_y1, segments[s - 1].m_y2, 1e-9);
                    }
                }
                for (int j = 0; j < D.GetSize(); ++j)
                    for (const auto& s : D[j].GetHaut())
                        EXPECT_TRUE(std::isfinite(s->m_y1) && std::isfinite(s->m_y2));
            }
        }
    }
    // Copper(I) dismutates; iron(II) does not.
    EXPECT_EQ(CPotpH(2, m_base.GetSystemeRedoxListe()->GetIdBySymbole("Cu"), 0.01).m_nbDismutations, 1);
    EXPECT_EQ(CPotpH(2, 3, 0.01, {1, 1, 0, 1, 0}, 0.06, 0).m_nbDismutations, 0);
}

TEST_F(ShippedPotpH, ListCopiesRangesAndArchive) {
    CPotpHListe l;
    l.SetOptions(true, 0.059, 17, true);
    EXPECT_EQ(l.m_nomAbscisse, "pX");
    l.SetOptions(true, 0.06, 2, true);
    EXPECT_EQ(l.m_nomAbscisse, "pH");
    l.SetBornes(0, 14, -1, 1.5);
    EXPECT_EQ(l.m_bornesDefaut, 1);
    l.SetBornes(0, 14, -1, 1.6);
    EXPECT_EQ(l.m_bornesDefaut, 0);
    l.Add(CPotpH(2, 3, 0.01, {1, 1, 0, 1, 0}, 0.06, 0));
    CPotpHListe copie(l);
    copie[0].Recalculer();
    copie[0].m_C = 1.0;
    EXPECT_EQ(l[0].m_C, 0.01);
    l.m_options.m_convention = 2;
    copie.Reset();
    EXPECT_EQ(copie.GetSize(), 0);
    EXPECT_EQ(copie.m_options.m_pente, 0.06); // the options stay

    CArchive out;
    l.Serialize(out);
    CArchive in(out.Buffer());
    CPotpHListe lu;
    lu.Serialize(in);
    EXPECT_EQ(in.BytesLeft(), 0u);
    EXPECT_EQ(lu.m_nomAbscisse, "pH");
    EXPECT_EQ(lu.m_Emax, 1.6);
    EXPECT_EQ(lu.m_options.m_convention, 2);
    ASSERT_EQ(lu.GetSize(), 1);
    EXPECT_EQ(lu[0].m_nom, "Fer");
}

TEST_F(ShippedPotpH, HiddenDigitsOfTheStudy) {
    CDiagrammeEpH d;
    ASSERT_TRUE(d.SetCache(11010));
    EXPECT_FALSE(d.IsConstantesCache());
    EXPECT_EQ(d.GetLibelleDomaines(), 1);
    EXPECT_FALSE(d.IsDismutationCache());
    EXPECT_TRUE(d.IsEquationsCache());
    EXPECT_TRUE(d.IsConcentrationsCache());
    EXPECT_TRUE(d.SetLibelleDomaines(2));
    EXPECT_EQ(d.GetCache(), 11020);
    EXPECT_TRUE(d.SetConcentrationsCache(false));
    EXPECT_EQ(d.GetCache(), 1020);
    d.SetCache(1022);
    EXPECT_FALSE(d.IsConstantesCache()); // a digit 2 reads as not hidden
    d.SetDismutationCache(true);
    EXPECT_EQ(d.GetCache(), 1120);
    EXPECT_FALSE(d.IsEquationsCacheEnModeEleve());
    SetUserMode(kModeEleve);
    EXPECT_TRUE(d.IsEquationsCacheEnModeEleve());
    EXPECT_FALSE(d.SetConstantesCache(true)); // teacher only
    EXPECT_EQ(d.GetCache(), 1120);
}

TEST_F(ShippedPotpH, StudyCopyArchiveAndRecomputation) {
    CDiagrammeEpH d;
    EXPECT_EQ(d.GetType(), kTypePotentielPH);
    d.SetNom("Fer");
    d.GetListe().Add(CPotpH(2, 3, 0.01, {1, 1, 0, 1, 0}, 0.06, 0));
    d.AjouterDismutations(2);
    d.AjouterDismutations(-1);
    EXPECT_EQ(d.GetDismutationsTotal(), 2);
    CDiagrammeEpH copie(d);
    EXPECT_EQ(copie.GetDismutationsTotal(), 2);

    CArchive out;
    out.WriteObject(&d);
    CArchive in(out.Buffer());
    auto lu = in.ReadObjectAs<CDiagrammeEpH>();
    ASSERT_TRUE(lu);
    EXPECT_EQ(in.BytesLeft(), 0u);
    EXPECT_EQ(lu->GetDismutationsTotal(), 2);
    EXPECT_EQ(lu->GetNom(), "Fer");
    ASSERT_EQ(lu->GetListe().GetSize(), 1);

    // The list's options reach the frontiers: convention 2 puts Fe3+/Fe2+ at E0 itself.
    lu->GetListe().m_options.m_convention = 2;
    EXPECT_EQ(lu->Recalculer(), 0);
    const CEspeceEpH& fe2 = lu->GetListe()[0][1][0];
    EXPECT_NEAR(fe2.GetHaut()[0].m_y1, 0.77, 1e-12);

}

TEST_F(ShippedPotpH, CollectionTextBothWays) {
    CPotpHListe l;
    CPotpH fer(2, 3, 0.1, {1, 1, 0}, 0.06, 0);
    l.Add(fer);
    std::string nom, contenu;
    int eau = -1;
    l.GetContenuCollection(nom, contenu, eau);
    EXPECT_EQ(nom, "pH");
    EXPECT_EQ(eau, 0);
    EXPECT_EQ(contenu, "Fe#0.100#110[0.000,14.000,-1.000,1.500]");
    CPotpHListe deux(l);
    deux.Add(CPotpH(2, 4, 0.01, {}, 0.06, 0));
    deux.GetContenuCollection(nom, contenu, eau);
    EXPECT_EQ(contenu, "Fe#0.100#110#Cu#1.000E-002#[0.000,14.000,-1.000,1.500]");

    CPotpHListe vide;
    vide.GetContenuCollection(nom, contenu, eau);
    EXPECT_EQ(contenu, "[0.000,14.000,-1.000,1.500]");
    ASSERT_TRUE(vide.SetContenuCollection("pH", contenu, 1));
    EXPECT_EQ(vide.GetSize(), 0);
    EXPECT_EQ(vide.m_eau, 1);

    CPotpHListe lu;
    ASSERT_TRUE(lu.SetContenuCollection("pH", "Fe#0.1#10[2,12,-1,1]", 0));
    ASSERT_EQ(lu.GetSize(), 1);
    EXPECT_EQ(lu[0].m_masque, (std::vector<int>{1, 0}));
    EXPECT_EQ(lu[0].m_nom, "Fer");
    EXPECT_EQ(lu.m_xmin, 2.0);
    EXPECT_EQ(lu.m_xmax, 12.0);
    EXPECT_EQ(lu.m_Emax, 1.0);
    ASSERT_TRUE(lu.SetContenuCollection("pH", "Fe#0.1", 0)); // an incomplete group adds nothing
    EXPECT_EQ(lu.GetSize(), 1);
    ASSERT_TRUE(lu.SetContenuCollection("pH", "Xx#0.1#1#Cu#0.1#", 0)); // an unknown symbol is skipped
    EXPECT_EQ(lu.GetSize(), 2);
    EXPECT_EQ(lu[1].m_nom, "Cuivre");

    // A ligand the database lacks leaves the list as it was.
    EXPECT_FALSE(lu.SetContenuCollection("Zz9", "Fe#0.1#1", 1));
    EXPECT_EQ(lu.GetSize(), 2);
    EXPECT_EQ(lu.m_abscisse, 2);
    EXPECT_EQ(lu.m_eau, 0);

    // Round trip: the same text again.
    deux.GetContenuCollection(nom, contenu, eau);
    CPotpHListe relu;
    ASSERT_TRUE(relu.SetContenuCollection(nom, contenu, eau));
    std::string contenu2;
    relu.GetContenuCollection(nom, contenu2, eau);
    EXPECT_EQ(contenu2, contenu);
}

TEST_F(ShippedPotpH, DrawingOnFreshAndReusedGraphs) {
    CDiagrammeEpH d;
    d.SetID(7);
    d.GetListe().m_eau = 1;
    d.GetListe().Add(CPotpH(2, 3, 0.01, {1, 1, 0, 1, 0}, 0.06, 0));
    CDataGraphe g;
    EXPECT_EQ(d.PlotGraphe(g), 0);
    EXPECT_EQ(g.GetTitre(), "Diagramme potentiel-pH : Fer (C = 1.0E-002 mol/L)");
    EXPECT_EQ(g.GetAxeX().GetTitre(), "pH");
    EXPECT_EQ(g.GetAxeY().GetTitre(), "E (V)");
    EXPECT_EQ(g.GetAxeY().m_grandeur, 21);
    EXPECT_EQ(g.GetAxeX().m_echelle.m_maximum, 14.0);
    EXPECT_EQ(g.GetInfoGraphe().m_legendesAffichees, -1);
    ASSERT_EQ(g.m_courbes.GetSize(), 2);
    // Water: (0, 0) to (14, -0.84) and (0, 1.23) to (14, 0.39).
    CDataCourbe& eau = g.m_courbes[0];
    EXPECT_EQ(eau.GetLegende().GetNom(), "Eau");
    EXPECT_NEAR(eau.GetCourbe(0).m_points[1].m_y, -0.84, 1e-12);
    EXPECT_NEAR(eau.GetCourbe(1).m_points[0].m_y, 1.23, 1e-12);
    EXPECT_NEAR(eau.GetCourbe(1).m_points[1].m_y, 0.39, 1e-12);
    const std::vector<std::string> attendus = {"H2", "H2O", "O2", "Fe", "Fe2+", "Fe3+", "Fe(OH)3(s)", "Fe(OH)2(s)"};
    std::vector<std::string> t = textes(g.GetConstruction());
    for (const auto& a : attendus)
        EXPECT_NE(std::find(t.begin(), t.end(), a), t.end()) << a;
    double x = 0, y = 0;
    std::string s;
    int n = 0, code = 0;
    g.GetConstruction().GetLabel(1, x, y, s, n, code);
    EXPECT_EQ(s, "H2O");
    EXPECT_NEAR(x, 7.0, 1e-12);
    EXPECT_NEAR(y, 0.195, 1e-12);
    const CDataCourbe& fer = g.m_courbes[1];
    EXPECT_EQ(fer.GetLegende().GetNom(), "Fer");
    EXPECT_EQ(fer.GetLegende().m_couleurTrait, GetCouleurCourbe(1));

    // A reused graph that is not waiting for the study is left alone.
    CDataGraphe copie = g;
    copie.m_courbes[1].GetLegende().SetNom("modifié");
    EXPECT_EQ(d.PlotGraphe(copie), 0);
    EXPECT_EQ(copie.m_courbes[1].GetLegende().GetNom(), "modifié");
    // Waiting, with legends the user restyled: they are kept in order, and the labels are not added again.
    copie.AddSimulation(7);
    copie.m_stylesUtilisateur = 1;
    const int labels = copie.GetConstruction().m_nbLabels;
    EXPECT_EQ(d.PlotGraphe(copie), 0);
    EXPECT_EQ(copie.m_courbes[1].GetLegende().GetNom(), "modifié");
    EXPECT_EQ(copie.GetConstruction().m_nbLabels, labels);

    // Student mode: concentrations hidden, domains numbered.
    ASSERT_TRUE(d.SetConcentrationsCache(true));
    ASSERT_TRUE(d.SetLibelleDomaines(2));
    SetUserMode(kModeEleve);
    CDataGraphe eleve;
    d.PlotGraphe(eleve);
    EXPECT_EQ(eleve.GetTitre(), "Diagramme potentiel-pH : Fer");
    t = textes(eleve.GetConstruction());
    ASSERT_GE(t.size(), 2u);
    EXPECT_EQ(t[0], "1");
    EXPECT_EQ(t[1], "2");
}

TEST_F(ShippedPotpH, VariantsDrawTheDiagramBeforeDismutationDashed) {
    CDiagrammeEpH d;
    d.SetID(3);
    d.GetListe().Add(CPotpH(2, 4, 0.01));
    d.GetListe().Add(CPotpH(2, 4, 0.1));
    ASSERT_EQ(d.GetListe()[0].m_nbDismutations, 1);
    for (const int variante : {0, 1, 2}) {
        SCOPED_TRACE(variante);
        d.SetOptionEtude(variante);
        CDataGraphe g;
        d.PlotGraphe(g);
        ASSERT_EQ(g.m_courbes.GetSize(), variante == 2 ? 4 : 2);
        // Two systems of one element: captions with their concentrations.
        EXPECT_EQ(g.m_courbes[0].GetLegende().GetNom(), "Cuivre (C = 1.0E-002 mol/L)");
        EXPECT_EQ(g.m_courbes[0].GetLegende().m_natureTrait, variante == 1 ? 1 : 0);
        if (variante == 2) {
            EXPECT_EQ(g.m_courbes[1].GetLegende().m_natureTrait, 1);
        }
        const std::vector<std::string> t = textes(g.GetConstruction());
        // Cu+ has a domain only before dismutation.
        EXPECT_EQ(std::find(t.begin(), t.end(), "Cu+") != t.end(), variante == 1);
        for (const auto& c : g.m_courbes)
            for (const auto& segment : c->m_segments)
                for (const auto& point : segment->m_points)
                    EXPECT_TRUE(std::isfinite(point->m_y));
    }
}

TEST_F(ShippedPotpH, TheDocumentPlotsAndStoresTheDiagram) {
    doctest::ProfileScope profile;
    doctest::TempFolder folder;
    CMolvariaDoc doc;
    CDiagrammeEpH d;
    d.SetID(21);
    d.SetNom("Cuivre");
    d.GetListe().Add(CPotpH(2, 4, 0.01));
    EXPECT_TRUE(doc.PlotDiagrammeEpH(d, 0));
    const CDiagrammeEpH* stocke = doc.GetStudy<CDiagrammeEpH>(KindSimulation::diagrammeEpH);
    ASSERT_NE(stocke, nullptr);
    EXPECT_NE(stocke, &d);
    EXPECT_EQ(stocke->GetListe().GetSize(), 1);
    EXPECT_EQ(d.GetTrace(), 1);
    ASSERT_GE(doc.GetGrapheCount(), 1);
    CDataGraphe& g = *doc.GetGrapheAt(0);
    EXPECT_EQ(g.GetTitre(), "Diagramme potentiel-pH : Cuivre (C = 1.0E-002 mol/L)");
    EXPECT_EQ(g.m_courbes.GetSize(), 1);
    EXPECT_EQ(g.m_typeSimulation, kTypePotentielPH);

}

TEST_F(ShippedPotpH, OlderVersionsReadWithoutTheirLaterFields) {
    // CPotpH version 1 ends before the dismutation count and the mask.
    CPotpH p;
    p.m_nbDismutations = 3;
    p.m_masque = {1};
    CArchive out;
    out.WriteObject(&p);
    std::vector<std::uint8_t> octets = out.Buffer();
    const std::size_t version = 2 + 2 + 2 + std::string("CPotpH").size() + 2; // class tag, then no degree
    ASSERT_EQ(octets[version], 2);
    octets[version] = 1;
    octets.resize(octets.size() - (4 + 2 + 4));
    CArchive in(octets);
    auto lu = in.ReadObjectAs<CPotpH>();
    ASSERT_TRUE(lu);
    EXPECT_EQ(in.BytesLeft(), 0u);
    EXPECT_EQ(lu->m_nbDismutations, 0);
    EXPECT_TRUE(lu->m_masque.empty());

    // CDiagrammeEpH version 1 has no dismutation total; an empty list writes no object tag.
    CDiagrammeEpH d;
    d.AjouterDismutations(4);
    CArchive ecrit;
    ecrit.WriteObject(&d);
    CArchive liste;
    d.GetListe().Serialize(liste);
    std::vector<std::uint8_t> b = ecrit.Buffer();
    const std::size_t v = b.size() - 4 - liste.Buffer().size() - 4;
    ASSERT_EQ(b[v], 2);
    b[v] = 1;
    b.resize(b.size() - 4);
    CArchive relu(b);
    auto d1 = relu.ReadObjectAs<CDiagrammeEpH>();
    ASSERT_TRUE(d1);
    EXPECT_EQ(relu.BytesLeft(), 0u);
    EXPECT_EQ(d1->GetDismutationsTotal(), 0);
}

namespace {

struct Label {
    double x, y;
    std::string texte;
};

std::vector<Label> labels(const CConstruction& c) {
    std::vector<Label> l;
    for (int i = 0; i < c.m_nbLabels; ++i) {
        Label a{};
        int n = 0, code = 0;
        c.GetLabel(i, a.x, a.y, a.texte, n, code);
        l.push_back(a);
    }
    return l;
}

// The rows of the definitive section of one system's table.
std::vector<std::string> sectionDefinitive(const std::vector<std::string>& lignes) {
    auto debut = std::find_if(lignes.begin(), lignes.end(),
                              [](const std::string& l) { return l.find("(après dismutation)") != std::string::npos; });
    if (debut == lignes.end()) return {};
    return {debut + 1, lignes.end()};
}

bool commencePar(const std::string& s, const std::string& debut) {
    return s.compare(0, debut.size(), debut) == 0;
}

bool finitPar(const std::string& s, const std::string& fin) {
    return s.size() >= fin.size() && s.compare(s.size() - fin.size(), fin.size(), fin) == 0;
}

} // namespace

// Copper(I) dismutates twice with the shipped data, below pH 3.28 (Cu+) and past pH 16.5 (CuOH): between the
// two, CuOH(s) is stable and keeps its domain and its two frontiers.
TEST_F(ShippedPotpH, CopperOneKeepsItsDomainBetweenItsTwoDismutations) {
    CPotpH p(2, 4, 0.01);
    ASSERT_EQ(p.GetSize(), 3);
    ASSERT_EQ(p.m_nbDismutations, 1);
    const CDataDegre& cuivre1 = p[1];
    const CEspeceEpH* cuoh = nullptr;
    for (int j = 0; j < cuivre1.GetSize(); ++j) {
        if (cuivre1[j].m_formule == "CuOH(s)") cuoh = &cuivre1[j];
        if (cuivre1[j].m_formule == "Cu+") {
            EXPECT_EQ(cuivre1[j].GetHaut().GetSize(), 0);
            EXPECT_EQ(cuivre1[j].GetBas().GetSize(), 0);
        }
    }
    ASSERT_NE(cuoh, nullptr);
    ASSERT_GT(cuoh->GetHaut().GetSize(), 0);
    ASSERT_GT(cuoh->GetBas().GetSize(), 0);
    const CFrontiereListe& bas = cuoh->GetBas();
    EXPECT_NEAR(bas[0].m_x1, 3.275, 1e-3);
    EXPECT_NEAR(bas[bas.GetSize() - 1].m_x2, 16.525, 1e-3);

    // The table lists each frontier once, the two of copper(I) among them.
    CDiagrammeEpH d;
    d.GetListe().Add(p);
    const std::vector<std::string> section = sectionDefinitive(d.GetLignesEquations(false));
    ASSERT_FALSE(section.empty());
    auto couple = [&](const std::string& c) {
        return std::count_if(section.begin(), section.end(), [&](const std::string& l) { return commencePar(l, c); });
    };
    EXPECT_EQ(couple("Cu2+/Cu#"), 1);
    EXPECT_EQ(couple("Cu2+/CuOH(s)#"), 1);
    EXPECT_EQ(couple("Cu(OH)2(s)/CuOH(s)#"), 1);
    EXPECT_EQ(couple("CuOH(s)/Cu#"), 1);
    for (const std::string& l : section) {
        if (commencePar(l, "Cu2+/CuOH(s)#")) {
            EXPECT_TRUE(commencePar(l, "Cu2+/CuOH(s)#3.28 < pH < 5.34#")) << l;
            EXPECT_TRUE(finitPar(l, "#E = 0.083 + 0.060pH")) << l;
        }
        if (commencePar(l, "Cu(OH)2(s)/CuOH(s)#")) {
            EXPECT_TRUE(commencePar(l, "Cu(OH)2(s)/CuOH(s)#5.34 < pH")) << l;
            EXPECT_TRUE(finitPar(l, "#E = 0.724 - 0.060pH")) << l;
        }
    }
}

// Domain labels stand inside the frame and clear of each other and of the water's labels.
TEST_F(ShippedPotpH, DomainLabelsStandInsideTheFrameAndApart) {
    struct Case {
        const char* nom;
        int systeme;
        double C;
        std::vector<int> masque;
        double xmin, xmax, Emin, Emax;
        std::vector<std::string> attendus;
    };
    const Case cases[] = {
        {"copper", 4, 0.01, {}, 0, 14, -1, 1.5, {"Cu", "CuOH(s)", "Cu2+", "Cu(OH)2(s)"}},
        {"copper, narrow range", 4, 1e-6, {}, 2, 12, -0.5, 1, {"Cu", "CuOH(s)", "Cu2+"}},
        {"iron", 3, 0.01, {1, 1, 0, 1, 0}, 0, 14, -1, 1.5, {"Fe", "Fe2+", "Fe3+", "Fe(OH)3(s)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        CDiagrammeEpH d;
        d.GetListe().m_eau = 1;
        d.GetListe().SetBornes(c.xmin, c.xmax, c.Emin, c.Emax);
        d.GetListe().Add(CPotpH(2, c.systeme, c.C, c.masque, 0.06, 0));
        CDataGraphe g;
        d.PlotGraphe(g);
        const std::vector<Label> l = labels(g.GetConstruction());
        for (const std::string& a : c.attendus)
            EXPECT_TRUE(std::any_of(l.begin(), l.end(), [&](const Label& b) { return b.texte == a; })) << a;
        const double W = c.xmax - c.xmin, H = c.Emax - c.Emin;
        for (std::size_t i = 0; i < l.size(); ++i) {
            EXPECT_TRUE(l[i].x > c.xmin && l[i].x < c.xmax && l[i].y > c.Emin && l[i].y < c.Emax)
                << l[i].texte << " at " << l[i].x << ", " << l[i].y;
            for (std::size_t j = i + 1; j < l.size(); ++j) {
                // Two texts overlap when their centres are closer than half their widths (a character about
                // a fiftieth of the frame's width) and than one line (a twentieth of its height).
                const double largeur = 0.02 * W * static_cast<double>(l[i].texte.size() + l[j].texte.size()) / 2;
                const bool apart = std::fabs(l[i].x - l[j].x) >= largeur || std::fabs(l[i].y - l[j].y) >= 0.05 * H;
                EXPECT_TRUE(apart) << l[i].texte << " (" << l[i].x << ", " << l[i].y << ") and " << l[j].texte
                                   << " (" << l[j].x << ", " << l[j].y << ")";
            }
        }
    }
}

// The title writes the concentration with its significant digits, and the domains stop at the chosen range.
TEST_F(ShippedPotpH, TitleConcentrationAndFrontiersWithinTheRange) {
    struct Titre {
        double C;
        const char* texte;
    };
    const Titre titres[] = {{0.0123456, "0.0123456"}, {0.01, "1.0E-002"}, {0.1, "0.1"}, {0.015, "0.015"},
                            {2.5e-7, "2.5E-007"},     {1.0, "1.0"}};
    for (const Titre& t : titres) {
        SCOPED_TRACE(t.C);
        CPotpHListe l;
        l.Add(CPotpH(2, 3, t.C, {1, 1, 0, 1, 0}, 0.06, 0));
        EXPECT_EQ(l.GetTitre(false), std::string("Diagramme potentiel-pH : Fer (C = ") + t.texte + " mol/L)");
    }

    struct Plage {
        int systeme;
        double xmin, xmax;
    };
    const Plage plages[] = {{3, 0, 13.2468}, {3, 2.5, 9}, {4, 0, 14}, {4, -2, 16}};
    for (const Plage& p : plages) {
        SCOPED_TRACE(std::to_string(p.systeme) + ": " + std::to_string(p.xmin) + " to " + std::to_string(p.xmax));
        CDiagrammeEpH d;
        d.GetListe().m_eau = 1;
        d.GetListe().SetBornes(p.xmin, p.xmax, -1, 1.5);
        d.GetListe().Add(CPotpH(2, p.systeme, 0.0123456, p.systeme == 3 ? std::vector<int>{1, 1, 0, 1, 0}
                                                                        : std::vector<int>{},
                                0.06, 0));
        CDataGraphe g;
        d.PlotGraphe(g);
        ASSERT_EQ(g.m_courbes.GetSize(), 2);
        double plusPetit = 1e9, plusGrand = -1e9;
        int points = 0;
        for (const auto& segment : g.m_courbes[1].m_segments) {
            for (const auto& point : segment->m_points) {
                plusPetit = std::min(plusPetit, point->m_x);
                plusGrand = std::max(plusGrand, point->m_x);
                ++points;
            }
        }
        EXPECT_GT(points, 0);
        EXPECT_GE(plusPetit, p.xmin);
        EXPECT_LE(plusGrand, p.xmax);
        // The frontiers still reach both ends of the range.
        EXPECT_NEAR(plusPetit, p.xmin, 1e-12);
        EXPECT_NEAR(plusGrand, p.xmax, 1e-12);
    }
}

// Every element system the set-up dialog lists, water and phosphorus aside (it refuses them), computes and
// draws with the selection it first offers, at 1 and 0.01 mol/L: no two consecutive degrees are left unlinked,
// no domain is upside down, and at every pH the diagram keeps the degrees of the lower hull of its own lines.
TEST_F(ShippedPotpH, EveryListedSystemDrawsWithTheSelectionFirstOffered) {
    const CSystemeRedoxListe& systemes = *m_base.GetSystemeRedoxListe();
    int traces = 0;
    for (int k = 0; k < systemes.GetSize(); ++k) {
        const std::string symbole = systemes.GetSymboleAt(k);
        if (symbole == "H20" || symbole == "P") continue;
        SCOPED_TRACE(systemes.GetNomAt(k));
        const int id = systemes.GetIdAt(k);
        const auto [nom, idListes, abscisse, especes, equations, complexes] = Listes(id);
        const std::vector<int> masque = CPotpH::MasqueParDefaut(symbole, especes);
        const auto paires =
            CPotpH::VerifierSelection(especes, complexes, equations, masque, id, CPotpH::kEspeceHydroxyde);
        EXPECT_TRUE(paires.empty()) << CPotpH::MessagePairesNonReliees(paires);
        for (const double C : {1.0, 0.01}) {
            SCOPED_TRACE(C);
            CPotpH p;
            int nb = 0;
            ASSERT_TRUE(
                p.Calculer(especes, complexes, equations, masque, C, 0, 0.06, id, CPotpH::kEspeceHydroxyde, nb));
            ASSERT_GT(p.GetSize(), 0);
            CDiagrammeEpH d;
            d.SetID(5);
            d.GetListe().Add(p);
            CDataGraphe g;
            d.PlotGraphe(g);
            ASSERT_EQ(g.m_courbes.GetSize(), 1);
            ASSERT_GT(p.GetSize(), 1);
            EXPECT_GT(g.m_courbes[0].m_segments.GetSize(), 0);
            const CPotpH& calcule = d.GetListe()[0];
            // No frontier is a point left by rounding, which the table would list with an empty range.
            for (int i = 0; i < calcule.GetSize(); ++i)
                for (int j = 0; j < calcule[i].GetSize(); ++j)
                    for (const CFrontiereListe* liste : {&calcule[i][j].GetHaut(), &calcule[i][j].GetBas()})
                        for (const auto& f : *liste)
                            EXPECT_GT(f->m_x2 - f->m_x1, 1e-6) << calcule[i][j].m_formule;
            auto ligne = [&](int i, double x) { return FrontiereEn(calcule[i], true, x, true); };
            for (double x = -4.95; x < 20.0; x += 0.05) {
                for (int i = 0; i < calcule.GetSize(); ++i)
                    for (int j = 0; j < calcule[i].GetSize(); ++j) {
                        double bas = 0.0, haut = 0.0;
                        if (calcule[i][j].GetBornesE(x, bas, haut)) {
                            EXPECT_LE(bas, haut + 1e-9) << calcule[i][j].m_formule << " at " << x;
                        }
                    }
                VerifierEnveloppe(calcule, x, ligne, {C, 0});
            }
        }
        ++traces;
    }
    std::cout << "Systèmes tracés avec la sélection proposée : " << traces << std::endl;
    EXPECT_EQ(traces, systemes.GetSize() - 2);
}

// Chlorine and sulphur as first offered: the degrees that dismutate once a neighbour has gone leave the
// diagram after dismutation, its table and its labels; the section before dismutation keeps every line.
TEST_F(ShippedPotpH, ChlorineAndSulphurLoseTheDegreesThatDismutateBesideANewNeighbour) {
    struct Cas {
        const char* symbole;
        std::vector<std::string> couples; // the definitive section, in order
        std::vector<std::string> labels;
        std::string avant; // a couple of the section before dismutation
    };
    const Cas cas[] = {
        {"Cl", {"Cl2/Cl-", "(ClO4)-/Cl-", "(ClO4)-/Cl2"}, {"Cl-", "(ClO4)-"}, "(ClO3)-/HClO"},
        {"S",
         {"S/H2S", "(SO4)2-/H2S", "(SO4)2-/HS-", "(SO4)2-/S2-", "(HSO4)-/S", "(SO4)2-/S"},
         {"H2S", "HS-", "S2-", "S", "(HSO4)-", "(SO4)2-"},
         "(SO4)2-/(SO3)2-"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.symbole);
        const auto [nom, id, abscisse, especes, equations, complexes] = Listes(c.symbole);
        CPotpH p;
        int nb = 0;
        ASSERT_TRUE(p.Calculer(especes, complexes, equations, CPotpH::MasqueParDefaut(c.symbole, especes), 0.01, 0,
                               0.06, id, CPotpH::kEspeceHydroxyde, nb));
        CDiagrammeEpH d;
        d.SetID(9);
        d.GetListe().Add(p);
        const std::vector<std::string> lignes = d.GetLignesEquations(false);
        std::vector<std::string> couples;
        for (const std::string& l : sectionDefinitive(lignes))
            couples.push_back(l.substr(0, l.find('#')));
        EXPECT_EQ(couples, c.couples);
        EXPECT_TRUE(std::any_of(lignes.begin(), lignes.end(),
                                [&](const std::string& l) { return commencePar(l, c.avant + "#"); }));
        // Each frontier carries its half-equation.
        for (const std::string& l : sectionDefinitive(lignes))
            EXPECT_NE(l.find(" e- == "), std::string::npos) << l;
        // HClO has no domain: without it, the couples of the table's definitive section are the same and
        // their lines too, which the shipped potentials give whatever path they take.
        if (std::string(c.symbole) == "Cl") {
            std::vector<int> sansHClO;
            for (const auto& e : especes)
                sansHClO.push_back(e->GetFormule() == "HClO" ? 0 : 1);
            CPotpH q;
            ASSERT_TRUE(q.Calculer(especes, complexes, equations, sansHClO, 0.01, 0, 0.06, id,
                                   CPotpH::kEspeceHydroxyde, nb));
            CDiagrammeEpH sans;
            sans.GetListe().Add(q);
            EXPECT_EQ(sectionDefinitive(sans.GetLignesEquations(false)), sectionDefinitive(lignes));
        }
        CDataGraphe g;
        d.PlotGraphe(g);
        std::vector<std::string> t = textes(g.GetConstruction());
        std::vector<std::string> attendus = c.labels;
        std::sort(t.begin(), t.end());
        std::sort(attendus.begin(), attendus.end());
        EXPECT_EQ(t, attendus);
    }
}

// Nitrogen offers ammonium, whose degree -3 lies below those the lists used to take, and draws its domains
// under N2 at 1 and 0.01 mol/L; osmium offers OsO4 (degree 8). A collection row written when the lists
// stopped at degree -2 keeps its selection on the species it named.
TEST_F(ShippedPotpH, AmmoniumAndOsmiumTetroxideTakePartInTheirDiagrams) {
    struct Cas {
        const char* symbole;
        std::vector<std::string> formules;
    };
    const Cas cas[] = {{"N", {"(NH4)+", "N2", "NO", "HNO2", "(NO3)-"}}, {"Os", {"Os", "OsO4"}}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.symbole);
        const auto [nom, id, abscisse, especes, equations, complexes] = Listes(c.symbole);
        std::vector<std::string> offertes;
        for (const auto& e : especes)
            offertes.push_back(e->GetFormule());
        EXPECT_EQ(offertes, c.formules);
        const std::vector<int> masque = CPotpH::MasqueParDefaut(c.symbole, especes);
        EXPECT_TRUE(masque.empty());
        EXPECT_TRUE(
            CPotpH::VerifierSelection(especes, complexes, equations, masque, id, CPotpH::kEspeceHydroxyde)
                .empty());
        for (const double C : {1.0, 0.01}) {
            SCOPED_TRACE(C);
            CPotpH p;
            int nb = 0;
            ASSERT_TRUE(p.Calculer(especes, complexes, equations, masque, C, 0, 0.06, id,
                                   CPotpH::kEspeceHydroxyde, nb));
            ASSERT_EQ(p.GetSize(), static_cast<int>(c.formules.size()));
            CDiagrammeEpH d;
            d.GetListe().Add(p);
            CDataGraphe g;
            d.PlotGraphe(g);
            const std::vector<std::string>& noms = d.GetListe()[0].GetNomsAffiches();
            auto affiche = [&](const std::string& f) {
                return std::find(noms.begin(), noms.end(), f) != noms.end();
            };
            auto ligne = [&](int i, double x) { return FrontiereEn(p[i], true, x, true); };
            int verifies = 0;
            for (double x = -4.9537; x < 20.0; x += 0.0517)
                verifies += VerifierEnveloppe(p, x, ligne, {C, 0}) ? 1 : 0;
            EXPECT_GT(verifies, 400);
            if (std::string(c.symbole) == "N") {
                // NH4+ and NH3 lie below N2, split at the pKa of ammonium.
                EXPECT_TRUE(affiche("(NH4)+") && affiche("NH3") && affiche("N2") && affiche("(NO3)-"));
                ASSERT_EQ(p[0].GetSize(), 2);
                const double pKa = especes.GetAt(0)->m_pKa[0];
                EXPECT_NEAR(p[0][0].m_xmax, pKa, 1e-9);
                // N2 + 8 H+ + 6 e- = 2 NH4+ at [N2] = C/4 and [NH4+] = C/2, E0 0.306 V; past the pKa NH3
                // holds the nitrogen: [NH4+] = [NH3] 10^(pKa - pH).
                auto n2 = [&](double pH) {
                    const double nh4 = std::log10(C / 2) + std::min(0.0, pKa - pH);
                    return 0.306 + 0.01 * (std::log10(C / 4) - 8 * pH - 2 * nh4);
                };
                for (const double pH : {0.0, 2.0, 12.0}) {
                    SCOPED_TRACE(pH);
                    EXPECT_NEAR(FrontiereEn(p[1], false, pH), n2(pH), 5e-4);
                }
            } else {
                EXPECT_TRUE(affiche("Os") && affiche("OsO4"));
                // OsO4 + 8 H+ + 8 e- = Os + 4 H2O at [OsO4] = C, E0 0.838 V.
                for (const double pH : {0.0, 7.0})
                    EXPECT_NEAR(FrontiereEn(p[0], true, pH), 0.838 + 0.06 / 8 * std::log10(C) - 0.06 * pH,
                                5e-4);
            }
        }
    }

    // Rows written while the lists began at N2: their four digits still select among N2, NO, HNO2 and NO3-.
    struct Ligne {
        const char* contenu;
        std::vector<int> masque;
        std::vector<double> degres;
    };
    const Ligne lignes[] = {
        {"N#1.0#1111[0,14,-1,1.5]", {0, 1, 1, 1, 1}, {0, 2, 3, 5}},
        {"N#1.0#1101[0,14,-1,1.5]", {0, 1, 1, 0, 1}, {0, 2, 5}},
        {"N#1.0#11111[0,14,-1,1.5]", {1, 1, 1, 1, 1}, {-3, 0, 2, 3, 5}},
        {"N#1.0#01101[0,14,-1,1.5]", {0, 1, 1, 0, 1}, {0, 2, 5}},
        {"N#1.0#[0,14,-1,1.5]", {}, {-3, 0, 2, 3, 5}},
    };
    for (const Ligne& l : lignes) {
        SCOPED_TRACE(l.contenu);
        CPotpHListe liste;
        ASSERT_TRUE(liste.SetContenuCollection("pH", l.contenu, 0));
        ASSERT_EQ(liste.GetSize(), 1);
        EXPECT_EQ(liste[0].m_masque, l.masque);
        std::vector<double> degres;
        for (int i = 0; i < liste[0].GetSize(); ++i)
            degres.push_back(liste[0][i].m_degre);
        EXPECT_EQ(degres, l.degres);
    }
}

// Systems generated around the shipped ones as a teacher who edits constants makes them: chlorine with every
// potential equal, manganese with its potentials moved, copper against NH3 with free Cu+ unstable and its
// potentials and complexes edited. At every abscissa, at 1 and 0.01 mol/L, the diagram after dismutation
// keeps the degrees of the lower hull of its Frost plot, each frontier on its couple's line, no domain upside
// down and no two overlapping. Carbon reads H2CO3/C on its own couple's line, whatever path the dismutation
// of oxalic acid took.
TEST_F(ShippedPotpH, DiagramsAfterDismutationHoldForAnyData) {
    auto listes = [&](const std::string& nom, const char* symbole, int abscisse) {
        ListesElement l = Listes(symbole, abscisse);
        l.nom = nom;
        return l;
    };
    auto equation = [](ListesElement& s, const std::string& ox, const std::string& red) -> CDataEquationRedox& {
        for (int i = 0; i < s.equations.GetSize(); ++i)
            if (s.equations.GetAt(i)->m_formuleOx == ox && s.equations.GetAt(i)->m_formuleRed == red)
                return *s.equations.GetAt(i);
        ADD_FAILURE() << ox << "/" << red;
        return *s.equations.GetAt(0);
    };
    // A fixed sequence in [0, 1), so that every run draws the same systems.
    unsigned graine = 12345;
    auto hasard = [&graine] {
        graine = graine * 1103515245u + 12345u;
        return static_cast<double>((graine >> 8) % 10000) / 10000.0;
    };
    std::vector<ListesElement> systemes;
    for (const double E : {1.0, 1.4, 1.8}) {
        ListesElement s = listes("chlore à E0 = " + std::to_string(E), "Cl", CPotpH::kEspeceHydroxyde);
        for (int i = 0; i < s.equations.GetSize(); ++i)
            s.equations.GetAt(i)->m_E0 = E;
        systemes.push_back(std::move(s));
    }
    for (int k = 0; k < 10; ++k) {
        ListesElement s = listes("manganèse " + std::to_string(k), "Mn", CPotpH::kEspeceHydroxyde);
        for (int i = 0; i < s.equations.GetSize(); ++i)
            s.equations.GetAt(i)->m_E0 += 0.8 * (hasard() - 0.5);
        systemes.push_back(std::move(s));
    }
    const int ammoniac = 16;
    for (int k = 0; k < 14; ++k) {
        ListesElement s = listes("cuivre / NH3 " + std::to_string(k), "Cu", ammoniac);
        const double E1 = 0.3 + 0.5 * hasard();
        const double E2 = E1 - 0.02 - 0.5 * hasard(); // below Cu+/Cu: free Cu+ dismutates
        equation(s, "Cu+", "Cu").m_E0 = E1;
        equation(s, "Cu2+", "Cu+").m_E0 = E2;
        equation(s, "Cu2+", "Cu").m_E0 = (E1 + E2) / 2;
        for (int i = 0; i < s.complexes.GetSize(); ++i) {
            const double facteur = 0.5 + hasard();
            for (double& b : s.complexes.GetAt(i)->m_logBeta)
                b *= facteur;
        }
        systemes.push_back(std::move(s));
    }
    int verifies = 0;
    int points = 0;
    for (const ListesElement& s : systemes) {
        SCOPED_TRACE(s.nom);
        for (const double C : {1.0, 0.01}) {
            SCOPED_TRACE(C);
            CPotpH p;
            int nb = 0;
            ASSERT_TRUE(
                p.Calculer(s.especes, s.complexes, s.equations, {}, C, 0, 0.06, s.id, s.abscisse, nb));
            auto ligne = [&](int i, double x) { return FrontiereEn(p[i], true, x, true); };
            for (double x = -4.9537; x < 20.0; x += 0.0517) {
                ++points;
                verifies += VerifierEnveloppe(p, x, ligne, {C, 0}) ? 1 : 0;
                for (int i = 0; i < p.GetSize(); ++i) {
                    int formes = 0;
                    for (int j = 0; j < p[i].GetSize(); ++j) {
                        double bas = 0.0, haut = 0.0;
                        if (p[i][j].GetBornesE(x, bas, haut)) {
                            EXPECT_LE(bas, haut + 1e-9) << p[i][j].m_formule << " at " << x;
                        }
                        for (const auto& f : p[i][j].GetHaut())
                            if (f->m_x1 < x && x < f->m_x2) ++formes;
                    }
                    EXPECT_LE(formes, 1) << "degree " << p[i].m_degre << " at " << x;
                }
            }
        }
    }
    // Most abscissas lie away from the points where a degree appears or vanishes.
    EXPECT_GT(verifies, points * 3 / 4);

    // H2CO3 + 4 H+ + 4 e- = C + 3 H2O, E0 0.229 V, at [H2CO3] = C.
    const CSystemeRedoxListe& redox = *m_base.GetSystemeRedoxListe();
    int carbone = -1;
    for (int k = 0; k < redox.GetSize(); ++k)
        if (redox.GetNomAt(k) == "Carbone") carbone = redox.GetIdAt(k);
    for (const double C : {1.0, 0.01}) {
        SCOPED_TRACE(C);
        CPotpH p(CPotpH::kEspeceHydroxyde, carbone, C);
        ASSERT_EQ(p.GetSize(), 3);
        EXPECT_GT(p.m_nbDismutations, 0);
        EXPECT_TRUE(std::isnan(FrontiereEn(p[1], true, 0.0)));
        EXPECT_NEAR(FrontiereEn(p[0], true, 0.0), 0.229 + 0.015 * std::log10(C), 5e-4);
        EXPECT_NEAR(FrontiereEn(p[2], false, 0.0), 0.229 + 0.015 * std::log10(C), 5e-4);
    }
}
