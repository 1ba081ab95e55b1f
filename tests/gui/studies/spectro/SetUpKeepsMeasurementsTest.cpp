// The spectrophotometry set-up confirmed on a study with samples: untouched, it changes nothing; when its
// spectra change, the indicator's mixtures and the Beer-Lambert samples stay and are computed from the new
// spectra, and only a chosen wavelength the new spectra no longer cover is dropped, with a message naming it.

#include "core/app/TypesEtude.h"
#include "core/app/UserMode.h"
#include "core/platform/ArchiveBytes.h"
#include "gui/studies/common/ReglagesEtudes.h"
#include "gui/studies/spectro/DLOGCaracteristiquesSpectro.h"
#include "gui/studies/spectro/FormSpectro.h"
#include "gui/app/PageTable.h"
#include "gui/ui/ADExcel.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using Dlg = CDLOGCaracteristiquesSpectro;
using reglages::Ctrl;
using reglages::SansFichier;

// The field typed and left, as the user does it.
void Saisir(QWidget& w, int id, const char* texte) {
    auto* e = Ctrl<QLineEdit>(w, id);
    ASSERT_NE(e, nullptr) << id;
    reglages::Taper(e, texte);
    emit e->editingFinished();
}

class SetUpKeepsMeasurementsTest : public PagesProgrammeFixture {
protected:
    CFormSpectro& Page() {
        m_frame->ShowStudyPage(kTypeSpectro);
        QApplication::processEvents();
        auto* page = dynamic_cast<CFormSpectro*>(m_frame->FindPage(FindPageByStudyCode(kTypeSpectro)->pageId));
        EXPECT_NE(page, nullptr);
        return *page;
    }
    // What a save would write now.
    std::vector<std::uint8_t> Octets() {
        m_document->UpdateAllViews(kHintAvantSauvegarde);
        return ArchiveBytes(*m_document);
    }
    // The set-up opened on the page's study, changed by `changer` (nothing when empty), then "Valider".
    void Regler(const std::function<void(Dlg&)>& changer) {
        ScopedDialogRunner runner([&](QDialog& d) {
            auto* dlg = qobject_cast<Dlg*>(&d);
            if (!dlg) return int(QDialog::Rejected);
            if (changer) changer(*dlg);
            dlg->accept();
            return dlg->result();
        });
        Page().OnCommand(CFormEtude::kCaracteristiques);
    }
    const CDataSpectro& Donnees() { return Page().GetSpectro().GetDataSpectro(); }
    std::string Cellule(CADTable* t, int c, int r) { return t->GetCellText(c, r); }
    void Ouvrir(const std::string& chemin) {
        m_document->OnNewDocument();
        ASSERT_TRUE(m_document->OnOpenDocument(chemin));
        Page();
    }
    bool Annonce(const std::string& mot) {
        for (const std::string& t : m_messages.Texts())
            if (t.find(mot) != std::string::npos) return true;
        return false;
    }
};

// The indicator of the document: acid and basic forms, three mixtures M1 (pH 7.1), M2 (8.1), M3 (6.1) and their
// log ratios. With the pKa set to 7.1, M1 is the mean of the forms, M2 = (Aa + 10 Ab) / 11, M3 = (10 Aa + Ab) / 11,
// and the log ratios are pH - pKa: 0, 1, -1.
TEST_F(SetUpKeepsMeasurementsTest, SetUpKeepsMeasurementsOfTheIndicatorDocument) {
    const SansFichier sansFichier;
    const std::string source = MOLVARIA_TEST_DATA_DIR "/document/RecuperationIndicateur.mvr";
    const std::vector<std::string> noms = {"M1", "M2", "M3"};
    const std::vector<std::string> pH = {"7,1", "8,1", "6,1"};
    for (int mode : {kModeProf, kModeEleve}) {
        SCOPED_TRACE(mode == kModeProf ? "teacher" : "student");
        SetUserMode(mode);
        Ouvrir(source);
        ASSERT_EQ(Donnees().GetType(), CDataSpectro::kIndicateur);
        ASSERT_EQ(Donnees().GetNbMelanges(), 3);
        ASSERT_EQ(Donnees().GetTextesPH(), pH);
        const std::vector<std::uint8_t> ouvert = Octets();
        Regler({});
        EXPECT_FALSE(QuitterDemande()) << "an untouched « Valider » asks to save";
        EXPECT_TRUE(Octets() == ouvert) << "an untouched « Valider » changed the document";
        EXPECT_EQ(Donnees().GetNbMelanges(), 3);
        EXPECT_EQ(Page().GetTableSpectres()->GetCellText(4, -1), "A(M3)");
    }
    SetUserMode(kModeProf);

    // A name edit, then a pKa change: the mixtures are made again from the forms.
    Ouvrir(source);
    const double lambda = Donnees().GetLambdaCalcul();
    ASSERT_GT(lambda, 0.0);
    const std::vector<double> yAvant = {Donnees().GetY(0), Donnees().GetY(1), Donnees().GetY(2)};
    Regler([](Dlg& d) { Saisir(d, Dlg::kNom, "Indicateur du cours"); });
    EXPECT_EQ(Page().GetSpectro().GetNom(), "Indicateur du cours");
    ASSERT_EQ(Donnees().GetNbMelanges(), 3);
    EXPECT_EQ(Donnees().GetNomsMelanges(), noms);
    EXPECT_EQ(Donnees().GetTextesPH(), pH);
    EXPECT_EQ(Donnees().GetLambdaCalcul(), lambda);
    for (int j = 0; j < 3; ++j)
        EXPECT_NEAR(Donnees().GetY(j), yAvant[std::size_t(j)], 1e-12) << j;
    EXPECT_TRUE(QuitterDemande());

    Regler([](Dlg& d) { Saisir(d, Dlg::kPKa, "7,1"); });
    ASSERT_EQ(Donnees().GetSize(), 5);
    EXPECT_DOUBLE_EQ(Donnees().GetPKa(), 7.1);
    const CSpectre& acide = *Donnees().GetAt(0);
    const CSpectre& base = *Donnees().GetAt(1);
    ASSERT_GT(acide.GetNbPoints(), 2);
    for (int i = 0; i < acide.GetNbPoints(); ++i) {
        const double a = acide.GetAbsorbancePoint(i), b = base.GetAbsorbancePoint(i);
        EXPECT_NEAR(Donnees().GetAt(2)->GetAbsorbancePoint(i), (a + b) / 2, 1e-12) << i;
        EXPECT_NEAR(Donnees().GetAt(3)->GetAbsorbancePoint(i), (a + 10 * b) / 11, 1e-12) << i;
        EXPECT_NEAR(Donnees().GetAt(4)->GetAbsorbancePoint(i), (10 * a + b) / 11, 1e-12) << i;
    }
    EXPECT_EQ(Donnees().GetTextesPH(), pH);
    EXPECT_NEAR(Donnees().GetY(0), 0.0, 1e-9);
    EXPECT_NEAR(Donnees().GetY(1), 1.0, 1e-9);
    EXPECT_NEAR(Donnees().GetY(2), -1.0, 1e-9);
    // The page shows them: the samples on tab 1 and the log table.
    Page().GetOnglets()->setCurrentIndex(1);
    EXPECT_EQ(Page().GetTableEchantillons()->GetCellText(0, 1), "M2");
    EXPECT_EQ(Page().GetTableEchantillons()->GetCellText(1, 1), "8,1");
    EXPECT_EQ(Page().GetTableResultats()->GetCellText(1, 1), "1.00");
    EXPECT_EQ(Page().GetTableResultats()->GetCellText(1, 2), "-1.00");
    Page().GetOnglets()->setCurrentIndex(0);

    // A grid that still holds the working wavelength: kept; one that does not: dropped with a message, the
    // log ratios taken where the new forms differ most.
    double premiere = 0.0, derniere = 0.0, pas = 0.0;
    acide.GetLambda(premiere, derniere, pas);
    const std::string garde = FormatNombreGeneral(lambda, 15);
    Regler([&](Dlg& d) { Saisir(d, Dlg::kDerniere, garde.c_str()); });
    ASSERT_EQ(Donnees().GetNbMelanges(), 3);
    EXPECT_EQ(Donnees().GetLambdaCalcul(), lambda);
    EXPECT_NEAR(Donnees().GetY(1), 1.0, 1e-9);
    m_messages.Clear();
    const std::string coupe = FormatNombreGeneral(lambda - pas, 15);
    Regler([&](Dlg& d) { Saisir(d, Dlg::kDerniere, coupe.c_str()); });
    EXPECT_TRUE(Annonce(FormatNombreGeneral(lambda, 15) + " nm")) << "the dropped wavelength is not named";
    ASSERT_EQ(Donnees().GetNbMelanges(), 3);
    EXPECT_EQ(Donnees().GetTextesPH(), pH);
    EXPECT_LT(Donnees().GetLambdaCalcul(), lambda);
    EXPECT_EQ(Ctrl<QLineEdit>(Page(), CFormSpectro::kLambda)->text().toDouble(),
              std::round(Donnees().GetLambdaCalcul()));
}

// One species: 500 to 560 nm by 10, largest at 540 (0.6), 0.3 at 520; C0 = 0.05 mol/L. At 520 nm
// epsilon = 0.3 / 0.05 = 6: the concentrations 0.01, 0.02, 0.04 give 0.060, 0.120, 0.240, and A = 0.36 reads
// 0.060 mol/L.
TEST_F(SetUpKeepsMeasurementsTest, SetUpKeepsMeasurementsOfTheBeerLambertTab) {
    const SansFichier sansFichier;
    CSpectro s;
    s.SetNom("Permanganate");
    s.GetDataSpectro().SetType(CDataSpectro::kEspece);
    CSpectre sp;
    sp.SetLambda(500, 560, 10);
    sp.SetNom("MnO4-");
    sp.GetQuantite().m_valeur = 0.05;
    const double a[] = {0.1, 0.2, 0.3, 0.4, 0.6, 0.2, 0.1};
    for (int i = 0; i < 7; ++i)
        sp.AddPoint(500 + 10 * i, a[i]);
    s.GetDataSpectro().Add(sp);
    s.SetDefini(1);
    s.SetTextesPage({"lambda=520", "texteLambda=520", "absorbance=0.36", "concentration0=0.01",
                     "concentration1=0.02", "concentration2=0.04"});
    m_document->SetSpectro(s);
    const std::string fichier = QDir(m_dir.path()).filePath(QStringLiteral("BeerLambert.mvr")).toStdString();
    ASSERT_TRUE(m_document->OnSaveDocument(fichier));

    struct Attendu {
        const char* lambda;
        std::vector<std::string> absorbances;
        const char* concentration;
    };
    const auto verifier = [&](const Attendu& e) {
        CFormSpectro& p = Page();
        p.GetOnglets()->setCurrentIndex(1);
        ASSERT_EQ(p.GetMode(), CFormSpectro::kModeBeerLambert);
        EXPECT_EQ(Ctrl<QLineEdit>(p, CFormSpectro::kLambda)->text().toStdString(), e.lambda);
        EXPECT_EQ(Ctrl<QLineEdit>(p, CFormSpectro::kAbsorbance)->text().toStdString(), "0.36");
        EXPECT_EQ(Ctrl<QLineEdit>(p, CFormSpectro::kResultat)->text().toStdString(), e.concentration);
        CADExcel* t = p.GetTableEchantillons();
        const std::vector<std::string> c = {"0.01", "0.02", "0.04"};
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(t->GetCellText(0, r), c[std::size_t(r)]) << r;
            EXPECT_EQ(t->GetCellText(2, r), e.absorbances[std::size_t(r)]) << r;
        }
        const CDataSpectro& d = p.GetSpectro().GetDataSpectro();
        ASSERT_EQ(d.GetNbValeurs(), 3);
        EXPECT_DOUBLE_EQ(d.GetX(2), 0.04);
        EXPECT_DOUBLE_EQ(d.GetY(2), std::stod(e.absorbances[2]));
        p.GetOnglets()->setCurrentIndex(0);
    };
    const Attendu initial{"520", {"0.060", "0.120", "0.240"}, "0.060"};

    for (int mode : {kModeProf, kModeEleve}) {
        SCOPED_TRACE(mode == kModeProf ? "teacher" : "student");
        SetUserMode(mode);
        Ouvrir(fichier);
        verifier(initial);
        const std::vector<std::uint8_t> ouvert = Octets();
        Regler({});
        EXPECT_FALSE(QuitterDemande()) << "an untouched « Valider » asks to save";
        EXPECT_TRUE(Octets() == ouvert) << "an untouched « Valider » changed the document";
        verifier(initial);
    }
    SetUserMode(kModeProf);

    // The spectrum's title edited: the same values, computed again.
    Ouvrir(fichier);
    Regler([](Dlg& d) { d.GetTable()->SetCellText(0, 0, "Permanganate de potassium"); });
    EXPECT_EQ(Donnees().GetAt(0)->GetNom(), "Permanganate de potassium");
    verifier(initial);
    EXPECT_TRUE(QuitterDemande());
    // 0.6 at 520 nm: epsilon = 12.
    Regler([](Dlg& d) { d.GetTable()->SetCellText(0, Dlg::kLignesEntete + 2, "0.6"); });
    const Attendu double_{"520", {"0.120", "0.240", "0.480"}, "0.030"};
    verifier(double_);
    // A grid 500 to 530 still holds 520 nm.
    Regler([](Dlg& d) { Saisir(d, Dlg::kDerniere, "530"); });
    ASSERT_EQ(Donnees().GetAt(0)->GetNbPoints(), 4);
    verifier(double_);
    EXPECT_FALSE(Annonce("520"));
    // 530 to 560 no longer does: 520 nm is dropped, named, and the samples are taken at the largest absorbance,
    // 540 nm (0.6: epsilon = 12).
    m_messages.Clear();
    Regler([](Dlg& d) {
        Saisir(d, Dlg::kPremiere, "530");
        Saisir(d, Dlg::kDerniere, "560");
        CADExcel* t = d.GetTable();
        const char* nouveaux[] = {"0.4", "0.6", "0.2", "0.1"};
        for (int j = 0; j < 4; ++j)
            t->SetCellText(0, Dlg::kLignesEntete + j, nouveaux[j]);
    });
    EXPECT_TRUE(Annonce("520 nm")) << "the dropped wavelength is not named";
    verifier({"540", {"0.120", "0.240", "0.480"}, "0.030"});
}

} // namespace
