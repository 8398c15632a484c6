#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/SdlApp.h"
#include "engine/render/Screen.h"
#include "tests/platform/PlatformTestFiles.h"

namespace vs {
namespace {

// Logs each frame in which the platform's back event arrived.
class BackProbe final : public Behaviour {
  public:
    void Update() override {
        if (Input::GetBackPressed()) Log::Info("back pressed");
    }
};

// Resizes the run's window in its first frame and asks for a screenshot of a later one.
class WindowResizer final : public Behaviour {
  public:
    void Update() override {
        if (++frames_ != 1) return;
        for (Uint32 id = 1; id < 64; ++id) {
            if (SDL_Window* window = SDL_GetWindowFromID(id)) {
                SDL_SetWindowSize(window, 320, 200);
                break;
            }
        }
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_F12;
        SDL_PushEvent(&key);
    }

  private:
    int frames_ = 0;
};

// The window app on SDL's dummy video driver: a real window, event pump and software renderer, no display.
// Events are queued before Run starts its frames, so they arrive in the first frame.
class SdlAppTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static bool registered = false;
        if (!registered) {
            TypeRegistry::Instance().Register<BackProbe>("BackProbe");
            TypeRegistry::Instance().Register<WindowResizer>("WindowResizer");
            registered = true;
        }
        Log::SetConsoleEnabled(false);
        savedWidth_ = Screen::width();
        savedHeight_ = Screen::height();
        previousFolder_ = std::filesystem::current_path();
        std::filesystem::create_directories(folder_.path() / "run");
        std::filesystem::current_path(folder_.path() / "run");
        folder_.WriteSolidSvg("assets/sprites/red.svg", 100, 100, "#ff0000");
        folder_.Write("assets/build.json", R"({"scenes": ["Menu", "Broken"]})");
        folder_.Write("assets/scenes/Menu.json", R"({"objects": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#000000"}]},
            {"name": "Box", "components": [{"type": "SpriteRenderer", "sprite": "sprites/red.svg"}]},
            {"name": "Probe", "components": [{"type": "BackProbe"}]}]})");
        folder_.Write("assets/scenes/Broken.json",
                      R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
        options_.assets = folder_.File("assets");
        options_.frames = 3;
        options_.windowWidth = 640;
        options_.windowHeight = 360;
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();  // so events can be queued before Run
    }
    void TearDown() override {
        std::filesystem::current_path(previousFolder_);
        SDL_Quit();
        Device::ResetForTesting();
        Screen::SetSize(savedWidth_, savedHeight_);
        Log::SetConsoleEnabled(true);
    }
    static void Push(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    }
    static void PushKey(SDL_Keycode key) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.sym = key;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            SDL_PushEvent(&e);
        }
    }

    test::TempFolder folder_{"sdlapp"};
    test::EnvScope video_{"SDL_VIDEODRIVER", "dummy"};
    test::EnvScope audio_{"SDL_AUDIODRIVER", "dummy"};
    // Preferences (the remembered language) go to the test's folder, not the user's.
    test::EnvScope data_{"XDG_DATA_HOME", folder_.File("data")};
    AppOptions options_;
    LogCapture log_;

  private:
    std::filesystem::path previousFolder_;
    int savedWidth_ = 0, savedHeight_ = 0;
};

TEST_F(SdlAppTest, RunsItsFramesThenQuitsSavingOnceAndF12WritesTheFrame) {
    PushKey(SDLK_F12);
    SdlApp app;
    int saves = 0;
    app.SetOnSuspend([&] { ++saves; });
    EXPECT_EQ(app.Run(options_), 0) << log_.Joined();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(Screen::width(), 640);
    EXPECT_EQ(Screen::height(), 360);
    EXPECT_FALSE(Device::RecordOnly());  // the window app really vibrates and opens pages

    std::string shot = (folder_.path() / "run" / "screenshot-1.png").string();
    ASSERT_TRUE(std::filesystem::exists(shot)) << log_.Joined();
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "run" / "screenshot-2.png"));
    EXPECT_TRUE(log_.Contains("Screenshot written to ./screenshot-1.png")) << log_.Joined();
    SDL_Surface* png = IMG_Load(shot.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 640);
    EXPECT_EQ(png->h, 360);
    // The one-unit box at the origin: 36 px at 36 px per unit, in the middle.
    EXPECT_EQ(test::PixelAt(png, 320, 180), 0xFFFF0000u);
    EXPECT_EQ(test::PixelAt(png, 320 + 24, 180), 0xFF000000u);
    SDL_FreeSurface(png);
}

// The software renderer draws into the window's framebuffer, which a resize replaces.
TEST_F(SdlAppTest, AResizedWindowDrawsItsNextFramesAtTheNewSize) {
    folder_.Write("assets/scenes/Menu.json", R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#000000"}]},
        {"name": "Box", "components": [{"type": "SpriteRenderer", "sprite": "sprites/red.svg"}]},
        {"name": "Resizer", "components": [{"type": "WindowResizer"}]}]})");
    SdlApp app;
    EXPECT_EQ(app.Run(options_), 0) << log_.Joined();
    EXPECT_EQ(Screen::width(), 320);
    EXPECT_EQ(Screen::height(), 200);
    SDL_Surface* png = IMG_Load((folder_.path() / "run" / "screenshot-1.png").string().c_str());
    ASSERT_NE(png, nullptr) << log_.Joined();
    EXPECT_EQ(png->w, 320);
    EXPECT_EQ(png->h, 200);
    // The one-unit box at 20 px per unit, in the new middle.
    EXPECT_EQ(test::PixelAt(png, 160, 100), 0xFFFF0000u);
    EXPECT_EQ(test::PixelAt(png, 160 + 14, 100), 0xFF000000u);
    SDL_FreeSurface(png);
}

TEST_F(SdlAppTest, EscapeIsTheBackEventOfThatFrameOnly) {
    PushKey(SDLK_ESCAPE);
    SdlApp app;
    EXPECT_EQ(app.Run(options_), 0);
    EXPECT_EQ(log_.Count("back pressed"), 1) << log_.Joined();
}

TEST_F(SdlAppTest, ClosingTheWindowEndsTheLoopAndGoingToTheBackgroundSavesToo) {
    options_.frames = -1;  // only the close ends this run
    Push(SDL_APP_WILLENTERBACKGROUND);
    Push(SDL_APP_WILLENTERBACKGROUND);  // one save per switch to the background
    Push(SDL_QUIT);
    SdlApp app;
    std::vector<std::string> calls;
    app.SetOnSuspend([&] { calls.push_back("save"); });
    EXPECT_EQ(app.Run(options_), 0);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(SdlAppTest, AnUnloadableSceneFallsBackToTheFirstOne) {
    struct Case {
        std::string scene;
        int exitCode;
    };
    const Case cases[] = {{"Broken", 0}, {"Missing", 0}, {"Menu", 0}};
    for (const Case& c : cases) {
        options_.scene = c.scene;
        SdlApp app;
        EXPECT_EQ(app.Run(options_), c.exitCode) << c.scene;
        SDL_Init(SDL_INIT_VIDEO);
    }
    EXPECT_GE(log_.CountLevel(LogLevel::Error), 2);
    // With a broken first scene there is nothing to fall back to.
    folder_.Write("assets/build.json", R"({"scenes": ["Broken"]})");
    options_.scene.clear();
    SdlApp app;
    EXPECT_EQ(app.Run(options_), 2);
}

}  // namespace
}  // namespace vs
