#include "soft_extended.h"

#include "soft_extended_parts.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <utility>

namespace vermada {

using wide::U128;

namespace soft_detail {
namespace {

constexpr int kBias = 16383;
constexpr int kNormalOffset = kBias + 63;   // value = significand × 2^(field − this)
constexpr int kDenormalExponent = 1 - kNormalOffset; // the denormals' last place
constexpr std::uint16_t kSignBit = 0x8000;
constexpr std::uint16_t kMaxField = 0x7FFF;
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

constexpr SoftExtended kDefaultNaN = SoftExtended::FromBits(0xFFFF, 0xC000000000000000);

std::uint16_t SignOf(bool negative) { return negative ? kSignBit : 0; }

SoftExtended Zero(bool negative) { return SoftExtended::FromBits(SignOf(negative), 0); }

SoftExtended Infinity(bool negative)
{
    return SoftExtended::FromBits(static_cast<std::uint16_t>(SignOf(negative) | kMaxField), kIntegerBit);
}

SoftExtended Quiet(SoftExtended nan)
{
    return SoftExtended::FromBits(nan.SignExponent(), nan.Significand() | kQuietBit);
}

// Of two NaN operands the unit keeps the one with the larger significand,
// the positive one when they tie; a lone NaN goes through, quieted.
SoftExtended PropagateNaN(SoftExtended a, SoftExtended b)
{
    if (!a.IsNaN())
        return Quiet(b);
    if (!b.IsNaN())
        return Quiet(a);
    if (a.Significand() != b.Significand())
        return Quiet(a.Significand() > b.Significand() ? a : b);
    return Quiet(a.SignBit() ? b : a);
}

struct Rounded {
    std::uint64_t significand; // below 2^precision
    int exponent;              // of its last place
};

// m × 2^exponent to `precision` bits, ties to even, with no last place
// below 2^minExponent.
Rounded RoundNearestEven(U128 m, int exponent, bool sticky, int precision, int minExponent)
{
    const int length = wide::BitLength(m);
    if (length == 0)
        return {0, exponent};
    const int shift = std::max(length - precision, minExponent - exponent);
    if (shift <= 0)
        return {wide::Low(m << -shift), exponent + shift};

    std::uint64_t kept = 0;
    bool half = false;
    bool rest = sticky;
    if (shift <= 128) {
        kept = shift == 128 ? 0 : wide::Low(m >> shift);
        half = (wide::Low(m >> (shift - 1)) & 1) != 0;
        if (shift >= 2)
            rest = rest || !wide::IsZero(m << (129 - shift));
    } else {
        rest = true;
    }
    exponent += shift;
    if (half && (rest || (kept & 1) != 0)) {
        ++kept;
        const std::uint64_t carry = precision == 64 ? 0 : std::uint64_t{1} << precision;
        if (kept == carry) {
            kept = std::uint64_t{1} << (precision - 1);
            ++exponent;
        }
    }
    return {kept, exponent};
}

// hi:lo (hi's top bit set) and a sticky bit below them, rounded to hi's
// 64 bits, ties to even; `field` is hi's exponent field, 1 or more.
SoftExtended RoundNormal(bool negative, int field, std::uint64_t hi, std::uint64_t lo, bool sticky)
{
    if ((lo >> 63) != 0 && ((lo << 1) != 0 || sticky || (hi & 1) != 0)) {
        if (++hi == 0) {
            hi = kIntegerBit;
            ++field;
        }
    }
    if (field >= kMaxField)
        return Infinity(negative);
    return SoftExtended::FromBits(static_cast<std::uint16_t>(SignOf(negative) | field), hi);
}

bool IsNormal(int field) { return static_cast<unsigned>(field) - 1 < kMaxField - 1; }

} // namespace

Unpacked Unpack(SoftExtended x)
{
    const bool negative = x.SignBit();
    const int field = x.SignExponent() & kMaxField;
    const std::uint64_t significand = x.Significand();
    const int leading = std::countl_zero(significand);
    const int exponent = (field == 0 ? kDenormalExponent : field - kNormalOffset) - leading;
    return {negative, exponent, significand << leading};
}

SoftExtended Pack(bool negative, int exponent, U128 m, bool sticky)
{
    const int length = wide::BitLength(m);
    if (length == 0)
        return Zero(negative);
    // A normal result: m's top bit is the integer bit.
    const int field = exponent + length - 1 + kBias;
    if (field >= 1) {
        const U128 n = m << (128 - length);
        return RoundNormal(negative, field, wide::High(n), wide::Low(n), sticky);
    }
    // A denormal, or the smallest normal that one rounds up to.
    const Rounded r = RoundNearestEven(m, exponent, sticky, 64, kDenormalExponent);
    if (r.significand == 0)
        return Zero(negative);
    if ((r.significand & kIntegerBit) == 0)
        return SoftExtended::FromBits(SignOf(negative), r.significand);
    return SoftExtended::FromBits(static_cast<std::uint16_t>(SignOf(negative) | (r.exponent + kNormalOffset)),
                                  r.significand);
}

} // namespace soft_detail

using namespace soft_detail;

SoftExtended::SoftExtended(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const int field = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (field == 0x7FF) {
        // A signalling NaN is quieted on the way in, as the unit's load does.
        const std::uint64_t nan = fraction == 0 ? 0 : kQuietBit | (fraction << 11);
        *this = FromBits(static_cast<std::uint16_t>(SignOf(negative) | kMaxField), kIntegerBit | nan);
    } else if (field == 0) {
        *this = Pack(negative, -1074, fraction, false); // exact: zero or a double denormal
    } else {
        *this = FromBits(static_cast<std::uint16_t>(SignOf(negative) | (field - 1023 + kBias)),
                         (kIntegerBit | (fraction << 11)));
    }
}

double SoftExtended::ToDouble() const
{
    const std::uint64_t sign = SignBit() ? std::uint64_t{1} << 63 : 0;
    const int field = SignExponent() & kMaxField;
    std::uint64_t bits;
    if (field >= kBias - 1022 && field <= kBias + 1023) {
        // A normal double: the 64 bits rounded to 53 in place.
        std::uint64_t kept = Significand() >> 11;
        const std::uint64_t below = Significand() & 0x7FF;
        if (below > 0x400 || (below == 0x400 && (kept & 1) != 0))
            ++kept;
        auto doubleField = static_cast<std::uint64_t>(field - kBias + 1023);
        if ((kept >> 53) != 0) {
            kept >>= 1;
            ++doubleField;
        }
        bits = doubleField >= 0x7FF ? sign | (std::uint64_t{0x7FF} << 52)
                                    : sign | (doubleField << 52) | (kept & ((std::uint64_t{1} << 52) - 1));
    } else if (IsNaN()) {
        bits = sign | (std::uint64_t{0x7FF} << 52) | (std::uint64_t{1} << 51) |
               ((Significand() >> 11) & ((std::uint64_t{1} << 52) - 1));
    } else if (!IsFinite()) {
        bits = sign | (std::uint64_t{0x7FF} << 52);
    } else if (IsZero()) {
        bits = sign;
    } else {
        const Unpacked u = Unpack(*this);
        const Rounded r = RoundNearestEven(u.significand, u.exponent, false, 53, -1074);
        if (r.significand == 0) {
            bits = sign;
        } else if ((r.significand >> 52) == 0) { // a double denormal
            bits = sign | r.significand;
        } else {
            const int field = r.exponent + 1075;
            bits = field >= 0x7FF ? sign | (std::uint64_t{0x7FF} << 52)
                                  : sign | (static_cast<std::uint64_t>(field) << 52) |
                                        (r.significand & ((std::uint64_t{1} << 52) - 1));
        }
    }
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

namespace {

// a + b for normal operands in two 64-bit words; no result where a
// difference could fall into the denormals.
std::optional<SoftExtended> AddNormal(SoftExtended a, SoftExtended b)
{
    int fa = a.SignExponent() & kMaxField, fb = b.SignExponent() & kMaxField;
    std::uint64_t ma = a.Significand(), mb = b.Significand();
    bool negative = a.SignBit();
    const bool subtract = a.SignBit() != b.SignBit();
    if (fb > fa || (fb == fa && mb > ma)) {
        std::swap(fa, fb);
        std::swap(ma, mb);
        negative = b.SignBit();
    }
    // A difference loses at most 64 leading bits.
    if (subtract && fa <= 64)
        return std::nullopt;
    // b aligned under a as hi:lo below a's last place, the bits lost
    // beyond as a sticky bit.
    const int distance = fa - fb;
    std::uint64_t hi = 0, lo = 0;
    bool sticky = false;
    if (distance == 0) {
        hi = mb;
    } else if (distance < 64) {
        hi = mb >> distance;
        lo = mb << (64 - distance);
    } else if (distance == 64) {
        lo = mb;
    } else if (distance < 128) {
        lo = mb >> (distance - 64);
        sticky = (mb << (128 - distance)) != 0;
    } else {
        sticky = true;
    }
    if (!subtract) {
        const std::uint64_t sum = ma + hi;
        if (sum >= ma)
            return RoundNormal(negative, fa, sum, lo, sticky);
        // Carried out: one place more.
        return RoundNormal(negative, fa + 1, kIntegerBit | (sum >> 1), (sum << 63) | (lo >> 1),
                           sticky || (lo & 1) != 0);
    }
    // Subtracting a sticky remainder borrows one from the kept bits.
    std::uint64_t dlo = 0 - lo;
    std::uint64_t dhi = ma - hi - (lo != 0 ? 1 : 0);
    if (sticky) {
        dhi -= dlo == 0 ? 1 : 0;
        --dlo;
    }
    if ((dhi | dlo) == 0)
        return SoftExtended(); // x − x is +0 when rounding to nearest
    int field = fa;
    if (dhi == 0) {
        dhi = dlo;
        dlo = 0;
        field -= 64;
    }
    const int leading = std::countl_zero(dhi);
    if (leading != 0) {
        dhi = (dhi << leading) | (dlo >> (64 - leading));
        dlo <<= leading;
        field -= leading;
    }
    return RoundNormal(negative, field, dhi, dlo, sticky);
}

} // namespace

SoftExtended operator+(SoftExtended a, SoftExtended b)
{
    if (IsNormal(a.SignExponent() & kMaxField) && IsNormal(b.SignExponent() & kMaxField)) {
        if (const auto sum = AddNormal(a, b))
            return *sum;
    }
    if (!a.IsFinite() || !b.IsFinite()) {
        if (a.IsNaN() || b.IsNaN())
            return PropagateNaN(a, b);
        if (!a.IsFinite() && !b.IsFinite())
            return a.SignBit() == b.SignBit() ? a : kDefaultNaN;
        return a.IsFinite() ? b : a;
    }
    if (a.IsZero())
        return b.IsZero() ? Zero(a.SignBit() && b.SignBit()) : b;
    if (b.IsZero())
        return a;

    Unpacked x = Unpack(a), y = Unpack(b);
    if (y.exponent > x.exponent || (y.exponent == x.exponent && y.significand > x.significand))
        std::swap(x, y);
    // x keeps two bits of headroom for a carry; y is aligned under it, its
    // lost bits kept as a sticky bit.
    const int distance = x.exponent - y.exponent;
    const U128 mx = U128(x.significand) << 62;
    U128 my = 0;
    bool sticky = false;
    if (distance <= 62) {
        my = U128(y.significand) << (62 - distance);
    } else if (distance - 62 < 64) {
        const int drop = distance - 62;
        my = y.significand >> drop;
        sticky = (y.significand << (64 - drop)) != 0;
    } else {
        sticky = true;
    }
    const int exponent = x.exponent - 62;
    if (x.negative == y.negative)
        return Pack(x.negative, exponent, mx + my, sticky);
    // Subtracting a sticky remainder borrows one from the kept bits.
    const U128 difference = mx - my - U128(sticky ? 1 : 0);
    if (wide::IsZero(difference))
        return SoftExtended(); // x − x is +0 when rounding to nearest
    return Pack(x.negative, exponent, difference, sticky);
}

SoftExtended operator-(SoftExtended a, SoftExtended b)
{
    // A NaN operand keeps its sign: the unit does not negate it.
    if (a.IsNaN() || b.IsNaN())
        return PropagateNaN(a, b);
    return a + -b;
}

SoftExtended SoftExtended::Multiply(SoftExtended a, SoftExtended b)
{
    const bool negative = a.SignBit() != b.SignBit();
    if (a.IsNaN() || b.IsNaN())
        return PropagateNaN(a, b);
    if (!a.IsFinite() || !b.IsFinite())
        return a.IsZero() || b.IsZero() ? kDefaultNaN : Infinity(negative);
    if (a.IsZero() || b.IsZero())
        return Zero(negative);
    const Unpacked x = Unpack(a), y = Unpack(b);
    return Pack(negative, x.exponent + y.exponent, wide::Mul64(x.significand, y.significand), false);
}

SoftExtended operator/(SoftExtended a, SoftExtended b)
{
    const bool negative = a.SignBit() != b.SignBit();
    const int fa = a.SignExponent() & kMaxField, fb = b.SignExponent() & kMaxField;
    // 66 or 67 quotient bits and the remainder's sticky bit: enough for one
    // correct rounding to 64 bits.
    if (IsNormal(fa) && IsNormal(fb)) {
        const std::uint64_t x = a.Significand(), y = b.Significand();
        const bool top = x >= y;
        const auto [q1, r1] = wide::DivRemTop(top ? x - y : x, y);
        // Two more quotient bits, by shift and subtract.
        std::uint64_t r = r1, q2 = 0;
        for (int step = 0; step < 2; ++step) {
            const bool carry = (r >> 63) != 0;
            r <<= 1;
            q2 <<= 1;
            if (carry || r >= y) {
                r -= y;
                q2 |= 1;
            }
        }
        // The quotient, 2^66 × top + 4 × q1 + q2, as 64 kept bits and those under them.
        const int field = fa - fb + kBias - (top ? 0 : 1);
        if (field >= 1) {
            if (top)
                return RoundNormal(negative, field, kIntegerBit | (q1 >> 1), (q1 << 63) | q2, r != 0);
            return RoundNormal(negative, field, q1, q2 << 62, r != 0);
        }
    }
    if (a.IsNaN() || b.IsNaN())
        return PropagateNaN(a, b);
    if (!a.IsFinite())
        return b.IsFinite() ? Infinity(negative) : kDefaultNaN;
    if (!b.IsFinite())
        return Zero(negative);
    if (b.IsZero())
        return a.IsZero() ? kDefaultNaN : Infinity(negative);
    if (a.IsZero())
        return Zero(negative);

    const Unpacked x = Unpack(a), y = Unpack(b);
    std::uint64_t dividend = x.significand;
    const bool top = dividend >= y.significand;
    if (top)
        dividend -= y.significand;
    const auto [q1, r1] = wide::DivRemTop(dividend, y.significand);
    // Two more quotient bits, 4 × r1 / d < 4, by comparison.
    const U128 d = y.significand;
    U128 r = U128(r1) << 2;
    std::uint64_t q2 = 0;
    for (int step = 0; step < 3 && r >= d; ++step) {
        r -= d;
        ++q2;
    }
    const U128 quotient = (U128(top ? 1 : 0) << 66) | (U128(q1) << 2) | U128(q2);
    return Pack(negative, x.exponent - y.exponent - 66, quotient, !wide::IsZero(r));
}

SoftExtended Abs(SoftExtended x)
{
    return SoftExtended::FromBits(static_cast<std::uint16_t>(x.SignExponent() & kMaxField), x.Significand());
}

std::optional<std::int64_t> TruncToInt64(SoftExtended x)
{
    const int field = x.SignExponent() & kMaxField;
    if (field < kBias)
        return 0; // below 1 in magnitude, zero and the denormals among them
    if (field >= kBias + 63)
        return std::nullopt; // 2^63 or more, infinity, NaN
    const std::uint64_t magnitude = x.Significand() >> (kBias + 63 - field);
    return x.SignBit() ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
}

SoftExtended RoundToInteger(SoftExtended x)
{
    const int field = x.SignExponent() & kMaxField;
    // From ½ up to 2^63 the fraction is a part of the significand.
    if (field >= kBias - 1 && field < kBias + 63) {
        const int shift = kBias + 63 - field; // 1 to 64 fraction bits
        const std::uint64_t m = x.Significand();
        std::uint64_t kept = shift == 64 ? 0 : m >> shift;
        const bool half = ((m >> (shift - 1)) & 1) != 0;
        const bool rest = shift >= 2 && (m << (65 - shift)) != 0;
        if (half && (rest || (kept & 1) != 0))
            ++kept;
        const SoftExtended whole = SoftExtended::FromUint64(kept);
        return x.SignBit() ? -whole : whole;
    }
    if (x.IsNaN())
        return Quiet(x);
    if (!x.IsFinite() || x.IsZero())
        return x;
    const Unpacked u = Unpack(x);
    if (u.exponent >= 0)
        return x;
    const Rounded r = RoundNearestEven(u.significand, u.exponent, false, 64, 0);
    if (r.significand == 0)
        return Zero(u.negative);
    return Pack(u.negative, r.exponent, r.significand, false);
}

SoftExtended ScaleB(SoftExtended x, SoftExtended i)
{
    if (x.IsNaN() || i.IsNaN())
        return PropagateNaN(x, i);
    if (!i.IsFinite()) {
        // 0 × 2^+inf and inf × 2^−inf have no value.
        if (!i.SignBit())
            return x.IsZero() ? kDefaultNaN : Infinity(x.SignBit());
        return x.IsFinite() ? Zero(x.SignBit()) : kDefaultNaN;
    }
    if (!x.IsFinite() || x.IsZero())
        return x;
    // Beyond this any finite value overflows or underflows all the same.
    constexpr std::int64_t kFar = 1 << 17;
    const std::int64_t n = std::clamp(TruncToInt64(i).value_or(i.SignBit() ? -kFar : kFar), -kFar, kFar);
    const Unpacked u = Unpack(x);
    return Pack(u.negative, u.exponent + static_cast<int>(n), u.significand, false);
}

} // namespace vermada
