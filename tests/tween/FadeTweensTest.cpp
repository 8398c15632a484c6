/*
 * Runs the fade and anchored-position helpers on real components and checks what they write at
 * half time and at the end. Each target gets starting values in the channels its tween must leave
 * alone, so a helper that wrote the whole colour or position from a stale copy would show up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/tween/AnchorTweens.h"
#include "engine/tween/FadeTweens.h"
#include "engine/ui/Text.h"
#include "tests/tween/TweenFixture.h"

namespace vs {
namespace {

using FadeTweensTest = test::TweenFixture;

TEST_F(FadeTweensTest, FadesWriteOnlyTheAlphaOfSpritesGraphicsAndGroups) {
    GameObject* go = world_.CreateGameObject("popup");
    auto* sprite = go->AddComponent<SpriteRenderer>();
    auto* text = go->AddComponent<Text>();
    auto* group = go->AddComponent<CanvasGroup>();
    sprite->color = {0.2f, 0.4f, 0.6f, 1.f};
    text->color = {0.1f, 0.3f, 0.5f, 0.f};
    group->alpha = 0.f;
    DOFade(sprite, 0.f, 0.5f).SetEase(Ease::Linear);
    DOFade(text, 1.f, 0.5f).SetEase(Ease::Linear);
    DOFade(group, 1.f, 0.5f).SetEase(Ease::Linear);
    Step(2);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.5f);
    EXPECT_FLOAT_EQ(text->color.a, 0.5f);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    Step(2);
    EXPECT_EQ(sprite->color, (Color{0.2f, 0.4f, 0.6f, 0.f}));
    EXPECT_EQ(text->color, (Color{0.1f, 0.3f, 0.5f, 1.f}));
    EXPECT_EQ(group->alpha, 1.f);
    // The cast picks the Graphic overload, since a bare nullptr names no component type; a null
    // target yields an inactive handle.
    EXPECT_FALSE(DOFade(static_cast<Graphic*>(nullptr), 0.f, 1.f).IsActive());
}

TEST_F(FadeTweensTest, AFadeDiesWithItsComponent) {
    GameObject* go = world_.CreateGameObject("label");
    auto* text = go->AddComponent<Text>();
    int completed = 0;
    Tween fade = DOFade(text, 0.f, 1.f).OnComplete([&] { ++completed; });
    Step(2);
    world_.Destroy(text);
    // These 1.25 s would carry the 1 s fade past its end, so a zero count shows that destruction
    // is not completion.
    Step(10);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(completed, 0);
}

TEST_F(FadeTweensTest, AnchoredPositionTweensMoveTheRectangleByItsAnchor) {
    GameObject* go = world_.CreateGameObject("title");
    auto* rect = go->AddComponent<RectTransform>();
    rect->SetAnchoredPosition({10.f, -20.f});
    DOAnchorPos(rect, {30.f, 40.f}, 0.5f).SetEase(Ease::OutBack);
    Step(4);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(30.f, 40.f));
    // Only y is animated; x must keep the 30 left by the previous tween.
    DOAnchorPosY(rect, 0.f, 0.25f);
    Step(2);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(30.f, 0.f));
}

}  // namespace
}  // namespace vs
