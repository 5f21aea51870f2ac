/*
 * Turns plist sprite sheets into shared frame objects that are looked up by frame name. A load
 * parses the XML, settles on one image through TextureCache and builds a frame per dictionary
 * entry, accepting three key layouts. Two maps carry the state: frame name to frame, and plist
 * path to the names that plist supplied. The second map decides whether a repeated load can be
 * skipped. Removing a single frame by name leaves that map alone, and the gap it creates is what
 * makes the next load of the sheet read the file again.
 */
#include "engine/base/SpriteFrameCache.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/base/TextureCache.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Log.h"

namespace engine {
namespace {

// The value element that follows <key>name</key> in a plist <dict>.
pugi::xml_node dictValue(const pugi::xml_node& dict, const char* key) {
  for (pugi::xml_node n = dict.first_child(); n; n = n.next_sibling()) {
    if (std::string(n.name()) == "key" && std::string(n.child_value()) == key) {
      // Nodes between the key and its value that are not elements, such as text, are stepped over.
      pugi::xml_node v = n.next_sibling();
      while (v && v.type() != pugi::node_element) v = v.next_sibling();
      return v;
    }
  }
  // A null node stands for "not found". pugixml gives empty strings for its name and content, so
  // callers chain child_value() without a check.
  return {};
}

// Every number in a text such as "{{2,4},{30,40}}".
std::vector<float> numbersIn(const std::string& text) {
  std::vector<float> out;
  const char* p = text.c_str();
  while (*p) {
    if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
      char* end = nullptr;
      float v = std::strtof(p, &end);
      // strtof converts nothing from a lone sign or dot. Stepping over that character keeps the
      // loop from standing still.
      if (end == p) {
        ++p;
        continue;
      }
      out.push_back(v);
      p = end;
    } else {
      ++p;
    }
  }
  return out;
}

float numberValue(const pugi::xml_node& dict, const char* key) {
  pugi::xml_node v = dictValue(dict, key);
  return v ? std::strtof(v.child_value(), nullptr) : 0.0f;
}

// A plist boolean is an empty element whose tag is the value, <true/> or <false/>, so the name is
// compared and not the content. An absent key reads as false.
bool boolValue(const pugi::xml_node& dict, const char* key) {
  pugi::xml_node v = dictValue(dict, key);
  return v && std::string(v.name()) == "true";
}

// "{{2,4},{30,40}}" yields 2, 4, 30, 40: position 2,4 and size 30 by 40. With fewer than four
// numbers the result is a default Rect.
Rect rectValue(const pugi::xml_node& dict, const char* key) {
  std::vector<float> n = numbersIn(dictValue(dict, key).child_value());
  if (n.size() < 4) return {};
  return Rect(n[0], n[1], n[2], n[3]);
}

Vec2 pointValue(const pugi::xml_node& dict, const char* key) {
  std::vector<float> n = numbersIn(dictValue(dict, key).child_value());
  if (n.size() < 2) return {};
  return Vec2(n[0], n[1]);
}

Size sizeValue(const pugi::xml_node& dict, const char* key) {
  Vec2 v = pointValue(dict, key);
  return Size(v.x, v.y);
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
  static SpriteFrameCache cache;
  return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath) {
  if (isSheetWhole(plistPath)) return true;
  std::optional<std::string> text = FileUtils::instance().getStringFromFile(plistPath);
  if (!text) return false;
  pugi::xml_document doc;
  if (!doc.load_buffer(text->data(), text->size())) {
    Log::error("sprite sheet unreadable: " + plistPath);
    return false;
  }
  pugi::xml_node root = doc.child("plist").child("dict");
  pugi::xml_node frames = dictValue(root, "frames");
  if (!root || !frames || std::string(frames.name()) != "dict") {
    Log::error("sprite sheet has no frames: " + plistPath);
    return false;
  }
  pugi::xml_node meta = dictValue(root, "metadata");
  int format = meta ? static_cast<int>(numberValue(meta, "format")) : 0;

  std::string textureName;
  if (meta) {
    // realTextureFileName wins over textureFileName when both are present.
    textureName = dictValue(meta, "realTextureFileName").child_value();
    if (textureName.empty()) textureName = dictValue(meta, "textureFileName").child_value();
  }
  std::filesystem::path plist(plistPath);
  std::string texturePath;
  if (textureName.empty()) {
    // "ui/a.plist" leads to "ui/a.png".
    texturePath = std::filesystem::path(plistPath).replace_extension(".png").string();
  } else {
    // The name is tried beside the plist first and used bare only when that fails and the bare
    // name resolves. If neither exists, the path beside the plist stays and is the one the error
    // line shows.
    texturePath = (plist.parent_path() / textureName).string();
    if (!FileUtils::instance().isFileExist(texturePath) && FileUtils::instance().isFileExist(textureName)) {
      texturePath = textureName;
    }
  }
  // The result is never null. A missing image gives a placeholder texture, so the frames are still
  // registered and the load still returns true.
  std::shared_ptr<Texture> texture = TextureCache::instance().addImage(texturePath);

  // A sheet read again after some of its frames were dropped lists its frames afresh.
  std::vector<std::string>& names = byFile_[plistPath];
  names.clear();
  for (pugi::xml_node n = frames.first_child(); n; n = n.next_sibling()) {
    if (std::string(n.name()) != "key") continue;
    pugi::xml_node d = n.next_sibling();
    while (d && d.type() != pugi::node_element) d = d.next_sibling();
    // A key whose value is not a dictionary is skipped, and the rest of the sheet still loads.
    if (!d || std::string(d.name()) != "dict") continue;
    auto frame = std::make_shared<SpriteFrame>();
    frame->name = n.child_value();
    frame->texture = texture;
    // The flat layout keeps each number under its own key. Without metadata the format is 0, so
    // such a sheet can take this branch too, provided it has "x" and no "frame". The original size
    // may be stored negative, hence the absolute values.
    if (format == 0 && !dictValue(d, "frame") && dictValue(d, "x")) {
      frame->rect = Rect(numberValue(d, "x"), numberValue(d, "y"), numberValue(d, "width"), numberValue(d, "height"));
      frame->offset = Vec2(numberValue(d, "offsetX"), numberValue(d, "offsetY"));
      frame->originalSize = Size(std::abs(numberValue(d, "originalWidth")), std::abs(numberValue(d, "originalHeight")));
    } else if (dictValue(d, "textureRect")) {
      // This layout is recognised by its textureRect key, whatever the format number says.
      frame->rect = rectValue(d, "textureRect");
      frame->rotated = boolValue(d, "textureRotated");
      frame->offset = pointValue(d, "spriteOffset");
      frame->originalSize = sizeValue(d, "spriteSourceSize");
    } else {
      frame->rect = rectValue(d, "frame");
      frame->rotated = boolValue(d, "rotated");
      frame->offset = pointValue(d, "offset");
      frame->originalSize = sizeValue(d, "sourceSize");
    }
    // When the original size is absent or not positive, the frame counts as untrimmed and takes
    // the size of its rect.
    if (frame->originalSize.width <= 0 || frame->originalSize.height <= 0) {
      frame->originalSize = frame->rect.size;
    }
    // A frame already held under this name is replaced in the map. Code that still holds the old
    // frame keeps it.
    frames_[frame->name] = frame;
    names.push_back(frame->name);
  }
  return true;
}

// A null frame is ignored. The name is recorded under no plist, so adding a frame by hand does not
// make a sheet count as loaded.
void SpriteFrameCache::addSpriteFrame(std::shared_ptr<SpriteFrame> frame, const std::string& name) {
  if (frame) frames_[name] = std::move(frame);
}

std::shared_ptr<SpriteFrame> SpriteFrameCache::getSpriteFrame(const std::string& name) const {
  auto it = frames_.find(name);
  return it == frames_.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistPath) {
  auto it = byFile_.find(plistPath);
  if (it == byFile_.end()) return;
  for (const auto& name : it->second) frames_.erase(name);
  byFile_.erase(it);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
  for (auto it = frames_.begin(); it != frames_.end();) {
    // A use count of 1 means the map is the sole owner. erase returns the next iterator, which is
    // why the loop header does not advance.
    if (it->second.use_count() == 1) it = frames_.erase(it);
    else ++it;
  }
  // A sheet keeps the names of the frames it lost, so that the next load of it brings them back.
  for (auto it = byFile_.begin(); it != byFile_.end();) {
    const auto& names = it->second;
    const bool none = std::none_of(names.begin(), names.end(), [this](const std::string& n) { return frames_.count(n) != 0; });
    if (none) it = byFile_.erase(it);
    else ++it;
  }
}

bool SpriteFrameCache::isSheetWhole(const std::string& plistPath) const {
  auto it = byFile_.find(plistPath);
  if (it == byFile_.end()) return false;
  // all_of is true for an empty list, so a sheet that was read but supplied no frames also counts
  // as whole.
  return std::all_of(it->second.begin(), it->second.end(), [this](const std::string& n) { return frames_.count(n) != 0; });
}

void SpriteFrameCache::removeAll() {
  frames_.clear();
  byFile_.clear();
}

}  // namespace engine
