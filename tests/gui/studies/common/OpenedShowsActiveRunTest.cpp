// A study page that shows a memorised run while another document is made or opened: the new or opened document
// shows its own active study, and nothing of the memory display of the document before carries over.

#include "core/app/TypesEtude.h"
#include "core/document/MolvariaDoc.h"
#include "core/platform/Message.h"
#include "core/studies/kinetics/CinetiqueReaction.h"
#include "core/studies/kinetics/Mecanisme.h"
#include "core/studies/solutions/Repartition.h"
#include "core/studies/titration/Dosage.h"
#include "gui/app/CommandIds.h"
#include "gui/app/FreshUserSupport.h"
#include "gui/shell/MainFrame.h"
#include "gui/studies/common/FormEtude.h"
#include "gui/ui/DialogRunner.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// One kind of study under test. The document finds a study by its kind, while the frame's pages
// and the count of stored runs go by typeEtude, so both codes in a row must designate the same
// study.
struct Etude {
    const char* nom;
    KindSimulation kind;
    int typeEtude;
    std::function<std::unique_ptr<CSimulation>()> faire;
};

// The lambda names its return type as the base pointer, so that factories of different classes fit
// the same std::function.
template <class T> std::function<std::unique_ptr<CSimulation>()> Faire() {
    return [] { return std::unique_ptr<CSimulation>(std::make_unique<T>()); };
}

// The name is what tells the runs apart later: the checks recognise the study on display by it, so
// each run of a lesson gets its own.
std::unique_ptr<CSimulation> Nommee(const Etude& e, const std::string& nom) {
    std::unique_ptr<CSimulation> s = e.faire();
    s->SetNom(nom);
    s->SetDefini(1);
    return s;
}

// A lesson: its active study and three memorised runs. With the 3D page's run of "mémoire 3" (its surface drawn
// while the page showed that run), the file remembers that memory's index with it.
void Lecon(const Etude& e, const std::string& prefixe, const std::string& chemin, bool surface3D) {
    CMolvariaDoc document;
    // Derived from the lesson's path, so that lessons saved under different paths don't share a
    // recovery file.
    document.SetRecoveryPath(chemin + ".tmp");
    document.OnNewDocument();
    document.SetSimulation(e.kind, *Nommee(e, prefixe + " active"));
    for (int n = 1; n <= 3; ++n)
        document.AddStoredSimulation(*Nommee(e, prefixe + " mémoire " + std::to_string(n)));
    if (surface3D) {
        std::unique_ptr<CSimulation> surface = Nommee(e, prefixe + " mémoire 3");
        // Memory indexes start at 0, so "mémoire 3" has index 2.
        surface->SetIndexMemoire(2);
        document.SetSimulation3D(*surface);
    }
    document.SetCurrentStudyCode(e.typeEtude);
    ASSERT_TRUE(document.OnSaveDocument(chemin));
}

class OpenedShowsActiveRunTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, which needs the user's folders.
    void SetUp() override { ASSERT_TRUE(m_user.Make("molvaria-memoire")); }

    FreshUser m_user;
    MessageRecorder m_messages;
};

} // namespace

// Each study goes through every case in one running application, so the page and document are
// reused from case to case. That reuse is what could let an old memory index survive.
TEST_F(OpenedShowsActiveRunTest, OpenedShowsActiveRunAfterAMemorisedRunShown) {
    const Etude etudes[] = {
        {"dosage", KindSimulation::dosage, kTypeDosage, Faire<CDosage>()},
        {"répartition", KindSimulation::repartition, kTypeRepartition, Faire<CRepartition>()},
        {"cinétique", KindSimulation::cinetique, kTypeCinetique, Faire<CCinetiqueReaction>()},
        {"mécanisme", KindSimulation::mecanisme, kTypeMecanisme, Faire<CMecanisme>()},
    };
    // What follows the display of the memorised run. nouveauPuisMeme takes both steps, new then
    // open, so it enters two of the branches below.
    enum class Suite { nouveauPuisMeme, memeFichier, autreFichier, nouveau };
    struct Cas {
        const char* nom;
        Suite suite;
    };
    const Cas cas[] = {
        {"Ctrl+N, then Ctrl+O of the same file", Suite::nouveauPuisMeme},
        {"Ctrl+O of the same file", Suite::memeFichier},
        {"Ctrl+O of another file", Suite::autreFichier},
        {"Ctrl+N", Suite::nouveau},
    };
    const std::filesystem::path cwd = m_user.Root() / "cwd";
    CMolvariaApp app(m_user.Environment(cwd.string()));
    ASSERT_TRUE(app.InitInstance());
    CMolvariaDoc& document = *app.GetDocument();
    CMainFrame& frame = *app.GetMainFrame();
    std::string choisi;
    // The runner captures choisi by reference: it stands in for the file dialog and returns
    // whatever path was set last.
    ScopedOpenFileNameRunner ouvrir(
        [&](QWidget*, const QString&, const QString&, const QString&) { return QString::fromStdString(choisi); });
    // The path must be set and the answer queued before the command runs, since the command asks
    // for both while it executes. The ASSERT leaves only this lambda, so the caller has to look at
    // HasFailure itself.
    const auto ouvre = [&](const std::string& chemin) {
        choisi = chemin;
        // Showing a memorised run of a file without ids gives it one: the save question is answered "Non".
        m_messages.QueueAnswer(MessageAnswer::no);
        frame.ExecuteCommand(ID_FILE_OPEN);
        ASSERT_EQ(document.GetPathName(), chemin);
    };
    for (const Etude& e : etudes) {
        // The study's code in the file names gives each study its own pair of lessons.
        const std::string lecon = (cwd / (std::string("lecon-") + std::to_string(e.typeEtude) + ".mvr")).string();
        const std::string autre = (cwd / (std::string("autre-") + std::to_string(e.typeEtude) + ".mvr")).string();
        Lecon(e, "Leçon", lecon, true);
        Lecon(e, "Autre", autre, false);
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(e.nom) + ", " + c.nom);
            // Reopening the lesson gives each case the same start, whatever the case before left
            // open.
            ouvre(lecon);
            frame.ShowStudyPage(e.typeEtude);
            auto* page = dynamic_cast<CFormEtude*>(frame.GetActivePage());
            ASSERT_NE(page, nullptr);
            ASSERT_EQ(page->Simulation().GetNom(), "Leçon active");
            // Puts the page in the state that must not carry over: index 0, the first memory, in
            // place of -1, the active study.
            page->OnCommand(ID_MEMOIRE_1);
            ASSERT_EQ(page->GetIndexMemoire(), 0);
            ASSERT_EQ(page->Simulation().GetNom(), "Leçon mémoire 1");
            // Drops the messages of the preparation, so that the check at the end of the case
            // reads only those that come after it.
            m_messages.Clear();

            // The name the page must show at the end. An empty new document has no name to show,
            // so that case doesn't use it.
            std::string attendu = "Leçon active";
            if (c.suite == Suite::nouveauPuisMeme || c.suite == Suite::nouveau) {
                m_messages.QueueAnswer(MessageAnswer::no);
                frame.ExecuteCommand(ID_FILE_NEW);
            }
            if (c.suite == Suite::nouveauPuisMeme || c.suite == Suite::memeFichier) ouvre(lecon);
            if (c.suite == Suite::autreFichier) {
                ouvre(autre);
                attendu = "Autre active";
            }
            // Stops here if an ASSERT failed inside ouvre or Lecon, which returned only from those
            // functions.
            if (HasFailure()) return;
            frame.ShowStudyPage(e.typeEtude);
            // It must be the very same page object: a page built afresh would have no earlier
            // memory display to forget.
            ASSERT_EQ(frame.GetActivePage(), page);
            // The index is held in two places, the page and the study it shows, and both must be
            // back to -1. When the same file is reopened its path doesn't change, so these checks
            // and the name are what reveal a stale display.
            EXPECT_EQ(page->GetIndexMemoire(), -1);
            EXPECT_EQ(page->Simulation().GetIndexMemoire(), -1);
            if (c.suite == Suite::nouveau) {
                EXPECT_EQ(page->Simulation().GetNom(), "");
                EXPECT_EQ(document.CountStoredSimulations(e.typeEtude), 0);
            } else {
                EXPECT_EQ(page->Simulation().GetNom(), attendu);
                // The label is read apart from the study, as the page could hold the right study
                // and still display the old name.
                EXPECT_EQ(static_cast<QLabel*>(page->Controle(CFormEtude::kNom))->text().toStdString(), attendu);
                EXPECT_EQ(document.CountStoredSimulations(e.typeEtude), 3);
            }
            // The memory menu acts on the active study: nothing to forget or replace.
            for (QAction* a : page->GetMenuMemoire()->actions()) {
                const int commande = a->data().toInt();
                if (commande == ID_MEMOIRE_ACTIVE || commande == ID_MEMOIRE_EFFACER || commande == ID_MEMOIRE_REMPLACER) {
                    EXPECT_FALSE(a->isEnabled()) << commande;
                }
            }
            // The document holds what the file holds: the active study and its memorised runs as they were.
            const CSimulation* actif = document.GetSimulation(e.kind);
            if (c.suite != Suite::nouveau) {
                ASSERT_NE(actif, nullptr);
                EXPECT_EQ(actif->GetNom(), attendu);
                // The prefix is cut at the first space: "Autre active" gives "Autre", so the first
                // stored run must be "Autre mémoire 1".
                EXPECT_EQ(document.GetStoredSimulation(e.kind, 0)->GetNom(),
                          attendu.substr(0, attendu.find(' ')) + " mémoire 1");
            }
            // Asking for the active study when it is already shown must change nothing: the index
            // stays -1 and the document stays unmodified.
            page->OnCommand(ID_MEMOIRE_ACTIVE);
            EXPECT_EQ(page->GetIndexMemoire(), -1);
            EXPECT_FALSE(document.IsModified());
            // rfind from position 0 returns 0 only if the text starts with these words, so any
            // message other than the save question fails.
            for (const std::string& t : m_messages.Texts())
                EXPECT_EQ(t.rfind("Enregistrer les modifications", 0), 0u) << t;
            if (HasFailure()) return;
        }
    }
    app.ExitInstance();
}
