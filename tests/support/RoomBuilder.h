// RoomBuilder: the rooms the item tests and the benchmarks play in, built in
// code the way a scene file lays one out, or a shipped room loaded from
// assets/ as the program loads it. Linked by the tests and the benchmarks
// (the room_builder library), so both measure and check the same rooms.
//
//     support::RoomBuilder b;                      // scene "Room", objects below
//     b.Ground("Floor", b.level, {0, -4, 0}, {40, 1});
//     auto* seat = b.Area(b.Child(b.level, "Chair", {2, -3, 0}), {2, 1}, {{0, 0, 0}});
//     for (int i = 0; i < n; ++i) b.Item("Item" + std::to_string(i), {i * 2.0f, -4, 0});
//     b.Sounds();
//     b.GoLive(1);
//
// The constructor adds the scene (not yet live) with
//   Room (MainScript, minimumSortingOrderForScene {10})
//     Background     a picture of order -100 the scene root measures
//     Level          receives loose items (the ground's parent)
// and every part is added where and when it is asked for, so the objects are
// made (and numbered) in the order the caller asks: queries that list colliders
// in creation order list them in that order.
#pragma once

#include <string>
#include <vector>

#include "platform/base/Math.h"

namespace engine {
class BoxCollider2D;
class Camera;
class Collider2D;
class GameObject;
class Scene;
}  // namespace engine

namespace game {
class Interactable;
class ItemMover;
class MainScript;
class PlacingObjectData;
class SoundManager;
}  // namespace game

namespace support {

class RoomBuilder {
public:
    explicit RoomBuilder(const std::string& sceneName = "Room");

    engine::Scene* scene = nullptr;
    engine::GameObject* room = nullptr;
    engine::GameObject* level = nullptr;
    game::MainScript* root = nullptr;
    // Every placing area made so far, in the order made: where the items made
    // after it may go (their arrayOfAreasToCollideWith).
    std::vector<engine::Collider2D*> areas;

    // An object under parent at a local place.
    static engine::GameObject* Child(engine::GameObject* parent, const std::string& name, engine::Vector3 local);
    // A box collider of the given size and offset on go (a trigger if asked).
    static engine::BoxCollider2D* Box(engine::GameObject* go, engine::Vector2 size, engine::Vector2 offset = {},
                                      bool trigger = false);

    // "Main Camera" (tag "MainCamera"), a root at (0, 0, -10) looking at the room.
    engine::Camera* MainCamera(float orthographicSize = 6);
    // The drag controller, on the Room object.
    game::ItemMover* Mover();
    // "SoundManager", a root with an effect source that does not play at start.
    game::SoundManager* Sounds();

    // A "Ground" object: its box of `size` hangs below its pivot, so what stands
    // on it stands at the pivot's height.
    engine::GameObject* Ground(const std::string& name, engine::GameObject* parent, engine::Vector3 local,
                               engine::Vector2 size);
    // A placing area (a seat, a shelf, a hand) on go: a trigger box of `size`
    // and a point "P0", "P1"... at each local place of `points` (none: an area
    // without points). Listed in `areas`.
    game::PlacingObjectData* Area(engine::GameObject* go, engine::Vector2 size,
                                  const std::vector<engine::Vector3>& points = {});
    // A loose item at a world position (parent null = Level): a 1 x 1 box and one
    // picture per entry of `orders` (the first on the item's object, the others
    // on children "Picture1"...), which may go onto every area made so far.
    game::Interactable* Item(const std::string& name, engine::Vector3 position, const std::vector<int>& orders = {0, 1, 2},
                             engine::GameObject* parent = nullptr);

    // Wakes the room and runs `frames` frames of 1/60 s (its first-frame steps).
    void GoLive(int frames = 1);

    // A shipped room, assets/scenes/<name>.json, loaded as the program loads it
    // (added last, so it is the active scene, and made live) with the build index
    // given; its loading errors appended to `errors` if given. Null when the file
    // cannot be read.
    static engine::Scene* LoadShipped(const std::string& name, int buildIndex = -1,
                                      std::vector<std::string>* errors = nullptr);
    // The room at build index `index` of assets/build.json, then `frames` frames.
    static engine::Scene* LoadShipped(int index, int frames);
};

}  // namespace support
