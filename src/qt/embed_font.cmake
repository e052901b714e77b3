# Writes the bytes of INPUT as the C++ array of embedded_font.h to OUTPUT.
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE "${OUTPUT}" "// Made by embed_font.cmake from ${INPUT}
#include \"embedded_font.h\"

namespace vermada::gui {

// Aligned above the page size, the section gets a mapping of its own that
// shares no page, nor the kernel's read-around, with the data read at
// start-up: no page of it is read unless the font is used.
alignas(65536) __attribute__((section(\"vermada_font\"))) const unsigned char kEmbeddedFont[] = {${bytes}};
const std::size_t kEmbeddedFontSize = sizeof kEmbeddedFont;

} // namespace vermada::gui
")
