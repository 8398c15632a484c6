#pragma once

#include <string>

#include "engine/content/FieldCodec.h"
#include "engine/core/Math.h"

namespace vs {

// An image asset as drawn by renderers: a value, cheap to copy; an empty path means "no sprite".
// The natural size comes from the file's header (SVG width/height attributes, PNG IHDR) so that the
// headless build knows sprite sizes without decoding images.
struct Sprite {
    std::string path;     // relative to the asset folder, e.g. "sprites/pig.svg"
    Vector2 pixelSize{};  // the image's width and height in pixels
    float pixelsPerUnit = 100.f;
    Vector2 pivot{0.5f, 0.5f};  // normalised; (0.5, 0.5) is the centre, (0, 0) the bottom-left corner

    // Width and height in world units at scale 1.
    Vector2 size() const { return pixelSize / pixelsPerUnit; }
    explicit operator bool() const { return !path.empty(); }
    bool operator==(const Sprite& o) const {
        return path == o.path && pixelsPerUnit == o.pixelsPerUnit && pivot == o.pivot;
    }

    // Reads the header of `root`/`path`; false with the problem in `error` (bad path, missing file,
    // unreadable header). Sizes are cached per file for the process. Main thread only.
    static bool Load(const std::string& root, const std::string& path, float pixelsPerUnit, Sprite& out,
                     std::string& error);
    // From the current world's asset folder; logs the problem and returns an empty sprite on failure.
    static Sprite Load(const std::string& path, float pixelsPerUnit = 100.f);
    // Pixel size from an SVG document's root element, or false.
    static bool SvgHeaderSize(const std::string& text, Vector2& out);
};

// Scene files write a sprite as its path ("sprites/pig.svg"), as
// {"path": "sprites/pig.svg", "pixelsPerUnit": 128, "pivot": [0.5, 0]}, or as null for none.
template <>
struct FieldCodec<Sprite> {
    static bool Read(const nlohmann::json& j, Sprite& out, LoadContext& ctx);
};

}  // namespace vs
