#pragma once
// Small shared routines: text replacement, rounding and the number texts.
#include <string>
#include <string_view>

#include "platform/NumberText.h"

namespace kdv {

/// Replaces every occurrence of `from` in `text` by `to` (an empty `from` changes nothing).
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);

/// Rounds to the nearest integer, halves to even, as an int (saturating at the int range).
int RoundToInt(double value);

/// General format with the user's decimal separator.
std::string FormatGeneralUser(double value, int digits = 15);
/// Parses a typed number with the user's decimal separator.
std::optional<double> ParseUserNumber(std::string_view text);

}  // namespace kdv
