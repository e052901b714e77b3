#include "batch.h"

#include "loan_run.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace vermada::cli {
namespace {

constexpr std::size_t kFields = 4;
constexpr std::size_t kFlushAt = 1 << 16;

// Echoes user text in an error line without breaking the line's columns.
void AppendEscaped(std::string& out, std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x7f || c == '\\') {
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out += c;
        }
    }
}

void Write(std::FILE* out, const std::string& text)
{
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), out) != text.size())
        throw std::runtime_error(std::string("cannot write output: ") + std::strerror(errno));
}

} // namespace

bool BatchLine(std::string_view line, std::string_view decimalSeparator, std::string& out)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);

    std::array<std::string_view, kFields> fields;
    std::size_t count = 0;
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
        out += "\terror: expected 4 TAB-separated fields (principal, rate, term, period), got ";
        out += std::to_string(count);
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

    const LoanOutcome outcome =
        RunLoan(fields[0], fields[1], fields[2], *periodsPerYear, decimalSeparator);
    if (outcome.result)
        out += *outcome.result;
    for (const auto& message : outcome.messages) {
        out += '\t';
        out += message;
    }
    out += '\n';
    return outcome.Clean();
}

bool RunBatch(std::FILE* in, std::FILE* out, std::string_view decimalSeparator)
{
    bool allClean = true;
    std::string output;
    std::string pending; // a line split across reads
    std::array<char, 1 << 16> buffer;
    for (;;) {
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), in);
        if (got == 0) {
            if (std::ferror(in))
                throw std::runtime_error(std::string("cannot read input: ") + std::strerror(errno));
            break;
        }
        std::string_view chunk(buffer.data(), got);
        for (std::size_t nl; (nl = chunk.find('\n')) != std::string_view::npos;) {
            std::string_view line = chunk.substr(0, nl);
            if (!pending.empty()) {
                pending += line;
                line = pending;
            }
            allClean = BatchLine(line, decimalSeparator, output) && allClean;
            pending.clear();
            chunk.remove_prefix(nl + 1);
            if (output.size() >= kFlushAt) {
                Write(out, output);
                output.clear();
            }
        }
        pending += chunk;
    }
    if (!pending.empty())
        allClean = BatchLine(pending, decimalSeparator, output) && allClean;
    Write(out, output);
    if (std::fflush(out) != 0)
        throw std::runtime_error(std::string("cannot write output: ") + std::strerror(errno));
    return allClean;
}

} // namespace vermada::cli
