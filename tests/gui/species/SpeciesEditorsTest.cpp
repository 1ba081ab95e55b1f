/*
 * Drives the species editors (complexes, redox pairs, indicators, compounds and thermodynamic
 * records) by clicking cells and buttons, then reads the database behind them. The tests share the
 * SpeciesDialogTest fixture, so what a dialog writes lands in a temporary base. Setting a line
 * edit from code does not emit textEdited, so the tests emit it by hand where a dialog must notice
 * typing. A MessageRecorder collects the messages and a ScopedDialogRunner answers nested dialogs.
 * The mode numbers checked between steps tell whether a dialog is idle, consulting, modifying or
 * adding, and the enabled controls follow from that.
 */
#include "gui/species/DLOGDataBaseCompose.h"
#include "gui/species/DLOGDataBaseIndicateur.h"
#include "gui/species/DLOGDataBaseThermo.h"
#include "gui/species/DLOGEspecePropCplx.h"
#include "gui/species/DLOGEspecePropRedox.h"
#include "gui/ui/ADTable.h"
#include "gui/ui/DialogRunner.h"
#include "gui/species/SpeciesDialogTestSupport.h"

#include "core/platform/ArchiveBytes.h"
#include "core/platform/FileIO.h"
#include "core/species/DataCplx.h"
#include "core/species/DataThermo.h"
#include "core/species/EditionEspeces.h"
#include "core/species/RecordDataBaseThermo.h"
#include "core/text/NumberFormat.h"
#include "gui/species/DLOGChoixEspece.h"
#include "gui/species/DLOGEspece.h"
#include "gui/species/DLOGEspecePropAcide.h"
#include "gui/species/DLOGNouveauGaz.h"
#include "gui/species/DLOGNouveauSystemeRedox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>

#include <array>
#include <cmath>
#include <functional>

namespace {

// The grid has one row per partner in list order, so a species' index in the list is also its row.
int LigneDe(const CDataEspeceListe& liste, int id) {
    return liste.GetIndexById(id);
}

// Stores constants for the pair Fe3+ / (SO4)2- twice from the cation's side, then opens the editor
// from the ligand's side to check that the partner list turns round.
TEST_F(SpeciesDialogTest, ComplexPairsAndCoefficients) {
    MessageRecorder messages;
    const int fe = IdDe("Fe3+");
    const int so4 = IdDe("(SO4)2-");
    CDLOGEspecePropCplx dlg;
    dlg.SetEspece(*m_base->GetEspeceById(fe), 0);
    EXPECT_EQ(dlg.GetGrille()->GetCellText(0, -1), "Ligand");
    const int row = LigneDe(dlg.GetPartenaires(), so4);
    ASSERT_GE(row, 0);
    EXPECT_EQ(dlg.GetGrille()->GetCellText(0, row), "(SO4)2-");
    EXPECT_FALSE(Visible(dlg, 1607));
    m_base->GetCplxListe();
    CDataCplx* avant = m_base->GetCplxListe()->GetByIds(fe, so4, true);
    // An existing record is blanked in place, not removed. The pair may therefore be in the list
    // already or not, and the size check further down allows a growth of 0 or 1.
    if (avant) *avant = CDataCplx(CDataCplx(), fe, so4); // no constants yet: a new pair

    dlg.OnClicCellule(1, row);
    EXPECT_EQ(dlg.GetModeAffichage(), 1);
    EXPECT_TRUE(Visible(dlg, 1607));
    EXPECT_FALSE(Visible(dlg, 1633));
    Ctrl<QLineEdit>(dlg, 1577)->setText(QStringLiteral("5,25"));
    emit Ctrl<QLineEdit>(dlg, 1577)->textEdited(QStringLiteral("5,25"));
    EXPECT_EQ(dlg.GetModeAffichage(), 2);
    // A pending edit locks control 1 and the grid, so the pair cannot be left with half-entered
    // values.
    EXPECT_FALSE(Actif(dlg, 1));
    EXPECT_FALSE(dlg.GetGrille()->isEnabled());
    Ctrl<QCheckBox>(dlg, 1613)->setChecked(true);
    const int taille = m_base->GetCplxListe()->GetSize();
    Clic(dlg, 1633);
    const CDataCplx* cplx = m_base->GetCplxListe()->GetByIds(fe, so4, true);
    ASSERT_NE(cplx, nullptr);
    // Reference: Fe2(SO4)3 is neutral, 2 x 3 = 3 x 2.
    EXPECT_EQ(cplx->m_coeffCationPcpt, 2);
    EXPECT_EQ(cplx->m_coeffLigandPcpt, 3);
    EXPECT_EQ(cplx->m_pKs, 5.25);
    // The id packs both species ids, cation first: ids 12 and 34 would give 12034. Swapping the
    // two gives a different key.
    EXPECT_EQ(cplx->m_id, fe * 1000 + so4);
    EXPECT_EQ(dlg.GetGrille()->GetCellText(1, row), "5.250");
    EXPECT_TRUE(m_base->IsModified());
    const int apres = m_base->GetCplxListe()->GetSize();
    EXPECT_LE(apres, taille + 1);
    // Again: the same record, updated.
    dlg.OnClicCellule(1, row);
    // No textEdited is emitted this time. The click on 1633 still stores the field, since click()
    // acts on a button that is hidden as long as it is enabled.
    Ctrl<QLineEdit>(dlg, 1607)->setText(QStringLiteral("2"));
    Clic(dlg, 1633);
    EXPECT_EQ(m_base->GetCplxListe()->GetSize(), apres);
    EXPECT_EQ(m_base->GetCplxListe()->GetByIds(fe, so4, true)->m_logBeta[0], 2.0);
    // The pKs of the first pass is still there: storing a log beta does not wipe the other
    // constants of the pair.
    EXPECT_EQ(dlg.GetGrille()->GetCellText(1, row), "5.250");
    EXPECT_TRUE(messages.Messages().empty());

    // A base lists the cations of nature 4 under "Cation".
    CDLOGEspecePropCplx base;
    base.SetEspece(*m_base->GetEspeceById(so4), 0);
    EXPECT_EQ(base.GetGrille()->GetCellText(0, -1), "Cation");
    for (const auto& e : base.GetPartenaires())
        EXPECT_EQ(e->m_nature, kNatureAcideLewis);
}

// One dialog goes through a refused creation, a creation, a modification, a failed balancing and
// the validation. Each step starts from the mode and records left by the one before, so their
// order matters.
TEST_F(SpeciesDialogTest, RedoxBalancingCreationAndJ0) {
    MessageRecorder messages;
    const int mno4 = IdDe("(MnO4)-");
    const int mn2 = IdDe("Mn2+");
    CDataEspece espece = *m_base->GetEspeceById(mn2);
    // The second argument 1 opens the dialog on one species; RedoxDatabaseModeAndNewSpecies passes
    // 0 to consult the whole base.
    CDLOGEspecePropRedox dlg(nullptr, 1);
    dlg.SetEspece(espece, 0);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Propriétés rédox de Mn2+"));
    EXPECT_EQ(dlg.GetSystemeCourant(), espece.m_refRedox);
    EXPECT_EQ(dlg.GetModeAffichage(), 0);
    EXPECT_FALSE(Visible(dlg, 1666));

    Clic(dlg, 1080);
    // Mode 5 is the entry of a new half-couple, with control 1 disabled until the entry is
    // finished.
    EXPECT_EQ(dlg.GetModeAffichage(), 5);
    EXPECT_EQ(Ctrl<QPushButton>(dlg, 1634)->text(), QStringLiteral("Ajouter ce demi-couple"));
    EXPECT_FALSE(Actif(dlg, 1));
    auto* ox = Ctrl<QComboBox>(dlg, 1667);
    auto* red = Ctrl<QComboBox>(dlg, 1668);
    ox->setCurrentText(QStringLiteral("(MnO4)-"));
    red->setCurrentText(QStringLiteral("Mn2+"));
    Clic(dlg, 1672);
    // Reference, balanced by hand: MnO4- + 8 H+ + 5 e- == Mn2+ + 4 H2O.
    EXPECT_EQ(Ctrl<QLineEdit>(dlg, 1656)->text(), QStringLiteral("(MnO4)- + 8 H+ + 5 e- == Mn2+ + 4 H2O"));
    // The pair has its record already: refused, ids stay unique.
    const int taille = m_base->GetEquationRedoxListe()->GetSize();
    // Half-couples are keyed as reductant id * 1000 + oxidant id, so Mn2+ comes first here
    // although the equation writes it on the right.
    ASSERT_NE(m_base->GetEquationRedoxListe()->GetById(mn2 * 1000 + mno4), nullptr);
    Clic(dlg, 1634);
    EXPECT_TRUE(messages.Contains(kMessageDemiCoupleExistant));
    EXPECT_EQ(m_base->GetEquationRedoxListe()->GetSize(), taille);

    // MnO2 / Mn2+ may not exist: remove it first, then create it with J0 = 2.
    const int mno2 = IdDe("MnO2");
    m_base->RemoveEquationRedox(mn2 * 1000 + mno2);
    // The record was removed behind the dialog's back, so the current system is selected again to
    // make the dialog take up the change.
    dlg.OnSysteme(dlg.GetComboSysteme()->currentIndex());
    Clic(dlg, 1080);
    ox->setCurrentText(QStringLiteral("MnO2"));
    red->setCurrentText(QStringLiteral("Mn2+"));
    Ctrl<QCheckBox>(dlg, 1658)->setChecked(true);
    Ctrl<QLineEdit>(dlg, 1660)->setText(QStringLiteral("2"));
    Ctrl<QLineEdit>(dlg, 1657)->setText(QStringLiteral("1,23"));
    messages.Clear();
    Clic(dlg, 1634);
    EXPECT_TRUE(messages.Messages().empty()) << ::testing::PrintToString(messages.Texts());
    const CDataEquationRedox* cree = m_base->GetEquationRedoxListe()->GetById(mn2 * 1000 + mno2);
    ASSERT_NE(cree, nullptr);
    // J0 is typed as a plain number and stored as its decimal logarithm: 2 becomes about 0.30103.
    // The tolerance covers rounding in the logarithm.
    EXPECT_NEAR(cree->m_j0, std::log10(2.0), 1e-12);
    EXPECT_EQ(cree->m_E0, 1.23);
    // Mn goes from +4 to +2, which takes 2 electrons, and the two oxygens leave as 2 H2O, which
    // takes 4 H+. The charges agree: 4 - 2 = +2 on both sides.
    EXPECT_EQ(cree->GetTexteEquation(), "MnO2 + 4 H+ + 2 e- == Mn2+ + 2 H2O");
    EXPECT_EQ(dlg.GetModeAffichage(), 0);

    // Consulted, the field shows J0; modified, it stores log10 J0 again and keeps the pair; a J0 of 0 is
    // refused and changes nothing.
    int row = -1;
    // The row is found by its equation text because its place depends on the other records shown
    // in the grid.
    for (int r = 0; r < dlg.GetGrille()->GetNumberRows(); ++r)
        if (dlg.GetGrille()->GetCellText(2, r) == cree->GetTexteEquation()) row = r;
    ASSERT_GE(row, 0);
    EXPECT_EQ(dlg.GetGrille()->GetCellText(4, row), "2.000");
    dlg.OnClicCellule(0, row);
    EXPECT_EQ(dlg.GetModeAffichage(), 1);
    EXPECT_EQ(Ctrl<QLineEdit>(dlg, 1660)->text(), QStringLiteral("2.000"));
    // The record's id is built from both species, so the oxidant stays locked while an existing
    // half-couple is open.
    EXPECT_FALSE(Ctrl<QComboBox>(dlg, 1667)->isEnabled());
    // log10(0) is minus infinity, so a J0 of 0 has no value that could be stored.
    Ctrl<QLineEdit>(dlg, 1660)->setText(QStringLiteral("0"));
    emit Ctrl<QLineEdit>(dlg, 1660)->textEdited(QStringLiteral("0"));
    EXPECT_EQ(dlg.GetModeAffichage(), 2);
    messages.Clear();
    Clic(dlg, 1634);
    EXPECT_EQ(messages.Messages().size(), 1u);
    EXPECT_NEAR(m_base->GetEquationRedoxListe()->GetById(mn2 * 1000 + mno2)->m_j0, std::log10(2.0), 1e-12);
    // The refused edit is still open in mode 2, so the next text replaces the 0 without the row
    // being clicked again.
    EXPECT_EQ(dlg.GetModeAffichage(), 2);
    Ctrl<QLineEdit>(dlg, 1660)->setText(QStringLiteral("3"));
    emit Ctrl<QLineEdit>(dlg, 1660)->textEdited(QStringLiteral("3"));
    EXPECT_EQ(Ctrl<QPushButton>(dlg, 1634)->text(), QStringLiteral("Valider modification"));
    Clic(dlg, 1634);
    // The record is looked up again instead of reusing the earlier pointer, so the check does not
    // depend on whether the modification replaced the object.
    cree = m_base->GetEquationRedoxListe()->GetById(mn2 * 1000 + mno2);
    EXPECT_NEAR(cree->m_j0, std::log10(3.0), 1e-12);

    // Balancing without a reductant fails with its message.
    Clic(dlg, 1080);
    ox->setCurrentIndex(1);
    // Index 0 is the entry without a species, so here the oxidant is given and the reductant is
    // missing.
    red->setCurrentIndex(0);
    messages.Clear();
    Clic(dlg, 1672);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Impossible d'équilibrer le demi-couple rédox !"});
    Clic(dlg, 1634);
    EXPECT_TRUE(messages.Contains(
        "Vous devez au moins préciser la formule de l'oxydant et du réducteur pour ce demi-couple rédox !"));

    // Species mode: "Valider" needs a system.
    dlg.GetComboSysteme()->setCurrentIndex(0);
    messages.Clear();
    // A failed check leaves the dialog open with its contents, so the same object can be corrected
    // and accepted a second time.
    dlg.accept();
    EXPECT_TRUE(messages.Contains("Vous devez préciser le système rédox de référence de l'espèce !"));
    dlg.GetComboSysteme()->setCurrentIndex(1);
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

// "Valider" keeps the degree of every shipped species the field cannot change by itself: the ends of the
// range that the potential-pH systems take, and a fractional degree shown rounded.
TEST_F(SpeciesDialogTest, RedoxValidationKeepsTheSpeciesDegree) {
    struct Case {
        const char* formule;
        double degre;
    };
    const Case cases[] = {{"OsO4", 8}, {"(NH4)+", -3}, {"(S4O6)2-", 2.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formule);
        const int id = IdDe(c.formule);
        // The id is checked first because the next line dereferences the result of the lookup.
        ASSERT_GT(id, 0);
        const CDataEspece espece = *m_base->GetEspeceById(id);
        ASSERT_EQ(espece.m_degre, c.degre);
        CDLOGEspecePropRedox dlg(nullptr, 1);
        dlg.SetEspece(espece, 0);
        // The spin box holds whole numbers, so 2.5 is shown as 2. Accepting the untouched dialog
        // must not write that 2 back over the 2.5.
        EXPECT_EQ(Ctrl<QSpinBox>(dlg, 1622)->value(), static_cast<int>(c.degre));
        dlg.accept();
        ASSERT_EQ(dlg.result(), QDialog::Accepted);
        CDataEspece lue;
        dlg.GetEspece(lue);
        EXPECT_EQ(lue.m_degre, c.degre);
        EXPECT_EQ(m_base->GetEspeceById(id)->m_degre, c.degre);
    }
    // A degree the user types is taken, up to 8.
    CDLOGEspecePropRedox dlg(nullptr, 1);
    dlg.SetEspece(*m_base->GetEspeceById(IdDe("(S4O6)2-")), 0);
    // The spin box clamps 9 to its maximum of 8. That differs from the 2 shown at opening, so it
    // counts as a change and replaces the stored 2.5.
    Ctrl<QSpinBox>(dlg, 1622)->setValue(9);
    dlg.accept();
    CDataEspece lue;
    dlg.GetEspece(lue);
    EXPECT_EQ(lue.m_degre, 8.0);
}

TEST_F(SpeciesDialogTest, RedoxDatabaseModeAndNewSpecies) {
    // With 0 there is no species to validate: control 1 turns into "Fermer", and the degree field
    // 1622 is hidden along with controls 2 and 3032.
    CDLOGEspecePropRedox dlg(nullptr, 0);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Couples rédox de la base de données"));
    EXPECT_EQ(Ctrl<QPushButton>(dlg, 1)->text(), QStringLiteral("Fermer"));
    EXPECT_FALSE(Visible(dlg, 2));
    EXPECT_FALSE(Visible(dlg, 3032));
    EXPECT_FALSE(Visible(dlg, 1622));
    EXPECT_EQ(Ctrl<QLabel>(dlg, 1351)->text(), QStringLiteral("Système rédox à consulter :"));

    MessageRecorder messages;
    CDLOGEspecePropRedox nouvelle(nullptr, 1);
    // Passing 1 as the second argument declares the species new, which makes the dialog give one
    // notice. The calls that pass 0 bring none.
    nouvelle.SetEspece(*m_base->GetEspeceAt(0), 1);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_NE(messages.Texts()[0].find("C'est une nouvelle espèce"), std::string::npos);
}

// Follows the editor's modes: 0 with nothing chosen, 2 while adding, 1 while consulting and 4
// while modifying.
TEST_F(SpeciesDialogTest, IndicatorEditorModesAndSaving) {
    MessageRecorder messages;
    CDLOGDataBaseIndicateur dlg;
    EXPECT_EQ(dlg.GetMode(), 0);
    EXPECT_FALSE(Visible(dlg, 1023));
    dlg.findChild<QTabBar*>(QStringLiteral("1518"))->setCurrentIndex(1);
    EXPECT_EQ(dlg.GetType(), kIndicateurRedox);
    Clic(dlg, 1632);
    EXPECT_EQ(dlg.GetMode(), 2);
    // A new redox indicator starts at a potential of 0.0, with limits 0.2 below and above it.
    EXPECT_EQ(Ctrl<QLineEdit>(dlg, 1353)->text(), QStringLiteral("0.0"));
    EXPECT_EQ(Ctrl<QLineEdit>(dlg, 3049)->text(), QStringLiteral("-0.2"));
    EXPECT_EQ(Ctrl<QLineEdit>(dlg, 3050)->text(), QStringLiteral("0.2"));
    EXPECT_EQ(Ctrl<QLabel>(dlg, 1820)->text(), QStringLiteral("E°"));
    EXPECT_EQ(Ctrl<QLabel>(dlg, 1825)->text(), QStringLiteral("réduite"));
    EXPECT_EQ(Ctrl<QLabel>(dlg, 1827)->text(), QStringLiteral("oxydée"));
    EXPECT_TRUE(Visible(dlg, 1823));
    EXPECT_FALSE(Actif(dlg, 1));
    EXPECT_FALSE(Actif(dlg, 1518));
    EXPECT_EQ(Ctrl<QPushButton>(dlg, 1634)->text(), QStringLiteral("Ajouter"));
    Ctrl<QLineEdit>(dlg, 1683)->setText(QStringLiteral("Indicateur d'essai"));
    Ctrl<QLineEdit>(dlg, 1353)->setText(QStringLiteral("0,77"));
    // The file is read just before the click, so a difference afterwards comes from the saving
    // that the click set off.
    const auto avant = ReadFileBytes(m_fichier);
    Clic(dlg, 1634);
    EXPECT_EQ(dlg.GetMode(), 1);
    // The new indicator goes to the bottom of its tab. The row is also its index within the type,
    // which lets GetLigne() serve in the lookup below.
    EXPECT_EQ(dlg.GetLigne(), dlg.GetGrille()->GetNumberRows() - 1);
    EXPECT_EQ(dlg.GetGrille()->GetCellText(0, dlg.GetLigne()), "Indicateur d'essai");
    InfoIndicateur info;
    ASSERT_TRUE(m_base->GetIndicateurDeType(kIndicateurRedox, dlg.GetLigne(), info));
    // pKa serves both types: for a redox indicator it holds the standard potential, here 0.77 read
    // from "0,77".
    EXPECT_EQ(info.pKa, 0.77);
    EXPECT_EQ(info.nomCouleur[0], "non définie");
    EXPECT_FALSE(m_base->IsModified()); // saved at once
    EXPECT_NE(ReadFileBytes(m_fichier), avant);
    EXPECT_TRUE(messages.Messages().empty());

    // Students consult and modify, never delete.
    SetUserMode(kModeEleve);
    // A new dialog is built after the change of mode so that its controls are set up for a
    // student.
    CDLOGDataBaseIndicateur eleve;
    eleve.OnClicCellule(0, 0);
    EXPECT_EQ(eleve.GetMode(), 1);
    EXPECT_FALSE(Actif(eleve, 1648));
    EXPECT_FALSE(Actif(eleve, 1632));
    Ctrl<QLineEdit>(eleve, 1353)->setText(QStringLiteral("4,5"));
    emit Ctrl<QLineEdit>(eleve, 1353)->textEdited(QStringLiteral("4,5"));
    EXPECT_EQ(eleve.GetMode(), 4);
    EXPECT_FALSE(Actif(eleve, 1648));
    Clic(eleve, 1634);
    // This dialog was left on its first tab, the acid-base indicators, so grid row 0 is index 0 of
    // that type.
    ASSERT_TRUE(m_base->GetIndicateurDeType(kIndicateurAcidoBasique, 0, info));
    EXPECT_EQ(info.pKa, 4.5);
}

TEST_F(SpeciesDialogTest, CompoundManagerTabsModesAndIds) {
    MessageRecorder messages;
    CDLOGDataBaseCompose dlg;
    dlg.GetOnglets()->setCurrentIndex(2);
    EXPECT_EQ(dlg.GetFamille(), kFamilleMetaux);
    dlg.GetOnglets()->setCurrentIndex(3);
    EXPECT_EQ(dlg.GetFamille(), kFamilleOrganique);
    dlg.GetOnglets()->setCurrentIndex(0);
    EXPECT_FALSE(Actif(dlg, 1105));
    EXPECT_FALSE(Actif(dlg, 1106));
    EXPECT_FALSE(Actif(dlg, 1353));
    EXPECT_FALSE(Actif(dlg, 1102)); // no cell chosen

    CADTable* grille = dlg.GetGrille();
    int col = -1, row = -1;
    // Stops at the first compound made of two species. The text is tested first so that an empty
    // cell, which has no record to dereference, is skipped. The grid takes column then row, while
    // GetComposeCellule takes row then column.
    for (int r = 0; r < grille->GetNumberRows() && row < 0; ++r)
        for (int c = 0; c < 5 && row < 0; ++c)
            if (!grille->GetCellText(c, r).empty() && m_base->GetComposeCellule(0, r, c)->m_nbEspeces == 2) {
                col = c;
                row = r;
            }
    ASSERT_GE(row, 0);
    // Taken by value, because validating rewrites the stored record and the checks below need the
    // earlier numbers.
    const CDataCompose avant = *m_base->GetComposeCellule(0, row, col);
    dlg.OnClicCellule(col, row);
    EXPECT_EQ(dlg.GetMode(), 1);
    EXPECT_EQ(Ctrl<QPushButton>(dlg, 1119)->text(), QStringLiteral("Annuler"));
    // One field is shown for each species counted, so a compound of two shows 1503 and 1504 but
    // not 1505.
    EXPECT_TRUE(Visible(dlg, 1503) && Visible(dlg, 1504));
    EXPECT_FALSE(Visible(dlg, 1505));
    EXPECT_FALSE(Actif(dlg, 1102)); // a filled cell
    // A count change recomputes the mass and turns to modification.
    Ctrl<QSpinBox>(dlg, 1527)->setValue(avant.m_nbEau + 2);
    // A spin box emits valueChanged even when it is set from code, so the mode changes without a
    // signal sent by hand.
    EXPECT_EQ(dlg.GetMode(), 4);
    EXPECT_EQ(Ctrl<QPushButton>(dlg, 1119)->text(), QStringLiteral("Modifier"));
    EXPECT_FALSE(Actif(dlg, 1100));
    // The field shows one decimal, so the expected mass is compared as formatted text and not as a
    // double.
    const double attendue = CalculMasseCompose(*m_base, avant.m_nbEspeces, avant.m_idEspece, avant.m_forme,
                                               avant.m_nbMolecules, avant.m_nbEau + 2);
    EXPECT_EQ(Ctrl<QLineEdit>(dlg, 1529)->text().toStdString(), FormatNombreFixe(attendue, 1));
    Clic(dlg, 1119);
    const CDataCompose* modifie = m_base->GetComposeCellule(0, row, col);
    ASSERT_NE(modifie, nullptr);
    EXPECT_EQ(modifie->m_id, avant.m_id); // same id, same cell
    EXPECT_EQ(modifie->m_nbEau, avant.m_nbEau + 2);
    EXPECT_EQ(dlg.GetMode(), 1);
    EXPECT_FALSE(m_base->IsModified()); // automatic saving

    // A typed mass stops the recomputation.
    Ctrl<QLineEdit>(dlg, 1529)->setText(QStringLiteral("123,4"));
    emit Ctrl<QLineEdit>(dlg, 1529)->textEdited(QStringLiteral("123,4"));
    Ctrl<QSpinBox>(dlg, 1527)->setValue(avant.m_nbEau);
    EXPECT_EQ(Ctrl<QLineEdit>(dlg, 1529)->text(), QStringLiteral("123,4"));
    Clic(dlg, 1120);
    EXPECT_EQ(dlg.GetMode(), 0);

    // Adding a one-species compound puts it at column 0 of a new bottom line.
    const int lignes = grille->GetNumberRows();
    // Plays the user in the species picker that 1518 opens: it fills in the choice and accepts. It
    // stays installed until the test ends.
    ScopedDialogRunner runner([&](QDialog& d) {
        auto& choix = dynamic_cast<CDLOGChoixEspece&>(d);
        choix.idEspece = IdDe("Fe3+");
        choix.indexForme = 0;
        return QDialog::Accepted;
    });
    Clic(dlg, 1101);
    EXPECT_EQ(dlg.GetMode(), 2);
    Clic(dlg, 1518);
    EXPECT_EQ(Ctrl<QLineEdit>(dlg, 1503)->text(), QStringLiteral("Fe3+"));
    Clic(dlg, 1119);
    // lignes was read before the addition, so it is the index of the added line: with 5 rows
    // numbered 0 to 4, the new one is row 5.
    const CDataCompose* ajoute = m_base->GetComposeCellule(0, lignes, 0);
    ASSERT_NE(ajoute, nullptr);
    EXPECT_EQ(ajoute->m_nom, "Fe3+");
    EXPECT_EQ(dlg.GetMode(), 1);
    // "Insérer..." only on an empty cell.
    dlg.OnClicCellule(4, lignes);
    // An empty cell has nothing to consult, so the mode falls back to 0 and insertion becomes
    // possible.
    EXPECT_EQ(dlg.GetMode(), 0);
    EXPECT_TRUE(Actif(dlg, 1102));
    EXPECT_TRUE(messages.Messages().empty()) << ::testing::PrintToString(messages.Texts());
}

// A compound whose species row names no species of the database ("???": never chosen, or deleted since) is
// refused on its validation with a message naming the row's field; the database and its file are left as they
// were, and the edit stays open to be mended.
TEST_F(SpeciesDialogTest, CompoundNeedsItsSpeciesInEveryRowItCounts) {
    // saisir brings the dialog to the point of validation. champ is the row that lacks its
    // species, and mode is the state expected both before and after the refusal: 2 when adding, 4
    // when modifying.
    struct Cas {
        const char* nom;
        std::function<void(CDLOGDataBaseCompose&)> saisir;
        int champ; // 1-based, as the row's label
        int mode;
    };
    // The runner lives for this one click, so each choice answers just the picker it opens. The
    // array maps row k, from 0 to 3, to that row's button.
    const auto choisir = [](CDLOGDataBaseCompose& dlg, int k, int id) {
        ScopedDialogRunner runner([id](QDialog& d) {
            auto& choix = dynamic_cast<CDLOGChoixEspece&>(d);
            choix.idEspece = id;
            choix.indexForme = 0;
            return QDialog::Accepted;
        });
        Clic(dlg, std::array{1518, 1520, 1523, 1537}[static_cast<std::size_t>(k)]);
    };
    // The mass is typed because it cannot be computed from a species that was not chosen. With
    // formula and mass given, the species is what remains to be refused.
    const auto formule = [](CDLOGDataBaseCompose& dlg, const char* texte) {
        Ctrl<QLineEdit>(dlg, 1524)->setText(QString::fromUtf8(texte));
        Ctrl<QLineEdit>(dlg, 1529)->setText(QStringLiteral("128,9"));
        emit Ctrl<QLineEdit>(dlg, 1529)->textEdited(QStringLiteral("128,9"));
    };
    const Cas cas[] = {
        {"a formula and no species chosen", [&](CDLOGDataBaseCompose& dlg) {
             Ctrl<QTabBar>(dlg, 1100)->setCurrentIndex(3);
             Clic(dlg, 1101);
             formule(dlg, "Cl2CHCOOH");
         }, 1, 2},
        {"the second of two species not chosen", [&](CDLOGDataBaseCompose& dlg) {
             Clic(dlg, 1101);
             formule(dlg, "NaCl2");
             choisir(dlg, 0, IdDe("Na+"));
             // Raising the count to 2 brings the second row into play, and that row was never
             // given a species.
             Ctrl<QSpinBox>(dlg, 1526)->setValue(2);
         }, 2, 2},
        {"a stored compound whose species was deleted", [&](CDLOGDataBaseCompose& dlg) {
             CDataCompose* compose = nullptr;
             int col = -1, row = -1;
             for (int r = 0; r < dlg.GetGrille()->GetNumberRows() && !compose; ++r)
                 for (int c = 0; c < 5 && !compose; ++c)
                     if (CDataCompose* x = m_base->GetComposeCellule(0, r, c); x && x->m_nbEspeces == 2) {
                         compose = x;
                         col = c;
                         row = r;
                     }
             ASSERT_NE(compose, nullptr);
             CDataEspeceListe& especes = *m_base->GetEspeceListe();
             // The species is taken straight out of the list, so the compound keeps an id with
             // nothing behind it. Index 1 is the second row, hence the 2 expected below.
             especes.RemoveAt(especes.GetIndexById(compose->m_idEspece[1]));
             dlg.OnClicCellule(col, row);
             // One more water molecule turns consultation into modification. Without it 1119 would
             // read "Annuler" and validate nothing.
             Ctrl<QSpinBox>(dlg, 1527)->setValue(compose->m_nbEau + 1);
         }, 2, 4},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        MessageRecorder messages;
        CDLOGDataBaseCompose dlg;
        c.saisir(dlg);
        ASSERT_EQ(dlg.GetMode(), c.mode);
        // Entering the case must itself be silent, or the single message expected after the click
        // would prove nothing.
        ASSERT_TRUE(messages.Messages().empty()) << ::testing::PrintToString(messages.Texts());
        std::vector<std::uint8_t> fichier = ReadFileBytes(m_fichier);
        // Comparing the archived list catches a change to any archived field of any compound, not
        // just to the one being edited.
        std::vector<std::uint8_t> composes = ArchiveBytes(*m_base->GetComposeListe());
        Clic(dlg, 1119);
        ASSERT_EQ(messages.Texts().size(), 1u);
        // The function counts rows from 0 and the label from 1: for champ 2 the argument is 1 and
        // the text says « Espèce 2 ».
        EXPECT_EQ(messages.Texts()[0], MessageEspeceComposeAbsente(c.champ - 1));
        EXPECT_NE(messages.Texts()[0].find("« Espèce " + std::to_string(c.champ) + " »"), std::string::npos);
        EXPECT_EQ(messages.Messages()[0].second, MessageKind::warning);
        EXPECT_EQ(ArchiveBytes(*m_base->GetComposeListe()), composes);
        EXPECT_EQ(ReadFileBytes(m_fichier), fichier);
        EXPECT_FALSE(m_base->IsModified());
        EXPECT_EQ(dlg.GetMode(), c.mode);
        // The modification case ends here; the two additions carry on in the same dialog, which is
        // still open on the refused entry.
        if (c.mode != 2) continue;
        // Once each counted row names a species, the same compound goes in.
        messages.Clear();
        // Row 1 gets Na+ and row 2, where it counts, Cl-. Presence is what matters, not agreement
        // with the formula: Cl2CHCOOH goes in with Na+ as its species.
        for (int k = 0; k < c.champ; ++k)
            choisir(dlg, k, k == 0 ? IdDe("Na+") : IdDe("Cl-"));
        const int avant = m_base->GetComposeListe()->GetSize();
        Clic(dlg, 1119);
        EXPECT_TRUE(messages.Messages().empty()) << ::testing::PrintToString(messages.Texts());
        EXPECT_GT(m_base->GetComposeListe()->GetSize(), avant);
        EXPECT_NE(ReadFileBytes(m_fichier), fichier);
    }
}

TEST_F(SpeciesDialogTest, ClosingTheManagersSavesAndEveryDialogHasItsHelpPage) {
    MessageRecorder messages;
    const auto avant = ReadFileBytes(m_fichier);
    {
        CDLOGDataBaseCompose dlg;
        m_base->GetComposeCellule(0, 0, 0)->m_nbEau = 3;
        // Writing to a record's field does not tell the base, so the flag is set by hand; accept()
        // has to clear it.
        m_base->SetModified();
        dlg.accept(); // automatic saving: no question
    }
    EXPECT_FALSE(m_base->IsModified());
    EXPECT_NE(ReadFileBytes(m_fichier), avant);
    {
        CDLOGDataBaseCompose dlg;
        m_base->SetModified();
        dlg.reject(); // Escape saves nothing
    }
    // The flag set before reject() is still up, which shows that leaving this way did not save.
    EXPECT_TRUE(m_base->IsModified());
    EXPECT_TRUE(messages.Messages().empty());

    // The dialogs are built without a species or any other call, so the help number has to be set
    // by construction alone.
    const std::pair<std::unique_ptr<CADDialog>, int> dialogues[] = {
        {std::make_unique<CDLOGDataBaseThermo>(), 2000},  {std::make_unique<CDLOGDataBaseCompose>(), 2100},
        {std::make_unique<CDLOGChoixEspece>(), 2200},     {std::make_unique<CDLOGEspece>(), 2300},
        {std::make_unique<CDLOGEspecePropAcide>(), 2400}, {std::make_unique<CDLOGEspecePropCplx>(), 2500},
        {std::make_unique<CDLOGEspecePropRedox>(), 2600}, {std::make_unique<CDLOGNouveauGaz>(), 2700},
        {std::make_unique<CDLOGNouveauSystemeRedox>(), 2800}, {std::make_unique<CDLOGDataBaseIndicateur>(), 2900}};
    for (const auto& [dlg, contexte] : dialogues) {
        EXPECT_EQ(dlg->GetHelpContext(), contexte);
        // The help number is also the name of the page: 2000 must lead to Aide/2000.html.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::string(MOLVARIA_SHARE_DIR) + "/Aide/" +
                                                     std::to_string(contexte) + ".html"))
            << contexte;
    }
}

TEST_F(SpeciesDialogTest, CompoundManagerInStudentMode) {
    SetUserMode(kModeEleve);
    CDLOGDataBaseCompose dlg;
    for (int id : {1101, 1103, 1105, 1106, 1107})
        EXPECT_FALSE(Actif(dlg, id)) << id;
    dlg.OnClicCellule(0, 0);
    EXPECT_FALSE(Actif(dlg, 1103));
    // Tab 4 holds the generic family, where a student may add compounds, so 1101 becomes active
    // although it was disabled on the first tab.
    dlg.GetOnglets()->setCurrentIndex(4);
    EXPECT_EQ(dlg.GetFamille(), kFamilleGenerique);
    EXPECT_TRUE(Actif(dlg, 1101));

    // A hidden compound cannot be opened by a student.
    SetUserMode(kModeProf);
    CDataCompose* compose = m_base->GetComposeCellule(0, 0, 0);
    ASSERT_NE(compose, nullptr);
    // The mark is put on the record in the shared base, so a dialog built afterwards finds the
    // compound hidden.
    compose->m_cache = 1;
    SetUserMode(kModeEleve);
    CDLOGDataBaseCompose cache;
    cache.OnClicCellule(0, 0);
    // A click on a compound that may be opened gives mode 1, so staying at 0 shows the refusal.
    EXPECT_EQ(cache.GetMode(), 0);
    EXPECT_TRUE(Visible(cache, 1196));
}

TEST_F(SpeciesDialogTest, ThermoEditorAddsAtTheClickedCell) {
    MessageRecorder messages;
    CDLOGDataBaseThermo dlg;
    EXPECT_EQ(dlg.GetEtat(), 0);
    EXPECT_TRUE(dlg.GetGrilleProprietes()->isHidden());
    dlg.findChild<QTabBar*>(QStringLiteral("1973"))->setCurrentIndex(1);
    CADTable* categorie = dlg.GetGrilleCategorie();
    // An empty cell of "Métaux": row 3, column 2 is taken when a record has it, so look for one.
    int row = -1, col = -1;
    // Takes the first empty cell, row by row; a row of 0 or more ends both loops. The shipped
    // records decide which cell that is, so its position is not fixed in the test.
    for (int r = 0; r < categorie->GetNumberRows() && row < 0; ++r)
        for (int c = 0; c < 5 && row < 0; ++c)
            if (categorie->GetCellText(c, r).empty()) {
                row = r;
                col = c;
            }
    ASSERT_GE(row, 0);
    dlg.OnClicCellule(col, row);
    // State 6 is a blank record with nothing typed yet. The first edit turns it into 5, and
    // storing it leads back to 0.
    EXPECT_EQ(dlg.GetEtat(), 6);
    CADTable* proprietes = dlg.GetGrilleProprietes();
    // Adding shows 22 rows, while consulting the same record later shows 21, so the row numbers
    // used here hold for adding.
    ASSERT_EQ(proprietes->GetNumberRows(), 22);
    EXPECT_EQ(proprietes->GetRowHeading(0), "Nom");
    EXPECT_EQ(proprietes->GetCellText(0, 0), "???");
    EXPECT_EQ(proprietes->GetRowHeading(16), "Tfus (°C)");
    EXPECT_EQ(proprietes->GetCellText(0, 16), "---");
    EXPECT_TRUE(Actif(dlg, 1646));

    // "???" is refused with a message; the editing goes on.
    Clic(dlg, 1646);
    EXPECT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(dlg.GetEtat(), 6);
    proprietes->SetCellText(0, 0, "Xe2Zz");
    proprietes->SetCellText(0, 13, "-12,5");
    // The cells were filled from code, so the handler of a user's edit is called by hand to move
    // the dialog to state 5.
    dlg.OnEditionPropriete();
    EXPECT_EQ(dlg.GetEtat(), 5);
    EXPECT_FALSE(Actif(dlg, 1));
    EXPECT_FALSE(categorie->isEnabled());
    Clic(dlg, 1646);
    EXPECT_EQ(dlg.GetEtat(), 0);
    const auto lu = LoadDataThermoByFormule("Xe2Zz");
    // The record keeps the place where it was added: m_bac is the tab, 1 here, and m_ligne and
    // m_colonne are the clicked cell.
    EXPECT_EQ(lu->m_bac, 1);
    EXPECT_EQ(lu->m_ligne, row);
    EXPECT_EQ(lu->m_colonne, col);
    EXPECT_EQ(lu->m_etats, 1);
    EXPECT_EQ(categorie->GetCellText(col, row), "Xe2Zz");

    // An existing formula is refused too.
    dlg.OnClicCellule(4, categorie->GetNumberRows() - 1);
    // This step needs the bottom right cell to be empty, and state 6 confirms that it is.
    ASSERT_EQ(dlg.GetEtat(), 6);
    proprietes->SetCellText(0, 0, "Xe2Zz");
    messages.Clear();
    Clic(dlg, 1646);
    EXPECT_EQ(messages.Texts().size(), 1u);

    // Consulting, then deleting after the question.
    dlg.OnClicCellule(col, row);
    EXPECT_EQ(dlg.GetEtat(), 1);
    EXPECT_EQ(proprietes->GetNumberRows(), 21);
    EXPECT_TRUE(Actif(dlg, 1648));
    // The answer is queued before the click because the question is both asked and answered during
    // it.
    messages.QueueAnswer(MessageAnswer::yes);
    Clic(dlg, 1648);
    // A formula that is not found still gives a record to dereference, with -1 as its id.
    EXPECT_EQ(LoadDataThermoByFormule("Xe2Zz")->m_id, -1);
    EXPECT_EQ(dlg.GetEtat(), 0);

    SetUserMode(kModeEleve);
    CDLOGDataBaseThermo eleve;
    // Needs a record in the first cell of the first tab: consulting it is open to students,
    // deleting it is not.
    eleve.OnClicCellule(0, 0);
    EXPECT_EQ(eleve.GetEtat(), 1);
    EXPECT_FALSE(Actif(eleve, 1648));
}

} // namespace
