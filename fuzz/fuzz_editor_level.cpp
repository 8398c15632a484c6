// A player's level from any bytes: as a share link, as the packed stream inside one, as the document a link
// carries and as a saved scene. Whatever is accepted makes a scene that reads back as the same level, and
// nothing unpacks past its cap.
#include "fuzz/FuzzSupport.h"
#include "game/editor/EditorLevel.h"
#include "game/editor/ShareLink.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::unique_ptr<vs::World> world = vs::fuzz::NewWorld();
    const std::string text = vs::fuzz::AsText(data, size);
    namespace link = vs::ShareLink;

    if (const auto decoded = link::Decode(text)) {
        if (link::Decode(link::Encode(*decoded)) != decoded) __builtin_trap();
    }
    constexpr size_t kCap = 1 << 16;
    if (const auto unpacked = link::Decompress(text, kCap); unpacked && unpacked->size() > kCap) __builtin_trap();
    if (link::Decompress(link::Compress(text), text.size()) != text) __builtin_trap();

    std::string error;
    std::optional<vs::EditorDocument> doc = vs::EditorLevel::FromDocumentText(*world, text, &error);
    if (!doc) doc = vs::EditorLevel::FromSceneText(*world, text, &error);
    if (!doc) return 0;
    const std::string scene = vs::EditorLevel(*doc).ToSceneText(world->assetRoot(), &error);
    if (scene.empty()) __builtin_trap();
    std::optional<vs::EditorDocument> back = vs::EditorLevel::FromSceneText(*world, scene, &error);
    if (!back) __builtin_trap();
    back->nextId = doc->nextId;  // a scene keeps the pieces, not the ids a deleted piece used
    if (*back != *doc) __builtin_trap();
    return 0;
}
