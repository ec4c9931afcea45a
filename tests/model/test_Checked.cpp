// The checked arithmetic helpers: every operand that would give an infinity or a
// NaN throws CalcError instead.
#include "model/Checked.h"

#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace kdv {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(Checked, DivisionRefusesZeroDivisorsAndOverflow)
{
    EXPECT_EQ(CheckedDiv(1.0, 4.0), 0.25);
    EXPECT_EQ(CheckedDiv(0.0, 3.0), 0.0);
    // Refused are any zero divisor including -0.0, a quotient that overflows, and NaN or infinite
    // operands. DBL_MAX / 0.5 would be 2 * DBL_MAX, which is infinity.
    for (auto [a, b] : { std::pair { 1.0, 0.0 }, { 0.0, 0.0 }, { -1.0, -0.0 }, { DBL_MAX, 0.5 },
             { kNaN, 1.0 }, { 1.0, kNaN }, { kInf, 2.0 } })
        EXPECT_THROW(CheckedDiv(a, b), CalcError) << a << " / " << b;
}

TEST(Checked, RootAndLogarithmRefuseTheirForbiddenOperands)
{
    EXPECT_EQ(CheckedSqrt(16.0), 4.0);
    EXPECT_EQ(CheckedSqrt(0.0), 0.0);
    EXPECT_EQ(CheckedLog10(1000.0), 3.0);
    // Even a tiny negative such as -1e-300 is refused rather than rounded to zero; the logarithm
    // refuses both signed zeros and every negative.
    for (double x : { -1e-300, -4.0, kNaN, kInf })
        EXPECT_THROW(CheckedSqrt(x), CalcError) << x;
    for (double x : { 0.0, -0.0, -1.0, kNaN, kInf })
        EXPECT_THROW(CheckedLog10(x), CalcError) << x;
    EXPECT_EQ(CheckedFinite(2.0), 2.0);
    // exp(1000) overflows to infinity, which CheckedFinite turns into a CalcError.
    EXPECT_THROW(CheckedFinite(std::exp(1000.0)), CalcError);
}

} // namespace
} // namespace kdv
