// Test fixture: a clean engine plus live scenes built from inline JSON.
//
//     engine::Scene* s = LoadScene(R"({"objects": [{"name": "Table"}]})");
//
// LoadScene fails the test (listing the loader's messages) if the text has any
// error; LoadSceneWithErrors returns the messages instead.
#pragma once

#include <string>
#include <vector>

#include "platform/Scene.h"
#include "support/EngineFixture.h"

class SceneFixture : public EngineFixture {
protected:
    engine::Scene* LoadScene(const std::string& json, const std::string& name = "Test");
    std::vector<std::string> LoadSceneWithErrors(const std::string& json, const std::string& name = "Test");
};
