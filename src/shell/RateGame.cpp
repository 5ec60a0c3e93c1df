/*
 * Decides when the rating prompt is due, puts its popup above the other canvases and hands the
 * room's touch flags back afterwards. ShowRatePopup loads the settings, checks the stored counters
 * and goes on to ShowNow; a closing popup passes through PopupClosing, which ends in
 * RatePopupWasClosed and the caller's callback. The record of raised flags belongs to the process,
 * not to the component, so HoldRoomInput has to run before the release that is to undo it.
 */
#include "shell/RateGame.h"

#include <algorithm>

#include "core/CameraController.h"
#include "core/GameManager.h"
#include "core/ItemMover.h"
#include "platform/anim/Animator.h"
#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Screen.h"
#include "platform/scene/Time.h"
#include "platform/ui/Canvas.h"
#include "shell/ExternalLinks.h"
#include "shell/GrownUpGate.h"
#include "shell/SaveValues.h"

namespace game {

ENGINE_DEFINE_COMPONENT(RateGame)

namespace {
// What a ride raised, so the release lowers only that.
struct Hold {
    bool up = false;
    // True means HoldRoomInput found that flag down and raised it; a flag that was already up
    // leaves its mark false.
    bool camera = false, item = false, ui = false, miniGame = false;
};
Hold& H() {
    static Hold h;
    return h;
}
std::filesystem::path& SettingsFile() {
    static std::filesystem::path file;
    return file;
}
}  // namespace

RateGame& RateGame::Instance() {
    if (RateGame* r = instance.get()) return *r;
    engine::GameObject* go = engine::GameObject::Create("RateGame");
    engine::GameObject::DontDestroyOnLoad(go);
    RateGame* r = go->AddComponent<RateGame>();
    instance = r;
    // Counted only when the object is made, so later calls in the same run add no session.
    SaveValues::AddSession();
    SaveValues::StampOpenIfAbsent(engine::Time::calendarSeconds());
    return *r;
}

void RateGame::Awake() {
    instance = this;
    startedAt_ = engine::Time::realtimeSinceStartup();
}

void RateGame::OnDestroy() {
    SaveValues::AddPlayTime(engine::Time::realtimeSinceStartup() - startedAt_);
    // Awake of another instance may have taken over the pointer, so only the current holder clears
    // it.
    if (instance.get() == this) instance = nullptr;
}

void RateGame::UseSettingsFileForTests(std::filesystem::path file) {
    SettingsFile() = std::move(file);
    if (RateGame* r = instance.get()) r->loaded_ = false;
}

void RateGame::ResetForTests() {
    H() = {};
    SettingsFile().clear();
    if (RateGame* r = instance.get()) {
        r->settings_.reset();
        r->loaded_ = false;
    }
}

const RateGameSettings* RateGame::rateGameSettings() {
    if (!loaded_) {
        // Set before loading, so a missing or broken asset is read and reported once, not on each
        // call.
        loaded_ = true;
        std::vector<std::string> errors;
        settings_ = RateGameSettings::Load(SettingsFile().empty() ? RateGameSettings::AssetFile() : SettingsFile(), errors);
        for (const std::string& e : errors) engine::Log::Error(e);
        if (!settings_) engine::Log::Warning("rating prompt: the rating settings are not set up (" +
                                             std::string(RateGameSettings::kAssetName) + ")");
    }
    return settings_.get();
}

void RateGame::IncreaseCustomEvents() { SaveValues::AddEvent(); }

bool RateGame::CanShowRate() const {
    // A stored 0 tests firstShowSettings, 1 tests postponeSettings, 2 or more refuses. Nothing is
    // loaded here: until rateGameSettings() has run, the answer is false.
    const int shown = SaveValues::FirstShow();
    if (shown >= 2 || !settings_) return false;
    const DisplayConditions& c = shown == 1 ? settings_->postponeSettings : settings_->firstShowSettings;
    return c.Passes(engine::Time::realtimeSinceStartup() - startedAt_, engine::Time::calendarSeconds());
}

void RateGame::ShowRatePopup(std::function<void()> popupClosed) {
    if (!rateGameSettings()) {
        // Without settings there is no prompt, but the room is still let go.
        ReleaseRoomInput();
        return;
    }
    PopupClosed = std::move(popupClosed);
    if (!CanShowRate()) {
        ReleaseRoomInput();
        return;
    }
    ShowNow(std::move(PopupClosed));
}

void RateGame::ForceShowRatePopup(std::function<void()> popupClosed) {
    if (!rateGameSettings()) return;
    ShowNow(std::move(popupClosed));
}

void RateGame::ShowNow(std::function<void()> popupClosed) {
    PopupClosed = std::move(popupClosed);
    // Marked before the popup is built, so a broken template counts as a showing too and the next
    // check goes by postponeSettings.
    SaveValues::MarkShown(engine::Time::calendarSeconds());
    engine::GameObject* canvas = settings_->ratePopupCanvas.Instantiate();
    engine::GameObject* popup = canvas ? settings_->popupGameObject.Instantiate(canvas) : nullptr;
    if (!popup) {
        // A broken template leaves nothing on screen to close: end the flow now.
        if (canvas) engine::GameObject::Destroy(canvas);
        ReleaseRoomInput();
        RatePopupWasClosed();
        return;
    }
    if (auto* layer = canvas->GetComponent<engine::Canvas>()) {
        int top = -1;
        bool any = false;
        for (const engine::Canvas* c : engine::Canvas::SortedCanvases())
            if (c != layer) {
                top = std::max(top, c->sortingOrder);
                any = true;
            }
        // Other canvases at 0 and 5 put the popup at 6; with no other canvas it gets 2.
        layer->sortingOrder = any ? top + 1 : 2;
        const bool wide = engine::Screen::width() > engine::Screen::height();
        layer->referenceWidth = wide ? 1920.f : 1080.f;
        layer->referenceHeight = wide ? 1080.f : 1920.f;
    }
    GameManager::Instance().ForUI = true;
}

void RateGame::PopupClosing(engine::GameObject& popup) {
    engine::GameObject* layer = popup.parent() ? popup.parent() : &popup;
    float length = 0;
    if (auto* animator = popup.GetComponent<engine::Animator>()) {
        animator->SetTrigger("Close");
        length = animator->currentStateLength();
    }
    // Every popup lets the room go (the yes/no one too): a lift waiting on it must not stay deaf.
    GameManager::Instance().ForUI = false;
    // LowerHold lowers ForUI only if a ride raised it. ShowNow raises it without a mark, hence the
    // direct reset above.
    ReleaseRoomInput();
    // The layer may be gone before the delay ends, so the reference is looked up again at that
    // moment.
    engine::Ref<engine::GameObject> doomed = layer;
    Invoke("DestroyLayer", length + 0.1f, [doomed] {
        if (engine::GameObject* go = doomed.get()) engine::GameObject::Destroy(go);
    });
    // A 0.5 s animation runs the callback at 0.5 s and destroys the layer at 0.6 s; without an
    // animator the delays are 0 and 0.1 s.
    Invoke("PopupClosed", length, [this] { RatePopupWasClosed(); });
}

void RateGame::OpenUrl() {
    if (!settings_) return;
    const std::string link = ExternalLinks::StoreLink(settings_->googlePlayBundleID);
    if (!link.empty()) GrownUpGate::RequestLink(link);
}

void RateGame::NeverShowPopup() { SaveValues::SetFirstShow(2); }

void RateGame::RatePopupWasClosed() {
    // Emptied before the call, so the callback can start another prompt with its own PopupClosed,
    // and a second close runs nothing.
    std::function<void()> fn = std::move(PopupClosed);
    PopupClosed = nullptr;
    if (fn) fn();
}

void RateGame::HoldRoomInput() {
    GameManager& gm = GameManager::Instance();
    Hold& h = H();
    h.up = true;
    // Marks are added here but not cleared: a second hold before a release finds the flags up and
    // keeps the marks of the first.
    if (!CameraController::stop) h.camera = true;
    if (!ItemMover::stop) h.item = true;
    if (!gm.ForUI) h.ui = true;
    if (!gm.ForMiniGame) h.miniGame = true;
    CameraController::stop = ItemMover::stop = true;
    gm.ForUI = gm.ForMiniGame = true;
    gm.ForLift = false;
}

namespace {
void LowerHold() {
    GameManager& gm = GameManager::Instance();
    Hold& h = H();
    if (h.camera) CameraController::stop = false;
    if (h.item) ItemMover::stop = false;
    if (h.ui) gm.ForUI = false;
    if (h.miniGame) gm.ForMiniGame = false;
    // With the marks forgotten, a repeated release lowers nothing that someone else has raised
    // since.
    h = {};
}
}  // namespace

void RateGame::ReleaseRoomInput() {
    LowerHold();
    GameManager::Instance().ForLift = true;
}

void RateGame::ReleaseRide(bool letLiftListen) {
    LowerHold();
    if (letLiftListen) GameManager::Instance().ForLift = true;
}

}  // namespace game
