/*
 * Reads curve styles from the options database and copies one into a legend. GetInfoLegende first
 * asks CountInfoLegende for the number of styles, wraps the requested index into that range, then
 * fetches the row by its identifier. Database exceptions stop here and come out as 0 or false.
 */
#include "core/graph2d/RecordInfoLegende.h"

#include "core/app/Databases.h"
#include "core/graph2d/Legende.h"

#include <exception>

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

int CountInfoLegende() {
    CDaoDatabase* database = GetOptionsDatabase();
    // No database, a closed one, an empty table and a failed read all give 0, which callers can
    // treat alike.
    if (!database || !database->IsOpen()) return 0;
    try {
        CRecordInfoLegende rs(database);
        rs.Open();
        return static_cast<int>(rs.GetRecordCount());
    } catch (const std::exception&) {
        return 0;
    }
}

bool GetInfoLegende(int n, CLegende& legende) {
    const int count = CountInfoLegende();
    // Besides reporting that there is no style, this protects the modulo below from a zero
    // divisor.
    if (count == 0) return false;
    // The second modulo brings negative indices into 0..count−1. With 8 styles, n = 0 gives 1, n =
    // 7 gives 0, and n = −3 gives −2, then 6.
    const int id = ((n + 1) % count + count) % count;
    try {
        CRecordInfoLegende rs(GetOptionsDatabase());
        rs.OpenQuery(CRecordInfoLegende::kQueryById, {{"id", id}});
        // An identifier without a row leaves the legend untouched.
        if (rs.IsEOF()) return false;
        legende.m_naturePoint = rs.m_naturePoint;
        legende.m_couleurPoint = RGB(rs.m_couleurPointR, rs.m_couleurPointG, rs.m_couleurPointB);
        legende.m_natureTrait = rs.m_natureTrait;
        legende.m_couleurTrait = RGB(rs.m_couleurTraitR, rs.m_couleurTraitG, rs.m_couleurTraitB);
        legende.m_epaisseurTrait = rs.m_epaisseurTrait;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
