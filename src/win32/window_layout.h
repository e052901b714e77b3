#pragma once
// The calculator window as data: its controls in the order the window
// creates them, with their places and sizes at 96 DPI.  The creation order
// is also the order a screen reader reads the window in, so each label
// stands right before the field it names; the tab stops come in tab order.
// tests/win32/check_ui_layout.py holds the Qt form to the same rows, and
// to the same texts for screen readers.

#include <cstddef>
#include <string_view>

namespace vermada::win32 {

enum class ControlKind { Label, Edit, RadioButton, PushButton };

struct ControlLayout {
    std::string_view name;
    ControlKind kind;
    int left, top, width, height;
    std::string_view caption;
    int tag;      // instalments per year of an option, 0 otherwise
    int tabOrder; // -1: not in the tab order
    bool enabled;
};

struct WindowLayout {
    std::string_view caption;
    int left, top, clientWidth, clientHeight;
};

// clang-format off
inline constexpr WindowLayout kWindow{"Zorvan Loan Repayment Calculator", 456, 246, 252, 380};

inline constexpr ControlLayout kControls[] = {
    // name             kind                        left  top  w    h   caption                          tag  tab  enabled
    {"Label1",        ControlKind::Label,          48,  22,  40, 13, "Principal",                       0,   -1, true },
    {"edPrincipal",   ControlKind::Edit,          104,  18, 105, 21, "",                                0,    0, true },
    {"Label2",        ControlKind::Label,          16,  53,  81, 33, "Nominal Annual Interest Rate",    0,   -1, true },
    {"edRate",        ControlKind::Edit,          104,  59,  73, 21, "",                                0,    1, true },
    {"Label4",        ControlKind::Label,         185,  63,   8, 13, "%",                               0,   -1, true },
    {"Label3",        ControlKind::Label,          29, 104,  63, 13, "Term of Loan",                    0,   -1, true },
    {"edTerm",        ControlKind::Edit,          104, 100,  57, 21, "",                                0,    2, true },
    {"Label5",        ControlKind::Label,         176, 104,  25, 13, "years",                           0,   -1, true },
    {"Label7",        ControlKind::Label,          37, 349,  48, 13, "Instalment",                      0,   -1, true },
    {"edResult",      ControlKind::Edit,          101, 345, 121, 21, "",                                0,    3, false},
    {"Label6",        ControlKind::Label,          86, 136,  81, 13, "Instalment Period",               0,   -1, true },
    {"RadioButton1",  ControlKind::RadioButton,    24, 168,  90, 17, "yearly",                          1,    4, true },
    {"RadioButton2",  ControlKind::RadioButton,    24, 194,  90, 17, "six monthly",                     2,    5, true },
    {"RadioButton3",  ControlKind::RadioButton,    24, 220,  90, 17, "four monthly",                    3,    6, true },
    {"RadioButton4",  ControlKind::RadioButton,    24, 245,  90, 17, "quarterly",                       4,    7, true },
    {"RadioButton5",  ControlKind::RadioButton,    24, 269,  90, 17, "bimonthly",                       6,    8, true },
    {"RadioButton6",  ControlKind::RadioButton,   136, 168,  90, 17, "monthly",                        12,    9, true },
    {"RadioButton7",  ControlKind::RadioButton,   136, 195,  90, 17, "twice monthly",                  24,   10, true },
    {"RadioButton8",  ControlKind::RadioButton,   136, 220,  90, 17, "fortnightly",                    26,   11, true },
    {"RadioButton9",  ControlKind::RadioButton,   136, 246,  90, 17, "weekly",                         52,   12, true },
    {"RadioButton10", ControlKind::RadioButton,   136, 270,  90, 17, "daily",                         365,   13, true },
    {"btnCalculate",  ControlKind::PushButton,     73, 304, 105, 25, "Calculate Instalment",            0,   14, true },
};

// What a screen reader says of a control beyond its kind and state: the
// same names and descriptions as the Qt form's.
struct AccessibleTexts {
    std::string_view control, name, description;
};

inline constexpr AccessibleTexts kAccessibleTexts[] = {
    // control          name                              description
    {"edPrincipal",   "Principal",                      ""                 },
    {"edRate",        "Nominal Annual Interest Rate",   "in %"             },
    {"edTerm",        "Term of Loan",                   "in years"         },
    {"edResult",      "Instalment",                     ""                 },
    {"RadioButton1",  "yearly",                         "Instalment Period"},
    {"RadioButton2",  "six monthly",                    "Instalment Period"},
    {"RadioButton3",  "four monthly",                   "Instalment Period"},
    {"RadioButton4",  "quarterly",                      "Instalment Period"},
    {"RadioButton5",  "bimonthly",                      "Instalment Period"},
    {"RadioButton6",  "monthly",                        "Instalment Period"},
    {"RadioButton7",  "twice monthly",                  "Instalment Period"},
    {"RadioButton8",  "fortnightly",                    "Instalment Period"},
    {"RadioButton9",  "weekly",                         "Instalment Period"},
    {"RadioButton10", "daily",                          "Instalment Period"},
    {"btnCalculate",  "Calculate Instalment",           ""                 },
};
// clang-format on

inline constexpr std::size_t kControlCount = std::size(kControls);

// Control IDs: the row's index from here, clear of IDOK and IDCANCEL that
// the dialog manager sends for Enter and Escape.
inline constexpr int kFirstControlId = 100;

constexpr int ControlId(std::size_t row) { return kFirstControlId + static_cast<int>(row); }

// The row of `name`, or kControlCount.
constexpr std::size_t ControlRow(std::string_view name)
{
    for (std::size_t row = 0; row < kControlCount; ++row)
        if (kControls[row].name == name)
            return row;
    return kControlCount;
}

// The screen reader's texts of `name`, or null.
constexpr const AccessibleTexts* AccessibleTextsOf(std::string_view name)
{
    for (const AccessibleTexts& texts : kAccessibleTexts)
        if (texts.control == name)
            return &texts;
    return nullptr;
}

// Design font: "MS Sans Serif" 8 pt, -11 pixels at 96 DPI.
inline constexpr int kFontHeight = -11;
inline constexpr std::string_view kFontFace = "MS Sans Serif";
inline constexpr int kDesignDpi = 96;

} // namespace vermada::win32
