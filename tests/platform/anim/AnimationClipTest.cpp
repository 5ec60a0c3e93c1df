// Animation clips read from JSON: curves, their keys and how they are sampled.
#include "platform/anim/AnimationClip.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Parses one clip with three curves from inline JSON and samples them all at the same nine times,
// so each table row sets linear, stepped and on/off results side by side.
class AnimationClipTest : public EngineFixture {};

TEST_F(AnimationClipTest, CurveSampling) {
    auto clip = AnimationClip::FromJson(json::parse(R"({"name": "c", "curves": [
        {"property": "localPosition.x", "keys": [[3, 0], [0, 0], [1, 10], [2, 10]]},
        {"property": "localPosition.y", "interpolation": "step", "keys": [[0, 0], [1, 10], [2, 10], [3, 0]]},
        {"property": "active", "keys": [[0.5, false], [1.5, true]]}]})"),
                                      "test/c.json");
    // Fatal checks, because the lines below dereference the clip and index curves 0 to 2.
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->curves.size(), 3u);
    EXPECT_FLOAT_EQ(clip->length, 3.0f) << "the length defaults to the last key";
    struct Case {
        float t;
        float linear, step, active;
    };
    // At 2.5 the linear curve is halfway from 10 (key 2) to 0 (key 3), giving 5, while the stepped
    // one holds 10 until 3. Time 7 lies past the last key and keeps its value.
    const Case cases[] = {
        {0.0f, 0, 0, 0},   {0.25f, 2.5f, 0, 0}, {0.5f, 5, 0, 0},  {1.0f, 10, 10, 0}, {1.5f, 10, 10, 1},
        {2.5f, 5, 10, 1},  {2.99f, 0.1f, 10, 1}, {3.0f, 0, 0, 1}, {7.0f, 0, 0, 1},
    };
    for (const Case& c : cases) {
        float v[4];
        clip->curves[0].Sample(c.t, v);
        EXPECT_NEAR(v[0], c.linear, 1e-4f) << "linear at " << c.t << " (keys were written out of order)";
        clip->curves[1].Sample(c.t, v);
        EXPECT_FLOAT_EQ(v[0], c.step) << "step at " << c.t;
        // Booleans sample as 0 or 1 without blending: at 1.0, midway between the keys, the value
        // is still 0.
        clip->curves[2].Sample(c.t, v);
        EXPECT_FLOAT_EQ(v[0], c.active) << "active at " << c.t << " (before the first key: the first key)";
    }
}

}  // namespace
