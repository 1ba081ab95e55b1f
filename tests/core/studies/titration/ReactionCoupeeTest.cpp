#include "core/platform/Message.h"
#include "core/simulation/DataReseau.h"
#include "core/graph2d/DataGraphe.h"
#include "core/species/Constantes.h"
#include "core/species/SorvekDataBase.h"
#include "core/studies/titration/BaseLivreFixture.h"
#include "core/studies/titration/Dosage.h"
#include "core/text/NumberFormat.h"
#include "core/text/StringHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Titrations whose solutions hold a weak acid or base, its reactions taken into account or switched off in
// the constants, checked against a proton balance solved here: a species switched off takes no proton, so
// that it stays in its base form and the protons its compound brings are free, whether the compound holds
// them as H+ (acetic acid) or on the species (ammonium chloride), for the curve, every column, the point
// answers and the families, in either order of the species.
class ReactionSwitchedOff : public BaseLivreFixture {
protected:
    using Contenu = std::vector<std::pair<const char*, double>>;

    CSelectionListe Liste(const Contenu& contenu) {
        CSelectionListe liste;
        for (const auto& [compose, c] : contenu) {
            const int id = m_base.GetComposeListe()->GetIdByNom(compose);
            EXPECT_GE(id, 0) << compose;
            liste.Add(CSelection(id, 0, c, 0.0, 0));
        }
        return liste;
    }

    CDosage Dosage(int type, const Contenu& becher, const Contenu& burette, const char* coupee) {
        CDosage d;
        d.SetTypeDosage(type);
        d.SetPrecision(3);
        d.m_becher = Liste(becher);
        d.m_burette = Liste(burette);
        d.m_constantes.SetFromSelections(d.m_becher, d.m_burette, true);
        bool trouvee = coupee == nullptr;
        for (auto& e : d.m_constantes.m_especes)
            if (coupee && e->GetFormuleAt(0) == coupee) {
                e->m_autoAcide = 0;
                trouvee = true;
            }
        EXPECT_TRUE(trouvee) << coupee;
        return d;
    }

    double PKa(const char* formule) {
        int forme = 0;
        const CDataEspece* e = m_base.GetEspeceById(m_base.GetEspeceListe()->FindByFormule(formule, forme));
        EXPECT_TRUE(e && e->m_nbHMax == 1) << formule;
        return e ? e->m_pKa[0] : 0.0;
    }
};

// What each compound used here brings, per mole: its species by formula, and for an acid-base species the
// protons it carries beyond its base form. "H+" and "OH-" are the strong ions.
struct Part {
    const char* formule;
    int protons;
};
const std::map<std::string, std::vector<Part>> kComposes = {
    {"HCl", {{"H+", 0}, {"Cl-", 0}}},
    {"NaOH", {{"Na+", 0}, {"OH-", 0}}},
    {"CH3COONa", {{"CH3COO-", 0}, {"Na+", 0}}},
    {"CH3COOH", {{"CH3COO-", 1}}},
    {"NH3", {{"NH3", 0}}},
    {"NH4Cl", {{"NH3", 1}, {"Cl-", 0}}},
    {"NaCl", {{"Na+", 0}, {"Cl-", 0}}},
};

// A monoprotic pair: its base form, its acid form and pKa.
struct Couple {
    const char* base;
    const char* acide;
    double pKa;
};

// The concentrations each label should show at V, from the solutions' contents alone.
std::map<std::string, double> Solution(const std::vector<std::pair<const char*, double>>& becher,
                                       const std::vector<std::pair<const char*, double>>& burette, double v0,
                                       double v, const std::vector<Couple>& couples, const char* coupee) {
    constexpr double kKw = 1e-14;
    std::map<std::string, double> totaux;
    std::map<std::string, double> protons;
    double fort = 0.0;
    for (int ou : {0, 1})
        for (const auto& [compose, c] : ou == 0 ? becher : burette) {
            const double m = c * (ou == 0 ? v0 : v) / (v0 + v);
            for (const Part& p : kComposes.at(compose)) {
                const std::string f = p.formule;
                if (f == "H+")
                    fort += m;
                else if (f == "OH-")
                    fort -= m;
                totaux[f] += m;
                protons[f] += m * p.protons;
            }
        }
    const auto actif = [&](const Couple& k) { return (coupee == nullptr || std::string(k.base) != coupee); };
    const auto total = [](const std::map<std::string, double>& m, const char* f) {
        const auto it = m.find(f);
        return it == m.end() ? 0.0 : it->second;
    };
    // The protons an acid's compound brings are poured whatever its reactions: switched off, its base takes
    // none back.
    for (const Couple& k : couples)
        fort += total(protons, k.base);
    // h - Kw/h + sum of the protons the active bases hold = the protons poured; falls as log h falls.
    const auto bilan = [&](double logH) {
        const double h = std::pow(10.0, logH);
        double s = h - kKw / h;
        for (const Couple& k : couples)
            if (actif(k)) s += total(totaux, k.base) * h / (h + std::pow(10.0, -k.pKa));
        return s - fort;
    };
    double bas = -15.0, haut = 1.0;
    for (int i = 0; i < 200; ++i) {
        const double milieu = 0.5 * (bas + haut);
        (bilan(milieu) > 0.0 ? haut : bas) = milieu;
    }
    const double h = std::pow(10.0, 0.5 * (bas + haut));
    std::map<std::string, double> attendu;
    for (const auto& [f, c] : totaux)
        if (f != "H+" && f != "OH-") attendu[f] = c;
    attendu["H+"] = h;
    attendu["OH-"] = kKw / h;
    attendu["pH"] = -std::log10(h);
    for (const Couple& k : couples) {
        if (!actif(k) || !totaux.count(k.base)) continue;
        const double ka = std::pow(10.0, -k.pKa);
        attendu[k.base] = totaux[k.base] * ka / (h + ka);
        attendu[k.acide] = totaux[k.base] * h / (h + ka);
    }
    return attendu;
}

// A species not poured yet (the titrant's at 0 mL) has no value in the general kind's results.
bool Proche(double valeur, double attendue, double relatif) {
    if (std::isnan(valeur)) return attendue == 0.0;
    return std::fabs(valeur - attendue) <= relatif * std::fabs(attendue) + 1e-12;
}

// One unit of the last digit a text shows: "0.033" 0.001, "1.310E-003" 1e-6.
double Unite(const std::string& texte) {
    const std::size_t e = texte.find_first_of("Ee");
    const std::string mantisse = texte.substr(0, e);
    const std::size_t point = mantisse.find('.');
    const int decimales = point == std::string::npos ? 0 : static_cast<int>(mantisse.size() - point - 1);
    const int exposant = e == std::string::npos ? 0 : static_cast<int>(ParseNombre(texte.substr(e + 1)));
    return std::pow(10.0, exposant - decimales);
}

} // namespace

// The curve, every column of the results table and of a point answer: each column holds the species its
// heading names, and a switched-off reaction leaves its species a spectator, on the acid-base and the
// general kinds, whatever the order of the beaker's species.
TEST_F(ReactionSwitchedOff, SwitchedOffReactionColumns_CurveColumnsAndPoints) {
    const std::vector<Couple> couples = {{"CH3COO-", "CH3COOH", PKa("CH3COO-")}, {"NH3", "(NH4)+", PKa("NH3")}};
    struct Cas {
        const char* nom;
        Contenu becher;
        Contenu burette;
        const char* coupee; // the base whose reaction is switched off, or none
    };
    const Cas cas[] = {
        {"sodium acetate by HCl, acetate switched off", {{"CH3COONa", 0.1}}, {{"HCl", 0.1}}, "CH3COO-"},
        {"sodium acetate by HCl", {{"CH3COONa", 0.1}}, {{"HCl", 0.1}}, nullptr},
        {"acetic acid by NaOH, acetate switched off", {{"CH3COOH", 0.1}}, {{"NaOH", 0.1}}, "CH3COO-"},
        {"ammonia by HCl, ammonia switched off", {{"NH3", 0.05}}, {{"HCl", 0.1}}, "NH3"},
        {"ammonia then ammonium by HCl, switched off", {{"NH3", 0.05}, {"NH4Cl", 0.05}}, {{"HCl", 0.1}}, "NH3"},
        {"ammonium then ammonia by HCl, switched off", {{"NH4Cl", 0.05}, {"NH3", 0.05}}, {{"HCl", 0.1}}, "NH3"},
        {"ammonia then ammonium by HCl", {{"NH3", 0.05}, {"NH4Cl", 0.05}}, {{"HCl", 0.1}}, nullptr},
        {"ammonium then ammonia by NaOH", {{"NH4Cl", 0.05}, {"NH3", 0.05}}, {{"NaOH", 0.1}}, nullptr},
        {"ammonium by NaOH, switched off", {{"NH4Cl", 0.05}}, {{"NaOH", 0.1}}, "NH3"},
        // Neither solution holds H+ or the hydroxide ion: the ammonium's protons still need water's balance.
        {"ammonium by sodium chloride, switched off", {{"NH4Cl", 0.05}}, {{"NaCl", 0.1}}, "NH3"},
    };
    const double v0 = 10.0;
    for (int type : {kDosageAcide, kDosageGeneral}) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(c.nom) + (type == kDosageAcide ? ", acid-base kind" : ", general kind"));
            MessageRecorder messages;
            CDosage d = Dosage(type, c.becher, c.burette, c.coupee);
            ASSERT_GT(d.Calcul(0, v0, 20.0, d.m_becher, d.m_burette, false), 0);
            EXPECT_TRUE(messages.Texts().empty());
            // The general kind follows a species when no solution holds a water ion.
            const bool pH = d.GetDataPb().GetTexte() == "pH";
            EXPECT_TRUE(pH || (type == kDosageGeneral && c.burette[0].first == std::string("NaCl")));
            std::vector<std::string> titres;
            matrice table;
            d.AfficheResultats(titres, table);
            ASSERT_EQ(static_cast<int>(titres.size()), table.GetNbColonnes());
            ASSERT_GT(table.GetNbLignes(), 10);
            // The acid-base kind halves the pH to 0.001: its concentrations are as close as that allows.
            const double relatif = type == kDosageAcide ? 4e-3 : 2e-3;
            for (int i = 0; i < table.GetNbLignes(); ++i) {
                const double v = table.GetElement(i, 0);
                SCOPED_TRACE("V = " + FormatNombreCollection(v));
                const auto attendu = Solution(c.becher, c.burette, v0, v, couples, c.coupee);
                if (pH) {
                    EXPECT_NEAR(table.GetElement(i, 1), attendu.at("pH"), 1.5e-3);
                }
                for (std::size_t k = 3; k < titres.size(); ++k) {
                    const std::string label = titres[k].substr(1, titres[k].size() - 2);
                    const auto it = attendu.find(label);
                    ASSERT_NE(it, attendu.end()) << "no species " << titres[k] << " in these solutions";
                    EXPECT_TRUE(Proche(table.GetElement(i, static_cast<int>(k)), it->second, relatif))
                        << titres[k] << " = " << table.GetElement(i, static_cast<int>(k)) << " for " << it->second;
                }
            }
            // Every species of the solutions has its column.
            for (const auto& [label, valeur] : Solution(c.becher, c.burette, v0, 5.0, couples, c.coupee)) {
                if (label == "pH") continue;
                EXPECT_NE(std::find(titres.begin(), titres.end(), "[" + label + "]"), titres.end()) << label;
            }
            // A point answer: the same columns, from the exact root.
            for (double v : {0.4, 5.0, 12.5}) {
                SCOPED_TRACE("point at " + FormatNombreCollection(v));
                ASSERT_EQ(d.CalculPoints({FormatNombreCollection(v) + "#"}), 1);
                ASSERT_EQ(d.m_calculsPoints.size(), 1u);
                std::vector<std::string> champs;
                SplitString(d.m_calculsPoints[0], "#", champs);
                ASSERT_EQ(static_cast<int>(champs.size()), 2 + d.GetNbLibelles());
                const auto attendu = Solution(c.becher, c.burette, v0, v, couples, c.coupee);
                if (pH) {
                    EXPECT_NEAR(ParseNombre(champs[1]), attendu.at("pH"), 1e-3);
                }
                for (int j = 0; j < d.GetNbLibelles(); ++j) {
                    const auto it = attendu.find(d.GetLibelle(j));
                    ASSERT_NE(it, attendu.end()) << d.GetLibelle(j);
                    // Written with three decimals.
                    const std::string& champ = champs[static_cast<std::size_t>(2 + j)];
                    EXPECT_LE(std::fabs(ParseNombre(champ) - it->second), 0.5 * Unite(champ) + 2e-3 * it->second)
                        << d.GetLibelle(j) << " = " << champ << " for " << it->second;
                }
            }
        }
    }
}

// A family of curves puts the amounts back into the assembled problem as the assembly did, and its amount
// curves follow the same balance: the switched-off species keeps its protons in either order.
TEST_F(ReactionSwitchedOff, SwitchedOffReactionColumns_FamilyAmounts) {
    const std::vector<Couple> couples = {{"CH3COO-", "CH3COOH", PKa("CH3COO-")}, {"NH3", "(NH4)+", PKa("NH3")}};
    struct Cas {
        const char* nom;
        Contenu becher;
        Contenu burette;
        const char* coupee;
    };
    const Cas cas[] = {
        {"ammonia then ammonium by HCl, switched off", {{"NH3", 0.05}, {"NH4Cl", 0.05}}, {{"HCl", 0.1}}, "NH3"},
        {"ammonium then ammonia by HCl, switched off", {{"NH4Cl", 0.05}, {"NH3", 0.05}}, {{"HCl", 0.1}}, "NH3"},
        {"ammonium by NaOH, switched off", {{"NH4Cl", 0.05}}, {{"NaOH", 0.1}}, "NH3"},
        {"acetic acid by NaOH, acetate switched off", {{"CH3COOH", 0.1}}, {{"NaOH", 0.1}}, "CH3COO-"},
        {"ammonium then ammonia by HCl", {{"NH4Cl", 0.05}, {"NH3", 0.05}}, {{"HCl", 0.1}}, nullptr},
    };
    const double v0 = 10.0;
    for (int type : {kDosageAcide, kDosageGeneral}) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(c.nom) + (type == kDosageAcide ? ", acid-base kind" : ", general kind"));
            MessageRecorder messages;
            CDosage d = Dosage(type, c.becher, c.burette, c.coupee);
            ASSERT_GT(d.Calcul(0, v0, 20.0, d.m_becher, d.m_burette, false), 0);

            CDataPb famille = d.GetDataPb();
            famille.SetQuantitesFromSelections(d.m_becher, d.m_burette, v0);
            for (int i = 0; i < famille.m_especes.GetSize(); ++i) {
                SCOPED_TRACE(famille.m_especes.GetFormuleBaseAt(i));
                EXPECT_NEAR(famille.GetVecteurQuantitesBecher().GetElement(i),
                            d.GetDataPb().GetVecteurQuantitesBecher().GetElement(i), 1e-15);
                EXPECT_NEAR(famille.GetVecteurConcentrationsBurette().GetElement(i),
                            d.GetDataPb().GetVecteurConcentrationsBurette().GetElement(i), 1e-15);
            }

            // Two curves over the burette's concentration, amounts of every label.
            std::vector<std::string> premiere, noms, unites;
            std::vector<int> codes;
            std::vector<double> valeurs;
            d.GetParametresReseau(premiere, noms, unites, codes, valeurs);
            const int parametre = static_cast<int>(c.becher.size());
            ASSERT_LT(parametre, static_cast<int>(noms.size()));
            const std::string compose = c.burette[0].first;
            ASSERT_EQ(noms[static_cast<std::size_t>(parametre)], "[" + compose + "]t");
            CDataReseau& reseau = d.GetReseau();
            reseau.SetParametreNombre(noms[static_cast<std::size_t>(parametre)], parametre, 0.1, 0.2, 2);
            reseau.SetValeurs(valeurs);
            reseau.GetDataGraphe()->GetAxeY().m_grandeur = 8;
            reseau.GetDataGraphe()->GetAxeY().m_transformation = -1;
            reseau.GetDataGraphe()->GetAxeY().SetListeCourbes("tous");
            reseau.SetEtat(1);
            ASSERT_EQ(d.CalculReseau(), 2);
            ASSERT_EQ(reseau.GetNbCourbesCalculees(), 2 * d.GetNbLibelles());
            for (int i = 0; i < reseau.GetNbCourbesCalculees(); ++i) {
                const std::string label = ExtractField(reseau.GetCourbe(i), "#", 0);
                const double cb = i < d.GetNbLibelles() ? 0.1 : 0.2;
                SCOPED_TRACE("n(" + label + "), burette at " + FormatNombreCollection(cb));
                ASSERT_GT(reseau.GetNbPoints(i), 10);
                for (int p = 0; p < reseau.GetNbPoints(i); ++p) {
                    const double v = reseau.GetAbscisse(i, p);
                    const auto attendu = Solution(c.becher, {{compose.c_str(), cb}}, v0, v, couples, c.coupee);
                    const auto it = attendu.find(label);
                    ASSERT_NE(it, attendu.end()) << label;
                    // Printed with three decimals, from a pH halved to 0.001 on the acid-base kind.
                    EXPECT_TRUE(Proche(reseau.GetOrdonnee(i, p), it->second * (v0 + v), 5e-3))
                        << "V = " << v << ": " << reseau.GetOrdonnee(i, p) << " for " << it->second * (v0 + v);
                }
            }
            EXPECT_TRUE(messages.Texts().empty());
        }
    }
}
