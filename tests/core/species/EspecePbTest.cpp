#include "core/species/EspecePb.h"

#include "core/platform/ArchiveBytes.h"
#include "core/species/CplxPb.h"
#include "core/species/PcptPb.h"
#include "core/species/SpeciesTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

CEspecePb Acide(std::vector<std::string> formules, std::array<double, 4> pKa, int typeProbleme = 0) {
    const int n = static_cast<int>(formules.size()) - 1;
    CDataEspece e = Espece(40, std::move(formules), n, kNatureBaseAcide);
    e.m_pKa = pKa;
    e.m_gamma = {7.41, 4.0, 2.0, 1.0, 0.5};
    e.m_typeProbleme = typeProbleme;
    CEspecePb pb(e);
    pb.CalculConstantesAcidite();
    return pb;
}

// Reference: alpha fractions of a polyacid H_nA by hand, with beta_i the overall protonation constants
// beta_i = 10^(pKa(n) + ... + pKa(n - i + 1)): [H_iA] = C beta_i h^i / sum_j beta_j h^j.
double Alpha(const std::vector<double>& pKa, int i, double pH) {
    const int n = static_cast<int>(pKa.size());
    double somme = 0.0;
    double terme = 0.0;
    for (int j = 0; j <= n; ++j) {
        double logBeta = 0.0;
        for (int k = n - j; k < n; ++k)
            logBeta += pKa[static_cast<std::size_t>(k)];
        const double t = std::pow(10.0, logBeta - j * pH);
        somme += t;
        if (j == i) terme = t;
    }
    return terme / somme;
}

TEST(EspecePb, CumulativeConstantsAndFormsOfPolyacids) {
    struct Case {
        const char* name;
        std::vector<std::string> formules;
        std::vector<double> pKa;
        double pH;
    };
    const Case cases[] = {
        {"acetic acid at its pKa", {"CH3COO-", "CH3COOH"}, {4.75}, 4.75},
        {"diacid between its pKa", {"A2-", "HA-", "H2A"}, {2.0, 7.0}, 4.5},
        {"phosphoric acid", {"PO4", "HPO4", "H2PO4", "H3PO4"}, {2.15, 7.2, 12.35}, 7.0},
        {"four steps (EDTA)", {"Y4-", "HY3-", "H2Y2-", "H3Y-", "H4Y"}, {2.0, 2.7, 6.16, 10.26}, 5.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<double, 4> pKa{};
        for (std::size_t k = 0; k < c.pKa.size(); ++k)
            pKa[k] = c.pKa[k];
        const CEspecePb e = Acide(c.formules, pKa);
        const int n = static_cast<int>(c.pKa.size());
        const double conc = 0.1;
        double somme = 0.0;
        double protons = 0.0;
        for (int i = 0; i <= n; ++i) {
            const double attendu = conc * Alpha(c.pKa, i, c.pH);
            EXPECT_NEAR(e.GetConcentrationForme(i, conc, c.pH), attendu, 1e-12 * conc);
            somme += e.GetConcentrationForme(i, conc, c.pH);
            protons += i * Alpha(c.pKa, i, c.pH);
        }
        EXPECT_NEAR(somme, conc, 1e-12);
        const double h = std::pow(10.0, -c.pH);
        // Per unit of the base form: bound protons / D = mean number of protons.
        EXPECT_NEAR(e.GetNbProtonsLies(h, conc) / e.GetDenominateur(h), protons, 1e-9);
        // A form outside the family gives the base form.
        EXPECT_EQ(e.GetConcentrationForme(n + 1, conc, c.pH), e.GetConcentrationForme(0, conc, c.pH));
    }
    const CEspecePb mono = Acide({"CH3COO-", "CH3COOH"}, {4.75, 0, 0, 0});
    EXPECT_DOUBLE_EQ(mono.m_constantes[0], std::pow(10.0, -4.75));
    EXPECT_NEAR(mono.GetConcentrationForme(1, 0.2, 4.75), 0.1, 1e-15);
    const CEspecePb di = Acide({"A2-", "HA-", "H2A"}, {2.0, 7.0, 0, 0});
    EXPECT_DOUBLE_EQ(di.m_constantes[0], 1e-7);
    EXPECT_NEAR(di.m_constantes[1], 1e-9, 1e-24);
    EXPECT_EQ(di.m_constantes[2], 0.0);
}

TEST(EspecePb, SpeciesWithoutProtonsAndConductivity) {
    CDataEspece na = Espece(7, {"Na+"});
    na.m_gamma = {5.01, 9, 9, 9, 9};
    CEspecePb e(na);
    e.CalculConstantesAcidite();
    EXPECT_EQ(e.GetDenominateur(1e-3), 1.0);
    EXPECT_EQ(e.GetConcentrationForme(0, 0.02, 3.0), 0.02);
    EXPECT_EQ(e.GetNbProtonsLies(1e-3, 0.02), 0.0);
    EXPECT_DOUBLE_EQ(e.GetConductivite(0.02, 3.0), 0.02 * 5.01);
    // Slot k is the form with k protons.
    const CEspecePb a = Acide({"CH3COO-", "CH3COOH"}, {4.75, 0, 0, 0});
    EXPECT_NEAR(a.GetConductivite(0.2, 4.75), 0.1 * 7.41 + 0.1 * 4.0, 1e-14);
}

TEST(EspecePb, TwoFormModelSolvesItsQuadratic) {
    const CEspecePb cr = Acide({"(CrO4)2-", "(Cr2O7)2-"}, {6.5, 8.0, 0, 0}, 2);
    EXPECT_DOUBLE_EQ(cr.m_constantes[0], std::pow(10.0, -6.5));
    EXPECT_DOUBLE_EQ(cr.m_constantes[1], std::pow(10.0, -7.25));
    EXPECT_EQ(cr.GetDenominateur(1e-3), 1.0);
    for (double pH : {2.0, 6.0, 7.25, 9.0}) {
        for (double c : {1e-4, 0.1}) {
            SCOPED_TRACE(pH);
            // Reference: 2 q r^2 + r - c = 0 with q = (h / 10^-7.25)^2, solved by bisection on r in [0, c].
            const double q = std::pow(std::pow(10.0, -pH) / std::pow(10.0, -7.25), 2);
            double bas = 0.0;
            double haut = c;
            for (int k = 0; k < 200; ++k) {
                const double r = 0.5 * (bas + haut);
                (2 * q * r * r + r - c > 0 ? haut : bas) = r;
            }
            const double libre = cr.GetConcentrationForme(0, c, pH);
            const double condense = cr.GetConcentrationForme(1, c, pH);
            EXPECT_NEAR(libre, 0.5 * (bas + haut), 1e-9 * c);
            EXPECT_NEAR(libre + 2 * condense, c, 1e-9 * c);
            EXPECT_NEAR(cr.GetNbProtonsLies(std::pow(10.0, -pH), c), 2 * condense, 1e-12);
            EXPECT_NEAR(cr.GetConductivite(c, pH), libre * 7.41 + condense * 2.0, 1e-12);
        }
    }
}

TEST(EspecePb, ProtonsOutsideTheFormsAreClamped) {
    CDataEspece e = Espece(9, {"A", "HA"}, 1);
    e.m_nbHMax = 7;
    EXPECT_EQ(CEspecePb(e).m_nbHMax, 4);
    e.m_nbHMax = -2;
    EXPECT_EQ(CEspecePb(e).m_nbHMax, 0);
}

TEST(EspecePbListe, LookUpsMixingAndRedoxCouple) {
    CEspecePbListe liste;
    liste.Add(CEspecePb(Espece(1, {"H+"})));
    liste.Add(CEspecePb(Espece(13, {"Fe3+"}, 0, kNatureAcideLewis, 3.0, 7)));
    liste.Add(CEspecePb(Espece(12, {"Fe2+"}, 0, kNatureAcideLewis, 2.0, 7)));
    liste.Add(CEspecePb(Espece(13, {"Fe3+"}, 0, kNatureAcideLewis, 3.0, 9)));
    EXPECT_EQ(liste.GetIndexById(13), 3); // the last match
    EXPECT_EQ(liste.GetIndexById(99), -1);
    int red = -5;
    int ox = -5;
    EXPECT_EQ(liste.GetCoupleRedox(red, ox), 7);
    EXPECT_EQ(red, 12);
    EXPECT_EQ(ox, 13);
    CEspecePbListe seul;
    seul.Add(CEspecePb(Espece(1, {"H+"})));
    EXPECT_EQ(seul.GetCoupleRedox(red, ox), -1);
    EXPECT_EQ(red, 12);

    liste.SetValeur(0, 0.002, 1);
    liste.AddValeur(0, 0.001, 1);
    liste.SetValeur(1, 0.1, 1);
    liste.AddValeur(1, 0.05, 1);
    // Reference: (V c_burette + n_becher x 1000) / (V0 + V).
    EXPECT_DOUBLE_EQ(liste.Melanger(10.0, 0.0, 1), 0.003 * 100);
    EXPECT_DOUBLE_EQ(liste.Melanger(10.0, 10.0, 1), (10 * 0.15 + 3.0) / 20.0);
    EXPECT_DOUBLE_EQ(liste.GetAt(1)->m_concentrationMelange, (10 * 0.15 + 3.0) / 20.0);
    EXPECT_EQ(liste.Melanger(0.0, 0.0, 1), 0.0);
    EXPECT_EQ(liste.Melanger(10.0, 0.0, 9), 0.0);
    liste.SetConductivite(4.5, 2);
    liste.SetIndice1(3, 2);
    liste.SetIndice2(4, 2);
    liste.SetIndice3(5, 2);
    const CEspecePb& e = *liste.GetAt(2);
    EXPECT_EQ(e.m_gamma[0], 4.5);
    EXPECT_EQ(e.m_indice1 * 100 + e.m_indice2 * 10 + e.m_indice3, 345);
    EXPECT_EQ(liste.GetFormuleBaseAt(2), "Fe2+");
    EXPECT_EQ(liste.GetFormuleAt(2, 3), "");
    EXPECT_EQ(liste.GetFormuleAt(8, 0), "");

    CEspecePbListe copie = liste;
    copie.SetQuantiteBecher(9.0, 1);
    EXPECT_DOUBLE_EQ(liste.GetAt(1)->m_quantiteBecher, 0.003);
}

TEST(EspecePbListe, ArchiveRoundTripKeepsEveryField) {
    CEspecePbListe liste;
    CEspecePb a = Acide({"A2-", "HA-", "H2A"}, {2.0, 7.0, 0, 0});
    a.m_quantiteBecher = 0.001;
    a.m_concentrationBurette = 0.1;
    a.m_concentrationMelange = 0.05;
    a.m_indice1 = 3;
    a.m_indice2 = 4;
    a.m_indice3 = 5;
    a.m_constantes[4] = 42.0;
    liste.Add(a);
    const std::vector<std::uint8_t> octets = ArchiveBytes(liste);
    // The record, then version 1, three amounts, three indexes, five constants; then the list's int 1.
    const std::size_t tailleRecord = ArchiveBytes(CDataEspece(a)).size();
    std::vector<std::uint8_t> queue;
    Int(queue, 1);
    Double(queue, 0.001);
    Double(queue, 0.1);
    Double(queue, 0.05);
    Int(queue, 3);
    Int(queue, 4);
    Int(queue, 5);
    for (double c : a.m_constantes)
        Double(queue, c);
    Int(queue, 1);
    ASSERT_GE(octets.size(), queue.size() + tailleRecord);
    EXPECT_TRUE(std::equal(queue.begin(), queue.end(), octets.end() - static_cast<long>(queue.size())));
    CArchive lecture{std::vector<std::uint8_t>(octets)};
    CEspecePbListe lue;
    lue.Serialize(lecture);
    EXPECT_EQ(ArchiveBytes(lue), octets);
    EXPECT_EQ(lue.GetAt(0)->m_constantes[4], 42.0);
}

TEST(CplxPb, EquationsWithNegativeExponentsAndArchive) {
    CCplxPbListe liste;
    liste.Add(CCplxPb());
    liste.Add(CCplxPb());
    // A new entry: K x y with K = 1 and both exponents 1.
    EXPECT_DOUBLE_EQ(liste.CalculConcentration(0.2, 0.3, 0), 0.06);
    // Reference: Kw / [H+] = 1e-14 / 1e-3.
    liste.SetEquation(0, 0, -1, 0, -14.0, 19.86, 1);
    EXPECT_NEAR(liste.CalculConcentration(1e-3, 123.0, 1), 1e-11, 1e-25);
    EXPECT_NEAR(liste.GetAt(1)->m_concentration, 1e-11, 1e-25);
    liste.SetLogK(-14.0, 0);
    EXPECT_DOUBLE_EQ(liste.GetAt(0)->m_k, 1e-14);
    liste.SetK(3.5, 0);
    EXPECT_EQ(liste.GetAt(0)->m_k, 3.5);
    liste.SetQuantite1(1.0, 0);
    liste.AddQuantite1(0.5, 0);
    liste.SetQuantite2(2.0, 0);
    liste.AddQuantite2(0.25, 0);
    liste.SetConcentration(0.7, 0);
    liste.SetConductivite(6.0, 0);
    liste.SetIndexVariable(4, 0);
    liste.SetK(1.0, 9);
    EXPECT_EQ(liste.CalculConcentration(1, 1, 9), 0.0);

    std::vector<std::uint8_t> attendu;
    Word(attendu, 2);
    Word(attendu, 0xFFFF);
    Word(attendu, 1);
    Word(attendu, 7);
    attendu.insert(attendu.end(), {'C', 'C', 'p', 'l', 'x', 'P', 'b'});
    Int(attendu, 1);
    Double(attendu, 1.5);
    Double(attendu, 2.25);
    Double(attendu, 0.7);
    for (int v : {4, 0, 0, 1, 1})
        Int(attendu, v);
    Double(attendu, 3.5);
    Double(attendu, 6.0);
    Word(attendu, 0x8001);
    const std::vector<std::uint8_t> second = ArchiveBytes(*liste.GetAt(1));
    attendu.insert(attendu.end(), second.begin(), second.end());
    Int(attendu, 1);
    EXPECT_EQ(ArchiveBytes(liste), attendu);
    CArchive lecture{std::vector<std::uint8_t>(attendu)};
    CCplxPbListe lue;
    lue.Serialize(lecture);
    EXPECT_EQ(ArchiveBytes(lue), attendu);
    EXPECT_EQ(lue.GetAt(0)->m_indexVariable, 4);
}

TEST(PcptPb, DefaultArchiveTestAndCopies) {
    std::vector<std::uint8_t> attendu;
    Int(attendu, 1);
    Double(attendu, 0.0);
    Double(attendu, 0.0);
    Double(attendu, 0.0);
    for (int v : {0, 0, 0, 1, 1})
        Int(attendu, v);
    Double(attendu, 1.0);
    Int(attendu, 0);
    CPcptPb defaut;
    EXPECT_EQ(ArchiveBytes(defaut), attendu);

    CPcptPbListe liste;
    liste.Add(CPcptPb());
    liste.SetPrecipite(2, -1, 1, 3, 38.0, 0);
    EXPECT_DOUBLE_EQ(liste.GetAt(0)->m_ks, 1e-38);
    liste.SetPKs(10.0, 0);
    EXPECT_DOUBLE_EQ(liste.GetAt(0)->m_ks, 1e-10);
    liste.SetPrecipite(1, 2, 1, 1, 10.0, 0);
    // An ionic product equal to Ks forms the precipitate.
    liste.SetKs(1e-10, 0);
    liste.TestPrecipite(1e-5, 1e-5, 0);
    EXPECT_EQ(liste.GetAt(0)->m_forme, 1);
    liste.TestPrecipite(1e-6, 1e-5, 0);
    EXPECT_EQ(liste.GetAt(0)->m_forme, 0);
    liste.SetNumero(3, 0);
    liste.SetQuantite1(1.0, 0);
    liste.AddQuantite1(1.0, 0);
    liste.SetQuantite2(0.5, 0);
    liste.AddQuantite2(0.5, 0);
    liste.SetQuantite3(7.0, 0);
    CPcptPbListe copie = liste;
    EXPECT_EQ(ArchiveBytes(*copie.GetAt(0)), ArchiveBytes(*liste.GetAt(0)));
    EXPECT_EQ(copie.GetAt(0)->m_numero, 3);
    const std::vector<std::uint8_t> octets = ArchiveBytes(liste);
    CArchive lecture{std::vector<std::uint8_t>(octets)};
    CPcptPbListe lue;
    lue.Serialize(lecture);
    EXPECT_EQ(ArchiveBytes(lue), octets);
    EXPECT_EQ(lue.GetAt(0)->m_quantite1 + lue.GetAt(0)->m_quantite2 + lue.GetAt(0)->m_quantite3, 10.0);
}

} // namespace
