/*
 * Saves binary diagrams as collection rows and rebuilds them, then registers the kind so that code
 * knowing only CSimulation can do the same. ecrireColonnes and lireColonnes are mirror images: a
 * column, a unit conversion or an argument order changed in one must be changed in the other. The
 * common columns go through WriteCommonRow and ReadCommonRow, before the diagram's own.
 * WriteBinaireRow and ReadBinaireRow join both halves and serve the registered callbacks, and
 * LoadBinaire reads through the same path.
 */
#include "core/collections/CollectionBinaire.h"

#include "core/collections/Collection.h"
#include "core/collections/CollectionEtudes.h"
#include "core/platform/DaoRecordset.h"
#include "core/studies/thermo/binary/Binaire.h"

#include <cstdint>

namespace {

// Subtracted on writing and added on reading, so a reference temperature of 298 in memory is 25 in
// the column and 298 again once loaded. Changing it would shift the temperature of the rows
// already stored.
constexpr double kZeroCelsius = 273.0;

// Keeps the low 16 bits as a signed number, the range that entierLu applies when reading: 3 stays
// 3, 65537 becomes 1.
CDaoValue entier(int v) {
    return CDaoValue(static_cast<int>(static_cast<std::int16_t>(v)));
}

// Expects a row already opened by AddNew or Edit, and leaves the Update to the caller.
void ecrireColonnes(const CBinaire& b, CDaoRecordset& r) {
    r.SetFieldValue("[typeBinaire]", entier(b.m_typeBinaire));
    r.SetFieldValue("[typeIso]", entier(b.m_typeIso));
    r.SetFieldValue("[uniteAbscisse]", entier(b.m_uniteAbscisse));
    r.SetFieldValue("[uniteTemperature]", entier(b.m_uniteTemperature));
    r.SetFieldValue("[unitePression]", entier(b.m_unitePression));
    r.SetFieldValue("[temperatureReference]", CDaoValue(b.m_temperatureReference - kZeroCelsius));
    r.SetFieldValue("[pressionReference]", CDaoValue(b.m_pressionReference));
    // One pass per constituent, A then B. The suffix closes the bracket of the column name:
    // "[formule" + "A]" gives "[formuleA]", and the second pass gives "[formuleB]".
    for (bool a : {true, false}) {
        std::string formule;
        double masse = 0.0, t = 0.0, p = 0.0, l = 0.0;
        b.GetConstituant(a, formule, masse, t, p, l);
        const std::string s = a ? "A]" : "B]";
        r.SetFieldValue("[formule" + s, CDaoValue(formule));
        r.SetFieldValue("[masse" + s, CDaoValue(masse));
        r.SetFieldValue("[T" + s, CDaoValue(t));
        r.SetFieldValue("[P" + s, CDaoValue(p));
        r.SetFieldValue("[L" + s, CDaoValue(l));
    }
    // The column holds a thousandth of the value in memory: 2500 is stored as 2.5, and
    // lireColonnes multiplies by 1000 to get 2500 back.
    r.SetFieldValue("[coeffActivite]", CDaoValue(b.m_coeffActivite * 0.001));
    double x = 0.0, t = 0.0, p = 0.0, la = 0.0, lb = 0.0;
    b.GetAzeotrope(x, t, p);
    b.GetLimitesMiscibilite(la, lb);
    r.SetFieldValue("[xAz]", CDaoValue(x));
    r.SetFieldValue("[TAz]", CDaoValue(t));
    r.SetFieldValue("[PAz]", CDaoValue(p));
    r.SetFieldValue("[limiteMiscibiliteA]", CDaoValue(la));
    r.SetFieldValue("[limiteMiscibiliteB]", CDaoValue(lb));
    int n = 0;
    std::string fC, xC, tC, lC, xE, tE;
    // The count and the six texts come out together and describe the same compounds, so they are
    // stored as one set and given back together to SetComposesDefinis.
    b.GetComposesDefinis(n, fC, xC, tC, lC, xE, tE);
    r.SetFieldValue("[nbDefini]", entier(n));
    r.SetFieldValue("[formuleC]", CDaoValue(fC));
    r.SetFieldValue("[xC]", CDaoValue(xC));
    r.SetFieldValue("[TC]", CDaoValue(tC));
    r.SetFieldValue("[LC]", CDaoValue(lC));
    r.SetFieldValue("[xE]", CDaoValue(xE));
    r.SetFieldValue("[TE]", CDaoValue(tE));
}

// Overwrites the diagram field by field and reports nothing; values are taken as the row gives
// them, apart from the conversions that undo those of ecrireColonnes.
void lireColonnes(CBinaire& b, const CDaoRecordset& r) {
    auto entierLu = [&r](const char* champ) { return static_cast<int>(static_cast<std::int16_t>(r.GetInt(champ))); };
    b.m_typeBinaire = entierLu("[typeBinaire]");
    b.m_typeIso = entierLu("[typeIso]");
    b.SetUniteAbscisse(entierLu("[uniteAbscisse]"));
    b.m_uniteTemperature = entierLu("[uniteTemperature]");
    b.m_unitePression = entierLu("[unitePression]");
    b.m_temperatureReference = r.GetDouble("[temperatureReference]") + kZeroCelsius;
    b.m_pressionReference = r.GetDouble("[pressionReference]");
    for (bool a : {true, false}) {
        const std::string s = a ? "A]" : "B]";
        b.SetConstituant(a, r.GetText("[formule" + s), r.GetDouble("[masse" + s), r.GetDouble("[T" + s),
                         r.GetDouble("[P" + s), r.GetDouble("[L" + s));
    }
    b.m_coeffActivite = r.GetDouble("[coeffActivite]") * 1000.0;
    b.SetAzeotrope(r.GetDouble("[xAz]"), r.GetDouble("[TAz]"), r.GetDouble("[PAz]"));
    b.SetLimitesMiscibilite(r.GetDouble("[limiteMiscibiliteA]"), r.GetDouble("[limiteMiscibiliteB]"));
    // The arguments follow the order in which GetComposesDefinis yields them. Five of the six
    // texts are plain strings of numbers or formulas side by side, so swapping two would still
    // compile.
    b.SetComposesDefinis(entierLu("[nbDefini]"), r.GetText("[formuleC]"), r.GetText("[xC]"), r.GetText("[TC]"),
                         r.GetText("[LC]"), r.GetText("[xE]"), r.GetText("[TE]"));
}

} // namespace

bool CheckBinaireCollection(const std::string& path, int& version) {
    return CheckCollection(kTypeBinaire, path, version);
}

int ListBinaire(const std::string& path, std::vector<std::string>& chemins, std::vector<std::string>& noms,
                std::vector<int>& ids) {
    return ListCollection(kTypeBinaire, path, chemins, noms, ids);
}

int NewIDBinaire(const std::string& path) {
    return NewIDCollection(kTypeBinaire, path);
}

// The lambda writes just the diagram's own columns because AddSimulation has already written the
// common ones, with the new ID.
int AddBinaire(const std::string& path, CBinaire& binaire) {
    return AddSimulation(kTypeBinaire, path, binaire, [&](CDaoRecordset& r) { ecrireColonnes(binaire, r); });
}

// The id picks the row, while [ID] is rewritten from the diagram's collection id; the two should
// match unless the row is meant to be renumbered.
bool ModifyBinaire(const std::string& path, int id, const CBinaire& binaire) {
    return ModifySimulation(kTypeBinaire, path, id, binaire, [&](CDaoRecordset& r) { ecrireColonnes(binaire, r); });
}

bool DeleteBinaire(const std::string& path, int id) {
    return DeleteCollectionRow(kTypeBinaire, path, id);
}

// Uses LoadCollectionRow directly, since ReadBinaireRow reads the common columns itself and
// LoadSimulation would read them twice. The pointer is never null: when no row is read, it holds a
// diagram as its default constructor leaves it.
std::unique_ptr<CBinaire> LoadBinaire(const std::string& path, int id) {
    auto binaire = std::make_unique<CBinaire>();
    LoadCollectionRow(kTypeBinaire, path, id, [&](const CDaoRecordset& r) { ReadBinaireRow(*binaire, r); });
    return binaire;
}

void WriteBinaireRow(const CBinaire& binaire, CDaoRecordset& record) {
    WriteCommonRow(binaire, record);
    ecrireColonnes(binaire, record);
}

// The common columns come first and the defined mark last, so the diagram ends up marked 1
// whatever the setters called in between do to that mark. The answer is true in every case, as
// neither read reports a failure.
bool ReadBinaireRow(CBinaire& binaire, const CDaoRecordset& record) {
    ReadCommonRow(binaire, record);
    lireColonnes(binaire, record);
    // A stored diagram was checked when it was stored.
    binaire.SetDefini(1);
    return true;
}

// Fills a descriptor with callbacks that capture nothing, so they stay valid after this function
// returns. Until it has run, the registry has no entry from here for the binary kind.
void RegisterCollectionBinaire() {
    CollectionEtude e;
    e.code = kTypeBinaire;
    e.legende = "Collection de données pour l'étude de diagrammes binaires";
    e.creer = [] { return std::make_unique<CBinaire>(); };
    // Both objects must be binary diagrams; otherwise the target is left untouched and the answer
    // is false. The pointer form of dynamic_cast gives null on a mismatch instead of throwing.
    e.affecter = [](CSimulation& cible, const CSimulation& source) {
        auto* c = dynamic_cast<CBinaire*>(&cible);
        const auto* s = dynamic_cast<const CBinaire*>(&source);
        if (!c || !s) return false;
        *c = *s;
        return true;
    };
    e.getNom = [](const CSimulation& s) { return s.GetNom(); };
    e.setNom = [](CSimulation& s, const std::string& nom) { s.SetNom(nom); };
    // A simulation of another type still gets its common columns written, without the diagram's
    // own; lireLigne falls back in the same way.
    e.ecrireLigne = [](const CSimulation& s, CDaoRecordset& r) {
        if (const auto* b = dynamic_cast<const CBinaire*>(&s))
            WriteBinaireRow(*b, r);
        else
            WriteCommonRow(s, r);
    };
    e.lireLigne = [](CSimulation& s, const CDaoRecordset& r) {
        if (auto* b = dynamic_cast<CBinaire*>(&s)) return ReadBinaireRow(*b, r);
        ReadCommonRow(s, r);
        return true;
    };
    // The descriptor is moved from here, so anything to be set on it must come before this call.
    RegisterCollectionEtude(std::move(e));
}
