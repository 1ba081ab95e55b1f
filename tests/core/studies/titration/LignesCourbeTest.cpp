/*
 * Computes titration curves with CDosage and checks them row by row instead of against stored
 * values. A test describes beaker and burette as lists of compound and concentration, Dosage sets
 * up the problem, Calculer runs it and keeps the messages raised, and Bilans and Comparer then
 * read the result stored in the CDosage. Series 0 of a result is the volume added, and the
 * concentrations start at series 3. Discrepancies are gathered as text in one vector and asserted
 * empty at the end of each test, so a single run reports every case that fails.
 */
#include "core/platform/Message.h"
#include "core/species/Constantes.h"
#include "core/species/SorvekDataBase.h"
#include "core/studies/titration/BaseLivreFixture.h"
#include "core/studies/titration/Dosage.h"
#include "core/studies/titration/PbCplxPcpt.h"
#include "core/text/NumberFormat.h"
#include "core/text/StringHelpers.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Every row of a curve of the general kind against its own mass balances: for each species of the problem
// but H+ (whose balance holds water), what was poured equals what is free, in the complexes and in the
// solids, whatever the number of solids.
class CurveRows : public BaseLivreFixture {
protected:
    using Contenu = std::vector<std::pair<int, double>>; // compound id, mol/L

    // The compound made of that species alone, in its own form.
    int Seul(const char* formule) const {
        // FindByFormule needs a variable for the form, but its value is not used here: the form
        // wanted is always the species' own, number 0, tested below.
        int forme = 0;
        const int id = m_base.GetEspeceListe()->FindByFormule(formule, forme);
        // The first compound that fits wins. A compound with no form recorded counts as form 0.
        for (const auto& c : *m_base.GetComposeListe())
            if (c->m_nbEspeces == 1 && !c->m_idEspece.empty() && c->m_idEspece[0] == id &&
                (c->m_forme.empty() || c->m_forme[0] == 0))
                return c->m_id;
        // ADD_FAILURE marks the test failed without stopping it, so the -1 returned goes on into
        // the case table and the remaining formulas are still looked up.
        ADD_FAILURE() << "no compound of " << formule << " alone";
        return -1;
    }

    // Gives a species id, where Seul gives a compound id. The two are not interchangeable: Contenu
    // holds compound ids, while the last argument of Dosage is compared with species ids.
    int IdEspece(const char* formule) const {
        int forme = 0;
        return m_base.GetEspeceListe()->FindByFormule(formule, forme);
    }

    // Compounds are added in the order of contenu. The tests that reverse a solution depend on
    // this order reaching the solver.
    static CSelectionListe Liste(const Contenu& contenu) {
        CSelectionListe liste;
        for (const auto& [compose, c] : contenu)
            liste.Add(CSelection(compose, 0, c, 0.0, 0));
        return liste;
    }

    // Acid-base reactions as the constants dialog leaves them, but those of the species listed.
    static CDosage Dosage(int type, const Contenu& becher, const Contenu& burette, int precision,
                          const std::vector<int>& sansAcideBase = {}) {
        CDosage d;
        d.SetTypeDosage(type);
        d.SetPrecision(precision);
        d.m_becher = Liste(becher);
        d.m_burette = Liste(burette);
        // The constants are drawn from both solutions, so the two lists must be filled before this
        // call.
        d.m_constantes.SetFromSelections(d.m_becher, d.m_burette, true);
        // This must follow SetFromSelections, which fills the list walked here. With the default
        // empty list nothing is switched off.
        for (auto& e : d.m_constantes.m_especes)
            if (std::find(sansAcideBase.begin(), sansAcideBase.end(), e->m_id) != sansAcideBase.end())
                e->m_autoAcide = 0;
        return d;
    }

    // What Calculer hands back besides the curve itself, which stays in the CDosage passed to it.
    struct Calcule {
        int points = 0;
        std::vector<std::string> messages;
    };
    static Calcule Calculer(CDosage& d, double v0, double vBurette) {
        // The recorder must exist before Calcul runs to catch its messages, and its texts are
        // copied into the returned value before it goes out of scope.
        MessageRecorder enregistreur;
        d.Calcul(0, v0, vBurette, d.m_becher, d.m_burette, false);
        return {d.m_resultat.m_nbPoints, enregistreur.Texts()};
    }

    // A NaN cell counts as a concentration of zero, so one blank series does not turn a whole sum
    // into NaN. A row left entirely blank is still caught by Bilans, because its sum of 0 does not
    // match a positive total.
    static double Valeur(const CDosage& d, int serie, int point) {
        const double v = d.m_resultat.GetValue(serie, point);
        return std::isnan(v) ? 0.0 : v;
    }

    // The first row whose balances do not hold, one line per species, or nothing.
    static void Bilans(const CDosage& d, const std::string& nom, std::vector<std::string>& ecarts) {
        const CDataPb& pb = d.GetDataPb();
        const int ns = pb.m_especes.GetSize();
        const int nc = pb.m_cplx.GetSize();
        const int np = pb.m_pcpt.GetSize();
        // Both matrices have one line per species and one column per complex or solid. Each
        // element is the number of units of that species held in one unit of the compound.
        const matrice cplx = pb.GetMatriceCplx();
        const matrice pcpt = pb.GetMatricePcpt();
        const vecteur becher = d.GetConcentrationsBecher();
        const vecteur burette = d.GetConcentrationsBurette();
        const CResultat& r = d.m_resultat;
        for (int i = 0; i < ns; ++i) {
            if (pb.m_especes.GetAt(i)->m_id == 1) continue;
            for (int p = 0; p < r.m_nbPoints; ++p) {
                // The volume is read directly, not through Valeur, so a NaN volume is not mistaken
                // for 0 mL. The total expected is the dilution of both solutions: 0.1 mol/L in 10
                // mL, with none in the burette, gives 0.1 * 10 / 30 = 0.0333 mol/L after 20 mL.
                const double v = r.GetValue(0, p);
                const double total =
                    (becher.GetElement(i) * d.m_v0 + burette.GetElement(i) * v) / (d.m_v0 + v);
                // The series from 3 on follow a fixed layout: ns species, then nc complexes, then
                // np solids. The offsets in the two loops below rely on it.
                double somme = Valeur(d, 3 + i, p);
                // Each compound counts as many times as it holds the species: 0.01 mol/L of a
                // complex with two iodides adds 0.02 to the iodide sum.
                for (int k = 0; k < nc; ++k)
                    somme += cplx.GetElement(i, k) * Valeur(d, 3 + ns + k, p);
                for (int k = 0; k < np; ++k)
                    somme += pcpt.GetElement(i, k) * Valeur(d, 3 + ns + nc + k, p);
                // The tolerance is one part in a thousand, 3.3e-5 for a total of 0.0333, plus a
                // small absolute term for species whose total is zero. The comparison is written
                // as a negated "within" so that a NaN on either side is reported too; a plain
                // "greater than" would let it pass.
                if (!(std::fabs(somme - total) <= 1e-3 * total + 1e-12)) {
                    ecarts.push_back(nom + ": " + pb.m_especes.GetFormuleBaseAt(i) + " " +
                                     FormatNombreCollection(somme) + " for " + FormatNombreCollection(total) +
                                     " poured at V = " + FormatNombreCollection(v) + " (row " +
                                     std::to_string(p) + ")");
                    // Leaves the rows of this species only; the next species is still checked from
                    // its first row.
                    break;
                }
            }
        }
    }

    // The same rows, each series found by its heading, equal to the rounding of the solver.
    static void Comparer(const CDosage& a, const CDosage& b, const std::string& nom,
                         std::vector<std::string>& ecarts) {
        const CResultat& ra = a.m_resultat;
        const CResultat& rb = b.m_resultat;
        // Rows are paired by index below, so curves of different lengths cannot be compared any
        // further.
        if (ra.m_nbPoints != rb.m_nbPoints) {
            ecarts.push_back(nom + ": " + std::to_string(ra.m_nbPoints) + " rows in one order, " +
                             std::to_string(rb.m_nbPoints) + " in the other");
            return;
        }
        // Maps each heading to its series number. Reversing the solutions can move a species to
        // another column, so the same number in both curves need not mean the same species.
        const auto series = [](const CDosage& d) {
            std::map<std::string, int> m;
            for (int j = 0; j < d.GetNbLibelles(); ++j)
                m.emplace(d.GetLibelle(j), 3 + j);
            const auto& pcpt = d.GetDataPb().m_nomsPcpt;
            // Solids come after all the labelled series. The "(s) " prefix keeps a solid apart
            // from a dissolved species of the same name, since emplace would otherwise keep only
            // the first of the two.
            for (std::size_t k = 0; k < pcpt.size(); ++k)
                m.emplace("(s) " + pcpt[k], 3 + d.GetNbLibelles() + static_cast<int>(k));
            return m;
        };
        const auto sb = series(b);
        for (const auto& [label, serie] : series(a)) {
            const auto it = sb.find(label);
            if (it == sb.end()) {
                ecarts.push_back(nom + ": [" + label + "] in one order only");
                continue;
            }
            for (int p = 0; p < ra.m_nbPoints; ++p) {
                const double x = Valeur(a, serie, p);
                const double y = Valeur(b, it->second, p);
                // The gap allowed is relative to the larger value: 0.05 against 0.0502 differs by
                // 2e-4, above the limit of about 1e-4, and is reported. The absolute term keeps
                // traces near zero from failing on rounding alone.
                if (std::fabs(x - y) > 2e-3 * std::max(std::fabs(x), std::fabs(y)) + 1e-12) {
                    ecarts.push_back(nom + ": [" + label + "] " + FormatNombreCollection(x) +
                                     " in one order, " + FormatNombreCollection(y) +
                                     " in the other at V = " + FormatNombreCollection(ra.GetValue(0, p)));
                    break;
                }
            }
        }
    }

    static std::string Texte(const std::vector<std::string>& lignes) {
        std::string texte;
        // Caps the failure text at 40 lines and then gives the full count: 45 discrepancies print
        // 40 lines and "... 45 in all".
        for (std::size_t i = 0; i < lignes.size() && i < 40; ++i)
            texte += lignes[i] + "\n";
        if (lignes.size() > 40) texte += "... " + std::to_string(lignes.size()) + " in all\n";
        return texte;
    }
};

} // namespace

// The rows reported lost or doubled, at every level: each keeps its balances, the curve reaches the
// burette's volume without a message, and the row named agrees with the point asked at its volume.
TEST_F(CurveRows, EveryRowKeepsItsBalance_ReportedRows) {
    // The rows of the table fill these fields by position, so their order must match. Volumes are
    // in mL, and sansAcideBase takes species ids from IdEspece, not compound ids.
    struct Cas {
        const char* nom;
        Contenu becher, burette;
        double v0, vBurette;
        std::vector<int> sansAcideBase;
        double vRow; // the row reported
    };
    const std::vector<Cas> cas = {
        {"Sr2+ 0.1 by (CO3)2- 0.1", {{Seul("Sr2+"), 0.1}}, {{Seul("(CO3)2-"), 0.1}}, 10.0, 20.0, {}, 0.025},
        {"Sr2+ 0.1 with nitrate by (CO3)2- 0.1",
         {{Seul("Sr2+"), 0.1}, {Seul("(NO3)-"), 0.2}},
         {{Seul("(CO3)2-"), 0.1}},
         10.0,
         20.0,
         {},
         0.025},
        {"Cu+ 0.2 by Cl- 0.2", {{Seul("Cu+"), 0.2}}, {{Seul("Cl-"), 0.2}}, 10.0, 20.0, {}, 0.025},
        {"Br- 0.2 by Ag+ 0.01", {{Seul("Br-"), 0.2}}, {{Seul("Ag+"), 0.01}}, 10.0, 20.0, {}, 0.25},
        {"Ag+ 0.01 by S2- 0.2, sulfide's acid-base off",
         {{Seul("Ag+"), 0.01}},
         {{Seul("S2-"), 0.2}},
         10.0,
         20.0,
         {IdEspece("S2-")},
         0.25},
        {"Ag+ 0.01 by S2- 0.2 with Na+, sulfide's acid-base off",
         {{Seul("Ag+"), 0.01}},
         {{Seul("S2-"), 0.2}, {Seul("Na+"), 0.4}},
         10.0,
         20.0,
         {IdEspece("S2-")},
         0.25},
        {"Pb2+ 0.1 (100 mL) by I- 0.05",
         {{Seul("Pb2+"), 0.1}},
         {{Seul("I-"), 0.05}},
         100.0,
         20.0,
         {},
         0.9375},
        {"Cl- 0.1 by Ag+ 0.1", {{Seul("Cl-"), 0.1}}, {{Seul("Ag+"), 0.1}}, 10.0, 110.0, {}, 68.75},
        {"I- + SCN- by Hg2+ + Ag+",
         {{Seul("I-"), 0.1}, {Seul("SCN-"), 0.1}},
         {{Seul("Hg2+"), 0.1}, {Seul("Ag+"), 0.1}},
         10.0,
         20.0,
         {},
         14.4},
    };
    std::vector<std::string> ecarts;
    for (const Cas& c : cas) {
        for (int precision = 1; precision <= 10; ++precision) {
            const std::string nom = std::string(c.nom) + ", level " + std::to_string(precision);
            CDosage d = Dosage(kDosageGeneral, c.becher, c.burette, precision, c.sansAcideBase);
            const Calcule k = Calculer(d, c.v0, c.vBurette);
            // Any message counts as a discrepancy here, even if the curve is complete.
            for (const auto& m : k.messages)
                ecarts.push_back(nom + ": " + m);
            const CResultat& r = d.m_resultat;
            // The comparison is exact on purpose: the last row must sit on the burette's volume
            // itself, not on a nearby sum of steps.
            if (r.m_nbPoints < 2 || r.GetValue(0, r.m_nbPoints - 1) != c.vBurette)
                ecarts.push_back(nom + ": the curve stops short of the burette's volume");
            Bilans(d, nom, ecarts);
            // The balances above are checked at all ten levels, but only the finest one is
            // expected to have a row at vRow.
            if (precision != 10) continue;
            // The row at the volume reported, against the point asked there.
            int ligne = -1;
            for (int p = 0; p < r.m_nbPoints; ++p)
                if (std::fabs(r.GetValue(0, p) - c.vRow) < 1e-9) ligne = p;
            // Without such a row there is nothing to compare, so the case is recorded and the loop
            // moves on.
            if (ligne < 0) {
                ecarts.push_back(nom + ": no row at " + FormatNombreCollection(c.vRow));
                continue;
            }
            std::vector<std::string> champs;
            // The request is the volume as text, closed by "#". The answer comes back in
            // m_calculsPoints with its fields split by the same sign.
            d.CalculPoints({FormatNombreCollection(c.vRow) + "#"});
            ASSERT_EQ(d.m_calculsPoints.size(), 1u);
            SplitString(d.m_calculsPoints[0], "#", champs);
            // One column per labelled series, then one per solid, in the order of the series of
            // the curve. The size assertion that follows keeps the indexing of champs in range.
            const int colonnes = d.GetNbLibelles() + d.GetDataPb().m_pcpt.GetSize();
            ASSERT_EQ(static_cast<int>(champs.size()), 2 + colonnes) << nom;
            for (int j = 0; j < colonnes; ++j) {
                // A dash stands for no value and is read as 0, which matches the way Valeur reads
                // a NaN cell.
                const double point = champs[static_cast<std::size_t>(2 + j)] == "—"
                                         ? 0.0
                                         : ParseNombre(champs[static_cast<std::size_t>(2 + j)]);
                // Field 2 + j of the answer and series 3 + j of the curve are the same quantity.
                // Equal text is accepted at once; otherwise 3 % is allowed, so 0.0330 asked
                // against 0.0333 in the row passes, the gap of 0.0003 being under 0.001. A row
                // value of 0 leaves no margin: the point must be 0 as well.
                const double rangee = Valeur(d, 3 + j, ligne);
                // The answer shows three digits; a concentration that only the rounding of two large totals
                // leaves is known to a few per cent.
                if (TextePointDosage(rangee) != champs[static_cast<std::size_t>(2 + j)] &&
                    std::fabs(point - rangee) > 3e-2 * std::fabs(rangee))
                    ecarts.push_back(nom + ": column " + std::to_string(j) + " " +
                                     FormatNombreCollection(rangee) + " in the row, " +
                                     champs[static_cast<std::size_t>(2 + j)] + " asked");
            }
        }
    }
    // Texte is evaluated only if the expectation fails.
    EXPECT_TRUE(ecarts.empty()) << Texte(ecarts);
}

// Bare ions and mixtures of them, each in both directions and with the species of each solution in both
// orders, bare or after a spectator, at every level: every row keeps every balance, the first after 0 mL
// included, the curve is whole, and the order of the species changes no value.
TEST_F(CurveRows, EveryRowKeepsItsBalance_Sweep) {
    // The two solutions of a titration, with no fixed roles: each one serves in turn as beaker and
    // as burette.
    struct Paire {
        Contenu un, autre;
    };
    const std::vector<Paire> paires = {
        {{{Seul("Ag+"), 0.1}}, {{Seul("Cl-"), 0.1}}},
        {{{Seul("Ag+"), 0.01}}, {{Seul("Br-"), 0.2}}},
        {{{Seul("Ag+"), 0.1}}, {{Seul("I-"), 0.05}}},
        {{{Seul("Ag+"), 0.1}}, {{Seul("SCN-"), 0.1}}},
        {{{Seul("Pb2+"), 0.1}}, {{Seul("I-"), 0.05}}},
        {{{Seul("Sr2+"), 0.1}}, {{Seul("(CO3)2-"), 0.1}}},
        {{{Seul("Cu+"), 0.2}}, {{Seul("Cl-"), 0.2}}},
        {{{Seul("Hg2+"), 0.05}}, {{Seul("I-"), 0.1}}},
        {{{Seul("Ag+"), 0.1}}, {{Seul("Cl-"), 0.05}, {Seul("I-"), 0.05}}},
        {{{Seul("Ag+"), 0.1}}, {{Seul("Cl-"), 0.0437}, {Seul("(CrO4)2-"), 0.005}}},
        {{{Seul("Hg2+"), 0.1}, {Seul("Ag+"), 0.1}}, {{Seul("I-"), 0.1}, {Seul("SCN-"), 0.1}}},
        {{{Seul("Ca2+"), 0.1}}, {{Seul("(C2O4)2-"), 0.1}}},
        {{{Seul("Fe3+"), 0.01}}, {{Seul("(C2O4)2-"), 0.1}}},
        {{{Seul("Fe3+"), 0.01}}, {{Seul("SCN-"), 0.1}}},
        {{{Seul("Cu2+"), 0.05}}, {{Seul("NH3"), 0.5}}},
        {{{Seul("Ni2+"), 0.05}}, {{Seul("NH3"), 0.5}}},
        {{{Seul("Ba2+"), 0.1}}, {{Seul("(SO4)2-"), 0.1}}},
        {{{Seul("Ag+"), 0.1}}, {{Seul("NH3"), 0.5}}},
        {{{Seul("Pb2+"), 0.1}, {Seul("Ag+"), 0.1}}, {{Seul("Cl-"), 0.1}, {Seul("I-"), 0.1}}},
        {{{Seul("Ca2+"), 0.1}, {Seul("Mg2+"), 0.1}}, {{Seul("(C2O4)2-"), 0.1}}},
        {{{Seul("Ag+"), 0.1}}, {{Seul("(S2O3)2-"), 0.1}}},
        {{{Seul("Hg2+"), 0.1}}, {{Seul("Cl-"), 0.1}}},
    };
    const int sodium = Seul("Na+");
    const int nitrate = Seul("(NO3)-");
    std::vector<std::string> ecarts;
    for (const Paire& paire : paires) {
        // With sens false the first solution is in the beaker, with sens true it is in the
        // burette. Each pair thus gives 52 curves: two directions, thirteen passes over the levels
        // (3, 6 and 9 run twice) and two orders.
        for (bool sens : {false, true}) {
            const Contenu& becher = sens ? paire.autre : paire.un;
            const Contenu& burette = sens ? paire.un : paire.autre;
            std::string nom;
            for (const auto& [compose, c] : becher)
                nom +=
                    m_base.GetComposeListe()->GetAt(m_base.GetComposeListe()->GetIndexById(compose))->m_nom +
                    " ";
            nom += "by";
            for (const auto& [compose, c] : burette)
                nom +=
                    " " +
                    m_base.GetComposeListe()->GetAt(m_base.GetComposeListe()->GetIndexById(compose))->m_nom;
            for (int precision = 1; precision <= 10; ++precision) {
                // A spectator at some levels only: enough to show it changes nothing, without doubling the
                // run.
                for (int fois = 0; fois < (precision % 3 == 0 ? 2 : 1); ++fois) {
                    // The second pass exists only at levels 3, 6 and 9.
                    const bool spectateur = fois == 1;
                    // Holds the curve in the given order at index 0 and the reversed one at index
                    // 1, as Comparer needs both whole.
                    std::vector<CDosage> ordres;
                    for (bool inverse : {false, true}) {
                        // Copies, because the pair is shared by all the levels and must not keep
                        // the spectators or the reversal.
                        Contenu b = becher;
                        Contenu u = burette;
                        if (spectateur) {
                            b.push_back({nitrate, 0.1});
                            u.push_back({sodium, 0.1});
                        }
                        // Reversing comes after the spectators are added, so they end up first:
                        // Ag+ then nitrate becomes nitrate then Ag+. For a single ion without a
                        // spectator the two orders are the same input.
                        if (inverse) {
                            std::reverse(b.begin(), b.end());
                            std::reverse(u.begin(), u.end());
                        }
                        const std::string cas = nom + (spectateur ? ", spectators" : "") +
                                                (inverse ? ", reversed" : "") + ", level " +
                                                std::to_string(precision);
                        CDosage d = Dosage(kDosageGeneral, b, u, precision);
                        const Calcule k = Calculer(d, 10.0, 25.0);
                        for (const auto& m : k.messages)
                            ecarts.push_back(cas + ": " + m);
                        const CResultat& r = d.m_resultat;
                        if (r.m_nbPoints < 2 || r.GetValue(0, r.m_nbPoints - 1) != 25.0)
                            ecarts.push_back(cas + ": the curve stops short of the burette's volume");
                        Bilans(d, cas, ecarts);
                        // The move comes last because r refers to the result inside d.
                        ordres.push_back(std::move(d));
                    }
                    Comparer(ordres[0], ordres[1], nom + ", level " + std::to_string(precision), ecarts);
                }
            }
        }
    }
    EXPECT_TRUE(ecarts.empty()) << Texte(ecarts);
}

// The redox kind, tin(II) and oxalate in either order by cerium(IV), at every level: the same rows whatever
// the order, each keeping the balance of every redox system's element; a row that cannot be computed is said
// once.
TEST_F(CurveRows, EveryRowKeepsItsBalance_RedoxOrder) {
    // Number of points expected at each level, indexed by the level itself: 10 at level 1, 50 at
    // level 3, 1000 at level 10. Entry 0 is filler, as the levels start at 1.
    const int attendus[] = {0, 10, 20, 50, 100, 150, 200, 250, 500, 750, 1000};
    std::vector<std::string> ecarts;
    for (double etain : {0.05, 0.02}) {
        for (int precision = 1; precision <= 10; ++precision) {
            const std::string nom = "Sn2+ " + FormatNombreCollection(etain) + " + (C2O4)2- by Ce4+, level " +
                                    std::to_string(precision);
            std::vector<CDosage> ordres;
            for (bool inverse : {false, true}) {
                Contenu becher{{Seul("Sn2+"), etain}, {Seul("(C2O4)2-"), 0.05}};
                // Only the beaker has two species, so swapping them covers both orders.
                if (inverse) std::swap(becher[0], becher[1]);
                CDosage d = Dosage(kDosageRedox, becher, {{Seul("Ce4+"), 0.1}}, precision);
                const Calcule k = Calculer(d, 10.0, 25.0);
                const CResultat& r = d.m_resultat;
                // A curve with another number of points is accepted only with exactly one message:
                // silence would hide the missing rows, and several would repeat the same warning.
                if (k.points != attendus[precision] && k.messages.size() != 1)
                    ecarts.push_back(nom + ": " + std::to_string(k.points) + " points and " +
                                     std::to_string(k.messages.size()) + " messages");
                // A full curve must raise no message at all.
                if (k.points == attendus[precision] && !k.messages.empty())
                    ecarts.push_back(nom + ": " + k.messages.front());
                // Each system's element: what the beaker and the burette brought, in its two forms.
                const CDataPb& pb = d.GetDataPb();
                // One line per redox system. Columns 1 and 2 give the species ids of the oxidised
                // and reduced forms, and columns 6 and 9 the weight of each form in the balance.
                const matrice redox = pb.GetMatriceRedox();
                for (int e = 0; e < redox.GetNbLignes(); ++e) {
                    const int ox = pb.m_especes.GetIndexById(static_cast<int>(redox.GetElement(e, 1)));
                    const int red = pb.m_especes.GetIndexById(static_cast<int>(redox.GetElement(e, 2)));
                    // An index of 0 or less must stop the test here: below, index i is read at
                    // series 3 + i - 1, so 0 would fall on series 2, before the concentrations.
                    ASSERT_GT(ox, 0);
                    ASSERT_GT(red, 0);
                    const double nOx = redox.GetElement(e, 6);
                    const double nRed = redox.GetElement(e, 9);
                    // Concentration a species would have if nothing reacted. The beaker holds an
                    // amount, and the factor 1000 matches it to volumes in mL: 0.05 mol/L in 10 mL
                    // is 0.0005 mol, so after 10 mL more it gives 0.5 / 20 = 0.025 mol/L. The 10.0
                    // must stay equal to the starting volume passed to Calculer.
                    const auto apport = [&](int i, double v) {
                        const CEspecePb& espece = *pb.m_especes.GetAt(i);
                        return (espece.m_quantiteBecher * 1000.0 + espece.m_concentrationBurette * v) /
                               (10.0 + v);
                    };
                    for (int p = 0; p < r.m_nbPoints; ++p) {
                        const double v = r.GetValue(0, p);
                        const double verse = nOx * apport(ox, v) + nRed * apport(red, v);
                        // The reaction moves matter from one form to the other but keeps the
                        // weighted sum. With weights of 1, 0.025 poured may be found as 0.01 in
                        // one form and 0.015 in the other. The series sit one lower than in
                        // Bilans, where index i is read at 3 + i.
                        const double trouve =
                            nOx * Valeur(d, 3 + ox - 1, p) + nRed * Valeur(d, 3 + red - 1, p);
                        if (std::fabs(trouve - verse) > 1e-3 * verse + 1e-9) {
                            ecarts.push_back(nom + ": " + pb.m_especes.GetFormuleBaseAt(ox) + " " +
                                             FormatNombreCollection(trouve) + " for " +
                                             FormatNombreCollection(verse) +
                                             " at V = " + FormatNombreCollection(v));
                            break;
                        }
                    }
                }
                // The references pb and r point into d, so it is moved only after the last check
                // that uses them.
                ordres.push_back(std::move(d));
            }
            // Runs even if both curves stopped early, so they must also stop after the same number
            // of rows.
            Comparer(ordres[0], ordres[1], nom, ecarts);
        }
    }
    EXPECT_TRUE(ecarts.empty()) << Texte(ecarts);
}
