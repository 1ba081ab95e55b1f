/*
 * Checks the rules behind the species editing dialogs and the species database they write to. The
 * plain tests feed literal values to free functions that turn stored codes into control states,
 * numbers into texts, and both back again. The fixture tests work on a species database refilled
 * in memory before each test from one main database opened once for the suite. The main database
 * pointer, the element cache and the user mode are shared by the whole process, so code that
 * changes them has to put them back or later tests would run on the wrong state.
 */
#include "core/species/EditionEspeces.h"

#include "core/app/Databases.h"
#include "core/app/UserMode.h"
#include "core/platform/DaoDatabase.h"
#include "core/platform/DaoTestSupport.h"
#include "core/platform/FileIO.h"
#include "core/platform/Message.h"
#include "core/species/DataThermo.h"
#include "core/species/FormulaHelpers.h"
#include "core/species/Quantite.h"
#include "core/species/SorvekDataBase.h"
#include "core/species/SpeciesTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace {

// Switches the user mode for one scope. The destructor restores the previous mode even when a
// failed ASSERT returns early from the test body.
class ModeUtilisateur {
public:
    // The initialiser list reads the current mode before the body changes it; read afterwards, the
    // new mode would be the one restored.
    explicit ModeUtilisateur(int mode) : m_avant(GetUserMode()) { SetUserMode(mode); }
    ~ModeUtilisateur() { SetUserMode(m_avant); }

private:
    int m_avant;
};

// The shipped main database as the application's, and a species database built from it in memory.
class EditionEspeces : public ::testing::Test {
protected:
    // Runs once for the suite, so the file is opened a single time. Tests share this object and
    // must leave it unchanged.
    static void SetUpTestSuite() {
        s_db = new CDaoDatabase;
        s_db->Open(CheminBaseMolvaria(), true);
    }
    static void TearDownTestSuite() {
        delete s_db;
        s_db = nullptr;
    }
    // The main database is installed before the cache is reset, so elements looked up from here on
    // come from it. The modified flag is cleared last because a test reading IsModified() must see
    // its own writes, not the filling.
    void SetUp() override {
        m_precedente = GetMainDatabase();
        SetMainDatabase(s_db);
        ResetElementCache();
        // Local to SetUp: a test that checks messages creates its own recorder and starts with an
        // empty list.
        MessageRecorder messages;
        ASSERT_TRUE(m_base.FillFromBases(s_db));
        m_base.SetModified(false);
    }
    // GoogleTest calls this even after a fatal failure in SetUp, which is why SetUp saves
    // m_precedente before anything can fail. The cache is reset after the pointer goes back, so no
    // element read from the suite's database outlives the test.
    void TearDown() override {
        SetMainDatabase(m_precedente);
        ResetElementCache();
    }
    // FindByFormule also reports which form matched; that is dropped here, so the acid and the
    // base form of one species give the same id.
    int IdDe(const std::string& formule) const {
        int forme = 0;
        return m_base.GetEspeceListe()->FindByFormule(formule, forme);
    }

    // Raw pointer owned by the suite: created in SetUpTestSuite, deleted in TearDownTestSuite, and
    // only borrowed by SetMainDatabase in between.
    static CDaoDatabase* s_db;
    CDaoDatabase* m_precedente = nullptr;
    CSorvekDataBase m_base;
};
CDaoDatabase* EditionEspeces::s_db = nullptr;

// Each nature is loaded into the controls and stored again, and must come back unchanged. Nature
// 3, for example, gives radio 2 with both boxes ticked, and those controls give 3 again.
TEST(NatureEspece, ControlsBothWays) {
    struct Case {
        int nature, radio;
        bool acideBase, complexation;
    };
    // The description dialog's table of natures.
    const Case cases[] = {{1, 0, false, false}, {2, 2, false, true}, {3, 2, true, true}, {4, 1, false, true},
                          {5, 1, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nature);
        ControlesNature controles;
        ASSERT_TRUE(GetControlesNature(c.nature, controles));
        EXPECT_EQ(controles.radio, c.radio);
        EXPECT_EQ(controles.acideBase, c.acideBase);
        EXPECT_EQ(controles.complexation, c.complexation);
        EXPECT_EQ(GetNatureControles(controles), c.nature);
    }
    // Storing: acid-base wins over complexation; an acid or base with neither box, or no radio, is neutral.
    struct Stockage {
        ControlesNature controles;
        int nature;
    };
    // Radio 2 with acid-base alone already stores 3, yet loading 3 ticks complexation as well.
    // Several control states therefore share one nature, and only the direction nature to controls
    // to nature is lossless.
    const Stockage stockages[] = {{{2, true, false}, 3}, {{2, false, false}, 1}, {{1, true, false}, 5},
                                  {{1, false, false}, 1}, {{0, true, true}, 1},  {{-1, true, true}, 1}};
    for (const auto& s : stockages)
        EXPECT_EQ(GetNatureControles(s.controles), s.nature);
    // Natures 0 and 6 lie just outside the range 1 to 5. The struct starts with non-default values
    // so that a refused call which overwrote it would be noticed.
    ControlesNature inchange{2, true, false};
    EXPECT_FALSE(GetControlesNature(0, inchange));
    EXPECT_FALSE(GetControlesNature(6, inchange));
    EXPECT_EQ(inchange.radio, 2);
    EXPECT_TRUE(inchange.acideBase);
}

// Solid and liquid share radio 0, so the radio alone cannot tell which one to store.
TEST(NatureEspece, StateRadioKeepsALiquid) {
    EXPECT_EQ(GetRadioEtat(kEtatSolution), 2);
    EXPECT_EQ(GetRadioEtat(kEtatSolide), 0);
    EXPECT_EQ(GetRadioEtat(kEtatLiquide), 0);
    EXPECT_EQ(GetRadioEtat(kEtatGaz), 1);
    EXPECT_EQ(GetRadioEtat(7), -1);
    // charge is the state the dialog was loaded with and stocke the one expected back. Radio 0
    // keeps a loaded liquid but turns a loaded solution into a solid; radio -1, nothing chosen,
    // keeps the loaded state.
    struct Case {
        int radio, charge, stocke;
    };
    const Case cases[] = {{0, kEtatLiquide, kEtatLiquide}, {0, kEtatSolution, kEtatSolide},
                          {1, kEtatLiquide, kEtatGaz},     {2, kEtatGaz, kEtatSolution},
                          {-1, kEtatGaz, kEtatGaz},        {0, kEtatSolide, kEtatSolide}};
    for (const auto& c : cases)
        EXPECT_EQ(GetEtatRadio(c.radio, c.charge), c.stocke) << c.radio << " " << c.charge;
}

TEST(NatureEspece, PickerAndManagerTabs) {
    EXPECT_EQ((std::array{GetNatureOngletEspeces(0), GetNatureOngletEspeces(1), GetNatureOngletEspeces(2),
                          GetNatureOngletEspeces(3), GetNatureOngletEspeces(4)}),
              (std::array{3, 4, 2, 1, -1}));
    // The reverse lookup must agree with the table above: nature 4 sits on tab 1. Nature 5 has no
    // tab, hence -1.
    EXPECT_EQ(GetOngletNatureEspece(4), 1);
    EXPECT_EQ(GetOngletNatureEspece(5), -1);
    // The third and fourth tabs are families 3 and 2.
    EXPECT_EQ((std::array{GetFamilleOngletComposes(0), GetFamilleOngletComposes(1), GetFamilleOngletComposes(2),
                          GetFamilleOngletComposes(3), GetFamilleOngletComposes(4)}),
              (std::array{0, 1, 3, 2, 4}));
    // Reverse direction of the same swap: family 2 is found on tab 3.
    EXPECT_EQ(GetOngletFamilleComposes(2), 3);
}

TEST(Precipite, CoefficientsFromTheCharges) {
    struct Case {
        const char* sel;
        int zc, za, cation, ligand;
    };
    const Case cases[] = {{"Fe(OH)3", 3, -1, 1, 3}, {"Ag2CrO4", 1, -2, 2, 1},   {"Fe2(SO4)3", 3, -2, 2, 3},
                          {"Ca3(PO4)2", 2, -3, 3, 2}, {"CuS", 2, -2, 1, 1},     {"AgCl", 1, -1, 1, 1},
                          {"Th(SO4)2", 4, -2, 1, 2}};
    // The coefficients cross the charges and divide by their common factor. For Th(SO4)2 the
    // charges 4 and -2 share the factor 2, which gives 2/2 = 1 cation and 4/2 = 2 ligands.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sel);
        int cation = 0, ligand = 0;
        ASSERT_TRUE(GetCoefficientsPrecipite(c.zc, c.za, cation, ligand));
        EXPECT_EQ(cation, c.cation);
        EXPECT_EQ(ligand, c.ligand);
        // Reference: the salt is electrically neutral, in lowest terms.
        EXPECT_EQ(cation * c.zc + ligand * c.za, 0);
        // Neutrality alone would also accept 2 and 4 for Th(SO4)2; the common divisor of 1 rules
        // out such multiples.
        EXPECT_EQ(std::gcd(cation, ligand), 1);
    }
    // A zero charge cannot be balanced, so the call is refused. The 7 is a marker showing that the
    // output was not written.
    int cation = 7, ligand = 7;
    EXPECT_FALSE(GetCoefficientsPrecipite(0, -2, cation, ligand));
    EXPECT_FALSE(GetCoefficientsPrecipite(2, 0, cation, ligand));
    EXPECT_EQ(cation, 7);
}

TEST(DemiCouple, J0IsStoredAsItsDecimalLogarithm) {
    // The shipped rows hold -3 for 1e-3 A/cm2: typed 0.001, stored -3, shown 0.001 again.
    EXPECT_NEAR(StockerJ0(1e-3), -3.0, 1e-15);
    EXPECT_NEAR(AfficherJ0(-3.0), 1e-3, 1e-18);
    // The values lie on both sides of 1, so negative, zero and positive logarithms are all
    // covered. The round-trip tolerance is relative because the error of a power of ten grows with
    // the value.
    for (double j0 : {1e-3, 0.5, 1.0, 42.0}) {
        EXPECT_NEAR(StockerJ0(j0), std::log10(j0), 1e-15);
        EXPECT_NEAR(AfficherJ0(StockerJ0(j0)), j0, 1e-12 * j0);
    }
    // Zero and negative inputs have no logarithm and are stored as 0.0, the same value as a typed
    // 1. Once stored, the three inputs can no longer be told apart.
    EXPECT_EQ(StockerJ0(1.0), 0.0);
    EXPECT_EQ(StockerJ0(0.0), 0.0);
    EXPECT_EQ(StockerJ0(-2.0), 0.0);
}

TEST(SaisieNombres, MessageNamesTheField) {
    EXPECT_EQ(MessageNombreInvalide("Masse :", "abc"), "La valeur « abc » du champ « Masse : » n'est pas un nombre.");
}

TEST(Quantite, TextsOfTheFourWays) {
    CQuantite q; // 0.1 mol/L
    // The index is the position in the dialog, not the stored type: index 2 below corresponds to
    // type 3. GetIndexTypeQuantite makes that translation.
    auto t = GetTextesQuantite(q, GetIndexTypeQuantite(q.m_type), true);
    EXPECT_EQ(t.index, 0);
    EXPECT_EQ(t.valeur, "0.100");
    EXPECT_EQ(t.unite, "mol/L");
    EXPECT_FALSE(t.concentrationVisible);
    // Through the 1 mL reference: 0.1 mol/L is 1e-4 mol, below 0.01 so in exponent notation.
    t = GetTextesQuantite(q, 1, false);
    EXPECT_EQ(t.valeur, "1.000E-004");
    EXPECT_EQ(t.unite, "mole");
    EXPECT_EQ(GetTextesQuantite(q, 3, false).valeur, "0.000");
    EXPECT_EQ(GetTextesQuantite(q, 3, false).unite, "grammes");

    // Type 3 is a volume of solution, so it carries two numbers, 25 mL and 0.05 mol/L. Only this
    // way of entering a quantity shows the concentration field.
    CQuantite volume;
    volume.Set(3, 25.0, 0.05, -1);
    t = GetTextesQuantite(volume, 2, true);
    EXPECT_EQ(t.valeur, "25.000"); // the stored volume, not the default
    EXPECT_EQ(t.concentration, "0.050");
    EXPECT_EQ(t.unite, "mL à ");
    EXPECT_TRUE(t.concentrationVisible);
    // With false as last argument the volume is a proposed default of 10 rather than a value taken
    // from the quantity. An index outside the four ways yields index -1 instead of texts.
    EXPECT_EQ(GetTextesQuantite(q, 2, false).valeur, "10");
    EXPECT_EQ(GetTextesQuantite(q, 7, true).index, -1);
}

TEST(Quantite, ReadingTheTexts) {
    CQuantite q;
    std::string erreur;
    // A decimal comma is accepted like a point: "0,5" reads as 0.5. The empty concentration does
    // no harm because index 0 does not use it.
    ASSERT_TRUE(LireTextesQuantite(q, 0, "0,5", "", true, erreur));
    int type = 0, cache = 0;
    double a = 0, b = 0;
    q.Get(type, a, b, cache);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(a, 0.5);
    // The boolean passed to the reader ends up in the cache field as 1 for true and, further down,
    // -1 for false.
    EXPECT_EQ(cache, 1);
    ASSERT_TRUE(LireTextesQuantite(q, 2, "12,5", "0.2", false, erreur));
    q.Get(type, a, b, cache);
    // Dialog index 2 is stored as type 3, the same translation as in the display test.
    EXPECT_EQ(type, 3);
    EXPECT_EQ(a, 12.5);
    EXPECT_EQ(b, 0.2);
    EXPECT_EQ(cache, -1);

    // The volume "10" is valid and only the concentration is bad, so the reader must check both
    // numbers before assigning either one. The copy taken here proves that a refused entry leaves
    // the quantity as it was.
    const CQuantite avant = q;
    EXPECT_FALSE(LireTextesQuantite(q, 2, "10", "beaucoup", true, erreur));
    EXPECT_EQ(erreur, MessageNombreInvalide("Concentration de la solution", "beaucoup"));
    EXPECT_FALSE(LireTextesQuantite(q, 3, "", "", true, erreur));
    EXPECT_EQ(q.m_valeur, avant.m_valeur);
    EXPECT_EQ(q.m_cache, avant.m_cache);
}

TEST(EditeurThermo, RowsAndTheirTexts) {
    CDataThermo eau;
    // Positions in this array are not the row numbers of the editor: the melting point goes in at
    // 16 and appears on row 15, the boiling point at 17 and on row 16.
    std::array<double, 20> v{};
    v[0] = -291.8; // solid
    v[4] = -285.83;
    v[6] = 69.91;
    v[8] = -241.82;
    v[16] = 0.0; // melting at 0 °C: a real temperature
    v[17] = 100.0;
    eau.SetDonnees(3, 2, 1, 2, "H2O", 14, v, "", "", 1, 1);
    // Temperatures are held in kelvin and shown with an offset of 273, so 273.0 must read "0.0"
    // and not be mistaken for a missing value.
    eau.m_tfus = 273.0;
    const auto lignes = GetLignesEditeurThermo(eau, false);
    ASSERT_EQ(lignes.size(), 21u);
    EXPECT_EQ(lignes[0], (std::pair<std::string, std::string>{"DfH°(s) (kJ/mol)", "-291.8"}));
    EXPECT_EQ(lignes[4].second, "-285.8");
    EXPECT_EQ(lignes[15], (std::pair<std::string, std::string>{"Tfus (°C)", "0.0"}));
    EXPECT_EQ(lignes[16].second, "100.0");
    EXPECT_EQ(lignes[18].first, "Lvap (kJ/mol)");
    EXPECT_EQ(lignes[19].first, "Ellingham 02");

    // A new record gets a name row in front, which makes 22 rows and moves the others down by one:
    // the melting point is on row 16 here, on row 15 above.
    const auto nouvelles = GetLignesEditeurThermo(CDataThermo(), true);
    ASSERT_EQ(nouvelles.size(), 22u);
    EXPECT_EQ(nouvelles[0], (std::pair<std::string, std::string>{"Nom", "???"}));
    EXPECT_EQ(nouvelles[16].second, "---"); // Tfus never reached
}

TEST(EditeurThermo, ReadingStateBitsAndTemperatures) {
    // Zero counts as no value, so row 12, set below, is the only one that can raise a state bit.
    std::vector<std::string> textes(21, "0.0");
    textes[15] = "---";
    // Unreadable text is tolerated on a temperature row, whereas the same kind of text on a value
    // row is refused at the end of this test.
    textes[16] = "abc"; // no number: never
    textes[12] = "-100,5";
    CDataThermo lu;
    std::string erreur;
    ASSERT_TRUE(LireLignesEditeurThermo(textes, "X2+", -1, 1, 3, 2, 0, lu, erreur)) << erreur;
    // Bit 1 stands for dissolved values and bit 2, checked further down, for solid ones. The bits
    // are derived from the rows that hold a non-zero number.
    EXPECT_EQ(lu.m_etats, 1); // only dissolved values
    EXPECT_EQ(lu.m_formule, "X2+");
    EXPECT_EQ(lu.m_bac, 1);
    EXPECT_EQ(lu.m_ligne, 3);
    EXPECT_EQ(lu.m_colonne, 2);
    EXPECT_DOUBLE_EQ(lu.GetDeltaFH0(kEtatSolution, 1), -100.5);
    EXPECT_EQ(GetLignesEditeurThermo(lu, false)[15].second, "---");

    // A solid whose melting temperature is not given keeps "never"; a typed 0 °C stays 273 K.
    textes = std::vector<std::string>(21, "");
    // With the other rows empty, the single solid value gives state 2, so empty texts are accepted
    // and count as no value.
    textes[0] = "-10";
    textes[15] = "---";
    ASSERT_TRUE(LireLignesEditeurThermo(textes, "S", 1, 0, 0, 0, 0, lu, erreur));
    EXPECT_EQ(lu.m_etats, 2);
    // Compared exactly because this is a marker, not a computed temperature; any conversion
    // applied to it would break the later test for "never".
    EXPECT_EQ(lu.m_tfus, kTemperatureJamais);
    textes[15] = "0";
    ASSERT_TRUE(LireLignesEditeurThermo(textes, "S", 1, 0, 0, 0, 0, lu, erreur));
    // 0 °C plus 273 gives 273 K, which must stay distinct from the marker so that the row shows
    // "0.0" again and not "---".
    EXPECT_NEAR(lu.m_tfus, 273.0, 1e-6);
    EXPECT_EQ(GetLignesEditeurThermo(lu, false)[15].second, "0.0");

    // All values 0 (H+ by convention): the previous state bits stay.
    ASSERT_TRUE(LireLignesEditeurThermo(std::vector<std::string>(21, "0"), "H+", 5, 2, 0, 0, 1, lu, erreur));
    // The last number passed before the record is the previous state, here 1. With no non-zero
    // value to derive bits from, it is returned as it was.
    EXPECT_EQ(lu.m_etats, 1);

    // Row 3 is a heat capacity, and the error must name it by the label GetLignesEditeurThermo
    // shows on that row.
    textes[3] = "douze";
    EXPECT_FALSE(LireLignesEditeurThermo(textes, "S", 1, 0, 0, 0, 0, lu, erreur));
    EXPECT_EQ(erreur, MessageNombreInvalide("Cp°(s) (J/K.mol)", "douze"));
}

TEST(EditeurThermo, FormulaRefusalsAndControls) {
    EXPECT_FALSE(MessageRefusFormuleThermo("", false).empty());
    EXPECT_FALSE(MessageRefusFormuleThermo("???", false).empty());
    EXPECT_FALSE(MessageRefusFormuleThermo("Fe", true).empty());
    EXPECT_TRUE(MessageRefusFormuleThermo("Fe", false).empty());

    struct Case {
        int etat;
        bool eleve;
        ControlesEditeurThermo attendu;
    };
    // fermer, ajouter, supprimer, modifier, annuler, categories, proprietes
    const Case cases[] = {
        {0, false, {true, false, false, false, false, true, false}},
        {1, false, {true, false, true, false, true, true, true}},
        {1, true, {true, false, false, false, true, true, true}},
        {2, false, {false, false, true, true, true, false, true}},
        {2, true, {false, false, false, false, true, false, true}},
        {6, false, {true, true, false, false, true, true, true}},
        {5, false, {false, true, false, false, true, false, true}},
        {5, true, {false, false, false, false, true, false, true}},
    };
    // The fields are compared one by one so that a failure names the control concerned, and the
    // trace gives the state and the mode.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.etat << " " << c.eleve);
        const auto r = GetControlesEditeurThermo(c.etat, c.eleve);
        EXPECT_EQ(r.fermer, c.attendu.fermer);
        EXPECT_EQ(r.ajouter, c.attendu.ajouter);
        EXPECT_EQ(r.supprimer, c.attendu.supprimer);
        EXPECT_EQ(r.modifier, c.attendu.modifier);
        EXPECT_EQ(r.annuler, c.attendu.annuler);
        EXPECT_EQ(r.categories, c.attendu.categories);
        EXPECT_EQ(r.proprietes, c.attendu.proprietes);
    }
}

TEST(GestionComposes, ControlsByMode) {
    // Two usable ids and two that are not: a properties button is enabled only for a positive id,
    // so 5 and 12 enable theirs while -1 and 0 do not.
    const std::array<int, 4> ids{5, -1, 0, 12};
    auto c = GetControlesGestionComposes(0, false, true, ids, true, true);
    EXPECT_FALSE(c.zoneEdition);
    EXPECT_TRUE(c.ajouter && c.inserer && c.insererLigne && c.onglets && c.grille && c.fermer);
    EXPECT_FALSE(c.supprimer);
    EXPECT_EQ(c.texteGroupe, "Composé de la base");
    EXPECT_EQ(c.proprietes, (std::array<bool, 4>{true, false, false, true}));
    EXPECT_FALSE(c.enregistrer); // automatic saving
    // "Insérer..." only on an empty selected cell.
    EXPECT_FALSE(GetControlesGestionComposes(0, false, false, ids, true, true).inserer);
    // Same arguments as the first call except the fifth, automatic saving. Turning it off is what
    // brings the save button into play.
    EXPECT_TRUE(GetControlesGestionComposes(0, false, true, ids, false, true).enregistrer);

    c = GetControlesGestionComposes(1, false, false, ids, true, false);
    // In mode 1 the validate button itself reads "Annuler", which is why the separate cancel
    // button is hidden.
    EXPECT_TRUE(c.zoneEdition && c.supprimer && c.valider);
    EXPECT_EQ(c.texteValider, "Annuler");
    EXPECT_FALSE(c.annulerVisible || c.insererLigne || c.inserer);
    // While an edit is in progress the tabs, the grid and closing are all locked, so the user has
    // to validate or cancel first. An OR inside EXPECT_FALSE requires every listed flag to be off.
    for (int mode : {2, 3, 4}) {
        SCOPED_TRACE(mode);
        c = GetControlesGestionComposes(mode, false, false, ids, true, false);
        EXPECT_FALSE(c.onglets || c.grille || c.fermer || c.ajouter || c.inserer || c.supprimer || c.insererLigne);
        EXPECT_TRUE(c.annulerVisible && c.valider);
    }
    EXPECT_EQ(GetControlesGestionComposes(3, false, false, ids, true, false).texteValider, "Inserer");
    EXPECT_EQ(GetControlesGestionComposes(4, false, false, ids, true, false).texteGroupe, "Modification d'un composé");

    // A read-only family: nothing that writes.
    c = GetControlesGestionComposes(0, true, true, ids, true, false);
    EXPECT_FALSE(c.ajouter || c.inserer || c.insererLigne);
    // Being read-only also overrides what a selected compound normally allows: mode 1 enabled
    // supprimer above and must not do so here.
    c = GetControlesGestionComposes(1, true, false, ids, true, false);
    EXPECT_FALSE(c.ajouter || c.supprimer);
    EXPECT_FALSE(GetControlesGestionComposes(4, true, false, ids, true, false).valider);
    // Both conditions are needed: the flag must be true and the family must not be the generic
    // one, which stays writable.
    EXPECT_TRUE(IsFamilleLectureSeule(kFamilleMinerale1, true));
    EXPECT_FALSE(IsFamilleLectureSeule(kFamilleGenerique, true));
    EXPECT_FALSE(IsFamilleLectureSeule(kFamilleMinerale1, false));
}

TEST(EditeursEspeces, IndicatorRedoxAndComplexControls) {
    auto i = GetControlesEditeurIndicateurs(1, true);
    EXPECT_TRUE(i.zoneEdition && i.grille && i.fermer);
    EXPECT_FALSE(i.supprimer || i.nouveau || i.valider);
    // Mode 1 for the same user offers neither deletion nor creation, so modifying is the single
    // write left to a student. It matches what the last test accepts from the database.
    i = GetControlesEditeurIndicateurs(4, true); // students may modify an indicator
    EXPECT_TRUE(i.valider);
    EXPECT_EQ(i.texteValider, "Modifier");
    EXPECT_FALSE(i.onglets || i.grille || i.fermer || i.nouveau || i.supprimer);
    EXPECT_EQ(GetControlesEditeurIndicateurs(2, false).texteValider, "Ajouter");
    EXPECT_FALSE(GetControlesEditeurIndicateurs(0, false).zoneEdition);

    // Mode 5 adds a half-couple and lets the user choose its species; mode 2 modifies one and
    // keeps the species locked. Both block the grid and the main validate button until the edit
    // ends.
    auto r = GetControlesEditeurRedox(5, false);
    EXPECT_TRUE(r.demiCouple && r.boutonsEdition && r.especes);
    EXPECT_FALSE(r.grille || r.valider || r.nouveau || r.supprimer);
    EXPECT_EQ(r.texteValiderEdition, "Ajouter ce demi-couple");
    r = GetControlesEditeurRedox(2, false);
    EXPECT_FALSE(r.especes || r.grille || r.valider || r.nouveau);
    EXPECT_EQ(r.texteAnnulerEdition, "Annuler modification");
    r = GetControlesEditeurRedox(1, false);
    EXPECT_TRUE(r.demiCouple && r.supprimer && r.nouveau && r.grille);
    EXPECT_FALSE(r.boutonsEdition);
    EXPECT_FALSE(GetControlesEditeurRedox(0, false).demiCouple);
    r = GetControlesEditeurRedox(2, true); // students change no half-couple
    EXPECT_FALSE(r.boutonsEdition || r.supprimer || r.nouveau);

    EXPECT_FALSE(GetControlesEditeurCplx(0, false).valeurs);
    EXPECT_TRUE(GetControlesEditeurCplx(1, false).valeurs);
    const auto x = GetControlesEditeurCplx(2, false);
    EXPECT_TRUE(x.valeurs && x.boutonsEdition);
    EXPECT_FALSE(x.valider || x.grille);
}

TEST_F(EditionEspeces, CompoundMolarMassFromTheElementTable) {
    CSorvekDataBase base;
    // Ids must start at 1, since CalculMasseCompose treats an id that is not positive as an empty
    // slot.
    base.GetEspeceListe()->SetNextId(1);
    CDataEspece na = Espece(0, {"Na+"});
    na.m_masse = CalculMasseMolaire("Na+");
    CDataEspece so4 = Espece(0, {"SO4 2-", "HSO4-"}, 1, kNatureBaseAcide);
    // The first form is rewritten with parentheses, and the mass is computed from that same
    // spelling. HSO4- remains form 1, which the second compound below selects.
    so4.m_formules[0] = "(SO4)2-";
    so4.m_masse = CalculMasseMolaire("(SO4)2-");
    const int idNa = base.NewEspece(na);
    const int idSO4 = base.NewEspece(so4);
    ASSERT_GT(idSO4, idNa);
    const double mNa = GetMasseBySymbole("Na"), mS = GetMasseBySymbole("S"), mO = GetMasseBySymbole("O");
    // Guards the comparisons below: if the element lookup returned 0, both sides could agree while
    // proving nothing.
    ASSERT_GT(mNa, 22.0);
    // Reference: Na2SO4.10H2O with 18 g/mol per water, and NaHSO4 (form 1: one proton, 1 g/mol).
    EXPECT_NEAR(CalculMasseCompose(base, 2, {idNa, idSO4, 0, 0}, {0, 0, 0, 0}, {2, 1, 1, 1}, 10),
                2 * mNa + mS + 4 * mO + 180.0, 1e-9);
    // The arguments after the base are the number of species, their ids, forms, coefficients and
    // the number of waters. The two unused slots keep a coefficient of 1 without adding any mass.
    EXPECT_NEAR(CalculMasseCompose(base, 2, {idNa, idSO4, 0, 0}, {0, 1, 0, 0}, {1, 1, 1, 1}, 0),
                mNa + mS + 4 * mO + 1.0, 1e-9);
    // Species beyond the number, ids not positive or unknown weigh nothing.
    EXPECT_EQ(CalculMasseCompose(base, 0, {idNa, idSO4, 0, 0}, {}, {1, 1, 1, 1}, 3), 54.0);
    // The call above leaves only its three waters, 3 x 18 = 54. Here all four slots count but none
    // holds a known species, so the total is exactly 0.
    EXPECT_EQ(CalculMasseCompose(base, 4, {-1, 0, 999, 0}, {}, {1, 1, 1, 1}, 0), 0.0);
}

TEST_F(EditionEspeces, EveryFilledPickerCellNamesItsRecord) {
    // Types 0 to 5 are compound families, 6 the indicators, 7 the electrodes and 8 the mixtures,
    // each with its own lookup by id.
    for (int type = 0; type <= 8; ++type) {
        SCOPED_TRACE(type);
        CGrilleTest grille;
        m_base.FillTable(grille, type);
        int remplies = 0;
        for (int row = 0; row < grille.m_rows; ++row)
            for (int col = 0; col < grille.m_cols; ++col) {
                // Mind the argument order: the grid takes column then row, GetIdCellule takes row
                // then column. Swapping one of them would compare different cells.
                const std::string texte = grille.GetCellText(col, row);
                const int id = m_base.GetIdCellule(type, row, col);
                if (texte.empty()) {
                    // An empty cell must have no record behind it; otherwise a click on a blank
                    // cell would select something.
                    EXPECT_EQ(id, -1) << row << "," << col;
                    continue;
                }
                ++remplies;
                std::string nom;
                if (type <= 5)
                    nom = m_base.GetNomCompose(id);
                else if (type == 6)
                    nom = m_base.GetNomIndicateurById(id);
                else if (type == 7)
                    nom = m_base.GetNomElectrodeById(id);
                else
                    nom = texte; // no mixture collection here
                EXPECT_EQ(nom, texte) << row << "," << col;
            }
        // Without this count an empty grid would pass, as the name comparison would not run at
        // all.
        if (type != kFamilleAucune && type != 8) {
            EXPECT_GT(remplies, 0);
        }
        // Positions beyond the columns or the rows give -1 as well, so a caller has one value to
        // test for "nothing here".
        EXPECT_EQ(m_base.GetIdCellule(type, 0, 9), -1);
        EXPECT_EQ(m_base.GetIdCellule(type, grille.m_rows + 5, 0), -1);
    }
}

TEST_F(EditionEspeces, SaveRefusesBadIdsAndKeepsTheFile) {
    DaoTempDir dir;
    const std::string fichier = dir.Path(kNomFichierEspeces).string();
    MessageRecorder messages;
    CSorvekDataBase base(fichier, s_db);
    // If the database could not be saved in the first place, the refusals below would say nothing
    // about the ids.
    ASSERT_TRUE(base.IsEnregistrable());
    const auto avant = ReadFileBytes(fichier);
    struct Case {
        const char* nom;
        int id;
    };
    for (const Case& c : {Case{"duplicate", 2}, Case{"negative", -4}, Case{"too large", 1000}}) {
        SCOPED_TRACE(c.nom);
        CDataEspece copie = *base.GetEspeceAt(5);
        // Copied before the id is changed, so the record can be put back and each case starts from
        // a valid database with a single fault in it.
        const CDataEspece original = copie;
        copie.m_id = c.id;
        base.SetEspeceAt(copie, 5);
        // Cleared for each case so that the single expected message is known to come from this
        // Save().
        messages.Clear();
        EXPECT_FALSE(base.Save());
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].second, MessageKind::error);
        // A refused save must keep the flag set, or the pending changes would be taken as written.
        // The byte comparison shows that the ids are checked before the file is touched.
        EXPECT_TRUE(base.IsModified());
        EXPECT_EQ(ReadFileBytes(fichier), avant);
        base.SetEspeceAt(original, 5);
    }
    // With the original record back the save succeeds, which confirms that the bad id alone caused
    // the refusals.
    EXPECT_TRUE(base.Save());
}

TEST_F(EditionEspeces, HydroxideIsWrittenOH) {
    const int fe = IdDe("Fe3+");
    ASSERT_GT(fe, 0);
    // The OH spelling depends on species 2 being hydroxide in its form 0, so this is checked
    // before relying on it.
    ASSERT_EQ(m_base.GetFormuleById(2, 0), "HO-");
    CDataCplx cplx;
    cplx.m_id = MakeIdCplx(fe, 2);
    cplx.m_formuleCation = "Fe3+";
    cplx.m_formuleLigand = "HO-";
    cplx.m_coeffCationPcpt = 1;
    cplx.m_coeffLigandPcpt = 3;
    EXPECT_EQ(cplx.GetTextePcpt(), "Fe(OH)3(s)");
    // Index n stands for n + 1 ligands. Index 3 gives four OH and a charge of 3 - 4 = -1; index 0
    // gives one OH and 3 - 1 = 2+.
    EXPECT_EQ(cplx.GetTexteCplx(3), "(Fe(OH)4)-");
    EXPECT_EQ(cplx.GetTexteCplx(0), "(FeOH)2+");
    // Another ligand keeps its own formula.
    cplx.m_id = MakeIdCplx(fe, 8);
    // The ligand text is deliberately still "HO-": only the ligand id inside m_id has changed, so
    // the id and not the text triggers the OH spelling.
    cplx.m_formuleLigand = "HO-";
    EXPECT_EQ(cplx.GetTextePcpt(), "Fe(HO)3(s)");
}

TEST_F(EditionEspeces, WritesSetTheFlagAndKeepIdsUnique) {
    CDataCplx cplx;
    // The pair must not exist yet, otherwise the first store would be an update and the size check
    // below would be off by one.
    cplx.m_id = MakeIdCplx(998, 997);
    ASSERT_EQ(m_base.GetCplxListe()->GetById(cplx.m_id), nullptr);
    const int taille = m_base.GetCplxListe()->GetSize();
    ASSERT_TRUE(m_base.StoreCplx(cplx)); // all constants 0
    EXPECT_TRUE(m_base.IsModified());
    cplx.m_logBeta[0] = 4.1;
    // Records are matched by id, so the second store replaces the constant and the list has grown
    // by one in total, not two.
    ASSERT_TRUE(m_base.StoreCplx(cplx)); // the same record again: updated, not added
    EXPECT_EQ(m_base.GetCplxListe()->GetSize(), taille + 1);
    EXPECT_EQ(m_base.GetCplxListe()->GetById(cplx.m_id)->m_logBeta[0], 4.1);

    // The flag is cleared before each group of writes, since it stays set once raised and would
    // hide a write that forgets to set it.
    m_base.SetModified(false);
    const CDataEquationRedox existante = *m_base.GetEquationRedoxListe()->GetAt(0);
    MessageRecorder messages;
    // The id is already taken, so the half-couple is refused with a message and the flag stays
    // down.
    EXPECT_FALSE(m_base.AddEquationRedox(existante));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{kMessageDemiCoupleExistant});
    EXPECT_FALSE(m_base.IsModified());
    CDataEquationRedox nouvelle = existante;
    nouvelle.m_id = MakeIdCplx(998, 997);
    EXPECT_TRUE(m_base.AddEquationRedox(nouvelle));
    EXPECT_TRUE(m_base.IsModified());
    m_base.SetModified(false);
    EXPECT_TRUE(m_base.RemoveEquationRedox(nouvelle.m_id));
    // Removing the same id again finds nothing and returns false.
    EXPECT_FALSE(m_base.RemoveEquationRedox(nouvelle.m_id));
    EXPECT_TRUE(m_base.IsModified());
    m_base.SetModified(false);
    const int systeme = m_base.AddSystemeRedox("Osmium", "Os", -1);
    EXPECT_GT(systeme, 0);
    EXPECT_EQ(m_base.GetSystemeRedoxListe()->GetSymboleById(systeme), "Os");
    EXPECT_TRUE(m_base.IsModified());
}

TEST_F(EditionEspeces, StudentModeWritesOnlyWhatItMay) {
    // Switched only now, after SetUp has filled the base, and restored when the test ends.
    const ModeUtilisateur eleve(kModeEleve);
    MessageRecorder messages;
    // Several calls below have no result checked, so the serialised content is compared as a whole
    // to catch a write made by any of them.
    const auto avant = m_base.GetOctetsFichier();
    CDataEspece espece = *m_base.GetEspeceAt(3);
    EXPECT_EQ(m_base.NewEspece(espece), -1);
    espece.m_masse = 1.0;
    EXPECT_FALSE(m_base.ModifyEspece(espece, espece.m_id));
    CDataCompose compose;
    compose.m_nom = "Y";
    m_base.InsertCompose(compose, kFamilleMinerale1, 0, 0);
    m_base.DeleteCompose(kFamilleMinerale1, 0, 0, false);
    CDataCplx cplx;
    cplx.m_id = 5;
    EXPECT_FALSE(m_base.StoreCplx(cplx));
    // The id is changed so that the refusal comes from the student mode and not from the duplicate
    // check seen in the previous test.
    EXPECT_FALSE(m_base.AddEquationRedox(CDataEquationRedox(*m_base.GetEquationRedoxListe()->GetAt(0), 998997)));
    EXPECT_FALSE(m_base.RemoveEquationRedox(m_base.GetEquationRedoxListe()->GetAt(0)->m_id));
    EXPECT_EQ(m_base.AddSystemeRedox("A", "B", 1), -1);
    InfoIndicateur nouveau;
    nouveau.nom = "Z";
    m_base.NewIndicateur(nouveau);
    m_base.DeleteIndicateurDeType(1, 0);
    EXPECT_EQ(m_base.GetOctetsFichier(), avant);
    EXPECT_FALSE(m_base.IsModified());

    // Allowed: the generic compounds and the modification of an indicator.
    m_base.InsertCompose(compose, kFamilleGenerique, 0, 0);
    EXPECT_EQ(m_base.GetComposeListe()->GetIdByNom("Y") >= 0, true);
    InfoIndicateur indicateur;
    ASSERT_TRUE(m_base.GetIndicateurDeType(1, 0, indicateur));
    indicateur.pKa = 3.3;
    m_base.UpdateIndicateur(indicateur);
    // Read back into a fresh struct, so that the value comes from the database and not from the
    // copy just edited.
    InfoIndicateur relu;
    ASSERT_TRUE(m_base.GetIndicateurDeType(1, 0, relu));
    EXPECT_EQ(relu.pKa, 3.3);
    EXPECT_TRUE(m_base.IsModified());
}

} // namespace
