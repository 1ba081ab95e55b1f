#include "core/species/DataCompose.h"

#include "core/platform/ArchiveBytes.h"
#include "core/platform/DaoDatabase.h"
#include "core/species/DataEspece.h"
#include "core/species/SpeciesTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Place = std::tuple<int, int, int>; // famille, ligne, colonne

Place PlaceDe(const CDataCompose& c) {
    return {c.m_famille, c.m_ligne, c.m_colonne};
}

CDataCompose Compose(int id, const char* nom, int famille, int ligne, int colonne) {
    return CDataCompose(id, nom, famille, ligne, colonne, 1, {1, 0, 0, 0}, {}, {1, 0, 0, 0}, 0, 1.0, 0, 0);
}

class ComposesEtEspeces : public ::testing::Test {
protected:
    void SetUp() override {
        CDataEspece triacide = Espece(40, {"A3-", "HA2-", "H2A-", "H3A"}, 3, kNatureBaseAcide);
        triacide.m_masse = 95.0;
        triacide.m_cache = 1;
        triacide.m_etat = kEtatSolide;
        CDataEspece ion = Espece(41, {"Na+", "", "", "", ""}, 0, kNatureAcideLewis);
        ion.m_masse = 22.99;
        CDataEspece sansProton = Espece(42, {"B-", "HB"}, 0, kNatureBaseAcide);
        for (CDataEspece* e : {&triacide, &ion, &sansProton}) {
            int id = 0;
            m_especes.Add(*e, id, false);
        }
        m_composes.SetNextId(100);
        for (const CDataCompose& c : {Compose(0, "a", 3, 0, 0), Compose(0, "b", 3, 4, 2),
                                      Compose(0, "c", 3, 6, 4), Compose(0, "d", 1, 5, 0)}) {
            int id = 0;
            m_composes.AddCompose(c, id, true);
        }
    }
    std::vector<std::string> Noms() const {
        std::vector<std::string> noms;
        for (const auto& c : m_composes)
            noms.push_back(c->m_nom);
        return noms;
    }
    CDataEspeceListe m_especes;
    CDataComposeListe m_composes;
};

TEST_F(ComposesEtEspeces, AcidFormsSideBySide) {
    struct Case {
        const char* name;
        int colonne;
        Place premiere;
    };
    const Case cases[] = {
        {"3 + 2 + 1 > 5: the row after the family's last row", 2, {3, 7, 0}},
        {"3 + 1 + 1 = 5: the given row", 1, {3, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDataComposeListe composes = m_composes;
        composes.AddEspece(m_especes, 40, 3, 2, c.colonne);
        ASSERT_EQ(composes.GetSize(), 8);
        for (int i = 0; i <= 3; ++i) {
            const CDataCompose& forme = *composes.GetAt(4 + i);
            EXPECT_EQ(forme.m_id, 104 + i);
            EXPECT_EQ(PlaceDe(forme), Place(3, std::get<1>(c.premiere), std::get<2>(c.premiere) + i));
        }
    }
    m_composes.AddEspece(m_especes, 40, 3, 2, 1);
    // The form with 2 protons: the base and two H+ (species 1), 1 g/mol each.
    const CDataCompose& deux = *m_composes.GetAt(6);
    EXPECT_EQ(deux.m_nom, "H2A-");
    EXPECT_EQ(deux.m_masse, 97.0);
    EXPECT_EQ(deux.m_nbEspeces, 2);
    EXPECT_EQ(deux.m_idEspece, (std::array<int, 4>{40, 1, 0, 0}));
    EXPECT_EQ(deux.m_forme, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(deux.m_nbMolecules, (std::array<int, 4>{1, 2, 0, 0}));
    EXPECT_EQ(deux.m_etat, kEtatSolide);
    EXPECT_EQ(deux.m_cache, 1);
    const CDataCompose& base = *m_composes.GetAt(4);
    EXPECT_EQ(base.m_nbEspeces, 1);
    EXPECT_EQ(base.m_idEspece, (std::array<int, 4>{40, 0, 0, 0}));
    EXPECT_EQ(base.m_nbMolecules, (std::array<int, 4>{1, 0, 0, 0}));
    EXPECT_EQ(base.m_masse, 95.0);
}

TEST_F(ComposesEtEspeces, OtherSpeciesGiveOneCompound) {
    m_composes.AddEspece(m_especes, 41, 2, 3, 4);
    m_composes.AddEspece(m_especes, 42, 2, 3, 3); // nature 3 without acid proton
    m_composes.AddEspece(m_especes, 99, 2, 3, 2); // no such species
    ASSERT_EQ(m_composes.GetSize(), 6);
    const CDataCompose& sodium = *m_composes.GetAt(4);
    EXPECT_EQ(sodium.m_nom, "Na+");
    EXPECT_EQ(PlaceDe(sodium), Place(2, 3, 4));
    EXPECT_EQ(sodium.m_masse, 22.99);
    EXPECT_EQ(sodium.m_nbMolecules, (std::array<int, 4>{1, 0, 0, 0}));
    EXPECT_EQ(m_composes.GetAt(5)->m_nom, "B-");

    // A wrapped acid in a family without compounds starts at row 0.
    m_composes.AddEspece(m_especes, 40, 4, 9, 3);
    EXPECT_EQ(PlaceDe(*m_composes.GetAt(6)), Place(4, 0, 0));
}

TEST_F(ComposesEtEspeces, RowsAndCells) {
    EXPECT_EQ(m_composes.GetLigneMax(3), 6);
    EXPECT_EQ(m_composes.GetLigneMax(0), -1);
    EXPECT_EQ(m_composes.GetLigneMaxTotale(), 6);
    EXPECT_EQ(CDataComposeListe().GetLigneMaxTotale(), -1);
    EXPECT_FALSE(CDataComposeListe().ExisteCellule(0, 1, 5));
    EXPECT_TRUE(m_composes.ExisteCellule(4, 2, 3));
    EXPECT_FALSE(m_composes.ExisteCellule(4, 2, 1));

    EXPECT_EQ(m_composes.InsertLigne(3, 4), 4);
    EXPECT_EQ(PlaceDe(*m_composes.GetAt(0)), Place(3, 0, 0));
    EXPECT_EQ(PlaceDe(*m_composes.GetAt(1)), Place(3, 5, 2));
    EXPECT_EQ(PlaceDe(*m_composes.GetAt(2)), Place(3, 7, 4));
    EXPECT_EQ(PlaceDe(*m_composes.GetAt(3)), Place(1, 5, 0)); // another family

    m_composes.RemoveByCellule(5, 2, 3);
    m_composes.RemoveByCellule(5, 2, 3); // empty now
    EXPECT_EQ(Noms(), (std::vector<std::string>{"a", "c", "d"}));
}

TEST_F(ComposesEtEspeces, InsertComposeMovesEveryFamily) {
    CDataCompose nouveau = Compose(7, "n", 0, 0, 0);
    m_composes.InsertCompose(nouveau, 5, 3, 2);
    EXPECT_EQ(PlaceDe(nouveau), Place(2, 5, 3));
    EXPECT_EQ(nouveau.m_id, 7);
    const CDataCompose& ajoute = *m_composes.GetAt(4);
    EXPECT_EQ(ajoute.m_id, 104);
    EXPECT_EQ(PlaceDe(ajoute), Place(2, 5, 3));
    EXPECT_EQ(m_composes.GetAt(2)->m_ligne, 7); // family 3, row 6
    EXPECT_EQ(m_composes.GetAt(3)->m_ligne, 6); // family 1, row 5
    EXPECT_EQ(m_composes.GetAt(1)->m_ligne, 4);

    m_composes.InsertCompose(nouveau, -1, 1, 0); // after the last row of every family, nothing moves
    EXPECT_EQ(PlaceDe(*m_composes.GetAt(5)), Place(0, 8, 1));
    EXPECT_EQ(m_composes.GetAt(2)->m_ligne, 7);
}

TEST_F(ComposesEtEspeces, IdsNamesAndReplacement) {
    int id = 55;
    m_composes.AddCompose(Compose(0, "e", 0, 0, 0), id, false);
    EXPECT_EQ(m_composes.GetAt(4)->m_id, 55);
    EXPECT_EQ(m_composes.GetNextId(), 104);
    m_composes.AddCompose(Compose(0, "f", 0, 0, 0), id, true);
    EXPECT_EQ(id, 104);

    EXPECT_EQ(m_composes.GetIdByNom("b"), 101);
    EXPECT_EQ(m_composes.GetIdByNom("B"), -1);
    EXPECT_EQ(m_composes.GetIndexById(101), 1);
    EXPECT_EQ(m_composes.GetById(999), nullptr);

    CDataCompose* enPlace = m_composes.GetById(101);
    enPlace->m_nom = "b2";
    EXPECT_EQ(m_composes.ReplaceById(*enPlace, 101), 1);
    EXPECT_EQ(m_composes.GetById(101), enPlace);
    EXPECT_EQ(enPlace->m_nom, "b2");
    // The replacement keeps the id it replaces, so no two compounds share one.
    EXPECT_EQ(m_composes.ReplaceById(std::make_unique<CDataCompose>(Compose(100, "z", 3, 1, 1)), 101), 1);
    EXPECT_EQ(m_composes.GetAt(1)->m_id, 101);
    EXPECT_EQ(m_composes.GetAt(1)->m_nom, "z");
    EXPECT_EQ(m_composes.ReplaceById(Compose(1, "y", 0, 0, 0), 999), -1);
    EXPECT_EQ(m_composes.GetSize(), 6);
}

TEST_F(ComposesEtEspeces, FamilyGrid) {
    CGrilleTest grille(530, 30);
    grille.m_cols = 5;
    grille.m_rows = 1;
    grille.m_cells[{1, 0}] = "old";
    EXPECT_EQ(m_composes.FillTable(grille, 3), 3);
    EXPECT_EQ(grille.m_cols, 5);
    EXPECT_EQ(grille.m_rows, 7);
    for (int col = 0; col < 5; ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(grille.m_largeurs[col], 100); // (530 - 30) / 5
        EXPECT_EQ(grille.m_types[col], kColonneLectureSeule);
    }
    EXPECT_EQ(grille.GetCellText(0, 0), "a");
    EXPECT_EQ(grille.GetCellText(2, 4), "b");
    EXPECT_EQ(grille.GetCellText(4, 6), "c");
    EXPECT_EQ(grille.GetCellText(0, 5), "");
    EXPECT_EQ(grille.GetCellText(1, 0), "");

    CGrilleTest vide;
    EXPECT_EQ(m_composes.FillTable(vide, 2), 0);
    EXPECT_EQ(vide.m_rows, 0);
    EXPECT_EQ(vide.m_cols, 5);
}

TEST_F(ComposesEtEspeces, ArchiveForm) {
    CDataCompose c(12, "sel", 3, 12, 4, 3, {12, 16, 14, 0}, {0, 1, 0, 0}, {1, 2, 2, 0}, 6, 391.8, 1, 1);
    std::vector<std::uint8_t> attendu;
    Int(attendu, 1);
    Int(attendu, 12);
    Texte(attendu, "sel");
    for (int v : {3, 12, 4, 3, 6})
        Int(attendu, v);
    Double(attendu, 391.8);
    for (int v : {1, 1, 12, 16, 14, 0, 0, 1, 0, 0, 1, 2, 2, 0})
        Int(attendu, v);
    EXPECT_EQ(ArchiveBytes(c), attendu);

    const std::vector<std::uint8_t> octets = ArchiveBytes(m_composes);
    CArchive ar(octets);
    CDataComposeListe lue;
    lue.Serialize(ar);
    EXPECT_EQ(ar.BytesLeft(), 0u);
    EXPECT_EQ(lue.GetNextId(), 104);
    EXPECT_EQ(ArchiveBytes(lue), octets);
}

TEST(DataComposeListe, BuiltInCompoundsFromTheShippedSpecies) {
    CDaoDatabase db;
    db.Open(CheminBaseMolvaria(), true);
    CDataEspeceListe especes;
    ASSERT_TRUE(especes.FillFromBase(&db));
    CDataComposeListe composes;
    composes.SetNextId(500);
    int id = 0;
    composes.AddCompose(Compose(0, "old", 0, 0, 0), id, true);
    composes.FillDefault(especes);

    ASSERT_GT(composes.GetSize(), 19);
    EXPECT_EQ(composes.GetIdByNom("old"), -1);
    EXPECT_EQ(composes.GetAt(0)->m_id, 1);
    EXPECT_EQ(composes.GetAt(0)->m_nom, "H+");
    // The named compounds, ids 1 to 19, as the compound manager lists them. Reference: CH3COONa weighs
    // 82.03 g/mol (C2H3NaO2), written with one decimal as the other rows.
    struct Nomme {
        const char* nom;
        Place place;
        int nbEspeces;
        std::array<int, 4> idEspece, forme, nbMolecules;
        int nbEau;
        double masse;
    };
    const Nomme nommes[] = {
        {"H+", {0, 0, 0}, 1, {1, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, 0, 1.0},
        {"OH-", {0, 1, 0}, 1, {2, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, 0, 17.0},
        {"HCl", {0, 0, 2}, 2, {1, 8, 0, 0}, {0, 0, 0, 0}, {1, 1, 0, 0}, 0, 36.5},
        {"NaOH", {0, 1, 2}, 2, {2, 7, 0, 0}, {0, 0, 0, 0}, {1, 1, 0, 0}, 0, 40.0},
        {"H2SO4", {0, 2, 2}, 2, {1, 14, 0, 0}, {0, 1, 0, 0}, {1, 1, 0, 0}, 0, 98.0},
        {"NH4Cl", {0, 4, 3}, 2, {16, 8, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}, 0, 53.5},
        {"CH3COONa", {2, 0, 3}, 2, {17, 7, 0, 0}, {0, 0, 0, 0}, {1, 1, 0, 0}, 0, 82.0},
        {"HNO3", {0, 7, 1}, 2, {1, 50, 0, 0}, {0, 0, 0, 0}, {1, 1, 0, 0}, 0, 63.0},
        {"NaF", {1, 0, 4}, 2, {7, 74, 0, 0}, {0, 0, 0, 0}, {1, 1, 0, 0}, 0, 42.0},
        {"NaCl", {1, 1, 4}, 2, {7, 8, 0, 0}, {0, 0, 0, 0}, {1, 1, 0, 0}, 0, 58.4},
        {"NaBr", {1, 2, 4}, 2, {7, 38, 0, 0}, {0, 0, 0, 0}, {1, 1, 0, 0}, 0, 102.9},
        {"NaI", {1, 3, 4}, 2, {7, 39, 0, 0}, {0, 0, 0, 0}, {1, 1, 0, 0}, 0, 149.9},
        {"AgNO3", {3, 0, 4}, 2, {6, 50, 0, 0}, {0, 0, 0, 0}, {1, 1, 0, 0}, 0, 169.9},
        {"AlCl3", {3, 1, 3}, 2, {25, 8, 0, 0}, {0, 0, 0, 0}, {1, 3, 0, 0}, 0, 133.3},
        {"Al2(SO4)3", {3, 1, 4}, 2, {25, 14, 0, 0}, {0, 0, 0, 0}, {2, 3, 0, 0}, 0, 342.2},
        {"BaCl2", {3, 4, 4}, 2, {79, 8, 0, 0}, {0, 0, 0, 0}, {1, 2, 0, 0}, 0, 208.2},
        {"Na2SO4", {0, 2, 4}, 2, {7, 14, 0, 0}, {0, 0, 0, 0}, {2, 1, 0, 0}, 0, 142.0},
        {"sel Mohr", {3, 12, 4}, 3, {12, 16, 14, 0}, {0, 1, 0, 0}, {1, 2, 2, 0}, 6, 391.8},
        {"borax", {1, 8, 4}, 3, {145, 145, 7, 0}, {0, 1, 0, 0}, {2, 2, 2, 0}, 0, 201.2},
    };
    for (int numero = 1; numero <= 19; ++numero) {
        const Nomme& n = nommes[numero - 1];
        SCOPED_TRACE(n.nom);
        const CDataCompose* c = composes.GetById(numero);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->m_nom, n.nom);
        EXPECT_EQ(PlaceDe(*c), n.place);
        EXPECT_EQ(c->m_nbEspeces, n.nbEspeces);
        EXPECT_EQ(c->m_idEspece, n.idEspece);
        EXPECT_EQ(c->m_forme, n.forme);
        EXPECT_EQ(c->m_nbMolecules, n.nbMolecules);
        EXPECT_EQ(c->m_nbEau, n.nbEau);
        EXPECT_EQ(c->m_masse, n.masse);
        EXPECT_EQ(c->m_etat, 0);
        EXPECT_EQ(c->m_cache, 0);
    }

    // The first placement, species 72 at 3/2/1, follows the named compounds.
    EXPECT_EQ(composes.GetAt(19)->m_id, 20);
    EXPECT_EQ(composes.GetAt(19)->m_idEspece[0], 72);
    EXPECT_EQ(PlaceDe(*composes.GetAt(19)), Place(3, 2, 1));
    // The sulfate species (nature 3, one acid proton) at 0/2/0 gives SO4 2- and HSO4- side by side.
    const int sulfate = composes.GetIdByNom("(SO4)2-");
    ASSERT_GE(sulfate, 0);
    const CDataCompose& hydrogenosulfate = *composes.GetById(sulfate + 1);
    EXPECT_EQ(hydrogenosulfate.m_nom, "(HSO4)-");
    EXPECT_EQ(PlaceDe(hydrogenosulfate), Place(0, 2, 1));
    EXPECT_EQ(hydrogenosulfate.m_idEspece, (std::array<int, 4>{14, 1, 0, 0}));
    EXPECT_EQ(composes.GetNextId(), composes.GetAt(composes.GetSize() - 1)->m_id + 1);
}

} // namespace
