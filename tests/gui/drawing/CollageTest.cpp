// What the drawing layer's paste and insert commands bring onto the page: a graph frame from another
// document with its graph, and pictures as embedded items.

#include "core/document/MolvariaDoc.h"
#include "core/drawing/DrawOleObj.h"
#include "core/drawing/UndoManager.h"
#include "core/graph2d/DataCourbe.h"
#include "core/graph2d/DataGraphe.h"
#include "core/platform/Message.h"
#include "core/platform/Profile.h"
#include "gui/app/CmdUI.h"
#include "gui/app/CommandIds.h"
#include "gui/app/FrameTestSupport.h"
#include "gui/app/PageTable.h"
#include "gui/graph2d/DrawTool.h"
#include "gui/graph2d/FormGraphe.h"
#include "gui/graph2d/drawing/InsertionObjet.h"
#include "gui/platform/QtGraphics.h"
#include "gui/ui/DialogRunner.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinter>

#include <functional>

namespace {

constexpr int kModeVecteur = 32794;
constexpr QRgb kVert = qRgb(0, 160, 0);
constexpr QRgb kBleu = qRgb(0, 0, 255);

// The graph page of a new document in vector mode, shown, with an undo manager of the test's own.
class CollageTest : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        m_previousProfile = &GetProfile();
        SetProfile(&m_profile);
        m_previousUndo = SetUndoManager(&m_undo);
        InstallerImagesIncorporees();
        m_document = std::make_unique<CMolvariaDoc>();
        m_document->SetRecoveryPath(path("Temp/Temp.mvr"));
        m_document->OnNewDocument();
        m_frame->SetDocument(m_document.get());
        m_frame->resize(1200, 900);
        m_frame->OnModuleGraphe2D();
        m_page = static_cast<CFormGraphe*>(m_frame->FindPage(PAGE_GRAPHE));
        m_frame->show();
        vectoriel();
    }
    void TearDown() override {
        m_frame->SetDocument(nullptr);
        FrameFixture::TearDown();
        m_document.reset();
        SetUndoManager(m_previousUndo);
        SetProfile(m_previousProfile);
        CDrawTool::s_nFormeCourante = CDrawTool::kSelection;
    }
    std::string path(const char* name) const {
        return QDir(m_dir.path()).filePath(QString::fromUtf8(name)).toStdString();
    }
    void vectoriel() {
        m_page->OnCommand(kModeVecteur);
        CDrawTool::s_nFormeCourante = CDrawTool::kSelection;
    }
    bool collerActif() {
        CCmdUI coller(ID_EDIT_PASTE);
        m_page->OnUpdateCommand(coller);
        return coller.IsEnabled();
    }
    void reouvre(const char* nom) {
        ASSERT_TRUE(m_document->OnSaveDocument(path(nom)));
        m_document->OnNewDocument();
        ASSERT_TRUE(m_document->OnOpenDocument(path(nom)));
        vectoriel();
    }
    std::vector<int> numerosGraphes() const {
        std::vector<int> n;
        for (const auto& g : m_document->GetDispatchGraphe().m_graphes)
            n.push_back(g->m_numero);
        return n;
    }
    // Graph 0 of the document holds one thick curve of that colour.
    void courbe(QRgb couleur, double pente) {
        CDataGraphe& graphe = *m_document->GetDispatchGraphe().GetAt(m_document->GetDispatchGraphe().FindGrapheIndex(0));
        auto c = std::make_unique<CDataCourbe>(std::vector<double>{0, 5, 10}, std::vector<double>{0, 5 * pente, 10 * pente}, 0);
        c->m_legende.m_couleurTrait = RGB(qRed(couleur), qGreen(couleur), qBlue(couleur));
        c->m_legende.m_epaisseurTrait = 5;
        c->m_legende.m_naturePoint = 0;
        graphe.m_courbes.Add(std::move(c));
    }
    // The current page as printed, at half a pixel per page unit.
    QImage imprimee() {
        PageImage image(m_document->GetPageWidth(), m_document->GetPageHeight(), 0.5);
        image.GetQtGraphics().SetPrinter(true);
        m_page->DrawPage(image.GetGraphics(), 1, m_document->GetCurrentPage());
        m_transform = PageImage::PageTransform(m_document->GetPageWidth(), m_document->GetPageHeight(), 0.5);
        return image.Finish();
    }
    // Pixels of the image within a page rectangle that the test says are of interest.
    int compte(const QImage& image, const CRect& r, const std::function<bool(QRgb)>& test) const {
        const QRect pixels = m_transform.mapRect(QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom))).toRect();
        int n = 0;
        for (int y = std::max(0, pixels.top()); y <= std::min(image.height() - 1, pixels.bottom()); ++y)
            for (int x = std::max(0, pixels.left()); x <= std::min(image.width() - 1, pixels.right()); ++x)
                if (test(image.pixel(x, y))) ++n;
        return n;
    }
    static std::function<bool(QRgb)> proche(QRgb couleur) {
        return [couleur](QRgb p) {
            return std::abs(qRed(p) - qRed(couleur)) < 40 && std::abs(qGreen(p) - qGreen(couleur)) < 40 &&
                   std::abs(qBlue(p) - qBlue(couleur)) < 40;
        };
    }
    std::vector<CDrawOleObj*> items() const {
        std::vector<CDrawOleObj*> r;
        for (const auto& o : m_document->GetObjects())
            if (auto* item = dynamic_cast<CDrawOleObj*>(o.get())) r.push_back(item);
        return r;
    }
    QPoint client(CPoint p) const {
        const CPoint c = m_page->DocToClient(p);
        return {c.x, c.y};
    }
    CPoint lu(CPoint p) const { return m_page->ClientToDoc(m_page->DocToClient(p)); }
    void glisse(CPoint a, CPoint b) {
        m_page->OnLButtonDown(client(a), Qt::NoModifier);
        m_page->OnMouseMove(client({(a.x + b.x) / 2, (a.y + b.y) / 2}), Qt::NoModifier, true);
        m_page->OnMouseMove(client(b), Qt::NoModifier, true);
        m_page->OnLButtonUp(client(b), Qt::NoModifier);
    }
    int dernierTexteAnnulable() const {
        const CAction* a = m_undo.GetLastAction(m_document->GetUndoTarget());
        return a ? a->GetTexteId() : 0;
    }

    MemoryProfile m_profile;
    Profile* m_previousProfile = nullptr;
    CUndoManager m_undo;
    CUndoManager* m_previousUndo = nullptr;
    std::unique_ptr<CMolvariaDoc> m_document;
    CFormGraphe* m_page = nullptr;
    QTransform m_transform;
};

} // namespace

// Lesson A has its own graph n°1; the graph frame of lesson B, copied and pasted into A, brings B's curve as a
// new graph of A. Undone and redone, then saved and reopened, the pasted frame still draws B's curve.
TEST_F(CollageTest, PastedFrameKeepsItsGraphInAnotherDocumentSavedAndReopened) {
    courbe(kBleu, -1);
    ASSERT_TRUE(m_document->OnSaveDocument(path("A.mvr")));

    m_document->OnNewDocument();
    vectoriel();
    courbe(kVert, 1);
    CDrawGraphe* cadreB = m_document->FindGraphe(0);
    ASSERT_NE(cadreB, nullptr);
    m_page->SelectObjet(cadreB, false);
    ASSERT_TRUE(m_page->OnCommand(ID_EDIT_COPY));

    ASSERT_TRUE(m_document->OnOpenDocument(path("A.mvr")));
    vectoriel();
    ASSERT_EQ(numerosGraphes(), std::vector<int>{0});
    ASSERT_TRUE(collerActif());
    ASSERT_TRUE(m_page->OnCommand(ID_EDIT_PASTE));
    EXPECT_EQ(numerosGraphes(), (std::vector<int>{0, 1}));
    auto* colle = dynamic_cast<CDrawGraphe*>(m_document->GetObjects().back().get());
    ASSERT_NE(colle, nullptr);
    EXPECT_EQ(colle->m_grapheNumber, 1);
    EXPECT_EQ(m_page->GetSelection(), std::vector<CDrawObj*>{colle});

    // One step: undo takes the frame and its graph away, redo brings both back.
    m_page->OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(numerosGraphes(), std::vector<int>{0});
    EXPECT_EQ(m_document->FindGraphe(1), nullptr);
    m_page->OnCommand(ID_EDIT_REDO);
    EXPECT_EQ(numerosGraphes(), (std::vector<int>{0, 1}));
    EXPECT_EQ(m_document->FindGraphe(1), colle);
    const CRect cadre = colle->GetOrderedRect();

    reouvre("A2.mvr");
    ASSERT_NE(m_document->FindGraphe(1), nullptr);
    EXPECT_EQ(m_document->FindGraphe(1)->GetOrderedRect(), cadre);
    const QImage page = imprimee();
    // The pasted frame lies over A's own, 10 units right and down: B's green line is drawn there, and A's
    // own frame keeps its blue one.
    const CRect dedans(cadre.left + 20, cadre.top - 20, cadre.right - 20, cadre.bottom + 20);
    EXPECT_GT(compte(page, dedans, proche(kVert)), 100);
    EXPECT_GT(compte(page, dedans, proche(kBleu)), 100);

    // Within one document a pasted frame shows the same graph, as a second view of it.
    m_page->SelectObjet(m_document->FindGraphe(0), false);
    ASSERT_TRUE(m_page->OnCommand(ID_EDIT_COPY));
    ASSERT_TRUE(m_page->OnCommand(ID_EDIT_PASTE));
    EXPECT_EQ(numerosGraphes(), (std::vector<int>{0, 1}));
    auto* vue = dynamic_cast<CDrawGraphe*>(m_document->GetObjects().back().get());
    ASSERT_NE(vue, nullptr);
    EXPECT_EQ(vue->m_grapheNumber, 0);
}

// "Copier le graphe (vectoriel)" leaves SVG and PNG on the clipboard: "Coller" takes the SVG as a picture item;
// a PNG alone, and a picture file through "Insérer une image...", likewise. Each is one undo step; the items
// move and resize with the selection tool, undo puts them back, and they are saved, reopened and printed.
TEST_F(CollageTest, PictureItemOnThePagePastedInsertedMovedResizedSavedAndPrinted) {
    QClipboard* clipboard = QApplication::clipboard();
    ASSERT_NE(clipboard, nullptr);
    clipboard->clear();
    EXPECT_FALSE(collerActif());

    courbe(kVert, 1);
    m_page->SelectGraphe(0);
    ASSERT_TRUE(m_page->CopieGrapheVectoriel());
    vectoriel();
    ASSERT_TRUE(clipboard->mimeData()->hasFormat(QStringLiteral("image/svg+xml")));
    ASSERT_TRUE(collerActif());
    ASSERT_TRUE(m_page->OnCommand(ID_EDIT_PASTE));
    ASSERT_EQ(items().size(), 1u);
    CDrawOleObj* svg = items()[0];
    EXPECT_EQ(svg->GetItem()->GetNomFichier(), "image.svg");
    EXPECT_TRUE(svg->IsImage());
    EXPECT_EQ(svg->m_position.TopLeft(), m_page->GetDecalageCollage());
    EXPECT_GT(svg->m_position.Width(), 100);
    // The graph's picture comes at the size of its frame (with the copy's few pixels of margin), not a quarter larger.
    const CRect cadre = m_document->FindGraphe(0)->GetOrderedRect();
    EXPECT_NEAR(svg->m_position.Width(), cadre.Width(), cadre.Width() / 20);
    EXPECT_NEAR(svg->m_position.top - svg->m_position.bottom, cadre.top - cadre.bottom, (cadre.top - cadre.bottom) / 20);
    EXPECT_EQ(dernierTexteAnnulable(), kTexteAjoutObjet);

    // A picture alone, as another program leaves it.
    QImage rouge(60, 30, QImage::Format_RGB32);
    rouge.fill(Qt::red);
    clipboard->setImage(rouge);
    ASSERT_TRUE(collerActif());
    ASSERT_TRUE(m_page->OnCommand(ID_EDIT_PASTE));
    ASSERT_EQ(items().size(), 2u);
    CDrawOleObj* png = items()[1];
    EXPECT_EQ(png->GetItem()->GetNomFichier(), "image.png");
    // Reference: 60 × 30 pixels at 96 dpi are 1587 × 793 HIMETRIC, 62 × 31 page units (truncated).
    EXPECT_EQ(png->m_position.Width(), 62);
    EXPECT_EQ(png->m_position.top - png->m_position.bottom, 31);

    // Bytes that are no picture are refused and change nothing.
    {
        auto* faux = new QMimeData;
        faux->setData(QStringLiteral("image/svg+xml"), QByteArray("<svg><g"));
        clipboard->setMimeData(faux);
        MessageRecorder messages;
        m_page->OnCommand(ID_EDIT_PASTE);
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{kMessageEchecObjet});
        EXPECT_EQ(items().size(), 2u);
    }

    // The red picture moved away from the others, then resized by its top-right handle; undo puts it back.
    const CRect depart = png->m_position;
    const CPoint centre{(depart.left + depart.right) / 2, (depart.top + depart.bottom) / 2};
    glisse(centre, {centre.x + 200, centre.y - 400});
    CRect deplace = png->m_position;
    const CPoint a = lu(centre), b = lu({centre.x + 200, centre.y - 400});
    CRect attendu = depart;
    attendu.OffsetRect(b.x - a.x, b.y - a.y);
    EXPECT_EQ(deplace, attendu);
    const CPoint coin{deplace.right, deplace.top};
    glisse(coin, {coin.x + 100, coin.y + 50});
    EXPECT_GT(png->m_position.Width(), deplace.Width() + 80);
    EXPECT_GT(png->m_position.top - png->m_position.bottom, deplace.top - deplace.bottom + 30);
    const CRect agrandi = png->m_position;
    m_page->OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(png->m_position, deplace);
    m_page->OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(png->m_position, depart);
    m_page->OnCommand(ID_EDIT_REDO);
    m_page->OnCommand(ID_EDIT_REDO);
    EXPECT_EQ(png->m_position, agrandi);

    // The insert command, in French, takes a picture file.
    QAction* inserer = nullptr;
    for (QAction* menu : m_frame->menuBar()->actions())
        if (menu->menu())
            for (QAction* article : menu->menu()->actions())
                if (article->objectName() == QStringLiteral("cmd%1").arg(ID_INSERER_OBJET)) inserer = article;
    ASSERT_NE(inserer, nullptr);
    EXPECT_EQ(inserer->text(), QStringLiteral("Insérer une &image..."));
    QImage bleue(40, 40, QImage::Format_RGB32);
    bleue.fill(QColor(0, 0, 255));
    const QString fichier = QString::fromStdString(path("bleu.png"));
    ASSERT_TRUE(bleue.save(fichier));
    {
        ScopedOpenFileNameRunner runner([&](QWidget*, const QString&, const QString&, const QString&) { return fichier; });
        m_frame->ExecuteCommand(ID_INSERER_OBJET);
    }
    ASSERT_EQ(items().size(), 3u);
    CDrawOleObj* bleu = items()[2];
    EXPECT_EQ(bleu->GetItem()->GetNomFichier(), "bleu.png");

    // Saved in the compound file, each picture in its own storage; reopened in place and printed.
    reouvre("Images.mvr");
    EXPECT_EQ(m_document->GetEmbeddedItems().size(), 3u);
    ASSERT_EQ(items().size(), 3u);
    EXPECT_EQ(items()[1]->m_position, agrandi);
    const QImage page = imprimee();
    const int w = m_document->GetPageWidth(), h = m_document->GetPageHeight();
    const CRect feuille(-w / 2, h - h / 2, w - w / 2, -h / 2);
    int vues = 0;
    for (const CDrawOleObj* item : items()) {
        SCOPED_TRACE(item->GetItem()->GetNomFichier());
        const CRect r(std::min(item->m_position.left, item->m_position.right) + 4,
                      std::max(item->m_position.top, item->m_position.bottom) - 4,
                      std::max(item->m_position.left, item->m_position.right) - 4,
                      std::min(item->m_position.top, item->m_position.bottom) + 4);
        // The paste place may lie beside the sheet (the view's corner): only what the sheet holds is printed.
        if (r.left < feuille.left || r.right > feuille.right || r.top > feuille.top || r.bottom < feuille.bottom)
            if (item->GetItem()->GetNomFichier() != "image.svg") continue;
        ++vues;
        const int aire = compte(page, r, [](QRgb) { return true; });
        ASSERT_GT(aire, 0);
        if (item->GetItem()->GetNomFichier() == "image.png")
            EXPECT_EQ(compte(page, r, proche(qRgb(255, 0, 0))), aire);
        else if (item->GetItem()->GetNomFichier() == "bleu.png")
            EXPECT_EQ(compte(page, r, proche(kBleu)), aire);
        else
            EXPECT_GT(compte(page, r, proche(kVert)), 20) << "the graph's curve, drawn from the SVG";
    }
    EXPECT_GE(vues, 2);
    // And to a printer's PDF: one page.
    {
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(path("Images.pdf")));
        m_page->Imprime(printer);
    }
    QFile pdf(QString::fromStdString(path("Images.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().contains("/Image"));
}
