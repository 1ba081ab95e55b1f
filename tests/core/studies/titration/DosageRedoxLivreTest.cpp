/*
 * Checks redox titrations on the shipped species base. The fixture turns formulas into selection
 * lists, fills a CDosage with them and draws its constants from both lists; the tests then either
 * run Calcul and compare the curve with stoichiometry and the Nernst equation, or call
 * ChoisirCouplesRedox directly to see which half-equations it keeps. Coefficients, electron
 * numbers and potentials come from the shipped equations, and only the couple ids are written
 * here.
 */
#include "core/studies/titration/Dosage.h"

#include "core/app/Databases.h"
#include "core/platform/DaoDatabase.h"
#include "core/platform/Message.h"
#include "core/species/DataCompose.h"
#include "core/species/FormulaHelpers.h"
#include "core/species/SorvekDataBase.h"

#include "core/studies/titration/BaseLivreFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The species base the application builds from the shipped main database.
class DosageRedoxLivre : public BaseLivreFixture {
protected:
    // A compound the grids do not offer, made of one species.
    void AjouterCompose(const char* nom, int idEspece) {
        // Walks up from 9000 to the first free id, so a compound added later cannot collide with
        // an earlier one.
        int id = 9000;
        while (m_base.GetComposeListe()->GetById(id))
            ++id;
        CDataCompose c(id, nom, 0, id, 0, 1, {idEspece, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, 0,
                       m_base.GetEspeceById(idEspece)->m_masse, 0, 0);
        m_base.GetComposeListe()->AddCompose(c, id, false);
    }

    CSelectionListe Liste(const char* compose, double c) {
        const int id = m_base.GetComposeListe()->GetIdByNom(compose);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value; after an unknown name the list is still built.
        EXPECT_GE(id, 0) << compose;
        CSelectionListe liste;
        liste.Add(CSelection(id, 0, c, 0.0, 0));
        return liste;
    }

    CDosage Dosage(const char* becher, double cBecher, const char* burette, double cBurette, int precision) {
        CDosage d;
        d.SetTypeDosage(kDosageRedox);
        d.SetPrecision(precision);
        d.m_becher = Liste(becher, cBecher);
        d.m_burette = Liste(burette, cBurette);
        // Comes after both lists are filled, since the constants are drawn from what those lists
        // contain.
        d.m_constantes.SetFromSelections(d.m_becher, d.m_burette, true);
        return d;
    }

    std::vector<int> IdsRetenus(const CConstantes& constantes, const std::vector<int>& especes) {
        std::vector<int> ids;
        // The choice gives positions in m_equations, which depend on the selections; ids can be
        // compared with the shipped constants.
        for (int k : CDataPb::ChoisirCouplesRedox(constantes, especes).retenus)
            ids.push_back(constantes.m_equations.GetAt(k)->m_id);
        return ids;
    }

};

// Shipped half-equations by id (reductant id x 1000 + oxidant id).
constexpr int kFer = 12013;         // Fe3+ / Fe2+
constexpr int kCerium = 31030;      // Ce4+ / Ce3+
constexpr int kPermanganate = 28027; // (MnO4)- / Mn2+
constexpr int kDiiode = 39040;      // I2 / I-
constexpr int kIodateDiiode = 40049; // (IO3)- / I2
constexpr int kTetrathionate = 77060; // (S4O6)2- / (S2O3)2-
constexpr int kDichromate = 34032;  // (Cr2O7)2- / Cr3+

} // namespace

TEST_F(DosageRedoxLivre, ClassicTitrationsComputeOnTheShippedData) {
    struct Case {
        const char* becher;
        double cBecher;
        const char* burette;
        double cBurette;
        int coupleBecher;
        int coupleBurette;
    };
    // With the usual electron counts the first three cases reach equivalence at 20 mL, for
    // permanganate 0.1 x 20 x 1 / (0.02 x 5), and dichromate, which takes six electrons, at about
    // 16.7 mL.
    const Case cases[] = {
        {"Fe2+", 0.1, "Ce4+", 0.1, kFer, kCerium},
        {"Fe2+", 0.1, "(MnO4)-", 0.02, kFer, kPermanganate},
        {"I2", 0.05, "(S2O3)2-", 0.1, kDiiode, kTetrathionate},
        {"Fe2+", 0.1, "(Cr2O7)2-", 0.02, kFer, kDichromate},
    };
    const double v0 = 20.0;
    const double vBurette = 40.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.becher) + " par " + c.burette);
        MessageRecorder messages;
        CDosage d = Dosage(c.becher, c.cBecher, c.burette, c.cBurette, 8);
        ASSERT_EQ(d.Calcul(0, v0, vBurette, d.m_becher, d.m_burette, false), 1);
        EXPECT_TRUE(messages.Texts().empty());
        std::vector<int> couples;
        for (const auto& e : d.GetDataPb().m_equations)
            couples.push_back(e->m_id);
        EXPECT_EQ(couples, (std::vector<int>{c.coupleBecher, c.coupleBurette}));

        // Electrons one unit of a species exchanges in its half-equation, from the shipped equation.
        const CDataEquationRedox* eqBecher = m_base.GetEquationRedoxListe()->GetById(c.coupleBecher);
        const CDataEquationRedox* eqBurette = m_base.GetEquationRedoxListe()->GetById(c.coupleBurette);
        ASSERT_TRUE(eqBecher && eqBurette);
        const int idBecher = m_base.GetComposeListe()->GetById(d.m_becher.GetIdCompose(0))->m_idEspece[0];
        const int idBurette = m_base.GetComposeListe()->GetById(d.m_burette.GetIdCompose(0))->m_idEspece[0];
        // Electrons of the half-equation divided by the coefficient of the species on its own
        // side, the cast keeping the fraction. For I2 + 2e- = 2 I-, I2 counts 2/1 = 2;
        // thiosulfate, with 2 electrons for a coefficient of 2, counts 1.
        auto electrons = [](const CDataEquationRedox& e, int id) {
            return static_cast<double>(e.m_nNernst) / (e.GetIdOx() == id ? e.m_coeffOx : e.m_coeffRed);
        };
        const double vEq = c.cBecher * v0 * electrons(*eqBecher, idBecher) /
                           (c.cBurette * electrons(*eqBurette, idBurette));

        // The jump: the steepest step of the curve.
        const CResultat& r = d.m_resultat;
        ASSERT_GT(r.m_nbPoints, 100);
        // Starts at 1 because a step is measured from the point before; the strict comparison
        // keeps the first of equal steps.
        int raide = 1;
        for (int i = 1; i < r.m_nbPoints; ++i)
            if (std::fabs(r.GetValue(1, i) - r.GetValue(1, i - 1)) >
                std::fabs(r.GetValue(1, raide) - r.GetValue(1, raide - 1)))
                raide = i;
        const double pas = r.GetValue(0, 1) - r.GetValue(0, 0);
        // The midpoint of the steepest interval can miss the equivalence by part of a step, hence
        // a tolerance tied to the spacing of the first two points.
        EXPECT_NEAR(0.5 * (r.GetValue(0, raide) + r.GetValue(0, raide - 1)), vEq, 1.5 * pas);

        // Half-way: half the beaker's species turned into its partner; Nernst with the shipped E0.
        const double v = vEq / 2.0;
        // In mol/L: half the amount is left, diluted into v0 + v. For iron with cerium, 0.1 x 20 /
        // 2 / 30 = 0.0333.
        const double reste = c.cBecher * v0 / 2.0 / (v0 + v);
        const bool oxydant = eqBecher->GetIdOx() == idBecher;
        // The partner's concentration follows the coefficients: 0.0167 mol/L of I2 left goes with
        // 0.0333 mol/L of I-.
        const double forme = reste * (oxydant ? static_cast<double>(eqBecher->m_coeffRed) / eqBecher->m_coeffOx
                                              : static_cast<double>(eqBecher->m_coeffOx) / eqBecher->m_coeffRed);
        const double ox = oxydant ? reste : forme;
        const double red = oxydant ? forme : reste;
        // For iron the two forms are equal and the logarithms cancel, leaving E0. For iodine they
        // do not: 0.03 x (log 0.0167 - 2 log 0.0333) adds about 0.035 V.
        const double attendu = eqBecher->m_E0 + 0.06 / eqBecher->m_nNernst *
                                                    (eqBecher->m_coeffOx * std::log10(ox) -
                                                     eqBecher->m_coeffRed * std::log10(red));
        // Brackets v between points i - 1 and i for a linear interpolation; starting at 1 and
        // stopping at the last point keeps both indexes in range.
        int i = 1;
        while (i < r.m_nbPoints - 1 && r.GetValue(0, i) < v)
            ++i;
        const double v1 = r.GetValue(0, i - 1);
        const double v2 = r.GetValue(0, i);
        const double e = r.GetValue(1, i - 1) + (r.GetValue(1, i) - r.GetValue(1, i - 1)) * (v - v1) / (v2 - v1);
        EXPECT_NEAR(e, attendu, 0.005);
    }
}

TEST_F(DosageRedoxLivre, HalfEquationsLinkTheSpeciesPresent) {
    auto constantes = [&](const char* becher, const char* burette) {
        CConstantes c;
        c.SetFromSelections(Liste(becher, 0.1), Liste(burette, 0.1), true);
        return c;
    };
    auto id = [&](const char* formule) {
        int forme = 0;
        return m_base.GetEspeceListe()->FindByFormule(formule, forme);
    };

    // Iron's system also holds the hexacyanoferrates: nothing links them to Fe2+, so they stay out.
    const CConstantes ferCerium = constantes("Fe2+", "Ce4+");
    EXPECT_EQ(IdsRetenus(ferCerium, ferCerium.m_especesContenus), (std::vector<int>{kFer, kCerium}));

    // Iodide and iodate: the third iodine half-equation is a combination of the two others.
    const CConstantes iode = constantes("I-", "(IO3)-");
    EXPECT_EQ(IdsRetenus(iode, {id("I-"), id("(IO3)-")}), (std::vector<int>{kDiiode, kIodateDiiode}));

    // The teacher switches I2/I- off: the diiode takes its next half-equation.
    CConstantes thio = constantes("I2", "(S2O3)2-");
    EXPECT_EQ(IdsRetenus(thio, thio.m_especesContenus), (std::vector<int>{kDiiode, kTetrathionate}));
    // The flag is read at each choice, so the same constants give other couples without being
    // rebuilt.
    thio.m_equations.GetById(kDiiode)->m_fAutoRedox = 0;
    EXPECT_EQ(IdsRetenus(thio, thio.m_especesContenus), (std::vector<int>{kIodateDiiode, kTetrathionate}));

    // Fe2+ and a hexacyanoferrate: one system, no chain between them.
    AjouterCompose("(Fe(CN)6)3-", id("(Fe(CN)6)3-"));
    const CConstantes cyanure = constantes("Fe2+", "(Fe(CN)6)3-");
    const CDataPb::CouplesRedox choix = CDataPb::ChoisirCouplesRedox(cyanure, cyanure.m_especesContenus);
    EXPECT_EQ(choix.separes, (std::vector<int>{id("Fe2+"), id("(Fe(CN)6)3-")}));
}

TEST_F(DosageRedoxLivre, UnlinkedSpeciesAreNamed) {
    struct Case {
        const char* becher;
        const char* burette;
        std::vector<std::string> nommees;
    };
    const Case cases[] = {
        // Two iron species with no chain of half-equations between them.
        {"Fe2+", "(Fe(CN)6)3-", {"Fe2+", "(Fe(CN)6)3-"}},
        // Silver's only half-equation leads to the metal: Ag+ has no partner in solution.
        {"Fe2+", "Ag+", {"Ag+"}},
    };
    int forme = 0;
    AjouterCompose("(Fe(CN)6)3-", m_base.GetEspeceListe()->FindByFormule("(Fe(CN)6)3-", forme));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.becher) + " par " + c.burette);
        MessageRecorder messages;
        CDosage d = Dosage(c.becher, 0.1, c.burette, 0.1, 1);
        EXPECT_EQ(d.Calcul(0, 20.0, 40.0, d.m_becher, d.m_burette, false), 0);
        EXPECT_EQ(d.m_resultat.m_nbPoints, 0);
        const std::vector<std::string> textes = messages.Texts();
        // Fatal, because textes[0] is read just below; the count also rules out the same refusal
        // being announced twice.
        ASSERT_EQ(textes.size(), 1u);
        // The general message for an empty curve would not tell the user which species is the
        // cause, so another text is required.
        EXPECT_NE(textes[0], kMessageAucunPoint);
        for (const std::string& formule : c.nommees)
            EXPECT_NE(textes[0].find(formule), std::string::npos) << textes[0];
    }
}
