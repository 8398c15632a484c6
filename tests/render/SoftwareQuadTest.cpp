#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>

#include "engine/render/SoftwareQuad.h"

namespace vs {
namespace {

SDL_Surface* Surface(int w, int h, uint32_t fill) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, fill);
    return s;
}

uint32_t& At(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
}

// A 2 x 2 texture (red, green / blue, half-transparent white) drawn 2 pixels per texel into a grey surface.
class SoftwareQuadTest : public ::testing::Test {
protected:
    void SetUp() override {
        texture_ = Surface(2, 2, 0);
        At(texture_, 0, 0) = 0xffff0000;
        At(texture_, 1, 0) = 0xff00ff00;
        At(texture_, 0, 1) = 0xff0000ff;
        At(texture_, 1, 1) = 0x80ffffff;
        target_ = Surface(8, 8, 0xff404040);
    }
    void TearDown() override {
        SDL_FreeSurface(texture_);
        SDL_FreeSurface(target_);
    }
    SDL_Surface* texture_ = nullptr;
    SDL_Surface* target_ = nullptr;
    const Vector2 uv_[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};  // corner order: texel rows run along corner 0 -> 3
};

TEST_F(SoftwareQuadTest, UprightTurnedAndMirroredQuadsPutEachTexelWhereItsCornerIs) {
    struct Case {
        const char* name;
        Vector2 corners[4];
        int redX, redY, greenX, greenY, blueX, blueY;  // a pixel inside each texel's 2 x 2 block
    };
    const Case cases[] = {
        {"upright", {{2, 2}, {6, 2}, {6, 6}, {2, 6}}, 2, 2, 5, 2, 2, 5},
        {"turned a quarter", {{6, 2}, {6, 6}, {2, 6}, {2, 2}}, 5, 2, 5, 5, 2, 2},
        {"mirrored", {{6, 2}, {2, 2}, {2, 6}, {6, 6}}, 5, 2, 2, 2, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_FillRect(target_, nullptr, 0xff404040);
        ASSERT_TRUE(DrawSoftwareQuad(target_, texture_, c.corners, uv_, {255, 255, 255, 255}));
        EXPECT_EQ(At(target_, c.redX, c.redY), 0xffff0000u);
        EXPECT_EQ(At(target_, c.greenX, c.greenY), 0xff00ff00u);
        EXPECT_EQ(At(target_, c.blueX, c.blueY), 0xff0000ffu);
        // Pixels whose centres lie outside stay as they were.
        EXPECT_EQ(At(target_, 1, 1), 0xff404040u);
        EXPECT_EQ(At(target_, 6, 6), 0xff404040u);
        EXPECT_EQ(At(target_, 0, 4), 0xff404040u);
    }
}

TEST_F(SoftwareQuadTest, TintAndAlphaBlendLikeSdlBlendMode) {
    const Vector2 corners[4] = {{2, 2}, {6, 2}, {6, 6}, {2, 6}};
    ASSERT_TRUE(DrawSoftwareQuad(target_, texture_, corners, uv_, {255, 128, 255, 255}));
    EXPECT_EQ(At(target_, 4, 2), 0xff008000u);  // green tinted to half
    // Half-transparent white over grey 0x40: 0x80 * 255/255 + 0x40 * 127/255, rounded.
    uint32_t mixed = At(target_, 5, 5);
    EXPECT_NEAR(static_cast<int>(mixed & 0xff), (255 * 128 + 0x40 * 127) / 255, 1);
    EXPECT_EQ(mixed >> 24, 0xffu);
    // Alpha 0 draws nothing; a format it does not handle is refused.
    SDL_FillRect(target_, nullptr, 0xff404040);
    ASSERT_TRUE(DrawSoftwareQuad(target_, texture_, corners, uv_, {255, 255, 255, 0}));
    EXPECT_EQ(At(target_, 2, 2), 0xff404040u);
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 24, SDL_PIXELFORMAT_RGB24);
    EXPECT_FALSE(DrawSoftwareQuad(target_, rgb, corners, uv_, {255, 255, 255, 255}));
    SDL_FreeSurface(rgb);
}

}  // namespace
}  // namespace vs
