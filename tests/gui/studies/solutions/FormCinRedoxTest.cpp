#include "gui/studies/solutions/FormCinRedox.h"
#include "gui/studies/solutions/FormPile.h"

#include "core/document/MolvariaDoc.h"
#include "core/graph2d/DataGraphe.h"
#include "core/simulation/PresentateurResultats.h"
#include "core/species/ProblemTestSupport.h"
#include "gui/app/CmdUI.h"
#include "gui/app/CommandIds.h"
#include "gui/app/FrameTestSupport.h"
#include "gui/app/PageTable.h"
#include "gui/graph2d/dialogs/DLOGStatistiques.h"
#include "gui/studies/common/DLOGReseau.h"
#include "gui/studies/common/CourbesLues.h"
#include "gui/studies/common/EtudesExemples.h"
#include "gui/studies/common/PageEtudeTestSupport.h"
#include "gui/studies/kinetics/DLOGCaracteristiquesCinetique.h"
#include "gui/studies/solutions/DLOGCaracteristiquesCinRedox.h"
#include "gui/studies/solutions/DLOGCaracteristiquesPile.h"
#include "gui/ui/ADTable.h"
#include "gui/ui/DialogRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QSpinBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace {

CEtudeCinRedox etudeFer() {
    CEtudeCinRedox e;
    e.SetNom("Fer");
    e.SetDefini(1);
    e.GetListe(0).Add(SystemeFer(0.1, 0.1));
    e.GetListe(1).m_pH = 2.0;
    e.GetListe(1).m_surface = 0.03;
    e.GetListe(1).Add(SystemeFer(0.0125, 0.05));
    e.SetLimites(0.0, 1.5, -5.0, 5.0);
    return e;
}

class FormCinRedoxTest : public PageEtudeFixture {
protected:
    CFormCinRedox& page(const CEtudeCinRedox* etude = nullptr) {
        if (etude) m_document->SetCinRedox(*etude);
        m_frame->ShowStudyPage(kTypeCinRedox);
        auto* p = dynamic_cast<CFormCinRedox*>(m_frame->FindPage(CFormCinRedox::kPageId));
        EXPECT_NE(p, nullptr);
        return *p;
    }
    static QLineEdit* edit(CFormEtude& p, int id) { return static_cast<QLineEdit*>(p.Controle(id)); }
    static bool commande(CFormEtude& p, int id) {
        CCmdUI ui(id);
        EXPECT_TRUE(p.OnUpdateCommand(ui));
        return ui.IsEnabled();
    }
    static void choisirMemoire(CFormEtude& p, int commande) {
        ScopedMenuRunner runner([commande](QMenu& menu, const QPoint&) -> QAction* {
            for (QAction* a : menu.actions())
                if (a->data().toInt() == commande) return a;
            return nullptr;
        });
        p.OnCommand(CFormEtude::kMemorisation);
    }

    BaseEspecesTest m_base;
};

} // namespace

// Texts read on the intensity-potential page and on two dialogs, as they are spelt.
TEST_F(FormCinRedoxTest, TextsReadAsSpelt) {
    CFormCinRedox& p = page();
    CDLOGCaracteristiquesCinetique cinetique;
    CDLOGStatistiques statistiques;
    auto* grandeurs = cinetique.findChild<QComboBox*>(QString::number(CDLOGCaracteristiquesCinetique::kGrandeur));
    ASSERT_NE(grandeurs, nullptr);
    auto* surface = p.findChild<QLabel*>(QStringLiteral("1782"));
    ASSERT_NE(surface, nullptr);
    struct Case {
        const char* quoi;
        QString lu;
        const char* attendu;
    };
    const Case cases[] = {
        {"page name in the status bar", m_frame->GetStatusPaneText(2), "Intensité-potentiel"},
        {"electrode area unit", surface->text(), "cm²"},
        {"kinetics quantity", grandeurs->itemText(grandeurs->count() - 2), "Etude de la température du système"},
        {"statistics title", statistiques.windowTitle(), "Résultats des différentes constructions sur le graphe"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.lu, QString::fromUtf8(c.attendu)) << c.quoi;
}

TEST_F(FormCinRedoxTest, PagesAreReachedFromTheFrame) {
    m_frame->ShowStudyPage(kTypeCinRedox);
    EXPECT_NE(dynamic_cast<CFormCinRedox*>(m_frame->GetActivePage()), nullptr);
    m_frame->ShowStudyPage(kTypePile);
    EXPECT_NE(dynamic_cast<CFormPile*>(m_frame->GetActivePage()), nullptr);
}

TEST_F(FormCinRedoxTest, ReadingTheControlsChecksThemInOrder) {
    CEtudeCinRedox e = etudeFer();
    CFormCinRedox& p = page(&e);
    struct Cas {
        std::vector<std::pair<int, const char*>> textes;
        const char* message;
    };
    const Cas cas[] = {
        {{{1712, ""}, {1714, ""}, {1813, ""}, {1814, ""}, {1783, ""}, {1780, ""}},
         "La zone d'édition E minimum est vide"},
        {{{1714, " "}}, "La zone d'édition E maximum est vide"},
        {{{1813, ""}}, "La zone d'édition j minimum est vide"},
        {{{1814, ""}}, "La zone d'édition j maximum est vide"},
        {{{1783, ""}}, "La zone d'édition surface est vide"},
        {{{1780, ""}}, "La zone d'édition pH est vide"},
        {{{1712, "1"}, {1714, "1"}}, "Le minimum de E est supérieur au maximum !"},
        {{{1813, "2"}, {1814, "-2"}}, "Le minimum de j est supérieur au maximum !"},
        {{{1783, "0"}}, "La surface de l'électrode doit être strictement positive."},
        {{{1712, "abc"}}, nullptr},
    };
    for (const Cas& c : cas) {
        p.AfficherSimulation(-1);
        for (const auto& [id, texte] : c.textes)
            edit(p, id)->setText(QString::fromUtf8(texte));
        m_messages.Clear();
        EXPECT_FALSE(p.LireControles());
        ASSERT_EQ(m_messages.Messages().size(), 1u) << (c.message ? c.message : "abc");
        if (c.message) {
            EXPECT_EQ(m_messages.Messages()[0].first, c.message);
        }
        EXPECT_EQ(p.GetEtude().m_Emin, 0.0);
    }
    // Commas read as points; the reference concentrations stay the model's, only functions come back.
    p.AfficherSimulation(-1);
    edit(p, 1712)->setText(QStringLiteral("-0,5"));
    static_cast<QRadioButton*>(p.Controle(1343))->click();
    edit(p, 1531)->setText(QStringLiteral("0,25"));
    p.GetGrilleDosage()->SetCellText(2, 1, "x");
    m_messages.Clear();
    ASSERT_TRUE(p.LireControles());
    EXPECT_TRUE(m_messages.Texts().empty());
    EXPECT_EQ(p.GetEtude().m_Emin, -0.5);
    EXPECT_EQ(p.GetEtude().GetMode(), CEtudeCinRedox::kModePotentielImpose);
    EXPECT_EQ(p.GetEtude().m_valeurImposee, 0.25);
    EXPECT_EQ(p.GetEtude().GetListe(0).GetAt(0)->m_fonctionRed, "x");
    // Electrode 1's surface 0.03 and concentration 0.0125 survive a reading.
    p.SetOnglet(1);
    EXPECT_EQ(edit(p, 1783)->text(), QStringLiteral("0.030"));
    ASSERT_TRUE(p.LireControles());
    EXPECT_EQ(p.GetEtude().GetListe(1).m_surface, 0.03);
    EXPECT_EQ(p.GetEtude().GetListe(1).GetAt(0)->m_cOx, 0.0125);
}

TEST_F(FormCinRedoxTest, TabsBoxesAndModes) {
    CEtudeCinRedox e = etudeFer();
    CFormCinRedox& p = page(&e);
    EXPECT_EQ(p.GetGrilleSystemes()->GetCellText(0, 0), "Fe3+/Fe2+");
    EXPECT_FALSE(p.Controle(1825)->isVisibleTo(&p));
    static_cast<QCheckBox*>(p.Controle(1824))->click();
    EXPECT_TRUE(p.Controle(1825)->isVisibleTo(&p));
    static_cast<QCheckBox*>(p.Controle(1826))->click();
    EXPECT_EQ(p.GetEtude().GetListe(0).m_somme, 1);
    EXPECT_EQ(p.GetEtude().GetListe(0).m_eau, 2);
    static_cast<QCheckBox*>(p.Controle(1824))->click();
    EXPECT_FALSE(p.Controle(1826)->isVisibleTo(&p));
    EXPECT_EQ(p.GetEtude().GetListe(0).m_eau, 2); // kept while hidden

    // A pH typed on electrode 1 reaches that list and its systems only, when the field is left.
    p.SetOnglet(1);
    EXPECT_EQ(edit(p, 1780)->text(), QStringLiteral("2.000"));
    edit(p, 1780)->setText(QStringLiteral("3,5"));
    edit(p, 1780)->setModified(true);
    emit edit(p, 1780)->editingFinished();
    EXPECT_EQ(p.GetEtude().GetListe(1).m_pH, 3.5);
    EXPECT_EQ(p.GetEtude().GetListe(1).GetAt(0)->m_pH, 3.5);
    EXPECT_EQ(p.GetEtude().GetListe(0).m_pH, 7.0);
    edit(p, 1780)->setText(QStringLiteral("abc"));
    edit(p, 1780)->setModified(true);
    m_messages.Clear();
    emit edit(p, 1780)->editingFinished();
    EXPECT_EQ(m_messages.Messages().size(), 1u);
    EXPECT_EQ(p.GetEtude().GetListe(1).m_pH, 3.5);

    struct Cas {
        int radio;
        bool courant, potentiel, dosage, resultats;
    };
    for (const Cas& c : {Cas{1342, false, false, false, false}, Cas{1343, true, false, true, true},
                         Cas{1344, false, true, true, true}}) {
        SCOPED_TRACE(c.radio);
        static_cast<QRadioButton*>(p.Controle(c.radio))->click();
        EXPECT_EQ(p.Controle(1531)->isVisibleTo(&p), c.courant);
        EXPECT_EQ(p.Controle(1708)->isVisibleTo(&p), c.potentiel);
        EXPECT_EQ(p.Controle(1349)->isVisibleTo(&p), c.dosage);
        EXPECT_EQ(p.Controle(2086)->isVisibleTo(&p), c.dosage);
        EXPECT_EQ(p.Controle(CFormEtude::kResultats)->isEnabled(), c.resultats);
    }
    // The titration grid's species and references are locked, its functions are not.
    EXPECT_EQ(p.GetGrilleDosage()->m_columnKinds.at(0), kColonneLectureSeule);
    EXPECT_EQ(p.GetGrilleDosage()->m_columnKinds.at(1), kColonneLectureSeule);
    for (int id : {CFormEtude::kGraphe3D, CFormEtude::kCalculPonctuel, CFormEtude::kOptions})
        EXPECT_FALSE(p.Controle(id)->isEnabled()) << id;
    EXPECT_TRUE(p.Controle(CFormEtude::kReseau)->isEnabled());
}

TEST_F(FormCinRedoxTest, PlotTitrationResultsAndFamily) {
    m_document->EnsureGraphe();
    CEtudeCinRedox e = etudeFer();
    CFormCinRedox& p = page(&e);
    p.OnCommand(CFormEtude::kTracer);
    EXPECT_TRUE(logged("Simulation cinrédox : Fer"));
    EXPECT_EQ(m_frame->GetCurrentModule(), Module::graphe2D);
    const CDataGraphe* graphe = m_document->GetDispatchGraphe().GetAt(0);
    ASSERT_NE(graphe, nullptr);
    EXPECT_GT(graphe->m_courbes.GetSize(), 0);
    ASSERT_NE(m_document->GetStudy<CEtudeCinRedox>(KindSimulation::cinRedox), nullptr);

    // A titration whose imposed current is never reached plots nothing and says so, "Résultats..." alike.
    m_frame->ShowStudyPage(kTypeCinRedox);
    static_cast<QRadioButton*>(p.Controle(1343))->click();
    edit(p, 1531)->setText(QStringLiteral("500"));
    m_messages.Clear();
    p.OnCommand(CFormEtude::kResultats);
    EXPECT_TRUE(m_messages.Contains(kMessageAucunPointDosage));
    m_messages.Clear();
    const int courbes = graphe->m_courbes.GetSize();
    p.OnCommand(CFormEtude::kTracer);
    EXPECT_TRUE(m_messages.Contains(kMessageAucunPointDosage));
    EXPECT_EQ(graphe->m_courbes.GetSize(), courbes);

    // At an imposed current of 0 the results table holds a point per x and goes to the spreadsheet.
    edit(p, 1531)->setText(QStringLiteral("0"));
    int lignes = -1;
    const PresentateurResultats avant =
        SetPresentateurResultats([&](const std::vector<std::string>&, const matrice& m) {
            lignes = m.GetNbLignes();
            return true;
        });
    p.OnCommand(CFormEtude::kResultats);
    SetPresentateurResultats(avant);
    EXPECT_GT(lignes, 50);
    EXPECT_EQ(m_frame->GetActivePage()->GetPageId(), PAGE_TABLEUR);

    // A family of three curves on log j0, drawn on every graph.
    m_frame->ShowStudyPage(kTypeCinRedox);
    static_cast<QRadioButton*>(p.Controle(1342))->click();
    ScopedDialogRunner reseau([](QDialog& dialog) {
        auto* dlg = dynamic_cast<CDLOGReseauCinRedox*>(&dialog);
        if (!dlg) return static_cast<int>(QDialog::Rejected);
        auto* choix = dlg->findChild<QComboBox*>(QString::number(CDLOGReseau::kIdChoix));
        EXPECT_EQ(choix->itemText(1), QStringLiteral("log j0(Fe3+/Fe2+)"));
        choix->setCurrentIndex(1);
        dlg->findChild<QRadioButton*>(QString::number(CDLOGReseau::kIdModeNombre))->click();
        dlg->findChild<QLineEdit*>(QString::number(CDLOGReseau::kIdDebut))->setText(QStringLiteral("-5"));
        dlg->findChild<QLineEdit*>(QString::number(CDLOGReseau::kIdFin))->setText(QStringLiteral("-3"));
        dlg->findChild<QSpinBox*>(QString::number(CDLOGReseau::kIdNombre))->setValue(3);
        dlg->accept();
        return dlg->result();
    });
    p.OnCommand(CFormEtude::kReseau);
    EXPECT_EQ(p.GetEtude().GetReseau().GetNbCourbesCalculees(), 3);
    EXPECT_EQ(m_frame->GetCurrentModule(), Module::graphe2D);
}

TEST_F(FormCinRedoxTest, SetUpDialogAndMemory) {
    CEtudeCinRedox e = etudeFer();
    CFormCinRedox& p = page(&e);
    {
        ScopedDialogRunner renomme([](QDialog& dialog) {
            dialog.findChild<QLineEdit*>(QStringLiteral("1683"))->setText(QStringLiteral("Fer renommé"));
            dialog.accept();
            return dialog.result();
        });
        p.OnCommand(CFormEtude::kCaracteristiques);
    }
    EXPECT_EQ(p.GetEtude().GetNom(), "Fer renommé");
    EXPECT_EQ(p.GetEtude().GetListe(1).GetSize(), 1);
    for (int k = 0; k < 4; ++k)
        choisirMemoire(p, ID_MEMOIRE_MEMORISER);
    EXPECT_EQ(m_document->CountStoredSimulations(kTypeCinRedox), 4);
    m_messages.Clear();
    choisirMemoire(p, ID_MEMOIRE_MEMORISER);
    EXPECT_EQ(m_document->CountStoredSimulations(kTypeCinRedox), 4);
    ASSERT_EQ(m_messages.Messages().size(), 1u);
    EXPECT_EQ(m_messages.Messages()[0].first.rfind("Quatre simulations intensité-potentiel sont déjà mémorisées", 0),
              0u);
    EXPECT_TRUE(commande(p, ID_MEMOIRE_4));
    choisirMemoire(p, ID_MEMOIRE_2);
    EXPECT_EQ(p.GetIndexMemoire(), 1);
    EXPECT_EQ(p.GetEtude().GetNom(), "Fer renommé");
    EXPECT_EQ(CFormCinRedox::ContexteAideCommun(1110, 13000), 121);
}

TEST_F(FormCinRedoxTest, CellPageManagesItsStudyAndDisablesWhatDoesNothing) {
    CPile pile;
    pile.SetNom("Daniell");
    m_document->SetPile(pile);
    m_frame->ShowStudyPage(kTypePile);
    auto* p = dynamic_cast<CFormPile*>(m_frame->FindPage(CFormPile::kPageId));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetPile().GetNom(), "Daniell");
    for (int id : {CFormEtude::kTracer, CFormEtude::kGrapheParticulier, CFormEtude::kReseau, CFormEtude::kGraphe3D,
                   CFormEtude::kResultats, CFormEtude::kCalculPonctuel, CFormEtude::kOptions})
        EXPECT_FALSE(p->Controle(id)->isEnabled()) << id;
    EXPECT_TRUE(p->Controle(CFormEtude::kMemorisation)->isEnabled());
    m_document->EnsureGraphe();
    EXPECT_FALSE(commande(*p, ID_TRACER_GRAPHE1));
    EXPECT_FALSE(commande(*p, ID_TRACER_TOUS));
    {
        ScopedDialogRunner renomme([](QDialog& dialog) {
            dialog.findChild<QLineEdit*>(QStringLiteral("1683"))->setText(QStringLiteral("Leclanché"));
            dialog.accept();
            return dialog.result();
        });
        p->OnCommand(CFormEtude::kCaracteristiques);
    }
    EXPECT_EQ(p->GetPile().GetNom(), "Leclanché");
    EXPECT_EQ(p->GetPile().GetDefini(), 1);
    choisirMemoire(*p, ID_MEMOIRE_MEMORISER);
    EXPECT_EQ(m_document->CountStoredSimulations(kTypePile), 1);
    choisirMemoire(*p, ID_MEMOIRE_1);
    EXPECT_EQ(p->GetIndexMemoire(), 0);
    EXPECT_EQ(p->GetPile().GetNom(), "Leclanché");
    EXPECT_EQ(CFormPile::ContexteAideCommun(0, CFormPile::kHelpContext), 12000);
}

TEST_F(FormCinRedoxTest, PagesDrawnAt1100x700) {
    m_document->SetCinRedox(etudeFer());
    CFormCinRedox p(m_frame.get());
    p.resize(1100, 700);
    p.OnInitialUpdate();
    QImage image(1100, 700, QImage::Format_RGB32);
    image.fill(Qt::black);
    p.render(&image);
    EXPECT_EQ(QColor(image.pixel(550, 2)), CFormEtude::kCouleurBande);
    EXPECT_EQ(QColor(image.pixel(1095, 696)), CFormEtude::kCouleurBande);
    QWidget* e = p.Controle(CFormCinRedox::kEmin);
    EXPECT_EQ(QColor(image.pixel(e->mapTo(&p, QPoint(e->width() - 6, e->height() / 2)))), CFormEtude::kCouleurEdit);
    EXPECT_GT(p.GetGrilleSystemes()->height(), 80);

    m_document->SetPile(CPile());
    CFormPile pile(m_frame.get());
    pile.resize(1100, 700);
    pile.OnInitialUpdate();
    image.fill(Qt::black);
    pile.render(&image);
    EXPECT_EQ(QColor(image.pixel(550, 2)), CFormEtude::kCouleurBande);
    EXPECT_EQ(QColor(image.pixel(550, 350)), CFormEtude::kCouleurFond);
}

// Fe2+ deleted from the database under the study, with the document open and after it was saved and reopened:
// "Tracer", a family and "Résultats..." name it by the formula the system holds and compute nothing; the curves
// drawn stay as they were.
TEST_F(FormCinRedoxTest, MissingSpeciesNamedWhenPlottingTheOpenAndTheReopenedStudy) {
    BaseEspecesTest base;
    m_document->EnsureGraphe();
    CEtudeCinRedox e = etudeFer();
    e.SetID(m_document->NewSimulationID());
    CFormCinRedox& p = page(&e);
    p.OnCommand(CFormEtude::kTracer);
    ASSERT_TRUE(m_messages.Texts().empty()) << ::testing::PrintToString(m_messages.Texts());
    const auto lecture = [&] { return CourbesLues(*m_document->GetDispatchGraphe().GetAt(0)); };
    const std::vector<std::string> traces = lecture();
    ASSERT_FALSE(traces.empty());
    const std::string fichier = QDir(m_dir.path()).filePath(QStringLiteral("fer.mvr")).toStdString();
    ASSERT_TRUE(m_document->OnSaveDocument(fichier));

    CDataEspeceListe& especes = *base.m_base.GetEspeceListe();
    especes.RemoveAt(especes.GetIndexById(12));
    const std::string attendu =
        "Les courbes intensité-potentiel ne peuvent pas être calculées : la base de données des espèces ne "
        "contient plus l'espèce « Fe2+ » du couple Fe3+/Fe2+.";
    for (const bool rouvert : {false, true}) {
        SCOPED_TRACE(rouvert ? "reopened" : "open");
        if (rouvert) {
            ASSERT_TRUE(m_document->OnOpenDocument(fichier));
        }
        m_frame->ShowStudyPage(kTypeCinRedox);
        bool dialogue = false;
        ScopedDialogRunner runner([&](QDialog&) {
            dialogue = true;
            return int(QDialog::Accepted);
        });
        for (const int commande : {int(CFormEtude::kTracer), int(CFormEtude::kResultats)}) {
            SCOPED_TRACE(commande);
            m_messages.Clear();
            p.OnCommand(commande);
            EXPECT_EQ(m_frame->GetCurrentModule(), Module::simulation);
            ASSERT_EQ(m_messages.Texts().size(), 1u);
            EXPECT_EQ(m_messages.Texts()[0].substr(0, attendu.size()), attendu) << m_messages.Texts()[0];
            EXPECT_EQ(lecture(), traces);
        }
        EXPECT_FALSE(dialogue);
    }
}
