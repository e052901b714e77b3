#pragma once
// The calculator window.  Its controls come from the form
// (window/form.h); the class holds only behaviour.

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
    TfrmVermada(HINSTANCE instance, std::wstring title, bool quitOnClose, SeparatorSource separators = {});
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

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnCommand(int id, int code);
    void CreateControls(HINSTANCE instance);
    void ApplyDpi(unsigned dpi);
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
    HWND focusWhenInactive_ = nullptr;
    SeparatorSource separators_;
    std::string decimalSeparator_;
};

} // namespace vermada::win32
