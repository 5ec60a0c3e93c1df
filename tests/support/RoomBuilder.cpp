/*
 * Assembles a room object by object through engine calls, then steps it at a fixed rate. The
 * constructor makes the scene with its Room and Level, and later calls hang parts on these or on
 * the scene itself. Area records its box in `areas` and Item copies that list, so placing areas
 * have to be made before the items that may use them. The static LoadShipped overloads go through
 * SceneLoader instead and use none of the builder's fields.
 */
#include "support/RoomBuilder.h"

#include <memory>

#include "core/ItemMover.h"
#include "core/MainScript.h"
#include "core/SoundManager.h"
#include "items/Interactable.h"
#include "items/PlacingObjectData.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/AssetPaths.h"
#include "platform/io/BuildSettings.h"
#include "platform/io/SceneLoader.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

using namespace engine;

namespace support {

namespace {
constexpr float kFrame = 1.0f / 60;
}

RoomBuilder::RoomBuilder(const std::string& sceneName) {
    scene = Engine::AddScene(std::make_unique<Scene>(sceneName));
    room = scene->CreateRoot("Room");
    root = room->AddComponent<game::MainScript>();
    root->minimumSortingOrderForScene = {10};
    GameObject* background = Child(room, "Background", {0, 0, 0});
    background->AddComponent<SpriteRenderer>()->sortingOrder = -100;
    root->bgTransform = {background};
    level = Child(room, "Level", {0, 0, 0});
}

GameObject* RoomBuilder::Child(GameObject* parent, const std::string& name, Vector3 local) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLocalPosition(local);
    return go;
}

BoxCollider2D* RoomBuilder::Box(GameObject* go, Vector2 size, Vector2 offset, bool trigger) {
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetOffset(offset);
    box->SetTrigger(trigger);
    return box;
}

engine::Camera* RoomBuilder::MainCamera(float orthographicSize) {
    GameObject* go = scene->CreateRoot("Main Camera");
    go->tag = "MainCamera";
    go->SetPosition({0, 0, -10});
    auto* camera = go->AddComponent<engine::Camera>();
    camera->orthographicSize = orthographicSize;
    return camera;
}

game::ItemMover* RoomBuilder::Mover() { return room->AddComponent<game::ItemMover>(); }

game::SoundManager* RoomBuilder::Sounds() {
    GameObject* go = scene->CreateRoot("SoundManager");
    auto* sounds = go->AddComponent<game::SoundManager>();
    auto* effects = go->AddComponent<AudioSource>();
    effects->playOnAwake = false;
    sounds->effectSource = effects;
    return sounds;
}

GameObject* RoomBuilder::Ground(const std::string& name, GameObject* parent, Vector3 local, Vector2 size) {
    GameObject* go = Child(parent, name, local);
    go->tag = "Ground";
    // The offset of half the height puts the top edge at the pivot: with size {40, 1} and the
    // pivot at y = -4, the box spans -5 to -4.
    Box(go, size, {0, -size.y / 2});
    return go;
}

game::PlacingObjectData* RoomBuilder::Area(GameObject* go, Vector2 size, const std::vector<Vector3>& points) {
    auto* box = Box(go, size, {}, true);
    auto* area = go->AddComponent<game::PlacingObjectData>();
    // The points are children of the area's object, so their places are local to it and they move
    // along with it.
    for (size_t i = 0; i < points.size(); ++i) area->arrayOfPoints.emplace_back(Child(go, "P" + std::to_string(i), points[i]));
    areas.push_back(box);
    return area;
}

game::Interactable* RoomBuilder::Item(const std::string& name, Vector3 position, const std::vector<int>& orders,
                                      GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent ? parent : level);
    // Set as a world position after parenting, so the item lands there even under a parent that is
    // not at the origin.
    go->SetPosition(position);
    for (size_t i = 0; i < orders.size(); ++i) {
        // Each picture needs an object of its own beyond the first: orders {0, 1, 2} put 0 on the
        // item, 1 on Picture1 and 2 on Picture2. Empty orders leave the item without a renderer.
        GameObject* holder = i == 0 ? go : GameObject::Create("Picture" + std::to_string(i), go);
        holder->AddComponent<SpriteRenderer>()->sortingOrder = orders[i];
    }
    Box(go, {1, 1});
    auto* item = go->AddComponent<game::Interactable>();
    // A copy of the list as it stands now. With the calls Area, Item, Area, the item knows one
    // area, not two.
    item->arrayOfAreasToCollideWith.assign(areas.begin(), areas.end());
    return item;
}

void RoomBuilder::GoLive(int frames) {
    scene->GoLive();
    // With `frames` at 0 the scene is live but no frame has run yet.
    for (int i = 0; i < frames; ++i) Engine::Frame(kFrame);
}

Scene* RoomBuilder::LoadShipped(const std::string& name, int buildIndex, std::vector<std::string>* errors) {
    return SceneLoader::LoadSceneFile(AssetPaths::Root() / "scenes" / (name + ".json"), buildIndex, errors);
}

Scene* RoomBuilder::LoadShipped(int index, int frames) {
    Scene* s = SceneLoader::LoadSceneFile(BuildSettings::ScenePath(BuildSettings::NameOf(index)), index);
    for (int i = 0; i < frames; ++i) Engine::Frame(kFrame);
    return s;
}

}  // namespace support
