// Fuzzes the scene loader: any bytes as the text of a scene file. The loader
// builds the scene, runs the validation rules, makes it live; then a few frames
// run and the engine is reset, so every input starts from the same empty engine
// and nothing it created outlives it (LeakSanitizer checks that).
//
// Loader errors are the expected outcome for most inputs; they are captured
// (not printed) so the run stays fast. A crash, a sanitizer report, a hang or
// unbounded memory is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "GameRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/EngineServices.h"
#include "platform/base/Log.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/io/SceneLoader.h"
#include "platform/io/SceneValidator.h"

namespace {

constexpr int kFrames = 4;
constexpr float kFrame = 1.0f / 60.0f;

// The same start as the test fixture's: an empty engine with every component type and service.
void FreshEngine() {
    engine::Engine::Reset();
    engine::ResetEngineServicesForTests();
    game::RegisterAllComponents();
    engine::InstallEngineServices();
    engine::RecordingAudioBackend::Install();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    FreshEngine();
    const std::string text(reinterpret_cast<const char*>(data), size);

    // Built but not live: the validator's path, rules included.
    {
        std::vector<std::string> errors;
        engine::SceneLoader::PointerMap pointers;
        std::unique_ptr<engine::Scene> built =
            engine::SceneLoader::BuildScene(text, "fuzz.json", "fuzz", -1, errors, &pointers);
        if (built) engine::SceneValidator::CheckRules(*built, pointers, errors);
    }

    // Loaded and live, then a few frames.
    std::vector<std::string> errors;
    engine::Scene* scene = engine::SceneLoader::LoadSceneFromString(text, "fuzz", &errors);
    if (!scene && errors.empty()) {
        std::fprintf(stderr, "the loader gave no scene and no error\n");
        std::abort();
    }
    for (int i = 0; i < kFrames; ++i) engine::Engine::Frame(kFrame);
    engine::Engine::Reset();
    return 0;
}
