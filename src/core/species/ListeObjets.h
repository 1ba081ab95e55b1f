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
