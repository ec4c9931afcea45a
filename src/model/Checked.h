#pragma once
// Checked arithmetic for every model computation. In C++ a division by zero gives
// an infinity and the square root of a negative number a NaN, and either would
// travel on into fields, tables and the screen. Wherever a computation step
// "fails" on such an operand it goes through these helpers instead; they throw
// CalcError, which an evaluation run turns into a failed run.
#include <stdexcept>
#include <string>

namespace kdv {

/// The one exception type of a failed computation step.
class CalcError : public std::runtime_error {
public:
    explicit CalcError(const std::string& what)
        : std::runtime_error(what)
    {
    }
};

/// a / b; throws on b = 0 and on any result that is not finite (overflow, NaN operands).
double CheckedDiv(double a, double b);
/// sqrt(x); throws for x < 0 and for a non-finite x.
double CheckedSqrt(double x);
/// log10(x); throws for x <= 0 and for a non-finite x.
double CheckedLog10(double x);
/// x itself; throws when x is not finite (for results of other library functions).
double CheckedFinite(double x);

} // namespace kdv
