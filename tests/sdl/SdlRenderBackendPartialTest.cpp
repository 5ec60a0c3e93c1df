// A window drawn in software redraws only the box around what changed: the
// frame must look as if drawn whole, and the box must be small when little moved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/sdl/SdlRenderBackend.h"

using namespace engine;

namespace {

constexpr int kW = 320, kH = 180;

struct Scene {
    SpritePtr background = Sprite::Load("art/menu/background.svg");
    SpritePtr button = Sprite::Load("art/ui/play_button.svg");
    SpritePtr station = Sprite::Load("art/menu/station.svg");
};

void Quad(DrawList& list, const Sprite* sprite, float x, float y, float w, float h, float alpha = 1) {
    const Vector2 c[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    DrawItem& it = list.AddQuad(sprite, c, {1, 1, 1, alpha});
    it.rasterWidth = DrawList::RasterPixels(w);
    it.rasterHeight = DrawList::RasterPixels(h);
}

// The menu in small: a background, a picture, a pulsing button (scale s), and a shade.
DrawList Menu(const Scene& scene, float pulse, float shadeAlpha = 0) {
    DrawList list;
    list.targetWidth = kW;
    list.targetHeight = kH;
    list.clearColor = {0.1f, 0.2f, 0.3f, 1};
    Quad(list, scene.background.get(), 0, 0, kW, kH);
    Quad(list, scene.station.get(), 90, 10, 140, 100);
    // A turned, half-transparent picture across the button's box: drawn as triangles,
    // it must stay inside the box too (blended twice outside it, it would show).
    const Vector2 turned[4] = {{120, 150}, {170, 110}, {210, 160}, {160, 200}};
    DrawItem& t = list.AddQuad(scene.station.get(), turned, {1, 1, 1, 0.6f});
    t.rasterWidth = t.rasterHeight = 64;
    const float side = 40 * pulse;
    Quad(list, scene.button.get(), 160 - side / 2, 140 - side / 2, side, side);
    if (shadeAlpha > 0) Quad(list, nullptr, 0, 0, kW, kH, shadeAlpha);
    return list;
}

std::vector<uint8_t> Pixels(SdlRenderBackend& b) {
    Texture t;
    EXPECT_TRUE(b.ReadPixels(t));
    return t.rgba;
}

struct PartialFixture : ::testing::Test {
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        whole = SdlRenderBackend::CreateHeadless(kW, kH);
        partial = SdlRenderBackend::CreateHeadless(kW, kH);
        ASSERT_TRUE(whole && partial);
        partial->SetPartialRedraw(nullptr);
    }
    std::unique_ptr<SdlRenderBackend> whole, partial;
    Scene scene;
};

TEST_F(PartialFixture, APulsingButtonRedrawsItsBoxAndLooksAsIfDrawnWhole) {
    whole->Render(Menu(scene, 1.0f));  // the same pictures made in the same order (their size buckets)
    partial->Render(Menu(scene, 1.0f));
    int x, y, w, h;
    partial->LastDrawnBox(x, y, w, h);
    EXPECT_EQ(w * h, kW * kH) << "the first frame is drawn whole";
    for (float pulse : {1.05f, 1.1f, 1.02f, 0.95f}) {
        SCOPED_TRACE(pulse);
        const DrawList list = Menu(scene, pulse);
        whole->Render(list);
        partial->Render(list);
        partial->LastDrawnBox(x, y, w, h);
        EXPECT_LT(w * h, kW * kH / 8) << "only around the button";
        EXPECT_LE(x, 160 - 22) << "the old and the new button inside the box";
        EXPECT_GE(x + w, 160 + 22);
        const auto a = Pixels(*whole), b = Pixels(*partial);
        ASSERT_EQ(a.size(), b.size());
        int worst = 0;
        for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
        EXPECT_EQ(worst, 0) << "every pixel as if drawn whole";
    }
}

TEST_F(PartialFixture, ChangesThatReachFarAreDrawnWhole) {
    struct Case {
        const char* name;
        DrawList next;
    };
    std::vector<Case> cases;
    cases.push_back({"a full-screen shade appears", Menu(scene, 1.0f, 0.5f)});
    DrawList other = Menu(scene, 1.0f);
    other.clearColor = {1, 0, 0, 1};
    cases.push_back({"another room colour", std::move(other)});
    DrawList text = Menu(scene, 1.0f);
    text.AddText("Hello", 20, {0, 0, 0, 1}, 10, 10, 60, 20);
    cases.push_back({"a text", std::move(text)});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        partial->Render(Menu(scene, 1.0f));
        partial->Render(Menu(scene, 1.01f));  // a small change: a box
        int x, y, w, h;
        partial->LastDrawnBox(x, y, w, h);
        ASSERT_LT(w * h, kW * kH / 8);
        partial->Render(c.next);
        partial->LastDrawnBox(x, y, w, h);
        EXPECT_EQ(w * h, kW * kH);
        whole->Render(c.next);
        EXPECT_EQ(Pixels(*whole), Pixels(*partial));
    }
    partial->Render(Menu(scene, 1.0f));
    partial->RedrawAll();
    partial->Render(Menu(scene, 1.0f));
    int x, y, w, h;
    partial->LastDrawnBox(x, y, w, h);
    EXPECT_EQ(w * h, kW * kH) << "after RedrawAll";
}

}  // namespace
