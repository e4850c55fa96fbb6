// Where a browser window opens: wide enough for its first row of buttons,
// and a step right of and below the window opened last while that one is
// still on screen, starting again at the screen's edge where it would leave it.
#include <gtest/gtest.h>

#include "BrowserWindowFixture.h"
#include "browser/WindowCascade.h"

namespace obre::browser {
namespace {

using platform::Placement;
using platform::Position;
using platform::Rect;

constexpr int px = platform::kTwipsPerPixel;

struct CascadeCase {
    const char* name;
    Placement last;
    Rect screen;
    std::optional<Position> expected;
};

void PrintTo(const CascadeCase& c, std::ostream* out) { *out << c.name; }

class Cascade : public ::testing::TestWithParam<CascadeCase> {};

// A window of 800 x 440 pixels inside; the last one has a frame of 4 pixels
// each way.
TEST_P(Cascade, StepsFromTheLastWindow) {
    const auto& c = GetParam();
    EXPECT_EQ(cascadePosition(c.last, c.screen, 800 * px, 440 * px), c.expected);
}

constexpr Rect kDesktop{0, 0, 1920 * px, 1080 * px};
constexpr Placement at(int left, int top) { return {left * px, top * px, 804 * px, 444 * px, 800 * px, 440 * px}; }

INSTANTIATE_TEST_SUITE_P(
    Places, Cascade,
    ::testing::Values(
        CascadeCase{"one_step_right_and_down", at(560, 318), kDesktop, Position{590 * px, 348 * px}},
        CascadeCase{"last_fits_exactly", at(1086, 606), kDesktop, Position{1116 * px, 636 * px}},
        CascadeCase{"bottom_edge_starts_at_the_top", at(560, 610), kDesktop, Position{590 * px, 0}},
        CascadeCase{"right_edge_starts_at_the_left", at(1100, 100), kDesktop, Position{0, 130 * px}},
        CascadeCase{"both_edges", at(1100, 610), kDesktop, Position{0, 0}},
        CascadeCase{"area_below_a_top_panel", at(1100, 610), Rect{0, 28 * px, 1920 * px, 1052 * px},
                    Position{0, 28 * px}},
        CascadeCase{"last_placement_unknown", Placement{}, kDesktop, std::nullopt}),
    [](const auto& p) { return std::string(p.param.name); });

class WindowOpening : public BrowserWindowTest {};

TEST_F(WindowOpening, WideEnoughForTheFirstRowAtItsDesignHeight) {
    auto& w = open();
    EXPECT_EQ(w.openingWidth(), w.Command2.rect().left + w.Command2.rect().width);
    EXPECT_EQ(w.openingHeight(), w.designHeight());
    for (const platform::Button* b : {&w.go, &w.Command3, &w.home, &w.Command1, &w.options, &w.Command2, &w.loadtxt,
                                      &w.sa, &w.so}) {
        const int left = b->rect().left + (b->container() ? b->container()->rect().left : 0);
        EXPECT_LE(left + b->rect().width, w.openingWidth()) << b->name();
    }
}

TEST_F(WindowOpening, FirstCentredEachFurtherOneStepsFromTheLastShown) {
    auto& first = open();
    EXPECT_FALSE(first.openingPosition);
    first.placement = at(560, 318);
    auto& second = open();
    EXPECT_EQ(second.openingPosition, (Position{590 * px, 348 * px}));
    second.placement = at(590, 348);
    // The last window gone from the screen, the next steps from the one before.
    t.program->hide(second);
    auto& third = open();
    EXPECT_EQ(third.openingPosition, (Position{590 * px, 348 * px}));
}

}  // namespace
}  // namespace obre::browser
