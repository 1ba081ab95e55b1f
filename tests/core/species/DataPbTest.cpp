#include "core/species/DataPb.h"

#include "core/app/Databases.h"
#include "core/platform/ArchiveBytes.h"
#include "core/platform/DaoDatabase.h"
#include "core/species/FormulaHelpers.h"
#include "core/species/ProblemTestSupport.h"
#include "core/species/SelectionListe.h"
#include "core/species/Constantes.h"
#include "core/species/Resultat.h"

#include <cmath>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace {

using Contenu = std::initializer_list<std::pair<int, double>>; // compound id, mol/L

CSelectionListe Liste(Contenu contenu, int solution) {
    CSelectionListe liste;
    liste.m_solution = solution;
    for (const auto& [id, c] : contenu)
        liste.Add(CSelection(id, 0, c, 0, 0));
    return liste;
}

struct Probleme {
    CSelectionListe becher;
    CSelectionListe burette;
    CConstantes constantes;
    CDataPb pb;

    Probleme(Contenu b, Contenu t) : becher(Liste(b, 0)), burette(Liste(t, 1)) {
        constantes.SetFromSelections(becher, burette, true);
    }
};

std::vector<int> Ids(const CDataPb& pb) {
    std::vector<int> ids;
    for (const auto& e : pb.m_especes)
        ids.push_back(e->m_id);
    return ids;
}

std::vector<double> Becher(const CDataPb& pb) {
    std::vector<double> v;
    for (const auto& e : pb.m_especes)
        v.push_back(e->m_quantiteBecher);
    return v;
}

std::vector<double> Burette(const CDataPb& pb) {
    std::vector<double> v;
    for (const auto& e : pb.m_especes)
        v.push_back(e->m_concentrationBurette);
    return v;
}

void ExpectNear(const std::vector<double>& a, const std::vector<double>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_NEAR(a[i], b[i], 1e-15) << "at " << i;
}

using Textes = std::vector<std::string>;


TEST(DataPb, AcidBaseHydrochloricAcidBySodiumHydroxide) {
    BaseEspecesTest base;
    Probleme p({{1, 0.1}}, {{2, 0.1}});
    p.pb.BuildProblemeAcideBase(p.becher, p.burette, p.constantes, 20.0);
    const CDataPb& pb = p.pb;
    EXPECT_EQ(Ids(pb), (std::vector<int>{1, 8, 7}));
    // Reference: 0.1 mol/L in 20 mL is 0.002 mol of H+ and of Cl-; the burette's HO- takes 0.1 off H+.
    ExpectNear(Becher(pb), {0.002, 0.002, 0.0});
    ExpectNear(Burette(pb), {-0.1, 0.0, 0.1});
    ASSERT_EQ(pb.m_cplx.GetSize(), 1);
    const CCplxPb& oh = *pb.m_cplx.GetAt(0);
    EXPECT_EQ(oh.m_k, 1e-14);
    EXPECT_EQ(oh.m_exposantA, -1);
    EXPECT_EQ(oh.m_exposantB, 0);
    EXPECT_EQ(oh.m_conductivite, 19.86);
    EXPECT_EQ(pb.m_cplxOH, std::vector<int>{0});
    EXPECT_EQ(pb.m_nomsEspeces, (Textes{"H+", "Cl-", "Na+"}));
    EXPECT_EQ(pb.m_nomsElementaires, (Textes{"H+", "OH-", "Cl-", "Na+"}));
    EXPECT_EQ(pb.m_nomsCombines, (Textes{"H+ / OH-", "Cl-", "Na+"}));
    EXPECT_TRUE(pb.m_coefficientsCombines.empty());
    EXPECT_TRUE(pb.m_conductivitesEspeces.empty());
    EXPECT_EQ(pb.m_multiplicites, (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(pb.GetTexte(), "pH");
    EXPECT_EQ(pb.m_codePrincipal, 2);
    EXPECT_EQ(pb.m_kind, CDataPb::kAcideBase);
    EXPECT_EQ(pb.m_typeProbleme, 0);
    EXPECT_EQ(pb.m_nbCouples, -1);
    EXPECT_EQ(pb.m_eau, 1);
    EXPECT_EQ(pb.m_compteurVariables, 3);
    EXPECT_EQ(pb.m_compteurProtons, 1);
    EXPECT_EQ(pb.m_dernierCplxEau, 0);
    // Kw on H+: the hydroxide's exponent -1.
    const matrice m = pb.GetMatriceCplx();
    ASSERT_EQ(m.GetNbLignes(), 3);
    EXPECT_EQ(m.GetElement(0, 0), -1.0);
    EXPECT_EQ(m.GetElement(1, 0) + m.GetElement(2, 0), 0.0);
    EXPECT_EQ(pb.GetVecteurConstantesPcpt().GetSize(), 1);
    EXPECT_EQ(pb.GetVecteurConstantesPcpt().GetElement(0), 1.0);
    EXPECT_EQ(pb.GetMatricePcpt().GetNbLignes(), 1);
    EXPECT_EQ(pb.GetMatricePcpt().GetElement(0, 0), 1.0);
    EXPECT_EQ(pb.GetMatriceRedox().GetElement(0, 0), 1.0);
    std::vector<int> indexes;
    EXPECT_EQ(pb.GetIndexesCourbeCombinee(0, indexes), 2);
    EXPECT_EQ(indexes, (std::vector<int>{0, 1}));
    EXPECT_EQ(pb.GetIndexesCourbeCombinee(3, indexes), 0);
    EXPECT_TRUE(indexes.empty());

    // New amounts into the same problem, as a family of curves sets them.
    CDataPb autre = pb;
    autre.SetQuantitesFromSelections(Liste({{1, 0.05}, {2, 0.01}}, 0), Liste({{2, 0.2}}, 1), 50.0);
    // Reference: H+ 0.05 x 50 mL - HO- 0.01 x 50 mL; Cl- 0.0025 mol; Na+ 0.0005 mol.
    ExpectNear(Becher(autre), {0.002, 0.0025, 0.0005});
    ExpectNear(Burette(autre), {-0.2, 0.0, 0.2});
}

TEST(DataPb, GeneralDiacidByBase) {
    BaseEspecesTest base;
    Probleme p({{6, 0.05}}, {{2, 0.1}});
    p.pb.BuildProblemeGeneral(p.becher, p.burette, p.constantes, 20.0, false);
    const CDataPb& pb = p.pb;
    EXPECT_EQ(Ids(pb), (std::vector<int>{1, 40, 7}));
    // Reference: 0.001 mol of H2C2O4 is 0.001 mol of oxalate and 0.002 mol of H+.
    ExpectNear(Becher(pb), {0.002, 0.001, 0.0});
    ExpectNear(Burette(pb), {-0.1, 0.0, 0.1});
    ASSERT_EQ(pb.m_cplx.GetSize(), 3);
    struct Attendu {
        int a, b, exposantA, exposantB;
        double logK;
        int variable;
    };
    // Reference: HC2O4- = H+ + C2O4(2-) with K = 10^pKa2, H2C2O4 with 10^(pKa1 + pKa2).
    const Attendu attendus[] = {{0, 0, -1, 0, -14.0, 0}, {0, 1, 1, 1, 4.3, 2}, {0, 1, 2, 1, 5.6, 3}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const CCplxPb& c = *pb.m_cplx.GetAt(i);
        EXPECT_EQ(c.m_especeA, attendus[i].a);
        EXPECT_EQ(c.m_especeB, attendus[i].b);
        EXPECT_EQ(c.m_exposantA, attendus[i].exposantA);
        EXPECT_EQ(c.m_exposantB, attendus[i].exposantB);
        EXPECT_NEAR(std::log10(c.m_k), attendus[i].logK, 1e-12);
        EXPECT_EQ(c.m_indexVariable, attendus[i].variable);
    }
    EXPECT_EQ(pb.m_nomsCplx, (Textes{"OH-", "(HC2O4)-", "H2C2O4"}));
    EXPECT_EQ(pb.m_nomsElementaires, (Textes{"H+", "(C2O4)2-", "Na+", "OH-", "(HC2O4)-", "H2C2O4"}));
    EXPECT_EQ(pb.m_nomsCombines, (Textes{"H+ / OH-", "(C2O4)2- / (HC2O4)- / H2C2O4"}));
    EXPECT_EQ(pb.m_coefficientsCombines, (Textes{"1/1", "1/1/1"}));
    EXPECT_EQ(pb.m_conductivitesEspeces, (std::vector<double>{34.98, 7.41, 5.01}));
    EXPECT_EQ(pb.m_conductivitesCplx, (std::vector<double>{19.86, 4.0, 0.0}));
    EXPECT_EQ(pb.m_multiplicites, (std::vector<int>{1, 1, 1, 1, 1}));
    EXPECT_EQ(pb.m_especes.GetAt(1)->m_indice2, 1);
    EXPECT_EQ(pb.m_especes.GetAt(1)->m_indice3, 1);
    EXPECT_EQ(pb.m_compteurVariables, 5);
    EXPECT_EQ(pb.m_compteurProtons, 3);
    EXPECT_EQ(pb.m_dernierCplxEau, 2);
    EXPECT_EQ(pb.GetTexte(), "pH");
    std::vector<int> indexes;
    EXPECT_EQ(pb.GetIndexesCourbeCombinee(1, indexes), 3);
    EXPECT_EQ(indexes, (std::vector<int>{1, 4, 5}));

    // Columns are the complexes: -1 on H+ for HO-, then 1 and 2 protons on the base form.
    const matrice m = pb.GetMatriceCplx();
    const double attendu[3][3] = {{-1, 1, 2}, {0, 1, 1}, {0, 0, 0}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(m.GetElement(i, j), attendu[i][j]) << i << "," << j;
    const vecteur k = pb.GetVecteurConstantesCplx();
    ASSERT_EQ(k.GetSize(), 3);
    EXPECT_EQ(k.GetElement(0), 1e-14);
    const vecteur q = pb.GetVecteurQuantitesBecher();
    EXPECT_EQ(q.GetElement(1), 0.001);

    CResultat r;
    pb.PrepareResultat(r, 7, 20.0);
    EXPECT_EQ(r.GetNbSeries(), 3 + 3 + 3);
    EXPECT_EQ(r.m_nbEspeces, 3);
    EXPECT_EQ(r.m_nbCplxA, 2);
    EXPECT_EQ(r.m_nbCplxB, 1);
    EXPECT_EQ(r.m_v0, 20.0);
    const ProprietesSerie h = r.GetProprietesSerie(3);
    EXPECT_EQ(h.nom, "H+");
    EXPECT_EQ(h.coefficient0, 34.98);
    EXPECT_EQ(h.idA, 1);
    EXPECT_EQ(h.facteurA, 1);
    EXPECT_EQ(h.premiere, 1);
    EXPECT_EQ(r.GetNomSerie(6), "OH-");
    EXPECT_EQ(r.GetProprietesSerie(6).coefficient0, 19.86);
    EXPECT_EQ(r.GetProprietesSerie(7).reserve, 1);
    ASSERT_EQ(r.m_especes.GetNbLignes(), 3);
    EXPECT_EQ(r.m_especes.GetElement(1, 0), 40.0);
    EXPECT_EQ(r.m_especes.GetElement(1, 1), 2.0);
    EXPECT_EQ(r.m_especes.GetElement(1, 2), 2.0);
    EXPECT_EQ(r.m_especes.GetElement(1, 3), 1.0);
}

TEST(DataPb, ChromiumInBothKinds) {
    BaseEspecesTest base;
    Probleme p({{7, 0.01}}, {{2, 0.1}});
    p.pb.BuildProblemeAcideBase(p.becher, p.burette, p.constantes, 20.0);
    const CDataPb& ab = p.pb;
    EXPECT_EQ(Ids(ab), (std::vector<int>{1, 7, 33}));
    // Reference: Cr2O7(2-) + H2O = 2 CrO4(2-) + 2 H+: 0.0002 mol give 0.0004 mol of each.
    ExpectNear(Becher(ab), {0.0004, 0.0004, 0.0004});
    ASSERT_EQ(ab.m_cplx.GetSize(), 2);
    const CCplxPb& di = *ab.m_cplx.GetAt(1);
    EXPECT_EQ(di.m_especeA, 0);
    EXPECT_EQ(di.m_especeB, 2);
    EXPECT_EQ(di.m_exposantA, 2);
    EXPECT_EQ(di.m_exposantB, 2);
    EXPECT_NEAR(std::log10(di.m_k), 2 * 7.26, 1e-12);
    EXPECT_EQ(di.m_conductivite, 7.0);
    EXPECT_EQ(ab.m_nomsElementaires, (Textes{"H+", "OH-", "Na+", "(CrO4)2-", "(Cr2O7)2-"}));
    EXPECT_EQ(ab.m_multiplicites, (std::vector<int>{1, 1, 1, 1, 2}));
    EXPECT_EQ(ab.m_nomsCombines, (Textes{"H+ / OH-", "Na+", "Cr dans (CrO4)2- / (Cr2O7)2-"}));
    std::vector<int> indexes;
    EXPECT_EQ(ab.GetIndexesCourbeCombinee(2, indexes), 2);
    EXPECT_EQ(indexes, (std::vector<int>{3, 4}));

    p.pb.BuildProblemeGeneral(p.becher, p.burette, p.constantes, 20.0, false);
    const CDataPb& g = p.pb;
    EXPECT_EQ(Ids(g), (std::vector<int>{1, 7, 33}));
    EXPECT_EQ(g.m_coefficientsCombines, (Textes{"1/1", "1/2"}));
    EXPECT_EQ(g.m_conductivitesEspeces, (std::vector<double>{34.98, 5.01, 8.5}));
    EXPECT_EQ(g.m_conductivitesCplx, (std::vector<double>{19.86, 7.0}));
    EXPECT_EQ(g.m_nomsElementaires, (Textes{"H+", "Na+", "(CrO4)2-", "OH-", "(Cr2O7)2-"}));

    // Chromate already there: dichromate adds twice its amount to it and to H+.
    Probleme deux({{11, 0.01}, {7, 0.01}}, {});
    deux.pb.BuildProblemeGeneral(deux.becher, deux.burette, deux.constantes, 10.0, false);
    ASSERT_EQ(deux.pb.m_especes.GetIndexById(33), 2);
    ExpectNear(Becher(deux.pb), {0.0002, 0.0004, 0.0001 + 0.0002});
}

TEST(DataPb, GeneralComplexesPrecipitatesAndMainQuantity) {
    BaseEspecesTest base;
    // Iron(III) chloride titrated by sodium hydroxide: Fe(OH)2+ and Fe(OH)3 on the hydroxide.
    Probleme p({{10, 0.01}}, {{2, 0.1}});
    p.pb.BuildProblemeGeneral(p.becher, p.burette, p.constantes, 20.0, false);
    const CDataPb& pb = p.pb;
    EXPECT_EQ(Ids(pb), (std::vector<int>{1, 13, 8, 7}));
    EXPECT_EQ(pb.m_typeProbleme, 2);
    ASSERT_EQ(pb.m_cplx.GetSize(), 3); // HO-, FeCl2+, Fe(OH)2+
    EXPECT_EQ(pb.m_cplxOH, (std::vector<int>{0, 0, 1}));
    const matrice m = pb.GetMatriceCplx();
    EXPECT_EQ(m.GetElement(1, 1), 1.0);
    EXPECT_EQ(m.GetElement(2, 1), 1.0);
    // The hydroxide ligand is no problem species: minus its count on H+.
    EXPECT_EQ(m.GetElement(1, 2), 1.0);
    EXPECT_EQ(m.GetElement(0, 2), -1.0);
    ASSERT_EQ(pb.m_pcpt.GetSize(), 1);
    EXPECT_EQ(pb.m_pcptOH, std::vector<int>{1});
    EXPECT_DOUBLE_EQ(pb.GetVecteurConstantesPcpt().GetElement(0), 1e-38);
    const matrice mp = pb.GetMatricePcpt();
    EXPECT_EQ(mp.GetElement(1, 0), 1.0);
    EXPECT_EQ(mp.GetElement(0, 0), -3.0);
    const CDataCplx* entree = base.m_base.GetCplxListe()->GetById(13002);
    EXPECT_EQ(pb.m_nomsPcpt, Textes{entree->GetTextePcpt()});
    const std::string fecl = base.m_base.GetCplxListe()->GetById(13008)->GetTexteCplx(0);
    const std::string feoh = entree->GetTexteCplx(0);
    EXPECT_EQ(pb.m_nomsCombines, (Textes{"H+ / OH-", "Fe3+ dans : Fe3+ / " + fecl, "Cl- dans : Cl- / " + fecl,
                                         "Fe3+ dans : Fe3+ / " + feoh, "HO- dans : HO- / " + feoh}));
    EXPECT_EQ(pb.m_coefficientsCombines, (Textes{"1/1", "1 / 1", "1 / 1", "1 / 1", "1 / 1"}));
    EXPECT_EQ(pb.GetTexte(), "pH");
    std::vector<int> indexes;
    EXPECT_EQ(pb.GetIndexesCourbeCombinee(1, indexes), 2);
    EXPECT_EQ(indexes, (std::vector<int>{1, 5}));
    // The hydroxide entry's own label names no elementary label but its complex.
    EXPECT_EQ(pb.GetIndexesCourbeCombinee(4, indexes), 1);

    // Oxalate added to iron(III): no water ion, one acid-base species: the curve follows the oxalate.
    Probleme o({{10, 0.01}}, {{4, 0.1}});
    o.pb.BuildProblemeGeneral(o.becher, o.burette, o.constantes, 20.0, false);
    EXPECT_EQ(o.pb.m_codePrincipal, 5);
    EXPECT_EQ(o.pb.GetTexte(), "log[(C2O4)2-]");
    EXPECT_EQ(o.pb.m_idPrincipal, 40);
    EXPECT_EQ(o.pb.m_indexPrincipal, o.pb.m_especes.GetIndexById(40));
    EXPECT_EQ(o.pb.m_typeProbleme, 0);
    o.pb.BuildProblemeGeneral(o.becher, o.burette, o.constantes, 20.0, true);
    EXPECT_EQ(o.pb.m_typeProbleme, 1);
    // Complex entries whose constants are all disabled still give their two combined labels.
    for (auto& e : o.constantes.m_cplx)
        e->m_autoCplx = {0, 0, 0, 0, 0, 0};
    o.pb.BuildProblemeGeneral(o.becher, o.burette, o.constantes, 20.0, false);
    EXPECT_EQ(o.pb.m_nomsCombines[2], "Fe3+ dans : Fe3+");
    EXPECT_EQ(o.pb.m_coefficientsCombines[2], "1");

    // Sodium chloride alone: no species of nature 2 to 5 to follow: the conductivity.
    Probleme s({{5, 0.01}}, {});
    s.pb.BuildProblemeSolution(s.becher, s.constantes, 100.0);
    EXPECT_EQ(s.pb.GetTexte(), "sigma");
    EXPECT_EQ(s.pb.m_codePrincipal, 3);
    EXPECT_EQ(Ids(s.pb), (std::vector<int>{7, 8}));
    EXPECT_EQ(s.pb.GetVecteurConstantesCplx().GetElement(0), 1.0);
    EXPECT_EQ(s.pb.GetMatriceCplx().GetNbLignes(), 1);
}

TEST(DataPb, SameSpeciesTwiceIsAddedOnce) {
    BaseEspecesTest base;
    // Oxalate from the acid in the beaker and from its salt in the burette.
    Probleme p({{6, 0.05}, {5, 0.01}}, {{4, 0.1}, {5, 0.02}});
    p.pb.BuildProblemeGeneral(p.becher, p.burette, p.constantes, 20.0, false);
    EXPECT_EQ(Ids(p.pb), (std::vector<int>{1, 40, 7, 8}));
    ExpectNear(Becher(p.pb), {0.002, 0.001, 0.0002, 0.0002});
    ExpectNear(Burette(p.pb), {0.0, 0.1, 0.2 + 0.02, 0.02});
    EXPECT_EQ(p.pb.m_cplx.GetSize(), 3);
    // A hydroxide in the beaker lowers H+ and creates no species.
    Probleme oh({{2, 0.01}}, {});
    oh.pb.BuildProblemeAcideBase(oh.becher, oh.burette, oh.constantes, 10.0);
    ExpectNear(Becher(oh.pb), {-0.0001, 0.0001});
    // Without a hydroxide record the ion conducts nothing.
    base.m_base.GetEspeceById(2)->SetFormuleAt(0, "XX");
    oh.pb.BuildProblemeGeneral(oh.becher, oh.burette, oh.constantes, 10.0, false);
    EXPECT_EQ(oh.pb.m_cplx.GetAt(0)->m_conductivite, 0.0);
    EXPECT_EQ(oh.pb.m_conductivitesCplx, std::vector<double>{0.0});
}

TEST(DataPb, RedoxIronByDichromate) {
    BaseEspecesTest base;
    TableElements elements;
    Probleme p({{8, 0.1}}, {{7, 0.02}});
    p.pb.BuildProblemeRedox(p.becher, p.burette, p.constantes, 20.0);
    const CDataPb& pb = p.pb;
    ASSERT_EQ(pb.m_especes.GetSize(), 5);
    EXPECT_EQ(pb.m_especes.GetFormuleBaseAt(0), "e");
    EXPECT_EQ(Ids(pb), (std::vector<int>{0, 13, 12, 32, 34}));
    // Reference: electrons = atoms of the element x degree x amount: 1 x 2 x 0.002 mol of Fe2+ in the
    // beaker, 2 x 6 x 0.02 mol/L of Cr2O7(2-) in the burette.
    ExpectNear(Becher(pb), {0.004, 0.0, 0.002, 0.0, 0.0});
    ExpectNear(Burette(pb), {0.24, 0.0, 0.0, 0.02, 0.0});
    EXPECT_EQ(pb.m_nomsElementaires, (Textes{"Fe3+", "Fe2+", "(Cr2O7)2-", "Cr3+"}));
    EXPECT_EQ(pb.m_multiplicites, (std::vector<int>{1, 1, 2, 1}));
    EXPECT_EQ(pb.m_nomsCombines, (Textes{"Fer dans Fe3+ / Fe2+", "Chrome dans (Cr2O7)2- / Cr3+"}));
    EXPECT_TRUE(pb.m_nomsEspeces.empty());
    EXPECT_EQ(pb.m_nbCouples, 2);
    EXPECT_EQ(pb.m_typeProbleme, 4);
    EXPECT_EQ(pb.GetTexte(), "E (V)");
    EXPECT_EQ(pb.m_codePrincipal, 21);
    EXPECT_EQ(pb.m_compteurVariables, 4);
    std::vector<int> indexes;
    EXPECT_EQ(pb.GetIndexesCourbeCombinee(1, indexes), 2);
    EXPECT_EQ(indexes, (std::vector<int>{2, 3}));

    // Reference, counted by hand: Fe3+ and Fe2+ hold one Fe; Cr2O7(2-) two Cr, Cr3+ one.
    const matrice m = pb.GetMatriceRedox();
    ASSERT_EQ(m.GetNbLignes(), 2);
    ASSERT_EQ(m.GetNbColonnes(), 11);
    const double attendu[2][11] = {{7, 13, 12, 0.77, 1, 1, 1, 3, 1, 1, 2}, {6, 32, 34, 1.33, 6, 1, 2, 6, 2, 1, 3}};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 11; ++j)
            EXPECT_EQ(m.GetElement(i, j), attendu[i][j]) << i << "," << j;

    // New amounts, as a family of curves sets them, keep the electron balance: 1 x 2 x 0.001 mol and
    // 2 x 6 x 0.05 mol/L.
    CDataPb autre = pb;
    autre.SetQuantitesFromSelections(Liste({{8, 0.05}}, 0), Liste({{7, 0.05}}, 1), 20.0);
    ExpectNear(Becher(autre), {0.002, 0.0, 0.001, 0.0, 0.0});
    ExpectNear(Burette(autre), {0.6, 0.0, 0.0, 0.05, 0.0});

    // One system alone has no couple count: the single value.
    Probleme seul({{8, 0.1}}, {});
    seul.pb.BuildProblemeRedox(seul.becher, seul.burette, seul.constantes, 20.0);
    EXPECT_EQ(seul.pb.m_nbCouples, -1);
    EXPECT_EQ(seul.pb.GetMatriceRedox().GetNbLignes(), 1);
    EXPECT_EQ(seul.pb.GetMatriceRedox().GetElement(0, 0), 1.0);
    // A disabled half-equation brings nothing: the selected species gets no amount.
    seul.constantes.m_equations.GetAt(0)->m_fAutoRedox = 0;
    seul.pb.BuildProblemeRedox(seul.becher, seul.burette, seul.constantes, 20.0);
    EXPECT_EQ(seul.pb.m_especes.GetSize(), 1);
}

TEST(DataPb, MainQuantityCopyAndArchive) {
    BaseEspecesTest base;
    CDataPb neuf;
    std::vector<std::uint8_t> attendu;
    Int(attendu, 2);
    for (int v : {0, 0, 0, 0, 0, 2, 1})
        Int(attendu, v);
    for (int liste = 0; liste < 4; ++liste) {
        Word(attendu, 0);
        Int(attendu, 1);
    }
    for (int tableau = 0; tableau < 10; ++tableau)
        Word(attendu, 0);
    Texte(attendu, "");
    EXPECT_EQ(ArchiveBytes(neuf), attendu);
    // Version 1 has no label.
    std::vector<std::uint8_t> v1(attendu.begin(), attendu.end() - 1);
    v1[0] = 1;
    CArchive lecture1(std::move(v1));
    CDataPb ancien;
    ancien.m_texte = "pH";
    ancien.Serialize(lecture1);
    EXPECT_EQ(ancien.GetTexte(), "");

    neuf.SetGrandeurPrincipale(5, "Na+", 2, 7);
    EXPECT_EQ(neuf.GetTexte(), "log[Na+]");
    neuf.SetGrandeurPrincipale(3, "sigma", 0, 0);
    EXPECT_EQ(neuf.GetTexte(), "sigma");

    Probleme p({{10, 0.01}, {6, 0.05}}, {{2, 0.1}});
    p.pb.BuildProblemeGeneral(p.becher, p.burette, p.constantes, 20.0, false);
    CDataPb copie;
    copie.m_typeProbleme = 4;
    copie = p.pb;
    EXPECT_EQ(copie.m_typeProbleme, 4); // the problem type is not copied
    EXPECT_EQ(ArchiveBytes(copie), ArchiveBytes(p.pb));
    copie.m_especes.SetQuantiteBecher(5.0, 1);
    EXPECT_NE(p.pb.m_especes.GetAt(1)->m_quantiteBecher, 5.0);
    const std::vector<std::uint8_t> octets = ArchiveBytes(p.pb);
    CArchive lecture{std::vector<std::uint8_t>(octets)};
    CDataPb lu;
    lu.Serialize(lecture);
    EXPECT_EQ(ArchiveBytes(lu), octets);
    EXPECT_EQ(lu.m_nomsCombines, p.pb.m_nomsCombines);
    // A damaged archive leaves the problem as it was.
    std::vector<std::uint8_t> tronque(octets.begin(), octets.begin() + static_cast<long>(octets.size() / 2));
    CArchive lectureTronquee(std::move(tronque));
    EXPECT_THROW(lu.Serialize(lectureTronquee), CArchiveException);
    EXPECT_EQ(ArchiveBytes(lu), octets);
    lu.Reset();
    EXPECT_EQ(ArchiveBytes(lu), attendu);
}

} // namespace
