/*
 * Loads sprites by reading just the start of an image file to learn its size. Sprite::Load()
 * checks the path and scale, then looks in a per-file size cache, and on a miss passes the file's
 * head to the SVG or PNG reader chosen by extension. Sizes enter the cache after a successful
 * read, so a file that failed is tried again next time. The scene codec and the shorter Load()
 * both go through that same function and differ in how they report a failure.
 */
#include "engine/render/Sprite.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/render/AssetPath.h"

namespace vs {

namespace {

// Enough for any root element we write; the header is all we need.
constexpr size_t kHeaderBytes = 16384;

// Shrinks the buffer to what was really read, so a short file carries no zero padding. A file that
// will not open gives an empty string, which both size readers reject.
std::string ReadHead(const std::string& file, size_t bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::string data(bytes, '\0');
    in.read(data.data(), static_cast<std::streamsize>(bytes));
    data.resize(static_cast<size_t>(in.gcount()));
    return data;
}

// Lowers the case of `s` but not of `suffix`, so the suffix must be given in lower case: "PIG.PNG"
// ends with ".png".
bool EndsWith(const std::string& s, const char* suffix) {
    std::string x = suffix;
    if (s.size() < x.size()) return false;
    for (size_t i = 0; i < x.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(s[s.size() - x.size() + i])) != x[i]) return false;
    }
    return true;
}

// The value of attribute `name` inside one tag's text, or false.
bool Attribute(const std::string& tag, const std::string& name, std::string& value) {
    size_t at = 0;
    while ((at = tag.find(name, at)) != std::string::npos) {
        // Whitespace before the name and '=' after it make a whole-word match. Looking for "width"
        // in `stroke-width="2" width="64"`, the first hit follows a '-' and is passed over, and
        // the second yields "64".
        bool startsWord = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        size_t p = at + name.size();
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (startsWord && p < tag.size() && tag[p] == '=') {
            ++p;
            while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
            if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
                // The closing quote must be the same kind as the opening one, so the value may
                // contain the other kind.
                size_t close = tag.find(tag[p], p + 1);
                if (close == std::string::npos) return false;
                value = tag.substr(p + 1, close - p - 1);
                return true;
            }
        }
        at += name.size();
    }
    return false;
}

// A length in user units: a bare number or one in "px". Percentages and physical units cannot be sized
// without a layout, so they fall back to the viewBox.
bool PixelLength(const std::string& text, float& out) {
    const char* begin = text.c_str();
    char* end = nullptr;
    float v = std::strtof(begin, &end);
    // Written as !(v > 0) so that NaN is refused along with zero and negative lengths.
    if (end == begin || !(v > 0.f)) return false;
    // What strtof left over is the unit: "64px" leaves "px" and passes, "100%" leaves "%" and
    // fails.
    std::string unit(end);
    while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
    if (!unit.empty() && unit != "px") return false;
    out = v;
    return true;
}

// Numbers may be separated by spaces or commas: "0,0,32,16" gives 32 by 16. The origin is read
// just to get past it.
bool ViewBoxSize(const std::string& text, Vector2& out) {
    std::string s = text;
    for (char& c : s) {
        if (c == ',') c = ' ';
    }
    std::istringstream in(s);
    float minX, minY, w, h;
    if (!(in >> minX >> minY >> w >> h) || !(w > 0.f) || !(h > 0.f)) return false;
    out = {w, h};
    return true;
}

bool PngSize(const std::string& head, Vector2& out) {
    static const char kSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    // 24 bytes reach to the end of the height field, so the fixed offsets read below stay inside
    // `head`. The signature needs its explicit length because the array has no terminating zero.
    if (head.size() < 24 || head.compare(0, 8, std::string(kSignature, 8)) != 0 ||
        head.compare(12, 4, "IHDR") != 0) {
        return false;
    }
    auto be32 = [&](size_t at) {
        uint32_t v = 0;
        // Most significant byte first: 00 00 01 00 gives 256. The unsigned cast stops bytes of
        // 0x80 and above from being sign-extended into the higher bits.
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(head[at + i]);
        return v;
    };
    uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0) return false;
    out = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

}  // namespace

bool Sprite::SvgHeaderSize(const std::string& text, Vector2& out) {
    // The first element named "svg", skipping comments, declarations and processing instructions.
    size_t at = text.find('<');
    while (at != std::string::npos) {
        // The character after "<svg" must end the name, otherwise an element such as <svgfoo>
        // would be taken for the root.
        size_t after = at + 4;
        if (text.compare(at, 4, "<!--") == 0) {
            size_t end = text.find("-->", at + 4);
            // A comment is skipped as a whole, so an "<svg" inside it does not count. One that is
            // not closed ends the search with no size.
            at = end == std::string::npos ? end : text.find('<', end + 3);
        } else if (text.compare(at, 4, "<svg") == 0 && after < text.size() &&
                   (std::isspace(static_cast<unsigned char>(text[after])) || text[after] == '>' ||
                    text[after] == '/')) {
            break;
        } else {
            at = text.find('<', at + 1);
        }
    }
    if (at == std::string::npos) return false;
    size_t close = text.find('>', at);
    // A root tag cut off by the end of the text is refused rather than read in part.
    if (close == std::string::npos) return false;
    std::string tag = text.substr(at, close - at);

    std::string w, h, viewBox;
    Vector2 size;
    // Width and height count only as a pair. With width="100%" height="50" and viewBox="0 0 32 16"
    // the result is 32 by 16, not a mix of the two sources.
    if (Attribute(tag, "width", w) && Attribute(tag, "height", h) && PixelLength(w, size.x) &&
        PixelLength(h, size.y)) {
        out = size;
        return true;
    }
    if (Attribute(tag, "viewBox", viewBox) && ViewBoxSize(viewBox, size)) {
        out = size;
        return true;
    }
    return false;
}

// `out` is assigned at the very end, so a failed load leaves the caller's sprite as it was and
// puts the reason in `error`.
bool Sprite::Load(const std::string& root, const std::string& path, float pixelsPerUnit, Sprite& out,
                  std::string& error) {
    if (std::string problem = AssetPath::Problem(path); !problem.empty()) {
        error = "sprite \"" + path + "\" is " + problem;
        return false;
    }
    // Also refuses NaN. Sprite::size() divides by this value.
    if (!(pixelsPerUnit > 0.f)) {
        error = "sprite \"" + path + "\": pixelsPerUnit must be above 0";
        return false;
    }
    // Headers never change while the game runs; many renderers share a few files.
    static thread_local std::map<std::string, Vector2> sizes;
    // The joined path is the cache key, so one sprite path under two asset folders keeps two
    // sizes.
    std::string file = AssetPath::Join(root, path);
    auto cached = sizes.find(file);
    Vector2 pixels;
    if (cached != sizes.end()) {
        // A hit skips the file check and the read, so a sprite loaded once keeps loading even if
        // its file goes away.
        pixels = cached->second;
    } else {
        if (!AssetPath::IsFile(root, path)) {
            error = "sprite \"" + path + "\" not found in the asset folder";
            return false;
        }
        std::string head = ReadHead(file, kHeaderBytes);
        bool ok = false;
        if (EndsWith(path, ".svg"))
            ok = SvgHeaderSize(head, pixels);
        else if (EndsWith(path, ".png"))
            ok = PngSize(head, pixels);
        else {
            error = "sprite \"" + path + "\": only .svg and .png images are supported";
            return false;
        }
        if (!ok) {
            error = "sprite \"" + path + "\": cannot read the image size from its header";
            return false;
        }
        sizes.emplace(file, pixels);
    }
    out = Sprite{path, pixels, pixelsPerUnit, {0.5f, 0.5f}};
    return true;
}

Sprite Sprite::Load(const std::string& path, float pixelsPerUnit) {
    Sprite sprite;
    std::string error;
    if (!Load(AssetPath::CurrentRoot(), path, pixelsPerUnit, sprite, error)) {
        Log::Error(error);
        return {};
    }
    return sprite;
}

// Collects the fields into locals first and loads afterwards, so the keys of the object form may
// come in any order. `out` changes on success only, and null counts as success with an empty
// sprite.
bool FieldCodec<Sprite>::Read(const nlohmann::json& j, Sprite& out, LoadContext& ctx) {
    if (j.is_null()) {
        out = {};
        return true;
    }
    std::string path;
    float pixelsPerUnit = 100.f;
    Vector2 pivot{0.5f, 0.5f};
    if (j.is_string()) {
        path = j.get<std::string>();
    } else if (j.is_object() && j.contains("path")) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool ok = true;
            if (it.key() == "path")
                ok = FieldCodec<std::string>::Read(it.value(), path, ctx);
            else if (it.key() == "pixelsPerUnit")
                ok = FieldCodec<float>::Read(it.value(), pixelsPerUnit, ctx);
            else if (it.key() == "pivot")
                ok = FieldCodec<Vector2>::Read(it.value(), pivot, ctx);
            else {
                // An unknown key fails the read, so a misspelt "pivot" is reported instead of
                // silently leaving the centre.
                ctx.Fail("unknown sprite field '" + it.key() + "'");
                return false;
            }
            if (!ok) return false;
        }
    } else {
        ctx.Fail("expected a sprite path like \"sprites/pig.svg\", got " + DescribeJson(j));
        return false;
    }
    Sprite sprite;
    std::string error;
    if (!Sprite::Load(AssetPath::RootOf(ctx), path, pixelsPerUnit, sprite, error)) {
        ctx.Fail(error);
        return false;
    }
    // Set after loading because Sprite::Load() resets the pivot to the centre.
    sprite.pivot = pivot;
    out = sprite;
    return true;
}

}  // namespace vs
