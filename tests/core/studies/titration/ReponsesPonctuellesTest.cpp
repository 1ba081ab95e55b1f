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
// the digits shown, at volumes that two decimals do not write exactly (steps of 0.0125 mL at the highest
// precision) and in mixtures of precipitates.
TEST_F(ReponsesPonctuelles, PointValuesFromTheSolution_AnswerTexts) {
    struct Cas {
        const char* nom;
        std::vector<std::pair<const char*, double>> becher;
        const char* burette;
        double vBurette;
        int precision;
        std::vector<double> volumes;
    };
    const Cas cas[] = {
        {"chloride by silver nitrate", {{"NaCl", 0.1}}, "AgNO3", 20.0, 5, {5.0, 9.0, 11.0, 20.0}},
        {"chloride by silver nitrate, fine steps", {{"NaCl", 0.1}}, "AgNO3", 20.0, 10,
         {4.9875, 9.0125, 10.9875, 19.9875}},
        {"chloride by silver nitrate with chromate", {{"NaCl", 0.1}, {"(CrO4)2-", 0.005}}, "AgNO3", 25.0, 5,
         {2.5, 9.0, 10.5, 12.5, 25.0}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        MessageRecorder messages;
        CDosage d;
        d.SetTypeDosage(kDosageGeneral);
        d.SetPrecision(c.precision);
        d.m_becher = Liste(c.becher);
        d.m_burette = Liste({{c.burette, 0.1}});
        d.m_constantes.SetFromSelections(d.m_becher, d.m_burette, true);
        ASSERT_GT(d.Calcul(0, 10.0, c.vBurette, d.m_becher, d.m_burette, false), 0);
        std::vector<std::string> titres;
        matrice table;
        d.AfficheResultats(titres, table);
        const int l = d.GetNbLibelles();
        const int p = static_cast<int>(d.GetDataPb().m_nomsPcpt.size());
        ASSERT_GT(p, 0);
        ASSERT_EQ(static_cast<int>(titres.size()), 3 + l + p);
        for (double cible : c.volumes) {
            int ligne = 0;
            for (int i = 1; i < table.GetNbLignes(); ++i)
                if (std::fabs(table.GetElement(i, 0) - cible) < std::fabs(table.GetElement(ligne, 0) - cible))
                    ligne = i;
            const double v = table.GetElement(ligne, 0);
            SCOPED_TRACE("V = " + FormatNombreCollection(v));
            ASSERT_NEAR(v, cible, 1e-6);
            ASSERT_EQ(d.CalculPoints({FormatNombreCollection(v) + "#"}), 1);
            std::vector<std::string> champs;
            SplitString(d.m_calculsPoints.at(0), "#", champs);
            ASSERT_EQ(static_cast<int>(champs.size()), 2 + l + p);
            const double vt = ParseNombre(champs[0]) + d.m_v0;
            for (int k = 1; k < 2 + l + p; ++k) {
                const int colonne = k == 1 ? 1 : k + 1; // the results table has sigma in column 2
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
                EXPECT_LE(std::fabs(ParseNombre(montre) - ParseNombre(attendu)),
                          std::max(Unite(montre), Unite(attendu)) * 1.0001);
            }
        }
        EXPECT_TRUE(messages.Texts().empty());
    }
}
