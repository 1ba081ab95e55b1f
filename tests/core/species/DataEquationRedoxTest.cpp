#include "core/species/DataEquationRedox.h"

#include "core/app/Databases.h"
#include "core/platform/ArchiveBytes.h"
#include "core/platform/DaoDatabase.h"
#include "core/platform/Exceptions.h"
#include "core/species/FormulaHelpers.h"
#include "core/species/SorvekDataBase.h"
#include "core/species/SpeciesTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

CDataEquationRedox Equation(int id, const char* ox, const char* red, int coeffOx, int coeffRed, int n,
                            int coeffH = 0, int coeffH2O = 0, int coeffO2 = 0, int coeffH2 = 0,
                            const char* autre = "", int coeffAutre = 0) {
    CDataEquationRedox e;
    e.m_id = id;
    e.m_formuleOx = ox;
    e.m_formuleRed = red;
    e.m_coeffOx = coeffOx;
    e.m_coeffRed = coeffRed;
    e.m_nNernst = n;
    e.m_coeffH = coeffH;
    e.m_coeffH2O = coeffH2O;
    e.m_coeffO2 = coeffO2;
    e.m_coeffH2 = coeffH2;
    e.m_formuleAutre = autre;
    e.m_coeffAutre = coeffAutre;
    return e;
}

TEST(DataEquationRedox, TextFromTheStoredFields) {
    struct Case {
        CDataEquationRedox equation;
        const char* texte;
    };
    const Case cases[] = {
        {Equation(28027, "MnO4-", "Mn2+", 1, 1, 5, -8, 4), "MnO4- + 8 H+ + 5 e- == Mn2+ + 4 H2O"},
        // One electron is not written: two blanks after the plus sign.
        {Equation(12013, "Fe3+", "Fe2+", 1, 1, 1), "Fe3+ +  e- == Fe2+"},
        {Equation(3141, "O2(g)", "H2O", 1, 2, 4, -4), "O2(g) + 4 H+ + 4 e- == 2H2O"},
        {Equation(142001, "H+", "H2(g)", 2, 1, 2), "2H+ + 2 e- == H2(g)"},
        {Equation(1, "X", "Y", 1, 1, 2, -1), "X +  H+ + 2 e- == Y"},
        {Equation(1, "AgCl", "Ag", 1, 1, 1, 0, 0, 0, 0, "Cl-", 1), "AgCl +  e- == Ag + Cl-"},
        // Sides follow the signs; on each side H+, H2O, O2, H2 and the third species in that order.
        {Equation(1, "A", "B", 1, 1, 2, 2, -1, 1, -2, "Z", -3),
         "A +  H2O + 2 H2 + 3Z + 2 e- == B + 2 H+ +  O2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(c.equation.GetTexteEquation(), c.texte);
    }
}

TEST(DataEquationRedox, RecordBytesAndOldVersion) {
    CDataEquationRedox e = Equation(28027, "MnO4-", "Mn2+", 1, 2, 5, -8, 4, -6, 7, "Q", 9);
    e.m_refRedoxId = 8;
    e.m_idAutre = 3;
    e.m_E0 = 1.51;
    e.m_texteEquation = "t";
    e.m_fAutoRedox = 1;
    e.m_j0 = -3;
    e.m_diffusionAutre = 0.25;
    // The coefficients are written H+, H2, O2, H2O; diffusionAutre comes last, after param.
    std::vector<std::uint8_t> attendu;
    for (int v : {2, 28027, 8, 3})
        Int(attendu, v);
    Double(attendu, 1.51);
    Int(attendu, 5);
    for (const char* t : {"MnO4-", "Mn2+", "Q", "t"})
        Texte(attendu, t);
    for (int v : {1, 2, -8, 7, -6, 4, 9, 1, 0})
        Int(attendu, v);
    for (double v : {-3.0, -1.0, -1.0, 0.5, 0.0, 0.0})
        Double(attendu, v);
    Int(attendu, 2);
    Double(attendu, 0.25);
    EXPECT_EQ(ArchiveBytes(e), attendu);

    std::vector<std::uint8_t> version1(attendu.begin(), attendu.end() - 8);
    version1[0] = 1;
    CArchive ar(version1);
    CDataEquationRedox ancienne;
    ancienne.Serialize(ar);
    EXPECT_EQ(ar.BytesLeft(), 0u);
    EXPECT_EQ(ancienne.m_diffusionAutre, 0.0);
    EXPECT_EQ(CDataEquationRedox().m_diffusionAutre, -1.0);
    EXPECT_EQ(ancienne.m_coeffO2, -6);
    EXPECT_EQ(ancienne.m_coeffH2O, 4);

    attendu[0] = 3;
    CArchive inconnue(attendu);
    EXPECT_THROW(ancienne.Serialize(inconnue), CArchiveException);
}

class EquationsEtEspeces : public ::testing::Test {
protected:
    void SetUp() override {
        CDataEspeceListe& especes = *m_base.GetEspeceListe();
        for (CDataEspece e :
             {Espece(5, {"Ag"}, 0, 1, 0.0, 2, kEtatSolide), Espece(6, {"Ag+"}, 0, 4, 1.0, 2),
              Espece(3, {"H2O"}, 0, 1, -2.0, 1, kEtatLiquide), Espece(141, {"O2(g)"}, 0, 1, 0.0, 1, kEtatGaz),
              Espece(8, {"Cl-"}, 0, 2, -1.0, 11), Espece(12, {"Fe2+"}, 0, 4, 2.0, 3),
              Espece(13, {"Fe3+"}, 0, 4, 3.0, 3)}) {
            int id = 0;
            especes.Add(e, id, false);
        }
        CDataEquationRedoxListe& equations = *m_base.GetEquationRedoxListe();
        CDataEquationRedox argent = Equation(5006, "Ag+", "Ag", 1, 1, 1);
        argent.m_refRedoxId = 2;
        equations.Add(std::make_unique<CDataEquationRedox>(argent));
        CDataEquationRedox chlorure = Equation(5008, "AgCl", "Ag", 1, 1, 1, 0, 0, 0, 0, "Cl-", 1);
        chlorure.m_idAutre = 8;
        chlorure.m_refRedoxId = 2;
        equations.Add(std::make_unique<CDataEquationRedox>(chlorure));
        CDataEquationRedox eau = Equation(3141, "O2(g)", "H2O", 1, 2, 4, -4);
        eau.m_refRedoxId = 1;
        equations.Add(std::make_unique<CDataEquationRedox>(eau));
        CDataEquationRedox fer = Equation(12013, "Fe3+", "Fe2+", 1, 1, 1);
        fer.m_E0 = 0.77;
        fer.m_refRedoxId = 3;
        equations.Add(std::make_unique<CDataEquationRedox>(fer));
        CDataEquationRedox inconnue = Equation(77078, "?", "?", 1, 1, 1);
        inconnue.m_idAutre = 79;
        equations.Add(std::make_unique<CDataEquationRedox>(inconnue));
    }
    CSorvekDataBase m_base;
};

TEST_F(EquationsEtEspeces, StatesOfTheSpecies) {
    struct Case {
        int id;
        int etatOx, etatRed, etatAutre;
        bool oxHors, redHors, autreHors;
    };
    const Case cases[] = {
        {5006, 0, 1, 1, false, true, true},   // no third species counts as not dissolved
        {5008, 0, 1, 0, false, true, false},  // Cl- dissolved
        {3141, 3, 2, 1, false, true, true},   // a gas is dissolved here; the liquid is not
        {77078, 0, 0, 0, false, false, false} // missing species count as dissolved
    };
    const CDataEquationRedoxListe& equations = *m_base.GetEquationRedoxListe();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const CDataEquationRedox& e = *equations.GetById(c.id);
        EXPECT_EQ(e.GetEtatOx(&m_base), c.etatOx);
        EXPECT_EQ(e.GetEtatRed(&m_base), c.etatRed);
        EXPECT_EQ(e.GetEtatAutre(&m_base), c.etatAutre);
        EXPECT_EQ(e.IsOxHorsSolution(&m_base), c.oxHors);
        EXPECT_EQ(e.IsRedHorsSolution(&m_base), c.redHors);
        EXPECT_EQ(e.IsAutreHorsSolution(&m_base), c.autreHors);
    }
    EXPECT_EQ(equations.GetById(5008)->GetIdOx(), 8);
    EXPECT_EQ(equations.GetById(5008)->GetIdRed(), 5);

    // Without a database given, the application's one; without either, every species is missing.
    CSorvekDataBase* precedente = SetSorvekDataBase(&m_base);
    EXPECT_TRUE(equations.GetById(5006)->IsRedHorsSolution());
    SetSorvekDataBase(nullptr);
    EXPECT_FALSE(equations.GetById(5006)->IsRedHorsSolution());
    SetSorvekDataBase(precedente);
}

TEST_F(EquationsEtEspeces, SelectionsAndLookUps) {
    const CDataEquationRedoxListe& equations = *m_base.GetEquationRedoxListe();
    const auto ids = [](const CDataEquationRedoxListe& liste) {
        std::vector<int> resultat;
        for (const auto& e : liste)
            resultat.push_back(e->m_id);
        return resultat;
    };
    EXPECT_EQ(ids(equations.GetByEspece(5, 0)), (std::vector<int>{5006}));
    EXPECT_EQ(ids(equations.GetByEspece(5, 1)), (std::vector<int>{5006}));
    EXPECT_EQ(ids(equations.GetByEspece(5, 2)), (std::vector<int>{5006, 5008}));
    EXPECT_EQ(ids(equations.GetByEspece(8, 2)), (std::vector<int>{5008})); // as the oxidant's id
    EXPECT_EQ(ids(equations.GetBySysteme(2, 0)), (std::vector<int>{5006}));
    EXPECT_EQ(ids(equations.GetBySysteme(2, -1)), (std::vector<int>{5006, 5008}));

    bool trouve = false;
    EXPECT_EQ(equations.GetE0ByDegres(3, 2, trouve, m_base.GetEspeceListe()), 0.77);
    EXPECT_TRUE(trouve);
    EXPECT_EQ(equations.GetIndexByDegres(1, 0, m_base.GetEspeceListe()), 0);
    EXPECT_EQ(equations.GetE0ByDegres(3, 1, trouve, m_base.GetEspeceListe()), 0.0);
    EXPECT_FALSE(trouve);

    std::string texte;
    double E0 = 0;
    int flag = -1;
    m_base.GetEquationRedoxListe()->SetEquation(3, "ignored", 0.771, 1);
    equations.GetEquation(3, texte, E0, flag);
    EXPECT_EQ(texte, "Fe3+ +  e- == Fe2+");
    EXPECT_EQ(E0, 0.771);
    EXPECT_EQ(flag, 1);
}

TEST_F(EquationsEtEspeces, ReplaceAndRemove) {
    CDataEquationRedoxListe& equations = *m_base.GetEquationRedoxListe();
    CDataEquationRedox* enPlace = equations.GetById(3141);
    EXPECT_EQ(equations.ReplaceById(*enPlace, 3141), 2);
    EXPECT_EQ(equations.GetById(3141), enPlace);
    EXPECT_EQ(equations.ReplaceById(std::make_unique<CDataEquationRedox>(), 3141), 2);
    EXPECT_EQ(equations.GetAt(2)->m_id, 3141);
    EXPECT_EQ(equations.ReplaceById(CDataEquationRedox(), 4), -1);
    EXPECT_TRUE(equations.RemoveById(3141));
    EXPECT_FALSE(equations.RemoveById(3141));
    EXPECT_EQ(equations.GetSize(), 4);
    EXPECT_EQ(equations.GetById(3141), nullptr);
}

class EquationEditeur : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = new CDaoDatabase;
        s_db->Open(CheminBaseMolvaria(), true);
    }
    static void TearDownTestSuite() {
        delete s_db;
        s_db = nullptr;
    }
    void SetUp() override {
        m_precedente = GetMainDatabase();
        SetMainDatabase(s_db);
        ResetElementCache();
        ASSERT_TRUE(m_base.FillFromBases(s_db));
    }
    void TearDown() override {
        SetMainDatabase(m_precedente);
        ResetElementCache();
    }
    static CDaoDatabase* s_db;
    CDaoDatabase* m_precedente = nullptr;
    CSorvekDataBase m_base;
};
CDaoDatabase* EquationEditeur::s_db = nullptr;

TEST_F(EquationEditeur, BalancesOnTheElementOfItsSystem) {
    // Reference: the usual half-equations MnO4- + 8 H+ + 5 e- = Mn2+ + 4 H2O and Fe3+ + e- = Fe2+.
    const CDataEquationRedox permanganate(8, 27, 28, 0, "", 1.51, 1, 0, 1.0, 1e-9, 0.5, &m_base);
    EXPECT_EQ(permanganate.m_id, 28027);
    EXPECT_EQ(permanganate.m_formuleOx, "(MnO4)-");
    EXPECT_EQ(permanganate.m_formuleRed, "Mn2+");
    EXPECT_EQ(permanganate.m_coeffOx, 1);
    EXPECT_EQ(permanganate.m_coeffRed, 1);
    EXPECT_EQ(permanganate.m_nNernst, 5);
    EXPECT_EQ(permanganate.m_coeffH, -8);
    EXPECT_EQ(permanganate.m_coeffH2O, 4);
    EXPECT_EQ(permanganate.m_coeffH2, 0);
    EXPECT_EQ(permanganate.m_coeffO2, 0);
    EXPECT_EQ(permanganate.GetTexteEquation(), "(MnO4)- + 8 H+ + 5 e- == Mn2+ + 4 H2O");
    EXPECT_FALSE(permanganate.m_texteEquation.empty());
    EXPECT_EQ(permanganate.m_E0, 1.51);

    const CDataEquationRedox fer(3, 13, 12, 0, "", 0.77, 0x101, -1, 0.0, 2e-9, 0.4, &m_base);
    EXPECT_EQ(fer.m_nNernst, 1);
    EXPECT_EQ(fer.m_coeffH, 0);
    EXPECT_EQ(fer.m_fAutoRedox, 1); // the low byte
    EXPECT_EQ(fer.m_fDataCinRedox, 255);
    EXPECT_EQ(fer.m_diffusionOx, 2e-9);
    EXPECT_EQ(fer.m_diffusionRed, 2e-9);
    EXPECT_EQ(fer.m_diffusionAutre, 2e-9);
    EXPECT_EQ(fer.m_alpha, 0.4);
    EXPECT_EQ(fer.m_intensiteFlade, 0.0);
    EXPECT_EQ(fer.m_param, 2);
}

TEST_F(EquationEditeur, ExchangeCurrentGivesItsDecimalLogarithm) {
    struct Case {
        double i0;
        double j0;
    };
    const Case cases[] = {{0.0, 0.0}, {-1.0, 0.0}, {1.0, 0.0}, {100.0, 2.0}, {1e-3, -3.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.i0);
        EXPECT_DOUBLE_EQ(CDataEquationRedox(3, 13, 12, 0, "", 0.77, 1, 1, c.i0, 1e-9, 0.5, &m_base).m_j0,
                         c.j0);
    }
}

} // namespace
