// The texture cache of the software renderer: the sizes pictures are rasterized
// at, and opaque pictures drawn without blending only while they are drawn opaque.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SdlTextureCache.h"

using namespace engine;

namespace {

TEST(SdlTextureCacheTest, PicturesAreRasterizedAtTheirDrawnSize) {
    struct Case {
        int pw, ph, rw, rh;
        int drawnW, drawnH;
        int bucketW, bucketH;
    };
    const std::vector<Case> cases = {
        // The kitchen's background, drawn at 3600 x 1080: no longer made at 4000 x 1200.
        {4000, 1200, 3600, 1080, 3600, 1080, 4000, 1200},
        {100, 100, 100, 100, 100, 100, 100, 100},
        {200, 100, 45, 10, 45, 23, 50, 25},     // the larger of the two scales wins, the aspect is kept
        {200, 100, 50, 25, 50, 25, 50, 25},     // a scale on a bucket's edge: the same size both ways
        {100, 100, 5000, 5000, 4096, 4096, 4096, 4096},  // at most 4096 a side
        {100, 50, 0, 0, 2, 1, 3, 2},            // nothing drawn: as if drawn one pixel across
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pw << "x" << c.ph << " drawn " << c.rw << "x" << c.rh);
        int w = 0, h = 0, bw = 0, bh = 0;
        SdlTextureCache::DrawnSize(c.pw, c.ph, c.rw, c.rh, w, h);
        SdlTextureCache::BucketSize(c.pw, c.ph, c.rw, c.rh, bw, bh);
        EXPECT_EQ(w, c.drawnW);
        EXPECT_EQ(h, c.drawnH);
        EXPECT_EQ(bw, c.bucketW);
        EXPECT_EQ(bh, c.bucketH);
        EXPECT_LE(w, bw);
        EXPECT_LE(h, bh);
    }
}

TEST(SdlTextureCacheTest, OpaqueMeansEveryPixelAtFullAlpha) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 3, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
    EXPECT_TRUE(SdlTextureCache::IsOpaque(s));
    SDL_Rect one{3, 2, 1, 1};
    SDL_FillRect(s, &one, SDL_MapRGBA(s->format, 10, 20, 30, 254));
    EXPECT_FALSE(SdlTextureCache::IsOpaque(s)) << "the last pixel of the last row counts";
    SDL_FreeSurface(s);
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(rgb, nullptr);
    EXPECT_TRUE(SdlTextureCache::IsOpaque(rgb)) << "no alpha channel: opaque";
    SDL_FreeSurface(rgb);
    EXPECT_FALSE(SdlTextureCache::IsOpaque(nullptr));
}

// A 4 x 4 target, cleared red, with one quad of a 1 x 1 green picture over all of it.
std::vector<uint8_t> DrawGreenOverRed(uint8_t pictureAlpha, float drawnAlpha) {
    auto backend = SdlRenderBackend::CreateHeadless(4, 4);
    EXPECT_NE(backend, nullptr);
    if (!backend) return {};
    auto tex = std::make_shared<Texture>();
    tex->width = tex->height = 1;
    tex->rgba = {0, 255, 0, pictureAlpha};
    SpritePtr sprite = Sprite::FromTexture(tex);
    DrawList list;
    list.targetWidth = list.targetHeight = 4;
    list.clearColor = {1, 0, 0, 1};
    const Vector2 corners[4] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    list.AddQuad(sprite.get(), corners, {1, 1, 1, drawnAlpha});
    backend->Render(list);
    Texture frame;
    EXPECT_TRUE(backend->ReadPixels(frame));
    return frame.rgba;
}

TEST(SdlTextureCacheTest, AnOpaquePictureBlendsOnlyWhenDrawnTranslucent) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    struct Case {
        uint8_t pictureAlpha;
        float drawnAlpha;
        int red, green;  // the middle pixel, give or take 2
    };
    const std::vector<Case> cases = {
        {255, 1.0f, 0, 255},    // opaque, drawn opaque: copied
        {255, 0.5f, 128, 128},  // opaque, fading: blended over the red
        {128, 1.0f, 127, 128},  // translucent: blended
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "picture alpha " << int(c.pictureAlpha) << ", drawn at " << c.drawnAlpha);
        std::vector<uint8_t> px = DrawGreenOverRed(c.pictureAlpha, c.drawnAlpha);
        ASSERT_EQ(px.size(), 4u * 4 * 4);
        const uint8_t* mid = &px[(2 * 4 + 2) * 4];
        EXPECT_NEAR(mid[0], c.red, 2);
        EXPECT_NEAR(mid[1], c.green, 2);
    }
}

}  // namespace
