// The authored-field table's checks: values a file may not give a field, each
// refused by the loader (and so by --validate) at its file and JSON pointer,
// the field keeping what it had.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/ItemMover.h"
#include "items/Interactable.h"
#include "platform/anim/IkChain.h"
#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/io/SceneValidator.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "props/CurtainHandler.h"
#include "props/ElevatorHandling.h"
#include "props/LockerObject.h"
#include "props/WashingMachine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "shell/RatePopupTypes.h"
#include "support/SceneFixture.h"

using namespace engine;

namespace {

// One field per kind of check.
class Gauge : public Component {
    ENGINE_COMPONENT(Gauge)
public:
    // The defaults pass the checks declared below, so a scene entry gets errors only for what it
    // writes or upsets. Tests also compare against them after a refused load.
    float divisor = 2;
    int count = 3;
    Vector2 size{1, 1};
    std::vector<float> weights{0.5f};
    std::vector<Ref<GameObject>> points;
    std::vector<int> orders;       // one per point
    std::vector<int> extraOrders;  // one per point, or none
    Ref<GameObject> view;          // an object with a camera

    // Each check applies to the field added just before it. The loader runs them while reading a
    // scene or a prefab's overrides.
    template <class T>
    static void Describe(TypeBuilder<T>& b) {
        // The text given here ends up in the message: "must not be 0 (it divides)".
        b.Field("divisor", &T::divisor).NotZero("it divides");
        b.Field("count", &T::count).Range(0, 10);
        // For a vector the range holds for each component: [1, 1e20] is refused because of its
        // second number.
        b.Field("size", &T::size).Range(0, 100);
        // NonEmpty looks at the list and Range at its entries, so a bad entry is reported with its
        // index, as in "/weights/1".
        b.Field("weights", &T::weights).NonEmpty().Range(0, 1);
        b.Field("points", &T::points);
        // This check concerns two fields, so it must hold even when the file leaves `orders` out:
        // "points": ["A"] alone is an error at "/orders", 1 against 0.
        b.Field("orders", &T::orders).SameLengthAs("points");
        // With one point, a list of 0 or 1 entries passes and a list of 2 does not.
        b.Field("extraOrders", &T::extraOrders).SameLengthAsOrEmpty("points");
        // A reference left empty passes; one to an object without a Camera is refused. The
        // `template` keyword is needed because `b` depends on T.
        b.Field("view", &T::view).template Carries<Camera>();
    }
    bool WantsUpdate() const override { return false; }
};
ENGINE_DEFINE_COMPONENT(Gauge)

// A scene with a camera, two plain objects and one Gauge whose entry ends with `fields`.
std::string GaugeScene(const std::string& fields) {
    // `fields` is a run of JSON members without braces, and the comma is added only when there are
    // some. The Gauge's object comes fourth, so its errors are found under
    // /objects/3/components/0.
    return R"({"objects": [
      {"name": "Cam", "components": [{"type": "Camera"}]},
      {"name": "A"}, {"name": "B"},
      {"name": "G", "components": [{"type": "Gauge")" +
           (fields.empty() ? std::string() : ", " + fields) + "}]}]}";
}

// Puts the messages one to a line for a failed check, and says so when there are none, so the
// output is never blank.
std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (auto& l : lines) s += "\n  " + l;
    return s.empty() ? "\n  (no errors)" : s;
}

// An enum with declared values, and one without (any int32 passes).
enum class latchState : int32_t { open = 0, close = 1, jammed = 2 };
// Giving a count declares the values 0 to count - 1, so the enum's numbers must run from 0 without
// gaps. An enum without this overload, like the next one, is not range-checked.
constexpr int EnumValueCount(latchState) { return 3; }
enum class freeState : int32_t { a = 0, b = 1 };

class Latch : public Component {
    ENGINE_COMPONENT(Latch)
public:
    // Starts at 1, not at the enum's first value, so a field left alone can be told from one set
    // back to 0.
    latchState state = latchState::close;
    // Entries of a list are checked like single values, and a bad one is reported by its index.
    std::vector<latchState> history;
    freeState free = freeState::a;

    template <class T>
    static void Describe(TypeBuilder<T>& b) {
        // FIELD uses the member's own name as the key in the file.
        b.FIELD(state).FIELD(history).FIELD(free);
    }
    bool WantsUpdate() const override { return false; }
};
ENGINE_DEFINE_COMPONENT(Latch)

// Collects what a direct read of a value reports.
class RecordingContext : public FieldLoadContext {
public:
    std::vector<std::string> errors;
    // The enum values read through this context name no objects, so there is nothing to look up.
    GameObject* ResolveObject(const std::string&) override { return nullptr; }
    void Error(const std::string& at, const std::string& message) override { errors.push_back(at + ": " + message); }
};

class FieldsTest : public SceneFixture {
protected:
    // Makes the two test components known to the registry before a scene names them by type.
    void SetUp() override {
        SceneFixture::SetUp();
        ComponentRegistry::Register(Gauge::StaticType());
        ComponentRegistry::Register(Latch::StaticType());
    }
};

// Uses the edges of what is allowed: 10 is the top of `count`, 0 and 1 are both ends for
// `weights`, a negative divisor is not zero, and `extraOrders` may be empty beside two points.
TEST_F(FieldsTest, HelloWorld) {
    // Checks are declared after the field they apply to; values that pass load as usual.
    Scene* scene = LoadScene(GaugeScene(R"("divisor": -4, "count": 10, "weights": [0, 1], "points": ["A", "B"],
        "orders": [1, 2], "extraOrders": [], "view": "Cam")"));
    ASSERT_NE(scene, nullptr);
    Gauge* g = scene->Find("G")->GetComponent<Gauge>();
    EXPECT_EQ(g->divisor, -4);
    EXPECT_EQ(g->count, 10);
    EXPECT_EQ(g->weights, (std::vector<float>{0, 1}));
    EXPECT_EQ(g->orders.size(), 2u);
    EXPECT_EQ(g->view.get(), scene->Find("Cam"));
}

// Each case breaks one rule and must give exactly one message, compared in full, so a change of
// wording or of pointer fails here. Negative zero is among them because it compares equal to 0 and
// divides just as badly.
TEST_F(FieldsTest, BrokenValuesAreRefusedWhereTheyAreWritten) {
    // "Test" stands where a file name would: LoadSceneWithErrors reports under that name.
    const std::string g = "Test: /objects/3/components/0";
    struct Case {
        const char* fields;
        std::string error;  // the one message expected, in full
    };
    const Case cases[] = {
        {R"("divisor": 0)", g + "/divisor: must not be 0 (it divides)"},
        {R"("divisor": -0.0)", g + "/divisor: must not be 0 (it divides)"},
        {R"("count": 11)", g + "/count: must be from 0 to 10, not 11"},
        {R"("count": -1)", g + "/count: must be from 0 to 10, not -1"},
        {R"("count": 2147483647)", g + "/count: must be from 0 to 10, not 2147483647"},
        {R"("size": [1, 1e20])", g + "/size: must be from 0 to 100, not 1e+20"},
        {R"("weights": [])", g + "/weights: must not be empty"},
        {R"("weights": [0.5, 2, 0.5])", g + "/weights/1: must be from 0 to 1, not 2"},
        {R"("points": ["A", "B"], "orders": [1])", g + "/orders: orders must have as many entries as points (2), it has 1"},
        {R"("orders": [1])", g + "/orders: orders must have as many entries as points (0), it has 1"},
        {R"("points": ["A"])", g + "/orders: orders must have as many entries as points (1), it has 0"},
        {R"("points": ["A"], "orders": [1], "extraOrders": [1, 2])",
         g + "/extraOrders: extraOrders must have as many entries as points (1) or none, it has 2"},
        {R"("view": "A")", g + "/view: \"A\" carries no Camera"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        std::vector<std::string> errors = LoadSceneWithErrors(GaugeScene(c.fields));
        // Stops this test when the count is off, since the next line reads the first entry.
        ASSERT_EQ(errors.size(), 1u) << Joined(errors);
        EXPECT_EQ(errors[0], c.error);
    }
}

// Four fields are refused in one load, which shows that an error does not end the loading: the
// other fields are still read and the scene is still built.
TEST_F(FieldsTest, ARefusedValueLeavesTheFieldAsItWas) {
    Scene* scene = nullptr;
    {
        std::vector<std::string> errors;
        LogCapture quiet;
        scene = SceneLoader::LoadSceneFromString(
            GaugeScene(R"("divisor": 0, "count": 99, "weights": [3], "view": "B")"), "Test", &errors);
        EXPECT_EQ(errors.size(), 4u) << Joined(errors);
    }
    ASSERT_NE(scene, nullptr);
    Gauge* g = scene->Find("G")->GetComponent<Gauge>();
    EXPECT_EQ(g->divisor, 2);
    EXPECT_EQ(g->count, 3);
    // The old list stays whole; a refused list is neither emptied nor taken in part.
    EXPECT_EQ(g->weights, (std::vector<float>{0.5f}));
    EXPECT_FALSE(g->view);
}

// The prefab itself is valid, so the errors come from the overrides alone, and their pointers lead
// into the scene's text rather than the prefab's.
TEST_F(FieldsTest, OverridesOfAPrefabAreCheckedToo) {
    WriteAsset("prefabs/Dial.json", R"({"name": "Dial", "components": [{"type": "Gauge", "divisor": 5}]})");
    std::vector<std::string> errors = LoadSceneWithErrors(R"({"objects": [
      {"prefab": "prefabs/Dial.json", "overrides": [{"component": "Gauge", "fields": {"divisor": 0}}]},
      {"prefab": "prefabs/Dial.json", "overrides": [{"component": "Gauge", "fields": {"orders": [1, 2]}}]}]})");
    ASSERT_EQ(errors.size(), 2u) << Joined(errors);
    EXPECT_EQ(errors[0], "Test: /objects/0/overrides/0/fields/divisor: must not be 0 (it divides)");
    // The length check sees the finished component: two orders from the override against the
    // prefab's empty list of points.
    EXPECT_EQ(errors[1], "Test: /objects/1/overrides/0/fields/orders: orders must have as many entries as points (0), it has 2");
}

// The checks the game's and the engine's own components declare: values that
// would freeze, crash or corrupt a room.
TEST_F(FieldsTest, TheComponentsRefuseWhatWouldBreakARoom) {
    struct Case {
        const char* name;
        std::string scene;
        // The beginning of the expected message, not necessarily its whole text.
        std::string error;
    };
    // Wraps a single object into a scene, which is why the pointers below start with /objects/0.
    auto one = [](const std::string& object) { return R"({"objects": [)" + object + "]}"; };
    const Case cases[] = {
        {"a drag scaling that divides by 0",
         one(R"({"name": "Mover", "components": [{"type": "ItemMover", "BottomYLimit": 0}]})"),
         "Test: /objects/0/components/0/BottomYLimit: must not be 0"},
        {"a particle store of two billion",
         one(R"({"name": "Fx", "components": [{"type": "ParticleSystem", "maxParticles": 2147483647}]})"),
         "Test: /objects/0/components/0/maxParticles: must be from 0 to 10000, not 2147483647"},
        {"an IK chain that never finishes a frame",
         one(R"({"name": "Arm", "components": [{"type": "IkChain", "iterations": 2147483647}]})"),
         "Test: /objects/0/components/0/iterations: must be from 0 to 100, not 2147483647"},
        {"a circle too large for the physics world",
         one(R"({"name": "Ball", "components": [{"type": "CircleCollider2D", "radius": 2e19}]})"),
         "Test: /objects/0/components/0/radius: must be from 0 to 10000, not 2e+19"},
        {"a box of negative size", one(R"({"name": "Box", "components": [{"type": "BoxCollider2D", "size": [1, -1]}]})"),
         "Test: /objects/0/components/0/size: must be from 0 to 10000, not -1"},
        {"an object scaled beyond what physics takes", one(R"({"name": "Huge", "scale": [1e20, 1e20]})"),
         "Test: /objects/0/scale: a scale factor above 1000"},
        {"a camera that sees nothing",
         one(R"({"name": "Cam", "components": [{"type": "Camera", "orthographicSize": 0}]})"),
         "Test: /objects/0/components/0/orthographicSize: must not be 0"},
        {"a placing area driving something that is no item", one(R"({"name": "Seat", "components": [
            {"type": "PlacingObjectData", "MyParent": "Seat"}, {"type": "Animator"}]})"),
         "Test: /objects/0/components/0/MyParent: \"Seat\" carries no Interactable"},
        {"per-level lists of different lengths", one(R"({"name": "Room", "children": [{"name": "Bg"}], "components": [
            {"type": "MainScript", "bgTransform": ["Room/Bg"], "minimumSortingOrderForScene": [10, 20]}]})"),
         "Test: /objects/0/components/0/minimumSortingOrderForScene: minimumSortingOrderForScene must have as many "
         "entries as bgTransform (1), it has 2"},
        {"an item louder than full volume",
         one(R"({"name": "Cup", "components": [{"type": "Interactable", "ClipVolume": 1.5}]})"),
         "Test: /objects/0/components/0/ClipVolume: must be from 0 to 1, not 1.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> errors = LoadSceneWithErrors(c.scene);
        ASSERT_EQ(errors.size(), 1u) << Joined(errors);
        // rfind with position 0 can match only at the very start, so this asks whether the message
        // begins with the expected text. A component's own reason may follow it.
        EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
    }
}

// Whole numbers written as 2.0 or -1.0 are read as integers, then checked. 4294967296 is 2^32,
// which would become 0, a valid value, if cut to 32 bits; it has to be refused before that.
TEST_F(FieldsTest, AnEnumTakesOnlyItsDeclaredValues) {
    struct Case {
        const char* fields;
        std::string error;  // empty: loads
        // Still `close`, the default, when the value is refused or when the case writes another
        // field.
        latchState state;   // what the field holds afterwards
    };
    const std::string at = "Test: /objects/0/components/0";
    const Case cases[] = {
        {R"("state": 0)", "", latchState::open},
        {R"("state": 2)", "", latchState::jammed},
        {R"("state": 2.0)", "", latchState::jammed},
        {R"("state": -1)", at + "/state: must be one of the enum's values, 0 to 2, not -1", latchState::close},
        {R"("state": 3)", at + "/state: must be one of the enum's values, 0 to 2, not 3", latchState::close},
        {R"("state": 2147483647)", at + "/state: must be one of the enum's values, 0 to 2, not 2147483647",
         latchState::close},
        {R"("state": -1.0)", at + "/state: must be one of the enum's values, 0 to 2, not -1", latchState::close},
        {R"("state": 4294967296)", at + "/state: expected an enum value (an integer)", latchState::close},
        {R"("state": "open")", at + "/state: expected an enum value (an integer)", latchState::close},
        {R"("history": [0, 1, 5])", at + "/history/2: must be one of the enum's values, 0 to 2, not 5",
         latchState::close},
        {R"("free": -7)", "", latchState::close},  // no declared values: any int32
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        const std::string text = std::string(R"({"objects": [{"name": "L", "components": [{"type": "Latch", )") +
                                 c.fields + "}]}]}";
        std::vector<std::string> errors;
        Scene* scene = nullptr;
        {
            LogCapture quiet;
            scene = SceneLoader::LoadSceneFromString(text, "Test", &errors);
        }
        if (c.error.empty()) {
            EXPECT_TRUE(errors.empty()) << Joined(errors);
        } else {
            ASSERT_EQ(errors.size(), 1u) << Joined(errors);
            EXPECT_EQ(errors[0], c.error);
        }
        // Holds for the refused cases too: a bad value costs the field, not the scene.
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->Find("L")->GetComponent<Latch>()->state, c.state);
    }
}

// The game's enums declare their values: a number outside them is refused.
TEST_F(FieldsTest, TheShippedEnumsRefuseNumbersOutsideTheirValues) {
    // One case for each side of a range: -1 and 6 lie just outside 0 to 5, and 2 just above 0 to
    // 1.
    struct Case {
        const char* component;
        const char* field;
        const char* value;
        std::string message;
    };
    const Case cases[] = {
        {"MobAdsNetwork", "statusOfBanner", "2", "must be one of the enum's values, 0 to 1, not 2"},
        {"BlockType", "myType", "-1", "must be one of the enum's values, 0 to 5, not -1"},
        {"BlockType", "myType", "6", "must be one of the enum's values, 0 to 5, not 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.component) + "." + c.field + " = " + c.value);
        std::vector<std::string> errors = LoadSceneWithErrors(std::string(R"({"objects": [{"name": "X", "components": [{"type": ")") +
                                                              c.component + R"(", ")" + c.field + "\": " + c.value + "}]}]}");
        const std::string wanted = std::string("Test: /objects/0/components/0/") + c.field + ": " + c.message;
        // Looks for the wanted message among whatever the component reports, so errors about its
        // other fields do not matter here.
        bool found = false;
        for (auto& e : errors) found = found || e == wanted;
        EXPECT_TRUE(found) << "wanted: " << wanted << Joined(errors);
    }
    // The game's state enums that no table holds yet are read the same way when one does.
    struct Direct {
        // Pairs an enum's name with a function that reads a JSON value into a local variable of
        // that type. The value is thrown away, since only the reported errors count.
        const char* name;
        // Hides the enum's type behind one signature, so a single loop can run them all.
        std::function<void(const json&, FieldLoadContext&)> load;
    };
    const Direct direct[] = {
        {"lockerState", [](const json& j, FieldLoadContext& ctx) { game::lockerState v{}; FieldTraits<game::lockerState>::Load(v, j, ctx); }},
        {"curtainState", [](const json& j, FieldLoadContext& ctx) { game::curtainState v{}; FieldTraits<game::curtainState>::Load(v, j, ctx); }},
        {"MachineState", [](const json& j, FieldLoadContext& ctx) { game::MachineState v{}; FieldTraits<game::MachineState>::Load(v, j, ctx); }},
        {"LiftStatus", [](const json& j, FieldLoadContext& ctx) { game::LiftStatus v{}; FieldTraits<game::LiftStatus>::Load(v, j, ctx); }},
        {"RatePopupTypes", [](const json& j, FieldLoadContext& ctx) { game::RatePopupTypes v{}; FieldTraits<game::RatePopupTypes>::Load(v, j, ctx); }},
    };
    for (const Direct& d : direct) {
        SCOPED_TRACE(d.name);
        // The nearest numbers on either side of the declared 0 and 1.
        for (int value : {-1, 2}) {
            RecordingContext ctx;
            // The context puts its pointer in front of the message, as the expected text below
            // shows.
            ctx.pointer = "/currentState";
            d.load(json(value), ctx);
            ASSERT_EQ(ctx.errors.size(), 1u);
            EXPECT_EQ(ctx.errors[0], "/currentState: must be one of the enum's values, 0 to 1, not " + std::to_string(value));
        }
        // A new context, so the list is empty unless the valid value itself is reported.
        RecordingContext ok;
        d.load(json(1), ok);
        EXPECT_TRUE(ok.errors.empty());
    }
}

// Loaded from a file, "BottomYLimit": 0 once gave a dragged item a NaN scale.
TEST_F(FieldsTest, ADragInARoomWithARefusedScalingKeepsTheItemsScaleFinite) {
    Scene* scene = nullptr;
    {
        std::vector<std::string> errors;
        LogCapture quiet;
        scene = SceneLoader::LoadSceneFromString(R"({"objects": [
          {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
           "components": [{"type": "Camera", "orthographicSize": 6}]},
          {"name": "Root", "components": [{"type": "MainScript"}]},
          {"name": "Mover", "components": [{"type": "ItemMover", "BottomYLimit": 0, "isScalingEffectUse": true}]},
          {"name": "Cup", "components": [{"type": "BoxCollider2D", "size": [2, 2]}, {"type": "Interactable"}]}]})",
                                                 "Test", &errors);
        // BottomYLimit is the only value refused; the rest of the room loads and can be played.
        ASSERT_EQ(errors.size(), 1u) << Joined(errors);
    }
    ASSERT_NE(scene, nullptr);
    // Runs the room for one frame before the first touch.
    Engine::Frame(1.0f / 60);
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    // Input is given in screen points, while the test thinks in world positions; the depth is
    // dropped because a finger has none.
    auto screen = [&](Vector3 w) {
        Vector3 s = camera->WorldToScreenPoint(w);
        return Vector2{s.x, s.y};
    };
    GameObject* cup = scene->Find("Cup");
    // The cup has no position in the file, so its 2 x 2 box reaches from -1 to 1 around the origin
    // and the finger lands in its middle.
    Input::FingerDown(0, screen({0, 0, 0}));
    // The touch takes effect in a frame; only after it can the mover have selected the cup.
    Engine::Frame(1.0f / 60);
    ASSERT_EQ(game::ItemMover::selectedItem.get(), cup);
    // At height 0 the scaling's division was 0 / 0.
    Input::FingerMove(0, screen({1, 0, 0}));
    // The drag goes sideways, so the cup stays at height 0, the case the scaling has to survive.
    Engine::Frame(1.0f / 60);
    auto* mover = scene->Find("Mover")->GetComponent<game::ItemMover>();
    EXPECT_EQ(mover->BottomYLimit, -2) << "the refused value leaves the default";
    Vector3 s = cup->localScale();
    // isfinite is false for infinity as well as for NaN, so either result of a division by 0 fails
    // here.
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z)) << s.x << " " << s.y << " " << s.z;
    EXPECT_NEAR(s.x, mover->minScaling, 0.01f) << "at the top of the range, the smallest scale";
}

// Builds a small project on disk with four bad values and checks the whole way from file to
// message. The prefab is not used by the room, so it must be found on its own.
TEST_F(FieldsTest, TheValidatorReportsBrokenValuesWithFileAndPointer) {
    WriteAsset("project.json", R"({"tags": ["Untagged"]})");
    WriteAsset("build.json", R"({"scenes": ["Room"]})");
    // A prefab file holds one object at its top level, so its pointers start at /components,
    // without the /objects/0 part a scene has.
    WriteAsset("prefabs/Spark.json",
               R"({"name": "Spark", "components": [{"type": "ParticleSystem", "maxParticles": -5}]})");
    WriteAsset("scenes/Room.json", R"({"name": "Room", "objects": [
      {"name": "Mover", "components": [{"type": "ItemMover", "BottomYLimit": 0}]},
      {"name": "Tile", "components": [{"type": "BlockType", "myType": -1}]},
      {"name": "Ball", "components": [{"type": "Rigidbody2D", "bodyType": 5}]}]})");
    std::vector<std::string> errors = SceneValidator::ValidateAll(UseTempAssets());
    const std::vector<std::string> wanted = {
        "prefabs/Spark.json: /components/0/maxParticles: must be from 0 to 10000, not -5",
        "scenes/Room.json: /objects/0/components/0/BottomYLimit: must not be 0",
        "scenes/Room.json: /objects/1/components/0/myType: must be one of the enum's values, 0 to 5, not -1",
        // An engine enum, checked by the same loader (the validator has no rule of its own for enums).
        "scenes/Room.json: /objects/2/components/0/bodyType: must be one of the enum's values, 0 to 2, not 5",
    };
    // Searches for each text inside the messages, so neither their order nor further errors about
    // this bare project matter.
    for (const std::string& w : wanted) {
        bool found = false;
        for (auto& e : errors) found = found || e.find(w) != std::string::npos;
        EXPECT_TRUE(found) << "wanted: " << w << Joined(errors);
    }
}

// A component that keeps state derived from an authored value, refreshed by its change hook.
class Lamp : public Component {
    ENGINE_COMPONENT(Lamp)
public:
    float brightness = 1;
    // Counts the hook's calls. It is not a declared field, so files and copies do not set it.
    int refreshed = 0;
    // -1 lies outside the allowed 0 to 10, so it cannot be mistaken for a brightness that was
    // loaded.
    float seen = -1;  // brightness at the last refresh

    template <class T>
    static void Describe(TypeBuilder<T>& b) {
        // The hook belongs after the check: a value outside the range is refused and Refresh does
        // not run.
        b.Field("brightness", &T::brightness).Range(0, 10).OnChange(&T::Refresh);
    }
    // Reads the member instead of taking an argument, so it has to be called after the new value
    // is stored; `seen` would show the old one otherwise.
    void Refresh() {
        ++refreshed;
        seen = brightness;
    }
    bool WantsUpdate() const override { return false; }
};
ENGINE_DEFINE_COMPONENT(Lamp)

TEST_F(FieldsTest, TheChangeHookRunsWhenAFileACopyOrAnAnimationSetsTheField) {
    // The fixture registers only Gauge and Latch.
    ComponentRegistry::Register(Lamp::StaticType());
    Scene* scene = nullptr;
    {
        std::vector<std::string> errors;
        LogCapture quiet;
        // Three lamps: one with a valid brightness, one refused because 40 is above 10, and one
        // that does not mention the field.
        scene = SceneLoader::LoadSceneFromString(R"({"objects": [
          {"name": "Lit", "components": [{"type": "Lamp", "brightness": 4}]},
          {"name": "Refused", "components": [{"type": "Lamp", "brightness": 40}]},
          {"name": "Plain", "components": [{"type": "Lamp"}]}]})",
                                                 "Test", &errors);
        EXPECT_EQ(errors.size(), 1u) << Joined(errors);
    }
    ASSERT_NE(scene, nullptr);
    Lamp* lit = scene->Find("Lit")->GetComponent<Lamp>();
    EXPECT_EQ(lit->refreshed, 1);
    EXPECT_EQ(lit->seen, 4);
    EXPECT_EQ(scene->Find("Refused")->GetComponent<Lamp>()->refreshed, 0) << "a refused value changes nothing";
    EXPECT_EQ(scene->Find("Plain")->GetComponent<Lamp>()->refreshed, 0) << "a field the file leaves alone";

    GameObject* copy = GameObject::Instantiate(*scene->Find("Lit"));
    Lamp* copied = copy->GetComponent<Lamp>();
    // 1 and not 2: the copy's count starts from 0 and rises once, when the brightness is copied
    // over.
    EXPECT_EQ(copied->refreshed, 1);
    EXPECT_EQ(copied->seen, 4);

    // What an animation curve on "Lamp.brightness" calls every frame.
    const FieldInfo* field = Lamp::StaticType().FindField("brightness");
    // Animation reaches a field through this setter, so it must exist for a float before it can be
    // called.
    ASSERT_TRUE(field && field->setFloat);
    // Goes through the field table rather than the member, so the hook runs: the count rises from
    // 1 to 2 and `seen` follows to 2.5.
    field->setFloat(*lit, 2.5f);
    EXPECT_EQ(lit->refreshed, 2);
    EXPECT_EQ(lit->seen, 2.5f);

    lit->brightness = 7;  // code that assigns the member does its own refreshing
    EXPECT_EQ(lit->refreshed, 2);
}

}  // namespace
