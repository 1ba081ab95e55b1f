#include "core/numeric/VecteurArchive.h"

#include "core/platform/Archive.h"

#include <cstdint>

void WriteVecteur(CArchive& ar, const std::vector<double>& values) {
    ar << static_cast<std::int32_t>(values.size());
    ar.Write(values.data(), values.size() * sizeof(double));
}

std::vector<double> ReadVecteur(CArchive& ar) {
    std::int32_t n = 0;
    ar >> n;
    if (n < 0 || static_cast<std::size_t>(n) > ar.BytesLeft() / sizeof(double))
        ar.Fail(CArchiveException::Cause::badLength, "vecteur");
    std::vector<double> values(static_cast<std::size_t>(n));
    ar.Read(values.data(), values.size() * sizeof(double));
    return values;
}
