#include "platform/sdl/SdlTextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/base/AssetPaths.h"
#include "platform/base/FileReader.h"
#include "platform/base/Log.h"
#include "platform/io/RasterCache.h"

namespace engine {

namespace {
constexpr int kMaxSide = 4096;

bool IsSvg(const std::string& p) { return p.size() > 4 && SDL_strcasecmp(p.c_str() + p.size() - 4, ".svg") == 0; }
}  // namespace

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlTextureCache::~SdlTextureCache() {
    Clear();
    if (placeholder_) SDL_DestroyTexture(placeholder_);
}

void SdlTextureCache::Clear() {
    for (auto& [k, e] : entries_) SDL_DestroyTexture(e.texture);
    for (auto& [k, r] : runtime_) SDL_DestroyTexture(r.e.texture);
    entries_.clear();
    runtime_.clear();
    failed_.clear();
    bytes_ = 0;
}

namespace {
// The picture's size at the scale that covers a draw of rw x rh, rounded up to a
// bucket (steps of 2^(1/4)) or not, and at most kMaxSide a side.
void SizeForDraw(int pw, int ph, int rw, int rh, bool bucketed, int& outW, int& outH) {
    pw = std::max(1, pw);
    ph = std::max(1, ph);
    double s = std::max(static_cast<double>(std::max(1, rw)) / pw, static_cast<double>(std::max(1, rh)) / ph);
    if (bucketed) s = std::pow(2.0, std::ceil(std::log2(s) * 4 - 1e-9) / 4);
    s = std::min(s, static_cast<double>(kMaxSide) / std::max(pw, ph));
    outW = std::max(1, static_cast<int>(std::ceil(pw * s - 1e-6)));
    outH = std::max(1, static_cast<int>(std::ceil(ph * s - 1e-6)));
}
}  // namespace

void SdlTextureCache::BucketSize(int pw, int ph, int rw, int rh, int& outW, int& outH) {
    SizeForDraw(pw, ph, rw, rh, true, outW, outH);
}

void SdlTextureCache::DrawnSize(int pw, int ph, int rw, int rh, int& outW, int& outH) {
    SizeForDraw(pw, ph, rw, rh, false, outW, outH);
}

SDL_Texture* SdlTextureCache::Placeholder() {
    if (placeholder_) return placeholder_;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            bool on = ((x / 2) + (y / 2)) % 2 == 0;
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = on ? 255 : 40, p[1] = on ? 0 : 0, p[2] = on ? 255 : 40, p[3] = 255;
        }
    SDL_UnlockSurface(s);
    placeholder_ = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (placeholder_) SDL_SetTextureScaleMode(placeholder_, SDL_ScaleModeNearest);
    return placeholder_;
}

bool SdlTextureCache::IsOpaque(SDL_Surface* s) {
    if (!s || !s->format) return false;
    const SDL_PixelFormat* f = s->format;
    if (!SDL_ISPIXELFORMAT_ALPHA(f->format) || f->Amask == 0) return f->palette == nullptr;
    if (f->BytesPerPixel != 4) return false;  // the game's pictures are 32-bit; anything else blends
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
    bool opaque = true;
    const Uint32 mask = f->Amask;
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch);
        Uint32 all = mask;
        for (int x = 0; x < s->w; ++x) all &= row[x];
        opaque = all == mask;
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return opaque;
}

SDL_Texture* SdlTextureCache::FromSurface(SDL_Surface* s) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

SDL_Texture* SdlTextureCache::Runtime(const Sprite& sprite, bool* opaque) {
    const Texture* key = sprite.texture.get();
    auto& r = runtime_[key];
    if (r.e.texture && (r.source.expired() || r.source.lock().get() != key)) {
        SDL_DestroyTexture(r.e.texture);  // another texture at a freed one's address
        bytes_ -= r.e.bytes;
        r = RuntimeEntry{};
    }
    if (r.e.texture && r.version == key->version) {
        r.e.lastUse = frame_;
        if (opaque) *opaque = r.e.opaque;
        return r.e.texture;
    }
    if (r.e.texture) {
        SDL_DestroyTexture(r.e.texture);
        bytes_ -= r.e.bytes;
        r.e.texture = nullptr;
    }
    const Texture& tex = *key;
    if (tex.width <= 0 || tex.height <= 0 || tex.rgba.size() < size_t(tex.width) * tex.height * 4) return Placeholder();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(tex.rgba.data()), tex.width, tex.height,
                                                        32, tex.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return Placeholder();
    r.e.texture = FromSurface(s);
    r.e.opaque = IsOpaque(s);
    SDL_FreeSurface(s);
    if (!r.e.texture) return Placeholder();
    if (opaque) *opaque = r.e.opaque;
    r.source = sprite.texture;
    r.version = tex.version;
    r.e.bytes = size_t(tex.width) * tex.height * 4;
    r.e.lastUse = frame_;
    bytes_ += r.e.bytes;
    return r.e.texture;
}

SDL_Surface* SdlTextureCache::RasterizeSvg(const std::string& svg, int w, int h) {
    // Kept on disk between runs (RasterCache); always RGBA32, so a cached and a fresh raster draw alike.
    std::vector<uint8_t> rgba;
    if (RasterCache::Load(svg, w, h, rgba)) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!s) return nullptr;
        for (int y = 0; y < h; ++y)
            std::memcpy(static_cast<uint8_t*>(s->pixels) + size_t(y) * s->pitch, rgba.data() + size_t(y) * w * 4,
                        size_t(w) * 4);
        return s;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (!raw) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (s && RasterCache::isOpen() && s->w == w && s->h == h) {
        rgba.resize(size_t(w) * h * 4);
        for (int y = 0; y < h; ++y)
            std::memcpy(rgba.data() + size_t(y) * w * 4, static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch,
                        size_t(w) * 4);
        RasterCache::Store(svg, w, h, rgba);
    }
    return s;
}

SDL_Texture* SdlTextureCache::Get(const Sprite& sprite, int rasterWidth, int rasterHeight, bool* opaque) {
    if (opaque) *opaque = false;
    if (sprite.texture) return Runtime(sprite, opaque);
    if (sprite.broken || sprite.path.empty()) return Placeholder();
    bool svg = IsSvg(sprite.path);
    int w = sprite.pixelWidth, h = sprite.pixelHeight;
    std::string key = sprite.path;
    if (svg) {
        int bucketW = 0, bucketH = 0;
        BucketSize(sprite.pixelWidth, sprite.pixelHeight, rasterWidth, rasterHeight, bucketW, bucketH);
        DrawnSize(sprite.pixelWidth, sprite.pixelHeight, rasterWidth, rasterHeight, w, h);
        key += "#" + std::to_string(bucketW) + "x" + std::to_string(bucketH);
        if (auto it = entries_.find(key); it != entries_.end() && (it->second.width < w || it->second.height < h)) {
            // Drawn larger than the bucket's entry: made again once at the bucket's top, which covers the bucket.
            bytes_ -= it->second.bytes;
            SDL_DestroyTexture(it->second.texture);
            entries_.erase(it);
            w = bucketW;
            h = bucketH;
        }
    }
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUse = frame_;
        if (opaque) *opaque = it->second.opaque;
        return it->second.texture;
    }
    if (failed_.count(sprite.path)) return Placeholder();
    std::filesystem::path file = AssetPaths::Resolve(sprite.path);
    SDL_Surface* s = nullptr;
    // Through the game's one reader and the same checks as loading (size, dashes, chunks),
    // so a file changed since the scene loaded cannot reach the decoder unchecked.
    std::string bytes, why = "not a name inside the assets folder";
    int fileW = 0, fileH = 0;
    if (!file.empty() && Sprite::ReadPictureSize(file, fileW, fileH, &why) &&
        FileReader::Read(file, svg ? Sprite::kMaxSvgBytes : Sprite::kMaxPngBytes, bytes, &why)) {
        s = svg ? RasterizeSvg(bytes, w, h) : nullptr;
        if (!svg) {
            SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
            s = IMG_LoadTyped_RW(rw, 0, "PNG");
            SDL_RWclose(rw);
        }
        why.clear();
    }
    SDL_Texture* t = s ? FromSurface(s) : nullptr;
    if (!t) {
        Log::Error("picture \"" + sprite.path + "\" (" + AssetPaths::Display(file) + "): could not be drawn: " +
                   (!why.empty() ? why : s ? SDL_GetError() : IMG_GetError()));
        failed_[sprite.path] = true;
        if (s) SDL_FreeSurface(s);
        return Placeholder();
    }
    Entry e;
    e.texture = t;
    e.bytes = size_t(s->w) * s->h * 4;
    e.width = s->w;
    e.height = s->h;
    e.lastUse = frame_;
    e.opaque = IsOpaque(s);  // once per texture: walls, floors and backgrounds then draw without blending
    if (opaque) *opaque = e.opaque;
    SDL_FreeSurface(s);
    bytes_ += e.bytes;
    entries_.emplace(std::move(key), e);
    if (bytes_ > budget_) Evict();
    return t;
}

void SdlTextureCache::Evict() {
    // Oldest first; never what this frame already uses.
    std::vector<std::pair<uint64_t, std::string>> order;
    for (auto& [k, e] : entries_)
        if (e.lastUse < frame_) order.push_back({e.lastUse, k});
    std::sort(order.begin(), order.end());
    for (auto& [use, k] : order) {
        if (bytes_ <= budget_ * 3 / 4) break;
        auto it = entries_.find(k);
        bytes_ -= it->second.bytes;
        SDL_DestroyTexture(it->second.texture);
        entries_.erase(it);
    }
}

void SdlTextureCache::EndFrame() {
    ++frame_;
    // Run-time textures whose owner is gone.
    for (auto it = runtime_.begin(); it != runtime_.end();) {
        if (it->second.source.expired()) {
            bytes_ -= it->second.e.bytes;
            SDL_DestroyTexture(it->second.e.texture);
            it = runtime_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
