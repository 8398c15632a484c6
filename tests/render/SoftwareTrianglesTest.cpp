/*
 * Draws indexed triangles with a colour per vertex into a small in-memory surface and reads the
 * pixels back. The fixture hands every test a fresh grey 16 x 16 target, Quad splits four corners
 * into two triangles and passes on the drawing call's result, and At reads single pixels. The
 * tests cover three things: no gap or double blend along a shared edge, colours that run evenly
 * between vertices, and refusals that leave the target as it was.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/SoftwareTriangles.h"

namespace vs {
namespace {

class SoftwareTrianglesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        target_ = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(target_, nullptr, kGrey);
    }
    void TearDown() override { SDL_FreeSurface(target_); }
    uint32_t At(int x, int y) const {
        // The pitch counts bytes and may exceed width times 4, so the row is found in bytes before
        // the cast to pixels.
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(target_->pixels) +
                                                 y * target_->pitch)[x];
    }
    // A quad as two triangles sharing the diagonal 0-2, corners in order.
    bool Quad(const SDL_FPoint (&p)[4], const SDL_Color (&c)[4]) {
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) v[i] = {p[i], c[i], {0.f, 0.f}};
        const int indices[] = {0, 1, 2, 0, 2, 3};
        return DrawSoftwareTriangles(target_, v, 4, indices, 6);
    }

    // Opaque, so blending over it leaves alpha at 0xff and a changed pixel shows in the colour
    // channels.
    static constexpr uint32_t kGrey = 0xff404040u;
    SDL_Surface* target_ = nullptr;
};

// Half-transparent white over grey, blended once: 0x40 + (0xff - 0x40) * 128 / 255.
constexpr uint32_t kOnce = 0xff9f9f9fu;

TEST_F(SoftwareTrianglesTest, TwoTrianglesOfAQuadCoverEachPixelOnceAndNothingOutside) {
    // Pixel-aligned: the diagonal runs through pixel centres, and the sides lie on pixel borders.
    const SDL_Color half[4] = {
        {255, 255, 255, 128}, {255, 255, 255, 128}, {255, 255, 255, 128}, {255, 255, 255, 128}};
    const SDL_FPoint square[4] = {{2, 2}, {10, 2}, {10, 10}, {2, 10}};
    // Pixel centres lie at .5, so the sides at 2 and 10 take in pixels 2 to 9 both ways. A pixel
    // on the diagonal blended by both triangles would come out near 0xcf instead of 0x9f, and one
    // taken by neither would stay grey.
    ASSERT_TRUE(Quad(square, half));
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            bool inside = x >= 2 && x < 10 && y >= 2 && y < 10;
            ASSERT_EQ(At(x, y), inside ? kOnce : kGrey) << x << "," << y;
        }
    }
    // Turned the other way round (clockwise corners) and off the pixel grid, still once everywhere.
    SDL_FillRect(target_, nullptr, kGrey);
    const SDL_FPoint diamond[4] = {{8.f, 1.3f}, {1.7f, 7.9f}, {8.f, 14.6f}, {14.3f, 7.9f}};
    ASSERT_TRUE(Quad(diamond, half));
    int drawn = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            uint32_t p = At(x, y);
            ASSERT_TRUE(p == kOnce || p == kGrey) << std::hex << p << " at " << std::dec << x << "," << y;
            drawn += p == kOnce;
        }
    }
    // Half the product of the diagonals 12.6 and 13.3 is 83.79. The slack of 6 allows for border
    // pixels, whose centres may fall on either side.
    EXPECT_NEAR(drawn, 2 * 6.3 * 6.65, 6);  // the diamond's area in pixels
    EXPECT_EQ(At(8, 8), kOnce);
    EXPECT_EQ(At(2, 2), kGrey);
}

TEST_F(SoftwareTrianglesTest, VertexColoursRunAcrossTheTriangle) {
    const SDL_Color redToBlue[4] = {{255, 0, 0, 255}, {0, 0, 255, 255}, {0, 0, 255, 255}, {255, 0, 0, 255}};
    const SDL_FPoint strip[4] = {{0, 4}, {16, 4}, {16, 8}, {0, 8}};
    ASSERT_TRUE(Quad(strip, redToBlue));
    for (int y = 4; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            uint32_t p = At(x, y), red = (p >> 16) & 0xff, blue = p & 0xff;
            // Colour is taken at the pixel centre: x = 0 gives 0.5 / 16 * 255 = 7, and x = 15
            // gives 247.
            int expectedBlue = static_cast<int>((x + 0.5) / 16.0 * 255.0);
            EXPECT_NEAR(static_cast<int>(blue), expectedBlue, 1) << x << "," << y;
            // Red falls as blue rises, so they add up to 255 but for the rounding of the two
            // channels.
            EXPECT_NEAR(static_cast<int>(red + blue), 255, 1) << x << "," << y;
            EXPECT_EQ(p & 0xff00ff00u, 0xff000000u) << x << "," << y;
        }
    }
}

TEST_F(SoftwareTrianglesTest, RefusesWhatItCannotDrawWithoutTouchingTheTarget) {
    const SDL_Color white[4] = {
        {255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}};
    // One corner is too far out, yet triangle 0-2-3 does not use it and could be drawn alone. The
    // grey check further down therefore also proves that nothing is drawn before the refusal.
    const SDL_FPoint far[4] = {{2, 2}, {3e6f, 2}, {10, 10}, {2, 10}};
    EXPECT_FALSE(Quad(far, white));
    SDL_Vertex v[3] = {{{1, 1}, white[0], {0, 0}}, {{9, 1}, white[0], {0, 0}}, {{1, 9}, white[0], {0, 0}}};
    // With three vertices the last valid index is 2.
    const int badIndex[] = {0, 1, 3};
    EXPECT_FALSE(DrawSoftwareTriangles(target_, v, 3, badIndex, 3));
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 24, SDL_PIXELFORMAT_RGB24);
    const int indices[] = {0, 1, 2};
    EXPECT_FALSE(DrawSoftwareTriangles(rgb, v, 3, indices, 3));
    SDL_FreeSurface(rgb);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) ASSERT_EQ(At(x, y), kGrey);
    }
    // Zero-area and wholly clipped triangles draw nothing and are no error.
    SDL_Vertex flat[3] = {{{1, 1}, white[0], {0, 0}}, {{9, 1}, white[0], {0, 0}}, {{5, 1}, white[0], {0, 0}}};
    EXPECT_TRUE(DrawSoftwareTriangles(target_, flat, 3, indices, 3));
    // All x values are negative, so the triangle lies wholly left of the target.
    SDL_Vertex away[3] = {
        {{-40, 1}, white[0], {0, 0}}, {{-20, 1}, white[0], {0, 0}}, {{-30, 9}, white[0], {0, 0}}};
    EXPECT_TRUE(DrawSoftwareTriangles(target_, away, 3, indices, 3));
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) ASSERT_EQ(At(x, y), kGrey);
    }
}

}  // namespace
}  // namespace vs
