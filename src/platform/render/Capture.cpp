/*
 * Takes a camera's picture by building its draw list at the photo's size and having the current
 * backend render it, and passes PNG work to the same backend. If no picture of the right size
 * comes back, the photo is filled with the list's clear colour, so RenderCamera still returns a
 * texture.
 */
#include "platform/render/Capture.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/base/Log.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/WorldRenderer.h"

namespace engine {

namespace {
// Clamping first keeps the cast from wrapping; 0.5 becomes 127.5 and rounds to 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

void WarnNoBackend() {
    static bool warned = false;
    if (!warned) Log::Warning("capture: no drawing backend; photos show the camera's background colour only");
    warned = true;
}
}  // namespace

std::shared_ptr<Texture> Capture::RenderCamera(Camera& camera, int width, int height) {
    auto tex = std::make_shared<Texture>();
    width = std::max(1, width);
    height = std::max(1, height);
    int oldW = camera.targetWidth, oldH = camera.targetHeight;
    // The size must be set before Build, since the camera's aspect follows from it.
    camera.targetWidth = width;
    camera.targetHeight = height;
    DrawList list;
    WorldRenderer::Build(camera, list);
    camera.targetWidth = oldW;
    camera.targetHeight = oldH;
    RenderBackend* backend = RenderBackend::Current();
    if (backend && backend->RenderOffscreen(list, *tex) && tex->width == width && tex->height == height) return tex;
    if (backend) Log::Error("capture: the drawing backend could not render the camera off-screen");
    else WarnNoBackend();
    tex->width = width;
    tex->height = height;
    // The cast comes first so that the product is worked out in size_t, not int.
    tex->rgba.resize(static_cast<size_t>(width) * height * 4);
    const uint8_t px[4] = {Byte(list.clearColor.r), Byte(list.clearColor.g), Byte(list.clearColor.b), 255};
    for (size_t i = 0; i < tex->rgba.size(); i += 4) std::copy(px, px + 4, tex->rgba.begin() + i);
    return tex;
}

bool Capture::EncodePng(const Texture& in, std::vector<uint8_t>& png) {
    RenderBackend* backend = RenderBackend::Current();
    if (!backend) { WarnNoBackend(); return false; }
    return backend->EncodePng(in, png);
}

bool Capture::DecodePng(const std::vector<uint8_t>& png, Texture& out) {
    RenderBackend* backend = RenderBackend::Current();
    if (!backend) { WarnNoBackend(); return false; }
    return backend->DecodePng(png, out);
}

bool Capture::PngRoundTrip(Texture& texture) {
    std::vector<uint8_t> png;
    Texture back;
    // Decoding goes into a separate texture, so a failure leaves the caller's one untouched.
    if (!EncodePng(texture, png) || !DecodePng(png, back)) return false;
    // Saved before the move, which overwrites the version too; counting on from the old value
    // makes the change visible to whoever compares versions.
    uint64_t version = texture.version;
    texture = std::move(back);
    texture.version = version + 1;
    return true;
}

}  // namespace engine
