#pragma once
// What a call said besides its answer, as the interface hands it out.

#include "vermada/vermada.h"

#include "runs/entries.h"

#include <optional>
#include <string>
#include <vector>

struct vermada_outcome {
    int status = VERMADA_OK;
    std::vector<std::string> messages; // the entry messages, without the error report
    std::vector<vermada::runs::Entry> focus;
    std::optional<std::string> errorReport;
    std::string reason;
};

namespace vermada::lib {

void Clear(vermada_outcome& outcome);

// A run's messages (the entry messages, then the error report if there is
// one) and focus moves into the outcome: as many entry messages as moves.
void Report(vermada_outcome& outcome, std::vector<std::string>&& messages, std::vector<runs::Entry>&& focusMoves);

// Why a run with messages has no answer: its error report, or its first
// entry message.
std::string ReasonOfMessages(const vermada_outcome& outcome);

} // namespace vermada::lib
