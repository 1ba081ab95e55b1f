#include "FuzzEntries.h"

#include "core/calculator/Calculateur.h"
#include "core/calculator/CommandBudget.h"
#include "core/calculator/FormulaParser.h"
#include "core/calculator/GrapheConsole.h"
#include "core/calculator/Parser.h"
#include "core/calculator/ScriptFrame.h"
#include "core/app/Databases.h"
#include "core/document/MolvariaDoc.h"
#include "core/app/Options.h"
#include "core/app/Password.h"
#include "core/graph2d/Legende.h"
#include "core/numeric/Vecteur.h"
#include "core/platform/Archive.h"
#include "core/platform/DaoDatabase.h"
#include "core/platform/Message.h"
#include "core/species/FormulaHelpers.h"
#include "core/species/SorvekDataBase.h"
#include "core/text/NumberFormat.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>

namespace {

std::string& shareDirectory() {
    static std::string directory;
    return directory;
}

// A private folder for the files an entry needs, removed with everything in it.
class ScratchDirectory {
public:
    ScratchDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "molvaria-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data())) m_path = pattern;
    }
    ~ScratchDirectory() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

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

std::string text(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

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

class GrapheMuet : public GrapheConsole {
public:
    void UpdateGraphe(int, int, const std::string&) override {}
    void AddCourbesMatrice(int, const matrice&) override {}
};

void fuzzDocument(std::span<const std::uint8_t> bytes) {
    MessageRecorder messages;
    ScratchDirectory scratch;
    CMolvariaDoc document;
    if (!document.OnOpenDocument(scratch.Write("entree.mvr", bytes))) return;
    document.GetGrapheNames();
    CArchive out;
    document.Serialize(out);
}

void fuzzSpecies(std::span<const std::uint8_t> bytes) {
    MessageRecorder messages;
    ScratchDirectory scratch;
    const std::string path = scratch.Write("Base_solution.sv3", bytes);
    CSorvekDataBase species(path, nullptr, scratch.Path() + "/aucune_collection");
    species.GetOctetsFichier();
}

void fuzzArchive(std::span<const std::uint8_t> bytes) {
    MessageRecorder messages;
    try {
        CArchive in(bytes);
        const std::unique_ptr<CObject> object = in.ReadObject();
        if (!object) return;
        CArchive out;
        out.WriteObject(object.get());
    } catch (const std::exception&) {
    }
}

// Opens a copy of the bytes as a database; null when SQLite refuses it.
bool openCopy(CDaoDatabase& database, const ScratchDirectory& scratch, std::span<const std::uint8_t> bytes) {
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
    SetOptionsDatabase(&database);
    GetOptionUtilisateur();
    for (int code : {10, 20, 30, 60}) {
        GetOptionChemin(code);
        GetOptionPrecision(code);
    }
    GetOptionRTsuF();
    GetOptionConventionPotPH();
    const int styles = std::min(CountInfoLegende(), 64);
    for (int n = 0; n < styles; ++n) {
        CLegende legende;
        GetInfoLegende(n, legende);
    }
    bool migrate = false;
    VerifieMotPasse(GetOptionMotPasse(), "essai", migrate);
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
    ResetElementCache();
    CalculMasseMolaire("K2Cr2O7");
    GetRayonBySymbole(10, "Fe3+");
    {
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
    SetMainDatabase(shippedMainDatabase());
    const std::string formula = text(bytes);
    CFormulaParser parser;
    int position = 0;
    std::string error;
    parser.Calculation(formula, 0.5, position, error);
    CalculMasseMolaire(formula);
    GetChargeFormule(formula);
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
    for (int type = 0; type <= 5; ++type)
        FormatNombre(x, type, static_cast<int>(bytes.empty() ? 0 : bytes[0] % 20));
    CCalculateur::TexteValeur(x);
}

} // namespace

const std::vector<FuzzTarget>& FuzzTargets() {
    static const std::vector<FuzzTarget> targets = {
        {"document", fuzzDocument},          {"species", fuzzSpecies},      {"archive", fuzzArchive},
        {"options-db", fuzzOptionsDatabase}, {"main-db", fuzzMainDatabase}, {"script", fuzzScript},
        {"calculator", fuzzCalculator},      {"formula", fuzzFormula},      {"number", fuzzNumber},
    };
    return targets;
}

FuzzEntry FindFuzzEntry(const std::string& name) {
    for (const FuzzTarget& target : FuzzTargets())
        if (name == target.name) return target.entry;
    return nullptr;
}

void SetFuzzShareDirectory(const std::string& directory) {
    shareDirectory() = directory;
}
