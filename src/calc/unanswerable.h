#pragma once
// Why a question about a loan has no answer: one line, no line end.

#include <string>

namespace vermada {

struct Unanswerable {
    std::string reason;

    bool operator==(const Unanswerable&) const = default;
};

} // namespace vermada
