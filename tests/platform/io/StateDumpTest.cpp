// The state dump: every object of every scene, its components' fields, and registered statics.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/scene/Component.h"
#include "platform/io/SceneLoader.h"
#include "platform/io/StateDump.h"
#include "support/SceneFixture.h"

using namespace engine;
using json = nlohmann::json;

namespace {

// Carries one field of each kind the tests send through the dump: int, float, string, colour,
// rotation, a single reference and a list of references.
class DumpProbe : public Component {
    ENGINE_COMPONENT(DumpProbe)
public:
    int count = 0;
    float speed = 1;
    std::string label;
    Color tint;
    Quaternion turn;
    Ref<GameObject> target;
    std::vector<Ref<GameObject>> points;
    template <class T>
    static void Describe(TypeBuilder<T>& b) {
        // These names are the JSON keys in both directions: the scene text sets the fields by them
        // and the dump lists them under "fields".
        b.Field("count", &T::count).Field("speed", &T::speed).Field("label", &T::label).Field("tint", &T::tint);
        b.Field("turn", &T::turn).Field("target", &T::target).Field("points", &T::points);
    }
    bool WantsUpdate() const override { return false; }
};
ENGINE_DEFINE_COMPONENT(DumpProbe)

class StateDumpTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        ComponentRegistry::Register(DumpProbe::StaticType());
    }
    void TearDown() override {
        // The Counter callback refers to a local of a test body that has ended by now, so it is
        // dropped before the base tear-down. Tests that registered nothing make the same call.
        StateDump::UnregisterStatics("Counter");
        SceneFixture::TearDown();
    }
    // Table refers to Shelf, which comes later in the text, so references can only be resolved
    // once the objects exist. Table sets each field away from its default, and Shelf is inactive
    // to show that such objects are dumped too.
    static constexpr const char* kScene = R"({"objects": [
      {"name": "Level0", "position": [10, 0], "rotation": [0, 0, 90], "children": [
        {"name": "Table", "position": [1, 0], "scale": [2, 2], "layer": "Water", "tag": "MainCamera",
         "components": [{"type": "DumpProbe", "count": 4, "speed": 0.25, "label": "t", "tint": [1, 0.5, 0, 1],
                         "turn": [0, 0, 30], "target": "Level0/Shelf", "points": ["Level0", "Level0/Shelf"], "enabled": false}]},
        {"name": "Shelf", "active": false}
      ]}
    ]})";

    // Returns a pointer into the dump, so the dump has to outlive it; null means that no scene
    // holds the path.
    static const json* FindObject(const json& dump, const std::string& path) {
        for (auto& s : dump["scenes"])
            for (auto& o : s["objects"])
                if (o["path"] == path) return &o;
        return nullptr;
    }
};

TEST_F(StateDumpTest, HelloWorld) {
    LoadScene(kScene, "Kitchen");
    json dump = StateDump::Capture();
    const json* table = FindObject(dump, "Level0/Table");
    ASSERT_NE(table, nullptr) << dump.dump(2);
    EXPECT_EQ((*table)["localPosition"], json::parse("[1, 0, 0]"));
    // The parent's 90 degree turn takes the local (1, 0) to (0, 1), and its position (10, 0) is
    // then added, giving (10, 1, 0).
    EXPECT_EQ((*table)["position"], json::parse("[10, 1, 0]")) << "world values under the turned parent";
    // Table has no rotation of its own, so the 90 degrees come from Level0.
    EXPECT_EQ((*table)["rotation"], json::parse("[0, 0, 90]"));
    // The scene gives two numbers; the missing z becomes 1 for a scale, but 0 for a position.
    EXPECT_EQ((*table)["localScale"], json::parse("[2, 2, 1]"));
    EXPECT_EQ((*table)["layer"], "Water");
    EXPECT_EQ((*table)["tag"], "MainCamera");
    const json& comp = (*table)["components"][0];
    EXPECT_EQ(comp["type"], "DumpProbe");
    EXPECT_EQ(comp["enabled"], false);
    EXPECT_EQ(comp["fields"]["count"], 4);
    EXPECT_EQ(comp["fields"]["target"], "Level0/Shelf");
    EXPECT_EQ(comp["fields"]["points"], json::parse(R"(["Level0", "Level0/Shelf"])"));
    const json* shelf = FindObject(dump, "Level0/Shelf");
    ASSERT_NE(shelf, nullptr);
    EXPECT_EQ((*shelf)["activeSelf"], false);
    EXPECT_EQ((*shelf)["activeInHierarchy"], false);
    EXPECT_EQ(dump["scenes"].back()["name"], "DontDestroyOnLoad") << "the persistent scene comes last";
}

TEST_F(StateDumpTest, DumpedFieldsLoadBackToTheSameState) {
    LoadScene(kScene, "Kitchen");
    json first = StateDump::Capture();
    json fields = (*FindObject(first, "Level0/Table"))["components"][0]["fields"];

    Engine::Reset();
    // Registered again after the reset, as in SetUp, before a scene that uses the type is loaded.
    ComponentRegistry::Register(DumpProbe::StaticType());
    json again = json::parse(kScene);
    // A reference into the parsed scene, so the assignment below replaces Table's component in
    // place and dump() then writes the new text.
    json& comp = again["objects"][0]["children"][0]["components"][0];
    json copy = fields;
    // Type and enabled stand beside "fields" in the dump, while the scene format wants everything
    // in one object, so they are put back by hand.
    copy["type"] = "DumpProbe";
    copy["enabled"] = false;
    comp = copy;
    LoadScene(again.dump(), "Kitchen");
    json second = StateDump::Capture();
    EXPECT_EQ(first["scenes"], second["scenes"]) << "dump -> load -> dump keeps every value";
}

TEST_F(StateDumpTest, SameStateGivesByteIdenticalText) {
    LoadScene(kScene, "Kitchen");
    StepFrames(3);
    std::string a = StateDump::ToText();
    Engine::Reset();
    ComponentRegistry::Register(DumpProbe::StaticType());
    LoadScene(kScene, "Kitchen");
    // Both runs step the same number of frames, so that a value depending on the frame count
    // cannot make the texts differ.
    StepFrames(3);
    EXPECT_EQ(a, StateDump::ToText());
}

TEST_F(StateDumpTest, StaticsSurviveResetAndAreWrittenToTheFile) {
    int counter = 5;
    // The callback reads counter by reference when a dump is made, so the later change to 6 must
    // show. Registering before the reset is what tests that statics survive it.
    StateDump::RegisterStatics("Counter", [&counter] { return json{{"value", counter}}; });
    Engine::Reset();
    counter = 6;
    json dump = StateDump::Capture();
    EXPECT_EQ(dump["statics"]["Counter"]["value"], 6);

    auto file = UseTempAssets() / "state.json";
    ASSERT_TRUE(StateDump::WriteStateDump(file));
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), StateDump::ToText());
    // No temporary file may remain beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

}  // namespace
