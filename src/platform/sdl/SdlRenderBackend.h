// SdlRenderBackend: draws DrawLists with an SDL_Renderer (SDL_RenderGeometry for
// the triangles, so projected and sliced pictures are exact).
//
// Two ways to make one: on a window's renderer (the program; the front end calls
// Present after Render), or headless on a software renderer drawing into a
// surface of the list's size (screenshots and end-to-end tests; no window).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderBackend.h"

// SDL's types, declared only: this header does not pull SDL into its includers.
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Vertex;
struct SDL_Window;

namespace engine {

class SdlText;
class SdlTextureCache;

class SdlRenderBackend : public RenderBackend {
public:
    // Draws with a renderer owned by the caller (a window's).
    explicit SdlRenderBackend(SDL_Renderer* renderer);
    // A software renderer on its own surface of width x height; the surface
    // follows the size of the lists it renders. Null (with an error logged) on failure.
    static std::unique_ptr<SdlRenderBackend> CreateHeadless(int width, int height);
    ~SdlRenderBackend() override;

    // Headless only: the target stays windowWidth x windowHeight, and lists of another
    // size (the game laid out at a supported shape, Screen::Fit) are drawn scaled into
    // it, centred, with black bars.
    void Letterbox(int windowWidth, int windowHeight);
    void Render(const DrawList& list) override;
    // Shows the frame in the window (does nothing headless). Read pixels before it.
    void Present();
    bool ReadPixels(Texture& out) override;
    bool RenderOffscreen(const DrawList& list, Texture& out) override;
    bool EncodePng(const Texture& in, std::vector<uint8_t>& png) override;
    bool DecodePng(const std::vector<uint8_t>& png, Texture& out) override;
    void ClearTextureCache() override;
    void SetTextureCacheBudget(size_t bytes) override;
    // Pictures hidden under a full-screen opaque item are loaded on a worker thread
    // meanwhile (the window); off, they are made when first seen (headless runs).
    void SetBackgroundLoading(bool on);
    // Uploads what the worker has made; call every frame, drawn or not (Render does it too).
    void CollectLoaded();
    // A window drawn by SDL's software renderer keeps its pixels between frames:
    // a frame then redraws (and shows) only the box around what changed since the
    // last one (the items whose triangles, picture, colour or text differ, where
    // they were and where they are), when that is under a third of the window.
    // Does nothing for another renderer; headless (window null) it redraws the
    // surface the same way. RedrawAll: the next frame is drawn whole
    // (the window was exposed, resized or shown again).
    void SetPartialRedraw(SDL_Window* window);
    void RedrawAll() { partialValid_ = false; }
    // The box the last Render drew (x, y, w, h); the whole target when it drew all.
    void LastDrawnBox(int& x, int& y, int& w, int& h) const;

    // The last frame as a PNG file.
    bool SavePng(const std::string& path);
    SDL_Renderer* renderer() const { return renderer_; }
    SdlTextureCache& textures() { return *textures_; }

private:
    SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface);
    bool EnsureSurface(int width, int height);
    // Lists of another size than the target are drawn scaled into it, centred, as
    // Screen::LetterboxFor says (the window's run and the headless Letterbox alike).
    void FitListToTarget(int listWidth, int listHeight);
    // bars: the target shows the list letterboxed (black around the list's picture).
    void DrawItems(const DrawList& list, bool bars);
    // The item's triangles (clipped_, whose first `kept` vertices are the item's own)
    // made safe and close to the whole draw for SDL's software rasterizer.
    void KeepWithinSoftwareLimits(SDL_Texture* texture, size_t kept);

    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;  // SDL's own CPU rasterizer (headless, or the window's software choice)
    SDL_Surface* surface_ = nullptr;  // headless only (owned, with the renderer)
    bool ownsRenderer_ = false;
    int windowWidth_ = 0, windowHeight_ = 0;  // Letterbox; 0: follow the lists' size
    std::unique_ptr<SdlTextureCache> textures_;
    std::unique_ptr<SdlText> text_;
    std::vector<SDL_Vertex> vertices_;  // reused every item
    std::vector<DrawVertex> clipped_;   // an item's triangles cut to the target, reused
    std::vector<int> clippedIndices_;
    std::vector<DrawVertex> unshared_;  // KeepWithinSoftwareLimits' scratch, reused
    bool hasFrame_ = false;
    bool boxed_ = false;  // the last Render drew letterboxed

    // Partial redraw (SetPartialRedraw): what the last frame drew, item by item.
    struct DrawnItem {
        float x0, y0, x1, y1;  // the pixels it may touch
        uint64_t signature;    // everything that decides its pixels
        bool text;
    };
    // The box to redraw for `list` (false: draw it all), and remembers the list.
    bool ChangedBox(const DrawList& list, int width, int height, int box[4]);
    bool partial_ = false;
    SDL_Window* partialWindow_ = nullptr;
    bool partialValid_ = false;
    bool partialFrame_ = false;  // the last Render drew only box_
    int box_[4] = {0, 0, 0, 0};
    std::vector<DrawnItem> drawn_;
    uint64_t drawnClear_ = 0;
};

}  // namespace engine
