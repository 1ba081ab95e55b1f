/*
 * Exercises the quantity dialog and the dialogs that choose, create or describe a species, a gas
 * or a redox system. The quantity tests need no database and use plain TEST; the others run on
 * SpeciesDialogTest. Controls are filled directly, then a handler or accept() is called, and the
 * outcome is read from the dialog or from the database. Where a dialog opens another, the lambda
 * given to ScopedDialogRunner plays the user.
 */
#include "gui/species/DLOGChoixEspece.h"
#include "gui/species/DLOGEspece.h"
#include "gui/species/DLOGEspecePropAcide.h"
#include "gui/species/DLOGNouveauGaz.h"
#include "gui/species/DLOGNouveauSystemeRedox.h"
#include "gui/species/DLOGQuantite.h"
#include "gui/ui/ADTable.h"
#include "gui/ui/DialogRunner.h"
#include "gui/species/SpeciesDialogTestSupport.h"

#include "core/platform/FileIO.h"
#include "core/text/NumberFormat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>

namespace {

// Gathers the four values that GetQuantite returns through its arguments, so that a test can check
// them by name.
struct Quantite {
    int type;
    double a, b;
    int cache;
};

Quantite Resultat(CDLOGQuantite& dlg) {
    // Zeroed first, so that a value GetQuantite left unwritten would read as 0 and not as garbage.
    Quantite q{};
    dlg.GetQuantite(q.type, q.a, q.b, q.cache);
    return q;
}

TEST(DLOGQuantite, DefaultQuantityAndHiddenMark) {
    MessageRecorder messages;
    CDLOGQuantite dlg;
    dlg.SetQuantite(0, 0.1, 0.0, -1, "HCl", 36.5);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Quantité de : HCl à introduire"));
    auto* type = dlg.findChild<QComboBox*>(QStringLiteral("1542"));
    EXPECT_EQ(type->currentText(), QStringLiteral("Concentration :"));
    EXPECT_EQ(dlg.findChild<QLineEdit*>(QStringLiteral("1543"))->text(), QStringLiteral("0.100"));
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("1544"))->text(), QStringLiteral("mol/L"));
    EXPECT_TRUE(dlg.findChild<QLineEdit*>(QStringLiteral("1545"))->isHidden());
    EXPECT_FALSE(dlg.findChild<QCheckBox*>(QStringLiteral("1197"))->isChecked());
    Quantite q = Resultat(dlg);
    EXPECT_EQ(q.type, 0);
    EXPECT_EQ(q.a, 0.1);
    EXPECT_EQ(q.b, 0.0);
    // The -1 passed in comes back as long as the box is clear; checking the box turns it into 1.
    EXPECT_EQ(q.cache, -1);
    dlg.findChild<QCheckBox*>(QStringLiteral("1197"))->setChecked(true);
    EXPECT_EQ(Resultat(dlg).cache, 1);

    // Through the 1 mL reference: 0.1 mol/L is 1e-4 mol.
    type->setCurrentIndex(1);
    EXPECT_EQ(dlg.findChild<QLineEdit*>(QStringLiteral("1543"))->text(), QStringLiteral("1.000E-004"));
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("1544"))->text(), QStringLiteral("mole"));
    type->setCurrentIndex(2);
    EXPECT_EQ(dlg.findChild<QLineEdit*>(QStringLiteral("1543"))->text(), QStringLiteral("10"));
    // This type takes a second value, so field 1545 appears; it was hidden for a concentration.
    EXPECT_FALSE(dlg.findChild<QLineEdit*>(QStringLiteral("1545"))->isHidden());
    EXPECT_TRUE(messages.Messages().empty());
}

TEST(DLOGQuantite, VolumeKeepsItsValueAndCommaReads) {
    MessageRecorder messages;
    CDLOGQuantite dlg;
    dlg.SetQuantite(3, 25.0, 0.05, 1, "NaOH", 40.0);
    EXPECT_EQ(dlg.findChild<QComboBox*>(QStringLiteral("1542"))->currentText(), QStringLiteral("Volume :"));
    EXPECT_EQ(dlg.findChild<QLineEdit*>(QStringLiteral("1545"))->text(), QStringLiteral("0.050"));
    Quantite q = Resultat(dlg);
    EXPECT_EQ(q.type, 3);
    EXPECT_EQ(q.a, 25.0); // opening and confirming changes nothing
    EXPECT_EQ(q.b, 0.05);
    EXPECT_EQ(q.cache, 1);

    dlg.findChild<QLineEdit*>(QStringLiteral("1543"))->setText(QStringLiteral("12,5"));
    EXPECT_EQ(Resultat(dlg).a, 12.5);
    // A text with no number: the message names the field and the dialog stays open.
    dlg.findChild<QLineEdit*>(QStringLiteral("1543"))->setText(QStringLiteral("abc"));
    // Answers any dialog that accept() might open, so the test cannot hang on a modal one.
    ScopedDialogRunner runner([](QDialog&) { return QDialog::Rejected; });
    dlg.accept();
    // Rejected is also the result of a dialog that has not been closed, so this shows that
    // accept() did not go through.
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_NE(messages.Texts()[0].find("Volume :"), std::string::npos);
}

TEST_F(SpeciesDialogTest, ChoiceModeShowsTheSpeciesTab) {
    const int base = IdDe("HO-"); // a Lewis base
    ASSERT_GT(base, 0);
    CDLOGChoixEspece dlg;
    // idEspece and indexForme are inputs as well as results. They are set before OnInitDialog,
    // which derives the tab and the button's text from them.
    dlg.idEspece = base;
    dlg.indexForme = 0;
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.GetOnglet(), 2);
    EXPECT_EQ(dlg.findChild<QTabBar*>(QStringLiteral("1518"))->currentIndex(), 2);
    EXPECT_EQ(Ctrl<QPushButton>(dlg, 1633)->text(), QStringLiteral("HO-"));
    EXPECT_TRUE(Actif(dlg, 1633));
    EXPECT_TRUE(Visible(dlg, 2));
    EXPECT_TRUE(Visible(dlg, 3032));

    // The third column of a Brønsted acid's row is its form with two protons.
    dlg.findChild<QTabBar*>(QStringLiteral("1518"))->setCurrentIndex(0);
    CADTable* grille = dlg.GetGrille();
    int row = -1;
    for (int r = 0; r < grille->GetNumberRows() && row < 0; ++r)
        if (!grille->GetCellText(2, r).empty()) row = r;
    ASSERT_GE(row, 0);
    dlg.OnClicCellule(2, row);
    // The column is also the index of the form, so column 2 must select form 2 and the formula
    // shown in that cell.
    EXPECT_EQ(dlg.indexForme, 2);
    EXPECT_EQ(m_base->GetFormuleById(dlg.idEspece, 2), grille->GetCellText(2, row));
    // Three rows past the end there is no species, so the click clears the choice: the id becomes
    // -1 and 1633 is disabled.
    dlg.OnClicCellule(4, grille->GetNumberRows() + 3);
    EXPECT_EQ(dlg.idEspece, -1);
    EXPECT_FALSE(Actif(dlg, 1633));

    CDLOGChoixEspece inconnue;
    inconnue.idEspece = 998;
    inconnue.OnInitDialog();
    EXPECT_FALSE(Actif(inconnue, 1633));
    EXPECT_EQ(Ctrl<QPushButton>(inconnue, 1633)->text(), QStringLiteral("???"));
}

TEST_F(SpeciesDialogTest, BrowseModeSavesAChangedDatabase) {
    CDLOGChoixEspece dlg;
    // Mode 0 browses the base instead of choosing from it: nothing is to be confirmed, so control
    // 1 closes and control 2 is hidden.
    dlg.modeChoix = 0;
    dlg.OnInitDialog();
    EXPECT_EQ(Ctrl<QPushButton>(dlg, 1)->text(), QStringLiteral("Fermer"));
    EXPECT_FALSE(Visible(dlg, 2));
    EXPECT_FALSE(Visible(dlg, 3032));
    const auto avant = ReadFileBytes(m_fichier);
    // "Nouvelle espèce": the sheet is validated with a formula.
    ScopedDialogRunner runner([](QDialog& d) {
        auto& fiche = dynamic_cast<CDLOGEspece&>(d);
        EXPECT_EQ(fiche.windowTitle(), QStringLiteral("Création d'une nouvelle espèce"));
        auto* formule = fiche.findChild<QLineEdit*>(QStringLiteral("1524"));
        formule->setText(QStringLiteral("Cu2+"));
        // Called by hand because the text was set from code. It derives the charge from the
        // formula, +2 for "Cu2+".
        fiche.OnFormule();
        fiche.findChild<QRadioButton*>(QStringLiteral("1586"))->setChecked(true);
        fiche.findChild<QCheckBox*>(QStringLiteral("1589"))->setChecked(true);
        fiche.accept();
        // Returning the sheet's own result lets a refused validation come back as a rejection and
        // not as a success.
        return fiche.result();
    });
    const int taille = m_base->GetEspeceListe()->GetSize();
    Clic(dlg, 1632);
    ASSERT_EQ(m_base->GetEspeceListe()->GetSize(), taille + 1);
    const CDataEspece* nouvelle = m_base->GetEspeceById(dlg.idEspece);
    ASSERT_NE(nouvelle, nullptr);
    EXPECT_EQ(nouvelle->GetFormuleBase(), "Cu2+");
    EXPECT_EQ(nouvelle->m_charge, 2);
    EXPECT_EQ(nouvelle->m_nature, kNatureAcideLewis);
    EXPECT_EQ(dlg.GetOnglet(), 1); // the tab of its nature
    // The new species is in memory only; closing the browser with accept() is what writes it to
    // the file.
    EXPECT_TRUE(m_base->IsModified());
    dlg.accept();
    EXPECT_FALSE(m_base->IsModified());
    EXPECT_NE(ReadFileBytes(m_fichier), avant);
}

TEST_F(SpeciesDialogTest, StudentsConsultSpeciesWithoutChangingThem) {
    SetUserMode(kModeEleve);
    CDLOGChoixEspece dlg;
    dlg.OnInitDialog();
    EXPECT_FALSE(Actif(dlg, 1632));
    CDLOGEspece fiche;
    fiche.SetEspece(*m_base->GetEspeceById(IdDe("Fe3+")), 0);
    EXPECT_FALSE(Actif(fiche, 1));
    // A student cannot validate the sheet but can still leave it through control 2.
    EXPECT_TRUE(Actif(fiche, 2));
    CDLOGEspecePropAcide acide;
    EXPECT_FALSE(Actif(acide, 1));
}

TEST_F(SpeciesDialogTest, NewGasMassAndNewSystemButton) {
    CDLOGNouveauGaz gaz;
    gaz.GetChampFormule()->setText(QStringLiteral("H2O"));
    // Two hydrogens and one oxygen make about 2 x 1.008 + 15.999 = 18.015, shown with one decimal
    // as 18.0.
    gaz.OnCalculMasse();
    EXPECT_EQ(gaz.GetMasse(), QStringLiteral("18.0"));

    CDLOGNouveauSystemeRedox systeme;
    EXPECT_FALSE(Actif(systeme, 1));
    Ctrl<QLineEdit>(systeme, 1683)->setText(QStringLiteral("Osmium"));
    Ctrl<QLineEdit>(systeme, 1684)->setText(QString());
    systeme.OnClicCellule(0, 0);
    EXPECT_GE(systeme.GetIdReference(), 0);
    EXPECT_FALSE(Actif(systeme, 1)); // no symbol
    Ctrl<QLineEdit>(systeme, 1684)->setText(QStringLiteral("Os"));
    // Setting the text is enough here, with no textEdited sent by hand. Name, reference and symbol
    // are now all given.
    EXPECT_TRUE(Actif(systeme, 1));
    Clic(systeme, 3032);
    EXPECT_EQ(systeme.GetIdReference(), -1);
    EXPECT_EQ(Ctrl<QLineEdit>(systeme, 1685)->text(), QStringLiteral("???"));
}

TEST_F(SpeciesDialogTest, SpeciesSheetMapsNatureStateAndFormula) {
    MessageRecorder messages;
    CDataEspece liquide = *m_base->GetEspeceById(IdDe("H2O"));
    ASSERT_EQ(liquide.m_etat, kEtatLiquide);
    CDLOGEspece dlg;
    dlg.SetEspece(liquide, 0);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Consultation de l'espèce H2O"));
    EXPECT_TRUE(Ctrl<QRadioButton>(dlg, 1616)->isChecked());
    // Stocker() takes the controls into the dialog's species, so it has to run before GetEspece
    // can return what they show.
    ASSERT_TRUE(dlg.Stocker());
    CDataEspece lue;
    dlg.GetEspece(lue);
    EXPECT_EQ(lue.m_etat, kEtatLiquide); // left as loaded: still a liquid

    struct Case {
        const char* formule;
        int charge;
    };
    // The charge is read from the end of the formula: "(SO4)2-" gives -2, and "NH3", which has no
    // sign, gives 0.
    for (const Case& c : {Case{"Fe3+", 3}, Case{"Cu2+", 2}, Case{"NH3", 0}, Case{"(SO4)2-", -2}}) {
        Ctrl<QLineEdit>(dlg, 1524)->setText(QString::fromUtf8(c.formule));
        dlg.OnFormule();
        EXPECT_EQ(Ctrl<QSpinBox>(dlg, 1326)->value(), c.charge) << c.formule;
        EXPECT_EQ(Ctrl<QLineEdit>(dlg, 1529)->text().toStdString(),
                  FormatNombreFixe(CalculMasseMolaire(c.formule), 1));
    }
    Ctrl<QLineEdit>(dlg, 1524)->setText(QStringLiteral("Xy+"));
    dlg.OnFormule();
    EXPECT_EQ(Ctrl<QLineEdit>(dlg, 1529)->text(), QStringLiteral("???"));

    // A base with the acid-base box stores 3; with neither box 1.
    Ctrl<QRadioButton>(dlg, 1587)->setChecked(true);
    Ctrl<QCheckBox>(dlg, 1588)->setChecked(true);
    Ctrl<QCheckBox>(dlg, 1589)->setChecked(false);
    ASSERT_TRUE(dlg.Stocker());
    dlg.GetEspece(lue);
    EXPECT_EQ(lue.m_nature, 3);
    EXPECT_EQ(lue.m_masse, 0.0); // "???"
    Ctrl<QCheckBox>(dlg, 1588)->setChecked(false);
    ASSERT_TRUE(dlg.Stocker());
    dlg.GetEspece(lue);
    EXPECT_EQ(lue.m_nature, 1);
    dlg.OnCasesProprietes();
    EXPECT_FALSE(Visible(dlg, 1221));
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(SpeciesDialogTest, PropertyDialogGetsTheSpeciesWrittenFirst) {
    const int id = IdDe("(SO4)2-");
    CDLOGEspece dlg;
    dlg.SetEspece(*m_base->GetEspeceById(id), 0);
    Ctrl<QLineEdit>(dlg, 1529)->setText(QStringLiteral("96,5"));
    int ouverts = 0;
    ScopedDialogRunner runner([&](QDialog& d) {
        ++ouverts;
        EXPECT_NE(dynamic_cast<CDLOGEspecePropAcide*>(&d), nullptr);
        EXPECT_EQ(m_base->GetEspeceById(id)->m_masse, 96.5); // written before it opens
        return QDialog::Rejected;
    });
    dlg.OnProprietes(0);
    // The checks in the lambda run only if a dialog opens; counting the openings keeps them from
    // being skipped unnoticed.
    EXPECT_EQ(ouverts, 1);
    // Rejecting the property dialog does not undo the mass written before it opened.
    EXPECT_TRUE(m_base->IsModified());
}

TEST_F(SpeciesDialogTest, AcidBaseFormsPkaLabelsAndNewGas) {
    MessageRecorder messages;
    CDataEspece espece = *m_base->GetEspeceById(IdDe("(SO4)2-"));
    espece.m_nbHMax = 1;
    espece.m_typeProbleme = 1;
    // A reference to a species that is not a gas matches no entry in the list, so the combo box
    // falls back to "-----".
    espece.m_idGaz = IdDe("HO-"); // not a gas
    CDLOGEspecePropAcide dlg;
    dlg.SetEspece(espece, 0);
    EXPECT_EQ(Ctrl<QLabel>(dlg, 1639)->text(), QStringLiteral("pKa ="));
    // There is one pKa field for each proton the species can take: a maximum of 1 shows 1595
    // alone, and 0 hides that one too.
    EXPECT_TRUE(Visible(dlg, 1595));
    EXPECT_FALSE(Visible(dlg, 1596));
    EXPECT_FALSE(Visible(dlg, 1029));
    EXPECT_EQ(dlg.GetComboGaz()->currentText(), QStringLiteral("-----"));
    Ctrl<QSpinBox>(dlg, 1105)->setValue(0);
    EXPECT_FALSE(Visible(dlg, 1595));
    EXPECT_EQ(Ctrl<QSpinBox>(dlg, 1105)->maximum(), 4);

    // Validating a volatile species without a gas is refused.
    dlg.accept();
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{
                  "Vous devez préciser la formule du gaz correspondant à la forme neutre volatile de l'espèce !"});

    // "Autre...": a new gas through its dialog, added and selected.
    const int gaz = dlg.GetComboGaz()->count() - 4;
    ScopedDialogRunner runner([](QDialog& d) {
        auto& nouveau = dynamic_cast<CDLOGNouveauGaz&>(d);
        nouveau.GetChampFormule()->setText(QStringLiteral("SO3(g)"));
        nouveau.OnCalculMasse();
        return QDialog::Accepted;
    });
    // The last entry is "Autre...", which opens the new gas dialog that the runner answers.
    dlg.OnChoixGaz(dlg.GetComboGaz()->count() - 1);
    // The same 4 is taken off both counts, so the comparison comes down to exactly one more entry.
    EXPECT_EQ(dlg.GetComboGaz()->count() - 4, gaz + 1);
    EXPECT_EQ(dlg.GetComboGaz()->currentText(), QStringLiteral("SO3(g)"));
    const int idGaz = IdDe("SO3(g)");
    ASSERT_GT(idGaz, 0);
    EXPECT_EQ(m_base->GetEspeceById(idGaz)->m_etat, kEtatGaz);
    // The link runs both ways: the gas points to the species at once, and the species gets the
    // gas's id in what GetEspece returns after accept().
    EXPECT_EQ(m_base->GetEspeceById(idGaz)->m_idGaz, espece.m_id);
    // The accept() refused earlier now goes through, since the volatile species has its gas.
    dlg.accept();
    CDataEspece lue;
    dlg.GetEspece(lue);
    EXPECT_EQ(lue.m_idGaz, idGaz);
    EXPECT_EQ(lue.m_nbHMax, 0);
    EXPECT_EQ(lue.m_typeProbleme, 1);
}

} // namespace
