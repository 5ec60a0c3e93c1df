/*
 * Writes a three-level room as one JSON scene and loads it, so that lift tests can ride between
 * levels by tapping. LevelJson gives the objects of one level, and BuildLevels joins three of them
 * with the camera, the scene root, the transition overlay and the canvas. SetUp must come first,
 * since it resets stored state and settles the prompt; BuildLevels then runs the frames needed
 * before a test acts and empties the sound record.
 */
#include "support/LiftFixture.h"

#include "core/GameManager.h"
#include "platform/io/StoredSettings.h"
#include "shell/SaveValues.h"

namespace {
std::string Num(float v) { return std::to_string(v); }

std::string LevelJson(int level, bool withLift, const std::string& extra) {
    const std::string L = "Level" + std::to_string(level);
    // The spacing has to agree with LevelY in the header, which OnLevel uses to reach a level. The
    // level's root has no position, so its children carry the whole height: on level 1 y is 20,
    // the floor is at 16, the spot at 17 and the up button at 21.
    const float y = static_cast<float>(level) * 20.f;
    std::string s = R"({ "name": ")" + L + R"(", "active": )" + (level == 0 ? "true" : "false") + R"(, "children": [
        { "name": "Floor", "tag": "Ground", "position": [0, )" + Num(y - 4) + R"(],
          "components": [ { "type": "BoxCollider2D", "size": [40, 1], "offset": [0, -0.5] } ] },
        { "name": "Spot", "position": [-3, )" + Num(y - 3) + R"(] })";
    // A level without a lift gets neither cab nor buttons. The children list is still open after
    // this block and is closed by the return, so extra needs no comma at either end.
    if (withLift) {
        s += R"(,
        { "name": "Lift", "position": [6, )" + Num(y) + R"(],
          "components": [ { "type": "BoxCollider2D", "size": [3, 6] },
                          { "type": "ElevatorHandling", "arrayOfAreaUnderConsidration": [")" + L + R"(/Lift/Cab"],
                            "UpButton": ")" + L + R"(/Up", "DownButton": ")" + L + R"(/Down",
                            "openingSound": "sounds/ui/pop.wav", "ElevatorDoor": "sounds/ui/whoosh.wav" } ],
          "children": [
            { "name": "Cab", "position": [0, -3.4],
              "components": [ { "type": "BoxCollider2D", "size": [2.5, 1] },
                              { "type": "PlacingObjectData", "arrayOfPoints": [")" + L + R"(/Lift/Cab/P0"] } ],
              "children": [ { "name": "P0" } ] } ] },
        { "name": "Up", "position": [8.5, )" + Num(y + 1) + R"(], "components": [ { "type": "BoxCollider2D", "size": [1, 1] } ] },
        { "name": "Down", "position": [8.5, )" + Num(y - 2) + R"(], "components": [ { "type": "BoxCollider2D", "size": [1, 1] } ] })";
    }
    if (!extra.empty()) s += ",\n" + extra;
    return s + " ] }";
}
}  // namespace

void LiftFixture::SetUp() {
    ContainerFixture::SetUp();
    // The first-show value is written after both resets, so neither can undo it.
    engine::StoredSettings::ResetForTests();
    game::GameManager::ResetForTests();
    game::SaveValues::SetFirstShow(2);  // the prompt never shows: its flow ends at once
}

void LiftFixture::BuildLevels(const std::string& extraLevel0, bool waitForPrompt, const std::string& extraRoot) {
    // The arrays of MainScript hold one entry per level, in level order. The backgrounds have
    // their pivot at the bottom edge and stand at -6, 14 and 34, which is 6 below each level's
    // height: the lower edge of a camera of size 6 centred on that level.
    std::string objects = R"(
    { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
      "components": [ { "type": "Camera", "orthographicSize": 6 }, { "type": "CameraController" } ] },
    { "name": "Bg0", "position": [0, -6], "components": [ { "type": "SpriteRenderer", "sprite": {"path": "art/kitchen/background.svg", "pivot": [0.5, 0]}, "sortingLayerName": "Background" } ] },
    { "name": "Bg1", "position": [0, 14], "components": [ { "type": "SpriteRenderer", "sprite": {"path": "art/kitchen/background.svg", "pivot": [0.5, 0]}, "sortingLayerName": "Background" } ] },
    { "name": "Bg2", "position": [0, 34], "components": [ { "type": "SpriteRenderer", "sprite": {"path": "art/kitchen/background.svg", "pivot": [0.5, 0]}, "sortingLayerName": "Background" } ] },
    { "name": "Root",
      "components": [ { "type": "MainScript", "bgTransform": ["Bg0", "Bg1", "Bg2"], "minimumSortingOrderForScene": [0, 0, 0],
                        "LiftPlacingArea": ["Level0/Spot", "Level1/Spot", "Level2/Spot"],
                        "MainSceneObjects": ["Level0", "Level1", "Level2"] },
                      { "type": "ItemMover", "isScalingEffectUse": false },
                      { "type": "AudioSource" },
                      { "type": "SoundManager", "effectSource": "Root", "buttonClick": "sounds/ui/click.wav" } ] },
    { "name": "SplashCanvas", "components": [ { "type": "Canvas", "sortingOrder": 100 } ],
      "children": [ { "name": "Splash", "components": [
            { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
            { "type": "Animator", "controller": "animations/splash.json" },
            { "type": "SplashController", "openingAnimation": "animations/splash.json#SplashOpen",
              "closingAnimation": "animations/splash.json#SplashClose" } ] } ] },
    { "name": "Canvas", "components": [ { "type": "Canvas", "referenceWidth": 1920, "referenceHeight": 1080 } ],
      "children": [
        { "name": "BarButton",
          "components": [ { "type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "sizeDelta": [160, 160] },
                          { "type": "Image", "sprite": "art/ui/bar_button.svg" },
                          { "type": "Button" },
                          { "type": "BarButtonArrow", "openPicture": "art/ui/bar_button.svg",
                            "closePicture": "art/ui/bar_button_down.svg" } ] } ] },
    )" + LevelJson(0, true, extraLevel0) + ",\n" + LevelJson(1, true, "") + ",\n" + LevelJson(2, false, "");
    if (!extraRoot.empty()) objects += ",\n" + extraRoot;
    LoadScene(R"({ "name": "Levels", "objects": [)" + objects + "] }", "Levels");
    StepFrames(1);
    // 2.1 s is 126 frames, a little past the 2 s wait. With waitForPrompt false only one frame has
    // run, so a test can act during the wait.
    if (waitForPrompt) Step(2.1f);
    // Drops the sounds recorded while the room started, so counts cover only what the test does.
    Audio().Clear();
}

game::ElevatorHandling* LiftFixture::LiftOn(int level) {
    return Get<game::ElevatorHandling>("Level" + std::to_string(level) + "/Lift");
}
