#include "gui/studies/titration/DLOGCalculDosage.h"

#include "core/app/Databases.h"
#include "core/platform/ArchiveBytes.h"
#include "core/platform/DaoDatabase.h"
#include "core/platform/Message.h"
#include "core/species/FormulaHelpers.h"
#include "core/species/SorvekDataBase.h"
#include "core/studies/titration/PointsDosage.h"
#include "core/text/NumberFormat.h"
#include "core/text/StringHelpers.h"
#include "gui/ui/ADExcel.h"

#include "core/studies/titration/BaseLivreFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The point-calculation dialog over titrations built on the shipped main database.
class CalculDosageLivre : public BaseLivreFixture {
protected:
    void Ajouter(CSelectionListe& liste, const char* compose, double c) {
        const int id = m_base.GetComposeListe()->GetIdByNom(compose);
        ASSERT_GE(id, 0) << compose;
        liste.Add(CSelection(id, 0, c, 0.0, 0));
    }

    static int Colonne(CADExcel& t, const QString& titre) {
        for (int c = 0; c < t.columnCount(); ++c)
            if (t.HeadingText(Qt::Horizontal, c) == titre) return c;
        return -1;
    }

    static double Nombre(CADExcel& t, int col, int row) {
        double x = NAN;
        EXPECT_TRUE(LireNombreSaisi(t.GetCellText(col, row), x))
            << col << ", " << row << ": " << t.GetCellText(col, row);
        return x;
    }

};

} // namespace

// Chloride by silver nitrate with chromate, and silver nitrate by ammonia: the column headed "log[X]" shows
// log10 [X], as the results table does at the same volume, and a typed log[X] is read as such.
TEST_F(CalculDosageLivre, PointColumnAsHeadedInTheDialog) {
    struct Cas {
        const char* nom;
        std::vector<std::pair<const char*, double>> becher;
        const char* burette;
        const char* titre;
        const char* espece;
        std::vector<const char*> volumes;
        const char* valeur;
    };
    const Cas cas[] = {
        {"chloride by silver nitrate with chromate", {{"NaCl", 0.1}, {"(CrO4)2-", 0.005}}, "AgNO3", "log[Ag+]",
         "[Ag+]", {"5", "10", "10,5", "15"}, "-5"},
        {"silver nitrate by ammonia", {{"AgNO3", 0.1}}, "NH3", "log[NH3]", "[NH3]", {"2", "5", "15"}, "-4,5"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        MessageRecorder messages;
        CDosage d;
        d.SetTypeDosage(kDosageGeneral);
        d.SetPrecision(5);
        for (const auto& [compose, concentration] : c.becher)
            Ajouter(d.m_becher, compose, concentration);
        Ajouter(d.m_burette, c.burette, 0.1);
        d.m_constantes.SetFromSelections(d.m_becher, d.m_burette, true);
        ASSERT_GT(d.Calcul(0, 10.0, 25.0, d.m_becher, d.m_burette, false), 0);
        std::vector<std::string> titres;
        matrice table;
        d.AfficheResultats(titres, table);

        CDLOGCalculDosage dlg;
        dlg.SetDosage(d);
        CADExcel& t = *dlg.GetTable();
        EXPECT_EQ(t.HeadingText(Qt::Horizontal, 1), QString::fromUtf8(c.titre));
        const int espece = Colonne(t, QString::fromUtf8(c.espece));
        ASSERT_GE(espece, 2);
        // A lesson's volumes, a volume of the results table, and a typed value of the quantity.
        const int ligneTable = table.GetNbLignes() / 3;
        std::vector<std::pair<std::string, std::string>> requetes;
        for (const char* v : c.volumes)
            requetes.emplace_back(v, "");
        requetes.emplace_back(FormatNombreCollection(table.GetElement(ligneTable, 0)), "");
        requetes.emplace_back("", c.valeur);
        t.SetNumberRows(static_cast<int>(requetes.size()));
        for (std::size_t i = 0; i < requetes.size(); ++i) {
            t.SetCellText(0, static_cast<int>(i), requetes[i].first);
            t.SetCellText(1, static_cast<int>(i), requetes[i].second);
        }
        dlg.OnCalculer();
        ASSERT_EQ(dlg.GetDosage().m_calculsPoints.size(), requetes.size());
        for (int row = 0; row < static_cast<int>(requetes.size()); ++row) {
            SCOPED_TRACE(t.GetCellText(0, row));
            const double logX = Nombre(t, 1, row);
            EXPECT_LT(logX, 0.0);
            EXPECT_NEAR(logX, std::log10(Nombre(t, espece, row)), 0.002);
        }
        const int n = static_cast<int>(c.volumes.size());
        EXPECT_NEAR(Nombre(t, 1, n), table.GetElement(ligneTable, 1), 0.002);
        double valeur = 0.0;
        ASSERT_TRUE(LireNombreSaisi(c.valeur, valeur));
        EXPECT_NEAR(Nombre(t, 1, n + 1), valeur, 0.01);
        EXPECT_NEAR(Nombre(t, espece, n + 1), std::pow(10.0, valeur), 0.03 * std::pow(10.0, valeur));
        EXPECT_TRUE(messages.Texts().empty());
    }
}

// Rows asked by their value keep that request: "Calculer" again, and the same titration saved and read back,
// give the same rows; a row whose two cells were typed is answered for its volume. An answer written by an
// older version (volume with two decimals) is still read as a volume request.
TEST_F(CalculDosageLivre, PointRowAnsweredAgainForItsValue) {
    struct Demande {
        const char* valeur;
        double volume; // expected, NAN when only its stability is checked
    };
    struct Cas {
        const char* nom;
        int type;
        std::vector<std::pair<const char*, double>> becher;
        const char* burette;
        std::vector<Demande> demandes;
    };
    const Cas cas[] = {
        {"HCl by NaOH", kDosageAcide, {{"HCl", 0.1}}, "NaOH", {{"9", 10.002}, {"5", 9.998}, {"8,5", NAN}}},
        {"H3PO4 by NaOH", kDosageAcide, {{"H3PO4", 0.1}}, "NaOH", {{"4,7", NAN}, {"9,7", NAN}}},
        {"chloride by silver nitrate with chromate", kDosageGeneral, {{"NaCl", 0.1}, {"(CrO4)2-", 0.005}}, "AgNO3",
         {{"-5", NAN}, {"-7", NAN}}},
        {"iron(II) by cerium(IV)", kDosageRedox, {{"Fe2+", 0.1}}, "Ce4+", {{"0,75", NAN}, {"0,8", NAN}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        MessageRecorder messages;
        CDosage d;
        d.SetTypeDosage(c.type);
        d.SetPrecision(5);
        for (const auto& [compose, concentration] : c.becher)
            Ajouter(d.m_becher, compose, concentration);
        Ajouter(d.m_burette, c.burette, 0.1);
        d.m_constantes.SetFromSelections(d.m_becher, d.m_burette, true);
        ASSERT_GT(d.Calcul(0, 10.0, 25.0, d.m_becher, d.m_burette, false), 0);

        CDLOGCalculDosage dlg;
        dlg.SetDosage(d);
        CADExcel& t = *dlg.GetTable();
        const int n = static_cast<int>(c.demandes.size());
        t.SetNumberRows(n + 2);
        for (int i = 0; i < n; ++i)
            t.SetCellText(1, i, c.demandes[static_cast<std::size_t>(i)].valeur);
        // Both cells typed: the volume is asked, the typed value is replaced by the computed one.
        t.SetCellText(0, n, "5");
        t.SetCellText(1, n, "1");
        dlg.OnCalculer();
        const std::vector<std::string> reponses = dlg.GetDosage().m_calculsPoints;
        ASSERT_EQ(static_cast<int>(reponses.size()), n + 1);
        for (int i = 0; i < n; ++i) {
            const Demande& q = c.demandes[static_cast<std::size_t>(i)];
            SCOPED_TRACE(q.valeur);
            double valeur = 0.0;
            ASSERT_TRUE(LireNombreSaisi(q.valeur, valeur));
            EXPECT_EQ(Nombre(t, 1, i), valeur);
            EXPECT_TRUE(EstReponseParValeur(reponses[static_cast<std::size_t>(i)]));
            if (!std::isnan(q.volume)) {
                EXPECT_NEAR(Nombre(t, 0, i), q.volume, 0.0005);
            }
            EXPECT_GT(Nombre(t, 0, i), 0.0);
        }
        EXPECT_EQ(t.GetCellText(0, n), "5.00");
        EXPECT_NE(Nombre(t, 1, n), 1.0);
        EXPECT_FALSE(EstReponseParValeur(reponses.back()));

        dlg.OnCalculer();
        EXPECT_EQ(dlg.GetDosage().m_calculsPoints, reponses);

        // Saved and read back, then the page builds the problem again before the dialog opens.
        CDosage ecrit = dlg.GetDosage();
        const std::vector<std::uint8_t> octets = ArchiveBytes(ecrit);
        CArchive lecture{std::vector<std::uint8_t>(octets)};
        CDosage lu;
        lu.Serialize(lecture);
        ASSERT_EQ(lu.m_calculsPoints, reponses);
        ASSERT_GT(lu.Calcul(0, 10.0, 25.0, lu.m_becher, lu.m_burette, false), 0);
        CDLOGCalculDosage relu;
        relu.SetDosage(lu);
        relu.OnCalculer();
        EXPECT_EQ(relu.GetDosage().m_calculsPoints, reponses);

        // The user types a new value over an answered row: that value is asked. A volume typed over a row
        // answered by its value asks that volume.
        CADExcel& t2 = *relu.GetTable();
        t2.SetCellText(1, 0, c.demandes[1].valeur);
        t2.SetCellText(0, 1, "2");
        relu.OnCalculer();
        const std::vector<std::string>& apres = relu.GetDosage().m_calculsPoints;
        ASSERT_EQ(apres.size(), reponses.size());
        EXPECT_EQ(apres[0], reponses[1]);
        EXPECT_EQ(t2.GetCellText(0, 1), "2.00");
        EXPECT_FALSE(EstReponseParValeur(apres[1]));

        // An older document's answer, its volume with two decimals, is asked again for that volume.
        const std::string ancienne = "10.00#" + ExtractField(reponses[0], "#", 1);
        EXPECT_FALSE(EstReponseParValeur(ancienne));
        CDosage ancien = lu;
        ancien.m_calculsPoints = {ancienne};
        CDLOGCalculDosage vieux;
        vieux.SetDosage(ancien);
        vieux.OnCalculer();
        ASSERT_EQ(vieux.GetDosage().m_calculsPoints.size(), 1u);
        EXPECT_EQ(vieux.GetTable()->GetCellText(0, 0), "10.00");
        EXPECT_TRUE(messages.Texts().empty());
    }
}
