// Scene files: building objects, loading authored fields, prefabs and the errors of broken files.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/base/AssetPaths.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/base/Log.h"
#include "platform/scene/Project.h"
#include "platform/io/SceneLoader.h"
#include "support/SceneFixture.h"

using namespace engine;

namespace {

// Scene files give an enum as its number, so the order matters: "mood": 2 is Sleepy.
enum class Mood { Calm, Happy, Sleepy };

// One field of each kind; Awake records what it saw.
class Probe : public Component {
    ENGINE_COMPONENT(Probe)
public:
    // The initial values are part of the tests: a field whose value is refused keeps its default,
    // such as count 0.
    bool flag = false;
    int count = 0;
    Mood mood = Mood::Calm;
    float speed = 1;
    std::string label = "probe";
    Vector2 offset;
    Vector3 point;
    Quaternion turn;
    Color tint;
    // In a scene file both kinds of reference are written as object paths. For target the object
    // itself is wanted; for partner the loader must find a Probe on that object, and reports an
    // error if there is none.
    Ref<GameObject> target;
    Ref<Probe> partner;
    std::vector<Ref<GameObject>> points;
    std::vector<float> weights;

    // This and the counter below are left out of Describe, so they hold only what the lifecycle
    // calls recorded and cannot be set from a file.
    std::string seenInAwake;
    int enables = 0;

    // Ties the JSON keys to the members. A member that is not listed here cannot be authored: its
    // key would be reported as an unknown field.
    template <class T>
    static void Describe(TypeBuilder<T>& b) {
        b.Field("flag", &T::flag).Field("count", &T::count).Field("mood", &T::mood).Field("speed", &T::speed);
        b.Field("label", &T::label).Field("offset", &T::offset).Field("point", &T::point).Field("turn", &T::turn);
        b.Field("tint", &T::tint).Field("target", &T::target).Field("partner", &T::partner);
        b.Field("points", &T::points).Field("weights", &T::weights);
    }
    // Writes down the label and the target's name as they are at this moment, which lets tests
    // prove that loading came first. The target may be null, as in probes without one, and then
    // gives "none".
    void Awake() override { seenInAwake = label + "->" + (target ? target->name : std::string("none")); }
    void OnEnable() override { ++enables; }
    bool WantsUpdate() const override { return false; }
};
ENGINE_DEFINE_COMPONENT(Probe)

class SceneLoaderTest : public SceneFixture {
protected:
    // The loader finds component types by name, so Probe has to be registered before a test loads
    // a scene that uses it; otherwise "Probe" would be an unknown component type.
    void SetUp() override {
        SceneFixture::SetUp();
        ComponentRegistry::Register(Probe::StaticType());
    }
};

// Looks for a substring, so a test can give just the telling part of a message. An empty list
// gives false.
bool AnyContains(const std::vector<std::string>& lines, const std::string& part) {
    for (auto& l : lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

// Formats messages for a failed expectation, one to a line, and says so when there were none.
std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (auto& l : lines) s += "\n  " + l;
    return s.empty() ? "\n  (no errors)" : s;
}

// Loads a small but complete scene and follows it from the JSON to the live objects: paths, layer,
// transform, fields, references and Awake.
TEST_F(SceneLoaderTest, HelloWorld) {
    // Chef is listed before Table, yet its target lies under Table. The loader therefore cannot
    // resolve references while it reads an object; it has to wait until the whole tree exists.
    Scene* scene = LoadScene(R"({
      "name": "Test",
      "objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 6}]},
        {"name": "Level0", "children": [
          {"name": "Chef", "layer": "InteractableObject", "position": [2, 1], "rotation": [0, 0, 90], "scale": [2, 2],
           "components": [{"type": "Probe", "label": "chef", "target": "Level0/Table/Area", "count": 3}]},
          {"name": "Table", "children": [{"name": "Area"}]}
        ]}
      ]
    })");
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->live());
    EXPECT_EQ(Engine::ActiveScene(), scene);

    GameObject* chef = scene->Find("Level0/Chef");
    ASSERT_NE(chef, nullptr);
    EXPECT_EQ(chef->layer, Project::NameToLayer("InteractableObject"));
    // Two numbers are enough for a position, and z then stays 0. For a scale the missing z stays
    // 1, as checked below.
    EXPECT_EQ(chef->localPosition(), (Vector3{2, 1, 0}));
    EXPECT_NEAR(chef->localEulerAngles().z, 90, 1e-3);
    EXPECT_EQ(chef->localScale(), (Vector3{2, 2, 1})) << "an omitted z keeps the default scale";

    auto* probe = chef->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->count, 3);
    EXPECT_EQ(probe->target.get(), scene->Find("Level0/Table/Area")) << "a reference may point forward";
    // Had Awake run before loading, the text would be "probe->none", from the default label and
    // the null target.
    EXPECT_EQ(probe->seenInAwake, "chef->Area") << "Awake runs after the fields are loaded";
    EXPECT_EQ(Camera::main()->orthographicSize, 6);
}

// Sets each described field to something other than its default. A and B also refer to each other,
// so whichever is built first has a reference to an object that comes later.
TEST_F(SceneLoaderTest, FieldsOfEveryKind) {
    Scene* scene = LoadScene(R"({"objects": [
      {"name": "A", "components": [{"type": "Probe", "flag": true, "count": 7, "mood": 2, "speed": 2.5,
        "label": "hi", "offset": [1, 2], "point": [1, 2, 3], "turn": [0, 0, 45], "tint": "#ff000080",
        "target": "B/C", "partner": "B", "points": ["B", "B/C", null], "weights": [0.5, 1]}]},
      {"name": "B", "components": [{"type": "Probe", "partner": {"path": "A", "type": "Probe"}}],
       "children": [{"name": "C"}]}
    ]})");
    ASSERT_NE(scene, nullptr);
    auto* a = scene->Find("A")->GetComponent<Probe>();
    auto* b = scene->Find("B")->GetComponent<Probe>();
    EXPECT_TRUE(a->flag);
    EXPECT_EQ(a->count, 7);
    EXPECT_EQ(a->mood, Mood::Sleepy);
    EXPECT_EQ(a->speed, 2.5f);
    EXPECT_EQ(a->label, "hi");
    EXPECT_EQ(a->offset, (Vector2{1, 2}));
    EXPECT_EQ(a->point, (Vector3{1, 2, 3}));
    EXPECT_NEAR(a->turn.eulerAngles().z, 45, 1e-3);
    // The last two hex digits of "#ff000080" are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(a->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(a->target.get(), scene->Find("B/C"));
    // A plain path is enough for a component reference, since the field's type already says that a
    // Probe is wanted.
    EXPECT_EQ(a->partner.get(), b);
    // B uses the long form, an object with "path" and "type", and must reach its component just
    // the same.
    EXPECT_EQ(b->partner.get(), a);
    // A null in the list keeps its place as an empty reference and is not dropped, so later
    // indexes do not shift.
    ASSERT_EQ(a->points.size(), 3u);
    EXPECT_EQ(a->points[2].get(), nullptr);
    EXPECT_EQ(a->points[1].get(), scene->Find("B/C"));
    EXPECT_EQ(a->weights, (std::vector<float>{0.5f, 1}));
}

// A disabled component on an active object gets Awake but no OnEnable. A component on an inactive
// object gets neither while the scene is built.
TEST_F(SceneLoaderTest, EnabledFlagAndInactiveObjectsGetNoLifecycleWhileBuilding) {
    Scene* scene = LoadScene(R"({"objects": [
      {"name": "Off", "components": [{"type": "Probe", "enabled": false}]},
      {"name": "Asleep", "active": false, "components": [{"type": "Probe"}]}
    ]})");
    ASSERT_NE(scene, nullptr);
    auto* off = scene->Find("Off")->GetComponent<Probe>();
    EXPECT_FALSE(off->enabled());
    EXPECT_EQ(off->enables, 0);
    EXPECT_TRUE(off->awoken()) << "Awake does not wait for enabled";
    // Find also returns inactive objects; without that this line would dereference null.
    auto* asleep = scene->Find("Asleep")->GetComponent<Probe>();
    EXPECT_FALSE(asleep->awoken());
    // Enabling it later has to call OnEnable at once, and exactly once.
    off->SetEnabled(true);
    EXPECT_EQ(off->enables, 1);
}

// Messages name the file, then the place as a JSON pointer whose indexes start at zero:
// /objects/0/components/1/type is the type of the second component of the first object. Each case
// loads one broken text and looks for such messages.
TEST_F(SceneLoaderTest, BrokenScenesNameTheJsonPointer) {
    struct Case {
        const char* what;
        std::string json;
        std::vector<std::string> expected;  // each must appear in some message
    };
    // Builds 70 objects, one inside another, to pass the limit of 64. The first loop opens an
    // object and its children array, the second closes both, and the last line closes the outer
    // array and object.
    std::string deepObjects = R"({"objects": [)";
    for (int i = 0; i < 70; ++i) deepObjects += R"({"name": "n", "children": [)";
    for (int i = 0; i < 70; ++i) deepObjects += "]}";
    deepObjects += "]}";
    // Puts 300 arrays inside each other to pass the limit of 256. The brackets balance, so depth
    // is the only thing wrong with the text.
    std::string deepJson = R"({"objects": [{"components": [{"type": "Probe", "weights": )" + std::string(300, '[') +
                           std::string(300, ']') + "}]}]}";
    // The number cases each catch a different slip. Cut to 32 bits, 4294967296 (2^32) would turn
    // into 0 and 18446744073709551615 (2^64 - 1) into -1, both plausible counts. 1e39 fits a
    // double but not a float, whose largest value is about 3.4e38, so the field has to refuse it.
    // 1e309 does not even fit a double and already fails in the JSON parser, which is why that
    // message has no pointer.
    std::vector<Case> cases = {
        {"bad JSON", "{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}", {"Test: bad JSON at line 3, column 18"}},
        {"not an object", "[1, 2]", {"Test: a scene file is an object"}},
        {"unknown top key", R"({"objets": []})", {"Test: /objets: unknown key \"objets\""}},
        {"scene name differs", R"({"name": "Kitchen", "objects": []})", {"Test: /name: the scene is called \"Kitchen\""}},
        {"unknown object key", R"({"objects": [{"name": "A", "colour": 1}]})", {"Test: /objects/0/colour: unknown key"}},
        {"unknown component type", R"({"objects": [{"name": "A", "components": [{"type": "Probe"}, {"type": "Nope"}]}]})",
         {"Test: /objects/0/components/1/type: unknown component type \"Nope\""}},
        {"component without type", R"({"objects": [{"components": [{"count": 1}]}]})",
         {"/objects/0/components/0: a component needs a \"type\""}},
        {"unknown field", R"({"objects": [{"components": [{"type": "Probe", "speeed": 1}]}]})",
         {"/objects/0/components/0/speeed: unknown field \"speeed\" of Probe"}},
        {"wrong kind", R"({"objects": [{"components": [{"type": "Probe", "count": "three", "label": 4}]}]})",
         {"/objects/0/components/0/count: expected an integer", "/objects/0/components/0/label: expected a string"}},
        {"wrong kind inside an array", R"({"objects": [{"components": [{"type": "Probe", "weights": [1, "x"]}]}]})",
         {"/objects/0/components/0/weights/1: expected a number"}},
        {"unresolved reference in an array",
         R"({"objects": [{"name": "Table", "children": [{"name": "Point1"}]},
                         {"components": [{"type": "Probe", "points": ["Table/Point1", "Table/Point9"]}]}]})",
         {"Test: /objects/1/components/0/points/1: no object at \"Table/Point9\""}},
        {"reference of the wrong kind", R"({"objects": [{"name": "A"}, {"components": [{"type": "Probe", "partner": "A"}]}]})",
         {"/objects/1/components/0/partner: no component of the wanted kind on \"A\""}},
        {"ambiguous path",
         R"({"objects": [{"name": "A", "children": [{"name": "B"}, {"name": "B"}]},
                         {"components": [{"type": "Probe", "target": "A/B"}]}]})",
         {"/objects/1/components/0/target: \"A/B\": the path is ambiguous: 2 objects are named \"B\" under \"A\""}},
        {"unknown tag", R"({"objects": [{"name": "A", "tag": "Chef"}]})", {"/objects/0/tag: unknown tag \"Chef\""}},
        {"unknown layer", R"({"objects": [{"name": "A", "layer": "Floor"}]})", {"/objects/0/layer: unknown layer \"Floor\""}},
        {"bad position", R"({"objects": [{"name": "A", "position": [1, "up"]}]})", {"/objects/0/position/1: expected a finite number"}},
        {"bad rotation", R"({"objects": [{"name": "A", "rotation": [1, 2]}]})", {"/objects/0/rotation: expected Euler degrees"}},
        {"bad enabled", R"({"objects": [{"components": [{"type": "Probe", "enabled": "yes"}]}]})",
         {"/objects/0/components/0/enabled: expected true or false"}},
        {"slash in a name", R"({"objects": [{"name": "A/B"}]})", {"/objects/0/name: a name cannot contain '/'"}},
        {"overrides without a prefab", R"({"objects": [{"name": "A", "overrides": []}]})",
         {"/objects/0/overrides: overrides apply to prefab instances only"}},
        {"integers that do not fit the field",
         R"({"objects": [{"components": [{"type": "Probe", "count": 1e20}, {"type": "Probe", "count": 4294967296},
                                         {"type": "Probe", "count": 18446744073709551615}, {"type": "Probe", "mood": -1e300}]}]})",
         {"/objects/0/components/0/count: expected an integer from -2147483648 to 2147483647",
          "/objects/0/components/1/count: expected an integer from", "/objects/0/components/2/count: expected an integer from",
          "/objects/0/components/3/mood: expected an enum value"}},
        {"numbers too large for a float",
         R"({"objects": [{"name": "A", "position": [1e39, 0], "rotation": -1e39,
                          "components": [{"type": "Probe", "speed": 1e39, "offset": [0, 1e39], "tint": [1, 1, 1, -1e39]}]}]})",
         {"/objects/0/position/0: expected a finite number", "/objects/0/rotation: expected Euler degrees",
          "/objects/0/components/0/speed: expected a finite number", "/objects/0/components/0/offset/1: expected a finite number",
          "/objects/0/components/0/tint/3: expected a finite number"}},
        {"number too large for JSON", R"({"objects": [{"name": "A", "position": [1e309, 0]}]})",
         {"Test: bad JSON: number overflow parsing '1e309'"}},
        {"objects nested too deep", deepObjects, {"objects nest deeper than 64 levels"}},
        {"JSON nested too deep", deepJson, {"Test: JSON nested deeper than 256 levels"}},
        {"every error is collected",
         R"({"objects": [{"tag": "Nope", "components": [{"type": "Nope"}]}, {"layer": "Nope"}]})",
         {"/objects/0/tag", "/objects/0/components/0/type", "/objects/1/layer"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> errors = LoadSceneWithErrors(c.json);
        // Further messages are allowed; what counts is that every expected part appears somewhere.
        // The full list is printed on failure.
        for (const std::string& e : c.expected) EXPECT_TRUE(AnyContains(errors, e)) << "wanted: " << e << Joined(errors);
        // A scene with errors may still be loaded, so it is removed before the next case.
        Engine::UnloadAllScenes();
    }
}

// Errors do not stop the load. An unknown component is skipped, a bad field keeps its default, and
// the rest of the object is still built.
TEST_F(SceneLoaderTest, ASceneWithErrorsLoadsWhatItCanAndLogsThem) {
    LogCapture log;
    std::vector<std::string> errors;
    Scene* scene = SceneLoader::LoadSceneFromString(
        R"({"objects": [{"name": "A", "components": [{"type": "Nope"}, {"type": "Probe", "count": "x", "label": "kept"}]}]})",
        "Broken", &errors);
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->live());
    // This Probe comes after the unknown "Nope" in the list, so finding it shows that the loader
    // went on to the next component.
    auto* p = scene->Find("A")->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->label, "kept");
    EXPECT_EQ(p->count, 0) << "a bad value leaves the default";
    // One error for the type "Nope" and one for the count "x". The same two must appear in the
    // caller's list and in the log.
    EXPECT_EQ(errors.size(), 2u) << Joined(errors);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

// Unlike a scene with bad contents, a file that is missing or too large gives null and no partial
// scene.
TEST_F(SceneLoaderTest, FilesThatCannotBeReadGiveNoScene) {
    UseTempAssets();
    // One byte over the limit: 8 * 1024 * 1024 + 1 = 8388609. Spaces alone are not valid JSON
    // either, so the expected message also shows that the size is checked before parsing.
    WriteAsset("scenes/Huge.json", std::string(SceneLoader::kMaxFileBytes + 1, ' '));
    struct Case {
        const char* file;
        std::string expected;
    } cases[] = {
        {"scenes/Missing.json", "Missing.json: cannot be read (no such file)"},
        {"scenes/Huge.json", "Huge.json: 8388609 bytes is more than the 8 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A new capture for each case, so a message from the case before cannot satisfy the check.
        LogCapture log;
        std::vector<std::string> errors;
        EXPECT_EQ(SceneLoader::LoadSceneFile(AssetPaths::Root() / c.file, 3, &errors), nullptr);
        EXPECT_TRUE(AnyContains(errors, c.expected)) << Joined(errors);
        EXPECT_TRUE(log.Contains(c.expected));
    }
}

// The scene is called after the file name without its extension, and the "name" inside the file
// agrees with it, so no error arises. The number passed to the loader comes back as the build
// index.
TEST_F(SceneLoaderTest, SceneFileIsNamedAfterItsFile) {
    UseTempAssets();
    WriteAsset("scenes/Kitchen.json", R"({"name": "Kitchen", "objects": [{"name": "Table"}]})");
    std::vector<std::string> errors;
    Scene* s = SceneLoader::LoadSceneFile(AssetPaths::Root() / "scenes/Kitchen.json", 2, &errors);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(errors.empty()) << Joined(errors);
    EXPECT_EQ(s->name(), "Kitchen");
    EXPECT_EQ(s->buildIndex(), 2);
    EXPECT_NE(s->Find("Table"), nullptr);
}

// ---------------------------------------------------------------- prefabs

class PrefabTest : public SceneLoaderTest {
protected:
    // Adds a project with the tag "Character" and a prefab that uses it to the base setup. The
    // tests below share this prefab.
    void SetUp() override {
        SceneLoaderTest::SetUp();
        // The tag has to be known to the project before the prefab is loaded, or each instance
        // would report an unknown tag.
        WriteAsset("project.json", R"({"tags": ["Untagged", "Character"]})");
        // UseTempAssets returns the folder of the temporary assets, the one WriteAsset has just
        // written to.
        Project::Load(UseTempAssets() / "project.json");
        // A character whose probe points at its own hand: each instance must point at its own.
        WriteAsset("prefabs/Character.json", R"({
          "name": "Character", "tag": "Character",
          "components": [{"type": "Probe", "label": "body", "target": "Arm/Hand", "partner": ""}],
          "children": [
            {"name": "Arm", "children": [{"name": "Hand", "components": [{"type": "Probe", "label": "hand"}]}]},
            {"name": "Head", "components": [{"type": "Probe", "label": "head", "target": ""}]}
          ]})");
    }
};

// Two rules for paths meet here. Paths written in the prefab start at the instance's own root,
// while the target in an override is a path of the scene. Chef's override names Cook, which is
// placed after it, so override references also have to wait until all objects exist.
TEST_F(PrefabTest, InstancesGetTheirOwnInternalReferencesAndOverrides) {
    Scene* scene = LoadScene(R"({"objects": [
      {"name": "Level0", "children": [
        {"prefab": "prefabs/Character.json", "name": "Chef", "position": [3, 0],
         "overrides": [{"path": "Head", "component": "Probe", "fields": {"label": "chef head", "target": "Level0/Cook"}},
                       {"path": "Arm", "active": false}],
         "children": [{"name": "Hat"}]},
        {"prefab": "prefabs/Character.json", "name": "Cook"}
      ]}
    ]})");
    ASSERT_NE(scene, nullptr);
    GameObject* chef = scene->Find("Level0/Chef");
    GameObject* cook = scene->Find("Level0/Cook");
    // Both pointers are used without further checks from here on, so the test stops if either is
    // null.
    ASSERT_TRUE(chef && cook);
    EXPECT_EQ(chef->tag, "Character");
    EXPECT_EQ(chef->localPosition(), (Vector3{3, 0, 0}));
    EXPECT_NE(chef->Find("Hat"), nullptr) << "extra children are added to the instance";

    auto* chefBody = chef->GetComponent<Probe>();
    auto* cookBody = cook->GetComponent<Probe>();
    // The prefab holds a single path, "Arm/Hand", yet the two instances must end up with different
    // hands. A reference copied as it stands would make both point to the same one.
    EXPECT_EQ(chefBody->target.get(), chef->Find("Arm/Hand"));
    EXPECT_EQ(cookBody->target.get(), cook->Find("Arm/Hand"));
    EXPECT_EQ(chefBody->partner.get(), chefBody) << "\"\" is the prefab's root";

    EXPECT_EQ(chef->Find("Head")->GetComponent<Probe>()->label, "chef head");
    EXPECT_EQ(chef->Find("Head")->GetComponent<Probe>()->target.get(), cook) << "override paths are the scene's";
    EXPECT_EQ(cook->Find("Head")->GetComponent<Probe>()->label, "head") << "overrides touch one instance only";
    // Head's "" in the prefab means the root of its own instance, here Cook. Chef's Head now has
    // the same target, but through its override.
    EXPECT_EQ(cook->Find("Head")->GetComponent<Probe>()->target.get(), cook);
    // Switching off Chef's Arm must leave Cook's alone. Chef's body still refers to the hand under
    // the inactive arm, as checked above.
    EXPECT_FALSE(chef->Find("Arm")->activeSelf());
    EXPECT_TRUE(cook->Find("Arm")->activeSelf());
    // The label and the instance's own hand were both in place before Awake ran.
    EXPECT_EQ(chefBody->seenInAwake, "body->Hand");
}

// Outside a scene load, a prefab can be placed under a given parent or without one, and then it
// belongs to the active scene. In both cases the object comes back ready for use.
TEST_F(PrefabTest, InstantiatePrefabAtRunTime) {
    Scene* scene = LoadScene(R"({"objects": [{"name": "Bar"}]})");
    GameObject* c = SceneLoader::InstantiatePrefab("prefabs/Character.json", scene->Find("Bar"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->parent(), scene->Find("Bar"));
    auto* body = c->GetComponent<Probe>();
    // Awake has run by the time the call returns, so the caller may use the components at once.
    EXPECT_TRUE(body->awoken());
    EXPECT_EQ(body->target.get(), c->Find("Arm/Hand"));
    GameObject* root = SceneLoader::InstantiatePrefab("prefabs/Character.json");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->scene(), scene);

    LogCapture log;
    // There is no error list to fill here, so a missing file shows as null and a message in the
    // log.
    EXPECT_EQ(SceneLoader::InstantiatePrefab("prefabs/Nobody.json"), nullptr);
    EXPECT_TRUE(log.Contains("no prefab file \"prefabs/Nobody.json\""));
}

// The place and the turn are given in world space, even when a parent is passed.
TEST_F(PrefabTest, InstantiatePrefabAtAPlaceAndTurn) {
    Scene* scene = LoadScene(R"({"objects": [{"name": "Rack", "position": [2, 1, 0]}]})");
    GameObject* rack = scene->Find("Rack");
    GameObject* c = SceneLoader::InstantiatePrefab("prefabs/Character.json", {5, -2, 0}, Quaternion::Euler(0, 0, 90), rack);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->parent(), rack);
    EXPECT_NEAR(c->position().x, 5, 1e-4);
    EXPECT_NEAR(c->position().y, -2, 1e-4);
    // Rack stands at x = 2 and the copy at x = 5 in the world, so its local x is 5 - 2 = 3. Had
    // the place been taken as local, this would read 5.
    EXPECT_NEAR(c->localPosition().x, 3, 1e-4) << "world place, kept under the parent";
    // Measures the angle between the two turns, because a quaternion and its negative describe the
    // same turn and comparing the parts could fail.
    EXPECT_NEAR(Quaternion::Angle(c->rotation(), Quaternion::Euler(0, 0, 90)), 0, 0.01f);
    auto* body = c->GetComponent<Probe>();
    EXPECT_TRUE(body->awoken());
    EXPECT_EQ(body->target.get(), c->Find("Arm/Hand")) << "references inside the copy point into it";
    LogCapture log;
    EXPECT_EQ(SceneLoader::InstantiatePrefab("prefabs/Nobody.json", {0, 0, 0}, Quaternion{}), nullptr);
    EXPECT_TRUE(log.Contains("no prefab file \"prefabs/Nobody.json\""));
}

// A prefab may place other prefabs, and references must work across that border. Two prefabs that
// place each other must end in an error and not in endless loading.
TEST_F(PrefabTest, NestedPrefabsAndACycle) {
    WriteAsset("prefabs/Kitchen/Table.json", R"({"name": "Table", "children": [
      {"prefab": "prefabs/Character.json", "name": "Guest"},
      {"name": "Area", "components": [{"type": "Probe", "label": "area", "target": "Guest/Arm/Hand"}]}]})");
    // A places B and B places A, which closes the circle. Neither file is wrong by itself.
    WriteAsset("prefabs/A.json", R"({"name": "A", "children": [{"prefab": "prefabs/B.json"}]})");
    WriteAsset("prefabs/B.json", R"({"name": "B", "children": [{"prefab": "prefabs/A.json"}]})");

    // The first placement gives no name and takes "Table" from the prefab; the second is renamed,
    // so both can be found by path.
    Scene* scene = LoadScene(R"({"objects": [{"prefab": "prefabs/Kitchen/Table.json"}, {"prefab": "prefabs/Kitchen/Table.json", "name": "Table2"}]})");
    ASSERT_NE(scene, nullptr);
    for (const char* t : {"Table", "Table2"}) {
        SCOPED_TRACE(t);
        GameObject* table = scene->Find(t);
        ASSERT_NE(table, nullptr);
        // Area belongs to the outer prefab and its path leads into the nested one. It must reach
        // the hand of its own table, not that of the other.
        EXPECT_EQ(table->Find("Area")->GetComponent<Probe>()->target.get(), table->Find("Guest/Arm/Hand"));
        // Guest's path "Arm/Hand" was written in Character.json and still starts at Guest,
        // although Guest now sits inside another prefab.
        EXPECT_EQ(table->Find("Guest")->GetComponent<Probe>()->target.get(), table->Find("Guest/Arm/Hand"));
    }

    // The error is reported at the place in B.json where A would begin again, and the message
    // spells out the whole chain.
    std::vector<std::string> errors = LoadSceneWithErrors(R"({"objects": [{"prefab": "prefabs/A.json"}]})", "Cycle");
    EXPECT_TRUE(AnyContains(errors, "B.json: /children/0/prefab: prefab cycle: prefabs/A.json -> prefabs/B.json -> prefabs/A.json"))
        << Joined(errors);
    // The helper returns just the messages, so the scene is fetched from the engine.
    Scene* cycle = Engine::ActiveScene();
    EXPECT_NE(cycle->Find("A/B/A"), nullptr) << "the cyclic placement becomes an empty placeholder";
    // The second A stays empty. If it had been filled, another B would stand below it.
    EXPECT_EQ(cycle->Find("A/B/A/B"), nullptr);
}

// A mistake in the placement is reported at its pointer in the scene, while a mistake inside the
// prefab is reported under the prefab's own file name.
TEST_F(PrefabTest, BrokenPlacementsAndOverrides) {
    WriteAsset("prefabs/Bad.json", R"({"name": "Bad", "components": [{"type": "Probe", "target": "Nowhere"}]})");
    WriteAsset("prefabs/NotJson.json", "{");
    struct Case {
        const char* what;
        std::string object;
        std::string expected;
    };
    // An override without "path" applies to the instance's root, as in the case with count 1.5,
    // which is also refused because it is not whole. An empty "fields" does not excuse a missing
    // component: the component is looked up all the same.
    std::vector<Case> cases = {
        {"missing prefab", R"({"prefab": "prefabs/Nobody.json", "name": "Ghost"})",
         "Test: /objects/0/prefab: no prefab file \"prefabs/Nobody.json\""},
        {"prefab outside the assets", R"({"prefab": "../secret.json"})", "/objects/0/prefab: prefab \"../secret.json\" must be a path inside"},
        {"prefab not JSON", R"({"prefab": "prefabs/NotJson.json"})", "NotJson.json: bad JSON at line 1, column 2"},
        {"error inside the prefab names the prefab file", R"({"prefab": "prefabs/Bad.json"})",
         "Bad.json: /components/0/target: no object at \"Nowhere\""},
        {"override of a missing path",
         R"({"prefab": "prefabs/Character.json", "overrides": [{"path": "Leg", "active": false}]})",
         "/objects/0/overrides/0/path: no object at \"Leg\" in the instance \"Character\""},
        {"override of a missing component",
         R"({"prefab": "prefabs/Character.json", "overrides": [{"path": "Arm", "component": "Probe", "fields": {}}]})",
         "/objects/0/overrides/0/component: no component \"Probe\" on \"Arm\""},
        {"override of a missing field",
         R"({"prefab": "prefabs/Character.json", "overrides": [{"path": "Head", "component": "Probe", "fields": {"colour": 1}}]})",
         "/objects/0/overrides/0/fields/colour: unknown field \"colour\" of Probe"},
        {"override of the wrong kind",
         R"({"prefab": "prefabs/Character.json", "overrides": [{"component": "Probe", "fields": {"count": 1.5}}]})",
         "/objects/0/overrides/0/fields/count: expected an integer"},
        {"override with an unknown key",
         R"({"prefab": "prefabs/Character.json", "overrides": [{"path": "", "visible": false}]})",
         "/objects/0/overrides/0/visible: unknown key \"visible\" in an override"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The placement is the only object in the scene, so its pointer begins with /objects/0 in
        // each case.
        std::vector<std::string> errors = LoadSceneWithErrors(R"({"objects": [)" + c.object + "]}");
        EXPECT_TRUE(AnyContains(errors, c.expected)) << "wanted: " << c.expected << Joined(errors);
        Engine::UnloadAllScenes();
    }
    // Loads the first case again, because the loop has unloaded its scenes, and this time looks at
    // what was built.
    std::vector<std::string> errors = LoadSceneWithErrors(R"({"objects": [{"prefab": "prefabs/Nobody.json", "name": "Ghost"}]})");
    ASSERT_NE(Engine::ActiveScene(), nullptr);
    EXPECT_NE(Engine::ActiveScene()->Find("Ghost"), nullptr) << "a missing prefab leaves a named placeholder";
}

// A loaded prefab is kept and handed out again until the engine is reset, so a change to the file
// is not seen before then.
TEST_F(PrefabTest, APrefabIsReadOncePerReset) {
    std::vector<std::string> errors;
    const GameObject* first = SceneLoader::LoadPrefab("prefabs/Character.json", errors);
    WriteAsset("prefabs/Character.json", R"({"name": "Changed"})");
    // The same pointer means that the file was not read again, although its text is now different.
    EXPECT_EQ(SceneLoader::LoadPrefab("prefabs/Character.json", errors), first);
    EXPECT_EQ(first->name, "Character");
    // Drops the stored prefabs. The pointer first is not used after this line.
    Engine::Reset();
    EXPECT_EQ(SceneLoader::LoadPrefab("prefabs/Character.json", errors)->name, "Changed");
    EXPECT_TRUE(errors.empty()) << Joined(errors);
}

}  // namespace
