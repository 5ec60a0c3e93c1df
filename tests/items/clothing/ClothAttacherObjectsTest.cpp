// Garments in a live room with a character from the real template, driven by
// drags: unfolding at the pick, folding where they lie, dressing a character
// (a swap of outfits) and the characters that do not qualify.
#include <gtest/gtest.h>

#include "core/ItemMover.h"
#include "items/characters/CharacterManager.h"
#include "items/clothing/ClothAttacherObjects.h"
#include "platform/render/SpriteRenderer.h"
#include "support/ContainerFixture.h"

using engine::GameObject;
using engine::Vector3;
using game::CharacterManager;
using game::ClothAttacherObjects;

namespace {

// A floor at y -4; a shelf with two points at (-6, 0) where garments lie
// folded; a rail without points at (-6, 3) where they hang unfolded; a
// laundry basket at (6, -3) whose area sends garments home.
std::string Room() {
    // The Cupboard has to stay the last object, and its line must keep its exact spacing, because
    // Build searches for that text and cuts from there to the end of the string. The points P0 and
    // P1 lie 0.8 to each side of the shelf's centre, at x -6.8 and -5.2.
    return ContainerFixture::Floor() + R"(,
    { "name": "Shelf", "position": [-6, 0],
      "components": [ { "type": "BoxCollider2D", "size": [3, 1] },
                      { "type": "PlacingObjectData", "arrayOfPoints": ["Shelf/P0", "Shelf/P1"] } ],
      "children": [ { "name": "P0", "position": [-0.8, 0] }, { "name": "P1", "position": [0.8, 0] } ] },
    { "name": "Rail", "position": [-6, 3],
      "components": [ { "type": "BoxCollider2D", "size": [3, 1] }, { "type": "PlacingObjectData" } ] },
    { "name": "Basket", "position": [6, -3],
      "components": [ { "type": "BoxCollider2D", "size": [2, 1] },
                      { "type": "PlacingObjectData", "isTouchedObjectReset": true, "arrayOfPoints": ["Basket/P0"] } ],
      "children": [ { "name": "P0" } ] },
    { "name": "Cupboard", "position": [-12, -3] })";
}

// A garment tagged `tag` holding outfit `holding`, lying in the cupboard at (-12, -3).
std::string Garment(const std::string& tag, int holding, const std::string& extra = "") {
    // Both picture arrays are indexed by outfit, so holding 1 means bowl.svg when folded and
    // counter.svg when unfolded. Each has three entries to match the character's three dresses.
    // The Shelf is listed as an area and again as a folded area; Rail and Basket are areas only,
    // which is what the folding test tells apart. The collider has no size of its own here.
    return R"({ "name": "Cupboard", "position": [-12, -3], "children": [
      { "name": "Garment", "tag": ")" + tag + R"(", "position": [0, 0],
        "components": [ { "type": "SpriteRenderer", "sprite": "art/kitchen/plate.svg" },
                        { "type": "BoxCollider2D" },
                        { "type": "ClothAttacherObjects", "currentIndexHolding": )" + std::to_string(holding) + R"(,
                          "arrayOfFoldedTextures": ["art/kitchen/plate.svg", "art/kitchen/bowl.svg", "art/kitchen/cup.svg"],
                          "arrayofUnFoldedTexture": ["art/kitchen/table.svg", "art/kitchen/counter.svg", "art/kitchen/sofa.svg"],
                          "arrayOfAreasToCollideWith": ["Shelf", "Rail", "Basket"], "myFoldedArea": ["Shelf"])" +
           (extra.empty() ? "" : ", " + extra) + " } ] } ] }";
}

std::string Dressable(const std::string& name, Vector3 at, bool inBar = false) {
    // The character's own list of areas is emptied, so the rooms of these tests need not supply
    // the ones its template refers to.
    return CharacterFixture::CharacterJson(
        name, at,
        std::string(R"("overrides": [ { "path": "", "component": "CharacterManager", "fields": { "isInCharacterBar": )") +
            (inBar ? "true" : "false") + R"(, "arrayOfAreasToCollideWith": [] } } ])");
}

class ClothAttacherObjectsTest : public ContainerFixture {
protected:
    void Build(const std::string& tag, int holding, const std::string& characters) {
        std::string room = Room();
        // If the text is not found, rfind gives npos and erase throws std::out_of_range, so a
        // change to the layout of Room() shows up at once instead of leaving two cupboards.
        room.erase(room.rfind(",\n    { \"name\": \"Cupboard\""));  // the garment brings its own cupboard
        LoadFreshRoom(room + ", " + Garment(tag, holding) + (characters.empty() ? "" : ", " + characters));
        // Each call loads a new room, which leaves pointers from the one before stale; tests that
        // call Build in a loop depend on both members being fetched again here.
        garmentObject = Find("Cupboard/Garment");
        garment = garmentObject->GetComponent<ClothAttacherObjects>();
        Step(0.1f);
    }
    engine::SpritePtr Picture() const { return garmentObject->GetComponent<engine::SpriteRenderer>()->sprite; }
    engine::SpritePtr Folded(int i) const { return garment->arrayOfFoldedTextures[static_cast<size_t>(i)]; }
    engine::SpritePtr Unfolded(int i) const { return garment->arrayofUnFoldedTexture[static_cast<size_t>(i)]; }
    // Gives the index of the active outfit when exactly one is active, and -2 for none or several.
    // With outfits 0 and 2 both active, worn ends as 2 but active is 2, so the result is -2. That
    // differs from -1, which these tests use for a character wearing nothing, so a broken wardrobe
    // cannot match it by accident.
    static int Worn(const std::vector<engine::Ref<GameObject>>& wardrobe) {
        int worn = -1, active = 0;
        for (size_t i = 0; i < wardrobe.size(); ++i)
            if (wardrobe[i]->activeSelf()) worn = static_cast<int>(i), ++active;
        return active == 1 ? worn : -2;
    }
    GameObject* garmentObject = nullptr;
    ClothAttacherObjects* garment = nullptr;
};

TEST_F(ClothAttacherObjectsTest, APickUnfoldsTheGarmentAndItsBoxFitsTheUnfoldedPicture) {
    Build("Dress", 0, "");
    EXPECT_EQ(Picture(), Folded(0)) << "the scene shows it folded";
    Press(garmentObject->position());
    ASSERT_EQ(game::ItemMover::selectedItem.get(), garmentObject);
    EXPECT_EQ(Picture(), Unfolded(0));
    // table.svg is 3.2 units wide; the box follows the picture.
    EXPECT_NEAR(garmentObject->GetComponent<engine::Collider2D>()->bounds().size().x, 3.2f, 0.05f);
    Lift(garmentObject->position());
}

TEST_F(ClothAttacherObjectsTest, ItLiesFoldedInItsFoldedAreasAndUnfoldedInOthers) {
    struct Case {
        const char* where;
        Vector3 to;
        const char* parent;
        bool folded;
    };
    // The drop at x -6.5 is 0.3 from P0 and 1.3 from P1, and P0 becomes the parent. The rail has
    // no points, so there the garment is parented to the rail itself.
    for (const Case& c : {Case{"the shelf folds it", {-6.5f, 0, 0}, "Shelf/P0", true},
                          Case{"the rail keeps it unfolded", {-6, 3, 0}, "Rail", false}}) {
        SCOPED_TRACE(c.where);
        Build("Dress", 0, "");
        DragTo(*garmentObject, c.to);
        Step(0.4f);
        EXPECT_EQ(garmentObject->parent(), Find(c.parent));
        // The pick has already unfolded the garment, so the shelf case needs a second change of
        // picture, while the rail case must leave the unfolded one alone.
        EXPECT_EQ(Picture(), c.folded ? Folded(0) : Unfolded(0));
        EXPECT_TRUE(garment->ChildOfPAO);
        EXPECT_FALSE(game::ItemMover::stop);
    }
}

TEST_F(ClothAttacherObjectsTest, DroppedOnACharacterItSwapsOutfitsByItsTag) {
    struct Case {
        const char* tag;
        int dressAfter, shoesAfter, garmentHolds;
    };
    // The officer wears dress 0 and shoes 0; the garment holds outfit 1.
    for (const Case& c : {Case{"Dress", 1, 0, 0}, Case{"Shoes", 0, 1, 0}, Case{"Untagged", 0, 0, 1}}) {
        SCOPED_TRACE(c.tag);
        Build(c.tag, 1, Dressable("Officer", {2, -4, 0}));
        auto* officer = Get<CharacterManager>("Officer");
        DragTo(*garmentObject, {2, -1.5f, 0});
        // These checks run before the test steps time any further, so the swap has to be done by
        // the drop itself and not at the end of the fall.
        EXPECT_EQ(officer->currentDressNumber, c.dressAfter);
        EXPECT_EQ(officer->currentShoesNumber, c.shoesAfter);
        // The number and the wardrobe objects are two records of the same outfit; both are read so
        // that they cannot drift apart.
        EXPECT_EQ(Worn(officer->arrayOfDress), c.dressAfter);
        EXPECT_EQ(Worn(officer->arrayOfShoes), c.shoesAfter);
        EXPECT_EQ(garment->currentIndexHolding, c.garmentHolds);
        EXPECT_EQ(Picture(), Folded(c.garmentHolds)) << "it shows what the officer wore, folded";
        EXPECT_TRUE(game::ItemMover::stop) << "falling";
        // The garment falls 2.5 units, from y -1.5 to the floor at -4, and must have landed and
        // cleared the busy flag within this time.
        Step(0.55f);
        EXPECT_NEAR(garmentObject->position().y, -4, 1e-3f) << "it fell to the floor below";
        EXPECT_FALSE(game::ItemMover::stop);
    }
}

TEST_F(ClothAttacherObjectsTest, CharactersThatDoNotQualifyAreLeftAsTheyAre) {
    struct Case {
        const char* why;
        bool inBar;
        int wornDress;  // -1: wears none (set after the load)
        int holding;
    };
    // One condition is spoiled per row. In the second, a swap would give the officer dress 1 and
    // the garment -1, so unchanged values of -1 and 1 show that none took place. In the third,
    // index 5 has no entry in a wardrobe of three.
    const Case cases[] = {
        {"in the character bar", true, 0, 1},
        {"wearing no dress", false, -1, 1},
        {"the garment's outfit is past the wardrobe", false, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Build("Dress", 1, Dressable("Officer", {2, -4, 0}, c.inBar));
        garment->currentIndexHolding = c.holding;  // the validator refuses a scene with index 5
        auto* officer = Get<CharacterManager>("Officer");
        if (c.wornDress < 0) {
            // The wardrobe and the recorded number are both set, so the officer wears nothing by
            // either account before the drop.
            officer->ChangeMyDressTo(-1);
            officer->currentDressNumber = -1;
        }
        DragTo(*garmentObject, {2, -1.5f, 0});
        Step(0.6f);
        EXPECT_EQ(officer->currentDressNumber, c.wornDress);
        EXPECT_EQ(garment->currentIndexHolding, c.holding) << "-1 is never stored";
        EXPECT_FALSE(game::ItemMover::stop);
    }
}

TEST_F(ClothAttacherObjectsTest, WithNoFloorBelowTheGarmentGoesHomeAndTheRoomIsNotLeftBusy) {
    // The officer stands past the end of the floor (it ends at x 20).
    Build("Dress", 1, Dressable("Officer", {24, -4, 0}));
    auto* officer = Get<CharacterManager>("Officer");
    // The garment is placed and its drop handler called directly, without a drag, which is why the
    // flag a drag would have set is raised by hand on the next line.
    garmentObject->SetPosition({24, -1.5f, 0});
    game::ItemMover::stop = true;  // as the drag controller leaves it before the drop
    garment->InteractedWith();
    EXPECT_EQ(officer->currentDressNumber, 1) << "dressed";
    // There is no landing here to end the drop, so the way home has to clear the flag instead;
    // left set, it would keep the room busy.
    Step(0.6f);
    EXPECT_FALSE(game::ItemMover::stop);
    EXPECT_EQ(garmentObject->parent(), Find("Cupboard"));
    EXPECT_NEAR(garmentObject->localPosition().x, 0, 1e-4f);
}

TEST_F(ClothAttacherObjectsTest, ABasketThatSendsThingsHomeReturnsTheGarmentToItsOwnPlace) {
    Build("Dress", 0, "");
    DragTo(*garmentObject, {6, -3, 0});
    // The wait is longer than in the other tests because the garment must get from the basket at x
    // 6 back to the cupboard at x -12 before its place and scale are read.
    Step(1.5f);
    EXPECT_EQ(garmentObject->parent(), Find("Cupboard"));
    EXPECT_NEAR(garmentObject->localPosition().x, 0, 1e-4f);
    EXPECT_NEAR(garmentObject->localPosition().y, 0, 1e-4f);
    EXPECT_NEAR(garmentObject->localScale().x, 1, 1e-4f);
    EXPECT_FALSE(game::ItemMover::stop);
    // The press that began the drag unfolded it, so this shows that it is folded again on its
    // return.
    EXPECT_EQ(Picture(), Folded(0));
}

}  // namespace
