/*
 * Checks current-potential calculations at four levels: the current laws, one redox system, a list
 * of systems, and the study that holds several lists. Expected values come from separate
 * calculations made here, such as a bisection on the Butler-Volmer equation or a walk along the
 * potential grid, and from texts and archives written by hand. The fixture installs its own
 * species base as the current one; the plain tests on the laws and on a single system run without
 * it. Laws and single systems give amperes, while lists and studies work in milliamperes.
 */
#include "core/studies/solutions/CourantCinRedox.h"
#include "core/studies/solutions/DataCinRedox.h"
#include "core/studies/solutions/DataCinRedoxListe.h"
#include "core/studies/solutions/EtudeCinRedox.h"

#include "core/graph2d/DataCourbe.h"
#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/Legende.h"
#include "core/platform/Archive.h"
#include "core/platform/Message.h"
#include "core/simulation/PresentateurResultats.h"
#include "core/species/DataEspece.h"
#include "core/species/SorvekDataBase.h"
#include "core/text/Couleurs.h"
#include "core/text/StringHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>

namespace {

// These ids tie the species registered by the fixture to the systems built by systeme(), so both
// sides must use the same constants.
constexpr int kIdFe3 = 10;
constexpr int kIdFe2 = 11;
constexpr int kIdFer = 12; // solid
constexpr int kIdCe4 = 13;
constexpr int kIdCe3 = 14;

// Builds a couple with unit coefficients, negative for the oxidant and positive for the reductant.
// The id packs both species: Fe3+/Fe2+ gives 11 * 1000 + 10 = 11010, which stays unique as long as
// the oxidant's id is below 1000.
CDataCinRedox systeme(int idOx, int idRed, const std::string& ox, const std::string& red, double E0, int n) {
    CDataCinRedox s;
    s.m_id = idRed * 1000 + idOx;
    s.m_formuleOx = ox;
    s.m_formuleRed = red;
    s.m_E0 = E0;
    s.m_nNernst = n;
    s.m_coeffOx = -1;
    s.m_coeffRed = 1;
    // This field holds the decimal logarithm of the exchange current density, so 0.0 means j0 = 1,
    // a fast couple, and not an absent current.
    s.m_j0 = 0.0;
    return s;
}

// Reference: a root of f on [a, b] by the test's own bisection, 200 halvings.
double racine(const std::function<double(double)>& f, double a, double b) {
    // f must have opposite signs at a and b. Each pass halves the interval, so 200 passes go well
    // beyond the resolution of a double and no stopping test is needed.
    for (int i = 0; i < 200; ++i) {
        const double m = 0.5 * (a + b);
        // The bound a moves only to points where f has the sign it had at a, so the root stays
        // between a and b whether f rises or falls.
        if ((f(a) > 0) == (f(m) > 0))
            a = m;
        else
            b = m;
    }
    return 0.5 * (a + b);
}

// Reference: Butler-Volmer with the surface concentrations C_s = C (1 - i / i_lim), solved for i.
double butlerVolmer(double E, double E0, int n, double j0, double alpha, double cOx, double cRed, double Lox,
                    double Lred) {
    // 40 per volt is the rounded F/RT of the tested laws. A more exact constant here would make
    // the comparison fail.
    const double a = std::exp(40.0 * (1 - alpha) * n * (E - E0));
    const double c = std::exp(-40.0 * alpha * n * (E - E0));
    // The oxidation plateau is fed by the reductant and the reduction plateau by the oxidant,
    // hence the crossed factors. With Lox = 10 and cRed = 0.05, iLa = 5e-4 A/cm2.
    const double iLa = 0.001 * Lox * cRed;
    const double iLc = -0.001 * Lred * cOx;
    // At iLa the anodic term vanishes and g is positive; at iLc the cathodic term vanishes and g
    // is negative. g also rises steadily with i, so the two limits enclose exactly one root. This
    // needs non-zero concentrations and limits, since both plateaus are used as divisors.
    auto g = [&](double i) { return i - j0 * (cRed * (1 - i / iLa) * a - cOx * (1 - i / iLc) * c); };
    return racine(g, iLc, iLa);
}

// Gives each test a private species base, installed as the current one for the life of the test.
// Code that looks a species up by id then finds the five registered here, with the state that
// tells the metal from the dissolved species.
class CinRedoxTest : public ::testing::Test {
protected:
    // The previous base is saved in the same call that installs the new one. m_precedente is
    // declared after m_base, so m_base is already constructed when its address is handed over.
    CinRedoxTest() : m_precedente(SetSorvekDataBase(&m_base)) {
        espece(kIdFe3, kEtatSolution);
        espece(kIdFe2, kEtatSolution);
        espece(kIdFer, kEtatSolide);
        espece(kIdCe4, kEtatSolution);
        espece(kIdCe3, kEtatSolution);
    }
    // The destructor body runs before the members are destroyed, so the current base pointer is
    // put back while m_base still exists.
    ~CinRedoxTest() override { SetSorvekDataBase(m_precedente); }
    void espece(int id, int etat) {
        CDataEspece e;
        e.m_id = id;
        e.m_etat = etat;
        // The formula table gets its full size even though the entries keep their default values,
        // so an access by formula index stays in range.
        e.m_formules.resize(CDataEspece::kNbFormules);
        int nouvelId = 0;
        m_base.GetEspeceListe()->Add(e, nouvelId, false);
    }

    CSorvekDataBase m_base;
    CSorvekDataBase* m_precedente;
};

} // namespace

// Compares the current law, which takes diffusion limits as arguments, with the implicit equation
// solved by butlerVolmer(), then checks its known limits: zero current, plateaus, Tafel slopes and
// the part played by a third species.
TEST(CourantCinRedox, LawMatchesButlerVolmerWithSurfaceConcentrations) {
    struct Case {
        double E0, alpha;
        int n;
        double logj0, cOx, cRed, Lox, Lred;
    };
    // The sets vary the symmetry factor, the electron count, the concentration ratio and the
    // limits together, so swapped arguments or a missing n would show. logj0 = -3 stands for j0 =
    // 1e-3.
    const Case cases[] = {
        {0.77, 0.5, 1, -3.0, 0.1, 0.05, 10.0, 20.0},
        {0.0, 0.3, 2, -5.0, 1.0, 0.01, 50.0, 5.0},
        {1.44, 0.7, 1, -1.0, 0.02, 0.02, 1.0, 1.0},
    };
    for (const Case& c : cases) {
        // Half a volt on each side of E0 covers both directions of the current, from the region
        // around rest towards the plateaus.
        for (double E = c.E0 - 0.5; E <= c.E0 + 0.5; E += 0.05) {
            SCOPED_TRACE(E);
            // The order is the concentrations of oxidant, reductant and other species, then their
            // signed coefficients. The other species has coefficient 0, so its zero concentration
            // must not cancel the current.
            const ConcentrationsCinRedox conc{c.cOx, c.cRed, 0.0, -1.0, 1.0, 0.0};
            const double j0 = std::pow(10.0, c.logj0);
            const double i = CourantAvecDiffusion(E, c.E0, c.n, j0, c.alpha, conc, c.Lox, c.Lred, -1.0);
            const double attendu = butlerVolmer(E, c.E0, c.n, j0, c.alpha, c.cOx, c.cRed, c.Lox, c.Lred);
            // The tolerance is 1e-9 for currents up to 1e-6 and one thousandth of the value above
            // that: an expected 5e-4 allows 5e-7.
            EXPECT_NEAR(i, attendu, 1e-9 * std::max(1.0, std::fabs(attendu) * 1e6));
        }
        // Zero current at the Nernst potential of the couple (exponents 1): E0 + ln(cOx/cRed) / (n F/RT).
        const ConcentrationsCinRedox conc{c.cOx, c.cRed, 0.0, -1.0, 1.0, 0.0};
        // For the first set, ln(0.1 / 0.05) / 40 = 0.0173, so the current must vanish near 0.787 V
        // and not at E0 = 0.77 V.
        const double EN = c.E0 + std::log(c.cOx / c.cRed) / (40.0 * c.n);
        EXPECT_NEAR(CourantAvecDiffusion(EN, c.E0, c.n, std::pow(10.0, c.logj0), c.alpha, conc, c.Lox, c.Lred, -1.0),
                    0.0, 1e-15);
        // Far from E0 the plateaus, finite: 0.001 L c.
        EXPECT_NEAR(CourantAvecDiffusion(c.E0 + 40, c.E0, c.n, 1.0, c.alpha, conc, c.Lox, c.Lred, -1.0),
                    0.001 * c.Lox * c.cRed, 1e-12);
        // At 40 V from E0 with n = 1 and alpha = 0.5 the exponent reaches 40 * 0.5 * 40 = 800,
        // beyond about 709 where a double exponential overflows. The law must still return the
        // plateau, not infinity or NaN.
        EXPECT_NEAR(CourantAvecDiffusion(c.E0 - 40, c.E0, c.n, 1.0, c.alpha, conc, c.Lox, c.Lred, -1.0),
                    -0.001 * c.Lred * c.cOx, 1e-12);
    }
    // Tafel slopes without limits: d ln i / dE = F/RT (1 - alpha) n anodically, -F/RT alpha n cathodically.
    const ConcentrationsCinRedox un{1.0, 1.0, 0.0, -1.0, 1.0, 0.0};
    // Limits of -1 mean no diffusion plateau. At 0.4 V the reverse current is about exp(-32) of
    // the forward one, so the slope between the two points is that of a single exponential: 40 *
    // 0.7 * 2 = 56 per volt.
    const double ia1 = CourantAvecDiffusion(0.4, 0.0, 2, 1e-6, 0.3, un, -1, -1, -1);
    const double ia2 = CourantAvecDiffusion(0.5, 0.0, 2, 1e-6, 0.3, un, -1, -1, -1);
    EXPECT_NEAR(std::log(ia2 / ia1) / 0.1, 40.0 * 0.7 * 2, 1e-6);
    // Both currents are negative, so their ratio is positive and its logarithm is defined. It is
    // divided by -0.1 because the second potential is the lower one, which gives -24 per volt.
    const double ic1 = CourantAvecDiffusion(-0.4, 0.0, 2, 1e-6, 0.3, un, -1, -1, -1);
    const double ic2 = CourantAvecDiffusion(-0.5, 0.0, 2, 1e-6, 0.3, un, -1, -1, -1);
    EXPECT_NEAR(std::log(ic2 / ic1) / -0.1, -40.0 * 0.3 * 2, 1e-6);
    // The other species joins its side with |nu| as exponent; 0^0 is 1.
    const ConcentrationsCinRedox autre{0.5, 0.0, 0.1, -1.0, 0.0, 2.0};
    // The positive coefficient 2 puts the other species on the reductant's side: 0.1 squared gives
    // the factor 0.01. The reductant has concentration 0 and exponent 0 and counts as 1, so the
    // current does not vanish.
    EXPECT_NEAR(CourantCinetiqueAnodique(0.1, 0.0, 1, 1.0, 0.5, autre), 0.01 * std::exp(40.0 * 0.5 * 0.1), 1e-12);
    EXPECT_NEAR(CourantCinetiqueCathodique(0.1, 0.0, 1, 1.0, 0.5, autre), -0.5 * std::exp(-40.0 * 0.5 * 0.1), 1e-12);
}

TEST(CourantCinRedox, WaterCurrentsReachOneMilliampereWhereTheirLawSays) {
    // 1 mA/cm2: 1e-12 exp(40 * 0.52 * 4 (E - (1.23 - 0.42))) = 1e-3, and the reduction likewise.
    const double Eox = 0.81 + std::log(1e9) / (40.0 * 0.52 * 4);
    const double Ered = -0.42 - std::log(1e9) / (40.0 * 0.58 * 2);
    EXPECT_NEAR(Eox, 1.06, 0.005);
    EXPECT_NEAR(Ered, -0.87, 0.005);
    EXPECT_NEAR(CourantOxydationEau(Eox, 7.0), 1e-3, 1e-12);
    EXPECT_NEAR(CourantReductionEau(Ered, 7.0), -1e-3, 1e-12);
    // At this potential the reduction law adds only about 1e-12 * exp(-68), so the total for water
    // equals the oxidation current within the tolerance.
    EXPECT_NEAR(CourantEau(Eox, 7.0), 1e-3, 1e-9);
    // So far below the wave the exponential underflows to zero. The comparison accepts zero but no
    // negative value.
    EXPECT_EQ(CourantOxydationEau(-30.0, 7.0) >= 0.0, true);
}

// Follows a metal through its passivation, from reduction to the active ramp and then the passive
// region, then checks an ordinary couple with and without a diffusion limit.
TEST(CourantCinRedox, SystemCurrentWithPassivation) {
    CDataCinRedox s = systeme(kIdFe2, kIdFer, "Fe2+", "Fe", -0.44, 2);
    s.m_cOx = 0.1;
    s.m_intensiteFlade = 10.0;
    s.m_potentielFlade = 0.5;
    s.m_pH = 3.0;
    // The active current climbs linearly over the 0.2 V before the Flade potential, at 10 mA / 0.2
    // V = 50 mA per volt: 0 at 0.3 V, 5 mA at 0.4 V and nearly 10 mA just before 0.5 V. From 0.5 V
    // on, only water oxidation at the system's own pH remains.
    EXPECT_NEAR(s.GetCourant(0.4) * 1000.0, 5.0, 1e-9);
    EXPECT_NEAR(s.GetCourant(0.3) * 1000.0, 0.0, 1e-9);
    EXPECT_NEAR(s.GetCourant(0.4999999) * 1000.0, 10.0, 1e-4);
    for (double E : {0.5, 0.8, 1.5})
        EXPECT_EQ(s.GetCourant(E), CourantOxydationEau(E, 3.0));
    // Below the ramp only the reduction branch: the law with no reductant.
    const ConcentrationsCinRedox c{0.1, 0.0, 0.0, 1.0, 1.0, 0.0};
    // Exact equality is meant: the system should pass these very arguments to the law. j0 is 1.0
    // because the stored logarithm is 0.
    EXPECT_EQ(s.GetCourant(-0.2), CourantAvecDiffusion(-0.2, -0.44, 2, 1.0, 0.5, c, -1, -1, -1));
    EXPECT_LT(s.GetCourant(-0.2), 0.0);
    // Without passivation, a fast couple at [Ox] = [Red] is at rest at E0 and oxidises above it.
    CDataCinRedox fer = systeme(kIdFe3, kIdFe2, "Fe3+", "Fe2+", 0.77, 1);
    EXPECT_NEAR(fer.GetCourant(0.77), 0.0, 1e-15);
    EXPECT_GT(fer.GetCourant(0.8), 0.0);
    // The oxidation plateau uses the reductant's concentration: 0.001 * 1.0 * 0.1 = 1e-4 A, that
    // is 0.1 mA.
    fer.m_diffusionOx = 1.0;
    fer.m_cRed = 0.1;
    EXPECT_NEAR(fer.GetCourant(2.0) * 1000.0, 0.1, 1e-9);
}

// Sends one system through its text form and its binary archive, including the shorter old
// layouts, where absent fields must take their defaults.
TEST_F(CinRedoxTest, SystemTextsArchivesAndLookAlikes) {
    CDataCinRedox s = systeme(kIdFe3, kIdFe2, "Fe3+", "Fe2+", 0.77, 1);
    s.m_cOx = 0.0125;
    s.m_fonctionOx = "0à1=2*x;1à2=2";
    s.m_fonctionRed = "";
    s.m_fonctionAutre = "a$b#c:d";
    const std::string texte = s.GetTexte();
    // The functions of x are the last three fields, 32 to 34. The empty one still counts as a
    // field and must come back empty, not as the default "1".
    EXPECT_EQ(CountFields(texte, "$"), 35);
    EXPECT_EQ(ExtractField(texte, "$", 0), "0.0125");
    // Separator characters inside a function would break up the text, so they are replaced on
    // writing: $ and # by their full-width forms and the colon by an equals sign.
    EXPECT_EQ(ExtractField(texte, "$", 34), "a＄b＃c=d");
    CDataCinRedox lu;
    lu.SetTexte(texte);
    EXPECT_EQ(lu.m_cOx, 0.0125);
    EXPECT_EQ(lu.m_id, s.m_id);
    EXPECT_EQ(lu.m_formuleRed, "Fe2+");
    EXPECT_EQ(lu.m_E0, 0.77);
    EXPECT_EQ(lu.m_fonctionOx, s.m_fonctionOx);
    EXPECT_EQ(lu.m_fonctionRed, "");
    // 32 fields: no functions of x, which read "1"; words read as 0.
    std::string court = texte.substr(0, texte.find(ExtractField(texte, "$", 32)) - 1);
    // The cut falls just before the \"$\" that precedes field 32, which leaves fields 0 to 31.
    ASSERT_EQ(CountFields(court, "$"), 32);
    court.replace(0, court.find('$'), "abc");
    CDataCinRedox vieux;
    vieux.SetTexte(court);
    EXPECT_EQ(vieux.m_fonctionOx, "1");
    EXPECT_EQ(vieux.m_fonctionAutre, "1");
    EXPECT_EQ(vieux.m_cOx, 0.0);

    CArchive out;
    s.Serialize(out);
    CArchive in(out.Buffer());
    CDataCinRedox relu;
    relu.Serialize(in);
    EXPECT_EQ(relu.GetTexte(), texte);
    // Version 1: no [xxx] and no functions of x.
    CArchive v1;
    // The old layout is written by hand: version number, base class part, then five doubles, the
    // second being the reductant's concentration. A change to the current writer therefore cannot
    // alter what this part reads.
    v1 << std::int32_t{1};
    s.CDataEquationRedox::Serialize(v1);
    v1 << 0.5 << 0.25 << 3.0 << 0.2 << 1.0;
    CArchive inV1(v1.Buffer());
    CDataCinRedox ancien;
    // Values other than the defaults are set first, to prove that reading an old archive resets
    // the fields it lacks instead of leaving them as they were.
    ancien.m_cAutre = 9.0;
    ancien.m_fonctionRed = "x";
    ancien.Serialize(inV1);
    EXPECT_EQ(ancien.m_cRed, 0.25);
    EXPECT_EQ(ancien.m_cAutre, 1.0);
    EXPECT_EQ(ancien.m_fonctionRed, "1");
    EXPECT_EQ(inV1.BytesLeft(), 0u);
}

TEST_F(CinRedoxTest, ListDefaultsTextsTitlesAndArchive) {
    // The constructor's index chooses the defaults: list 0 draws its systems separately and
    // without water, while list 1 sums its currents and includes water.
    CDataCinRedoxListe generale(0);
    CDataCinRedoxListe electrode(1);
    EXPECT_EQ(generale.m_somme, 0);
    EXPECT_EQ(generale.m_eau, 0);
    EXPECT_EQ(electrode.m_somme, 1);
    EXPECT_EQ(electrode.m_eau, 3);
    for (const CDataCinRedoxListe* l : {&generale, &electrode}) {
        EXPECT_EQ(l->m_Emin, -1.0);
        EXPECT_EQ(l->m_imax, 5.0);
        EXPECT_EQ(l->m_pH, 7.0);
        EXPECT_EQ(l->m_surface, 1.0);
    }
    EXPECT_EQ(generale.GetTitre(), "Courbes intensité - potentiel");
    // The range, pH and options come first and the number of systems last, here 0. The texts of
    // the systems follow that count.
    EXPECT_EQ(generale.GetTexte(), "-1.000#2.000#-5.000#5.000#7.000#0#0#0#0#1.000#0#");
    electrode.Add(systeme(kIdFe3, kIdFe2, "Fe3+", "Fe2+", 0.77, 1));
    EXPECT_EQ(electrode.GetTitre(), "Courbes intensité - potentiel du système : Fe3+/Fe2+.");
    electrode.Add(systeme(kIdCe4, kIdCe3, "Ce4+", "Ce3+", 1.44, 1));
    EXPECT_EQ(electrode.GetTitre(), "Courbes intensité - potentiel des systèmes : Fe3+/Fe2+ ; Ce4+/Ce3+.");
    // Changing the pH of the list must also change it in each system it holds, since a system uses
    // its own copy for the water current.
    electrode.SetpH(3.0);
    EXPECT_EQ(electrode.GetAt(1)->m_pH, 3.0);
    electrode.m_imin = -7.5;
    electrode.SetParametres(1, 1, 2, 2.5);

    // The text appends its systems to those already there.
    CDataCinRedoxListe lue(4);
    // The list starts with index 4 and one system. The text replaces the index and the options,
    // but its two systems are added after the existing one, hence a size of 3 and the second Ce
    // couple at position 2.
    lue.Add(systeme(kIdCe4, kIdCe3, "Ce4+", "Ce3+", 1.44, 1));
    lue.SetTexte(electrode.GetTexte());
    EXPECT_EQ(lue.GetSize(), 3);
    EXPECT_EQ(lue.GetIndex(), 1);
    EXPECT_EQ(lue.m_imin, -7.5);
    EXPECT_EQ(lue.m_eau, 2);
    EXPECT_EQ(lue.m_surface, 2.5);
    EXPECT_EQ(lue.GetAt(2)->m_formuleOx, "Ce4+");
    // A lying system count builds no more systems than the text holds.
    CDataCinRedoxListe menteuse;
    // The count announces 100000 systems while the text holds one. Reading must stop where the
    // text ends.
    menteuse.SetTexte("-1#2#-5#5#7#0#0#0#0#1#100000#" + electrode.GetAt(0)->GetTexte());
    EXPECT_EQ(menteuse.GetSize(), 1);

    CArchive out;
    electrode.Serialize(out);
    CArchive in(out.Buffer());
    CDataCinRedoxListe relue(5);
    relue.Serialize(in);
    EXPECT_EQ(relue.GetTexte(), electrode.GetTexte());
    EXPECT_EQ(relue.m_imin, -7.5);
    const CDataCinRedoxListe copie(relue);
    EXPECT_EQ(copie.GetTexte(), electrode.GetTexte());
    // Reset empties the list but keeps its index and the defaults that go with it. The copy made
    // just before must keep its two systems, which shows that it does not share them.
    relue.Reset();
    EXPECT_EQ(relue.GetSize(), 0);
    EXPECT_EQ(relue.GetIndex(), 1);
    EXPECT_EQ(relue.m_somme, 1);
    EXPECT_EQ(copie.GetSize(), 2);
}

TEST_F(CinRedoxTest, CurvePointsRangeSurfaceAndGaps) {
    CDataCinRedoxListe liste(1);
    // Water is turned off so that the ends of the curve show only the couple's plateaus.
    liste.m_eau = 0;
    CDataCinRedox fer = systeme(kIdFe3, kIdFe2, "Fe3+", "Fe2+", 0.77, 1);
    fer.m_j0 = -3.0;
    fer.m_diffusionOx = 10.0;
    fer.m_diffusionRed = 10.0;
    fer.m_cOx = 0.1;
    fer.m_cRed = 0.1;
    liste.Add(fer);
    liste.m_surface = 2.0;
    CDataCourbe courbe;
    liste.RemplirCourbe(courbe, 0);
    const CCourbe& points = courbe.GetCourbe(0);
    // The range is cut into 500 steps of 3 / 500 = 0.006 V, with a point at the start of each, so
    // the last lies near 1.994 V and Emax itself is not drawn.
    ASSERT_EQ(points.GetCount(), 500);
    EXPECT_EQ(points.m_points[0].m_x, -1.0);
    EXPECT_LT(points.m_points[499].m_x, 2.0);
    // The plateau: 0.001 x 10 x 0.1 A/cm2 = 1 mA/cm2, times 2 cm2.
    EXPECT_NEAR(points.m_points[499].m_y, 2.0, 1e-6);
    EXPECT_NEAR(points.m_points[0].m_y, -2.0, 1e-6);
    // Outside i min .. i max: left out.
    liste.m_imax = 1.0;
    // Points above i max are dropped, not brought back to the limit, so the count falls and the
    // remaining points keep their true currents.
    CDataCourbe coupee;
    liste.RemplirCourbe(coupee, 0);
    EXPECT_LT(coupee.GetCourbe(0).GetCount(), 500);
    for (int k = 0; k < coupee.GetCourbe(0).GetCount(); ++k)
        EXPECT_LE(coupee.GetCourbe(0).m_points[k].m_y, 1.0);
    // The text form must list the same points as the curve, with \":\" between values and three
    // decimals.
    std::string potentiels, courants;
    liste.GetTextesCourbe(potentiels, courants);
    EXPECT_EQ(CountFields(potentiels, ":"), coupee.GetCourbe(0).GetCount());
    EXPECT_EQ(ExtractField(potentiels, ":", 0), "-1.000");
    // Densities without the surface; an empty range gives nothing.
    liste.m_imax = 5.0;
    // i max was put back to 5 so that all 500 points exist again and index 499 is valid. Without
    // the factor of 2 cm2 the plateau reads 1 mA/cm2.
    liste.m_sansSurface = 1;
    CDataCourbe densite;
    liste.RemplirCourbe(densite, 0);
    EXPECT_NEAR(densite.GetCourbe(0).m_points[499].m_y, 1.0, 1e-6);
    liste.m_Emax = liste.m_Emin;
    CDataCourbe vide;
    liste.RemplirCourbe(vide, 0);
    EXPECT_EQ(vide.GetCourbe(0).GetCount(), 0);
    // Water alone on a summed electrode.
    CDataCinRedoxListe eau(2);
    // A summed list with no system still has a curve, that of water. The laws give amperes, hence
    // the factor 1000, and the surface keeps its default of 1.
    eau.m_Emin = 1.0;
    eau.m_Emax = 1.1;
    eau.m_imax = 100.0;
    std::vector<double> E, i;
    eau.GetPointsCourbe(E, i);
    ASSERT_FALSE(E.empty());
    EXPECT_NEAR(i[0], (CourantOxydationEau(1.0, 7.0) + CourantReductionEau(1.0, 7.0)) * 1000.0, 1e-12);
}

// Covers the study's overall range, its archive with old and cut forms, the content exchanged with
// a collection, and the reset.
TEST_F(CinRedoxTest, StudyResetRangesArchiveAndCollection) {
    CEtudeCinRedox etude;
    EXPECT_EQ(etude.GetType(), kTypeCinRedox);
    EXPECT_EQ(etude.GetMode(), 0);
    EXPECT_EQ(etude.m_xmax, 2.0);
    double a, b, c, d;
    etude.GetLimites(a, b, c, d);
    EXPECT_EQ(std::vector<double>({a, b, c, d}), std::vector<double>({-1.0, 2.0, -5.0, 5.0}));
    // The study's range encloses those of all its lists, so widening one bound in list 1 and
    // another in list 4 must move both overall bounds.
    etude.GetListe(1).m_Emax = 3.0;
    etude.GetListe(4).m_imin = -9.0;
    etude.GetLimites(a, b, c, d);
    EXPECT_EQ(b, 3.0);
    EXPECT_EQ(c, -9.0);
    EXPECT_EQ(etude.m_Emax, 3.0);

    etude.GetListe(0).Add(systeme(kIdFe3, kIdFe2, "Fe3+", "Fe2+", 0.77, 1));
    etude.GetListe(2).Add(systeme(kIdCe4, kIdCe3, "Ce4+", "Ce3+", 1.44, 1));
    etude.SetMode(21);
    // Points are set by hand, so the archive test does not depend on the titration calculation.
    etude.m_x = {0.0, 1.0};
    etude.m_y = {0.5, 0.7};
    etude.m_valeurImposee = 0.25;
    CArchive out;
    etude.Serialize(out);
    CArchive in(out.Buffer());
    CEtudeCinRedox lue;
    lue.Serialize(in);
    EXPECT_EQ(in.BytesLeft(), 0u);
    EXPECT_EQ(lue.m_x, etude.m_x);
    EXPECT_EQ(lue.m_y, etude.m_y);
    EXPECT_EQ(lue.GetMode(), 21);
    EXPECT_EQ(lue.GetListe(1).m_Emax, 3.0); // each list keeps its own range
    EXPECT_EQ(lue.GetListe(0).m_Emax, 2.0);
    EXPECT_EQ(lue.GetListe(2).GetAt(0)->m_formuleOx, "Ce4+");
    EXPECT_EQ(lue.m_valeurImposee, 0.25);
    EXPECT_EQ(lue.GetTitre(), "Courbes intensité - potentiel du système : Fe3+/Fe2+.");

    // Version 1 stops after the current range.
    CArchive v1;
    // The qualified call writes only the base class part, without going to the study's own
    // Serialize. The old layout continues with the version number, the lists and four doubles for
    // the range.
    static_cast<CSimulation&>(etude).CSimulation::Serialize(v1);
    v1 << std::int32_t{1};
    for (int l = 0; l < CEtudeCinRedox::kNbListes; ++l)
        etude.GetListe(l).Serialize(v1);
    v1 << -0.5 << 1.5 << -2.0 << 2.0;
    CArchive inV1(v1.Buffer());
    // Starting from a copy of the filled study shows that reading version 1 clears the points and
    // the imposed value, which that layout does not store.
    CEtudeCinRedox ancienne(etude);
    ancienne.Serialize(inV1);
    EXPECT_EQ(ancienne.m_xmax, 2.0);
    EXPECT_EQ(ancienne.m_valeurImposee, 0.0);
    EXPECT_TRUE(ancienne.m_x.empty());
    EXPECT_EQ(ancienne.m_Emin, -0.5);

    // A cut archive leaves the study as it was.
    CArchive tronque(std::vector<std::uint8_t>(out.Buffer().begin(), out.Buffer().end() - 12));
    // The missing 12 bytes come after the lists, so the failure occurs once they have been read.
    // The study must therefore change nothing until the whole archive is in, or list 0 would no
    // longer be empty.
    CEtudeCinRedox intacte;
    EXPECT_THROW(intacte.Serialize(tronque), CArchiveException);
    EXPECT_EQ(intacte.GetListe(0).GetSize(), 0);

    CContenuCinRedox contenu;
    etude.GetContenuCollection(contenu);
    EXPECT_EQ(contenu.mode, 21);
    EXPECT_EQ(contenu.imin, -9.0);
    CEtudeCinRedox relue;
    // Content from a collection replaces the systems already present, unlike the text of a list,
    // which adds to them: list 0 ends with one system, not two. The computed points are not part
    // of that content.
    relue.GetListe(0).Add(systeme(kIdCe4, kIdCe3, "Ce4+", "Ce3+", 1.44, 1));
    relue.SetContenuCollection(contenu);
    EXPECT_EQ(relue.GetListe(0).GetSize(), 1);
    EXPECT_EQ(relue.GetListe(2).GetAt(0)->m_E0, 1.44);
    EXPECT_EQ(relue.GetListe(1).m_Emax, 3.0);
    EXPECT_TRUE(relue.m_x.empty());

    relue.Reinitialiser();
    EXPECT_EQ(relue.GetListe(2).GetSize(), 0);
    EXPECT_EQ(relue.GetListe(1).m_Emax, 2.0);
    EXPECT_EQ(relue.GetMode(), 0);
    EXPECT_EQ(relue.GetType(), kTypeCinRedox);
}

TEST_F(CinRedoxTest, TitrationTextsWalkDissolvedSpecies) {
    CEtudeCinRedox etude;
    // Fe is registered as a solid, so this couple has only one dissolved species for the titration
    // to vary.
    etude.GetListe(0).Add(systeme(kIdFe2, kIdFer, "Fe2+", "Fe", -0.44, 2));
    CDataCinRedox ce = systeme(kIdCe4, kIdCe3, "Ce4+", "Ce3+", 1.44, 1);
    etude.GetListe(0).Add(ce);
    // The arguments are mode, imposed value, x range, reference concentrations and functions. The
    // two last lists follow the dissolved species in order, Fe2+, Ce4+, Ce3+, and a decimal comma
    // is accepted.
    etude.SetDosage(20, 0.5, 0.0, 3.0, {"0.01", "0,02", "0.03"}, {"1", "x", "2-x"});
    EXPECT_EQ(etude.GetListe(0).GetAt(0)->m_cOx, 0.01);
    EXPECT_EQ(etude.GetListe(0).GetAt(0)->m_cRed, 1.0); // the metal is not walked
    EXPECT_EQ(etude.GetListe(0).GetAt(1)->m_cOx, 0.02);
    EXPECT_EQ(etude.GetListe(0).GetAt(1)->m_fonctionRed, "2-x");
    int mode;
    double v, xmin, xmax;
    std::vector<std::string> noms, refs, fonctions;
    etude.GetDosage(mode, v, xmin, xmax, noms, refs, fonctions);
    EXPECT_EQ(mode, 20);
    EXPECT_EQ(xmax, 3.0);
    EXPECT_EQ(noms, (std::vector<std::string>{"Fe2+", "Ce4+", "Ce3+"}));
    // Values are formatted on the way out: 0.01 comes back in exponent form and 0.02 with three
    // decimals. Compare them as numbers, not with the text first given.
    EXPECT_EQ(refs, (std::vector<std::string>{"1.000E-002", "0.020", "0.030"}));
    EXPECT_EQ(fonctions, (std::vector<std::string>{"1", "x", "2-x"}));
}

TEST_F(CinRedoxTest, FunctionsOfX) {
    CEtudeCinRedox etude;
    etude.m_xmin = 0.0;
    etude.m_xmax = 2.0;
    struct Case {
        const char* texte;
        double x;
        double attendu;
        bool succes;
    };
    // A text is either one expression or parts separated by \";\", each with its bounds before the
    // \"=\". When only an upper bound is given, the part starts where the previous one ended:
    // \"x<1=3;x<2=4\" gives 4 at x = 1.5.
    const Case cases[] = {
        {"1", 1.3, 1.0, true},
        {"0à1=2*x;1à2=2", 0.5, 1.0, true},
        {"0à1=2*x;1à2=2", 1.5, 2.0, true},
        {"0 to 1 : 2*x ; 1->2=2", 0.25, 0.5, true},
        {"0<x<1=2*x;1<x<2=2", 0.75, 1.5, true},
        {"1>x>0=2*x;2>x>1=2", 0.75, 1.5, true},
        {"x<1=3;x<2=4", 1.5, 4.0, true},
        {"0à1=1;1à1.5=2", 0.5, 0.0, false}, // three bounds for two parts
        {"exp(x)", 1.0, std::exp(1.0), true},
        {"2*x", 0.123456789, 0.246913578, true},
        {"0à1=2*x;1à2=(", 1.5, 0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texte);
        // The flag starts with the opposite of the expected answer, so a call that leaves it
        // unwritten fails the test.
        bool succes = !c.succes;
        EXPECT_NEAR(etude.EvaluerFonctionX(c.x, c.texte, succes), c.attendu, 1e-12);
        EXPECT_EQ(succes, c.succes);
    }
    // The range is extended so that -0.5 lies within it. The sign must survive when x is put into
    // the expression: 2 * (-0.5) = -1.
    etude.m_xmin = -1.0;
    bool succes = false;
    EXPECT_NEAR(etude.EvaluerFonctionX(-0.5, "2*x", succes), -1.0, 1e-15);
}

TEST_F(CinRedoxTest, TitrationPointsAgainstABracketSearch) {
    CEtudeCinRedox etude;
    CDataCinRedox ce = systeme(kIdCe4, kIdCe3, "Ce4+", "Ce3+", 1.44, 1);
    ce.m_diffusionOx = 10.0;
    ce.m_diffusionRed = 10.0;
    ce.m_j0 = -3.0;
    ce.m_cOx = 0.1;
    ce.m_cRed = 0.1;
    etude.GetListe(0).Add(ce);
    etude.SetLimites(0.5, 2.5, -5.0, 5.0);
    // Mode 20 imposes the potential, here 1.5 V, and records the current. Each reference is
    // multiplied by its function, so Ce4+ goes from 0.2 to 0 while Ce3+ goes from 0 to 0.2.
    etude.SetDosage(20, 1.5, 0.0, 2.0, {"0.1", "0.1"}, {"2-x", "x"});
    ASSERT_TRUE(etude.CalculerDosage());
    ASSERT_EQ(etude.m_x.size(), 101u);
    // Reference: the current of the list's first system at the nearer end of the bracketing pair of potentials.
    for (std::size_t p = 0; p < etude.m_x.size(); p += 10) {
        const double x = etude.m_x[p];
        CDataCinRedox s = ce;
        s.m_cOx = 0.1 * (2 - x);
        s.m_cRed = 0.1 * x;
        // The grid has 500 steps of 0.004 V from 0.5 V. The walk finds the pair around 1.5 V, then
        // keeps the nearer end without interpolating, because the titration returns a grid point
        // of the curve.
        const double h = 2.0 / 500;
        int k = 0;
        while (0.5 + (k + 1) * h < 1.5)
            ++k;
        const double E1 = 0.5 + k * h;
        const double E2 = 0.5 + (k + 1) * h;
        const double E = 1.5 - E1 < E2 - 1.5 ? E1 : E2;
        EXPECT_NEAR(etude.m_y[p], s.GetCourant(E) * 1000.0, 1e-9) << x;
    }
    // The calculation writes the concentrations for each x into the systems themselves, so it has
    // to put the references back or a second run would start from scaled values.
    EXPECT_EQ(etude.GetListe(0).GetAt(0)->m_cOx, 0.1); // references restored
    // Mode 21 follows the potential; an imposed current outside the curve gives no point.
    etude.SetDosage(21, 0.0, 0.1, 1.9, {"0.1", "0.1"}, {"2-x", "x"});
    // The x range stops short of 0 and 2, where one concentration would vanish and the
    // zero-current potential would no longer exist. All 101 points can then be found.
    ASSERT_TRUE(etude.CalculerDosage());
    ASSERT_EQ(etude.m_x.size(), 101u);
    // Point 50 is the middle, x = 1, where both concentrations are equal and the expected
    // potential is 1.44 V. The result is a grid point, hence a tolerance of one step, 0.004 V.
    const double EN = 1.44 + std::log((2 - etude.m_x[50]) / etude.m_x[50]) / 40.0;
    EXPECT_NEAR(etude.m_y[50], EN, 2.0 / 500);
    // 50 mA lies far above the plateaus, at most 0.001 * 10 * 0.19 A = 1.9 mA. Finding no point is
    // a valid result, so the call still returns true.
    etude.m_valeurImposee = 50.0;
    ASSERT_TRUE(etude.CalculerDosage());
    EXPECT_TRUE(etude.m_x.empty());
    // A failing function drops its points; the bad range is refused with its message.
    etude.m_valeurImposee = 0.0;
    etude.SetDosage(21, 0.0, 0.0, 2.0, {"0.1", "0.1"}, {"0à1=2-x;1à2=(", "x"});
    ASSERT_TRUE(etude.CalculerDosage());
    EXPECT_EQ(etude.m_x.size(), 50u);
    MessageRecorder messages;
    // With xmin equal to xmax the range is empty. The refusal comes before any stored point is
    // touched, so the 50 points of the previous run remain.
    etude.m_xmin = 2.0;
    EXPECT_FALSE(etude.CalculerDosage());
    EXPECT_TRUE(messages.Contains("Les bornes de variation de x pour le dosage ne sont pas compatibles !"));
    EXPECT_EQ(etude.m_x.size(), 50u);

    std::vector<std::string> titres;
    matrice valeurs;
    const PresentateurResultats precedent = SetPresentateurResultats([](const std::vector<std::string>&, const matrice&) { return true; });
    EXPECT_TRUE(etude.AfficherResultats(titres, valeurs));
    EXPECT_EQ(titres, (std::vector<std::string>{"x", "E (V)"}));
    EXPECT_EQ(valeurs.GetNbLignes(), 50);
    SetPresentateurResultats(precedent);
}

// Checks what the study draws in its three forms: one curve per system or per summed electrode,
// the titration points, and a family of curves over a varying parameter.
TEST_F(CinRedoxTest, FillingGraphsByModeAndFamily) {
    CEtudeCinRedox etude;
    etude.SetID(4);
    etude.GetListe(0).Add(systeme(kIdFe3, kIdFe2, "Fe3+", "Fe2+", 0.77, 1));
    CDataGraphe g;
    EXPECT_EQ(etude.TracerGraphe(g), 0);
    EXPECT_EQ(g.GetTitre(), "Courbes intensité-potentiel");
    EXPECT_EQ(g.GetAxeX().GetTitre(), "E (V)");
    EXPECT_EQ(g.GetAxeX().m_grandeur, 21);
    EXPECT_EQ(g.GetAxeY().GetTitre(), "i (mA)");
    EXPECT_EQ(g.GetAxeY().m_grandeur, 26);
    EXPECT_EQ(g.GetAxeY().m_echelle.m_minimum, -5.0);
    EXPECT_EQ(g.GetInfoGraphe().m_axeZero, 1);
    EXPECT_EQ(g.GetInfoGraphe().m_legendesAffichees, 0); // one curve
    ASSERT_EQ(g.m_courbes.GetSize(), 1);
    EXPECT_EQ(g.m_courbes[0].GetLegende().GetNom(), "Fe3+/Fe2+");
    EXPECT_EQ(g.m_courbes[0].m_proprietaire, 4);

    // Two systems and a summed electrode; edited legends stay by position on a new pass.
    etude.GetListe(0).Add(systeme(kIdCe4, kIdCe3, "Ce4+", "Ce3+", 1.44, 1));
    etude.GetListe(1).Add(systeme(kIdCe4, kIdCe3, "Ce4+", "Ce3+", 1.44, 1));
    g.m_courbes[0].GetLegende().SetNom("Mon fer");
    // These calls prepare the graph for a second pass by the same study, with its curves rebuilt
    // but the legends already edited kept.
    g.AddSimulation(4);
    g.PrepareRedraw(true, false, -1);
    g.m_proprietaireAxes = 0;
    etude.TracerGraphe(g);
    // List 0 gives one curve per system and list 1 a single summed curve. The electrode lists that
    // hold no system add none, although an electrode includes water by default.
    ASSERT_EQ(g.m_courbes.GetSize(), 3);
    EXPECT_EQ(g.m_courbes[0].GetLegende().GetNom(), "Mon fer");
    EXPECT_EQ(g.m_courbes[1].GetLegende().GetNom(), "Ce4+/Ce3+");
    EXPECT_EQ(g.m_courbes[1].GetLegende().m_couleurTrait, GetCouleurCourbe(0));
    EXPECT_EQ(g.m_courbes[2].GetLegende().GetNom(), "Electrode 1");

    // Mode 21: one curve of the titration points on x / E axes.
    etude.SetMode(21);
    etude.m_x = {0.0, 1.0, 2.0};
    etude.m_y = {0.7, 0.77, 1.3};
    CDataGraphe gd;
    etude.TracerGraphe(gd);
    EXPECT_EQ(gd.GetAxeX().GetTitre(), "x");
    EXPECT_EQ(gd.GetAxeY().GetTitre(), "E (V)");
    ASSERT_EQ(gd.m_courbes.GetSize(), 1);
    EXPECT_EQ(gd.m_courbes[0].GetLegende().GetNom(), "Dosage");
    EXPECT_EQ(gd.m_courbes[0].GetCourbe(0).GetCount(), 3);

    // A family on [Fe2+]: two curves named after the parameter.
    etude.SetMode(0);
    etude.GetListe(0).GetAt(0)->m_j0 = -6.0; // slow enough to stay within i min .. i max near E0
    std::vector<std::string> noms;
    std::vector<double> valeurs;
    etude.GetParametresVariables(noms, valeurs);
    ASSERT_GE(noms.size(), 4u);
    EXPECT_EQ(noms[0], "log j0(Fe3+/Fe2+)");
    EXPECT_EQ(noms[1], "jlimite [Fe3+]");
    EXPECT_EQ(noms[4], "[Fe2+]");
    CDataReseau& r = etude.GetReseau();
    // The parameter is named and also given its position in the list returned by
    // GetParametresVariables. It takes two values, 0.1 and 1.0, and the full list supplies the
    // base values.
    r.SetParametreNombre("[Fe2+]", 4, 0.1, 1.0, 2);
    r.SetValeurs(valeurs);
    r.SetEtat(1);
    EXPECT_EQ(etude.CalculerReseau(), 2);
    EXPECT_EQ(etude.GetListe(0).GetAt(0)->m_cRed, 1.0); // base value back
    CDataGraphe gr;
    etude.TracerGraphe(gr);
    ASSERT_EQ(gr.m_courbes.GetSize(), 2);
    EXPECT_EQ(gr.m_courbes[0].GetLegende().GetNom(), "[Fe2+] = 0.100");
    EXPECT_EQ(gr.m_courbes[1].GetLegende().GetNom(), "[Fe2+] = 1.000");
    EXPECT_EQ(gr.m_courbes[1].GetLegende().m_couleurTrait, GetCouleurCourbe(1));
    EXPECT_GT(gr.m_courbes[0].GetCourbe(0).GetCount(), 100);
}

// Family curves are stored as text and parsed again for drawing. The drawn points must match the
// values returned by the family's own accessors exactly, whatever number format the text uses.
TEST_F(CinRedoxTest, FamilyCurvesDrawExactlyThePointsOfTheirTexts) {
    CEtudeCinRedox etude;
    etude.SetID(4);
    etude.GetListe(0).Add(systeme(kIdFe3, kIdFe2, "Fe3+", "Fe2+", 0.77, 1));
    std::vector<std::string> noms;
    std::vector<double> valeurs;
    etude.GetParametresVariables(noms, valeurs);
    CDataReseau& r = etude.GetReseau();
    r.SetParametreNombre(noms[0], 0, -8.0, -4.0, 3);
    r.SetValeurs(valeurs);
    r.SetEtat(1);
    ASSERT_EQ(etude.CalculerReseau(), 3);
    ASSERT_NE(r.GetCourbe(0), r.GetCourbe(2)); // so that a curve drawn from another's text shows
    // Written by hand: exponents, signs, a y field ending with ":", and a curve with no point at all.
    r.AddCourbe("#0.500#-1.5e-2:0:2.25#3e1:-4.5:6:");
    r.AddCourbe("#0.600##");

    CDataGraphe g;
    etude.TracerGraphe(g);
    ASSERT_EQ(g.m_courbes.GetSize(), 5);
    // The loop covers the three computed curves and the first one written by hand. The empty curve
    // is checked separately at the end.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const CCourbe& c = g.m_courbes[i].m_segments[0];
        ASSERT_EQ(c.GetCount(), r.GetNbPoints(i));
        for (int j = 0; j < c.GetCount(); ++j) {
            const CDoublePoint& p = c.m_points[j];
            ASSERT_EQ(p.m_x, r.GetAbscisse(i, j)) << j;
            ASSERT_EQ(p.m_y, r.GetOrdonnee(i, j)) << j;
        }
    }
    EXPECT_GT(g.m_courbes[0].m_segments[0].GetCount(), 100);
    const CCourbe& main = g.m_courbes[3].m_segments[0];
    // The trailing \":\" after 6 ends the field and must not create a fourth point.
    ASSERT_EQ(main.GetCount(), 3);
    EXPECT_EQ(main.m_points[0].m_x, -0.015);
    EXPECT_EQ(main.m_points[2].m_y, 6.0);
    // No stray point at the origin for an empty curve.
    EXPECT_EQ(g.m_courbes[4].m_segments[0].GetCount(), 0);
}

// The titration stops along the curve at the first enclosing pair: it must give what the whole curve's
// points and the nearest-value search give, points left out by the current range included.
TEST_F(CinRedoxTest, EnclosedValueMatchesTheWholeCurve) {
    CDataCinRedoxListe liste(0);
    CDataCinRedox fer = systeme(kIdFe3, kIdFe2, "Fe3+", "Fe2+", 0.77, 1);
    // Each plateau of this couple is 0.001 * 10 * 0.1 A = 1 mA. The Ce couple below is made
    // uneven, 2 mA in oxidation and 0.5 mA in reduction.
    fer.m_diffusionOx = fer.m_diffusionRed = 10.0;
    fer.m_cOx = fer.m_cRed = 0.1;
    CDataCinRedox ce = systeme(kIdCe4, kIdCe3, "Ce4+", "Ce3+", 1.44, 1);
    ce.m_diffusionOx = ce.m_diffusionRed = 10.0;
    ce.m_cOx = 0.05;
    ce.m_cRed = 0.2;
    CDataCinRedox passive = systeme(kIdFe2, kIdFer, "Fe2+", "Fe", -0.44, 2);
    passive.m_intensiteFlade = 4.0;
    passive.m_potentielFlade = 0.2;
    liste.Add(fer);
    liste.Add(ce);
    liste.Add(passive);
    liste.SetLimites(-1.0, 2.0, -2.5, 3.5); // the range cuts the plateaus: gaps between kept points
    struct Case {
        int somme;
        int eau;
        bool parPotentiel;
        double valeur;
    };
    // Some values lie outside the curve so that both searches must find nothing: 40 and 9 mA
    // exceed i max and 2.5 V exceeds Emax. By contrast, -0.994 V is the second point of the grid,
    // at the very start of the curve.
    const Case cases[] = {
        {1, 3, false, 0.0},   {1, 3, false, 1.7},  {1, 3, false, -2.0}, {1, 3, false, 40.0},
        {1, 3, true, 0.5},    {1, 3, true, -0.994}, {1, 3, true, 2.5},  {1, 0, false, 0.3},
        {0, 0, false, -0.4},  {0, 0, true, 1.1},    {0, 0, false, 9.0}, {1, 1, true, 1.0},
    };
    int trouves = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sum " << c.somme << " water " << c.eau << " by potential "
                                        << c.parPotentiel << " value " << c.valeur);
        liste.m_somme = c.somme;
        liste.m_eau = c.eau;
        std::vector<double> potentiels;
        std::vector<double> courants;
        liste.GetPointsCourbe(potentiels, courants);
        // The two arrays are parallel: an index found in the searched quantity gives the answer at
        // the same place in the other one.
        const std::vector<double>& cherche = c.parPotentiel ? potentiels : courants;
        const std::vector<double>& lu = c.parPotentiel ? courants : potentiels;
        const int k = FindNearestValue(cherche, c.valeur, -1.0, true);
        // An unlikely starting value makes a success that never writes its result visible.
        double lue = -123.0;
        const bool trouve = liste.LireValeurEncadree(c.parPotentiel, c.valeur, lue);
        ASSERT_EQ(trouve, k >= 0);
        if (trouve) {
            // Exact equality is required because both ways must return the same computed point,
            // not an interpolated or recalculated value.
            EXPECT_EQ(lue, lu[static_cast<std::size_t>(k)]);
            ++trouves;
        }
    }
    // Both answers occur among the cases.
    EXPECT_GE(trouves, 6);
    // With 12 cases, at most 10 successes and at least 6 mean that no less than two searches fail
    // and that the equality above is really exercised.
    EXPECT_LE(trouves, 10);
}
