// AdsConsent: the first-run privacy notice over the menu. Until its button is
// tapped (stored "PolicyOff" = 100) no advert is ever asked for and the menu
// ignores the back key (_1MainMenu::isPolicy); afterwards the notice never
// shows again and adverts start on every menu start.
//
// It never writes "ConsentSet": the advertising consent is the grown-up's own
// decision (ConcentAndPolicy); without it every request is non-personalised.
#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/Button.h"

namespace game {

class AdsConsent : public engine::Component {
    ENGINE_COMPONENT(AdsConsent)
public:
    engine::Ref<engine::Button> PolicyButton;  // the notice's accept button

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(PolicyButton);
        b.Method("ButtonTapped", &T::ButtonTapped);
    }
    void Start() override;
    bool WantsUpdate() const override { return false; }
    void ButtonTapped();
};

}  // namespace game
