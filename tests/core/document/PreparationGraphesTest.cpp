/*
 * Checks that preparing graphs and painting them stay separate. PreparerGraphes does the waiting
 * work and returns whether there was any, GraphesAPreparer tells whether some waits, and
 * DrawCurrentPage must change neither curves nor objects. The fixture's plot already leaves work
 * waiting, so each test starts with one PreparerGraphes call to reach a settled state before it
 * disturbs the graph.
 */
#include "core/document/PreparationGraphes.h"

#include "core/document/DocumentTestSupport.h"
#include "core/drawing/DrawObj.h"
#include "core/drawing/DrawText.h"
#include "core/graph2d/Construction.h"
#include "core/graph2d/DataGraphe.h"
#include "core/studies/spectro/Spectro.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One species whose spectrum has three points, plotted on graph 0 shown by one frame.
class PreparationGraphesTest : public ::testing::Test {
protected:
    PreparationGraphesTest() {
        doc.AddGraphe(0);
        doc.AddObject(std::make_unique<CDrawGraphe>(CRect(-400, 300, 400, -300), 0));
        CSpectro s;
        s.SetNom("Permanganate");
        CDataSpectro& d = s.GetDataSpectro();
        d.SetType(CDataSpectro::kEspece);
        CSpectre sp;
        sp.SetLambda(400, 600, 100);
        sp.GetQuantite().m_valeur = 0.005;
        sp.AddPoint(400, 0.2);
        sp.AddPoint(500, 0.8);
        sp.AddPoint(600, 0.1);
        d.Add(sp);
        s.SetDefini(1);
        s.SetID(3);
        // The study is a local that ends with the constructor, so a later replot can rely only on
        // what the document took from it here.
        doc.PlotSimulation(KindSimulation::spectro, s, kTousGraphes, false);
    }
    CDataGraphe& graphe() { return *doc.GetGrapheAt(0); }
    // True only for exactly one curve whose bounds can be computed. The size is tested first so
    // that index 0 is not read on an empty list; the bounds themselves are discarded.
    bool aDesPoints() {
        double x0, x1, y0, y1;
        return graphe().m_courbes.GetSize() == 1 && graphe().m_courbes[0].GetMinMax(x0, x1, y0, y1);
    }
    // Collects addresses, not contents: two equal lists mean that the same objects stand in the
    // same order, none added, removed or replaced.
    std::vector<const CDrawObj*> objets() const {
        std::vector<const CDrawObj*> liste;
        for (const auto& o : doc.GetObjects())
            liste.push_back(o.get());
        return liste;
    }
    // Keeps only the text boxes linked to point labels, in document order; the cast gives null for
    // objects of other types, which are skipped.
    std::vector<std::string> labels() const {
        std::vector<std::string> textes;
        for (const auto& o : doc.GetObjects())
            if (const auto* t = dynamic_cast<const CDrawText*>(o.get()); t && t->m_linkId == CGrapheDocument::kLienLabels)
                textes.push_back(t->m_texte);
        return textes;
    }

    // Declared before the document, so it is built first and destroyed last.
    doctest::ProfileScope profile;
    CMolvariaDoc doc;
    NullGraphics mesure;
};

} // namespace

TEST_F(PreparationGraphesTest, APaintDrawsWhatThePreparationComputed) {
    ASSERT_TRUE(aDesPoints());
    EXPECT_TRUE(PreparerGraphes(doc, mesure));
    EXPECT_FALSE(GraphesAPreparer(doc));

    // An axis changed: the graph waits for its study, and a paint leaves it waiting, curves and objects as
    // they were.
    graphe().PrepareRedraw(true, false, -1);
    ASSERT_FALSE(aDesPoints());
    EXPECT_TRUE(GraphesAPreparer(doc));
    const std::vector<const CDrawObj*> avant = objets();
    doc.DrawCurrentPage(mesure, nullptr, 0);
    EXPECT_FALSE(aDesPoints());
    EXPECT_EQ(objets(), avant);
    EXPECT_TRUE(GraphesAPreparer(doc));

    EXPECT_TRUE(PreparerGraphes(doc, mesure));
    EXPECT_TRUE(aDesPoints());
    EXPECT_FALSE(GraphesAPreparer(doc));
    EXPECT_FALSE(PreparerGraphes(doc, mesure)) << "nothing left to do";
}

TEST_F(PreparationGraphesTest, PointLabelsBecomeTextBoxesOutOfThePaint) {
    ASSERT_TRUE(PreparerGraphes(doc, mesure));
    CConstruction& c = graphe().GetConstruction();
    c.AddLabel(450, 0.5, "Liquide", false, 0, 0);
    EXPECT_TRUE(GraphesAPreparer(doc));
    const std::vector<const CDrawObj*> avant = objets();
    doc.DrawCurrentPage(mesure, nullptr, 0);
    EXPECT_EQ(objets(), avant);
    EXPECT_TRUE(PreparerGraphes(doc, mesure));
    EXPECT_EQ(labels(), std::vector<std::string>{"Liquide"});
    // Preparation uses up the pending labels. The second batch below therefore starts from zero,
    // and "Liquide" must not come back with it.
    EXPECT_EQ(c.m_nbLabels, 0);

    // New labels replace the old ones.
    c.AddLabel(550, 0.3, "[0.3]", true, 0, 0);
    c.AddLabel(450, 0.2, "[0.7]", true, 0, 0);
    EXPECT_TRUE(PreparerGraphes(doc, mesure));
    EXPECT_EQ(labels(), (std::vector<std::string>{"[0.3]", "[0.7]"}));
}

TEST_F(PreparationGraphesTest, AStudyNoLongerInTheDocumentLeavesNothingWaiting) {
    ASSERT_TRUE(PreparerGraphes(doc, mesure));
    // As a document read back may hold: the graph waits for a simulation that no list has.
    graphe().m_aTracer = {4242};
    EXPECT_TRUE(GraphesAPreparer(doc));
    // Dropping a request that cannot be met counts as work, hence true. The fixture's only study
    // has ID 3, so 4242 matches nothing, and the request must not keep the graph waiting forever.
    EXPECT_TRUE(PreparerGraphes(doc, mesure));
    EXPECT_FALSE(GraphesAPreparer(doc));
}
