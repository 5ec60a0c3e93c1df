/*
 * Assembles the JSON text of floors, items, placing areas and pictures, and loads, restarts and
 * taps the room they go into. The builders nest by plain string joining: an ItemJson result goes
 * onto a point in AreaJson, and the finished objects, separated by commas, go to a loader. Nothing
 * is escaped, so names and paths must not hold quotes or backslashes. The fresh-room loaders reset
 * the engine, so object pointers taken before them must not be used afterwards.
 */
#include "support/ContainerFixture.h"

#include "platform/scene/GameObject.h"

using engine::Vector3;

namespace {
std::string Vec(Vector3 p) {
    return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + "]";
}
// The comma depends on s being empty, so the paths A and B become ["A", "B"] and an empty list
// becomes [].
std::string List(const std::vector<std::string>& paths) {
    std::string s;
    for (const std::string& p : paths) s += (s.empty() ? "\"" : ", \"") + p + "\"";
    return "[" + s + "]";
}
}  // namespace

std::string ContainerFixture::Floor() {
    return R"({ "name": "Floor", "tag": "Ground", "position": [0, -4],
      "components": [ { "type": "BoxCollider2D", "size": [40, 1], "offset": [0, -0.5] } ] })";
}

std::string ContainerFixture::ItemJson(const std::string& name, Vector3 position, const std::vector<std::string>& areas,
                                       const std::string& extraComponents) {
    return R"({ "name": ")" + name + R"(", "position": )" + Vec(position) + R"(,
      "components": [ { "type": "SpriteRenderer", "sprite": "art/kitchen/cake.svg" },
                      { "type": "BoxCollider2D", "size": [1, 1] },
                      { "type": "Interactable", "arrayOfAreasToCollideWith": )" +
           List(areas) + R"( })" + (extraComponents.empty() ? "" : ", " + extraComponents) + " ] }";
}

std::string ContainerFixture::AreaJson(const std::string& name, const std::string& path, Vector3 position,
                                       const std::vector<std::string>& items) {
    std::string points, children;
    // Runs one step past the last item to add the free point. Two items give P0, P1 and P2 at x
    // -1, 0 and 1 with P2 empty; no items give a single P0 at 0.
    for (size_t i = 0; i <= items.size(); ++i) {
        const std::string point = "P" + std::to_string(i);
        // The full scene path is written here, so path must match the place where the caller nests
        // the area.
        points += (i ? ", \"" : "\"") + path + "/" + point + "\"";
        children += std::string(i ? ",\n" : "") + R"({ "name": ")" + point + R"(", "position": [)" +
                    std::to_string(static_cast<float>(i) - 0.5f * static_cast<float>(items.size())) + ", 0]" +
                    (i < items.size() ? R"(, "children": [)" + items[i] + "]" : "") + " }";
    }
    return R"({ "name": ")" + name + R"(", "position": )" + Vec(position) + R"(,
      "components": [ { "type": "BoxCollider2D", "size": [3, 1] },
                      { "type": "PlacingObjectData", "arrayOfPoints": [)" + points + R"(] } ],
      "children": [ )" + children + " ] }";
}

std::string ContainerFixture::PictureJson(const std::string& name, Vector3 position, const std::string& picture,
                                          bool active) {
    return R"({ "name": ")" + name + R"(", "position": )" + Vec(position) + (active ? "" : R"(, "active": false)") +
           R"(, "components": [ { "type": "SpriteRenderer", "sprite": ")" + picture + R"(" } ] })";
}

engine::Scene* ContainerFixture::LoadFreshRoom(const std::string& extraObjects) {
    // The qualified calls bypass virtual dispatch, so a derived fixture's own SetUp is not run
    // again here.
    EngineFixture::TearDown();
    CharacterFixture::SetUp();
    return LoadRoom(extraObjects);
}

std::vector<std::string> ContainerFixture::LoadFreshBrokenRoom(const std::string& extraObjects) {
    EngineFixture::TearDown();
    CharacterFixture::SetUp();
    std::vector<std::string> errors = LoadSceneWithErrors(RoomJson(extraObjects), "Room");
    StepFrames(1);
    return errors;
}

bool ContainerFixture::HasError(const std::vector<std::string>& errors, const std::string& message) {
    for (const std::string& e : errors)
        if (e.find(message) != std::string::npos) return true;
    return false;
}

void ContainerFixture::Tap(Vector3 world) {
    Press(world);
    Lift(world);
}

bool ContainerFixture::Draggable(const std::string& path) {
    // A missing object or one without an Interactable also gives false, so false alone does not
    // prove that the item exists.
    const auto* item = Get<game::Interactable>(path);
    return item && item->isAllowToDrag;
}
