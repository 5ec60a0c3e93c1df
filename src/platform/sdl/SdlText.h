// SdlText: UI text through SDL2_ttf, in Comic Neue (fonts-comic-neue), else
// DejaVu Sans (fonts-dejavu-core), else no text with one warning.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <unordered_map>

#include "platform/render/DrawList.h"

namespace engine {

class SdlText {
public:
    explicit SdlText(SDL_Renderer* renderer);
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    // Draws a text item inside its rectangle: wrapped to its width, centred
    // vertically, aligned as asked, shrunk to fit if it is still too large.
    void Draw(const DrawItem& item);
    void EndFrame();
    // The font file used, "" if none was found.
    static std::string FindFont();

private:
    TTF_Font* Font(int pixelSize);
    struct Cached {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint64_t lastUse = 0;
    };
    SDL_Renderer* renderer_;
    std::string fontFile_;
    bool ready_ = false;
    std::unordered_map<int, TTF_Font*> fonts_;
    std::unordered_map<std::string, Cached> cache_;
    uint64_t frame_ = 1;
};

}  // namespace engine
