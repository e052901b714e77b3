/*
 * Builds and runs the calculator window. The constructor registers the class, creates the window
 * owned by the application window, makes one child per form row, scales everything for the
 * screen's DPI and places the frame on the work area. Messages reach HandleMessage through
 * WindowProc, which finds the object in GWLP_USERDATA and turns escaping exceptions into error
 * reports. PreTranslateMessage filters keys before the dialog manager sees them. controls_ holds
 * the children by form row, and font_, resultFont_ and labelFonts_ are GDI fonts owned here,
 * replaced and deleted as the DPI or the text changes.
 */
#include "tfrm_vermada.h"

#include "accessible_control.h"
#include "clipboard.h"
#include "control_ids.h"
#include "edit_field.h"
#include "os/decimal_separator.h"
#include "message_boxes.h"
#include "result_field.h"
#include "text_extent.h"
#include "os/wide_text.h"
#include "window_class.h"
#include "window_geometry.h"
#include "window/calculate_outcome.h"
#include "window/label_fit.h"
#include "window/text_fit.h"

#include <commctrl.h>
#include <oleacc.h>

#include <exception>
#include <optional>
#include <stdexcept>
#include <variant>

namespace vermada::win32 {
namespace {

constexpr wchar_t kClassName[] = L"TfrmVermada";
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW;
// Any nonzero ID will do, since TrackPopupMenu with TPM_RETURNCMD returns 0 when nothing is
// chosen.
constexpr UINT kCopyCommand = 1; // the result menu's

using form::ControlKind;
using form::kControlCount;
using form::kControls;
using form::kDesignDpi;
using form::kFontFace;
using form::kFontHeight;
using form::kWindow;

// Check boxes and push buttons share the button class, so only the style's type tells an option
// apart.
bool IsOption(HWND control)
{
    wchar_t name[16];
    if (::GetClassNameW(control, name, 16) == 0 || ::lstrcmpiW(name, WC_BUTTONW) != 0)
        return false;
    const auto type = ::GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
    return type == BS_AUTORADIOBUTTON || type == BS_RADIOBUTTON;
}

// Edits and push buttons each start a group of their own, so the dialog manager's arrow keys stay
// among the options. The options' group start is added in CreateControls.
DWORD StyleOf(const form::Control& c)
{
    const DWORD child = WS_CHILD | WS_VISIBLE;
    switch (c.kind) {
    case ControlKind::Label:
        // A fixed box wraps its text; an auto-sized one never needs to.
        return child | SS_NOPREFIX | (form::WrapsItsText(c) ? SS_LEFT : SS_LEFTNOWORDWRAP);
    case ControlKind::Edit:
        return child | WS_GROUP | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
    case ControlKind::RadioButton:
        return child | BS_AUTORADIOBUTTON;
    case ControlKind::PushButton:
        return child | WS_GROUP | WS_TABSTOP | BS_PUSHBUTTON;
    }
    // An unlisted kind is still a visible child.
    return child;
}

const wchar_t* ClassOf(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Label:
        return WC_STATICW;
    case ControlKind::Edit:
        return WC_EDITW;
    default:
        // Radio and push buttons share the button class and differ only by style.
        return WC_BUTTONW;
    }
}

LONG RoleOf(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Label:
        return ROLE_SYSTEM_STATICTEXT;
    case ControlKind::Edit:
        return ROLE_SYSTEM_TEXT;
    case ControlKind::RadioButton:
        return ROLE_SYSTEM_RADIOBUTTON;
    case ControlKind::PushButton:
        return ROLE_SYSTEM_PUSHBUTTON;
    }
    return ROLE_SYSTEM_CLIENT;
}

// CreateFontW reads a negative height as the character height and a positive one as the cell
// height. The callers pass negative heights.
HFONT DesignFont(const std::wstring& face, int height)
{
    return ::CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
}

// The face for a label shown smaller: `face` where it comes in that size,
// else the system's message face, an outline one.  A bitmap face comes in a
// few sizes only, and a smaller request of it may be no smaller.
HFONT SmallerFont(const std::wstring& face, int size, HWND control)
{
    // The font is built at the asked character height, without internal leading.
    HFONT font = DesignFont(face, -size);
    TEXTMETRICW metrics{};
    HDC dc = ::GetDC(control);
    HGDIOBJ before = ::SelectObject(dc, font);
    // The face honours the size when the realised character height (cell height less internal
    // leading) is no more than asked. A bitmap face asked for 9 pixels that comes out at 13 does
    // not.
    const bool honoured = ::GetTextMetricsW(dc, &metrics) && metrics.tmHeight - metrics.tmInternalLeading <= size;
    ::SelectObject(dc, before);
    ::ReleaseDC(control, dc);
    NONCLIENTMETRICSW system{};
    system.cbSize = sizeof system;
    // When the face honours the size, or the system's metrics cannot be had, the first font is
    // kept.
    if (honoured || !::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof system, &system, 0))
        return font;
    ::DeleteObject(font);
    return DesignFont(system.lfMessageFont.lfFaceName, -size);
}

std::wstring TextOf(HWND window)
{
    // The +1 leaves room for the null that GetWindowTextW writes; the resize then drops it.
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The handle is taken by reference, so it is cleared and a second call deletes nothing.
void DeleteFont(HFONT& font)
{
    if (font != nullptr)
        ::DeleteObject(font);
    font = nullptr;
}

} // namespace

// An empty face takes the form's design face, and an empty separator source reads the locale's
// separator. The application window is built in the initializer list, so its handle exists to own
// this window.
TfrmVermada::TfrmVermada(HINSTANCE instance, std::wstring title, bool quitOnClose, SeparatorSource separators,
                         std::wstring fontFace)
    : application_(instance, title), title_(std::move(title)), quitOnClose_(quitOnClose),
      fontFace_(fontFace.empty() ? WideFromUtf8(kFontFace) : std::move(fontFace)),
      separators_(separators ? std::move(separators) : [] { return locale::DecimalSeparator(); })
{
    // COLOR_BTNFACE + 1 is how a window class names a system-colour brush.
    RegisterWindowClassOnce(instance, kClassName, &TfrmVermada::WindowProc,
                            ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)), // IDC_ARROW
                            reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    const std::wstring caption = WideFromUtf8(kWindow.caption);
    // this travels as the create parameter, so WindowProc binds the object at WM_NCCREATE before
    // CreateWindowExW returns. The position and size here are design values, corrected below.
    hwnd_ = ::CreateWindowExW(kExStyle, kClassName, caption.c_str(), kStyle, kWindow.left, kWindow.top,
                              kWindow.clientWidth, kWindow.clientHeight, application_.Handle(), nullptr, instance, this);
    if (hwnd_ == nullptr)
        throw std::runtime_error("the window: " + ErrorText(::GetLastError()));
    // Set before any child exists, so a taskbar click or close already reaches this window.
    application_.SetMainWindow(hwnd_);
    CreateControls(instance);
    // Sized for the DPI of the screen it stands on, then moved back wholly
    // onto its work area.
    ApplyDpi(::GetDpiForWindow(hwnd_));
    // The client size in screen pixels grows by the caption and borders that this style has at
    // this DPI, giving the frame's outer size.
    RECT frame{0, 0, ScaleForDpi(kWindow.clientWidth, dpi_), ScaleForDpi(kWindow.clientHeight, dpi_)};
    ::AdjustWindowRectExForDpi(&frame, kStyle, FALSE, kExStyle, dpi_);
    PixelRect place{kWindow.left, kWindow.top, frame.right - frame.left, frame.bottom - frame.top};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    // The monitor nearest the designed top-left. When its information cannot be had, the window
    // keeps its designed place.
    if (::GetMonitorInfoW(::MonitorFromPoint({kWindow.left, kWindow.top}, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const RECT& work = monitor.rcWork;
        place = PlaceFrameWithin(place, {work.left, work.top, work.right - work.left, work.bottom - work.top});
    }
    ::SetWindowPos(hwnd_, nullptr, place.left, place.top, place.width, place.height,
                   SWP_NOZORDER | SWP_NOACTIVATE);

    ::SendMessageW(Control(form::kCheckedOption), BM_SETCHECK, BST_CHECKED, 0);
    // BM_SETCHECK sends no BN_CLICKED, so the tab stop is set here directly.
    KeepCheckedOptionTheTabStop();
    ReadDecimalSeparator();
    ::ShowWindow(hwnd_, SW_SHOW);
    ::SetForegroundWindow(hwnd_);
    ::SetFocus(Control("edPrincipal"));
}

// The window goes first, so no control still uses a font when the fonts are deleted. Destroying it
// runs WM_NCDESTROY, which clears hwnd_ and controls_.
TfrmVermada::~TfrmVermada()
{
    if (hwnd_ != nullptr)
        ::DestroyWindow(hwnd_);
    DeleteFont(font_);
    DeleteFont(resultFont_);
    for (HFONT& font : labelFonts_)
        DeleteFont(font);
}

HWND TfrmVermada::Control(std::string_view name) const
{
    // A name that is not in the form gives the row kControlCount, and so a null handle.
    const std::size_t row = form::ControlRow(name);
    return row < kControlCount ? controls_[row] : nullptr;
}

void TfrmVermada::CreateControls(HINSTANCE instance)
{
    for (std::size_t row = 0; row < kControlCount; ++row) {
        const form::Control& c = kControls[row];
        DWORD style = StyleOf(c);
        // Only the first of a run of options gets WS_GROUP. With edits and push buttons starting
        // groups of their own, the arrow keys move among the options alone.
        if (c.kind == ControlKind::RadioButton && (row == 0 || kControls[row - 1].kind != ControlKind::RadioButton))
            style |= WS_GROUP; // the options are one group, from the first
        const DWORD exStyle = c.kind == ControlKind::Edit ? WS_EX_CLIENTEDGE : 0;
        const std::wstring caption = WideFromUtf8(c.caption);
        // Made at design size; ApplyDpi scales it and sets its font afterwards. The child ID is
        // the row offset by kFirstControlId, which OnCommand maps back to the row.
        HWND control = ::CreateWindowExW(exStyle, ClassOf(c.kind), caption.c_str(), style, c.left, c.top, c.width,
                                         c.height, hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId(row))),
                                         instance, nullptr);
        if (control == nullptr)
            throw std::runtime_error("the control " + std::string(c.name) + ": " + ErrorText(::GetLastError()));
        ::SetWindowLongPtrW(control, GWLP_USERDATA, c.tag); // the option's Tag, read by the command
        if (c.kind != ControlKind::Label) // a label is read as its text
            DescribeToScreenReaders(control, {WideFromUtf8(form::AccessibleName(c)), WideFromUtf8(c.description),
                                              RoleOf(c.kind)});
        if (!c.enabled) {
            ::EnableWindow(control, FALSE);
            // Only a disabled edit gets the subclass, which draws nothing of its own while the
            // control is enabled.
            if (c.kind == ControlKind::Edit)
                DrawGreyedTextLegibly(control);
        }
        controls_[row] = control;
    }
}

void TfrmVermada::ApplyDpi(unsigned dpi)
{
    // GetDpiForWindow gives 0 for an invalid window, and 0 falls back to the design DPI.
    dpi_ = dpi != 0 ? dpi : kDesignDpi;
    // The old font is deleted only after every control has been handed the new one, so none is
    // left drawing with a deleted font.
    HFONT old = font_;
    font_ = DesignFont(fontFace_, ScaleForDpi(kFontHeight, dpi_));
    for (std::size_t row = 0; row < kControlCount; ++row) {
        const form::Control& c = kControls[row];
        if (c.kind == ControlKind::Label) {
            // Labels are sized to their text rather than scaled straight from the design.
            LayOutLabel(row);
            continue;
        }
        ::SetWindowPos(controls_[row], nullptr, ScaleForDpi(c.left, dpi_), ScaleForDpi(c.top, dpi_),
                       ScaleForDpi(c.width, dpi_), ScaleForDpi(c.height, dpi_), SWP_NOZORDER | SWP_NOACTIVATE);
        ::SendMessageW(controls_[row], WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    }
    if (old != nullptr)
        ::DeleteObject(old);
    // The result's own font follows from the new size.
    ShowResult(TextOf(Control("edResult")));
}

// Sized to its text in the font the system gave, from its designed place;
// in a smaller font where the text would not fit its room whole.
void TfrmVermada::LayOutLabel(std::size_t row)
{
    const form::Control& c = kControls[row];
    HWND label = controls_[row];
    const std::wstring text = TextOf(label);
    const bool wraps = form::WrapsItsText(c);
    const window::Rect designed{ScaleForDpi(c.left, dpi_), ScaleForDpi(c.top, dpi_), ScaleForDpi(c.width, dpi_),
                                ScaleForDpi(c.height, dpi_)};
    // Sizes are negative character heights. fullSize marks the design font, so font_ itself is
    // measured and used as it is.
    const int fullSize = -ScaleForDpi(kFontHeight, dpi_);
    const std::optional<int> wrapWidth = wraps ? std::optional<int>(designed.width) : std::nullopt;
    auto measure = [&](int size) {
        // Every size other than the full one gets a font made for the measurement and deleted
        // straight after it, whatever size FitLabel asks about.
        HFONT font = size == fullSize ? font_ : SmallerFont(fontFace_, size, label);
        const window::TextExtent extent = MeasureLabelText(label, font, text, wrapWidth);
        if (font != font_)
            ::DeleteObject(font);
        return extent;
    };
    const window::LabelLayout layout =
        window::FitLabel(designed, wraps, ScaleForDpi(window::RightEdgeOf(c), dpi_), fullSize, measure);
    // The chosen smaller size is created again to keep; the fonts used to measure are already
    // gone.
    HFONT smaller = layout.fontSize == fullSize ? nullptr : SmallerFont(fontFace_, layout.fontSize, label);
    ::SetWindowPos(label, nullptr, layout.box.left, layout.box.top, layout.box.width, layout.box.height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    ::SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(smaller != nullptr ? smaller : font_), TRUE);
    // The previous smaller font is deleted only after the label has been given the new one.
    DeleteFont(labelFonts_[row]);
    labelFonts_[row] = smaller;
}

// In the design font, or a smaller one where the text would not fit, so
// that no digit is cut off.
void TfrmVermada::ShowResult(const std::wstring& text)
{
    HWND result = Control("edResult");
    const int fullSize = -ScaleForDpi(kFontHeight, dpi_);
    int size = fullSize;
    RECT room{};
    ::SendMessageW(result, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
    // Without a DC no width can be measured, and the design font stays.
    if (HDC dc = ::GetDC(result); dc != nullptr) {
        auto width = [&](int candidate) {
            HFONT font = candidate == fullSize ? font_ : DesignFont(fontFace_, -candidate);
            HGDIOBJ before = ::SelectObject(dc, font);
            SIZE extent{};
            ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
            ::SelectObject(dc, before);
            if (font != font_)
                ::DeleteObject(font);
            return static_cast<int>(extent.cx);
        };
        // Two pixels of the formatting rectangle are kept spare: a room 200 wide is passed on as
        // 198.
        size = window::LargestFittingSize(fullSize, room.right - room.left - 2, width);
        ::ReleaseDC(result, dc);
    }
    HFONT smaller = size == fullSize ? nullptr : DesignFont(fontFace_, -size);
    HFONT chosen = smaller != nullptr ? smaller : font_;
    ::SendMessageW(result, WM_SETFONT, reinterpret_cast<WPARAM>(chosen), FALSE);
    DeleteFont(resultFont_);
    resultFont_ = smaller;
    ::SetWindowTextW(result, text.c_str());
}

// The checked option is the group's only tab stop, however it got checked.
void TfrmVermada::KeepCheckedOptionTheTabStop()
{
    for (HWND control : controls_)
        if (IsOption(control)) {
            const LONG style = ::GetWindowLongW(control, GWL_STYLE);
            const bool checked = ::SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
            // The checked option gains WS_TABSTOP and every unchecked one loses it. The style is
            // written only where it changes.
            const LONG wanted = checked ? style | WS_TABSTOP : style & ~WS_TABSTOP;
            if (wanted != style)
                ::SetWindowLongW(control, GWL_STYLE, wanted);
        }
}

// Read at start and on each change of the regional settings, so each calculation uses the
// separator current at that moment.
void TfrmVermada::ReadDecimalSeparator() { decimalSeparator_ = separators_(); }

bool TfrmVermada::PreTranslateMessage(MSG& msg)
{
    // Only messages for the window or one of its children are filtered; the others go on to
    // TranslateMessage and dispatch.
    if (hwnd_ == nullptr || (msg.hwnd != hwnd_ && !::IsChild(hwnd_, msg.hwnd)))
        return false;
    // Tab is caught before the dialog manager moves the focus, so the group's tab stop is the
    // checked option at the moment of the move.
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB)
        KeepCheckedOptionTheTabStop();
    // With no other option to step to, the dialog manager's arrow step
    // clicks the focused option itself: a second check beside a disabled one.
    if (msg.message == WM_KEYDOWN && IsOption(msg.hwnd) &&
        (msg.wParam == VK_UP || msg.wParam == VK_DOWN || msg.wParam == VK_LEFT || msg.wParam == VK_RIGHT) &&
        ::GetNextDlgGroupItem(hwnd_, msg.hwnd, msg.wParam == VK_UP || msg.wParam == VK_LEFT) == msg.hwnd)
        return true;
    // Ctrl+C: a selection in a field copies itself, else the result.
    if (msg.message == WM_KEYDOWN && msg.wParam == 'C' && (::GetKeyState(VK_CONTROL) & 0x8000) != 0 &&
        (::GetKeyState(VK_MENU) & 0x8000) == 0 && !HasSelectedText(::GetFocus())) {
        // GetKeyState reads the keys' state as of this message, with the high bit set for a key
        // that is down. Ctrl+Alt+C, which is AltGr on some layouts, is left alone.
        CopyResult();
        return true;
    }
    // IsDialogMessageW handles Tab, the arrows, Enter and Escape, turning the last two into IDOK
    // and IDCANCEL commands. True means it consumed the message.
    return ::IsDialogMessageW(hwnd_, &msg) != FALSE;
}

void TfrmVermada::btnCalculateClick()
{
    // Any option on the window takes part, the first checked one in
    // creation order wins.
    int periodsPerYear = 0;
    for (HWND child = ::GetWindow(hwnd_, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
        if (IsOption(child) && ::SendMessageW(child, BM_GETCHECK, 0, 0) == BST_CHECKED) {
            // The tag stored at creation. With no option checked, 0 periods per year go to the
            // calculation.
            periodsPerYear = static_cast<int>(::GetWindowLongPtrW(child, GWLP_USERDATA));
            break;
        }

    // The three fields and the message box live only for this calculation, with this window owning
    // any message shown.
    EditField principal(Control("edPrincipal")), rate(Control("edRate")), term(Control("edTerm"));
    ScreenMessageBox messages(hwnd_, title_);
    const window::CalculateOutcome outcome =
        window::CalculateInWindow({principal, rate, term}, periodsPerYear, messages, decimalSeparator_);
    const auto* shown = std::get_if<window::ShowResult>(&outcome);
    // An outcome without a result empties the field, an error report included.
    ShowResult(shown != nullptr ? WideFromUtf8(shown->text) : std::wstring());
    if (const auto* report = std::get_if<window::ReportError>(&outcome))
        ShowErrorReportText(hwnd_, title_, report->text);
}

void TfrmVermada::CopyResult()
{
    // An empty result copies nothing, and the clipboard keeps what it had.
    if (const std::wstring text = TextOf(Control("edResult")); !text.empty())
        CopyToClipboard(hwnd_, text);
}

// edResult is disabled and so gets no mouse input: a right-click on it
// reaches the window, which finds it by position.
bool TfrmVermada::ShowResultMenu(POINT screen)
{
    HWND result = Control("edResult");
    POINT client = screen;
    ::ScreenToClient(hwnd_, &client);
    // CWP_SKIPINVISIBLE without CWP_SKIPDISABLED still finds the disabled edit. A point on the
    // window itself yields the window, not the result.
    if (::ChildWindowFromPointEx(hwnd_, client, CWP_SKIPINVISIBLE) != result)
        return false;
    HMENU menu = ::CreatePopupMenu();
    // With no menu, the click is still taken as handled, so no other menu appears.
    if (menu == nullptr)
        return true;
    const UINT state = ::GetWindowTextLengthW(result) > 0 ? MF_ENABLED : MF_GRAYED;
    ::AppendMenuW(menu, MF_STRING | state, kCopyCommand, L"&Copy");
    // TPM_RETURNCMD returns the chosen ID, or 0 when the menu is dismissed, and TPM_NONOTIFY sends
    // no WM_COMMAND, so the choice is acted on here.
    const UINT chosen = static_cast<UINT>(::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                                           screen.x, screen.y, 0, hwnd_, nullptr));
    ::DestroyMenu(menu);
    if (chosen == kCopyCommand)
        CopyResult();
    return true;
}

void TfrmVermada::OnCommand(int id, int code)
{
    HWND button = Control("btnCalculate");
    // The dialog manager sends IDOK for Enter wherever the focus is, so Enter in an edit
    // calculates nothing.
    if (id == IDOK) {
        // Enter: the dialog manager's default command.  The window has no
        // default button: only the focused button takes it.
        if (::GetFocus() == button)
            btnCalculateClick();
        return;
    }
    if (id == IDCANCEL)
        return; // Escape: no cancel button either
    if (code != BN_CLICKED)
        return;
    // A click moves the check without any Tab, so every option click refreshes the tab stop.
    if (id == ::GetDlgCtrlID(button))
        btnCalculateClick();
    else if (const std::size_t row = RowOfControlId(id);
             row < kControlCount && kControls[row].kind == ControlKind::RadioButton)
        KeepCheckedOptionTheTabStop();
}

LRESULT CALLBACK TfrmVermada::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_NCCREATE is the first message to bring the create parameter. Messages before it, such as
    // WM_GETMINMAXINFO, find no object and go to DefWindowProcW.
    if (message == WM_NCCREATE) {
        auto* self = static_cast<TfrmVermada*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<TfrmVermada*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self == nullptr)
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    // No exception unwinds through the system's frames: any that the
    // command lets out is reported here, and the loop goes on.
    try {
        return self->HandleMessage(message, wParam, lParam);
    } catch (const std::exception& error) {
        ShowErrorReport(hwnd, self->title_, error.what());
    } catch (...) {
        ShowErrorReport(hwnd, self->title_, "Unknown error");
    }
    // After a report, the message counts as handled with 0.
    return 0;
}

LRESULT TfrmVermada::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        // The low word is the control ID and the high word the notification code.
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_ACTIVATE:
        // A plain window forgets its focus when it loses activation: keep
        // it, as a dialog does.
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = ::GetFocus();
            // Only a child's focus is remembered. When the focus was elsewhere, reactivation gives
            // it to the principal field.
            focusWhenInactive_ = ::IsChild(hwnd_, focus) ? focus : nullptr;
        } else if (focusWhenInactive_ != nullptr && ::IsWindow(focusWhenInactive_)) {
            ::SetFocus(focusWhenInactive_);
        } else {
            ::SetFocus(Control("edPrincipal"));
        }
        return 0;
    case WM_CONTEXTMENU:
        // Anywhere else, the system's (the caption's system menu).
        if (ShowResultMenu({static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}))
            return 0;
        // Passed on to DefWindowProcW, which shows the system's menu.
        break;
    case WM_SETTINGCHANGE:
        // "intl" names the regional settings, so the separator is read again for later
        // calculations.
        if (lParam != 0 && ::lstrcmpW(reinterpret_cast<const wchar_t*>(lParam), L"intl") == 0)
            ReadDecimalSeparator();
        break;
    case WM_DPICHANGED: {
        // The rectangle is suggested for the new DPI. The window takes it before its controls are
        // rescaled to the DPI in the high word of wParam.
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        ::SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                       suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        ApplyDpi(HIWORD(wParam));
        return 0;
    }
    case WM_DESTROY:
        // Only the window WinMain runs ends the message loop when it is destroyed.
        if (quitOnClose_)
            ::PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        hwnd_ = nullptr;
        controls_.fill(nullptr);
        return 0;
    default:
        break;
    }
    return ::DefWindowProcW(hwnd_, message, wParam, lParam);
}

} // namespace vermada::win32
