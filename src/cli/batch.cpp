/*
 * Answers loan lines in batch. RunBatch reads the input in 64 KiB chunks and feeds them to a
 * LineSplitter, whose callback passes each complete line to BatchLine and collects the answers in
 * one string. That string is written after each chunk, or sooner once it reaches kFlushAt.
 * BatchLine splits a line at TABs, parses the period, runs the loan through runs::RunLoan and
 * appends exactly one output line. The batch is clean only if every line was.
 */
#include "batch.h"

#include "escape.h"
#include "line_splitter.h"
#include "calc/integer_text.h"
#include "calc/periods.h"
#include "runs/loan_run.h"

#include <array>

namespace vermada::cli {
namespace {

constexpr std::size_t kFields = 4;
// Answers collected while one chunk is being split are written as soon as they reach this size, so
// they reach the sink in pieces of about 64 KiB.
constexpr std::size_t kFlushAt = 1 << 16;
constexpr std::size_t kReadSize = 1 << 16;

bool IsCtrlZLine(const LineSplitter::Line& line)
{
    // A trailing CR is allowed, the same CR that BatchLine drops from every line.
    return !line.tooLong && (line.text == "\x1A" || line.text == "\x1A\r");
}

} // namespace

bool BatchLine(std::string_view line, std::string_view decimalSeparator, std::string& out)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);

    std::array<std::string_view, kFields> fields;
    std::size_t count = 0;
    // Counts every field but stores only the first four. When no TAB follows, substr with npos
    // takes the rest of the line: "1000\t5\t10\tmonthly" gives four fields, "1000\t5" gives a
    // count of 2, and an empty line gives 1.
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        const auto field = line.substr(start, tab == std::string_view::npos ? tab : tab - start);
        if (count < kFields)
            fields[count] = field;
        ++count;
        if (tab == std::string_view::npos)
            break;
        start = tab + 1;
    }
    if (count != kFields) {
        out += "\terror: expected " + IntegerText(kFields) + " TAB-separated fields (principal, rate, term, period), got ";
        out += IntegerText(static_cast<std::int64_t>(count));
        out += '\n';
        return false;
    }
    const auto periodsPerYear = ParsePeriod(fields[3]);
    if (!periodsPerYear) {
        out += "\terror: unknown period \"";
        AppendEscaped(out, fields[3]);
        out += "\"\n";
        return false;
    }

    const runs::LoanOutcome outcome =
        runs::RunLoan(fields[0], fields[1], fields[2], *periodsPerYear, decimalSeparator);
    if (outcome.result)
        out += *outcome.result;
    for (const auto& message : outcome.messages) {
        out += '\t';
        out += message;
    }
    // A failed run with no message still gets a TAB and the fixed reason, so the output line never
    // says nothing about the failure.
    if (!outcome.result && outcome.messages.empty()) {
        out += '\t';
        out += runs::kNoResultReason;
    }
    out += '\n';
    return outcome.Clean();
}

bool RunBatch(ByteSource& in, ByteSink& out, std::string_view decimalSeparator, bool ctrlZEnds)
{
    bool allClean = true;
    bool endedByCtrlZ = false; // the rest of the chunk is not read either
    std::string output;
    LineSplitter lines;
    const auto answer = [&](const LineSplitter::Line& line) {
        // Once Ctrl+Z is seen, every later line of the same chunk, and the last partial line, is
        // dropped unanswered.
        if (endedByCtrlZ || (ctrlZEnds && IsCtrlZLine(line))) {
            endedByCtrlZ = true;
            return;
        }
        if (line.tooLong) {
            output += "\terror: line longer than 1 MiB (1048576 bytes), skipped\n";
            allClean = false;
        } else {
            // BatchLine is called first so that the && cannot skip answering a line after an
            // earlier one has failed.
            allClean = BatchLine(line.text, decimalSeparator, output) && allClean;
        }
        if (output.size() >= kFlushAt) {
            out.Write(output);
            output.clear();
        }
    };
    std::array<char, kReadSize> buffer;
    // Read returns 0 only at the end of input, which ends the loop.
    while (const std::size_t got = in.Read(buffer.data(), buffer.size())) {
        lines.Feed({buffer.data(), got}, answer);
        if (!output.empty()) {
            out.Write(output);
            output.clear();
        }
        if (endedByCtrlZ)
            break;
    }
    // Hands over a last line that has no line end.
    lines.Finish(answer);
    out.Write(output);
    return allClean;
}

} // namespace vermada::cli
