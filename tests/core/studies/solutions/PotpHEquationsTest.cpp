/*
 * Compares the text rows built from frontiers, systems and whole diagrams with expected strings,
 * and checks that pairs of forms without a half-equation are reported. The fixture tests share one
 * path: look up a system's id in the filled base, collect its lists with ListesSysteme, tick
 * species through a mask, then compute and read the rows or messages. A row is a string of fields
 * separated by '#', and a system's rows follow a heading line.
 */
#include "PotpHTestSupport.h"
#include "core/app/UserMode.h"
#include "core/studies/solutions/DiagrammeEpH.h"
#include "core/studies/solutions/Frontiere.h"

#include <algorithm>
#include <cmath>

namespace {

class ShippedSystems : public PotpHFixture {
protected:
    // The redox list is replaced after the parent set-up and before filling, so the ids looked up
    // later come from s_db. A failed ASSERT here makes the framework skip the test body.
    void SetUp() override {
        PotpHFixture::SetUp();
        *m_base.GetSystemeRedoxListe() = CSystemeRedoxListe();
        ASSERT_TRUE(m_base.FillFromBases(s_db));
    }
    // The user mode outlives a single test, so it is put back before the parent tears down.
    void TearDown() override {
        SetUserMode(kModeProf);
        PotpHFixture::TearDown();
    }
    // Exact match on the name, first hit wins; -1 means that the base has no such system.
    int IdSysteme(const std::string& nom) const {
        const CSystemeRedoxListe& l = *m_base.GetSystemeRedoxListe();
        for (int i = 0; i < l.GetSize(); ++i)
            if (l.GetNomAt(i) == nom) return l.GetIdAt(i);
        return -1;
    }
    // The element's lists as the set-up dialog takes them, and a mask ticking the given formulas (all when empty).
    std::vector<int> Masque(const CDataEspeceListe& especes, const std::vector<std::string>& coches) const {
        // The mask has one entry per species, in list order, because Calculer pairs them by
        // position. With "Fe", "Fe2+" and "Fe3+" given, those entries are 1 and the complexes and
        // other forms are 0. A formula absent from the list is ignored without notice.
        std::vector<int> m;
        for (const auto& e : especes)
            m.push_back(coches.empty() || std::find(coches.begin(), coches.end(), e->GetFormule()) != coches.end());
        return m;
    }
    // Builds a diagram holding one iron system restricted to Fe, Fe2+ and Fe3+. The slope goes
    // both into the diagram's options and into Calculer, so the two agree when the diagram is
    // recomputed.
    CDiagrammeEpH Fer(double C, double pente, bool eau) {
        CDiagrammeEpH d;
        d.GetListe().m_options.m_pente = pente;
        d.GetListe().m_eau = eau ? 1 : 0;
        CDataEspeceListe especes;
        CDataEquationRedoxListe equations;
        CDataCplxListe complexes;
        const int id = IdSysteme("Fer");
        CPotpH::ListesSysteme(m_base, id, CPotpH::kEspeceHydroxyde, especes, equations, complexes);
        CPotpH s;
        int nb = 0;
        // EXPECT is needed here, as ASSERT can't be used in a function that returns a value.
        EXPECT_TRUE(s.Calculer(especes, complexes, equations, Masque(especes, {"Fe", "Fe2+", "Fe3+"}), C, 0, pente, id,
                               CPotpH::kEspeceHydroxyde, nb));
        d.GetListe().Add(s);
        return d;
    }
};

// Returns field n, counted from 0, and needs a line with at least n separators. For the last field
// find gives npos and substr stops at the end of the line. An empty line gives an empty field, so
// a missing row shows up as a failed comparison.
std::string champ(const std::string& ligne, int n) {
    std::size_t debut = 0;
    for (int i = 0; i < n; ++i)
        debut = ligne.find('#', debut) + 1;
    return ligne.substr(debut, ligne.find('#', debut) - debut);
}

} // namespace

// Each segment's row: couple, range (-5 and 20 are the unbounded ends), half-equation and the line.
TEST(FrontiereListe, RowsFollowTheSegment) {
    struct Case {
        const char* nom;
        double x1, x2, ordonnee, pente;
        const char* domaine;
        const char* equation;
    };
    const Case cases[] = {
        {"bounded", 2.0, 7.5, 1.23, -0.06, "2.00 < pH < 7.50", "E = 1.230 - 0.060pH"},
        {"open left", -5.0, 3.5, 0.5, 0.03, "pH < 3.50", "E = 0.500 + 0.030pH"},
        {"open right", 9.0, 20.0, -0.2, -0.12, "9.00 < pH", "E = -0.200 - 0.120pH"},
        {"everywhere", -5.0, 20.0, 0.771, 0.0, "partout", "E = 0.771"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        // The segment gets only its two end points, so the printed intercept and slope must be
        // worked back from them. The bounded case runs from (2, 1.11) to (7.5, 0.78), and its row
        // must still say 1.230 and 0.060.
        CFrontiere f(c.x1, c.ordonnee + c.pente * c.x1, c.x2, c.ordonnee + c.pente * c.x2);
        f.m_nomOxyde = "Ox";
        f.m_nomReduit = "Red";
        f.m_equation = "Ox + e- == Red";
        CFrontiereListe liste;
        liste.Add(f);
        liste.Add(f); // the same text twice gives one row
        std::vector<std::string> lignes;
        liste.GetLignesEquations(lignes, "pH");
        ASSERT_EQ(lignes.size(), 1u);
        EXPECT_EQ(lignes[0], std::string("Ox/Red#") + c.domaine + "#Ox + e- == Red#" + c.equation);
    }
}

// Reference: Nernst with [Fe2+] = C on the Fe2+/Fe frontier, E = -0.44 + (p/2) log C; Fe3+/Fe2+ at equal
// atomic concentrations sits at E0 = 0.77 V. The water rows keep their fixed texts.
TEST_F(ShippedSystems, IronTableFollowsNernstAndTheSlopeOption) {
    for (double pente : {0.06, 0.059}) {
        SCOPED_TRACE(pente);
        CDiagrammeEpH d = Fer(0.01, pente, true);
        // The return value counts the systems that failed, so 0 means that all were recomputed.
        EXPECT_EQ(d.Recalculer(), 0);
        const std::vector<std::string> lignes = d.GetLignesEquations(false);
        // One heading and the four closing water rows make five; this also keeps end() - 4 below
        // within the vector.
        ASSERT_GE(lignes.size(), 5u);
        EXPECT_EQ(lignes.front(), "Fer[255, 18]");
        // Searching backwards from position 0 tests the start of the row only. The added '#' ends
        // the couple's name, so "Fe2+/Fe" can't match a longer name such as "Fe2+/Fe(OH)2".
        const auto trouve = [&](const std::string& couple) {
            const auto it = std::find_if(lignes.begin(), lignes.end(),
                                         [&](const std::string& l) { return l.rfind(couple + "#", 0) == 0; });
            return it == lignes.end() ? std::string() : *it;
        };
        const std::string fe2 = trouve("Fe2+/Fe");
        ASSERT_FALSE(fe2.empty());
        // substr(4) skips "E = " and stod stops after the number. With C = 0.01 and a slope of
        // 0.06, the expected value is -0.44 + 0.03 * (-2) = -0.50 V; the tolerance leaves room for
        // the three printed decimals.
        EXPECT_NEAR(std::stod(champ(fe2, 3).substr(4)), -0.44 + pente / 2 * std::log10(0.01), 1.5e-3);
        EXPECT_EQ(champ(trouve("Fe3+/Fe2+"), 3), "E = 0.770");
        const std::vector<std::string> eau(lignes.end() - 4, lignes.end());
        EXPECT_EQ(eau[0], "-----#-----#-----");
        EXPECT_EQ(eau[1], "Eau[255]");
        EXPECT_EQ(eau[2], "O2/H2O#partout#O2 + 4H+ + 4e- == 2 H2O#E = 1.230 - 0.060 pH");
        EXPECT_EQ(eau[3], "H2O/H2#partout#2H+ + 2e- == H2#E = - 0.060 pH");
    }
    // Two systems are separated once; a pX diagram never gets the water rows.
    CDiagrammeEpH deux = Fer(0.01, 0.06, false);
    deux.GetListe().Add(deux.GetListe()[0]);
    const auto lignes = deux.GetLignesEquations(false);
    EXPECT_EQ(std::count(lignes.begin(), lignes.end(), "-----#-----#-----"), 1);
    EXPECT_EQ(std::count(lignes.begin(), lignes.end(), "Eau[255]"), 0);
}

// A system with dismutations: the section before it, then the definitive one, which students may not see.
TEST_F(ShippedSystems, DismutationSectionsAndStudentHiding) {
    CDataEspeceListe especes;
    CDataEquationRedoxListe equations;
    CDataCplxListe complexes;
    const int id = IdSysteme("Cuivre");
    CPotpH::ListesSysteme(m_base, id, CPotpH::kEspeceHydroxyde, especes, equations, complexes);
    CPotpH s;
    int nb = 0;
    ASSERT_TRUE(s.Calculer(especes, complexes, equations, Masque(especes, {}), 1.0, 0, 0.06, id,
                           CPotpH::kEspeceHydroxyde, nb));
    std::vector<std::string> tout, cache;
    s.GetLignesEquations(tout, "pH", false);
    s.GetLignesEquations(cache, "pH", true);
    // Whether copper dismutates depends on the base's potentials, so both outcomes are covered.
    // Without dismutation there is no second section to hide, and both calls must give the same
    // rows.
    if (nb > 0) {
        EXPECT_EQ(tout.front(), "Cuivre (avant dismutation)[255, 18]");
        EXPECT_NE(std::find(tout.begin(), tout.end(), "Cuivre (après dismutation)[255, 18]"), tout.end());
        EXPECT_EQ(std::find(cache.begin(), cache.end(), "Cuivre (après dismutation)[255, 18]"), cache.end());
        EXPECT_LT(cache.size(), tout.size());
    } else {
        EXPECT_EQ(tout, cache);
    }
}

// Forms that no half-equation of the base links make the diagram fail: the check names every such pair.
TEST_F(ShippedSystems, UnlinkedFormsAreNamedBeforeComputing) {
    struct Case {
        const char* systeme;
        std::vector<std::string> coches; // empty: every species ticked
        std::vector<std::string> paires; // "reductant|oxidant"
    };
    const Case cases[] = {
        {"Fer", {}, {"Fe2+|(Fe(CN)6)4-", "Fe3+|(Fe(CN)6)3-"}},
        {"Fer", {"Fe", "Fe2+", "Fe3+"}, {}},
        {"Chlore", {}, {}},
        {"Soufre", {}, {"(S2O3)2-|(S2O4)2-"}},
        {"Soufre", {"H2S", "S", "H2SO3", "(HSO4)-"}, {}},
        {"Azote", {}, {}},
        {"Carbone", {}, {}},
        {"Cuivre", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.systeme);
        CDataEspeceListe especes;
        CDataEquationRedoxListe equations;
        CDataCplxListe complexes;
        const int id = IdSysteme(c.systeme);
        // IdSysteme gives -1 for an unknown name, which would otherwise lead to lists for no real
        // system.
        ASSERT_GT(id, 0);
        CPotpH::ListesSysteme(m_base, id, CPotpH::kEspeceHydroxyde, especes, equations, complexes);
        const auto masque = Masque(especes, c.coches);
        const auto paires =
            CPotpH::VerifierSelection(especes, complexes, equations, masque, id, CPotpH::kEspeceHydroxyde);
        std::vector<std::string> noms;
        for (const auto& p : paires)
            noms.push_back(p.reducteur + "|" + p.oxydant);
        // Whole vectors are compared, so the order and number of the pairs count as well as their
        // names.
        EXPECT_EQ(noms, c.paires);
        CPotpH s;
        int nb = 0;
        // The check agrees with the computation.
        EXPECT_EQ(s.Calculer(especes, complexes, equations, masque, 0.1, 0, 0.06, id, CPotpH::kEspeceHydroxyde, nb),
                  paires.empty());
    }
    // Equal degrees are stated once, as for 2 and 2, while different ones are both given, as for 1
    // and 5. The opening words and the closing advice appear once, however many pairs there are.
    const std::string message = CPotpH::MessagePairesNonReliees({{"Fe2+", "(Fe(CN)6)4-", 2, 2}, {"A", "B", 1, 5}});
    EXPECT_EQ(message, "Le diagramme ne peut pas être calculé : aucune demi-équation de la base ne relie Fe2+ et "
                       "(Fe(CN)6)4- (même degré d'oxydation 2).\naucune demi-équation de la base ne relie A et B "
                       "(degrés 1 et 5).\n\nDécochez l'une des deux espèces.");
}

// A stored all-ticked iron system is named by the recomputation and draws nothing.
TEST_F(ShippedSystems, RecomputationReportsAndDropsAFailedSystem) {
    CDiagrammeEpH d = Fer(0.01, 0.06, false);
    CDataEspeceListe especes;
    CDataEquationRedoxListe equations;
    CDataCplxListe complexes;
    const int id = IdSysteme("Fer");
    CPotpH::ListesSysteme(m_base, id, CPotpH::kEspeceHydroxyde, especes, equations, complexes);
    CPotpH tout;
    int nb = 0;
    // An empty mask leaves every species selected, since positions beyond its end count as ticked.
    // The result is ignored because this computation is meant to fail; the system is stored anyway
    // for Recalculer to find.
    tout.Calculer(especes, complexes, equations, {}, 0.01, 0, 0.06, id, CPotpH::kEspeceHydroxyde, nb);
    d.GetListe().Add(tout);
    std::vector<std::string> echecs;
    EXPECT_EQ(d.Recalculer(&echecs), 1);
    ASSERT_EQ(echecs.size(), 1u);
    // Both unlinked pairs of the system share one message, joined by "ni".
    EXPECT_EQ(echecs[0], "Le système « Fer » n'a pas pu être calculé (aucune demi-équation ne relie Fe2+ et "
                         "(Fe(CN)6)4-, ni Fe3+ et (Fe(CN)6)3-) : il n'est pas tracé.");
    EXPECT_GT(d.GetListe()[0].GetSize(), 0);
    // The failed system keeps its place in the list but has no degrees left, while the valid one
    // before it is still computed.
    EXPECT_EQ(d.GetListe()[1].GetSize(), 0);
}
