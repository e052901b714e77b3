#include "x87_extended.h"

namespace vermada {
namespace {

// x stored as an integer by the current rounding mode; |x| < 2^63.
std::int64_t StoreInteger(long double x)
{
    std::int64_t r;
    __asm__("fistpll %0" : "=m"(r) : "t"(x) : "st");
    return r;
}

constexpr long double kTwoPow62 = 4611686018427387904.0L;
constexpr long double kTwoPow63 = 9223372036854775808.0L;

constexpr std::uint16_t kPrecisionMask = 0x0300;  // PC field
constexpr std::uint16_t kRoundingMask = 0x0C00;   // RC field
constexpr std::uint16_t kExtendedNearest = 0x0300; // PC = 64 bits, RC = nearest

std::uint16_t ReadControlWord()
{
    std::uint16_t cw;
    __asm__ volatile("fnstcw %0" : "=m"(cw));
    return cw;
}

void WriteControlWord(std::uint16_t cw)
{
    __asm__ volatile("fldcw %0" : : "m"(cw));
}

} // namespace

std::optional<std::int64_t> TruncToInt64(X87Extended value)
{
    const long double x = value.Native();
    if (!(std::fabs(x) < kTwoPow63))
        return std::nullopt;
    if (!(std::fabs(x) < kTwoPow62))
        return static_cast<std::int64_t>(x); // where a neighbour may be 2^63
    // The store rounds to one of the two neighbours by the current mode;
    // stepping back toward zero spares switching the mode for each call.
    std::int64_t t = StoreInteger(x);
    const auto back = static_cast<long double>(t);
    if (x >= 0 && back > x)
        --t;
    else if (x < 0 && back < x)
        ++t;
    return t;
}

FpuModeGuard::FpuModeGuard() : saved_(ReadControlWord())
{
    const auto wanted = static_cast<std::uint16_t>(
        (saved_ & ~(kPrecisionMask | kRoundingMask)) | kExtendedNearest);
    if (wanted != saved_)
        WriteControlWord(wanted);
}

FpuModeGuard::~FpuModeGuard()
{
    if (ReadControlWord() != saved_)
        WriteControlWord(saved_);
}

} // namespace vermada
