// The validator's rules for garments and threads name what a broken one lacks.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/ContainerFixture.h"

namespace {

// Rooms are loaded here just to collect the validator's errors; no time is stepped and nothing is
// dragged.
class ClothingRulesTest : public ContainerFixture {};

// The fields are put in right after a comma, so they must not be empty or the JSON breaks. With
// sprite false the renderer and its comma are left out together.
std::string Garment(const std::string& tag, const std::string& fields, bool sprite = true) {
    return R"({ "name": "Garment", "tag": ")" + tag + R"(", "components": [ )" +
           (sprite ? R"({ "type": "SpriteRenderer", "sprite": "art/kitchen/plate.svg" }, )" : "") +
           R"({ "type": "ClothAttacherObjects", )" + fields + " } ] }";
}

// Builds a template at T/Thread under an inactive parent, a Peg, and a Hanger that may refer to
// both. The template's tag, components and children all come from templateFields, and paths inside
// them start at the root, as in T/Thread/A.
std::string Thread(const std::string& templateFields, const std::string& itemFields) {
    return R"({ "name": "T", "active": false, "children": [ { "name": "Thread", )" + templateFields + R"( } ] },
      { "name": "Peg" },
      { "name": "Hanger", "components": [ { "type": "SpriteRenderer", "sprite": "art/kitchen/plate.svg" },
        { "type": "AttacherObjects", )" + itemFields + " } ] }";
}

// A case may break more than one rule: the untagged template also lacks a ThreadRenderer, and its
// item has no points. The test therefore looks for one expected message among the errors and does
// not demand that it be the only one.
TEST_F(ClothingRulesTest, BrokenGarmentsAndThreadsAreNamed) {
    // Two outfits make 0 and 1 the valid indices, so the cases with -1 and 2 sit just outside
    // either end.
    const std::string two = R"("arrayOfFoldedTextures": ["art/kitchen/plate.svg", "art/kitchen/bowl.svg"],
                               "arrayofUnFoldedTexture": ["art/kitchen/table.svg", "art/kitchen/counter.svg"])";
    // The character comes with three dresses, which is what makes a garment with a single pair of
    // pictures too small for it.
    const std::string officer = CharacterJson("Officer", {0, 0, 0});
    // A complete template with tag, renderer and two points, so the cases that use it fail because
    // of the item's own fields.
    const std::string goodThread = R"("tag": "Thread", "components": [ { "type": "LineRenderer" },
        { "type": "ThreadRenderer", "arrayOfThreadPoints": ["T/Thread/A", "T/Thread/B"] } ],
        "children": [ { "name": "A" }, { "name": "B" } ])";
    struct Case {
        const char* name;
        std::string objects;
        const char* message;
    };
    // Messages are given in part, but where a number matters it is included: "currentIndexHolding
    // 2 has no" passes only if the error names the index that was at fault.
    const Case cases[] = {
        {"no picture of its own", Garment("Dress", two, false), "needs a SpriteRenderer of its own"},
        {"arrays of different lengths",
         Garment("Dress", R"("arrayOfFoldedTextures": ["art/kitchen/plate.svg"], "arrayofUnFoldedTexture": [])"),
         "one of each per outfit"},
        {"holding no outfit", Garment("Dress", two + R"(, "currentIndexHolding": -1)"), "currentIndexHolding -1 has no"},
        {"holding past the pictures", Garment("Shoes", two + R"(, "currentIndexHolding": 2)"), "currentIndexHolding 2 has no"},
        {"a wardrobe larger than the pictures",
         officer + ", " + Garment("Dress", R"("arrayOfFoldedTextures": ["art/kitchen/plate.svg"],
                                             "arrayofUnFoldedTexture": ["art/kitchen/table.svg"])"),
         "has 3 outfits in arrayOfDress but the garment pictures only 1"},
        {"a thread item without its template", Thread(goodThread, R"("startingStaticPoint": "Peg", "endingMovingPoint": "Hanger")"),
         "ThreadPrefab is not set"},
        {"an untagged template",
         Thread(R"("components": [ { "type": "LineRenderer" } ])", R"("ThreadPrefab": "T/Thread")"),
         "must be tagged \"Thread\""},
        {"a template without its renderer",
         Thread(R"("tag": "Thread", "components": [ { "type": "LineRenderer" } ])", R"("ThreadPrefab": "T/Thread")"),
         "has no ThreadRenderer"},
        {"a thread item without its points", Thread(goodThread, R"("ThreadPrefab": "T/Thread")"), "startingStaticPoint is not set"},
        {"a thread of one point",
         Thread(R"("tag": "Thread", "components": [ { "type": "LineRenderer" },
                   { "type": "ThreadRenderer", "arrayOfThreadPoints": ["T/Thread/A"] } ], "children": [ { "name": "A" } ])",
                R"("ThreadPrefab": "T/Thread")"),
         "at least two points"},
        {"a cord of one position",
         R"({ "name": "Cord", "components": [ { "type": "LineRenderer", "positions": [[0, 0]] },
              { "type": "LineDraw", "line": "Cord", "StartingPoint": "Cord", "EndingPoint": "Cord" } ] })",
         "the line needs at least two positions"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The errors are gathered afresh for each case, so a message from an earlier row cannot
        // satisfy a later one.
        std::vector<std::string> errors = LoadSceneWithErrors(RoomJson(c.objects), "Room");
        EXPECT_TRUE(HasError(errors, c.message)) << "no error containing \"" << c.message << "\"";
    }
}

}  // namespace
