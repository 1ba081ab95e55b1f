#include "core/studies/solutions/EditionCinRedox.h"

#include "core/platform/Message.h"
#include "core/simulation/DataReseau.h"
#include "core/species/DataEspece.h"
#include "core/studies/solutions/DataCinRedox.h"
#include "core/studies/solutions/DataCinRedoxListe.h"
#include "core/studies/solutions/EtudeCinRedox.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(EditionCinRedox, RowsFollowTheModeAndThePhysicalStates) {
    struct Case {
        const char* nom;
        int mode;
        EtatsCinRedox etats;
        bool cocheOx, cocheRed, cocheAutre, cocheFlade;
        VisibiliteCinRedox attendu;
    };
    const EtatsCinRedox ions{0, 0, 1, false, false, 1};
    const EtatsCinRedox metal{0, 1, 1, false, true, 2};
    const EtatsCinRedox oxygene{3, 0, 1, false, false, 4};
    const EtatsCinRedox autreGaz{0, 0, 3, true, false, 1};
    const Case cases[] = {
        {"no editing", 0, ions, true, true, true, true, {}},
        {"before an equation", 6, ions, true, true, true, true, {}},
        {"two ions, limits ticked", 1, ions, true, true, false, false,
         {true, true, false, true, true, true, true, true, false, false, false, false}},
        {"two ions, nothing ticked", 2, ions, false, false, false, false,
         {true, true, false, true, true, false, true, false, false, false, false, false}},
        {"metal: no [Red], no oxidation limit, Flade rows once ticked", 5, metal, true, true, false, true,
         {true, false, false, true, false, false, true, true, false, false, true, true}},
        {"metal, Flade unticked", 1, metal, false, false, false, false,
         {true, false, false, true, false, false, true, false, false, false, true, false}},
        {"gaseous oxidant keeps its row and reduction limit", 1, oxygene, false, true, false, false,
         {true, true, false, true, true, false, true, true, false, false, false, false}},
        {"gaseous other species", 2, autreGaz, false, false, true, false,
         {true, true, true, true, true, false, true, false, true, true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        const VisibiliteCinRedox v =
            GetVisibiliteCinRedox(c.mode, c.etats, c.cocheOx, c.cocheRed, c.cocheAutre, c.cocheFlade);
        const VisibiliteCinRedox& a = c.attendu;
        EXPECT_EQ(v.ox, a.ox);
        EXPECT_EQ(v.red, a.red);
        EXPECT_EQ(v.autre, a.autre);
        EXPECT_EQ(v.cinetique, a.cinetique);
        EXPECT_EQ(v.limiteOx, a.limiteOx);
        EXPECT_EQ(v.valeurLimiteOx, a.valeurLimiteOx);
        EXPECT_EQ(v.limiteRed, a.limiteRed);
        EXPECT_EQ(v.valeurLimiteRed, a.valeurLimiteRed);
        EXPECT_EQ(v.limiteAutre, a.limiteAutre);
        EXPECT_EQ(v.valeurLimiteAutre, a.valeurLimiteAutre);
        EXPECT_EQ(v.flade, a.flade);
        EXPECT_EQ(v.valeursFlade, a.valeursFlade);
    }
    std::string libelle = "?", unite = "?";
    EXPECT_TRUE(LibelleEspeceCinRedox(kEtatSolution, "Fe2+", libelle, unite));
    EXPECT_EQ(libelle + unite, "(Fe2+) = mol/L");
    EXPECT_TRUE(LibelleEspeceCinRedox(kEtatGaz, "O2", libelle, unite));
    EXPECT_EQ(libelle + unite, "p(O2) = bar");
    EXPECT_FALSE(LibelleEspeceCinRedox(kEtatSolide, "Fe", libelle, unite));
    EXPECT_EQ(libelle, "p(O2) = ");
}

TEST(EditionCinRedox, AddContentSourcesAndCaptions) {
    struct Case {
        int onglet;
        std::array<int, 3> tailles;
        std::array<int, 2> sources;
        const char* legendes;
    };
    const Case cases[] = {
        {0, {0, 0, 3}, {2, -1}, "Electrode 2"},
        {0, {2, 1, 3}, {1, 2}, "Electrode 1|Electrode 2"},
        {1, {1, 4, 3}, {0, 2}, "Etude gén.|Electrode 2"},
        {2, {1, 4, 0}, {0, 1}, "Etude gén.|Electrode 1"},
        {2, {0, 0, 5}, {-1, -1}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.onglet);
        const std::array<int, 2> s = SourcesAjoutContenu(c.onglet, c.tailles);
        EXPECT_EQ(s, c.sources);
        std::string legendes;
        for (int source : s)
            if (source >= 0) legendes += (legendes.empty() ? "" : "|") + LegendeSourceContenu(source);
        EXPECT_EQ(legendes, c.legendes);
    }
}

TEST(EditionCinRedox, AssistantTurnsTheCurveIntoAlphaAndLogJ0) {
    double ox = 0, red = 0;
    // log J° = -3 is fast: both departures 0.3 V.
    DepartsAssistant(-3.0, 0.5, 1, ox, red);
    EXPECT_EQ(ox, 0.3);
    EXPECT_EQ(red, 0.3);
    // Reference: L = (-3 - log J°) ln 10, departure = L / ((1 - alpha) n 50) and L / (alpha n 50).
    DepartsAssistant(-6.0, 0.25, 2, ox, red);
    EXPECT_NEAR(ox, 3 * std::log(10.0) / (0.75 * 2 * 50), 1e-12);
    EXPECT_NEAR(red, 3 * std::log(10.0) / (0.25 * 2 * 50), 1e-12);

    struct Case {
        bool lent;
        double ox, red;
        int n;
        double alpha, logJ0;
    };
    // Reference: alpha = ox / (ox + red) to three digits, log J° = -3 - 50 (1 - alpha) n ox / ln 10.
    const Case cases[] = {
        {false, 0.1, 0.7, 1, 0.5, -3.0},
        {true, 0.3, 0.3, 1, 0.5, -3.0 - 7.5 / std::log(10.0)},
        {true, 0.1, 0.2, 2, 0.333, -3.0 - 50 * 0.667 * 2 * 0.1 / std::log(10.0)},
    };
    for (const Case& c : cases) {
        double alpha = 0, logJ0 = 0;
        std::string erreur;
        ASSERT_TRUE(ParametresAssistant(c.lent, c.ox, c.red, c.n, alpha, logJ0, erreur));
        EXPECT_DOUBLE_EQ(alpha, c.alpha);
        EXPECT_NEAR(logJ0, c.logJ0, 1e-12);
    }
    double alpha = 0, logJ0 = 0;
    std::string erreur;
    ParametresAssistant(true, 0.3, 0.3, 1, alpha, logJ0, erreur);
    EXPECT_NEAR(logJ0, -6.257, 5e-4);
    for (auto [ox0, red0] : {std::pair{0.0, 0.0}, std::pair{0.3, 0.0}, std::pair{-0.1, 0.3}}) {
        alpha = logJ0 = 7.0;
        EXPECT_FALSE(ParametresAssistant(true, ox0, red0, 1, alpha, logJ0, erreur));
        EXPECT_FALSE(erreur.empty());
        EXPECT_EQ(alpha, 7.0);
    }
}

TEST(EditionCinRedox, AddedSystemTakesTheListsPHAndValuesAreChecked) {
    // Fe2+/Fe with a peak at 0.5 V, first made at pH 7.
    CDataCinRedox fer;
    fer.m_E0 = -0.44;
    fer.m_nNernst = 2;
    fer.m_j0 = -3.0;
    fer.m_intensiteFlade = 1.0;
    fer.m_potentielFlade = 0.5;
    fer.m_pH = 7.0;
    CDataCinRedoxListe electrode(1);
    electrode.m_pH = 2.0;
    AjouterSystemeCinRedox(electrode, fer);
    ASSERT_EQ(electrode.GetSize(), 1);
    EXPECT_EQ(electrode.GetAt(0)->m_pH, 2.0);
    // Above the peak only water is oxidised, at the electrode's pH: 9e-10 mA/cm2 at 1.10 V, not 30 mA/cm2.
    EXPECT_LT(electrode.GetAt(0)->GetCourant(1.10) * 1000.0, 1e-6);
    EXPECT_GT(fer.GetCourant(1.10) * 1000.0, 1.0);

    std::string erreur;
    EXPECT_TRUE(VerifierSystemeCinRedox(fer, erreur));
    CDataCinRedox s = fer;
    s.m_cRed = -0.1;
    EXPECT_FALSE(VerifierSystemeCinRedox(s, erreur));
    EXPECT_NE(erreur.find("[Red]"), std::string::npos);
    for (double alpha : {-0.1, 1.5}) {
        s = fer;
        s.m_alpha = alpha;
        EXPECT_FALSE(VerifierSystemeCinRedox(s, erreur));
        EXPECT_NE(erreur.find("alpha"), std::string::npos);
    }
}

TEST(EditionCinRedox, FamilyOfMoreThanTwoHundredCurvesIsRefusedBeforeComputing) {
    CEtudeCinRedox etude;
    CDataCinRedox s;
    s.m_formuleOx = "Fe3+";
    s.m_formuleRed = "Fe2+";
    s.m_nNernst = 1;
    s.m_coeffOx = -1;
    s.m_coeffRed = 1;
    etude.GetListe(0).Add(s);
    CDataReseau& r = etude.GetReseau();
    r.SetParametreNombre("log j0", 0, -6.0, -2.0, 201);
    MessageRecorder messages;
    EXPECT_EQ(etude.CalculerReseau(), 0);
    EXPECT_TRUE(messages.Contains(kMessageReseauCinRedoxTropGrand));
    EXPECT_EQ(r.GetNbCourbesCalculees(), 0);
}

} // namespace
