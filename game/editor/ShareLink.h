#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vs {

class World;
struct EditorDocument;

// A level carried in a web address: "vs1." + URL-safe base64 (no padding) of the text compressed with the
// game's own LZ coder, with a checksum of the original text. Decode refuses, without reading past its caps,
// anything damaged, of another version or too large.
namespace ShareLink {

inline constexpr std::string_view kPrefix = "vs1.";
inline constexpr size_t kMaxLinkChars = 64 * 1024;   // what a browser address comfortably takes
inline constexpr size_t kMaxTextBytes = 1u << 20;    // the level file cap

// Empty when the text is larger than kMaxTextBytes or its link would exceed kMaxLinkChars.
std::string Encode(std::string_view text);
std::optional<std::string> Decode(std::string_view link, std::string* error = nullptr);

// A level's link: its document in the editor's compact form, far shorter than its scene. Empty when too
// large.
std::string EncodeLevel(const EditorDocument& doc);
// The level of a link made by EncodeLevel, checked as an imported file is (EditorLevel::FromDocumentText).
std::optional<EditorDocument> DecodeLevel(World& world, std::string_view link, std::string* error = nullptr);

// The compressor on its own (tests, benchmarks).
std::string Compress(std::string_view data);
std::optional<std::string> Decompress(std::string_view packed, size_t maxOutput);

}  // namespace ShareLink

}  // namespace vs
