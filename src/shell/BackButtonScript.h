// BackButtonScript: the back key (Escape on a keyboard) leads to a named scene,
// once. An on-screen back button may call GoBack for the same road.
//
// While the settings panel is open the back key only closes it (SettingPopup);
// while another interface state or a mini-game holds the screen it does nothing.
#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace game {

class BackButtonScript : public engine::Component {
    ENGINE_COMPONENT(BackButtonScript)
public:
    std::string goToSceneName;

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(goToSceneName);
        b.Method("GoBack", &T::GoBack);
    }
    void Update() override;
    // The back road, as the key takes it.
    void GoBack();
    bool leaving() const { return stop; }

private:
    bool stop = false;
};

}  // namespace game
