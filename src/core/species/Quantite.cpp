/*
 * Converts an amount, stored as a type and up to two values, into moles or a concentration. The
 * setters choose the type along with the values, and m_type then decides how m_valeur and
 * m_valeur2 are read, so the three belong together. GetConcentration relies on GetNbMoles for the
 * types that are not already concentrations. Set and Get translate between this storage and the
 * dialog's pair of values.
 */
#include "core/species/Quantite.h"

#include "core/platform/Archive.h"

#include <cstdint>

IMPLEMENT_SERIAL(CQuantite, CObject, 1)

double CQuantite::GetNbMoles(double volumeMl) const {
    switch (m_type) {
    case 0:
        // Volumes are in mL, hence the factor 0.001 to reach litres.
        return m_valeur * volumeMl * 0.001;
    case 1:
        // Without a positive molar mass the division is skipped and the amount counts as 0 mol.
        return m_masseMolaire > 0.0 ? m_valeur * volumeMl * 0.001 / m_masseMolaire : 0.0;
    case 2:
    case 5:
        return m_valeur;
    case 3:
        // The solution's own volume counts here, not volumeMl: 20 mL at 0.5 mol/L give 0.01 mol.
        return m_valeur2 * m_valeur * 0.001;
    case 4:
        return m_masseMolaire > 0.0 ? m_valeur / m_masseMolaire : 0.0;
    default:
        return 0.0;
    }
}

double CQuantite::GetConcentration(double volumeMl) const {
    if (m_type == 0 || m_type == 1) return m_valeur;
    if (volumeMl <= 0.0) return 0.0;
    // The 0.01 mol of the previous example in 100 mL give 0.1 mol/L. The test above keeps the
    // divisor positive.
    return GetNbMoles(volumeMl) / (volumeMl * 0.001);
}

void CQuantite::SetConcentration(double x) {
    m_type = 0;
    m_valeur = x;
}

void CQuantite::SetNbMoles(double x) {
    m_type = 2;
    m_valeur = x;
}

void CQuantite::SetMasse(double x) {
    m_type = 4;
    m_valeur = x;
}

void CQuantite::SetVolumeConcentration(double volumeMl, double concentration) {
    m_type = 3;
    m_valeur2 = volumeMl;
    m_valeur = concentration;
}

void CQuantite::GetVolumeConcentration(double& volumeMl, double& concentration) const {
    volumeMl = m_valeur2;
    concentration = m_valeur;
}

void CQuantite::Set(int type, double a, double b, int cache) {
    switch (type) {
    case 0:
        SetConcentration(a);
        break;
    case 2:
        SetNbMoles(a);
        break;
    case 3:
        // For type 3 the first value is the volume, which goes to m_valeur2, and the second the
        // concentration; Get swaps them back the same way.
        SetVolumeConcentration(a, b);
        break;
    case 4:
        SetMasse(a);
        break;
    case 6:
        m_type = 6;
        m_valeur2 = a;
        break;
    default:
        break;
    }
    m_cache = cache;
}

void CQuantite::Get(int& type, double& a, double& b, int& cache) const {
    type = m_type;
    cache = m_cache;
    switch (m_type) {
    case 0:
        a = m_valeur;
        b = 0.0;
        break;
    case 2:
        a = m_valeur;
        b = 0.0;
        break;
    case 3:
        a = m_valeur2;
        b = m_valeur;
        break;
    case 4:
        a = GetMasse();
        b = 0.0;
        break;
    case 6:
        a = m_valeur2;
        break;
    default:
        break;
    }
}

void CQuantite::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << std::int32_t{1} << std::int32_t{m_type} << std::int32_t{m_cache} << m_masseMolaire << m_valeur
           << m_valeur2;
        return;
    }
    std::int32_t version = 0;
    // The version is read only to move past it; the fields follow in the order they were written.
    ar >> version >> m_type >> m_cache >> m_masseMolaire >> m_valeur >> m_valeur2;
}
