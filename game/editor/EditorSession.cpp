#include "game/editor/EditorSession.h"

#include <utility>

namespace vs {

EditorSession& EditorSession::Current() {
    thread_local EditorSession session;
    return session;
}

void EditorSession::StartNew() {
    EditorSession& s = Current();
    s.level = EditorLevel();
    s.id.clear();
    s.fromMyLevels = false;
}

void EditorSession::Open(const std::string& id, EditorDocument document) {
    EditorSession& s = Current();
    s.level = EditorLevel(std::move(document));
    s.level.MarkSaved();
    s.id = id;
    s.fromMyLevels = true;
}

}  // namespace vs
