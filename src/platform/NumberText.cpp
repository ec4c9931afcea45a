/*
 * Converts doubles to text and back independently of the C locale. Every conversion goes through
 * to_chars or from_chars in '.' form, and '.' is swapped with the caller's separator afterwards
 * for output or beforehand for input. FormatGeneral chooses fixed or E notation from the exponent
 * of the value already rounded to the requested digits, while FormatFixed always writes fixed
 * notation. ParseNumber checks the whole shape of the text itself before from_chars reads it, and
 * non-finite values format as NAN, INF or -INF.
 */
#include "platform/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace kdv {

namespace {

// std::to_chars and std::from_chars ignore the C locale, which a window toolkit may
// switch to the user's; printf and strtod would then write and expect a comma.
std::string ToChars(double value, std::chars_format format, int precision)
{
    // 512 bytes holds the widest fixed text that can be asked for: the largest double has 309
    // integer digits, FormatFixed allows at most 40 decimals, and a sign and a point come on top.
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    return std::string(buffer, result.ptr);
}

void StripTrailingZeros(std::string& digits)
{
    // Only texts with a point change: "1.2300" becomes "1.23" and "5.000" becomes "5", because the
    // point goes as well when only zeros follow it.
    const auto point = digits.find('.');
    if (point == std::string::npos)
        return;
    auto end = digits.find_last_not_of('0');
    if (end == point)
        --end;
    digits.erase(end + 1);
}

void UseSeparator(std::string& text, char separator)
{
    if (separator != '.')
        std::replace(text.begin(), text.end(), '.', separator);
}

}  // namespace

std::string FormatGeneral(double value, int digits, char separator)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? "NAN" : (value > 0 ? "INF" : "-INF");
    digits = std::clamp(digits, 1, 17);
    if (value == 0.0)
        return "0";
    // Scientific form first: it gives the exponent after rounding to `digits` digits.
    const std::string scientific = ToChars(value, std::chars_format::scientific, digits - 1);
    const auto e = scientific.find('e');
    const int exponent = std::atoi(scientific.c_str() + e + 1);  // value = d.ddd x 10^exponent
    std::string text;
    // For example, 1234.5 with 15 digits has exponent 3, so it is written with 11 decimals as
    // "1234.50000000000" and stripped to "1234.5".
    if (exponent >= -4 && exponent <= digits - 1) {
        text = ToChars(value, std::chars_format::fixed, std::max(0, digits - 1 - exponent));
        StripTrailingZeros(text);
    } else {
        // For example, "1.23000000000000e+20" keeps "1.23", and to_string writes the exponent with
        // neither '+' nor leading zeros, giving "1.23E20".
        std::string mantissa = scientific.substr(0, e);
        StripTrailingZeros(mantissa);
        text = mantissa + "E" + std::to_string(exponent);
    }
    if (text == "-0")
        text = "0";
    UseSeparator(text, separator);
    return text;
}

std::string FormatFixed(double value, int decimals, char separator)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? "NAN" : (value > 0 ? "INF" : "-INF");
    decimals = std::clamp(decimals, 0, 40);
    std::string text = ToChars(value, std::chars_format::fixed, decimals);
    UseSeparator(text, separator);
    return text;
}

std::optional<double> ParseNumber(std::string_view text, char separator)
{
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    // Texts longer than 400 characters are refused before any copying.
    if (text.empty() || text.size() > 400)
        return std::nullopt;
    // Accept exactly: [sign] digits [sep digits] [(e|E) [sign] digits], digits before or after sep.
    std::string plain;
    plain.reserve(text.size());
    size_t i = 0;
    if (text[i] == '+' || text[i] == '-')
        plain += text[i++];
    size_t mantissaDigits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        plain += text[i++];
        ++mantissaDigits;
    }
    // Only the given separator counts as the decimal point and is turned into '.': with ',' the
    // text "1,5" becomes "1.5", while "1.5" stops at the point and is refused below.
    if (i < text.size() && text[i] == separator) {
        plain += '.';
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            plain += text[i++];
            ++mantissaDigits;
        }
    }
    // At least one digit must come before or after the separator, so ".5" and "5." pass but "."
    // and "-" do not.
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            plain += text[i++];
        size_t exponentDigits = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            plain += text[i++];
            ++exponentDigits;
        }
        // "1e" and "1e+" are refused.
        if (exponentDigits == 0)
            return std::nullopt;
    }
    // Any leftover text, such as "1.5x" or a second separator, refuses the whole text.
    if (i != text.size())
        return std::nullopt;
    const char* first = plain.c_str();
    if (*first == '+')
        ++first;  // from_chars takes no plus sign
    double value = 0;
    const auto result = std::from_chars(first, plain.c_str() + plain.size(), value);
    // An overflowing text such as "1e400" gives an error code from from_chars, so it yields no
    // value.
    if (result.ec != std::errc() || result.ptr != plain.c_str() + plain.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double RoundHalfEven(double value)
{
    // nearbyint follows the current rounding mode, which the program never changes
    // from round-to-nearest-even.
    return std::nearbyint(value);
}

}  // namespace kdv
