/*
 * Asks once for the advertising consent, stores the answer under "ConsentSet" and then starts
 * adverts. Accepting passes through GrownUpGate before Decide runs, while declining reaches Decide
 * directly.
 */
#include "shell/ConcentAndPolicy.h"

#include "platform/io/StoredSettings.h"
#include "shell/GrownUpGate.h"
#include "shell/MobAdsNetwork.h"
#include "shell/ShellSounds.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(ConcentAndPolicy)

namespace {
void StartAdverts() {
    if (MobAdsNetwork* ads = MobAdsNetwork::instance.get()) ads->InitializeAds();
}
}  // namespace

void ConcentAndPolicy::Start() {
    // The key's presence is tested, not its value: a stored 0 is a decision too, and the panel
    // stays away.
    const bool decided = StoredSettings::HasKey("ConsentSet");
    if (decided) StartAdverts();
    if (GameObject* p = consentPanel.get()) p->SetActive(!decided);
    // Without a panel this is false even while nothing is decided.
    panelShowing = !decided && consentPanel;
}

void ConcentAndPolicy::OnDestroy() { panelShowing = false; }

void ConcentAndPolicy::Decide(int consent) {
    StoredSettings::SetInt("ConsentSet", consent);
    if (GameObject* p = consentPanel.get()) p->SetActive(false);
    panelShowing = false;
    StartAdverts();
}

void ConcentAndPolicy::Accept() {
    ShellSounds::Click();
    GrownUpGate* gate = GrownUpGate::instance.get();
    if (!gate) return;  // no grown-up to ask here: nothing is decided
    // The gate may answer after this component is gone; the Ref is then null and the answer is
    // dropped.
    Ref<ConcentAndPolicy> self = this;
    gate->Ask([self] {
        if (ConcentAndPolicy* c = self.get()) c->Decide(1);
    });
}

void ConcentAndPolicy::Decline() {
    ShellSounds::Click();
    Decide(0);
}

void ConcentAndPolicy::ShowPrivacy() {
    ShellSounds::Click();
    if (GameObject* p = privacyPanel.get()) p->SetActive(true);
}

void ConcentAndPolicy::PrivacyOkay() {
    ShellSounds::Click();
    if (GameObject* p = privacyPanel.get()) p->SetActive(false);
}

}  // namespace game
