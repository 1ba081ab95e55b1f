// Set-up fields keep what is typed into them, through the dialog and through a document file: the cell's name
// typed with a space, a binary component whose formula the thermodynamic table does not know.

#include "core/app/TypesEtude.h"
#include "core/document/MolvariaDoc.h"
#include "core/studies/thermo/binary/Binaire.h"
#include "gui/studies/common/PageEtudeTestSupport.h"
#include "gui/studies/solutions/DLOGCaracteristiquesPile.h"
#include "gui/studies/solutions/FormPile.h"
#include "gui/studies/thermo/binary/DLOGCaracteristiquesBinaire.h"
#include "gui/studies/thermo/binary/FormBinaire.h"
#include "gui/ui/DialogRunner.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <string>

namespace {

// A frame over the shipped database on a new document, its study pages made by the frame as the program makes
// them; set up and torn down by hand so that one test can write with one frame and read with another.
class Cadre : public PageEtudeBaseDocumentFixture {
public:
    Cadre() { PageEtudeBaseDocumentFixture::SetUp(); }
    ~Cadre() override { PageEtudeBaseDocumentFixture::TearDown(); }
    void TestBody() override {}

    CMolvariaDoc& document() { return *m_document; }
    template <class Page> Page* page(int code) {
        m_frame->ShowStudyPage(code);
        return dynamic_cast<Page*>(m_frame->GetActivePage());
    }
    std::vector<std::string> messages() const { return m_messages.Texts(); }
};

std::string fichierDans(const QTemporaryDir& dossier, const char* nom) {
    return QDir(dossier.path()).filePath(QString::fromUtf8(nom)).toStdString();
}

// Typed key by key, as a user does, then left.
void taper(QLineEdit* champ, const char* texte) {
    champ->clear();
    QTest::keyClicks(champ, QString::fromUtf8(texte));
    emit champ->editingFinished();
}

} // namespace

TEST(ReopenExactTest, PileNameTypedWithASpace) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const std::string fichier = fichierDans(dossier, "pile.mvr");
    {
        Cadre ecrit;
        auto* page = ecrit.page<CFormPile>(kTypePile);
        ASSERT_NE(page, nullptr);
        bool ouvertPendantLaSaisie = false;
        std::string nomSaisi;
        ScopedDialogRunner runner([&](QDialog& d) {
            auto* dlg = qobject_cast<CDLOGCaracteristiquesPile*>(&d);
            if (!dlg) return int(QDialog::Rejected);
            dlg->show();
            QApplication::setActiveWindow(dlg);
            // Typed straight away, where the dialog puts the keyboard.
            QWidget* cible = QApplication::focusWidget();
            EXPECT_NE(cible, nullptr);
            QTest::keyClicks(cible ? cible : dlg, QStringLiteral("Pile D"));
            ouvertPendantLaSaisie = dlg->isVisible();
            nomSaisi = dlg->findChild<QLineEdit*>(QStringLiteral("1683"))->text().toStdString();
            if (dlg->isVisible()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            return dlg->result();
        });
        page->OnCommand(CFormEtude::kCaracteristiques);
        EXPECT_TRUE(ouvertPendantLaSaisie) << "the space is a character of the name, not a click";
        EXPECT_EQ(nomSaisi, "Pile D");
        EXPECT_EQ(page->GetPile().GetNom(), "Pile D");
        ASSERT_TRUE(ecrit.document().OnSaveDocument(fichier));
    }
    Cadre relu;
    ASSERT_TRUE(relu.document().OnOpenDocument(fichier));
    auto* page = relu.page<CFormPile>(kTypePile);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetPile().GetNom(), "Pile D");
    EXPECT_EQ(page->findChild<QLabel*>(QString::number(CFormEtude::kNom))->text(), QStringLiteral("Pile D"));
}

TEST(ReopenExactTest, BinaryFormulaNotInTheTableLeavesTheFields) {
    using Dlg = CDLOGCaracteristiquesBinaire;
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const std::string fichier = fichierDans(dossier, "binaire.mvr");
    {
        Cadre ecrit;
        auto* page = ecrit.page<CFormBinaire>(kTypeBinaire);
        ASSERT_NE(page, nullptr);
        ScopedDialogRunner runner([&](QDialog& d) {
            auto* dlg = qobject_cast<Dlg*>(&d);
            if (!dlg) return int(QDialog::Rejected);
            QLineEdit* masseB = dlg->Champ(Dlg::kMasseB);
            // A new study names its components "A" and "B": the isothermal tab does not take B for boron.
            const QString masseAvant = masseB->text();
            dlg->GetOnglets()->setCurrentIndex(1);
            EXPECT_EQ(masseB->text(), masseAvant);
            dlg->GetOnglets()->setCurrentIndex(0);

            // Toluene is in the table as C6H5CH3; C7H8 is not, and its first letter is carbon's symbol.
            taper(dlg->Champ(Dlg::kFormuleB), "C6H5CH3");
            EXPECT_EQ(masseB->text(), QStringLiteral("92.141"));
            EXPECT_NE(dlg->Champ(Dlg::kTB)->text(), QStringLiteral("0"));
            const QString champs[] = {masseB->text(), dlg->Champ(Dlg::kTB)->text(),
                                      dlg->Champ(Dlg::kLB)->text()};
            EXPECT_TRUE(ecrit.messages().empty());
            taper(dlg->Champ(Dlg::kFormuleB), "C7H8");
            EXPECT_EQ(masseB->text(), champs[0]);
            EXPECT_EQ(dlg->Champ(Dlg::kTB)->text(), champs[1]);
            EXPECT_EQ(dlg->Champ(Dlg::kLB)->text(), champs[2]);
            EXPECT_EQ(dlg->Champ(Dlg::kFormuleB)->text(), QStringLiteral("C7H8"));
            EXPECT_EQ(ecrit.messages().size(), 1u);
            if (!ecrit.messages().empty()) {
                EXPECT_NE(ecrit.messages().back().find("« C7H8 »"), std::string::npos);
            }
            // The formula stays as typed, with the values typed beside it.
            taper(dlg->Champ(Dlg::kFormuleA), "C6H6");
            taper(masseB, "92,14");
            dlg->Radio(Dlg::kIdeal)->click();
            dlg->accept();
            return dlg->result();
        });
        page->OnCommand(CFormEtude::kCaracteristiques);
        ASSERT_EQ(page->GetBinaire().GetDefini(), 1) << testing::PrintToString(ecrit.messages());
        ASSERT_TRUE(ecrit.document().OnSaveDocument(fichier));
    }
    Cadre relu;
    ASSERT_TRUE(relu.document().OnOpenDocument(fichier));
    auto* page = relu.page<CFormBinaire>(kTypeBinaire);
    ASSERT_NE(page, nullptr);
    const CBinaire& b = page->GetBinaire();
    EXPECT_EQ(b.m_formuleA, "C6H6");
    EXPECT_EQ(b.m_formuleB, "C7H8");
    EXPECT_EQ(b.m_masseB, 92.14);
}
