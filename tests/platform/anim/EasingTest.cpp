// Easing curves: ends, a table of known points, and the symmetries between the
// In, Out and InOut members of each family.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/anim/Easing.h"

using namespace engine;

namespace {

TEST(EasingTest, EvaluateMapsProgressToShareOfTheWay) {
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Linear, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::OutQuad, 0.5f), 0.75f);  // fast start, soft landing
    EXPECT_EQ(Easing::FromName("OutQuad"), Ease::OutQuad);
}

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (const auto& e : Easing::All()) {
        SCOPED_TRACE(std::string(e.name));
        EXPECT_EQ(Easing::Evaluate(e.ease, 0), 0.0f);
        EXPECT_EQ(Easing::Evaluate(e.ease, 1), 1.0f);
        // Progress outside the range is clamped, never extrapolated.
        EXPECT_EQ(Easing::Evaluate(e.ease, -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(e.ease, 1.5f), 1.0f);
        EXPECT_EQ(Easing::Evaluate(e.ease, NAN), 0.0f);
    }
}

TEST(EasingTest, KnownValuesAtAQuarterAndAtTheMiddle) {
    struct Case {
        Ease ease;
        float quarter;  // value at p = 0.25 (NAN: not checked)
        float middle;   // value at p = 0.5
    };
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.5f},
        {Ease::InSine, NAN, 0.2928932f},
        {Ease::OutSine, NAN, 0.7071068f},
        {Ease::InOutSine, 0.1464466f, 0.5f},
        {Ease::InQuad, 0.0625f, 0.25f},
        {Ease::OutQuad, 0.4375f, 0.75f},
        {Ease::InOutQuad, 0.125f, 0.5f},
        {Ease::InCubic, NAN, 0.125f},
        {Ease::OutCubic, NAN, 0.875f},
        {Ease::InOutCubic, 0.0625f, 0.5f},
        {Ease::InQuart, NAN, 0.0625f},
        {Ease::OutQuart, NAN, 0.9375f},
        {Ease::InOutQuart, 0.03125f, 0.5f},
        {Ease::InQuint, NAN, 0.03125f},
        {Ease::OutQuint, NAN, 0.96875f},
        {Ease::InOutQuint, 0.015625f, 0.5f},
        {Ease::InExpo, NAN, 0.03125f},
        {Ease::OutExpo, NAN, 0.96875f},
        {Ease::InOutExpo, 0.015625f, 0.5f},
        {Ease::InCirc, NAN, 0.1339746f},
        {Ease::OutCirc, NAN, 0.8660254f},
        {Ease::InOutCirc, 0.0669873f, 0.5f},
        {Ease::InBack, NAN, -0.0876975f},
        {Ease::OutBack, NAN, 1.0876975f},
        {Ease::InOutBack, -0.0996818f, 0.5f},
        {Ease::InElastic, NAN, -0.015625f},
        {Ease::OutElastic, NAN, 1.015625f},
        {Ease::InOutElastic, 0.0119694f, 0.5f},
        {Ease::InBounce, NAN, 0.234375f},
        {Ease::OutBounce, 0.4726563f, 0.765625f},
        {Ease::InOutBounce, 0.1171875f, 0.5f},
    };
    ASSERT_EQ(std::size(cases), Easing::All().size()) << "a curve is missing from this table";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Easing::Name(c.ease)));
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.middle, 1e-5f);
        if (!std::isnan(c.quarter)) EXPECT_NEAR(Easing::Evaluate(c.ease, 0.25f), c.quarter, 1e-5f);
    }
}

// Out(p) == 1 - In(1 - p), InOut(p) == 1 - InOut(1 - p), and InOut has no jump at 0.5.
TEST(EasingTest, FamiliesAreMirrorImagesAndInOutIsContinuous) {
    const Ease families[][3] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},       {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},    {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},    {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},       {Ease::InBack, Ease::OutBack, Ease::InOutBack},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic}, {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
    };
    for (const auto& f : families) {
        SCOPED_TRACE(std::string(Easing::Name(f[0])));
        for (float p = 0.05f; p < 1; p += 0.05f) {
            EXPECT_NEAR(Easing::Evaluate(f[1], p), 1 - Easing::Evaluate(f[0], 1 - p), 2e-5f) << "p " << p;
            EXPECT_NEAR(Easing::Evaluate(f[2], p), 1 - Easing::Evaluate(f[2], 1 - p), 2e-5f) << "p " << p;
        }
        // (InOutCirc is vertical at the middle, hence the loose bound; a wrong branch jumps by far more.)
        EXPECT_NEAR(Easing::Evaluate(f[2], 0.4999f), Easing::Evaluate(f[2], 0.5001f), 0.03f);
        // The ends are reached smoothly too, not by a jump at the pinned ends.
        EXPECT_NEAR(Easing::Evaluate(f[0], 1e-4f), 0, 2e-3f);
        EXPECT_NEAR(Easing::Evaluate(f[1], 1 - 1e-4f), 1, 2e-3f);
    }
}

TEST(EasingTest, NamesRoundTripAndUnknownNamesAreRejected) {
    for (const auto& e : Easing::All()) {
        EXPECT_EQ(Easing::FromName(e.name), e.ease);
        EXPECT_EQ(Easing::Name(e.ease), e.name);
    }
    for (const char* bad : {"", "outquad", "OutQuad ", "Quad", "InOutFlash"}) EXPECT_FALSE(Easing::FromName(bad)) << bad;
}

}  // namespace
