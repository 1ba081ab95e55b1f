// The spectrophotometry set-up confirmed untouched, on a study in every state a page leaves it in: empty, a
// species or an indicator with its spectra only, with a wavelength typed and no sample yet, with samples and no
// wavelength, complete; as a teacher and as a student, on the page as it was left and on the document reopened.
// The study keeps its bytes, the document is not modified and the page shows what it showed.

#include "core/app/TypesEtude.h"
#include "core/app/UserMode.h"
#include "core/platform/ArchiveBytes.h"
#include "gui/app/PageTable.h"
#include "gui/studies/common/EtudesExemples.h"
#include "gui/studies/common/ReglagesEtudes.h"
#include "gui/studies/spectro/DLOGCaracteristiquesSpectro.h"
#include "gui/studies/spectro/FormSpectro.h"
#include "gui/ui/ADExcel.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using Dlg = CDLOGCaracteristiquesSpectro;
using reglages::Ctrl;
using reglages::SansFichier;

// Drives the real page and the real set-up dialog through small helpers. The members are public
// because the preparations listed in Etats() are lambdas outside the class that call them on the
// running test. Montrer, Onglet, Saisir and Echantillons bring the page to a state; Octets and
// Affiche photograph the document and the page; ValiderSansRienChanger is the one action under
// test between two photographs.
class UnchangedSetUpEveryStudyStateTest : public PagesProgrammeFixture {
public:
    CFormSpectro& Page() {
        m_frame->ShowStudyPage(kTypeSpectro);
        QApplication::processEvents();
        auto* page = dynamic_cast<CFormSpectro*>(m_frame->FindPage(FindPageByStudyCode(kTypeSpectro)->pageId));
        EXPECT_NE(page, nullptr);
        return *page;
    }
    // The page showing this study as the current one of a new document.
    void Montrer(const CSpectro& s) {
        // The study goes into the document first, since the page is then told to display what the
        // document holds.
        m_document->SetSpectro(s);
        Page().AfficherSimulation(-1);
    }
    // A field of the page typed and left.
    void Saisir(int id, const char* texte) {
        auto* e = Ctrl<QLineEdit>(Page(), id);
        // A failed ASSERT returns from this helper alone; the test body notices it with
        // HasFatalFailure() once the preparation is over.
        ASSERT_NE(e, nullptr) << id;
        reglages::Taper(e, texte);
        emit e->editingFinished();
    }
    // Sample cells typed, then the table told of the edit of the last one.
    void Echantillons(const std::vector<std::vector<const char*>>& lignes) {
        // The sample table belongs to tab 1, so callers select that tab first. An empty string is
        // written like any other text: {"", "1/2"} leaves column 0 of its row blank and fills
        // column 1.
        CADExcel* t = Page().GetTableEchantillons();
        for (std::size_t r = 0; r < lignes.size(); ++r)
            for (std::size_t c = 0; c < lignes[r].size(); ++c) {
                t->SetCellText(int(c), int(r), lignes[r][c]);
                // Clicked column and current cell both point at the cell just written before the
                // message goes out, so a handler reading either finds the right one. SetCellText
                // takes column then row, setCurrentCell row then column. The message is sent for
                // each cell, inside the inner loop.
                t->m_clickCol = int(c);
                t->setCurrentCell(int(r), int(c));
                emit t->GridMessage(CADTable::kMsgEdition, 2, 0);
            }
    }
    void Onglet(int n) { Page().GetOnglets()->setCurrentIndex(n); }
    std::vector<std::uint8_t> Octets() {
        // The views receive the before-save hint first, as they must have their say before the
        // bytes are taken.
        m_document->UpdateAllViews(kHintAvantSauvegarde);
        return ArchiveBytes(*m_document);
    }
    void ValiderSansRienChanger() {
        // Counts the set-up dialogs met. Another kind of dialog is rejected without being counted,
        // so the final check for 1 fails both when the set-up did not open and when it opened
        // twice.
        int ouverts = 0;
        ScopedDialogRunner runner([&](QDialog& d) {
            auto* dlg = qobject_cast<Dlg*>(&d);
            if (!dlg) return int(QDialog::Rejected);
            ++ouverts;
            // Shown and confirmed with a click, as the user does it: the focus leaves the field it was in.
            dlg->show();
            // Focus changes need a window that is exposed and active; without these waits the
            // click could come before any field has the focus to lose.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dlg));
            QApplication::setActiveWindow(dlg);
            EXPECT_TRUE(QTest::qWaitForWindowActive(dlg));
            QPushButton* valider = nullptr;
            for (QPushButton* b : dlg->findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("Valider")) valider = b;
            if (!valider) {
                // ADD_FAILURE rather than ASSERT, because this lambda returns an int and a fatal
                // assertion returns nothing.
                ADD_FAILURE() << "no « Valider »";
                return int(QDialog::Rejected);
            }
            QTest::mouseClick(valider, Qt::LeftButton);
            EXPECT_EQ(dlg->result(), int(QDialog::Accepted));
            return dlg->result();
        });
        // The runner must still be alive here: it answers the dialog that this command opens.
        Page().OnCommand(CFormEtude::kCaracteristiques);
        EXPECT_EQ(ouverts, 1);
    }
    // Everything the page shows of the study: its fields, boxes, tabs and the three tables.
    std::vector<std::string> Affiche() {
        CFormSpectro& p = Page();
        std::vector<std::string> a;
        // Each text carries its control's id, so a mismatch between two lists tells which control
        // differs.
        for (int id : {CFormSpectro::kLambda, CFormSpectro::kC0, CFormSpectro::kAbsorbance, CFormSpectro::kResultat})
            a.push_back(std::to_string(id) + "=" + Ctrl<QLineEdit>(p, id)->text().toStdString());
        for (int id : {CFormSpectro::kUniteC0, CFormSpectro::kUniteResultat})
            a.push_back(std::to_string(id) + "=" + Ctrl<QLabel>(p, id)->text().toStdString());
        for (int id : {CFormSpectro::kEtalonnage, CFormSpectro::kTracePH})
            a.push_back(std::to_string(id) + (Ctrl<QCheckBox>(p, id)->isChecked() ? "+" : "-"));
        for (int i = 0; i < p.GetOnglets()->count(); ++i)
            a.push_back("onglet " + p.GetOnglets()->tabText(i).toStdString());
        // Size first, then each column from its heading (row -1) down, then the row headings. A
        // table of 2 columns and 3 rows gives 1 + 2 * 4 + 3 = 12 texts.
        const auto table = [&a](const CADTable& t) {
            a.push_back("table " + std::to_string(t.GetNumberCols()) + "x" + std::to_string(t.GetNumberRows()));
            for (int c = 0; c < t.GetNumberCols(); ++c)
                for (int r = -1; r < t.GetNumberRows(); ++r)
                    a.push_back(t.GetCellText(c, r));
            for (int r = 0; r < t.GetNumberRows(); ++r)
                a.push_back(t.GetRowHeading(r));
        };
        table(*p.GetTableSpectres());
        // The samples and results as their tab shows them.
        if (p.GetOnglets()->count() > 1) {
            // Tab 1 is selected before its tables are read, and the mode is asked while it shows.
            // Going back to tab 0 lets the next call start from the same place.
            Onglet(1);
            table(*p.GetTableEchantillons());
            if (p.GetMode() == CFormSpectro::kModeIndicateur) table(*p.GetTableResultats());
            Onglet(0);
        }
        return a;
    }
};

// A name for the failure trace and the gestures that bring a new document, its page already shown,
// to that state.
struct EtatEtude {
    const char* nom;
    std::function<void(UnchangedSetUpEveryStudyStateTest&)> preparer;
};

CSpectro Espece() {
    CSpectro s = EspeceBeerLambert(0.05, 0);
    s.GetDataSpectro().GetAt(0)->SetNom("MnO4-");
    return s;
}

// Three mixtures held as a collection row brings them back: by their spectra only, no pH and no wavelength.
CSpectro IndicateurDeCollection() {
    CSpectro s = IndicateurBBT(5.0);
    // A reference into s: the mixtures added through it are in the study returned.
    CDataSpectro& d = s.GetDataSpectro();
    for (const auto& [nom, fraction] : {std::pair{"Lu 1", 0.25}, std::pair{"Lu 2", 0.5}, std::pair{"Lu 3", 0.9}})
        d.AddSpectreMelangeFraction(nom, fraction);
    return s;
}

const std::vector<EtatEtude>& Etats() {
    using T = UnchangedSetUpEveryStudyStateTest;
    // Built once, on the first call; the lambdas capture nothing and receive the test, so both
    // modes can replay them. The typed numbers mix comma, point and fraction ("0,01", "0.04",
    // "1/2") so that the text itself has to survive, not just its value.
    static const std::vector<EtatEtude> etats = {
        {"vide", [](T&) {}},
        {"espèce, son spectre seul", [](T& t) { t.Montrer(Espece()); }},
        {"espèce, longueur d'onde tapée, aucun échantillon",
         [](T& t) {
             t.Montrer(Espece());
             t.Onglet(1);
             t.Saisir(CFormSpectro::kLambda, "450");
         }},
        {"espèce, échantillons sans longueur d'onde",
         [](T& t) {
             t.Montrer(Espece());
             t.Onglet(1);
             // The absence of a wavelength is typed as 0, after the tab is selected and before the
             // samples are entered.
             t.Saisir(CFormSpectro::kLambda, "0");
             t.Echantillons({{"0,01"}, {"", "1/2"}});
         }},
        {"espèce complète",
         [](T& t) {
             t.Montrer(Espece());
             t.Onglet(1);
             t.Saisir(CFormSpectro::kLambda, "450");
             t.Echantillons({{"0,01"}, {"", "1/2"}, {"0.04"}});
             t.Saisir(CFormSpectro::kAbsorbance, "0,3");
             // click() emits clicked as a user's click does, which setChecked() would not.
             Ctrl<QCheckBox>(t.Page(), CFormSpectro::kEtalonnage)->click();
         }},
        {"indicateur, ses deux formes seules", [](T& t) { t.Montrer(IndicateurBBT(5.0)); }},
        {"indicateur, longueur d'onde tapée, aucun échantillon",
         [](T& t) {
             t.Montrer(IndicateurBBT(5.0));
             t.Onglet(1);
             t.Saisir(CFormSpectro::kLambda, "500");
         }},
        {"indicateur, mélanges sans longueur d'onde",
         [](T& t) {
             t.Montrer(IndicateurBBT(5.0));
             t.Onglet(1);
             t.Saisir(CFormSpectro::kLambda, "0");
             t.Echantillons({{"Jaune", "4"}, {"", "5,5"}});
         }},
        {"indicateur complet",
         [](T& t) {
             t.Montrer(IndicateurBBT(5.0));
             t.Onglet(1);
             t.Saisir(CFormSpectro::kLambda, "550");
             t.Echantillons({{"Jaune", "4"}, {"", "5,5"}, {"Bleu", "6.25"}});
             Ctrl<QCheckBox>(t.Page(), CFormSpectro::kTracePH)->click();
         }},
        {"indicateur lu d'une collection", [](T& t) { t.Montrer(IndicateurDeCollection()); }},
        {"indicateur du document",
         [](T& t) {
             // This state comes from a file instead of Montrer, so the page is only brought
             // forward afterwards.
             ASSERT_TRUE(t.Document().OnOpenDocument(MOLVARIA_TEST_DATA_DIR "/document/RecuperationIndicateur.mvr"));
             t.Page();
         }},
    };
    return etats;
}

TEST_F(UnchangedSetUpEveryStudyStateTest, UnchangedSetUpEveryStudyStateKeepsTheBytesAndThePage) {
    const SansFichier sansFichier;
    const std::string fichier = QDir(m_dir.path()).filePath(QStringLiteral("Etat.mvr")).toStdString();
    // Two modes, eleven states, each confirmed as left and then reopened: 44 confirmations.
    for (int mode : {kModeProf, kModeEleve})
        for (const EtatEtude& etat : Etats()) {
            SCOPED_TRACE(std::string(etat.nom) + (mode == kModeProf ? ", professeur" : ", élève"));
            // The mode is set before the document is made, so the state is prepared in the mode it
            // is tested in.
            SetUserMode(mode);
            m_document->OnNewDocument();
            Page();
            etat.preparer(*this);
            if (HasFatalFailure()) return;
            // A preparation may end on tab 1, whereas Affiche reads the spectra table first and
            // expects tab 0.
            Onglet(0);
            const std::vector<std::string> montre = Affiche();
            // The same path serves every state; removing the file ensures that what is reopened
            // was written by this one.
            QFile::remove(QString::fromStdString(fichier));
            // Saving also clears the modified mark, which the first pass requires before its
            // confirmation.
            ASSERT_TRUE(m_document->OnSaveDocument(fichier));
            for (const bool rouvert : {false, true}) {
                SCOPED_TRACE(rouvert ? "rouvert" : "tel que laissé");
                if (rouvert) {
                    // A new document in between, so that nothing left on the page can pass for
                    // what the file brought back.
                    m_document->OnNewDocument();
                    ASSERT_TRUE(m_document->OnOpenDocument(fichier));
                    EXPECT_EQ(Affiche(), montre) << "the reopened page shows other than it saved";
                }
                ASSERT_FALSE(m_document->IsModified());
                // The study's bytes are taken apart from the document's, and compared right after
                // the confirmation, before Affiche walks the tabs: a difference there comes from
                // the set-up itself.
                const std::vector<std::uint8_t> etude = ArchiveBytes(Page().GetSpectro());
                const std::vector<std::uint8_t> document = Octets();
                const std::vector<std::string> affiche = Affiche();
                ValiderSansRienChanger();
                EXPECT_TRUE(ArchiveBytes(Page().GetSpectro()) == etude) << "an untouched « Valider » changed the study";
                EXPECT_EQ(Affiche(), affiche) << "an untouched « Valider » changed the page";
                EXPECT_FALSE(QuitterDemande()) << "an untouched « Valider » asks to save";
                // Compared last, because Octets sends the views a hint; the question about
                // quitting is asked before it.
                EXPECT_TRUE(Octets() == document) << "an untouched « Valider » changed the document";
            }
        }
    // The user mode outlives the test, so teacher mode is put back for those that follow.
    SetUserMode(kModeProf);
}

} // namespace
