#include "core/studies/titration/Dosage.h"
#include "core/studies/titration/PbRedox.h"

#include "core/platform/Message.h"
#include "core/species/ProblemTestSupport.h"
#include "core/text/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Iron(II) in the beaker, cerium(IV) in the burette.
CDosage DosageFerCerium(double cFer, double cCerium) {
    CDosage d;
    d.SetTypeDosage(kDosageRedox);
    d.SetPrecision(1);
    CSelectionListe becher;
    becher.Add(CSelection(8, 0, cFer, 0, 0));
    CSelectionListe burette;
    burette.Add(CSelection(9, 0, cCerium, 0, 0));
    d.m_constantes.SetFromSelections(becher, burette, true);
    d.m_becher = becher;
    d.m_burette = burette;
    return d;
}

// The test's own solution: for a potential E, Nernst gives each couple's ratio and the mass balances each
// concentration; the electrons Ce(IV) took are those Fe(II) gave, so [Fe3+] = [Ce3+]. Bisection on E.
double PotentielReference(double fer, double cerium) {
    auto ecart = [&](double e) {
        const double rFer = std::pow(10.0, (e - 0.77) / 0.06);   // [Fe3+]/[Fe2+]
        const double rCe = std::pow(10.0, (e - 1.44) / 0.06);    // [Ce4+]/[Ce3+]
        return fer * rFer / (1 + rFer) - cerium / (1 + rCe);     // [Fe3+] - [Ce3+]
    };
    double bas = 0.0;
    double haut = 2.5;
    for (int i = 0; i < 100; ++i) {
        const double milieu = 0.5 * (bas + haut);
        if (ecart(milieu) < 0.0)
            bas = milieu;
        else
            haut = milieu;
    }
    return 0.5 * (bas + haut);
}

} // namespace

TEST(PbRedox, IronByCeriumFollowsNernst) {
    BaseEspecesTest base;
    TableElements elements;
    CDosage d = DosageFerCerium(0.1, 0.1);
    ASSERT_EQ(d.Calcul(0, 10.0, 20.0, d.m_becher, d.m_burette, false), 1);
    const CResultat& r = d.m_resultat;
    ASSERT_EQ(r.m_nbPoints, 10);
    EXPECT_DOUBLE_EQ(r.GetValue(0, 0), 0.05);
    EXPECT_DOUBLE_EQ(r.GetValue(0, 9), 20.0);
    for (int i = 0; i < r.m_nbPoints; ++i) {
        const double v = r.GetValue(0, i);
        if (std::fabs(v - 10.0) < 0.5) continue; // the equivalence point itself is a step of the curve
        const double fer = 0.1 * 10.0 / (10.0 + v);
        const double cerium = 0.1 * v / (10.0 + v);
        EXPECT_NEAR(r.GetValue(1, i), PotentielReference(fer, cerium), 1e-3) << "V = " << v;
    }
}

TEST(PbRedox, SetUpMessagesAndMatrices) {
    BaseEspecesTest base;
    TableElements elements;
    MessageRecorder messages;
    CDosage d = DosageFerCerium(0.1, 0.1);
    d.Calcul(0, 10.0, 20.0, d.m_becher, d.m_burette, true);
    const matrice redox = d.GetDataPb().GetMatriceRedox();
    CPbRedox solveur;
    ASSERT_TRUE(solveur.SetProbleme(10.0, 20.0, redox, d));
    EXPECT_EQ(solveur.GetNbVariables(), 4); // Fe2+, Fe3+, Ce4+, Ce3+
    EXPECT_EQ(solveur.GetNbNernst(), 2);
    EXPECT_TRUE(messages.Texts().empty());

    // A half-equation whose reductant is no species of the problem.
    matrice faux = redox;
    faux.GetElement(0, 2) = 999;
    CPbRedox mauvais;
    EXPECT_FALSE(mauvais.SetProbleme(10.0, 20.0, faux, d));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{CPbRedox::kMessageInitialisation});
    CResultat r;
    EXPECT_EQ(mauvais.Calcul(r, d), -1);

    // One half-equation for two systems' species: not enough Nernst relations.
    messages.Clear();
    matrice une(1, 11);
    for (int j = 0; j < 11; ++j)
        une.GetElement(0, j) = redox.GetElement(0, j);
    EXPECT_FALSE(mauvais.SetProbleme(10.0, 20.0, une, d));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{CPbRedox::kMessageDemiCouples});
}

TEST(PbRedox, PointRequestsByVolumeAndByPotential) {
    BaseEspecesTest base;
    TableElements elements;
    CDosage d = DosageFerCerium(0.1, 0.1);
    d.Calcul(0, 10.0, 20.0, d.m_becher, d.m_burette, true);
    CPbRedox solveur;
    ASSERT_TRUE(solveur.SetProbleme(10.0, 20.0, d.GetDataPb().GetMatriceRedox(), d));
    // At half-equivalence E = E0(Fe3+/Fe2+); 3.0 V is beyond the curve and gets no answer.
    std::vector<std::string> requetes{"5#", "#0.77", "#3.0"};
    EXPECT_EQ(solveur.CalculRequetes(requetes, d), 1);
    ASSERT_EQ(requetes.size(), 3u);
    EXPECT_EQ(requetes[2], "#3.0");
    EXPECT_EQ(requetes[0].substr(0, 5), "5.00#");
    EXPECT_NEAR(ParseNombre(requetes[0].substr(5)), 0.77, 1e-3);
    EXPECT_NEAR(ParseNombre(requetes[1].substr(0, requetes[1].find('#'))), 5.0, 0.05);
}
