// The software renderer with hostile pictures (turned, huge, far away) and odd
// window shapes: every frame finishes, the pixels are the picture's, and the
// letterbox draws the game where the window's positions say it is.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>


#include "platform/render/DrawList.h"
#include "platform/scene/Screen.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SdlTextureCache.h"  // and SDL itself, for drawing the whole quad with SDL alone

using namespace engine;

namespace {

constexpr int kW = 640, kH = 360;

struct Rgb {
    int r, g, b;
};

// A picture of 4 x 4 blocks, each its own colour, so a pixel says where on the picture it came from.
std::shared_ptr<Texture> Blocks(int side) {
    auto t = std::make_shared<Texture>();
    t->width = t->height = side;
    t->rgba.resize(size_t(side) * side * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            uint8_t* p = &t->rgba[(size_t(y) * side + x) * 4];
            p[0] = uint8_t(40 + 60 * (x * 4 / side)), p[1] = uint8_t(40 + 60 * (y * 4 / side)), p[2] = 200, p[3] = 255;
        }
    return t;
}

Rgb BlockColour(float u, float v) {
    return {40 + 60 * std::clamp(int(u * 4), 0, 3), 40 + 60 * std::clamp(int(v * 4), 0, 3), 200};
}

Rgb At(const Texture& t, int x, int y) {
    const uint8_t* p = &t.rgba[(size_t(y) * size_t(t.width) + size_t(x)) * 4];
    return {p[0], p[1], p[2]};
}

bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

struct Turned {
    const char* what;
    double x, y;     // the target pixel where the picture's point (u, v) is
    double u, v;
    double side, degrees;  // in pixels of the target
    int textureSide;
    bool unclippedWorks;  // SDL draws the uncut quad without overflowing: compare with it
    int width = kW, height = kH;  // the target
};

struct Quad {
    Vector2 corners[4];
    double ox, oy, eux, euy, evx, evy;  // corner 0 and the edges along u and v, in double
};

Quad Corners(const Turned& c) {
    const double a = c.degrees * M_PI / 180;
    Quad q;
    q.eux = std::cos(a) * c.side, q.euy = std::sin(a) * c.side, q.evx = -q.euy, q.evy = q.eux;
    q.ox = c.x - c.u * q.eux - c.v * q.evx, q.oy = c.y - c.u * q.euy - c.v * q.evy;
    auto at = [&](double u, double v) {
        return Vector2{float(q.ox + u * q.eux + v * q.evx), float(q.oy + u * q.euy + v * q.evy)};
    };
    q.corners[0] = at(0, 0), q.corners[1] = at(1, 0), q.corners[2] = at(1, 1), q.corners[3] = at(0, 1);
    return q;
}

// Where on the picture a pixel's centre is (outside 0..1: off it).
void UvAt(const Quad& q, double x, double y, double& u, double& v) {
    const double dx = x - q.ox, dy = y - q.oy;
    u = (dx * q.eux + dy * q.euy) / (q.eux * q.eux + q.euy * q.euy);
    v = (dx * q.evx + dy * q.evy) / (q.evx * q.evx + q.evy * q.evy);
}

class SdlRenderBackendTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 0); }
    void TearDown() override { Screen::ResetForTests(); }
};

TEST_F(SdlRenderBackendTest, TurnedPicturesOfAnySizeDrawTheirOwnPixelsAndNothingElse) {
    const double cx = kW / 2.0, cy = kH / 2.0, edge = std::cos(20 * M_PI / 180) * 120 / 2;
    const std::vector<Turned> cases = {
        {"10 degrees, 900 pixels, centred", cx, cy, 0.5, 0.5, 900, 10, 256, true},
        {"45 degrees, a corner poking in from the right", kW + 110, cy, 0.5, 0.5, 300, 45, 256, true},
        {"30 degrees across the top left corner", 10, 10, 0.5, 0.5, 200, 30, 256, true},
        {"20 degrees, its right edge along the screen's", kW - edge, cy, 0.5, 0.5, 120, 20, 256, true},
        // The screen-sized triangles of the cut are already too large for SDL's integers here.
        {"a picture of 4096 turned 10 degrees at 900 pixels", cx, cy, 0.5, 0.5, 900, 10, 4096, false},
        {"45 degrees at 300 times the screen", cx, cy, 0.625, 0.625, 192000, 45, 256, false},
        // Cut to the screen, one half of it is a rectangle: SDL would copy that upright.
        {"45 degrees, the screen inside one half of a picture 3000 across", cx, cy, 0.75, 0.25, 3000, 45, 256, false},
        // Split twice, the pieces of the screen-sized rectangle include smaller rectangles.
        {"45 degrees, a 1280 x 720 screen inside one half of a picture 6000 across", 640, 360, 0.75, 0.25, 6000, 45,
         4096, false, 1280, 720},
        {"far off the screen", 1.0e7, -3.0e6, 0.5, 0.5, 5000, 30, 256, false},
        {"finite but beyond any fixed point", cx, cy, 0.625, 0.375, 1.0e30, 20, 256, false},
        {"a thin sliver of a huge picture along the bottom", cx, kH - 1, 0.625, 0.0, 1.0e6, 0.001, 256, false},
    };
    for (const Turned& c : cases) {
        SCOPED_TRACE(c.what);
        const int kW = c.width, kH = c.height;
        auto backend = SdlRenderBackend::CreateHeadless(kW, kH);
        ASSERT_TRUE(backend);
        SpritePtr sprite = Sprite::FromTexture(Blocks(c.textureSide));
        const Quad q = Corners(c);
        DrawList list;
        list.targetWidth = kW, list.targetHeight = kH;
        list.clearColor = Color::black();
        list.AddQuad(sprite.get(), q.corners, Color::white());
        backend->Render(list);  // the frame finishes (and AddressSanitizer stays quiet)
        Texture shot;
        ASSERT_TRUE(backend->ReadPixels(shot));

        // Each pixel centre clearly on a block shows that block; clearly off the picture, black.
        // SDL takes texel positions in whole texels at each corner it is given: allow one texel.
        const double texel = 1.0 / c.textureSide, pixel = 1.5 / c.side;
        int checked = 0, wrong = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                double u, v;
                UvAt(q, x + 0.5, y + 0.5, u, v);
                const double margin = 2 * texel + pixel;
                const bool off = u < -pixel || u > 1 + pixel || v < -pixel || v > 1 + pixel;
                auto nearLine = [&](double t) { return std::fabs(t * 4 - std::round(t * 4)) * 0.25 < margin; };
                if (!off && (nearLine(u) || nearLine(v))) continue;
                ++checked;
                const Rgb want = off ? Rgb{0, 0, 0} : BlockColour(float(u), float(v));
                wrong += !Near(At(shot, x, y), want, 8);
            }
        EXPECT_GT(checked, kW * kH / 2);
        EXPECT_LE(wrong, checked / 500) << wrong << " of " << checked << " pixels are not the picture's";

        if (!c.unclippedWorks) continue;
        // Where SDL can draw the whole quad itself, our cut draws the same picture.
        SDL_Renderer* r = backend->renderer();
        SDL_Texture* tex = backend->textures().Get(*sprite, 0, 0);
        ASSERT_NE(tex, nullptr);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_Vertex v[4];
        const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i) v[i] = {{q.corners[i].x, q.corners[i].y}, {255, 255, 255, 255}, {uv[i][0], uv[i][1]}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        ASSERT_EQ(SDL_RenderGeometry(r, tex, v, 4, indices, 6), 0);
        Texture whole;
        ASSERT_TRUE(backend->ReadPixels(whole));
        // SDL takes whole texels at the corners it is given (and one less at the far
        // side), so a cut may move the picture by up to a texel: a pixel that differs
        // from the whole draw must show what the whole draw shows within a texel of it.
        const int reach = int(std::ceil(c.side / c.textureSide)) + 1;
        int differ = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const Rgb mine = At(shot, x, y);
                bool matched = Near(mine, At(whole, x, y), 32);
                for (int dy = -reach; dy <= reach && !matched; ++dy)
                    for (int dx = -reach; dx <= reach && !matched; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        matched = nx >= 0 && ny >= 0 && nx < kW && ny < kH && Near(mine, At(whole, nx, ny), 32);
                    }
                differ += !matched;
            }
        EXPECT_LE(differ, kW * kH / 2000) << differ << " pixels show nothing SDL's own draw of the whole quad shows near them";
    }
}

TEST_F(SdlRenderBackendTest, TheLetterboxDrawsTheGameWhereTheWindowsPixelsReachIt) {
    // A mark at a pixel of the game shows at the window pixel that Screen::GameToWindow
    // names, and a touch there (Screen::WindowToGame) lands back on the mark.
    struct Case {
        int w, h;
    } cases[] = {{64, 64}, {4000, 500}, {100, 16}, {1000, 2000}, {320, 180}, {1366, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen::SetWindowSize(c.w, c.h);
        ASSERT_TRUE(Screen::letterboxed());
        const int gw = Screen::width(), gh = Screen::height();
        auto backend = SdlRenderBackend::CreateHeadless(c.w, c.h);
        ASSERT_TRUE(backend);
        backend->Letterbox(c.w, c.h);
        for (Vector2 mark : {Vector2{gw * 0.3f, gh * 0.6f}, Vector2{gw * 0.8f, gh * 0.2f}}) {
            DrawList list;
            list.targetWidth = gw, list.targetHeight = gh;
            list.clearColor = Color{0, 0, 1, 1};
            const float half = std::max(4.0f, 3.0f / Screen::LetterboxFor(c.w, c.h).scale);
            const Vector2 box[4] = {{mark.x - half, mark.y - half}, {mark.x + half, mark.y - half},
                                    {mark.x + half, mark.y + half}, {mark.x - half, mark.y + half}};
            list.AddQuad(nullptr, box, Color{1, 0, 0, 1});
            backend->Render(list);
            Texture shot;
            ASSERT_TRUE(backend->ReadPixels(shot));
            ASSERT_EQ(shot.width, c.w);
            const Vector2 p = Screen::GameToWindow(mark);
            const Rgb seen = At(shot, int(p.x), int(p.y));
            EXPECT_TRUE(Near(seen, {255, 0, 0}, 8)) << "at " << p.x << ", " << p.y << ": " << seen.r << " " << seen.g
                                                    << " " << seen.b;
            const Vector2 back = Screen::WindowToGame(p);
            EXPECT_NEAR(back.x, mark.x, 1e-2f);
            EXPECT_NEAR(back.y, mark.y, 1e-2f);
            // The bars are black, the game's background inside.
            const Screen::Letterbox l = Screen::LetterboxFor(c.w, c.h);
            const Rgb corner = At(shot, 0, 0);
            const bool barAtCorner = l.x >= 1 || l.y >= 1;
            if (barAtCorner) EXPECT_TRUE(Near(corner, {0, 0, 0}, 0));
            const Rgb inside = At(shot, int(l.x + 1), int(l.y + 1));
            EXPECT_TRUE(Near(inside, {0, 0, 255}, 8));
        }
    }
}

}  // namespace
