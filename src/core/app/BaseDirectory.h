#pragma once

#include <string>
#include <vector>

// The base directory holds "Bases/" (the databases), "Temp/" (log and save copy) and the other data folders.
// Start-up takes the current directory when it holds the main database, else the remembered folder
// ("chemin") when it holds it, else the per-user data folder, which it fills from the data shipped with the
// program. No library is ever loaded from any of these folders.

inline constexpr const char* kMainDatabaseName = "Base Molvaria";
inline constexpr const char* kOptionsDatabaseName = "Options Molvaria";

enum class BaseDirectorySource { current, remembered, user };

struct BaseDirectoryChoice {
    std::string path;
    BaseDirectorySource source = BaseDirectorySource::current;
};

// True when the folder holds "Bases/Base Molvaria".
bool HoldsBases(const std::string& folder);

// "$XDG_DATA_HOME/Molvaria" when that variable is an absolute path, else "$HOME/.local/share/Molvaria";
// empty when neither is usable. Null stands for an unset variable.
std::string UserDataDirectory(const char* xdgDataHome, const char* home);

// Where the shipped data lie for a program in the given folder: "<folder>/../share/molvaria".
std::string ShippedDataDirectory(const std::string& programDirectory);

// Copies every shipped file that the target lacks, creating folders as needed; a file already there is
// never touched, nor the files named in leftOut (paths relative to the shipped folder). Raises
// CFileException when a copy fails.
void CopyMissingShippedData(const std::string& shipped, const std::string& target,
                            const std::vector<std::string>& leftOut = {});

// Brings a base directory made by an earlier version up to date with the shipped data: copies the files it
// lacks (the templates of "Bases/Modèles/", the default collections...), then adds to its main and options
// databases the tables and named queries of the shipped ones that they lack, with the rows of the added
// tables. An existing table, query, row or file is never changed; a missing database is not replaced (start-up
// reports it). Returns the names of what was added to
// the databases; raises CFileException or CDaoException when the update fails (the databases are then left
// as they were). With a stamp file, the databases are compared only when they or the shipped ones changed
// since the last comparison recorded there. copyFiles false skips the files: for a caller that has just
// copied every missing one (ChooseBaseDirectory filling the user's folder).
std::vector<std::string> UpdateShippedData(const std::string& shipped, const std::string& target,
                                           const std::string& stampFile = {}, bool copyFiles = true);

// Adds to the database at target the tables and named queries of the one at source that it lacks.
std::vector<std::string> AddMissingTables(const std::string& source, const std::string& target);

// A database of the base directory found damaged at start and replaced: the file it was kept under.
struct DatabaseSetAside {
    // "<target>/Bases/Base Molvaria" or ".../Options Molvaria", made anew from the shipped one.
    std::string path;
    // "<path>.endommagee-<stamp>", or with "-2", "-3"… when that name is taken; empty when the damaged file
    // could not be replaced (no shipped copy) and was left where it is.
    std::string keptAs;
};

// True when the file is there but is no database or one SQLite finds malformed. A file it cannot open for
// another reason (missing, unreadable, busy) is not damaged: the open at start-up reports it.
bool IsDamagedDatabase(const std::string& path);

// Sets aside each damaged database of the target's "Bases" (IsDamagedDatabase) under a new name, with the
// journal files beside it, and replaces it by a copy of the shipped one, as a first start makes it: nothing
// is deleted, and an earlier kept copy is never replaced. A database whose shipped copy is missing is left
// where it is, with an empty keptAs (start-up then reports it). Raises CFileException when a file cannot be
// renamed or copied; what was done before stays done.
std::vector<DatabaseSetAside> SetAsideDamagedDatabases(const std::string& shipped, const std::string& target,
                                                       const std::string& stamp);

// Applies the rule above. Raises CFileException with a French text when no folder holds the databases
// and the shipped data cannot provide them.
BaseDirectoryChoice ChooseBaseDirectory(const std::string& current, const std::string& remembered,
                                        const std::string& userData, const std::string& shipped);

// The path of a name under "<base>/Bases", or the name itself when it is already a full path: one holding
// ":" after its first character (a Windows drive) or starting with "/". An empty name gives the folder.
std::string GetBasesPath(const std::string& baseDirectory, const std::string& name);
