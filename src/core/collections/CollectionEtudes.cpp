/*
 * Keeps a table of study kinds, keyed by their code, and runs the collection operations for
 * whichever kind a caller names. Each entry gives the functions that create a study and move it to
 * or from a row; the operations look the entry up, then pass the file work to the shared
 * collection functions. RegisterCollectionsEtudes must have run first, as an unregistered code
 * makes the operations fail without touching the file.
 */
#include "core/collections/CollectionEtudes.h"

#include "core/collections/Collection.h"
#include "core/collections/CollectionBinaire.h"
#include "core/collections/CollectionCalorimetrie.h"
#include "core/collections/CollectionCinRedox.h"
#include "core/collections/CollectionCinetique.h"
#include "core/collections/CollectionCristal.h"
#include "core/collections/CollectionDosage.h"
#include "core/collections/CollectionEllingham.h"
#include "core/collections/CollectionEquilibre.h"
#include "core/collections/CollectionEquilibres.h"
#include "core/collections/CollectionPile.h"
#include "core/collections/CollectionPotpH.h"
#include "core/collections/CollectionRepartition.h"
#include "core/collections/CollectionSpectro.h"
#include "core/collections/DescripteurEtude.h"
#include "core/platform/DaoRecordset.h"
#include "core/studies/solutions/DiagrammeEpH.h"
#include "core/studies/solutions/EtudeCinRedox.h"
#include "core/studies/solutions/Pile.h"
#include "core/studies/solutions/Repartition.h"
#include "core/studies/thermo/equilibrium/Equilibre.h"
#include "core/studies/titration/Dosage.h"

#include <map>

namespace {

// The table is built on first call, so a registration made during start-up finds it ready whatever
// the order of static initialisation.
std::map<int, CollectionEtude>& registre() {
    static std::map<int, CollectionEtude> etudes;
    return etudes;
}

} // namespace

// The code is read before the entry is moved into the table. Registering a code a second time
// replaces the former entry.
void RegisterCollectionEtude(CollectionEtude etude) {
    const int code = etude.code;
    registre()[code] = std::move(etude);
}

// The pointer aims into the table itself: it stays valid when other kinds are added, since a
// std::map does not move its elements, but its content changes if the same code is registered
// again.
const CollectionEtude* GetCollectionEtude(int code) {
    const auto it = registre().find(code);
    return it == registre().end() ? nullptr : &it->second;
}

void RegisterCollectionsEtudes() {
    RegisterCollectionEtude(descripteur<CDosage>(kTypeDosage, "Collection de données pour l'étude d'un dosage",
                                                 WriteDosageRow, ReadDosageRow));
    RegisterCollectionEtude(descripteur<CEquilibre>(
        kTypeEquilibre, "Collection de données pour l'étude d'un équilibre chimique", WriteEquilibreRow,
        ReadEquilibreRow));
    RegisterCollectionEquilibres();
    RegisterCollectionCristal();
    RegisterCollectionEtude(descripteur<CRepartition>(
        kTypeRepartition, "Collection de données pour l'étude de courbes de répartition", WriteRepartitionRow,
        ReadRepartitionRow));
    RegisterCollectionEtude(descripteur<CDiagrammeEpH>(
        kTypePotentielPH, "Collection de données pour l'étude d'un diagramme potentiel-pH", WritePotpHRow,
        ReadPotpHRow));
    RegisterCollectionEtude(descripteur<CPile>(kTypePile, "Collection de données pour l'étude d'une pile",
                                               WritePileRow, ReadPileRow));
    RegisterCollectionEtude(descripteur<CEtudeCinRedox>(
        kTypeCinRedox, "Collection de données pour l'étude de courbes intensité-potentiel", WriteCinRedoxRow,
        ReadCinRedoxRow));
    RegisterCollectionsCinetique();
    RegisterCollectionEllingham();
    RegisterCollectionCalorimetrie();
    RegisterCollectionBinaire();
    RegisterCollectionSpectro();
}

int ListEtude(int code, const std::string& path, std::vector<std::string>& chemins, std::vector<std::string>& noms,
              std::vector<int>& ids) {
    if (!GetCollectionEtude(code)) return -1;
    return ListCollection(code, path, chemins, noms, ids);
}

int AddEtude(int code, const std::string& path, CSimulation& simulation) {
    const CollectionEtude* etude = GetCollectionEtude(code);
    if (!etude) return -1;
    // A kind that brings its own adding function takes over completely, including the care of the
    // collection ID.
    if (etude->ajouter) return etude->ajouter(path, simulation);
    int id = simulation.GetIDCollection();
    // The ID is handed to the study before its row is written, so the row and the study agree; the
    // final value of id is copied back afterwards.
    const int result = AddCollectionRow(code, path, id, [&](CDaoRecordset& r) {
        simulation.SetIDCollection(id);
        etude->ecrireLigne(simulation, r);
    });
    simulation.SetIDCollection(id);
    return result;
}

bool ModifyEtude(int code, const std::string& path, int id, const CSimulation& simulation) {
    const CollectionEtude* etude = GetCollectionEtude(code);
    if (!etude) return false;
    // As for adding, a kind's own function comes first; the general path rewrites the row through
    // ecrireLigne.
    if (etude->modifier) return etude->modifier(path, id, simulation);
    return ModifyCollectionRow(code, path, id, [&](CDaoRecordset& r) { etude->ecrireLigne(simulation, r); });
}

bool DeleteEtude(int code, const std::string& path, int id) {
    if (!GetCollectionEtude(code)) return false;
    return DeleteCollectionRow(code, path, id);
}

// Returns a study only when its row was found and accepted. The optional lecture tells the two
// failures apart: absente for an unknown code or a missing row, refusee for a row that could not
// be taken.
std::unique_ptr<CSimulation> LoadEtude(int code, const std::string& path, int id, LectureEtude* lecture) {
    LectureEtude etat = LectureEtude::absente;
    const CollectionEtude* etude = GetCollectionEtude(code);
    std::unique_ptr<CSimulation> simulation = etude ? etude->creer() : nullptr;
    if (simulation) {
        const auto lire = [&](const CDaoRecordset& r) {
            // Records the kind's own verdict, which the row-level result below can still override.
            etat = etude->lireLigne(*simulation, r) ? LectureEtude::lue : LectureEtude::refusee;
        };
        const LectureLigne ligne = LireLigneCollection(code, path, id, lire);
        // The outcome at file level has the last word: if the row is reported refused there, the
        // study is refused even when lireLigne had accepted it.
        if (ligne == LectureLigne::absente) etat = LectureEtude::absente;
        if (ligne == LectureLigne::refusee) etat = LectureEtude::refusee;
    }
    if (lecture) *lecture = etat;
    // A refused study may be partly filled, so it is destroyed and the caller gets null.
    if (etat != LectureEtude::lue) simulation.reset();
    return simulation;
}
