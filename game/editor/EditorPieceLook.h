#pragma once

#include <string>

#include "engine/render/Sprite.h"

namespace vs {

class GameObject;
class Transform;
class World;
struct EditorDocument;

// How the editor draws a piece without bringing it to life: the sprites of its template (the root's and
// its children's, with their placements), and nothing else, so nothing falls, scores or plays a sound.
GameObject* BuildPieceLook(World& world, const std::string& templateName, Transform* parent);
// The template's first sprite, for the palette tile and the vegetable queue; empty when it has none.
Sprite PieceIcon(World& world, const std::string& templateName);

// The piece of `doc` that became the scene object named `objectName`, or 0.
int PieceIdOfObject(const EditorDocument& doc, const std::string& objectName);
// A scene object's name as a player reads it ("BrickWood 3" is "BrickWood 3").
std::string PieceDisplayName(const std::string& objectName);

}  // namespace vs
