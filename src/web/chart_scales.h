#pragma once
// What the page's chart of a table writes beside its lines: a few round
// amounts on its scales and the marks of its time axis, chosen from the
// table's own figures in whole cents and whole payments.

#include "calc/schedule.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vermada::web {

// 0, then every multiple of one step up to `topCents`: the least step of
// 1, 2 or 5 times a power of ten cents that takes at most four to reach it.
// Just 0 where `topCents` is not above it.
std::vector<std::int64_t> RoundAmountsUpTo(std::int64_t topCents);

// A mark on the time axis: where it stands, in payments from the start,
// and what it says there.
struct TimeMark {
    std::int64_t payments;
    std::string text;
};

struct TimeAxis {
    std::string unit; // "years", or "payments" for a table shorter than two years
    std::vector<TimeMark> marks;
};

// The marks over `payments` payments of `perYear` a year: 0 and round
// steps after it, at most five.
TimeAxis TimeAxisOf(std::int64_t payments, int perYear);

// The chart's figures of `schedule` as JSON: the balance it starts from
// (the principal), the scales of the balance and of the payments as
// amount texts, and the time axis.
std::string ChartJson(const Schedule& schedule, int perYear);

} // namespace vermada::web
