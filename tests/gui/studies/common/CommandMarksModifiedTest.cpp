// Every page command and dialog that changes what a save writes marks the document modified, so that quitting
// or opening another file asks first; the same dialog cancelled, or confirmed as it was shown, leaves a saved
// document unmodified and its file as it was.

#include "core/app/TypesEtude.h"
#include "core/document/MolvariaDoc.h"
#include "gui/app/CommandIds.h"
#include "gui/app/PageTable.h"
#include "gui/graph2d/CommandesFormGraphe.h"
#include "gui/graph2d/FormGraphe.h"
#include "gui/studies/common/FormEtude.h"
#include "gui/studies/common/ReglagesEtudes.h"
#include "gui/studies/thermo/FormEquilibre.h"
#include "gui/studies/thermo/calorimetry/FormCalorimetrie.h"
#include "gui/ui/DialogRunner.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QRadioButton>
#include <QSlider>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace commandes_graphe;
using namespace reglages;

// A study as a teacher leaves it on its page: put into the document (or opened from a file), or set up through
// its set-up dialog, then plotted.
struct EtudePage {
    EtudePage(const char* n, int c, std::function<void(CMolvariaDoc&)> d, std::function<void(QDialog&)> r = {},
              const char* f = nullptr)
        : nom(n), code(c), document(std::move(d)), reglage(std::move(r)), fichier(f) {}
    const char* nom;
    int code;
    std::function<void(CMolvariaDoc&)> document;
    std::function<void(QDialog&)> reglage;
    const char* fichier;
};

const EtudePage kDosage{"Dosage", kTypeDosage, [](CMolvariaDoc& doc) {
                            const CSorvekDataBase* base = GetSorvekDataBase();
                            doc.SetDosage(DosageSimple("Dosage de HCl", base->GetComposeListe()->GetIdByNom("HCl"), 0.01,
                                                       base->GetComposeListe()->GetIdByNom("NaOH"), 0.1));
                        },
                        {}};
const EtudePage kCinetique{"Cinétique", kTypeCinetique,
                           [](CMolvariaDoc& doc) { doc.SetCinetique(DecompositionN2O5(0.05)); }, {}};
const EtudePage kMecanisme{"Mécanisme", kTypeMecanisme, {}, [](QDialog& d) { ReglerMecanisme(d, "1,5", "0,25"); }};
const EtudePage kEquilibre{"Equilibre", kTypeEquilibre, {}, {}, "equilibrium-many-digits.mvr"};
const EtudePage kCalorimetrie{"Calorimétrie", kTypeCalorimetrie, {}, ReglerCombustionMethane};

// Every study page with a study of its own, for the commands they share.
const std::vector<EtudePage>& ToutesLesPages() {
    static const std::vector<EtudePage> pages = {
        kDosage,
        {"Répartition", kTypeRepartition, [](CMolvariaDoc& doc) { AcideEthanoique(doc, 4.8); }, {}},
        {"Potentiel-pH", kTypePotentielPH,
         [](CMolvariaDoc& doc) {
             const int fer = GetSorvekDataBase()->GetSystemeRedoxListe()->GetIdBySymbole("Fe");
             doc.SetDiagrammeEpH(DiagrammeFer(fer, 0.01, 0.0, 14.0, -1.5, 1.5, 0.059));
         },
         {}},
        {"Intensité-potentiel", kTypeCinRedox,
         [](CMolvariaDoc& doc) {
             doc.SetCinRedox(EtudeFer({0.01, 0.01}, {0.01, 0.02}, 2.0, 0.03, 0.01, 1.0, -4.0, 5.0));
         },
         {}},
        {"Pile", kTypePile, {}, [](QDialog& d) { Taper(Ctrl<QLineEdit>(d, 1683), "Pile Daniell"); }},
        kCinetique,
        kMecanisme,
        kEquilibre,
        {"Equilibres", kTypeEquilibres, {}, [](QDialog& d) { ReglerEquilibresAcide(d, "1,8E-5", "1E-14"); }},
        kCalorimetrie,
        {"Ellingham", kTypeEllingham, {}, [](QDialog& d) { ReglerEllingham(d, {"Fe", "C"}); }},
        {"Binaire", kTypeBinaire, {}, ReglerBinaireChloroforme},
        {"Spectro", kTypeSpectro, [](CMolvariaDoc& doc) { doc.SetSpectro(IndicateurBBT(7.1)); }, {}},
    };
    return pages;
}

class CommandMarksModified : public PagesProgrammeFixture {
protected:
    std::string Chemin(const std::string& nom) const { return QDir(m_dir.path()).filePath(QString::fromStdString(nom)).toStdString(); }

    static std::vector<std::uint8_t> Lire(const std::string& chemin) {
        std::ifstream f(chemin, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }

    // Saved under a name of its own: what the file holds.
    std::vector<std::uint8_t> Enregistrer(const std::string& nom) {
        const std::string chemin = Chemin(nom);
        EXPECT_TRUE(m_document->OnSaveDocument(chemin));
        return Lire(chemin);
    }

    void Peindre() {
        QApplication::processEvents();
        if (CPageView* page = m_frame->GetActivePage()) page->grab();
        QApplication::processEvents();
    }

    // The study on its page, plotted and saved: the document is as its file holds it.
    CFormEtude& Ouvrir(const EtudePage& etude) {
        m_document->OnNewDocument();
        m_document->EnsureGraphe();
        if (etude.fichier) {
            EXPECT_TRUE(m_document->OnOpenDocument(std::string(MOLVARIA_TEST_DATA_DIR "/document/") + etude.fichier));
        } else if (etude.document) {
            etude.document(*m_document);
            m_document->UpdateAllViews(kHintOuverture);
        }
        CFormEtude& page = Page(etude.code);
        if (etude.reglage) {
            EXPECT_TRUE(ReglerParDialogue(page, etude.reglage)) << etude.nom;
        }
        Page(etude.code).OnCommand(CFormEtude::kTracer);
        Peindre();
        // The page shown is the document's study, as when the page is chosen in a new document.
        m_document->SetCurrentStudyCode(etude.code);
        m_sauve = Enregistrer("avant.mvr");
        EXPECT_FALSE(QuitterDemande()) << etude.nom << ": just saved, quitting asks";
        return Page(etude.code);
    }

    // The graph page on the study's graph.
    CFormGraphe& Graphe() {
        m_frame->OnModuleGraphe2D();
        auto* g = static_cast<CFormGraphe*>(m_frame->FindPage(PAGE_GRAPHE));
        g->SelectGraphe(0);
        Peindre();
        return *g;
    }

    // After a command that changed the document: quitting asks, and the save writes other bytes.
    void AttendreModifie(const std::string& quoi) {
        EXPECT_TRUE(QuitterDemande()) << quoi << ": quitting asks nothing";
        EXPECT_NE(Enregistrer("apres.mvr"), m_sauve) << quoi << ": the save writes the same file";
    }
    // After a command that changed nothing: quitting asks nothing, and the save writes the same bytes.
    void AttendreIntact(const std::string& quoi) {
        EXPECT_FALSE(QuitterDemande()) << quoi << ": quitting asks though nothing changed";
        EXPECT_EQ(Enregistrer("intact.mvr"), m_sauve) << quoi << ": the save writes another file";
    }

    std::vector<std::uint8_t> m_sauve;
};

QRadioButton* radio(QDialog& d, const char* id) {
    auto* r = d.findChild<QRadioButton*>(QString::fromUtf8(id));
    EXPECT_NE(r, nullptr) << d.metaObject()->className() << " has no choice " << id;
    return r;
}

// Another quantity on the main vertical axis: that radio button clicked.
std::function<void(QDialog&)> choisir(const char* id) {
    return [id](QDialog& d) {
        if (QRadioButton* r = radio(d, id)) {
            EXPECT_FALSE(r->isChecked()) << id << " is already the axis' quantity";
            r->click();
        }
    };
}

// The general titration's quantity list on its next entry, as a user picks it.
void autreGrandeur(QDialog& d) {
    QComboBox* liste = nullptr;
    for (QComboBox* c : d.findChildren<QComboBox*>())
        if (!liste && c->isEnabled() && c->count() > 1) liste = c;
    ASSERT_NE(liste, nullptr) << d.metaObject()->className();
    const int choix = (liste->currentIndex() + 1) % liste->count();
    liste->setCurrentIndex(choix);
    emit liste->activated(choix);
}

// The precision slider one step away from where it stands.
void autrePrecision(QDialog& d) {
    auto* s = d.findChild<QSlider*>(QStringLiteral("1113"));
    ASSERT_NE(s, nullptr) << d.metaObject()->className();
    s->setValue(s->value() > s->minimum() ? s->value() - 1 : s->value() + 1);
}

// A dialog opened by a page or graph command, and what changes it.
struct DialogueCommande {
    const char* nom;
    EtudePage etude;
    bool graphe; // a command of the graph page, else of the study page
    int commande;
    std::function<void(QDialog&)> changer;
    // Confirmed untouched, a family dialog computes and plots the family it shows: that is a change.
    bool valideIntactSansEffet = true;
};

const std::vector<DialogueCommande>& Dialogues() {
    static const std::vector<DialogueCommande> dialogues = {
        {"options du dosage", kDosage, false, CFormEtude::kOptions, autrePrecision},
        {"options de la cinétique", kCinetique, false, CFormEtude::kOptions, autrePrecision},
        {"options du mécanisme", kMecanisme, false, CFormEtude::kOptions, autrePrecision},
        {"axe Y du dosage", kDosage, true, ID_AXE_Y, autreGrandeur},
        {"axe Y de la cinétique : ln(C) en fonction de t", kCinetique, true, ID_AXE_Y, choisir("1900")},
        {"axe Y du mécanisme", kMecanisme, true, ID_AXE_Y, choisir("1900")},
        {"échelles du graphe", kDosage, true, ID_ECHELLES, [](QDialog& d) { TaperChamps(d); }},
        {"présentation du graphe", kCinetique, true, ID_PRESENTATION, [](QDialog& d) { TaperChamps(d); }},
        {"réseau de la cinétique", kCinetique, false, CFormEtude::kReseau,
         [](QDialog& d) {
             bool choisi = false;
             RemplirFamille(d, [](int, const QString&) { return true; }, "0,01", "0,05", 3, choisi);
             EXPECT_TRUE(choisi);
         },
         false},
    };
    return dialogues;
}

enum class Fermeture { annuler, validerIntact, changer };

} // namespace

// Each dialog cancelled, confirmed untouched, then changed and confirmed: only the last marks the document.
TEST_F(CommandMarksModified, PageAndGraphDialogs) {
    for (const DialogueCommande& cas : Dialogues()) {
        for (Fermeture fermeture : {Fermeture::annuler, Fermeture::validerIntact, Fermeture::changer}) {
            if (fermeture == Fermeture::validerIntact && !cas.valideIntactSansEffet) continue;
            const std::string quoi = std::string(cas.nom) +
                                     (fermeture == Fermeture::annuler         ? " (Annuler)"
                                      : fermeture == Fermeture::validerIntact ? " (Valider sans changement)"
                                                                              : " (changé, Valider)");
            SCOPED_TRACE(quoi);
            Ouvrir(cas.etude);
            int ouverts = 0;
            {
                ScopedDialogRunner runner([&](QDialog& d) {
                    ++ouverts;
                    if (fermeture == Fermeture::annuler) {
                        d.reject();
                        return int(QDialog::Rejected);
                    }
                    if (fermeture == Fermeture::changer && ouverts == 1) cas.changer(d);
                    if (d.result() != QDialog::Accepted) d.accept();
                    return d.result();
                });
                if (cas.graphe)
                    Graphe().OnCommand(cas.commande);
                else
                    Page(cas.etude.code).OnCommand(cas.commande);
                Peindre();
            }
            EXPECT_GE(ouverts, 1) << "no dialog opened";
            if (fermeture == Fermeture::changer)
                AttendreModifie(quoi);
            else
                AttendreIntact(quoi);
        }
    }
}

// "Utiliser les valeurs tabulées" on a study whose data were typed: the table's data replace them, and pressed
// again it changes nothing.
TEST_F(CommandMarksModified, TabulatedValues) {
    for (const EtudePage& etude : {kEquilibre, kCalorimetrie}) {
        SCOPED_TRACE(etude.nom);
        CFormEtude& page = Ouvrir(etude);
        // The data as a teacher typed them, none of them the table's.
        EXPECT_GT(TaperChamps(page), 0);
        m_sauve = Enregistrer("tape.mvr");
        ASSERT_FALSE(QuitterDemande());
        const int tabulees = etude.code == kTypeEquilibre ? int(CFormEquilibre::kTabulees) : int(CFormCalorimetrie::kTabulees);
        auto* bouton = qobject_cast<QAbstractButton*>(Page(etude.code).Controle(tabulees));
        ASSERT_NE(bouton, nullptr);
        bouton->click();
        AttendreModifie("valeurs tabulées");
        m_sauve = Enregistrer("tabule.mvr");
        bouton->click();
        AttendreIntact("valeurs tabulées une seconde fois");
    }
}

// The memory commands on every page: memorising and forgetting a run change the file; replacing a memorised run
// by itself changes nothing a user made.
TEST_F(CommandMarksModified, MemoryCommandsOnEveryPage) {
    for (const EtudePage& etude : ToutesLesPages()) {
        SCOPED_TRACE(etude.nom);
        Ouvrir(etude);
        Page(etude.code).OnCommand(ID_MEMOIRE_MEMORISER);
        AttendreModifie("mémoriser");
        m_sauve = Enregistrer("memorise.mvr");
        Page(etude.code).OnCommand(ID_MEMOIRE_1);
        m_sauve = Enregistrer("memoire1.mvr");
        ASSERT_FALSE(QuitterDemande());
        // The memorised copy takes the page's id, which is none of the user's work: the file may differ by it.
        Page(etude.code).OnCommand(ID_MEMOIRE_REMPLACER);
        EXPECT_FALSE(QuitterDemande()) << "a memorised run replaced by itself asks to be saved";
        Page(etude.code).OnCommand(ID_MEMOIRE_EFFACER);
        AttendreModifie("effacer la mémoire");
    }
}
