// CameraController: slides the room's camera sideways when the player drags on
// empty scene space, never past the left or right edge of the current level's
// background. Reads the pointer itself each frame. While CameraController::stop
// is set (an item is held, a prop takes the touch) a pan freezes; it resumes
// when the flag clears. While a prompt, a ride or a mini-game holds the screen
// (GameManager ForUI / ForMiniGame) nothing pans, and a touch that ends
// meanwhile ends its pan. When the screen changes size (a resized window, a
// phone turned) the limits are worked out anew, as at the start, and the camera
// is brought back inside them.
#pragma once

#include "platform/render/Camera.h"
#include "platform/scene/Component.h"

namespace game {

class CameraController : public engine::Component {
    ENGINE_COMPONENT(CameraController)
public:
    static inline engine::Ref<CameraController> instance;
    engine::Ref<engine::Camera> myCamera;
    static inline bool stop = false;
    float minimum_CameraX = 0;  // world units
    float maximum_CameraX = 0;
    engine::Vector3 TouchStartingPosition;  // screen pixels
    engine::Vector3 currentTouchPosition;
    engine::Vector3 CameraStartingPostion;  // world units
    engine::Ref<engine::GameObject> bgTransform;
    bool onTouchMove = false;

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.METHOD(OnSceneChange);
        b.ResetStatic(&T::instance).STATIC(stop);
    }

    void Awake() override;
    void Start() override;
    void Update() override;

    // Re-centres on the current level (x of its lift point, y of its background)
    // and recomputes the limits, keeping the view inside them; a pan under way ends.
    // The lift calls it after a level change.
    void OnSceneChange();

private:
    void SetCameraRelatedSettings();
    // The screen changed size since the limits were worked out: again, and the camera inside them.
    void FollowScreenSize();
    float Clamped(float x) const;
    void OnTouchBegin(engine::Vector3 mousePosition);
    void OnTouchMoved();
    engine::GameObject* CurrentBackground() const;
    unsigned screenVersion_ = 0;  // Screen::sizeVersion() the limits were worked out for
};

}  // namespace game
