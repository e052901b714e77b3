#pragma once
// The calculator form, for every window alike: the window, and its
// controls in creation order with their places and sizes at the design
// DPI.  The creation order is also the order a screen reader reads the
// native window in, so each label stands right before the field it names;
// the tab stops come in tab order.  The options take their captions and
// tags from the engine's periods, which the command line shares.

#include "calc/periods.h"

#include <cstddef>
#include <iterator>
#include <string_view>

namespace vermada::form {

enum class ControlKind { Label, Edit, RadioButton, PushButton };

struct Control {
    std::string_view name;
    ControlKind kind;
    int left, top, width, height;
    std::string_view caption;
    int tag;      // instalments per year of an option, 0 otherwise
    int tabOrder; // -1: not in the tab order
    bool enabled;
    std::string_view buddy;       // of a label: the field it names, and so the field's accessible name
    std::string_view description; // what a screen reader says of it beyond its name
    // Its place as the form was laid out, labels first: the Qt window's
    // order of widgets, which its screen readers follow.
    int designOrder;
};

struct Window {
    std::string_view name, caption;
    int left, top, clientWidth, clientHeight;
};

// The options' group, captioned by Label6 and described by it to screen
// readers.
inline constexpr std::string_view kPeriodCaption = "Instalment Period";

// clang-format off
inline constexpr Window kWindow{"frmVermada", "Zorvan Loan Repayment Calculator", 456, 246, 252, 380};

inline constexpr Control kControls[] = {
    // name           kind                      left  top    w   h  caption                        tag                   tab enabled buddy          description     design
    {"Label1",        ControlKind::Label,         48,  22,  40, 13, "Principal",                    0,                    -1, true,  "edPrincipal", "",             0},
    {"edPrincipal",   ControlKind::Edit,         104,  18, 105, 21, "",                             0,                     0, true,  "",            "",             7},
    {"Label2",        ControlKind::Label,         16,  53,  81, 33, "Nominal Annual Interest Rate", 0,                    -1, true,  "edRate",      "",             1},
    {"edRate",        ControlKind::Edit,         104,  59,  73, 21, "",                             0,                     1, true,  "",            "in %",         8},
    {"Label4",        ControlKind::Label,        185,  63,   8, 13, "%",                            0,                    -1, true,  "",            "",             3},
    {"Label3",        ControlKind::Label,         29, 104,  63, 13, "Term of Loan",                 0,                    -1, true,  "edTerm",      "",             2},
    {"edTerm",        ControlKind::Edit,         104, 100,  57, 21, "",                             0,                     2, true,  "",            "in years",     9},
    {"Label5",        ControlKind::Label,        176, 104,  25, 13, "years",                        0,                    -1, true,  "",            "",             4},
    {"Label7",        ControlKind::Label,         37, 349,  48, 13, "Instalment",                   0,                    -1, true,  "edResult",    "",             5},
    {"edResult",      ControlKind::Edit,         101, 345, 121, 21, "",                             0,                     3, false, "",            "",            10},
    {"Label6",        ControlKind::Label,         86, 136,  81, 13, kPeriodCaption,                 0,                    -1, true,  "",            "",             6},
    {"RadioButton1",  ControlKind::RadioButton,   24, 168,  90, 17, kPeriods[0].caption, kPeriods[0].perYear,  4, true,  "",            kPeriodCaption, 11},
    {"RadioButton2",  ControlKind::RadioButton,   24, 194,  90, 17, kPeriods[1].caption, kPeriods[1].perYear,  5, true,  "",            kPeriodCaption, 12},
    {"RadioButton3",  ControlKind::RadioButton,   24, 220,  90, 17, kPeriods[2].caption, kPeriods[2].perYear,  6, true,  "",            kPeriodCaption, 13},
    {"RadioButton4",  ControlKind::RadioButton,   24, 245,  90, 17, kPeriods[3].caption, kPeriods[3].perYear,  7, true,  "",            kPeriodCaption, 14},
    {"RadioButton5",  ControlKind::RadioButton,   24, 269,  90, 17, kPeriods[4].caption, kPeriods[4].perYear,  8, true,  "",            kPeriodCaption, 15},
    {"RadioButton6",  ControlKind::RadioButton,  136, 168,  90, 17, kPeriods[5].caption, kPeriods[5].perYear,  9, true,  "",            kPeriodCaption, 16},
    {"RadioButton7",  ControlKind::RadioButton,  136, 195,  90, 17, kPeriods[6].caption, kPeriods[6].perYear, 10, true,  "",            kPeriodCaption, 17},
    {"RadioButton8",  ControlKind::RadioButton,  136, 220,  90, 17, kPeriods[7].caption, kPeriods[7].perYear, 11, true,  "",            kPeriodCaption, 18},
    {"RadioButton9",  ControlKind::RadioButton,  136, 246,  90, 17, kPeriods[8].caption, kPeriods[8].perYear, 12, true,  "",            kPeriodCaption, 19},
    {"RadioButton10", ControlKind::RadioButton,  136, 270,  90, 17, kPeriods[9].caption, kPeriods[9].perYear, 13, true,  "",            kPeriodCaption, 20},
    {"btnCalculate",  ControlKind::PushButton,    73, 304, 105, 25, "Calculate Instalment",         0,                    14, true,  "",            "",            21},
};
// clang-format on

inline constexpr std::size_t kControlCount = std::size(kControls);

// Checked when the window opens: yearly.
inline constexpr std::string_view kCheckedOption = "RadioButton1";

// Design font: "MS Sans Serif" 8 pt, -11 pixels at 96 DPI (the character
// height, as LOGFONT has it).
inline constexpr int kFontHeight = -11;
inline constexpr std::string_view kFontFace = "MS Sans Serif";
inline constexpr int kDesignDpi = 96;
inline constexpr int kLineHeight = 13; // of a label's line in that font

// A label taller than a line is a fixed box that wraps its text; any other
// takes the size of its text.
constexpr bool WrapsItsText(const Control& c) { return c.kind == ControlKind::Label && c.height > kLineHeight; }

// The row of `name`, or kControlCount.
std::size_t ControlRow(std::string_view name);

// The label that names the field `name`, or null.
const Control* LabelOf(std::string_view name);

// What a screen reader calls the control: a field by its label's caption,
// an option or button by its own; empty for a label, read as its text.
std::string_view AccessibleName(const Control& c);

} // namespace vermada::form
