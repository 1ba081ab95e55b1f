#include "gui/studies/thermo/binary/FormBinaire.h"

#include "core/app/Databases.h"
#include "core/document/MolvariaDoc.h"
#include "core/graph2d/Construction.h"
#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/Graphe.h"
#include "core/graphpage/ProprietesConstruction.h"
#include "core/platform/DaoDatabase.h"
#include "core/species/DataThermo.h"
#include "core/species/FormulaHelpers.h"
#include "core/species/RecordDataBaseThermo.h"
#include "core/text/NombreChamp.h"
#include "gui/app/CommandIds.h"
#include "gui/app/PageTable.h"
#include "gui/graph2d/FormGraphe.h"
#include "gui/shell/PageFactory.h"
#include "gui/studies/common/PageEtudeTestSupport.h"
#include "gui/studies/thermo/binary/DLOGCacheBinaire.h"
#include "gui/studies/thermo/binary/DLOGCaracteristiquesBinaire.h"
#include "gui/ui/ADTable.h"
#include "gui/ui/DialogRunner.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <cmath>

namespace {

using Dlg = CDLOGCaracteristiquesBinaire;

// The page on a new document, with the shipped thermodynamic table.
class FormBinaireTest : public PageEtudeBaseFixture<CFormBinaire> {
protected:
    template <class T = QWidget> static T* Ctrl(QWidget& w, int id) { return w.findChild<T*>(QString::number(id)); }
    static void Taper(Dlg& dlg, int id, const char* texte) {
        QLineEdit* e = dlg.Champ(id);
        e->setText(QString::fromUtf8(texte));
        emit e->textEdited(e->text());
        emit e->editingFinished();
    }
};

TEST_F(FormBinaireTest, SetUpPlotCoolingCurvesAndMemory) {
    std::unique_ptr<CPageView> parFabrique(CreatePageView(CFormBinaire::kPageId, m_frame.get(), nullptr));
    EXPECT_NE(dynamic_cast<CFormBinaire*>(parFabrique.get()), nullptr);
    EXPECT_EQ(m_page->GetChamp(CFormBinaire::kDescription)->text(), QStringLiteral("Diagramme non valide"));
    EXPECT_EQ(m_page->GetChamp(CFormBinaire::kFormuleA)->text(), QStringLiteral("???"));
    EXPECT_EQ(m_page->GetGrilleCompositions()->GetNumberRows(), CFormBinaire::kLignesCompositions);
    for (int id : {CFormEtude::kResultats, CFormEtude::kCalculPonctuel, CFormEtude::kReseau, CFormEtude::kGraphe3D,
                   CFormEtude::kOptions})
        EXPECT_FALSE(m_page->Controle(id)->isEnabled()) << id;

    // Water and ethanol from the table, ideal mixture.
    {
        ScopedDialogRunner runner([&](QDialog& d) {
            auto* dlg = qobject_cast<Dlg*>(&d);
            if (!dlg) return int(QDialog::Rejected);
            Taper(*dlg, Dlg::kNom, "Eau-éthanol");
            Taper(*dlg, Dlg::kFormuleA, "H2O");
            Taper(*dlg, Dlg::kFormuleB, "C2H5OH");
            EXPECT_EQ(dlg->Champ(Dlg::kMasseA)->text(), QStringLiteral("18.015"));
            EXPECT_NE(dlg->Champ(Dlg::kTA)->text(), QStringLiteral("0.0"));
            dlg->Radio(Dlg::kIdeal)->click();
            dlg->accept();
            return dlg->result();
        });
        m_page->OnCommand(CFormEtude::kCaracteristiques);
    }
    const CBinaire& b = m_page->GetBinaire();
    EXPECT_EQ(b.GetDefini(), 1);
    EXPECT_EQ(b.m_typeBinaire, 0);
    EXPECT_EQ(m_page->GetChamp(CFormBinaire::kFormuleB)->text(), QStringLiteral("C2H5OH"));
    EXPECT_EQ(m_page->GetChamp(CFormBinaire::kDescription)->text(),
              QStringLiteral("Binaire liquide - gaz dans le cas idéal"));

    // Cooling curves at two compositions, one typed with a comma; one outside 0..1 is refused at the cell.
    CADTable* grille = m_page->GetGrilleCompositions();
    grille->setCurrentCell(2, 0);
    grille->SetCellText(0, 2, "1,5");
    emit grille->GridMessage(CADTable::kMsgEdition, 0, 0);
    EXPECT_EQ(grille->GetCellText(0, 2), "");
    EXPECT_EQ(m_messages.Texts().size(), 1u);
    grille->SetCellText(0, 0, "0,3");
    grille->SetCellText(0, 1, "0.6");
    m_page->GetCaseTracer()->setChecked(true);
    m_page->OnCommand(CFormEtude::kTracer);
    EXPECT_TRUE(logged("Simulation binaire : Eau-éthanol"));
    EXPECT_EQ(grille->GetCellText(0, 0), "0.3");
    ASSERT_NE(m_document->GetBinaire(), nullptr);
    int mode = 0;
    std::vector<std::string> compositions;
    dynamic_cast<const CBinaire&>(*m_document->GetBinaire()).GetCourbesRefroidissement(mode, compositions);
    EXPECT_NE(mode, 0);
    EXPECT_EQ(compositions, (std::vector<std::string>{"0.3", "0.6"}));
    ASSERT_GE(m_document->GetGrapheCount(), 1);
    EXPECT_EQ(m_document->GetGrapheAt(0)->m_courbes.GetSize(), 2);
    EXPECT_TRUE(CBinaire::DernierTraceRefroidissement());

    // Without "Tracer", the diagram itself.
    m_page->GetCaseTracer()->setChecked(false);
    m_page->OnCommand(CFormEtude::kTracer);
    EXPECT_FALSE(CBinaire::DernierTraceRefroidissement());
    EXPECT_GE(m_document->GetGrapheAt(0)->m_courbes.GetSize(), 1);

    // Four memorised diagrams at most.
    for (int i = 0; i < 5; ++i)
        m_page->OnCommand(ID_MEMOIRE_MEMORISER);
    EXPECT_EQ(m_document->CountStoredSimulations(kTypeBinaire), 4);
    EXPECT_EQ(m_messages.Texts().back(), "Quatre diagrammes binaires sont déjà mémorisés : effacez-en un ou "
                                         "remplacez-le avant d'en mémoriser un autre.");

    // A memorised diagram plotted from its page is found on the graph by the moments tool.
    m_page->OnCommand(ID_MEMOIRE_1);
    ASSERT_EQ(m_page->GetIndexMemoire(), 0);
    const int idMemoire = m_page->GetBinaire().GetID();
    m_page->OnCommand(CFormEtude::kTracer);
    const CSimulation* trouve = m_document->GetSimulationInGraphe(kTypeBinaire, 0);
    ASSERT_NE(trouve, nullptr);
    EXPECT_EQ(trouve->GetID(), idMemoire);
    m_page->OnCommand(ID_MEMOIRE_ACTIVE);

    // A student from whom the diagram is hidden is refused the set-up dialog but still plots.
    m_page->GetBinaire().LoadCache(1);
    SetUserMode(kModeEleve);
    int ouverts = 0;
    {
        ScopedDialogRunner runner([&](QDialog&) {
            ++ouverts;
            return int(QDialog::Rejected);
        });
        m_page->OnCommand(CFormEtude::kCaracteristiques);
    }
    SetUserMode(kModeProf);
    EXPECT_EQ(ouverts, 0);
    EXPECT_EQ(m_messages.Texts().back().rfind("Désolé mais les données du diagramme ne sont pas accessibles", 0), 0u);

    // Drawn at 1100 x 700: the top strip in its colour, the description field in its own.
    QImage image(1100, 700, QImage::Format_RGB32);
    image.fill(Qt::white);
    m_page->render(&image);
    EXPECT_EQ(image.pixelColor(1090, 3), CFormEtude::kCouleurBande);
    QLineEdit* description = m_page->GetChamp(CFormBinaire::kDescription);
    EXPECT_EQ(image.pixelColor(description->mapTo(m_page.get(), QPoint(4, 4))), CFormEtude::kCouleurEdit);
}

TEST_F(FormBinaireTest, IsothermalCoolingCurvesAndFailingComputationSay) {
    CBinaire b;
    b.m_typeIso = 1;
    b.m_typeBinaire = 0;
    b.SetConstituant(true, "A", 18, 100, 0.03, 40);
    b.SetConstituant(false, "B", 46, 78, 0.08, 38);
    b.SetCourbesRefroidissement(0, {"0.5"});
    b.SetDefini(1);
    m_document->SetBinaire(b);
    m_page->AfficherSimulation(-1);
    m_page->GetCaseTracer()->setChecked(true);
    m_page->OnCommand(CFormEtude::kTracer);
    EXPECT_EQ(m_messages.Texts().front(),
              "Les courbes d'analyse thermique ne sont tracées que pour un diagramme isobare.");
    ASSERT_NE(m_document->GetBinaire(), nullptr);

    // A kind the model does not compute plots nothing and says so.
    m_page->GetBinaire().m_typeIso = 0;
    m_page->GetBinaire().m_typeBinaire = CBinaire::kPartiellementMiscibles;
    m_page->OnCommand(CFormEtude::kTracer);
    EXPECT_EQ(m_messages.Texts().back(), "Ce diagramme binaire ne peut pas être calculé : aucune courbe n'est tracée.");
    EXPECT_EQ(dynamic_cast<const CBinaire&>(*m_document->GetBinaire()).m_typeBinaire, 0);
}

// A non-ideal diagram of which part has no temperature in the range is drawn without it, and the page says
// so; one of which no part has any is not drawn, and the page says why.
TEST_F(FormBinaireTest, LiquidusEveryRootPartLeftOutSaid) {
    CBinaire b;
    b.m_typeIso = 0;
    b.m_typeBinaire = CBinaire::kSolideLiquide;
    b.SetConstituant(true, "Mg", 24.3, 650, 0, 8.4);
    b.SetConstituant(false, "Cd", 112.4, 321.3, 0, 6.1);
    b.m_coeffActivite = 20000;
    b.SetDefini(1);
    m_document->SetBinaire(b);
    m_page->AfficherSimulation(-1);
    m_page->OnCommand(CFormEtude::kTracer);
    ASSERT_EQ(m_messages.Texts().size(), 1u);
    EXPECT_EQ(m_messages.Texts().back().rfind("Une partie du diagramme n'a pas pu être calculée : pour ", 0), 0u)
        << m_messages.Texts().back();
    EXPECT_EQ(m_messages.Messages().back().second, MessageKind::warning);
    ASSERT_NE(m_document->GetBinaire(), nullptr);
    const auto& trace = dynamic_cast<const CBinaire&>(*m_document->GetBinaire());
    EXPECT_EQ(trace.m_courbe1.GetNbLignes() + static_cast<int>(trace.m_compositionsSansRacine.size()), 101);
    ASSERT_GE(m_document->GetGrapheCount(), 1);
    EXPECT_GE(m_document->GetGrapheAt(0)->m_courbes.GetSize(), 1);

    // Every row solved: nothing to say.
    m_page->GetBinaire().m_coeffActivite = 10000;
    m_page->OnCommand(CFormEtude::kTracer);
    EXPECT_EQ(m_messages.Texts().size(), 1u);

    // Both components melt above the range: nothing drawn, and the reason given.
    m_page->GetBinaire().SetConstituant(true, "W", 183.8, 3422, 0, 52.3);
    m_page->GetBinaire().SetConstituant(false, "Mo", 95.9, 2623, 0, 37.5);
    m_page->OnCommand(CFormEtude::kTracer);
    ASSERT_EQ(m_messages.Texts().size(), 2u);
    EXPECT_EQ(m_messages.Texts().back().rfind("Ce diagramme binaire ne peut pas être calculé : pour aucune composition", 0),
              0u)
        << m_messages.Texts().back();
    EXPECT_EQ(dynamic_cast<const CBinaire&>(*m_document->GetBinaire()).m_formuleA, "Mg");
}

TEST_F(FormBinaireTest, DialogTabsCaptionsAndChecks) {
    CBinaire b;
    b.Reset(true);
    Dlg dlg;
    dlg.SetSimulation(b);
    EXPECT_EQ(dlg.GetOnglet(), 0);
    EXPECT_EQ(dlg.Champ(Dlg::kLA)->text(), QStringLiteral("40"));
    EXPECT_FALSE(dlg.Radio(Dlg::kPartiellement)->isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.Radio(Dlg::kComposes)->isVisibleTo(&dlg));
    struct Cas {
        int onglet;
        const char *t, *unite;
        bool chaleurs, composes;
        int type;
    };
    const Cas cas[] = {{1, "Psaturante", "bar", false, false, 1},
                       {2, "Tfusion", "°C", true, true, 13},
                       {0, "Tébullition", "°C", true, false, 1}};
    for (const Cas& c : cas) {
        dlg.GetOnglets()->setCurrentIndex(c.onglet);
        EXPECT_EQ(dlg.Libelle(Dlg::kLibelleTA)->text(), QString::fromUtf8(c.t)) << c.onglet;
        EXPECT_EQ(dlg.Libelle(Dlg::kUniteTB)->text(), QString::fromUtf8(c.unite)) << c.onglet;
        EXPECT_EQ(dlg.Champ(Dlg::kLA)->isVisibleTo(&dlg), c.chaleurs) << c.onglet;
        EXPECT_EQ(dlg.Radio(Dlg::kComposes)->isVisibleTo(&dlg), c.composes) << c.onglet;
        EXPECT_EQ(dlg.GetSimulation().m_typeBinaire, c.type) << c.onglet;
    }

    // Defined compounds with none: refused with its own message; the compounds grid follows the count.
    dlg.GetOnglets()->setCurrentIndex(2);
    Taper(dlg, Dlg::kMasseA, "18");
    Taper(dlg, Dlg::kMasseB, "46");
    dlg.Radio(Dlg::kComposes)->click();
    EXPECT_TRUE(dlg.GetGrilleComposes()->isVisibleTo(&dlg));
    dlg.accept();
    EXPECT_EQ(m_messages.Texts().back(), EditionBinaire::kMessageComposeRequis);
    EXPECT_EQ(dlg.GetSimulation().GetDefini(), 0);
    Taper(dlg, Dlg::kNombreComposes, "2");
    EXPECT_EQ(dlg.GetGrilleComposes()->GetNumberRows(), 2);
    EXPECT_EQ(dlg.GetGrilleEutectiques()->GetNumberRows(), 3);
}

// The isothermal tab shows the components' saturation pressures, never the temperatures another tab left in
// the same fields, and refuses a pressure that is not above 0.
TEST_F(FormBinaireTest, IsothermalTabShowsSaturationPressures) {
    struct Cas {
        const char* nom;
        double pA, pB;         // the components' stored saturation pressures
        const char *vA, *vB;   // shown on the isothermal tab
        const char* tape;      // typed for A before "Valider", or nothing
        bool valide;
    };
    const Cas cas[] = {{"étude neuve", 0.0, 0.0, "0.0", "0.0", nullptr, false},
                       {"pressions gardées", 0.3, 0.8, "0.3", "0.8", nullptr, true},
                       {"pression négative", 0.3, 0.8, "0.3", "0.8", "-1", false},
                       {"pression tapée", 0.0, 0.8, "0.0", "0.8", "0,5", true}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CBinaire b;
        b.Reset(true);
        if (c.pA > 0.0 || c.pB > 0.0) {
            b.SetConstituant(true, "A", 18, 100, c.pA, 40);
            b.SetConstituant(false, "B", 46, 78, c.pB, 38);
        }
        Dlg dlg;
        dlg.SetSimulation(b);
        Taper(dlg, Dlg::kFormuleA, "CHCl3");
        Taper(dlg, Dlg::kFormuleB, "CCl4");
        EXPECT_EQ(dlg.Champ(Dlg::kTA)->text(), QStringLiteral("61.3"));
        dlg.GetOnglets()->setCurrentIndex(1);
        EXPECT_EQ(dlg.Champ(Dlg::kTA)->text(), QString::fromUtf8(c.vA));
        EXPECT_EQ(dlg.Champ(Dlg::kTB)->text(), QString::fromUtf8(c.vB));
        if (c.tape) Taper(dlg, Dlg::kTA, c.tape);
        dlg.Radio(Dlg::kIdeal)->click();
        m_messages.Clear();
        dlg.accept();
        EXPECT_EQ(dlg.GetSimulation().GetDefini(), c.valide ? 1 : 0);
        if (!c.valide) {
            ASSERT_FALSE(m_messages.Texts().empty());
            EXPECT_NE(m_messages.Texts().back().find("pression saturante"), std::string::npos);
        }
    }
}

// The fields show one decimal, but "Valider" with a field left as it is keeps the value behind it: the
// components' data read from the table, and a stored study confirmed again. A field typed in is read as typed.
TEST_F(FormBinaireTest, RoundedFieldsKeepTheValuesBehindThem) {
    struct Composant {
        std::string formule;
        double masse = 0.0, t = 0.0, p = 0.0, l = 0.0;
    };
    auto composant = [](const CBinaire& b, bool a) {
        Composant c;
        b.GetConstituant(a, c.formule, c.masse, c.t, c.p, c.l);
        return c;
    };

    // From the table: the molar mass is the formula's, not its rounding.
    CBinaire neuf;
    neuf.Reset(true);
    Dlg dlg;
    dlg.SetSimulation(neuf);
    Taper(dlg, Dlg::kFormuleA, "CHCl3");
    Taper(dlg, Dlg::kFormuleB, "CCl4");
    dlg.Radio(Dlg::kIdeal)->click();
    dlg.accept();
    ASSERT_EQ(dlg.GetSimulation().GetDefini(), 1);
    const Composant lu = composant(dlg.GetSimulation(), true);
    EXPECT_DOUBLE_EQ(lu.masse, CalculMasseMolaire("CHCl3"));
    EXPECT_NE(lu.masse, 119.4);

    // A stored study whose values the fields' decimals would round, confirmed twice unchanged, then with one field
    // typed: the fields show the stored digits.
    CBinaire b;
    b.Reset(true);
    b.SetConstituant(true, "H2O", 18.015, 100.04, 1.0, 40.657);
    b.SetConstituant(false, "C2H5OH", 46.069, 78.37, 1.0, 38.56);
    b.m_typeBinaire = 1;
    b.m_coeffActivite = 1250.0;
    for (const char* tape : {static_cast<const char*>(nullptr), static_cast<const char*>(nullptr), "30,5"}) {
        Dlg d;
        d.SetSimulation(b);
        EXPECT_EQ(d.Champ(Dlg::kMasseA)->text(), QStringLiteral("18.015"));
        if (tape) Taper(d, Dlg::kLB, tape);
        m_messages.Clear();
        d.accept();
        ASSERT_EQ(d.GetSimulation().GetDefini(), 1) << (m_messages.Texts().empty() ? "" : m_messages.Texts().back());
        const Composant a = composant(d.GetSimulation(), true), c = composant(d.GetSimulation(), false);
        EXPECT_DOUBLE_EQ(a.masse, 18.015);
        EXPECT_DOUBLE_EQ(a.t, 100.04);
        EXPECT_DOUBLE_EQ(a.l, 40.657);
        EXPECT_DOUBLE_EQ(c.masse, 46.069);
        EXPECT_DOUBLE_EQ(c.t, 78.37);
        EXPECT_DOUBLE_EQ(c.l, tape ? 30.5 : 38.56);
        EXPECT_DOUBLE_EQ(d.GetSimulation().m_coeffActivite, 1250.0);
        b = d.GetSimulation();
    }
}

// A document saved with its cooling curves opens with them: "Tracer" follows the document's diagram, and handing
// the shown study back changes nothing, whatever the box showed before.
TEST_F(FormBinaireTest, OpenedDocumentKeepsItsCoolingCurves) {
    CBinaire b;
    b.Reset(true);
    b.SetNom("Eau-éthanol");
    b.SetConstituant(true, "H2O", 18.015, 100.04, 1.0, 40.657);
    b.SetConstituant(false, "C2H5OH", 46.069, 78.37, 1.0, 38.56);
    b.SetDefini(1);
    struct Cas {
        int mode;
        bool tracerAvant;
    };
    for (const Cas c : {Cas{-1, false}, Cas{1, false}, Cas{0, true}}) {
        SCOPED_TRACE(c.mode);
        b.SetCourbesRefroidissement(c.mode, {"0.3"});
        m_document->SetSimulation(KindSimulation::binaire, b);
        m_document->SetModifiedFlag(false);
        m_page->GetCaseTracer()->setChecked(c.tracerAvant);
        m_page->OnUpdate(kHintOuverture, nullptr);
        EXPECT_EQ(m_page->GetCaseTracer()->isChecked(), c.mode != 0);
        m_page->OnUpdate(kHintAvantSauvegarde, nullptr);
        int mode = 0;
        std::vector<std::string> compositions;
        dynamic_cast<const CBinaire&>(*m_document->GetBinaire()).GetCourbesRefroidissement(mode, compositions);
        EXPECT_EQ(mode, c.mode);
        EXPECT_FALSE(m_document->IsModified());
    }
}

// Benzene and toluene filled from the table on the solid-liquid tab show the table's melting points and heats of
// fusion. S2Cl2 and Fe(CO)5, whose melting points the table does not hold, show empty (never "-273.0") and
// "Valider" asks for them; the document keeps its own values. A study that lacks a temperature asks for it when
// plotted instead of computing from 0 K.
TEST_F(FormBinaireTest, UnknownTransitionShownEmpty) {
    ASSERT_TRUE(m_document->OnOpenDocument(MOLVARIA_TEST_DATA_DIR "/document/binary-benzene-toluene.mvr"));
    m_page->AfficherSimulation(-1);
    const CBinaire avant = m_page->GetBinaire();
    ASSERT_GT(avant.m_tA, 0.0);
    int ouverts = 0;
    {
        ScopedDialogRunner runner([&](QDialog& d) {
            auto* dlg = qobject_cast<Dlg*>(&d);
            if (!dlg) return int(QDialog::Rejected);
            ++ouverts;
            dlg->GetOnglets()->setCurrentIndex(2);
            Taper(*dlg, Dlg::kFormuleA, "C6H6");
            Taper(*dlg, Dlg::kFormuleB, "C6H5CH3");
            EXPECT_EQ(dlg->Champ(Dlg::kMasseA)->text(), QStringLiteral("78.114"));
            EXPECT_EQ(dlg->Champ(Dlg::kTA)->text(), QStringLiteral("5.64"));
            EXPECT_EQ(dlg->Champ(Dlg::kLA)->text(), QStringLiteral("9.87"));
            EXPECT_EQ(dlg->Champ(Dlg::kTB)->text(), QStringLiteral("-94.8"));
            EXPECT_EQ(dlg->Champ(Dlg::kLB)->text(), QStringLiteral("6.64"));
            Taper(*dlg, Dlg::kFormuleA, "S2Cl2");
            Taper(*dlg, Dlg::kFormuleB, "Fe(CO)5");
            for (int id : {Dlg::kTA, Dlg::kTB, Dlg::kLA, Dlg::kLB})
                EXPECT_EQ(dlg->Champ(id)->text(), QString()) << id;
            dlg->Radio(Dlg::kIdeal)->click();
            m_messages.Clear();
            dlg->accept();
            EXPECT_NE(dlg->result(), int(QDialog::Accepted));
            EXPECT_EQ(m_messages.Texts().back(), EditionBinaire::GetMessage(20));
            // The boiling points are in the table: the tab's look-up shows them.
            dlg->GetOnglets()->setCurrentIndex(0);
            EXPECT_EQ(dlg->Champ(Dlg::kTA)->text(), QStringLiteral("137.25"));
            EXPECT_FALSE(dlg->Champ(Dlg::kLA)->text().isEmpty());
            return int(QDialog::Rejected);
        });
        m_page->OnCommand(CFormEtude::kCaracteristiques);
    }
    EXPECT_EQ(ouverts, 1);
    EXPECT_EQ(m_page->GetBinaire().m_tA, avant.m_tA);
    EXPECT_EQ(m_page->GetBinaire().m_lB, avant.m_lB);

    // A solid-liquid study stored with benzene's melting point at 0 K: empty in the dialog, asked for at the plot.
    CBinaire b = avant;
    b.m_typeBinaire = CBinaire::kSolideIdeal;
    b.SetConstituant(true, "C6H6", 78.1, -273.0, 1.0, 9.9);
    b.SetConstituant(false, "C6H5CH3", 92.1, -95.0, 1.0, 6.6);
    b.SetDefini(1);
    m_document->SetBinaire(b);
    m_page->AfficherSimulation(-1);
    const int courbes = m_document->GetGrapheCount() > 0 ? m_document->GetGrapheAt(0)->m_courbes.GetSize() : 0;
    m_messages.Clear();
    m_page->OnCommand(CFormEtude::kTracer);
    ASSERT_FALSE(m_messages.Texts().empty());
    EXPECT_EQ(m_messages.Texts().back(), "La température de fusion de A n'est pas connue : saisissez-la dans "
                                         "« Simulation étudiée... » avant de tracer le diagramme.");
    EXPECT_EQ(m_document->GetGrapheCount() > 0 ? m_document->GetGrapheAt(0)->m_courbes.GetSize() : 0, courbes);
    Dlg dlg;
    dlg.SetSimulation(b);
    EXPECT_EQ(dlg.Champ(Dlg::kTA)->text(), QString());
    EXPECT_EQ(dlg.Champ(Dlg::kTB)->text(), QStringLiteral("-95.0"));
}

// What each tab shows of a component's transition: on the solid-liquid tab its melting point, on the
// liquid-vapour one its boiling point, on the isothermal one its saturation pressure; from the table for a
// formula it holds, else the study's own where they are of that transition, else nothing (never "-273.0",
// never a boiling point under "Tfusion"). What the user typed on a tab comes back with it, while the formula
// stays the same.
TEST_F(FormBinaireTest, UnknownTransitionEveryTab) {
    const auto table = [](const char* formule, bool fusion) {
        const std::unique_ptr<CDataThermo> d = LoadDataThermoByFormule(formule);
        EXPECT_TRUE(d && d->m_id >= 0) << formule;
        if (!d || d->m_id < 0) return std::pair<QString, QString>();
        const double t = fusion ? d->m_tfus : d->m_tvap, l = fusion ? d->m_lfus : d->m_lvap;
        // Shown as fields show numbers: the table's own digits, not their rounding to one decimal.
        const std::string texteT = EditionBinaire::TexteTemperatureTable(t);
        const std::string texteL = EditionBinaire::TexteChaleurTable(t, l);
        return std::pair(QString::fromStdString(texteT.empty() ? texteT : FormatNombreChamp(t - 273.0, texteT)),
                         QString::fromStdString(texteL.empty() ? texteL : FormatNombreChamp(l * 0.001, texteL)));
    };
    const auto champs = [](const Dlg& dlg, bool a) {
        return std::pair(dlg.Champ(a ? Dlg::kTA : Dlg::kTB)->text(),
                         dlg.Champ(a ? Dlg::kLA : Dlg::kLB)->text());
    };
    using Textes = std::pair<QString, QString>;
    const auto textes = [](const char* t, const char* l) {
        return Textes(QString::fromUtf8(t), QString::fromUtf8(l));
    };

    // A new document, every tab and back: empty temperatures, the tab's default heats, pressures of 0 on the
    // isothermal tab.
    {
        Dlg dlg;
        dlg.SetSimulation(m_page->GetBinaire());
        struct Cas {
            int onglet;
            const char *t, *l;
        };
        for (const Cas& c : {Cas{0, "", "40"}, Cas{2, "", "30"}, Cas{1, "0.0", nullptr}, Cas{0, "", "40"},
                             Cas{2, "", "30"}}) {
            SCOPED_TRACE(c.onglet);
            dlg.GetOnglets()->setCurrentIndex(c.onglet);
            for (bool a : {true, false}) {
                EXPECT_EQ(champs(dlg, a).first, QString::fromUtf8(c.t));
                if (c.l) {
                    EXPECT_EQ(champs(dlg, a).second, QString::fromUtf8(c.l));
                }
            }
            EXPECT_EQ(dlg.Champ(Dlg::kTEutectique)->text(), QString());
        }
        Taper(dlg, Dlg::kMasseA, "18");
        Taper(dlg, Dlg::kMasseB, "46");
        dlg.Radio(Dlg::kIdeal)->click();
        m_messages.Clear();
        dlg.accept();
        EXPECT_EQ(dlg.GetSimulation().GetDefini(), 0);
        ASSERT_FALSE(m_messages.Texts().empty());
        EXPECT_EQ(m_messages.Texts().back(), EditionBinaire::GetMessage(19));
    }

    // Formulas the table holds take each tab's transition; a formula it does not hold shows nothing on a tab
    // it has no value for. Typed values come back with their tab, until the formula changes.
    {
        Dlg dlg;
        dlg.SetSimulation(m_page->GetBinaire());
        Taper(dlg, Dlg::kFormuleA, "H2O");
        m_messages.Clear();
        Taper(dlg, Dlg::kFormuleB, "Qx2Zr");
        EXPECT_EQ(m_messages.Texts().size(), 1u); // the formula the table does not hold is said
        EXPECT_EQ(champs(dlg, true), table("H2O", false));
        EXPECT_EQ(champs(dlg, false), textes("", "40"));
        Taper(dlg, Dlg::kLA, "41");
        Taper(dlg, Dlg::kTB, "150");
        Taper(dlg, Dlg::kLB, "35");
        dlg.GetOnglets()->setCurrentIndex(2);
        EXPECT_EQ(dlg.Libelle(Dlg::kLibelleTA)->text(), QStringLiteral("Tfusion"));
        EXPECT_EQ(champs(dlg, true), table("H2O", true));
        EXPECT_EQ(champs(dlg, false), textes("", "30"));
        Taper(dlg, Dlg::kTA, "0,5");
        Taper(dlg, Dlg::kTB, "-20");
        dlg.GetOnglets()->setCurrentIndex(1);
        EXPECT_EQ(champs(dlg, true).first, QStringLiteral("0.0"));
        Taper(dlg, Dlg::kTB, "0,3");
        dlg.GetOnglets()->setCurrentIndex(0);
        EXPECT_EQ(champs(dlg, true), Textes(table("H2O", false).first, QStringLiteral("41")));
        EXPECT_EQ(champs(dlg, false), textes("150", "35"));
        dlg.GetOnglets()->setCurrentIndex(1);
        EXPECT_EQ(champs(dlg, false).first, QStringLiteral("0,3"));
        dlg.GetOnglets()->setCurrentIndex(2);
        EXPECT_EQ(champs(dlg, true), Textes(QStringLiteral("0,5"), table("H2O", true).second));
        EXPECT_EQ(champs(dlg, false), textes("-20", "30"));
        Taper(dlg, Dlg::kMasseB, "60");
        dlg.Radio(Dlg::kIdeal)->click();
        m_messages.Clear();
        dlg.accept();
        EXPECT_TRUE(m_messages.Texts().empty()) << m_messages.Texts().back();
        EXPECT_EQ(dlg.GetSimulation().GetDefini(), 1);
        EXPECT_EQ(dlg.GetSimulation().m_typeBinaire, CBinaire::kSolideIdeal);
        EXPECT_DOUBLE_EQ(dlg.GetSimulation().m_tA, 273.5);
        EXPECT_DOUBLE_EQ(dlg.GetSimulation().m_tB, 253.0);
        // Another formula: its own data on every tab, not what was typed for the former one.
        dlg.GetOnglets()->setCurrentIndex(0);
        Taper(dlg, Dlg::kFormuleA, "Br2");
        EXPECT_EQ(champs(dlg, true), table("Br2", false));
        dlg.GetOnglets()->setCurrentIndex(2);
        EXPECT_EQ(champs(dlg, true), table("Br2", true));
    }

    // A solid-liquid study of components the table does not name: its melting points on its tab, nothing
    // under the boiling caption.
    {
        CBinaire b;
        b.m_typeBinaire = CBinaire::kEutectique;
        b.SetConstituant(true, "A", 18, 5.5, 1, 9.87);
        b.SetConstituant(false, "B", 46, -20, 1, 0);
        b.SetEutectique(0.4, -40);
        Dlg dlg;
        dlg.SetSimulation(b);
        EXPECT_EQ(dlg.GetOnglet(), 2);
        for (int onglet : {2, 0, 2}) {
            SCOPED_TRACE(onglet);
            dlg.GetOnglets()->setCurrentIndex(onglet);
            EXPECT_EQ(champs(dlg, true), onglet == 2 ? textes("5.5", "9.87") : textes("", "40"));
            EXPECT_EQ(champs(dlg, false), onglet == 2 ? textes("-20.0", "30") : textes("", "40"));
        }
    }

    // Opened documents. The shipped benzene-toluene study names its components, which the table does not
    // hold: its boiling points stay off the solid-liquid tab and "Valider" asks for the melting points.
    ASSERT_TRUE(m_document->OnOpenDocument(MOLVARIA_TEST_DATA_DIR "/document/binary-benzene-toluene.mvr"));
    m_page->AfficherSimulation(-1);
    int ouverts = 0;
    {
        ScopedDialogRunner runner([&](QDialog& d) {
            auto* dlg = qobject_cast<Dlg*>(&d);
            if (!dlg) return int(QDialog::Rejected);
            ++ouverts;
            EXPECT_EQ(dlg->GetOnglet(), 0);
            const Textes a = champs(*dlg, true), b = champs(*dlg, false);
            EXPECT_FALSE(a.first.isEmpty());
            for (int onglet : {2, 0, 2}) {
                SCOPED_TRACE(onglet);
                dlg->GetOnglets()->setCurrentIndex(onglet);
                EXPECT_EQ(champs(*dlg, true), onglet == 2 ? textes("", "30") : a);
                EXPECT_EQ(champs(*dlg, false), onglet == 2 ? textes("", "30") : b);
            }
            // Refused, and what could not be read is no melting point of 0 °C afterwards.
            dlg->Radio(Dlg::kIdeal)->click();
            for (int essai = 0; essai < 2; ++essai) {
                m_messages.Clear();
                dlg->accept();
                EXPECT_NE(dlg->result(), int(QDialog::Accepted));
                EXPECT_EQ(m_messages.Texts().back(), EditionBinaire::GetMessage(19));
                dlg->GetOnglets()->setCurrentIndex(0);
                dlg->GetOnglets()->setCurrentIndex(2);
                EXPECT_EQ(champs(*dlg, true).first, QString());
                EXPECT_EQ(champs(*dlg, false).first, QString());
            }
            return int(QDialog::Rejected);
        });
        m_page->OnCommand(CFormEtude::kCaracteristiques);
    }
    EXPECT_EQ(ouverts, 1);

    // A document without a binary study: a component the table does not hold has no melting point until one
    // is typed; validated without it, nothing is taken, and a study that lacks one asks for it at the plot.
    ASSERT_TRUE(m_document->OnOpenDocument(MOLVARIA_TEST_DATA_DIR "/document/equilibrium-many-digits.mvr"));
    m_page->AfficherSimulation(-1);
    {
        ScopedDialogRunner runner([&](QDialog& d) {
            auto* dlg = qobject_cast<Dlg*>(&d);
            if (!dlg) return int(QDialog::Rejected);
            dlg->GetOnglets()->setCurrentIndex(2);
            Taper(*dlg, Dlg::kFormuleB, "Qx2Zr");
            Taper(*dlg, Dlg::kMasseB, "60");
            Taper(*dlg, Dlg::kFormuleA, "H2O");
            EXPECT_EQ(champs(*dlg, false).first, QString());
            dlg->Radio(Dlg::kIdeal)->click();
            for (int essai = 0; essai < 2; ++essai) {
                m_messages.Clear();
                dlg->accept();
                EXPECT_NE(dlg->result(), int(QDialog::Accepted));
                EXPECT_EQ(m_messages.Texts().back(), EditionBinaire::GetMessage(19));
                dlg->GetOnglets()->setCurrentIndex(1);
                dlg->GetOnglets()->setCurrentIndex(2);
                EXPECT_EQ(champs(*dlg, false).first, QString());
            }
            return int(QDialog::Rejected);
        });
        m_page->OnCommand(CFormEtude::kCaracteristiques);
    }
    EXPECT_NE(m_page->GetBinaire().GetDefini(), 1);
    CBinaire lv;
    lv.m_typeBinaire = CBinaire::kIdeal;
    lv.SetConstituant(true, "H2O", 18, 100, 1, 40.7);
    lv.SetConstituant(false, "Qx2Zr", 60, -273, 1, 30);
    lv.SetDefini(1);
    m_document->SetBinaire(lv);
    m_page->AfficherSimulation(-1);
    m_messages.Clear();
    m_page->OnCommand(CFormEtude::kTracer);
    ASSERT_FALSE(m_messages.Texts().empty());
    EXPECT_EQ(m_messages.Texts().back(),
              "La température d'ébullition de B n'est pas connue : saisissez-la dans "
              "« Simulation étudiée... » avant de tracer le diagramme.");
}

TEST_F(FormBinaireTest, HiddenDataCodes) {
    struct Cas {
        int code;
        bool diagramme, courbes;
        int libelles;
    };
    const Cas cas[] = {{21, true, false, 2}, {23, true, true, 2}, {32, false, true, 3}, {0, false, false, 0},
                       {-5, false, false, -1}, {47, false, false, -1}};
    for (const Cas& c : cas) {
        CBinaire b;
        b.LoadCache(c.code);
        CDLOGCacheBinaire dlg;
        dlg.SetSimulation(b);
        EXPECT_EQ(dlg.GetDiagramme()->isChecked(), c.diagramme) << c.code;
        EXPECT_EQ(dlg.GetCourbes()->isChecked(), c.courbes) << c.code;
        EXPECT_EQ(dlg.GetLibelles(), c.libelles) << c.code;
    }
    CBinaire b;
    b.LoadCache(0);
    CDLOGCacheBinaire dlg;
    dlg.SetSimulation(b);
    dlg.GetCourbes()->setChecked(true);
    dlg.GetRadio(1)->setChecked(true);
    dlg.accept();
    dlg.GetSimulation(b);
    EXPECT_EQ(b.GetCache(), 12);

    // A student's "Valider" applies nothing.
    CBinaire e;
    e.LoadCache(0);
    SetUserMode(kModeEleve);
    CDLOGCacheBinaire eleve;
    eleve.SetSimulation(e);
    EXPECT_FALSE(eleve.GetDiagramme()->isEnabled());
    eleve.GetDiagramme()->setChecked(true);
    eleve.accept();
    eleve.GetSimulation(e);
    SetUserMode(kModeProf);
    EXPECT_EQ(e.GetCache(), 0);
}

// The study plotted from the page, then the graph page's moments tool clicked at (x, t °C): the lever rule of
// the point the click gave, and that point.
class MomentsBinaireTest : public FormBinaireTest {
protected:
    CPhasesBinaire Cliquer(CBinaire b, double x, double t, double& xClic, double& tClic) {
        b.SetDefini(1);
        b.SetID(m_page->GetBinaire().GetID());
        m_page->GetBinaire() = b;
        m_page->Actualiser();
        m_page->GetCaseTracer()->setChecked(false);
        m_page->OnCommand(CFormEtude::kTracer);
        m_frame->OnModuleGraphe2D();
        auto* graphe = dynamic_cast<CFormGraphe*>(m_frame->FindPage(PAGE_GRAPHE));
        if (!graphe) {
            ADD_FAILURE() << "no graph page";
            return {};
        }
        m_frame->show();
        QWidget* surface = graphe->GetZoomView().viewport();
        surface->grab();
        constexpr int kOutilMoments = 32952;
        m_frame->ExecuteCommand(kOutilMoments);
        CGraphe* rendu = graphe->GetOutils().GetRenderer();
        if (!rendu) {
            ADD_FAILURE() << "no graph drawn";
            return {};
        }
        const CPoint c = graphe->DocToClient(rendu->ValeurToPixel(CGraphe::kAxeY, x, t));
        const QPoint clic(c.x, c.y);
        QTest::mouseMove(surface, clic);
        QTest::mousePress(surface, Qt::LeftButton, {}, clic);
        QTest::mouseRelease(surface, Qt::LeftButton, {}, clic);
        const CConstruction& construction = m_document->GetGrapheAt(0)->GetConstruction();
        EXPECT_EQ(construction.m_nbMoments, 1);
        construction.GetPointMoment(0, xClic, tClic);
        m_regle = graphe->GetOutils().GetRegleDesMoments();
        return PhasesMoment(construction, 0, m_regle);
    }
    RegleDesMoments m_regle;
};

// The test's own bisection on a function that changes sign in [a, b].
template <class F> double Racine(F f, double a, double b) {
    const bool positifEnA = f(a) > 0;
    for (int i = 0; i < 200; ++i) {
        const double m = 0.5 * (a + b);
        ((f(m) > 0) == positifEnA ? a : b) = m;
    }
    return 0.5 * (a + b);
}

TEST_F(MomentsBinaireTest, LeverRuleInTheIdealLens) {
    // A (110 °C, 33 kJ/mol) and B (80 °C, 31 kJ/mol), ideal, at 1 bar.
    CBinaire b;
    b.m_typeBinaire = CBinaire::kIdeal;
    b.SetConstituant(true, "A", 18, 110, 0, 33);
    b.SetConstituant(false, "B", 46, 80, 0, 31);
    b.SetNom("Lentille");
    // The test's own lens at T: Raoult's law with Clausius-Clapeyron vapour pressures.
    const auto ps = [](double t, double t0, double l) { return std::exp(l / 8.314 * (1 / t0 - 1 / t)); };
    const auto lentille = [&](double tCelsius, double& liquide, double& vapeur) {
        const double pa = ps(tCelsius + 273, 383, 33000), pb = ps(tCelsius + 273, 353, 31000);
        liquide = (1 - pa) / (pb - pa);
        vapeur = liquide * pb;
    };
    double xl = 0, xv = 0;
    lentille(95, xl, xv);
    double x = 0, t = 0;
    const CPhasesBinaire phases = Cliquer(b, 0.5 * (xl + xv), 95, x, t);
    EXPECT_NEAR(t, 95, 0.5);
    // At the point the click gave: liquid on the A side, vapour on the B side, N1 = 100 (x2 - x) / (x2 - x1).
    lentille(t, xl, xv);
    EXPECT_EQ(phases.phase1, "liquide");
    EXPECT_EQ(phases.phase2, "gaz");
    EXPECT_NEAR(phases.x1, xl, 0.005);
    EXPECT_NEAR(phases.x2, xv, 0.005);
    EXPECT_NEAR(phases.n1, 100 * (phases.x2 - x) / (phases.x2 - phases.x1), 1e-6);
    // Against the test's own lens the amounts agree as far as its compositions do (0.005 over a lens 0.2 wide).
    EXPECT_NEAR(phases.n1, 100 * (xv - x) / (xv - xl), 3.0);
    EXPECT_NEAR(phases.n1 + phases.n2, 100, 1e-9);
    // Outside the lens, no tie line.
    CPhasesBinaire dehors;
    ASSERT_TRUE(m_regle);
    EXPECT_FALSE(m_regle(0.5, 120, 100, dehors));
}

TEST_F(MomentsBinaireTest, LeverRuleBesideADefinedCompound) {
    // AB at x = 0.5 melting at 180 °C, eutectics at 0.25 (120 °C) and 0.75 (110 °C); A 200 °C, B 150 °C.
    CBinaire b;
    b.m_typeBinaire = CBinaire::kComposesDefinis;
    b.SetConstituant(true, "A", 0, 200, 0, 0);
    b.SetConstituant(false, "B", 0, 150, 0, 0);
    b.SetComposesDefinis(1, "AB", "0,5", "180", "0", "0,25;0,75", "120;110");
    b.SetNom("Composé");
    double x = 0, t = 0;
    const CPhasesBinaire phases = Cliquer(b, 0.45, 160, x, t);
    EXPECT_NEAR(t, 160, 1.0);
    // The test's own liquidus of the compound's branch: 1/T = 1/TC - R[ln(x/xC) + ln((1-x)/(1-xC))]/g, with g
    // set by the eutectic at 0.25.
    const double tc = 453, xc = 0.5, xe = 0.25, te = 393, r = 8.314;
    const auto terme = [&](double s) { return std::log(s / xc) + std::log((1 - s) / (1 - xc)); };
    const double g = -r * terme(xe) / (1 / te - 1 / tc);
    const double liquidus = Racine([&](double s) { return 1 / (1 / tc - r * terme(s) / g) - 273 - t; }, xe, 0.4999);
    EXPECT_EQ(phases.phase1, "liquide");
    EXPECT_EQ(phases.phase2, "AB (solide)");
    EXPECT_NEAR(phases.x1, liquidus, 0.005);
    EXPECT_DOUBLE_EQ(phases.x2, 0.5);
    EXPECT_NEAR(phases.n1, 100 * (0.5 - x) / (0.5 - liquidus), 3.0);
    EXPECT_NEAR(phases.n1, 100 * (phases.x2 - x) / (phases.x2 - phases.x1), 1e-6);
}

} // namespace
