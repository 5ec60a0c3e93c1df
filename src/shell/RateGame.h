// RateGame: the rating prompt, one per run on the object "RateGame" that
// survives scene loads. It counts sessions, custom events (one per lift
// enabled) and play time (SaveValues), decides from the settings asset whether
// it is due, and shows the stars or the yes/no popup.
//
// It also ends the lift's hold on the room: when the prompt is not due, when
// its settings are missing, and when either popup closes, it lowers the flags
// a ride raised (HoldRoomInput, only those) and lets the lift take taps again.
//
// A store link is a link out of a children's game: it goes through the
// grown-up gate and the https allow-list (GrownUpGate::RequestLink).
#pragma once

#include <functional>
#include <memory>

#include "platform/scene/Component.h"
#include "shell/RateGameSettings.h"

namespace game {

class RateGame : public engine::Component {
    ENGINE_COMPONENT(RateGame)
public:
    static inline engine::Ref<RateGame> instance;
    std::function<void()> PopupClosed;

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.ResetStatic(&T::instance).ResetWith(&T::ResetForTests);
        b.METHOD(IncreaseCustomEvents);
        b.METHOD(NeverShowPopup);
        b.METHOD(RatePopupWasClosed);
        b.METHOD(OpenUrl);
    }
    bool WantsUpdate() const override { return false; }

    // The prompt; the first call makes it (one more session counted).
    static RateGame& Instance();

    void IncreaseCustomEvents();
    void ShowRatePopup(std::function<void()> popupClosed);
    void ForceShowRatePopup(std::function<void()> popupClosed);
    bool CanShowRate() const;
    void OpenUrl();
    void NeverShowPopup();
    void RatePopupWasClosed();

    // The settings, read from the asset on first use; null when it is missing or broken.
    const RateGameSettings* rateGameSettings();

    // A ride takes the room: raises CameraController::stop, ItemMover::stop,
    // ForUI and ForMiniGame and lowers ForLift, remembering which it changed.
    static void HoldRoomInput();
    // The prompt's flow has ended: lowers what HoldRoomInput raised and lets the lift take taps.
    static void ReleaseRoomInput();
    // A ride's end: the same, but the lift stays deaf while a lift waits for its prompt.
    static void ReleaseRide(bool letLiftListen);

    // A popup has begun to close (its "Close" animation): the room is let go now,
    // the layer goes after the animation and PopupClosed runs once.
    void PopupClosing(engine::GameObject& popup);

    void Awake() override;
    void OnDestroy() override;

    // Tests: forget the loaded settings (the next use reads the asset again).
    static void ResetForTests();
    // Tests: read the settings from file instead of the packaged asset (empty: the asset again).
    static void UseSettingsFileForTests(std::filesystem::path file);

private:
    void ShowNow(std::function<void()> popupClosed);

    std::unique_ptr<RateGameSettings> settings_;
    bool loaded_ = false;
    double startedAt_ = 0;
};

}  // namespace game
