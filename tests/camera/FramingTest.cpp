/*
 * Checks what the player sees and how the view answers input. The framing tests open the levels at
 * several screen sizes and compare sprite and interface boxes in pixels, while the Fit test works
 * on bare numbers without a scene. The remaining tests inject back keys and pointer events, step
 * the world so that they take effect, and then look at menus, time scale, camera position or pig
 * arrows. The screen size and the quit request outlive a test's world, so tests that change them
 * set them back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraFraming.h"
#include "game/camera/CameraMove.h"
#include "game/camera/OffscreenPigArrows.h"
#include "game/menu/BackKey.h"
#include "game/menu/GameController.h"
#include "game/menu/QuitGame.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "tests/scenarios/SlingFixture.h"

namespace vs::test {
namespace {

struct ScreenSize {
    int width, height;
};
// Phone upright and on its side, 16:9, 4:3 and an ultra-wide window.
const ScreenSize kScreens[] = {{390, 844}, {844, 390}, {1280, 720}, {2048, 1536}, {3440, 1440}};

// Matches on the start of the name, so menus and the level selection are passed over.
bool IsLevel(const std::string& name) { return name.rfind("Level ", 0) == 0; }

// Where a sprite lands on screen, as a box in pixels.
Rect ScreenBox(const Camera& camera, const SpriteRenderer& sprite) {
    Vector2 half = sprite.WorldSize() * 0.5f;
    float a = sprite.transform()->rotation() * Mathf::Deg2Rad;
    // Half extents of the upright box around the turned sprite: a half size of 2 by 1 turned by 90
    // degrees gives 1 by 2. Two opposite corners are then enough to find the box on screen, as
    // long as the camera itself is not rolled.
    float ex = std::fabs(half.x * std::cos(a)) + std::fabs(half.y * std::sin(a));
    float ey = std::fabs(half.x * std::sin(a)) + std::fabs(half.y * std::cos(a));
    Vector3 p = sprite.transform()->position();
    Vector3 lo = camera.WorldToScreenPoint({p.x - ex, p.y - ey, p.z});
    Vector3 hi = camera.WorldToScreenPoint({p.x + ex, p.y + ey, p.z});
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The slack of one pixel lets rounding pass: a box starting at x = -0.6 still counts as inside.
bool Inside(const Rect& r, float w, float h, float slack = 1.f) {
    return r.x >= -slack && r.y >= -slack && r.x + r.width <= w + slack && r.y + r.height <= h + slack;
}

bool Overlap(const Rect& a, const Rect& b) {
    const float e = 0.5f;  // touching edges are fine
    // Boxes must intrude on both axes by more than half a pixel. If a ends at x = 100, a b
    // starting at 99.6 only touches it, while one starting at 99 overlaps if their heights meet
    // too.
    return a.x + e < b.x + b.width && b.x + e < a.x + a.width && a.y + e < b.y + b.height &&
           b.y + e < a.y + a.height;
}

// Shown interface rectangles: active graphics that draw something.
bool Shown(const Graphic& g) {
    // A graphic faded to nothing may lie off screen or over another without harm, so it is left
    // out of both checks.
    if (!g.isActiveAndEnabled() || g.drawColor().a <= 0.01f) return false;
    if (auto* text = dynamic_cast<const Text*>(&g)) return !text->text.empty();
    return true;
}

class FramingTest : public ::testing::TestWithParam<ScreenSize> {
protected:
    // The size is shared by the whole program and would carry over into later tests.
    void TearDown() override { Screen::SetSize(1280, 720); }
};

TEST_P(FramingTest, EveryLevelOpensWithItsSlingshotPigsAndBlocksInViewAndItsHudOnScreen) {
    ScreenSize size = GetParam();
    Screen::SetSize(size.width, size.height);
    TestWorld tw;
    int levels = 0;
    for (int i = 0; i < tw->scenes().sceneCountInBuildSettings(); ++i) {
        std::string name = tw->scenes().NameOf(i);
        if (!IsLevel(name)) continue;
        ++levels;
        ASSERT_TRUE(tw.Load(name));
        tw.Step(2);
        Camera* camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
        std::vector<GameObject*> seen = tw->FindGameObjectsWithTag("Pig");
        for (GameObject* o : tw->FindGameObjectsWithTag("Brick")) seen.push_back(o);
        // A pig or block under the ability button cannot be seen or aimed at.
        GameObject* abilityButton = tw->Find("AbilityButton");
        ASSERT_NE(abilityButton, nullptr) << name;
        Rect button = abilityButton->GetComponent<RectTransform>()->ScreenRect();
        // Marks where the pigs and blocks end. The slingshot is added after them, so it must be in
        // view but is exempt from the button check. If it is missing, the null entry is caught in
        // the loop.
        const size_t targets = seen.size();
        seen.push_back(tw->Find("Slingshot"));
        for (size_t k = 0; k < seen.size(); ++k) {
            GameObject* o = seen[k];
            ASSERT_NE(o, nullptr) << name;
            for (SpriteRenderer* s : o->GetComponentsInChildren<SpriteRenderer>()) {
                // Without a sprite there is nothing drawn to measure.
                if (!s->sprite) continue;
                Rect r = ScreenBox(*camera, *s);
                EXPECT_TRUE(Inside(r, w, h)) << name << " at " << size.width << "x" << size.height << ": "
                                             << o->name << " at " << r.x << "," << r.y << " " << r.width << "x"
                                             << r.height;
                if (k < targets) {
                    // Stricter than not overlapping: the whole strip from the button's left edge
                    // to the right is barred, at any height.
                    EXPECT_LE(r.x + r.width, button.x + 0.5f)
                        << name << " at " << size.width << "x" << size.height << ": " << o->name
                        << " reaches under the ability button";
                }
            }
        }

        std::vector<Rect> hud;
        for (Graphic* g : tw->FindObjectsOfType<Graphic>()) {
            if (!Shown(*g) || !g->rectTransform()) continue;
            Rect r = g->rectTransform()->ScreenRect();
            EXPECT_TRUE(Inside(r, w, h)) << name << " " << size.width << "x" << size.height << ": "
                                         << g->gameObject()->name << " leaves the screen";
            // Only direct children of Hud are compared with one another. A graphic nested deeper,
            // such as a label on its button, may well cover its parent.
            Transform* parent = g->transform()->parent();
            if (parent && parent->gameObject()->name == "Hud") hud.push_back(r);
        }
        for (size_t a = 0; a < hud.size(); ++a) {
            for (size_t b = a + 1; b < hud.size(); ++b) {
                EXPECT_FALSE(Overlap(hud[a], hud[b]))
                    << name << " " << size.width << "x" << size.height << ": HUD items " << a << " and " << b;
            }
        }
    }
    // Without this the test would pass if no scene name matched and the loop checked nothing.
    EXPECT_GE(levels, 2);
}

INSTANTIATE_TEST_SUITE_P(Screens, FramingTest, ::testing::ValuesIn(kScreens),
                         [](const auto& p) {
                             // Gives names like 390x844. GoogleTest takes only letters, digits and
                             // underscores here.
                             return std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
                         });

TEST(FramingFitTest, AViewThatShowsEverythingIsKeptAndANarrowOneZoomsOutAboveTheGround) {
    // Content 15 wide, centred on x = 1.5.
    Bounds2D content{{-6.f, -4.5f}, {9.f, 0.f}};
    float size = 5.4f;
    Vector3 pos{0.f, 0.f, -10.f};
    // Size is half the view's height, so 5.4 at 16:9 shows x from -9.6 to 9.6 and y from -5.4 to
    // 5.4, which already holds the content. Fit changes size and pos in place, and the next call
    // starts from what this one left.
    CameraFraming::Fit(content, 16.f / 9.f, size, pos);
    EXPECT_FLOAT_EQ(size, 5.4f);
    EXPECT_FLOAT_EQ(pos.x, 0.f);

    CameraFraming::Fit(content, 390.f / 844.f, size, pos);
    // Half the width is 7.5, so size grows to 7.5 * 844 / 390, about 16.23, and pos.y rises to
    // about 10.83 to keep the bottom at -5.4.
    EXPECT_NEAR(size * 390.f / 844.f, 7.5f, 1e-4f);  // the width fits exactly
    EXPECT_NEAR(pos.x, 1.5f, 1e-4f);
    EXPECT_NEAR(pos.y - size, -5.4f, 1e-4f);  // the bottom of the view stays where it was

    // With the right tenth of the view reserved, content that reaches into it moves left when the rest of
    // the view has room, and the camera zooms out when it has not.
    size = 5.4f;
    pos = {0.f, 0.f, -10.f};
    Bounds2D wide{{-6.f, -4.5f}, {9.5f, 0.f}};
    CameraFraming::Fit(wide, 16.f / 9.f, size, pos, 0.1f);
    float halfW = size * 16.f / 9.f;
    // A tenth of the full width is a fifth of the half width, so the usable part ends at 0.8 of
    // it.
    EXPECT_LE(wide.max.x, pos.x + halfW * 0.8f + 1e-4f);
    EXPECT_GE(wide.min.x, pos.x - halfW - 1e-4f);
    EXPECT_FLOAT_EQ(size, 5.4f);  // 15.5 wide fits the 17.28 left usable
    // 9.5 - 7.68 = 1.82, which puts the left edge at -7.78, still beyond the content's -6.
    EXPECT_NEAR(pos.x, 9.5f - 9.6f * 0.8f, 1e-4f);

    // 18.5 wide is more than the 17.28 usable, so moving alone cannot help. The size is still 5.4
    // from the call before; only the position needs resetting.
    Bounds2D wider{{-9.f, -4.5f}, {9.5f, 0.f}};
    pos = {0.f, 0.f, -10.f};
    CameraFraming::Fit(wider, 16.f / 9.f, size, pos, 0.1f);
    EXPECT_NEAR(2.f * size * 16.f / 9.f * 0.9f, 18.5f, 1e-3f);  // the usable width fits exactly
    EXPECT_NEAR(pos.y - size, -5.4f, 1e-4f);

    // Zoomed out upright with a banner over the bottom twentieth, the content's bottom clears the banner.
    size = 5.4f;
    pos = {0.f, 0.f, -10.f};
    CameraFraming::Fit(content, 390.f / 844.f, size, pos, 0.f, 0.05f);
    // At the size of about 16.23 that the width calls for, the banner covers 1.62 units, which
    // puts the bottom of the view near -6.12.
    EXPECT_NEAR(content.min.y, pos.y - size + 2.f * size * 0.05f, 1e-4f);
    // A view that already shows everything above the banner is left alone.
    size = 5.4f;
    pos = {0.f, 0.f, -10.f};
    CameraFraming::Fit(content, 16.f / 9.f, size, pos, 0.f, 0.05f);
    // The banner reaches up to -5.4 + 0.54 = -4.86, still below the content's -4.5.
    EXPECT_FLOAT_EQ(size, 5.4f);
    EXPECT_FLOAT_EQ(pos.y, 0.f);
}

using BackKeyTest = SlingFixture;

TEST_F(BackKeyTest, InALevelBackPausesAndASecondBackResumes) {
    ASSERT_TRUE(tw.Load("Level 1"));
    tw.Step();
    // A tap takes the level into play. Press and release fall in separate frames.
    input().InjectPointerDown(Screen({0, 0}));
    tw.Step();
    input().InjectPointerUp(Screen({0, 0}));
    ASSERT_TRUE(WaitForState(GameState::Playing, 5.f));
    // Reached through its parent, since a lookup by name in the world does not find inactive
    // objects.
    GameObject* pauseMenu = tw->Find("Canvas")->transform()->Find("PauseMenu")->gameObject();
    input().InjectBack();
    tw.Step();
    EXPECT_TRUE(pauseMenu->activeInHierarchy());
    EXPECT_EQ(Time::timeScale(), 0.f);
    // Handled even though the time scale is 0, so input must not depend on game time passing.
    input().InjectBack();
    tw.Step();
    EXPECT_FALSE(pauseMenu->activeInHierarchy());
    EXPECT_EQ(Time::timeScale(), 1.f);
}

TEST_F(BackKeyTest, OnTheMainMenuBackAsksBeforeQuittingAndASecondBackCancels) {
    ASSERT_TRUE(tw.Load("MainMenu"));
    tw.Step();
    GameObject* panel = tw->Find("QuitPanel");
    ASSERT_EQ(panel, nullptr);  // inactive objects are not found by name
    input().InjectBack();
    tw.Step();
    panel = tw->Find("QuitPanel");
    ASSERT_NE(panel, nullptr);
    input().InjectBack();
    tw.Step();
    EXPECT_FALSE(panel->activeInHierarchy());
    EXPECT_FALSE(Application::quitRequested());
    // Opens the panel a third time, then calls Quit() directly in place of a press on its button.
    input().InjectBack();
    tw.Step();
    panel->GetComponent<QuitGame>()->Quit();
    EXPECT_TRUE(Application::quitRequested());
    // The request is not tied to this world and would still be set for the next test.
    Application::ClearQuitRequest();
}

TEST_F(BackKeyTest, OnTheLevelSelectionBackReturnsToTheMainMenu) {
    ASSERT_TRUE(tw.Load("GameScene"));
    tw.Step();
    input().InjectBack();
    tw.Step(2);
    EXPECT_EQ(tw->scenes().activeName(), "MainMenu");
}

}  // namespace
}  // namespace vs::test

namespace vs::test {
namespace {

TEST_F(BackKeyTest, AViewFramedAboveThePanLimitsPansFromWhereItIsWithoutAJump) {
    Screen::SetSize(390, 844);
    ASSERT_TRUE(tw.Load("Level 1"));
    // The framing under the turn-the-phone card: without it, upright is a tall window that still plays.
    tw->Find("TurnPhoneCanvas")->SetActive(false);
    tw.Step();
    input().InjectPointerDown(Screen({0, 0}));
    tw.Step();
    input().InjectPointerUp(Screen({0, 0}));
    ASSERT_TRUE(WaitForState(GameState::Playing, 5.f));
    tw.Step();
    GameObject* camera = tw->Find("Main Camera");
    Vector3 framed = camera->transform()->position();
    // If the framing lay within the limits, the drag below could not show whether the height gets
    // clamped.
    ASSERT_GT(framed.y, CameraMove::maxY);  // upright, the level only fits zoomed out, framed high
    input().InjectPointerDown({200, 400});
    tw.Step(6);
    for (int i = 1; i <= 10; ++i) {
        // Ten moves of 4 pixels, one a frame, take the finger from 200 to 240 at a constant
        // height.
        input().InjectPointerMove({200.f + 4.f * static_cast<float>(i), 400.f});
        tw.Step();
    }
    input().InjectPointerUp({240, 400});
    tw.Step();
    Vector3 after = camera->transform()->position();
    // A pan that clamped to the limits would pull the view down to maxY here.
    EXPECT_NEAR(after.y, framed.y, 1e-4f);
    EXPECT_LT(after.x, framed.x);  // the finger went right, the view left
    // By about the finger's 40 pixels, not a jump to the pan limits.
    float unitsPerPixel = 2.f * camera->GetComponent<Camera>()->orthographicSize / 844.f;
    // Allows twice the finger's way. With an orthographic size of 10 a pixel is 0.0237 units, so
    // 40 pixels are 0.95 and the bound is 1.9.
    EXPECT_GT(after.x, framed.x - 2.f * 40.f * unitsPerPixel);
    Screen::SetSize(1280, 720);
}

}  // namespace
}  // namespace vs::test

namespace vs::test {
namespace {

TEST_F(BackKeyTest, PigsOutOfViewGetAnArrowAtTheEdgeOnlyWhileTheSlingshotWaits) {
    ASSERT_TRUE(tw.Load("Level 1"));
    tw.Step();
    GameObject* camera = tw->Find("Main Camera");
    auto* arrows = camera->GetComponent<OffscreenPigArrows>();
    ASSERT_NE(arrows, nullptr);
    EXPECT_EQ(arrows->visibleArrows(), 0);  // the opening view shows the pig
    // Far to the right of the level, which leaves the pig beyond the left edge.
    camera->transform()->SetPosition({40.f, 0.f, -10.f});
    tw.Step();
    EXPECT_EQ(arrows->visibleArrows(), 1);
    // The camera stands at z = -10, so 10 is the distance to the plane z = 0.
    Vector2 half = camera->GetComponent<Camera>()->HalfExtentsAt(10.f);
    // Arrows are children of the camera, and inactive ones are skipped. The count above ensures
    // that one is showing.
    for (Transform* child : camera->transform()->children()) {
        if (child->gameObject()->name != "PigArrow" || !child->gameObject()->activeSelf()) continue;
        // Together the two bounds hold the arrow in the outer tenth of the view: with a half width
        // of 9.6, between 30.4 and 32.32.
        EXPECT_LT(child->position().x, 40.f - half.x * 0.8f);  // at the left edge, towards the pig
        EXPECT_GT(child->position().x, 40.f - half.x);
    }
    auto* slingshot = tw->Find("Slingshot")->GetComponent<SlingShot>();
    slingshot->SetEnabled(false);  // holds the state set here
    slingshot->slingshotState = SlingshotState::BirdFlying;
    tw.Step();
    // The camera has not moved and the pig is still out of view, so the state alone hides the
    // arrow.
    EXPECT_EQ(arrows->visibleArrows(), 0);
}

}  // namespace
}  // namespace vs::test
