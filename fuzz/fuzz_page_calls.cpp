// The page's engine calls on arbitrary texts: never a crash, and every
// answer one valid JSON value (a colour or a separator for the two calls
// that answer with a plain text), its strings UTF-8 wherever the texts
// given were.

#include "json_check.h"

#include "calc/periods.h"
#include "web/json_text.h"
#include "web/page_calls.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using vermada::fuzzing::JsonCheck;

// The texts after the three leading bytes, split at each unit separator.
std::vector<std::string> Fields(std::string_view bytes)
{
    std::vector<std::string> fields(1);
    for (const char c : bytes) {
        if (c == '\x1f')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    fields.resize(std::max<std::size_t>(fields.size(), 6));
    return fields;
}

bool IsUtf8(const std::string& text)
{
    return JsonCheck::Problem(vermada::web::JsonString(text)) == nullptr;
}

void Check(const std::string& answer, bool textsAreUtf8, const char* call)
{
    const char* problem = JsonCheck::Problem(answer);
    if (problem == nullptr || (!textsAreUtf8 && std::string_view(problem) == "a string that is not UTF-8"))
        return;
    std::fprintf(stderr, "%s answered with invalid JSON (%s):\n%.2000s\n", call, problem, answer.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    // A period of the window's, or any small number a page could send.
    const int perYear = data[1] & 0x80 ? static_cast<std::int8_t>(data[1])
                                       : vermada::kPeriods[data[1] % vermada::kPeriods.size()].perYear;
    const auto f = Fields(std::string_view(reinterpret_cast<const char*>(data) + 3, size - 3));
    const std::string separator = data[2] % 3 == 0 ? "." : data[2] % 3 == 1 ? "," : f[5];
    bool utf8 = IsUtf8(separator);
    for (const auto& field : f)
        utf8 = utf8 && IsUtf8(field);

    using namespace vermada::web;
    switch (data[0] % 7) {
    case 0:
        Check(CalculateJson(f[0], f[1], f[2], perYear, separator), utf8, "CalculateJson");
        break;
    case 1:
        Check(ScheduleJson(f[0], f[1], f[2], perYear, separator, f[3], f[4], f[5]), utf8, "ScheduleJson");
        break;
    case 2:
        Check(PaymentScheduleJson(f[0], f[1], perYear, separator, f[3], f[4]), utf8, "PaymentScheduleJson");
        break;
    case 3:
        Check(SolveJson(f[0], f[3], f[1], f[2], perYear, separator), utf8, "SolveJson");
        break;
    case 4: {
        const std::string colour = GreyedTextColour(f[0], f[1]);
        if (!colour.empty() && (colour.size() != 7 || colour[0] != '#' ||
                                colour.find_first_not_of("0123456789abcdef", 1) != std::string::npos)) {
            std::fprintf(stderr, "GreyedTextColour answered \"%s\"\n", colour.c_str());
            std::abort();
        }
        break;
    }
    case 5: {
        const std::string chosen = DecimalSeparatorFor(f[0]);
        if (chosen != "." && chosen != f[0]) {
            std::fprintf(stderr, "DecimalSeparatorFor answered \"%s\" for \"%s\"\n", chosen.c_str(), f[0].c_str());
            std::abort();
        }
        break;
    }
    default:
        Check(FormJson(), true, "FormJson");
        break;
    }
    return 0;
}
