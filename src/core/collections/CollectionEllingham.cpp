/*
 * Stores Ellingham diagrams as rows of kind 33 and rebuilds them from two short texts. Writing
 * asks the diagram for its kind and its element symbols; reading gives these back to the diagram,
 * then sorts out the elements for which no line could be built. A row that leaves no element is
 * refused, while a row with some unknown symbols is accepted with the rest. The registration at
 * the end wraps the same row functions for callers that hold a plain CSimulation.
 */
#include "core/collections/CollectionEllingham.h"

#include "core/app/LogFile.h"
#include "core/collections/Collection.h"
#include "core/collections/CollectionEtudes.h"
#include "core/platform/DaoRecordset.h"
#include "core/studies/thermo/ellingham/DiagrammeEllingham.h"

namespace {

void ecrireColonnes(const CDiagrammeEllingham& diagramme, CDaoRecordset& record) {
    std::string type, contenu;
    diagramme.GetContenuCollection(type, contenu);
    record.SetFieldValue("[Type]", CDaoValue(type));
    record.SetFieldValue("[Contenu]", CDaoValue(contenu));
}

// Returns true when at least one element has lines. With three symbols of which one is unknown,
// two elements stay, the study is defined (1) and the row is accepted; with a single unknown
// symbol the list ends empty, the state is -1 and the answer is false.
bool lireColonnes(CDiagrammeEllingham& diagramme, const CDaoRecordset& record) {
    CEllinghamListe& elements = diagramme.GetElements();
    // Clears what the diagram held before, so its former elements cannot mix with those of the
    // row.
    elements.RemoveAll();
    diagramme.SetContenuCollection(record.GetText("[Type]"), record.GetText("[Contenu]"));
    // A symbol the table does not know would stand in the diagram as an element without lines.
    std::vector<std::unique_ptr<CEllingham>> lus;
    for (int i = 0; i < elements.GetSize(); ++i) {
        const CEllingham& e = *elements.GetAt(i);
        // The element is copied because the list is emptied below, before the kept ones are put
        // back in their original order.
        if (e.GetSize() > 0)
            lus.push_back(std::make_unique<CEllingham>(e));
        else
            AppLog("Collection Ellingham : élément « " + e.m_symbole + " » absent de la base thermodynamique");
    }
    elements.RemoveAll();
    for (auto& e : lus)
        elements.Add(std::move(e));
    // Done once the list is final, so that it works on the kept elements and not on the rejected
    // ones.
    diagramme.MettreAJourDismutation();
    diagramme.SetDefini(elements.GetSize() > 0 ? 1 : -1);
    return elements.GetSize() > 0;
}

} // namespace

bool CheckEllinghamCollection(const std::string& path, int& version) {
    return CheckCollection(kTypeEllingham, path, version);
}

int ListEllingham(const std::string& path, std::vector<std::string>& chemins, std::vector<std::string>& noms,
                  std::vector<int>& ids) {
    return ListCollection(kTypeEllingham, path, chemins, noms, ids);
}

int NewIDEllingham(const std::string& path) {
    return NewIDCollection(kTypeEllingham, path);
}

int AddEllingham(const std::string& path, CDiagrammeEllingham& diagramme) {
    // The callback supplies the diagram's own columns only; AddSimulation receives the study
    // itself for the rest.
    return AddSimulation(kTypeEllingham, path, diagramme, [&](CDaoRecordset& r) { ecrireColonnes(diagramme, r); });
}

bool ModifyEllingham(const std::string& path, int id, const CDiagrammeEllingham& diagramme) {
    return ModifySimulation(kTypeEllingham, path, id, diagramme,
                            [&](CDaoRecordset& r) { ecrireColonnes(diagramme, r); });
}

bool DeleteEllingham(const std::string& path, int id) {
    return DeleteCollectionRow(kTypeEllingham, path, id);
}

std::unique_ptr<CDiagrammeEllingham> LoadEllingham(const std::string& path, int id) {
    auto diagramme = std::make_unique<CDiagrammeEllingham>();
    // The verdict of ReadEllinghamRow is not passed on: after a refused row the caller still gets
    // a diagram, without elements and with the state -1.
    LoadCollectionRow(kTypeEllingham, path, id, [&](const CDaoRecordset& r) { ReadEllinghamRow(*diagramme, r); });
    return diagramme;
}

void WriteEllinghamRow(const CDiagrammeEllingham& diagramme, CDaoRecordset& record) {
    WriteCommonRow(diagramme, record);
    ecrireColonnes(diagramme, record);
}

bool ReadEllinghamRow(CDiagrammeEllingham& diagramme, const CDaoRecordset& record) {
    ReadCommonRow(diagramme, record);
    // RefuserLigne is called only when no element was read, thanks to the short-circuit. The
    // common columns have been taken by then, so a refused diagram still carries them.
    return lireColonnes(diagramme, record) || RefuserLigne();
}

void RegisterCollectionEllingham() {
    CollectionEtude e;
    e.code = kTypeEllingham;
    e.legende = "Collection de données pour l'étude de diagrammes d'Ellingham";
    e.creer = [] { return std::make_unique<CDiagrammeEllingham>(); };
    // Copies the whole diagram, but only between two diagrams; any other pairing returns false and
    // changes nothing.
    e.affecter = [](CSimulation& cible, const CSimulation& source) {
        auto* c = dynamic_cast<CDiagrammeEllingham*>(&cible);
        const auto* s = dynamic_cast<const CDiagrammeEllingham*>(&source);
        if (!c || !s) return false;
        *c = *s;
        return true;
    };
    e.getNom = [](const CSimulation& s) { return s.GetNom(); };
    e.setNom = [](CSimulation& s, const std::string& nom) { s.SetNom(nom); };
    e.ecrireLigne = [](const CSimulation& s, CDaoRecordset& r) {
        if (const auto* d = dynamic_cast<const CDiagrammeEllingham*>(&s))
            WriteEllinghamRow(*d, r);
        else
            WriteCommonRow(s, r);
    };
    // For a diagram the row's verdict is returned; another kind of study takes the common columns
    // and is always accepted.
    e.lireLigne = [](CSimulation& s, const CDaoRecordset& r) {
        if (auto* d = dynamic_cast<CDiagrammeEllingham*>(&s)) return ReadEllinghamRow(*d, r);
        ReadCommonRow(s, r);
        return true;
    };
    RegisterCollectionEtude(std::move(e));
}
