/*
 * Polls the scene's bar each frame and assigns the Image's sprite only when it differs from the
 * wanted picture, doing nothing without a bar, an Image or a picture.
 */
#include "items/characters/BarButtonArrow.h"

#include "items/characters/CharacterBarController.h"
#include "platform/ui/UiImage.h"

namespace game {

ENGINE_DEFINE_COMPONENT(BarButtonArrow)

void BarButtonArrow::Update() {
    const CharacterBarController* bar = CharacterBarController::instance.get();
    auto* image = GetComponent<engine::Image>();
    if (!bar || !image) return;
    const engine::SpritePtr& wanted = bar->isCharacterPanelOpen ? closePicture : openPicture;
    if (wanted && image->sprite != wanted) image->sprite = wanted;
}

}  // namespace game
