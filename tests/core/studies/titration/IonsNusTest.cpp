#include "core/platform/Message.h"
#include "core/species/Constantes.h"
#include "core/species/DataCplx.h"
#include "core/species/SorvekDataBase.h"
#include "core/studies/titration/BaseLivreFixture.h"
#include "core/studies/titration/Dosage.h"
#include "core/text/NumberFormat.h"
#include "core/text/StringHelpers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Ions selected without their counter-ions, on the shipped base: each titration holds the same
// concentrations as the one whose solutions add a spectator ion, and keeps the balance of every component.
class BareIonsKeepTheirBalance : public BaseLivreFixture {
protected:
    using Contenu = std::vector<std::pair<int, double>>; // compound id, mol/L

    int Compose(const char* nom) {
        const int id = m_base.GetComposeListe()->GetIdByNom(nom);
        EXPECT_GE(id, 0) << nom;
        return id;
    }

    // The compound made of that species alone, in its own form; -1 when the list offers none.
    int ComposeSeul(int idEspece) const {
        for (const auto& c : *m_base.GetComposeListe())
            if (c->m_nbEspeces == 1 && !c->m_idEspece.empty() && c->m_idEspece[0] == idEspece &&
                (c->m_forme.empty() || c->m_forme[0] == 0))
                return c->m_id;
        return -1;
    }

    static CSelectionListe Liste(const Contenu& contenu) {
        CSelectionListe liste;
        for (const auto& [compose, c] : contenu)
            liste.Add(CSelection(compose, 0, c, 0.0, 0));
        return liste;
    }

    // The acid-base reactions as the constants dialog leaves them, or all switched off.
    static CDosage Dosage(int type, const Contenu& becher, const Contenu& burette, int precision,
                          bool acideBase = true) {
        CDosage d;
        d.SetTypeDosage(type);
        d.SetPrecision(precision);
        d.m_becher = Liste(becher);
        d.m_burette = Liste(burette);
        d.m_constantes.SetFromSelections(d.m_becher, d.m_burette, true);
        if (!acideBase)
            for (auto& e : d.m_constantes.m_especes)
                e->m_autoAcide = 0;
        return d;
    }

    struct Calcule {
        int points = 0;
        std::vector<std::string> messages;
    };
    static Calcule Calculer(CDosage& d, double vBurette) {
        MessageRecorder enregistreur;
        d.Calcul(0, 10.0, vBurette, d.m_becher, d.m_burette, false);
        return {d.m_resultat.m_nbPoints, enregistreur.Texts()};
    }

    static double Valeur(const CDosage& d, int serie, int point) {
        const double v = d.m_resultat.GetValue(serie, point);
        return std::isnan(v) ? 0.0 : v;
    }

    // Series of the results by name: species and complexes by their labels, precipitates by theirs.
    static std::map<std::string, int> Series(const CDosage& d) {
        std::map<std::string, int> series;
        const int n = d.GetNbLibelles();
        for (int j = 0; j < n; ++j)
            series.emplace(d.GetLibelle(j), 3 + j);
        const auto& pcpt = d.GetDataPb().m_nomsPcpt;
        for (std::size_t k = 0; k < pcpt.size(); ++k)
            series.emplace("(s) " + pcpt[k], 3 + n + static_cast<int>(k));
        return series;
    }

    // A solid's amount is what the balance of a total of 0.1 mol/L leaves: it is known to 1e-5 of that total.
    static bool Proches(double a, double b, double absolu = 1e-13) {
        if (std::isnan(a) || std::isnan(b)) return std::isnan(a) == std::isnan(b);
        return std::fabs(a - b) <= 2e-3 * std::max(std::fabs(a), std::fabs(b)) + absolu;
    }

    // Every volume, every series the titration shares with the reference but the spectator's, the same value.
    static void Comparer(const CDosage& d, const CDosage& reference, const std::string& nom,
                         std::vector<std::string>& ecarts, const std::string& spectateur = "") {
        const CResultat& a = d.m_resultat;
        const CResultat& b = reference.m_resultat;
        if (a.m_nbPoints != b.m_nbPoints) {
            ecarts.push_back(nom + ": " + std::to_string(a.m_nbPoints) + " points for " +
                             std::to_string(b.m_nbPoints));
            return;
        }
        const std::map<std::string, int> seriesRef = Series(reference);
        for (const auto& [label, serie] : Series(d)) {
            if (label == spectateur) continue;
            const auto it = seriesRef.find(label);
            if (it == seriesRef.end()) {
                ecarts.push_back(nom + ": no [" + label + "] in the reference");
                continue;
            }
            for (int p = 0; p < a.m_nbPoints; ++p) {
                const double x = a.GetValue(serie, p);
                const double y = b.GetValue(it->second, p);
                if (!Proches(x, y, label.rfind("(s) ", 0) == 0 ? 1e-6 : 1e-13)) {
                    ecarts.push_back(nom + ": [" + label + "] " + FormatNombreCollection(x) + " for " +
                                     FormatNombreCollection(y) +
                                     " at V = " + FormatNombreCollection(a.GetValue(0, p)));
                    break;
                }
            }
        }
        // The quantity the curve shows.
        for (int p = 0; p < a.m_nbPoints; ++p)
            if (!Proches(a.GetValue(1, p), b.GetValue(1, p))) {
                ecarts.push_back(nom + ": " + d.GetDataPb().GetTexte() + " " +
                                 FormatNombreCollection(a.GetValue(1, p)) + " for " +
                                 FormatNombreCollection(b.GetValue(1, p)));
                break;
            }
    }

    // Every species but H+ (whose balance holds water): what was poured equals what is free, in complexes and
    // in the precipitate. Checked when the problem has at most one precipitate, whose amount the solver then
    // tells.
    static void Bilans(const CDosage& d, const std::string& nom, std::vector<std::string>& ecarts) {
        const CDataPb& pb = d.GetDataPb();
        if (pb.m_pcpt.GetSize() > 1) return;
        const int ns = pb.m_especes.GetSize();
        const int nc = pb.m_cplx.GetSize();
        const matrice cplx = pb.GetMatriceCplx();
        const matrice pcpt = pb.GetMatricePcpt();
        const vecteur becher = d.GetConcentrationsBecher();
        const vecteur burette = d.GetConcentrationsBurette();
        const CResultat& r = d.m_resultat;
        for (int i = 0; i < ns; ++i) {
            if (pb.m_especes.GetAt(i)->m_id == 1) continue; // H+
            for (int p = 0; p < r.m_nbPoints; ++p) {
                const double v = r.GetValue(0, p);
                const double total =
                    (becher.GetElement(i) * d.m_v0 + burette.GetElement(i) * v) / (d.m_v0 + v);
                double somme = Valeur(d, 3 + i, p);
                for (int k = 0; k < nc; ++k)
                    somme += cplx.GetElement(i, k) * Valeur(d, 3 + ns + k, p);
                for (int k = 0; k < pb.m_pcpt.GetSize(); ++k)
                    somme += pcpt.GetElement(i, k) * Valeur(d, 3 + ns + nc + k, p);
                if (std::fabs(somme - total) > 1e-3 * total + 1e-12) {
                    ecarts.push_back(nom + ": " + pb.m_especes.GetFormuleBaseAt(i) + " " +
                                     FormatNombreCollection(somme) + " for " + FormatNombreCollection(total) +
                                     " poured at V = " + FormatNombreCollection(v));
                    break;
                }
            }
        }
    }

    static std::string Texte(const std::vector<std::string>& lignes) {
        std::string texte;
        for (std::size_t i = 0; i < lignes.size() && i < 30; ++i)
            texte += lignes[i] + "\n";
        if (lignes.size() > 30) texte += "... " + std::to_string(lignes.size()) + " in all\n";
        return texte;
    }

    // A text said more than once.
    static bool Repete(const std::vector<std::string>& messages) {
        return std::set<std::string>(messages.begin(), messages.end()).size() != messages.size();
    }

    static double Conc(const CDosage& d, const std::string& label, int p) {
        const auto series = Series(d);
        const auto it = series.find(label);
        EXPECT_NE(it, series.end()) << label;
        return it == series.end() ? 0.0 : Valeur(d, it->second, p);
    }
};

} // namespace

// Each shipped complex or precipitate pair whose two ions the compound list offers bare: the ion under test
// alone, before and after a spectator, in the beaker and in the burette, the acid-base reactions as shipped
// and switched off, against the titration whose solutions give each ion a spectator counter-ion first.
TEST_F(BareIonsKeepTheirBalance, ShippedPairsAgainstASpectator) {
    const CSorvekDataBase& base = m_base;
    std::vector<int> spectateurs;
    for (const char* nom : {"Na+", "NO3-", "K+", "(ClO4)-"}) {
        int forme = 0;
        const int id = base.GetEspeceListe()->FindByFormule(nom, forme);
        if (id >= 0 && ComposeSeul(id) >= 0) spectateurs.push_back(id);
    }
    ASSERT_GE(spectateurs.size(), 2u);
    const auto spectateur = [&](int a, int b) {
        for (int s : spectateurs)
            if (s != a && s != b && !base.GetCplxListe()->HasReaction(s, a, false) &&
                !base.GetCplxListe()->HasReaction(s, b, false))
                return s;
        return -1;
    };

    std::set<std::pair<int, int>> vues;
    std::vector<std::string> ecarts;
    int paires = 0;
    for (int k = 0; k < base.GetCplxListe()->GetSize(); ++k) {
        const CDataCplx& entree = *base.GetCplxListe()->GetAt(k);
        const int cation = GetIdCation(entree.m_id);
        const int ligand = GetIdLigand(entree.m_id);
        if (cation <= 2 || ligand <= 2 ||
            !vues.emplace(std::min(cation, ligand), std::max(cation, ligand)).second)
            continue;
        const int cCation = ComposeSeul(cation);
        const int cLigand = ComposeSeul(ligand);
        const int s = spectateur(cation, ligand);
        if (cCation < 0 || cLigand < 0 || s < 0) continue;
        const int cSpectateur = ComposeSeul(s);
        ++paires;
        const std::string paire = base.GetFormuleEspece(cation) + " / " + base.GetFormuleEspece(ligand);
        for (const auto& [titre, titrant] : {std::pair{cLigand, cCation}, std::pair{cCation, cLigand}}) {
            for (bool acideBase : {true, false}) {
                const std::string sens = paire + (titre == cLigand ? ", ligand" : ", cation") +
                                         " in the beaker" + (acideBase ? "" : ", acid-base off");
                const Contenu avecBecher{{cSpectateur, 0.1}, {titre, 0.1}};
                const Contenu avecBurette{{cSpectateur, 0.1}, {titrant, 0.1}};
                CDosage reference = Dosage(kDosageGeneral, avecBecher, avecBurette, 1, acideBase);
                const Calcule ref = Calculer(reference, 20.0);
                EXPECT_FALSE(Repete(ref.messages)) << sens;
                Bilans(reference, sens + ", reference", ecarts);
                const struct {
                    const char* nom;
                    Contenu becher;
                    Contenu burette;
                } variantes[] = {
                    {"bare in the beaker", {{titre, 0.1}}, avecBurette},
                    {"before a spectator in the beaker", {{titre, 0.1}, {cSpectateur, 0.1}}, avecBurette},
                    {"bare in the burette", avecBecher, {{titrant, 0.1}}},
                    {"before a spectator in the burette", avecBecher, {{titrant, 0.1}, {cSpectateur, 0.1}}},
                    {"both bare", {{titre, 0.1}}, {{titrant, 0.1}}},
                };
                for (const auto& v : variantes) {
                    const std::string nom = sens + ", " + v.nom;
                    CDosage d = Dosage(kDosageGeneral, v.becher, v.burette, 1, acideBase);
                    const Calcule c = Calculer(d, 20.0);
                    EXPECT_FALSE(Repete(c.messages)) << nom;
                    Comparer(d, reference, nom, ecarts, base.GetFormuleEspece(s));
                    Bilans(d, nom, ecarts);
                }
            }
        }
    }
    EXPECT_GE(paires, 20);
    EXPECT_TRUE(ecarts.empty()) << Texte(ecarts);
}

namespace {

struct Reponse {
    std::vector<std::string> champs;
    double Valeur(std::size_t k) const { return k < champs.size() ? ParseNombre(champs[k]) : std::nan(""); }
};

Reponse Repondre(CDosage& d, const std::string& requete) {
    d.CalculPoints({requete});
    Reponse r;
    if (d.m_calculsPoints.size() == 1 && d.m_calculsPoints[0] != requete)
        SplitString(d.m_calculsPoints[0], "#", r.champs);
    return r;
}

// [Ag+] of a halide or thiocyanate X- (c0, V0 mL) titrated by Ag+ (c mol/L) at V mL, from the solubility
// product alone: [Ag+] - [X-] = d, and [Ag+][X-] = Ks while the solid is there.
double LogArgent(double pKs, double c0, double v0, double c, double v) {
    const double ks = std::pow(10.0, -pKs);
    const double d = (c * v - c0 * v0) / (v0 + v);
    const double racine = std::sqrt(d * d + 4.0 * ks);
    // Each root in the form that does not cancel.
    return std::log10(d >= 0.0 ? 0.5 * (d + racine) : 2.0 * ks / (racine - d));
}

// The same with the complexes AgX(k) of constants beta k: the balances of Ag and X, the solid present only
// while both leave it a positive amount. Each case is one equation in log[X-], solved by halving.
double LogArgentExact(double pKs, const std::array<double, 6>& logBeta, double c0, double v0, double c,
                      double v) {
    const double ks = std::pow(10.0, -pKs);
    const double agT = c * v / (v0 + v);
    const double xT = c0 * v0 / (v0 + v);
    // Sum over the complexes of beta k [X]^k, and of k beta k [X]^k.
    const auto sommes = [&](double x, double& s0, double& s1) {
        s0 = s1 = 0.0;
        for (int k = 1; k <= 6; ++k) {
            if (!(logBeta[static_cast<std::size_t>(k - 1)] > 0.0)) continue;
            const double terme = std::pow(10.0, logBeta[static_cast<std::size_t>(k - 1)]) * std::pow(x, k);
            s0 += terme;
            s1 += k * terme;
        }
    };
    const auto halving = [](auto f) { // f rises with log x
        double bas = -30.0, haut = 1.0;
        for (int i = 0; i < 200; ++i) {
            const double milieu = 0.5 * (bas + haut);
            (f(std::pow(10.0, milieu)) > 0.0 ? haut : bas) = milieu;
        }
        return std::pow(10.0, 0.5 * (bas + haut));
    };
    // Solid present: [Ag] = Ks / [X]; the difference of the two balances leaves the solid out.
    const double x = halving([&](double xLibre) {
        double t0, t1;
        sommes(xLibre, t0, t1);
        const double a = ks / xLibre;
        return -(a - xLibre + a * (t0 - t1) - (agT - xT));
    });
    double s0, s1;
    sommes(x, s0, s1);
    const double ag = ks / x;
    if (agT - ag * (1.0 + s0) > 0.0 && xT - x - ag * s1 > 0.0) return std::log10(ag);
    // No solid: [Ag] from its balance at [X], then the balance of X.
    const double xSans = halving([&](double xLibre) {
        double t0, t1;
        sommes(xLibre, t0, t1);
        return xLibre + agT / (1.0 + t0) * t1 - xT;
    });
    sommes(xSans, s0, s1);
    return std::log10(agT / (1.0 + s0));
}

// The volume at which log[Ag+] takes a value, from the same balances.
double VolumeArgent(double pKs, double c0, double v0, double c, double logAg) {
    const double ag = std::pow(10.0, logAg);
    const double d = ag - std::pow(10.0, -pKs) / ag;
    return (d * v0 + c0 * v0) / (c - d);
}

} // namespace

// Silver halides and thiocyanate from their bare ions: log[Ag+] at every row, at every point asked and the
// volumes typed values ask for, against the solubility balance written here with the shipped constants.
TEST_F(BareIonsKeepTheirBalance, SilverFollowsTheSolubilityBalance) {
    int forme = 0;
    const int idArgent = m_base.GetEspeceListe()->FindByFormule("Ag+", forme);
    const int argent = ComposeSeul(idArgent);
    ASSERT_GE(argent, 0);
    // The thiocyanate values the issue gives, from pKs 11.99.
    const std::vector<std::pair<double, double>> thiocyanate{{1.0, -10.903}, {5.0, -10.513}, {9.0, -9.711},
                                                             {9.9, -8.691},  {10.0, -5.995}, {11.0, -2.322},
                                                             {15.0, -1.699}};
    for (const auto& [v, attendu] : thiocyanate)
        EXPECT_NEAR(LogArgent(11.99, 0.1, 10.0, 0.1, v), attendu, 1e-3) << v;

    for (const char* ion : {"SCN-", "Cl-", "Br-", "I-"}) {
        for (int precision : {5, 10}) {
            SCOPED_TRACE(std::string(ion) + ", level " + std::to_string(precision));
            const int idIon = m_base.GetEspeceListe()->FindByFormule(ion, forme);
            const int compose = ComposeSeul(idIon);
            ASSERT_GE(compose, 0);
            CDosage d = Dosage(kDosageGeneral, {{compose, 0.1}}, {{argent, 0.1}}, precision);
            double pKs = 0.0;
            std::array<double, 6> logBeta{};
            for (const auto& e : d.m_constantes.m_cplx) {
                ASSERT_EQ(GetIdCation(e->m_id), idArgent);
                if (e->m_pKs > 0.0 && e->m_autoPcpt > 0) pKs = e->m_pKs;
                for (std::size_t k = 0; k < 6; ++k)
                    if (e->m_autoCplx[k] > 0) logBeta[k] = e->m_logBeta[k];
            }
            const auto exact = [&](double v) { return LogArgentExact(pKs, logBeta, 0.1, 10.0, 0.1, v); };
            ASSERT_GT(pKs, 0.0);
            if (std::string(ion) == "SCN-") {
                EXPECT_DOUBLE_EQ(pKs, 11.99);
            }
            const Calcule c = Calculer(d, 20.0);
            EXPECT_TRUE(c.messages.empty()) << Texte(c.messages);
            EXPECT_EQ(d.GetDataPb().GetTexte(), "log[Ag+]");
            const CResultat& r = d.m_resultat;
            ASSERT_GT(r.m_nbPoints, 20);
            EXPECT_EQ(r.GetValue(0, r.m_nbPoints - 1), 20.0);
            for (int p = 1; p < r.m_nbPoints; ++p) {
                const double v = r.GetValue(0, p);
                const double attendu = exact(v);
                // The results keep the quantity's opposite, as they keep a pH.
                ASSERT_NEAR(-r.GetValue(1, p), attendu, 2e-3) << "V = " << v;
                ASSERT_NEAR(std::log10(Conc(d, "Ag+", p)), attendu, 2e-3) << "V = " << v;
            }
            std::vector<std::string> ecarts;
            Bilans(d, ion, ecarts);
            EXPECT_TRUE(ecarts.empty()) << Texte(ecarts);
            if (precision != 5) continue;
            for (const auto& [v, valeur] : thiocyanate) {
                (void)valeur;
                const Reponse rep = Repondre(d, FormatNombreCollection(v) + "#");
                ASSERT_GE(rep.champs.size(), 3u) << v;
                EXPECT_NEAR(rep.Valeur(1), exact(v), 2e-3) << v;
                if (std::string(ion) == "SCN-") {
                    EXPECT_NEAR(exact(v), LogArgent(pKs, 0.1, 10.0, 0.1, v), 1e-3) << v;
                }
            }
            for (const double cible : {-5.0, -7.0}) {
                const Reponse rep = Repondre(d, "#" + FormatNombreCollection(cible));
                ASSERT_GE(rep.champs.size(), 3u) << cible;
                EXPECT_NEAR(rep.Valeur(1), cible, 0.01);
                EXPECT_NEAR(rep.Valeur(0), VolumeArgent(pKs, 0.1, 10.0, 0.1, cible), 0.006) << cible;
            }
            if (std::string(ion) == "SCN-") {
                EXPECT_NEAR(VolumeArgent(pKs, 0.1, 10.0, 0.1, -5.0), 10.002, 5e-4);
                EXPECT_NEAR(VolumeArgent(pKs, 0.1, 10.0, 0.1, -7.0), 9.998, 5e-4);
            }
        }
    }
}

// The shipped mixtures of bare ions (thiocyanate, thiosulfate listed before its sodium, dichromate without
// its potassium, chloride and the Mohr beaker without a cation), in the beaker and in the burette, against
// the same solutions with the spectator first; the chromium counted once, and the conductivity that of the
// ions present.
TEST_F(BareIonsKeepTheirBalance, ShippedMixturesAgainstASpectator) {
    int forme = 0;
    const auto seul = [&](const char* formule) {
        const int id = ComposeSeul(m_base.GetEspeceListe()->FindByFormule(formule, forme));
        EXPECT_GE(id, 0) << formule;
        return id;
    };
    const int na = seul("Na+");
    const int ag = seul("Ag+");
    const int scn = seul("SCN-");
    const int s2o3 = seul("(S2O3)2-");
    const int cr2o7 = seul("(Cr2O7)2-");
    const int cro4 = seul("(CrO4)2-");
    const int cl = seul("Cl-");
    const int hg = seul("Hg2+");
    const int fe = seul("Fe3+");
    const int nitrate = Compose("AgNO3");
    struct Cas {
        const char* nom;
        Contenu becher, burette;
        Contenu becherRef, buretteRef;
    };
    const Cas cas[] = {
        {"Thiocyanate 0,1 mol/L by silver nitrate",
         {{scn, 0.1}},
         {{nitrate, 0.1}},
         {{na, 0.1}, {scn, 0.1}},
         {{nitrate, 0.1}}},
        {"silver nitrate by Thiocyanate 0,1 mol/L",
         {{nitrate, 0.1}},
         {{scn, 0.1}},
         {{nitrate, 0.1}},
         {{na, 0.1}, {scn, 0.1}}},
        {"iron(III) by Thiocyanate 0,1 mol/L",
         {{fe, 0.01}},
         {{scn, 0.1}},
         {{fe, 0.01}},
         {{na, 0.1}, {scn, 0.1}}},
        {"silver nitrate by Thiosulfate de sodium 0,1 mol/L",
         {{nitrate, 0.05}},
         {{s2o3, 0.1}, {na, 0.2}},
         {{nitrate, 0.05}},
         {{na, 0.2}, {s2o3, 0.1}}},
        {"Thiosulfate de sodium 0,1 mol/L by silver nitrate",
         {{s2o3, 0.1}, {na, 0.2}},
         {{nitrate, 0.1}},
         {{na, 0.2}, {s2o3, 0.1}},
         {{nitrate, 0.1}}},
        {"Thiosulfate de sodium 0,1 mol/L by mercury(II)",
         {{s2o3, 0.1}, {na, 0.2}},
         {{hg, 0.1}},
         {{na, 0.2}, {s2o3, 0.1}},
         {{hg, 0.1}}},
        {"Dichromate de potassium 1/60 mol/L by silver",
         {{cr2o7, 1.0 / 60.0}},
         {{ag, 0.1}},
         {{na, 2.0 / 60.0}, {cr2o7, 1.0 / 60.0}},
         {{ag, 0.1}}},
        {"Chlorure de sodium by silver", {{cl, 0.1}}, {{ag, 0.1}}, {{Compose("NaCl"), 0.1}}, {{ag, 0.1}}},
        {"Mohr without a cation",
         {{cl, 0.0437}, {cro4, 0.005}},
         {{ag, 0.1}},
         {{na, 0.0537}, {cl, 0.0437}, {cro4, 0.005}},
         {{ag, 0.1}}},
    };
    std::vector<std::string> ecarts;
    for (const Cas& c : cas) {
        for (int precision : {1, 5, 10}) {
            const std::string nom = std::string(c.nom) + ", level " + std::to_string(precision);
            SCOPED_TRACE(nom);
            CDosage d = Dosage(kDosageGeneral, c.becher, c.burette, precision);
            CDosage reference = Dosage(kDosageGeneral, c.becherRef, c.buretteRef, precision);
            const Calcule calcule = Calculer(d, 25.0);
            const Calcule ref = Calculer(reference, 25.0);
            EXPECT_TRUE(calcule.messages.empty()) << Texte(calcule.messages);
            EXPECT_TRUE(ref.messages.empty()) << Texte(ref.messages);
            EXPECT_EQ(d.m_resultat.GetValue(0, d.m_resultat.m_nbPoints - 1), 25.0);
            Comparer(d, reference, nom, ecarts);
            Bilans(d, nom, ecarts);
            Bilans(reference, nom + ", reference", ecarts);

            // The conductivity: the reference's less what its spectator carries, never 0 while ions are
            // there.
            const CDataPb& pbRef = reference.GetDataPb();
            int spectateur = -1;
            for (int i = 0; i < pbRef.m_especes.GetSize(); ++i)
                if (d.GetDataPb().m_especes.GetIndexById(pbRef.m_especes.GetAt(i)->m_id) < 0) spectateur = i;
            const CResultat& r = d.m_resultat;
            for (int p = 0; p < r.m_nbPoints && r.m_nbPoints == reference.m_resultat.m_nbPoints; ++p) {
                double attendue = reference.m_resultat.GetValue(2, p);
                if (spectateur >= 0)
                    attendue -= pbRef.m_conductivitesEspeces[static_cast<std::size_t>(spectateur)] *
                                Valeur(reference, 3 + spectateur, p);
                if (!(r.GetValue(2, p) > 0.0) ||
                    std::fabs(r.GetValue(2, p) - attendue) > 1e-4 * attendue + 1e-12) {
                    ecarts.push_back(nom + ": conductivity " + FormatNombreCollection(r.GetValue(2, p)) +
                                     " for " + FormatNombreCollection(attendue) +
                                     " at V = " + FormatNombreCollection(r.GetValue(0, p)));
                    break;
                }
            }
        }
    }
    EXPECT_TRUE(ecarts.empty()) << Texte(ecarts);

    // Dichromate is two chromium atoms, counted once.
    CDosage d = Dosage(kDosageGeneral, {{cr2o7, 1.0 / 60.0}}, {{ag, 0.1}}, 5);
    Calculer(d, 25.0);
    const CDataPb& pb = d.GetDataPb();
    const int chromate = pb.m_especes.GetIndexById(m_base.GetEspeceListe()->FindByFormule("(CrO4)2-", forme));
    ASSERT_GE(chromate, 0);
    EXPECT_NEAR(d.GetConcentrationsBecher().GetElement(chromate), 2.0 / 60.0, 1e-9);
    const CResultat& r = d.m_resultat;
    for (int p = 0; p < r.m_nbPoints; ++p) {
        const double v = r.GetValue(0, p);
        if (v > 0.0) break;
        EXPECT_NEAR(Conc(d, "(CrO4)2-", p) + 2.0 * Conc(d, "(Cr2O7)2-", p), 2.0 / 60.0, 1e-6);
    }
}

// The acid-base kind with neither acid nor base: water's pH at every volume, and each column the ion it
// names, as with the ions given bare.
TEST_F(BareIonsKeepTheirBalance, AcidBaseKindWithoutAnAcid) {
    int forme = 0;
    const int ag = ComposeSeul(m_base.GetEspeceListe()->FindByFormule("Ag+", forme));
    const int cl = ComposeSeul(m_base.GetEspeceListe()->FindByFormule("Cl-", forme));
    for (const Contenu& becher : {Contenu{{Compose("NaCl"), 0.1}}, Contenu{{cl, 0.1}}}) {
        CDosage d = Dosage(kDosageAcide, becher, {{ag, 0.1}}, 3);
        const Calcule c = Calculer(d, 20.0);
        EXPECT_TRUE(c.messages.empty()) << Texte(c.messages);
        EXPECT_EQ(d.GetDataPb().GetTexte(), "pH");
        const CResultat& r = d.m_resultat;
        ASSERT_EQ(r.m_nbPoints, 50);
        for (int p = 0; p < r.m_nbPoints; ++p) {
            const double v = r.GetValue(0, p);
            SCOPED_TRACE("V = " + FormatNombreCollection(v));
            EXPECT_NEAR(r.GetValue(1, p), 7.0, 1e-3);
            EXPECT_NEAR(Conc(d, "H+", p), 1e-7, 1e-9);
            EXPECT_NEAR(Conc(d, "Cl-", p), 1.0 / (10.0 + v), 1e-9);
            EXPECT_NEAR(Conc(d, "Ag+", p), 0.1 * v / (10.0 + v), 1e-9);
        }
        const Reponse rep = Repondre(d, "5#");
        ASSERT_GE(rep.champs.size(), 3u);
        EXPECT_NEAR(rep.Valeur(1), 7.0, 1e-3);
    }
}

// A problem the solver cannot take (more species than it holds) says so once, in French, for the curve and
// for a point asked, whatever the number of ranges its precision cuts the curve into.
TEST_F(BareIonsKeepTheirBalance, UnsolvableProblemSaysSoOnce) {
    int forme = 0;
    Contenu becher{{ComposeSeul(m_base.GetEspeceListe()->FindByFormule("Cl-", forme)), 0.1}};
    for (const auto& e : *m_base.GetEspeceListe()) {
        if (becher.size() >= 17) break;
        const int compose = e->m_id > 2 && e->m_etat == kEtatSolution ? ComposeSeul(e->m_id) : -1;
        if (compose >= 0 && compose != becher.front().first) becher.push_back({compose, 0.01});
    }
    ASSERT_EQ(becher.size(), 17u);
    for (int precision : {5, 10}) {
        CDosage d = Dosage(kDosageGeneral, becher, {{Compose("AgNO3"), 0.1}}, precision);
        const Calcule c = Calculer(d, 20.0);
        EXPECT_EQ(c.points, 0);
        ASSERT_EQ(c.messages.size(), 1u) << Texte(c.messages);
        EXPECT_EQ(c.messages[0].rfind("Problème trop grand pour le calcul : ", 0), 0u) << c.messages[0];
        MessageRecorder enregistreur;
        d.CalculPoints({"#-5"});
        EXPECT_EQ(enregistreur.Texts(), c.messages);
    }
}

// A family of curves puts new amounts into the assembled problem: the same solutions give back the amounts
// the assembly gave, dichromate as chromate and protons, bare ions without a proton to add to.
TEST_F(BareIonsKeepTheirBalance, FamilyAmountsAsAssembled) {
    int forme = 0;
    const auto seul = [&](const char* formule) {
        return ComposeSeul(m_base.GetEspeceListe()->FindByFormule(formule, forme));
    };
    const struct {
        int type;
        Contenu becher, burette;
    } cas[] = {
        {kDosageGeneral, {{seul("(Cr2O7)2-"), 1.0 / 60.0}, {seul("Cl-"), 0.05}}, {{seul("Ag+"), 0.1}}},
        {kDosageGeneral, {{seul("SCN-"), 0.1}}, {{Compose("AgNO3"), 0.1}}},
        {kDosageAcide, {{seul("Cl-"), 0.1}, {Compose("HCl"), 0.01}}, {{seul("Ag+"), 0.1}}},
        {kDosageAcide, {{seul("(Cr2O7)2-"), 0.01}}, {{Compose("NaOH"), 0.1}}},
    };
    for (const auto& c : cas) {
        CDosage d = Dosage(c.type, c.becher, c.burette, 1);
        d.Calcul(0, 10.0, 20.0, d.m_becher, d.m_burette, true);
        CDataPb famille = d.GetDataPb();
        famille.SetQuantitesFromSelections(d.m_becher, d.m_burette, 10.0);
        const vecteur becher = d.GetDataPb().GetVecteurQuantitesBecher();
        const vecteur burette = d.GetDataPb().GetVecteurConcentrationsBurette();
        ASSERT_EQ(famille.GetVecteurQuantitesBecher().GetSize(), becher.GetSize());
        for (int i = 0; i < becher.GetSize(); ++i) {
            SCOPED_TRACE(famille.m_especes.GetFormuleBaseAt(i));
            EXPECT_NEAR(famille.GetVecteurQuantitesBecher().GetElement(i), becher.GetElement(i), 1e-15);
            EXPECT_NEAR(famille.GetVecteurConcentrationsBurette().GetElement(i), burette.GetElement(i),
                        1e-15);
        }
    }
}
