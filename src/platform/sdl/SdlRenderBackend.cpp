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

// Builds the caches through the window constructor, then takes ownership of both the renderer and
// its surface.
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

void SdlRenderBackend::SetPartialRedraw(SDL_Window* window) {
    SDL_RendererInfo info;
    const bool software = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    partial_ = software;
    partialWindow_ = software ? window : nullptr;  // null headless: the surface is the picture
    partialValid_ = false;
}

void SdlRenderBackend::LastDrawnBox(int& x, int& y, int& w, int& h) const {
    x = box_[0], y = box_[1], w = box_[2], h = box_[3];
}

namespace {
uint64_t Mix(uint64_t h, const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    return h;
}
template <typename T>
uint64_t MixValue(uint64_t h, const T& v) {
    return Mix(h, &v, sizeof v);
}

uint64_t Signature(const DrawItem& it) {
    uint64_t h = 1469598103934665603ull;
    h = MixValue(h, it.kind);
    h = MixValue(h, it.sprite);
    if (it.sprite && it.sprite->texture) h = MixValue(h, it.sprite->texture->version);
    h = MixValue(h, it.rasterWidth);
    h = MixValue(h, it.rasterHeight);
    for (const DrawVertex& v : it.vertices) {
        h = MixValue(h, v.position.x), h = MixValue(h, v.position.y);
        h = MixValue(h, v.uv.x), h = MixValue(h, v.uv.y);
        h = MixValue(h, v.color.r), h = MixValue(h, v.color.g), h = MixValue(h, v.color.b), h = MixValue(h, v.color.a);
    }
    if (!it.indices.empty()) h = Mix(h, it.indices.data(), it.indices.size() * sizeof(int));
    if (it.kind == DrawItem::Kind::Text) {
        h = Mix(h, it.text.data(), it.text.size());
        h = MixValue(h, it.fontSize);
        h = MixValue(h, it.color.r), h = MixValue(h, it.color.g), h = MixValue(h, it.color.b), h = MixValue(h, it.color.a);
        h = MixValue(h, it.rectX), h = MixValue(h, it.rectY), h = MixValue(h, it.rectW), h = MixValue(h, it.rectH);
        h = MixValue(h, it.align);
    }
    return h;
}
}  // namespace

bool SdlRenderBackend::ChangedBox(const DrawList& list, int width, int height, int box[4]) {
    std::vector<DrawnItem> now;
    now.reserve(list.items.size());
    for (const DrawItem& it : list.items) {
        DrawnItem d{0, 0, 0, 0, Signature(it), it.kind == DrawItem::Kind::Text};
        if (!it.vertices.empty()) {
            d.x0 = d.x1 = it.vertices[0].position.x;
            d.y0 = d.y1 = it.vertices[0].position.y;
            for (const DrawVertex& v : it.vertices) {
                d.x0 = std::min(d.x0, v.position.x), d.x1 = std::max(d.x1, v.position.x);
                d.y0 = std::min(d.y0, v.position.y), d.y1 = std::max(d.y1, v.position.y);
            }
        }
        now.push_back(d);
    }
    const Color& c = list.clearColor;
    const uint64_t clear = MixValue(MixValue(MixValue(MixValue(uint64_t(list.targetWidth) << 32 | uint32_t(list.targetHeight), c.r), c.g), c.b), c.a);
    bool whole = !partialValid_ || clear != drawnClear_;
    // A pixel shows the same as last time when every item that covers it, in
    // order, is the same: so the box is where any item at any place in the list
    // differs, before and after (an item put in or taken out moves all after it).
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    auto add = [&](const DrawnItem& d) {
        if (d.text) whole = true;  // a text's glyphs may reach past its rectangle
        if (!(d.x1 >= d.x0) || !(d.y1 >= d.y0)) return;  // nothing drawn (or not finite)
        x0 = std::min(x0, d.x0), y0 = std::min(y0, d.y0), x1 = std::max(x1, d.x1), y1 = std::max(y1, d.y1);
    };
    const size_t n = std::max(now.size(), drawn_.size());
    for (size_t i = 0; i < n && !whole; ++i) {
        const bool had = i < drawn_.size(), has = i < now.size();
        if (had && has && drawn_[i].signature == now[i].signature) continue;
        if (had) add(drawn_[i]);
        if (has) add(now[i]);
    }
    drawn_ = std::move(now);
    drawnClear_ = clear;
    partialValid_ = true;
    if (whole) return false;
    // Two pixels more on each side: linear filtering reaches one pixel past a quad.
    const int bx0 = std::max(0, static_cast<int>(std::floor(x0)) - 2), by0 = std::max(0, static_cast<int>(std::floor(y0)) - 2);
    const int bx1 = std::min(width, static_cast<int>(std::ceil(x1)) + 2), by1 = std::min(height, static_cast<int>(std::ceil(y1)) + 2);
    box[0] = bx0, box[1] = by0, box[2] = std::max(0, bx1 - bx0), box[3] = std::max(0, by1 - by0);
    return double(box[2]) * box[3] < double(width) * height / 3;
}

SdlRenderBackend::~SdlRenderBackend() {
    // The current-backend pointer must not outlive the object it points to.
    if (RenderBackend::Current() == this) RenderBackend::SetCurrent(nullptr);
    // The caches destroy their textures through the renderer, so they go first. This also means a
    // window's renderer has to outlive this backend.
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
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    partialFrame_ = false;
    box_[0] = box_[1] = 0, box_[2] = outW, box_[3] = outH;
    // Not letterboxed, and not into an off-screen target (a capture is drawn whole).
    if (partial_ && !bars && !SDL_GetRenderTarget(renderer_) && list.targetWidth == outW && list.targetHeight == outH) {
        int box[4];
        if (ChangedBox(list, outW, outH, box)) {
            partialFrame_ = true;
            std::copy(box, box + 4, box_);
        }
    } else {
        partialValid_ = false;
    }
    if (partialFrame_) {
        // Only the box: filled with the room's colour, then every item drawn cut to it.
        const SDL_Rect r{box_[0], box_[1], box_[2], box_[3]};
        SDL_RenderSetClipRect(renderer_, &r);
        SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
        SDL_RenderFillRect(renderer_, &r);
    } else if (bars) {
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
    if (partialFrame_) SDL_RenderSetClipRect(renderer_, nullptr);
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
    if (surface_) return;
    if (partialFrame_ && partialWindow_) {
        // The software renderer draws into the window's surface: show only the box.
        SDL_RenderFlush(renderer_);
        const SDL_Rect r{box_[0], box_[1], box_[2], box_[3]};
        if (r.w > 0 && r.h > 0) SDL_UpdateWindowSurfaceRects(partialWindow_, &r, 1);
        return;
    }
    SDL_RenderPresent(renderer_);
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
