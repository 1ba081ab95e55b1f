#pragma once

// The whole oxidation degrees that the ordered species lists of a redox system hold, and that a species may
// be given: carbon goes down to -4 (CH4), osmium and ruthenium up to 8 (OsO4).
inline constexpr int kDegreMin = -4;
inline constexpr int kDegreMax = 8;
