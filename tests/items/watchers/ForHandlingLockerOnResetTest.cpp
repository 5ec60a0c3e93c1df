// A point inside a locker: an item reset into it while the locker is shut stays
// locked in; one arriving while it is open can be taken.
#include <gtest/gtest.h>

#include <string>

#include "items/Interactable.h"
#include "items/watchers/ForHandlingLockerOnReset.h"
#include "props/LockerObject.h"
#include "support/ContainerFixture.h"

using engine::GameObject;
using game::LockerObject;
using game::lockerState;

namespace {

// The point P0 carries the watcher and names its locker through myLocker, so the two are tied by
// that field rather than by nesting. The milk starts outside as a loose root, which makes its
// first parenting to P0 a real arrival.
std::string Room() {
    return R"({ "name": "Fridge", "position": [4, 0],
        "components": [ { "type": "LockerObject", "isAngleBased": false, "arrayOfAreaUnderConsidration": ["Fridge/Shelf"],
                          "OpenStateImage": ["Fridge/Open"], "CloseStateImage": "Fridge/Closed" } ],
        "children": [ )" + ContainerFixture::PictureJson("Closed", {0, 0, 0}, "art/kitchen/table.svg") + ", " +
           ContainerFixture::PictureJson("Open", {0, 0, 0}, "art/kitchen/table.svg", false) + R"(,
          { "name": "Shelf", "position": [0, -2], "components": [ { "type": "BoxCollider2D", "size": [3, 1] },
              { "type": "PlacingObjectData", "arrayOfPoints": ["Fridge/Shelf/P0"] } ],
            "children": [ { "name": "P0", "components": [ { "type": "ForHandlingLockerOnReset", "myLocker": "Fridge" } ] } ] } ] },
      )" + ContainerFixture::ItemJson("Milk", {-5, 0, 0}, {"Fridge/Shelf"});
}

class ForHandlingLockerOnResetTest : public ContainerFixture {};

TEST_F(ForHandlingLockerOnResetTest, ArrivingItemsFollowTheLocker) {
    struct Case {
        const char* name;
        lockerState state;
        bool draggable;
    };
    const Case cases[] = {{"locker shut: locked in", lockerState::close, false},
                          {"locker open: free to take", lockerState::open, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadFreshRoom(Room());
        // Lets the room's opening frames pass before the state is forced, so the locker's own
        // start is over by then.
        Step(0.5f);
        // Only the field is written, with no tap on the door, so the case tests what the point
        // makes of currentState and nothing else.
        Get<LockerObject>("Fridge")->currentState = c.state;
        GameObject* milk = Find("Milk");
        milk->SetParent(Find("Fridge/Shelf/P0"), false);  // as a reset puts it back
        StepFrames(1);
        EXPECT_EQ(milk->GetComponent<game::Interactable>()->isAllowToDrag, c.draggable);
        // Taken out and back again: seen again.
        milk->SetParent(nullptr);
        // Sets the flag to the opposite of what is expected: true for the shut locker, false for
        // the open one. The last check can then pass only if the second arrival writes the flag
        // again, not because an old value happened to be right.
        milk->GetComponent<game::Interactable>()->isAllowToDrag = !c.draggable;
        // The point needs a frame in which it is empty. Without it the same milk would be there on
        // two frames running and there would be no new arrival to see.
        StepFrames(1);
        milk->SetParent(Find("Fridge/Shelf/P0"), false);
        StepFrames(1);
        EXPECT_EQ(milk->GetComponent<game::Interactable>()->isAllowToDrag, c.draggable);
    }
}

}  // namespace
