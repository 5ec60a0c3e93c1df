// The content check: every scene of build.json and every prefab, plus the game's rules.
#include <gtest/gtest.h>

#include "platform/base/AssetPaths.h"
#include "platform/scene/Component.h"
#include "platform/base/Log.h"
#include "platform/io/SceneValidator.h"
#include "support/SceneFixture.h"

using namespace engine;

namespace {

// A component with plain data and one object reference. In the JSON below "mouth" is written as
// the path of an object, which lets a test give a path that leads nowhere.
class Voice : public Component {
    ENGINE_COMPONENT(Voice)
public:
    std::string clip;
    Ref<GameObject> mouth;
    template <class T>
    static void Describe(TypeBuilder<T>& b) {
        b.Field("clip", &T::clip).Field("mouth", &T::mouth);
    }
    bool WantsUpdate() const override { return false; }
};
ENGINE_DEFINE_COMPONENT(Voice)

// A game rule: every object tagged "Character" has three voices.
void ThreeVoices(const Scene& scene, SceneValidator::Reporter& r) {
    // The lambda calls itself, so it needs a declared std::function type and a capture by
    // reference; with auto it could not name itself in its own initializer.
    std::function<void(const GameObject&)> walk = [&](const GameObject& g) {
        if (g.tag == "Character" && g.GetComponents<Voice>().size() != 3)
            r.Error(g, "a character has three voices, this one has " + std::to_string(g.GetComponents<Voice>().size()));
        // The walk goes on below objects of every tag, so a character nested under a plain object
        // such as Level0 is checked too.
        for (auto& c : g.children()) walk(*c);
    };
    for (auto& root : scene.roots()) walk(*root);
}

class SceneValidatorTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The type is registered before any check runs, because the JSON refers to it by the name
        // "Voice".
        ComponentRegistry::Register(Voice::StaticType());
        SceneValidator::AddRule("three voices", ThreeVoices);
        WriteAsset("project.json", R"({"tags": ["Untagged", "Character"]})");
        WriteAsset("build.json", R"({"scenes": ["MainMenu", "Kitchen"]})");
        // Three Voice entries satisfy the rule. Only the first has a clip, and two of them refer
        // to the child Mouth.
        WriteAsset("prefabs/Chef.json", R"({"name": "Chef", "tag": "Character",
          "components": [{"type": "Voice", "clip": "hi", "mouth": "Mouth"}, {"type": "Voice", "mouth": "Mouth"}, {"type": "Voice"}],
          "children": [{"name": "Mouth"}]})");
        WriteAsset("scenes/MainMenu.json", R"({"name": "MainMenu", "objects": [{"name": "Play"}]})");
        // The override changes a clip and adds no component, so this instance of Chef still has
        // three voices and the whole project starts out valid.
        WriteAsset("scenes/Kitchen.json", R"({"name": "Kitchen", "objects": [{"name": "Level0", "children": [
          {"prefab": "prefabs/Chef.json", "overrides": [{"component": "Voice", "fields": {"clip": "yay"}}]}]}]})");
    }
    void TearDown() override {
        // Rules are added through a static call and not owned by the fixture, so this one has to
        // be taken out by name to keep it from running in later tests.
        SceneValidator::RemoveRule("three voices");
        SceneFixture::TearDown();
    }
    static std::string Joined(const std::vector<std::string>& lines) {
        std::string s;
        for (auto& l : lines) s += "\n  " + l;
        return s;
    }
};

TEST_F(SceneValidatorTest, HelloWorld) {
    // Noted first, to show that ValidateAll works on the root it is given and leaves the global
    // root as it was.
    std::filesystem::path before = AssetPaths::Root();
    std::vector<std::string> errors = SceneValidator::ValidateAll(UseTempAssets());
    EXPECT_TRUE(errors.empty()) << Joined(errors);
    EXPECT_EQ(AssetPaths::Root(), before);
}

TEST_F(SceneValidatorTest, ABrokenTreeReportsEveryProblem) {
    WriteAsset("build.json", R"({"scenes": ["MainMenu", "Kitchen", "Attic"]})");
    // No scene uses this prefab, so its error can only be found by checking prefabs on their own.
    WriteAsset("prefabs/Broken.json", R"({"name": "Broken", "components": [{"type": "Voice", "mouth": "Lips"}]})");
    WriteAsset("prefabs/Mute.json", R"({"name": "Mute", "tag": "Character", "components": [{"type": "Voice"}]})");
    WriteAsset("scenes/MainMenu.json", "{\"objects\": [\n  {\"name\": \"Play\"\n]}");
    // Three separate faults: child 0 breaks the voice rule with one voice, child 1 overrides a
    // path that Chef lacks, and object 1 has an unregistered component type. The array positions
    // reappear in the expected messages.
    WriteAsset("scenes/Kitchen.json", R"({"name": "Kitchen", "objects": [
      {"name": "Level0", "children": [{"prefab": "prefabs/Mute.json"}, {"prefab": "prefabs/Chef.json", "overrides": [{"path": "Nose"}]}]},
      {"name": "Sink", "components": [{"type": "Tap"}]}]})");

    std::vector<std::string> errors = SceneValidator::ValidateAll(UseTempAssets());
    std::vector<std::string> wanted = {
        "prefabs/Broken.json: /components/0/mouth: no object at \"Lips\"",
        "scenes/MainMenu.json: bad JSON at line 3, column 1",
        "scenes/Kitchen.json: /objects/0/children/1/overrides/0/path: no object at \"Nose\"",
        "scenes/Kitchen.json: /objects/1/components/0/type: unknown component type \"Tap\"",
        "scenes/Kitchen.json: /objects/0/children/0: a character has three voices, this one has 1 (rule \"three voices\", "
        "at \"Level0/Mute\")",
        "build.json: /scenes/2: no scene file",
    };
    for (auto& w : wanted) {
        bool found = false;
        for (auto& e : errors) found = found || e.find(w) != std::string::npos;
        EXPECT_TRUE(found) << "wanted: " << w << Joined(errors);
    }
    size_t brokenReports = 0;
    for (auto& e : errors) brokenReports += e.find("Lips") != std::string::npos;
    EXPECT_EQ(brokenReports, 1u) << "a prefab's own errors are reported once";
}

TEST_F(SceneValidatorTest, RulesAlsoRunWhenAGameLoadsAScene) {
    LogCapture log;
    std::vector<std::string> errors;
    // The robber already has the camera tag here, yet no error comes, because the rule is not
    // added until after this load.
    SceneLoader::LoadSceneFromString(R"({"objects": [{"name": "Kid", "tag": "Untagged"}, {"name": "Robber", "tag": "MainCamera"}]})",
                                     "Cells", &errors);
    EXPECT_TRUE(errors.empty());
    SceneValidator::AddRule("robbers are not cameras", [](const Scene& s, SceneValidator::Reporter& r) {
        if (GameObject* g = s.Find("Robber"); g && g->tag == "MainCamera") r.Error(*g, "the robber is tagged MainCamera");
    });
    SceneLoader::LoadSceneFromString(R"({"objects": [{"name": "Kid"}, {"name": "Robber", "tag": "MainCamera"}]})", "Cells", &errors);
    // Removed before the assertions, since a failing ASSERT leaves the test at once and the rule
    // would stay for the tests that follow.
    SceneValidator::RemoveRule("robbers are not cameras");
    ASSERT_EQ(errors.size(), 1u) << Joined(errors);
    // The message joins the scene name passed to the loader, the place in the JSON, the rule's own
    // text, the rule's name and the path of the object.
    EXPECT_EQ(errors[0], "Cells: /objects/1: the robber is tagged MainCamera (rule \"robbers are not cameras\", at \"Robber\")");
    EXPECT_TRUE(log.Contains("the robber is tagged MainCamera"));
}

}  // namespace
