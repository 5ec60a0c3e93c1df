// The validator's rules for lockers, curtains and washing machines name what a
// broken container lacks; and a machine that lacks its parts still opens and
// closes without a wash to show.
#include <gtest/gtest.h>

#include <algorithm>

#include "props/WashingMachine.h"
#include "support/ContainerFixture.h"

namespace {

class ContainerRulesTest : public ContainerFixture {};

std::string Locker(const std::string& fields, const std::string& children = "", const std::string& components = "") {
    return R"({ "name": "Locker", "components": [ )" + components + (components.empty() ? "" : ", ") +
           R"({ "type": "LockerObject", )" + fields + R"( } ], "children": [ )" + children + " ] }";
}

TEST_F(ContainerRulesTest, BrokenContainersAreNamed) {
    const std::string pictures = PictureJson("Closed", {}) + ", " + PictureJson("Open", {});
    struct Case {
        const char* name;
        std::string objects;
        const char* message;
    };
    const Case cases[] = {
        {"image mode without pictures", Locker(R"("isAngleBased": false)"), "CloseStateImage is not set"},
        {"image mode with no open picture", Locker(R"("isAngleBased": false, "CloseStateImage": "Locker/Closed")", pictures),
         "OpenStateImage needs at least one picture"},
        {"a picture without a sprite",
         Locker(R"("isAngleBased": false, "CloseStateImage": "Locker/Bare", "OpenStateImage": ["Locker/Open"])",
                pictures + R"(, { "name": "Bare" })"),
         "has no SpriteRenderer"},
        {"collider-based pictures without colliders",
         Locker(R"("isAngleBased": false, "isColliderBased": true, "CloseStateImage": "Locker/Closed", "OpenStateImage": ["Locker/Open"])",
                pictures),
         "has no 2D collider"},
        {"a door without its tap area", Locker(R"("rotationAngleY": 60)"), "needs a BoxCollider2D"},
        {"a door turned edge-on", Locker(R"("rotationAngleY": 90)", "", R"({ "type": "BoxCollider2D", "size": [2, 3] })"),
         "turns 90 degrees"},
        {"a door turned the long way round", Locker(R"("rotationAngleY": -100)", "", R"({ "type": "BoxCollider2D", "size": [2, 3] })"),
         "turns 100 degrees"},
        {"a curtain without its curtain", R"({ "name": "Window", "components": [ { "type": "CurtainHandler" } ] })",
         "CurtainObject is not set"},
        {"a curtain whose clips are no states",
         R"({ "name": "Window", "components": [ { "type": "CurtainHandler", "CurtainObject": "Window/C",
              "OpenClip": "animations/washer.json#Washer_Open", "CloseClip": "animations/curtain.json#Curtain_Close" } ],
              "children": [ { "name": "C", "components": [ { "type": "SpriteRenderer", "sprite": "art/kitchen/table.svg" },
                                                           { "type": "Animator", "controller": "animations/curtain.json" } ] } ] })",
         "\"Washer_Open\" is no state"},
        {"a machine without source or particles",
         R"({ "name": "Washer", "components": [ { "type": "WashingMachine", "CloseStateImage": "Washer/Closed",
              "OpenStateImage": ["Washer/Open"] } ], "children": [ )" + pictures + " ] }",
         "needs an AudioSource"},
        {"a machine whose source plays on its own",
         R"({ "name": "Washer", "components": [ { "type": "AudioSource" }, { "type": "WashingMachine" } ] })",
         "must not play on its own"},
        {"a machine without soap", R"({ "name": "Washer", "components": [ { "type": "WashingMachine" } ] })",
         "Soap (a ParticleSystem) is not set"},
        {"a guarded area that is not set", Locker(R"("isAngleBased": false, "arrayOfAreaUnderConsidration": [null])"),
         "arrayOfAreaUnderConsidration[0] is not set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> errors = LoadSceneWithErrors(RoomJson(c.objects), "Room");
        EXPECT_TRUE(HasError(errors, c.message)) << "no error containing \"" << c.message << "\"";
    }
}

TEST_F(ContainerRulesTest, AMachineWithoutItsPartsStillOpensAndShuts) {
    LoadFreshBrokenRoom(R"({ "name": "Washer", "position": [4, 0], "components": [ { "type": "WashingMachine",
        "CloseStateImage": "Washer/Closed", "OpenStateImage": ["Washer/Open"],
        "clipsOnClose": "animations/washer.json#Washer_Wash" } ], "children": [ )" +
                        PictureJson("Closed", {}, "art/kitchen/table.svg") + ", " +
                        PictureJson("Open", {}, "art/kitchen/table.svg", false) + " ] }");
    auto* machine = Get<game::WashingMachine>("Washer");
    for (int i = 0; i < 3; ++i) {
        Tap({4, 0, 0});
        Step(0.2f);
    }
    EXPECT_EQ(machine->CurrentState(), game::MachineState::open);
    EXPECT_TRUE(Find("Washer/Open")->activeSelf());
}

}  // namespace
