#pragma once
// <windows.h> without its MessageBox macro, which would rename the engine's
// MessageBox port (calc/entry_values.h) wherever both are seen.

#include <windows.h>
#undef MessageBox
