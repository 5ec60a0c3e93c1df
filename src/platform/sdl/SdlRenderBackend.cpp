#include "platform/sdl/SdlRenderBackend.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/sdl/SdlPng.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlTextureCache.h"

#include <SDL.h>

namespace engine {

namespace {
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// An upright quad at full alpha over the whole width x height target (its picture, if any, judged by the caller).
bool CoversTarget(const DrawItem& it, float width, float height) {
    if (it.kind != DrawItem::Kind::Triangles || it.vertices.size() != 4 || it.indices.size() != 6) return false;
    float x0 = it.vertices[0].position.x, x1 = x0, y0 = it.vertices[0].position.y, y1 = y0;
    for (const DrawVertex& v : it.vertices) {
        if (Byte(v.color.a) != 255) return false;
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    if (!(x0 <= 0 && y0 <= 0 && x1 >= width && y1 >= height)) return false;
    int corners = 0;  // each vertex on its own corner of the box: upright, not a turned or bent quad
    for (const DrawVertex& v : it.vertices) {
        const bool left = v.position.x == x0, right = v.position.x == x1, top = v.position.y == y0,
                   bottom = v.position.y == y1;
        if (!((left || right) && (top || bottom))) return false;
        corners |= 1 << ((right ? 1 : 0) + (bottom ? 2 : 0));
    }
    return corners == 15;
}
}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer) : renderer_(renderer) {
    textures_ = std::make_unique<SdlTextureCache>(renderer_);
    text_ = std::make_unique<SdlText>(renderer_);
}

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface)
    : SdlRenderBackend(renderer) {
    surface_ = surface;
    ownsRenderer_ = true;
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateHeadless(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                    SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = s ? SDL_CreateSoftwareRenderer(s) : nullptr;
    if (!r) {
        Log::Error(std::string("drawing: could not make a software renderer: ") + SDL_GetError());
        if (s) SDL_FreeSurface(s);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(r, s));
}

void SdlRenderBackend::ClearTextureCache() { textures_->Clear(); }

void SdlRenderBackend::SetTextureCacheBudget(size_t bytes) { textures_->SetBudget(bytes); }

void SdlRenderBackend::SetBackgroundLoading(bool on) { textures_->SetBackgroundLoading(on); }

void SdlRenderBackend::CollectLoaded() { textures_->CollectReady(); }

SdlRenderBackend::~SdlRenderBackend() {
    if (RenderBackend::Current() == this) RenderBackend::SetCurrent(nullptr);
    text_.reset();
    textures_.reset();
    if (ownsRenderer_) {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
}

bool SdlRenderBackend::EnsureSurface(int width, int height) {
    if (!surface_ || width <= 0 || height <= 0) return true;
    if (surface_->w == width && surface_->h == height) return true;
    // A new size: a new surface and renderer (textures belong to the old renderer).
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = s ? SDL_CreateSoftwareRenderer(s) : nullptr;
    if (!r) {
        if (s) SDL_FreeSurface(s);
        Log::Error(std::string("drawing: could not resize the headless target: ") + SDL_GetError());
        return false;
    }
    text_.reset();
    textures_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    renderer_ = r;
    surface_ = s;
    textures_ = std::make_unique<SdlTextureCache>(renderer_);
    text_ = std::make_unique<SdlText>(renderer_);
    return true;
}

void SdlRenderBackend::DrawItems(const DrawList& list) {
    const Color& c = list.clearColor;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    int logicalW = 0, logicalH = 0;
    SDL_RenderGetLogicalSize(renderer_, &logicalW, &logicalH);
    if (logicalW > 0) {
        // Letterboxed: black bars (a clear ignores the viewport), the room's colour inside.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
        SDL_RenderFillRect(renderer_, nullptr);
    } else {
        SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
        SDL_RenderClear(renderer_);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The list's coordinates are target pixels; without a target size, the renderer's.
    int width = list.targetWidth, height = list.targetHeight;
    if (width <= 0 || height <= 0) SDL_GetRendererOutputSize(renderer_, &width, &height);
    textures_->CollectReady();
    // What lies under the last item that hides the whole target (the opening cover,
    // a full-screen opaque picture) cannot be seen: not drawn, and its pictures are
    // only asked for ahead (loaded in the background where that is on).
    size_t first = 0;
    for (size_t i = list.items.size(); i-- > 0;) {
        const DrawItem& it = list.items[i];
        if (CoversTarget(it, static_cast<float>(width), static_cast<float>(height)) &&
            (!it.sprite || textures_->KnownOpaque(*it.sprite, it.rasterWidth, it.rasterHeight))) {
            first = i;
            break;
        }
    }
    for (size_t i = 0; i < first; ++i)
        if (const DrawItem& it = list.items[i]; it.sprite) textures_->Prefetch(*it.sprite, it.rasterWidth, it.rasterHeight);
    for (size_t i = first; i < list.items.size(); ++i) {
        const DrawItem& it = list.items[i];
        if (it.kind == DrawItem::Kind::Text) {
            text_->Draw(it);
            continue;
        }
        if (it.vertices.empty() || it.indices.empty()) continue;
        // Only what is on the target reaches SDL (a sprite at scale 300 is a few triangles here).
        DrawList::ClipTriangles(it, static_cast<float>(width), static_cast<float>(height), clipped_, clippedIndices_);
        if (clippedIndices_.empty()) continue;
        bool opaque = false;
        SDL_Texture* tex = it.sprite ? textures_->Get(*it.sprite, it.rasterWidth, it.rasterHeight, &opaque) : nullptr;
        vertices_.resize(clipped_.size());
        for (size_t i = 0; i < clipped_.size(); ++i) {
            const DrawVertex& v = clipped_[i];
            vertices_[i].position = {v.position.x, v.position.y};
            vertices_[i].tex_coord = {v.uv.x, v.uv.y};
            vertices_[i].color = {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)};
            opaque = opaque && vertices_[i].color.a == 255;
        }
        // An opaque picture drawn at full alpha covers what is under it: copied, not blended.
        if (tex) SDL_SetTextureBlendMode(tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        if (SDL_RenderGeometry(renderer_, tex, vertices_.data(), static_cast<int>(vertices_.size()),
                               clippedIndices_.data(), static_cast<int>(clippedIndices_.size())) != 0) {
            static bool warned = false;
            if (!warned) Log::Error(std::string("drawing: SDL_RenderGeometry failed: ") + SDL_GetError());
            warned = true;
        }
    }
    textures_->EndFrame();
    text_->EndFrame();
}

void SdlRenderBackend::Letterbox(int windowWidth, int windowHeight) {
    windowWidth_ = windowWidth;
    windowHeight_ = windowHeight;
}

void SdlRenderBackend::Render(const DrawList& list) {
    if (windowWidth_ > 0 && windowHeight_ > 0) {
        // The surface is the window; the game's picture is scaled into it with bars.
        if (!EnsureSurface(windowWidth_, windowHeight_)) return;
        bool boxed = list.targetWidth != windowWidth_ || list.targetHeight != windowHeight_;
        SDL_RenderSetLogicalSize(renderer_, boxed ? list.targetWidth : 0, boxed ? list.targetHeight : 0);
    } else if (!EnsureSurface(list.targetWidth, list.targetHeight)) {
        return;
    }
    DrawItems(list);
    hasFrame_ = true;
}

void SdlRenderBackend::Present() {
    if (!surface_) SDL_RenderPresent(renderer_);
}

bool SdlRenderBackend::ReadPixels(Texture& out) {
    if (!hasFrame_) return false;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    out.width = w;
    out.height = h;
    out.rgba.resize(static_cast<size_t>(w) * h * 4);
    // The whole target, bars included: a logical size would narrow the read to the viewport.
    int logicalW = 0, logicalH = 0;
    SDL_RenderGetLogicalSize(renderer_, &logicalW, &logicalH);
    if (logicalW > 0) SDL_RenderSetLogicalSize(renderer_, 0, 0);
    int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4);
    if (logicalW > 0) SDL_RenderSetLogicalSize(renderer_, logicalW, logicalH);
    if (read != 0) return false;
    ++out.version;
    return true;
}

bool SdlRenderBackend::RenderOffscreen(const DrawList& list, Texture& out) {
    int w = std::max(1, list.targetWidth), h = std::max(1, list.targetHeight);
    SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) {
        Log::Error(std::string("capture: no off-screen target: ") + SDL_GetError());
        return false;
    }
    SDL_Texture* old = SDL_GetRenderTarget(renderer_);
    bool ok = SDL_SetRenderTarget(renderer_, target) == 0;
    if (ok) {
        DrawItems(list);
        out.width = w;
        out.height = h;
        out.rgba.resize(static_cast<size_t>(w) * h * 4);
        ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) == 0;
        ++out.version;
    }
    if (!ok) Log::Error(std::string("capture: off-screen drawing failed: ") + SDL_GetError());
    SDL_SetRenderTarget(renderer_, old);
    SDL_DestroyTexture(target);
    return ok;
}

bool SdlRenderBackend::EncodePng(const Texture& in, std::vector<uint8_t>& png) { return SdlPng::Encode(in, png); }

bool SdlRenderBackend::DecodePng(const std::vector<uint8_t>& png, Texture& out) { return SdlPng::Decode(png, out); }

bool SdlRenderBackend::SavePng(const std::string& path) {
    Texture frame;
    if (!ReadPixels(frame)) {
        Log::Error("screenshot \"" + path + "\": nothing has been drawn yet");
        return false;
    }
    return SdlPng::Save(frame, path);
}

}  // namespace engine
