#pragma once
// What a screen reader says of a control: its name, description and role,
// as the Qt window gives them.  The system's own accessible object of the
// control answers everything else.

#include <windows.h>

#include <string>

namespace vermada::win32 {

struct AccessibleDescription {
    std::wstring name, description; // empty: the system's
    LONG role;                      // ROLE_SYSTEM_...
};

// From now until the control is destroyed, its accessible object (the
// answer to WM_GETOBJECT for OBJID_CLIENT) says `what`, and an option says
// whether it is checked.  The thread must have joined a COM apartment for
// the object to reach a screen reader.
void DescribeToScreenReaders(HWND control, AccessibleDescription what);

} // namespace vermada::win32
