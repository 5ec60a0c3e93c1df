#include "platform/sdl/SdlRenderBackend.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/scene/Screen.h"
#include "platform/sdl/SdlPng.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlTextureCache.h"

#include <SDL.h>

namespace engine {

namespace {
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

namespace {
bool IsSoftware(SDL_Renderer* r) {
    SDL_RendererInfo info;
    return r && SDL_GetRendererInfo(r, &info) == 0 && info.name && SDL_strcmp(info.name, "software") == 0;
}
}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer) : renderer_(renderer), software_(IsSoftware(renderer)) {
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
    software_ = true;
    textures_ = std::make_unique<SdlTextureCache>(renderer_);
    text_ = std::make_unique<SdlText>(renderer_);
    return true;
}

void SdlRenderBackend::DrawItems(const DrawList& list, bool bars) {
    const Color& c = list.clearColor;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    if (bars) {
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
    for (const DrawItem& it : list.items) {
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
        if (tex && software_) KeepWithinSoftwareLimits(tex, std::min(clipped_.size(), it.vertices.size()));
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

void SdlRenderBackend::KeepWithinSoftwareLimits(SDL_Texture* texture, size_t kept) {
    // SDL's software rasterizer (2.26) works in 32-bit fixed point with half pixels:
    // a texel coordinate times eight times a triangle's area in pixels must stay below
    // 2^31, or its texture reads land outside the texture (a 900-pixel picture turned
    // 10 degrees crashed it). Pieces of at most 2^27 / side pixels keep half of that.
    int tw = 1, th = 1;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    tw = std::max(tw, 1), th = std::max(th, 1);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    const double pixelsPerListPixel = std::max(static_cast<double>(sx) * static_cast<double>(sy), 1e-6);
    const double maxArea = static_cast<double>(1 << 27) / (std::max(tw, th) * pixelsPerListPixel);
    DrawList::SplitLargeTriangles(clipped_, clippedIndices_, static_cast<float>(maxArea));
    // It takes each corner's texel position in whole texels, cut down: a corner made by
    // a cut or a split (past the first `kept`, the item's own) is moved half a texel on,
    // so that it is rounded instead and strays half a texel at most from the whole draw.
    if (clipped_.size() > kept) {
        for (size_t i = kept; i < clipped_.size(); ++i)
            clipped_[i].uv = {clipped_[i].uv.x + 0.5f / static_cast<float>(tw),
                              clipped_[i].uv.y + 0.5f / static_cast<float>(th)};
        // SDL copies two triangles that share an edge and make an upright rectangle as an
        // upright picture, from the uv of two corners: right for an upright picture, wrong
        // for a piece of a turned one. Pieces of a cut share no corner, so none is taken so.
        unshared_.clear();
        for (int i : clippedIndices_) unshared_.push_back(clipped_[size_t(i)]);
        clipped_.swap(unshared_);
        for (size_t i = 0; i < clippedIndices_.size(); ++i) clippedIndices_[i] = static_cast<int>(i);
    }
    // It also reads one texel past the texture's right (or bottom) edge for a triangle
    // whose three corners all lie on that edge: those are kept on the last texel.
    for (DrawVertex& v : clipped_) v.uv = {std::clamp(v.uv.x, 0.0f, 1.0f), std::clamp(v.uv.y, 0.0f, 1.0f)};
    const float lastU = (static_cast<float>(tw) - 0.5f) / static_cast<float>(tw);
    const float lastV = (static_cast<float>(th) - 0.5f) / static_cast<float>(th);
    for (size_t k = 0; k + 2 < clippedIndices_.size(); k += 3) {
        DrawVertex* t[3] = {&clipped_[size_t(clippedIndices_[k])], &clipped_[size_t(clippedIndices_[k + 1])],
                            &clipped_[size_t(clippedIndices_[k + 2])]};
        if (t[0]->uv.x >= 1 && t[1]->uv.x >= 1 && t[2]->uv.x >= 1)
            for (DrawVertex* v : t) v->uv.x = lastU;
        if (t[0]->uv.y >= 1 && t[1]->uv.y >= 1 && t[2]->uv.y >= 1)
            for (DrawVertex* v : t) v->uv.y = lastV;
    }
}

void SdlRenderBackend::Letterbox(int windowWidth, int windowHeight) {
    windowWidth_ = windowWidth;
    windowHeight_ = windowHeight;
}

void SdlRenderBackend::FitListToTarget(int listWidth, int listHeight) {
    // The viewport and scale of Screen::LetterboxFor, set here rather than through SDL's
    // logical size: SDL would then also rewrite the window's mouse positions (to whole
    // pixels of the game), and the window maps them itself, as the headless run maps a
    // script's, through Screen::WindowToGame.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    boxed_ = listWidth > 0 && listHeight > 0 && w > 0 && h > 0 && (listWidth != w || listHeight != h);
    SDL_RenderSetScale(renderer_, 1, 1);
    if (!boxed_) {
        SDL_RenderSetViewport(renderer_, nullptr);
        return;
    }
    const Screen::Letterbox l = Screen::LetterboxFor(w, h, listWidth, listHeight);
    const SDL_Rect viewport{static_cast<int>(l.x), static_cast<int>(l.y), l.width, l.height};
    SDL_RenderSetViewport(renderer_, &viewport);
    SDL_RenderSetScale(renderer_, l.scale, l.scale);
}

void SdlRenderBackend::Render(const DrawList& list) {
    if (windowWidth_ > 0 && windowHeight_ > 0) {
        // The surface is the window; the game's picture is scaled into it with bars.
        if (!EnsureSurface(windowWidth_, windowHeight_)) return;
    } else if (!EnsureSurface(list.targetWidth, list.targetHeight)) {
        return;
    }
    FitListToTarget(list.targetWidth, list.targetHeight);
    DrawItems(list, boxed_);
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
    // The whole target, bars included: the letterbox's viewport would narrow the read.
    SDL_Rect viewport;
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    SDL_RenderSetScale(renderer_, 1, 1);
    SDL_RenderGetViewport(renderer_, &viewport);
    SDL_RenderSetViewport(renderer_, nullptr);
    int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4);
    SDL_RenderSetViewport(renderer_, &viewport);
    SDL_RenderSetScale(renderer_, scaleX, scaleY);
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
        DrawItems(list, false);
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
