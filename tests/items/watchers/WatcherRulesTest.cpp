// The validator's rules for held-item behaviours and watchers: each broken prop
// is reported with what it lacks, and the shipped prefabs pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/ContainerFixture.h"

namespace {

class WatcherRulesTest : public ContainerFixture {
protected:
    // Loads the objects as a room and looks for the message anywhere inside any reported error. A
    // fragment is therefore enough, and further errors from the same broken room do no harm. The
    // other side of this is that a case does not prove its error is the only one.
    bool Reports(const std::string& objects, const std::string& message) {
        const std::vector<std::string> errors = LoadSceneWithErrors(RoomJson(objects), "Room");
        return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(message) != std::string::npos; });
    }
};

TEST_F(WatcherRulesTest, BrokenPropsAreReported) {
    struct Case {
        const char* name;
        std::string objects;
        const char* message;
    };
    // Each room is built to reach one rule, so details that look incidental matter. In the rod
    // whose first child is a handle, both handles are set and only the order of the children is
    // wrong. In the pair named one way only, Spoon and Other name each other correctly, which
    // leaves Lid as the one part not named back. The call to SetInHands fails because that
    // operation belongs to HandlingTwoItems, which the tray lacks. When adding a case, keep the
    // rest of the prop valid enough to reach the rule meant.
    const Case cases[] = {
        {"rod without a seat point",
         R"({ "name": "Rod", "components": [ { "type": "ExerciseRod" } ] })", "it has no child"},
        {"rod whose first child is a handle",
         R"({ "name": "Rod", "components": [ { "type": "ExerciseRod", "LeftHandler": "Rod/L", "RightHandler": "Rod/R" } ],
              "children": [ { "name": "L" }, { "name": "R" } ] })",
         "must be its seat point"},
        {"rod missing a handle",
         R"({ "name": "Rod", "components": [ { "type": "ExerciseRod", "LeftHandler": "Rod/L" } ], "children": [ { "name": "Seat" }, { "name": "L" } ] })",
         "must both be set"},
        {"pair without a brother", R"({ "name": "Lid", "components": [ { "type": "HandlingTwoItems" } ] })", "MySecondBrother (the other part)"},
        {"pair named one way only",
         R"({ "name": "Lid", "components": [ { "type": "HandlingTwoItems", "MySecondBrother": "Spoon" } ] },
            { "name": "Spoon", "components": [ { "type": "HandlingTwoItems", "MySecondBrother": "Other" } ] },
            { "name": "Other", "components": [ { "type": "HandlingTwoItems", "MySecondBrother": "Spoon" } ] })",
         "does not name this part back"},
        {"pair parts loose, with no parent item to rest on",
         R"({ "name": "Salt", "components": [ { "type": "BoxCollider2D" }, { "type": "HandlingTwoItems", "MySecondBrother": "Pepper" } ] },
            { "name": "Pepper", "components": [ { "type": "BoxCollider2D" }, { "type": "HandlingTwoItems", "MySecondBrother": "Salt" } ] })",
         "rests on its parent item"},
        {"pair part without a box of its own",
         R"({ "name": "Tray", "components": [ { "type": "BoxCollider2D" }, { "type": "Interactable" } ],
              "children": [ { "name": "Salt", "components": [ { "type": "HandlingTwoItems", "MySecondBrother": "Tray/Pepper" } ] },
                            { "name": "Pepper", "components": [ { "type": "BoxCollider2D" }, { "type": "HandlingTwoItems", "MySecondBrother": "Tray/Salt" } ] } ] })",
         "needs a BoxCollider2D of its own"},
        {"item calls beside no item",
         R"({ "name": "Tray", "components": [ { "type": "InteractableCalls" } ] })", "there is none"},
        {"item calls naming an operation nobody has",
         R"({ "name": "Tray", "components": [ { "type": "BoxCollider2D" }, { "type": "Interactable" },
              { "type": "InteractableCalls", "onLetGo": [ { "target": "Tray", "method": "SetInHands" } ] } ] })",
         "no component of \"Tray\" has the operation \"SetInHands\""},
        {"item calls without a target",
         R"({ "name": "Tray", "components": [ { "type": "BoxCollider2D" }, { "type": "Interactable" },
              { "type": "InteractableCalls", "onPickUp": [ { "target": null, "method": "BackToInitial" } ] } ] })",
         "the target of \"BackToInitial\" is not set"},
        {"blood-pressure machine without its switch",
         R"({ "name": "BP", "components": [ { "type": "ForBPMachine", "toCheckForChild": "BP" } ] })", "needs a SwitcherObject"},
        {"hand prop without an item",
         R"({ "name": "H", "components": [ { "type": "BoxCollider2D" }, { "type": "ForHandItemTapped" } ] })", "ObjectToSwitch is not set"},
        {"jumper without its clips",
         R"({ "name": "J", "components": [ { "type": "JumperAnimation", "CheckMyChild": "J" } ] })", "JumperAnimation needs"},
        {"metal detector belt on a machine without a box",
         R"({ "name": "M", "children": [ { "name": "Belt", "components": [ { "type": "ForMetalDetector" } ] } ] })",
         "its parent (the machine) needs a BoxCollider2D"},
        {"locker point without its locker",
         R"({ "name": "P", "components": [ { "type": "ForHandlingLockerOnReset" } ] })", "myLocker"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The failure text gives the fragment that was looked for, not the errors that were found,
        // so a reworded rule shows up here as a missing error.
        EXPECT_TRUE(Reports(c.objects, c.message)) << "no error containing \"" << c.message << "\"";
    }
}

// The counterpart of the test above: there a rule must speak up, here every rule must stay silent.
// A rule made too strict fails here, as does a shipped prefab edited into a broken state. A new
// prefab is covered only once its path is added to this list.
TEST_F(WatcherRulesTest, TheShippedPropsPass) {
    for (const char* prefab : {"prefabs/station/BenchPress.json", "prefabs/station/Trampoline.json", "prefabs/station/GuitarStand.json",
                               "prefabs/station/BajaStand.json", "prefabs/station/MetalDetector.json", "prefabs/kitchen/Teapot.json",
                               "prefabs/laundry/Hanger.json", "prefabs/laundry/Iron.json",
                               "prefabs/kitchen/ShakerTray.json", "prefabs/server/TissueBox.json"}) {
        SCOPED_TRACE(prefab);
        // The prefab is placed with nothing but a name, with no overrides, so it has to pass with
        // the values it ships with. Anything it refers to must be found inside the prefab or in
        // the plain room that RoomJson builds around it.
        const std::vector<std::string> errors =
            LoadSceneWithErrors(RoomJson(std::string(R"({ "prefab": ")") + prefab + R"(", "name": "Prop" })"), "Room");
        // Stricter than Reports: any error fails the prop, whatever its wording. Only the first
        // one is printed, so a prop with several problems shows them one run at a time.
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    }
}

}  // namespace
