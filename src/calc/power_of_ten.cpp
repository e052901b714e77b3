#include "power_of_ten.h"

#include <array>
#include <vector>

namespace vermada {
namespace {

constexpr std::uint64_t kExactLimit = 27; // 5^27 < 2^64: 10^27 is exact

// The tables are built before main and on first need, where the unit may
// be at whatever precision a library left it: each builds under the guard.
std::array<Extended, kExactLimit + 1> MakeExactPowers()
{
    const FpuModeGuard fpu;
    std::array<Extended, kExactLimit + 1> p{};
    p[0] = 1;
    for (std::size_t k = 1; k < p.size(); ++k)
        p[k] = p[k - 1] * 10;
    return p;
}

const auto kExact = MakeExactPowers();

// A little-endian natural number, just enough to hold 5^k exactly.
class Natural {
public:
    Natural() : words_{1} {}

    void MultiplyBy5()
    {
        std::uint64_t carry = 0;
        for (auto& w : words_) {
            const std::uint64_t v = std::uint64_t{w} * 5 + carry;
            w = static_cast<std::uint32_t>(v);
            carry = v >> 32;
        }
        if (carry != 0)
            words_.push_back(static_cast<std::uint32_t>(carry));
    }

    std::uint64_t BitLength() const
    {
        const std::uint32_t top = words_.back();
        std::uint64_t bits = 32 * (words_.size() - 1);
        for (std::uint32_t t = top; t != 0; t >>= 1)
            ++bits;
        return bits;
    }

    bool Bit(std::uint64_t i) const { return (words_[i / 32] >> (i % 32)) & 1u; }

    bool AnyBitBelow(std::uint64_t i) const
    {
        for (std::uint64_t w = 0; w < i / 32; ++w)
            if (words_[w] != 0)
                return true;
        const std::uint32_t mask = (std::uint32_t{1} << (i % 32)) - 1;
        return (words_[i / 32] & mask) != 0;
    }

    // value × 2^shift rounded to 64 significant bits, ties to even.
    Extended ToExtended(std::uint64_t shift) const
    {
        const std::uint64_t length = BitLength();
        if (length <= 64) {
            std::uint64_t v = 0;
            for (std::uint64_t i = length; i-- > 0;)
                v = (v << 1) | Bit(i);
            return ScaleB(Extended(v), Extended(shift));
        }
        const std::uint64_t low = length - 64;
        std::uint64_t top = 0;
        for (std::uint64_t i = length; i-- > low;)
            top = (top << 1) | Bit(i);
        const bool half = Bit(low - 1);
        const bool sticky = low >= 2 && AnyBitBelow(low - 1);
        Extended m = top;
        if (half && (sticky || (top & 1u) != 0))
            m += 1; // exact: either below 2^64 or 2^64 itself
        return ScaleB(m, Extended(low + shift));
    }

private:
    std::vector<std::uint32_t> words_;
};

// 10^k = 5^k × 2^k, built once on first need: ordinary entries never come
// here, so start-up pays nothing for it.
const std::vector<Extended>& LargePowers()
{
    static const std::vector<Extended> table = [] {
        const FpuModeGuard fpu;
        std::vector<Extended> t(kMaxPowerOfTen + 1);
        Natural five;
        for (std::uint64_t k = 0; k <= kMaxPowerOfTen; ++k) {
            if (k != 0)
                five.MultiplyBy5();
            t[k] = five.ToExtended(k);
        }
        return t;
    }();
    return table;
}

} // namespace

std::optional<Extended> PowerOfTen(std::uint64_t k)
{
    if (k <= kExactLimit)
        return kExact[k];
    if (k > kMaxPowerOfTen)
        return std::nullopt;
    return LargePowers()[k];
}

} // namespace vermada
