// The converter against an independent matcher of the number syntax and,
// where the value is one correctly rounded step, against glibc's strtold_l;
// the exact decimal reading against the same matcher.
// Input: first byte ',' selects the decimal comma, anything else the point;
// the rest is the text.

#include "calc/text_to_number.h"
#include "number_syntax_oracle.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <locale.h>
#include <string>

static_assert(LDBL_MANT_DIG == 64, "the oracle is the C library's x87 long double");

namespace {

[[noreturn]] void Fail(const char* what, std::string_view text)
{
    std::fprintf(stderr, "%s: \"%.*s\"\n", what, static_cast<int>(text.size()), text.data());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view separator = data[0] == ',' ? "," : ".";
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    const auto got = vermada::TextToNumber(text, separator);
    const auto decimal = vermada::TextToDecimal(text, separator);
    const auto verdict = vermada::fuzz::MatchNumberSyntax(text, separator);
    if (!verdict.valid) {
        if (got)
            Fail("accepted outside the syntax", text);
        if (decimal)
            Fail("read exactly outside the syntax", text);
        return 0;
    }
    if (!decimal)
        Fail("not read exactly within the syntax", text);
    // the same digits once the trailing zeros are moved into the exponent
    const std::string& exact = decimal->digits;
    const long long zeros = static_cast<long long>(verdict.significantDigits) - static_cast<long long>(exact.size());
    if (exact.empty() ? decimal->exponent != 0
                       : zeros < 0 || exact.front() == '0' || exact.back() == '0' ||
                             decimal->exponent != verdict.powerOfTen + zeros)
        Fail("exact digits differ from the syntax", text);
    if (got && !got->IsZero() && (exact.empty() || decimal->negative != got->SignBit()))
        Fail("exact reading differs in sign or zero", text);
    // Valid syntax fails only beyond the extended range.
    const long long digits = static_cast<long long>(verdict.significantDigits);
    const long long power = verdict.powerOfTen;
    const long long magnitude = digits + power; // decimal digits before the point
    const bool safelyInRange = digits <= 4930 && power >= -4932 && power <= 4932 && magnitude <= 4931;
    const bool surelyOutOfRange = power < -4932 || power > 4932 || digits > 4934 || (digits > 0 && magnitude > 4934);
    if (safelyInRange && !got)
        Fail("rejected a number within range", text);
    if (surelyOutOfRange && got)
        Fail("accepted a number beyond range", text);

    if (got && verdict.significantDigits <= 19 && power >= -27 && power <= 27) {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
        std::string copy(text);
        if (separator == ",")
            for (char& ch : copy)
                if (ch == ',')
                    ch = '.';
        // The claim is one correctly rounded extended step: compare all 64
        // bits of it, not a double's 53.
        // strtold does not read every form the syntax has ("." alone): only
        // a text it reads up to its trailing spaces is a reference.
        char* end = nullptr;
        const long double reference = strtold_l(copy.c_str(), &end, c);
        if (copy.find_first_not_of(' ', static_cast<std::size_t>(end - copy.c_str())) != std::string::npos)
            return 0;
        std::uint64_t significand;
        std::uint16_t signExponent;
        std::memcpy(&significand, &reference, sizeof significand);
        std::memcpy(&signExponent, reinterpret_cast<const char*>(&reference) + 8, sizeof signExponent);
        if (!(*got == vermada::Extended::FromBits(signExponent, significand)) || got->SignBit() != std::signbit(reference))
            Fail("differs from strtold_l", text);
    }
    return 0;
}
