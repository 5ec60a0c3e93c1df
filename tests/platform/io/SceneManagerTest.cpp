// Changing scenes by name and build index, in single mode and in the background.
#include <gtest/gtest.h>

#include "platform/io/BuildSettings.h"
#include "platform/scene/Component.h"
#include "platform/base/Log.h"
#include "platform/io/SceneManager.h"
#include "support/SceneFixture.h"

using namespace engine;

namespace {

// Writes a project of three scenes before each test. The order in build.json gives the build
// indexes: MainMenu is 0, Station 1 and Loading 2. Each scene holds one object with a name of its
// own, so finding that object by path tells whose content is loaded.
class SceneManagerTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        WriteAsset("build.json", R"({"scenes": ["MainMenu", "Station", "Loading"]})");
        WriteAsset("scenes/MainMenu.json", R"({"name": "MainMenu", "objects": [{"name": "PlayButton"}]})");
        WriteAsset("scenes/Station.json", R"({"name": "Station", "objects": [{"name": "Lift"}]})");
        WriteAsset("scenes/Loading.json", R"({"name": "Loading", "objects": [{"name": "Spinner"}]})");
    }
};

TEST_F(SceneManagerTest, HelloWorld) {
    SceneManager::LoadScene(0);
    EXPECT_EQ(SceneManager::GetActiveScene(), nullptr) << "the load waits for the end of the frame";
    StepFrames(1);
    ASSERT_NE(SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "MainMenu");
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 0);

    SceneManager::LoadScene("Station");
    StepFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Station");
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 1) << "a load by name knows its build index";
    EXPECT_EQ(Engine::Scenes().size(), 1u) << "single mode unloads the menu";
    // Lift exists only in Station and PlayButton only in MainMenu, so the pair shows that the
    // objects were swapped and not just the name of the active scene.
    EXPECT_NE(GameObject::FindByPath("Lift"), nullptr);
    EXPECT_EQ(GameObject::FindByPath("PlayButton"), nullptr);
}

TEST_F(SceneManagerTest, AsyncLoadCompletesOnALaterFrame) {
    SceneManager::LoadScene(0);
    StepFrames(1);
    // The operation is followed over two frames: progress is 0 at the request, above 0 but not
    // done after one step with the menu still active, and 1 after the second step, when Loading
    // takes over.
    auto op = SceneManager::LoadSceneAsync("Loading");
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(op->progress(), 0);
    StepFrames(1);
    EXPECT_FALSE(op->isDone()) << "not on the frame of the request";
    EXPECT_GT(op->progress(), 0);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "MainMenu");
    StepFrames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Loading");

    auto byIndex = SceneManager::LoadSceneAsync(1);
    // Both frames are stepped at once here, since the first half has already checked the state
    // between them.
    StepFrames(2);
    EXPECT_TRUE(byIndex->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Station");
}

TEST_F(SceneManagerTest, DontDestroyOnLoadObjectsSurvive) {
    SceneManager::LoadScene("MainMenu");
    StepFrames(1);
    GameObject* music = GameObject::Create("Music");
    GameObject::DontDestroyOnLoad(music);
    Ref<GameObject> musicRef(music);
    // Looked up while the menu is loaded, and asserted, so that the empty reference further down
    // can only come from the unload and not from a failed lookup.
    Ref<GameObject> button(GameObject::FindByPath("PlayButton"));
    ASSERT_TRUE(button);

    SceneManager::LoadScene("Station");
    StepFrames(1);
    EXPECT_FALSE(button) << "objects of the old scene are destroyed";
    ASSERT_TRUE(musicRef);
    EXPECT_EQ(musicRef->scene(), &Engine::PersistentScene());
    EXPECT_EQ(GameObject::FindByPath("Music"), musicRef.get());
}

TEST_F(SceneManagerTest, UnknownScenesAreLoggedAndIgnored) {
    SceneManager::LoadScene(0);
    StepFrames(1);
    // Kept as an identity: after each case this same Scene must still be active, not just one with
    // the same name.
    Scene* menu = SceneManager::GetActiveScene();
    struct Case {
        const char* what;
        std::function<void()> act;
        std::string expected;
    } cases[] = {
        {"name", [] { SceneManager::LoadScene("Attic"); }, "no scene \"Attic\" in build.json"},
        {"index", [] { SceneManager::LoadScene(7); }, "no scene with build index 7"},
        {"async name", [] { EXPECT_EQ(SceneManager::LoadSceneAsync("Attic"), nullptr); }, "no scene \"Attic\""},
        {"async index", [] { EXPECT_EQ(SceneManager::LoadSceneAsync(-1), nullptr); }, "build index -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A capture per case keeps a message logged by an earlier case from satisfying this one.
        LogCapture log;
        c.act();
        // Two frames cover both kinds of load, one for LoadScene and two for LoadSceneAsync, so a
        // load started by mistake would have replaced the menu by now.
        StepFrames(2);
        EXPECT_TRUE(log.Contains(c.expected));
        EXPECT_EQ(SceneManager::GetActiveScene(), menu);
    }
}

TEST_F(SceneManagerTest, AMissingSceneFileGivesAnEmptySceneAndAnError) {
    WriteAsset("build.json", R"({"scenes": ["MainMenu", "Attic"]})");
    // Comes after the rewrite and before the load, so that the lookup of "Attic" works from the
    // new list and not from the one SetUp wrote.
    BuildSettings::Reset();
    LogCapture log;
    SceneManager::LoadScene("Attic");
    StepFrames(1);
    ASSERT_NE(SceneManager::GetActiveScene(), nullptr);
    // Unlike a name absent from build.json, a listed name goes ahead without its file: the scene
    // becomes active under that name, but has no roots.
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Attic");
    EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 0u);
    EXPECT_TRUE(log.Contains("Attic.json: cannot be read"));
}

TEST_F(SceneManagerTest, BuildSettingsLookupsAndBadEntries) {
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
    EXPECT_EQ(BuildSettings::IndexOf("Loading"), 2);
    EXPECT_EQ(BuildSettings::NameOf(1), "Station");
    // With three scenes, 3 is one past the last index. A bad index gives an empty name and an
    // unknown name gives -1.
    EXPECT_EQ(BuildSettings::NameOf(3), "");
    EXPECT_EQ(BuildSettings::IndexOf("Attic"), -1);

    // Entry 1 is no string, entry 2 repeats entry 0 and entry 3 contains a folder. Entry 4 is good
    // even though the refused entry before it ends in the same name, so entries 0 and 4 remain.
    WriteAsset("bad.json", R"({"scenes": ["MainMenu", 3, "MainMenu", "rooms/Kitchen", "Kitchen"], "extra": 1})");
    std::vector<std::string> errors;
    std::vector<std::string> names = BuildSettings::Read(UseTempAssets() / "bad.json", errors);
    EXPECT_EQ(names, (std::vector<std::string>{"MainMenu", "Kitchen"})) << "bad entries are skipped";
    std::vector<std::string> wanted = {"/scenes/1: expected a scene name", "/scenes/2: \"MainMenu\" is listed twice",
                                       "/scenes/3: a scene name is a file name", "/extra: unknown key"};
    // Messages are matched by fragment and in any order, so additional errors would not fail this
    // loop.
    for (auto& w : wanted) {
        bool found = false;
        for (auto& e : errors) found = found || e.find(w) != std::string::npos;
        EXPECT_TRUE(found) << w;
    }
}

}  // namespace
