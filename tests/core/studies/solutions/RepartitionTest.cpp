/*
 * Checks the distribution study by comparing its curves with closed formulas, mass balances and
 * roots that the test computes itself. Most tests build a study from a type code, species ids and
 * rows of constants, draw it into a graph with TracerGraphe and read the points back; a few call
 * the single-curve calculations directly. The fixture installs its own small species base as the
 * global one and puts the former one back afterwards. The remaining tests cover archive and text
 * storage, axis ranges, legends and their reuse on a redraw, name hiding in student mode, the
 * results table, and what a study reports when its species have left the base.
 */
#include "core/studies/solutions/Repartition.h"

#include "core/app/UserMode.h"
#include "core/platform/ArchiveArrays.h"
#include "core/graph2d/DataCourbe.h"
#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/Legende.h"
#include "core/platform/Archive.h"
#include "core/simulation/PresentateurResultats.h"
#include "core/species/DataCplx.h"
#include "core/species/DataEspece.h"
#include "core/species/SorvekDataBase.h"
#include "core/text/Couleurs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

// Oxalate, phosphate, ammonia, chloride and copper are added to the base as species by the
// fixture. The other ids appear there just as halves of complex ids, so a test needing one of them
// as a species must add it first.
constexpr int kIdOxalate = 5;  // diprotic acid, formulas C2O4 2- .. H2C2O4
constexpr int kIdPhosphate = 6; // triprotic
constexpr int kIdAmmoniac = 3;
constexpr int kIdChlorure = 17;
constexpr int kIdIodure = 18;
constexpr int kIdChromate = 19;
constexpr int kIdHydroxyde = 2;
constexpr int kIdCuivre = 20;
constexpr int kIdArgent = 30;
constexpr int kIdPlomb = 40;
constexpr int kIdFer = 41;

// A species base of the test's own, so that the expected values depend on nothing shipped.
class RepartitionTest : public ::testing::Test {
protected:
    // m_base is declared before m_precedente, so it is fully constructed when its address is
    // installed here. Swapping the two declarations would hand out the address of an object not
    // yet built.
    RepartitionTest() : m_precedente(SetSorvekDataBase(&m_base)) {
        espece(kIdOxalate, {"C2O4 2-", "HC2O4-", "H2C2O4"});
        espece(kIdPhosphate, {"PO4 3-", "HPO4 2-", "H2PO4-", "H3PO4"});
        espece(kIdAmmoniac, {"NH3"});
        espece(kIdChlorure, {"Cl-"});
        espece(kIdCuivre, {"Cu2+"});
        // Ammine systems have no precipitate, hence coefficients 0, 0 and pKs 0. The constants are
        // logs of overall formation constants: 7.6 belongs to the complex with two NH3, not to the
        // second step alone.
        cplx(kIdCuivre, kIdAmmoniac, "Cu2+", "NH3", 0, 0, 0.0, {4.1, 7.6, 10.5, 12.6});
        cplx(kIdArgent, kIdAmmoniac, "Ag+", "NH3", 0, 0, 0.0, {3.3, 7.2});
        cplx(kIdArgent, kIdChlorure, "Ag+", "Cl-", 1, 1, 9.75, {3.0, 5.0});
        cplx(kIdArgent, kIdChromate, "Ag+", "CrO4 2-", 2, 1, 11.9, {});
        cplx(kIdPlomb, kIdIodure, "Pb2+", "I-", 1, 2, 8.0, {});
        cplx(kIdPlomb, kIdChlorure, "Pb2+", "Cl-", 1, 2, 4.8, {1.6, 1.8});
        cplx(kIdFer, kIdHydroxyde, "Fe3+", "HO-", 1, 3, 38.0, {11.0});
    }
    // Runs even when an assertion has ended the test early. The former base must come back before
    // m_base is destroyed, which happens after this body, and the user mode is reset because one
    // test switches it to student mode.
    ~RepartitionTest() override {
        SetSorvekDataBase(m_precedente);
        SetUserMode(kModeProf);
    }

    // Adds an acid-base species. The formulas go from the fully deprotonated form to the fully
    // protonated one, so that an index in the list is the number of protons of the form.
    void espece(int id, std::vector<std::string> formules) {
        CDataEspece e;
        e.m_id = id;
        // Taken before the list is padded to its fixed length: three oxalate formulas give 2
        // exchangeable protons. After the resize below, the size would no longer count the real
        // forms.
        e.m_nbHMax = static_cast<int>(formules.size()) - 1;
        formules.resize(CDataEspece::kNbFormules);
        e.m_formules = formules;
        int nouvelId = 0;
        m_base.GetEspeceListe()->Add(e, nouvelId, false);
    }
    // Adds a complex and precipitate system: m cations and n ligands make the solid, and
    // logBeta[j] belongs to the complex with j + 1 ligands. The list must fit the m_logBeta array;
    // the longest one used here has four values.
    void cplx(int cation, int ligand, const std::string& fc, const std::string& fl, int m, int n, double pKs,
              std::vector<double> logBeta) {
        auto c = std::make_unique<CDataCplx>();
        c->m_id = MakeIdCplx(cation, ligand);
        c->m_formuleCation = fc;
        c->m_formuleLigand = fl;
        c->m_coeffCationPcpt = m;
        c->m_coeffLigandPcpt = n;
        c->m_pKs = pKs;
        for (std::size_t j = 0; j < logBeta.size(); ++j)
            c->m_logBeta[j] = logBeta[j];
        m_base.GetCplxListe()->Append(std::move(c));
    }

    // Builds a study with one matrix row per id. Column 0 is the total concentration; pKa follow
    // for type 10, log beta for 20 and 21, pKs then log beta for 30 to 32. Types 20 and 30 vary
    // the ligand, 21 and 31 the metal, 32 the pH. Among the ordinates, 4 is a percentage, 5 a
    // concentration, 8 a concentration with the solid included, 22 the solubility s, 23 -log s and
    // 24 log s.
    static CRepartition etude(int type, int pID, int ordonnee, std::vector<int> ids,
                              const std::vector<std::vector<double>>& lignes, double xmin = 0.0,
                              double xmax = 14.0) {
        // Eight columns whatever the row length; cells not given stay 0, which the calculations
        // take as no constant. A row longer than eight values would write outside the matrix.
        matrice m(static_cast<int>(lignes.size()), 8);
        for (std::size_t i = 0; i < lignes.size(); ++i)
            for (std::size_t j = 0; j < lignes[i].size(); ++j)
                m.GetElement(static_cast<int>(i), static_cast<int>(j)) = lignes[i][j];
        CRepartition r;
        // The same id for every study built here. Tests rely on it when they register simulation 7
        // in a graph, check the owner of a curve, or let one study redraw the graph of another.
        r.SetID(7);
        r.SetDonnees(type, pID, ordonnee, ids, m, true);
        r.SetBornes(xmin, xmax);
        return r;
    }

    CSorvekDataBase m_base;
    CSorvekDataBase* m_precedente;
};

const CCourbe& points(const CDataGraphe& g, int i) {
    // The cast lets GetCourbe be called on a graph received as const; the result is const again,
    // so callers cannot change the points through it.
    return const_cast<CDataCourbe&>(g.m_courbes[i]).GetCourbe(0);
}

// Reference: the fraction of the form with P protons of an acid H_nA from its successive dissociation
// constants, alpha_P = h^P prod(Ka_1..Ka_(n-P)) / sum over the forms.
double alphaAcide(const std::vector<double>& pKa, int P, double pH) {
    const int n = static_cast<int>(pKa.size());
    const double h = std::pow(10.0, -pH);
    auto terme = [&](int protons) {
        double t = std::pow(h, protons);
        // A form with this many protons has lost n - protons of them, so it takes that many of the
        // first constants. For pKa 2 and 7 at pH 7 the terms for 0, 1 and 2 protons are 1e-9, 1e-9
        // and 1e-14, which gives the middle form a fraction of 0.4999975.
        for (int i = 0; i < n - protons; ++i)
            t *= std::pow(10.0, -pKa[static_cast<std::size_t>(i)]);
        return t;
    };
    double somme = 0.0;
    for (int k = 0; k <= n; ++k)
        somme += terme(k);
    return terme(P) / somme;
}

// Reference: a root of f on [a, b] by the test's own bisection, 200 halvings.
double racine(const std::function<double(double)>& f, double a, double b) {
    for (int i = 0; i < 200; ++i) {
        const double m = 0.5 * (a + b);
        // f must have opposite signs at a and b. The end replaced is the one whose sign the
        // midpoint shares, so the root stays enclosed. So many halvings bring the interval down to
        // the rounding of a double, and extra passes change nothing.
        if ((f(a) > 0) == (f(m) > 0))
            a = m;
        else
            b = m;
    }
    return 0.5 * (a + b);
}

} // namespace

TEST_F(RepartitionTest, DefaultsTextsAndCodes) {
    // A study that has received no data: type, titles and bounds must already be usable, with an
    // empty matrix and an upper bound of 14.
    CRepartition r;
    EXPECT_EQ(r.GetType(), kTypeRepartition);
    EXPECT_EQ(r.GetNomAbscisse(), "pH");
    EXPECT_EQ(r.GetNomOrdonnee(), "%");
    EXPECT_EQ(r.GetCodeAbscisse(), 2);
    EXPECT_EQ(r.GetTitre(), "Courbes de répartition");
    EXPECT_EQ(r.GetMatrice().GetNbLignes(), 0);
    EXPECT_EQ(r.GetMax(), 14.0);
    struct Case {
        int type;
        const char* abscisse;
        int code;
    };
    // The name in p(...) comes from the species of pID, so type 31 also shows NH3 here although it
    // normally varies a metal. An unknown type such as 99 gives an empty name and code -1 instead
    // of failing.
    for (const Case& c : {Case{20, "p(NH3)", 6}, Case{31, "p(NH3)", 6}, Case{32, "pH", 2}, Case{40, "E", 21},
                          Case{99, "", -1}}) {
        SCOPED_TRACE(c.type);
        CRepartition e = etude(c.type, kIdAmmoniac, 23, {}, {});
        EXPECT_EQ(e.GetNomAbscisse(), c.abscisse);
        EXPECT_EQ(e.GetCodeAbscisse(), c.code);
        EXPECT_EQ(e.GetNomOrdonnee(), "- log s");
    }
    // The matrix is kept when the dialog does not hand it over.
    CRepartition e = etude(10, 1, 4, {kIdOxalate}, {{0.1, 2.0, 7.0}});
    // The id list and the ordinate are replaced while the 0 x 0 matrix passed is ignored because
    // of the last argument. The study is left with two ids and one row, so the two counts may
    // differ after such a call.
    e.SetDonnees(10, 1, 5, {kIdOxalate, kIdPhosphate}, matrice(0, 0), false);
    EXPECT_EQ(e.GetMatrice().GetNbLignes(), 1);
    EXPECT_EQ(e.GetListeID().size(), 2u);
    const CRepartition copie(e);
    EXPECT_EQ(copie.GetTypeOrdonnee(), 5);
    EXPECT_EQ(copie.GetMatrice().GetElement(0, 2), 7.0);
    EXPECT_EQ(e.Clone()->GetType(), kTypeRepartition);
}

TEST_F(RepartitionTest, ArchiveRoundTripOlderVersionAndDamage) {
    // The bounds 1.5 and 9 differ from the defaults 0 and 14, so a bound lost in the archive
    // cannot pass for a correct one.
    CRepartition r = etude(30, kIdChlorure, 22, {MakeIdCplx(kIdArgent, kIdChlorure)}, {{0.01, 9.75, 3.0}}, 1.5,
                           9.0);
    CArchive out;
    r.Serialize(out);
    CArchive in(out.Buffer());
    CRepartition lue;
    lue.Serialize(in);
    // The reader must consume exactly what the writer produced; a leftover would shift whatever is
    // stored after the study in the same stream.
    EXPECT_EQ(in.BytesLeft(), 0u);
    EXPECT_EQ(lue.GetTypeRepartition(), 30);
    EXPECT_EQ(lue.GetPID(), kIdChlorure);
    EXPECT_EQ(lue.GetTypeOrdonnee(), 22);
    EXPECT_EQ(lue.GetListeID(), r.GetListeID());
    EXPECT_EQ(lue.GetMatrice().GetElement(0, 1), 9.75);
    EXPECT_EQ(lue.GetMin(), 1.5);
    EXPECT_EQ(lue.GetMax(), 9.0);

    // Version 1 has no bounds: they read as 0 to 14.
    CArchive v1;
    // The qualified call writes the base class part alone, without the override of CRepartition.
    // The fields of version 1 are then written by hand, in stream order: version, type, pID,
    // ordinate, ids, matrix.
    static_cast<CSimulation&>(r).CSimulation::Serialize(v1);
    v1 << std::int32_t{1} << std::int32_t{20} << std::int32_t{kIdAmmoniac} << std::int32_t{5};
    WriteIntArray(v1, {MakeIdCplx(kIdCuivre, kIdAmmoniac)});
    matrice(1, 7).Serialize(v1);
    CArchive inV1(v1.Buffer());
    CRepartition ancienne;
    // Other bounds are set first, so 0 and 14 below must come from the reading itself and not from
    // values the object already had.
    ancienne.SetBornes(3.0, 4.0);
    ancienne.Serialize(inV1);
    EXPECT_EQ(ancienne.GetTypeRepartition(), 20);
    EXPECT_EQ(ancienne.GetMin(), 0.0);
    EXPECT_EQ(ancienne.GetMax(), 14.0);

    // A cut stream or a lying count raises the archive error and leaves the study as it was.
    for (std::size_t coupe : {out.Buffer().size() - 4, out.Buffer().size() - 30}) {
        CArchive tronque(std::vector<std::uint8_t>(out.Buffer().begin(),
                                                   out.Buffer().begin() + static_cast<long>(coupe)));
        CRepartition perdue;
        EXPECT_THROW(perdue.Serialize(tronque), CArchiveException);
        EXPECT_TRUE(perdue.GetListeID().empty());
    }
}

TEST_F(RepartitionTest, CollectionTextsBothWays) {
    // The value 0.001 is there for the format: it is written with an exponent, while 0.1 and 4.756
    // get three decimals.
    CRepartition r = etude(10, 1, 4, {kIdOxalate, kIdPhosphate}, {{0.1, 4.756, 0.001}, {0.01, 2.1, 7.2, 12.4}});
    CContenuRepartition contenu;
    EXPECT_TRUE(r.GetContenuCollection(contenu));
    EXPECT_EQ(contenu.listeID, "5#6");
    // Rows are separated by # and columns by $. All eight columns are written, zeros included, so
    // a row's text does not depend on how many constants it has.
    EXPECT_EQ(contenu.matrice.substr(0, contenu.matrice.find('#')), "0.100$4.756$1.000E-003$0.000$0.000$0.000$0.000$0.000");
    CRepartition lue;
    lue.SetContenuCollection(contenu);
    EXPECT_EQ(lue.GetListeID(), r.GetListeID());
    ASSERT_EQ(lue.GetMatrice().GetNbLignes(), 2);
    EXPECT_EQ(lue.GetMatrice().GetNbColonnes(), 8);
    EXPECT_DOUBLE_EQ(lue.GetMatrice().GetElement(0, 1), 4.756);
    EXPECT_DOUBLE_EQ(lue.GetMatrice().GetElement(0, 2), 0.001);
    EXPECT_DOUBLE_EQ(lue.GetMatrice().GetElement(1, 3), 12.4);

    struct Case {
        const char* nom;
        int type;
        const char* ids;
        const char* valeurs;
        int lignes;
        std::vector<double> ligne0;
    };
    // The id list sets the number of rows, not the matrix text: no id gives no row even with
    // values present, and two ids with a single row of text give a second row of zeros. In
    // "menteur", "0,5" reads as 0 because the number stops at the comma, "abc" reads as 0, and 2
    // keeps its place in the third column.
    const Case cases[] = {
        // Type 10 reads five columns; the rest stay 0.
        {"acide", 10, "5#6#7", "1$2$3$4$5$6$7$8#1#1", 3, {1, 2, 3, 4, 5, 0, 0, 0}},
        {"complexes", 20, "20003", "0.1$4.1$7.6$10.5$12.6$0$0$9", 1, {0.1, 4.1, 7.6, 10.5, 12.6, 0, 0, 9}},
        {"vide", 10, "", "1$2", 0, {}},
        // Fewer rows than ids, short rows, words and a decimal comma (which ends the number).
        {"menteur", 30, "1#2", "0,5$abc$2", 2, {0, 0, 2, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        CContenuRepartition t;
        t.typeRepartition = static_cast<std::int16_t>(c.type);
        t.listeID = c.ids;
        t.matrice = c.valeurs;
        CRepartition e;
        e.SetContenuCollection(t);
        ASSERT_EQ(e.GetMatrice().GetNbLignes(), c.lignes);
        EXPECT_EQ(static_cast<int>(e.GetListeID().size()), c.lignes);
        for (std::size_t j = 0; j < c.ligne0.size(); ++j)
            EXPECT_DOUBLE_EQ(e.GetMatrice().GetElement(0, static_cast<int>(j)), c.ligne0[j]) << j;
        // In the cases with several rows the last one has at most one value in the text, so its
        // second column must have been filled with 0.
        if (c.lignes > 1) {
            EXPECT_EQ(e.GetMatrice().GetElement(c.lignes - 1, 1), 0.0);
        }
    }
}

TEST_F(RepartitionTest, AcidFractionsMatchTheDissociationConstants) {
    struct Case {
        int id;
        std::vector<double> pKa;
    };
    // One and four protons, beside the two and three of the fixture's acids, so the formula is
    // tested from the shortest to the longest list of forms.
    espece(50, {"A-", "HA"});
    espece(51, {"A4-", "HA3-", "H2A2-", "H3A-", "H4A"});
    for (const Case& c : {Case{50, {4.76}}, Case{kIdOxalate, {2.0, 7.0}}, Case{kIdPhosphate, {2.1, 7.2, 12.4}},
                          Case{51, {2.0, 2.7, 6.2, 10.3}}}) {
        SCOPED_TRACE(c.id);
        std::vector<double> ligne{0.1};
        ligne.insert(ligne.end(), c.pKa.begin(), c.pKa.end());
        CRepartition r = etude(10, 1, 4, {c.id}, {ligne});
        CDataGraphe g;
        EXPECT_EQ(r.TracerGraphe(g), 0);
        const int n = static_cast<int>(c.pKa.size());
        ASSERT_EQ(g.m_courbes.GetSize(), n + 1);
        // 200 equal steps, so 0.07 pH unit from 0 to 14. The last abscissa is compared exactly: it
        // must be the upper bound itself, with no drift from adding steps.
        ASSERT_EQ(points(g, 0).GetCount(), 201);
        EXPECT_EQ(points(g, 0).m_points[200].m_x, 14.0);
        for (int j = 0; j < 201; j += 7) {
            double somme = 0.0;
            const double x = points(g, 0).m_points[j].m_x;
            // The curve index is the number of protons, in the order of the formulas in the base.
            // The sum checks that the forms share one denominator, which a wrong single curve
            // would break.
            for (int P = 0; P <= n; ++P) {
                const double y = points(g, P).m_points[j].m_y;
                EXPECT_NEAR(y, 100.0 * alphaAcide(c.pKa, P, x), 1e-9) << "P " << P << " pH " << x;
                somme += y;
            }
            EXPECT_NEAR(somme, 100.0, 1e-9);
        }
    }
    // The diprotic acid crosses 50 % at each pKa; ordinate 5 gives the percentages x c x 0.01.
    CRepartition r = etude(10, 1, 5, {kIdOxalate}, {{0.1, 2.0, 7.0}});
    CDataCourbe courbe;
    // Equal bounds give a single point, a way to compute one abscissa without a graph. At pH 7,
    // equal to the second pKa, HC2O4- holds almost half of the 0.1 mol/L, so about 0.05 is
    // expected.
    r.CalculAcideBase(courbe, 1, 2, 7.0, 7.0, 5, {0.1, 2.0, 7.0});
    ASSERT_EQ(courbe.GetCourbe(0).GetCount(), 1);
    EXPECT_NEAR(courbe.GetCourbe(0).m_points[0].m_y, 0.1 * alphaAcide({2.0, 7.0}, 1, 7.0), 1e-12);
    CDataCourbe deux;
    // At pH 2, the first pKa, H2C2O4 is at 49.99975 % and not exactly 50, because a trace of C2O4
    // 2- exists too; the tolerance of 0.01 allows for it.
    r.CalculAcideBase(deux, 2, 2, 2.0, 2.0, 4, {0.1, 2.0, 7.0});
    EXPECT_NEAR(deux.GetCourbe(0).m_points[0].m_y, 50.0, 0.01);
}

TEST_F(RepartitionTest, ComplexesAgainstTheLigandOrMetalBalance) {
    const int cuivre = MakeIdCplx(kIdCuivre, kIdAmmoniac);
    // Type 20 draws the free metal and the complexes with log beta > 0 only.
    {
        // The base holds four ammine complexes of copper, but the row gives one positive constant:
        // the curves follow the row, and the base supplies the names.
        CRepartition r = etude(20, kIdAmmoniac, 4, {cuivre}, {{0.01, 4.1, 0.0}});
        CDataGraphe g;
        r.TracerGraphe(g);
        ASSERT_EQ(g.m_courbes.GetSize(), 2);
        EXPECT_EQ(g.m_courbes[0].GetLegende().GetNom(), "Cu2+");
        // Point 80 lies at pNH3 5.6. There b1 L = 10^(4.1 - 5.6) = 0.0316, so free copper is near
        // 96.9 % and the first complex near 3.1 %.
        const double x = points(g, 0).m_points[80].m_x;
        const double L = std::pow(10.0, -x);
        const double b1 = std::pow(10.0, 4.1);
        EXPECT_NEAR(points(g, 0).m_points[80].m_y, 100.0 / (1 + b1 * L), 1e-9);
        EXPECT_NEAR(points(g, 1).m_points[80].m_y, 100.0 * b1 * L / (1 + b1 * L), 1e-9);
    }
    // Type 21 with two complexes: the ligand balance c = L + M (b1 L + 2 b2 L^2) is a quadratic.
    {
        const double c = 0.02;
        const double b1 = std::pow(10.0, 3.3);
        const double b2 = std::pow(10.0, 7.2);
        // Here the abscissa is the free metal and the total c is that of the ligand, so the free
        // ligand is an unknown to solve for at each point, unlike type 20 where it is read from
        // the abscissa.
        CRepartition r = etude(21, kIdArgent, 5, {MakeIdCplx(kIdArgent, kIdAmmoniac)}, {{c, 3.3, 7.2}}, 0.0, 8.0);
        CDataGraphe g;
        r.TracerGraphe(g);
        ASSERT_EQ(g.m_courbes.GetSize(), 3);
        EXPECT_EQ(g.m_courbes[0].GetLegende().GetNom(), "NH3");
        for (int j = 0; j < 201; j += 10) {
            const double x = points(g, 0).m_points[j].m_x;
            const double M = std::pow(10.0, -x);
            const double a = 2 * b2 * M;
            const double bb = 1 + b1 * M;
            // The positive root of a L^2 + bb L - c = 0; the other one is negative and has no
            // meaning. At pAg 0, L is about 8.8e-6 for c = 0.02.
            const double L = (-bb + std::sqrt(bb * bb + 4 * a * c)) / (2 * a);
            // Compared as a ratio because the free ligand varies by orders of magnitude over the
            // axis; an absolute tolerance would accept any small value. Curve 2 is the
            // concentration of the complex itself, not of the ligand it holds.
            EXPECT_NEAR(points(g, 0).m_points[j].m_y / L, 1.0, 1e-6) << x;
            EXPECT_NEAR(points(g, 2).m_points[j].m_y / (b2 * M * L * L), 1.0, 1e-6) << x;
        }
    }
    // Type 21 with four complexes, against the test's own root of the balance; the ligand shares sum to 100.
    {
        const double c = 0.1;
        const std::vector<double> logB{4.1, 7.6, 10.5, 12.6};
        CRepartition r = etude(21, kIdCuivre, 4, {cuivre}, {{c, 4.1, 7.6, 10.5, 12.6}}, 0.0, 10.0);
        CDataGraphe g;
        r.TracerGraphe(g);
        ASSERT_EQ(g.m_courbes.GetSize(), 5);
        for (int j = 0; j < 201; j += 20) {
            const double x = points(g, 0).m_points[j].m_x;
            const double M = std::pow(10.0, -x);
            // The balance equals c at l = 0 and is negative at l = c, since the complexes take
            // some ligand, so [0, c] always encloses the root.
            const double L = racine(
                [&](double l) {
                    double s = l;
                    for (int k = 1; k <= 4; ++k)
                        s += k * std::pow(10.0, logB[static_cast<std::size_t>(k - 1)]) * M * std::pow(l, k);
                    return c - s;
                },
                0.0, c);
            EXPECT_NEAR(points(g, 0).m_points[j].m_y, 100.0 * L / c, 1e-6) << x;
            // The shares are those of the ligand: the complex with k ligands must count k times,
            // otherwise the sum falls below 100.
            double somme = 0.0;
            for (int P = 0; P <= 4; ++P)
                somme += points(g, P).m_points[j].m_y;
            EXPECT_NEAR(somme, 100.0, 1e-6) << x;
        }
    }
    // No ligand at all: the free ligand is 0 and nothing is divided by it.
    CRepartition vide = etude(21, kIdCuivre, 5, {cuivre}, {{0.0, 4.1}});
    CDataGraphe g;
    vide.TracerGraphe(g);
    // An exact comparison, which a NaN from 0 / 0 would fail as well.
    EXPECT_EQ(points(g, 0).m_points[10].m_y, 0.0);
}

TEST_F(RepartitionTest, PrecipitationAgainstKsAndTheMassBalances) {
    // AgCl (m = n = 1) against pCl: s = c until the precipitate forms, then Ks / [Cl-] (1 + sum beta_j [Cl-]^j).
    {
        const double c = 0.01;
        const double Ks = std::pow(10.0, -9.75);
        CRepartition r = etude(30, kIdChlorure, 22, {MakeIdCplx(kIdArgent, kIdChlorure)}, {{c, 9.75, 3.0, 5.0}});
        CDataGraphe g;
        r.TracerGraphe(g);
        ASSERT_EQ(g.m_courbes.GetSize(), 1);
        EXPECT_EQ(g.m_courbes[0].GetLegende().GetNom(), "s(Ag+)");
        for (int j = 0; j < 201; j += 5) {
            const double x = points(g, 0).m_points[j].m_x;
            const double L = std::pow(10.0, -x);
            const double D = 1 + 1e3 * L + 1e5 * L * L;
            // D is the ratio of total dissolved silver to free silver. The solid exists if free
            // silver without it, c / D, would exceed Ks / L. At pCl 2, D = 1 + 10 + 10 = 21 and
            // the product 4.8e-6 is above Ks = 1.8e-10, so s = 1.8e-8 x 21 = 3.7e-7.
            const double attendu = L * c / D > Ks ? Ks / L * D : c;
            EXPECT_NEAR(points(g, 0).m_points[j].m_y / attendu, 1.0, 1e-9) << x;
        }
    }
    // Ag2CrO4 (m = 2, n = 1): with the precipitate [Ag+] = sqrt(Ks / [CrO4 2-]).
    {
        CRepartition r = etude(30, kIdChromate, 5, {MakeIdCplx(kIdArgent, kIdChromate)}, {{0.01, 11.9}});
        CDataCourbe courbe;
        // The arguments after the curve are the cation and ligand coefficients, then the form, 0
        // being the free ion. The expected value at pCrO4 2 is sqrt(10^-11.9 / 10^-2) = 1.1e-5.
        r.CalculPrecipitation(courbe, 2, 1, 0, 2.0, 2.0, 5, {0.01, 11.9});
        EXPECT_NEAR(courbe.GetCourbe(0).m_points[0].m_y, std::sqrt(std::pow(10.0, -11.9) / 1e-2), 1e-15);
        CDataCourbe libre; // no precipitate at pCrO4 10: all the silver is free
        // With all the silver free, [Ag+]^2 [CrO4 2-] = 1e-4 x 1e-10 = 1e-14, below Ks = 1.3e-12,
        // so no solid forms. Squaring the silver matters: the exponent comes from the cation
        // coefficient.
        r.CalculPrecipitation(libre, 2, 1, 0, 10.0, 10.0, 5, {0.01, 11.9});
        EXPECT_NEAR(libre.GetCourbe(0).m_points[0].m_y, 0.01, 1e-15);
    }
    // PbI2 (m = 1, n = 2) against pPb: with the precipitate [I-] = sqrt(Ks / [Pb2+]).
    {
        CRepartition r = etude(31, kIdPlomb, 5, {MakeIdCplx(kIdPlomb, kIdIodure)}, {{0.01, 8.0}});
        CDataCourbe courbe;
        r.CalculPrecipitation(courbe, 1, 2, 0, 2.0, 2.0, 5, {0.01, 8.0});
        // Ks / [Pb2+] = 1e-8 / 1e-2 = 1e-6, whose square root is 1e-3. At pPb 6 below, 1e-6 x
        // (1e-2)^2 = 1e-10 stays under Ks and the iodide keeps its total 0.01.
        EXPECT_NEAR(courbe.GetCourbe(0).m_points[0].m_y, 1e-3, 1e-15);
        CDataCourbe libre;
        r.CalculPrecipitation(libre, 1, 2, 0, 6.0, 6.0, 5, {0.01, 8.0});
        EXPECT_NEAR(libre.GetCourbe(0).m_points[0].m_y, 0.01, 1e-8);
    }
    // Type 31 with complexes: the solubility is the dissolved ligand, L + sum(j beta_j [M] L^j).
    {
        const double c = 0.05;
        const std::vector<double> ligne{c, 4.8, 1.6, 1.8};
        CRepartition r = etude(31, kIdPlomb, 22, {MakeIdCplx(kIdPlomb, kIdChlorure)}, {ligne}, 0.0, 6.0);
        CDataGraphe g;
        r.TracerGraphe(g);
        ASSERT_EQ(g.m_courbes.GetSize(), 1);
        const double b1 = std::pow(10.0, 1.6);
        const double b2 = std::pow(10.0, 1.8);
        const double Ks = std::pow(10.0, -4.8);
        for (int j = 0; j < 201; j += 10) {
            const double x = points(g, 0).m_points[j].m_x;
            const double M = std::pow(10.0, -x);
            // The free ligand if everything stays dissolved; in that case the dissolved total is c
            // itself, whatever the complexes.
            double L = racine([&](double l) { return c - l - M * (b1 * l + 2 * b2 * l * l); }, 0.0, c);
            double s = c;
            // Tested with the free ligand of the fully dissolved solution. Once the solid exists,
            // the free ligand follows from Ks instead of the balance, and the solubility adds the
            // ligand held in complexes, counted twice for the second one.
            if (M * L * L > Ks) {
                L = std::sqrt(Ks / M);
                s = L + M * (b1 * L + 2 * b2 * L * L);
            }
            EXPECT_NEAR(points(g, 0).m_points[j].m_y / s, 1.0, 1e-4) << x;
        }
    }
    // Fe(OH)3 against pH: [OH-] = 10^(pH - 14); s = Ks / [OH-]^3 x (1 + beta1 [OH-]) once it precipitates.
    {
        const double c = 0.01;
        CRepartition r = etude(32, 2, 23, {MakeIdCplx(kIdFer, kIdHydroxyde)}, {{c, 38.0, 11.0}});
        CDataGraphe g;
        r.TracerGraphe(g);
        EXPECT_EQ(g.m_courbes[0].GetLegende().GetNom(), "-log s(Fe3+)");
        for (int j = 0; j < 201; j += 10) {
            const double x = points(g, 0).m_points[j].m_x;
            // The ligand is HO-, so its concentration grows with the abscissa, contrary to the
            // other types where the abscissa is a cologarithm of the varied species.
            const double L = std::pow(10.0, x - 14.0);
            const double D = 1 + 1e11 * L;
            // At pH 7, [HO-] = 1e-7 and D is about 1e4, so s = 1e-38 / 1e-21 x 1e4 = 1e-13 and the
            // curve stands at 13. In very acid solution nothing precipitates, s = c = 0.01 and the
            // curve stands at 2.
            const double s = L * L * L * c / D > 1e-38 ? 1e-38 / (L * L * L) * D : c;
            EXPECT_NEAR(points(g, 0).m_points[j].m_y, -std::log10(s), 1e-9) << x;
        }
    }
}

TEST_F(RepartitionTest, PrecipitateCurveFollowsTheOrdinate) {
    const int agcl = MakeIdCplx(kIdArgent, kIdChlorure);
    const std::vector<double> ligne{0.01, 9.75, 3.0, 5.0};
    // Ordinate 5: free metal and the two complexes; ordinate 8 adds the precipitate, c - s or 0.
    CRepartition cinq = etude(30, kIdChlorure, 5, {agcl}, {ligne});
    CDataGraphe g5;
    cinq.TracerGraphe(g5);
    EXPECT_EQ(g5.m_courbes.GetSize(), 3);
    CRepartition huit = etude(30, kIdChlorure, 8, {agcl}, {ligne});
    CDataGraphe g8;
    huit.TracerGraphe(g8);
    // The solid comes first, before the free metal, and shifts the other curves by one compared
    // with ordinate 5.
    ASSERT_EQ(g8.m_courbes.GetSize(), 4);
    EXPECT_EQ(g8.m_courbes[0].GetLegende().GetNom(), "AgCl(s)");
    CRepartition s = etude(30, kIdChlorure, 22, {agcl}, {ligne});
    CDataGraphe gs;
    s.TracerGraphe(gs);
    bool precipite = false;
    bool libre = false;
    // Both graphs use the same bounds and sampling, so equal indices mean equal pCl. The test s <
    // 0.01 works as a sign of precipitation because the solubility is then limited by Ks, and
    // equals the total otherwise.
    for (int j = 0; j < 201; ++j) {
        const double solide = points(g8, 0).m_points[j].m_y;
        const double solubilite = points(gs, 0).m_points[j].m_y;
        if (solubilite < 0.01) {
            precipite = true;
            EXPECT_NEAR(solide, 0.01 - solubilite, 1e-15);
        } else {
            libre = true;
            EXPECT_EQ(solide, 0.0);
        }
        // Percentages of the metal sum to 100 with the precipitate.
    }
    // Both regimes must be met, or one branch of the loop would never be checked. The change comes
    // near pCl 7.75, where 10^-7.75 x 0.01 equals Ks.
    EXPECT_TRUE(precipite);
    EXPECT_TRUE(libre);
    // In percentages the solid is also drawn, and the four curves must add up to the total metal
    // whether or not there is a precipitate.
    CRepartition pc = etude(30, kIdChlorure, 4, {agcl}, {ligne});
    CDataGraphe gp;
    pc.TracerGraphe(gp);
    for (int j = 0; j < 201; j += 9) {
        double somme = 0.0;
        for (int i = 0; i < 4; ++i)
            somme += points(gp, i).m_points[j].m_y;
        EXPECT_NEAR(somme, 100.0, 1e-9) << j;
    }
}

TEST_F(RepartitionTest, SamplingEndsForEqualAndReversedBounds) {
    CDataCourbe une;
    CRepartition r;
    // The sampling must stop after one point when the step is zero, instead of looping on the same
    // abscissa.
    r.CalculAcideBase(une, 0, 1, 3.0, 3.0, 4, {0.1, 4.0});
    EXPECT_EQ(une.GetCourbe(0).GetCount(), 1);
    CDataGraphe g;
    // Reversed bounds are not reordered: the study still creates its three curves and reports no
    // failure, but they hold no point.
    CRepartition inverse = etude(10, 1, 4, {kIdOxalate}, {{0.1, 2.0, 7.0}}, 14.0, 0.0);
    EXPECT_EQ(inverse.TracerGraphe(g), 0);
    ASSERT_EQ(g.m_courbes.GetSize(), 3);
    EXPECT_EQ(points(g, 0).GetCount(), 0);
    // Ordinates without a computation give curves without points.
    CRepartition sept = etude(10, 1, 7, {kIdOxalate}, {{0.1, 2.0, 7.0}});
    CDataGraphe g7;
    sept.TracerGraphe(g7);
    EXPECT_EQ(points(g7, 0).GetCount(), 0);
}

TEST_F(RepartitionTest, AxisRangesPerOrdinate) {
    struct Case {
        int ordonnee;
        std::vector<std::vector<double>> lignes;
        double ymin, ymax;
    };
    // The concentration scales end at the largest total of the rows, 0.3 for 0.1 and 0.3. The
    // logarithmic ones leave one unit of margin: for 0.01, -log s starts at 2 - 1 = 1 and log s
    // ends at -2 + 1 = -1. Without a usable total the logarithm counts as 0, hence the limits 1
    // and -1.
    const Case cases[] = {
        {4, {{0.1}}, 0.0, 100.0},
        {5, {{0.1}, {0.3}}, 0.0, 0.3},
        {22, {{0.1}}, 0.0, 0.1},
        {23, {{0.01}}, 1.0, 14.0},
        {24, {{0.01}}, -14.0, -1.0},
        // Without a positive total the logarithmic ranges stay finite.
        {7, {{0.0}}, -14.0, 1.0},
        {6, {}, -1.0, 14.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ordonnee);
        // Id 1 is not in the base: the ranges come from the matrix and the bounds, and need no
        // species.
        std::vector<int> ids(c.lignes.size(), 1);
        CRepartition r = etude(10, 1, c.ordonnee, ids, c.lignes, 2.0, 12.0);
        double xmin, xmax, ymin, ymax;
        r.GetBornes(xmin, xmax, ymin, ymax);
        EXPECT_EQ(xmin, 2.0);
        EXPECT_EQ(xmax, 12.0);
        EXPECT_NEAR(ymin, c.ymin, 1e-12);
        EXPECT_NEAR(ymax, c.ymax, 1e-12);
    }
}

// A total that no double holds (read from a file made elsewhere) reaches the imposed scale as infinity: its
// power of ten is none, and computing it must not convert an infinite logarithm to an int.
TEST_F(RepartitionTest, AnInfiniteTotalGivesAScaleWithoutDecade) {
    CRepartition r = etude(10, 1, 5, {kIdOxalate}, {{INFINITY, 2.0, 7.0}});
    CDataGraphe g;
    // Registers the study as awaited by the graph, so that drawing also sets up the axes.
    g.AddSimulation(r.GetID());
    r.TracerGraphe(g);
    EXPECT_EQ(g.GetAxeY().m_echelle.m_maximum, INFINITY);
    EXPECT_EQ(g.GetAxeY().m_echelle.m_decade, 0);
    // The abscissa keeps its normal decade, 1 for a maximum of 14, so the infinite total affects
    // just its own axis.
    EXPECT_EQ(g.GetAxeX().m_echelle.m_decade, 1);
}

TEST_F(RepartitionTest, FreshGraphSetUpAndReplotKeepingLegends) {
    CRepartition r = etude(10, 1, 4, {kIdOxalate}, {{0.1, 2.0, 7.0}});
    CDataGraphe g;
    g.AddSimulation(r.GetID());
    // A label placed before the drawing, to check below that the set-up of a fresh graph clears
    // what it contained.
    g.GetConstruction().AddLabel(1, 2, "A", true, 0, 3);
    EXPECT_EQ(r.TracerGraphe(g), 0);
    EXPECT_EQ(g.m_proprietaireAxes, 0);
    EXPECT_EQ(g.GetTitre(), "Courbes de répartition");
    EXPECT_EQ(g.GetAxeX().GetTitre(), "pH");
    EXPECT_EQ(g.GetAxeY().GetTitre(), "%");
    EXPECT_EQ(g.GetAxeX().m_grandeur, 2);
    EXPECT_EQ(g.GetAxeY().m_grandeur, 4);
    EXPECT_EQ(g.GetAxeY().m_echelle.m_mode, CEchelle::kImposee);
    EXPECT_EQ(g.GetAxeY().m_echelle.m_maximum, 100.0);
    EXPECT_EQ(g.GetAxeX().m_echelle.m_decade, 1);
    EXPECT_EQ(g.GetConstruction().m_nbLabels, 0);
    // Drawing must also withdraw the study from the awaited list; the next call depends on it to
    // leave the graph alone.
    EXPECT_FALSE(g.IsSimulationPending(r.GetID()));
    ASSERT_EQ(g.m_courbes.GetSize(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(g.m_courbes[i].m_proprietaire, 7);
        EXPECT_EQ(g.m_courbes[i].GetLegende().m_couleurTrait, GetCouleurCourbe(i));
    }
    EXPECT_EQ(g.m_courbes[2].GetLegende().GetNom(), "H2C2O4");

    // Not waiting for this study: nothing changes.
    g.m_courbes[1].GetLegende().SetNom("Perso");
    EXPECT_EQ(r.TracerGraphe(g), 0);
    EXPECT_EQ(g.m_courbes[1].GetLegende().GetNom(), "Perso");
    // A new pass: every curve goes, the saved legends are reused by position, new curves get defaults.
    g.m_courbes.Add(std::make_unique<CDataCourbe>(0));
    // Saves the legends and marks the studies as awaited again, which the check on simulation 7
    // confirms.
    g.PrepareRedraw(true, false, -1);
    g.m_proprietaireAxes = 0;
    // Another study with the same id 7 and one more form, to separate what comes from the saved
    // legends from what comes from the study.
    CRepartition phosphate = etude(10, 1, 4, {kIdPhosphate}, {{0.1, 2.1, 7.2, 12.4}});
    EXPECT_TRUE(g.IsSimulationPending(7));
    EXPECT_EQ(phosphate.TracerGraphe(g), 0);
    ASSERT_EQ(g.m_courbes.GetSize(), 4);
    EXPECT_EQ(g.m_courbes[1].GetLegende().GetNom(), "Perso");
    // The name stays at its position although this curve now shows H2PO4-: saved legends are not
    // matched to species. The fourth curve has an empty name, not H3PO4, but it does have points.
    EXPECT_EQ(g.m_courbes[2].GetLegende().GetNom(), "H2C2O4");
    EXPECT_EQ(g.m_courbes[3].GetLegende().GetNom(), "");
    EXPECT_GT(g.m_courbes[3].GetCourbe(0).GetCount(), 0);
}

TEST_F(RepartitionTest, CountsEntriesWithoutComputationAndSharesTheSolubilityColour) {
    // An id the base lacks: the others drawn alone would take its curves' places, so nothing is drawn.
    CRepartition r = etude(10, 1, 4, {999, kIdOxalate}, {{0.1}, {0.1, 2.0, 7.0}});
    CDataGraphe g;
    // The return value counts the entries that could not be computed. It is 1 here, and the valid
    // oxalate entry is not drawn either.
    EXPECT_EQ(r.TracerGraphe(g), 1);
    EXPECT_EQ(g.m_courbes.GetSize(), 0);
    // Type 40 has an abscissa name but no calculation, so both entries are counted although their
    // species exist.
    CRepartition e = etude(40, 1, 4, {kIdOxalate, kIdPhosphate}, {{0.1}, {0.1}});
    CDataGraphe ge;
    EXPECT_EQ(e.TracerGraphe(ge), 2);
    EXPECT_EQ(ge.m_courbes.GetSize(), 0);

    CRepartition s = etude(30, kIdChlorure, 24, {MakeIdCplx(kIdArgent, kIdChlorure), MakeIdCplx(kIdPlomb, kIdChlorure)},
                           {{0.01, 9.75}, {0.01, 4.8}});
    CDataGraphe gs;
    EXPECT_EQ(s.TracerGraphe(gs), 0);
    // A solubility ordinate gives one curve per entry, whatever the number of complexes.
    ASSERT_EQ(gs.m_courbes.GetSize(), 2);
    // Both curves take colour 1 whatever their position, unlike the form curves, whose colour
    // follows their index.
    EXPECT_EQ(gs.m_courbes[0].GetLegende().m_couleurTrait, GetCouleurCourbe(1));
    EXPECT_EQ(gs.m_courbes[1].GetLegende().m_couleurTrait, GetCouleurCourbe(1));
    EXPECT_EQ(gs.m_courbes[1].GetLegende().GetNom(), "log s(Pb2+)");
    // On a replot both take saved legend 0.
    gs.m_courbes[0].GetLegende().SetNom("Mine");
    gs.PrepareRedraw(true, false, -1);
    gs.AddSimulation(7);
    gs.m_proprietaireAxes = 0;
    s.TracerGraphe(gs);
    EXPECT_EQ(gs.m_courbes[1].GetLegende().GetNom(), "Mine");
}

TEST_F(RepartitionTest, StudentModeHidesNamesExceptFreeIonsAndSolubilities) {
    SetUserMode(kModeEleve);
    const int agcl = MakeIdCplx(kIdArgent, kIdChlorure);
    CRepartition p = etude(30, kIdChlorure, 8, {agcl}, {{0.01, 9.75, 3.0, 5.0}});
    // The value is a set of flags: 2 and 3 hide the names in this test and 1 does not, so the flag
    // worth 2 is the one that counts.
    p.LoadCache(2);
    CDataGraphe g;
    p.TracerGraphe(g);
    ASSERT_EQ(g.m_courbes.GetSize(), 4);
    EXPECT_EQ(g.m_courbes[0].GetLegende().GetNom(), "Caché");
    // The free metal keeps its name while the solid before it and the complex after it are hidden.
    EXPECT_EQ(g.m_courbes[1].GetLegende().GetNom(), "Ag+");
    EXPECT_EQ(g.m_courbes[2].GetLegende().GetNom(), "Caché");
    CRepartition a = etude(10, 1, 4, {kIdOxalate}, {{0.1, 2.0, 7.0}});
    a.LoadCache(3);
    CDataGraphe ga;
    a.TracerGraphe(ga);
    // Curve 0 is C2O4 2-, a fully deprotonated ion, and it is hidden all the same: the exception
    // for free ions does not extend to acid-base studies.
    EXPECT_EQ(ga.m_courbes[0].GetLegende().GetNom(), "Caché");
    CRepartition s = etude(30, kIdChlorure, 22, {agcl}, {{0.01, 9.75}});
    s.LoadCache(2);
    CDataGraphe gs;
    s.TracerGraphe(gs);
    EXPECT_EQ(gs.m_courbes[0].GetLegende().GetNom(), "s(Ag+)");
    // Flag 1 alone hides no name; teacher mode hides nothing.
    a.LoadCache(1);
    CDataGraphe g1;
    a.TracerGraphe(g1);
    EXPECT_EQ(g1.m_courbes[0].GetLegende().GetNom(), "C2O4 2-");
    SetUserMode(kModeProf);
    a.LoadCache(2);
    CDataGraphe gp;
    a.TracerGraphe(gp);
    EXPECT_EQ(gp.m_courbes[0].GetLegende().GetNom(), "C2O4 2-");
}

TEST_F(RepartitionTest, ResultsTableFromAFreshGraph) {
    std::vector<std::vector<std::string>> titresRecus;
    int lignesRecues = 0;
    // The callback captures local variables by reference, so the former presenter must be put back
    // before the test returns; a later call would otherwise use destroyed variables.
    const PresentateurResultats precedent = SetPresentateurResultats([&](const std::vector<std::string>& t, const matrice& v) {
        titresRecus.push_back(t);
        lignesRecues = v.GetNbLignes();
        return true;
    });
    std::vector<std::string> titres{"vieux"};
    matrice valeurs(2, 2);
    CRepartition vide;
    // Without curves the study returns false and does not call the presenter.
    EXPECT_FALSE(vide.AfficherResultats(titres, valeurs));
    EXPECT_TRUE(titresRecus.empty());

    CRepartition r = etude(10, 1, 4, {kIdOxalate}, {{0.1, 2.0, 7.0}});
    EXPECT_TRUE(r.AfficherResultats(titres, valeurs));
    // The title and the 2 x 2 matrix given at the start must be replaced, not extended. The
    // abscissa takes the first column and the forms follow in curve order.
    EXPECT_EQ(titres, (std::vector<std::string>{"pH", "C2O4 2-", "HC2O4-", "H2C2O4"}));
    ASSERT_EQ(valeurs.GetNbLignes(), 201);
    ASSERT_EQ(valeurs.GetNbColonnes(), 4);
    EXPECT_EQ(lignesRecues, 201);
    EXPECT_EQ(valeurs.GetElement(200, 0), 14.0);
    EXPECT_NEAR(valeurs.GetElement(100, 1) + valeurs.GetElement(100, 2) + valeurs.GetElement(100, 3), 100.0, 1e-9);
    SetPresentateurResultats(precedent);
    // The same study now returns false, so the result depends on the presenter in place and not
    // just on having curves to show.
    EXPECT_FALSE(r.AfficherResultats(titres, valeurs));
}

// The forms of one entry are computed together along the abscissa: each curve must still be, point for point,
// the one its form gives alone.
TEST_F(RepartitionTest, EveryCurveOfAnEntryIsItsFormComputedAlone) {
    struct Case {
        int type;
        int pID;
        int ordonnee;
        int id;
        std::vector<double> ligne;
    };
    const int cuivre = MakeIdCplx(kIdCuivre, kIdAmmoniac);
    const int chlorure = MakeIdCplx(kIdPlomb, kIdChlorure);
    // The precipitation cases use ordinates 4 and 8, which draw the solid. Ordinate 5 leaves it
    // out, and the list of forms built below would then have one entry too many.
    const Case cases[] = {
        {10, 1, 4, kIdPhosphate, {0.1, 2.1, 7.2, 12.4}},
        {10, 1, 5, kIdOxalate, {0.1, 2.0, 7.0}},
        {20, kIdAmmoniac, 4, cuivre, {0.01, 4.1, 7.6, 10.5, 12.6}},
        {21, kIdCuivre, 4, cuivre, {0.1, 4.1, 7.6, 10.5, 12.6}},
        {21, kIdCuivre, 5, cuivre, {0.1, 4.1, 7.6, 10.5, 12.6}},
        {30, kIdChlorure, 4, chlorure, {0.01, 4.8, 1.6, 1.8}},
        {31, kIdPlomb, 4, chlorure, {0.1, 4.8, 1.6, 1.8}},
        {31, kIdPlomb, 8, chlorure, {0.1, 4.8, 1.6, 1.8}},
        {32, 2, 4, MakeIdCplx(kIdFer, kIdHydroxyde), {0.01, 38.0, 11.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " ordinate " << c.ordonnee);
        CRepartition r = etude(c.type, c.pID, c.ordonnee, {c.id}, {c.ligne}, 0.0, 12.0);
        CDataGraphe g;
        EXPECT_EQ(r.TracerGraphe(g), 0);
        ASSERT_GE(g.m_courbes.GetSize(), 2);
        // The forms drawn, in the order of the curves.
        std::vector<int> formes;
        if (c.type == 10) {
            for (int P = 0; P < static_cast<int>(c.ligne.size()); ++P) // c then one pKa per proton
                formes.push_back(P);
        } else if (c.type < 30) {
            // The constant of the complex with P ligands is in column P, after the total. Form 0,
            // the free species, is drawn without needing a constant.
            for (int P = 0; P <= 6; ++P)
                if (P == 0 || (P < static_cast<int>(c.ligne.size()) && c.ligne[static_cast<std::size_t>(P)] > 0.0))
                    formes.push_back(P);
        } else {
            // Column 1 holds pKs here, so the constant of complex f is in column f + 1: for {0.01,
            // 4.8, 1.6, 1.8}, complexes 1 and 2 use 1.6 and 1.8. The solid and the free species
            // need no constant.
            for (int f = CRepartition::kFormePrecipite; f <= 6; ++f)
                if (f <= 0 || (f + 1 < static_cast<int>(c.ligne.size()) && c.ligne[static_cast<std::size_t>(f + 1)] > 0.0))
                    formes.push_back(f);
        }
        ASSERT_EQ(g.m_courbes.GetSize(), static_cast<int>(formes.size()));
        // Used in the precipitation branch alone. For type 10 the id is that of a species, so this
        // pointer must not be followed there.
        const CDataCplx* cplx = m_base.GetCplxListe()->GetById(c.id);
        for (std::size_t k = 0; k < formes.size(); ++k) {
            CDataCourbe seule;
            std::vector<double> ligne = c.ligne;
            // Padded to the eight columns of the study's matrix, so the direct call receives the
            // same row as the drawing.
            ligne.resize(8, 0.0);
            if (c.type == 10)
                r.CalculAcideBase(seule, formes[k], static_cast<int>(c.ligne.size()) - 1, 0.0, 12.0, c.ordonnee, ligne);
            else if (c.type < 30)
                r.CalculComplexation(seule, formes[k], 0.0, 12.0, c.ordonnee, ligne);
            else
                r.CalculPrecipitation(seule, cplx->m_coeffCationPcpt, cplx->m_coeffLigandPcpt, formes[k], 0.0, 12.0,
                                      c.ordonnee, ligne);
            const CCourbe& tracee = points(g, static_cast<int>(k));
            const CCourbe& attendue = seule.GetCourbe(0);
            ASSERT_EQ(tracee.GetCount(), attendue.GetCount()) << "form " << formes[k];
            // Guards against two empty curves passing as equal.
            EXPECT_GT(tracee.GetCount(), 0) << "form " << formes[k];
            for (int j = 0; j < tracee.GetCount(); ++j) {
                // Compared without tolerance: computing the forms together may save work but must
                // give the same doubles. A faster method that changes the order of the operations
                // could fail here by rounding alone.
                EXPECT_EQ(tracee.m_points[j].m_x, attendue.m_points[j].m_x);
                EXPECT_EQ(tracee.m_points[j].m_y, attendue.m_points[j].m_y) << "form " << formes[k] << " x "
                                                                            << tracee.m_points[j].m_x;
            }
        }
    }
}

// Species the base no longer holds under a study open or saved before: the study names each, by the captions
// of its curves when a graph holds them (forms counted on the row's pKa for a lost species), by its number
// otherwise, and leaves the graph as it is.
TEST_F(RepartitionTest, MissingSpeciesNamedAndTheGraphLeftAsItIs) {
    // The rows hold two and three pKa, so the entries have three and four forms: curves 0 to 2 are
    // the oxalate's and 3 to 6 the phosphate's. The checks below rely on this split.
    const CRepartition r =
        etude(10, 1, 4, {kIdOxalate, kIdPhosphate}, {{0.1, 1.3, 4.3}, {0.1, 2.1, 7.2, 12.3}});
    CDataGraphe g;
    {
        // A copy does the drawing because r is const; it has the same id, so the graph belongs to
        // r as well.
        CRepartition trace(r);
        ASSERT_EQ(trace.TracerGraphe(g), 0);
    }
    ASSERT_EQ(g.m_courbes.GetSize(), 7);
    EXPECT_TRUE(r.GetAbsents(&g).empty());
    EXPECT_EQ(r.MessageAbsents(&g), "");
    // Collects the ordinates of all the curves, to check later that a failed drawing left them
    // untouched.
    const auto lecture = [&] {
        std::vector<double> y;
        for (int i = 0; i < g.m_courbes.GetSize(); ++i)
            for (int k = 0; k < points(g, i).GetCount(); ++k)
                y.push_back(points(g, i).m_points[k].m_y);
        return y;
    };
    const std::vector<double> traces = lecture();
    CArchive out;
    // Saved while both species are still in the base, which gives the case of a file older than
    // the loss.
    CRepartition(r).Serialize(out);

    CDataEspeceListe& especes = *m_base.GetEspeceListe();
    especes.RemoveAt(especes.GetIndexById(kIdOxalate));
    // The loss must be reported alike by a study kept in memory and by one read from the archive,
    // since both hold ids and constants but no formulas.
    for (const bool enregistre : {false, true}) {
        SCOPED_TRACE(enregistre ? "saved before" : "open");
        CRepartition lu(r);
        if (enregistre) {
            CArchive in(out.Buffer());
            lu = CRepartition();
            lu.Serialize(in);
        }
        // The lost formulas are taken from the captions of the first three curves, three being the
        // two pKa of the row plus one. Without a graph, as in the next check, the number is all
        // that is left.
        EXPECT_EQ(lu.GetAbsents(&g), std::vector<std::string>{"l'espèce « C2O4 2-/HC2O4-/H2C2O4 » (n° 5)"});
        EXPECT_EQ(lu.GetAbsents(), std::vector<std::string>{"l'espèce n° 5"});
        EXPECT_EQ(lu.MessageAbsents(&g),
                  "La répartition ne peut pas être calculée : la base de données des espèces ne contient plus "
                  "l'espèce « C2O4 2-/HC2O4-/H2C2O4 » (n° 5). Les courbes déjà tracées restent telles quelles ; "
                  "choisissez de nouveau l'espèce avec « Simulation étudiée... ».");
        // The graph must await the study, otherwise TracerGraphe would leave the curves alone for
        // that reason and the comparison would prove nothing about the missing species.
        g.AddSimulation(7);
        EXPECT_EQ(lu.TracerGraphe(g), 1);
        EXPECT_EQ(lecture(), traces);
    }

    // The second lost too: its captions come after the first's three, counted on its row.
    especes.RemoveAt(especes.GetIndexById(kIdPhosphate));
    EXPECT_EQ(r.GetAbsents(&g), (std::vector<std::string>{"l'espèce « C2O4 2-/HC2O4-/H2C2O4 » (n° 5)",
                                                          "l'espèce « PO4 3-/HPO4 2-/H2PO4-/H3PO4 » (n° 6)"}));
    // Captions hidden from a student, or a graph of other curves, leave the numbers.
    g.m_courbes[0].GetLegende().SetNom("Caché");
    // One hidden caption is enough to drop the whole name of its entry; the other entry keeps its
    // own, since its captions are intact.
    EXPECT_EQ(r.GetAbsents(&g), (std::vector<std::string>{"l'espèce n° 5",
                                                          "l'espèce « PO4 3-/HPO4 2-/H2PO4-/H3PO4 » (n° 6)"}));
    // Six curves no longer match the seven forms of the rows, so positions cannot be trusted and
    // both entries fall back to their numbers.
    g.m_courbes.RemoveAt(6);
    EXPECT_EQ(r.GetAbsents(&g), (std::vector<std::string>{"l'espèce n° 5", "l'espèce n° 6"}));
    // A complex system by its number.
    const int cuivreChlorure = MakeIdCplx(kIdCuivre, kIdChlorure);
    // Copper and chloride are both in the base as species, but no system joins them: for type 20
    // it is the complex id that must be found.
    const CRepartition c = etude(20, kIdChlorure, 4, {cuivreChlorure}, {{0.01, 1.0}});
    EXPECT_EQ(c.GetAbsents(),
              std::vector<std::string>{"le système de complexes n° " + std::to_string(cuivreChlorure)});
}
