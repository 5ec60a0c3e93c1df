// Hostile content: asset folders built to crash, hang or exhaust the validator and
// the loader. Each case must end in a located message, in bounded time and memory.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <functional>

#include "platform/base/AssetPaths.h"
#include "platform/base/Log.h"
#include "platform/io/SceneLoader.h"
#include "platform/io/SceneValidator.h"
#include "platform/ui/UiImage.h"
#include "support/PngBytes.h"
#include "support/SceneFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A folder with project.json, build.json listing scene S, and S holding the given objects.
class Folder {
public:
    // Starts as a valid project with an empty scene, so what a case then writes is the only thing
    // wrong with it. The process id and tag keep runs and cases apart, and a leftover folder of
    // the same name is removed first.
    explicit Folder(const std::string& tag) {
        root = fs::temp_directory_path() / ("playhouse_hostile_" + std::to_string(::getpid()) + "_" + tag);
        fs::remove_all(root);
        fs::create_directories(root / "scenes");
        Write("project.json", R"({"layers": ["Default"], "sortingLayers": ["Default"], "tags": ["Untagged"]})");
        Write("build.json", R"({"scenes": ["S"]})");
        Scene("");
    }
    ~Folder() {
        // The error_code overload reports failure without throwing, which matters because an
        // exception leaving a destructor ends the program.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void Write(const std::string& rel, const std::string& text) const {
        // Makes the parent folders, so cases can write paths such as "prefabs/a.json" without
        // preparing anything.
        fs::create_directories((root / rel).parent_path());
        // Binary mode keeps PNG bytes as they are. The stream is a temporary, so the file is
        // flushed and closed by the end of the statement, before anything reads it.
        std::ofstream(root / rel, std::ios::binary) << text;
    }
    // Takes the text of zero or more JSON objects joined by commas and replaces the scene written
    // before. An object's place in that text is its index in the expected "/objects/N" paths.
    void Scene(const std::string& objects) const { Write("scenes/S.json", R"({"name": "S", "objects": [)" + objects + "]}"); }
    fs::path root;
};

using pngbytes::Chunk;
using pngbytes::Png;

// The picture is named by the object's first component, so its errors are located at
// /objects/0/components/0/sprite when it is the only object in the scene.
std::string Sprite(const std::string& picture) {
    return R"({"name": "P", "components": [{"type": "SpriteRenderer", "sprite": ")" + picture + R"("}]})";
}
// As with Sprite, a lone object puts the fault at /objects/0/components/0/controller.
std::string Animated(const std::string& controller) {
    return R"({"name": "A", "components": [{"type": "Animator", "controller": ")" + controller + R"("}]})";
}
// The points are pasted in as raw JSON, so a case can pass an empty list or any other shape.
std::string Polygon(const std::string& points) {
    return R"({"name": "Poly", "components": [{"type": "PolygonCollider2D", "points": )" + points + "}]}";
}
// Gives n placements of one template separated by commas, ready to go inside a JSON list; n of 0
// gives an empty string.
std::string Placements(const std::string& prefab, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += (i ? ", " : "") + std::string(R"({"prefab": ")") + prefab + "\"}";
    return s;
}

class HostileContentTest : public SceneFixture {};

// Each case builds its folder, runs the whole validator on it and looks for the expected fragments
// in the errors.
TEST_F(HostileContentTest, EveryHostileFolderGivesALocatedError) {
    struct Case {
        const char* what;
        std::function<void(const Folder&)> make;
        std::vector<std::string> expected;  // each must appear in some error
    };
    std::vector<Case> cases = {
        {"a number too large for a double in an animation file",
         [](const Folder& f) {
             // The largest double is about 1.8e308, so 1e999 is sound JSON grammar but has no
             // value. The fault is expected twice: once for the file itself and once at the scene
             // field that names it.
             f.Write("animations/bad.json", R"({"states": [{"clip": {"length": 1e999, "curves": []}}]})");
             f.Scene(Animated("animations/bad.json"));
         },
         {"animations/bad.json: bad JSON: number overflow parsing '1e999'", "scenes/S.json: /objects/0/components/0/controller"}},
        {"an animation file that loads in part counts as an error",
         [](const Folder& f) {
             // The JSON is well formed and only the curve's property is unknown, so the rest of
             // the clip could still load. The scene must report it all the same.
             f.Write("animations/part.json",
                     R"({"states": [{"clip": {"length": 1, "curves": [{"path": "", "property": "nope", "keys": [[0, 1]]}]}}]})");
             f.Scene(Animated("animations/part.json"));
         },
         {"scenes/S.json: /objects/0/components/0/controller: the animation file has an error: animations/part.json: "
          "/states/0/clip/curves/0/property"}},
        {"an animation clip file named by a controller, with an error",
         [](const Folder& f) {
             // The controller names the clip by path instead of holding it, so the message has to
             // point into clip.json and not into ctrl.json.
             f.Write("animations/clip.json", R"({"length": -1})");
             f.Write("animations/ctrl.json", R"({"states": [{"clip": "animations/clip.json"}]})");
             f.Scene(Animated("animations/ctrl.json"));
         },
         {"controller: the animation file has an error: animations/clip.json: /length"}},
        {"animation JSON nested deeper than the parser's limit",
         [](const Folder& f) {
             // The 257th bracket is the first past the limit of 256 and stands in column 257, so
             // the parser gives up there and never descends through the other 99743.
             f.Write("animations/deep.json", std::string(100000, '[') + std::string(100000, ']'));
             f.Scene(Animated("animations/deep.json"));
         },
         {"animations/deep.json: JSON nested deeper than 256 levels (line 1, column 257)"}},
        {"a pipe in place of an animation file",
         [](const Folder& f) {
             fs::create_directories(f.root / "animations");
             // Opening a pipe for reading normally blocks until a writer comes, and none does
             // here, so the file's type has to be known before it is opened. A failed ASSERT
             // leaves only this lambda; the case would still be validated.
             ASSERT_EQ(::mkfifo((f.root / "animations/pipe.json").c_str(), 0600), 0);
             f.Scene(Animated("animations/pipe.json"));
         },
         {"animations/pipe.json: cannot be read (a pipe, not a regular file)"}},
        {"/dev/zero in place of an animation file",
         [](const Folder& f) {
             fs::create_directories(f.root / "animations");
             // The link itself is an ordinary directory entry; the check has to follow it to find
             // the device, whose data never ends.
             fs::create_symlink("/dev/zero", f.root / "animations/zero.json");
             f.Scene(Animated("animations/zero.json"));
         },
         {"animations/zero.json: cannot be read (a device, not a regular file)"}},
        {"project.json is a folder",
         [](const Folder& f) {
             // The constructor wrote a regular file of this name, which has to go before a folder
             // can take its place.
             fs::remove(f.root / "project.json");
             fs::create_directories(f.root / "project.json");
         },
         {"project.json: cannot be read (a folder, not a regular file)"}},
        {"project.json is a pipe",
         [](const Folder& f) {
             // mkfifo fails if the name already exists, so the constructor's file is removed
             // first.
             fs::remove(f.root / "project.json");
             ASSERT_EQ(::mkfifo((f.root / "project.json").c_str(), 0600), 0);
         },
         {"project.json: cannot be read (a pipe, not a regular file)"}},
        {"a scene file that is a pipe",
         [](const Folder& f) {
             // build.json still lists S, so the validator does come to this path.
             fs::remove(f.root / "scenes/S.json");
             ASSERT_EQ(::mkfifo((f.root / "scenes/S.json").c_str(), 0600), 0);
         },
         {"scenes/S.json: cannot be read (a pipe, not a regular file)"}},
        {"a picture that is a pipe",
         [](const Folder& f) {
             // Nothing goes through Write in this case, so the folder has to be made by hand.
             fs::create_directories(f.root / "art");
             ASSERT_EQ(::mkfifo((f.root / "art/pipe.svg").c_str(), 0600), 0);
             f.Scene(Sprite("art/pipe.svg"));
         },
         {"/objects/0/components/0/sprite: picture \"art/pipe.svg\"", "a pipe, not a regular file"}},
        {"a PNG whose header claims 20000 x 20000",
         [](const Folder& f) {
             // At four bytes a pixel this size would need 1.6 GB, so it has to be refused from the
             // header, before memory is set aside for the picture.
             f.Write("art/huge.png", Png(20000, 20000));
             f.Scene(Sprite("art/huge.png"));
         },
         {"/objects/0/components/0/sprite", "PNG size 20000 x 20000 is out of range (1 to 4096 pixels a side)"}},
        {"a PNG of 65536 x 16384",
         [](const Folder& f) {
             // 65536 x 16384 is 2^30 pixels, and four bytes each make 2^32, which wraps to 0 in 32
             // bits. A limit on each side catches it before any such product matters.
             f.Write("art/wide.png", Png(65536, 16384));
             f.Scene(Sprite("art/wide.png"));
         },
         {"PNG size 65536 x 16384 is out of range"}},
        {"a PNG cut short",
         [](const Folder& f) {
             std::string png = Png(64, 64);
             // The header is untouched and its size is allowed, so only the missing end can give
             // the file away.
             f.Write("art/cut.png", png.substr(0, png.size() - 10));
             f.Scene(Sprite("art/cut.png"));
         },
         {"art/cut.png", "the PNG is cut short"}},
        {"a PNG with garbage in its data",
         [](const Folder& f) {
             std::string png = Png(64, 64);
             // XOR with a non-zero value always changes the byte, so the chunk and its checksum
             // can't agree. The length stays the same, which keeps this apart from the case of a
             // PNG cut short.
             png[png.size() - 16] ^= 0x5a;  // inside IDAT
             f.Write("art/garbage.png", png);
             f.Scene(Sprite("art/garbage.png"));
         },
         {"art/garbage.png", "fails its checksum"}},
        {"a PNG without picture data",
         [](const Folder& f) {
             // Header and end chunk are both whole; only the IDAT chunk between them is left out.
             f.Write("art/empty.png", pngbytes::Header(8, 8) + Chunk("IEND", ""));
             f.Scene(Sprite("art/empty.png"));
         },
         {"the PNG has no picture data"}},
        {"a PNG whose picture data inflates far past its header (a decompression bomb)",
         [](const Folder& f) {
             // A 16 x 16 picture has 16 rows of 65 bytes, one filter byte and 16 x 4 for the
             // pixels, so 1040 in all. The data inflates to 65 x 65536 = 4259840 bytes, so
             // inflating has to stop at the expected size. The chunk starts at byte 33, after the
             // 8-byte signature and the 25-byte header chunk.
             f.Write("art/bomb.png", pngbytes::Header(16, 16) +
                                         Chunk("IDAT", pngbytes::Deflate(pngbytes::Rows(65, 1 << 16))) + Chunk("IEND", ""));
             f.Scene(Sprite("art/bomb.png"));
         },
         {"/objects/0/components/0/sprite: picture \"art/bomb.png\"",
          "inflates to more than the 1040 bytes a 16 x 16 picture has, in chunk 1 (\"IDAT\", at byte 33)"}},
        {"a PNG whose whole chunks hold half its rows",
         [](const Folder& f) {
             // A row of 64 pixels takes 1 + 64 x 4 = 257 bytes, so 32 rows give 8224 of the 16448
             // needed. Every chunk is complete with its checksum, so only counting the inflated
             // bytes shows the lack.
             f.Write("art/half.png", pngbytes::Header(64, 64) + Chunk("IDAT", pngbytes::Deflate(pngbytes::Rows(257, 32))) +
                                         Chunk("IEND", ""));
             f.Scene(Sprite("art/half.png"));
         },
         {"art/half.png", "the PNG's picture data ends short: 8224 of the 16448 bytes a 64 x 64 picture has"}},
        {"an SVG of 65536 pixels a side",
         [](const Folder& f) {
             // An SVG's size costs nothing in the file: these few bytes ask for a picture of 2^32
             // pixels.
             f.Write("art/vast.svg", R"(<svg width="65536" height="65536"/>)");
             f.Scene(Sprite("art/vast.svg"));
         },
         {"art/vast.svg", "picture size 65536 x 65536 is out of range (1 to 4096 pixels a side)"}},
        {"an SVG dash pattern too fine to draw",
         [](const Folder& f) {
             // A list with an odd number of dashes is repeated to make it even, so 0.00001 gives a
             // period of 0.00002. The diagonal is about 283 units long and would be cut into some
             // 14 million dashes.
             f.Write("art/dash.svg", R"(<svg width="200" height="200"><path d="M0 0 L200 200" stroke="#000" )"
                                     R"(stroke-dasharray="0.00001"/></svg>)");
             f.Scene(Sprite("art/dash.svg"));
         },
         {"art/dash.svg", "stroke-dasharray \"0.00001\" repeats every 2e-05 units, too fine to draw"}},
        {"an SVG dash pattern in a style",
         [](const Folder& f) {
             // The same pattern given through the style attribute, which must meet the same check
             // as stroke-dasharray written as an attribute of its own.
             f.Write("art/style.svg", R"(<svg viewBox="0 0 1000 1000"><path style="stroke:#000; stroke-dasharray: 0.01, 0.01"/></svg>)");
             f.Scene(Sprite("art/style.svg"));
         },
         {"art/style.svg", "too fine to draw"}},
        {"an SVG of infinite width",
         [](const Folder& f) {
             // The width is read as a number, infinity, and not as bad text, so it is the range
             // check that has to refuse it.
             f.Write("art/inf.svg", R"(<svg width="inf" height="10"/>)");
             f.Scene(Sprite("art/inf.svg"));
         },
         {"art/inf.svg", "picture size inf x 10 is out of range"}},
        {"an SVG larger than 4 MiB",
         [](const Folder& f) {
             // 5 << 20 is 5242880 spaces, past the limit of 4194304 bytes. The picture itself is
             // only 10 x 10, so nothing but the file's length is at fault.
             f.Write("art/big.svg", R"(<svg width="10" height="10">)" + std::string(5 << 20, ' ') + "</svg>");
             f.Scene(Sprite("art/big.svg"));
         },
         {"art/big.svg", "bytes is more than the 4 MiB an SVG picture may have"}},
        {"templates chained through 100 files",
         [](const Folder& f) {
             // Each file places the next, p0 to p100, and none comes twice. A check for templates
             // that contain themselves would find nothing, so the length of the chain needs its
             // own limit.
             for (int i = 0; i < 100; ++i)
                 f.Write("prefabs/p" + std::to_string(i) + ".json",
                         R"({"name": "p", "prefab": "prefabs/p)" + std::to_string(i + 1) + R"(.json"})");
             f.Write("prefabs/p100.json", R"({"name": "end"})");
             f.Scene(R"({"prefab": "prefabs/p0.json"})");
         },
         {"is placed through more than 64 template files"}},
        {"templates of 30 levels placed inside each other",
         [](const Folder& f) {
             for (int i = 0; i < 4; ++i) {
                 std::string inner = R"({"prefab": "prefabs/q)" + std::to_string(i + 1) + R"(.json"})";
                 // 29 wrappers around the placement make 30 levels in each file, well under 64
                 // alone. The depth has to be added up across files: the third one passes the
                 // limit, while a chain of five files is far too short for the limit on template
                 // files.
                 for (int k = 0; k < 29; ++k) inner = R"({"name": "l", "children": [)" + inner + "]}";
                 f.Write("prefabs/q" + std::to_string(i) + ".json", inner);
             }
             f.Write("prefabs/q4.json", R"({"name": "end"})");
             f.Scene(R"({"prefab": "prefabs/q0.json"})");
         },
         {"nests objects more than 64 levels deep"}},
        {"templates placed 50 x 50 x 50 times",
         [](const Folder& f) {
             // The sizes multiply: c is 1 object, b is 1 + 50 = 51 and m is 1 + 50 x 51 = 2551. In
             // a, 39 placements of m make 99489 objects and the fortieth would make 102040, so the
             // error names index 39.
             f.Write("prefabs/c.json", R"({"name": "c"})");
             f.Write("prefabs/b.json", R"({"name": "b", "children": [)" + Placements("prefabs/c.json", 50) + "]}");
             f.Write("prefabs/m.json", R"({"name": "m", "children": [)" + Placements("prefabs/b.json", 50) + "]}");
             f.Write("prefabs/a.json", R"({"name": "a", "children": [)" + Placements("prefabs/m.json", 50) + "]}");
             f.Scene(R"({"prefab": "prefabs/a.json"})");
         },
         {"prefabs/a.json: /children/39/prefab: placing \"prefabs/m.json\" (2551 objects) would make more than 100000 objects"}},
        {"polygons that enclose nothing or are too long",
         [](const Folder& f) {
             std::string many = "[";
             // 1001 points is one more than allowed. They zigzag, with y running from 0 to 6, so
             // the count is what is wrong with this polygon.
             for (int i = 0; i < 1001; ++i) many += (i ? ", " : "") + std::string("[") + std::to_string(i) + ", " + std::to_string(i % 7) + "]";
             // Five polygons share one scene to show that an error in one object does not end the
             // check of the others. The fourth has enough points, but all lie on one line, so only
             // its area gives it away.
             f.Scene(Polygon("[]") + ", " + Polygon("[[0, 0]]") + ", " + Polygon("[[0, 0], [1, 1]]") + ", " +
                     Polygon("[[0, 0], [1, 1], [2, 2], [3, 3]]") + ", " + Polygon(many + "]"));
         },
         {"/objects/0: PolygonCollider2D.points has 0 points; it needs 3 to 1000",
          "/objects/1: PolygonCollider2D.points has 1 points", "/objects/2: PolygonCollider2D.points has 2 points",
          "/objects/3: PolygonCollider2D.points encloses no area", "/objects/4: PolygonCollider2D.points has 1001 points"}},
        {"enum values out of range",
         [](const Folder& f) {
             // Each value lies just outside its enum or well past it, on both sides of the range.
             // Object 1 has two bad fields in one component and object 2 has three bad components,
             // so all of them must be reported and not just the first.
             f.Scene(R"({"name": "B", "components": [{"type": "Rigidbody2D", "bodyType": -1}]},
                        {"name": "I", "components": [{"type": "Image", "imageType": 2, "fillMethod": 7}]},
                        {"name": "S", "components": [{"type": "SpriteRenderer", "drawMode": 3},
                                                     {"type": "ParticleSystem", "shape": -2}, {"type": "Text", "alignment": 3}]})");
         },
         {"scenes/S.json: /objects/0/components/0/bodyType: must be one of the enum's values, 0 to 2, not -1",
          "scenes/S.json: /objects/1/components/0/imageType: must be one of the enum's values, 0 to 1, not 2",
          "scenes/S.json: /objects/1/components/0/fillMethod: must be one of the enum's values, 0 to 2, not 7",
          "scenes/S.json: /objects/2/components/0/drawMode: must be one of the enum's values, 0 to 2, not 3",
          "scenes/S.json: /objects/2/components/1/shape: must be one of the enum's values, 0 to 2, not -2",
          "scenes/S.json: /objects/2/components/2/alignment: must be one of the enum's values, 0 to 2, not 3"}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        // Made inside the loop, so each case's folder is deleted before the next one is built.
        Folder folder("case" + std::to_string(i));
        c.make(folder);
        LogCapture log;  // the game's own log lines are not what is checked here
        std::vector<std::string> errors = SceneValidator::ValidateAll(folder.root);
        // Gathers all errors for the failure message, so a fragment that is not found is printed
        // next to what was reported instead.
        std::string all;
        for (auto& e : errors) all += "\n  " + e;
        for (const std::string& e : c.expected) {
            bool found = false;
            // A fragment may stand anywhere in a line, and further errors are no failure: a case
            // states what must be reported, not everything that is.
            for (auto& line : errors) found = found || line.find(e) != std::string::npos;
            EXPECT_TRUE(found) << "wanted: " << e << all;
        }
    }
}

TEST_F(HostileContentTest, TheImageTypeIsWrittenImageTypeAndTheOldSpellingStillReads) {
    Folder f("image");
    f.Write("prefabs/Timer.json", R"({"name": "Timer", "components": [{"type": "Image"}]})");
    // In an override the component is named apart from its fields, so "type" can still mean the
    // image type there. In a component written out, "type" already names the component, so the
    // field needs the name imageType.
    f.Scene(R"({"prefab": "prefabs/Timer.json", "name": "Old", "overrides": [{"component": "Image", "fields": {"type": 1}}]},
               {"name": "New", "components": [{"type": "Image", "imageType": 1}]})");
    std::vector<std::string> errors = SceneValidator::ValidateAll(f.root);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0]);
    fs::path oldRoot = AssetPaths::Root();
    // Template paths such as "prefabs/Timer.json" are relative to the asset root, so the root has
    // to point at this folder while the scene loads.
    AssetPaths::SetRoot(f.root);
    std::vector<std::string> loadErrors;
    Scene* s = SceneLoader::LoadSceneFile(f.root / "scenes/S.json", -1, &loadErrors);
    for (const char* name : {"Old", "New"}) {
        // EXPECT does not stop the test, so a scene or object that is missing is carried on as
        // null and the clean-up below still runs.
        GameObject* go = s ? s->Find(name) : nullptr;
        EXPECT_NE(go, nullptr) << name;
        // Both objects were given the value 1, one through each spelling, and must end up with the
        // same image type.
        if (go) EXPECT_EQ(go->GetComponent<Image>()->type, ImageType::Filled) << name;
    }
    Engine::UnloadAllScenes();
    // Timer.json was loaded from this temporary folder; a cached copy must not serve a later test
    // that uses the same relative path under another root.
    SceneLoader::ClearPrefabCache();
    AssetPaths::SetRoot(oldRoot);
}

}  // namespace
