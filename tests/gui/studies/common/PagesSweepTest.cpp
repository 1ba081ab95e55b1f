// Every study page walked as a teacher walks it: a typical study set up, computed and plotted; every dialog the
// page, its set-up dialog and the graph's context menu offer confirmed with its defaults, then cancelled; the
// study plotted again; the document saved, reopened and drawn with the same curves. Nothing may crash and Qt
// may not warn about painting. Then every page walked as a new user finds it, nothing set up: each enabled
// button does its job or says why it cannot.

#include "core/app/Options.h"
#include "core/app/TypesEtude.h"
#include "core/collectionfiles/CollectionFile.h"
#include "core/collections/CollectionEtudes.h"
#include "core/document/MolvariaDoc.h"
#include "core/drawing/RecordingGraphics.h"
#include "core/graph2d/AxesEtude.h"
#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/Graphe.h"
#include "core/graphpage/OutilsGraphe.h"
#include "core/numeric/Matrice.h"
#include "core/platform/ArchiveBytes.h"
#include "core/simulation/PresentateurResultats.h"
#include "core/species/DataEspece.h"
#include "core/species/FormulaHelpers.h"
#include "core/species/Selection.h"
#include "core/species/SorvekDataBase.h"
#include "core/species/SystemeRedox.h"
#include "core/studies/crystal/DialoguesCristal.h"
#include "core/studies/kinetics/CinetiqueReaction.h"
#include "core/studies/kinetics/EditionCinetique.h"
#include "core/studies/kinetics/Mecanisme.h"
#include "core/studies/solutions/DiagrammeEpH.h"
#include "core/studies/solutions/EtudeCinRedox.h"
#include "core/studies/solutions/PotpH.h"
#include "core/studies/solutions/Repartition.h"
#include "core/studies/spectro/Spectro.h"
#include "core/studies/thermo/binary/Binaire.h"
#include "core/studies/thermo/equilibrium/Equilibre.h"
#include "core/studies/titration/Dosage.h"
#include "gui/PaintWarningGuard.h"
#include "gui/app/CommandIds.h"
#include "gui/app/PageTable.h"
#include "gui/graph2d/CommandesFormGraphe.h"
#include "gui/graph2d/FormGraphe.h"
#include "gui/studies/DialoguesEtudes.h"
#include "gui/studies/common/DLOGCaracteristiquesEtude.h"
#include "gui/studies/common/EtudesExemples.h"
#include "gui/studies/common/FormEtude.h"
#include "gui/studies/common/GrilleBaseThermo.h"
#include "gui/studies/common/PageEtudeTestSupport.h"
#include "gui/studies/common/PiloteCollection.h"
#include "gui/studies/common/ReglagesEtudes.h"
#include "gui/studies/common/TextesWidget.h"
#include "gui/studies/common/ResultatsEtude.h"
#include "gui/studies/crystal/DLOGCristalVoisins.h"
#include "gui/studies/crystal/FormCristal.h"
#include "gui/studies/kinetics/DLOGCaracteristiquesCinetique.h"
#include "gui/studies/kinetics/DLOGCaracteristiquesMecanisme.h"
#include "gui/studies/kinetics/DLOGGraphe3DCinetique.h"
#include "gui/studies/kinetics/DLOGGrapheCinetiqueAxes.h"
#include "gui/studies/solutions/DLOGCaracteristiquesCinRedox.h"
#include "gui/studies/solutions/DLOGCaracteristiquesPotpH.h"
#include "gui/studies/solutions/DLOGCaracteristiquesRepartition.h"
#include "gui/studies/thermo/DLOGCaracteristiquesEquilibres.h"
#include "gui/studies/thermo/DialoguesEquilibre.h"
#include "gui/studies/thermo/binary/DLOGCaracteristiquesBinaire.h"
#include "gui/studies/thermo/binary/FormBinaire.h"
#include "gui/studies/thermo/calorimetry/DLOGCaracteristiquesCalorimetrie.h"
#include "gui/studies/thermo/calorimetry/FormCalorimetrie.h"
#include "gui/studies/thermo/ellingham/DLOGCaracteristiquesEllingham.h"
#include "gui/studies/titration/DLOGCaracteristiquesDosage.h"
#include "gui/studies/titration/DialoguesDosage.h"
#include "gui/studies/titration/FormDosage.h"
#include "gui/ui/ADExcel.h"
#include "gui/ui/ADGrillesSpeciales.h"
#include "gui/ui/ADTable.h"
#include "gui/ui/DLOGResultat.h"
#include "gui/ui/DialogRunner.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTableWidget>
#include <QTextEdit>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace commandes_graphe;
using namespace reglages;

class PagesSweep;

// One page of the sweep: the study a teacher sets up on it (on the document before the page is shown, or
// through the page's own set-up dialog), and the buttons of the page and of its set-up dialog that open a
// dialog besides those every study page and set-up dialog have.
struct PageBalayee {
    const char* nom;
    int code;
    std::function<void(PagesSweep&)> avant;        // the study handed to the document
    std::function<void(QDialog&)> reglage;         // the set-up dialog filled in, or empty
    std::function<void(PagesSweep&, CFormEtude&)> famille; // a family added besides the common dialogs
    std::vector<int> boutons;                      // the page's own dialog buttons
    std::vector<int> boutonsReglage;               // its set-up dialog's own
};

class PagesSweep : public PagesProgrammeFixture {
public:

protected:
    void SetUp() override {
        PagesProgrammeFixture::SetUp();
        // A paint entered from inside another fails the sweep.
        m_gardePeinture = std::make_unique<PaintWarningGuard>();
    }
    void TearDown() override {
        m_gardePeinture.reset();
        PagesProgrammeFixture::TearDown();
    }

    // The page shown now, painted as the screen paints it and as a grab does.
    void Peindre() {
        QApplication::processEvents();
        if (CPageView* page = m_frame->GetActivePage()) {
            page->repaint();
            page->grab();
            if (auto* graphe = dynamic_cast<CFormGraphe*>(page)) graphe->GetZoomView().viewport()->repaint();
        }
        QApplication::processEvents();
    }

    // The button clicked as a user clicks it: some are tied to their slot, not to the page's commands.
    static void Cliquer(CFormEtude& page, int id) {
        if (auto* b = qobject_cast<QAbstractButton*>(page.Controle(id))) b->click();
        else page.OnCommand(id);
    }

    CFormEtude* PageEtude(int code) {
        m_frame->ShowStudyPage(code);
        Peindre();
        return dynamic_cast<CFormEtude*>(m_frame->FindPage(FindPageByStudyCode(code)->pageId));
    }
    static bool Offert(CFormEtude& page, int id) {
        QWidget* c = page.Controle(id);
        return c && c->isEnabled() && c->isVisibleTo(&page);
    }

    // The sweep's pass answers the dialog a command opens; the dialogs that one opens in turn are answered as
    // m_imbriqueConfirme says.
    int Repondre(QDialog& d, bool confirmer) {
        const bool imbrique = m_profondeur > 0;
        if (!imbrique) ++m_dialogues;
        ++m_profondeur;
        const int r = (imbrique ? m_imbriqueConfirme : confirmer) ? Confirmer(d) : Annuler(d);
        --m_profondeur;
        return r;
    }

    // Answers a dialog as a user keeping its defaults: the set-up dialog's own dialogs are opened, confirmed
    // and cancelled first. A collection is only looked at: the sweep stores nothing in the user's collections.
    int Confirmer(QDialog& d) {
        m_ouverts.insert(d.metaObject()->className());
        if (std::string(d.metaObject()->className()).find("Collection") != std::string::npos)
            return QDialog::Rejected;
        if (dynamic_cast<CDLOGCaracteristiquesEtude*>(&d)) {
            using Dlg = CDLOGCaracteristiquesEtude;
            // The kinetic parameters' assistant shows while a system is looked at; its edit is left after.
            auto* cinRedox = dynamic_cast<CDLOGCaracteristiquesCinRedox*>(&d);
            if (cinRedox && cinRedox->GetGrille()->GetNumberRows() > 0) cinRedox->OnClicGrille(0);
            std::vector<int> boutons = {Dlg::kMessage, Dlg::kBaseDonnees, Dlg::kCollection, Dlg::kCache};
            if (m_cas) boutons.insert(boutons.end(), m_cas->boutonsReglage.begin(), m_cas->boutonsReglage.end());
            for (int id : boutons) {
                auto* b = d.findChild<QPushButton*>(QString::number(id));
                if (!b || !b->isEnabled() || !b->isVisibleTo(&d)) continue;
                m_boutonsReglageOfferts.insert(id);
                for (bool confirmer : {true, false}) {
                    m_imbriqueConfirme = confirmer;
                    b->click();
                }
                m_imbriqueConfirme = true;
            }
            if (cinRedox) cinRedox->OnAnnuler();
        }
        Remplir(d);
        d.accept();
        if (d.result() != QDialog::Accepted) {
            m_refus.insert(d.metaObject()->className());
            d.reject();
        }
        return d.result();
    }
    // The dialogs whose defaults leave a choice to the user by design get one as a teacher makes it.
    static void Remplir(QDialog& d) {
        // A surface over time needs its second parameter: the first of the study's, the rate constant k1.
        if (auto* s = dynamic_cast<CDLOGGraphe3DCinetiqueBase*>(&d); s && s->GetParametre()->currentIndex() == 0) {
            s->GetParametre()->setCurrentIndex(1);
            s->findChild<QRadioButton*>(QStringLiteral("3053"))->setChecked(true);
            for (auto [id, texte] : {std::pair{3049, "0,05"}, std::pair{3050, "0,2"}, std::pair{3055, "3"}})
                s->Champ(id)->setText(QString::fromUtf8(texte));
        }
    }
    int Annuler(QDialog& d) {
        m_ouverts.insert(d.metaObject()->className());
        d.reject();
        return QDialog::Rejected;
    }

    // Runs the command once confirmed, once cancelled, painting what it leaves shown each time.
    void ConfirmerPuisAnnuler(const std::function<void()>& commande) {
        for (bool confirmer : {true, false}) {
            ScopedDialogRunner runner([this, confirmer](QDialog& d) { return Repondre(d, confirmer); });
            commande();
            Peindre();
        }
    }

    // The graph page's context menu on the current graph's plot, choosing the command.
    void MenuGraphe(int commande) {
        m_frame->OnModuleGraphe2D();
        Peindre();
        auto* g = static_cast<CFormGraphe*>(m_frame->FindPage(PAGE_GRAPHE));
        g->SelectGraphe(0);
        const CGraphe* r = g->GetOutils().GetRenderer();
        ASSERT_NE(r, nullptr) << "no graph drawn";
        const CPoint c = g->DocToClient({(r->m_trace.left + r->m_trace.right) / 2,
                                         (r->m_trace.top + r->m_trace.bottom) / 2});
        const QPoint point(c.x, c.y);
        bool offert = false;
        ScopedMenuRunner menu([&](QMenu& m, const QPoint&) -> QAction* {
            for (QAction* a : m.actions())
                if (a->data().toInt() == commande && a->isEnabled()) {
                    offert = true;
                    return a;
                }
            return nullptr;
        });
        QWidget* surface = g->GetZoomView().viewport();
        QContextMenuEvent clic(QContextMenuEvent::Mouse, point, surface->mapToGlobal(point));
        QApplication::sendEvent(surface, &clic);
        Peindre();
        if (offert) m_menusOfferts.insert(commande);
    }

    // What the document's graphs draw: per curve its name, its segments' sizes and a sum of its ordinates.
    std::vector<std::string> Courbes() const {
        std::vector<std::string> courbes;
        for (int i = 0; i < m_document->GetGrapheCount(); ++i) {
            const CDataGraphe* g = m_document->GetGrapheAffiche(i);
            if (!g) {
                courbes.push_back(std::to_string(i) + " not drawn yet");
                continue;
            }
            for (int k = 0; k < g->m_courbes.GetSize(); ++k) {
                const CDataCourbe& c = g->m_courbes[k];
                std::ostringstream s;
                s << i << ' ' << c.GetLegende().GetNom();
                double somme = 0.0;
                for (int n = 0; n < c.m_segments.GetSize(); ++n) {
                    s << ' ' << c.m_segments[n].GetCount();
                    for (int p = 0; p < c.m_segments[n].GetCount(); ++p)
                        somme += c.m_segments[n].m_points[p].m_y;
                }
                char texte[32];
                std::snprintf(texte, sizeof texte, " %.6g", somme);
                courbes.push_back(s.str() + texte);
            }
        }
        return courbes;
    }

    // A new document holding the study a teacher sets up: handed to the document, or typed in the page's set-up
    // dialog.
    void Poser(int code, const std::function<void(PagesSweep&)>& avant, const std::function<void(QDialog&)>& reglage) {
        m_document->OnNewDocument();
        m_document->EnsureGraphe();
        if (avant) {
            avant(*this);
            // The pages read the study handed to the document as they read an opened one.
            m_document->UpdateAllViews(kHintOuverture);
        }
        CFormEtude* page = PageEtude(code);
        ASSERT_NE(page, nullptr);
        if (!reglage) return;
        ASSERT_TRUE(ReglerParDialogue(*page, reglage)) << "the set-up dialog did not make a study";
        Peindre();
    }

    // The study set up as Poser does, then the teacher's hidden-data code set on the page's study (after what
    // the teacher does on the page); null when setting up failed.
    CFormEtude* PoserCache(int code, const std::function<void(PagesSweep&)>& avant,
                           const std::function<void(QDialog&)>& reglage,
                           const std::function<void(PagesSweep&, CFormEtude&)>& apres,
                           const std::function<void(CSimulation&)>& marquer) {
        SetUserMode(kModeProf);
        Poser(code, avant, reglage);
        if (HasFatalFailure()) return nullptr;
        CFormEtude* page = PageEtude(code);
        if (apres) {
            apres(*this, *page);
            page = PageEtude(code);
        }
        marquer(page->Simulation());
        page->Actualiser();
        return page;
    }
    // The page as a student finds it after the switch.
    CFormEtude* PageEleve(int code) {
        SetUserMode(kModeEleve);
        CFormEtude* page = PageEtude(code);
        page->OnUpdate(kHintModeUtilisateur, nullptr);
        return page;
    }

    void Tracer(int code) {
        CFormEtude* page = PageEtude(code);
        ASSERT_NE(page, nullptr);
        if (!Offert(*page, CFormEtude::kTracer)) return;
        page->OnCommand(CFormEtude::kTracer);
        Peindre();
    }

    void Balayer(const PageBalayee& cas);
    void BalayerVide(const PageBalayee& cas);
    void Presser(const std::string& quoi, bool calcul, const std::function<void()>& commande);

    std::unique_ptr<PaintWarningGuard> m_gardePeinture;
    std::set<std::string> m_ouverts;
    std::set<std::string> m_refus;
    std::set<int> m_menusOfferts;
    std::set<int> m_boutonsOfferts;
    std::set<int> m_boutonsReglageOfferts;
    const PageBalayee* m_cas = nullptr;
    int m_profondeur = 0;
    bool m_imbriqueConfirme = true;
    int m_dialogues = 0;
    std::vector<std::string> m_fautes;  // presses that did nothing and said nothing, or asked for nothing
    std::string m_constat;              // what each press did, page by page
};

void PagesSweep::Balayer(const PageBalayee& cas) {
    m_cas = &cas;
    m_boutonsOfferts.clear();
    m_boutonsReglageOfferts.clear();
    Poser(cas.code, cas.avant, cas.reglage);
    if (HasFatalFailure()) return;
    CFormEtude* page = nullptr;
    Tracer(cas.code);
    // The crystal plots in 3D, the cell and the calorimetry compute on the page only.
    const bool trace = m_frame->GetCurrentModule() == Module::graphe2D;

    // The page's dialogs, its set-up dialog's among them.
    std::vector<int> dialogues = {CFormEtude::kCaracteristiques, CFormEtude::kResultats, CFormEtude::kCalculPonctuel,
                                  CFormEtude::kOptions,          CFormEtude::kReseau,    CFormEtude::kGraphe3D,
                                  CFormEtude::kMessage,          CFormEtude::kCollection, CFormEtude::kBaseDonnees};
    dialogues.insert(dialogues.end(), cas.boutons.begin(), cas.boutons.end());
    for (int id : dialogues) {
        SCOPED_TRACE(id);
        page = PageEtude(cas.code);
        if (!Offert(*page, id)) continue;
        m_boutonsOfferts.insert(id);
        ConfirmerPuisAnnuler([&] { Cliquer(*PageEtude(cas.code), id); });
    }
    if (trace) {
        Tracer(cas.code);
        // The graph page's context menu on the plotted graph.
        for (int id : {ID_PRESENTATION, ID_AXE_Y, ID_AXE_YY, ID_ECHELLES, ID_LEGENDES, ID_STATISTIQUES}) {
            SCOPED_TRACE(id);
            ConfirmerPuisAnnuler([&] { MenuGraphe(id); });
        }
    }
    Tracer(cas.code);
    if (cas.famille) {
        cas.famille(*this, *PageEtude(cas.code));
        Peindre();
    }

    // Saved, reopened: the same curves are drawn, and the study plots again.
    m_frame->OnModuleGraphe2D();
    Peindre();
    const std::vector<std::string> avant = Courbes();
    EXPECT_TRUE(!trace || !avant.empty()) << "nothing was plotted";
    const std::string fichier = QDir(m_dir.path()).filePath(QStringLiteral("Balayage.mvr")).toStdString();
    ASSERT_TRUE(m_document->OnSaveDocument(fichier));
    m_document->OnNewDocument();
    ASSERT_TRUE(m_document->OnOpenDocument(fichier));
    m_frame->OnModuleGraphe2D();
    Peindre();
    EXPECT_EQ(Courbes(), avant);
    Tracer(cas.code);

    // The page's own buttons of the table were all reached.
    for (int id : cas.boutons)
        EXPECT_TRUE(m_boutonsOfferts.count(id)) << "page button " << id;
    for (int id : cas.boutonsReglage)
        EXPECT_TRUE(m_boutonsReglageOfferts.count(id)) << "set-up button " << id;
}

// A press confirmed, then cancelled: it must open a dialog, say why it refuses, or show its result. A command
// that computes the study (calcul) shows what it computed, or refuses at once: no dialog asks for settings that
// an empty study cannot use.
void PagesSweep::Presser(const std::string& quoi, bool calcul, const std::function<void()>& commande) {
    for (bool confirmer : {true, false}) {
        MessageRecorder messages;
        m_dialogues = 0;
        m_frame->ShowStudyPage(m_cas->code);
        const int stockees = m_document->CountStoredSimulations(m_cas->code);
        {
            ScopedDialogRunner runner([this, confirmer](QDialog& d) { return Repondre(d, confirmer); });
            commande();
            Peindre();
        }
        const bool montre = m_frame->GetCurrentModule() != Module::simulation;
        const bool memorise = m_document->CountStoredSimulations(m_cas->code) != stockees;
        std::string constat = " " + quoi + (confirmer ? "" : "/annulé") + ":";
        if (m_dialogues) constat += " dialogue";
        if (montre) constat += " affiché";
        if (memorise) constat += " mémorisé";
        for (const std::string& t : messages.Texts()) {
            EXPECT_FALSE(t.empty()) << quoi;
            constat += " « " + t.substr(0, t.find('\n')) + " »";
        }
        const std::string ici = std::string(m_cas->nom) + ": " + quoi;
        if (confirmer && !m_dialogues && !montre && !memorise && messages.Texts().empty())
            m_fautes.push_back(ici + " ne fait rien et ne dit rien");
        if (confirmer && calcul && m_dialogues && !montre)
            m_fautes.push_back(ici + " ouvre un dialogue pour une étude vide");
        if (confirmer || m_dialogues) m_constat += constat + '\n';
    }
}

// A new document, nothing set up: every button the page enables is pressed, the items of its menus chosen,
// then the graph page's menu commands run; the set-up dialog comes last, so that the study stays empty before.
void PagesSweep::BalayerVide(const PageBalayee& cas) {
    m_cas = &cas;
    m_constat += std::string(cas.nom) + '\n';
    m_document->OnNewDocument();
    CFormEtude* page = PageEtude(cas.code);
    ASSERT_NE(page, nullptr);
    std::vector<int> boutons = {CFormEtude::kTracer,  CFormEtude::kResultats, CFormEtude::kCalculPonctuel,
                                CFormEtude::kReseau,  CFormEtude::kGraphe3D,  CFormEtude::kOptions,
                                CFormEtude::kMessage, CFormEtude::kBaseDonnees, CFormEtude::kCollection};
    boutons.insert(boutons.end(), cas.boutons.begin(), cas.boutons.end());
    boutons.push_back(CFormEtude::kCaracteristiques);
    // The menu buttons: each of their items enabled when the menu opens.
    for (int id : {CFormEtude::kGrapheParticulier, CFormEtude::kMemorisation}) {
        if (!Offert(*PageEtude(cas.code), id)) continue;
        std::vector<int> items;
        {
            ScopedMenuRunner lire([&](QMenu& m, const QPoint&) -> QAction* {
                for (QAction* a : m.actions())
                    if (!a->isSeparator() && a->isEnabled()) items.push_back(a->data().toInt());
                return nullptr;
            });
            Cliquer(*PageEtude(cas.code), id);
        }
        for (int item : items) {
            ScopedMenuRunner menu([item](QMenu& m, const QPoint&) -> QAction* {
                for (QAction* a : m.actions())
                    if (a->data().toInt() == item && a->isEnabled()) return a;
                return nullptr;
            });
            Presser(std::to_string(item), id == CFormEtude::kGrapheParticulier,
                    [&] { Cliquer(*PageEtude(cas.code), id); });
        }
    }
    for (int id : boutons) {
        SCOPED_TRACE(id);
        if (!Offert(*PageEtude(cas.code), id)) continue;
        const bool calcul = id == CFormEtude::kTracer || id == CFormEtude::kReseau || id == CFormEtude::kGraphe3D ||
                            id == CFormEtude::kCalculPonctuel;
        Presser(std::to_string(id), calcul, [&] { Cliquer(*PageEtude(cas.code), id); });
    }
    // The graph page's menu commands, on what the presses left there.
    m_frame->OnModuleGraphe2D();
    Peindre();
    if (m_document->GetGrapheCount() == 0) return;
    for (int id : {ID_PRESENTATION, ID_AXE_Y, ID_AXE_YY, ID_ECHELLES, ID_LEGENDES, ID_STATISTIQUES}) {
        SCOPED_TRACE(id);
        ConfirmerPuisAnnuler([&] { MenuGraphe(id); });
    }
}

// Set-up dialogs' buttons that open a dialog of their own.
constexpr int kConstantesDosage = 1551; // "Constantes d'équilibre..."
constexpr int kMelangesDosage = 1963;   // "Mélanges..."
constexpr int kAssistantCinRedox = 1776; // "Assistant..." of the kinetic parameters

// 10 mL of the compound at the concentration given, titrated by NaOH 0.1 mol/L from a 20 mL burette.
void PoserDosageParSoude(PagesSweep& s, const std::string& compose, double concentration) {
    const int becher = s.Base().GetComposeListe()->GetIdByNom(compose);
    const int soude = s.Base().GetComposeListe()->GetIdByNom("NaOH");
    ASSERT_GT(becher, 0);
    ASSERT_GT(soude, 0);
    s.Document().SetDosage(DosageSimple("Dosage de " + compose, becher, concentration, soude, 0.1));
}

const std::vector<PageBalayee>& Pages() {
    static const std::vector<PageBalayee> pages = {
        {"Dosage de HCl par NaOH", kTypeDosage,
         [](PagesSweep& s) { PoserDosageParSoude(s, "HCl", 0.1); },
         {}, {}, {CFormDosage::kConstantes}, {kConstantesDosage, kMelangesDosage}},
        {"Répartition de l'acide éthanoïque", kTypeRepartition,
         [](PagesSweep& s) { AcideEthanoique(s.Document(), 4.76); }, {}, {}, {}, {}},
        {"Potentiel-pH du fer", kTypePotentielPH,
         [](PagesSweep& s) {
             const int fer = s.Base().GetSystemeRedoxListe()->GetIdBySymbole("Fe");
             ASSERT_GT(fer, 0);
             s.Document().SetDiagrammeEpH(DiagrammeFer(fer, 0.01, 0.0, 14.0, -1.5, 1.5, 0.06));
         },
         {}, {}, {}, {}},
        {"Intensité-potentiel Fe3+/Fe2+", kTypeCinRedox,
         [](PagesSweep& s) {
             s.Document().SetCinRedox(EtudeFer({0.1, 0.1}, {0.0125, 0.05}, 2.0, 0.03, 0.0, 1.5, -5.0, 5.0));
         },
         {}, {}, {}, {kAssistantCinRedox}},
        {"Pile Daniell", kTypePile, {},
         [](QDialog& d) { Taper(Ctrl<QLineEdit>(d, 1683), "Pile Daniell"); }, {}, {}, {}},
        {"Cinétique du premier ordre", kTypeCinetique,
         [](PagesSweep& s) { s.Document().SetCinetique(DecompositionN2O5(0.1)); },
         {}, {}, {}, {}},
        {"Mécanisme A -> B -> C", kTypeMecanisme, {},
         [](QDialog& d) { ReglerMecanisme(d, "1", "0,5"); },
         {}, {}, {}},
        {"Equilibre N2O4 = 2 NO2", kTypeEquilibre,
         [](PagesSweep& s) { s.Document().SetEquilibre(Dimerisation()); },
         {}, {}, {}, {}},
        {"Equilibres de l'acide éthanoïque", kTypeEquilibres, {},
         [](QDialog& d) { ReglerEquilibresAcide(d, "1,8E-5", "1E-14"); },
         {}, {}, {}},
        {"Combustion du méthane", kTypeCalorimetrie, {},
         ReglerCombustionMethane,
         {}, {CFormCalorimetrie::kBoutonCapacite}, {}},
        {"Ellingham Fe, C, Zn", kTypeEllingham, {},
         [](QDialog& d) { ReglerEllingham(d, {"Fe", "C", "Zn"}); },
         {}, {}, {}},
        {"Binaire CHCl3-CCl4", kTypeBinaire, {},
         ReglerBinaireChloroforme,
         // Cooling curves on the diagram's graph.
         [](PagesSweep&, CFormEtude& p) {
             auto& page = dynamic_cast<CFormBinaire&>(p);
             page.GetGrilleCompositions()->SetCellText(0, 0, "0,3");
             page.GetGrilleCompositions()->SetCellText(0, 1, "0.7");
             page.GetCaseTracer()->setChecked(true);
             page.OnCommand(CFormEtude::kTracer);
         },
         {}, {}},
        {"Indicateur coloré", kTypeSpectro,
         [](PagesSweep& s) {
             s.Document().SetSpectro(IndicateurBBT(7.0));
         },
         {}, {}, {}, {}},
        {"Cristal type NaCl", kTypeCristal,
         [](PagesSweep& s) { CristalNaCl(s.Document().GetCristal()); },
         {}, {}, {}, {}},
    };
    return pages;
}

} // namespace

TEST_F(PagesSweep, EveryPageComputesPlotsOpensItsDialogsAndReopens) {
    // Every study page of the frame is walked.
    for (const PageInfo& info : AllPages()) {
        if (info.studyCode <= 0) continue;
        EXPECT_TRUE(std::any_of(Pages().begin(), Pages().end(), [&](const PageBalayee& c) { return c.code == info.studyCode; }))
            << info.name;
    }
    const SansFichier sansFichier;
    for (const PageBalayee& cas : Pages()) {
        SCOPED_TRACE(cas.nom);
        Balayer(cas);
    }
    // The sweep reached the dialogs it is meant to reach.
    for (int id : {ID_PRESENTATION, ID_AXE_Y, ID_ECHELLES, ID_LEGENDES, ID_STATISTIQUES})
        EXPECT_TRUE(m_menusOfferts.count(id)) << id;
    std::string ouverts;
    for (const std::string& o : m_ouverts)
        ouverts += o + ' ';
    RecordProperty("dialogues", ouverts);
    std::string refus;
    for (const std::string& o : m_refus)
        refus += o + ' ';
    RecordProperty("refus", refus);
    std::printf("ouverts: %s\nrefus: %s\n", ouverts.c_str(), refus.c_str());
    // Every dialog took its defaults, or the choice a teacher makes where the defaults leave one by design.
    EXPECT_TRUE(m_refus.empty()) << refus;
}

TEST_F(PagesSweep, EveryButtonOfAnEmptyStudyWorksOrSaysWhyNot) {
    const SansFichier sansFichier;
    for (const PageBalayee& cas : Pages()) {
        SCOPED_TRACE(cas.nom);
        BalayerVide(cas);
    }
    RecordProperty("constat", m_constat);
    std::string fautes;
    for (const std::string& f : m_fautes)
        fautes += f + '\n';
    EXPECT_TRUE(m_fautes.empty()) << fautes;
}

// Leaving a field without an edit (Tab, a click elsewhere) says nothing and changes nothing, whatever the page
// wrote there: a result not computed ("---"), an unknown value, a placeholder. Every field of every page, fresh
// and set up, on each of its tabs, as the page shows it and showing "---".
TEST_F(PagesSweep, LessonPrepFieldsLeftUntouchedSayNothing) {
    const SansFichier sansFichier;
    int champs = 0;
    for (const PageBalayee& cas : Pages()) {
        for (bool pose : {false, true}) {
            SCOPED_TRACE(std::string(cas.nom) + (pose ? ", set up" : ", fresh"));
            if (pose) {
                Poser(cas.code, cas.avant, cas.reglage);
            } else {
                m_document->OnNewDocument();
            }
            CFormEtude* page = PageEtude(cas.code);
            ASSERT_NE(page, nullptr);
            std::vector<std::pair<QTabBar*, int>> onglets = {{nullptr, 0}};
            for (QTabBar* barre : page->findChildren<QTabBar*>())
                if (barre->isVisibleTo(page))
                    for (int i = 0; i < barre->count(); ++i)
                        onglets.emplace_back(barre, i);
            for (const auto& [barre, onglet] : onglets) {
                if (barre) barre->setCurrentIndex(onglet);
                Peindre();
                for (QLineEdit* e : ChampsSaisis(*page)) {
                    const QString avant = e->text();
                    for (const QString& montre : {avant, QStringLiteral("---")}) {
                        e->setText(montre);
                        m_messages.Clear();
                        e->setFocus();
                        emit e->editingFinished();
                        EXPECT_TRUE(m_messages.Texts().empty())
                            << "field " << e->objectName().toStdString() << " showing « " << montre.toStdString()
                            << " »: " << (m_messages.Texts().empty() ? std::string() : m_messages.Texts()[0]);
                        EXPECT_EQ(e->text(), montre) << "field " << e->objectName().toStdString();
                    }
                    e->setText(avant);
                    ++champs;
                }
            }
        }
    }
    EXPECT_GT(champs, 100);
}

namespace {

// Where a marked value may be read: the page, the dialogs its buttons open (results, set-up, point
// calculations, options, family...), and the graph page as drawn on screen and printed.
enum Lieux : unsigned { kPage = 1, kDialogues = 2, kGraphe = 4, kPartout = 7 };

// One option of a study's hidden-data code: the study a teacher prepares, the option set on it, and the texts
// that betray what it hides (any one of them is enough for a teacher to read it).
struct OptionCachee {
    const char* nom;
    int code;
    std::function<void(PagesSweep&)> avant;
    std::function<void(QDialog&)> reglage;
    std::function<void(CSimulation&)> marquer;
    std::vector<std::string> traces;
    unsigned lieux = kPartout;
    // What the teacher does on the page once it is set up (plotting cooling curves...).
    std::function<void(PagesSweep&, CFormEtude&)> apres = {};
};

const PageBalayee& PageDe(int code) {
    for (const PageBalayee& p : Pages())
        if (p.code == code) return p;
    static const PageBalayee aucune{};
    return aucune;
}

void DosageNH4Cl(PagesSweep& s) {
    PoserDosageParSoude(s, "NH4Cl", 0.0437);
}

void CinetiqueN2O5(PagesSweep& s) {
    s.Document().SetCinetique(DecompositionN2O5(0.0123));
}

void MecanismeConsecutif(QDialog& d) {
    ReglerMecanisme(d, "0,3719", "0,5");
}

void FerDilue(PagesSweep& s) {
    const int fer = s.Base().GetSystemeRedoxListe()->GetIdBySymbole("Fe");
    ASSERT_GT(fer, 0);
    s.Document().SetDiagrammeEpH(DiagrammeDe("Fer", CPotpH(2, fer, 0.0137, {1, 1, 0, 1, 0}, 0.06, 0)));
}

// Copper at this concentration has a dismutation (Cu+).
void CuivreDilue(PagesSweep& s) {
    const int cuivre = s.Base().GetSystemeRedoxListe()->GetIdBySymbole("Cu");
    ASSERT_GT(cuivre, 0);
    const CPotpH cu(2, cuivre, 0.01);
    ASSERT_GT(cu.m_nbDismutations, 0);
    s.Document().SetDiagrammeEpH(DiagrammeDe("Cuivre", cu));
}

template <class T> T& Comme(CSimulation& s) { return dynamic_cast<T&>(s); }

const std::vector<OptionCachee>& OptionsCachees() {
    static const std::vector<OptionCachee> options = {
        {"dosage, constantes", kTypeDosage, DosageNH4Cl, {}, [](CSimulation& s) { s.SetCache1(true); }, {"9.24"}},
        {"dosage, concentrations", kTypeDosage, DosageNH4Cl, {},
         [](CSimulation& s) { Comme<CDosage>(s).SetConcentrationsCache(true); },
         {"0.044", "0.0437", "4.37E-002", "4.370E-002"}},
        {"répartition, constantes", kTypeRepartition,
         [](PagesSweep& s) { AcideEthanoique(s.Document(), 4.8519); }, {},
         [](CSimulation& s) { s.SetCache1(true); }, {"4.8519", "4.852"}},
        {"répartition, noms sur le graphe", kTypeRepartition, PageDe(kTypeRepartition).avant, {},
         [](CSimulation& s) { s.SetCache2(true); }, {"CH3COO"}, kGraphe},
        {"mécanisme, étapes", kTypeMecanisme, {}, MecanismeConsecutif, [](CSimulation& s) { s.SetCache1(true); },
         {"A -> B", "B -> C"}},
        {"mécanisme, constantes", kTypeMecanisme, {}, MecanismeConsecutif,
         [](CSimulation& s) { s.SetCache2(true); }, {"0.3719", "0.372"}},
        {"cinétique, loi", kTypeCinetique, CinetiqueN2O5, {},
         [](CSimulation& s) { Comme<CCinetiqueReaction>(s).SetLoiVitesseCache(true); },
         {"k[N2O5]", "k(N2O5)"}},
        {"cinétique, énergies d'activation", kTypeCinetique, CinetiqueN2O5, {},
         [](CSimulation& s) {
             auto& r = Comme<CCinetiqueReaction>(s);
             r.SetEnergieActivation(0, 87654.3);
             r.SetEnergiesActivationCache(true);
         },
         {"87654", "8.765E+004", "8.7654E+004", "8.77E+004"}},
        {"cinétique, constantes", kTypeCinetique, CinetiqueN2O5, {},
         [](CSimulation& s) { Comme<CCinetiqueReaction>(s).SetConstantesVitesseCache(true); },
         {"0.0123", "1.23E-002", "1.230E-002"}},
        {"Ellingham, équations", kTypeEllingham, {}, PageDe(kTypeEllingham).reglage,
         [](CSimulation& s) { s.SetCache3Bit1(true); }, {"DrG° = "}},
        {"Ellingham, noms sur le graphe", kTypeEllingham, {}, PageDe(kTypeEllingham).reglage,
         [](CSimulation& s) { s.SetCache3Bit0(true); }, {"ZnO"}, kGraphe},
        {"binaire, diagramme", kTypeBinaire, {}, PageDe(kTypeBinaire).reglage,
         [](CSimulation& s) { Comme<CBinaire>(s).SetDiagrammeCache(true); }, {"L + G"}, kGraphe},
        {"binaire, libellés des domaines", kTypeBinaire, {}, PageDe(kTypeBinaire).reglage,
         [](CSimulation& s) { Comme<CBinaire>(s).SetLibelleDomaines(3); }, {"L + G", "Liquide"}, kGraphe},
        {"potentiel-pH, constantes", kTypePotentielPH, FerDilue, {},
         [](CSimulation& s) { Comme<CDiagrammeEpH>(s).SetConstantesCache(true); }, {"0.77", "-0.44"}},
        {"potentiel-pH, concentrations", kTypePotentielPH, FerDilue, {},
         [](CSimulation& s) { Comme<CDiagrammeEpH>(s).SetConcentrationsCache(true); },
         {"0.0137", "0.014", "1.37E-002", "1.370E-002"}},
        {"potentiel-pH, équations des droites", kTypePotentielPH, FerDilue, {},
         [](CSimulation& s) { Comme<CDiagrammeEpH>(s).SetEquationsCache(true); }, {"E = ", "e- =="}},
        {"potentiel-pH, dismutation", kTypePotentielPH, CuivreDilue, {},
         [](CSimulation& s) { Comme<CDiagrammeEpH>(s).SetDismutationCache(true); },
         {"après dismutation", "Cu2+ + 2 e- == Cu"}},
        {"potentiel-pH, libellés des domaines", kTypePotentielPH, FerDilue, {},
         [](CSimulation& s) { Comme<CDiagrammeEpH>(s).SetLibelleDomaines(2); }, {"Fe2+", "Fe3+"}, kGraphe},
        {"Ellingham, dismutation", kTypeEllingham, {}, PageDe(kTypeEllingham).reglage,
         [](CSimulation& s) { s.SetCache3Bit2(true); },
         {"après dismutation", "437 < T", "981 < T"}},
        {"binaire, courbes de refroidissement", kTypeBinaire, {}, PageDe(kTypeBinaire).reglage,
         [](CSimulation& s) { Comme<CBinaire>(s).SetCourbesRefroidissementCache(true); }, {"x = 0"}, kGraphe,
         PageDe(kTypeBinaire).famille},
    };
    return options;
}

} // namespace

// A teacher sets each option of the seven studies' hidden-data codes: the class then reads none of the
// marked values on the page, in the dialogs the page opens, or on the graph page as drawn and printed, while
// the teacher reads each of them somewhere.
TEST_F(PagesSweep, MarkedDataHiddenInStudentMode) {
    const SansFichier sansFichier;
    for (const OptionCachee& o : OptionsCachees()) {
        SCOPED_TRACE(o.nom);
        CFormEtude* page = PoserCache(o.code, o.avant, o.reglage, o.apres, o.marquer);
        if (!page) return;
        const int code = page->Simulation().GetCache();

        for (int mode : {kModeProf, kModeEleve}) {
            SCOPED_TRACE(mode == kModeProf ? "teacher" : "student");
            SetUserMode(mode);
            page = PageEtude(o.code);
            page->OnUpdate(kHintModeUtilisateur, nullptr);
            Tracer(o.code);
            page = PageEtude(o.code);
            std::vector<std::pair<std::string, std::string>> lus; // where, what
            const auto noter = [&](const char* ou, const std::vector<std::string>& textes) {
                for (const std::string& t : textes)
                    lus.emplace_back(ou, t);
            };
            if (o.lieux & kPage) {
                std::vector<std::string> t;
                TextesDe(*page, t);
                noter("page", t);
            }
            if (o.lieux & kDialogues) {
                // The page's dialogs, and those its set-up dialog opens in turn.
                const PageBalayee& balayee = PageDe(o.code);
                std::vector<int> boutons = {CFormEtude::kCaracteristiques, CFormEtude::kResultats,
                                            CFormEtude::kCalculPonctuel,   CFormEtude::kOptions,
                                            CFormEtude::kReseau,           CFormEtude::kMessage,
                                            CFormEtude::kCollection};
                boutons.insert(boutons.end(), balayee.boutons.begin(), balayee.boutons.end());
                std::function<int(QDialog&)> lire = [&](QDialog& d) {
                    std::vector<std::string> t;
                    TextesDe(d, t);
                    noter(d.metaObject()->className(), t);
                    // The results' copy holds the titles and cells the transfer to the spreadsheet sends.
                    if (auto* copier = d.findChild<QPushButton*>(QStringLiteral("1168"))) {
                        QApplication::clipboard()->clear();
                        copier->click();
                        noter("clipboard", {QApplication::clipboard()->text().toStdString()});
                    }
                    if (dynamic_cast<CDLOGCaracteristiquesEtude*>(&d)) {
                        std::vector<int> ids = {CDLOGCaracteristiquesEtude::kCollection};
                        ids.insert(ids.end(), balayee.boutonsReglage.begin(), balayee.boutonsReglage.end());
                        for (int id : ids) {
                            auto* b = d.findChild<QPushButton*>(QString::number(id));
                            if (b && b->isEnabled() && b->isVisibleTo(&d)) b->click();
                        }
                    }
                    d.reject();
                    return int(QDialog::Rejected);
                };
                for (int id : boutons) {
                    page = PageEtude(o.code);
                    if (!Offert(*page, id)) continue;
                    ScopedDialogRunner runner(lire);
                    Cliquer(*page, id);
                }
            }
            if (o.lieux & kGraphe) {
                m_frame->OnModuleGraphe2D();
                Peindre();
                auto* graphe = dynamic_cast<CFormGraphe*>(m_frame->FindPage(PAGE_GRAPHE));
                ASSERT_NE(graphe, nullptr);
                for (int sortie : {0, 1}) {
                    RecordingGraphics g;
                    graphe->DrawPage(g, sortie);
                    std::vector<std::string> t;
                    for (const auto& appel : g.calls)
                        if (!appel.text.empty()) t.push_back(appel.text);
                    noter(sortie == 0 ? "graph" : "printed graph", t);
                }
                noter("curves", Courbes());
                // The cursor's coordinates over the plot, and the statistics of its curves.
                graphe->SelectGraphe(0);
                if (const CGraphe* r = graphe->GetOutils().GetRenderer()) {
                    graphe->GetOutils().ChoisitOutil(COutilsGraphe::kCoordonnees, true);
                    const CPoint c = graphe->DocToClient(
                        {(r->m_trace.left + r->m_trace.right) / 2, (r->m_trace.top + r->m_trace.bottom) / 2});
                    if (auto statut = graphe->GetOutils().SurvolPointeur(c).statut) noter("cursor", {*statut});
                    graphe->GetOutils().ChoisitOutil(COutilsGraphe::kAucun, false);
                    ScopedDialogRunner runner([&](QDialog& d) {
                        std::vector<std::string> t;
                        TextesDe(d, t);
                        noter(d.metaObject()->className(), t);
                        d.reject();
                        return int(QDialog::Rejected);
                    });
                    MenuGraphe(ID_STATISTIQUES);
                }
            }
            std::string trouve;
            for (const auto& [ou, texte] : lus)
                for (const std::string& trace : o.traces)
                    if (texte.find(trace) != std::string::npos) trouve += ou + ": " + texte + "\n";
            if (mode == kModeProf) {
                std::string tout;
                for (const auto& [ou, texte] : lus)
                    tout += ou + ": " + texte.substr(0, 200) + "\n";
                EXPECT_FALSE(trouve.empty()) << "a teacher reads the marked data nowhere in:\n" << tout;
            }
            else
                EXPECT_TRUE(trouve.empty()) << trouve;
        }
        SetUserMode(kModeProf);
        EXPECT_EQ(page->Simulation().GetCache(), code) << "showing changes no code";
    }
}

// A teacher plots each option's study and saves the document. A student who opens it, or in whose hands the
// teacher switches to student mode with it open, and who then memorises the study, reads none of the marked
// values on the graph page without plotting: the graph shows what a student's own plot shows. Showing changes
// neither what the document stores nor its modified flag, and back in teacher mode the teacher's plot shows.
TEST_F(PagesSweep, StudentModeHoldsTheGraphWithoutPlottingAgain) {
    const SansFichier sansFichier;
    const std::string fichier = QDir(m_dir.path()).filePath(QStringLiteral("Cache.mvr")).toStdString();
    // The graph page as drawn on screen and printed, and the curves it draws.
    const auto lire = [this] {
        m_frame->OnModuleGraphe2D();
        Peindre();
        auto* graphe = dynamic_cast<CFormGraphe*>(m_frame->FindPage(PAGE_GRAPHE));
        std::vector<std::string> textes = Courbes();
        if (!graphe) return textes;
        for (int sortie : {0, 1}) {
            RecordingGraphics g;
            graphe->DrawPage(g, sortie);
            for (const auto& appel : g.calls)
                if (!appel.text.empty()) textes.push_back(appel.text);
        }
        return textes;
    };
    const auto traces = [](const OptionCachee& o, const std::vector<std::string>& textes) {
        std::string trouve;
        for (const std::string& texte : textes)
            for (const std::string& trace : o.traces)
                if (texte.find(trace) != std::string::npos) trouve += texte + "\n";
        return trouve;
    };
    const auto passer = [this](int mode) {
        SetUserMode(mode);
        m_document->UpdateAllViews(kHintModeUtilisateur);
    };
    for (const OptionCachee& o : OptionsCachees()) {
        SCOPED_TRACE(o.nom);
        if (!PoserCache(o.code, o.avant, o.reglage, o.apres, o.marquer)) return;
        Tracer(o.code);
        const std::vector<std::string> prof = lire();
        if (o.lieux == kGraphe) {
            EXPECT_FALSE(traces(o, prof).empty()) << "the teacher's graph shows no marked data";
        }
        ASSERT_TRUE(m_document->OnSaveDocument(fichier));
        const std::vector<std::uint8_t> stockes = ArchiveBytes(*m_document);

        // Switched with the document open, then opened by a student.
        passer(kModeEleve);
        EXPECT_EQ(traces(o, lire()), "") << "after the switch";
        const auto ouvrir = [&] {
            m_document->OnNewDocument();
            ASSERT_TRUE(m_document->OnOpenDocument(fichier));
        };
        ouvrir();
        EXPECT_EQ(traces(o, lire()), "") << "opened";
        const std::vector<std::string> montrees = Courbes();
        EXPECT_FALSE(m_document->IsModified());
        EXPECT_TRUE(ArchiveBytes(*m_document) == stockes) << "showing changed what the document stores";
        // What the student is shown is what the student's own plot shows.
        Tracer(o.code);
        EXPECT_EQ(traces(o, lire()), "") << "plotted";
        EXPECT_EQ(montrees, Courbes()) << "the curves shown before the student's plot";
        ouvrir();
        PageEtude(o.code)->OnCommand(ID_MEMOIRE_MEMORISER);
        EXPECT_EQ(traces(o, lire()), "") << "memorised";

        // Back in teacher mode, the teacher's plot.
        ouvrir();
        passer(kModeProf);
        EXPECT_EQ(lire(), prof);
    }
}

namespace {

// A study's values hidden by a teacher and a button a student presses in the set-up dialog: the hidden values
// are never shown, their cells stay "Caché" and locked, and "Valider" stores the teacher's values.
struct BoutonEleve {
    const char* nom;
    int code;
    std::function<void(PagesSweep&)> avant;         // the teacher's study handed to the document
    std::function<void(QDialog&)> reglage;          // or typed in the teacher's set-up dialog
    std::function<void(CSimulation&)> marquer;      // the teacher's hidden-data code
    std::function<void(QDialog&)> bouton;           // what the student presses
    std::vector<std::string> jamais;                // the hidden values as a dialog writes them
    std::function<void(QDialog&)> caches;           // the hidden cells after the press
    std::function<void(const CSimulation&)> stockee; // what "Valider" stored
    bool collection = false;                        // the teacher stored the study in the collection first
};

// Phosphoric acid 0.1 mol/L as the teacher typed its pKa: 2.123, 7.210, 12.320.
int IdH3PO4(PagesSweep& s) {
    for (const auto& e : *s.Base().GetEspeceListe())
        if (e->GetFormule() == "H3PO4") return e->m_id;
    return -1;
}

void RepartitionH3PO4(PagesSweep& s) {
    const int id = IdH3PO4(s);
    ASSERT_GT(id, 0);
    matrice m(1, 5);
    m.GetElement(0, 0) = 0.1;
    m.GetElement(0, 1) = 2.123;
    m.GetElement(0, 2) = 7.21;
    m.GetElement(0, 3) = 12.32;
    CRepartition r;
    r.SetNom("Acide phosphorique");
    r.SetDefini(1);
    r.SetDonnees(10, 1, 4, {id}, m, true);
    r.SetBornes(0.0, 14.0);
    s.Document().SetRepartition(r);
}

// The phosphoric acid's row of the acid-base tab: its three pKa read "Caché" and cannot be edited.
void PKaH3PO4Caches(QDialog& d) {
    auto& dlg = dynamic_cast<CDLOGCaracteristiquesRepartition&>(d);
    ASSERT_EQ(dlg.GetOnglet(), 0);
    const std::vector<int>& ids = dlg.GetIdsLignes();
    int ligne = -1;
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (dlg.GetSimulation().GetListeID() == std::vector<int>{ids[i]}) ligne = int(i);
    ASSERT_GE(ligne, 0);
    for (int col = 3; col <= 5; ++col) {
        EXPECT_EQ(dlg.GetGrille(0)->GetCellText(col, ligne), "Caché") << col;
        EXPECT_FALSE(dlg.GetGrille(0)->CanEdit(col, ligne)) << col;
    }
}

void PKaH3PO4DuProf(const CSimulation& s) {
    const matrice& m = dynamic_cast<const CRepartition&>(s).GetMatrice();
    ASSERT_EQ(m.GetNbLignes(), 1);
    EXPECT_DOUBLE_EQ(m.GetElement(0, 1), 2.123);
    EXPECT_DOUBLE_EQ(m.GetElement(0, 2), 7.21);
    EXPECT_DOUBLE_EQ(m.GetElement(0, 3), 12.32);
}

// Phosphoric acid and sodium chloride titrated by soda; the teacher typed pKa1 = 2.123 in the constants.
void DosageH3PO4(PagesSweep& s) {
    const int acide = s.Base().GetComposeListe()->GetIdByNom("H3PO4");
    const int sel = s.Base().GetComposeListe()->GetIdByNom("NaCl");
    const int soude = s.Base().GetComposeListe()->GetIdByNom("NaOH");
    ASSERT_GT(acide, 0);
    ASSERT_GT(sel, 0);
    CDosage d = DosageSimple("Acide phosphorique", acide, 0.1, soude, 0.1);
    d.m_becher.Add(CSelection(sel, 0, 0.1, 0, 0));
    d.m_constantes.SetFromSelections(d.m_becher, d.m_burette, true);
    d.m_constantes.m_construit = 1;
    bool tape = false;
    for (int i = 0; i < d.m_constantes.m_especes.GetSize(); ++i)
        if (CDataEspece* e = d.m_constantes.m_especes.GetAt(i); e->m_id == IdH3PO4(s)) {
            e->m_pKa[0] = 2.123;
            tape = true;
        }
    ASSERT_TRUE(tape);
    s.Document().SetDosage(d);
}

const std::vector<BoutonEleve>& BoutonsEleve() {
    using Repartition = CDLOGCaracteristiquesRepartition;
    const auto cliquer = [](int id) {
        return [id](QDialog& d) {
            auto* b = d.findChild<QPushButton*>(QString::number(id));
            ASSERT_NE(b, nullptr);
            b->click();
        };
    };
    const auto pKaCaches = [](CSimulation& s) { s.SetCache1(true); };
    static const std::vector<BoutonEleve> cas = {
        {"répartition, Réinitialiser", kTypeRepartition, RepartitionH3PO4, {}, pKaCaches,
         cliquer(Repartition::kReinitialiser), {"2.123", "2.170"}, PKaH3PO4Caches, PKaH3PO4DuProf},
        {"répartition, autre onglet, retour et espèce cochée à nouveau", kTypeRepartition, RepartitionH3PO4, {},
         pKaCaches,
         [](QDialog& d) {
             auto& dlg = dynamic_cast<Repartition&>(d);
             dlg.GetTabBar()->setCurrentIndex(1);
             dlg.GetTabBar()->setCurrentIndex(0);
             const std::vector<int>& ids = dlg.GetIdsLignes();
             for (std::size_t i = 0; i < ids.size(); ++i)
                 if (dlg.GetSimulation().GetListeID() == std::vector<int>{ids[i]})
                     dlg.GetGrille(0)->SetCellText(0, int(i), "1");
         },
         {"2.123", "2.170"}, PKaH3PO4Caches, PKaH3PO4DuProf},
        {"répartition, Revenir", kTypeRepartition, RepartitionH3PO4, {}, pKaCaches,
         cliquer(CDLOGCaracteristiquesEtude::kRevenir), {"2.123", "2.170"}, PKaH3PO4Caches, PKaH3PO4DuProf},
        {"répartition, collection", kTypeRepartition, RepartitionH3PO4, {}, pKaCaches,
         cliquer(CDLOGCaracteristiquesEtude::kCollection), {"2.123", "2.170"}, PKaH3PO4Caches, PKaH3PO4DuProf,
         true},
        {"dosage, une espèce retirée du bécher", kTypeDosage, DosageH3PO4, {}, pKaCaches,
         [](QDialog& d) {
             auto& dlg = dynamic_cast<CDLOGCaracteristiquesDosage&>(d);
             dlg.OnClicContenu(CDLOGCaracteristiquesDosage::kBecher, 0, 1);
             dlg.OnSupprimer(CDLOGCaracteristiquesDosage::kBecher);
         },
         {"2.123"}, {},
         [](const CSimulation& s) {
             const CConstantes& c = dynamic_cast<const CDosage&>(s).m_constantes;
             const CDataEspece* acide = nullptr;
             for (int i = 0; i < c.m_especes.GetSize(); ++i)
                 if (c.m_especes.GetAt(i)->GetFormule() == "H3PO4") acide = c.m_especes.GetAt(i);
             ASSERT_NE(acide, nullptr);
             EXPECT_DOUBLE_EQ(acide->m_pKa[0], 2.123);
         }},
        {"mécanisme, étape remontée", kTypeMecanisme, {}, MecanismeConsecutif,
         [](CSimulation& s) { s.SetCache2(true); },
         [](QDialog& d) {
             auto& dlg = dynamic_cast<CDLOGCaracteristiquesMecanisme&>(d);
             dlg.OnLigneChoisie(1);
             d.findChild<QPushButton*>(QString::number(CDLOGCaracteristiquesMecanisme::kMonter))->click();
         },
         {"0.3719", "0.372"}, {},
         [](const CSimulation& s) {
             const auto lignes = LignesEtapesMecanisme(dynamic_cast<const CMecanisme&>(s), false, false);
             ASSERT_EQ(lignes.size(), 2u);
             for (const auto& l : lignes) {
                 SCOPED_TRACE(l.texte);
                 ASSERT_TRUE(l.valeur.has_value());
                 EXPECT_DOUBLE_EQ(*l.valeur, l.texte.find("A") != std::string::npos ? 0.3719 : 0.5);
             }
         }},
        {"cinétique, loi de vitesse tapée à nouveau", kTypeCinetique, CinetiqueN2O5, {},
         [](CSimulation& s) { dynamic_cast<CCinetiqueReaction&>(s).SetConstantesVitesseCache(true); },
         [](QDialog& d) {
             QLineEdit* loi = Ctrl<QLineEdit>(d, CDLOGCaracteristiquesCinetique::kLoi);
             Taper(loi, "k[N2O5]");
             emit loi->editingFinished();
         },
         {"0.0123", "1.23E-002"}, {},
         [](const CSimulation& s) {
             EXPECT_DOUBLE_EQ(dynamic_cast<const CCinetiqueReaction&>(s).GetConstanteVitesse(0), 0.0123);
         }},
        {"potentiel-pH, système consulté puis modifié", kTypePotentielPH, FerDilue, {},
         [](CSimulation& s) { dynamic_cast<CDiagrammeEpH&>(s).SetConcentrationsCache(true); },
         [](QDialog& d) {
             auto& dlg = dynamic_cast<CDLOGCaracteristiquesPotpH&>(d);
             dlg.ConsulterSysteme(0);
             dlg.OnChoixSysteme();
             dlg.OnModifierSysteme();
             dlg.ConsulterSysteme(0);
         },
         {"0.0137", "0.014", "1.37E-002"},
         [](QDialog& d) {
             QLineEdit* c = Ctrl<QLineEdit>(d, CDLOGCaracteristiquesPotpH::kConcentration);
             EXPECT_EQ(c->text(), QStringLiteral("Caché"));
             EXPECT_TRUE(c->isReadOnly());
         },
         [](const CSimulation& s) {
             EXPECT_DOUBLE_EQ(dynamic_cast<const CDiagrammeEpH&>(s).GetListe()[0].m_C, 0.0137);
         }},
    };
    return cas;
}

} // namespace

namespace {

// Every study of a document as archived, its id left out: an id is none of the user's work.
std::vector<std::vector<std::uint8_t>> OctetsEtudes(CMolvariaDoc& document) {
    std::vector<std::vector<std::uint8_t>> octets;
    for (int k = 0; k < kNbKindsSimulation; ++k) {
        CSimulation* etude = document.GetSimulation(static_cast<KindSimulation>(k));
        if (!etude) {
            octets.emplace_back();
            continue;
        }
        const int id = etude->GetID();
        etude->SetID(-1);
        octets.push_back(ArchiveBytes(*etude));
        etude->SetID(id);
    }
    return octets;
}

// Every cell and heading of a results table drawn whole in its column, as the table's fonts measure it (a
// cell draws its text 2 pixels in from each side, a heading within the style's margins); a line across the
// row within the columns together. The dialog fits the screen. "" when all fit, else what was cut.
std::string TextesCoupes(CDLOGResultatBase& d) {
    CADTable* t = d.GetTable();
    const QFontMetrics cellules(t->font());
    const QFontMetrics entetes(t->horizontalHeader()->font());
    const int margeEntete = 2 * t->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, t);
    std::string coupes;
    const auto largeur = [t](int c, int n) {
        int w = 0;
        for (int i = c; i < c + n && i < t->columnCount(); ++i)
            w += t->columnWidth(i);
        return w;
    };
    for (int c = 0; c < t->columnCount(); ++c) {
        const QString titre = t->HeadingText(Qt::Horizontal, c);
        if (!t->horizontalHeader()->isHidden() &&
            entetes.horizontalAdvance(titre) + margeEntete > t->columnWidth(c))
            coupes += "heading " + titre.toStdString() + "\n";
        for (int r = 0; r < t->rowCount(); ++r) {
            const QTableWidgetItem* item = t->item(r, c);
            if (!item) continue;
            if (cellules.horizontalAdvance(item->text()) + 4 > largeur(c, t->columnSpan(r, c)))
                coupes +=
                    item->text().toStdString() + " (" + std::to_string(c) + ", " + std::to_string(r) + ")\n";
        }
    }
    const QRect ecran = d.screen()->availableGeometry();
    if (d.width() > ecran.width()) coupes += "dialog wider than the screen\n";
    return coupes;
}

} // namespace

// A teacher prepares each of the seven studies with every option of its hidden-data code and saves it; a student
// opens the file, plots it and saves it under another name: the teacher finds in that copy the same codes and
// every value as saved.
TEST_F(PagesSweep, StudentModeHoldsTheTeachersCodesInAStudentsCopy) {
    std::vector<std::vector<const OptionCachee*>> etudes;
    for (const OptionCachee& o : OptionsCachees()) {
        auto meme = std::find_if(etudes.begin(), etudes.end(), [&](const auto& e) { return e[0]->code == o.code; });
        if (meme == etudes.end())
            etudes.push_back({&o});
        else
            meme->push_back(&o);
    }
    ASSERT_EQ(etudes.size(), 7u);
    const QString original = QDir(m_dir.path()).filePath(QStringLiteral("Prof.mvr"));
    const QString copie = QDir(m_dir.path()).filePath(QStringLiteral("Copie élève.mvr"));
    for (const std::vector<const OptionCachee*>& options : etudes) {
        const OptionCachee& premiere = *options.front();
        SCOPED_TRACE(premiere.nom);
        SetUserMode(kModeProf);
        m_document->UpdateAllViews(kHintModeUtilisateur);
        Poser(premiere.code, premiere.avant, premiere.reglage);
        if (HasFatalFailure()) return;
        CFormEtude* page = PageEtude(premiere.code);
        if (premiere.apres) {
            premiere.apres(*this, *page);
            page = PageEtude(premiere.code);
        }
        for (const OptionCachee* o : options)
            o->marquer(page->Simulation());
        page->Actualiser();
        Tracer(premiere.code);
        const int code = PageEtude(premiere.code)->Simulation().GetCache();
        {
            ScopedSaveFileNameRunner enregistrer([&](QWidget*, const QString&, const QString&, const QString&) {
                return original;
            });
            ASSERT_TRUE(m_frame->OnFileSaveAs());
        }
        const std::vector<std::vector<std::uint8_t>> prof = OctetsEtudes(*m_document);

        SetUserMode(kModeEleve);
        m_document->UpdateAllViews(kHintModeUtilisateur);
        m_document->OnNewDocument();
        ASSERT_TRUE(m_document->OnOpenDocument(original.toStdString()));
        Tracer(premiere.code);
        // The set-up looked at and confirmed as shown, where a student may open it.
        {
            ScopedDialogRunner confirmer([](QDialog& d) {
                d.accept();
                if (d.result() != QDialog::Accepted) d.reject();
                return d.result();
            });
            PageEtude(premiere.code)->OnCommand(CFormEtude::kCaracteristiques);
        }
        Tracer(premiere.code);
        {
            ScopedSaveFileNameRunner enregistrer([&](QWidget*, const QString&, const QString&, const QString&) {
                return copie;
            });
            ASSERT_TRUE(m_frame->OnFileSaveAs());
        }

        SetUserMode(kModeProf);
        m_document->UpdateAllViews(kHintModeUtilisateur);
        m_document->OnNewDocument();
        ASSERT_TRUE(m_document->OnOpenDocument(copie.toStdString()));
        EXPECT_EQ(PageEtude(premiere.code)->Simulation().GetCache(), code);
        const std::vector<std::vector<std::uint8_t>> eleve = OctetsEtudes(*m_document);
        ASSERT_EQ(eleve.size(), prof.size());
        for (std::size_t k = 0; k < prof.size(); ++k) {
            const auto ecart = std::mismatch(prof[k].begin(), prof[k].end(), eleve[k].begin(), eleve[k].end());
            EXPECT_TRUE(ecart.first == prof[k].end() && ecart.second == eleve[k].end())
                << "study kind " << k << " differs from byte " << (ecart.first - prof[k].begin()) << " of "
                << prof[k].size() << " (copy: " << eleve[k].size() << " bytes)";
        }
    }
    SetUserMode(kModeProf);
}

TEST_F(PagesSweep, StudentModeHoldsHiddenValuesWhateverTheSetUpButton) {
    const SansFichier sansFichier;
    for (const BoutonEleve& b : BoutonsEleve()) {
        SCOPED_TRACE(b.nom);
        CFormEtude* page = PoserCache(b.code, b.avant, b.reglage, {}, b.marquer);
        if (!page) return;
        PiloteCollection pilote;
        if (b.collection) {
            const std::string chemin = QDir(m_dir.path()).filePath(QStringLiteral("Bases/Cache.mdb")).toStdString();
            std::string erreur;
            ASSERT_TRUE(CopyCollectionTemplate(b.code, MOLVARIA_SHARE_DIR "/Bases/Modèles", chemin, erreur)) << erreur;
            SetOptionChemin(b.code, chemin);
            pilote.ajouter = true;
            ScopedDialogRunner runner([&](QDialog& d) {
                if (!dynamic_cast<CDLOGCaracteristiquesEtude*>(&d)) return pilote(d);
                d.findChild<QPushButton*>(QString::number(CDLOGCaracteristiquesEtude::kCollection))->click();
                d.reject();
                return int(QDialog::Rejected);
            });
            page->OnCommand(CFormEtude::kCaracteristiques);
            ASSERT_GT(pilote.ouvertures, 0);
            pilote.ajouter = false;
            pilote.ouvertures = 0;
        }

        page = PageEleve(b.code);
        bool ouvert = false;
        ScopedDialogRunner runner([&](QDialog& d) {
            if (!dynamic_cast<CDLOGCaracteristiquesEtude*>(&d)) return pilote(d);
            ouvert = true;
            b.bouton(d);
            std::vector<std::string> textes;
            TextesDe(d, textes);
            for (const std::string& t : textes)
                for (const std::string& valeur : b.jamais)
                    EXPECT_EQ(t.find(valeur), std::string::npos) << t;
            if (b.caches) b.caches(d);
            d.accept();
            return d.result();
        });
        page->OnCommand(CFormEtude::kCaracteristiques);
        EXPECT_TRUE(ouvert);
        if (b.collection) {
            EXPECT_EQ(pilote.ouvertures, 1) << "the student loaded nothing";
        }
        b.stockee(page->Simulation());
    }
    SetUserMode(kModeProf);
}

// A concentration hidden from students reads "Caché" on the study's page, as on every other.
TEST_F(PagesSweep, StudentModeHoldsHiddenConcentrationsReadCacheOnThePage) {
    for (const OptionCachee& o : OptionsCachees()) {
        if (std::string(o.nom).find("concentrations") == std::string::npos) continue;
        SCOPED_TRACE(o.nom);
        if (!PoserCache(o.code, o.avant, o.reglage, o.apres, o.marquer)) return;
        CFormEtude* page = PageEleve(o.code);
        std::vector<std::string> textes;
        TextesDe(*page, textes);
        EXPECT_NE(std::find(textes.begin(), textes.end(), "Caché"), textes.end());
        EXPECT_EQ(std::find(textes.begin(), textes.end(), "???"), textes.end());
    }
    SetUserMode(kModeProf);
}

// The results table of every study that has one opens with each column wide enough for its texts; among them
// copper's potential-pH after its dismutation, whose domains and half-equations are long. The mechanism's
// rows, 0.025 apart, show the times they are at.
TEST_F(PagesSweep, ResultColumnsHoldTheirTexts) {
    struct Cas {
        const char* nom;
        int code;
        std::function<void(PagesSweep&)> avant;
        std::function<void(QDialog&)> reglage;
        std::function<void(CFormEtude&)> page; // what is chosen on the page before "Résultats..."
    };
    std::vector<Cas> cas;
    for (const PageBalayee& p : Pages())
        cas.push_back({p.nom, p.code, p.avant, p.reglage, {}});
    cas.push_back({"Potentiel-pH du cuivre, 0,01 mol/L", kTypePotentielPH, CuivreDilue, {}, {}});
    // The intensity-potential study has a table in its titration modes: the potential at zero current.
    cas.push_back({"Intensité-potentiel, dosage à courant nul",
                   kTypeCinRedox,
                   PageDe(kTypeCinRedox).avant,
                   {},
                   [](CFormEtude& p) {
                       static_cast<QRadioButton*>(p.Controle(1343))->click();
                       static_cast<QLineEdit*>(p.Controle(1531))->setText(QStringLiteral("0"));
                   }});
    cas.push_back({"Mécanisme sur 5 s, 200 intervalles",
                   kTypeMecanisme,
                   [](PagesSweep& s) {
                       CMecanisme m;
                       m.SetNom("Consécutives");
                       m.SetReactions("A -> B#B -> C");
                       m.SetConstantes("1#0.5");
                       m.SetConcentrations("1#0#0");
                       m.SetTMax(5.0);
                       m.SetPrecision(5);
                       m.SetDefini(1);
                       s.Document().SetMecanisme(m);
                   },
                   {},
                   {}});
    std::set<int> tables;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Poser(c.code, c.avant, c.reglage);
        if (HasFatalFailure()) return;
        Tracer(c.code);
        CFormEtude* page = PageEtude(c.code);
        if (c.page) c.page(*page);
        if (!Offert(*page, CFormEtude::kResultats)) continue;
        std::vector<std::string> temps;
        bool montree = false;
        {
            ScopedDialogRunner runner([&](QDialog& d) {
                if (auto* r = dynamic_cast<CDLOGResultatBase*>(&d)) {
                    montree = true;
                    d.show();
                    QApplication::processEvents();
                    EXPECT_EQ(TextesCoupes(*r), "");
                    for (int row = 0; row < 3 && row < r->GetTable()->rowCount(); ++row)
                        temps.push_back(r->GetTable()->GetCellText(0, row));
                }
                d.reject();
                return int(QDialog::Rejected);
            });
            Cliquer(*page, CFormEtude::kResultats);
        }
        if (montree) tables.insert(c.code);
        if (std::string(c.nom).find("200 intervalles") != std::string::npos) {
            EXPECT_EQ(temps, (std::vector<std::string>{"0.000", "0.025", "0.050"}));
        }
    }
    // The studies with a results table: titration, distribution, potential-pH, intensity-potential, both
    // kinetics and Ellingham.
    EXPECT_EQ(tables, (std::set<int>{kTypeDosage, kTypeRepartition, kTypePotentielPH, kTypeCinRedox,
                                     kTypeCinetique, kTypeMecanisme, kTypeEllingham}));
}
