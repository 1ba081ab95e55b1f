#include "gui/collections/DLOGCollection.h"

#include "core/collections/Collection.h"
#include "core/collections/CollectionDosage.h"
#include "core/collections/CollectionEtudes.h"
#include "core/collectionfiles/CollectionKinds.h"
#include "core/app/Options.h"
#include "core/platform/FileIO.h"
#include "core/studies/thermo/equilibrium/Equilibre.h"
#include "core/studies/titration/Dosage.h"
#include "gui/collections/DialogueCollection.h"
#include "gui/collections/FichiersCollection.h"
#include "gui/species/DLOGDataBaseCompose.h"
#include "gui/species/SpeciesDialogTestSupport.h"
#include "gui/ui/ADTable.h"
#include "gui/ui/DialogRunner.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

struct Ligne {
    const char* categorie;
    const char* nom;
};

// A base directory with the options database and the titration and equilibrium templates; the titration
// collection "dosages.mdb" of the "Bases" folder is the remembered one when a test fills it.
class DLOGCollectionTest : public SpeciesDialogTest {
protected:
    void SetUp() override {
        SpeciesDialogTest::SetUp();
        RegisterCollectionsEtudes();
        const fs::path share = fs::path(MOLVARIA_SHARE_DIR) / "Bases";
        m_bases = fs::path(Dossier()) / "Bases";
        fs::create_directories(m_bases / "Modèles");
        fs::copy_file(share / "Options Molvaria", m_bases / "Options Molvaria");
        for (int kind : {kTypeDosage, kTypeEquilibre, kTypeMelanges}) {
            const std::string nom = GetCollectionTemplateName(kind);
            fs::copy_file(share / "Modèles" / nom, m_bases / "Modèles" / nom);
        }
        m_options.Open((m_bases / "Options Molvaria").string());
        m_optionsPrecedente = GetOptionsDatabase();
        SetOptionsDatabase(&m_options);
        m_chemin = (m_bases / "dosages.mdb").string();
    }
    void TearDown() override {
        SetOptionsDatabase(m_optionsPrecedente);
        SpeciesDialogTest::TearDown();
    }
    std::string Dossier() const { return m_dir.path().toStdString(); }

    // The collection with these rows (IDs from 1), remembered by its name.
    void Remplir(const std::vector<Ligne>& lignes) {
        std::string erreur;
        ASSERT_TRUE(CopyCollectionTemplate(kTypeDosage, (m_bases / "Modèles").string(), m_chemin, erreur));
        const int hcl = m_base->GetComposeListe()->GetIdByNom("HCl");
        double c = 0.01;
        for (const Ligne& l : lignes) {
            CDosage d;
            d.SetNom(l.nom);
            d.SetChemin(l.categorie);
            c += 0.01;
            d.m_becher.Add(CSelection(hcl, 0, c, 0.0, 0));
            ASSERT_GT(AddDosage(m_chemin, d), 0);
        }
        SetOptionChemin(kTypeDosage, "dosages.mdb");
    }
    static std::vector<std::string> Racines(const CDLOGCollection& dlg) {
        std::vector<std::string> textes;
        for (int i = 0; i < dlg.GetArbre()->topLevelItemCount(); ++i)
            textes.push_back(dlg.GetArbre()->topLevelItem(i)->text(0).toStdString());
        return textes;
    }
    static std::vector<std::string> Enfants(const CDLOGCollection& dlg, int racine) {
        std::vector<std::string> textes;
        const QTreeWidgetItem* r = dlg.GetArbre()->topLevelItem(racine);
        for (int i = 0; r && i < r->childCount(); ++i)
            textes.push_back(r->child(i)->text(0).toStdString());
        return textes;
    }
    // Selects a category item (enfant -1) or one of its simulations, as a click does.
    static void Selectionner(CDLOGCollection& dlg, int racine, int enfant = -1) {
        QTreeWidgetItem* r = dlg.GetArbre()->topLevelItem(racine);
        ASSERT_NE(r, nullptr);
        dlg.GetArbre()->setCurrentItem(enfant < 0 ? r : r->child(enfant));
    }
    static std::string NomCourant(CDLOGCollection& dlg) {
        return Ctrl<QLineEdit>(dlg, 1084)->text().toStdString();
    }
    std::vector<std::string> Noms() const {
        std::vector<std::string> chemins, noms;
        std::vector<int> ids;
        ListDosage(m_chemin, chemins, noms, ids);
        return noms;
    }

    fs::path m_bases;
    std::string m_chemin;
    CDaoDatabase m_options;
    CDaoDatabase* m_optionsPrecedente = nullptr;
};

// Answers the add dialog: records what it proposed, then types a name and a category.
struct ReponseAjout {
    std::string nom;
    std::string categorie;
    std::string proposee;
    std::vector<std::string> liste;
    int operator()(QDialog& d) {
        auto* ajout = dynamic_cast<CDLOGAjoutCollection*>(&d);
        if (!ajout) return QDialog::Rejected;
        proposee = ajout->GetCategorie();
        liste.clear();
        for (int i = 0; i < ajout->GetCombo()->count(); ++i)
            liste.push_back(ajout->GetCombo()->itemText(i).toStdString());
        ajout->findChild<QLineEdit*>(QStringLiteral("1084"))->setText(QString::fromStdString(nom));
        ajout->GetCombo()->setEditText(QString::fromStdString(categorie));
        return QDialog::Accepted;
    }
};

} // namespace

// Roots in byte order, simulations in row order; a simulation item reads its own row, whatever its name.
TEST_F(DLOGCollectionTest, TreeAndSelection) {
    Remplir({{"b", "b1"}, {"a", "Même"}, {"B", "B1"}, {"a", "Même"}, {"b", "b2"}});
    MessageRecorder messages;
    CDLOGCollection dlg(kTypeDosage, nullptr, Dossier());
    CDosage appelant;
    appelant.SetID(42);
    appelant.SetIndexMemoire(1);
    appelant.SetNom("En cours");
    ASSERT_TRUE(dlg.SetSimulation(appelant));
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Collection de données pour l'étude d'un dosage");
    EXPECT_EQ(Ctrl<QLineEdit>(dlg, 1078)->text().toStdString(), m_chemin);
    EXPECT_EQ(NomCourant(dlg), "En cours");
    EXPECT_EQ(Racines(dlg), (std::vector<std::string>{"B", "a", "b"}));
    EXPECT_EQ(Enfants(dlg, 0), (std::vector<std::string>{"B1"}));
    EXPECT_EQ(Enfants(dlg, 1), (std::vector<std::string>{"Même", "Même"}));
    EXPECT_EQ(Enfants(dlg, 2), (std::vector<std::string>{"b1", "b2"}));

    // Never read from a collection: nothing to add or replace, nothing selected to delete.
    struct Etat {
        bool supprimer, ajouter, modifier;
    };
    const auto verifier = [&](const Etat& e) {
        EXPECT_EQ(Actif(dlg, 1648), e.supprimer);
        EXPECT_EQ(Actif(dlg, 1646), e.ajouter);
        EXPECT_EQ(Actif(dlg, 1651), e.modifier);
    };
    verifier({false, false, false});

    // The second "Même" is row 4: its own contents come back, the document's id and memory index stay.
    Selectionner(dlg, 1, 1);
    EXPECT_EQ(dlg.GetIdSelection(), 4);
    EXPECT_EQ(dlg.GetIdCharge(), 4);
    const auto& lu = static_cast<const CDosage&>(dlg.GetSimulation());
    int type = 0, marque = 0;
    double a = 0.0, b = 0.0;
    ASSERT_EQ(lu.m_becher.GetSize(), 1);
    lu.m_becher.GetQuantite(0, type, a, b, marque);
    EXPECT_DOUBLE_EQ(a, 0.05);
    EXPECT_EQ(lu.GetIDCollection(), 4);
    EXPECT_EQ(lu.GetID(), 42);
    EXPECT_EQ(lu.GetIndexMemoire(), 1);
    EXPECT_EQ(NomCourant(dlg), "Même");
    verifier({true, true, false});

    // A category selects nothing and leaves the simulation read before.
    Selectionner(dlg, 2);
    EXPECT_EQ(dlg.GetIdSelection(), -1);
    EXPECT_EQ(dlg.GetSimulation().GetIDCollection(), 4);
    verifier({false, true, false});
    EXPECT_TRUE(messages.Texts().empty());
}

// "Modifier la collection" needs a simulation of this collection handed over; it asks before replacing a
// row whose stored name or category differ.
TEST_F(DLOGCollectionTest, ModifyOnlyTheCallersRowAndAskWhenItDiffers) {
    Remplir({{"Acides", "A"}, {"Bases", "B"}});
    MessageRecorder messages;
    {
        CDosage etranger;
        etranger.SetIDCollection(99);
        etranger.SetDefini(1);
        CDLOGCollection dlg(kTypeDosage, nullptr, Dossier());
        dlg.SetSimulation(etranger);
        EXPECT_TRUE(Actif(dlg, 1646));
        EXPECT_FALSE(Actif(dlg, 1651));
        Selectionner(dlg, 0, 0);
        EXPECT_FALSE(Actif(dlg, 1651));
    }

    CDosage appelant = *LoadDosage(m_chemin, 2);
    CDLOGCollection dlg(kTypeDosage, nullptr, Dossier());
    dlg.SetSimulation(appelant);
    ASSERT_TRUE(Actif(dlg, 1651));
    Clic(dlg, 1651);
    EXPECT_TRUE(messages.Texts().empty());

    appelant.SetNom("B renommé");
    dlg.SetSimulation(appelant);
    const std::string question = QuestionRemplacerSimulation("B", "Bases");
    messages.QueueAnswer(MessageAnswer::no);
    Clic(dlg, 1651);
    EXPECT_TRUE(messages.Contains(question));
    EXPECT_EQ(Noms(), (std::vector<std::string>{"A", "B"}));
    messages.QueueAnswer(MessageAnswer::yes);
    Clic(dlg, 1651);
    EXPECT_EQ(Noms(), (std::vector<std::string>{"A", "B renommé"}));

    // The row vanished meanwhile: said, and the tree listed again.
    DeleteDosage(m_chemin, 2);
    messages.Clear();
    Clic(dlg, 1651);
    EXPECT_TRUE(messages.Contains(kMessageSimulationAbsente));
    EXPECT_EQ(Enfants(dlg, 1), std::vector<std::string>{});
    EXPECT_FALSE(Actif(dlg, 1651));
}

// The category proposed: the simulation's own when the collection lacks it (added to the list), else the
// first of the sorted list. The added row takes what was typed, and the simulation its new ID.
TEST_F(DLOGCollectionTest, AddProposesACategory) {
    struct Cas {
        const char* nom;
        std::vector<Ligne> lignes;
        const char* propre;
        const char* proposee;
        std::vector<std::string> liste;
    };
    const Cas cas[] = {
        {"catégorie connue", {{"Exemple", "x"}, {"Acides", "y"}}, "Exemple", "Acides", {"Acides", "Exemple"}},
        {"catégorie nouvelle", {{"Bases", "x"}, {"Acides", "y"}}, "Exemple", "Exemple", {"Acides", "Bases", "Exemple"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        fs::remove(m_chemin);
        Remplir(c.lignes);
        CDLOGCollection dlg(kTypeDosage, nullptr, Dossier());
        CDosage appelant = *LoadDosage(m_chemin, 1);
        appelant.SetChemin(c.propre);
        dlg.SetSimulation(appelant);
        ReponseAjout reponse{"Nouveau", "Tampons", {}, {}};
        {
            ScopedDialogRunner runner(std::ref(reponse));
            Clic(dlg, 1646);
        }
        EXPECT_EQ(reponse.proposee, c.proposee);
        EXPECT_EQ(reponse.liste, c.liste);
        EXPECT_EQ(Noms(), (std::vector<std::string>{"x", "y", "Nouveau"}));
        EXPECT_EQ(dlg.GetSimulation().GetIDCollection(), 3);
        EXPECT_EQ(dlg.GetSimulation().GetChemin(), "Tampons");
        EXPECT_EQ(Racines(dlg).back(), "Tampons");
    }
}

TEST_F(DLOGCollectionTest, DeleteAsksFirst) {
    Remplir({{"Acides", "A"}, {"Acides", "B"}});
    MessageRecorder messages;
    CDLOGCollection dlg(kTypeDosage, nullptr, Dossier());
    dlg.SetSimulation(CDosage());
    Selectionner(dlg, 0, 1);
    messages.QueueAnswer(MessageAnswer::no);
    Clic(dlg, 1648);
    EXPECT_TRUE(messages.Contains(kQuestionSupprimerSimulation));
    EXPECT_EQ(Noms(), (std::vector<std::string>{"A", "B"}));
    messages.QueueAnswer(MessageAnswer::yes);
    Clic(dlg, 1648);
    EXPECT_EQ(Noms(), std::vector<std::string>{"A"});
    EXPECT_EQ(Enfants(dlg, 0), std::vector<std::string>{"A"});
    EXPECT_EQ(dlg.GetIdCharge(), -1);
    EXPECT_FALSE(Actif(dlg, 1648));
}

// New, save as and choose: what is remembered, what becomes current, and what a failure leaves in place.
TEST_F(DLOGCollectionTest, FileCommands) {
    MessageRecorder messages;
    // Nothing remembered: an empty dialog, no message.
    CDLOGCollection dlg(kTypeDosage, nullptr, Dossier());
    dlg.SetSimulation(CDosage());
    EXPECT_EQ(dlg.GetChemin(), "");
    EXPECT_EQ(dlg.GetArbre()->topLevelItemCount(), 0);
    EXPECT_FALSE(Actif(dlg, 1081));
    EXPECT_TRUE(messages.Texts().empty());

    const std::string nouvelle = (m_bases / "Collection_dosage_classe.mdb").string();
    std::string choisi;
    ScopedSaveFileNameRunner enregistrer([&](QWidget*, const QString&, const QString&, const QString&) {
        return QString::fromStdString(choisi);
    });
    ScopedOpenFileNameRunner ouvrir([&](QWidget*, const QString&, const QString&, const QString&) {
        return QString::fromStdString(choisi);
    });
    choisi = nouvelle;
    Clic(dlg, 1080);
    EXPECT_EQ(dlg.GetChemin(), nouvelle);
    EXPECT_EQ(GetOptionChemin(kTypeDosage), "Collection_dosage_classe.mdb");
    CDosage d;
    d.SetNom("A");
    ASSERT_EQ(AddDosage(nouvelle, d), 1);

    // A new file over an existing one: the "Erreur" box, the file untouched, the current collection kept.
    const auto octets = ReadFileBytes(nouvelle);
    Clic(dlg, 1080);
    EXPECT_TRUE(messages.Contains("Erreur : Le fichier existe."));
    EXPECT_EQ(ReadFileBytes(nouvelle), octets);
    EXPECT_EQ(dlg.GetChemin(), nouvelle);

    // Save as outside "Bases": the copy is current and remembered by its full path; the original keeps its rows.
    const std::string ailleurs = (fs::path(Dossier()) / "copie.mdb").string();
    choisi = ailleurs;
    Clic(dlg, 1081);
    EXPECT_EQ(dlg.GetChemin(), ailleurs);
    EXPECT_EQ(GetOptionChemin(kTypeDosage), ailleurs);
    EXPECT_EQ(ReadFileBytes(nouvelle), octets);
    EXPECT_EQ(Enfants(dlg, 0), std::vector<std::string>{"A"});

    // A file of another kind: its text, and the tree, path and remembered file as they were.
    const std::string equilibres = (m_bases / "equilibres.mdb").string();
    std::string erreur;
    ASSERT_TRUE(CopyCollectionTemplate(kTypeEquilibre, (m_bases / "Modèles").string(), equilibres, erreur));
    messages.Clear();
    choisi = equilibres;
    Clic(dlg, 1079);
    EXPECT_TRUE(messages.Contains(GetCollectionKind(kTypeDosage)->incompatibilite));
    EXPECT_EQ(dlg.GetChemin(), ailleurs);
    EXPECT_EQ(Ctrl<QLineEdit>(dlg, 1078)->text().toStdString(), ailleurs);
    EXPECT_EQ(Enfants(dlg, 0), std::vector<std::string>{"A"});
    EXPECT_EQ(GetOptionChemin(kTypeDosage), ailleurs);

    // Chosen inside "Bases": remembered by its name, and found there the next time.
    choisi = nouvelle;
    Clic(dlg, 1079);
    EXPECT_EQ(GetOptionChemin(kTypeDosage), "Collection_dosage_classe.mdb");
    CDLOGCollection suivant(kTypeDosage, nullptr, Dossier());
    EXPECT_EQ(suivant.GetChemin(), nouvelle);
}

// A student reads and uses stored simulations but writes nothing, and a chosen file is not remembered.
TEST_F(DLOGCollectionTest, StudentModeWritesNothing) {
    Remplir({{"Acides", "A"}});
    const std::string autre = (m_bases / "autre.mdb").string();
    fs::copy_file(m_chemin, autre);
    const auto octets = ReadFileBytes(m_chemin);
    SetUserMode(kModeEleve);
    MessageRecorder messages;
    CDLOGCollection dlg(kTypeDosage, nullptr, Dossier());
    CDosage appelant = *LoadDosage(m_chemin, 1);
    dlg.SetSimulation(appelant);
    Selectionner(dlg, 0, 0);
    EXPECT_EQ(dlg.GetIdCharge(), 1);
    for (int id : {1648, 1646, 1651, 1080, 1081}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Actif(dlg, id));
    }
    EXPECT_TRUE(Actif(dlg, 1079));
    EXPECT_TRUE(Actif(dlg, 1));
    ScopedOpenFileNameRunner ouvrir(
        [&](QWidget*, const QString&, const QString&, const QString&) { return QString::fromStdString(autre); });
    Clic(dlg, 1079);
    EXPECT_EQ(dlg.GetChemin(), autre);
    EXPECT_EQ(GetOptionChemin(kTypeDosage), "dosages.mdb");
    // The commands refuse even when reached without their buttons.
    messages.QueueAnswer(MessageAnswer::yes);
    dlg.OnModifier();
    EXPECT_EQ(ReadFileBytes(m_chemin), octets);
}

// What the study pages call: the caller's simulation replaced only on "Utiliser la sélection en cours".
TEST_F(DLOGCollectionTest, PagesTakeTheDialogsSimulation) {
    Remplir({{"Acides", "Stockée"}});
    // The pages run in the application's base directory: here the file is remembered by its full path.
    SetOptionChemin(kTypeDosage, m_chemin);
    MessageRecorder messages;
    EXPECT_TRUE(CollectionDisponible(kTypeDosage));
    EXPECT_TRUE(CollectionDisponible(kTypeEquilibre));
    constexpr int kCodeSansCollection = 99;
    EXPECT_FALSE(CollectionDisponible(kCodeSansCollection));

    CDosage page;
    page.SetNom("Page");
    page.SetID(8);
    const auto choisir = [](int resultat) {
        return [resultat](QDialog& d) {
            auto& dlg = dynamic_cast<CDLOGCollection&>(d);
            dlg.GetArbre()->setCurrentItem(dlg.GetArbre()->topLevelItem(0)->child(0));
            return resultat;
        };
    };
    {
        ScopedDialogRunner runner(choisir(QDialog::Rejected));
        EXPECT_FALSE(ExecDialogueCollection(nullptr, kTypeDosage, page));
    }
    EXPECT_EQ(page.GetNom(), "Page");
    {
        ScopedDialogRunner runner(choisir(QDialog::Accepted));
        EXPECT_TRUE(ExecDialogueCollection(nullptr, kTypeDosage, page));
    }
    EXPECT_EQ(page.GetNom(), "Stockée");
    EXPECT_EQ(page.GetID(), 8);
    EXPECT_EQ(page.GetIDCollection(), 1);
    EXPECT_EQ(page.GetDefini(), 1);
    EXPECT_EQ(page.m_becher.GetSize(), 1);

    CSimulation autre;
    EXPECT_FALSE(ExecDialogueCollection(nullptr, kTypeDosage, autre));
    EXPECT_TRUE(messages.Texts().empty());
}

// The shared file commands serve every kind: a kind without a template refuses a new file before asking
// for its name, and a student cannot make or copy a teacher's collection.
TEST_F(DLOGCollectionTest, FileCommandsOfEveryKind) {
    MessageRecorder messages;
    bool demande = false;
    ScopedSaveFileNameRunner enregistrer([&](QWidget*, const QString&, const QString&, const QString&) {
        demande = true;
        return QString::fromStdString((m_bases / "nouveau.mdb").string());
    });
    const auto ouvrir = [](const std::string&) { return true; };
    struct Cas {
        int kind;
        int mode;
        bool cree;
    };
    const Cas cas[] = {{kTypeConstantes, kModeProf, false}, {kTypeMelanges, kModeEleve, false},
                       {kTypeConstantes, kModeEleve, false}, {kTypeMelanges, kModeProf, true}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.kind * 10 + c.mode);
        SetUserMode(c.mode);
        messages.Clear();
        demande = false;
        CFichiersCollection fichiers(nullptr, c.kind, Dossier());
        EXPECT_EQ(fichiers.Nouvelle(ouvrir), c.cree);
        EXPECT_EQ(fs::exists(m_bases / "nouveau.mdb"), c.cree);
        EXPECT_EQ(demande, c.cree);
        EXPECT_EQ(messages.Texts().size(), c.cree ? 0u : 1u);
    }
    SetUserMode(kModeProf);
}

// A compound name holding a separator of the stored contents texts would shift every later field on reading.
TEST_F(DLOGCollectionTest, CompoundNamesCannotHoldContentsSeparators) {
    CDLOGDataBaseCompose dlg;
    CADTable* grille = dlg.GetGrille();
    int col = -1, row = -1;
    for (int r = 0; r < grille->GetNumberRows() && row < 0; ++r)
        for (int c = 0; c < 5 && row < 0; ++c)
            if (!grille->GetCellText(c, r).empty()) {
                col = c;
                row = r;
            }
    ASSERT_GE(row, 0);
    const std::string avant = m_base->GetComposeCellule(0, row, col)->m_nom;
    for (const char* nom : {"Na#Cl", "Na$Cl"}) {
        SCOPED_TRACE(nom);
        MessageRecorder messages;
        dlg.OnClicCellule(col, row);
        Ctrl<QLineEdit>(dlg, 1524)->setText(QString::fromUtf8(nom));
        emit Ctrl<QLineEdit>(dlg, 1524)->textEdited(QString::fromUtf8(nom));
        ASSERT_EQ(dlg.GetMode(), 4);
        Clic(dlg, 1119);
        EXPECT_TRUE(messages.Contains(kMessageNomComposeSeparateur));
        EXPECT_EQ(m_base->GetComposeCellule(0, row, col)->m_nom, avant);
        Clic(dlg, 1120);
    }
}

// A row its kind refuses gives the reading message and leaves the caller's study and the loaded state.
TEST_F(DLOGCollectionTest, ARefusedRowLeavesTheCallersStudy) {
    const std::string chemin = (m_bases / "equilibres.mdb").string();
    std::string erreur;
    ASSERT_TRUE(CopyCollectionTemplate(kTypeEquilibre, (m_bases / "Modèles").string(), chemin, erreur)) << erreur;
    {
        CDaoDatabase db;
        db.Open(chemin);
        db.Execute("INSERT INTO [Collection] ([ID], [Chemin], [Nom], [Contenu]) VALUES (1, 'c', 'Abîmée', "
                   "'pas une équation')");
    }
    SetOptionChemin(kTypeEquilibre, "equilibres.mdb");
    MessageRecorder messages;
    CDLOGCollection dlg(kTypeEquilibre, nullptr, Dossier());
    CEquilibre appelant;
    appelant.SetNom("En cours");
    appelant.SetIDCollection(-1);
    ASSERT_TRUE(dlg.SetSimulation(appelant));
    Selectionner(dlg, 0, 0);
    EXPECT_EQ(dlg.GetIdSelection(), 1);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{kMessageLectureLigne});
    EXPECT_EQ(dlg.GetSimulation().GetNom(), "En cours");
    EXPECT_EQ(dlg.GetSimulation().GetIDCollection(), -1);
    EXPECT_EQ(dlg.GetIdCharge(), -1);
    EXPECT_FALSE(dlg.IsCharge());
    EXPECT_EQ(NomCourant(dlg), "En cours");
    // The row is still listed: the refusal is not a missing row.
    EXPECT_EQ(Enfants(dlg, 0), std::vector<std::string>{"Abîmée"});
}

// A row holding an infinite number (a file made elsewhere) is refused with a message naming the row and the
// column; the caller's study stays, and "Ajouter" then writes that study, not the infinite value.
TEST_F(DLOGCollectionTest, NonFiniteRowIsNeitherLoadedNorAddedAgain) {
    fs::copy_file(std::string(MOLVARIA_TEST_DATA_DIR) +
                      "/fuzz/collection/collection-titration-infinite-vbecher.mdb",
                  m_chemin);
    SetOptionChemin(kTypeDosage, "dosages.mdb");
    MessageRecorder messages;
    CDLOGCollection dlg(kTypeDosage, nullptr, Dossier());
    CDosage appelant;
    appelant.SetNom("En cours");
    appelant.SetIDCollection(-1);
    appelant.m_v0 = 25.0;
    appelant.m_becher.Add(CSelection(m_base->GetComposeListe()->GetIdByNom("HCl"), 0, 0.1, 0.0, 0));
    appelant.SetDefini(1);
    ASSERT_TRUE(dlg.SetSimulation(appelant));
    Selectionner(dlg, 0, 0);
    ASSERT_EQ(messages.Texts().size(), 1u);
    const std::string dit = messages.Texts()[0];
    EXPECT_EQ(dit.rfind(kMessageLectureLigne, 0), 0u) << dit;
    EXPECT_NE(dit.find("d'ID " + std::to_string(dlg.GetIdSelection())), std::string::npos) << dit;
    EXPECT_NE(dit.find("[VBecher]"), std::string::npos) << dit;
    EXPECT_EQ(dlg.GetIdCharge(), -1);
    EXPECT_EQ(dlg.GetSimulation().GetNom(), "En cours");
    EXPECT_EQ(dynamic_cast<const CDosage&>(dlg.GetSimulation()).m_v0, 25.0);

    ReponseAjout reponse{"Ajoutée", "Exemple", {}, {}};
    {
        ScopedDialogRunner runner(std::ref(reponse));
        Clic(dlg, 1646);
    }
    const int id = dlg.GetSimulation().GetIDCollection();
    ASSERT_GT(id, 3);
    EXPECT_EQ(LoadDosage(m_chemin, id)->m_v0, 25.0);
}
