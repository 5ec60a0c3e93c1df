// What lies under a full-screen opaque item (the opening cover) is not drawn, and
// with background loading its pictures are made on the worker thread meanwhile.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SdlTextureCache.h"

using namespace engine;

namespace {

constexpr int kSide = 8;
const Vector2 kWhole[4] = {{0, 0}, {kSide, 0}, {kSide, kSide}, {0, kSide}};

// A room picture (an SVG of the game's, rasterized when drawn) under a cover.
struct CoverFixture : ::testing::Test {
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        backend = SdlRenderBackend::CreateHeadless(kSide, kSide);
        ASSERT_NE(backend, nullptr);
        picture = Sprite::Load("art/ui/home_button.svg");
        ASSERT_TRUE(picture && !picture->broken);
    }
    DrawList List(const Vector2 (&cover)[4], Color coverColor) {
        DrawList list;
        list.targetWidth = list.targetHeight = kSide;
        const Vector2 middle[4] = {{2, 2}, {6, 2}, {6, 6}, {2, 6}};
        list.AddQuad(picture.get(), middle, {1, 1, 1, 1}).rasterWidth = 4;
        list.items.back().rasterHeight = 4;
        list.AddQuad(nullptr, cover, coverColor);
        return list;
    }
    std::unique_ptr<SdlRenderBackend> backend;
    SpritePtr picture;
};

TEST_F(CoverFixture, OnlyAFullScreenOpaqueUprightCoverHidesWhatIsUnder) {
    struct Case {
        const char* name;
        Vector2 cover[4];
        float alpha;
        bool hides;
    };
    const std::vector<Case> cases = {
        {"opaque over everything", {{0, 0}, {kSide, 0}, {kSide, kSide}, {0, kSide}}, 1.0f, true},
        {"larger than the target", {{-5, -5}, {20, -5}, {20, 20}, {-5, 20}}, 1.0f, true},
        {"fading", {{0, 0}, {kSide, 0}, {kSide, kSide}, {0, kSide}}, 0.99f, false},
        {"one pixel short", {{0, 0}, {kSide - 1, 0}, {kSide - 1, kSide}, {0, kSide}}, 1.0f, false},
        {"turned", {{-4, 4}, {4, -4}, {12, 4}, {4, 12}}, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend->ClearTextureCache();
        DrawList list = List(c.cover, {0.2f, 0.4f, 0.6f, c.alpha});
        backend->Render(list);
        EXPECT_EQ(backend->textures().size(), c.hides ? 0u : 1u) << "the picture under it is made only if it can be seen";
    }
}

TEST_F(CoverFixture, AHiddenPictureLoadsInTheBackgroundAndDrawsAsIfMadeAtOnce) {
    // The pixels of the picture drawn with nothing over it, made the plain way.
    const Vector2 none[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    DrawList open = List(none, {0, 0, 0, 0});
    backend->Render(open);
    Texture expected;
    ASSERT_TRUE(backend->ReadPixels(expected));

    auto later = SdlRenderBackend::CreateHeadless(kSide, kSide);
    ASSERT_NE(later, nullptr);
    later->SetBackgroundLoading(true);
    DrawList covered = List(kWhole, {1, 1, 1, 1});
    later->Render(covered);
    EXPECT_EQ(later->textures().pending(), 1u) << "asked of the worker, not made on this thread";
    EXPECT_EQ(later->textures().size(), 0u);
    for (int i = 0; i < 500 && later->textures().size() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        later->Render(covered);  // uploads what the worker finished
    }
    EXPECT_EQ(later->textures().size(), 1u) << "uploaded while the cover is still up";
    EXPECT_EQ(later->textures().pending(), 0u);
    later->Render(open);
    Texture got;
    ASSERT_TRUE(later->ReadPixels(got));
    EXPECT_EQ(got.rgba, expected.rgba);
}

TEST_F(CoverFixture, ACoverLiftedBeforeTheWorkerStartsIsDrawnAtOnce) {
    auto later = SdlRenderBackend::CreateHeadless(kSide, kSide);
    ASSERT_NE(later, nullptr);
    later->SetBackgroundLoading(true);
    DrawList covered = List(kWhole, {1, 1, 1, 1});
    later->Render(covered);
    const Vector2 none[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    DrawList open = List(none, {0, 0, 0, 0});
    later->Render(open);  // the very next frame: taken from the worker, waited for, or made here
    EXPECT_EQ(later->textures().size(), 1u);
    EXPECT_EQ(later->textures().pending(), 0u);
    later.reset();  // with the worker stopped cleanly
}

}  // namespace
