// ScreenRecorder: the photo camera of a room. Pressing its collider takes a
// photo of what myCamera sees and shows it in ShowHere, with a click.
//
// The photo lives only in memory: nothing is written to any file or gallery,
// and each new photo replaces (and frees) the one before, so memory stays flat
// however many photos a child takes. No photo while an item is dragged, a
// mini-game runs or an interface state (a panel) holds the screen. The press
// holds the drag and camera stop flags; its own release clears them, whatever
// else happens meanwhile, so a photo never leaves the room frozen.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiImage.h"

namespace game {

class ScreenRecorder : public engine::Component {
    ENGINE_COMPONENT(ScreenRecorder)
public:
    int captureWidth = 1018;   // photo size, pixels
    int captureHeight = 656;
    engine::Ref<engine::Camera> myCamera;   // takes the photo
    engine::Ref<engine::Image> ShowHere;    // shows it
    engine::AudioClipPtr ClickSound;        // the shutter

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(captureWidth)
            .FIELD(captureHeight)
            .FIELD(myCamera)
            .FIELD(ShowHere)
            .FIELD(ClickSound);
    }

    void Update() override;
    // A new texture with the current view of myCamera (RGB: alpha is opaque).
    std::shared_ptr<engine::Texture> GettingScreenShot();

    const std::shared_ptr<engine::Texture>& lastPhoto() const { return photoTexture; }
    bool pressed() const { return isPressed; }

private:
    void takeScreenShot();
    std::shared_ptr<engine::Texture> photoTexture;
    engine::SpritePtr temp;
    bool isPressed = false;
};

}  // namespace game
