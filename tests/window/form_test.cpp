// The form's own rules, which both windows build on: what a slip in the
// table would break in one window and not show in the other.

#include "calc/periods.h"
#include "window/form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace vermada::form {
namespace {

std::vector<const Control*> OfKind(ControlKind kind)
{
    std::vector<const Control*> found;
    for (const Control& c : kControls)
        if (c.kind == kind)
            found.push_back(&c);
    return found;
}

std::size_t RowOf(const Control* c) { return static_cast<std::size_t>(c - kControls); }

TEST(Form, EachNameIsOneRow)
{
    for (std::size_t row = 0; row < kControlCount; ++row)
        EXPECT_EQ(ControlRow(kControls[row].name), row) << kControls[row].name;
    EXPECT_EQ(ControlRow("Label8"), kControlCount);
    EXPECT_EQ(ControlRow(""), kControlCount);
}

// The native window tabs in creation order, the Qt window in tab order:
// the two agree only where the tab stops rise with the rows.
TEST(Form, TabStopsAreEveryControlButTheLabelsNumberedInCreationOrder)
{
    int expected = 0;
    for (const Control& c : kControls) {
        SCOPED_TRACE(std::string(c.name));
        if (c.kind == ControlKind::Label) {
            EXPECT_EQ(c.tabOrder, -1);
        } else {
            EXPECT_EQ(c.tabOrder, expected);
            ++expected;
        }
    }
    EXPECT_EQ(expected, 15);
}

TEST(Form, TheOptionsAreThePeriodsInOrderAndOneRunOfRows)
{
    const std::vector<const Control*> options = OfKind(ControlKind::RadioButton);
    ASSERT_EQ(options.size(), kPeriods.size());
    for (std::size_t i = 0; i < options.size(); ++i) {
        SCOPED_TRACE(std::string(options[i]->name));
        EXPECT_EQ(options[i]->name, "RadioButton" + std::to_string(i + 1));
        EXPECT_EQ(options[i]->caption, kPeriods[i].caption);
        EXPECT_EQ(options[i]->tag, kPeriods[i].perYear);
        // one group: no other control between them
        EXPECT_EQ(RowOf(options[i]), RowOf(options[0]) + i);
    }
    EXPECT_EQ(kCheckedOption, options.front()->name);
    for (const Control& c : kControls)
        EXPECT_EQ(c.tag, c.kind == ControlKind::RadioButton ? c.tag : 0) << c.name;
}

// A screen reader of the native window reads in creation order, and each
// field takes its accessible name from its label.
TEST(Form, EachFieldHasOneLabelRightBeforeIt)
{
    for (const Control* field : OfKind(ControlKind::Edit)) {
        SCOPED_TRACE(std::string(field->name));
        const auto naming = std::count_if(std::begin(kControls), std::end(kControls),
                                          [&](const Control& c) { return c.buddy == field->name; });
        EXPECT_EQ(naming, 1);
        const Control* label = LabelOf(field->name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->kind, ControlKind::Label);
        EXPECT_EQ(RowOf(label) + 1, RowOf(field));
        EXPECT_FALSE(AccessibleName(*field).empty());
        EXPECT_TRUE(field->caption.empty()) << "fields start empty";
    }
    for (const Control& c : kControls) {
        if (c.buddy.empty())
            continue;
        EXPECT_EQ(c.kind, ControlKind::Label) << c.name;
        ASSERT_LT(ControlRow(c.buddy), kControlCount) << c.name << " names " << c.buddy;
        EXPECT_EQ(kControls[ControlRow(c.buddy)].kind, ControlKind::Edit) << c.name;
    }
}

TEST(Form, EveryControlButALabelHasANameForScreenReaders)
{
    for (const Control& c : kControls) {
        SCOPED_TRACE(std::string(c.name));
        if (c.kind == ControlKind::Label) {
            EXPECT_FALSE(c.caption.empty());
            EXPECT_TRUE(c.description.empty()) << "read as its text";
        } else {
            EXPECT_FALSE(AccessibleName(c).empty());
        }
    }
}

// The Qt window makes its widgets in this order, sorted: a number twice
// or missing would shuffle them.
TEST(Form, TheDesignOrderNumbersEachControlOnce)
{
    std::set<int> numbers;
    for (const Control& c : kControls)
        numbers.insert(c.designOrder);
    ASSERT_EQ(numbers.size(), kControlCount);
    EXPECT_EQ(*numbers.begin(), 0);
    EXPECT_EQ(*numbers.rbegin(), static_cast<int>(kControlCount) - 1);
}

TEST(Form, ControlsStandApartWithinTheClientArea)
{
    for (std::size_t row = 0; row < kControlCount; ++row) {
        const Control& c = kControls[row];
        SCOPED_TRACE(std::string(c.name));
        EXPECT_GE(c.left, 0);
        EXPECT_GE(c.top, 0);
        EXPECT_GT(c.width, 0);
        EXPECT_GT(c.height, 0);
        EXPECT_LE(c.left + c.width, kWindow.clientWidth);
        EXPECT_LE(c.top + c.height, kWindow.clientHeight);
        for (std::size_t other = row + 1; other < kControlCount; ++other) {
            const Control& o = kControls[other];
            const bool apart = c.left + c.width <= o.left || o.left + o.width <= c.left ||
                               c.top + c.height <= o.top || o.top + o.height <= c.top;
            EXPECT_TRUE(apart) << "overlaps " << o.name;
        }
    }
}

} // namespace
} // namespace vermada::form
