#include "core/studies/titration/Dosage.h"
#include "core/studies/titration/PbCplxPcpt.h"
#include "core/studies/titration/PointsDosage.h"

#include "core/platform/Archive.h"
#include "core/platform/Message.h"
#include "core/species/ProblemTestSupport.h"
#include "core/text/NumberFormat.h"
#include "core/text/StringHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

constexpr double kKe = 1e-14;

CDosage DosageGeneral(int becherId, double ca, int buretteId, double cb, int precision = 1) {
    CDosage d;
    d.SetTypeDosage(kDosageGeneral);
    d.SetPrecision(precision);
    d.m_becher.Add(CSelection(becherId, 0, ca, 0, 0));
    d.m_burette.Add(CSelection(buretteId, 0, cb, 0, 0));
    d.m_constantes.SetFromSelections(d.m_becher, d.m_burette, true);
    return d;
}

int SerieNommee(const CResultat& r, const std::string& nom) {
    for (int s = 3; s < r.GetNbSeries(); ++s)
        if (r.GetNomSerie(s) == nom) return s;
    return -1;
}

// The test's own bisection on a decreasing function of x over [bas, haut].
double Racine(const std::function<double(double)>& f, double bas, double haut) {
    for (int i = 0; i < 200; ++i) {
        const double m = 0.5 * (bas + haut);
        (f(m) > 0.0 ? bas : haut) = m;
    }
    return 0.5 * (bas + haut);
}

} // namespace

TEST(PbCplxPcpt, StrongAcidByStrongBaseInTheGeneralKind) {
    BaseEspecesTest base;
    TableElements elements;
    CDosage d = DosageGeneral(1, 0.1, 2, 0.1, 3);
    ASSERT_GT(d.Calcul(0, 10.0, 20.0, d.m_becher, d.m_burette, false), 0);
    const CResultat& r = d.m_resultat;
    ASSERT_GT(r.m_nbPoints, 10);
    const int sodium = SerieNommee(r, "Na+");
    const int chlorure = SerieNommee(r, "Cl-");
    ASSERT_GE(sodium, 0);
    ASSERT_GE(chlorure, 0);
    for (int i = 0; i < r.m_nbPoints; ++i) {
        const double v = r.GetValue(0, i);
        const double a = 0.1 * 10.0 / (10.0 + v);
        const double b = 0.1 * v / (10.0 + v);
        // Charge balance h + [Na+] = [HO-] + [Cl-], decreasing in pH.
        const double pH = Racine([&](double p) { return std::pow(10.0, -p) + b - kKe * std::pow(10.0, p) - a; },
                                 -2.0, 16.0);
        if (std::fabs(v - 10.0) < 0.3) continue; // the jump: a tiny volume error is a large pH error
        EXPECT_NEAR(r.GetValue(1, i), pH, 0.01) << "V = " << v;
        // The run starts with the beaker alone, where no sodium is: absent, not a solver's mark.
        if (i == 0) {
            EXPECT_EQ(v, 0.0);
            EXPECT_TRUE(std::isnan(r.GetValue(sodium, i))) << r.GetValue(sodium, i);
        } else {
            EXPECT_NEAR(r.GetValue(sodium, i), b, 1e-4 * b) << "V = " << v;
        }
        // Kohlrausch: H+ 34.98, HO- 19.86, Na+ 5.01, Cl- 7.63 in the test database.
        const double h = std::pow(10.0, -r.GetValue(1, i));
        const double sigma = 34.98 * h + 19.86 * kKe / h + 5.01 * b + 7.63 * a;
        EXPECT_NEAR(r.GetValue(2, i), sigma, 1e-4 * sigma) << "V = " << v;
    }
}

TEST(PbCplxPcpt, IronOxalateComplexesAtAnImposedPH) {
    BaseEspecesTest base;
    TableElements elements;
    CDosage d = DosageGeneral(10, 0.01, 4, 0.05);
    d.m_milieuTampon = 1;
    d.m_pHTampon = 1.0;
    ASSERT_GT(d.Calcul(0, 10.0, 20.0, d.m_becher, d.m_burette, false), 0);
    const CResultat& r = d.m_resultat;
    const int fer = SerieNommee(r, "Fe3+");
    ASSERT_GE(fer, 0);
    const double h = 0.1;
    const double b1 = std::pow(10.0, 9.4);
    const double b2 = std::pow(10.0, 16.2);
    const double b3 = std::pow(10.0, 20.2);
    const double ka1 = std::pow(10.0, -1.3);
    const double ka2 = std::pow(10.0, -4.3);
    // Fe3+ with HO- (log β 11.8) at pH 1; the chloride complex is 1.5 (the second one is disabled).
    for (int i = 0; i < r.m_nbPoints; ++i) {
        const double v = r.GetValue(0, i);
        const double mT = 0.01 * 10.0 / (10.0 + v);
        const double lT = 0.05 * v / (10.0 + v);
        const double clT = 3.0 * mT;
        const double bCl = std::pow(10.0, 1.5);
        // The test's own nested solve: for a free oxalate L, the iron and chloride balances give the free
        // iron M by a fixed point; the oxalate balance then fixes L.
        auto ferLibre = [&](double l) {
            double m = mT;
            for (int k = 0; k < 200; ++k) {
                const double cl = clT / (1 + bCl * m);
                m = mT / (1 + b1 * l + b2 * l * l + b3 * l * l * l + std::pow(10.0, 11.8) * 1e-13 + bCl * cl);
            }
            return m;
        };
        const double logL = Racine(
            [&](double x) {
                const double l = std::pow(10.0, x);
                const double m = ferLibre(l);
                const double total = l * (1 + h / ka2 + h * h / (ka1 * ka2)) + m * (b1 * l + 2 * b2 * l * l + 3 * b3 * l * l * l);
                return lT - total;
            },
            -40.0, 0.0);
        const double attendu = ferLibre(std::pow(10.0, logL));
        EXPECT_NEAR(std::log10(r.GetValue(fer, i)), std::log10(attendu), 0.02) << "V = " << v;
    }
}

TEST(PbCplxPcpt, CompositionTextsAndUnsolvableProblems) {
    BaseEspecesTest base;
    TableElements elements;
    MessageRecorder messages;
    CDosage d = DosageGeneral(10, 0.01, 4, 0.05);
    d.Calcul(0, 10.0, 20.0, d.m_becher, d.m_burette, true);
    std::vector<std::string> elementaires;
    std::vector<std::string> compositions;
    d.GetNomsCourbes(elementaires, compositions);
    const int n = d.GetDataPb().m_especes.GetSize();
    ASSERT_EQ(static_cast<int>(compositions.size()), n + d.GetDataPb().m_cplx.GetSize() + d.GetDataPb().m_pcpt.GetSize());
    EXPECT_EQ(compositions[0].substr(0, 2), "1,");
    for (const std::string& texte : compositions)
        EXPECT_EQ(static_cast<int>(std::count(texte.begin(), texte.end(), ',')), n) << texte;
    EXPECT_TRUE(messages.Texts().empty());

    // Sodium chloride and iron(II) chloride: no water ion, no complex, no precipitate.
    CDosage sans = DosageGeneral(5, 0.1, 8, 0.1);
    EXPECT_EQ(sans.Calcul(0, 10.0, 20.0, sans.m_becher, sans.m_burette, false), 0);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{kMessageGeneralImpossible});
    EXPECT_EQ(sans.m_resultat.m_nbPoints, 0);

    // A redox titration with one half-equation only.
    messages.Clear();
    CDosage redox;
    redox.SetTypeDosage(kDosageRedox);
    redox.m_becher.Add(CSelection(8, 0, 0.1, 0, 0));
    redox.m_burette.Add(CSelection(2, 0, 0.1, 0, 0));
    redox.m_constantes.SetFromSelections(redox.m_becher, redox.m_burette, true);
    EXPECT_EQ(redox.Calcul(0, 10.0, 20.0, redox.m_becher, redox.m_burette, false), 0);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{kMessageRedoxImpossible});
}

TEST(PbCplxPcpt, PointRequestsKeepUnansweredRows) {
    BaseEspecesTest base;
    TableElements elements;
    CDosage d = DosageGeneral(1, 0.1, 2, 0.1);
    d.Calcul(0, 10.0, 20.0, d.m_becher, d.m_burette, true);
    EXPECT_EQ(d.CalculPoints({"5#", "#7", "#15"}), 1);
    ASSERT_EQ(d.m_calculsPoints.size(), 3u);
    // At 5 mL a third of the acid is left in 15 mL: pH = -log(0.5/15).
    const std::string& a = d.m_calculsPoints[0];
    EXPECT_EQ(a.substr(0, 5), "5.00#");
    EXPECT_NEAR(ParseNombre(a.substr(5, a.find('#', 5) - 5)), -std::log10(0.5 / 15.0), 0.01);
    EXPECT_NEAR(ParseNombre(d.m_calculsPoints[1].substr(0, d.m_calculsPoints[1].find('#'))), 10.0, 0.05);
    EXPECT_EQ(d.m_calculsPoints[2], "#15");
}

// A point text asks again what it asked: a volume, or a value asked for, answered or not, from a document of
// any version.
TEST(PbCplxPcpt, PointRowsFollowTheirStudy_RequestOfEachText) {
    const std::pair<const char*, const char*> cas[] = {
        {"5.00#2.883#0.1#0.05", "5.00#"},      // a volume answered
        {"12.345#7#0.1#0.05", "#7"},           // a value answered: its volume has three decimals
        {"0.00#\xe2\x80\x94#0.1#0.05", "0.00#"}, // answered "—"
        {"5##", "5#"},                         // a volume left without an answer
        {"#40###", "#40"},                     // a value left without an answer
        {"12.345##", "12.345#"},               // a volume typed with three decimals, not answered
        {"10.00#7", "10.00#"},                 // an older answer: the volume and the value only
        {"", ""},
    };
    for (const auto& [texte, requete] : cas) {
        SCOPED_TRACE(texte);
        EXPECT_EQ(RequeteDosage(texte), requete);
    }
}

// Answers saved with the study they were computed for are kept; once the study changed, a save keeps each row's
// request only, and the answers computed again are those of the new study.
TEST(PbCplxPcpt, PointRowsFollowTheirStudy_SaveKeepsNoAnswerOfAnotherStudy) {
    BaseEspecesTest base;
    TableElements elements;
    CDosage d = DosageGeneral(1, 0.1, 2, 0.1);
    d.Calcul(0, 10.0, 30.0, d.m_becher, d.m_burette, true);
    d.CalculPoints({"5#", "#7", "#40"});
    const std::vector<std::string> reponses = d.m_calculsPoints;
    const auto relu = [](CDosage& source) {
        CArchive ecriture;
        source.Serialize(ecriture);
        CArchive lecture{ecriture.TakeBuffer()};
        CDosage lu;
        lu.Serialize(lecture);
        return lu;
    };
    EXPECT_TRUE(d.PointsAJour());
    EXPECT_EQ(relu(d).m_calculsPoints, reponses);

    // The beaker twice as concentrated: the file holds the requests.
    d.m_becher.RemoveAll();
    d.m_becher.Add(CSelection(1, 0, 0.2, 0, 0));
    d.m_constantes.SetFromSelections(d.m_becher, d.m_burette, true);
    EXPECT_FALSE(d.PointsAJour());
    CDosage lu = relu(d);
    EXPECT_EQ(lu.m_calculsPoints, (std::vector<std::string>{"5.00#", "#7", "#40"}));
    EXPECT_TRUE(lu.PointsAJour());

    // Answered again for it: the value 7 is reached at twice the volume.
    d.Calcul(0, 10.0, 30.0, d.m_becher, d.m_burette, true);
    d.RecalculerPoints();
    ASSERT_EQ(d.m_calculsPoints.size(), 3u);
    EXPECT_EQ(d.m_calculsPoints[0].substr(0, 5), "5.00#");
    EXPECT_NE(d.m_calculsPoints[0], reponses[0]);
    EXPECT_NEAR(ParseNombre(ExtractField(d.m_calculsPoints[1], "#", 0)), 20.0, 0.05);
    EXPECT_EQ(ExtractField(d.m_calculsPoints[1], "#", 1), "7");
    EXPECT_EQ(RequeteDosage(d.m_calculsPoints[2]), "#40");
    EXPECT_EQ(relu(d).m_calculsPoints, d.m_calculsPoints);
}

TEST(PbCplxPcpt, PointAtZeroMillilitresLeavesTheBuretteOut) {
    BaseEspecesTest base;
    TableElements elements;
    const double c = 0.1;
    const double ka = std::pow(10.0, -GetSorvekDataBase()->GetEspeceById(17)->m_pKa[0]);
    // Weak acid alone: h² + Ka h - Ka c = 0 (water neglected at this acidity).
    const double hFaible = (-ka + std::sqrt(ka * ka + 4.0 * ka * c)) / 2.0;
    // Strong acid alone: h = c/2 + sqrt(c²/4 + Ke).
    const double hFort = c / 2.0 + std::sqrt(c * c / 4.0 + kKe);
    struct Case {
        const char* name;
        int kind;
        int acide;
        double pH;
    };
    const Case cases[] = {
        {"acetic acid, general kind", kDosageGeneral, 3, -std::log10(hFaible)},
        {"acetic acid, acid-base kind", kDosageAcide, 3, -std::log10(hFaible)},
        {"hydrochloric acid, general kind", kDosageGeneral, 1, -std::log10(hFort)},
        {"hydrochloric acid, acid-base kind", kDosageAcide, 1, -std::log10(hFort)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        MessageRecorder messages;
        CDosage d = DosageGeneral(k.acide, c, 2, c);
        d.SetTypeDosage(k.kind);
        d.Calcul(0, 50.0, 20.0, d.m_becher, d.m_burette, true);
        EXPECT_EQ(d.CalculPoints({"0#", "0.001#"}), 1);
        ASSERT_EQ(d.m_calculsPoints.size(), 2u);
        for (const std::string& reponse : d.m_calculsPoints) {
            std::vector<std::string> champs;
            SplitString(reponse, "#", champs);
            ASSERT_GE(champs.size(), 3u) << reponse;
            EXPECT_NEAR(ParseNombre(champs[1]), k.pH, 0.002) << reponse;
        }
        EXPECT_EQ(d.m_calculsPoints[0].substr(0, 5), "0.00#");
        EXPECT_TRUE(messages.Texts().empty());
    }
}
