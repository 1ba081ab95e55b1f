/*
 * Moves intensity-potential studies between CEtudeCinRedox and collection rows, with a
 * CContenuCinRedox as the intermediate form in both directions. Writing extracts the content from
 * the study and spreads it over the columns; reading fills a content from the columns and gives it
 * to the study in a single call at the end. The public functions pass these helpers, or the row
 * functions built on them, to the shared collection routines.
 */
#include "core/collections/CollectionCinRedox.h"

#include "core/collections/Collection.h"
#include "core/platform/DaoRecordset.h"
#include "core/studies/solutions/EtudeCinRedox.h"

#include <algorithm>
#include <cstdint>

namespace {

// The list index counts from 0 but the column number from 1, while the part is used as given: list
// 0, part 1 is "[Systeme_1_1]".
std::string colonneSysteme(std::size_t liste, int partie) {
    return "[Systeme_" + std::to_string(liste + 1) + "_" + std::to_string(partie) + "]";
}

void ecrireColonnes(const CEtudeCinRedox& etude, CDaoRecordset& record) {
    CContenuCinRedox contenu;
    // GetLimites also stores the union of the ranges: work on a copy so that a const study stays as it is.
    CEtudeCinRedox copie(etude);
    copie.GetContenuCollection(contenu);
    for (std::size_t i = 0; i < contenu.listes.size(); ++i) {
        const std::string& texte = contenu.listes[i];
        // A text of 300 characters splits into 255 and 45. One of 100 makes n equal to its size,
        // so the second part is empty and overwrites whatever tail the column held.
        const std::size_t n = std::min(texte.size(), kLongueurColonneSysteme);
        record.SetFieldValue(colonneSysteme(i, 0), CDaoValue(texte.substr(0, n)));
        record.SetFieldValue(colonneSysteme(i, 1), CDaoValue(texte.substr(n)));
    }
    record.SetFieldValue("[EMin]", CDaoValue(contenu.Emin));
    record.SetFieldValue("[EMax]", CDaoValue(contenu.Emax));
    record.SetFieldValue("[IMin]", CDaoValue(contenu.imin));
    record.SetFieldValue("[IMax]", CDaoValue(contenu.imax));
    record.SetFieldValue("[Type]", CDaoValue(static_cast<int>(static_cast<std::int16_t>(contenu.mode))));
    record.SetFieldValue("[MinDosage]", CDaoValue(contenu.xmin));
    record.SetFieldValue("[MaxDosage]", CDaoValue(contenu.xmax));
    record.SetFieldValue("[ImposeDosage]", CDaoValue(contenu.valeurImposee));
}

bool lireColonnes(CEtudeCinRedox& etude, const CDaoRecordset& record) {
    // Gathered aside: a refused list returns before the study receives anything from these
    // columns, though the common ones have already been read into it.
    CContenuCinRedox contenu;
    contenu.mode = static_cast<std::int16_t>(record.GetInt("[Type]"));
    contenu.xmin = record.GetDouble("[MinDosage]");
    contenu.xmax = record.GetDouble("[MaxDosage]");
    contenu.valeurImposee = record.GetDouble("[ImposeDosage]");
    contenu.Emin = record.GetDouble("[EMin]");
    contenu.Emax = record.GetDouble("[EMax]");
    contenu.imin = record.GetDouble("[IMin]");
    contenu.imax = record.GetDouble("[IMax]");
    for (std::size_t i = 0; i < contenu.listes.size(); ++i) {
        // A system's text runs on in its second column: a number cut between the two escapes the row check.
        contenu.listes[i] = record.GetText(colonneSysteme(i, 0)) + record.GetText(colonneSysteme(i, 1));
        // The joined text is checked, so a refusal names the list's first column even when the
        // number lies in the second.
        if (!NombresFinis(contenu.listes[i])) return RefuserLigneNonFinie(record, colonneSysteme(i, 0));
    }
    etude.SetContenuCollection(contenu);
    return true;
}

} // namespace

bool CheckCinRedoxCollection(const std::string& path, int& version) {
    return CheckCollection(kTypeCinRedox, path, version);
}

int ListCinRedox(const std::string& path, std::vector<std::string>& chemins, std::vector<std::string>& noms,
                 std::vector<int>& ids) {
    return ListCollection(kTypeCinRedox, path, chemins, noms, ids);
}

int NewIDCinRedox(const std::string& path) {
    return NewIDCollection(kTypeCinRedox, path);
}

int AddCinRedox(const std::string& path, CEtudeCinRedox& etude) {
    // The callback writes the study's own columns only; the study itself is passed alongside it.
    return AddSimulation(kTypeCinRedox, path, etude, [&](CDaoRecordset& r) { ecrireColonnes(etude, r); });
}

bool ModifyCinRedox(const std::string& path, int id, const CEtudeCinRedox& etude) {
    return ModifySimulation(kTypeCinRedox, path, id, etude, [&](CDaoRecordset& r) { ecrireColonnes(etude, r); });
}

bool DeleteCinRedox(const std::string& path, int id) {
    return DeleteCollectionRow(kTypeCinRedox, path, id);
}

std::unique_ptr<CEtudeCinRedox> LoadCinRedox(const std::string& path, int id) {
    auto etude = std::make_unique<CEtudeCinRedox>();
    // The load's result is not used, so the pointer returned is never null.
    LoadCollectionRow(kTypeCinRedox, path, id, [&](const CDaoRecordset& r) { ReadCinRedoxRow(*etude, r); });
    return etude;
}

void WriteCinRedoxRow(const CEtudeCinRedox& etude, CDaoRecordset& record) {
    WriteCommonRow(etude, record);
    ecrireColonnes(etude, record);
}

bool ReadCinRedoxRow(CEtudeCinRedox& etude, const CDaoRecordset& record) {
    ReadCommonRow(etude, record);
    return lireColonnes(etude, record);
}
