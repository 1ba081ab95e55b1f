/*
 * Binds the columns of the table of complexes to the members of LigneDataCplx, so that one
 * exchange function describes the whole row to the recordset base class.
 */
#include "core/species/RecordDataCplx2.h"

void CRecordDataCplx2::DoFieldExchange(CDaoFieldExchange& fx) {
    DFX_Long(fx, "[cationID]", m_cationId);
    DFX_Long(fx, "[ligandID]", m_ligandId);
    DFX_Text(fx, "[formuleCation]", m_formuleCation);
    DFX_Text(fx, "[formuleLigand]", m_formuleLigand);
    DFX_Short(fx, "[coeffLigandPcpt]", m_coeffLigandPcpt);
    DFX_Short(fx, "[coeffCationPcpt]", m_coeffCationPcpt);
    DFX_Double(fx, "[pKs]", m_pKs);
    DFX_Short(fx, "[autoPcpt]", m_autoPcpt);
    // Columns count from 1 and the arrays from 0: [logBeta3] and [autoCplx3] both go to index 2,
    // so one index describes one complex.
    DFX_Double(fx, "[logBeta1]", m_logBeta[0]);
    DFX_Short(fx, "[autoCplx1]", m_autoCplx[0]);
    DFX_Double(fx, "[logBeta2]", m_logBeta[1]);
    DFX_Short(fx, "[autoCplx2]", m_autoCplx[1]);
    DFX_Double(fx, "[logBeta3]", m_logBeta[2]);
    DFX_Short(fx, "[autoCplx3]", m_autoCplx[2]);
    DFX_Double(fx, "[logBeta4]", m_logBeta[3]);
    DFX_Short(fx, "[autoCplx4]", m_autoCplx[3]);
    DFX_Double(fx, "[logBeta5]", m_logBeta[4]);
    DFX_Short(fx, "[autoCplx5]", m_autoCplx[4]);
    DFX_Double(fx, "[logBeta6]", m_logBeta[5]);
    DFX_Short(fx, "[autoCplx6]", m_autoCplx[5]);
}
