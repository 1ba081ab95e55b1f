#pragma once

#include <string>

// A value to substitute into a formula text: at full precision, in parentheses and without an exponent
// letter (a mantissa times or divided by a power of ten), so that "2*x" at -0.5 reads "2*(-0.5)" and a
// name holding the letter of the variable is left alone by the identifier-aware replacement. A non-finite
// value is written as 0.
std::string FormatValeurFormule(double v);
