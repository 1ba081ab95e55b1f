#include "core/studies/kinetics/CinetiqueFormelle.h"

#include "core/graph2d/GoldenBytes.h"

#include <gtest/gtest.h>

namespace {

struct Terme {
    std::string nom;
    double coefficient;
};

TEST(CinetiqueFormelle, StepTextsGiveTheirTermsAndCodes) {
    struct Case {
        const char* etape;
        const char* constante;
        int code;
        const char* texte;
        std::vector<Terme> termes;
        double k;
    };
    const Case cases[] = {
        {"A -> B", "1", 0, "A -> B", {{"A", -1}, {"B", 1}}, 1.0},
        {"A = B", "1", 0, "A -> B", {{"A", -1}, {"B", 1}}, 1.0},
        {"A => B", "1", 0, "A ->> B", {{"A", -1}, {">B", 1}}, 1.0},
        {"A+B -> C", "1", 0, "A+B -> C", {{"A+B", -1}, {"C", 1}}, 1.0},
        {"A + B -> C", "1", 0, "A + B -> C", {{"A", -1}, {"B", -1}, {"C", 1}}, 1.0},
        {"Fe3+ + e- -> Fe2+", "1", 0, "Fe3+ + e- -> Fe2+", {{"Fe3+", -1}, {"e-", -1}, {"Fe2+", 1}}, 1.0},
        {"2 A + B -> C", "1,5", 0, "2 A + B -> C", {{"A", -2}, {"B", -1}, {"C", 1}}, 1.5},
        {"A -> ", "2e-3", 0, "A -> ", {{"A", -1}}, 0.002},
        {"A + B -> 2 B", "-1", 0, "A + B -> 2 B", {{"A", -1}, {"B", -1}, {"B", 2}}, -1.0},
        {"A B", "1", 1, "", {}, 0.0},
        {"A -> B", "0", 2, "", {}, 0.0},
        {"A B", "abc", 3, "", {}, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.etape);
        CCinetiqueFormelleListe liste;
        EXPECT_EQ(liste.AddEtape(c.etape, c.constante), c.code);
        if (c.code != 0) {
            EXPECT_EQ(liste.GetNbEtapes(), 0);
            continue;
        }
        ASSERT_EQ(liste.GetNbEtapes(), 1);
        EXPECT_EQ(liste.GetTexteEtape(0), c.texte);
        EXPECT_DOUBLE_EQ(liste.GetConstante(0), c.k);
        const CCinetiqueFormelle& etape = *liste.GetEtape(0);
        ASSERT_EQ(etape.GetNbTermes(), static_cast<int>(c.termes.size()));
        for (std::size_t j = 0; j < c.termes.size(); ++j) {
            EXPECT_EQ(etape.GetNomEspece(static_cast<int>(j)), c.termes[j].nom);
            EXPECT_EQ(etape.GetCoefficient(static_cast<int>(j)), c.termes[j].coefficient);
        }
    }
}

TEST(CinetiqueFormelle, TermDigitRules) {
    struct Case {
        const char* terme;
        const char* nom;
        double coefficient;
    };
    // The examples of the term rules: digits before any other character form the coefficient.
    const Case cases[] = {{"2 A", "A", 2},     {"2A", "A", 2},       {"A2", "A2", 1}, {" 10 H2O ", "H2O", 10},
                          {"Fe 3+", "Fe3+", 1}, {"2 3B", "3B", 2}, {"0 B", "B", 1}};
    const CCinetiqueFormelleListe liste;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.terme);
        CCinetiqueFormelle etape;
        liste.AddTerme(etape, c.terme, false);
        EXPECT_EQ(etape.GetNomEspece(0), c.nom);
        EXPECT_EQ(etape.GetCoefficient(0), c.coefficient);
        CCinetiqueFormelle reactif;
        liste.AddTerme(reactif, c.terme, true);
        EXPECT_EQ(reactif.GetCoefficient(0), -c.coefficient);
    }
}

TEST(CinetiqueFormelle, SpeciesAndDefaultConcentrations) {
    CCinetiqueFormelleListe liste;
    EXPECT_EQ(liste.UpdateEspeces(), 0);
    EXPECT_EQ(liste.GetNomEspece(0), "");

    ASSERT_EQ(liste.AddEtape("B -> C", "1"), 0);
    ASSERT_EQ(liste.AddEtape("A + B -> D", "2"), 0);
    ASSERT_EQ(liste.AddEtape("a -> A", "2"), 0);
    EXPECT_EQ(liste.GetNbEspeces(), 0) << "species wait for UpdateEspeces";
    ASSERT_EQ(liste.UpdateEspeces(), 5);
    EXPECT_EQ(liste.GetEspeces(), (std::vector<std::string>{"B", "C", "A", "D", "a"}));
    const double attendu[] = {1, 0, 1, 0, 1};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(liste.GetConcentrationInitiale(i), attendu[i]) << i;

    liste.SetConcentrationInitiale(1, 0.5, true);
    EXPECT_TRUE(liste.IsConcentrationConstante(1));
    liste.SetConcentrationInitiale(9, 0.5, true);
    EXPECT_FALSE(liste.IsConcentrationConstante(9));
    EXPECT_EQ(liste.GetConcentrationInitiale(-1), 0.0);
    liste.UpdateEspeces();
    EXPECT_FALSE(liste.IsConcentrationConstante(1)) << "every update clears the marks";
    EXPECT_EQ(liste.GetConcentrationInitiale(1), 0.0);

    CCinetiqueFormelleListe auto_;
    auto_.AddEtape("A + B -> 2 B", "1");
    auto_.AddEtape("2 A + B -> C", "1");
    auto_.UpdateEspeces();
    EXPECT_EQ(auto_.GetConcentrationInitiale(1), 1.0);
}

TEST(CinetiqueFormelle, CopyLeavesTheReservedValue) {
    CCinetiqueFormelleListe source;
    source.AddEtape("A -> B", "3");
    source.UpdateEspeces();
    source.SetTitre("titre");
    CCinetiqueFormelleListe copie;
    copie = source;
    EXPECT_EQ(copie.GetTexteEtape(0), "A -> B");
    EXPECT_EQ(copie.GetTitre(), "titre");
    EXPECT_EQ(copie.GetReserve(), -1);
    source.SetConstante(0, 7.0);
    EXPECT_EQ(copie.GetConstante(0), 3.0) << "a deep copy";
}

// Reference: the archive form written by hand, item by item.
TEST(CinetiqueFormelle, ArchiveBytes) {
    CCinetiqueFormelleListe liste;
    liste.AddEtape("A -> B", "2");
    liste.AddEtape("B -> C", "0.5");
    liste.UpdateEspeces();
    liste.SetConcentrationInitiale(2, 0.25, true);
    liste.SetTitre("T");

    const auto etape = [](golden::Builder& b, double k, const std::string& texte, const std::string& r,
                          const std::string& p) {
        b.i32(1).f64(k).text(texte).texts({r, p}).i32(2).f64(-1).f64(1);
    };
    golden::Builder attendu;
    attendu.count(2).newClass("CCinetiqueFormelle");
    etape(attendu, 2.0, "A -> B", "A", "B");
    attendu.classRef(1);
    etape(attendu, 0.5, "B -> C", "B", "C");
    attendu.i32(1).text("T").i32(-1).texts({"A", "B", "C"});
    attendu.i32(3).f64(1).f64(0).f64(0.25);
    attendu.i32(3).f64(0).f64(0).f64(1);
    EXPECT_EQ(ArchiveBytes(liste), attendu.get());

    const CCinetiqueFormelleListe lu = golden::load<CCinetiqueFormelleListe>(attendu.get());
    EXPECT_EQ(lu.GetTexteEtape(1), "B -> C");
    EXPECT_EQ(lu.GetConstante(1), 0.5);
    EXPECT_TRUE(lu.IsConcentrationConstante(2));
    EXPECT_EQ(lu.GetTitre(), "T");
    golden::expectEveryTruncationRefused<CCinetiqueFormelleListe>(attendu.get());
}

} // namespace
