#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/SoftwareWindow.h"
#include "engine/platform/WindowRendering.h"
#include "tests/platform/PlatformTestFiles.h"

namespace vs {
namespace {

// Real windows on SDL's dummy video driver, whose framebuffer is 32-bit RGB like X11's.
class SoftwareWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("test", 0, 0, 64, 48, SDL_WINDOW_RESIZABLE);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }
    // Clears to `rgb` and presents; returns the window's framebuffer pixel in the middle.
    Uint32 ShowColour(SoftwareWindow& software, Uint32 rgb) {
        SDL_SetRenderDrawColor(software.renderer(), (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 255);
        SDL_RenderClear(software.renderer());
        software.Present();
        SDL_Surface* framebuffer = SDL_GetWindowSurface(window_);
        return test::PixelAt(framebuffer, framebuffer->w / 2, framebuffer->h / 2) & 0xFFFFFFu;
    }

    test::EnvScope video_{"SDL_VIDEODRIVER", "dummy"};
    SDL_Window* window_ = nullptr;
};

TEST_F(SoftwareWindowTest, DrawsIntoTheFramebufferItselfAndFollowsItThroughAResize) {
    SoftwareWindow software(window_);
    ASSERT_TRUE(software.Remake());
    SDL_Surface* framebuffer = SDL_GetWindowSurface(window_);
    ASSERT_NE(software.surface(), nullptr);
    // The sprite rasteriser's format, over the framebuffer's own pixels: nothing to copy at a present.
    EXPECT_EQ(software.surface()->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
    EXPECT_EQ(software.surface()->pixels, framebuffer->pixels);
    EXPECT_EQ(ShowColour(software, 0xFF0000), 0xFF0000u);
    EXPECT_TRUE(software.Current());

    SDL_SetWindowSize(window_, 100, 80);  // SDL drops the old framebuffer at its next use
    software.WindowResized();
    EXPECT_FALSE(software.Current());
    ASSERT_TRUE(software.Remake());
    EXPECT_TRUE(software.Current());
    EXPECT_EQ(software.surface()->w, 100);
    EXPECT_EQ(software.surface()->h, 80);
    EXPECT_EQ(ShowColour(software, 0x0000FF), 0x0000FFu);
}

TEST_F(SoftwareWindowTest, TheRenderDriverHintPicksTheRenderer) {
    struct Case {
        const char* hint;
        WindowRendering expected;
    };
    // Without a hint the dummy driver is no X server to ask: the GPU is tried first.
    const Case cases[] = {{"software", WindowRendering::Software},
                          {"SOFTWARE", WindowRendering::Software},
                          {"opengl", WindowRendering::Gpu},
                          {"", WindowRendering::Gpu}};
    for (const Case& c : cases) {
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, c.hint, SDL_HINT_OVERRIDE);
        EXPECT_EQ(ChooseWindowRendering(window_), c.expected) << c.hint;
    }
}

}  // namespace
}  // namespace vs
