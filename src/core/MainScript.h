// MainScript: the root of a room scene.
//  - Turns the first touch into three broadcast events (began off the UI,
//    moved, ended); a cancelled touch raises nothing. A touch that ends away from
//    where the last frame saw it raises moved, then ended, in its last frame.
//  - Holds the per-level lists, indexed by GameManager::SelectedLevel.
//  - Publishes maxHeightFromCenter, half the height of the current level's background.
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/base/Event.h"

namespace game {

class MainScript : public engine::Component {
    ENGINE_COMPONENT(MainScript)
public:
    static inline engine::Ref<MainScript> instance;
    bool multiTouch = false;                                // applied to the engine on the first frame
    std::vector<engine::Ref<engine::GameObject>> bgTransform;  // per level: the background picture
    // Touch began (screen pixels, z = 0), moved, ended. Static: they outlive scenes.
    static inline engine::Event<engine::Vector3> OnMouseDown;
    static inline engine::Event<> OnMouseMoved;
    static inline engine::Event<> OnMouseEnded;
    static inline float maxHeightFromCenter = 0;
    std::vector<int> minimumSortingOrderForScene;                  // per level
    std::vector<engine::Ref<engine::GameObject>> LiftPlacingArea;   // per level
    std::vector<engine::Ref<engine::GameObject>> MainSceneObjects;  // per level: content root

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(multiTouch)
            .FIELD(bgTransform)
            .FIELD(minimumSortingOrderForScene)
            .SameLengthAs("bgTransform")
            .FIELD(LiftPlacingArea)
            .SameLengthAsOrEmpty("bgTransform")
            .FIELD(MainSceneObjects)
            .SameLengthAsOrEmpty("bgTransform");
        b.METHOD(OnChangingScene);
        b.METHOD(ForCameraToSetImages);
        b.ResetStatic(&T::instance).ResetStatic(&T::OnMouseDown).ResetStatic(&T::OnMouseMoved);
        b.ResetStatic(&T::OnMouseEnded).STATIC(maxHeightFromCenter);
    }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    // Recomputes maxHeightFromCenter from the current level's background.
    void OnChangingScene();
    // Shows the current level's content and hides the other levels'.
    void ForCameraToSetImages();

};

}  // namespace game
