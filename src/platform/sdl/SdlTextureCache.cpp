/*
 * Hands out SDL textures for sprites and keeps them near a byte budget. Get looks for a sprite's
 * entry and on a miss decodes the file with Make and turns the result into a texture with Install;
 * pictures held in memory go through Runtime instead. Prefetch queues the same work for one worker
 * thread, whose results wait in done_ until CollectReady installs them or Get takes one early.
 * Make leaves the renderer alone, so textures are created, unlocked and destroyed on the calling
 * thread. mutex_ guards queue_, busy_, done_, doneBytes_ and stop_; entries_ and asked_ belong to
 * the calling thread.
 */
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
// Longest side of an SVG raster; at 4096 x 4096 and four bytes a pixel, one picture takes 64 MiB.
constexpr int kMaxSide = 4096;

bool IsSvg(const std::string& p) { return p.size() > 4 && SDL_strcasecmp(p.c_str() + p.size() - 4, ".svg") == 0; }
}  // namespace

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
    // SDL's software renderer keeps a texture as a surface of its own, which a
    // locked streaming texture hands out: pictures are written there (one copy,
    // not a surface and then its texture). A GPU renderer's streaming texture
    // would keep a second copy for good, so there pictures go through a surface.
    SDL_RendererInfo info;
    inPlace_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// On success the texture comes back still locked, and stays so until Install or Drop unlocks it.
// Null, with pixels null, tells the caller to go through a surface.
SDL_Texture* SdlTextureCache::LockedTexture(int w, int h, uint8_t*& pixels) {
    pixels = nullptr;
    if (!inPlace_) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
    void* p = nullptr;
    int pitch = 0;
    // The writers fill rows of w * 4 bytes with no gap between them, so a texture with any other
    // pitch is given up.
    if (t && SDL_LockTexture(t, nullptr, &p, &pitch) == 0 && pitch == w * 4) {
        pixels = static_cast<uint8_t*>(p);
        return t;
    }
    if (t && p) SDL_UnlockTexture(t);
    if (t) SDL_DestroyTexture(t);
    return nullptr;
}

// The placeholder survives Clear, so it is destroyed here on its own.
SdlTextureCache::~SdlTextureCache() {
    StopWorker();
    Clear();
    if (placeholder_) SDL_DestroyTexture(placeholder_);
}

void SdlTextureCache::Clear() {
    const bool background = background_;
    StopWorker();  // what it was making belongs to the entries going now
    background_ = background;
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
    // The larger of the two ratios covers the draw on both sides: a 100 x 50 picture drawn at 150
    // x 60 gives 1.5 and 1.2, so 1.5, and comes out 150 x 75.
    double s = std::max(static_cast<double>(std::max(1, rw)) / pw, static_cast<double>(std::max(1, rh)) / ph);
    // For 1.5, log2 times 4 is about 2.34, rounded up to 3, so the scale becomes 2^(3/4), about
    // 1.68, and the picture 169 x 85. The tiny subtraction keeps a scale that is exactly on a step
    // from slipping to the next one.
    if (bucketed) s = std::pow(2.0, std::ceil(std::log2(s) * 4 - 1e-9) / 4);
    // Capped after the bucket is chosen, so the drawn size never exceeds its bucket's size even at
    // the limit.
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

// One 8 x 8 checkerboard in squares of two pixels, made at first need and shared by every picture
// that can't be shown. It is not counted in bytes_, and the result is null if SDL can't make it.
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
    // Without an alpha channel the pixels are solid, but a palette may hold see-through colours,
    // so a paletted surface is reported as not opaque.
    if (!SDL_ISPIXELFORMAT_ALPHA(f->format) || f->Amask == 0) return f->palette == nullptr;
    if (f->BytesPerPixel != 4) return false;  // the game's pictures are 32-bit; anything else blends
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
    bool opaque = true;
    const Uint32 mask = f->Amask;
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch);
        // The alpha bits of a whole row are ANDed together: one pixel below full alpha clears a
        // bit, and the outer loop stops after that row.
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
    // Entries are found by the texture's address, which can be reused once the texture is freed;
    // the weak pointer in source tells the two apart.
    const Texture* key = sprite.texture.get();
    auto& r = runtime_[key];
    if (r.e.texture && (r.source.expired() || r.source.lock().get() != key)) {
        SDL_DestroyTexture(r.e.texture);  // another texture at a freed one's address
        bytes_ -= r.e.bytes;
        r = RuntimeEntry{};
    }
    // The version decides whether the pixels are still current: whoever edits a run-time texture
    // must change its version, or the old upload goes on being drawn.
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
    // The surface borrows the texture's pixels without copying them, so freeing it below leaves
    // them alone.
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

// Returns a surface the caller must free, or null. A disk cache hit needs a packed surface,
// because the raster is loaded as one block of w * h * 4 bytes.
SDL_Surface* SdlTextureCache::RasterizeSvg(const std::string& svg, int w, int h, bool& opaque, std::string& warning) {
    // Kept on disk between runs (RasterCache); always RGBA32, so a cached and a fresh raster draw alike.
    if (RasterCache::isOpen()) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (s && s->pitch == w * 4 &&
            RasterCache::Load(svg, w, h, static_cast<uint8_t*>(s->pixels), &opaque, &warning))
            return s;
        if (s) SDL_FreeSurface(s);
    }
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (!raw) return nullptr;
    // nanosvg's raster is RGBA bytes already: converted only if SDL_image ever hands out another format.
    SDL_Surface* s = raw->format->format == SDL_PIXELFORMAT_RGBA32 ? raw : SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    if (s != raw) SDL_FreeSurface(raw);
    if (!s) return nullptr;
    opaque = IsOpaque(s);
    // Only a raster of exactly the asked size with packed rows is stored, since Store gets a
    // single pointer and w * h * 4 bytes.
    if (RasterCache::isOpen() && s->w == w && s->h == h && s->pitch == w * 4)
        RasterCache::Store(svg, w, h, static_cast<const uint8_t*>(s->pixels), size_t(w) * h * 4, opaque, &warning);
    return s;
}

// Runs on the worker or on the calling thread. The picture ends either in `into` (filled is true)
// or in a surface the result owns; on failure there is neither, and error says why. Warnings
// travel in the result too, and Install logs them.
SdlTextureCache::Made SdlTextureCache::Make(const std::string& path, bool svg, int w, int h, uint8_t* into) {
    Made m;
    m.width = w;
    m.height = h;
    std::filesystem::path file = AssetPaths::Resolve(path);
    // Through the game's one reader and the same checks as loading (size, dashes, chunks),
    // so a file changed since the scene loaded cannot reach the decoder unchecked.
    std::string bytes, why = "not a name inside the assets folder";
    int fileW = 0, fileH = 0;
    if (file.empty() || !Sprite::ReadPictureSize(file, fileW, fileH, &why) ||
        !FileReader::Read(file, svg ? Sprite::kMaxSvgBytes : Sprite::kMaxPngBytes, bytes, &why)) {
        m.error = why;
        return m;
    }
    if (svg && into && RasterCache::Load(bytes, w, h, into, &m.opaque, &m.warning)) {
        m.filled = true;  // straight from the disk cache into the texture
        return m;
    }
    if (svg) {
        m.surface = RasterizeSvg(bytes, w, h, m.opaque, m.warning);
    } else {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        m.surface = IMG_LoadTyped_RW(rw, 0, "PNG");
        SDL_RWclose(rw);
        if (m.surface) m.opaque = IsOpaque(m.surface);  // once per texture: walls and floors then draw without blending
    }
    if (!m.surface) m.error = svg ? SDL_GetError() : IMG_GetError();
    // Copied row by row because the surface's pitch may be wider than w * 4. A picture of another
    // size or pixel format stays a surface, and Install makes its texture from that.
    if (m.surface && into && m.surface->w == w && m.surface->h == h &&
        m.surface->format->format == SDL_PIXELFORMAT_RGBA32) {
        for (int y = 0; y < h; ++y)
            std::memcpy(into + size_t(y) * w * 4, static_cast<const uint8_t*>(m.surface->pixels) + size_t(y) * m.surface->pitch,
                        size_t(w) * 4);
        SDL_FreeSurface(m.surface);
        m.surface = nullptr;
        m.filled = true;
    }
    return m;
}

// Releases a result that won't be installed. Its texture is still locked from LockedTexture, hence
// the unlock first; the fields are reset so that the same object can be filled again.
void SdlTextureCache::Drop(Made& made) {
    if (made.texture) {
        SDL_UnlockTexture(made.texture);
        SDL_DestroyTexture(made.texture);
    }
    made.texture = nullptr;
    made.filled = false;
    if (made.surface) SDL_FreeSurface(made.surface);
    made.surface = nullptr;
}

SdlTextureCache::Want SdlTextureCache::WantFor(const Sprite& sprite, int rasterWidth, int rasterHeight) const {
    Want want;
    want.svg = IsSvg(sprite.path);
    want.width = sprite.pixelWidth;
    want.height = sprite.pixelHeight;
    want.key = sprite.path;
    if (!want.svg) return want;
    int bucketW = 0, bucketH = 0;
    BucketSize(sprite.pixelWidth, sprite.pixelHeight, rasterWidth, rasterHeight, bucketW, bucketH);
    DrawnSize(sprite.pixelWidth, sprite.pixelHeight, rasterWidth, rasterHeight, want.width, want.height);
    // The key names the bucket, not the drawn size, so small changes of scale share an entry. The
    // 100 x 50 picture drawn at 150 x 60 is made at 150 x 75 under "#169x85"; a later draw at 160
    // x 80 falls in the same bucket, finds the entry too small and asks for 169 x 85.
    want.key += "#" + std::to_string(bucketW) + "x" + std::to_string(bucketH);
    if (auto it = entries_.find(want.key);
        it != entries_.end() && (it->second.width < want.width || it->second.height < want.height)) {
        // Drawn larger than the bucket's entry: made again once at the bucket's top, which covers the bucket.
        want.grows = true;
        want.width = bucketW;
        want.height = bucketH;
    }
    return want;
}

// Answers from what is already loaded and loads nothing, so false may also mean not known yet. An
// entry about to be remade larger, or a run-time texture with a newer version, counts as unknown.
bool SdlTextureCache::KnownOpaque(const Sprite& sprite, int rasterWidth, int rasterHeight) const {
    if (sprite.texture) {
        auto it = runtime_.find(sprite.texture.get());
        return it != runtime_.end() && it->second.e.texture && it->second.version == sprite.texture->version &&
               it->second.e.opaque;
    }
    if (sprite.broken || sprite.path.empty()) return false;
    const Want want = WantFor(sprite, rasterWidth, rasterHeight);
    auto it = entries_.find(want.key);
    return !want.grows && it != entries_.end() && it->second.opaque;
}

// Takes over everything `made` holds. The key must have no entry yet, as the assignment to
// entries_ would lose the old texture and its bytes; Get and CollectReady both see to that first.
SDL_Texture* SdlTextureCache::Install(const std::string& key, const std::string& path, Made made, bool* opaque) {
    if (!made.warning.empty()) Log::Warning(made.warning);
    if (made.texture && made.filled) {
        SDL_UnlockTexture(made.texture);
        SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
        Entry e;
        e.texture = made.texture;
        e.bytes = size_t(made.width) * made.height * 4;
        e.width = made.width;
        e.height = made.height;
        e.lastUse = frame_;
        e.opaque = made.opaque;
        if (opaque) *opaque = e.opaque;
        bytes_ += e.bytes;
        entries_[key] = e;
        // The new entry carries the current frame number, which Evict spares, so the texture
        // returned below is still alive.
        if (bytes_ > budget_) Evict();
        return e.texture;
    }
    if (made.texture) {  // not written (a failure, or a picture of another size): the surface way
        SDL_UnlockTexture(made.texture);
        SDL_DestroyTexture(made.texture);
    }
    SDL_Surface* s = made.surface;
    SDL_Texture* t = s ? FromSurface(s) : nullptr;
    if (!t) {
        Log::Error("picture \"" + path + "\" (" + AssetPaths::Display(AssetPaths::Resolve(path)) +
                   "): could not be drawn: " + (!made.error.empty() ? made.error : SDL_GetError()));
        // Marked by path, not by key: the picture then shows the placeholder at every size,
        // without a new try or log line, until Clear.
        failed_[path] = true;
        if (s) SDL_FreeSurface(s);
        return nullptr;
    }
    Entry e;
    e.texture = t;
    e.bytes = size_t(s->w) * s->h * 4;
    e.width = s->w;
    e.height = s->h;
    e.lastUse = frame_;
    e.opaque = made.opaque;
    if (opaque) *opaque = e.opaque;
    SDL_FreeSurface(s);
    bytes_ += e.bytes;
    entries_[key] = e;
    if (bytes_ > budget_) Evict();
    return t;
}

SDL_Texture* SdlTextureCache::Get(const Sprite& sprite, int rasterWidth, int rasterHeight, bool* opaque) {
    // Set before any return, so a placeholder is never reported as opaque.
    if (opaque) *opaque = false;
    if (sprite.texture) return Runtime(sprite, opaque);
    if (sprite.broken || sprite.path.empty()) return Placeholder();
    const Want want = WantFor(sprite, rasterWidth, rasterHeight);
    auto it = entries_.find(want.key);
    // The smaller raster goes before the larger one is made, so the two don't count against the
    // budget together.
    if (it != entries_.end() && want.grows) {
        bytes_ -= it->second.bytes;
        SDL_DestroyTexture(it->second.texture);
        entries_.erase(it);
        it = entries_.end();
    }
    if (it != entries_.end()) {
        it->second.lastUse = frame_;
        if (opaque) *opaque = it->second.opaque;
        return it->second.texture;
    }
    if (failed_.count(sprite.path)) return Placeholder();
    Made made;
    // Asked ahead: the worker's result, if it is of the size wanted now.
    if (!asked_.count(want.key) || !TakeMade(want.key, made) || (!made.surface && !made.filled) ||
        made.width != want.width || made.height != want.height) {
        Drop(made);
        uint8_t* pixels = nullptr;
        SDL_Texture* in = LockedTexture(want.width, want.height, pixels);
        made = Make(sprite.path, want.svg, want.width, want.height, pixels);
        made.texture = in;
    }
    asked_.erase(want.key);
    SDL_Texture* t = Install(want.key, sprite.path, std::move(made), opaque);
    return t ? t : Placeholder();
}

void SdlTextureCache::SetBackgroundLoading(bool on) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    on = false;  // a browser build without threads: pictures are made when first seen
#endif
    // Pictures still queued or waiting are dropped here, and are made by Get when first drawn.
    if (!on) StopWorker();
    background_ = on;
}

void SdlTextureCache::Prefetch(const Sprite& sprite, int rasterWidth, int rasterHeight) {
    if (!background_ || sprite.texture || sprite.broken || sprite.path.empty() || failed_.count(sprite.path)) return;
    const Want want = WantFor(sprite, rasterWidth, rasterHeight);
    // Since a picture with an entry is skipped, the worker is never asked to remake one at a
    // larger size; that is left to Get.
    if (entries_.count(want.key) || asked_.count(want.key)) return;
    asked_[want.key] = true;
    Job job{want.key, sprite.path, want.width, want.height, want.svg};
    job.texture = LockedTexture(want.width, want.height, job.pixels);  // the worker writes the picture there
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(job));
        // The thread starts with the first job, and again with the first one after StopWorker has
        // joined it.
        if (!worker_.joinable()) {
            stop_ = false;
            worker_ = std::thread([this] { WorkerLoop(); });
        }
    }
    changed_.notify_all();
}

void SdlTextureCache::WorkerLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        // Surfaces waiting for the game thread count twice (they and their textures)
        // at the memory's peak: a few megabytes ahead at most.
        changed_.wait(lock, [this] { return stop_ || (!queue_.empty() && doneBytes_ <= kMaxWaitingBytes); });
        if (stop_) return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        // Set before the lock is released, so that a key taken off the queue is still seen as in
        // progress by TakeMade.
        busy_ = job.key;
        lock.unlock();
        Made made = Make(job.path, job.svg, job.width, job.height, job.pixels);
        made.texture = job.texture;
        lock.lock();
        busy_.clear();
        // Only surfaces count towards the waiting limit; a picture written straight into its
        // texture needs no second copy.
        if (made.surface) doneBytes_ += size_t(made.surface->h) * made.surface->pitch;
        // Stored under the same lock that cleared busy_, so whoever waited for this key finds the
        // result as soon as it wakes.
        done_[job.key] = {job.path, std::move(made)};
        changed_.notify_all();
    }
}

// Gets the worker's result for one key, leaving the caller to make the picture when it returns
// false. A job still queued is withdrawn, one in progress is waited for, and a finished one is
// moved out.
bool SdlTextureCache::TakeMade(const std::string& key, Made& out) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (auto q = queue_.begin(); q != queue_.end(); ++q)
        if (q->key == key) {
            out.texture = q->texture;  // not started: made by the caller at once, not after the queue
            queue_.erase(q);
            lock.unlock();
            Drop(out);
            return false;
        }
    changed_.wait(lock, [&] { return busy_ != key; });
    auto d = done_.find(key);
    if (d == done_.end()) return false;
    out = std::move(d->second.second);
    if (out.surface) doneBytes_ -= size_t(out.surface->h) * out.surface->pitch;
    done_.erase(d);
    changed_.notify_all();
    return true;
}

// Takes all finished pictures in one swap and uploads them without the lock, so the worker can go
// on meanwhile. A picture that failed is logged and marked here, even if it has not been drawn
// yet.
void SdlTextureCache::CollectReady() {
    std::unordered_map<std::string, std::pair<std::string, Made>> ready;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (done_.empty()) return;
        ready.swap(done_);
        doneBytes_ = 0;
    }
    changed_.notify_all();  // the worker may go on while these upload
    for (auto& [key, made] : ready) {
        asked_.erase(key);
        if (entries_.count(key)) {
            Drop(made.second);
            continue;
        }
        Install(key, made.first, std::move(made.second), nullptr);
    }
}

// Counts pictures queued, being made, or made but not yet collected.
size_t SdlTextureCache::pending() const { return asked_.size(); }

// Ends the thread and throws away what it was asked for. The worker sees stop_ only between
// pictures, so the join may last as long as the current one takes.
void SdlTextureCache::StopWorker() {
    std::deque<Job> queued;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        queued.swap(queue_);
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
    for (Job& job : queued) {
        Made unused;
        unused.texture = job.texture;
        Drop(unused);
    }
    // done_ is emptied only after the join, because the last picture lands there while the thread
    // is ending. Clearing stop_ at the end lets Prefetch start a new worker.
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [key, made] : done_) Drop(made.second);
    done_.clear();
    doneBytes_ = 0;
    asked_.clear();
    stop_ = false;
}

// Removes file pictures only: run-time textures count in bytes_ but stay. When this frame uses
// most of the memory, the total can remain over the budget.
void SdlTextureCache::Evict() {
    // Oldest first; never what this frame already uses.
    std::vector<std::pair<uint64_t, std::string>> order;
    for (auto& [k, e] : entries_)
        if (e.lastUse < frame_) order.push_back({e.lastUse, k});
    std::sort(order.begin(), order.end());
    for (auto& [use, k] : order) {
        // Going down to three quarters of the budget leaves room for more pictures before the next
        // sort: with a budget of 100 MB it stops at 75 MB or less.
        if (bytes_ <= budget_ * 3 / 4) break;
        auto it = entries_.find(k);
        bytes_ -= it->second.bytes;
        SDL_DestroyTexture(it->second.texture);
        entries_.erase(it);
    }
}

// Call once the frame's drawing is done: advancing frame_ makes the pictures just used open to
// eviction again.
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
