/*
 * Feeds arbitrary bytes to the program's readers, evaluators and database code, one function per
 * kind of input, and lists those functions in a table looked up by name. An entry typically turns
 * the bytes into text, an archive or a file in a throwaway folder, runs the real code on it, then
 * uses or writes back what was accepted. Refused input simply ends the entry. Databases, the
 * collection reporter and the command limits are process-wide, so an entry that replaces one puts
 * it back before returning, because many inputs run in one process. The share directory must be
 * set before the entries that read shipped data run.
 */
#include "FuzzEntries.h"

#include "../core/platform/NullGraphics.h"

#include "core/calculator/Calculateur.h"
#include "core/calculator/CommandBudget.h"
#include "core/calculator/FichierFormule.h"
#include "core/calculator/FormulaParser.h"
#include "core/calculator/GrapheConsole.h"
#include "core/calculator/Parser.h"
#include "core/calculator/ScriptFrame.h"
#include "core/collections/Collection.h"
#include "core/collections/CollectionCalculateur.h"
#include "core/collectionfiles/CollectionKinds.h"
#include "core/collections/CollectionMelanges.h"
#include "core/app/BaseDirectory.h"
#include "core/app/Databases.h"
#include "core/document/MolvariaDoc.h"
#include "core/app/Options.h"
#include "core/app/Password.h"
#include "core/drawing/Action.h"
#include "core/drawing/DrawObj.h"
#include "core/graph2d/Legende.h"
#include "core/numeric/Vecteur.h"
#include "core/platform/Archive.h"
#include "core/platform/DaoDatabase.h"
#include "core/platform/Message.h"
#include "core/species/FormulaHelpers.h"
#include "core/species/SorvekDataBase.h"
#include "core/spreadsheet/DataTableur.h"
#include "core/spreadsheet/FeuilleTableur.h"
#include "core/spreadsheet/ImportDonnees.h"
#include "core/text/NumberFormat.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>

namespace {

// A function-local static is built on first use, so the setter can be called at any point of
// start-up without depending on initialisation order.
std::string& shareDirectory() {
    static std::string directory;
    return directory;
}

// A private folder for the files an entry needs, removed with everything in it.
class ScratchDirectory {
public:
    // mkdtemp replaces the six X's in place, hence the writable buffer. If it fails, the path
    // stays empty and the destructor has nothing to remove.
    ScratchDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "molvaria-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data())) m_path = pattern;
    }
    ~ScratchDirectory() {
        // The error_code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    // Two copies would own the same folder, and the first one destroyed would delete it under the
    // other.
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    // The name may contain a subfolder, which must already exist since a stream creates no
    // directories. The temporary stream is destroyed at the end of its statement, so the file is
    // flushed and closed before the caller opens the returned path.
    std::string Write(const std::string& name, std::span<const std::uint8_t> bytes) const {
        const std::string path = m_path + "/" + name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// The length is passed explicitly, so zero bytes inside the input are kept instead of ending the
// string.
std::string text(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Splits on line feeds and keeps empty lines: "a\nb" gives "a" and "b", "a\n" gives "a" and "",
// and an empty text gives one empty line. At the last line find returns npos, min turns it into
// the size, and start becomes size + 1, which ends the loop.
std::vector<std::string> lines(const std::string& all) {
    std::vector<std::string> result;
    std::size_t start = 0;
    while (start <= all.size()) {
        const std::size_t end = std::min(all.find('\n', start), all.size());
        result.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

// The shipped main database, opened read-only once, for the entries whose code looks elements up.
CDaoDatabase* shippedMainDatabase() {
    static CDaoDatabase database;
    // The static initialiser makes a single attempt. The exception is swallowed inside it, because
    // one escaping would leave the static uninitialised and the open would be tried again at the
    // next call. After a failure callers get null.
    static const bool opened = [] {
        try {
            database.Open(shareDirectory() + "/Bases/Base Molvaria", true);
        } catch (const std::exception&) {
        }
        return true;
    }();
    (void)opened;
    return database.IsOpen() ? &database : nullptr;
}

// A graph that ignores its updates, for calculator commands that need one to draw on.
class GrapheMuet : public GrapheConsole {
public:
    void UpdateGraphe(int, int, const std::string&) override {}
    void AddCourbesMatrice(int, const matrice&) override {}
};

// What the pages do with drawing objects: paint them, hit them at their centre and at their handles.
void useObjects(CMolvariaDoc& document, const std::vector<CDrawObj*>& objets) {
    NullGraphics graphics;
    for (CDrawObj* objet : objets) {
        objet->Draw(graphics);
        const CRect& r = objet->m_position;
        // The sum is made in 64 bits because coordinates come from the input: 2,000,000,000 +
        // 2,000,000,000 overflows a 32-bit int, while its half fits again.
        document.ObjectAt({static_cast<int>((std::int64_t{r.left} + r.right) / 2),
                           static_cast<int>((std::int64_t{r.top} + r.bottom) / 2)});
        // Handles are numbered from 1. The cap bounds the work spent on one object, whatever count
        // it reports.
        const int handles = std::min(objet->GetHandleCount(), 64);
        for (int h = 1; h <= handles; ++h)
            objet->HitTest(objet->GetHandle(h), nullptr, true);
    }
}

// The document opens from a path, so the bytes go to a file first. The document is declared after
// the scratch folder and is therefore destroyed before the folder is removed.
void fuzzDocument(std::span<const std::uint8_t> bytes) {
    MessageRecorder messages;
    ScratchDirectory scratch;
    CMolvariaDoc document;
    if (!document.OnOpenDocument(scratch.Write("entree.mvr", bytes))) return;
    document.GetGrapheNames();
    std::vector<CDrawObj*> objets;
    // The pointers are borrowed: the document keeps ownership, so they must not outlive it.
    // Stopping at 256 keeps the drawing and hit tests short for a file with very many objects.
    for (const auto& objet : document.GetObjects())
        if (objets.size() < 256) objets.push_back(objet.get());
    useObjects(document, objets);
    CFeuilleTableur feuille;
    feuille.SetDonnees(document.GetTableur());
    // Writing back what was just read runs the writers on unusual but accepted contents. The
    // result stays in memory and is dropped.
    CArchive out;
    document.Serialize(out);
}

// The private clipboard format, pasted many times over into a document as the paste command does.
void fuzzClipboard(std::span<const std::uint8_t> bytes) {
    MessageRecorder messages;
    std::vector<std::unique_ptr<CDrawObj>> lus;
    try {
        lus = LireObjetsCollage(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    } catch (const std::exception&) {
        return;
    }
    CMolvariaDoc document;
    std::vector<CDrawObj*> objets;
    for (auto& lu : lus) {
        // Stands in for a long series of shifted pastes by moving the object to the far ends of
        // the int range in one step, so the coordinate arithmetic meets its limits.
        lu->Offset(INT_MAX, INT_MIN);
        // Ownership passes to the document here. The vector keeps only the returned pointer, since
        // lu is empty after the move.
        objets.push_back(document.AddObject(std::move(lu)));
    }
    useObjects(document, objets);
    EcrireObjetsCollage(objets);
}

// A workbook as the document stores it, then shown by the spreadsheet page and stored again.
void fuzzWorkbook(std::span<const std::uint8_t> bytes) {
    MessageRecorder messages;
    CDataTableur classeur;
    try {
        // An archive built on bytes is read from, and one built without arguments, as further
        // down, is written to. A read that throws ends the entry before the half-filled workbook
        // is shown.
        CArchive in(bytes);
        classeur.Serialize(in);
    } catch (const std::exception&) {
        return;
    }
    CFeuilleTableur feuille;
    feuille.SetDonnees(classeur);
    CArchive out;
    classeur.Serialize(out);
}

// The first byte chooses the import: 0 tab-separated text, 1 acquisition file, else the text as decoded;
// its parity, how the preview pairs columns.
void fuzzImport(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return;
    MessageRecorder messages;
    const std::string rest = text(bytes.subspan(1));
    std::string import, erreur;
    bool lu = true;
    // The low bit is shifted out because it is the pairing flag used further down. So 0 and 1
    // select tab-separated text, 2 and 3 the acquisition file, and 4 upwards the decoded text: a
    // first byte of 3 means acquisition file with the flag on.
    switch (bytes[0] >> 1) {
    case 0:
        lu = ConvertitTexte(DecodeTexteImport(rest), import, erreur);
        break;
    case 1:
        lu = ConvertitTamblo(DecodeTexteImport(rest), import, erreur);
        break;
    default:
        import = DecodeTexteImport(rest);
        break;
    }
    if (!lu) return;
    const ApercuImport apercu = LitTexteImport(import, (bytes[0] & 1) != 0);
    (void)apercu;
}

// A formula calculator file: its formula read, then evaluated as the formula page does.
void fuzzFormulaFile(std::span<const std::uint8_t> bytes) {
    MessageRecorder messages;
    std::string formule;
    if (!LitFormule(text(bytes), formule)) return;
    CommandLimits limits;
    limits.steps = kFuzzCommandSteps;
    // The limits are process-wide, so the former ones are kept and restored once the calculator is
    // gone.
    const CommandLimits previous = SetCommandLimits(limits);
    {
        // The calculator holds a pointer to the frame, so the frame is declared first and
        // destroyed last.
        ScriptFrame frame;
        CCalculateur calculateur(nullptr, &frame);
        bool ok = false;
        calculateur.EvaluateExpression(formule, ok);
    }
    SetCommandLimits(previous);
}

// Discards what the collection code reports, so a damaged file does not flood the output.
class SilentReporter : public CCollectionReporter {
public:
    void Log(const std::string&) override {}
    void Message(const std::string&) override {}
};

// A collection file of any kind, through every operation of every kind, writes included.
void fuzzCollection(std::span<const std::uint8_t> bytes) {
    MessageRecorder messages;
    SilentReporter reporter;
    // The reporter is a local object, so the global pointer to it must be replaced again before
    // this function returns.
    CCollectionReporter* previous = SetCollectionReporter(&reporter);
    ScratchDirectory scratch;
    const std::string path = scratch.Write("collection.mdb", bytes);
    // The kinds share one file, so rows written under one kind are already there when the next
    // kind is tried.
    for (const CollectionKind* kind = CollectionKindsBegin(); kind != CollectionKindsEnd(); ++kind) {
        int version = 0;
        CheckCollection(kind->code, path, version);
        std::vector<std::string> chemins, noms;
        std::vector<int> ids;
        ListCollection(kind->code, path, chemins, noms, ids);
        const auto readAll = [](const CDaoRecordset& r) {
            for (int i = 0; i < std::min(r.GetFieldCount(), 64); ++i)
                r.GetText(r.GetFieldName(i));
        };
        // Without a listed row, id 1 is asked for anyway, so the loading code also runs on a file
        // whose listing is empty.
        LoadCollectionRow(kind->code, path, ids.empty() ? 1 : ids.front(), readAll);
        // One id variable serves the add, the change and the deletion, in that order, so the later
        // two aim at the row just added.
        int id = 0;
        AddCollectionRow(kind->code, path, id,
                         [](CDaoRecordset& r) { r.SetFieldValue("[Nom]", CDaoValue("essai")); });
        ModifyCollectionRow(kind->code, path, id,
                            [](CDaoRecordset& r) { r.SetFieldValue("[Nom]", CDaoValue("autre")); });
        DeleteCollectionRow(kind->code, path, id);
    }
    {
        std::vector<std::string> chemins, noms, infos, contenus;
        std::vector<int> ids;
        std::vector<double> volumes;
        ListMelanges(path, chemins, noms, infos, contenus, ids, volumes);
    }
    {
        std::vector<std::string> noms, valeurs;
        std::vector<int> ids;
        ListConstantes(path, noms, valeurs, ids);
        CommandLimits limits;
        limits.steps = kFuzzCommandSteps;
        const CommandLimits before = SetCommandLimits(limits);
        {
            ScriptFrame frame;
            // The same file serves as both of the calculator's collections. Loading its tables
            // runs under the step budget, like the other calculator work here.
            CCalculateur calculateur(std::make_unique<TablesCalculateurCollections>(path, path), &frame);
            calculateur.LoadTables(true, true);
        }
        SetCommandLimits(before);
    }
    SetCollectionReporter(previous);
}

// The shipped-data upgrade of a base directory whose main database (first byte even) or options database
// (odd) is the rest of the input; the other one is the shipped database of an older release.
void fuzzUpgrade(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return;
    MessageRecorder messages;
    // Static, so the shipped databases are copied once per process and the copy is removed at
    // exit. The target folder is made afresh for each input because the upgrade writes into it.
    static ScratchDirectory shipped;
    static const bool made = [] {
        std::error_code ec;
        std::filesystem::create_directories(shipped.Path() + "/Bases", ec);
        for (const char* name : {kMainDatabaseName, kOptionsDatabaseName})
            std::filesystem::copy_file(shareDirectory() + "/Bases/" + name, shipped.Path() + "/Bases/" + name,
                                       ec);
        return true;
    }();
    (void)made;
    ScratchDirectory target;
    std::error_code ec;
    // Must come before the write and the copy that follow, neither of which creates the folder.
    std::filesystem::create_directories(target.Path() + "/Bases", ec);
    const bool main = (bytes[0] & 1) == 0;
    target.Write(std::string("Bases/") + (main ? kMainDatabaseName : kOptionsDatabaseName), bytes.subspan(1));
    // The other database: the shipped one without a table it has gained since.
    const char* other = main ? kOptionsDatabaseName : kMainDatabaseName;
    std::filesystem::copy_file(shipped.Path() + "/Bases/" + other, target.Path() + "/Bases/" + other, ec);
    try {
        CDaoDatabase database;
        database.Open(target.Path() + "/Bases/" + other);
        // With a first byte of 0 the input is the main database and the options one loses
        // InfoLegende; with 1 the input is the options database and the main one loses
        // DataCplxListe. A failure here is caught separately, so the upgrade is still tried.
        database.Execute(main ? "DROP TABLE InfoLegende" : "DROP TABLE DataCplxListe");
    } catch (const std::exception&) {
    }
    try {
        UpdateShippedData(shipped.Path(), target.Path());
    } catch (const std::exception&) {
    }
}

void fuzzSpecies(std::span<const std::uint8_t> bytes) {
    MessageRecorder messages;
    ScratchDirectory scratch;
    const std::string path = scratch.Write("Base_solution.sv3", bytes);
    // No main database is given, and the collection folder named does not exist in the new scratch
    // folder, so the species file is the only source of data.
    CSorvekDataBase species(path, nullptr, scratch.Path() + "/aucune_collection");
    species.GetOctetsFichier();
}

void fuzzArchive(std::span<const std::uint8_t> bytes) {
    MessageRecorder messages;
    try {
        CArchive in(bytes);
        const std::unique_ptr<CObject> object = in.ReadObject();
        // An archive can hold a null object, which leaves nothing to write back.
        if (!object) return;
        CArchive out;
        out.WriteObject(object.get());
    } catch (const std::exception&) {
    }
}

// Opens a copy of the bytes as a database; null when SQLite refuses it.
bool openCopy(CDaoDatabase& database, const ScratchDirectory& scratch, std::span<const std::uint8_t> bytes) {
    // The file stays in the caller's folder, so the folder must be declared before the database
    // and outlive it.
    try {
        database.Open(scratch.Write("base", bytes));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void fuzzOptionsDatabase(std::span<const std::uint8_t> bytes) {
    MessageRecorder messages;
    ScratchDirectory scratch;
    CDaoDatabase database;
    if (!openCopy(database, scratch, bytes)) return;
    // The options functions below take no database argument and read this global one. It points to
    // a local object, so it is cleared before returning.
    SetOptionsDatabase(&database);
    GetOptionUtilisateur();
    for (int code : {10, 20, 30, 60}) {
        GetOptionChemin(code);
        GetOptionPrecision(code);
    }
    GetOptionRTsuF();
    GetOptionConventionPotPH();
    // The count comes from the input database, so it is capped before being used as a loop bound.
    const int styles = std::min(CountInfoLegende(), 64);
    for (int n = 0; n < styles; ++n) {
        CLegende legende;
        GetInfoLegende(n, legende);
    }
    bool migrate = false;
    VerifieMotPasse(GetOptionMotPasse(), "essai", migrate);
    // Comes after the reads, to try a write on the same database.
    SetOptionUtilisateur(1);
    SetOptionsDatabase(nullptr);
}

void fuzzMainDatabase(std::span<const std::uint8_t> bytes) {
    MessageRecorder messages;
    ScratchDirectory scratch;
    CDaoDatabase database;
    if (!openCopy(database, scratch, bytes)) return;
    CDaoDatabase* previous = GetMainDatabase();
    SetMainDatabase(&database);
    // Element data remembered from another database would hide the one under test. The second
    // reset, at the end, keeps values read from this input out of later entries.
    ResetElementCache();
    CalculMasseMolaire("K2Cr2O7");
    GetRayonBySymbole(10, "Fe3+");
    {
        // The scratch folder holds no species file yet, so the species have to be built from the
        // database under test.
        CSorvekDataBase species(scratch.Path() + "/Base_solution.sv3", &database,
                                scratch.Path() + "/aucune_collection");
    }
    SetMainDatabase(previous);
    ResetElementCache();
}

void fuzzScript(std::span<const std::uint8_t> bytes) {
    ScriptFrame frame;
    CParser parser(frame);
    std::vector<std::string> output;
    parser.Parse(text(bytes), &output);
}

// The first byte chooses how the rest is read: 0 lines of the calculator page, 1 one numeric field, else
// lines of definitions.
void fuzzCalculator(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return;
    MessageRecorder messages;
    CommandLimits limits;
    limits.steps = kFuzzCommandSteps;
    const CommandLimits previous = SetCommandLimits(limits);
    {
        ScriptFrame frame;
        CCalculateur calculateur(nullptr, &frame);
        const std::string rest = text(bytes.subspan(1));
        GrapheMuet graphe;
        // 0 runs the lines as commands, 1 evaluates the whole rest as one expression, line feeds
        // included, and 2 to 255 interpret definitions. Lines share one calculator, so a function
        // defined on one line can be used by the next.
        switch (bytes[0]) {
        case 0:
            for (const std::string& line : lines(rest)) {
                int code = 0;
                bool hasValue = false;
                double value = 0.0;
                calculateur.ExecuteCommande(graphe, line, code, hasValue, value);
            }
            break;
        case 1: {
            bool ok = false;
            calculateur.EvaluateExpression(rest, ok);
            break;
        }
        default:
            for (const std::string& line : lines(rest)) {
                std::string answer;
                calculateur.Interpret(line, answer);
            }
            break;
        }
    }
    SetCommandLimits(previous);
}

void fuzzFormula(std::span<const std::uint8_t> bytes) {
    MessageRecorder messages;
    CDaoDatabase* previous = GetMainDatabase();
    // Molar masses need element data, so the shipped database is used, or null when it could not
    // be opened. The previous one is restored at the end.
    SetMainDatabase(shippedMainDatabase());
    const std::string formula = text(bytes);
    CFormulaParser parser;
    int position = 0;
    std::string error;
    parser.Calculation(formula, 0.5, position, error);
    CalculMasseMolaire(formula);
    GetChargeFormule(formula);
    // RemoveChargeFormule changes its argument in place, so it gets a copy and the later calls
    // still see the full formula.
    std::string copy = formula;
    RemoveChargeFormule(copy);
    vecteur composition(103);
    GetCompositionFormule(formula, composition);
    GetNbAtomesElement("O", formula);
    SetMainDatabase(previous);
}

void fuzzNumber(std::span<const std::uint8_t> bytes) {
    const std::string number = text(bytes);
    bool valid = false;
    const double x = ParseNombreValide(number, valid);
    ParseNombre(number);
    ParseEntier(number, ",", " ");
    // Tries types 0 to 5 on the parsed value, with 0 to 19 as the last argument, taken from the
    // first byte: "7" is byte 55, and 55 % 20 gives 15.
    for (int type = 0; type <= 5; ++type)
        FormatNombre(x, type, static_cast<int>(bytes.empty() ? 0 : bytes[0] % 20));
    CCalculateur::TexteValeur(x);
}

} // namespace

// Built on the first call and kept until exit, so the returned reference stays valid. An entry
// missing from this table cannot be found by name.
const std::vector<FuzzTarget>& FuzzTargets() {
    static const std::vector<FuzzTarget> targets = {
        {"document", fuzzDocument},          {"species", fuzzSpecies},       {"archive", fuzzArchive},
        {"options-db", fuzzOptionsDatabase}, {"main-db", fuzzMainDatabase},  {"script", fuzzScript},
        {"calculator", fuzzCalculator},      {"formula", fuzzFormula},       {"number", fuzzNumber},
        {"clipboard", fuzzClipboard},        {"workbook", fuzzWorkbook},     {"import", fuzzImport},
        {"formula-file", fuzzFormulaFile},   {"collection", fuzzCollection}, {"upgrade", fuzzUpgrade},
    };
    return targets;
}

// Compares the text of the names, case included. An unknown name gives null, which the caller must
// test before calling.
FuzzEntry FindFuzzEntry(const std::string& name) {
    for (const FuzzTarget& target : FuzzTargets())
        if (name == target.name) return target.entry;
    return nullptr;
}

// Call it before running entries: the shipped main database and the upgrade's copies are taken
// from this folder once, so a later change does not reach them.
void SetFuzzShareDirectory(const std::string& directory) {
    shareDirectory() = directory;
}
