// Template fields: a reference to a prefab file, checked when the scene is read
// and copied by the component while the game runs.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/io/SceneLoader.h"
#include "platform/io/SceneValidator.h"
#include "platform/io/StateDump.h"
#include "platform/io/Template.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "support/SceneFixture.h"

using namespace engine;

namespace {

// Hands out one copy of its template per frame while `toMake` is above 0, under
// its own object, as a generator does.
class Spawner : public Component {
    ENGINE_COMPONENT(Spawner)
public:
    Template item;
    int toMake = 0;
    // Plain pointers in the order the copies were made. Nothing takes an entry out, so the size is
    // the number of copies that succeeded so far.
    std::vector<GameObject*> made;

    template <class T>
    static void Describe(TypeBuilder<T>& b) {
        // These names are the keys a scene or prefab writes, and "item" is also the last part of
        // the error pointers tested below. `made` is not described, so it is filled only at run
        // time.
        b.Field("item", &T::item).Field("toMake", &T::toMake);
    }
    void Update() override {
        if (toMake <= 0) return;
        // Counted down before the copy is tried, so an attempt that gives null still uses up one
        // and is not repeated every frame.
        --toMake;
        if (GameObject* copy = item.Instantiate(&gameObject())) made.push_back(copy);
    }
};
ENGINE_DEFINE_COMPONENT(Spawner)

// What a copy knows about itself once its lifecycle ran.
class Label : public Component {
    ENGINE_COMPONENT(Label)
public:
    std::string text;
    bool awake = false;
    template <class T>
    static void Describe(TypeBuilder<T>& b) {
        // Bound to a string, so a prefab that gives "text" a number is refused. `awake` is left
        // out because only Awake() may set it.
        b.Field("text", &T::text);
    }
    void Awake() override { awake = true; }
    bool WantsUpdate() const override { return false; }
};
ENGINE_DEFINE_COMPONENT(Label)

std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    // Each entry brings its own line break, so the list starts below gtest's failure message.
    for (auto& l : lines) s += "\n  " + l;
    return s.empty() ? "\n  (no errors)" : s;
}

class TemplateTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The JSON names components by type, so both types are registered before a test loads
        // anything.
        ComponentRegistry::Register(Spawner::StaticType());
        ComponentRegistry::Register(Label::StaticType());
        WriteAsset("prefabs/Cup.json", R"({"name": "Cup", "components": [{"type": "Label", "text": "cup"}]})");
    }
};

TEST_F(TemplateTest, HelloWorld) {
    // Declared like any field; the scene names the prefab; the component copies it in a frame.
    Scene* scene = LoadScene(R"({"objects": [
      {"name": "Tray", "components": [{"type": "Spawner", "item": "prefabs/Cup.json", "toMake": 2}]}]})");
    ASSERT_NE(scene, nullptr);
    Spawner* spawner = scene->Find("Tray")->GetComponent<Spawner>();
    EXPECT_EQ(spawner->item.prefab(), "prefabs/Cup.json");
    // One frame more than toMake: the first two make a cup each, and the third finds 0 and must
    // make none.
    StepFrames(3);
    ASSERT_EQ(spawner->made.size(), 2u);
    for (GameObject* cup : spawner->made) {
        EXPECT_EQ(cup->parent(), &spawner->gameObject());
        EXPECT_EQ(cup->name, "Cup");
        Label* label = cup->GetComponent<Label>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, "cup");
        EXPECT_TRUE(label->awake) << "a copy in a live scene wakes at once";
    }
    EXPECT_NE(spawner->made[0], spawner->made[1]);
}

TEST_F(TemplateTest, BadNamesAreRefusedAtTheirPointerAndLeaveTheFieldEmpty) {
    // Valid JSON with a wrong field type, so the file is found and read, and the error comes from
    // the prefab's own field.
    WriteAsset("prefabs/Broken.json", R"({"name": "Broken", "components": [{"type": "Label", "text": 5}]})");
    const std::string at = "Test: /objects/0/components/0/item: ";
    struct Case {
        // Raw JSON text pasted into the scene after "item":, so strings carry their own quotes and
        // 5 stays a number.
        const char* value;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"5", {at + "expected a prefab file name, like \"prefabs/Cup.json\", or null"}},
        {R"("art/cup.svg")", {at + "expected a prefab file name, like \"prefabs/Cup.json\", or null, not \"art/cup.svg\""}},
        {R"("prefabs/../scenes/Kitchen.json")",
         {at + "prefab \"prefabs/../scenes/Kitchen.json\" must be a path inside the assets folder, like "
               "\"prefabs/Character.json\""}},
        {R"("prefabs/Missing.json")", {at + "no prefab file \"prefabs/Missing.json\""}},
        // The prefab's own error, with its own file, then nothing at the field: the template is usable.
        {R"("prefabs/Broken.json")", {"prefabs/Broken.json: /components/0/text: expected a string"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Each case reads its prefabs afresh, not from what an earlier scene left in the cache.
        SceneLoader::ClearPrefabCache();
        std::vector<std::string> errors = LoadSceneWithErrors(
            std::string(R"({"objects": [{"name": "Tray", "components": [{"type": "Spawner", "item": )") + c.value + "}]}]}");
        // The counts must match before the loop indexes both lists; this also catches an extra
        // error, such as a second one at the field for Broken.json.
        ASSERT_EQ(errors.size(), c.errors.size()) << Joined(errors);
        // Compared as a substring, so text around the expected message does not matter.
        for (size_t i = 0; i < errors.size(); ++i) EXPECT_NE(errors[i].find(c.errors[i]), std::string::npos) << errors[i];
    }
}

TEST_F(TemplateTest, APrefabMayNameItselfAndCopiesKeepTheTemplate) {
    // A cup that makes more cups: naming its own file is no cycle.
    WriteAsset("prefabs/MagicCup.json", R"({"name": "MagicCup",
      "components": [{"type": "Spawner", "item": "prefabs/MagicCup.json"}]})");
    Scene* scene = LoadScene(R"({"objects": [{"name": "Shelf", "children": [{"prefab": "prefabs/MagicCup.json"}]}]})");
    ASSERT_NE(scene, nullptr);
    Spawner* first = scene->Find("Shelf/MagicCup")->GetComponent<Spawner>();
    EXPECT_EQ(first->item.prefab(), "prefabs/MagicCup.json");
    // The file leaves toMake at 0, so loading makes no cups. Only this live spawner is raised to
    // 1; its copy comes from the template with 0 and makes none, which ends the chain.
    first->toMake = 1;
    StepFrames(2);
    ASSERT_EQ(first->made.size(), 1u);
    Spawner* second = first->made[0]->GetComponent<Spawner>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->item, first->item);

    const nlohmann::json dump = StateDump::Capture();
    // Stays false if the object, the component or the value is not found, so one check covers all
    // three.
    bool seen = false;
    for (const auto& o : dump["scenes"][0]["objects"])
        if (o["path"] == "Shelf/MagicCup")
            for (const auto& c : o["components"])
                if (c["type"] == "Spawner") seen = c["fields"]["item"] == "prefabs/MagicCup.json";
    EXPECT_TRUE(seen) << "the dump shows the template's name";
}

TEST_F(TemplateTest, NoTemplateCopiesNothing) {
    Scene* scene = LoadScene(R"({"objects": [{"name": "Tray", "components": [{"type": "Spawner", "item": null}]}]})");
    ASSERT_NE(scene, nullptr);
    Spawner* spawner = scene->Find("Tray")->GetComponent<Spawner>();
    // A null item loads without error and leaves a template that tests false.
    EXPECT_FALSE(spawner->item);
    LogCapture log;
    EXPECT_EQ(spawner->item.Instantiate(), nullptr);
    EXPECT_EQ(spawner->item.Get(), nullptr);
    EXPECT_EQ(scene->Find("Tray")->childCount(), 0u);
}

TEST_F(TemplateTest, TheValidatorReportsATemplateThatIsMissing) {
    WriteAsset("project.json", R"({"tags": ["Untagged"]})");
    WriteAsset("build.json", R"({"scenes": ["Room"]})");
    // No scene uses this prefab: Room names only the cup that SetUp wrote. The one expected error
    // therefore shows that prefab files are checked in their own right.
    WriteAsset("prefabs/Machine.json", R"({"name": "Machine",
      "components": [{"type": "Spawner", "item": "prefabs/Gone.json"}]})");
    WriteAsset("scenes/Room.json", R"({"name": "Room", "objects": [
      {"name": "Tray", "components": [{"type": "Spawner", "item": "prefabs/Cup.json"}]}]})");
    std::vector<std::string> errors = SceneValidator::ValidateAll(UseTempAssets());
    ASSERT_EQ(errors.size(), 1u) << Joined(errors);
    EXPECT_NE(errors[0].find("prefabs/Machine.json: /components/0/item: no prefab file \"prefabs/Gone.json\""),
              std::string::npos)
        << errors[0];
}

}  // namespace
