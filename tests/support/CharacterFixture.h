// Test fixture for characters and the character bar: a live room built from
// inline JSON around the real character template, driven by touches.
//
//     engine::Scene* s = LoadRoom(R"({ "name": "Floor", "tag": "Ground", ... })");
//     DragTo(*Find("Officer"), {4, -4, 0});   // press on it, move, let go
//     Step(0.6f);
//
// The room (RoomJson) has: a camera of orthographic size 6 at (0, 0), a
// background 12 units high (MainScript::maxHeightFromCenter 6), the scene root
// (minimumSortingOrderForScene 0), a drag controller without height scaling,
// a sound manager whose click is "sounds/ui/click.wav", and a canvas with the
// bar's button "Canvas/BarButton" (a Button). Extra objects are
// appended to the scene's object list.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/base/Math.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "support/SceneFixture.h"

class CharacterFixture : public SceneFixture {
public:
    // The objects of the room, then `extraObjects` (comma-separated JSON objects).
    static std::string RoomJson(const std::string& extraObjects);
    // A character from the template; `extra` adds keys to the placement
    // ("\"overrides\": [...]", "\"scale\": [0.7, 0.7, 1]").
    static std::string CharacterJson(const std::string& name, engine::Vector3 position, const std::string& extra = "");
    // A bar of `points` standing points 2 units apart, centred, with the
    // characters `characters` (placements, CharacterJson) on the first ones.
    // `barFields` adds fields to the bar component.
    static std::string BarJson(int points, const std::vector<std::string>& characters, const std::string& barFields = "");

protected:
    void SetUp() override;
    engine::Scene* LoadRoom(const std::string& extraObjects);
    static engine::GameObject* Find(const std::string& path);
    template <class T>
    static T* Get(const std::string& path) {
        engine::GameObject* go = Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }

    // Touches at world points (through the main camera), one frame each.
    void Press(engine::Vector3 world);
    void MoveTo(engine::Vector3 world);
    void Lift(engine::Vector3 world);
    // Press just above the object's pivot, move so the pivot reaches `target`
    // (in `steps` moves), let go, and wait for the 0.05 s release.
    void DragTo(engine::GameObject& item, engine::Vector3 target, int steps = 1);

    // Waits out the first frame's silent close, taps the bar's button and waits out the opening.
    void OpenBar();

    engine::RecordingAudioBackend& Audio() { return *engine::RecordingAudioBackend::Current(); }

    static constexpr float kGrip = 0.3f;  // where above its pivot an item is pressed, world units
};
