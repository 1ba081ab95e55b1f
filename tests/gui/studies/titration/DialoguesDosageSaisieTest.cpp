#include "gui/studies/titration/DLOGCacheDosage.h"
#include "gui/studies/titration/DLOGCaracteristiquesDosage.h"
#include "gui/studies/titration/DLOGConstantesDosage.h"
#include "gui/studies/titration/DLOGMelange.h"
#include "gui/studies/titration/DialoguesDosage.h"

#include "../../species/SpeciesDialogTestSupport.h"
#include "core/collectionfiles/CollectionFile.h"
#include "core/collections/CollectionDosage.h"
#include "core/collections/CollectionEtudes.h"
#include "core/collections/CollectionMelanges.h"
#include "gui/collections/DialogueCollection.h"
#include "gui/studies/common/PiloteCollection.h"
#include "core/app/Options.h"
#include "core/platform/ArchiveBytes.h"
#include "core/species/EditionEspeces.h"
#include "core/text/NumberFormat.h"
#include "gui/ui/ADGrillesSpeciales.h"
#include "gui/ui/ADTable.h"
#include "gui/ui/DialogRunner.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

class DialoguesDosageTest : public SpeciesDialogTest {
protected:
    void SetUp() override {
        SpeciesDialogTest::SetUp();
        const fs::path share = fs::path(MOLVARIA_SHARE_DIR) / "Bases";
        m_bases = fs::path(m_dir.path().toStdString()) / "Bases";
        fs::create_directories(m_bases / "Modèles");
        fs::copy_file(share / "Options Molvaria", m_bases / "Options Molvaria");
        fs::copy_file(share / kNomCollectionMelanges, m_bases / kNomCollectionMelanges);
        fs::copy_file(share / "Modèles" / "Collection_mélanges_modèle.mdb",
                      m_bases / "Modèles" / "Collection_mélanges_modèle.mdb");
        m_options.Open((m_bases / "Options Molvaria").string());
        m_base->LoadMelangesDefaut();
        m_optionsPrecedente = GetOptionsDatabase();
        SetOptionsDatabase(&m_options);
    }
    void TearDown() override {
        SetOptionsDatabase(m_optionsPrecedente);
        SpeciesDialogTest::TearDown();
    }
    // The compounds of a family as the choice table lists them: (row, column, id).
    struct Cellule {
        int row, col, id;
    };
    std::vector<Cellule> Composes(CADTable& table, int famille) const {
        std::vector<Cellule> cellules;
        for (int r = 0; r < table.GetNumberRows(); ++r)
            for (int c = 0; c < table.GetNumberCols(); ++c)
                if (m_base->IsCelluleRemplie(table, c, r)) cellules.push_back({r, c, m_base->GetIdCellule(famille, r, c)});
        return cellules;
    }
    std::string Dossier() const { return m_dir.path().toStdString(); }

    fs::path m_bases;
    CDaoDatabase m_options;
    CDaoDatabase* m_optionsPrecedente = nullptr;
};

bool Active(QWidget& dlg, int id) {
    QWidget* w = dlg.findChild<QWidget*>(QString::number(id));
    return w && w->isEnabled();
}
QString Texte(QWidget& dlg, int id) {
    auto* b = dlg.findChild<QAbstractButton*>(QString::number(id));
    return b ? b->text() : QString();
}
void Saisir(QWidget& dlg, int id, const QString& texte) {
    auto* champ = dlg.findChild<QLineEdit*>(QString::number(id));
    ASSERT_NE(champ, nullptr);
    champ->setText(texte);
    emit champ->textEdited(texte);
}

// ---------------------------------------------------------------------------------------------------------
TEST_F(DialoguesDosageTest, SelectionModesSetTheContentButtons) {
    CDLOGCaracteristiquesDosage dlg;
    dlg.SetDosage(CDosage());
    const std::vector<Cellule> composes = Composes(*dlg.GetTableChoix(), 0);
    ASSERT_GE(composes.size(), 2u);

    // A compound picked, then the beaker's "Ajouter": appended at 0.1 mol/L, mode 0, "Vider" enabled.
    dlg.OnClicChoix(composes[0].col, composes[0].row);
    EXPECT_EQ(dlg.GetModeSelection(), 1);
    EXPECT_EQ(dlg.GetIdChoisi(), composes[0].id);
    Clic(dlg, 1020);
    ASSERT_EQ(dlg.GetBecher().GetSize(), 1);
    int type = -1, cache = -1;
    double a = 0, b = 0;
    dlg.GetBecher().GetQuantite(0, type, a, b, cache);
    EXPECT_EQ(type, 0);
    EXPECT_DOUBLE_EQ(a, 0.1);
    EXPECT_EQ(dlg.GetModeSelection(), 0);
    EXPECT_TRUE(Active(dlg, 1022));
    // A single beaker row is selected by a click as any row is; a click below the entries selects nothing.
    dlg.OnClicContenu(CDLOGCaracteristiquesDosage::kBecher, 0, 1);
    EXPECT_EQ(dlg.GetModeSelection(), 0);
    dlg.OnClicContenu(CDLOGCaracteristiquesDosage::kBecher, 0, 0);
    EXPECT_EQ(dlg.GetModeSelection(), 2);
    EXPECT_TRUE(Active(dlg, 1021));
    dlg.SetModeSelection(0);
    dlg.OnClicChoix(composes[1].col, composes[1].row);
    Clic(dlg, 1020);
    dlg.OnClicChoix(composes[1].col, composes[1].row);
    Clic(dlg, 1016);
    ASSERT_EQ(dlg.GetBecher().GetSize(), 2);
    ASSERT_EQ(dlg.GetBurette().GetSize(), 1);

    struct Case {
        int mode;
        bool grilleBecher, ajouterBecher, supprimerBecher, viderBecher;
        const char* texteBecher;
        bool grilleBurette, ajouterBurette, supprimerBurette, viderBurette;
        const char* texteBurette;
    };
    // Both solutions hold entries: the table of the selection modes.
    const Case cases[] = {
        {0, true, false, false, true, "Ajouter", true, false, false, true, "Ajouter"},
        {1, false, true, false, false, "Ajouter", false, true, false, false, "Ajouter"},
        {2, true, true, true, true, "Modifier", true, false, false, false, "Ajouter"},
        {3, true, false, false, false, "Ajouter", true, true, true, true, "Modifier"},
        {4, false, true, false, false, "Ajouter", false, true, false, false, "Ajouter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        dlg.SetModeSelection(c.mode);
        EXPECT_EQ(Active(dlg, 1035), c.grilleBecher);
        EXPECT_EQ(Active(dlg, 1020), c.ajouterBecher);
        EXPECT_EQ(Active(dlg, 1021), c.supprimerBecher);
        EXPECT_EQ(Active(dlg, 1022), c.viderBecher);
        EXPECT_EQ(Texte(dlg, 1020), QString::fromUtf8(c.texteBecher));
        EXPECT_EQ(Active(dlg, 1034), c.grilleBurette);
        EXPECT_EQ(Active(dlg, 1016), c.ajouterBurette);
        EXPECT_EQ(Active(dlg, 1017), c.supprimerBurette);
        EXPECT_EQ(Active(dlg, 1018), c.viderBurette);
        EXPECT_EQ(Texte(dlg, 1016), QString::fromUtf8(c.texteBurette));
    }
    // An empty burette leaves its "Vider" disabled in mode 0.
    dlg.SetModeSelection(0);
    Clic(dlg, 1018);
    EXPECT_TRUE(dlg.GetBurette().IsEmpty());
    EXPECT_FALSE(Active(dlg, 1018));

    // A beaker row clicked: "Modifier"; "Supprimer" removes that row.
    dlg.OnClicContenu(CDLOGCaracteristiquesDosage::kBecher, 0, 1);
    EXPECT_EQ(dlg.GetModeSelection(), 2);
    EXPECT_EQ(Texte(dlg, 1020), QStringLiteral("Modifier"));
    Clic(dlg, 1021);
    ASSERT_EQ(dlg.GetBecher().GetSize(), 1);
    EXPECT_EQ(dlg.GetBecher().GetIdCompose(0), composes[0].id);

    // "Intervertir" with an empty burette: the beaker's contents go to the burette.
    ASSERT_TRUE(dlg.GetBurette().IsEmpty());
    Clic(dlg, 1285);
    EXPECT_TRUE(dlg.GetBecher().IsEmpty());
    ASSERT_EQ(dlg.GetBurette().GetSize(), 1);
    EXPECT_EQ(dlg.GetBurette().GetIdCompose(0), composes[0].id);
    // "Collection..." is offered when the titration kind has its collection, as on the page.
    EXPECT_EQ(Active(dlg, 1961), CollectionDisponible(kTypeDosage));
}

// "Nouvelle simulation", then an HCl / NaOH titration loaded through "Collection...": each list holds one
// entry, and the buttons follow the lists loaded as after any change of them ("Vider" enabled, the entry
// selectable).
TEST_F(DialoguesDosageTest, ALoadFromTheCollectionEnablesTheContentButtons) {
    RegisterCollectionsEtudes();
    const std::string chemin = (m_bases / "dosages.mdb").string();
    std::string erreur;
    ASSERT_TRUE(CopyCollectionTemplate(kTypeDosage, MOLVARIA_SHARE_DIR "/Bases/Modèles", chemin, erreur)) << erreur;
    CDosage stocke;
    stocke.SetNom("HCl par NaOH");
    stocke.m_becher.Add(CSelection(m_base->GetComposeListe()->GetIdByNom("HCl"), 0, 0.1, 0.0, 0));
    stocke.m_burette.Add(CSelection(m_base->GetComposeListe()->GetIdByNom("NaOH"), 0, 0.1, 0.0, 0));
    ASSERT_EQ(AddDosage(chemin, stocke), 1);
    SetOptionChemin(kTypeDosage, chemin);

    CDLOGCaracteristiquesDosage dlg;
    dlg.SetDosage(stocke);
    Clic(dlg, CDLOGCaracteristiquesEtude::kNouvelle);
    ASSERT_TRUE(dlg.GetBecher().IsEmpty());
    EXPECT_FALSE(Active(dlg, 1022));
    {
        PiloteCollection pilote;
        ScopedDialogRunner runner(std::ref(pilote));
        Clic(dlg, 1961);
        EXPECT_EQ(pilote.ouvertures, 1);
    }
    ASSERT_EQ(dlg.GetBecher().GetSize(), 1);
    ASSERT_EQ(dlg.GetBurette().GetSize(), 1);
    EXPECT_EQ(dlg.GetModeSelection(), 0);
    EXPECT_TRUE(Active(dlg, 1022)) << "Vider (bécher)";
    EXPECT_TRUE(Active(dlg, 1018)) << "Vider (burette)";
    dlg.OnClicContenu(CDLOGCaracteristiquesDosage::kBurette, 0, 0);
    EXPECT_EQ(dlg.GetModeSelection(), 3);
    Clic(dlg, 1017);
    EXPECT_TRUE(dlg.GetBurette().IsEmpty());
}

TEST_F(DialoguesDosageTest, DefaultMixtureEntersAsVolumeTaken) {
    CDLOGCaracteristiquesDosage dlg;
    dlg.SetDosage(CDosage());
    dlg.findChild<QTabBar*>(QStringLiteral("1013"))->setCurrentIndex(5);
    EXPECT_EQ(dlg.GetFamille(), 8);
    ASSERT_GT(dlg.GetTableChoix()->GetNumberRows(), 0);
    dlg.OnClicChoix(0, 0);
    Clic(dlg, 1016);
    ASSERT_EQ(dlg.GetBurette().GetSize(), 1);
    int type = -1, cache = -1;
    double a = 0, b = 0;
    dlg.GetBurette().GetQuantite(0, type, a, b, cache);
    EXPECT_EQ(type, 6);
    EXPECT_EQ(dlg.GetBurette().GetAt(0)->m_melange, 1);
    EXPECT_NE(dlg.GetGrilleBurette()->GetCellText(0, 0).find("volume indiqué prélevé"), std::string::npos);
}

TEST_F(DialoguesDosageTest, CancelLeavesTheTitrationAndValidateTakesTheEdits) {
    CDosage dosage;
    dosage.SetNom("Initial");
    const std::vector<std::uint8_t> avant = ArchiveBytes(dosage);
    for (bool valider : {false, true}) {
        SCOPED_TRACE(valider);
        MessageRecorder messages;
        ScopedDialogRunner runner([&](QDialog& d) {
            auto& dlg = static_cast<CDLOGCaracteristiquesDosage&>(d);
            const std::vector<Cellule> composes = Composes(*dlg.GetTableChoix(), 0);
            dlg.OnClicChoix(composes[0].col, composes[0].row);
            Clic(dlg, 1020);
            dlg.OnClicChoix(composes[1].col, composes[1].row);
            Clic(dlg, 1016);
            Saisir(dlg, 1683, QStringLiteral("Edité"));
            Saisir(dlg, 1192, QStringLiteral("12,5"));
            dlg.findChild<QPushButton*>(QStringLiteral("1549"))->setChecked(true);
            if (!valider) {
                // "Revenir" first brings back the titration as it came in.
                Clic(dlg, 3032);
                EXPECT_TRUE(dlg.GetBecher().IsEmpty());
                EXPECT_EQ(dlg.findChild<QLineEdit*>(QStringLiteral("1683"))->text(), QStringLiteral("Initial"));
                EXPECT_EQ(dlg.findChild<QLineEdit*>(QStringLiteral("1192"))->text(), QStringLiteral("10"));
                dlg.reject();
                return dlg.result();
            }
            dlg.accept();
            return dlg.result();
        });
        CDosage edite = dosage;
        EXPECT_EQ(EditeCaracteristiquesDosage(nullptr, edite), valider);
        if (!valider) {
            EXPECT_EQ(ArchiveBytes(edite), avant);
            continue;
        }
        EXPECT_EQ(edite.GetNom(), "Edité");
        EXPECT_DOUBLE_EQ(edite.m_v0, 12.5);
        EXPECT_EQ(edite.GetTypeDosage(), kDosageRedox);
        EXPECT_EQ(edite.m_becher.GetSize(), 1);
        EXPECT_EQ(edite.m_burette.GetSize(), 1);
        EXPECT_EQ(edite.m_constantes.m_construit, 1);
        EXPECT_EQ(edite.GetDefini(), 1);
    }
}

TEST_F(DialoguesDosageTest, ValidateChecksTheVolumesAndTypedNumbers) {
    CDLOGCaracteristiquesDosage dlg;
    dlg.SetDosage(CDosage());
    const std::vector<Cellule> composes = Composes(*dlg.GetTableChoix(), 0);
    dlg.OnClicChoix(composes[0].col, composes[0].row);
    Clic(dlg, 1020);
    dlg.OnClicChoix(composes[1].col, composes[1].row);
    Clic(dlg, 1016);
    MessageRecorder messages;

    // V0 = 0: the check's message, the dialog stays open.
    Saisir(dlg, 1192, QStringLiteral("0"));
    dlg.accept();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(messages.Contains("Le volume du bécher doit, quand même, être positif !"));

    // A text that is no number: the French message, and the value stays the last good one.
    messages.Clear();
    Saisir(dlg, 1192, QStringLiteral("20"));
    Saisir(dlg, 1191, QStringLiteral("2O"));
    dlg.accept();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(messages.Contains(MessageNombreInvalide("Volume de la burette", "2O")));
    EXPECT_DOUBLE_EQ(dlg.GetDosage().m_volumeBurette, 25.0);

    // A quantity typed in a grid: a decimal comma reads, a text that is no number keeps the value.
    CADTableMelange& grille = *dlg.GetGrilleBecher();
    struct Case {
        const char* texte;
        double attendu;
        bool message;
    };
    const Case cases[] = {{"0,05 mol/L", 0.05, false}, {"1.5e-2", 0.015, false}, {"abc mol/L", 0.015, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texte);
        messages.Clear();
        grille.m_editCol = 0;
        grille.m_editRow = 0;
        grille.m_currentText = c.texte;
        dlg.OnCelluleEditee(CDLOGCaracteristiquesDosage::kBecher);
        int type = -1, cache = -1;
        double a = 0, b = 0;
        dlg.GetBecher().GetQuantite(0, type, a, b, cache);
        EXPECT_DOUBLE_EQ(a, c.attendu);
        EXPECT_EQ(messages.Messages().empty(), !c.message);
    }

    // "Nouvelle simulation" empties both lists and restores 10 mL and 25 mL; "Revenir" the titration given.
    Clic(dlg, 1080);
    EXPECT_TRUE(dlg.GetBecher().IsEmpty());
    EXPECT_TRUE(dlg.GetBurette().IsEmpty());
    EXPECT_EQ(dlg.findChild<QLineEdit*>(QStringLiteral("1192"))->text(), QStringLiteral("10"));
    EXPECT_EQ(dlg.findChild<QLineEdit*>(QStringLiteral("1191"))->text(), QStringLiteral("25"));
}

TEST_F(DialoguesDosageTest, ConstantsEditedAreKeptUntilTheContentsChange) {
    CDLOGCaracteristiquesDosage dlg;
    dlg.SetDosage(CDosage());
    // Every compound of the first family in the beaker, so that acids of several acidities come in.
    for (const Cellule& c : Composes(*dlg.GetTableChoix(), 0)) {
        dlg.OnClicChoix(c.col, c.row);
        Clic(dlg, 1020);
    }
    int changee = -1;
    double pKaEdite = 0.0;
    {
        ScopedDialogRunner runner([&](QDialog& d) {
            auto& c = static_cast<CDLOGConstantesDosage&>(d);
            EXPECT_GT(c.GetTable()->GetNumberRows(), 0);
            CConstantes k = c.GetConstantesTravail();
            int nbH = 0, flag = 0;
            std::string f;
            double p[4] = {};
            k.GetDataAcide(0, nbH, f, p[0], p[1], p[2], p[3], flag);
            changee = 0;
            pKaEdite = p[0] + 1.0;
            c.OnClicTable(0);
            Saisir(c, 1553, QString::fromStdString(FormatVolumeChamp(pKaEdite)));
            c.OnValiderModification();
            c.accept();
            return c.result();
        });
        Clic(dlg, 1551);
    }
    ASSERT_EQ(changee, 0);
    const auto pKa1 = [](const CConstantes& k) {
        int nbH = 0, flag = 0;
        std::string f;
        double p[4] = {};
        k.GetDataAcide(0, nbH, f, p[0], p[1], p[2], p[3], flag);
        return p[0];
    };
    EXPECT_DOUBLE_EQ(pKa1(dlg.GetConstantes()), pKaEdite);
    dlg.accept();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(pKa1(dlg.GetDosage().m_constantes), pKaEdite);

    // A species added makes them unbuilt: the next confirmation rebuilds them and the edit is lost.
    const std::vector<Cellule> composes = Composes(*dlg.GetTableChoix(), 0);
    dlg.OnClicChoix(composes[0].col, composes[0].row);
    Clic(dlg, 1016);
    EXPECT_EQ(dlg.GetConstantes().m_construit, 0);
    dlg.setResult(0);
    dlg.accept();
    EXPECT_DOUBLE_EQ(pKa1(dlg.GetDosage().m_constantes), pKaEdite - 1.0);
}

// ---------------------------------------------------------------------------------------------------------
class ConstantesDosageTest : public DialoguesDosageTest {
protected:
    // The constants of every compound of the first two families: acids of several acidities, complexes,
    // precipitates and half-equations.
    CConstantes Constantes() {
        CSelectionListe becher, burette;
        CADTable table;
        for (int famille : {0, 1, 3}) {
            m_base->FillTable(table, famille);
            for (const Cellule& c : Composes(table, famille))
                becher.Add(CSelection(c.id, 0, 0.1, 0, 0));
        }
        CConstantes k;
        k.SetFromSelections(becher, burette, true);
        return k;
    }
};

TEST_F(ConstantesDosageTest, TabsShowTheValuesAndTheirColours) {
    const CConstantes k = Constantes();
    CDLOGConstantesDosage dlg;
    dlg.SetConstantes(k, true);
    CADTable& t = *dlg.GetTable();
    // A diacid: "-" under pKa3 and pKa4, and only the fields pKa1 and pKa2 once clicked.
    int diacide = -1;
    for (int i = 0; i < k.m_especes.GetSize() && diacide < 0; ++i)
        if (k.m_especes.GetAt(i)->m_nbHMax == 2) diacide = i;
    ASSERT_GE(diacide, 0);
    EXPECT_EQ(t.GetCellText(3, diacide), "-");
    EXPECT_EQ(t.GetCellText(4, diacide), "-");
    EXPECT_EQ(t.GetCellText(1, diacide), FormatNombre(k.m_especes.GetAt(diacide)->m_pKa[0], 0, 3));
    dlg.OnClicTable(diacide);
    EXPECT_EQ(dlg.GetEtat(), 1);
    EXPECT_TRUE(Visible(dlg, 1553));
    EXPECT_TRUE(Visible(dlg, 1555));
    EXPECT_FALSE(Visible(dlg, 1557));
    EXPECT_FALSE(Visible(dlg, 1559));
    EXPECT_FALSE(Visible(dlg, 1550));

    // Complexes: the six fields show log B1 to log B6 in order, and "Valider modification" without a change
    // writes the same values back.
    dlg.findChild<QTabBar*>(QStringLiteral("1518"))->setCurrentIndex(1);
    ASSERT_GT(t.GetNumberRows(), 0);
    const int index = k.m_cplx.GetIndexCplx(0);
    const CDataCplx& cplx = *k.m_cplx.GetAt(index);
    for (int col = 1; col <= 6; ++col) {
        const double lb = cplx.m_logBeta[static_cast<std::size_t>(col - 1)];
        EXPECT_EQ(t.GetCellText(col, 0), lb == 0.0 ? "-" : FormatNombre(lb, 0, 3)) << col;
    }
    dlg.OnClicTable(0);
    const int ids[6] = {1553, 1555, 1557, 1559, 1561, 1563};
    for (int j = 0; j < 6; ++j)
        EXPECT_EQ(dlg.findChild<QLineEdit*>(QString::number(ids[j]))->text().toStdString(),
                  FormatNombre(cplx.m_logBeta[static_cast<std::size_t>(j)], 0, 3));
    emit dlg.findChild<QLineEdit*>(QStringLiteral("1553"))->textEdited(QString());
    dlg.OnValiderModification();
    EXPECT_EQ(dlg.GetEtat(), 0);
    CConstantes apres;
    dlg.GetConstantes(apres);
    for (std::size_t j = 0; j < 6; ++j)
        EXPECT_NEAR(apres.m_cplx.GetAt(index)->m_logBeta[j], cplx.m_logBeta[j], 1e-3 * std::abs(cplx.m_logBeta[j]) + 1e-9);

    // Half-equations: E0 shown only for a half-equation taken into account, in red; else "-" in black.
    dlg.findChild<QTabBar*>(QStringLiteral("1518"))->setCurrentIndex(3);
    ASSERT_GT(t.GetNumberRows(), 0);
    const CDataEquationRedox& eq = *k.m_equations.GetAt(0);
    EXPECT_EQ(t.GetCellText(1, 0), eq.m_fAutoRedox > 0 ? FormatNombre(eq.m_E0, 0, 3) : std::string("-"));
    const QColor attendue = eq.m_fAutoRedox != 0 ? QColor(255, 0, 0) : QColor(0, 0, 0);
    EXPECT_EQ(t.item(0, 1)->foreground().color(), attendue);
}

TEST_F(ConstantesDosageTest, StatesEnableTheControlsAndBadNumbersAreRefused) {
    const CConstantes k = Constantes();
    CDLOGConstantesDosage dlg;
    dlg.SetConstantes(k, true);
    EXPECT_EQ(dlg.GetEtat(), 0);
    EXPECT_FALSE(Visible(dlg, 1023));
    dlg.OnClicTable(0);
    EXPECT_TRUE(Visible(dlg, 1023));
    EXPECT_TRUE(Active(dlg, 1));

    // Typing disables the table, the tabs and the closing buttons until the entry is validated or cancelled.
    Saisir(dlg, 1553, QStringLiteral("pKa"));
    EXPECT_EQ(dlg.GetEtat(), 2);
    for (int id : {3035, 1518, 1, 2, 3032})
        EXPECT_FALSE(Active(dlg, id)) << id;
    EXPECT_TRUE(Visible(dlg, 1550));
    MessageRecorder messages;
    dlg.OnValiderModification();
    EXPECT_EQ(dlg.GetEtat(), 2);
    EXPECT_TRUE(messages.Contains(MessageNombreInvalide("pKa1", "pKa")));
    Saisir(dlg, 1553, QStringLiteral("4,76"));
    dlg.OnValiderModification();
    EXPECT_EQ(dlg.GetEtat(), 0);
    for (int id : {3035, 1518, 1, 2, 3032})
        EXPECT_TRUE(Active(dlg, id)) << id;
    EXPECT_DOUBLE_EQ(dlg.GetConstantesTravail().m_especes.GetAt(0)->m_pKa[0], 4.76);

    // "Annuler modification" keeps what is stored; "Revenir" brings back the constants given, on tab 0.
    dlg.OnClicTable(0);
    Saisir(dlg, 1553, QStringLiteral("9"));
    Clic(dlg, 1551);
    EXPECT_DOUBLE_EQ(dlg.GetConstantesTravail().m_especes.GetAt(0)->m_pKa[0], 4.76);
    dlg.findChild<QTabBar*>(QStringLiteral("1518"))->setCurrentIndex(2);
    Clic(dlg, 3032);
    EXPECT_EQ(dlg.GetOnglet(), 0);
    EXPECT_DOUBLE_EQ(dlg.GetConstantesTravail().m_especes.GetAt(0)->m_pKa[0], k.m_especes.GetAt(0)->m_pKa[0]);
}

TEST_F(ConstantesDosageTest, RedoxTabTellsTheHalfEquationsUsedAndOneCanBeSwitchedOff) {
    CSelectionListe becher, burette;
    becher.Add(CSelection(m_base->GetComposeListe()->GetIdByNom("Fe2+"), 0, 0.1, 0, 0));
    burette.Add(CSelection(m_base->GetComposeListe()->GetIdByNom("Ce4+"), 0, 0.1, 0, 0));
    CConstantes k;
    k.SetFromSelections(becher, burette, true);
    CDLOGConstantesDosage dlg;
    dlg.SetConstantes(k, true);
    dlg.findChild<QTabBar*>(QStringLiteral("1518"))->setCurrentIndex(3);
    CADTable& t = *dlg.GetTable();
    ASSERT_EQ(t.GetNumberCols(), 3);
    EXPECT_EQ(t.GetCellText(2, -1), CDLOGConstantesDosage::kTitreUtilisee);
    const auto utilisees = [&] {
        std::vector<int> ids;
        for (int i = 0; i < t.GetNumberRows(); ++i)
            if (t.GetCellText(2, i) == "oui") ids.push_back(dlg.GetConstantesTravail().m_equations.GetAt(i)->m_id);
        return ids;
    };
    // Fe3+/Fe2+ and Ce4+/Ce3+; the hexacyanoferrates and the metals stay out.
    EXPECT_EQ(utilisees(), (std::vector<int>{12013, 31030}));

    // Switched off through the entry: Fe2+ is then linked to nothing and only the cerium couple is left.
    const int ligne = k.m_equations.GetIndexById(12013);
    dlg.OnClicTable(ligne);
    dlg.findChild<QCheckBox*>(QStringLiteral("1549"))->click();
    EXPECT_EQ(dlg.GetEtat(), 2);
    dlg.OnValiderModification();
    EXPECT_EQ(t.GetCellText(1, ligne), "-");
    EXPECT_EQ(t.GetCellText(2, ligne), "non");
    EXPECT_EQ(utilisees(), (std::vector<int>{31030}));

    // Without the contents (constants read from elsewhere) the column is not shown.
    k.m_especesContenus.clear();
    dlg.SetConstantes(k, true);
    dlg.RemplirTable(CDLOGConstantesDosage::kOngletRedox);
    EXPECT_EQ(t.GetNumberCols(), 2);
}

TEST_F(ConstantesDosageTest, HiddenConstantsShowCacheAndStayUnchanged) {
    CDosage dosage;
    dosage.m_constantes = Constantes();
    ASSERT_TRUE(dosage.SetCache1(true));
    SetUserMode(kModeEleve);
    const std::vector<std::uint8_t> avant = ArchiveBytes(dosage);
    ScopedDialogRunner runner([&](QDialog& d) {
        auto& dlg = static_cast<CDLOGConstantesDosage&>(d);
        CADTable& t = *dlg.GetTable();
        for (int col = 1; col < t.GetNumberCols(); ++col)
            EXPECT_TRUE(t.GetCellText(col, 0) == kTexteCache || t.GetCellText(col, 0) == "-");
        dlg.OnClicTable(0);
        for (int id : {1553, 1555, 1557, 1559, 1561, 1563, 1575, 1577, 1547, 1548, 1549, 1564, 1569})
            EXPECT_FALSE(dlg.findChild<QWidget*>(QString::number(id))->isEnabled()) << id;
        dlg.OnValiderModification();
        dlg.accept();
        return dlg.result();
    });
    EXPECT_TRUE(EditeConstantesDosage(nullptr, dosage));
    EXPECT_EQ(ArchiveBytes(dosage), avant);
}

// ---------------------------------------------------------------------------------------------------------
TEST_F(DialoguesDosageTest, HiddenDataSetsFlagBThenFlagAAndIsRefusedToStudents) {
    struct Case {
        int avant;
        bool constantes, concentrations;
        int apres;
    };
    // Reference: flag A is worth 1, flag B 2; any other code is written back from the two boxes.
    const Case cases[] = {{0, true, false, 1}, {0, false, true, 2}, {3, false, false, 0}, {5, true, true, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.avant);
        CDosage dosage;
        dosage.LoadCache(c.avant);
        ScopedDialogRunner runner([&](QDialog& d) {
            d.findChild<QAbstractButton*>(QStringLiteral("1090"))->setChecked(c.constantes);
            d.findChild<QAbstractButton*>(QStringLiteral("1215"))->setChecked(c.concentrations);
            d.accept();
            return d.result();
        });
        EXPECT_TRUE(EditeCacheDosage(nullptr, dosage));
        EXPECT_EQ(dosage.GetCache(), c.apres);
    }
    CDosage dosage;
    dosage.LoadCache(3);
    SetUserMode(kModeEleve);
    MessageRecorder messages;
    ScopedDialogRunner runner([](QDialog&) -> int {
        ADD_FAILURE() << "the dialog must not open in student mode";
        return QDialog::Rejected;
    });
    EXPECT_FALSE(EditeCacheDosage(nullptr, dosage));
    EXPECT_TRUE(messages.Contains(kMessageCacheReserveProf));
    EXPECT_EQ(dosage.GetCache(), 3);
}

// ---------------------------------------------------------------------------------------------------------
TEST_F(DialoguesDosageTest, MixturesOnACopyOfTheTemplate) {
    const std::string copie = (m_bases / "Collection_mélanges_essai.mdb").string();
    MessageRecorder messages;
    CDLOGMelange dlg(nullptr, Dossier());
    // "Nouvelle collection..." copies the template and opens it; the option keeps the file's name.
    {
        ScopedSaveFileNameRunner nom([&](QWidget*, const QString&, const QString&, const QString&) {
            return QString::fromStdString(copie);
        });
        Clic(dlg, 1080);
    }
    EXPECT_EQ(dlg.GetCheminCollection(), copie);
    EXPECT_EQ(GetOptionChemin(19), "Collection_mélanges_essai.mdb");
    EXPECT_TRUE(dlg.GetNoms().empty());
    EXPECT_EQ(dlg.GetEtat(), 0);

    // A new mixture: "Ajouter" enabled once it holds a species; adding lists it and returns to state 0.
    Clic(dlg, 1294);
    EXPECT_EQ(dlg.GetEtat(), 6);
    EXPECT_FALSE(Active(dlg, 1286));
    const std::vector<Cellule> composes = Composes(*dlg.GetTableChoix(), 0);
    ASSERT_GE(composes.size(), 2u);
    for (int fois = 0; fois < 2; ++fois) {
        dlg.OnClicChoix(composes[0].col, composes[0].row);
        EXPECT_EQ(dlg.GetModeBoutons(), 1);
        Clic(dlg, 1290);
    }
    // The same compound twice gives two rows.
    EXPECT_EQ(dlg.GetContenu().GetSize(), 2);
    EXPECT_EQ(dlg.GetEtat(), 5);
    EXPECT_TRUE(Active(dlg, 1286));
    dlg.findChild<QPlainTextEdit*>(QStringLiteral("1288"))->setPlainText(QStringLiteral("Essai"));
    Clic(dlg, 1286);
    EXPECT_EQ(dlg.GetEtat(), 0);
    ASSERT_EQ(dlg.GetNoms(), std::vector<std::string>{"Essai"});

    // Shown, then changed through a quantity: "Modifier" rewrites it in the same file.
    dlg.OnClicCollection(0);
    EXPECT_EQ(dlg.GetEtat(), 1);
    ASSERT_EQ(dlg.GetContenu().GetSize(), 2);
    CADTableMelange& grille = *dlg.GetGrilleContenu();
    grille.m_editCol = 0;
    grille.m_editRow = 0;
    grille.m_currentText = "0,25 mol/L";
    dlg.OnCelluleEditee();
    EXPECT_EQ(dlg.GetEtat(), 2);
    EXPECT_TRUE(Visible(dlg, 1289));
    EXPECT_FALSE(Visible(dlg, 1286));
    Clic(dlg, 1289);
    std::vector<std::string> chemins, noms, infos, contenus;
    std::vector<int> ids;
    std::vector<double> volumes;
    ASSERT_EQ(ListMelanges(copie, chemins, noms, infos, contenus, ids, volumes), 1);
    EXPECT_NE(contenus[0].find("#0.250#"), std::string::npos) << contenus[0];

    // Removing or emptying contents leaves the state, so "Modifier" needs another change; a single row
    // cannot be selected, "Vider" still empties it.
    dlg.OnClicCollection(0);
    dlg.OnClicContenu(0, 1);
    EXPECT_EQ(dlg.GetModeBoutons(), 2);
    Clic(dlg, 1291);
    EXPECT_EQ(dlg.GetContenu().GetSize(), 1);
    EXPECT_EQ(dlg.GetEtat(), 1);
    dlg.OnClicContenu(0, 0);
    EXPECT_EQ(dlg.GetModeBoutons(), 0);
    Clic(dlg, 1292);
    EXPECT_TRUE(dlg.GetContenu().IsEmpty());
    EXPECT_EQ(dlg.GetEtat(), 1);
    EXPECT_FALSE(Visible(dlg, 1289));

    // Deleting asks first: "Non" keeps the mixture, "Oui" deletes it.
    dlg.OnClicCollection(0);
    messages.QueueAnswer(MessageAnswer::no);
    Clic(dlg, 1287);
    EXPECT_EQ(dlg.GetNoms().size(), 1u);
    EXPECT_TRUE(messages.Contains(kQuestionSupprimerMelange));
    dlg.OnClicCollection(0);
    messages.QueueAnswer(MessageAnswer::yes);
    Clic(dlg, 1287);
    EXPECT_TRUE(dlg.GetNoms().empty());

    // A copy onto an existing file fails with the system's text; the current collection stays.
    messages.Clear();
    const std::string autre = (m_bases / "Collection_mélanges_autre.mdb").string();
    fs::copy_file(copie, autre);
    {
        ScopedSaveFileNameRunner nom([&](QWidget*, const QString&, const QString&, const QString&) {
            return QString::fromStdString(autre);
        });
        Clic(dlg, 1081);
        EXPECT_TRUE(messages.Contains("Erreur : Le fichier existe."));
        EXPECT_EQ(dlg.GetCheminCollection(), copie);
        messages.Clear();
        Clic(dlg, 1080);
        EXPECT_TRUE(messages.Contains("Erreur : Le fichier existe."));
        EXPECT_EQ(dlg.GetCheminCollection(), copie);
    }

    // A file that is no collection: the list is emptied and the previous path kept.
    dlg.OuvrirCollection((m_bases / kNomCollectionMelanges).string());
    EXPECT_FALSE(dlg.GetNoms().empty());
    const std::string bonne = dlg.GetCheminCollection();
    dlg.OuvrirCollection((m_bases / "Options Molvaria").string());
    EXPECT_TRUE(dlg.GetNoms().empty());
    EXPECT_EQ(dlg.GetCheminCollection(), bonne);
    EXPECT_EQ(dlg.GetTableCollection()->GetNumberRows(), 0);
}

TEST_F(DialoguesDosageTest, StudentsCannotWriteMixtureCollections) {
    const std::string chemin = (m_bases / kNomCollectionMelanges).string();
    std::vector<std::string> chemins, noms, infos, contenus;
    std::vector<int> ids;
    std::vector<double> volumes;
    const int avant = ListMelanges(chemin, chemins, noms, infos, contenus, ids, volumes);
    ASSERT_GT(avant, 0);
    SetUserMode(kModeEleve);
    MessageRecorder messages;
    CDLOGMelange dlg(nullptr, Dossier());
    ASSERT_EQ(static_cast<int>(dlg.GetNoms().size()), avant);
    dlg.OnClicCollection(0);
    messages.QueueAnswer(MessageAnswer::yes);
    Clic(dlg, 1287);
    EXPECT_EQ(static_cast<int>(dlg.GetNoms().size()), avant);
    Clic(dlg, 1962);
    EXPECT_TRUE(messages.Contains(kMessageCacheReserveProf));
    Clic(dlg, 1080);
    EXPECT_TRUE(messages.Contains(kMessageCollectionReserveProf));
    EXPECT_EQ(ListMelanges(chemin, chemins, noms, infos, contenus, ids, volumes), avant);
}

} // namespace
