#pragma once
// The x87 unit left at a lower precision, as Direct3D 9 and some drivers
// leave the threads of the programs they are loaded into.  Where there is
// no unit, nothing to set: kHasX87 says whether the mode was changed.

#include <cstdint>

namespace vermada::testing_support {

#if defined(__i386__) || defined(__x86_64__)
inline constexpr bool kHasX87 = true;

inline std::uint16_t X87ControlWord()
{
    std::uint16_t cw;
    __asm__ volatile("fnstcw %0" : "=m"(cw));
    return cw;
}

inline void SetX87ControlWord(std::uint16_t cw) { __asm__ volatile("fldcw %0" : : "m"(cw)); }

// The precision-control field's value for a significand of `bits` (24, 53
// or 64).
constexpr std::uint16_t PrecisionField(int bits)
{
    return bits == 24 ? 0x0000 : bits == 53 ? 0x0200 : 0x0300;
}
#else
inline constexpr bool kHasX87 = false;
#endif

// Sets the unit's precision for its lifetime, then gives the old mode back.
class UnitLeftAtPrecision {
public:
    explicit UnitLeftAtPrecision(int bits)
    {
#if defined(__i386__) || defined(__x86_64__)
        saved_ = X87ControlWord();
        SetX87ControlWord(static_cast<std::uint16_t>((saved_ & ~0x0300) | PrecisionField(bits)));
#else
        (void)bits;
#endif
    }
    ~UnitLeftAtPrecision()
    {
#if defined(__i386__) || defined(__x86_64__)
        SetX87ControlWord(saved_);
#endif
    }
    UnitLeftAtPrecision(const UnitLeftAtPrecision&) = delete;
    UnitLeftAtPrecision& operator=(const UnitLeftAtPrecision&) = delete;

#if defined(__i386__) || defined(__x86_64__)
private:
    std::uint16_t saved_;
#endif
};

// The precisions a caller may leave the unit at, the unit's own last.
inline constexpr int kCallerPrecisions[] = {24, 53, 64};

} // namespace vermada::testing_support
