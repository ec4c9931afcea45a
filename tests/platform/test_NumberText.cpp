/*
 * Checks number text conversion. FormatGeneral chooses fixed or scientific form from the exponent
 * and the digit count, drops trailing zeros, writes exponents without a plus sign and uses the
 * given separator. ParseNumber accepts only one whole finite number in the given separator, with
 * surrounding blanks allowed. RoundHalfEven sends ties to the even neighbour.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/NumberText.h"

namespace kdv {
namespace {

struct GeneralCase {
    const char* what;
    double value;
    int digits;
    const char* expected;
};

TEST(NumberText, GeneralFormatFollowsFixedAndScientificRules)
{
    const GeneralCase cases[] = {
        {"zero is a plain 0", 0.0, 15, "0"},
        {"negative zero is 0", -0.0, 15, "0"},
        {"integral value has no point", 2.0, 15, "2"},
        {"trailing zeros go", 12.5, 15, "12.5"},
        {"exponent -3 stays fixed", 0.0001, 15, "0.0001"},
        {"exponent -4 turns scientific", 0.00001, 15, "1E-5"},
        {"large value scientific without plus", 1.23e20, 15, "1.23E20"},
        {"three digits, 1234.5 needs an exponent", 1234.5, 3, "1.23E3"},
        {"three digits, 12.345", 12.345, 3, "12.3"},
        {"rounding carries into a new digit", 9.996, 3, "10"},
        {"up to 10^p in fixed form", 123456789012345.0, 15, "123456789012345"},
        {"negative value", -0.5, 15, "-0.5"},
        {"binary fraction noise is rounded away", 0.1 + 0.2, 15, "0.3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatGeneral(c.value, c.digits), c.expected) << c.what;
}

TEST(NumberText, SeparatorIsAppliedToFixedAndScientificTexts)
{
    EXPECT_EQ(FormatGeneral(12.5, 15, ','), "12,5");
    EXPECT_EQ(FormatGeneral(1.5e-7, 15, ','), "1,5E-7");
    EXPECT_EQ(FormatFixed(0.00000123, 8, ','), "0,00000123");
    EXPECT_EQ(FormatFixed(12.6, 0), "13");
}

// "1e400" overflows the double range and is refused. Inner blanks ("12 5"), a lone point and a
// separator other than the given one are refused too.
TEST(NumberText, ParseAcceptsOnlyWholeFiniteNumbers)
{
    struct Case {
        const char* text;
        char separator;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"12.5", '.', true, 12.5},      {" 12.5 ", '.', true, 12.5}, {"12,5", ',', true, 12.5},
        {"12,5", '.', false, 0},        {"12.5", ',', false, 0},     {"-.5", '.', true, -0.5},
        {"+3", '.', true, 3},           {"1e-3", '.', true, 0.001},  {"1E5", '.', true, 1e5},
        {"", '.', false, 0},            {"abc", '.', false, 0},      {"1e", '.', false, 0},
        {"1.2.3", '.', false, 0},       {"inf", '.', false, 0},      {"nan", '.', false, 0},
        {"1e400", '.', false, 0},       {"12 5", '.', false, 0},     {".", '.', false, 0},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseNumber(c.text, c.separator);
        EXPECT_EQ(parsed.has_value(), c.ok) << '"' << c.text << '"';
        // The value is compared only where parsing was expected to succeed.
        if (parsed && c.ok) {
            EXPECT_DOUBLE_EQ(*parsed, c.value) << c.text;
        }
    }
}

// Fifteen significant digits must bring each value back within a relative 1e-14.
TEST(NumberText, GeneralFormatRoundTripsAtFifteenDigits)
{
    for (double v : {1.0 / 3.0, 6.02214076e23, 1.602176634e-19, 0.104719755119660, 299792458.0}) {
        const auto back = ParseNumber(FormatGeneral(v, 15));
        ASSERT_TRUE(back.has_value());
        EXPECT_NEAR(*back, v, std::abs(v) * 1e-14);
    }
}

TEST(NumberText, HalvesRoundToEven)
{
    const double cases[][2] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfEven(c[0]), c[1]) << c[0];
}

}  // namespace
}  // namespace kdv
