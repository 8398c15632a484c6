/*
 * Checks the Demo scene by its pixels. One test runs the built game as a separate process and
 * inspects the PNG it writes; the others draw the scene in process to an offscreen target. There,
 * places to sample come from the scene's own camera and layout, and colours are judged by shares
 * or counts of matching pixels rather than by a stored picture. A pixel is read as red, green and
 * blue from the higher to the lowest byte.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/input/InputService.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlOffscreen.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SdlTextMeasurer.h"
#include "engine/ui/Text.h"
#include "tests/platform/PlatformTestFiles.h"
#include "tests/support/TestWorld.h"

namespace vs {
namespace {

// Returns the game's exit code, or -1 if it did not exit normally. Its output is thrown away, so a
// failure shows only as a code.
int RunGame(const std::string& args) {
    std::string command = std::string(VS_TEST_BINARY_DIR) + "/veggie-sling " + args + " > /dev/null 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DemoScreenshotTest, TheHeadlessScreenshotIsAPngOfTheWindowSize) {
    test::TempFolder folder("shot");
    struct Case {
        std::string window;
        int width, height;
    };
    // The empty entry passes no --window option and so pins the default size of 1280 by 720. File
    // names are made from the width, which therefore has to differ between cases.
    const Case cases[] = {{"", 1280, 720}, {"--window 960x540", 960, 540}, {"--window 720x1280", 720, 1280}};
    for (const Case& c : cases) {
        std::string png = folder.File("demo-" + std::to_string(c.width) + ".png");
        ASSERT_EQ(RunGame("--headless --scene Demo --frames 30 " + c.window + " --screenshot " + png), 0)
            << c.window;
        SDL_Surface* s = IMG_Load(png.c_str());
        ASSERT_NE(s, nullptr) << IMG_GetError();
        EXPECT_EQ(s->w, c.width);
        EXPECT_EQ(s->h, c.height);
        // The sky at the top middle, whatever the shape of the window.
        Uint32 sky = test::PixelAt(s, c.width / 2, 4);
        // Only asks for more blue than red, so the exact shade of the sky may change.
        EXPECT_GT(sky & 0xFF, (sky >> 16) & 0xFF) << std::hex << sky;
        SDL_FreeSurface(s);
    }
    // A file that cannot be written fails the run.
    EXPECT_EQ(RunGame("--headless --scene Demo --frames 1 --screenshot " + folder.File("no/such/dir/x.png")),
              1);
    EXPECT_FALSE(std::filesystem::exists(folder.File("no/such/dir/x.png")));
}

// The demo drawn in process, so the expected places come from the scene's own camera and layout.
class DemoSceneTest : public ::testing::Test {
  protected:
    // Screen's size is static and shared with other tests in the process, so it is saved before
    // being set here and restored in the destructor.
    DemoSceneTest() : savedWidth_(Screen::width()), savedHeight_(Screen::height()) {
        Screen::SetSize(1280, 720);
    }
    ~DemoSceneTest() override {
        // The renderer was built on the offscreen target's SDL renderer, so it has to go first.
        renderer_.reset();
        offscreen_.reset();
        Screen::SetSize(savedWidth_, savedHeight_);
    }
    void SetUp() override {
        // The order matters: the renderer needs the offscreen target, the text measurer needs the
        // renderer's fonts, and the measurer is in place before the scene is loaded and laid out.
        // The 30 steps let the scene run a little before the first drawing.
        offscreen_ = std::make_unique<SdlOffscreen>(1280, 720);
        renderer_ = std::make_unique<SdlRenderer>(offscreen_->renderer());
        tw_.world().GetService<EventSystem>()->SetTextMeasurer(
            std::make_unique<SdlTextMeasurer>(renderer_->fonts()));
        ASSERT_TRUE(tw_.Load("Demo"));
        tw_.Step(30);
        renderer_->Draw(tw_.world());
    }
    // The share of pixels within `radius` of where the camera maps the object that pass `test`.
    template <class Test>
    float ShareAround(const std::string& object, int radius, Test test) {
        return ShareAround(tw_->Find(object)->transform()->position(), radius, test);
    }
    // Samples a square, not a disc: radius 12 gives 25 * 25 = 625 pixels. The world position goes
    // through the main camera to screen coordinates and from there to a window pixel, which is
    // what ReadPixel takes. The square must lie within the target.
    template <class Test>
    float ShareAround(Vector3 world, int radius, Test test) {
        Vector3 s = Camera::main()->WorldToScreenPoint(world);
        Vector2 w = Screen::ToWindowPixel(s);
        int pass = 0, all = 0;
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                Uint32 p = offscreen_->ReadPixel(static_cast<int>(w.x) + dx, static_cast<int>(w.y) + dy);
                // The test's true or false counts as 1 or 0, so pass ends up as the number of
                // matching pixels.
                pass += test(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                             static_cast<int>(p & 0xFF));
                ++all;
            }
        }
        return static_cast<float>(pass) / static_cast<float>(all);
    }
    // Pixels inside the label's rectangle within `tolerance` of its colour in every channel.
    int InkOf(const std::string& label, int tolerance) {
        const Text* text = tw_->Find(label)->GetComponent<Text>();
        Rect r = tw_->Find(label)->GetComponent<RectTransform>()->ScreenRect();
        // Colour channels run from 0 to 1 and are scaled to 0 to 255, cut to whole numbers; the
        // tolerance also absorbs that rounding.
        int want[3] = {static_cast<int>(text->color.r * 255.f), static_cast<int>(text->color.g * 255.f),
                       static_cast<int>(text->color.b * 255.f)};
        int n = 0;
        // The rectangle's y grows upwards while pixel rows count down from the top, so the rows
        // are mirrored at the height of 720. A label from y 600 to 650 is scanned in rows 70 to
        // 119.
        for (int y = static_cast<int>(720 - r.yMax()); y < static_cast<int>(720 - r.yMin()); ++y) {
            for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x) {
                Uint32 p = offscreen_->ReadPixel(x, y);
                int got[3] = {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                              static_cast<int>(p & 0xFF)};
                bool near = true;
                // All three channels must match; one that is off rules the pixel out.
                for (int i = 0; i < 3; ++i) near = near && std::abs(got[i] - want[i]) <= tolerance;
                n += near;
            }
        }
        return n;
    }

    test::TestWorld tw_;
    std::unique_ptr<SdlOffscreen> offscreen_;
    std::unique_ptr<SdlRenderer> renderer_;

  private:
    int savedWidth_, savedHeight_;
};

TEST_F(DemoSceneTest, SpritesAppearWhereTheCameraMapsTheirObjects) {
    // The tomato (about 43 px wide, the band across it) is mostly red around its object; the pig (58 px)
    // mostly green.
    auto red = [](int r, int g, int b) { return r > 150 && g < 110 && b < 110; };
    auto green = [](int r, int g, int b) { return g > r + 20 && g > b + 20; };
    Transform* tomato = tw_->Find("Tomato")->transform();
    // A copy, so it still holds the old place after the tomato has been moved.
    const Vector3 seat = tomato->position();
    EXPECT_GT(ShareAround(seat, 12, red), 0.5f);
    EXPECT_GT(ShareAround("Pig", 16, green), 0.6f);
    EXPECT_LT(ShareAround("Pig", 16, red), 0.05f);
    // Moved, the tomato shows at its new place and no longer at the old one.
    tomato->SetPosition({-2.f, -3.5f});
    // The target keeps the previous picture until the scene is drawn again. No step runs in
    // between, so the move alone changes what is seen.
    renderer_->Draw(tw_.world());
    EXPECT_LT(ShareAround(seat, 12, red), 0.2f);
    EXPECT_GT(ShareAround("Tomato", 12, red), 0.6f);
    // Lower bounds rather than exact counts, so the scene can gain objects without breaking the
    // test.
    EXPECT_GT(renderer_->stats().renderers, 15);
    EXPECT_GE(renderer_->stats().uiItems, 8);
}

TEST_F(DemoSceneTest, LabelsInLatinCyrillicAndChineseAreDrawnInTheirColours) {
    EXPECT_EQ(tw_->Find("Score Label")->GetComponent<Text>()->text, "Score: 0");
    for (const char* label : {"Title", "Russian", "Chinese", "Score Label", "Coin Label"}) {
        // More than 150 pixels near the text's colour are asked for, with 24 levels of leeway per
        // channel. Faded pixels at glyph edges mostly do not count, so the solid strokes have to
        // supply them.
        EXPECT_GT(InkOf(label, 24), 150) << label;
    }
}

TEST_F(DemoSceneTest, TheButtonBurstsTheSparkles) {
    auto* sparkles = tw_->Find("Sparkles")->GetComponent<ParticleSystem>();
    // The button's centre is taken from its layout in the same screen coordinates that the
    // injected pointer uses, so the test follows the button if it is moved.
    Vector2 centre = tw_->Find("Burst Button")->GetComponent<RectTransform>()->ScreenRect().center();
    auto& input = *tw_->GetService<InputService>();
    tw_.Step();
    int before = sparkles->particleCount();
    // Press and release are given a step each, so the event system sees them as two separate
    // frames of one click on the same spot.
    input.InjectPointerDown(centre);
    tw_.Step();
    input.InjectPointerUp(centre);
    tw_.Step();
    // At least 37 more particles than before: a burst of 40, less the three allowed for.
    EXPECT_GE(sparkles->particleCount(), before + 40 - 3);  // a few of the earlier ones may have died
}

}  // namespace
}  // namespace vs
