/*
 * Measures and rasterises UTF-8 text with a primary and a fallback face. Measure and Render both
 * fetch a face pair for the style from FacesAt, then let Layout cut the text into lines of byte
 * ranges; widths come from SplitRuns, which assigns each code point to a face, and SDL_ttf's size
 * of each run. Render goes over the same lines again and merges each run's glyphs into one white
 * block. Font opening is lazy, and a failure is remembered in flags so that it is not retried.
 * Layout and RangeWidth overwrite shared member buffers, so their results last only until the next
 * call.
 */
#include "engine/ui/SdlFontSet.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/SdlCompanions.h"

namespace vs {

namespace {

constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 512;
constexpr int kProbeSize = 16;  // glyph coverage does not depend on size

// The ranges take in the full-width forms and CJK punctuation as well as the characters, so every
// mark listed in NoBreakBefore also counts as CJK here.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Closing marks that must not start a line ("，" "。" "）" ...).
bool NoBreakBefore(char32_t c) {
    return c == 0x3001 || c == 0x3002 || c == 0xFF0C || c == 0xFF0E || c == 0xFF01 || c == 0xFF1F ||
           c == 0xFF1A || c == 0xFF1B || c == 0xFF09 || c == 0x300D || c == 0x300F || c == 0x3011;
}

// The end of the next unbreakable piece starting at `pos`: a word with its trailing spaces, or one CJK
// character with any closing marks after it.
size_t NextBreak(std::string_view text, size_t pos, size_t end) {
    size_t p = pos;
    char32_t first = SdlFontSet::DecodeUtf8(text, p);
    if (IsCjk(first)) {
        // Decodes with a copy of the position, so a character that is not a closing mark stays
        // unread for the next piece.
        while (p < end) {
            size_t q = p;
            if (!NoBreakBefore(SdlFontSet::DecodeUtf8(text, q))) break;
            p = q;
        }
        return p;
    }
    // Spaces at the start form a piece of their own, which Layout measures as zero width after
    // trimming.
    if (first == U' ') {
        while (p < end && text[p] == ' ') ++p;
        return p;
    }
    while (p < end) {
        size_t q = p;
        char32_t c = SdlFontSet::DecodeUtf8(text, q);
        // Ends the word in front of the CJK character, so mixed text can wrap where the scripts
        // meet without a space.
        if (IsCjk(c)) return p;
        p = q;
        if (c == U' ') {
            while (p < end && text[p] == ' ') ++p;
            return p;
        }
    }
    return p;
}

// Returns `begin` when the range holds nothing but spaces, which gives an empty line range and
// never a reversed one.
size_t TrimRight(std::string_view text, size_t begin, size_t end) {
    while (end > begin && text[end - 1] == ' ') --end;
    return end;
}

// Puts a run's coverage into the white block, keeping the stronger alpha where glyphs overlap. A blended
// blit would darken the anti-aliased edges, which then show as a grey fringe under any tint.
void MergeAlpha(SDL_Surface* glyphs, SDL_Surface* block, int left, int top) {
    // The loop below reads whole 32-bit pixels with alpha in the top byte, so any other format is
    // converted to a temporary surface first. The caller keeps ownership of `glyphs`.
    SDL_Surface* src = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                           ? glyphs
                           : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!src) return;
    SDL_LockSurface(src);
    // Starting at -top skips the rows above the block: with top = -3 the first row read is 3,
    // which lands on block row 0. The columns are clipped the same way with `left`.
    for (int y = std::max(0, -top); y < src->h && y + top < block->h; ++y) {
        const auto* in =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(block->pixels) + (y + top) * block->pitch);
        for (int x = std::max(0, -left); x < src->w && x + left < block->w; ++x) {
            Uint32 a = in[x] >> 24;
            Uint32& d = out[x + left];
            if (a > (d >> 24)) d = (a << 24) | 0x00FFFFFFu;
        }
    }
    SDL_UnlockSurface(src);
    if (src != glyphs) SDL_FreeSurface(src);
}

size_t SkipSpaces(std::string_view text, size_t pos, size_t end) {
    while (pos < end && text[pos] == ' ') ++pos;
    return pos;
}

}  // namespace

// Needs pos < text.size(). Every path moves `pos` by at least one byte, so loops that decode until
// the end always finish.
char32_t SdlFontSet::DecodeUtf8(std::string_view text, size_t& pos) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char b0 = byte(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    // The lead byte gives the number of continuation bytes, or -1 for a byte that cannot start a
    // sequence. For E4 BD A0 it is 2; the mask 0x3F >> 2 keeps 4 of the lead byte, and the two
    // following bytes make it 0x13D and then 0x4F60.
    int extra = (b0 >> 5) == 0x6 ? 1 : (b0 >> 4) == 0xE ? 2 : (b0 >> 3) == 0x1E ? 3 : -1;
    // A sequence cut off by the end of the text is treated as a bad byte, so nothing past the view
    // is read.
    if (extra < 0 || pos + static_cast<size_t>(extra) >= text.size()) {
        ++pos;
        return 0xFFFD;
    }
    char32_t cp = b0 & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        unsigned char b = byte(pos + static_cast<size_t>(i));
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    pos += static_cast<size_t>(extra) + 1;
    return cp;
}

SdlFontSet::SdlFontSet(std::string primaryPath, std::string fallbackPath)
    : paths_{std::move(primaryPath), std::move(fallbackPath)} {}

// Fonts are closed before SDL_ttf is stopped, and Quit runs only if Init succeeded, which keeps
// the library's user count balanced.
SdlFontSet::~SdlFontSet() {
    for (auto& [key, faces] : faces_) {
        for (TTF_Font* f : faces.font) {
            if (f) SdlCompanions::fonts().CloseFont(f);
        }
    }
    if (ttfStarted_) SdlCompanions::fonts().Quit();
}

// Opens the probe size if it is not open yet, so the first call may start SDL_ttf and log an
// error.
bool SdlFontSet::ok() { return FacesAt(kProbeSize, false) != nullptr; }

// Opens both faces at a size once; null when the primary cannot be opened.
SdlFontSet::Faces* SdlFontSet::FacesAt(int pixelSize, bool bold, bool italic) {
    if (primaryFailed_) return nullptr;
    // Clamping comes before the key is built, so all sizes above 512 share one entry instead of
    // opening the same font again.
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    // The two low bits hold the style: 16 pixels bold and italic gives 16 * 4 + 1 + 2 = 67, which
    // no other size and style can produce.
    int key = pixelSize * 4 + (bold ? 1 : 0) + (italic ? 2 : 0);
    auto it = faces_.find(key);
    if (it != faces_.end()) return &it->second;
    if (!ttfStarted_) {
        if (SdlCompanions::fonts().Init() != 0) {
            Log::Error(std::string("Cannot start SDL_ttf: ") + TTF_GetError());
            primaryFailed_ = true;
            return nullptr;
        }
        ttfStarted_ = true;
    }
    Faces faces;
    faces.font[0] = SdlCompanions::fonts().OpenFont(paths_[0].c_str(), pixelSize);
    if (!faces.font[0]) {
        Log::Error("Cannot open font " + paths_[0] + ": " + TTF_GetError());
        primaryFailed_ = true;
        return nullptr;
    }
    // The fallback is optional: after one failure its slot stays null for later sizes, and callers
    // use the primary face in its place.
    if (!fallbackFailed_) {
        faces.font[1] = SdlCompanions::fonts().OpenFont(paths_[1].c_str(), pixelSize);
        if (!faces.font[1]) {
            Log::Warning("Cannot open fallback font " + paths_[1] + ": " + TTF_GetError());
            fallbackFailed_ = true;
        }
    }
    int descent = 0;
    for (TTF_Font* f : faces.font) {
        if (!f) continue;
        SdlCompanions::fonts().SetFontStyle(f, (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
        faces.ascent = std::max(faces.ascent, SdlCompanions::fonts().FontAscent(f));
        // SDL_ttf reports the descent as a negative number below the baseline, hence the sign
        // change.
        descent = std::max(descent, -SdlCompanions::fonts().FontDescent(f));
        faces.lineHeight = std::max(faces.lineHeight, SdlCompanions::fonts().FontLineSkip(f));
    }
    // The highest ascent and the deepest descent may come from different faces. With ascent 15
    // from one, descent 6 from the other and a line skip of 19 for both, the line needs 21 pixels.
    faces.lineHeight = std::max(faces.lineHeight, faces.ascent + descent);
    // Pointers to unordered_map elements survive later insertions, so callers can hold this one
    // while FontFor opens the probe size.
    return &faces_.emplace(key, faces).first->second;
}

int SdlFontSet::FontFor(char32_t codePoint) {
    Faces* faces = FacesAt(kProbeSize, false);
    if (!faces) return 0;
    if (SdlCompanions::fonts().GlyphIsProvided32(faces->font[0], codePoint)) return 0;
    if (faces->font[1] && SdlCompanions::fonts().GlyphIsProvided32(faces->font[1], codePoint)) return 1;
    return 0;  // neither has it: the primary's missing-glyph box
}

bool SdlFontSet::Provides(char32_t codePoint) {
    Faces* faces = FacesAt(kProbeSize, false);
    if (!faces) return false;
    return SdlCompanions::fonts().GlyphIsProvided32(faces->font[0], codePoint) ||
           (faces->font[1] && SdlCompanions::fonts().GlyphIsProvided32(faces->font[1], codePoint));
}

void SdlFontSet::SplitRuns(std::string_view text, std::vector<SdlFontRun>& out) {
    out.clear();
    size_t pos = 0;
    while (pos < text.size()) {
        size_t start = pos;
        char32_t cp = DecodeUtf8(text, pos);
        // A space stays in the run it interrupts, so "你好 世界" is one run of the fallback face.
        int font = (cp == U' ' && !out.empty()) ? out.back().font : FontFor(cp);
        // Extends the previous run when the face is the same, so the runs cover the text in order
        // without gaps and adjacent runs differ in face.
        if (!out.empty() && out.back().font == font && out.back().end == start) {
            out.back().end = pos;
        } else {
            out.push_back({font, start, pos});
        }
    }
}

int SdlFontSet::LineHeight(int pixelSize) {
    Faces* faces = FacesAt(pixelSize, false);
    return faces ? faces->lineHeight : 0;
}

int SdlFontSet::RangeWidth(Faces& faces, std::string_view text, size_t begin, size_t end) {
    int width = 0;
    // The runs count bytes from the start of the substring, which is why `begin` is added back
    // below.
    SplitRuns(text.substr(begin, end - begin), runs_);
    for (const SdlFontRun& run : runs_) {
        TTF_Font* font = faces.font[static_cast<size_t>(run.font)];
        if (!font) font = faces.font[0];
        // SizeUTF8 needs a terminated string, which a view does not promise; the member string
        // reuses its memory between calls.
        scratch_.assign(text.substr(begin + run.begin, run.end - run.begin));
        int w = 0, h = 0;
        if (SdlCompanions::fonts().SizeUTF8(font, scratch_.c_str(), &w, &h) == 0) width += w;
    }
    return width;
}

// Breaks the text into lines at '\n' and, with a wrap width, greedily at word ends and between CJK
// characters. A word wider than the wrap width gets a line of its own rather than being cut.
void SdlFontSet::Layout(std::string_view text, const SdlTextStyle& style, Faces& faces,
                        std::vector<Line>& lines) {
    lines.clear();
    size_t paraStart = 0;
    while (true) {
        size_t nl = text.find('\n', paraStart);
        size_t paraEnd = nl == std::string_view::npos ? text.size() : nl;
        if (style.wrapWidth <= 0.f) {
            lines.push_back({paraStart, paraEnd, RangeWidth(faces, text, paraStart, paraEnd)});
        } else {
            size_t lineStart = paraStart;
            size_t lastFit = paraStart;
            size_t pos = paraStart;
            // Tells an empty paragraph, which must still give one line, from one whose last word
            // already went out as a line.
            bool emitted = false;
            while (pos < paraEnd) {
                size_t b = NextBreak(text, pos, paraEnd);
                // Trailing spaces do not count towards the width, so a word that fits is not
                // wrapped because of the space after it.
                size_t trimmed = TrimRight(text, lineStart, b);
                int w = RangeWidth(faces, text, lineStart, trimmed);
                if (static_cast<float>(w) <= style.wrapWidth) {
                    lastFit = pos = b;
                    continue;
                }
                // With 10 pixels per character and a wrap width of 50, "aa bb cc" fits up to byte
                // 6 (50 pixels once trimmed). Adding "cc" makes 80, so the cut is at 6, the line
                // is [0, 5) and the next one starts at 6.
                size_t cut = lastFit == lineStart ? b : lastFit;  // nothing fitted yet: take the long word
                size_t t = TrimRight(text, lineStart, cut);
                lines.push_back({lineStart, t, RangeWidth(faces, text, lineStart, t)});
                emitted = true;
                lineStart = lastFit = pos = SkipSpaces(text, cut, paraEnd);
            }
            if (lineStart < paraEnd || !emitted) {
                size_t t = TrimRight(text, lineStart, paraEnd);
                lines.push_back({lineStart, t, RangeWidth(faces, text, lineStart, t)});
            }
        }
        if (nl == std::string_view::npos) break;
        // Text that ends in '\n' goes round once more with an empty paragraph, so the final blank
        // line counts in the height.
        paraStart = nl + 1;
    }
}

Vector2 SdlFontSet::Measure(std::string_view text, const SdlTextStyle& style) {
    Faces* faces = FacesAt(style.pixelSize, style.bold, style.italic);
    if (!faces || text.empty()) return {};
    Layout(text, style, *faces, lines_);
    int width = 0;
    for (const Line& l : lines_) width = std::max(width, l.width);
    return {static_cast<float>(width),
            static_cast<float>(faces->lineHeight * static_cast<int>(lines_.size()))};
}

SDL_Surface* SdlFontSet::Render(std::string_view text, const SdlTextStyle& style) {
    Faces* faces = FacesAt(style.pixelSize, style.bold, style.italic);
    if (!faces || text.empty()) return nullptr;
    Layout(text, style, *faces, lines_);
    // Starts at 1 so that text without width, such as a lone '\n', still gets a block one pixel
    // wide.
    int width = 1;
    for (const Line& l : lines_) width = std::max(width, l.width);
    int height = faces->lineHeight * static_cast<int>(lines_.size());
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block) return nullptr;
    // Transparent pixels are white too, so only alpha varies over the block and filtering at the
    // glyph edges brings in no dark colour.
    SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
    const SDL_Color white{255, 255, 255, 255};
    std::vector<Line> lines = lines_;  // RangeWidth below reuses the member buffers
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        int x = style.align == SdlTextAlign::Left    ? 0
                : style.align == SdlTextAlign::Right ? width - line.width
                                                     : (width - line.width) / 2;
        int y = faces->lineHeight * static_cast<int>(i);
        std::string_view lineText = text.substr(line.begin, line.end - line.begin);
        std::vector<SdlFontRun> runs;
        SplitRuns(lineText, runs);
        for (const SdlFontRun& run : runs) {
            TTF_Font* font = faces->font[static_cast<size_t>(run.font)];
            if (!font) font = faces->font[0];
            std::string piece(lineText.substr(run.begin, run.end - run.begin));
            int advance = 0, h = 0;
            // Uses the same measurement as RangeWidth, so the runs add up to the line width that
            // the alignment was computed from.
            SdlCompanions::fonts().SizeUTF8(font, piece.c_str(), &advance, &h);
            SDL_Surface* glyphs = SdlCompanions::fonts().RenderUTF8_Blended(font, piece.c_str(), white);
            if (glyphs) {
                // Lowers a face with a smaller ascent onto the common baseline: with a shared
                // ascent of 20 and a font ascent of 15, its glyphs start 5 pixels down.
                MergeAlpha(glyphs, block, x, y + faces->ascent - SdlCompanions::fonts().FontAscent(font));
                SDL_FreeSurface(glyphs);
            }
            x += advance;
        }
    }
    return block;
}

}  // namespace vs
