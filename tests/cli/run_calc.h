#pragma once
// vermada-calc run as a process, as scripts run it.

#include "calc_command.h"
#include "run_process.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vermada::testing_support {

struct CalcResult {
    int status;
    std::string out, err;
};

// Runs vermada-calc with `args`, `input` on standard input and the locale
// variables unset but for those in `env`.  On Windows its lines end with
// CR LF; they are compared here as LF.
inline CalcResult RunCalc(const std::vector<std::string>& args, const std::string& input = "",
                          const EnvironmentChanges& env = {}, const Redirects& to = {})
{
    EnvironmentChanges changes = {{"LC_ALL", std::nullopt}, {"LC_NUMERIC", std::nullopt}, {"LANG", std::nullopt}};
    changes.insert(changes.end(), env.begin(), env.end());
    auto command = CalcCommand();
    command.insert(command.end(), args.begin(), args.end());
    auto r = RunProcess(command, input, changes, to);
#ifdef _WIN32
    int lone = 0;
    r.out = LfFromCrlf(r.out, lone);
    EXPECT_EQ(lone, 0) << "standard output's lines end with CR LF";
    r.err = LfFromCrlf(r.err, lone);
    EXPECT_EQ(lone, 0) << "standard error's lines end with CR LF";
#endif
    return {r.status, r.out, r.err};
}

} // namespace vermada::testing_support
