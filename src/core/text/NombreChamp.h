#pragma once

#include <string>
#include <string_view>

// What a field or a cell shows for a value it holds, given the text the field's own notation writes: that
// text when it reads back as the value (the rounding noise of a unit conversion aside); when it rounds the
// value, the automatic notation with the fewest digits that give the value back, if at most 10 significant
// digits do, as a typed value has ("0.0437" where 3 decimals write "0.044", "31.7" where none write "32");
// otherwise, as for a value a computation gave (1/3), the field's own text. A text that is no rounding of the
// value is kept.
std::string FormatNombreChamp(double x, std::string_view texte);
// The same with FormatNombre(x, type, precision) as the field's own text.
std::string FormatNombreChamp(double x, int type, int precision);
