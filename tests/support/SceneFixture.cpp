/*
 * Loads scenes from JSON text and, on request, moves the asset root to a temporary folder. An
 * empty tempRoot_ means the original root is in use; UseTempAssets fills it and TearDown reads it
 * to know whether there is anything to undo.
 */
#include "support/SceneFixture.h"

#include <fstream>
#include <random>

#include "platform/base/AssetPaths.h"
#include "platform/io/BuildSettings.h"
#include "platform/base/Log.h"
#include "platform/io/SceneLoader.h"

namespace fs = std::filesystem;

void SceneFixture::TearDown() {
    // The base teardown runs first, while the temporary root and its files are still in place.
    EngineFixture::TearDown();
    if (!tempRoot_.empty()) {
        engine::AssetPaths::SetRoot(oldRoot_);
        engine::BuildSettings::Reset();
        std::error_code ec;
        // The error_code overload reports a failed removal through `ec` instead of throwing out of
        // the teardown.
        fs::remove_all(tempRoot_, ec);
        tempRoot_.clear();
    }
}

engine::Scene* SceneFixture::LoadScene(const std::string& json, const std::string& name) {
    std::vector<std::string> errors;
    engine::LogCapture quiet;
    engine::Scene* scene = engine::SceneLoader::LoadSceneFromString(json, name, &errors);
    if (!errors.empty()) {
        std::string all;
        for (auto& e : errors) all += "\n  " + e;
        // A non-fatal failure: the test is marked failed but goes on with the scene returned
        // below.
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

const fs::path& SceneFixture::UseTempAssets() {
    // Only the first call in a test makes a folder; later calls return the same one, so files
    // already written stay.
    if (tempRoot_.empty()) {
        std::random_device rd;
        tempRoot_ = fs::temp_directory_path() / ("playhouse-assets-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(tempRoot_);
        // Saved before SetRoot replaces it, since TearDown restores from this copy.
        oldRoot_ = engine::AssetPaths::Root();
        engine::AssetPaths::SetRoot(tempRoot_);
        engine::BuildSettings::Reset();
    }
    return tempRoot_;
}

void SceneFixture::WriteAsset(const std::string& relative, const std::string& text) {
    fs::path file = UseTempAssets() / relative;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}
