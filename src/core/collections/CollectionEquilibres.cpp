#include "core/collections/CollectionEquilibres.h"

#include "core/collections/Collection.h"
#include "core/collections/CollectionEtudes.h"
#include "core/platform/DaoRecordset.h"
#include "core/simulation/Simulation.h"
#include "core/studies/thermo/equilibria/Equilibres.h"

namespace {
constexpr const char* kContenu = "[Contenu]";
} // namespace

void WriteEquilibresRow(const CEquilibres& equilibres, CDaoRecordset& record) {
    WriteCommonRow(equilibres, record);
    if (record.HasField(kContenu)) record.SetFieldValue(kContenu, CDaoValue(equilibres.GetContenuCollection()));
}

void ReadEquilibresRow(CEquilibres& equilibres, const CDaoRecordset& record) {
    ReadCommonRow(equilibres, record);
    if (record.HasField(kContenu)) equilibres.SetContenuCollection(record.GetText(kContenu));
    equilibres.SetDefini(1);
}

void RegisterCollectionEquilibres() {
    CollectionEtude e;
    e.code = kTypeEquilibres;
    e.legende = "Collection de données pour l'étude de plusieurs équilibres chimiques";
    e.creer = [] { return std::make_unique<CEquilibres>(); };
    e.affecter = [](CSimulation& cible, const CSimulation& source) {
        auto* c = dynamic_cast<CEquilibres*>(&cible);
        const auto* s = dynamic_cast<const CEquilibres*>(&source);
        if (!c || !s) return false;
        *c = *s;
        return true;
    };
    e.getNom = [](const CSimulation& s) { return s.GetNom(); };
    e.setNom = [](CSimulation& s, const std::string& nom) { s.SetNom(nom); };
    e.ecrireLigne = [](const CSimulation& s, CDaoRecordset& r) {
        if (const auto* m = dynamic_cast<const CEquilibres*>(&s))
            WriteEquilibresRow(*m, r);
        else
            WriteCommonRow(s, r);
    };
    e.lireLigne = [](CSimulation& s, const CDaoRecordset& r) {
        if (auto* m = dynamic_cast<CEquilibres*>(&s))
            ReadEquilibresRow(*m, r);
        else
            ReadCommonRow(s, r);
    };
    RegisterCollectionEtude(std::move(e));
}
