/*
 * Runs the open and shut cycle of the machine. A tap goes from OnTouchBegin to CurrentState, which
 * swaps the pictures through OpenTheLocker or CloseTheLocker. Closing locks the areas and starts
 * the wash at once, while opening leaves the release and the end of the wash to a delayed
 * UnlockObjects. The firstTime flag separates the setup close made by Start from the later ones.
 */
#include "props/WashingMachine.h"

#include "core/SoundManager.h"
#include "props/ContainerLock.h"

namespace game {

ENGINE_DEFINE_COMPONENT(WashingMachine)

using engine::Bounds;
using engine::GameObject;
using engine::Ref;
using engine::Vector3;

namespace {
constexpr float kReleaseDelay = 0.1f;
// Invoke and CancelInvoke find the pending release by this name, so both must use the same one.
const char* const kRelease = "UnlockObjects";

void PlayEffect(const engine::AudioClipPtr& clip) {
    if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlayEffect(clip);
}
}  // namespace

void WashingMachine::OnEnable() {
    // A machine that does not work independently hears no taps and changes state only when other
    // code calls it.
    if (isWorkingIndependently) touch_.Listen(this, [this](Vector3 p) { OnTouchBegin(p); }, [this] { OnTouchEnded(); });
    if (!TappedOnce) return;
    if (currentState == MachineState::close) StartWash();
    else StopWash();
}

void WashingMachine::OnDisable() { touch_.StopListening(this); }

void WashingMachine::Start() {
    // Must be false before the CloseTheLocker call below, which would otherwise play the closing
    // sound and start a wash during setup.
    firstTime = false;
    openStateBound.assign(OpenStateImage.size(), Bounds{});
    if (auto* source = GetComponent<engine::AudioSource>()) {
        mySource = source;
        source->clip = WashingWorkingSound;
    }
    // Measured once, before CloseTheLocker hides these pictures. Taps are tested against the
    // stored boxes, so a picture moved later keeps its old tap area.
    for (size_t i = 0; i < OpenStateImage.size(); ++i)
        openStateBound[i] = ContainerTouch::PictureBounds(OpenStateImage[i].get(), isColliderBased);
    closeStateBound = ContainerTouch::PictureBounds(CloseStateImage.get(), isColliderBased);
    currentState = MachineState::close;
    CloseTheLocker();
}

void WashingMachine::CurrentState(MachineState value) {
    currentState = value;
    if (value == MachineState::close) CloseTheLocker();
    else OpenTheLocker();
}

void WashingMachine::OpenTheLocker() {
    PlayEffect(openingSound);
    if (GameObject* closed = CloseStateImage.get()) closed->SetActive(false);
    for (const Ref<GameObject>& open : OpenStateImage)
        if (GameObject* go = open.get()) go->SetActive(true);
    Invoke(kRelease, kReleaseDelay, [this] { UnlockObjects(); });
}

void WashingMachine::CloseTheLocker() {
    // Tested before LockObjects, which sets the flag on the first close; in the other order the
    // setup close would be heard.
    if (firstTime) PlayEffect(closingSound);
    // A quick close: the open's release (which would also stop this wash) must not follow.
    CancelInvoke(kRelease);
    LockObjects();
    for (const Ref<GameObject>& open : OpenStateImage)
        if (GameObject* go = open.get()) go->SetActive(false);
    if (GameObject* closed = CloseStateImage.get()) closed->SetActive(true);
}

void WashingMachine::LockObjects() {
    ContainerLock::Lock(arrayOfAreaUnderConsidration, {.subtree = false, .hide = isToHideAlsoWhenClosed});
    // The first call only sets the flag and each later one starts a wash: the close in Start is
    // idle, the player's first close washes.
    if (firstTime) StartWash();
    else firstTime = true;
}

void WashingMachine::UnlockObjects() {
    if (firstTime) StopWash();
    else firstTime = true;
    ContainerLock::Release(arrayOfAreaUnderConsidration, {.subtree = false, .hide = isToHideAlsoWhenClosed});
}

void WashingMachine::PlayState(const engine::AnimationClipPtr& clip) {
    engine::Animator* animator = AnimationToPlay.get();
    if (animator && clip) animator->Play(clip->name);
}

// Each part is optional; washing_ becomes true even if no animator, particles or source is
// assigned.
void WashingMachine::StartWash() {
    PlayState(clipsOnClose);
    if (engine::ParticleSystem* soap = Soap.get()) soap->Play();
    if (engine::ParticleSystem* water = Water.get()) water->Play();
    if (engine::AudioSource* source = mySource.get()) source->Play();
    washing_ = true;
}

void WashingMachine::StopWash() {
    PlayState(clipsOnOpen);
    if (engine::ParticleSystem* soap = Soap.get()) soap->Stop();
    if (engine::ParticleSystem* water = Water.get()) water->Stop();
    if (engine::AudioSource* source = mySource.get()) source->Stop();
    washing_ = false;
}

void WashingMachine::OnTouchBegin(Vector3 screenPosition) {
    Vector3 p;
    if (!ContainerTouch::TapPoint(screenPosition, p)) return;
    // One branch, chosen by the state at the start of the tap.
    if (currentState == MachineState::close) {
        if (!closeStateBound.Contains(p)) return;
        touch_.Claim(false);
        CurrentState(MachineState::open);
        return;
    }
    // A hit on one open picture is enough. With no open pictures the list is empty, and a tap
    // cannot shut the machine.
    bool hit = false;
    for (const Bounds& b : openStateBound) hit = hit || b.Contains(p);
    if (!hit) return;
    touch_.Claim(false);
    CurrentState(MachineState::close);
    // Set only by a closing tap; until then OnEnable neither starts nor stops a wash.
    TappedOnce = true;
}

void WashingMachine::OnTouchEnded() { touch_.TouchEnded(); }

}  // namespace game
