/*
 * Text replacement and saturating rounding; the number parse and format calls use the user's
 * decimal separator.
 */
#include "app/AppUtils.h"

#include <climits>
#include <cmath>

#include "platform/DecimalSeparator.h"

namespace kdv {

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to)
{
    if (from.empty())
        return text;
    std::string result;
    result.reserve(text.size());
    size_t start = 0;
    // The search goes on in the original text after each hit, so inserted text is never searched
    // again. Example: "aa" with "a" replaced by "aa" gives "aaaa".
    for (size_t hit = text.find(from); hit != std::string::npos; hit = text.find(from, start)) {
        result.append(text, start, hit - start);
        result.append(to);
        start = hit + from.size();
    }
    result.append(text, start, std::string::npos);
    return result;
}

int RoundToInt(double value)
{
    // NaN has no integer, so it becomes 0.
    if (std::isnan(value))
        return 0;
    const double rounded = RoundHalfEven(value);
    // Values beyond the int range, infinities included, are clamped to the limit instead of being
    // cast out of range.
    if (rounded >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (rounded <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(rounded);
}

std::string FormatGeneralUser(double value, int digits)
{
    return FormatGeneral(value, digits, UserDecimalSeparator());
}

std::optional<double> ParseUserNumber(std::string_view text)
{
    return ParseNumber(text, UserDecimalSeparator());
}

}  // namespace kdv
