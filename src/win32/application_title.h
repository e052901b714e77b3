#pragma once

#include <string>
#include <string_view>

namespace vermada::win32 {

// The windows' title rule (window/application_title.h) on a Windows path,
// lowered as the system lowers: "C:\x\Loan.Calc.exe" gives "Loan.calc".
std::wstring ApplicationTitle(std::wstring_view executablePath);

// The title of the running program.
std::wstring RunningApplicationTitle();

} // namespace vermada::win32
