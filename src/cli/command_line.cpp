/*
 * Turns the program's arguments into an Invocation. Each argument that looks like an option is
 * looked up in kOptions by the part before any '=', gets its value from after the '=' or from the
 * next argument as its Takes says, and is applied through the table's function. Every other
 * argument, and every argument after a first "--", becomes an entry. The first problem, whether
 * from the parser or from an apply function, ends parsing as a UsageError, and so does help or
 * version, which returns the Invocation at once.
 */
#include "command_line.h"

#include "escape.h"
#include "os/decimal_separator.h"

namespace vermada::cli {
namespace {

using Problem = std::optional<std::string>;

enum class Takes {
    Nothing,
    Value,         // as --name=VALUE or --name VALUE
    OptionalValue, // only as --name=VALUE: the next argument stays an entry
};

// The value given, if any.
using Value = std::optional<std::string_view>;

struct Option {
    std::string_view name;
    std::string_view shortName; // empty when there is none
    Takes takes;
    // Gets the value only when one was given; it returns a message for a value it rejects, or
    // nothing.
    Problem (*apply)(Invocation&, Value value);
};

Problem SetDecimalSeparator(Invocation& invocation, Value given)
{
    // The value is always set here: the option takes a value, so the parser has supplied one or
    // has already returned an error.
    const std::string_view value = *given;
    if (!locale::IsUsableDecimalSeparator(value))
        return "invalid decimal separator '" + Escaped(value) +
               "': it must be one character, not a digit, '+', '-', 'e', 'E', a space or a control "
               "character, in UTF-8";
    invocation.decimalSeparator = std::string(value);
    return std::nullopt;
}

Problem SetCsv(Invocation& invocation, Value format)
{
    // Plain --csv, with no '=', leaves the value unset and selects the format of the decimal
    // separator.
    if (!format) {
        invocation.csv = Invocation::Csv::OfTheSeparator;
        return std::nullopt;
    }
    if (*format != "rfc4180")
        return "unknown CSV format '" + Escaped(*format) + "': --csv takes rfc4180 or no value";
    invocation.csv = Invocation::Csv::Rfc4180;
    return std::nullopt;
}

Problem SetSolve(Invocation& invocation, Value given)
{
    // QuestionNamed gives no question for an unknown name, which the check below turns into an
    // error listing the known names.
    invocation.solve = runs::QuestionNamed(*given);
    if (invocation.solve)
        return std::nullopt;
    return "unknown question '" + Escaped(*given) + "': --solve takes " + runs::QuestionNameList();
}

constexpr Option kOptions[] = {
    {"--batch", "", Takes::Nothing, [](Invocation& i, Value) -> Problem { i.batch = true; return {}; }},
    {"--csv", "", Takes::OptionalValue, SetCsv},
    {"--decimal-separator", "", Takes::Value, SetDecimalSeparator},
    {"--schedule", "", Takes::Nothing, [](Invocation& i, Value) -> Problem { i.schedule = true; return {}; }},
    {"--payment", "", Takes::Value, [](Invocation& i, Value v) -> Problem { i.payment = std::string(*v); return {}; }},
    {"--extra", "", Takes::Value, [](Invocation& i, Value v) -> Problem { i.extra = std::string(*v); return {}; }},
    {"--first-payment", "", Takes::Value,
     [](Invocation& i, Value v) -> Problem { i.firstPayment = std::string(*v); return {}; }},
    {"--solve", "", Takes::Value, SetSolve},
    {"--instalment", "", Takes::Value,
     [](Invocation& i, Value v) -> Problem { i.instalment = std::string(*v); return {}; }},
    {"--help", "-h", Takes::Nothing,
     [](Invocation& i, Value) -> Problem { i.show = Invocation::Show::Help; return {}; }},
    {"--version", "", Takes::Nothing,
     [](Invocation& i, Value) -> Problem { i.show = Invocation::Show::Version; return {}; }},
};

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool LooksLikeOption(std::string_view arg)
{
    // A letter must follow the dashes, so "-5" and "-.5" stay entries (negative numbers) and a
    // bare "--" is not looked up. "-h" and "--csv" are options, and so is "-e5", which is then
    // reported as an unknown option.
    return (arg.size() >= 2 && arg[0] == '-' && IsLetter(arg[1])) ||
           (arg.size() >= 3 && arg.starts_with("--") && IsLetter(arg[2]));
}

const Option* FindOption(std::string_view name)
{
    // Matches the short name only when the option has one, so an empty short name never matches.
    for (const Option& option : kOptions)
        if (name == option.name || (!option.shortName.empty() && name == option.shortName))
            return &option;
    return nullptr;
}

} // namespace

std::variant<Invocation, UsageError> ParseCommandLine(const std::vector<std::string_view>& args)
{
    Invocation invocation;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (optionsEnded || !LooksLikeOption(arg)) {
            // Only the first "--" ends the options; a later "--" is kept as an entry.
            if (arg == "--" && !optionsEnded)
                optionsEnded = true;
            else
                invocation.entries.emplace_back(arg);
            continue;
        }
        const std::size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        const Option* option = FindOption(name);
        if (option == nullptr)
            return UsageError{"unknown option '" + Escaped(name) + "'"};
        Value value;
        if (equals != std::string_view::npos) {
            if (option->takes == Takes::Nothing)
                return UsageError{"option '" + std::string(name) + "' takes no value"};
            value = arg.substr(equals + 1);
        } else if (option->takes == Takes::Value) {
            if (i + 1 == args.size())
                return UsageError{"option '" + std::string(name) + "' needs a value"};
            // The next argument is taken as the value even if it looks like an option: "--payment
            // --batch" sets payment to "--batch".
            value = args[++i];
        }
        // Options are applied in order, so a repeated option overwrites the earlier one:
        // "--payment 100 --payment 200" leaves "200".
        if (Problem problem = option->apply(invocation, value))
            return UsageError{*std::move(problem)};
        // Help or version stops the walk, so the arguments after it, even unknown options, are not
        // checked.
        if (invocation.show != Invocation::Show::Nothing)
            return invocation;
    }
    return invocation;
}

} // namespace vermada::cli
