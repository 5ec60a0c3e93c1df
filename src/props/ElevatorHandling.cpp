/*
 * Runs a lift as a door with two states plus a timed ride between levels. Touches reach
 * OnTouchBegin, which toggles the door or calls Ride; Ride checks the target level, shuts the
 * door, stores the new SelectedLevel and hands over to CallSplash, which switches the levels, sets
 * the rider down and reopens the door. isLiftTapped blocks door taps, riding_ spans the whole
 * ride, and waitingForPrompt, shared by the lifts, decides whether ForLift may be raised again.
 */
#include "props/ElevatorHandling.h"

#include "props/PropSound.h"

#include "core/CameraController.h"
#include "core/GameManager.h"
#include "core/MainScript.h"
#include "core/SplashController.h"
#include "items/Interactable.h"
#include "items/characters/CharacterBarController.h"
#include "items/characters/CharacterManager.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Sequence.h"
#include "props/ContainerLock.h"
#include "shell/RateGame.h"

namespace game {

ENGINE_DEFINE_COMPONENT(ElevatorHandling)

using engine::GameObject;
using engine::Ref;
using engine::Tween;
using engine::Vector3;

namespace {
constexpr float kReleaseDelay = 0.1f;
constexpr float kDoorTapBlock = 1.25f;
constexpr float kPromptDelay = 2.0f;
constexpr float kPulseSeconds = 0.5f;
const char* const kRelease = "UnlockObjects";
const char* const kWait = "WaitForAnimation";


// The clip only supplies the name of the animator state to play; without a clip or an Animator
// nothing happens.
void PlayState(GameObject& go, const engine::AnimationClipPtr& clip) {
    if (!clip) return;
    if (auto* animator = go.GetComponent<engine::Animator>()) animator->Play(clip->name);
}

// Gives 0 when there is no scene root, which makes Ride refuse every step.
int LevelCount() {
    const MainScript* root = MainScript::instance.get();
    return root ? static_cast<int>(root->MainSceneObjects.size()) : 0;
}

// The rider and everything it carries may be picked up again.
void MakeDraggable(GameObject& rider) {
    for (Interactable* item : rider.GetComponentsInChildren<Interactable>(true)) item->isAllowToDrag = true;
}
}  // namespace

void ElevatorHandling::OnEnable() {
    if (isWorkingIndependently) touch_.Listen(this, [this](Vector3 p) { OnTouchBegin(p); }, [this] { OnTouchEnded(); });
    GameManager::Instance().ForLift = false;
    // waiting_ records that this lift is already in the shared count, so it adds itself at most
    // once and either DelayToOn or OnDisable takes it out again.
    if (!waiting_) {
        waiting_ = true;
        ++waitingForPrompt;
    }
    StartSequence(DelayToOn());
}

void ElevatorHandling::OnDisable() {
    touch_.StopListening(this);
    // A lift hidden before its prompt came does not keep the others deaf.
    if (waiting_) {
        waiting_ = false;
        // With two lifts waiting, hiding one takes the count from 2 to 1 and ForLift stays down;
        // hiding the other reaches 0 and raises it, unless this lift is in the middle of a ride.
        if (--waitingForPrompt <= 0) {
            waitingForPrompt = 0;
            if (!riding_) GameManager::Instance().ForLift = true;
        }
    }
}

void ElevatorHandling::Start() {
    isLiftTapped = false;
    UnlockObjects();
    if (const auto* c = gameObject().GetComponent<engine::Collider2D>()) LiftBounds = c->bounds();
    auto pulse = [](const Ref<engine::Collider2D>& button, engine::Bounds& bounds, engine::TweenRef& tween) {
        engine::Collider2D* c = button.get();
        if (!c) return;
        // Measured before the pulse starts, so the tap area keeps the button's resting size while
        // the picture grows and shrinks.
        bounds = c->bounds();
        tween = Tween::Scale(&c->gameObject(), Vector3{1.1f, 1.1f, 1.1f}, kPulseSeconds)
                    .SetEase(engine::Ease::Linear)
                    .SetLoops(-1, engine::LoopType::Yoyo);
    };
    pulse(UpButton, UpButtonBounds, upPulse_);
    pulse(DownButton, DownButtonBounds, downPulse_);
    currentState = LiftStatus::open;
    OpenTheLocker();
}

// Shutting locks the areas at once, while opening releases them only after kReleaseDelay. The work
// is done even when the value equals the current state.
void ElevatorHandling::CurrentState(LiftStatus value) {
    currentState = value;
    if (value == LiftStatus::close) CloseTheLocker();
    else OpenTheLocker();
}

void ElevatorHandling::OpenTheLocker() {
    PlayState(gameObject(), clipsOnOpen);
    Invoke(kRelease, kReleaseDelay, [this] { UnlockObjects(); });
}

void ElevatorHandling::CloseTheLocker() {
    CancelInvoke(kRelease);  // a shut door never lets a late release through
    LockObjects();
    PlayState(gameObject(), clipsOnClose);
}

void ElevatorHandling::LockObjects() {
    ContainerLock::Lock(arrayOfAreaUnderConsidration, {.subtree = true, .hide = false});
}

void ElevatorHandling::UnlockObjects() {
    ContainerLock::Release(arrayOfAreaUnderConsidration, {.subtree = true, .hide = false});
}

void ElevatorHandling::WaitForAnimation() { isLiftTapped = false; }

engine::Sequence ElevatorHandling::DelayToOn() {
    co_await engine::Wait(kPromptDelay);
    // OnDisable may have taken this lift out of the count during the wait; the flag keeps it from
    // being subtracted twice.
    if (waiting_) {
        waiting_ = false;
        if (--waitingForPrompt < 0) waitingForPrompt = 0;
    }
    RateGame& prompt = RateGame::Instance();
    prompt.IncreaseCustomEvents();
    prompt.ShowRatePopup(nullptr);
}

void ElevatorHandling::OnTouchBegin(Vector3 screenPosition) {
    Vector3 p;
    if (!ContainerTouch::TapPoint(screenPosition, p)) return;
    if (!GameManager::Instance().ForLift) return;
    // A second tap within kDoorTapBlock is ignored, so the door is not turned round in the middle
    // of its clip. isLiftTapped also stays set through a ride for the same reason.
    if (LiftBounds.Contains(p) && !isLiftTapped) {
        isLiftTapped = true;
        touch_.Claim(false);
        CurrentState(currentState == LiftStatus::close ? LiftStatus::open : LiftStatus::close);
        PropSound::Effect(ElevatorDoor);
        Invoke(kWait, kDoorTapBlock, [this] { WaitForAnimation(); });
    }
    // The buttons are authored apart: one tap hitting both would start two rides.
    if (UpButton && UpButtonBounds.Contains(p)) GoingUp();
    if (DownButton && DownButtonBounds.Contains(p)) GoingDown();
}

void ElevatorHandling::OnTouchEnded() {
    const GameManager& gm = GameManager::Instance();
    // isLiftTapped limits this to touches that come while a door tap or a ride is in force; other
    // touches leave the flags to whoever raised them.
    if (!gm.ForUI && !gm.ForMiniGame && isLiftTapped) touch_.TouchEnded();
}

bool ElevatorHandling::GoingUp() { return Ride(+1); }
bool ElevatorHandling::GoingDown() { return Ride(-1); }

bool ElevatorHandling::Ride(int step) {
    GameManager& gm = GameManager::Instance();
    // With three levels, going up from 2 gives 3 and going down from 0 gives -1; both are refused
    // before a flag, a sound or the door is touched.
    const int next = gm.SelectedLevel + step;
    if (next < 0 || next >= LevelCount()) return false;  // no level there: nothing changes
    touch_.Drop();  // the ride's hold takes over the tap's flags
    RateGame::HoldRoomInput();
    isLiftTapped = true;
    PropSound::Effect(openingSound);
    // The door sounds only if it really has to shut, so the state must be read before the next
    // line changes it.
    if (currentState == LiftStatus::open) PropSound::Effect(ElevatorDoor);
    CurrentState(LiftStatus::close);
    // The bar would drag the camera back to the level it was opened on.
    if (CharacterBarController* bar = CharacterBarController::instance.get())
        if (bar->isCharacterPanelOpen) bar->ClosePanel();
    // Stored before the sequence starts, because CallSplash reads its target level from here after
    // its waits.
    gm.SelectedLevel = next;
    riding_ = true;
    // The scene root stays active while the levels switch, so the ride's end always comes.
    Component* host = MainScript::instance.get();
    (host ? host : this)->StartSequence(CallSplash(this));
    return true;
}

// Static, with the lift held as a Ref, because the sequence may outlive the lift: each use after a
// wait asks the Ref again, and the level switch and the release of the input go on without it.
engine::Sequence ElevatorHandling::CallSplash(Ref<ElevatorHandling> lift) {
    co_await engine::Wait(1.0f);
    if (SplashController* splash = SplashController::instance.get()) splash->CloseSplash();
    co_await engine::Wait(0.5f);
    MainScript* root = MainScript::instance.get();
    const int level = GameManager::Instance().SelectedLevel;
    if (root && level >= 0 && level < static_cast<int>(root->MainSceneObjects.size()))
        if (GameObject* content = root->MainSceneObjects[level].get()) content->SetActive(true);
    if (ElevatorHandling* self = lift.get()) {
        GameObject* point = nullptr;
        // The rider is found by position in the tree: first guarded area, its first child as the
        // point, and that point's first child as the rider. A gap anywhere along the way means an
        // empty lift, and the ride goes on without a rider.
        if (!self->arrayOfAreaUnderConsidration.empty())
            if (engine::Collider2D* area = self->arrayOfAreaUnderConsidration[0].get())
                if (area->gameObject().childCount() > 0) point = area->gameObject().GetChild(0);
        GameObject* riderObject = point && point->childCount() > 0 ? point->GetChild(0) : nullptr;
        CharacterManager* rider = riderObject ? riderObject->GetComponent<CharacterManager>() : nullptr;
        GameObject* spot = root && level < static_cast<int>(root->LiftPlacingArea.size())
                               ? root->LiftPlacingArea[level].get()
                               : nullptr;
        if (rider && spot) {
            // The rider leaves the lift's tree before it is placed, so hiding the old level does
            // not hide it as well.
            riderObject->SetParent(nullptr);
            riderObject->SetPosition(spot->position());
            // Shutting the door locked the areas with their subtrees, so dragging has to be
            // allowed again before the rider is set down.
            MakeDraggable(*riderObject);
            rider->InteractedWith();
        }
        self->CurrentState(LiftStatus::open);
        self->isLiftTapped = false;
    }
    if (CameraController* camera = CameraController::instance.get()) camera->OnSceneChange();
    if (CharacterBarController* bar = CharacterBarController::instance.get()) bar->CalculatePositionsData();
    co_await engine::Wait(0.1f);
    if (SplashController* splash = SplashController::instance.get()) splash->OpenSplash();
    co_await engine::Wait(1.0f);
    if (root) {
        // The old level is hidden only now, 1 s after the overlay began to lift. Comparing each
        // index with SelectedLevel leaves one level active.
        for (size_t i = 0; i < root->MainSceneObjects.size(); ++i)
            if (GameObject* content = root->MainSceneObjects[i].get())
                content->SetActive(static_cast<int>(i) == GameManager::Instance().SelectedLevel);
    }
    // Cleared after the levels are switched: if hiding the old level disables this lift, OnDisable
    // still sees riding_ and does not raise ForLift early.
    if (ElevatorHandling* self = lift.get()) self->riding_ = false;
    // A lift enabled with the new level at 1.5 s waits until 3.5 s, but the ride ends at 2.6 s;
    // the count is then still 1 and false is passed.
    RateGame::ReleaseRide(waitingForPrompt == 0);
}

}  // namespace game
