// SdlPng: PNG files and PNG bytes for screenshots and photos, through SDL2_image.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"

namespace engine {

class SdlPng {
public:
    static bool Save(const Texture& image, const std::string& path);
    static bool Load(const std::string& path, Texture& out);
    static bool Encode(const Texture& image, std::vector<uint8_t>& png);
    static bool Decode(const std::vector<uint8_t>& png, Texture& out);
    // A surface copy of the pixels (caller frees it), and back.
    static SDL_Surface* ToSurface(const Texture& image);
    static bool FromSurface(SDL_Surface* surface, Texture& out);
};

}  // namespace engine
