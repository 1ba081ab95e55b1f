#include "core/drawing/DrawActions.h"

#include "core/document/DocumentTestSupport.h"
#include "core/document/MolvariaDoc.h"
#include "core/drawing/DrawPoly.h"
#include "core/drawing/DrawText.h"
#include "core/platform/ArchiveBytes.h"
#include "core/platform/FileIO.h"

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
