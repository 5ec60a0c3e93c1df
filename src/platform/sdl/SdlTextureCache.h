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
//
// With background loading on (the window), pictures that are not seen yet (under
// the opening cover) can be asked for ahead (Prefetch): a worker thread reads
// them (from the disk cache, or rasterizing the SVG into a surface), and the game
// thread uploads them as textures (CollectReady, or Get when the picture is drawn,
// which waits for it or makes it itself if the worker has not started it). Only
// surfaces cross threads; textures and the log stay on the game thread.
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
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
    // Whether Get would hand out a texture that is fully opaque, known without making anything.
    bool KnownOpaque(const Sprite& sprite, int rasterWidth, int rasterHeight) const;
    // Background loading (off by default): Prefetch then hands the picture Get
    // will want for this draw to the worker thread; without it Prefetch does nothing.
    void SetBackgroundLoading(bool on);
    void Prefetch(const Sprite& sprite, int rasterWidth, int rasterHeight);
    // Uploads the pictures the worker has finished (call once a frame, before drawing).
    void CollectReady();
    // Pictures handed to the worker and not yet uploaded.
    size_t pending() const;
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
    // What a draw of a picture asks for: the entry's key and the raster size to make.
    struct Want {
        std::string key;
        int width = 0, height = 0;
        bool svg = false;
        bool grows = false;  // the entry under key is smaller than this draw
    };
    // A picture made off the game thread: its surface (null on failure, with why),
    // or its pixels written straight into a locked streaming texture (filled).
    struct Made {
        SDL_Surface* surface = nullptr;
        SDL_Texture* texture = nullptr;  // locked by the game thread for the worker; unlocked on install
        bool filled = false;             // texture holds the picture
        int width = 0, height = 0;
        bool opaque = false;
        std::string error;    // why it could not be made
        std::string warning;  // a disk-cache warning to log
    };
    struct Job {
        std::string key, path;
        int width = 0, height = 0;
        bool svg = false;
        SDL_Texture* texture = nullptr;  // the software renderer: written in place (pixels, packed rows)
        uint8_t* pixels = nullptr;
    };
    Want WantFor(const Sprite& sprite, int rasterWidth, int rasterHeight) const;
    SDL_Texture* Placeholder();
    SDL_Texture* FromSurface(SDL_Surface* s);
    // Reads and decodes (or rasterizes) a picture: safe on any thread.
    // With `into` (w * h * 4 bytes, packed rows), the pixels go there when they
    // come out at w x h (filled), and no surface is kept.
    static Made Make(const std::string& path, bool svg, int w, int h, uint8_t* into = nullptr);
    // A locked streaming texture of w x h RGBA32 with packed rows (its pixels in
    // `pixels`), or null when pictures do not go in place (inPlace_) or it fails.
    SDL_Texture* LockedTexture(int w, int h, uint8_t*& pixels);
    // Unlocks and destroys a texture a job was given (game thread).
    static void Drop(Made& made);
    // The SVG's bytes rasterized at w x h as an RGBA32 surface, from the disk cache when it has them.
    static SDL_Surface* RasterizeSvg(const std::string& svg, int w, int h, bool& opaque, std::string& warning);
    // The worker's result for key, waiting if it is being made; made here if it was only queued.
    bool TakeMade(const std::string& key, Made& out);
    // Turns a made picture into the entry under key (logging what went wrong); null on failure.
    SDL_Texture* Install(const std::string& key, const std::string& path, Made made, bool* opaque);
    void StopWorker();
    void WorkerLoop();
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

    // Background loading: queue_, busy_ and done_ under mutex_.
    bool background_ = false;
    bool inPlace_ = false;  // the software renderer: pictures are written into streaming textures (one copy, not two)
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> queue_;
    std::string busy_;  // the key the worker is making ("" when idle)
    std::unordered_map<std::string, std::pair<std::string, Made>> done_;  // key: path, made
    std::unordered_map<std::string, bool> asked_;  // keys handed to the worker, not yet installed
    size_t doneBytes_ = 0;  // pixels in done_: the worker waits while more than kMaxWaitingBytes wait for upload
    static constexpr size_t kMaxWaitingBytes = size_t(4) << 20;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace engine
