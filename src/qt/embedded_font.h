#pragma once
// The window's font file, Liberation Sans Regular (SIL Open Font Licence,
// data/fonts), built into the program for systems that do not have it.

#include <cstddef>

namespace vermada::gui {

extern const unsigned char kEmbeddedFont[];
extern const std::size_t kEmbeddedFontSize;

} // namespace vermada::gui
