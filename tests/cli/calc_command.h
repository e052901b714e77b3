#pragma once
// The words that start vermada-calc: in a cross build the emulator that
// ctest starts the tests with comes first (VERMADA_EMULATOR, its words as
// string literals, each followed by a comma).

#include <string>
#include <vector>

#ifndef VERMADA_EMULATOR
#define VERMADA_EMULATOR
#endif

inline std::vector<std::string> CalcCommand()
{
    return {VERMADA_EMULATOR VERMADA_CALC};
}
