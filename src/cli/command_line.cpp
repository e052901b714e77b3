#include "command_line.h"

#include "escape.h"
#include "os/decimal_separator.h"

namespace vermada::cli {
namespace {

using Problem = std::optional<std::string>;

struct Option {
    std::string_view name;
    std::string_view shortName; // empty when there is none
    bool takesValue;            // as --name=VALUE or --name VALUE
    Problem (*apply)(Invocation&, std::string_view value);
};

Problem SetDecimalSeparator(Invocation& invocation, std::string_view value)
{
    if (!locale::IsUsableDecimalSeparator(value))
        return "invalid decimal separator '" + Escaped(value) +
               "': it must be one character, not a digit, '+', '-', 'e', 'E', a space or a control "
               "character, in UTF-8";
    invocation.decimalSeparator = std::string(value);
    return std::nullopt;
}

constexpr Option kOptions[] = {
    {"--batch", "", false, [](Invocation& i, std::string_view) -> Problem { i.batch = true; return {}; }},
    {"--csv", "", false, [](Invocation& i, std::string_view) -> Problem { i.csv = true; return {}; }},
    {"--decimal-separator", "", true, SetDecimalSeparator},
    {"--schedule", "", false, [](Invocation& i, std::string_view) -> Problem { i.schedule = true; return {}; }},
    {"--help", "-h", false,
     [](Invocation& i, std::string_view) -> Problem { i.show = Invocation::Show::Help; return {}; }},
    {"--version", "", false,
     [](Invocation& i, std::string_view) -> Problem { i.show = Invocation::Show::Version; return {}; }},
};

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool LooksLikeOption(std::string_view arg)
{
    return (arg.size() >= 2 && arg[0] == '-' && IsLetter(arg[1])) ||
           (arg.size() >= 3 && arg.starts_with("--") && IsLetter(arg[2]));
}

const Option* FindOption(std::string_view name)
{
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
        std::string_view value;
        if (equals != std::string_view::npos) {
            if (!option->takesValue)
                return UsageError{"option '" + std::string(name) + "' takes no value"};
            value = arg.substr(equals + 1);
        } else if (option->takesValue) {
            if (i + 1 == args.size())
                return UsageError{"option '" + std::string(name) + "' needs a value"};
            value = args[++i];
        }
        if (Problem problem = option->apply(invocation, value))
            return UsageError{*std::move(problem)};
        if (invocation.show != Invocation::Show::Nothing)
            return invocation;
    }
    return invocation;
}

} // namespace vermada::cli
