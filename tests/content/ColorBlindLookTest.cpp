// The colour-blind look: a lane palette that stays apart for the three dichromacies, and the
// lane symbols on racers and bridge edges, shown with the option and hidden without it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "content/EndOfMatch.h"
#include "content/LaneLook.h"
#include "content/LaneSymbol.h"
#include "content/Scenes.h"
#include "core/DataManager.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/UiBuilder.h"
#include "match/GameManager.h"
#include "racers/CharacterBase.h"
#include "screens/CanvasManager.h"
#include "support/FakeServices.h"
#include "support/MainWithPanels.h"
#include "support/StoreFixture.h"
#include "support/TestWorld.h"

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes (2009), full severity, on linear RGB.
const std::array<Matrix, 4> kSights{{
    {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
    {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}},
    {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}},
    {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}},
}};

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// CIE L*a*b* of a colour as seen through `sight`.
std::array<double, 3> Seen(const pw::Color& c, const Matrix& sight) {
    // The input stays in linear light for both matrix steps below; mixing gamma-encoded values
    // would give the wrong lightness.
    const double in[3] = {Linear(c.r), Linear(c.g), Linear(c.b)};
    double v[3];
    // A sight can push a colour out of range, so each channel is clamped before the Lab step. Pure
    // green through the second matrix gives red 1.052583, cut to 1, and pure red gives blue
    // -0.003882, raised to 0.
    for (int i = 0; i < 3; ++i)
        v[i] = std::clamp(sight[i][0] * in[0] + sight[i][1] * in[1] + sight[i][2] * in[2], 0.0, 1.0);
    // Linear RGB to XYZ, with x and z divided by the white point so that white comes out near 1 on
    // all three axes. Equal values cancel in the a and b terms, which leaves greys near (L, 0, 0).
    const double x = (0.4124 * v[0] + 0.3576 * v[1] + 0.1805 * v[2]) / 0.95047;
    const double y = 0.2126 * v[0] + 0.7152 * v[1] + 0.0722 * v[2];
    const double z = (0.0193 * v[0] + 0.1192 * v[1] + 0.9505 * v[2]) / 1.08883;
    // The cube root is replaced by a straight line near zero, where it would be too steep. Black
    // gives 16/116, so its L is 116 * 16/116 - 16 = 0.
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// The smallest colour difference between two of the first four lanes, over every sight.
double LeastDifference(const std::array<pw::Color, 4>& lanes) {
    // Starts far above any Lab distance, so the first pair replaces it.
    double least = 1e9;
    for (const Matrix& sight : kSights)
        for (size_t i = 0; i < lanes.size(); ++i)
            for (size_t j = i + 1; j < lanes.size(); ++j) {
                // Both colours go through the same sight before they are compared. Since j starts
                // at i + 1, no colour meets itself, which would force the result to 0; four lanes
                // give 6 pairs, so 24 differences over the four sights.
                const auto a = Seen(lanes[i], sight), b = Seen(lanes[j], sight);
                // The three-argument hypot is the straight-line distance in Lab.
                least = std::min(least, std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]));
            }
    return least;
}

TEST(ColorBlindPalette, TheLanesStayApartForProtanDeutanAndTritanSight) {
    // Default-constructed settings supply the usual palette, independent of any running match.
    const pw::RenderSettings usual;
    const std::array<pw::Color, 4> usualLanes{usual.racerColors[0], usual.racerColors[1], usual.racerColors[2],
                                              usual.racerColors[3]};
    // One close pair in one sight is enough to bring the minimum under 20. This also shows that
    // the measure can tell a poor palette from a good one.
    EXPECT_LT(LeastDifference(usualLanes), 20) << "red and green run together without the option";
    // The identity matrix is among the sights, so this bound holds for ordinary colour vision too.
    EXPECT_GT(LeastDifference(content::kColorBlindLanes), 30);
}

// Loading is a separate call, not constructor work, so that a test can write COLOR_BLIND to the
// store first.
struct ColorBlindFixture : pwtest::StoreFixture {
    void LoadMatch() { pwtest::LoadMainWithPanels(world); }
    // The lane symbols shown, by lane, and how many are hidden.
    std::pair<std::array<int, 4>, int> Symbols() {
        std::vector<content::LaneSymbol*> all;
        world.runtime().FindObjectsOfType(all);
        std::array<int, 4> shown{};
        int hidden = 0;
        for (content::LaneSymbol* s : all) {
            // A LaneSymbol without a "Symbol" child counts as hidden, just like one whose child is
            // inactive.
            pw::Transform* symbol = s->transform()->Find("Symbol");
            if (symbol && symbol->gameObject()->activeSelf())
                ++shown[size_t(std::clamp(LaneOf(*s), 0, 3))];
            else
                ++hidden;
        }
        return {shown, hidden};
    }
    // The racer's id wins when both sources are set; with neither the result is -1, which Symbols
    // clamps into lane 0.
    static int LaneOf(const content::LaneSymbol& s) {
        if (s.racer) return s.racer->idCharacter;
        return s.laneSource ? s.laneSource->material.racerColorId : -1;
    }

    pwtest::FakeServices services;
    pwtest::TestWorld world;
};

TEST_F(ColorBlindFixture, WithTheOptionEveryLaneCarriesItsSymbolAndThePaletteChanges) {
    store.SetInt("COLOR_BLIND", 1);
    LoadMatch();
    auto [shown, hidden] = Symbols();
    for (int lane = 0; lane < 4; ++lane) {
        SCOPED_TRACE(lane);
        EXPECT_GE(shown[size_t(lane)], 3) << "the racer and its bridges' edges";
    }
    // Complements the per-lane minimum: no LaneSymbol in the scene may be left without a visible
    // symbol.
    EXPECT_EQ(hidden, 0);
    // Held by reference, so the check after the switch-off reads the live settings and not a copy
    // of the earlier palette.
    const pw::RenderSettings& rs = pw::RenderWorld::Current().settings;
    EXPECT_EQ(rs.RacerColor(1), content::kColorBlindLanes[1]);

    store.SetInt("COLOR_BLIND", 0);  // switched off in the settings, in the same match
    content::ApplyColorBlindLook(false);
    std::tie(shown, hidden) = Symbols();
    EXPECT_EQ(shown, (std::array<int, 4>{}));
    // The components must still be found after the switch-off; otherwise four zero counts could
    // come from an empty search.
    EXPECT_GT(hidden, 0);
    EXPECT_EQ(rs.RacerColor(1), pw::RenderSettings{}.racerColors[1]);
}

TEST_F(ColorBlindFixture, WithoutTheOptionNoSymbolIsMadeAndTheUsualPaletteStays) {
    LoadMatch();
    auto [shown, hidden] = Symbols();
    EXPECT_EQ(shown, (std::array<int, 4>{}));
    EXPECT_GT(hidden, 0);
    EXPECT_EQ(pw::RenderWorld::Current().settings.RacerColor(2), pw::RenderSettings{}.racerColors[2]);
}

}  // namespace
