// SdlRenderBackend: draws DrawLists with an SDL_Renderer (SDL_RenderGeometry for
// the triangles, so projected and sliced pictures are exact).
//
// Two ways to make one: on a window's renderer (the program; the front end calls
// Present after Render), or headless on a software renderer drawing into a
// surface of the list's size (screenshots and end-to-end tests; no window).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderBackend.h"

// SDL's types, declared only: this header does not pull SDL into its includers.
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Vertex;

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
};

}  // namespace engine
