// The spreadsheet saved in a document file and opened again in a fresh frame: every value kept whole, the
// regression boxes back as boxes, and an edit that changes nothing leaving the document unmodified.

#include "core/document/MolvariaDoc.h"
#include "core/platform/Profile.h"
#include "gui/app/CommandIds.h"
#include "gui/app/FrameTestSupport.h"
#include "gui/app/PageTable.h"
#include "gui/spreadsheet/FormExperience.h"
#include "gui/spreadsheet/Tableur.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int L = CFeuilleTableur::kPremiereDonnee;

// The header rows compared are those typed (title, formula) and the result; the axis and graph rows read back
// as their numbers.
bool ligneComparee(int r) {
    return r == CFeuilleTableur::kLigneTitre || r == CFeuilleTableur::kLigneFonction ||
           r == CFeuilleTableur::kLigneResultat;
}

// A frame on a new document showing the spreadsheet page, set up and torn down as the program runs it, so
// that one test can write a file with one frame and read it with another.
class CadreTableur : public FrameFixture {
public:
    CadreTableur() {
        FrameFixture::SetUp();
        m_precedent = &GetProfile();
        SetProfile(&m_profile);
        m_profile.WriteInt("util", "ininit", 0);
        m_document = std::make_unique<CMolvariaDoc>();
        m_document->SetRecoveryPath(
            QDir(m_dir.path()).filePath(QStringLiteral("Temp/Temp.mvr")).toStdString());
        m_document->OnNewDocument();
        m_frame->SetDocument(m_document.get());
        m_frame->ShowToolPage(PAGE_TABLEUR);
        m_page = dynamic_cast<CFormExperience*>(m_frame->GetActivePage());
    }
    ~CadreTableur() override {
        m_frame->SetDocument(nullptr);
        FrameFixture::TearDown();
        m_document.reset();
        SetProfile(m_precedent);
    }
    void TestBody() override {}

    CMolvariaDoc& document() { return *m_document; }
    CFormExperience* page() { return m_page; }
    CTableur& grille() { return *m_page->GetTableur(); }
    // A key to the cell's editor once editing has started, else to the grid.
    void touche(int cle) {
        QKeyEvent press(QEvent::KeyPress, cle, Qt::NoModifier);
        QWidget* cible = QApplication::focusWidget();
        QApplication::sendEvent(cible && grille().isAncestorOf(cible) ? cible : &grille(), &press);
    }

private:
    MemoryProfile m_profile;
    Profile* m_precedent = nullptr;
    std::unique_ptr<CMolvariaDoc> m_document;
    CFormExperience* m_page = nullptr;
};

struct Cellule {
    std::string texte;
    std::uint64_t bits = 0;
    bool nombre = false;
    int type = 0;
    bool operator==(const Cellule&) const = default;
};

std::vector<Cellule> cellules(const CFeuilleTableur& f, int colonnes, int lignes) {
    std::vector<Cellule> v;
    for (int c = 0; c < colonnes; ++c)
        for (int r = 0; r < L + lignes; ++r) {
            const CFeuilleTableur::Cellule* cel = f.GetCellule(c, r);
            v.push_back({ligneComparee(r) ? cel->texte : std::string(),
                         std::bit_cast<std::uint64_t>(cel->valeur), cel->nombre, cel->type});
        }
    return v;
}

const char* const kMesures[] = {"0,0507", "0,0498", "0,0301", "0,0155", "0,0092"};

} // namespace

TEST(ReopenExactTest, SheetKeepsTypedDigits) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const std::string fichier = QDir(dossier.path()).filePath(QStringLiteral("tableur.mvr")).toStdString();
    std::vector<Cellule> avant;
    std::vector<double> inverses;
    {
        CadreTableur ecrit;
        ASSERT_NE(ecrit.page(), nullptr);
        CTableur& g = ecrit.grille();
        g.Saisit(0, CFeuilleTableur::kLigneTitre, "t");
        g.Saisit(1, CFeuilleTableur::kLigneTitre, "B");
        for (int i = 0; i < 5; ++i) {
            g.Saisit(0, L + i, std::to_string(i + 1));
            g.Saisit(1, L + i, kMesures[i]);
        }
        g.Saisit(2, CFeuilleTableur::kLigneFonction, "1/B");
        g.Saisit(3, CFeuilleTableur::kLigneFonction, "Regression(B,t)");
        // A point left out of the regression.
        g.BasculeCase(3, L + 2);
        avant = cellules(g.GetFeuille(), 4, 5);
        for (int i = 0; i < 5; ++i)
            inverses.push_back(g.GetFeuille().GetCellule(2, L + i)->valeur);
        ASSERT_TRUE(ecrit.document().OnSaveDocument(fichier));
    }

    CadreTableur relu;
    ASSERT_TRUE(relu.document().OnOpenDocument(fichier));
    CTableur& g = relu.grille();
    const CFeuilleTableur& f = g.GetFeuille();
    EXPECT_EQ(cellules(f, 4, 5), avant) << "titles, formulas, results, every value to the bit, the boxes";
    EXPECT_EQ(f.GetTexte(3, L), "1");
    EXPECT_EQ(f.GetTexte(3, L + 2), "0");
    EXPECT_EQ(f.GetCellule(3, L)->type, CFeuilleTableur::kCelluleCase) << "a box again";
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(kMesures[i]);
        // Shown rounded, edited whole.
        double lu = 0.0;
        ASSERT_TRUE(CFeuilleTableur::LitNombre(f.TexteEdition(1, L + i), lu));
        EXPECT_EQ(lu, f.GetCellule(1, L + i)->valeur);
    }

    // B2 opened and left with Enter, nothing typed: nothing changes, and quitting has nothing to ask.
    relu.document().SetModifiedFlag(false);
    QApplication::setActiveWindow(g.window());
    g.setFocus();
    g.setCurrentCell(L + 1, 1);
    g.EditInPlace();
    relu.touche(Qt::Key_Return);
    EXPECT_EQ(cellules(f, 4, 5), avant);
    EXPECT_EQ(f.GetCellule(2, L + 1)->valeur, inverses[1]) << "1/B keeps 1/0.0498";
    EXPECT_FALSE(relu.document().IsModified());

    // A value typed over it is a change of the document.
    g.Saisit(1, L + 1, "0,05");
    EXPECT_EQ(f.GetCellule(2, L + 1)->valeur, 1 / 0.05);
    EXPECT_TRUE(relu.document().IsModified());
}

TEST(ReopenExactTest, SheetPlotIsAChangeOfTheDocument) {
    CadreTableur cadre;
    ASSERT_NE(cadre.page(), nullptr);
    CTableur& g = cadre.grille();
    for (int i = 0; i < 3; ++i) {
        g.Saisit(0, L + i, std::to_string(i + 1));
        g.Saisit(1, L + i, kMesures[i]);
    }
    g.Saisit(0, CFeuilleTableur::kLigneAxe, "1");
    g.Saisit(1, CFeuilleTableur::kLigneAxe, "2");
    cadre.document().SetModifiedFlag(false);
    cadre.page()->OnCommand(ID_TABLEUR_TRACER);
    ASSERT_GE(cadre.document().GetGrapheCount(), 1);
    EXPECT_TRUE(cadre.document().IsModified()) << "the graphs now hold the sheet's curves";
}
