// Nothing a teacher hid reaches a student on the graph page. For every option of the seven hiding studies' codes,
// and the titration species' own mark, a teacher prepares a document in the running program: the study with
// distinctive values and names, memorised and plotted on a second graph, with a family over the hidden parameter
// and a 3D surface where the study offers them, saved. A student then opens it by every path a student has (the
// command line, "Ouvrir", the recent files, the switch to "Elève" with the document open) and reads every text
// the graph page shows or copies: its drawing on screen and in print, the SVG copy, the copy of its objects, every
// graph dialog, the cursor, the statistics after constructions and what "Transférer dans le tableur" sends. None
// holds a planted value or name, and showing it all changes nothing the document stores. The same reading in
// teacher mode finds each of those the graph page shows a teacher (some options hide only what the study page
// shows: the sweep still looks for them, without a control).

#include "core/app/Options.h"
#include "core/app/TypesEtude.h"
#include "core/app/UserMode.h"
#include "core/document/MolvariaDoc.h"
#include "core/document/VuesEleve.h"
#include "core/drawing/DrawObj.h"
#include "core/drawing/RecordingGraphics.h"
#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/Graphe.h"
#include "core/graph2d/StatistiquesGraphe.h"
#include "core/graphpage/DispositionGraphes.h"
#include "core/graphpage/OutilsGraphe.h"
#include "core/platform/Message.h"
#include "core/species/SorvekDataBase.h"
#include "core/text/NumberFormat.h"
#include "core/studies/kinetics/CinetiqueReaction.h"
#include "core/studies/kinetics/Mecanisme.h"
#include "core/studies/solutions/DiagrammeEpH.h"
#include "core/studies/solutions/PotpH.h"
#include "core/studies/solutions/Repartition.h"
#include "core/studies/thermo/binary/Binaire.h"
#include "core/studies/titration/Dosage.h"
#include "gui/app/CommandIds.h"
#include "gui/app/FreshUserSupport.h"
#include "gui/app/PageTable.h"
#include "gui/graph2d/CommandesFormGraphe.h"
#include "gui/graph2d/FormGraphe.h"
#include "gui/graph2d/dialogs/CommandesDialoguesGraphe.h"
#include "gui/graph2d/dialogs/DLOGStatistiques.h"
#include "gui/shell/MainFrame.h"
#include "gui/shell/MolvariaApp.h"
#include "gui/studies/common/DLOGCaracteristiquesEtude.h"
#include "gui/studies/common/DLOGReseau.h"
#include "gui/studies/common/EtudesExemples.h"
#include "gui/studies/common/FormEtude.h"
#include "gui/studies/common/ReglagesEtudes.h"
#include "gui/studies/common/TextesWidget.h"
#include "gui/studies/kinetics/DLOGGraphe3DCinetique.h"
#include "gui/studies/thermo/binary/FormBinaire.h"
#include "gui/ui/ADGrillesSpeciales.h"
#include "gui/ui/DialogRunner.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace commandes_graphe;
using namespace reglages;

// A text the user reads, and where.
struct Lu {
    std::string ou;
    std::string texte;
};

// A family of curves over one of the study's parameters (the first whose name starts so), by a number of curves.
struct Famille {
    const char* parametre;
    const char* debut;
    const char* fin;
    int nombre;
};

// A planted value or name in the forms the graph page may write it (any of them betrays it).
using Plante = std::vector<std::string>;

// One option of a study's hidden-data code as a teacher prepares it: the study handed to the document or typed
// in its set-up dialog, the option set, the family and surface plotted, and the values and names it hides.
struct Cas {
    const char* nom;
    int code;
    std::function<void(CMolvariaDoc&)> etude = {};
    std::function<void(QDialog&)> reglage = {};
    std::function<void(CSimulation&)> marquer = {};
    std::vector<Plante> plantes = {};
    std::optional<Famille> famille = std::nullopt;
    bool surface = false;
    // What the teacher does on the page once it is set up and plotted (cooling curves...).
    std::function<void(CFormEtude&)> apres = {};
    // What the option hides where the graph page never shows it, teacher or student (the study page's
    // results): read nowhere on the graph page.
    std::vector<Plante> ailleurs = {};
};

template <class T> T& Comme(CSimulation& s) {
    return dynamic_cast<T&>(s);
}

int Compose(const char* nom) {
    return GetSorvekDataBase()->GetComposeListe()->GetIdByNom(nom);
}

// 10 mL of NH4Cl at 0.0437 mol/L titrated by NaOH 0.1 mol/L.
void DosageNH4Cl(CMolvariaDoc& doc) {
    doc.SetDosage(DosageSimple("Dosage de NH4Cl", Compose("NH4Cl"), 0.0437, Compose("NaOH"), 0.1));
}

// Ethanoic acid 0.1 mol/L whose pKa the teacher typed as 4.8519.
void AcideEthanoiqueSaisi(CMolvariaDoc& doc) {
    AcideEthanoique(doc, 4.8519);
}

void FerDilue(CMolvariaDoc& doc) {
    const int fer = GetSorvekDataBase()->GetSystemeRedoxListe()->GetIdBySymbole("Fe");
    ASSERT_GT(fer, 0);
    doc.SetDiagrammeEpH(DiagrammeDe("Fer", CPotpH(2, fer, 0.0137, {1, 1, 0, 1, 0}, 0.06, 0)));
}

// Copper at this concentration has a dismutation (Cu+).
void CuivreDilue(CMolvariaDoc& doc) {
    const int cuivre = GetSorvekDataBase()->GetSystemeRedoxListe()->GetIdBySymbole("Cu");
    ASSERT_GT(cuivre, 0);
    doc.SetDiagrammeEpH(DiagrammeDe("Cuivre", CPotpH(2, cuivre, 0.01, {1, 1, 0, 1, 0}, 0.06, 0)));
}

void CinetiqueN2O5(CMolvariaDoc& doc) {
    doc.SetCinetique(DecompositionN2O5(0.01373));
}

void MecanismeConsecutif(QDialog& d) {
    ReglerMecanisme(d, "0,3719", "0,5");
}

void EllinghamFeCZn(QDialog& d) {
    ReglerEllingham(d, {"Fe", "C", "Zn"});
}

// The cooling curves at x = 0.3 and 0.7 drawn on the diagram's graph.
void CourbesRefroidissement(CFormEtude& p) {
    auto& page = dynamic_cast<CFormBinaire&>(p);
    page.GetGrilleCompositions()->SetCellText(0, 0, "0,3");
    page.GetGrilleCompositions()->SetCellText(0, 1, "0.7");
    page.GetCaseTracer()->setChecked(true);
    page.OnCommand(CFormEtude::kTracer);
}

// The values of a family over a range of three curves, as a legend, a cell or a graduation may write each.
std::vector<Plante> TroisValeurs(std::vector<const char*> premiere, std::vector<const char*> deuxieme,
                                 std::vector<const char*> troisieme) {
    std::vector<Plante> plantes;
    for (const auto& formes : {premiere, deuxieme, troisieme})
        plantes.emplace_back(formes.begin(), formes.end());
    return plantes;
}

const std::vector<Plante> kConstantesN2O5 =
    TroisValeurs({"0.014", "1.373E-002", "0.01373"}, {"0.024", "2.373E-002", "0.02373"},
                 {"0.034", "3.373E-002", "0.03373"});
const std::vector<Plante> kConstantesMecanisme =
    TroisValeurs({"0.372", "3.719E-001", "0.3719"}, {"0.472", "4.719E-001", "0.4719"},
                 {"0.572", "5.719E-001", "0.5719"});
const std::vector<Plante> kConcentrationsNH4Cl =
    TroisValeurs({"0.044", "4.370E-002", "0.0437"}, {"0.054", "5.370E-002", "0.0537"},
                 {"0.064", "6.370E-002", "0.0637"});
const std::vector<Plante> kPKaNH4 = TroisValeurs({"9.237", "9.2371"}, {"9.337", "9.3371"}, {"9.437", "9.4371"});

const std::vector<Cas>& LesCas() {
    static const std::vector<Cas> cas = {
        {"dosage, constantes", kTypeDosage, DosageNH4Cl, {}, [](CSimulation& s) { s.SetCache1(true); }, kPKaNH4,
         Famille{"pKa", "9,2371", "9,4371", 3}},
        {"dosage, concentrations", kTypeDosage, DosageNH4Cl, {},
         [](CSimulation& s) { Comme<CDosage>(s).SetConcentrationsCache(true); }, kConcentrationsNH4Cl,
         Famille{"[NH4Cl]", "0,0437", "0,0637", 3}},
        {"dosage, concentration marquée dans l'espèce", kTypeDosage, DosageNH4Cl, {},
         [](CSimulation& s) { Comme<CDosage>(s).m_becher.SetCache(0, 1); }, kConcentrationsNH4Cl,
         Famille{"[NH4Cl]", "0,0437", "0,0637", 3}},
        {.nom = "répartition, constantes",
         .code = kTypeRepartition,
         .etude = AcideEthanoiqueSaisi,
         .marquer = [](CSimulation& s) { s.SetCache1(true); },
         .ailleurs = {{"4.8519", "4.852"}}},
        {"répartition, noms sur le graphe", kTypeRepartition, AcideEthanoiqueSaisi, {},
         [](CSimulation& s) { s.SetCache2(true); }, {{"CH3COO"}}},
        {.nom = "potentiel-pH, constantes",
         .code = kTypePotentielPH,
         .etude = FerDilue,
         .marquer = [](CSimulation& s) { Comme<CDiagrammeEpH>(s).SetConstantesCache(true); },
         .ailleurs = {{"0.77"}, {"-0.44"}}},
        {"potentiel-pH, concentrations", kTypePotentielPH, FerDilue, {},
         [](CSimulation& s) { Comme<CDiagrammeEpH>(s).SetConcentrationsCache(true); },
         {{"0.0137", "0.014", "1.37E-002", "1.370E-002"}}},
        {.nom = "potentiel-pH, équations des droites",
         .code = kTypePotentielPH,
         .etude = FerDilue,
         .marquer = [](CSimulation& s) { Comme<CDiagrammeEpH>(s).SetEquationsCache(true); },
         .ailleurs = {{"E = ", "e- =="}}},
        {.nom = "potentiel-pH, dismutation",
         .code = kTypePotentielPH,
         .etude = CuivreDilue,
         .marquer = [](CSimulation& s) { Comme<CDiagrammeEpH>(s).SetDismutationCache(true); },
         .ailleurs = {{"après dismutation", "Cu2+ + 2 e- == Cu"}}},
        {"potentiel-pH, libellés des domaines", kTypePotentielPH, FerDilue, {},
         [](CSimulation& s) { Comme<CDiagrammeEpH>(s).SetLibelleDomaines(2); }, {{"Fe2+"}, {"Fe3+"}}},
        {.nom = "cinétique, loi",
         .code = kTypeCinetique,
         .etude = CinetiqueN2O5,
         .marquer = [](CSimulation& s) { Comme<CCinetiqueReaction>(s).SetLoiVitesseCache(true); },
         .ailleurs = {{"k[N2O5]", "k(N2O5)"}}},
        {.nom = "cinétique, énergies d'activation",
         .code = kTypeCinetique,
         .etude = CinetiqueN2O5,
         .marquer =
             [](CSimulation& s) {
                 auto& r = Comme<CCinetiqueReaction>(s);
                 r.SetEnergieActivation(0, 87654.3);
                 r.SetEnergiesActivationCache(true);
             },
         .ailleurs = {{"87654", "8.765E+004", "8.7654E+004", "8.77E+004"}}},
        {"cinétique, constantes", kTypeCinetique, CinetiqueN2O5, {},
         [](CSimulation& s) { Comme<CCinetiqueReaction>(s).SetConstantesVitesseCache(true); }, kConstantesN2O5,
         Famille{"k", "0,01373", "0,03373", 3}, true},
        {.nom = "mécanisme, étapes",
         .code = kTypeMecanisme,
         .reglage = MecanismeConsecutif,
         .marquer = [](CSimulation& s) { s.SetCache1(true); },
         .ailleurs = {{"A -> B"}, {"B -> C"}}},
        {"mécanisme, constantes", kTypeMecanisme, {}, MecanismeConsecutif, [](CSimulation& s) { s.SetCache2(true); },
         kConstantesMecanisme, Famille{"k1", "0,3719", "0,5719", 3}, true},
        {"Ellingham, noms sur le graphe", kTypeEllingham, {}, EllinghamFeCZn,
         [](CSimulation& s) { s.SetCache3Bit0(true); }, {{"ZnO"}}},
        {.nom = "Ellingham, équations",
         .code = kTypeEllingham,
         .reglage = EllinghamFeCZn,
         .marquer = [](CSimulation& s) { s.SetCache3Bit1(true); },
         .ailleurs = {{"DrG° = "}}},
        {.nom = "Ellingham, dismutation",
         .code = kTypeEllingham,
         .reglage = EllinghamFeCZn,
         .marquer = [](CSimulation& s) { s.SetCache3Bit2(true); },
         .ailleurs = {{"après dismutation", "437 < T", "981 < T"}}},
        {"binaire, diagramme", kTypeBinaire, {}, ReglerBinaireChloroforme,
         [](CSimulation& s) { Comme<CBinaire>(s).SetDiagrammeCache(true); }, {{"L + G"}}},
        {"binaire, libellés des domaines", kTypeBinaire, {}, ReglerBinaireChloroforme,
         [](CSimulation& s) { Comme<CBinaire>(s).SetLibelleDomaines(3); }, {{"L + G", "Liquide"}, {"gaz"}}},
        {"binaire, courbes de refroidissement", kTypeBinaire, {}, ReglerBinaireChloroforme,
         [](CSimulation& s) { Comme<CBinaire>(s).SetCourbesRefroidissementCache(true); }, {{"x = 0"}},
         std::nullopt, false, CourbesRefroidissement},
    };
    return cas;
}

// Every text a widget shows, read there.
void TextesDe(const QWidget& racine, const std::string& ou, std::vector<Lu>& lus) {
    std::vector<std::string> textes;
    TextesDe(racine, textes);
    for (std::string& t : textes)
        lus.push_back({ou, std::move(t)});
}

// The texts of an SVG picture as a program reading it gets them.
std::string SansEntites(std::string t) {
    const std::pair<const char*, const char*> entites[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [entite, caractere] : entites)
        for (std::size_t p; (p = t.find(entite)) != std::string::npos;)
            t.replace(p, std::string(entite).size(), caractere);
    return t;
}

std::string Fichier(const std::string& chemin) {
    std::ifstream in(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The running program, started for each session from the same user folders: a user with an empty home folder
// whose base directory the first session makes.
class StudentModeSweepTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_utilisateur.Make("molvaria-eleve"));
        m_racine = m_utilisateur.Root();
        fs::create_directories(m_racine / "documents");
        SetUserMode(kModeProf);
    }
    void TearDown() override { SetUserMode(kModeProf); }

    // One run of the program with the command line given, the session done in between.
    void Seance(const QStringList& arguments, const std::function<void(CMolvariaApp&)>& seance) {
        CMolvariaApp app(m_utilisateur.Environment({}, QStringList{QStringLiteral("molvaria")} + arguments));
        ASSERT_TRUE(app.InitInstance());
        seance(app);
        app.GetDocument()->SetModifiedFlag(false);
        app.ExitInstance();
    }

    std::string Document(const Cas& c) const {
        return (m_racine / "documents" / (NomDeTest(c.nom) + ".mvr")).string();
    }

    static void Peindre(CMainFrame& frame) {
        QApplication::processEvents();
        if (CPageView* page = frame.GetActivePage()) {
            page->repaint();
            if (auto* graphe = dynamic_cast<CFormGraphe*>(page)) graphe->GetZoomView().viewport()->repaint();
        }
        QApplication::processEvents();
    }

    static CFormEtude& PageEtude(CMainFrame& frame, int code) {
        frame.ShowStudyPage(code);
        Peindre(frame);
        return *dynamic_cast<CFormEtude*>(frame.FindPage(FindPageByStudyCode(code)->pageId));
    }

    static CFormGraphe& PageGraphe(CMainFrame& frame) {
        frame.OnModuleGraphe2D();
        Peindre(frame);
        return *dynamic_cast<CFormGraphe*>(frame.FindPage(PAGE_GRAPHE));
    }

    void Preparer(CMolvariaApp& app, const Cas& c);
    std::vector<Lu> Lire(CMolvariaApp& app, bool construire);
    static void Valider(CMolvariaApp& app);
    static void Construire(CMolvariaApp& app, CFormGraphe& page, int numero, std::vector<Lu>& lus);

    FreshUser m_utilisateur;
    fs::path m_racine;
    MessageRecorder m_messages;
};

// The teacher's document of one option: the study set up and marked, memorised, its family (or its plot) on
// every graph, the memorised run plotted again on the second graph, its surface; a chemical moment placed on
// a binary diagram; saved.
void StudentModeSweepTest::Preparer(CMolvariaApp& app, const Cas& c) {
    CMainFrame& frame = *app.GetMainFrame();
    CMolvariaDoc& doc = *app.GetDocument();
    doc.SetModifiedFlag(false);
    app.OnFileNew();
    if (c.etude) {
        c.etude(doc);
        doc.UpdateAllViews(kHintOuverture);
    }
    CFormEtude* page = &PageEtude(frame, c.code);
    if (c.reglage) {
        ASSERT_TRUE(ReglerParDialogue(*page, c.reglage)) << "the set-up dialog made no study";
    }
    c.marquer(page->Simulation());
    page->Actualiser();
    page->OnCommand(ID_MEMOIRE_MEMORISER);
    ASSERT_TRUE(AppliqueDisposition(doc, {2, 1}));
    PageGraphe(frame).RemplitListeGraphes();
    page = &PageEtude(frame, c.code);

    if (c.famille) {
        // The teacher's family over the parameter, by a number of curves.
        bool choisi = false;
        const auto prend = [&](int, const QString& nom) {
            return nom.startsWith(QString::fromUtf8(c.famille->parametre));
        };
        ScopedDialogRunner famille([&](QDialog& d) {
            return RemplirFamille(d, prend, c.famille->debut, c.famille->fin, c.famille->nombre, choisi);
        });
        page->OnCommand(CFormEtude::kReseau);
        ASSERT_TRUE(choisi) << "no family parameter " << c.famille->parametre;
        ASSERT_GT(page->Simulation().GetReseau().GetNbCourbesCalculees(), 1) << "the family was not computed";
    } else {
        page->Tracer(0);
    }
    page = &PageEtude(frame, c.code);
    if (c.apres) c.apres(*page);
    page = &PageEtude(frame, c.code);
    page->OnCommand(ID_MEMOIRE_1);
    page = &PageEtude(frame, c.code);
    page->Tracer(1);
    page = &PageEtude(frame, c.code);
    page->OnCommand(ID_MEMOIRE_ACTIVE);

    if (c.surface) {
        // The surface over the same parameter and time.
        ScopedDialogRunner surface([&](QDialog& d) {
            auto* s = dynamic_cast<CDLOGGraphe3DCinetiqueBase*>(&d);
            if (!s) return int(QDialog::Rejected);
            for (int i = 1; i < s->GetParametre()->count(); ++i)
                if (s->GetParametre()->itemText(i).startsWith(QString::fromUtf8(c.famille->parametre))) {
                    s->GetParametre()->setCurrentIndex(i);
                    break;
                }
            s->findChild<QRadioButton*>(QStringLiteral("3053"))->setChecked(true);
            s->Champ(3049)->setText(c.famille->debut);
            s->Champ(3050)->setText(c.famille->fin);
            s->Champ(3055)->setText(QStringLiteral("3"));
            d.accept();
            return d.result();
        });
        PageEtude(frame, c.code).OnCommand(CFormEtude::kGraphe3D);
    }

    if (c.code == kTypeBinaire) {
        // The teacher's own chemical moment in the two-phase domain of the diagram.
        CFormGraphe& graphe = PageGraphe(frame);
        std::vector<Lu> inutiles;
        const int numero = doc.GetDispatchGraphe().GetAt(0)->m_numero;
        graphe.SelectGraphe(numero);
        Construire(app, graphe, numero, inutiles);
    }
    // The teacher looks at each graph before saving: nothing waits to be drawn in the file.
    CFormGraphe& graphes = PageGraphe(frame);
    for (int i = 0; i < doc.GetGrapheCount(); ++i) {
        graphes.SelectGraphe(doc.GetDispatchGraphe().GetAt(i)->m_numero);
        Peindre(frame);
    }
    doc.SetCurrentStudyCode(c.code);
    ASSERT_TRUE(doc.OnSaveDocument(Document(c)));
}

// The system point of a chemical moment in the two-phase domain of a binary diagram: mid composition, halfway
// between the components' temperatures.
std::optional<std::pair<double, double>> PointDiphasique(CMolvariaDoc& doc, int index) {
    const auto* binaire = dynamic_cast<const CBinaire*>(doc.GetSimulationInGraphe(kTypeBinaire, index));
    if (!binaire) return std::nullopt;
    std::string formule;
    double masse = 0, ta = 0, tb = 0, p = 0, l = 0;
    binaire->GetConstituant(true, formule, masse, ta, p, l);
    binaire->GetConstituant(false, formule, masse, tb, p, l);
    return std::pair{0.5, (ta + tb) / 2};
}

// A student's constructions on the graph numbered so: recall lines at the middle of its plot, a chemical moment
// in the two-phase domain of a binary diagram; then the statistics, their copy and their transfer to the
// spreadsheet, and the properties of each moment.
void StudentModeSweepTest::Construire(CMolvariaApp& app, CFormGraphe& page, int numero, std::vector<Lu>& lus) {
    CMainFrame& frame = *app.GetMainFrame();
    CMolvariaDoc& doc = *app.GetDocument();
    const CGraphe* r = page.GetOutils().GetRenderer();
    if (!r) return;
    const QPoint centre = [&] {
        const CPoint c = page.DocToClient({(r->m_trace.left + r->m_trace.right) / 2,
                                           (r->m_trace.top + r->m_trace.bottom) / 2});
        return QPoint(c.x, c.y);
    }();
    const auto cliquer = [&](int outil, QPoint p) {
        frame.ExecuteCommand(outil);
        page.OnMouseMove(p, Qt::NoModifier, false);
        page.OnLButtonDown(p, Qt::NoModifier);
        page.OnMouseMove(p, Qt::NoModifier, true);
        page.OnLButtonUp(p, Qt::NoModifier);
        frame.ExecuteCommand(ID_OUTIL_AUCUN);
    };
    cliquer(ID_OUTIL_RAPPELS, centre);
    const int index = doc.GetDispatchGraphe().FindGrapheIndex(numero);
    if (const auto point = PointDiphasique(doc, index); point && frame.IsCommandEnabled(ID_OUTIL_MOMENTS)) {
        CGraphe* rendu = page.GetOutils().GetRenderer();
        const CPoint p = page.DocToClient(rendu->ValeurToPixel(CGraphe::kAxeY, point->first, point->second));
        const MessageRecorder messages;
        cliquer(ID_OUTIL_MOMENTS, QPoint(p.x, p.y));
        for (const std::string& m : messages.Texts())
            lus.push_back({"message du moment chimique", m});
    }

    ScopedDialogRunner statistiques([&](QDialog& d) {
        // Each tab's table, read and copied; the last one goes to the spreadsheet ("Transférer dans le tableur").
        auto& dialogue = dynamic_cast<CDLOGStatistiques&>(d);
        auto* copier = d.findChild<QPushButton*>(QStringLiteral("1168"));
        auto* transfert = d.findChild<QPushButton*>(QStringLiteral("1166"));
        for (int onglet = 0; onglet < dialogue.GetOnglets()->count(); ++onglet) {
            dialogue.GetOnglets()->setCurrentIndex(onglet);
            TextesDe(d, "Statistiques...", lus);
            if (!copier) continue;
            QApplication::clipboard()->clear();
            copier->click();
            lus.push_back({"copie des statistiques", QApplication::clipboard()->text().toStdString()});
        }
        if (transfert && transfert->isEnabled()) transfert->click();
        d.reject();
        return int(QDialog::Rejected);
    });
    page.OnCommand(ID_STATISTIQUES);
    if (frame.GetActivePage() && frame.GetActivePage() != &page) {
        TextesDe(*frame.GetActivePage(), "tableur", lus);
        PageGraphe(frame);
    }
    page.SelectGraphe(numero);
    const CDataGraphe* lu = doc.GetVuesEleve().GrapheLu(doc, numero);
    for (int i = 0; lu && i < lu->GetConstruction().m_nbMoments; ++i) {
        page.GetOutils().m_iMoment = i;
        ScopedDialogRunner proprietes([&](QDialog& d) {
            TextesDe(d, "Propriétés du moment", lus);
            d.reject();
            return int(QDialog::Rejected);
        });
        page.OnCommand(ID_PROPRIETES_MOMENT);
    }
}

// Every text the graph page shows of the document and every copy it makes of it. With construire, the
// reader also constructs on each graph and reads the results (which changes the document).
std::vector<Lu> StudentModeSweepTest::Lire(CMolvariaApp& app, bool construire) {
    CMainFrame& frame = *app.GetMainFrame();
    CMolvariaDoc& doc = *app.GetDocument();
    CFormGraphe& page = PageGraphe(frame);
    std::vector<Lu> lus;
    const auto textes = [&](RecordingGraphics& g, const std::string& ou) {
        for (const auto& appel : g.calls)
            if (!appel.text.empty()) lus.push_back({ou, appel.text});
    };
    {
        RecordingGraphics ecran;
        page.DrawPage(ecran, 0);
        textes(ecran, "page graphe");
    }
    for (int p = 1; p <= doc.GetPageCount(); ++p) {
        RecordingGraphics impression;
        page.DrawPage(impression, 1, p);
        textes(impression, "impression");
    }
    const auto lireDialogue = [&](const char* ou) {
        return [&lus, ou](QDialog& d) {
            TextesDe(d, ou, lus);
            d.reject();
            return int(QDialog::Rejected);
        };
    };
    for (int i = 0; i < doc.GetGrapheCount(); ++i) {
        const int numero = doc.GetDispatchGraphe().GetAt(i)->m_numero;
        page.SelectGraphe(numero);
        Peindre(frame);
        // Its copies.
        QApplication::clipboard()->clear();
        page.OnCommand(ID_COPIE_VECTORIELLE);
        if (const QMimeData* mime = QApplication::clipboard()->mimeData())
            lus.push_back({"copie SVG", SansEntites(mime->data(QStringLiteral("image/svg+xml")).toStdString())});
        // Its dialogs, each cancelled.
        const std::pair<int, const char*> dialogues[] = {{ID_PRESENTATION, "Présentation..."},
                                                         {ID_AXE_Y, "Axe Y..."},
                                                         {ID_AXE_YY, "Axe YY..."},
                                                         {ID_ECHELLES, "Echelles..."},
                                                         {ID_LEGENDES, "Légendes du graphe..."}};
        for (const auto& [id, ou] : dialogues) {
            if (!frame.IsCommandEnabled(id)) continue;
            ScopedDialogRunner runner(lireDialogue(ou));
            page.OnCommand(id);
        }
        // Each curve's legend, as a click on its entry opens it.
        const CDataGraphe* lu = doc.GetVuesEleve().GrapheLu(doc, numero);
        for (int k = 0; lu && k < lu->m_courbes.GetSize() && k < 4; ++k) {
            ScopedDialogRunner runner(lireDialogue("légende d'une courbe"));
            OuvreLegendeCourbe(doc, numero, k, &page);
        }
        // The cursor's coordinates in the middle of the plot.
        if (const CGraphe* r = page.GetOutils().GetRenderer()) {
            frame.ExecuteCommand(ID_OUTIL_COORDONNEES);
            const CPoint c = page.DocToClient({(r->m_trace.left + r->m_trace.right) / 2,
                                               (r->m_trace.top + r->m_trace.bottom) / 2});
            if (auto statut = page.GetOutils().SurvolPointeur(c).statut) lus.push_back({"curseur", *statut});
            frame.ExecuteCommand(ID_OUTIL_AUCUN);
        }
    }
    // The page's objects copied in vector mode (the graphs' labels among them).
    page.OnCommand(ID_MODE_VECTEUR);
    for (const auto& objet : doc.GetObjects())
        if (objet->m_page == doc.GetCurrentPage()) page.SelectObjet(objet.get(), true);
    if (page.CopieSelection()) {
        const QByteArray octets = QApplication::clipboard()->mimeData()->data(QString::fromLatin1(CFormGraphe::kFormatPrive));
        lus.push_back({"copie des objets", QString::fromLatin1(octets).toStdString()});
    }
    page.OnCommand(ID_MODE_GRAPHE);

    if (construire)
        for (int i = 0; i < doc.GetGrapheCount(); ++i) {
            const int numero = doc.GetDispatchGraphe().GetAt(i)->m_numero;
            page.SelectGraphe(numero);
            Peindre(frame);
            Construire(app, page, numero, lus);
        }
    return lus;
}

// The graphs' titles and curve captions as the document stores them.
std::vector<std::string> TextesStockes(CMolvariaDoc& doc) {
    std::vector<std::string> textes;
    for (int i = 0; i < doc.GetGrapheCount(); ++i) {
        const CDataGraphe& g = *doc.GetDispatchGraphe().GetAt(i);
        textes.push_back(g.GetTitre());
        for (int k = 0; k < g.m_courbes.GetSize(); ++k)
            textes.push_back(g.m_courbes[k].GetLegende().GetNom());
    }
    return textes;
}

// The presentation, the legends and each curve's legend of every graph, confirmed as shown; the page painted.
void StudentModeSweepTest::Valider(CMolvariaApp& app) {
    CMainFrame& frame = *app.GetMainFrame();
    CMolvariaDoc& doc = *app.GetDocument();
    CFormGraphe& page = PageGraphe(frame);
    ScopedDialogRunner valider([](QDialog& d) {
        d.accept();
        return d.result();
    });
    for (int i = 0; i < doc.GetGrapheCount(); ++i) {
        const int numero = doc.GetDispatchGraphe().GetAt(i)->m_numero;
        page.SelectGraphe(numero);
        page.OnCommand(ID_PRESENTATION);
        page.OnCommand(ID_LEGENDES);
        const CDataGraphe* lu = doc.GetVuesEleve().GrapheLu(doc, numero);
        for (int k = 0; lu && k < lu->m_courbes.GetSize(); ++k)
            OuvreLegendeCourbe(doc, numero, k, &page);
        Peindre(frame);
    }
}

// Where the texts read hold a form of the planted value or name: where and what.
std::string Traces(const Plante& plante, const std::vector<Lu>& lus) {
    std::string trouve;
    for (const Lu& l : lus)
        for (const std::string& forme : plante)
            if (l.texte.find(forme) != std::string::npos) trouve += l.ou + " : " + l.texte.substr(0, 300) + "\n";
    return trouve;
}

std::string Traces(const std::vector<Plante>& plantes, const std::vector<Lu>& lus) {
    std::string trouve;
    for (const Plante& p : plantes)
        trouve += Traces(p, lus);
    return trouve;
}

// The phase compositions a chemical moment reads on the document's binary diagram when the diagram is hidden, as
// the statistics and the moment's dialog write them.
std::vector<Plante> Compositions(CMolvariaDoc& doc) {
    for (int i = 0; i < doc.GetGrapheCount(); ++i) {
        const auto point = PointDiphasique(doc, i);
        const auto* binaire = dynamic_cast<const CBinaire*>(doc.GetSimulationInGraphe(kTypeBinaire, i));
        double x1 = 0, x2 = 0;
        if (!point || !binaire || !binaire->IsDiagrammeCache() || !binaire->GetCompositionsPhases(point->first, point->second, x1, x2)) continue;
        return {{TexteCelluleStatistique(x1), FormatNombre(x1, 0, 3)},
                {TexteCelluleStatistique(x2), FormatNombre(x2, 0, 3)}};
    }
    return {};
}

TEST_F(StudentModeSweepTest, StudentModeSweepReadsNoHiddenValueOnTheGraphPage) {
    // The teacher's documents, and the teacher's password: student mode asks for one first.
    Seance({}, [&](CMolvariaApp& app) {
        ASSERT_TRUE(app.SetMotPasse("prof"));
        for (const Cas& c : LesCas()) {
            SCOPED_TRACE(c.nom);
            Preparer(app, c);
        }
        // The program starts in student mode from now on.
        app.GetMainFrame()->GetModeBox()->setCurrentIndex(1);
        app.GetMainFrame()->OnModeChange();
        ASSERT_EQ(GetUserMode(), kModeEleve);
    });

    for (const Cas& c : LesCas()) {
        SCOPED_TRACE(c.nom);
        const std::string document = Document(c);
        const std::string stocke = Fichier(document);
        std::vector<Plante> plantes = c.plantes;
        std::vector<Plante> caches = c.plantes;
        caches.insert(caches.end(), c.ailleurs.begin(), c.ailleurs.end());
        const QString chemin = QString::fromStdString(document);
        ScopedOpenFileNameRunner choisir([&](QWidget*, const QString&, const QString&, const QString&) { return chemin; });
        Seance({chemin}, [&](CMolvariaApp& app) {
            CMainFrame& frame = *app.GetMainFrame();
            CMolvariaDoc& doc = *app.GetDocument();
            ASSERT_EQ(GetUserMode(), kModeEleve);
            const std::vector<Plante> compositions = Compositions(doc);
            plantes.insert(plantes.end(), compositions.begin(), compositions.end());
            caches.insert(caches.end(), compositions.begin(), compositions.end());
            // Read as shown, then constructed on. What is shown changes nothing the document would store, nor
            // its modified flag (the document as opened, saved before and after, gives the same bytes).
            const auto eleve = [&](const char* par) {
                SCOPED_TRACE(par);
                ASSERT_EQ(doc.GetPathName(), document);
                const std::string avant = (m_racine / "avant.mvr").string();
                const std::string apres = (m_racine / "apres.mvr").string();
                ASSERT_TRUE(doc.OnSaveDocument(avant));
                EXPECT_EQ(Traces(caches, Lire(app, false)), "");
                EXPECT_FALSE(doc.IsModified());
                ASSERT_TRUE(doc.OnSaveDocument(apres));
                EXPECT_TRUE(Fichier(avant) == Fichier(apres)) << "showing the student's copy changed the document";
                // The graph dialogs confirmed as shown keep the titles and captions the teacher stored.
                const std::vector<std::string> stockes = TextesStockes(doc);
                Valider(app);
                EXPECT_EQ(TextesStockes(doc), stockes);
                const std::vector<Lu> construit = Lire(app, true);
                EXPECT_EQ(Traces(caches, construit), "");
                // On a hidden diagram the moments tool says it has nothing to read.
                const bool dit = std::any_of(construit.begin(), construit.end(), [](const Lu& l) {
                    return l.ou == "message du moment chimique" && l.texte == COutilsGraphe::kMomentIllisible;
                });
                EXPECT_EQ(dit, !compositions.empty());
                doc.SetModifiedFlag(false);
            };
            eleve("la ligne de commande");
            app.OnFileNew();
            frame.ExecuteCommand(ID_FILE_OPEN);
            eleve("Ouvrir");
            app.OnFileNew();
            app.OnOpenRecentFile(0);
            eleve("les fichiers récents");

            // In the teacher's hands, then switched to student mode with the document open.
            SetUserMode(kModeProf);
            frame.SendHint(kHintModeUtilisateur);
            app.OnFileNew();
            app.OpenFile(document);
            PageGraphe(frame);
            frame.GetModeBox()->setCurrentIndex(1);
            frame.OnModeChange();
            ASSERT_EQ(GetUserMode(), kModeEleve);
            eleve("le passage en mode élève");

            // The control: the teacher reads each planted value and name.
            SetUserMode(kModeProf);
            frame.SendHint(kHintModeUtilisateur);
            app.OnFileNew();
            app.OpenFile(document);
            const std::vector<Lu> prof = Lire(app, true);
            for (const Plante& p : plantes)
                EXPECT_NE(Traces(p, prof), "") << "the teacher reads " << p.front() << " nowhere";
            SetUserMode(kModeEleve);
        });
        EXPECT_TRUE(Fichier(document) == stocke) << "the teacher's file was written";
    }
}

} // namespace
