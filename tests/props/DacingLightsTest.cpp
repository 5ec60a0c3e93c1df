// Dancing lights: colours from the list at random intervals of 0.5 to 1 s, one
// chain per enable and one more for the first frame.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "platform/render/SpriteRenderer.h"
#include "props/DacingLights.h"
#include "support/ContainerFixture.h"

namespace {

class DacingLightsTest : public ContainerFixture {
protected:
    // Counts colour changes of the light over `seconds`, frame by frame.
    int Changes(const char* path, float seconds) {
        auto* sr = Get<engine::SpriteRenderer>(path);
        int changes = 0;
        engine::Color last = sr->color;
        const int frames = static_cast<int>(seconds / kFrame);
        for (int i = 0; i < frames; ++i) {
            StepFrames(1);
            if (!(sr->color == last)) ++changes;
            last = sr->color;
        }
        return changes;
    }
};

const char* kTwoLights = R"(
  { "name": "Early", "components": [ { "type": "SpriteRenderer" },
      { "type": "DacingLights", "ColorToChange": ["#ff0000", "#00ff00", "#0000ff", "#ffff00", "#ff00ff", "#00ffff", "#ffffff", "#808080"] } ] },
  { "name": "Late", "active": false, "components": [ { "type": "SpriteRenderer" },
      { "type": "DacingLights", "ColorToChange": ["#ff0000", "#00ff00", "#0000ff", "#ffff00", "#ff00ff", "#00ffff", "#ffffff", "#808080"] } ] })";

TEST_F(DacingLightsTest, HelloWorld) {
    // A light takes a colour of its list at once and keeps changing among them.
    LoadRoom(R"({ "name": "Lamp", "components": [ { "type": "SpriteRenderer", "color": "#123456" },
        { "type": "DacingLights", "ColorToChange": ["#ff0000", "#00ff00"] } ] })");
    std::set<std::tuple<float, float, float>> seen;
    auto* sr = Get<engine::SpriteRenderer>("Lamp");
    for (int i = 0; i < 600; ++i) {
        seen.insert({sr->color.r, sr->color.g, sr->color.b});
        StepFrames(1);
    }
    EXPECT_EQ(seen.size(), 2u) << "only the list's colours, both of them";
    EXPECT_FALSE(seen.count({0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f}));
}

TEST_F(DacingLightsTest, OneColourStaysAndAnEmptyListLeavesTheColour) {
    LoadRoom(R"({ "name": "One", "components": [ { "type": "SpriteRenderer" },
        { "type": "DacingLights", "ColorToChange": ["#ff8000"] } ] },
      { "name": "None", "components": [ { "type": "SpriteRenderer", "color": "#336699" } ] })");
    EXPECT_EQ(Changes("One", 5), 0);
    EXPECT_EQ(Get<engine::SpriteRenderer>("One")->color, (engine::Color{1, 128 / 255.0f, 0, 1}));
    // The validator refuses an empty list in a scene; made in code, the light leaves its colour alone.
    Find("None")->AddComponent<game::DacingLights>();
    EXPECT_EQ(Changes("None", 3), 0);
}

TEST_F(DacingLightsTest, ALightFromTheStartChangesAboutTwiceAsOften) {
    // Early is lit from the start (its enable and its first frame start a chain
    // each); Late is shown, hidden and shown again, which leaves it one chain.
    LoadRoom(kTwoLights);
    Find("Late")->SetActive(true);
    StepFrames(1);
    Find("Late")->SetActive(false);
    StepFrames(1);
    Find("Late")->SetActive(true);
    StepFrames(1);
    // One chain changes every 0.75 s on average: over 60 s about 80 times; two
    // chains about 160 (a repeated colour of eight is not seen as a change).
    int early = 0, late = 0;
    auto* e = Get<engine::SpriteRenderer>("Early");
    auto* l = Get<engine::SpriteRenderer>("Late");
    engine::Color le = e->color, ll = l->color;
    for (int i = 0; i < 3600; ++i) {
        StepFrames(1);
        if (!(e->color == le)) ++early;
        if (!(l->color == ll)) ++late;
        le = e->color;
        ll = l->color;
    }
    EXPECT_GT(late, 55);
    EXPECT_LT(late, 90);
    EXPECT_GT(early, static_cast<int>(1.6 * late));
    EXPECT_LT(early, static_cast<int>(2.4 * late));
}

TEST_F(DacingLightsTest, HiddenLightStopsChanging) {
    LoadRoom(kTwoLights);
    Find("Early")->SetActive(false);
    auto* sr = Get<engine::SpriteRenderer>("Early");
    const engine::Color c = sr->color;
    Step(3);
    EXPECT_EQ(sr->color, c);
}

}  // namespace
