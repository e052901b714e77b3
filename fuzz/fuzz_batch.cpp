// vermada-calc's batch handler on arbitrary bytes: never crashes, and
// writes exactly one output line per input line.

#include "batch.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::vector<char> input(data, data + size);
    std::FILE* in = fmemopen(input.data(), input.size(), "r");
    char* output = nullptr;
    std::size_t outputSize = 0;
    std::FILE* out = open_memstream(&output, &outputSize);
    if (in == nullptr || out == nullptr)
        std::abort();
    const std::string_view separator = data[0] & 1 ? "," : ".";
    vermada::cli::RunBatch(in, out, separator);
    std::fclose(in);
    std::fclose(out);

    std::size_t inputLines = 0;
    for (const char c : input)
        inputLines += c == '\n';
    if (input.back() != '\n')
        ++inputLines;
    std::size_t outputLines = 0;
    for (std::size_t i = 0; i < outputSize; ++i)
        outputLines += output[i] == '\n';
    std::free(output);
    if (inputLines != outputLines) {
        std::fprintf(stderr, "%zu input lines gave %zu output lines\n", inputLines, outputLines);
        std::abort();
    }
    return 0;
}
