// GrownUpGate: what stands between a child and any page outside the game.
//
// A panel asks a small sum ("6 + 7") and shows four answers written as digits.
// The right answer must be held down for holdSeconds (real time, so it works
// under a paused room); taps, or holding a wrong answer, open nothing (a wrong
// answer held to the end brings a new sum). Only then runs what was asked —
// for links, Application::OpenURL, which itself only opens an https address on
// the allow-list (ExternalLinks).
//
// One gate per scene that links out; without one every link is refused.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiText.h"
#include "shell/ExternalLinks.h"

namespace game {

class GrownUpGate : public engine::Component {
    ENGINE_COMPONENT(GrownUpGate)
public:
    static inline engine::Ref<GrownUpGate> instance;
    engine::Ref<engine::GameObject> gatePanel;            // shown while the gate asks
    engine::Ref<engine::Text> questionText;               // the sum
    std::vector<engine::Ref<engine::Button>> answerButtons;  // one of them carries the answer
    std::vector<engine::Ref<engine::Text>> answerTexts;   // the digits on the answers, same order
    engine::Ref<engine::Button> closeButton;              // gives up
    float holdSeconds = 3;                                // how long the answer must be held

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(gatePanel)
            .FIELD(questionText)
            .FIELD(answerButtons)
            .FIELD(answerTexts)
            .FIELD(closeButton)
            .FIELD(holdSeconds);
        b.Method("Close", &T::Close);
        // The allow-list of links out (read once, shared with the application) goes with the gate.
        b.ResetStatic(&T::instance).ResetWith(&ExternalLinks::ResetForTests);
    }

    // Asks the scene's gate to open url once a grown-up answers; false (and
    // nothing opens, now or later) when the scene has no gate or url is empty.
    static bool RequestLink(const std::string& url);

    // Shows a new sum; onPassed runs once, when the answer has been held.
    void Ask(std::function<void()> onPassed);
    void Close();
    bool isOpen() const;
    int correctAnswerIndex() const { return correct_; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void NewQuestion();
    std::function<void()> pending_;
    int correct_ = -1;
    int heldIndex_ = -1;
    float held_ = 0;
};

}  // namespace game
