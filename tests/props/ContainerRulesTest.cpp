// The validator's rules for lockers, curtains, washing machines, the lift, cell
// doors and the police car name what a broken container lacks, with the file
// and the place; and a machine that lacks its parts still opens and
// closes without a wash to show.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/io/SceneLoader.h"
#include "platform/scene/Engine.h"
#include "props/WashingMachine.h"
#include "support/ContainerFixture.h"

namespace {

// Builds small rooms as JSON text, each broken in one chosen way, loads them and looks for the
// validator's report. The helpers at the top assemble a sound locker, lift station, cell or
// garage, and a case swaps one fragment of it. The first test only searches the errors for a
// message, while the lift, cell and car test also checks the JSON pointer, the rule and the object
// path. Those pointers are positions in the generated text, so the order in which the helpers list
// objects and children is part of what the tests rely on. Two further tests cover a machine that
// still works and rooms that must pass.
class ContainerRulesTest : public ContainerFixture {};

// Extra components go in front of the LockerObject, and their separating comma is written only
// when there are some. `fields` must hold at least one field, because a comma always stands before
// it; `children` may be empty and then gives an empty list.
std::string Locker(const std::string& fields, const std::string& children = "", const std::string& components = "") {
    return R"({ "name": "Locker", "components": [ )" + components + (components.empty() ? "" : ", ") +
           R"({ "type": "LockerObject", )" + fields + R"( } ], "children": [ )" + children + " ] }";
}

TEST_F(ContainerRulesTest, BrokenContainersAreNamed) {
    // Two children that the cases name by path: inside an object called Locker they are
    // "Locker/Closed" and "Locker/Open". Cases about other faults include them so that the picture
    // references resolve.
    const std::string pictures = PictureJson("Closed", {}) + ", " + PictureJson("Open", {});
    struct Case {
        const char* name;
        std::string objects;
        const char* message;
    };
    // `message` is matched as a part of an error, so a case holds even if its container draws
    // further errors. The door angles show the limit from both sides: 90 is already refused as
    // edge-on, and -100 is reported by its size, as 100 degrees.
    const Case cases[] = {
        {"image mode without pictures", Locker(R"("isAngleBased": false)"), "CloseStateImage is not set"},
        {"image mode with no open picture", Locker(R"("isAngleBased": false, "CloseStateImage": "Locker/Closed")", pictures),
         "OpenStateImage needs at least one picture"},
        {"a picture without a sprite",
         Locker(R"("isAngleBased": false, "CloseStateImage": "Locker/Bare", "OpenStateImage": ["Locker/Open"])",
                pictures + R"(, { "name": "Bare" })"),
         "has no SpriteRenderer"},
        {"collider-based pictures without colliders",
         Locker(R"("isAngleBased": false, "isColliderBased": true, "CloseStateImage": "Locker/Closed", "OpenStateImage": ["Locker/Open"])",
                pictures),
         "has no 2D collider"},
        {"a door without its tap area", Locker(R"("rotationAngleY": 60)"), "needs a BoxCollider2D"},
        {"a door turned edge-on", Locker(R"("rotationAngleY": 90)", "", R"({ "type": "BoxCollider2D", "size": [2, 3] })"),
         "turns 90 degrees"},
        {"a door turned the long way round", Locker(R"("rotationAngleY": -100)", "", R"({ "type": "BoxCollider2D", "size": [2, 3] })"),
         "turns 100 degrees"},
        {"a curtain without its curtain", R"({ "name": "Window", "components": [ { "type": "CurtainHandler" } ] })",
         "CurtainObject is not set"},
        {"a curtain whose clips are no states",
         R"({ "name": "Window", "components": [ { "type": "CurtainHandler", "CurtainObject": "Window/C",
              "OpenClip": "animations/washer.json#Washer_Open", "CloseClip": "animations/curtain.json#Curtain_Close" } ],
              "children": [ { "name": "C", "components": [ { "type": "SpriteRenderer", "sprite": "art/kitchen/table.svg" },
                                                           { "type": "Animator", "controller": "animations/curtain.json" } ] } ] })",
         "\"Washer_Open\" is no state"},
        {"a machine without source or particles",
         R"({ "name": "Washer", "components": [ { "type": "WashingMachine", "CloseStateImage": "Washer/Closed",
              "OpenStateImage": ["Washer/Open"] } ], "children": [ )" + pictures + " ] }",
         "needs an AudioSource"},
        {"a machine whose source plays on its own",
         R"({ "name": "Washer", "components": [ { "type": "AudioSource" }, { "type": "WashingMachine" } ] })",
         "must not play on its own"},
        {"a machine without soap", R"({ "name": "Washer", "components": [ { "type": "WashingMachine" } ] })",
         "Soap (a ParticleSystem) is not set"},
        {"a guarded area that is not set", Locker(R"("isAngleBased": false, "arrayOfAreaUnderConsidration": [null])"),
         "arrayOfAreaUnderConsidration[0] is not set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case loads a room of its own, and SCOPED_TRACE puts the case's name into a failure,
        // since the failing line is the same for them all.
        std::vector<std::string> errors = LoadSceneWithErrors(RoomJson(c.objects), "Room");
        EXPECT_TRUE(HasError(errors, c.message)) << "no error containing \"" << c.message << "\"";
    }
}

TEST_F(ContainerRulesTest, AMachineWithoutItsPartsStillOpensAndShuts) {
    // The machine has both pictures and a wash clip but no AudioSource, soap or Animator, so the
    // loader reports errors here and the room must come up in spite of them.
    LoadFreshBrokenRoom(R"({ "name": "Washer", "position": [4, 0], "components": [ { "type": "WashingMachine",
        "CloseStateImage": "Washer/Closed", "OpenStateImage": ["Washer/Open"],
        "clipsOnClose": "animations/washer.json#Washer_Wash" } ], "children": [ )" +
                        PictureJson("Closed", {}, "art/kitchen/table.svg") + ", " +
                        PictureJson("Open", {}, "art/kitchen/table.svg", false) + " ] }");
    auto* machine = Get<game::WashingMachine>("Washer");
    // Three taps open, shut and open it again, so an odd count ends in the open state. Wash and
    // sound have nothing to play on, and the shut in the middle must not keep the third tap from
    // working.
    for (int i = 0; i < 3; ++i) {
        Tap({4, 0, 0});
        Step(0.2f);
    }
    EXPECT_EQ(machine->CurrentState(), game::MachineState::open);
    EXPECT_TRUE(Find("Washer/Open")->activeSelf());
}

}  // namespace

namespace {

// Two levels of a room joined by a lift on each, as the station has them: each level a floor, a lift spot
// above it and a lift with its cab; the scene root lists both. `lists` replaces the root's per-level
// lists, `lift0` the fields of level 0's lift, `level0` / `level1` are added to each level.
struct Levels {
    // Entry i of both lists belongs to level i, so they have to be equally long: dropping
    // LiftPlacingArea gives the report "0 for the 2 levels".
    std::string lists = R"("LiftPlacingArea": ["Level0/Spot", "Level1/Spot"], "MainSceneObjects": ["Level0", "Level1"])";
    // The bottom lift has just an up button and the top one just a down button, because a button
    // towards a level that does not exist draws a warning, and the unedited station has to load
    // without any.
    std::string lift0 = R"("UpButton": "Level0/Up")";
    std::string lift1 = R"("DownButton": "Level1/Down")";
    // Text for a level lands behind its five built-in children, so the first object added there is
    // children/5. `roots` goes behind both levels and starts at /objects/5.
    std::string level0, level1, roots;
    // Local height of the down button on both levels. Up is centred at 1 and both are 1 high, so
    // -1 leaves Up at 0.5 to 1.5 and Down at -1.5 to -0.5. With 0.5, Down reaches from 0 to 1 and
    // the two overlap.
    std::string downY = "-1";
    // Placed before the ElevatorHandling component with a comma after it, so a case that takes the
    // collider away has to put another component in its place; an empty string would break the
    // JSON.
    std::string liftComponents = R"({ "type": "BoxCollider2D", "size": [3, 6] })";
    // {L} stands for the level's name, which is not known until Level() fills it in; this way one
    // default serves both levels.
    std::string cab = R"({ "type": "BoxCollider2D", "size": [2.5, 1] }, { "type": "PlacingObjectData", "arrayOfPoints": ["{L}/Lift/Cab/P0"] })";

    // Works on its own copy of the text. The search goes on behind the inserted text, so a
    // replacement that contains `from` is not replaced again. `from` must not be empty, or the
    // loop would find a match at each step and never end.
    static std::string Replace(std::string s, const std::string& from, const std::string& to) {
        for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
        return s;
    }
    std::string Level(int i, const std::string& liftFields, const std::string& extra) const {
        const std::string L = "Level" + std::to_string(i), y = std::to_string(i * 20);
        // The children's order fixes the pointers in the cases: Floor 0, Spot 1, Lift 2, Up 3,
        // Down 4, then `extra`. `liftFields` comes after the default area list, so a case can give
        // arrayOfAreaUnderConsidration a second time and have the later, empty one count.
        std::string s = R"({ "name": "{L}", "position": [0, {Y}], "children": [
            { "name": "Floor", "tag": "Ground", "position": [0, -4], "components": [ { "type": "BoxCollider2D", "size": [40, 1] } ] },
            { "name": "Spot", "position": [-3, -3] },
            { "name": "Lift", "position": [6, 0], "components": [ )" + liftComponents +
                        R"(, { "type": "ElevatorHandling", "arrayOfAreaUnderConsidration": ["{L}/Lift/Cab"], )" + liftFields + R"( } ],
              "children": [ { "name": "Cab", "position": [0, -3.4], "components": [ )" + cab + R"( ], "children": [ { "name": "P0" } ] } ] },
            { "name": "Up", "position": [8.5, 1], "components": [ { "type": "BoxCollider2D", "size": [1, 1] } ] },
            { "name": "Down", "position": [8.5, {D}], "components": [ { "type": "BoxCollider2D", "size": [1, 1] } ] })" +
                        (extra.empty() ? "" : ", " + extra) + " ] }";
        // Runs after everything is joined, so placeholders in the cab, the lift's fields or the
        // extra children are filled as well. Level 1 becomes "Level1" at height 20, the height of
        // Bg1.
        return Replace(Replace(Replace(s, "{L}", L), "{Y}", y), "{D}", downY);
    }
    std::string Json() const {
        // The order gives the first part of each pointer: Bg0 0, Bg1 1, Root 2, Level0 3, Level1
        // 4, then `roots`. A new object put in before these would shift the pointers expected
        // below.
        return R"({ "objects": [
            { "name": "Bg0", "components": [ { "type": "SpriteRenderer", "sprite": "art/kitchen/background.svg" } ] },
            { "name": "Bg1", "position": [0, 20], "components": [ { "type": "SpriteRenderer", "sprite": "art/kitchen/background.svg" } ] },
            { "name": "Root", "components": [ { "type": "MainScript", "bgTransform": ["Bg0", "Bg1"], "minimumSortingOrderForScene": [0, 0], )" + lists + R"( } ] },
            )" + Level(0, lift0, level0) + ",\n" + Level(1, lift1, level1) + (roots.empty() ? "" : ",\n" + roots) + " ] }";
    }
};

// A cell door with its parts as children; `fields` replaces the named references.
std::string Cell(const std::string& fields) {
    // The tap areas are 2 wide and centred at 0 and 3, so they cover -1 to 1 and 2 to 4 and do not
    // touch. The references use paths from a root object named Cell; a cell placed under a parent
    // needs longer ones, as the Lamp case shows.
    return R"({ "name": "Cell", "components": [ { "type": "CellDoorHandler", )" + fields + R"( } ],
        "children": [ { "name": "Gate" }, { "name": "Green" }, { "name": "Red" },
                      { "name": "OpenTap", "components": [ { "type": "BoxCollider2D", "size": [2, 4] } ] },
                      { "name": "CloseTap", "position": [3, 0], "components": [ { "type": "BoxCollider2D", "size": [2, 4] } ] } ] })";
}
// The complete set of references, used for the room that must pass. The broken cases write the set
// out again with one entry left out or pointing to the wrong object. The keys are spelled as the
// component reads them, Redight included.
const char* const kCellParts =
    R"("OpenState": "Cell/OpenTap", "CloseState": "Cell/CloseTap", "Gate": "Cell/Gate", "GreenLight": "Cell/Green", "Redight": "Cell/Red")";

// The garage: a car with its wheels and the door it waits behind; `car` replaces the car's components.
std::string Garage(const std::string& car, const std::string& carChildren = R"({ "name": "W0" }, { "name": "W1" })") {
    // The car is child 0 of the garage, which makes its pointer /objects/0/children/0. The wheels
    // are the car's children, so an empty `carChildren` gives a car with 0 wheels, and a Door
    // added there is one that rides along.
    return R"({ "name": "Garage", "children": [
        { "name": "Car", "components": [ )" + car + R"( ], "children": [ )" + carChildren + R"( ] },
        { "name": "Door", "components": [ { "type": "BoxCollider2D", "size": [4, 4] }, { "type": "LockerObject", "rotationAngleY": 0 } ] } ] })";
}
// The car's tap area, kept apart from the ForCarMovement text so that a case can leave out either
// one.
const char* const kCar = R"({ "type": "BoxCollider2D", "size": [5, 2] })";

}  // namespace

// One broken lift, cell door or car a case: each is reported with the file, the JSON pointer of the object
// it is about, the rule and the object's path, and the room still loads.
TEST_F(ContainerRulesTest, BrokenLiftsCellDoorsAndCarsAreReportedWithTheirPlace) {
    struct Case {
        const char* name;
        std::string json;
        const char* message;
        const char* rule;
        const char* at;       // the object the report is about
        const char* pointer;  // its entry in the file
        // True for a rule that only warns. Its report is then read from the log, and the list of
        // errors has to stay empty.
        bool warning = false;
    };
    // Each call starts from a new, sound station, so an edit made for one case cannot reach the
    // next.
    auto levels = [](auto edit) {
        Levels l;
        edit(l);
        return l.Json();
    };
    auto room = [](const std::string& objects) { return R"({ "objects": [ )" + objects + " ] }"; };
    // A complete ForCarMovement without the BoxCollider2D. Alone it is the case without a tap
    // area; with kCar in front it is a sound car.
    const std::string car = R"({ "type": "ForCarMovement", "myLocker": "Garage/Door", "SirenSound": "sounds/ui/whoosh.wav" })";
    const Case cases[] = {
        {"a lift without a scene root", room(R"({ "name": "Lift", "components": [ { "type": "BoxCollider2D" }, { "type": "ElevatorHandling" } ] })"),
         "a lift needs a scene root (MainScript)", "lift", "Lift", "/objects/0"},
        {"no lift spots", levels([](Levels& l) { l.lists = R"("MainSceneObjects": ["Level0", "Level1"])"; }),
         "one LiftPlacingArea entry a level: 0 for the 2 levels", "lift", "Root", "/objects/2"},
        {"a level's content not set", levels([](Levels& l) { l.lists = R"("LiftPlacingArea": ["Level0/Spot", "Level1/Spot"], "MainSceneObjects": ["Level0", null])"; }),
         "MainSceneObjects[1] is not set", "lift", "Root", "/objects/2"},
        {"a lift spot with no ground below",
         levels([](Levels& l) { l.lists = R"("LiftPlacingArea": ["Level0/Spot", "Level1/Pit"], "MainSceneObjects": ["Level0", "Level1"])";
                                // The level's floor is centred at -4 and 1 high, so its top is at
                                // -3.5. The usual spot at -3 stands above it, while this one at -6
                                // lies beneath it and finds no ground further down.
                                l.level1 = R"({ "name": "Pit", "position": [0, -6] })"; }),
         "level 1's lift spot has no \"Ground\"", "lift", "Level1/Pit", "/objects/4/children/5"},
        {"a lift without its door's collider", levels([](Levels& l) { l.liftComponents = R"({ "type": "AudioSource" })"; }),
         "the lift needs a 2D collider on its own object", "lift", "Level0/Lift", "/objects/3/children/2"},
        {"a lift without a cab", levels([](Levels& l) { l.lift0 += R"(, "arrayOfAreaUnderConsidration": [])"; }),
         "the lift has no cab to carry a rider", "lift", "Level0/Lift", "/objects/3/children/2"},
        {"a cab without a point", levels([](Levels& l) { l.cab = R"({ "type": "BoxCollider2D", "size": [2.5, 1] })"; }),
         "the lift's first area needs a PlacingObjectData with a point", "lift", "Level0/Lift/Cab", "/objects/3/children/2/children/0"},
        {"door clips without an animator", levels([](Levels& l) { l.lift0 += R"(, "clipsOnOpen": "animations/lift.json#LiftOpen")"; }),
         "the lift has no Animator", "lift", "Level0/Lift", "/objects/3/children/2"},
        {"a lift on no level", levels([](Levels& l) {
             // This lift borrows Level0's cab, so it does have an area with a point and the report
             // is about its place outside both levels.
             l.roots = R"({ "name": "Lift", "components": [ { "type": "BoxCollider2D" }, { "type": "ElevatorHandling",
                 "arrayOfAreaUnderConsidration": ["Level0/Lift/Cab"] } ] })"; }),
         "the lift lies under no level's content root", "lift", "Lift", "/objects/5"},
        {"buttons that overlap", levels([](Levels& l) { l.lift0 = R"("UpButton": "Level0/Up", "DownButton": "Level0/Down")"; l.downY = "0.5"; }),
         "the lift's up and down buttons overlap", "lift", "Level0/Down", "/objects/3/children/4"},
        {"an up button on the top level", levels([](Levels& l) { l.lift1 += R"(, "UpButton": "Level1/Up")"; }),
         "an up button on the top level (1) never rides", "lift", "Level1/Up", "/objects/4/children/3", true},
        {"a down button on the bottom level", levels([](Levels& l) { l.lift0 += R"(, "DownButton": "Level0/Down")"; }),
         "a down button on the bottom level never rides", "lift", "Level0/Down", "/objects/3/children/4", true},
        {"a cell door without its tap area", room(Cell(R"("CloseState": "Cell/CloseTap", "Gate": "Cell/Gate", "GreenLight": "Cell/Green", "Redight": "Cell/Red")")),
         "OpenState is not set", "cell doors", "Cell", "/objects/0"},
        {"a cell door without its gate", room(Cell(R"("OpenState": "Cell/OpenTap", "CloseState": "Cell/CloseTap", "GreenLight": "Cell/Green", "Redight": "Cell/Red")")),
         "Gate (the sliding gate) is not set", "cell doors", "Cell", "/objects/0"},
        {"a cell door without its red light", room(Cell(R"("OpenState": "Cell/OpenTap", "CloseState": "Cell/CloseTap", "Gate": "Cell/Gate", "GreenLight": "Cell/Green")")),
         "Redight is not set", "cell doors", "Cell", "/objects/0"},
        {"one tap area for both states", room(Cell(R"("OpenState": "Cell/OpenTap", "CloseState": "Cell/OpenTap", "Gate": "Cell/Gate", "GreenLight": "Cell/Green", "Redight": "Cell/Red")")),
         "OpenState and CloseState are one object", "cell doors", "Cell", "/objects/0"},
        {"one light for both states", room(Cell(R"("OpenState": "Cell/OpenTap", "CloseState": "Cell/CloseTap", "Gate": "Cell/Gate", "GreenLight": "Cell/Green", "Redight": "Cell/Green")")),
         "GreenLight and Redight are one object", "cell doors", "Cell", "/objects/0"},
        {"a light that holds the door", R"({ "objects": [ { "name": "Lamp", "children": [ )" +
                                            std::string(Cell(R"("OpenState": "Lamp/Cell/OpenTap", "CloseState": "Lamp/Cell/CloseTap", "Gate": "Lamp/Cell/Gate", "GreenLight": "Lamp", "Redight": "Lamp/Cell/Red")")) + " ] } ] }",
         "GreenLight \"Lamp\" holds the cell door itself", "cell doors", "Lamp/Cell", "/objects/0/children/0"},
        {"a car without its door", room(Garage(std::string(kCar) + R"(, { "type": "ForCarMovement", "SirenSound": "sounds/ui/whoosh.wav" })")),
         "myLocker (the car's door) is not set", "police car", "Garage/Car", "/objects/0/children/0"},
        {"a car whose door rides on it",
         room(Garage(std::string(kCar) + R"(, { "type": "ForCarMovement", "myLocker": "Garage/Car/Door", "SirenSound": "sounds/ui/whoosh.wav" })",
                     R"({ "name": "W0" }, { "name": "W1" }, { "name": "Door", "components": [ { "type": "BoxCollider2D", "size": [4, 4] }, { "type": "LockerObject", "rotationAngleY": 0 } ] })")),
         "myLocker lies on the car", "police car", "Garage/Car", "/objects/0/children/0"},
        {"a car without its tap area", room(Garage(car)), "the car needs a BoxCollider2D", "police car", "Garage/Car", "/objects/0/children/0"},
        {"a car without wheels", room(Garage(std::string(kCar) + ", " + car, "")), "its wheels: it has 0", "police car", "Garage/Car",
         "/objects/0/children/0"},
        {"a car without its siren", room(Garage(std::string(kCar) + R"(, { "type": "ForCarMovement", "myLocker": "Garage/Door" })")),
         "SirenSound is not set", "police car", "Garage/Car", "/objects/0/children/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::UnloadAllScenes();
        std::vector<std::string> errors;
        // Has to exist before the load, since the warnings are logged while the scene is being
        // loaded.
        engine::LogCapture log;
        engine::Scene* scene = engine::SceneLoader::LoadSceneFromString(c.json, "Levels", &errors);
        EXPECT_NE(scene, nullptr) << "the room loads all the same";
        std::vector<std::string> reports = errors;
        if (c.warning) {
            EXPECT_TRUE(errors.empty()) << "a warning is not an error: " << (errors.empty() ? "" : errors.front());
            reports.clear();
            for (const engine::LogLine& l : log.lines)
                if (l.level == engine::LogLevel::Warning) reports.push_back(l.text);
        }
        // For the down button on the bottom level this is "Levels: /objects/3/children/4: warning:
        // ", with the scene name given to the loader standing where a file's name would.
        const std::string where = std::string("Levels: ") + c.pointer + ": " + (c.warning ? "warning: " : "");
        const std::string tail = std::string("(rule \"") + c.rule + "\", at \"" + c.at + "\")";
        // Takes the first report that contains the message; place and rule are then checked on
        // that one, so the message must be specific enough not to match another report.
        const auto hit = std::find_if(reports.begin(), reports.end(), [&](const std::string& e) {
            return e.find(c.message) != std::string::npos;
        });
        // An ASSERT because the lines below dereference `hit`. It ends the whole test, so the
        // cases after a failing one do not run.
        ASSERT_NE(hit, reports.end()) << "no report containing \"" << c.message << "\"" << (reports.empty() ? "" : ", first: " + reports.front());
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // report begins with `where`.
        EXPECT_EQ(hit->rfind(where, 0), 0u) << *hit;
        EXPECT_NE(hit->find(tail), std::string::npos) << *hit;
    }
}

// The rules' own fixture rooms pass them: the sound station, cell and garage the cases above break.
TEST_F(ContainerRulesTest, SoundLiftsCellDoorsAndCarsPass) {
    const std::string car = std::string(kCar) + R"(, { "type": "ForCarMovement", "myLocker": "Garage/Door", "SirenSound": "sounds/ui/whoosh.wav" })";
    // Two rooms: the unedited station, and one that holds the cell and the garage side by side.
    for (const std::string& json : {Levels().Json(), R"({ "objects": [ )" + Cell(kCellParts) + ", " + Garage(car) + " ] }"}) {
        engine::Engine::UnloadAllScenes();
        std::vector<std::string> errors;
        engine::LogCapture log;
        engine::SceneLoader::LoadSceneFromString(json, "Levels", &errors);
        // The message is evaluated only when the check fails, that is when there is at least one
        // error, so front() has an element to return.
        EXPECT_TRUE(errors.empty()) << errors.front();
        // Warnings count as well, because a button that never rides is reported as a warning and
        // would not show up in `errors`.
        for (const engine::LogLine& l : log.lines)
            EXPECT_NE(l.level, engine::LogLevel::Warning) << l.text;
    }
}
