// The calorimetry page keeps what was typed: temperatures with the tenth of a kelvin a measurement has, the
// yield across the self-sustaining tab, and, through a saved document, the conditions and the amounts whole.

#include "core/app/TypesEtude.h"
#include "core/document/MolvariaDoc.h"
#include "core/drawing/DocObserver.h"
#include "core/studies/thermo/calorimetry/CapaciteCalorimetre.h"
#include "core/text/NumberFormat.h"
#include "gui/app/PageTable.h"
#include "gui/studies/common/ChiffresAffiches.h"
#include "gui/studies/common/GrilleBaseThermo.h"
#include "gui/studies/common/PageEtudeTestSupport.h"
#include "gui/studies/thermo/calorimetry/DLOGCalorimetre.h"
#include "gui/studies/thermo/calorimetry/DLOGCaracteristiquesCalorimetrie.h"
#include "gui/studies/thermo/calorimetry/FormCalorimetrie.h"
#include "gui/ui/DialogRunner.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <utility>

namespace {

// The frame and its document, driven from a plain test of the suite that other round trips share.
class PageCalorimetrie : public PageEtudeBaseDocumentFixture {
public:
    void TestBody() override {}
    void Monter() { SetUp(); }
    void Demonter() { TearDown(); }

    CFormCalorimetrie* Page() {
        m_frame->ShowStudyPage(kTypeCalorimetrie);
        QApplication::processEvents();
        return dynamic_cast<CFormCalorimetrie*>(m_frame->FindPage(FindPageByStudyCode(kTypeCalorimetrie)->pageId));
    }
    double Valeur(int id) {
        double v = 0.0;
        EXPECT_TRUE(LireNombreSaisi(Page()->Champ(id)->text().toStdString(), v)) << Page()->Champ(id)->text().toStdString();
        return v;
    }
    void Onglet(int onglet) {
        Page()->findChild<QTabBar*>()->setCurrentIndex(onglet);
        QApplication::processEvents();
    }
    // The study's reaction set up as the combustion of that fuel, in the set-up dialog.
    void Combustion(const char* combustible) {
        ScopedDialogRunner runner([combustible](QDialog& d) {
            auto* dlg = qobject_cast<CDLOGCaracteristiquesCalorimetrie*>(&d);
            if (!dlg) return int(QDialog::Rejected);
            dlg->GetGrilleBase()->SetOnglet(3);
            dlg->OnFormuleChoisie(QString::fromUtf8(combustible));
            dlg->OnCombustion();
            dlg->accept();
            return dlg->result();
        });
        Page()->OnCommand(CFormEtude::kCaracteristiques);
    }
    // "Simulation étudiée..." confirmed as it opens.
    void ValiderReglage() {
        ScopedDialogRunner runner([](QDialog& d) {
            d.accept();
            return d.result();
        });
        Page()->OnCommand(CFormEtude::kCaracteristiques);
    }
    // The document as a file holds it.
    QByteArray Octets() {
        const QString fichier = QDir(m_dir.path()).filePath(QStringLiteral("Octets.mvr"));
        EXPECT_TRUE(m_document->OnSaveDocument(fichier.toStdString()));
        QFile f(fichier);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    void Reouvrir() {
        const std::string fichier = QDir(m_dir.path()).filePath(QStringLiteral("Calorimetrie.mvr")).toStdString();
        ASSERT_TRUE(m_document->OnSaveDocument(fichier));
        m_document->OnNewDocument();
        ASSERT_TRUE(m_document->OnOpenDocument(fichier));
        QApplication::processEvents();
    }
};

} // namespace

TEST(ReopenExactTest, CalorimetryKeepsTypedTemperatures) {
    PageCalorimetrie f;
    f.Monter();
    using Page = CFormCalorimetrie;
    {
        ScopedDialogRunner runner([](QDialog& d) {
            auto* dlg = qobject_cast<CDLOGCaracteristiquesCalorimetrie*>(&d);
            if (!dlg) return int(QDialog::Rejected);
            dlg->GetGrilleBase()->SetOnglet(3);
            dlg->OnFormuleChoisie(QStringLiteral("CH4"));
            dlg->OnCombustion();
            dlg->accept();
            return dlg->result();
        });
        f.Page()->OnCommand(CFormEtude::kCaracteristiques);
    }
    ASSERT_EQ(f.Page()->GetEtude().GetReaction().GetSize(), 4);
    f.Page()->Saisir(Page::kInitial0, QStringLiteral("0,0154321"));
    f.Page()->Saisir(Page::kInitial0 + 1, QStringLiteral("0,7654321"));
    f.Page()->Saisir(Page::kTInitiale, QStringLiteral("293,15"));
    f.Page()->Saisir(Page::kCapacite, QStringLiteral("1000"));
    // The computed final temperature keeps its tenth of a kelvin.
    const QString calculee = f.Page()->Champ(Page::kTFinale)->text();
    EXPECT_TRUE(calculee.contains(QLatin1Char('.')) || calculee.contains(QLatin1Char(','))) << calculee.toStdString();

    // A measured final temperature and a typed yield survive another tab shown and back (the energy tab is left
    // out: leaving it computes the enthalpy again, and the final temperature with it).
    f.Page()->Saisir(Page::kRendement, QStringLiteral("87,654"));
    f.Page()->Saisir(Page::kTFinale, QStringLiteral("298,5"));
    for (int autre : {1, 3}) {
        SCOPED_TRACE(autre);
        f.Onglet(autre);
        f.Onglet(0);
        EXPECT_DOUBLE_EQ(f.Valeur(Page::kTFinale), 298.5);
        EXPECT_DOUBLE_EQ(f.Valeur(Page::kRendement), 87.654);
    }

    // Saved and reopened: the conditions and the amounts come back as typed.
    f.Page()->Saisir(Page::kCapacite, QStringLiteral("100"));
    f.Reouvrir();
    ASSERT_EQ(f.Page()->GetEtude().GetReaction().GetSize(), 4);
    EXPECT_DOUBLE_EQ(f.Valeur(Page::kTInitiale), 293.15);
    EXPECT_DOUBLE_EQ(f.Valeur(Page::kCapacite), 100.0);
    // An edit elsewhere stores the amounts whole.
    f.Page()->Saisir(Page::kTInitiale, QStringLiteral("293,15"));
    f.Reouvrir();
    const CReaction& r = f.Page()->GetEtude().GetReaction();
    EXPECT_DOUBLE_EQ(r.GetAt(0)->GetQuantiteInitiale(), 0.0154321);
    EXPECT_DOUBLE_EQ(r.GetAt(1)->GetQuantiteInitiale(), 0.7654321);
    EXPECT_DOUBLE_EQ(f.Valeur(Page::kTInitiale), 293.15);
    EXPECT_DOUBLE_EQ(f.Valeur(Page::kCapacite), 100.0);
    f.Demonter();
}

// Values typed or obtained on the page before any reaction is chosen are the document's: quitting asks about them
// and a saved document shows them again, the calorimeter's capacity whole behind its one decimal.
TEST(ReopenExactTest, CalorimetryTypedBeforeDefinedIsKeptAndAsks) {
    using Page = CFormCalorimetrie;
    struct Cas {
        const char* nom;
        std::function<void(PageCalorimetrie&)> saisir;
        const char* affiche;
        double capacite;
    };
    const Cas cas[] = {
        {"100 mL à 25 °C + 100 mL à 60 °C, 40 °C atteints",
         [](PageCalorimetrie& f) {
             ScopedDialogRunner runner([](QDialog& d) {
                 auto* dlg = qobject_cast<CDLOGCalorimetre*>(&d);
                 if (!dlg) return int(QDialog::Rejected);
                 dlg->Champ(CDLOGCalorimetre::kTemperatureAtteinte)->setText(QStringLiteral("40"));
                 emit dlg->Champ(CDLOGCalorimetre::kTemperatureAtteinte)->textEdited(QStringLiteral("40"));
                 dlg->accept();
                 return dlg->result();
             });
             f.Page()->findChild<QPushButton*>(QString::number(Page::kBoutonCapacite))->click();
         },
         "139.3", -418.0 + 418.0 * 20 / 15},
        {"250 tapé", [](PageCalorimetrie& f) { f.Page()->Saisir(Page::kCapacite, QStringLiteral("250")); }, "250",
         250.0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        PageCalorimetrie f;
        f.Monter();
        ASSERT_LE(f.Page()->GetEtude().GetDefini(), 0);
        EXPECT_FALSE(f.QuitterDemande()) << "a page only looked at asks nothing";
        c.saisir(f);
        EXPECT_EQ(f.Page()->Champ(Page::kCapacite)->text(), QString::fromUtf8(c.affiche));
        EXPECT_TRUE(f.QuitterDemande());
        f.Reouvrir();
        EXPECT_EQ(f.Page()->Champ(Page::kCapacite)->text(), QString::fromUtf8(c.affiche));
        EXPECT_DOUBLE_EQ(f.Page()->GetCalcul().GetCapacite(), c.capacite);
        EXPECT_FALSE(f.QuitterDemande()) << "reopened and looked at, it asks to be saved";
        // A reaction chosen afterwards computes with the capacity whole.
        f.Combustion("H2");
        ASSERT_GT(f.Page()->GetEtude().GetDefini(), 0);
        EXPECT_DOUBLE_EQ(f.Page()->GetCalcul().GetCapacite(), c.capacite);
        f.Demonter();
    }
}

// "Simulation étudiée..." confirmed untouched keeps what the page shows, and a final temperature typed on the page
// is kept with the enthalpy it gave: the study as saved shows again.
TEST(ReopenExactTest, CalorimetryTypedBeforeDefinedSurvivesTheSetUpAndAReopening) {
    using Page = CFormCalorimetrie;
    PageCalorimetrie f;
    f.Monter();
    f.Combustion("H2");
    ASSERT_GT(f.Page()->GetEtude().GetDefini(), 0);
    f.Page()->Saisir(Page::kInitial0, QStringLiteral("0,01"));
    f.Page()->Saisir(Page::kInitial0 + 1, QStringLiteral("0,01"));
    f.Page()->Saisir(Page::kCapacite, QStringLiteral("100"));
    f.Page()->Saisir(Page::kTInitiale, QStringLiteral("293,15"));
    const QString tf = f.Page()->Champ(Page::kTFinale)->text();
    for (const bool rouvert : {false, true}) {
        SCOPED_TRACE(rouvert ? "rouvert" : "tel quel");
        if (rouvert) f.Reouvrir();
        f.ValiderReglage();
        EXPECT_DOUBLE_EQ(f.Valeur(Page::kTInitiale), 293.15);
        EXPECT_DOUBLE_EQ(f.Valeur(Page::kInitial0), 0.01);
        EXPECT_DOUBLE_EQ(f.Valeur(Page::kInitial0 + 1), 0.01);
        EXPECT_EQ(f.Page()->Champ(Page::kTFinale)->text(), tf);
        EXPECT_DOUBLE_EQ(f.Page()->GetEtude().GetReaction().GetTemperature(), 293.15);
        EXPECT_EQ(f.QuitterDemande(), !rouvert) << "a set-up confirmed untouched is no change";
    }
    // The final temperature measured: the enthalpy follows it, and both come back.
    f.Page()->Saisir(Page::kTFinale, QStringLiteral("2100,55"));
    const QString deltaH = f.Page()->Champ(Page::kDeltaH)->text();
    EXPECT_TRUE(f.QuitterDemande());
    f.Reouvrir();
    EXPECT_DOUBLE_EQ(f.Valeur(Page::kTFinale), 2100.55);
    EXPECT_EQ(f.Page()->Champ(Page::kDeltaH)->text(), deltaH);
    EXPECT_FALSE(f.QuitterDemande());
    f.Demonter();
}

// A capacity the calibration gave shows with its one decimal wherever the page shows it again: after a set-up
// that changes the reaction, and in the document saved and reopened, used whole behind its text; no field of the
// page shows a value's binary noise.
TEST(ReopenExactTest, CalorimetryFieldsShowNoNoiseAfterSetUpAndReopening) {
    using Page = CFormCalorimetrie;
    PageCalorimetrie f;
    f.Monter();
    {
        // 200 mL at 20 °C, 100 mL added at 60 °C, 32.5 °C reached.
        ScopedDialogRunner runner([](QDialog& d) {
            auto* dlg = qobject_cast<CDLOGCalorimetre*>(&d);
            if (!dlg) return int(QDialog::Rejected);
            for (auto [id, texte] : {std::pair{int(CDLOGCalorimetre::kVolumeInitial), "200"},
                                     std::pair{int(CDLOGCalorimetre::kTemperatureInitiale), "20"},
                                     std::pair{int(CDLOGCalorimetre::kVolumeAjoute), "100"},
                                     std::pair{int(CDLOGCalorimetre::kTemperatureAjout), "60"},
                                     std::pair{int(CDLOGCalorimetre::kTemperatureAtteinte), "32.5"}}) {
                dlg->Champ(id)->setText(QString::fromUtf8(texte));
                emit dlg->Champ(id)->textEdited(dlg->Champ(id)->text());
            }
            dlg->accept();
            return dlg->result();
        });
        f.Page()->findChild<QPushButton*>(QString::number(Page::kBoutonCapacite))->click();
    }
    EtalonnageCalorimetre etalonnage;
    etalonnage.volumeInitialMl = 200.0;
    etalonnage.temperatureInitiale = 20.0;
    etalonnage.volumeAjouteMl = 100.0;
    etalonnage.temperatureAjout = 60.0;
    etalonnage.temperatureAtteinte = 32.5;
    const double capacite = CalculerCapaciteCalorimetre(etalonnage);
    ASSERT_NE(capacite, 83.6) << "the calibration no longer gives a value with noise: the test shows nothing";
    EXPECT_EQ(f.Page()->Champ(Page::kCapacite)->text(), QStringLiteral("83.6"));
    EXPECT_EQ(f.Page()->GetCalcul().GetCapacite(), capacite);

    // H+ + HO- = H2O chosen in the set-up.
    {
        ScopedDialogRunner runner([](QDialog& d) {
            auto* dlg = qobject_cast<CDLOGCaracteristiquesCalorimetrie*>(&d);
            if (!dlg) return int(QDialog::Rejected);
            for (const char* formule : {"H+", "HO-", "H2O"}) {
                dlg->OnFormuleChoisie(QString::fromUtf8(formule));
                dlg->OnAjouter();
            }
            dlg->accept();
            return dlg->result();
        });
        f.Page()->OnCommand(CFormEtude::kCaracteristiques);
    }
    ASSERT_GT(f.Page()->GetEtude().GetDefini(), 0);
    ASSERT_EQ(f.Page()->GetEtude().GetReaction().GetSize(), 3);
    for (const bool rouvert : {false, true}) {
        SCOPED_TRACE(rouvert ? "rouvert" : "après la mise en place");
        if (rouvert) f.Reouvrir();
        EXPECT_EQ(f.Page()->Champ(Page::kCapacite)->text(), QStringLiteral("83.6"));
        EXPECT_EQ(f.Page()->GetCalcul().GetCapacite(), capacite);
        EXPECT_EQ(f.Page()->GetEtude().GetReaction().GetCapaciteCalorimetre(), capacite);
        for (int onglet = 0; onglet < 4; ++onglet) {
            f.Onglet(onglet);
            const auto bruites = chiffres::NombresBruites(*f.Page());
            EXPECT_TRUE(bruites.empty()) << "tab " << onglet << ": " << bruites.front();
        }
        f.Onglet(0);
    }
    f.Demonter();
}

// Methane burnt in a calorimeter, the reaction temperature set to 500 K on its tab, walked through the four tabs in
// every order and back to the first: on each visit the shared field shows what its label names (or what the
// teacher typed on that very tab), and the tab's results come from it; the document's bytes are those of before
// the walk, and the document saved and reopened shows every tab the same.
TEST(ReopenExactTest, CalorimetryEnthalpyFollowsTabLabel) {
    using Page = CFormCalorimetrie;
    struct Cas {
        const char* nom;
        const char* dfhMethane;  // typed on the data tab, or nothing
        const char* deltaUTape;  // typed into the shared field on the explosion tab, or nothing
    };
    const Cas cas[] = {
        {"valeurs des tables", nullptr, nullptr},
        {"DfH° du méthane tapé", "-50", nullptr},
        {"DfH° tapé et DrU° tapé", "-50", "-800"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        PageCalorimetrie f;
        f.Monter();
        f.Combustion("CH4");
        ASSERT_EQ(f.Page()->GetEtude().GetReaction().GetSize(), 4);
        f.Page()->Saisir(Page::kInitial0, QStringLiteral("0,01"));
        f.Page()->Saisir(Page::kInitial0 + 1, QStringLiteral("0,05"));
        f.Onglet(1);
        f.Page()->Saisir(Page::kTReaction, QStringLiteral("500"));
        if (c.dfhMethane) {
            f.Onglet(3);
            f.Page()->Saisir(Page::IdDfH(0), QString::fromUtf8(c.dfhMethane));
        }
        if (c.deltaUTape) {
            f.Onglet(2);
            f.Page()->Saisir(Page::kDeltaH, QString::fromUtf8(c.deltaUTape));
        }
        f.Onglet(0);

        // Reference, from the species' data: DrH°(298) = sum nu DfH°, DrCp° = sum nu Cp°, dn over the gases
        // (water is liquid at 298 K); Kirchhoff with the water's vaporisation on the way to 500 K; DrU° = DrH° - RT dn.
        const CReaction& donnees = f.Page()->GetEtude().GetReaction();
        double h298 = 0.0, cp = 0.0, dn = 0.0, lvap = 0.0;
        for (int i = 0; i < donnees.GetSize(); ++i) {
            const CEspeceReaction& e = *donnees.GetAt(i);
            h298 += e.GetCoefficient() * e.GetDeltaFH298();
            cp += e.GetCoefficient() * e.GetCp298();
            if (e.m_formule == "H2O") lvap = e.GetCoefficient() * e.GetDeltaHVap();
            else dn += e.GetCoefficient();
        }
        ASSERT_EQ(dn, -2.0);
        if (c.dfhMethane) {
            ASSERT_EQ(donnees.GetAt(0)->GetDeltaFH298(), -50.0);
        }
        const std::array<double, 4> attendus = {h298, h298 + 202 * cp / 1000 + lvap, h298 - 8.314 * 298 / 1000 * dn,
                                                 h298};
        const std::array<const char*, 4> libelles = {"DrH°(298) = ", "DrH°(500) = ", "DrU°(298) = ", "DrH°(298) = "};

        // What one tab shows, checked against its own computation.
        using Vue = std::array<QString, 6>;
        const auto texte = [&f](int id) { return f.Page()->Champ(id)->text(); };
        const auto libelle = [&f](int id) { return qobject_cast<QLabel*>(f.Page()->Controle(id))->text(); };
        const auto verifier = [&](int onglet) {
            SCOPED_TRACE("onglet " + std::to_string(onglet));
            double h = attendus[std::size_t(onglet)];
            if (c.deltaUTape && onglet == 2) {
                EXPECT_EQ(texte(Page::kDeltaH), QString::fromUtf8(c.deltaUTape));
                h = ParseNombre(c.deltaUTape);
            } else {
                EXPECT_EQ(texte(Page::kDeltaH).toStdString(), FormatNombreFixe1(h));
                EXPECT_NEAR(f.Page()->GetCalcul().GetDeltaH(), h, 1e-9);
            }
            EXPECT_EQ(libelle(Page::kLibelleDeltaH), QString::fromUtf8(libelles[std::size_t(onglet)]));
            EXPECT_EQ(libelle(Page::kLibelleDeltaCp), QString::fromUtf8(onglet == 2 ? "DrCv° = " : "DrCp° = "));
            EXPECT_EQ(texte(Page::kDeltaCp).toStdString(), FormatNombreFixe1(onglet == 2 ? cp - 8.314 * dn : cp));
            CReaction bilan(donnees);
            bilan.SetTemperature(298);
            double tf = 0.0, pf = 0.0;
            switch (onglet) {
            case 0: EXPECT_TRUE(bilan.CalcTemperatureFinale(h, 298, 400, 1.0, tf)); break;
            case 1: EXPECT_TRUE(bilan.CalcAutoEntretenue(h, 298, 400, tf)); break;
            case 2:
                bilan.SetPression(1.0);
                bilan.SetVolume(0.0);
                EXPECT_TRUE(bilan.CalcExplosion(h, 298, 400, 1.0, tf, pf));
                EXPECT_EQ(texte(Page::kPFinale).toStdString(),
                          pf > 100 ? FormatNombreFixe0(pf) : FormatNombreFixe1(pf));
                break;
            default: break;
            }
            if (onglet < 3) {
                EXPECT_EQ(texte(Page::kTFinale).toStdString(), FormatNombreFixe1(tf));
            }
            return Vue{libelle(Page::kLibelleDeltaH), texte(Page::kDeltaH), texte(Page::kTFinale),
                       texte(Page::kPFinale), libelle(Page::kLibelleDeltaCp), texte(Page::kDeltaCp)};
        };

        std::map<int, Vue> vues;
        std::array<int, 4> ordre = {0, 1, 2, 3};
        do {
            SCOPED_TRACE(std::to_string(ordre[0]) + std::to_string(ordre[1]) + std::to_string(ordre[2]) +
                         std::to_string(ordre[3]));
            f.Onglet(ordre[0]);
            const QByteArray avant = f.Octets();
            for (int onglet : {ordre[1], ordre[2], ordre[3], ordre[0]}) {
                f.Onglet(onglet);
                vues[onglet] = verifier(onglet);
            }
            EXPECT_TRUE(f.Octets() == avant) << "a walk through the tabs changed the document";
        } while (std::next_permutation(ordre.begin(), ordre.end()));

        f.Reouvrir();
        for (int onglet : {3, 2, 1, 0}) {
            SCOPED_TRACE("rouvert, onglet " + std::to_string(onglet));
            f.Onglet(onglet);
            EXPECT_EQ(verifier(onglet), vues[onglet]);
        }
        f.Demonter();
    }
}

// What the teacher set on one tab, kept through the walks of the tabs: the inert's heat capacity typed (nitrogen's
// shown at constant volume on the explosion tab), a reactant unticked on the self-sustaining tab. The document's
// bytes after a walk back to that tab are those of before; saved and reopened, every tab shows the same.
TEST(ReopenExactTest, CalorimetryTypedValuesKeptThroughTabs) {
    using Page = CFormCalorimetrie;
    struct Cas {
        const char* nom;
        int inerte;             // chosen in the list, 0 none
        int onglet;             // where the teacher acts
        const char* capacite;   // typed for the inert, or nothing
        bool decocherMethane;   // the methane's box clicked
    };
    const Cas cas[] = {
        {"Cp° du diazote tapé", CCalorimetrie::kDiazote, 0, "30", false},
        {"Cv° du diazote tapé", CCalorimetrie::kDiazote, 2, "25.5", false},
        {"Cp° de la silice tapé", CCalorimetrie::kSilice, 1, "50", false},
        {"méthane décoché sur l'onglet auto-entretenue", CCalorimetrie::kAucun, 1, nullptr, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        PageCalorimetrie f;
        f.Monter();
        f.Combustion("CH4");
        ASSERT_EQ(f.Page()->GetEtude().GetReaction().GetSize(), 4);
        f.Page()->Saisir(Page::kInitial0, QStringLiteral("0,01"));
        f.Page()->Saisir(Page::kInitial0 + 1, QStringLiteral("0,05"));
        if (c.inerte != CCalorimetrie::kAucun) {
            auto* liste = qobject_cast<QComboBox*>(f.Page()->Controle(Page::kInerte));
            liste->setCurrentIndex(c.inerte);
            emit liste->activated(c.inerte);
        }
        f.Onglet(c.onglet);
        if (c.capacite) f.Page()->Saisir(Page::kCapaciteInerte, QString::fromUtf8(c.capacite));
        if (c.decocherMethane) qobject_cast<QCheckBox*>(f.Page()->Controle(Page::IdChauffe(0)))->click();

        // Each tab's texts, taken on the walk and compared after reopening.
        using Vue = std::array<QString, 4>;
        const auto vue = [&f] {
            return Vue{f.Page()->Champ(Page::kCapaciteInerte)->text(), f.Page()->Champ(Page::kTFinale)->text(),
                       f.Page()->Champ(Page::kPFinale)->text(),
                       qobject_cast<QCheckBox*>(f.Page()->Controle(Page::IdChauffe(0)))->isChecked()
                           ? QStringLiteral("chauffé")
                           : QStringLiteral("non chauffé")};
        };
        const Vue tape = vue();
        const QByteArray avant = f.Octets();
        std::map<int, Vue> vues;
        for (int onglet : {0, 1, 2, 3, c.onglet}) {
            SCOPED_TRACE("onglet " + std::to_string(onglet));
            f.Onglet(onglet);
            vues[onglet] = vue();
            const bool memeNature = (onglet == 2) == (c.onglet == 2);
            if (c.capacite && onglet < 3) {
                const double saisie = ParseNombre(c.capacite);
                const double attendu = memeNature || c.inerte != CCalorimetrie::kDiazote
                                           ? saisie
                                           : (onglet == 2 ? saisie - 8.314 : saisie + 8.314);
                EXPECT_NEAR(f.Page()->GetCalcul().GetCapaciteInerte(), attendu, 1e-12);
                if (memeNature || c.inerte != CCalorimetrie::kDiazote) {
                    EXPECT_EQ(vues[onglet][0], QString::fromUtf8(c.capacite));
                }
            }
            if (c.decocherMethane && onglet < 3) {
                EXPECT_EQ(vues[onglet][3], onglet == 1 ? QStringLiteral("non chauffé") : QStringLiteral("chauffé"));
                EXPECT_EQ(f.Page()->GetEtude().GetReaction().GetAt(0)->GetChauffe(), 1);
            }
        }
        EXPECT_EQ(vue(), tape);
        EXPECT_TRUE(f.Octets() == avant) << "a walk through the tabs changed the document";

        f.Reouvrir();
        for (int onglet : {c.onglet, 3, 2, 1, 0}) {
            SCOPED_TRACE("rouvert, onglet " + std::to_string(onglet));
            f.Onglet(onglet);
            EXPECT_EQ(vue(), vues[onglet]);
        }
        f.Demonter();
    }
}
