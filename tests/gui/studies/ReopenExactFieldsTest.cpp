// Set-up fields keep what is typed into them, through the dialog and through a document file: the cell's name
// typed with a space, a binary component whose formula the thermodynamic table does not know, and the digits
// of a typed value where a field's decimals would round it (a computed value keeps the field's usual form;
// showing the digits changes nothing: confirmed untouched, the study stays as stored and quitting asks
// nothing).

#include "core/app/TypesEtude.h"
#include "core/document/MolvariaDoc.h"
#include "core/studies/crystal/Cristal.h"
#include "core/studies/kinetics/EditionCinetique.h"
#include "core/studies/thermo/binary/Binaire.h"
#include "gui/studies/common/PageEtudeTestSupport.h"
#include "gui/studies/crystal/DLOGCaracteristiquesCristal.h"
#include "gui/studies/crystal/FormCristal.h"
#include "gui/studies/kinetics/DLOGCaracteristiquesCinetique.h"
#include "gui/studies/kinetics/DLOGCaracteristiquesMecanisme.h"
#include "gui/studies/kinetics/FormCinetique.h"
#include "gui/studies/kinetics/FormMecanisme.h"
#include "gui/studies/kinetics/GrillesCinetique.h"
#include "gui/studies/solutions/DLOGCaracteristiquesPile.h"
#include "gui/studies/solutions/FormPile.h"
#include "gui/studies/thermo/binary/DLOGCaracteristiquesBinaire.h"
#include "gui/studies/thermo/binary/FormBinaire.h"
#include "gui/ui/DialogRunner.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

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

QLineEdit* champ(QWidget* w, int id) {
    return w->findChild<QLineEdit*>(QString::number(id));
}

// Runs the page's set-up dialog of type Dlg with what `faire` does in it, then "Valider".
template <class Dlg> void miseEnPlace(CFormEtude* page, const std::function<void(Dlg&)>& faire) {
    ScopedDialogRunner runner([&](QDialog& d) {
        auto* dlg = dynamic_cast<Dlg*>(&d);
        if (!dlg) return int(QDialog::Rejected);
        faire(*dlg);
        dlg->accept();
        return dlg->result();
    });
    page->OnCommand(CFormEtude::kCaracteristiques);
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

// Experimental kinetics: initial value, temperature (°C, and in kelvin), maximum time on the page; rate
// constant, activation energy and the constants' temperature in the set-up dialog.
TEST(ReopenExactTest, TypedDigitsShownOnTheKineticsPageAndItsSetUp) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const std::string fichier = fichierDans(dossier, "cinetique.mvr");
    CCinetiqueReaction ecrite;
    {
        Cadre ecrit;
        CCinetiqueReaction r;
        r.SetNom("Hydrolyse");
        ASSERT_EQ(r.SetEquation("A = B"), 0);
        ASSERT_EQ(r.SetLoiVitesse("k*[A]"), 0);
        r.SetConstanteVitesse(0, 1.0);
        r.SetEnergieActivation(0, 50000.0);
        r.m_grandeur = CCinetiqueReaction::kConcentration;
        r.SetEspeceSuivie(1);
        r.SetDefini(1);
        // Given by a computation, not typed.
        r.SetConcentrationInitiale(1, 0.1 + 0.2);
        r.m_concentrationCatalyseur = 1.0 / 3.0;
        ecrit.document().SetSimulation(KindSimulation::cinetique, r);
        auto* page = ecrit.page<CFormCinetique>(kTypeCinetique);
        ASSERT_NE(page, nullptr);
        miseEnPlace<CDLOGCaracteristiquesCinetique>(page, [](CDLOGCaracteristiquesCinetique& dlg) {
            CADTable* k = dlg.GetTableConstantes();
            k->SetCellText(0, 0, "0,0271");
            k->SetCellText(1, 0, "52,35");
            dlg.OnTableModifiee(2);
            taper(champ(&dlg, CDLOGCaracteristiquesCinetique::kTemperature), "31,7");
        });
        taper(champ(page, CFormCinetique::kPremiereValeur), "0,0437");
        taper(champ(page, CFormCinetique::kTemperature), "31,7");
        taper(champ(page, CFormCinetique::kTempsMax), "1234,5");
        EXPECT_TRUE(ecrit.messages().empty()) << testing::PrintToString(ecrit.messages());
        ASSERT_TRUE(ecrit.document().OnSaveDocument(fichier));
        ecrite = page->GetReaction();
    }
    EXPECT_EQ(ecrite.GetConstanteVitesse(0), 0.0271);
    EXPECT_EQ(ecrite.GetConcentrationInitiale(0), 0.0437);

    Cadre relu;
    ASSERT_TRUE(relu.document().OnOpenDocument(fichier));
    auto* page = relu.page<CFormCinetique>(kTypeCinetique);
    ASSERT_NE(page, nullptr);
    struct Cas {
        int id;
        const char* attendu;
    };
    const Cas surLaPage[] = {{CFormCinetique::kPremiereValeur, "0.0437"},
                             {CFormCinetique::kTemperature, "31.7"},
                             {CFormCinetique::kTempsMax, "1.2345E+003"},
                             {CFormCinetique::kPremiereValeur + 1, "0.300"},
                             {CFormCinetique::kCatalyseur, "0.333"}};
    for (const Cas& c : surLaPage) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(champ(page, c.id)->text().toStdString(), c.attendu);
    }
    auto* unite = page->findChild<QComboBox*>(QString::number(CFormCinetique::kUniteTemperature));
    ASSERT_NE(unite, nullptr);
    unite->setCurrentIndex(0);
    emit unite->activated(0);
    EXPECT_EQ(champ(page, CFormCinetique::kTemperature)->text().toStdString(), "304.7");

    std::string constante, energie, temperature;
    miseEnPlace<CDLOGCaracteristiquesCinetique>(page, [&](CDLOGCaracteristiquesCinetique& dlg) {
        constante = dlg.GetTableConstantes()->GetCellText(0, 0);
        energie = dlg.GetTableConstantes()->GetCellText(1, 0);
        temperature = champ(&dlg, CDLOGCaracteristiquesCinetique::kTemperature)->text().toStdString();
    });
    EXPECT_EQ(constante, "0.0271");
    EXPECT_EQ(energie, "52.35");
    EXPECT_EQ(temperature, "31.7");

    // Shown with their digits and confirmed untouched, the values are the stored ones, to the last bit, and
    // nothing is left to save.
    EXPECT_FALSE(relu.QuitterDemande());
    const auto* stockee = relu.document().GetStudy<CCinetiqueReaction>(KindSimulation::cinetique);
    ASSERT_NE(stockee, nullptr);
    for (const CCinetiqueReaction* lue :
         {static_cast<const CCinetiqueReaction*>(&page->GetReaction()), stockee}) {
        const CCinetiqueReaction& r = *lue;
        EXPECT_EQ(r.GetConstanteVitesse(0), ecrite.GetConstanteVitesse(0));
        EXPECT_EQ(r.GetEnergieActivation(0), ecrite.GetEnergieActivation(0));
        EXPECT_EQ(r.m_temperatureReference, ecrite.m_temperatureReference);
        EXPECT_EQ(r.m_temperature, ecrite.m_temperature);
        EXPECT_EQ(r.m_tmax, ecrite.m_tmax);
        EXPECT_EQ(r.GetConcentrationInitiale(0), ecrite.GetConcentrationInitiale(0));
        EXPECT_EQ(r.GetConcentrationInitiale(1), 0.1 + 0.2);
        EXPECT_EQ(r.m_concentrationCatalyseur, 1.0 / 3.0);
    }
}

// Mechanism: the third step's constant in the set-up grid, a species' initial concentration and the maximum
// time on the page.
TEST(ReopenExactTest, TypedDigitsShownOnTheMechanismPageAndItsSetUp) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const std::string fichier = fichierDans(dossier, "mecanisme.mvr");
    {
        Cadre ecrit;
        CMecanisme m;
        m.SetNom("Consécutives");
        LireEtapesMecanisme(m, {{"A -> B", "13.57"}, {"B -> C", "1"}, {"C -> D", "1"}}, false, false);
        m.SetTMax(10.0);
        // Given by a computation, not typed.
        m.GetEtapes().SetConcentrationInitiale(2, 1.0 / 3.0, false);
        ecrit.document().SetSimulation(KindSimulation::mecanisme, m);
        auto* page = ecrit.page<CFormMecanisme>(kTypeMecanisme);
        ASSERT_NE(page, nullptr);
        miseEnPlace<CDLOGCaracteristiquesMecanisme>(
            page, [](CDLOGCaracteristiquesMecanisme& dlg) { dlg.GetGrille()->SetCellText(1, 2, "0,0271"); });
        page->GetGrilleEspeces()->SetCellText(0, 0, "0,0437");
        EXPECT_TRUE(page->OnTableModifiee());
        taper(champ(page, CFormMecanisme::kTempsMax), "0,0625");
        EXPECT_TRUE(ecrit.messages().empty()) << testing::PrintToString(ecrit.messages());
        ASSERT_TRUE(ecrit.document().OnSaveDocument(fichier));
        EXPECT_EQ(page->GetMecanisme().GetEtapes().GetConstante(2), 0.0271);
    }
    Cadre relu;
    ASSERT_TRUE(relu.document().OnOpenDocument(fichier));
    auto* page = relu.page<CFormMecanisme>(kTypeMecanisme);
    ASSERT_NE(page, nullptr);
    const CTableVariables* especes = page->GetGrilleEspeces();
    EXPECT_EQ(especes->GetCellText(0, 0), "0.0437");
    EXPECT_EQ(especes->GetCellText(2, 0), "0.333");
    EXPECT_EQ(champ(page, CFormMecanisme::kTempsMax)->text().toStdString(), "0.0625");
    std::vector<std::string> constantes;
    miseEnPlace<CDLOGCaracteristiquesMecanisme>(page, [&](CDLOGCaracteristiquesMecanisme& dlg) {
        for (int r = 0; r < 3; ++r)
            constantes.push_back(dlg.GetGrille()->GetCellText(1, r));
    });
    EXPECT_EQ(constantes, (std::vector<std::string>{"13.570", "1.000", "0.0271"}));

    // An untouched page and set-up keep the stored values and leave nothing to save.
    EXPECT_TRUE(page->OnTableModifiee());
    const CCinetiqueFormelleListe& e = page->GetMecanisme().GetEtapes();
    EXPECT_EQ(e.GetConstante(2), 0.0271);
    EXPECT_EQ(e.GetConcentrationInitiale(0), 0.0437);
    EXPECT_EQ(e.GetConcentrationInitiale(2), 1.0 / 3.0);
    EXPECT_EQ(page->GetMecanisme().GetTMax(), 0.0625);
    EXPECT_FALSE(relu.QuitterDemande());
}

// Crystal set-up: an atom's radius and its offsets in the motif grid, written with no decimal. An offset left
// as shown keeps its digits when another one of its row is typed.
TEST(ReopenExactTest, TypedDigitsShownInTheCrystalMotif) {
    using Dlg = CDLOGCaracteristiquesCristal;
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const std::string fichier = fichierDans(dossier, "cristal.mvr");
    const auto saisir = [](Dlg& d, int col, const char* texte) {
        CTableMotif* g = d.GetGrilleMotif();
        g->m_editCol = col;
        g->m_editRow = 0;
        g->SetCellText(col, 0, texte);
        emit g->GridMessage(CADTable::kMsgEdition, 0, 0);
    };
    {
        Cadre ecrit;
        auto* page = ecrit.page<CFormCristal>(kTypeCristal);
        ASSERT_NE(page, nullptr);
        miseEnPlace<Dlg>(page, [&](Dlg& d) {
            d.ChoisirType(0);
            d.ChoisirReseau(1);
            QLineEdit* atomes = d.Champ(Dlg::kNbAtomes);
            atomes->setText(QStringLiteral("1"));
            emit atomes->textEdited(atomes->text());
            saisir(d, CTableMotif::kRayon, "128,5");
            saisir(d, CTableMotif::kX, "70,7");
        });
        ASSERT_TRUE(ecrit.document().OnSaveDocument(fichier));
    }
    Cadre relu;
    ASSERT_TRUE(relu.document().OnOpenDocument(fichier));
    auto* page = relu.page<CFormCristal>(kTypeCristal);
    ASSERT_NE(page, nullptr);
    std::string rayon, x;
    miseEnPlace<Dlg>(page, [&](Dlg& d) {
        rayon = d.GetGrilleMotif()->GetCellText(CTableMotif::kRayon, 0);
        x = d.GetGrilleMotif()->GetCellText(CTableMotif::kX, 0);
        saisir(d, CTableMotif::kY, "10");
    });
    EXPECT_EQ(rayon, "128.5");
    EXPECT_EQ(x, "70.7");
    double px = 0, py = 0, pz = 0;
    relu.document().GetCristal().GetMotif()->GetPosition(0, 0, px, py, pz);
    EXPECT_EQ(px, 70.7);
    EXPECT_EQ(py, 10.0);
    EXPECT_EQ(relu.document().GetCristal().GetMotif()->GetRayon(0, 0), 128.5);
}
