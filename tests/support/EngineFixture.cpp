/*
 * Resets the engine's global state before each test, then registers components and installs the
 * input and physics hooks on the fresh engine. Time passes only through StepFrames, in equal
 * frames.
 */
#include "support/EngineFixture.h"

#include "GameRegistry.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/Project.h"
#include "platform/Screen.h"

void EngineFixture::SetUp() {
    engine::Engine::Reset();
    engine::Input::ResetForTests();
    engine::Screen::ResetForTests();
    engine::Project::ResetToDefaults();
    game::RegisterAllComponents();
    engine::Input::InstallHook();
    engine::Physics2D::Install();
}

void EngineFixture::TearDown() { engine::Engine::Reset(); }

void EngineFixture::Step(float seconds) {
    // Rounds to the nearest frame: 0.05 s gives 3.
    int frames = static_cast<int>(seconds / kFrame + 0.5f);
    StepFrames(frames < 1 ? 1 : frames);
}

void EngineFixture::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine::Engine::Frame(kFrame);
}
