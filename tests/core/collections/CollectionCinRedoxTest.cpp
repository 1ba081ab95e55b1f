/*
 * Checks that intensity-potential studies and cells survive a trip through their collection files:
 * built in memory, added to a copied template, then read back as raw columns and as rebuilt
 * objects. Raw columns show where a long text is cut, and the rebuilt study shows that the pieces
 * join again. Each test copies its template first, because the column helpers and the load calls
 * work on the path that the copy leaves in the fixture.
 */
#include "core/collections/CollectionCinRedox.h"

#include "core/collections/Collection.h"
#include "core/collections/CollectionEtudes.h"
#include "core/collections/CollectionPile.h"
#include "core/collections/CollectionTestSupport.h"
#include "core/platform/DaoDatabase.h"
#include "core/platform/DaoTestSupport.h"
#include "core/studies/solutions/EtudeCinRedox.h"
#include "core/studies/solutions/Pile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kModeles = std::string(MOLVARIA_SHARE_DIR) + "/Bases/Modèles";

// Builds one Fe3+/Fe2+ couple with fixed values. Only the equation text varies, so a caller can
// change the length of a list's text without touching another field.
CDataCinRedox fer(const std::string& equation) {
    CDataCinRedox s;
    s.m_id = 11 * 1000 + 10;
    s.m_formuleOx = "Fe3+";
    s.m_formuleRed = "Fe2+";
    s.m_texteEquation = equation;
    s.m_E0 = 0.77;
    s.m_nNernst = 1;
    s.m_coeffOx = -1;
    s.m_coeffRed = 1;
    s.m_j0 = -3.0;
    s.m_cOx = 0.05;
    return s;
}

// A copy of a template in a folder of its own.
class CollectionCinRedoxTest : public ::testing::Test {
protected:
    // Sets m_chemin for the two helpers below, so it must run before them. A failed copy ends this
    // method alone; the calling test goes on.
    void Copier(int type, const char* nom) {
        m_chemin = m_dir.Path(nom).string();
        std::string erreur;
        ASSERT_TRUE(CopyCollectionTemplate(type, kModeles, m_chemin, erreur)) << erreur;
    }
    std::string Colonne(int id, const std::string& colonne) const { return ColonneCollection(m_chemin, id, colonne); }
    void Executer(const std::string& sql) const { ExecuterCollection(m_chemin, sql); }

    DaoTempDir m_dir;
    Silencieux m_silence;
    std::string m_chemin;
};

} // namespace

// Reference: the list texts written are the lists' own texts, cut after 255 characters; what comes back is
// the study as stored, common part included.
TEST_F(CollectionCinRedoxTest, StudiesComeBackAsStoredWithTheirCommonPart) {
    Copier(kTypeCinRedox, "cinredox.mdb");
    struct Cas {
        const char* nom;
        std::size_t longueur; // of list 0's text
        int mode;
        double imposee;
        int listeSupplementaire;
    };
    // The lengths sit on both sides of the 255-character cut: 254 and 255 fit in the first column,
    // 256 leaves 1 character for the second and 600 leaves 345.
    const Cas cas[] = {
        {"texte de 254", 254, 0, 0.0, 1},  {"texte de 255", 255, 20, 1.2, 3},
        {"texte de 256", 256, 21, -0.5, 4}, {"texte de 600", 600, 21, 0.0, 5},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CEtudeCinRedox e;
        e.SetNom(c.nom);
        e.SetChemin("Electrochimie");
        e.SetAuteur("Prof");
        e.LoadCache(1);
        e.SetInformations("Lire la courbe");
        e.SetMessageAlerte("Attention");
        // List 0's couple starts with an empty equation, so that the size measured below is the
        // length of everything but the padding.
        e.GetListe(0).Add(fer(""));
        e.GetListe(c.listeSupplementaire).Add(fer("Fe3+ + e- == Fe2+"));
        e.SetLimites(-1.2345678, 1.5, -3.25, 7.0);
        e.SetDosage(c.mode, c.imposee, 0.1, 1.9, {}, {"1-x", "x"});
        // The equation text pads list 0's text to the length wanted.
        const std::size_t base = e.GetListe(0).GetTexte().size();
        // The subtraction below is unsigned: with a base above the wanted length it would wrap to
        // a huge count.
        ASSERT_LT(base, c.longueur);
        e.GetListe(0).GetAt(0)->m_texteEquation = std::string(c.longueur - base, 'e');
        const std::string texte = e.GetListe(0).GetTexte();
        ASSERT_EQ(texte.size(), c.longueur);

        const int id = AddCinRedox(m_chemin, e);
        ASSERT_GT(id, 0);
        EXPECT_EQ(Colonne(id, "[Systeme_1_0]"), texte.substr(0, 255));
        // substr(255) throws on a text of 254 characters, hence the test on the size.
        EXPECT_EQ(Colonne(id, "[Systeme_1_1]"), texte.size() > 255 ? texte.substr(255) : "");

        const std::unique_ptr<CEtudeCinRedox> lu = LoadCinRedox(m_chemin, id);
        EXPECT_EQ(lu->GetNom(), c.nom);
        EXPECT_EQ(lu->GetChemin(), "Electrochimie");
        EXPECT_EQ(lu->GetAuteur(), "Prof");
        EXPECT_EQ(lu->GetCache(), 1);
        EXPECT_EQ(lu->GetInformationsCompletes(), "Lire la courbe");
        EXPECT_EQ(lu->GetMessageAlerte(), "Attention");
        EXPECT_EQ(lu->GetIDCollection(), id);
        EXPECT_EQ(lu->GetDefini(), 1);
        EXPECT_EQ(lu->GetListe(0).GetTexte(), texte);
        // The second list has its own index in each case, 1, 3, 4 or 5, which shows that a list
        // returns to its own place.
        EXPECT_EQ(lu->GetListe(c.listeSupplementaire).GetSize(), 1);
        EXPECT_EQ(lu->GetMode(), c.mode);
        EXPECT_EQ(lu->m_valeurImposee, c.imposee);
        EXPECT_EQ(lu->m_xmin, 0.1);
        EXPECT_EQ(lu->m_xmax, 1.9);
        EXPECT_EQ(lu->m_Emin, -1.2345678);
        EXPECT_EQ(lu->m_imin, -3.25);
    }
    // A modify rewrites the row in place.
    CEtudeCinRedox e;
    // e is a new study with empty lists, so list 0 must come back empty: a modify also clears the
    // texts of the old row, not just the fields that were set here.
    e.SetNom("modifiée");
    e.SetIDCollection(2);
    e.SetLimites(-0.5, 0.5, -1.0, 1.0);
    EXPECT_TRUE(ModifyCinRedox(m_chemin, 2, e));
    EXPECT_EQ(LoadCinRedox(m_chemin, 2)->GetNom(), "modifiée");
    EXPECT_EQ(LoadCinRedox(m_chemin, 2)->GetListe(0).GetSize(), 0);
    EXPECT_TRUE(DeleteCinRedox(m_chemin, 2));
    EXPECT_EQ(LoadCinRedox(m_chemin, 2)->GetNom(), CEtudeCinRedox().GetNom());
    EXPECT_TRUE(m_silence.messages.empty());
}

// Rows written by hand: a list that claims more systems than it holds, a curve type that is no mode.
TEST_F(CollectionCinRedoxTest, DamagedRowsLoadWhatTheyHold) {
    Copier(kTypeCinRedox, "cinredox.mdb");
    CDataCinRedoxListe l;
    l.Add(fer("Fe3+ + e- == Fe2+"));
    std::string texte = l.GetTexte();
    // The system count is the eleventh field.
    std::size_t p = 0;
    // Each turn moves p just past the next '#', so after ten turns it stands on the first
    // character of the eleventh field.
    for (int i = 0; i < 10; ++i)
        p = texte.find('#', p) + 1;
    // The list holds one system but now claims 50; the reader has to stop at the end of the text.
    texte.replace(p, texte.find('#', p) - p, "50");
    Executer("INSERT INTO [Collection] ([ID], [Nom], [Chemin], [Type], [Systeme_1_0], [Systeme_1_1], [EMax]) "
             "VALUES (4, 'Fer en milieu acide', 'Essais', 7, '" +
             texte.substr(0, 255) + "', '" + (texte.size() > 255 ? texte.substr(255) : "") + "', 1.5)");
    const std::unique_ptr<CEtudeCinRedox> lu = LoadCinRedox(m_chemin, 4);
    EXPECT_EQ(lu->GetNom(), "Fer en milieu acide");
    EXPECT_EQ(lu->GetListe(0).GetSize(), 1);
    // Curve type 7 is not among the modes, so it falls back to 0.
    EXPECT_EQ(lu->GetMode(), 0);
}

TEST_F(CollectionCinRedoxTest, CellRowsHoldTheCommonColumns) {
    Copier(kTypePile, "piles.mdb");
    CPile p;
    p.SetNom("Daniell");
    p.SetChemin("Piles");
    p.SetAuteur("Prof");
    p.LoadCache(1);
    p.SetInformations("Zn/Cu");
    const int id = AddPile(m_chemin, p);
    ASSERT_GT(id, 0);
    std::unique_ptr<CPile> lu = LoadPile(m_chemin, id);
    EXPECT_EQ(lu->GetNom(), "Daniell");
    EXPECT_EQ(lu->GetAuteur(), "Prof");
    EXPECT_EQ(lu->GetCache(), 1);
    EXPECT_EQ(lu->GetInformationsCompletes(), "Zn/Cu");
    EXPECT_EQ(lu->GetType(), kTypePile);
    p.SetNom("Leclanché");
    EXPECT_TRUE(ModifyPile(m_chemin, id, p));
    EXPECT_EQ(Colonne(id, "[Nom]"), "Leclanché");
    EXPECT_EQ(Colonne(id, "[Chemin]"), "Piles");

    // Both kinds reach the collection dialog's registry with their captions.
    RegisterCollectionsEtudes();
    ASSERT_NE(GetCollectionEtude(kTypePile), nullptr);
    EXPECT_EQ(GetCollectionEtude(kTypePile)->legende, "Collection de données pour l'étude d'une pile");
    ASSERT_NE(GetCollectionEtude(kTypeCinRedox), nullptr);
    EXPECT_EQ(GetCollectionEtude(kTypeCinRedox)->legende,
              "Collection de données pour l'étude de courbes intensité-potentiel");
    // LoadEtude returns the base class CSimulation, so the cast proves that the kind code led to a
    // CPile.
    std::unique_ptr<CSimulation> charge = LoadEtude(kTypePile, m_chemin, id);
    ASSERT_NE(dynamic_cast<CPile*>(charge.get()), nullptr);
    EXPECT_EQ(charge->GetNom(), "Leclanché");
}
