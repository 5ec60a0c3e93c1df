/*
 * Turns a text item into a texture once and copies that to the renderer on later frames. The
 * constructor starts SDL_ttf and looks for a font; if either fails, ready_ stays false and Draw
 * returns at once. Draw looks the text up in cache_, rasterizes it on a miss with a font opened
 * per pixel size, then tints, fits and places it. EndFrame advances the frame counter that stamps
 * each use and lets old textures go.
 */
#include "platform/sdl/SdlText.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/base/Log.h"

namespace engine {

std::string SdlText::FindFont() {
    namespace fs = std::filesystem;
    const char* wanted[] = {"ComicNeue-Regular.ttf", "ComicNeue-Regular.otf", "ComicNeue-Bold.ttf",
                            "ComicNeue-Bold.otf", "DejaVuSans.ttf"};
    std::error_code ec;
    // The whole tree is walked for one name before the next is tried, so a Regular face deep in
    // the tree wins over a Bold one met earlier. An error ends the walk for that name only.
    for (const char* name : wanted) {
        for (auto it = fs::recursive_directory_iterator("/usr/share/fonts", fs::directory_options::skip_permission_denied, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->path().filename() == name) return it->path().string();
    }
    return "";
}

SdlText::SdlText(SDL_Renderer* renderer) : renderer_(renderer) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Log::Warning(std::string("text: SDL_ttf did not start (") + TTF_GetError() + "); no text is drawn");
        return;
    }
    fontFile_ = FindFont();
    if (fontFile_.empty()) {
        Log::Warning("text: no font found (install fonts-comic-neue or fonts-dejavu-core); no text is drawn");
        return;
    }
    ready_ = true;
}

SdlText::~SdlText() {
    for (auto& [k, c] : cache_) SDL_DestroyTexture(c.texture);
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
}

TTF_Font* SdlText::Font(int px) {
    if (auto it = fonts_.find(px); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontFile_.c_str(), px);
    if (!f) {
        Log::Warning("text: could not open the font \"" + fontFile_ + "\": " + TTF_GetError() + "; no text is drawn");
        ready_ = false;
    }
    fonts_[px] = f;
    return f;
}

void SdlText::Draw(const DrawItem& item) {
    if (!ready_ || item.text.empty() || item.color.a <= 0) return;
    int px = std::clamp(static_cast<int>(std::lround(item.fontSize)), 4, 512);
    int wrap = std::max(0, static_cast<int>(item.rectW));
    // Colour is left out of the key: the glyphs are rasterized white and tinted at each draw, so a
    // fading text keeps one texture. Size, wrap width and alignment change the pixels and must be
    // in it.
    std::string key = std::to_string(px) + "|" + std::to_string(wrap) + "|" + std::to_string(int(item.align)) + "|" + item.text;
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        TTF_Font* f = Font(px);
        if (!f) return;
        TTF_SetFontWrappedAlign(f, item.align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                   : item.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                    : TTF_WRAPPED_ALIGN_CENTER);
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, item.text.c_str(), SDL_Color{255, 255, 255, 255},
                                                        static_cast<Uint32>(wrap));
        if (!s) return;
        Cached c;
        c.texture = SDL_CreateTextureFromSurface(renderer_, s);
        c.w = s->w;
        c.h = s->h;
        SDL_FreeSurface(s);
        if (!c.texture) return;
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        it = cache_.emplace(key, c).first;
    }
    Cached& c = it->second;
    c.lastUse = frame_;
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    SDL_SetTextureColorMod(c.texture, byte(item.color.r), byte(item.color.g), byte(item.color.b));
    SDL_SetTextureAlphaMod(c.texture, byte(item.color.a));
    // Shrinks only, keeping the proportions: a 250 x 50 texture in a 200 x 30 rectangle gets 0.8
    // from the width, then 0.6 from the height, and is drawn 150 x 30.
    float k = 1;
    if (item.rectW > 0 && c.w > item.rectW) k = std::min(k, item.rectW / c.w);
    if (item.rectH > 0 && c.h > item.rectH) k = std::min(k, item.rectH / c.h);
    float w = c.w * k, h = c.h * k;
    float x = item.align == TextAlign::Left    ? item.rectX
              : item.align == TextAlign::Right ? item.rectX + item.rectW - w
                                               : item.rectX + (item.rectW - w) / 2;
    float y = item.rectY + (item.rectH - h) / 2;
    SDL_FRect dst{x, y, w, h};
    SDL_RenderCopyF(renderer_, c.texture, nullptr, &dst);
}

void SdlText::EndFrame() {
    ++frame_;
    // Texts not drawn for a few seconds go (a counter that changes every frame leaves no trail).
    if (cache_.size() < 256) return;
    for (auto it = cache_.begin(); it != cache_.end();) {
        // An entry goes after more than 120 frames without a draw: at frame 200 one last used at
        // 79 goes, one at 80 stays.
        if (it->second.lastUse + 120 < frame_) {
            SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
