// The photo camera: a press takes a photo held only in memory, none while
// something else holds the screen, its own release frees the room, and a
// hundred photos keep one.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/CameraController.h"
#include "core/GameManager.h"
#include "core/ItemMover.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiImage.h"
#include "shell/ScreenRecorder.h"
#include "support/ShellFixture.h"

using namespace engine;
using game::GameManager;
using game::ItemMover;

namespace {

// Each test gets a freshly loaded room with the recorder on a 1.8 by 1.4 collider at (2, 1). The
// image that receives the photo starts at alpha 0, so the alpha of 1 checked later can only have
// been set after the press.
class ScreenRecorderTest : public ShellFixture {
public:
    void SetUp() override {
        ShellFixture::SetUp();
        LoadScene(R"({"objects": [
            {"prefab": "prefabs/MainCamera.json", "name": "Main Camera"},
            {"name": "Shown", "components": [{"type": "Canvas"}], "children": [
              {"name": "Photo", "components": [{"type": "RectTransform"}, {"type": "Image", "color": [1, 1, 1, 0]}]}]},
            {"name": "PhotoCamera", "position": [2, 1], "components": [
              {"type": "BoxCollider2D", "size": [1.8, 1.4]},
              {"type": "ScreenRecorder", "myCamera": "Main Camera", "ShowHere": "Shown/Photo", "captureWidth": 64, "captureHeight": 40}]}]})");
        StepFrames(1);
        recorder = GameObject::FindByPath("PhotoCamera")->GetComponent<game::ScreenRecorder>();
    }
    // Input takes screen positions, so the recorder's world position is projected through the main
    // camera. The 2 and 1 repeat the "position" of PhotoCamera in the scene text; change them
    // together or the presses miss the collider.
    Vector2 OnCamera() {
        Vector3 s = Camera::main()->WorldToScreenPoint({2, 1, 0});
        return {s.x, s.y};
    }
    game::ScreenRecorder* recorder = nullptr;
};

}  // namespace

TEST_F(ScreenRecorderTest, APressTakesAPhotoAndShowsIt) {
    Input::FingerDown(0, OnCamera());
    StepFrames(1);
    ASSERT_NE(recorder->lastPhoto(), nullptr);
    EXPECT_EQ(recorder->lastPhoto()->width, 64);
    EXPECT_EQ(recorder->lastPhoto()->height, 40);
    Image* shown = GameObject::FindByPath("Shown/Photo")->GetComponent<Image>();
    ASSERT_TRUE(shown->sprite);
    // The sprite must hold the very same texture, not an equal copy. That sharing is also why the
    // last test counts two owners.
    EXPECT_EQ(shown->sprite->texture, recorder->lastPhoto());
    EXPECT_EQ(shown->color.a, 1.0f);
    EXPECT_TRUE(ItemMover::stop);
    EXPECT_TRUE(game::CameraController::stop);
    EXPECT_TRUE(recorder->GetComponent<Collider2D>()->enabled()) << "ready for the next press";
    Input::FingerUp(0, OnCamera());
    StepFrames(1);
    EXPECT_FALSE(ItemMover::stop);
    EXPECT_FALSE(game::CameraController::stop);
}

TEST_F(ScreenRecorderTest, NoPhotoWhileSomethingElseHoldsTheScreen) {
    const std::pair<const char*, std::function<void()>> states[] = {
        {"an item is dragged", [] { ItemMover::selectedItem = GameObject::FindByPath("Shown"); }},
        {"a mini-game runs", [] { GameManager::Instance().ForMiniGame = true; }},
        {"a panel is open", [] { GameManager::Instance().ForUI = true; }},
    };
    for (auto& [name, setUp] : states) {
        SCOPED_TRACE(name);
        // Clears the previous row's state, so that each row is blocked by its own flag alone.
        // Otherwise the panel row could pass because of the mini-game flag. selectedItem belongs
        // to ItemMover and is cleared separately.
        GameManager::ResetForTests();
        ItemMover::selectedItem = nullptr;
        setUp();
        Tap(OnCamera());
        EXPECT_EQ(recorder->lastPhoto(), nullptr);
        EXPECT_FALSE(ItemMover::stop);
    }
}

TEST_F(ScreenRecorderTest, ItsOwnReleaseFreesTheRoomWhateverHappenedMeanwhile) {
    Input::FingerDown(0, OnCamera());
    StepFrames(1);
    // The same flag refuses a new press in the test above. Set here between press and release, it
    // shows that the release is not held back by it; if it were, both stop flags would stay true.
    GameManager::Instance().ForUI = true;  // something opened while the finger was down
    Input::FingerUp(0, OnCamera());
    StepFrames(1);
    EXPECT_FALSE(recorder->pressed());
    EXPECT_FALSE(ItemMover::stop);
    EXPECT_FALSE(game::CameraController::stop);
}

TEST_F(ScreenRecorderTest, AHundredPhotosKeepOnlyTheLastOne) {
    // A weak pointer watches the first photo without owning it. A shared pointer here would keep
    // the texture alive and the expiry check could not succeed.
    std::weak_ptr<Texture> first;
    for (int i = 0; i < 100; ++i) {
        Tap(OnCamera());
        if (i == 0) first = recorder->lastPhoto();
    }
    EXPECT_TRUE(first.expired()) << "earlier photos are freed when replaced";
    // The count is exact, so an accessor that returned a copy of the pointer would add a third
    // owner and fail this check.
    EXPECT_EQ(recorder->lastPhoto().use_count(), 2) << "held by the recorder and the shown sprite only";
}
