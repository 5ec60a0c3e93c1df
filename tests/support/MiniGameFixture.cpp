/*
 * Sets up a bare mini-game stage in code and turns world points into finger events and interface
 * boxes. Touches go through ScreenOf, which reads the camera's current position, so a test may
 * move the camera and still touch by world point. They all use finger 0 and run one frame each, so
 * a press is to be lifted before the next one.
 */
#include "support/MiniGameFixture.h"

#include "core/MainScript.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

using namespace engine;

void MiniGameFixture::SetUp() {
    EngineFixture::SetUp();
    Screen::SetSize(1920, 1080);
    audio = RecordingAudioBackend::Current();
    GameObject::Create("Room")->AddComponent<game::MainScript>();  // the touch events props listen to
    cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->SetPosition({0, 0, -10});
    camera = cameraObject->AddComponent<Camera>();
    // Size 6 shows 12 units over 1080 pixels, which gives the 90 of kPixelsPerUnit; changing the
    // screen or camera size means changing that constant too.
    camera->orthographicSize = 6;

    GameObject* soundObject = GameObject::Create("Sound");
    GameObject* effects = GameObject::Create("Effects", soundObject);
    auto* source = effects->AddComponent<AudioSource>();
    sounds = soundObject->AddComponent<game::SoundManager>();
    sounds->effectSource = source;
    sounds->buttonClick = AudioClip::Generated("buttonClick", 0.1f);
    sounds->SelectClick = AudioClip::Generated("SelectClick", 0.1f);
    sounds->hitPSEffect = AudioClip::Generated("hitPSEffect", 0.1f);

    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    // The boxes come last because UiBox needs both the canvas and the camera to place them.
    characterButton = UiBox("CharacterButton", {-9, -5, 0}, 1.5f, 1.5f, true)->GetComponent<Button>();
    backButton = UiBox("BackButton", {-9, 5, 0}, 1.5f, 1.5f, true)->GetComponent<Button>();
}

Vector2 MiniGameFixture::ScreenOf(Vector3 world) const {
    const Vector3 camera = cameraObject->position();
    // 960 and 540 are the screen's centre. With the camera at x 2, world x 3 becomes 960 + 90 =
    // 1050.
    return {960 + (world.x - camera.x) * kPixelsPerUnit, 540 + (world.y - camera.y) * kPixelsPerUnit};
}

void MiniGameFixture::Press(Vector3 world) {
    Input::FingerDown(0, ScreenOf(world));
    StepFrames(1);
}

void MiniGameFixture::Drag(Vector3 world) {
    Input::FingerMove(0, ScreenOf(world));
    StepFrames(1);
}

void MiniGameFixture::Lift(Vector3 world) {
    Input::FingerUp(0, ScreenOf(world));
    StepFrames(1);
}

void MiniGameFixture::Tap(Vector3 world) {
    Press(world);
    Lift(world);
}

GameObject* MiniGameFixture::UiBox(const std::string& name, Vector3 world, float w, float h, bool button) {
    GameObject* go = GameObject::Create(name, canvas);
    auto* rt = go->AddComponent<RectTransform>();
    // Anchored to the lower-left corner, the box can take a screen point directly as its anchored
    // position. It is placed once, so it does not follow a world point when the camera moves
    // later.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->sizeDelta = {w * kPixelsPerUnit, h * kPixelsPerUnit};
    rt->anchoredPosition = ScreenOf(world);
    go->AddComponent<Image>();
    if (button) go->AddComponent<Button>();
    return go;
}

SpritePtr MiniGameFixture::Picture(const std::string& name) {
    // Only a made-up path and a size of 100 x 100 are set; no image file is read here.
    auto s = std::make_shared<engine::Sprite>();
    s->path = "test/" + name + ".svg";
    s->pixelWidth = 100;
    s->pixelHeight = 100;
    return s;
}

GameObject* MiniGameFixture::MakeSprite(const std::string& name, Vector3 position, GameObject* parent, float boxSize) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetPosition(position);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Picture(name);
    if (boxSize > 0) go->AddComponent<BoxCollider2D>()->SetSize({boxSize, boxSize});
    return go;
}
