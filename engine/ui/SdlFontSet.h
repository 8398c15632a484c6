#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace vs {

enum class SdlTextAlign { Left, Center, Right };

// How a string is laid out: its pixel size, the width at which lines wrap (0: only at '\n'), the
// alignment of the lines inside the block, and synthetic bold and italic.
struct SdlTextStyle {
    int pixelSize = 14;
    float wrapWidth = 0.f;
    SdlTextAlign align = SdlTextAlign::Left;
    bool bold = false;
    bool italic = false;
    bool operator==(const SdlTextStyle&) const = default;
};

// A stretch of a string drawn with one font: [begin, end) in bytes of the UTF-8 text.
struct SdlFontRun {
    int font;  // 0: the primary font, 1: the fallback
    size_t begin;
    size_t end;
};

// The game's text faces: DejaVu Sans for Latin, Cyrillic and most symbols, and WenQuanYi Micro Hei for the
// code points DejaVu lacks (Chinese). Each code point goes to the first face that has a glyph for it, so a
// mixed string is drawn as runs of either face on one baseline. Both faces share one line height (the
// larger), so a label keeps its height when the language changes.
//
// Main thread only. Starts SDL_ttf on construction and stops it on destruction (SDL_ttf counts users), so
// it works without a window or a video subsystem. Fonts open lazily per pixel size.
class SdlFontSet final {
  public:
    static constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kWenQuanYi = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    explicit SdlFontSet(std::string primaryPath = kDejaVuSans, std::string fallbackPath = kWenQuanYi);
    ~SdlFontSet();
    SdlFontSet(const SdlFontSet&) = delete;
    SdlFontSet& operator=(const SdlFontSet&) = delete;

    // False when the primary face cannot be opened (logged once); nothing is then drawn or measured.
    bool ok();

    // Splits `text` into runs by the face that provides each code point (glyphs do not depend on size).
    void SplitRuns(std::string_view text, std::vector<SdlFontRun>& out);
    // The face a code point is drawn with.
    int FontFor(char32_t codePoint);
    // Whether either face has a glyph for it (false: it would show as the missing-glyph box).
    bool Provides(char32_t codePoint);

    // The block's size in pixels: the widest line by the number of lines times the line height.
    Vector2 Measure(std::string_view text, const SdlTextStyle& style);
    int LineHeight(int pixelSize);

    // White text with alpha (tinted at draw time), lines aligned inside the block. The caller frees it with
    // SDL_FreeSurface. Null for an empty string or when no face opens.
    SDL_Surface* Render(std::string_view text, const SdlTextStyle& style);

    // Decodes one code point at `pos` and moves past it; bad bytes read as U+FFFD, one byte at a time.
    static char32_t DecodeUtf8(std::string_view text, size_t& pos);

  private:
    struct Line {
        size_t begin;
        size_t end;
        int width;
    };
    struct Faces {
        std::array<TTF_Font*, 2> font{};
        int ascent = 0;
        int lineHeight = 0;
    };

    Faces* FacesAt(int pixelSize, bool bold, bool italic = false);
    int RangeWidth(Faces& faces, std::string_view text, size_t begin, size_t end);
    void Layout(std::string_view text, const SdlTextStyle& style, Faces& faces, std::vector<Line>& lines);

    std::string paths_[2];
    bool ttfStarted_ = false;
    bool primaryFailed_ = false;
    bool fallbackFailed_ = false;
    std::unordered_map<int, Faces> faces_;  // key: pixel size * 4 + style bits
    std::vector<SdlFontRun> runs_;
    std::vector<Line> lines_;
    std::string scratch_;
};

}  // namespace vs
