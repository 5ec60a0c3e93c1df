// RenderBackend: what turns a DrawList into pixels. The SDL backend is the real
// one (src/platform/sdl); tests may install a fake. The engine reaches the
// program's backend through Current(), set by the front end at start-up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/Sprite.h"

namespace engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Draws the list (clear colour first, then the items in order) into the
    // backend's own target: a window's back buffer (shown by the front end) or a
    // surface for headless runs.
    virtual void Render(const DrawList& list) = 0;
    // The last frame drawn by Render, RGBA, rows top to bottom. False if none.
    virtual bool ReadPixels(Texture& out) = 0;
    // Draws the list into an off-screen target of list.targetWidth x
    // list.targetHeight and reads it back into out (RGBA). The own target is untouched.
    virtual bool RenderOffscreen(const DrawList& list, Texture& out) = 0;

    // PNG in memory.
    virtual bool EncodePng(const Texture& in, std::vector<uint8_t>& png) = 0;
    virtual bool DecodePng(const std::vector<uint8_t>& png, Texture& out) = 0;

    // Texture cache: rasterized pictures, kept by (picture, size bucket).
    virtual void ClearTextureCache() = 0;
    virtual void SetTextureCacheBudget(size_t bytes) = 0;

    // The program's backend; null when none (tests without drawing).
    static RenderBackend* Current();
    static void SetCurrent(RenderBackend* backend);
};

}  // namespace engine
