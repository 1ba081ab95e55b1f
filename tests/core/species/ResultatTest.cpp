#include "core/species/Resultat.h"

#include "core/platform/ArchiveBytes.h"
#include "core/species/SpeciesTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(Resultat, NewResultsAndLayouts) {
    const CResultat neuf;
    ASSERT_EQ(neuf.GetNbSeries(), 2);
    EXPECT_EQ(neuf.GetNomSerie(0), "V");
    EXPECT_EQ(neuf.GetNomSerie(1), "pH");
    EXPECT_EQ(neuf.m_nbPoints, 0);
    EXPECT_EQ(neuf.GetProprietesSerie(0).coefficient0, 1.0);
    struct Case {
        int type;
        const char *nom0, *nom1;
        int code0, code1, indexPotentiel, indexPH;
        double coefficient0;
    };
    const Case cases[] = {
        {0, "V", "pH", 0, 2, 0, 1, 1.0},  {1, "V", "E", 0, 21, 1, 0, 1.0},  {2, "pC", "C", 6, 5, 0, 0, 0.0},
        {3, "pC", "%", 6, 4, 0, 0, 0.0},  {4, "pC", "s", 6, 22, 0, 0, 0.0}, {5, "V", "perso", 0, 19, 0, 0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CResultat r(c.type);
        EXPECT_EQ(r.GetNomSerie(0), c.nom0);
        EXPECT_EQ(r.GetNomSerie(1), c.nom1);
        EXPECT_EQ(r.GetCodeSerie(0), c.code0);
        EXPECT_EQ(r.GetCodeSerie(1), c.code1);
        EXPECT_EQ(r.m_indexPotentiel, c.indexPotentiel);
        EXPECT_EQ(r.m_indexPH, c.indexPH);
        EXPECT_EQ(r.GetProprietesSerie(0).coefficient0, c.coefficient0);
    }
    CResultat autre(1);
    autre.SetType(9);
    EXPECT_EQ(autre.m_type, 9);
    EXPECT_EQ(autre.GetNomSerie(1), "E");
}

TEST(Resultat, InitPointsAndValues) {
    CResultat r;
    r.Init(0, 5, 2, 1, 1, 1, 10.0);
    ASSERT_EQ(r.GetNbSeries(), 8);
    EXPECT_EQ(r.GetNomSerie(2), "");
    EXPECT_EQ(r.GetNomSerie(3), "C");
    EXPECT_EQ(r.GetCodeSerie(7), 5);
    EXPECT_EQ(r.m_especes.GetNbLignes(), 2);
    EXPECT_EQ(r.m_especes.GetNbColonnes(), 9);
    EXPECT_EQ(r.m_indexConductivite + r.m_indexDpH + r.m_indexD2pH + r.m_indexReserve1 + r.m_indexReserve2, -5);
    EXPECT_EQ(r.m_reserve, -1.0);
    r.AddPoint();
    r.AddPoint();
    for (int s = 0; s < 8; ++s)
        EXPECT_EQ(r.GetSerie(s)->GetSize(), 2);
    r.SetValue(0, 1, 5.0);
    EXPECT_EQ(r.FindPoint(0.0, 0.1), -1); // point 0 is never tested
    EXPECT_EQ(r.FindPoint(5.05, 0.1), 1);
    EXPECT_EQ(r.FindPoint(5.2, 0.1), -1);
    r.SetValue(3, 10, 7.0); // past the end: appended
    EXPECT_EQ(r.GetSerie(3)->GetSize(), 3);
    EXPECT_EQ(r.GetValue(3, 2), 7.0);
    EXPECT_EQ(r.GetValue(30, 0), 0.0);
    EXPECT_EQ(r.GetValue(3, -1), 0.0);
    EXPECT_EQ(CResultat().FindPoint(0.0, 100.0), -1);
}

TEST(Resultat, ExtremesWithTheEndsFlag) {
    CSerie s(0);
    for (double v : {9.0, 2.0, 5.0, 3.0, -4.0})
        s.AddValeur(v);
    int index = -1;
    EXPECT_EQ(s.GetMax(index), 9.0);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(s.GetMin(index), -4.0);
    EXPECT_EQ(index, 4);
    ProprietesSerie p;
    p.extremites = 1;
    s.SetProprietes(p);
    EXPECT_EQ(s.GetMax(index), 5.0);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(s.GetMin(index), 2.0);
    EXPECT_EQ(index, 1);
    CSerie vide;
    index = 7;
    EXPECT_EQ(vide.GetMax(index), -1e50);
    EXPECT_EQ(vide.GetMin(index), 1e50);
    EXPECT_EQ(index, 7);
    p.idA = 5;
    p.facteurA = 2;
    p.idB = 6;
    p.facteurB = 3;
    s.SetProprietes(p);
    EXPECT_EQ(s.GetValeurFacteur(5, 1), 4.0);
    EXPECT_EQ(s.GetValeurFacteur(6, 1), 6.0);
    EXPECT_EQ(s.GetValeurFacteur(7, 1), 0.0);
    s.SetSize(3);
    EXPECT_EQ(s.GetSize(), 3);
    EXPECT_EQ(s.GetProprietes(), ProprietesSerie());
}

// Five points of V and pH: V = 0, 1, 2, 3, 4 and pH = V^2.
CResultat Courbe(int extremites) {
    CResultat r;
    r.Init(0, 0, 0, 0, 0, 0, 10.0);
    r.SetType(0);
    r.SetExtremites(1, extremites);
    for (int i = 0; i < 5; ++i) {
        r.AddPoint();
        r.SetValue(0, i, i);
        r.SetValue(1, i, i * i);
    }
    return r;
}

TEST(Resultat, DerivativesAndTheirEnds) {
    // Reference: centred differences of V^2 are 2V exactly; of 2V, 2.
    CResultat r = Courbe(0);
    r.CalculDpHdV();
    EXPECT_EQ(r.GetNomSerie(r.m_indexDpH), "dpH/dV");
    EXPECT_EQ(r.GetCodeSerie(r.m_indexDpH), 9);
    std::vector<double> d;
    for (int i = 0; i < 5; ++i)
        d.push_back(r.GetValue(r.m_indexDpH, i));
    EXPECT_EQ(d, (std::vector<double>{0, 2, 4, 6, 0}));
    EXPECT_EQ(r.GetExtremites(r.m_indexDpH), 1);
    r.CalculD2pHdV2();
    d.clear();
    for (int i = 0; i < 5; ++i)
        d.push_back(r.GetValue(r.m_indexD2pH, i));
    EXPECT_EQ(d, (std::vector<double>{0, 0, 2, 0, 0}));
    EXPECT_EQ(r.GetCodeSerie(r.m_indexD2pH), 10);

    CResultat bords = Courbe(1);
    bords.CalculD2pHdV2(); // makes dpH/dV first
    EXPECT_EQ(bords.GetValue(bords.m_indexDpH, 1), 0.0);
    EXPECT_EQ(bords.GetValue(bords.m_indexDpH, 2), 4.0);
    EXPECT_EQ(bords.GetValue(bords.m_indexDpH, 3), 0.0);
    // The extremes by code leave the ends out of the derivative.
    EXPECT_EQ(bords.GetMaxParCode(9), 4.0);
    EXPECT_EQ(bords.GetMinParCode(9), 0.0);
}

TEST(Resultat, ConductivityFormsPercentagesAndSolubility) {
    // Two species (H+ id 1 and an acid id 40 with one protonated form), one complex series for the form.
    CResultat r;
    r.Init(0, 3, 2, 0, 1, 0, 20.0);
    r.m_especes.GetElement(0, 0) = 1;
    r.m_especes.GetElement(0, 1) = 1;
    r.m_especes.GetElement(1, 0) = 40;
    r.m_especes.GetElement(1, 1) = 2;
    r.m_especes.GetElement(1, 2) = 1;
    r.m_especes.GetElement(1, 3) = 0;
    r.SetCoefficient(3, 0, 35.0);
    r.SetCoefficient(4, 0, 4.0);
    r.SetCoefficient(5, 0, 0.0);
    r.SetEspeces(4, 40, -1, 1, 0);
    r.SetEspeces(5, 40, 1, 1, 1);
    for (int i = 0; i < 2; ++i) {
        r.AddPoint();
        r.SetValue(0, i, 10.0 * i);
        r.SetValue(3, i, 0.001 * (i + 1));
        r.SetValue(4, i, 0.03);
        r.SetValue(5, i, 0.01);
    }
    r.CalculConductivite();
    ASSERT_GT(r.m_indexConductivite, 0);
    EXPECT_EQ(r.GetNomSerie(r.m_indexConductivite), "Sigma");
    // Reference: sum of c x lambda = 0.002 x 35 + 0.03 x 4.
    EXPECT_DOUBLE_EQ(r.GetValue(r.m_indexConductivite, 1), 0.002 * 35 + 0.03 * 4);
    EXPECT_DOUBLE_EQ(r.GetConductiviteCorrigee(1, false), (0.002 * 35 + 0.03 * 4) * 30.0);
    EXPECT_DOUBLE_EQ(r.GetConductiviteCorrigee(1, true), (0.002 * 35 + 0.03 * 4) * 30.0 / 20.0);
    EXPECT_EQ(r.GetMaxParCode(3), r.GetValue(r.m_indexConductivite, 1));

    EXPECT_EQ(r.GetLigneEspece(40), 1);
    EXPECT_EQ(r.GetLigneEspece(41), -1);
    EXPECT_EQ(r.GetNbFormes(40), 1);
    EXPECT_EQ(r.GetValeurForme(40, 0, 0), 0.03);
    EXPECT_EQ(r.GetValeurForme(40, 1, 0), 0.01);
    EXPECT_DOUBLE_EQ(r.GetPourcentageForme(40, 1, 0), 25.0);
    EXPECT_EQ(r.GetValeurForme(41, 0, 0), 0.0);
    EXPECT_EQ(r.GetPourcentageForme(41, 0, 0), 0.0);

    const int premiere = r.GetNbSeries();
    r.CalculPourcentages(40);
    EXPECT_EQ(r.m_especes.GetElement(1, 6), 2.0);
    EXPECT_EQ(r.m_especes.GetElement(1, 7), premiere);
    EXPECT_EQ(r.GetNomSerie(premiere), "%");
    EXPECT_EQ(r.GetCodeSerie(premiere + 1), 4);
    EXPECT_DOUBLE_EQ(r.GetValue(premiere, 0), 75.0);
    EXPECT_DOUBLE_EQ(r.GetValue(premiere + 1, 0), 25.0);
    r.CalculSolubilite(40);
    const int s = static_cast<int>(r.m_especes.GetElement(1, 8));
    EXPECT_EQ(s, premiere + 2);
    EXPECT_EQ(r.GetCodeSerie(s), 22);
    EXPECT_DOUBLE_EQ(r.GetValeurSolubilite(40, 1), 0.04);
    EXPECT_TRUE(r.IsSerieEspece(5, 1));
    EXPECT_EQ(r.GetValeurCoefficient(3, 1, 0), 0.002 * 35);
}

TEST(Resultat, ExtremesByCode) {
    CResultat r;
    r.Init(0, 2, 2, 0, 0, 0, 10.0);
    for (int i = 0; i < 3; ++i) {
        r.AddPoint();
        r.SetValue(0, i, 5.0 * i);
        r.SetValue(3, i, 1e-3 * (i + 1));
        r.SetValue(4, i, 1e-2 * (3 - i));
    }
    r.SetAffiche(4, 0);
    r.SetCoefficient(0, 0, 2.0);
    int index = -1;
    EXPECT_EQ(r.GetMaxCode(5, index, false), 0.03);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(r.GetMaxCode(5, index, true), 0.003);
    EXPECT_EQ(index, 2);
    struct Case {
        int code;
        double max, min;
    };
    const Case cases[] = {
        {-1, 10.0, 0.0}, {0, 10.0, 10.0}, {1, 20.0, 20.0},   {2, 14.0, 0.0},          {4, 100.0, 0.0},
        {5, 0.03, 0.0},  {6, 10.0, -std::log10(0.03)},    {7, std::log10(0.03), -10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_DOUBLE_EQ(r.GetMaxParCode(c.code), c.max);
        EXPECT_DOUBLE_EQ(r.GetMinParCode(c.code), c.min);
    }
    // No solubility series: the logarithmic extremes stay finite.
    for (int code : {23, 24}) {
        EXPECT_TRUE(std::isfinite(r.GetMaxParCode(code)));
        EXPECT_TRUE(std::isfinite(r.GetMinParCode(code)));
    }
    CResultatListe liste;
    liste.Add(r);
    CResultat& autre = liste.AddNew();
    autre.Init(0, 1, 1, 0, 0, 0, 10.0);
    autre.AddPoint();
    autre.SetValue(3, 0, 0.5);
    EXPECT_EQ(liste.GetMaxCode(5, index, false), 0.5);
    EXPECT_EQ(liste.GetMinCode(5, index, false), 0.001);
    EXPECT_EQ(index, 0);
}

TEST(Resultat, ArchiveBytes) {
    CSerie s(0);
    s.AddValeur(1.5);
    ProprietesSerie p;
    p.nom = "V";
    p.code = 0;
    p.coefficient0 = 1.0;
    s.SetProprietes(p);
    std::vector<std::uint8_t> attendu;
    Word(attendu, 1);
    Double(attendu, 1.5);
    Int(attendu, 1);
    Texte(attendu, "V");
    for (int v : {0, 0, 1, 0, 0, -1, -1, 0, 0})
        Int(attendu, v);
    Double(attendu, 1.0);
    Double(attendu, 0.0);
    Int(attendu, 0);
    EXPECT_EQ(ArchiveBytes(s), attendu);

    CResultat r;
    r.Init(0, 2, 1, 0, 1, 0, 25.0);
    r.AddPoint();
    r.SetValue(3, 0, 0.1);
    r.m_especes.GetElement(0, 0) = 1;
    r.CalculConductivite();
    CResultatListe liste(4);
    liste.Add(r);
    liste.Add(CResultat(1));
    const std::vector<std::uint8_t> octets = ArchiveBytes(liste);
    CArchive lecture{std::vector<std::uint8_t>(octets)};
    CResultatListe lue;
    lue.Serialize(lecture);
    EXPECT_EQ(ArchiveBytes(lue), octets);
    EXPECT_EQ(lue.m_membre, 4);
    ASSERT_EQ(lue.GetSize(), 2);
    EXPECT_EQ(lue.GetAt(0)->m_indexConductivite, 5);
    EXPECT_EQ(lue.GetAt(0)->m_v0, 25.0);
    EXPECT_EQ(lue.GetAt(0)->m_especes.GetElement(0, 0), 1.0);
    // The block of a result ends with its species table: rows, columns, doubles.
    const std::vector<std::uint8_t> bloc = ArchiveBytes(r);
    std::vector<std::uint8_t> fin;
    Int(fin, 1);
    Int(fin, 9);
    Double(fin, 1.0);
    for (int j = 1; j < 9; ++j)
        Double(fin, 0.0);
    EXPECT_TRUE(std::equal(fin.begin(), fin.end(), bloc.end() - static_cast<long>(fin.size())));
    // A copy is deep.
    CResultat copie = r;
    copie.SetValue(3, 0, 9.0);
    EXPECT_EQ(r.GetValue(3, 0), 0.1);
}

} // namespace
