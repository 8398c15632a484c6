#pragma once

namespace vs {

// Registers the level editor's behaviours (the Editor scene's and the "My levels" page's).
void RegisterEditorTypes();

}  // namespace vs
