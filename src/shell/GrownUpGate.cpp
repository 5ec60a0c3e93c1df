/*
 * Holds back an action until a small addition has been answered by a long press. Ask stores the
 * action in pending_, shows the panel and draws a question; Update then times the press and runs
 * the action, draws a new question or starts the count again. Close drops the action without
 * running it.
 */
#include "shell/GrownUpGate.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/scene/Time.h"
#include "platform/services/Application.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(GrownUpGate)

void GrownUpGate::Awake() { instance = this; }

void GrownUpGate::Start() {
    if (closeButton) closeButton->onClick.AddListener(this, [this] { Close(); });
    // Ask may have run before Start; hiding the panel then would leave its question unseen.
    if (gatePanel && !pending_) gatePanel->SetActive(false);
}

bool GrownUpGate::RequestLink(const std::string& url) {
    if (url.empty()) return false;
    GrownUpGate* gate = instance.get();
    if (!gate) {
        Log::Warning("link out refused: no grown-up gate in this scene (" + url + ")");
        return false;
    }
    gate->Ask([url] { Application::OpenURL(url); });
    return true;
}

bool GrownUpGate::isOpen() const { return pending_ && gatePanel && gatePanel->activeInHierarchy(); }

void GrownUpGate::Ask(std::function<void()> onPassed) {
    pending_ = std::move(onPassed);
    if (gatePanel) gatePanel->SetActive(true);
    NewQuestion();
}

void GrownUpGate::Close() {
    pending_ = nullptr;
    heldIndex_ = -1;
    held_ = 0;
    if (gatePanel) gatePanel->SetActive(false);
}

void GrownUpGate::NewQuestion() {
    heldIndex_ = -1;
    held_ = 0;
    const int a = Random::Range(3, 10), b = Random::Range(3, 10);
    const int sum = a + b;
    if (questionText) questionText->text = std::to_string(a) + " + " + std::to_string(b);
    const int n = static_cast<int>(std::min(answerButtons.size(), answerTexts.size()));
    if (n == 0) {
        correct_ = -1;
        return;
    }
    correct_ = Random::Range(0, n);
    // Wrong answers near the right one, all different, none below 1; the spread grows with the
    // number of answers, so there are always enough values to draw from.
    const int spread = 5 + n;
    // With four answers the spread is 9: around 13 that gives 4 to 22, and around 6 the lower
    // limit leaves 1 to 15, so three different wrong values can be found.
    std::vector<int> used{sum};
    for (int i = 0; i < n; ++i) {
        int value = sum;
        if (i != correct_) {
            do value = sum + Random::Range(-spread, spread + 1);
            while (value < 1 || std::find(used.begin(), used.end(), value) != used.end());
            used.push_back(value);
        }
        if (Text* t = answerTexts[static_cast<size_t>(i)].get()) t->text = std::to_string(value);
    }
}

void GrownUpGate::Update() {
    if (!isOpen()) return;
    int pressed = -1;
    for (size_t i = 0; i < answerButtons.size(); ++i)
        if (Button* button = answerButtons[i].get(); button && button->isPressed()) pressed = static_cast<int>(i);
    if (pressed < 0 || pressed != heldIndex_) {
        // A release (or a slide to another answer) before the time is up opens nothing.
        heldIndex_ = pressed;
        held_ = 0;
        return;
    }
    held_ += Time::unscaledDeltaTime();
    if (held_ < holdSeconds) return;
    if (pressed != correct_) {
        // This also clears heldIndex_, so a finger still down must hold for the full time again on
        // the new sum.
        NewQuestion();
        return;
    }
    // The action is taken out first because Close empties pending_, and it runs last so that it
    // may call Ask again without Close wiping the new request.
    std::function<void()> action = std::move(pending_);
    Close();
    if (action) action();
}

}  // namespace game
