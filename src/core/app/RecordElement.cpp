/*
 * Looks up one chemical element and returns it as plain values. Each finder passes a stored query
 * name and its parameter to findElement, which opens a short-lived recordset whose columns
 * DoFieldExchange binds to the inherited InfoElement members. Only that inherited part is copied
 * out, so the result does not depend on the recordset or the database staying open.
 */
#include "core/app/RecordElement.h"

#include "core/platform/Exceptions.h"

// Charge 0 has no slot, hence the two offsets: -4 to -1 map to 0 to 3 and +1 to +4 map to 4 to 7.
// For example -1 gives -1 + 4 = 3 and +1 gives 1 + 3 = 4.
double InfoElement::RayonIonique(int charge) const {
    if (charge >= -4 && charge <= -1) return m_rIonique[static_cast<std::size_t>(charge + 4)];
    if (charge >= 1 && charge <= 4) return m_rIonique[static_cast<std::size_t>(charge + 3)];
    return 0.0;
}

void CRecordElement::DoFieldExchange(CDaoFieldExchange& fx) {
    DFX_Double(fx, "[Z]", m_z);
    DFX_Text(fx, "[Symbole]", m_symbole);
    DFX_Text(fx, "[Nom]", m_nom);
    DFX_Text(fx, "[Name]", m_name);
    DFX_Double(fx, "[Decouverte]", m_decouverte);
    DFX_Text(fx, "[Etat]", m_etat);
    DFX_Double(fx, "[Abondance]", m_abondance);
    DFX_Double(fx, "[Masse]", m_masse);
    DFX_Double(fx, "[Vmolaire]", m_vMolaire);
    DFX_Double(fx, "[Ratomique]", m_rAtomique);
    DFX_Double(fx, "[Rcovalent]", m_rCovalent);
    DFX_Double(fx, "[RVderW]", m_rVanDerWaals);
    // These eight bindings must keep the slot order that RayonIonique computes.
    DFX_Double(fx, "[R(-4)]", m_rIonique[0]);
    DFX_Double(fx, "[R(-3)]", m_rIonique[1]);
    DFX_Double(fx, "[R(-2)]", m_rIonique[2]);
    DFX_Double(fx, "[R(-1)]", m_rIonique[3]);
    DFX_Double(fx, "[R(1)]", m_rIonique[4]);
    DFX_Double(fx, "[R(2)]", m_rIonique[5]);
    DFX_Double(fx, "[R(3)]", m_rIonique[6]);
    DFX_Double(fx, "[R(4)]", m_rIonique[7]);
    DFX_Double(fx, "[PI1]", m_pi1);
    DFX_Text(fx, "[AE]", m_ae);
    DFX_Double(fx, "[Electronegativite]", m_electronegativite);
    DFX_Double(fx, "[Densite]", m_densite);
    DFX_Double(fx, "[Teb]", m_teb);
    DFX_Double(fx, "[Tfus]", m_tfus);
    DFX_Double(fx, "[Conductivite_electrique]", m_conductiviteElectrique);
    DFX_Double(fx, "[Conductivite_thermique]", m_conductiviteThermique);
    DFX_Double(fx, "[Capacite_calorifique]", m_capaciteCalorifique);
}

namespace {
std::optional<InfoElement> findElement(CDaoDatabase* database, const char* query, const CDaoParams& params) {
    // A null or closed database gives the same empty result as an absent element, so callers have
    // one case to test.
    if (!database || !database->IsOpen()) return std::nullopt;
    try {
        CRecordElement rs(database);
        rs.OpenQuery(query, params);
        if (rs.IsEOF()) return std::nullopt;
        // The cast slices off the recordset, which is destroyed on return, and copies the
        // element's values alone.
        return static_cast<const InfoElement&>(rs);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
} // namespace

std::optional<InfoElement> FindElementByZ(int z, CDaoDatabase* database) {
    return findElement(database, CRecordElement::kQueryByZ, {{"z", z}});
}

std::optional<InfoElement> FindElementBySymbole(const std::string& symbole, CDaoDatabase* database) {
    return findElement(database, CRecordElement::kQueryBySymbole, {CDaoParam(symbole)});
}
