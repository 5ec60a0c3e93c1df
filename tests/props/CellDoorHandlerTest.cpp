// Cell doors driven by taps: the start (unlocked chimes, locked is silent),
// the lock and unlock table over both tap areas (overlapping too), the items
// on the bed held at once and let go only when the gate is open, and taps
// while the gate slides.
#include <gtest/gtest.h>

#include "core/CameraController.h"
#include "core/ItemMover.h"
#include "props/CellDoorHandler.h"
#include "support/ContainerFixture.h"

using engine::GameObject;
using engine::Vector3;
using game::CellDoorHandler;

namespace {

// Tap points, chosen for the two areas in Build: with the cell at the origin they cover x 0.5 to
// 2.5 and 2.5 to 4.5. They meet at x = 2.5, so kBoth has to move with them if either area changes.
constexpr Vector3 kOnlyOpen{1.2f, 0, 0};   // inside the unlocked tap area only
constexpr Vector3 kBoth{2.5f, 0, 0};       // where the two tap areas overlap
constexpr Vector3 kOnlyClose{3.8f, 0, 0};  // inside the locked tap area only

// Build loads a room with one cell and fetches its handler again; the tests then tap, let time
// pass with Step, and read the lamps, the gate, the sounds and the pillow on the bed.
class CellDoorHandlerTest : public ContainerFixture {
protected:
    // Loads a fresh room each time, so a loop can call it for every row. The handler's references
    // are paths from the room's root, hence the "Cell/" in front of each, and the bed lies well
    // away from the tap points.
    void Build(bool startOpen) {
        LoadFreshRoom(Floor() + ", " + R"({ "name": "Cell",
          "components": [ { "type": "CellDoorHandler", "OpenState": "Cell/OpenTap", "CloseState": "Cell/CloseTap",
                            "AreaToEffect": ["Cell/Bed"], "Gate": "Cell/Gate", "GreenLight": "Cell/Green",
                            "Redight": "Cell/Red", "isOpen": )" + (startOpen ? "true" : "false") + R"(,
                            "OpenSound": "sounds/ui/pop.wav", "CloseSound": "sounds/ui/whoosh.wav" } ],
          "children": [
            { "name": "OpenTap", "position": [1.5, 0], "components": [ { "type": "BoxCollider2D", "size": [2, 2] } ] },
            { "name": "CloseTap", "position": [3.5, 0], "components": [ { "type": "BoxCollider2D", "size": [2, 2] } ] },
            { "name": "Gate", "position": [0, 0] },
            { "name": "Green" }, { "name": "Red" },
            )" + AreaJson("Bed", "Cell/Bed", {-4, -2, 0}, {ItemJson("Pillow", {}, {"Cell/Bed"})}) + " ] }");
        cell = Get<CellDoorHandler>("Cell");
        ASSERT_NE(cell, nullptr);
    }
    bool On(const char* path) { return Find(path)->activeSelf(); }
    // Relative to the cell, like kOpenX and kClosedX.
    float GateX() { return Find("Cell/Gate")->localPosition().x; }
    CellDoorHandler* cell = nullptr;
};

TEST_F(CellDoorHandlerTest, StartUnlockedChimesStartLockedIsSilent) {
    struct Case {
        bool open;
        // Open and close sounds together, so a locked start must play neither.
        size_t chimes;
        const char* litAfter;
        float gateX;
    } cases[] = {{true, 1, "Cell/Green", CellDoorHandler::kOpenX}, {false, 0, "Cell/Red", CellDoorHandler::kClosedX}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open ? "starts unlocked" : "starts locked");
        Build(c.open);
        // Checked before any Step, so the chime has to sound during the start itself.
        EXPECT_EQ(OneShots(kOpen) + OneShots(kClose), c.chimes);
        // Long enough for a slide to finish; the gate's end position is only valid after it.
        Step(0.6f);
        EXPECT_TRUE(On(c.litAfter));
        EXPECT_FALSE(On(c.open ? "Cell/Red" : "Cell/Green"));
        EXPECT_NEAR(GateX(), c.gateX, 1e-3);
        EXPECT_EQ(Draggable("Cell/Bed/P0/Pillow"), c.open);
    }
}

// One tap toggles at most once, read against the state at the start of the tap.
TEST_F(CellDoorHandlerTest, TapTable) {
    struct Case {
        const char* name;
        bool startOpen;
        Vector3 tap;
        // Tapping the area that does not belong to the current state leaves it as it was, so in
        // those rows this equals the starting state.
        bool lockedAfter;
    } cases[] = {
        {"unlocked, tap on the unlocked area", true, kOnlyOpen, true},
        {"unlocked, tap where both overlap", true, kBoth, true},
        {"unlocked, tap on the hidden locked area", true, kOnlyClose, false},
        {"locked, tap on the locked area", false, kOnlyClose, false},
        {"locked, tap where both overlap", false, kBoth, false},
        {"locked, tap on the hidden unlocked area", false, kOnlyOpen, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.startOpen);
        // Taps during a slide are ignored, so the gate must be at rest first.
        Step(0.6f);
        // Drops the chime of an unlocked start, which would otherwise count as a sound of the tap.
        Audio().Clear();
        Tap(c.tap);
        Step(0.6f);
        EXPECT_EQ(cell->locked(), c.lockedAfter);
        EXPECT_EQ(On("Cell/Red"), c.lockedAfter);
        EXPECT_EQ(On("Cell/Green"), !c.lockedAfter);
        // An upper bound, since a tap that changes nothing and a cell's first lock are both
        // silent.
        EXPECT_LE(OneShots(kOpen) + OneShots(kClose), 1u) << "one sound at most: one slide";
        EXPECT_FALSE(game::CameraController::stop);
        EXPECT_FALSE(game::ItemMover::stop) << "the touch's end lowered what the tap raised";
    }
}

TEST_F(CellDoorHandlerTest, LockHoldsAtOnceUnlockFreesWhenTheGateIsOpen) {
    Build(true);
    Step(0.6f);
    Tap(kOnlyOpen);
    // Read right after the tap, with no Step between: the hold must not wait for the gate.
    EXPECT_FALSE(Draggable("Cell/Bed/P0/Pillow")) << "locked from the start of the slide";
    EXPECT_FALSE(Get<engine::Collider2D>("Cell/Bed")->enabled()) << "nothing can be dropped in a locked cell";
    Step(0.6f);
    // Only the close sound is counted, because the unlocked start has already played the open one.
    EXPECT_EQ(OneShots(kClose), 0u) << "the first lock of a cell is silent";
    Tap(kOnlyClose);
    // Half of the 0.6 s allowed for a slide, so the gate is still moving here and during the next
    // two taps.
    Step(0.3f);
    EXPECT_FALSE(Draggable("Cell/Bed/P0/Pillow")) << "still held while the gate slides open";
    Tap(kOnlyClose);  // during the slide: ignored
    Tap(kOnlyOpen);
    Step(0.3f);
    // Had the tap on the unlocked area been taken during the slide, the cell could have ended up
    // locked again.
    EXPECT_FALSE(cell->locked());
    EXPECT_TRUE(Draggable("Cell/Bed/P0/Pillow"));
    EXPECT_TRUE(On("Cell/Green"));
    EXPECT_TRUE(Get<engine::Collider2D>("Cell/Bed")->enabled());
}

}  // namespace
