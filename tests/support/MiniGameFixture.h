// Test fixture for the mini-games: a scene root (MainScript, whose touch events
// the props' launchers listen to), a 1920 x 1080 screen, the main camera at
// (0, 0, -10) with orthographic size 6 (90 pixels per world unit, the world
// origin at the screen's centre), a sound manager whose clips are named
// "buttonClick", "SelectClick" and "hitPSEffect", and a canvas with the
// character-bar button and a back button.
//
// Touches go through the input layer at world points: Press / Drag / Lift /
// Tap take world (x, y) and step one frame each. UiBox adds a raycast image on
// the canvas at a world point, so a press there is a press over the interface.
#pragma once

#include <string>

#include "core/SoundManager.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "support/EngineFixture.h"

class MiniGameFixture : public EngineFixture {
protected:
    static constexpr float kPixelsPerUnit = 90;
    void SetUp() override;

    // The screen point of a world point through the camera, wherever it stands.
    engine::Vector2 ScreenOf(engine::Vector3 world) const;
    void Press(engine::Vector3 world);
    void Drag(engine::Vector3 world);
    void Lift(engine::Vector3 world);
    void Tap(engine::Vector3 world);

    // A w x h (world units) raycast image centred at a world point; with a Button if asked.
    engine::GameObject* UiBox(const std::string& name, engine::Vector3 world, float w = 1.5f, float h = 1.5f,
                              bool button = false);
    // An object with a sprite (sorting layer UI) and, if boxSize > 0, a box collider of that size.
    static engine::GameObject* MakeSprite(const std::string& name, engine::Vector3 position, engine::GameObject* parent = nullptr,
                                      float boxSize = 0);
    static engine::SpritePtr Picture(const std::string& name);

    size_t Played(const char* clip) const { return audio->Count(engine::AudioEvent::Kind::OneShot, clip); }

    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    game::SoundManager* sounds = nullptr;
    engine::GameObject* canvas = nullptr;
    engine::Button* characterButton = nullptr;
    engine::Button* backButton = nullptr;
    engine::RecordingAudioBackend* audio = nullptr;
};
