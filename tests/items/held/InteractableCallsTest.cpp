// A tray of salt and pepper (the kitchen's shaker tray): calls named in the
// scene run when the tray is lifted and let go, so lifting it takes both
// shakers back from wherever the child put them, and setting it down hands
// them out again; on the room's first frame they are out on the tray.
#include <gtest/gtest.h>

#include <string>

#include "core/ItemMover.h"
#include "items/Interactable.h"
#include "items/held/HandlingTwoItems.h"
#include "items/held/InteractableCalls.h"
#include "platform/physics/Collider2D.h"
#include "support/ContainerFixture.h"

using engine::GameObject;
using engine::Vector3;
using game::HandlingTwoItems;

namespace {

// The shipped tray on the table's first point; a shelf and a counter with a free point each.
std::string Room() {
    const std::string areas = R"(["Table", "Shelf", "Counter"])";
    const std::string tray = R"({ "prefab": "prefabs/kitchen/ShakerTray.json", "name": "Tray", "overrides": [
        { "path": "", "component": "Interactable", "fields": { "ChildOfPAO": true, "arrayOfAreasToCollideWith": )" +
                             areas + R"( } },
        { "path": "Salt", "component": "Interactable", "fields": { "arrayOfAreasToCollideWith": )" + areas + R"( } },
        { "path": "Pepper", "component": "Interactable", "fields": { "arrayOfAreasToCollideWith": )" + areas + R"( } } ] })";
    return ContainerFixture::Floor() + "," + ContainerFixture::AreaJson("Table", "Table", {-4, -2, 0}, {tray}) + "," +
           ContainerFixture::AreaJson("Shelf", "Shelf", {4, 1, 0}, {}) + "," +
           ContainerFixture::AreaJson("Counter", "Counter", {4, -2, 0}, {});
}

class InteractableCallsTest : public ContainerFixture {
protected:
    static bool Out(const char* path) {
        auto* part = Get<HandlingTwoItems>(path);
        return part->isHanded && Get<engine::Collider2D>(path)->enabled();
    }
};

TEST_F(InteractableCallsTest, HelloWorld) {
    LoadRoom(Room());
    GameObject* tray = Find("Table/P0/Tray");
    ASSERT_NE(tray, nullptr);
    EXPECT_TRUE(Out("Table/P0/Tray/Salt") && Out("Table/P0/Tray/Pepper")) << "out on the tray from the first frame";

    // The salt onto the shelf.
    DragTo(*Find("Table/P0/Tray/Salt"), Find("Shelf/P0")->position());
    Step(0.4f);
    GameObject* salt = Find("Shelf/P0/Salt");
    ASSERT_NE(salt, nullptr) << "the salt rests on the shelf";
    GameObject* pepper = Find("Table/P0/Tray/Pepper");

    // Lifting the tray takes the salt back: both parked on the tray while it is carried.
    const Vector3 rim = tray->position() + Vector3{0.6f, 0.1f, 0};
    Press(rim);
    EXPECT_EQ(game::ItemMover::selectedItem.get(), tray);
    EXPECT_EQ(salt->parent(), tray);
    EXPECT_FALSE(Out("Tray/Salt")) << "parked while the tray is carried";
    EXPECT_FALSE(pepper->GetComponent<HandlingTwoItems>()->isHanded);
    const Vector3 to = Find("Counter/P0")->position() + Vector3{0.6f, 0.1f, 0};
    MoveTo(rim + (to - rim) * 0.5f);
    MoveTo(to);
    Lift(to);
    Step(0.05f);
    EXPECT_TRUE(salt->GetComponent<HandlingTwoItems>()->isHanded && pepper->GetComponent<HandlingTwoItems>()->isHanded)
        << "set down, the tray hands them out again";
    Step(0.9f);
    EXPECT_EQ(tray->parent(), Find("Counter/P0"));
    EXPECT_NEAR((salt->localPosition() - Vector3{-0.45f, 0.3f, 0}).Length(), 0, 1e-3f) << "the salt is home on the tray";
    EXPECT_NEAR((pepper->localPosition() - Vector3{0.45f, 0.3f, 0}).Length(), 0, 1e-3f);
    EXPECT_TRUE(salt->GetComponent<engine::Collider2D>()->enabled());
    EXPECT_TRUE(Get<game::Interactable>("Counter/P0/Tray")->isAllowToDrag);
    EXPECT_FALSE(game::ItemMover::stop);
}

TEST_F(InteractableCallsTest, APressTakesTheShakerUnderTheFingerOrTheTrayByItsRim) {
    struct Case {
        const char* name;
        Vector3 offset;    // from the tray's pivot
        const char* held;  // path of the item lifted
    };
    const Case cases[] = {
        {"the salt", {-0.45f, 0.8f, 0}, "Tray/Salt"},
        {"the pepper", {0.45f, 0.8f, 0}, "Tray/Pepper"},
        {"the tray's rim", {0.6f, 0.1f, 0}, "Tray"},
        {"the front of the tray", {-0.2f, -0.3f, 0}, "Tray"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadFreshRoom(Room());
        const Vector3 at = Find("Table/P0/Tray")->position() + c.offset;
        GameObject* expected = Find(std::string("Table/P0/") + c.held);
        Press(at);
        EXPECT_EQ(game::ItemMover::selectedItem.get(), expected);
        Lift(at);
        Step(1.0f);
        EXPECT_FALSE(game::ItemMover::stop);
    }
}

TEST_F(InteractableCallsTest, TheCallsStopWithTheComponent) {
    // Switched off, the tray no longer takes its shakers back.
    LoadRoom(Room());
    DragTo(*Find("Table/P0/Tray/Pepper"), Find("Shelf/P0")->position());
    Step(0.4f);
    ASSERT_NE(Find("Shelf/P0/Pepper"), nullptr);
    Get<game::InteractableCalls>("Table/P0/Tray")->SetEnabled(false);
    const Vector3 rim = Find("Table/P0/Tray")->position() + Vector3{0.6f, 0.1f, 0};
    Press(rim);
    EXPECT_EQ(game::ItemMover::selectedItem.get(), Find("Tray"));
    EXPECT_NE(Find("Shelf/P0/Pepper"), nullptr) << "the pepper stays on the shelf";
    Lift(rim);
    Step(1.0f);
}

}  // namespace
