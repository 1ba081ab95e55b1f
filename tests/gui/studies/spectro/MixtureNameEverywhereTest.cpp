// A mixture renamed on the indicator's tab: the new name is the page's column, the graph's legend (in the copy of
// the graph too), the study's results, its memorised copy and its collection file, through a set-up confirmed
// with a change and in the saved document.

#include "core/app/TypesEtude.h"
#include "core/graph2d/DataCourbe.h"
#include "core/graph2d/DataGraphe.h"
#include "gui/app/CommandIds.h"
#include "gui/app/PageTable.h"
#include "gui/graph2d/FormGraphe.h"
#include "gui/studies/common/EtudesExemples.h"
#include "gui/studies/common/ReglagesEtudes.h"
#include "gui/studies/spectro/DLOGCaracteristiquesSpectro.h"
#include "gui/studies/spectro/FormSpectro.h"
#include "gui/ui/ADExcel.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QTabBar>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace {

using Dlg = CDLOGCaracteristiquesSpectro;
using reglages::Ctrl;
using reglages::SansFichier;

class MixtureNameEverywhereTest : public PagesProgrammeFixture {
protected:
    CFormSpectro& Page() {
        m_frame->ShowStudyPage(kTypeSpectro);
        QApplication::processEvents();
        auto* page = dynamic_cast<CFormSpectro*>(m_frame->FindPage(FindPageByStudyCode(kTypeSpectro)->pageId));
        EXPECT_NE(page, nullptr);
        return *page;
    }
    const CDataSpectro& Donnees() { return Page().GetSpectro().GetDataSpectro(); }
    // A cell of the sample table clicked, typed over and confirmed with Enter, as the user does it.
    void TaperCellule(int colonne, int ligne, const QString& texte) {
        CADExcel& t = *Page().GetTableEchantillons();
        QApplication::setActiveWindow(m_frame.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame.get()));
        t.setFocus();
        QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, t.visualRect(t.model()->index(ligne, colonne)).center());
        for (const QChar c : texte)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        // The table goes on to the next cell: left without typing there.
        if (QApplication::focusWidget() != &t) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QApplication::processEvents();
    }
    void Tracer() { Page().OnCommand(CFormEtude::kTracer); }
    std::vector<std::string> Legendes() {
        std::vector<std::string> noms;
        const CDataGraphe* g = m_document->GetGrapheAt(0);
        for (int i = 0; g && i < g->m_courbes.GetSize(); ++i)
            noms.push_back(g->m_courbes[i].GetLegende().GetNom());
        return noms;
    }
    std::vector<std::string> Colonnes() {
        std::vector<std::string> c;
        CADTable* t = Page().GetTableSpectres();
        for (int i = 0; i < t->GetNumberCols(); ++i)
            c.push_back(t->GetCellText(i, -1));
        return c;
    }
    // The graph as the graph page copies it, in its vector form.
    std::string CopieGraphe() {
        m_frame->OnModuleGraphe2D();
        QApplication::processEvents();
        auto* g = static_cast<CFormGraphe*>(m_frame->FindPage(PAGE_GRAPHE));
        g->SelectGraphe(0);
        EXPECT_TRUE(g->CopieGrapheVectoriel());
        const QMimeData* copie = QApplication::clipboard()->mimeData();
        return copie ? copie->data(QStringLiteral("image/svg+xml")).toStdString() : std::string();
    }
    void Regler(const std::function<void(Dlg&)>& changer) {
        ScopedDialogRunner runner([&](QDialog& d) {
            auto* dlg = qobject_cast<Dlg*>(&d);
            if (!dlg) return int(QDialog::Rejected);
            changer(*dlg);
            dlg->accept();
            return dlg->result();
        });
        Page().OnCommand(CFormEtude::kCaracteristiques);
    }
};

bool Contient(const std::string& texte, const std::string& mot) {
    return texte.find(mot) != std::string::npos;
}

// The document's indicator: acid and basic forms, mixtures M1 (pH 7.1), M2 (8.1) and M3 (6.1).
TEST_F(MixtureNameEverywhereTest, MixtureNameEverywhereAfterARenameOnThePage) {
    const SansFichier sansFichier;
    ASSERT_TRUE(m_document->OnOpenDocument(MOLVARIA_TEST_DATA_DIR "/document/RecuperationIndicateur.mvr"));
    ASSERT_EQ(Donnees().GetNomsMelanges(), (std::vector<std::string>{"M1", "M2", "M3"}));
    const std::vector<double> y = {Donnees().GetY(0), Donnees().GetY(1), Donnees().GetY(2)};
    Page().GetOnglets()->setCurrentIndex(1);
    std::vector<std::string> resultats;
    for (int r = 0; r < 3; ++r)
        resultats.push_back(Page().GetTableResultats()->GetCellText(1, r));
    Page().GetOnglets()->setCurrentIndex(0);
    Tracer();
    ASSERT_EQ(Legendes().size(), 5u);
    ASSERT_EQ(Legendes()[2], "M1");
    // The teacher's colour for the mixture, chosen on the graph, stays with it.
    m_document->GetGrapheAt(0)->m_courbes[2].GetLegende().m_couleurTrait = RGB(1, 2, 3);

    Page().GetOnglets()->setCurrentIndex(1);
    ASSERT_EQ(Page().GetTableEchantillons()->GetCellText(0, 0), "M1");
    TaperCellule(0, 0, QStringLiteral("Zorbium"));
    ASSERT_EQ(Page().GetTableEchantillons()->GetCellText(0, 0), "Zorbium");

    const auto partout = [&](const char* quand) {
        SCOPED_TRACE(quand);
        EXPECT_EQ(Colonnes(), (std::vector<std::string>{"A(acide)", "A(base)", "A(Zorbium)", "A(M2)", "A(M3)"}));
        EXPECT_EQ(Donnees().GetNomsMelanges(), (std::vector<std::string>{"Zorbium", "M2", "M3"}));
        ASSERT_EQ(Donnees().GetNbMelanges(), 3);
        EXPECT_EQ(Donnees().GetAt(2)->GetNom(), "Zorbium");
        EXPECT_TRUE(Contient(Donnees().GetTexteFichier(), "[Zorbium")) << "the collection's spectrum file";
        EXPECT_FALSE(Contient(Donnees().GetTexteFichier(), "[M1"));
        // The samples and their log ratios are those of before: only the name changed.
        ASSERT_EQ(Donnees().GetNbValeurs(), 3);
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(Donnees().GetY(j), y[std::size_t(j)]) << j;
        Page().GetOnglets()->setCurrentIndex(1);
        EXPECT_EQ(Page().GetTableEchantillons()->GetCellText(0, 0), "Zorbium");
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(Page().GetTableResultats()->GetCellText(1, r), resultats[std::size_t(r)]) << r;
        Page().GetOnglets()->setCurrentIndex(0);
        Tracer();
        const std::vector<std::string> legendes = Legendes();
        ASSERT_EQ(legendes.size(), 5u);
        EXPECT_EQ(legendes[2], "Zorbium");
        EXPECT_EQ(legendes[3], "M2");
        const std::string svg = CopieGraphe();
        EXPECT_TRUE(Contient(svg, "Zorbium")) << "the copied graph";
        EXPECT_FALSE(Contient(svg, ">M1<"));
    };
    partout("renommé");
    EXPECT_EQ(m_document->GetGrapheAt(0)->m_courbes[2].GetLegende().m_couleurTrait, RGB(1, 2, 3));

    // A memorised copy holds the name.
    Page().OnCommand(ID_MEMOIRE_MEMORISER);
    const CSpectro* memorise = m_document->GetStoredStudy<CSpectro>(KindSimulation::spectro, 0);
    ASSERT_NE(memorise, nullptr);
    EXPECT_EQ(memorise->GetDataSpectro().GetAt(2)->GetNom(), "Zorbium");
    EXPECT_EQ(memorise->GetDataSpectro().GetNomMelange(0), "Zorbium");

    // A set-up confirmed with a change makes the mixtures again under their names.
    Regler([](Dlg& d) {
        auto* nom = Ctrl<QLineEdit>(d, Dlg::kNom);
        reglages::Taper(nom, "Indicateur renommé");
        emit nom->editingFinished();
    });
    partout("après le réglage");

    const std::string fichier = QDir(m_dir.path()).filePath(QStringLiteral("Zorbium.mvr")).toStdString();
    ASSERT_TRUE(m_document->OnSaveDocument(fichier));
    m_document->OnNewDocument();
    ASSERT_TRUE(m_document->OnOpenDocument(fichier));
    partout("rouvert");

    // A form retitled in the set-up is captioned by its new title; the mixtures keep theirs.
    Regler([](Dlg& d) { d.GetTable()->SetCellText(0, 0, "Zorbium acide"); });
    partout("forme renommée");
    EXPECT_EQ(Legendes()[0], "Zorbium acide");
}

} // namespace
