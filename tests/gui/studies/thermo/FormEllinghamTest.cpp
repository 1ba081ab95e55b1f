/*
 * Drives the Ellingham page, its set-up dialog and its hidden-data dialog through the same
 * commands, cells and buttons a user works with, and checks the diagram, the plotted curves and
 * the messages that come out. Dialogs opened by the page are answered by a ScopedDialogRunner,
 * while the others are built on the stack and their handlers called directly. The first test is
 * one long session: every stage starts from the diagram, mode and messages left by the stage
 * before, so its blocks cannot be reordered. The user mode is set by a free function and outlives
 * the dialogs, so each switch to student mode is followed by a return to teacher mode.
 */
#include "gui/studies/thermo/ellingham/FormEllingham.h"

#include "core/app/Databases.h"
#include "core/document/MolvariaDoc.h"
#include "core/graph2d/DataGraphe.h"
#include "core/platform/DaoDatabase.h"
#include "core/species/FormulaHelpers.h"
#include "gui/app/CommandIds.h"
#include "gui/shell/PageFactory.h"
#include "gui/studies/common/PageEtudeTestSupport.h"
#include "gui/studies/thermo/ellingham/DLOGCacheEllingham.h"
#include "gui/studies/thermo/ellingham/DLOGCaracteristiquesEllingham.h"
#include "gui/ui/ADTable.h"
#include "gui/ui/DLOGResultat.h"
#include "gui/ui/DialogRunner.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <algorithm>

namespace {

using Dlg = CDLOGCaracteristiquesEllingham;

// The page on a new document, with the shipped thermodynamic table.
class FormEllinghamTest : public PageEtudeBaseFixture<CFormEllingham> {
protected:
    // Adds a system through the dialog's commands, as a user does: "Ajouter un système", the list, "Ajouter le
    // système".
    static void Ajouter(Dlg& dlg, const std::string& symbole) {
        dlg.OnAjouterUn();
        const auto& s = dlg.GetSymboles();
        const auto it = std::find(s.begin(), s.end(), symbole);
        ASSERT_NE(it, s.end()) << symbole;
        // Entry 0 of the list is not a system, so a symbol at position 0 of GetSymboles is entry 1
        // of the combo.
        const int index = 1 + static_cast<int>(it - s.begin());
        // setCurrentIndex does not emit Qt's activated signal, so the helper selects the entry and
        // then calls the choice handler itself, before the system is added.
        dlg.findChild<QComboBox*>(QString::number(Dlg::kListeSystemes))->setCurrentIndex(index);
        dlg.OnSystemeChoisi(index);
        dlg.OnAjouterLe();
    }
    // Controls carry their numeric id as object name. The result is null when no child has that
    // name or when it is not of class T.
    template <class T = QWidget> static T* Ctrl(QWidget& w, int id) { return w.findChild<T*>(QString::number(id)); }
    // isVisibleTo answers for a dialog that has not been shown, where isVisible would be false for
    // every child. An absent control counts as not visible.
    static bool Visible(QWidget& w, int id) { return Ctrl(w, id) && Ctrl(w, id)->isVisibleTo(&w); }
};

TEST_F(FormEllinghamTest, SetUpPlotResultsAndMemory) {
    std::unique_ptr<CPageView> parFabrique(CreatePageView(CFormEllingham::kPageId, m_frame.get(), nullptr));
    EXPECT_NE(dynamic_cast<CFormEllingham*>(parFabrique.get()), nullptr);
    for (int id : {CFormEtude::kCalculPonctuel, CFormEtude::kReseau, CFormEtude::kGraphe3D, CFormEtude::kOptions})
        EXPECT_FALSE(m_page->Controle(id)->isEnabled()) << id;

    {
        // The runner answers dialogs while it is in scope; the block ends it before the plot, so
        // later dialogs are not filled in by this code.
        ScopedDialogRunner runner([&](QDialog& d) {
            auto* dlg = qobject_cast<Dlg*>(&d);
            if (!dlg) return int(QDialog::Rejected);
            Ctrl<QLineEdit>(*dlg, Dlg::kNom)->setText(QStringLiteral("Réductions"));
            for (const char* s : {"Fe", "C", "Zn"})
                Ajouter(*dlg, s);
            // accept can refuse the input, so the dialog's own result is returned rather than a
            // fixed Accepted.
            dlg->accept();
            return dlg->result();
        });
        m_page->OnCommand(CFormEtude::kCaracteristiques);
    }
    // A reference to the page's own diagram: the counts and names read through it below follow
    // what the page does to it.
    const CDiagrammeEllingham& d = m_page->GetDiagramme();
    ASSERT_EQ(d.GetElements().GetSize(), 3);
    EXPECT_EQ(d.GetNom(), "Réductions");
    EXPECT_EQ(d.GetDefini(), 1);
    // Needed for the rest of the session: without a dismutation there would be no curve "(après)"
    // to check in mode 2.
    ASSERT_GT(d.m_indicateurDismutation, 0);
    EXPECT_EQ(Ctrl<QLineEdit>(*m_page, CFormEllingham::kTitre)->text(),
              QStringLiteral("Diagramme d'Ellingham des oxydes"));
    EXPECT_EQ(m_page->GetGrilleElements()->GetNumberRows(), 3);
    EXPECT_TRUE(Ctrl(*m_page, CFormEllingham::kSuperposer)->isEnabled());

    // Mode 2 with one pressure line typed with a comma; a negative pressure is refused at the cell.
    Ctrl<QAbstractButton>(*m_page, CFormEllingham::kSuperposer)->click();
    Ctrl<QCheckBox>(*m_page, CFormEllingham::kTracerPressions)->setChecked(true);
    CADTable* pressions = m_page->GetGrillePressions();
    EXPECT_EQ(pressions->GetNumberRows(), CFormEllingham::kLignesPressionsMin);
    // Qt's setCurrentCell takes the row first, CADTable's SetCellText the column first: both lines
    // designate row 1 of column 0.
    pressions->setCurrentCell(1, 0);
    pressions->SetCellText(0, 1, "-2");
    emit pressions->GridMessage(CADTable::kMsgEdition, 2, 0);
    EXPECT_EQ(pressions->GetCellText(0, 1), "");
    EXPECT_EQ(m_messages.Texts().size(), 1u);
    pressions->SetCellText(0, 0, "0,5");

    m_page->OnCommand(CFormEtude::kTracer);
    EXPECT_TRUE(logged("Simulation Ellingham : Réductions"));
    ASSERT_GE(m_document->GetGrapheCount(), 1);
    const CDataGraphe& g = *m_document->GetGrapheAt(0);
    // One curve for the pressure line, two for an element with a dismutation, one for an element
    // without. With one dismutation among the three elements this gives 1 + 2 + 1 + 1 = 5. The
    // pressure line comes last, hence the index attendues - 1 below.
    int attendues = 1;
    for (int i = 0; i < d.GetElements().GetSize(); ++i)
        attendues += d.GetElements().GetAt(i)->m_indicateurDismutation > 0 ? 2 : 1;
    ASSERT_EQ(g.m_courbes.GetSize(), attendues);
    EXPECT_EQ(g.m_courbes[0].GetLegende().GetNom(), d.GetElements().GetAt(0)->m_nom + "(après)");
    EXPECT_EQ(g.m_courbes[attendues - 1].GetLegende().GetNom(), "p(O2) = 0.500");
    ASSERT_NE(m_document->GetEllingham(), nullptr);
    EXPECT_EQ(m_document->GetEllingham()->GetOptionEtude(), 2);

    // Results: the rows of every element, separated; refused to a student from whom the equations are hidden.
    std::vector<std::string> lignes;
    {
        // Each results dialog that opens adds one entry, so the size of lignes tells whether the
        // second, refused command opened anything.
        ScopedDialogRunner runner([&](QDialog& dlg) {
            if (qobject_cast<CDLOGResultatGeneral*>(&dlg)) lignes.push_back("montré");
            return int(QDialog::Accepted);
        });
        m_page->OnCommand(CFormEtude::kResultats);
        EXPECT_EQ(lignes.size(), 1u);
        // Both conditions are needed for the refusal: the equations are hidden in the diagram, and
        // the user is a student.
        m_page->GetDiagramme().SetCache3Bit1(true);
        SetUserMode(kModeEleve);
        m_page->OnCommand(CFormEtude::kResultats);
        SetUserMode(kModeProf);
    }
    EXPECT_EQ(lignes.size(), 1u);
    EXPECT_EQ(m_messages.Texts().back(), "Accés non autorisé ! \n\nLes équations des droites sont cachées en mode élève.");

    // Four memorised diagrams at most.
    for (int i = 0; i < 5; ++i)
        m_page->OnCommand(ID_MEMOIRE_MEMORISER);
    // Five requests were made: four are stored and the fifth only gives the message.
    EXPECT_EQ(m_document->CountStoredSimulations(kTypeEllingham), 4);
    EXPECT_EQ(m_messages.Texts().back(), "Quatre diagrammes d'Ellingham sont déjà mémorisés : effacez-en un ou "
                                         "remplacez-le avant d'en mémoriser un autre.");

    // Three free rows below the stored pressures, never fewer than 20 rows.
    m_page->GetDiagramme().m_pressions.assign(25, 2.0);
    // With 25 stored pressures the grid needs 25 + 3 = 28 rows, above the minimum of 20. The last
    // stored value is then in row 24.
    m_page->Actualiser();
    EXPECT_EQ(pressions->GetNumberRows(), 28);
    EXPECT_EQ(pressions->GetCellText(0, 24), "2.000");

    // A student from whom the diagram after dismutation is hidden sees mode 1, radios disabled.
    m_page->GetDiagramme().LoadCache(4);
    // Code 4 is the third bit, the one of the diagram after dismutation. The page was still in
    // mode 2, so Actualiser has to bring it back to mode 1.
    SetUserMode(kModeEleve);
    m_page->Actualiser();
    EXPECT_EQ(m_page->GetMode(), 1);
    EXPECT_FALSE(Ctrl(*m_page, CFormEllingham::kDefinitif)->isEnabled());
    SetUserMode(kModeProf);

    // Drawn at 1100 x 700: the top strip in its colour, the elements grid holding its rows.
    QImage image(1100, 700, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The image was filled with white first, so an area that render leaves undrawn stays white and
    // fails the last check.
    m_page->render(&image);
    EXPECT_EQ(image.pixelColor(1090, 3), CFormEtude::kCouleurBande);
    EXPECT_NE(image.pixelColor(m_page->GetGrilleElements()->mapTo(m_page.get(), QPoint(20, 40))), Qt::white);
}

TEST_F(FormEllinghamTest, DialogModesCouplesAndEdits) {
    CDiagrammeEllingham fer;
    ASSERT_TRUE(fer.SetContenuCollection("O2", "Fe"));
    Dlg dlg;
    dlg.SetSimulation(fer);
    auto* ok = Ctrl<QPushButton>(dlg, 1);
    // The mode follows the system being handled: 0 when none is open, 1 when one is shown, 2 when
    // it has unsaved changes.
    EXPECT_EQ(dlg.GetMode(), 0);
    EXPECT_FALSE(Visible(dlg, Dlg::kGroupeSysteme));

    dlg.OnClicSysteme(0);
    EXPECT_EQ(dlg.GetMode(), 1);
    auto* onglets = Ctrl<QTabBar>(dlg, Dlg::kOnglets);
    // Tab 0 holds the species' data; the tabs after it hold one couple each, with its reaction.
    ASSERT_EQ(onglets->count(), 4);
    EXPECT_EQ(onglets->tabText(1), QStringLiteral("FeO/Fe"));
    EXPECT_TRUE(Visible(dlg, Dlg::kGrilleEspeces));
    EXPECT_EQ(dlg.GetGrilleEspeces()->GetCellText(0, 4), "O2");
    onglets->setCurrentIndex(1);
    EXPECT_EQ(Ctrl<QLineEdit>(dlg, Dlg::kReaction)->text(), QStringLiteral("2 Fe + O2 == 2 FeO"));
    EXPECT_TRUE(Visible(dlg, 1916));
    EXPECT_FALSE(Visible(dlg, Dlg::kGrilleEspeces));
    onglets->setCurrentIndex(0);

    // An edit of DfH° of FeO: modification; "Annuler modification" leaves the diagram's element as it was.
    const double avant = dlg.GetSimulation().GetElements().GetAt(0)->GetAt(1)->GetDeltaFH(0, 298.0);
    // The cell takes kJ/mol with a decimal comma and the model stores J/mol: -300,5 becomes
    // -300500. The new value goes into the edited copy (GetSystemeEdite), not yet into the
    // diagram.
    dlg.GetGrilleEspeces()->SetCellText(1, 1, "-300,5");
    // OnCelluleEspece takes the row first, the reverse of SetCellText. The refused entry further
    // down shows it: the text set at (2, 1) is announced as (1, 2).
    dlg.OnCelluleEspece(1, 1);
    EXPECT_EQ(dlg.GetMode(), 2);
    // While a change is pending the dialog cannot be validated: the user must first keep it or
    // cancel it.
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_NEAR(dlg.GetSystemeEdite().GetAt(1)->GetDeltaFH(0, 298.0), -300500, 1e-6);
    Ctrl<QPushButton>(dlg, Dlg::kAnnulerModification)->click();
    EXPECT_EQ(dlg.GetMode(), 0);
    EXPECT_TRUE(ok->isEnabled());
    // Compared without a tolerance, because the diagram's element must not have been written at
    // all.
    EXPECT_EQ(dlg.GetSimulation().GetElements().GetAt(0)->GetAt(1)->GetDeltaFH(0, 298.0), avant);
    // "Modifier le système" replaces it.
    dlg.OnClicSysteme(0);
    dlg.GetGrilleEspeces()->SetCellText(1, 1, "-300");
    dlg.OnCelluleEspece(1, 1);
    dlg.OnModifier();
    EXPECT_NEAR(dlg.GetSimulation().GetElements().GetAt(0)->GetAt(1)->GetDeltaFH(0, 298.0), -300000, 1e-6);
    // A text that is no number is refused with the field's message.
    dlg.OnClicSysteme(0);
    dlg.GetGrilleEspeces()->SetCellText(2, 1, "abc");
    dlg.OnCelluleEspece(1, 2);
    EXPECT_EQ(m_messages.Texts().back(), "La valeur « abc » du champ « S° (J/K.mol) » n'est pas un nombre.");
    // A refused text does not count as a change, so the mode stays 1 and not 2.
    EXPECT_EQ(dlg.GetMode(), 1);
    dlg.OnAnnuler();

    // Temperatures: "Valider" needs 0 < Tmin < Tmax.
    Ctrl<QLineEdit>(dlg, Dlg::kTmax)->setText(QStringLiteral("200"));
    // Tmin is above 200 here, so the order check fails, accept returns without closing and the
    // result stays Rejected.
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(m_messages.Texts().back(), "Les températures doivent être positives, la première plus petite que la "
                                         "seconde.");
    Ctrl<QLineEdit>(dlg, Dlg::kTmax)->setText(QStringLiteral("1500,5"));
    // The typed temperature reaches the elements already in the diagram, not only the dialog's
    // fields.
    dlg.OnTemperatures();
    EXPECT_EQ(dlg.GetSimulation().GetElements().GetAt(0)->m_tmax, 1500.5);

    // Changing the kind asks first: "Non" keeps the kind and the systems; "Oui" empties the diagram.
    auto* type = Ctrl<QComboBox>(dlg, Dlg::kType);
    // The answer is queued before the index changes, because the question is asked during
    // setCurrentIndex.
    m_messages.QueueAnswer(MessageAnswer::no);
    type->setCurrentIndex(1);
    EXPECT_EQ(type->currentIndex(), 0);
    EXPECT_EQ(dlg.GetSimulation().GetElements().GetSize(), 1);
    m_messages.QueueAnswer(MessageAnswer::yes);
    type->setCurrentIndex(1);
    EXPECT_EQ(dlg.GetSimulation().GetElements().GetSize(), 0);
    EXPECT_EQ(Ctrl<QPushButton>(dlg, Dlg::kAjouterUn)->text(), QStringLiteral("Ajouter un système métal/chlorure"));
    // The expected ending " ses chlorures" is 14 characters long, its leading space included.
    EXPECT_EQ(Ctrl<QComboBox>(dlg, Dlg::kListeSystemes)->itemText(1).right(14), QStringLiteral(" ses chlorures"));

    // "Revenir" gives back the diagram the dialog was opened on.
    dlg.OnRevenir();
    EXPECT_EQ(dlg.GetSimulation().GetElements().GetSize(), 1);
    EXPECT_EQ(type->currentIndex(), 0);

    // A student from whom the equations are hidden sees only the data tab.
    CDiagrammeEllingham cache = fer;
    cache.LoadCache(2);
    Dlg eleve;
    // Student mode is set before SetSimulation and the opening of the system, since the tabs are
    // built then. The count read after the return to teacher mode is still the student's.
    SetUserMode(kModeEleve);
    eleve.SetSimulation(cache);
    eleve.OnClicSysteme(0);
    SetUserMode(kModeProf);
    EXPECT_EQ(Ctrl<QTabBar>(eleve, Dlg::kOnglets)->count(), 1);
}

TEST_F(FormEllinghamTest, HiddenDataCodes) {
    CDiagrammeEllingham fer;
    ASSERT_TRUE(fer.SetContenuCollection("O2", "Fe"));
    CDiagrammeEllingham zinc;
    ASSERT_TRUE(zinc.SetContenuCollection("O2", "Zn"));
    // Zinc serves as the diagram without dismutation, for which the third box must be disabled.
    ASSERT_EQ(zinc.m_indicateurDismutation, 0);
    // Bits 0, 1 and 2 of the code are the three boxes: 6 = 2 + 4 ticks the second and the third. A
    // code above 7 ticks none, so 9 leaves the first box clear although its bit 0 is set.
    for (int code : {0, 1, 2, 3, 4, 5, 6, 7, 9}) {
        SCOPED_TRACE(code);
        fer.LoadCache(code);
        CDLOGCacheEllingham dlg;
        dlg.SetSimulation(fer);
        const bool dehors = code > 7;
        EXPECT_EQ(dlg.GetCase(0)->isChecked(), !dehors && (code & 1));
        EXPECT_EQ(dlg.GetCase(1)->isChecked(), !dehors && (code & 2));
        EXPECT_EQ(dlg.GetCase(2)->isChecked(), !dehors && (code & 4));
    }
    CDLOGCacheEllingham sansDismutation;
    sansDismutation.SetSimulation(zinc);
    EXPECT_FALSE(sansDismutation.GetCase(2)->isEnabled());

    fer.LoadCache(0);
    CDLOGCacheEllingham prof;
    prof.SetSimulation(fer);
    EXPECT_TRUE(prof.GetCase(2)->isEnabled());
    prof.GetCase(1)->setChecked(true);
    prof.GetCase(2)->setChecked(true);
    prof.accept();
    // The copy starts with code 0, so the 6 read back (2 + 4, the two ticked boxes) comes from
    // GetSimulation alone.
    CDiagrammeEllingham lu = fer;
    prof.GetSimulation(lu);
    EXPECT_EQ(lu.GetCache(), 6);

    // A student's "Valider" applies nothing.
    SetUserMode(kModeEleve);
    CDLOGCacheEllingham eleve;
    eleve.SetSimulation(fer);
    EXPECT_FALSE(eleve.GetCase(0)->isEnabled());
    EXPECT_FALSE(eleve.GetCase(2)->isEnabled());
    // setChecked works on a disabled box too, so the box really is ticked here and it is the
    // student mode that keeps the code at 0.
    eleve.GetCase(0)->setChecked(true);
    eleve.accept();
    CDiagrammeEllingham inchange = fer;
    eleve.GetSimulation(inchange);
    SetUserMode(kModeProf);
    EXPECT_EQ(inchange.GetCache(), 0);
}

} // namespace
