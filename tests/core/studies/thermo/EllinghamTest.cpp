#include "core/app/Databases.h"
#include "core/graph2d/Construction.h"
#include "core/graph2d/DataCourbe.h"
#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/GoldenBytes.h"
#include "core/platform/DaoDatabase.h"
#include "core/species/RecordDataBaseThermo.h"
#include "core/species/SpeciesTestSupport.h"
#include "core/studies/thermo/ellingham/DiagrammeEllingham.h"
#include "core/studies/thermo/ellingham/Ellingham.h"
#include "core/text/StringHelpers.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace {

// A record of the table: H in J/mol, S in J/(K.mol), one solid state with optional transitions.
CDataThermo Rec(const std::string& f, double h, double s, double tfus = kTemperatureJamais, double lfus = 0.0,
                double tvap = kTemperatureJamais, double lvap = 0.0) {
    CDataThermo d;
    d.m_id = 1;
    d.m_formule = f;
    d.m_etats = 2 | 4 | 8;
    d.m_deltaFH0[0] = h;
    d.m_s0[0] = s;
    d.m_tfus = tfus;
    d.m_lfus = lfus;
    d.m_tvap = tvap;
    d.m_lvap = lvap;
    return d;
}

void Ajouter(CEllingham& e, const CDataThermo& d, int m, int x) {
    auto s = std::make_unique<CEspeceEllingham>(d, e.m_type);
    s->m_nbAtomesElement = m;
    s->m_nbAtomesX = x;
    e.Add(std::move(s));
}

// M, MO, MO2 with S°(O2) = 205: lines per mole of O2 worked by hand below. The solids' Cp are 0, so
// GetDeltaFH and GetS at 298 K are the tabulated values.
CEllingham Element(double hMO2, double tfusM = kTemperatureJamais, double lfusM = 0.0) {
    CEllingham e;
    e.m_nom = "Métal";
    e.m_symbole = "M";
    Ajouter(e, Rec("MO2", hMO2, 40), 1, 2);
    Ajouter(e, Rec("M", 0, 30, tfusM, lfusM), 1, 0);
    Ajouter(e, Rec("MO", -500000, 60), 1, 1);
    e.TrierEspeces();
    return e;
}

void ExpectSegment(const CDroiteEllingham* s, double tmin, double tmax, double a, double b) {
    ASSERT_NE(s, nullptr);
    EXPECT_NEAR(s->m_tmin, tmin, 1e-9);
    EXPECT_NEAR(s->m_tmax, tmax, 1e-9);
    EXPECT_NEAR(s->m_a, a, 1e-6);
    EXPECT_NEAR(s->m_b, b, 1e-9);
}

TEST(Ellingham, CoupleLinesWithPhaseChangesOfTheReducedForm) {
    // 2 M + O2 = 2 MO: a = 2(-500000) = -1e6, b = 2(60) - 2(30) - 205 = -145. M melts at 1000 K (12 kJ):
    // a - 2(12000), b - 2(12000)/1000.
    CEllingham e = Element(-100000, 1000, 12000);
    EXPECT_EQ(e.GetAt(0)->m_formule, "M");
    EXPECT_EQ(e.GetAt(2)->m_formule, "MO2");
    e.SetIntervalle(298, 3000);
    const auto l = e.CalculerCouple(0, 1, 298, 3000);
    EXPECT_EQ(l->GetEquation(), "2 M + O2 == 2 MO");
    ASSERT_EQ(l->GetSize(), 2);
    ExpectSegment(l->GetAt(0), 298, 1000, -1e6, -145);
    ExpectSegment(l->GetAt(1), 1000, 3000, -1024000, -169);
    int index = 0;
    EXPECT_NEAR(l->GetDeltaRG(1000, index), -1e6 + 145 * 1000, 1e-6);
    EXPECT_EQ(index, 0); // the earlier segment at a shared temperature
    EXPECT_EQ(l->GetDeltaRG(5000, index), 0.0);
    EXPECT_EQ(index, -1);
    // A melting point at the upper bound is not applied; at the lower bound it comes before the first segment.
    const auto haut = e.CalculerCouple(0, 1, 298, 1000);
    ASSERT_EQ(haut->GetSize(), 1);
    ExpectSegment(haut->GetAt(0), 298, 1000, -1e6, -145);
    const auto bas = e.CalculerCouple(0, 1, 1000, 2000);
    ASSERT_EQ(bas->GetSize(), 1);
    ExpectSegment(bas->GetAt(0), 1000, 2000, -1024000, -169);
    // Started above the melting point, the line still holds it; one below 298 K is in the 298 K values.
    const auto apres = e.CalculerCouple(0, 1, 1500, 2000);
    ASSERT_EQ(apres->GetSize(), 1);
    ExpectSegment(apres->GetAt(0), 1500, 2000, -1024000, -169);
    // Liquid at 298 K with the values of the solid: the same line as long as its melting is not added again.
    e.GetAt(0)->m_tfus = 250;
    e.GetAt(0)->m_s0[1] = 30;
    const auto froid = e.CalculerCouple(0, 1, 200, 2000);
    ASSERT_EQ(froid->GetSize(), 1);
    ExpectSegment(froid->GetAt(0), 200, 2000, -1e6, -145);
    // The fraction texts: M + O2 == MO2 and 4/3 Al + O2 == 2/3 Al2O3.
    EXPECT_EQ(e.CalculerCouple(0, 2, 298, 3000)->GetEquation(), "M + O2 == MO2");
    CDroiteEllinghamListe al;
    al.m_formuleRed = "Al";
    al.m_formuleOx = "Al2O3";
    al.SetCoefficients(-4.0 / 3, 2.0 / 3);
    EXPECT_EQ(al.GetEquation(), "4/3 Al + O2 == 2/3 Al2O3");
}

TEST(Ellingham, BothFormsChangingAtTheSameTemperature) {
    CEllingham e;
    Ajouter(e, Rec("M", 0, 30, 800, 10000), 1, 0);
    Ajouter(e, Rec("MO", -500000, 60, 800, 20000), 1, 1);
    const auto l = e.CalculerCouple(0, 1, 298, 2000);
    ASSERT_EQ(l->GetSize(), 2);
    // -2(10000) + 2(20000) and the same over 800 K.
    ExpectSegment(l->GetAt(1), 800, 2000, -1e6 + 20000, -145 + 20000 / 800.0);
}

TEST(Ellingham, DismutationCutsTheLinesAtTheCrossing) {
    // MO/MO2: a = 2(-1.1e6) - 2(-5e5) = -1.2e6, b = 80 - 120 - 205 = -245; it lies below M/MO
    // (-1e6 + 145 T) below T = 2e5 / 100 = 2000 K: MO dismutes below 2000 K.
    CEllingham e = Element(-1100000);
    e.SetIntervalle(298, 3000);
    EXPECT_GT(e.m_indicateurDismutation, 0);
    double t = 0;
    // The lines before the cut still cross.
    const auto& mo = *e.GetAt(1);
    EXPECT_NEAR(mo.m_tDismutation, 2000, 1e-9);
    EXPECT_EQ(mo.m_sensDismutation, -1);
    const auto& m = *e.GetAt(0);
    ASSERT_EQ(m.m_droiteHaut->GetSize(), 1);
    ExpectSegment(m.m_droiteHaut->GetAt(0), 2000, 3000, -1e6, -145);
    ASSERT_EQ(m.m_droiteHautAvant->GetSize(), 1);
    ExpectSegment(m.m_droiteHautAvant->GetAt(0), 298, 3000, -1e6, -145);
    // The replacing couple M + O2 = MO2 on [298, 2000]: a = -1.1e6, b = 40 - 30 - 205.
    ASSERT_EQ(m.m_droiteDismutationRed->GetSize(), 1);
    ExpectSegment(m.m_droiteDismutationRed->GetAt(0), 298, 2000, -1.1e6, -195);
    ExpectSegment(e.GetAt(2)->m_droiteBas->GetAt(0), 2000, 3000, -1.2e6, -245);
    // Lines that never cross: no dismutation, lines uncut.
    CEllingham stable = Element(-100000);
    stable.SetIntervalle(298, 3000);
    EXPECT_EQ(stable.GetCroisement(0, 1, t), 0);
    EXPECT_EQ(t, 0.0);
    EXPECT_EQ(stable.m_indicateurDismutation, 0);
    // A new interval where the crossing is out of range forgets the earlier dismutation.
    e.SetIntervalle(2100, 3000);
    EXPECT_EQ(e.m_indicateurDismutation, 0);
    EXPECT_EQ(e.GetAt(1)->m_tDismutation, 0.0);
    EXPECT_EQ(e.GetAt(0)->m_droiteDismutationRed->GetSize(), 0);
}

TEST(Ellingham, ParallelLinesBelowEverywhereCrossAtTmin) {
    // MO/MO2 parallel to M/MO (same b) and below it: -2, T = Tmin, MO unstable everywhere.
    CEllingham e;
    Ajouter(e, Rec("M", 0, 30), 1, 0);
    Ajouter(e, Rec("MO", -500000, 60), 1, 1);
    Ajouter(e, Rec("MO2", -1100000, 0), 1, 2);
    // S(MO2) such that 2 S(MO2) - 2 S(MO) - 205 = -145.
    e.GetAt(2)->m_s0[0] = (-145 + 205 + 120) / 2.0;
    e.SetIntervalle(400, 1500);
    double t = 0;
    EXPECT_EQ(e.GetCroisement(0, 1, t), 0); // after the cut the upper line of M is empty
    EXPECT_EQ(e.GetAt(1)->m_tDismutation, 400.0);
    EXPECT_EQ(e.GetAt(1)->m_sensDismutation, -1);
    EXPECT_EQ(e.GetAt(0)->m_droiteHaut->GetSize(), 0);
    ExpectSegment(e.GetAt(0)->m_droiteDismutationRed->GetAt(0), 400, 1500, -1.1e6, 90 - 30 - 205);
}

TEST(Ellingham, MergingSegments) {
    CDroiteEllinghamListe l;
    l.Add(300, 500, -1e6, -145);
    l.Add(300, 500, -1e6, -145);
    l.Add(500, 800, -1e6, -145);
    l.Add(800, 900, -9e5, -100);
    FusionnerSegments(l);
    ASSERT_EQ(l.GetSize(), 2);
    ExpectSegment(l.GetAt(0), 300, 800, -1e6, -145);
    ExpectSegment(l.GetAt(1), 800, 900, -9e5, -100);
}

TEST(Ellingham, CurvesAndResultRows) {
    CEllingham e = Element(-1100000);
    e.SetIntervalle(298, 3000);
    CDataCourbe courbe;
    CConstruction construction;
    e.AddToCourbe(0, courbe, 298, 3000, true, &construction, true, 3, 0x105);
    // One polyline per segment, the replacing couple once: M/MO above 2000 K, M/MO2 below, MO/MO2 above.
    ASSERT_EQ(courbe.m_segments.GetSize(), 3);
    const double attendus[3][4] = {{2000, -1e3 + 145 * 2, 3000, -1e3 + 145 * 3},
                                   {298, -1.1e3 + 195 * 0.298, 2000, -1.1e3 + 195 * 2},
                                   {2000, -1.2e3 + 245 * 2, 3000, -1.2e3 + 245 * 3}};
    for (int k = 0; k < 3; ++k) {
        const auto& points = courbe.m_segments[k].m_points;
        ASSERT_EQ(points.GetSize(), 2);
        EXPECT_NEAR(points[0].m_x, attendus[k][0], 1e-9);
        EXPECT_NEAR(points[0].m_y, attendus[k][1], 1e-9);
        EXPECT_NEAR(points[1].m_x, attendus[k][2], 1e-9);
        EXPECT_NEAR(points[1].m_y, attendus[k][3], 1e-9);
    }
    double x = 0, y = 0;
    std::string texte;
    int numero = 0, code = 0;
    ASSERT_TRUE(construction.GetLabel(0, x, y, texte, numero, code));
    EXPECT_EQ(texte, "MO");
    // Above M/MO on [2000, 3000] at 2:3, then merged with the same text below MO/MO2 at 3:2.
    const double x1 = (2 * 3000 + 3 * 2000) * 0.2, y1 = 0.001 * (-1e6 + 145 * 2500) + 40;
    const double x2 = (3 * 3000 + 2 * 2000) * 0.2, y2 = 0.001 * (-1.2e6 + 245 * 2500) - 60;
    EXPECT_NEAR(x, (x1 + x2) / 2, 1e-9);
    EXPECT_NEAR(y, (y1 + y2) / 2, 1e-9);
    EXPECT_EQ(numero, 3);

    std::vector<std::string> lignes;
    e.GetLignesResultats(lignes, false);
    ASSERT_GE(lignes.size(), 5u);
    EXPECT_EQ(lignes[0], "Métal (avant dismutation)[255, 18]");
    EXPECT_EQ(lignes[1], "MO/M#298 < T < 3000#DrG° = -1000.00 + 0.145 T (kJ/mol)");
    EXPECT_EQ(lignes[3], "Métal (après dismutation)[255, 18]");
    std::vector<std::string> masquees;
    e.GetLignesResultats(masquees, true);
    EXPECT_EQ(masquees.size(), 3u);
    CDroiteEllinghamListe positif;
    positif.m_formuleOx = "B";
    positif.m_formuleRed = "A";
    positif.Add(300, 400, 1000, 2);
    positif.Add(300, 400, 1000, 2);
    std::vector<std::string> une;
    positif.GetLignesResultats(une);
    EXPECT_EQ(une, (std::vector<std::string>{"B/A#300 < T < 400#DrG° = 1.00 - 0.002 T (kJ/mol)"}));
}

// An element read from a document is drawn from the lines it was saved with, on the interval it was saved for.
TEST(Ellingham, AStoredElementIsDrawnWithItsOwnLines) {
    CEllingham e = Element(-100000);
    e.SetIntervalle(300, 2000);
    // Values as an earlier computation could have stored them.
    e.GetAt(0)->m_droiteHaut->GetAt(0)->m_a = -900000;
    const auto relu = golden::load<CEllingham>(ArchiveBytes(e));
    CEllingham trace = relu;
    CDataCourbe courbe;
    trace.AddToCourbe(0, courbe, 300, 2000, false, nullptr, true, 0, 1);
    ASSERT_GE(courbe.m_segments.GetSize(), 1);
    EXPECT_NEAR(courbe.m_segments[0].m_points[0].m_y, -900 + 0.145 * 300, 1e-9);
    EXPECT_EQ(ArchiveBytes(trace), ArchiveBytes(relu));
}

TEST(Ellingham, ArchivesOfTheElementAndOfOldSpecies) {
    CEllingham e = Element(-1100000);
    e.SetIntervalle(298, 3000);
    const auto octets = ArchiveBytes(e);
    const auto relu = golden::load<CEllingham>(octets);
    EXPECT_EQ(ArchiveBytes(relu), octets);
    EXPECT_EQ(relu.m_indicateurDismutation, e.m_indicateurDismutation);

    golden::Builder segment;
    segment.i32(1).f64(300).f64(400).f64(-5).f64(2);
    CDroiteEllingham d = golden::load<CDroiteEllingham>(segment.get());
    EXPECT_EQ(ArchiveBytes(d), segment.get());

    // A version 1 species: four lists, the "before" lists empty.
    CEspeceEllingham espece(Rec("M", 0, 30), 0);
    auto v2 = ArchiveBytes(espece);
    golden::Builder v1;
    CArchive debut;
    espece.CDataThermo::Serialize(debut);
    v1.bytes(debut.TakeBuffer()).i32(1).i32(0).i32(1).i32(0).f64(0.0).i32(0);
    v1.newClass("CDroiteEllinghamListe", 1).i32(1).i32(0).text("").text("").f64(0).f64(0).text("").text("").count(0);
    for (int i = 0; i < 3; ++i)
        v1.classRef(1).i32(1).i32(0).text("").text("").f64(0).f64(0).text("").text("").count(0);
    const auto ancien = golden::load<CEspeceEllingham>(v1.get());
    EXPECT_EQ(ancien.m_droiteHautAvant->GetSize(), 0);
    EXPECT_EQ(ArchiveBytes(ancien), v2);

    // Version 1 element: no indicator.
    golden::Builder el;
    el.i32(1).i32(0).i32(-1).text("M").text("Métal").f64(205).f64(223.07).f64(298).f64(3000).count(0);
    EXPECT_EQ(golden::load<CEllingham>(el.get()).m_indicateurDismutation, 0);
}

class EllinghamBase : public ::testing::Test {
protected:
    void SetUp() override {
        m_db.Open(CheminBaseMolvaria(), true);
        SetMainDatabase(&m_db);
    }
    void TearDown() override { SetMainDatabase(nullptr); }
    CDaoDatabase m_db;
};

TEST_F(EllinghamBase, IronFromTheShippedTable) {
    CEllingham fer;
    int indicateur = -1;
    fer.SetFromSymbole(0, "Fe", 300, 2000, indicateur);
    ASSERT_EQ(fer.GetSize(), 4);
    EXPECT_EQ(fer.GetAt(0)->m_formule, "Fe");
    EXPECT_EQ(fer.GetAt(1)->m_formule, "FeO");
    EXPECT_EQ(fer.GetAt(2)->m_formule, "Fe3O4");
    EXPECT_EQ(fer.GetAt(3)->m_formule, "Fe2O3");
    EXPECT_EQ(fer.GetAt(0)->m_droiteHautAvant->GetEquation(), "2 Fe + O2 == 2 FeO");
    EXPECT_EQ(fer.GetTitre(), fer.m_nom + " et ses oxydes");
    EXPECT_EQ(indicateur, fer.m_indicateurDismutation);
    EXPECT_GE(fer.m_idThermo, 0);
    // An empty symbol reads nothing.
    CEllingham vide;
    vide.SetFromSymbole(0, "", 300, 2000, indicateur);
    EXPECT_EQ(vide.GetSize(), 0);
    EXPECT_EQ(indicateur, 0);

    CEllinghamListe liste;
    liste.Add(std::make_unique<CEllingham>(fer));
    EXPECT_EQ(liste.IndexOf("Fe"), 0);
    EXPECT_EQ(liste.IndexOf("fe"), -1);
    liste.SetTemperatures(500, 1500, true);
    EXPECT_EQ(liste.GetAt(0)->m_tmin, 500);
    const auto relu = golden::load<CEllinghamListe>(ArchiveBytes(liste));
    EXPECT_EQ(relu.GetSize(), 1);
    liste.SetType(true, 1);
    EXPECT_EQ(liste.GetSize(), 0);
    EXPECT_EQ(liste.m_type, 1);
    EXPECT_EQ(liste.m_tmax, 2000);
}

} // namespace

// The drawing against the results table and the lines against the species' data, computed here on their own:
// per mole of X2, n_red Red + X2 = n_ox Ox with the element and X conserved; each species' enthalpy and entropy
// from its 298 K values plus the latent heats of the changes of state between 298 K and T.
class EllinghamDrawnAsTheTable : public EllinghamBase {
protected:
    struct Ligne {
        std::string couple;
        double tmin = 0, tmax = 0, a = 0, b = 0; // kJ/mol, kJ/(K.mol)
    };
    struct Section {
        std::vector<Ligne> avant, apres; // without dismutation every line is in apres
    };

    static double Jusqua(const CEspeceEllingham& e, double t, bool entropie) {
        double x = entropie ? e.GetS(298.0) : e.GetDeltaFH(0, 298.0);
        for (const auto& [tc, l] : {std::pair{e.m_tfus, e.m_lfus}, std::pair{e.m_tvap, e.m_lvap}})
            if (tc != 0.0 && tc != kTemperatureJamais && tc >= 298.0 && tc < t) x += entropie ? l / tc : l;
        return x;
    }

    // kJ/mol.
    static double DrGAttendu(const CEllingham& el, const std::string& couple, double t) {
        const auto barre = couple.find('/');
        const CEspeceEllingham *ox = nullptr, *red = nullptr;
        for (int i = 0; i < el.GetSize(); ++i) {
            if (el.GetAt(i)->m_formule == couple.substr(0, barre)) ox = el.GetAt(i);
            if (el.GetAt(i)->m_formule == couple.substr(barre + 1)) red = el.GetAt(i);
        }
        if (!ox || !red) {
            ADD_FAILURE() << "couple " << couple;
            return 0;
        }
        const double mRed = red->m_nbAtomesElement, xRed = red->m_nbAtomesX;
        const double mOx = ox->m_nbAtomesElement, xOx = ox->m_nbAtomesX;
        const double nOx = 2 * mRed / (xOx * mRed - xRed * mOx);
        const double nRed = nOx * mOx / mRed;
        const auto g = [t](const CEspeceEllingham& e) { return Jusqua(e, t, false) - t * Jusqua(e, t, true); };
        const double sX2 = el.m_type == 1 ? el.m_sCl2 : el.m_sO2;
        return 0.001 * (nOx * g(*ox) - nRed * g(*red) + t * sX2);
    }

    static Ligne Lire(const std::string& rangee) {
        Ligne l;
        l.couple = ExtractField(rangee, "#", 0);
        const std::string temperatures = ExtractField(rangee, "#", 1);
        const std::string equation = ExtractField(rangee, "#", 2);
        EXPECT_EQ(std::sscanf(temperatures.c_str(), "%lf < T < %lf", &l.tmin, &l.tmax), 2) << rangee;
        char signe = 0;
        EXPECT_EQ(std::sscanf(equation.c_str(), "DrG° = %lf %c %lf T", &l.a, &signe, &l.b), 3) << rangee;
        if (signe == '+') l.b = -l.b;
        return l;
    }

    static std::vector<Section> Table(const CDiagrammeEllingham& d) {
        std::vector<Section> sections;
        bool avant = false;
        for (const auto& rangee : d.GetLignesResultats()) {
            if (rangee == "-----#-----#-----") continue;
            if (rangee.find("[255, 18]") != std::string::npos) {
                if (rangee.find("(après dismutation)") == std::string::npos) sections.emplace_back();
                avant = rangee.find("(avant dismutation)") != std::string::npos;
                continue;
            }
            (avant ? sections.back().avant : sections.back().apres).push_back(Lire(rangee));
        }
        return sections;
    }

    // The rows are rounded: T to 1 K, a to 0.01 kJ, b to 0.001 kJ/K.
    static bool Sur(const Ligne& l, double x, double y) {
        return x >= l.tmin - 0.5 && x <= l.tmax + 0.5 && std::fabs(y - (l.a - l.b * x)) <= 0.006 + 0.0006 * x;
    }

    // Every line of the table agrees with the species' data, and every polyline of the element's curves is
    // one line of the table, each line drawn once.
    static void Verifier(CDiagrammeEllingham& d, int mode) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        d.SetOptionEtude(mode);
        CDataGraphe g;
        d.PlotGraphe(g);
        const auto sections = Table(d);
        ASSERT_EQ(int(sections.size()), d.GetElements().GetSize());
        for (int k = 0; k < d.GetElements().GetSize(); ++k) {
            const CEllingham& el = *d.GetElements().GetAt(k);
            const Section& s = sections[std::size_t(k)];
            SCOPED_TRACE(el.m_nom);
            for (const auto* lignes : {&s.avant, &s.apres})
                for (const auto& l : *lignes)
                    for (double f : {0.05, 0.5, 0.95}) {
                        const double t = l.tmin + f * (l.tmax - l.tmin);
                        EXPECT_NEAR(l.a - l.b * t, DrGAttendu(el, l.couple, t), 0.006 + 0.0006 * t)
                            << l.couple << " at " << t << " K";
                    }
            int courbes = 0;
            for (int c = 0; c < g.m_courbes.GetSize(); ++c) {
                const auto& courbe = g.m_courbes[c];
                const std::string nom = courbe.GetLegende().GetNom();
                if (nom != el.m_nom && nom != el.m_nom + "(avant)" && nom != el.m_nom + "(après)") continue;
                ++courbes;
                const bool dessinAvant = nom == el.m_nom + "(avant)" || (nom == el.m_nom && mode == 1);
                const auto& lignes = dessinAvant && !s.avant.empty() ? s.avant : s.apres;
                std::vector<int> traces(lignes.size(), 0);
                for (int p = 0; p < courbe.m_segments.GetSize(); ++p) {
                    const auto& points = courbe.m_segments[p].m_points;
                    if (points.GetSize() == 0) continue;
                    int trouve = -1;
                    for (std::size_t i = 0; i < lignes.size() && trouve < 0; ++i) {
                        bool tous = points.GetSize() == 2 && std::fabs(points[0].m_x - lignes[i].tmin) <= 0.5 &&
                                    std::fabs(points[1].m_x - lignes[i].tmax) <= 0.5;
                        for (int q = 0; q < points.GetSize(); ++q)
                            tous = tous && Sur(lignes[i], points[q].m_x, points[q].m_y);
                        if (tous) trouve = int(i);
                    }
                    if (trouve < 0) {
                        std::string texte;
                        for (int q = 0; q < points.GetSize(); ++q)
                            texte += " (" + std::to_string(points[q].m_x) + ", " + std::to_string(points[q].m_y) + ")";
                        ADD_FAILURE() << nom << ": a polyline on no line of the table:" << texte;
                    } else {
                        ++traces[std::size_t(trouve)];
                    }
                }
                for (std::size_t i = 0; i < lignes.size(); ++i) {
                    if (!(lignes[i].tmin < lignes[i].tmax)) continue;
                    EXPECT_EQ(traces[i], 1) << nom << ": " << lignes[i].couple << " " << lignes[i].tmin << "-"
                                            << lignes[i].tmax;
                }
            }
            EXPECT_EQ(courbes, el.m_indicateurDismutation > 0 && mode == 2 ? 2 : 1);
        }
    }

    static std::unique_ptr<CEllingham> Charger(int type, const std::string& symbole) {
        auto e = std::make_unique<CEllingham>();
        int indicateur = 0;
        e->SetFromSymbole(type, symbole, 300, 2000, indicateur);
        return e;
    }

    static CDiagrammeEllingham Diagramme(int type, const std::vector<std::string>& symboles) {
        CDiagrammeEllingham d;
        d.SetID(5);
        d.GetElements().SetType(false, type);
        for (const auto& s : symboles)
            d.GetElements().Add(Charger(type, s));
        d.MettreAJourDismutation();
        return d;
    }
};

TEST_F(EllinghamDrawnAsTheTable, CarbonAlone) {
    auto d = Diagramme(0, {"C"});
    ASSERT_GT(d.m_indicateurDismutation, 0);
    for (int mode : {0, 1, 2})
        Verifier(d, mode);
    // C/CO2 below the dismutation of CO, C/CO and CO/CO2 above it: three lines, none from 300 K to 2000 K.
    d.SetOptionEtude(0);
    CDataGraphe g;
    d.PlotGraphe(g);
    ASSERT_EQ(g.m_courbes.GetSize(), 1);
    int polylignes = 0;
    for (int p = 0; p < g.m_courbes[0].m_segments.GetSize(); ++p)
        if (g.m_courbes[0].m_segments[p].GetCount() > 0) ++polylignes;
    EXPECT_EQ(polylignes, 3);
}

TEST_F(EllinghamDrawnAsTheTable, CarbonWithIronZincAndNickel) {
    auto d = Diagramme(0, {"C", "Fe", "Zn", "Ni"});
    for (int mode : {0, 1, 2})
        Verifier(d, mode);
}

TEST_F(EllinghamDrawnAsTheTable, EveryShippedSystem) {
    for (int type : {0, 1}) {
        std::vector<std::string> symboles;
        LoadListeEllingham(type, symboles);
        ASSERT_FALSE(symboles.empty());
        for (const auto& s : symboles) {
            SCOPED_TRACE(s + (type == 1 ? " chlorures" : " oxydes"));
            auto d = Diagramme(type, {s});
            for (int mode : {0, 1, 2})
                Verifier(d, mode);
        }
    }
}

// The couple that replaces a dismuting species passes where the two lines it replaces meet, and a couple's
// line does not depend on the temperature it is computed from.
TEST_F(EllinghamDrawnAsTheTable, DismutationLinesMeetAndCouplesDoNotDependOnTheirStart) {
    int dismutations = 0;
    for (int type : {0, 1}) {
        std::vector<std::string> symboles;
        LoadListeEllingham(type, symboles);
        for (const auto& symbole : symboles) {
            SCOPED_TRACE(symbole + (type == 1 ? " chlorures" : " oxydes"));
            const auto e = Charger(type, symbole);
            for (int i = 0; i + 1 < e->GetSize(); ++i)
                for (int j = i + 1; j < e->GetSize() && j <= i + 2; ++j) {
                    const auto depuis298 = e->CalculerCouple(i, j, 298, 2000);
                    const auto depuis1000 = e->CalculerCouple(i, j, 1000, 2000);
                    for (double t = 1000; t <= 2000; t += 50) {
                        int n1 = 0, n2 = 0;
                        const double g1 = depuis298->GetDeltaRG(t, n1), g2 = depuis1000->GetDeltaRG(t, n2);
                        EXPECT_NEAR(g1, g2, 1e-6 * (1 + std::fabs(g1))) << i << "/" << j << " at " << t;
                        EXPECT_NEAR(0.001 * g2, DrGAttendu(*e, depuis1000->m_formuleOx + "/" + depuis1000->m_formuleRed, t),
                                    1e-6)
                            << t;
                    }
                }
            for (int m = 1; m + 1 < e->GetSize(); ++m) {
                const auto& M = *e->GetAt(m);
                if (M.m_sensDismutation == 0 || !(M.m_tDismutation > e->m_tmin)) continue;
                ++dismutations;
                const double t = M.m_tDismutation;
                int n = 0;
                const double am = e->GetAt(m - 1)->m_droiteHautAvant->GetDeltaRG(t, n);
                const double mb = M.m_droiteHautAvant->GetDeltaRG(t, n);
                const double ab = e->GetAt(m - 1)->m_droiteDismutationRed->GetDeltaRG(t, n);
                EXPECT_GE(n, 0);
                EXPECT_NEAR(am, mb, 1.0) << M.m_formule << " at " << t;
                EXPECT_NEAR(ab, am, 1.0) << M.m_formule << " at " << t;
            }
        }
    }
    EXPECT_GT(dismutations, 0);
}

// Lines of the shipped lead, potassium and vanadium systems where the dismuting species' lines meet (kJ/mol,
// read from the rounded rows of the table: within 1 kJ/mol; the latent heats missed were 12 to 110 kJ/mol).
// Potassium's point follows K2O2 as the usual tables give it (-494.1 kJ/mol), not the source's -443.0.
TEST_F(EllinghamDrawnAsTheTable, ReplacingLinesStartWhereTheReplacedOnesMeet) {
    const struct {
        const char* symbole;
        const char* couple;
        double t, drg;
    } cas[] = {{"Pb", "PbO2/PbO", 1434.5, 180.0}, {"K", "K2O2/K", 1984.4, 98.5}, {"V", "V2O5/V2O3", 1526.7, -114.0}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.symbole);
        const auto e = Charger(0, c.symbole);
        bool vu = false;
        for (int j = 0; j + 1 < e->GetSize(); ++j) {
            // The species below the dismuting one holds the replacing line; the dismuting one a copy.
            const auto& l = *e->GetAt(j)->m_droiteDismutationRed;
            if (e->GetAt(j + 1)->m_sensDismutation == 0) continue;
            vu = true;
            EXPECT_EQ(l.m_formuleOx + "/" + l.m_formuleRed, c.couple);
            EXPECT_NEAR(e->GetAt(j + 1)->m_tDismutation, c.t, 0.1);
            int n = 0;
            EXPECT_NEAR(0.001 * l.GetDeltaRG(e->GetAt(j + 1)->m_tDismutation, n), c.drg, 1.0);
        }
        EXPECT_TRUE(vu);
    }
}
