// The validator's "touch targets" rule: every item and every hand is big enough
// for a child's finger (1.6 world units across, reach included), in every room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/io/SceneLoader.h"
#include "platform/io/SceneValidator.h"
#include "support/SceneFixture.h"

using namespace engine;

namespace {

using TouchTargetRulesTest = SceneFixture;

// One object, with the given components, in a scene of its own.
std::string Room(const std::string& object) {
    // Puts the object at /objects/0/children/0, the path that the test expects to find in a
    // warning.
    return R"({"name": "Room", "objects": [{"name": "Level0", "children": [)" + object + "]}]}";
}
std::string Item(const std::string& collider, const std::string& extra = "") {
    // The collider text is spliced into the component list as it stands, so a row may pass several
    // components separated by commas. The extra text follows a finished value and must therefore
    // begin with a comma.
    return R"({"name": "Spoon", "layer": "InteractableObject")" + extra + R"(, "components": [)" + collider +
           R"(, {"type": "Interactable"}]})";
}
std::string Hand(const std::string& size) {
    return R"({"name": "Arm", "children": [{"name": "PlacingObjectForLeftHand", "components": [
             {"type": "BoxCollider2D", "isTrigger": true, "size": )" + size + R"(}, {"type": "PlacingObjectData"}],
             "children": [{"name": "Point"}]}]})";
}

// A box that hands its (big enough) item to the finger.
std::string TapProp(const std::string& size) {
    // The spoon inside is 1.2 across and so passes with its reach (1.2 + 0.5 = 1.7). A warning can
    // then come only from the box's tap area.
    return R"({"name": "Box", "components": [{"type": "BoxCollider2D", "size": )" + size +
           R"(}, {"type": "ForHandItemTapped", "ObjectToSwitch": "Level0/Box/Spoon"}],
             "children": [)" + Item(R"({"type": "BoxCollider2D", "size": [1.2, 1.2]})", R"(, "active": false)") + "]}";
}

}  // namespace

TEST_F(TouchTargetRulesTest, ItemsAndHandsUnderTheMinimumAreReportedAndStillLoad) {
    struct Case {
        const char* name;
        std::string object;
        const char* warning;  // nullptr: none; else a part of the one warning
    };
    // The rows show a different reach per kind: 0.5 for an item (1.0 gives 1.50), 0.2 for a hand
    // (1.2 gives 1.40) and none for a tap area. Those that make exactly 1.6 must stay quiet, so
    // the limit itself is allowed and rounding must not tip them under it. Sizes are taken after
    // scaling, and the smaller side decides: 3 x 0.9 gives 0.9 + 0.5 = 1.40.
    const Case cases[] = {
        {"an item 1.1 across makes 1.6 with the pick's reach", Item(R"({"type": "BoxCollider2D", "size": [1.1, 1.1]})"),
         nullptr},
        {"an item 1.0 across", Item(R"({"type": "BoxCollider2D", "size": [1.0, 1.4]})"), "1.50 world units across"},
        {"the smaller side counts", Item(R"({"type": "BoxCollider2D", "size": [3, 0.9]})"), "1.40 world units across"},
        {"the authored scale counts", Item(R"({"type": "BoxCollider2D", "size": [2, 2]})", R"(, "scale": [0.5, 0.5])"),
         "collider 1.00 x 1.00"},
        {"a scale up makes a small collider big enough",
         Item(R"({"type": "BoxCollider2D", "size": [0.8, 0.8]})", R"(, "scale": [1.5, 1.5])"), nullptr},
        {"a circle 1.1 across", Item(R"({"type": "CircleCollider2D", "radius": 0.55})"), nullptr},
        {"a circle 1.0 across", Item(R"({"type": "CircleCollider2D", "radius": 0.5})"), "1.50 world units across"},
        {"a polygon by its box", Item(R"({"type": "PolygonCollider2D", "points": [[0, 0], [1.2, 0], [0.6, 0.8]]})"),
         "collider 1.20 x 0.80"},
        {"a box fitted to its picture, 1.0 x 0.9",
         Item(R"({"type": "SpriteRenderer", "sprite": "art/kitchen/cup.svg"}, {"type": "BoxCollider2D"})"),
         "collider 1.00 x 0.90"},
        {"a hand 1.4 across makes 1.6 with the drop's reach", Hand("[1.4, 1.5]"), nullptr},
        {"a hand 1.2 across", Hand("[1.2, 1.2]"), "this hand is a touch target of 1.40"},
        {"a hand prop's tap area 1.6 across", TapProp("[1.6, 2]"), nullptr},
        {"a hand prop's tap area has no reach", TapProp("[1.5, 2]"), "this tap area is a touch target of 1.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row loads a room of the same name, so the previous one is removed first.
        Engine::UnloadAllScenes();
        std::vector<std::string> errors;
        // Opened before loading, since the warnings are logged while the scene loads.
        LogCapture log;
        Scene* scene = SceneLoader::LoadSceneFromString(Room(c.object), "Room", &errors);
        EXPECT_TRUE(errors.empty()) << "a warning is not an error: " << (errors.empty() ? "" : errors.front());
        EXPECT_NE(scene, nullptr) << "the room loads all the same";
        std::vector<std::string> warnings;
        // Filters by level and by the rule's name, so that a warning from another rule does not
        // upset the count.
        for (const LogLine& l : log.lines)
            if (l.level == LogLevel::Warning && l.text.find("touch targets") != std::string::npos) warnings.push_back(l.text);
        if (!c.warning) {
            // The message is built only when the check fails, and then the list has a first entry.
            EXPECT_TRUE(warnings.empty()) << warnings.front();
            continue;
        }
        // Exactly one, so a small target is not reported twice. It also guards the indexing below,
        // and a failure here ends the whole test, leaving the later rows unchecked.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("/objects/0/children/0"), std::string::npos) << "names the place: " << warnings[0];
        EXPECT_NE(warnings[0].find("needs 1.60"), std::string::npos) << warnings[0];
    }
}
