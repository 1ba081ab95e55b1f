#include "gui/studies/titration/FormDosage.h"

#include "core/document/MolvariaDoc.h"
#include "core/drawing/DocObserver.h"
#include "core/graph2d/DataGraphe.h"
#include "core/species/ProblemTestSupport.h"
#include "core/species/SelectionListe.h"
#include "core/spreadsheet/DataTable.h"
#include "core/studies/titration/PbRedox.h"
#include "core/text/NumberFormat.h"
#include "gui/app/CommandIds.h"
#include "gui/app/FrameTestSupport.h"
#include "gui/app/PageTable.h"
#include "gui/collections/DialogueCollection.h"
#include "gui/studies/common/EtudesExemples.h"
#include "gui/studies/common/PageEtudeTestSupport.h"
#include "gui/studies/common/ResultatsEtude.h"
#include "gui/species/DLOGQuantite.h"
#include "gui/studies/titration/DLOGCalculDosage.h"
#include "gui/studies/titration/DLOGCaracteristiquesDosage.h"
#include "gui/studies/titration/DLOGGrapheDosageAxes.h"
#include "gui/studies/titration/DLOGGrapheDosagePanneaux.h"
#include "gui/studies/titration/DialoguesDosage.h"
#include "gui/studies/common/DLOGReseau.h"
#include "gui/graph2d/dialogs/CommandesDialoguesGraphe.h"
#include "core/app/UserMode.h"
#include "core/species/EditionEspeces.h"
#include "gui/ui/ADExcel.h"
#include "gui/ui/DLOGResultat.h"
#include "gui/ui/ADGrillesSpeciales.h"
#include "gui/ui/DialogRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Compounds of the test species database: HCl 1, NaOH 2, FeCl3 10.
CDosage Dosage(int becherId, double ca, int buretteId, double cb, const char* nom = "Dosage de HCl") {
    return DosageSimple(nom, becherId, ca, buretteId, cb);
}

double Quantite(const CSelectionListe& liste, int i) {
    int type = 0, cache = 0;
    double a = 0.0, b = 0.0;
    liste.GetQuantite(i, type, a, b, cache);
    return a;
}

class FormDosageTest : public PageEtudeFixture {
protected:
    // The page shown with the document's current titration.
    CFormDosage& page(const CDosage* dosage = nullptr) {
        if (dosage) m_document->SetDosage(*dosage);
        m_frame->ShowStudyPage(kTypeDosage);
        auto* p = dynamic_cast<CFormDosage*>(m_frame->FindPage(CFormDosage::kPageId));
        EXPECT_NE(p, nullptr);
        return *p;
    }
    bool enabled(CFormDosage& p, int id) { return p.Controle(id)->isEnabled(); }
    bool commande(CFormDosage& p, int id) {
        CCmdUI ui(id);
        EXPECT_TRUE(p.OnUpdateCommand(ui));
        return ui.IsEnabled();
    }
    // Runs the command of the memory menu's item, as a user choosing it.
    void choisirMemoire(CFormDosage& p, int commande) {
        ScopedMenuRunner runner([commande](QMenu& menu, const QPoint&) -> QAction* {
            for (QAction* a : menu.actions())
                if (a->data().toInt() == commande) return a;
            return nullptr;
        });
        p.OnCommand(CFormDosage::kMemorisation);
    }

    BaseEspecesTest m_base;
};

} // namespace

TEST_F(FormDosageTest, PlotFillsTheDocumentGraphAndShowsTheGraphModule) {
    m_document->EnsureGraphe();
    CDosage d = Dosage(1, 0.1, 2, 0.1);
    d.SetTypeDosage(kDosageAcide); // arrives as kind 1, plotted as kind 0 by the page
    CFormDosage& p = page(&d);
    EXPECT_EQ(p.GetVolumeBecher(), 10.0);
    EXPECT_EQ(static_cast<QLineEdit*>(p.Controle(CFormDosage::kVolumeBurette))->text(), QStringLiteral("20"));
    EXPECT_EQ(p.GetGrilleBecher()->GetRowHeading(0), "HCl");
    EXPECT_TRUE(p.IsChange());

    p.OnCommand(CFormDosage::kTracer);
    EXPECT_TRUE(logged("Simulation dosage : Dosage de HCl"));
    EXPECT_EQ(m_frame->GetCurrentModule(), Module::graphe2D);
    EXPECT_FALSE(p.IsChange());
    const CDosage* stocke = m_document->GetStudy<CDosage>(KindSimulation::dosage);
    ASSERT_NE(stocke, nullptr);
    EXPECT_EQ(stocke->GetTypeDosage(), kDosageGeneral);
    EXPECT_GT(stocke->m_resultat.m_nbPoints, 10);
    const CDataGraphe* graphe = m_document->GetDispatchGraphe().GetAt(0);
    ASSERT_NE(graphe, nullptr);
    EXPECT_GT(graphe->m_courbes.GetSize(), 0);
    EXPECT_TRUE(m_messages.Texts().empty());

    // Ticking the redox button reaches the model only through the controls' exchange.
    p.findChild<QPushButton*>(QStringLiteral("1318"))->click();
    EXPECT_EQ(p.GetDosage().GetTypeDosage(), kDosageGeneral);
    p.ControlesVersDosage();
    EXPECT_EQ(p.GetDosage().GetTypeDosage(), kDosageRedox);
}

TEST_F(FormDosageTest, PlotWithAnEmptyBeakerOrAFailedCheckStopsAfterTheLogAndTheSaveCopy) {
    m_document->EnsureGraphe();
    CDosage vide;
    vide.SetNom("Vide");
    CFormDosage& p = page(&vide);
    p.Tracer(0);
    EXPECT_TRUE(logged("Simulation dosage : Vide"));
    EXPECT_TRUE(m_document->HasRecoveryFile());
    EXPECT_EQ(m_frame->GetCurrentModule(), Module::simulation);
    // Nothing to plot is said, not passed over in silence.
    ASSERT_EQ(m_messages.Texts().size(), 1u);
    EXPECT_NE(m_messages.Texts()[0].find("Le bécher ne contient aucune espèce"), std::string::npos);
    m_messages.Clear();

    CDosage d = Dosage(1, 0.1, 2, 0.1, "Volume nul");
    m_document->SetDosage(d);
    p.AfficherSimulation(-1);
    static_cast<QLineEdit*>(p.Controle(CFormDosage::kVolumeBecher))->setText(QStringLiteral("0"));
    p.Tracer(0);
    EXPECT_TRUE(logged("Simulation dosage : Volume nul"));
    EXPECT_FALSE(m_messages.Texts().empty()); // the check's own message
    EXPECT_EQ(m_frame->GetCurrentModule(), Module::simulation);
}

TEST_F(FormDosageTest, TypedNumbersAcceptTheCommaAndRefuseText) {
    CDosage d = Dosage(1, 0.1, 2, 0.1);
    CFormDosage& p = page(&d);
    auto* burette = static_cast<QLineEdit*>(p.Controle(CFormDosage::kVolumeBurette));
    auto* becher = static_cast<QLineEdit*>(p.Controle(CFormDosage::kVolumeBecher));
    burette->setText(QStringLiteral("12,5"));
    EXPECT_TRUE(p.ControlesVersMembres());
    EXPECT_EQ(p.GetVolumeBurette(), 12.5);

    // The beaker's text is refused: it and the members read after it keep their values.
    becher->setText(QString());
    burette->setText(QStringLiteral("30"));
    EXPECT_FALSE(p.ControlesVersMembres());
    EXPECT_EQ(m_messages.Texts().size(), 1u);
    EXPECT_EQ(p.GetVolumeBecher(), 10.0);
    EXPECT_EQ(p.GetVolumeBurette(), 12.5);
    becher->setText(QStringLiteral("2 mL"));
    EXPECT_FALSE(p.ControlesVersMembres());
    EXPECT_EQ(p.GetVolumeBecher(), 10.0);
}

TEST_F(FormDosageTest, BufferedMediumFollowsTheKindAndTheRedoxButton) {
    CDosage redox = Dosage(8, 0.1, 9, 0.1, "Fer par cérium");
    redox.SetTypeDosage(kDosageRedox);
    CFormDosage& p = page(&redox);
    auto* tampon = static_cast<QCheckBox*>(p.Controle(CFormDosage::kTampon));
    EXPECT_TRUE(tampon->isVisibleTo(&p));
    EXPECT_FALSE(tampon->isEnabled());
    EXPECT_TRUE(tampon->isChecked());
    EXPECT_EQ(p.GetPHTampon(), 0.0);

    // Unticking "DOSAGE REDOX" gives the general kind's rule: no forced pH-0 buffer is left behind.
    p.findChild<QPushButton*>(QStringLiteral("1318"))->click();
    EXPECT_TRUE(tampon->isEnabled());
    EXPECT_FALSE(tampon->isChecked());
    EXPECT_FALSE(p.Controle(CFormDosage::kPHTampon)->isVisibleTo(&p));
    p.ControlesVersDosage();
    EXPECT_EQ(p.GetDosage().GetTypeDosage(), kDosageGeneral);
    EXPECT_EQ(p.GetDosage().m_milieuTampon, 0);

    // A general titration keeps its own buffer; an acid-base one has no box.
    CDosage general = Dosage(1, 0.1, 2, 0.1);
    general.m_milieuTampon = 1;
    general.m_pHTampon = 4.5;
    m_document->SetDosage(general);
    p.AfficherSimulation(-1);
    EXPECT_TRUE(tampon->isChecked());
    EXPECT_TRUE(p.Controle(CFormDosage::kPHTampon)->isVisibleTo(&p));
    EXPECT_EQ(static_cast<QLineEdit*>(p.Controle(CFormDosage::kPHTampon))->text(), QStringLiteral("4.5"));
    general.SetTypeDosage(kDosageAcide);
    m_document->SetDosage(general);
    p.AfficherSimulation(-1);
    EXPECT_FALSE(tampon->isVisibleTo(&p));
    EXPECT_EQ(p.GetMilieuTampon(), 0);
}

TEST_F(FormDosageTest, ButtonsAndGraphCommandsFollowTheContentsAndTheGraphs) {
    CDosage d = Dosage(1, 0.1, 2, 0.1);
    d.m_burette.RemoveAll();
    CFormDosage& p = page(&d);
    EXPECT_FALSE(enabled(p, CFormDosage::kReseau));
    EXPECT_FALSE(enabled(p, CFormDosage::kCalculPonctuel));
    EXPECT_TRUE(enabled(p, CFormDosage::kTracer));

    CSelection melange(1, 0, 0.1, 0, 0);
    melange.m_melange = 1;
    d = Dosage(1, 0.1, 2, 0.1);
    d.m_burette.Add(melange);
    m_document->SetDosage(d);
    p.AfficherSimulation(-1);
    EXPECT_FALSE(enabled(p, CFormDosage::kReseau));
    EXPECT_TRUE(enabled(p, CFormDosage::kCalculPonctuel));
    EXPECT_FALSE(enabled(p, CFormDosage::kGraphe3D));
    EXPECT_EQ(enabled(p, CFormDosage::kCollection), CollectionDisponible(kTypeDosage));

    m_document->AddGraphe(0);
    m_document->AddGraphe(1);
    struct Cas {
        int id;
        bool actif;
    };
    for (const Cas& c : {Cas{ID_TRACER_TOUS, true}, Cas{ID_TRACER_GRAPHE1, true}, Cas{ID_TRACER_GRAPHE2, true},
                         Cas{ID_TRACER_GRAPHE3, false}, Cas{ID_TRACER_GRAPHE4, false}, Cas{ID_TRACER_CHOISI, false}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(commande(p, c.id), c.actif);
    }
    // The main menu's "&Tracer" reaches the page while it is shown.
    EXPECT_TRUE(m_frame->IsCommandEnabled(ID_TRACER_GRAPHE1));
}

TEST_F(FormDosageTest, CellEditsReadTheLeadingNumberWithAComma) {
    CDosage d = Dosage(1, 0.1, 2, 0.1);
    CFormDosage& p = page(&d);
    CADTableMelange* grille = p.GetGrilleBecher();
    grille->m_editRow = 0;
    grille->SetCellText(0, 0, "0,05 mol/L");
    emit grille->GridMessage(CADTable::kMsgEdition, CFormDosage::kNotifBecher, 0);
    EXPECT_EQ(Quantite(p.GetBecher(), 0), 0.05);
    EXPECT_NE(grille->GetCellText(0, 0), "0,05 mol/L"); // refilled with the formatted quantity

    grille->SetCellText(0, 0, "abc mol/L");
    emit grille->GridMessage(CADTable::kMsgEdition, CFormDosage::kNotifBecher, 0);
    EXPECT_EQ(Quantite(p.GetBecher(), 0), 0.05);
    EXPECT_EQ(m_messages.Texts().size(), 1u);
}

// Quantities typed in a contents grid with the keyboard, on the page and in its set-up dialog: the decimal
// comma reads as the point, a text that is no number is refused with a message, Esc gives the edit up.
TEST_F(FormDosageTest, QuantitiesTypedInTheContentsGridsReadTheCommaAndEscKeepsTheCell) {
    struct Case {
        const char* saisie;
        bool f2;         // edited in place (the cell's text and unit kept) rather than replaced
        Qt::Key fin;
        double attendu;  // negative: the quantity before
        bool message;
    };
    const Case cases[] = {
        {"0,05", false, Qt::Key_Return, 0.05, false},
        {"1,5e-2", false, Qt::Key_Return, 0.015, false},
        {"0,0125", false, Qt::Key_Tab, 0.0125, false},
        {"0.2", false, Qt::Key_Return, 0.2, false},
        {"", true, Qt::Key_Return, -1.0, false},
        {"0,07", false, Qt::Key_Escape, -1.0, false},
        {"abc", false, Qt::Key_Return, -1.0, true},
    };
    CDosage d = Dosage(1, 0.1, 2, 0.1);
    CFormDosage& p = page(&d);
    m_frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame.get()));
    CDLOGCaracteristiquesDosage dlg(m_frame.get());
    dlg.SetDosage(d);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));

    struct Lieu {
        const char* nom;
        QWidget* fenetre;
        CADTableMelange* grille;
        std::function<const CSelectionListe&()> becher;
    };
    const Lieu lieux[] = {
        {"page", m_frame.get(), p.GetGrilleBecher(), [&]() -> const CSelectionListe& { return p.GetBecher(); }},
        {"set-up", &dlg, dlg.GetGrilleBecher(), [&]() -> const CSelectionListe& { return dlg.GetBecher(); }},
    };
    for (const Lieu& l : lieux) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(l.nom) + " " + c.saisie + (c.f2 ? " F2" : ""));
            m_messages.Clear();
            QApplication::setActiveWindow(l.fenetre);
            ASSERT_TRUE(QTest::qWaitForWindowActive(l.fenetre));
            l.grille->setFocus();
            l.grille->setCurrentCell(0, 0);
            const double avant = Quantite(l.becher(), 0);
            const std::string texteAvant = l.grille->GetCellText(0, 0);
            QWindow* w = l.fenetre->windowHandle();
            if (c.f2) QTest::keyClick(w, Qt::Key_F2);
            for (const char* k = c.saisie; *k; ++k)
                QTest::keyClick(w, *k);
            QTest::keyClick(w, c.fin);
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            EXPECT_DOUBLE_EQ(Quantite(l.becher(), 0), c.attendu < 0 ? avant : c.attendu);
            if (c.attendu < 0) {
                EXPECT_EQ(l.grille->GetCellText(0, 0), texteAvant);
            }
            EXPECT_EQ(m_messages.Texts().size(), c.message ? 1u : 0u);
            if (c.message && !m_messages.Texts().empty()) {
                EXPECT_EQ(m_messages.Texts()[0], MessageNombreInvalide("Quantité", c.saisie));
            }
            // Whatever happened, the grid is left out of editing for the next case.
            if (QApplication::focusWidget() != l.grille) QTest::keyClick(w, Qt::Key_Escape);
        }
    }
}

// Iron(II) by a species with which it forms neither complex nor precipitate, plotted as a general titration:
// the refusal says which button makes it a redox titration.
TEST_F(FormDosageTest, GeneralRefusalNamesTheRedoxButton) {
    m_document->EnsureGraphe();
    CDosage d = Dosage(5, 0.1, 8, 0.1, "Sans équilibre");
    CFormDosage& p = page(&d);
    p.Tracer(0);
    const std::vector<std::string> textes = m_messages.Texts();
    EXPECT_TRUE(std::any_of(textes.begin(), textes.end(), [](const std::string& t) {
        return t.find("enfoncez le bouton « DOSAGE REDOX »") != std::string::npos;
    }));
}

TEST_F(FormDosageTest, MemoryMenuRules) {
    CDosage d = Dosage(1, 0.1, 2, 0.1);
    CFormDosage& p = page(&d);
    auto actif = [&](int commande) {
        p.ActiverMenuMemoire();
        for (QAction* a : p.GetMenuMemoire()->actions())
            if (a->data().toInt() == commande) return a->isEnabled();
        return false;
    };
    for (int c : {ID_MEMOIRE_ACTIVE, ID_MEMOIRE_1, ID_MEMOIRE_2, ID_MEMOIRE_3, ID_MEMOIRE_4, ID_MEMOIRE_EFFACER,
                  ID_MEMOIRE_REMPLACER})
        EXPECT_FALSE(actif(c)) << c;
    EXPECT_TRUE(actif(ID_MEMOIRE_MEMORISER));

    const int id0 = p.GetDosage().GetID();
    choisirMemoire(p, ID_MEMOIRE_MEMORISER);
    static_cast<QLineEdit*>(p.Controle(CFormDosage::kVolumeBecher))->setText(QStringLiteral("15"));
    choisirMemoire(p, ID_MEMOIRE_MEMORISER);
    ASSERT_EQ(m_document->CountStoredSimulations(kTypeDosage), 2);
    EXPECT_EQ(p.GetIndexMemoire(), -1);
    const int id1 = m_document->GetStoredDosage(0)->GetID();
    const int id2 = m_document->GetStoredDosage(1)->GetID();
    EXPECT_EQ(id1, id0);
    EXPECT_NE(p.GetDosage().GetID(), id1);
    EXPECT_NE(p.GetDosage().GetID(), id2);
    EXPECT_TRUE(actif(ID_MEMOIRE_2));
    EXPECT_FALSE(actif(ID_MEMOIRE_3));

    choisirMemoire(p, ID_MEMOIRE_2);
    EXPECT_EQ(p.GetIndexMemoire(), 1);
    EXPECT_EQ(p.GetVolumeBecher(), 15.0);
    EXPECT_TRUE(actif(ID_MEMOIRE_EFFACER));

    // Forgetting "mémoire 1" shows the active titration; the former "mémoire 2" becomes "mémoire 1".
    choisirMemoire(p, ID_MEMOIRE_1);
    choisirMemoire(p, ID_MEMOIRE_EFFACER);
    EXPECT_EQ(p.GetIndexMemoire(), -1);
    ASSERT_EQ(m_document->CountStoredSimulations(kTypeDosage), 1);
    EXPECT_EQ(m_document->GetStoredDosage(0)->GetID(), id2);

    // Four are reachable from the menu: a fifth is refused with a message.
    for (int i = 0; i < 4; ++i)
        choisirMemoire(p, ID_MEMOIRE_MEMORISER);
    EXPECT_EQ(m_document->CountStoredSimulations(kTypeDosage), 4);
    EXPECT_EQ(m_messages.Texts().size(), 1u);
}

// What the page shows is saved whether the titration is defined yet or not.
TEST_F(FormDosageTest, SavingStoresTheTitrationDefinedOrNot) {
    CDosage d = Dosage(1, 0.1, 2, 0.1);
    d.SetDefini(-1);
    CFormDosage& p = page(&d);
    auto* becher = static_cast<QLineEdit*>(p.Controle(CFormDosage::kVolumeBecher));
    becher->setText(QStringLiteral("12,5"));
    m_document->SaveRecoveryFile();
    EXPECT_EQ(m_document->GetStudy<CDosage>(KindSimulation::dosage)->m_v0, 12.5);

    p.GetDosage().SetDefini(1);
    becher->setText(QStringLiteral("13,5"));
    m_document->SaveRecoveryFile();
    EXPECT_EQ(m_document->GetStudy<CDosage>(KindSimulation::dosage)->m_v0, 13.5);
}

TEST_F(FormDosageTest, PointCalculationsStayWithTheTitrationHoweverTheDialogCloses) {
    const PresentateurResultats avant = SetPresentateurResultats(PresentateurDialogueResultats());
    m_document->EnsureGraphe();
    CDosage d = Dosage(1, 0.1, 2, 0.1);
    CFormDosage& p = page(&d);
    p.Tracer(0);
    m_frame->ShowStudyPage(kTypeDosage);
    const int points = p.GetDosage().m_resultat.m_nbPoints;
    ASSERT_GT(points, 10);
    {
        ScopedDialogRunner ferme([](QDialog& dialog) {
            auto* dlg = dynamic_cast<CDLOGCalculDosage*>(&dialog);
            if (!dlg) return static_cast<int>(QDialog::Rejected);
            dlg->GetTable()->SetCellText(0, 0, "5");
            dlg->OnCalculer();
            return static_cast<int>(QDialog::Rejected); // the close box
        });
        p.OnCommand(CFormDosage::kCalculPonctuel);
    }
    ASSERT_EQ(p.GetDosage().m_calculsPoints.size(), 1u);
    EXPECT_EQ(p.GetDosage().m_calculsPoints[0].substr(0, 5), "5.00#");

    // "Résultats..." still shows the plotted points, and the requests come back in the dialog.
    int lignes = -1;
    std::string requete;
    ScopedDialogRunner runner([&](QDialog& dialog) {
        if (auto* dlg = dynamic_cast<CDLOGResultat*>(&dialog)) lignes = dlg->GetTable()->GetNumberRows();
        if (auto* dlg = dynamic_cast<CDLOGCalculDosage*>(&dialog)) requete = dlg->GetTable()->GetCellText(0, 0);
        return static_cast<int>(QDialog::Rejected);
    });
    p.OnCommand(CFormDosage::kResultats);
    EXPECT_EQ(lignes, points);
    p.OnCommand(CFormDosage::kCalculPonctuel);
    EXPECT_EQ(requete, "5.00");
    p.OnCommand(CFormDosage::kResultats);
    EXPECT_EQ(lignes, points);
    SetPresentateurResultats(avant);
}

// A compound or a species of the titration deleted from the database, with the document open and after it
// was saved and reopened: the beaker row keeps the compound's name; plotting and the point calculation name what
// is missing and compute nothing, so the curve of the acid and its results stay as they were.
TEST_F(FormDosageTest, MissingCompoundNamedWhenPlottingTheOpenAndTheReopenedTitration) {
    m_document->EnsureGraphe();
    CDosage d = Dosage(3, 0.1, 2, 0.1, "Acide acétique par la soude");
    d.SetID(m_document->NewSimulationID());
    CFormDosage& p = page(&d);
    p.Tracer(0);
    ASSERT_TRUE(m_messages.Texts().empty()) << ::testing::PrintToString(m_messages.Texts());
    m_frame->ShowStudyPage(kTypeDosage);
    const int points = p.GetDosage().m_resultat.m_nbPoints;
    ASSERT_GT(points, 10);
    const CDataGraphe* graphe = m_document->GetDispatchGraphe().GetAt(0);
    ASSERT_NE(graphe, nullptr);
    const int courbes = graphe->m_courbes.GetSize();
    ASSERT_GT(courbes, 0);
    const std::string fichier = QDir(m_dir.path()).filePath(QStringLiteral("acide.mvr")).toStdString();
    ASSERT_TRUE(m_document->OnSaveDocument(fichier));

    CSorvekDataBase& base = m_base.m_base;
    const CDataCompose compose = *base.GetComposeListe()->GetById(3);
    const CDataEspece espece = *base.GetEspeceListe()->GetById(17);
    struct Cas {
        const char* nom;
        std::function<void()> supprimer;
        std::function<void()> remettre;
        std::string absent;
    };
    const Cas cas[] = {
        {"compound",
         [&] { base.GetComposeListe()->RemoveByCellule(compose.m_ligne, compose.m_colonne, compose.m_famille); },
         [&] {
             int id = compose.m_id;
             CDataCompose copie = compose;
             base.GetComposeListe()->AddCompose(copie, id, false);
         },
         "ne contient plus le composé « CH3COOH »."},
        {"species",
         [&] { base.GetEspeceListe()->RemoveAt(base.GetEspeceListe()->GetIndexById(espece.m_id)); },
         [&] {
             int id = espece.m_id;
             CDataEspece copie = espece;
             base.GetEspeceListe()->Add(copie, id, false);
         },
         "ne contient plus l'espèce « CH3COOH » du composé « CH3COOH »."},
    };
    const auto refuse = [&](const char* quand) {
        SCOPED_TRACE(quand);
        m_frame->ShowStudyPage(kTypeDosage);
        EXPECT_EQ(p.GetGrilleBecher()->GetRowHeading(0), "CH3COOH");
        m_messages.Clear();
        p.Tracer(0);
        EXPECT_EQ(m_frame->GetCurrentModule(), Module::simulation);
        EXPECT_EQ(p.GetDosage().m_resultat.m_nbPoints, points);
        EXPECT_EQ(m_document->GetDispatchGraphe().GetAt(0)->m_courbes.GetSize(), courbes);
        bool dialogue = false;
        {
            ScopedDialogRunner runner([&](QDialog&) {
                dialogue = true;
                return static_cast<int>(QDialog::Rejected);
            });
            p.OnCommand(CFormDosage::kCalculPonctuel);
        }
        EXPECT_FALSE(dialogue);
        return m_messages.Texts();
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        c.supprimer();
        const std::vector<std::string> ouvert = refuse("open");
        ASSERT_TRUE(m_document->OnOpenDocument(fichier));
        const std::vector<std::string> rouvert = refuse("reopened");
        for (const std::vector<std::string>* messages : {&ouvert, &rouvert}) {
            ASSERT_EQ(messages->size(), 2u);
            EXPECT_NE(messages->at(0).find(c.absent), std::string::npos) << messages->at(0);
            EXPECT_EQ(messages->at(1), messages->at(0));
        }
        c.remettre();
        ASSERT_TRUE(m_document->OnOpenDocument(fichier));
    }
}

TEST_F(FormDosageTest, CancelledFamilyLeavesTheCurvesShown) {
    m_document->EnsureGraphe();
    CDosage d = Dosage(1, 0.1, 2, 0.1);
    CFormDosage& p = page(&d);
    p.Tracer(0);
    const CDataGraphe* graphe = m_document->GetDispatchGraphe().GetAt(0);
    ASSERT_NE(graphe, nullptr);
    const int courbes = graphe->m_courbes.GetSize();
    ASSERT_GT(courbes, 0);
    m_frame->ShowStudyPage(kTypeDosage);
    ScopedDialogRunner annule([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
    p.OnCommand(CFormDosage::kReseau);
    EXPECT_EQ(graphe->m_courbes.GetSize(), courbes);
    EXPECT_EQ(m_frame->GetCurrentModule(), Module::simulation);
}

// The family is that of the page as shown, its buffer included, whether or not a plot handed it to the study.
TEST_F(FormDosageTest, FamilyFollowsTheBufferShownOnThePage) {
    m_document->EnsureGraphe();
    CDosage d = Dosage(1, 0.1, 2, 0.1);
    d.SetTypeDosage(kDosageGeneral);
    CFormDosage& p = page(&d);
    auto* tampon = static_cast<QCheckBox*>(p.Controle(CFormDosage::kTampon));
    ASSERT_TRUE(tampon->isEnabled());
    // The extent of the pH the graph shows once the family is confirmed as the dialog opens.
    const auto famille = [&] {
        ScopedDialogRunner valide([](QDialog& dlg) {
            if (auto* b = dlg.findChild<QPushButton*>(QStringLiteral("1"))) b->click();
            return dlg.result();
        });
        p.OnCommand(CFormDosage::kReseau);
        double xmin = 0, xmax = 0, ymin = 1e10, ymax = -1e10;
        for (const auto& c : m_document->GetDispatchGraphe().GetAt(0)->m_courbes) {
            double bas = 0, haut = 0;
            if (!c->GetMinMax(xmin, xmax, bas, haut)) continue;
            ymin = std::min(ymin, bas);
            ymax = std::max(ymax, haut);
        }
        return std::pair{ymin, ymax};
    };
    struct Cas {
        bool tampon;
        double pH; // the buffer's, or none
    };
    for (const Cas& c : {Cas{false, -1}, Cas{true, 7.0}, Cas{true, 4.5}, Cas{false, -1}}) {
        SCOPED_TRACE(c.pH);
        // Back on the page from the graph the last family showed, the box ticked, then "Réseau...".
        m_frame->ShowStudyPage(kTypeDosage);
        if (tampon->isChecked() != c.tampon) tampon->click();
        if (c.tampon) static_cast<QLineEdit*>(p.Controle(CFormDosage::kPHTampon))->setText(QString::number(c.pH));
        const auto [bas, haut] = famille();
        if (c.tampon) {
            EXPECT_NEAR(bas, c.pH, 1e-6);
            EXPECT_NEAR(haut, c.pH, 1e-6);
        } else {
            EXPECT_LT(bas, 1.5);
            EXPECT_GT(haut, 12.0);
        }
    }
}

TEST_F(FormDosageTest, PageDrawnAtAFixedSize) {
    CDosage d = Dosage(1, 0.1, 2, 0.1);
    m_document->SetDosage(d);
    // A page of its own, out of the frame's stack, so that nothing lays it out again.
    CFormDosage p(m_frame.get());
    p.resize(900, 600);
    p.OnInitialUpdate();
    QImage image(900, 600, QImage::Format_RGB32);
    image.fill(Qt::black);
    p.render(&image);
    ASSERT_EQ(p.size(), QSize(900, 600));
    EXPECT_EQ(QColor(image.pixel(450, 2)), CFormDosage::kCouleurBande); // top strip
    // The bottom strip, right of its buttons.
    EXPECT_EQ(QColor(image.pixel(895, 596)), CFormDosage::kCouleurBande);
    QWidget* burette = p.Controle(CFormDosage::kPlaceBurette);
    QWidget* becher = p.Controle(CFormDosage::kPlaceBecher);
    const int entre = (becher->mapTo(&p, QPoint(becher->width(), 0)).x() + burette->mapTo(&p, QPoint(0, 0)).x()) / 2;
    EXPECT_EQ(QColor(image.pixel(entre, 300)), CFormDosage::kCouleurFond); // between the two groups
    QWidget* edit = p.Controle(CFormDosage::kVolumeBecher);
    const QPoint fondEdit = edit->mapTo(&p, QPoint(edit->width() - 6, edit->height() / 2));
    EXPECT_EQ(QColor(image.pixel(fondEdit)), CFormDosage::kCouleurEdit);
    // The grids lie over their placeholders.
    EXPECT_EQ(p.GetGrilleBurette()->geometry().topLeft(), burette->mapTo(&p, QPoint(0, 0)));
    EXPECT_GT(p.GetGrilleBecher()->height(), 60);
}

TEST_F(FormDosageTest, ControlsKeepTheirPlacesAt1100x700) {
    CDosage d = Dosage(1, 0.1, 2, 0.1);
    m_document->SetDosage(d);
    CFormDosage p(m_frame.get());
    p.resize(1100, 700);
    p.OnInitialUpdate();
    struct Cas {
        int id;
        QRect rect;
    };
    const Cas cas[] = {
        {1114, {0, 0, 1100, 46}},    {1115, {0, 632, 1100, 68}},    {1068, {8, 50, 1084, 27}},
        {1086, {8, 4, 44, 38}},      {1087, {56, 4, 44, 38}},       {1088, {104, 4, 44, 38}},
        {1121, {160, 12, 149, 22}},  {1551, {315, 12, 170, 22}},    {1961, {491, 12, 96, 22}},
        {1318, {958, 8, 134, 30}},   {1705, {339, 640, 121, 52}},   {1113, {468, 640, 93, 22}},
        {1116, {569, 640, 93, 22}},  {1110, {8, 640, 194, 22}},     {1914, {210, 640, 121, 22}},
        {1112, {468, 670, 194, 22}}, {1109, {8, 670, 194, 22}},     {1915, {210, 670, 121, 22}},
        {1191, {639, 110, 90, 22}},  {1192, {150, 110, 90, 22}},    {1779, {150, 138, 90, 22}},
        {1780, {246, 138, 90, 22}},  {1284, {20, 139, 124, 20}},    {1034, {566, 164, 514, 448}},
        {1035, {20, 166, 514, 446}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.id);
        QWidget* w = p.Controle(c.id);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(QRect(w->mapTo(&p, QPoint(0, 0)), w->size()), c.rect);
    }
}

TEST(FormDosageHelp, ContextsOfTheControls) {
    struct Cas {
        int id;
        int contexte;
    };
    for (const Cas& c : {Cas{1121, 100}, Cas{1961, 101}, Cas{1705, 110}, Cas{1112, 111}, Cas{1113, 112},
                         Cas{1116, 113}, Cas{1109, 120}, Cas{1110, 121}, Cas{1915, 122}, Cas{1914, 123},
                         Cas{378, 10000}, Cas{1192, 10000}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(CFormDosage::HelpContextOf(c.id), c.contexte);
    }
}

// --- point calculations ----------------------------------------------------------------------------------------

class CalculDosageTest : public ::testing::Test {
protected:
    // The problem built as the page builds it before opening the dialog.
    CDosage Prepare(int becherId, int buretteId, int cache = 0) {
        CDosage d = Dosage(becherId, 0.1, buretteId, 0.1);
        d.LoadCache(cache);
        d.Calcul(0, 10.0, 20.0, d.m_becher, d.m_burette, true);
        return d;
    }
    void Saisir(CDLOGCalculDosage& dlg, int row, const char* v, const char* q) {
        dlg.GetTable()->SetCellText(0, row, v);
        dlg.GetTable()->SetCellText(1, row, q);
    }
    BaseEspecesTest m_base;
    MessageRecorder m_messages;
};

TEST_F(CalculDosageTest, VolumeAndValueRequestsAreAnsweredInOrder) {
    CDLOGCalculDosage dlg;
    dlg.SetDosage(Prepare(1, 2));
    CADExcel* t = dlg.GetTable();
    EXPECT_EQ(t->rowCount(), 2);
    ASSERT_GT(t->columnCount(), 2);
    EXPECT_EQ(t->HeadingText(Qt::Horizontal, 0), QStringLiteral("V (mL)"));

    t->SetNumberRows(5);
    Saisir(dlg, 0, "10", "");   // equivalence of 0.1 mol/L HCl (10 mL) by 0.1 mol/L NaOH
    Saisir(dlg, 2, "", "2");    // after an empty row
    Saisir(dlg, 3, "", "20");   // never reached within the burette
    Saisir(dlg, 4, "5", "1");   // answered for its volume
    dlg.OnCalculer();
    ASSERT_EQ(t->rowCount(), 6);
    double v = 0.0;
    // Reference: at equivalence of a strong acid by a strong base the solution is neutral, pH 7.
    ASSERT_TRUE(LireNombreSaisi(t->GetCellText(1, 0), v));
    EXPECT_NEAR(v, 7.0, 0.05);
    // Reference: pH 2 when h = 0.01 = (1 - 0.1 V) / (10 + V), V = 0.9 / 0.11 = 8.18 mL.
    ASSERT_TRUE(LireNombreSaisi(t->GetCellText(0, 1), v));
    EXPECT_NEAR(v, 0.9 / 0.11, 0.05);
    // No answer: the request is kept and says why, in the first column that cannot be typed in.
    EXPECT_EQ(t->GetCellText(2, 2).rfind("Pas de réponse : valeur non atteinte", 0), 0u) << t->GetCellText(2, 2);
    ASSERT_TRUE(LireNombreSaisi(t->GetCellText(1, 3), v));
    // Reference: h = 0.5 / 15 at 5 mL, pH 1.48.
    EXPECT_NEAR(v, -std::log10(0.5 / 15.0), 0.02);
    EXPECT_EQ(t->GetCellText(0, 4), "");

    // "Revenir" brings back what the titration held at the opening; "Effacer" empties the requests.
    dlg.OnRevenir();
    EXPECT_EQ(t->rowCount(), 2);
    dlg.OnCalculer();
    Saisir(dlg, 0, "4,5", "");
    dlg.OnCalculer();
    ASSERT_EQ(dlg.GetDosage().m_calculsPoints.size(), 1u);
    dlg.OnEffacer();
    EXPECT_TRUE(dlg.GetDosage().m_calculsPoints.empty());
    EXPECT_TRUE(m_messages.Texts().empty());
}

// Points asked at 0 mL: a species not yet poured shows "—", never a solver's mark, and a value that cannot
// be had at 0 mL (a redox potential) is had at the curve's first volume with a message saying so.
TEST_F(CalculDosageTest, PointsAtTheStartOfTheRun) {
    struct Case {
        const char* nom;
        int becher, burette;
        bool redox;
        const char* absente;  // the heading of a column that must read "—", if any
        double valeur;        // column 1 at the point
        const char* volume;   // column 0 as answered, when the answer is checked
        const char* message;
    };
    const Case cases[] = {
        // HCl 0.1 mol/L alone: pH 1, no sodium.
        {"HCl by NaOH", 1, 2, false, "[Na+]", 1.0, "0.00", nullptr},
        // Iron(II) alone has no potential: the message says the point is the curve's first, at 0.05 mL.
        {"Fe2+ by Ce4+", 8, 9, true, nullptr, -1.0, nullptr, CPbRedox::kMessageVolumeNul},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        m_messages.Clear();
        CDosage d = Dosage(c.becher, 0.1, c.burette, 0.1);
        if (c.redox) {
            d.SetTypeDosage(kDosageRedox);
            d.m_constantes.SetFromSelections(d.m_becher, d.m_burette, true);
        }
        d.Calcul(0, 10.0, 20.0, d.m_becher, d.m_burette, true);
        CDLOGCalculDosage dlg;
        dlg.SetDosage(d);
        Saisir(dlg, 0, "0", "");
        dlg.OnCalculer();
        CADExcel* t = dlg.GetTable();
        if (c.volume) {
            EXPECT_EQ(t->GetCellText(0, 0), c.volume);
            double v = 0.0;
            ASSERT_TRUE(LireNombreSaisi(t->GetCellText(1, 0), v)) << t->GetCellText(1, 0);
            EXPECT_NEAR(v, c.valeur, 0.01);
        }
        int colonne = -1;
        for (int col = 2; col < t->columnCount(); ++col) {
            const std::string texte = t->GetCellText(col, 0);
            EXPECT_EQ(texte.find("E-200"), std::string::npos) << col;
            EXPECT_EQ(texte.find("-200"), std::string::npos) << col;
            if (c.absente && t->HeadingText(Qt::Horizontal, col) == QString::fromUtf8(c.absente)) colonne = col;
        }
        if (c.absente) {
            ASSERT_GE(colonne, 0);
            EXPECT_EQ(t->GetCellText(colonne, 0), "—");
        }
        EXPECT_EQ(m_messages.Texts().size(), c.message ? 1u : 0u);
        if (c.message && !m_messages.Texts().empty()) {
            EXPECT_EQ(m_messages.Texts()[0], c.message);
        }
    }
}

TEST_F(CalculDosageTest, TextThatIsNoNumberIsRefused) {
    CDLOGCalculDosage dlg;
    dlg.SetDosage(Prepare(1, 2));
    Saisir(dlg, 0, "dix", "");
    dlg.OnCalculer();
    EXPECT_EQ(m_messages.Texts().size(), 1u);
    EXPECT_TRUE(dlg.GetDosage().m_calculsPoints.empty());
    EXPECT_EQ(dlg.GetTable()->GetCellText(0, 0), "dix");
}

TEST_F(CalculDosageTest, HiddenConcentrationsLeaveTwoColumns) {
    CDLOGCalculDosage dlg;
    dlg.SetDosage(Prepare(1, 2, 2));
    EXPECT_EQ(dlg.GetTable()->columnCount(), 2);
    Saisir(dlg, 0, "10", "");
    dlg.OnCalculer();
    EXPECT_NE(dlg.GetTable()->GetCellText(1, 0), "");
}

TEST_F(CalculDosageTest, PrecipitateAmountsAreForTheWholeVolume) {
    CDLOGCalculDosage dlg;
    CDosage d = Prepare(10, 2); // iron(III) chloride by sodium hydroxide: Fe(OH)3 precipitates
    ASSERT_FALSE(d.GetDataPb().m_nomsPcpt.empty());
    dlg.SetDosage(d);
    Saisir(dlg, 0, "15", "");
    dlg.OnCalculer();
    const int colonne = 2 + d.GetNbLibelles();
    double n = 0.0;
    ASSERT_TRUE(LireNombreSaisi(dlg.GetTable()->GetCellText(colonne, 0), n));
    // Reference, mass balances: the 1.5 mmol of HO- poured precipitate at least 1.5 / 3 = 0.5 mmol of Fe(OH)3
    // (the hydrolysis of the iron left adds more), and no more than the 1 mmol of iron in the beaker. The
    // amount per litre alone (n / 25 mL), or one scaled by V or V0 only, falls outside.
    EXPECT_GT(n, 0.49);
    EXPECT_LT(n, 1.0);
}

// --- results, collection and memorised titrations ------------------------------------------------------------

namespace {

// The largest volume the graph's curves reach.
double VolumeMax(const CDataGraphe& graphe) {
    double maximum = 0.0;
    for (const auto& courbe : graphe.m_courbes) {
        double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
        if (courbe->GetMinMax(xmin, xmax, ymin, ymax)) maximum = std::max(maximum, xmax);
    }
    return maximum;
}

// Answers the set-up dialog with those volumes and "Valider".
ScopedDialogRunner Volumes(const char* becher, const char* burette) {
    return ScopedDialogRunner([=](QDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("1192"))->setText(QString::fromUtf8(becher));
        dialog.findChild<QLineEdit*>(QStringLiteral("1191"))->setText(QString::fromUtf8(burette));
        dialog.accept();
        return dialog.result();
    });
}

} // namespace

TEST_F(FormDosageTest, ResultsShowOneRowPerPointAndGoToTheSpreadsheetWhenAsked) {
    const PresentateurResultats avant = SetPresentateurResultats(PresentateurDialogueResultats());
    m_document->EnsureGraphe();
    CDosage d = Dosage(1, 0.1, 2, 0.1);
    CFormDosage& p = page(&d);
    int lignes = -1;
    int colonnes = -1;
    bool transfert = false;
    ScopedDialogRunner runner([&](QDialog& dialog) {
        auto* dlg = dynamic_cast<CDLOGResultat*>(&dialog);
        if (!dlg) return static_cast<int>(QDialog::Rejected);
        lignes = dlg->GetTable()->GetNumberRows();
        colonnes = dlg->GetTable()->GetNumberCols();
        if (!transfert) return static_cast<int>(QDialog::Rejected);
        dlg->OnTransfert();
        return dlg->result();
    });
    // Never computed: the dialog opens without rows and nothing reaches the spreadsheet.
    p.OnCommand(CFormDosage::kResultats);
    EXPECT_EQ(lignes, 0);
    EXPECT_EQ(m_frame->GetActivePage()->GetPageId(), CFormDosage::kPageId);

    p.Tracer(0);
    m_frame->ShowStudyPage(kTypeDosage);
    const int points = p.GetDosage().m_resultat.m_nbPoints;
    ASSERT_GT(points, 10);
    transfert = true;
    p.OnCommand(CFormDosage::kResultats);
    EXPECT_EQ(lignes, points);
    EXPECT_GT(colonnes, 1);
    EXPECT_EQ(m_frame->GetActivePage()->GetPageId(), PAGE_TABLEUR);
    EXPECT_GE(m_document->GetTable()->GetNbLignesUtilisees(), points);
    SetPresentateurResultats(avant);
}

// A plotted titration starts with the beaker alone at 0 mL: the results' first row is that point, and a species
// not yet poured reads "—" there, in a concentration column or as the ordinate, never a solver's mark.
TEST_F(FormDosageTest, PlottedRunStartsAtZeroWithTheTitrantAbsent) {
    struct Case {
        const char* nom;
        int becher, burette;
        std::vector<const char*> absentes; // species whose column reads "—" in the first row; "" is column 1
    };
    const Case cases[] = {
        {"CH3COOH by NaOH", 3, 2, {"Na+"}},
        // The ordinate is log[Fe3+], and no iron is there before the burette pours it.
        {"Na2C2O4 by FeCl3", 4, 10, {"", "Fe3+", "Cl-"}},
    };
    const PresentateurResultats avant = SetPresentateurResultats(PresentateurDialogueResultats());
    m_document->EnsureGraphe();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        CDosage d = Dosage(c.becher, 0.1, c.burette, 0.1);
        CFormDosage& p = page(&d);
        p.AfficherSimulation(-1); // a page already shown takes the document's titration
        p.OnCommand(CFormDosage::kTracer);
        const CDosage* stocke = m_document->GetStudy<CDosage>(KindSimulation::dosage);
        ASSERT_NE(stocke, nullptr);
        const int points = stocke->m_resultat.m_nbPoints;
        const std::vector<std::string> especes = stocke->GetDataPb().m_nomsElementaires;
        ASSERT_GT(points, 10);
        EXPECT_EQ(stocke->m_resultat.GetValue(0, 0), 0.0);
        // The curve drawn holds no mark.
        const CDataGraphe* graphe = m_document->GetDispatchGraphe().GetAt(0);
        ASSERT_NE(graphe, nullptr);
        ASSERT_GT(graphe->m_courbes.GetSize(), 0);
        double xmin = 0.0, xmax = 0.0, ymin = 0.0, ymax = 0.0;
        ASSERT_TRUE(graphe->m_courbes.GetAt(0)->GetMinMax(xmin, xmax, ymin, ymax));
        // The ordinate's curve starts in the beaker alone, unless the ordinate is the titrant's species.
        if (std::find_if(c.absentes.begin(), c.absentes.end(), [](const char* a) { return !*a; }) == c.absentes.end())
            EXPECT_EQ(xmin, 0.0);
        else
            EXPECT_GT(xmin, 0.0);
        EXPECT_GT(ymin, -199.0);
        EXPECT_LT(ymax, 199.0);

        std::vector<std::vector<std::string>> lignes;
        ScopedDialogRunner runner([&](QDialog& dialog) {
            auto* dlg = dynamic_cast<CDLOGResultat*>(&dialog);
            if (!dlg) return static_cast<int>(QDialog::Rejected);
            CADTable* t = dlg->GetTable();
            for (int row = 0; row < t->rowCount(); ++row) {
                lignes.emplace_back();
                for (int col = 0; col < t->columnCount(); ++col)
                    lignes.back().push_back(t->GetCellText(col, row));
            }
            return static_cast<int>(QDialog::Rejected);
        });
        m_frame->ShowStudyPage(kTypeDosage);
        p.OnCommand(CFormDosage::kResultats);
        ASSERT_EQ(static_cast<int>(lignes.size()), points);
        EXPECT_EQ(lignes[0][0], "0.00");
        // The columns: V, the ordinate, the conductivity, then one per species.
        for (const char* absente : c.absentes) {
            const auto it = std::find(especes.begin(), especes.end(), absente);
            const std::size_t col = *absente ? 3u + static_cast<std::size_t>(it - especes.begin()) : 1u;
            ASSERT_LT(col, lignes[0].size()) << absente;
            EXPECT_EQ(lignes[0][col], "—") << absente;
            EXPECT_NE(lignes[1][col], "—") << absente << " once the burette has poured";
        }
        for (const auto& ligne : lignes)
            for (const std::string& texte : ligne) {
                EXPECT_EQ(texte.find("E-200"), std::string::npos);
                EXPECT_EQ(texte.find("200.0"), std::string::npos);
                EXPECT_EQ(texte.find("nan"), std::string::npos);
            }
    }
    SetPresentateurResultats(avant);
}

TEST_F(FormDosageTest, CollectionFollowsTheRegisteredKindsAndLeavesTheTitrationWhenNothingIsChosen) {
    CDosage d = Dosage(1, 0.1, 2, 0.1, "Dosage gardé");
    CFormDosage& p = page(&d);
    EXPECT_EQ(enabled(p, CFormDosage::kCollection), CollectionDisponible(kTypeDosage));
    ScopedDialogRunner annule([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
    p.OnCollection();
    EXPECT_EQ(p.GetDosage().GetNom(), "Dosage gardé");
    EXPECT_EQ(p.GetVolumeBecher(), 10.0);
}

TEST_F(FormDosageTest, AfterMemorisingTheSetUpAndThePlotActOnTheTitrationShown) {
    m_document->EnsureGraphe();
    CDosage d = Dosage(1, 0.1, 2, 0.1, "Premier dosage");
    d.m_v0 = 20.0;
    d.m_volumeBurette = 40.0;
    d.SetID(m_document->NewSimulationID());
    CFormDosage& p = page(&d);
    p.Tracer(0);
    CDataGraphe* graphe = m_document->GetDispatchGraphe().GetAt(0);
    ASSERT_NE(graphe, nullptr);
    m_document->ReplotGraphe(0);
    // The curve's last point lies within a step of the burette's volume.
    EXPECT_GT(VolumeMax(*graphe), 39.0);
    EXPECT_LE(VolumeMax(*graphe), 40.0);

    m_frame->ShowStudyPage(kTypeDosage);
    choisirMemoire(p, ID_MEMOIRE_MEMORISER);
    {
        ScopedDialogRunner runner = Volumes("10", "25");
        p.OnCommand(CFormDosage::kCaracteristiques);
    }
    EXPECT_EQ(p.GetVolumeBecher(), 10.0);
    EXPECT_EQ(p.GetVolumeBurette(), 25.0);
    p.Tracer(0);
    // The graph is drawn as the graph page draws it.
    m_document->ReplotGraphe(0);
    EXPECT_GT(VolumeMax(*graphe), 24.0);
    EXPECT_LE(VolumeMax(*graphe), 25.0);
    const CDosage* actif = m_document->GetStudy<CDosage>(KindSimulation::dosage);
    ASSERT_NE(actif, nullptr);
    EXPECT_EQ(actif->m_v0, 10.0);
    // The memorised titration is kept as it was.
    EXPECT_EQ(m_document->GetStoredStudy<CDosage>(KindSimulation::dosage, 0)->m_v0, 20.0);
}

// Saved while the page shows "mémoire 1", the document reopens on its active titration, as a fresh start opens it;
// the memorised one is a menu choice away.
TEST_F(FormDosageTest, ReopenedDocumentOpenedShowsActiveRun) {
    m_document->EnsureGraphe();
    CDosage acide = Dosage(1, 0.1, 2, 0.1, "Acide chlorhydrique par la soude");
    acide.SetID(m_document->NewSimulationID());
    CFormDosage& p = page(&acide);
    choisirMemoire(p, ID_MEMOIRE_MEMORISER);
    {
        ScopedDialogRunner runner = Volumes("20", "40");
        p.OnCommand(CFormDosage::kCaracteristiques);
    }
    p.Tracer(0);
    m_frame->ShowStudyPage(kTypeDosage);
    choisirMemoire(p, ID_MEMOIRE_1);
    ASSERT_EQ(p.GetIndexMemoire(), 0);
    p.Tracer(0);
    m_frame->ShowStudyPage(kTypeDosage);

    const std::string fichier = QDir(m_dir.path()).filePath(QStringLiteral("dosage.mvr")).toStdString();
    ASSERT_TRUE(m_document->OnSaveDocument(fichier));
    ASSERT_TRUE(m_document->OnOpenDocument(fichier));
    EXPECT_EQ(p.GetIndexMemoire(), -1);
    EXPECT_EQ(p.GetDosage().GetNom(), "Acide chlorhydrique par la soude");
    EXPECT_EQ(p.GetVolumeBecher(), 20.0);
    // The memorised titration is still there for "Afficher la simulation \"mémoire 1\"".
    choisirMemoire(p, ID_MEMOIRE_1);
    EXPECT_EQ(p.GetIndexMemoire(), 0);
    EXPECT_EQ(p.GetVolumeBecher(), 10.0);
    EXPECT_EQ(p.GetVolumeBurette(), 20.0);
}

// --- hidden concentrations in student mode ------------------------------------------------------------------

namespace {

// The mark of a content entry (1 hidden).
int Marque(const CSelectionListe& liste, int i) {
    int type = 0, cache = 0;
    double a = 0.0, b = 0.0;
    liste.GetQuantite(i, type, a, b, cache);
    return cache;
}

} // namespace

// A teacher hides the beaker's concentrations from the set-up dialog: the class then reads "Caché" on the page
// and in the set-up dialog, after a reopening too, while the value itself is kept to the last digit.
TEST_F(FormDosageTest, ConcentrationsHiddenInTheSetUpAreHiddenInStudentModeAndKeepTheirValue) {
    m_document->EnsureGraphe();
    CDosage d = Dosage(1, 0.0437, 2, 0.1);
    CFormDosage& p = page(&d);
    {
        ScopedDialogRunner runner([](QDialog& dialog) {
            if (dialog.metaObject()->className() == QByteArray("CDLOGCaracteristiquesDosage"))
                dialog.findChild<QPushButton*>(QStringLiteral("1962"))->click();
            for (const char* id : {"1090", "1215"})
                if (auto* c = dialog.findChild<QCheckBox*>(QString::fromUtf8(id))) c->setChecked(true);
            dialog.accept();
            return dialog.result();
        });
        p.OnCommand(CFormDosage::kCaracteristiques);
    }
    EXPECT_EQ(p.GetDosage().GetCache(), 3);
    ASSERT_EQ(p.GetBecher().GetSize(), 1);
    EXPECT_EQ(Marque(p.GetBecher(), 0), 1);
    EXPECT_EQ(Quantite(p.GetBecher(), 0), 0.0437);
    p.Tracer(0);
    m_frame->ShowStudyPage(kTypeDosage);

    const std::string fichier = QDir(m_dir.path()).filePath(QStringLiteral("cache.mvr")).toStdString();
    ASSERT_TRUE(m_document->OnSaveDocument(fichier));
    for (bool rouvert : {false, true}) {
        SCOPED_TRACE(rouvert ? "reopened" : "as set up");
        SetUserMode(kModeProf);
        if (rouvert) {
            ASSERT_TRUE(m_document->OnOpenDocument(fichier));
        }
        p.OnUpdate(kHintModeUtilisateur, nullptr);
        EXPECT_EQ(p.GetGrilleBecher()->GetCellText(0, 0), "0.0437 mol/L") << "a teacher reads it";
        SetUserMode(kModeEleve);
        p.OnUpdate(kHintModeUtilisateur, nullptr);
        EXPECT_EQ(p.GetGrilleBecher()->GetCellText(0, 0), kTexteCache);
        EXPECT_EQ(p.GetGrilleBurette()->GetCellText(0, 0), "0.100 mol/L");
        std::string dansReglage;
        {
            ScopedDialogRunner runner([&](QDialog& dialog) {
                if (auto* r = dynamic_cast<CDLOGCaracteristiquesDosage*>(&dialog))
                    dansReglage = r->GetGrilleBecher()->GetCellText(0, 0);
                dialog.reject();
                return dialog.result();
            });
            p.OnCommand(CFormDosage::kCaracteristiques);
        }
        EXPECT_EQ(dansReglage, kTexteCache);
        EXPECT_EQ(Quantite(p.GetBecher(), 0), 0.0437);
    }
}

// From the page's "Quantité...", a student neither reads a hidden amount nor changes its mark; what is shown
// keeps showing, with the mark out of reach.
TEST_F(FormDosageTest, QuantityDialogHidesAHiddenAmountFromAStudentAndKeepsItsMark) {
    struct Case {
        const char* nom;
        int mode;
        int marque;
        bool valeurLisible;
        bool caseActive;
    };
    const Case cases[] = {
        {"student, hidden", kModeEleve, 1, false, false},
        {"student, shown", kModeEleve, -1, true, false},
        {"teacher, hidden", kModeProf, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        SetUserMode(kModeProf);
        CDosage d = Dosage(1, 0.0437, 2, 0.1);
        d.m_becher.SetCache(0, c.marque);
        CFormDosage& p = page(&d);
        p.AfficherSimulation(-1);
        ASSERT_EQ(Marque(p.GetBecher(), 0) > 0, c.marque > 0);
        SetUserMode(c.mode);
        p.OnUpdate(kHintModeUtilisateur, nullptr);
        QString valeur;
        bool caseActive = true;
        bool vue = false;
        {
            ScopedDialogRunner runner([&](QDialog& dialog) {
                vue = true;
                valeur = dialog.findChild<QLineEdit*>(QStringLiteral("1543"))->text();
                auto* box = dialog.findChild<QCheckBox*>(QStringLiteral("1197"));
                caseActive = box->isEnabled();
                // A click on the box, as the student would try it.
                QTest::mouseClick(box, Qt::LeftButton);
                dialog.accept();
                return dialog.result();
            });
            p.GetGrilleBecher()->m_editRow = 0;
            emit p.GetGrilleBecher()->GridMessage(CADTable::kMsgQuantite, CFormDosage::kNotifBecher, 0);
        }
        ASSERT_TRUE(vue);
        EXPECT_EQ(valeur != QStringLiteral("0.044") && valeur != QStringLiteral("0.0437"), !c.valeurLisible);
        EXPECT_EQ(valeur == QStringLiteral("0.0437"), c.valeurLisible);
        EXPECT_EQ(caseActive, c.caseActive);
        if (!c.valeurLisible) {
            EXPECT_EQ(Quantite(p.GetBecher(), 0), 0.0437) << "nothing read, nothing changed";
        }
        if (!c.caseActive) {
            EXPECT_EQ(Marque(p.GetBecher(), 0) > 0, c.marque > 0) << "the mark is the teacher's";
        }
    }
}

// HCl 0.0437 mol/L in the beaker, hidden by the concentrations flag or by its own mark: a student finds it in
// no reading of the titration, nor any species' concentration or amount (they add up to it). The tables hide
// them in teacher mode too; the family and the axes show the teacher everything.
TEST_F(FormDosageTest, StudentModeHoldsEveryReadingOfAHiddenConcentration) {
    RegisterDialoguesAxesDosage();
    struct Cas {
        const char* nom;
        int code;
        bool marque;
        bool eleve;
        bool reseau;   // "[HCl]0" and its value in "Réseau..."
        bool tables;   // the concentration columns of "Calcul ponctuel..." and "Résultats..."
        bool axes;     // the concentration radios of "Axe Y..." and "Axe YY..."
    };
    const Cas cas[] = {
        {"nothing hidden, student", 1, false, true, true, true, true},
        {"flag, student", 2, false, true, false, false, false},
        {"own mark, student", 1, true, true, false, false, false},
        {"own mark, teacher", 1, true, false, true, false, true},
    };
    const auto litValeur = [](const std::string& texte) {
        double v = 0.0;
        return LireNombreSaisi(texte, v) && std::abs(v - 0.0437) < 5e-4;
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        SetUserMode(kModeProf);
        CDosage d = Dosage(1, 0.0437, 2, 0.1);
        d.SetTypeDosage(kDosageAcide);
        d.LoadCache(c.code);
        if (c.marque) d.m_becher.SetCache(0, 1);
        d.Calcul(0, 10.0, 20.0, d.m_becher, d.m_burette, false);
        d.SetID(31);
        m_document->PlotDosage(d);
        SetUserMode(c.eleve ? kModeEleve : kModeProf);

        // "Réseau...": the parameters offered and the advanced table.
        bool nomOffert = false, valeurLue = false;
        {
            ScopedDialogRunner runner([&](QDialog& dialog) {
                auto& r = dynamic_cast<CDLOGReseau&>(dialog);
                auto* choix = r.findChild<QComboBox*>(QString::number(CDLOGReseau::kIdChoix));
                for (int i = 0; i < choix->count(); ++i)
                    nomOffert = nomOffert || choix->itemText(i) == QStringLiteral("[HCl]0");
                for (int col = 0; col < r.GetGrille()->columnCount(); ++col)
                    for (int row = 0; row < r.GetGrille()->rowCount(); ++row)
                        valeurLue = valeurLue || litValeur(r.GetGrille()->GetCellText(col, row));
                return static_cast<int>(QDialog::Rejected);
            });
            EditeReseauDosage(nullptr, d);
        }
        EXPECT_EQ(nomOffert, c.reseau);
        EXPECT_EQ(valeurLue, c.reseau);
        // "Valider" on "Paramètres avancés": the family holds every parameter, the hidden one at its value.
        {
            ScopedDialogRunner runner([&](QDialog& dialog) {
                auto& r = dynamic_cast<CDLOGReseau&>(dialog);
                if (r.GetOnglets()) r.GetOnglets()->setCurrentIndex(1);
                auto* choix = r.findChild<QComboBox*>(QString::number(CDLOGReseau::kIdChoix));
                choix->setCurrentIndex(choix->count() - 1);
                r.accept();
                return r.result();
            });
            EXPECT_TRUE(EditeReseauDosage(nullptr, d));
        }
        EXPECT_EQ(d.GetReseau().GetTableau().GetNbColonnes(), 2);
        EXPECT_DOUBLE_EQ(d.GetReseau().GetValeurTableau(0, 0), 0.0437);
        EXPECT_DOUBLE_EQ(d.GetReseau().GetValeurTableau(0, 1), 0.1);

        // "Calcul ponctuel..." at V = 0: [H+] + ... would read 0.0437.
        CDosage travail = d;
        travail.Calcul(0, 10.0, 20.0, d.m_becher, d.m_burette, true);
        CDLOGCalculDosage calcul;
        calcul.SetDosage(travail);
        calcul.GetTable()->SetCellText(0, 0, "0");
        calcul.OnCalculer();
        bool lue = false;
        for (int col = 2; col < calcul.GetTable()->columnCount(); ++col)
            lue = lue || litValeur(calcul.GetTable()->GetCellText(col, 0));
        EXPECT_EQ(lue, c.tables);

        // "Résultats..." (and "Copier" copies this table).
        std::vector<std::string> titres;
        matrice table(0, 0);
        d.AfficheResultats(titres, table);
        EXPECT_EQ(titres.size() > 3, c.tables);

        // "Axe Y..." and "Axe YY..." -> "Données particulières": the radios offered.
        for (const bool secondaire : {false, true}) {
            SCOPED_TRACE(secondaire ? "YY" : "Y");
            bool offerte = false;
            ScopedDialogRunner runner([&](QDialog& dialog) {
                CPanneauGrandeurDosage* panneau =
                    secondaire ? dynamic_cast<CDLOGGrapheDosageAxeYY&>(dialog).GetPanneau()
                               : dynamic_cast<CDLOGGrapheDosageAxeY&>(dialog).GetPanneau();
                if (secondaire) dialog.findChild<QRadioButton*>("1131")->click();
                for (int i = 0; i < panneau->NbChoix(); ++i) {
                    const CPanneauGrandeurDosage::Sorte sorte = panneau->GetSorte(i);
                    if ((sorte == CPanneauGrandeurDosage::kConcentration || sorte == CPanneauGrandeurDosage::kQuantite) &&
                        !panneau->m_radios[static_cast<std::size_t>(i)]->isHidden())
                        offerte = true;
                }
                return static_cast<int>(QDialog::Rejected);
            });
            secondaire ? OuvreAxeYY(*m_document, 0) : OuvreAxeY(*m_document, 0);
            EXPECT_EQ(offerte, c.axes);
        }
    }
    SetUserMode(kModeProf);
}

// Under the concentrations flag a beaker entry that carries no mark of its own (added after the flag was set)
// is hidden from a student as a marked one is: on the page, in the set-up dialog and in "Quantité..." opened
// from either. The burette stays in clear.
TEST_F(FormDosageTest, StudentModeHoldsUnmarkedBeakerEntriesUnderTheConcentrationsFlag) {
    CDosage d = Dosage(1, 0.0437, 2, 0.1);
    d.LoadCache(2);
    ASSERT_FALSE(d.m_becher.IsCache(0));
    SetUserMode(kModeEleve);
    CFormDosage& p = page(&d);
    CDLOGCaracteristiquesDosage dlg;
    dlg.SetDosage(d);
    std::vector<std::string> quantites;
    ScopedDialogRunner runner([&](QDialog& dialog) {
        if (auto* q = dynamic_cast<CDLOGQuantite*>(&dialog))
            for (QLineEdit* champ : q->findChildren<QLineEdit*>())
                if (!champ->isHidden()) quantites.push_back(champ->text().toStdString());
        return static_cast<int>(QDialog::Rejected);
    });
    struct Lieu {
        const char* nom;
        CADTableMelange* becher;
        CADTableMelange* burette;
        std::function<void()> quantite;
    };
    const Lieu lieux[] = {
        {"page", p.GetGrilleBecher(), p.GetGrilleBurette(),
         [&] {
             p.GetGrilleBecher()->m_editRow = 0;
             emit p.GetGrilleBecher()->GridMessage(CADTable::kMsgQuantite, CFormDosage::kNotifBecher, 0);
         }},
        {"set-up", dlg.GetGrilleBecher(), dlg.GetGrilleBurette(), [&] { dlg.OnQuantite(CDLOGCaracteristiquesDosage::kBecher, 0); }},
    };
    for (const Lieu& l : lieux) {
        SCOPED_TRACE(l.nom);
        EXPECT_EQ(l.becher->GetCellText(0, 0), kTexteCache);
        EXPECT_NE(l.burette->GetCellText(0, 0), kTexteCache);
        quantites.clear();
        l.quantite();
        ASSERT_FALSE(quantites.empty());
        for (const std::string& texte : quantites)
            EXPECT_EQ(texte, kTexteCache);
    }
    SetUserMode(kModeProf);
}

// Teacher mode: the quantity dialog shows 0.0437 mol/L with its digits. Confirmed untouched, on the page and from the
// set-up dialog ("Valider", "Valider"), the titration keeps 0.0437 with its way and mark, and quitting asks nothing;
// a value typed there is stored as typed and quitting asks about it.
TEST_F(FormDosageTest, TypedBeforeDefinedQuantityDialogKeepsTheAmountItShowsRounded) {
    struct Case {
        const char* nom;
        bool depuisReglage;
        const char* tape; // null: "Valider" untouched
        double attendu;
    };
    const Case cases[] = {
        {"page, intact", false, nullptr, 0.0437},
        {"réglage, intact", true, nullptr, 0.0437},
        {"page, 0,05 tapé", false, "0,05", 0.05},
        {"réglage, 0,05 tapé", true, "0,05", 0.05},
    };
    SetUserMode(kModeProf);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        m_document->OnNewDocument();
        // The lists know their places, as the page and its set-up dialog make them.
        CDosage d = Dosage(1, 0.0437, 2, 0.1);
        d.m_becher.m_solution = 0;
        d.m_burette.m_solution = 1;
        CFormDosage& p = page(&d);
        p.AfficherSimulation(-1);
        m_document->SetModifiedFlag(false);
        QString affiche;
        const auto quantite = [&](QDialog& dialog) {
            auto* valeur = dialog.findChild<QLineEdit*>(QStringLiteral("1543"));
            affiche = valeur->text();
            if (c.tape) {
                valeur->setText(QString::fromUtf8(c.tape));
                valeur->setModified(true);
            }
            dialog.accept();
            return dialog.result();
        };
        {
            ScopedDialogRunner runner([&](QDialog& dialog) {
                auto* reglage = dynamic_cast<CDLOGCaracteristiquesDosage*>(&dialog);
                if (!reglage) return quantite(dialog);
                reglage->OnQuantite(CDLOGCaracteristiquesDosage::kBecher, 0);
                dialog.accept();
                return dialog.result();
            });
            if (c.depuisReglage) {
                p.OnCommand(CFormEtude::kCaracteristiques);
            } else {
                p.GetGrilleBecher()->m_editRow = 0;
                emit p.GetGrilleBecher()->GridMessage(CADTable::kMsgQuantite, CFormDosage::kNotifBecher, 0);
            }
        }
        EXPECT_EQ(affiche, QStringLiteral("0.0437"));
        const bool change = c.tape != nullptr;
        m_messages.Clear();
        m_document->UpdateAllViews(kHintAvantSauvegarde);
        if (m_document->IsModified()) m_messages.QueueAnswer(MessageAnswer::cancel);
        EXPECT_EQ(m_frame->SaveModified(), !change);
        EXPECT_EQ(m_messages.Contains("Enregistrer les modifications de « Simulation nouvelle » ?"), change);
        m_messages.Clear();
        const CDosage* stocke = m_document->GetStudy<CDosage>(KindSimulation::dosage);
        ASSERT_NE(stocke, nullptr);
        EXPECT_EQ(Quantite(stocke->m_becher, 0), c.attendu);
        EXPECT_EQ(Marque(stocke->m_becher, 0), 0) << "an untouched box is no mark of the teacher's";
    }
}
