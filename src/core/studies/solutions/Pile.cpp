/*
 * Constructs, copies and archives a study that adds only its type and a version number to its
 * base.
 */
#include "core/studies/solutions/Pile.h"

#include "core/platform/Archive.h"

#include <cstdint>

IMPLEMENT_SERIAL(CPile, CSimulation, 1)

CPile::CPile() {
    CPile::Reset();
}

CPile::CPile(const CPile& source) : CSimulation(source) {
    SetType(kTypePile);
}

CPile& CPile::operator=(const CPile& source) {
    CSimulation::operator=(source);
    // Set again after the base assignment, so the type is kTypePile whatever the source's base
    // data held.
    SetType(kTypePile);
    return *this;
}

void CPile::Reset() {
    CSimulation::Reset();
    SetType(kTypePile);
}

int CPile::PlotGraphe(CDataGraphe&) {
    return -1;
}

void CPile::Serialize(CArchive& ar) {
    CSimulation::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{1};
    } else {
        std::int32_t version = 0;
        ar >> version;
    }
}
