#pragma once
// vermada-calc --help.

#include <string>

namespace vermada::cli {

std::string UsageText();

} // namespace vermada::cli
