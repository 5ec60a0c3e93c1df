// Curtains in a live room driven by taps: the two tap areas (gathered open,
// full size closed), the clips, the silent first close, the release after the
// open and the quick close.
#include <gtest/gtest.h>

#include "core/ItemMover.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider2D.h"
#include "props/CurtainHandler.h"
#include "support/ContainerFixture.h"

using engine::Vector3;
using game::CurtainHandler;
using game::curtainState;

namespace {

// A curtain hanging from (0, 2), 3.2 units wide when shut (its pivot at the
// left end of the rod), gathered to 0.3 of that as the scene places it; a
// window sill with a cake behind it.
std::string Window() {
    return R"({ "name": "Window",
      "components": [ { "type": "CurtainHandler", "CurtainObject": "Window/Curtain",
                        "arrayOfAreaUnderConsidration": ["Window/Sill"],
                        "OpenClip": "animations/curtain.json#Curtain_Open",
                        "CloseClip": "animations/curtain.json#Curtain_Close",
                        "openingSound": "sounds/ui/pop.wav", "closingSound": "sounds/ui/whoosh.wav" } ],
      "children": [
        { "name": "Curtain", "position": [0, 2], "scale": [0.3, 1, 1],
          "components": [ { "type": "SpriteRenderer", "sprite": {"path": "art/kitchen/table.svg", "pivot": [0, 1]},
                            "sortingOrder": 20 },
                          { "type": "Animator", "controller": "animations/curtain.json" } ] }, )" +
           ContainerFixture::AreaJson("Sill", "Window/Sill", {1.5f, 1, 0}, {ContainerFixture::ItemJson("Cake", {}, {"Window/Sill"})}) +
           " ] }";
}

class CurtainHandlerTest : public ContainerFixture {
protected:
    void SetUp() override {
        ContainerFixture::SetUp();
        LoadRoom(Floor() + ", " + Window());
        curtain = Get<CurtainHandler>("Window");
        ASSERT_NE(curtain, nullptr);
        Step(0.6f);
    }
    std::string State() { return Get<engine::Animator>("Window/Curtain")->currentStateName(); }
    CurtainHandler* curtain = nullptr;
    const Vector3 nearRod{0.3f, 1.8f, 0};   // inside both tap areas
    const Vector3 farEnd{2.8f, 1.8f, 0};    // only inside the shut curtain
};

TEST_F(CurtainHandlerTest, ItStartsShutWithoutASoundAndMeasuresBothTapAreas) {
    EXPECT_EQ(curtain->CurrentState(), curtainState::close);
    EXPECT_EQ(State(), "Curtain_Close");
    EXPECT_EQ(OneShots(kClose), 0u);
    EXPECT_FALSE(Draggable("Window/Sill/P0/Cake"));
    EXPECT_NEAR(curtain->closeStateBound.size().x, 3.2f, 0.01f);
    EXPECT_NEAR(curtain->openStateBound.size().x, 0.96f, 0.01f);
    EXPECT_NEAR(Find("Window/Curtain")->localScale().x, 1, 1e-4f);
}

TEST_F(CurtainHandlerTest, TapsOpenAndShutItWhereEachStateIsDrawn) {
    struct Case {
        const char* what;
        Vector3 tap;
        curtainState after;
        const char* clip;
        size_t opens, closes;
        bool draggable;
    };
    const Case cases[] = {
        {"the far end of the shut curtain opens it", farEnd, curtainState::open, "Curtain_Open", 1, 0, true},
        {"the far end is bare window once it is open", farEnd, curtainState::open, "Curtain_Open", 1, 0, true},
        {"the gathered curtain shuts it, with a sound", nearRod, curtainState::close, "Curtain_Close", 1, 1, false},
        {"near the rod opens it again", nearRod, curtainState::open, "Curtain_Open", 2, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tap(c.tap);
        Step(0.6f);
        EXPECT_EQ(curtain->CurrentState(), c.after);
        EXPECT_EQ(State(), c.clip);
        EXPECT_EQ(OneShots(kOpen), c.opens);
        EXPECT_EQ(OneShots(kClose), c.closes);
        EXPECT_EQ(Draggable("Window/Sill/P0/Cake"), c.draggable);
        EXPECT_EQ(Find("Window/Sill")->GetComponent<engine::Collider2D>()->enabled(), c.draggable);
        EXPECT_FALSE(game::ItemMover::stop) << "the curtain lowers its flag when the touch ends";
    }
}

TEST_F(CurtainHandlerTest, AQuickShutKeepsTheSillLocked) {
    Tap(farEnd);
    Tap(nearRod);  // within the 0.1 s before the release
    Step(0.6f);
    EXPECT_EQ(curtain->CurrentState(), curtainState::close);
    EXPECT_FALSE(Draggable("Window/Sill/P0/Cake"));
    EXPECT_FALSE(Find("Window/Sill")->GetComponent<engine::Collider2D>()->enabled());
}

}  // namespace
