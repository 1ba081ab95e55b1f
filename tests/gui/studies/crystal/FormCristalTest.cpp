// The crystal page and its set-up dialog on a real frame and document.

#include "gui/studies/crystal/FormCristal.h"

#include "core/app/TypesEtude.h"
#include "core/document/MolvariaDoc.h"
#include "gui/app/CommandIds.h"
#include "gui/app/FrameTestSupport.h"
#include "gui/studies/common/PageEtudeTestSupport.h"
#include "gui/studies/crystal/DLOGCaracteristiquesCristal.h"
#include "gui/studies/crystal/TableCristal.h"
#include "gui/ui/DialogRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

class FormCristalTest : public PageEtudeFixture {
protected:
    CFormCristal& page(int modele = -1) {
        if (modele >= 0) {
            m_document->GetCristal().ChoisirModele(modele);
            m_document->GetCristal().SetTypeCristal(modele >= 100 ? modele / 100 : 0);
        }
        m_frame->ShowStudyPage(kTypeCristal);
        auto* p = dynamic_cast<CFormCristal*>(m_frame->FindPage(CFormCristal::kPageId));
        EXPECT_NE(p, nullptr);
        if (modele >= 0) p->Actualiser();
        return *p;
    }
    QString champ(CDLOGCaracteristiquesCristal& d, int id) { return d.Champ(id)->text(); }

};

// The dialog's working copy after the steps, "Valider" pressed.
template <class Etapes> int avecDialogue(CFormCristal& p, Etapes etapes, bool valider = true) {
    ScopedDialogRunner runner([&](QDialog& dialog) {
        auto* d = dynamic_cast<CDLOGCaracteristiquesCristal*>(&dialog);
        if (!d) return int(QDialog::Rejected);
        etapes(*d);
        if (!valider) return int(QDialog::Rejected);
        d->accept();
        return d->result();
    });
    return p.OnCommand(CFormEtude::kCaracteristiques) ? 1 : 0;
}

} // namespace

TEST_F(FormCristalTest, AHiddenAtomStaysHiddenIn3DAndComesBack) {
    CFormCristal& p = page(101);
    CTableCristal* t = p.GetTable();
    const int n = m_document->GetCristal().GetNbAtomes();
    ASSERT_GT(n, 8);
    ASSERT_EQ(t->model()->rowCount(), n);
    EXPECT_EQ(t->model()->headerData(5, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Visible"));
    EXPECT_EQ(t->model()->data(t->model()->index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("0"));
    // A user unticks "Visible" on row 3: the document's crystal changes at once.
    m_document->SetModifiedFlag(false);
    t->model()->setData(t->model()->index(3, 5), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(m_document->GetCristal().GetAtomes().GetElement(3, CCristal::kColAffiche), 0.0);
    EXPECT_TRUE(m_document->IsModified());

    p.OnCommand(CFormEtude::kTracer);
    EXPECT_EQ(m_document->GetIndexSimulation(kIndexSimulation3D), 1);
    EXPECT_EQ(m_frame->GetCurrentModule(), Module::graphe3D);
    EXPECT_TRUE(logged("Simulation cristal : " + m_document->GetCristal().GetNom()));
    EXPECT_EQ(m_document->GetCristal().GetAtomes().GetElement(3, CCristal::kColAffiche), 0.0);

    // An edit made meanwhile on the 3D page is not undone by the page's older grid.
    m_document->GetCristal().GetAtomes().GetElement(4, CCristal::kColAffiche) = 0.0;
    m_document->UpdateAllViews(kHintAvantSauvegarde);
    EXPECT_EQ(m_document->GetCristal().GetAtomes().GetElement(4, CCristal::kColAffiche), 0.0);

    p.OnCommand(CFormCristal::kRevenirPredefini);
    EXPECT_EQ(m_document->GetCristal().GetAtomes().GetElement(3, CCristal::kColAffiche), 1.0);
    EXPECT_EQ(t->model()->data(t->model()->index(3, 5), Qt::CheckStateRole).toInt(), int(Qt::Checked));
}

TEST_F(FormCristalTest, ControlsFollowTheCrystal) {
    struct Case {
        int modele;
        bool sites;
        bool maillesEditables;
    };
    // Sites only for metals whose cell has some; no cell counts for the hexagonal-base prism.
    const Case cases[] = {{13, true, true}, {101, false, true}, {27, true, false}, {0, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modele);
        CFormCristal& p = page(c.modele);
        EXPECT_EQ(!p.Controle(2091)->isHidden(), c.sites);
        EXPECT_EQ(p.Controle(CFormCristal::kMaillesX)->isEnabled(), c.maillesEditables);
        for (int id = CFormCristal::kMetallique; id < CFormCristal::kMetallique + 4; ++id)
            EXPECT_FALSE(p.Controle(id)->isEnabled());
        for (int id : {CFormEtude::kReseau, CFormEtude::kResultats, CFormEtude::kMemorisation})
            EXPECT_TRUE(p.Controle(id)->isHidden());
    }
    CFormCristal& p = page(101);
    auto* x = static_cast<QLineEdit*>(p.Controle(CFormCristal::kMaillesX));
    x->setFocus();
    x->setText(QStringLiteral("3"));
    emit x->textEdited(QStringLiteral("3"));
    int nx = 0, ny = 0, nz = 0;
    m_document->GetCristal().GetNbMailles(nx, ny, nz);
    EXPECT_EQ(nx, 3);
    EXPECT_EQ(p.GetTable()->model()->rowCount(), m_document->GetCristal().GetNbAtomes());
    // Beyond the cap, or no number: nothing changes, and leaving the field says why.
    MessageRecorder messages;
    for (const char* faux : {"21", "abc"}) {
        // As typed: the field is marked edited.
        x->setText(QString::fromLatin1(faux));
        x->setModified(true);
        emit x->textEdited(x->text());
        emit x->editingFinished();
    }
    m_document->GetCristal().GetNbMailles(nx, ny, nz);
    EXPECT_EQ(nx, 3);
    EXPECT_EQ(messages.Messages().size(), 2u);
    // A count field asks for a whole number and gives no decimal example.
    for (const std::string& texte : messages.Texts()) {
        EXPECT_NE(texte.find("un nombre entier de 0 à 20"), std::string::npos) << texte;
        EXPECT_EQ(texte.find("0,5"), std::string::npos) << texte;
    }
    EXPECT_EQ(x->text(), QStringLiteral("3"));

    // Memory commands that the crystal does not have are greyed; "Graphe n°..." needs five graphs.
    for (int id : {ID_MEMOIRE_MEMORISER, ID_MEMOIRE_EFFACER, ID_MEMOIRE_REMPLACER, ID_TRACER_CHOISI}) {
        CCmdUI ui(id);
        EXPECT_TRUE(p.OnUpdateCommand(ui));
        EXPECT_FALSE(ui.IsEnabled()) << id;
    }
}

TEST_F(FormCristalTest, SetUpBuildsCaesiumChlorideAndAHandMadeCrystal) {
    CFormCristal& p = page();
    avecDialogue(p, [&](CDLOGCaracteristiquesCristal& d) {
        d.Champ(CDLOGCaracteristiquesCristal::kNom)->setText(QStringLiteral("Chlorure de césium"));
        d.ChoisirType(1);
        ASSERT_EQ(d.GetListe()->count(), 26);
        d.ChoisirReseau(1);
        EXPECT_EQ(champ(d, CDLOGCaracteristiquesCristal::kMasse), QStringLiteral("168.4"));
        EXPECT_EQ(champ(d, CDLOGCaracteristiquesCristal::kVolume), QStringLiteral("65.9"));
        EXPECT_EQ(champ(d, CDLOGCaracteristiquesCristal::kA), QStringLiteral("404"));
        EXPECT_FALSE(d.Champ(CDLOGCaracteristiquesCristal::kB)->isEnabled());
        EXPECT_EQ(d.GetCristal().GetTypeCristal(), 1);
        // The current type again keeps the crystal.
        d.ChoisirType(1);
        EXPECT_EQ(d.GetCristal().GetCodeModele(), 100);
    });
    EXPECT_EQ(m_document->GetCristal().GetCodeModele(), 100);
    EXPECT_EQ(m_document->GetCristal().GetDefini(), 1);
    EXPECT_EQ(static_cast<QLineEdit*>(p.Controle(CFormCristal::kFormule))->text(),
              QString::fromStdString(m_document->GetCristal().GetFormule()));
    EXPECT_TRUE(static_cast<QRadioButton*>(p.Controle(CFormCristal::kMetallique + 1))->isChecked());

    // By hand: another type empties the crystal; a cubic cell of 412.3 pm, two groups, the second at 1/2.
    avecDialogue(p, [&](CDLOGCaracteristiquesCristal& d) {
        d.ChoisirType(0);
        EXPECT_EQ(d.GetCristal().GetCodeModele(), 0);
        EXPECT_EQ(d.GetListe()->currentIndex(), 0);
        d.ChoisirReseau(1); // "Cubique"
        QLineEdit* a = d.Champ(CDLOGCaracteristiquesCristal::kA);
        a->setText(QStringLiteral("412,3"));
        emit a->textEdited(a->text());
        EXPECT_EQ(champ(d, CDLOGCaracteristiquesCristal::kB), QStringLiteral("412,3"));
        QLineEdit* groupes = d.Champ(CDLOGCaracteristiquesCristal::kNbGroupes);
        groupes->setText(QStringLiteral("2"));
        emit groupes->textEdited(groupes->text());
        d.ChoisirGroupe(1);
        QLineEdit* ox = d.Champ(CDLOGCaracteristiquesCristal::kOrigineX);
        ox->setText(QStringLiteral("1/2"));
        emit ox->textEdited(ox->text());
        QLineEdit* atomes = d.Champ(CDLOGCaracteristiquesCristal::kNbAtomes);
        atomes->setText(QStringLiteral("0"));
        emit atomes->textEdited(atomes->text());
        emit atomes->editingFinished();
        EXPECT_EQ(atomes->text(), QStringLiteral("1"));
        d.ChoisirGroupe(0);
        d.ChoisirGroupe(1);
        EXPECT_EQ(champ(d, CDLOGCaracteristiquesCristal::kOrigineX), QStringLiteral("1/2"));
    });
    const CCristal& c = m_document->GetCristal();
    double a = 0, b = 0, cc = 0, x = 0, y = 0, z = 0;
    c.GetMaille()->GetLongueurs(a, b, cc);
    EXPECT_EQ(a, 412.3);
    EXPECT_EQ(cc, 412.3);
    ASSERT_EQ(c.GetMotif()->GetNbElements(), 2);
    c.GetMotif()->GetOrigine(1, x, y, z);
    EXPECT_EQ(x, 0.5);
    EXPECT_EQ(c.GetMotif()->GetNombreAtomes(1), 1);
}

TEST_F(FormCristalTest, CancelAndRevenirKeepThePagesCrystal) {
    CFormCristal& p = page(101);
    p.GetTable()->model()->setData(p.GetTable()->model()->index(0, 5), Qt::Unchecked, Qt::CheckStateRole);
    avecDialogue(
        p,
        [&](CDLOGCaracteristiquesCristal& d) {
            d.ChoisirType(2);
            EXPECT_EQ(d.GetCristal().GetCodeModele(), 0);
            d.OnRevenir();
            EXPECT_EQ(d.GetCristal().GetCodeModele(), 101);
            EXPECT_EQ(d.GetListe()->currentText(), QStringLiteral("Type NaCl"));
            d.ChoisirType(3);
        },
        false);
    EXPECT_EQ(m_document->GetCristal().GetCodeModele(), 101);
    // The grid's choices reached the crystal before the dialog opened.
    EXPECT_EQ(m_document->GetCristal().GetAtomes().GetElement(0, CCristal::kColAffiche), 0.0);
}

// "Valider" with nothing entered, on a crystal set up or not: the crystal stays as it was and quitting asks
// nothing; a name typed is the user's work.
TEST_F(FormCristalTest, SetUpConfirmedUntouchedChangesNothing) {
    for (const int defini : {-1, 1}) {
        SCOPED_TRACE(defini);
        CFormCristal& p = page(101);
        m_document->GetCristal().SetDefini(defini);
        m_document->SetModifiedFlag(false);
        avecDialogue(p, [](CDLOGCaracteristiquesCristal&) {});
        EXPECT_EQ(m_document->GetCristal().GetDefini(), defini);
        EXPECT_FALSE(m_document->IsModified());
        avecDialogue(p, [](CDLOGCaracteristiquesCristal& d) {
            d.Champ(CDLOGCaracteristiquesCristal::kNom)->setText(QStringLiteral("Sel gemme"));
        });
        EXPECT_EQ(m_document->GetCristal().GetDefini(), 1);
        EXPECT_TRUE(m_document->IsModified());
    }
}

TEST_F(FormCristalTest, PageIsDrawn) {
    CFormCristal& p = page(101);
    p.resize(1100, 700);
    QImage image(p.size(), QImage::Format_ARGB32);
    p.render(&image);
    // The top strip, then the page background below it.
    EXPECT_EQ(image.pixelColor(p.width() - 3, 3), CFormEtude::kCouleurBande);
    const QRect grille(p.GetTable()->mapTo(&p, QPoint(0, 0)), p.GetTable()->size());
    EXPECT_GT(grille.width(), 400);
    // The colour cell of row 0 is painted in the atom's colour.
    const int couleur = static_cast<int>(m_document->GetCristal().GetAtomes().GetElement(0, CCristal::kColCouleur));
    const QRect cellule = p.GetTable()->visualRect(p.GetTable()->model()->index(0, 4));
    const QPoint centre = p.GetTable()->viewport()->mapTo(&p, cellule.center());
    EXPECT_EQ(image.pixelColor(centre).rgb() & 0xFFFFFF,
              QColor(couleur & 0xFF, (couleur >> 8) & 0xFF, (couleur >> 16) & 0xFF).rgb() & 0xFFFFFF);
}

// From an ionic or covalent crystal to a metal in the set-up dialog, and back: after every "Valider" the group
// "Affichage des sites" holds a box for each kind of site of the new cell, whole inside it, and ticking one shows
// those sites; a crystal without sites hides the group.
TEST_F(FormCristalTest, SitesFollowTheStructureAfterEverySetUp) {
    struct Etape {
        int type;
        const char* reseau; // entry of the lattice list
        bool sites[3];      // cubic, octahedral, tetrahedral boxes shown
    };
    const Etape etapes[] = {{0, "Cubique faces centrées", {false, true, true}},
                            {1, "Type NaCl", {false, false, false}},
                            {0, "Cubique", {true, false, false}},
                            {2, "Type diamant", {false, false, false}},
                            {0, "Cubique faces centrées", {false, true, true}}};
    m_frame->show();
    CFormCristal& p = page(101);
    QWidget* groupe = p.Controle(CFormCristal::kGroupeSites);
    const int ids[3] = {CFormCristal::kSitesCubiques, CFormCristal::kSitesOctaedriques,
                        CFormCristal::kSitesTetraedriques};
    ASSERT_TRUE(groupe->isHidden());
    // Laid out while the crystal shown has no sites: the group is sized for no box.
    p.resize(p.size() + QSize(1, 1));
    for (const Etape& e : etapes) {
        SCOPED_TRACE(e.reseau);
        avecDialogue(p, [&](CDLOGCaracteristiquesCristal& d) {
            d.ChoisirType(e.type);
            const int index = d.GetListe()->findText(QString::fromUtf8(e.reseau));
            ASSERT_GE(index, 0);
            d.ChoisirReseau(index);
        });
        const bool montre = e.sites[0] || e.sites[1] || e.sites[2];
        EXPECT_EQ(groupe->isVisible(), montre);
        if (!montre) continue;
        for (int i = 0; i < 3; ++i) {
            auto* boite = static_cast<QCheckBox*>(p.Controle(ids[i]));
            EXPECT_EQ(boite->isVisible(), e.sites[i]) << i;
            if (!e.sites[i]) continue;
            // Whole inside the group: a box cut by a group sized for fewer boxes cannot be ticked.
            EXPECT_GT(boite->height(), 0);
            EXPECT_TRUE(groupe->contentsRect().contains(boite->geometry())) << i;
        }
        auto* octa = static_cast<QCheckBox*>(p.Controle(CFormCristal::kSitesOctaedriques));
        if (!e.sites[1]) continue;
        octa->click();
        EXPECT_TRUE(m_document->GetCristal().GetAffichageSitesOctaedriques());
        const auto& etiquettes = m_document->GetCristal().GetEtiquettesAtomes();
        EXPECT_NE(std::find(etiquettes.begin(), etiquettes.end(), "Centre site octaédrique"), etiquettes.end());
        octa->click();
    }
}
