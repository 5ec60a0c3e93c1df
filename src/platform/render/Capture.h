// Capture: photos of what a camera sees, held in memory.
//
// The camera's view is built into a DrawList of the photo's size here; the
// backend draws it off-screen and returns the pixels. PNG encoding and decoding
// go through the backend too. Without a backend (tests, a failed start) a photo
// is the camera's background colour, with one warning.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/Sprite.h"

namespace engine {

class Camera;

class Capture {
public:
    // A new texture of width x height (RGBA) with what the camera sees at that size.
    // The camera's own render target size is restored afterwards.
    static std::shared_ptr<Texture> RenderCamera(Camera& camera, int width, int height);
    static bool EncodePng(const Texture& in, std::vector<uint8_t>& png);
    static bool DecodePng(const std::vector<uint8_t>& png, Texture& out);
    // Encodes the texture as PNG and decodes it back into itself (bumping its version).
    static bool PngRoundTrip(Texture& texture);
};

}  // namespace engine
