#pragma once

#include "core/platform/Object.h"

// The two computation options of a potential-pH diagram.
class COptionEpH : public CObject {
    DECLARE_SERIAL(COptionEpH)
public:
    // 0 "Egalité des concentrations atomiques", 1 "Egalité des concentrations molaires", 2 "Toutes les
    // activités égales à 1".
    enum : int { kConventionAtomique = 0, kConventionMolaire = 1, kConventionActivites = 2 };

    COptionEpH() = default;
    COptionEpH(const COptionEpH&) = default;
    COptionEpH& operator=(const COptionEpH&) = default;

    // Version 1 (read and ignored), slope, convention.
    void Serialize(CArchive& ar) override;

    double m_pente = 0.06; // R.T.ln(10)/F, volts per abscissa unit
    int m_convention = kConventionAtomique;
};
