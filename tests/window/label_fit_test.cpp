/*
 * Checks how a label is laid out against a font: FitLabel picks the font size and box for a
 * designed rectangle, and RightEdgeOf finds the x a label's text must not pass. Proportional
 * stands in for measuring, scaling the extent given at size 11 with integer division.
 */
#include "window/label_fit.h"

#include <gtest/gtest.h>

#include <string_view>

namespace vermada::window {
namespace {

// A text `width` by `height` at size 11, in proportion at other sizes.
MeasureText Proportional(int width, int height)
{
    // Truncates: 57 × 13 at size 10 gives 570 / 11 = 51 by 130 / 11 = 11.
    return [width, height](int size) { return TextExtent{width * size / 11, height * size / 11}; };
}

TEST(LabelFit, AnAutoSizedLabelTakesItsTextsSizeAndAWrappingOneKeepsItsBox)
{
    const struct {
        const char* what;
        Rect designed;
        bool wraps;
        int rightEdge, fullSize;
        TextExtent text; // at size 11
        LabelLayout layout;
    } cases[] = {
        {"the design's font: its designed box", {48, 22, 40, 13}, false, 104, 11, {40, 13}, {{48, 22, 40, 13}, 11}},
        {"a wider font: wider than designed", {185, 63, 8, 13}, false, 252, 11, {10, 14}, {{185, 63, 10, 14}, 11}},
        {"a narrower font: narrower", {176, 104, 25, 13}, false, 252, 11, {21, 13}, {{176, 104, 21, 13}, 11}},
        {"ends exactly at the edge", {48, 22, 40, 13}, false, 104, 11, {56, 13}, {{48, 22, 56, 13}, 11}},
        {"a pixel too wide: one size smaller", {48, 22, 40, 13}, false, 104, 11, {57, 13}, {{48, 22, 51, 11}, 10}},
        {"much too wide: as small as needed", {48, 22, 40, 13}, false, 104, 11, {110, 13}, {{48, 22, 50, 5}, 5}},
        {"never fits: the smallest size", {48, 22, 40, 13}, false, 49, 11, {1100, 13}, {{48, 22, 100, 1}, 1}},
        {"scaled: the window's full size", {72, 33, 60, 20}, false, 156, 17, {40, 13}, {{72, 33, 61, 20}, 17}},
        {"wraps and fits its box", {16, 53, 81, 33}, true, 104, 11, {78, 26}, {{16, 53, 81, 33}, 11}},
        {"wraps and fills its box exactly", {16, 53, 81, 33}, true, 104, 11, {81, 33}, {{16, 53, 81, 33}, 11}},
        {"wraps to a line too many: smaller", {16, 53, 81, 33}, true, 104, 11, {78, 39}, {{16, 53, 81, 33}, 9}},
        {"a word wider than its box: smaller", {16, 53, 81, 33}, true, 104, 11, {90, 26}, {{16, 53, 81, 33}, 10}},
        {"wraps: the edge plays no part", {16, 53, 81, 33}, true, 20, 11, {78, 26}, {{16, 53, 81, 33}, 11}},
    };
    for (const auto& c : cases) {
        // A label that doesn't wrap keeps its left and top and takes its text's extent, shrinking
        // until left + width reaches no further than rightEdge: with room 104 − 48 = 56, a width
        // of 57 at 11 drops to 10, giving 51 × 11. A wrapping label keeps its box and shrinks
        // until the text fits it in both ways: 78 × 39 is 70 × 35 at 10, still too tall, and 63 ×
        // 31 at 9.
        const LabelLayout got = FitLabel(c.designed, c.wraps, c.rightEdge, c.fullSize,
                                         Proportional(c.text.width, c.text.height));
        EXPECT_EQ(got, c.layout) << c.what << ": got " << got.box.left << "," << got.box.top << " " << got.box.width
                                 << "x" << got.box.height << " at " << got.fontSize;
    }
}

TEST(LabelFit, ATextEndsBeforeTheControlToItsRightOrTheWindowsEdge)
{
    const struct {
        std::string_view label;
        int edge;
    } cases[] = {
        {"Label1", 104}, // edPrincipal
        {"Label2", 104}, // edRate
        {"Label4", form::kWindow.clientWidth},
        {"Label3", 104}, // edTerm, not Label5 further on
        {"Label5", form::kWindow.clientWidth},
        {"Label7", 101}, // edResult
        {"Label6", form::kWindow.clientWidth}, // the options stand below it
    };
    for (const auto& c : cases) {
        // A label missing from the form fails here rather than indexing past kControls.
        const std::size_t row = form::ControlRow(c.label);
        ASSERT_LT(row, form::kControlCount) << c.label;
        EXPECT_EQ(RightEdgeOf(form::kControls[row]), c.edge) << c.label;
    }
    // A control that only touches the label's line, above or below, is not in it
    // (edTerm spans 100 to 121 from the left 104), nor one that starts where it does.
    const struct {
        // Label1 and the others name rows of the form; the probes are made up, each 20 × 13.
        int left, top, edge;
    } probes[] = {{0, 121, form::kWindow.clientWidth}, {0, 87, form::kWindow.clientWidth},
                  {0, 120, 104},
                  {0, 88, 104},
                  {104, 104, 176}, // edTerm starts with it: Label5 ends it
                  {103, 104, 104}};
    // Only a control whose rows overlap the label's and whose left lies beyond the label's left
    // ends its line: at top 121 or 87 the label only touches edTerm's edge, at 120 or 88 it shares
    // a row.
    for (const auto& p : probes) {
        const form::Control label{"probe", form::ControlKind::Label, p.left, p.top, 20, 13, "x", 0, -1, true, "", "", 99};
        EXPECT_EQ(RightEdgeOf(label), p.edge) << "a label at " << p.left << "," << p.top;
    }
}

} // namespace
} // namespace vermada::window
