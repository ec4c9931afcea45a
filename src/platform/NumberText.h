#pragma once
// Number <-> text in the forms the program shows and stores.
//
// General format with p significant digits: the value is taken to p significant
// digits and written as 0.d1d2... x 10^e. For -3 <= e <= p it is written in fixed
// notation, otherwise as digits with a point after the first, "E", "-" for a
// negative exponent (never "+") and the exponent without leading zeros
// (0.00001 -> "1E-5", 1.23e20 -> "1.23E20"). Trailing zeros go, a decimal
// separator stands only when digits follow it, and zero is "0".
#include <optional>
#include <string>
#include <string_view>

namespace kdv {

/// General format with `digits` significant digits (1..17) and the given separator.
std::string FormatGeneral(double value, int digits = 15, char separator = '.');
/// Fixed notation with `decimals` decimals ("%1.*f"), with the given separator.
std::string FormatFixed(double value, int decimals, char separator = '.');
/// Parses a whole text as a finite number whose decimal separator is `separator`
/// (surrounding blanks allowed, an exponent allowed). No value for anything else,
/// including infinities and NaN.
std::optional<double> ParseNumber(std::string_view text, char separator = '.');
/// To the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double value);

}  // namespace kdv
