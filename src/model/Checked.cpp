/*
 * Wraps division, square root, base-10 logarithm and plain results so that a zero divisor, a
 * domain error or a non-finite outcome raises CalcError instead of yielding an infinity or NaN.
 */
#include "model/Checked.h"

#include <cmath>

namespace kdv {

double CheckedDiv(double a, double b)
{
    if (b == 0.0)
        throw CalcError("division by zero");
    const double result = a / b;
    // Example: 1e308 / 1e-10 overflows to infinity and throws.
    if (!std::isfinite(result))
        throw CalcError("division result out of range");
    return result;
}

double CheckedSqrt(double x)
{
    // The isfinite test also rejects NaN, which fails x < 0 and would otherwise pass.
    if (!std::isfinite(x) || x < 0.0)
        throw CalcError("square root of a negative or undefined value");
    return std::sqrt(x);
}

double CheckedLog10(double x)
{
    if (!std::isfinite(x) || x <= 0.0)
        throw CalcError("logarithm of a value that is not positive");
    return std::log10(x);
}

double CheckedFinite(double x)
{
    if (!std::isfinite(x))
        throw CalcError("result out of range");
    return x;
}

} // namespace kdv
