#include "gui/graph2d/FormGraphe.h"

#include "core/document/MolvariaDoc.h"
#include "core/drawing/DrawActions.h"
#include "core/drawing/DrawText.h"
#include "core/drawing/UndoManager.h"
#include "core/graph2d/DataCourbe.h"
#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/Graphe.h"
#include "core/graph2d/Legende.h"
#include "core/platform/Profile.h"
#include "gui/app/CommandIds.h"
#include "gui/app/FrameTestSupport.h"
#include "gui/app/PdfTestSupport.h"
#include "gui/graph2d/CommandesFormGraphe.h"
#include "gui/graph2d/CurseursGraphe.h"
#include "gui/graph2d/DrawTool.h"
#include "gui/platform/QtGraphics.h"
#include "gui/studies/common/EtudesExemples.h"
#include "gui/studies/spectro/FormSpectro.h"
#include "gui/ui/ADExcel.h"
#include "gui/ui/ADOutlookBar.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/ToolBarGrapheUtil.h"

#include <QAnimationDriver>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QPolygonF>
#include <QPrinter>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QTransform>

#include <array>
#include <cmath>
#include <filesystem>
#include <map>

namespace {

// The page-layout dialog answers with the arrangement it is given; the legend dialog renames the curve.
class DialoguesTest : public CGrapheDialogues {
public:
    // An empty answer stands for a cancelled page-layout dialog. It has no effect on the legend
    // dialog, which accepts in either case.
    explicit DialoguesTest(std::optional<DispositionGraphes> reponse) : m_reponse(reponse) {}
    // Keeps the arrangement the page passed in, so that a test can check what the dialog would
    // have shown before its answer is applied.
    std::optional<DispositionGraphes> PageGraphe(QWidget*, int, DispositionGraphes actuelle) override {
        vue = actuelle;
        return m_reponse;
    }
    // The name is noted before it is overwritten, which tells the test which curve the page
    // picked. Returning true stands for the OK button.
    bool Legende(QWidget*, CLegende& legende) override {
        legendeVue = legende.GetNom();
        legende.SetNom("pH (solution)");
        return true;
    }
    std::optional<DispositionGraphes> m_reponse;
    DispositionGraphes vue;
    std::string legendeVue;
};

// Holds the profile and the document that the frame works on for the length of one test. The
// document's files go under the fixture's temporary folder, through path().
class FormGrapheTest : public FrameFixture {
protected:
    // The in-memory profile is installed before the document is created, and the recovery path is
    // set before OnNewDocument, so that neither step runs with the settings or the recovery file
    // of another run.
    void SetUp() override {
        FrameFixture::SetUp();
        m_previousProfile = &GetProfile();
        SetProfile(&m_profile);
        m_document = std::make_unique<CMolvariaDoc>();
        m_document->SetRecoveryPath(path("Temp/Temp.mvr"));
        m_document->OnNewDocument();
        m_frame->SetDocument(m_document.get());
        m_frame->resize(1200, 900);
        // The current tool is a static shared by all tests of the process. It is reset here and
        // again in TearDown, because a test may end with another tool chosen.
        CDrawTool::s_nFormeCourante = CDrawTool::kSelection;
    }
    // The frame lets go of the document first, then the base fixture is torn down, and the
    // document is freed after that, so the frame is never left pointing at a dead document. The
    // profile comes last: m_profile is a member of the fixture and must not stay installed once
    // the fixture is gone.
    void TearDown() override {
        m_frame->SetDocument(nullptr);
        FrameFixture::TearDown();
        m_document.reset();
        SetProfile(m_previousProfile);
        CDrawTool::s_nFormeCourante = CDrawTool::kSelection;
    }
    std::string path(const char* name) const {
        return QDir(m_dir.path()).filePath(QString::fromUtf8(name)).toStdString();
    }
    // Opening the module comes before the lookup because the page found is dereferenced at once.
    // Calling this again returns to the graph page after another module has been shown.
    CFormGraphe& page() {
        m_frame->OnModuleGraphe2D();
        return *static_cast<CFormGraphe*>(m_frame->FindPage(PAGE_GRAPHE));
    }
    // The page shown and painted once, so that the frames have laid their graphs out.
    CFormGraphe& pageAffichee() {
        CFormGraphe& p = page();
        m_frame->show();
        // grab() renders the viewport at once, without waiting for a paint event from the event
        // loop, so the layout is known when this returns.
        p.GetZoomView().viewport()->grab();
        return p;
    }
    QWidget* surface(CFormGraphe& p) { return p.GetZoomView().viewport(); }
    // A client point of the current graph's plot, as a fraction of its width and height from its bottom left.
    QPoint dansLeTrace(CFormGraphe& p, double fx, double fy) {
        // Works in document units, where y grows upwards, then converts to client pixels. With a
        // plot from -200 to 200 across, fx = 0.25 gives -200 + 0.25 * 400 = -100. The renderer is
        // that of the current graph, so one must be selected and already painted.
        const CGraphe* r = p.GetOutils().GetRenderer();
        const CRect t = r->m_trace;
        const CPoint c = p.DocToClient({static_cast<int>(t.left + fx * (t.right - t.left)),
                                        static_cast<int>(t.bottom + fy * (t.top - t.bottom))});
        return {c.x, c.y};
    }
    // The rectangles come in the order of the document's object list. The layout tests compare
    // whole vectors, so that order is part of what they check.
    std::vector<CRect> cadres() const {
        std::vector<CRect> r;
        for (const auto& o : m_document->GetObjects())
            if (auto* f = dynamic_cast<CDrawGraphe*>(o.get())) r.push_back(f->m_position);
        return r;
    }
    // Lists the graphs that hold data, as opposed to cadres(), which lists the frames drawn on the
    // page. A layout change has to keep the two in step.
    std::vector<int> numerosGraphes() const {
        std::vector<int> n;
        const CDispatchGraphe& g = m_document->GetDispatchGraphe();
        for (int i = 0; i < g.GetSize(); ++i)
            n.push_back(g.GetAt(i)->m_numero);
        return n;
    }
    // The graph side bar's button of a command, its page opened.
    QToolButton* boutonDuVolet(int commande) {
        CADOutlookBar* barre = m_frame->GetOutlookBar(ID_OUTLOOK_GRAPHE);
        // A missing side bar ends the loop at once and gives null, as does a command that has no
        // button. Callers assert on the result before clicking.
        for (int page = 0; barre && page < barre->GetPageCount(); ++page)
            for (QToolButton* b : barre->GetButtons(page))
                if (b->objectName() == QStringLiteral("cmd%1").arg(commande)) {
                    // The button's page is brought to the front because a mouse click is going to
                    // be sent to the button itself.
                    barre->SetActivePage(page);
                    return b;
                }
        return nullptr;
    }
    // The page printed to a PDF file: the file's bytes.
    QByteArray imprime(CFormGraphe& p, const char* nom) {
        const std::string pdf = path(nom);
        {
            // The printer lives in its own block: the PDF is finished when the printer is
            // destroyed, and the file must be complete before it is read below.
            QPrinter printer(QPrinter::ScreenResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(pdf));
            p.Imprime(printer);
        }
        QFile fichier(QString::fromStdString(pdf));
        // A file that cannot be opened gives an empty array, which then counts as zero pages and
        // fails the caller's comparison.
        return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
    }
    // The character after "/Page" is part of each pattern so that the "/Type /Pages" nodes of the
    // page tree are not counted as sheets.
    static qsizetype nbPagesPdf(const QByteArray& octets) {
        return octets.count("/Type /Page\n") + octets.count("/Type /Page\r") + octets.count("/Type /Page ");
    }
    // Copies of one pixmap share their cache key, while a second pixmap with equal pixels would
    // have another. The check therefore holds when the viewport shows the very picture that
    // GetCurseur returns for this id.
    bool memeCurseur(CFormGraphe& p, int id) {
        return surface(p)->cursor().pixmap().cacheKey() == p.GetCurseur(id).pixmap().cacheKey();
    }

    MemoryProfile m_profile;
    // The profile in force before SetUp, not owned here.
    Profile* m_previousProfile = nullptr;
    std::unique_ptr<CMolvariaDoc> m_document;
};

// The combo box has an entry for "no graph" in front of the graphs, so graph number k is entry k +
// 1. That is why the current graph 0 is expected as selected entry 1, and why the label counts
// from 1.
TEST_F(FormGrapheTest, NewDocumentGetsOneFrameForGraphZeroInGraphMode) {
    CFormGraphe& p = page();
    EXPECT_EQ(cadres(), (std::vector<CRect>{{-350, 550, 250, 150}}));
    EXPECT_EQ(numerosGraphes(), (std::vector<int>{0}));
    EXPECT_TRUE(p.IsModeGraphe());
    EXPECT_EQ(p.GetGrapheCourant(), 0);
    EXPECT_EQ(m_frame->GetGrapheToolBar()->GetSelectedGraphe(), 1);
    EXPECT_EQ(m_frame->GetGrapheToolBar()->GetComboBox()->currentText(), QStringLiteral("Graphe n°1"));
    EXPECT_TRUE(m_document->FindGraphe(0)->IsActif());
    EXPECT_FALSE(m_document->IsModified()) << "the frame of a new document is not a change";

    // An opened document with its own frames keeps them; graph 0 becomes current again.
    m_document->AddGraphe(1);
    EXPECT_EQ(m_frame->GetGrapheToolBar()->GetComboBox()->count(), 3);
    EXPECT_EQ(m_frame->GetGrapheToolBar()->GetSelectedGraphe(), 1) << "a graph added keeps the current one shown";
    m_document->AddObject(std::make_unique<CDrawGraphe>(CRect(-380, 310, -50, 80), 1));
    // Graph 1 is made current on purpose, so that the return to graph 0 below can be credited to
    // the opening hint.
    p.SelectGraphe(1);
    m_document->UpdateAllViews(kHintOuverture);
    EXPECT_EQ(cadres().size(), 2u);
    EXPECT_EQ(p.GetGrapheCourant(), 0);

    // Choosing in the combo box selects by list entry.
    m_frame->GetGrapheToolBar()->GetComboBox()->activated(2);
    EXPECT_EQ(p.GetGrapheCourant(), 1);
    // Entry 0 deselects: the current graph becomes -1, the value used throughout for "none".
    m_frame->GetGrapheToolBar()->GetComboBox()->activated(0);
    EXPECT_EQ(p.GetGrapheCourant(), -1);
}

// Each case starts from a new document, brings it to the number of graphs wanted, then asks for
// the layout under test and compares both the frames and the data graphs that remain.
TEST_F(FormGrapheTest, PageLayoutsMoveMakeAndDropFrames) {
    // One layout change: the number of graphs before, the arrangement chosen as {across, down},
    // and the frames and graph numbers expected after it.
    struct Case {
        const char* name;
        int avant;
        DispositionGraphes choix;
        std::vector<CRect> cadres;
        std::vector<int> graphes;
    };
    // The four quarters of the area from -380 to 260 across and from 550 down to 80, with a gap of
    // 10 units between them. The left ones are 330 wide and the right ones 300, and all are 230
    // high. A single graph takes the whole area.
    const CRect q0{-380, 550, -50, 320}, q1{-40, 550, 260, 320}, q2{-380, 310, -50, 80}, q3{-40, 310, 260, 80};
    // The last case answers with the arrangement already in place: the frame must keep the
    // rectangle of a new document, and not be stretched to the full area that "4 to 1" gives.
    const Case cases[] = {
        {"4 to 1", 4, {1, 1}, {{-380, 550, 260, 80}}, {0}},
        {"1 to 2 down", 1, {1, 2}, {q0, q2}, {0, 1}},
        {"1 to 2 across", 1, {2, 1}, {q0, q1}, {0, 1}},
        {"2 to 4", 2, {2, 2}, {q0, q1, q2, q3}, {0, 1, 2, 3}},
        {"same as now", 1, {1, 1}, {{-350, 550, 250, 150}}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_document->OnNewDocument();
        CFormGraphe& p = page();
        p.OnInitialUpdate();
        // A new document has one graph. For a higher starting count the layout is changed once
        // beforehand, with DispositionCourante naming the arrangement for that count.
        if (c.avant > 1) {
            p.SetDialogues(std::make_unique<DialoguesTest>(DispositionCourante(c.avant)));
            p.DispositionGraphes();
        }
        auto dialogues = std::make_unique<DialoguesTest>(c.choix);
        // The page takes ownership of the dialogue object. This plain pointer is kept to read what
        // the dialogue was shown, and is used while the page still holds the object.
        DialoguesTest* d = dialogues.get();
        p.SetDialogues(std::move(dialogues));
        p.DispositionGraphes();
        // The dialog must open on the arrangement in force before the change, not on the one being
        // chosen.
        EXPECT_EQ(d->vue, DispositionCourante(c.avant));
        EXPECT_EQ(cadres(), c.cadres);
        EXPECT_EQ(numerosGraphes(), c.graphes);
        EXPECT_TRUE(p.IsModeGraphe());
        EXPECT_EQ(p.GetGrapheCourant(), 0);
        EXPECT_EQ(m_frame->GetGrapheToolBar()->GetSelectedGraphe(), 1);
    }
    // "Annuler" changes nothing.
    page().SetDialogues(std::make_unique<DialoguesTest>(std::nullopt));
    page().DispositionGraphes();
    // The loop ended on its single-graph case, so one frame is what a cancelled dialog has to
    // leave.
    EXPECT_EQ(cadres().size(), 1u);
}

TEST_F(FormGrapheTest, ModeSwitchesSaveShowTheFormatBarAndEmptyTheSelection) {
    CFormGraphe& p = page();
    // Any recovery file written so far is removed, so that finding one after the switch proves the
    // switch wrote it. Removing a file that does not exist is not an error here.
    std::filesystem::remove(path("Temp/Temp.mvr"));
    m_frame->ExecuteCommand(ID_MODE_VECTORIEL);
    EXPECT_FALSE(p.IsModeGraphe());
    EXPECT_TRUE(std::filesystem::exists(path("Temp/Temp.mvr")));
    EXPECT_FALSE(m_frame->GetFormatBar()->isHidden());
    // Vector mode has no current graph; returning to graph mode selects graph 0 again, as checked
    // below.
    EXPECT_EQ(p.GetGrapheCourant(), -1);
    EXPECT_TRUE(m_frame->IsCommandChecked(ID_MODE_VECTORIEL));
    m_frame->ExecuteCommand(ID_MODE_GRAPHIQUE);
    EXPECT_TRUE(p.IsModeGraphe());
    EXPECT_TRUE(m_frame->GetFormatBar()->isHidden());
    EXPECT_TRUE(p.GetSelection().empty());
    EXPECT_EQ(p.GetGrapheCourant(), 0);
    EXPECT_TRUE(m_frame->IsCommandChecked(ID_MODE_GRAPHIQUE));
}

// The status pane numbers graphs from 1, so graph 0 reads "Graphe n° 1". The test checks the
// prefix and leaves out the values, which depend on the window's pixel layout.
TEST_F(FormGrapheTest, CoordinatesToolShowsTheGraphAndTheValues) {
    CFormGraphe& p = pageAffichee();
    m_frame->ExecuteCommand(32900);
    EXPECT_TRUE(m_frame->IsCommandChecked(32900));
    QTest::mouseMove(surface(p), dansLeTrace(p, 0.5, 0.5));
    EXPECT_TRUE(m_frame->GetStatusPaneText(0).startsWith(QStringLiteral("Graphe n° 1 : [")))
        << m_frame->GetStatusPaneText(0).toStdString();
    EXPECT_TRUE(memeCurseur(p, 171));
}

// The page may clear the status pane on leaving if the text there is still its own. Both sides are
// checked: its coordinates go, and a text written later by something else stays.
TEST_F(FormGrapheTest, LeavingThePageClearsItsStatusTextOnly) {
    CFormGraphe& p = pageAffichee();
    m_frame->ExecuteCommand(32900);
    // Away from the point of other tests: a move to where the pointer already is makes no event.
    QTest::mouseMove(surface(p), dansLeTrace(p, 0.6, 0.45));
    ASSERT_FALSE(m_frame->GetStatusPaneText(0).isEmpty());
    m_frame->OnModuleSimulation();
    ASSERT_FALSE(p.isVisible());
    EXPECT_EQ(m_frame->GetStatusPaneText(0).toStdString(), "") << "the coordinates went with the page";

    // A text written after the page's own stays when the page is left.
    page();
    // This is a different point from the earlier move, so the pointer really moves and the page
    // writes its coordinates again.
    QTest::mouseMove(surface(p), dansLeTrace(p, 0.4, 0.4));
    ASSERT_FALSE(m_frame->GetStatusPaneText(0).isEmpty());
    // Replaces the page's text before the page is left; this is the text that has to survive the
    // module switch.
    m_frame->SetStatusPaneText(0, QStringLiteral("Calcul en cours"));
    m_frame->OnModuleSimulation();
    EXPECT_EQ(m_frame->GetStatusPaneText(0).toStdString(), "Calcul en cours");
}

// Follows one line through its life: drawn by a drag, reported as an equation, ready to be moved
// by its end, then erased from its own context menu.
TEST_F(FormGrapheTest, LineDragGivesItsEquationThenItsEndCanBeMoved) {
    CFormGraphe& p = pageAffichee();
    m_frame->ExecuteCommand(32899);
    const QPoint a = dansLeTrace(p, 0.2, 0.2), b = dansLeTrace(p, 0.7, 0.6);
    QTest::mouseMove(surface(p), a);
    EXPECT_TRUE(memeCurseur(p, 3014));
    QTest::mousePress(surface(p), Qt::LeftButton, {}, a);
    QTest::mouseMove(surface(p), b);
    // The preview exists only between press and release. It is checked here while the button is
    // down, and must be empty once the line is stored.
    EXPECT_FALSE(p.GetOutils().GetApercu().empty()) << "the rubber band follows the pointer";
    QTest::mouseRelease(surface(p), Qt::LeftButton, {}, b);
    const CDataGraphe& g = *m_document->GetDispatchGraphe().GetAt(0);
    ASSERT_EQ(g.GetConstruction().m_nbDroites, 1);
    EXPECT_TRUE(p.GetOutils().GetApercu().empty());
    const QString statut = m_frame->GetStatusPaneText(0);
    // The equation starts with the title of axis 1. Its coefficients depend on pixel rounding, so
    // only the two ends of the text are compared.
    EXPECT_TRUE(statut.startsWith(QString::fromStdString(g.GetTitreAxe(1)) + QStringLiteral(" = ")))
        << statut.toStdString();
    EXPECT_TRUE(statut.endsWith(QStringLiteral(" Cliquez puis déplacez la souris pour modifier la position du point")));

    // Two pixels right and one up from the end still counts as being over it: the cursor changes
    // and the tool becomes the one that moves the line.
    QTest::mouseMove(surface(p), b + QPoint(2, -1));
    EXPECT_TRUE(memeCurseur(p, 218));
    EXPECT_EQ(p.GetOutils().m_nOutilGraphe, COutilsGraphe::kDroiteDeplace);

    // The context menu over the line is the line's; its eraser removes it.
    int menu = 0;
    ScopedMenuRunner runner([&](QMenu& m, const QPoint&) -> QAction* {
        // Menus are named "menu" followed by their number, so dropping the first four characters
        // of "menu405" leaves 405.
        menu = m.objectName().mid(4).toInt();
        return m.findChild<QAction*>(QStringLiteral("cmd32871"));
    });
    // The event is built by hand with both the local and the global position, and sendEvent
    // delivers it synchronously. The menu has been answered and its command run by the time the
    // call returns.
    QContextMenuEvent clic(QContextMenuEvent::Mouse, b, surface(p)->mapToGlobal(b));
    QApplication::sendEvent(surface(p), &clic);
    EXPECT_EQ(menu, 405);
    std::unique_ptr<QMenu> graphe = p.CreeMenu(407);
    QAction* droite = graphe->findChild<QAction*>(QStringLiteral("cmd32899"));
    ASSERT_NE(droite, nullptr);
    EXPECT_EQ(droite->text(), QStringLiteral("Tracé d'une &droite"));
    // Erasing the line does not drop the tool: the graph's menu still shows the line command as
    // checked, so another line can be drawn straight away.
    EXPECT_TRUE(droite->isChecked());
    EXPECT_EQ(g.GetConstruction().m_nbDroites, 0);
}

// Two curves give two legend rows. Clicking the second must open the legend of the second curve
// and leave the first one alone.
TEST_F(FormGrapheTest, ClickOnALegendEntryEditsThatCurvesLegend) {
    CFormGraphe& p = pageAffichee();
    CDataGraphe& g = *m_document->GetDispatchGraphe().GetAt(0);
    // Curve k runs from (0, k) to (10, 5 + k), and the names "pH" and "E" tell the two apart in
    // the checks below.
    for (int k = 0; k < 2; ++k) {
        auto courbe = std::make_unique<CDataCourbe>(k);
        courbe->AddPoint(0, 0, k);
        courbe->AddPoint(0, 10, 5 + k);
        courbe->GetLegende().SetNom(k == 0 ? "pH" : "E");
        g.m_courbes.Add(std::move(courbe));
    }
    // The legend rows are laid out during painting, so the page is painted again after the curves
    // are added and before the renderer's legend positions are read.
    surface(p)->grab();
    auto dialogues = std::make_unique<DialoguesTest>(std::nullopt);
    DialoguesTest* d = dialogues.get();
    p.SetDialogues(std::move(dialogues));
    const CGraphe* r = p.GetOutils().GetRenderer();
    ASSERT_EQ(r->m_nbLegendes, 2);
    // Aims half a width unit inside the left edge of the legend, on row 2. Rows count from 1 while
    // curves count from 0, so this is curve 1, "E".
    const CPoint entree = p.DocToClient({r->LegendeX() + r->m_uniteLargeur / 2, r->LegendeY(2)});
    QTest::mouseMove(surface(p), {entree.x, entree.y});
    EXPECT_EQ(m_frame->GetStatusPaneText(0), QStringLiteral("Cliquez pour modifier la légende sélectionnée."));
    EXPECT_TRUE(memeCurseur(p, 208));
    QTest::mouseClick(surface(p), Qt::LeftButton, {}, {entree.x, entree.y});
    EXPECT_EQ(d->legendeVue, "E");
    EXPECT_EQ(g.m_courbes[1].GetLegende().GetNom(), "pH (solution)");
    // The rename must not reach the neighbouring entry.
    EXPECT_EQ(g.m_courbes[0].GetLegende().GetNom(), "pH");
}

// The first drag only records a first tangent, held by the tool. Nothing enters the construction
// until a second press places the other one; then the count goes from 0 to 1 and the tool turns
// into the one that moves tangents.
TEST_F(FormGrapheTest, TangentsNeedTwoPresses) {
    CFormGraphe& p = pageAffichee();
    m_frame->ExecuteCommand(32796);
    const QPoint a = dansLeTrace(p, 0.3, 0.3), b = dansLeTrace(p, 0.4, 0.5), c = dansLeTrace(p, 0.7, 0.4);
    QTest::mousePress(surface(p), Qt::LeftButton, {}, a);
    QTest::mouseMove(surface(p), b);
    QTest::mouseRelease(surface(p), Qt::LeftButton, {}, b);
    // The pointer moves with no button down, which is when the page prompts for the second
    // tangent.
    QTest::mouseMove(surface(p), b + QPoint(3, 3));
    EXPECT_EQ(m_frame->GetStatusPaneText(0),
              QStringLiteral(" Cliquez puis délacez la souris sur la courbe pour positionner la seconde tangente"));
    const CDataGraphe& g = *m_document->GetDispatchGraphe().GetAt(0);
    EXPECT_EQ(g.GetConstruction().m_nbTangentes, 0);
    QTest::mousePress(surface(p), Qt::LeftButton, {}, c);
    QTest::mouseMove(surface(p), c + QPoint(1, 0));
    QTest::mouseRelease(surface(p), Qt::LeftButton, {}, c);
    EXPECT_EQ(g.GetConstruction().m_nbTangentes, 1);
    EXPECT_EQ(p.GetOutils().m_nOutilGraphe, COutilsGraphe::kTangentesDeplace);
    EXPECT_TRUE(m_frame->IsCommandEnabled(32800));
}

// An abaque and its text box are tied by an object id: the abaque stores it among its properties
// and the box in m_linkId. Erasing the abaques has to find and remove the boxes through that id.
TEST_F(FormGrapheTest, EraseCommandsRemoveTheLinkedTextBoxes) {
    CFormGraphe& p = page();
    CConstruction& c = m_document->GetDispatchGraphe().GetAt(0)->GetConstruction();
    std::vector<int> ids;
    for (int i = 0; i < 2; ++i) {
        c.AddAbaque(1 + i, 2);
        // Each pair gets an id of its own from the document, so one box cannot be mistaken for the
        // other's.
        ids.push_back(m_document->NewObjectID());
        c.SetProprietesAbaque(i, 0, 1, 3, ids.back(), "x", "y");
        auto boite = std::make_unique<CDrawText>(CRect(0, 50, 100, 0), 0);
        boite->m_linkId = ids.back();
        m_document->AddObject(std::move(boite));
    }
    EXPECT_TRUE(m_frame->IsCommandEnabled(33003));
    EXPECT_FALSE(m_frame->IsCommandEnabled(32798)) << "no line to erase";
    m_frame->ExecuteCommand(33003);
    EXPECT_EQ(c.m_nbAbaques, 0);
    // The lookup by id must fail for both boxes; a box left behind would stay on the page with no
    // construction to belong to.
    for (int id : ids)
        EXPECT_EQ(m_document->FindObjectByOwner(id), nullptr);
    EXPECT_FALSE(m_frame->IsCommandEnabled(33003));
    (void)p;
}

// Page Up and Page Down scroll while there is something left to scroll and turn the page at the
// ends. The first page and the last are hard stops.
TEST_F(FormGrapheTest, PageKeysTurnPagesAtTheEnds) {
    CFormGraphe& p = pageAffichee();
    m_document->SetPageCount(2);
    QScrollBar* barre = p.GetZoomView().verticalScrollBar();
    // At the top of page 1, Page Up stays.
    barre->setValue(0);
    QTest::keyClick(&p.GetZoomView(), Qt::Key_PageUp);
    EXPECT_EQ(m_document->GetCurrentPage(), 1);
    EXPECT_EQ(barre->value(), 0);
    // With the whole page in the window, Page Down turns to page 2, then stays on the last page.
    p.GetZoomView().ZoomOut();
    p.GetZoomView().ZoomOut();
    // The rest relies on the whole page fitting in the window. If two zoom steps were not enough,
    // the key would scroll and not turn the page, so this is asserted first.
    ASSERT_LT(p.GetZoomView().Geometry().GetTotalDeviceSize().cy, p.GetZoomView().viewport()->height());
    QTest::keyClick(&p.GetZoomView(), Qt::Key_PageDown);
    EXPECT_EQ(m_document->GetCurrentPage(), 2);
    QTest::keyClick(&p.GetZoomView(), Qt::Key_PageDown);
    EXPECT_EQ(m_document->GetCurrentPage(), 2);
    EXPECT_EQ(barre->value(), 0);
    QTest::keyClick(&p.GetZoomView(), Qt::Key_PageUp);
    EXPECT_EQ(m_document->GetCurrentPage(), 1);

    // A page taller than the window scrolls first; at the bottom, Page Down turns the page.
    m_frame->ExecuteCommand(CZoomView::kCommandZoom100);
    barre->setValue(0);
    // The number of screens in a page depends on the window, so the key is pressed until the page
    // turns. The limit of ten keeps a page that does not turn from looping for ever.
    for (int i = 0; i < 10 && m_document->GetCurrentPage() == 1; ++i)
        QTest::keyClick(&p.GetZoomView(), Qt::Key_PageDown);
    EXPECT_EQ(m_document->GetCurrentPage(), 2);
    EXPECT_EQ(barre->value(), 0) << "the new page is shown from its top";
}

// Choosing a zoom command arms the zoom tool, and choosing the same one again returns to the
// selection tool. The 100% command sets the scale directly.
TEST_F(FormGrapheTest, ZoomCommandsToggleTheZoomTool) {
    CFormGraphe& p = page();
    m_frame->ExecuteCommand(ID_ZOOM_IN);
    EXPECT_EQ(CDrawTool::s_nFormeCourante, CDrawTool::kZoom);
    EXPECT_EQ(p.GetZoomView().GetZoomMode(), CZoomView::kZoomIn);
    EXPECT_EQ(m_frame->GetStatusPaneText(0), QStringLiteral("Click to Zoom in"));
    EXPECT_TRUE(m_frame->IsCommandChecked(ID_ZOOM_IN));
    const double avant = p.GetZoomScale();
    // The tool's release handler is called directly, without a mouse event. One click in zoom-in
    // mode multiplies the scale by 1.25, so 1.0 becomes 1.25.
    CDrawTool::FindTool(CDrawTool::kZoom)->OnLButtonUp(p, {}, {100, 100}, -1);
    EXPECT_DOUBLE_EQ(p.GetZoomScale(), avant * 1.25);
    m_frame->ExecuteCommand(ID_ZOOM_IN);
    EXPECT_EQ(CDrawTool::s_nFormeCourante, CDrawTool::kSelection);
    EXPECT_EQ(p.GetZoomView().GetZoomMode(), CZoomView::kZoomNone);
    m_frame->ExecuteCommand(ID_ZOOM_OUT);
    EXPECT_EQ(m_frame->GetStatusPaneText(0), QStringLiteral("Click to Zoom out"));
    m_frame->ExecuteCommand(CZoomView::kCommandZoom100);
    EXPECT_DOUBLE_EQ(p.GetZoomScale(), 1.0);
    EXPECT_EQ(CDrawTool::FindTool(CDrawTool::kZoom)->GetForme(), CDrawTool::kZoom);
    // A tool number that is not registered gives null, not a default tool.
    EXPECT_EQ(CDrawTool::FindTool(42), nullptr);

    m_frame->ExecuteCommand(32769);
    EXPECT_TRUE(p.IsGrille());
    EXPECT_TRUE(m_frame->IsCommandChecked(32769));
}

// Covers three copies: the graph as a bitmap, the graph as SVG together with a bitmap, and the
// whole page as a bitmap.
TEST_F(FormGrapheTest, PictureCopiesOfTheGraphAndThePage) {
    CFormGraphe& p = pageAffichee();
    const CRect pixels = p.DocToClientRect(m_document->FindGraphe(0)->GetOrderedRect());
    m_frame->ExecuteCommand(32940);
    const QImage image = QApplication::clipboard()->image();
    // The copy is 8 pixels larger than the frame on screen in both directions: a frame of 400 by
    // 300 pixels gives an image of 408 by 308.
    EXPECT_EQ(image.size(), QSize(pixels.Width() + 8, pixels.Height() + 8));
    // The copy mode is a temporary state of the page. It must be back to "none" after the command,
    // or later paintings would still be treated as copies.
    EXPECT_EQ(p.GetCopieGraphe(), CFormGraphe::kCopieAucune);

    m_frame->ExecuteCommand(32970);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    QSvgRenderer svg(data->data(QStringLiteral("image/svg+xml")));
    EXPECT_TRUE(svg.isValid());
    // The same clipboard entry also carries a bitmap, for programs that do not read SVG.
    EXPECT_TRUE(data->hasImage());
    EXPECT_EQ(p.GetCopieGraphe(), CFormGraphe::kCopieAucune);

    m_frame->ExecuteCommand(32941);
    const CSize taille{m_document->GetPageWidth(), m_document->GetPageHeight()};
    const QImage pageImage = QApplication::clipboard()->image();
    // Page widths are in hundredths of an inch, so 800 units at 96 dots per inch come to 768
    // pixels. Two pixels of rounding are allowed.
    EXPECT_NEAR(pageImage.width(), taille.cx * p.GetZoomView().GetScreenDpi().cx / 100.0, 2);

    // Without a current graph the graph copies leave nothing.
    p.SelectGraphe(-1);
    EXPECT_TRUE(p.ImageGraphe().isNull());
    EXPECT_TRUE(p.SvgGraphe().isEmpty());
}

// Checks the sheet count in the PDF, then renders each page separately to see that the contents
// differ, since a count alone would also pass with the same page printed three times.
TEST_F(FormGrapheTest, PrintingGivesEachDocumentPageItsOwnPage) {
    CFormGraphe& p = page();
    m_document->SetPageCount(3);
    for (int n = 2; n <= 3; ++n) {
        m_document->GoToPage(n);
        // The box moves 100 units to the right with each page: page 2 has it from -100 to 100 and
        // page 3 from 0 to 200. Its text changes too.
        auto boite = std::make_unique<CDrawText>(CRect(-300 + 100 * n, 200, -100 + 100 * n, 0), -1);
        boite->m_texte = "Page " + std::to_string(n);
        boite->m_borderKind = CDrawText::borderRectangle;
        m_document->AddObject(std::move(boite));
    }
    m_document->GoToPage(1);
    const QByteArray octets = imprime(p, "Temp/pages.pdf");
    EXPECT_EQ(nbPagesPdf(octets), 3) << octets.left(2000).toStdString();

    std::vector<QImage> images;
    for (int n = 1; n <= 3; ++n) {
        PageImage image(m_document->GetPageWidth(), m_document->GetPageHeight(), 0.25);
        // Drawn at a quarter of the scale, but with the drawing told that it goes to a printer, so
        // that the printing path is the one exercised.
        image.GetQtGraphics().SetPrinter(true);
        p.DrawPage(image.GetGraphics(), 1, n);
        images.push_back(image.Finish());
    }
    // All three pairs are compared, because two different neighbours would not rule out that the
    // first and the last page are the same.
    EXPECT_NE(images[0], images[1]);
    EXPECT_NE(images[1], images[2]);
    EXPECT_NE(images[0], images[2]);
    EXPECT_EQ(m_document->GetCurrentPage(), 1) << "printing does not turn the shown page";
}

TEST_F(FormGrapheTest, GraphCommandsOpenTheirDialogsOnTheCurrentGraph) {
    CFormGraphe& p = pageAffichee();
    QStringList ouverts;
    // Every dialog is recorded by its class name and cancelled, so the commands run to their end
    // without changing the graph.
    ScopedDialogRunner runner([&](QDialog& d) {
        ouverts << QString::fromLatin1(d.metaObject()->className());
        return int(QDialog::Rejected);
    });
    for (int id : {32926, 32969, 32936, 32857, 32891})
        m_frame->ExecuteCommand(id);
    EXPECT_EQ(ouverts, (QStringList{"CDLOGGraphePresentation", "CDLOGEchelle", "CDLOGLegendes", "CDLOGStatistiques",
                                    "CDLOGPageGraphe"}));
    EXPECT_EQ(cadres().size(), 1u) << "a cancelled layout changes nothing";
    // Without a current graph the graph's dialogs do not open.
    ouverts.clear();
    p.SelectGraphe(-1);
    // The page-layout command is not in this list: the other four are the ones tied to a current
    // graph.
    for (int id : {32926, 32969, 32936, 32857})
        m_frame->ExecuteCommand(id);
    EXPECT_TRUE(ouverts.isEmpty()) << ouverts.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(m_frame->IsCommandEnabled(32969));
}

// A right click in vector mode acts on what lies under it: over an object it selects the object
// and opens its menu, and on bare paper it opens the page's menu. In both cases the entries
// offered are those that can run.
TEST_F(FormGrapheTest, RightClickInVectorModeSelectsTheObjectAndShowsItsMenu) {
    CFormGraphe& p = pageAffichee();
    m_frame->ExecuteCommand(ID_MODE_VECTORIEL);
    auto rect = std::make_unique<CDrawRect>(CRect(-300, -100, -100, -300), -1);
    // The document owns the rectangle from here on; the plain pointer serves to compare it with
    // the selection.
    CDrawObj* objet = m_document->AddObject(std::move(rect));
    std::vector<QString> menus;
    QStringList actives;
    ScopedMenuRunner runner([&](QMenu& m, const QPoint&) -> QAction* {
        menus.push_back(m.objectName());
        for (QAction* a : m.actions())
            if (!a->isSeparator() && a->isEnabled()) actives << a->objectName();
        // Returning null closes the menu without a choice, so opening it is all that happens.
        return nullptr;
    });
    // The zoom tool is made current so that the right click can be seen to return to the selection
    // tool.
    CDrawTool::s_nFormeCourante = CDrawTool::kZoom;
    // The middle of the rectangle, which spans -300 to -100 in both directions.
    const CPoint dessus = p.DocToClient({-200, -200});
    QContextMenuEvent clic(QContextMenuEvent::Mouse, {dessus.x, dessus.y}, surface(p)->mapToGlobal(QPoint(dessus.x, dessus.y)));
    QApplication::sendEvent(surface(p), &clic);
    EXPECT_EQ(menus, std::vector<QString>{QStringLiteral("menu162")});
    EXPECT_EQ(p.GetSelection(), std::vector<CDrawObj*>{objet});
    EXPECT_FALSE(actives.contains(QStringLiteral("cmd32965"))) << "nothing handles the graph association";
    EXPECT_EQ(CDrawTool::s_nFormeCourante, CDrawTool::kSelection);

    // On empty paper: the page's own menu; a document of one page cannot lose it.
    const CPoint vide = p.DocToClient({300, -400});
    QContextMenuEvent ailleurs(QContextMenuEvent::Mouse, {vide.x, vide.y}, surface(p)->mapToGlobal(QPoint(vide.x, vide.y)));
    actives.clear();
    QApplication::sendEvent(surface(p), &ailleurs);
    EXPECT_EQ(menus, (std::vector<QString>{QStringLiteral("menu162"), QStringLiteral("menuPage")}));
    EXPECT_EQ(actives, QStringList{QStringLiteral("cmd33100")}) << "Add Page; Delete Page is disabled";
}

// The graph's tools used, then the modes chosen many times from the side bar's own buttons and the modules
// switched, as a user does: the main window animates its bars and side bars meanwhile, and nothing may be freed
// under a running animation (the sanitizer build reports it).
TEST_F(FormGrapheTest, ModesAndModulesSwitchedManyTimesUnderTheWindowsAnimations) {
    CFormGraphe& p = pageAffichee();
    CDataGraphe& g = *m_document->GetDispatchGraphe().GetAt(0);
    auto courbe = std::make_unique<CDataCourbe>(0);
    // A parabola from (0, 0) to (10, 10), since 0.1 * 10 * 10 is 10.
    for (int i = 0; i <= 10; ++i)
        courbe->AddPoint(0, i, 0.1 * i * i);
    g.m_courbes.Add(std::move(courbe));
    surface(p)->grab();
    {
        // The runner is confined to this block, so it answers the scales dialog and is gone before
        // the rest of the session.
        ScopedDialogRunner annuler([](QDialog&) { return int(QDialog::Rejected); });
        m_frame->ExecuteCommand(32969);
    }
    m_frame->ExecuteCommand(32900);
    QTest::mouseClick(surface(p), Qt::LeftButton, {}, dansLeTrace(p, 0.5, 0.5));
    m_frame->ExecuteCommand(32796);
    // One drag with the tangents tool leaves a first tangent waiting for its second, so the mode
    // switches below begin in the middle of a construction.
    QTest::mousePress(surface(p), Qt::LeftButton, {}, dansLeTrace(p, 0.3, 0.3));
    QTest::mouseMove(surface(p), dansLeTrace(p, 0.4, 0.5));
    QTest::mouseRelease(surface(p), Qt::LeftButton, {}, dansLeTrace(p, 0.4, 0.5));

    // Lets pending events run, then frees what was passed to deleteLater. processEvents() alone
    // does not reliably deliver those deletions from inside a running test, so they are sent
    // explicitly.
    auto laisserFaire = [] {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    for (int tour = 0; tour < 12; ++tour) {
        SCOPED_TRACE(tour);
        for (int mode : {ID_MODE_VECTORIEL, ID_MODE_GRAPHIQUE}) {
            // The button is looked up before each click and not kept between clicks, since a mode
            // switch may rebuild the side bar. The lookup also opens the button's page again.
            QToolButton* b = boutonDuVolet(mode);
            ASSERT_NE(b, nullptr) << mode;
            QTest::mouseClick(b, Qt::LeftButton);
            laisserFaire();
            EXPECT_EQ(p.IsModeGraphe(), mode == ID_MODE_GRAPHIQUE);
        }
        // The page is left in vector mode and returned to, so that each round also carries that
        // mode across the other modules before going back to graph mode.
        m_frame->ExecuteCommand(ID_MODE_VECTORIEL);
        laisserFaire();
        m_frame->OnModuleSimulation();
        laisserFaire();
        m_frame->OnModuleOutils();
        laisserFaire();
        m_frame->OnModuleGraphe2D();
        laisserFaire();
        m_frame->ExecuteCommand(ID_MODE_GRAPHIQUE);
        laisserFaire();
    }
    EXPECT_TRUE(p.IsModeGraphe());
}

// The animations' clock, turned by the test: the main window's docks, tab bars and tool bars move a frame at
// a time as they do on screen, and what the animations leave to be freed later is freed between frames.
class HorlogeAnimations : public QAnimationDriver {
public:
    // Once installed, this driver replaces Qt's own animation timing, so animations move when
    // Image() is called and not with real time. Create it before the window starts anything that
    // has to follow it.
    HorlogeAnimations() { install(); }
    HorlogeAnimations(const HorlogeAnimations&) = delete;
    HorlogeAnimations& operator=(const HorlogeAnimations&) = delete;
    ~HorlogeAnimations() override { uninstall(); }
    // Animations read their time from here, which makes a run independent of the machine's speed.
    qint64 elapsed() const override { return m_ms; }
    // One frame; true while an animation still runs.
    bool Image() {
        // Looked at before the clock moves, so the count covers the frames that began with an
        // animation running. A frame that starts at rest is not counted.
        if (isRunning()) ++m_animees;
        // The time has to move before advance(), which reads elapsed(). Sixteen milliseconds is
        // about one frame at 60 per second.
        m_ms += 16;
        advance();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return isRunning();
    }
    // Frames until every animation has ended (a few hundred milliseconds of animation at most).
    void Finir() {
        // The loop's work is done in its condition, so at least one frame runs even when nothing
        // is moving. The limit of 200 frames, 3.2 seconds of animation time, stops an animation
        // that repeats without end.
        for (int n = 0; n < 200 && Image(); ++n) {
        }
    }

    // The frames that found an animation running.
    int Animees() const { return m_animees; }

private:
    qint64 m_ms = 0;
    int m_animees = 0;
};

// A user's session: a Beer-Lambert calibration plotted, then on its graph the scales dialog cancelled, the
// cursor's coordinates, a tangent dragged, and "Mode vectoriel" and "Mode graphique" clicked on the side
// bar's own buttons while the window's docks and bars are still moving, at every frame of their animations.
TEST_F(FormGrapheTest, VectorModeClickedOnItsSideBarButtonWhileTheWindowAnimates) {
    // Declared before the window is shown, so that the first animations already follow this clock.
    // As a local it is uninstalled at the end of the test, before the fixture's TearDown.
    HorlogeAnimations horloge;
    m_frame->show();
    // Several studies in the document, the spectrophotometry one last.
    for (int etude : {ID_PAGE_EQUILIBRE, ID_PAGE_CINETIQUE, ID_PAGE_SPECTRO}) {
        m_frame->ExecuteCommand(etude);
        horloge.Finir();
    }
    auto* spectro = qobject_cast<CFormSpectro*>(m_frame->GetActivePage());
    ASSERT_NE(spectro, nullptr);
    m_document->SetSpectro(EspeceBeerLambert(0.01, 0));
    spectro->AfficherSimulation(-1);
    spectro->GetOnglets()->setCurrentIndex(1);
    horloge.Finir();
    // Five standards by dilution, three unknowns by their absorbance.
    CADExcel* table = spectro->GetTableEchantillons();
    for (int ligne = 0; ligne < CFormSpectro::kLignesEchantillons; ++ligne) {
        // Row 0 gets 2, row 1 gets 3, and so on, each typed into column 1.
        table->SetCellText(1, ligne, std::to_string(ligne + 2));
        table->setCurrentCell(ligne, 1);
        // Writing a cell from code is not an edit by the user, so the message the grid sends after
        // an edit is emitted by hand, once the edited cell has been made the current one.
        emit table->GridMessage(CADTable::kMsgEdition, 2, 0);
    }
    for (const char* absorbance : {"0.12", "0.35", "0.61"}) {
        // The form names its controls by their numeric id, which is how the field is found here.
        auto* champ = spectro->findChild<QLineEdit*>(QString::number(CFormSpectro::kAbsorbance));
        ASSERT_NE(champ, nullptr);
        champ->setText(QString::fromLatin1(absorbance));
        // setText() does not emit editingFinished, so the signal is sent explicitly for the form
        // to take the value as if it had been typed and left.
        emit champ->editingFinished();
    }
    spectro->findChild<QCheckBox*>(QString::number(CFormSpectro::kEtalonnage))->setChecked(true);
    spectro->OnCommand(CFormEtude::kTracer);
    horloge.Finir();

    CFormGraphe& p = page();
    horloge.Finir();
    surface(p)->grab();
    ASSERT_GE(p.GetGrapheCourant(), 0);
    // The graph's context menu, each time answered with one of its commands.
    auto menu = [&](int commande) {
        // The runner lives for one right click, so each call answers the menu with its own
        // command. A command absent from the menu gives null, which chooses nothing.
        ScopedMenuRunner runner([&](QMenu& m, const QPoint&) -> QAction* {
            return m.findChild<QAction*>(QStringLiteral("cmd%1").arg(commande));
        });
        const QPoint dedans = dansLeTrace(p, 0.5, 0.5);
        QContextMenuEvent clic(QContextMenuEvent::Mouse, dedans, surface(p)->mapToGlobal(dedans));
        QApplication::sendEvent(surface(p), &clic);
        // The bars come to rest before the next step; the overlap of clicks and animations is left
        // to the loop further down.
        horloge.Finir();
    };
    {
        ScopedDialogRunner annuler([](QDialog&) { return int(QDialog::Rejected); });
        menu(commandes_graphe::ID_ECHELLES);
    }
    menu(commandes_graphe::ID_OUTIL_COORDONNEES);
    QTest::mouseClick(surface(p), Qt::LeftButton, {}, dansLeTrace(p, 0.5, 0.5));
    menu(commandes_graphe::ID_OUTIL_TANGENTES);
    QTest::mousePress(surface(p), Qt::LeftButton, {}, dansLeTrace(p, 0.3, 0.3));
    QTest::mouseMove(surface(p), dansLeTrace(p, 0.4, 0.5));
    QTest::mouseRelease(surface(p), Qt::LeftButton, {}, dansLeTrace(p, 0.4, 0.5));
    horloge.Finir();

    // Each click comes one frame later into the animations the previous one started.
    for (int images = 0; images < 16; ++images) {
        // The number of frames between two clicks goes from 0 to 15. In the first round the second
        // click follows at once, and in the last it comes 15 frames, or 240 ms of animation,
        // later.
        SCOPED_TRACE(images);
        for (int mode : {ID_MODE_VECTORIEL, ID_MODE_GRAPHIQUE}) {
            // A guarded pointer, because the click may end in the button being rebuilt; it becomes
            // null if that happens.
            QPointer<QToolButton> b = boutonDuVolet(mode);
            ASSERT_FALSE(b.isNull()) << mode;
            // The click reaches every receiver of the button, the last one included.
            QObject temoin;
            // Slots run in the order they were connected, so this one, connected last, is reached
            // only if the button lives through all the others. The receiver is made anew for each
            // click, which also ends the connection with it.
            bool finDuClic = false;
            QObject::connect(b, &QToolButton::clicked, &temoin, [&] { finDuClic = true; });
            QTest::mouseClick(b, Qt::LeftButton);
            EXPECT_TRUE(finDuClic) << "the button was freed while its click was being delivered";
            EXPECT_EQ(p.IsModeGraphe(), mode == ID_MODE_GRAPHIQUE);
            for (int n = 0; n < images; ++n)
                horloge.Image();
        }
    }
    horloge.Finir();
    EXPECT_TRUE(p.IsModeGraphe());
    // Without this check the test could pass in an environment where nothing was animated, having
    // proved nothing about clicks during animations.
    EXPECT_GT(horloge.Animees(), 0) << "the window moved its bars meanwhile";
}

// A text box that, as it is freed, checks that no page still holds it selected: the main frame asks the page
// about its selection at every hint, and an object freed while selected is read there after its end.
class BoiteSondee : public CDrawText {
public:
    // The page is held through a guarded pointer, so a box that outlives the page skips the check
    // and does not reach into freed memory.
    BoiteSondee(const CRect& position, CFormGraphe& page) : CDrawText(position, -1), m_page(&page) {}
    BoiteSondee(const BoiteSondee&) = delete;
    BoiteSondee& operator=(const BoiteSondee&) = delete;
    // EXPECT is used because the fatal ASSERT macros contain a return with a streamed value and
    // cannot be used in a destructor. A failure is recorded and the destruction goes on.
    ~BoiteSondee() override { EXPECT_FALSE(m_page && m_page->IsSelected(*this)) << "freed while selected"; }

private:
    QPointer<CFormGraphe> m_page;
};

// The selection empties before its objects leave the document: a new document, an opened one, a document the
// frame lets go of and frees, an undone creation, a deletion. Each time the frame then reads the selection, as
// Ctrl+N did with a text box selected.
TEST_F(FormGrapheTest, SelectionEmptiesBeforeItsObjectsLeaveTheDocument) {
    CUndoManager manager;
    // The undo manager is process-wide. The local one keeps this test's actions apart and must be
    // replaced by the previous one before it goes out of scope.
    CUndoManager* const managerAvant = SetUndoManager(&manager);
    m_document->OnNewDocument();
    CFormGraphe& p = pageAffichee();
    m_frame->ExecuteCommand(ID_MODE_VECTORIEL);
    const std::string fichier = path("Selection.mvr");
    // The document saved here has no text box in it, so opening it later has to throw away the box
    // that was added and selected in the meantime.
    ASSERT_TRUE(m_document->OnSaveDocument(fichier));
    // A text box on the page, selected; the frame's state of the selection asked once, as the format bar does.
    auto boiteChoisie = [&] {
        // The box belongs to the document. The selection holds a plain pointer to it, which is why
        // it has to be emptied before the box is freed.
        CDrawObj* boite = m_document->AddObject(std::make_unique<BoiteSondee>(CRect(-300, -100, -100, -300), p));
        p.SelectObjet(boite, false);
        m_frame->UpdateCommandUI();
        EXPECT_TRUE(m_frame->IsCommandEnabled(commandes_graphe::ID_POLICE)) << "a text box is selected";
        return boite;
    };
    auto rienDeChoisi = [&](const char* quand) {
        SCOPED_TRACE(quand);
        EXPECT_TRUE(p.GetSelection().empty());
        // Refreshing the commands makes the frame read the selection again: the moment at which a
        // pointer left over in it would be followed. The font command must then be greyed.
        m_frame->UpdateCommandUI();
        EXPECT_FALSE(m_frame->IsCommandEnabled(commandes_graphe::ID_POLICE));
    };

    boiteChoisie();
    m_document->OnNewDocument();
    rienDeChoisi("new");

    boiteChoisie();
    ASSERT_TRUE(m_document->OnOpenDocument(fichier));
    rienDeChoisi("open");

    boiteChoisie();
    m_frame->SetDocument(nullptr);
    // The old document is freed by this assignment, after the frame has let go of it but while the
    // page still exists. That is the order in which a leftover selection would show.
    m_document = std::make_unique<CMolvariaDoc>();
    rienDeChoisi("close");
    // The new document needs the recovery path set again, since SetUp gave it to the previous one.
    m_document->SetRecoveryPath(path("Temp/Temp.mvr"));
    m_document->OnNewDocument();
    m_frame->SetDocument(m_document.get());

    // Created as the text tool creates it ("Ajout" in the undo list), then undone.
    constexpr int kTexteAjout = 61557;
    auto creee = std::make_unique<BoiteSondee>(CRect(-300, -100, -100, -300), p);
    // Running the action adds the box and selects it, as the size check below confirms. Undoing it
    // therefore has to remove an object that is selected at that moment.
    p.FaireAction(std::make_unique<CAddAction>(&p, kTexteAjout, std::move(creee)));
    m_frame->UpdateCommandUI();
    ASSERT_EQ(p.GetSelection().size(), 1u);
    m_frame->ExecuteCommand(ID_EDIT_UNDO);
    EXPECT_TRUE(m_document->GetObjects().empty());
    rienDeChoisi("undo of a creation");

    boiteChoisie();
    m_frame->ExecuteCommand(ID_EDIT_CLEAR);
    EXPECT_TRUE(m_document->GetObjects().empty());
    rienDeChoisi("delete");

    // The document is emptied while the local undo manager is still installed, and the previous
    // manager is put back before the local one is destroyed.
    m_document->OnNewDocument();
    SetUndoManager(managerAvant);
}

// A lesson of several pages made from the Edition menu and the paper's context menu: pages added and deleted,
// undone and redone, saved, reopened and printed, each page with its own objects.
TEST_F(FormGrapheTest, LessonPrepPagesFromTheEditionAndContextMenusUndoSaveReopenAndPrint) {
    // The commands "Add Pa&ge" and "&Delete Page".
    constexpr int kAjoutPage = 33100, kSuppressionPage = 33101;
    CUndoManager manager;
    CUndoManager* const managerAvant = SetUndoManager(&manager);
    m_document->OnNewDocument();
    CFormGraphe& p = pageAffichee();
    QMenu* edition = nullptr;
    // The menu is recognised by its text, mnemonic sign included, because the menu bar's actions
    // are searched from outside the frame.
    for (QAction* a : m_frame->menuBar()->actions())
        if (a->text() == QStringLiteral("É&dition")) edition = a->menu();
    ASSERT_NE(edition, nullptr);
    auto article = [&](int commande) -> QAction* {
        for (QAction* a : edition->actions())
            if (a->objectName() == QStringLiteral("cmd%1").arg(commande)) return a;
        return nullptr;
    };
    QAction* ajout = article(kAjoutPage);
    QAction* suppression = article(kSuppressionPage);
    ASSERT_NE(ajout, nullptr);
    ASSERT_NE(suppression, nullptr);
    EXPECT_EQ(ajout->text(), QStringLiteral("Add Pa&ge"));
    EXPECT_EQ(suppression->text(), QStringLiteral("&Delete Page"));
    // The menu as the user opens it.
    auto ouvreEdition = [&] { emit edition->aboutToShow(); };
    // Commands are greyed or enabled when the menu is about to show, so the signal has to be
    // emitted before the states are read.
    ouvreEdition();
    EXPECT_TRUE(ajout->isEnabled());
    EXPECT_FALSE(suppression->isEnabled()) << "a document of one page keeps it";

    // The paper's context menu, in either mode, names both; the chosen one runs.
    int choisie = 0;
    QStringList menus, actives;
    ScopedMenuRunner runner([&](QMenu& m, const QPoint&) -> QAction* {
        menus << m.objectName();
        // Holds the enabled entries of the latest menu, whereas menus keeps the name of every menu
        // opened.
        actives.clear();
        QAction* choix = nullptr;
        for (QAction* a : m.actions()) {
            if (a->isSeparator()) continue;
            if (a->isEnabled()) actives << a->objectName();
            if (a->objectName() == QStringLiteral("cmd%1").arg(choisie)) choix = a;
        }
        return choix;
    });
    auto clicDroitSurLePapier = [&](int commande) {
        choisie = commande;
        // To the right of every square and below the graph's frame: the last square ends at x =
        // 200, so x = 300 falls on bare paper.
        const CPoint papier = p.DocToClient({300, -500});
        QContextMenuEvent clic(QContextMenuEvent::Mouse, {papier.x, papier.y},
                               surface(p)->mapToGlobal(QPoint(papier.x, papier.y)));
        QApplication::sendEvent(surface(p), &clic);
    };
    // A coloured square on the page shown, each page its colour and its place.
    const QRgb couleurs[] = {qRgb(255, 0, 0), qRgb(0, 160, 0), qRgb(0, 0, 255), qRgb(230, 200, 0)};
    auto carre = [&](int n) {
        // Square n starts at x = -350 + 150 * n and is 100 wide: from -350 to -250 for square 0
        // and from 100 to 200 for square 3. No two overlap, so a square on the wrong sheet can be
        // recognised by its place as well as by its colour.
        auto objet = std::make_unique<CDrawRect>(CRect(-350 + 150 * n, -200, -250 + 150 * n, -300), -1);
        objet->m_fillColour = 0xFF000000u | couleurs[n];
        objet->m_flags = 2;
        m_document->AddObject(std::move(objet));
    };
    carre(0);
    // A page added becomes the page shown, so the next square lands on it. Repeating this gives
    // four pages with one square each.
    ajout->trigger();
    carre(1);
    clicDroitSurLePapier(kAjoutPage);
    EXPECT_EQ(menus.last(), QStringLiteral("menuPage"));
    carre(2);
    m_frame->ExecuteCommand(ID_MODE_VECTORIEL);
    clicDroitSurLePapier(kAjoutPage);
    EXPECT_EQ(menus.last(), QStringLiteral("menuPage"));
    EXPECT_TRUE(actives.contains(QStringLiteral("cmd%1").arg(kSuppressionPage)));
    carre(3);
    ASSERT_EQ(m_document->GetPageCount(), 4);
    ASSERT_EQ(m_document->GetCurrentPage(), 4);
    // Each page of the lesson: the colours of its squares.
    auto couleursDesPages = [&] {
        std::vector<std::vector<QRgb>> pages(static_cast<std::size_t>(m_document->GetPageCount()));
        // Graph frames are left out, so a page without squares gives an empty list. Pages are
        // numbered from 1, hence the index m_page - 1, and at() throws if an object carries a page
        // number that does not exist.
        for (const auto& o : m_document->GetObjects())
            if (auto* r = dynamic_cast<const CDrawRect*>(o.get()); r && !dynamic_cast<const CDrawGraphe*>(r))
                pages.at(static_cast<std::size_t>(r->m_page - 1)).push_back(r->m_fillColour & 0xFFFFFF);
        return pages;
    };
    using Pages = std::vector<std::vector<QRgb>>;
    // Colours are compared without their alpha byte, which the masks remove on both sides.
    const QRgb R = couleurs[0] & 0xFFFFFF, V = couleurs[1] & 0xFFFFFF, B = couleurs[2] & 0xFFFFFF,
               J = couleurs[3] & 0xFFFFFF;
    EXPECT_EQ(couleursDesPages(), (Pages{{R}, {V}, {B}, {J}}));

    // Page 2 deleted from the menu, then brought back by undo; redo and undo again.
    m_document->GoToPage(2);
    ouvreEdition();
    ASSERT_TRUE(suppression->isEnabled());
    suppression->trigger();
    EXPECT_EQ(couleursDesPages(), (Pages{{R}, {B}, {J}}));
    // After page 2 is deleted the page before it is shown. Undo brings back the page with its
    // square and turns to it again.
    EXPECT_EQ(m_document->GetCurrentPage(), 1);
    m_frame->ExecuteCommand(ID_EDIT_UNDO);
    EXPECT_EQ(couleursDesPages(), (Pages{{R}, {V}, {B}, {J}}));
    EXPECT_EQ(m_document->GetCurrentPage(), 2);
    m_frame->ExecuteCommand(ID_EDIT_REDO);
    EXPECT_EQ(couleursDesPages(), (Pages{{R}, {B}, {J}}));
    m_frame->ExecuteCommand(ID_EDIT_UNDO);
    EXPECT_EQ(couleursDesPages(), (Pages{{R}, {V}, {B}, {J}}));

    // A page added after page 1, from the context menu of the paper in graph mode.
    m_frame->ExecuteCommand(ID_MODE_GRAPHIQUE);
    // A page is inserted after the one shown, not at the end, so going to page 1 first makes the
    // new empty page number 2 and moves the others along by one.
    m_document->GoToPage(1);
    clicDroitSurLePapier(kAjoutPage);
    const Pages lecon = {{R}, {}, {V}, {B}, {J}};
    EXPECT_EQ(couleursDesPages(), lecon);
    EXPECT_EQ(m_document->GetCurrentPage(), 2);

    // Saved, reopened: every page with its own squares; printed: one sheet per page, each showing its squares
    // and no other page's.
    const std::string fichier = path("Lecon.mvr");
    ASSERT_TRUE(m_document->OnSaveDocument(fichier));
    // The document is cleared between saving and opening, so that what is compared next can only
    // come from the file.
    m_document->OnNewDocument();
    ASSERT_TRUE(m_document->OnOpenDocument(fichier));
    EXPECT_EQ(couleursDesPages(), lecon);
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        PageImage image(m_document->GetPageWidth(), m_document->GetPageHeight(), 0.25);
        image.GetQtGraphics().SetPrinter(true);
        p.DrawPage(image.GetGraphics(), 1, n);
        const QImage feuille = image.Finish();
        for (int k = 0; k < 4; ++k) {
            // The centre of square k, in page units: its x range starts at -350 + 150 * k and is
            // 100 wide, so the middle is 50 further, and y lies halfway between -200 and -300.
            const QPointF centre = image.ToPixel(-300 + 150 * k, -250);
            const QRgb vu = feuille.pixel(centre.toPoint()) & 0xFFFFFF;
            const auto& siennes = lecon[static_cast<std::size_t>(n - 1)];
            const bool sienne = std::find(siennes.begin(), siennes.end(), couleurs[k] & 0xFFFFFF) != siennes.end();
            // Works in both directions: a sheet must show its own squares and must not show any
            // other page's at that place. The empty page 2 has to fail the colour match for all
            // four.
            EXPECT_EQ(vu == (couleurs[k] & 0xFFFFFF), sienne) << "square " << k;
        }
    }
    EXPECT_EQ(nbPagesPdf(imprime(p, "Temp/lecon.pdf")), 5);
    // A page added to the reopened lesson is a change that quitting asks about.
    ASSERT_FALSE(m_document->IsModified());
    ouvreEdition();
    ajout->trigger();
    EXPECT_TRUE(m_document->IsModified());

    m_document->OnNewDocument();
    SetUndoManager(managerAvant);
}

// Measures the middle marker against the height of the plot, once in a bitmap and once in a PDF.
// Comparing proportions makes the two resolutions irrelevant.
TEST_F(FormGrapheTest, PrintedMarkersKeepTheirSizeAgainstThePlot) {
    CFormGraphe& p = pageAffichee();
    CDataGraphe& g = *m_document->GetDispatchGraphe().GetAt(0);
    auto courbe = std::make_unique<CDataCourbe>(1);
    // Three points on a straight line: (0, 0), (5, 7) and (10, 14).
    for (double x : {0.0, 5.0, 10.0})
        courbe->AddPoint(0, x, 1.4 * x);
    CLegende& legende = courbe->GetLegende();
    legende.m_natureTrait = 5; // markers alone
    legende.m_naturePoint = 11; // filled squares
    // A colour that the marker search below can single out, both by pixel and by the fill colour
    // in the PDF.
    legende.m_couleurPoint = RGB(0, 160, 0);
    g.m_courbes.Add(std::move(courbe));
    CGraphe* r = p.GetOutils().GetRenderer();
    ASSERT_NE(r, nullptr);

    // On a picture of the page: the middle marker's height in pixels against the plot's.
    const double echelle = 1.5;
    PageImage image(m_document->GetPageWidth(), m_document->GetPageHeight(), echelle);
    p.DrawPage(image.GetGraphics(), 3);
    const QImage ecran = image.Finish();
    // Read after the page has been drawn, since drawing sets the plot rectangle. A plot of 300
    // units at a scale of 1.5 is 450 pixels high.
    const double hauteurTraceEcran = std::abs(r->m_trace.top - r->m_trace.bottom) * echelle;
    // The middle point of the curve, whose ordinate is 1.4 * 5 = 7.
    const CPoint centre = r->ValeurToPixel(1, 5.0, 7.0);
    const QPointF milieu = image.ToPixel(centre.x, centre.y);
    // The bounds start crossed, with the top at the picture's height and the bottom at -1. If no
    // pixel matches they stay crossed and the assertion after the loop fails.
    int haut = ecran.height(), bas = -1;
    // Searches 40 pixels on each side of the marker's centre. The thresholds accept the marker's
    // green and reject edge pixels that are blended too far into the background.
    for (int y = int(milieu.y()) - 40; y <= int(milieu.y()) + 40; ++y)
        for (int x = int(milieu.x()) - 40; x <= int(milieu.x()) + 40; ++x) {
            const QColor c = ecran.pixelColor(x, y);
            if (c.green() > 120 && c.red() < 60 && c.blue() < 60) {
                haut = std::min(haut, y);
                bas = std::max(bas, y);
            }
        }
    ASSERT_GE(bas, haut) << "the marker is on the picture";
    // Both rows are inside the marker, hence the + 1: rows 100 to 108 make 9 pixels.
    const double rapportEcran = (bas - haut + 1) / hauteurTraceEcran;

    // Printed to a PDF at 600 dpi: the same proportion.
    const QString pdf = QDir(m_dir.path()).filePath(QStringLiteral("Temp/marqueurs.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(600);
        printer.setOutputFileName(pdf);
        p.Imprime(printer);
    }
    QFile fichier(pdf);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    // Finds the areas filled with the marker's colour in the page's PDF content, where colour
    // components run from 0 to 1, so 160 becomes 160 / 255.
    const std::vector<QRectF> marqueurs = surfacesRemplies(fichier.readAll(), {0.0, 160.0 / 255.0, 0.0});
    // The three points and the two of the legend's sample.
    ASSERT_EQ(marqueurs.size(), 5u);
    // Page units are hundredths of an inch, PDF points 1/72 inch.
    const double hauteurTracePdf = std::abs(r->m_trace.top - r->m_trace.bottom) * 0.72;
    // A page unit is 0.72 point, so a plot of 300 units is 216 points high. Marker 1 is the middle
    // one of the curve, the same point as was measured on the picture.
    const double rapportPdf = marqueurs[1].height() / hauteurTracePdf;
    // The quotient of the two proportions may be off by 10 percent, which leaves room for the
    // whole pixels counted on the picture.
    EXPECT_NEAR(rapportPdf / rapportEcran, 1.0, 0.1) << "screen " << rapportEcran << ", printed " << rapportPdf;
}

// Checks the order of the toolbar, then that each button opens its dialog or arms its tool, then
// which buttons are greyed without a graph.
TEST_F(FormGrapheTest, GraphToolbarButtonsRunTheirCommands) {
    CFormGraphe& p = pageAffichee();
    CToolBarGrapheUtil* barre = m_frame->GetGrapheToolBar();
    QStringList ordre;
    // The buttons carry their command id as object name. Separators are written as "0", so the
    // grouping is compared along with the order.
    for (QAction* a : barre->actions())
        ordre << (a->isSeparator() ? QStringLiteral("0") : barre->widgetForAction(a)->objectName());
    EXPECT_EQ(ordre, (QStringList{"32819", "0", "32817", "0", "32969", "0", "32900", "33016", "32899", "32796",
                                  "32857"}));

    QStringList ouverts;
    ScopedDialogRunner runner([&](QDialog& d) {
        ouverts << QString::fromLatin1(d.metaObject()->className());
        return int(QDialog::Rejected);
    });
    // One button and its effect: a dialog class name, or, when that is null, the graph tool that
    // must become current.
    struct Cas {
        int id;
        const char* dialogue; // null for a graph tool
        int outil;
    };
    const Cas cas[] = {
        {32819, "CDLOGGraphePresentation", 0},
        {32969, "CDLOGEchelle", 0},
        {32900, nullptr, COutilsGraphe::kCoordonnees},
        {33016, nullptr, COutilsGraphe::kRappels},
        {32899, nullptr, COutilsGraphe::kDroite},
        {32796, nullptr, COutilsGraphe::kTangentes},
        {32857, "CDLOGStatistiques", 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.id);
        auto* bouton = barre->findChild<QToolButton*>(QString::number(c.id));
        ASSERT_NE(bouton, nullptr);
        EXPECT_FALSE(bouton->icon().isNull());
        EXPECT_FALSE(bouton->toolTip().isEmpty());
        // The buttons take their enabled state from the frame's command update, so it is run
        // before the state is read. A disabled button would also ignore click().
        m_frame->UpdateCommandUI();
        ASSERT_TRUE(bouton->isEnabled());
        ouverts.clear();
        bouton->click();
        if (c.dialogue) {
            EXPECT_EQ(ouverts, QStringList{QString::fromLatin1(c.dialogue)});
        } else {
            EXPECT_TRUE(ouverts.isEmpty());
            EXPECT_EQ(p.GetOutils().m_nOutilGraphe, c.outil);
            EXPECT_TRUE(bouton->isChecked());
        }
    }

    // Without a current graph the buttons that need one are greyed.
    p.SelectGraphe(-1);
    m_frame->UpdateCommandUI();
    for (int id : {32819, 32969, 33016, 32899, 32796}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(barre->findChild<QToolButton*>(QString::number(id))->isEnabled());
    }
}

// F1 must lead to the same help page whether the key arrives at the drawing surface, at the view
// around it or at the toolbar.
TEST_F(FormGrapheTest, F1AnywhereOnThePageOpensItsHelp) {
    CFormGraphe& p = pageAffichee();
    // A small help page is written into the test's folder so that there is a file for the page's
    // help to find.
    QDir(m_dir.path()).mkpath(QStringLiteral("Aide"));
    QFile page(QDir(m_dir.path()).filePath(QStringLiteral("Aide/326.html")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><body>Page graphe</body></html>");
    page.close();
    QStringList ouverts;
    // The opener is replaced by one that records the file name, so no browser starts. Its lambda
    // refers to the local list, so the previous opener is put back before that list goes out of
    // scope.
    HelpOpener precedent = SetHelpOpener([&](const QString& path) { ouverts << QFileInfo(path).fileName(); });
    for (QWidget* cible : {static_cast<QWidget*>(surface(p)), static_cast<QWidget*>(&p.GetZoomView()),
                           static_cast<QWidget*>(m_frame->GetGrapheToolBar())}) {
        QTest::keyClick(cible, Qt::Key_F1);
    }
    SetHelpOpener(std::move(precedent));
    EXPECT_EQ(ouverts, (QStringList{"326.html", "326.html", "326.html"}));
}

// The ids with a picture must give bitmap cursors; an unknown id falls back to the plain arrow.
TEST_F(FormGrapheTest, CursorsAreOurOwnPictures) {
    for (int id : {171, 208, 218, 267, 3011, 3012, 3013, 3014}) {
        SCOPED_TRACE(id);
        const QCursor c = MakeCurseurGraphe(id);
        EXPECT_EQ(c.shape(), Qt::BitmapCursor);
        EXPECT_FALSE(c.pixmap().isNull());
    }
    EXPECT_EQ(MakeCurseurGraphe(1).shape(), Qt::ArrowCursor);
}

} // namespace

// Each construction tool used over every graph of a page of two and of four graphs, another graph being the
// current one: the construction goes to the graph under the pointer, which becomes current, in that graph's
// values, and comes back at the same pixels after saving and reopening. A press outside every plot area, or
// a second tangent pressed on another graph, places nothing.
TEST_F(FormGrapheTest, ConstructionOnItsGraphWhicheverIsCurrent) {
    // The order of these values matters: they index the array of counts in the lambda nombre and
    // space the tools apart across the plot.
    enum Sorte { droite, tangentes, rappel, abaque, paralleles, moment };
    // A construction tool: its name in failure messages, the command that arms it, and the kind of
    // construction it leaves.
    struct Outil {
        const char* nom;
        int commande;
        Sorte sorte;
    };
    const Outil outils[] = {{"line", commandes_graphe::ID_OUTIL_DROITE, droite},
                            {"tangents", commandes_graphe::ID_OUTIL_TANGENTES, tangentes},
                            {"recall", commandes_graphe::ID_OUTIL_RAPPELS, rappel},
                            {"abaque", commandes_graphe::ID_OUTIL_ABAQUE, abaque},
                            {"parallels", commandes_graphe::ID_OUTIL_PARALLELES, paralleles},
                            {"moment", commandes_graphe::ID_OUTIL_MOMENTS, moment}};
    auto nombre = [](const CConstruction& c, Sorte s) {
        // Listed in the order of Sorte, since the kind is used as the index. A new kind has to be
        // added in the same place in both.
        const int n[] = {c.m_nbDroites, c.m_nbTangentes,  c.m_nbRappels,
                         c.m_nbAbaques, c.m_nbParalleles, c.m_nbMoments};
        return n[s];
    };
    // The client pixels of the stored points, through the renderer of the graph's own frame; parallels keep
    // an ordinate only, put at the abscissa 0.
    auto pixels = [this](CFormGraphe& p, int numero, Sorte s) {
        CGraphe& r = m_document->FindGraphe(numero)->GetRenderer();
        const CConstruction& c = m_document->GetDispatchGraphe().GetAt(numero)->GetConstruction();
        // Room for three points, the most any construction here has, a tangent pair. Each case
        // then shortens the list to the coordinates it filled in.
        std::vector<double> v(6, 0.0);
        bool lu = false;
        switch (s) {
        case droite:
            lu = c.GetDroite(0, v[0], v[1], v[2], v[3]);
            v.resize(4);
            break;
        case tangentes:
            lu = c.GetTangente(0, v[0], v[1], v[2], v[3], v[4], v[5]);
            break;
        case rappel:
            lu = c.GetRappel(0, v[0], v[1]);
            v.resize(2);
            break;
        case abaque:
            lu = c.GetAbaque(0, v[0], v[1]);
            v.resize(2);
            break;
        case paralleles:
            // Only the ordinate is read; the abscissa stays at the 0 it was given above.
            lu = c.GetParallele(0, v[1]);
            v.resize(2);
            break;
        case moment:
            lu = c.GetPointMoment(0, v[0], v[1]);
            v.resize(2);
            break;
        }
        std::vector<QPoint> points;
        // When the construction could not be read, no points are produced, and the differing sizes
        // make the comparison fail.
        for (std::size_t i = 0; lu && i < v.size(); i += 2) {
            const CPoint q = p.DocToClient(r.ValeurToPixel(CGraphe::kAxeY, v[i], v[i + 1]));
            points.emplace_back(q.x, q.y);
        }
        return points;
    };
    // One pixel of difference is allowed in each direction, because a position goes from pixels to
    // graph values and back. For parallels the abscissa is ignored, as none is stored.
    auto proches = [](const std::vector<QPoint>& vus, const std::vector<QPoint>& attendus,
                      bool ordonneeSeule) {
        if (vus.size() != attendus.size()) return false;
        for (std::size_t i = 0; i < vus.size(); ++i)
            if (std::abs(vus[i].y() - attendus[i].y()) > 1 ||
                (!ordonneeSeule && std::abs(vus[i].x() - attendus[i].x()) > 1))
                return false;
        return true;
    };

    for (const DispositionGraphes disposition : {DispositionGraphes{2, 1}, DispositionGraphes{2, 2}}) {
        const int n = disposition.across * disposition.down;
        SCOPED_TRACE(std::to_string(n) + " graphs");
        m_document->OnNewDocument();
        CFormGraphe& p = pageAffichee();
        p.SetDialogues(std::make_unique<DialoguesTest>(disposition));
        p.DispositionGraphes();
        ASSERT_EQ(m_document->CountGrapheFrames(), n);
        // Each graph its own scales, so that another graph's units would show.
        for (int k = 0; k < n; ++k) {
            // Graph k ends at (10 * (k + 1), 2 + 3 * k): (10, 2) for the first and (40, 11) for
            // the fourth. A point stored with a neighbour's scales would come back well away from
            // where it was drawn.
            auto courbe = std::make_unique<CDataCourbe>(0);
            courbe->AddPoint(0, 0, 0);
            courbe->AddPoint(0, 10.0 * (k + 1), 2.0 + 3 * k);
            m_document->GetDispatchGraphe().GetAt(k)->m_courbes.Add(std::move(courbe));
        }
        surface(p)->grab();
        QComboBox* combo = m_frame->GetGrapheToolBar()->GetComboBox();
        auto choisitDansLaListe = [&](int numero) {
            // setCurrentIndex() does not emit activated(), the signal of a choice made by the
            // user, so it is emitted as well. Entry 0 means no graph, hence the + 1.
            combo->setCurrentIndex(numero + 1);
            emit combo->activated(numero + 1);
            ASSERT_EQ(p.GetGrapheCourant(), numero);
        };
        // Like dansLeTrace, but through the frame of a given graph, so it can aim at a graph that
        // is not the current one.
        auto dansLeTraceDe = [&](int numero, double fx, double fy) {
            const CRect t = m_document->FindGraphe(numero)->GetRenderer().m_trace;
            const CPoint c = p.DocToClient({static_cast<int>(t.left + fx * (t.right - t.left)),
                                            static_cast<int>(t.bottom + fy * (t.top - t.bottom))});
            return QPoint(c.x, c.y);
        };
        // The pointer first moves to the start without a button down, as a real one would, so the
        // page has seen it hover there before the press.
        auto glisse = [&](QPoint de, QPoint a) {
            QTest::mouseMove(surface(p), de);
            QTest::mousePress(surface(p), Qt::LeftButton, {}, de);
            QTest::mouseMove(surface(p), a);
            QTest::mouseRelease(surface(p), Qt::LeftButton, {}, a);
        };
        auto aucuneConstruction = [&](Sorte s) {
            for (int k = 0; k < n; ++k)
                if (nombre(m_document->GetDispatchGraphe().GetAt(k)->GetConstruction(), s) != 0) return false;
            return true;
        };

        // Nothing starts on the paper, nor on a frame outside its plot, nor for a second tangent pressed on
        // another graph.
        choisitDansLaListe(0);
        p.AucunOutilGraphe();
        m_frame->ExecuteCommand(commandes_graphe::ID_OUTIL_DROITE);
        // Bare paper 40 units short of half the page height below the origin, under all the
        // frames.
        const CPoint papier = p.DocToClient({0, -m_document->GetPageHeight() / 2 + 40});
        const CRect cadre1 = m_document->FindGraphe(1)->GetOrderedRect();
        // Three units inside the top left corner of graph 2's frame, thus on the frame but outside
        // its plot. Taking the larger of top and bottom finds the upper edge whichever way the
        // rectangle is stored.
        const CPoint coin = p.DocToClient({cadre1.left + 3, std::max(cadre1.top, cadre1.bottom) - 3});
        for (const CPoint dehors : {papier, coin}) {
            // The drag ends inside the plot of graph 1. Where the press falls decides, so even
            // then nothing may be drawn, and no drag or mouse capture may be left over.
            glisse({dehors.x, dehors.y}, dansLeTraceDe(0, 0.5, 0.5));
            EXPECT_TRUE(aucuneConstruction(droite));
            EXPECT_EQ(p.GetGrapheCourant(), 0);
            EXPECT_FALSE(p.GetOutils().m_bGlisse);
            EXPECT_FALSE(p.HasCapture());
        }
        p.AucunOutilGraphe();
        m_frame->ExecuteCommand(commandes_graphe::ID_OUTIL_TANGENTES);
        glisse(dansLeTraceDe(0, 0.3, 0.3), dansLeTraceDe(0, 0.4, 0.5));
        // This second press is on the other graph. It must neither complete the pair nor make that
        // graph current, and the first tangent has to stay pending.
        glisse(dansLeTraceDe(1, 0.7, 0.4), dansLeTraceDe(1, 0.7, 0.4));
        EXPECT_TRUE(aucuneConstruction(tangentes));
        EXPECT_EQ(p.GetGrapheCourant(), 0);
        EXPECT_TRUE(p.GetOutils().m_bPremiereTangente) << "the first tangent still waits for its second";
        glisse(dansLeTraceDe(0, 0.7, 0.4), dansLeTraceDe(0, 0.7, 0.4));
        EXPECT_EQ(m_document->GetDispatchGraphe().GetAt(0)->GetConstruction().m_nbTangentes, 1);
        // The pair just made is erased, because the loop below expects each count to start from
        // zero.
        m_frame->ExecuteCommand(commandes_graphe::ID_EFFACE_TANGENTES);
        ASSERT_TRUE(aucuneConstruction(tangentes));

        // Every tool over every graph, the next graph being the current one.
        std::map<std::pair<int, int>, std::vector<QPoint>> places;
        for (const Outil& outil : outils) {
            // Each kind gets its own strip of the plot: the line starts at 0.10 of the width, the
            // tangents at 0.22 and the moment at 0.70. A new press then does not land on an
            // earlier construction and pick it up.
            const double decale = 0.12 * static_cast<int>(outil.sorte);
            for (int cible = 0; cible < n; ++cible) {
                SCOPED_TRACE(std::string(outil.nom) + " over graph " + std::to_string(cible + 1));
                // Makes a different graph current before drawing. With two graphs, drawing on 0
                // starts from 1, and drawing on 1 starts from 0.
                choisitDansLaListe((cible + 1) % n);
                p.AucunOutilGraphe();
                m_frame->ExecuteCommand(outil.commande);
                const QPoint a = dansLeTraceDe(cible, 0.1 + decale, 0.2),
                             b = dansLeTraceDe(cible, 0.15 + decale, 0.8);
                glisse(a, b);
                // The tools with a single point keep the place where the button was released. The
                // line keeps both ends, and the tangents keep the first drag and the second press.
                std::vector<QPoint> attendus{b};
                if (outil.sorte == droite) attendus = {a, b};
                if (outil.sorte == tangentes) {
                    const QPoint c = dansLeTraceDe(cible, 0.2 + decale, 0.5);
                    glisse(c, c);
                    attendus = {a, b, c};
                }
                EXPECT_EQ(p.GetGrapheCourant(), cible);
                EXPECT_EQ(combo->currentIndex(), cible + 1) << "the list shows the graph drawn on";
                // The targets are taken in order, so after drawing on graph cible the graphs up to
                // it hold one construction of this kind and the later ones none. A construction
                // stored in the wrong graph upsets two of the counts.
                for (int k = 0; k < n; ++k)
                    EXPECT_EQ(
                        nombre(m_document->GetDispatchGraphe().GetAt(k)->GetConstruction(), outil.sorte),
                        k <= cible ? 1 : 0)
                        << "graph " << k + 1;
                EXPECT_TRUE(proches(pixels(p, cible, outil.sorte), attendus, outil.sorte == paralleles))
                    << "stored in the values of the graph drawn on";
                places[{cible, outil.sorte}] = attendus;
            }
        }
        const std::string fichier = path(n == 2 ? "Deux.mvr" : "Quatre.mvr");
        ASSERT_TRUE(m_document->OnSaveDocument(fichier));
        m_document->OnNewDocument();
        ASSERT_TRUE(m_document->OnOpenDocument(fichier));
        // The reopened graphs have to be painted before their renderers can turn values back into
        // pixels.
        surface(p)->grab();
        for (const auto& [cle, attendus] : places) {
            SCOPED_TRACE("graph " + std::to_string(cle.first + 1) + ", kind " + std::to_string(cle.second));
            // The map's key holds the kind as an int and is turned back into the enumeration here.
            const Sorte s = static_cast<Sorte>(cle.second);
            EXPECT_EQ(nombre(m_document->GetDispatchGraphe().GetAt(cle.first)->GetConstruction(), s), 1);
            EXPECT_TRUE(proches(pixels(p, cle.first, s), attendus, s == paralleles)) << "drawn where it was";
        }
    }
}
