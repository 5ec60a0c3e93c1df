/*
 * Asks a rating question and carries out the answer, using StarsPopup's helpers to fill and
 * connect its buttons. All three answers pass through BeginClose, so only the first tap counts;
 * yes and no also store the choice, and yes then opens the page.
 */
#include "shell/YesNoPopup.h"

#include "shell/RateGame.h"
#include "shell/SaveValues.h"
#include "shell/StarsPopup.h"

namespace game {

ENGINE_DEFINE_COMPONENT(YesNoPopup)

void YesNoPopup::Start() {
    const RateGameSettings* s = RateGame::Instance().rateGameSettings();
    // Without settings the authored texts stay and no button gets a handler here.
    if (!s) return;
    if (engine::Text* t = mainText.get()) t->text = s->mainText;
    StarsPopup::ShowLabel(yesButtonText.get(), s->yesButton);
    StarsPopup::ShowLabel(noButtonText.get(), s->noButton);
    StarsPopup::ShowLabel(laterButtonText.get(), s->laterButton);
    StarsPopup::Wire(yesButtonText.get(), this, [this] { YesButtonClick(); });
    StarsPopup::Wire(noButtonText.get(), this, [this] { NoButtonClick(); });
    StarsPopup::Wire(laterButtonText.get(), this, [this] { LaterButtonClick(); });
}

bool YesNoPopup::BeginClose() {
    if (closing_) return false;
    closing_ = true;
    RateGame::Instance().PopupClosing(gameObject());
    return true;
}

void YesNoPopup::YesButtonClick() {
    if (!BeginClose()) return;
    SaveValues::SetFirstShow(2);
    RateGame::Instance().OpenUrl();
}

void YesNoPopup::NoButtonClick() {
    if (BeginClose()) SaveValues::SetFirstShow(2);
}

// Nothing is stored, so the saved first-show value stays as it was, unlike after yes or no.
void YesNoPopup::LaterButtonClick() { BeginClose(); }

}  // namespace game
