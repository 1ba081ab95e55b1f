#include "core/spreadsheet/FeuilleTableur.h"

#include "core/app/Progress.h"
#include "core/calculator/Calculateur.h"
#include "core/calculator/CommandBudget.h"
#include "core/calculator/ScriptFrame.h"
#include "core/platform/ArchiveBytes.h"
#include "core/platform/Message.h"
#include "core/spreadsheet/ImportDonnees.h"
#include "core/spreadsheet/ReferencesColonnes.h"
#include "core/text/NumberFormat.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <random>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int L = CFeuilleTableur::kPremiereDonnee; // grid row of data row 1

// A sheet on its own evaluator and frame, columns filled from the first data row.
struct Feuille {
    ScriptFrame frame;
    CCalculateur calc{nullptr, &frame};
    CFeuilleTableur f{5, 20};
    Feuille() { f.SetCalculateur(&calc); }
    void Colonne(int c, const std::vector<std::string>& textes, const std::string& titre = {}) {
        if (!titre.empty()) f.SetTexte(c, CFeuilleTableur::kLigneTitre, titre);
        for (std::size_t i = 0; i < textes.size(); ++i)
            f.SetTexte(c, L + static_cast<int>(i), textes[i]);
    }
    std::vector<std::string> Textes(int c, int n) const {
        std::vector<std::string> t;
        for (int i = 0; i < n; ++i)
            t.push_back(f.GetTexte(c, L + i));
        return t;
    }
};

bool memesBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

TEST(FeuilleTableur, GeneralFormulasFillTheirColumn) {
    struct Case {
        const char* nom;
        std::vector<std::string> a;
        std::string titre, formule;
        std::vector<std::string> attendu;
    };
    const Case cases[] = {
        {"with =", {"1", "2", "3"}, "", "=2*A+1", {"3.000", "5.000", "7.000"}},
        {"without =", {"1", "2", "3"}, "", "2*A+1", {"3.000", "5.000", "7.000"}},
        {"by title, ^ a power", {"1", "2", "3"}, "V", "V^2", {"1.000", "4.000", "9.000"}},
        // A negative value enters in brackets: -2 squared is 4, not -4.
        {"negative value", {"-2"}, "", "A^2", {"4.000"}},
        {"decimal comma typed", {"0,5"}, "", "A*4", {"2.000"}},
        {"a text cell is an expression", {"2*3"}, "", "A+1", {"7.000"}},
        {"division by zero", {"0"}, "", "1/A", {"Erreur"}},
        {"unknown name", {"1"}, "", "A+inconnu", {"Erreur"}},
        // A lower-case derive is no built-in function.
        {"derive is general", {"1"}, "", "derive(C,A)", {"Erreur"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nom);
        Feuille s;
        s.Colonne(0, c.a, c.titre);
        s.f.OnEditFinish(1, CFeuilleTableur::kLigneFonction, c.formule);
        EXPECT_EQ(s.Textes(1, static_cast<int>(c.attendu.size())), c.attendu);
        EXPECT_EQ(s.f.GetTexte(1, CFeuilleTableur::kLigneFonction), c.formule);
    }
}

TEST(FeuilleTableur, FormulasReadValuesAtFullPrecision) {
    Feuille s;
    s.Colonne(0, {"0.0125", "1234.5678"});
    s.f.OnFonctionModifiee(1, "A*1000");
    // Reference: the product computed here, not the shown text 0.013.
    EXPECT_EQ(s.f.GetCellule(1, L)->valeur, 0.0125 * 1000);
    EXPECT_EQ(s.f.GetTexte(1, L), "12.500");
    EXPECT_EQ(s.f.GetTexte(1, L + 1), "1.235E+006");
    EXPECT_EQ(s.f.GetCellule(1, L + 1)->valeur, 1234.5678 * 1000);
}

TEST(FeuilleTableur, EditsCarryOnToDependentColumns) {
    Feuille s;
    s.Colonne(0, {"1", "2", "3"});
    s.f.OnEditFinish(1, CFeuilleTableur::kLigneFonction, "=2*A+1");
    s.f.OnEditFinish(2, CFeuilleTableur::kLigneFonction, "B+1");
    s.f.OnEditFinish(0, L + 1, "10");
    EXPECT_EQ(s.f.GetTexte(1, L + 1), "21.000");
    EXPECT_EQ(s.f.GetTexte(2, L + 1), "22.000");
    // An emptied cell counts as 0, and the change goes on as for any other text.
    s.f.OnEditFinish(0, L + 2, "");
    EXPECT_EQ(s.f.GetTexte(1, L + 2), "1.000");
    EXPECT_EQ(s.f.GetTexte(2, L + 2), "2.000");
    // An emptied formula gives 0 in every row that holds text.
    s.f.OnEditFinish(2, CFeuilleTableur::kLigneFonction, "");
    EXPECT_EQ(s.Textes(2, 3), (std::vector<std::string>{"0.000", "0.000", "0.000"}));
    EXPECT_EQ(s.f.GetTexte(2, L + 3), "");
}

TEST(FeuilleTableur, FormulasInACircleReadErreur) {
    Feuille s;
    s.Colonne(0, {"1"});
    s.f.SetTexte(1, CFeuilleTableur::kLigneFonction, "A+C");
    s.f.SetTexte(2, CFeuilleTableur::kLigneFonction, "B+1");
    s.f.OnEditFinish(0, L, "5");
    EXPECT_EQ(s.f.GetTexte(1, L), "Erreur");
    EXPECT_EQ(s.f.GetTexte(2, L), "Erreur");
}

TEST(FeuilleTableur, DerivativeWritesEachValueInItsRow) {
    struct Case {
        const char* nom;
        std::vector<std::string> a, b;
        std::string formule;
        std::vector<std::string> attendu, resultat;
    };
    const Case cases[] = {
        // Centred inside, one-sided at the ends: (1-0)/1, (4-0)/2, (16-1)/3, (16-4)/2.
        {"four rows", {"0", "1", "2", "4"}, {"0", "1", "4", "16"}, "Derive(B,A)", {"1.000", "2.000", "5.000", "6.000"}, {"OK"}},
        {"a gap stays a gap", {"0", "", "2", "4"}, {"0", "1", "4", "16"}, "Derive(B,A)", {"2.000", "", "4.000", "6.000"}, {"OK"}},
        {"zero denominator", {"1", "1", "2"}, {"0", "1", "4"}, "Derive(B,A)", {"Erreur", "4.000", "3.000"}, {"OK"}},
        {"one argument", {"1", "2"}, {"1", "2"}, "Derive(B)", {"", ""}, {"ERREUR"}},
        {"same column", {"1", "2"}, {"1", "2"}, "Derive(A,A)", {"", ""}, {"ERREUR"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nom);
        Feuille s;
        s.Colonne(0, c.a);
        s.Colonne(1, c.b);
        s.Colonne(2, {"ancien", "ancien", "ancien", "ancien", "ancien"});
        s.f.SetTexte(2, CFeuilleTableur::kLigneFonction, c.formule);
        s.f.OnFonctionModifiee(2, c.formule);
        EXPECT_EQ(s.f.GetTexte(2, CFeuilleTableur::kLigneResultat), c.resultat[0]);
        if (c.resultat[0] == "OK") {
            EXPECT_EQ(s.Textes(2, static_cast<int>(c.attendu.size())), c.attendu);
            EXPECT_EQ(s.f.GetTexte(2, L + 4), "") << "rows without a pair are cleared";
        }
    }
}

TEST(FeuilleTableur, RegressionAgainstLeastSquares) {
    Feuille s;
    const std::vector<double> x{1, 2, 3, 4, 5.5}, y{3.1, 4.9, 7.2, 8.8, 12.4};
    std::vector<std::string> tx, ty;
    for (std::size_t i = 0; i < x.size(); ++i) {
        tx.push_back(FormatNombre(x[i], 0, 3));
        ty.push_back(FormatNombre(y[i], 0, 3));
    }
    s.Colonne(0, tx);
    s.Colonne(1, ty);
    s.f.SetTexte(2, CFeuilleTableur::kLigneFonction, "reg(B,A)");
    s.f.OnFonctionModifiee(2, "reg(B,A)");
    // Independent reference: the normal equations solved with the raw sums.
    const auto reference = [](const std::vector<double>& X, const std::vector<double>& Y) {
        double n = static_cast<double>(X.size()), sx = 0, sy = 0, sxx = 0, sxy = 0, syy = 0;
        for (std::size_t i = 0; i < X.size(); ++i) {
            sx += X[i];
            sy += Y[i];
            sxx += X[i] * X[i];
            sxy += X[i] * Y[i];
            syy += Y[i] * Y[i];
        }
        const double a = (n * sxy - sx * sy) / (n * sxx - sx * sx);
        const double b = (sy * sxx - sxy * sx) / (n * sxx - sx * sx);
        const double r = (n * sxy - sx * sy) / std::sqrt((n * sxx - sx * sx) * (n * syy - sy * sy));
        return "pente = " + FormatNombre(a, 0, 3) + "\nord = " + FormatNombre(b, 0, 3) + "\nR^2 = " +
               FormatNombreFixe(r * r, 5);
    };
    EXPECT_EQ(s.f.GetTexte(2, CFeuilleTableur::kLigneResultat), reference(x, y));
    EXPECT_EQ(s.f.GetTypeCellule(2, L), CFeuilleTableur::kCelluleCase);
    EXPECT_EQ(s.f.GetTexte(2, L), "1");
    EXPECT_GE(s.f.GetHauteurResultat(), CFeuilleTableur::kHauteurRegression);
    // The slope is defined in the evaluator, at full precision.
    bool ok = false;
    const double pente = s.calc.EvaluateExpression("pente", ok);
    ASSERT_TRUE(ok);
    // By hand: mean x 3.1, mean y 7.28, centred sums Sxy 25.06 and Sxx 12.2.
    EXPECT_NEAR(pente, 25.06 / 12.2, 1e-12);
    // Unchecking the last row recomputes over four points.
    s.f.OnCaseModifiee(2, L + 4, false);
    EXPECT_EQ(s.f.GetTexte(2, CFeuilleTableur::kLigneResultat),
              reference({1, 2, 3, 4}, {3.1, 4.9, 7.2, 8.8}));
}

TEST(FeuilleTableur, RegressionEdgeCases) {
    struct Case {
        const char* nom;
        std::vector<std::string> a, b;
        std::string formule, resultat;
    };
    const Case cases[] = {
        {"exact line", {"1", "2", "3", "4"}, {"3", "5", "7", "9"}, "Regression(B,A)", "pente = 2.000\nord = 1.000\nR^2 = 1.00000"},
        {"all x equal", {"2", "2", "2"}, {"1", "2", "3"}, "Regression(B,A)", "ERREUR"},
        {"all y equal", {"1", "2", "3"}, {"5", "5", "5"}, "Régression(B,A)", "pente = 0.000\nord = 5.000\nR^2 = 1.00000"},
        {"against itself", {"1", "2"}, {"1", "2"}, "Regression(A,A)", "ERREUR"},
        {"one argument", {"1", "2"}, {"1", "2"}, "Regression(A)", "ERREUR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nom);
        Feuille s;
        s.Colonne(0, c.a);
        s.Colonne(1, c.b);
        s.f.OnFonctionModifiee(2, c.formule);
        EXPECT_EQ(s.f.GetTexte(2, CFeuilleTableur::kLigneResultat), c.resultat);
    }
}

TEST(FeuilleTableur, LongFormulasStopOnTheCommandBudget) {
    Feuille s;
    std::vector<std::string> a(20, "1");
    s.Colonne(0, a);
    std::string reponse;
    ASSERT_EQ(s.calc.Interpret("function boucle(x) {while (1) {x = x + 1;} return x;}", reponse), 0) << reponse;
    CommandLimits limites;
    limites.steps = 100'000;
    const CommandLimits avant = SetCommandLimits(limites);
    MessageRecorder messages;
    s.f.OnFonctionModifiee(1, "boucle(A)");
    SetCommandLimits(avant);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].first.find("Calcul interrompu"), 0u);
    EXPECT_NE(messages.Messages()[0].first.find("le tableur reste tel qu'il était"), std::string::npos);
    // Nothing of the formula stays, not a row of it: the columns that would read it are not left half done.
    EXPECT_EQ(s.f.GetTexte(1, CFeuilleTableur::kLigneFonction), "");
    EXPECT_EQ(s.Textes(1, 2), (std::vector<std::string>{"", ""}));
}

TEST(FeuilleTableur, EditingRules) {
    Feuille s;
    s.f.SetTexte(1, CFeuilleTableur::kLigneFonction, "A");
    for (int r : {0, 3})
        EXPECT_TRUE(s.f.PeutEditer(1, r)) << r;
    for (int r : {1, 2, 4})
        EXPECT_FALSE(s.f.PeutEditer(0, r)) << r;
    EXPECT_TRUE(s.f.PeutEditer(0, L));
    EXPECT_FALSE(s.f.PeutEditer(1, L)) << "a column with a formula";
}

TEST(FeuilleTableur, GraphCells) {
    struct Case {
        std::string texte;
        int graphe;
    };
    const Case cases[] = {{"Graphe n° 1", 0}, {"Graphe n°2", 1}, {"Non tracé", -1}, {"", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(CFeuilleTableur::LitGraphe(c.texte), c.graphe) << c.texte;
    EXPECT_EQ(CFeuilleTableur::TexteGraphe(1), "Graphe n° 2");
    EXPECT_EQ(CFeuilleTableur::LitGraphe(CFeuilleTableur::TexteGraphe(-1)), -1);
    // A workbook file can store the largest graph number; its text must not wrap round.
    EXPECT_EQ(CFeuilleTableur::TexteGraphe(2147483647), "Graphe n° 2147483648");
}

// Typed, stored, archived, read back, shown and stored again: every number keeps every bit.
TEST(FeuilleTableur, WorkbookRoundTripKeepsEveryBit) {
    Feuille s;
    s.Colonne(0, {"1234.5678", "0,1", "abc", "", "-1e-300"}, "t");
    s.f.OnEditFinish(1, CFeuilleTableur::kLigneFonction, "A/3");
    s.f.SetTexte(0, CFeuilleTableur::kLigneAxe, "1");
    s.f.SetTexte(0, CFeuilleTableur::kLigneGraphe, "Graphe n° 2");
    s.f.SetTexte(1, CFeuilleTableur::kLigneAxe, "2");
    s.f.SetAlignement(0, CColonneTableur::kDroite);
    s.f.SetFormat(0, "0.00");
    auto classeur = s.f.GetDonnees();
    const CDataTable& t = *classeur->GetAt(0);
    EXPECT_EQ(t.GetColonne(0)->GetCellule(0)->GetType(), CCellule::kNombre);
    EXPECT_EQ(t.GetColonne(0)->GetCellule(0)->GetTexte(), "1.235E+003");
    EXPECT_EQ(t.GetColonne(0)->GetCellule(2)->GetType(), CCellule::kTexte);
    EXPECT_EQ(t.GetColonne(0)->GetCellule(2)->GetTexte(), "abc");
    EXPECT_EQ(t.GetColonne(0)->GetCellule(3)->GetType(), CCellule::kTexte);
    EXPECT_EQ(t.GetColonne(0)->GetHeader().GetGraphe(), 1);
    EXPECT_EQ(t.GetColonne(1)->GetHeader().GetGraphe(), 1) << "an empty graph cell takes column 0's";
    EXPECT_EQ(t.GetColonne(1)->GetHeader().GetFonction(), "A/3");

    std::vector<std::uint8_t> octets = ArchiveBytes(*classeur);
    CDataTableur relu(0);
    {
        CArchive ar(std::move(octets));
        relu.Serialize(ar);
    }
    Feuille s2;
    s2.f.SetDonnees(relu);
    auto encore = s2.f.GetDonnees();
    for (int c = 0; c < 2; ++c)
        for (int j = 0; j < 5; ++j) {
            const CCellule& a = *classeur->GetAt(0)->GetColonne(c)->GetCellule(j);
            const CCellule& b = *encore->GetAt(0)->GetColonne(c)->GetCellule(j);
            EXPECT_EQ(a.GetType(), b.GetType()) << c << "," << j;
            EXPECT_EQ(a.GetTexte(), b.GetTexte()) << c << "," << j;
            EXPECT_TRUE(memesBits(a.GetValeur(), b.GetValeur())) << c << "," << j;
        }
    EXPECT_EQ(s2.f.GetCellule(0, L)->valeur, 1234.5678);
    EXPECT_EQ(s2.f.GetCellule(1, L + 1)->valeur, 0.1 / 3);
    EXPECT_EQ(s2.f.GetAlignement(0), CColonneTableur::kDroite);
    EXPECT_EQ(s2.f.GetFormat(0), "0.00");
    EXPECT_EQ(s2.f.GetTexte(0, CFeuilleTableur::kLigneAxe), "1");
}

TEST(FeuilleTableur, RowsAndColumns) {
    Feuille s;
    s.Colonne(0, {"1", "2", "3"});
    s.f.SupprimeLignes(L + 1, 1);
    EXPECT_EQ(s.Textes(0, 2), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(s.f.GetNbLignes(), L + 19);
    s.f.InsereLignes(L, 2);
    EXPECT_EQ(s.Textes(0, 3), (std::vector<std::string>{"", "", "1"}));
    s.f.InsereColonnes(0, 1);
    EXPECT_EQ(s.f.GetTexte(1, L + 2), "1");
    EXPECT_EQ(s.f.GetFormat(0), "") << "an added column has no format";
    s.f.SupprimeColonnes(0, 1);
    EXPECT_EQ(s.f.GetNbColonnes(), 5);
    s.f.AjouteColonnes(1);
    s.f.AjouteLignes(3);
    EXPECT_EQ(s.f.GetNbColonnes(), 6);
    EXPECT_EQ(s.f.GetNbLignes(), L + 24);
    s.f.EffaceTout();
    EXPECT_EQ(s.f.DerniereLigneRemplie(), L - 1);
}

// A cell's text is a number only when the whole of it is one, "," read as ".".
TEST(FeuilleTableur, NumbersReadInCellTexts) {
    struct Case {
        const char* texte;
        bool nombre;
        double valeur;
    };
    const Case cases[] = {
        {"1,5", true, 1.5},          {" -2.5e3\t", true, -2500.0}, {"+3", true, 3.0},
        {".5", true, 0.5},           {"-,25", true, -0.25},        {"+-3", true, -3.0},
        {"", false, 0.0},            {" \t ", false, 0.0},         {"abc", false, 0.0},
        {"1.5x", false, 0.0},        {"1,5,6", false, 0.0},        {"--1", false, 0.0},
        {"nan", false, 0.0},         {"1e999", false, 0.0},        {"+", false, 0.0},
        {"12345678901234567890123456789012345678901234567890123456789012345678,5", true, 1.2345678901234568e67},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texte);
        double valeur = -7.0;
        EXPECT_EQ(CFeuilleTableur::LitNombre(c.texte, valeur), c.nombre);
        EXPECT_EQ(valeur, c.nombre ? c.valeur : -7.0) << "a text that is no number leaves the value alone";
    }
}

// Archived and read back, a typed number shows rounded; its editor starts from the whole value, and leaving
// it as it is changes nothing, neither the cell nor the formulas that use it. The regression boxes come back
// as boxes.
TEST(FeuilleTableur, ReadBackCellsEditWholeAndKeepTheirBoxes) {
    Feuille s;
    s.Colonne(0, {"1", "2", "3"}, "t");
    s.Colonne(1, {"0,0507", "0,0092", "0,0301"}, "B");
    s.f.OnEditFinish(2, CFeuilleTableur::kLigneFonction, "1/B");
    s.f.OnEditFinish(3, CFeuilleTableur::kLigneFonction, "Regression(B,t)");
    s.f.OnCaseModifiee(3, L + 1, false);
    std::vector<std::uint8_t> octets = ArchiveBytes(*s.f.GetDonnees());
    CDataTableur relu(0);
    {
        CArchive ar(std::move(octets));
        relu.Serialize(ar);
    }
    Feuille s2;
    s2.f.SetDonnees(relu);
    EXPECT_EQ(s2.f.GetTexte(1, L + 1), "9.200E-003") << "shown rounded";
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const double valeur = s.f.GetCellule(1, L + i)->valeur;
        double lu = 0.0;
        ASSERT_TRUE(CFeuilleTableur::LitNombre(s2.f.TexteEdition(1, L + i), lu));
        EXPECT_TRUE(memesBits(lu, valeur));
        EXPECT_FALSE(s2.f.OnEditFinish(1, L + i, s2.f.TexteEdition(1, L + i)));
        EXPECT_TRUE(memesBits(s2.f.GetCellule(1, L + i)->valeur, valeur));
        EXPECT_TRUE(memesBits(s2.f.GetCellule(2, L + i)->valeur, 1 / valeur));
    }
    EXPECT_EQ(s2.f.TexteEdition(0, L), "1.000") << "a text that reads back exactly is edited as it is";
    EXPECT_FALSE(s2.f.OnEditFinish(2, CFeuilleTableur::kLigneFonction, "1/B"));
    const char* cases[] = {"1", "0", "1"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s2.f.GetTypeCellule(3, L + i), CFeuilleTableur::kCelluleCase) << i;
        EXPECT_EQ(s2.f.GetTexte(3, L + i), cases[i]) << i;
    }
    EXPECT_EQ(s2.f.GetTexte(3, CFeuilleTableur::kLigneResultat),
              s.f.GetTexte(3, CFeuilleTableur::kLigneResultat));
    // Typing the rounded text is a real edit: the value becomes what was typed.
    EXPECT_TRUE(s2.f.OnEditFinish(1, L, "0.051"));
    EXPECT_EQ(s2.f.GetCellule(1, L)->valeur, 0.051);
    EXPECT_EQ(s2.f.GetCellule(2, L)->valeur, 1 / 0.051);
}

// A pasted block: its cells read as the import reads a file's fields (a number's decimal comma, a text's
// commas kept, CR LF); the sheet grows to hold it, up to the columns a workbook may have, and what lies past
// them is said.
TEST(FeuilleTableur, PasteKeepsRowsUpToTheSheetLimits) {
    const std::vector<std::vector<std::string>> bloc = LitTexteColle("1,5\tDupont, Marie\r\n\t1,5 g\r\n");
    ASSERT_EQ(bloc, (std::vector<std::vector<std::string>>{{"1.5", "Dupont, Marie"}, {"", "1,5 g"}}));
    constexpr int kMax = CDataTable::kColonnesMax;
    struct Case {
        const char* nom;
        int colonnes;
        int colonne; // where the block starts, in the last data row
        int nbColonnes;
        std::string message;
    };
    const Case cases[] = {
        {"inside the sheet", 5, 3, 5, ""},
        {"past its last column", 5, 4, 6, ""},
        {"past the last column a workbook may have", kMax - 1, kMax - 1, kMax,
         "Le texte collé dépasse les limites du tableur (16777216 lignes de données, 16384 colonnes) : sa "
         "dernière colonne n'est pas collée."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        ScriptFrame frame;
        CCalculateur calc{nullptr, &frame};
        CFeuilleTableur f(c.colonnes, 20);
        f.SetCalculateur(&calc);
        const CFeuilleTableur::Collage collage = f.Colle(c.colonne, L + 19, bloc);
        EXPECT_TRUE(collage.change);
        EXPECT_EQ(f.GetNbLignes(), L + 21) << "the second row is added";
        EXPECT_EQ(f.GetNbColonnes(), c.nbColonnes);
        EXPECT_EQ(collage.Message(), c.message);
        EXPECT_TRUE(f.GetCellule(c.colonne, L + 19)->nombre);
        EXPECT_EQ(f.GetCellule(c.colonne, L + 19)->valeur, 1.5);
        if (c.colonne + 1 < c.nbColonnes) {
            EXPECT_EQ(f.GetTexte(c.colonne + 1, L + 20), "1,5 g");
        }
    }
}

namespace {

// The block typed cell by cell, in row order, as the user would type it: the sheet grown first, the cells
// nobody may type into left alone.
void TapeBloc(CFeuilleTableur& f, int colonne, int ligne, const std::vector<std::vector<std::string>>& bloc) {
    std::size_t largeur = 0;
    for (const auto& r : bloc)
        largeur = std::max(largeur, r.size());
    if (ligne + static_cast<int>(bloc.size()) > f.GetNbLignes())
        f.AjouteLignes(ligne + static_cast<int>(bloc.size()) - f.GetNbLignes());
    if (colonne + static_cast<int>(largeur) > f.GetNbColonnes())
        f.AjouteColonnes(colonne + static_cast<int>(largeur) - f.GetNbColonnes());
    for (std::size_t i = 0; i < bloc.size(); ++i)
        for (std::size_t j = 0; j < bloc[i].size(); ++j) {
            const int c = colonne + static_cast<int>(j), r = ligne + static_cast<int>(i);
            if (bloc[i][j] != f.GetTexte(c, r) && f.PeutEditer(c, r)) f.OnEditFinish(c, r, bloc[i][j]);
        }
}

// Every cell of the two sheets alike: text, number, type.
void ExpectMemesCellules(const CFeuilleTableur& a, const CFeuilleTableur& b) {
    ASSERT_EQ(a.GetNbLignes(), b.GetNbLignes());
    ASSERT_EQ(a.GetNbColonnes(), b.GetNbColonnes());
    for (int c = 0; c < a.GetNbColonnes(); ++c)
        for (int r = 0; r < a.GetNbLignes(); ++r) {
            SCOPED_TRACE(std::to_string(c) + ", " + std::to_string(r));
            const CFeuilleTableur::Cellule& x = *a.GetCellule(c, r);
            const CFeuilleTableur::Cellule& y = *b.GetCellule(c, r);
            EXPECT_EQ(x.texte, y.texte);
            EXPECT_EQ(x.nombre, y.nombre);
            EXPECT_TRUE(memesBits(x.valeur, y.valeur));
            EXPECT_EQ(x.type, y.type);
        }
    EXPECT_EQ(a.GetHauteurResultat(), b.GetHauteurResultat());
}

// A sheet whose columns B to G carry formulas on A: B = 2A+1, C = B+1, D the derivative of B, E the regression
// of C against A, F and G naming each other.
void Formules(Feuille& s) {
    s.Colonne(0, {"1", "2", "4"});
    s.f.OnEditFinish(1, CFeuilleTableur::kLigneFonction, "2*A+1");
    s.f.OnEditFinish(2, CFeuilleTableur::kLigneFonction, "B+1");
    s.f.OnEditFinish(3, CFeuilleTableur::kLigneFonction, "Derive(B,A)");
    s.f.AjouteColonnes(3);
    s.f.OnEditFinish(4, CFeuilleTableur::kLigneFonction, "Regression(C,A)");
    s.f.SetTexte(5, CFeuilleTableur::kLigneFonction, "A+G");
    s.f.SetTexte(6, CFeuilleTableur::kLigneFonction, "F+1");
}

// What the progress display is told.
class ProgressRecorder : public CProgressSink {
public:
    ProgressRecorder() {
        // A study's display left held by an earlier test would keep the paste's own from showing.
        ShowProgress(-1, 1);
        m_precedent = SetProgressSink(this);
    }
    ~ProgressRecorder() override { SetProgressSink(m_precedent); }
    void SetProgress(int position, int) override { positions.push_back(position); }
    std::vector<int> positions;

private:
    CProgressSink* m_precedent = nullptr;
};

} // namespace

// A pasted block ends as the same cells typed one by one: the formulas that use them, their derivative and
// regression, a circle reading "Erreur", a formula given in the header with the data below it; each computed
// once for the block.
TEST(FeuilleTableur, PasteEndsAsTheCellsTypedOneByOne) {
    struct Case {
        const char* nom;
        int colonne, ligne;
        std::vector<std::vector<std::string>> bloc;
    };
    const Case cases[] = {
        {"data under the formulas", 0, L, {{"1"}, {"3"}, {"4"}, {"8,5"}, {""}, {"10"}}},
        {"two columns, one computed", 0, L + 1, {{"5", "99"}, {"6", "99"}}},
        {"a formula and its data", 7, CFeuilleTableur::kLigneFonction,
         {{"A*10", "H-1"}, {"", ""}, {"7", "8"}, {"9", "1"}}},
        {"a formula emptied", 1, CFeuilleTableur::kLigneFonction, {{""}, {""}, {"2"}}},
        {"a title renamed", 0, CFeuilleTableur::kLigneTitre, {{"V"}}},
        {"past the last row", 0, L + 18, {{"1"}, {"2"}, {"3"}, {"4"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        Feuille collee, tapee;
        Formules(collee);
        Formules(tapee);
        const CFeuilleTableur::Collage collage = collee.f.Colle(c.colonne, c.ligne, c.bloc);
        TapeBloc(tapee.f, c.colonne, c.ligne, c.bloc);
        EXPECT_TRUE(collage.change);
        EXPECT_TRUE(collage.interruption.empty());
        ExpectMemesCellules(collee.f, tapee.f);
    }
    // The values themselves, for the first case: B = 2A+1 and C = B+1 row by row, D the derivative of B, E the
    // line C = 2A+2, F and G in their circle.
    Feuille s;
    Formules(s);
    s.f.Colle(0, L, {{"3"}, {"5"}, {"4,5"}, {"8,5"}});
    EXPECT_EQ(s.Textes(1, 4), (std::vector<std::string>{"7.000", "11.000", "10.000", "18.000"}));
    EXPECT_EQ(s.Textes(2, 4), (std::vector<std::string>{"8.000", "12.000", "11.000", "19.000"}));
    EXPECT_EQ(s.Textes(3, 4), (std::vector<std::string>{"2.000", "2.000", "2.000", "2.000"}));
    // Over the three rows whose boxes the formula gave.
    EXPECT_EQ(s.f.GetTexte(4, CFeuilleTableur::kLigneResultat), "pente = 2.000\nord = 2.000\nR^2 = 1.00000");
    EXPECT_EQ(s.Textes(5, 4), (std::vector<std::string>(4, "Erreur")));
    EXPECT_EQ(s.Textes(6, 4), (std::vector<std::string>(4, "Erreur")));
}

// Esc pressed while a paste runs, among its cells or among the formulas it recomputes: the sheet is as it was
// before the paste, its size, every cell and the result of its regression, and the user is told. Left to run,
// the same paste shows its progress and ends.
TEST(FeuilleTableur, PasteStoppedLeavesTheSheetAsItWas) {
    std::vector<std::vector<std::string>> bloc;
    for (int i = 0; i < 100; ++i)
        bloc.push_back({std::to_string(i) + ",5", "x", std::to_string(i), "", "", "", "", "", "1"});
    struct Case {
        const char* nom;
        int arret; // the poll that answers Esc; 0: none does
    };
    const Case cases[] = {{"among the cells", 1}, {"among the formulas", 20}, {"not stopped", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        Feuille s, avant;
        Formules(s);
        Formules(avant);
        int polls = 0;
        const CommandInterruptPoll ancien = SetCommandInterruptPoll([&] { return ++polls == c.arret; });
        CommandLimits limites;
        limites.progressEvery = std::chrono::milliseconds(0);
        const CommandLimits precedentes = SetCommandLimits(limites);
        ProgressRecorder progression;
        const CFeuilleTableur::Collage collage = s.f.Colle(0, L + 1, bloc);
        SetCommandLimits(precedentes);
        SetCommandInterruptPoll(ancien);
        ASSERT_FALSE(progression.positions.empty()) << "the progress is shown";
        EXPECT_EQ(progression.positions.back(), -1) << "and ended";
        if (c.arret == 0) {
            EXPECT_TRUE(collage.change);
            EXPECT_TRUE(collage.interruption.empty());
            EXPECT_EQ(s.f.GetNbLignes(), L + 101);
            EXPECT_EQ(s.f.GetNbColonnes(), 9);
            EXPECT_EQ(s.f.GetTexte(1, L + 100), "200.000");
            continue;
        }
        EXPECT_GE(polls, c.arret);
        EXPECT_FALSE(collage.change);
        EXPECT_EQ(collage.Message(), "Calcul interrompu par l'utilisateur (le tableur reste tel qu'il était)");
        ExpectMemesCellules(s.f, avant.f);
    }
}

namespace {

// A block of the given size, each cell from its row and column.
std::vector<std::vector<std::string>> Bloc(int lignes, int colonnes, const std::function<std::string(int, int)>& cellule) {
    std::vector<std::vector<std::string>> bloc(static_cast<std::size_t>(lignes));
    for (int i = 0; i < lignes; ++i)
        for (int j = 0; j < colonnes; ++j)
            bloc[static_cast<std::size_t>(i)].push_back(cellule(i, j));
    return bloc;
}

// Columns A and B of data under the columns that read them: C = 2A+B, D the derivative of B against A, E the
// regression of B against A, F = C+1.
void Lecteurs(Feuille& s) {
    s.Colonne(0, {"1", "2", "3", "4"});
    s.Colonne(1, {"3", "5", "7", "10"});
    s.f.OnEditFinish(2, CFeuilleTableur::kLigneFonction, "2*A+B");
    s.f.OnEditFinish(3, CFeuilleTableur::kLigneFonction, "Derive(B,A)");
    s.f.OnEditFinish(4, CFeuilleTableur::kLigneFonction, "Regression(B,A)");
    s.f.AjouteColonnes(1);
    s.f.OnEditFinish(5, CFeuilleTableur::kLigneFonction, "C+1");
}

} // namespace

// Emptying data cells, typed empty, by Delete or a cut, or by a paste holding empty cells, recomputes what reads
// them as any other text does: an empty cell counts as 0 in a formula, and leaves the derivative and the
// regression one row less.
TEST(FeuilleTableur, EmptiedCellRecomputesFormulasDerivativeAndRegression) {
    struct Case {
        const char* nom;
        int colonne, ligne, largeur, hauteur; // the cells emptied
        std::vector<std::string> c, f, d;
        std::string e;
    };
    const std::string droite = "pente = 2.000\nord = 1.000\nR^2 = 1.00000";
    const Case cases[] = {
        // Left: (1,3) (2,5) (3,7), on the line B = 2A+1.
        {"B4", 1, L + 3, 1, 1, {"5.000", "9.000", "13.000", "8.000"}, {"6.000", "10.000", "14.000", "9.000"},
         {"2.000", "2.000", "2.000", ""}, droite},
        {"A4", 0, L + 3, 1, 1, {"5.000", "9.000", "13.000", "10.000"}, {"6.000", "10.000", "14.000", "11.000"},
         {"2.000", "2.000", "2.000", ""}, droite},
        // One row left: no derivative, no line.
        {"A2 to A4", 0, L + 1, 1, 3, {"5.000", "5.000", "7.000", "10.000"}, {"6.000", "6.000", "8.000", "11.000"},
         {"", "", "", ""}, "ERREUR"},
        {"every row of A and B", 0, L, 2, 4, std::vector<std::string>(4, "0.000"),
         std::vector<std::string>(4, "1.000"), {"", "", "", ""}, "ERREUR"},
    };
    enum Voie { kTapee, kEffacee, kCollee };
    for (const Case& c : cases)
        for (const Voie voie : {kTapee, kEffacee, kCollee}) {
            SCOPED_TRACE(std::string(c.nom) + (voie == kTapee ? ", typed" : voie == kEffacee ? ", Delete" : ", pasted"));
            Feuille s;
            Lecteurs(s);
            ASSERT_EQ(s.Textes(3, 4), (std::vector<std::string>{"2.000", "2.000", "2.500", "3.000"}));
            ASSERT_NE(s.f.GetTexte(4, CFeuilleTableur::kLigneResultat), droite);
            std::vector<CFeuilleTableur::Saisie> vides;
            for (int r = c.ligne; r < c.ligne + c.hauteur; ++r)
                for (int col = c.colonne; col < c.colonne + c.largeur; ++col)
                    vides.push_back({col, r, ""});
            if (voie == kTapee) {
                for (const CFeuilleTableur::Saisie& v : vides)
                    EXPECT_TRUE(s.f.OnEditFinish(v.colonne, v.ligne, v.texte));
            } else if (voie == kEffacee) {
                EXPECT_TRUE(s.f.Saisit(vides).change);
            } else {
                const auto bloc = std::vector<std::vector<std::string>>(
                    static_cast<std::size_t>(c.hauteur), std::vector<std::string>(static_cast<std::size_t>(c.largeur)));
                EXPECT_TRUE(s.f.Colle(c.colonne, c.ligne, bloc).change);
            }
            EXPECT_EQ(s.Textes(2, 4), c.c);
            EXPECT_EQ(s.Textes(5, 4), c.f);
            EXPECT_EQ(s.Textes(3, 4), c.d);
            EXPECT_EQ(s.f.GetTexte(4, CFeuilleTableur::kLigneResultat), c.e);
        }
}

// Blocks holding empty cells, pasted over sheets of formulas, end as the same cells typed one by one.
TEST(FeuilleTableur, EmptiedCellTypedOneByOneEndsAsThePaste) {
    // Reproducible on every library: the engine's own numbers, not a distribution's.
    std::minstd_rand tirage(80'079);
    const auto entre = [&](int n) { return static_cast<int>(tirage() % static_cast<unsigned>(n)); };
    const std::vector<std::string> textes{"", "", "", "1", "2,5", "-4", "10", "0", "x"};
    const std::function<void(Feuille&)> feuilles[] = {Lecteurs, Formules};
    int videes = 0;
    for (int k = 0; k < 300; ++k) {
        const int colonne = entre(3), ligne = L + entre(4), hauteur = 1 + entre(5), largeur = 1 + entre(3);
        const auto bloc = Bloc(hauteur, largeur, [&](int, int) { return textes[static_cast<std::size_t>(entre(9))]; });
        for (std::size_t n = 0; n < std::size(feuilles); ++n) {
            SCOPED_TRACE("block " + std::to_string(k) + " at " + std::to_string(colonne) + ", " +
                         std::to_string(ligne) + " on sheet " + std::to_string(n));
            Feuille collee, tapee;
            feuilles[n](collee);
            feuilles[n](tapee);
            for (int i = 0; i < hauteur; ++i)
                for (int j = 0; j < largeur; ++j)
                    if (bloc[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)].empty() &&
                        !collee.f.GetTexte(colonne + j, ligne + i).empty() && collee.f.PeutEditer(colonne + j, ligne + i))
                        ++videes;
            collee.f.Colle(colonne, ligne, bloc);
            TapeBloc(tapee.f, colonne, ligne, bloc);
            ExpectMemesCellules(collee.f, tapee.f);
        }
    }
    EXPECT_GT(videes, 200) << videes << " cells that held text emptied";
}

namespace {

// What one paste from the first data row costs in a sheet made by prepare, the making not counted.
CFeuilleTableur::Travail TravailDuCollage(const std::function<void(Feuille&)>& prepare,
                                          const std::vector<std::vector<std::string>>& bloc) {
    Feuille s;
    prepare(s);
    const CFeuilleTableur::Travail avant = s.f.GetTravail();
    s.f.Colle(0, L, bloc);
    const CFeuilleTableur::Travail& apres = s.f.GetTravail();
    return {apres.cellules - avant.cellules, apres.evaluations - avant.evaluations,
            apres.regressions - avant.regressions};
}

} // namespace

// Four times the cells of a wide block cost four times the work, not sixteen as a cost growing with the cells
// times the columns would; the formula that reads the block's first column is computed once per row, not once
// per cell.
TEST(FeuilleTableur, PasteAtScaleWideBlock) {
    const auto cellule = [](int i, int j) { return std::to_string(i) + "," + std::to_string(j); };
    const auto formule = [](Feuille& s) { s.f.OnEditFinish(2, CFeuilleTableur::kLigneFonction, "A*2"); };
    const CFeuilleTableur::Travail petit = TravailDuCollage(formule, Bloc(4, 2000, cellule));
    const CFeuilleTableur::Travail grand = TravailDuCollage(formule, Bloc(4, 8000, cellule));
    EXPECT_GT(petit.cellules, 4 * 2000) << "each pasted cell is counted";
    EXPECT_LT(grand.cellules, 5 * petit.cellules) << petit.cellules << " cells, then " << grand.cellules;
    EXPECT_EQ(petit.evaluations, 4);
    EXPECT_EQ(grand.evaluations, 4);
}

// Four times the rows pasted over the data of a regression cost four times the work, not sixteen: the line is
// computed once for the block, not once per cell, and it is the line of the data pasted.
TEST(FeuilleTableur, PasteAtScaleRegressionColumn) {
    const auto mesures = [](int n) {
        return [n](Feuille& s) {
            s.f.AjouteLignes(n);
            for (int i = 0; i < n; ++i) {
                s.f.SetTexte(0, L + i, std::to_string(i));
                s.f.SetTexte(1, L + i, std::to_string(i % 7));
            }
            s.f.OnEditFinish(2, CFeuilleTableur::kLigneFonction, "Regression(B,A)");
        };
    };
    const auto droite = [](int i, int j) { return std::to_string(j == 0 ? i : 3 * i + 2); };
    const CFeuilleTableur::Travail petit = TravailDuCollage(mesures(2000), Bloc(2000, 2, droite));
    const CFeuilleTableur::Travail grand = TravailDuCollage(mesures(8000), Bloc(8000, 2, droite));
    EXPECT_GT(petit.cellules, 2 * 2000) << "each pasted cell is counted";
    EXPECT_LT(grand.cellules, 5 * petit.cellules) << petit.cellules << " cells, then " << grand.cellules;
    EXPECT_EQ(petit.regressions, 1);
    EXPECT_EQ(grand.regressions, 1);
    Feuille s;
    mesures(100)(s);
    s.f.Colle(0, L, Bloc(100, 2, droite));
    EXPECT_EQ(s.f.GetTexte(2, CFeuilleTableur::kLigneResultat), "pente = 3.000\nord = 2.000\nR^2 = 1.00000");
}

namespace {

struct FormuleColonne {
    int colonne;
    std::string texte;
};

// Data in A and B under formulas typed in the order given, each after those it reads, as on a sheet made from
// scratch.
void Chaine(Feuille& s, const std::vector<FormuleColonne>& formules) {
    s.f.AjouteColonnes(3);
    s.Colonne(0, {"1", "2", "3", "4", "6"});
    s.Colonne(1, {"2", "3", "5", "9", "4"});
    for (const FormuleColonne& f : formules)
        s.f.OnEditFinish(f.colonne, CFeuilleTableur::kLigneFonction, f.texte);
}

} // namespace

// Each formula of a chain changed in turn, typed or pasted, leaves the sheet as the same formulas typed on a
// fresh sheet: every column, derivative and regression that reads it, directly or through other formulas, is
// computed again after what it reads, whatever the order of the columns.
TEST(FeuilleTableur, FormulaChainFollowsEachFormulaChanged) {
    struct Case {
        const char* nom;
        std::vector<FormuleColonne> formules; // in the order they read each other
        std::vector<std::string> autres;      // the text each one is changed to
    };
    const Case cases[] = {
        {"two formulas",
         {{2, "2*A"}, {3, "C+1"}, {4, "Derive(D,A)"}, {5, "Regression(D,A)"}},
         {"10*A", "C*C-B", "Derive(D,B)", "Regression(D,B)"}},
        {"two formulas, right to left",
         {{6, "2*A"}, {2, "G+B"}, {3, "Derive(C,A)"}, {4, "Regression(C,A)"}},
         {"A*A", "G/2", "Derive(C,B)", "Regression(C,B)"}},
        {"three formulas",
         {{2, "2*A"}, {3, "C+B"}, {4, "D*D-A"}, {5, "Derive(E,A)"}, {6, "Regression(E,A)"}},
         {"A-1", "C*B", "D+A", "Derive(E,B)", "Regression(E,B)"}},
        {"three formulas, right to left",
         {{7, "A*A"}, {4, "H-B"}, {2, "E/2+H"}, {5, "Derive(C,A)"}, {3, "Regression(C,A)"}},
         {"3*A+1", "2*H", "E-A", "Derive(C,B)", "Regression(C,B)"}},
    };
    enum Voie { kTapee, kCollee };
    for (const Case& c : cases)
        for (const Voie voie : {kTapee, kCollee}) {
            SCOPED_TRACE(std::string(c.nom) + (voie == kTapee ? ", typed" : ", pasted"));
            Feuille s;
            std::vector<FormuleColonne> formules = c.formules;
            Chaine(s, formules);
            for (std::size_t i = 0; i < formules.size(); ++i) {
                SCOPED_TRACE(c.autres[i]);
                const int colonne = formules[i].colonne;
                if (voie == kTapee) {
                    EXPECT_TRUE(s.f.OnEditFinish(colonne, CFeuilleTableur::kLigneFonction, c.autres[i]));
                } else {
                    const CFeuilleTableur::Collage collage =
                        s.f.Colle(colonne, CFeuilleTableur::kLigneFonction, {{c.autres[i]}});
                    EXPECT_TRUE(collage.change);
                    EXPECT_EQ(collage.Message(), "");
                }
                formules[i].texte = c.autres[i];
                Feuille frais;
                Chaine(frais, formules);
                ExpectMemesCellules(s.f, frais.f);
                if (HasFailure()) return;
            }
        }
    // The values themselves: C = 2A and D = C+1, C changed to 10A.
    Feuille s;
    s.Colonne(0, {"1", "2", "3"});
    s.f.OnEditFinish(2, CFeuilleTableur::kLigneFonction, "2*A");
    s.f.OnEditFinish(3, CFeuilleTableur::kLigneFonction, "C+1");
    s.f.OnEditFinish(4, CFeuilleTableur::kLigneFonction, "Regression(D,A)");
    ASSERT_EQ(s.Textes(3, 3), (std::vector<std::string>{"3.000", "5.000", "7.000"}));
    s.f.OnEditFinish(2, CFeuilleTableur::kLigneFonction, "10*A");
    EXPECT_EQ(s.Textes(2, 3), (std::vector<std::string>{"10.000", "20.000", "30.000"}));
    EXPECT_EQ(s.Textes(3, 3), (std::vector<std::string>{"11.000", "21.000", "31.000"}));
    EXPECT_EQ(s.f.GetTexte(4, CFeuilleTableur::kLigneResultat), "pente = 10.000\nord = 1.000\nR^2 = 1.00000");
}

// A formula that would read its own column, directly or through other formulas or a derivative, typed or
// pasted, is refused with a French message, and the column keeps its formula and its values.
TEST(FeuilleTableur, FormulaChainCircleRefused) {
    const auto prepare = [](Feuille& s) {
        s.Colonne(0, {"1", "2", "3"});
        s.f.OnEditFinish(2, CFeuilleTableur::kLigneFonction, "2*A");
        s.f.OnEditFinish(3, CFeuilleTableur::kLigneFonction, "C+1");
        s.f.OnEditFinish(4, CFeuilleTableur::kLigneFonction, "Derive(D,A)");
    };
    struct Case {
        const char* nom;
        int colonne;
        std::string formule, message;
    };
    const Case cases[] = {
        {"through one formula", 2, "D*2",
         "La formule « D*2 » de la colonne C se lit elle-même (C → D → C) : elle est refusée, et la colonne C "
         "garde sa formule « 2*A »."},
        {"through a derivative", 2, "E+1",
         "La formule « E+1 » de la colonne C se lit elle-même (C → E → D → C) : elle est refusée, et la colonne C "
         "garde sa formule « 2*A »."},
        {"itself", 3, "A+D",
         "La formule « A+D » de la colonne D se lit elle-même (D → D) : elle est refusée, et la colonne D garde sa "
         "formule « C+1 »."},
        {"a derivative", 2, "Derive(E,A)",
         "La formule « Derive(E,A) » de la colonne C se lit elle-même (C → E → D → C) : elle est refusée, et la "
         "colonne C garde sa formule « 2*A »."},
        {"a column without formula", 0, "D-1",
         "La formule « D-1 » de la colonne A se lit elle-même (A → D → C → A) : elle est refusée, et la colonne A "
         "reste sans formule."},
    };
    enum Voie { kTapee, kCollee };
    for (const Case& c : cases)
        for (const Voie voie : {kTapee, kCollee}) {
            SCOPED_TRACE(std::string(c.nom) + (voie == kTapee ? ", typed" : ", pasted"));
            Feuille s, avant;
            prepare(s);
            prepare(avant);
            MessageRecorder messages;
            if (voie == kTapee) {
                EXPECT_FALSE(s.f.OnEditFinish(c.colonne, CFeuilleTableur::kLigneFonction, c.formule));
                EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message});
            } else {
                const CFeuilleTableur::Collage collage = s.f.Colle(c.colonne, CFeuilleTableur::kLigneFonction, {{c.formule}});
                EXPECT_FALSE(collage.change);
                EXPECT_EQ(collage.Message(), c.message);
            }
            ExpectMemesCellules(s.f, avant.f);
        }
    // Two formulas pasted together that read each other: the first is taken, the second, which closes the
    // circle, refused, as when typed one after the other.
    Feuille s;
    s.Colonne(0, {"1", "2"});
    const CFeuilleTableur::Collage collage = s.f.Colle(1, CFeuilleTableur::kLigneFonction, {{"C+A", "B+1"}});
    EXPECT_EQ(collage.formulesRefusees,
              "La formule « B+1 » de la colonne C se lit elle-même (C → B → C) : elle est refusée, et la colonne C "
              "reste sans formule.");
    EXPECT_EQ(s.f.GetTexte(1, CFeuilleTableur::kLigneFonction), "C+A");
    EXPECT_EQ(s.f.GetTexte(2, CFeuilleTableur::kLigneFonction), "");
    EXPECT_EQ(s.Textes(1, 2), (std::vector<std::string>{"1.000", "2.000"}));
}

// A regression and a derivative left without their rows show the same, emptied by a paste, typed empty one by
// one, or typed on rows that were empty; the rows typed again give every one its line, each point counted.
TEST(FeuilleTableur, FormulaChainRegressionWithoutRowsShowsTheSameHoweverItCameToHaveNone) {
    const auto formules = [](Feuille& s) {
        s.f.OnEditFinish(2, CFeuilleTableur::kLigneFonction, "2*B");
        s.f.OnEditFinish(3, CFeuilleTableur::kLigneFonction, "Derive(C,A)");
        s.f.OnEditFinish(4, CFeuilleTableur::kLigneFonction, "Regression(C,A)");
    };
    const std::vector<std::vector<std::string>> mesures{{"1", "3"}, {"2", "5"}, {"3", "7"}};
    Feuille jamais, collee, tapee;
    formules(jamais);
    EXPECT_EQ(jamais.f.GetTexte(4, CFeuilleTableur::kLigneResultat), "ERREUR");
    for (Feuille* s : {&collee, &tapee}) {
        s->f.Colle(0, L, mesures);
        formules(*s);
        ASSERT_EQ(s->f.GetTexte(4, CFeuilleTableur::kLigneResultat), "pente = 4.000\nord = 2.000\nR^2 = 1.00000");
    }
    collee.f.Colle(0, L, Bloc(3, 2, [](int, int) { return std::string(); }));
    TapeBloc(tapee.f, 0, L, Bloc(3, 2, [](int, int) { return std::string(); }));
    for (Feuille* s : {&collee, &tapee}) {
        SCOPED_TRACE(s == &collee ? "pasted empty" : "typed empty");
        EXPECT_EQ(s->f.GetTexte(4, CFeuilleTableur::kLigneResultat), "ERREUR");
        EXPECT_EQ(s->Textes(4, 3), (std::vector<std::string>{"", "", ""})) << "no box without a point";
        // Column C reads 0 in the emptied rows, as a formula does in an empty cell; D and E are as never filled.
        for (int c : {3, 4})
            for (int r = 0; r < s->f.GetNbLignes(); ++r) {
                SCOPED_TRACE(std::to_string(c) + ", " + std::to_string(r));
                EXPECT_EQ(s->f.GetTexte(c, r), jamais.f.GetTexte(c, r));
                EXPECT_EQ(s->f.GetTypeCellule(c, r), jamais.f.GetTypeCellule(c, r));
            }
        EXPECT_EQ(s->f.GetHauteurResultat(), jamais.f.GetHauteurResultat());
    }
    for (Feuille* s : {&jamais, &collee, &tapee}) {
        s->f.Colle(0, L, mesures);
        EXPECT_EQ(s->f.GetTexte(4, CFeuilleTableur::kLigneResultat), "pente = 4.000\nord = 2.000\nR^2 = 1.00000");
        EXPECT_EQ(s->Textes(3, 3), (std::vector<std::string>{"4.000", "4.000", "4.000"}));
        EXPECT_EQ(s->Textes(4, 3), (std::vector<std::string>{"1", "1", "1"}));
    }
    ExpectMemesCellules(collee.f, jamais.f);
    ExpectMemesCellules(tapee.f, jamais.f);
}

namespace {

std::vector<std::string> DonneesA() {
    return {"1", "2", "4", "7", "11", "16"};
}
std::vector<std::string> DonneesB() {
    return {"3", "-1", "8", "2", "5", "0,5"};
}

// A sheet as the user leaves it: data in A and B, titles, formulas in column order. Built from scratch, it is
// what any way of reaching the same titles and formulas must show.
struct Etat {
    std::vector<std::string> titres;   // one per column, "" for none
    std::vector<std::string> formules; // one per column, "" for none
    std::vector<std::vector<std::string>> donnees{DonneesA(), DonneesB()}; // columns A and B
};

void Construit(Feuille& s, const Etat& e) {
    const int n = static_cast<int>(std::max(e.titres.size(), e.formules.size()));
    if (n > s.f.GetNbColonnes()) s.f.AjouteColonnes(n - s.f.GetNbColonnes());
    for (std::size_t c = 0; c < e.donnees.size(); ++c)
        s.Colonne(static_cast<int>(c), e.donnees[c]);
    for (std::size_t c = 0; c < e.titres.size(); ++c)
        s.f.SetTexte(static_cast<int>(c), CFeuilleTableur::kLigneTitre, e.titres[c]);
    for (std::size_t c = 0; c < e.formules.size(); ++c)
        if (!e.formules[c].empty()) s.f.OnEditFinish(static_cast<int>(c), CFeuilleTableur::kLigneFonction, e.formules[c]);
}

// The sheet s, whatever it went through, against its titles and formulas typed on a fresh sheet; the workbook
// it saves too. False when the fresh sheet refuses a formula: s then holds a circle no typing can make.
bool ExpectCommeRefaite(const Feuille& s) {
    Etat e;
    for (int c = 0; c < s.f.GetNbColonnes(); ++c) {
        e.titres.push_back(s.f.GetTexte(c, CFeuilleTableur::kLigneTitre));
        e.formules.push_back(s.f.GetTexte(c, CFeuilleTableur::kLigneFonction));
    }
    for (std::vector<std::string>& d : e.donnees)
        d = s.Textes(static_cast<int>(&d - e.donnees.data()), static_cast<int>(d.size()));
    Feuille frais;
    {
        MessageRecorder refus;
        Construit(frais, e);
        if (!refus.Messages().empty()) return false;
    }
    ExpectMemesCellules(s.f, frais.f);
    EXPECT_EQ(ArchiveBytes(*s.f.GetDonnees()), ArchiveBytes(*frais.f.GetDonnees()));
    return true;
}

enum class Voie { tapee, collee, commande };

const char* NomVoie(Voie v) {
    return v == Voie::tapee ? "typed" : v == Voie::collee ? "pasted" : "grid command";
}

// A title given as the user would: typed, pasted, or written by a command of the grid (a fill, Delete).
void DonneTitre(CFeuilleTableur& f, int colonne, const std::string& titre, Voie voie) {
    if (voie == Voie::tapee) f.OnEditFinish(colonne, CFeuilleTableur::kLigneTitre, titre);
    else if (voie == Voie::collee) f.Colle(colonne, CFeuilleTableur::kLigneTitre, {{titre}});
    else f.Saisit({{colonne, CFeuilleTableur::kLigneTitre, titre}});
}

} // namespace

// The teacher's walk: B = 2A titled y, C = y+1, D the derivative of C; B renamed w. C no longer names a column:
// its evaluation fails on every row, and the derivative that reads it shows an error too, as on a sheet typed
// that way from scratch; a value of A typed or emptied afterwards changes B, never C or D back to numbers.
TEST(FeuilleTableur, FormulaFollowsTitleTheTeachersWalk) {
    for (const Voie voie : {Voie::tapee, Voie::collee, Voie::commande}) {
        SCOPED_TRACE(NomVoie(voie));
        Feuille s;
        for (int i = 0; i < 10; ++i)
            s.f.OnEditFinish(0, L + i, std::to_string(i + 1));
        s.f.OnEditFinish(1, CFeuilleTableur::kLigneFonction, "2*A");
        DonneTitre(s.f, 1, "y", voie);
        s.f.OnEditFinish(2, CFeuilleTableur::kLigneFonction, "y+1");
        s.f.OnEditFinish(3, CFeuilleTableur::kLigneFonction, "Derive(C,A)");
        ASSERT_EQ(s.Textes(2, 3), (std::vector<std::string>{"3.000", "5.000", "7.000"}));
        ASSERT_EQ(s.Textes(3, 3), (std::vector<std::string>{"2.000", "2.000", "2.000"}));

        DonneTitre(s.f, 1, "w", voie);
        EXPECT_EQ(s.Textes(2, 10), std::vector<std::string>(10, "Erreur"));
        EXPECT_EQ(s.Textes(3, 10), std::vector<std::string>(10, "Erreur"));
        EXPECT_EQ(s.f.GetTexte(3, CFeuilleTableur::kLigneResultat), "ERREUR");
        s.f.OnEditFinish(0, L + 2, "33");
        EXPECT_EQ(s.f.GetTexte(1, L + 2), "66.000");
        EXPECT_EQ(s.f.GetTexte(2, L + 2), "Erreur");
        EXPECT_EQ(s.Textes(3, 4), (std::vector<std::string>{"Erreur", "Erreur", "Erreur", "Erreur"}));
        s.f.Saisit({{0, L, ""}, {0, L + 1, ""}});
        EXPECT_EQ(s.Textes(2, 2), (std::vector<std::string>{"Erreur", "Erreur"}));
        // Rows 1 and 2 have no abscissa any more: no point there, the others keep their error.
        EXPECT_EQ(s.Textes(3, 3), (std::vector<std::string>{"", "", "Erreur"}));

        // The same sheet typed from scratch.
        Feuille frais;
        for (int i = 2; i < 10; ++i)
            frais.f.OnEditFinish(0, L + i, i == 2 ? "33" : std::to_string(i + 1));
        frais.f.OnEditFinish(1, CFeuilleTableur::kLigneTitre, "w");
        frais.f.OnEditFinish(1, CFeuilleTableur::kLigneFonction, "2*A");
        frais.f.OnEditFinish(2, CFeuilleTableur::kLigneFonction, "y+1");
        frais.f.OnEditFinish(3, CFeuilleTableur::kLigneFonction, "Derive(C,A)");
        ExpectMemesCellules(s.f, frais.f);

        // Named again, C reads B again at once, and so does D.
        DonneTitre(s.f, 1, "y", voie);
        EXPECT_EQ(s.Textes(2, 3), (std::vector<std::string>{"1.000", "1.000", "67.000"}));
        EXPECT_EQ(s.Textes(3, 4), (std::vector<std::string>{"", "", "2.000", "2.000"}));
        EXPECT_EQ(s.f.GetTexte(3, CFeuilleTableur::kLigneResultat), "OK");
    }
}

// Titles renamed, removed and reused under chains of formulas, derivatives and regressions that name them, a
// title that takes a letter's place, a whole header pasted at once: after each change the sheet is the same
// titles and formulas typed on a fresh sheet, cell by cell, box by box, and in the workbook it saves.
TEST(FeuilleTableur, FormulaFollowsTitleRenamedRemovedReused) {
    struct Changement {
        int colonne;
        std::string titre;
    };
    struct Case {
        const char* nom;
        Etat depart;
        std::vector<Changement> changements;
    };
    const Case cases[] = {
        {"renamed under a chain",
         {{"", "y", "u", "", "", ""}, {"", "", "y*2", "u+A", "Derive(u,A)", "Regression(D,A)"}},
         {{1, "w"}, {1, "y"}, {2, "v"}, {2, "u"}}},
        {"removed",
         {{"", "y", "", "", ""}, {"", "", "y+1", "Derive(y,A)", "Regression(y,A)"}},
         {{1, ""}, {1, "y"}}},
        {"reused by another column",
         {{"", "y", "", "", ""}, {"", "", "y*A", "Regression(C,y)", "C-1"}},
         {{1, "w"}, {0, "y"}, {1, "y"}, {0, ""}}},
        {"a formula named before its title exists",
         {{"", "", "", "", ""}, {"", "", "t+1", "Derive(C,t)", "Regression(t,A)"}},
         {{1, "t"}, {0, "t"}, {1, "z"}}},
        {"a title over a letter",
         {{"", "", "", "", "", ""}, {"", "", "B*2", "C+1", "Derive(B,A)", "Regression(C,B)"}},
         {{5, "B"}, {4, "C"}, {5, ""}, {4, "q"}}},
        {"two columns of one title",
         {{"", "y", "", "y", ""}, {"", "", "y+1", "A*3", "Derive(y,A)"}},
         {{1, "w"}, {3, "w"}, {1, "y"}}},
        {"a formula column renamed, right to left",
         {{"", "", "", "", "", "k"}, {"", "", "Regression(k,A)", "k*k", "Derive(D,k)", "B-A"}},
         {{5, "m"}, {0, "k"}, {0, ""}, {5, "k"}}},
    };
    for (const Case& c : cases)
        for (const Voie voie : {Voie::tapee, Voie::collee, Voie::commande}) {
            SCOPED_TRACE(std::string(c.nom) + ", " + NomVoie(voie));
            Feuille s;
            Construit(s, c.depart);
            ASSERT_TRUE(ExpectCommeRefaite(s));
            for (const Changement& ch : c.changements) {
                SCOPED_TRACE(NomColonne(ch.colonne) + " titled \"" + ch.titre + "\"");
                DonneTitre(s.f, ch.colonne, ch.titre, voie);
                ASSERT_EQ(s.f.GetTexte(ch.colonne, CFeuilleTableur::kLigneTitre), ch.titre);
                ASSERT_TRUE(ExpectCommeRefaite(s));
                if (HasFailure()) return;
            }
        }
    // A whole header pasted or filled at once: two titles swapped, the formulas naming both follow.
    for (const Voie voie : {Voie::collee, Voie::commande}) {
        SCOPED_TRACE(NomVoie(voie));
        Feuille s;
        Construit(s, {{"p", "q", "", "", ""}, {"", "", "p-q", "Derive(q,p)", "Regression(p,q)"}});
        ASSERT_EQ(s.f.GetTexte(2, L), "-2.000") << "A - B";
        if (voie == Voie::collee) s.f.Colle(0, CFeuilleTableur::kLigneTitre, {{"q", "p"}});
        else s.f.Saisit({{0, CFeuilleTableur::kLigneTitre, "q"}, {1, CFeuilleTableur::kLigneTitre, "p"}});
        EXPECT_EQ(s.f.GetTexte(2, L), "2.000") << "B - A";
        EXPECT_TRUE(ExpectCommeRefaite(s));
    }
}

// Generated sheets: formulas naming titles and letters, titles renamed between the formula columns one at a
// time or a header at once, data typed between, each step against the same sheet made from scratch.
TEST(FeuilleTableur, FormulaFollowsTitleGeneratedSheets) {
    std::minstd_rand tirage(9'161);
    const auto entre = [&](std::size_t n) { return static_cast<std::size_t>(tirage() % static_cast<unsigned>(n)); };
    const std::vector<std::string> titres{"", "y", "w", "t", "C", "E"};
    const std::vector<std::string> formules{"y+1", "2*w", "t*A", "y-w", "C+B", "E/2", "Derive(y,A)", "Derive(w,t)",
                                            "Regression(y,A)", "Regression(t,w)", "A+1", "w*t-y", "", ""};
    const std::vector<std::string> valeurs{"5", "-2", "0,25", "12", "x"};
    int comparees = 0;
    for (int k = 0; k < 60; ++k) {
        SCOPED_TRACE("sheet " + std::to_string(k));
        Etat depart;
        for (int c = 0; c < 7; ++c) {
            depart.titres.push_back(titres[entre(titres.size())]);
            depart.formules.push_back(c < 2 ? "" : formules[entre(formules.size())]);
        }
        Feuille s;
        {
            MessageRecorder refus;
            Construit(s, depart);
        }
        if (!ExpectCommeRefaite(s)) continue;
        for (int pas = 0; pas < 12; ++pas) {
            SCOPED_TRACE("step " + std::to_string(pas));
            const std::size_t quoi = entre(5);
            if (quoi == 4) {
                s.f.OnEditFinish(static_cast<int>(entre(2)), L + static_cast<int>(entre(6)), valeurs[entre(valeurs.size())]);
            } else if (quoi == 3) {
                std::vector<std::string> entete;
                for (int c = 0; c < 7; ++c)
                    entete.push_back(titres[entre(titres.size())]);
                s.f.Colle(0, CFeuilleTableur::kLigneTitre, {entete});
            } else {
                DonneTitre(s.f, static_cast<int>(entre(7)), titres[entre(titres.size())], static_cast<Voie>(quoi));
            }
            // A renamed title can close a circle that no typing could: such a sheet is not compared further.
            if (!ExpectCommeRefaite(s)) break;
            ++comparees;
            if (HasFailure()) return;
        }
    }
    EXPECT_GT(comparees, 300);
}

// A title change whose formulas are stopped (Esc, the command's limits) leaves the sheet as it was, the old
// title included, and says so.
TEST(FeuilleTableur, FormulaFollowsTitleStoppedLeavesTheSheetAsItWas) {
    Feuille s, avant;
    for (Feuille* f : {&s, &avant}) {
        f->Colonne(0, std::vector<std::string>(20, "1"));
        std::string reponse;
        ASSERT_EQ(f->calc.Interpret("function boucle(x) {while (1) {x = x + 1;} return x;}", reponse), 0) << reponse;
        f->f.OnEditFinish(1, CFeuilleTableur::kLigneFonction, "boucle(v)");
        f->f.OnEditFinish(2, CFeuilleTableur::kLigneFonction, "v+1");
    }
    ASSERT_EQ(s.f.GetTexte(1, L), "Erreur");
    CommandLimits limites;
    limites.steps = 100'000;
    const CommandLimits anciennes = SetCommandLimits(limites);
    MessageRecorder messages;
    EXPECT_FALSE(s.f.OnEditFinish(0, CFeuilleTableur::kLigneTitre, "v"));
    SetCommandLimits(anciennes);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].first.find("Calcul interrompu"), 0u);
    EXPECT_NE(messages.Messages()[0].first.find("le tableur reste tel qu'il était"), std::string::npos);
    ExpectMemesCellules(s.f, avant.f);
}

// A column's result row is what its present formula gives: every kind of formula the sheet knows replaced by
// every other, typed or pasted, on a sheet with data and on an empty one, shows and saves what the new formula
// typed on a fresh column shows and saves; nothing when it gives none.
TEST(FeuilleTableur, ResultRowFollowsFormula) {
    struct Sorte {
        const char* formule;
        const char* resultat; // over A = 1, 2, 3, 4 and B = 4, 7, 10, 13
    };
    const Sorte sortes[] = {
        {"2*A", ""},
        {"=3*A+1", ""},
        {"A+", ""},
        {"derive(B,A)", ""},
        {"GranAFortBForte(v0, v, pH)", ""},
        {"Derive(B,A)", "OK"},
        {"Derive(B)", "ERREUR"},
        {"Derive(B,B)", "ERREUR"},
        {"Regression(B,A)", "pente = 3.000\nord = 1.000\nR^2 = 1.00000"},
        {"reg(A,B)", "pente = 0.333\nord = -0.333\nR^2 = 1.00000"},
        {"Regression(A,A)", "ERREUR"},
        {"Regression(B,D)", "ERREUR"},
    };
    const auto donnees = [](Feuille& s, bool pleine) {
        if (!pleine) return;
        s.Colonne(0, {"1", "2", "3", "4"});
        s.Colonne(1, {"4", "7", "10", "13"});
    };
    enum VoieFormule { kTapee, kCollee };
    for (const bool pleine : {true, false})
        for (const Sorte& nouvelle : sortes) {
            Feuille frais;
            donnees(frais, pleine);
            frais.f.OnEditFinish(2, CFeuilleTableur::kLigneFonction, nouvelle.formule);
            if (pleine) {
                ASSERT_EQ(frais.f.GetTexte(2, CFeuilleTableur::kLigneResultat), nouvelle.resultat) << nouvelle.formule;
            }
            for (const Sorte& ancienne : sortes)
                for (const VoieFormule voie : {kTapee, kCollee}) {
                    if (&ancienne == &nouvelle) continue;
                    SCOPED_TRACE(std::string(pleine ? "" : "empty sheet, ") + ancienne.formule + " replaced by " +
                                 nouvelle.formule + (voie == kTapee ? ", typed" : ", pasted"));
                    Feuille s;
                    donnees(s, pleine);
                    s.f.OnEditFinish(2, CFeuilleTableur::kLigneFonction, ancienne.formule);
                    if (voie == kTapee) s.f.OnEditFinish(2, CFeuilleTableur::kLigneFonction, nouvelle.formule);
                    else s.f.Colle(2, CFeuilleTableur::kLigneFonction, {{nouvelle.formule}});
                    ExpectMemesCellules(s.f, frais.f);
                    EXPECT_EQ(ArchiveBytes(*s.f.GetDonnees()), ArchiveBytes(*frais.f.GetDonnees()))
                        << "the saved workbook";
                    if (HasFailure()) return;
                }
        }
    // A formula emptied: its rows read 0.000, and no result of what it was stays, nor the row that showed it.
    for (const Sorte& ancienne : sortes) {
        SCOPED_TRACE(std::string(ancienne.formule) + " emptied");
        Feuille s;
        donnees(s, true);
        s.f.OnEditFinish(2, CFeuilleTableur::kLigneFonction, ancienne.formule);
        s.f.OnEditFinish(2, CFeuilleTableur::kLigneFonction, "");
        EXPECT_EQ(s.f.GetTexte(2, CFeuilleTableur::kLigneResultat), "");
        EXPECT_EQ(s.f.GetHauteurResultat(), 0);
        EXPECT_EQ(s.Textes(2, 4), std::vector<std::string>(4, "0.000"));
        EXPECT_EQ(s.f.GetTypeCellule(2, L), CFeuilleTableur::kCelluleNormale);
        EXPECT_EQ(s.f.GetDonnees()->GetAt(0)->GetColonne(2)->GetHeader().GetResultat(), "");
    }
}

namespace {

// Columns A and B typed, then the formulas of C, D and E in that order, as a user makes a sheet.
struct FeuilleErreurs {
    std::vector<std::string> titres; // of A and B
    std::vector<std::string> a, b;
    std::string c, d, e;
};

void Fabrique(Feuille& s, const FeuilleErreurs& f) {
    for (std::size_t i = 0; i < f.titres.size(); ++i)
        s.f.OnEditFinish(static_cast<int>(i), CFeuilleTableur::kLigneTitre, f.titres[i]);
    for (std::size_t i = 0; i < f.a.size(); ++i)
        s.f.OnEditFinish(0, L + static_cast<int>(i), f.a[i]);
    for (std::size_t i = 0; i < f.b.size(); ++i)
        s.f.OnEditFinish(1, L + static_cast<int>(i), f.b[i]);
    for (const auto& [colonne, formule] : {std::pair{2, &f.c}, std::pair{3, &f.d}, std::pair{4, &f.e}})
        if (!formule->empty()) s.f.OnEditFinish(colonne, CFeuilleTableur::kLigneFonction, *formule);
}

std::string Resultat(const Feuille& s, int colonne) {
    return s.f.GetTexte(colonne, CFeuilleTableur::kLigneResultat);
}

const std::vector<std::string> kSixErreurs(6, "Erreur");
const std::vector<std::string> kSixCases(6, "1");

} // namespace

// Each kind of error in column C (a row that cannot be computed, a formula naming no column, a derivative naming
// no column) read by a general formula, a derivative and a regression in D, and by E = D+1 after it: every row
// that reads an error, directly or down the chain, reads "Erreur", a derivative's neighbours too, and the
// derivative and the regression say "ERREUR"; never a number made from the error. Mended (A no longer 0, the
// name given to a column), every column is what the same sheet typed from scratch shows.
TEST(FeuilleTableur, ErrorCellsPropagateThroughAChain) {
    struct Source {
        const char* nom;
        std::string c;
        std::vector<std::string> valeurs; // of C over A = 0, 1, 2, 3, 4, 6
        std::function<void(FeuilleErreurs&)> repare;
    };
    const Source sources[] = {
        {"a row dividing by 0", "12/A", {"Erreur", "12.000", "6.000", "4.000", "3.000", "2.000"},
         [](FeuilleErreurs& f) { f.a[0] = "0,5"; }},
        {"a title no column has", "y+1", kSixErreurs, [](FeuilleErreurs& f) { f.titres = {"", "y"}; }},
        {"a derivative naming no column", "Derive(B,t)", kSixErreurs, [](FeuilleErreurs& f) { f.titres = {"t"}; }},
    };
    struct Lecteur {
        const char* d;
        std::vector<std::string> dSurDivision, eSurDivision; // over "12/A"; over a column of errors, all Erreur
        const char* resultat;                                  // of D over an error
    };
    const Lecteur lecteurs[] = {
        {"C*2",
         {"Erreur", "24.000", "12.000", "8.000", "6.000", "4.000"},
         {"Erreur", "25.000", "13.000", "9.000", "7.000", "5.000"},
         ""},
        // Centred slopes: (4-12)/(3-1), (3-6)/(4-2), (2-4)/(6-3), then (2-3)/(6-4) at the end; row 2's lower
        // neighbour is the error.
        {"Derive(C,A)",
         {"Erreur", "Erreur", "-4.000", "-1.500", "-0.667", "-0.500"},
         {"Erreur", "Erreur", "-3.000", "-0.500", "0.333", "0.500"},
         "ERREUR"},
        {"Regression(C,A)", kSixCases, {}, "ERREUR"},
    };
    for (const Source& source : sources)
        for (const Lecteur& lecteur : lecteurs) {
            SCOPED_TRACE(std::string(source.nom) + ", D = " + lecteur.d);
            const bool regression = std::string(lecteur.d).find("Regression") == 0;
            FeuilleErreurs f{{}, {"0", "1", "2", "3", "4", "6"}, {"1", "2", "3", "4", "5", "6"}, source.c, lecteur.d,
                             regression ? "" : "D+1"};
            Feuille s;
            Fabrique(s, f);
            ASSERT_EQ(s.Textes(2, 6), source.valeurs);
            const bool division = source.valeurs[1] != "Erreur";
            EXPECT_EQ(s.Textes(3, 6), regression ? kSixCases : division ? lecteur.dSurDivision : kSixErreurs);
            EXPECT_EQ(Resultat(s, 3), lecteur.resultat);
            if (!regression) {
                EXPECT_EQ(s.Textes(4, 6), division ? lecteur.eSurDivision : kSixErreurs);
            }
            // A value typed in A carries on without mending anything.
            s.f.OnEditFinish(0, L + 5, "8");
            EXPECT_EQ(Resultat(s, 3), lecteur.resultat);
            EXPECT_EQ(s.f.GetTexte(3, L), regression ? "1" : "Erreur");
            if (!regression) {
                EXPECT_EQ(s.f.GetTexte(4, L), "Erreur");
            }
            s.f.OnEditFinish(0, L + 5, "6");

            source.repare(f);
            for (std::size_t i = 0; i < f.titres.size(); ++i)
                s.f.OnEditFinish(static_cast<int>(i), CFeuilleTableur::kLigneTitre, f.titres[i]);
            s.f.OnEditFinish(0, L, f.a[0]);
            Feuille frais;
            Fabrique(frais, f);
            ExpectMemesCellules(s.f, frais.f);
            const std::vector<std::string> d = s.Textes(3, 6);
            EXPECT_EQ(std::count(d.begin(), d.end(), "Erreur"), 0);
            EXPECT_NE(Resultat(s, 3), "ERREUR");
            if (HasFailure()) return;
        }
    // The point that is an error unchecked: the line through the others, as over the same numbers typed.
    Feuille s, saisie;
    Fabrique(s, {{}, {"0", "1", "2", "3", "4", "6"}, {}, "12/A", "Regression(C,A)", ""});
    s.f.OnCaseModifiee(3, L, false);
    Fabrique(saisie, {{}, {"1", "2", "3", "4", "6"}, {"12", "6", "4", "3", "2"}, "Regression(B,A)", "", ""});
    ASSERT_NE(Resultat(saisie, 2).find("pente = "), std::string::npos);
    EXPECT_EQ(Resultat(s, 3), Resultat(saisie, 2));
}

// A derivative or a regression naming a title that no column has (a typo, or a column renamed since), or a number,
// reads nothing: "ERREUR", a derivative's rows "Erreur" and what reads them too, where column A was read before.
// Once a column takes that title, the formula reads it, as if typed then.
TEST(FeuilleTableur, ErrorCellsPropagateNamesOfNoColumn) {
    struct Case {
        const char* formule;
        const char* resultat; // while Inconnu names no column
        std::vector<std::string> lignes;
    };
    const std::vector<std::string> sansCase(6, "");
    const Case cases[] = {
        {"Regression(Grandeur,Inconnu)", "ERREUR", sansCase},
        {"Regression(Inconnu,t)", "ERREUR", sansCase},
        {"Regression(Grandeur,2)", "ERREUR", sansCase},
        {"Derive(Grandeur,Inconnu)", "ERREUR", kSixErreurs},
        {"Derive(Inconnu,t)", "ERREUR", kSixErreurs},
        {"Derive(Grandeur,0)", "ERREUR", kSixErreurs},
        // The same functions over columns that exist, blanks and letters allowed.
        {"Regression(Grandeur, t)", "pente = 2.000\nord = 0.000\nR^2 = 1.00000", kSixCases},
        {"Derive(B,A)", "OK", std::vector<std::string>(6, "2.000")},
    };
    const std::vector<std::string> t{"1", "2", "3", "4", "5", "6"}, grandeur{"2", "4", "6", "8", "10", "12"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formule);
        const bool derive = std::string(c.formule).find("Derive") == 0;
        FeuilleErreurs f{{"t", "Grandeur"}, t, grandeur, "", c.formule, derive ? "D*2" : ""};
        Feuille s;
        Fabrique(s, f);
        EXPECT_EQ(Resultat(s, 3), c.resultat);
        EXPECT_EQ(s.Textes(3, 6), c.lignes);
        if (derive && c.lignes == kSixErreurs) {
            EXPECT_EQ(s.Textes(4, 6), kSixErreurs) << "read down the chain";
        }
        // Column C takes the title Inconnu, with data: a formula naming it reads it at once.
        s.f.OnEditFinish(2, CFeuilleTableur::kLigneTitre, "Inconnu");
        for (int i = 0; i < 6; ++i)
            s.f.OnEditFinish(2, L + i, std::to_string(3 * (i + 1)));
        Feuille frais;
        frais.f.OnEditFinish(2, CFeuilleTableur::kLigneTitre, "Inconnu");
        for (int i = 0; i < 6; ++i)
            frais.f.OnEditFinish(2, L + i, std::to_string(3 * (i + 1)));
        Fabrique(frais, f);
        ExpectMemesCellules(s.f, frais.f);
        if (std::string(c.formule).find("Inconnu") != std::string::npos) {
            EXPECT_NE(Resultat(s, 3), "ERREUR");
        }
    }
}

// A derivative or a regression that a renamed title puts in a circle (C = w+A reads D once D is titled w) shows
// an error with the circle's other formulas, and so does what reads the circle from outside, whatever is typed
// meanwhile; the title given back, every column is a number again, as before.
TEST(FeuilleTableur, ErrorCellsPropagateCircles) {
    struct Case {
        const char* d;
        std::vector<std::string> dEnCercle;
    };
    const Case cases[] = {
        {"Derive(C,A)", std::vector<std::string>(4, "Erreur")},
        {"Regression(C,A)", std::vector<std::string>(4, "1")},
    };
    const std::vector<std::string> erreurs(4, "Erreur");
    enum class Entete { saisie, collee };
    for (const Case& c : cases)
        for (const Entete entete : {Entete::saisie, Entete::collee}) {
            SCOPED_TRACE(std::string(c.d) + (entete == Entete::saisie ? ", typed" : ", pasted"));
            const auto prepare = [&](Feuille& s) {
                s.f.AjouteColonnes(1);
                s.f.OnEditFinish(1, CFeuilleTableur::kLigneTitre, "w");
                s.Colonne(0, {"1", "2", "3", "4"});
                s.Colonne(1, {"2", "4", "6", "8"});
                s.f.OnEditFinish(2, CFeuilleTableur::kLigneFonction, "w+A");
                s.f.OnEditFinish(3, CFeuilleTableur::kLigneFonction, c.d);
                s.f.OnEditFinish(4, CFeuilleTableur::kLigneFonction, "C*2");
                s.f.OnEditFinish(5, CFeuilleTableur::kLigneFonction, "Regression(C,A)");
            };
            Feuille s, avant;
            prepare(s);
            prepare(avant);
            ASSERT_EQ(s.Textes(2, 4), (std::vector<std::string>{"3.000", "6.000", "9.000", "12.000"}));
            ASSERT_EQ(Resultat(s, 5), "pente = 3.000\nord = 0.000\nR^2 = 1.00000");

            if (entete == Entete::saisie) {
                s.f.OnEditFinish(1, CFeuilleTableur::kLigneTitre, "v");
                s.f.OnEditFinish(3, CFeuilleTableur::kLigneTitre, "w");
            } else {
                s.f.Colle(1, CFeuilleTableur::kLigneTitre, {{"v", "", "w"}});
            }
            const auto enCercle = [&] {
                EXPECT_EQ(s.Textes(2, 4), erreurs);
                EXPECT_EQ(s.Textes(3, 4), c.dEnCercle);
                EXPECT_EQ(Resultat(s, 3), "ERREUR");
                EXPECT_EQ(s.Textes(4, 4), erreurs) << "read from outside the circle";
                EXPECT_EQ(Resultat(s, 5), "ERREUR") << "read from outside the circle";
            };
            enCercle();
            s.f.OnEditFinish(0, L + 1, "7");
            s.f.OnEditFinish(1, L + 2, "1");
            enCercle();
            s.f.OnEditFinish(0, L + 1, "2");
            s.f.OnEditFinish(1, L + 2, "6");

            if (entete == Entete::saisie) {
                s.f.OnEditFinish(3, CFeuilleTableur::kLigneTitre, "");
                s.f.OnEditFinish(1, CFeuilleTableur::kLigneTitre, "w");
            } else {
                s.f.Colle(1, CFeuilleTableur::kLigneTitre, {{"w", "", ""}});
            }
            ExpectMemesCellules(s.f, avant.f);
            if (HasFailure()) return;
        }
}

// The errors a sheet shows are errors still once saved and opened again: what reads them after a change fails as
// before. The word typed as data is a text, read as the evaluator reads it, as before.
TEST(FeuilleTableur, ErrorCellsPropagateAfterReopening) {
    Feuille s;
    Fabrique(s, {{}, {"1", "2", "3"}, {}, "y+1", "C*A", "Derive(C,A)"});
    ASSERT_EQ(s.Textes(3, 3), std::vector<std::string>(3, "Erreur"));
    std::vector<std::uint8_t> octets = ArchiveBytes(*s.f.GetDonnees());
    CDataTableur relu(0);
    {
        CArchive ar(std::move(octets));
        relu.Serialize(ar);
    }
    Feuille r;
    r.f.SetDonnees(relu);
    for (Feuille* f : {&r, &s})
        f->f.OnEditFinish(0, L + 1, "5");
    EXPECT_EQ(r.Textes(3, 3), std::vector<std::string>(3, "Erreur"));
    EXPECT_EQ(r.Textes(4, 3), std::vector<std::string>(3, "Erreur"));
    EXPECT_EQ(Resultat(r, 4), "ERREUR");
    EXPECT_EQ(ArchiveBytes(*r.f.GetDonnees()), ArchiveBytes(*s.f.GetDonnees()));

    // Data typed as text: a failed evaluation reads 0 in a formula, and a derivative reads no number there as 0.
    Feuille texte;
    Fabrique(texte, {{}, {"1", "2", "3"}, {"Erreur", "abc", "4"}, "B+1", "Derive(B,A)", ""});
    EXPECT_EQ(texte.Textes(2, 3), (std::vector<std::string>{"1.000", "1.000", "5.000"}));
    EXPECT_EQ(texte.Textes(3, 3), (std::vector<std::string>{"0.000", "2.000", "4.000"}));
    EXPECT_EQ(Resultat(texte, 3), "OK");
}
