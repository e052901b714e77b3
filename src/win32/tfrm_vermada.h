#pragma once
// The calculator window.  Its controls come from the form
// (window/form.h); the class holds only behaviour.  TfrmVermada is the
// design's name for the window class, and the window class's name too.

#include <windows.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "application_window.h"
#include "window/form.h"

namespace vermada::win32 {

class TfrmVermada {
public:
    // Where the entries' decimal separator comes from: the regional
    // settings, read at start and whenever the system says they changed.
    using SeparatorSource = std::function<std::string()>;

    // Creates and shows the window, owned by the application window:
    // fields empty, "yearly" selected, the focus in edPrincipal.  `title`
    // captions its message boxes and the application window; with
    // `quitOnClose` closing the window ends the thread's message loop.
    // `fontFace` is the face it asks for (the design's when empty); where
    // the system has none of that name it gives another, and the labels
    // take that one's sizes.
    TfrmVermada(HINSTANCE instance, std::wstring title, bool quitOnClose, SeparatorSource separators = {},
                std::wstring fontFace = {});
    ~TfrmVermada();
    TfrmVermada(const TfrmVermada&) = delete;
    TfrmVermada& operator=(const TfrmVermada&) = delete;

    // Null once the window has been destroyed.
    HWND Handle() const { return hwnd_; }
    HWND ApplicationHandle() const { return application_.Handle(); }
    HWND Control(std::string_view name) const;
    unsigned Dpi() const { return dpi_; }

    // The dialog manager's keys (Tab, arrows, Enter, Escape) for messages
    // to this window and its controls: true when the message was handled,
    // translated and dispatched.
    bool PreTranslateMessage(MSG& msg);

    void btnCalculateClick();

    // The result on the clipboard; nothing when there is none.
    void CopyResult();

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnCommand(int id, int code);
    void CreateControls(HINSTANCE instance);
    void ApplyDpi(unsigned dpi);
    void LayOutLabel(std::size_t row);
    bool ShowResultMenu(POINT screen); // false where it is not on edResult
    void ShowResult(const std::wstring& text);
    void KeepCheckedOptionTheTabStop();
    void ReadDecimalSeparator();

    ApplicationWindow application_;
    HWND hwnd_ = nullptr;
    std::array<HWND, form::kControlCount> controls_{};
    std::wstring title_;
    bool quitOnClose_;
    unsigned dpi_ = form::kDesignDpi;
    HFONT font_ = nullptr;
    HFONT resultFont_ = nullptr; // a smaller one for a result too wide for its field
    std::array<HFONT, form::kControlCount> labelFonts_{}; // smaller ones for labels too wide for their room
    std::wstring fontFace_;
    HWND focusWhenInactive_ = nullptr;
    SeparatorSource separators_;
    std::string decimalSeparator_;
};

} // namespace vermada::win32
