// The real window, created in this process and driven with messages and
// the dialog manager, as a user's keys and clicks reach it.

#include "locale_cases.h"
#include "win32/application_title.h"
#include "win32/greyed_text.h"
#include "win32/result_field.h"
#include "win32/tfrm_vermada.h"
#include "os/wide_text.h"
#include "win32/window_geometry.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vermada::win32 {
namespace {

// Shorthand for the UTF-8 to UTF-16 conversion, used to build the expected message texts and the
// regional separators.
std::wstring W(std::string_view utf8) { return WideFromUtf8(utf8); }

// Decides which class and style checks ControlsStandAsDesigned makes for a row, and which rows the
// label-sizing and tab-group checks visit.
enum class Kind { Label, Edit, Option, Button };

// The form as designed, written out here: the controls in creation order
// (the order screen readers read them in), with their places and sizes at
// 96 DPI, captions, tags, tab order and enable states.
struct Designed {
    // The key that window_->Control looks a control up by; the table's order must match the
    // window's child order, or the creation-order test fails.
    const char* name;
    Kind kind;
    // Client coordinates and size in pixels at 96 DPI; the DPI tests scale each value with
    // ScaleForDpi before comparing.
    int left, top, width, height;
    const wchar_t* caption;
    // Read back from GWLP_USERDATA; for the options it is the number of instalments a year their
    // captions name: yearly 1, monthly 12, daily 365.
    LONG_PTR tag;
    // The numbered rows must run 0, 1, 2 … without gaps in table order; the creation-order test
    // checks each against the previous one.
    int tabOrder; // -1: none
    // Only edResult is false, so it is skipped by Tab.
    bool enabled;
};

// clang-format off
const Designed kDesigned[] = {
    {"Label1",        Kind::Label,   48,  22,  40, 13, L"Principal",                      0, -1, true },
    {"edPrincipal",   Kind::Edit,   104,  18, 105, 21, L"",                               0,  0, true },
    {"Label2",        Kind::Label,   16,  53,  81, 33, L"Nominal Annual Interest Rate",   0, -1, true },
    {"edRate",        Kind::Edit,   104,  59,  73, 21, L"",                               0,  1, true },
    {"Label4",        Kind::Label,  185,  63,   8, 13, L"%",                              0, -1, true },
    {"Label3",        Kind::Label,   29, 104,  63, 13, L"Term of Loan",                   0, -1, true },
    {"edTerm",        Kind::Edit,   104, 100,  57, 21, L"",                               0,  2, true },
    {"Label5",        Kind::Label,  176, 104,  25, 13, L"years",                          0, -1, true },
    {"Label7",        Kind::Label,   37, 349,  48, 13, L"Instalment",                     0, -1, true },
    {"edResult",      Kind::Edit,   101, 345, 121, 21, L"",                               0,  3, false},
    {"Label6",        Kind::Label,   86, 136,  81, 13, L"Instalment Period",              0, -1, true },
    {"RadioButton1",  Kind::Option,  24, 168,  90, 17, L"yearly",                         1,  4, true },
    {"RadioButton2",  Kind::Option,  24, 194,  90, 17, L"six monthly",                    2,  5, true },
    {"RadioButton3",  Kind::Option,  24, 220,  90, 17, L"four monthly",                   3,  6, true },
    {"RadioButton4",  Kind::Option,  24, 245,  90, 17, L"quarterly",                      4,  7, true },
    {"RadioButton5",  Kind::Option,  24, 269,  90, 17, L"bimonthly",                      6,  8, true },
    {"RadioButton6",  Kind::Option, 136, 168,  90, 17, L"monthly",                       12,  9, true },
    {"RadioButton7",  Kind::Option, 136, 195,  90, 17, L"twice monthly",                 24, 10, true },
    {"RadioButton8",  Kind::Option, 136, 220,  90, 17, L"fortnightly",                   26, 11, true },
    {"RadioButton9",  Kind::Option, 136, 246,  90, 17, L"weekly",                        52, 12, true },
    {"RadioButton10", Kind::Option, 136, 270,  90, 17, L"daily",                        365, 13, true },
    {"btnCalculate",  Kind::Button,  73, 304, 105, 25, L"Calculate Instalment",           0, 14, true },
};
// clang-format on

std::wstring TextOf(HWND window)
{
    // The length from GetWindowTextLengthW plus one leaves room for the terminator that
    // GetWindowTextW writes.
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    // Cut to the count actually copied, so no trailing nulls remain to make the text unequal to a
    // literal such as L"599.56".
    text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Used to tell message boxes (#32770) and Static, Edit and Button controls apart; a longer class
// name would be cut to 63 characters.
std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    return name;
}

// A message box as the user saw it.
struct Box {
    // The caption and the last non-empty static text of the box.
    std::wstring caption, text;
    // Whether any visible icon control of the box holds an icon.
    bool icon = false;
    // Visible buttons are counted and the last one's text kept, so {1, L"OK"} means a single OK
    // button.
    int buttons = 0;
    std::wstring button;
    // Defaults to true so that the expected boxes built by Entry and Report compare equal only
    // when Read found the box centred.
    bool centred = true; // in the middle of the work area, to a pixel
    // Every field takes part, so a box that differs only in icon or position fails the comparison.
    bool operator==(const Box&) const = default;
};

// Lets gtest print a Box, and vectors of them, when an EXPECT_EQ on closer.boxes fails.
std::ostream& operator<<(std::ostream& out, const Box& box)
{
    return out << '"' << Utf8FromWide(box.caption) << "\": \"" << Utf8FromWide(box.text) << "\" icon " << box.icon
               << ", " << box.buttons << " button(s) \"" << Utf8FromWide(box.button) << '"'
               << (box.centred ? ", centred" : ", not centred");
}

// An entry message is expected without an icon and a report with one; both have one OK button and
// are centred.
Box Entry(const char* text) { return {L"Vermada", W(text), false, 1, L"OK", true}; }
Box Report(const char* text) { return {L"Vermada", W(text), true, 1, L"OK", true}; }

// Compares centres through sums of opposite edges, so nothing is halved or rounded.
bool CentredOnItsWorkArea(HWND box)
{
    // Zeroed so that nothing is compared when GetWindowRect fails, because the function returns
    // false first.
    RECT frame{};
    MONITORINFO monitor{};
    // GetMonitorInfoW requires cbSize to be set before the call.
    monitor.cbSize = sizeof monitor;
    if (!::GetWindowRect(box, &frame) ||
        !::GetMonitorInfoW(::MonitorFromWindow(box, MONITOR_DEFAULTTONEAREST), &monitor))
        return false;
    // The work area leaves out the taskbar, so a box is judged against the part of the screen
    // windows may use.
    const RECT& work = monitor.rcWork;
    // A difference of 2 in the sums is one pixel between centres: on a work area 0..1024, a
    // 300-pixel box at left 362 sums to 1024 and at 363 to 1026, and both pass; at 364 it fails.
    return std::abs((frame.left + frame.right) - (work.left + work.right)) <= 2 &&
           std::abs((frame.top + frame.bottom) - (work.top + work.bottom)) <= 2;
}

// Reads each message box of this thread as it appears, then presses its
// OK button.
class BoxCloser {
public:
    // The hook is set for this thread only, so it sees only the boxes the window shows in the
    // test's own thread.
    BoxCloser() : hook_(::SetWindowsHookExW(WH_CBT, &BoxCloser::Hook, nullptr, ::GetCurrentThreadId()))
    {
        // The hook and timer callbacks are plain functions, so they reach the instance through
        // this static; only one closer can be live at a time.
        current_ = this;
    }
    // Unhooks before clearing current_, so no hook call finds a destroyed instance.
    ~BoxCloser()
    {
        ::UnhookWindowsHookEx(hook_);
        // A timer still pending after this point posts IDOK but records nothing.
        current_ = nullptr;
    }
    // A copy would unhook the same hook twice and clear current_ under the other.
    BoxCloser(const BoxCloser&) = delete;
    BoxCloser& operator=(const BoxCloser&) = delete;

    // Kept in the order the boxes appeared; tests compare the whole vector, so both count and
    // order matter.
    std::vector<Box> boxes;

private:
    // HCBT_ACTIVATE gives the window being activated in wParam; every other code is passed on
    // untouched.
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        // current_ is checked because the hook can still be called while the closer is being
        // destroyed.
        if (code == HCBT_ACTIVATE && current_ != nullptr) {
            HWND box = reinterpret_cast<HWND>(wParam);
            // last_ keeps a box that is activated again, for instance after focus returns to it,
            // from being read and closed twice.
            if (ClassOf(box) == L"#32770" && box != current_->last_) {
                current_->last_ = box;
                // Read once its modal loop runs: its controls come after
                // its activation.
                ::SetTimer(box, 1, 0, &BoxCloser::ReadAndClose);
            }
        }
        // Each hook code is passed on, so other hooks and the activation itself go ahead.
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

    // Runs from the box's own modal loop on a zero-delay timer; the timer is killed first so each
    // box is read only once.
    static void CALLBACK ReadAndClose(HWND box, UINT, UINT_PTR timer, DWORD)
    {
        ::KillTimer(box, timer);
        // The IDOK command is posted rather than sent, so the box ends in its own loop after this
        // callback has returned.
        if (current_ != nullptr)
            current_->boxes.push_back(Read(box));
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    }

    // Builds the Box from the box's visible children, in their window order.
    static Box Read(HWND box)
    {
        // Icon and button count start at none, so they come only from the children found.
        Box seen{TextOf(box), {}, false, 0, {}, CentredOnItsWorkArea(box)};
        // Walks the direct children in z-order with GW_CHILD, then GW_HWNDNEXT.
        for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
            // Hidden children are skipped so that controls the box does not show are not counted.
            if (!::IsWindowVisible(child))
                continue;
            const std::wstring name = ClassOf(child);
            const LONG style = ::GetWindowLongW(child, GWL_STYLE);
            // Static controls carry either the icon or the message text; an empty static is
            // ignored.
            if (::lstrcmpiW(name.c_str(), L"Static") == 0) {
                // Counted as an icon only if the icon control actually holds one, which
                // STM_GETICON reports as non-zero.
                if ((style & SS_TYPEMASK) == SS_ICON)
                    seen.icon = seen.icon || ::SendMessageW(child, STM_GETICON, 0, 0) != 0;
                else if (!TextOf(child).empty())
                    seen.text = TextOf(child);
            } else if (::lstrcmpiW(name.c_str(), L"Button") == 0) {
                // Each visible button raises the count; a box with more buttons than expected
                // fails the comparison.
                ++seen.buttons;
                seen.button = TextOf(child);
            }
        }
        // Returned as read; the caller appends it to boxes.
        return seen;
    }

    // Set by the constructor and cleared by the destructor.
    static inline BoxCloser* current_ = nullptr;
    // The handle that the destructor passes to UnhookWindowsHookEx.
    HHOOK hook_;
    // The last box a read was scheduled for.
    HWND last_ = nullptr;
};

// Creates the real window in the test thread and drives it with messages passed through the
// program's own PreTranslateMessage step.
class WindowTest : public ::testing::Test {
protected:
    // Runs once for all tests; the window's controls need the standard classes registered.
    static void SetUpTestSuite()
    {
        // The structure's size comes first, as the call requires.
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
        ::InitCommonControlsEx(&controls);
        // The program's apartment, as its main joins it.
        ASSERT_TRUE(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    }
    // Balances the CoInitializeEx of SetUpTestSuite after the last test.
    static void TearDownTestSuite() { ::CoUninitialize(); }

    // Every test starts from a new window at the default title that does not quit when closed;
    // tests that need a quit recreate it with true.
    void SetUp() override { Recreate(L"Vermada", false); }
    // separators and fontFace are passed on to the window's constructor; the defaults are an empty
    // source and an empty face.
    void Recreate(const std::wstring& title, bool quitOnClose, TfrmVermada::SeparatorSource separators = {},
                  const std::wstring& fontFace = {})
    {
        // The old window is destroyed first and its remaining messages dispatched, so they cannot
        // reach or disturb the new one.
        window_.reset();
        // Dispatches the old window's last messages through Dispatch while window_ is empty.
        Pump();
        // Built with this module's instance; the new window starts with its own state.
        window_ = std::make_unique<TfrmVermada>(::GetModuleHandleW(nullptr), title, quitOnClose,
                                                std::move(separators), fontFace);
        // Handles what creation posted, so the focus and checks the tests read are settled.
        Pump();
    }
    // Destroys the window before the next test's SetUp, so no window outlives its test.
    void TearDown() override
    {
        // Reset first, so Pump sends the destruction's messages straight through.
        window_.reset();
        Pump();
    }

    // Looks the control up by its design name through the window object.
    HWND Control(std::string_view name) const { return window_->Control(name); }
    std::wstring Text(std::string_view name) const { return TextOf(Control(name)); }
    // Sends WM_SETTEXT directly: the field's text changes without any key or character message.
    void SetText(std::string_view name, const std::wstring& text)
    {
        ::SendMessageW(Control(name), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    // Only BST_CHECKED counts; an indeterminate state reads as unchecked.
    bool Checked(std::string_view name) const
    {
        // Sent, so the answer comes back before the call returns.
        return ::SendMessageW(Control(name), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    // BM_CLICK has the button act as if clicked, so the parent is notified as with the mouse, and
    // the button takes the focus as the arrow-key test relies on.
    void Click(std::string_view name)
    {
        ::SendMessageW(Control(name), BM_CLICK, 0, 0);
        // Message boxes the click opens run and are closed within the send by a BoxCloser; Pump
        // then dispatches what the click posted.
        Pump();
    }
    // Names the focused control by its design name so a failure shows which one; "(none)" when no
    // window has the focus, "(other)" for any window outside the table.
    std::string Focus() const
    {
        // GetFocus sees only this thread's focus, which is where the window lives.
        const HWND focus = ::GetFocus();
        for (const Designed& c : kDesigned)
            if (Control(c.name) == focus)
                return std::string(c.name);
        // Reached only after no row matched.
        return focus == nullptr ? "(none)" : "(other)";
    }

    // A key pressed and released on the focused control, through the
    // program's own message loop step.
    void Key(WPARAM key, bool shift = false)
    {
        // Shift is set in the thread's key state so the handlers that read it see it pressed while
        // the messages are dispatched.
        BYTE state[256];
        ::GetKeyboardState(state);
        // The earlier Shift state is restored afterwards, so a later key press is not shifted.
        BYTE saved = state[VK_SHIFT];
        // 0x80 is the down bit of a key-state byte.
        state[VK_SHIFT] = shift ? 0x80 : 0;
        ::SetKeyboardState(state);
        // Key down, then key up, both to the control that has the focus when each is built.
        for (const UINT message : {WM_KEYDOWN, WM_KEYUP}) {
            // The key-up lParam sets the previous-state and transition bits with a repeat count of
            // 1; the key-down has only the repeat count.
            MSG msg{::GetFocus(), message, key, message == WM_KEYDOWN ? 1 : static_cast<LPARAM>(0xC0000001), 0, {}};
            // Dispatch lets PreTranslateMessage act first, as it would in the program's loop;
            // TranslateMessage posts any character the key makes.
            Dispatch(msg);
        }
        // Restored before pumping, so the posted character messages are handled with the earlier
        // Shift state.
        state[VK_SHIFT] = saved;
        ::SetKeyboardState(state);
        // Dispatches what the keys posted, such as characters and focus changes.
        Pump();
    }

    // Ctrl and a key on the focused control.
    void ControlKey(WPARAM key)
    {
        // The same steps as Key, with Ctrl held instead of Shift.
        BYTE state[256];
        ::GetKeyboardState(state);
        // Kept so the Ctrl state the thread had before is restored.
        const BYTE saved = state[VK_CONTROL];
        // Marks Ctrl as down for the whole press and release.
        state[VK_CONTROL] = 0x80;
        ::SetKeyboardState(state);
        // Down and up go to the focused control through Dispatch.
        for (const UINT message : {WM_KEYDOWN, WM_KEYUP}) {
            // The same lParam as in Key: repeat count 1, and for the release the previous-state
            // and transition bits.
            MSG msg{::GetFocus(), message, key, message == WM_KEYDOWN ? 1 : static_cast<LPARAM>(0xC0000001), 0, {}};
            // PreTranslateMessage sees the key first, as it would in the program's loop.
            Dispatch(msg);
        }
        // Restored before Pump, like Shift in Key.
        state[VK_CONTROL] = saved;
        ::SetKeyboardState(state);
        // Dispatches what the press posted.
        Pump();
    }
    // A character typed into the focused control.
    void Type(wchar_t character)
    {
        // A WM_CHAR with repeat count 1 and no key messages, so only the control's character
        // handling runs.
        MSG msg{::GetFocus(), WM_CHAR, character, 1, 0, {}};
        // Goes through PreTranslateMessage like any other message.
        Dispatch(msg);
        // Dispatches what the character posted.
        Pump();
    }
    // Makes the window act as on a real DPI change: the client area is the design's 252 by 380
    // scaled, grown by the frame for the window's styles, and suggested at (100, 50).
    void SetDpi(unsigned dpi)
    {
        // At 120 DPI the client area becomes 315 by 475, as the DpiScaling cases show.
        RECT frame{0, 0, ScaleForDpi(252, dpi), ScaleForDpi(380, dpi)};
        ::AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(::GetWindowLongW(window_->Handle(), GWL_STYLE)), FALSE,
                                   static_cast<DWORD>(::GetWindowLongW(window_->Handle(), GWL_EXSTYLE)), dpi);
        ::OffsetRect(&frame, 100 - frame.left, 50 - frame.top);
        ::SendMessageW(window_->Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&frame));
    }

    // The window gets the first look at each message; a true return means it was consumed and is
    // neither translated nor dispatched.
    void Dispatch(MSG& msg)
    {
        // After the window has been reset, messages go straight to the system, as they do while
        // the tests tear it down.
        if (window_ == nullptr || !window_->PreTranslateMessage(msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    // Drains the queue, including messages posted while it dispatches, and returns once it is
    // empty.
    void Pump()
    {
        // Filled by each PeekMessageW that takes a message.
        MSG msg;
        // PM_REMOVE takes each message out, so none is dispatched twice.
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            Dispatch(msg);
    }

    // Client coordinates of a control.
    RECT Place(std::string_view name) const
    {
        // Zeroed, so a missing control gives an empty rectangle.
        RECT r{};
        ::GetWindowRect(Control(name), &r);
        ::MapWindowPoints(HWND_DESKTOP, window_->Handle(), reinterpret_cast<POINT*>(&r), 2);
        // Also the frame the WM_RBUTTONUP coordinates are given in.
        return r;
    }

    // The fields are filled before the option is clicked, and Click pumps, so the form has handled
    // the option before the caller presses Calculate.
    void Enter(const wchar_t* principal, const wchar_t* rate, const wchar_t* term, std::string_view option)
    {
        // Each field gets its text by WM_SETTEXT, with no typing.
        SetText("edPrincipal", principal);
        SetText("edRate", rate);
        SetText("edTerm", term);
        // The option is clicked last.
        Click(option);
    }

    // Owns the window; reset destroys it and its controls.
    std::unique_ptr<TfrmVermada> window_;
};

// Each control's place, size, class, style, tag, enable state, visibility and starting text
// against the design table.
TEST_F(WindowTest, ControlsStandAsDesigned)
{
    // The table's numbers hold only at 96 DPI, so other checks would be meaningless if the window
    // started at another DPI.
    ASSERT_EQ(window_->Dpi(), 96u) << "the layout is checked at the design DPI";
    // One trace per control, so a failure names it.
    for (const Designed& c : kDesigned) {
        // Names the control in any failure message.
        SCOPED_TRACE(std::string(c.name));
        HWND control = Control(c.name);
        // A missing control stops the test, since the checks below need its handle.
        ASSERT_NE(control, nullptr);
        // Client coordinates, from Place.
        const RECT r = Place(c.name);
        EXPECT_EQ(r.left, c.left);
        EXPECT_EQ(r.top, c.top);
        EXPECT_EQ(r.right - r.left, c.width);
        EXPECT_EQ(r.bottom - r.top, c.height);
        // Only edResult is expected disabled.
        EXPECT_EQ(::IsWindowEnabled(control) != FALSE, c.enabled);
        // Every control must be visible at start.
        EXPECT_TRUE(::IsWindowVisible(control));
        // The option tags are what the calculation reads as instalments a year.
        EXPECT_EQ(::GetWindowLongPtrW(control, GWLP_USERDATA), c.tag);
        // The style word holds the type bits checked below.
        const LONG style = ::GetWindowLongW(control, GWL_STYLE);
        // The window class decides which type bits apply.
        const std::wstring name = ClassOf(control);
        // The fields start empty; the labels, options and button show their captions.
        EXPECT_EQ(Text(c.name), c.caption) << "fields empty at start";
        // Each kind has its class and type bits.
        switch (c.kind) {
        // Labels are Static controls.
        case Kind::Label:
            // Compared without case.
            EXPECT_EQ(::lstrcmpiW(name.c_str(), L"Static"), 0);
            // Label2's fixed box wraps its text; the others never need to.
            EXPECT_EQ(style & SS_TYPEMASK, std::string_view(c.name) == "Label2" ? SS_LEFT : SS_LEFTNOWORDWRAP);
            // Labels done.
            break;
        // Fields are Edit controls.
        case Kind::Edit:
            // Compared without case.
            EXPECT_EQ(::lstrcmpiW(name.c_str(), L"Edit"), 0);
            // Each field is single-line.
            EXPECT_EQ(style & ES_MULTILINE, 0);
            // Fields done.
            break;
        // Options are Button controls.
        case Kind::Option:
            // Compared without case.
            EXPECT_EQ(::lstrcmpiW(name.c_str(), L"Button"), 0);
            // Auto radio buttons check themselves when clicked and clear the others of their
            // group.
            EXPECT_EQ(style & BS_TYPEMASK, BS_AUTORADIOBUTTON);
            // Options done.
            break;
        // The Calculate button is a Button control as well.
        case Kind::Button:
            // Compared without case.
            EXPECT_EQ(::lstrcmpiW(name.c_str(), L"Button"), 0);
            // A plain push button, so Enter in a field does not press it
            // (EnterInAFieldAndEscapePressNothing).
            EXPECT_EQ(style & BS_TYPEMASK, BS_PUSHBUTTON) << "not a default button";
            // Calculate done.
            break;
        }
    }
}

// The dialog manager moves through children in their window order, so creation order is the tab
// order.
TEST_F(WindowTest, ControlsAreCreatedInTheDesignedOrderSoTabStopsComeInTabOrder)
{
    // The children in z-order, which for children created one after another is their creation
    // order.
    std::vector<HWND> children;
    for (HWND child = ::GetWindow(window_->Handle(), GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    // No control may be left out or added.
    ASSERT_EQ(children.size(), std::size(kDesigned));
    // Starts before 0, so the first numbered row must be 0.
    int lastTabOrder = -1;
    // Row and child compared one by one.
    for (std::size_t row = 0; row < children.size(); ++row) {
        // The design row at the same position.
        const Designed& c = kDesigned[row];
        // The child at this position must be the control of the same row.
        EXPECT_EQ(children[row], Control(c.name)) << c.name;
        // Rows without a tab stop are skipped.
        if (c.tabOrder >= 0) {
            // Each numbered row must be one past the previous one.
            EXPECT_EQ(c.tabOrder, lastTabOrder + 1) << c.name;
            // Becomes the number the next row follows.
            lastTabOrder = c.tabOrder;
        }
        // The dialog manager's groups: each field and the button its own,
        // the options one from the first.
        const bool group = (::GetWindowLongW(children[row], GWL_STYLE) & WS_GROUP) != 0;
        // Fields and the button each start a group.
        if (c.kind == Kind::Edit || c.kind == Kind::Button) {
            // Each field and the button start a group.
            EXPECT_TRUE(group) << c.name;
        } else if (c.kind == Kind::Option) {
            // Only the first option starts their group, so the arrow keys step through all ten as
            // one.
            EXPECT_EQ(group, std::string_view(c.name) == "RadioButton1") << c.name;
        }
    }
    // 15 tab stops, numbered 0 to 14.
    EXPECT_EQ(lastTabOrder, 14);
}

// Caption, styles, client size, placement, icon and background of the form.
TEST_F(WindowTest, IsAToolWindowWithOnlyACloseBoxAtTheDesignedPlace)
{
    // The form's own handle.
    HWND w = window_->Handle();
    // The form's caption.
    EXPECT_EQ(TextOf(w), L"Zorvan Loan Repayment Calculator");
    // The style word checked below.
    const LONG style = ::GetWindowLongW(w, GWL_STYLE);
    // The extended style word.
    const LONG exStyle = ::GetWindowLongW(w, GWL_EXSTYLE);
    // WS_CAPTION holds two bits, so both must be set.
    EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
    // The system menu gives the close box.
    EXPECT_TRUE(style & WS_SYSMENU);
    // No thick frame and no minimize or maximize box.
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) << "not resizable, only a close box";
    // The tool-window style keeps the form itself off the taskbar; the application window takes
    // its place there.
    EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
    // The client area is checked in pixels at 96 DPI.
    RECT client{};
    ::GetClientRect(w, &client);
    // The design's width.
    EXPECT_EQ(client.right, 252);
    // The design's height.
    EXPECT_EQ(client.bottom, 380);
    // The frame in screen coordinates, whose size is used below.
    RECT frame{};
    ::GetWindowRect(w, &frame);
    // The work area of the form's monitor.
    MONITORINFO monitor{};
    // Required before GetMonitorInfoW.
    monitor.cbSize = sizeof monitor;
    // The test stops without a monitor.
    ASSERT_TRUE(::GetMonitorInfoW(::MonitorFromWindow(w, MONITOR_DEFAULTTONEAREST), &monitor));
    // The part of the screen windows may use.
    const RECT& work = monitor.rcWork;
    // The expected place is the design's frame position, (456, 246), passed through
    // PlaceFrameWithin with the work area, so the check also holds on a screen too small for it.
    const PixelRect expected = PlaceFrameWithin({456, 246, frame.right - frame.left, frame.bottom - frame.top},
                                                {work.left, work.top, work.right - work.left, work.bottom - work.top});
    // The left edge of the place found.
    EXPECT_EQ(frame.left, expected.left);
    // The top edge of the place found.
    EXPECT_EQ(frame.top, expected.top);
    // The class must carry an icon.
    EXPECT_NE(::GetClassLongPtrW(w, GCLP_HICON), 0) << "the program's icon";
    // COLOR_BTNFACE + 1 is the system-colour brush value for the button face colour.
    EXPECT_EQ(static_cast<HBRUSH>(reinterpret_cast<HBRUSH>(::GetClassLongPtrW(w, GCLP_HBRBACKGROUND))),
              reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
}

// Every control uses the design font at the design size.
TEST_F(WindowTest, UsesTheDesignFontAtTheDesignDpi)
{
    // Each control of the table.
    for (const Designed& c : kDesigned) {
        // The font the control was given.
        HFONT font = reinterpret_cast<HFONT>(::SendMessageW(Control(c.name), WM_GETFONT, 0, 0));
        // A control without a set font stops the test.
        ASSERT_NE(font, nullptr) << c.name;
        // Read back from the font.
        LOGFONTW logical{};
        ::GetObjectW(font, sizeof logical, &logical);
        // A negative height asks for the character height, here 11 pixels at 96 DPI, not the cell
        // height.
        EXPECT_EQ(logical.lfHeight, -11) << c.name;
        // The face as asked, not as substituted.
        EXPECT_STREQ(logical.lfFaceName, L"MS Sans Serif") << c.name;
    }
}

// The window's state before any input.
TEST_F(WindowTest, StartsEmptyWithYearlyAndTheFocusInPrincipal)
{
    // The focus starts in the first field.
    EXPECT_EQ(Focus(), "edPrincipal");
    // Checks every option.
    for (const Designed& c : kDesigned) {
        // Only the options have a check.
        if (c.kind == Kind::Option) {
            // Exactly one option, RadioButton1, is checked at start.
            EXPECT_EQ(Checked(c.name), std::string_view(c.name) == "RadioButton1") << c.name;
        }
    }
    // Checked apart from its style, because a read-only field would still be enabled.
    EXPECT_FALSE(::IsWindowEnabled(Control("edResult"))) << "disabled, not only read-only";
}

// What a screen reader hears of a control, asked as a reader asks: the
// client object the control hands out.
struct Heard {
    // The accessible name, description and role of one object.
    std::wstring name, description;
    // 0 when no role is answered or it is not a number.
    LONG role = 0;
    // All three are compared together.
    bool operator==(const Heard&) const = default;
};

// Lets gtest print a Heard when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Heard& heard)
{
    // Name and description quoted, then the role number.
    return out << '"' << Utf8FromWide(heard.name) << "\" \"" << Utf8FromWide(heard.description) << "\" role "
               << heard.role;
}

// Takes ownership of the BSTR: copies it by SysStringLen and frees it; a null BSTR gives an empty
// string.
std::wstring Take(BSTR text)
{
    // The length comes from the BSTR itself, not from a terminating null.
    std::wstring taken = text != nullptr ? std::wstring(text, ::SysStringLen(text)) : std::wstring();
    ::SysFreeString(text);
    // The copy stays after the BSTR has been freed.
    return taken;
}

// The client object a screen reader is given for the control; the caller releases it; nullptr when
// none is handed out.
IAccessible* AccessibleOf(HWND control)
{
    // Stays null when the call fails.
    IAccessible* object = nullptr;
    if (FAILED(::AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                            reinterpret_cast<void**>(&object))))
        return nullptr;
    // The reference the caller must release.
    return object;
}

// Asks about the object itself rather than one of its children; a VT_I4 needs no clearing.
VARIANT Self()
{
    // Only vt and lVal are set, which is all a VT_I4 uses.
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    // Returned by value for each call.
    return self;
}

// A part whose call fails stays empty or 0 instead of failing the whole read.
Heard Hear(IAccessible* object)
{
    // Defaults: empty strings and role 0.
    Heard heard;
    // Start as null, so Take gets null when no text comes back.
    BSTR text = nullptr;
    // The name, taken only on success.
    if (SUCCEEDED(object->get_accName(Self(), &text)))
        heard.name = Take(text);
    // Reset so that a failing description call hands Take no stale pointer.
    text = nullptr;
    // The description, taken only on success.
    if (SUCCEEDED(object->get_accDescription(Self(), &text)))
        heard.description = Take(text);
    // Initialised before the call so that VariantClear is valid even if the call fails.
    VARIANT role;
    ::VariantInit(&role);
    // Only a numeric role is kept.
    if (SUCCEEDED(object->get_accRole(Self(), &role)) && role.vt == VT_I4)
        heard.role = role.lVal;
    ::VariantClear(&role);
    // The parts answered, the rest at their defaults.
    return heard;
}

// The state bits of the object itself, or -1 when they are not answered as a number.
LONG StateOf(IAccessible* object)
{
    // Initialised before the call.
    VARIANT state;
    ::VariantInit(&state);
    // Success requires a numeric state.
    const bool ok = SUCCEEDED(object->get_accState(Self(), &state)) && state.vt == VT_I4;
    // The state bits, or -1.
    return ok ? state.lVal : -1;
}

// The object's value; "(none)" when the call fails, apart from an empty value.
std::wstring ValueOf(IAccessible* object)
{
    // Starts as null.
    BSTR value = nullptr;
    // The value taken on success.
    return SUCCEEDED(object->get_accValue(Self(), &value)) ? Take(value) : L"(none)";
}

// The names come from the labels and the descriptions from the text next to a field or the option
// group's caption: edTerm is heard "in years" while Label5 reads "years".
TEST_F(WindowTest, ScreenReadersHearTheNamesAndDescriptionsOfTheQtWindow)
{
    // For each control: name, description and role.
    const std::pair<const char*, Heard> cases[] = {
        {"edPrincipal", {L"Principal", L"", ROLE_SYSTEM_TEXT}},
        {"edRate", {L"Nominal Annual Interest Rate", L"in %", ROLE_SYSTEM_TEXT}},
        {"edTerm", {L"Term of Loan", L"in years", ROLE_SYSTEM_TEXT}},
        {"edResult", {L"Instalment", L"", ROLE_SYSTEM_TEXT}},
        {"RadioButton1", {L"yearly", L"Instalment Period", ROLE_SYSTEM_RADIOBUTTON}},
        {"RadioButton2", {L"six monthly", L"Instalment Period", ROLE_SYSTEM_RADIOBUTTON}},
        {"RadioButton3", {L"four monthly", L"Instalment Period", ROLE_SYSTEM_RADIOBUTTON}},
        {"RadioButton4", {L"quarterly", L"Instalment Period", ROLE_SYSTEM_RADIOBUTTON}},
        {"RadioButton5", {L"bimonthly", L"Instalment Period", ROLE_SYSTEM_RADIOBUTTON}},
        {"RadioButton6", {L"monthly", L"Instalment Period", ROLE_SYSTEM_RADIOBUTTON}},
        {"RadioButton7", {L"twice monthly", L"Instalment Period", ROLE_SYSTEM_RADIOBUTTON}},
        {"RadioButton8", {L"fortnightly", L"Instalment Period", ROLE_SYSTEM_RADIOBUTTON}},
        {"RadioButton9", {L"weekly", L"Instalment Period", ROLE_SYSTEM_RADIOBUTTON}},
        {"RadioButton10", {L"daily", L"Instalment Period", ROLE_SYSTEM_RADIOBUTTON}},
        {"btnCalculate", {L"Calculate Instalment", L"", ROLE_SYSTEM_PUSHBUTTON}},
    };
    // Each object is released before the next; a null one stops the test first.
    for (const auto& [name, expected] : cases) {
        // Names the control in failures.
        SCOPED_TRACE(name);
        // Asked as a reader asks, through the client object.
        IAccessible* object = AccessibleOf(Control(name));
        // No object, no comparison.
        ASSERT_NE(object, nullptr);
        // Name, description and role at once.
        EXPECT_EQ(Hear(object), expected);
        // Releases the reference AccessibleOf handed out.
        object->Release();
    }
}

// The values and states the system reports must still come back, and the held objects must answer
// after the window is gone.
TEST_F(WindowTest, TheAccessibleObjectsStillAnswerForTheSystemAndOutliveTheirControls)
{
    // 100000 at 6 % over 30 years, monthly.
    Enter(L"100000", L"6", L"30", "RadioButton6");
    // Gives 599.56 in edResult.
    Click("btnCalculate");
    // The result field's object.
    IAccessible* result = AccessibleOf(Control("edResult"));
    // The checked option's object.
    IAccessible* monthly = AccessibleOf(Control("RadioButton6"));
    // The unchecked option's object.
    IAccessible* yearly = AccessibleOf(Control("RadioButton1"));
    // Every object must be there before it is used.
    ASSERT_NE(result, nullptr);
    // The checked option's object must be there.
    ASSERT_NE(monthly, nullptr);
    // The unchecked option's object must be there.
    ASSERT_NE(yearly, nullptr);
    // The value is the field's text.
    EXPECT_EQ(ValueOf(result), L"599.56");
    // The disabled field must be reported as unavailable.
    EXPECT_NE(StateOf(result) & STATE_SYSTEM_UNAVAILABLE, 0) << "edResult is disabled";
    // The checked option reports its check.
    EXPECT_NE(StateOf(monthly) & STATE_SYSTEM_CHECKED, 0);
    // The unchecked option does not.
    EXPECT_EQ(StateOf(yearly) & STATE_SYSTEM_CHECKED, 0);
    // Filled by WindowFromAccessibleObject.
    HWND control = nullptr;
    // The object must map back to its own control.
    EXPECT_EQ(::WindowFromAccessibleObject(result, &control), S_OK);
    // The handle must be edResult's.
    EXPECT_EQ(control, Control("edResult"));

    // A reader may hold an object longer than the window lives.
    window_.reset();
    // Dispatches the destruction's messages before the held objects are asked.
    Pump();
    // The name must still be given with the control destroyed.
    EXPECT_EQ(Hear(monthly).name, L"monthly");
    // The description must still be given as well.
    EXPECT_EQ(Hear(monthly).description, L"Instalment Period");
    // Each of the three references the test took is released at the end.
    for (IAccessible* object : {result, monthly, yearly})
        object->Release();
}

// Tab visits the three fields, only the checked option, and the button, then wraps; edResult,
// being disabled, is never visited.
TEST_F(WindowTest, TabVisitsTheFieldsTheCheckedOptionAndTheButton)
{
    // One case per option checked before.
    struct Case {
        // The option checked before the round.
        const char* option; // checked before
        // The controls each Tab from edPrincipal reaches, in order.
        std::vector<std::string> forward;
    };
    // The checked option's place among the options does not change where Tab stops.
    const Case cases[] = {
        {"RadioButton1", {"edRate", "edTerm", "RadioButton1", "btnCalculate", "edPrincipal"}},
        {"RadioButton6", {"edRate", "edTerm", "RadioButton6", "btnCalculate", "edPrincipal"}},
        {"RadioButton10", {"edRate", "edTerm", "RadioButton10", "btnCalculate", "edPrincipal"}},
    };
    // One round per case.
    for (const Case& c : cases) {
        // Names the case in failures.
        SCOPED_TRACE(c.option);
        ::SendMessageW(Control(c.option), BM_CLICK, 0, 0);
        ::SetFocus(Control("edPrincipal"));
        // Forward, one Tab per entry.
        for (const std::string& next : c.forward) {
            // Tab from the current focus.
            Key(VK_TAB);
            // Each Tab must land on the next entry.
            EXPECT_EQ(Focus(), next);
        }
        // The last entry is skipped because the focus is already there: from edPrincipal Shift+Tab
        // reaches btnCalculate, then the option, edTerm and edRate.
        for (auto it = c.forward.rbegin() + 1; it != c.forward.rend(); ++it) {
            // Shift+Tab from the current focus.
            Key(VK_TAB, true);
            // Each Shift+Tab must land on the previous entry.
            EXPECT_EQ(Focus(), *it) << "Shift+Tab";
        }
        // One more Shift+Tab, from edRate, closes the circle.
        Key(VK_TAB, true);
        // Back where the round began.
        EXPECT_EQ(Focus(), "edPrincipal");
    }
}

// The arrow keys follow the creation order, not the two columns, and each step checks the option
// reached and moves the only tab stop to it.
TEST_F(WindowTest, ArrowKeysStepThroughTheOptionsInOrderAndWrap)
{
    // One arrow key press.
    struct Case {
        // The option number to start from.
        int from;
        // The arrow key pressed.
        WPARAM key;
        // The option number the focus and check must move to.
        int to;
    };
    // 5 Down reaches 6 across the columns; 10 Down and Right wrap to 1, and 1 Up and Left wrap to
    // 10.
    const Case cases[] = {
        {1, VK_DOWN, 2}, {1, VK_RIGHT, 2}, {5, VK_DOWN, 6},  {6, VK_UP, 5},   {10, VK_DOWN, 1},
        {10, VK_RIGHT, 1}, {1, VK_UP, 10}, {1, VK_LEFT, 10}, {7, VK_LEFT, 6}, {9, VK_RIGHT, 10},
    };
    // One case at a time.
    for (const Case& c : cases) {
        // RadioButtonN names for the start and end option.
        const std::string from = "RadioButton" + std::to_string(c.from), to = "RadioButton" + std::to_string(c.to);
        // Names the option and key in failures.
        SCOPED_TRACE(from + " key " + std::to_string(c.key));
        // Checks and focuses the start option.
        Click(from);
        // The press must start from the clicked option.
        ASSERT_EQ(Focus(), from);
        // The arrow key on that option.
        Key(c.key);
        // The focus must move to the expected option.
        EXPECT_EQ(Focus(), to);
        // Exactly one option is checked and has WS_TABSTOP afterwards: the one reached.
        for (int i = 1; i <= 10; ++i) {
            // Each option's name in turn.
            const std::string name = "RadioButton" + std::to_string(i);
            // Only the option reached is checked.
            EXPECT_EQ(Checked(name), name == to) << name;
            // Only the option reached is a tab stop.
            EXPECT_EQ((::GetWindowLongW(Control(name), GWL_STYLE) & WS_TABSTOP) != 0, name == to)
                << name << ": the checked option is the only tab stop";
        }
    }
}

// With no other option to step to, an arrow key leaves the check where it
// is, even on a disabled option, and the focus on the unchecked one.
TEST_F(WindowTest, ArrowKeysWithNoOptionToStepToChangeNothing)
{
    // Hidden options are not stepped to, so only RadioButton1 and RadioButton2 remain, and
    // RadioButton2 is disabled next.
    for (int i = 3; i <= 10; ++i)
        ::ShowWindow(Control("RadioButton" + std::to_string(i)), SW_HIDE);
    // RadioButton2 is checked before it is disabled.
    Click("RadioButton2");
    ::EnableWindow(Control("RadioButton2"), FALSE);
    // Both directions.
    for (const WPARAM key : {VK_DOWN, VK_UP}) {
        // Names the key in failures.
        SCOPED_TRACE(key);
        ::SetFocus(Control("RadioButton1"));
        // Settles the focus change before the key.
        Pump();
        // The arrow key on RadioButton1.
        Key(key);
        // The focus stays on the unchecked option.
        EXPECT_EQ(Focus(), "RadioButton1");
        // RadioButton1 stays unchecked.
        EXPECT_FALSE(Checked("RadioButton1"));
        // The check stays on RadioButton2.
        EXPECT_TRUE(Checked("RadioButton2"));
    }
}

// Enter in a field does not calculate, and Escape does not close the window.
TEST_F(WindowTest, EnterInAFieldAndEscapePressNothing)
{
    // Any box shown in the test is recorded here.
    BoxCloser closer;
    // Inputs valid enough to give a result if Calculate were pressed.
    Enter(L"100000", L"6", L"30", "RadioButton6");
    // Each field and the checked option, with each of the two keys.
    for (const char* field : {"edPrincipal", "edRate", "edTerm", "RadioButton6"})
        for (const WPARAM key : {VK_RETURN, VK_ESCAPE}) {
            // Names the field and key in failures.
            SCOPED_TRACE(std::string(field) + " key " + std::to_string(key));
            ::SetFocus(Control(field));
            // The key on the focused field.
            Key(key);
            // Nothing was calculated.
            EXPECT_EQ(Text("edResult"), L"");
            // The focus stays in the field.
            EXPECT_EQ(Focus(), field);
            // The window still exists.
            EXPECT_TRUE(::IsWindow(window_->Handle()));
        }
    // With the principal empty, a press of Calculate would show an entry message, so the empty
    // list proves Escape on the button did not press it.
    SetText("edPrincipal", L"");
    ::SetFocus(Control("btnCalculate"));
    // Escape with the button focused.
    Key(VK_ESCAPE);
    // No box appeared.
    EXPECT_TRUE(closer.boxes.empty());
}

// Enter or Space on the focused Calculate button presses it.
TEST_F(WindowTest, EnterOrSpaceOnTheFocusedButtonPressesIt)
{
    // One round per key.
    for (const WPARAM key : {VK_RETURN, VK_SPACE}) {
        // Names the key in failures.
        SCOPED_TRACE(key);
        // Inputs that give 599.56.
        Enter(L"100000", L"6", L"30", "RadioButton6");
        // Cleared first, so the figure afterwards can only come from this press.
        SetText("edResult", L"");
        ::SetFocus(Control("btnCalculate"));
        // The key on the focused button.
        Key(key);
        // The press calculated.
        EXPECT_EQ(Text("edResult"), L"599.56");
    }
}

// Inputs, the boxes expected in order, where the focus must end, and the figure edResult must show
// afterwards.
struct EntryCase {
    // Texts for the three fields.
    const wchar_t *principal, *rate, *term;
    // The option to click.
    const char* option;
    // The boxes expected, in order.
    std::vector<Box> boxes;
    // The control that must have the focus afterwards.
    const char* focus;
    // The figure edResult must show.
    const wchar_t* result;
};

// A case with several boxes shows that checking goes on past a rejected field; the focus ends in
// the field of the last message, as when all three are empty and edTerm is focused.
TEST_F(WindowTest, EntryMessagesTheirCaptionsAndFocusMoves)
{
    // Blank text such as three spaces is answered like an empty field; a value too large for a
    // number, such as 1e5000, counts as invalid.
    const EntryCase cases[] = {
        {L"", L"", L"", "RadioButton1",
         {Entry("Enter please nonzero value for Principal"), Entry("Enter please nonzero value for Rate"),
          Entry("Enter please nonzero value for Term of Loan")},
         "edTerm", L""},
        {L"", L"12", L"1", "RadioButton6", {Entry("Enter please nonzero value for Principal")}, "edPrincipal",
         L"0.00"},
        {L"1000", L"abc", L"1", "RadioButton1", {Entry("Rate is invalid (enter digital value please).")}, "edRate",
         L""},
        {L"-1000", L"12", L"1", "RadioButton1", {Entry("Enter please positive value for Principal")},
         "edPrincipal", L"-1119.99"},
        {L"1000", L"12", L"   ", "RadioButton1", {Entry("Enter please nonzero value for Term of Loan")}, "edTerm",
         L""},
        {L"1000", L"-12", L"1e5000", "RadioButton1",
         {Entry("Enter please positive value for Rate"), Entry("Term of Loan is invalid (enter digital value please).")},
         "edTerm", L""},
    };
    // One case at a time.
    for (const EntryCase& c : cases) {
        // Names the three inputs in failures.
        SCOPED_TRACE(Utf8FromWide(std::wstring(c.principal) + L" / " + c.rate + L" / " + c.term));
        // A new closer per case, so each case sees only its own boxes.
        BoxCloser closer;
        // Fills the fields and clicks the option.
        Enter(c.principal, c.rate, c.term, c.option);
        // Presses Calculate; its boxes are read and closed.
        Click("btnCalculate");
        // Boxes compared in order.
        EXPECT_EQ(closer.boxes, c.boxes);
        // Where the focus ended.
        EXPECT_EQ(Focus(), c.focus);
        // The figure shown afterwards.
        EXPECT_EQ(Text("edResult"), c.result);
    }
}

// A fault the entry checks do not catch is shown with an icon, leaves the focus on the button and
// no figure, and the next run works as before.
TEST_F(WindowTest, ErrorsThatLeaveTheCommandReachTheErrorReportAndTheWindowGoesOn)
{
    // Each case would also fail a later entry check; only the report appears.
    const EntryCase cases[] = {
        {L"1e400", L"", L"", "RadioButton1", {Report("Floating point overflow.")}, "btnCalculate", L""},
        {L"1e19", L"abc", L"", "RadioButton1", {Report("Invalid floating point operation.")}, "btnCalculate", L""},
        {L"1000", L"1e309", L"", "RadioButton1", {Report("Floating point overflow.")}, "btnCalculate", L""},
    };
    // One case at a time.
    for (const EntryCase& c : cases) {
        // Names the principal in failures.
        SCOPED_TRACE(Utf8FromWide(c.principal));
        // A new closer per case.
        BoxCloser closer;
        // Inputs that give a figure first.
        Enter(L"1000", L"12", L"1", "RadioButton1");
        // A figure of 1120.00 now stands, so an empty field afterwards shows that the failed run
        // cleared it.
        Click("btnCalculate");
        // The figure must stand before the failing run.
        ASSERT_EQ(Text("edResult"), L"1120.00");
        // Inputs that make the run fail.
        Enter(c.principal, c.rate, c.term, c.option);
        // Presses Calculate on them.
        Click("btnCalculate");
        // Only the report, nothing for the later fields.
        EXPECT_EQ(closer.boxes, c.boxes) << "later fields are not read";
        // The focus stays on the button.
        EXPECT_EQ(Focus(), c.focus);
        // The field is empty again.
        EXPECT_EQ(Text("edResult"), c.result) << "no result, no figure";
        // The loop goes on: the next run calculates.
        Enter(L"100000", L"6", L"30", "RadioButton6");
        // The window still calculates after the report.
        Click("btnCalculate");
        // The figure of the normal run.
        EXPECT_EQ(Text("edResult"), L"599.56");
    }
}

// The checked option's tag decides the number of instalments in a year: one yearly instalment is
// principal plus a year's interest, 1000 at 12 % giving 1120.00.
TEST_F(WindowTest, ResultsOfTheOptionsTag)
{
    // Inputs, option and expected figure.
    struct Case {
        // Texts for the three fields.
        const wchar_t *principal, *rate, *term;
        // The option to click.
        const char* option;
        // The figure expected.
        const wchar_t* result;
    };
    // " 42 " shows that spaces around a number are accepted.
    const Case cases[] = {
        {L"100000", L"6", L"30", "RadioButton6", L"599.56"},
        {L"1000", L"12", L"1", "RadioButton1", L"1120.00"},
        {L"1000", L"10", L"1", "RadioButton10", L"2.88"},
        {L" 42 ", L"5", L"2", "RadioButton4", L"5.55"},
        {L"100000", L"6", L"30", "RadioButton9", L"138.27"},
    };
    // One case at a time.
    for (const Case& c : cases) {
        // Names the option in failures.
        SCOPED_TRACE(c.option);
        // Records any box the run shows.
        BoxCloser closer;
        // Fills the fields and clicks the option.
        Enter(c.principal, c.rate, c.term, c.option);
        // Presses Calculate.
        Click("btnCalculate");
        // The figure for the option's tag.
        EXPECT_EQ(Text("edResult"), c.result);
        // No box appeared.
        EXPECT_TRUE(closer.boxes.empty());
    }
}

// A run that produces no figure must empty the field instead of leaving the earlier one.
TEST_F(WindowTest, ARunWithoutResultClearsTheEarlierOne)
{
    // Records any box shown.
    BoxCloser closer;
    // Inputs that give a figure first.
    Enter(L"1000", L"12", L"1", "RadioButton1");
    // Presses Calculate.
    Click("btnCalculate");
    // The earlier figure stands.
    ASSERT_EQ(Text("edResult"), L"1120.00");
    // A zero rate passes the entry checks without a box but yields no figure.
    SetText("edRate", L"0");
    // Presses Calculate again.
    Click("btnCalculate");
    // The field is empty again.
    EXPECT_EQ(Text("edResult"), L"");
    EXPECT_TRUE(closer.boxes.empty()) << "an arithmetic fault is not reported";
}

// A figure wider than the field is shown in a smaller font so that all of it fits.
TEST_F(WindowTest, AResultTooWideForTheFieldIsShownWhole)
{
    // 900000000000 × (1 + 9) gives 9000000000000.00, 16 characters.
    Enter(L"900000000000", L"900", L"1", "RadioButton1");
    // Presses Calculate.
    Click("btnCalculate");
    // The figure as shown.
    const std::wstring text = Text("edResult");
    // More than 14 characters, so the design font would not fit it.
    ASSERT_GT(text.size(), 14u) << Utf8FromWide(text);
    // The result field.
    HWND result = Control("edResult");
    // The formatting rectangle the edit draws its text in.
    RECT room{};
    ::SendMessageW(result, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
    // A device context of the field, to measure the text in.
    HDC dc = ::GetDC(result);
    // The field's current font is selected, so the text is measured as drawn; the old object is
    // put back after.
    HGDIOBJ before = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(result, WM_GETFONT, 0, 0)));
    // The text's extent in that font.
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    ::SelectObject(dc, before);
    ::ReleaseDC(result, dc);
    // The whole figure fits the formatting rectangle.
    EXPECT_LE(size.cx, room.right - room.left) << Utf8FromWide(text);
    // A short one goes back to the design font.
    Enter(L"1000", L"12", L"1", "RadioButton1");
    // A short figure again.
    Click("btnCalculate");
    // Read back from the field's font.
    LOGFONTW logical{};
    ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(result, WM_GETFONT, 0, 0)), sizeof logical, &logical);
    // The design font's height is back.
    EXPECT_EQ(logical.lfHeight, -11);
}

// A DPI change scales every control's place and size, the font, and takes the suggested frame; the
// last step back to 96 restores the design.
TEST_F(WindowTest, ADpiChangeScalesTheWindowTheControlsAndTheFont)
{
    // Four DPIs in turn, ending at the design's 96.
    for (const unsigned dpi : {120u, 144u, 192u, 96u}) {
        // Names the DPI in failures.
        SCOPED_TRACE(dpi);
        // The same suggested frame as SetDpi builds.
        RECT frame{0, 0, ScaleForDpi(252, dpi), ScaleForDpi(380, dpi)};
        ::AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(::GetWindowLongW(window_->Handle(), GWL_STYLE)), FALSE,
                                   static_cast<DWORD>(::GetWindowLongW(window_->Handle(), GWL_EXSTYLE)), dpi);
        ::OffsetRect(&frame, 100 - frame.left, 50 - frame.top);
        ::SendMessageW(window_->Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&frame));
        // The window reports the new DPI.
        EXPECT_EQ(window_->Dpi(), dpi);
        // Every control of the table.
        for (const Designed& c : kDesigned) {
            // In client coordinates.
            const RECT r = Place(c.name);
            // The left edge scaled.
            EXPECT_EQ(r.left, ScaleForDpi(c.left, dpi)) << c.name;
            // The top edge scaled.
            EXPECT_EQ(r.top, ScaleForDpi(c.top, dpi)) << c.name;
            if (c.kind == Kind::Label && std::string_view(c.name) != "Label2")
                continue; // sized to its text: LabelsAreSizedToTheirTextAtEveryDpiInAnyFont
            // Labels other than Label2 are skipped, as the comment says; the rest keep their
            // scaled size.
            EXPECT_EQ(r.right - r.left, ScaleForDpi(c.width, dpi)) << c.name;
            // The height scaled.
            EXPECT_EQ(r.bottom - r.top, ScaleForDpi(c.height, dpi)) << c.name;
        }
        // The font of a field, read back.
        LOGFONTW logical{};
        ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(Control("edPrincipal"), WM_GETFONT, 0, 0)),
                     sizeof logical, &logical);
        // At 120 DPI, -11 becomes -14, MulDiv rounding -13.75 away from zero.
        EXPECT_EQ(logical.lfHeight, ScaleForDpi(-11, dpi));
        // The form's frame on screen.
        RECT placed{};
        ::GetWindowRect(window_->Handle(), &placed);
        // The suggested left edge is taken.
        EXPECT_EQ(placed.left, 100);
        // The suggested width is taken.
        EXPECT_EQ(placed.right - placed.left, frame.right - frame.left) << "the suggested frame";
    }
}

// The extent of a label's text in the font it was given, as it draws it.
SIZE TextNeeds(HWND label, bool wraps)
{
    // The label's client box; its width bounds the wrapping label's lines.
    RECT box{};
    ::GetClientRect(label, &box);
    // The text as set.
    const std::wstring text = TextOf(label);
    // A device context of the label.
    HDC dc = ::GetDC(label);
    // The label's font is selected, and the old object put back after.
    HGDIOBJ before = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(label, WM_GETFONT, 0, 0)));
    // A zero width has DT_CALCRECT measure one line; the wrapping label gets its own width so that
    // the height grows with its lines.
    RECT need{0, 0, wraps ? box.right : 0, 0};
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &need,
                DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | (wraps ? DT_WORDBREAK : 0));
    ::SelectObject(dc, before);
    ::ReleaseDC(label, dc);
    // Width and height the text needs.
    return {need.right - need.left, need.bottom - need.top};
}

// For each face and DPI, every label must hold its text, keep its scaled place, stay inside the
// window and cover no field.
TEST_F(WindowTest, LabelsAreSizedToTheirTextAtEveryDpiInAnyFont)
{
    // The design's face, and faces the system has or substitutes for (as
    // where there is no "MS Sans Serif"), of other widths.
    for (const wchar_t* face : {L"", L"Tahoma", L"Courier", L"Vermada No Such Face"}) {
        // Names the face in failures.
        SCOPED_TRACE(Utf8FromWide(face));
        // An empty face keeps the design face; the others ask for a face by name.
        Recreate(L"Vermada", false, {}, face);
        {
            // A device context of Label1, to ask which face it was given.
            HDC dc = ::GetDC(Control("Label1"));
            // The label's font is selected before the face is asked.
            HGDIOBJ before = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(Control("Label1"), WM_GETFONT, 0, 0)));
            // Filled by GetTextFaceW with the face actually selected.
            wchar_t given[LF_FACESIZE] = {};
            ::GetTextFaceW(dc, LF_FACESIZE, given);
            ::SelectObject(dc, before);
            ::ReleaseDC(Control("Label1"), dc);
            // Prints the face asked for and the one given, so a run shows the substitutions.
            std::printf("asked for \"%s\", given \"%s\"\n", face[0] ? Utf8FromWide(face).c_str() : "MS Sans Serif",
                        Utf8FromWide(given).c_str());
        }
        // Each DPI in turn, from 96.
        for (const unsigned dpi : {96u, 120u, 144u, 192u}) {
            // Names the DPI in failures.
            SCOPED_TRACE(dpi);
            // The change as the system would send it.
            SetDpi(dpi);
            // The window must have taken the DPI.
            ASSERT_EQ(window_->Dpi(), dpi);
            // The right edge bounds the labels.
            RECT client{};
            ::GetClientRect(window_->Handle(), &client);
            // Every row of the table.
            for (const Designed& c : kDesigned) {
                // Only labels are checked.
                if (c.kind != Kind::Label)
                    continue;
                // Names the label in failures.
                SCOPED_TRACE(c.name);
                // Label2 keeps its fixed, scaled box and wraps; the others are sized to their
                // text.
                const bool wraps = std::string_view(c.name) == "Label2";
                // The label's box in client coordinates.
                const RECT r = Place(c.name);
                // The left edge scaled.
                EXPECT_EQ(r.left, ScaleForDpi(c.left, dpi));
                // The top edge scaled.
                EXPECT_EQ(r.top, ScaleForDpi(c.top, dpi));
                // Only Label2 has a box of its own.
                if (wraps) {
                    // Its width scaled.
                    EXPECT_EQ(r.right - r.left, ScaleForDpi(c.width, dpi)) << "its fixed box";
                    // Its height scaled.
                    EXPECT_EQ(r.bottom - r.top, ScaleForDpi(c.height, dpi)) << "its fixed box";
                }
                // What the text needs in the label's font.
                const SIZE need = TextNeeds(Control(c.name), wraps);
                // The text fits the width.
                EXPECT_LE(need.cx, r.right - r.left) << Utf8FromWide(TextOf(Control(c.name)));
                // The text fits the height.
                EXPECT_LE(need.cy, r.bottom - r.top) << Utf8FromWide(TextOf(Control(c.name)));
                // A text was measured.
                EXPECT_GT(need.cx, 0);
                // The label ends inside the client area.
                EXPECT_LE(r.right, client.right) << "within the window";
                // Every other control of the table.
                for (const Designed& other : kDesigned) {
                    // Filled when the two overlap.
                    RECT overlap{};
                    // The other control's box.
                    const RECT o = Place(other.name);
                    // Each label is checked against every edit.
                    if (other.kind == Kind::Edit) {
                        // No label lies over a field.
                        EXPECT_FALSE(::IntersectRect(&overlap, &r, &o)) << "over " << other.name;
                    }
                }
            }
        }
    }
}

// What the clipboard holds as text, or "(none)".
std::wstring ClipboardText()
{
    // Stays "(none)" when the clipboard holds no Unicode text.
    std::wstring text = L"(none)";
    // "(not opened)" shows that the clipboard could not be opened, for instance while another
    // window holds it.
    if (!::OpenClipboard(nullptr))
        return L"(not opened)";
    // The clipboard's Unicode text, if any.
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT); data != nullptr)
        if (const auto* chars = static_cast<const wchar_t*>(::GlobalLock(data)); chars != nullptr) {
            // Copied while the memory is locked.
            text = chars;
            ::GlobalUnlock(data);
        }
    ::CloseClipboard();
    // The text, or "(none)".
    return text;
}

// Puts a known text on the clipboard, so a test can tell whether a copy replaced it.
void PutOnClipboard(const std::wstring& text)
{
    // Without the clipboard the test stops.
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    // Movable memory, as the clipboard requires; the size includes the terminating null.
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    // The text with its terminator.
    std::memcpy(::GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    ::GlobalUnlock(memory);
    ::SetClipboardData(CF_UNICODETEXT, memory);
    ::CloseClipboard();
}

// A field the focus moves to after an entry message has its whole text selected, so the first
// character typed replaces it: "abc" becomes "Q".
TEST_F(WindowTest, AFieldFocusedAfterAnEntryMessageHasItsTextSelectedSoTypingReplacesIt)
{
    // Inputs and the field the focus must land in.
    const struct {
        // Texts for the three fields.
        const wchar_t *principal, *rate, *term;
        // The field named by the entry message.
        const char* focus;
    } cases[] = {
        {L"1000", L"abc", L"1", "edRate"},
        {L"-1000", L"12", L"1", "edPrincipal"},
        {L"1000", L"12", L"1x", "edTerm"},
    };
    // One case at a time.
    for (const auto& c : cases) {
        // Names the field in failures.
        SCOPED_TRACE(c.focus);
        // Closes the entry message.
        BoxCloser closer;
        // Inputs with one bad field.
        Enter(c.principal, c.rate, c.term, "RadioButton1");
        // Presses Calculate.
        Click("btnCalculate");
        // Exactly one entry message.
        ASSERT_EQ(closer.boxes.size(), 1u);
        // The focus is in the field it names.
        ASSERT_EQ(Focus(), c.focus);
        // One character typed into the focused field.
        Type(L'Q');
        // The field holds only that character.
        EXPECT_EQ(Text(c.focus), L"Q");
    }
}

// Ctrl+C copies the figure unless the focused field has a selection, which the field then copies
// itself.
TEST_F(WindowTest, CtrlCCopiesTheResultUnlessAFieldHasTextSelected)
{
    // Inputs that give 599.56.
    Enter(L"100000", L"6", L"30", "RadioButton6");
    // Presses Calculate.
    Click("btnCalculate");
    // The figure stands.
    ASSERT_EQ(Text("edResult"), L"599.56");
    // The focused control, its selection and what the clipboard must hold.
    const struct {
        // The control focused for the key.
        const char* focus;
        // Whether the field's whole text is selected.
        bool selectAll;
        // What the clipboard must hold.
        const wchar_t* copied;
    } cases[] = {
        {"edPrincipal", false, L"599.56"},
        {"edRate", true, L"6"},        // the field's own selection
        {"edPrincipal", true, L"100000"},
        {"edTerm", false, L"599.56"},
        {"RadioButton6", false, L"599.56"},
        {"btnCalculate", false, L"599.56"},
    };
    // One case at a time.
    for (const auto& c : cases) {
        // Names the control and selection in failures.
        SCOPED_TRACE(std::string(c.focus) + (c.selectAll ? " selected" : ""));
        // A known text first, so a copy shows as a change.
        PutOnClipboard(L"before");
        ::SetFocus(Control(c.focus));
        // The field names start with 'e'; EM_SETSEL 0, -1 selects all, 0, 0 leaves an empty
        // selection.
        if (c.focus[0] == 'e') // a field: its selection as the case has it
            ::SendMessageW(Control(c.focus), EM_SETSEL, 0, c.selectAll ? -1 : 0);
        // Ctrl+C on the focused control.
        ControlKey('C');
        // What was copied.
        EXPECT_EQ(ClipboardText(), c.copied);
        // The focus stays where it was.
        EXPECT_EQ(Focus(), c.focus);
    }
    // No result: the clipboard keeps what it had.
    SetText("edRate", L"0");
    // Presses Calculate with a zero rate.
    Click("btnCalculate");
    // No figure stands.
    ASSERT_EQ(Text("edResult"), L"");
    // A known text first.
    PutOnClipboard(L"before");
    ::SetFocus(Control("btnCalculate"));
    // Ctrl+C with no figure.
    ControlKey('C');
    // The clipboard keeps what it had.
    EXPECT_EQ(ClipboardText(), L"before");
}

// Reads the popup menu of this thread as it appears, then chooses its
// first item with the keyboard.
class MenuChooser {
public:
    // A thread timer without a window fires every 10 ms, also inside the popup menu's modal loop,
    // which dispatches it.
    MenuChooser() : timer_(::SetTimer(nullptr, 0, 10, &MenuChooser::Look)) { current_ = this; }
    // The timer stops with the chooser.
    ~MenuChooser()
    {
        ::KillTimer(nullptr, timer_);
        // A tick already queued finds no chooser and does nothing.
        current_ = nullptr;
    }
    // A copy would kill the same timer twice.
    MenuChooser(const MenuChooser&) = delete;
    // Assignment would do the same.
    MenuChooser& operator=(const MenuChooser&) = delete;

    // The item texts, in menu order, as first read.
    std::vector<std::wstring> items;
    // Whether each item was enabled, in the same order.
    std::vector<bool> enabled;

private:
    // Each tick looks for a visible popup menu of class #32768; none means nothing to do yet.
    static void CALLBACK Look(HWND, UINT, UINT_PTR, DWORD)
    {
        // The popup menu window, if one is open.
        HWND popup = ::FindWindowW(L"#32768", nullptr);
        // Nothing to do without a chooser or a visible popup.
        if (current_ == nullptr || popup == nullptr || !::IsWindowVisible(popup))
            return;
        // Items are read only once; a popup still open on a later tick, or a second one, is closed
        // with Escape.
        if (!current_->items.empty()) { // still open: nothing was chosen
            ::PostMessageW(popup, WM_KEYDOWN, VK_ESCAPE, 0);
            // Done for this tick.
            return;
        }
        // The menu the popup window shows.
        auto menu = reinterpret_cast<HMENU>(::SendMessageW(popup, 0x01E1 /* MN_GETHMENU */, 0, 0));
        // Every item, by position.
        for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
            // Item texts longer than 63 characters are cut.
            wchar_t text[64] = {};
            ::GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
            // The item's text.
            current_->items.emplace_back(text);
            // An item counts as enabled when MF_GRAYED is clear.
            current_->enabled.push_back((::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED) == 0);
        }
        ::PostMessageW(popup, WM_KEYDOWN, VK_DOWN, 0);
        ::PostMessageW(popup, WM_KEYDOWN, VK_RETURN, 0);
    }

    // Set by the constructor and cleared by the destructor.
    static inline MenuChooser* current_ = nullptr;
    // The id SetTimer returned, needed to kill a timer that has no window.
    UINT_PTR timer_;
};

// A right-click on the disabled result field reaches the form, which offers one enabled item whose
// choice copies the figure.
TEST_F(WindowTest, ARightClickOnTheResultOffersCopyAndTheFieldStaysDisabled)
{
    // Inputs that give 599.56.
    Enter(L"100000", L"6", L"30", "RadioButton6");
    // Presses Calculate.
    Click("btnCalculate");
    // The figure stands.
    ASSERT_EQ(Text("edResult"), L"599.56");
    // A known text first.
    PutOnClipboard(L"before");
    // The result field's box in client coordinates, the frame WM_RBUTTONUP's point uses.
    const RECT r = Place("edResult");
    {
        // Reads and chooses the menu while it is open.
        MenuChooser chooser;
        // As the system has it: the disabled field's click goes to the window.
        ::SendMessageW(window_->Handle(), WM_RBUTTONUP, 0, MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
        // Settles what the choice posted.
        Pump();
        // A single item, "&Copy".
        EXPECT_EQ(chooser.items, std::vector<std::wstring>{L"&Copy"});
        // The item is enabled.
        EXPECT_EQ(chooser.enabled, std::vector<bool>{true});
    }
    // Choosing it copied the figure.
    EXPECT_EQ(ClipboardText(), L"599.56");
    // Elsewhere on the window, no menu of the result.
    PutOnClipboard(L"before");
    {
        // Closes any menu shown.
        MenuChooser chooser;
        ::SendMessageW(window_->Handle(), WM_RBUTTONUP, 0, MAKELPARAM(r.left - 60, r.top - 20));
        // Settles the click.
        Pump();
        // No menu was shown.
        EXPECT_TRUE(chooser.items.empty());
    }
    // The clipboard keeps its text.
    EXPECT_EQ(ClipboardText(), L"before");
    // The result field.
    HWND result = Control("edResult");
    // Still disabled.
    EXPECT_FALSE(::IsWindowEnabled(result));
    // The click did not focus the field.
    EXPECT_NE(::GetFocus(), result);
    ::SetFocus(Control("edTerm"));
    // Tab from edTerm.
    Key(VK_TAB);
    // The checked option comes next.
    EXPECT_EQ(Focus(), "RadioButton6") << "edResult is not in the tab order";
}

// A separate application window with the title and the icons stands for the program on the taskbar
// and passes activation and closing on to the form.
TEST_F(WindowTest, AnApplicationWindowWithTheTitleAndIconOwnsItForTheTaskbar)
{
    // Two titles in turn, each on a new window.
    for (const wchar_t* title : {L"Vermada", L"Loan.calc"}) {
        // Names the title in failures.
        SCOPED_TRACE(Utf8FromWide(title));
        // Recreated so that closing ends the program.
        Recreate(title, true);
        // The form and the application window.
        HWND form = window_->Handle(), application = window_->ApplicationHandle();
        // The application window exists.
        ASSERT_TRUE(::IsWindow(application));
        // Its caption is the title.
        EXPECT_EQ(TextOf(application), title);
        // The taskbar lists a visible unowned window that is no tool window.
        EXPECT_TRUE(::IsWindowVisible(application));
        // It has no owner.
        EXPECT_EQ(::GetWindow(application, GW_OWNER), nullptr);
        // The extended style word.
        const LONG applicationExStyle = ::GetWindowLongW(application, GWL_EXSTYLE);
        // WS_EX_APPWINDOW is set.
        EXPECT_TRUE(applicationExStyle & WS_EX_APPWINDOW);
        // It is no tool window.
        EXPECT_FALSE(applicationExStyle & WS_EX_TOOLWINDOW);
        // The class gives a big icon.
        EXPECT_NE(::GetClassLongPtrW(application, GCLP_HICON), 0) << "big icon";
        // The class gives a small icon.
        EXPECT_NE(::GetClassLongPtrW(application, GCLP_HICONSM), 0) << "small icon";
        // Its frame on screen.
        RECT frame{};
        ::GetWindowRect(application, &frame);
        // It has no width on screen.
        EXPECT_EQ(frame.right - frame.left, 0) << "nothing of it on the screen";
        // The form is owned by the application window.
        EXPECT_EQ(::GetWindow(form, GW_OWNER), application);
        // The form is a tool window.
        EXPECT_TRUE(::GetWindowLongW(form, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
        // The form is active at start.
        EXPECT_EQ(::GetActiveWindow(), form) << "the form, not the application window, is active";
        // Activated from the taskbar: the form takes it.
        ::SetActiveWindow(application);
        // Settles the activation.
        Pump();
        // Activation passes to the form.
        EXPECT_EQ(::GetActiveWindow(), form);
        // The focus goes to the first field.
        EXPECT_EQ(Focus(), "edPrincipal");
    }
    // Closed from the taskbar: the form closes and the program ends.
    ::PostMessageW(window_->ApplicationHandle(), WM_CLOSE, 0, 0);
    // Each message taken from the queue.
    MSG msg{};
    // Set once WM_QUIT is taken.
    bool quit = false;
    // Pumps by hand instead of through Pump, because WM_QUIT must be seen here and not dispatched;
    // up to 100 rounds allow for messages posted in stages.
    for (int i = 0; i < 100 && !quit; ++i)
        while (!quit && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            if (msg.message == WM_QUIT)
                quit = true;
            else
                Dispatch(msg);
    // Closing must end the message loop.
    EXPECT_TRUE(quit) << "closing ends the message loop";
    // The form has been destroyed.
    EXPECT_EQ(window_->Handle(), nullptr);
}

// Closing the form asks the loop to quit and destroys the application window with it.
TEST_F(WindowTest, ClosingTheFormEndsTheProgramAndTakesTheApplicationWindowAlong)
{
    // Recreated so that closing ends the program.
    Recreate(L"Vermada", true);
    // Kept to check that it goes too.
    HWND application = window_->ApplicationHandle();
    ::SendMessageW(window_->Handle(), WM_CLOSE, 0, 0);
    // Filled by the peek.
    MSG msg{};
    // Closing posts WM_QUIT; the filter takes it alone off the queue.
    EXPECT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    // Destroys what is left of the form object.
    window_.reset();
    // The application window is gone.
    EXPECT_FALSE(::IsWindow(application));
}

// The result as drawn, read back from a bitmap: its darkest pixel against
// the field's background.
struct DrawnText {
    // background is the colour of the top-left pixel, taken as the field's background; darkest
    // starts there too.
    COLORREF background = 0, darkest = 0;
    // Counts every pixel whose colour differs from the background.
    int inked = 0;     // pixels not of the background
    // -1 until a pixel is found.
    int firstInked = -1; // their leftmost column
};

// Has the edit paint its client area, background included, into a memory bitmap, and scans every
// pixel.
DrawnText Render(HWND edit)
{
    // The bitmap gets the client area's size.
    RECT client{};
    ::GetClientRect(edit, &client);
    // The header of a 32-bit bitmap.
    BITMAPINFO info{};
    // The negative height makes the bitmap top-down, so row y starts at y × width in the pixel
    // array.
    info.bmiHeader = {sizeof info.bmiHeader, client.right, -client.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    // Set by CreateDIBSection to the bitmap's pixels.
    void* bits = nullptr;
    // Screen context, needed only to create the bitmap and its memory context.
    HDC screen = ::GetDC(nullptr);
    // The memory context the edit paints into.
    HDC dc = ::CreateCompatibleDC(screen);
    // The bitmap the pixels are read from.
    HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ::ReleaseDC(nullptr, screen);
    // The bitmap is selected so the edit paints into it; the old object is put back after.
    HGDIOBJ before = ::SelectObject(dc, bitmap);
    ::SendMessageW(edit, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    ::GdiFlush();
    // The pixels as 32-bit words.
    const auto* pixels = static_cast<const DWORD*>(bits);
    // Reads the pixel at (x, y) as a colour.
    auto at = [&](int x, int y) {
        // Row-major, top-down.
        const DWORD p = pixels[y * client.right + x];
        // A 32-bit pixel holds red in bits 16 to 23 and blue in 0 to 7, the reverse of a COLORREF,
        // so the bytes are reordered.
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    };
    // Counts start at zero.
    DrawnText drawn;
    // The darkest colour starts at the background.
    drawn.background = drawn.darkest = at(0, 0);
    // Every pixel of the client area.
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x) {
            // Each pixel's colour.
            const COLORREF c = at(x, y);
            // Background pixels are skipped.
            if (c == drawn.background)
                continue;
            // Another drawn pixel.
            ++drawn.inked;
            // The leftmost drawn column so far.
            if (drawn.firstInked < 0 || x < drawn.firstInked)
                drawn.firstInked = x;
            // Compared by relative luminance, so the darkest colour is found whatever its hue.
            if (RelativeLuminance(c) < RelativeLuminance(drawn.darkest))
                drawn.darkest = c;
        }
    ::SelectObject(dc, before);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    // The counts and colours found.
    return drawn;
}

// The disabled field's text, short or in the smaller font, must be drawn in the chosen legible
// colour on the face colour, at the edit's own left margin.
TEST_F(WindowTest, TheGreyedResultIsDrawnLegiblyWhereTheEditDrawsIt)
{
    // The result field.
    HWND result = Control("edResult");
    // The second principal gives 1008000000000.00, the figure that needs the smaller font.
    for (const auto& [principal, text] :
         {std::pair{L"1000", L"1120.00"}, {L"900000000000", L"1008000000000.00"}}) {
        // Names the figure in failures.
        SCOPED_TRACE(Utf8FromWide(text));
        // Inputs for the figure.
        Enter(principal, L"12", L"1", "RadioButton1");
        // Presses Calculate.
        Click("btnCalculate");
        // The figure stands.
        ASSERT_EQ(Text("edResult"), text);
        // The field is disabled.
        ASSERT_FALSE(::IsWindowEnabled(result));
        // The field as drawn.
        const DrawnText drawn = Render(result);
        // More than 20 drawn pixels: some text was drawn.
        EXPECT_GT(drawn.inked, 20) << "the text is drawn";
        // Between the darkest drawn colour and the background.
        const double contrast = ContrastRatio(drawn.darkest, drawn.background);
        // The contrast reaches the legible threshold.
        EXPECT_GE(contrast, kLegibleContrast) << "text " << std::hex << drawn.darkest << " on " << drawn.background;
        // The colours the window chose for the field.
        const TextColours colours = GreyedTextColours(result);
        // The drawn background is the chosen one.
        EXPECT_EQ(drawn.background, colours.background);
        // The darkest drawn colour is the chosen text colour.
        EXPECT_EQ(drawn.darkest, colours.text) << "solid strokes are in the chosen colour";
        // The background is the system's button face.
        EXPECT_EQ(colours.background, ::GetSysColor(COLOR_BTNFACE)) << "a disabled edit's background";
        // The formatting rectangle of the edit.
        RECT room{};
        ::SendMessageW(result, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
        // The first drawn column starts at the formatting rectangle's left edge.
        EXPECT_GE(drawn.firstInked, room.left) << "left-aligned in the edit's own margins";
        // It starts no more than 2 pixels further right.
        EXPECT_LE(drawn.firstInked, room.left + 2);
        // Prints the contrast beside that of the system's grey text on the same background, for
        // comparison.
        std::printf("edResult \"%s\": text #%06lx on #%06lx, %.2f:1 (the system's grey #%06lx: %.2f:1)\n",
                    Utf8FromWide(text).c_str(), static_cast<unsigned long>(drawn.darkest),
                    static_cast<unsigned long>(drawn.background), contrast,
                    static_cast<unsigned long>(::GetSysColor(COLOR_GRAYTEXT)),
                    ContrastRatio(::GetSysColor(COLOR_GRAYTEXT), drawn.background));
    }
    // No result, nothing drawn.
    SetText("edRate", L"0");
    // With a zero rate the field is emptied.
    Click("btnCalculate");
    // Nothing is drawn.
    EXPECT_EQ(Render(result).inked, 0);
}

// LegibleGreyedText keeps a colour that is legible already and otherwise moves it only until it
// is.
TEST(GreyedText, StandsAtLeastFourAndAHalfToOneAsCloseToTheGreyAsThatAllows)
{
    // A text colour and its background.
    struct Case {
        // The two colours.
        COLORREF text, background;
    };
    // Light and dark backgrounds, and a tinted colour.
    const Case cases[] = {
        {RGB(128, 128, 128), RGB(240, 240, 240)}, // too faint: darkened
        {RGB(109, 109, 109), RGB(192, 192, 192)},
        {RGB(160, 160, 160), RGB(255, 255, 255)},
        {RGB(0, 0, 0), RGB(240, 240, 240)},       // legible already: kept
        {RGB(128, 128, 128), RGB(32, 32, 32)},    // a dark theme: lightened
        {RGB(0, 128, 0), RGB(240, 240, 240)},     // a tinted grey keeps its tint
    };
    // One case at a time.
    for (const Case& c : cases) {
        // The colour chosen.
        const COLORREF chosen = LegibleGreyedText(c.text, c.background);
        // Names the colours in failures.
        SCOPED_TRACE(testing::Message() << std::hex << c.text << " on " << c.background << " gives " << chosen);
        // The chosen colour is legible.
        EXPECT_GE(ContrastRatio(chosen, c.background), kLegibleContrast);
        // Kept when legible already.
        if (ContrastRatio(c.text, c.background) >= kLegibleContrast)
            EXPECT_EQ(chosen, c.text);
        else
            EXPECT_LT(ContrastRatio(chosen, c.background), kLegibleContrast + 0.15) << "no darker than needed";
    }
    // Black on white, 21:1.
    EXPECT_DOUBLE_EQ(ContrastRatio(RGB(0, 0, 0), RGB(255, 255, 255)), 21.0);
    // #767676 on white, about 4.54:1.
    EXPECT_NEAR(ContrastRatio(RGB(0x76, 0x76, 0x76), RGB(255, 255, 255)), 4.54, 0.01);
    // A colour on itself, 1:1.
    EXPECT_DOUBLE_EQ(ContrastRatio(RGB(10, 20, 30), RGB(10, 20, 30)), 1.0);
}

// The decimal separator is read once at start and again only when a WM_SETTINGCHANGE names the
// "intl" area exactly.
TEST_F(WindowTest, TheDecimalSeparatorIsReadAgainWhenTheRegionalSettingsChange)
{
    // The separator the source answers with.
    std::string separator = ".";
    // How many times the window read it.
    int reads = 0;
    // The lambda holds separator by reference, so a later change is what the next read returns.
    Recreate(L"Vermada", false, [&] {
        // Counts each read.
        ++reads;
        // The current separator.
        return separator;
    });
    // Read once, at creation.
    ASSERT_EQ(reads, 1) << "read at start";
    // Records the entry messages.
    BoxCloser closer;
    // A one-year yearly run with the given rate; returns the figure.
    auto rateWith = [&](const wchar_t* rate) {
        // Fills the fields and clicks the option.
        Enter(L"1000", rate, L"1", "RadioButton1");
        // Presses Calculate.
        Click("btnCalculate");
        // The figure shown.
        return Text("edResult");
    };
    // 1000 at 12.5 % for one year gives 1125.00.
    EXPECT_EQ(rateWith(L"12.5"), L"1125.00");
    // The source now answers with a comma.
    separator = ",";
    // One WM_SETTINGCHANGE to send.
    struct Change {
        // The message's wParam.
        WPARAM wParam;
        // The area named in lParam.
        const wchar_t* area; // nullptr: none named
        // Whether the separator must be read again.
        bool reread;
    };
    // "intlx" is not reread, so the area is matched as a whole, not as a prefix.
    const Change changes[] = {
        {0, L"Policy", false}, {SPI_SETNONCLIENTMETRICS, nullptr, false}, {0, L"intlx", false},
        {0, L"WindowMetrics", false}, {0, L"intl", true},
    };
    // One change at a time.
    for (const Change& c : changes) {
        // Names the area in failures.
        SCOPED_TRACE(c.area ? Utf8FromWide(c.area) : "(none)");
        // Reads before the message.
        const int before = reads;
        ::SendMessageW(window_->Handle(), WM_SETTINGCHANGE, c.wParam, reinterpret_cast<LPARAM>(c.area));
        // Read again only where expected.
        EXPECT_EQ(reads, before + (c.reread ? 1 : 0));
    }
    // Only the two runs below are to be counted.
    closer.boxes.clear();
    // The comma is taken.
    EXPECT_EQ(rateWith(L"12,5"), L"1125.00") << "the new separator";
    // The point is no longer a separator.
    EXPECT_EQ(rateWith(L"12.5"), L"");
    // The point gives one entry message.
    EXPECT_EQ(closer.boxes, std::vector<Box>{Entry("Rate is invalid (enter digital value please).")});
}

// Run once more per locale of the regional-settings table (ctest sets
// LC_ALL; Wine derives the regional settings from it).
TEST_F(WindowTest, ResultsWithTheRegionalSettingsSeparator)
{
    // The locale ctest set for this run.
    const char* locale = std::getenv("LC_ALL");
    // Skipped without a locale.
    if (locale == nullptr)
        GTEST_SKIP() << "run with LC_ALL set to a locale of the regional-settings table";
    // The table of locales and their separators.
    const auto& table = testing_support::kRegionalSettingsCases;
    // The row of this run's locale.
    const auto row = std::find_if(std::begin(table), std::end(table),
                                  [&](const auto& r) { return std::string(r.locale) == locale; });
    // The locale must be in the table.
    ASSERT_NE(row, std::end(table)) << locale << " is not in the table";
    // The other separator is whichever of comma and point the locale does not use.
    const std::wstring own = W(row->separator), other = own == L"," ? L"." : L",";
    // Inputs, expected figure and boxes.
    struct Case {
        // Texts for the three fields.
        std::wstring principal, rate, term;
        // The option to click.
        const char* option;
        // The figure expected.
        std::wstring result;
        // The boxes expected.
        std::vector<Box> boxes;
    };
    // 7.25 % gives 1072.50; the other separator gives no figure and one entry message.
    const Case cases[] = {
        {L"1000", L"12" + own + L"5", L"1", "RadioButton1", L"1125.00", {}},
        {L"100000", L"6", L"30", "RadioButton6", L"599.56", {}},
        {L"1000", L"12" + other + L"5", L"1", "RadioButton1", L"",
         {Entry("Rate is invalid (enter digital value please).")}},
        {L"1000", L"7" + own + L"25", L"1", "RadioButton1", L"1072.50", {}},
    };
    // One case at a time.
    for (const Case& c : cases) {
        // Names the three inputs in failures.
        SCOPED_TRACE(Utf8FromWide(c.principal + L" / " + c.rate + L" / " + c.term));
        // A new closer per case.
        BoxCloser closer;
        // Fills the fields and clicks the option.
        Enter(c.principal.c_str(), c.rate.c_str(), c.term.c_str(), c.option);
        // Presses Calculate.
        Click("btnCalculate");
        // The figure expected.
        EXPECT_EQ(Text("edResult"), c.result);
        // The boxes expected.
        EXPECT_EQ(closer.boxes, c.boxes);
    }
}

// ScaleForDpi must give exactly MulDiv's result, which rounds halves away from zero: 90 at 120 DPI
// is 112.5 and becomes 113, and -1 at 144 DPI is -1.5 and becomes -2.
TEST(DpiScaling, ScalesFromTheDesignDpiRoundingAsMulDiv)
{
    // A value, a DPI and its scaled result.
    struct Case {
        // The value at 96 DPI.
        int value;
        // The target DPI.
        unsigned dpi;
        // The scaled value expected.
        int scaled;
    };
    // The values the window uses, among them the client size, the font height and control sizes.
    const Case cases[] = {
        {252, 96, 252}, {380, 96, 380}, {-11, 96, -11},   {252, 120, 315}, {380, 120, 475}, {-11, 120, -14},
        {13, 120, 16},  {90, 120, 113}, {252, 144, 378},  {-11, 144, -17}, {17, 144, 26},   {21, 144, 32},
        {252, 192, 504}, {-11, 192, -22}, {0, 144, 0},    {1, 144, 2},     {-1, 144, -2},
    };
    // One case at a time.
    for (const Case& c : cases) {
        // The expected value.
        EXPECT_EQ(ScaleForDpi(c.value, c.dpi), c.scaled) << c.value << " at " << c.dpi;
        // The same as MulDiv.
        EXPECT_EQ(ScaleForDpi(c.value, c.dpi), ::MulDiv(c.value, static_cast<int>(c.dpi), 96));
    }
}

// The frame moves back only as far as needed to lie within the work area; a frame larger than the
// work area is put at its top-left corner.
TEST(PlaceFrameWithin, MovesTheFrameBackAsLittleAsNeeded)
{
    // Frame and work area given, and the place expected.
    struct Case {
        // Rectangles as left, top, width, height.
        PixelRect frame, work, placed;
    };
    // On 800 by 600 the bottom edge 645 moves up to 600, so the top is 600 - 399 = 201; on 640 by
    // 480 the left becomes 640 - 258 = 382 and the top 81.
    const Case cases[] = {
        {{456, 246, 258, 399}, {0, 0, 1024, 768}, {456, 246, 258, 399}},
        {{456, 246, 258, 399}, {0, 0, 800, 600}, {456, 201, 258, 399}},
        {{456, 246, 258, 399}, {0, 0, 640, 480}, {382, 81, 258, 399}},
        {{456, 246, 258, 399}, {500, 300, 1024, 768}, {500, 300, 258, 399}},
        {{456, 246, 258, 399}, {0, 0, 200, 300}, {0, 0, 258, 399}}, // too large: top left in view
        {{456, 246, 258, 399}, {0, 40, 1024, 560}, {456, 201, 258, 399}}, // a taskbar on top
    };
    // One case at a time.
    for (const Case& c : cases)
        EXPECT_EQ(PlaceFrameWithin(c.frame, c.work), c.placed)
            << c.work.left << "," << c.work.top << " " << c.work.width << "x" << c.work.height;
}

// The title is the file name without its last extension, lower-cased after the first character,
// which is kept as it is.
TEST(ApplicationTitle, IsTheFileNameWithoutItsExtensionLowerCasedButTheFirstCharacter)
{
    // A path and the title it gives.
    struct Case {
        // The two strings.
        const wchar_t *path, *title;
    };
    // "Loan.Calc.exe" loses only ".exe"; in "C:/x.y/Calc" the dot of the folder is no extension;
    // "ÄRGER" shows that letters beyond ASCII are lower-cased too.
    const Case cases[] = {
        {L"C:\\Program Files\\Vermada\\Vermada.exe", L"Vermada"},
        {L"Z:\\build\\Loan.Calc.exe", L"Loan.calc"},
        {L"C:\\x\\VERMADA.EXE", L"Vermada"},
        {L"C:\\x\\vermada.exe", L"vermada"},
        {L"C:/x.y/Calc", L"Calc"},
        {L"C:\\x.y\\ÄRGER.exe", L"Ärger"},
        {L"Vermada.exe", L"Vermada"},
    };
    // One case at a time.
    for (const Case& c : cases)
        EXPECT_EQ(ApplicationTitle(c.path), c.title) << Utf8FromWide(c.path);
}

} // namespace
} // namespace vermada::win32
