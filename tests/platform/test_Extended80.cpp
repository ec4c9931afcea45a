// The x87 extended real of project files: exact vectors both ways, rounding to
// the nearest double (halves to even, also into the subnormal range), and the
// encodings that have no double.
#include "platform/Extended80.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace kdv {
namespace {

// Builds the ten bytes of an extended value. The 64-bit significand goes little-endian into bytes
// 0 to 7, and the 16-bit sign-and-exponent word goes into bytes 8 and 9, low byte first. For
// example, Make(0x8000000000000000, 0x3FFF) gives the same bytes as the "one" vector: b[7] is
// 0x80, b[8] is 0xFF and b[9] is 0x3F.
Extended80Bytes Make(std::uint64_t significand, unsigned signExponent)
{
    Extended80Bytes b {};
    for (int i = 0; i < 8; ++i)
        b[i] = static_cast<std::uint8_t>(significand >> (8 * i));
    b[8] = static_cast<std::uint8_t>(signExponent & 0xFF);
    b[9] = static_cast<std::uint8_t>(signExponent >> 8);
    return b;
}

// Compares bit patterns rather than values, so 0.0 and -0.0 count as different; the tests rely on
// this to check the sign of zero results.
bool SameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// A double and the exact extended bytes it must produce, checked in both directions.
struct Vector {
    const char* name;
    double value;
    Extended80Bytes bytes;
};

// Each double here has an exact extended encoding, so writing must give exactly these bytes and
// reading must give back the same bits; the two zeros differ only in the sign bit of the top byte.
const Vector kVectors[] = {
    { "zero", 0.0, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { "negative zero", -0.0, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80 } },
    { "one", 1.0, { 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F } },
    { "minus two and a half", -2.5, { 0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0xC0 } },
    { "1e-12", 1e-12, { 0x00, 0x88, 0x50, 0x6F, 0x09, 0xCC, 0xBC, 0x8C, 0xD7, 0x3F } },
    { "1e300", 1e300, { 0x00, 0xE0, 0xAC, 0x03, 0x40, 0xE4, 0x21, 0xBF, 0xE3, 0x43 } },
    { "0.1", 0.1, { 0x00, 0xD0, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xFB, 0x3F } },
    { "smallest subnormal", 4.9406564584124654e-324, { 0, 0, 0, 0, 0, 0, 0, 0x80, 0xCD, 0x3B } },
    { "largest subnormal", 2.2250738585072009e-308,
        { 0x00, 0xF0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x3C } },
    { "smallest normal", DBL_MIN, { 0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x3C } },
    { "largest double", DBL_MAX, { 0x00, 0xF8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x43 } },
    { "most negative double", -DBL_MAX, { 0x00, 0xF8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xC3 } },
};

// Reads back into a variable preset to 12345.0, so a read that reports Ok without writing the
// value cannot pass the bit check.
TEST(Extended80, KnownVectorsBothWays)
{
    for (const Vector& v : kVectors) {
        EXPECT_EQ(DoubleToExtended80(v.value), v.bytes) << v.name;
        double back = 12345.0;
        ASSERT_EQ(Extended80ToDouble(v.bytes.data(), back), Extended80Status::Ok) << v.name;
        EXPECT_TRUE(SameBits(back, v.value)) << v.name;
    }
}

// Random 64-bit patterns reinterpreted as doubles cover both signs, subnormals and every exponent.
// Infinities and NaNs are skipped because reading them back never reports Ok.
TEST(Extended80, EveryFiniteDoubleRoundTripsExactly)
{
    std::mt19937_64 random(20071111);
    for (int i = 0; i < 200000; ++i) {
        const double value = std::bit_cast<double>(random());
        if (!std::isfinite(value))
            continue;
        double back = 0;
        const Extended80Bytes bytes = DoubleToExtended80(value);
        ASSERT_EQ(Extended80ToDouble(bytes.data(), back), Extended80Status::Ok);
        ASSERT_TRUE(SameBits(back, value)) << value;
    }
}

// With exponent word 0x3FFF the value is significand / 2^63, and a double keeps only the top 53 of
// the 64 significand bits, so the low 11 bits decide the rounding and 0x400 among them is exactly
// half an ulp.
TEST(Extended80, ReadingRoundsToTheNearestDoubleHalvesToEven)
{
    // The ulp of 1.0 is 2^-52. In the case 0xC00, the kept part ends in the odd bit 0x800, so an
    // exact half rounds up to 1 + 2 ulp rather than down.
    const double ulp = std::ldexp(1.0, -52);
    struct Case {
        const char* name;
        Extended80Bytes bytes;
        double expected;
    } cases[] = {
        { "just above one by less than half an ulp", Make(0x80000000000003FFull, 0x3FFF), 1.0 },
        { "exact half above one goes to even", Make(0x8000000000000400ull, 0x3FFF), 1.0 },
        { "just above the half", Make(0x8000000000000401ull, 0x3FFF), 1.0 + ulp },
        { "half above an odd neighbour goes up", Make(0x8000000000000C00ull, 0x3FFF), 1.0 + 2 * ulp },
        { "carry into the exponent", Make(0xFFFFFFFFFFFFFC00ull, 0x3FFF), 2.0 },
        { "just below the largest double's rounding edge", Make(0xFFFFFFFFFFFFFBFFull, 0x43FE), DBL_MAX },
        { "half of the smallest subnormal goes to zero", Make(0x8000000000000000ull, 0x3BCC), 0.0 },
        { "three quarters of the smallest subnormal", Make(0xC000000000000000ull, 0x3BCC),
            4.9406564584124654e-324 },
        { "one and a half smallest subnormals goes to two", Make(0xC000000000000000ull, 0x3BCD),
            2 * 4.9406564584124654e-324 },
        { "far below every double", Make(0x8000000000000000ull, 0x0001), 0.0 },
        { "negative far below", Make(0x8000000000000000ull, 0x8001), -0.0 },
        { "extended subnormal", Make(0x0000000000000001ull, 0x0000), 0.0 },
        { "subnormal rounding up into the normal range", Make(0xFFFFFFFFFFFFFFFFull, 0x3C00), DBL_MIN },
    };
    // The value is preset to 99.0, which no case expects, so an Ok status that leaves it unwritten
    // fails.
    for (const Case& c : cases) {
        double value = 99.0;
        ASSERT_EQ(Extended80ToDouble(c.bytes.data(), value), Extended80Status::Ok) << c.name;
        EXPECT_TRUE(SameBits(value, c.expected)) << c.name << ": " << value;
    }
}

// Encodings with no double must report their own status and must not touch the output. The value
// starts at 42.0 and is checked afterwards. Pseudo-infinity and unnormal both have bit 63 of the
// significand clear while the exponent is nonzero.
TEST(Extended80, EncodingsWithoutADouble)
{
    struct Case {
        const char* name;
        Extended80Bytes bytes;
        Extended80Status status;
    } cases[] = {
        { "2^1024", Make(0x8000000000000000ull, 0x43FF), Extended80Status::Overflow },
        { "largest extended", Make(0xFFFFFFFFFFFFFFFFull, 0x7FFE), Extended80Status::Overflow },
        { "rounds up past the largest double", Make(0xFFFFFFFFFFFFFC00ull, 0x43FE),
            Extended80Status::Overflow },
        { "negative overflow", Make(0x8000000000000000ull, 0xC3FF), Extended80Status::Overflow },
        { "infinity", Make(0x8000000000000000ull, 0x7FFF), Extended80Status::Infinity },
        { "negative infinity", Make(0x8000000000000000ull, 0xFFFF), Extended80Status::Infinity },
        { "quiet NaN", Make(0xC000000000000000ull, 0x7FFF), Extended80Status::NaN },
        { "signalling NaN", Make(0x8000000000000001ull, 0x7FFF), Extended80Status::NaN },
        { "pseudo-infinity", Make(0x0000000000000000ull, 0x7FFF), Extended80Status::Invalid },
        { "unnormal", Make(0x4000000000000000ull, 0x3FFF), Extended80Status::Invalid },
    };
    for (const Case& c : cases) {
        double value = 42.0;
        EXPECT_EQ(Extended80ToDouble(c.bytes.data(), value), c.status) << c.name;
        EXPECT_EQ(value, 42.0) << c.name << ": the value is left alone";
    }
}

// Writing still encodes infinities exactly. A NaN is checked only by reading it back as NaN, so
// its payload bits are not pinned.
TEST(Extended80, InfinityAndNaNStillConvertToTheirEncodings)
{
    EXPECT_EQ(
        DoubleToExtended80(std::numeric_limits<double>::infinity()), Make(0x8000000000000000ull, 0x7FFF));
    EXPECT_EQ(
        DoubleToExtended80(-std::numeric_limits<double>::infinity()), Make(0x8000000000000000ull, 0xFFFF));
    double value = 0;
    const auto nan = DoubleToExtended80(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(Extended80ToDouble(nan.data(), value), Extended80Status::NaN);
}

#if defined(__x86_64__) && LDBL_MANT_DIG == 64
// Where the compiler's long double is the x87 format, the hardware's own
// conversion must agree with ours for every extended in the double range.
TEST(Extended80, AgreesWithTheX87WhereThereIsOne)
{
    // Biased exponents run from 16383-1100 to 16383+1024 (random()%2125 gives 0 to 2124). That
    // spans powers from 2^-1100, below the smallest subnormal 2^-1074, up to 2^1024, past DBL_MAX,
    // so underflow to zero, subnormal rounding and overflow all occur.
    std::mt19937_64 random(4711);
    for (int i = 0; i < 200000; ++i) {
        // Forcing bit 63 means no unnormal is generated, so every input is one the reader treats
        // as a number.
        const std::uint64_t significand = random() | (std::uint64_t { 1 } << 63);
        const unsigned exponent = 16383 - 1100 + static_cast<unsigned>(random() % 2125);
        const unsigned sign = (random() & 1) ? 0x8000u : 0u;
        const Extended80Bytes bytes = Make(significand, sign | exponent);
        long double hardware = 0;
        // The ten bytes are copied into the long double unchanged; this relies on the x86-64
        // in-memory layout matching the one Make builds.
        std::memcpy(&hardware, bytes.data(), 10);
        const double expected = static_cast<double>(hardware);
        double value = 0;
        const Extended80Status status = Extended80ToDouble(bytes.data(), value);
        // A hardware infinity means the value rounds beyond DBL_MAX, which the reader must report
        // as Overflow instead of producing a value.
        if (std::isinf(expected)) {
            ASSERT_EQ(status, Extended80Status::Overflow);
        } else {
            ASSERT_EQ(status, Extended80Status::Ok);
            ASSERT_TRUE(SameBits(value, expected)) << std::hex << significand << " " << exponent;
        }
    }
}
#endif

} // namespace
} // namespace kdv
