#pragma once
// Widgets the hub's windows put in the place of a layout node: a digit-atlas label where a
// hidden text stood, a looping armature where a hidden icon stood.
#include <memory>
#include <string>

namespace engine {
class Armature;
class LabelAtlas;
class Node;
}  // namespace engine

namespace kx {

// A label on `atlas` (glyphs `glyphWidth` × 36 from `startChar`) at the place of `text`, which is
// hidden; in `fallback` when there is no text.
std::shared_ptr<engine::LabelAtlas> atlasInPlaceOf(engine::Node* text, engine::Node& fallback, const char* atlas,
                                                   float glyphWidth, int startChar, float scale);

// The looping armature "res/ziyuan/<name>/<name>.ExportJson" at the place of `icon`, which is
// hidden; not attached when there is no icon.
std::shared_ptr<engine::Armature> armatureInPlaceOf(engine::Node* icon, const std::string& name);

}  // namespace kx
