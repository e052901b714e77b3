/*
 * Copies the arguments after the program's name from argv unchanged; the standard streams need no
 * setup here.
 */
#include "program_io.h"

namespace vermada::cli {

std::vector<std::string> ProgramArguments(int argc, char** argv)
{
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

void PrepareStandardStreams() {}

} // namespace vermada::cli
