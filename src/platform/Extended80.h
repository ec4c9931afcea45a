#pragma once
// The x87 80-bit extended real as it stands in project files, converted to and from
// double by plain integer arithmetic, so the result does not depend on what the
// compiler makes of long double (64-bit on some targets, 128-bit on others).
//
// Layout, little-endian, 10 bytes: a 64-bit significand with an explicit integer
// bit (bytes 0..7), then 15 bits of exponent biased by 16383 and the sign bit
// (bytes 8..9). Every double converts exactly; the way back rounds the 64-bit
// significand to the nearest double, halves to even, including into the
// subnormal range.
#include <array>
#include <cstdint>

namespace kdv {

using Extended80Bytes = std::array<std::uint8_t, 10>;

/// What the way back from extended to double found.
enum class Extended80Status {
    Ok, ///< a finite double (values below the smallest subnormal give a signed zero)
    Overflow, ///< a finite extended whose magnitude is beyond the largest double
    Infinity, ///< the encoding of an infinity
    NaN, ///< a quiet or signalling NaN
    Invalid, ///< an encoding the x87 refuses (unnormal, pseudo-infinity, pseudo-NaN)
};

/// Exact conversion of any double (infinities and NaN too, for completeness).
Extended80Bytes DoubleToExtended80(double value);

/// Converts 10 bytes; `value` is set only when the result is Ok.
Extended80Status Extended80ToDouble(const std::uint8_t* bytes, double& value);

} // namespace kdv
