/*
 * Puts the game's outside services into a known state around each test and plays the user through
 * the input layer. The input helpers send an event and then run frames, so the game has time to
 * react before the test checks the result.
 */
#include "support/ShellFixture.h"

#include "platform/input/Input.h"
#include "platform/io/SceneManager.h"
#include "platform/io/StoredSettings.h"
#include "platform/scene/Engine.h"
#include "platform/services/Application.h"
#include "platform/ui/RectTransform.h"

using namespace engine;

void ShellFixture::SetUp() {
    SceneFixture::SetUp();
    StoredSettings::ResetForTests();
    network.Install();
    AdsSdk::SetCurrent(&network);
    Application::OverrideInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
}

void ShellFixture::TearDown() {
    // The scenes go first, while the advert network is still current. The pointer is cleared after
    // that because `network` is a member and dies with the fixture.
    SceneFixture::TearDown();
    AdsSdk::SetCurrent(nullptr);
    Application::ClearInternetReachabilityOverride();
    StoredSettings::ResetForTests();
}

Scene* ShellFixture::LoadBuildScene(const std::string& name) {
    SceneManager::LoadScene(name);
    StepFrames(1);
    Scene* s = SceneManager::GetActiveScene();
    // The null check comes first, so a missing active scene fails the expectation instead of being
    // dereferenced.
    EXPECT_TRUE(s && s->name() == name) << "the scene " << name << " did not load";
    return s;
}

std::string ShellFixture::ActiveName() const {
    Scene* s = SceneManager::GetActiveScene();
    return s ? s->name() : std::string();
}

GameObject* ShellFixture::Find(const std::string& path) const {
    GameObject* go = GameObject::FindByPath(path);
    EXPECT_NE(go, nullptr) << "no object at " << path;
    return go;
}

Vector2 ShellFixture::CenterOf(const std::string& path) {
    GameObject* go = Find(path);
    auto* rt = go ? go->GetComponent<RectTransform>() : nullptr;
    EXPECT_NE(rt, nullptr) << path << " is no UI element";
    // A missing element has already failed the test, but not stopped it: the caller gets {0, 0},
    // and TapUi then taps the bottom-left corner.
    return rt ? rt->ScreenRect().center() : Vector2{};
}

void ShellFixture::Tap(Vector2 p) {
    Input::FingerDown(0, p);
    // The frame between press and release lets the game see the finger down before it is lifted.
    StepFrames(1);
    Input::FingerUp(0, p);
    StepFrames(1);
}

void ShellFixture::Hold(Vector2 p, float seconds) {
    Input::FingerDown(0, p);
    Step(seconds);
    Input::FingerUp(0, p);
    StepFrames(1);
}

void ShellFixture::BackKey() {
    Input::BackKey();
    StepFrames(2);
}
