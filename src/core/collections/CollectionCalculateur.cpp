/*
 * Stores and lists the calculator's user constants and user functions by handing small row
 * callbacks to the shared collection routines, along with the kind code and the file path. Within
 * each kind, adding and modifying go through one row writer, so both fill the same columns.
 * Columns are found by their bracketed names, which must stay spelled alike in the writer and in
 * the listing callback. The class methods near the end forward to the free functions of the same
 * name with the two paths the object keeps, so both routes read rows identically.
 */
#include "core/collections/CollectionCalculateur.h"

#include "core/collections/Collection.h"
#include "core/platform/DaoRecordset.h"
#include "core/simulation/Simulation.h"

#include <cstdint>
#include <utility>

bool CheckConstantesCollection(const std::string& path, int& version) {
    return CheckCollection(kTypeConstantes, path, version);
}

int NewIDConstante(const std::string& path) {
    return NewIDCollection(kTypeConstantes, path);
}

int ListConstantes(const std::string& path, std::vector<std::string>& noms, std::vector<std::string>& valeurs,
                   std::vector<int>& ids) {
    // Emptied before the file is even tried, so the caller's former content is gone when -1 comes
    // back; the functions' listing behaves differently.
    noms.clear();
    valeurs.clear();
    ids.clear();
    // One push per array for each row keeps the three arrays parallel: index 2 is the same row in
    // all of them.
    return ListCollectionContents(kTypeConstantes, path, [&](const CDaoRecordset& r) {
        noms.push_back(r.GetText("[Nom]"));
        valeurs.push_back(r.GetText("[Valeur]"));
        ids.push_back(r.GetInt("[ID]"));
    });
}

void WriteConstanteRow(int id, const std::string& nom, const std::string& valeur, CDaoRecordset& record) {
    record.SetFieldValue("[ID]", CDaoValue(id));
    record.SetFieldValue("[Nom]", CDaoValue(nom));
    record.SetFieldValue("[Valeur]", CDaoValue(valeur));
    record.SetFieldValue("[Auteur]", CDaoValue("user"));
}

int AddConstante(const std::string& path, const std::string& nom, const std::string& valeur) {
    // The callback captures this variable by reference and so writes the value it holds when the
    // callback runs. A capture by value would freeze the -1 and put it in [ID].
    int id = -1;
    return AddCollectionRow(kTypeConstantes, path, id,
                            [&](CDaoRecordset& record) { WriteConstanteRow(id, nom, valeur, record); });
}

// The whole row is rewritten, not just the name and value: [ID] receives the number passed in and
// [Auteur] becomes "user" whatever it held before.
bool ModifyConstante(const std::string& path, int id, const std::string& nom, const std::string& valeur) {
    return ModifyCollectionRow(kTypeConstantes, path, id,
                               [&](CDaoRecordset& record) { WriteConstanteRow(id, nom, valeur, record); });
}

bool DeleteConstante(const std::string& path, int id) {
    return DeleteCollectionRow(kTypeConstantes, path, id);
}

bool CheckFonctionsCollection(const std::string& path, int& version) {
    return CheckCollection(kTypeFonctions, path, version);
}

int NewIDFonction(const std::string& path) {
    return NewIDCollection(kTypeFonctions, path);
}

int ListFonctions(const std::string& path, std::vector<int>& ids, std::vector<std::string>& noms,
                  std::vector<std::string>& types, std::vector<int>& actions, std::vector<std::string>& syntaxes,
                  std::vector<std::string>& descriptions, std::vector<std::string>& aides,
                  std::vector<std::string>& appels, std::vector<std::string>& definitions,
                  std::vector<std::string>& auteurs) {
    // Filled aside, so that a file that cannot be listed leaves the caller's arrays as they were.
    std::vector<int> i, a;
    std::vector<std::string> n, t, s, d, h, c, def, au;
    const int count = ListCollectionContents(kTypeFonctions, path, [&](const CDaoRecordset& r) {
        i.push_back(r.GetInt("[ID]"));
        n.push_back(r.GetText("[Nom]"));
        t.push_back(r.GetText("[Type]"));
        // Reduced to a signed 16-bit number, the same cut the row writer makes: 65537 comes back
        // as 1 and 65535 as -1.
        a.push_back(static_cast<std::int16_t>(r.GetInt("[Action]")));
        s.push_back(r.GetText("[Syntaxe]"));
        d.push_back(r.GetText("[Description]"));
        h.push_back(r.GetText("[Aide]"));
        c.push_back(r.GetText("[Appel]"));
        def.push_back(r.GetText("[Definition]"));
        au.push_back(r.GetText("[Auteur]"));
    });
    // Only a negative count is a failure. An empty table gives 0, goes on to the moves and leaves
    // the caller with ten empty arrays.
    if (count < 0) return count;
    ids = std::move(i);
    noms = std::move(n);
    types = std::move(t);
    actions = std::move(a);
    syntaxes = std::move(s);
    descriptions = std::move(d);
    aides = std::move(h);
    appels = std::move(c);
    definitions = std::move(def);
    auteurs = std::move(au);
    return count;
}

// The number comes from the argument because FonctionRow has no ID field; one FonctionRow can
// therefore serve for an add as well as a modification.
void WriteFonctionRow(int id, const FonctionRow& f, CDaoRecordset& record) {
    record.SetFieldValue("[ID]", CDaoValue(id));
    record.SetFieldValue("[Nom]", CDaoValue(f.nom));
    record.SetFieldValue("[Type]", CDaoValue(f.type));
    // The inner cast keeps 16 bits; the outer one widens the result again so that the value is
    // built from an int, as for [ID].
    record.SetFieldValue("[Action]", CDaoValue(static_cast<int>(static_cast<std::int16_t>(f.action))));
    record.SetFieldValue("[Syntaxe]", CDaoValue(f.syntaxe));
    record.SetFieldValue("[Description]", CDaoValue(f.description));
    record.SetFieldValue("[Aide]", CDaoValue(f.aide));
    record.SetFieldValue("[Appel]", CDaoValue(f.appel));
    record.SetFieldValue("[Definition]", CDaoValue(f.definition));
    record.SetFieldValue("[Auteur]", CDaoValue(f.auteur));
}

int AddFonction(const std::string& path, const FonctionRow& fonction) {
    int id = -1;
    return AddCollectionRow(kTypeFonctions, path, id,
                            [&](CDaoRecordset& record) { WriteFonctionRow(id, fonction, record); });
}

bool ModifyFonction(const std::string& path, int id, const FonctionRow& fonction) {
    return ModifyCollectionRow(kTypeFonctions, path, id,
                               [&](CDaoRecordset& record) { WriteFonctionRow(id, fonction, record); });
}

bool DeleteFonction(const std::string& path, int id) {
    return DeleteCollectionRow(kTypeFonctions, path, id);
}

FonctionRow FonctionUtilisateur(const std::string& categorie, const std::string& syntaxe,
                                const std::string& definition, const std::string& description) {
    FonctionRow row;
    // "f(x;y)" gives the name "f". Without a parenthesis, find returns npos and the whole syntax
    // becomes the name; a space before the parenthesis stays in it, so "f (x)" gives "f ".
    row.nom = syntaxe.substr(0, syntaxe.find('('));
    row.type = categorie;
    row.action = 1;
    row.syntaxe = syntaxe;
    row.description = description;
    row.aide = "-1";
    row.appel = syntaxe;
    row.definition = definition;
    row.auteur = "user";
    return row;
}

int TablesCalculateurCollections::ListConstantes(std::vector<std::string>& noms, std::vector<std::string>& valeurs,
                                                 std::vector<int>& ids) {
    // The leading "::" is required: inside the class the member's name hides the free function,
    // and a call with the extra path argument would not compile.
    return ::ListConstantes(m_constantes, noms, valeurs, ids);
}

int TablesCalculateurCollections::ListFonctions(std::vector<int>& ids, std::vector<std::string>& noms,
                                                std::vector<std::string>& types, std::vector<int>& actions,
                                                std::vector<std::string>& syntaxes,
                                                std::vector<std::string>& descriptions,
                                                std::vector<std::string>& aides, std::vector<std::string>& appels,
                                                std::vector<std::string>& definitions,
                                                std::vector<std::string>& auteurs) {
    return ::ListFonctions(m_fonctions, ids, noms, types, actions, syntaxes, descriptions, aides, appels,
                           definitions, auteurs);
}

std::string NomCollectionCalculateur(int code, const std::string& option) {
    // A name given in the options wins whatever the code is.
    if (!option.empty()) return option;
    // Any code other than the constants' kind falls to the functions' file, not just kind 60.
    return code == kTypeConstantes ? kConstantesDefaut : kFonctionsDefaut;
}
