// The three questions, each answer checked by the Calculate command (or the
// repayment table) itself on both sides of it.

#include "calc/extended.h"
#include "calc/instalment.h"
#include "calc/schedule.h"
#include "calc/solve_principal.h"
#include "calc/solve_rate.h"
#include "calc/solve_term.h"
#include "calc/text_to_number.h"
#include "x87_precision.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace vermada {
namespace {

// The instalment in cents that the Calculate command gives for these texts.
std::optional<std::int64_t> CommandInstalment(const std::string& principal, const std::string& rate,
                                              const std::string& term, int perYear)
{
    const FpuModeGuard fpu;
    const auto p = TextToNumber(principal, "."), r = TextToNumber(rate, "."), t = TextToNumber(term, ".");
    EXPECT_TRUE(p && r && t) << principal << " " << rate << " " << term;
    if (!p || !r || !t)
        return std::nullopt;
    return CalculateInstalment(*RoundHalfEven(Extended(p->ToDouble())), FractionOfPercent(r->ToDouble()),
                               t->ToDouble(), perYear);
}

double Fraction(const std::string& percent)
{
    const FpuModeGuard fpu;
    return (Extended(TextToNumber(percent, ".")->ToDouble()) / 100).ToDouble();
}

double Years(const std::string& term) { return TextToNumber(term, ".")->ToDouble(); }

// ---- How much can I borrow

struct PrincipalCase {
    std::int64_t amount;
    const char* rate;
    const char* term;
    int perYear;
};

class Principal : public testing::TestWithParam<PrincipalCase> {};

TEST_P(Principal, ItsInstalmentFitsAndOneUnitMoreDoesNot)
{
    const auto& c = GetParam();
    const auto answer = SolvePrincipal(c.amount, Fraction(c.rate), Years(c.term), c.perYear);
    ASSERT_TRUE(std::holds_alternative<std::int64_t>(answer)) << std::get<Refusal>(answer).reason;
    const std::int64_t p = std::get<std::int64_t>(answer);
    const auto at = CommandInstalment(std::to_string(p), c.rate, c.term, c.perYear);
    const auto more = CommandInstalment(std::to_string(p + 1), c.rate, c.term, c.perYear);
    ASSERT_TRUE(at);
    EXPECT_LE(*at, c.amount) << p;
    EXPECT_TRUE(!more || *more > c.amount) << p + 1;
}

INSTANTIATE_TEST_SUITE_P(Loans, Principal,
                         testing::Values(PrincipalCase{59956, "6", "30", 12}, PrincipalCase{59955, "6", "30", 12},
                                         PrincipalCase{100, "6", "30", 12}, PrincipalCase{1, "6", "30", 12},
                                         PrincipalCase{0, "6", "30", 12}, PrincipalCase{1, "1e-6", "1", 1},
                                         PrincipalCase{123456789, "3.75", "2.5", 26},
                                         PrincipalCase{50000, "0.5", "0.5", 2}, PrincipalCase{288, "10", "1", 365},
                                         PrincipalCase{99999999999999, "12", "40", 365},
                                         PrincipalCase{10000, "1e5", "1", 12}));

TEST(Principal, KnownFigures)
{
    // 599.56 is the instalment of 100000 and of the few units after it.
    EXPECT_EQ(SolvePrincipal(59956, Fraction("6"), 30, 12), (std::variant<std::int64_t, Refusal>(100001)));
    EXPECT_EQ(SolvePrincipal(0, Fraction("6"), 30, 12), (std::variant<std::int64_t, Refusal>(0)));
    // one unit costs 5e16 + 1 units, in range; two would not be
    EXPECT_EQ(SolvePrincipal(INT64_MAX, 5e16, 1, 1), (std::variant<std::int64_t, Refusal>(1)));
}

TEST(Principal, BisectionAgreesWithAScan)
{
    for (const char* rate : {"6", "0.01", "250", "13.37"})
        for (const int perYear : {1, 12, 365}) {
            const FpuModeGuard fpu;
            const double r = Fraction(rate);
            std::int64_t p = 0; // the scan: the last principal whose instalment fits
            for (std::int64_t amount = 0; amount <= 3000; amount += 7) {
                while (CalculateInstalment(p + 1, r, 2, perYear) <= amount)
                    ++p;
                ASSERT_EQ(SolvePrincipal(amount, r, 2, perYear), (std::variant<std::int64_t, Refusal>(p)))
                    << rate << "% m=" << perYear << " amount " << amount;
            }
        }
}

TEST(Principal, ImpossibleQuestions)
{
    const struct {
        std::int64_t amount;
        double rate, term;
        int perYear;
        const char* reason;
    } cases[] = {
        {59956, 0, 30, 12, "the rate and term give no instalment"},
        {59956, 0.06, 0, 12, "the rate and term give no instalment"},
        {INT64_MAX, 0.06, 30, 12, "the principal would be more than 9007199254740992"},
        {-1, 0.06, 30, 12, "no principal has an instalment that low"},
        // a principal of 1 already beyond the range of cents: 1e17 + 1 units
        {INT64_MAX, 1e17, 1, 1, "the rate and term give no instalment"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SolvePrincipal(c.amount, c.rate, c.term, c.perYear),
                  (std::variant<std::int64_t, Refusal>(Refusal{c.reason})));
}

// ---- What rate is this

std::string RateText(DecimalRate rate) { return FormatRate(rate, "."); }

// The shortest rate gives the amount; no rate with fewer places does, on
// either side of it, nor the one just below it with as many.
void ExpectShortest(DecimalRate rate, std::int64_t amount, std::int64_t principal, const char* term,
                    int perYear)
{
    const std::string p = std::to_string(principal);
    EXPECT_EQ(CommandInstalment(p, RateText(rate), term, perYear), amount) << RateText(rate);
    if (rate.units > 1) {
        EXPECT_NE(CommandInstalment(p, RateText({rate.units - 1, rate.places}), term, perYear), amount);
    }
    std::uint64_t scale = 1;
    for (int places = rate.places - 1; places >= 0; --places) {
        scale *= 10;
        const std::uint64_t below = rate.units / scale;
        for (const std::uint64_t units : {below, below + 1})
            if (units > 0) {
                EXPECT_NE(CommandInstalment(p, RateText({units, places}), term, perYear), amount)
                    << RateText({units, places});
            }
    }
}

struct RateCase {
    std::int64_t amount, principal;
    const char* term;
    int perYear;
    const char* rate; // the expected answer, when known
};

class Rate : public testing::TestWithParam<RateCase> {};

TEST_P(Rate, IsTheShortestThatGivesTheAmount)
{
    const auto& c = GetParam();
    const auto answer = SolveRate(c.amount, c.principal, Years(c.term), c.perYear);
    ASSERT_TRUE(std::holds_alternative<DecimalRate>(answer));
    const DecimalRate rate = std::get<DecimalRate>(answer);
    if (*c.rate) {
        EXPECT_EQ(RateText(rate), c.rate);
    }
    ExpectShortest(rate, c.amount, c.principal, c.term, c.perYear);
}

INSTANTIATE_TEST_SUITE_P(
    Loans, Rate,
    testing::Values(RateCase{59956, 100000, "30", 12, "6"}, RateCase{59955, 100000, "30", 12, ""},
                    RateCase{27778, 100000, "30", 12, "0.00001"}, RateCase{27779, 100000, "30", 12, ""},
                    RateCase{1000000, 100000, "30", 12, ""}, RateCase{1100000, 1000, "1", 1, "1000"},
                    RateCase{2888, 10000, "1", 365, ""}, RateCase{30076, 300, "0.5", 2, ""},
                    RateCase{250000000, 987654321, "20", 26, ""},
                    RateCase{40000000000000, 10000000000000, "8", 4, ""},
                    RateCase{112, 1, "1", 1, ""}, // the least principal
                    // a whole rate, though one of one place lies in the interval first
                    RateCase{62, 202, "10", 52, "10"},
                    // places finer than the doubles: the decimal one below the first
                    // double's digits reads as that double too
                    RateCase{6225743519747210, 25476765178828, "20", 1, "244.36946668597621"},
                    // and further: ...093 and ...494 read as the same double as the
                    // answers ...094 and ...495 do, and are smaller
                    RateCase{6564462574229276, 44137522213649, "8", 2, "297.45482690049093"},
                    RateCase{3715025348651132, 50881943303277, "2", 4, "288.24892306443494"}));

TEST(Rate, ImpossibleQuestions)
{
    const struct {
        std::int64_t amount, principal;
        double term;
        int perYear;
        const char* reason;
    } cases[] = {
        {20000, 100000, 30, 12, "360 instalments of 200.00 pay back only 72000.00 of 100000"},
        {27777, 100000, 30, 12, "360 instalments of 277.77 pay back only 99997.20 of 100000"},
        {0, 100000, 30, 12, "360 instalments of 0.00 pay back only 0.00 of 100000"},
        // paying back exactly the principal needs a rate of 0, which gives no instalment
        {10000, 36000, 30, 12, "360 instalments of 100.00 pay back only 36000.00 of 36000"},
        {27700, 100000, 30.01, 12, // 360.12 instalments, not a whole number to multiply
         "no rate gives an instalment as low as 277.00: 0.0000001 gives 277.69"},
        // one instalment is still a whole number of them
        {50000, 1000, 1, 1, "1 instalments of 500.00 pay back only 500.00 of 1000"},
        // and so are 10^9 of them
        {1, 10000000, 1e9, 1, "1000000000 instalments of 0.01 pay back only 10000000.00 of 10000000"},
        // 100 of 1000000.01 pay back more than the 100000000 lent, yet the
        // lowest rate costs 1000000.06: (1 + 101 / 2 × 10^-9) / 100 of it
        {100000001, 100000000, 100, 1, "no rate gives an instalment as low as 1000000.01: 0.0000001 gives 1000000.06"},
        {59956, 0, 30, 12, "the principal is not positive"},
        {59956, 100000, 0, 12, "the principal and term give no instalment"},
        // the rates above the gap give no instalment at all: no nearest ones
        {INT64_MAX, 1, 1, 1, "no rate gives an instalment of 92233720368547758.07"},
        // and a gap whose nearest instalments no decimal rate gives either
        {INT64_MAX - 100000, 1, 1, 1, "no rate gives an instalment of 92233720368546758.07"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SolveRate(c.amount, c.principal, c.term, c.perYear), RateAnswer(Refusal{c.reason}));
}

TEST(Rate, WhereNoneGivesTheAmountTheNearestOnEitherSide)
{
    // A principal so large that the instalment steps by many cents from
    // one double of the rate to the next.
    const std::int64_t principal = std::int64_t{1} << 60;
    const auto at6 = CommandInstalment(std::to_string(principal), "6", "30", 12);
    ASSERT_TRUE(at6);
    const std::int64_t amount = *at6 + 1;
    const auto answer = SolveRate(amount, principal, 30, 12);
    ASSERT_TRUE(std::holds_alternative<NearestRates>(answer));
    const auto& nearest = std::get<NearestRates>(answer);
    EXPECT_LT(nearest.belowInstalmentCents, amount);
    EXPECT_GT(nearest.aboveInstalmentCents, amount);
    ExpectShortest(nearest.below, nearest.belowInstalmentCents, principal, "30", 12);
    ExpectShortest(nearest.above, nearest.aboveInstalmentCents, principal, "30", 12);
}

TEST(FormatRate, WithTheSeparator)
{
    EXPECT_EQ(FormatRate({6, 0}, ","), "6");
    EXPECT_EQ(FormatRate({6125, 3}, ","), "6,125");
    EXPECT_EQ(FormatRate({1, 3}, "."), "0.001");
    // below 1 %: a zero before the separator
    EXPECT_EQ(FormatRate({5, 1}, "."), "0.5");
    EXPECT_EQ(FormatRate({5, 1}, ","), "0,5");
    EXPECT_EQ(FormatRate({99, 2}, "."), "0.99");
    EXPECT_EQ(FormatRate({10, 1}, "\xc2\xb7"), "1\xc2\xb7" "0");
}

// The questions hold the unit at its own precision, whatever the caller
// left it at, and give the caller's mode back.
TEST(Solve, AnswersAtTheUnitsOwnPrecision)
{
    for (const int bits : testing_support::kCallerPrecisions) {
        const testing_support::UnitLeftAtPrecision unit(bits);
#if defined(__i386__) || defined(__x86_64__)
        const std::uint16_t callers = testing_support::X87ControlWord();
#endif
        EXPECT_EQ(SolvePrincipal(100000, 0.05, 10, 12), (std::variant<std::int64_t, Refusal>(94281)))
            << bits << " bits";
        EXPECT_EQ(SolveRate(59956, 100000, 30, 12), RateAnswer(DecimalRate{6, 0})) << bits << " bits";
#if defined(__i386__) || defined(__x86_64__)
        EXPECT_EQ(testing_support::X87ControlWord(), callers);
#endif
    }
}

// ---- How long at this payment

RatePerInstalment TypedRate(const char* percent, int perYear)
{
    return RatePerInstalment(*TextToDecimal(percent, "."), perYear);
}

TEST(Term, PayingTheInstalmentTakesTheTableItsRowsAndItsLastPayment)
{
    const struct {
        std::int64_t principal;
        const char* rate;
        double term;
        int perYear;
    } loans[] = {
        {100000, "6", 30, 12}, {1000, "10", 1, 365}, {300, "0.5", 0.5, 2}, {987654321, "7.25", 25, 26},
        {5, "99.99", 3, 4},     {100000, "0", 1, 12}, {1, "1e-9", 2, 52},
    };
    for (const auto& loan : loans) {
        const FpuModeGuard fpu;
        const double fraction = Fraction(loan.rate);
        const auto instalment = CalculateInstalment(loan.principal, fraction, loan.term, loan.perYear);
        const auto basis = BasisOfInstalment(fraction, loan.term, loan.perYear);
        if (!instalment) { // a zero rate: the table needs an instalment, so pay the principal's share
            EXPECT_EQ(SolveTerm(833334, loan.principal, TypedRate(loan.rate, loan.perYear)),
                      (std::variant<PaymentTerm, Refusal>(PaymentTerm{12, 833326})));
            continue;
        }
        const auto table = MakeSchedule(loan.principal, TypedRate(loan.rate, loan.perYear),
                                             basis->instalments, *instalment);
        ASSERT_TRUE(std::holds_alternative<Schedule>(table));
        std::int64_t last = 0;
        WalkSchedule(std::get<Schedule>(table).loan, [&](const ScheduleRow& row) { last = row.paymentCents; });
        EXPECT_EQ(SolveTerm(*instalment, loan.principal, TypedRate(loan.rate, loan.perYear)),
                  (std::variant<PaymentTerm, Refusal>(PaymentTerm{std::get<Schedule>(table).totals.rows, last})))
            << loan.principal << " at " << loan.rate;
    }
}

TEST(Term, AnyPaymentAgreesWithTheTableThatPaysIt)
{
    // The table with room for every row pays the payment until what is
    // owed is no more.
    const struct {
        std::int64_t payment, principal;
        const char* rate;
        int perYear;
    } loans[] = {
        {100001, 100000, "12", 12}, {70000, 100000, "6", 12},    {59957, 100000, "6", 12},
        {1, 999, "0", 12},         {1234567, 5000000, "3.3", 26}, {2, 100, "1e-3", 365},
        {100000000, 123456, "250", 4},
    };
    for (const auto& loan : loans) {
        const auto table =
            MakeSchedule(loan.principal, TypedRate(loan.rate, loan.perYear), 100000, loan.payment);
        ASSERT_TRUE(std::holds_alternative<Schedule>(table)) << std::get<Refusal>(table).reason;
        const auto& schedule = std::get<Schedule>(table);
        std::int64_t last = 0;
        WalkSchedule(schedule.loan, [&](const ScheduleRow& row) { last = row.paymentCents; });
        EXPECT_EQ(SolveTerm(loan.payment, loan.principal, TypedRate(loan.rate, loan.perYear)),
                  (std::variant<PaymentTerm, Refusal>(PaymentTerm{schedule.totals.rows, last})))
            << loan.payment << " on " << loan.principal << " at " << loan.rate;
    }
}

TEST(Term, Boundaries)
{
    const struct {
        std::int64_t payment, principal;
        const char* rate;
        int perYear;
        std::variant<PaymentTerm, Refusal> answer;
    } cases[] = {
        {59956, 100000, "6", 12, PaymentTerm{360, 59013}},
        {100000, 1000, "0", 12, PaymentTerm{1, 100000}},   // pays it all at once
        {100001, 1000, "0", 12, PaymentTerm{1, 100000}},   // the last pays what is owed
        {101000, 1000, "12", 12, PaymentTerm{1, 101000}},  // exactly the balance and its interest
        {1, 1000, "0", 12, PaymentTerm{100000, 1}},        // the most rows there are
        {1, 1001, "0", 12, Refusal{"more than 100000 payments"}},
        {100000, 100000, "12", 12,
         Refusal{"a payment of 1000.00 never clears the loan: the interest alone is 1000.00 per instalment"}},
        {99999, 100000, "12", 12,
         Refusal{"a payment of 999.99 never clears the loan: the interest alone is 1000.00 per instalment"}},
        {100001, 100000, "12", 12, PaymentTerm{1166, 8423}}, // a cent over the interest
        // far below it: the first row's interest is told, not a later one's
        {1, 1000, "12", 12,
         Refusal{"a payment of 0.01 never clears the loan: the interest alone is 10.00 per instalment"}},
        {0, 1000, "0", 12,
         Refusal{"a payment of 0.00 never clears the loan: the interest alone is 0.00 per instalment"}},
        {100, 0, "6", 12, Refusal{"the principal is not positive"}},
        {100, 100000000000000000, "6", 12, Refusal{"the principal lies beyond the 64-bit range of cents"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SolveTerm(c.payment, c.principal, TypedRate(c.rate, c.perYear)), c.answer)
            << c.payment << " on " << c.principal << " at " << c.rate;
}

} // namespace
} // namespace vermada
