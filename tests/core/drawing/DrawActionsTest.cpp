#include "core/drawing/DrawActions.h"

#include "core/document/DocumentTestSupport.h"
#include "core/document/MolvariaDoc.h"
#include "core/drawing/DrawOleObj.h"
#include "core/drawing/DrawPoly.h"
#include "core/drawing/DrawText.h"
#include "core/graph2d/DispatchGraphe.h"
#include "core/platform/Archive.h"
#include "core/platform/ArchiveBytes.h"
#include "core/platform/Message.h"
#include "core/platform/FileIO.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

// A graph page as the actions see it, with a selection and a paste counter.
class VueTest : public CActionVue {
public:
    explicit VueTest(CMolvariaDoc& doc) : m_doc(doc) {}
    UndoTarget GetCibleAnnulation() const override { return m_doc.GetUndoTarget(); }
    void DonnerFocus() override {}
    int GetPageCourante() const override { return m_doc.GetCurrentPage(); }
    void AllerPage(int page) override { m_doc.GoToPage(page); }
    CMolvariaDoc* GetDocumentActions() const override { return &m_doc; }
    void SelectObjet(CDrawObj* objet, bool ajouter) override {
        if (!ajouter) selection.clear();
        selection.push_back(objet);
    }
    void ViderSelection() override { selection.clear(); }
    int GetNbCollages() const override { return collages; }
    void SetNbCollages(int n) override { collages = n; }

    std::vector<CDrawObj*> selection;
    int collages = 0;

private:
    CMolvariaDoc& m_doc;
};

class DrawActions : public ::testing::Test {
protected:
    DrawActions() : vue(doc) {
        manager.RegisterTarget(doc.GetUndoTarget(), 25, [](UndoTarget, const CUndoNotification&) { return 0; });
        doc.SetPageCount(3);
        // Page 1: five objects of different kinds; pages 2 and 3: one rectangle each.
        rect = add(std::make_unique<CDrawRect>(CRect(0, 100, 100, 0), -1));
        auto e = std::make_unique<CDrawRect>(CRect(200, 300, 400, 100), -1);
        e->m_shapeKind = CDrawRect::ellipse;
        ellipse = add(std::move(e));
        texte = static_cast<CDrawText*>(add(std::make_unique<CDrawText>(CRect(0, 500, 300, 400), -1)));
        auto p = std::make_unique<CDrawPoly>(CRect(0, 0, 0, 0), -1);
        p->m_polyKind = CDrawPoly::polyline;
        p->AddPoint({10, 10}, nullptr);
        p->AddPoint({90, 60}, nullptr);
        poly = add(std::move(p));
        ligne = add(std::make_unique<CDrawRect>(CRect(-50, -50, 50, 50), -1));
        doc.GoToPage(2);
        page2 = add(std::make_unique<CDrawRect>(CRect(0, 10, 10, 0), -1));
        doc.GoToPage(3);
        page3 = add(std::make_unique<CDrawRect>(CRect(0, 20, 20, 0), -1));
        doc.GoToPage(1);
    }

    CDrawObj* add(std::unique_ptr<CDrawObj> objet) { return doc.AddObject(std::move(objet)); }
    void doAction(std::unique_ptr<CAction> action) { DoAction(std::move(action), &manager); }
    int placeOf(const CDrawObj* objet) const { return FindPositionInList(doc.GetObjects(), objet); }

    doctest::ProfileScope profile;
    CMolvariaDoc doc;
    VueTest vue;
    // Goes first: its actions refer to the document and the page.
    CUndoManager manager;
    CDrawObj* rect = nullptr;
    CDrawObj* ellipse = nullptr;
    CDrawText* texte = nullptr;
    CDrawObj* poly = nullptr;
    CDrawObj* ligne = nullptr;
    CDrawObj* page2 = nullptr;
    CDrawObj* page3 = nullptr;
};

} // namespace

// The document's archive is the reference: undo gives back the bytes from before the action, redo those from
// after it (after the change the page makes around Do).
TEST_F(DrawActions, UndoAndRedoGiveBackTheDocumentBytes) {
    struct Case {
        const char* name;
        int texteId;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"add", 61557,
         [&] {
             doAction(std::make_unique<CAddAction>(&vue, 61557, std::make_unique<CDrawRect>(CRect(5, 5, 9, 1), -1)));
         }},
        {"resize", 61498,
         [&] {
             doAction(std::make_unique<CSizeAction>(&vue, 61498, 3, rect->GetHandle(3), rect));
             rect->MoveHandleTo(3, {180, 170}, nullptr);
         }},
        {"move", 61499,
         [&] {
             auto action = std::make_unique<CMoveAction>(&vue, 61499, std::vector<CDrawObj*>{rect, ellipse, poly});
             for (CDrawObj* o : {rect, ellipse, poly}) {
                 CRect r = o->m_position;
                 r.OffsetRect(30, -40);
                 o->MoveTo(r, nullptr);
             }
             doAction(std::move(action));
         }},
        {"editing", 61500,
         [&] {
             auto action = std::make_unique<CEditAction>(&vue, 61500, texte);
             texte->m_texte = "Autre";
             texte->m_fillKind = 1;
             texte->m_flags = 1;
             doAction(std::move(action));
         }},
        {"one step forward", 61501,
         [&] { doAction(std::make_unique<CMoveOneStepAction>(&vue, 61501, 1, ellipse)); }},
        {"to the back", 61501,
         [&] {
             doAction(std::make_unique<CMoveStepsAction>(&vue, 61501, 0, doc.GetNextObject(poly), poly));
         }},
        {"start arrow", 61466,
         [&] {
             doAction(std::make_unique<CArrowAction>(&vue, 61466, std::vector<CDrawObj*>{rect, ligne}));
             rect->SetArrow(61466, 17);
             ligne->SetArrow(61466, 18);
         }},
        {"end arrow", 61572,
         [&] {
             doAction(std::make_unique<CArrowAction>(&vue, 61572, std::vector<CDrawObj*>{ligne}));
             ligne->SetArrow(61572, 20);
         }},
        {"line colour", 61573,
         [&] {
             doAction(std::make_unique<CColorAction>(&vue, 61573, std::vector<CDrawObj*>{rect, poly}));
             rect->SetCouleurLigne(RGB(255, 0, 0));
             poly->SetCouleurLigne(RGB(0, 0, 255));
         }},
        {"fill colour", 61574,
         [&] {
             doAction(std::make_unique<CColorAction>(&vue, 61574, std::vector<CDrawObj*>{ellipse}));
             ellipse->SetCouleurRemplissage(RGB(1, 2, 3));
         }},
        {"text colour", 61575,
         [&] {
             doAction(std::make_unique<CColorAction>(&vue, 61575, std::vector<CDrawObj*>{texte}));
             texte->SetTextColour(RGB(0, 128, 0), true);
         }},
        {"line style", 61487,
         [&] {
             doAction(std::make_unique<CLineStyleAction>(&vue, 61487, std::vector<CDrawObj*>{rect, ellipse}));
             rect->SetStyleLigne(3);
             ellipse->SetStyleLigne(1);
         }},
        {"line width", 61576,
         [&] {
             doAction(std::make_unique<CLineSizeAction>(&vue, 61576, std::vector<CDrawObj*>{poly}));
             poly->SetEpaisseurLigne(9);
         }},
        {"font", 61488,
         [&] {
             doAction(std::make_unique<CFontAction>(&vue, 61488, std::vector<CDrawObj*>{texte, rect}));
             CCharFormat format;
             format.mask = CCharFormat::kMaskFace | CCharFormat::kMaskSize;
             format.face = "Times";
             format.height = 720;
             texte->SetCharFormat(format, nullptr);
             texte->MoveTo({0, 900, 700, 400}, nullptr);
         }},
        {"delete", 61489,
         [&] {
             doAction(std::make_unique<CDeleteAction>(&vue, 61489, std::vector<CDrawObj*>{ligne, ellipse}));
         }},
        {"multiple properties", 61491,
         [&] {
             auto action = std::make_unique<CEditMultiAction>(&vue, 61491, std::vector<CDrawObj*>{rect, texte});
             for (CDrawObj* o : {rect, static_cast<CDrawObj*>(texte)}) {
                 o->m_fillKind = 2;
                 o->m_picturePath = "fond.png";
                 o->m_transparency = 40;
                 o->m_endArrowSize = 9;
             }
             doAction(std::move(action));
         }},
        {"paste", 61490,
         [&] {
             CDonneesCollage donnees{EcrireObjetsCollage({rect, poly})};
             doAction(std::make_unique<CPasteAction>(&vue, 61490, donnees));
         }},
        {"add page", 61492, [&] { doAction(std::make_unique<CAddPageAction>(&vue, 61492)); }},
        {"delete page", 61493, [&] { doAction(std::make_unique<CDeletePageAction>(&vue, 61493)); }},
        {"arrow keys", 61494,
         [&] {
             doAction(std::make_unique<CMoveSingleAction>(&vue, 61494, ellipse));
             for (int i = 0; i < 3; ++i) {
                 CRect r = ellipse->m_position;
                 r.OffsetRect(0, 5);
                 ellipse->MoveTo(r, nullptr);
             }
         }},
    };
    const std::vector<std::uint8_t> initial = ArchiveBytes(doc);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> before = ArchiveBytes(doc);
        c.run();
        const CAction* last = manager.GetLastAction(doc.GetUndoTarget());
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->GetTexteId(), c.texteId);
        EXPECT_FALSE(last->GetNom().empty());
        const std::vector<std::uint8_t> after = ArchiveBytes(doc);
        EXPECT_NE(after, before);
        manager.Undo(doc.GetUndoTarget(), 1);
        EXPECT_EQ(ArchiveBytes(doc), before);
        manager.Redo(doc.GetUndoTarget(), 1);
        EXPECT_EQ(ArchiveBytes(doc), after);
        manager.Undo(doc.GetUndoTarget(), 1);
        EXPECT_EQ(ArchiveBytes(doc), before);
    }
    EXPECT_EQ(ArchiveBytes(doc), initial);
}

TEST_F(DrawActions, DeletedObjectsReturnToTheirPlaces) {
    // Places 2 and 5 of the list, given in the other order.
    ASSERT_EQ(placeOf(ellipse), 2);
    ASSERT_EQ(placeOf(ligne), 5);
    doAction(std::make_unique<CDeleteAction>(&vue, 61489, std::vector<CDrawObj*>{ligne, ellipse}));
    EXPECT_EQ(placeOf(ellipse), 0);
    EXPECT_EQ(doc.GetObjects().size(), 5u);
    manager.Undo(doc.GetUndoTarget(), 1);
    EXPECT_EQ(placeOf(ellipse), 2);
    EXPECT_EQ(placeOf(ligne), 5);
    EXPECT_EQ(doc.GetNextObject(ellipse), texte);
    EXPECT_EQ(doc.GetNextObject(ligne), page2);
}

TEST_F(DrawActions, PastesLandFurtherEachTimeUntilTheNextCopy) {
    const CDonneesCollage donnees{EcrireObjetsCollage({rect})};
    const auto paste = [&] {
        doAction(std::make_unique<CPasteAction>(&vue, 61490, donnees));
        return doc.GetObjects().back()->m_position;
    };
    EXPECT_EQ(paste(), CRect(10, 90, 110, -10));
    EXPECT_EQ(paste(), CRect(20, 80, 120, -20));
    EXPECT_EQ(paste(), CRect(30, 70, 130, -30));
    EXPECT_EQ(vue.selection.size(), 1u);
    manager.Undo(doc.GetUndoTarget(), 1);
    EXPECT_EQ(paste(), CRect(30, 70, 130, -30));
    vue.SetNbCollages(0); // a copy
    EXPECT_EQ(paste(), CRect(10, 90, 110, -10));

    // Damaged private data is refused before anything is recorded.
    const std::size_t count = doc.GetObjects().size();
    std::vector<std::uint8_t> damaged = *donnees.natif;
    damaged.resize(damaged.size() / 2);
    EXPECT_THROW(CPasteAction(&vue, 61490, CDonneesCollage{damaged}), CArchiveException);
    std::vector<std::uint8_t> unknown = {1, 0, 0xFF, 0xFF, 0, 0, 4, 0, 'X', 'y', 'z', 'w'};
    EXPECT_THROW(CPasteAction(&vue, 61490, CDonneesCollage{unknown}), CArchiveException);
    EXPECT_EQ(doc.GetObjects().size(), count);
}

TEST_F(DrawActions, AddAndDeletePageOnThreePages) {
    doc.GoToPage(2);
    doAction(std::make_unique<CAddPageAction>(&vue, 61492));
    EXPECT_EQ(doc.GetPageCount(), 4);
    EXPECT_EQ(doc.GetCurrentPage(), 3);
    EXPECT_EQ(page3->m_page, 4);
    manager.Undo(doc.GetUndoTarget(), 1);
    EXPECT_EQ(doc.GetPageCount(), 3);
    EXPECT_EQ(page3->m_page, 3);
    EXPECT_EQ(doc.GetCurrentPage(), 2);

    doc.GoToPage(1);
    doAction(std::make_unique<CDeletePageAction>(&vue, 61493));
    EXPECT_EQ(doc.GetPageCount(), 2);
    EXPECT_EQ(doc.GetCurrentPage(), 1);
    EXPECT_EQ(page2->m_page, 1);
    EXPECT_EQ(placeOf(rect), 0);
    manager.Undo(doc.GetUndoTarget(), 1);
    EXPECT_EQ(doc.GetPageCount(), 3);
    EXPECT_EQ(doc.GetCurrentPage(), 1);
    EXPECT_EQ(placeOf(rect), 1);
    EXPECT_EQ(rect->m_page, 1);
    EXPECT_EQ(page2->m_page, 2);
    manager.Redo(doc.GetUndoTarget(), 1);
    EXPECT_EQ(doc.GetCurrentPage(), 1);
    EXPECT_EQ(doc.GetPageCount(), 2);

    // The only page of a document keeps its place; its objects go and come back.
    CMolvariaDoc seul;
    VueTest vueSeule(seul);
    manager.RegisterTarget(seul.GetUndoTarget(), 25, [](UndoTarget, const CUndoNotification&) { return 0; });
    seul.AddObject(std::make_unique<CDrawRect>(CRect(0, 1, 1, 0), -1));
    DoAction(std::make_unique<CDeletePageAction>(&vueSeule, 61493), &manager);
    EXPECT_EQ(seul.GetPageCount(), 1);
    EXPECT_TRUE(seul.GetObjects().empty());
    manager.Undo(seul.GetUndoTarget(), 1);
    EXPECT_EQ(seul.GetPageCount(), 1);
    EXPECT_EQ(seul.GetObjects().size(), 1u);
    manager.UnregisterTarget(seul.GetUndoTarget());
}

TEST_F(DrawActions, ArrowKeyRunsAreOneStepAndUndoReturnsToThePageOfTheAction) {
    const CRect start = ellipse->m_position;
    const auto arrowKey = [&] {
        CAction* last = manager.GetLastAction(doc.GetUndoTarget());
        if (!last || last->IsClosed() || last->GetTexteId() != 61494)
            doAction(std::make_unique<CMoveSingleAction>(&vue, 61494, ellipse));
        CRect r = ellipse->m_position;
        r.OffsetRect(5, 0);
        ellipse->MoveTo(r, nullptr);
    };
    arrowKey();
    arrowKey();
    arrowKey();
    manager.GetLastAction(doc.GetUndoTarget())->Close(); // a mouse press ends the run
    arrowKey();
    EXPECT_EQ(ellipse->m_position.left, start.left + 20);
    doc.GoToPage(3);
    manager.Undo(doc.GetUndoTarget(), 1);
    EXPECT_EQ(doc.GetCurrentPage(), 1);
    EXPECT_EQ(ellipse->m_position.left, start.left + 15);
    manager.Undo(doc.GetUndoTarget(), 1);
    EXPECT_EQ(ellipse->m_position, start);
}

TEST_F(DrawActions, AMovedFrameTakesItsObjectsAlongAndBack) {
    doc.AddGraphe(0);
    CDrawObj* cadre = add(std::make_unique<CDrawGraphe>(CRect(0, 400, 400, 0), 0));
    auto etiquette = std::make_unique<CDrawText>(CRect(10, 50, 60, 20), 0);
    CDrawObj* porte = add(std::move(etiquette));
    auto action = std::make_unique<CMoveAction>(&vue, 61499, std::vector<CDrawObj*>{cadre});
    EXPECT_EQ(action->GetObjets().size(), 2u);
    CRect r = cadre->m_position;
    r.OffsetRect(100, 0);
    cadre->MoveTo(r, nullptr);
    doc.MoveObjectsOfOwner(nullptr, 0, {100, 0});
    doAction(std::move(action));
    EXPECT_EQ(porte->m_position.left, 110);
    manager.Undo(doc.GetUndoTarget(), 1);
    EXPECT_EQ(cadre->m_position.left, 0);
    EXPECT_EQ(porte->m_position.left, 10);
}

TEST_F(DrawActions, ColoursComeBackOpaqueAndPendingReferencesExpire) {
    ellipse->m_fillColour = 0x80102030;
    doAction(std::make_unique<CColorAction>(&vue, 61574, std::vector<CDrawObj*>{ellipse}));
    CActionRef pending(manager.GetLastAction(doc.GetUndoTarget()));
    ellipse->SetCouleurRemplissage(RGB(255, 255, 255));
    manager.Undo(doc.GetUndoTarget(), 1);
    EXPECT_EQ(ellipse->m_fillColour, 0xFF102030u);

    // A pending action that the manager drops (the redo list cleared by a new action) is seen as gone.
    EXPECT_TRUE(pending);
    doAction(std::make_unique<CLineSizeAction>(&vue, 61576, std::vector<CDrawObj*>{rect}));
    EXPECT_FALSE(pending);
    EXPECT_EQ(pending.Get(), nullptr);

    // An undone add keeps its object until the action leaves the history; redo brings the same one back.
    doAction(std::make_unique<CAddAction>(&vue, 61557, std::make_unique<CDrawRect>(CRect(1, 2, 3, 0), -1)));
    CDrawObj* ajoute = doc.GetObjects().back().get();
    EXPECT_EQ(vue.selection, std::vector<CDrawObj*>{ajoute});
    manager.Undo(doc.GetUndoTarget(), 1);
    EXPECT_EQ(placeOf(ajoute), 0);
    manager.Redo(doc.GetUndoTarget(), 1);
    EXPECT_EQ(doc.GetObjects().back().get(), ajoute);
}

// Kept clipboard data with rectangles, offsets and an embedded item at the limits: pasted (the thousandth
// paste, far from the first), every position stays within the coordinate bounds, and storing the document
// twice over adds no empty embedded item.
TEST_F(DrawActions, KeptClipboardDataAtTheLimitsPastesWithinBounds) {
    const std::string dossier = std::string(MOLVARIA_TEST_DATA_DIR) + "/fuzz/clipboard/";
    int collees = 0;
    for (const char* nom : {"embedded-item-empty-bytes.clip", "glassware-extreme-rect.clip",
                            "paste-offset-at-int-limit.clip", "textbox-extreme-rect.clip"}) {
        SCOPED_TRACE(nom);
        const CDonneesCollage donnees{ReadFileBytes(dossier + nom)};
        std::unique_ptr<CPasteAction> action;
        try {
            action = std::make_unique<CPasteAction>(&vue, 61490, donnees);
        } catch (const CArchiveException&) {
            continue; // refused whole: nothing to paste
        }
        vue.SetNbCollages(1000);
        const std::size_t avant = doc.GetObjects().size();
        doAction(std::move(action));
        ++collees;
        for (std::size_t i = avant; i < doc.GetObjects().size(); ++i) {
            const CRect& r = doc.GetObjects()[i]->m_position;
            for (int v : {r.left, r.top, r.right, r.bottom})
                EXPECT_LE(std::abs(v), drawing::kLimiteCoordonnee);
        }
    }
    EXPECT_GE(collees, 2);
    const auto premier = ArchiveBytes(doc);
    EXPECT_EQ(ArchiveBytes(doc), premier);
    for (const CompoundItem& item : doc.GetEmbeddedItems())
        EXPECT_FALSE(item.bytes.empty()) << item.name;
}

namespace {

// The points of a graph's first curve, segment 0.
std::vector<std::pair<double, double>> pointsDe(const CDataGraphe& graphe) {
    std::vector<std::pair<double, double>> points;
    if (graphe.m_courbes.GetSize() == 0) return points;
    CDataCourbe courbe = graphe.m_courbes[0];
    for (const CDoublePoint* p : courbe.GetCourbe(0).m_points)
        points.emplace_back(p->m_x, p->m_y);
    return points;
}

std::vector<int> numerosDe(const CMolvariaDoc& d) {
    std::vector<int> n;
    for (const auto& g : d.GetDispatchGraphe().m_graphes)
        n.push_back(g->m_numero);
    return n;
}

} // namespace

// A frame copied in one document and pasted into another brings its graph under a new number, cut from the
// studies of the document it left; what came with it follows the new number, what did not stays behind.
// Undo takes the graph out, redo brings it back (under another number when its own was taken meanwhile), and
// the document saved and reopened still shows it.
TEST_F(DrawActions, PastedFrameKeepsItsGraphAndItsTiesToItsOwnDocumentStayBehind) {
    CMolvariaDoc source;
    CDataGraphe& copie = source.AddGraphe(0);
    copie.m_courbes.Add(std::make_unique<CDataCourbe>(std::vector<double>{0, 1, 2}, std::vector<double>{5, 7, 9}, 0));
    copie.m_courbes[0].m_proprietaire = 4;
    copie.AddSimulation(4);
    copie.GetConstruction().AddDroite(0, 5, 2, 9);
    const int texteSource = source.NewObjectID();
    copie.GetConstruction().SetProprietesDroite(0, RGB(0, 0, 255), 1, 2, texteSource, "x", "y");
    auto* cadreSource = source.AddObject(std::make_unique<CDrawGraphe>(CRect(-300, 300, 300, -300), 0));
    auto boite = std::make_unique<CDrawText>(CRect(0, 100, 80, 60), 0);
    boite->m_linkId = texteSource;
    auto* boiteSource = source.AddObject(std::move(boite));
    auto etiquette = std::make_unique<CDrawText>(CRect(0, 50, 80, 10), 0);
    etiquette->m_linkId = CGrapheDocument::kLienLabels;
    auto* etiquetteSource = source.AddObject(std::move(etiquette));
    auto* orphelin = source.AddObject(std::make_unique<CDrawRect>(CRect(400, 0, 450, -50), 3));
    const std::vector<std::uint8_t> clip = EcrireObjetsCollage({cadreSource, boiteSource, etiquetteSource, orphelin});

    // The receiving document has its own graph 0, and a text box of the source's text id.
    CDataGraphe& sienne = doc.AddGraphe(0);
    sienne.m_courbes.Add(std::make_unique<CDataCourbe>(std::vector<double>{0, 1}, std::vector<double>{1, 1}, 0));
    add(std::make_unique<CDrawGraphe>(CRect(-300, 300, 300, -300), 0));
    auto homonyme = std::make_unique<CDrawText>(CRect(0, 0, 10, -10), 0);
    homonyme->m_linkId = texteSource;
    add(std::move(homonyme));
    const auto pointsCopies = pointsDe(copie);
    const auto pointsSiens = pointsDe(sienne);

    doAction(std::make_unique<CPasteAction>(&vue, 61490, CDonneesCollage{clip}));
    ASSERT_EQ(numerosDe(doc), (std::vector<int>{0, 1}));
    const CDataGraphe& emporte = *doc.GetDispatchGraphe().GetAt(1);
    EXPECT_EQ(pointsDe(emporte), pointsCopies);
    EXPECT_TRUE(emporte.m_simulations.empty()) << "no study of this document plots in it";
    EXPECT_EQ(emporte.m_courbes[0].m_proprietaire, -1);
    EXPECT_EQ(pointsDe(*doc.GetDispatchGraphe().GetAt(0)), pointsSiens);
    const auto& objets = doc.GetObjects();
    ASSERT_GE(objets.size(), 4u);
    auto* cadre = dynamic_cast<CDrawGraphe*>(objets[objets.size() - 4].get());
    ASSERT_NE(cadre, nullptr);
    EXPECT_EQ(cadre->m_grapheNumber, 1);
    const CDrawObj& boiteCollee = *objets[objets.size() - 3];
    EXPECT_EQ(boiteCollee.m_ownerGraphId, 1);
    // The construction's box comes as plain text: its id names a box of the other document, and here this
    // document's own box, which a change of the pasted construction would take away.
    EXPECT_EQ(boiteCollee.m_linkId, -1);
    EXPECT_EQ(emporte.GetConstruction().GetTexteIdDroite(0), -1);
    EXPECT_EQ(objets[objets.size() - 2]->m_ownerGraphId, 1);
    EXPECT_EQ(objets[objets.size() - 2]->m_linkId, CGrapheDocument::kLienLabels);
    EXPECT_EQ(objets.back()->m_ownerGraphId, -1) << "its frame stayed in the other document";

    manager.Undo(doc.GetUndoTarget(), 1);
    EXPECT_EQ(numerosDe(doc), (std::vector<int>{0}));
    EXPECT_EQ(FindPositionInList(doc.GetObjects(), static_cast<CDrawObj*>(cadre)), 0);
    // Meanwhile another graph takes number 1: the pasted frame comes back with the next one.
    doc.AddGraphe(1);
    manager.Redo(doc.GetUndoTarget(), 1);
    EXPECT_EQ(numerosDe(doc), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(cadre->m_grapheNumber, 2);
    EXPECT_EQ(boiteCollee.m_ownerGraphId, 2);
    EXPECT_EQ(pointsDe(*doc.GetDispatchGraphe().GetAt(2)), pointsCopies);

    doctest::TempFolder dossier;
    ASSERT_TRUE(doc.OnSaveDocument(dossier.Path("a.mvr")));
    CMolvariaDoc relu;
    ASSERT_TRUE(relu.OnOpenDocument(dossier.Path("a.mvr")));
    const CDrawGraphe* cadreRelu = relu.FindGraphe(2);
    ASSERT_NE(cadreRelu, nullptr);
    const int index = relu.GetDispatchGraphe().FindGrapheIndex(cadreRelu->m_grapheNumber);
    ASSERT_GE(index, 0);
    EXPECT_EQ(pointsDe(*relu.GetDispatchGraphe().GetAt(index)), pointsCopies);
}

// Within one document a pasted frame shows the very graph of the copied one; once that graph has gone, it brings
// the copy. Data that names no source (written before frames carried graphs) gives the frame an empty graph of
// its own and says so.
TEST_F(DrawActions, PastedFrameKeepsItsGraphWithinItsDocumentAndSaysWhenItCannot) {
    doc.AddGraphe(0).m_courbes.Add(
        std::make_unique<CDataCourbe>(std::vector<double>{0, 1}, std::vector<double>{2, 3}, 0));
    auto* cadre = static_cast<CDrawGraphe*>(add(std::make_unique<CDrawGraphe>(CRect(-300, 300, 300, -300), 0)));
    const std::vector<std::uint8_t> clip = EcrireObjetsCollage({cadre});
    const auto colleUnCadre = [&](const std::vector<std::uint8_t>& octets) {
        doAction(std::make_unique<CPasteAction>(&vue, 61490, CDonneesCollage{octets}));
        return dynamic_cast<CDrawGraphe*>(doc.GetObjects().back().get());
    };
    CDrawGraphe* colle = colleUnCadre(clip);
    ASSERT_NE(colle, nullptr);
    EXPECT_EQ(colle->m_grapheNumber, 0);
    EXPECT_EQ(numerosDe(doc), (std::vector<int>{0}));

    // Both frames deleted for good: the graph goes with the last one. A paste brings the copy back.
    doAction(std::make_unique<CDeleteAction>(&vue, 61489, std::vector<CDrawObj*>{cadre, colle}));
    manager.ClearActions(doc.GetUndoTarget());
    ASSERT_EQ(numerosDe(doc), (std::vector<int>{}));
    colle = colleUnCadre(clip);
    ASSERT_NE(colle, nullptr);
    EXPECT_EQ(numerosDe(doc), (std::vector<int>{0}));
    EXPECT_EQ(pointsDe(*doc.GetDispatchGraphe().GetAt(0)), (std::vector<std::pair<double, double>>{{1, 3}, {0, 2}}));

    // The private format as it was before the graphs: the objects alone.
    CArchive ancien;
    ancien.WriteCount(1);
    ancien.WriteObject(colle);
    MessageRecorder messages;
    CDrawGraphe* sansGraphe = colleUnCadre(ancien.TakeBuffer());
    ASSERT_NE(sansGraphe, nullptr);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{CPasteAction::kMessageGrapheAbsent});
    EXPECT_EQ(sansGraphe->m_grapheNumber, 1);
    EXPECT_EQ(numerosDe(doc), (std::vector<int>{0, 1}));
    EXPECT_EQ(doc.GetDispatchGraphe().GetAt(1)->m_courbes.GetSize(), 0);
}

namespace {

std::vector<std::uint8_t> octetsDe(const std::string& s) {
    return {s.begin(), s.end()};
}

// A picture showing a new item of its document, as the insert command makes it.
CDrawOleObj* image(CMolvariaDoc& d, const std::string& nom, const std::string& contenu) {
    EXPECT_TRUE(d.AddEmbeddedItem({nom, octetsDe(contenu)}));
    auto objet = std::make_unique<CDrawOleObj>(CRect(-100, 100, 50, -20), -1);
    objet->SetItem(std::make_unique<CDrawCntrItem>(nom, nom + ".png", nullptr));
    return static_cast<CDrawOleObj*>(d.AddObject(std::move(objet)));
}

bool contient(const std::vector<std::uint8_t>& octets, const std::string& motif) {
    return std::search(octets.begin(), octets.end(), motif.begin(), motif.end()) != octets.end();
}

} // namespace

// Pictures copied from another document (one under a storage name this document already gives its own
// picture), a frame with its graph, a shape and a picture, and a picture copied within this document: pasted,
// written once (a recovery copy or a save gives the pasted pictures their place among the document's items),
// undone, redone and undone again. Undo leaves the items and the saved file as they were before the paste,
// redo as they were after it.
TEST_F(DrawActions, UndonePasteLeavesNothing_PicturesFramesAndShapes) {
    doctest::TempFolder dossier;
    CDrawOleObj* sienne = image(doc, "Objet 1", "IMG-sienne");

    CMolvariaDoc source;
    source.AddGraphe(0).m_courbes.Add(
        std::make_unique<CDataCourbe>(std::vector<double>{0, 1, 2}, std::vector<double>{4, 5, 6}, 0));
    CDrawObj* cadre = source.AddObject(std::make_unique<CDrawGraphe>(CRect(-300, 300, 300, -300), 0));
    CDrawObj* forme = source.AddObject(std::make_unique<CDrawRect>(CRect(320, 0, 400, -60), -1));
    CDrawOleObj* rouge = image(source, "Objet 1", "IMG-rouge-de-la-source");
    CDrawOleObj* bleue = image(source, "Objet 2", "IMG-bleue-de-la-source");

    struct Cas {
        const char* nom;
        std::vector<std::uint8_t> clip;
        std::vector<std::string> apportes; // bytes the paste brings into the document
    };
    const Cas cas[] = {
        {"a picture of another document", EcrireObjetsCollage({bleue}), {"IMG-bleue-de-la-source"}},
        {"a picture named as this document's own", EcrireObjetsCollage({rouge}), {"IMG-rouge-de-la-source"}},
        {"a frame with its graph, a shape and two pictures", EcrireObjetsCollage({cadre, forme, rouge, bleue}),
         {"IMG-rouge-de-la-source", "IMG-bleue-de-la-source"}},
        {"a picture of this document", EcrireObjetsCollage({sienne}), {}},
    };
    const auto sauve = [&](const char* nom) {
        EXPECT_TRUE(doc.OnSaveDocument(dossier.Path(nom)));
        return ReadFileBytes(dossier.Path(nom));
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const auto itemsAvant = doc.GetEmbeddedItems();
        const auto archiveAvant = ArchiveBytes(doc);
        const auto fichierAvant = sauve("avant.mvr");
        const std::size_t graphesAvant = doc.GetDispatchGraphe().GetSize();

        doAction(std::make_unique<CPasteAction>(&vue, 61490, CDonneesCollage{c.clip}));
        const auto fichierColle = sauve("colle.mvr");
        for (const std::string& apporte : c.apportes)
            EXPECT_TRUE(contient(fichierColle, apporte)) << apporte;
        const auto itemsColles = doc.GetEmbeddedItems();
        const auto archiveColle = ArchiveBytes(doc);

        manager.Undo(doc.GetUndoTarget(), 1);
        EXPECT_EQ(doc.GetEmbeddedItems(), itemsAvant);
        EXPECT_EQ(doc.GetDispatchGraphe().GetSize(), graphesAvant);
        EXPECT_EQ(ArchiveBytes(doc), archiveAvant);
        const auto fichierAnnule = sauve("annule.mvr");
        EXPECT_EQ(fichierAnnule, fichierAvant);
        for (const std::string& apporte : c.apportes)
            EXPECT_FALSE(contient(fichierAnnule, apporte)) << apporte;

        manager.Redo(doc.GetUndoTarget(), 1);
        EXPECT_EQ(doc.GetEmbeddedItems(), itemsColles);
        EXPECT_EQ(ArchiveBytes(doc), archiveColle);
        EXPECT_EQ(sauve("refait.mvr"), fichierColle);

        manager.Undo(doc.GetUndoTarget(), 1);
        EXPECT_EQ(sauve("annule.mvr"), fichierAvant);
    }
    // The document's own picture kept its bytes all along.
    EXPECT_EQ(sienne->GetItem()->GetOctets()->octets, octetsDe("IMG-sienne"));
}

// The same holds for the other actions that take pictures out of the page: an inserted picture undone, a
// deleted one (alone and with its page). An undone insert dropped from the history takes nothing from the
// picture inserted after it under the storage name it freed.
TEST_F(DrawActions, UndonePasteLeavesNothing_InsertedAndDeletedPictures) {
    doctest::TempFolder dossier;
    const auto sauve = [&](const char* nom) {
        EXPECT_TRUE(doc.OnSaveDocument(dossier.Path(nom)));
        return ReadFileBytes(dossier.Path(nom));
    };
    CDrawOleObj* gardee = image(doc, "Objet 1", "IMG-gardee");
    const auto fichierAvant = sauve("avant.mvr");
    const auto archiveAvant = ArchiveBytes(doc);

    // Inserted: the item first, then the add action, as the insert command does.
    const auto insere = [&](const std::string& contenu) {
        const std::string nom = NomStockageLibre(doc);
        EXPECT_TRUE(doc.AddEmbeddedItem({nom, octetsDe(contenu)}));
        auto objet = std::make_unique<CDrawOleObj>(CRect(0, 50, 40, 10), -1);
        objet->SetItem(std::make_unique<CDrawCntrItem>(nom, "x.png", OctetsIncorpores::Faire(octetsDe(contenu))));
        doAction(std::make_unique<CAddAction>(&vue, 61557, std::move(objet)));
        return static_cast<CDrawOleObj*>(doc.GetObjects().back().get());
    };
    insere("IMG-inseree");
    const auto archiveInseree = ArchiveBytes(doc);
    manager.Undo(doc.GetUndoTarget(), 1);
    EXPECT_EQ(ArchiveBytes(doc), archiveAvant);
    EXPECT_EQ(sauve("annule.mvr"), fichierAvant);
    manager.Redo(doc.GetUndoTarget(), 1);
    EXPECT_EQ(ArchiveBytes(doc), archiveInseree);
    manager.Undo(doc.GetUndoTarget(), 1);
    // A new insert clears the redo list: the undone picture ends while the new one takes its name.
    CDrawOleObj* suivante = insere("IMG-suivante");
    EXPECT_EQ(suivante->GetItem()->GetNomStockage(), "Objet 2");
    ASSERT_EQ(doc.GetEmbeddedItems().size(), 2u);
    EXPECT_EQ(doc.GetEmbeddedItems()[1].bytes, octetsDe("IMG-suivante"));
    EXPECT_TRUE(contient(sauve("suivante.mvr"), "IMG-suivante"));

    // Deleted: the bytes leave the file with the picture and come back with it.
    struct Cas {
        const char* nom;
        std::function<void()> supprime;
    };
    const Cas cas[] = {
        {"delete", [&] { doAction(std::make_unique<CDeleteAction>(&vue, 61489, std::vector<CDrawObj*>{gardee})); }},
        {"delete page", [&] { doAction(std::make_unique<CDeletePageAction>(&vue, 61493)); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const auto archive = ArchiveBytes(doc);
        c.supprime();
        EXPECT_FALSE(contient(ArchiveBytes(doc), "IMG-gardee"));
        EXPECT_FALSE(contient(sauve("supprime.mvr"), "IMG-gardee"));
        manager.Undo(doc.GetUndoTarget(), 1);
        EXPECT_EQ(ArchiveBytes(doc), archive);
        EXPECT_EQ(gardee->GetItem()->GetOctets()->octets, octetsDe("IMG-gardee"));
    }
}
