/*
 * Exercises the drawing tools of the graph page by calling its command, mouse and key handlers
 * directly, without going through the event loop. A command picks the tool held in the static
 * CDrawTool::s_nFormeCourante, press, move and release then build or move objects in the document,
 * and the undo manager records the result. The tests check the document's object list, the page's
 * selection and the number of undo steps left. Modal dialogs, menus and messages are answered by
 * scoped runners and recorders, which must be alive when the page opens them. Positions are
 * compared after a trip through client pixels, because that is what the page sees.
 */
#include "gui/graph2d/drawing/OutilsDessin.h"

#include "core/document/MolvariaDoc.h"
#include "core/drawing/UndoManager.h"
#include "core/drawing/DrawPoly.h"
#include "core/drawing/DrawText.h"
#include "core/platform/Message.h"
#include "core/platform/Profile.h"
#include "gui/app/CommandIds.h"
#include "gui/app/FrameTestSupport.h"
#include "gui/app/PageTable.h"
#include "gui/graph2d/drawing/ProprietesObjetDlg.h"
#include "gui/graph2d/drawing/ProprietesVerrerieDlg.h"
#include "gui/graph2d/FormGraphe.h"
#include "gui/ui/DialogRunner.h"

#include <QApplication>
#include <QLineEdit>
#include <QClipboard>
#include <QDialog>
#include <QMenu>
#include <QMimeData>

#include <algorithm>

namespace {

// Command numbers given to OnCommand, not the tool numbers kept in s_nFormeCourante: command 32790
// selects tool 2 and command 32884 selects tool 13.
constexpr int kModeVecteur = 32794;
constexpr int kOutilRectangle = 32790;
constexpr int kOutilPolygone = 32788;
constexpr int kOutilTexte = 32789;
constexpr int kOutilGraphe = 32793;
constexpr int kOutilBecher = 32884;

// The graph page of a new document in vector mode, shown (a hidden page ignores the mouse), with an undo
// manager of the test's own.
class OutilsDessinTest : public FrameFixture {
protected:
    // The test's profile and undo manager are installed before the document is created, and the
    // recovery path is set before OnNewDocument, so the document starts with the test's own
    // settings and a recovery file under m_dir.
    void SetUp() override {
        FrameFixture::SetUp();
        m_previousProfile = &GetProfile();
        SetProfile(&m_profile);
        m_previousUndo = SetUndoManager(&m_undo);
        m_document = std::make_unique<CMolvariaDoc>();
        m_document->SetRecoveryPath(QDir(m_dir.path()).filePath(QStringLiteral("Temp/Temp.mvr")).toStdString());
        m_document->OnNewDocument();
        m_frame->SetDocument(m_document.get());
        m_frame->resize(1200, 900);
        m_frame->OnModuleGraphe2D();
        m_page = static_cast<CFormGraphe*>(m_frame->FindPage(PAGE_GRAPHE));
        m_frame->show();
        m_page->OnCommand(kModeVecteur);
        // The current tool is static and outlives each test, so it is reset here and again in
        // TearDown.
        CDrawTool::s_nFormeCourante = CDrawTool::kSelection;
        // A new document is not empty: it already holds the frame of graph 0. Object counts are
        // therefore compared with this starting number.
        m_initial = m_document->GetObjects().size();
    }
    // The frame lets go of the document, and the base class finishes, while the document still
    // exists. The undo manager and profile are put back last, since both global pointers refer to
    // members of this fixture.
    void TearDown() override {
        m_frame->SetDocument(nullptr);
        FrameFixture::TearDown();
        m_document.reset();
        SetUndoManager(m_previousUndo);
        SetProfile(m_previousProfile);
        CDrawTool::s_nFormeCourante = CDrawTool::kSelection;
    }

    // The client pixel of a page point, and the page point the page reads back from it.
    QPoint client(CPoint p) const {
        const CPoint c = m_page->DocToClient(p);
        return {c.x, c.y};
    }
    // Page to pixel and back may round, so an expected position must be built from lu(p) and not
    // from p itself.
    CPoint lu(CPoint p) const { return m_page->ClientToDoc(m_page->DocToClient(p)); }

    void presse(CPoint p, Qt::KeyboardModifiers keys = Qt::NoModifier) { m_page->OnLButtonDown(client(p), keys); }
    // With bouton false the move is a hover with no button held, as happens between the clicks of
    // a polygon.
    void deplace(CPoint p, bool bouton = true) { m_page->OnMouseMove(client(p), Qt::NoModifier, bouton); }
    void relache(CPoint p, Qt::KeyboardModifiers keys = Qt::NoModifier) { m_page->OnLButtonUp(client(p), keys); }
    void clic(CPoint p, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        presse(p, keys);
        relache(p, keys);
    }
    // A full drag with a stop halfway: from (-200, -100) to (100, -300) the pointer passes through
    // (-50, -200). The intermediate move shows that several moves still make one undo step. The
    // keys go with the press and the release, not with the moves.
    void glisse(CPoint a, CPoint b, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        presse(a, keys);
        deplace({(a.x + b.x) / 2, (a.y + b.y) / 2});
        deplace(b);
        relache(b, keys);
    }

    // Adds straight to the document, which records no undo step, so tests can set up objects and
    // still expect an empty undo list. The document owns the rectangle; the returned pointer is
    // for looking at it. An owner of 0 attaches it to graph 0.
    CDrawRect* ajouteRect(const CRect& r, int owner = -1) {
        return static_cast<CDrawRect*>(m_document->AddObject(std::make_unique<CDrawRect>(r, owner)));
    }
    // The index in the object list is the drawing order, with the last object on top. Pointers are
    // compared but not followed, so asking about an object that has left the document is fine and
    // gives -1.
    int place(const CDrawObj* o) const {
        const auto& objets = m_document->GetObjects();
        for (std::size_t i = 0; i < objets.size(); ++i)
            if (objets[i].get() == o) return static_cast<int>(i);
        return -1;
    }
    // Asks about the document's own undo target, which is also the one to use when clearing
    // actions or asking for a redo.
    bool peutAnnuler() const { return m_undo.CanUndo(m_document->GetUndoTarget(), 1); }
    void annule() { m_page->OnCommand(ID_EDIT_UNDO); }

    MemoryProfile m_profile;
    // What SetUp replaced, kept so that TearDown can reinstall it.
    Profile* m_previousProfile = nullptr;
    CUndoManager m_undo;
    CUndoManager* m_previousUndo = nullptr;
    std::unique_ptr<CMolvariaDoc> m_document;
    // Found through the frame in SetUp; the fixture does not own it.
    CFormGraphe* m_page = nullptr;
    std::size_t m_initial = 0;
};

TEST_F(OutilsDessinTest, RectangleDragIsOneUndoStepAndAPlainClickMakesNothing) {
    m_page->OnCommand(kOutilRectangle);
    EXPECT_EQ(CDrawTool::s_nFormeCourante, 2);
    glisse({-200, -100}, {100, -300});
    ASSERT_EQ(m_document->GetObjects().size(), m_initial + 1);
    auto* rect = dynamic_cast<CDrawRect*>(m_document->GetObjects().back().get());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->m_shapeKind, CDrawRect::rectangle);
    // Handle 1 (left, top) followed the pointer from the press point.
    const CPoint a = lu({-200, -100}), b = lu({100, -300});
    // The rectangle is not normalised: left comes from the release point (about 100) and right
    // from the press point (about -200). Sorting the corners during creation would break this.
    EXPECT_EQ(rect->m_position, CRect(b.x, b.y, a.x, a.y));
    EXPECT_EQ(CDrawTool::s_nFormeCourante, 2) << "a drag keeps the tool";

    // Creation and sizing are one step.
    annule();
    EXPECT_EQ(m_document->GetObjects().size(), m_initial);
    EXPECT_FALSE(peutAnnuler());

    // A click without movement leaves nothing, no undo step, and the selection tool.
    clic({0, -200});
    EXPECT_EQ(m_document->GetObjects().size(), m_initial);
    EXPECT_FALSE(peutAnnuler());
    // A rectangle was undone just before this click, so the check also covers that earlier entry:
    // after the click there is nothing left to redo.
    EXPECT_FALSE(m_undo.CanRedo(m_document->GetUndoTarget(), 1));
    EXPECT_EQ(CDrawTool::s_nFormeCourante, CDrawTool::kSelection);
}

TEST_F(OutilsDessinTest, PolygonByTwoClicksAndADoubleClick) {
    m_page->OnCommand(kOutilPolygone);
    const CPoint a{-300, -200}, b{0, -100}, c{100, -400};
    clic(a);
    // Between clicks the pointer moves with no button down; the polygon stays in progress until
    // the double click ends it.
    deplace(b, false);
    clic(b);
    deplace(c, false);
    // A double click: a press, its release, then the double click itself.
    clic(c);
    m_page->OnLButtonDblClk(client(c), Qt::NoModifier);
    relache(c);
    ASSERT_EQ(m_document->GetObjects().size(), m_initial + 1);
    auto* poly = dynamic_cast<CDrawPoly*>(m_document->GetObjects().back().get());
    ASSERT_NE(poly, nullptr);
    EXPECT_EQ(poly->m_polyKind, CDrawPoly::polygon);
    // Point c is clicked and then double-clicked at the same place, yet it must appear once: three
    // points, with neither a duplicate nor the point that followed the pointer.
    EXPECT_EQ(poly->GetPoints(), (std::vector<CPoint>{lu(a), lu(b), lu(c)})) << "the working point is dropped";
    EXPECT_EQ(CDrawTool::s_nFormeCourante, CDrawTool::kSelection);
    annule();
    EXPECT_EQ(m_document->GetObjects().size(), m_initial);

    // Two clicks on the same spot leave no object and no step.
    m_page->OnCommand(kOutilPolygone);
    clic(a);
    clic(a);
    EXPECT_EQ(m_document->GetObjects().size(), m_initial);
    EXPECT_FALSE(peutAnnuler());
}

TEST_F(OutilsDessinTest, TextBoxIsAddedOnOkAndCancelledLeavesNothing) {
    bool valider = false;
    // Answers each dialog according to valider, captured by reference so the same runner can first
    // cancel and then accept. The text is typed in both cases, so the cancelled run shows that
    // typed text is dropped too.
    ScopedDialogRunner runner([&valider](QDialog& dialogue) {
        if (auto* proprietes = dynamic_cast<CDLOGProprietesObjet*>(&dialogue); proprietes && proprietes->m_texte)
            proprietes->m_texte->setText(QStringLiteral("Solution titrante"));
        return int(valider ? QDialog::Accepted : QDialog::Rejected);
    });
    m_page->OnCommand(kOutilTexte);
    clic({0, -200});
    EXPECT_EQ(m_document->GetObjects().size(), m_initial);
    EXPECT_FALSE(peutAnnuler());
    EXPECT_EQ(CDrawTool::s_nFormeCourante, CDrawTool::kSelection);

    valider = true;
    m_page->OnCommand(kOutilTexte);
    // The dialog opens at the press and takes the release with it.
    presse({0, -200});
    // The object is there straight after the press, with no release sent. The tool must already be
    // back to selection, or the next move would be taken for the rest of a drag.
    ASSERT_EQ(m_document->GetObjects().size(), m_initial + 1);
    auto* texte = dynamic_cast<CDrawText*>(m_document->GetObjects().back().get());
    ASSERT_NE(texte, nullptr);
    EXPECT_EQ(texte->m_texte, "Solution titrante");
    EXPECT_EQ(CDrawTool::s_nFormeCourante, CDrawTool::kSelection);
    // Moving the pointer afterwards drags nothing.
    const CRect place = texte->m_position;
    deplace({100, -300}, false);
    EXPECT_EQ(texte->m_position, place);
    annule();
    EXPECT_EQ(m_document->GetObjects().size(), m_initial);
}

// Creating a graph is kept out of the undo list, unlike the other shapes: the frame and its graph
// are added together and no step is recorded.
TEST_F(OutilsDessinTest, GraphFrameDragMakesTheNextGraphWithoutUndo) {
    const int graphes = m_document->GetGrapheCount();
    m_page->OnCommand(kOutilGraphe);
    glisse({-300, -100}, {0, -400});
    ASSERT_EQ(m_document->GetObjects().size(), m_initial + 1);
    auto* cadre = dynamic_cast<CDrawGraphe*>(m_document->GetObjects().back().get());
    ASSERT_NE(cadre, nullptr);
    // Graphs are numbered from 0 and the new document has graph 0, so the one drawn here is 1.
    EXPECT_EQ(cadre->m_grapheNumber, 1);
    EXPECT_EQ(m_document->GetGrapheCount(), graphes + 1);
    EXPECT_FALSE(peutAnnuler());
    EXPECT_EQ(CDrawTool::s_nFormeCourante, CDrawTool::kSelection);

    // A plain click leaves neither a frame nor its graph.
    m_page->OnCommand(kOutilGraphe);
    clic({200, -450});
    EXPECT_EQ(m_document->GetObjects().size(), m_initial + 1);
    // Both counts matter: a graph left behind without its frame would show up in GetGrapheCount
    // and not in the object list.
    EXPECT_EQ(m_document->GetGrapheCount(), graphes + 1);

    // A glassware tool is a toggle and returns to the selection after its object.
    m_page->OnCommand(kOutilBecher);
    EXPECT_EQ(CDrawTool::s_nFormeCourante, 13);
    m_page->OnCommand(kOutilBecher);
    EXPECT_EQ(CDrawTool::s_nFormeCourante, CDrawTool::kSelection);
}

TEST_F(OutilsDessinTest, GlasswareIsOneUndoStepLikeTheOtherShapes) {
    // The runner accepts whatever dialog opens during the test and fills in a text when there is a
    // text field, so the text box and glassware tools can finish.
    ScopedDialogRunner runner([](QDialog& dialogue) {
        if (auto* proprietes = dynamic_cast<CDLOGProprietesObjet*>(&dialogue); proprietes && proprietes->m_texte)
            proprietes->m_texte->setText(QStringLiteral("Fe2+"));
        return int(QDialog::Accepted);
    });
    m_page->OnCommand(kOutilRectangle);
    glisse({-300, -100}, {-100, -300});
    m_page->OnCommand(kOutilTexte);
    presse({0, -200});
    m_page->OnCommand(kOutilBecher);
    glisse({100, -100}, {300, -400});
    ASSERT_EQ(m_document->GetObjects().size(), m_initial + 3);
    // Three creations with different tools must come apart in exactly three undos. One extra step
    // for sizing or for the dialog would leave an object or an undo entry behind.
    for (int i = 0; i < 3; ++i)
        annule();
    EXPECT_EQ(m_document->GetObjects().size(), m_initial);
    EXPECT_FALSE(peutAnnuler());

    // Every glassware tool: a drag is one step that undo removes whole and redo brings back; a plain click
    // leaves no object and no step.
    for (int outil : {32884, 32885, 32892, 32893, 32894, 32895, 32896}) {
        // Names the tool in the failure message, as the same checks run for each command number in
        // the list.
        SCOPED_TRACE(outil);
        m_page->OnCommand(outil);
        glisse({-200, -100}, {0, -350});
        ASSERT_EQ(m_document->GetObjects().size(), m_initial + 1);
        // Copied by value, because the undo below takes the object out of the document before the
        // size is compared.
        const CRect taille = m_document->GetObjects().back()->m_position;
        EXPECT_EQ(CDrawTool::s_nFormeCourante, CDrawTool::kSelection);
        annule();
        EXPECT_EQ(m_document->GetObjects().size(), m_initial);
        EXPECT_FALSE(peutAnnuler());
        m_page->OnCommand(ID_EDIT_REDO);
        ASSERT_EQ(m_document->GetObjects().size(), m_initial + 1);
        EXPECT_EQ(m_document->GetObjects().back()->m_position, taille) << "redo brings back the sized object";
        annule();
        // The undo just above leaves a redo entry. It is cleared so that the CanRedo check after
        // the plain click speaks for that click alone.
        m_undo.ClearActions(m_document->GetUndoTarget());

        m_page->OnCommand(outil);
        clic({100, -300});
        EXPECT_EQ(m_document->GetObjects().size(), m_initial);
        EXPECT_FALSE(peutAnnuler());
        EXPECT_FALSE(m_undo.CanRedo(m_document->GetUndoTarget(), 1));
    }
}

TEST_F(OutilsDessinTest, ShiftNetSelectionAddsWhatLiesInside) {
    CDrawRect* r1 = ajouteRect({-300, -100, -200, -200});
    CDrawRect* r2 = ajouteRect({0, -100, 100, -200});
    CDrawRect* r3 = ajouteRect({200, -100, 300, -200});
    clic({-250, -150});
    EXPECT_EQ(m_page->GetSelection(), (std::vector<CDrawObj*>{r1}));
    // The band holds r2 wholly and r3 only in part.
    glisse({-50, -50}, {250, -250}, Qt::ShiftModifier);
    // The band covers x from -50 to 250: r2 (0 to 100) fits, while r3 (200 to 300) sticks out by
    // 50. With Shift, r1 stays selected although it lies outside the band.
    EXPECT_EQ(m_page->GetSelection(), (std::vector<CDrawObj*>{r1, r2}));
    // Without Shift a press on the paper empties the selection.
    glisse({-50, -50}, {250, -250});
    EXPECT_EQ(m_page->GetSelection(), (std::vector<CDrawObj*>{r2}));
    (void)r3;
    // Shift-double-click deselects.
    m_page->OnLButtonDblClk(client({50, -150}), Qt::ShiftModifier);
    EXPECT_TRUE(m_page->GetSelection().empty());
}

// Moves a graph frame by mouse and checks that an object attached to that graph moves by the same
// amount, within the same undo step.
TEST_F(OutilsDessinTest, FrameDragCarriesItsObjectsAndUndoPutsAllBack) {
    CDrawGraphe* cadre = m_document->FindGraphe(0);
    ASSERT_NE(cadre, nullptr);
    const CRect avantCadre = cadre->m_position;
    CDrawRect* porte = ajouteRect({-300, 500, -250, 450}, 0);
    const CRect avantPorte = porte->m_position;
    const CPoint depart{0, 300};
    const CPoint arrivee{50, 250};
    glisse(depart, arrivee);
    // The carried rectangle moves without being selected; it follows through its owner number, not
    // through the selection.
    EXPECT_EQ(m_page->GetSelection(), (std::vector<CDrawObj*>{cadre}));
    const CPoint a = lu(depart), b = lu(arrivee);
    // The shift is nominally (50, -50), but it is taken from the rounded points, since the page
    // computes it from the pixels it receives.
    const int dx = b.x - a.x, dy = b.y - a.y;
    // With a shift of 0 the comparisons below would pass even if nothing had moved.
    ASSERT_NE(dx, 0);
    CRect attendu = avantCadre;
    attendu.OffsetRect(dx, dy);
    EXPECT_EQ(cadre->m_position, attendu);
    attendu = avantPorte;
    attendu.OffsetRect(dx, dy);
    EXPECT_EQ(porte->m_position, attendu);
    annule();
    EXPECT_EQ(cadre->m_position, avantCadre);
    EXPECT_EQ(porte->m_position, avantPorte) << "the carried object is part of the step";
    EXPECT_FALSE(peutAnnuler());

    // A click on an object without moving records nothing.
    clic({0, 300});
    EXPECT_FALSE(peutAnnuler());
}

TEST_F(OutilsDessinTest, ArrowKeyRunIsOneStepUntilTheNextPress) {
    CDrawRect* r1 = ajouteRect({-300, -100, -200, -200});
    CDrawRect* r2 = ajouteRect({0, -100, 100, -200});
    clic({-250, -150});
    clic({50, -150}, Qt::ShiftModifier);
    ASSERT_EQ(m_page->GetSelection().size(), 2u);
    for (int key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Up, Qt::Key_Right})
        EXPECT_TRUE(m_page->OnKeyDown(key));
    // Each key moves the selection by one page unit, with y growing upwards: three Right and one
    // Up turn (-300, -100) into (-297, -99). The change of direction in the middle does not split
    // the step.
    EXPECT_EQ(r1->m_position, CRect(-297, -99, -197, -199));
    EXPECT_EQ(r2->m_position, CRect(3, -99, 103, -199));
    annule();
    EXPECT_EQ(r1->m_position, CRect(-300, -100, -200, -200));
    EXPECT_EQ(r2->m_position, CRect(0, -100, 100, -200));
    EXPECT_FALSE(peutAnnuler());

    // After a press the next key starts a new step; after a rubber band the keys do nothing.
    m_page->OnKeyDown(Qt::Key_Down);
    clic({-250, -150}, Qt::ShiftModifier);
    m_page->OnKeyDown(Qt::Key_Down);
    annule();
    // Two Down keys with a press between them, then one undo, leave r1 at -101. Had they been
    // merged into one step, r1 would be back at -100.
    EXPECT_EQ(r1->m_position, CRect(-300, -101, -200, -201));
    annule();
    // The band encloses both rectangles, so r1 staying put afterwards is not because it fell
    // outside.
    glisse({-400, 0}, {400, -400});
    const CRect avant = r1->m_position;
    m_page->OnKeyDown(Qt::Key_Left);
    EXPECT_EQ(r1->m_position, avant);
}

TEST_F(OutilsDessinTest, ContextMenuSelectsTheObjectAloneWithTheGraphItemsDisabled) {
    CDrawRect* r1 = ajouteRect({-300, -100, -200, -200});
    CDrawRect* r2 = ajouteRect({0, -100, 100, -200});
    m_page->SelectObjet(r1, false);
    std::vector<std::pair<int, bool>> items;
    // Records each entry's command number and enabled state, leaving out separators, and returns
    // null as if the menu were closed without a choice.
    ScopedMenuRunner runner([&items](QMenu& menu, const QPoint&) -> QAction* {
        for (QAction* a : menu.actions())
            if (!a->isSeparator()) items.emplace_back(a->data().toInt(), a->isEnabled());
        return nullptr;
    });
    // A drawing tool is set, and r1 is selected beforehand, so the test can see that the right
    // click changes both: r2 alone is selected and the tool returns to selection.
    CDrawTool::s_nFormeCourante = 2;
    m_page->OnContextMenu(client({50, -150}), QPoint());
    EXPECT_EQ(m_page->GetSelection(), (std::vector<CDrawObj*>{r2}));
    EXPECT_EQ(CDrawTool::s_nFormeCourante, CDrawTool::kSelection);
    const std::vector<std::pair<int, bool>> attendu = {{ID_EDIT_CUT, true},  {ID_EDIT_COPY, true},
                                                       {ID_EDIT_CLEAR, true}, {32964, false},
                                                       {32965, false},        {32966, false},
                                                       {32967, false},        {33103, false},
                                                       {32785, true},         {ID_AJOUT_PAGE, true},
                                                       {ID_SUPPRIME_PAGE, false}};
    // Compared as an ordered list, so moving, adding or removing a menu entry fails here as well
    // as changing its state.
    EXPECT_EQ(items, attendu);
}

TEST_F(OutilsDessinTest, CopyAndPasteThroughTheClipboardLandFurtherEachTime) {
    ajouteRect({-300, -100, -200, -200});
    auto texte = std::make_unique<CDrawText>(CRect(0, -100, 100, -200), -1);
    texte->m_texte = "Na+";
    m_document->AddObject(std::move(texte));
    m_page->OnCommand(ID_EDIT_SELECT_ALL);
    // Select all also takes the frame of graph 0. It is removed from the selection so that the
    // copy holds just the rectangle and the text.
    m_page->DeselectObjet(m_document->FindGraphe(0));
    ASSERT_EQ(m_page->GetSelection().size(), 2u);
    m_page->OnCommand(ID_EDIT_COPY);
    ASSERT_TRUE(QApplication::clipboard()->mimeData()->hasFormat(QString::fromLatin1(CFormGraphe::kFormatPrive)));
    CCmdUI coller(ID_EDIT_PASTE);
    m_page->OnUpdateCommand(coller);
    // The paste command becomes available because the copy put the page's private format on the
    // clipboard.
    EXPECT_TRUE(coller.IsEnabled());

    for (int n = 1; n <= 2; ++n) {
        m_page->OnCommand(ID_EDIT_PASTE);
        ASSERT_EQ(m_document->GetObjects().size(), m_initial + 2 + 2 * n);
        // Pasted objects are appended in their original order, so the rectangle is second from the
        // end and the text last. The first paste lands at (-290, -110, -190, -210), the second at
        // (-280, -120, -180, -220).
        const auto& objets = m_document->GetObjects();
        // Each paste since the copy lands 10 units further right and down.
        EXPECT_EQ(objets[objets.size() - 2]->m_position, CRect(-300 + 10 * n, -100 - 10 * n, -200 + 10 * n, -200 - 10 * n));
        auto* colle = dynamic_cast<CDrawText*>(objets.back().get());
        ASSERT_NE(colle, nullptr);
        EXPECT_EQ(colle->m_texte, "Na+");
        EXPECT_EQ(m_page->GetSelection().size(), 2u);
    }
    // One paste of two objects is one step: the count drops from six added objects to four.
    annule();
    EXPECT_EQ(m_document->GetObjects().size(), m_initial + 4);

    // A damaged archive from another program is refused with a message and changes nothing.
    auto* mime = new QMimeData;
    static const char abime[] = "\x05\x00\xff\xff\x07\x00garbage";
    // The length is passed explicitly because the data contains zero bytes, which would end a
    // plain C string early; the 1 taken off is the literal's own terminator.
    mime->setData(QString::fromLatin1(CFormGraphe::kFormatPrive), QByteArray(abime, sizeof abime - 1));
    // The clipboard takes ownership of the mime object, so it is not deleted here.
    QApplication::clipboard()->setMimeData(mime);
    MessageRecorder messages;
    m_page->OnCommand(ID_EDIT_PASTE);
    EXPECT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(m_document->GetObjects().size(), m_initial + 4);
}

TEST_F(OutilsDessinTest, DeleteThenUndoRestoresPlacesAndZOrderKeepsItsMessages) {
    std::vector<CDrawRect*> r;
    for (int i = 0; i < 4; ++i)
        r.push_back(ajouteRect({-300 + 100 * i, -100, -250 + 100 * i, -200}));
    const int placeDeux = place(r[1]);
    m_page->SelectObjet(r[1], false);
    m_page->OnCommand(ID_EDIT_CLEAR);
    EXPECT_EQ(place(r[1]), -1);
    EXPECT_TRUE(m_page->GetSelection().empty());
    annule();
    // Undo brings back the same object at its old index, not a copy at the end; the pointer kept
    // in r[1] would not be found otherwise.
    EXPECT_EQ(place(r[1]), placeDeux);

    MessageRecorder messages;
    m_page->SelectObjet(r[3], false);
    m_page->OnCommand(32779); // one step forward, already on top
    EXPECT_TRUE(messages.Contains("L'élément est déjà tracé devant les autres !"));
    EXPECT_FALSE(peutAnnuler() && place(r[3]) != static_cast<int>(m_document->GetObjects().size()) - 1);
    m_page->OnCommand(32778); // to the back
    // Index 0 is behind everything, including the frame of the graph.
    EXPECT_EQ(place(r[3]), 0);
    m_page->OnCommand(32780); // one step back, already at the back
    EXPECT_TRUE(messages.Contains("L'élément est déjà tracé derrière les autres !"));
    // One undo brings r[3] from the back straight to the top, so the refused step back recorded
    // nothing of its own.
    annule();
    EXPECT_EQ(place(r[3]), static_cast<int>(m_document->GetObjects().size()) - 1);
}

TEST_F(OutilsDessinTest, FontSizesAreCheckedAndClampedAndSelectAllKeepsToThePage) {
    auto texte = std::make_unique<CDrawText>(CRect(0, -100, 100, -200), -1);
    texte->m_texte = "pH";
    auto* boite = static_cast<CDrawText*>(m_document->AddObject(std::move(texte)));
    m_page->SelectObjet(boite, false);
    MessageRecorder messages;
    struct Cas {
        const char* texte;
        const char* message; // null: accepted
        int taille;
    };
    // The order of the cases matters, as each starts from the size the previous one left: three
    // refusals keep 12, then 14 is stored. A size of 300 lies within 1 to 1638 and is accepted
    // without a message, but is stored as 255.
    const Cas cas[] = {{"0", "The number must be between 1 and 1638.", 12},
                       {"abc", "This is not a valid number.", 12},
                       {"1639", "The number must be between 1 and 1638.", 12},
                       {"14", nullptr, 14},
                       {"300", nullptr, 255}};
    for (const Cas& c : cas) {
        // Messages pile up in the recorder, so they are emptied before each case; a leftover one
        // would fail the accepted sizes.
        messages.Clear();
        m_page->ChangeTaillePolice(QString::fromLatin1(c.texte));
        if (c.message)
            EXPECT_TRUE(messages.Contains(c.message)) << c.texte;
        else
            EXPECT_TRUE(messages.Messages().empty()) << c.texte;
        EXPECT_EQ(boite->m_fontSize, c.taille) << c.texte;
    }
    annule();
    // Undo goes from 255 to 14 and not to 12: each accepted size is a step of its own.
    EXPECT_EQ(boite->m_fontSize, 14);

    // Select all takes only the current page's objects.
    m_page->OnCommand(33100);
    EXPECT_EQ(m_document->GetCurrentPage(), 2);
    // The new rectangle goes to the page that is current, here page 2, which is why select all
    // finds it and leaves the text on the first page alone.
    CDrawRect* surDeux = ajouteRect({0, 0, 50, -50});
    m_page->OnCommand(ID_EDIT_SELECT_ALL);
    EXPECT_EQ(m_page->GetSelection(), (std::vector<CDrawObj*>{surDeux}));
}

TEST_F(OutilsDessinTest, DoubleClickPropertiesAreOneStepOnOkAndNoneOnCancel) {
    CDrawRect* r = ajouteRect({-300, -100, -200, -200});
    const int avant = r->m_lineWidth;
    int largeur = 7;
    bool valider = true;
    // Captures largeur and valider by reference, so the second half can type 9 and cancel with the
    // same runner. A dialog without a width field is refused, which would then show as an
    // unchanged width.
    ScopedDialogRunner runner([&](QDialog& dialogue) {
        auto* proprietes = dynamic_cast<CDLOGProprietesObjet*>(&dialogue);
        if (!proprietes || !proprietes->m_epaisseur) return int(QDialog::Rejected);
        proprietes->m_epaisseur->setValue(largeur);
        return int(valider ? QDialog::Accepted : QDialog::Rejected);
    });
    clic({-250, -150});
    m_page->OnLButtonDblClk(client({-250, -150}), Qt::NoModifier);
    EXPECT_EQ(r->m_lineWidth, 7);
    annule();
    EXPECT_EQ(r->m_lineWidth, avant);
    EXPECT_FALSE(peutAnnuler());

    valider = false;
    largeur = 9;
    // Opens the same properties by command instead of by double click, on the rectangle that is
    // still selected.
    m_page->OnCommand(32785);
    EXPECT_EQ(r->m_lineWidth, avant);
    EXPECT_FALSE(peutAnnuler());
    // A cancelled dialog must also close the undo action it may have begun; one left open would
    // swallow the next change.
    EXPECT_EQ(m_page->GetActionEnCours(), nullptr);
}

TEST_F(OutilsDessinTest, FormatCommandsFollowTheSelectionAndUndoAsOneStep) {
    // Asks the page for a command's state through a CCmdUI, the way menus and toolbars do.
    auto enabled = [this](int id) {
        CCmdUI ui(id);
        m_page->OnUpdateCommand(ui);
        return ui.IsEnabled();
    };
    CDrawRect* rect = ajouteRect({-300, -100, -200, -200});
    auto fleche = std::make_unique<CDrawRect>(CRect(0, -100, 100, -200), -1);
    // An arrow is a CDrawRect with another shape kind, so the class alone does not tell which
    // format commands apply.
    fleche->m_shapeKind = CDrawRect::arrow;
    CDrawObj* arrow = m_document->AddObject(std::move(fleche));
    EXPECT_FALSE(enabled(33101)) << "one page cannot be deleted";
    EXPECT_FALSE(enabled(ID_EDIT_CLEAR));

    struct Cas {
        std::vector<CDrawObj*> selection;
        int commande;
        bool actif;
    };
    // Each row gives a selection, a command and the expected state. Command 31841 is for the
    // rectangle and not the arrow, arrowhead commands are the reverse, and 32777 is enabled for
    // one rectangle but not for two objects.
    const Cas cas[] = {{{rect}, 31841, true},          {{arrow}, 31841, false},         {{arrow}, ID_FORMAT_START_ARROW, true},
                       {{rect}, ID_FORMAT_END_ARROW, false}, {{rect}, 31840, false},         {{rect, arrow}, 32777, false},
                       {{rect}, 32777, true},          {{rect, arrow}, 31842, true}};
    for (const Cas& c : cas) {
        // A null object without adding empties the selection, so that nothing carries over from
        // the previous row.
        m_page->SelectObjet(nullptr, false);
        for (CDrawObj* o : c.selection)
            m_page->SelectObjet(o, true);
        EXPECT_EQ(enabled(c.commande), c.actif) << c.commande << " with " << c.selection.size();
    }

    // Width, line colour and end arrow of both objects, each one step.
    m_page->SelectObjet(rect, false);
    m_page->SelectObjet(arrow, true);
    const int largeur = rect->m_lineWidth;
    // The width is the offset from the first command of the range, so +5 gives a width of 5.
    m_page->OnCommand(ID_LINE_WIDTH_FIRST + 5);
    m_page->AppliqueCouleur(31842, RGB(255, 0, 0));
    m_page->OnCommand(ID_END_ARROW_FIRST + 1);
    EXPECT_EQ(rect->m_lineWidth, 5);
    // The chosen colour is stored as opaque ARGB: full alpha in the top byte, then red.
    EXPECT_EQ(arrow->m_lineColour, 0xFFFF0000u);
    EXPECT_EQ(arrow->m_endArrowStyle, 20);
    // Steps come off in reverse order: the arrowhead returns from 20 to 19 while the colour stays
    // red, then the colour goes, and the width last.
    annule();
    EXPECT_EQ(arrow->m_endArrowStyle, 19);
    EXPECT_EQ(arrow->m_lineColour, 0xFFFF0000u);
    annule();
    EXPECT_EQ(arrow->m_lineColour, 0xFF000000u);
    annule();
    EXPECT_EQ(rect->m_lineWidth, largeur);

    // Cut then paste gives the objects back 10 units further.
    m_page->OnCommand(ID_EDIT_CUT);
    EXPECT_EQ(place(rect), -1);
    m_page->OnCommand(ID_EDIT_PASTE);
    ASSERT_EQ(m_page->GetSelection().size(), 2u);
    // The shift starts again with each cut or copy, so this first paste lands 10 units right and
    // down: -300 becomes -290 and -100 becomes -110.
    EXPECT_EQ(m_page->GetSelection().front()->m_position, CRect(-290, -110, -190, -210));
}

} // namespace
