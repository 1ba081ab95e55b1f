// What the graph page offers and keeps when a page holds several graphs: the plot menu offers every graph, a plot
// goes to the graph chosen, an axis dialog opens on the quantity its graph shows and a new quantity takes its own
// range; fewer frames are asked about first and undone like the other page commands.

#include "core/app/TypesEtude.h"
#include "core/document/MolvariaDoc.h"
#include "core/drawing/DrawActions.h"
#include "core/drawing/UndoManager.h"
#include "core/graph2d/AxesEtude.h"
#include "core/graph2d/Construction.h"
#include "core/graph2d/StatistiquesGraphe.h"
#include "core/graph2d/DataCourbe.h"
#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/DispatchGraphe.h"
#include "core/graphpage/DispositionGraphes.h"
#include "core/platform/ArchiveBytes.h"
#include "core/platform/Message.h"
#include "core/studies/titration/Dosage.h"
#include "gui/app/CmdUI.h"
#include "gui/app/CommandIds.h"
#include "gui/app/PageTable.h"
#include "gui/graph2d/CommandesFormGraphe.h"
#include "gui/graph2d/FormGraphe.h"
#include "gui/platform/QuestionAffichee.h"
#include "gui/studies/common/DLOGReseau.h"
#include "gui/studies/common/FormEtude.h"
#include "gui/studies/common/ReglagesEtudes.h"
#include "gui/studies/kinetics/DLOGGrapheCinetiqueAxes.h"
#include "gui/studies/thermo/DialoguesEquilibre.h"
#include "gui/studies/titration/DLOGGrapheDosageAxes.h"
#include "gui/ui/DialogRunner.h"

#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The layout dialog answers with the arrangement it is given.
class DispositionChoisie : public CGrapheDialogues {
public:
    explicit DispositionChoisie(DispositionGraphes reponse) : m_reponse(reponse) {}
    std::optional<DispositionGraphes> PageGraphe(QWidget*, int, DispositionGraphes) override { return m_reponse; }

private:
    DispositionGraphes m_reponse;
};

class GraphPageChoicesTest : public PagesProgrammeFixture {
protected:
    void SetUp() override {
        PagesProgrammeFixture::SetUp();
        m_managerAvant = SetUndoManager(&m_manager);
    }
    void TearDown() override {
        m_document->OnNewDocument();
        SetUndoManager(m_managerAvant);
        PagesProgrammeFixture::TearDown();
    }

    int Id(const char* compose) { return Base().GetComposeListe()->GetIdByNom(compose); }
    // HCl titrated by sodium hydroxide.
    CDosage Acide() { return DosageSimple("Dosage de HCl", Id("HCl"), 0.0437, Id("NaOH"), 0.1); }

    CFormGraphe& PageGraphe() {
        m_frame->OnModuleGraphe2D();
        return *static_cast<CFormGraphe*>(m_frame->FindPage(PAGE_GRAPHE));
    }
    // "Nb. graphe..." answered with that arrangement.
    void Disposition(DispositionGraphes d) {
        CFormGraphe& p = PageGraphe();
        p.SetDialogues(std::make_unique<DispositionChoisie>(d));
        p.DispositionGraphes();
    }
    // The main window's "Tracer" menu as the user opens it: its items shown, and which of them can be chosen.
    QMenu* MenuTracer() {
        for (QAction* a : m_frame->menuBar()->actions())
            if (a->text() == QStringLiteral("&Tracer")) return a->menu();
        return nullptr;
    }
    QStringList Articles(bool actifs) {
        QMenu* menu = MenuTracer();
        EXPECT_NE(menu, nullptr);
        if (!menu) return {};
        emit menu->aboutToShow();
        QStringList textes;
        for (QAction* a : menu->actions())
            if (!a->isSeparator() && a->isVisible() && (!actifs || a->isEnabled())) textes << a->text();
        return textes;
    }
    QAction* Article(const QString& texte) {
        for (QAction* a : MenuTracer()->actions())
            if (a->text() == texte) return a;
        return nullptr;
    }
    CDataGraphe& Graphe(int i) { return *m_document->GetDispatchGraphe().GetAt(i); }
    std::vector<std::vector<std::uint8_t>> Octets() {
        std::vector<std::vector<std::uint8_t>> octets;
        for (int i = 0; i < m_document->GetGrapheCount(); ++i)
            octets.push_back(ArchiveBytes(Graphe(i)));
        return octets;
    }

    CUndoManager m_manager;
    CUndoManager* m_managerAvant = nullptr;
};

// "Réseau...", three rows of the first parameter named so, "Valider".
void Famille(CFormEtude& p, const char* parametre, const std::vector<const char*>& valeurs) {
    ScopedDialogRunner runner([&](QDialog& d) {
        auto* reseau = dynamic_cast<CDLOGReseau*>(&d);
        if (!reseau) return int(QDialog::Rejected);
        if (reseau->GetOnglets()) reseau->GetOnglets()->setCurrentIndex(1);
        auto* choix = static_cast<QComboBox*>(reseau->Controle(CDLOGReseau::kIdChoix));
        choix->setCurrentIndex(choix->count() - 1);
        static_cast<QSpinBox*>(reseau->Controle(CDLOGReseau::kIdLignes))->setValue(static_cast<int>(valeurs.size()));
        static_cast<QPushButton*>(reseau->Controle(CDLOGReseau::kIdCompleter))->click();
        int colonne = -1;
        for (int i = 1; i + 1 < choix->count() && colonne < 0; ++i)
            if (choix->itemText(i).startsWith(QString::fromUtf8(parametre))) colonne = i - 1;
        EXPECT_GE(colonne, 0) << parametre;
        for (std::size_t l = 0; l < valeurs.size(); ++l)
            reseau->GetGrille()->SetCellText(colonne, static_cast<int>(l), valeurs[l]);
        d.accept();
        return d.result();
    });
    p.OnCommand(CFormEtude::kReseau);
}

} // namespace

// Two graphs from "Nb. graphe...", a third drawn with the graph tool, a fourth pasted from another document: the
// plot menu offers each, and each plot goes to the graph chosen; once "Tous les graphes" was chosen and then one
// graph again, a family's "Valider" redraws that graph only.
TEST_F(GraphPageChoicesTest, PlotMenuListsEveryGraph_TwoThreeFourGraphsAndAPastedFrame) {
    CFormEtude& p = Preparer(kTypeDosage, [&](CMolvariaDoc& doc) { doc.SetDosage(Acide()); });
    const int id = p.Simulation().GetID();
    ASSERT_GE(id, 0);
    EXPECT_EQ(Articles(false), (QStringList{"Tous les graphes", "Graphe n°1"}));

    // The other document's frame and its graph, as "Copier" puts them on the clipboard.
    CMolvariaDoc autre;
    autre.OnNewDocument();
    // A graph's data alone has no frame on the page: the layout gives it one.
    ASSERT_TRUE(AppliqueDisposition(autre, {1, 1}));
    autre.GetDispatchGraphe().GetAt(0)->SetTitre("Graphe d'ailleurs");
    std::vector<CDrawObj*> copie;
    for (const auto& o : autre.GetObjects())
        if (dynamic_cast<CDrawGraphe*>(o.get())) copie.push_back(o.get());
    ASSERT_EQ(copie.size(), 1u);
    const std::vector<std::uint8_t> presse = EcrireObjetsCollage(copie);

    struct Etape {
        const char* nom;
        std::function<void()> faire;
    };
    const Etape etapes[] = {
        {"two graphs from the layout", [&] { Disposition({2, 1}); }},
        {"a third drawn with the graph tool",
         [&] {
             // What the graph tool leaves on the page: a frame for a new number and its graph.
             const int numero = m_document->GetMaxGrapheNumber() + 1;
             m_document->AddObject(std::make_unique<CDrawGraphe>(CRect(-380, 60, -50, -170), numero));
             m_document->AddGraphe(numero);
         }},
        {"a fourth pasted from another document",
         [&] {
             CFormGraphe& g = PageGraphe();
             g.FaireAction(std::make_unique<CPasteAction>(&g, commandes_graphe::kActionCollage, CDonneesCollage(presse)));
         }},
    };
    QStringList attendus = {"Tous les graphes", "Graphe n°1"};
    for (const Etape& e : etapes) {
        SCOPED_TRACE(e.nom);
        e.faire();
        const int n = m_document->GetGrapheCount();
        attendus << QStringLiteral("Graphe n°%1").arg(n);
        ASSERT_EQ(attendus.size(), n + 1);
        CFormEtude& etude = Page(kTypeDosage);
        EXPECT_EQ(Articles(false), attendus);
        EXPECT_EQ(Articles(true), attendus);
        // The study page's own menu offers the same graphs.
        for (QAction* a : etude.GetMenuGraphe()->actions()) {
            if (a->isSeparator()) continue;
            CCmdUI ui(a->data().toInt());
            ASSERT_TRUE(etude.OnUpdateCommand(ui));
            const bool offert = attendus.contains(a->text().remove(QLatin1Char('&')));
            if (a->data().toInt() != ID_TRACER_CHOISI) {
                EXPECT_EQ(ui.IsEnabled(), offert) << a->text().toStdString();
            }
        }

        // The newest graph chosen: it shows the titration, the others are left as they were.
        const auto avant = Octets();
        Article(attendus.last())->trigger();
        ASSERT_EQ(m_document->GetGrapheCount(), n);
        EXPECT_TRUE(Graphe(n - 1).HasSimulation(id));
        for (int i = 0; i + 1 < n; ++i)
            EXPECT_EQ(ArchiveBytes(Graphe(i)), avant[static_cast<std::size_t>(i)]) << "graph " << i + 1;
    }

    // "Tous les graphes": every graph shows it.
    Page(kTypeDosage);
    Article(QStringLiteral("Tous les graphes"))->trigger();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Graphe(i).HasSimulation(id)) << "graph " << i + 1;
    m_document->ReplotGraphe(1);
    m_document->ReplotGraphe(3);

    // Graph 1 chosen again, then a family: graph 1 shows the family, the other three stay as they were.
    CFormEtude& etude = Page(kTypeDosage);
    Article(QStringLiteral("Graphe n°1"))->trigger();
    EXPECT_EQ(etude.property("grapheChoisi").toInt(), 0);
    const auto avant = Octets();
    Famille(Page(kTypeDosage), "[HCl]", {"0,02", "0,05", "0,08"});
    EXPECT_EQ(Graphe(0).m_courbes.GetSize(), 3);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(ArchiveBytes(Graphe(i)), avant[static_cast<std::size_t>(i)]) << "graph " << i + 1;
}

namespace {

// The axes an axis dialog shows as it opens, read from whichever study's dialog it is.
struct AxesMontres {
    std::string dialogue;
    CDataAxe x, y, yy;
    int modeYY = -1;
    bool lu = false;
};

// A dialog writes only what it offers to change: the rest is the graph's own, as the page reads it back.
AxesMontres LitDialogue(QDialog& d, const CDataGraphe& graphe) {
    AxesMontres m;
    m.x = graphe.GetAxeX();
    m.y = graphe.GetAxeY();
    m.yy = graphe.GetAxeYY();
    m.dialogue = d.metaObject()->className();
    m.lu = true;
    if (auto* a = dynamic_cast<CDLOGGrapheDosageAxeY*>(&d))
        a->GetDonnees(m.x, m.y);
    else if (auto* b = dynamic_cast<CDLOGGrapheDosageAxeYY*>(&d))
        b->GetDonnees(m.yy, m.modeYY);
    else if (auto* c = dynamic_cast<CDLOGGrapheDosageAutomatiqueAxeY*>(&d))
        c->GetDonnees(m.x, m.y);
    else if (auto* e = dynamic_cast<CDLOGGrapheDosageAutomatiqueAxeYY*>(&d))
        e->GetDonnees(m.yy, m.modeYY);
    else if (auto* f = dynamic_cast<CDLOGGrapheCinetiqueAxeYY*>(&d))
        f->GetDonnees(m.yy, m.modeYY);
    else if (auto* g = dynamic_cast<CDLOGGrapheCinetiqueAxeY*>(&d))
        g->GetDonnees(m.y);
    else if (auto* h = dynamic_cast<CDLOGGrapheMecanismeAxeYY*>(&d))
        h->GetDonnees(m.yy, m.modeYY);
    else if (auto* i = dynamic_cast<CDLOGGrapheMecanismeAxeY*>(&d))
        i->GetDonnees(m.x, m.y);
    else if (auto* j = dynamic_cast<CDLOGGrapheEquilibreAxeYY*>(&d))
        j->GetDonnees(m.yy, m.modeYY);
    else if (auto* k = dynamic_cast<CDLOGGrapheEquilibreAxeY*>(&d))
        k->GetDonnees(m.x, m.y);
    else
        m.lu = false;
    return m;
}

bool Brute(int transformation) {
    return transformation == -1 || transformation == 1000;
}

// The same quantity, in the same form, of the same curves.
void MemeGrandeur(const CDataAxe& montre, const CDataAxe& graphe, const char* axe) {
    SCOPED_TRACE(axe);
    EXPECT_EQ(montre.m_grandeur, graphe.m_grandeur);
    if (!(Brute(montre.m_transformation) && Brute(graphe.m_transformation))) {
        EXPECT_EQ(montre.m_transformation, graphe.m_transformation);
    }
    // Every curve of a quantity drawn without a choice of species: a dialog offering no choice writes none.
    if (!(graphe.GetListeCourbes() == "tous" && montre.GetListeCourbes().empty())) {
        EXPECT_EQ(montre.GetListeCourbes(), graphe.GetListeCourbes());
    }
}

} // namespace

// Every study whose graph has axis dialogs, plotted as its page plots it: "Axe Y..." and "Axe YY..." open on
// what the graph shows, the general titration's log[Ag+] included.
TEST_F(GraphPageChoicesTest, PlotMenuListsEveryGraph_AxisDialogsOpenOnTheShownQuantity) {
    struct Etude {
        const char* nom;
        int code;
        std::function<void(CMolvariaDoc&)> etude;
        const char* dialogueY;
    };
    const auto dosage = [this](int type, std::vector<std::pair<const char*, double>> becher, const char* burette) {
        return [=, this](CMolvariaDoc& doc) {
            CDosage d = DosageSimple("Dosage", Id(becher[0].first), becher[0].second, Id(burette), 0.1);
            d.SetTypeDosage(type);
            for (std::size_t i = 1; i < becher.size(); ++i)
                d.m_becher.Add(CSelection(Id(becher[i].first), 0, becher[i].second, 0, 0));
            d.m_constantes.SetFromSelections(d.m_becher, d.m_burette, true);
            doc.SetDosage(d);
        };
    };
    const Etude etudes[] = {
        {"silver titration", kTypeDosage, dosage(kDosageGeneral, {{"NaCl", 0.1}, {"(CrO4)2-", 0.005}}, "AgNO3"),
         "CDLOGGrapheDosageAutomatiqueAxeY"},
        // The titration page plots an acid-base titration as a general one: the pH among the general quantities.
        {"acid-base titration", kTypeDosage, dosage(kDosageAcide, {{"HCl", 0.05}}, "NaOH"),
         "CDLOGGrapheDosageAutomatiqueAxeY"},
        {"redox titration", kTypeDosage, dosage(kDosageRedox, {{"Fe2+", 0.1}}, "Ce4+"), "CDLOGGrapheDosageRedoxAxeY"},
        {"kinetics", kTypeCinetique, [](CMolvariaDoc& doc) { doc.SetCinetique(reglages::DecompositionN2O5(0.1)); },
         "CDLOGGrapheCinetiqueAxeY"},
        {"mechanism", kTypeMecanisme,
         [](CMolvariaDoc& doc) { doc.SetSimulation(KindSimulation::mecanisme, MecanismePremierOrdre()); },
         "CDLOGGrapheMecanismeAxeY"},
        {"equilibrium", kTypeEquilibre, [](CMolvariaDoc& doc) { doc.SetEquilibre(reglages::Dimerisation()); },
         "CDLOGGrapheEquilibreAxeY"},
    };
    for (const Etude& e : etudes) {
        SCOPED_TRACE(e.nom);
        Preparer(e.code, e.etude);
        CFormGraphe& g = PageGraphe();
        const CDataGraphe& graphe = Graphe(0);
        ASSERT_GT(graphe.m_courbes.GetSize(), 0);
        AxesMontres montres;
        ScopedDialogRunner runner([&](QDialog& d) {
            montres = LitDialogue(d, graphe);
            return int(QDialog::Rejected);
        });
        g.OnCommand(commandes_graphe::ID_AXE_Y);
        ASSERT_TRUE(montres.lu) << montres.dialogue;
        EXPECT_EQ(montres.dialogue, e.dialogueY);
        if (e.code != kTypeCinetique) MemeGrandeur(montres.x, graphe.GetAxeX(), "abscissa");
        MemeGrandeur(montres.y, graphe.GetAxeY(), "ordinate");

        montres = {};
        g.OnCommand(commandes_graphe::ID_AXE_YY);
        ASSERT_TRUE(montres.lu) << montres.dialogue;
        EXPECT_EQ(montres.modeYY, graphe.GetInfoGraphe().m_modeYY);
        if (graphe.GetInfoGraphe().m_modeYY == 2) MemeGrandeur(montres.yy, graphe.GetAxeYY(), "secondary ordinate");
    }
}

// "Axe Y..." from the pH of a titration to dpH/dV, then to the conductivity: each takes its own range (the peak is
// not cut at 14, the conductivity not squashed in 0-14). The line drawn in pH units is asked about (Oui / Annuler,
// "Annuler" first): refused, nothing changes; accepted, it goes with its equation box.
TEST_F(GraphPageChoicesTest, PlotMenuListsEveryGraph_ChangeOfQuantityRescales) {
    Preparer(kTypeDosage, [&](CMolvariaDoc& doc) { doc.SetDosage(Acide()); });
    CFormGraphe& g = PageGraphe();
    CDataGraphe& graphe = Graphe(0);
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    m_document->ReplotGraphe(0);
    graphe.GetRange(xmin, xmax, ymin, ymax);
    ASSERT_EQ(ymax, 14.0) << "the pH on its own range";
    CConstruction& c = graphe.GetConstruction();
    c.AddDroite(4.0, 2.0, 4.0, 12.0);
    c.AddCoefficientsDroite(0, kPenteDroiteVerticale, 4.0);
    c.AddCoefficientsDroite(1, kPenteDroiteVerticale, 4.0);

    const auto choisit = [&](const char* texte) {
        return ScopedDialogRunner([texte](QDialog& d) {
            // The quantity from its list, then its form among the buttons.
            for (QComboBox* liste : d.findChildren<QComboBox*>())
                if (const int i = liste->findText(QString::fromUtf8(texte)); i >= 0) liste->setCurrentIndex(i);
            for (QRadioButton* r : d.findChildren<QRadioButton*>())
                if (r->text() == QString::fromUtf8(texte)) r->click();
            d.accept();
            return d.result();
        });
    };
    {
        // The question as it shows: "Annuler" is the default, and it keeps the graph as it was (as drawn: the
        // question lets the page paint).
        g.grab();
        const std::vector<std::uint8_t> avant = ArchiveBytes(graphe);
        auto runner = choisit("dpH/dV");
        const QuestionAffichee question = RepondueParEntree([&] { g.OnCommand(commandes_graphe::ID_AXE_Y); });
        EXPECT_EQ(question.texte, QString::fromUtf8(kQuestionEffacerConstructions));
        EXPECT_EQ(question.boutons, (QStringList{QStringLiteral("Annuler"), QStringLiteral("Oui")}));
        EXPECT_EQ(question.defaut, QStringLiteral("Annuler"));
        EXPECT_EQ(ArchiveBytes(graphe), avant);
    }
    struct Cas {
        const char* grandeur;
        int transformation;
        std::function<bool(double, double)> echelle;
    };
    const Cas cas[] = {
        {"dpH/dV", 1100, [](double, double haut) { return haut > 14.0; }},
        {"Conductivité", 1000, [](double, double haut) { return haut < 5.0; }},
        {"pH", 1000, [](double bas, double haut) { return bas >= 0.0 && haut <= 14.0; }},
    };
    bool premier = true;
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.grandeur);
        m_messages.Clear();
        auto runner = choisit(k.grandeur);
        g.OnCommand(commandes_graphe::ID_AXE_Y);
        // Asked once, answered "Oui"; without constructions left nothing is asked.
        EXPECT_EQ(m_messages.Texts().size(), premier ? 1u : 0u);
        premier = false;
        EXPECT_EQ(graphe.GetAxeY().m_transformation, k.transformation);
        EXPECT_EQ(c.m_nbDroites, 0);
        m_document->ReplotGraphe(0);
        graphe.GetRange(xmin, xmax, ymin, ymax);
        EXPECT_TRUE(k.echelle(ymin, ymax)) << ymin << " to " << ymax;
    }
}

namespace {

// Four graphs: what each holds, by the graph's index.
struct Contenu {
    bool courbe = false;
    bool construction = false;
};

} // namespace

// "Nb. graphe..." from four graphs to two and to one: frames whose graphs hold curves or constructions are not
// removed without a question (Oui / Annuler, "Annuler" first), empty ones are; the change is undone and redone
// like the other page commands, graphs coming back with everything on them, and a real file keeps what is shown.
// Frames made again go under the drawings of the page.
TEST_F(GraphPageChoicesTest, FewerFramesAskFirst) {
    struct Cas {
        const char* nom;
        DispositionGraphes vers;
        std::vector<Contenu> contenus;
        bool question;
    };
    const Cas cas[] = {
        {"to two, a curve on graph 3", {2, 1}, {{true, false}, {}, {true, false}, {}}, true},
        {"to one, a construction on graph 2", {1, 1}, {{}, {false, true}, {}, {}}, true},
        {"to two down, curves on the kept graphs only", {1, 2}, {{true, true}, {true, false}, {}, {}}, false},
        {"to one, four empty graphs", {1, 1}, {{}, {}, {}, {}}, false},
    };
    const auto cadres = [this] {
        std::vector<std::pair<int, CRect>> r;
        for (const auto& o : m_document->GetObjects())
            if (auto* f = dynamic_cast<CDrawGraphe*>(o.get())) r.emplace_back(f->m_grapheNumber, f->m_position);
        return r;
    };
    int n = 0;
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        m_document->OnNewDocument();
        PageGraphe().OnInitialUpdate();
        Disposition({2, 2});
        ASSERT_EQ(m_document->GetGrapheCount(), 4);
        for (int i = 0; i < 4; ++i) {
            CDataGraphe& g = Graphe(i);
            g.SetTitre("Graphe " + std::to_string(i + 1));
            if (k.contenus[static_cast<std::size_t>(i)].courbe) {
                auto courbe = std::make_unique<CDataCourbe>(0);
                for (int p = 0; p < 5; ++p)
                    courbe->AddPoint(0, p, p * p + i);
                g.m_courbes.Add(std::move(courbe));
            }
            if (k.contenus[static_cast<std::size_t>(i)].construction) {
                g.GetConstruction().AddRappel(1.5, 2.5);
                g.GetConstruction().AddDroite(0, 1, 2, 5);
            }
        }
        const auto cadresAvant = cadres();
        const auto octetsAvant = Octets();
        const int gardes = k.vers.across * k.vers.down;

        if (k.question) {
            m_messages.Clear();
            m_messages.QueueAnswer(MessageAnswer::cancel);
            Disposition(k.vers);
            EXPECT_EQ(m_messages.Texts(), std::vector<std::string>{kQuestionRetirerCadres});
            EXPECT_EQ(m_messages.Messages().at(0).second, MessageKind::questionReplace);
            EXPECT_EQ(cadres(), cadresAvant);
            EXPECT_EQ(Octets(), octetsAvant);
        }
        m_messages.Clear();
        m_messages.QueueAnswer(MessageAnswer::yes);
        Disposition(k.vers);
        EXPECT_EQ(m_messages.Texts().size(), k.question ? 1u : 0u);
        const auto cadresApres = cadres();
        ASSERT_EQ(static_cast<int>(cadresApres.size()), gardes);
        ASSERT_EQ(m_document->GetGrapheCount(), gardes);
        for (int i = 0; i < gardes; ++i)
            EXPECT_EQ(ArchiveBytes(Graphe(i)), octetsAvant[static_cast<std::size_t>(i)]) << "kept graph " << i + 1;
        const auto octetsApres = Octets();

        m_frame->ExecuteCommand(ID_EDIT_UNDO);
        EXPECT_EQ(cadres(), cadresAvant);
        EXPECT_EQ(Octets(), octetsAvant);
        m_frame->ExecuteCommand(ID_EDIT_REDO);
        EXPECT_EQ(cadres(), cadresApres);
        EXPECT_EQ(Octets(), octetsApres);
        m_frame->ExecuteCommand(ID_EDIT_UNDO);
        EXPECT_EQ(cadres(), cadresAvant);

        // Undone, saved and reopened: the four graphs with what they hold; redone, saved and reopened: the kept ones.
        // A save ends the undo history, so the change is made again to be redone.
        const std::string fichier = QDir(m_dir.path()).filePath(QStringLiteral("Quatre%1.mvr").arg(n++)).toStdString();
        for (const bool refait : {false, true}) {
            SCOPED_TRACE(refait ? "redone" : "undone");
            if (refait) {
                m_messages.QueueAnswer(MessageAnswer::yes);
                Disposition(k.vers);
                m_frame->ExecuteCommand(ID_EDIT_UNDO);
                EXPECT_EQ(cadres(), cadresAvant);
                m_frame->ExecuteCommand(ID_EDIT_REDO);
                EXPECT_EQ(cadres(), cadresApres);
            }
            ASSERT_TRUE(m_document->OnSaveDocument(fichier));
            CMolvariaDoc relu;
            ASSERT_TRUE(relu.OnOpenDocument(fichier));
            const int attendus = refait ? gardes : 4;
            ASSERT_EQ(relu.CountGrapheFrames(), attendus);
            ASSERT_EQ(relu.GetGrapheCount(), attendus);
            for (int i = 0; i < attendus; ++i) {
                const CDataGraphe& g = *relu.GetDispatchGraphe().GetAt(i);
                const Contenu& c = k.contenus[static_cast<std::size_t>(i)];
                EXPECT_EQ(g.GetTitre(), "Graphe " + std::to_string(i + 1));
                EXPECT_EQ(g.m_courbes.GetSize(), c.courbe ? 1 : 0) << "graph " << i + 1;
                EXPECT_EQ(g.GetConstruction().m_nbDroites, c.construction ? 1 : 0) << "graph " << i + 1;
            }
        }
    }

    // Back to four graphs over a drawing made since: the new frames sit under it.
    m_document->AddObject(std::make_unique<CDrawRect>(CRect(-300, 500, 100, 100), -1));
    Disposition({2, 2});
    const auto& objets = m_document->GetObjects();
    ASSERT_FALSE(objets.empty());
    EXPECT_FALSE(dynamic_cast<CDrawGraphe*>(objets.back().get())) << "the drawing stays on top";
    EXPECT_EQ(m_document->CountGrapheFrames(), 4);
}
