#pragma once

#include "core/platform/Archive.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

// The owning arrays under the lists of the species database.
template <class T> using ListeObjets = std::vector<std::unique_ptr<T>>;

template <class T> ListeObjets<T> CopieObjets(const ListeObjets<T>& source) {
    ListeObjets<T> copie;
    copie.reserve(source.size());
    for (const auto& objet : source)
        copie.push_back(std::make_unique<T>(*objet));
    return copie;
}

// The class library's object array: a count, then every element with its class tag.
template <class T> void WriteObjets(CArchive& ar, const ListeObjets<T>& objets) {
    ar.WriteCount(objets.size());
    for (const auto& objet : objets)
        ar.WriteObject(objet.get());
}

// Reads an object array of T. A count beyond the limit, an element of another class or a null element
// (none is ever written) is a damaged file.
template <class T> ListeObjets<T> ReadObjets(CArchive& ar, std::size_t limite) {
    const std::uint32_t n = ar.ReadCount(2);
    if (n > limite) ar.Fail(CArchiveException::Cause::badLength);
    ListeObjets<T> objets;
    objets.reserve(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        auto objet = ar.ReadObjectAs<T>();
        if (!objet) ar.Fail(CArchiveException::Cause::badIndex);
        objets.push_back(std::move(objet));
    }
    return objets;
}

// The list form shared by the compounds, electrodes, indicators and redox systems: the object array, the
// list version 1 (skipped on reading), then the id counter.
template <class T>
void SerializeListeCompteur(CArchive& ar, ListeObjets<T>& objets, int& compteur, std::size_t limite) {
    if (ar.IsStoring()) {
        WriteObjets(ar, objets);
        ar << std::int32_t{1} << static_cast<std::int32_t>(compteur);
    } else {
        ListeObjets<T> lus = ReadObjets<T>(ar, limite);
        std::int32_t version = 0;
        std::int32_t suivant = 0;
        ar >> version >> suivant;
        objets = std::move(lus);
        compteur = suivant;
    }
}

// Ids are never given twice: after a filling or a loading the counter passes every id in the list.
template <class T, class GetId> int CompteurApres(const ListeObjets<T>& objets, int compteur, GetId getId) {
    for (const auto& objet : objets) {
        const int id = getId(*objet);
        if (id < std::numeric_limits<int>::max()) compteur = std::max(compteur, id + 1);
    }
    return compteur;
}

// Elements are read from the files in bounded numbers, far above what any list holds.
inline constexpr std::size_t kMaxElementsListe = 100000;

// The operations that the electrodes and the coloured indicators share: each element carries one
// description m_info with an id, a kind and a place in its manager's grid.

template <class T> int IndexParId(const ListeObjets<T>& objets, int id) {
    for (std::size_t i = 0; i < objets.size(); ++i)
        if (objets[i]->m_info.id == id) return static_cast<int>(i);
    return -1;
}

template <class T, class Info> bool InfoParId(const ListeObjets<T>& objets, int id, Info& info) {
    const int index = IndexParId(objets, id);
    if (index < 0) return false;
    info = objets[static_cast<std::size_t>(index)]->m_info;
    return true;
}

// The first element at that position.
template <class T, class Info> bool InfoParPosition(const ListeObjets<T>& objets, int position, Info& info) {
    for (const auto& objet : objets)
        if (objet->m_info.position == position) {
            info = objet->m_info;
            return true;
        }
    return false;
}

// Appends an element made from the description; with nouvelId it takes the counter's value, written to id,
// else id's value.
template <class T, class Info>
void AjouterInfo(ListeObjets<T>& objets, const Info& info, int& compteur, int& id, bool nouvelId) {
    if (nouvelId) id = compteur++;
    objets.push_back(std::make_unique<T>(info, id));
}

// The element of that id takes every field of the description but keeps its id, so that ids stay unique;
// nothing when no element has that id.
template <class T, class Info> void RemplacerInfoParId(ListeObjets<T>& objets, const Info& info, int id) {
    const int index = IndexParId(objets, id);
    if (index < 0) return;
    auto& cible = objets[static_cast<std::size_t>(index)]->m_info;
    cible = info;
    cible.id = id;
}

// Every element at or past the position moves one place down.
template <class T> void DecalerPositions(ListeObjets<T>& objets, int position) {
    for (auto& objet : objets)
        if (objet->m_info.position >= position) ++objet->m_info.position;
}

template <class T> ListeObjets<T> CopiesDuType(const ListeObjets<T>& objets, int type) {
    ListeObjets<T> copies;
    for (const auto& objet : objets)
        if (objet->m_info.type == type) copies.push_back(std::make_unique<T>(*objet));
    return copies;
}
