// Test fixture: a clean engine plus live scenes built from inline JSON.
//
//     engine::Scene* s = LoadScene(R"({"objects": [{"name": "Table"}]})");
//
// LoadScene fails the test (listing the loader's messages) if the text has any
// error; LoadSceneWithErrors returns the messages instead.
//
// For tests that read files, UseTempAssets() points the asset root at a fresh
// temporary folder (restored, and the folder removed, in TearDown) and
// WriteAsset("prefabs/Chef.json", text) fills it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/scene/Scene.h"
#include "support/EngineFixture.h"

class SceneFixture : public EngineFixture {
protected:
    void TearDown() override;

    engine::Scene* LoadScene(const std::string& json, const std::string& name = "Test");
    std::vector<std::string> LoadSceneWithErrors(const std::string& json, const std::string& name = "Test");

    const std::filesystem::path& UseTempAssets();
    void WriteAsset(const std::string& relative, const std::string& text);

private:
    std::filesystem::path tempRoot_;
    std::filesystem::path oldRoot_;
};
