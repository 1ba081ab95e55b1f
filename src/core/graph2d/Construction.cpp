#include "core/graph2d/Construction.h"

#include "core/graph2d/ArchiveArrays.h"
#include "core/platform/Archive.h"

#include <cstdint>

IMPLEMENT_SERIAL(CConstruction, CObject, 1)

void CConstruction::Reset() {
    *this = CConstruction();
}

namespace {
void serializeDoubles(CArchive& ar, std::vector<double>& values) {
    if (ar.IsStoring())
        WriteDoubleArray(ar, values);
    else
        values = ReadDoubleArray(ar);
}

void serializeTexts(CArchive& ar, std::vector<std::string>& texts) {
    if (ar.IsStoring())
        ar.WriteStringList(texts);
    else
        texts = ar.ReadStringList();
}

void serializeInt(CArchive& ar, int& value) {
    if (ar.IsStoring()) {
        ar << std::int32_t{value};
    } else {
        std::int32_t read = 0;
        ar >> read;
        value = read;
    }
}
} // namespace

void CConstruction::Serialize(CArchive& ar) {
    int version = 1;
    serializeInt(ar, version);
    for (int* counter : {&m_nbTangentes, &m_nbDroites, &m_nbRappels, &m_nbAbaques, &m_nbParalleles,
                         &m_nbMoments, &m_nbLabels})
        serializeInt(ar, *counter);
    serializeDoubles(ar, m_labelX);
    serializeDoubles(ar, m_labelY);
    serializeTexts(ar, m_labelTextes);
    serializeDoubles(ar, m_droiteX);
    serializeDoubles(ar, m_droiteY);
    serializeDoubles(ar, m_tangenteX);
    serializeDoubles(ar, m_tangenteY);
    serializeTexts(ar, m_tangenteProprietes);
    serializeDoubles(ar, m_droitePentes[0]);
    serializeDoubles(ar, m_droitePentes[1]);
    serializeDoubles(ar, m_droiteOrdonnees[0]);
    serializeDoubles(ar, m_droiteOrdonnees[1]);
    serializeTexts(ar, m_droiteProprietes);
    serializeDoubles(ar, m_tangenteReserve[0]);
    serializeDoubles(ar, m_tangenteReserve[1]);
    serializeDoubles(ar, m_rappelX);
    serializeDoubles(ar, m_rappelY);
    serializeTexts(ar, m_rappelProprietes);
    serializeDoubles(ar, m_abaqueX);
    serializeDoubles(ar, m_abaqueY);
    serializeTexts(ar, m_abaqueProprietes);
    serializeDoubles(ar, m_paralleleDistance);
    serializeTexts(ar, m_paralleleProprietes);
    serializeDoubles(ar, m_momentX);
    serializeDoubles(ar, m_momentY);
    serializeTexts(ar, m_momentProprietes);
    serializeDoubles(ar, m_momentBornes[0]);
    serializeDoubles(ar, m_momentBornes[1]);
}
