/*
 * Shows or hides the notice according to the stored "PolicyOff" value, and starts adverts once it
 * has been accepted.
 */
#include "shell/AdsConsent.h"

#include "platform/io/StoredSettings.h"
#include "shell/MobAdsNetwork.h"
#include "shell/_1MainMenu.h"

namespace game {

using engine::StoredSettings;

ENGINE_DEFINE_COMPONENT(AdsConsent)

namespace {
void StartAdverts() {
    if (MobAdsNetwork* ads = MobAdsNetwork::instance.get()) ads->InitializeAds();
}
}  // namespace

void AdsConsent::Start() {
    if (engine::Button* b = PolicyButton.get()) b->onClick.AddListener(this, [this] { ButtonTapped(); });
    // A missing key reads as 0, so a first run keeps the notice up.
    if (StoredSettings::GetInt("PolicyOff", 0) == 100) {
        gameObject().SetActive(false);
        StartAdverts();
        _1MainMenu::isPolicy = false;
    } else {
        _1MainMenu::isPolicy = true;
    }
}

void AdsConsent::ButtonTapped() {
    // After the first tap 100 is stored, so a repeated call ends here and does not start adverts
    // again.
    if (StoredSettings::GetInt("PolicyOff", 0) != 0) return;
    StoredSettings::SetInt("PolicyOff", 100);
    gameObject().SetActive(false);
    _1MainMenu::isPolicy = false;
    StartAdverts();
}

}  // namespace game
