/*
 * Checks the formula file as text and on disk. EcritFichierFormule must give an exact text with CR
 * LF line ends, while LitFormule accepts LF as well and takes out the formula alone. The last test
 * sends a formula through a real file in a temporary folder and then tries paths that cannot work.
 */
#include "core/calculator/FichierFormule.h"

#include "core/platform/DaoTestSupport.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>

TEST(FichierFormule, WritesTheTwentyFiveLines) {
    FichierFormule f;
    f.formule = "sin(x)*N";
    // Index 9 is the tenth and last constant, so 0.500000 must close the list; the other nine keep
    // their defaults.
    f.valeurs[9] = 0.5;
    // Written by hand from the format's table.
    const std::string attendu =
        "Numbrava Formulaparser\r\n\r\n\r\n[COMMENT]\r\nno comment\r\n\r\n[FORMEL]\r\nsin(x)*N\r\n\r\n"
        "[CONSTANTS]\r\n10\r\n1.000000\r\n1.000000\r\n1.000000\r\n1.000000\r\n1.000000\r\n1.000000\r\n"
        "1.000000\r\n3.141593\r\n1.000000\r\n0.500000\r\n\r\n[COMMAND]\r\n\r\n[END]\r\n";
    EXPECT_EQ(EcritFichierFormule(f), attendu);
}

TEST(FichierFormule, ReadsTheFormula) {
    struct Case {
        const char* nom;
        std::string texte;
        bool lu;
        std::string formule;
    };
    const std::string longue(300, 'x');
    const Case cases[] = {
        {"LF line ends", "Numbrava\n[FORMEL]\n2*x\n", true, "2*x"},
        {"CR LF", "Numbrava\r\n\r\n[FORMEL]\r\n2*x\r\n[END]\r\n", true, "2*x"},
        {"a long formula whole", "N\n[FORMEL]\n" + longue + "\n", true, longue},
        {"no [FORMEL] empties it", "N\nrien\n", true, ""},
        {"an empty file changes nothing", "", false, "avant"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nom);
        // Starting from a known word separates a formula that was emptied from one left untouched.
        std::string formule = "avant";
        EXPECT_EQ(LitFormule(c.texte, formule), c.lu);
        EXPECT_EQ(formule, c.formule);
    }
}

TEST(FichierFormule, SaveAndLoad) {
    DaoTempDir dir;
    const std::string chemin = dir.Path("Test.fkt").string();
    FichierFormule f;
    f.formule = std::string(200, '1') + "+x";
    std::string erreur;
    ASSERT_TRUE(EnregistreFichierFormule(chemin, f, erreur)) << erreur;
    std::string formule;
    ASSERT_TRUE(ChargeFichierFormule(chemin, formule, erreur)) << erreur;
    EXPECT_EQ(formule, f.formule);
    EXPECT_FALSE(ChargeFichierFormule(dir.Path("absent.fkt").string(), formule, erreur));
    EXPECT_FALSE(erreur.empty());
    // The folder "non" was never created, so the file cannot be opened for writing.
    EXPECT_FALSE(EnregistreFichierFormule(dir.Path("non/Test.fkt").string(), f, erreur));
}
