#include "gui/studies/solutions/DLOGCacheEpH.h"
#include "gui/studies/solutions/DLOGCaracteristiquesPotpH.h"
#include "gui/studies/solutions/DLOGCaracteristiquesRepartition.h"
#include "gui/studies/solutions/DLOGOptPotpH.h"
#include "gui/studies/solutions/FormPotpH.h"
#include "gui/studies/solutions/FormRepartition.h"

#include "core/app/Databases.h"
#include "core/app/UserMode.h"
#include "core/platform/DaoDatabase.h"
#include "core/platform/Message.h"
#include "core/species/SorvekDataBase.h"
#include "core/species/SystemeRedox.h"
#include "gui/ui/ADGrillesSpeciales.h"
#include "gui/ui/ADTable.h"
#include "gui/ui/DialogRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include <gtest/gtest.h>

namespace {

// The shipped species base, as the application builds it.
class DialoguesSolutions : public ::testing::Test {
protected:
    void SetUp() override {
        m_db.Open(std::string(MOLVARIA_SHARE_DIR) + "/Bases/Base Molvaria", true);
        m_dbAvant = GetMainDatabase();
        SetMainDatabase(&m_db);
        ASSERT_TRUE(m_base.FillFromBases(&m_db));
        m_avant = SetSorvekDataBase(&m_base);
    }
    void TearDown() override {
        SetUserMode(kModeProf);
        SetSorvekDataBase(m_avant);
        SetMainDatabase(m_dbAvant);
    }
    int IndexElement(const std::string& nom) const {
        const CSystemeRedoxListe& l = *m_base.GetSystemeRedoxListe();
        for (int i = 0; i < l.GetSize(); ++i)
            if (l.GetNomAt(i) == nom) return i + 1;
        return -1;
    }
    void ChoisirElement(CDLOGCaracteristiquesPotpH& dlg, const std::string& nom) const {
        dlg.GetComboElements()->setCurrentIndex(IndexElement(nom));
        dlg.OnChoixSysteme();
    }
    static std::vector<std::string> Coches(CDLOGCaracteristiquesPotpH& dlg) {
        std::vector<std::string> c;
        CADTable* t = dlg.GetTableEspeces();
        for (int r = 0; r < t->GetNumberRows(); ++r)
            if (t->GetCellText(3, r) == "1") c.push_back(t->GetCellText(1, r));
        return c;
    }
    static void Cocher(CDLOGCaracteristiquesPotpH& dlg, const std::string& formule, bool coche) {
        CADTable* t = dlg.GetTableEspeces();
        for (int r = 0; r < t->GetNumberRows(); ++r)
            if (t->GetCellText(1, r) == formule) t->SetCellText(3, r, coche ? "1" : "0");
    }

    CDaoDatabase m_db;
    CDaoDatabase* m_dbAvant = nullptr;
    CSorvekDataBase m_base;
    CSorvekDataBase* m_avant = nullptr;
};

bool visible(QWidget* w) {
    return !w->isHidden();
}

} // namespace

// Adding systems: the refused elements, the proposals that compute, the unlinked iron forms, the modes.
TEST_F(DialoguesSolutions, PotentialPHSystemsAreAddedOnlyWhenTheyCompute) {
    CDLOGCaracteristiquesPotpH dlg;
    dlg.SetSimulation(CDiagrammeEpH());
    EXPECT_EQ(dlg.GetMode(), CDLOGCaracteristiquesPotpH::kModeAucun);
    EXPECT_FALSE(visible(dlg.GetPanneau()));
    dlg.OnNouveauSysteme();
    EXPECT_EQ(dlg.GetMode(), CDLOGCaracteristiquesPotpH::kModeAjout);
    EXPECT_TRUE(visible(dlg.GetPanneau()));
    EXPECT_FALSE(dlg.findChild<QPushButton*>(QStringLiteral("1646"))->isEnabled());

    MessageRecorder messages;
    struct Refus {
        const char* element;
        const char* message;
    };
    for (const Refus& r : {Refus{"Eau", CDLOGCaracteristiquesPotpH::kMessageEau},
                           Refus{"Phosphore", CDLOGCaracteristiquesPotpH::kMessagePhosphore}}) {
        SCOPED_TRACE(r.element);
        ChoisirElement(dlg, r.element);
        EXPECT_TRUE(messages.Contains(r.message));
        EXPECT_EQ(dlg.GetComboElements()->currentIndex(), 0);
    }

    ChoisirElement(dlg, "Soufre");
    EXPECT_TRUE(messages.Contains(CDLOGCaracteristiquesPotpH::kMessageSoufre));
    EXPECT_EQ(Coches(dlg), (std::vector<std::string>{"H2S", "S", "H2SO3", "(HSO4)-"}));
    dlg.OnAjouterSysteme();
    ASSERT_EQ(dlg.GetSimulation().GetListe().GetSize(), 1);
    // Two degrees vanish: S(IV) everywhere, S where the hull passes below it.
    EXPECT_EQ(dlg.GetSimulation().GetDismutationsTotal(), 2);
    EXPECT_EQ(dlg.GetMode(), CDLOGCaracteristiquesPotpH::kModeAucun);

    // Iron: its cyanides come unticked; ticking them both is refused with the two pairs, and nothing is added.
    dlg.OnNouveauSysteme();
    ChoisirElement(dlg, "Fer");
    EXPECT_EQ(Coches(dlg), (std::vector<std::string>{"Fe", "Fe2+", "Fe3+"}));
    Cocher(dlg, "(Fe(CN)6)4-", true);
    Cocher(dlg, "(Fe(CN)6)3-", true);
    dlg.OnAjouterSysteme();
    EXPECT_EQ(dlg.GetSimulation().GetListe().GetSize(), 1);
    EXPECT_EQ(dlg.GetMode(), CDLOGCaracteristiquesPotpH::kModeAjout);
    EXPECT_TRUE(messages.Contains(
        "Le diagramme ne peut pas être calculé : aucune demi-équation de la base ne relie Fe2+ et (Fe(CN)6)4- (même "
        "degré d'oxydation 2).\naucune demi-équation de la base ne relie Fe3+ et (Fe(CN)6)3- (même degré "
        "d'oxydation 3).\n\nDécochez l'une des deux espèces."));
    Cocher(dlg, "(Fe(CN)6)4-", false);
    Cocher(dlg, "(Fe(CN)6)3-", false);
    dlg.GetChampConcentration()->setText(QStringLiteral("0,01"));
    dlg.OnAjouterSysteme();
    ASSERT_EQ(dlg.GetSimulation().GetListe().GetSize(), 2);
    EXPECT_DOUBLE_EQ(dlg.GetSimulation().GetListe()[1].m_C, 0.01);

    // Consulting, then any edit moves to modification; a failed modification keeps the old system.
    dlg.ConsulterSysteme(1);
    EXPECT_EQ(dlg.GetMode(), CDLOGCaracteristiquesPotpH::kModeConsultation);
    dlg.OnChangeConcentration();
    EXPECT_EQ(dlg.GetMode(), CDLOGCaracteristiquesPotpH::kModeModification);
    EXPECT_FALSE(dlg.findChild<QPushButton*>(QStringLiteral("1"))->isEnabled());
    Cocher(dlg, "(Fe(CN)6)4-", true);
    dlg.OnModifierSysteme();
    EXPECT_EQ(dlg.GetMode(), CDLOGCaracteristiquesPotpH::kModeModification);
    EXPECT_EQ(dlg.GetSimulation().GetListe()[1].m_masque, (std::vector<int>{1, 1, 0, 1, 0}));
    dlg.OnAnnulerSysteme();

    // "Revenir" gives back the study of the opening.
    dlg.OnRevenir();
    EXPECT_EQ(dlg.GetSimulation().GetListe().GetSize(), 0);
}

// "Modifier le système" keeps the stored concentration shown (0.0125, with its digits) unless retyped.
TEST_F(DialoguesSolutions, PotentialPHModificationKeepsTheConcentrationItShowsRounded) {
    struct Case {
        const char* texte; // typed before "Modifier le système", or nothing
        double attendue;
    };
    for (const Case& c : {Case{nullptr, 0.0125}, Case{"0,02", 0.02}}) {
        SCOPED_TRACE(c.texte ? c.texte : "sans saisie");
        CDLOGCaracteristiquesPotpH dlg;
        dlg.SetSimulation(CDiagrammeEpH());
        dlg.OnNouveauSysteme();
        ChoisirElement(dlg, "Fer");
        dlg.GetChampConcentration()->setText(QStringLiteral("0,0125"));
        dlg.OnAjouterSysteme();
        ASSERT_EQ(dlg.GetSimulation().GetListe().GetSize(), 1);
        dlg.ConsulterSysteme(0);
        EXPECT_EQ(dlg.GetChampConcentration()->text(), QStringLiteral("0.0125"));
        if (c.texte) dlg.GetChampConcentration()->setText(QString::fromUtf8(c.texte));
        dlg.OnChangeConcentration();
        dlg.OnModifierSysteme();
        EXPECT_EQ(dlg.GetSimulation().GetListe()[0].m_C, c.attendue);
    }
}

// The distribution grids: stored constants keep their digits unless edited, "???" is refused, hidden rows are
// carried by id, and "Réinitialiser" keeps ticks and concentrations.
TEST_F(DialoguesSolutions, DistributionGridKeepsWhatWasNotEdited) {
    const CDataEspece* acetique = nullptr;
    for (const auto& e : *m_base.GetEspeceListe())
        if (e->GetFormule() == "CH3COOH") acetique = e.get();
    ASSERT_NE(acetique, nullptr);
    CRepartition r;
    matrice m(1, 5);
    m.GetElement(0, 0) = 0.05;
    m.GetElement(0, 1) = 4.756;
    r.SetDonnees(10, 1, 4, {acetique->m_id}, m, true);

    CDLOGCaracteristiquesRepartition dlg;
    dlg.SetSimulation(r);
    CADTableRepartition* g = dlg.GetGrille(0);
    int ligne = -1;
    for (int i = 0; i < int(dlg.GetIdsLignes().size()); ++i)
        if (dlg.GetIdsLignes()[std::size_t(i)] == acetique->m_id) ligne = i;
    ASSERT_GE(ligne, 0);
    EXPECT_EQ(g->GetCellText(0, ligne), "1");
    EXPECT_EQ(g->GetCellText(3, ligne), "4.756");
    ASSERT_TRUE(dlg.LireControles());
    EXPECT_DOUBLE_EQ(dlg.GetSimulation().GetMatrice().GetElement(0, 1), 4.756);

    g->SetCellText(3, ligne, "4,8");
    ASSERT_TRUE(dlg.LireControles());
    EXPECT_DOUBLE_EQ(dlg.GetSimulation().GetMatrice().GetElement(0, 1), 4.8);

    MessageRecorder messages;
    g->SetCellText(3, ligne, "abc");
    EXPECT_FALSE(dlg.LireControles());
    EXPECT_DOUBLE_EQ(dlg.GetSimulation().GetMatrice().GetElement(0, 1), 4.8);

    g->SetCellText(2, ligne, "0,2");
    dlg.OnReinitialiser();
    EXPECT_EQ(g->GetCellText(0, ligne), "1");
    EXPECT_EQ(g->GetCellText(2, ligne), "0,2");
    EXPECT_EQ(g->GetCellText(3, ligne), "4.760");

    // The complexation tab starts on "???": refused.
    dlg.GetTabBar()->setCurrentIndex(1);
    EXPECT_EQ(dlg.GetOnglet(), 1);
    EXPECT_TRUE(visible(dlg.GetComboLigands()));
    EXPECT_FALSE(dlg.LireControles());
    EXPECT_TRUE(messages.Contains(CDLOGCaracteristiquesRepartition::kMessageAbscisseNonChoisie));
    dlg.GetTabBar()->setCurrentIndex(2);
    EXPECT_TRUE(dlg.GetRadioOrdonnee(4)->isChecked());
    EXPECT_TRUE(dlg.GetRadioAbscisse(2)->isChecked());
    EXPECT_FALSE(visible(dlg.GetComboLigands()));
    EXPECT_FALSE(visible(dlg.GetComboMetaux()));
    EXPECT_GT(g->rowCount() + dlg.GetGrille(2)->rowCount(), 0);

    // Hidden constants in student mode: "Caché" shown, the stored row kept.
    r.SetCache1(true);
    SetUserMode(kModeEleve);
    CDLOGCaracteristiquesRepartition eleve;
    eleve.SetSimulation(r);
    EXPECT_EQ(eleve.GetGrille(0)->GetCellText(3, ligne), "Caché");
    eleve.GetGrille(0)->SetCellText(2, ligne, "0.3");
    ASSERT_TRUE(eleve.LireControles());
    EXPECT_DOUBLE_EQ(eleve.GetSimulation().GetMatrice().GetElement(0, 1), 4.756);
    EXPECT_DOUBLE_EQ(eleve.GetSimulation().GetMatrice().GetElement(0, 0), 0.3);
}

// Slope refused unless a positive number; the student may not write the shared row.
TEST_F(DialoguesSolutions, OptionsRefuseABadSlope) {
    MessageRecorder messages;
    CDLOGOptPotpH dlg;
    dlg.SetValeurs(0.059, 1);
    EXPECT_EQ(dlg.GetChampPente()->text(), QStringLiteral("0.059"));
    EXPECT_TRUE(dlg.findChild<QRadioButton*>(QStringLiteral("1215"))->isChecked());
    for (const char* texte : {"0", "-0,01", "abc"}) {
        SCOPED_TRACE(texte);
        dlg.GetChampPente()->setText(QString::fromUtf8(texte));
        dlg.accept();
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
    }
    dlg.GetChampPente()->setText(QStringLiteral("0,058"));
    dlg.OnRevenir();
    EXPECT_EQ(dlg.GetChampPente()->text(), QStringLiteral("0.059"));
    SetUserMode(kModeEleve);
    dlg.OnValeursDefaut(CDLOGOptPotpH::kOrigine);
    EXPECT_TRUE(messages.Contains(CDLOGOptPotpH::kRefusEleve));
    EXPECT_EQ(dlg.GetChampPente()->text(), QStringLiteral("0.059"));
    SetUserMode(kModeProf);
    dlg.GetChampPente()->setText(QStringLiteral("0,058"));
    dlg.accept();
    double pente = 0.0;
    int convention = -1;
    dlg.GetValeurs(pente, convention);
    EXPECT_DOUBLE_EQ(pente, 0.058);
    EXPECT_EQ(convention, 1);
}

// The five digits: 10101 read back, a 2 read as not set, a student's "Valider" changes nothing.
TEST_F(DialoguesSolutions, HiddenDataDigits) {
    struct Case {
        int code;
        bool eleve;
        int attendu;
    };
    for (const Case& c : {Case{10101, false, 10101}, Case{200, false, 0}, Case{10101, true, 10101}}) {
        SCOPED_TRACE(c.code);
        CDiagrammeEpH d;
        d.SetCache(c.code);
        d.AjouterDismutations(1);
        SetUserMode(c.eleve ? kModeEleve : kModeProf);
        CDLOGCacheEpH dlg;
        dlg.SetSimulation(d);
        EXPECT_EQ(dlg.findChild<QCheckBox*>(QStringLiteral("1180"))->isEnabled(), !c.eleve);
        dlg.accept();
        CDiagrammeEpH lu;
        dlg.GetSimulation(lu);
        EXPECT_EQ(lu.GetCache(), c.attendu);
    }
}

// Both pages drawn at 1100 x 700: their grids and edits are where a user finds them.
TEST_F(DialoguesSolutions, PagesDrawTheirControls) {
    CFormRepartition repartition(nullptr);
    CFormPotpH potpH(nullptr);
    for (CFormEtude* page : {static_cast<CFormEtude*>(&repartition), static_cast<CFormEtude*>(&potpH)}) {
        page->resize(1100, 700);
        page->OnInitialUpdate();
        QImage image(1100, 700, QImage::Format_ARGB32);
        image.fill(Qt::black);
        page->render(&image);
        const QWidget* grille = page->findChild<QWidget*>(QStringLiteral("3035"));
        ASSERT_NE(grille, nullptr);
        EXPECT_GT(grille->width(), 300);
        const QPoint centre = grille->geometry().center();
        EXPECT_NE(image.pixel(centre), QColor(Qt::black).rgb());
        EXPECT_TRUE(page->rect().contains(grille->geometry()));
    }
    EXPECT_EQ(potpH.findChild<QLineEdit*>(QStringLiteral("1009"))->text(), QStringLiteral("Diagramme potentiel-pH de : "));
}

// In student mode the set-up and the equation table are refused when the teacher hid what they show.
TEST_F(DialoguesSolutions, PotentialPHPageRefusesWhatIsHidden) {
    CFormPotpH page(nullptr);
    page.resize(1100, 700);
    page.OnInitialUpdate();
    page.GetDiagramme().SetConstantesCache(true);
    page.GetDiagramme().SetEquationsCache(true);
    SetUserMode(kModeEleve);
    MessageRecorder messages;
    int ouverts = 0;
    ScopedDialogRunner runner([&](QDialog&) {
        ++ouverts;
        return int(QDialog::Rejected);
    });
    page.OnCommand(CFormEtude::kCaracteristiques);
    page.OnCommand(CFormEtude::kResultats);
    EXPECT_EQ(ouverts, 0);
    EXPECT_TRUE(messages.Contains("Accés non autorisé ! \n\nLes potentiels et constantes d'équilibre sont cachés en "
                                  "mode élève."));
    EXPECT_TRUE(messages.Contains("Accés non autorisé ! \n\nLes équations des droites sont cachées en mode élève."));
}
