/*
 * Maps the columns of the species table to the members of LigneDataEspece, in one exchange
 * function that the recordset base class works through.
 */
#include "core/species/RecordDataEspece3.h"

void CRecordDataEspece3::DoFieldExchange(CDaoFieldExchange& fx) {
    DFX_Long(fx, "[ID]", m_id);
    DFX_Text(fx, "[formuleBase]", m_formuleBase);
    DFX_Short(fx, "[nature]", m_nature);
    DFX_Short(fx, "[charge]", m_charge);
    DFX_Double(fx, "[masse]", m_masse);
    DFX_Double(fx, "[gamma0]", m_gamma0);
    DFX_Long(fx, "[etat]", m_etat);
    DFX_Short(fx, "[propRedox]", m_propRedox);
    DFX_Short(fx, "[cache]", m_cache);
    DFX_Short(fx, "[nbH_max]", m_nbHMax);
    // Form n sits at index n - 1 in the three arrays: [formule2], [pKa2] and [gamma2] all go to
    // index 1. [gamma0] stays outside them, in its own member m_gamma0.
    DFX_Text(fx, "[formule1]", m_formule[0]);
    DFX_Text(fx, "[formule2]", m_formule[1]);
    DFX_Text(fx, "[formule3]", m_formule[2]);
    DFX_Text(fx, "[formule4]", m_formule[3]);
    DFX_Double(fx, "[pKa1]", m_pKa[0]);
    DFX_Double(fx, "[pKa2]", m_pKa[1]);
    DFX_Double(fx, "[pKa3]", m_pKa[2]);
    DFX_Double(fx, "[pKa4]", m_pKa[3]);
    DFX_Double(fx, "[gamma1]", m_gamma[0]);
    DFX_Double(fx, "[gamma2]", m_gamma[1]);
    DFX_Double(fx, "[gamma3]", m_gamma[2]);
    DFX_Double(fx, "[gamma4]", m_gamma[3]);
    DFX_Double(fx, "[typeProbleme]", m_typeProbleme);
    DFX_Double(fx, "[Henry]", m_henry);
    DFX_Short(fx, "[idGAZ]", m_idGaz);
    DFX_Short(fx, "[autoAcide]", m_autoAcide);
    DFX_Double(fx, "[degre]", m_degre);
    DFX_Short(fx, "[refRedox]", m_refRedox);
}
