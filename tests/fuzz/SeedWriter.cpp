// Writes a starting corpus for every fuzz target, made by the program's own writers:
//   molvaria_fuzz_seeds <folder>   → <folder>/<target>/<seed>
#include "FuzzEntries.h"

#include "core/calculator/Calculateur.h"
#include "core/calculator/FichierFormule.h"
#include "core/app/Databases.h"
#include "core/document/MolvariaDoc.h"
#include "core/app/Options.h"
#include "core/app/Password.h"
#include "core/drawing/Action.h"
#include "core/drawing/DrawObj.h"
#include "core/platform/Archive.h"
#include "core/platform/DaoDatabase.h"
#include "core/platform/FileIO.h"
#include "core/platform/Message.h"
#include "core/platform/Object.h"
#include "core/species/SorvekDataBase.h"
#include "core/spreadsheet/DataTableur.h"
#include "core/text/NumberFormat.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

void write(const fs::path& folder, const std::string& name, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(folder);
    WriteFileAtomic((folder / name).string(), bytes);
}

void write(const fs::path& folder, const std::string& name, const std::string& text) {
    write(folder, name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::vector<std::uint8_t> bytesOf(const fs::path& path) {
    return ReadFileBytes(path.string());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: molvaria_fuzz_seeds <dossier>\n");
        return 2;
    }
    const fs::path out(argv[1]);
    const fs::path share(MOLVARIA_SHARE_DIR);
    const fs::path work = out / ".travail";
    fs::create_directories(work);
    MessageRecorder messages;
    try {
        CDaoDatabase mainDatabase;
        mainDatabase.Open((share / "Bases/Base Molvaria").string(), true);
        SetMainDatabase(&mainDatabase);

        // Documents: a new one and the test document, each in both forms the program writes.
        const std::vector<std::string> sources = {"", std::string(MOLVARIA_SOURCE_DIR) +
                                                          "/tests/data/document/Complet.mvr"};
        for (std::size_t i = 0; i < sources.size(); ++i) {
            CMolvariaDoc document;
            if (sources[i].empty() ? !document.OnNewDocument() : !document.OnOpenDocument(sources[i]))
                continue;
            // Its drawing objects as the copy command puts them on the clipboard, and its workbook.
            std::vector<CDrawObj*> objets;
            for (const auto& objet : document.GetObjects())
                objets.push_back(objet.get());
            write(out / "clipboard", "objets" + std::to_string(i), EcrireObjetsCollage(objets));
            {
                CArchive ar;
                document.GetTableur().Serialize(ar);
                write(out / "workbook", "classeur" + std::to_string(i), ar.Buffer());
            }
            const std::string compound = (work / ("doc" + std::to_string(i) + ".mvr")).string();
            if (document.OnSaveDocument(compound))
                write(out / "document", "compose" + std::to_string(i), bytesOf(compound));
            document.SetRecoveryPath((work / ("copie" + std::to_string(i) + ".mvr")).string());
            if (document.SaveRecoveryFile())
                write(out / "document", "archive" + std::to_string(i),
                      bytesOf(work / ("copie" + std::to_string(i) + ".mvr")));
        }

        // The species file as built from the shipped database.
        {
            const fs::path species = work / "Base_solution.sv3";
            CSorvekDataBase database(species.string(), &mainDatabase, (work / "aucune").string());
            write(out / "species", "Base_solution.sv3", database.GetOctetsFichier());
        }

        // Every serialisable class, as a default object.
        for (const CRuntimeClass* rc : CRuntimeClass::RegisteredClasses()) {
            if (!rc->m_pfnCreateObject) continue;
            const std::unique_ptr<CObject> object = rc->CreateObject();
            CArchive ar;
            ar.WriteObject(object.get());
            write(out / "archive", rc->m_lpszClassName, ar.Buffer());
        }

        // The two databases as shipped, and the options with a password digest set.
        write(out / "main-db", "Base Molvaria", bytesOf(share / "Bases/Base Molvaria"));
        write(out / "options-db", "Options Molvaria", bytesOf(share / "Bases/Options Molvaria"));
        {
            const fs::path options = work / "Options Molvaria";
            fs::copy_file(share / "Bases/Options Molvaria", options, fs::copy_options::overwrite_existing);
            CDaoDatabase database;
            database.Open(options.string());
            SetOptionsDatabase(&database);
            SetOptionMotPasse(HashMotPasse("essai"));
            SetOptionsDatabase(nullptr);
            database.Close();
            write(out / "options-db", "Options Molvaria avec mot de passe", bytesOf(options));
        }

        // Collection files: every template and every default collection shipped.
        for (const fs::path folder : {share / "Bases", share / "Bases/Modèles"})
            for (const fs::directory_entry& e : fs::directory_iterator(folder))
                if (e.is_regular_file() && e.path().filename().string().rfind("Collection_", 0) == 0)
                    write(out / "collection", e.path().filename().string(), bytesOf(e.path()));
        // The upgrade: the first byte says which database the rest is (even main, odd options).
        for (const auto& [prefix, name] : {std::pair{'\0', "Base Molvaria"}, {'\1', "Options Molvaria"}}) {
            std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(prefix)};
            const std::vector<std::uint8_t> database = bytesOf(share / "Bases" / name);
            bytes.insert(bytes.end(), database.begin(), database.end());
            write(out / "upgrade", name, bytes);
        }
        // Imports: a text file of two columns and an acquisition file, first byte the kind of import.
        write(out / "import", "texte", std::string(1, '\0') + "t\tpH\r\n0\t2,5\r\n1\t3.25\r\n2\t7\r\n");
        write(out / "import", "tamblo",
              std::string(1, '\2') + "[Options]\nNbCourbes=1\n[Courbe1]\nNom=pH\nX=0;1;2\nY=2.5;3.25;7\n");
        // A formula file as the formula calculator writes it.
        {
            FichierFormule fichier;
            fichier.formule = "B*sin(x)+F/G";
            write(out / "formula-file", "formule", EcritFichierFormule(fichier));
        }

        // Numbers as the program writes them into formulas and shows them.
        std::string numbers;
        const double values[] = {0.0, -2.0, 0.1, 1.5e-300, 6.02214076e23, 1.0 / 3.0};
        int n = 0;
        for (double v : values) {
            write(out / "number", "valeur" + std::to_string(n), CCalculateur::TexteValeur(v));
            for (int type = 1; type <= 5; ++type)
                write(out / "number", "format" + std::to_string(n) + "-" + std::to_string(type),
                      FormatNombre(v, type, 4));
            ++n;
        }

        // Formulas of the species file.
        {
            const fs::path species = work / "Base_solution.sv3";
            CSorvekDataBase database(species.string(), &mainDatabase, (work / "aucune").string());
            for (int k = 0; k < 200 && database.GetEspeceAt(k); ++k)
                write(out / "formula", "espece" + std::to_string(k), database.GetFormuleAt(k, 0));
        }

        // Calculator lines with the numbers placed as the commands place them; the first byte is the mode.
        const std::string x = CCalculateur::TexteValeur(0.25);
        const std::vector<std::pair<std::string, std::string>> calculator = {
            {"plot", std::string(1, '\0') + "f(x)=x^2+" + x + "\nPlot(f(x), x=0..1, points=20)"},
            {"solve", std::string(1, '\0') + "Solve(x^2-2, x, 0, 2, 8)"},
            {"expression", std::string(1, '\1') + "2*sin(" + x + ")^2+log10(100)"},
            {"definitions", std::string(1, '\2') + "a=2^3\ng(x)=a*x\nfunction h(x) {return x*2;}"},
        };
        for (const auto& [name, line] : calculator)
            write(out / "calculator", name, line);
        write(out / "script", "fonction",
              "function f(a, b) { local t; t = a * b; return t ** 2; } print f(2, " + x + ");");
        write(out / "script", "boucles", "s = 0; for (i = 0; i < 4; i++) s += i; while (s > 3) s--; dump s;");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::error_code ec;
    fs::remove_all(work, ec);
    return 0;
}
