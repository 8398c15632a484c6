/*
 * Keeps the level under edit in one per-thread session and swaps it for a new or a saved one. Both
 * ways in replace the level, its id and where Back leads, and drop the last proof; the grid
 * setting is left as it was.
 */
#include "game/editor/EditorSession.h"

#include <utility>

#include "engine/localization/Localization.h"
#include "game/editor/MyLevels.h"

namespace vs {

EditorSession& EditorSession::Current() {
    thread_local EditorSession session;
    return session;
}

void EditorSession::StartNew(const std::string& name) {
    EditorSession& s = Current();
    EditorDocument doc;
    doc.name = name;
    s.level = EditorLevel(std::move(doc));
    // Marked as saved, so that leaving an untouched new level does not ask about unsaved changes.
    s.level.MarkSaved();
    s.id.clear();
    s.fromMyLevels = false;
    s.proof.reset();
}

std::string EditorSession::NewLevelName(World& world) {
    const size_t count = MyLevels::ForGame().List(world).size();
    return Localization::Instance().Get("UI", "MyLevelName", {std::to_string(count + 1)});
}

void EditorSession::Open(const std::string& id, EditorDocument document) {
    EditorSession& s = Current();
    s.level = EditorLevel(std::move(document));
    s.level.MarkSaved();
    s.id = id;
    s.fromMyLevels = true;
    s.proof.reset();
}

}  // namespace vs
