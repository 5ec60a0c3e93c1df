// BarButtonArrow: the arrow on the character bar's button points the way the bar
// will move when it is pressed: up while the bar is closed, down while it is open.
//
// Sits on the button's object, next to its Image, and shows one of two pictures
// in that Image. It follows the scene's bar (CharacterBarController::instance):
// the picture changes when an open or a close has completed, so during the 0.8 s
// slide (when the button takes no taps) it still shows the press that started it.
// A picture left unset keeps the Image's own.
#pragma once

#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace game {

class BarButtonArrow : public engine::Component {
    ENGINE_COMPONENT(BarButtonArrow)
public:
    engine::SpritePtr openPicture;   // shown while the bar is closed: the press opens it (arrow up)
    engine::SpritePtr closePicture;  // shown while the bar is open: the press closes it (arrow down)

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(openPicture).FIELD(closePicture);
    }

    void Update() override;
};

}  // namespace game
