#pragma once
// The native window's control IDs: a control's row in the form, from
// kFirstControlId, clear of IDOK and IDCANCEL that the dialog manager
// sends for Enter and Escape.

#include "window/form.h"

#include <cstddef>

namespace vermada::win32 {

inline constexpr int kFirstControlId = 100;

constexpr int ControlId(std::size_t row) { return kFirstControlId + static_cast<int>(row); }

// The row of the control `id`, or form::kControlCount.
constexpr std::size_t RowOfControlId(int id)
{
    return id >= kFirstControlId && static_cast<std::size_t>(id - kFirstControlId) < form::kControlCount
               ? static_cast<std::size_t>(id - kFirstControlId)
               : form::kControlCount;
}

} // namespace vermada::win32
