#include "platform/Extended80.h"

#include <bit>
#include <cmath>

namespace kdv {

namespace {

constexpr std::uint64_t kIntegerBit = std::uint64_t { 1 } << 63;
constexpr int kExtendedBias = 16383;
constexpr int kDoubleBias = 1023;

Extended80Bytes Pack(bool negative, unsigned exponent, std::uint64_t significand)
{
    Extended80Bytes bytes {};
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<std::uint8_t>(significand >> (8 * i));
    const unsigned top = (negative ? 0x8000u : 0u) | (exponent & 0x7FFFu);
    bytes[8] = static_cast<std::uint8_t>(top & 0xFF);
    bytes[9] = static_cast<std::uint8_t>(top >> 8);
    return bytes;
}

// Shifts right by `shift` (1..127) and rounds to nearest, halves to even.
std::uint64_t ShiftRound(std::uint64_t value, int shift)
{
    if (shift >= 65)
        return 0; // below half of one unit in the last place
    if (shift == 64) {
        const std::uint64_t half = kIntegerBit;
        return (value > half) ? 1 : 0; // an exact half goes to the even neighbour 0
    }
    const std::uint64_t kept = value >> shift;
    const std::uint64_t rest = value & ((std::uint64_t { 1 } << shift) - 1);
    const std::uint64_t half = std::uint64_t { 1 } << (shift - 1);
    if (rest > half || (rest == half && (kept & 1)))
        return kept + 1;
    return kept;
}

} // namespace

Extended80Bytes DoubleToExtended80(double value)
{
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const unsigned field = static_cast<unsigned>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t { 1 } << 52) - 1);

    if (field == 0x7FF) {
        if (fraction == 0)
            return Pack(negative, 0x7FFF, kIntegerBit);
        // Quiet NaN with the double's payload in the upper fraction bits.
        return Pack(negative, 0x7FFF, kIntegerBit | (std::uint64_t { 1 } << 62) | (fraction << 11));
    }
    if (field == 0) {
        if (fraction == 0)
            return Pack(negative, 0, 0);
        // A subnormal double is normal as an extended: move its leading one to bit 63.
        const int shift = std::countl_zero(fraction);
        const int exponent = -1074 - shift + 63; // value = (fraction << shift) * 2^(exponent - 63)
        return Pack(negative, static_cast<unsigned>(exponent + kExtendedBias), fraction << shift);
    }
    const int exponent = static_cast<int>(field) - kDoubleBias;
    return Pack(negative, static_cast<unsigned>(exponent + kExtendedBias), kIntegerBit | (fraction << 11));
}

Extended80Status Extended80ToDouble(const std::uint8_t* bytes, double& value)
{
    std::uint64_t significand = 0;
    for (int i = 7; i >= 0; --i)
        significand = (significand << 8) | bytes[i];
    const unsigned top = static_cast<unsigned>(bytes[8]) | (static_cast<unsigned>(bytes[9]) << 8);
    const bool negative = (top & 0x8000u) != 0;
    const int field = static_cast<int>(top & 0x7FFFu);
    const std::uint64_t signBit = negative ? (std::uint64_t { 1 } << 63) : 0;

    if (field == 0x7FFF) {
        if (!(significand & kIntegerBit))
            return Extended80Status::Invalid;
        return (significand << 1) == 0 ? Extended80Status::Infinity : Extended80Status::NaN;
    }
    if (field == 0) {
        // Zero, or an extended subnormal (at most 2^-16382): far below any double.
        value = std::bit_cast<double>(signBit);
        return Extended80Status::Ok;
    }
    if (!(significand & kIntegerBit))
        return Extended80Status::Invalid; // unnormal

    int exponent = field - kExtendedBias; // value = 1.f x 2^exponent
    if (exponent > kDoubleBias)
        return Extended80Status::Overflow;
    if (exponent >= 1 - kDoubleBias) {
        std::uint64_t kept = ShiftRound(significand, 11); // 53 bits, integer bit included
        if (kept == (std::uint64_t { 1 } << 53)) {
            kept >>= 1;
            ++exponent;
            if (exponent > kDoubleBias)
                return Extended80Status::Overflow;
        }
        const std::uint64_t biased = static_cast<std::uint64_t>(exponent) + kDoubleBias;  // 1..2046
        value = std::bit_cast<double>(signBit | (biased << 52) | (kept & ((std::uint64_t { 1 } << 52) - 1)));
        return Extended80Status::Ok;
    }
    // Subnormal double: units of 2^-1074. value = significand x 2^(exponent - 63).
    const int shift = -(exponent + 1011); // at least 12 here
    const std::uint64_t units = ShiftRound(significand, shift);
    // A carry into bit 52 lands exactly on the smallest normal double's encoding.
    value = std::bit_cast<double>(signBit | units);
    return Extended80Status::Ok;
}

} // namespace kdv
