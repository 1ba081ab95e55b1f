/*
 * Sends kinetic reactions and mechanisms through their collection files with the general AddEtude
 * and LoadEtude calls, which choose the handling by kind code. The fixture therefore registers the
 * kinds before anything else, and gives each test its own copy of both templates, so that row
 * numbers start at 1. One path goes from a model to a row and back, with some stored texts
 * inspected on the way. The other inserts rows by SQL to see how the reader copes with counts,
 * names and formats that do not fit.
 */
#include "core/collections/CollectionCinetique.h"

#include "core/app/TypesEtude.h"
#include "core/collectionfiles/CollectionFile.h"
#include "core/collections/CollectionEtudes.h"
#include "core/platform/DaoDatabase.h"
#include "core/platform/DaoTestSupport.h"
#include "core/studies/kinetics/CinetiqueReaction.h"
#include "core/studies/kinetics/Mecanisme.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class CollectionCinetiqueTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterCollectionsEtudes();
        for (int kind : {kTypeCinetique, kTypeMecanisme}) {
            const std::string chemin = m_dir.Path(std::to_string(kind) + ".mdb").string();
            std::string erreur;
            ASSERT_TRUE(CopyCollectionTemplate(kind, std::string(MOLVARIA_SHARE_DIR) + "/Bases/Modèles", chemin,
                                               erreur))
                << erreur;
        }
    }
    // Names the file by its kind code; SetUp builds the same path, so the two must stay alike.
    std::string chemin(int kind) const { return m_dir.Path(std::to_string(kind) + ".mdb").string(); }
    void Executer(int kind, const std::string& sql) const {
        CDaoDatabase db;
        db.Open(chemin(kind));
        db.Execute(sql);
    }
    // Reads the first record met, so it suits a file that holds a single row; an empty collection
    // gives "absent".
    std::string Colonne(int kind, const char* colonne) const {
        CDaoDatabase db;
        db.Open(chemin(kind), true);
        CRecordCollection r(&db);
        r.Open();
        return r.IsEOF() ? "absent" : r.GetText(colonne);
    }
    // LoadEtude returns the base class, so the model is cast to the class the test works with;
    // callers check for null before using it.
    template <class Modele> std::unique_ptr<Modele> charger(int kind, int id) {
        std::unique_ptr<CSimulation> s = LoadEtude(kind, chemin(kind), id);
        return std::unique_ptr<Modele>(dynamic_cast<Modele*>(s.release()));
    }
    DaoTempDir m_dir;
};

// Fills one reaction for the round trip. The equation goes in first because phases and
// concentrations refer to its species by index: 0 is Zn, 1 is HCl, 2 is ZnCl2 and 3 is H2. The
// checks use EXPECT because ASSERT needs a function that returns void.
CCinetiqueReaction Reaction() {
    CCinetiqueReaction r;
    r.SetNom("Zinc et acide");
    EXPECT_EQ(r.SetEquation("Zn + 2 HCl = ZnCl2 + H2"), 0);
    r.SetTypePhase(2);
    // Only Zn and H2 are given a phase; the two species left alone are stored as solution, which
    // gives "solide;solution;solution;gaz;" in the row.
    r.SetPhaseEspece(0, 1);
    r.SetPhaseEspece(3, 3);
    EXPECT_EQ(r.SetLoiVitesse("k*[HCl]"), 0);
    r.SetConstanteVitesse(0, 0.0952);
    r.SetEnergieActivation(0, 42.5);
    r.m_uniteReference = 1;
    r.m_uniteTemps = 1;
    r.m_grandeur = CCinetiqueReaction::kVariationTemperature;
    r.SetDonneesThermiques(-50.0, 250.0);
    r.SetConcentrationInitiale(0, 0.1);
    r.SetConcentrationInitiale(1, 0.2);
    r.SetConcentrationInitiale(2, 0.0);
    r.SetConcentrationInitiale(3, 0.0);
    r.m_tmax = 0.1;
    r.LoadCache(5);
    return r;
}

} // namespace

TEST_F(CollectionCinetiqueTest, KineticsRowComesBackWhole) {
    CCinetiqueReaction r = Reaction();
    ASSERT_EQ(AddEtude(kTypeCinetique, chemin(kTypeCinetique), r), 1);
    EXPECT_EQ(Colonne(kTypeCinetique, "[Type phase]"), "hétérogène");
    EXPECT_EQ(Colonne(kTypeCinetique, "[Phases]"), "solide;solution;solution;gaz;");
    EXPECT_EQ(Colonne(kTypeCinetique, "[Concentrations]"), "0.100#0.200#0.000#0.000");
    // Three digits would store 0.095.
    EXPECT_EQ(Colonne(kTypeCinetique, "[Constante vitesse]"), "0.0952;");
    EXPECT_EQ(Colonne(kTypeCinetique, "[Grandeur]"), "Variation de température");
    EXPECT_EQ(Colonne(kTypeCinetique, "[Unité temps]"), "minute");

    const auto lu = charger<CCinetiqueReaction>(kTypeCinetique, 1);
    ASSERT_TRUE(lu);
    EXPECT_EQ(lu->GetNom(), "Zinc et acide");
    EXPECT_EQ(lu->GetTypePhase(), 2);
    EXPECT_EQ(lu->GetPhaseEspece(0), 1);
    EXPECT_EQ(lu->GetPhaseEspece(3), 3);
    EXPECT_DOUBLE_EQ(lu->GetConstanteVitesse(0), 0.0952);
    EXPECT_DOUBLE_EQ(lu->GetEnergieActivation(0), 42.5);
    double h = 0.0, c = 0.0;
    lu->GetDonneesThermiques(h, c);
    EXPECT_DOUBLE_EQ(h, -50.0);
    EXPECT_DOUBLE_EQ(c, 250.0);
    EXPECT_DOUBLE_EQ(lu->GetConcentrationInitiale(1), 0.2);
    EXPECT_EQ(lu->m_tmax, 0.1);
    EXPECT_EQ(lu->m_uniteTemps, 1);
    EXPECT_EQ(lu->GetCache(), 5);
}

TEST_F(CollectionCinetiqueTest, KineticsReaderFallbacks) {
    // Two concentrations for three species are refused as a group, so A gets its default although
    // 0.5 was readable. A titrated species named Q is not in the equation and gives -1, while B
    // gives its index 1. An unknown quantity name gives 0, and a TMax of 0 gives the default of a
    // new reaction.
    struct Case {
        const char* nom;
        const char* concentrations;
        const char* grandeur;
        const char* dosee;
        double tmax;
        double c0;
        int grandeurLue;
        int espece;
    };
    // Equation A + B = C; a negative c0 stands for the equation's default.
    const Case cases[] = {
        {"compte faux", "0.5#0.5", "Concentration", "", 0.0, -1.0, 0, 0},
        {"ancien format", "0.500#0.250#0.000", "Absorbance", "", 5.0, 0.5, 5, 0},
        {"dosage sans espèce", "0.5#0.5#0", "Dosage", "Q", 5.0, 0.5, 1, -1},
        {"dosage de B", "0.5#0.5#0", "Dosage", "B", 5.0, 0.5, 1, 1},
        {"grandeur inconnue", "", "Bizarre", "", 0.0, -1.0, 0, 0},
    };
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        ++id;
        // The rate constant is written as 0,5 with a decimal comma and must still read as 0.5.
        Executer(kTypeCinetique,
                 "INSERT INTO [Collection] ([ID], [Nom], [Equation bilan], [Type phase], [Loi de vitesse], "
                 "[Constante vitesse], [Grandeur], [Espèce dosée], [Concentration dosante], [Volume prélèvement], "
                 "[Rapport stoechiométrie], [TMax], [Concentrations]) VALUES (" +
                     std::to_string(id) + ", 'N', 'A + B = C', 'homogène en solution', 'k*[A]*[B]', '0,5;', '" +
                     c.grandeur + "', '" + c.dosee + "', 0.2, 5, 2, " + std::to_string(c.tmax) + ", '" +
                     c.concentrations + "')");
        const auto lu = charger<CCinetiqueReaction>(kTypeCinetique, id);
        ASSERT_TRUE(lu);
        // A new reaction with the same equation supplies the defaults, so the test holds no copy
        // of their values.
        CCinetiqueReaction neuf;
        neuf.SetEquation("A + B = C");
        EXPECT_DOUBLE_EQ(lu->GetConstanteVitesse(0), 0.5);
        EXPECT_EQ(lu->m_grandeur, c.grandeurLue);
        EXPECT_DOUBLE_EQ(lu->m_tmax, c.tmax > 0.0 ? c.tmax : neuf.m_tmax);
        EXPECT_DOUBLE_EQ(lu->GetConcentrationInitiale(0), c.c0 >= 0.0 ? c.c0 : neuf.GetConcentrationInitiale(0));
        if (c.grandeurLue == CCinetiqueReaction::kDosage) {
            int espece = 0;
            std::string dosante, reaction;
            double rapport = 0.0, concentration = 0.0, volume = 0.0;
            lu->GetDosage(espece, dosante, reaction, rapport, concentration, volume);
            EXPECT_EQ(espece, c.espece);
            EXPECT_DOUBLE_EQ(rapport, 2.0);
            EXPECT_DOUBLE_EQ(concentration, 0.2);
        }
    }
}

TEST_F(CollectionCinetiqueTest, MechanismStepsTextIsStoredWhole) {
    struct Case {
        std::size_t longueur;
        std::size_t premiere;
    };
    const Case cases[] = {{254, 254}, {255, 255}, {300, 255}, {600, 255}};
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.longueur);
        // One step "A -> B" padded with a long product name to the length asked.
        const std::string nom(c.longueur - 5, 'X');
        CMecanisme m;
        m.SetNom("Long");
        ASSERT_EQ(m.GetEtapes().AddEtape("A -> " + nom, "1"), 0);
        // The species come from the steps, so they are refreshed before species 0 receives a
        // concentration.
        m.GetEtapes().UpdateEspeces();
        m.GetEtapes().SetConstante(0, 12345.6);
        m.GetEtapes().SetConcentrationInitiale(0, 0.1, false);
        m.SetTMax(0.1);
        // The 5 characters of "A -> " and the padded name must add up, as in 5 + 295 = 300;
        // otherwise the case would not test the length it names.
        ASSERT_EQ(m.GetReactions().size(), c.longueur);
        ++id;
        ASSERT_EQ(AddEtude(kTypeMecanisme, chemin(kTypeMecanisme), m), id);
        const auto lu = charger<CMecanisme>(kTypeMecanisme, id);
        ASSERT_TRUE(lu);
        EXPECT_EQ(lu->GetReactions(), m.GetReactions());
        EXPECT_DOUBLE_EQ(lu->GetEtapes().GetConstante(0), 12345.6);
        EXPECT_DOUBLE_EQ(lu->GetEtapes().GetConcentrationInitiale(0), 0.1);
        EXPECT_EQ(lu->GetTMax(), 0.1);
    }
    // A concentration count that does not match keeps the defaults the steps give.
    Executer(kTypeMecanisme, "INSERT INTO [Collection] ([ID], [Nom], [Réactions], [Constantes], [Concentrations], "
                             "[TMax]) VALUES (9, 'N', 'A -> B#B -> C', '0.500#2.000', '0.3#0.3', 4)");
    const auto lu = charger<CMecanisme>(kTypeMecanisme, 9);
    ASSERT_TRUE(lu);
    // A, B and C make three species against two stored concentrations, so species 0 keeps 1.0
    // instead of 0.3. The two constants match the two steps and are read.
    ASSERT_EQ(lu->GetEtapes().GetNbEspeces(), 3);
    EXPECT_DOUBLE_EQ(lu->GetEtapes().GetConcentrationInitiale(0), 1.0);
    EXPECT_DOUBLE_EQ(lu->GetEtapes().GetConstante(0), 0.5);
    EXPECT_DOUBLE_EQ(lu->GetTMax(), 4.0);
}
