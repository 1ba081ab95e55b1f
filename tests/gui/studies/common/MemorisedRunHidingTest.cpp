// A memorised run is a study of its own: it keeps the hiding it had when it was memorised, whatever the active run
// hides afterwards, and the other way round. A student shown "mémoire 1" reads it by its own hiding on the page, in
// every dialog, in the results, the point rows, on the graph (captions, labels, title); a teacher's "Données
// cachées..." reads and sets the hiding of the run shown; a saved document opens with each run's hiding.

#include "core/app/TypesEtude.h"
#include "core/app/UserMode.h"
#include "core/document/MolvariaDoc.h"
#include "core/graph2d/DataGraphe.h"
#include "core/platform/ArchiveBytes.h"
#include "core/studies/kinetics/CinetiqueReaction.h"
#include "core/studies/solutions/DiagrammeEpH.h"
#include "core/studies/titration/Dosage.h"
#include "gui/app/CommandIds.h"
#include "gui/studies/common/DLOGCacheEtude.h"
#include "gui/studies/common/DLOGCaracteristiquesEtude.h"
#include "gui/studies/common/DLOGReseau.h"
#include "gui/studies/common/FormEtude.h"
#include "gui/studies/common/ReglagesEtudes.h"
#include "gui/studies/common/TextesWidget.h"
#include "gui/studies/kinetics/DLOGGraphe3DCinetique.h"
#include "gui/studies/titration/FormDosage.h"
#include "gui/ui/DialogRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace reglages;

int Compose(const char* nom) {
    return GetSorvekDataBase()->GetComposeListe()->GetIdByNom(nom);
}

template <class T> T& Comme(CSimulation& s) {
    return dynamic_cast<T&>(s);
}

// One option of a study's hiding: the study handed to the document or set up in its dialog, the option set or
// cleared on the page's study, and the values and names it hides, in every form a text may write them.
struct Cas {
    const char* nom;
    int code;
    std::function<void(CMolvariaDoc&)> etude;
    std::function<void(QDialog&)> reglage;
    std::function<void(CSimulation&, bool)> marquer;
    std::vector<std::string> plantes;
    std::vector<int> commandes = {}; // the page's own dialogs beyond the common ones
    // An option that hides what the graph shows (names, labels): read on the graph alone, the set-up and the
    // results naming the species whatever the option.
    bool graphe = false;
};

void DosageAcetique(CMolvariaDoc& doc) {
    doc.SetDosage(DosageSimple("Dosage de CH3COOH", Compose("CH3COOH"), 0.1, Compose("NaOH"), 0.1));
}

void DosageNH4Cl(CMolvariaDoc& doc) {
    doc.SetDosage(DosageSimple("Dosage de NH4Cl", Compose("NH4Cl"), 0.0437, Compose("NaOH"), 0.1));
}

void FerDilue(CMolvariaDoc& doc) {
    const int fer = GetSorvekDataBase()->GetSystemeRedoxListe()->GetIdBySymbole("Fe");
    ASSERT_GT(fer, 0);
    doc.SetDiagrammeEpH(DiagrammeDe("Fer", CPotpH(2, fer, 0.0437, {1, 1, 0, 1, 0}, 0.06, 0)));
}

const std::vector<Cas>& LesCas() {
    static const std::vector<Cas> cas = {
        {"dosage, constantes", kTypeDosage, DosageAcetique, {},
         [](CSimulation& s, bool c) { s.SetCache1(c); }, {"4.760", "4,760"}, {CFormDosage::kConstantes}},
        {"dosage, concentrations", kTypeDosage, DosageNH4Cl, {},
         [](CSimulation& s, bool c) {
             // Clearing the flag leaves the species' own marks: they are cleared too.
             auto& d = Comme<CDosage>(s);
             d.SetConcentrationsCache(c);
             for (int i = 0; !c && i < d.m_becher.GetSize(); ++i)
                 d.m_becher.SetCache(i, 0);
         },
         {"0.0437", "0,0437", "4.370E-002"}},
        {"répartition, constantes", kTypeRepartition, [](CMolvariaDoc& doc) { AcideEthanoique(doc, 6.8307); }, {},
         [](CSimulation& s, bool c) { s.SetCache1(c); }, {"6.8307", "6,8307", "6.831"}},
        {"répartition, noms sur le graphe", kTypeRepartition, [](CMolvariaDoc& doc) { AcideEthanoique(doc, 4.76); },
         {}, [](CSimulation& s, bool c) { s.SetCache2(c); }, {"CH3COO-"}},
        {"potentiel-pH, concentrations", kTypePotentielPH, FerDilue, {},
         [](CSimulation& s, bool c) { Comme<CDiagrammeEpH>(s).SetConcentrationsCache(c); },
         {"0.0437", "0,0437", "4.37E-002", "4.370E-002"}},
        {"cinétique, constantes", kTypeCinetique, [](CMolvariaDoc& doc) { doc.SetCinetique(DecompositionN2O5(0.0271)); },
         {}, [](CSimulation& s, bool c) { Comme<CCinetiqueReaction>(s).SetConstantesVitesseCache(c); },
         {"0.0271", "0,0271", "2.710E-002", "2.71E-002"}},
        {"mécanisme, constantes", kTypeMecanisme, {}, [](QDialog& d) { ReglerMecanisme(d, "0,0271", "0,5"); },
         [](CSimulation& s, bool c) { s.SetCache2(c); }, {"0.0271", "0,0271", "2.710E-002", "2.71E-002"}},
        {"Ellingham, équations", kTypeEllingham, {}, [](QDialog& d) { ReglerEllingham(d, {"Fe", "C", "Zn"}); },
         [](CSimulation& s, bool c) { s.SetCache3Bit1(c); }, {"DrG° = "}},
    };
    return cas;
}

class MemorisedRunHidingTest : public PagesProgrammeFixture {
protected:
    std::string Fichier() const { return QDir(m_dir.path()).filePath(QStringLiteral("Memoire.mvr")).toStdString(); }

    // A teacher's document: the study set up and plotted, then its run memorised, hidden as `memoire` says, and the
    // active run hidden as `active` says, plotted; saved.
    void Preparer(const Cas& c, bool memoire, bool active) {
        SetUserMode(kModeProf);
        m_document->OnNewDocument();
        m_document->EnsureGraphe();
        if (c.etude) c.etude(*m_document);
        m_document->UpdateAllViews(kHintOuverture);
        CFormEtude* p = &Page(c.code);
        p->AfficherSimulation(-1);
        if (c.reglage) {
            ASSERT_TRUE(ReglerParDialogue(*p, c.reglage));
        }
        const auto marquer = [&](bool cache) {
            c.marquer(p->Simulation(), cache);
            p->Actualiser();
            p->OnCommand(CFormEtude::kTracer);
            p = &Page(c.code);
        };
        marquer(memoire);
        p->OnCommand(ID_MEMOIRE_MEMORISER);
        ASSERT_EQ(m_document->CountStoredSimulations(c.code), 1);
        marquer(active);
        ASSERT_TRUE(m_document->OnSaveDocument(Fichier()));
        m_messages.Clear();
    }

    // Every text a student reads of the run the page shows: the page, every dialog its commands open, the
    // messages, and the graph it plots (title, captions, labels).
    std::vector<std::string> Lire(const Cas& c) {
        CFormEtude* p = &Page(c.code);
        std::vector<std::string> textes;
        if (!c.graphe) TextesDe(*p, textes);
        {
            ScopedDialogRunner lire([&](QDialog& d) {
                TextesDe(d, textes);
                return int(QDialog::Rejected);
            });
            std::vector<int> commandes = {CFormEtude::kCaracteristiques, CFormEtude::kReseau, CFormEtude::kGraphe3D,
                                          CFormEtude::kCalculPonctuel, CFormEtude::kResultats};
            if (c.graphe) commandes.clear();
            commandes.insert(commandes.end(), c.commandes.begin(), c.commandes.end());
            for (const int commande : commandes)
                if (p->Controle(commande) && p->Controle(commande)->isEnabled()) p->OnCommand(commande);
            p->OnCommand(CFormEtude::kTracer);
        }
        if (CDataGraphe* g = m_document->GetGrapheAt(0)) {
            textes.push_back(g->GetTitre());
            for (int i = 0; i < g->m_courbes.GetSize(); ++i) {
                const CDataCourbe& courbe = g->m_courbes[i];
                textes.push_back(courbe.GetLegende().GetNom());
                for (int l = 0; l < courbe.m_labels.GetSize(); ++l) {
                    double x = 0.0, y = 0.0;
                    std::string texte;
                    courbe.GetLabel(l, x, y, texte);
                    textes.push_back(texte);
                }
            }
        }
        for (const std::string& m : m_messages.Texts())
            textes.push_back(m);
        m_messages.Clear();
        return textes;
    }

    void TearDown() override {
        SetUserMode(kModeProf);
        PagesProgrammeFixture::TearDown();
    }
};

// The planted forms a text holds.
std::string Trouves(const std::vector<std::string>& textes, const std::vector<std::string>& plantes) {
    std::string trouves;
    for (const std::string& t : textes)
        for (const std::string& plante : plantes)
            if (t.find(plante) != std::string::npos) trouves += "\n  " + plante + " in: " + t;
    return trouves;
}

} // namespace

// Memorised hidden then the active run shown, or the other way round: in student mode each run shows what its own
// hiding lets it show, in a document reopened from its file.
TEST_F(MemorisedRunHidingTest, MemorisedRunKeepsItsHiding_StudentReadsEachRunByItsOwnCode) {
    for (const Cas& c : LesCas())
        for (const bool memoireCachee : {true, false}) {
            SCOPED_TRACE(std::string(c.nom) + (memoireCachee ? ", memorised hidden" : ", hidden after memorising"));
            Preparer(c, memoireCachee, !memoireCachee);
            SetUserMode(kModeEleve);
            m_document->OnNewDocument();
            ASSERT_TRUE(m_document->OnOpenDocument(Fichier()));
            for (const int run : {ID_MEMOIRE_1, ID_MEMOIRE_ACTIVE}) {
                const bool cachee = (run == ID_MEMOIRE_1) == memoireCachee;
                SCOPED_TRACE(run == ID_MEMOIRE_1 ? "mémoire 1" : "active");
                Page(c.code).OnCommand(run);
                ASSERT_EQ(Page(c.code).GetIndexMemoire(), run == ID_MEMOIRE_1 ? 0 : -1);
                const std::string trouves = Trouves(Lire(c), c.plantes);
                if (cachee) {
                    EXPECT_TRUE(trouves.empty()) << "a hidden value shows:" << trouves;
                } else {
                    EXPECT_FALSE(trouves.empty()) << "a value not hidden is hidden";
                }
            }
        }
}

namespace {

// What "Données cachées..." shows: the state of each option it lets a teacher change, by its control id (the
// radios of the domains' labels are 1183 to 1186).
using Options = std::vector<std::pair<std::string, bool>>;

Options OptionsDe(const CDLOGCacheEtude& d) {
    Options options;
    for (const QAbstractButton* b : d.findChildren<QAbstractButton*>())
        if ((qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b)) && b->isEnabled() &&
            b->isVisibleTo(&d))
            options.emplace_back(b->objectName().toStdString(), b->isChecked());
    return options;
}

// The pages whose hiding has options, their study set up as the student sweep sets it.
struct PageCache {
    const char* nom;
    int code;
    std::function<void(CMolvariaDoc&)> etude;
    std::function<void(QDialog&)> reglage;
};

const std::vector<PageCache>& LesPages() {
    static const std::vector<PageCache> pages = {
        {"dosage", kTypeDosage, DosageAcetique, {}},
        {"répartition", kTypeRepartition, [](CMolvariaDoc& doc) { AcideEthanoique(doc, 6.83); }, {}},
        {"potentiel-pH", kTypePotentielPH, FerDilue, {}},
        {"cinétique", kTypeCinetique, [](CMolvariaDoc& doc) { doc.SetCinetique(DecompositionN2O5(0.0271)); }, {}},
        {"mécanisme", kTypeMecanisme, {}, [](QDialog& d) { ReglerMecanisme(d, "0,0271", "0,5"); }},
        {"Ellingham", kTypeEllingham, {}, [](QDialog& d) { ReglerEllingham(d, {"Fe", "C", "Zn"}); }},
        {"binaire", kTypeBinaire, {}, ReglerBinaireChloroforme},
    };
    return pages;
}

} // namespace

// A teacher's "Données cachées..." on "mémoire 1" shows the memorised run's own options and sets them on that run
// alone; on the active run it shows and sets the active run's; a reopened file has each run's as set.
TEST_F(MemorisedRunHidingTest, MemorisedRunKeepsItsHiding_TeacherSetsTheShownRunsCode) {
    for (const PageCache& c : LesPages()) {
        SCOPED_TRACE(c.nom);
        SetUserMode(kModeProf);
        m_document->OnNewDocument();
        m_document->EnsureGraphe();
        if (c.etude) c.etude(*m_document);
        m_document->UpdateAllViews(kHintOuverture);
        CFormEtude* p = &Page(c.code);
        p->AfficherSimulation(-1);
        if (c.reglage) {
            ASSERT_TRUE(ReglerParDialogue(*p, c.reglage));
        }
        // "Caractéristiques...", "Données cachées...": the options read, then changed by `regler`, both confirmed.
        const auto cacher = [&](const std::function<void(CDLOGCacheEtude&)>& regler) {
            Options lues;
            bool ouvert = false;
            ScopedDialogRunner runner([&](QDialog& d) {
                if (auto* cache = dynamic_cast<CDLOGCacheEtude*>(&d)) {
                    ouvert = true;
                    lues = OptionsDe(*cache);
                    regler(*cache);
                    d.accept();
                    return d.result();
                }
                if (!dynamic_cast<CDLOGCaracteristiquesEtude*>(&d)) return int(QDialog::Rejected);
                d.findChild<QPushButton*>(QString::number(CDLOGCaracteristiquesEtude::kCache))->click();
                d.accept();
                return d.result();
            });
            Page(c.code).OnCommand(CFormEtude::kCaracteristiques);
            EXPECT_TRUE(ouvert) << "no \"Données cachées...\"";
            return lues;
        };
        const auto toutCocher = [](CDLOGCacheEtude& d) {
            for (QCheckBox* b : d.findChildren<QCheckBox*>())
                if (b->isEnabled() && b->isVisibleTo(&d)) b->setChecked(true);
            const QList<QRadioButton*> radios = d.findChildren<QRadioButton*>();
            if (!radios.isEmpty()) radios.back()->setChecked(true);
        };
        const auto toutDecocher = [](CDLOGCacheEtude& d) {
            for (QCheckBox* b : d.findChildren<QCheckBox*>())
                if (b->isEnabled() && b->isVisibleTo(&d)) b->setChecked(false);
            const QList<QRadioButton*> radios = d.findChildren<QRadioButton*>();
            if (!radios.isEmpty()) radios.front()->setChecked(true);
        };
        const auto premiereDecochee = [](CDLOGCacheEtude& d) {
            for (QCheckBox* b : d.findChildren<QCheckBox*>())
                if (b->isEnabled() && b->isVisibleTo(&d)) {
                    b->setChecked(false);
                    return;
                }
        };
        const auto codes = [&](const CMolvariaDoc& doc) {
            const CSimulation* memoire = doc.GetStoredSimulation(p->GetKind(), 0);
            const CSimulation* active = doc.GetSimulation(p->GetKind());
            return std::pair{memoire ? memoire->GetCache() : -1, active ? active->GetCache() : -1};
        };

        cacher(toutCocher);
        const int tout = Page(c.code).Simulation().GetCache();
        EXPECT_NE(tout, 0);
        Page(c.code).OnCommand(ID_MEMOIRE_MEMORISER);
        const Options cochees = cacher(toutDecocher);
        EXPECT_EQ(Page(c.code).Simulation().GetCache(), 0);
        Page(c.code).OnCommand(CFormEtude::kTracer);
        EXPECT_EQ(codes(*m_document), (std::pair{tout, 0}));

        // On "mémoire 1": its options, every one ticked; one unticked there stays there.
        Page(c.code).OnCommand(ID_MEMOIRE_1);
        EXPECT_EQ(cacher(premiereDecochee), cochees);
        const int change = Page(c.code).Simulation().GetCache();
        EXPECT_NE(change, tout);
        Page(c.code).OnCommand(ID_MEMOIRE_ACTIVE);
        EXPECT_EQ(codes(*m_document), (std::pair{change, 0}));
        // The active run's own: none ticked, the labels of the domains shown (the first radio).
        Options aucune = cochees;
        for (auto& [id, coche] : aucune)
            coche = id == "1183";
        EXPECT_EQ(cacher([](CDLOGCacheEtude&) {}), aucune);
        EXPECT_EQ(codes(*m_document), (std::pair{change, 0}));

        m_document->UpdateAllViews(kHintAvantSauvegarde);
        ASSERT_TRUE(m_document->OnSaveDocument(Fichier()));
        m_document->OnNewDocument();
        ASSERT_TRUE(m_document->OnOpenDocument(Fichier()));
        EXPECT_EQ(codes(*m_document), (std::pair{change, 0}));
        Page(c.code).OnCommand(ID_MEMOIRE_1);
        EXPECT_EQ(Page(c.code).Simulation().GetCache(), change);
        m_messages.Clear();
    }
}

// A titration memorised with one species of the beaker marked hidden on its own ("Quantité..."), the active run then
// hiding every concentration: the student reads the other species' concentration in "mémoire 1" and no
// concentration in the active run; the other way round, the memorised run hides every one and the active run only
// the species marked.
TEST_F(MemorisedRunHidingTest, MemorisedRunKeepsItsHiding_SpeciesMarkedOnItsOwn) {
    const auto etude = [](CMolvariaDoc& doc) {
        CDosage d = DosageSimple("Dosage de deux acides", Compose("HCl"), 0.0437, Compose("NaOH"), 0.1);
        d.m_becher.Add(CSelection(Compose("NH4Cl"), 0, 0.0637, 0, 0));
        d.m_constantes.SetFromSelections(d.m_becher, d.m_burette, true);
        doc.SetDosage(d);
    };
    const auto marque = [](CSimulation& s) { Comme<CDosage>(s).m_becher.SetCache(0, 1); };
    const auto toutes = [](CSimulation& s) { Comme<CDosage>(s).SetConcentrationsCache(true); };
    const std::vector<std::string> premiere = {"0.0437", "0,0437", "4.370E-002"};
    const std::vector<std::string> seconde = {"0.0637", "0,0637", "6.370E-002"};
    struct Ordre {
        const char* nom;
        std::function<void(CSimulation&)> memoire, active;
        bool memoireSeconde, activeSeconde; // the second species' concentration shows
    };
    for (const Ordre& o : {Ordre{"one marked, then all", marque, toutes, true, false},
                           Ordre{"all, then one marked", toutes, marque, false, true}}) {
        SCOPED_TRACE(o.nom);
        SetUserMode(kModeProf);
        m_document->OnNewDocument();
        m_document->EnsureGraphe();
        etude(*m_document);
        m_document->UpdateAllViews(kHintOuverture);
        CFormEtude* p = &Page(kTypeDosage);
        p->AfficherSimulation(-1);
        o.memoire(p->Simulation());
        p->Actualiser();
        p->OnCommand(CFormEtude::kTracer);
        Page(kTypeDosage).OnCommand(ID_MEMOIRE_MEMORISER);
        p = &Page(kTypeDosage);
        // The active run starts again from the study as the document first had it.
        etude(*m_document);
        p->AfficherSimulation(-1);
        o.active(p->Simulation());
        p->Actualiser();
        p->OnCommand(CFormEtude::kTracer);
        ASSERT_TRUE(m_document->OnSaveDocument(Fichier()));

        SetUserMode(kModeEleve);
        m_document->OnNewDocument();
        ASSERT_TRUE(m_document->OnOpenDocument(Fichier()));
        const Cas lecture{"", kTypeDosage, {}, {}, {}, {}, {CFormDosage::kConstantes}};
        for (const int run : {ID_MEMOIRE_1, ID_MEMOIRE_ACTIVE}) {
            SCOPED_TRACE(run == ID_MEMOIRE_1 ? "mémoire 1" : "active");
            Page(kTypeDosage).OnCommand(run);
            const std::vector<std::string> textes = Lire(lecture);
            EXPECT_EQ(Trouves(textes, premiere), "");
            const bool montree = run == ID_MEMOIRE_1 ? o.memoireSeconde : o.activeSeconde;
            EXPECT_EQ(Trouves(textes, seconde).empty(), !montree);
        }
    }
}

namespace {

// A study whose teacher varied a parameter in a family (and a surface, where the study has one), then hid it.
struct CasParametre {
    const char* nom;
    int code;
    std::function<void(CMolvariaDoc&)> etude;
    std::function<void(QDialog&)> reglage;
    const char* parametre; // the start of its name
    const char* debut;
    const char* fin;
    std::function<void(CSimulation&)> cacher;
    bool surface;
};

const std::vector<CasParametre>& LesParametres() {
    static const std::vector<CasParametre> cas = {
        {"mécanisme", kTypeMecanisme, {}, [](QDialog& d) { ReglerMecanisme(d, "0,0271", "0,5"); }, "k1", "0,0271",
         "0,0471", [](CSimulation& s) { s.SetCache2(true); }, true},
        {"cinétique", kTypeCinetique, [](CMolvariaDoc& doc) { doc.SetCinetique(DecompositionN2O5(0.0271)); }, {}, "k",
         "0,0271", "0,0471", [](CSimulation& s) { Comme<CCinetiqueReaction>(s).SetConstantesVitesseCache(true); },
         true},
        {"dosage, constantes", kTypeDosage, DosageAcetique, {}, "pKa", "4,5", "5", [](CSimulation& s) { s.SetCache1(true); },
         false},
        {"dosage, concentrations", kTypeDosage, DosageNH4Cl, {}, "[NH4Cl]", "0,0437", "0,0637",
         [](CSimulation& s) { Comme<CDosage>(s).SetConcentrationsCache(true); }, false},
    };
    return cas;
}

// The entry of a list whose text starts so, or -1.
int Entree(const QComboBox& liste, const char* debut) {
    for (int i = 1; i < liste.count(); ++i)
        if (liste.itemText(i).startsWith(QString::fromUtf8(debut))) return i;
    return -1;
}

} // namespace

// In student mode, the family and surface dialogs name a hidden parameter as the page does ("k1 (cachée)"), in its
// place and greyed, never "???"; opened on the teacher's family or surface over it, they show it chosen with no value
// and say why it cannot be chosen: "Valider" then keeps the dialog open with a word in French.
TEST_F(MemorisedRunHidingTest, HiddenParameterNamed_FamilyAndSurfaceDialogs) {
    for (const CasParametre& c : LesParametres()) {
        SCOPED_TRACE(c.nom);
        SetUserMode(kModeProf);
        m_document->OnNewDocument();
        m_document->EnsureGraphe();
        if (c.etude) c.etude(*m_document);
        m_document->UpdateAllViews(kHintOuverture);
        CFormEtude* p = &Page(c.code);
        p->AfficherSimulation(-1);
        if (c.reglage) {
            ASSERT_TRUE(ReglerParDialogue(*p, c.reglage));
        }
        p->OnCommand(CFormEtude::kTracer);
        {
            bool choisi = false;
            ScopedDialogRunner famille([&](QDialog& d) {
                return RemplirFamille(
                    d, [&](int, const QString& nom) { return nom.startsWith(QString::fromUtf8(c.parametre)); },
                    c.debut, c.fin, 3, choisi);
            });
            Page(c.code).OnCommand(CFormEtude::kReseau);
            ASSERT_TRUE(choisi);
        }
        if (c.surface) {
            ScopedDialogRunner surface([&](QDialog& d) {
                auto* s = dynamic_cast<CDLOGGraphe3DCinetiqueBase*>(&d);
                if (!s) return int(QDialog::Rejected);
                s->GetParametre()->setCurrentIndex(Entree(*s->GetParametre(), c.parametre));
                s->Champ(3049)->setText(QString::fromUtf8(c.debut));
                s->Champ(3050)->setText(QString::fromUtf8(c.fin));
                s->Champ(3055)->setText(QStringLiteral("3"));
                s->accept();
                return s->result();
            });
            Page(c.code).OnCommand(CFormEtude::kGraphe3D);
            EXPECT_GE(Page(c.code).Simulation().GetReseau3D().GetEtat(), 1);
        }
        p = &Page(c.code);
        c.cacher(p->Simulation());
        SetUserMode(kModeEleve);
        p->Actualiser();
        m_messages.Clear();

        // The list: "???" first alone, the hidden parameter named with its mark, greyed, chosen.
        const auto verifierListe = [&](const QComboBox& liste, const QDialog& d) {
            int cachee = -1;
            for (int i = 0; i < liste.count(); ++i) {
                const QString texte = liste.itemText(i);
                EXPECT_EQ(texte == QStringLiteral("???"), i == 0) << texte.toStdString();
                if (cachee < 0 && texte.startsWith(QString::fromUtf8(c.parametre)) &&
                    texte.contains(QStringLiteral("caché")))
                    cachee = i;
            }
            ASSERT_GE(cachee, 0) << "the hidden parameter is not named";
            EXPECT_EQ(liste.currentIndex(), cachee);
            const auto* modele = qobject_cast<const QStandardItemModel*>(liste.model());
            ASSERT_NE(modele, nullptr);
            EXPECT_FALSE(modele->item(cachee)->isEnabled());
            const auto* libelle = d.findChild<QLabel*>(QStringLiteral("libelleCache"));
            ASSERT_NE(libelle, nullptr);
            EXPECT_TRUE(libelle->isVisibleTo(&d));
            EXPECT_EQ(libelle->text().toStdString(), kTexteParametreCache);
            for (const int id : {3049, 3050, 3051}) {
                const auto* champ = d.findChild<QLineEdit*>(QString::number(id));
                ASSERT_NE(champ, nullptr);
                EXPECT_FALSE(champ->isVisibleTo(&d)) << "the range of a hidden parameter shows: " << id;
            }
        };

        CDataReseau avant = p->Simulation().GetReseau();
        bool ouvert = false;
        {
            ScopedDialogRunner famille([&](QDialog& d) {
                auto* r = dynamic_cast<CDLOGReseau*>(&d);
                if (!r) return int(QDialog::Rejected);
                ouvert = true;
                if (r->GetOnglets()) r->GetOnglets()->setCurrentIndex(1);
                verifierListe(*static_cast<QComboBox*>(r->Controle(CDLOGReseau::kIdChoix)), d);
                r->accept();
                EXPECT_NE(r->result(), int(QDialog::Accepted)) << "a hidden parameter was taken";
                EXPECT_EQ(m_messages.Texts(), std::vector<std::string>{kMessageParametreCache});
                m_messages.Clear();
                return int(QDialog::Rejected);
            });
            p->OnCommand(CFormEtude::kReseau);
        }
        EXPECT_TRUE(ouvert);
        EXPECT_EQ(ArchiveBytes(p->Simulation().GetReseau()), ArchiveBytes(avant)) << "the family changed";
        if (!c.surface) continue;
        ouvert = false;
        {
            ScopedDialogRunner surface([&](QDialog& d) {
                auto* s = dynamic_cast<CDLOGGraphe3DCinetiqueBase*>(&d);
                if (!s) return int(QDialog::Rejected);
                ouvert = true;
                verifierListe(*s->GetParametre(), d);
                EXPECT_FALSE(s->GetValider()->isEnabled());
                EXPECT_EQ(s->GetValider()->toolTip().toStdString(), kMessageParametreCache);
                s->accept();
                EXPECT_NE(s->result(), int(QDialog::Accepted));
                EXPECT_EQ(m_messages.Texts(), std::vector<std::string>{kMessageParametreCache});
                m_messages.Clear();
                return int(QDialog::Rejected);
            });
            p->OnCommand(CFormEtude::kGraphe3D);
        }
        EXPECT_TRUE(ouvert);
    }
}
