// The teapot (prefabs/kitchen/Teapot.json): picked up it tilts and pours with
// its loop sound; let go it tilts back and stops.
#include <gtest/gtest.h>

#include "core/SoundManager.h"
#include "items/watchers/InteractableEventHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"
#include "support/ContainerFixture.h"

using engine::Vector3;

namespace {

class InteractableEventHandlerTest : public ContainerFixture {
protected:
    // Angles are read from 0 to 360, so a lean of 10 degrees the other way reads as 350, not -10.
    float Angle() { return Find("Teapot")->eulerAngles().z; }
    bool Pouring() { return Get<engine::ParticleSystem>("Teapot/Pour")->isPlaying(); }
    size_t PourLoops() { return Audio().Count(engine::AudioEvent::Kind::Play, "sounds/items/pour_loop.wav"); }
};

TEST_F(InteractableEventHandlerTest, HelloWorld) {
    // The loop needs the sound manager's loop source: the room's sound manager gets one.
    LoadRoom(ContainerFixture::Floor() + R"(, { "name": "Loop", "components": [ { "type": "AudioSource", "playOnAwake": false, "loop": true } ] },
        { "prefab": "prefabs/kitchen/Teapot.json", "name": "Teapot", "position": [2, -4], "rotation": [0, 0, 350] })");
    // Must come before the press, since the pouring loop is played through this source as soon as
    // the pot is picked up.
    game::SoundManager::instance->loopSource = Get<engine::AudioSource>("Loop");
    Press({2, -3.4f, 0});
    EXPECT_TRUE(Pouring());
    EXPECT_EQ(PourLoops(), 1u);
    Step(0.25f);
    // The tilt goes the short way, from 350 through 0 to 35, which is 45 degrees. Halfway in time
    // it is near 12.5 if the turn is even; the limits 5 and 34 allow for easing but rule out the
    // long way round.
    EXPECT_GT(Angle(), 5);
    EXPECT_LT(Angle(), 34);
    Step(0.3f);
    EXPECT_NEAR(Angle(), 35, 0.5f) << "tilted to rotationAngle in 0.5 s";
    MoveTo({4, -2, 0});
    Lift({4, -2, 0});
    Step(0.05f);  // the drag controller lets go 0.05 s after the lift
    EXPECT_FALSE(Pouring());
    EXPECT_FALSE(Get<engine::AudioSource>("Loop")->isPlaying());
    // With the 0.05 s above, the tilt back has had 0.25 s, just over the 0.2 s it needs.
    Step(0.25f);
    EXPECT_NEAR(Angle(), 350, 0.5f) << "back to its first-frame angle in 0.2 s";
}

TEST_F(InteractableEventHandlerTest, WithoutParticlesOrSoundItStillTilts) {
    LoadRoom(ContainerFixture::ItemJson("Shaker", {0, 0, 0}, {}, R"({ "type": "InteractableEventHandler", "rotationAngle": 120 })"));
    Press({0, 0, 0});
    Step(0.55f);
    EXPECT_NEAR(Find("Shaker")->eulerAngles().z, 120, 0.5f);
    Lift({0, 0, 0});
    // Runs the tilt back with no particles or loop to stop. Nothing is checked afterwards; the
    // point is that it gets through.
    Step(0.3f);
}

TEST_F(InteractableEventHandlerTest, DisabledItListensNoMore) {
    LoadRoom(ContainerFixture::ItemJson("Shaker", {0, 0, 0}, {}, R"({ "type": "InteractableEventHandler", "rotationAngle": 120 })"));
    // Switched off before the press, so the handler misses the pick-up itself; the item's own
    // component stays on.
    Get<game::InteractableEventHandler>("Shaker")->SetEnabled(false);
    Press({0, 0, 0});
    Step(0.55f);
    EXPECT_NEAR(Find("Shaker")->eulerAngles().z, 0, 0.5f);
    Lift({0, 0, 0});
}

}  // namespace
