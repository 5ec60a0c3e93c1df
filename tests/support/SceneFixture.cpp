#include "support/SceneFixture.h"

#include "platform/Log.h"
#include "platform/SceneLoader.h"

engine::Scene* SceneFixture::LoadScene(const std::string& json, const std::string& name) {
    std::vector<std::string> errors;
    engine::LogCapture quiet;
    engine::Scene* scene = engine::SceneLoader::LoadSceneFromString(json, name, &errors);
    if (!errors.empty()) {
        std::string all;
        for (auto& e : errors) all += "\n  " + e;
        ADD_FAILURE() << "scene \"" << name << "\" has errors:" << all;
    }
    return scene;
}

std::vector<std::string> SceneFixture::LoadSceneWithErrors(const std::string& json, const std::string& name) {
    std::vector<std::string> errors;
    engine::LogCapture quiet;
    engine::SceneLoader::LoadSceneFromString(json, name, &errors);
    return errors;
}
