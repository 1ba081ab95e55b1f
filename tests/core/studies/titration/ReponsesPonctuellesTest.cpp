#include "core/platform/Message.h"
#include "core/studies/titration/BaseLivreFixture.h"
#include "core/studies/titration/Dosage.h"
#include "core/text/NumberFormat.h"
#include "core/text/StringHelpers.h"
#include "core/text/TexteResultats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

class ReponsesPonctuelles : public BaseLivreFixture {
protected:
    CSelectionListe Liste(const std::vector<std::pair<const char*, double>>& contenu) {
        CSelectionListe liste;
        for (const auto& [compose, c] : contenu) {
            const int id = m_base.GetComposeListe()->GetIdByNom(compose);
            EXPECT_GE(id, 0) << compose;
            liste.Add(CSelection(id, 0, c, 0.0, 0));
        }
        return liste;
    }
};

// One unit of the last digit a text shows: "1.000" 0.001, "4.76" 0.01, "1.310E-003" 1e-6.
double Unite(const std::string& texte) {
    const std::size_t e = texte.find_first_of("Ee");
    const std::string mantisse = texte.substr(0, e);
    const std::size_t point = mantisse.find('.');
    const int decimales = point == std::string::npos ? 0 : static_cast<int>(mantisse.size() - point - 1);
    const int exposant = e == std::string::npos ? 0 : static_cast<int>(ParseNombre(texte.substr(e + 1)));
    return std::pow(10.0, exposant - decimales);
}

} // namespace

// A point answer read as the point table reads it (each value as written, an amount of precipitate as its
// value times the row's volume as written plus V0) gives the results table's values at the same volume to
// the digits shown: the quantity (a pH, a log of a concentration, a potential), every concentration and
// every amount, on the three kinds, at volumes that two decimals do not write exactly (steps of 0.0125 mL
// at the highest precision) and in mixtures of precipitates.
TEST_F(ReponsesPonctuelles, PointValuesFromTheSolution_AnswerTexts) {
    struct Cas {
        const char* nom;
        int type;
        std::vector<std::pair<const char*, double>> becher;
        const char* burette;
        double vBurette;
        int precision;
        std::vector<double> volumes;
    };
    const Cas cas[] = {
        {"chloride by silver nitrate", kDosageGeneral, {{"NaCl", 0.1}}, "AgNO3", 20.0, 5, {5.0, 9.0, 11.0, 20.0}},
        {"chloride by silver nitrate, fine steps", kDosageGeneral, {{"NaCl", 0.1}}, "AgNO3", 20.0, 10,
         {4.9875, 9.0125, 10.9875, 19.9875}},
        {"chloride by silver nitrate with chromate", kDosageGeneral, {{"NaCl", 0.1}, {"(CrO4)2-", 0.005}}, "AgNO3",
         25.0, 5, {2.5, 9.0, 10.5, 12.5, 25.0}},
        {"silver nitrate by ammonia", kDosageGeneral, {{"AgNO3", 0.1}}, "NH3", 25.0, 5, {2.0, 5.0, 15.0}},
        {"HCl by NaOH, general kind", kDosageGeneral, {{"HCl", 0.1}}, "NaOH", 20.0, 5, {2.0, 9.92, 15.0}},
        {"acetic acid by NaOH", kDosageAcide, {{"CH3COOH", 0.1}}, "NaOH", 20.0, 5, {2.0, 5.0, 9.8, 15.0}},
        {"phosphoric acid by NaOH", kDosageAcide, {{"H3PO4", 0.1}}, "NaOH", 25.0, 5, {2.0, 10.0, 15.0, 22.0}},
        {"iron(II) by cerium(IV)", kDosageRedox, {{"Fe2+", 0.1}}, "Ce4+", 20.0, 5, {2.05, 5.05, 9.85, 15.05}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        MessageRecorder messages;
        CDosage d;
        d.SetTypeDosage(c.type);
        d.SetPrecision(c.precision);
        d.m_becher = Liste(c.becher);
        d.m_burette = Liste({{c.burette, 0.1}});
        d.m_constantes.SetFromSelections(d.m_becher, d.m_burette, true);
        ASSERT_GT(d.Calcul(0, 10.0, c.vBurette, d.m_becher, d.m_burette, false), 0);
        std::vector<std::string> titres;
        matrice table;
        d.AfficheResultats(titres, table);
        const int l = d.GetNbLibelles();
        const int p = c.type == kDosageGeneral ? static_cast<int>(d.GetDataPb().m_nomsPcpt.size()) : 0;
        const bool redox = c.type == kDosageRedox;
        ASSERT_EQ(static_cast<int>(titres.size()), (redox ? 2 : 3) + l + p);
        for (double cible : c.volumes) {
            int ligne = 0;
            for (int i = 1; i < table.GetNbLignes(); ++i)
                if (std::fabs(table.GetElement(i, 0) - cible) < std::fabs(table.GetElement(ligne, 0) - cible))
                    ligne = i;
            const double v = table.GetElement(ligne, 0);
            SCOPED_TRACE("V = " + FormatNombreCollection(v));
            ASSERT_NEAR(v, cible, 0.1);
            ASSERT_EQ(d.CalculPoints({FormatNombreCollection(v) + "#"}), 1);
            std::vector<std::string> champs;
            SplitString(d.m_calculsPoints.at(0), "#", champs);
            ASSERT_EQ(static_cast<int>(champs.size()), 2 + l + p);
            const double vt = ParseNombre(champs[0]) + d.m_v0;
            for (int k = 1; k < 2 + l + p; ++k) {
                // The results table has sigma in column 2, but for the redox kind.
                const int colonne = k == 1 || redox ? k : k + 1;
                const std::string& titre = titres[static_cast<std::size_t>(colonne)];
                const std::string attendu = TexteValeurResultat(table.GetElement(ligne, colonne), colonne, titre);
                const std::string& champ = champs[static_cast<std::size_t>(k)];
                const bool quantite = k >= 2 + l;
                const std::string montre = quantite ? FormatNombre(ParseNombre(champ) * vt, 0, 3) : champ;
                SCOPED_TRACE(titre + ": " + montre + " in the answer, " + attendu + " in the results");
                if (attendu == kTexteAbsent || montre == kTexteAbsent) {
                    EXPECT_EQ(montre, attendu);
                    continue;
                }
                // The acid-base curve halves its pH to 0.001 and shows it with two decimals, its forms at that
                // pH; the point gives the exact root.
                const double valeur = ParseNombre(montre);
                const double unite = std::max(Unite(montre), Unite(attendu)) * 1.0001;
                const double ecart = c.type != kDosageAcide ? unite
                                     : k == 1              ? 0.5 * Unite(attendu) + 0.0015
                                                           : unite + 4e-3 * std::fabs(valeur);
                EXPECT_LE(std::fabs(valeur - ParseNombre(attendu)), ecart);
            }
        }
        EXPECT_TRUE(messages.Texts().empty());
    }
}
