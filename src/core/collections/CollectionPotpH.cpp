/*
 * Stores potential-pH diagrams as collection rows. The diagram's list turns its content into
 * column values and back, so the columns here stay free of any knowledge of the encoding. Add and
 * modify hand only the kind's own columns to the generic operations, while WritePotpHRow and
 * ReadPotpHRow cover the whole row.
 */
#include "core/collections/CollectionPotpH.h"

#include "core/collections/Collection.h"
#include "core/platform/DaoRecordset.h"
#include "core/platform/Message.h"
#include "core/studies/solutions/DiagrammeEpH.h"

namespace {

void ecrireColonnes(const CDiagrammeEpH& diagramme, CDaoRecordset& record) {
    std::string abscisse, contenu;
    int eau = 0;
    diagramme.GetListe().GetContenuCollection(abscisse, contenu, eau);
    record.SetFieldValue("[Type]", CDaoValue(abscisse));
    record.SetFieldValue("[Contenu]", CDaoValue(contenu));
    // Narrowed to a signed 16-bit value before it is widened, as lireColonnes does on reading: 1
    // stays 1, and 65535 would be stored as -1.
    record.SetFieldValue("[TraceEau]", CDaoValue(static_cast<long long>(static_cast<std::int16_t>(eau))));
}

bool lireColonnes(CDiagrammeEpH& diagramme, const CDaoRecordset& record) {
    const std::string abscisse = record.GetText("[Type]");
    const bool lue = diagramme.GetListe().SetContenuCollection(
        abscisse, record.GetText("[Contenu]"), static_cast<std::int16_t>(record.GetInt("[TraceEau]")));
    // Set on both outcomes, so a refused row also leaves the diagram marked as undefined for
    // callers that never see the returned bool.
    diagramme.SetDefini(lue ? 1 : 0);
    if (!lue) ShowMessage(MessageAbscisseAbsente(abscisse), MessageKind::warning);
    return lue;
}

} // namespace

bool CheckPotpHCollection(const std::string& path, int& version) {
    return CheckCollection(kTypePotentielPH, path, version);
}

int ListPotpH(const std::string& path, std::vector<std::string>& chemins, std::vector<std::string>& noms,
              std::vector<int>& ids) {
    return ListCollection(kTypePotentielPH, path, chemins, noms, ids);
}

int NewIDPotpH(const std::string& path) {
    return NewIDCollection(kTypePotentielPH, path);
}

int AddPotpH(const std::string& path, CDiagrammeEpH& diagramme) {
    return AddSimulation(kTypePotentielPH, path, diagramme, [&](CDaoRecordset& r) { ecrireColonnes(diagramme, r); });
}

bool ModifyPotpH(const std::string& path, int id, const CDiagrammeEpH& diagramme) {
    return ModifySimulation(kTypePotentielPH, path, id, diagramme,
                            [&](CDaoRecordset& r) { ecrireColonnes(diagramme, r); });
}

bool DeletePotpH(const std::string& path, int id) {
    return DeleteCollectionRow(kTypePotentielPH, path, id);
}

std::unique_ptr<CDiagrammeEpH> LoadPotpH(const std::string& path, int id) {
    auto diagramme = std::make_unique<CDiagrammeEpH>();
    // The lambda drops the reader's answer. A refused row therefore still gives a non-null
    // diagram, and the caller has to look at its defined flag.
    LoadCollectionRow(kTypePotentielPH, path, id, [&](const CDaoRecordset& r) { ReadPotpHRow(*diagramme, r); });
    return diagramme;
}

void WritePotpHRow(const CDiagrammeEpH& diagramme, CDaoRecordset& record) {
    WriteCommonRow(diagramme, record);
    ecrireColonnes(diagramme, record);
}

bool ReadPotpHRow(CDiagrammeEpH& diagramme, const CDaoRecordset& record) {
    // The common columns go in first, so a diagram whose own columns are then refused has already
    // been partly changed.
    ReadCommonRow(diagramme, record);
    return lireColonnes(diagramme, record);
}
