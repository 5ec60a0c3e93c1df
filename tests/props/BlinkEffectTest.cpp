// Blinking lamps: invisible and visible in turns, each phase 0.2 to 1 s, one
// chain at a time however often the lamp is shown.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/SpriteRenderer.h"
#include "props/BlinkEffect.h"
#include "support/ContainerFixture.h"

using game::BlinkEffect;

namespace {

class BlinkEffectTest : public ContainerFixture {
protected:
    // Lengths of the completed phases over `seconds`, in seconds.
    std::vector<float> Phases(float seconds) {
        auto* sr = Get<engine::SpriteRenderer>("Led");
        std::vector<float> phases;
        float alpha = sr->color.a, run = 0;
        bool first = true;
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            StepFrames(1);
            EXPECT_TRUE(sr->color.a == 0 || sr->color.a == 1);
            EXPECT_EQ(sr->color.r, 1);
            run += kFrame;
            if (sr->color.a != alpha) {
                if (!first) phases.push_back(run);
                first = false;
                run = 0;
                alpha = sr->color.a;
            }
        }
        return phases;
    }
};

const char* kLed = R"({ "name": "Led", "components": [ { "type": "SpriteRenderer", "color": "#00ff00" }, { "type": "BlinkEffect" } ] })";

TEST_F(BlinkEffectTest, HelloWorld) {
    // The lamp turns white and blinks: hidden, shown, hidden ...
    LoadRoom(kLed);
    auto* sr = Get<engine::SpriteRenderer>("Led");
    EXPECT_EQ(sr->color, (engine::Color{1, 1, 1, 0}));
    const std::vector<float> phases = Phases(30);
    ASSERT_GT(phases.size(), 30u);
    for (float p : phases) {
        EXPECT_GE(p, BlinkEffect::kShortestPhase - kFrame * 1.5f);
        EXPECT_LE(p, BlinkEffect::kLongestPhase + kFrame * 1.5f);
    }
}

TEST_F(BlinkEffectTest, ShownAgainAndAgainStillBlinksGently) {
    LoadRoom(kLed);
    for (int i = 0; i < 5; ++i) {
        Find("Led")->SetActive(false);
        StepFrames(1);
        Find("Led")->SetActive(true);
        StepFrames(1);
    }
    Get<BlinkEffect>("Led")->SetEnabled(false);
    Get<BlinkEffect>("Led")->SetEnabled(true);
    for (float p : Phases(20)) EXPECT_GE(p, BlinkEffect::kShortestPhase - kFrame * 1.5f) << "no second chain interleaves";
}

}  // namespace
