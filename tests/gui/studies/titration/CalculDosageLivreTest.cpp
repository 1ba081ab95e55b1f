#include "gui/studies/titration/DLOGCalculDosage.h"

#include "core/app/Databases.h"
#include "core/platform/DaoDatabase.h"
#include "core/platform/Message.h"
#include "core/species/FormulaHelpers.h"
#include "core/species/SorvekDataBase.h"
#include "core/text/NumberFormat.h"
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
