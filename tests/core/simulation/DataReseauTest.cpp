#include "core/simulation/DataReseau.h"

#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/Legende.h"
#include "core/platform/ArchiveBytes.h"
#include "core/simulation/DataReseau3D.h"
#include "core/simulation/DataSim3D.h"
#include "core/simulation/LegendeReseau.h"
#include "core/simulation/ReseauVisible.h"
#include "core/text/NumberFormat.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads the bytes into a new object and checks that it writes them back unchanged.
template <typename T> T readBack(const Bytes& bytes) {
    CArchive in(bytes);
    T object;
    object.Serialize(in);
    EXPECT_EQ(in.BytesLeft(), 0u);
    EXPECT_EQ(ArchiveBytes(object), bytes);
    return object;
}

void append(Bytes& b, const Bytes& more) {
    b.insert(b.end(), more.begin(), more.end());
}
template <typename T> void appendValue(Bytes& b, T v) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
    b.insert(b.end(), p, p + sizeof v);
}
void appendText(Bytes& b, const std::string& ascii) {
    b.push_back(static_cast<std::uint8_t>(ascii.size()));
    b.insert(b.end(), ascii.begin(), ascii.end());
}

TEST(DataReseau, RangeByStep) {
    struct Case {
        const char* name;
        double debut, fin, pas;
        int courbes;
        double finGardee;
    };
    const Case cases[] = {
        // Reference: 10, 13, 16, 19 lie within [10, 20]: 4 curves.
        {"step inside the range", 10.0, 20.0, 3.0, 4, 20.0},
        {"step reaching the end", 10.0, 20.0, 5.0, 3, 20.0},
        {"decreasing range", 20.0, 10.0, -2.5, 5, 10.0},
        {"step of the wrong sign", 10.0, 20.0, -3.0, 1, 10.0},
        {"zero step", 10.0, 20.0, 0.0, 1, 10.0},
        {"empty range", 5.0, 5.0, 1.0, 1, 5.0},
        {"NaN step", 10.0, 20.0, std::numeric_limits<double>::quiet_NaN(), 1, 10.0},
        {"step far below the width", 0.0, 1.0, 1e-300, std::numeric_limits<int>::max(), 1.0},
        // Reference: 0, 0.1, 0.2, 0.3, although 0.3 / 0.1 is 2.9999999999999996 in binary.
        {"step dividing the range in decimal", 0.0, 0.3, 0.1, 4, 0.3},
        // Reference: the step of 4 curves over [0, 2] as a dialog shows it (9 digits, rounded up).
        {"step shown with nine digits", 0.0, 2.0, 0.666666667, 4, 2.0},
        {"step just short of dividing", 0.0, 1.0, 0.34, 3, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDataReseau r;
        r.SetParametrePas("V", 0, c.debut, c.fin, c.pas);
        EXPECT_EQ(r.GetMode(), CDataReseau::kModePas);
        EXPECT_EQ(r.GetNbCourbes(), c.courbes);
        EXPECT_EQ(r.GetFin(), c.finGardee);
        EXPECT_EQ(r.GetDebut(), c.debut);
        EXPECT_EQ(r.GetNomParametre(), "V");
    }
}

TEST(DataReseau, RangeByNumber) {
    struct Case {
        const char* name;
        double debut, fin;
        int nombre, courbes;
    };
    const Case cases[] = {
        {"equal bounds", 5.0, 5.0, 7, 1},
        {"negative number", 0.0, 1.0, -2, 1},
        {"zero curves", 0.0, 1.0, 0, 0},
        {"given number", 0.0, 1.0, 6, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDataReseau r;
        r.SetParametreNombre("V", 2, c.debut, c.fin, c.nombre);
        EXPECT_EQ(r.GetMode(), CDataReseau::kModeNombre);
        EXPECT_EQ(r.GetNbCourbes(), c.courbes);
        EXPECT_EQ(r.GetIdParametre(), 2);
        EXPECT_EQ(r.GetEtat(), -1);
    }
}

TEST(DataReseau, ValueTable) {
    CDataReseau r;
    r.SetParametreNombre("V", 3, 1.0, 2.0, 4);
    matrice t(3, 2);
    t.GetElement(2, 1) = 8.0;
    r.SetParametreTableau("Table", t);
    EXPECT_EQ(r.GetMode(), CDataReseau::kModeTableau);
    EXPECT_EQ(r.GetNbCourbes(), 3);
    EXPECT_EQ(r.GetIdParametre(), -1);
    EXPECT_EQ(r.GetDebut(), 0.0);
    EXPECT_EQ(r.GetFin(), 0.0);
    EXPECT_EQ(r.GetValeurTableau(2, 1), 8.0);

    t.GetElement(2, 1) = 9.0; // the family keeps its own copy
    EXPECT_EQ(r.GetValeurTableau(2, 1), 8.0);
    r.SetValeurTableau(0, 0, 4.0);
    EXPECT_EQ(r.GetValeurTableau(0, 0), 4.0);
    for (auto [i, j] : {std::pair{3, 0}, std::pair{0, 2}, std::pair{-1, 0}, std::pair{0, -1}}) {
        SCOPED_TRACE(std::to_string(i) + "," + std::to_string(j));
        r.SetValeurTableau(i, j, 99.0);
        EXPECT_EQ(r.GetValeurTableau(i, j), 0.0);
    }
    EXPECT_EQ(r.GetTableau().GetNbLignes(), 3);
}

TEST(DataReseau, ValueList) {
    CDataReseau r;
    r.SetValeurAt(5, 1.5);
    EXPECT_EQ(r.GetNbValeurs(), 1);
    EXPECT_EQ(r.GetValeurAt(0), 1.5);
    r.SetValeurAt(0, 2.5);
    EXPECT_EQ(r.GetValeurAt(0), 2.5);
    r.SetValeurAt(-1, 7.0);
    EXPECT_EQ(r.GetNbValeurs(), 1);
    EXPECT_EQ(r.GetValeurAt(1), 0.0);
    EXPECT_EQ(r.GetValeurAt(-1), 0.0);
}

TEST(DataReseau, CurveTexts) {
    CDataReseau r;
    r.AddCourbe("#0.5#1:2:3#4:5:6:");
    r.AddCourbe("Courbe#-2.5E+000##7:");
    r.AddCourbe("x#abc#1.5e-3:  +2:x9#");
    struct Case {
        const char* name;
        int courbe;
        int points;
        double parametre;
        std::vector<std::pair<int, double>> abscisses, ordonnees;
    };
    const Case cases[] = {
        {"three points",
         0,
         3,
         0.5,
         {{0, 1.0}, {1, 2.0}, {2, 3.0}, {3, 0.0}, {-1, 0.0}},
         {{2, 6.0}, {3, 0.0}}},
        {"empty x field has one point at 0", 1, 1, -2.5, {{0, 0.0}}, {{0, 7.0}, {1, 0.0}}},
        {"items read as the C library reads them", 2, 3, 0.0, {{0, 1.5e-3}, {1, 2.0}, {2, 0.0}}, {{0, 0.0}}},
        {"curve past the last", 3, 0, 0.0, {{0, 0.0}}, {{0, 0.0}}},
        {"negative curve", -1, 0, 0.0, {{0, 0.0}}, {{0, 0.0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(r.GetNbPoints(c.courbe), c.points);
        EXPECT_EQ(r.GetValeurParametre(c.courbe), c.parametre);
        for (auto [j, x] : c.abscisses)
            EXPECT_EQ(r.GetAbscisse(c.courbe, j), x) << "abscissa " << j;
        for (auto [j, y] : c.ordonnees)
            EXPECT_EQ(r.GetOrdonnee(c.courbe, j), y) << "ordinate " << j;
    }
}

TEST(DataReseau, ResetFamilyArchiveLayout) {
    CDataReseau r;
    r.SetParametrePas("V", 1, 0.0, 1.0, 0.25);
    r.AddCourbe("a#1#2#3:");
    r.SetValeurAt(0, 4.0);
    r.Reset();
    EXPECT_EQ(r.GetMode(), CDataReseau::kModeTableau);
    EXPECT_EQ(r.GetNomParametre(), "Param.");
    EXPECT_EQ(r.GetTableau().GetNbLignes(), 0);
    EXPECT_EQ(r.GetNbCourbesCalculees(), 0);

    // Reference: the layout written out item by item.
    Bytes expected;
    appendValue<std::int32_t>(expected, 1);
    append(expected, ArchiveBytes(*r.GetDataGraphe()));
    appendValue<std::int32_t>(expected, -1);
    appendValue<std::int32_t>(expected, 3);
    appendText(expected, "Param.");
    appendValue<std::int32_t>(expected, -1);
    appendValue(expected, 0.0);
    appendValue(expected, 0.0);
    appendValue<std::int32_t>(expected, 1);
    appendValue<std::int32_t>(expected, 0);
    appendValue<std::int32_t>(expected, 0);
    appendValue<std::uint16_t>(expected, 0);
    appendValue<std::uint16_t>(expected, 0);
    EXPECT_EQ(ArchiveBytes(r), expected);

    const CDataReseau back = readBack<CDataReseau>(expected);
    EXPECT_EQ(back.GetMode(), CDataReseau::kModeTableau);
    EXPECT_EQ(back.GetNomParametre(), "Param.");
}

TEST(DataReseau, FilledFamilyRoundTrip) {
    CDataReseau r;
    r.SetEtat(1);
    matrice t(2, 3);
    t.GetElement(1, 2) = -3.25;
    r.SetParametreTableau("Concentrations", t);
    r.AddCourbe("#0#1:2#3:4:");
    r.AddCourbe("é#1#5#6:");
    r.SetValeurAt(0, 0.1);
    r.SetValeurAt(1, 1e-7);
    r.GetDataGraphe()->SetTitreAxeX(0, "V (mL)");

    const CDataReseau back = readBack<CDataReseau>(ArchiveBytes(r));
    EXPECT_EQ(back.GetEtat(), 1);
    EXPECT_EQ(back.GetNomParametre(), "Concentrations");
    EXPECT_EQ(back.GetValeurTableau(1, 2), -3.25);
    EXPECT_EQ(back.GetCourbe(1), "é#1#5#6:");
    EXPECT_EQ(back.GetValeurAt(1), 1e-7);
    EXPECT_EQ(back.GetDataGraphe()->GetTitreAxe(CDataGraphe::kAxeX), "V (mL)");

    CDataReseau copy;
    copy.Assign(r);
    EXPECT_EQ(ArchiveBytes(copy), ArchiveBytes(r));
}

TEST(DataReseau, LyingTableSizeIsRefused) {
    CDataReseau r;
    Bytes b = ArchiveBytes(r);
    // The table follows the int32 number of curves; make it claim a million rows.
    const Bytes graphe = ArchiveBytes(*r.GetDataGraphe());
    const std::size_t table = 4 + graphe.size() + 4 + 4 + 7 + 4 + 8 + 8 + 4;
    const std::int32_t rows = 1000000;
    std::memcpy(&b[table], &rows, sizeof rows);
    b[table + 4] = 1;
    CArchive in(b);
    CDataReseau back;
    EXPECT_THROW(back.Serialize(in), CArchiveException);
}

TEST(DataReseau3D, RangesAndGetters) {
    CDataReseau3D s;
    std::string nom;
    int id = 0, nombre = 0;
    double debut = 0, fin = 0, pas = 0;
    // Defaults: Y from 0 to 1 in 10 values. Reference: 9 intervals of 1/9.
    s.GetParametreY(nom, id, debut, fin, pas);
    EXPECT_EQ(nom, "y");
    EXPECT_EQ(fin, 1.0);
    EXPECT_DOUBLE_EQ(pas, 1.0 / 9.0);

    s.SetParametreYNombre("pH", 4, 2.0, 3.0, 1);
    s.GetParametreY(nom, id, debut, fin, pas);
    EXPECT_EQ(nom, "pH");
    EXPECT_EQ(id, 4);
    EXPECT_EQ(debut, 2.0);
    EXPECT_EQ(fin, 2.0);
    EXPECT_EQ(pas, 0.0);

    s.SetParametreYNombre("pH", 4, 2.0, 3.0, 0);
    s.GetParametreY(nom, id, debut, fin, pas);
    EXPECT_EQ(pas, 0.0);

    s.SetParametreYPas("T", 1, 300.0, 400.0, 25.0);
    EXPECT_EQ(s.GetNbValeursY(), 5);
    s.GetParametreY(nom, id, debut, fin, pas);
    EXPECT_EQ(pas, 25.0);

    s.SetParametreXPas("V", 0, 0.0, 10.0, -1.0);
    s.GetParametreX(nom, id, debut, fin, nombre);
    EXPECT_EQ(nom, "V");
    EXPECT_EQ(s.GetModeX(), CDataReseau3D::kModePas);
    EXPECT_EQ(fin, 0.0);
    EXPECT_EQ(nombre, 1);

    s.SetParametreXNombre("C", 2, 0.0, 1.0, -5);
    s.GetParametreX(nom, id, debut, fin, nombre);
    EXPECT_EQ(nombre, 1);
    EXPECT_EQ(s.GetModeX(), CDataReseau3D::kModeNombre);

    s.SetGrandeur("z(pH)", 2, 3, 1700, "x^2");
    EXPECT_EQ(s.GetDataGraphe3D().GetTitreZ(), "z(pH)");
    EXPECT_EQ(s.GetFonction(), "x^2");
    EXPECT_EQ(s.GetCode3(), 1700);
    EXPECT_EQ(s.GetValeurAt(0), 0.0);
}

TEST(DataReseau3D, ResetAndRoundTrip) {
    CDataReseau3D s;
    EXPECT_EQ(s.GetValeurs().GetNbLignes(), 0);
    EXPECT_EQ(s.GetCode3(), 1000);
    s.SetEtat(1);
    s.SetParametreXNombre("V", 0, 0.0, 20.0, 50);
    s.SetParametreYPas("C", 1, 0.1, 0.5, 0.1);
    s.SetGrandeur("pH", 2, -1, 1000, "");
    s.GetValeurs() = matrice(2, 3);
    s.GetValeurs().GetElement(1, 2) = 7.5;
    s.SetListeValeurs({1.0, 2.0});

    const CDataReseau3D back = readBack<CDataReseau3D>(ArchiveBytes(s));
    EXPECT_EQ(back.GetValeurs().GetElement(1, 2), 7.5);
    EXPECT_EQ(back.GetValeurAt(1), 2.0);
    EXPECT_EQ(back.GetNbValeursY(), s.GetNbValeursY());

    s.Reset();
    EXPECT_EQ(s.GetEtat(), -1);
    EXPECT_EQ(s.GetDataGraphe3D().GetTitreX(), "x");
    EXPECT_EQ(s.GetListeValeurs().size(), 0u);
}

TEST(DataSim3D, ResetKeepsTheTextAndTheLayoutFollowsItsOwnOrder) {
    CDataSim3D d;
    EXPECT_EQ(d.m_codes, (std::array<int, 4>{100, 1020, -1, 1000}));
    EXPECT_EQ(d.m_valeurs, (std::array<double, 6>{1.0, 5.0, 1.0, 1.0, 5.0, 1.0}));
    EXPECT_EQ(d.m_matrice1.GetNbLignes(), 0);
    d.m_texte = "garde";
    d.m_etat = 1;
    d.Reset();
    EXPECT_EQ(d.m_texte, "garde");
    EXPECT_EQ(d.m_etat, -1);

    d.m_etat = 2;
    d.m_matrice1 = matrice(1, 1);
    d.m_matrice2 = matrice(1, 2);
    d.m_matrice3 = matrice(2, 1);
    d.m_liste1 = {3.0};
    d.m_liste2 = {4.0, 5.0};
    // Reference: the layout written out item by item.
    Bytes expected;
    appendValue<std::int32_t>(expected, 1);
    append(expected, ArchiveBytes(d.m_dataGraphe3D));
    appendValue<std::int32_t>(expected, 2);
    for (double v : {1.0, 5.0, 1.0, 1.0, 5.0, 1.0})
        appendValue(expected, v);
    for (std::int32_t v : {100, 1020, -1, 1000})
        appendValue(expected, v);
    appendText(expected, "garde");
    append(expected, ArchiveBytes(d.m_matrice3));
    appendValue<std::uint16_t>(expected, 1);
    appendValue(expected, 3.0);
    appendValue<std::uint16_t>(expected, 2);
    appendValue(expected, 4.0);
    appendValue(expected, 5.0);
    append(expected, ArchiveBytes(d.m_matrice1));
    append(expected, ArchiveBytes(d.m_matrice2));
    EXPECT_EQ(ArchiveBytes(d), expected);

    const CDataSim3D back = readBack<CDataSim3D>(expected);
    EXPECT_EQ(back.m_matrice2.GetNbColonnes(), 2);
    EXPECT_EQ(back.m_liste2, (std::vector<double>{4.0, 5.0}));
}

// The view's orientation rides in the first list, so a file of an earlier version reads as it did; a list that
// holds no rotation (empty, of another length, null or not finite) gives none.
TEST(DataSim3D, ViewOrientationRoundTripsAndRefusesWhatIsNoRotation) {
    CDataSim3D d;
    EXPECT_FALSE(d.GetOrientationVue().has_value());
    d.SetOrientationVue({0.5, -0.5, 0.5, 0.5});
    const CDataSim3D back = readBack<CDataSim3D>(ArchiveBytes(d));
    ASSERT_TRUE(back.GetOrientationVue().has_value());
    EXPECT_EQ(*back.GetOrientationVue(), (CDataSim3D::Orientation{0.5, -0.5, 0.5, 0.5}));
    d.m_liste1 = {2.0, 0.0, 0.0, 0.0};
    EXPECT_EQ(*d.GetOrientationVue(), (CDataSim3D::Orientation{1.0, 0.0, 0.0, 0.0}));
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const std::vector<double>& liste : {std::vector<double>{}, std::vector<double>{1, 0, 0},
                                             std::vector<double>{1, 0, 0, 0, 0}, std::vector<double>{0, 0, 0, 0},
                                             std::vector<double>{inf, 0, 0, 0}, std::vector<double>{nan, 1, 0, 0},
                                             std::vector<double>{1e200, 1e200, 0, 0}}) {
        d.m_liste1 = liste;
        EXPECT_FALSE(d.GetOrientationVue().has_value()) << liste.size();
    }
}

// A student edits a table family whose k column is hidden from him: what he was not shown stays the teacher's,
// row by row; a row he adds takes the study's k.
TEST(ReseauVisible, StudentModeHoldsAHiddenColumnOfATableFamilyRowByRow) {
    const std::vector<std::string> noms = {"[A]", "[B]", "k"};
    const std::vector<bool> caches = {false, false, true};
    matrice tableau(3, 3);
    for (int l = 0; l < 3; ++l) {
        tableau.GetElement(l, 0) = 1.0 + l;
        tableau.GetElement(l, 1) = 0.5;
        tableau.GetElement(l, 2) = 0.1 * (l + 1);
    }
    CDataReseau stocke;
    stocke.SetParametreTableau(NomColonnesReseau(noms), tableau);
    stocke.SetValeurs({1.0, 0.5, 0.7});

    CDataReseau visible = ReseauVisible(stocke, caches);
    ASSERT_EQ(visible.GetTableau().GetNbColonnes(), 2);
    EXPECT_EQ(ColonnesNomReseau(visible.GetNomParametre()), (std::vector<std::string>{"[A]", "[B]"}));
    matrice edite(4, 2);
    for (int l = 0; l < 3; ++l)
        for (int c = 0; c < 2; ++c)
            edite.GetElement(l, c) = visible.GetTableau().GetElement(l, c);
    edite.GetElement(1, 0) = 9.0;
    edite.GetElement(3, 0) = 4.0;
    edite.GetElement(3, 1) = 0.25;
    visible.SetParametreTableau(visible.GetNomParametre(), edite);

    const CDataReseau complet = ReseauComplet(stocke, visible, caches, noms, {1.0, 0.5, 0.7});
    const matrice& t = complet.GetTableau();
    ASSERT_EQ(t.GetNbLignes(), 4);
    ASSERT_EQ(t.GetNbColonnes(), 3);
    EXPECT_EQ(ColonnesNomReseau(complet.GetNomParametre()), noms);
    EXPECT_EQ(t.GetElement(1, 0), 9.0);
    EXPECT_EQ(t.GetElement(3, 1), 0.25);
    EXPECT_DOUBLE_EQ(t.GetElement(0, 2), 0.1);
    EXPECT_DOUBLE_EQ(t.GetElement(1, 2), 0.2);
    EXPECT_DOUBLE_EQ(t.GetElement(2, 2), 0.3);
    EXPECT_DOUBLE_EQ(t.GetElement(3, 2), 0.7);
}

// A family legend a student reads names a hidden parameter that varies with the word the study shows him, never
// its value; the curve's number tells the curves apart when nothing shown varies.
TEST(ReseauVisible, StudentModeNamesAHiddenParameterOfALegendByTheStudysWord) {
    CDataReseau plage;
    plage.SetParametreNombre("k1", 2, 0.3719, 0.5719, 3);
    matrice tableau(2, 3);
    for (int l = 0; l < 2; ++l) {
        tableau.GetElement(l, 0) = 0.1 * (l + 1); // [A]: shown, varies
        tableau.GetElement(l, 1) = 0.25;          // [B]: hidden, does not vary
        tableau.GetElement(l, 2) = 0.3719 + l;    // k: hidden, varies
    }
    CDataReseau table;
    table.SetParametreTableau(NomColonnesReseau({"[A]", "[B]", "k"}), tableau);
    matrice ligne(1, 2);
    ligne.GetElement(0, 0) = 0.0437;
    ligne.GetElement(0, 1) = 0.1;
    CDataReseau uneLigne;
    uneLigne.SetParametreTableau(NomColonnesReseau({"[NH4Cl]0", "[NaOH]t"}), ligne);
    for (const auto& [r, courbes] : {std::pair{&plage, 3}, std::pair{&table, 2}, std::pair{&uneLigne, 1}})
        for (int i = 0; i < courbes; ++i)
            r->AddCourbe("C#0#0:1#7:8:");
    struct Cas {
        const char* nom;
        const CDataReseau& reseau;
        std::vector<bool> caches;
        int courbe;
        std::string legende;
    };
    const Cas cas[] = {
        {"range, the parameter hidden", plage, {false, false, true}, 1, "k1 = Cachée (courbe 2)"},
        {"range, another one hidden", plage, {true, false, false}, 1, LegendeReseau(plage, 1)},
        {"table, a shown and a hidden column vary", table, {false, true, true}, 1, "[A] = 0.200, k = Cachée"},
        {"table, only hidden columns vary", table, {true, true, true}, 1, "[A] = Cachée, k = Cachée (courbe 2)"},
        {"table of one row, one hidden", uneLigne, {true, false}, 0, "[NaOH]t = 0.100, [NH4Cl]0 = Cachée"},
        {"nothing hidden", table, {false, false, false}, 1, LegendeReseau(table, 1)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(LegendeReseauVisible(c.reseau, c.courbe, c.caches, "Cachée"), c.legende);
    }
}

// Every curve of a family gets a caption of its own, whatever is hidden and however alike the values shown
// read: where captions would read alike the curve's number follows them, and no hidden value is written.
TEST(ReseauVisible, HiddenFamilyCaptionsApart) {
    // A table over [A] (shown) and k (hidden to a student), as a teacher makes it and as a student changes
    // it.
    const auto table = [](std::vector<double> a, std::vector<double> k) {
        matrice t(static_cast<int>(a.size()), 2);
        for (std::size_t l = 0; l < a.size(); ++l) {
            t.GetElement(static_cast<int>(l), 0) = a[l];
            t.GetElement(static_cast<int>(l), 1) = k[l];
        }
        CDataReseau r;
        r.SetParametreTableau(NomColonnesReseau({"[A]", "k"}), t);
        for (std::size_t l = 0; l < a.size(); ++l)
            r.AddCourbe("C#0#0:1#7:8:");
        return r;
    };
    CDataReseau plage;
    plage.SetParametreNombre("k", 1, 0.0271, 0.0813, 3);
    for (int i = 0; i < 3; ++i)
        plage.AddCourbe("C#0#0:1#7:8:");
    const std::vector<double> k = {0.0271, 0.0542, 0.0813};
    const std::vector<bool> eleve = {false, true}, prof = {false, false};
    struct Cas {
        const char* nom;
        CDataReseau reseau;
        std::vector<bool> caches;
        std::vector<std::string> legendes;
    };
    const Cas cas[] = {
        {"a student, one row's [A] changed",
         table({1, 3, 1}, k),
         eleve,
         {"[A] = 1.000, k = cachée (courbe 1)", "[A] = 3.000, k = cachée",
          "[A] = 1.000, k = cachée (courbe 3)"}},
        {"a student, [A] alike in every row",
         table({1, 1, 1}, k),
         eleve,
         {"k = cachée (courbe 1)", "k = cachée (courbe 2)", "k = cachée (courbe 3)"}},
        {"a student, every row apart",
         table({1, 2, 3}, k),
         eleve,
         {"[A] = 1.000, k = cachée", "[A] = 2.000, k = cachée", "[A] = 3.000, k = cachée"}},
        {"a student, a range over k",
         plage,
         eleve,
         {"k = cachée (courbe 1)", "k = cachée (courbe 2)", "k = cachée (courbe 3)"}},
        {"the teacher, one row's [A] changed",
         table({1, 3, 1}, k),
         prof,
         {"[A] = 1.000, k = 0.027", "[A] = 3.000, k = 0.054", "[A] = 1.000, k = 0.081"}},
        {"the teacher, values alike at three decimals",
         table({1, 3, 1.0001}, {0.1, 0.1, 0.1}),
         prof,
         {"[A] = 1.000 (courbe 1)", "[A] = 3.000", "[A] = 1.000 (courbe 3)"}},
        {"the teacher, two rows alike",
         table({1, 3, 1}, {0.1, 0.2, 0.1}),
         prof,
         {"[A] = 1.000, k = 0.100 (courbe 1)", "[A] = 3.000, k = 0.200",
          "[A] = 1.000, k = 0.100 (courbe 3)"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::vector<std::string> legendes = LegendesReseauVisibles(c.reseau, c.caches, "cachée");
        EXPECT_EQ(legendes, c.legendes);
        if (std::none_of(c.caches.begin(), c.caches.end(), [](bool b) { return b; })) {
            EXPECT_EQ(LegendesReseau(c.reseau), c.legendes);
        }
    }
    // Captions made elsewhere: only those alike take a number, each its own.
    EXPECT_EQ(
        LegendesDistinctes({"Dosage", "pH", "Dosage", "Dosage"}),
        (std::vector<std::string>{"Dosage (courbe 1)", "pH", "Dosage (courbe 3)", "Dosage (courbe 4)"}));
    EXPECT_EQ(LegendesDistinctes({}), std::vector<std::string>{});
}

// The curves of one family name their parameter in one notation: fixed with three decimals when every value
// reads so, else the exponent notation for every curve.
TEST(LegendeReseau, LessonPrepOneFamilyNamesItsValuesInOneNotation) {
    struct Cas {
        const char* nom;
        std::vector<double> valeurs;
        std::vector<std::string> attendues;
    };
    const Cas cas[] = {
        {"from 0.01", {0.01, 0.02, 0.03}, {"0.010", "0.020", "0.030"}},
        {"a value under 0.01", {0.005, 0.05}, {"5.000E-003", "5.000E-002"}},
        {"a value over 1000", {500, 1500}, {"5.000E+002", "1.500E+003"}},
        {"with 0", {0, 0.5, 1000}, {"0.000", "0.500", "1000.000"}},
        {"all small", {1e-4, 2e-4}, {"1.000E-004", "2.000E-004"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // By range: each curve text carries its value as the studies write it.
        CDataReseau plage;
        const int n = static_cast<int>(c.valeurs.size());
        plage.SetParametreNombre("[H3PO4]0", 0, c.valeurs.front(), c.valeurs.back(), n);
        for (double v : c.valeurs)
            plage.AddCourbe("pH#" + FormatNombre(v, 0, 3) + "#0:1#7:8:");
        // By a table whose first column changes and whose second does not (it is left out of the legends).
        matrice tableau(n, 2);
        for (int l = 0; l < n; ++l) {
            tableau.GetElement(l, 0) = c.valeurs[static_cast<std::size_t>(l)];
            tableau.GetElement(l, 1) = 0.1;
        }
        CDataReseau table;
        table.SetParametreTableau(NomColonnesReseau({"[H3PO4]0", "[NaOH]t"}), tableau);
        for (int i = 0; i < n; ++i)
            table.AddCourbe("pH#0#0:1#7:8:");
        for (int i = 0; i < n; ++i) {
            const std::string attendue = "[H3PO4]0 = " + c.attendues[static_cast<std::size_t>(i)];
            EXPECT_EQ(LegendeReseau(plage, i), attendue);
            EXPECT_EQ(LegendeReseau(table, i), attendue);
        }
    }
}

// A family's curve takes the style the graph showed at its place; its caption is made from the values that drew
// it whenever the study is plotted from its page, and only a replot of the graph keeps the one it showed (the
// user's own among them).
TEST(LegendeReseau, FamilyLegendFollowsValuesOnEveryPlotFromThePage) {
    CDataGraphe graphe;
    const CLegende montree(3, RGB(1, 2, 3), 2, 4, RGB(4, 5, 6), "[Fe3+] = 1.000E-003", 0);
    const std::vector<std::string> sauvees = {FormatLegende(montree, "#")};
    struct Cas {
        const char* nom;
        int marqueur;
        int courbe;
        bool style; // the graph's style taken
        const char* legende;
    } const cas[] = {
        {"a plot from the page", 1, 0, true, "[Fe3+] = 0.010"},
        {"a replot of the graph", -1, 0, true, "[Fe3+] = 1.000E-003"},
        {"after a graph dialog", 3, 0, true, "[Fe3+] = 1.000E-003"},
        {"a curve the graph did not show", 1, 1, false, "[Fe3+] = 0.010"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        graphe.m_marqueurTrace = c.marqueur;
        CLegende l;
        EXPECT_EQ(LegendeCourbeReseau(l, graphe, sauvees, c.courbe, "[Fe3+] = 0.010"), c.style);
        EXPECT_EQ(l.GetNom(), c.legende);
        if (c.style) {
            EXPECT_EQ(l.m_couleurTrait, montree.m_couleurTrait);
            EXPECT_EQ(l.m_natureTrait, 3);
            EXPECT_EQ(l.m_epaisseurTrait, 2);
            EXPECT_EQ(l.m_naturePoint, 4);
        }
    }
}

} // namespace
