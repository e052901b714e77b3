#pragma once
// A paragraph of the help text filled into lines.

#include <cstddef>
#include <string>
#include <string_view>

namespace vermada::cli {

// `words` (separated by single spaces) filled greedily into lines of at
// most `width` bytes: the first after `lead`, each other after `indent`
// spaces, every line ending in LF.  A word too long for a line stands
// alone on one, or after the lead where it is the first.
std::string Wrapped(std::string_view lead, std::string_view words, std::size_t indent, std::size_t width);

} // namespace vermada::cli
