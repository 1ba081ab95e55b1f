#include "gui/studies/thermo/calorimetry/FormCalorimetrie.h"

#include "core/app/Databases.h"
#include "core/app/Options.h"
#include "core/collections/Collection.h"
#include "core/collections/CollectionCalorimetrie.h"
#include "core/collections/CollectionEtudes.h"
#include "core/collectionfiles/CollectionKinds.h"
#include "core/document/MolvariaDoc.h"
#include "core/drawing/DocObserver.h"
#include "core/platform/DaoDatabase.h"
#include "core/species/FormulaHelpers.h"
#include "core/text/NumberFormat.h"
#include "gui/shell/PageFactory.h"
#include "gui/collections/DLOGCollection.h"
#include "gui/studies/common/GrilleBaseThermo.h"
#include "gui/studies/common/PageEtudeTestSupport.h"
#include "gui/studies/common/ReglagesEtudes.h"
#include "gui/studies/thermo/calorimetry/DLOGCalorimetre.h"
#include "gui/studies/thermo/calorimetry/DLOGCaracteristiquesCalorimetrie.h"
#include "gui/ui/DialogRunner.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include <cmath>
#include <filesystem>

namespace {

using Dlg = CDLOGCaracteristiquesCalorimetrie;

class FormCalorimetrieTest : public PageEtudeBaseFixture<CFormCalorimetrie> {
protected:
    double Valeur(int id) const { return m_page->Champ(id)->text().toDouble(); }
    bool Visible(int id) const { return m_page->Controle(id)->isVisibleTo(m_page.get()); }
    // CH4 + 2 O2 = CO2 + 2 H2O from the set-up dialog, with 0.01 mol of methane and 0.05 mol of oxygen.
    void Methane() {
        {
            ScopedDialogRunner runner([](QDialog& d) {
                if (!qobject_cast<Dlg*>(&d)) return int(QDialog::Rejected);
                reglages::ReglerCombustionMethane(d);
                d.accept();
                return d.result();
            });
            m_page->OnCommand(CFormEtude::kCaracteristiques);
        }
        ASSERT_EQ(m_page->GetEtude().GetReaction().GetSize(), 4);
        m_page->Saisir(CFormCalorimetrie::kInitial0, QStringLiteral("0,01"));
        m_page->Saisir(CFormCalorimetrie::kInitial0 + 1, QStringLiteral("0,05"));
    }
    void Onglet(int onglet) {
        qobject_cast<QTabBar*>(m_page->Controle(CFormCalorimetrie::kOnglets))->setCurrentIndex(onglet);
    }
};

TEST_F(FormCalorimetrieTest, CombustionOfMethaneOnTheFourTabs) {
    std::unique_ptr<CPageView> parFabrique(CreatePageView(CFormCalorimetrie::kPageId, m_frame.get(), nullptr));
    EXPECT_NE(dynamic_cast<CFormCalorimetrie*>(parFabrique.get()), nullptr);
    EXPECT_FALSE(m_page->Controle(CFormEtude::kTracer)->isVisibleTo(m_page.get()));
    EXPECT_FALSE(m_page->Controle(CFormEtude::kMemorisation)->isVisibleTo(m_page.get()));
    // No reaction: nothing computed.
    m_page->Saisir(CFormCalorimetrie::kTInitiale, QStringLiteral("300"));
    EXPECT_EQ(m_page->Champ(CFormCalorimetrie::kTFinale)->text(), QStringLiteral("---"));
    EXPECT_EQ(m_page->GetNbCalculs(), 0);

    QString cache;
    {
        ScopedDialogRunner runner([&](QDialog& d) {
            auto* dlg = qobject_cast<Dlg*>(&d);
            if (!dlg) {
                cache = QString::fromLatin1(d.metaObject()->className());
                return int(QDialog::Rejected);
            }
            dlg->OnCache();
            dlg->GetGrilleBase()->SetOnglet(3);
            dlg->OnFormuleChoisie(QStringLiteral("CH4"));
            EXPECT_TRUE(dlg->findChild<QPushButton*>(QString::number(Dlg::kCombustion))->isEnabled());
            dlg->OnCombustion();
            EXPECT_EQ(dlg->GetEspeces(), (std::vector<std::string>{"CH4", "O2", "CO2", "H2O"}));
            EXPECT_EQ(dlg->findChild<QLineEdit*>(QString::number(Dlg::kEquation))->text(),
                      QStringLiteral("CH4 + 2 O2 = CO2 + 2 H2O"));
            dlg->accept();
            return dlg->result();
        });
        m_page->OnCommand(CFormEtude::kCaracteristiques);
    }
    EXPECT_EQ(cache, QStringLiteral("CDLOGCacheCalorimetrie"));
    const CReaction& r = m_page->GetEtude().GetReaction();
    ASSERT_EQ(r.GetSize(), 4);
    EXPECT_EQ(m_page->GetEtude().GetType(), kTypeCalorimetrie);
    EXPECT_GT(m_page->GetEtude().GetDefini(), 0);
    EXPECT_EQ(qobject_cast<QLabel*>(m_page->Controle(CFormCalorimetrie::kNom0 + 1))->text(), QStringLiteral("2 O2"));
    EXPECT_EQ(qobject_cast<QLabel*>(m_page->Controle(CFormCalorimetrie::kSeparateur0 + 1))->text(),
              QStringLiteral(" = "));

    // Tab 0: 0.01 mol of methane burnt in excess oxygen in a 400 J/K calorimeter; one recompute per edit.
    const int avant = m_page->GetNbCalculs();
    m_page->Saisir(CFormCalorimetrie::kInitial0, QStringLiteral("0,01"));
    EXPECT_EQ(m_page->GetNbCalculs(), avant + 1);
    m_page->Saisir(CFormCalorimetrie::kInitial0 + 1, QStringLiteral("0.05"));
    EXPECT_EQ(m_page->GetNbCalculs(), avant + 2);
    // Reference: Tf = Ti - xi DrH / (C + sum n Cp) over the final amounts, no water boiling at these
    // temperatures; DrH at Ti from the field, in kJ/mol.
    const double ti = Valeur(CFormCalorimetrie::kTInitiale);
    const double dh = Valeur(CFormCalorimetrie::kDeltaH) * 1000.0;
    double cp = 400.0;
    for (int i = 0; i < r.GetSize(); ++i)
        cp += Valeur(CFormCalorimetrie::kFinal0 + i) * r.GetAt(i)->GetCp298();
    EXPECT_NEAR(Valeur(CFormCalorimetrie::kFinal0), 0.0, 1e-9);
    EXPECT_NEAR(Valeur(CFormCalorimetrie::kTFinale), ti - 0.01 * dh / cp, 1.0);
    // A text that is no number computes nothing; leaving the field names it and puts the last number back.
    m_page->Saisir(CFormCalorimetrie::kCapacite, QStringLiteral("4x"));
    EXPECT_EQ(m_page->GetNbCalculs(), avant + 2);
    const std::size_t nbMessages = m_messages.Texts().size();
    emit m_page->Champ(CFormCalorimetrie::kCapacite)->editingFinished();
    ASSERT_EQ(m_messages.Texts().size(), nbMessages + 1);
    EXPECT_EQ(m_messages.Texts().back(), "La valeur « 4x » du champ « Capacité du calorimètre » n'est pas un nombre.");
    EXPECT_EQ(m_page->Champ(CFormCalorimetrie::kCapacite)->text(), QStringLiteral("400"));
    EXPECT_EQ(m_page->GetNbCalculs(), avant + 2);

    // Tab 1: the yield is 100 and read-only; tab 2: DrU° and the final pressure; tab 3: the data.
    auto* onglets = qobject_cast<QTabBar*>(m_page->Controle(CFormCalorimetrie::kOnglets));
    onglets->setCurrentIndex(1);
    EXPECT_TRUE(m_page->Champ(CFormCalorimetrie::kRendement)->isReadOnly());
    EXPECT_EQ(m_page->Champ(CFormCalorimetrie::kRendement)->text(), QStringLiteral("100"));
    EXPECT_TRUE(Visible(CFormCalorimetrie::kTReaction));
    onglets->setCurrentIndex(2);
    EXPECT_TRUE(qobject_cast<QLabel*>(m_page->Controle(CFormCalorimetrie::kLibelleDeltaH))->text().startsWith("DrU°("));
    EXPECT_TRUE(Visible(CFormCalorimetrie::kPFinale));
    EXPECT_TRUE(Visible(CFormCalorimetrie::kPInitiale));
    EXPECT_FALSE(Visible(CFormCalorimetrie::kVolume));
    onglets->setCurrentIndex(3);
    EXPECT_TRUE(Visible(CFormCalorimetrie::IdDfH(0)));
    EXPECT_TRUE(Visible(CFormCalorimetrie::IdLvap(3)));
    EXPECT_FALSE(Visible(CFormCalorimetrie::IdLvap(0)));
    EXPECT_FALSE(Visible(CFormCalorimetrie::kInitial0));
    // The table's data in kJ/mol: methane's DfH° and water's Lvap near 298 K.
    EXPECT_NEAR(Valeur(CFormCalorimetrie::IdDfH(0)), -74.8, 1.0);
    EXPECT_NEAR(Valeur(CFormCalorimetrie::IdLvap(3)), 44.0, 4.0);
    // Typing a species' data (a comma text) gives DrH° = sum nu DfH° at once.
    const double methane = Valeur(CFormCalorimetrie::IdDfH(0)) + 10.0;
    m_page->Saisir(CFormCalorimetrie::IdDfH(0), QString::number(methane, 'f', 1).replace('.', ','));
    EXPECT_NEAR(r.GetAt(0)->GetDeltaFH298(), methane, 0.06);
    const double somme = -methane - 2 * Valeur(CFormCalorimetrie::IdDfH(1)) + Valeur(CFormCalorimetrie::IdDfH(2)) +
                         2 * Valeur(CFormCalorimetrie::IdDfH(3));
    EXPECT_NEAR(Valeur(CFormCalorimetrie::kDeltaH), somme, 0.2);
    EXPECT_EQ(qobject_cast<QLabel*>(m_page->Controle(CFormCalorimetrie::kLibelleDeltaH))->text(),
              QStringLiteral("DrH°(298) = "));

    // The calorimeter's capacity from the calibration dialog.
    onglets->setCurrentIndex(0);
    {
        ScopedDialogRunner runner([&](QDialog& d) {
            auto* dlg = qobject_cast<CDLOGCalorimetre*>(&d);
            if (!dlg) return int(QDialog::Rejected);
            dlg->Champ(CDLOGCalorimetre::kTemperatureAtteinte)->setText(QStringLiteral("40"));
            dlg->ComputeCapacite();
            return int(QDialog::Accepted);
        });
        qobject_cast<QPushButton*>(m_page->Controle(CFormCalorimetrie::kBoutonCapacite))->click();
    }
    EXPECT_EQ(m_page->Champ(CFormCalorimetrie::kCapacite)->text(), QStringLiteral("139.3"));

    // The document keeps it as its calorimetry, never as a memorised equilibrium.
    m_page->OnUpdate(kHintAvantSauvegarde, nullptr);
    ASSERT_NE(m_document->GetCalorimetrie(), nullptr);
    EXPECT_EQ(m_document->GetCalorimetrie()->GetType(), kTypeCalorimetrie);
    EXPECT_EQ(m_document->CountStoredSimulations(kTypeEquilibre), 0);

    // The conditions stay while the study changes; a new document starts again from the defaults.
    {
        ScopedDialogRunner runner([](QDialog&) { return int(QDialog::Accepted); });
        m_page->OnCommand(CFormEtude::kCaracteristiques);
    }
    EXPECT_EQ(m_page->Champ(CFormCalorimetrie::kCapacite)->text(), QStringLiteral("139.3"));
    m_document->OnNewDocument();
    m_page->OnUpdate(kHintNouveau, nullptr);
    EXPECT_EQ(m_page->Champ(CFormCalorimetrie::kCapacite)->text(), QStringLiteral("400"));

    QImage image(1100, 700, QImage::Format_RGB32);
    image.fill(Qt::white);
    m_page->render(&image);
    EXPECT_EQ(image.pixelColor(1090, 3), CFormEtude::kCouleurBande);
}

// Ti and the calorimeter's capacity typed before any reaction is chosen: the choice of the reaction, then the
// tables' data taken again, keep both, and DrH° is labelled with the typed temperature.
TEST_F(FormCalorimetrieTest, LessonPrepTypedInitialTemperatureOutlivesTheReactionChoice) {
    using F = CFormCalorimetrie;
    const auto libelle = [this] { return qobject_cast<QLabel*>(m_page->Controle(F::kLibelleDeltaH))->text(); };
    m_page->Saisir(F::kTInitiale, QStringLiteral("293,15"));
    m_page->Saisir(F::kCapacite, QStringLiteral("139,3"));
    EXPECT_EQ(libelle(), QStringLiteral("DrH°(293.15) = "));
    {
        ScopedDialogRunner runner([](QDialog& d) {
            if (!qobject_cast<Dlg*>(&d)) return int(QDialog::Rejected);
            reglages::ReglerCombustionMethane(d);
            d.accept();
            return d.result();
        });
        m_page->OnCommand(CFormEtude::kCaracteristiques);
    }
    ASSERT_EQ(m_page->GetEtude().GetReaction().GetSize(), 4);
    EXPECT_EQ(m_page->Champ(F::kTInitiale)->text(), QStringLiteral("293,15"));
    EXPECT_EQ(libelle(), QStringLiteral("DrH°(293.15) = "));
    EXPECT_EQ(m_page->Champ(F::kCapacite)->text(), QStringLiteral("139,3"));

    m_page->Saisir(F::kTInitiale, QStringLiteral("300"));
    qobject_cast<QPushButton*>(m_page->Controle(F::kTabulees))->click();
    EXPECT_EQ(m_page->Champ(F::kTInitiale)->text(), QStringLiteral("300"));
    EXPECT_EQ(libelle(), QStringLiteral("DrH°(300) = "));
    m_page->OnUpdate(kHintAvantSauvegarde, nullptr);
    const auto* stockee = dynamic_cast<const CEquilibre*>(m_document->GetCalorimetrie());
    ASSERT_NE(stockee, nullptr);
    EXPECT_EQ(stockee->GetReaction().GetTemperature(), 300.0);
    EXPECT_EQ(stockee->GetReaction().GetCapaciteCalorimetre(), 139.3);
}

// Leaving the "---" of a result not computed, by Tab, says nothing and leaves it as it is; a text typed there
// that is no number is refused and the "---" comes back, never a number nobody typed.
TEST_F(FormCalorimetrieTest, LessonPrepPlaceholderLeftUntouchedSaysNothing) {
    using F = CFormCalorimetrie;
    m_page->show();
    m_page->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_page.get()));
    QLineEdit* finale = m_page->Champ(F::kTFinale);
    ASSERT_EQ(finale->text(), QStringLiteral("---"));
    ASSERT_TRUE(finale->isEnabled());
    finale->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(finale->hasFocus());
    QTest::keyClick(finale, Qt::Key_Tab);
    EXPECT_FALSE(finale->hasFocus());
    EXPECT_TRUE(m_messages.Texts().empty());
    EXPECT_EQ(finale->text(), QStringLiteral("---"));

    finale->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(finale, QStringLiteral("abc"));
    QTest::keyClick(finale, Qt::Key_Tab);
    ASSERT_EQ(m_messages.Texts().size(), 1u);
    EXPECT_EQ(finale->text(), QStringLiteral("---"));
    m_page->OnUpdate(kHintAvantSauvegarde, nullptr);
    EXPECT_EQ(m_document->GetCalorimetrie(), nullptr);
}

// The explosion's vessel given by its volume or by its initial pressure: choosing one computes the final pressure
// at once from the value its field holds, without any edit of the field.
TEST_F(FormCalorimetrieTest, ExplosionFollowsChoice) {
    using F = CFormCalorimetrie;
    Methane();
    Onglet(2);
    // Values waiting in the field of the choice not taken: their edits compute with the other one.
    m_page->Saisir(F::kVolume, QStringLiteral("2"));
    const QString parPression = m_page->Champ(F::kPFinale)->text();
    struct Cas {
        const char* nom;
        int radio;
        const char* pInitiale;
        double volume;
        double pression;
    };
    const Cas cas[] = {
        {"Volume du réacteur, 2 L", F::kRadioVolume, nullptr, 2.0, 0.0},
        {"Pression initiale, 1 bar", F::kRadioPression, nullptr, 0.0, 1.0},
        {"Volume du réacteur, 2 L, 3 bar en attente", F::kRadioVolume, "3", 2.0, 0.0},
        {"Pression initiale, 3 bar", F::kRadioPression, nullptr, 0.0, 3.0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        if (c.pInitiale) m_page->Saisir(F::kPInitiale, QString::fromUtf8(c.pInitiale));
        const int avant = m_page->GetNbCalculs();
        qobject_cast<QRadioButton*>(m_page->Controle(c.radio))->click();
        EXPECT_EQ(m_page->GetNbCalculs(), avant + 1);
        EXPECT_EQ(Visible(F::kVolume), c.volume > 0);
        EXPECT_EQ(Visible(F::kPInitiale), c.pression > 0);
        // Reference: the bomb balance of the reaction with that vessel and the DrU° the tab shows.
        CReaction bilan(m_page->GetEtude().GetReaction());
        bilan.SetPression(c.pression);
        bilan.SetVolume(c.volume);
        double tf = 0.0, pf = 0.0;
        ASSERT_TRUE(bilan.CalcExplosion(m_page->GetCalcul().GetDeltaH(), 298, 400, 1.0, tf, pf));
        EXPECT_EQ(m_page->Champ(F::kPFinale)->text().toStdString(),
                  pf > 100 ? FormatNombreFixe0(pf) : FormatNombreFixe1(pf));
        EXPECT_EQ(m_page->Champ(F::kTFinale)->text().toStdString(), FormatNombreFixe1(tf));
    }
    EXPECT_NE(m_page->Champ(F::kPFinale)->text(), parPression);
}

// On the page: one species' DfH° typed on the data tab changes that value alone, the others keeping the digits
// of the table behind the one decimal the edits show; one "Chauffé" box clicked on the self-sustaining tab, whose
// boxes show the reactants ticked, changes what that tab counts and none of the species' flags.
TEST_F(FormCalorimetrieTest, OneEditOneValueOnThePage) {
    using F = CFormCalorimetrie;
    Methane();
    const CReaction& r = m_page->GetEtude().GetReaction();
    std::vector<double> dfh, cp;
    for (int i = 0; i < r.GetSize(); ++i) {
        dfh.push_back(r.GetAt(i)->GetDeltaFH298());
        cp.push_back(r.GetAt(i)->GetCp298());
    }
    // Water is a product: unticked on the calorimetry tab, it stays so whatever the other tab shows.
    Onglet(0);
    qobject_cast<QCheckBox*>(m_page->Controle(F::IdChauffe(3)))->click();
    ASSERT_EQ(r.GetAt(3)->GetChauffe(), 0);
    Onglet(1);
    ASSERT_TRUE(qobject_cast<QCheckBox*>(m_page->Controle(F::IdChauffe(0)))->isChecked());
    qobject_cast<QCheckBox*>(m_page->Controle(F::IdChauffe(0)))->click();
    const auto coche = [this](int i) { return qobject_cast<QCheckBox*>(m_page->Controle(F::IdChauffe(i)))->isChecked(); };
    // Amounts whose heat capacities weigh against the calorimeter's.
    m_page->Saisir(F::kInitial0, QStringLiteral("1"));
    m_page->Saisir(F::kInitial0 + 1, QStringLiteral("2"));
    for (int onglet : {1, 0, 2, 1}) {
        SCOPED_TRACE(onglet);
        Onglet(onglet);
        EXPECT_EQ(r.GetAt(0)->GetChauffe(), 1);
        EXPECT_EQ(r.GetAt(1)->GetChauffe(), 1);
        EXPECT_EQ(r.GetAt(2)->GetChauffe(), 1);
        EXPECT_EQ(r.GetAt(3)->GetChauffe(), 0);
        EXPECT_EQ(coche(0), onglet != 1);
        EXPECT_EQ(coche(1), true);
        EXPECT_EQ(coche(3), false);
        if (onglet != 1) continue;
        // The balance heats the oxygen alone, as the tab shows.
        CReaction bilan(r);
        bilan.GetAt(0)->SetChauffe(0);
        bilan.SetTemperature(298);
        double tf = 0.0;
        ASSERT_TRUE(bilan.CalcAutoEntretenue(m_page->GetCalcul().GetDeltaH(), 298, 400, tf));
        EXPECT_EQ(m_page->Champ(F::kTFinale)->text().toStdString(), FormatNombreFixe1(tf));
        double chauffe = 0.0;
        bilan.GetAt(0)->SetChauffe(1);
        ASSERT_TRUE(bilan.CalcAutoEntretenue(m_page->GetCalcul().GetDeltaH(), 298, 400, chauffe));
        ASSERT_NE(FormatNombreFixe1(chauffe), FormatNombreFixe1(tf)) << "the methane's heat capacity weighs nothing";
    }

    Onglet(3);
    m_page->Saisir(F::IdDfH(0), QStringLiteral("-50"));
    double somme = 0.0;
    for (int i = 0; i < r.GetSize(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.GetAt(i)->GetDeltaFH298(), i == 0 ? -50.0 : dfh[std::size_t(i)]);
        EXPECT_EQ(r.GetAt(i)->GetCp298(), cp[std::size_t(i)]);
        somme += r.GetAt(i)->GetCoefficient() * r.GetAt(i)->GetDeltaFH298();
    }
    EXPECT_NEAR(r.GetDeltaRH(), somme, 1e-12);
    EXPECT_NEAR(m_page->GetCalcul().GetDeltaH(), somme, 1e-12);
}

TEST_F(FormCalorimetrieTest, StudyFromACollectionTakesItsDataFromTheTable) {
    // A calorimetry collection of one combustion, remembered in the frame's options database.
    namespace fs = std::filesystem;
    const fs::path share = fs::path(MOLVARIA_SHARE_DIR) / "Bases";
    const fs::path bases = fs::path(m_dir.path().toStdString()) / "Bases";
    RegisterCollectionsEtudes();
    const std::string chemin = (bases / "calorimetrie.mdb").string();
    std::string erreur;
    ASSERT_TRUE(CopyCollectionTemplate(kTypeCalorimetrie, (share / "Modèles").string(), chemin, erreur)) << erreur;
    CEquilibre stockee;
    stockee.SetType(kTypeCalorimetrie);
    stockee.SetEquation("CH4 + 2 O2 = CO2 + 2 H2O");
    stockee.SetNom("Méthane");
    ASSERT_GT(AddCalorimetrie(chemin, stockee), 0);
    ASSERT_TRUE(SetOptionChemin(kTypeCalorimetrie, chemin));

    {
        ScopedDialogRunner runner([](QDialog& d) {
            auto* dlg = qobject_cast<CDLOGCollection*>(&d);
            if (!dlg) return int(QDialog::Rejected);
            dlg->GetArbre()->setCurrentItem(dlg->GetArbre()->topLevelItem(0)->child(0));
            return int(QDialog::Accepted);
        });
        m_page->OnCommand(CFormEtude::kCollection);
    }
    const CEquilibre& e = m_page->GetEtude();
    EXPECT_EQ(e.GetNom(), "Méthane");
    EXPECT_EQ(e.GetType(), kTypeCalorimetrie);
    EXPECT_EQ(e.GetIndexMemoire(), -1);
    ASSERT_EQ(e.GetReaction().GetSize(), 4);
    // DrCp° = sum nu Cp° of the table's species, at once and without any edit.
    const CReaction& r = e.GetReaction();
    double cp = 0.0;
    for (int i = 0; i < r.GetSize(); ++i)
        cp += r.GetAt(i)->GetCoefficient() * r.GetAt(i)->GetCp298();
    EXPECT_GT(std::fabs(cp), 1.0);
    EXPECT_NEAR(Valeur(CFormCalorimetrie::kDeltaCp), cp, 0.051);
    EXPECT_NE(m_page->Champ(CFormCalorimetrie::kTFinale)->text(), QStringLiteral("---"));
}

} // namespace
