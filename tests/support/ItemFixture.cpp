/*
 * Builds a small room in code and keeps plain pointers to its parts for the tests. SetUp resets
 * the engine and fills the room but does not wake it; GoLive wakes it and runs one frame, so
 * authored fields are to be changed between the two. MakeItem goes through the builder that SetUp
 * creates and cannot be used before it.
 */
#include "support/ItemFixture.h"

#include <nlohmann/json.hpp>

#include "core/ItemMover.h"
#include "platform/anim/AnimatorController.h"
#include "platform/scene/Engine.h"

using namespace engine;
using game::Interactable;
using game::PlacingObjectData;

namespace {

const char* kController = R"({"states": [
  {"clip": {"name": "Idle", "loop": true, "length": 1, "curves": []}},
  {"clip": {"name": "Sit", "length": 1, "curves": []}},
  {"clip": {"name": "Wave", "length": 1, "curves": []}},
  {"clip": {"name": "Hold", "length": 1, "curves": []}}
]})";

}  // namespace

void ItemFixture::SetUp() {
    EngineFixture::SetUp();
    // Both are static and outlast a test, so a leftover selection would point to an item of an
    // earlier room.
    game::ItemMover::selectedItem = nullptr;
    game::ItemMover::stop = false;

    using support::RoomBuilder;
    builder_.emplace();
    RoomBuilder& b = *builder_;
    scene = b.scene;
    room = b.room;
    level = b.level;
    floor = b.Ground("Floor", level, {0, -4, 0}, {40, 1});
    shelf = b.Ground("Shelf", RoomBuilder::Child(level, "Wall", {0, 0, 0}), {12, 0, 0}, {4, 0.5f});

    table = RoomBuilder::Child(level, "Table", {-6, -2, 0});
    tableArea = b.Area(RoomBuilder::Child(table, "Area", {0, 0, 0}), {3, 1}, {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}});
    tablePoints.clear();
    for (const auto& p : tableArea->arrayOfPoints) tablePoints.push_back(p.get());
    tableArea->sortingOrderOfPlacingObject = 30;

    tray = b.Area(RoomBuilder::Child(level, "Tray", {-1, -2, 0}), {2, 1});

    GameObject* locker = RoomBuilder::Child(level, "Locker", {4, -2, 0});
    lockerArea = b.Area(RoomBuilder::Child(locker, "Area", {0, 0, 0}), {2, 1}, {{0, 0, 0}});
    // Switched off before GoLive, so the room wakes with this area already disabled.
    lockerArea->SetEnabled(false);

    cup = MakeItem("Cup", {-14, -4, 0});
    cup->isAlreadyOnGround = true;

    sounds = b.Sounds();
}

void ItemFixture::GoLive() {
    scene->GoLive();
    StepFrames(1);
}

Interactable* ItemFixture::MakeItem(const std::string& name, Vector3 position, std::vector<int> orders,
                                    GameObject* parent) {
    return builder_->Item(name, position, orders, parent);
}

void ItemFixture::RestOn(Interactable* item, GameObject* point) {
    item->gameObject().SetParent(point, false);
    // A zero local position puts the item's pivot on the point itself, wherever the item stood
    // before.
    item->gameObject().SetLocalPosition({0, 0, 0});
    item->ChildOfPAO = true;
}

std::vector<int> ItemFixture::Orders(const Interactable* item) {
    std::vector<int> out;
    for (SpriteRenderer* s : item->gameObject().GetComponentsInChildren<SpriteRenderer>(true))
        out.push_back(s->sortingOrder);
    return out;
}

std::string ItemFixture::Layer(const Interactable* item) {
    // The item must have a SpriteRenderer on its own object; pictures on children do not count
    // here.
    return item->gameObject().GetComponent<SpriteRenderer>()->sortingLayerName;
}

AnimatorControllerPtr ItemFixture::Controller() {
    // Parsed on the first call and then shared by later tests in the same process, so a test must
    // not alter it.
    static AnimatorControllerPtr controller = AnimatorController::FromJson(json::parse(kController), "test/items.json");
    return controller;
}

AnimationClipPtr ItemFixture::Clip(const char* name) { return Controller()->FindClip(name); }
