// StarsPopup: the rating popup with five stars and the send, not-now and
// never buttons. The stars are the children of starsHolder, named "Star_0" to
// "Star_4"; each one's first child is its filled picture. Any button closes
// the popup once: taps during the close animation do nothing.
#pragma once

#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiText.h"

namespace game {

class StarsPopup : public engine::Component {
    ENGINE_COMPONENT(StarsPopup)
public:
    engine::Ref<engine::Text> mainText;
    engine::Ref<engine::Text> sendButton;
    engine::Ref<engine::Text> notNowButton;
    engine::Ref<engine::Text> neverButton;
    engine::Ref<engine::GameObject> starsHolder;
    engine::Ref<engine::Button> send;
    bool openUrl = false;

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(mainText).FIELD(sendButton).FIELD(notNowButton).FIELD(neverButton).FIELD(starsHolder).FIELD(send);
        b.METHOD(StarClicked);
        b.METHOD(SendButtonClick);
        b.METHOD(NotNowButton);
        b.METHOD(NeverButton);
    }
    bool WantsUpdate() const override { return false; }

    void Start() override;
    // The star named starName ("Star_2": the third) was tapped; a name without a
    // whole number after "_" is ignored.
    void StarClicked(std::string starName);
    void SendButtonClick();
    void NotNowButton();
    void NeverButton();

    // Shows text on a button's label, or hides the button (the label's parent) when there is none.
    static void ShowLabel(engine::Text* label, const std::string& text);
    // Binds the button a label sits on (the label's parent) to fn.
    static void Wire(engine::Text* label, const engine::Object* owner, std::function<void()> fn);

    int rating() const { return rating_; }
    bool closing() const { return closing_; }

private:
    bool BeginClose();
    int rating_ = -1;
    bool closing_ = false;
};

}  // namespace game
