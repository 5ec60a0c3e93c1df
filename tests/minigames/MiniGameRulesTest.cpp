// The validator's rules for the mini-games refuse the authored sizes and
// shapes the games would stumble on, naming what is wrong.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/SceneFixture.h"

namespace {

// Builds small scenes as JSON text, loads each one with LoadSceneWithErrors and searches the
// returned messages. Laundry and Tools write the scenes, with parameters for the parts a case can
// spoil, and one table pairs each scene with the message it must produce. A scene that should pass
// is checked for the absence of mini-game complaints, not for an empty error list.
class MiniGameRulesTest : public SceneFixture {};

// The picture comes first, so it is child 0 and the slots start at child 1: Slots(13) writes 14
// children.
std::string Slots(int n) {
    std::string s = R"({ "name": "Picture" })";
    for (int i = 1; i <= n; ++i) s += R"(, { "name": "Slot)" + std::to_string(i) + R"(" })";
    return s;
}

// A laundry game with a cart of `slots` slots, and its launcher over `machines`.
std::string Laundry(int slots, const std::string& machines, const std::string& controllerParent = "") {
    // Built once and inserted below in exactly one of two places: among Popup's children when
    // controllerParent is "Popup", otherwise at the top level.
    const std::string game = R"({ "name": "Game", "components": [ { "type": "ClothesMiniGame", "Popup": "Popup",
        "BackButton": "Back", "cart": "Popup/Cart", "Pipes": ["Popup/Pipe"], "Clothes": ["Popup/Shirt"] } ] })";
    // The launcher's CM path has to follow the controller, "Popup/Game" or "Game"; otherwise the
    // reference would not match where the object sits.
    return R"({ "objects": [
      { "name": "Back", "components": [ { "type": "Button" } ] },
      { "name": "Popup", "active": false, "children": [
        { "name": "Cart", "children": [ )" + Slots(slots) + R"( ] },
        { "name": "Pipe" },
        { "name": "Shirt", "components": [ { "type": "Clothes", "clothesNumber": 1 } ] } )" +
           (controllerParent == "Popup" ? ", " + game : "") + R"( ] },
      { "name": "Machine", "components": [ { "type": "WashingMachine" }, { "type": "BoxCollider2D" } ] },
      { "name": "Launcher", "components": [ { "type": "ToStartWashingMiniGame", "CM": )" +
           (controllerParent == "Popup" ? R"("Popup/Game")" : R"("Game")") + R"(, "allMachines": )" + machines + R"( } ] } )" +
           (controllerParent == "Popup" ? "" : ", " + game) + R"( ] })";
}

// The positions text goes in as a raw JSON array, while listOfObjects stays at one tool, so "[0]"
// matches it and "[-2, 0, 2]" gives three places for one.
std::string Tools(const std::string& positions, bool holeActive) {
    return R"({ "objects": [
      { "name": "Back", "components": [ { "type": "Button" } ] },
      { "name": "Popup", "active": false, "children": [
        { "name": "Outline0" }, { "name": "Hammer", "components": [ { "type": "BoxCollider2D" }, { "type": "ToolDragging" } ] } ] },
      { "name": "ToolGame", "components": [ { "type": "ToolDragingMiniGame", "MiniGamePopup": "Popup", "BackButton": "Back",
        "listOfReference": ["Popup/Outline0"], "ReferenceImages": [null], "listOfObjects": ["Popup/Hammer"],
        "positionInBar": )" + positions + R"( } ] },
      { "name": "Maze", "components": [ { "type": "PuzzelMiniGame", "Popup": "Popup", "BackButton": "Back", "Character": "Walker" } ] },
      { "name": "Walker", "components": [ { "type": "Rigidbody2D" } ] },
      { "name": "Vents", "components": [ { "type": "ToStartMazeGame", "PM": "Maze", "Holes": ["Vents/Hole"] } ],
        "children": [ { "name": "Hole", "active": )" + (holeActive ? "true" : "false") + R"(,
                        "components": [ { "type": "BoxCollider2D" } ] } ] } ] })";
}

// Matches part of a message, so a case can quote just the telling words. An empty text would match
// any error, which is why the test handles empty messages separately.
bool Mentions(const std::vector<std::string>& errors, const std::string& text) {
    return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(text) != std::string::npos; });
}

TEST_F(MiniGameRulesTest, BrokenBoardsAreRefused) {
    struct Case {
        const char* name;
        std::string scene;
        const char* message;  // empty: no mini-game rule complains
    };
    // Each refused scene differs from an accepted one in a single argument, so the expected
    // message can be tied to that change.
    const Case cases[] = {
        {"a laundry with enough slots", Laundry(13, R"(["Machine"])"), ""},
        {"a cart short of slots", Laundry(10, R"(["Machine"])"), "the cart needs 13 slot children after its picture (child 0), it has 10"},
        {"no machines", Laundry(13, "[]"), "allMachines is empty"},
        {"a controller inside its own overlay", Laundry(13, R"(["Machine"])", "Popup"), "sits inside its own overlay"},
        {"tools and a hidden hole", Tools("[0]", false), ""},
        {"a bar longer than the tools", Tools("[-2, 0, 2]", false), "positionInBar has 3 places but listOfObjects only 1"},
        {"a hole left showing", Tools("[0]", true), "a hole must be authored inactive"},
    };
    // A refused scene needs only one matching error and may have others. For an accepted one, the
    // rule names are searched as well as "Mini", since a message could name a rule or a type such
    // as ToStartMazeGame without containing that word.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> errors = LoadSceneWithErrors(c.scene);
        if (*c.message == 0) {
            for (const std::string& e : errors) EXPECT_EQ(e.find("Mini"), std::string::npos) << e;
            EXPECT_FALSE(Mentions(errors, "rule \"laundry cart\"") || Mentions(errors, "rule \"tool bar\"") ||
                         Mentions(errors, "rule \"maze holes\"") || Mentions(errors, "rule \"mini-game frame\""));
        } else {
            EXPECT_TRUE(Mentions(errors, c.message)) << (errors.empty() ? "no errors" : errors.front());
        }
    }
}

}  // namespace
