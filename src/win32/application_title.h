#pragma once

#include <string>
#include <string_view>

namespace vermada::win32 {

// The executable's file name without its last extension, its first
// character as it is and the rest in lower case: "C:\x\Loan.Calc.exe"
// gives "Loan.calc".
std::wstring ApplicationTitle(std::wstring_view executablePath);

// The title of the running program.
std::wstring RunningApplicationTitle();

} // namespace vermada::win32
