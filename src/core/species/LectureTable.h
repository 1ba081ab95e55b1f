#pragma once

#include "core/platform/DaoDatabase.h"
#include "core/platform/Exceptions.h"
#include "core/species/ListeObjets.h"

#include <string>
#include <utility>

// The first filling of a list from a table of the main database: every row, in the table's order, becomes
// a record through lire, which throws CDaoException for a row it refuses. True with the records in objets;
// false, objets untouched and the reason (after the table's name) in erreur, when the database is not
// open, the table cannot be read or a row is refused.
template <class Recordset, class T, class Lire>
bool LireTable(CDaoDatabase* database, ListeObjets<T>& objets, std::string* erreur, Lire lire) {
    ListeObjets<T> lus;
    try {
        if (!database || !database->IsOpen())
            throw CDaoException(-1, "La base de données Molvaria n'est pas ouverte.");
        Recordset rs(database);
        rs.Open();
        if (!rs.IsEOF()) rs.MoveFirst();
        for (; !rs.IsEOF(); rs.MoveNext())
            lus.push_back(lire(static_cast<const Recordset&>(rs)));
        if (rs.IsOpen()) rs.Close();
    } catch (const CException& e) {
        if (erreur) *erreur = std::string(Recordset::kTable) + " : " + e.Message();
        return false;
    }
    objets = std::move(lus);
    return true;
}
