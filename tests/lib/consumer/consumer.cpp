// A C++ program built against an installed libvermada through
// vermada.hpp: the known cases and a refusal.
#include <vermada/vermada.hpp>

#include <iostream>
#include <string>

namespace {

int failures = 0;

void Expect(bool ok, const std::string& what)
{
    if (!ok) {
        std::cerr << "FAIL: " << what << '\n';
        ++failures;
    }
}

} // namespace

int main()
{
    // A null result means no result is expected. messages is the expected count of entry messages.
    struct Case {
        const char *principal, *rate, *term;
        int perYear;
        const char* result; // none: no result
        std::size_t messages;
    };
    const Case cases[] = {
        {"100000", "6", "30", 12, "599.56", 0}, {"1000", "12", "1", 1, "1120.00", 0},
        {"1000", "5", "1", 1, "1050.01", 0},    {"1000", "10", "1", 365, "2.88", 0},
        {"", "12", "1", 12, "0.00", 1},         {"1000", "0", "1", 12, nullptr, 0},
    };
    for (const Case& c : cases) {
        // The answer converts to true only when it holds an instalment, and -> reaches that
        // instalment.
        const auto answer = vermada::Calculate(c.principal, c.rate, c.term, c.perYear);
        std::cout << c.principal << ' ' << c.rate << ' ' << c.term << ' ' << c.perYear << ": "
                  << (answer ? answer->Text() : "no result (" + answer.Reason() + ")") << ", "
                  << answer.Messages().size() << " messages\n";
        Expect(answer.HasValue() == (c.result != nullptr), "a result or none");
        if (c.result && answer)
            Expect(answer->Text() == c.result, c.result);
        Expect(answer.Messages().size() == c.messages, "messages");
    }

    const auto rate = vermada::SolveRate({20000}, "100000", "30", 12);
    Expect(!rate && rate.Reason() == "360 instalments of 200.00 pay back only 72000.00 of 100000", "a refusal");
    // Value() on a refused answer throws vermada::Refused rather than returning anything.
    try {
        (void)rate.Value();
        Expect(false, "Refused thrown");
    } catch (const vermada::Refused& refused) {
        std::cout << "refused: " << refused.what() << '\n';
    }

    long long interest = 0;
    // Value() unwraps the table. The loop adds up every row's interest, which must match the C
    // consumer's total.
    for (const vermada::Row& row : vermada::MakeTable("100000", "6", "30", 12).Value())
        interest += row.interest_cents;
    Expect(interest == 11583217, "the table's interest");
    Expect(vermada::Version() == VERMADA_VERSION_STRING, "the version");
    std::cout << (failures ? "failed" : "passed") << '\n';
    return failures != 0;
}
