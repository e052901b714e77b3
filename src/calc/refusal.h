#pragma once
// Why a loan gets no table or a question no answer: one line, no line end.

#include <string>

namespace vermada {

struct Refusal {
    std::string reason;

    bool operator==(const Refusal&) const = default;
};

} // namespace vermada
