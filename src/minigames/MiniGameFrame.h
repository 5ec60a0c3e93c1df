// MiniGameFrame: what the five mini-game controllers share.
//
// Every controller carries three authored references: its overlay (Popup, or
// MiniGamePopup for the tool game), the character-bar button and its own back
// button. While a game runs GameManager::ForMiniGame is set, so the room's
// dragging, panning, bar and props ignore touches and every launcher refuses
// to start another game.
//
// The frame also keeps one ending at a time: BeginEnding() answers false while
// an ending is under way, so a back press during a game's closing steps cannot
// start a second ending whose last step would reset a game started in the gap.
//
// The controller must not sit inside its own overlay: deactivating the overlay
// would stop the controller's own sequences (the validator refuses that).
#pragma once

#include <functional>

#include "platform/audio/AudioClip.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"

namespace engine {
class Collider2D;
}

namespace game {

class MiniGameFrame : public engine::Component {
public:
    engine::Ref<engine::GameObject> Popup;        // the overlay: board, pieces and controls; active only while playing
    engine::Ref<engine::Button> CharacterButton;  // the character bar's button; not interactive while playing
    engine::Ref<engine::Button> BackButton;       // quits the game

    // An ending (the game's own or the back button's) is under way.
    bool isEnding = false;

    // The three frame fields, the overlay under the name the game uses.
    template <class T>
    static void DescribeFrame(engine::TypeBuilder<T>& b, const char* popupName = "Popup") {
        b.Field(popupName, &T::Popup).FIELD(CharacterButton).FIELD(BackButton);
    }

    // The press helpers every board uses. A press counts only on the frame the
    // primary pointer goes down and only when it began off the user interface
    // (a press on the back button or a piece button starts nothing on the board).
    static bool PressBeganOffUi();
    // The pointer's world position through the camera, z = 0.
    static engine::Vector3 PointerWorld(const engine::Camera* camera);
    // (x, y, 0) inside the collider's world box, edges included; false without a
    // collider or when it is switched off.
    static bool Inside(const engine::Collider2D* collider, engine::Vector3 point);
    // The scene camera: the main camera.
    static engine::Camera* SceneCamera();

    // The room is free for a launcher's press: no prompt, no game, and (when
    // asked) no item held.
    static bool RoomFree(bool alsoNoHeldItem);
    // A launcher's press took the touch: no panning and no pick-up until it is released.
    static void HoldRoomForPress();
    static void ReleaseRoomAfterPress();

    // One-shots on the sound manager's effect source (nothing without one):
    // a clip, or its standard buttonClick, SelectClick and hitPSEffect (the jingle).
    static void PlayEffect(const engine::AudioClipPtr& clip);
    static void PlayButtonClick();
    static void PlaySelectClick();
    static void PlayHit();

protected:
    // Registers handler as the back button's listener (first frame).
    void ListenToBackButton(std::function<void()> handler);
    // The start: ForMiniGame set, CharacterButton non-interactive, overlay shown.
    void OpenFrame();
    // False (and nothing changes) while an ending is under way; otherwise marks one.
    bool BeginEnding();
    // The last step of every ending: overlay hidden, ForMiniGame cleared,
    // CharacterButton and BackButton interactive, the ending over.
    void CloseFrame();
    void SetBackButtonInteractable(bool on);
};

}  // namespace game
