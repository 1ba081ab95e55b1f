#pragma once

#include "core/calculator/TablesCalculateur.h"

#include <string>
#include <vector>

class CDaoRecordset;

// The calculator's user constants (collection kind 61) and user functions (kind 60): one row per constant
// or function. Every operation takes the file's full path, opens and closes it, and reports as every
// collection does (log lines, messages). Names, values and definitions are stored exactly as given.

bool CheckConstantesCollection(const std::string& path, int& version);
// 1 + the largest listed ID (1 for an empty table or when the list fails).
int NewIDConstante(const std::string& path);
// [Nom], [Valeur] and [ID] of every row, the arrays emptied first; the row count, or -1. A row holding a REAL
// that is not finite is left out, with a message naming it; the texts are formulas and are taken as they are.
int ListConstantes(const std::string& path, std::vector<std::string>& noms, std::vector<std::string>& valeurs,
                   std::vector<int>& ids);
// The new ID, or -1. [Auteur] is always "user".
int AddConstante(const std::string& path, const std::string& nom, const std::string& valeur);
// False when no row was written (an ID that is not in the file included).
bool ModifyConstante(const std::string& path, int id, const std::string& nom, const std::string& valeur);
bool DeleteConstante(const std::string& path, int id);
void WriteConstanteRow(int id, const std::string& nom, const std::string& valeur, CDaoRecordset& record);

// One user function as its row holds it.
struct FonctionRow {
    std::string nom;
    std::string type; // the category
    int action = 1;   // 1: defined when the evaluator loads the list
    std::string syntaxe;
    std::string description;
    std::string aide = "-1";
    std::string appel;
    std::string definition;
    std::string auteur = "user";
};

bool CheckFonctionsCollection(const std::string& path, int& version);
int NewIDFonction(const std::string& path);
// The ten columns of every row into the ten arrays (emptied first), element i of each from row i; the row
// count, or -1 when the check or the opening fails (arrays then untouched).
int ListFonctions(const std::string& path, std::vector<int>& ids, std::vector<std::string>& noms,
                  std::vector<std::string>& types, std::vector<int>& actions, std::vector<std::string>& syntaxes,
                  std::vector<std::string>& descriptions, std::vector<std::string>& aides,
                  std::vector<std::string>& appels, std::vector<std::string>& definitions,
                  std::vector<std::string>& auteurs);
// The new ID, or -1. The action is stored in 16 bits.
int AddFonction(const std::string& path, const FonctionRow& fonction);
// False when no row was written.
bool ModifyFonction(const std::string& path, int id, const FonctionRow& fonction);
bool DeleteFonction(const std::string& path, int id);
void WriteFonctionRow(int id, const FonctionRow& fonction, CDaoRecordset& record);

// The row the functions dialog stores for what the user typed: [Nom] the syntax before its first "(",
// [Appel] the syntax again, action 1, help "-1", author "user".
FonctionRow FonctionUtilisateur(const std::string& categorie, const std::string& syntaxe,
                                const std::string& definition, const std::string& description);

// The evaluator's source of user constants and functions: the two collection files, read at every load.
class TablesCalculateurCollections : public SourceTablesCalculateur {
public:
    TablesCalculateurCollections(std::string cheminConstantes, std::string cheminFonctions)
        : m_constantes(std::move(cheminConstantes)), m_fonctions(std::move(cheminFonctions)) {}

    int ListConstantes(std::vector<std::string>& noms, std::vector<std::string>& valeurs,
                       std::vector<int>& ids) override;
    int ListFonctions(std::vector<int>& ids, std::vector<std::string>& noms, std::vector<std::string>& types,
                      std::vector<int>& actions, std::vector<std::string>& syntaxes,
                      std::vector<std::string>& descriptions, std::vector<std::string>& aides,
                      std::vector<std::string>& appels, std::vector<std::string>& definitions,
                      std::vector<std::string>& auteurs) override;

    const std::string& GetCheminConstantes() const { return m_constantes; }
    const std::string& GetCheminFonctions() const { return m_fonctions; }

private:
    std::string m_constantes;
    std::string m_fonctions;
};

// The shipped files, used when the options name none.
inline constexpr const char* kConstantesDefaut = "Collection_constantes_defaut";
inline constexpr const char* kFonctionsDefaut = "Collection_fonctions_defaut";

// The file name the options give for kind 60 or 61 (GetChemin), or the shipped file when the option is empty.
std::string NomCollectionCalculateur(int code, const std::string& option);
