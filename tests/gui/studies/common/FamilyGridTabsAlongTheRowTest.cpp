// In the value grid of every page's family dialog ("Réseau...", "Paramètres avancés"), a row typed across with
// Tab fills that row, cell after cell: no value lands in another curve's row.

#include "core/app/TypesEtude.h"
#include "core/document/MolvariaDoc.h"
#include "core/studies/kinetics/Mecanisme.h"
#include "core/studies/thermo/equilibrium/Equilibre.h"
#include "core/studies/titration/Dosage.h"
#include "core/text/NumberFormat.h"
#include "gui/studies/common/DLOGReseau.h"
#include "gui/studies/common/FormEtude.h"
#include "gui/studies/common/ReglagesEtudes.h"
#include "gui/ui/ADExcel.h"
#include "gui/ui/DialogRunner.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace reglages;

// One case of the test: the label shown in failure traces, the page code handed to Preparer, and
// the function that puts a study in the document.
struct PageFamille {
    const char* nom;
    int code;
    std::function<void(CMolvariaDoc&)> etude;
};

// Sends a key press with no release. sendEvent runs the handlers before returning, so the event
// can live on the stack; the events they post are then processed, so that the next look at the
// grid finds its editors up to date.
void Touche(QWidget* cible, int touche, const QString& texte = QString()) {
    QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier, texte);
    QApplication::sendEvent(cible, &appui);
    QCoreApplication::processEvents();
}

// The grid's open editor (one closed waits hidden for its deletion).
QLineEdit* Editeur(CADTable& g) {
    for (QLineEdit* e : g.viewport()->findChildren<QLineEdit*>())
        if (e->isVisible()) return e;
    // Null when no cell is being edited, so callers test the result before using it.
    return nullptr;
}

class FamilyGridTabsAlongTheRowTest : public PagesProgrammeFixture {};

} // namespace

TEST_F(FamilyGridTabsAlongTheRowTest, FamilyGridTabsAlongTheRow) {
    const std::vector<PageFamille> pages = {
        {"dosage", kTypeDosage,
         [](CMolvariaDoc& doc) {
             const int hcl = GetSorvekDataBase()->GetComposeListe()->GetIdByNom("HCl");
             const int soude = GetSorvekDataBase()->GetComposeListe()->GetIdByNom("NaOH");
             doc.SetDosage(DosageSimple("Dosage de HCl", hcl, 0.0437, soude, 0.1));
         }},
        {"intensité-potentiel", kTypeCinRedox,
         [](CMolvariaDoc& doc) {
             doc.SetCinRedox(EtudeFer({1.0, 1.0}, {0.0125, 0.05}, 2.0, 0.03, -0.2, 1.5, -5.0, 5.0));
         }},
        {"cinétique", kTypeCinetique, [](CMolvariaDoc& doc) { doc.SetCinetique(DecompositionN2O5(0.1)); }},
        {"mécanisme", kTypeMecanisme, [](CMolvariaDoc& doc) { doc.SetMecanisme(MecanismePremierOrdre()); }},
        {"équilibre", kTypeEquilibre, [](CMolvariaDoc& doc) { doc.SetEquilibre(Dimerisation()); }},
    };
    for (const PageFamille& page : pages) {
        SCOPED_TRACE(page.nom);
        CFormEtude& p = Preparer(page.code, page.etude);
        bool vu = false;
        // Installed before OnCommand, because the whole scenario runs inside this callback while
        // the dialog is open. A dialog of another class is rejected and leaves vu false.
        ScopedDialogRunner runner([&](QDialog& d) {
            auto* reseau = dynamic_cast<CDLOGReseau*>(&d);
            if (!reseau) return int(QDialog::Rejected);
            vu = true;
            // Editeur only accepts visible editors, and a child widget is visible only once its
            // window is shown.
            d.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
            if (reseau->GetOnglets()) reseau->GetOnglets()->setCurrentIndex(1);
            auto* choix = static_cast<QComboBox*>(reseau->Controle(CDLOGReseau::kIdChoix));
            choix->setCurrentIndex(choix->count() - 1);
            static_cast<QSpinBox*>(reseau->Controle(CDLOGReseau::kIdLignes))->setValue(2);
            static_cast<QPushButton*>(reseau->Controle(CDLOGReseau::kIdCompleter))->click();
            CTableVariables& g = *reseau->GetGrille();
            const int colonnes = g.columnCount();
            // Two columns are the least that lets Tab move within the row, and the Shift+Tab step
            // below starts from column 1.
            EXPECT_GE(colonnes, 2);
            std::vector<std::string> premiere, tapees;
            for (int c = 0; c < colonnes; ++c) {
                // GetCellText and GetCellValue take the column first, whereas setCurrentCell takes
                // the row first.
                premiere.push_back(g.GetCellText(c, 0));
                // Gives each cell a text unlike its present value, even from zero: in column 1, 0
                // becomes 2 and 0.5 becomes 3.
                tapees.push_back(FormatNombreCollection(g.GetCellValue(c, 1) * 2.0 + c + 1.0));
            }
            // Row 2 typed across from its first cell, each value ended by Tab.
            g.setFocus();
            g.setCurrentCell(1, 0);
            const QString debut = QString::fromStdString(tapees[0]).left(1);
            // The first character opens the editor as typing would. A digit's Unicode value is
            // also its Qt key code, so it serves as both key and text.
            Touche(&g, debut.at(0).unicode(), debut);
            for (int c = 0; c < colonnes; ++c) {
                // Looked up again at each turn, since Tab ends one edit and should open the next
                // cell's editor.
                QLineEdit* editeur = Editeur(g);
                EXPECT_NE(editeur, nullptr) << "column " << c;
                // ASSERT_NE cannot be used in a lambda that returns int, so the null case leaves
                // the loop by hand.
                if (!editeur) break;
                EXPECT_EQ(g.currentRow(), 1) << "column " << c;
                EXPECT_EQ(g.currentColumn(), c);
                // Replaces the whole text, including the character that opened the first editor.
                editeur->setText(QString::fromStdString(tapees[std::size_t(c)]));
                Touche(editeur, Qt::Key_Tab);
            }
            // Compared once the row is complete, so a value that strayed into row 1 at any step
            // shows up here.
            for (int c = 0; c < colonnes; ++c) {
                EXPECT_EQ(g.GetCellText(c, 1), tapees[std::size_t(c)]) << "row 2, column " << c;
                EXPECT_EQ(g.GetCellText(c, 0), premiere[std::size_t(c)]) << "row 1, column " << c;
            }
            // Shift+Tab goes back along the row.
            g.setCurrentCell(1, 1);
            Touche(&g, Qt::Key_F2);
            // With no editor open no key is sent, the current column stays 1 and the check on
            // column 0 fails.
            if (QLineEdit* editeur = Editeur(g)) Touche(editeur, Qt::Key_Backtab);
            EXPECT_EQ(g.currentRow(), 1);
            EXPECT_EQ(g.currentColumn(), 0);
            return int(QDialog::Rejected);
        });
        p.OnCommand(CFormEtude::kReseau);
        // Without this, a dialog that never opened would skip every check above and the test would
        // pass.
        EXPECT_TRUE(vu);
    }
}
