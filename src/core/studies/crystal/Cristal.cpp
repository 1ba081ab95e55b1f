#include "core/studies/crystal/Cristal.h"

IMPLEMENT_SERIAL(CCristal, CSimulation, 1)

CCristal::CCristal() {
    CCristal::Reset();
}

void CCristal::Reset() {
    CSimulation::Reset();
    SetType(kTypeCristal);
}

int CCristal::PlotGraphe(CDataGraphe&) {
    return 0;
}

void CCristal::Serialize(CArchive& ar) {
    CSimulation::Serialize(ar);
}
