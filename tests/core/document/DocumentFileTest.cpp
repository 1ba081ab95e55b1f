/*
 * Builds documents by hand and in code, sends them through saving, opening and the recovery copy,
 * and checks what comes back from bytes, texts, messages and view hints. Expected bytes come from
 * an independent builder, from a stored golden file, or from a second archive of the same
 * document. The fixture records messages, hints and frame calls, so a test clears those records
 * before the step it measures. Failure tests take a snapshot first, provoke the failure, then
 * compare: a refused open must leave the document unchanged, and a refused save must leave the
 * file unchanged. Later tests cover links, permissions, long names and other holders of the file,
 * with a second document or a forked process playing the other program.
 */
#include "DocumentTestSupport.h"

#include "core/drawing/ActionManager.h"
#include "core/document/MolvariaDoc.h"
#include "core/drawing/Action.h"
#include "core/drawing/DrawObj.h"
#include "core/graph2d/DataCourbe.h"
#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/GoldenBytes.h"
#include "core/platform/ArchiveBytes.h"
#include "core/platform/CompoundFile.h"
#include "core/platform/Exceptions.h"
#include "core/platform/FileIO.h"
#include "core/platform/Message.h"
#include "core/spreadsheet/DataTableur.h"
#include "core/studies/crystal/Cristal.h"
#include "core/studies/spectro/Spectro.h"
#include "core/studies/thermo/equilibrium/Equilibre.h"
#include "core/studies/titration/Dosage.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace doctest;
using golden::Builder;

namespace {

// Lies in the test data folder, not in a temporary one: the golden test reads it, and with
// MOLVARIA_REGENERATE_GOLDEN set it overwrites it.
const std::string kGolden = std::string(MOLVARIA_TEST_DATA_DIR) + "/document/Complet.mvr";

// The current-simulation indexes as the file orders them, each slot holding its own study's type code
// so that a misplaced slot shows.
constexpr std::array<std::int32_t, 14> kIndexesArchive = {10, 14, 11, 12, 13, 20, 21,
                                                          30, 31, 32, 33, 50, 34, 40};

// Slots are set by name, so the order of this table has no effect on the file. The order in the
// file is the one in kIndexesArchive: for instance kIndexSimulation3D, last here with 50, is
// expected between 33 and 34 there. A new slot needs a value of its own in both tables, otherwise
// two swapped slots would go unnoticed.
void SetIndexesToTypeCodes(CMolvariaDoc& doc) {
    const std::pair<IndexSimulation, int> slots[] = {
        {kIndexDosage, 10},       {kIndexRepartition, 14}, {kIndexPotentielPH, 11}, {kIndexPile, 12},
        {kIndexCinRedox, 13},     {kIndexCinetique, 20},   {kIndexMecanisme, 21},   {kIndexEquilibre, 30},
        {kIndexEquilibres, 31},   {kIndexEllingham, 33},   {kIndexBinaire, 34},     {kIndexSpectro, 40},
        {kIndexCalorimetrie, 32}, {kIndexSimulation3D, 50}};
    // The document is filled through its public setter, so the comparison with kIndexesArchive
    // tests the writer's order and not a copy of it.
    for (const auto& [slot, value] : slots)
        doc.SetIndexSimulation(slot, value);
}

// The bytes a new crystal takes at the place it has in a new document's archive: after the workbook, whose
// classes and objects take the first entries of the archive's numbering. The workbook outlives the archive:
// the archive knows objects by address, and a crystal object at a freed workbook object's address would be
// written as a reference to it.
Bytes CristalBytesAfterANewWorkbook() {
    // One archive takes both objects, because the tags written for the crystal depend on how many
    // classes and objects were numbered before it. An archive of the crystal alone would give it
    // other numbers than it has in a document.
    CArchive ar;
    CDataTableur tableur(1);
    tableur.Serialize(ar);
    // Marks where the workbook's bytes end; what is cut out from here on is the crystal alone,
    // already numbered as if the workbook preceded it.
    const std::size_t start = ar.Position();
    CCristal cristal;
    cristal.Serialize(ar);
    const Bytes all = ar.TakeBuffer();
    return Bytes(all.begin() + static_cast<std::ptrdiff_t>(start), all.end());
}

// The items of the file that the tests vary. The defaults are those of a new document: no object
// number given out, empty texts, 14 unset indexes at -1, one page that is the current one, and the
// regular end marker. A test therefore changes just the field it is about, and the rest stays a
// valid file.
struct HandBuilt {
    std::int32_t version = 3;
    std::int32_t objectID = 0;
    std::int32_t studyCode = 0;
    std::string texte;
    std::vector<std::string> liste1;
    std::array<std::int32_t, 14> indexes = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::int32_t pages = 1;
    std::int32_t currentPage = 1;
    std::string marker = "Serial_end";
};

// A document holding no object, graph or simulation, written out item by item in the file order. Texts are
// ASCII.
Bytes HandBuiltDocument(const HandBuilt& d) {
    Builder b;
    // The version goes in here and also decides, at the end of this function, whether the pages,
    // embedded items and marker follow at all.
    b.text("Molvaria").i32(130).i32(d.version).i32(d.objectID).i32(d.studyCode).u32(0x00FFFFFF);
    b.count(0);        // drawing objects
    b.count(0).i32(1); // graphs, then their list's version
    // The workbook: one sheet "Table" of 5 columns of 20 cells never set. Numbering: 1 the sheet's class,
    // 2 the sheet, 3 the column class, 4 the first column, 5 the cell class.
    b.count(1).newClass("CDataTable");
    // This 5 and the 20 below are repeated after the columns as the sheet's dimensions, in the
    // order rows then columns; the two places have to agree.
    b.count(5);
    // A class is spelled out by name the first time and referred to by its number afterwards.
    // Objects take numbers from the same sequence, but the numbers of the two classes are fixed by
    // the first column and its first cell, so 3 and 5 stay right for the remaining 4 columns and
    // 99 cells.
    for (int colonne = 0; colonne < 5; ++colonne) {
        if (colonne == 0)
            b.newClass("CColonneTableur");
        else
            b.classRef(3);
        b.count(20);
        for (int ligne = 0; ligne < 20; ++ligne) {
            // The cell class is met inside the first column, so it is the cell at row 0 of column
            // 0 that introduces it. Testing the row alone would spell the class out again in each
            // column and shift the numbering.
            if (colonne == 0 && ligne == 0)
                b.newClass("CCellule");
            else
                b.classRef(5);
            b.i32(1).i32(0).i32(0).i32(0).text("").f64(0.0);
        }
        b.i32(1);
        b.i32(1).text("").i32(0).i32(0).text("").text(""); // header
        b.text("0.###").i32(0);
    }
    b.i32(1).text("Table").i32(20).i32(5);
    b.i32(1); // the workbook's version
    b.text(d.texte);
    // The count is a 16-bit item here, so the cast would wrap for a list of 65,536 texts or more;
    // the tests use a handful.
    b.count(static_cast<std::uint16_t>(d.liste1.size()));
    for (const auto& t : d.liste1)
        b.text(t);
    b.count(0);
    for (std::int32_t index : d.indexes)
        b.i32(index);
    // Three lists of the same shape follow one another: the current, the memorised and the 3D
    // simulations.
    for (int tableau = 0; tableau < 3; ++tableau)
        b.count(0).i32(1).i32(0); // no simulation, version, id counter
    // The one part not written out item by item: it comes from the crystal's own writer, so a
    // change in the crystal's layout does not show up in a comparison with these bytes.
    b.bytes(CristalBytesAfterANewWorkbook());
    // A version 1 file ends with the crystal. From version 2 on, the page count, the current page,
    // the embedded items and the end marker are added, and the tests expect the same tail for any
    // later version number.
    if (d.version >= 2) {
        b.i32(d.pages).i32(d.currentPage);
        b.count(0); // embedded items
        b.text(d.marker);
    }
    return b.get();
}

// Every item of the file holds something.
void FillComplete(CMolvariaDoc& doc) {
    // Comes first because the objects below are put on pages 1 and 2, which must exist before
    // GoToPage can lead there.
    doc.SetPageCount(3);
    // Moves the object number counter to 41, a value that ExpectComplete looks for. Adding the two
    // drawing objects below leaves it there, so they do not draw numbers from it themselves.
    for (int i = 0; i < 41; ++i)
        doc.NewObjectID();
    doc.SetCurrentStudyCode(kTypeDosage);
    doc.SetCouleurPapier(RGB(250, 240, 230));

    // An object lands on the page that is current when it is added: this one on page 1, the next
    // on page 2. The document is then left on page 2, which is the current page ExpectComplete
    // wants back.
    doc.GoToPage(1);
    doc.AddObject(std::make_unique<CDrawGraphe>(CRect(100, 900, 800, 200), 0));
    doc.GoToPage(2);
    // The fields get values that differ from one another, so that two fields swapped between
    // writing and reading would be noticed. The fill colour has its top bit set and the arrow
    // style exceeds 127, which shows a value read back with the wrong sign or width.
    auto cadre = std::make_unique<CDrawGraphe>(CRect(50, 500, 400, 100), 1);
    cadre->m_picturePath = "fond d'écran.png";
    cadre->m_fillKind = 2;
    cadre->m_transparency = 40;
    cadre->m_fillColour = 0x80FF0000;
    cadre->m_endArrowStyle = 242;
    cadre->m_linkId = 7;
    cadre->m_ownerGraphId = 0;
    cadre->m_roundness = CPoint(8, 12);
    doc.AddObject(std::move(cadre));

    CDataGraphe& premier = doc.AddGraphe(0);
    premier.SetTitre("Dosage de l'acide éthanoïque");
    // One curve of three points; the check on reading is that its first segment still counts 3.
    premier.m_courbes.Add(std::make_unique<CDataCourbe>(std::vector<double>{0.0, 10.0, 20.0},
                                                        std::vector<double>{2.9, 4.75, 11.2}, 0));
    doc.AddGraphe(1);

    CDataTable& table = *doc.GetTable();
    // Three rows by two columns replace the default sheet. The first column holds two numbers and
    // a text, while the third cell of the second column stays unset, so filled, textual and empty
    // cells all pass through the file.
    table.Reset(3, 2);
    table.SetNom("Mesures");
    CColonneTableur& volume = *table.GetColonne(0);
    volume.GetHeader().SetTitre("V (mL)");
    // One column is given the abscissa role and the other the ordinate role; ExpectComplete then
    // counts one curve for graph 0 in the sheet read back.
    volume.GetHeader().SetRole(CHeaderTableur::kAbscisse);
    volume.GetCellule(0)->SetValeur(0.0);
    volume.GetCellule(1)->SetValeur(10.5);
    volume.GetCellule(2)->SetTexte("fin");
    // The first argument is the row: the cell at index 2 must answer 2 to GetLigne() after
    // reading. The position is stored data of the cell and is set by hand here.
    for (int i = 0; i < 3; ++i)
        volume.GetCellule(i)->SetPosition(i, 0);
    CColonneTableur& ph = *table.GetColonne(1);
    ph.GetHeader().SetTitre("pH");
    ph.GetHeader().SetRole(CHeaderTableur::kOrdonnee);
    ph.GetHeader().SetFonction("=-log(C)");
    ph.GetHeader().SetResultat("OK");
    ph.SetAlignement(CColonneTableur::kDroite);
    ph.SetFormat("0.00");
    ph.GetCellule(0)->SetValeur(2.9);
    ph.GetCellule(1)->SetValeur(4.75);

    // The long dash and the ligature, like the euro sign in the second list, exist in Windows-1252
    // but not in Latin-1. A conversion that confused the two would lose them while accented
    // letters still came through.
    doc.SetTexte("Compte rendu – œuvre collective");
    doc.GetListeTextes1() = {"a = 1,5", "pH = 4,75"};
    doc.GetListeTextes2() = {"5 €"};
    SetIndexesToTypeCodes(doc);

    auto dosage = std::make_unique<CDosage>();
    dosage->SetNom("Dosage 1");
    dosage->m_v0 = 12.5;
    dosage->m_calculsPoints = {"pH=7"};
    // Ids are given out from 0: this study takes 0 and the crystal below takes 1, which leaves the
    // counter at 2. ExpectComplete checks both the second id and the counter.
    dosage->SetID(doc.NewSimulationID());
    doc.GetSimulationsCourantes().Add(std::move(dosage));
    auto cuivre = std::make_unique<CCristal>();
    cuivre->SetNom("Cuivre");
    cuivre->SetID(doc.NewSimulationID());
    doc.GetSimulationsCourantes().Add(std::move(cuivre));
    // A plain CSimulation, where the current list holds derived studies: the lists must restore
    // both the derived classes and the base class, with the type code as the base object's only
    // sign of its study.
    auto memoire = std::make_unique<CSimulation>();
    memoire->SetType(kTypeRepartition);
    memoire->SetNom("Répartition");
    memoire->SetIndexMemoire(0);
    doc.GetSimulationsMemorisees().Add(std::move(memoire));
    auto surface = std::make_unique<CSimulation>();
    surface->SetType(kTypeCinetique);
    surface->SetNom("Cinétique");
    doc.GetSimulations3D().Add(std::move(surface));
    doc.GetCristal().SetNom("NaCl");

    // The first item contains a zero byte and 0xFF, so handling it as text would damage it; the
    // second is empty and must still come back as an item. Their order is not alphabetical, and
    // ExpectComplete compares the list in this order, whatever order the storages have.
    doc.AddEmbeddedItem({"Objet 1", {0x00, 0x01, 0xFE, 0xFF}});
    doc.AddEmbeddedItem({"Image", {}});
}

// What FillComplete put in, checked on a document read back.
void ExpectComplete(const CMolvariaDoc& doc) {
    // The ASSERT checks in here end this helper and not the test that called it, so a caller goes
    // on with its own checks after a failure. They guard the casts and list accesses that follow
    // them.
    EXPECT_EQ(doc.GetObjectIDCounter(), 41);
    EXPECT_EQ(doc.GetCurrentStudyCode(), kTypeDosage);
    EXPECT_EQ(doc.GetCouleurPapier(), RGB(250, 240, 230));
    EXPECT_EQ(doc.GetPageCount(), 3);
    EXPECT_EQ(doc.GetCurrentPage(), 2);

    ASSERT_EQ(doc.GetObjects().size(), 2u);
    const auto* cadre = dynamic_cast<const CDrawGraphe*>(doc.GetObjects()[1].get());
    ASSERT_NE(cadre, nullptr);
    // The link to the document is an address and cannot come from the file: the reader has to set
    // it to the document being filled, not leave it null or pointing at the one that wrote.
    EXPECT_EQ(cadre->m_document, &doc);
    EXPECT_EQ(cadre->m_grapheNumber, 1);
    EXPECT_EQ(cadre->m_position, CRect(50, 500, 400, 100));
    EXPECT_EQ(cadre->m_page, 2);
    EXPECT_EQ(cadre->m_picturePath, "fond d'écran.png");
    EXPECT_EQ(cadre->m_transparency, 40);
    EXPECT_EQ(cadre->m_fillColour, 0x80FF0000u);
    EXPECT_EQ(cadre->m_endArrowStyle, 242);
    EXPECT_EQ(cadre->m_linkId, 7);
    EXPECT_EQ(cadre->m_ownerGraphId, 0);
    EXPECT_EQ(cadre->m_roundness, CPoint(8, 12));
    EXPECT_EQ(doc.GetObjects()[0]->m_page, 1);

    ASSERT_EQ(doc.GetGrapheCount(), 2);
    const CDataGraphe& premier = *doc.GetDispatchGraphe().GetAt(0);
    EXPECT_EQ(premier.GetTitre(), "Dosage de l'acide éthanoïque");
    ASSERT_EQ(premier.m_courbes.GetSize(), 1);
    EXPECT_EQ(premier.m_courbes[0].m_segments[0].GetCount(), 3);
    EXPECT_EQ(doc.GetDispatchGraphe().GetAt(1)->m_numero, 1);

    const CDataTable& table = *doc.GetTableur().GetAt(0);
    EXPECT_EQ(table.GetNom(), "Mesures");
    EXPECT_EQ(table.GetColonne(0)->GetHeader().GetTitre(), "V (mL)");
    EXPECT_EQ(table.GetColonne(0)->GetCellule(1)->GetValeur(), 10.5);
    EXPECT_EQ(table.GetColonne(0)->GetCellule(2)->GetTexte(), "fin");
    EXPECT_EQ(table.GetColonne(0)->GetCellule(2)->GetLigne(), 2);
    EXPECT_EQ(table.GetColonne(1)->GetHeader().GetFonction(), "=-log(C)");
    EXPECT_EQ(table.GetColonne(1)->GetFormat(), "0.00");
    EXPECT_EQ(table.GetNbCourbes(0), 1);

    EXPECT_EQ(doc.GetTexte(), "Compte rendu – œuvre collective");
    EXPECT_EQ(doc.GetListeTextes1(), (std::vector<std::string>{"a = 1,5", "pH = 4,75"}));
    EXPECT_EQ(doc.GetListeTextes2(), std::vector<std::string>{"5 €"});
    EXPECT_EQ(doc.GetIndexSimulation(kIndexCalorimetrie), 32);
    EXPECT_EQ(doc.GetIndexSimulation(kIndexSimulation3D), 50);
    EXPECT_EQ(doc.GetIndexSimulation(kIndexSpectro), 40);

    ASSERT_EQ(doc.GetSimulationsCourantes().GetSize(), 2);
    EXPECT_EQ(doc.GetSimulationsCourantes().GetAt(0)->GetNom(), "Dosage 1");
    const auto* dosage = dynamic_cast<const CDosage*>(doc.GetSimulationsCourantes().GetAt(0));
    ASSERT_NE(dosage, nullptr);
    EXPECT_EQ(dosage->m_v0, 12.5);
    EXPECT_EQ(dosage->m_calculsPoints, std::vector<std::string>{"pH=7"});
    // The cast shows that the crystal came back as its own class; a name comparison alone would
    // also pass for a base object carrying that name.
    EXPECT_NE(dynamic_cast<const CCristal*>(doc.GetSimulationsCourantes().GetAt(1)), nullptr);
    EXPECT_EQ(doc.GetSimulationsCourantes().GetAt(1)->GetID(), 1);
    EXPECT_EQ(doc.GetSimulationsCourantes().GetCompteurId(), 2);
    EXPECT_EQ(doc.GetSimulationsMemorisees().GetAt(0)->GetNom(), "Répartition");
    EXPECT_EQ(doc.GetSimulations3D().GetAt(0)->GetType(), kTypeCinetique);
    EXPECT_EQ(doc.GetCristal().GetNom(), "NaCl");

    EXPECT_EQ(doc.GetEmbeddedItems(),
              (std::vector<CompoundItem>{{"Objet 1", {0x00, 0x01, 0xFE, 0xFF}}, {"Image", {}}}));
}

// A document with one of everything, kept small so that each of its cut points can be tried.
void FillSmall(CMolvariaDoc& doc) {
    // The sheet is cut down to one cell because FailedOpenKeepsDocumentAtEveryCut opens the file
    // once for each of its bytes, in two formats. A default sheet of 100 cells would multiply that
    // work without adding a new kind of item.
    doc.AddObject(std::make_unique<CDrawGraphe>(CRect(0, 10, 10, 0), 0));
    doc.AddGraphe(0);
    doc.GetTable()->Reset(1, 1);
    doc.SetTexte("t");
    doc.GetListeTextes1() = {"a"};
    doc.GetSimulationsCourantes().Add(std::make_unique<CSimulation>());
    doc.AddEmbeddedItem({"Objet 1", {9, 8, 7}});
}

// What a failed save shows: the general text, then the file and the reason.
std::string WriteFailure(const std::string& path, const std::string& reason) {
    // Tests compare this with the whole message, so the path must be the one handed to the save,
    // such as the name of a link and not the file it leads to.
    return "Erreur dans l'écriture des données sur le fichier spécifié\nImpossible d'enregistrer le fichier "
           "« " +
           path + " » : " + reason;
}

// The document is declared last, so it is built after the profile, the recorders and the folder,
// and destroyed before them. Anything it reports while it lives finds its recorder in place.
class DocumentFileTest : public ::testing::Test {
protected:
    DocumentFileTest() {
        doc.AddObserver(&view);
        doc.SetFrame(&frame);
        // Marks start-up as finished. With 1, or with no value at all, opening a file does not
        // show its study's page in the frame, as StudyPageShownAfterReadingOutsideStartUp checks.
        profile.Get().WriteInt("util", "ininit", 0);
    }
    ~DocumentFileTest() override { doc.RemoveObserver(&view); }

    // The document holds something that a failed open must not leave behind.
    void FillBefore() {
        // Adds to what the document already holds, so repeated calls make it grow. That does no
        // harm in the failure tests, which compare with a snapshot taken just before each open and
        // not with fixed contents.
        FillSmall(doc);
        doc.SetModifiedFlag(true);
        // Messages and hints caused by the filling are dropped, so that what is recorded
        // afterwards comes from the open under test.
        messages.Clear();
        view.hints.clear();
    }

    ProfileScope profile;
    MessageRecorder messages;
    RecordingObserver view;
    RecordingFrame frame;
    TempFolder folder;
    CMolvariaDoc doc;
};

// The sole difference from the defaults of HandBuilt is the index table, so this pins the whole
// layout of a new document: the header, the default sheet, the empty lists and the tail. A
// mismatch here with the golden test also failing points to a change of format.
TEST_F(DocumentFileTest, NewDocumentArchiveFollowsTheFileLayout) {
    SetIndexesToTypeCodes(doc);
    HandBuilt expected;
    expected.indexes = kIndexesArchive;
    EXPECT_EQ(ArchiveBytes(doc), HandBuiltDocument(expected));
}

TEST_F(DocumentFileTest, CompleteDocumentMatchesItsGoldenFile) {
    FillComplete(doc);
    const Bytes written = ArchiveBytes(doc);
    // Regeneration writes the file and then fails on purpose: FAIL() ends the test, so a run with
    // the variable set cannot be mistaken for a passed comparison.
    if (std::getenv("MOLVARIA_REGENERATE_GOLDEN")) {
        WriteFileAtomic(kGolden, written);
        FAIL() << kGolden
               << " written again: review the change and commit it, then run without "
                  "MOLVARIA_REGENERATE_GOLDEN";
    }
    // Declared outside the macro because the statement given to ASSERT_NO_THROW has a scope of its
    // own. A missing file makes ReadFileBytes throw, and the text after it then says how to create
    // the file.
    Bytes golden;
    ASSERT_NO_THROW(golden = ReadFileBytes(kGolden))
        << "missing golden file; MOLVARIA_REGENERATE_GOLDEN=1 writes it from this test";
    EXPECT_EQ(written, golden);

    // The second half goes the other way: the golden bytes are read, checked by value, and
    // archived again to the same bytes. Comparing bytes alone would miss an item that is written
    // well but read into the wrong place.
    CMolvariaDoc lu;
    ASSERT_TRUE(lu.OnOpenDocument(kGolden));
    EXPECT_TRUE(messages.Texts().empty());
    ExpectComplete(lu);
    EXPECT_EQ(ArchiveBytes(lu), golden);
}

TEST_F(DocumentFileTest, SavedDocumentIsACompoundFileWithItsItemsInStorages) {
    CUndoManager undo;
    // The undo manager is shared by the whole program, so the previous one is kept and put back at
    // the end; otherwise the pointer would still lead to this local object after the test.
    CUndoManager* previous = SetUndoManager(&undo);
    FillComplete(doc);
    const Bytes plain = ArchiveBytes(doc);
    undo.RegisterTarget(doc.GetUndoTarget(), 25, {});
    // Gives the save something to empty: without an action in the stack, the later check that
    // nothing can be undone would hold even if the save left the history alone.
    undo.AddAction(doc.GetUndoTarget(), std::make_unique<CAction>(doc.GetUndoTarget(), true, 0));
    view.hints.clear();
    const std::string path = folder.Path("étude.mvr");

    ASSERT_TRUE(doc.OnSaveDocument(path));
    EXPECT_EQ(view.hints, std::vector<int>{kHintAvantSauvegarde});
    EXPECT_FALSE(undo.CanUndo(doc.GetUndoTarget(), 1));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), path);

    // Reads the file below the level of the document, to see that it really is a compound file and
    // that the items sit in storages, which opening it through a document would not reveal.
    const DocumentFileContents contents = ReadDocumentFile(path);
    EXPECT_TRUE(contents.compound);
    // The compound file lists its storages in its own order.
    auto sorted = [](std::vector<CompoundItem> items) {
        std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
        return items;
    };
    EXPECT_EQ(sorted(contents.items), sorted(doc.GetEmbeddedItems()));

    undo.AddAction(doc.GetUndoTarget(), std::make_unique<CAction>(doc.GetUndoTarget(), true, 0));
    CMolvariaDoc lu;
    lu.AddObserver(&view);
    view.hints.clear();
    ASSERT_TRUE(lu.OnOpenDocument(path));
    // The order matters to the views: they are told to clear themselves before they are told that
    // a document has been opened.
    EXPECT_EQ(view.hints, (std::vector<int>{kHintEffacement, kHintOuverture}));
    lu.RemoveObserver(&view);
    ExpectComplete(lu);
    EXPECT_EQ(ArchiveBytes(lu), plain);
    EXPECT_EQ(lu.GetPathName(), path);
    EXPECT_EQ(lu.GetFolder(), folder.Root().string());
    EXPECT_FALSE(lu.IsModified());
    EXPECT_TRUE(messages.Texts().empty());
    SetUndoManager(previous);
}

TEST_F(DocumentFileTest, OpeningEmptiesTheUndoStacks) {
    CUndoManager undo;
    CUndoManager* previous = SetUndoManager(&undo);
    const std::string path = folder.Path("doc.mvr");
    ASSERT_TRUE(doc.OnSaveDocument(path));
    doc.OnNewDocument();
    undo.AddAction(doc.GetUndoTarget(), std::make_unique<CAction>(doc.GetUndoTarget(), true, 0));
    // Confirms that there is an action to lose, so the same question answered with no after the
    // opening is due to the opening.
    ASSERT_TRUE(undo.CanUndo(doc.GetUndoTarget(), 1));
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_FALSE(undo.CanUndo(doc.GetUndoTarget(), 1));
    SetUndoManager(previous);
}

TEST_F(DocumentFileTest, VersionOneFileOpensWithOnePage) {
    HandBuilt v1;
    v1.version = 1;
    v1.texte = "version 1";
    v1.liste1 = {"ligne"};
    v1.studyCode = kTypePile;
    const std::string path = folder.Path("ancien.mvr");
    WriteBytes(path, HandBuiltDocument(v1));
    // The document starts with three pages, page 3 current and one embedded item. A version 1 file
    // says nothing about these, so values left over from the previous document would show as 3
    // pages or a surviving item.
    doc.SetPageCount(3);
    doc.GoToPage(3);
    ASSERT_TRUE(doc.AddEmbeddedItem({"Objet 1", {1}}));

    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_EQ(doc.GetPageCount(), 1);
    EXPECT_EQ(doc.GetCurrentPage(), 1);
    EXPECT_TRUE(doc.GetEmbeddedItems().empty());
    EXPECT_EQ(doc.GetTexte(), "version 1");
    EXPECT_EQ(doc.GetListeTextes1(), std::vector<std::string>{"ligne"});
    EXPECT_EQ(doc.GetCurrentStudyCode(), kTypePile);
}

TEST_F(DocumentFileTest, LaterVersionsReadAsVersionThree) {
    // The files differ in the version number alone. The pages 4 and 3 are not defaults, so they
    // prove that the tail was read for version 2 as well as for an unknown 99.
    for (std::int32_t version : {2, 3, 4, 99}) {
        SCOPED_TRACE(version);
        HandBuilt later;
        later.version = version;
        later.pages = 4;
        later.currentPage = 3;
        later.texte = "suite";
        const std::string path = folder.Path("v.mvr");
        WriteBytes(path, HandBuiltDocument(later));
        ASSERT_TRUE(doc.OnOpenDocument(path));
        EXPECT_EQ(doc.GetPageCount(), 4);
        EXPECT_EQ(doc.GetCurrentPage(), 3);
        EXPECT_EQ(doc.GetTexte(), "suite");
    }
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(DocumentFileTest, PageNumbersOutsideTheDocumentAreBroughtBack) {
    struct Case {
        const char* name;
        std::int32_t pages, currentPage;
        int expectedPages, expectedCurrent;
    };
    // The page count is raised to at least 1, then the current page is brought between 1 and that
    // count. So page 5 of 2 becomes 2, page 0 of 2 becomes 1, and a file with no page opens on
    // page 1 of 1. None of these is treated as an unreadable file.
    const Case cases[] = {
        {"current page beyond the count", 2, 5, 2, 2},
        {"current page 0", 2, 0, 2, 1},
        {"no page", 0, 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HandBuilt d;
        d.pages = c.pages;
        d.currentPage = c.currentPage;
        const std::string path = folder.Path("pages.mvr");
        WriteBytes(path, HandBuiltDocument(d));
        ASSERT_TRUE(doc.OnOpenDocument(path));
        EXPECT_EQ(doc.GetPageCount(), c.expectedPages);
        EXPECT_EQ(doc.GetCurrentPage(), c.expectedCurrent);
    }
}

// What a study's page keeps beyond the study's layout goes after the end marker: the bytes up to the marker are
// those of the same document without it, which is all a reader that stops there reads, and it comes back on
// opening, for a current and a memorised study alike. Other bytes after the marker are left alone, as before.
TEST_F(DocumentFileTest, TypedBeforeDefinedPageTextsFollowTheEndMarker) {
    CDosage dosage;
    dosage.SetNom("Dosage");
    doc.SetDosage(dosage);
    // A copy with memory index 0 goes into the memorised list, so the same kind of study exists
    // twice. Each gets different page texts below, which would show texts attached to the wrong
    // one of the two.
    auto memoire = dosage.Clone();
    memoire->SetIndexMemoire(0);
    doc.AddStoredSimulation(*memoire);
    const Bytes sans = ArchiveBytes(doc);

    // The last text has a name and an empty value, and must come back as it is instead of being
    // dropped as blank.
    const std::vector<std::string> textes = {"capacite=139.3", "capaciteValeur=139.33333333333334", "vide="};
    const std::vector<std::string> textesMemoire = {"absorbance=1,2"};
    doc.GetSimulationsCourantes().GetAt(0)->SetTextesPage(textes);
    doc.GetSimulationsMemorisees().GetAt(0)->SetTextesPage(textesMemoire);
    const Bytes avec = ArchiveBytes(doc);
    ASSERT_GT(avec.size(), sans.size());
    // Checks the promise made to readers that stop at the marker: the longer archive begins with
    // exactly the bytes of the shorter one, so no earlier item, count or version changes because
    // page texts exist.
    EXPECT_TRUE(std::equal(sans.begin(), sans.end(), avec.begin()));

    const std::string path = folder.Path("textes.mvr");
    WriteBytes(path, avec);
    CMolvariaDoc lu;
    ASSERT_TRUE(lu.OnOpenDocument(path));
    ASSERT_NE(lu.GetStudy<CDosage>(KindSimulation::dosage), nullptr);
    EXPECT_EQ(lu.GetStudy<CDosage>(KindSimulation::dosage)->GetTextesPage(), textes);
    ASSERT_NE(lu.GetStoredSimulation(KindSimulation::dosage, 0), nullptr);
    EXPECT_EQ(lu.GetStoredSimulation(KindSimulation::dosage, 0)->GetTextesPage(), textesMemoire);
    EXPECT_EQ(ArchiveBytes(lu), avec);

    Bytes autres = sans;
    for (char c : std::string("\x05autre"))
        autres.push_back(static_cast<std::uint8_t>(c));
    WriteBytes(path, autres);
    CMolvariaDoc relu;
    ASSERT_TRUE(relu.OnOpenDocument(path));
    ASSERT_NE(relu.GetStudy<CDosage>(KindSimulation::dosage), nullptr);
    EXPECT_TRUE(relu.GetStudy<CDosage>(KindSimulation::dosage)->GetTextesPage().empty());
    EXPECT_TRUE(messages.Texts().empty());

    // Page texts cut short (a copy stopped mid-write) cost them alone: the studies open, with the warning a
    // damaged end gives.
    for (const std::size_t coupe : {std::size_t{1}, std::size_t{12}, avec.size() - sans.size() - 12}) {
        SCOPED_TRACE(coupe);
        messages.Clear();
        // The bytes are taken off the end. The first two cuts lose 1 and 12 bytes; the third
        // removes everything after the first 12 bytes of the added part, so both a nearly whole
        // and a barely begun record are tried.
        WriteBytes(path, Bytes(avec.begin(), avec.end() - static_cast<std::ptrdiff_t>(coupe)));
        CMolvariaDoc abime;
        ASSERT_TRUE(abime.OnOpenDocument(path));
        ASSERT_NE(abime.GetStudy<CDosage>(KindSimulation::dosage), nullptr);
        EXPECT_EQ(abime.GetStudy<CDosage>(KindSimulation::dosage)->GetNom(), "Dosage");
        ASSERT_NE(abime.GetStoredSimulation(KindSimulation::dosage, 0), nullptr);
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Problème d'interprétation du contenu du fichier"});
    }
}

// An older file's indicator study has no id (-1) and its graph names it by -1, as it names any other study
// without one (here two equilibria): the study takes an id at reading, the one its graph names, and redrawing the
// graph gives the indicator's five curves back, not the equilibria's.
TEST_F(DocumentFileTest, LessonPrepOlderStudyWithoutAnIdKeepsItsGraph) {
    ASSERT_TRUE(doc.OnOpenDocument(std::string(MOLVARIA_TEST_DATA_DIR) + "/document/RecuperationIndicateur.mvr"));
    const CSimulation* indicateur = doc.GetSimulation(KindSimulation::spectro);
    ASSERT_NE(indicateur, nullptr);
    // A valid id is 0 or more. The graph must name this id and must no longer name -1, because -1
    // would also match the other studies without an id when the curves are made again.
    EXPECT_GE(indicateur->GetID(), 0);
    const CDataGraphe& graphe = *doc.GetGrapheAt(0);
    EXPECT_TRUE(graphe.HasSimulation(indicateur->GetID()));
    EXPECT_FALSE(graphe.HasSimulation(-1));
    doc.ReplotGraphe(0);
    ASSERT_EQ(graphe.m_courbes.GetSize(), 5);
    EXPECT_EQ(graphe.m_courbes[0].GetLegende().GetNom(), "acide");
    for (int i = 0; i < graphe.m_courbes.GetSize(); ++i)
        EXPECT_EQ(graphe.m_courbes[i].m_segments[0].GetCount(), 3) << i;
    // What the reading gave is what a save writes and the next reading reads.
    const std::string chemin = folder.Path("Indicateur.mvr");
    ASSERT_TRUE(doc.OnSaveDocument(chemin));
    CMolvariaDoc relu;
    ASSERT_TRUE(relu.OnOpenDocument(chemin));
    // Equal bytes show that the repair is stable: the id given at the first reading is stored, and
    // the second reading does not hand out another.
    EXPECT_EQ(ArchiveBytes(relu), ArchiveBytes(doc));
}

// A copy stopped at any byte of the page texts, inside their record's marker too, opens with every study and
// the warning a damaged end gives; the whole record and the file without it open without a word.
TEST_F(DocumentFileTest, DamagedMarkerWarnsAtEveryCut) {
    CDosage dosage;
    dosage.SetNom("Dosage");
    doc.SetDosage(dosage);
    const Bytes sans = ArchiveBytes(doc);
    doc.GetSimulationsCourantes().GetAt(0)->SetTextesPage({"absorbance=1,2", "lambda=500"});
    const Bytes avec = ArchiveBytes(doc);
    ASSERT_GT(avec.size(), sans.size() + 12);
    const std::string path = folder.Path("coupe.mvr");
    // The bound is included: at 0 the file ends right after the end marker, and at the full
    // difference it is the whole record. Those two are complete files and must open silently; each
    // length between them is a damaged one that warns but still opens.
    for (std::size_t garde = 0; garde <= avec.size() - sans.size(); ++garde) {
        SCOPED_TRACE(garde);
        messages.Clear();
        WriteBytes(path, Bytes(avec.begin(), avec.begin() + static_cast<std::ptrdiff_t>(sans.size() + garde)));
        CMolvariaDoc lu;
        ASSERT_TRUE(lu.OnOpenDocument(path));
        ASSERT_NE(lu.GetStudy<CDosage>(KindSimulation::dosage), nullptr);
        EXPECT_EQ(lu.GetStudy<CDosage>(KindSimulation::dosage)->GetNom(), "Dosage");
        const bool entier = garde == 0 || garde == avec.size() - sans.size();
        EXPECT_EQ(messages.Texts(), entier ? std::vector<std::string>{}
                                           : std::vector<std::string>{"Problème d'interprétation du contenu du fichier"});
    }
}

// A page text naming a row its page does not have (the spectro page's samples, the calorimetry page's species)
// comes from a damaged file: it is left out, the others are kept, and the document opens with the warning a
// damaged file gets. Rows within the pages' limits open without a word.
TEST_F(DocumentFileTest, PageTextsBoundedToTheirPagesRows) {
    // For each page, the texts put into the file and the texts expected from reading it. Where the
    // two lists differ, a row was refused.
    struct Case {
        const char* nom;
        std::vector<std::string> spectro, calorimetrie;
        std::vector<std::string> spectroLu, calorimetrieLu;
    };
    const std::vector<std::string> dansLesLimites = {"lambda=500", "concentration0=0,01", "dilution999=2"};
    const std::vector<std::string> calorimetrie = {"onglet=1", "quantite0=1", "quantiteFin5=0,5",
                                                   "quantiteInerte=2"};
    // The limits can be read from the cases: sample rows run from 0 to 999, so dilution999 stays
    // and dilution1000 goes; species rows run from 0 to 5, so quantiteFin5 stays and quantite6
    // goes. A number of twenty digits must be refused, not wrapped into a valid row. Names without
    // a row number, such as lambda or quantiteInerte, are kept.
    const Case cases[] = {
        {"within the limits", dansLesLimites, calorimetrie, dansLesLimites, calorimetrie},
        {"a sample row past the table", {"lambda=500", "concentration100000000=1", "dilution1000=2", "dilution1=3"},
         calorimetrie, {"lambda=500", "dilution1=3"}, calorimetrie},
        {"a row beyond the int range", {"concentration99999999999999999999=1", "concentration3=1"}, calorimetrie,
         {"concentration3=1"}, calorimetrie},
        {"a species row past the six shown", dansLesLimites, {"quantite6=1", "quantite2=3", "quantiteFin7=1"},
         dansLesLimites, {"quantite2=3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        // The out-of-range texts are set directly on the studies and reach the file, so it is the
        // reading that leaves them out and warns.
        CMolvariaDoc ecrit;
        CSpectro spectro;
        spectro.SetTextesPage(c.spectro);
        ecrit.SetSpectro(spectro);
        CEquilibre equilibre;
        // The calorimetry study is an equilibrium study told apart by this type code, and the type
        // is set before the study is handed to the document.
        equilibre.SetType(kTypeCalorimetrie);
        equilibre.SetTextesPage(c.calorimetrie);
        ecrit.SetCalorimetrie(equilibre);
        const std::string path = folder.Path("textes.mvr");
        WriteBytes(path, ArchiveBytes(ecrit));
        messages.Clear();
        CMolvariaDoc lu;
        ASSERT_TRUE(lu.OnOpenDocument(path));
        ASSERT_NE(lu.GetStudy<CSpectro>(KindSimulation::spectro), nullptr);
        ASSERT_NE(lu.GetStudy<CEquilibre>(KindSimulation::calorimetrie), nullptr);
        EXPECT_EQ(lu.GetStudy<CSpectro>(KindSimulation::spectro)->GetTextesPage(), c.spectroLu);
        EXPECT_EQ(lu.GetStudy<CEquilibre>(KindSimulation::calorimetrie)->GetTextesPage(), c.calorimetrieLu);
        // The warning is expected exactly when one of the two pages lost a text, and once for the
        // file, even when several rows were refused.
        const bool limites = c.spectro == c.spectroLu && c.calorimetrie == c.calorimetrieLu;
        EXPECT_EQ(messages.Texts(), limites ? std::vector<std::string>{}
                                            : std::vector<std::string>{"Problème d'interprétation du contenu du fichier"});
    }
}

TEST_F(DocumentFileTest, WrongEndMarkerKeepsTheData) {
    HandBuilt d;
    d.texte = "gard\xE9"; // Windows-1252, as the hand-built bytes hold it
    // Same length and letters as the real marker, with the case changed: the comparison is exact.
    // By the time the marker is read everything else is already in, so the open succeeds with a
    // warning, keeps the data and takes the file's name.
    d.marker = "Serial_END";
    const std::string path = folder.Path("marqueur.mvr");
    WriteBytes(path, HandBuiltDocument(d));
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Problème d'interprétation du contenu du fichier"});
    EXPECT_EQ(doc.GetTexte(), "gardé");
    EXPECT_EQ(doc.GetPathName(), path);
}

TEST_F(DocumentFileTest, StudyPageShownAfterReadingOutsideStartUp) {
    // The optional distinguishes a value of 0 from no value at all, which the program treats as
    // start-up still going on.
    struct Case {
        const char* name;
        std::optional<int> ininit;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {"after start-up", 0, {kTypeCinetique}},
        {"during start-up", 1, {}},
        {"no value: as during start-up", std::nullopt, {}},
    };
    HandBuilt d;
    d.studyCode = kTypeCinetique;
    const std::string path = folder.Path("page.mvr");
    WriteBytes(path, HandBuiltDocument(d));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh profile for each case. The fixture's own profile has the value 0, which would
        // otherwise answer in the case meant to have no value.
        ProfileScope own;
        if (c.ininit) own.Get().WriteInt("util", "ininit", *c.ininit);
        frame.studyPages.clear();
        ASSERT_TRUE(doc.OnOpenDocument(path));
        // The page code is stored in the profile in all three cases; what start-up holds back is
        // the call to the frame.
        EXPECT_EQ(own.Get().GetInt("util", "page", -1), kTypeCinetique);
        EXPECT_EQ(frame.studyPages, c.shown);
    }
}

// A failed reading leaves the open document as it was (contents, name, unsaved changes and undo history; the
// views hear nothing) and says so once.
void ExpectFailedOpenKeepsDocument(CMolvariaDoc& doc, MessageRecorder& messages, RecordingObserver& view,
                                   const std::string& path) {
    // The archive serves as the snapshot, since it covers what a save would write; the name, the
    // modified flag and the undo state are kept apart because they are not in it. The caller must
    // come with no recorded message: the whole list is compared with the one expected text, and it
    // is cleared at the end so the helper can be called in a loop.
    const Bytes before = ArchiveBytes(doc);
    const std::string name = doc.GetPathName();
    const bool modified = doc.IsModified();
    // There may be no undo manager, as in the test of the cuts; both answers are then false and
    // the comparison still holds.
    CUndoManager* undo = GetUndoManager();
    const bool canUndo = undo && undo->CanUndo(doc.GetUndoTarget(), 1);
    view.hints.clear();
    EXPECT_FALSE(doc.OnOpenDocument(path));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Erreur dans la lecture des données dans le fichier "
                                                         "spécifié « " + path + " »"});
    EXPECT_EQ(ArchiveBytes(doc), before);
    EXPECT_EQ(doc.GetPathName(), name);
    EXPECT_EQ(doc.IsModified(), modified);
    EXPECT_EQ(undo && undo->CanUndo(doc.GetUndoTarget(), 1), canUndo);
    EXPECT_TRUE(view.hints.empty());
    messages.Clear();
}

TEST_F(DocumentFileTest, FailedOpenKeepsDocumentAtEveryCut) {
    FillSmall(doc);
    const std::string path = folder.Path("doc.mvr");
    ASSERT_TRUE(doc.OnSaveDocument(path));
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // Both formats a document can be opened from. A cut compound file can fail in its own
    // structure before any item is read, while a cut plain archive fails inside the items.
    const Case cases[] = {{"plain archive", ArchiveBytes(doc)}, {"compound file", ReadFileBytes(path)}};
    const std::string cut = folder.Path("coupe.mvr");
    // Filled once: a failed open changes nothing, so every cut finds the same document.
    FillBefore();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with an empty file and stops one byte short of the whole, since the complete file
        // would open.
        for (std::size_t n = 0; n < c.bytes.size(); ++n) {
            SCOPED_TRACE(n);
            WriteBytes(cut, Bytes(c.bytes.begin(), c.bytes.begin() + static_cast<std::ptrdiff_t>(n)));
            ExpectFailedOpenKeepsDocument(doc, messages, view, cut);
            // Stops at the first bad cut. A broken reader would otherwise fail for each following
            // byte and bury the one that matters.
            if (HasFailure()) return;
        }
    }
}

// Writes over the first occurrence in place, without moving what follows. The new text should have
// the length of the old one, as CDataGraphe and CSimulation do with 11 letters each, so that
// stored lengths and offsets stay true. A longer text overwrites what comes after it and must fit,
// as Bonjour does within 40 spaces.
Bytes Replaced(Bytes bytes, const std::string& from, const std::string& to) {
    const auto it = std::search(bytes.begin(), bytes.end(), from.begin(), from.end(),
                                [](std::uint8_t b, char c) { return b == static_cast<std::uint8_t>(c); });
    // A text that is not there fails the test instead of passing silently with unaltered bytes,
    // which would then be a valid document.
    EXPECT_NE(it, bytes.end()) << from;
    if (it != bytes.end()) std::copy(to.begin(), to.end(), it);
    return bytes;
}

// Storage and stream names are UTF-16 in a compound file's directory.
std::string Utf16(const std::string& ascii) {
    // Works for ASCII alone: each letter is followed by a zero byte, low byte first, so the 8
    // letters of Contents become 16 bytes. This also keeps the search away from the same name held
    // as single bytes inside the archive.
    std::string out;
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

TEST_F(DocumentFileTest, FailedOpenKeepsDocumentOfFilesThatAreNotDocuments) {
    FillSmall(doc);
    const Bytes plain = ArchiveBytes(doc);
    const std::string saved = folder.Path("doc.mvr");
    ASSERT_TRUE(doc.OnSaveDocument(saved));
    const Bytes compound = ReadFileBytes(saved);
    Bytes schema = plain;
    // The schema follows the new-class tag of the first drawing class.
    const Bytes tag = Builder().newClass("CDrawGraphe", 0).get();
    const auto at = std::search(schema.begin(), schema.end(), tag.begin(), tag.end());
    ASSERT_NE(at, schema.end());
    // The tag takes the first two bytes, so index 2 is the low byte of the schema number, which
    // goes from 0 to 1 while the class name stays valid.
    at[2] = 1;

    struct Case {
        const char* name;
        Bytes bytes;
    };
    // The cases fail at different depths: not a known format at all, a compound file lacking its
    // main stream, an archive naming an item whose storage is gone, and archives whose classes are
    // unknown, of another schema, or known but of the wrong kind for the list. The outcome must be
    // the same one message each time.
    const Case cases[] = {
        {"empty file", {}},
        {"text file", Replaced(Bytes(40, ' '), "     ", "Bonjour")},
        {"picture", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0x0D, 'I', 'H', 'D', 'R'}},
        {"compound file without Contents", Replaced(compound, Utf16("Contents"), Utf16("Contenus"))},
        {"item storage missing", Replaced(compound, Utf16("Objet 1"), Utf16("Objet 2"))},
        {"unknown class", Replaced(plain, "CDrawGraphe", "CDrawGraphX")},
        {"drawing class with another schema", schema},
        {"graph list holding a simulation", Replaced(plain, "CDataGraphe", "CSimulation")},
    };
    CUndoManager undo;
    CUndoManager* previous = SetUndoManager(&undo);
    doc.OnNewDocument();
    const std::string path = folder.Path("autre.mvr");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FillBefore();
        // A new action before each case, so that there is a history that a failed open could
        // wrongly empty.
        undo.AddAction(doc.GetUndoTarget(), std::make_unique<CAction>(doc.GetUndoTarget(), true, 0));
        WriteBytes(path, c.bytes);
        ExpectFailedOpenKeepsDocument(doc, messages, view, path);
        EXPECT_TRUE(undo.CanUndo(doc.GetUndoTarget(), 1)) << "the undo history stays";
    }
    SetUndoManager(previous);
}

TEST_F(DocumentFileTest, MissingFileLeavesTheDocumentAsItWas) {
    const std::string saved = folder.Path("doc.mvr");
    FillSmall(doc);
    ASSERT_TRUE(doc.OnSaveDocument(saved));
    messages.Clear();
    // The save just made cleared the flag; it is set again so that the failed open has unsaved
    // changes to preserve.
    doc.SetModifiedFlag(true);

    EXPECT_FALSE(doc.OnOpenDocument(folder.Path("absent.mvr")));
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_NE(messages.Texts()[0].find("absent.mvr"), std::string::npos);
    EXPECT_EQ(doc.GetObjects().size(), 1u);
    EXPECT_EQ(doc.GetPathName(), saved);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(DocumentFileTest, FailedSaveKeepsTheFileAndTheModifiedFlag) {
    const std::string path = folder.Path("doc.mvr");
    ASSERT_TRUE(doc.OnSaveDocument(path));
    const Bytes before = ReadFileBytes(path);
    doc.SetTexte("changé");
    doc.SetModifiedFlag(true);

    struct Case {
        const char* name;
        std::string path;
        const char* reason;
    };
    // Three different system errors, each with its own wording: a missing parent folder, a folder
    // in the file's place, and a path that goes through an ordinary file as if it were a folder.
    // After each, the document must still bear the name of its last good save.
    const Case cases[] = {
        {"folder missing", folder.Path("absent/doc.mvr"), "fichier ou dossier introuvable"},
        {"a folder of that name", folder.Root().string(), "un dossier porte ce nom"},
        {"below a file", folder.Path("doc.mvr/doc.mvr"), "chemin invalide"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        EXPECT_FALSE(doc.OnSaveDocument(c.path));
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{WriteFailure(c.path, c.reason)});
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(doc.GetPathName(), path);
    }
    EXPECT_EQ(ReadFileBytes(path), before);
}

TEST_F(DocumentFileTest, RecoveryCopyIsThePlainArchive) {
    const std::string recovery = folder.Path("Temp.mvr");
    EXPECT_FALSE(doc.SaveRecoveryFile()); // no path yet: nothing written, nothing said
    EXPECT_TRUE(messages.Texts().empty());
    doc.SetRecoveryPath(recovery);
    EXPECT_FALSE(doc.HasRecoveryFile());
    FillComplete(doc);
    doc.SetModifiedFlag(true);
    view.hints.clear();

    ASSERT_TRUE(doc.SaveRecoveryFile());
    EXPECT_EQ(view.hints, std::vector<int>{kHintAvantSauvegarde});
    EXPECT_TRUE(doc.HasRecoveryFile());
    // Unlike a normal save, the copy is the bare archive and not a compound file, although this
    // document has embedded items; they still come back from it below.
    EXPECT_EQ(ReadFileBytes(recovery), ArchiveBytes(doc));
    // A recovery copy is no save in the user's sense, so the unsaved changes must still be
    // reported.
    EXPECT_TRUE(doc.IsModified());

    // Empties the document first, so that what ExpectComplete finds can only come from the
    // recovery file. The recovery path survives this call, since the next line opens the file by
    // it.
    doc.OnNewDocument();
    ASSERT_TRUE(doc.OpenRecoveryFile());
    ExpectComplete(doc);
    EXPECT_EQ(doc.GetPathName(), "") << "recovered work is saved under a name of the user's choice";
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetFolder(), folder.Root().string());
    EXPECT_TRUE(messages.Texts().empty());
}

// Every plot asks for the copy: one already on disk with the same bytes is not written again, and any change
// to the document or to the file on disk has it written anew.
TEST_F(DocumentFileTest, RecoveryCopyIsRewrittenOnlyWhenItWouldChange) {
    const std::string recovery = folder.Path("Temp.mvr");
    struct Case {
        const char* name;
        std::function<void()> between; // what happens between two copies
        bool rewritten;
    };
    // The touched copy has the right bytes and a time 5 seconds later, and is still written again:
    // the decision rests on the file's signature and not on a rereading of its contents. The last
    // case changes the path, where no copy has been written yet.
    const Case cases[] = {
        {"nothing changed", [] {}, false},
        {"the document changed", [&] { doc.SetTexte("changé"); }, true},
        {"the copy was removed", [&] { fs::remove(recovery); }, true},
        {"the copy was replaced", [&] { std::ofstream(recovery, std::ios::binary) << "autre"; }, true},
        {"the copy was touched",
         [&] { fs::last_write_time(recovery, fs::last_write_time(recovery) + std::chrono::seconds(5)); }, true},
        {"another copy path", [&] { doc.SetRecoveryPath(folder.Path("Autre.mvr")); }, true},
    };
    FillComplete(doc);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the text and the path back, since earlier cases changed them; the first copy then
        // gives each case the same starting point.
        doc.SetTexte("texte");
        doc.SetRecoveryPath(recovery);
        ASSERT_TRUE(doc.SaveRecoveryFile());
        c.between();
        // Taken after the change and before the second copy, so the change itself does not count
        // as a rewrite. The path is asked for again because the last case has just replaced it.
        const std::string before = FileSignature(doc.GetRecoveryPath());
        view.hints.clear();
        ASSERT_TRUE(doc.SaveRecoveryFile());
        EXPECT_EQ(view.hints, std::vector<int>{kHintAvantSauvegarde}) << "the views copy their controls every time";
        EXPECT_EQ(ReadFileBytes(doc.GetRecoveryPath()), ArchiveBytes(doc));
        EXPECT_EQ(FileSignature(doc.GetRecoveryPath()) != before, c.rewritten);
        EXPECT_TRUE(messages.Texts().empty());
    }
}

TEST_F(DocumentFileTest, FailedRecoveryCopyKeepsTheOldOne) {
    const std::string recovery = folder.Path("Temp.mvr");
    doc.SetRecoveryPath(recovery);
    ASSERT_TRUE(doc.SaveRecoveryFile());
    const Bytes old = ReadFileBytes(recovery);
    FillComplete(doc);

    // A file size limit makes the writing fail as a full disk does.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the size limit sends a signal that ends the process by default. While it is
    // ignored, the write returns an error instead, which is what the writer must handle.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Leaves room for the old copy plus 16 bytes, far too little for the completed document, so
    // the writing starts and then fails partway.
    small.rlim_cur = old.size() + 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked further down, once the limit and the handler are restored:
    // the limit holds for the whole process, including any file the test's own output goes to.
    const bool written = doc.SaveRecoveryFile();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{WriteFailure(recovery, "espace disque insuffisant")});
    EXPECT_EQ(ReadFileBytes(recovery), old);
    // One entry in the folder means that the old copy is alone and the unfinished temporary file
    // has been removed.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Root()), fs::directory_iterator()), 1);

    messages.Clear();
    doc.SetRecoveryPath(folder.Path("Temp/Temp.mvr"));
    EXPECT_FALSE(doc.SaveRecoveryFile());
    EXPECT_EQ(messages.Texts().size(), 1u);
}

TEST_F(DocumentFileTest, RecoveryCopyInAReadOnlyFolder) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the super-user";
    fs::create_directory(folder.Root() / "Temp");
    const std::string recovery = folder.Path("Temp/Temp.mvr");
    doc.SetRecoveryPath(recovery);
    ASSERT_TRUE(doc.SaveRecoveryFile());
    const Bytes old = ReadFileBytes(recovery);
    FillComplete(doc);
    // Reading and entering the folder stay possible but creating a file in it does not, so the
    // temporary file cannot be made and the old copy is not touched. Rights are given back before
    // the checks, since the copy and its folder must then be reached and removed.
    fs::permissions(folder.Root() / "Temp", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(doc.SaveRecoveryFile());
    fs::permissions(folder.Root() / "Temp", fs::perms::owner_all);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{WriteFailure(recovery, "accès refusé")});
    EXPECT_EQ(ReadFileBytes(recovery), old);
}

// The text a document file holds, read by a document of its own.
std::string TexteDuFichier(const std::string& path) {
    // A fresh document shows what is really on disk, whatever the tested one has in memory. It
    // takes no part in the announcements of open files, and an unreadable file yields a text that
    // no test expects, so the comparison fails visibly.
    CMolvariaDoc lu;
    return lu.OnOpenDocument(path) ? lu.GetTexte() : "<illisible>";
}

// The atomic writer's temporary files left in a folder.
std::vector<std::string> TempFilesIn(const fs::path& dir) {
    // Looks at one folder without going down into subfolders, which is why the link tests ask for
    // the link's folder and the target's folder separately.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        if (IsAtomicTempName(e.path().filename().string())) names.push_back(e.path().filename().string());
    return names;
}

// A document opened through a link is saved into the file the link leads to; the link stays a link.
TEST_F(DocumentFileTest, SaveThroughLinkWritesItsTarget) {
    fs::create_directory(folder.Root() / "partage");
    const std::string lecon = folder.Path("partage/lecon.mvr");
    struct Case {
        const char* name;
        std::string link;
        std::string to; // what the link holds
    };
    // A relative link is resolved from the folder it lies in and not from the current directory,
    // and the last case takes two steps, through lien.mvr, to reach the lesson. Resolving one step
    // and writing there would replace the first link with a file.
    const Case cases[] = {
        {"relative link", folder.Path("lien.mvr"), "partage/lecon.mvr"},
        {"absolute link", folder.Path("absolu.mvr"), lecon},
        {"link to a link", folder.Path("relais.mvr"), "lien.mvr"},
    };
    for (const Case& c : cases)
        fs::create_symlink(c.to, c.link);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.SetTexte("original");
        // Resets the lesson directly, so the text found after each case can only have come through
        // that case's link. Opening by the link then makes the link the document's name.
        ASSERT_TRUE(doc.OnSaveDocument(lecon));
        ASSERT_TRUE(doc.OnOpenDocument(c.link));
        doc.SetTexte(std::string("modifié par ") + c.name);
        ASSERT_TRUE(doc.OnSaveDocument(c.link));
        EXPECT_TRUE(messages.Texts().empty());
        EXPECT_TRUE(fs::is_symlink(c.link));
        EXPECT_EQ(fs::read_symlink(c.link).string(), c.to);
        EXPECT_EQ(TexteDuFichier(lecon), std::string("modifié par ") + c.name);
        EXPECT_EQ(doc.GetPathName(), c.link) << "the document keeps the name it was opened by";
        EXPECT_TRUE(TempFilesIn(folder.Root()).empty());
        EXPECT_TRUE(TempFilesIn(folder.Root() / "partage").empty());
    }

    // A link to a file not there yet makes it; a loop of links is refused with a message.
    const std::string pending = folder.Path("nouveau.mvr");
    fs::create_symlink("partage/nouveau.mvr", pending);
    ASSERT_TRUE(doc.OnSaveDocument(pending));
    EXPECT_TRUE(fs::is_symlink(pending));
    EXPECT_EQ(TexteDuFichier(folder.Path("partage/nouveau.mvr")), doc.GetTexte());
    // Two links naming each other never lead to a file, so following them must end with an error
    // instead of going round.
    fs::create_symlink("boucle2.mvr", folder.Path("boucle1.mvr"));
    fs::create_symlink("boucle1.mvr", folder.Path("boucle2.mvr"));
    doc.SetModifiedFlag(true);
    EXPECT_FALSE(doc.OnSaveDocument(folder.Path("boucle1.mvr")));
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{WriteFailure(folder.Path("boucle1.mvr"), "trop de liens symboliques")});
    EXPECT_TRUE(doc.IsModified());
}

// Program B saved over the file after this document read or wrote it: a save asks before replacing B's work.
TEST_F(DocumentFileTest, ChangedOnDiskAsksBeforeReplacingIt) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> between;
        bool asks;
    };
    // What counts is the content: a new time, a change of rights undone, or a removed file do not
    // ask, since no work would be lost. The last case is the hardest to see, as it flips one bit
    // in the middle and writes into the same file, so neither its size nor its identity changes.
    const Case cases[] = {
        {"nothing changed", [](const std::string&) {}, false},
        {"touched only",
         [](const std::string& p) { fs::last_write_time(p, fs::last_write_time(p) + std::chrono::seconds(5)); },
         false},
        {"made read-only and back", [](const std::string& p) {
             fs::permissions(p, fs::perms::owner_write, fs::perm_options::remove);
             fs::permissions(p, fs::perms::owner_write, fs::perm_options::add);
         }, false},
        {"removed", [](const std::string& p) { fs::remove(p); }, false},
        {"another program saved",
         [](const std::string& p) {
             CMolvariaDoc b;
             ASSERT_TRUE(b.OnOpenDocument(p));
             b.SetTexte("travail de B");
             ASSERT_TRUE(b.OnSaveDocument(p));
         },
         true},
        {"written in place, same size", [](const std::string& p) {
             Bytes bytes = ReadFileBytes(p);
             bytes[bytes.size() / 2] ^= 0x01;
             std::fstream f(p, std::ios::binary | std::ios::in | std::ios::out);
             f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
         }, true},
    };
    for (const Case& c : cases) {
        // Each asking case is run with both answers. The silent cases leave the loop after the
        // first round, because an answer that is never requested makes no difference.
        for (const MessageAnswer answer : {MessageAnswer::cancel, MessageAnswer::yes}) {
            SCOPED_TRACE(std::string(c.name) + (answer == MessageAnswer::yes ? ", Oui" : ", Annuler"));
            const std::string path = folder.Path(std::string(c.name) + ".mvr");
            doc.OnNewDocument();
            doc.SetTexte("travail de A");
            ASSERT_TRUE(doc.OnSaveDocument(path));
            c.between(path);
            // Taken after the other program has acted: this is the work that Annuler must leave
            // intact, byte for byte.
            const Bytes onDisk = fs::exists(path) ? ReadFileBytes(path) : Bytes();
            doc.SetTexte("suite du travail de A");
            doc.SetModifiedFlag(true);
            messages.Clear();
            // An answer is queued only where a question is due, so that none is left waiting for a
            // later question.
            if (c.asks) messages.QueueAnswer(answer);
            const bool saved = doc.OnSaveDocument(path);
            if (!c.asks) {
                EXPECT_TRUE(saved);
                EXPECT_TRUE(messages.Texts().empty());
                EXPECT_EQ(TexteDuFichier(path), "suite du travail de A");
                break;
            }
            ASSERT_EQ(messages.Messages().size(), 1u);
            EXPECT_EQ(messages.Messages()[0].first, CMolvariaDoc::QuestionModifieSurDisque(c.name + std::string(".mvr")));
            EXPECT_EQ(messages.Messages()[0].second, MessageKind::questionReplace) << "Oui / Annuler, Annuler first";
            EXPECT_EQ(saved, answer == MessageAnswer::yes);
            // A refused save leaves the document modified, so its user can still save the work
            // elsewhere.
            EXPECT_EQ(doc.IsModified(), !saved);
            if (saved) {
                EXPECT_EQ(TexteDuFichier(path), "suite du travail de A");
                // Once replaced, the file is the document's own again.
                messages.Clear();
                doc.SetTexte("encore");
                EXPECT_TRUE(doc.OnSaveDocument(path));
                EXPECT_TRUE(messages.Texts().empty());
            } else {
                EXPECT_EQ(ReadFileBytes(path), onDisk) << "Annuler leaves the other program's save";
            }
        }
    }

    // Saved under the same file by another name (a link to it) asks as well.
    const std::string path = folder.Path("partagé.mvr");
    const std::string link = folder.Path("raccourci.mvr");
    doc.SetTexte("A");
    ASSERT_TRUE(doc.OnSaveDocument(path));
    fs::create_symlink(path, link);
    {
        CMolvariaDoc b;
        ASSERT_TRUE(b.OnOpenDocument(path));
        b.SetTexte("B");
        ASSERT_TRUE(b.OnSaveDocument(path));
    }
    messages.Clear();
    messages.QueueAnswer(MessageAnswer::cancel);
    EXPECT_FALSE(doc.OnSaveDocument(link));
    EXPECT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(TexteDuFichier(path), "B");
}

// Announced files: a second program opening a file the first holds is told so, on any file it can read; the
// system takes the announcement back when the holder ends, even killed.
TEST_F(DocumentFileTest, ChangedOnDiskAsksAndOpeningAFileHeldElsewhereSaysSo) {
    const std::string path = folder.Path("commun.mvr");
    doc.SetFileLocking(true);
    doc.SetTexte("A");
    ASSERT_TRUE(doc.OnSaveDocument(path));
    const std::vector<std::string> heldElsewhere{CMolvariaDoc::MessageOuvertAilleurs("commun.mvr")};

    // Two documents in one process stand for two programs, so an announcement belongs to the
    // document that made it and not to the process.
    CMolvariaDoc b;
    b.SetFileLocking(true);
    ASSERT_TRUE(b.OnOpenDocument(path)) << "the file opens all the same";
    EXPECT_EQ(b.GetTexte(), "A");
    EXPECT_EQ(messages.Texts(), heldElsewhere);
    EXPECT_EQ(messages.Messages()[0].second, MessageKind::warning);

    // Reopened in the same program, the program's own announcement does not count.
    messages.Clear();
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(messages.Texts(), heldElsewhere) << "b holds it";
    // Starting a new document gives up the announcement on the old file, which the silent
    // reopening two lines further confirms.
    b.OnNewDocument();
    messages.Clear();
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_TRUE(messages.Texts().empty());

    // A read-only file, and a document that announces nothing (a file read for a moment).
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // The write rights are gone, yet the holder is still noticed, so an announcement must not
    // depend on opening the file for writing.
    ASSERT_TRUE(b.OnOpenDocument(path));
    EXPECT_EQ(messages.Texts(), heldElsewhere);
    messages.Clear();
    // File locking has to be asked for: this document did not, so it opens the held file without a
    // word.
    CMolvariaDoc lecteur;
    ASSERT_TRUE(lecteur.OnOpenDocument(path));
    EXPECT_TRUE(messages.Texts().empty());
    // Both documents let go of the file before the fork, so that the child is the only holder in
    // what follows.
    b.OnNewDocument();
    doc.OnNewDocument();

    // A program killed while it holds the file.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must not return into the test framework, or the remaining tests would run twice.
    // It takes the file, reports through the pipe, and then waits until it is killed, so none of
    // its destructors can be what releases the file.
    if (child == 0) {
        FileInUseLock lock;
        lock.Take(path);
        const char one = 1;
        if (::write(ready[1], &one, 1) != 1) ::_exit(1);
        for (;;)
            ::pause();
    }
    char got = 0;
    // Waits for the child's byte, which is sent after the file is taken. Without it the parent
    // could open the file first and see no holder.
    ASSERT_EQ(::read(ready[0], &got, 1), 1);
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(messages.Texts(), heldElsewhere);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    messages.Clear();
    doc.OnNewDocument();
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_TRUE(messages.Texts().empty()) << "released with the killed program";
}

// A file without write permission is never replaced, even by the super-user, for whom access() says yes.
TEST_F(DocumentFileTest, ProtectedFileKeptOnSave) {
    fs::create_directory(folder.Root() / "partage");
    const std::string path = folder.Path("partage/protege.mvr");
    const std::string link = folder.Path("lien.mvr");
    fs::create_symlink(path, link);
    // The second round goes through the link: the rights that decide are those of the file it
    // leads to, while the message names the path the user gave.
    for (const std::string& target : {path, link}) {
        SCOPED_TRACE(target);
        std::error_code absent;
        // The first round finds no file yet, which the error code absorbs; the second finds the
        // file still read-only from the round before and must make it writable so that the
        // original can be saved.
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, absent);
        doc.SetTexte("original");
        ASSERT_TRUE(doc.OnSaveDocument(path));
        fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        const Bytes before = ReadFileBytes(path);
        doc.SetTexte("modifié");
        doc.SetModifiedFlag(true);
        messages.Clear();
        EXPECT_FALSE(doc.OnSaveDocument(target));
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{WriteFailure(target, "fichier protégé en écriture")});
        EXPECT_EQ(ReadFileBytes(path), before);
        // Replacing a file by renaming another over it needs rights on the folder and not on the
        // file, so the unchanged rights and bytes show that no such replacement took place.
        EXPECT_EQ(fs::status(path).permissions(),
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_TRUE(doc.IsModified());
        EXPECT_TRUE(TempFilesIn(folder.Root() / "partage").empty());
    }
    EXPECT_TRUE(IsWriteProtected(path));
    EXPECT_FALSE(IsWriteProtected(folder.Path("absent.mvr"))) << "a new file is no protected one";
}

// Every name the file system takes is saved, up to its 255 bytes; the temporary file's name never adds to it.
TEST_F(DocumentFileTest, LongNameSavedUpToTheFileSystemsLimit) {
    const long nameMax = ::pathconf(folder.Root().c_str(), _PC_NAME_MAX);
    ASSERT_GT(nameMax, 20);
    // Makes a name of exactly the given number of bytes, ending in .mvr: whole units as long as
    // they fit, then x to fill up. For 255 bytes of é, two bytes each, that is 125 letters or 250
    // bytes, one x, and the 4 bytes of the ending. No letter is ever cut in half.
    const auto name = [](std::size_t bytes, const std::string& unit) {
        std::string n;
        while (n.size() + unit.size() + 4 <= bytes)
            n += unit;
        n.append(bytes - 4 - n.size(), 'x');
        return n + ".mvr";
    };
    const std::size_t max = static_cast<std::size_t>(nameMax);
    // With a limit of 255, 234 is the first length at which a temporary name made of the full name
    // plus a dot, a dot, 16 digits and .tmp, 22 bytes more, would be too long at 256. The others
    // go to the limit itself, with one-byte and two-byte letters.
    for (const std::string& n : {name(234, "a"), name(max - 1, "é"), name(max, "a"), name(max, "é")}) {
        SCOPED_TRACE(n.size());
        const std::string path = folder.Path(n);
        doc.SetTexte(n);
        messages.Clear();
        ASSERT_TRUE(doc.OnSaveDocument(path)) << (messages.Texts().empty() ? "" : messages.Texts()[0]);
        doc.SetTexte("autre");
        // The first save creates the file and this one replaces it, so a temporary name is needed
        // with the long name already present in the folder.
        ASSERT_TRUE(doc.OnSaveDocument(path)) << "replaced as well";
        EXPECT_EQ(TexteDuFichier(path), "autre");
        EXPECT_TRUE(TempFilesIn(folder.Root()).empty());
        // Keeps the folder empty between names, so that the last check can require no entry at all
        // after the refused save.
        fs::remove(path);
    }
    // One byte more is a name no file can have: said in so many words.
    const std::string tooLong = folder.Path(name(max + 1, "a"));
    messages.Clear();
    EXPECT_FALSE(doc.OnSaveDocument(tooLong));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{WriteFailure(tooLong, "nom de fichier trop long")});
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Root()), fs::directory_iterator()), 0);
}

} // namespace
