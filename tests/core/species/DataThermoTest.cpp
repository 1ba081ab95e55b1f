#include "core/platform/ArchiveBytes.h"
#include "core/species/DataThermo.h"
#include "core/species/SpeciesTestSupport.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A substance with constant heat capacities: solid, liquid and gas states that agree with each other
// through the latent heats. Units: J/mol, J/(K.mol), K.
struct Substance {
    double hs = -100000.0, ss = 50.0;
    double cs = 30.0, cl = 45.0, cg = 35.0;
    double tfus = 400.0, tvap = 600.0;
    double lfus = 10000.0, lvap = 30000.0;
};

// Enthalpy and entropy at T by stepping along the heating curve from the solid at 298 K: a midpoint sum of
// Cp dT and Cp/T dT in small steps, each latent heat added when its temperature is crossed. Independent of
// the closed forms of the record.
void Integrer(const Substance& s, double t, double& h, double& entropie) {
    h = s.hs;
    entropie = s.ss;
    const int pas = 200000;
    const double dt = (t - 298.0) / pas;
    double x = 298.0;
    bool fondu = false;
    bool vaporise = false;
    for (int i = 0; i < pas; ++i) {
        const double milieu = x + dt / 2;
        if (!fondu && milieu > s.tfus) {
            h += s.lfus;
            entropie += s.lfus / s.tfus;
            fondu = true;
        }
        if (!vaporise && milieu > s.tvap) {
            h += s.lvap;
            entropie += s.lvap / s.tvap;
            vaporise = true;
        }
        const double cp = vaporise ? s.cg : (fondu ? s.cl : s.cs);
        h += cp * dt;
        entropie += cp * dt / milieu;
        x += dt;
    }
}

// A record of the substance that knows only the states of the bit set, their 298 K values derived from
// the solid's by the same heating curve (a liquid's H = Hs + Cs (Tfus - 298) + Lfus - Cl (Tfus - 298) ...).
// The heat capacities of every state are there: the paths through unknown states use them.
CDataThermo Record(const Substance& s, int etats) {
    const double hl = s.hs + s.cs * (s.tfus - 298) + s.lfus - s.cl * (s.tfus - 298);
    const double sl = s.ss + s.cs * std::log(s.tfus / 298) + s.lfus / s.tfus - s.cl * std::log(s.tfus / 298);
    const double hg = hl + s.cl * (s.tvap - 298) + s.lvap - s.cg * (s.tvap - 298);
    const double sg = sl + s.cl * std::log(s.tvap / 298) + s.lvap / s.tvap - s.cg * std::log(s.tvap / 298);
    std::array<double, 20> v{};
    v[3] = s.cs;
    v[7] = s.cl;
    v[11] = s.cg;
    if (etats & 2) {
        v[0] = s.hs / 1000;
        v[2] = s.ss;
    }
    if (etats & 4) {
        v[4] = hl / 1000;
        v[6] = sl;
    }
    if (etats & 8) {
        v[8] = hg / 1000;
        v[10] = sg;
    }
    v[16] = s.tfus - 273;
    v[17] = s.tvap - 273;
    v[18] = s.lfus / 1000;
    v[19] = s.lvap / 1000;
    CDataThermo d;
    d.SetDonnees(7, 1, 0, 0, "X", etats, v, "", "", 1, 1);
    return d;
}

} // namespace

TEST(DataThermo, FreshRecordKnowsNothing) {
    const CDataThermo d;
    EXPECT_EQ(d.m_id, -1);
    EXPECT_EQ(d.m_bac, 4);
    EXPECT_EQ(d.m_etats, -1);
    for (double t : {0.0, 298.0, 5000.0}) {
        EXPECT_EQ(d.GetEtat(t), kEtatInconnu);
        EXPECT_EQ(d.GetDeltaFH(0, t), 0.0);
        EXPECT_EQ(d.GetS(t), 0.0);
        EXPECT_EQ(d.GetCp(t), 0.0);
    }
    EXPECT_EQ(d.GetFormuleEtat(true, 298.0), "");
}

TEST(DataThermo, CodesOfCategoriesAndStates) {
    EXPECT_EQ(GetNomBac(0), "NONMETAL");
    EXPECT_EQ(GetNomBac(3), "ORGA");
    EXPECT_EQ(GetNomBac(7), "DIVERS");
    EXPECT_EQ(GetNomBac(-1), "DIVERS");
    EXPECT_EQ(CDataThermo::GetCodeBac("METAL"), 1);
    EXPECT_EQ(CDataThermo::GetCodeBac("metal"), 4);
    EXPECT_EQ(CDataThermo::GetCodeBac("DIVERS"), 4);
    EXPECT_EQ(CDataThermo::GetCodeEtats("SLG"), 14);
    EXPECT_EQ(CDataThermo::GetCodeEtats("U-S?"), 3);
    EXPECT_EQ(CDataThermo::GetNomEtats(14), "SLG");
    EXPECT_EQ(CDataThermo::GetNomEtats(9), "UG");
    EXPECT_EQ(GetNomTabulation(0), "");
    EXPECT_EQ(GetNomTabulation(-1), "");
    EXPECT_EQ(CDataThermo::GetIndexEtat(0), 3);
    EXPECT_EQ(CDataThermo::GetIndexEtat(1), 0);
    EXPECT_EQ(CDataThermo::GetIndexEtat(2), 1);
    EXPECT_EQ(CDataThermo::GetIndexEtat(3), 2);
    EXPECT_EQ(CDataThermo::GetIndexEtat(9), 0);
}

TEST(DataThermo, StateAtTemperature) {
    CDataThermo d;
    d.m_etats = 14;
    d.m_tfus = 273;
    d.m_tvap = 373;
    EXPECT_EQ(d.GetEtat(273), kEtatSolide);
    EXPECT_EQ(d.GetEtat(274), kEtatLiquide);
    EXPECT_EQ(d.GetEtat(373), kEtatLiquide);
    EXPECT_EQ(d.GetEtat(374), kEtatGaz);
    EXPECT_EQ(d.GetEtat(100, 1), kEtatLiquide);
    d.m_formule = "H2O";
    EXPECT_EQ(d.GetFormuleEtat(true, 374), "H2O(g)");
    EXPECT_EQ(d.GetFormuleEtat(true, 20, 1), "H2O(l)");
    EXPECT_EQ(d.GetFormuleEtat(false, 374), "H2O");

    d.m_etats = 1;
    EXPECT_EQ(d.GetEtat(5000), kEtatSolution);
    EXPECT_EQ(d.GetFormuleEtat(true, 298), "H2O(aq)");
}

TEST(DataThermo, StateTestsLookAtBits) {
    CDataThermo d;
    d.m_etats = 3; // dissolved and solid data
    EXPECT_TRUE(d.HasSolide());
    EXPECT_FALSE(d.HasLiquide());
    d.m_etats = 15;
    EXPECT_TRUE(d.HasSolide() && d.HasLiquide() && d.HasGaz() && d.HasDissous());
    d.m_etats = -1;
    EXPECT_FALSE(d.HasSolide() || d.HasLiquide() || d.HasGaz() || d.HasDissous());

    // A record with dissolved and solid data computes from its solid.
    d.m_etats = 3;
    d.m_tfus = d.m_tvap = kTemperatureJamais;
    d.SetDeltaFH0At(kEtatSolide, -10, 1);
    d.SetCp0At(kEtatSolide, 20);
    EXPECT_DOUBLE_EQ(d.GetDeltaFH(0, 398), -10000 + 20 * 100);
}

// Melting and boiling temperatures given as 0 mean "none": the default is a temperature in K whatever the
// unit of the given values; other values are converted, once.
TEST(DataThermo, TemperaturesOfTheTableRow) {
    struct Cas {
        int etats;
        double tfus, tvap;
        int unite;
        double tfusK, tvapK;
    };
    const Cas cas[] = {
        {4, 0, 0, 0, 0, kTemperatureJamais},                    // liquid only, K
        {4, 0, 0, 1, 0, kTemperatureJamais},                    // liquid only, degrees Celsius
        {12, 0, 100, 1, 0, 373},                                // liquid and gas
        {8, 0, 0, 1, 0, 0},                                     // gas only
        {2, 0, 0, 1, kTemperatureJamais, kTemperatureJamais},   // solid only
        {1, 0, 0, 1, kTemperatureJamais, kTemperatureJamais},   // dissolved only
        {14, 0, 100, 1, kTemperatureJamais, 373},               // solid data: never melts
        {3, 25, 100, 1, 298, 373},                              // a bit set the table did not list
        {9, 0, 0, 1, 0, 0},                                     // dissolved and gas: the gas's default
        {0, 0, 0, 1, kTemperatureJamais, kTemperatureJamais},   // no state
        {14, 500, 800, 0, 500, 800},                            // given in K
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.etats);
        CDataThermo d;
        std::array<double, 20> v{};
        v[16] = c.tfus;
        v[17] = c.tvap;
        d.SetDonnees(1, 0, 0, 0, "X", c.etats, v, "", "", 1, c.unite);
        EXPECT_DOUBLE_EQ(d.m_tfus, c.tfusK);
        EXPECT_DOUBLE_EQ(d.m_tvap, c.tvapK);
        // The same call again converts the given values again, never the held ones.
        d.SetDonnees(1, 0, 0, 0, "X", c.etats, v, "", "", 1, c.unite);
        EXPECT_DOUBLE_EQ(d.m_tfus, c.tfusK);
        int id, bac, ligne, colonne, etats;
        std::string formule, o2, cl2;
        std::array<double, 20> lu{};
        d.GetDonnees(id, bac, ligne, colonne, formule, etats, lu, o2, cl2, 1, c.unite);
        const auto attendu = [&](double k) {
            return k == 0 || k == kTemperatureJamais ? 0.0 : (c.unite ? k - 273 : k);
        };
        EXPECT_DOUBLE_EQ(lu[16], attendu(c.tfusK));
        EXPECT_DOUBLE_EQ(lu[17], attendu(c.tvapK));
    }
}

TEST(DataThermo, SetAndGetDonneesConvertUnits) {
    std::array<double, 20> v{};
    for (int i = 0; i < 20; ++i)
        v[static_cast<std::size_t>(i)] = i + 1;
    CDataThermo d;
    d.SetDonnees(12, 1, 3, 4, "Fe2O3", 14, v, "Fe", "", 1, 1);
    EXPECT_EQ(d.m_id, 12);
    EXPECT_EQ(d.m_ligne, 3);
    EXPECT_EQ(d.m_colonne, 4);
    EXPECT_DOUBLE_EQ(d.GetDeltaFH0(kEtatSolide, 0), 1000);
    EXPECT_DOUBLE_EQ(d.GetDeltaFG0(kEtatSolide, 0), 2000);
    EXPECT_DOUBLE_EQ(d.GetS0(kEtatSolide), 3);
    EXPECT_DOUBLE_EQ(d.GetCp0(kEtatSolide), 4);
    EXPECT_DOUBLE_EQ(d.GetDeltaFH0(kEtatGaz, 1), 9);
    EXPECT_DOUBLE_EQ(d.GetDeltaFH0(kEtatSolution, 1), 13);
    EXPECT_DOUBLE_EQ(d.GetS0(kEtatSolution), 15);
    EXPECT_EQ(d.GetCp0(kEtatSolution), 0.0); // the density column is not a heat capacity
    EXPECT_DOUBLE_EQ(d.m_tfus, 17 + 273);
    EXPECT_DOUBLE_EQ(d.m_lvap, 20000);
    EXPECT_EQ(d.GetEllingham(0), "Fe");
    EXPECT_EQ(d.GetEllingham(2), "");
    EXPECT_EQ(d.GetDeltaFH0(5, 1), 0.0);
    EXPECT_EQ(d.GetS0(-1), 0.0);

    int id, bac, ligne, colonne, etats;
    std::string formule, o2, cl2;
    std::array<double, 20> lu{};
    d.GetDonnees(id, bac, ligne, colonne, formule, etats, lu, o2, cl2, 1, 1);
    for (int i = 0; i < 20; ++i) {
        const double attendu = i == 15 ? 0.0 : i + 1;
        EXPECT_NEAR(lu[static_cast<std::size_t>(i)], attendu, 1e-9) << i;
    }
    EXPECT_EQ(formule, "Fe2O3");
    EXPECT_EQ(o2, "Fe");

    EXPECT_EQ(d.SetDeltaFH0At(kEtatLiquide, -2, 1), 1);
    EXPECT_DOUBLE_EQ(d.GetDeltaFH0(kEtatLiquide, 0), -2000);
    EXPECT_EQ(d.SetS0At(kEtatSolution, 7), 3);
    d.SetCp0(9, 99); // outside 0 to 3: ignored
    EXPECT_DOUBLE_EQ(d.GetCp0At(kEtatSolide), 4);
}

// Every path of the enthalpy and entropy against the integrated heating curve, for each set of known
// states: the closed forms must agree whichever states the record holds.
TEST(DataThermo, EnthalpyAndEntropyFollowTheHeatingCurve) {
    const Substance s;
    const double temperatures[] = {298.0, 350.0, 400.0, 450.0, 600.0, 900.0};
    for (int etats : {2, 6, 14, 10, 4, 12, 8}) {
        const CDataThermo d = Record(s, etats);
        for (double t : temperatures) {
            SCOPED_TRACE(testing::Message() << "etats " << etats << " at " << t << " K");
            const int etat = d.GetEtat(t);
            // A state below the lowest known one has no data.
            const bool connu = (etat == kEtatSolide && (etats & 2)) ||
                               (etat == kEtatLiquide && (etats & 6)) || (etat == kEtatGaz);
            double h = 0, entropie = 0;
            Integrer(s, t, h, entropie);
            if (!connu) {
                EXPECT_EQ(d.GetDeltaFH(0, t), 0.0);
                EXPECT_EQ(d.GetS(t), 0.0);
                continue;
            }
            EXPECT_NEAR(d.GetDeltaFH(0, t), h, 0.05);
            EXPECT_NEAR(d.GetDeltaFH(1, t), h / 1000, 5e-5);
            EXPECT_NEAR(d.GetS(t), entropie, 1e-4);
            EXPECT_NEAR(d.GetDeltaFH(0, t - 273, 1), h, 0.05);
        }
    }
}

TEST(DataThermo, HeatCapacityOfTheStateAtT) {
    const Substance s;
    const CDataThermo d = Record(s, 14);
    EXPECT_DOUBLE_EQ(d.GetCp(300), s.cs);
    EXPECT_DOUBLE_EQ(d.GetCp(500), s.cl);
    EXPECT_DOUBLE_EQ(d.GetCp(700), s.cg);
    EXPECT_DOUBLE_EQ(d.GetCp(427, 1), s.cg);
}

TEST(DataThermo, NoNaNAtOrBelowZeroKelvin) {
    const Substance s;
    for (int etats : {2, 4, 8, 14}) {
        const CDataThermo d = Record(s, etats);
        for (double t : {0.0, -5.0}) {
            EXPECT_FALSE(std::isnan(d.GetS(t)));
            EXPECT_FALSE(std::isnan(d.GetDeltaFH(0, t)));
        }
    }
    // A gas-only species holds 0 K as both transitions: its entropy path never divides by them.
    CDataThermo gaz;
    std::array<double, 20> v{};
    v[8] = 10;
    v[10] = 200;
    v[11] = 30;
    gaz.SetDonnees(1, 0, 0, 0, "G", 8, v, "", "", 1, 1);
    EXPECT_NEAR(gaz.GetS(596), 200 + 30 * std::log(2.0), 1e-9);
}

TEST(DataThermo, ArchiveLayout) {
    CDataThermo d;
    std::array<double, 20> v{};
    for (int i = 0; i < 20; ++i)
        v[static_cast<std::size_t>(i)] = 0.5 * (i + 1);
    d.SetDonnees(3, 1, 2, 4, "CuO", 2, v, "Cu", "", 1, 1);

    std::vector<std::uint8_t> attendu;
    Int(attendu, 1);
    Int(attendu, 3);
    Int(attendu, 1);
    Int(attendu, 2);
    Int(attendu, 4);
    Texte(attendu, "CuO");
    Int(attendu, 2);
    for (const auto* tableau : {&d.m_deltaFH0, &d.m_deltaFG0, &d.m_s0, &d.m_cp0})
        for (double x : *tableau)
            Double(attendu, x);
    Double(attendu, 8.5 + 273);
    Double(attendu, 9 + 273);
    Double(attendu, 9500);
    Double(attendu, 10000);
    Texte(attendu, "Cu");
    Texte(attendu, "");
    EXPECT_EQ(ArchiveBytes(d), attendu);

    CArchive lecture(attendu);
    CDataThermo lu;
    lu.Serialize(lecture);
    EXPECT_EQ(ArchiveBytes(lu), attendu);
    EXPECT_EQ(lecture.BytesLeft(), 0u);
}

TEST(DataThermo, ListOwnsAndCopiesItsRecords) {
    CDataThermoListe liste;
    for (const char* f : {"H2", "O2"}) {
        auto d = std::make_unique<CDataThermo>();
        d->m_formule = f;
        liste.Append(std::move(d));
    }
    CDataThermoListe copie(liste);
    copie.GetAt(0)->m_formule = "N2";
    EXPECT_EQ(liste.GetAt(0)->m_formule, "H2");
    EXPECT_EQ(liste.GetAt(2), nullptr);
    EXPECT_EQ(liste.GetAt(-1), nullptr);
    EXPECT_TRUE(liste.CreerListe("x")->IsEmpty());
    EXPECT_TRUE(liste.CreerListeTextes(0, 0).empty());

    const auto octets = ArchiveBytes(liste);
    CArchive lecture(octets);
    CDataThermoListe lue;
    lue.Serialize(lecture);
    ASSERT_EQ(lue.GetSize(), 2);
    EXPECT_EQ(lue.GetAt(1)->m_formule, "O2");
    EXPECT_EQ(ArchiveBytes(lue), octets);
}
