/*
 * Ties the columns of the redox equation table to the members of LigneEquationRedox through a
 * single exchange function. A row is taken as it is stored; no potential or coefficient is
 * computed here.
 */
#include "core/species/RecordDataEquationRedox.h"

void CRecordDataEquationRedox::DoFieldExchange(CDaoFieldExchange& fx) {
    // The exchange call has to suit the width of its member: the identifiers are 32-bit and use
    // DFX_Long, the coefficients and flags are 16-bit and use DFX_Short.
    DFX_Long(fx, "[ID]", m_id);
    DFX_Long(fx, "[redID]", m_redId);
    DFX_Long(fx, "[oxID]", m_oxId);
    DFX_Long(fx, "[refRedoxID]", m_refRedoxId);
    DFX_Long(fx, "[idAutre]", m_idAutre);
    DFX_Text(fx, "[formuleOx]", m_formuleOx);
    DFX_Text(fx, "[formuleRed]", m_formuleRed);
    DFX_Text(fx, "[formuleAutre]", m_formuleAutre);
    DFX_Double(fx, "[E0]", m_E0);
    DFX_Short(fx, "[nNernst]", m_nNernst);
    DFX_Short(fx, "[coeffOx]", m_coeffOx);
    DFX_Short(fx, "[coeffRed]", m_coeffRed);
    DFX_Short(fx, "[coeffH]", m_coeffH);
    DFX_Short(fx, "[coeffH2O]", m_coeffH2O);
    DFX_Short(fx, "[coeffH2]", m_coeffH2);
    DFX_Short(fx, "[coeffO2]", m_coeffO2);
    DFX_Short(fx, "[coeffAutre]", m_coeffAutre);
    DFX_Short(fx, "[fAutoRedox]", m_fAutoRedox);
    DFX_Short(fx, "[fDataCinRedox]", m_fDataCinRedox);
    DFX_Double(fx, "[j0]", m_j0);
    DFX_Double(fx, "[diffusionOx]", m_diffusionOx);
    DFX_Double(fx, "[diffusionRed]", m_diffusionRed);
    DFX_Double(fx, "[diffusionAutre]", m_diffusionAutre);
    DFX_Double(fx, "[alpha]", m_alpha);
    DFX_Double(fx, "[intensiteFlade]", m_intensiteFlade);
    DFX_Double(fx, "[potentielFlade]", m_potentielFlade);
}
