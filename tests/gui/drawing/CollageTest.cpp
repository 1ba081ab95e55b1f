// What the drawing layer's paste and insert commands bring onto the page: a graph frame from another
// document with its graph, and pictures as embedded items.

#include "core/document/MolvariaDoc.h"
#include "core/graphpage/DispositionGraphes.h"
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
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QSvgRenderer>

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
    // A graph of the document (graph 0 unless told) holds one thick curve of that colour.
    void courbe(QRgb couleur, double pente, int numero = 0) {
        CDataGraphe& graphe =
            *m_document->GetDispatchGraphe().GetAt(m_document->GetDispatchGraphe().FindGrapheIndex(numero));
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
    // The view as the screen shows it, without the selection's handles.
    QImage ecran() {
        m_page->ViderSelection();
        return m_page->GetZoomView().viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The client pixels of a page rectangle.
    QRect pixelsEcran(const CRect& r) const {
        const CRect c = m_page->DocToClientRect(r);
        return QRect(QPoint(c.left, c.top), QPoint(c.right, c.bottom));
    }
    QRect pixelsImprimes(const CRect& r) const {
        return m_transform.mapRect(QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom))).toAlignedRect();
    }
    // The smallest rectangle holding every pixel that differs between two pictures of the same size.
    static QRect ecart(const QImage& a, const QImage& b) {
        QRect r;
        for (int y = 0; y < std::min(a.height(), b.height()); ++y)
            for (int x = 0; x < std::min(a.width(), b.width()); ++x)
                if (a.pixel(x, y) != b.pixel(x, y)) r |= QRect(x, y, 1, 1);
        return r;
    }
    // The picture changes only pixels within its own frame: drawn (on the screen, or through the print
    // path), then drawn again while it lies on another page.
    void resteDansSonCadre(CDrawObj* objet) {
        const int page = objet->m_page;
        const QImage ecranAvec = ecran();
        const QImage imprimeAvec = imprimee();
        objet->m_page = page + 100;
        const QImage ecranSans = ecran();
        const QImage imprimeSans = imprimee();
        objet->m_page = page;
        const struct {
            const char* nom;
            QRect ecart, cadre;
        } rendus[] = {{"on screen", ecart(ecranAvec, ecranSans), pixelsEcran(objet->m_position)},
                      {"printed", ecart(imprimeAvec, imprimeSans), pixelsImprimes(objet->m_position)}};
        for (const auto& r : rendus) {
            SCOPED_TRACE(r.nom);
            ASSERT_FALSE(r.ecart.isEmpty()) << "the picture is drawn";
            EXPECT_TRUE(r.cadre.adjusted(-2, -2, 2, 2).contains(r.ecart)) << r.ecart.x() << "," << r.ecart.y() << " "
                                                                           << r.ecart.width() << "×" << r.ecart.height();
            // Over most of its frame: at the same place and size.
            EXPECT_GE(r.ecart.width(), r.cadre.width() * 3 / 4);
            EXPECT_GE(r.ecart.height(), r.cadre.height() * 3 / 4);
        }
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

// A page of two graphs. "Copier le graphe (vectoriel)" holds the graph of its frame and nothing beyond its view
// box (read by a renderer that clips nothing); pasted, the picture draws only within its frame on the screen and
// through the print path, before and after the document is saved and reopened, and both graphs still show.
TEST_F(CollageTest, PictureStaysInItsFrame_CopiedGraphPicture) {
    ASSERT_TRUE(AppliqueDisposition(*m_document, {1, 2}));
    m_page->RemplitListeGraphes();
    courbe(kVert, 1, 0);
    courbe(kBleu, 1, 1);
    CDrawGraphe* cadres[] = {m_document->FindGraphe(0), m_document->FindGraphe(1)};
    ASSERT_NE(cadres[0], nullptr);
    ASSERT_NE(cadres[1], nullptr);
    m_page->SelectGraphe(0);
    ASSERT_TRUE(m_page->CopieGrapheVectoriel());
    vectoriel();
    const QByteArray svg = QApplication::clipboard()->mimeData()->data(QStringLiteral("image/svg+xml"));
    QSvgRenderer lecteur(svg);
    ASSERT_TRUE(lecteur.isValid());
    const QSizeF boite = lecteur.viewBoxF().size();
    const QRect cadrePixels = pixelsEcran(cadres[0]->GetOrderedRect());
    EXPECT_NEAR(boite.width(), cadrePixels.width(), 10);
    EXPECT_NEAR(boite.height(), cadrePixels.height(), 10);
    {
        // Drawn in the middle of a canvas three times its size: nothing lands around it.
        QImage toile((boite * 3).toSize(), QImage::Format_ARGB32);
        toile.fill(Qt::transparent);
        QPainter peintre(&toile);
        lecteur.render(&peintre, QRectF(QPointF(boite.width(), boite.height()), boite));
        peintre.end();
        const QRect milieu(QPoint(int(boite.width()), int(boite.height())), boite.toSize());
        int dehors = 0, vert = 0;
        for (int y = 0; y < toile.height(); ++y)
            for (int x = 0; x < toile.width(); ++x) {
                const QRgb p = toile.pixel(x, y);
                if (!milieu.adjusted(-1, -1, 1, 1).contains(x, y) && qAlpha(p) != 0) ++dehors;
                if (qAlpha(p) == 255 && proche(kVert)(p)) ++vert;
            }
        EXPECT_EQ(dehors, 0);
        EXPECT_GT(vert, 50) << "its graph's curve";
    }

    ASSERT_TRUE(m_page->OnCommand(ID_EDIT_PASTE));
    ASSERT_EQ(items().size(), 1u);
    for (const char* etape : {"pasted", "reopened"}) {
        SCOPED_TRACE(etape);
        if (std::string(etape) == "reopened") {
            reouvre("Copie.mvr");
            ASSERT_EQ(items().size(), 1u);
        }
        resteDansSonCadre(items()[0]);
        // Both graphs are still drawn where the picture does not lie over them.
        const QImage page = imprimee();
        const CRect bas = m_document->FindGraphe(1)->GetOrderedRect();
        EXPECT_GT(compte(page, bas, proche(kBleu)), 50);
        const QImage vue = ecran();
        const QRect basPixels = pixelsEcran(bas);
        int bleus = 0;
        for (int y = std::max(0, basPixels.top()); y <= std::min(vue.height() - 1, basPixels.bottom()); ++y)
            for (int x = std::max(0, basPixels.left()); x <= std::min(vue.width() - 1, basPixels.right()); ++x)
                if (proche(kBleu)(vue.pixel(x, y))) ++bleus;
        EXPECT_GT(bleus, 50);
    }
}

// SVG pictures drawing far beyond their view box, and a PNG much larger than the page: inserted, each draws
// only within its frame on the screen and through the print path, also once saved and reopened; the page prints
// at its own size with its graph.
TEST_F(CollageTest, PictureStaysInItsFrame_SvgAndPngPictures) {
    courbe(kVert, 1);
    QImage grande(3000, 2000, QImage::Format_RGB32);
    grande.fill(QColor(255, 0, 0));
    const QString png = QString::fromStdString(path("grande.png"));
    ASSERT_TRUE(grande.save(png));
    const struct {
        const char* nom;
        QByteArray contenu;
    } svgs[] = {
        {"dehors.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\" viewBox=\"0 0 200 100\">"
                       "<rect x=\"-5000\" y=\"-5000\" width=\"10000\" height=\"10000\" fill=\"#ff0000\"/>"
                       "<circle cx=\"100\" cy=\"50\" r=\"30\" fill=\"#0000ff\"/></svg>"},
        {"decale.svg", "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120mm\" height=\"80mm\" "
                       "viewBox=\"50 50 120 80\"><rect x=\"0\" y=\"0\" width=\"3000\" height=\"40\" fill=\"#ff0000\"/>"
                       "<rect x=\"60\" y=\"60\" width=\"100\" height=\"60\" fill=\"#0000ff\"/></svg>"},
    };
    std::vector<QString> fichiers{png};
    for (const auto& s : svgs) {
        const QString f = QString::fromStdString(path(s.nom));
        QFile sortie(f);
        ASSERT_TRUE(sortie.open(QIODevice::WriteOnly));
        sortie.write(s.contenu);
        fichiers.push_back(f);
    }
    for (const QString& fichier : fichiers) {
        SCOPED_TRACE(fichier.toStdString());
        CDrawOleObj* image = InsererFichier(*m_page, fichier, std::nullopt);
        ASSERT_NE(image, nullptr);
        ASSERT_TRUE(image->IsImage());
        // Nothing of it sticks out of the page: the sheet prints at the scale it had without it.
        const CRect zone = CFormGraphe::ZoneImprimee(*m_document, 1);
        resteDansSonCadre(image);
        // Out of the way of the next one, which lands at the same place.
        image->m_page = 100;
        EXPECT_EQ(CFormGraphe::ZoneImprimee(*m_document, 1), zone);
    }
    for (CDrawOleObj* image : items())
        image->m_page = 1;
    reouvre("Images.mvr");
    ASSERT_EQ(items().size(), 3u);
    for (CDrawOleObj* image : items()) {
        SCOPED_TRACE(image->GetItem()->GetNomFichier());
        for (CDrawOleObj* autre : items())
            autre->m_page = autre == image ? 1 : 100;
        resteDansSonCadre(image);
    }
}

// "Insérer une image..." and "Coller" of a PNG or an SVG in the default view, scrolled to the page's bottom right
// and zoomed in there: the picture lands on the page within the part of it in view, at its own size, or made
// smaller with its proportions when it is larger than that part.
TEST_F(CollageTest, PictureLandsOnThePage_InsertedAndPastedDefaultScrolledZoomed) {
    QClipboard* clipboard = QApplication::clipboard();
    ASSERT_NE(clipboard, nullptr);
    const int w = m_document->GetPageWidth(), h = m_document->GetPageHeight();
    const auto normalise = [](CRect r) {
        r.NormalizeRect();
        return r;
    };
    const auto dans = [](const CRect& a, const CRect& b) {
        return a.left >= b.left && a.right <= b.right && a.top >= b.top && a.bottom <= b.bottom;
    };
    const CRect page = normalise({-w / 2, h - h / 2, w - w / 2, -h / 2});

    QImage petite(60, 30, QImage::Format_RGB32);
    petite.fill(Qt::red);
    QImage grande(3000, 2000, QImage::Format_RGB32);
    grande.fill(Qt::blue);
    const QString fichierPetite = QString::fromStdString(path("petite.png"));
    const QString fichierGrande = QString::fromStdString(path("grande.png"));
    ASSERT_TRUE(petite.save(fichierPetite));
    ASSERT_TRUE(grande.save(fichierGrande));
    const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2400\" height=\"600\" viewBox=\"0 0 2400 600\">"
                           "<rect width=\"2400\" height=\"600\" fill=\"#00a000\"/></svg>";

    CVueFormGraphe& vue = m_page->GetZoomView();
    const struct {
        const char* nom;
        std::function<void()> regle;
    } vues[] = {
        {"default view", [] {}},
        {"scrolled", [&] {
             vue.horizontalScrollBar()->setValue(vue.horizontalScrollBar()->maximum());
             vue.verticalScrollBar()->setValue(vue.verticalScrollBar()->maximum());
         }},
        {"zoomed", [&] { vue.ZoomIn(CPoint{w / 2 - 100, -h / 2 + 100}, 3.0); }},
    };
    const struct {
        const char* nom;
        double largeur, hauteur; // its own size in page units, 0 when larger than the view
        std::function<CDrawOleObj*()> ajoute;
    } ajouts[] = {
        {"small PNG inserted", 62, 31, [&] { return InsererFichier(*m_page, fichierPetite, std::nullopt); }},
        {"large PNG inserted", 3000 / 0.96, 2000 / 0.96,
         [&] { return InsererFichier(*m_page, fichierGrande, std::nullopt); }},
        {"small PNG pasted", 62, 31,
         [&] {
             clipboard->setImage(petite);
             m_page->OnCommand(ID_EDIT_PASTE);
             return items().empty() ? nullptr : items().back();
         }},
        {"wide SVG pasted", 2500, 625,
         [&] {
             auto* mime = new QMimeData;
             mime->setData(QStringLiteral("image/svg+xml"), svg);
             clipboard->setMimeData(mime);
             m_page->OnCommand(ID_EDIT_PASTE);
             return items().empty() ? nullptr : items().back();
         }},
    };
    for (const auto& v : vues) {
        SCOPED_TRACE(v.nom);
        v.regle();
        const CRect visible =
            normalise(m_page->ClientToDocRect({0, 0, vue.viewport()->width(), vue.viewport()->height()}));
        CRect zone;
        ASSERT_TRUE(zone.IntersectRect(page, visible));
        for (const auto& a : ajouts) {
            SCOPED_TRACE(a.nom);
            const std::size_t avant = items().size();
            CDrawOleObj* image = a.ajoute();
            ASSERT_NE(image, nullptr);
            ASSERT_EQ(items().size(), avant + 1);
            const CRect r = normalise(image->m_position);
            EXPECT_TRUE(dans(r, zone)) << r.left << "," << r.top << " " << r.right << "," << r.bottom;
            // Near the top-left corner of the page's part in view.
            EXPECT_LE(r.left - zone.left, 22);
            EXPECT_LE(zone.bottom - r.bottom, 22);
            const double rapport = a.largeur / a.hauteur;
            if (a.largeur <= zone.Width() - 40 && a.hauteur <= zone.Height() - 40) {
                EXPECT_NEAR(r.Width(), a.largeur, 1.5);
                EXPECT_NEAR(r.Height(), a.hauteur, 1.5);
            } else {
                // Made smaller, filling the part in view across or down.
                EXPECT_NEAR(double(r.Width()) / r.Height(), rapport, rapport * 0.02);
                EXPECT_TRUE(r.Width() >= zone.Width() - 42 || r.Height() >= zone.Height() - 42);
            }
            m_page->OnCommand(ID_EDIT_UNDO);
            EXPECT_EQ(items().size(), avant);
        }
    }
}
