// The x87 unit left at 24-bit precision before the program starts, as a
// library loaded with it may leave it (Direct3D 9, some drivers): what the
// engine builds before main and every batch line must still be what
// vermada-calc, started at the unit's own precision, answers.

#include "batch.h"
#include "string_streams.h"
#include "calc/power_of_ten.h"
#include "calc_command.h"
#include "generated_loans.h"
#include "run_process.h"
#include "x87_precision.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace vermada::testing_support;

// Before every other initializer of this program, the engine's included.
__attribute__((constructor(101))) void LeaveTheUnitAt24Bits()
{
    SetX87ControlWord(static_cast<std::uint16_t>((X87ControlWord() & ~0x0300) | PrecisionField(24)));
}

std::string LfOnly(const std::string& text)
{
    int lone = 0;
    return LfFromCrlf(text, lone);
}

__extension__ typedef unsigned __int128 U128;

// 5^k rounded to 64 bits, ties to even, with its top bit set: the
// significand of 10^k.
std::uint64_t SignificandOfPowerOfTen(int k)
{
    U128 five = 1;
    for (int i = 0; i < k; ++i)
        five *= 5;
    int length = 0;
    for (U128 t = five; t != 0; t >>= 1)
        ++length;
    if (length <= 64)
        return static_cast<std::uint64_t>(five << (64 - length));
    const int low = length - 64;
    auto top = static_cast<std::uint64_t>(five >> low);
    const U128 rest = five & ((U128{1} << low) - 1);
    const U128 half = U128{1} << (low - 1);
    if (rest > half || (rest == half && (top & 1) != 0))
        ++top;
    return top == 0 ? std::uint64_t{1} << 63 : top; // 2^64: one binade up
}

// The tables are built here, before main and on first need, with the unit
// at 24 bits.
TEST(PrecisionFromStart, PowersOfTenAreTheUnitsOwn)
{
    ASSERT_EQ(X87ControlWord() & 0x0300, PrecisionField(24)) << "the unit was not left at 24 bits";
    for (int k = 0; k <= 55; ++k) { // 5^55 < 2^128
        const auto power = vermada::PowerOfTen(static_cast<std::uint64_t>(k));
        ASSERT_TRUE(power) << k;
        EXPECT_EQ(power->Significand(), SignificandOfPowerOfTen(k)) << "10^" << k;
    }
}

TEST(PrecisionFromStart, BatchAnswersAsTheProgramDoes)
{
    ASSERT_EQ(X87ControlWord() & 0x0300, PrecisionField(24)) << "the unit was not left at 24 bits";
    const std::string input = GeneratedBatchInput(3000, 1987);
    StringSource in(input);
    StringSink out;
    vermada::cli::RunBatch(in, out, ".");
    EXPECT_EQ(X87ControlWord() & 0x0300, PrecisionField(24)) << "the caller's mode is given back";

    auto command = CalcCommand();
    command.insert(command.end(), {"--decimal-separator=.", "--batch"});
    const auto program = RunProcess(command, input);
    ASSERT_EQ(program.err, "");
    const std::string expected = LfOnly(program.out);
    ASSERT_EQ(expected.substr(0, expected.find('\n')), "262806.99");
    std::size_t differing = 0;
    std::string first;
    for (std::size_t a = 0, b = 0; a < expected.size() && b < out.text.size();) {
        const std::size_t ea = expected.find('\n', a), eb = out.text.find('\n', b);
        const auto want = expected.substr(a, ea - a), got = out.text.substr(b, eb - b);
        if (want != got && differing++ == 0)
            first = got + " for " + want;
        a = ea + 1;
        b = eb + 1;
    }
    EXPECT_EQ(differing, 0u) << "first: " << first;
    EXPECT_EQ(out.text.size(), expected.size());
}

} // namespace
