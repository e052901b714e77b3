#pragma once
// The result copied out of its disabled field, which takes no selection.

#include <windows.h>

#include <string>

namespace vermada::win32 {

// Puts `text` on the clipboard as Unicode text for `owner`: false when the
// clipboard could not be had.
bool CopyToClipboard(HWND owner, const std::wstring& text);

// Whether `control` is an edit with text selected, which Ctrl+C copies
// itself.
bool HasSelectedText(HWND control);

} // namespace vermada::win32
