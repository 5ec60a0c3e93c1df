// Input scripts become the touch phases and pointer state the game reads.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/scene/Screen.h"
#include "support/EngineFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Script text is parsed into commands, a ScriptPlayer hands the due ones over frame by frame, and
// the result is read back from Input's static state. PhasesOf carries the playing tests: it
// parses, then advances the player before each engine frame so that the frame already sees its
// commands. Input's state outlives a call, so a test can look at the last frame played or step
// further by itself. The other tests call Parse, Load and Format directly and play nothing.
class InputScriptTest : public EngineFixture {
protected:
    // Frame i sees the commands due at or before i/60 s.
    // Runs the script frame by frame and records touch 0's phase per frame ("-" when no touch).
    std::vector<std::string> PhasesOf(const std::string& script, int frames) {
        std::vector<ScriptCommand> cmds;
        std::vector<std::string> errors;
        EXPECT_TRUE(InputScript::Parse(script, "test.txt", cmds, errors)) << (errors.empty() ? "" : errors[0]);
        ScriptPlayer player(cmds);
        std::vector<std::string> out;
        double t = 0;
        // With t starting at 0, a command at time 0 lands in frame 0. In the drag script the move
        // at 0.01 is due by frame 1 (0.0167 s) and the up at 0.04 only by frame 3 (0.05 s), so
        // frame 2 has no event and reads "stationary".
        for (int i = 0; i < frames; ++i) {
            player.Advance(t);
            StepFrames(1);
            t += kFrame;
            if (Input::touchCount() == 0) {
                out.push_back("-");
                continue;
            }
            // Indexed by the phase's numeric value, so the order here must match the order of the
            // phase enum.
            static const char* names[] = {"began", "moved", "stationary", "ended", "cancelled"};
            out.push_back(names[static_cast<int>(Input::GetTouch(0).phase)]);
        }
        return out;
    }
};

using V = std::vector<std::string>;

TEST_F(InputScriptTest, ScriptLinesBecomeTouchPhases) {
    struct Case {
        const char* name;
        const char* script;
        int frames;
        V phases;
    };
    // A tap is one command but takes two frames, so that the game sees both its press and its
    // lift.
    std::vector<Case> cases = {
        {"tap shows began then ended", "0 tap 100 100\n", 3, {"began", "ended", "-"}},
        {"drag", "0 down 10 10\n0.01 move 20 20\n0.04 up\n", 5, {"began", "moved", "stationary", "ended", "-"}},
        {"still finger is stationary", "0 down 10 10\n0.06 up\n", 5, {"began", "stationary", "stationary", "stationary", "ended"}},
        {"cancel", "0 down 10 10\n0.01 cancel\n", 3, {"began", "cancelled", "-"}},
        {"comments and blanks", "# hello\n\n0 tap 1 1 # trailing\n", 2, {"began", "ended"}},
    };
    for (auto& c : cases) {
        // The last case stops on the frame that shows "ended", with that touch still listed, so
        // each case has to start from a cleared Input.
        Input::ResetForTests();
        EXPECT_EQ(PhasesOf(c.script, c.frames), c.phases) << c.name;
    }
}

TEST_F(InputScriptTest, PositionsFlipToBottomLeftOrigin) {
    // The flip needs the screen height: script y counts down from the top, so 80 becomes 1080 - 80
    // = 1000.
    Screen::SetSize(1920, 1080);
    PhasesOf("0 down 100 80\n", 1);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{100, 1000}));
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_EQ(Input::mousePosition().y, 1000);
}

TEST_F(InputScriptTest, SecondFingerDoesNotTakeThePointer) {
    // The three frames run at 0, 0.0167 and 0.0333 s, so the up at 0.03 falls in the last one.
    // Finger 0 is still listed there as ended, which makes two touches.
    PhasesOf("0 down 10 10 0\n0.01 down 500 500 1\n0.03 up 10 10 0\n", 3);
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_TRUE(Input::GetMouseButtonUp());
    // One more frame drops the ended touch and leaves finger 1 alone.
    StepFrames(1);
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_FALSE(Input::GetMouseButton()) << "the pointer followed finger 0 only";
}

TEST_F(InputScriptTest, MultiTouchOffIgnoresOtherFingers) {
    Input::SetMultiTouchEnabled(false);
    // Both presses fall in frame 0; the second frame shows that finger 1 does not turn up late
    // either.
    PhasesOf("0 down 10 10 0\n0 down 50 50 1\n", 2);
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputScriptTest, BadLinesAreReportedWithTheirLineNumber) {
    struct Case { const char* script; const char* error; };
    std::vector<Case> cases = {
        {"x tap 1 1", "test.txt:1: expected a time"},
        {"1 jump 1 1", "test.txt:1: unknown verb \"jump\""},
        {"1 tap 1", "test.txt:1: tap needs X Y"},
        {"\n2 tap 1 1\n1 tap 1 1", "test.txt:3: times must not go backwards"},
        {"1 key home", "test.txt:1: unknown key"},
        {"1 screenshot", "test.txt:1: screenshot needs one file name"},
        {"1 down 1 1 12", "test.txt:1: bad finger number"},
        {"1", "test.txt:1: missing a verb"},
        {"nan tap 1 1", "test.txt:1: expected a time"},
        // Numbers that would overflow a cast to float or to a frame count.
        {"1e300 tap 1 1", "test.txt:1: expected a time in seconds from 0 to 1000000"},
        {"1000001 tap 1 1", "test.txt:1: expected a time in seconds from 0 to 1000000"},
        {"1 tap 1e300 1", "test.txt:1: tap needs X Y in pixels (each within 1000000"},
        {"1 move 1 -1e39", "test.txt:1: move needs X Y in pixels"},
    };
    for (auto& c : cases) {
        std::vector<ScriptCommand> cmds;
        std::vector<std::string> errors;
        EXPECT_FALSE(InputScript::Parse(c.script, "test.txt", cmds, errors)) << c.script;
        ASSERT_FALSE(errors.empty()) << c.script;
        // rfind with position 0 matches only at the start, so the message must begin with the
        // expected text but may go on after it.
        EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
    }
}

TEST_F(InputScriptTest, ScriptFilesThatAreNoFilesAreRefusedAtOnce) {
    fs::path dir = fs::temp_directory_path() / ("playhouse_script_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Stops the test if no pipe could be made, since its case would then meet a missing file
    // instead.
    ASSERT_EQ(::mkfifo((dir / "pipe.txt").c_str(), 0600), 0);
    struct Case { std::string path; const char* error; };
    std::vector<Case> cases = {
        {dir.string(), "cannot be read (a folder, not a regular file)"},  // was an empty script, silently
        {"/dev/zero", "cannot be read (a device, not a regular file)"},  // was read until memory ran out
        {(dir / "pipe.txt").string(), "cannot be read (a pipe, not a regular file)"},  // was a wait forever
        {(dir / "missing.txt").string(), "cannot be read (no such file)"},
    };
    for (auto& c : cases) {
        std::vector<ScriptCommand> cmds;
        std::vector<std::string> errors;
        EXPECT_FALSE(InputScript::Load(c.path, cmds, errors)) << c.path;
        ASSERT_EQ(errors.size(), 1u) << c.path;
        EXPECT_EQ(errors[0], c.path + ": " + c.error);
    }
    fs::remove_all(dir);
}

TEST_F(InputScriptTest, FormatParsesBackToTheSameCommands) {
    std::string script = "0.5 tap 960 1040\n1 down 400 700 2\n1.2 move 900 500 2\n1.4 up 2\n2 key back\n3 dump out.json\n";
    std::vector<ScriptCommand> a, b;
    std::vector<std::string> errors;
    ASSERT_TRUE(InputScript::Parse(script, "s", a, errors));
    std::string again;
    // Each command needs its own line to be parsed again, so the newline is added here.
    for (auto& c : a) again += InputScript::Format(c) + "\n";
    ASSERT_TRUE(InputScript::Parse(again, "s2", b, errors)) << again;
    ASSERT_EQ(a.size(), b.size());
    // Commands are compared rather than text, so Format is free to write a number or a default
    // finger differently from the script.
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].verb, b[i].verb);
        EXPECT_DOUBLE_EQ(a[i].time, b[i].time);
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].finger, b[i].finger);
        EXPECT_EQ(a[i].file, b[i].file);
    }
}

}  // namespace
