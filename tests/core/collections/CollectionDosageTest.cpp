/*
 * Stores titrations in a copied collection file and checks what a load gives back: the contents of
 * beaker and burette, the volumes, the identifiers and the hidden-data code. Selections hold
 * compound ids while the row's text holds names, so the fixture's species base is needed on both
 * ways. Other tests read rows written by SQL, go through the registry by kind code, or switch the
 * user mode, which decides whether edits are accepted. A row has one hidden-data code, so a mark
 * on a single entry must be turned into that code when the row is written.
 */
#include "core/collections/CollectionDosage.h"

#include "core/collections/Collection.h"
#include "core/collections/CollectionEtudes.h"
#include "core/collections/CollectionTestSupport.h"
#include "core/app/UserMode.h"
#include "core/platform/DaoDatabase.h"
#include "core/platform/DaoTestSupport.h"
#include "core/species/ProblemTestSupport.h"
#include "core/studies/thermo/equilibrium/Equilibre.h"
#include "core/studies/titration/Dosage.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string kModeles = std::string(MOLVARIA_SHARE_DIR) + "/Bases/Modèles";

// A copy of the titration template in a folder of its own, with the tests' species and one compound whose
// name holds blanks.
class CollectionDosageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The stored text separates its fields by '#', so blanks inside a name have to pass
        // unchanged.
        m_base.Compose(12, "Sel de Mohr", {12, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, 1, 392.1);
        m_chemin = m_dir.Path("dosages.mdb").string();
        std::string erreur;
        ASSERT_TRUE(CopyCollectionTemplate(kTypeDosage, kModeles, m_chemin, erreur)) << erreur;
    }
    int Id(const char* nom) { return m_base.m_base.GetComposeListe()->GetIdByNom(nom); }
    std::string Colonne(int id, const char* colonne) const { return ColonneCollection(m_chemin, id, colonne); }
    void Executer(const std::string& sql) const { ExecuterCollection(m_chemin, sql); }

    BaseEspecesTest m_base;
    DaoTempDir m_dir;
    Silencieux m_silence;
    std::string m_chemin;
};

struct Entree {
    const char* compose;
    double concentration;
};

} // namespace

// Reference: the concentrations and volumes typed are the values expected back; the hidden-data code keeps
// its constants flag, and only a code with the concentrations flag marks the beaker's species.
TEST_F(CollectionDosageTest, TitrationsComeBackAsStored) {
    struct Cas {
        const char* nom;
        std::vector<Entree> becher;
        std::vector<Entree> burette;
        int type;
        double v0, vBurette;
        int cache;
        const char* texteBecher;
    };
    // The expected texts show how a concentration is written: 0.1 is padded to 0.100, 0.0123 keeps
    // its fourth decimal, and 0.005 becomes 5.000E-003. The volumes 12.345678901 and 100/3 have
    // many digits, so they reveal a volume that is rounded when stored.
    const Cas cas[] = {
        {"acide fort", {{"HCl", 0.1}}, {{"NaOH", 0.1}}, kDosageAcide, 20.0, 25.0, 0, "HCl#0.100"},
        {"deux acides", {{"HCl", 0.1}, {"CH3COOH", 0.0123}}, {{"NaOH", 0.1}}, kDosageGeneral, 10.0, 30.0, 1,
         "HCl#0.100#CH3COOH#0.0123"},
        {"acide dilué", {{"CH3COOH", 0.005}}, {{"NaOH", 0.01}}, kDosageAcide, 50.0, 40.0, 2, "CH3COOH#5.000E-003"},
        {"nom avec blancs", {{"Sel de Mohr", 0.05}}, {{"K2Cr2O7", 0.02}}, kDosageRedox, 12.345678901,
         100.0 / 3.0, 3, "Sel de Mohr#0.050"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CDosage d;
        d.SetNom(c.nom);
        d.SetChemin("Essais");
        d.SetTypeDosage(c.type);
        d.m_v0 = c.v0;
        d.m_volumeBurette = c.vBurette;
        for (const Entree& e : c.becher)
            d.m_becher.Add(CSelection(Id(e.compose), 0, e.concentration, 0.0, 0));
        for (const Entree& e : c.burette)
            d.m_burette.Add(CSelection(Id(e.compose), 0, e.concentration, 0.0, 0));
        // The code adds 1 for hidden constants and 2 for hidden concentrations, so 3 hides both.
        d.LoadCache(c.cache);
        const int id = AddDosage(m_chemin, d);
        ASSERT_GT(id, 0);
        EXPECT_EQ(Colonne(id, "[ContenuBecher]"), c.texteBecher);

        const std::unique_ptr<CDosage> lu = LoadDosage(m_chemin, id);
        EXPECT_EQ(lu->GetNom(), c.nom);
        EXPECT_EQ(lu->GetTypeDosage(), c.type);
        EXPECT_EQ(lu->m_v0, c.v0);
        EXPECT_EQ(lu->m_volumeBurette, c.vBurette);
        EXPECT_EQ(lu->GetCache(), c.cache);
        // With code 2 or 3 all beaker entries come back marked; with 0 or 1 none does, since the
        // row holds no mark per entry.
        EXPECT_EQ(lu->m_becher.GetNbCaches(), c.cache >= 2 ? static_cast<int>(c.becher.size()) : 0);
        EXPECT_EQ(lu->GetDefini(), 1);
        EXPECT_EQ(lu->GetIDCollection(), id);
        EXPECT_EQ(lu->m_constantes.m_construit, 1);
        ASSERT_EQ(lu->m_becher.GetSize(), static_cast<int>(c.becher.size()));
        for (int i = 0; i < lu->m_becher.GetSize(); ++i) {
            int type = -1, marque = 0;
            double a = 0.0, b = 0.0;
            lu->m_becher.GetQuantite(i, type, a, b, marque);
            EXPECT_EQ(lu->m_becher.GetIdCompose(i), Id(c.becher[static_cast<std::size_t>(i)].compose));
            EXPECT_EQ(type, 0);
            // Exact equality works because the written text, such as 5.000E-003, reads back to the
            // same double as the literal 0.005.
            EXPECT_EQ(a, c.becher[static_cast<std::size_t>(i)].concentration);
        }
        ASSERT_EQ(lu->m_burette.GetSize(), static_cast<int>(c.burette.size()));
        EXPECT_EQ(lu->m_burette.GetIdCompose(0), Id(c.burette[0].compose));
    }
    EXPECT_TRUE(m_silence.messages.empty());
}

// Rows written by hand or by an older program: what cannot be read is passed over, the rest loads.
TEST_F(CollectionDosageTest, UnreadableEntriesAreSkippedAndAbsentRowsGiveTheDefaults) {
    // Repeats one entry 250 times to reach the reader's limit, kMaxEntreesContenu, checked below.
    std::string long_;
    for (int i = 0; i < 250; ++i)
        long_ += (i ? "#" : "") + std::string("NaOH#0.1");
    // In the beaker text Inconnu is no known compound, abc is no number and the final CH3COOH has
    // no concentration, so these three entries are dropped. HCl stays: the blanks around it are
    // trimmed and 0,2 is accepted with its decimal comma.
    Executer("INSERT INTO [Collection] ([ID], [Nom], [Chemin], [Cache], [TypeDosage], [VBecher], [VBurette], "
             "[ContenuBecher], [ContenuBurette]) VALUES (3, 'Vieux', 'Anciens', 0, 1, -5, 0, "
             "' Inconnu # 0.1 # HCl # 0,2 #NaOH#abc# CH3COOH', '" + long_ + "')");
    const std::unique_ptr<CDosage> lu = LoadDosage(m_chemin, 3);
    ASSERT_EQ(lu->m_becher.GetSize(), 1);
    EXPECT_EQ(lu->m_becher.GetIdCompose(0), Id("HCl"));
    EXPECT_EQ(lu->m_burette.GetSize(), CDosage::kMaxEntreesContenu);
    // Volumes load as stored: the check before plotting refuses them.
    EXPECT_EQ(lu->m_v0, -5.0);
    EXPECT_EQ(lu->m_volumeBurette, 0.0);

    // Row 9 does not exist: the caller still gets an object, with the starting values of a new
    // titration and -1 as its state and collection id.
    const std::unique_ptr<CDosage> absent = LoadDosage(m_chemin, 9);
    const CDosage neuf;
    EXPECT_EQ(absent->GetDefini(), -1);
    EXPECT_EQ(absent->GetIDCollection(), -1);
    EXPECT_EQ(absent->m_v0, neuf.m_v0);
    EXPECT_TRUE(absent->m_becher.IsEmpty());
    EXPECT_TRUE(m_silence.messages.empty());
}

// The collection id is the row's; the document id, by which the graphs find a simulation, never changes.
TEST_F(CollectionDosageTest, IdentifiersOfAStoredTitration) {
    CDosage d;
    d.SetID(4);
    d.SetNom("A");
    d.m_becher.Add(CSelection(Id("HCl"), 0, 0.1, 0.0, 0));
    // The same object is added twice. Each add makes a new row and writes its number into d, so d
    // ends on 2 while its document id stays 4.
    ASSERT_EQ(AddDosage(m_chemin, d), 1);
    ASSERT_EQ(AddDosage(m_chemin, d), 2);
    EXPECT_EQ(d.GetIDCollection(), 2);
    EXPECT_EQ(d.GetID(), 4);

    CDosage lu;
    lu.SetID(17);
    int version = 0;
    ASSERT_TRUE(CheckDosageCollection(m_chemin, version));
    // Reads row 1 into an existing object instead of a new one, which is how its document id 17
    // can be seen to survive.
    ASSERT_TRUE(LoadCollectionRow(kTypeDosage, m_chemin, 1, [&](const CDaoRecordset& r) { ReadDosageRow(lu, r); }));
    EXPECT_EQ(lu.GetID(), 17);
    EXPECT_EQ(lu.GetIDCollection(), 1);

    d.SetNom("B");
    EXPECT_TRUE(ModifyDosage(m_chemin, 2, d));
    EXPECT_FALSE(ModifyDosage(m_chemin, 8, d));
    std::vector<std::string> chemins, noms;
    std::vector<int> ids;
    ASSERT_EQ(ListDosage(m_chemin, chemins, noms, ids), 2);
    EXPECT_EQ(noms, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(NewIDDosage(m_chemin), 3);

    // A refused add gives the collection id back.
    SetUserMode(kModeEleve);
    EXPECT_EQ(AddDosage(m_chemin, d), -1);
    EXPECT_FALSE(DeleteDosage(m_chemin, 1));
    // The mode outlives the call that sets it: without this line the delete below, and edits in
    // tests run later in the same process, would be refused too.
    SetUserMode(kModeProf);
    EXPECT_EQ(d.GetIDCollection(), 2);
    EXPECT_TRUE(DeleteDosage(m_chemin, 1));
    EXPECT_EQ(ListDosage(m_chemin, chemins, noms, ids), 1);
}

// The registered kinds serve the dialog; another class or an unregistered code is refused.
TEST_F(CollectionDosageTest, RegisteredKindsExchangeTheirOwnModels) {
    RegisterCollectionsEtudes();
    const CollectionEtude* etude = GetCollectionEtude(kTypeDosage);
    ASSERT_NE(etude, nullptr);
    EXPECT_EQ(etude->legende, "Collection de données pour l'étude d'un dosage");
    ASSERT_NE(GetCollectionEtude(kTypeEquilibre), nullptr);
    constexpr int kCodeSansCollection = 99;
    EXPECT_EQ(GetCollectionEtude(kCodeSansCollection), nullptr);

    std::unique_ptr<CSimulation> modele = etude->creer();
    auto* d = dynamic_cast<CDosage*>(modele.get());
    ASSERT_NE(d, nullptr);
    d->m_v0 = 33.0;
    d->m_becher.Add(CSelection(Id("HCl"), 0, 0.1, 0.0, 0));
    ASSERT_EQ(AddEtude(kTypeDosage, m_chemin, *modele), 1);
    const std::unique_ptr<CSimulation> lu = LoadEtude(kTypeDosage, m_chemin, 1);
    ASSERT_NE(dynamic_cast<CDosage*>(lu.get()), nullptr);
    EXPECT_EQ(static_cast<CDosage&>(*lu).m_v0, 33.0);

    CEquilibre autre;
    // affecter copies only between models of its own class: a CEquilibre is refused with false,
    // while a CDosage receives the beaker's one entry.
    EXPECT_FALSE(etude->affecter(autre, *lu));
    CDosage cible;
    EXPECT_TRUE(etude->affecter(cible, *lu));
    EXPECT_EQ(cible.m_becher.GetSize(), 1);

    std::vector<std::string> chemins, noms;
    std::vector<int> ids;
    // An unregistered code reports -1, not a count of 0, and loads as a null pointer.
    EXPECT_EQ(ListEtude(kCodeSansCollection, m_chemin, chemins, noms, ids), -1);
    EXPECT_TRUE(LoadEtude(kCodeSansCollection, m_chemin, 1) == nullptr);
}

// Reference: the row keeps one code and no mark per entry. A beaker entry hidden by its own mark (H3PO4-like
// 0.0437, here HCl) is stored with the concentrations flag, so that a student loads every beaker entry hidden
// rather than that one in clear; the burette keeps its own concentrations.
TEST_F(CollectionDosageTest, StudentModeHoldsABeakerEntryHiddenByItsOwnMark) {
    struct Cas {
        const char* nom;
        int code;
        bool marque;
        bool melange; // HCl poured from a mixture, the mixture hidden as a whole
        int stocke;
    };
    // The expected code is the study's own with 2 added when a beaker entry is marked: 1 becomes 3
    // and 0 becomes 2. A study already at 2 stays there, and without a mark 1 is stored as it is.
    const Cas cas[] = {
        {"own mark, constants hidden", 1, true, false, 3},
        {"own mark alone", 0, true, false, 2},
        {"hidden mixture", 0, true, true, 2},
        {"no mark", 1, false, false, 1},
        {"flag", 2, false, false, 2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CDosage d;
        d.SetNom(c.nom);
        if (c.melange)
            d.m_becher.Add(CSelection(-1, "M", "", "HCl#0#0.0437#0#-1", 10.0, c.marque ? 1 : 0));
        else
            d.m_becher.Add(CSelection(Id("HCl"), 0, 0.0437, 0.0, c.marque ? 1 : 0));
        // This entry carries no mark of its own, yet it must load hidden whenever the first one
        // was marked.
        d.m_becher.Add(CSelection(Id("CH3COOH"), 0, 0.01, 0.0, 0));
        d.m_burette.Add(CSelection(Id("NaOH"), 0, 0.1, 0.0, 0));
        d.LoadCache(c.code);
        const int id = AddDosage(m_chemin, d);
        ASSERT_GT(id, 0);
        EXPECT_EQ(Colonne(id, "[Cache]"), std::to_string(c.stocke));
        EXPECT_EQ(d.GetCache(), c.code) << "the study itself keeps its code";

        const std::unique_ptr<CDosage> lu = LoadDosage(m_chemin, id);
        EXPECT_EQ(lu->GetCache(), c.stocke);
        const bool cache = c.stocke >= 2;
        for (int i = 0; i < lu->m_becher.GetSize(); ++i)
            EXPECT_EQ(lu->IsConcentrationCachee(0, i), cache) << i;
        // The first argument is 0 for the beaker and 1 for the burette, whose NaOH stays readable
        // in all five cases.
        EXPECT_FALSE(lu->IsConcentrationCachee(1, 0));
        EXPECT_EQ(lu->HasConcentrationCachee(), cache);
    }
}
