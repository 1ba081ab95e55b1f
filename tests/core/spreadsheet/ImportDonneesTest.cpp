/*
 * These tests pin down the text exchange between files and spreadsheet workbooks, in both
 * directions. On the way in, raw text is converted to one tagged string, "[ENTETE]" header,
 * "[DATA]" blocks and "[FIN]", which LitTexteImport splits into titles and columns and
 * ClasseurDonnees turns into a workbook. On the way out, ExporteTexte writes what TexteExport
 * produces, or refuses a table that text cannot hold. Failures are reported by a false return and
 * a message in the last argument. The tagged strings and the French messages are compared
 * literally, so a change of format or wording shows up here.
 */
#include "core/spreadsheet/ImportDonnees.h"

#include "core/numeric/Matrice.h"
#include "core/platform/DaoTestSupport.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Binary mode keeps the line ends exactly as the test wrote them; text mode on Windows would turn
// "\n" into CR LF. Writing a std::string also goes by its length, so nul bytes reach the file.
void ecrire(const std::string& chemin, const std::string& octets) {
    std::ofstream f(chemin, std::ios::binary);
    f << octets;
}

} // namespace

TEST(ImportDonnees, TextConverter) {
    struct Case {
        const char* nom;
        std::string fichier, import;
    };
    // The expected header gives columns, then rows. In the ragged case the title line fixes the
    // width at 3: the row "1" is padded with two empty fields, and the fourth field "5" of the
    // next row is dropped, hence "b##3". Without a title line each block opens with an empty
    // title, so "#" directly follows "[DATA]".
    const Case cases[] = {
        {"titles, decimal commas", "t\tV\n0\t1,5\n1\t2,5\n", "[ENTETE]2#2[DATA]t#0#1[DATA]V#1.5#2.5[FIN]"},
        {"CR LF, no final line end", "t\tV\r\n0\t1,5\r\n1\t2,5", "[ENTETE]2#2[DATA]t#0#1[DATA]V#1.5#2.5[FIN]"},
        {"no title line", "0\t1\n-1\t2\n", "[ENTETE]2#2[DATA]#0#-1[DATA]#1#2[FIN]"},
        {"semicolons", "t;V\n0;1,5\n", "[ENTETE]2#1[DATA]t#0[DATA]V#1.5[FIN]"},
        {"commas with decimal points", "t,V\n0,1.5\n", "[ENTETE]2#1[DATA]t#0[DATA]V#1.5[FIN]"},
        {"ragged rows", "a\tb\tc\n1\n2\t3\t4\t5\n", "[ENTETE]3#2[DATA]a#1#2[DATA]b##3[DATA]c##4[FIN]"},
        {"one line", "12\n", "[ENTETE]1#1[DATA]#12[FIN]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nom);
        std::string import, erreur;
        ASSERT_TRUE(ConvertitTexte(DecodeTexteImport(c.fichier), import, erreur)) << erreur;
        EXPECT_EQ(import, c.import);
    }
    // The value set beforehand shows that a refused conversion leaves the caller's string as it
    // was.
    std::string import = "avant", erreur;
    EXPECT_FALSE(ConvertitTexte("\t1\n", import, erreur));
    EXPECT_FALSE(erreur.empty());
    EXPECT_EQ(import, "avant");
    EXPECT_FALSE(ConvertitTexte("\n", import, erreur));
}

TEST(ImportDonnees, PreviewColumns) {
    const ApercuImport texte = LitTexteImport("[ENTETE]2#2[DATA]t#0#1[DATA]V#1.5#2.5[FIN]", false);
    EXPECT_EQ(texte.titres, (std::vector<std::string>{"t", "V"}));
    EXPECT_EQ(texte.colonnes[1], (std::vector<std::string>{"1.5", "2.5"}));
    EXPECT_EQ(texte.nbLignes, 2);
    // Curves come in pairs; a missing vector leaves the last column empty.
    const ApercuImport lab = LitTexteImport("[ENTETE]2#a#b[DATA]x#1[DATA]y#2[DATA]x2#3[FIN]", true);
    // The header figure counts curves in this form, not columns: 2 curves make four titles
    // although only three blocks are present.
    EXPECT_EQ(lab.titres, (std::vector<std::string>{"x", "y", "x2", ""}));
    // "[FIN]" is taken out wherever it stands, not only at the end; a block without "#" is a title alone.
    const ApercuImport fin = LitTexteImport("[ENTETE]2#1[DATA]t#a[FIN]b#c[DATA]V[FIN]", false);
    EXPECT_EQ(fin.titres, (std::vector<std::string>{"t", "V"}));
    // Once the inner "[FIN]" is removed, "a" and "b" become neighbours and merge into the single
    // value "ab".
    EXPECT_EQ(fin.colonnes[0], (std::vector<std::string>{"ab", "c"}));
    EXPECT_TRUE(fin.colonnes[1].empty());
    // The header announces 1 row, but the first column holds two values and the result must follow
    // those.
    EXPECT_EQ(fin.nbLignes, 2);
    // A header that lies about its count is bounded.
    EXPECT_LE(LitTexteImport("[ENTETE]999999999999[DATA]a#1", false).titres.size(),
              static_cast<std::size_t>(CDataTable::kColonnesMax));
}

TEST(ImportDonnees, LabConverter) {
    // Curves refer to vectors by number, and the vectors are deliberately out of order. The first
    // curve has vx = 1 and vy = 2, so it takes {0 1} and then { 1,5 2,5 }, whose trailing tab must
    // not add a third value. Vector 9 is used by no curve and must not appear in the result.
    const std::string lab =
        "[courbe]\nnom = \"essai 1\"\nabscisse = \"t (s)\"\nordonnée = \"U (V)\"\nvx = 1\nvy = 2\n"
        "[courbe]\nnom = \"essai 2\"\nabscisse = \"t\"\nordonnée = \"I\"\nvx = 3\nvy = 4\n"
        "[vecteur]\noid = 9\n{7\t8}\n"
        "[vecteur]\noid = 2\n{ 1,5\t2,5\t}\n"
        "[vecteur]\noid = 1\n{0\t1}\n"
        "[vecteur]\noid = 3\n{0\t1\t2}\n"
        "[vecteur]\noid = 4\n{5\t6\t7}\n";
    std::string import, erreur;
    ASSERT_TRUE(ConvertitTamblo(lab, import, erreur)) << erreur;
    EXPECT_EQ(import, "[ENTETE]2#essai 1#essai 2[DATA]t (s)#0#1[DATA]U (V)#1.5#2.5[DATA]t#0#1#2[DATA]I#5#6#7[FIN]");
    const ApercuImport apercu = LitTexteImport(import, true);
    EXPECT_EQ(apercu.titres, (std::vector<std::string>{"t (s)", "U (V)", "t", "I"}));
    // Missing quotes, braces and ids: a documented result, no crash.
    ASSERT_TRUE(ConvertitTamblo("[courbe]\nnom = essai\nvx = \n[vecteur]\noid = 1\n{1\t2\n", import, erreur));
    // The curve is still counted, with an empty name after "1#", but no column follows it.
    EXPECT_EQ(import, "[ENTETE]1#[FIN]");
    EXPECT_FALSE(ConvertitTamblo("rien", import, erreur));
}

TEST(ImportDonnees, FilesThatCannotBeImported) {
    DaoTempDir dir;
    const std::string binaire = dir.Path("binaire.xls").string();
    // The explicit length is needed because a string built from the bare literal would stop at the
    // first nul, after four bytes.
    ecrire(binaire, std::string("\xD0\xCF\x11\xE0\0\0\x01", 7));
    const std::string vide = dir.Path("vide.txt").string();
    ecrire(vide, "");
    std::string import = "avant", erreur;
    for (const std::string& chemin : {binaire, vide, dir.Path("absent.txt").string()}) {
        // Clearing the message ensures that the text checked below comes from this call and not
        // from the previous path.
        erreur.clear();
        EXPECT_FALSE(LitFichierImport(chemin, kImportTexte, import, erreur)) << chemin;
        EXPECT_NE(erreur.find(chemin), std::string::npos) << erreur;
        EXPECT_EQ(import, "avant");
    }
    // Windows-1252 titles become UTF-8.
    const std::string ancien = dir.Path("mesures.TXT").string();
    // The hexadecimal escape ends at "r", which is not a hexadecimal digit. A title with a letter
    // from a to f in that place would be read as part of the escape.
    ecrire(ancien, "temp\xE9rature\tV\r\n1\t2\r\n");
    ASSERT_TRUE(LitFichierImport(ancien, kImportTexte, import, erreur)) << erreur;
    EXPECT_EQ(LitTexteImport(import, false).titres[0], "température");
    EXPECT_TRUE(ExtensionImportable(ancien));
    EXPECT_TRUE(ExtensionImportable("a.Csv"));
    EXPECT_FALSE(ExtensionImportable("a.doc"));
    // The dot belongs to the directory name, so the file itself has no extension.
    EXPECT_FALSE(ExtensionImportable("dossier.txt/fichier"));
}

TEST(ImportDonnees, WorkbooksFromImportsAndResults) {
    // The third title has no values: its column is empty text.
    auto donnees = ClasseurDonnees({"t", "V", "W"}, {"0#1#2", "1.5"}, {});
    const CDataTable& t = *donnees->GetAt(0);
    // The longest column sets the height: "0#1#2" gives 3 rows, and the single value of the second
    // column is followed by two empty text cells.
    EXPECT_EQ(t.GetNbLignes(), 3);
    EXPECT_EQ(t.GetColonne(0)->GetHeader().GetRole(), CHeaderTableur::kAbscisse);
    EXPECT_EQ(t.GetColonne(1)->GetHeader().GetRole(), CHeaderTableur::kOrdonnee);
    EXPECT_EQ(t.GetColonne(0)->GetCellule(2)->GetTexte(), "2");
    EXPECT_EQ(t.GetColonne(0)->GetCellule(2)->GetLigne(), 2);
    EXPECT_EQ(t.GetColonne(1)->GetCellule(0)->GetTexte(), "1.5");
    EXPECT_EQ(t.GetColonne(1)->GetCellule(2)->GetTexte(), "");
    // Imported values stay text even when they look like numbers.
    EXPECT_EQ(t.GetColonne(1)->GetCellule(0)->GetType(), CCellule::kTexte);
    EXPECT_EQ(t.GetColonne(2)->GetCellule(0)->GetTexte(), "");
    EXPECT_EQ(t.GetColonne(2)->GetCellule(2)->GetType(), CCellule::kTexte);
    // The matrix is 2 rows by 3 columns and is indexed row first, so element (1, 2) ends up in the
    // third column, second row.
    matrice m(2, 3);
    m.GetElement(1, 2) = 0.1;
    auto resultats = ClasseurResultats({"V", "pH", "s"}, m, {"x", "Y", "yy"});
    const CDataTable& r = *resultats->GetAt(0);
    EXPECT_EQ(r.GetColonne(0)->GetHeader().GetRole(), CHeaderTableur::kAbscisse);
    EXPECT_EQ(r.GetColonne(1)->GetHeader().GetRole(), CHeaderTableur::kOrdonnee);
    EXPECT_EQ(r.GetColonne(2)->GetHeader().GetRole(), CHeaderTableur::kOrdonneeYY);
    EXPECT_EQ(r.GetColonne(2)->GetCellule(1)->GetValeur(), 0.1);
    EXPECT_EQ(r.GetColonne(2)->GetCellule(1)->GetLigne(), 1);
    // An unknown axis code gives role 0, and a list of codes shorter than the titles is accepted.
    EXPECT_EQ(ClasseurResultats({"a", "b"}, m, {"z"})->GetAt(0)->GetColonne(0)->GetHeader().GetRole(), 0);
}

// A results table sent to the spreadsheet: a value standing for an infinite one (a vertical line's slope) is
// written in words, never as the number 1.000E+100; a value that is no number leaves its cell empty.
TEST(ImportDonnees, NumbersNeverCutInfiniteValueInWords) {
    matrice m(5, 1);
    // 9.99e99 lies just under the infinite marker and must remain a number, which guards the limit
    // from below.
    const double valeurs[] = {1e100, -1e100, 2.5, 9.99e99, std::numeric_limits<double>::quiet_NaN()};
    for (int j = 0; j < 5; ++j)
        m.GetElement(j, 0) = valeurs[j];
    auto classeur = ClasseurResultats({"pente"}, m, {});
    const CColonneTableur& c = *classeur->GetAt(0)->GetColonne(0);
    EXPECT_EQ(c.GetCellule(0)->GetTexte(), "infini");
    EXPECT_EQ(c.GetCellule(0)->GetType(), CCellule::kTexte);
    EXPECT_EQ(c.GetCellule(1)->GetTexte(), "-infini");
    EXPECT_EQ(c.GetCellule(2)->GetType(), CCellule::kNombre);
    EXPECT_EQ(c.GetCellule(2)->GetValeur(), 2.5);
    EXPECT_EQ(c.GetCellule(3)->GetType(), CCellule::kNombre);
    EXPECT_EQ(c.GetCellule(4)->GetTexte(), "");
    for (int j = 0; j < 5; ++j)
        EXPECT_EQ(c.GetCellule(j)->GetLigne(), j);
}

TEST(ImportDonnees, ExportText) {
    CDataTable table;
    table.Reset(3, 2);
    table.GetColonne(0)->GetHeader().SetTitre("t");
    table.GetColonne(1)->GetHeader().SetTitre("V");
    table.GetColonne(0)->GetCellule(0)->SetValeur(0);
    table.GetColonne(1)->GetCellule(0)->SetValeur(1.25);
    table.GetColonne(0)->GetCellule(1)->SetTexte("1");
    // Numbers are written with three decimals, while text is copied as it stands. Empty cells keep
    // their tab, so all three rows have two fields, and each line ends with CR LF, the last one
    // included.
    EXPECT_EQ(TexteExport(table), "t\tV\r\n0.000\t1.250\r\n1\t\r\n\t\r\n");
    DaoTempDir dir;
    const std::string chemin = dir.Path("export.txt").string();
    std::string erreur;
    ASSERT_TRUE(ExporteTexte(chemin, table, erreur)) << erreur;
    std::ifstream f(chemin, std::ios::binary);
    // The extra parentheses around the first iterator are required: without them the line would
    // declare a function instead of a string.
    const std::string lu((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(lu, TexteExport(table));
    EXPECT_FALSE(ExporteTexte(dir.Path("absent/export.txt").string(), table, erreur));
    EXPECT_NE(erreur.find("absent"), std::string::npos);
}

// A tab or a line end inside a cell would move the cells after it when the text is read back (a field
// "1<TAB>2" imported from a comma-separated file came back as x = 1, y = 2, and its y was lost): the export
// names the cell and writes nothing.
TEST(ImportDonnees, ExportRefusesACellThatWouldSplit) {
    std::string import, erreur;
    ASSERT_TRUE(LitFichierImport(MOLVARIA_TEST_DATA_DIR "/spreadsheet/import-field-with-tab.csv", kImportTexte,
                                 import, erreur))
        << erreur;
    const ApercuImport apercu = LitTexteImport(import, false);
    std::vector<std::string> valeurs;
    // ClasseurDonnees expects one string per column with its values joined by "#", so the columns
    // of the preview are put back in that form.
    for (const auto& colonne : apercu.colonnes) {
        std::string v;
        for (std::size_t i = 0; i < colonne.size(); ++i)
            v += (i ? "#" : "") + colonne[i];
        valeurs.push_back(v);
    }
    const auto importe = ClasseurDonnees(apercu.titres, valeurs, {});
    // The first export case depends on this tab having survived the import, so the test stops here
    // if it has not.
    ASSERT_EQ(importe->GetAt(0)->GetColonne(0)->GetCellule(0)->GetTexte(), "1\t2");

    struct Cas {
        const char* nom;
        // The table is held by reference, so the workbook and both local tables must outlive the
        // array of cases.
        const CDataTable& table;
        const char* cellule;
    };
    CDataTable saut;
    saut.Reset(2, 2);
    saut.GetColonne(0)->GetHeader().SetTitre("t");
    saut.GetColonne(1)->GetHeader().SetTitre("V");
    saut.GetColonne(1)->GetCellule(1)->SetTexte("a\nb");
    CDataTable titre;
    titre.Reset(1, 1);
    titre.GetColonne(0)->GetHeader().SetTitre("t\t(s)");
    const Cas cas[] = {
        {"imported field with a tab", *importe->GetAt(0), "la cellule de la ligne 1 de la colonne 1 (« x »)"},
        {"typed line break", saut, "la cellule de la ligne 2 de la colonne 2 (« V »)"},
        {"title with a tab", titre, "le titre de la colonne 1 (« t\t(s) »)"},
    };
    DaoTempDir dir;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The case name becomes the file name, so it may only use characters that a file name
        // allows.
        const std::string chemin = dir.Path(std::string(c.nom) + ".txt").string();
        erreur.clear();
        EXPECT_FALSE(ExporteTexte(chemin, c.table, erreur));
        EXPECT_NE(erreur.find(c.cellule), std::string::npos) << erreur;
        EXPECT_FALSE(std::filesystem::exists(chemin));
    }
}

// What a text file cannot give back is named and nothing is written: a nul in a cell (the reader refuses the
// whole file as no text), a first title that does not start with a letter (the reader takes the title line
// for data, or refuses the file when that title is empty).
TEST(ImportDonnees, ExportImportCellsTheFileCannotHoldAreNamed) {
    struct Cas {
        const char* nom;
        std::string titre;
        // This must be a std::string built with its length, since a plain character pointer would
        // lose everything after the nul.
        std::string cellule;
        const char* nomme;
    };
    const Cas cas[] = {
        {"a nul in a cell", "t", std::string("a\0b", 3), "la cellule de la ligne 1 de la colonne 2 (« V »)"},
        {"an empty first title", "", "1", "le titre de la colonne 1 est vide"},
        {"a first title starting with a digit", "1/T", "1", "le titre de la colonne 1 (« 1/T »)"},
        {"a first title starting with a blank", " t", "1", "le titre de la colonne 1 («  t »)"},
    };
    DaoTempDir dir;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CDataTable table;
        // The tested title goes into the first column and the tested cell into the second, whose
        // title "V" is valid, so each case has only one reason to be refused.
        table.Reset(1, 2);
        table.GetColonne(0)->GetHeader().SetTitre(c.titre);
        table.GetColonne(1)->GetHeader().SetTitre("V");
        table.GetColonne(1)->GetCellule(0)->SetTexte(c.cellule);
        const std::string chemin = dir.Path(std::string(c.nom) + ".txt").string();
        std::string erreur;
        EXPECT_FALSE(ExporteTexte(chemin, table, erreur));
        EXPECT_NE(erreur.find(c.nomme), std::string::npos) << erreur;
        EXPECT_FALSE(std::filesystem::exists(chemin));
    }
}
