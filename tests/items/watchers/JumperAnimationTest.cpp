// The trampoline (prefabs/station/Trampoline.json): it bounces while a
// character stands on it and rests when it is empty.
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "support/ContainerFixture.h"

namespace {

class JumperAnimationTest : public ContainerFixture {};

TEST_F(JumperAnimationTest, BouncesWhileSomeoneIsOnIt) {
    // The override lists the trampoline among the child's areas, so that the drop below is
    // accepted there.
    LoadRoom(ContainerFixture::Floor() + R"(, { "prefab": "prefabs/station/Trampoline.json", "name": "Trampoline", "position": [0, -4] },
        )" + CharacterFixture::CharacterJson("Child", {6, -4, 0}, R"("overrides": [ { "path": "", "component": "CharacterManager",
             "fields": { "arrayOfAreasToCollideWith": ["Trampoline"] } } ])"));
    auto* trampoline = Get<engine::Animator>("Trampoline");
    StepFrames(1);
    EXPECT_EQ(trampoline->currentStateName(), "TrampolineRest");
    DragTo(*Find("Child"), {0, -4, 0});
    StepFrames(1);
    // A bare name finds only a loose root, so null means that the child now has a parent. The
    // later lookups use the full path under the spot.
    ASSERT_EQ(Find("Child"), nullptr) << "on the trampoline's spot";
    EXPECT_EQ(trampoline->currentStateName(), "TrampolineBounce");
    Step(0.6f);
    // This is the child's own animator, separate from the trampoline's; the 0.6 s gives the pose
    // time to take over after landing.
    EXPECT_EQ(Get<engine::Animator>("Trampoline/Spot/Child")->currentStateName(), "Jump") << "the spot's pose";
    DragTo(*Find("Trampoline/Spot/Child"), {7, -4, 0});
    StepFrames(1);
    EXPECT_EQ(trampoline->currentStateName(), "TrampolineRest");
}

}  // namespace
