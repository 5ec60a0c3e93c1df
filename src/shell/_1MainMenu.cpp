/*
 * Runs the main menu: it connects the buttons, animates the play and no buttons, and opens and
 * closes the prompts. The prompts share GameManager's ForUI as a lock: an opener gives up if it's
 * taken, and the matching close handler releases it. Playing takes the same lock, waits in a
 * sequence and then hands over to the loading scene.
 */
#include "shell/_1MainMenu.h"

#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "platform/anim/Tween.h"
#include "platform/input/Input.h"
#include "platform/services/Application.h"
#include "platform/ui/RectTransform.h"
#include "shell/ConcentAndPolicy.h"
#include "shell/ExternalLinks.h"
#include "shell/GrownUpGate.h"
#include "shell/Loading.h"
#include "shell/SettingPopup.h"
#include "shell/ShellSounds.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(_1MainMenu)

namespace {
void SetActive(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get()) g->SetActive(on);
}
}  // namespace

void _1MainMenu::Start() {
    // Copied to a static so that the package name can be read without a menu instance.
    GooglePackageLoc = GooglePackage;
    GameManager& g = GameManager::Instance();
    // The flag lives in GameManager, not in the menu, so a value left set by an earlier scene
    // would block the buttons here.
    g.ForUI = false;
    Application::SetKeepScreenAwake(true);
    Input::SetMultiTouchEnabled(false);
    g.SelectedLevel = 0;
    SettingPopup::ApplyStoredVolumes();

    auto bind = [this](const Ref<Button>& button, void (_1MainMenu::*fn)()) {
        if (Button* b = button.get()) b->onClick.AddListener(this, [this, fn] { (this->*fn)(); });
    };
    bind(PlayBtn, &_1MainMenu::PlayBtnPress);
    bind(PolicyBtn, &_1MainMenu::PolicyBtnPress);
    bind(PolicyOkBtn, &_1MainMenu::PolicyOkBtnPress);
    bind(RateusBtn, &_1MainMenu::RateUs);
    bind(RateNow, &_1MainMenu::RateUsNow);
    bind(Later, &_1MainMenu::LaterRate);
    bind(YesBtn, &_1MainMenu::YesBtnPress);
    bind(NoBtn, &_1MainMenu::NoBtnPress);

    if (Button* no = NoBtn.get()) Tween::Scale(&no->gameObject(), 1.1f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    if (Button* play = PlayBtn.get()) {
        GameObject* go = &play->gameObject();
        // The tween callbacks hold Refs and check them on each use, because the button may be gone
        // by the time they run.
        Ref<GameObject> target = go;
        // Moved through its RectTransform, so the layout and the state agree every frame.
        auto* rt = go->GetComponent<RectTransform>();
        auto get = [target] { return target ? target->localPosition() : Vector3{}; };
        auto set = [target, rt = Ref<RectTransform>(rt)](Vector3 p) {
            if (GameObject* g2 = target.get()) g2->SetLocalPosition(p);
            if (RectTransform* r = rt.get()) r->SyncAnchoredPosition();
        };
        // The button slides to its place in 1 s, and only on arrival does the endless pulse
        // towards 0.6 scale begin.
        Tween::Vector(go, get, set, {26, -240, 0}, 1).OnComplete([target] {
            if (GameObject* g2 = target.get()) Tween::Scale(g2, Vector3{0.6f, 0.6f, 1}, 0.8f).SetLoops(-1, LoopType::Yoyo);
        });
    }
}

// The exit prompt takes the lock here; NoBtnPress gives it back, while YesBtnPress quits and
// leaves it set.
void _1MainMenu::Update() {
    if (!Input::backKeyUp()) return;
    GameManager& g = GameManager::Instance();
    // Nor while the advert choice waits: the exit prompt would open under it.
    if (g.ForUI || isPolicy || ConcentAndPolicy::panelShowing) return;
    g.ForUI = true;
    ShellSounds::Click();
    SetActive(ExitPopup, true);
}

void _1MainMenu::PlayBtnPress() {
    GameManager& g = GameManager::Instance();
    if (g.ForUI) return;
    // Taken before the wait starts, so a second tap during that second can't start another
    // sequence.
    g.ForUI = true;
    if (SoundManager* s = SoundManager::instance.get()) ShellSounds::Play(s->LetsPlay);
    StartSequence(forLoadingScene());
}

Sequence _1MainMenu::forLoadingScene() {
    co_await Wait(1);
    GameManager::Instance().ForUI = false;
    // The button pulses loop for ever, so they're ended here before the scene is left.
    Tween::KillAll();
    Loading::LoadingScene(1);
}

void _1MainMenu::PolicyBtnPress() {
    GameManager& g = GameManager::Instance();
    if (g.ForUI) return;
    g.ForUI = true;
    ShellSounds::Click();
    SetActive(PrivacyPopup, true);
}

void _1MainMenu::PolicyOkBtnPress() {
    GameManager::Instance().ForUI = false;
    ShellSounds::Click();
    SetActive(PrivacyPopup, false);
}

void _1MainMenu::RateUs() {
    // Like the other prompts it waits for a free menu, so Later never clears
    // the flag of another prompt still open under it.
    GameManager& g = GameManager::Instance();
    if (g.ForUI) return;
    SetActive(RateusPopup, true);
    ShellSounds::Click();
    g.ForUI = true;
}

// The rate prompt stays open and keeps ForUI while the gate handles the link; LaterRate is what
// closes it.
void _1MainMenu::RateUsNow() {
    ShellSounds::Click();
    GrownUpGate::RequestLink(ExternalLinks::StoreLink(GooglePackageLoc));
}

void _1MainMenu::LaterRate() {
    SetActive(RateusPopup, false);
    ShellSounds::Click();
    GameManager::Instance().ForUI = false;
}

void _1MainMenu::YesBtnPress() {
    ShellSounds::Click();
    Application::Quit();
}

void _1MainMenu::NoBtnPress() {
    ShellSounds::Click();
    SetActive(ExitPopup, false);
    GameManager::Instance().ForUI = false;
}

// Mind the two names: this one leads to the privacy policy, and VisitWebsitePolicy leads to the
// home page.
void _1MainMenu::VisitWebsite() {
    ShellSounds::Click();
    GrownUpGate::RequestLink(ExternalLinks::PrivacyPolicyUrl());
}

void _1MainMenu::VisitWebsitePolicy() {
    ShellSounds::Click();
    GrownUpGate::RequestLink(ExternalLinks::HomePageUrl());
}

}  // namespace game
