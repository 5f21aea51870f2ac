#pragma once
// Reads layout files of our own JSON format (docs/layout-format.md), kept at the ".csb" paths
// the game names. A file that is not such a layout (missing, binary, broken JSON, a wrong
// root, an unknown kind) gives one error line naming it and an empty layout: a root node with
// no children.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Node.h"
#include "engine/io/Json.h"
#include "engine/layout/LayoutTimeline.h"

namespace engine {

struct LoadedLayout {
  std::shared_ptr<Node> root;                // never null
  std::shared_ptr<LayoutTimeline> timeline;  // never null; bound to `root`, not playing
  bool ok = false;                           // false for the empty layout of a refused file
};

class LayoutReader {
 public:
  static constexpr const char* kFormat = "morv-layout";

  // The root takes the visible size and the relative-layout pass has run.
  static LoadedLayout load(const std::string& path);
  // The same from text; `source` names it in the error line.
  static LoadedLayout loadFromString(const std::string& text, const std::string& source);

 private:
  // No text: the file was missing (already reported); the empty layout comes back.
  LoadedLayout read(const std::optional<std::string>& text, const std::string& source, bool topLevel);
  std::shared_ptr<Node> readFile(const std::string& path);
  std::shared_ptr<Node> build(const Value& json, int depth, std::string& error);

  std::vector<std::string> openFiles_;  // the nesting chain, for cycles
};

}  // namespace engine
