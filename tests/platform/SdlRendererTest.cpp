/*
 * Draws small JSON scenes into an offscreen surface and checks single pixels against positions
 * worked out by hand. Each test builds its scene text with Camera and Scene, and Render loads it
 * into a fresh world, steps it and calls Draw; Pixel then reads the result. Draw creates the
 * surface and renderer on first use and keeps them, so tests that loop over cases reset both
 * between cases, renderer first. The whole suite runs once for each drawing path, and both must
 * meet the same expectations. The screen size is global state that the fixture sets and later
 * restores.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/Screen.h"
#include "engine/render/SdlOffscreen.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/platform/PlatformTestFiles.h"
#include "tests/support/TestWorld.h"

namespace vs {
namespace {

// The expected pixels below follow from this size. An orthographic size of 5 shows 10 units in 720
// px, or 72 px per unit, and a size of 2.5 gives 144. The world origin seen by a camera at (0, 0)
// is pixel (640, 360), with y growing downwards.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Returns one scene object without a trailing comma, so any object appended after it has to bring
// its own leading ", ".
std::string Camera(float x, float y, float size, const char* background = "#000000") {
    return R"({"name": "Main Camera", "tag": "MainCamera", "position": [)" + std::to_string(x) + ", " +
           std::to_string(y) + R"(, -10], "components": [{"type": "Camera", "orthographicSize": )" +
           std::to_string(size) + R"(, "backgroundColor": ")" + background + R"("}]})";
}

std::string Scene(const std::string& objects) { return R"({"objects": [)" + objects + "]}"; }

// Compares red, green and blue separately and ignores the top byte. With the default tolerance
// 0xFA0000 still passes for 0xFF0000, being 5 away, while 0xF80000, 7 away, does not.
bool Near(Uint32 rgb, Uint32 expected, int tolerance = 6) {
    for (int shift : {16, 8, 0}) {
        int a = static_cast<int>((rgb >> shift) & 0xFF), b = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - b) > tolerance) return false;
    }
    return true;
}

// Draws scenes of a test asset folder (solid and two-tone sprites) into a 1280 x 720 software surface,
// through SDL's own software drawing (false) or our rasterisers writing the surface directly (true, the
// screenshot path).
class SdlRendererTest : public ::testing::TestWithParam<bool> {
  protected:
    // The old screen size is read in the initialiser list, before the body overwrites it. The
    // scene list in build.json is empty because the tests load their scenes from text.
    SdlRendererTest() : savedWidth_(Screen::width()), savedHeight_(Screen::height()) {
        Screen::SetSize(kWidth, kHeight);
        folder_.Write("build.json", R"({"scenes": []})");
        folder_.WriteSolidSvg("sprites/red.svg", 100, 100, "#ff0000");
        folder_.WriteSolidSvg("sprites/white.svg", 100, 100, "#ffffff");
        // Left half red, right half blue; and top red, bottom blue.
        folder_.Write(
            "sprites/leftright.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 200 100">)"
            R"(<rect width="100" height="100" fill="#ff0000"/><rect x="100" width="100" height="100" )"
            R"(fill="#0000ff"/></svg>)");
        folder_.Write(
            "sprites/topbottom.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
            R"(<rect width="100" height="50" fill="#ff0000"/><rect y="50" width="100" height="50" )"
            R"(fill="#0000ff"/></svg>)");
    }
    ~SdlRendererTest() override {
        // The renderer draws through the offscreen's SDL renderer and perhaps straight into its
        // surface, so it must go before the offscreen does. The world goes before the screen size
        // is put back.
        renderer_.reset();
        offscreen_.reset();
        world_.reset();
        Screen::SetSize(savedWidth_, savedHeight_);
    }

    // Loads the scene, runs `frames` frames and draws the last one.
    void Render(const std::string& json, int frames = 1) {
        world_ = std::make_unique<test::TestWorld>(folder_.path().string());
        // A failed load leaves only this helper: the failure is recorded and Draw is skipped, but
        // the calling test carries on with its next line.
        ASSERT_TRUE(world_->LoadText(json));
        world_->Step(frames);
        Draw();
    }
    void Draw() {
        // Later calls reuse the same surface, which lets a test change the world and draw again.
        // The test parameter decides whether the renderer is also handed the surface to write to
        // directly.
        if (!offscreen_) {
            offscreen_ = std::make_unique<SdlOffscreen>(kWidth, kHeight);
            renderer_ = std::make_unique<SdlRenderer>(offscreen_->renderer(),
                                                      GetParam() ? offscreen_->surface() : nullptr);
        }
        renderer_->Draw(world_->world());
    }
    // 0xRRGGBB at a window pixel (y down).
    Uint32 Pixel(int x, int y) const { return offscreen_->ReadPixel(x, y) & 0xFFFFFF; }
    GameObject* Find(const std::string& name) { return world_->world().Find(name); }

    test::TempFolder folder_{"sdlrender"};
    std::unique_ptr<test::TestWorld> world_;
    std::unique_ptr<SdlOffscreen> offscreen_;
    std::unique_ptr<SdlRenderer> renderer_;

  private:
    int savedWidth_, savedHeight_;
};

TEST_P(SdlRendererTest, SpritesLandWhereTheOrthographicCameraPutsThem) {
    // A 100 x 100 px sprite at 100 px per unit is one unit square; the view is 2 * size units tall.
    struct Case {
        float camX, camY, size;
        const char* position;
        const char* scale;
        int centreX, centreY, halfW, halfH;
    };
    // The centre is 640 + (x - camX) * scale and 360 - (y - camY) * scale, with the scale in px
    // per unit. In the third case that is 640 + (2 - 3) * 72 = 568 and 360 - (1 + 1) * 72 = 216.
    // In the fourth, half of a 0.5 unit box at 144 px per unit is again 36 px.
    const Case cases[] = {
        {0, 0, 5, "[0, 0]", "1", 640, 360, 36, 36},
        {0, 0, 5, "[2, 1]", "1", 784, 288, 36, 36},
        {3, -1, 5, "[2, 1]", "1", 568, 216, 36, 36},
        {0, 0, 2.5f, "[1, 0.5]", "0.5", 784, 288, 36, 36},
        {0, 0, 5, "[-4, -2]", "[2, 0.5]", 352, 504, 72, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("sprite at ") + c.position + " scale " + c.scale);
        Render(Scene(Camera(c.camX, c.camY, c.size) + R"(, {"name": "Box", "position": )" + c.position +
                     R"(, "scale": )" + c.scale +
                     R"(, "components": [{"type": "SpriteRenderer", "sprite": "sprites/red.svg"}]})"));
        EXPECT_TRUE(Near(Pixel(c.centreX, c.centreY), 0xFF0000));
        // The probes stay 3 px away from the expected edge on either side, so edge smoothing
        // cannot decide the result. Two opposite corners inside and four points outside pin down
        // both position and size.
        EXPECT_TRUE(Near(Pixel(c.centreX - c.halfW + 3, c.centreY - c.halfH + 3), 0xFF0000));
        EXPECT_TRUE(Near(Pixel(c.centreX + c.halfW - 3, c.centreY + c.halfH - 3), 0xFF0000));
        EXPECT_EQ(Pixel(c.centreX - c.halfW - 3, c.centreY), 0x000000u);
        EXPECT_EQ(Pixel(c.centreX + c.halfW + 3, c.centreY), 0x000000u);
        EXPECT_EQ(Pixel(c.centreX, c.centreY - c.halfH - 3), 0x000000u);
        EXPECT_EQ(Pixel(c.centreX, c.centreY + c.halfH + 3), 0x000000u);
        // The next case then starts on a new surface and cannot pass on pixels left by this one.
        renderer_.reset();
        offscreen_.reset();
    }
}

TEST_P(SdlRendererTest, MirroringRotationAndPivotTurnTheImageAsTheTransformSays) {
    // A 2 x 1 unit sprite, 144 x 72 px at size 5, red on its left half and blue on its right.
    struct Case {
        const char* sprite;
        const char* extra;   // more fields of the object
        const char* fields;  // more fields of the SpriteRenderer
        int redX, redY, blueX, blueY;
    };
    // The probes lie 50 px either side of the centre for the wide sprite and 20 px for the square
    // one. The flip applies before the rotation: with flipX red moves to the right end, and a
    // quarter turn counter-clockwise carries that end to the top, y = 310. With the corner pivot
    // the sprite covers x 640 to 784 and y 288 to 360, red up to x = 712.
    const Case cases[] = {
        {"\"sprites/leftright.svg\"", "", "", 590, 360, 690, 360},
        {"\"sprites/leftright.svg\"", "", R"(, "flipX": true)", 690, 360, 590, 360},
        // Counter-clockwise: the left half ends at the bottom.
        {"\"sprites/leftright.svg\"", R"(, "rotation": 90)", "", 640, 410, 640, 310},
        {"\"sprites/leftright.svg\"", R"(, "rotation": 90)", R"(, "flipX": true)", 640, 310, 640, 410},
        {"\"sprites/leftright.svg\"", R"(, "rotation": 180)", "", 690, 360, 590, 360},
        {"\"sprites/leftright.svg\"", R"(, "scale": [-1, 1])", "", 690, 360, 590, 360},
        {"\"sprites/topbottom.svg\"", "", "", 640, 340, 640, 380},
        {"\"sprites/topbottom.svg\"", "", R"(, "flipY": true)", 640, 380, 640, 340},
        // Pivot at the bottom-left corner: the sprite extends right and up from the object.
        {R"({"path": "sprites/leftright.svg", "pivot": [0, 0]})", "", "", 680, 330, 760, 330},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sprite) + c.extra + c.fields);
        Render(Scene(Camera(0, 0, 5) + R"(, {"name": "Sign", "position": [0, 0])" + c.extra +
                     R"(, "components": [{"type": "SpriteRenderer", "sprite": )" + c.sprite + c.fields +
                     "}]}"));
        EXPECT_TRUE(Near(Pixel(c.redX, c.redY), 0xFF0000)) << std::hex << Pixel(c.redX, c.redY);
        EXPECT_TRUE(Near(Pixel(c.blueX, c.blueY), 0x0000FF)) << std::hex << Pixel(c.blueX, c.blueY);
        renderer_.reset();
        offscreen_.reset();
    }
}

TEST_P(SdlRendererTest, DrawOrderIsSortingLayerThenOrderThenEnableOrder) {
    struct Case {
        const char* first;   // fields of the red sprite (created first)
        const char* second;  // fields of the blue one
        Uint32 top;
    };
    // Both sprites cover the same spot, so the centre pixel shows which was drawn last. The layer
    // outranks the order: red in Foreground with order 0 beats blue in the default layer with
    // order 50.
    const Case cases[] = {
        {"", "", 0x0000FF},  // same layer and order: the later enabled one on top
        {R"(, "sortingOrder": 1)", "", 0xFF0000},
        {R"(, "sortingLayerName": "Foreground")", R"(, "sortingOrder": 50)", 0xFF0000},
        {R"(, "sortingLayerName": "Default")", R"(, "sortingLayerName": "Background", "sortingOrder": 9)",
         0xFF0000},
        {R"(, "sortingLayerName": "UI")", R"(, "sortingLayerName": "Props")",
         0xFF0000},  // unknown names go below UI
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " / " + c.second);
        Render(Scene(
            Camera(0, 0, 5) +
            R"(, {"name": "Red", "components": [{"type": "SpriteRenderer", "sprite": "sprites/white.svg",)"
            R"( "color": "#ff0000")" +
            c.first + R"(}]})" +
            R"(, {"name": "Blue", "components": [{"type": "SpriteRenderer", "sprite": "sprites/white.svg",)"
            R"( "color": "#0000ff")" +
            c.second + R"(}]})"));
        EXPECT_TRUE(Near(Pixel(640, 360), c.top)) << std::hex << Pixel(640, 360);
        renderer_.reset();
        offscreen_.reset();
    }
}

TEST_P(SdlRendererTest, ReEnablingMovesASpriteUpAndSwitchedOffRenderersAreNotDrawn) {
    Render(
        Scene(Camera(0, 0, 5) +
              R"(, {"name": "Red", "components": [{"type": "SpriteRenderer", "sprite": "sprites/white.svg",)"
              R"( "color": "#ff0000"}]})"
              R"(, {"name": "Blue", "components": [{"type": "SpriteRenderer", "sprite": "sprites/white.svg",)"
              R"( "color": "#0000ff"}]})"));
    EXPECT_TRUE(Near(Pixel(640, 360), 0x0000FF));
    GameObject* red = Find("Red");
    // Switching the object off and on again puts its renderer last in enable order. No frame is
    // stepped in between, so the change has to show in the very next Draw.
    red->SetActive(false);
    red->SetActive(true);
    Draw();
    EXPECT_TRUE(Near(Pixel(640, 360), 0xFF0000));
    red->SetActive(false);
    Draw();
    EXPECT_TRUE(Near(Pixel(640, 360), 0x0000FF));
    // Red is still inactive at this point, so with Blue's renderer disabled only the black
    // background is left. This also shows that Draw repaints the whole frame and keeps nothing of
    // the earlier one.
    Find("Blue")->GetComponent<SpriteRenderer>()->SetEnabled(false);
    Draw();
    EXPECT_EQ(Pixel(640, 360), 0x000000u);
}

TEST_P(SdlRendererTest, ColourTintsAndAlphaBlendsOverWhatIsBehind) {
    Render(
        Scene(Camera(0, 0, 5, "#ffffff") +
              R"(, {"name": "Half", "components": [{"type": "SpriteRenderer", "sprite": "sprites/white.svg",)"
              R"( "color": [0, 1, 0, 0.5]}]})"
              R"(, {"name": "Tinted", "position": [3, 0], "components": [{"type": "SpriteRenderer",)"
              R"( "sprite": "sprites/white.svg", "color": "#3366ff"}]})"));
    // Green at half strength over white keeps half of the white's red and blue, 255 / 2 or about
    // 0x80, and full green. The second sprite is 3 units to the right, 3 * 72 = 216 px, and white
    // times its colour is that colour itself.
    EXPECT_TRUE(Near(Pixel(640, 360), 0x80FF80, 4)) << std::hex << Pixel(640, 360);
    EXPECT_TRUE(Near(Pixel(640 + 216, 360), 0x3366FF, 4)) << std::hex << Pixel(856, 360);
}

TEST_P(SdlRendererTest, LinesAreThickQuadsWithMitredCornersAndBlendedColours) {
    // 72 px per unit: 0.5 units wide is 36 px.
    Render(Scene(Camera(0, 0, 5) +
                 R"(, {"name": "Straight", "components": [{"type": "LineRenderer",)"
                 R"( "positions": [[-4, 2], [4, 2]], "width": 0.5,)"
                 R"( "startColor": "#ff0000", "endColor": "#0000ff"}]})"
                 R"(, {"name": "Corner", "components": [{"type": "LineRenderer",)"
                 R"( "positions": [[-2, -3], [0, -3], [0, -1]], "width": 0.5, "color": "#00ff00"}]})"));
    // The straight line lies 2 units above the centre, which is 144 px up, and runs from x = 352
    // to x = 928.
    const int y = 360 - 144;
    // The wider tolerance leaves room for the gradient, which has already moved a little 4 px in
    // from the end.
    EXPECT_TRUE(Near(Pixel(640 - 288 + 4, y), 0xFF0000, 12)) << std::hex << Pixel(356, y);
    EXPECT_TRUE(Near(Pixel(640 + 288 - 4, y), 0x0000FF, 12)) << std::hex << Pixel(924, y);
    Uint32 middle = Pixel(640, y);
    EXPECT_TRUE(((middle >> 16) & 0xFF) > 100 && (middle & 0xFF) > 100) << std::hex << middle;
    // The line reaches 18 px to each side of its middle, so 15 px is still inside and 22 px is
    // outside. The probe 6 px before the start shows that the end is cut off without a cap.
    EXPECT_NE(Pixel(640, y - 15), 0x000000u);
    EXPECT_NE(Pixel(640, y + 15), 0x000000u);
    EXPECT_EQ(Pixel(640, y - 22), 0x000000u);
    EXPECT_EQ(Pixel(640, y + 22), 0x000000u);
    EXPECT_EQ(Pixel(640 - 288 - 6, y), 0x000000u);
    // The outer corner of the turn at (0, -3) is filled: (0.2, -3.2) lies in the mitre, not in either
    // segment.
    EXPECT_TRUE(Near(Pixel(640 + 14, 360 + 216 + 14), 0x00FF00, 12)) << std::hex << Pixel(654, 590);
    // The mitre's tip lies 18 px right of and below the turn at pixel (640, 576), so 24 px each
    // way is beyond it.
    EXPECT_EQ(Pixel(640 + 24, 360 + 216 + 24), 0x000000u);
    // Consecutive untextured geometry is one draw call.
    EXPECT_EQ(renderer_->stats().drawCalls, 1);
    EXPECT_EQ(renderer_->stats().renderers, 2);
}

TEST_P(SdlRendererTest, TrailsAndParticlesAreDrawnInWorldSpace) {
    Render(
        Scene(
            Camera(0, 0, 5) +
            R"(, {"name": "Puff", "position": [-3, 2], "components": [{"type": "ParticleSystem",)"
            R"( "rateOverTime": 0, "bursts": [{"time": 0, "count": 20}], "startSpeed": 0,)"
            R"( "startLifetime": 10, "startSize": 1, "startColor": "#ffff00", "shape": {"type": "Point"}}]})"
            R"(, {"name": "Comet", "position": [0, -2], "components": [)"
            R"({"type": "Rigidbody2D", "gravityScale": 0, "velocity": [3, 0]},)"
            R"({"type": "TrailRenderer", "time": 5, "startWidth": 0.4, "endWidth": 0.4,)"
            R"( "startColor": "#00ffff", "endColor": "#00ffff"}]})"),
        60);
    // Twenty soft dots on one spot: their middle is solid yellow.
    EXPECT_TRUE(Near(Pixel(640 - 216, 360 - 144), 0xFFFF00, 10)) << std::hex << Pixel(424, 216);
    // A dot of one unit reaches 36 px from its centre. With no start speed all twenty stay on the
    // spot, so 40 px away must be black.
    EXPECT_EQ(Pixel(640 - 216 + 40, 360 - 144), 0x000000u);
    // The comet moved about 3 units in one second; its trail runs back to where it started.
    const int y = 360 + 144;
    // The trail lasts 5 seconds and only about one has passed, so its oldest part near x = 640 is
    // still there. At 3 units per second the head is about 216 px to the right, well beyond the
    // probe at 150 px.
    EXPECT_TRUE(Near(Pixel(640 + 20, y), 0x00FFFF, 12)) << std::hex << Pixel(660, y);
    EXPECT_TRUE(Near(Pixel(640 + 150, y), 0x00FFFF, 12)) << std::hex << Pixel(790, y);
    EXPECT_EQ(Pixel(640 - 20, y), 0x000000u);
    // A width of 0.4 units is 28.8 px, or 14.4 px to each side, so 20 px above the middle is clear
    // of the trail.
    EXPECT_EQ(Pixel(640 + 150, y - 20), 0x000000u);
}

TEST_P(SdlRendererTest, InterfaceIsDrawnOverTheWorldScaledFromItsReferenceResolution) {
    // 1920 x 1080 canvas units on 1280 x 720 pixels: 2/3 px per unit.
    Render(Scene(
        Camera(0, 0, 5) +
        R"(, {"name": "Behind", "position": [-8, -4], "scale": 2,)"
        R"( "components": [{"type": "SpriteRenderer", "sprite": "sprites/red.svg"}]})"
        R"(, {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1920, 1080]}],)"
        R"( "children": [{"name": "Fill", "components": [)"
        R"({"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],)"
        R"( "sizeDelta": [300, 150]}, {"type": "Image", "color": "#00ff00"}]},)"
        R"({"name": "Picture", "components": [)"
        R"({"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],)"
        R"( "sizeDelta": [300, 300]}, {"type": "Image", "sprite": "sprites/leftright.svg"}]}]})"));
    // Fill: 200 x 100 px in the bottom-left corner, over the red sprite there.
    EXPECT_TRUE(Near(Pixel(5, kHeight - 5), 0x00FF00));
    // The fill's 300 x 150 units become 200 x 100 px, so this probe is 5 px inside its top-right
    // corner.
    EXPECT_TRUE(Near(Pixel(195, kHeight - 95), 0x00FF00));
    EXPECT_FALSE(Near(Pixel(205, kHeight - 50), 0x00FF00));
    // The red world sprite shows above the fill here, since it covers y from 576 down to the
    // bottom edge. The check is therefore "not green" and not "black".
    EXPECT_FALSE(Near(Pixel(100, kHeight - 105), 0x00FF00));
    // Picture: 200 x 200 px in the top-right corner, the sprite stretched to it.
    EXPECT_TRUE(Near(Pixel(kWidth - 195, 100), 0xFF0000));
    EXPECT_TRUE(Near(Pixel(kWidth - 5, 100), 0x0000FF));
    // This point is blue only if the 2:1 image fills the square's full height. Kept in proportion
    // it would be 100 px tall and end well above y = 195.
    EXPECT_TRUE(Near(Pixel(kWidth - 5, 195), 0x0000FF));
    EXPECT_EQ(Pixel(kWidth - 100, 205), 0x000000u);
    EXPECT_EQ(renderer_->stats().uiItems, 2);
}

TEST_P(SdlRendererTest, LabelsAreDrawnInTheirColourInsideTheirRectangle) {
    Render(Scene(
        Camera(0, 0, 5) +
        R"(, {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}],)"
        R"( "children": [{"name": "Label", "components": [)"
        R"({"type": "RectTransform", "sizeDelta": [800, 200]},)"
        R"({"type": "Text", "text": "Жук 甲虫", "fontSize": 120, "alignment": "MiddleCenter",)"
        R"( "color": "#ffcc00"}]}]})"));
    // The canvas matches the screen size, so one unit is one pixel and the centred label spans x
    // 240 to 1040 and y 260 to 460.
    Rect r = Find("Label")->GetComponent<RectTransform>()->ScreenRect();
    int inside = 0, outside = 0, offColour = 0;
    for (int y = 0; y < kHeight; y += 2) {
        for (int x = 0; x < kWidth; x += 2) {
            Uint32 p = Pixel(x, y);
            if (p == 0) continue;
            // The rectangle is in Screen's coordinates, so the window pixel is converted before
            // the test.
            bool in = r.Contains(Screen::FromWindowPixel({static_cast<float>(x), static_cast<float>(y)}));
            (in ? inside : outside) += 1;
            // Anti-aliased edges are the label's colour at lower strength: never another hue.
            float k = static_cast<float>((p >> 16) & 0xFF) / 255.f;
            // Over black, smoothing scales red and green by the same factor k. A red of 128 gives
            // k of about 0.5 and so an expected green of 102; a difference above 8 counts as a
            // wrong hue.
            offColour += std::abs(static_cast<int>((p >> 8) & 0xFF) - static_cast<int>(k * 0xCC)) > 8;
        }
    }
    // Without this lower bound a label that drew nothing would pass the two zero checks below.
    // Only every second pixel in each direction is counted.
    EXPECT_GT(inside, 1500);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(offColour, 0);
}

TEST_P(SdlRendererTest, WithoutACameraOnlyTheInterfaceIsDrawn) {
    Render(Scene(
        R"({"name": "Box", "components": [{"type": "SpriteRenderer", "sprite": "sprites/red.svg"}]})"
        R"(, {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}],)"
        R"( "children": [{"name": "Fill", "components": [)"
        R"({"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],)"
        R"( "sizeDelta": [100, 100]}, {"type": "Image", "color": "#00ff00"}]}]})"));
    // The sprite would cover the centre if a camera existed. Without one it is neither drawn nor
    // counted in the statistics, while the canvas needs no camera.
    EXPECT_EQ(Pixel(640, 360), 0x000000u);
    EXPECT_TRUE(Near(Pixel(50, kHeight - 50), 0x00FF00));
    EXPECT_EQ(renderer_->stats().renderers, 0);
}

// Runs each test above twice, with false and with true. The lambda names the runs, so a test's
// full name ends in "/SdlSoftware" or "/DirectToSurface" and a failure tells which path it came
// from.
INSTANTIATE_TEST_SUITE_P(Paths, SdlRendererTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& path) {
                             return path.param ? "DirectToSurface" : "SdlSoftware";
                         });

}  // namespace
}  // namespace vs
