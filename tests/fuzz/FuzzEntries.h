#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The readers and evaluators that outside bytes reach, each as one entry taking any bytes. The libFuzzer
// targets call them, and the ordinary test run calls them on every kept input (tests/data/fuzz/<target>/),
// so that what fuzzing found stays mended without a fuzzing compiler. An entry must end, without crash,
// undefined behaviour or unbounded memory, whatever the bytes.
using FuzzEntry = void (*)(std::span<const std::uint8_t> bytes);

struct FuzzTarget {
    const char* name; // the folder of its inputs, and the fuzz executable's suffix
    FuzzEntry entry;
};

// document, species, archive, options-db, main-db, script, calculator, formula, number, clipboard, workbook,
// import, formula-file, collection, upgrade.
const std::vector<FuzzTarget>& FuzzTargets();
FuzzEntry FindFuzzEntry(const std::string& name);

// Commands of the calculator entry run under this budget, so that one input ends in well under a second.
inline constexpr std::int64_t kFuzzCommandSteps = 200'000;

// The folder holding "Bases/Base Molvaria" and the other shipped data the entries read.
void SetFuzzShareDirectory(const std::string& directory);
