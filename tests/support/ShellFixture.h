// Test fixture for the game around the rooms: the real scenes of the build,
// the local advert network as the advertising service, a fresh memory-only
// settings store, the network reachable unless a test says otherwise, and
// taps sent through the input layer at a UI element's place on the screen.
#pragma once

#include <string>

#include "platform/base/Math.h"
#include "platform/services/LocalAdNetwork.h"
#include "support/SceneFixture.h"

class ShellFixture : public SceneFixture {
public:  // public, so tables of cases can drive the fixture
    void SetUp() override;
    void TearDown() override;

    // Loads a scene of the build by name (at the end of the next frame) and runs that frame.
    engine::Scene* LoadBuildScene(const std::string& name);
    std::string ActiveName() const;
    engine::GameObject* Find(const std::string& path) const;  // in any live scene; fails the test if absent
    // The centre of a UI element, in Input's screen pixels (bottom-left origin).
    engine::Vector2 CenterOf(const std::string& path);
    // A press and its release on the point, one frame each.
    void Tap(engine::Vector2 p);
    void TapUi(const std::string& path) { Tap(CenterOf(path)); }
    // Holds a finger on the point for seconds, then lifts it.
    void Hold(engine::Vector2 p, float seconds);
    // The back key pressed and released, as a script's "key back" sends it.
    void BackKey();

    engine::LocalAdNetwork network;
};
