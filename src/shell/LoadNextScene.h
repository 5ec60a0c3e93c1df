// LoadNextScene: a scene button that goes through the loading scene to build
// index SceneToLoad; with IsSetting the same number becomes the selected level.
#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/Button.h"

namespace game {

class LoadNextScene : public engine::Component {
    ENGINE_COMPONENT(LoadNextScene)
public:
    int SceneToLoad = 0;
    bool IsSetting = false;  // also store SceneToLoad as GameManager.SelectedLevel

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(SceneToLoad).FIELD(IsSetting);
        b.Method("clickMe", &T::clickMe);
    }
    void Start() override;
    bool WantsUpdate() const override { return false; }
    void clickMe();

private:
    engine::Ref<engine::Button> myButton;
};

}  // namespace game
