// One libFuzzer target: MOLVARIA_FUZZ_TARGET names the entry it drives.
#include "FuzzEntries.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetFuzzShareDirectory(MOLVARIA_SHARE_DIR);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzEntry entry = FindFuzzEntry(MOLVARIA_FUZZ_TARGET);
    if (!entry) std::abort();
    entry(std::span<const std::uint8_t>(data, size));
    return 0;
}
