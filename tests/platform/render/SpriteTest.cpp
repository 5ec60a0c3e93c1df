// Sprites: the picture's size from its file header, the cache, scene-file form.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/base/AssetPaths.h"
#include "platform/base/Log.h"
#include "platform/render/Sprite.h"
#include "support/EngineFixture.h"
#include "support/PngBytes.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Takes sprites from picture files to shared objects: tests write small SVG and PNG files into a
// private assets folder, load them through `Sprite::Load`, `Sprite::ReadPictureSize` or the
// scene-file field loader, and compare sizes, cache identity and logged errors. The fixture points
// the process-wide asset root at that folder and empties the sprite cache before a test runs, so
// results do not depend on earlier tests. Scene-file tests hand this context to the field loader
// in place of a real scene; it resolves no objects and keeps the messages. Broken PNGs are put
// together chunk by chunk, so each can be wrong in one chosen place.
class RecordingContext : public FieldLoadContext {
public:
    GameObject* ResolveObject(const std::string&) override { return nullptr; }
    void Error(const std::string& where, const std::string& message) override {
        errors.push_back(where + ": " + message);
    }
    std::vector<std::string> errors;
};

using pngbytes::Png;

// The asset root and the sprite cache outlive a test, so both are replaced on the way in and
// cleaned on the way out.
class SpriteTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        oldRoot = AssetPaths::Root();
        // The process id keeps test programs running side by side out of each other's folder.
        // Tests within one process reuse the path, which is why TearDown deletes it.
        root = fs::temp_directory_path() / ("playhouse_sprite_test_" + std::to_string(::getpid()));
        // Creates the root along with "art"; an output stream makes no folders, so Write would
        // fail without a word.
        fs::create_directories(root / "art");
        AssetPaths::SetRoot(root);
        // Sprites are asked for by a path relative to the root, so one cached earlier could answer
        // for a different file of the same name.
        Sprite::ClearCache();
    }
    void TearDown() override {
        // The old root comes back before the folder goes, so the global root does not name a
        // deleted folder.
        AssetPaths::SetRoot(oldRoot);
        Sprite::ClearCache();
        fs::remove_all(root);
        EngineFixture::TearDown();
    }
    // `name` is relative to the test's root. Binary mode keeps line ends and zero bytes as given,
    // and the temporary stream closes at the end of the statement, so the file is complete before
    // the next line reads it.
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(root / name, std::ios::binary) << bytes;
    }
    fs::path oldRoot, root;
};

TEST_F(SpriteTest, LoadsAPicturesSizeOnceAndSharesIt) {
    Write("art/teapot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="240" height="180"><rect/></svg>)");
    SpritePtr s = Sprite::Load("art/teapot.svg");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->path, "art/teapot.svg");
    EXPECT_EQ(s->pixelWidth, 240);
    EXPECT_EQ(s->pixelHeight, 180);
    // The default is 100 pixels per unit: 240 / 100 = 2.4 and 180 / 100 = 1.8.
    EXPECT_EQ(s->size(), (Vector2{2.4f, 1.8f}));
    // Compares pointers: the second load must return the same object, not an equal one.
    EXPECT_EQ(Sprite::Load("art/teapot.svg"), s);
    // Other settings make another sprite of the same picture.
    SpritePtr low = Sprite::Load("art/teapot.svg", {0.5f, 0}, 200);
    EXPECT_NE(low, s);
    // At 200 pixels per unit the same picture is half as large: 240 / 200 = 1.2.
    EXPECT_EQ(low->size(), (Vector2{1.2f, 0.9f}));
    EXPECT_EQ(low->pivot, (Vector2{0.5f, 0}));
}

// A missing side follows from the viewBox's proportions: width 600 with a 300 x 150 box gives
// height 600 * 150 / 300 = 300. Percentages count as missing, the box's origin does not matter,
// and 72pt equals 1in, which is 96 pixels. An attribute that merely ends in "width", such as
// stroke-width, must not be taken for the width.
TEST_F(SpriteTest, SvgSizeFromItsAttributes) {
    struct Case {
        const char* svg;
        int w, h;
    } cases[] = {
        {R"(<svg width="120" height="80"/>)", 120, 80},
        {R"(<svg width="120px" height='80px'></svg>)", 120, 80},
        {R"(<svg viewBox="0 0 300 150"></svg>)", 300, 150},
        {R"(<svg viewBox="10,10,300,150" width="600"></svg>)", 600, 300},
        {R"(<svg viewBox="0 0 300 150" width="100%" height="100%"></svg>)", 300, 150},
        {R"(<svg width="72pt" height="1in"/>)", 96, 96},
        {R"(<?xml version="1.0"?><!-- a cup --><!DOCTYPE svg><svg stroke-width="3" height="50" width="40"/>)", 40, 50},
        {"<svg\n  width=\"64\"\n  height=\"32\"\n>", 64, 32},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string name = "art/case" + std::to_string(n++) + ".svg";
        Write(name, c.svg);
        // Start at 0, which no case expects, so a size that was not filled in shows up.
        int w = 0, h = 0;
        std::string error;
        EXPECT_TRUE(Sprite::ReadPictureSize(root / name, w, h, &error)) << c.svg << ": " << error;
        EXPECT_EQ(w, c.w) << c.svg;
        EXPECT_EQ(h, c.h) << c.svg;
    }
}

// The sides differ and both need more than one byte, so swapped sides or a lost high byte would be
// noticed.
TEST_F(SpriteTest, PngSizeFromItsHeader) {
    Write("art/photo.png", Png(1018, 656));
    SpritePtr s = Sprite::Load("art/photo.png");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->pixelWidth, 1018);
    EXPECT_EQ(s->pixelHeight, 656);
}

TEST_F(SpriteTest, BrokenPicturesLogOneErrorNamingTheFile) {
    struct Case {
        const char* name;
        std::string bytes;  // empty: the file is not written
        const char* why;
    } cases[] = {
        {"art/missing.svg", "", "not found"},
        {"art/html.svg", "<html><body/></html>", "<html>"},
        {"art/nosize.svg", "<svg></svg>", "width/height"},
        {"art/badbox.svg", R"(<svg viewBox="0 0 x y"/>)", "viewBox"},
        {"art/short.png", "\x89PNG\r\n", "not a PNG"},
        {"art/zero.png", Png(0, 10), "out of range"},
        {"art/picture.gif", "GIF89a", "unsupported"},
        {"../outside.svg", "", "inside the assets folder"},
    };
    for (const Case& c : cases) {
        // Two cases have no bytes: the missing file, and the path outside the root, where the test
        // must not write.
        if (!c.bytes.empty()) Write(c.name, c.bytes);
        // A new capture for each case, so one case's errors do not count towards the next.
        LogCapture log;
        EXPECT_FALSE(Sprite::Load(c.name)) << c.name;
        EXPECT_FALSE(Sprite::Load(c.name)) << c.name;
        // Two failed loads, one message: the second attempt must fail without logging again.
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << c.name;
        EXPECT_TRUE(log.Contains(c.name)) << c.name;
        EXPECT_TRUE(log.Contains(c.why)) << c.name << " should say " << c.why;
    }
}

// PNG pictures whose chunks are whole and whose checksums are right, but whose
// picture data is not what the header promises: refused before any decoder runs,
// with the file and the chunk named, in time and memory bounded by the header.
TEST_F(SpriteTest, PngPictureDataIsInflatedAndCountedBeforeAnyDecoderSeesIt) {
    using namespace pngbytes;
    const std::string end = Chunk("IEND", "");
    // Shared by the cases below that cut, split or extend the stream. It holds 257 * 64 = 16448
    // bytes once inflated.
    const std::string rgba64 = Deflate(Rows(257, 64));  // 64 x 64 RGBA: 64 rows of 1 + 256 bytes
    // The expected size is rows times (filter byte + pixel bytes): 16 x 16 RGBA is 16 * (1 + 64) =
    // 1040, while the bomb inflates to 65 * 200000 = 13000000. Interlaced, 64 x 64 has 8 + 8 + 8 +
    // 16 + 16 + 32 + 32 = 120 rows, hence 16384 + 120 = 16504.
    struct Case {
        const char* name;
        // Cutting the last 4 bytes removes only the zlib checksum: the rows are all there, but the
        // stream has no end. Cutting half loses rows as well, which gives the other message.
        std::string bytes;
        // A piece of the message. "At byte 33" is where the first chunk after the header starts: 8
        // bytes of signature, then 4 length, 4 type, 13 data and 4 checksum.
        const char* why;
    } cases[] = {
        {"art/bomb.png", Header(16, 16) + Chunk("IDAT", Deflate(Rows(65, 200000))) + end,
         "inflates to more than the 1040 bytes a 16 x 16 picture has, in chunk 1 (\"IDAT\", at byte 33)"},
        {"art/short-data.png", Header(64, 64) + Chunk("IDAT", Deflate(Rows(257, 32))) + end,
         "ends short: 8224 of the 16448 bytes a 64 x 64 picture has"},
        {"art/open-stream.png", Header(64, 64) + Chunk("IDAT", rgba64.substr(0, rgba64.size() - 4)) + end,
         "its compressed stream stops without its end"},
        {"art/cut-stream.png", Header(64, 64) + Chunk("IDAT", rgba64.substr(0, rgba64.size() / 2)) + end,
         "ends short"},
        {"art/not-zlib.png", Header(64, 64) + Chunk("IDAT", "picture data that is no zlib stream") + end,
         "the PNG's picture data is damaged in chunk 1 (\"IDAT\", at byte 33)"},
        {"art/filter.png", Header(64, 64) + Chunk("IDAT", Deflate(Rows(257, 64, 7))) + end,
         "row 0 has filter type 7 (PNG's filters are 0 to 4)"},
        {"art/interlaced-short.png", Header(64, 64, 8, 6, 1) + Chunk("IDAT", rgba64) + end,
         "ends short: 16448 of the 16504 bytes"},  // seven passes: more rows, each with its filter byte
        {"art/split.png", Header(64, 64) + Chunk("IDAT", rgba64.substr(0, 20)) + Chunk("tEXt", "a\0b") +
                              Chunk("IDAT", rgba64.substr(20)) + end,
         "split by another chunk before chunk 3 (\"IDAT\""},
        {"art/no-palette.png", Header(8, 8, 8, 3) + Chunk("IDAT", Deflate(Rows(9, 8))) + end,
         "a paletted picture without a palette"},
        {"art/depth.png", Header(8, 8, 3, 2) + Chunk("IDAT", Deflate(Rows(4, 8))) + end,
         "colour type 2 at 3 bits, which PNG does not define"},
        {"art/zero-wide.png", Png(0, 64), "PNG size 0 x 64 is out of range"},
        {"art/too-tall.png", Png(1, 4097), "PNG size 1 x 4097 is out of range (1 to 4096 pixels a side)"},
        {"art/header-only-65536.png", Header(65536, 65536), "PNG size 65536 x 65536 is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.name, c.bytes);
        LogCapture log;
        EXPECT_FALSE(Sprite::Load(c.name));
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(c.name));
        EXPECT_TRUE(log.Contains(c.why)) << "should say: " << c.why;
    }

    // What PNG allows passes: each depth's rounding of a row, interlacing, a palette,
    // data over several chunks, and bytes after the stream's end (libpng ignores them).
    const std::string grey3x3Interlaced(15, '\0');  // passes of 1, 1, 2, 2 x 1 and 3 pixels: 5 rows, 15 bytes
    // Two of the seven passes have no pixels at this size. The others take 2, 2, 3, 2 * 2 and 4
    // bytes, filter bytes included, which makes 15.
    struct Good {
        // Row sizes round up to whole bytes: 17 one-bit pixels take 3. Five RGBA pixels at 16 bits
        // take 5 * 8 = 40, and eight 4-bit palette indices take 4.
        const char* name;
        std::string bytes;
        int w, h;
    } good[] = {
        {"art/rgba.png", Png(64, 64), 64, 64},
        {"art/one-bit.png", Header(17, 3, 1, 0) + Chunk("IDAT", Deflate(Rows(1 + 3, 3))) + end, 17, 3},
        {"art/rgba16.png", Header(5, 2, 16, 6) + Chunk("IDAT", Deflate(Rows(1 + 40, 2))) + end, 5, 2},
        {"art/interlaced.png", Header(3, 3, 8, 0, 1) + Chunk("IDAT", Deflate(grey3x3Interlaced)) + end, 3, 3},
        {"art/paletted.png",
         Header(8, 8, 4, 3) + Chunk("PLTE", std::string(6, '\x7f')) + Chunk("IDAT", Deflate(Rows(1 + 4, 8))) + end, 8, 8},
        {"art/many-chunks.png", Header(64, 64) + Chunk("IDAT", rgba64.substr(0, 7)) + Chunk("IDAT", rgba64.substr(7, 1)) +
                                    Chunk("IDAT", "") + Chunk("IDAT", rgba64.substr(8)) + end, 64, 64},
        {"art/trailing.png", Header(64, 64) + Chunk("IDAT", rgba64 + "after") + end, 64, 64},
    };
    for (const Good& g : good) {
        SCOPED_TRACE(g.name);
        Write(g.name, g.bytes);
        LogCapture log;
        SpritePtr s = Sprite::Load(g.name);
        ASSERT_TRUE(s);
        // Loading is not enough: a good picture must not log an error either.
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        EXPECT_EQ(s->pixelWidth, g.w);
        EXPECT_EQ(s->pixelHeight, g.h);
    }
}

TEST_F(SpriteTest, SceneFileForms) {
    Write("art/bar.svg", R"(<svg width="400" height="100"/>)");
    RecordingContext ctx;
    SpritePtr s;
    FieldTraits<SpritePtr>::Load(s, json("art/bar.svg"), ctx);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->pivot, (Vector2{0.5f, 0.5f}));
    // With default settings the sprite is written back as the bare path, not as an object.
    EXPECT_EQ(DumpValue(s), json("art/bar.svg"));

    json obj = json::parse(R"({"path": "art/bar.svg", "pivot": [0.5, 0], "pixelsPerUnit": 50, "border": [10, 20, 30, 40]})");
    FieldTraits<SpritePtr>::Load(s, obj, ctx);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->pivot, (Vector2{0.5f, 0}));
    // 50 pixels per unit: 400 / 50 = 8 and 100 / 50 = 2.
    EXPECT_EQ(s->size(), (Vector2{8, 2}));
    // The border list begins with the left side and ends with the top.
    EXPECT_EQ(s->borderLeft, 10);
    EXPECT_EQ(s->borderTop, 40);
    EXPECT_EQ(DumpValue(s), obj);
    EXPECT_NE(s, Sprite::Load("art/bar.svg", {0.5f, 0}, 50));  // the border makes it its own sprite

    // Null is a valid value that clears the sprite set above, without an error.
    FieldTraits<SpritePtr>::Load(s, json(nullptr), ctx);
    EXPECT_FALSE(s);
    EXPECT_TRUE(ctx.errors.empty());
}

TEST_F(SpriteTest, SceneFileErrorsNameTheAssetAndLeaveAPlaceholder) {
    RecordingContext ctx;
    ctx.pointer = "/objects/2/components/0/sprite";
    SpritePtr s;
    FieldTraits<SpritePtr>::Load(s, json("art/gone.svg"), ctx);
    ASSERT_EQ(ctx.errors.size(), 1u);
    EXPECT_NE(ctx.errors[0].find("/objects/2/components/0/sprite"), std::string::npos);
    EXPECT_NE(ctx.errors[0].find("art/gone.svg"), std::string::npos);
    // A missing picture still gives a sprite, marked broken, with the path kept and a size above
    // 0.
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->broken);
    EXPECT_EQ(s->path, "art/gone.svg");
    EXPECT_GT(s->pixelWidth, 0);

    const json bad[] = {json(3), json::parse(R"({"pivot": [0, 0]})"),
                        json::parse(R"({"path": "art/gone.svg", "pivt": [0, 0]})")};
    for (const json& j : bad) {
        // The context only adds to its list, so an earlier message would otherwise satisfy the
        // check.
        ctx.errors.clear();
        FieldTraits<SpritePtr>::Load(s, j, ctx);
        EXPECT_FALSE(ctx.errors.empty()) << j.dump();
    }
}

TEST_F(SpriteTest, FromTextureTakesTheTexturesSize) {
    auto tex = std::make_shared<Texture>();
    tex->width = 1018;
    tex->height = 656;
    tex->rgba.assign(size_t(1018) * 656 * 4, 255);
    SpritePtr s = Sprite::FromTexture(tex);
    EXPECT_EQ(s->texture, tex);
    // The sprite comes from memory, so there is no file to name.
    EXPECT_TRUE(s->path.empty());
    EXPECT_EQ(s->size(), (Vector2{10.18f, 6.56f}));
    EXPECT_EQ(s->pivot, (Vector2{0.5f, 0.5f}));
}

}  // namespace
