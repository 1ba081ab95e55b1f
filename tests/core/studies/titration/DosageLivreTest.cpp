#include "core/studies/titration/Dosage.h"
#include "core/studies/titration/PbAcide.h"
#include "core/studies/titration/PointsDosage.h"

#include "core/app/Databases.h"
#include "core/platform/DaoDatabase.h"
#include "core/platform/Message.h"
#include "core/species/FormulaHelpers.h"
#include "core/species/SorvekDataBase.h"
#include "core/text/NumberFormat.h"
#include "core/text/StringHelpers.h"
#include "core/text/TexteResultats.h"

#include "core/studies/titration/BaseLivreFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// Titrations of every kind on the species base the application builds from the shipped main database.
class DosageLivre : public BaseLivreFixture {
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

    CDosage Dosage(int type, const Contenu& becher, const Contenu& burette, int precision) {
        CDosage d;
        d.SetTypeDosage(type);
        d.SetPrecision(precision);
        d.m_becher = Liste(becher);
        d.m_burette = Liste(burette);
        d.m_constantes.SetFromSelections(d.m_becher, d.m_burette, true);
        return d;
    }

};

struct Reponse {
    std::vector<std::string> champs;
    double Valeur(int k) const { return ParseNombre(champs[static_cast<std::size_t>(k)]); }
    bool Absente(int k) const { return champs[static_cast<std::size_t>(k)] == kTexteAbsent; }
};

Reponse Repondre(CDosage& d, const std::string& requete) {
    EXPECT_EQ(d.CalculPoints({requete}), 1);
    Reponse r;
    if (d.m_calculsPoints.size() == 1) SplitString(d.m_calculsPoints[0], "#", r.champs);
    return r;
}

int IndexLibelle(const CDosage& d, const std::string& libelle) {
    for (int i = 0; i < d.GetNbLibelles(); ++i)
        if (d.GetLibelle(i) == libelle) return i;
    return -1;
}

} // namespace

// The second column of a point answer is the quantity its heading names, equal to the results table at the
// same volume; the other columns are the table's too. A value typed in that column is read the same way.
TEST_F(DosageLivre, PointColumnAsHeadedAgainstTheResultsTable) {
    enum class Sens { pH, log, sigma, potentiel };
    struct Cas {
        const char* nom;
        int type;
        Contenu becher;
        Contenu burette;
        double vBurette;
        const char* titre;
        Sens sens;
        const char* suivi; // the label whose concentration the quantity reads
        std::vector<double> volumes;
        double valeur; // typed in the second column
    };
    const Cas cas[] = {
        {"HCl by NaOH, acid-base kind", kDosageAcide, {{"HCl", 0.1}}, {{"NaOH", 0.1}}, 20.0, "pH", Sens::pH, "H+",
         {2.0, 5.0, 15.0}, 2.0},
        {"HCl by NaOH, general kind", kDosageGeneral, {{"HCl", 0.1}}, {{"NaOH", 0.1}}, 20.0, "pH", Sens::pH, "H+",
         {2.0, 5.0, 15.0}, 12.0},
        {"chloride by silver nitrate with chromate", kDosageGeneral, {{"NaCl", 0.1}, {"(CrO4)2-", 0.005}},
         {{"AgNO3", 0.1}}, 25.0, "log[Ag+]", Sens::log, "Ag+", {5.0, 10.0, 10.5, 15.0}, -5.0},
        {"silver nitrate by ammonia", kDosageGeneral, {{"AgNO3", 0.1}}, {{"NH3", 0.1}}, 25.0, "log[NH3]", Sens::log,
         "NH3", {2.0, 5.0, 15.0}, -4.0},
        {"HCl by NaOH followed by its conductivity", kDosageGeneral, {{"HCl", 0.1}}, {{"NaOH", 0.1}}, 20.0, "sigma",
         Sens::sigma, "", {2.0, 5.0, 15.0}, 0.0},
        {"iron(II) by cerium(IV)", kDosageRedox, {{"Fe2+", 0.1}}, {{"Ce4+", 0.1}}, 20.0, "E (V)", Sens::potentiel, "",
         {2.0, 5.0, 15.0}, 0.75},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        MessageRecorder messages;
        CDosage d = Dosage(c.type, c.becher, c.burette, 5);
        ASSERT_GT(d.Calcul(0, 10.0, c.vBurette, d.m_becher, d.m_burette, false), 0);
        if (c.sens == Sens::sigma) {
            // The problem's own choice when it follows no species; set here on a titration that has every value.
            d.GetDataPb().SetGrandeurPrincipale(3, "sigma", 0, 0);
        }
        std::vector<std::string> titres;
        matrice table;
        d.AfficheResultats(titres, table);
        ASSERT_GE(titres.size(), 3u);
        EXPECT_EQ(titres[1], c.titre);
        EXPECT_EQ(d.GetDataPb().GetTexte(), c.titre);
        const bool redox = c.type == kDosageRedox;
        const int premiere = redox ? 2 : 3; // first concentration column of the table
        const int suivi = c.suivi[0] ? IndexLibelle(d, c.suivi) : -1;
        if (c.suivi[0]) {
            ASSERT_GE(suivi, 0) << c.suivi;
        }
        const int nbLibelles = d.GetNbLibelles();
        const int nbPcpt = static_cast<int>(d.GetDataPb().m_nomsPcpt.size());

        // The answers show 3 decimals, in plain or in exponent notation.
        const auto ecart = [](double t) { return 6e-4 + 2e-3 * std::fabs(t); };
        // The concentration the quantity stands for, against the column of the same point.
        const auto conforme = [&](const Reponse& r, double valeur) {
            const double x = r.Valeur(2 + suivi);
            const double attendue = std::pow(10.0, c.sens == Sens::pH ? -valeur : valeur);
            return std::fabs(attendue - x) <= 6e-4 + 5e-3 * x;
        };
        for (double cible : c.volumes) {
            int ligne = 1;
            for (int i = 1; i < table.GetNbLignes(); ++i)
                if (std::fabs(table.GetElement(i, 0) - cible) < std::fabs(table.GetElement(ligne, 0) - cible))
                    ligne = i;
            const double v = table.GetElement(ligne, 0);
            SCOPED_TRACE("V = " + FormatNombreCollection(v));
            const Reponse r = Repondre(d, FormatNombreCollection(v) + "#");
            ASSERT_EQ(static_cast<int>(r.champs.size()), 2 + nbLibelles + nbPcpt);
            const double valeur = r.Valeur(1);
            const double tableau = table.GetElement(ligne, 1);
            if (c.sens == Sens::sigma) {
                EXPECT_NEAR(valeur, tableau, 2e-3 * tableau);
                EXPECT_NEAR(valeur, table.GetElement(ligne, 2), 2e-3 * tableau);
            } else {
                EXPECT_NEAR(valeur, tableau, 0.002);
            }
            if (suivi >= 0) {
                EXPECT_TRUE(conforme(r, valeur)) << valeur << " for " << c.suivi << " = " << r.Valeur(2 + suivi);
            }
            for (int j = 0; j < nbLibelles + nbPcpt; ++j) {
                if (r.Absente(2 + j)) continue;
                // Amounts of precipitate: per litre in the answer, for the whole volume in the table.
                const double facteur = j < nbLibelles ? 1.0 : v + d.m_v0;
                const double t = table.GetElement(ligne, premiere + j);
                EXPECT_NEAR(r.Valeur(2 + j) * facteur, t, ecart(t) * facteur)
                    << "[" << (j < nbLibelles ? d.GetLibelle(j) : d.GetDataPb().m_nomsPcpt[j - nbLibelles]) << "]";
            }
        }

        // A typed value: the answer's own concentrations give that value back, and the table reaches it there.
        double valeur = c.valeur;
        if (c.sens == Sens::sigma) {
            // Where the conductivity still falls: the table reaches that value once.
            int ligne = 1;
            while (ligne + 1 < table.GetNbLignes() && table.GetElement(ligne, 0) < 5.0)
                ++ligne;
            valeur = table.GetElement(ligne, 2);
        }
        const Reponse r = Repondre(d, "#" + FormatNombreCollection(valeur));
        ASSERT_EQ(static_cast<int>(r.champs.size()), 2 + nbLibelles + nbPcpt);
        EXPECT_NEAR(r.Valeur(1), valeur, 0.01 * std::max(1.0, std::fabs(valeur)));
        if (suivi >= 0) {
            EXPECT_TRUE(conforme(r, r.Valeur(1))) << r.Valeur(1) << " for " << c.suivi << " = " << r.Valeur(2 + suivi);
        }
        const double v = r.Valeur(0);
        for (int i = 1; i < table.GetNbLignes(); ++i) {
            if (table.GetElement(i, 0) < v) continue;
            const double avant = table.GetElement(i - 1, 1);
            const double apres = table.GetElement(i, 1);
            EXPECT_LE(std::min(avant, apres) - 0.01, valeur);
            EXPECT_GE(std::max(avant, apres) + 0.01, valeur);
            break;
        }
        EXPECT_TRUE(messages.Texts().empty());
    }
}

// The curve and the results run to the burette's volume at every precision level, from the beaker alone (from
// the first step of an acid-base titration, the first volume with a potential of a redox one); the level sets
// how dense the points are.
TEST_F(DosageLivre, CurveReachesBuretteAtEveryLevel) {
    struct Cas {
        const char* nom;
        int type;
        Contenu becher;
        Contenu burette;
        double premier; // first volume of the curve; -1: one step of the level
    };
    const Cas cas[] = {
        {"HCl by NaOH, acid-base kind", kDosageAcide, {{"HCl", 0.1}}, {{"NaOH", 0.1}}, -1.0},
        {"HCl by NaOH, general kind", kDosageGeneral, {{"HCl", 0.1}}, {{"NaOH", 0.1}}, 0.0},
        {"chloride by silver nitrate with chromate", kDosageGeneral, {{"NaCl", 0.1}, {"(CrO4)2-", 0.005}},
         {{"AgNO3", 0.1}}, 0.0},
        // The potential has no value before any titrant: the curve opens at its first volume.
        {"iron(II) by cerium(IV)", kDosageRedox, {{"Fe2+", 0.1}}, {{"Ce4+", 0.1}}, 0.05},
    };
    for (const Cas& c : cas) {
        for (double vBurette : {5.0, 25.0, 100.0}) {
            int pointsAvant = 0;
            for (int niveau = 1; niveau <= 10; ++niveau) {
                SCOPED_TRACE(std::string(c.nom) + ", " + FormatNombreCollection(vBurette) + " mL, level " +
                             std::to_string(niveau));
                MessageRecorder messages;
                CDosage d = Dosage(c.type, c.becher, c.burette, niveau);
                ASSERT_GT(d.Calcul(0, 10.0, vBurette, d.m_becher, d.m_burette, false), 0);
                EXPECT_TRUE(messages.Texts().empty());
                const CResultat& r = d.m_resultat;
                const int n = r.m_nbPoints;
                ASSERT_GE(n, 10);
                const double premier =
                    c.premier >= 0.0 ? c.premier : vBurette / CPbAcide::GetNbPointsPrecision(niveau);
                EXPECT_DOUBLE_EQ(r.GetValue(0, 0), premier);
                EXPECT_EQ(r.GetValue(0, n - 1), vBurette);
                // No stretch left out: increasing volumes, no gap much above the mean step.
                const double pasMoyen = (vBurette - premier) / (n - 2);
                for (int i = 1; i < n; ++i) {
                    const double pas = r.GetValue(0, i) - r.GetValue(0, i - 1);
                    ASSERT_GT(pas, 0.0) << "V = " << r.GetValue(0, i);
                    ASSERT_LT(pas, 1.1 * pasMoyen) << "V = " << r.GetValue(0, i);
                }
                EXPECT_GE(n, pointsAvant);
                pointsAvant = n;
                std::vector<std::string> titres;
                matrice table;
                d.AfficheResultats(titres, table);
                ASSERT_EQ(table.GetNbLignes(), n);
                EXPECT_DOUBLE_EQ(table.GetElement(0, 0), premier);
                EXPECT_EQ(table.GetElement(n - 1, 0), vBurette);
            }
        }
    }
}

// A request by value is answered with the value asked and its volume to three decimals, which tells it from
// a volume request's answer (two decimals), as in the documents written before: acid-base, general and redox.
TEST_F(DosageLivre, PointRowAnsweredAgainKeepsTheValueAsked) {
    struct Cas {
        const char* nom;
        int type;
        Contenu becher;
        Contenu burette;
        const char* valeur;
        double volume; // NAN when not checked
    };
    const Cas cas[] = {
        {"HCl by NaOH, pH 9", kDosageAcide, {{"HCl", 0.1}}, {{"NaOH", 0.1}}, "9", 10.002},
        {"HCl by NaOH, pH 5", kDosageAcide, {{"HCl", 0.1}}, {{"NaOH", 0.1}}, "5", 9.998},
        {"H3PO4 by NaOH, pH 4.7", kDosageAcide, {{"H3PO4", 0.1}}, {{"NaOH", 0.1}}, "4.7", NAN},
        {"chloride by silver nitrate with chromate", kDosageGeneral, {{"NaCl", 0.1}, {"(CrO4)2-", 0.005}},
         {{"AgNO3", 0.1}}, "-5", NAN},
        {"iron(II) by cerium(IV)", kDosageRedox, {{"Fe2+", 0.1}}, {{"Ce4+", 0.1}}, "0.75", NAN},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        MessageRecorder messages;
        CDosage d = Dosage(c.type, c.becher, c.burette, 5);
        ASSERT_GT(d.Calcul(0, 10.0, 25.0, d.m_becher, d.m_burette, false), 0);
        const Reponse r = Repondre(d, std::string("#") + c.valeur + "##");
        ASSERT_GE(r.champs.size(), 3u);
        EXPECT_EQ(r.champs[1], c.valeur);
        const std::string& volume = r.champs[0];
        EXPECT_EQ(volume.size() - volume.find('.'), 4u) << volume;
        EXPECT_TRUE(EstReponseParValeur(d.m_calculsPoints[0]));
        if (!std::isnan(c.volume)) {
            EXPECT_NEAR(r.Valeur(0), c.volume, 0.0005);
        }
        // The same point asked by its volume: two decimals, a volume request's answer.
        const Reponse v = Repondre(d, volume + "#" + c.valeur + "##");
        ASSERT_GE(v.champs.size(), 2u);
        EXPECT_EQ(v.champs[0], FormatNombreFixe2(r.Valeur(0)));
        EXPECT_FALSE(EstReponseParValeur(d.m_calculsPoints[0]));
        EXPECT_TRUE(messages.Texts().empty());
    }
    EXPECT_FALSE(EstReponseParValeur("10.00#7.000#1e-07"));
    EXPECT_FALSE(EstReponseParValeur("#9###"));
    EXPECT_FALSE(EstReponseParValeur("10.002"));
    EXPECT_TRUE(EstReponseParValeur("10.002#9#1e-05"));
}
