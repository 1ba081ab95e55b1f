#include "EtudeTest.h"

#include "core/graph2d/DataGraphe.h"
#include "core/platform/Archive.h"

#include <cstdint>

IMPLEMENT_SERIAL(CEtudeTest, CSimulation, 1)
IMPLEMENT_SERIAL(CAutreEtudeTest, CSimulation, 1)

void CEtudeTest::Reset() {
    CSimulation::Reset();
    SetType(kTypeDosage);
    m_valeur = 0;
}

int CEtudeTest::PlotGraphe(CDataGraphe&) {
    return m_valeur;
}

void CEtudeTest::Serialize(CArchive& ar) {
    CSimulation::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{m_valeur};
    } else {
        std::int32_t valeur = 0;
        ar >> valeur;
        m_valeur = valeur;
    }
}

void CAutreEtudeTest::Reset() {
    CSimulation::Reset();
    SetType(kTypeRepartition);
    m_texte.clear();
}

void CAutreEtudeTest::Serialize(CArchive& ar) {
    CSimulation::Serialize(ar);
    if (ar.IsStoring())
        ar << m_texte;
    else
        ar >> m_texte;
}
