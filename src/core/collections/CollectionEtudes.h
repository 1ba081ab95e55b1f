#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDaoRecordset;
class CSimulation;

// What the collection dialog needs of a study kind: its caption, its default model, the accessors of the
// simulation's name and the exchange of its own columns. A study reaches its collection by registering
// one descriptor; the dialog and the generic operations below then serve it.
struct CollectionEtude {
    int code = 0; // the study type code, which is also the collection kind
    std::string legende;
    std::function<std::unique_ptr<CSimulation>()> creer;
    // The copy of source into cible with the study's own assignment; false when either is of another class.
    std::function<bool(CSimulation& cible, const CSimulation& source)> affecter;
    std::function<std::string(const CSimulation&)> getNom;
    std::function<void(CSimulation&, const std::string&)> setNom;
    // The whole row, the common columns and the kind's own (Write<Kind>Row, Read<Kind>Row). The reader
    // answers false for a row it refuses (a content the study cannot take), having told the user why; the
    // simulation it was given is then not to be used.
    std::function<void(const CSimulation&, CDaoRecordset&)> ecrireLigne;
    std::function<bool(CSimulation&, const CDaoRecordset&)> lireLigne;
    // A kind whose add does more than write its row (the spectra name their file after the row); AddEtude
    // runs it in place of the common add when set.
    std::function<int(const std::string& path, CSimulation&)> ajouter;
    // Likewise for ModifyEtude (the spectra write a new file with each write of their row).
    std::function<bool(const std::string& path, int id, const CSimulation&)> modifier;
};

// Replaces an earlier descriptor of the same code.
void RegisterCollectionEtude(CollectionEtude etude);
// Null when no study registered that code.
const CollectionEtude* GetCollectionEtude(int code);
// The kinds built so far (titration, equilibrium); calling it again changes nothing.
void RegisterCollectionsEtudes();

// The operations of Collection.h on a registered kind; a code with no descriptor fails (-1, false, null).
int ListEtude(int code, const std::string& path, std::vector<std::string>& chemins, std::vector<std::string>& noms,
              std::vector<int>& ids);
int AddEtude(int code, const std::string& path, CSimulation& simulation);
bool ModifyEtude(int code, const std::string& path, int id, const CSimulation& simulation);
bool DeleteEtude(int code, const std::string& path, int id);
// How a load went: the row read, no row of that ID (or a file that could not be read), or a row the kind's
// reader refused.
enum class LectureEtude { lue, absente, refusee };
// The kind's model filled from the row of that ID; null when no study registered the code, when the row
// could not be read or when the kind refused it.
std::unique_ptr<CSimulation> LoadEtude(int code, const std::string& path, int id, LectureEtude* lecture = nullptr);
