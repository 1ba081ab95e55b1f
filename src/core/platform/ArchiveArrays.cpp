#include "core/platform/ArchiveArrays.h"

#include "core/platform/Archive.h"

#include <cstdint>

void WriteDoubleArray(CArchive& ar, const std::vector<double>& values) {
    ar.WriteCount(values.size());
    for (double v : values)
        ar << v;
}

std::vector<double> ReadDoubleArray(CArchive& ar) {
    const std::uint32_t count = ar.ReadCount(sizeof(double));
    std::vector<double> values(count);
    for (double& v : values)
        ar >> v;
    return values;
}

void WriteIntArray(CArchive& ar, const std::vector<int>& values) {
    ar.WriteCount(values.size());
    for (int v : values)
        ar << std::int32_t{v};
}

std::vector<int> ReadIntArray(CArchive& ar) {
    const std::uint32_t count = ar.ReadCount(sizeof(std::int32_t));
    std::vector<int> values(count);
    for (int& v : values) {
        std::int32_t read = 0;
        ar >> read;
        v = read;
    }
    return values;
}
