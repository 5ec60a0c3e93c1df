// YesNoPopup: the rating question with yes, no and later buttons. Any button
// closes the popup once; taps during the close animation do nothing.
#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/UiText.h"

namespace game {

class YesNoPopup : public engine::Component {
    ENGINE_COMPONENT(YesNoPopup)
public:
    engine::Ref<engine::Text> mainText;
    engine::Ref<engine::Text> yesButtonText;
    engine::Ref<engine::Text> noButtonText;
    engine::Ref<engine::Text> laterButtonText;

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(mainText).FIELD(yesButtonText).FIELD(noButtonText).FIELD(laterButtonText);
        b.METHOD(YesButtonClick);
        b.METHOD(NoButtonClick);
        b.METHOD(LaterButtonClick);
    }
    bool WantsUpdate() const override { return false; }

    void Start() override;
    void YesButtonClick();
    void NoButtonClick();
    void LaterButtonClick();

    bool closing() const { return closing_; }

private:
    bool BeginClose();
    bool closing_ = false;
};

}  // namespace game
