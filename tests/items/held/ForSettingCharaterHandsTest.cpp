// A point that holds one thing at a time: the listed areas take no plain items
// while it holds something, and a newly arrived thing is centred after 0.25 s
// unless it was taken away or picked up meanwhile.
#include <gtest/gtest.h>

#include <string>

#include "core/ItemMover.h"
#include "items/PlacingObjectData.h"
#include "items/held/ForSettingCharaterHands.h"
#include "items/held/ForSettingClothesInCenter.h"
#include "platform/anim/Tween.h"
#include "support/ContainerFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

std::string Room(bool centre) {
    return ContainerFixture::Floor() + ", " + ContainerFixture::AreaJson("Other", "Other", {5, 0, 0}, {}) +
           R"(, { "name": "Hand", "position": [0, 0],
        "components": [ { "type": "ForSettingCharaterHands", "SettingChildInCenter": )" +
           (centre ? "true" : "false") + R"(, "SetFalseOnHavingChild": ["Other"] } ] },
      )" + ContainerFixture::ItemJson("Toy", {-6, -3.5f, 0}, {}) + ", " + ContainerFixture::ItemJson("Cup", {-8, -3.5f, 0}, {"Other"});
}

class ForSettingCharaterHandsTest : public ContainerFixture {
protected:
    void Arrive(const char* item, Vector3 local) {
        GameObject* go = Find(item);
        go->SetParent(Find("Hand"), false);
        go->SetLocalPosition(local);
    }
    bool OtherOn() { return Get<game::PlacingObjectData>("Other")->enabled(); }
};

TEST_F(ForSettingCharaterHandsTest, HelloWorld) {
    // A toy arrives in the hand: the other area closes, and opens again the
    // frame after the toy leaves.
    LoadRoom(Room(false));
    EXPECT_TRUE(OtherOn());
    Arrive("Toy", {0.4f, 0.2f, 0});
    StepFrames(1);
    EXPECT_FALSE(OtherOn());
    // A plain item dropped on the closed area is not taken there.
    DragTo(*Find("Cup"), {5, 0, 0});
    Step(0.6f);
    EXPECT_NE(Find("Cup"), nullptr) << "still a loose root, not on Other's point";
    Find("Hand/Toy")->SetParent(nullptr);
    StepFrames(1);
    EXPECT_TRUE(OtherOn());
    Step(0.5f);
    EXPECT_NEAR(Find("Toy")->localPosition().x, 0.4f, 1e-4f) << "never centred without SettingChildInCenter";
}

TEST_F(ForSettingCharaterHandsTest, DelayedCentring) {
    struct Case {
        const char* name;
        int meanwhile;  // 0 nothing, 1 taken away, 2 held
        bool centred;
    };
    const Case cases[] = {{"stays: centred", 0, true}, {"taken away before", 1, false}, {"picked up before", 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadFreshRoom(Room(true));
        Arrive("Toy", {0.4f, 0.2f, 0});
        StepFrames(1);
        Step(0.1f);
        GameObject* toy = Find("Hand/Toy");
        EXPECT_NEAR(toy->localPosition().x, 0.4f, 1e-4f) << "not before 0.25 s";
        if (c.meanwhile == 1) toy->SetParent(nullptr, false);
        if (c.meanwhile == 2) game::ItemMover::selectedItem = toy;
        const Vector3 before = toy->position();
        Step(0.3f);
        if (c.centred) {
            EXPECT_NEAR(toy->localPosition().Length(), 0, 1e-3f);
        } else {
            EXPECT_NEAR((toy->position() - before).Length(), 0, 1e-4f);
        }
        game::ItemMover::selectedItem = nullptr;
    }
}

TEST_F(ForSettingCharaterHandsTest, ClothesPegKeepsItsGarmentCentred) {
    LoadRoom(R"({ "name": "Peg", "position": [2, 2], "components": [ { "type": "ForSettingClothesInCenter" } ] }, )" +
             ContainerFixture::ItemJson("Dress", {0, 0, 0}, {}));
    GameObject* dress = Find("Dress");
    dress->SetParent(Find("Peg"), true);
    engine::Tween::LocalMove(dress, {0, 0, 0}, 0.25f);  // a placing move still running
    StepFrames(1);
    EXPECT_EQ(dress->localPosition(), (Vector3{0, 0, 0})) << "the frame after it arrived";
}

}  // namespace
