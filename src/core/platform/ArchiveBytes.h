#pragma once

#include "core/platform/Archive.h"

#include <concepts>
#include <cstdint>
#include <vector>

// The bytes a storing archive holds once something is written into it, as a file would keep them: two equal
// images hold the same data, which is how a confirmation without a change is told from a change.

// clang-format off
// What `ecrire` stores in a fresh archive (several objects sharing the archive's numbering).
template <class Ecrire>
    requires std::invocable<Ecrire&, CArchive&>
std::vector<std::uint8_t> ArchiveBytes(Ecrire&& ecrire) {
    CArchive ar;
    ecrire(ar);
    return ar.TakeBuffer();
}

// What the object's Serialize stores.
template <class T>
    requires requires(T& objet, CArchive& ar) { objet.Serialize(ar); }
std::vector<std::uint8_t> ArchiveBytes(T& objet) {
    CArchive ar;
    objet.Serialize(ar);
    return ar.TakeBuffer();
}

// A const object whose Serialize is not const stores them through a copy, so that it stays as it was.
template <class T>
    requires(!requires(const T& objet, CArchive& ar) { objet.Serialize(ar); } &&
             !std::invocable<const T&, CArchive&>)
std::vector<std::uint8_t> ArchiveBytes(const T& objet) {
    T copie = objet;
    return ArchiveBytes(copie);
}
// clang-format on
