#include "core/species/SelectionListe.h"

#include "core/app/UserMode.h"
#include "core/platform/ArchiveBytes.h"
#include "core/species/ProblemTestSupport.h"
#include "core/text/NumberFormat.h"
#include "core/text/StringHelpers.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

class ModeEleve {
public:
    explicit ModeEleve(int mode) : m_avant(GetUserMode()) { SetUserMode(mode); }
    ~ModeEleve() { SetUserMode(m_avant); }
    ModeEleve(const ModeEleve&) = delete;
    ModeEleve& operator=(const ModeEleve&) = delete;

private:
    int m_avant;
};

TEST(Quantite, AmountsAndConcentrationsByType) {
    struct Case {
        const char* name;
        int type;
        double valeur, valeur2, masse, volume;
        double moles, concentration;
    };
    // Reference: n = c V / 1000, n = m / M, c = n / (V / 1000), by hand.
    const Case cases[] = {
        {"default concentration in 10 mL", 0, 0.1, 0.0, 0.0, 10.0, 0.001, 0.1},
        {"mass concentration", 1, 5.85, 0.0, 58.5, 100.0, 0.01, 5.85},
        {"mass concentration without molar mass", 1, 5.85, 0.0, 0.0, 100.0, 0.0, 5.85},
        {"amount in 1 mL", 2, 0.1, 0.0, 0.0, 1.0, 0.1, 100.0},
        {"amount in no volume", 2, 0.1, 0.0, 0.0, 0.0, 0.1, 0.0},
        {"20 mL at 0.05 mol/L", 3, 0.05, 20.0, 0.0, 50.0, 0.001, 0.02},
        {"20 mL at 0.05 mol/L, another volume", 3, 0.05, 20.0, 0.0, 500.0, 0.001, 0.002},
        {"mass", 4, 5.85, 0.0, 58.5, 100.0, 0.1, 1.0},
        {"mass without molar mass", 4, 5.85, 0.0, 0.0, 100.0, 0.0, 0.0},
        {"amount read from a file", 5, 0.2, 0.0, 0.0, 100.0, 0.2, 2.0},
        {"mixture", 6, 0.1, 20.0, 0.0, 100.0, 0.0, 0.0},
        {"unknown type", 9, 0.1, 20.0, 10.0, 100.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQuantite q;
        q.m_type = c.type;
        q.m_valeur = c.valeur;
        q.m_valeur2 = c.valeur2;
        q.m_masseMolaire = c.masse;
        EXPECT_NEAR(q.GetNbMoles(c.volume), c.moles, 1e-15);
        EXPECT_NEAR(q.GetConcentration(c.volume), c.concentration, 1e-12);
    }
    CQuantite defaut;
    EXPECT_EQ(defaut.m_type, 0);
    EXPECT_FALSE(defaut.IsCache());
}

TEST(Quantite, SetAndGetAreInverse) {
    struct Case {
        const char* name;
        int type;
        double a, b;
        int cache;
    };
    const Case cases[] = {
        {"concentration", 0, 0.02, 0.0, -1},
        {"moles", 2, 0.003, 0.0, 0},
        {"volume taken", 3, 20.0, 0.05, 1},
        {"mass", 4, 1.25, 0.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQuantite q;
        q.m_masseMolaire = 40.0;
        q.Set(c.type, c.a, c.b, c.cache);
        int type = -5;
        double a = -5;
        double b = -5;
        int cache = -5;
        q.Get(type, a, b, cache);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(a, c.a);
        EXPECT_EQ(b, c.b);
        EXPECT_EQ(cache, c.cache);
        EXPECT_EQ(q.m_masseMolaire, 40.0);
    }
    // A mixture keeps its first value and leaves b as the caller had it.
    CQuantite m;
    m.Set(6, 25.0, 7.0, 0);
    int type = 0;
    double a = 0;
    double b = 3.0;
    int cache = 9;
    m.Get(type, a, b, cache);
    EXPECT_EQ(type, 6);
    EXPECT_EQ(a, 25.0);
    EXPECT_EQ(b, 3.0);
    EXPECT_EQ(m.m_valeur, 0.1);
    // Types 1 and 5 only take the mark.
    for (int t : {1, 5}) {
        CQuantite q;
        q.Set(t, 4.0, 5.0, 1);
        EXPECT_EQ(q.m_type, 0);
        EXPECT_EQ(q.m_valeur, 0.1);
        EXPECT_EQ(q.m_cache, 1);
    }
}

TEST(Quantite, ArchiveBytes) {
    CQuantite q;
    q.Set(3, 20.0, 0.05, 1);
    q.m_masseMolaire = 36.5;
    std::vector<std::uint8_t> attendu;
    Int(attendu, 1);
    Int(attendu, 3);
    Int(attendu, 1);
    Double(attendu, 36.5);
    Double(attendu, 0.05);
    Double(attendu, 20.0);
    EXPECT_EQ(ArchiveBytes(q), attendu);
    CArchive lecture{std::vector<std::uint8_t>(attendu)};
    CQuantite lue;
    lue.Serialize(lecture);
    EXPECT_EQ(ArchiveBytes(lue), attendu);
}

TEST(Selection, NamesConcentrationsAndArchive) {
    BaseEspecesTest base;
    CSelection compose(4, 0, 0.05, 0.0, 0);
    EXPECT_EQ(compose.GetNom(), "Na2C2O4");
    EXPECT_EQ(compose.m_nom, "Na2C2O4");
    // Reference: Na2C2O4 at 0.05 mol/L gives 0.1 mol/L of Na+ and 0.05 mol/L of oxalate.
    EXPECT_DOUBLE_EQ(compose.GetConcentrationEspece(0, 20.0), 0.1);
    EXPECT_DOUBLE_EQ(compose.GetConcentrationEspece(1, 20.0), 0.05);
    EXPECT_EQ(compose.GetConcentrationEspece(7, 20.0), 0.0);
    CSelection masse(4, 4, 1.34, 0.0, 0);
    // Reference: 1.34 g / 134 g/mol = 0.01 mol in 100 mL, 0.1 mol/L; the molar mass is taken on the way.
    EXPECT_DOUBLE_EQ(masse.GetConcentrationEspece(1, 100.0), 0.1);
    EXPECT_EQ(masse.m_quantite.m_masseMolaire, 134.0);
    EXPECT_EQ(CSelection(99, 0, 0.1, 0, 0).GetConcentrationEspece(0, 10.0), 0.0);

    CSelection melange(-1, "Tampon", "pH 4,8", "CH3COOH#0#0.1#0#0", 20.0, -1);
    EXPECT_EQ(melange.m_melange, 1);
    EXPECT_EQ(melange.GetNom(), "Tampon");
    EXPECT_EQ(melange.m_quantite.m_type, 6);

    std::vector<std::uint8_t> attendu;
    Int(attendu, 2);
    Int(attendu, -1);
    Int(attendu, 1);
    Int(attendu, 6);
    Int(attendu, -1);
    Double(attendu, 0.0);
    Double(attendu, 0.1);
    Double(attendu, 20.0);
    Int(attendu, 1);
    Texte(attendu, "Tampon");
    Texte(attendu, "pH 4,8");
    Texte(attendu, "CH3COOH#0#0.1#0#0");
    EXPECT_EQ(ArchiveBytes(melange), attendu);
    CArchive lecture{std::vector<std::uint8_t>(attendu)};
    CSelection lue;
    lue.Serialize(lecture);
    EXPECT_EQ(ArchiveBytes(lue), attendu);

    // Version 1: the compound's name from the database, no texts.
    std::vector<std::uint8_t> v1;
    Int(v1, 1);
    Int(v1, 5);
    Int(v1, 1);
    Int(v1, 0);
    Int(v1, 0);
    Double(v1, 0.0);
    Double(v1, 0.2);
    Double(v1, 0.0);
    CArchive lecture1(std::move(v1));
    CSelection ancienne;
    ancienne.m_info = "avant";
    ancienne.Serialize(lecture1);
    EXPECT_EQ(ancienne.m_nom, "NaCl");
    EXPECT_EQ(ancienne.m_melange, 0);
    EXPECT_EQ(ancienne.m_info, "");
    EXPECT_EQ(ancienne.m_contenu, "");
}

TEST(SelectionListe, CopiesAreIndependent) {
    BaseEspecesTest base;
    CSelectionListe becher;
    becher.Add(CSelection(1, 0, 0.1, 0, 0));
    becher.m_volume = 20.0;
    becher.SetNom("Bécher");
    CSelectionListe copie = becher;
    copie.SetQuantite(0, 0, 0.5, 0, 1);
    int type = 0;
    double a = 0;
    double b = 0;
    int cache = 0;
    becher.GetQuantite(0, type, a, b, cache);
    EXPECT_EQ(a, 0.1);
    EXPECT_EQ(cache, 0);
    EXPECT_EQ(copie.m_volume, 20.0);
    EXPECT_EQ(copie.GetNom(), "Bécher");
    CSelectionListe affectee;
    affectee.Add(CSelection(2, 0, 1, 0, 0));
    affectee = becher;
    affectee.SetCache(0, 3);
    EXPECT_TRUE(affectee.IsCache(0));
    EXPECT_FALSE(becher.IsCache(0));
    affectee.SetCache(0, 0);
    EXPECT_EQ(affectee.GetAt(0)->m_quantite.m_cache, -1);

    // Indexes outside the list read as nothing and write nothing.
    EXPECT_EQ(becher.GetNom(3), "");
    EXPECT_EQ(becher.GetIdCompose(-1), -1);
    EXPECT_EQ(becher.GetConcentrationEspece(1, 0), 0.0);
    becher.SetQuantite(5, 0, 1, 0, 1);
    becher.SetCache(5, 1);
    EXPECT_FALSE(becher.IsCache(5));
    EXPECT_EQ(becher.GetSize(), 1);
}

TEST(SelectionListe, Queries) {
    BaseEspecesTest base;
    CSelectionListe liste;
    double v = -1;
    EXPECT_FALSE(liste.GetVolumePreleve(v));
    EXPECT_EQ(v, 0.0);
    EXPECT_FALSE(liste.HasNonConcentration());
    liste.Add(CSelection(1, 0, 0.1, 0, 1));
    EXPECT_FALSE(liste.HasNonConcentration());
    liste.Add(CSelection(2, 3, 20.0, 0.1, 0));
    liste.Add(CSelection(5, 3, 5.0, 1.0, 1));
    EXPECT_TRUE(liste.GetVolumePreleve(v));
    EXPECT_EQ(v, 25.0);
    EXPECT_TRUE(liste.HasNonConcentration());
    EXPECT_EQ(liste.GetNbCaches(), 2);
    EXPECT_FALSE(liste.HasType1());
    liste.Add(CSelection(-1, "M", "", "", 10.0, 0));
    EXPECT_TRUE(liste.HasType1());
}

TEST(SelectionListe, GridRowsKindsAndHiddenAmounts) {
    BaseEspecesTest base;
    CSelectionListe liste;
    liste.Add(CSelection(1, 0, 0.1, 0, 1));
    liste.Add(CSelection(2, 2, 0.002, 0, 0));
    liste.Add(CSelection(5, 3, 20.0, 0.05, 0));
    liste.Add(CSelection(4, 4, 1.5, 0, -1));
    liste.Add(CSelection(-1, "Tampon", "", "", 10.0, 0));
    CSelection fichier(3, 0, 0.1, 0, 0);
    fichier.m_quantite.m_type = 5;
    liste.Add(fichier);
    struct Case {
        const char* name;
        int mode;
        bool toutCacher;
        std::vector<std::string> colonne;
    };
    const Case cases[] = {
        {"teacher",
         kModeProf,
         false,
         {"0.100 mol/L", "2.000E-003 mole", "20.000 mL à 0.050 mol/L", "1.500 g", "volume indiqué prélevé",
          "CH3COOH"}},
        {"student: the hidden entry only",
         kModeEleve,
         false,
         {"Caché", "2.000E-003 mole", "20.000 mL à 0.050 mol/L", "1.500 g", "volume indiqué prélevé", "CH3COOH"}},
        {"everything hidden", kModeProf, true, {"Caché", "Caché", "Caché", "Caché", "volume indiqué prélevé", "CH3COOH"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModeEleve mode(c.mode);
        CGrilleTest grille;
        grille.SetNumberCols(1);
        grille.SetRowKind(9, 4);
        liste.RemplirTable(grille, c.toutCacher);
        EXPECT_EQ(grille.m_rows, 6);
        EXPECT_EQ(grille.Colonne(0), c.colonne);
        EXPECT_EQ(grille.m_typesLignes, (std::vector<int>{0, 2, 3, 4, 6, 5}));
        EXPECT_EQ(grille.GetRowHeading(0), "HCl");
        EXPECT_EQ(grille.GetRowHeading(4), "Tampon");
    }
}

// A typed amount shows with its digits, not rounded to three decimals; an amount a computation gave keeps them.
TEST(SelectionListe, TypedDigitsShownInTheGrid) {
    BaseEspecesTest base;
    CSelectionListe liste;
    liste.Add(CSelection(1, 0, 0.0437, 0, 0));
    liste.Add(CSelection(5, 3, 10.25, 0.0125, 0));
    liste.Add(CSelection(4, 4, 1.2345, 0, 0));
    liste.Add(CSelection(2, 0, 1.0 / 3.0, 0, 0));
    CGrilleTest grille;
    grille.SetNumberCols(1);
    liste.RemplirTable(grille, false);
    EXPECT_EQ(grille.Colonne(0), (std::vector<std::string>{"0.0437 mol/L", "10.250 mL à 0.0125 mol/L", "1.2345 g",
                                                           "0.333 mol/L"}));
}

TEST(SelectionListe, AjouterMixesIntoTheSolution) {
    BaseEspecesTest base;
    CSelectionListe liste;
    liste.m_volume = 100.0;
    // 0.001 mol of HCl in 100 mL is 0.01 mol/L; its mark stays.
    liste.Ajouter(CSelection(1, 2, 0.001, 0, 1));
    // 2.34 g of NaCl (58.5 g/mol) is 0.04 mol in 100 mL: 0.4 mol/L.
    liste.Ajouter(CSelection(5, 4, 2.34, 0, 0));
    ASSERT_EQ(liste.GetSize(), 2);
    EXPECT_EQ(liste.GetAt(0)->m_quantite.m_type, 0);
    EXPECT_DOUBLE_EQ(liste.GetAt(0)->m_quantite.m_valeur, 0.01);
    EXPECT_EQ(liste.GetAt(0)->m_quantite.m_cache, 1);
    EXPECT_EQ(liste.GetAt(1)->m_quantite.m_type, 4);
    // 100 mL of 0.1 mol/L Na2C2O4: everything is diluted by 100 / 200 with its own concentration, the
    // marks kept; the new compound is at 100 x 0.1 / 200.
    liste.Ajouter(CSelection(4, 3, 100.0, 0.1, 0));
    EXPECT_EQ(liste.m_volume, 200.0);
    ASSERT_EQ(liste.GetSize(), 3);
    EXPECT_DOUBLE_EQ(liste.GetAt(0)->m_quantite.m_valeur, 0.005);
    EXPECT_EQ(liste.GetAt(0)->m_quantite.m_cache, 1);
    EXPECT_DOUBLE_EQ(liste.GetAt(1)->m_quantite.m_valeur, 0.2);
    EXPECT_EQ(liste.GetAt(1)->m_quantite.m_type, 0);
    EXPECT_DOUBLE_EQ(liste.GetAt(2)->m_quantite.m_valeur, 0.05);
    // A mixture entry is not diluted.
    CSelectionListe avecMelange;
    avecMelange.m_volume = 50.0;
    avecMelange.Add(CSelection(-1, "M", "", "NaCl#0#0.1#0#0", 20.0, 0));
    avecMelange.Ajouter(CSelection(1, 3, 50.0, 0.2, 0));
    EXPECT_EQ(avecMelange.GetAt(0)->m_quantite.m_type, 6);
    EXPECT_EQ(avecMelange.GetAt(0)->m_quantite.m_valeur2, 20.0);
    EXPECT_DOUBLE_EQ(avecMelange.GetAt(1)->m_quantite.m_valeur, 0.1);
    // The same compound again: the concentrations add (0.001 mol in 200 mL is 0.005 mol/L).
    liste.Ajouter(CSelection(1, 2, 0.001, 0, 0));
    ASSERT_EQ(liste.GetSize(), 3);
    EXPECT_DOUBLE_EQ(liste.GetAt(0)->m_quantite.m_valeur, 0.01);
    EXPECT_EQ(liste.GetAt(0)->m_quantite.m_cache, 1);
}

TEST(SelectionListe, EncodeAndDecodeTexts) {
    BaseEspecesTest base;
    CSelectionListe vide;
    std::string texte = "x";
    EXPECT_EQ(vide.EncodeTexte(texte), 0);
    EXPECT_EQ(texte, "");

    CSelectionListe liste;
    liste.Add(CSelection(1, 0, 0.1, 0, 0));
    liste.Add(CSelection(5, 3, 20.0, 0.05, -1));
    EXPECT_EQ(liste.EncodeTexte(texte), 2);
    EXPECT_EQ(texte, "HCl#0#0.100#0.000#0$NaCl#3#20.000#0.050#-1");

    struct Case {
        const char* name;
        std::string contenu;
        double volume;
        std::vector<std::string> noms;
        std::vector<double> valeurs;
    };
    const Case cases[] = {
        {"full part then bare name", "NaCl#0#0.1#0#-1$CH3COOH", 0.0, {"HCl", "CH3COOH", "NaCl"}, {0.1, 0.0, 0.1}},
        // 20 mL of the mixture taken into 100 mL: 0.1 x 20 / 100.
        {"diluted into the solution", "NaCl#0#0,1#0#0", 100.0, {"HCl", "NaCl"}, {0.1, 0.02}},
        {"unknown names and infinite numbers skipped, \"inf\" and missing fields read as 0", "Inconnu#0#1#0#0$NaCl#0#inf#0#0$NaCl#0#1e999#0#0$$NaCl#0",
         0.0, {"HCl", "NaCl", "NaCl"}, {0.1, 0.0, 0.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSelectionListe l;
        l.Add(CSelection(1, 0, 0.1, 0, 0));
        l.Add(CSelection(-1, "M", "", c.contenu, 20.0, 0));
        l.m_volume = 55.0;
        l.DecodeTexte(c.volume);
        EXPECT_FALSE(l.HasType1());
        EXPECT_EQ(l.m_volume, 55.0);
        std::vector<std::string> noms;
        std::vector<double> valeurs;
        for (int i = 0; i < l.GetSize(); ++i) {
            noms.push_back(l.GetNom(i));
            valeurs.push_back(l.GetAt(i)->m_quantite.m_valeur);
        }
        EXPECT_EQ(noms, c.noms);
        ASSERT_EQ(valeurs.size(), c.valeurs.size());
        for (std::size_t i = 0; i < valeurs.size(); ++i)
            EXPECT_NEAR(valeurs[i], c.valeurs[i], 1e-15);
    }
    CSelectionListe marque;
    marque.Add(CSelection(-1, "M", "", "NaCl#0#0.1#0#-1", 20.0, 0));
    marque.DecodeTexte(0.0);
    ASSERT_EQ(marque.GetSize(), 1);
    EXPECT_EQ(marque.GetAt(0)->m_quantite.m_cache, -1);
}

TEST(SelectionListe, MixtureAmountsComeInTheShareTaken) {
    BaseEspecesTest base;
    // 10 mL taken of a mixture whose amounts are those of its reference volume, poured into 50 mL.
    const double pris = 10.0;
    const double volume = 50.0;
    const double masseNaCl = 58.5;
    struct Case {
        const char* partie;
        double reference;
        double attendu; // mol/L of NaCl in the solution
    };
    const Case cases[] = {
        {"NaCl#0#0.1#0#0", 1000.0, 0.1 * pris / volume},
        {"NaCl#2#0.01#0#0", 1000.0, 0.01 * pris / 1000.0 / (volume / 1000.0)},
        {"NaCl#3#10#0.1#0", 1000.0, 10.0 * pris / 1000.0 * 0.1 / volume},
        {"NaCl#4#0.585#0#0", 1000.0, 0.585 / masseNaCl * pris / 1000.0 / (volume / 1000.0)},
        // A mixture of 250 mL holds the same amount in a quarter of the volume.
        {"NaCl#2#0.01#0#0", 250.0, 0.01 * pris / 250.0 / (volume / 1000.0)},
        {"NaCl#0#0.1#0#0", 250.0, 0.1 * pris / volume},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.partie) + " / " + std::to_string(c.reference));
        CSelectionListe l;
        l.Add(CSelection(-1, "M", "", c.partie, pris, 0, c.reference));
        l.DecodeTexte(volume);
        ASSERT_EQ(l.GetSize(), 1);
        EXPECT_NEAR(l.GetAt(0)->GetConcentrationCompose(volume), c.attendu, 1e-12);

        // Without a solution volume (a burette), the mixture's own values stay.
        CSelectionListe propre;
        propre.Add(CSelection(-1, "M", "", c.partie, pris, 0, c.reference));
        propre.DecodeTexte(0.0);
        int type = 0, cache = 0;
        double a = 0.0, b = 0.0;
        propre.GetQuantite(0, type, a, b, cache);
        std::vector<std::string> champs;
        SplitString(c.partie, "#", champs);
        EXPECT_EQ(type, ParseEntier(champs[1]));
        EXPECT_DOUBLE_EQ(a, ParseNombre(champs[2]));
    }
}

TEST(Selection, MixtureReferenceVolumeInTheArchive) {
    BaseEspecesTest base;
    auto archive = [](CSelection& s) { return ArchiveBytes(s); };
    // 1000 mL: the record every earlier version wrote.
    CSelection mille(4, "M", "I", "NaCl#2#0.01#0#0", 10.0, 0, 1000.0);
    std::vector<std::uint8_t> octets = archive(mille);
    ASSERT_GE(octets.size(), 4u);
    EXPECT_EQ(octets[0], 2);
    CArchive lecture{std::vector<std::uint8_t>(octets)};
    CSelection lue;
    lue.m_volumeReference = 3.0;
    lue.Serialize(lecture);
    EXPECT_EQ(lue.m_volumeReference, 1000.0);

    CSelection autre(4, "M", "I", "NaCl#2#0.01#0#0", 10.0, 0, 250.0);
    octets = archive(autre);
    EXPECT_EQ(octets[0], 3);
    EXPECT_EQ(octets.size(), archive(mille).size() + 8);
    CArchive lecture3{std::vector<std::uint8_t>(octets)};
    CSelection lue3;
    lue3.Serialize(lecture3);
    EXPECT_EQ(lue3.m_volumeReference, 250.0);
    EXPECT_EQ(archive(lue3), octets);
    EXPECT_EQ(lue3.m_contenu, "NaCl#2#0.01#0#0");
}

TEST(SelectionListe, ArchiveBytesAndVersion1) {
    BaseEspecesTest base;
    CSelectionListe liste;
    liste.Add(CSelection(1, 0, 0.1, 0, 0));
    liste.m_solution = 1;
    liste.m_volume = 25.0;
    liste.m_idMelange = 3;
    liste.SetNom("N");
    liste.SetInfo("I");
    liste.m_volumeReference = 500.0;
    std::vector<std::uint8_t> attendu;
    Word(attendu, 1);
    Word(attendu, 0xFFFF);
    Word(attendu, 1);
    Word(attendu, 10);
    attendu.insert(attendu.end(), {'C', 'S', 'e', 'l', 'e', 'c', 't', 'i', 'o', 'n'});
    Int(attendu, 2);
    Int(attendu, 1);
    Int(attendu, 1);
    Int(attendu, 0);
    Int(attendu, 0);
    Double(attendu, 0.0);
    Double(attendu, 0.1);
    Double(attendu, 0.0);
    Int(attendu, 0);
    Texte(attendu, "HCl");
    Texte(attendu, "");
    Texte(attendu, "");
    Int(attendu, 2);
    Int(attendu, 1);
    Double(attendu, 25.0);
    Int(attendu, 3);
    Texte(attendu, "N");
    Texte(attendu, "I");
    Double(attendu, 500.0);
    EXPECT_EQ(ArchiveBytes(liste), attendu);
    CArchive lecture{std::vector<std::uint8_t>(attendu)};
    CSelectionListe lue;
    lue.Serialize(lecture);
    EXPECT_EQ(ArchiveBytes(lue), attendu);

    std::vector<std::uint8_t> v1;
    Word(v1, 0);
    Int(v1, 1);
    Int(v1, 0);
    Double(v1, 30.0);
    CArchive lecture1(std::move(v1));
    CSelectionListe ancienne = liste;
    ancienne.Serialize(lecture1);
    EXPECT_EQ(ancienne.GetSize(), 0);
    EXPECT_EQ(ancienne.m_idMelange, -1);
    EXPECT_EQ(ancienne.m_volumeReference, 1000.0);
    EXPECT_EQ(ancienne.m_volume, 30.0);
    EXPECT_EQ(ancienne.GetNom(), "");

    // A count beyond the bytes left is a damaged file.
    std::vector<std::uint8_t> faux;
    Word(faux, 500);
    CArchive lectureFausse(std::move(faux));
    CSelectionListe rien;
    EXPECT_THROW(rien.Serialize(lectureFausse), CArchiveException);
}

} // namespace
