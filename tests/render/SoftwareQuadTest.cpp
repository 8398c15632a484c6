#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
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

TEST_F(SoftwareQuadTest, CornersFarOutsideOrNotNumbersAreSafe) {
    // A quad reaching far beyond the target on every side covers all of it with its middle texels.
    const Vector2 huge[4] = {{-1e20f, -1e20f}, {1e20f, -1e20f}, {1e20f, 1e20f}, {-1e20f, 1e20f}};
    ASSERT_TRUE(DrawSoftwareQuad(target_, texture_, huge, uv_, {255, 255, 255, 255}));
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) EXPECT_NE(At(target_, x, y), 0xff404040u) << x << "," << y;
    }
    // Nearly flat, or not numbers at all: nothing drawn.
    SDL_FillRect(target_, nullptr, 0xff404040);
    // A sliver 2e-15 wide: some 1e15 texels per pixel along a row, beyond 16.16 fixed point in 64 bits.
    const Vector2 sliver[4] = {{0.f, -5e5f}, {2e-15f, -5e5f}, {2e-15f, 5e5f}, {0.f, 5e5f}};
    const float nan = std::nanf("");
    const Vector2 broken[4] = {{nan, 2}, {6, 2}, {6, 6}, {2, nan}};
    ASSERT_TRUE(DrawSoftwareQuad(target_, texture_, sliver, uv_, {255, 255, 255, 255}));
    ASSERT_TRUE(DrawSoftwareQuad(target_, texture_, broken, uv_, {255, 255, 255, 255}));
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) EXPECT_EQ(At(target_, x, y), 0xff404040u) << x << "," << y;
    }
}

// Each pixel against a direct evaluation: its centre mapped back onto the quad, the texel under it, tinted
// and blended in exact integer arithmetic. Pixels whose centre lies within a hair of the quad's edge or of
// a texel border are left out, since rounding may fairly go either way there.
TEST(SoftwareQuadReference, EveryPixelIsTheTexelUnderItsCentreBlendedOverWhatWasThere) {
    uint32_t seed = 99;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    // 13 x 7 texels: opaque, clear and half-covered ones mixed, and background noise to blend over.
    SDL_Surface* texture = Surface(13, 7, 0);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 13; ++x) {
            uint32_t alpha[] = {0u, 255u, 255u, next() >> 24};
            At(texture, x, y) = (alpha[(next() >> 13) % 4] << 24) | (next() >> 8);
        }
    }
    SDL_Surface* target = Surface(64, 48, 0);
    SDL_Surface* before = Surface(64, 48, 0);
    const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    struct Case {
        const char* name;
        Vector2 origin;
        float width, height, degrees;
        bool mirrored;
        SDL_Color tint;
    };
    const Case cases[] = {
        {"upright, shrunk", {5.3f, 4.1f}, 9.7f, 5.2f, 0.f, false, {255, 255, 255, 255}},
        {"upright, enlarged", {3.6f, 2.2f}, 51.f, 33.f, 0.f, false, {255, 255, 255, 255}},
        {"turned", {30.f, 3.f}, 30.f, 21.f, 33.f, false, {255, 255, 255, 255}},
        {"turned past a half", {50.f, 40.f}, 26.f, 17.f, 200.f, false, {255, 255, 255, 255}},
        {"mirrored and turned", {12.f, 30.f}, 28.f, 14.f, -70.f, true, {255, 255, 255, 255}},
        {"tinted and faded", {4.4f, 6.6f}, 40.f, 30.f, 12.f, false, {200, 90, 255, 140}},
        {"out over every side", {-20.f, -15.f}, 110.f, 80.f, 8.f, false, {255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 64; ++x) At(before, x, y) = At(target, x, y) = next() | 0xff000000u;
        }
        float r = c.degrees * 3.14159265f / 180.f, mirror = c.mirrored ? -1.f : 1.f;
        Vector2 ex{std::cos(r) * c.width * mirror, std::sin(r) * c.width * mirror};
        Vector2 ey{-std::sin(r) * c.height, std::cos(r) * c.height};
        const Vector2 corners[4] = {c.origin, c.origin + ex, c.origin + ex + ey, c.origin + ey};
        ASSERT_TRUE(DrawSoftwareQuad(target, texture, corners, uv, c.tint));
        int compared = 0, inside = 0;
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 64; ++x) {
                double px = x + 0.5 - c.origin.x, py = y + 0.5 - c.origin.y;
                double det = double{ex.x} * ey.y - double{ex.y} * ey.x;
                double s = (px * ey.y - py * ey.x) / det, t = (py * ex.x - px * ex.y) / det;
                double u = s * 13.0, v = t * 7.0;
                auto near = [](double a, double b) { return std::fabs(a - b) < 1e-4; };
                auto nearBorder = [](double w) { return std::fabs(w - std::round(w)) < 0.02; };
                if (near(s, 0) || near(s, 1) || near(t, 0) || near(t, 1)) continue;
                bool in = s > 0 && s < 1 && t > 0 && t < 1;
                if (!in) {
                    EXPECT_EQ(At(target, x, y), At(before, x, y)) << x << "," << y;
                    continue;
                }
                ++inside;
                if (nearBorder(u) || nearBorder(v)) continue;
                uint32_t texel = At(texture, static_cast<int>(u), static_cast<int>(v));
                uint32_t a = (texel >> 24) * c.tint.a / 255, dst = At(before, x, y), expected = dst;
                if ((texel >> 24) != 0 && a != 0) {
                    uint32_t out = 0xff000000u;  // the background is opaque, so what is drawn over it is too
                    for (int shift : {16, 8, 0}) {
                        uint32_t m = shift == 16 ? c.tint.r : shift == 8 ? c.tint.g : c.tint.b;
                        uint32_t sc = ((texel >> shift) & 0xff) * m / 255, dc = (dst >> shift) & 0xff;
                        out |= ((sc * a + dc * (255 - a)) / 255) << shift;
                    }
                    expected = out;
                }
                EXPECT_EQ(At(target, x, y), expected) << x << "," << y << " texel " << u << "," << v;
                ++compared;
            }
        }
        EXPECT_GT(compared, inside / 2);
        EXPECT_GT(inside, 40);
    }
    SDL_FreeSurface(texture);
    SDL_FreeSurface(target);
    SDL_FreeSurface(before);
}

}  // namespace
}  // namespace vs
