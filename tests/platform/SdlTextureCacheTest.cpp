/*
 * Checks how the texture cache turns an image file and a drawn size into a texture, and when it
 * shares, caps or drops one. The first test covers the scale rounding alone. The others write
 * small images into the fixture's scratch folder and build their own cache on its offscreen
 * renderer, so no texture carries over between tests. Reuse is judged by comparing texture
 * pointers, eviction by the cache's counts.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/SdlOffscreen.h"
#include "engine/render/SdlTextureCache.h"
#include "tests/platform/PlatformTestFiles.h"

namespace vs {
namespace {

TEST(SdlTextureCacheTest, BucketsAreQuarterOctavesRoundedUp) {
    const float q = std::exp2(0.25f);
    struct Case {
        float requested;
        float bucket;
    };
    // Buckets are powers of 2^(1/4). For 1.3, log2 is about 0.38, or 1.51 quarter steps, which
    // rounds up to 2 and gives q * q. A request that is already a bucket, such as q, must stay
    // there despite float error. Results are held between 1/64 and 64, so 0 gets a bucket too.
    const Case cases[] = {
        {1.f, 1.f},     {1.01f, q},        {q, q},         {1.3f, q * q},       {2.f, 2.f},
        {0.5f, 0.5f},   {0.55f, 0.5f * q}, {3.f, 4.f / q}, {1e-6f, 1.f / 64.f}, {0.f, 1.f / 64.f},
        {1000.f, 64.f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SdlTextureCache::BucketScale(c.requested), c.bucket, 1e-4f) << c.requested;
}

class SdlTextureCacheFixture : public ::testing::Test {
  protected:
    // The console switch outlives the fixture, so the destructor has to turn it back on for later
    // tests.
    SdlTextureCacheFixture() { Log::SetConsoleEnabled(false); }
    ~SdlTextureCacheFixture() override { Log::SetConsoleEnabled(true); }
    test::TempFolder folder{"texcache"};
    SdlOffscreen target{64, 64};
};

TEST_F(SdlTextureCacheFixture, SvgIsRasterisedAtTheDrawnSizeAndReusedWithinItsBucket) {
    std::string svg = folder.WriteSolidSvg("wide.svg", 200, 100, "#00ff00");
    SdlTextureCache cache(target.renderer());
    int w = 0, h = 0;
    ASSERT_TRUE(cache.NaturalSize(svg, w, h));
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 100);

    SdlTexture small = cache.Get(svg, 52.f, 20.f);  // needs 0.26 of the natural size: bucket 2^(-7/4)
    ASSERT_NE(small.texture, nullptr);
    EXPECT_GE(small.width, 52);
    EXPECT_NEAR(small.width, 200 * std::exp2(-7.f / 4.f), 1.f);
    EXPECT_NEAR(static_cast<float>(small.width) / small.height, 2.f, 0.05f);
    // 55 / 200 is 0.275, which rounds up to the same 2^(-7/4), about 0.297.
    EXPECT_EQ(cache.Get(svg, 55.f, 21.f).texture, small.texture);
    // The taller need decides: 60 of 100 pixels of height.
    SdlTexture tall = cache.Get(svg, 10.f, 60.f);
    EXPECT_NE(tall.texture, small.texture);
    EXPECT_GE(tall.height, 60);
    EXPECT_EQ(cache.textureCount(), 2u);
    // Mirrored draws pass negative sizes; they need the same raster.
    EXPECT_EQ(cache.Get(svg, -52.f, 20.f).texture, small.texture);
}

// The raster is put into the screen's channel order where it lies; what the drawer reads must be exactly
// what SDL's own conversion of nanosvg's output gives, edges, half-transparent and see-through pixels
// included.
TEST_F(SdlTextureCacheFixture, KeptPixelsAreSdlsConversionOfTheRaster) {
    // The edge at 1.5 and the radius of 7.3 fall inside pixels, so the raster gets antialiased
    // alpha besides the rectangle's flat half opacity.
    const std::string svg = folder.Write(
        "mix.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\">"
                   "<rect x=\"1.5\" y=\"2\" width=\"20\" height=\"12\" fill=\"#ff8010\" fill-opacity=\"0.5\"/>"
                   "<circle cx=\"28\" cy=\"10\" r=\"7.3\" fill=\"#1040e0\"/></svg>");
    SdlTextureCache cache(target.renderer());
    cache.KeepPixels(true);
    SdlTexture tex = cache.Get(svg, 40.f, 20.f);
    ASSERT_NE(tex.texture, nullptr);
    const SDL_Surface* kept = cache.PixelsOf(tex.texture);
    ASSERT_NE(kept, nullptr);

    SDL_RWops* rw = SDL_RWFromFile(svg.c_str(), "rb");
    // Height 0 lets SDL_image derive it from the width, so the reference keeps the file's
    // proportions.
    SDL_Surface* raster = IMG_LoadSizedSVG_RW(rw, tex.width, 0);
    SDL_RWclose(rw);
    ASSERT_NE(raster, nullptr);
    SDL_Surface* expected = SDL_ConvertSurfaceFormat(raster, kept->format->format, 0);
    SDL_FreeSurface(raster);
    ASSERT_NE(expected, nullptr);
    ASSERT_EQ(kept->w, expected->w);
    ASSERT_EQ(kept->h, expected->h);
    int differing = 0, partlyTransparent = 0;
    for (int y = 0; y < kept->h; ++y) {
        // Rows are stepped by pitch in bytes, since a surface may pad its rows and the two pitches
        // may differ.
        const auto* a = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(kept->pixels) + y * kept->pitch);
        const auto* b =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(expected->pixels) + y * expected->pitch);
        for (int x = 0; x < kept->w; ++x) {
            differing += a[x] != b[x];
            const Uint32 alpha = b[x] >> 24;
            partlyTransparent += alpha > 0 && alpha < 255;
        }
    }
    SDL_FreeSurface(expected);
    EXPECT_EQ(differing, 0);
    // Guards the comparison itself: images with only opaque and empty pixels could match too, and
    // say nothing about partial alpha.
    EXPECT_GT(partlyTransparent, 0);
}

TEST_F(SdlTextureCacheFixture, HugeDrawsAreCappedSoOneSpriteCannotExhaustMemory) {
    std::string svg = folder.WriteSolidSvg("big.svg", 1000, 100, "#0000ff");
    SdlTextureCache cache(target.renderer());
    // This needs 60 times the natural size, so the bucket would be 64: 64000 x 6400 pixels, about
    // 1.6 GB at 4 bytes each.
    SdlTexture t = cache.Get(svg, 60000.f, 6000.f);
    ASSERT_NE(t.texture, nullptr);
    EXPECT_LE(t.width, 4096);
    EXPECT_GE(t.width, 4000);
}

TEST_F(SdlTextureCacheFixture, PngHasOneTextureAtItsOwnSize) {
    std::string png = folder.WriteSolidPng("dot.png", 30, 10, 0xff8000);
    SdlTextureCache cache(target.renderer());
    SdlTexture a = cache.Get(png, 5.f, 5.f);
    SdlTexture b = cache.Get(png, 500.f, 500.f);
    ASSERT_NE(a.texture, nullptr);
    EXPECT_EQ(a.texture, b.texture);
    EXPECT_EQ(a.width, 30);
    EXPECT_EQ(a.height, 10);
    EXPECT_EQ(cache.bytes(), 30u * 10u * 4u);
}

TEST_F(SdlTextureCacheFixture, UnreadableFilesGiveNoTextureAndOneErrorLine) {
    folder.Write("broken.svg", "this is not svg");
    SdlTextureCache cache(target.renderer());
    LogCapture cap;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cache.Get(folder.File("missing.png"), 10.f, 10.f).texture, nullptr);
        EXPECT_EQ(cache.Get(folder.File("broken.svg"), 10.f, 10.f).texture, nullptr);
    }
    int w = 0, h = 0;
    EXPECT_FALSE(cache.NaturalSize(folder.File("missing.png"), w, h));
    // Six failed Gets and a failed NaturalSize leave one line per file, so a failure must not be
    // logged again at each draw.
    EXPECT_EQ(cap.CountLevel(LogLevel::Error), 2) << cap.Joined();
}

TEST_F(SdlTextureCacheFixture, OverBudgetTheLeastRecentlyUsedRastersOfEarlierFramesGo) {
    std::string a = folder.WriteSolidSvg("a.svg", 100, 100, "#ff0000");
    std::string b = folder.WriteSolidSvg("b.svg", 100, 100, "#00ff00");
    std::string c = folder.WriteSolidSvg("c.svg", 100, 100, "#0000ff");
    // Room for two 100 x 100 rasters.
    SdlTextureCache cache(target.renderer(), 2 * 100 * 100 * 4 + 16);
    // Each raster takes 100 * 100 * 4 = 40000 bytes of the 80016 allowed, so the third goes over.
    // The BeginFrame calls put a in an earlier frame, which lets it be evicted.
    SdlTexture ta = cache.Get(a, 100.f, 100.f);
    cache.BeginFrame();
    cache.Get(b, 100.f, 100.f);
    cache.BeginFrame();
    cache.Get(c, 100.f, 100.f);  // a is the oldest
    EXPECT_EQ(cache.textureCount(), 2u);
    EXPECT_LE(cache.bytes(), 2u * 100u * 100u * 4u + 16u);
    // Within one frame nothing it uses is evicted, even over budget.
    cache.BeginFrame();
    SdlTexture again = cache.Get(a, 100.f, 100.f);
    SdlTexture tb = cache.Get(b, 100.f, 100.f);
    SdlTexture tc = cache.Get(c, 100.f, 100.f);
    EXPECT_TRUE(again.texture && tb.texture && tc.texture);
    // Three rasters are 120000 bytes, over the budget, yet all three stay because this frame asked
    // for them.
    EXPECT_EQ(cache.textureCount(), 3u);
    (void)ta;
}

}  // namespace
}  // namespace vs
