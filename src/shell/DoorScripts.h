// DoorScripts: a door in a room that a tap opens (and a tap on the open door
// closes); while it is open its next button, kept on the door as the room
// pans, leads to the scene behind it: click, the overlay closes, 2 s later
// the scene loads. The door starts closed.
//
// Touches are ignored while an interface state or a mini-game holds the
// screen (ForUI, ForMiniGame), and the door leaves at most once.
#pragma once

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"

namespace game {

class DoorScripts : public engine::Component {
    ENGINE_COMPONENT(DoorScripts)
public:
    engine::Ref<engine::GameObject> openDoor;   // the open-door picture (a sprite)
    engine::Ref<engine::GameObject> closeDoor;  // the closed-door picture (a sprite)
    engine::Ref<engine::Button> nextButton;     // shown while the door is open
    std::string nextSceneName;                  // the scene behind the door
    engine::AudioClipPtr openingSound;
    engine::AudioClipPtr closingSound;

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(openDoor)
            .FIELD(closeDoor)
            .FIELD(nextButton)
            .FIELD(nextSceneName)
            .FIELD(openingSound)
            .FIELD(closingSound);
        b.Method("openTheDoor", &T::openTheDoor)
            .Method("lockTheDoor", &T::lockTheDoor)
            .Method("GoToNextScene", &T::GoToNextScene)
            .Method("ShowAds", &T::ShowAds);
    }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    bool WantsUpdate() const override { return false; }

    void OnTouchBegin(engine::Vector3 position);
    void openTheDoor();
    void lockTheDoor();
    void GoToNextScene();
    void ShowAds() {}
    bool isOpen() const;
    bool leaving() const { return stop; }

private:
    engine::Sequence Leave();
    bool stop = false;
};

}  // namespace game
