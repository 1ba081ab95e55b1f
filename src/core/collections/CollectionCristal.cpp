/*
 * Stores crystals as rows of kind 50 and reads them back. Writing goes through a LigneCristal, a
 * flat record the crystal fills, whose fields are then copied to the columns; reading fills the
 * same record from the columns and hands it to the crystal, which may refuse it. The add, modify,
 * list and delete functions leave the file work to the shared collection functions and pass only
 * the kind and, where a row is written or read, a callback. A crystal carries two names, its own
 * and that of the study beneath it, and [Nom] holds the first. The registration at the end offers
 * the same reading and writing to callers that know only CSimulation.
 */
#include "core/collections/CollectionCristal.h"

#include "core/app/TypesEtude.h"
#include "core/collectionfiles/CollectionFile.h"
#include "core/collections/Collection.h"
#include "core/collections/CollectionEtudes.h"
#include "core/platform/DaoRecordset.h"
#include "core/studies/crystal/Cristal.h"

#include <cstdint>

namespace {


// Must run after WriteCommonRow, so that the crystal's own name is what stays in [Nom]. The record
// is filled from a copy, which leaves the caller's const crystal untouched.
void ecrireColonnes(const CCristal& cristal, CDaoRecordset& record) {
    CCristal copie(cristal);
    LigneCristal l;
    copie.SaveToRecord(l);
    record.SetFieldValue("[Nom]", CDaoValue(cristal.GetNom()));
    record.SetFieldValue("[Formule]", CDaoValue(l.formule));
    record.SetFieldValue("[Masse]", CDaoValue(l.masse));
    // The integer columns are narrowed to 16 signed bits before being widened again, so a value
    // outside -32768 to 32767 wraps: 40000 would be stored as -25536.
    record.SetFieldValue("[Type]", CDaoValue(static_cast<int>(static_cast<std::int16_t>(l.type))));
    record.SetFieldValue("[TypeStructure]", CDaoValue(static_cast<int>(static_cast<std::int16_t>(l.typeStructure))));
    const std::pair<const char*, double> maille[] = {{"[a]", l.a},         {"[b]", l.b},        {"[c]", l.c},
                                                     {"[alpha]", l.alpha}, {"[beta]", l.beta}, {"[gamma]", l.gamma}};
    for (const auto& [colonne, v] : maille)
        record.SetFieldValue(colonne, CDaoValue(v));
    record.SetFieldValue("[nbMotif]", CDaoValue(static_cast<int>(static_cast<std::int16_t>(l.nbMotif))));
    record.SetFieldValue("[nbAjout]", CDaoValue(static_cast<int>(static_cast<std::int16_t>(l.nbAjout))));
    std::string t[3];
    SplitText3(l.motif, t[0], t[1], t[2]);
    record.SetFieldValue("[Motif]", CDaoValue(t[0]));
    record.SetFieldValue("[Motif_2]", CDaoValue(t[1]));
    record.SetFieldValue("[Motif_3]", CDaoValue(t[2]));
    // The three pieces are reused: SplitText3 assigns all of them, so a short added-atom text
    // leaves nothing of the motif behind.
    SplitText3(l.ajout, t[0], t[1], t[2]);
    record.SetFieldValue("[Ajout]", CDaoValue(t[0]));
    record.SetFieldValue("[Ajout_2]", CDaoValue(t[1]));
    record.SetFieldValue("[Ajout_3]", CDaoValue(t[2]));
}

// The hidden-data code is kept to the low 16 bits the column holds.
void ecrireLigne(const CCristal& cristal, CDaoRecordset& record) {
    WriteCommonRow(cristal, record);
    // Written after the common columns, so this narrowed value is the one that stays in [Cache]; a
    // code of 65535 goes in as -1.
    record.SetFieldValue("[Cache]", CDaoValue(static_cast<int>(static_cast<std::int16_t>(cristal.GetCache() & 0xFFFF))));
    ecrireColonnes(cristal, record);
}

} // namespace

// A text of 600 characters gives pieces of 255, 255 and 90; one of exactly 255 fills the first and
// leaves the others empty. The size tests matter because substr throws when its start lies beyond
// the end of the text.
void SplitText3(const std::string& texte, std::string& premier, std::string& second, std::string& troisieme) {
    premier = texte.substr(0, 255);
    second = texte.size() > 255 ? texte.substr(255, 255) : std::string();
    troisieme = texte.size() > 510 ? texte.substr(510) : std::string();
}

// Undoes SplitText3 by plain concatenation, with no separator, so the pieces must come in the
// order they were cut.
void JoinText3(std::string& resultat, const std::string& premier, const std::string& second,
               const std::string& troisieme) {
    resultat = premier + second + troisieme;
}

void WriteCristalRow(const CCristal& cristal, CDaoRecordset& record) {
    ecrireLigne(cristal, record);
}

// The crystal's columns are loaded before the common ones, so a refused row is given up before any
// common column reaches the study.
bool ReadCristalRow(CCristal& cristal, const CDaoRecordset& record) {
    LigneCristal l;
    JoinText3(l.motif, record.GetText("[Motif]"), record.GetText("[Motif_2]"), record.GetText("[Motif_3]"));
    JoinText3(l.ajout, record.GetText("[Ajout]"), record.GetText("[Ajout_2]"), record.GetText("[Ajout_3]"));
    l.nom = record.GetText("[Nom]");
    l.formule = record.GetText("[Formule]");
    l.masse = record.GetDouble("[Masse]");
    // Same 16-bit narrowing as on writing, so a value that wrapped to a negative comes back as
    // that same negative.
    l.type = static_cast<std::int16_t>(record.GetInt("[Type]"));
    l.typeStructure = static_cast<std::int16_t>(record.GetInt("[TypeStructure]"));
    l.a = record.GetDouble("[a]");
    l.b = record.GetDouble("[b]");
    l.c = record.GetDouble("[c]");
    l.alpha = record.GetDouble("[alpha]");
    l.beta = record.GetDouble("[beta]");
    l.gamma = record.GetDouble("[gamma]");
    l.nbMotif = static_cast<std::int16_t>(record.GetInt("[nbMotif]"));
    l.nbAjout = static_cast<std::int16_t>(record.GetInt("[nbAjout]"));
    if (!cristal.LoadFromRecord(l)) {
        cristal.Reset();
        return RefuserLigne();
    }
    // The study's own name is not the row's: [Nom] is the crystal's.
    const std::string nomEtude = cristal.CSimulation::GetNom();
    // ReadCommonRow takes the row's name for the study, hence the name saved just before and put
    // back just after; the crystal then gets [Nom] through its own SetNom.
    ReadCommonRow(cristal, record);
    cristal.CSimulation::SetNom(nomEtude);
    cristal.SetNom(l.nom);
    return true;
}

bool CheckCristalCollection(const std::string& path, int& version) {
    return CheckCollection(kTypeCristal, path, version);
}

int ListCristal(const std::string& path, std::vector<std::string>& chemins, std::vector<std::string>& noms,
                std::vector<int>& ids) {
    return ListCollection(kTypeCristal, path, chemins, noms, ids);
}

int NewIDCristal(const std::string& path) {
    return NewIDCollection(kTypeCristal, path);
}

// id starts as the crystal's present collection ID and is shared by reference with
// AddCollectionRow. The callback copies it into the crystal before the row is written, so the
// common columns carry the ID chosen for the row. Whatever value id holds at the end goes back to
// the crystal.
int AddCristal(const std::string& path, CCristal& cristal) {
    int id = cristal.GetIDCollection();
    const int r = AddCollectionRow(kTypeCristal, path, id, [&](CDaoRecordset& record) {
        cristal.SetIDCollection(id);
        ecrireLigne(cristal, record);
    });
    cristal.SetIDCollection(id);
    return r;
}

bool ModifyCristal(const std::string& path, int id, const CCristal& cristal) {
    return ModifyCollectionRow(kTypeCristal, path, id, [&](CDaoRecordset& record) {
        ecrireLigne(cristal, record);
        // Set last, so the row keeps the ID it was found by even when the crystal carries another
        // collection ID.
        record.SetFieldValue("[ID]", CDaoValue(id));
    });
}

bool DeleteCristal(const std::string& path, int id) {
    return DeleteCollectionRow(kTypeCristal, path, id);
}

// The result of ReadCristalRow is dropped: the pointer is never null, and a missing or refused row
// cannot be told from a default crystal here.
std::unique_ptr<CCristal> LoadCristal(const std::string& path, int id) {
    auto cristal = std::make_unique<CCristal>();
    LoadCollectionRow(kTypeCristal, path, id, [&](const CDaoRecordset& r) { ReadCristalRow(*cristal, r); });
    return cristal;
}

void RegisterCollectionCristal() {
    CollectionEtude e;
    e.code = kTypeCristal;
    e.legende = "Collection de données pour l'étude d'un cristal";
    e.creer = [] { return std::make_unique<CCristal>(); };
    // Both sides must be crystals; otherwise the answer is false and the target is left as it was.
    e.affecter = [](CSimulation& cible, const CSimulation& source) {
        auto* c = dynamic_cast<CCristal*>(&cible);
        const auto* s = dynamic_cast<const CCristal*>(&source);
        if (!c || !s) return false;
        *c = *s;
        return true;
    };
    // Through a CSimulation reference the name would be the study's, so the cast is needed to
    // reach the crystal's own name, the one shown in [Nom].
    e.getNom = [](const CSimulation& s) {
        const auto* c = dynamic_cast<const CCristal*>(&s);
        return c ? c->GetNom() : s.GetNom();
    };
    e.setNom = [](CSimulation& s, const std::string& nom) {
        if (auto* c = dynamic_cast<CCristal*>(&s))
            c->SetNom(nom);
        else
            s.SetNom(nom);
    };
    // A study that is not a crystal gets its common columns only, and lireLigne mirrors this on
    // reading.
    e.ecrireLigne = [](const CSimulation& s, CDaoRecordset& r) {
        if (const auto* c = dynamic_cast<const CCristal*>(&s))
            ecrireLigne(*c, r);
        else
            WriteCommonRow(s, r);
    };
    e.lireLigne = [](CSimulation& s, const CDaoRecordset& r) {
        if (auto* c = dynamic_cast<CCristal*>(&s)) return ReadCristalRow(*c, r);
        ReadCommonRow(s, r);
        return true;
    };
    RegisterCollectionEtude(std::move(e));
}
