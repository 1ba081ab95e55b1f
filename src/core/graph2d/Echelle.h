#pragma once

#include "core/platform/Object.h"

// The scale of one axis.
class CEchelle : public CObject {
    DECLARE_SERIAL(CEchelle)
public:
    enum : int { kAutomatique = 0, kImposee = 2 };

    CEchelle() = default;
    CEchelle(const CEchelle&) = default;
    CEchelle& operator=(const CEchelle&) = default;

    void Serialize(CArchive& ar) override;

    // The power of ten of a maximum: 0 for one that is not positive, or not finite (a value read from a file
    // may be infinite, and its logarithm has no int).
    static int Decade(double maximum);

    // Automatic: each layout writes the data range into minimum and maximum; imposed: they stay as set.
    int m_mode = kAutomatique;
    // Power of ten of the maximum, kept for the files; nothing reads it.
    int m_decade = 1;
    double m_minimum = 0.0;
    double m_maximum = 1.0;
};
