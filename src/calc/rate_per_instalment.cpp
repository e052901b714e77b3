#include "rate_per_instalment.h"

#include <limits>

namespace vermada {
namespace {

using Limbs = std::vector<std::uint32_t>;

constexpr int kLimbDigits = 9;
constexpr std::uint64_t kBase = 1000000000; // 10^kLimbDigits
constexpr std::uint32_t kPowersOfTen[kLimbDigits] = {1,      10,      100,      1000,     10000,
                                                     100000, 1000000, 10000000, 100000000};
constexpr std::uint64_t kMaxCents = std::numeric_limits<std::int64_t>::max();

// The decimal digit of n at 10^position; 0 beyond its digits on either side.
unsigned DigitAt(const Limbs& n, std::int64_t position)
{
    if (position < 0 || position >= static_cast<std::int64_t>(n.size()) * kLimbDigits)
        return 0;
    return n[static_cast<std::size_t>(position / kLimbDigits)] / kPowersOfTen[position % kLimbDigits] % 10;
}

// n has no zero limb on top, and at least one limb.
std::int64_t DigitCount(const Limbs& n)
{
    int top = 1;
    while (top < kLimbDigits && n.back() >= kPowersOfTen[top])
        ++top;
    return static_cast<std::int64_t>(n.size() - 1) * kLimbDigits + top;
}

// a × b, schoolbook over b's three limbs (b <= 2^63 < 10^27): each step
// stays below 10^18 + 2 × 10^9, and each carry below the base.
Limbs Times(const Limbs& a, std::uint64_t b)
{
    const std::uint64_t bLimbs[3] = {b % kBase, b / kBase % kBase, b / kBase / kBase};
    Limbs product(a.size() + 3, 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < 3; ++j) {
            const std::uint64_t t = product[i + j] + std::uint64_t{a[i]} * bLimbs[j] + carry;
            product[i + j] = static_cast<std::uint32_t>(t % kBase);
            carry = t / kBase;
        }
        product[i + 3] = static_cast<std::uint32_t>(carry); // not yet written
    }
    while (product.back() == 0)
        product.pop_back();
    return product;
}

} // namespace

RatePerInstalment::RatePerInstalment(const DecimalNumber& percentPerYear, int perYear)
    : negative_(percentPerYear.negative),
      exponent_(percentPerYear.exponent - 2),
      perYear_(perYear > 0 ? static_cast<std::uint64_t>(perYear) : 0)
{
    const std::string& digits = percentPerYear.digits;
    for (std::size_t end = digits.size(); end > 0;) {
        const std::size_t start = end > kLimbDigits ? end - kLimbDigits : 0;
        std::uint32_t limb = 0;
        for (std::size_t i = start; i < end; ++i)
            limb = limb * 10 + static_cast<std::uint32_t>(digits[i] - '0');
        limbs_.push_back(limb);
        end = start;
    }
    while (!limbs_.empty() && limbs_.back() == 0) // leading zeros, or a zero
        limbs_.pop_back();
    if (limbs_.empty())
        negative_ = false;
}

std::optional<std::int64_t> RatePerInstalment::InterestCents(std::int64_t balanceCents) const
{
    if (perYear_ == 0)
        return std::nullopt;
    if (limbs_.empty() || balanceCents == 0)
        return 0;
    const bool negative = negative_ != (balanceCents < 0);
    const std::uint64_t magnitude =
        balanceCents < 0 ? 0 - static_cast<std::uint64_t>(balanceCents) : static_cast<std::uint64_t>(balanceCents);
    const Limbs product = Times(limbs_, magnitude);

    // The interest is N / perYear with N = product × 10^exponent_.  Its
    // whole part, digit by digit from N's leading one: the quotient leaves
    // the range within some 30 digits, as the leading digit is not 0.
    std::uint64_t quotient = 0, remainder = 0;
    for (std::int64_t position = DigitCount(product) - 1 + exponent_; position >= 0; --position) {
        remainder = remainder * 10 + DigitAt(product, position - exponent_);
        const std::uint64_t digit = remainder / perYear_;
        remainder %= perYear_;
        if (quotient > (kMaxCents - digit) / 10)
            return std::nullopt;
        quotient = quotient * 10 + digit;
    }
    // What is left, (remainder + N's fraction) / perYear, is half or more
    // when 2 × remainder reaches perYear; one short of it, N's fraction
    // decides, and its first digit says whether it is half or more.
    const std::uint64_t twice = 2 * remainder;
    if (twice >= perYear_ || (twice + 1 == perYear_ && DigitAt(product, -1 - exponent_) >= 5)) {
        if (quotient == kMaxCents)
            return std::nullopt;
        ++quotient;
    }
    const auto cents = static_cast<std::int64_t>(quotient);
    return negative ? -cents : cents;
}

} // namespace vermada
