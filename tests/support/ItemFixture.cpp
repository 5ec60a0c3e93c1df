#include "support/ItemFixture.h"

#include <nlohmann/json.hpp>

#include "core/ItemMover.h"
#include "core/MainScript.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"

using namespace engine;
using game::Interactable;
using game::PlacingObjectData;

namespace {

GameObject* Child(GameObject* parent, const char* name, Vector3 local) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLocalPosition(local);
    return go;
}

BoxCollider2D* Box(GameObject* go, Vector2 size, Vector2 offset = {}, bool trigger = false) {
    auto* box = go->AddComponent<BoxCollider2D>();
    box->size = size;
    box->offset = offset;
    box->isTrigger = trigger;
    return box;
}

PlacingObjectData* Area(GameObject* go, Vector2 size) {
    Box(go, size, {}, true);
    return go->AddComponent<PlacingObjectData>();
}

const char* kController = R"({"states": [
  {"clip": {"name": "Idle", "loop": true, "length": 1, "curves": []}},
  {"clip": {"name": "Sit", "length": 1, "curves": []}},
  {"clip": {"name": "Wave", "length": 1, "curves": []}},
  {"clip": {"name": "Hold", "length": 1, "curves": []}}
]})";

}  // namespace

void ItemFixture::SetUp() {
    EngineFixture::SetUp();
    game::ItemMover::selectedItem = nullptr;
    game::ItemMover::stop = false;

    scene = Engine::AddScene(std::make_unique<Scene>("Room"));
    room = scene->CreateRoot("Room");
    auto* root = room->AddComponent<game::MainScript>();
    root->minimumSortingOrderForScene = {10};
    GameObject* background = Child(room, "Background", {0, 0, 0});
    background->AddComponent<SpriteRenderer>()->sortingOrder = -100;
    root->bgTransform = {background};

    level = Child(room, "Level", {0, 0, 0});
    floor = Child(level, "Floor", {0, -4, 0});
    floor->tag = "Ground";
    Box(floor, {40, 1}, {0, -0.5f});
    shelf = Child(Child(level, "Wall", {0, 0, 0}), "Shelf", {12, 0, 0});
    shelf->tag = "Ground";
    Box(shelf, {4, 0.5f}, {0, -0.25f});

    table = Child(level, "Table", {-6, -2, 0});
    GameObject* areaObject = Child(table, "Area", {0, 0, 0});
    tableArea = Area(areaObject, {3, 1});
    tablePoints = {Child(areaObject, "P0", {-1, 0, 0}), Child(areaObject, "P1", {0, 0, 0}),
                   Child(areaObject, "P2", {1, 0, 0})};
    for (GameObject* p : tablePoints) tableArea->arrayOfPoints.emplace_back(p);
    tableArea->sortingOrderOfPlacingObject = 30;

    tray = Area(Child(level, "Tray", {-1, -2, 0}), {2, 1});

    GameObject* locker = Child(level, "Locker", {4, -2, 0});
    GameObject* lockerAreaObject = Child(locker, "Area", {0, 0, 0});
    lockerArea = Area(lockerAreaObject, {2, 1});
    lockerArea->arrayOfPoints = {Child(lockerAreaObject, "P0", {0, 0, 0})};
    lockerArea->SetEnabled(false);

    cup = MakeItem("Cup", {-14, -4, 0});
    cup->isAlreadyOnGround = true;

    GameObject* soundObject = scene->CreateRoot("SoundManager");
    sounds = soundObject->AddComponent<game::SoundManager>();
    auto* effects = soundObject->AddComponent<AudioSource>();
    effects->playOnAwake = false;
    sounds->effectSource = effects;
}

void ItemFixture::GoLive() {
    scene->GoLive();
    StepFrames(1);
}

Interactable* ItemFixture::MakeItem(const std::string& name, Vector3 position, std::vector<int> orders,
                                    GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent ? parent : level);
    go->SetPosition(position);
    for (size_t i = 0; i < orders.size(); ++i) {
        GameObject* holder = i == 0 ? go : GameObject::Create("Picture" + std::to_string(i), go);
        holder->AddComponent<SpriteRenderer>()->sortingOrder = orders[i];
    }
    Box(go, {1, 1});
    auto* item = go->AddComponent<Interactable>();
    item->arrayOfAreasToCollideWith = {tableArea->GetComponent<Collider2D>(), tray->GetComponent<Collider2D>(),
                                       lockerArea->GetComponent<Collider2D>()};
    return item;
}

void ItemFixture::RestOn(Interactable* item, GameObject* point) {
    item->gameObject().SetParent(point, false);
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
    return item->gameObject().GetComponent<SpriteRenderer>()->sortingLayerName;
}

AnimatorControllerPtr ItemFixture::Controller() {
    static AnimatorControllerPtr controller = AnimatorController::FromJson(json::parse(kController), "test/items.json");
    return controller;
}

AnimationClipPtr ItemFixture::Clip(const char* name) { return Controller()->FindClip(name); }
