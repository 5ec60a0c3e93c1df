/*
 * Collects a star rating and closes the popup in one of three ways. Start fills in the texts from
 * the RateGame settings and connects the buttons; a star tap then records the rating and unlocks
 * the send button. Each closing button goes through BeginClose, which lets just the first one
 * through, and only after that are the stored choice and the store page dealt with.
 */
#include "shell/StarsPopup.h"

#include <charconv>

#include "shell/RateGame.h"
#include "shell/SaveValues.h"

namespace game {

ENGINE_DEFINE_COMPONENT(StarsPopup)

void StarsPopup::ShowLabel(engine::Text* label, const std::string& text) {
    if (!label) return;
    label->text = text;
    if (engine::GameObject* button = label->gameObject().parent()) button->SetActive(!text.empty());
}

namespace {
// Lights the stars from index 0 up to and including upTo: 2 lights three, -1 clears them all. The
// index is cast to int because an unsigned comparison would turn -1 into a huge number and light
// every star.
void FillStars(engine::GameObject* holder, int upTo) {
    if (!holder) return;
    for (size_t i = 0; i < holder->childCount(); ++i) {
        engine::GameObject* star = holder->GetChild(i);
        if (star->childCount() > 0) star->GetChild(0)->SetActive(static_cast<int>(i) <= upTo);
    }
}
}  // namespace

void StarsPopup::Start() {
    if (const RateGameSettings* s = RateGame::Instance().rateGameSettings()) {
        if (engine::Text* t = mainText.get()) t->text = s->mainText;
        ShowLabel(sendButton.get(), s->sendButton);
        ShowLabel(notNowButton.get(), s->notNowButton);
        ShowLabel(neverButton.get(), s->neverButton);
    }
    if (engine::Button* b = send.get()) {
        // Sending stays locked until a star tap has given a rating.
        b->interactable = false;
        b->onClick.AddListener(this, [this] { SendButtonClick(); });
    }
    Wire(notNowButton.get(), this, [this] { NotNowButton(); });
    Wire(neverButton.get(), this, [this] { NeverButton(); });
    if (engine::GameObject* holder = starsHolder.get())
        for (size_t i = 0; i < holder->childCount(); ++i) {
            engine::GameObject* star = holder->GetChild(i);
            if (auto* b = star->GetComponent<engine::Button>())
                b->onClick.AddListener(this, [this, name = star->name] { StarClicked(name); });
        }
    FillStars(starsHolder.get(), -1);
}

void StarsPopup::Wire(engine::Text* label, const engine::Object* owner, std::function<void()> fn) {
    engine::GameObject* button = label ? label->gameObject().parent() : nullptr;
    if (auto* b = button ? button->GetComponent<engine::Button>() : nullptr) b->onClick.AddListener(owner, std::move(fn));
}

// "Star_2" is cut at the first "_", "2" is parsed to k = 2, and three stars light up. "Star_2b" is
// ignored because parsing must reach the end of the name. FillStars goes by child order, so the
// numbers in the names must follow that order.
void StarsPopup::StarClicked(std::string starName) {
    if (closing_) return;
    const size_t cut = starName.find('_');
    if (cut == std::string::npos) return;
    int k = -1;
    const char* first = starName.data() + cut + 1;
    const char* last = starName.data() + starName.size();
    const auto [end, ec] = std::from_chars(first, last, k);
    if (ec != std::errc() || end != last || k < 0) return;
    const RateGameSettings* s = RateGame::Instance().rateGameSettings();
    rating_ = k;
    // k counts from 0 but the setting counts stars: with a minimum of 4, k = 2 means 3 stars and
    // the page stays shut, while k = 3 opens it.
    openUrl = s && k + 1 >= s->minStarsToSend;
    FillStars(starsHolder.get(), k);
    if (engine::Button* b = send.get()) b->interactable = true;
}

bool StarsPopup::BeginClose() {
    if (closing_) return false;
    closing_ = true;
    RateGame::Instance().PopupClosing(gameObject());
    return true;
}

void StarsPopup::SendButtonClick() {
    // The rating is tested first, so a press without one doesn't use up the single close.
    if (rating_ < 0 || !BeginClose()) return;
    SaveValues::SetFirstShow(2);
    if (openUrl) RateGame::Instance().OpenUrl();
}

void StarsPopup::NotNowButton() { BeginClose(); }

void StarsPopup::NeverButton() {
    if (BeginClose()) SaveValues::SetFirstShow(2);
}

}  // namespace game
