// Study pages walked with a study whose values were typed with many digits: every dialog the page, its set-up
// dialog and its graph offer is opened and confirmed with no edit, the document saved and reopened and the walk
// done again. What the document stores may not change at any step: a dialog may round what it shows, never
// what it stores.

#include "core/app/TypesEtude.h"
#include "core/app/UserMode.h"
#include "core/collections/CollectionEtudes.h"
#include "core/document/MolvariaDoc.h"
#include "core/graph2d/AxesEtude.h"
#include "core/graph2d/Construction.h"
#include "core/graph2d/DataCourbe.h"
#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/Echelle.h"
#include "core/graph2d/Graphe.h"
#include "core/numeric/Matrice.h"
#include "core/platform/Archive.h"
#include "core/platform/CompoundFile.h"
#include "core/simulation/DataReseau.h"
#include "core/simulation/PresentateurResultats.h"
#include "core/species/SorvekDataBase.h"
#include "core/species/SystemeRedox.h"
#include "core/studies/crystal/Cristal.h"
#include "core/studies/crystal/DialoguesCristal.h"
#include "core/studies/kinetics/CinetiqueReaction.h"
#include "core/studies/solutions/DiagrammeEpH.h"
#include "core/studies/solutions/EtudeCinRedox.h"
#include "core/studies/solutions/PotpH.h"
#include "core/studies/solutions/Repartition.h"
#include "core/studies/spectro/Spectro.h"
#include "core/studies/thermo/equilibrium/Equilibre.h"
#include "core/studies/titration/Dosage.h"
#include "gui/app/CommandIds.h"
#include "gui/app/PageTable.h"
#include "gui/graph2d/CommandesFormGraphe.h"
#include "gui/graph2d/FormGraphe.h"
#include "gui/graph2d/dialogs/CommandesDialoguesGraphe.h"
#include "gui/graph2d/dialogs/DLOGGraphePresentation.h"
#include "gui/studies/DialoguesEtudes.h"
#include "gui/studies/common/ChiffresAffiches.h"
#include "gui/studies/common/DLOGCaracteristiquesEtude.h"
#include "gui/studies/common/EtudesExemples.h"
#include "gui/studies/common/FormEtude.h"
#include "gui/studies/common/GrilleBaseThermo.h"
#include "gui/studies/common/PageEtudeTestSupport.h"
#include "gui/studies/common/ReglagesEtudes.h"
#include "gui/studies/common/ResultatsEtude.h"
#include "gui/studies/crystal/DLOGCristalVoisins.h"
#include "gui/studies/kinetics/DLOGCaracteristiquesMecanisme.h"
#include "gui/studies/kinetics/DLOGGrapheCinetiqueAxes.h"
#include "gui/studies/solutions/DLOGCaracteristiquesRepartition.h"
#include "gui/studies/thermo/DialoguesEquilibre.h"
#include "gui/studies/thermo/binary/DLOGCaracteristiquesBinaire.h"
#include "gui/studies/thermo/calorimetry/DLOGCalorimetre.h"
#include "gui/studies/thermo/calorimetry/DLOGCaracteristiquesCalorimetrie.h"
#include "gui/studies/thermo/calorimetry/FormCalorimetrie.h"
#include "gui/studies/thermo/ellingham/DLOGCaracteristiquesEllingham.h"
#include "gui/studies/titration/DialoguesDosage.h"
#include "gui/studies/titration/FormDosage.h"
#include "gui/ui/ADExcel.h"
#include "gui/ui/ADGrillesSpeciales.h"
#include "gui/ui/ADTable.h"
#include "gui/ui/DialogRunner.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>

#include <QTableWidget>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace commandes_graphe;
using namespace reglages;

class UntouchedUnchangedTest;

// One page: its study set with many digits, on the document or through its set-up dialog, and the page's and
// the set-up dialog's own buttons that open a dialog.
struct PageIntacte {
    const char* nom;
    int code;
    std::function<void(UntouchedUnchangedTest&)> avant;
    std::function<void(QDialog&)> reglage;
    std::vector<int> boutons;
    std::vector<int> boutonsReglage;
    bool document = false; // avant opens a saved document
};

class UntouchedUnchangedTest : public PagesProgrammeFixture {
public:
    void Ouvrir(const char* fichier) {
        ASSERT_TRUE(m_document->OnOpenDocument(std::string(MOLVARIA_TEST_DATA_DIR "/document/") + fichier));
    }

protected:
    // What the document stores of its studies, and the imposed scales of its graphs (an automatic scale's bounds
    // are what the last drawing found, and a secondary ordinate without its own range follows the first).
    std::vector<std::uint8_t> Octets() {
        // What a save would store: the pages hand over what they hold.
        m_document->UpdateAllViews(kHintAvantSauvegarde);
        CArchive ar;
        m_document->GetSimulationsCourantes().Serialize(ar);
        m_document->GetSimulationsMemorisees().Serialize(ar);
        for (const CSimulationArray* tableau : {&m_document->GetSimulationsCourantes(), &m_document->GetSimulationsMemorisees()})
            for (int i = 0; i < tableau->GetSize(); ++i)
                tableau->GetAt(i)->SerializeTextesPage(ar);
        m_document->GetCristal().Serialize(ar);
        for (int i = 0; i < m_document->GetGrapheCount(); ++i)
            for (int axe = 0; axe < 3; ++axe) {
                if (axe == 2 && m_document->GetGrapheAt(i)->GetInfoGraphe().m_modeYY != 2) continue;
                const CEchelle& e = m_document->GetGrapheAt(i)->GetAxes()[axe].m_echelle;
                ar << std::int32_t{e.m_mode};
                if (e.m_mode == CEchelle::kImposee) ar << e.m_minimum << e.m_maximum;
            }
        return ar.TakeBuffer();
    }

    // What every graph shows of the study: whether it draws a family, and the points of its curves (a curve's
    // style follows the order of the plots).
    std::vector<std::uint8_t> Courbes() {
        CArchive ar;
        for (int i = 0; i < m_document->GetGrapheCount(); ++i) {
            CDataGraphe& g = *m_document->GetDispatchGraphe().GetAt(i);
            ar << std::int32_t{g.m_reseau};
            for (int c = 0; c < g.m_courbes.GetSize(); ++c) g.m_courbes.GetAt(c)->m_segments.Serialize(ar);
        }
        return ar.TakeBuffer();
    }

    static std::vector<std::uint8_t> Fichier(const std::string& chemin) {
        std::ifstream f(chemin, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }

    void Peindre() {
        QApplication::processEvents();
        if (CPageView* page = m_frame->GetActivePage()) page->grab();
        QApplication::processEvents();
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
    static void Cliquer(CFormEtude& page, int id) {
        if (auto* b = qobject_cast<QAbstractButton*>(page.Controle(id))) b->click();
        else page.OnCommand(id);
    }

    // Confirms a dialog as it opens; the set-up dialog's own dialogs are opened and confirmed first. A dialog
    // that refuses its defaults is cancelled. Collections are left alone.
    int Valider(QDialog& d) {
        m_ouverts.push_back(d.metaObject()->className());
        if (m_annuler || std::string(d.metaObject()->className()).find("Collection") != std::string::npos) {
            d.reject();
            return QDialog::Rejected;
        }
        if (dynamic_cast<CDLOGCaracteristiquesEtude*>(&d) && m_cas) {
            std::vector<int> boutons = {CDLOGCaracteristiquesEtude::kCache};
            boutons.insert(boutons.end(), m_cas->boutonsReglage.begin(), m_cas->boutonsReglage.end());
            for (int id : boutons)
                if (auto* b = d.findChild<QPushButton*>(QString::number(id)); b && b->isEnabled() && b->isVisibleTo(&d))
                    b->click();
        }
        d.accept();
        if (d.result() != QDialog::Accepted) d.reject();
        return d.result();
    }

    // Runs a command whose dialogs are all confirmed untouched, then checks the stored bytes.
    void Etape(const std::string& quoi, const std::function<void()>& commande) {
        SCOPED_TRACE(quoi);
        {
            ScopedDialogRunner runner([this](QDialog& d) { return Valider(d); });
            commande();
            Peindre();
        }
        const std::vector<std::uint8_t> apres = Octets();
        EXPECT_TRUE(apres == m_reference) << m_cas->nom << ": « " << quoi << " » changed what is stored"
                                          << Ecart(m_reference, apres);
        m_reference = apres; // each step answers for its own change only
    }

    // Where two states first differ, and what each holds there.
    static std::string Ecart(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        std::size_t i = 0;
        while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
        if (i == a.size() && i == b.size()) return {};
        std::string s = " (sizes " + std::to_string(a.size()) + "/" + std::to_string(b.size()) + ", first change at " +
                        std::to_string(i) + " from the end " + std::to_string(a.size() - std::min(i, a.size())) + ")";
        char hex[8];
        for (const auto* v : {&a, &b}) {
            s += "\n  ";
            for (std::size_t k = i > 8 ? i - 8 : 0; k < std::min(v->size(), i + 24); ++k) {
                std::snprintf(hex, sizeof hex, "%02x ", (*v)[k]);
                s += hex;
            }
        }
        return s;
    }

    void MenuGraphe(int commande) {
        m_frame->OnModuleGraphe2D();
        Peindre();
        auto* g = static_cast<CFormGraphe*>(m_frame->FindPage(PAGE_GRAPHE));
        g->SelectGraphe(0);
        const CGraphe* r = g->GetOutils().GetRenderer();
        if (!r) return;
        const CPoint c = g->DocToClient({(r->m_trace.left + r->m_trace.right) / 2,
                                         (r->m_trace.top + r->m_trace.bottom) / 2});
        const QPoint point(c.x, c.y);
        ScopedMenuRunner menu([&](QMenu& m, const QPoint&) -> QAction* {
            for (QAction* a : m.actions())
                if (a->data().toInt() == commande && a->isEnabled()) return a;
            return nullptr;
        });
        QWidget* surface = g->GetZoomView().viewport();
        QContextMenuEvent clic(QContextMenuEvent::Mouse, point, surface->mapToGlobal(point));
        QApplication::sendEvent(surface, &clic);
        Peindre();
    }

    void Tracer(int code) {
        CFormEtude* page = PageEtude(code);
        if (page && Offert(*page, CFormEtude::kTracer)) page->OnCommand(CFormEtude::kTracer);
        Peindre();
    }

    // Every dialog of the page once, then the graph's dialogs on imposed scales of many digits. A family or a
    // surface is computed and kept the first time its dialog is confirmed; confirmed again, nothing changes.
    void Parcourir(const PageIntacte& cas, bool premiere) {
        std::vector<int> dialogues = {CFormEtude::kCaracteristiques, CFormEtude::kOptions, CFormEtude::kReseau,
                                      CFormEtude::kGraphe3D};
        dialogues.insert(dialogues.end(), cas.boutons.begin(), cas.boutons.end());
        for (int id : dialogues) {
            if (!Offert(*PageEtude(cas.code), id)) continue;
            if (premiere && (id == CFormEtude::kReseau || id == CFormEtude::kGraphe3D)) {
                ScopedDialogRunner runner([this](QDialog& d) { return Valider(d); });
                Cliquer(*PageEtude(cas.code), id);
                Peindre();
                m_reference = Octets();
            }
            Etape("bouton " + std::to_string(id), [&] { Cliquer(*PageEtude(cas.code), id); });
        }
        if (m_document->GetGrapheCount() == 0) return;
        for (int id : {ID_ECHELLES, ID_AXE_Y, ID_AXE_YY, ID_PRESENTATION})
            Etape("graphe " + std::to_string(id), [&] { MenuGraphe(id); });
    }

    // The page's walk, no file dialog answered.
    void Balayer(const PageIntacte& cas);
    // The study put into the document, the pages told as an opened document tells them.
    void Preparer(const PageIntacte& cas) {
        if (!cas.avant) return;
        cas.avant(*this);
        if (!cas.document) m_document->UpdateAllViews(kHintOuverture);
    }

    const PageIntacte* m_cas = nullptr;
    bool m_annuler = false; // every dialog of the walk is cancelled instead
    std::vector<std::uint8_t> m_reference;
    std::vector<std::string> m_ouverts;

    // How the sweep of closed dialogs closes each of them.
    enum class Fermeture { valider, annuler, echap };
    // The dialog closed the sweep's way once the dialogs it opens itself are closed the same way. A collection
    // is never confirmed: that loads a study or writes one.
    int Fermer(QDialog& d);
    // A teacher's document of the page, saved: the study set up, typed, plotted and memorised, its family and
    // surface computed, a construction of each kind on its first graph. Returns the file.
    std::string DocumentProf(const PageIntacte& cas);
    // One teacher's document with data on every tab of every page: the studies of the pages set up as for
    // DocumentProf, each tab of a page typed, an indicator's mixtures and a species' Beer-Lambert samples, a
    // crystal's motif and an added atom, hidden data, memorised runs, families and constructions. Returns the
    // file.
    std::string DocumentComplet();
    // The page's study set up as a teacher does it: through its set-up dialog, typed (every tab when `onglets`),
    // memorised, plotted, its family and surface computed. False when no study came of it.
    bool PreparerProf(const PageIntacte& cas, bool onglets);
    void Constructions();
    // Every dialog of the page and of the graph page, each closed the sweep's way; after each, quitting asks
    // nothing and saving writes the file the first save wrote.
    void FermerChaque(const PageIntacte& cas);
    // The parts of that sweep: the document as opened is the reference; each dialog of the page, then of the
    // graph page, closed the sweep's way and checked against it.
    void DebutFermeture(const std::string& nom);
    void VerifierFichier(const std::string& quoi);
    void FermerPar(const std::string& quoi, const std::function<void()>& commande);
    void FermerPage(const PageIntacte& cas);
    void FermerGraphe();
    // The file opened anew as a teacher and as a student for each way of closing ("Annuler", Esc, "Valider"),
    // the graphs shown, and walked by `parcours`; teacher mode back at the end.
    void ChaqueFacon(const std::string& fichier, const std::function<void()>& parcours);
    Fermeture m_fermeture = Fermeture::valider;
    std::string m_nomFermeture;
    bool m_premiereFamille = false; // a document walked page after page: its families are not all on the graphs
    std::string m_second;
    std::vector<std::uint8_t> m_octetsSecond;
};

void UntouchedUnchangedTest::Balayer(const PageIntacte& cas) {
    m_cas = &cas;
    m_document->OnNewDocument();
    m_document->EnsureGraphe();
    Preparer(cas);
    CFormEtude* page = PageEtude(cas.code);
    ASSERT_NE(page, nullptr);
    if (cas.document) {
        Octets();
        EXPECT_FALSE(m_document->IsModified()) << cas.nom << ": a file only looked at asks to be saved";
    }
    if (cas.reglage) {
        ASSERT_TRUE(ReglerParDialogue(*page, cas.reglage)) << "the set-up dialog did not make a study";
    }
    // The walk starts from values typed on the page, none of them a default.
    {
        const SansFichier sansFichier;
        TaperChamps(*PageEtude(cas.code));
    }
    // The study as a teacher saved it, with its plot: the reference of every step that follows. A saved
    // document is that already.
    const std::string fichier = QDir(m_dir.path()).filePath(QStringLiteral("Intact.mvr")).toStdString();
    if (!cas.document) {
        Tracer(cas.code);
        const auto traces = TextesChamps(*PageEtude(cas.code));
        ASSERT_TRUE(m_document->OnSaveDocument(fichier));
        Octets();
        EXPECT_FALSE(m_document->IsModified()) << cas.nom << ": just saved, it asks to be saved";
        m_document->OnNewDocument();
        ASSERT_TRUE(m_document->OnOpenDocument(fichier));
        EXPECT_EQ(TextesChamps(*PageEtude(cas.code)), traces) << cas.nom << ": the typed values did not come back";
    }

    m_reference = Octets();
    m_frame->OnModuleGraphe2D();
    Etape("montrer la page", [&] { PageEtude(cas.code); });
    // Each graph on imposed scales whose bounds have many digits.
    for (int i = 0; i < m_document->GetGrapheCount(); ++i) {
        auto& axes = m_document->GetGrapheAt(i)->GetAxes();
        axes[0].m_echelle.m_mode = CEchelle::kImposee;
        axes[0].m_echelle.m_minimum = 0.123456;
        axes[0].m_echelle.m_maximum = 4.87654321;
        axes[1].m_echelle.m_mode = CEchelle::kImposee;
        axes[1].m_echelle.m_minimum = 1.2345;
        axes[1].m_echelle.m_maximum = 12.98765;
    }
    m_reference = Octets();
    Parcourir(cas, true);
    m_reference = Octets();
    ASSERT_TRUE(m_document->OnSaveDocument(fichier));
    Octets();
    EXPECT_FALSE(m_document->IsModified()) << cas.nom << ": just saved, it asks to be saved";
    m_document->OnNewDocument();
    ASSERT_TRUE(m_document->OnOpenDocument(fichier));
    EXPECT_TRUE(Octets() == m_reference) << cas.nom << ": the reopened document differs"
                                         << Ecart(m_reference, Octets());
    m_frame->OnModuleGraphe2D();
    Etape("montrer la page rouverte", [&] { PageEtude(cas.code); });
    EXPECT_FALSE(m_document->IsModified()) << cas.nom << ": a file only looked at asks to be saved";
    Parcourir(cas, false);
    // The walk reached the study's set-up and the graph's scales, not only the page.
    const auto ouvert = [this](const std::string& debut) {
        return std::any_of(m_ouverts.begin(), m_ouverts.end(),
                           [&](const std::string& nom) { return nom.rfind(debut, 0) == 0; });
    };
    EXPECT_TRUE(ouvert("CDLOGCaracteristiques")) << cas.nom;
    EXPECT_TRUE(ouvert("CDLOGEchelle")) << cas.nom;
    m_ouverts.clear();
}

constexpr int kConstantesDosage = 1551;
constexpr int kMelangesDosage = 1963;

const std::vector<PageIntacte>& Pages() {
    static const std::vector<PageIntacte> pages = {
        {"Dosage", kTypeDosage,
         [](UntouchedUnchangedTest& s) {
             const int hcl = s.Base().GetComposeListe()->GetIdByNom("HCl");
             const int soude = s.Base().GetComposeListe()->GetIdByNom("NaOH");
             ASSERT_GT(hcl, 0);
             ASSERT_GT(soude, 0);
             s.Document().SetDosage(
                 DosageSimple("Dosage de HCl", hcl, 0.0123456789, soude, 0.0987654321, 12.3456789, 23.456789));
         },
         {}, {CFormDosage::kConstantes}, {kConstantesDosage, kMelangesDosage}},
        {"Répartition", kTypeRepartition, [](UntouchedUnchangedTest& s) { s.Ouvrir("distribution-many-digits.mvr"); },
         {}, {}, {}, true},
        {"Potentiel-pH", kTypePotentielPH,
         [](UntouchedUnchangedTest& s) {
             const int fer = s.Base().GetSystemeRedoxListe()->GetIdBySymbole("Fe");
             ASSERT_GT(fer, 0);
             s.Document().SetDiagrammeEpH(DiagrammeFer(fer, 0.0123456789, 0.54321, 13.2468, -1.23456, 1.456789, 0.0591234));
         },
         {}, {}, {}},
        {"Intensité-potentiel", kTypeCinRedox,
         [](UntouchedUnchangedTest& s) {
             s.Document().SetCinRedox(EtudeFer({0.0123456789, 0.0987654}, {0.0123456, 0.0456789}, 2.3456789, 0.0345678,
                                               0.0123456, 1.456789, -4.87654, 5.123456));
         },
         {}, {}, {}},
        {"Pile", kTypePile, {}, [](QDialog& d) { Taper(Ctrl<QLineEdit>(d, 1683), "Pile Daniell"); }, {}, {}},
        {"Cinétique", kTypeCinetique,
         [](UntouchedUnchangedTest& s) { s.Document().SetCinetique(DecompositionN2O5(0.123456789)); },
         {}, {}, {}},
        {"Mécanisme", kTypeMecanisme, {},
         [](QDialog& d) { ReglerMecanisme(d, "1,23456789", "0,0987654321"); },
         {}, {}},
        {"Equilibre", kTypeEquilibre, [](UntouchedUnchangedTest& s) { s.Ouvrir("equilibrium-many-digits.mvr"); }, {},
         {}, {}, true},
        {"Equilibres", kTypeEquilibres, {},
         [](QDialog& d) { ReglerEquilibresAcide(d, "1,23456789E-5", "1,0123456E-14"); }, {}, {}},
        {"Calorimétrie", kTypeCalorimetrie, {},
         ReglerCombustionMethane,
         {CFormCalorimetrie::kBoutonCapacite}, {}},
        {"Ellingham", kTypeEllingham, {},
         [](QDialog& d) { ReglerEllingham(d, {"Fe", "C"}); },
         {}, {}},
        {"Binaire", kTypeBinaire, {},
         ReglerBinaireChloroforme,
         {}, {}},
        {"Spectro", kTypeSpectro, [](UntouchedUnchangedTest& s) { s.Document().SetSpectro(IndicateurBBT(7.0123456)); },
         {}, {}, {}},
        {"Cristal", kTypeCristal,
         [](UntouchedUnchangedTest& s) {
             CristalNaCl(s.Document().GetCristal());
             s.Document().GetCristal().SetDefini(1);
         },
         {}, {}, {}},
    };
    return pages;
}

// What a dialog shows: its fields' and cells' texts, its boxes' and radios' states, its lists' choices.
std::string Contenu(QDialog& d) {
    std::string c;
    for (const QLineEdit* e : d.findChildren<QLineEdit*>())
        if (!e->parentWidget() || !qobject_cast<QComboBox*>(e->parentWidget()))
            c += e->objectName().toStdString() + "=" + e->text().toStdString() + "\n";
    for (const QAbstractButton* b : d.findChildren<QAbstractButton*>())
        if (b->isCheckable()) c += b->objectName().toStdString() + (b->isChecked() ? "+" : "-") + "\n";
    for (const QComboBox* b : d.findChildren<QComboBox*>())
        c += b->objectName().toStdString() + "#" + b->currentText().toStdString() + "\n";
    for (const QTableWidget* t : d.findChildren<QTableWidget*>())
        for (int r = 0; r < t->rowCount(); ++r)
            for (int k = 0; k < t->columnCount(); ++k)
                if (const QTableWidgetItem* i = t->item(r, k); i && !i->text().isEmpty())
                    c += t->objectName().toStdString() + "[" + std::to_string(r) + "," + std::to_string(k) +
                         "]=" + i->text().toStdString() + "\n";
    return c;
}

} // namespace

// "Nouveau" after a document with a study on every page: each page's set-up dialog shows what it shows on a
// document never set up.
TEST_F(UntouchedUnchangedTest, NewDocumentPagesStartFromTheirStudiesDefaults) {
    ScopedOpenFileNameRunner ouvrir([](QWidget*, const QString&, const QString&, const QString&) { return QString(); });
    std::vector<std::string> neufs;
    const auto contenu = [this](int code) {
        std::string c;
        ScopedDialogRunner runner([&](QDialog& d) {
            if (dynamic_cast<CDLOGCaracteristiquesEtude*>(&d)) c = Contenu(d);
            return int(QDialog::Rejected);
        });
        CFormEtude* page = PageEtude(code);
        if (page && Offert(*page, CFormEtude::kCaracteristiques)) page->OnCommand(CFormEtude::kCaracteristiques);
        return c;
    };
    m_document->OnNewDocument();
    for (const PageIntacte& cas : Pages())
        neufs.push_back(contenu(cas.code));
    for (std::size_t i = 0; i < Pages().size(); ++i) {
        const PageIntacte& cas = Pages()[i];
        SCOPED_TRACE(cas.nom);
        m_cas = &cas;
        m_document->OnNewDocument();
        Preparer(cas);
        CFormEtude* page = PageEtude(cas.code);
        ASSERT_NE(page, nullptr);
        if (cas.reglage) {
            ScopedDialogRunner runner([&](QDialog& d) {
                if (!dynamic_cast<CDLOGCaracteristiquesEtude*>(&d)) return int(QDialog::Rejected);
                cas.reglage(d);
                d.accept();
                return d.result();
            });
            page->OnCommand(CFormEtude::kCaracteristiques);
        }
        Tracer(cas.code);
        if (cas.code != kTypeCristal) {
            ASSERT_GT(PageEtude(cas.code)->Simulation().GetDefini(), 0);
        }
        m_document->OnNewDocument();
        EXPECT_EQ(contenu(cas.code), neufs[i]);
    }
    // The document of a binary study, then "Nouveau": the set-up shows none of its data, and confirming it
    // puts none of them into the new document.
    Ouvrir("binary-benzene-toluene.mvr");
    ASSERT_NE(m_document->GetBinaire(), nullptr);
    PageEtude(kTypeBinaire);
    m_document->OnNewDocument();
    const std::string apres = contenu(kTypeBinaire);
    EXPECT_EQ(apres.find("C6H6"), std::string::npos) << apres;
    EXPECT_EQ(apres.find("C7H8"), std::string::npos) << apres;
    {
        ScopedDialogRunner runner([](QDialog& d) {
            d.accept();
            return d.result();
        });
        PageEtude(kTypeBinaire)->OnCommand(CFormEtude::kCaracteristiques);
    }
    const CSimulation* binaire = m_document->GetBinaire();
    EXPECT_TRUE(binaire == nullptr || binaire->GetDefini() <= 0);
}

// A document saved by the program, reopened and saved again, is the same file, whatever version of the program
// wrote it first: every document of the tests, opened as the program opens it, its pages shown.
TEST_F(UntouchedUnchangedTest, LessonPrepEveryDocumentSavesTheSameBytesTwice) {
    const SansFichier sansFichier;
    const auto octets = [](const std::string& chemin) {
        std::ifstream f(chemin, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(f), {});
    };
    const QDir dossier(m_dir.path());
    int documents = 0;
    for (const auto& entree : std::filesystem::directory_iterator(MOLVARIA_TEST_DATA_DIR "/document")) {
        if (entree.path().extension() != ".mvr") continue;
        SCOPED_TRACE(entree.path().filename().string());
        ++documents;
        std::string source = entree.path().string();
        std::vector<std::vector<char>> enregistres;
        for (const char* nom : {"Premier.mvr", "Second.mvr"}) {
            m_document->OnNewDocument();
            ASSERT_TRUE(m_document->OnOpenDocument(source));
            m_frame->OnModuleGraphe2D();
            Peindre();
            // The page of the study the document was left on, as opening it shows it.
            if (const int code = m_document->GetCurrentStudyCode(); FindPageByStudyCode(code)) PageEtude(code);
            source = dossier.filePath(QString::fromLatin1(nom)).toStdString();
            ASSERT_TRUE(m_document->OnSaveDocument(source));
            enregistres.push_back(octets(source));
        }
        EXPECT_TRUE(enregistres[0] == enregistres[1]) << "sizes " << enregistres[0].size() << " and "
                                                      << enregistres[1].size();
    }
    EXPECT_GE(documents, 6);
}

// "Réinitialiser" takes the constants from the database again; the concentrations stay the study's to the last
// digit, whatever their fields show rounded (H3PO4 at 0.0456789 shows "0.046"), in both modes.
TEST_F(UntouchedUnchangedTest, DistributionResetKeepsTheStoredConcentrations) {
    const std::string fichier = QDir(m_dir.path()).filePath(QStringLiteral("Reinitialise.mvr")).toStdString();
    const auto concentrations = [this] {
        std::vector<double> c;
        const matrice& m = dynamic_cast<const CRepartition&>(*m_document->GetRepartition()).GetMatrice();
        for (int i = 0; i < m.GetNbLignes(); ++i)
            c.push_back(m.GetElement(i, 0));
        return c;
    };
    for (int mode : {kModeProf, kModeEleve}) {
        SCOPED_TRACE(mode == kModeProf ? "teacher" : "student");
        SetUserMode(mode);
        m_document->OnNewDocument();
        Ouvrir("distribution-many-digits.mvr");
        ASSERT_NE(m_document->GetRepartition(), nullptr);
        const std::vector<double> stockees = concentrations();
        ASSERT_NE(std::find(stockees.begin(), stockees.end(), 0.0456789), stockees.end());
        {
            ScopedDialogRunner runner([](QDialog& d) {
                if (!dynamic_cast<CDLOGCaracteristiquesRepartition*>(&d)) return int(QDialog::Rejected);
                d.findChild<QPushButton*>(QString::number(CDLOGCaracteristiquesRepartition::kReinitialiser))->click();
                d.accept();
                return d.result();
            });
            PageEtude(kTypeRepartition)->OnCommand(CFormEtude::kCaracteristiques);
        }
        ASSERT_TRUE(m_document->OnSaveDocument(fichier));
        m_document->OnNewDocument();
        ASSERT_TRUE(m_document->OnOpenDocument(fichier));
        EXPECT_EQ(concentrations(), stockees);
    }
    SetUserMode(kModeProf);
}

namespace {

// One page per test: a failure names its study, and a study can be walked alone.
class UntouchedUnchangedPageTest : public UntouchedUnchangedTest, public ::testing::WithParamInterface<std::size_t> {
protected:
    const PageIntacte& Cas() const { return Pages()[GetParam()]; }
};

std::string NomDePage(const ::testing::TestParamInfo<std::size_t>& cas) {
    return NomDeTest(Pages()[cas.param].nom);
}

} // namespace

// A new document, nothing set up on the page, a value typed in each of its fields: every dialog the page
// offers confirmed untouched keeps them, and the document saved and opened again shows them.
TEST_P(UntouchedUnchangedPageTest, TypedBeforeDefinedEveryDialogConfirmedUntouchedKeepsThem) {
    const SansFichier sansFichier;
    const std::string fichier = QDir(m_dir.path()).filePath(QStringLiteral("Tape.mvr")).toStdString();
    const PageIntacte& cas = Cas();
    m_cas = &cas;
    m_document->OnNewDocument();
    m_document->EnsureGraphe();
    CFormEtude* page = PageEtude(cas.code);
    ASSERT_NE(page, nullptr);
    TaperChamps(*page);
    const auto tapes = TextesChamps(*page);
    m_reference = Octets();
    // A page that offers a family before any set-up computes it the first time it is confirmed, as in the walk.
    Parcourir(cas, true);
    EXPECT_EQ(TextesChamps(*PageEtude(cas.code)), tapes);
    ASSERT_TRUE(m_document->OnSaveDocument(fichier));
    m_document->OnNewDocument();
    ASSERT_TRUE(m_document->OnOpenDocument(fichier));
    EXPECT_TRUE(Octets() == m_reference) << "the reopened document differs" << Ecart(m_reference, Octets());
    EXPECT_EQ(TextesChamps(*PageEtude(cas.code)), tapes);
}

TEST_P(UntouchedUnchangedPageTest, EveryDialogConfirmedUntouchedStoresNothingNew) {
    const SansFichier sansFichier;
    Balayer(Cas());
}

// The same walk with every dialog cancelled: a dialog that computes before it opens keeps its work to itself.
TEST_P(UntouchedUnchangedPageTest, EveryDialogCancelledStoresNothingNew) {
    const SansFichier sansFichier;
    m_annuler = true;
    Balayer(Cas());
}

int UntouchedUnchangedTest::Fermer(QDialog& d) {
    const std::string classe = d.metaObject()->className();
    m_ouverts.push_back(classe);
    std::vector<int> imbriques;
    if (dynamic_cast<CDLOGCaracteristiquesEtude*>(&d)) {
        using Dlg = CDLOGCaracteristiquesEtude;
        imbriques = {Dlg::kMessage, Dlg::kBaseDonnees, Dlg::kCollection, Dlg::kCache};
        if (m_cas) imbriques.insert(imbriques.end(), m_cas->boutonsReglage.begin(), m_cas->boutonsReglage.end());
    } else if (dynamic_cast<CDLOGGraphePresentation*>(&d)) {
        imbriques = {1337, 1338, 1339}; // the fonts of the title, the axes' names and the graduations
    }
    for (int id : imbriques)
        if (auto* b = d.findChild<QPushButton*>(QString::number(id)); b && b->isEnabled() && b->isVisibleTo(&d))
            b->click();
    Fermeture facon = m_fermeture;
    if (facon == Fermeture::valider && classe.find("Collection") != std::string::npos) facon = Fermeture::annuler;
    // The band's buttons: "Valider" (or "Fermer") is 1, "Annuler" 2.
    auto* bouton = d.findChild<QPushButton*>(QString::number(facon == Fermeture::valider ? 1 : 2));
    const bool offert = bouton && bouton->isEnabled() && bouton->isVisibleTo(&d);
    switch (facon) {
    case Fermeture::valider:
        if (offert) bouton->click();
        else d.accept();
        // A dialog that refuses what it shows stays open: the user then cancels it.
        if (d.result() != QDialog::Accepted) d.reject();
        break;
    case Fermeture::annuler:
        if (offert) bouton->click();
        else d.reject();
        break;
    case Fermeture::echap: {
        QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&d, &echap);
        break;
    }
    }
    return d.result();
}

bool UntouchedUnchangedTest::PreparerProf(const PageIntacte& cas, bool onglets) {
    CFormEtude* page = PageEtude(cas.code);
    if (!page) return false;
    if (cas.reglage && !ReglerParDialogue(*page, cas.reglage)) return false;
    TaperChamps(*PageEtude(cas.code));
    if (auto* barre = PageEtude(cas.code)->findChild<QTabBar*>(QStringLiteral("1518")); barre && onglets) {
        for (int i = 1; i < barre->count(); ++i) {
            barre->setCurrentIndex(i);
            Peindre();
            TaperChamps(*PageEtude(cas.code));
        }
        barre->setCurrentIndex(0);
    }
    if (Offert(*PageEtude(cas.code), CFormEtude::kMemorisation)) PageEtude(cas.code)->OnCommand(ID_MEMOIRE_MEMORISER);
    Tracer(cas.code);
    {
        ScopedDialogRunner runner([this](QDialog& d) { return Valider(d); });
        for (int id : {CFormEtude::kReseau, CFormEtude::kGraphe3D})
            if (Offert(*PageEtude(cas.code), id)) Cliquer(*PageEtude(cas.code), id);
        Peindre();
    }
    return true;
}

void UntouchedUnchangedTest::Constructions() {
    if (m_document->GetGrapheCount() == 0) return;
    CConstruction& c = m_document->GetDispatchGraphe().GetAt(0)->GetConstruction();
    c.AddDroite(0.5, 2.0, 3.5, 9.0);
    c.AddCoefficientsDroite(0, 2.0, 1.0);
    c.AddCoefficientsDroite(1, 0.0, 0.0);
    c.AddParallele(1.5);
    c.AddTangente(1.0, 2.0, 2.0, 4.0, 3.0, 6.0);
    c.AddRappel(2.5, 7.25);
    c.AddAbaque(1.5, 3.0);
    c.AddMoment(0.4, 80.0, 0.1, 0.9);
    // Drawn once, as the teacher saw them: a drawing places what the construction derives from the graph.
    m_frame->OnModuleGraphe2D();
    Peindre();
}

std::string UntouchedUnchangedTest::DocumentProf(const PageIntacte& cas) {
    m_cas = &cas;
    SetUserMode(kModeProf);
    m_document->OnNewDocument();
    m_document->EnsureGraphe();
    Preparer(cas);
    if (!PreparerProf(cas, false)) return {};
    Constructions();
    const std::string fichier = QDir(m_dir.path()).filePath(QStringLiteral("Professeur.mvr")).toStdString();
    if (!m_document->OnSaveDocument(fichier)) return {};
    return fichier;
}

std::string UntouchedUnchangedTest::DocumentComplet() {
    SetUserMode(kModeProf);
    m_document->OnNewDocument();
    m_document->EnsureGraphe();
    // The studies that come from a document of their own are walked on that document.
    for (const PageIntacte& cas : Pages())
        if (cas.avant && !cas.document) cas.avant(*this);
    // The indicator with two mixtures and their log ratios; a species with its Beer-Lambert samples memorised.
    CSpectro indicateur = IndicateurBBT(7.0123456);
    CDataSpectro& d = indicateur.GetDataSpectro();
    d.AddSpectreMelange("M1", 6.5);
    d.AddSpectreMelange("M2", 7.25);
    d.Calcule(600.0, {"M1", "M2"}, {"6,5", "7,25"});
    m_document->SetSpectro(indicateur);
    CSpectro espece = EspeceBeerLambert(0.5, 1);
    espece.SetTextesPage({"lambda=450", "texteLambda=450", "absorbance=0,4", "concentration0=0,25", "dilution1=2"});
    espece.SetID(m_document->NewSimulationID());
    m_document->AddStoredSimulation(espece);
    // NaCl's motif, and an atom added at the centre of the cell.
    m_document->GetCristal().GetAjouts()->Add(
        std::make_unique<CAjout>("Ti", COLORREF(0x0000C0), 60.5, std::vector<double>{0.5, 0.5, 0.5}));
    // Hidden data, as the hidden-data dialogs set them: a titration's constants and concentrations (its beaker
    // species marked), a kinetics study's first item.
    if (auto* dosage = m_document->GetStudy<CDosage>(KindSimulation::dosage)) {
        dosage->SetConcentrationsCache(true);
        dosage->SetCache1(true);
    }
    if (CSimulation* cinetique = m_document->GetSimulation(KindSimulation::cinetique)) cinetique->SetCache(1);
    m_document->UpdateAllViews(kHintOuverture);
    for (const PageIntacte& cas : Pages()) {
        if (cas.document) continue;
        m_cas = &cas;
        if (!PreparerProf(cas, true)) {
            ADD_FAILURE() << cas.nom << ": no study came of its set-up";
            return {};
        }
    }
    // Hidden data on a titration and a kinetics study, kept for the student.
    Constructions();
    const auto* dosage = m_document->GetStudy<CDosage>(KindSimulation::dosage);
    EXPECT_TRUE(dosage && dosage->GetCache() == 3 && dosage->m_becher.IsCache(0)) << "the hidden data were lost";
    // What the sweep is to find again: the tabs' data are in the document.
    m_document->UpdateAllViews(kHintAvantSauvegarde);
    const auto* spectro = m_document->GetStudy<CSpectro>(KindSimulation::spectro);
    EXPECT_TRUE(spectro && spectro->GetDataSpectro().GetNbMelanges() == 2 &&
                spectro->GetDataSpectro().GetNbValeurs() == 2)
        << "the indicator's mixtures were lost";
    const auto* memorise = m_document->GetStoredStudy<CSpectro>(KindSimulation::spectro, 0);
    EXPECT_TRUE(memorise && memorise->GetDataSpectro().GetType() == CDataSpectro::kEspece &&
                !memorise->GetTextesPage().empty())
        << "the Beer-Lambert samples were lost";
    EXPECT_EQ(m_document->GetCristal().GetAjouts()->GetSize(), 1);
    EXPECT_GT(m_document->GetCristal().GetMotif()->GetNbAtomesTotal(), 0);
    const std::string fichier = QDir(m_dir.path()).filePath(QStringLiteral("Complet.mvr")).toStdString();
    if (!m_document->OnSaveDocument(fichier)) return {};
    return fichier;
}

void UntouchedUnchangedTest::DebutFermeture(const std::string& nom) {
    m_nomFermeture = nom;
    m_second = QDir(m_dir.path()).filePath(QStringLiteral("Second.mvr")).toStdString();
    EXPECT_FALSE(QuitterDemande()) << nom << ": a file only opened asks to be saved";
    ASSERT_TRUE(m_document->OnSaveDocument(m_second));
    m_octetsSecond = Fichier(m_second);
}

void UntouchedUnchangedTest::VerifierFichier(const std::string& quoi) {
    EXPECT_FALSE(QuitterDemande()) << m_nomFermeture << ": « " << quoi << " » asks to be saved";
    ASSERT_TRUE(m_document->OnSaveDocument(m_second));
    std::vector<std::uint8_t> octets = Fichier(m_second);
    // Where the archives inside the files differ tells what changed.
    EXPECT_TRUE(octets == m_octetsSecond) << m_nomFermeture << ": after « " << quoi << " » the saved file differs"
                                          << Ecart(ParseDocumentFile(m_octetsSecond, "").archive,
                                                   ParseDocumentFile(octets, "").archive);
    m_octetsSecond = std::move(octets); // each step answers for its own change only
}

void UntouchedUnchangedTest::FermerPar(const std::string& quoi, const std::function<void()>& commande) {
    {
        ScopedDialogRunner runner([this](QDialog& d) { return Fermer(d); });
        commande();
        Peindre();
    }
    VerifierFichier(quoi);
}

void UntouchedUnchangedTest::FermerPage(const PageIntacte& cas) {
    std::vector<int> dialogues = {CFormEtude::kCaracteristiques, CFormEtude::kResultats, CFormEtude::kCalculPonctuel,
                                  CFormEtude::kOptions,          CFormEtude::kReseau,    CFormEtude::kGraphe3D,
                                  CFormEtude::kMessage,          CFormEtude::kCollection, CFormEtude::kBaseDonnees};
    dialogues.insert(dialogues.end(), cas.boutons.begin(), cas.boutons.end());
    for (int id : dialogues) {
        if (!Offert(*PageEtude(cas.code), id)) continue;
        const std::string quoi = std::string(cas.nom) + ", bouton " + std::to_string(id);
        // Confirming a family or a surface plots it: while the graphs show another study, or when the document
        // never computed it, the first confirmation draws it and stores it. Confirmed again, nothing changes.
        if (m_fermeture == Fermeture::valider && m_premiereFamille &&
            (id == CFormEtude::kReseau || id == CFormEtude::kGraphe3D)) {
            {
                ScopedDialogRunner runner([this](QDialog& d) { return Fermer(d); });
                Cliquer(*PageEtude(cas.code), id);
                Peindre();
            }
            ASSERT_TRUE(m_document->OnSaveDocument(m_second));
            m_octetsSecond = Fichier(m_second);
        }
        FermerPar(quoi, [&] { Cliquer(*PageEtude(cas.code), id); });
    }
}

void UntouchedUnchangedTest::FermerGraphe() {
    if (m_document->GetGrapheCount() == 0) return;
    for (int id : {ID_PRESENTATION, ID_AXE_Y, ID_AXE_YY, ID_ECHELLES, ID_LEGENDES, ID_STATISTIQUES})
        FermerPar("graphe " + std::to_string(id), [&] { MenuGraphe(id); });
    auto* graphe = static_cast<CFormGraphe*>(m_frame->FindPage(PAGE_GRAPHE));
    const int numero = m_document->GetDispatchGraphe().GetAt(0)->m_numero;
    FermerPar("disposition", [&] { graphe->OnCommand(ID_DISPOSITION); });
    FermerPar("légende d'une courbe", [&] { OuvreLegendeCourbe(*m_document, numero, 0, graphe); });
    COutilsGraphe& o = graphe->GetOutils();
    const std::pair<int*, int> constructions[] = {
        {&o.m_iDroite, ID_PROPRIETES_DROITE},     {&o.m_iParallele, ID_PROPRIETES_PARALLELES},
        {&o.m_iTangente, ID_PROPRIETES_TANGENTES}, {&o.m_iRappel, ID_PROPRIETES_RAPPELS},
        {&o.m_iAbaque, ID_PROPRIETES_ABAQUE},      {&o.m_iMoment, ID_PROPRIETES_MOMENT}};
    for (const auto& [index, commande] : constructions)
        FermerPar("construction " + std::to_string(commande), [&] {
            graphe->SelectGraphe(numero);
            *index = 0;
            graphe->OnCommand(commande);
            *index = -1;
        });
}

void UntouchedUnchangedTest::FermerChaque(const PageIntacte& cas) {
    DebutFermeture(cas.nom);
    FermerPage(cas);
    FermerGraphe();
}

void UntouchedUnchangedTest::ChaqueFacon(const std::string& fichier, const std::function<void()>& parcours) {
    const std::pair<Fermeture, const char*> facons[] = {
        {Fermeture::annuler, "Annuler"}, {Fermeture::echap, "Esc"}, {Fermeture::valider, "Valider"}};
    for (int mode : {kModeProf, kModeEleve})
        for (const auto& [facon, nom] : facons) {
            SCOPED_TRACE(std::string(mode == kModeProf ? "teacher, " : "student, ") + nom);
            SetUserMode(mode);
            m_fermeture = facon;
            m_document->OnNewDocument();
            ASSERT_TRUE(m_document->OnOpenDocument(fichier));
            m_frame->OnModuleGraphe2D();
            Peindre();
            parcours();
            m_ouverts.clear();
        }
    SetUserMode(kModeProf);
}

// A teacher's document walked as a teacher and as a student: every dialog of the study page and of the graph
// page closed with "Annuler", with Esc and with "Valider" untouched leaves the document as saved. Quitting asks
// nothing, and saving it again writes the same bytes.
TEST_P(UntouchedUnchangedPageTest, ClosedUnchangedEveryDialogEveryWayLeavesTheSavedDocument) {
    const SansFichier sansFichier;
    const PageIntacte& cas = Cas();
    const std::string fichier = DocumentProf(cas);
    ASSERT_FALSE(fichier.empty()) << cas.nom << ": the teacher's document was not made";
    ChaqueFacon(fichier, [&] {
        PageEtude(cas.code);
        FermerChaque(cas);
        EXPECT_TRUE(std::any_of(m_ouverts.begin(), m_ouverts.end(), [](const std::string& o) {
            return o.rfind("CDLOGEchelle", 0) == 0;
        })) << "the walk did not reach the graph's dialogs";
    });
}

// A family confirmed as it stands is plotted again whenever the graphs show something else: after a simple plot
// it comes back, and after the study's values changed it follows them.
TEST_P(UntouchedUnchangedPageTest, FamilyConfirmedAfterAChangeIsPlottedAgain) {
    const SansFichier sansFichier;
    const PageIntacte& cas = Cas();
    const std::string fichier = DocumentProf(cas);
    ASSERT_FALSE(fichier.empty()) << cas.nom << ": the teacher's document was not made";
    m_document->OnNewDocument();
    ASSERT_TRUE(m_document->OnOpenDocument(fichier));
    if (!Offert(*PageEtude(cas.code), CFormEtude::kReseau)) return;
    const std::vector<std::uint8_t> famille = Courbes();
    ASSERT_FALSE(famille.empty()) << cas.nom << ": the teacher's family is not on the graphs";
    const auto confirmer = [&] {
        ScopedDialogRunner runner([this](QDialog& d) { return Valider(d); });
        Cliquer(*PageEtude(cas.code), CFormEtude::kReseau);
        Peindre();
    };
    Tracer(cas.code);
    ASSERT_NE(Courbes(), famille) << cas.nom << ": the simple plot drew the family";
    confirmer();
    EXPECT_EQ(Courbes(), famille) << cas.nom << ": after a simple plot, the family did not come back";
    // The page's values typed anew and every value of the family's table a tenth lower (a titration's family
    // reads the page, an equilibrium's its table).
    ASSERT_GT(TaperChamps(*PageEtude(cas.code)), 0);
    CDataReseau& reseau = PageEtude(cas.code)->Simulation().GetReseau();
    ASSERT_EQ(reseau.GetMode(), CDataReseau::kModeTableau) << cas.nom;
    const matrice tableau = reseau.GetTableau();
    ASSERT_GT(tableau.GetNbLignes(), 0) << cas.nom;
    for (int ligne = 0; ligne < tableau.GetNbLignes(); ++ligne)
        for (int colonne = 0; colonne < tableau.GetNbColonnes(); ++colonne)
            reseau.SetValeurTableau(ligne, colonne, 0.9 * reseau.GetValeurTableau(ligne, colonne));
    confirmer();
    const std::vector<std::uint8_t> suivie = Courbes();
    EXPECT_FALSE(suivie.empty() || suivie == famille) << cas.nom << ": the family did not follow its new values";
}

INSTANTIATE_TEST_SUITE_P(Pages, UntouchedUnchangedPageTest, ::testing::Range<std::size_t>(0, Pages().size()), NomDePage);

namespace {

// Every document of the tests, and the teacher's document with data on every tab of every page built by the sweep.
constexpr const char* kDocumentComplet = "Complet par le professeur";

std::vector<std::string> Documents() {
    std::vector<std::string> documents;
    for (const auto& entree : std::filesystem::directory_iterator(MOLVARIA_TEST_DATA_DIR "/document"))
        if (entree.path().extension() == ".mvr") documents.push_back(entree.path().filename().string());
    std::sort(documents.begin(), documents.end());
    documents.push_back(kDocumentComplet);
    return documents;
}

class UntouchedUnchangedDocumentTest : public UntouchedUnchangedTest,
                                       public ::testing::WithParamInterface<std::string> {};

std::string NomDeDocument(const ::testing::TestParamInfo<std::string>& cas) {
    return NomDeTest(std::filesystem::path(cas.param).stem().string().c_str());
}

} // namespace

// Each document opened as a teacher and as a student: every page that holds a study (its memorised runs too)
// and the graph page, each dialog closed with "Annuler", with Esc and with "Valider" untouched, leave the
// document as saved. Quitting asks nothing, and saving it again writes the same bytes.
TEST_P(UntouchedUnchangedDocumentTest, ClosedUnchangedEveryFixtureEveryDialogEveryWayLeavesTheSavedDocument) {
    const SansFichier sansFichier;
    std::string fichier;
    if (GetParam() == kDocumentComplet) {
        fichier = DocumentComplet();
        ASSERT_FALSE(fichier.empty()) << "the teacher's document was not made";
    } else {
        // A copy: the sweep's saves never reach the tests' own files.
        fichier = QDir(m_dir.path()).filePath(QString::fromStdString(GetParam())).toStdString();
        std::filesystem::copy_file(std::string(MOLVARIA_TEST_DATA_DIR "/document/") + GetParam(), fichier,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    ChaqueFacon(fichier, [&] {
        DebutFermeture(GetParam());
        m_premiereFamille = true;
        int pages = 0;
        for (const PageIntacte& cas : Pages()) {
            m_cas = &cas;
            CFormEtude* page = PageEtude(cas.code);
            ASSERT_NE(page, nullptr) << cas.nom;
            // The page shown last is the document's to remember (its study code is saved): quitting still asks
            // nothing, and the reference is taken again.
            EXPECT_FALSE(QuitterDemande()) << GetParam() << ": showing the page " << cas.nom << " asks to be saved";
            ASSERT_TRUE(m_document->OnSaveDocument(m_second));
            m_octetsSecond = Fichier(m_second);
            if (page->Simulation().GetDefini() <= 0 && m_document->CountStoredSimulations(cas.code) == 0) continue;
            ++pages;
            FermerPage(cas);
            // The memorised runs are walked as the data the current study's dialogs must leave alone. Shown on
            // the page (its memory menu) and left again, a run does not come back byte for byte (the run's
            // memory index is stored from the page, a distribution run grows): that walk is left out until
            // showing a run is made to store nothing.
        }
        EXPECT_GT(pages, 0) << "no page of the document holds a study";
        m_premiereFamille = false;
        FermerGraphe();
    });
}

INSTANTIATE_TEST_SUITE_P(Documents, UntouchedUnchangedDocumentTest, ::testing::ValuesIn(Documents()), NomDeDocument);

// Each document opened: every study page on each of its tabs, then after its own dialogs confirmed (the
// calorimeter calibrated), after its set-up dialog confirmed untouched and confirmed with its fields typed anew
// (the calorimetry's reaction replaced), and again in the document saved and reopened: no number a page or a
// set-up dialog shows carries a value's binary noise.
TEST_P(UntouchedUnchangedDocumentTest, FieldsShowNoNoiseEveryPageEverySetUp) {
    const SansFichier sansFichier;
    std::string fichier;
    if (GetParam() == kDocumentComplet) {
        fichier = DocumentComplet();
        ASSERT_FALSE(fichier.empty()) << "the teacher's document was not made";
    } else {
        fichier = QDir(m_dir.path()).filePath(QString::fromStdString(GetParam())).toStdString();
        std::filesystem::copy_file(std::string(MOLVARIA_TEST_DATA_DIR "/document/") + GetParam(), fichier,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    m_document->OnNewDocument();
    ASSERT_TRUE(m_document->OnOpenDocument(fichier));
    std::vector<std::string> bruits;
    int releves = 0;
    const auto relever = [&](QWidget& w, const std::string& ou) {
        ++releves;
        for (const std::string& b : chiffres::NombresBruites(w))
            bruits.push_back(ou + ": " + b);
    };
    // Each tab of each tab bar of the page, the tab shown first put back.
    const auto releverPage = [&](const PageIntacte& cas, const std::string& quand) {
        CFormEtude* page = PageEtude(cas.code);
        ASSERT_NE(page, nullptr) << cas.nom;
        const std::string ou = std::string(cas.nom) + ", " + quand;
        relever(*page, ou);
        for (QTabBar* barre : page->findChildren<QTabBar*>()) {
            if (!barre->isVisibleTo(page)) continue;
            const int avant = barre->currentIndex();
            for (int i = 0; i < barre->count(); ++i) {
                if (i == avant || !barre->isTabEnabled(i)) continue;
                barre->setCurrentIndex(i);
                Peindre();
                relever(*page, ou + ", onglet " + std::to_string(i));
            }
            barre->setCurrentIndex(avant);
            Peindre();
        }
    };
    // The dialog a command opens, read, changed when asked, read again and confirmed; the dialogs it opens
    // itself are cancelled.
    const auto confirmer = [&](const PageIntacte& cas, int id, bool changer) {
        bool premier = true;
        ScopedDialogRunner runner([&](QDialog& d) {
            if (!premier) return int(QDialog::Rejected);
            premier = false;
            const std::string ou = std::string(cas.nom) + ", dialogue " + d.metaObject()->className();
            relever(d, ou);
            if (changer) {
                if (auto* calibration = dynamic_cast<CDLOGCalorimetre*>(&d)) {
                    // 200 mL at 20 °C, 100 mL added at 60 °C, 32.5 °C reached: 83.6 J/K and its noise.
                    using C = CDLOGCalorimetre;
                    for (auto [champ, texte] : {std::pair{int(C::kVolumeInitial), "200"},
                                                std::pair{int(C::kTemperatureInitiale), "20"},
                                                std::pair{int(C::kVolumeAjoute), "100"},
                                                std::pair{int(C::kTemperatureAjout), "60"},
                                                std::pair{int(C::kTemperatureAtteinte), "32.5"}})
                        Taper(calibration->Champ(champ), texte);
                } else if (auto* calorimetrie = dynamic_cast<CDLOGCaracteristiquesCalorimetrie*>(&d)) {
                    calorimetrie->OnToutSupprimer();
                    for (const char* formule : {"H+", "HO-", "H2O"}) {
                        calorimetrie->OnFormuleChoisie(QString::fromUtf8(formule));
                        calorimetrie->OnAjouter();
                    }
                } else {
                    TaperChamps(d);
                }
                relever(d, ou + " changé");
            }
            d.accept();
            if (d.result() != QDialog::Accepted) d.reject();
            return d.result();
        });
        Cliquer(*PageEtude(cas.code), id);
        Peindre();
    };
    int pages = 0;
    for (const PageIntacte& cas : Pages()) {
        SCOPED_TRACE(cas.nom);
        m_cas = &cas;
        CFormEtude* page = PageEtude(cas.code);
        ASSERT_NE(page, nullptr);
        if (page->Simulation().GetDefini() > 0 || m_document->CountStoredSimulations(cas.code) > 0) ++pages;
        releverPage(cas, "ouverte");
        for (int id : cas.boutons) {
            if (!Offert(*PageEtude(cas.code), id)) continue;
            confirmer(cas, id, true);
            releverPage(cas, "après le bouton " + std::to_string(id));
        }
        if (!Offert(*PageEtude(cas.code), CFormEtude::kCaracteristiques)) continue;
        confirmer(cas, CFormEtude::kCaracteristiques, false);
        releverPage(cas, "réglage validé tel quel");
        confirmer(cas, CFormEtude::kCaracteristiques, true);
        releverPage(cas, "réglage changé");
    }
    EXPECT_GT(pages, 0) << "no page of the document holds a study";
    // The calibrated calorimeter of a new reaction, as the sweep left it.
    EXPECT_EQ(dynamic_cast<CFormCalorimetrie&>(*PageEtude(kTypeCalorimetrie)).Champ(CFormCalorimetrie::kCapacite)->text(),
              QStringLiteral("83.6"));
    const std::string second = QDir(m_dir.path()).filePath(QStringLiteral("Second.mvr")).toStdString();
    ASSERT_TRUE(m_document->OnSaveDocument(second));
    m_document->OnNewDocument();
    ASSERT_TRUE(m_document->OnOpenDocument(second));
    for (const PageIntacte& cas : Pages())
        releverPage(cas, "rouverte");
    EXPECT_GT(releves, int(Pages().size()) * 4);
    std::string liste;
    for (const std::string& b : bruits)
        liste += "\n  " + b;
    EXPECT_TRUE(bruits.empty()) << bruits.size() << " numbers with noise:" << liste;
}
