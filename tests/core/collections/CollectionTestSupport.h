#pragma once

#include "core/collectionfiles/CollectionFile.h"
#include "core/platform/DaoDatabase.h"

#include <string>
#include <vector>

// Keeps the collection operations' messages out of the test output while a test can still read them.
class Silencieux : public CCollectionReporter {
public:
    Silencieux() : m_precedent(SetCollectionReporter(this)) {}
    ~Silencieux() override { SetCollectionReporter(m_precedent); }
    void Log(const std::string& line) override { lignes.push_back(line); }
    void Message(const std::string& text) override { messages.push_back(text); }
    std::vector<std::string> lignes;
    std::vector<std::string> messages;

private:
    CCollectionReporter* m_precedent;
};

// The file itself, read and changed behind the collection code's back; "absent" when no row has that ID.
inline std::string ColonneCollection(const std::string& chemin, int id, const std::string& colonne) {
    CDaoDatabase db;
    db.Open(chemin, true);
    CRecordCollection r(&db);
    r.Open();
    for (r.MoveFirst(); !r.IsEOF(); r.MoveNext())
        if (r.GetInt("[ID]") == id) return r.GetText(colonne);
    return "absent";
}

inline void ExecuterCollection(const std::string& chemin, const std::string& sql) {
    CDaoDatabase db;
    db.Open(chemin);
    db.Execute(sql);
}
