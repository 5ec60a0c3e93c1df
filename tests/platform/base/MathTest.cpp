// Math: the interpolation clamps and the empty box.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/Math.h"

using namespace engine;

namespace {

void ExpectSameRotation(Quaternion a, Quaternion b) { EXPECT_NEAR(Quaternion::Angle(a, b), 0.0f, 0.01f); }

TEST(MathTest, SlerpClampsItsFactorToZeroOne) {
    Quaternion from = Quaternion::Euler(0, 0, 0), to = Quaternion::Euler(0, 0, 90);
    ExpectSameRotation(Quaternion::Slerp(from, to, 0.5f), Quaternion::Euler(0, 0, 45));
    // A slow frame with a factor of dt x 10 (0.5 s x 10 = 5) stops at the target.
    ExpectSameRotation(Quaternion::Slerp(from, to, 5.0f), to);
    ExpectSameRotation(Quaternion::Slerp(from, to, 1.0f), to);
    ExpectSameRotation(Quaternion::Slerp(from, to, -2.0f), from);
    ExpectSameRotation(Quaternion::Slerp(from, to, std::nanf("")), from);
    // Nearly equal rotations take the linear path, clamped too.
    Quaternion near = Quaternion::Euler(0, 0, 0.01f);
    ExpectSameRotation(Quaternion::Slerp(from, near, 3.0f), near);
}

TEST(MathTest, AnEmptyBoxContainsNoPointAndGrowsFromNothing) {
    Bounds e = Bounds::Empty({2, 3, 0});
    EXPECT_TRUE(e.IsEmpty());
    EXPECT_EQ(e.center, (Vector3{2, 3, 0}));
    EXPECT_FALSE(e.Contains({2, 3, 0}));
    EXPECT_FALSE(e.Contains({0, 0, 0}));
    // A zero-size box is not empty: it holds its one point.
    Bounds point({2, 3, 0}, {0, 0, 0});
    EXPECT_FALSE(point.IsEmpty());
    EXPECT_TRUE(point.Contains({2, 3, 0}));
    // Growing an empty box by a point gives that point's box.
    Bounds g = Bounds::Empty();
    g.Encapsulate(Vector3{1, 1, 0});
    EXPECT_FALSE(g.IsEmpty());
    EXPECT_TRUE(g.Contains({1, 1, 0}));
    EXPECT_EQ(g.size(), (Vector3{0, 0, 0}));
    // Adding an empty box to a box changes nothing.
    Bounds box({0, 0, 0}, {2, 2, 0});
    box.Encapsulate(Bounds::Empty({50, 50, 0}));
    EXPECT_EQ(box.min(), (Vector3{-1, -1, 0}));
    EXPECT_EQ(box.max(), (Vector3{1, 1, 0}));
}

}  // namespace
