/*
 * Gives each test a freshly reset engine with recorded audio, and advances it in fixed frames.
 */
#include "support/EngineFixture.h"

#include "GameRegistry.h"
#include "platform/EngineServices.h"
#include "platform/audio/RecordingAudioBackend.h"

void EngineFixture::SetUp() {
    engine::Engine::Reset();
    engine::ResetEngineServicesForTests();
    game::RegisterAllComponents();
    engine::InstallEngineServices();
    engine::RecordingAudioBackend::Install();
}

void EngineFixture::TearDown() { engine::Engine::Reset(); }

void EngineFixture::Step(float seconds) {
    // Adding 0.5 rounds to the nearest frame instead of cutting off: 0.05 s gives 3 frames.
    int frames = static_cast<int>(seconds / kFrame + 0.5f);
    StepFrames(frames < 1 ? 1 : frames);
}

void EngineFixture::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine::Engine::Frame(kFrame);
}
