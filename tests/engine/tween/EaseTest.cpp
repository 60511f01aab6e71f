// Easing curves: exact end points for every ease, and the shapes the names promise.
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace pw;

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
    for (EaseType e : Ease::All()) {
        SCOPED_TRACE(Ease::Name(e));
        EXPECT_EQ(Ease::Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Ease::Evaluate(e, 1.0f), 1.0f);
        // No jump at either end: the curve itself must arrive where the clamp puts it.
        EXPECT_NEAR(Ease::Evaluate(e, 1e-5f), 0.0f, 0.01f);
        EXPECT_NEAR(Ease::Evaluate(e, 1 - 1e-5f), 1.0f, 0.01f);
    }
    EXPECT_EQ(Ease::All().size(), 31u);
}

TEST(Ease, InOutEasesArePointSymmetric) {
    for (EaseType e : Ease::All()) {
        if (std::string_view(Ease::Name(e)).rfind("InOut", 0) != 0) continue;
        SCOPED_TRACE(Ease::Name(e));
        for (float t : {0.1f, 0.3f, 0.45f}) EXPECT_NEAR(Ease::Evaluate(e, t) + Ease::Evaluate(e, 1 - t), 1.0f, 1e-4f);
    }
}

TEST(Ease, KnownValues) {
    struct Case {
        EaseType ease;
        float t, expected;
    };
    const Case cases[] = {
        {EaseType::Linear, 0.3f, 0.3f},      {EaseType::InQuad, 0.5f, 0.25f},     {EaseType::OutQuad, 0.5f, 0.75f},
        {EaseType::InOutQuad, 0.25f, 0.125f}, {EaseType::InCubic, 0.5f, 0.125f},  {EaseType::OutCubic, 0.5f, 0.875f},
        {EaseType::InQuart, 0.5f, 0.0625f},  {EaseType::OutQuint, 0.5f, 0.96875f}, {EaseType::OutSine, 1 / 3.0f, 0.5f},
        {EaseType::InExpo, 0.5f, 0.03125f},  {EaseType::OutBounce, 0.5f, 0.765625f},
        {EaseType::OutCirc, 0.5f, 0.8660254f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Ease::Name(c.ease));
        EXPECT_NEAR(Ease::Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
    // Back dips below the start, elastic overshoots the end.
    EXPECT_LT(Ease::Evaluate(EaseType::InBack, 0.2f), 0.0f);
    EXPECT_GT(Ease::Evaluate(EaseType::OutBack, 0.8f), 1.0f);
    EXPECT_GT(Ease::Evaluate(EaseType::OutElastic, 0.1f), 1.0f);
    EXPECT_EQ(Ease::kDefault, EaseType::OutQuad);
}
