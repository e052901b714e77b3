#pragma once
// The title the program's windows and boxes are captioned with, from the
// executable's path.

#include <functional>
#include <string>
#include <string_view>

namespace vermada::window {

// The program's name: the title where there is no executable's path to take
// it from (the page, or a path the system would not give).
inline constexpr std::string_view kProgramName = "Vermada";

// What ends a folder's name in a path.
inline constexpr std::string_view kPosixSeparators = "/";
inline constexpr std::string_view kWindowsSeparators = "\\/:"; // a drive's colon too

// The system's lower case of a UTF-8 text (the rule itself knows no
// letters beyond ASCII).
using LowerCase = std::function<std::string(std::string_view)>;

// The executable's file name without its last extension, its first
// character as it is and the rest in lower case:
// "C:\Program Files\Vermada\VERMADA.EXE" gives "Vermada",
// "/opt/Loan.Calc.bin" gives "Loan.calc".  `path` in UTF-8.
std::string ApplicationTitle(std::string_view path, std::string_view separators, const LowerCase& lower);

} // namespace vermada::window
