// Roads through the study pages that end on a paint of the graph page: the paint draws what the command
// computed, and no paint runs inside another.

#include "core/collections/CollectionEtudes.h"
#include "core/document/MolvariaDoc.h"
#include "core/document/PreparationGraphes.h"
#include "core/drawing/DrawText.h"
#include "core/graph2d/AxesEtude.h"
#include "core/graph2d/DataGraphe.h"
#include "gui/PaintWarningGuard.h"
#include "gui/app/CommandIds.h"
#include "gui/app/PageTable.h"
#include "gui/graph2d/CommandesFormGraphe.h"
#include "gui/graph2d/FormGraphe.h"
#include "gui/studies/common/FormEtude.h"
#include "gui/studies/common/PageEtudeTestSupport.h"
#include "gui/studies/thermo/DLOGCaracteristiquesEquilibre.h"
#include "gui/studies/thermo/DialoguesEquilibre.h"
#include "gui/studies/thermo/FormEquilibre.h"
#include "gui/studies/thermo/binary/DLOGCaracteristiquesBinaire.h"
#include "gui/studies/thermo/binary/FormBinaire.h"
#include "gui/ui/ADTable.h"
#include "gui/ui/DialogRunner.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The frame shown with the shipped database, the study pages' collections and the equilibrium's axis
// dialogs, which this test registers and takes back.
class PagePaintTest : public PageEtudeBaseDocumentFixture {
protected:
    void SetUp() override {
        PageEtudeBaseDocumentFixture::SetUp();
        RegisterCollectionsEtudes();
        m_axesPrecedents = GetDialoguesAxes();
        GetDialoguesAxes() = CDialoguesAxes();
        RegisterDialoguesAxesEquilibre();
        m_frame->resize(1200, 850);
        m_frame->show();
    }
    void TearDown() override {
        PageEtudeBaseDocumentFixture::TearDown();
        GetDialoguesAxes() = m_axesPrecedents;
    }
    std::string recuperation() const {
        return QDir(m_dir.path()).filePath(QStringLiteral("Temp/Temp.mvr")).toStdString();
    }
    template <class Page> Page& pageEtude(int codeEtude) {
        m_frame->ShowStudyPage(codeEtude);
        auto* p = dynamic_cast<Page*>(m_frame->FindPage(Page::kPageId));
        EXPECT_NE(p, nullptr);
        return *p;
    }
    // "Graphe 2D" shown and painted as the window system asks: through the window's backing store.
    CFormGraphe& grapheAffiche() {
        m_frame->OnModuleGraphe2D();
        auto* p = dynamic_cast<CFormGraphe*>(m_frame->FindPage(PAGE_GRAPHE));
        EXPECT_NE(p, nullptr);
        p->GetZoomView().viewport()->repaint();
        return *p;
    }
    std::vector<std::string> labelsDeLaPage() const {
        std::vector<std::string> textes;
        for (const auto& o : m_document->GetObjects())
            if (o->m_linkId == CGrapheDocument::kLienLabels)
                if (const auto* t = dynamic_cast<const CDrawText*>(o.get())) textes.push_back(t->m_texte);
        return textes;
    }
    static bool contient(const std::vector<std::string>& textes, const std::string& texte) {
        return std::find(textes.begin(), textes.end(), texte) != textes.end();
    }

    CDialoguesAxes m_axesPrecedents;
};

TEST_F(PagePaintTest, EquilibriumAxisValidatedOnThePlottedGraphRepaints) {
    PaintWarningGuard peintures;
    CFormEquilibre& page = pageEtude<CFormEquilibre>(30);
    {
        ScopedDialogRunner runner([](QDialog& d) {
            auto* dlg = qobject_cast<CDLOGCaracteristiquesEquilibre*>(&d);
            if (!dlg) return int(QDialog::Rejected);
            for (const char* f : {"N2O4", "NO2"}) {
                dlg->ChoisirFormule(f);
                dlg->OnAjouter();
            }
            dlg->findChild<QRadioButton*>(QStringLiteral("1980"))->click(); // "Tous entiers"
            dlg->accept();
            return dlg->result();
        });
        page.OnCommand(CFormEtude::kCaracteristiques);
    }
    ASSERT_EQ(page.GetEquilibre().GetReaction().GetSize(), 2);
    page.OnCommand(CFormEtude::kTracer);
    grapheAffiche();
    // The window lays out its bars, and the graph sizes its labels on the previous plot's size, over the
    // first paints after the module is shown; the axis command below must leave nothing for a later paint.
    QCoreApplication::processEvents();
    const CDataGraphe* graphe = m_document->GetGrapheAt(0);
    ASSERT_NE(graphe, nullptr);
    ASSERT_EQ(graphe->m_courbes.GetSize(), 1);

    // "Axe Y..." from the graph's menu, validated as it opened; then each of the other studies' axes.
    std::vector<std::string> ouverts;
    {
        ScopedDialogRunner runner([&](QDialog& d) {
            ouverts.push_back(d.metaObject()->className());
            d.accept();
            return d.result();
        });
        m_frame->ExecuteCommand(commandes_graphe::ID_AXE_Y);
    }
    EXPECT_EQ(ouverts, std::vector<std::string>{"CDLOGGrapheEquilibreAxeY"});
    // The command prepared its graph itself: nothing waits for a paint.
    EXPECT_FALSE(GraphesAPreparer(*m_document));
    CFormGraphe& graphePage = grapheAffiche();
    EXPECT_EQ(m_document->GetGrapheAt(0)->m_courbes.GetSize(), 1);
    EXPECT_TRUE(peintures.Warnings().isEmpty());

    // What the paint drew is the replotted curve: the same picture as a fresh paint of the page.
    const QImage apres = graphePage.GetZoomView().viewport()->grab().toImage();
    graphePage.GetZoomView().viewport()->repaint();
    EXPECT_EQ(graphePage.GetZoomView().viewport()->grab().toImage(), apres);
    EXPECT_TRUE(peintures.Warnings().isEmpty());
}

TEST_F(PagePaintTest, BinaryCoolingCurvesOnTheDiagramsGraph) {
    PaintWarningGuard peintures;
    using Dlg = CDLOGCaracteristiquesBinaire;
    CFormBinaire& page = pageEtude<CFormBinaire>(34);
    {
        ScopedDialogRunner runner([](QDialog& d) {
            auto* dlg = qobject_cast<Dlg*>(&d);
            if (!dlg) return int(QDialog::Rejected);
            for (auto [id, texte] : {std::pair{int(Dlg::kFormuleA), "CHCl3"}, std::pair{int(Dlg::kFormuleB), "CCl4"}}) {
                QLineEdit* e = dlg->Champ(id);
                e->setText(QString::fromUtf8(texte));
                emit e->textEdited(e->text());
                emit e->editingFinished();
            }
            dlg->Radio(Dlg::kIdeal)->click();
            dlg->accept();
            return dlg->result();
        });
        page.OnCommand(CFormEtude::kCaracteristiques);
    }
    ASSERT_EQ(page.GetBinaire().GetDefini(), 1);
    page.GetCaseTracer()->setChecked(false);
    page.OnCommand(CFormEtude::kTracer);
    grapheAffiche();
    EXPECT_TRUE(contient(labelsDeLaPage(), "Liquide"));

    // Back on the page: the cooling curves at two compositions on the same graph.
    pageEtude<CFormBinaire>(34);
    CADTable* grille = page.GetGrilleCompositions();
    grille->SetCellText(0, 0, "0,3");
    grille->SetCellText(0, 1, "0.7");
    page.GetCaseTracer()->setChecked(true);
    page.OnCommand(CFormEtude::kTracer);
    grapheAffiche();
    EXPECT_EQ(m_document->GetGrapheAt(0)->m_courbes.GetSize(), 2);
    const std::vector<std::string> labels = labelsDeLaPage();
    EXPECT_FALSE(contient(labels, "Liquide"));
    EXPECT_TRUE(peintures.Warnings().isEmpty());
}

TEST_F(PagePaintTest, SpectroIndicatorRecoveryCopyOpensAndDraws) {
    PaintWarningGuard peintures;
    QFile::remove(QString::fromStdString(recuperation()));
    ASSERT_TRUE(QFile::copy(QStringLiteral(MOLVARIA_TEST_DATA_DIR "/document/RecuperationIndicateur.mvr"),
                            QString::fromStdString(recuperation())));
    QFile::setPermissions(QString::fromStdString(recuperation()), QFile::ReadOwner | QFile::WriteOwner);
    m_frame->ExecuteCommand(ID_FILE_RECUPERATION);
    EXPECT_TRUE(m_messages.Texts().empty());
    ASSERT_GE(m_document->GetGrapheCount(), 1);
    CFormGraphe& graphePage = grapheAffiche();
    int courbes = 0;
    for (int i = 0; i < m_document->GetGrapheCount(); ++i)
        courbes += m_document->GetGrapheAt(i)->m_courbes.GetSize();
    EXPECT_GT(courbes, 0);
    // Painted again, the page shows the same picture: nothing was left for a paint to compute.
    QCoreApplication::processEvents();
    const QImage dessin = graphePage.GetZoomView().viewport()->grab().toImage();
    graphePage.GetZoomView().viewport()->repaint();
    EXPECT_EQ(graphePage.GetZoomView().viewport()->grab().toImage(), dessin);
    EXPECT_TRUE(peintures.Warnings().isEmpty());
}

} // namespace
