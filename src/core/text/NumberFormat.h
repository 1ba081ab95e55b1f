#pragma once

#include <string>
#include <string_view>

// How every number shown to the user is written and how every number the user types is read.
// Nothing here depends on the process locale: the decimal point is always ".", and exponents are written
// as the Windows C runtime writes them ("1.23E+003": "E", a sign, at least three digits), which stored
// texts and result files rely on.
//
// Number types: 1 general ("%.*G"), 2 fixed ("%.*f"), 3 exponent ("%.*E"), 4 positional (precision
// significant digits, no exponent, trailing zeros kept), 5 positional without the trailing zeros of the
// fractional part. FormatNombre takes any other type as the automatic choice: fixed when x = 0 or
// 0.01 < |x| <= 1000, exponent otherwise.
//
// The precision is at most 9 (a larger one is taken as 9); a negative precision is taken as 0. Digits are
// correctly rounded, an exact tie to the even digit as the C library does (12345 in exponent notation with
// 3 decimals gives "1.234E+004").
// A value that rounds to zero at the digits written is written without a minus sign ("0.000" for -0.0 and
// for -1e-9 with 3 decimals), by every function here.
// Texts are never cut: fixed notation of large values and positional notation of very large or very small
// values can run to hundreds of characters (1e300 in fixed notation) and are returned whole.

std::string FormatNombre(double x, int type, int precision);
// Types 1 to 5 only; an empty text for any other type and for a positional value beyond 1e200 or NaN.
std::string FormatNombreType(double x, int type, int precision);
// Writes the text into buffer (replacing its contents); false for another type (buffer emptied), and for
// a positional value beyond 1e200 or NaN (buffer ">Range").
bool FormatNombreBuffer(double x, int type, int precision, std::string& buffer);
// FormatNombre(x, 0, precision) appended to texte, for lists of numbers written by the thousand.
void AjouteNombre(std::string& texte, double x, int precision);

std::string FormatNombreFixe(double x, int decimals);
std::string FormatNombreFixe0(double x);
std::string FormatNombreFixe1(double x);
std::string FormatNombreFixe2(double x);
std::string FormatNombreFixe3(double x);

// General notation with up to `chiffres` significant digits (1 to 17), as the C library's "%.*g" writes it
// ("0.1", "1e+20"): the shortest form of a typed value, as the user would type it again.
std::string FormatNombreGeneral(double x, int chiffres);

// A number stored in a text (collection rows, encoded lists): the automatic notation with 3 decimals when it
// reads back to the same value, else the shortest text that does ("0.100", "0.0156", "5.000E-003").
std::string FormatNombreCollection(double x);

// An integer (on either side of x), or "3/4", "2/3", "1/2", "1/3", "1/4" (tried in that order; 1.5 is no
// fraction) when x lies within 10^-n of it, else FormatNombre(x, n, 3).
std::string FormatFractionUsuelle(double x, int n);

// "-3", or "n = 5" when a name is given.
std::string FormatEntier(int value, std::string_view name = {});
std::string FormatTexteEntier(int value, std::string_view before, std::string_view after);

// The comma-aware reader: "," reads as ".", leading blanks are skipped and reading stops at the first
// character that cannot continue a decimal number ([sign] digits [. digits] [e [sign] digits]).
// An empty text, or one that does not start with a number, reads as 0. "inf", "nan" and hexadecimal texts
// are not numbers here ("0x1A" reads as 0, the "0" before the "x"). A value too large for a double reads as
// plus or minus infinity, one too small as 0, as the C library does.
double ParseNombre(std::string_view text);
// A number the user typed in a dialog: true when the text, blanks aside, is one finite number and nothing
// else ("0,5" and " 2.5e3 " are, "", "abc", "1,5 g" and "1e999" are not); the value read goes in value.
bool LireNombreSaisi(std::string_view text, double& value);
// The same value; valid is true for a non-empty text, whether or not it held a number.
double ParseNombreValide(std::string_view text, bool& valid);
// Every occurrence of remove1, then of remove2, taken out; the rest read as a decimal integer after
// optional blanks and a sign (0 when there is none). Values beyond the int range saturate.
int ParseEntier(std::string_view text, std::string_view remove1 = {}, std::string_view remove2 = {});
