#include "core/species/ColonneReelle.h"

#include "core/text/NumberFormat.h"

#include <cmath>
#include <limits>

double ValeurColonneSimple(double stored) {
    // Narrowing a value beyond the float range is undefined; such a value was never a float column's.
    if (std::isfinite(stored) && std::fabs(stored) <= std::numeric_limits<float>::max())
        stored = static_cast<double>(static_cast<float>(stored));
    return ValeurColonneDouble(stored);
}

double ValeurColonnePotentiel(double stored) {
    if (std::isfinite(stored) && std::fabs(stored) <= std::numeric_limits<float>::max())
        stored = static_cast<double>(static_cast<float>(stored));
    return ParseNombre(FormatNombre(stored, 0, 4));
}

double ValeurColonneDouble(double stored) {
    return ParseNombre(FormatNombre(stored, 0, 3));
}
