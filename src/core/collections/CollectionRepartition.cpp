/*
 * Stores distribution studies as collection rows. A CContenuRepartition carries the codes and the
 * encoded texts between study and record, while the two range bounds travel apart from it, through
 * GetMin, GetMax and SetBornes. ecrireColonnes and lireColonnes mirror each other, so a column
 * added or renamed in one must change in the other.
 */
#include "core/collections/CollectionRepartition.h"

#include "core/collections/Collection.h"
#include "core/platform/DaoRecordset.h"
#include "core/studies/solutions/Repartition.h"

namespace {

void ecrireColonnes(const CRepartition& repartition, CDaoRecordset& record) {
    CContenuRepartition contenu;
    repartition.GetContenuCollection(contenu);
    record.SetFieldValue("[typeRepartition]", CDaoValue(static_cast<long long>(contenu.typeRepartition)));
    record.SetFieldValue("[pID]", CDaoValue(static_cast<long long>(contenu.pID)));
    record.SetFieldValue("[typeOrdonnee]", CDaoValue(static_cast<long long>(contenu.typeOrdonnee)));
    record.SetFieldValue("[min]", CDaoValue(repartition.GetMin()));
    record.SetFieldValue("[max]", CDaoValue(repartition.GetMax()));
    record.SetFieldValue("[listeID]", CDaoValue(contenu.listeID));
    record.SetFieldValue("[matrice]", CDaoValue(contenu.matrice));
}

bool lireColonnes(CRepartition& repartition, const CDaoRecordset& record) {
    CContenuRepartition contenu;
    // The three codes are narrowed to signed 16 bits on reading: values from -32768 to 32767 pass
    // unchanged, while 40000 would come back as -25536.
    contenu.typeRepartition = static_cast<std::int16_t>(record.GetInt("[typeRepartition]"));
    contenu.pID = static_cast<std::int16_t>(record.GetInt("[pID]"));
    contenu.typeOrdonnee = static_cast<std::int16_t>(record.GetInt("[typeOrdonnee]"));
    contenu.listeID = record.GetText("[listeID]");
    contenu.matrice = record.GetText("[matrice]");
    repartition.SetContenuCollection(contenu);
    // Applied after the content, so the stored range has the last word on the bounds.
    repartition.SetBornes(record.GetDouble("[min]"), record.GetDouble("[max]"));
    // No content is refused here, unlike in the potential-pH reader, which answers false for an
    // unknown abscissa.
    return true;
}

} // namespace

bool CheckRepartitionCollection(const std::string& path, int& version) {
    return CheckCollection(kTypeRepartition, path, version);
}

int ListRepartition(const std::string& path, std::vector<std::string>& chemins, std::vector<std::string>& noms,
                    std::vector<int>& ids) {
    return ListCollection(kTypeRepartition, path, chemins, noms, ids);
}

int NewIDRepartition(const std::string& path) {
    return NewIDCollection(kTypeRepartition, path);
}

int AddRepartition(const std::string& path, CRepartition& repartition) {
    // Only the kind's own columns are passed, since AddSimulation writes the common ones itself.
    // The study is captured by reference, so the callback sees it as it stands when the row is
    // written.
    return AddSimulation(kTypeRepartition, path, repartition,
                         [&](CDaoRecordset& r) { ecrireColonnes(repartition, r); });
}

bool ModifyRepartition(const std::string& path, int id, const CRepartition& repartition) {
    return ModifySimulation(kTypeRepartition, path, id, repartition,
                            [&](CDaoRecordset& r) { ecrireColonnes(repartition, r); });
}

bool DeleteRepartition(const std::string& path, int id) {
    return DeleteCollectionRow(kTypeRepartition, path, id);
}

std::unique_ptr<CRepartition> LoadRepartition(const std::string& path, int id) {
    auto repartition = std::make_unique<CRepartition>();
    // The study exists before the row is looked for, so a row that is not read leaves it in its
    // constructed state.
    LoadCollectionRow(kTypeRepartition, path, id,
                      [&](const CDaoRecordset& r) { ReadRepartitionRow(*repartition, r); });
    return repartition;
}

void WriteRepartitionRow(const CRepartition& repartition, CDaoRecordset& record) {
    // No generic operation is involved on this path, so the common columns must be written
    // explicitly.
    WriteCommonRow(repartition, record);
    ecrireColonnes(repartition, record);
}

bool ReadRepartitionRow(CRepartition& repartition, const CDaoRecordset& record) {
    ReadCommonRow(repartition, record);
    return lireColonnes(repartition, record);
}
