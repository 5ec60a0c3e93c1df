// The validator's rules for switches, state changers, plugs, generators, the
// vending machine and lights: each broken prop is reported with what it lacks,
// and the shipped prefabs pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/ContainerFixture.h"

namespace {

// Each test hands a fragment of room JSON to the scene loader and looks only at the error strings
// that come back. One test feeds it broken props and expects a given message, and the other feeds
// it the shipped prefabs and expects no error at all, so the rules are held from both sides:
// neither too lax nor too strict.
class PropRulesTest : public ContainerFixture {
protected:
    // True when at least one load error contains the message as a substring. Other errors in the
    // same list are ignored, so a case proves that its message appears, not that it is the only
    // one. A load without errors gives false.
    bool Reports(const std::string& objects, const std::string& message) {
        const std::vector<std::string> errors = LoadSceneWithErrors(RoomJson(objects), "Room");
        return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(message) != std::string::npos; });
    }
};

TEST_F(PropRulesTest, BrokenPropsAreReported) {
    // The objects are a std::string because the vending cases are joined at run time from the
    // shared item and a literal; the other two members point at plain literals.
    struct Case {
        const char* name;
        std::string objects;
        // A fragment of the expected error, not the whole text. "must be from 0 to" stops before
        // the upper bound, so that case does not pin the bound.
        const char* message;
    };
    // A well-formed item for the vending cases to name. It ends without a comma, so whatever is
    // appended to it has to start with one.
    const std::string item = R"({ "name": "Item", "components": [ { "type": "BoxCollider2D" }, { "type": "Interactable" } ] })";
    // Each entry is a comma-separated list of objects without the enclosing brackets. Where a case
    // targets one rule, the rest of the prop is filled in: the template that is no item has one
    // entry in both lists, so the count rule is met, while the case for differing numbers lists
    // two items against one template and expects "(1), it has 2".
    const Case cases[] = {
        {"switch without a box", R"({ "name": "S", "components": [ { "type": "SwitcherObject" } ] })", "needs a BoxCollider2D"},
        {"particle switch without systems",
         R"({ "name": "S", "components": [ { "type": "BoxCollider2D" }, { "type": "SwitcherObject", "isParticleSystemBased": true } ] })",
         "at least one particle system"},
        {"empty sprite cycle",
         R"({ "name": "M", "components": [ { "type": "SpriteRenderer" }, { "type": "BoxCollider2D" }, { "type": "StateChangerObject", "isSpriteBased": true } ] })",
         "cycle is empty"},
        {"clip cycle without an animator",
         R"({ "name": "M", "components": [ { "type": "BoxCollider2D" }, { "type": "StateChangerObject",
              "arrayOfAnimatioinClips": ["animations/character.json#Sit"] } ] })",
         "needs an Animator"},
        {"state changer without a collider",
         R"({ "name": "M", "components": [ { "type": "SpriteRenderer" }, { "type": "StateChangerObject", "isSpriteBased": true,
              "arrayOfSpritesToChangeWith": ["art/server/monitor_map.svg"] } ] })",
         "needs a collider"},
        {"negative next entry",
         R"({ "name": "M", "components": [ { "type": "SpriteRenderer" }, { "type": "BoxCollider2D" }, { "type": "StateChangerObject",
              "isSpriteBased": true, "touchCount": -2, "arrayOfSpritesToChangeWith": ["art/server/monitor_map.svg"] } ] })",
         "must be from 0 to"},
        {"plug with a mini-game but no SMG",
         R"({ "name": "P", "components": [ { "type": "BoxCollider2D" }, { "type": "ForSwitch", "plug": "P", "hasMiniGame": true } ] })",
         "SMG (the wiring game) is not"},
        {"plug without its collider", R"({ "name": "P", "components": [ { "type": "ForSwitch" } ] })", "plug (the plug's collider) is not set"},
        {"StartOnComplete without a mini-game",
         R"({ "name": "P", "components": [ { "type": "BoxCollider2D" }, { "type": "ForSwitch", "plug": "P", "StartOnComplete": true } ] })",
         "nothing would ever plug it in"},
        {"generator handing out a non-item",
         R"({ "name": "Plain" }, { "name": "G", "components": [ { "type": "BoxCollider2D" },
              { "type": "ObjectGenerator", "arrayOfObjectsHolding": ["Plain"], "instantiationPoint": "G" } ] })",
         "\"Plain\" carries no Interactable"},
        {"generator without an output",
         R"({ "name": "G", "components": [ { "type": "BoxCollider2D" }, { "type": "ObjectGenerator" } ] })", "instantiationPoint"},
        {"vending goods and templates differ in number",
         item + R"(, { "name": "V", "components": [ { "type": "VendingMachine", "ItemsInMachine": ["Item", "Item"], "ObjectsToGenerate": ["Item"],
              "ButtonToGenerate": "V/B", "instantiationPosition": "V" } ],
              "children": [ { "name": "B", "components": [ { "type": "SpriteRenderer" }, { "type": "BoxCollider2D" } ] } ] })",
         "ItemsInMachine must have as many entries as ObjectsToGenerate (1), it has 2"},
        {"vending button without a collider",
         item + R"(, { "name": "V", "components": [ { "type": "VendingMachine", "ItemsInMachine": ["Item"], "ObjectsToGenerate": ["Item"],
              "ButtonToGenerate": "V/B", "instantiationPosition": "V" } ],
              "children": [ { "name": "B", "components": [ { "type": "SpriteRenderer" } ] } ] })",
         "ButtonToGenerate needs a BoxCollider2D"},
        {"lights without colours", R"({ "name": "L", "components": [ { "type": "SpriteRenderer" }, { "type": "DacingLights" } ] })",
         "ColorToChange has no colour"},
        {"lights with an empty colour list",
         R"({ "name": "L", "components": [ { "type": "SpriteRenderer" }, { "type": "DacingLights", "ColorToChange": [] } ] })", "must not be empty"},
        {"a vending template that is no item",
         item + R"(, { "name": "Plain" }, { "name": "V", "components": [ { "type": "VendingMachine", "ItemsInMachine": ["Item"],
              "ObjectsToGenerate": ["Plain"], "ButtonToGenerate": "V/B", "instantiationPosition": "V" } ],
              "children": [ { "name": "B", "components": [ { "type": "SpriteRenderer" }, { "type": "BoxCollider2D" } ] } ] })",
         "\"Plain\" carries no Interactable"},
    };
    for (const Case& c : cases) {
        // All cases fail on the same source line, so the trace is what tells which one it was.
        SCOPED_TRACE(c.name);
        // EXPECT rather than ASSERT lets the remaining cases run after a failure.
        EXPECT_TRUE(Reports(c.objects, c.message)) << "no error containing \"" << c.message << "\"";
    }
}

// The counterpart to the broken props: a rule that becomes too strict shows up here, as an error
// on a prefab that is in use.
TEST_F(PropRulesTest, TheShippedPropsPass) {
    // The list is kept by hand, so a new prefab is not covered until its path is added.
    for (const char* prefab : {"prefabs/server/Rack.json", "prefabs/server/Monitor.json", "prefabs/server/LightSwitch.json",
                               "prefabs/kitchen/FruitBasket.json", "prefabs/kitchen/SinkTap.json", "prefabs/station/VendingMachine.json",
                               "prefabs/station/DancingLights.json", "prefabs/station/BlinkingSign.json"}) {
        SCOPED_TRACE(prefab);
        // The path is spliced between two raw strings, giving for example { "prefab":
        // "prefabs/server/Rack.json", "name": "Prop" }. The prefab is the only object passed in,
        // so it has to satisfy the rules without help from neighbours.
        const std::vector<std::string> errors =
            LoadSceneWithErrors(RoomJson(std::string(R"({ "prefab": ")") + prefab + R"(", "name": "Prop" })"), "Room");
        // Any error fails the prefab, whatever its text. Only the first is printed, so fixing one
        // may reveal the next.
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    }
}

}  // namespace
