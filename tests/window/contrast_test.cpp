#include "window/contrast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

namespace vermada::window {

std::ostream& operator<<(std::ostream& out, Rgb c)
{
    return out << '(' << int(c.red) << ',' << int(c.green) << ',' << int(c.blue) << ')';
}

namespace {

constexpr Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255};

TEST(Contrast, RatiosOfTheGuidelines)
{
    const struct {
        Rgb a, b;
        double ratio;
    } cases[] = {
        {kBlack, kWhite, 21.0},
        {kWhite, kBlack, 21.0},           // either order
        {{10, 20, 30}, {10, 20, 30}, 1.0}, // the same colour
        {{0x76, 0x76, 0x76}, kWhite, 4.54},
        {{0x77, 0x77, 0x77}, kWhite, 4.48}, // the first grey below 4.5:1
        {{0xbe, 0xbe, 0xbe}, {0xef, 0xef, 0xef}, 1.62},
        {{255, 0, 0}, kWhite, 4.00}, // green weighs most, blue least
        {{0, 128, 0}, kWhite, 5.14},
        {{0, 0, 255}, kWhite, 8.59},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.005) << c.a << " on " << c.b;
    EXPECT_DOUBLE_EQ(RelativeLuminance(kBlack), 0.0);
    EXPECT_DOUBLE_EQ(RelativeLuminance(kWhite), 1.0);
    EXPECT_NEAR(RelativeLuminance({10, 10, 10}), 10 / 255.0 / 12.92, 1e-15); // the linear toe
}

TEST(Contrast, MixRoundsEachChannelToTheNearest)
{
    const struct {
        Rgb from, to;
        int step;
        Rgb mixed;
    } cases[] = {
        {{128, 64, 200}, kBlack, 0, {128, 64, 200}},
        {{128, 64, 200}, kBlack, 255, kBlack},
        {{128, 64, 200}, kWhite, 255, kWhite},
        {{128, 128, 128}, kBlack, 1, {127, 127, 127}}, // 127.498: truncating the way would keep 128
        {{128, 128, 128}, kBlack, 2, {127, 127, 127}}, // 126.996
        {{128, 128, 128}, kWhite, 1, {128, 128, 128}}, // 128.498
        {{128, 128, 128}, kWhite, 3, {129, 129, 129}}, // 129.494
        {{128, 128, 128}, kWhite, 2, {129, 129, 129}}, // 128.996
        {{0, 255, 100}, {255, 0, 100}, 128, {128, 127, 100}},
        {{10, 10, 10}, kBlack, 300, kBlack}, // beyond the way: its end
        {kBlack, kWhite, 256, kWhite},       // and upward
        {kBlack, {128, 128, 128}, 1, {1, 1, 1}},         // 0.502: up
        {{128, 128, 128}, {1, 1, 1}, 1, {128, 128, 128}}, // -0.498: kept
    };
    for (const auto& c : cases)
        EXPECT_EQ(Mix(c.from, c.to, c.step), c.mixed) << c.from << " to " << c.to << " at " << c.step;
}

TEST(Contrast, TheGreyedTextIsLegibleAndNoStrongerThanNeeded)
{
    const struct {
        Rgb text, background;
        Rgb legible;
    } cases[] = {
        {{128, 128, 128}, {240, 240, 240}, {109, 109, 109}}, // Windows' grey on its face: darkened
        {{109, 109, 109}, {192, 192, 192}, {79, 79, 79}},
        {{160, 160, 160}, kWhite, {118, 118, 118}},
        {kBlack, {240, 240, 240}, kBlack},                // legible already: kept
        {{0x76, 0x76, 0x76}, kWhite, {0x76, 0x76, 0x76}}, // just legible: kept
        {{200, 200, 200}, {32, 32, 32}, {200, 200, 200}}, // a dark theme, legible already
        {{120, 120, 120}, kBlack, {120, 120, 120}},       // 4.76:1, and a step on would show
        {{128, 128, 128}, {32, 32, 32}, {135, 135, 135}}, // a dark theme: lightened
        {{80, 80, 80}, {32, 32, 32}, {135, 135, 135}},
        {{64, 160, 64}, {240, 240, 240}, {50, 124, 50}},  // a tinted grey keeps its tint
        {kWhite, {200, 200, 200}, {84, 84, 84}},          // lighter than its background: through it
        {{128, 128, 128}, {170, 170, 170}, {63, 63, 63}}, // as light as its background
    };
    for (const auto& c : cases) {
        const Rgb chosen = LegibleGreyedText(c.text, c.background);
        EXPECT_EQ(chosen, c.legible) << c.text << " on " << c.background;
        EXPECT_GE(ContrastRatio(chosen, c.background), kLegibleContrast) << c.text << " on " << c.background;
    }
}

TEST(Contrast, TheGreyedTextIsTheFirstOnTheWayThatIsLegible)
{
    // Every text on the light and the dark backgrounds of the windows: the
    // step before the chosen one is not legible yet.
    for (const Rgb background : {Rgb{240, 240, 240}, Rgb{255, 255, 255}, Rgb{32, 32, 32}, Rgb{53, 53, 53}})
        for (int grey = 0; grey < 256; grey += 5) {
            const Rgb text{std::uint8_t(grey), std::uint8_t(grey), std::uint8_t(grey)};
            const Rgb pole = ContrastRatio(kBlack, background) >= ContrastRatio(kWhite, background) ? kBlack : kWhite;
            const Rgb chosen = LegibleGreyedText(text, background);
            int step = 0;
            while (step < 255 && !(Mix(text, pole, step) == chosen))
                ++step;
            ASSERT_EQ(Mix(text, pole, step), chosen) << text << " on " << background << ": on the way";
            EXPECT_GE(ContrastRatio(chosen, background), kLegibleContrast) << text << " on " << background;
            if (step > 0) {
                EXPECT_LT(ContrastRatio(Mix(text, pole, step - 1), background), kLegibleContrast)
                    << text << " on " << background << ": one step less";
            }
        }
}

// A drawing that loses contrast (antialiased thin strokes): the colour must
// be stronger than the nominal rule asks, and only as much.
TEST(Contrast, TheInkAsDrawnDecides)
{
    const Rgb background{240, 240, 240}, grey{128, 128, 128};
    std::vector<Rgb> measured;
    auto faint = [&](double loss) {
        return [&measured, background, loss](Rgb c) {
            measured.push_back(c);
            return ContrastRatio(c, background) - loss;
        };
    };
    const struct {
        double loss;
        Rgb legible;
    } cases[] = {
        {0.0, {109, 109, 109}}, // as drawn as the colour: the nominal answer
        {0.1, {108, 108, 108}},
        {2.0, {85, 85, 85}},
        {16.0, kBlack}, // never legible as drawn: the pole
    };
    for (const auto& c : cases) {
        measured.clear();
        const Rgb chosen = LegibleGreyedText(grey, background, faint(c.loss));
        EXPECT_EQ(chosen, c.legible) << "loss " << c.loss;
        EXPECT_LE(measured.size(), 10u) << "a search, not a walk: the ink is dear to measure";
        for (const Rgb m : measured)
            EXPECT_GE(ContrastRatio(m, background), kLegibleContrast) << "no colour fainter than the nominal rule allows is drawn";
    }
    // Legible as drawn at the start: kept.
    EXPECT_EQ(LegibleGreyedText(kBlack, background, faint(0.5)), kBlack);

    // Whatever the loss, the step before the chosen one is not legible as
    // drawn: the search lands on the first that is.  From white every step
    // is a colour of its own.
    for (const Rgb text : {grey, kWhite})
        for (int percent = 0; percent <= 300; percent += 3) {
            const double loss = percent / 100.0;
            const Rgb chosen = LegibleGreyedText(text, background, faint(loss));
            int step = 0;
            while (step < 255 && !(Mix(text, kBlack, step) == chosen))
                ++step;
            ASSERT_EQ(Mix(text, kBlack, step), chosen) << text << ", loss " << loss << ": on the way";
            EXPECT_GE(ContrastRatio(chosen, background) - loss, kLegibleContrast) << text << ", loss " << loss;
            if (step > 0) {
                EXPECT_LT(ContrastRatio(Mix(text, kBlack, step - 1), background) - loss, kLegibleContrast)
                    << text << ", loss " << loss << ": one step less";
            }
        }
}

} // namespace
} // namespace vermada::window
