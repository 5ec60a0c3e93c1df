// Photos: the camera's view built at the photo's size and handed to the backend.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Capture.h"
#include "platform/base/Log.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Records what it was asked to draw; "renders" by filling with the clear colour.
class FakeBackend : public RenderBackend {
public:
    void Render(const DrawList&) override {}
    bool ReadPixels(Texture&) override { return false; }
    // Takes the size from the draw list, so the photo's dimensions show what the caller asked for.
    // Every byte is set to 7, and the item count is kept for the test to read.
    bool RenderOffscreen(const DrawList& list, Texture& out) override {
        lastItems = list.items.size();
        out.width = list.targetWidth;
        out.height = list.targetHeight;
        out.rgba.assign(size_t(out.width) * out.height * 4, 7);
        return true;
    }
    bool EncodePng(const Texture& in, std::vector<uint8_t>& png) override {
        png.assign(in.rgba.begin(), in.rgba.end());
        png.push_back(static_cast<uint8_t>(in.width >> 8));
        png.push_back(static_cast<uint8_t>(in.width & 0xff));
        return true;
    }
    bool DecodePng(const std::vector<uint8_t>& png, Texture& out) override {
        // Undoes EncodePng: (3 << 8) | 250 gives 1018. The height is not stored but follows from
        // the pixel count, four bytes a pixel, so the two methods must change together.
        out.width = (png[png.size() - 2] << 8) | png.back();
        out.rgba.assign(png.begin(), png.end() - 2);
        out.height = static_cast<int>(out.rgba.size() / 4 / out.width);
        return true;
    }
    void ClearTextureCache() override {}
    void SetTextureCacheBudget(size_t) override {}
    size_t lastItems = 0;
};

class CaptureTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        camera = GameObject::Create("PhotoCamera")->AddComponent<Camera>();
        auto* sr = GameObject::Create("Teapot")->AddComponent<SpriteRenderer>();
        auto s = std::make_shared<Sprite>();
        s->path = "test/teapot.svg";
        s->pixelWidth = s->pixelHeight = 100;
        sr->sprite = s;
    }
    void TearDown() override {
        // The backend is a local of the test body and is already gone by now, so the pointer is
        // cleared before the engine is torn down.
        RenderBackend::SetCurrent(nullptr);
        EngineFixture::TearDown();
    }
    Camera* camera = nullptr;
};

TEST_F(CaptureTest, PhotoOfACameraThroughTheBackend) {
    FakeBackend backend;
    RenderBackend::SetCurrent(&backend);
    // Starts from 0, the value for drawing to the screen, so the check below can tell that taking
    // a photo put it back.
    camera->targetWidth = 0;
    std::shared_ptr<Texture> photo = Capture::RenderCamera(*camera, 1018, 656);
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->width, 1018);
    EXPECT_EQ(photo->height, 656);
    // The teapot is the only sprite in the scene, so the list holds one item.
    EXPECT_EQ(backend.lastItems, 1u);
    EXPECT_EQ(camera->targetWidth, 0);  // the camera draws to the screen again

    // Kept from before the round trip, which rewrites the pixels of the same texture and must
    // raise its version.
    uint64_t v = photo->version;
    EXPECT_TRUE(Capture::PngRoundTrip(*photo));
    EXPECT_EQ(photo->width, 1018);
    EXPECT_EQ(photo->height, 656);
    EXPECT_GT(photo->version, v);  // re-uploaded if it was drawn before

    SpritePtr s = Sprite::FromTexture(photo);
    // A sprite made from a texture has 100 pixels to the unit: 1018 x 656 becomes 10.18 x 6.56.
    EXPECT_EQ(s->size(), (Vector2{10.18f, 6.56f}));
    // Each photo is a new texture.
    EXPECT_NE(Capture::RenderCamera(*camera, 1018, 656), photo);
}

TEST_F(CaptureTest, WithoutABackendThePhotoIsTheBackgroundColour) {
    camera->backgroundColor = {1, 0, 0, 1};
    LogCapture log;
    std::shared_ptr<Texture> photo = Capture::RenderCamera(*camera, 4, 2);
    // Four bytes for each of the 4 x 2 pixels, 32 in all; the assert guards the indexing below.
    ASSERT_EQ(photo->rgba.size(), 4u * 2 * 4);
    EXPECT_EQ(photo->rgba[0], 255);
    EXPECT_EQ(photo->rgba[1], 0);
    EXPECT_EQ(photo->rgba[3], 255);
    // Encoding needs a backend, so the round trip reports failure when there is none.
    EXPECT_FALSE(Capture::PngRoundTrip(*photo));
}

}  // namespace
