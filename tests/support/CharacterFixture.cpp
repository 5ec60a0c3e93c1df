/*
 * Builds character test rooms as JSON text and plays touches in them. Text for single characters
 * can be nested into the standing points of a bar, and the result is placed beside a camera, a
 * background, the managers and a canvas before the whole scene is loaded. The touch helpers turn
 * world positions into screen positions through the main camera, so a room must be loaded before
 * they are used. Each of them sends one input event and runs one frame, and a full drag is a chain
 * of them.
 */
#include "support/CharacterFixture.h"

#include "platform/base/AssetPaths.h"
#include "platform/ui/Button.h"
#include "platform/render/Camera.h"
#include "platform/input/Input.h"
#include "platform/scene/Project.h"
#include "platform/scene/Scene.h"
#include "platform/io/SceneManager.h"

using engine::GameObject;
using engine::Vector3;

void CharacterFixture::SetUp() {
    SceneFixture::SetUp();
    // The game's tags, layers and sorting layers ("Ground", "Character", "Character_Layer", ...).
    engine::Project::Load(engine::AssetPaths::Root() / "project.json");
}

// Returns the scene text without loading it. extraObjects holds one or more JSON objects separated
// by commas, with no comma at either end.
std::string CharacterFixture::RoomJson(const std::string& extraObjects) {
    std::string objects = R"(
    { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
      "components": [ { "type": "Camera", "orthographicSize": 6 } ] },
    { "name": "Background", "position": [0, -6],
      "components": [ { "type": "SpriteRenderer", "sprite": {"path": "art/kitchen/background.svg", "pivot": [0.5, 0]},
                        "sortingLayerName": "Background" } ] },
    { "name": "Root",
      "components": [ { "type": "MainScript", "bgTransform": ["Background"], "minimumSortingOrderForScene": [0] },
                      { "type": "ItemMover", "isScalingEffectUse": false },
                      { "type": "AudioSource" },
                      { "type": "SoundManager", "effectSource": "Root", "buttonClick": "sounds/ui/click.wav" } ] },
    { "name": "Canvas", "components": [ { "type": "Canvas", "referenceWidth": 1920, "referenceHeight": 1080 } ],
      "children": [
        { "name": "BarButton",
          "components": [ { "type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "sizeDelta": [160, 160] },
                          { "type": "Image", "sprite": "art/ui/bar_button.svg" },
                          { "type": "Button" },
                          { "type": "BarButtonArrow", "openPicture": "art/ui/bar_button.svg",
                            "closePicture": "art/ui/bar_button_down.svg" } ] } ] })";
    // The joining comma is added only when something follows it, as JSON allows no trailing comma.
    if (!extraObjects.empty()) objects += ",\n" + extraObjects;
    return R"({ "name": "Room", "objects": [)" + objects + "] }";
}

engine::Scene* CharacterFixture::LoadRoom(const std::string& extraObjects) {
    engine::Scene* scene = LoadScene(RoomJson(extraObjects), "Room");
    StepFrames(1);  // first frames: captures, the bar's silent close
    return scene;
}

// extra is raw "key": value text with no leading comma. The name is inserted as it stands, so it
// must not contain quotes or backslashes. A position of {1, 2, 0} is written as [1.000000,
// 2.000000, 0.000000].
std::string CharacterFixture::CharacterJson(const std::string& name, Vector3 p, const std::string& extra) {
    std::string s = R"({ "prefab": "prefabs/Character.json", "name": ")" + name + R"(", "position": [)" +
                    std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + "]";
    if (!extra.empty()) s += ", " + extra;
    return s + " }";
}

// Puts characters[i], a finished object text, under point i. With 4 points and 1 character, P0
// holds it and P1 to P3 have no children; characters beyond the number of points are left out. An
// empty text gives an empty child list, which leaves that point free.
std::string CharacterFixture::BarJson(int points, const std::vector<std::string>& characters, const std::string& barFields) {
    std::string children;
    for (int i = 0; i < points; ++i) {
        // Spaces the points two units apart around x = 0: 3 points give -2, 0 and 2, while 4 give
        // -3, -1, 1 and 3. The halving is done in float, since integer division would push even
        // counts off centre.
        const float x = (static_cast<float>(i) - static_cast<float>(points - 1) / 2) * 2;
        std::string child = R"({ "name": "P)" + std::to_string(i) + R"(", "position": [)" + std::to_string(x) + ", -0.9]";
        if (static_cast<size_t>(i) < characters.size()) child += R"(, "children": [)" + characters[i] + "]";
        children += (i ? ",\n" : "") + child + " }";
    }
    std::string pointsList;
    // These paths must match the name "Bar" and the P0, P1 names given to the children above.
    for (int i = 0; i < points; ++i) pointsList += (i ? ", " : "") + std::string("\"Bar/P") + std::to_string(i) + "\"";
    std::string fields = R"("arrayOfStandingPoints": [)" + pointsList +
                         R"(], "ButtonYPositionWithHiddenPanel": 0, "ButtonYPositionWithShowingPanel": 220)";
    // The default is left out when the caller gives this field, so the key is not written twice.
    // The search is over plain text, so the word anywhere in barFields drops the default.
    if (barFields.find("characterPanelTransform") == std::string::npos)
        fields += R"(, "characterPanelTransform": "Canvas/BarButton")";
    if (!barFields.empty()) fields += ", " + barFields;
    return R"({ "name": "Bar",
      "components": [ { "type": "SpriteRenderer", "sprite": "art/ui/bar_background.svg" },
                      { "type": "CharacterBarController", )" + fields + R"( } ],
      "children": [ )" + children + R"( ] })";
}

GameObject* CharacterFixture::Find(const std::string& path) { return GameObject::FindByPath(path); }

namespace {
engine::Vector2 Screen(Vector3 world) {
    const Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
}
}  // namespace

// Press, MoveTo and Lift all use finger 0, so they form one gesture and belong in that order. The
// frame after each event lets it be handled before the next arrives.
void CharacterFixture::Press(Vector3 world) {
    engine::Input::FingerDown(0, Screen(world));
    StepFrames(1);
}

void CharacterFixture::MoveTo(Vector3 world) {
    engine::Input::FingerMove(0, Screen(world));
    StepFrames(1);
}

void CharacterFixture::Lift(Vector3 world) {
    engine::Input::FingerUp(0, Screen(world));
    StepFrames(1);
}

// Drags in a straight line with the finger kGrip above the item's origin throughout, so the finger
// travels exactly target - from. With steps at 0 the finger goes down and lifts at the target with
// no move between.
void CharacterFixture::DragTo(GameObject& item, Vector3 target, int steps) {
    const Vector3 grip{0, kGrip, 0};
    // Taken once before the press, because the item moves during the drag and a fresh reading
    // would shift the path.
    const Vector3 from = item.position();
    Press(from + grip);
    for (int i = 1; i <= steps; ++i) {
        // With 4 steps t runs 0.25, 0.5, 0.75 and 1, so the last move is already at the point
        // where the finger lifts.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        MoveTo(from + (target - from) * t + grip);
    }
    Lift(target + grip);
    Step(0.05f);  // the drag controller lets go 0.05 s after the touch ends
}

// Clicks the button component directly, with no touch involved. The wait before it lets the room's
// opening moves run, and the one after gives the bar time to open before the caller goes on.
void CharacterFixture::OpenBar() {
    Step(0.85f);
    Find("Canvas/BarButton")->GetComponent<engine::Button>()->Click();
    Step(0.85f);
}
