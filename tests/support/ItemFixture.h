// Test fixture: a small room for the item, placing-area and drag tests, built in
// code (support/RoomBuilder.h, the builder the benchmarks use too).
//
//   Room (MainScript, minimumSortingOrderForScene {10})
//     Background                      sprite the scene root measures
//     Level                           receives loose items (the ground's parent)
//       Floor   (0, -4)               "Ground", box 40 x 1 hanging below its pivot
//       Wall / Shelf (12, 0)          "Ground", box 4 x 0.5 below its pivot: a shelf above the floor
//       Table   (-6, -2) / Area       area, box 3 x 1, points P0 (-7,-2), P1 (-6,-2), P2 (-5,-2)
//       Tray    (-1, -2)              area without points, box 2 x 1
//       Locker  (4, -2) / Area        disabled area, box 2 x 1, one point P0 (4, -2)
//       Cup     (-14, -4)             loose item standing on the floor (isAlreadyOnGround)
//   SoundManager                      with an effect source
//
// Items made with MakeItem have a 1 x 1 box collider and one picture per entry of
// `orders` (the first on the item's object, the others on children "Picture1"...),
// and may go to the table, the tray and the locker area.
//
// SetUp builds the room without waking it, so a test can change authored fields
// first; GoLive() then wakes the room and runs one frame (the first-frame steps).
#pragma once

#include <optional>
#include <vector>

#include "core/SoundManager.h"
#include "items/Interactable.h"
#include "items/PlacingObjectData.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineFixture.h"
#include "support/RoomBuilder.h"

class ItemFixture : public EngineFixture {
protected:
    void SetUp() override;

    // Wakes the room and runs its first frame.
    void GoLive();

    // A new item (see above); parent null = Level. Before GoLive its lifecycle waits for the room.
    game::Interactable* MakeItem(const std::string& name, engine::Vector3 position, std::vector<int> orders = {0, 1, 2},
                                 engine::GameObject* parent = nullptr);
    // Puts an item on a point as the scene would author it (child of the point, ChildOfPAO).
    static void RestOn(game::Interactable* item, engine::GameObject* point);
    // Every picture's order, depth-first.
    static std::vector<int> Orders(const game::Interactable* item);
    static std::string Layer(const game::Interactable* item);  // the item's own picture's layer
    // A controller with states "Idle" (first), "Sit", "Wave", "Hold"; its clips by name.
    static engine::AnimatorControllerPtr Controller();
    static engine::AnimationClipPtr Clip(const char* name);

    engine::Scene* scene = nullptr;
    engine::GameObject* room = nullptr;
    engine::GameObject* level = nullptr;
    engine::GameObject* floor = nullptr;
    engine::GameObject* shelf = nullptr;
    engine::GameObject* table = nullptr;
    game::PlacingObjectData* tableArea = nullptr;
    std::vector<engine::GameObject*> tablePoints;
    game::PlacingObjectData* tray = nullptr;
    game::PlacingObjectData* lockerArea = nullptr;
    game::Interactable* cup = nullptr;
    game::SoundManager* sounds = nullptr;

private:
    std::optional<support::RoomBuilder> builder_;
};
