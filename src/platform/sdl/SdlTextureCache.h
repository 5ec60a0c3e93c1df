// SdlTextureCache: the pictures of sprites as SDL textures of one renderer.
//
// SVG pictures are rasterized at the size the screen draws them, so they stay
// crisp and no pixel is made that is not drawn. Entries are kept per size bucket
// (steps of 2^(1/4)): a draw at another size in the same bucket reuses the
// entry when it is no larger, and a larger one makes it again once at the
// bucket's top size, so a tween of the scale does not rasterize every frame; PNG pictures load once at their own size;
// run-time textures upload from their pixels and again when their version
// changes. A missing or broken picture logs one error naming the file and draws
// a magenta checker. Entries unused for a while go when the budget is exceeded.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/Sprite.h"

namespace engine {

class SdlTextureCache {
public:
    explicit SdlTextureCache(SDL_Renderer* renderer);
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // The texture to draw the sprite's whole picture at about rasterWidth x
    // rasterHeight target pixels. Never null while the renderer works (the placeholder).
    // *opaque (if given) says whether every pixel of it is fully opaque (found once,
    // when the texture is made), so it may be drawn without blending.
    SDL_Texture* Get(const Sprite& sprite, int rasterWidth, int rasterHeight, bool* opaque = nullptr);
    // Whether every pixel of the surface has full alpha (a format without alpha: yes).
    static bool IsOpaque(SDL_Surface* s);
    // Marks the end of a frame (for the least-recently-used eviction).
    void EndFrame();
    void Clear();
    void SetBudget(size_t bytes) { budget_ = bytes; }
    size_t bytes() const { return bytes_; }
    size_t size() const { return entries_.size() + runtime_.size(); }

    // The bucketed raster size for a picture of pw x ph drawn at rw x rh (at most 4096 a side).
    static void BucketSize(int pw, int ph, int rw, int rh, int& outW, int& outH);
    // The raster size of the same picture at exactly its drawn size (its aspect kept,
    // at most 4096 a side); never larger than BucketSize.
    static void DrawnSize(int pw, int ph, int rw, int rh, int& outW, int& outH);

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        size_t bytes = 0;
        uint64_t lastUse = 0;
        bool opaque = false;
        int width = 0, height = 0;  // the raster's size
    };
    struct RuntimeEntry {
        std::weak_ptr<Texture> source;
        uint64_t version = 0;
        Entry e;
    };
    SDL_Texture* Placeholder();
    SDL_Texture* FromSurface(SDL_Surface* s);
    // The SVG's bytes rasterized at w x h as an RGBA32 surface, from the disk cache when it has them.
    static SDL_Surface* RasterizeSvg(const std::string& svg, int w, int h);
    SDL_Texture* Runtime(const Sprite& sprite, bool* opaque);
    void Evict();

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<const Texture*, RuntimeEntry> runtime_;
    std::unordered_map<std::string, bool> failed_;  // pictures that could not be read (logged once)
    SDL_Texture* placeholder_ = nullptr;
    size_t bytes_ = 0;
    size_t budget_ = size_t(384) << 20;
    uint64_t frame_ = 1;
};

}  // namespace engine
