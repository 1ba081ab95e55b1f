/*
 * Ties each column of a legend record to its member through DAO field exchange. The same calls
 * serve loading and saving, so each DFX type must suit both column and member; colours travel as
 * separate components.
 */
#include "core/document/RecordInfoLegende.h"

void CRecordInfoLegende::DoFieldExchange(CDaoFieldExchange& fx) {
    DFX_Long(fx, "[Identificateur]", m_identificateur);
    DFX_Text(fx, "[Nom]", m_nom);
    DFX_Short(fx, "[nature_trait]", m_natureTrait);
    DFX_Long(fx, "[epaisseur_trait]", m_epaisseurTrait);
    DFX_Short(fx, "[couleur_trait_R]", m_couleurTraitR);
    DFX_Short(fx, "[couleur_trait_G]", m_couleurTraitG);
    DFX_Short(fx, "[couleur_trait_B]", m_couleurTraitB);
    DFX_Short(fx, "[nature_point]", m_naturePoint);
    DFX_Long(fx, "[taille_point]", m_taillePoint);
    DFX_Short(fx, "[couleur_point_R]", m_couleurPointR);
    DFX_Short(fx, "[couleur_point_G]", m_couleurPointG);
    DFX_Short(fx, "[couleur_point_B]", m_couleurPointB);
}
