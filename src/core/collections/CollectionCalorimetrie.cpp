/*
 * Saves and loads calorimetry studies, held as CEquilibre objects whose own part of the row is the
 * equation text. Two local helpers write and read that column, and the public row functions put
 * the common columns before it. The registered callbacks work on the base CSimulation and cast
 * down to reach those same row functions.
 */
#include "core/collections/CollectionCalorimetrie.h"

#include "core/collections/Collection.h"
#include "core/collections/CollectionEtudes.h"
#include "core/platform/DaoRecordset.h"
#include "core/studies/thermo/equilibrium/Equilibre.h"

namespace {

void ecrireColonnes(const CEquilibre& etude, CDaoRecordset& record) {
    record.SetFieldValue("[Contenu]", CDaoValue(etude.GetReaction().GetEquation()));
}

bool lireColonnes(CEquilibre& etude, const CDaoRecordset& record) {
    // Emptied first, so that species found in the reaction afterwards can only come from this
    // row's equation.
    etude.GetReaction().RemoveAll();
    // Both tests are needed: an equation accepted without error but leaving no species still
    // counts as unread.
    const bool lue = etude.SetEquation(record.GetText("[Contenu]")) == 0 && etude.GetReaction().GetSize() > 0;
    etude.SetDefini(lue ? 1 : -1);
    etude.SetType(kTypeCalorimetrie);
    return lue;
}

} // namespace

int AddCalorimetrie(const std::string& path, CEquilibre& etude) {
    return AddSimulation(kTypeCalorimetrie, path, etude, [&](CDaoRecordset& r) { ecrireColonnes(etude, r); });
}

std::unique_ptr<CEquilibre> LoadCalorimetrie(const std::string& path, int id) {
    auto etude = std::make_unique<CEquilibre>();
    etude->SetType(kTypeCalorimetrie);
    // The load's result is not passed on: the caller gets a study in every case, with its type
    // already set.
    LoadCollectionRow(kTypeCalorimetrie, path, id, [&](const CDaoRecordset& r) { ReadCalorimetrieRow(*etude, r); });
    return etude;
}

void WriteCalorimetrieRow(const CEquilibre& etude, CDaoRecordset& record) {
    WriteCommonRow(etude, record);
    ecrireColonnes(etude, record);
}

bool ReadCalorimetrieRow(CEquilibre& etude, const CDaoRecordset& record) {
    ReadCommonRow(etude, record);
    // RefuserLigne runs only when the equation was not read, and its result is then returned.
    return lireColonnes(etude, record) || RefuserLigne();
}

void RegisterCollectionCalorimetrie() {
    CollectionEtude e;
    e.code = kTypeCalorimetrie;
    e.legende = "Collection de données pour une étude de calorimétrie";
    e.creer = [] {
        auto etude = std::make_unique<CEquilibre>();
        etude->SetType(kTypeCalorimetrie);
        return etude;
    };
    e.affecter = [](CSimulation& cible, const CSimulation& source) {
        auto* c = dynamic_cast<CEquilibre*>(&cible);
        const auto* s = dynamic_cast<const CEquilibre*>(&source);
        // A cast to the wrong class gives null; refusing here avoids dereferencing it in the
        // assignment.
        if (!c || !s) return false;
        *c = *s;
        return true;
    };
    e.getNom = [](const CSimulation& s) { return s.GetNom(); };
    e.setNom = [](CSimulation& s, const std::string& nom) { s.SetNom(nom); };
    e.ecrireLigne = [](const CSimulation& s, CDaoRecordset& r) {
        if (const auto* d = dynamic_cast<const CEquilibre*>(&s))
            WriteCalorimetrieRow(*d, r);
        else
            WriteCommonRow(s, r);
    };
    e.lireLigne = [](CSimulation& s, const CDaoRecordset& r) {
        if (auto* d = dynamic_cast<CEquilibre*>(&s)) return ReadCalorimetrieRow(*d, r);
        ReadCommonRow(s, r);
        return true;
    };
    RegisterCollectionEtude(std::move(e));
}
