// The spectrophotometry set-up dialog and page: the table of absorbances, the Beer-Lambert and indicator
// samples, the plots.

#include "gui/studies/spectro/FormSpectro.h"

#include "core/app/Options.h"
#include "core/app/UserMode.h"
#include "core/collectionfiles/CollectionFile.h"
#include "core/collections/CollectionEtudes.h"
#include "core/graph2d/DataGraphe.h"
#include "gui/app/CommandIds.h"
#include "gui/shell/PageFactory.h"
#include "gui/collections/DLOGCollection.h"
#include "gui/studies/common/EtudesExemples.h"
#include "gui/studies/common/PageEtudeTestSupport.h"
#include "gui/studies/common/PiloteCollection.h"
#include "gui/studies/spectro/DLOGCacheSpectro.h"
#include "gui/studies/spectro/DLOGCaracteristiquesSpectro.h"
#include "gui/ui/ADExcel.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/TexteTenu.h"

#include <QCheckBox>
#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using Dlg = CDLOGCaracteristiquesSpectro;

// Controls are found by their numeric id, which serves as their Qt object name. findChild returns
// null when no child of type T bears that name, so an id of the wrong widget type gives null just
// as an absent one does.
template <class T = QWidget> T* Ctrl(QWidget& w, int id) {
    return w.findChild<T*>(QString::number(id));
}

// As typed, then left: the field is marked edited.
void Taper(QWidget& w, int id, const char* texte) {
    // ASSERT_NE leaves this helper but not the test that called it, so after a failure here the
    // calling test runs on without the typed value.
    auto* e = Ctrl<QLineEdit>(w, id);
    ASSERT_NE(e, nullptr) << id;
    e->setText(QString::fromUtf8(texte));
    // setText clears the modified flag and emits neither textEdited nor editingFinished. The flag
    // therefore has to be set after the text, and both signals are sent by hand so that the
    // handlers run as they would for a user.
    e->setModified(true);
    emit e->textEdited(e->text());
    emit e->editingFinished();
}

class FormSpectroTest : public PageEtudeBaseFixture<CFormSpectro> {
protected:
    // The study goes into the document before the page is refreshed: AfficherSimulation is given
    // no study, so in the other order the page would show the previous one.
    void Montrer(const CSpectro& s) {
        m_document->SetSpectro(s);
        m_page->AfficherSimulation(-1);
    }
    QLineEdit* Champ(int id) { return Ctrl<QLineEdit>(*m_page, id); }
};

// The page opens its set-up dialog twice. The first pass fills the table and accepts, and the
// study is then read back from the page; the second checks that the dialog starts from that study
// and that a cancel loses its edits.
TEST_F(FormSpectroTest, SetUpDialogTableFromTheGridAndTheIndicator) {
    std::unique_ptr<CPageView> parFabrique(CreatePageView(CFormSpectro::kPageId, m_frame.get(), nullptr));
    EXPECT_NE(dynamic_cast<CFormSpectro*>(parFabrique.get()), nullptr);
    // The collections are registered before the dialog opens because its "Collection..." button is
    // clicked further down.
    RegisterCollectionsEtudes();
    {
        // The runner plays the user: the lambda receives the dialog opened by OnCommand while the
        // runner is in scope. A dialog of another type is rejected, and the checks on the page's
        // study below then fail.
        ScopedDialogRunner runner([&](QDialog& d) {
            auto* dlg = qobject_cast<Dlg*>(&d);
            if (!dlg) return int(QDialog::Rejected);
            CADExcel* t = dlg->GetTable();
            // A study without spectra: 350 .. 600 by 1, one column of zeros.
            EXPECT_EQ(t->GetNumberRows(), 253);
            EXPECT_EQ(t->GetNumberCols(), 1);
            EXPECT_EQ(t->GetRowHeading(0), "Titre :");
            // Row 0 holds the title and row 1 the quantity, so wavelength number n sits on row n +
            // 2. From 350 to 600 by 1 there are 251 wavelengths, which makes 253 rows and puts 600
            // on row 252.
            EXPECT_EQ(t->GetRowHeading(2), "350.000");
            EXPECT_EQ(t->GetRowHeading(252), "600.000");
            EXPECT_EQ(t->GetCellText(0, 1), "1.0");
            EXPECT_EQ(t->GetCellText(0, 252), "0.0");
            // Row -1 addresses the column heading. GetCellText and SetCellText take the column
            // first, then the row.
            EXPECT_EQ(t->GetCellText(0, -1), "Absorbance");
            EXPECT_EQ(t->GetCornerText(), QStringLiteral("lambda (nm)"));
            EXPECT_FALSE(Ctrl(*dlg, CDLOGCaracteristiquesEtude::kCache)->isVisible());

            // Each field left rebuilds the grid. Once all three are typed, 400 to 700 by 50 gives
            // 7 wavelengths, hence 9 rows with the two heading rows.
            Taper(*dlg, Dlg::kPremiere, "400");
            Taper(*dlg, Dlg::kDerniere, "700");
            Taper(*dlg, Dlg::kPas, "50");
            EXPECT_EQ(t->GetNumberRows(), 9);
            EXPECT_EQ(t->GetRowHeading(8), "700.000");
            // A step of zero gives the grid of a step of 1: 301 wavelengths from 400 to 700, plus
            // 2 rows, is 303.
            Taper(*dlg, Dlg::kPas, "0");
            EXPECT_EQ(t->GetNumberRows(), 303);
            Taper(*dlg, Dlg::kPas, "50");

            // An indicator has exactly two forms, so ticking the box sets the number of spectra to
            // 2, locks that field, adds the second column and reveals the pKa. Unticking brings
            // back one column and hides the pKa.
            auto* caseIndicateur = Ctrl<QCheckBox>(*dlg, Dlg::kIndicateur);
            caseIndicateur->setChecked(true);
            // isHidden tells whether the field itself was hidden, whether or not its window is on
            // screen; isVisible would also depend on the dialog being shown.
            EXPECT_FALSE(Ctrl(*dlg, Dlg::kPKa)->isHidden());
            EXPECT_FALSE(Ctrl(*dlg, Dlg::kNbSpectres)->isEnabled());
            EXPECT_EQ(Ctrl<QLineEdit>(*dlg, Dlg::kNbSpectres)->text(), QStringLiteral("2"));
            EXPECT_EQ(t->GetNumberCols(), 2);
            caseIndicateur->setChecked(false);
            EXPECT_TRUE(Ctrl(*dlg, Dlg::kPKa)->isHidden());
            EXPECT_EQ(t->GetNumberCols(), 1);
            caseIndicateur->setChecked(true);
            // The decimal comma is accepted here: the study is later expected to hold 4.7.
            Taper(*dlg, Dlg::kPKa, "4,7");

            // A wrong number in a cell is refused there; a last wavelength below the first keeps the title and
            // quantity rows and "Valider" refuses it.
            t->setCurrentCell(3, 1);
            // This is column 1, row 3. setCurrentCell is Qt's own and takes the row first, the
            // reverse of SetCellText. The edit message is then emitted by hand, and its handler
            // empties the cell.
            t->SetCellText(1, 3, "abc");
            emit t->GridMessage(CADTable::kMsgEdition, 1, 0);
            EXPECT_EQ(t->GetCellText(1, 3), "");
            Taper(*dlg, Dlg::kDerniere, "300");
            EXPECT_EQ(t->GetNumberRows(), Dlg::kLignesEntete);
            // The count is taken just before accept because the messages already shown must not be
            // mistaken for the refusal. A refused accept leaves the dialog's result at Rejected,
            // its starting value.
            const std::size_t avant = m_messages.Texts().size();
            dlg->accept();
            EXPECT_EQ(dlg->result(), int(QDialog::Rejected));
            EXPECT_GT(m_messages.Texts().size(), avant);
            // A valid last wavelength brings the 7 wavelength rows back, so the dialog can go on
            // after the refusal.
            Taper(*dlg, Dlg::kDerniere, "700");
            EXPECT_EQ(t->GetNumberRows(), 9);

            Taper(*dlg, Dlg::kNom, "Indicateur");
            t->SetCellText(0, 0, "BBT");
            t->SetCellText(0, 1, "0,002");
            // Row 3 is the second wavelength, 450, so this becomes point 1 of the first spectrum.
            // Row 8 below is 700 and becomes point 6 of the second.
            t->SetCellText(0, 3, "0.75");
            t->SetCellText(1, 8, "1.25");
            // Unit 1 is g/L. The choice is made once for the table, and both spectra are expected
            // to carry it as their quantity type.
            Ctrl<QComboBox>(*dlg, Dlg::kUnite)->setCurrentIndex(1);

            // "Collection..." hands the collection the study rebuilt from the table.
            int spectresVus = -1;
            {
                // A second runner is nested in the first because the collection dialog opens while
                // the set-up dialog is still running. It ends with its block, before the set-up
                // dialog is accepted.
                ScopedDialogRunner collection([&](QDialog& c) {
                    // The count starts at -1, so a collection that never opened, or that was
                    // handed another kind of study, cannot pass for one with no spectra.
                    if (auto* col = qobject_cast<CDLOGCollection*>(&c))
                        if (auto* vu = dynamic_cast<const CSpectro*>(&col->GetSimulation()))
                            spectresVus = vu->GetDataSpectro().GetSize();
                    return int(QDialog::Rejected);
                });
                Ctrl<QPushButton>(*dlg, CDLOGCaracteristiquesEtude::kCollection)->click();
            }
            EXPECT_EQ(spectresVus, 2);
            dlg->accept();
            return dlg->result();
        });
        m_page->OnCommand(CFormEtude::kCaracteristiques);
    }
    const CSpectro& s = m_page->GetSpectro();
    const CDataSpectro& d = s.GetDataSpectro();
    EXPECT_EQ(s.GetNom(), "Indicateur");
    EXPECT_EQ(s.GetDefini(), 1);
    EXPECT_EQ(d.GetType(), CDataSpectro::kIndicateur);
    EXPECT_DOUBLE_EQ(d.GetPKa(), 4.7);
    ASSERT_EQ(d.GetSize(), 2);
    EXPECT_EQ(d.GetAt(0)->GetNom(), "BBT");
    // The two heading rows are not points: 9 table rows give 7 points, with indexes 0 to 6.
    EXPECT_EQ(d.GetAt(0)->GetNbPoints(), 7);
    EXPECT_DOUBLE_EQ(d.GetAt(0)->GetQuantite().GetConcentration(1000), 0.002);
    EXPECT_EQ(d.GetAt(0)->GetQuantite().m_type, 1);
    EXPECT_EQ(d.GetAt(1)->GetQuantite().m_type, 1);
    EXPECT_DOUBLE_EQ(d.GetAt(0)->GetAbsorbancePoint(1), 0.75);
    EXPECT_DOUBLE_EQ(d.GetAt(1)->GetAbsorbancePoint(6), 1.25);
    EXPECT_DOUBLE_EQ(d.GetAt(1)->GetLongueurOnde(6), 700.0);

    // Reopened: the study's own table and unit; edits undone by "Revenir", then "Annuler" keeps the page's study.
    {
        ScopedDialogRunner runner([&](QDialog& d2) {
            auto* dlg = qobject_cast<Dlg*>(&d2);
            if (!dlg) return int(QDialog::Rejected);
            CADExcel* t = dlg->GetTable();
            EXPECT_EQ(Ctrl<QComboBox>(*dlg, Dlg::kUnite)->currentIndex(), 1);
            EXPECT_EQ(t->GetNumberRows(), 9);
            EXPECT_EQ(t->GetCellText(0, 3), "0.75");
            // The quantity was typed as "0,002". The reopened table is written from the stored
            // number, so it comes back with a point.
            EXPECT_EQ(t->GetCellText(0, 1), "0.002");
            t->SetCellText(0, 3, "0.5");
            // From 400 to 700 by 10 there are 31 wavelengths, hence 33 rows. The rebuilt grid lets
            // "Revenir" be checked on the size of the table as well as on a cell.
            Taper(*dlg, Dlg::kPas, "10");
            EXPECT_EQ(t->GetNumberRows(), 33);
            dlg->OnRevenir();
            EXPECT_EQ(t->GetNumberRows(), 9);
            EXPECT_EQ(t->GetCellText(0, 3), "0.75");
            // A fresh edit is made after "Revenir" so that the cancel has something to discard;
            // the page must still hold 0.75, not 0.1.
            t->SetCellText(0, 3, "0.1");
            dlg->reject();
            return dlg->result();
        });
        m_page->OnCommand(CFormEtude::kCaracteristiques);
    }
    EXPECT_DOUBLE_EQ(m_page->GetSpectro().GetDataSpectro().GetAt(0)->GetAbsorbancePoint(1), 0.75);
}

// The indicator has a pKa of 5. The test goes from the two pure forms to mixtures typed by pH,
// then to the plots, and back to an empty sample table.
TEST_F(FormSpectroTest, IndicatorSamplesMixturesAndLogRatio) {
    Montrer(IndicateurBBT(5.0));
    QTabBar* onglets = m_page->GetOnglets();
    ASSERT_EQ(onglets->count(), 2);
    EXPECT_EQ(onglets->tabText(1), QStringLiteral("pKa indicateur coloré"));
    CADTable* spectres = m_page->GetTableSpectres();
    EXPECT_EQ(spectres->GetNumberCols(), 2);
    // Unlike the dialog's table, this one has a row for each wavelength and no title or quantity
    // row, so row 1 is already a wavelength.
    EXPECT_EQ(spectres->GetNumberRows(), 7);
    EXPECT_EQ(spectres->GetCellText(0, -1), "A(acide)");
    EXPECT_EQ(spectres->GetCellText(1, -1), "A(base)");
    EXPECT_EQ(spectres->GetRowHeading(1), "400.0");
    EXPECT_EQ(spectres->GetCellText(0, 1), "0.800");
    // The forms differ most at 600 nm (0.05 against 0.9).
    EXPECT_EQ(Champ(CFormSpectro::kLambda)->text(), QStringLiteral("600"));

    onglets->setCurrentIndex(1);
    EXPECT_EQ(m_page->GetMode(), CFormSpectro::kModeIndicateur);
    EXPECT_TRUE(spectres->isHidden());
    CADExcel* echantillons = m_page->GetTableEchantillons();
    EXPECT_EQ(echantillons->GetNumberRows(), CFormSpectro::kLignesEchantillons);
    EXPECT_EQ(echantillons->GetCellText(0, -1), "Libellé du mélange");
    EXPECT_EQ(echantillons->GetCellText(1, -1), "pH");

    // Two samples without labels, one at the pKa: log ratio = pH - pKa at the working wavelength.
    echantillons->SetCellText(1, 0, "4");
    // Row 1 is left empty between the two samples. Labels number the samples rather than the rows,
    // so row 2 becomes "Echantillon n° 2".
    echantillons->SetCellText(1, 2, "5,0");
    // The clicked column and the current cell are set before the message, as an edit in the pH
    // column would leave them. One message computes both samples, not just the current row.
    echantillons->m_clickCol = 1;
    echantillons->setCurrentCell(2, 1);
    emit echantillons->GridMessage(CADTable::kMsgEdition, 2, 0);
    EXPECT_EQ(echantillons->GetCellText(0, 0), "Echantillon n° 1");
    EXPECT_EQ(echantillons->GetCellText(0, 2), "Echantillon n° 2");
    // The mixtures are added to the study after the two pure forms: 2 + 2 = 4 spectra, the second
    // mixture being column 3.
    EXPECT_EQ(m_page->GetSpectro().GetDataSpectro().GetSize(), 4);
    EXPECT_EQ(spectres->GetCellText(3, -1), "A(Echantillon n° 2)");
    // At pH = pKa the mixture is the mean of the two forms.
    EXPECT_EQ(spectres->GetCellText(3, 1), "0.425");
    CADTable* resultats = m_page->GetTableResultats();
    EXPECT_EQ(resultats->GetCellText(0, 0), "4.00");
    // At pH 4 with a pKa of 5 the base's share is 1 / (1 + 10) = 1/11 and the acid's 10/11. Their
    // ratio is 0.1, whose logarithm is -1.
    EXPECT_EQ(resultats->GetCellText(1, 0), "-1.00");
    // The results are packed: the sample of row 2 is on row 1 here, because the empty row between
    // the two samples takes no place.
    EXPECT_EQ(resultats->GetCellText(0, 1), "5.00");
    EXPECT_EQ(resultats->GetCellText(1, 1), "0.00");

    // A pH that is no number says so and computes nothing.
    echantillons->SetCellText(1, 3, "abc");
    emit echantillons->GridMessage(CADTable::kMsgEdition, 2, 0);
    EXPECT_EQ(echantillons->GetCellText(1, 3), "Erreur");
    // The two forms and the two earlier mixtures are still there: the wrong pH adds no spectrum
    // and removes none.
    EXPECT_EQ(m_page->GetSpectro().GetDataSpectro().GetSize(), 4);

    // Spectra with mixtures, then the log ratio against pH.
    echantillons->SetCellText(1, 3, "");
    m_page->OnCommand(CFormEtude::kTracer);
    EXPECT_TRUE(logged("Simulation spectro : BBT"));
    ASSERT_GE(m_document->GetGrapheCount(), 1);
    const CDataGraphe& g = *m_document->GetGrapheAt(0);
    EXPECT_EQ(g.m_courbes.GetSize(), 4);
    // With the pH box ticked, the next plot holds a single curve in place of the four spectra. The
    // graph is fetched again from the document because plotting may have replaced the one read
    // above.
    Ctrl<QCheckBox>(*m_page, CFormSpectro::kTracePH)->setChecked(true);
    m_page->OnCommand(CFormEtude::kTracer);
    ASSERT_EQ(m_document->GetGrapheAt(0)->m_courbes.GetSize(), 1);
    EXPECT_EQ(m_document->GetSpectro()->GetType(), kTypeSpectro);

    // "Effacer tout" and back to tab 0.
    m_page->OnCommand(CFormSpectro::kEffacerTout);
    // Clearing empties the typed pH values and puts the result back to "?", the text for no value.
    EXPECT_EQ(echantillons->GetCellText(1, 0), "");
    EXPECT_EQ(Champ(CFormSpectro::kResultat)->text(), QStringLiteral("?"));
    onglets->setCurrentIndex(0);
    EXPECT_FALSE(spectres->isHidden());
    EXPECT_TRUE(echantillons->isHidden());
    EXPECT_TRUE(resultats->isHidden());
    EXPECT_TRUE(Ctrl(*m_page, CFormSpectro::kLambda)->isHidden());
}

// First the unit shown for C0 in each convention, then one solution followed through dilutions,
// concentrations, a measured absorbance and the calibration curve.
TEST_F(FormSpectroTest, BeerLambertRowsReadoutAndCalibration) {
    struct Case {
        double c0;
        int unite;
        const char* champC0;
        const char* unites;
        const char* titre;
    };
    // Unit 0 takes C0 in mol/L and shows it in mmol/L, so 0.005 reads "5.000". Unit 1 is g/L and
    // shown as it is, so 0.5 reads "0.500".
    const Case cases[] = {{0.005, 0, "5.000", "mmol/L", "Concentration (mmol/L)"},
                          {0.5, 1, "0.500", "g/L", "Concentration (g/L)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unites);
        Montrer(EspeceBeerLambert(c.c0, c.unite));
        EXPECT_EQ(m_page->GetOnglets()->tabText(1), QStringLiteral("Beer-Lambert"));
        EXPECT_EQ(Champ(CFormSpectro::kC0)->text(), QString::fromUtf8(c.champC0));
        EXPECT_EQ(Ctrl<QLabel>(*m_page, CFormSpectro::kUniteC0)->text(), QString::fromUtf8(c.unites));
        m_page->GetOnglets()->setCurrentIndex(1);
        EXPECT_EQ(m_page->GetMode(), CFormSpectro::kModeBeerLambert);
        EXPECT_EQ(m_page->GetTableEchantillons()->GetCellText(0, -1), c.titre);
        // Back on the first tab, so that the next case starts from the spectra and switches to the
        // samples itself.
        m_page->GetOnglets()->setCurrentIndex(0);
    }

    // C0 = 0.5 g/L, A0 = 0.8 at 500 nm.
    Montrer(EspeceBeerLambert(0.5, 1));
    EXPECT_EQ(Champ(CFormSpectro::kLambda)->text(), QStringLiteral("500"));
    // The coefficient is the absorbance per unit of concentration at the working wavelength: 0.8 /
    // 0.5 = 1.6. The absorbances and concentrations expected below derive from it.
    EXPECT_DOUBLE_EQ(m_page->GetCoefficient(), 1.6);
    m_page->GetOnglets()->setCurrentIndex(1);
    CADExcel* t = m_page->GetTableEchantillons();
    // Each row is given by one of its two inputs, column 1 being a factor on C0. A factor of 2
    // gives 2 x 0.5 = 1 g/L and an absorbance of 1.6; a concentration of 0.25 gives a factor of
    // 0.5 and an absorbance of 0.4.
    t->SetCellText(1, 0, "2");
    t->SetCellText(0, 1, "0.25");
    t->SetCellText(1, 2, "1/(");
    t->m_clickCol = 1;
    t->setCurrentCell(2, 1);
    const std::size_t avant = m_messages.Texts().size();
    emit t->GridMessage(CADTable::kMsgEdition, 2, 0);
    EXPECT_EQ(m_messages.Texts().size(), avant + 1); // the expression of row 3
    EXPECT_EQ(t->GetCellText(0, 0), "1.000");
    EXPECT_EQ(t->GetCellText(2, 0), "1.600");
    EXPECT_EQ(t->GetCellText(1, 1), "0.500");
    EXPECT_EQ(t->GetCellText(2, 1), "0.400");
    // The expression that cannot be read marks its own row; the two rows before it are still
    // computed.
    EXPECT_EQ(t->GetCellText(2, 2), "Erreur");
    EXPECT_EQ(t->GetCellText(2, 3), "") << "an empty row shows nothing";
    // A new dilution on a computed row replaces the concentration it gave.
    t->SetCellText(1, 0, "3");
    t->setCurrentCell(0, 1);
    // Row 0 already held the 1.000 computed from the first factor. The clicked column is still 1,
    // so the new factor wins: 3 x 0.5 = 1.5 g/L, and 1.5 x 1.6 = 2.4.
    emit t->GridMessage(CADTable::kMsgEdition, 2, 0);
    EXPECT_EQ(t->GetCellText(0, 0), "1.500");
    EXPECT_EQ(t->GetCellText(2, 0), "2.400");

    // A measured absorbance gives its concentration, small values kept.
    Taper(*m_page, CFormSpectro::kAbsorbance, "0.048");
    // 0.048 / 1.6 = 0.03.
    EXPECT_EQ(Champ(CFormSpectro::kResultat)->text(), QStringLiteral("0.030"));
    // A wavelength that is no number is dropped and the field goes back to the one in use.
    Taper(*m_page, CFormSpectro::kLambda, "abc");
    EXPECT_EQ(Champ(CFormSpectro::kLambda)->text(), QStringLiteral("500"));

    // The calibration: one curve through the two computed rows.
    Ctrl<QCheckBox>(*m_page, CFormSpectro::kEtalonnage)->setChecked(true);
    m_page->OnCommand(CFormEtude::kTracer);
    ASSERT_GE(m_document->GetGrapheCount(), 1);
    EXPECT_EQ(m_document->GetGrapheAt(0)->m_courbes.GetSize(), 1);
    // The row in error gives no point. The two kept are (1.5, 2.4) and (0.25, 0.4), in the order
    // of the table.
    EXPECT_EQ(m_page->GetSpectro().GetDataSpectro().GetNbValeurs(), 2);
    EXPECT_DOUBLE_EQ(m_page->GetSpectro().GetDataSpectro().GetX(0), 1.5);
    EXPECT_DOUBLE_EQ(m_page->GetSpectro().GetDataSpectro().GetY(1), 0.4);
}

// The Beer-Lambert samples come back from the page's texts within the table's own rows: a text naming a row
// past them (a damaged file's "concentration100000000") is left out, and the page shows at once the rows it
// has; typing past the last row does not grow the table beyond them.
TEST_F(FormSpectroTest, PageTextsBoundedToTheSampleTable) {
    CSpectro s = EspeceBeerLambert(0.5, 1);
    // Rows are named from 0 and the table has 1000, so "dilution999" is its last row and
    // "dilution1000" the first one out. The list also has a number too large for a 32-bit integer
    // and a negative one. The texts are set before the study is shown, since the page fills its
    // table from them.
    s.SetTextesPage({"lambda=500", "concentration100000000=1", "dilution1000=2", "concentration99999999999=4",
                     "concentration2=0,25", "dilution999=3", "concentration-1=5"});
    Montrer(s);
    m_page->GetOnglets()->setCurrentIndex(1);
    CADExcel* t = m_page->GetTableEchantillons();
    EXPECT_EQ(t->GetNumberRows(), CSpectro::kMaxEchantillons);
    // The text comes back as typed, comma included.
    EXPECT_EQ(t->GetCellText(0, 2), "0,25");
    EXPECT_EQ(t->GetCellText(1, CSpectro::kMaxEchantillons - 1), "3");
    EXPECT_EQ(t->GetCellText(0, CSpectro::kMaxEchantillons - 1), "1.500") << "3 x C0";
    // Row 0 was never named, so text here would mean that a rejected index had been brought back
    // to the first row.
    EXPECT_EQ(t->GetCellText(0, 0), "");
    const std::vector<std::string> gardes = m_page->GetSpectro().GetTextesPage();
    EXPECT_TRUE(std::none_of(gardes.begin(), gardes.end(), [](const std::string& texte) {
        return texte.rfind("concentration1", 0) == 0 || texte.rfind("dilution1000", 0) == 0;
    }));
    EXPECT_EQ(t->m_maxRows, CSpectro::kMaxEchantillons);
}

TEST_F(FormSpectroTest, ButtonsMemoryHiddenDataAndDrawing) {
    for (int id : {CFormEtude::kResultats, CFormEtude::kReseau, CFormEtude::kGraphe3D, CFormEtude::kCalculPonctuel,
                   CFormEtude::kOptions})
        EXPECT_FALSE(m_page->Controle(id)->isEnabled()) << id;
    // Without spectra there is one tab; the second appears once the study is an indicator or a
    // single species.
    EXPECT_EQ(m_page->GetOnglets()->count(), 1);

    // Nothing to plot yet: said, and no graph made.
    const int graphes = m_document->GetGrapheCount();
    m_page->OnCommand(CFormEtude::kTracer);
    EXPECT_EQ(m_document->GetGrapheCount(), graphes);
    EXPECT_FALSE(m_messages.Texts().empty());

    Montrer(IndicateurBBT(5.0));
    // Five requests leave four stored studies, the number the memory holds.
    for (int i = 0; i < 5; ++i)
        m_page->OnCommand(ID_MEMOIRE_MEMORISER);
    EXPECT_EQ(m_document->CountStoredSimulations(kTypeSpectro), 4);
    m_page->OnCommand(ID_MEMOIRE_2);
    // The memory index counts from 0, so the second memory is 1.
    EXPECT_EQ(m_page->GetIndexMemoire(), 1);
    EXPECT_EQ(m_page->GetSpectro().GetDataSpectro().GetSize(), 2);

    // "Collection..." opens the collection of the spectra; cancelled, it leaves the samples.
    RegisterCollectionsEtudes();
    // The collections were registered after the page was set up, so the page has to refresh its
    // buttons before "Collection..." is enabled.
    m_page->Actualiser();
    EXPECT_TRUE(m_page->Controle(CFormEtude::kCollection)->isEnabled());
    m_page->GetOnglets()->setCurrentIndex(1);
    m_page->GetTableEchantillons()->SetCellText(1, 0, "7");
    int collections = 0;
    {
        ScopedDialogRunner runner([&](QDialog& d) {
            if (qobject_cast<CDLOGCollection*>(&d)) ++collections;
            return int(QDialog::Rejected);
        });
        m_page->OnCommand(CFormEtude::kCollection);
    }
    EXPECT_EQ(collections, 1);
    EXPECT_EQ(m_page->GetTableEchantillons()->GetCellText(1, 0), "7");

    // The hidden-data dialog has its own template and help; a student is refused it.
    CDLOGCacheSpectro cache;
    EXPECT_EQ(cache.GetHelpContext(), CDLOGCacheSpectro::kHelpContext);
    // The user mode is global, so it is put back to the teacher's below, before the last checks,
    // and does not reach the tests that follow.
    SetUserMode(kModeEleve);
    int ouverts = 0;
    {
        ScopedDialogRunner runner([&](QDialog& d) {
            auto* dlg = qobject_cast<Dlg*>(&d);
            if (dlg) {
                ++ouverts;
                // OnCache is called straight from the set-up dialog. Were the hidden-data dialog
                // to open, the same lambda would receive it and fail in the other branch.
                dlg->OnCache();
            } else {
                ADD_FAILURE() << "only the set-up dialog opens";
            }
            return int(QDialog::Rejected);
        });
        m_page->OnCommand(CFormEtude::kCaracteristiques);
    }
    SetUserMode(kModeProf);
    EXPECT_EQ(ouverts, 1);

    QImage image(1100, 700, QImage::Format_RGB32);
    // The image is filled with white first because a new QImage has undefined pixels. The pixel
    // tested lies near the top right corner, in the page's band.
    image.fill(Qt::white);
    m_page->render(&image);
    EXPECT_EQ(image.pixelColor(1090, 3), CFormEtude::kCouleurBande);
}

// Three spectra of one species at the same concentration, read at three path lengths.
CSpectro especeTroisSpectres() {
    CSpectro s = EspeceBeerLambert(0.002, 0);
    CDataSpectro& d = s.GetDataSpectro();
    d.GetAt(0)->SetNom("Cuve 1 cm");
    // Absorbance is proportional to path length, so the factors are the lengths in cm: the 0.8
    // read at 500 nm through 1 cm becomes 1.6 through 2 cm and 0.4 through 0.5 cm.
    for (const auto& [nom, facteur] : {std::pair{"Cuve 2 cm", 2.0}, std::pair{"Cuve 0,5 cm", 0.5}}) {
        CSpectre sp;
        sp.SetNom(nom);
        sp.SetLambda(400, 600, 100);
        sp.GetQuantite().m_valeur = 0.002;
        sp.AddPoint(400, 0.2 * facteur);
        sp.AddPoint(500, 0.8 * facteur);
        sp.AddPoint(600, 0.1 * facteur);
        d.Add(sp);
    }
    return s;
}

// The page's collection is a copy of the shipped template, its spectra files in the test's own folder.
class CollectionSpectroPageTest : public FormSpectroTest {
protected:
    void SetUp() override {
        FormSpectroTest::SetUp();
        RegisterCollectionsEtudes();
        // The spectra folder is a global setting: it is kept here and put back in TearDown, before
        // the base fixture is taken down.
        m_dossierPrecedent = GetDossierSpectres();
        SetDossierSpectres(QDir(m_dir.path()).filePath(QStringLiteral("Spectres")).toStdString());
    }
    // An empty collection, remembered as the kind's collection.
    void NouvelleCollection(const QString& nom) {
        const std::string chemin = QDir(m_dir.path()).filePath(QStringLiteral("Bases/") + nom).toStdString();
        std::string erreur;
        // The template must be copied before its path is recorded. A failed copy leaves this
        // helper early, with the option unchanged.
        ASSERT_TRUE(CopyCollectionTemplate(kTypeSpectro, MOLVARIA_SHARE_DIR "/Bases/Modèles", chemin, erreur))
            << erreur;
        SetOptionChemin(kTypeSpectro, chemin);
    }
    void TearDown() override {
        SetDossierSpectres(m_dossierPrecedent);
        FormSpectroTest::TearDown();
    }
    void Collection(PiloteCollection& pilote) {
        // The pilot is passed by reference so that its count of openings is updated in the
        // caller's object; a copy held by the runner would leave it untouched.
        ScopedDialogRunner runner(std::ref(pilote));
        m_page->OnCommand(CFormEtude::kCollection);
    }
    std::string m_dossierPrecedent;
};

// Each case stores a study, shows one of the other kind, then loads the row back. The change of
// kind means the type, the tabs and the spectra must all come from the collection, not from what
// the page still held.
TEST_F(CollectionSpectroPageTest, StudyStoredAndLoadedBackThroughTheDialog) {
    CSpectro bbt = IndicateurBBT(4.7);
    bbt.GetDataSpectro().GetAt(0)->SetNom("BBT (forme acide)");
    bbt.GetDataSpectro().GetAt(1)->SetNom("BBT (forme basique)");
    struct Cas {
        const char* trace;
        CSpectro etude;
        CSpectro autre;
        std::vector<std::string> noms;
        const char* lambda;
        const char* onglet;
        const char* c0;
    };
    // A null C0 marks the indicator, for which that field is not checked. For the species, 0.002
    // mol/L reads "2.000" mmol/L.
    const Cas cas[] = {
        {"indicateur", bbt, EspeceBeerLambert(0.5, 1), {"BBT (forme acide)", "BBT (forme basique)"}, "600",
         "pKa indicateur coloré", nullptr},
        {"espece", especeTroisSpectres(), IndicateurBBT(5.0), {"Cuve 1 cm", "Cuve 2 cm", "Cuve 0,5 cm"}, "500",
         "Beer-Lambert", "2.000"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.trace);
        // Each case has its own collection file, so the row loaded can only be the one stored just
        // before.
        NouvelleCollection(QString::fromUtf8(c.trace) + QStringLiteral(".mdb"));
        Montrer(c.etude);
        ASSERT_TRUE(m_page->Controle(CFormEtude::kCollection)->isEnabled());
        PiloteCollection ajout{true};
        Collection(ajout);
        EXPECT_EQ(ajout.ouvertures, 1);
        EXPECT_FALSE(QDir(m_dir.path() + QStringLiteral("/Spectres")).isEmpty());

        // The page moves on to another study; the stored row brings the spectra back, the page's ID kept.
        Montrer(c.autre);
        // The ID is read after the other study is shown and before loading: a loaded row brings
        // its content and name, but the page's study keeps its own ID.
        const int id = m_page->GetSpectro().GetID();
        PiloteCollection charge;
        Collection(charge);
        EXPECT_EQ(charge.ouvertures, 1);
        const CSpectro& lue = m_page->GetSpectro();
        const CDataSpectro& d = lue.GetDataSpectro();
        const CDataSpectro& attendu = c.etude.GetDataSpectro();
        EXPECT_EQ(lue.GetNom(), "Stockée");
        EXPECT_EQ(lue.GetID(), id);
        EXPECT_EQ(d.GetType(), attendu.GetType());
        EXPECT_DOUBLE_EQ(d.GetPKa(), attendu.GetPKa());
        // The sizes must agree before the loop, which indexes the expected names and spectra with
        // the same number.
        ASSERT_EQ(d.GetSize(), static_cast<int>(c.noms.size()));
        for (int i = 0; i < d.GetSize(); ++i) {
            SCOPED_TRACE(i);
            const CSpectre& s = *d.GetAt(i);
            const CSpectre& a = *attendu.GetAt(i);
            EXPECT_EQ(s.GetNom(), c.noms[i]);
            EXPECT_EQ(s.GetQuantite().m_type, a.GetQuantite().m_type);
            EXPECT_DOUBLE_EQ(s.GetQuantite().m_valeur, a.GetQuantite().m_valeur);
            ASSERT_EQ(s.GetNbPoints(), a.GetNbPoints());
            for (int j = 0; j < s.GetNbPoints(); ++j) {
                EXPECT_DOUBLE_EQ(s.GetLongueurOnde(j), a.GetLongueurOnde(j)) << j;
                EXPECT_DOUBLE_EQ(s.GetAbsorbancePoint(j), a.GetAbsorbancePoint(j)) << j;
            }
        }
        // The page shows what it loaded.
        EXPECT_EQ(Champ(CFormSpectro::kLambda)->text(), QString::fromUtf8(c.lambda));
        ASSERT_EQ(m_page->GetOnglets()->count(), 2);
        EXPECT_EQ(m_page->GetOnglets()->tabText(1), QString::fromUtf8(c.onglet));
        EXPECT_EQ(m_page->GetTableSpectres()->GetNumberCols(), d.GetSize());
        EXPECT_EQ(m_page->GetTableSpectres()->GetNumberRows(), d.GetAt(0)->GetNbPoints());
        if (c.c0) {
            EXPECT_EQ(Champ(CFormSpectro::kC0)->text(), QString::fromUtf8(c.c0));
        }
    }
}

// Beer-Lambert samples and the absorbance of the solution: a cancelled "Collection..." keeps them all; a row
// loaded from the collection is another study, and clears them.
TEST_F(CollectionSpectroPageTest, OnlyALoadedRowClearsTheSamples) {
    // A row is stored first so that the last step has something to load. The cancel comes before
    // it, on the same samples, and so shows that opening the collection is not what clears them.
    NouvelleCollection(QStringLiteral("echantillons.mdb"));
    Montrer(EspeceBeerLambert(0.5, 1));
    PiloteCollection ajout{true};
    Collection(ajout);
    m_page->GetOnglets()->setCurrentIndex(1);
    CADExcel* t = m_page->GetTableEchantillons();
    for (int r = 0; r < 4; ++r)
        t->SetCellText(0, r, std::to_string(r + 1));
    // This row is given by its factor: 1/2 x 0.5 = 0.25 g/L, and 0.25 x 1.6 = 0.4 for the
    // absorbance.
    t->SetCellText(1, 4, "1/2");
    t->m_clickCol = 1;
    t->setCurrentCell(4, 1);
    emit t->GridMessage(CADTable::kMsgEdition, 2, 0);
    Taper(*m_page, CFormSpectro::kAbsorbance, "0.75");
    const QString resultat = Champ(CFormSpectro::kResultat)->text();
    // The result and the absorbance must both have been computed; otherwise comparing them after
    // the cancel would prove nothing.
    ASSERT_NE(resultat, QStringLiteral("?"));
    const std::string absorbance = t->GetCellText(2, 4);
    ASSERT_FALSE(absorbance.empty());

    {
        ScopedDialogRunner runner([](QDialog&) { return int(QDialog::Rejected); });
        m_page->OnCommand(CFormEtude::kCollection);
    }
    EXPECT_EQ(t->GetNumberRows(), 5);
    EXPECT_EQ(t->GetCellText(0, 3), "4");
    EXPECT_EQ(t->GetCellText(1, 4), "1/2");
    EXPECT_EQ(t->GetCellText(2, 4), absorbance);
    EXPECT_EQ(Champ(CFormSpectro::kAbsorbance)->text(), QStringLiteral("0.75"));
    EXPECT_EQ(Champ(CFormSpectro::kResultat)->text(), resultat);

    PiloteCollection charge;
    Collection(charge);
    EXPECT_EQ(charge.ouvertures, 1);
    EXPECT_EQ(t->GetCellText(0, 3), "");
    // The measured absorbance belongs to the samples too, so it returns to "?" with them.
    EXPECT_EQ(Champ(CFormSpectro::kAbsorbance)->text(), QStringLiteral("?"));
}

} // namespace


// The spectra table heads each mixture by its label: "A(Echantillon n° 1)" and "A(Echantillon n° 2)" read whole,
// so that two columns never read alike.
TEST_F(FormSpectroTest, NumbersNeverCutMixtureHeadings) {
    Montrer(IndicateurBBT(5.0));
    QTabBar* onglets = m_page->GetOnglets();
    onglets->setCurrentIndex(1);
    CADExcel* echantillons = m_page->GetTableEchantillons();
    const char* const pH[] = {"4", "5", "6", "7"};
    for (int r = 0; r < 4; ++r)
        echantillons->SetCellText(1, r, pH[r]);
    echantillons->m_clickCol = 1;
    echantillons->setCurrentCell(3, 1);
    // One message, with the last row current, computes the four samples.
    emit echantillons->GridMessage(CADTable::kMsgEdition, 2, 0);
    // The spectra table is hidden on the samples tab, so the first tab is brought back before
    // reading what it displays.
    onglets->setCurrentIndex(0);
    CADTable* spectres = m_page->GetTableSpectres();
    // Two pure forms and four mixtures make six columns, the fourth mixture being column 5.
    ASSERT_EQ(spectres->GetNumberCols(), 6);
    EXPECT_EQ(spectres->GetCellText(5, -1), "A(Echantillon n° 4)");
    std::vector<QString> vus;
    for (int c = 0; c < spectres->GetNumberCols(); ++c) {
        SCOPED_TRACE(c);
        // This is the heading as displayed; comparing it with the cell's full text finds one
        // shortened to fit its column.
        const QString montre = TexteMontre(*spectres, c, -1);
        EXPECT_EQ(montre, QString::fromStdString(spectres->GetCellText(c, -1)));
        // The search comes before the heading is added to the list, or each would find itself.
        EXPECT_EQ(std::find(vus.begin(), vus.end(), montre), vus.end()) << montre.toStdString();
        vus.push_back(montre);
    }
}
