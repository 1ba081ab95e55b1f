#include "core/spreadsheet/DataTableur.h"

#include "core/graph2d/GoldenBytes.h"
#include "core/platform/ArchiveBytes.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using golden::Builder;
using golden::Bytes;

struct Colonne {
    int graphe;
    int role;
    std::string titre;
};

// A sheet whose columns have the given plot settings.
CDataTable Feuille(const std::vector<Colonne>& colonnes) {
    CDataTable table;
    table.Reset(4, static_cast<int>(colonnes.size()));
    for (std::size_t i = 0; i < colonnes.size(); ++i) {
        CHeaderTableur& h = table.GetColonne(static_cast<int>(i))->GetHeader();
        h.SetGraphe(colonnes[i].graphe);
        h.SetRole(colonnes[i].role);
        h.SetTitre(colonnes[i].titre);
    }
    return table;
}

TEST(DataTableur, ResetsMakeEmptySheets) {
    CDataTableur tableur;
    ASSERT_EQ(tableur.GetSize(), 1);
    const CDataTable& table = *tableur.GetAt(0);
    EXPECT_EQ(table.GetNom(), "Table");
    EXPECT_EQ(table.GetNbLignes(), 20);
    EXPECT_EQ(table.GetNbColonnes(), 5);
    ASSERT_EQ(table.GetColonnes().GetSize(), 5);
    for (const auto& colonne : table.GetColonnes()) {
        EXPECT_EQ(colonne->GetCellules().GetSize(), 20);
        EXPECT_EQ(colonne->GetAlignement(), CColonneTableur::kGauche);
        EXPECT_EQ(colonne->GetFormat(), "0.###");
        EXPECT_EQ(colonne->GetHeader().GetRole(), 0);
        EXPECT_EQ(colonne->GetHeader().GetGraphe(), 0);
        EXPECT_EQ(colonne->GetCellule(19)->GetType(), CCellule::kJamais);
    }
    tableur.Reset(3);
    EXPECT_EQ(tableur.GetSize(), 3);
    EXPECT_EQ(tableur.GetAt(3), nullptr);
}

TEST(DataTableur, CellValuesAndTexts) {
    struct Case {
        const char* name;
        double valeur;
        const char* texte;
    };
    // Reference: the automatic notation with 3 digits, fixed for 0.01 < |x| <= 1000 and for 0, exponent
    // otherwise, as printf's "%.3f" and "%.3E" with three exponent digits.
    const Case cases[] = {
        {"fixed", 10.5, "10.500"},
        {"zero", 0.0, "0.000"},
        {"large", 12000.0, "1.200E+004"},
        {"small", 0.005, "5.000E-003"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CCellule cellule;
        cellule.SetTexte("avant");
        cellule.SetValeur(c.valeur);
        EXPECT_EQ(cellule.GetType(), CCellule::kNombre);
        EXPECT_EQ(cellule.GetValeur(), c.valeur);
        EXPECT_EQ(cellule.GetTexte(), c.texte);
    }
    CCellule cellule;
    cellule.SetValeur(3.0);
    cellule.SetTexte("fin");
    EXPECT_EQ(cellule.GetType(), CCellule::kTexte);
    EXPECT_EQ(cellule.GetValeur(), 0.0);
}

TEST(DataTableur, UsedRowsAndColumns) {
    // Each column: the index of its last cell holding text, -1 for none.
    struct Case {
        const char* name;
        std::vector<int> derniers;
        int lignes, colonnes;
    };
    const Case cases[] = {
        {"first column to row 3, second to row 4", {3, 4}, 5, 2},
        {"the other order", {4, 3}, 5, 2},
        {"only a first cell", {0, -1}, 1, 1},
        {"an empty column after a used one", {2, -1, 0}, 3, 3},
        {"an empty column last", {2, 0, -1}, 3, 2},
        {"nothing", {-1, -1}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDataTable table;
        table.Reset(6, static_cast<int>(c.derniers.size()));
        for (std::size_t i = 0; i < c.derniers.size(); ++i)
            if (c.derniers[i] >= 0)
                table.GetColonne(static_cast<int>(i))->GetCellule(c.derniers[i])->SetTexte("x");
        EXPECT_EQ(table.GetNbLignesUtilisees(), c.lignes);
        EXPECT_EQ(table.GetNbColonnesUtilisees(), c.colonnes);
        int lignes = -1, colonnes = -1;
        table.GetTailleImpression(lignes, colonnes);
        EXPECT_EQ(lignes, c.lignes);
        EXPECT_EQ(colonnes, c.colonnes);
    }
}

TEST(DataTableur, GraphQueries) {
    const CDataTable table = Feuille({
        {0, CHeaderTableur::kAbscisse, "V"},
        {0, CHeaderTableur::kOrdonnee, "pH"},
        {0, CHeaderTableur::kOrdonneeYY, "sigma"},
        {0, CHeaderTableur::kOrdonnee, "pH 2"},
        {1, CHeaderTableur::kOrdonnee, "sans abscisse"},
        {2, CHeaderTableur::kNonTrace, "libre"},
    });
    struct Case {
        int graphe;
        int courbes;
        std::vector<int> parRole; // roles abscissa, y, yy
        std::string x, y, yy;
    };
    const Case cases[] = {
        {0, 3, {1, 2, 1}, "V", "pH", "sigma"},
        {1, 0, {0, 1, 0}, "", "sans abscisse", ""},
        {2, 0, {0, 0, 0}, "", "", ""},
        {5, 0, {0, 0, 0}, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.graphe);
        EXPECT_EQ(table.GetNbCourbes(c.graphe), c.courbes);
        for (int role = 0; role < 3; ++role)
            EXPECT_EQ(table.CountColonnes(c.graphe, role), c.parRole[static_cast<std::size_t>(role)]) << role;
        EXPECT_EQ(table.GetTitreAbscisse(c.graphe), c.x);
        EXPECT_EQ(table.GetTitreOrdonnee(c.graphe), c.y);
        EXPECT_EQ(table.GetTitreOrdonneeYY(c.graphe), c.yy);
    }
}

TEST(DataTableur, ColumnAttributesOutsideTheSheet) {
    CDataTable table;
    table.SetAlignement(1, CColonneTableur::kCentre);
    table.SetFormatColonne(1, "0.0");
    EXPECT_EQ(table.GetAlignement(1), CColonneTableur::kCentre);
    EXPECT_EQ(table.GetFormatColonne(1), "0.0");
    for (int i : {-1, 5}) {
        SCOPED_TRACE(i);
        table.SetAlignement(i, CColonneTableur::kDroite);
        table.SetFormatColonne(i, "0.00");
        EXPECT_EQ(table.GetAlignement(i), CColonneTableur::kGauche);
        EXPECT_EQ(table.GetFormatColonne(i), "0.###");
    }
}

// One sheet "Essai" of one column of two cells: a value at row 0 and a text at row 1.
CDataTableur PetitTableur() {
    CDataTableur tableur;
    CDataTable& table = *tableur.GetAt(0);
    table.Reset(2, 1);
    table.SetNom("Essai");
    CColonneTableur& colonne = *table.GetColonne(0);
    colonne.GetCellule(0)->SetValeur(1.5);
    colonne.GetCellule(1)->SetTexte("x");
    colonne.GetCellule(1)->SetPosition(1, 0);
    colonne.SetAlignement(CColonneTableur::kDroite);
    colonne.SetFormat("0.0");
    CHeaderTableur& h = colonne.GetHeader();
    h.SetTitre("t");
    h.SetRole(CHeaderTableur::kAbscisse);
    h.SetGraphe(1);
    h.SetFonction("=A*2");
    h.SetResultat("OK");
    return tableur;
}

TEST(DataTableur, ArchiveLayout) {
    // The workbook is written by its owner without a tag of its own; numbering: 1 the sheet class, 2 the
    // sheet, 3 the column class, 4 the column, 5 the cell class.
    Builder b;
    b.count(1).newClass("CDataTable");
    b.count(1).newClass("CColonneTableur");
    b.count(2);
    b.newClass("CCellule").i32(1).i32(0).i32(0).i32(2).text("1.500").f64(1.5);
    b.classRef(5).i32(1).i32(1).i32(0).i32(1).text("x").f64(0.0);
    b.i32(1);
    b.i32(1).text("t").i32(1).i32(1).text("=A*2").text("OK");
    b.text("0.0").i32(2);
    b.i32(1).text("Essai").i32(2).i32(1);
    b.i32(1);

    const CDataTableur tableur = PetitTableur();
    EXPECT_EQ(ArchiveBytes(tableur), b.get());

    const CDataTableur lu = golden::load<CDataTableur>(b.get());
    ASSERT_EQ(lu.GetSize(), 1);
    const CDataTable& table = *lu.GetAt(0);
    EXPECT_EQ(table.GetNom(), "Essai");
    EXPECT_EQ(table.GetNbLignes(), 2);
    const CColonneTableur& colonne = *table.GetColonne(0);
    EXPECT_EQ(colonne.GetAlignement(), CColonneTableur::kDroite);
    EXPECT_EQ(colonne.GetFormat(), "0.0");
    EXPECT_EQ(colonne.GetHeader().GetFonction(), "=A*2");
    EXPECT_EQ(colonne.GetHeader().GetGraphe(), 1);
    EXPECT_EQ(colonne.GetCellule(0)->GetValeur(), 1.5);
    EXPECT_EQ(colonne.GetCellule(1)->GetType(), CCellule::kTexte);
    EXPECT_EQ(colonne.GetCellule(1)->GetLigne(), 1);
    golden::expectRoundTrip(CDataTableur());
}

TEST(DataTableur, DamagedArchivesAreRefused) {
    const Bytes bytes = ArchiveBytes(PetitTableur());
    golden::expectEveryTruncationRefused<CDataTableur>(bytes);

    // A sheet whose column count claims more columns than the bytes can hold.
    Builder b;
    b.count(1).newClass("CDataTable").u16(0xFFFF).u32(0x7FFFFFFF);
    CDataTableur tableur;
    CArchive ar(b.get());
    EXPECT_THROW(tableur.Serialize(ar), CArchiveException);
}

// The page gives every column as many cells as the sheet's row count, so a count beyond the cells stored
// (or beyond the bounds) is refused; counts up to the longest column, or up to a new sheet's, are read.
TEST(DataTableur, SheetCountsBeyondWhatIsStoredAreRefused) {
    struct Cas {
        std::int32_t lignes;
        std::int32_t colonnes;
        int cellules; // in the one column stored, or -1 for no column
        bool lu;
    };
    const Cas cas[] = {
        {100'000'000, 1, 2, false}, {21, 1, 2, false}, {-1, 1, 2, false},         {2, -1, 2, false},
        {2, 1 << 20, 2, false},     {21, 0, -1, false}, {100'000'000, 0, -1, false}, {2, 1, 2, true},
        {20, 1, 2, true},           {20, 0, -1, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.lignes << " x " << c.colonnes);
        Builder b;
        b.count(1).newClass("CDataTable");
        if (c.cellules < 0) {
            b.count(0);
        } else {
            b.count(1).newClass("CColonneTableur").count(static_cast<std::uint16_t>(c.cellules));
            for (int k = 0; k < c.cellules; ++k) {
                if (k == 0)
                    b.newClass("CCellule");
                else
                    b.classRef(5);
                b.i32(1).i32(k).i32(0).i32(2).text("1").f64(1.0);
            }
            b.i32(1).i32(1).text("t").i32(1).i32(0).text("").text("").text("0.###").i32(0);
        }
        b.i32(1).text("Table").i32(c.lignes).i32(c.colonnes);
        b.i32(1);
        CDataTableur tableur;
        CArchive ar(b.get());
        if (c.lu) {
            tableur.Serialize(ar);
            EXPECT_EQ(tableur.GetAt(0)->GetNbLignes(), c.lignes);
        } else {
            EXPECT_THROW(tableur.Serialize(ar), CArchiveException);
        }
    }
}

} // namespace

// Which abscissa column serves each curve, and what the curve holds.
TEST(DataTableur, CreateCourbePairsOrdinatesWithAbscissas) {
    struct Case {
        const char* nom;
        std::vector<int> roles; // graph 0
        std::vector<std::pair<int, int>> courbes; // k -> (abscissa column, ordinate column)
    };
    const Case cases[] = {
        {"x y x y", {1, 2, 1, 2}, {{0, 1}, {2, 3}}},
        {"one abscissa first", {1, 2, 3, 2}, {{0, 1}, {0, 2}, {0, 3}}},
        {"one abscissa later", {2, 1, 2}, {{1, 0}, {1, 2}}},
        {"nearest to the left", {1, 2, 2, 1, 2}, {{0, 1}, {0, 2}, {3, 4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nom);
        CDataTable table;
        table.Reset(3, static_cast<int>(c.roles.size()));
        for (int i = 0; i < static_cast<int>(c.roles.size()); ++i) {
            CColonneTableur& col = *table.GetColonne(i);
            col.GetHeader().SetRole(c.roles[static_cast<std::size_t>(i)]);
            col.GetHeader().SetTitre("c" + std::to_string(i));
            for (int j = 0; j < 3; ++j)
                col.GetCellule(j)->SetValeur(10 * i + j);
        }
        for (std::size_t k = 0; k < c.courbes.size(); ++k) {
            auto courbe = table.CreateCourbe(0, static_cast<int>(k), RGB(1, 2, 3));
            const CCourbe& points = courbe->GetCourbe(0);
            ASSERT_EQ(points.GetCount(), 3);
            EXPECT_EQ(points.m_points[1].m_x, 10 * c.courbes[k].first + 1);
            EXPECT_EQ(points.m_points[1].m_y, 10 * c.courbes[k].second + 1);
            EXPECT_EQ(courbe->GetLegende().GetNom(), "c" + std::to_string(c.courbes[k].second));
        }
    }
}

TEST(DataTableur, CreateCourbeOfARegressionAndOfTexts) {
    CDataTable table;
    table.Reset(4, 3);
    table.GetColonne(0)->GetHeader().SetRole(1);
    table.GetColonne(1)->GetHeader().SetRole(2);
    table.GetColonne(2)->GetHeader().SetRole(3);
    table.GetColonne(2)->GetHeader().SetResultat("pente = 2.000\nord = 1.000\nR^2 = 1.00000");
    for (int j = 0; j < 4; ++j)
        table.GetColonne(0)->GetCellule(j)->SetValeur(j + 1);
    table.GetColonne(1)->GetCellule(0)->SetTexte("Erreur");
    auto droite = table.CreateCourbe(0, 1);
    ASSERT_EQ(droite->GetCourbe(0).GetCount(), 2);
    EXPECT_EQ(droite->GetCourbe(0).m_points[0].m_y, 3.0);
    EXPECT_EQ(droite->GetCourbe(0).m_points[1].m_y, 9.0);
    EXPECT_EQ(droite->GetLegende().GetNom(), "Régression");
    auto points = table.CreateCourbe(0, 0);
    EXPECT_EQ(points->GetCourbe(0).m_points[0].m_y, 0.0) << "a text ordinate is 0";
    EXPECT_EQ(points->GetLegende().m_naturePoint, 2);
}
