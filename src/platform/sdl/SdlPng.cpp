/*
 * Converts between Texture pixels and PNG files or bytes, with an SDL surface as the step between.
 * Saving and encoding go through ToSurface into SDL_image; loading reads the file, then shares
 * Decode, which ends in FromSurface. Failures come back as false or null, and the path-based calls
 * also log them with SDL's error text, so a step that fails outside SDL has to set that text
 * itself.
 */
#include "platform/sdl/SdlPng.h"

#include <SDL_image.h>

#include <cstring>

#include "platform/base/FileReader.h"
#include "platform/base/Log.h"
#include "platform/render/Sprite.h"

namespace engine {

SDL_Surface* SdlPng::ToSurface(const Texture& image) {
    // A buffer longer than needed is accepted and its tail ignored; a 3 x 2 image needs at least
    // 24 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4)
        return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    // Copied row by row because a surface's pitch may be larger than width * 4, while the
    // texture's rows are packed.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                    image.rgba.data() + static_cast<size_t>(y) * image.width * 4, static_cast<size_t>(image.width) * 4);
    SDL_UnlockSurface(s);
    return s;
}

// The caller keeps ownership of the surface; out is untouched when this returns false.
bool SdlPng::FromSurface(SDL_Surface* surface, Texture& out) {
    if (!surface) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.rgba.data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    // The render backend mixes this version into its item signatures, so new pixels in the same
    // Texture count as a change.
    ++out.version;
    return true;
}

bool SdlPng::Save(const Texture& image, const std::string& path) {
    SDL_Surface* s = ToSurface(image);
    bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Log::Error("could not write the PNG \"" + path + "\": " + SDL_GetError());
    SDL_FreeSurface(s);
    return ok;
}

bool SdlPng::Load(const std::string& path, Texture& out) {
    std::string bytes, error;
    if (!FileReader::Read(path, Sprite::kMaxPngBytes, bytes, &error)) {
        Log::Error("could not read the PNG \"" + path + "\": " + error);
        return false;
    }
    std::vector<uint8_t> png(bytes.begin(), bytes.end());
    if (!Decode(png, out)) {
        Log::Error("could not read the PNG \"" + path + "\": " + SDL_GetError());
        return false;
    }
    return true;
}

namespace {
// An SDL_RWops that appends what is written to a byte vector.
size_t VectorWrite(SDL_RWops* ctx, const void* ptr, size_t size, size_t num) {
    auto* v = static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1);
    const auto* p = static_cast<const uint8_t*>(ptr);
    v->insert(v->end(), p, p + size * num);
    // SDL expects the number of objects written, not bytes.
    return num;
}
int VectorClose(SDL_RWops* ctx) {
    // Frees the stream only; the vector belongs to Encode's caller.
    SDL_FreeRW(ctx);
    return 0;
}
}  // namespace

bool SdlPng::Encode(const Texture& image, std::vector<uint8_t>& png) {
    png.clear();
    SDL_Surface* s = ToSurface(image);
    if (!s) return false;
    SDL_RWops* rw = SDL_AllocRW();
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->write = VectorWrite;
    rw->close = VectorClose;
    // The stream is append-only: size unknown, no seeking, nothing to read.
    rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
    rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->hidden.unknown.data1 = &png;
    // The 1 makes SDL_image close the stream, which runs VectorClose, so rw must not be used or
    // freed afterwards.
    bool ok = IMG_SavePNG_RW(s, rw, 1) == 0;
    SDL_FreeSurface(s);
    return ok && !png.empty();
}

bool SdlPng::Decode(const std::vector<uint8_t>& png, Texture& out) {
    if (png.empty()) return false;
    // Size caps and chunk checksums before libpng sees a byte.
    int w = 0, h = 0;
    std::string why;
    if (!Sprite::CheckPicture(std::string(png.begin(), png.end()), false, w, h, &why)) {
        // Load logs SDL_GetError, so the reason is handed over through it.
        SDL_SetError("%s", why.c_str());
        return false;
    }
    // The stream reads png's memory in place without a copy, and the 1 has it closed even when
    // loading fails.
    SDL_Surface* s = IMG_LoadTyped_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1, "PNG");
    if (!s) return false;
    bool ok = FromSurface(s, out);
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine
