/*
 * Checks where a sprite's size comes from and in what order renderers are drawn. It starts with
 * bare SVG header text, goes on to image files in a temporary asset folder, and then loads scenes
 * whose sprite field is parsed, refused with a message or turned into a world size. The last test
 * loads renderers on several sorting layers and compares the sorted list. Sorting layers are state
 * shared by the whole process, so that test resets them before and after.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/content/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/render/TempAssets.h"
#include "tests/support/TestWorld.h"

namespace vs {
namespace {

TEST(SpriteTest, NaturalSizeComesFromTheSvgHeader) {
    struct Case {
        const char* header;
        std::optional<Vector2> size;
    };
    // Width and height are used when they are plain numbers or px, and percentages fall back to
    // the last two viewBox numbers. A tag inside a comment, the stroke-width attribute and the
    // longer tag name svgx must not be mistaken for the real thing. One dimension alone, or
    // inches, without a viewBox gives no size.
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="64" viewBox="0 0 10 10">)",
         Vector2{128, 64}},
        {R"(<?xml version="1.0"?><!-- <svg width="1" height="1"> -->
            <svg stroke-width="3" width="200px" height='50px'>)",
         Vector2{200, 50}},
        {R"(<svg viewBox="0 0 320 240">)", Vector2{320, 240}},
        {R"(<svg width="100%" height="100%" viewBox="0,0,48,24">)", Vector2{48, 24}},
        {R"(<svgx width="1" height="1"/><svg
             width="30" height="40">)",
         Vector2{30, 40}},
        {R"(<svg width="10">)", std::nullopt},
        {R"(<svg width="2in" height="1in">)", std::nullopt},
        {"no image here", std::nullopt},
    };
    for (const Case& c : cases) {
        Vector2 size;
        bool ok = Sprite::SvgHeaderSize(c.header, size);
        EXPECT_EQ(ok, c.size.has_value()) << c.header;
        // Both must hold before the expected size is read, since a mismatch above does not stop
        // the loop and the optional may be empty.
        if (ok && c.size) {
            EXPECT_EQ(size, *c.size) << c.header;
        }
    }
}

TEST(SpriteTest, LoadsWorldSizesFromSvgAndPngHeaders) {
    test::TempAssets assets;
    assets.Write("sprites/wide.svg",
                 R"(<svg xmlns="http://www.w3.org/2000/svg" width="250" height="100"></svg>)");
    // The 8-byte signature, then a chunk of length 13 named IHDR, then width 0x40 = 64 and height
    // 0x20 = 32, high byte first. The lengths are passed explicitly because the literals contain
    // NUL bytes that would otherwise end them. No pixel data follows, so loading must manage with
    // the header.
    std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\0\0\0\x0dIHDR", 8) +
                      std::string("\0\0\0\x40\0\0\0\x20", 8) + std::string(5, '\0');
    assets.Write("sprites/dot.png", png);

    Sprite sprite;
    std::string error;
    ASSERT_TRUE(Sprite::Load(assets.root(), "sprites/wide.svg", 100.f, sprite, error)) << error;
    // 250 x 100 pixels at 100 pixels per unit make 2.5 x 1 units.
    EXPECT_EQ(sprite.size(), (Vector2{2.5f, 1.f}));
    EXPECT_EQ(sprite.pivot, (Vector2{0.5f, 0.5f}));
    // The same Sprite object is loaded again, so the new scale must replace the old one: 250 / 50
    // = 5.
    ASSERT_TRUE(Sprite::Load(assets.root(), "sprites/wide.svg", 50.f, sprite, error)) << error;
    EXPECT_EQ(sprite.size(), (Vector2{5.f, 2.f}));
    ASSERT_TRUE(Sprite::Load(assets.root(), "sprites/dot.png", 100.f, sprite, error)) << error;
    EXPECT_EQ(sprite.pixelSize, (Vector2{64.f, 32.f}));
}

TEST(SpriteTest, SceneFieldsAcceptPathsInTheAssetFolderOnly) {
    test::TempAssets assets;
    assets.Write("sprites/wide.svg", R"(<svg width="250" height="100"></svg>)");
    // This file and the gif below exist, so their refusals come from the path and the extension,
    // not from a missing file.
    assets.Write("outside.svg", R"(<svg width="1" height="1"></svg>)");
    assets.Write("sprites/wide.gif", "GIF89a");
    struct Case {
        const char* value;
        const char* error;  // null: loads
    };
    const Case cases[] = {
        {R"("sprites/wide.svg")", nullptr},
        {R"({"path": "sprites/wide.svg", "pixelsPerUnit": 50, "pivot": [0.5, 0]})", nullptr},
        {"null", nullptr},
        {R"("sprites/missing.svg")",
         "field 'sprite': sprite \"sprites/missing.svg\" not found in the asset folder"},
        {R"("sprites/../outside.svg")", "leaves the asset folder"},
        {R"("/etc/passwd.svg")", "an absolute path"},
        {R"("sprites/wide.gif")", "only .svg and .png images are supported"},
        {"42", "expected a sprite path"},
        {R"({"path": "sprites/wide.svg", "ppu": 5})", "unknown sprite field 'ppu'"},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps objects of an earlier scene out of the next.
        test::TestWorld tw(assets.root());
        // The value is pasted in as raw JSON, which is why the string cases carry their own
        // quotes.
        std::string scene = std::string(R"({"objects": [{"name": "Block", "components": [
            {"type": "SpriteRenderer", "sprite": )") +
                            c.value + "}]}]}";
        std::string error;
        bool ok = tw->scenes().LoadSceneFromText("Test", scene, &error);
        if (!c.error) {
            EXPECT_TRUE(ok) << c.value << ": " << error;
            continue;
        }
        EXPECT_FALSE(ok) << c.value;
        // A part of the message is enough, so the wording around it may change freely.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.value << " gave: " << error;
    }

    test::TestWorld tw(assets.root());
    ASSERT_TRUE(tw.LoadText(R"({"objects": [{"name": "Block", "scale": [2, 3], "components": [
        {"type": "SpriteRenderer",
         "sprite": {"path": "sprites/wide.svg", "pixelsPerUnit": 50, "pivot": [0.5, 0]}}]}]})"));
    auto* renderer = tw->Find("Block")->GetComponent<SpriteRenderer>();
    EXPECT_EQ(renderer->sprite.pivot, (Vector2{0.5f, 0.f}));
    // Natural size times object scale: 250 / 50 * 2 = 10 and 100 / 50 * 3 = 6.
    EXPECT_EQ(renderer->WorldSize(), (Vector2{10.f, 6.f}));
    // A size set on the renderer takes the place of the sprite's natural size, and the object's
    // scale still applies.
    renderer->size = {1.f, 1.f};
    EXPECT_EQ(renderer->WorldSize(), (Vector2{2.f, 3.f}));
}

TEST(RenderOrderTest, LayersThenOrderThenEnableOrder) {
    // Layer names seen by earlier tests would otherwise keep their places and shift the order.
    SortingLayer::ResetForTesting();
    test::TestWorld tw;
    ASSERT_TRUE(tw.LoadText(R"({"objects": [
        {"name": "ui", "components": [{"type": "SpriteRenderer", "sortingLayerName": "UI"}]},
        {"name": "fg", "components": [{"type": "SpriteRenderer", "sortingLayerName": "Foreground"}]},
        {"name": "bg5", "components": [
            {"type": "SpriteRenderer", "sortingLayerName": "Background", "sortingOrder": 5}]},
        {"name": "birds", "components": [{"type": "SpriteRenderer", "sortingLayerName": "Birds"}]},
        {"name": "mid", "components": [{"type": "LineRenderer"}]},
        {"name": "bg-1", "components": [
            {"type": "SpriteRenderer", "sortingLayerName": "Background", "sortingOrder": -1}]},
        {"name": "mid2", "components": [{"type": "TrailRenderer"}]},
        {"name": "hidden", "components": [{"type": "SpriteRenderer", "enabled": false}]},
        {"name": "inactive", "active": false, "components": [{"type": "SpriteRenderer"}]}
    ]})"));
    std::string order;
    // Order -1 comes before 5 within one layer. The line and the trail name no layer, land between
    // Background and Foreground, and keep the order in which they were enabled. The disabled
    // renderer and the inactive object are absent.
    for (Renderer* r : RenderSystem::Of(tw.world())->SortedRenderers()) order += r->gameObject()->name + " ";
    EXPECT_EQ(order, "bg-1 bg5 mid mid2 fg birds ui ");
    // A name first seen later still goes under the interface.
    int effects = SortingLayer::Order("Effects");
    EXPECT_LT(SortingLayer::Order("Foreground"), SortingLayer::Order("Birds"));
    EXPECT_LT(SortingLayer::Order("Birds"), effects);
    EXPECT_LT(effects, SortingLayer::Order("UI"));
    // Birds and Effects must not stay behind for later tests.
    SortingLayer::ResetForTesting();
}

}  // namespace
}  // namespace vs
