// The software model of the extended format against the x87 unit, bit for
// bit, on operands whose bit patterns the fuzzer chooses.
// Input: two 10-byte values (significand, then sign and exponent, little
// endian), then one byte that picks the scale for ScaleB.

#include "calc/soft_extended.h"
#include "calc/x87_extended.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using vermada::SoftExtended;
using vermada::X87Extended;

// One 80-bit extended value split as it is stored: 16 bits of sign and biased exponent, and 64
// bits of significand with an explicit integer bit.
struct Bits {
    std::uint16_t signExponent;
    std::uint64_t significand;
};

// Unnormals and pseudo-denormals are not encodings the unit produces.
Bits Read(const std::uint8_t* p)
{
    Bits b;
    std::memcpy(&b.significand, p, 8);
    std::memcpy(&b.signExponent, p + 8, 2);
    const std::uint64_t integerBit = std::uint64_t{1} << 63;
    // The integer bit follows the exponent field, clear for a zero field and set otherwise,
    // whatever the input byte held.
    if ((b.signExponent & 0x7FFF) == 0)
        b.significand &= ~integerBit;
    else
        b.significand |= integerBit;
    return b;
}

// Compares the two results bit for bit, so a differing NaN payload or zero sign also aborts, and
// prints both as sign-exponent:significand.
void Check(const char* what, SoftExtended soft, X87Extended hard)
{
    if (soft.SignExponent() != hard.SignExponent() || soft.Significand() != hard.Significand()) {
        std::fprintf(stderr, "%s: soft %04x:%016llx, x87 %04x:%016llx\n", what, soft.SignExponent(),
                     static_cast<unsigned long long>(soft.Significand()), hard.SignExponent(),
                     static_cast<unsigned long long>(hard.Significand()));
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Needs 21 bytes: ten for each operand and one for the scale.
    if (size < 21)
        return 0;
    const vermada::FpuModeGuard fpu;
    const Bits a = Read(data), b = Read(data + 10);
    // The signed byte times 131 spans -16768 to 16637, beyond the exponent bias of 16383 in both
    // directions, so scaling reaches both overflow and underflow.
    const int scale = static_cast<std::int8_t>(data[20]) * 131;
    const SoftExtended sa = SoftExtended::FromBits(a.signExponent, a.significand);
    const SoftExtended sb = SoftExtended::FromBits(b.signExponent, b.significand);
    const X87Extended ha = X87Extended::FromBits(a.signExponent, a.significand);
    const X87Extended hb = X87Extended::FromBits(b.signExponent, b.significand);

    Check("+", sa + sb, ha + hb);
    Check("-", sa - sb, ha - hb);
    Check("*", sa * sb, ha * hb);
    Check("/", sa / sb, ha / hb);
    Check("round to integer", RoundToInteger(sa), RoundToInteger(ha));
    Check("scale", ScaleB(sa, SoftExtended(scale)), ScaleB(ha, X87Extended(scale)));
    // Both sides convert the same double, taken from the x87 operand.
    Check("from double", SoftExtended(hb.ToDouble()), X87Extended(hb.ToDouble()));
    if ((sa == sb) != (ha == hb) || (sa < sb) != (ha < hb) || (sa <= sb) != (ha <= hb))
        Check("compare", SoftExtended(), X87Extended(1));
    const double ds = sa.ToDouble(), dh = ha.ToDouble();
    // memcmp compares the doubles' bytes, so -0 against +0 and differing NaNs count as mismatches.
    if (std::memcmp(&ds, &dh, sizeof ds) != 0)
        Check("to double", sa, X87Extended(0));
    if (TruncToInt64(sa) != TruncToInt64(ha))
        Check("trunc", sa, X87Extended(0));
    std::uint64_t u;
    // The first operand's low eight bytes are reused as the integer for both conversions, first
    // unsigned and then reinterpreted as signed.
    std::memcpy(&u, data, sizeof u);
    Check("from uint64", SoftExtended(u), X87Extended(u));
    Check("from int64", SoftExtended(static_cast<std::int64_t>(u)), X87Extended(static_cast<std::int64_t>(u)));
    return 0;
}
