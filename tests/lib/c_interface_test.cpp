// The C interface as a program calls it: the instalment from texts and
// from numbers, amounts, the three questions, and what each says when it
// refuses.

#include "vermada/vermada.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

struct OutcomeFree {
    void operator()(vermada_outcome* outcome) const { vermada_outcome_free(outcome); }
};
using Outcome = std::unique_ptr<vermada_outcome, OutcomeFree>;

Outcome NewOutcome() { return Outcome(vermada_outcome_new()); }

std::vector<std::string> MessagesOf(const vermada_outcome* outcome)
{
    std::vector<std::string> messages;
    for (std::size_t i = 0; i < vermada_outcome_message_count(outcome); ++i)
        messages.push_back(vermada_outcome_message(outcome, i));
    EXPECT_EQ(vermada_outcome_message(outcome, messages.size()), nullptr);
    return messages;
}

std::string Amount(long long cents)
{
    char text[VERMADA_AMOUNT_SIZE];
    EXPECT_EQ(vermada_format_amount(cents, text, sizeof text), VERMADA_OK);
    return text;
}

TEST(CInterface, VersionIsTheHeaders) { EXPECT_STREQ(vermada_version(), VERMADA_VERSION_STRING); }

// Each case gives the three entry texts, the periods per year, the decimal separator, the status
// expected, the formatted instalment expected (null where none is checked) and the number of entry
// messages expected. An empty principal still gives OK with 0.00 and one message. A zero rate
// gives NO_RESULT with no message. A separator other than '.' or ',', or 7 periods per year, is
// INVALID_ARGUMENT. With ',' as separator, surrounding spaces are accepted, but "1000.5" becomes a
// principal message.
TEST(CInterface, CalculateAsTheWindow)
{
    const struct {
        const char *principal, *rate, *term;
        int perYear;
        char separator;
        int status;
        const char* result;
        int messages;
    } cases[] = {
        {"100000", "6", "30", 12, '.', VERMADA_OK, "599.56", 0},
        {"1000", "12", "1", 1, '.', VERMADA_OK, "1120.00", 0},
        {"1000", "5", "1", 1, '.', VERMADA_OK, "1050.01", 0},
        {"1000", "10", "1", 365, '.', VERMADA_OK, "2.88", 0},
        {"", "12", "1", 12, '.', VERMADA_OK, "0.00", 1},     // a result after the message
        {"-5", "12", "1", 12, '.', VERMADA_OK, "-0.44", 1},  // a negative entry takes part
        {"1000", "0", "1", 12, '.', VERMADA_NO_RESULT, nullptr, 0},
        {"1000", "", "", 12, '.', VERMADA_NO_RESULT, nullptr, 2},
        {"1e400", "6", "1", 12, '.', VERMADA_NO_RESULT, nullptr, 0}, // the error report is no entry message
        {" 1000,5 ", "6,25", "1,5", 4, ',', VERMADA_OK, "175.90", 0},
        {"1000.5", "6", "1", 4, ',', VERMADA_OK, "0.00", 1}, // "." is not the separator
        {"100000", "6", "30", 7, '.', VERMADA_INVALID_ARGUMENT, nullptr, 0},
        {"100000", "6", "30", 12, ';', VERMADA_INVALID_ARGUMENT, nullptr, 0},
    };
    for (const auto& c : cases) {
        // Both outputs start at -1, so the checks below show that the call wrote them. The message
        // count is compared for every status, including the refusals, where it must come back as 0
        // or 2.
        long long cents = -1;
        int messages = -1;
        // The streamed entry texts name the failing case, since one loop runs them all.
        EXPECT_EQ(vermada_calculate(c.principal, c.rate, c.term, c.perYear, c.separator, &cents, &messages), c.status)
            << c.principal << ' ' << c.rate << ' ' << c.term;
        EXPECT_EQ(messages, c.messages) << c.principal << ' ' << c.rate;
        // The instalment is compared only where a result is expected. After a refusal its value is
        // left unchecked.
        if (c.result) {
            EXPECT_EQ(Amount(cents), c.result) << c.principal;
        }
    }
    // A null entry text or a null cents pointer is an argument fault. The message-count pointer
    // may be null, as the first of these calls shows.
    long long cents = 0;
    EXPECT_EQ(vermada_calculate(nullptr, "6", "30", 12, '.', &cents, nullptr), VERMADA_INVALID_ARGUMENT);
    EXPECT_EQ(vermada_calculate("1", "6", "30", 12, '.', nullptr, nullptr), VERMADA_INVALID_ARGUMENT);
}

TEST(CInterface, TheOutcomeHasTheMessagesTheirFocusAndTheReason)
{
    const auto outcome = NewOutcome();
    long long cents = 0;
    // vermada_calculate_n takes each text with its byte length: "" is 0, "-6" is 2, "x" is 1. All
    // three entries are wrong, so three messages come back in principal, rate, term order, and the
    // call has no result.
    EXPECT_EQ(vermada_calculate_n("", 0, "-6", 2, "x", 1, 12, '.', &cents, outcome.get()), VERMADA_NO_RESULT);
    EXPECT_EQ(MessagesOf(outcome.get()),
              (std::vector<std::string>{"Enter please nonzero value for Principal", "Enter please positive value for Rate",
                                        "Term of Loan is invalid (enter digital value please)."}));
    // Focus i names the entry that message i belongs to. One index past the last message gives -1.
    EXPECT_EQ(vermada_outcome_focus(outcome.get(), 0), VERMADA_PRINCIPAL);
    EXPECT_EQ(vermada_outcome_focus(outcome.get(), 1), VERMADA_RATE);
    EXPECT_EQ(vermada_outcome_focus(outcome.get(), 2), VERMADA_TERM);
    EXPECT_EQ(vermada_outcome_focus(outcome.get(), 3), -1);
    EXPECT_EQ(vermada_outcome_status(outcome.get()), VERMADA_NO_RESULT);
    // With no error report, the reason is the generic no-result sentence.
    EXPECT_STREQ(vermada_outcome_reason(outcome.get()),
                 "no result: the instalment cannot be calculated from these entries");

    // the next call replaces all of it
    EXPECT_EQ(vermada_calculate_n("", 0, "1e400", 5, "x", 1, 12, '.', &cents, outcome.get()), VERMADA_NO_RESULT);
    EXPECT_EQ(MessagesOf(outcome.get()), std::vector<std::string>{"Enter please nonzero value for Principal"});
    EXPECT_STREQ(vermada_outcome_error_report(outcome.get()), "Floating point overflow.");
    EXPECT_STREQ(vermada_outcome_reason(outcome.get()), "Floating point overflow.");

    // A successful call empties the messages and the error report. The reason becomes an empty
    // string, not null.
    EXPECT_EQ(vermada_calculate_n("1", 1, "6", 1, "1", 1, 12, '.', &cents, outcome.get()), VERMADA_OK);
    EXPECT_EQ(vermada_outcome_message_count(outcome.get()), 0u);
    EXPECT_EQ(vermada_outcome_error_report(outcome.get()), nullptr);
    EXPECT_STREQ(vermada_outcome_reason(outcome.get()), "");

    // An unsupported periods-per-year count is refused before any calculation. The reason lists
    // every accepted value, and the outcome's status follows the call's.
    EXPECT_EQ(vermada_calculate_n("1", 1, "6", 1, "1", 1, 5, '.', &cents, outcome.get()), VERMADA_INVALID_ARGUMENT);
    EXPECT_STREQ(vermada_outcome_reason(outcome.get()),
                 "periods_per_year is 5, not one of 1, 2, 3, 4, 6, 12, 24, 26, 52, 365");
    EXPECT_EQ(vermada_outcome_status(outcome.get()), VERMADA_INVALID_ARGUMENT);
}

// A text with a NUL is read as its bytes: NULs and spaces alone are an
// empty entry, a NUL beside digits makes no number.
TEST(CInterface, TextsWithTheirSizesMayHoldNul)
{
    // blank is NUL, space, NUL (3 bytes). trailing is the six digits followed by one NUL (7
    // bytes). The sizes are given explicitly because neither can be measured with strlen.
    const std::string blank("\0 \0", 3), trailing("100000\0", 7);
    const auto outcome = NewOutcome();
    long long cents = -1;
    // Blank bytes count as an empty principal: status OK, 0 cents and the nonzero message, just as
    // "" does.
    EXPECT_EQ(vermada_calculate_n(blank.data(), blank.size(), "6", 1, "30", 2, 12, '.', &cents, outcome.get()),
              VERMADA_OK);
    EXPECT_EQ(MessagesOf(outcome.get()), std::vector<std::string>{"Enter please nonzero value for Principal"});
    EXPECT_EQ(cents, 0);
    // The NUL inside the 7-byte text spoils the number. The status is still OK, carrying the
    // invalid-principal message.
    EXPECT_EQ(vermada_calculate_n(trailing.data(), trailing.size(), "6", 1, "30", 2, 12, '.', &cents, outcome.get()),
              VERMADA_OK);
    EXPECT_EQ(MessagesOf(outcome.get()), std::vector<std::string>{"Principal is invalid (enter digital value please)."});
    // The same buffer with size 6 leaves the NUL out. It reads as 100000, so the instalment is
    // 59956 cents, as in the first calculate case.
    EXPECT_EQ(vermada_calculate_n(trailing.data(), 6, "6", 1, "30", 2, 12, '.', &cents, outcome.get()), VERMADA_OK);
    EXPECT_EQ(cents, 59956);
}

// Any text and the double the entry reads from it give the same answer.
TEST(CInterface, InstalmentFromNumbersIsTheTextsThatReadAsThem)
{
    // The list mixes loans with a result and loans without one: a zero rate, an overflowing
    // principal or rate, a principal one past the long long range, and a term of 1e300 years.
    const struct {
        const char *principal, *rate, *term;
        int perYear;
    } loans[] = {
        {"100000", "6", "30", 12},      {"1000", "12", "1", 1},         {"1000", "5", "1", 1},
        {"1000", "10", "1", 365},       {"1000.5", "3.3", "2.5", 26},    {"1001.5", "0.1", "0.7", 52},
        {"245614", "7", "1", 1},        {"-5", "12", "1", 12},          {"0", "6", "1", 12},
        {"1e18", "1e-7", "30", 12},     {"12345678.9", "99.99", "0.1", 24}, {"1000", "0", "1", 12},
        {"1e400", "6", "1", 12},        {"1000", "-1e400", "1", 12},     {"9223372036854775808", "6", "1", 12},
        {"1000", "6", "1e300", 365},
    };
    for (const auto& loan : loans) {
        const char* texts[] = {loan.principal, loan.rate, loan.term};
        double numbers[3] = {};
        // The entry constants are used directly as indices into the three-element arrays. The loop
        // therefore requires them to run principal, rate, term over 0 to 2.
        for (int entry = VERMADA_PRINCIPAL; entry <= VERMADA_TERM; ++entry) {
            const std::string text = texts[entry];
            double value = 0;
            // A text that the entry cannot turn into a double becomes infinity. vermada_instalment
            // refuses infinity with no result, so the two paths can still be compared.
            if (vermada_entry_value(entry, text.c_str(), text.size(), '.', &value, nullptr) == VERMADA_NO_RESULT)
                value = std::numeric_limits<double>::infinity(); // beyond the range: the entry's error
            numbers[entry] = value;
        }
        long long fromTexts = -1, fromNumbers = -1;
        const int textStatus =
            vermada_calculate(loan.principal, loan.rate, loan.term, loan.perYear, '.', &fromTexts, nullptr);
        const auto outcome = NewOutcome();
        const int numberStatus =
            vermada_instalment(numbers[0], numbers[1], numbers[2], loan.perYear, &fromNumbers, outcome.get());
        // The status must match for every loan. The amounts are compared only when the text path
        // gave a result.
        EXPECT_EQ(numberStatus, textStatus) << loan.principal << ' ' << loan.rate << ' ' << loan.term;
        if (textStatus == VERMADA_OK) {
            EXPECT_EQ(fromNumbers, fromTexts) << loan.principal << ' ' << loan.rate << ' ' << loan.term;
        }

        // and the same over arrays, in one call
        const int perYear = loan.perYear;
        // The flag starts at 2, neither 0 nor 1, so the check shows it was written.
        long long cents = -1;
        unsigned char hasResult = 2;
        // Over arrays, the call as a whole returns OK even when its only loan has no result. That
        // loan is reported through its flag and a cents value of 0.
        EXPECT_EQ(vermada_instalments(1, &numbers[0], &numbers[1], &numbers[2], &perYear, &cents, &hasResult, nullptr),
                  VERMADA_OK);
        EXPECT_EQ(hasResult, textStatus == VERMADA_OK ? 1 : 0) << loan.principal;
        EXPECT_EQ(cents, textStatus == VERMADA_OK ? fromTexts : 0) << loan.principal;
    }
}

TEST(CInterface, NumbersTheEntriesCannotHold)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto outcome = NewOutcome();
    long long cents = 0;
    // A NaN is an argument fault (INVALID_ARGUMENT), not a loan without a result. The outcome
    // names it in the reason.
    EXPECT_EQ(vermada_instalment(1000, nan, 1, 12, &cents, outcome.get()), VERMADA_INVALID_ARGUMENT);
    EXPECT_STREQ(vermada_outcome_reason(outcome.get()), "a number is NaN");
    // A negative principal from the number path is accepted with the "positive" message and still
    // gives a result.
    EXPECT_EQ(vermada_instalment(-1000, 6, 1, 12, &cents, outcome.get()), VERMADA_OK);
    EXPECT_EQ(MessagesOf(outcome.get()), std::vector<std::string>{"Enter please positive value for Principal"});
    // An infinite principal is treated like an overflowing entry: no result, with the overflow
    // error report.
    EXPECT_EQ(vermada_instalment(std::numeric_limits<double>::infinity(), 6, 1, 12, &cents, outcome.get()),
              VERMADA_NO_RESULT);
    EXPECT_STREQ(vermada_outcome_error_report(outcome.get()), "Floating point overflow.");

    // over arrays each wrong loan has no result, the others theirs
    const double principal[] = {1000, nan, 1000, 100000};
    const double rate[] = {12, 6, 12, 6};
    const double term[] = {1, 1, 1, 30};
    const int perYear[] = {1, 12, 7, 12};
    long long many[4];
    unsigned char has[4];
    // One wrong loan makes the whole call INVALID_ARGUMENT. The reason names loan 1, even though
    // loan 2 is wrong too.
    EXPECT_EQ(vermada_instalments(4, principal, rate, term, perYear, many, has, outcome.get()),
              VERMADA_INVALID_ARGUMENT);
    EXPECT_STREQ(vermada_outcome_reason(outcome.get()), "loan 1: a number is NaN");
    // The valid loans still get their amounts. 1000 at 12% paid once a year gives 1120.00, so
    // 112000 cents, and the last loan gives 59956. The wrong loans get 0 cents and a flag of 0.
    EXPECT_EQ((std::vector<long long>(many, many + 4)), (std::vector<long long>{112000, 0, 0, 59956}));
    EXPECT_EQ((std::vector<int>(has, has + 4)), (std::vector<int>{1, 0, 0, 1}));
    // An empty batch with every pointer null is accepted.
    EXPECT_EQ(vermada_instalments(0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), VERMADA_OK);
    // With a count of 1, a null array is an argument fault.
    EXPECT_EQ(vermada_instalments(1, nullptr, rate, term, perYear, many, has, nullptr), VERMADA_INVALID_ARGUMENT);
}

TEST(CInterface, EntryValueIsWhatTheEntryHolds)
{
    const struct {
        int entry;
        const char* text;
        char separator;
        int status;
        double value;
        const char* message;
    } cases[] = {
        {VERMADA_RATE, "6.25", '.', VERMADA_OK, 6.25, nullptr},
        {VERMADA_RATE, "6,25", ',', VERMADA_OK, 6.25, nullptr},
        {VERMADA_PRINCIPAL, "1000.5", '.', VERMADA_OK, 1000.5, nullptr}, // not yet rounded
        {VERMADA_TERM, "-2", '.', VERMADA_OK, -2, "Enter please positive value for Term of Loan"},
        {VERMADA_PRINCIPAL, " ", '.', VERMADA_NO_RESULT, 0, "Enter please nonzero value for Principal"},
        {VERMADA_RATE, "6%", '.', VERMADA_NO_RESULT, 0, "Rate is invalid (enter digital value please)."},
        {VERMADA_TERM, "1e999", '.', VERMADA_NO_RESULT, 99, nullptr}, // untouched
    };
    for (const auto& c : cases) {
        const auto outcome = NewOutcome();
        // The value starts at 99, so the expected 0 shows a write and the expected 99 shows an
        // untouched value.
        double value = 99;
        EXPECT_EQ(vermada_entry_value(c.entry, c.text, std::string(c.text).size(), c.separator, &value, outcome.get()),
                  c.status)
            << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(MessagesOf(outcome.get()),
                  c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
            << c.text;
    }
    double value = 0;
    // Entry 3 is none of the three entries, so it is an argument fault.
    EXPECT_EQ(vermada_entry_value(3, "1", 1, '.', &value, nullptr), VERMADA_INVALID_ARGUMENT);
}

TEST(CInterface, AmountsAsTheCommandLineTakesThem)
{
    const struct {
        const char* text;
        char separator;
        int status;
        long long cents;
    } cases[] = {
        {"599.56", '.', VERMADA_OK, 59956}, {"700", '.', VERMADA_OK, 70000}, {"0,5", ',', VERMADA_OK, 50},
        {"0.5", ',', VERMADA_OK, 50}, {"1.500", ',', VERMADA_NO_RESULT, 0}, {"1.234", '.', VERMADA_NO_RESULT, 0},
        {"-1", '.', VERMADA_NO_RESULT, 0},
        {"92233720368547758.08", '.', VERMADA_NO_RESULT, 0}, {"1", 'x', VERMADA_INVALID_ARGUMENT, 0},
    };
    for (const auto& c : cases) {
        // cents starts at 0, so each refusal must either leave it at 0 or set it to 0.
        long long cents = 0;
        EXPECT_EQ(vermada_parse_amount(c.text, c.separator, &cents), c.status) << c.text;
        EXPECT_EQ(cents, c.cents) << c.text;
    }
    char advice[256];
    // The advice example shows the caller's separator, here a comma.
    ASSERT_EQ(vermada_amount_advice(',', advice, sizeof advice), VERMADA_OK);
    EXPECT_STREQ(advice, "type the amount as digits, with at most two decimals, for example 1500, 1500.00 or 1500,00 "
                         "(no thousands separators or currency signs)");
    EXPECT_EQ(vermada_amount_advice('x', advice, sizeof advice), VERMADA_INVALID_ARGUMENT);
    // Six bytes hold "-0.44" (five characters and the NUL) exactly. "599.56" needs seven bytes, so
    // it is too small.
    char small[6];
    EXPECT_EQ(vermada_format_amount(-44, small, sizeof small), VERMADA_OK);
    EXPECT_STREQ(small, "-0.44");
    EXPECT_EQ(vermada_format_amount(59956, small, sizeof small), VERMADA_BUFFER_TOO_SMALL);
    char wide[VERMADA_AMOUNT_SIZE];
    // The smallest long long formats without overflowing. The result is the longest amount, which
    // is what VERMADA_AMOUNT_SIZE must hold.
    EXPECT_EQ(vermada_format_amount(std::numeric_limits<long long>::min(), wide, sizeof wide), VERMADA_OK);
    EXPECT_STREQ(wide, "-92233720368547758.08");
}

TEST(CInterface, TheThreeQuestions)
{
    const auto outcome = NewOutcome();
    long long units = 0;
    // The principal solved from 599.56 at 6% over 30 years monthly comes out as 100001, not the
    // 100000 that produced 599.56.
    EXPECT_EQ(vermada_solve_principal(59956, "6", "30", 12, '.', &units, outcome.get()), VERMADA_OK);
    EXPECT_EQ(units, 100001);

    char rate[VERMADA_RATE_SIZE];
    EXPECT_EQ(vermada_solve_rate(59956, "100000", "30", 12, '.', rate, sizeof rate, outcome.get()), VERMADA_OK);
    EXPECT_STREQ(rate, "6");
    // The rate text uses the caller's separator and carries up to four decimals here: 600.00 a
    // month gives "6,0069".
    EXPECT_EQ(vermada_solve_rate(60000, "100000", "30", 12, ',', rate, sizeof rate, outcome.get()), VERMADA_OK);
    EXPECT_STREQ(rate, "6,0069");
    // Six bytes cannot hold "6,0069" and its NUL, which need seven.
    EXPECT_EQ(vermada_solve_rate(60000, "100000", "30", 12, ',', rate, 6, outcome.get()), VERMADA_BUFFER_TOO_SMALL);
    // 30 years times 12 is 360 instalments. 360 × 200.00 = 72000.00 is below the principal, so no
    // rate can be found, and the reason shows that sum.
    EXPECT_EQ(vermada_solve_rate(20000, "100000", "30", 12, '.', rate, sizeof rate, outcome.get()), VERMADA_NO_RESULT);
    EXPECT_STREQ(vermada_outcome_reason(outcome.get()), "360 instalments of 200.00 pay back only 72000.00 of 100000");

    long long payments = 0, last = 0;
    // 700.00 a month clears the loan in 252 payments, the last of which is 125.15.
    EXPECT_EQ(vermada_solve_term(70000, "100000", "6", 12, '.', &payments, &last, outcome.get()), VERMADA_OK);
    EXPECT_EQ(payments, 252);
    EXPECT_EQ(last, 12515);
    // Monthly interest on 100000 at 6% is 100000 × 0.06 / 12 = 500.00. A payment of 400.00 never
    // reaches the principal.
    EXPECT_EQ(vermada_solve_term(40000, "100000", "6", 12, '.', &payments, &last, outcome.get()), VERMADA_NO_RESULT);
    EXPECT_STREQ(vermada_outcome_reason(outcome.get()),
                 "a payment of 400.00 never clears the loan: the interest alone is 500.00 per instalment");

    // an entry with a message is no question to answer
    EXPECT_EQ(vermada_solve_principal(59956, "", "30", 12, '.', &units, outcome.get()), VERMADA_NO_RESULT);
    EXPECT_EQ(MessagesOf(outcome.get()), std::vector<std::string>{"Enter please nonzero value for Rate"});
    EXPECT_STREQ(vermada_outcome_reason(outcome.get()), "an entry has a message: Enter please nonzero value for Rate");
    // A null entry text is an argument fault for the questions too.
    EXPECT_EQ(vermada_solve_term(70000, "100000", nullptr, 12, '.', &payments, &last, outcome.get()),
              VERMADA_INVALID_ARGUMENT);
}

TEST(CInterface, EveryStatusHasWords)
{
    // The loop also runs one code past VERMADA_INTERNAL_ERROR, so even an unknown status must get
    // nonempty words.
    for (int status = VERMADA_OK; status <= VERMADA_INTERNAL_ERROR + 1; ++status)
        EXPECT_GT(std::string(vermada_status_text(status)).size(), 0u) << status;
    EXPECT_STREQ(vermada_status_text(VERMADA_NO_RESULT), "no result");
}

} // namespace
