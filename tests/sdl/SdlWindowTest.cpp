// The window's mouse and fingers at odd window shapes: a press at a window pixel
// reaches the game where an input script's "down X Y" at the same --size does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/scene/Screen.h"
#include "platform/sdl/SdlTextureCache.h"  // and SDL itself, for the events a mouse sends
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/render/DrawList.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class SdlWindowTest : public EngineFixture {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        EngineFixture::SetUp();
    }
    void TearDown() override {
        Screen::ResetForTests();
        EngineFixture::TearDown();
    }
};

TEST_F(SdlWindowTest, AMouseOrFingerPressLandsWhereAScriptsPressAtTheSameSizeDoes) {
    struct Case {
        int w, h;
        int x, y;  // window pixels
    } cases[] = {
        {64, 64, 20, 30},      // tiny: the game at 640 x 480, a tenth of a pixel
        {1000, 400, 700, 100}, // too wide for 2.4:1: bars left and right
        {400, 700, 300, 350},  // portrait: bars above and below
        {960, 540, 123, 456},  // a shape the rooms are laid out for: no bars at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Input::ResetForTests();
        SdlWindow window;
        ASSERT_TRUE(window.Open("test", c.w, c.h, false, RendererKind::Software)) << SDL_GetError();
        SDL_Window* sdl = SDL_GetWindowFromID(1);
        for (Uint32 id = 1; id < 16 && !sdl; ++id) sdl = SDL_GetWindowFromID(id);
        ASSERT_NE(sdl, nullptr);
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.windowID = SDL_GetWindowID(sdl);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.x = c.x, e.button.y = c.y;
        SDL_PushEvent(&e);
        ASSERT_TRUE(window.PollEvents());
        Step(0.02f);
        ASSERT_EQ(Input::touchCount(), 1);
        const Vector2 fromMouse = Input::GetTouch(0).position;

        // A finger there, once a frame is drawn (SDL then gives fingers across the letterbox's picture).
        Input::ResetForTests();
        SdlRenderBackend renderer(window.renderer());
        DrawList list;
        list.targetWidth = Screen::width(), list.targetHeight = Screen::height();
        renderer.Render(list);
        SDL_Event f{};
        f.type = SDL_FINGERDOWN;
        f.tfinger.touchId = 1, f.tfinger.fingerId = 7;
        f.tfinger.x = (static_cast<float>(c.x) + 0.5f) / static_cast<float>(c.w);
        f.tfinger.y = (static_cast<float>(c.y) + 0.5f) / static_cast<float>(c.h);
        SDL_PushEvent(&f);
        ASSERT_TRUE(window.PollEvents());
        Step(0.02f);
        ASSERT_EQ(Input::touchCount(), 1);
        const Vector2 fromFinger = Input::GetTouch(0).position;
        renderer.ClearTextureCache();

        // The same press as a script line, headless at --size WxH.
        Input::ResetForTests();
        Screen::SetWindowSize(c.w, c.h);
        std::vector<ScriptCommand> commands;
        std::vector<std::string> errors;
        ASSERT_TRUE(InputScript::Parse("0 down " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n1 up\n2 down " +
                                           std::to_string(c.x) + ".5 " + std::to_string(c.y) + ".5",
                                       "s.txt", commands, errors));
        ScriptPlayer player(commands);
        player.Advance(0);
        Step(0.02f);
        ASSERT_EQ(Input::touchCount(), 1);
        const Vector2 fromScript = Input::GetTouch(0).position;
        player.Advance(1);
        StepFrames(2);
        player.Advance(2);
        Step(0.02f);
        ASSERT_EQ(Input::touchCount(), 1);
        const Vector2 fromScriptCentre = Input::GetTouch(0).position;  // the pixel's centre, as a finger has it
        EXPECT_NEAR(fromFinger.x, fromScriptCentre.x, 1e-2f);
        EXPECT_NEAR(fromFinger.y, fromScriptCentre.y, 1e-2f);
        EXPECT_EQ(fromMouse, fromScript) << fromMouse.x << ", " << fromMouse.y << " against " << fromScript.x << ", "
                                         << fromScript.y;
        // And it is the game's pixel under the window's: the mark test of the renderer draws it there.
        const Vector2 game = Screen::WindowToGame({float(c.x), float(c.y)});
        EXPECT_FLOAT_EQ(fromScript.x, game.x);
        EXPECT_FLOAT_EQ(fromScript.y, float(Screen::height()) - game.y);
    }
}

}  // namespace
