#include "gui/studies/solutions/DLOGAssistantCinRedox.h"
#include "gui/studies/solutions/DLOGCaracteristiquesCinRedox.h"
#include "gui/studies/solutions/DLOGCaracteristiquesPile.h"

#include "core/app/UserMode.h"
#include "core/platform/Message.h"
#include "core/species/DataEspece.h"
#include "core/species/ProblemTestSupport.h"
#include "gui/studies/common/DLOGCacheEtude.h"
#include "gui/ui/ADTable.h"
#include "gui/ui/DialogRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

constexpr int kIdFer = 90; // Fe, solid, degree 0
constexpr int kIdO2 = 91;  // O2, gas
constexpr int kIdEau = 92; // H2O, liquid

// The test species database with a metal and a gas: Fe3+/Fe2+, Cr2O7 2-/Cr3+, Ce4+/Ce3+, Fe2+/Fe, O2/H2O.
class DialoguesCinRedoxTest : public ::testing::Test {
protected:
    DialoguesCinRedoxTest() {
        espece(kIdFer, "Fe", kEtatSolide, 0.0);
        espece(kIdO2, "O2", kEtatGaz, 0.0);
        espece(kIdEau, "H2O", kEtatLiquide, -2.0);
        m_base.Equation(kIdFer, 12, 7, -0.44, "Fe2+", "Fe", 2);
        m_base.Equation(kIdEau, kIdO2, 9, 1.23, "O2", "H2O", 4);
    }
    void espece(int id, const char* formule, int etat, double degre) {
        CDataEspece e;
        e.m_id = id;
        e.m_etat = etat;
        e.m_degre = degre;
        e.m_formules.resize(CDataEspece::kNbFormules);
        e.m_formules[0] = formule;
        int nouvelId = 0;
        m_base.m_base.GetEspeceListe()->Add(e, nouvelId, false);
    }
    template <class W> static W* ctrl(QWidget& d, int id) {
        W* w = d.findChild<W*>(QString::number(id));
        EXPECT_NE(w, nullptr) << id;
        return w;
    }
    // Shown as the user would see it: visible, not merely not hidden by itself.
    static bool vu(QWidget& d, int id) {
        QWidget* w = d.findChild<QWidget*>(QString::number(id));
        return w && w->isVisibleTo(&d);
    }
    // The index in the drop list of the equation "ox/red".
    static int index(CDLOGCaracteristiquesCinRedox& d, const char* couple) {
        return ctrl<QComboBox>(d, 1676)->findText(QString::fromUtf8(couple));
    }
    static void ajouter(CDLOGCaracteristiquesCinRedox& d, const char* couple) {
        d.OnAjouterSysteme();
        ctrl<QComboBox>(d, 1676)->setCurrentIndex(index(d, couple));
        d.OnEquation(index(d, couple));
        d.OnValiderAjout();
    }

    BaseEspecesTest m_base;
    MessageRecorder m_messages;
};

} // namespace

TEST_F(DialoguesCinRedoxTest, ModesShowAndEnableTheirButtons) {
    CDLOGCaracteristiquesCinRedox d;
    CEtudeCinRedox etude;
    etude.SetNom("Fer");
    d.SetEtude(etude);
    d.show();
    EXPECT_EQ(ctrl<QComboBox>(d, 1676)->itemText(0), QStringLiteral("???"));
    EXPECT_EQ(ctrl<QComboBox>(d, 1676)->count(), 6);
    EXPECT_FALSE(vu(d, 1962)); // this study's hidden data stay out of reach
    ajouter(d, "Fe3+/Fe2+");
    ASSERT_EQ(d.GetEtude().GetListe(0).GetSize(), 1);
    struct Cas {
        const char* nom;
        std::function<void()> action;
        int mode;
        bool grille, valider;
        std::vector<int> vus, caches;
    };
    const Cas cas[] = {
        {"click on a row", [&] { d.OnClicGrille(0); }, 1, true, true, {1650, 1708, 1776}, {1646, 1651}},
        {"a changed text", [&] { emit ctrl<QLineEdit>(d, 1708)->textEdited(QStringLiteral("0,8")); }, 2, false,
         false, {1651, 1649}, {1650, 1646}},
        {"cancel the modification", [&] { d.OnAnnuler(); }, 0, true, true, {}, {1747, 1651}},
        {"start an addition", [&] { d.OnAjouterSysteme(); }, 6, false, false, {1676, 1646, 1647}, {1708, 1773}},
        {"choose an equation", [&] { d.OnEquation(index(d, "Ce4+/Ce3+")); }, 5, false, false, {1708, 1773, 1646},
         {1651}},
        {"cancel the addition", [&] { d.OnAnnuler(); }, 0, true, true, {}, {1747}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        c.action();
        EXPECT_EQ(d.GetMode(), c.mode);
        EXPECT_EQ(d.GetGrille()->isEnabled(), c.grille);
        EXPECT_EQ(ctrl<QPushButton>(d, 1)->isEnabled(), c.valider);
        EXPECT_EQ(ctrl<QPushButton>(d, 1692)->isEnabled(), c.grille);
        for (int id : c.vus)
            EXPECT_TRUE(vu(d, id)) << id;
        for (int id : c.caches)
            EXPECT_FALSE(vu(d, id)) << id;
    }
    EXPECT_EQ(d.GetEtude().GetListe(0).GetSize(), 1);
}

TEST_F(DialoguesCinRedoxTest, RowsFollowTheSpeciesOfTheSystem) {
    CDLOGCaracteristiquesCinRedox d;
    d.SetEtude(CEtudeCinRedox());
    d.show();
    // A metal: no [Red] row, no oxidation limit, the Flade check; ticked, its rows.
    d.OnAjouterSysteme();
    d.OnEquation(index(d, "Fe2+/Fe"));
    EXPECT_TRUE(vu(d, 1783));
    EXPECT_FALSE(vu(d, 1784));
    EXPECT_FALSE(vu(d, 1769));
    EXPECT_TRUE(vu(d, 1778));
    EXPECT_FALSE(vu(d, 1788));
    EXPECT_EQ(ctrl<QLabel>(d, 1781)->text(), QStringLiteral("(Fe2+) = "));
    EXPECT_EQ(ctrl<QLineEdit>(d, 1789)->text(), QStringLiteral("1.000E-003")); // no peak yet: 0.001
    ctrl<QCheckBox>(d, 1778)->click();
    EXPECT_TRUE(vu(d, 1788));
    EXPECT_TRUE(vu(d, 1789));
    ctrl<QLineEdit>(d, 1788)->setText(QStringLiteral("0,5"));
    ctrl<QLineEdit>(d, 1789)->setText(QStringLiteral("2"));
    d.OnValiderAjout();
    ASSERT_EQ(d.GetEtude().GetListe(0).GetSize(), 1);
    EXPECT_EQ(d.GetEtude().GetListe(0).GetAt(0)->m_potentielFlade, 0.5);
    EXPECT_EQ(d.GetEtude().GetListe(0).GetAt(0)->m_intensiteFlade, 2.0);

    // A gaseous oxidant: its pressure in bar and its own reduction limit.
    d.OnAjouterSysteme();
    d.OnEquation(index(d, "O2/H2O"));
    EXPECT_EQ(ctrl<QLabel>(d, 1781)->text(), QStringLiteral("p(O2) = "));
    EXPECT_EQ(ctrl<QLabel>(d, 1701)->text(), QStringLiteral("bar"));
    EXPECT_EQ(ctrl<QCheckBox>(d, 1774)->text(), QStringLiteral("Courant limite de diffusion de O2"));
    EXPECT_FALSE(vu(d, 1784)); // water is a liquid
    EXPECT_FALSE(vu(d, 1778));
    EXPECT_EQ(ctrl<QGroupBox>(d, 1773)->title(), QStringLiteral("Paramètres cinétiques (valeurs par défaut)"));
    // A system stored with alpha 0 shows 0.5; log J° is shown as stored.
    EXPECT_EQ(ctrl<QLineEdit>(d, 1664)->text(), QStringLiteral("0.500"));
    EXPECT_EQ(ctrl<QLineEdit>(d, 1660)->text(), QStringLiteral("-3.000"));
    // Refused values name their field and keep the dialog in its mode.
    for (const char* texte : {"abc", "-0,1"}) {
        ctrl<QLineEdit>(d, 1783)->setText(QString::fromUtf8(texte));
        m_messages.Clear();
        d.OnValiderAjout();
        EXPECT_EQ(m_messages.Messages().size(), 1u) << texte;
        EXPECT_EQ(d.GetMode(), CDLOGCaracteristiquesCinRedox::kAjout);
    }
    EXPECT_EQ(d.GetEtude().GetListe(0).GetSize(), 1);
}

// A ticked diffusion limit, typed with the sign the dialog proposes or the other, gives its plateau; a ticked 0
// is refused with a message instead of dropping the tick.
TEST_F(DialoguesCinRedoxTest, TickedDiffusionLimitTakesEitherSignAndRefusesZero) {
    struct Case {
        const char* saisie;
        double attendu; // negative: refused
    };
    const Case cases[] = {{"-200", 200.0}, {"200", 200.0}, {"-1,5", 1.5}, {"0", -1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saisie);
        CDLOGCaracteristiquesCinRedox d;
        d.SetEtude(CEtudeCinRedox());
        d.show();
        d.OnAjouterSysteme();
        ctrl<QComboBox>(d, 1676)->setCurrentIndex(index(d, "Fe3+/Fe2+"));
        d.OnEquation(index(d, "Fe3+/Fe2+"));
        ASSERT_TRUE(vu(d, 1774));
        ctrl<QCheckBox>(d, 1774)->click();
        ASSERT_TRUE(vu(d, 1775));
        ctrl<QLineEdit>(d, 1775)->setText(QString::fromUtf8(c.saisie));
        m_messages.Clear();
        ctrl<QPushButton>(d, 1646)->click();
        if (c.attendu < 0.0) {
            EXPECT_EQ(m_messages.Messages().size(), 1u);
            EXPECT_EQ(d.GetMode(), CDLOGCaracteristiquesCinRedox::kAjout);
            EXPECT_EQ(d.GetEtude().GetListe(0).GetSize(), 0);
            continue;
        }
        EXPECT_TRUE(m_messages.Messages().empty());
        ASSERT_EQ(d.GetEtude().GetListe(0).GetSize(), 1);
        EXPECT_DOUBLE_EQ(d.GetEtude().GetListe(0).GetAt(0)->m_diffusionRed, c.attendu);
        // Shown again ticked, with the plateau kept.
        d.OnClicGrille(0);
        EXPECT_TRUE(ctrl<QCheckBox>(d, 1774)->isChecked());
    }
}

TEST_F(DialoguesCinRedoxTest, ModifyingWithAnotherEquationAndVanishedCouples) {
    CDLOGCaracteristiquesCinRedox d;
    d.SetEtude(CEtudeCinRedox());
    d.show();
    ajouter(d, "Fe3+/Fe2+");
    // In modification, a newly chosen equation rebuilds the system: couple and E° agree.
    d.OnClicGrille(0);
    d.OnEquation(index(d, "Ce4+/Ce3+"));
    EXPECT_EQ(d.GetMode(), CDLOGCaracteristiquesCinRedox::kModification);
    EXPECT_EQ(ctrl<QLineEdit>(d, 1708)->text(), QStringLiteral("1.440"));
    d.OnModifier();
    const CDataCinRedox* s = d.GetEtude().GetListe(0).GetAt(0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_formuleOx, "Ce4+");
    EXPECT_EQ(s->m_E0, 1.44);
    EXPECT_EQ(d.GetGrille()->GetCellText(0, 0), "Ce4+/Ce3+");

    // A couple removed from the database meanwhile is refused with a message; the addition goes on.
    d.OnAjouterSysteme();
    d.OnEquation(index(d, "Fe3+/Fe2+"));
    m_base.m_base.GetEquationRedoxListe()->RemoveById(12 * 1000 + 13);
    m_messages.Clear();
    d.OnValiderAjout();
    EXPECT_TRUE(m_messages.Contains("Le couple choisi n'existe plus dans la base de données : choisissez-en un autre."));
    EXPECT_EQ(d.GetMode(), CDLOGCaracteristiquesCinRedox::kAjout);
    EXPECT_EQ(d.GetEtude().GetListe(0).GetSize(), 1);
}

// "Modifier le système" after one field was changed keeps the others as stored, not as their three
// decimals ([Ox] = 0.0125 shown "0.013", log J° = -6.2575 shown "-6.258" or "-6.257").
TEST_F(DialoguesCinRedoxTest, ModifyingOneFieldKeepsTheOthersExact) {
    struct Case {
        int champ;
        const char* texte;
        double E0, cOx, cRed, j0;
    };
    const Case cases[] = {{1708, "0,8", 0.8, 0.0125, 0.0105, -6.2575},
                          {1783, "0.5", 0.77, 0.5, 0.0105, -6.2575},
                          {1660, "-3", 0.77, 0.0125, 0.0105, -3.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texte);
        CDLOGCaracteristiquesCinRedox d;
        d.SetEtude(CEtudeCinRedox());
        d.show();
        ajouter(d, "Fe3+/Fe2+");
        d.OnClicGrille(0);
        ctrl<QLineEdit>(d, 1783)->setText(QStringLiteral("0,0125"));
        ctrl<QLineEdit>(d, 1784)->setText(QStringLiteral("0.0105"));
        ctrl<QLineEdit>(d, 1660)->setText(QStringLiteral("-6.2575"));
        d.OnModifier();
        d.OnClicGrille(0);
        EXPECT_EQ(ctrl<QLineEdit>(d, 1783)->text(), QStringLiteral("0.0125"));
        ctrl<QLineEdit>(d, c.champ)->setText(QString::fromUtf8(c.texte));
        d.OnModifier();
        const CDataCinRedox* s = d.GetEtude().GetListe(0).GetAt(0);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->m_E0, c.E0);
        EXPECT_EQ(s->m_cOx, c.cOx);
        EXPECT_EQ(s->m_cRed, c.cRed);
        EXPECT_EQ(s->m_j0, c.j0);
    }
}

TEST_F(DialoguesCinRedoxTest, TabsCopyContentAndDeletionsAsk) {
    CDLOGCaracteristiquesCinRedox d;
    CEtudeCinRedox etude;
    etude.GetListe(1).m_pH = 2.0;
    d.SetEtude(etude);
    d.show();
    d.OnOnglet(2);
    ajouter(d, "Fe3+/Fe2+");
    ajouter(d, "Fe2+/Fe");
    d.OnOnglet(0);
    EXPECT_TRUE(vu(d, 1828));
    EXPECT_EQ(ctrl<QPushButton>(d, 1829)->text(), QStringLiteral("Electrode 2"));
    EXPECT_FALSE(vu(d, 1830));
    d.OnOnglet(1);
    d.OnAjoutContenu(0);
    ASSERT_EQ(d.GetEtude().GetListe(1).GetSize(), 2);
    // Copied into electrode 1, the systems take its pH.
    EXPECT_EQ(d.GetEtude().GetListe(1).GetAt(1)->m_pH, 2.0);
    EXPECT_EQ(d.GetEtude().GetListe(2).GetAt(1)->m_pH, 7.0);

    d.OnClicGrille(1);
    m_messages.QueueAnswer(MessageAnswer::no);
    d.OnSupprimer();
    EXPECT_EQ(d.GetEtude().GetListe(1).GetSize(), 2);
    EXPECT_EQ(d.GetMode(), 0);
    d.OnClicGrille(1);
    m_messages.QueueAnswer(MessageAnswer::yes);
    d.OnSupprimer();
    ASSERT_EQ(d.GetEtude().GetListe(1).GetSize(), 1);
    EXPECT_EQ(d.GetEtude().GetListe(1).GetAt(0)->m_formuleOx, "Fe3+");
    m_messages.QueueAnswer(MessageAnswer::yes);
    d.OnSupprimerTout();
    EXPECT_EQ(d.GetEtude().GetListe(1).GetSize(), 0);
    EXPECT_EQ(d.GetEtude().GetListe(2).GetSize(), 2);

    // "Revenir" brings back the study handed in, on tab 0.
    d.OnRevenir();
    EXPECT_EQ(d.GetOnglet(), 0);
    EXPECT_EQ(d.GetEtude().GetListe(2).GetSize(), 0);
}

TEST_F(DialoguesCinRedoxTest, AssistantStepAndItsReturn) {
    CDLOGCaracteristiquesCinRedox d;
    d.SetEtude(CEtudeCinRedox());
    d.show();
    ajouter(d, "Fe3+/Fe2+");
    d.OnClicGrille(0);
    // Fast (log J° -3): the assistant shows 0.3 V and 0.3 V; made slow there, alpha 0.5 and log J° -6.257.
    {
        ScopedDialogRunner lent([](QDialog& dialog) {
            auto& a = dynamic_cast<CDLOGAssistantCinRedox&>(dialog);
            EXPECT_EQ(a.GetDonnees().lent, 0);
            EXPECT_EQ(a.findChild<QLineEdit*>(QStringLiteral("1794"))->text(), QStringLiteral("0.300"));
            a.findChild<QRadioButton*>(QStringLiteral("1790"))->click();
            EXPECT_TRUE(a.findChild<QWidget*>(QStringLiteral("1794"))->isVisibleTo(&a));
            a.accept();
            return dialog.result();
        });
        d.OnAssistant();
    }
    EXPECT_EQ(ctrl<QLineEdit>(d, 1664)->text(), QStringLiteral("0.500"));
    EXPECT_EQ(ctrl<QLineEdit>(d, 1660)->text(), QStringLiteral("-6.257"));
    EXPECT_EQ(d.GetMode(), CDLOGCaracteristiquesCinRedox::kModification);
    // Closed again without a change of kind or departure: alpha and log J° stay, the diffusion answer comes.
    ctrl<QLineEdit>(d, 1664)->setText(QStringLiteral("0.4"));
    {
        ScopedDialogRunner garde([](QDialog& dialog) {
            auto& a = dynamic_cast<CDLOGAssistantCinRedox&>(dialog);
            EXPECT_EQ(a.GetDonnees().lent, 1);
            a.findChild<QCheckBox*>(QStringLiteral("1799"))->click();
            a.findChild<QLineEdit*>(QStringLiteral("1804"))->setText(QStringLiteral("7"));
            a.accept();
            EXPECT_FALSE(a.IsChange());
            return dialog.result();
        });
        d.OnAssistant();
    }
    EXPECT_EQ(ctrl<QLineEdit>(d, 1664)->text(), QStringLiteral("0.4"));
    EXPECT_EQ(ctrl<QLineEdit>(d, 1660)->text(), QStringLiteral("-6.257"));
    EXPECT_TRUE(ctrl<QCheckBox>(d, 1774)->isChecked());
    EXPECT_EQ(ctrl<QLineEdit>(d, 1775)->text(), QStringLiteral("7.000"));
}

TEST_F(DialoguesCinRedoxTest, AssistantRevenirAndRefusals) {
    CDLOGAssistantCinRedox a;
    CDLOGAssistantCinRedox::Donnees d;
    d.redEnSolution = false; // a solid reductant
    d.metal = true;
    d.palierAutre = 4.0;
    a.SetDonnees(d);
    a.show();
    EXPECT_FALSE(a.findChild<QWidget*>(QStringLiteral("1798"))->isVisibleTo(&a));
    EXPECT_TRUE(a.findChild<QWidget*>(QStringLiteral("1812"))->isVisibleTo(&a));
    EXPECT_TRUE(a.findChild<QWidget*>(QStringLiteral("1807"))->isVisibleTo(&a));
    EXPECT_FALSE(a.findChild<QWidget*>(QStringLiteral("1788"))->isVisibleTo(&a));
    a.findChild<QCheckBox*>(QStringLiteral("1806"))->click();
    EXPECT_TRUE(a.findChild<QWidget*>(QStringLiteral("1788"))->isVisibleTo(&a));

    a.findChild<QRadioButton*>(QStringLiteral("1790"))->click();
    auto* ox = a.findChild<QLineEdit*>(QStringLiteral("1794"));
    auto* red = a.findChild<QLineEdit*>(QStringLiteral("1796"));
    ox->setText(QStringLiteral("0"));
    emit ox->textEdited(QStringLiteral("0"));
    red->setText(QStringLiteral("0"));
    EXPECT_TRUE(a.IsChange());
    a.accept();
    EXPECT_EQ(m_messages.Messages().size(), 1u);
    EXPECT_EQ(a.result(), QDialog::Rejected);
    a.findChild<QLineEdit*>(QStringLiteral("1816"))->setText(QStringLiteral("9"));
    a.Revenir();
    EXPECT_FALSE(a.IsChange());
    EXPECT_EQ(a.findChild<QLineEdit*>(QStringLiteral("1816"))->text(), QStringLiteral("4.000"));
    EXPECT_FALSE(a.findChild<QWidget*>(QStringLiteral("1794"))->isVisibleTo(&a));
    EXPECT_FALSE(a.findChild<QCheckBox*>(QStringLiteral("1806"))->isChecked());
}

TEST_F(DialoguesCinRedoxTest, CellSetUpKeepsNameAndValidity) {
    CDLOGCaracteristiquesPile d;
    CPile p;
    p.SetNom("Daniell");
    d.SetPile(p);
    EXPECT_EQ(ctrl<QLineEdit>(d, 1683)->text(), QStringLiteral("Daniell"));
    ctrl<QLineEdit>(d, 1683)->setText(QStringLiteral("Leclanché"));
    d.OnNouvelleSimulation();
    EXPECT_EQ(d.GetPile().GetType(), kTypePile);
    d.OnRevenir();
    EXPECT_EQ(ctrl<QLineEdit>(d, 1683)->text(), QStringLiteral("Daniell"));
    ctrl<QLineEdit>(d, 1683)->setText(QStringLiteral("Leclanché"));
    d.accept();
    EXPECT_EQ(d.GetPile().GetNom(), "Leclanché");
    EXPECT_EQ(d.GetPile().GetDefini(), 1);
    const int code = d.GetPile().GetCache();
    QString ouvert;
    ScopedDialogRunner valide([&](QDialog& dialog) {
        ouvert = QString::fromLatin1(dialog.metaObject()->className());
        dialog.accept();
        return dialog.result();
    });
    d.OnCache();
    EXPECT_EQ(ouvert, QStringLiteral("CDLOGCachePile"));
    EXPECT_EQ(d.GetPile().GetCache(), code);
    // A student is refused the hidden data.
    SetUserMode(kModeEleve);
    m_messages.Clear();
    d.OnCache();
    SetUserMode(kModeProf);
    EXPECT_TRUE(m_messages.Contains(kMessageCacheReserveProf));
}
