#pragma once
// Sprite-sheet frames read from XML property lists (.plist).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
 public:
  static SpriteFrameCache& instance();

  // Reads the "frames" dictionary of the plist; the sheet image is the metadata's
  // textureFileName beside the plist, else the plist's name with ".png". False (one error line)
  // when the file is missing or malformed. Loading the same file again does nothing while all
  // its frames are held; after any of them was removed it reads the file again.
  bool addSpriteFramesWithFile(const std::string& plistPath);
  void addSpriteFrame(std::shared_ptr<SpriteFrame> frame, const std::string& name);
  std::shared_ptr<SpriteFrame> getSpriteFrame(const std::string& name) const;
  bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }
  void removeSpriteFrameByName(const std::string& name);
  void removeSpriteFramesFromFile(const std::string& plistPath);
  // Drops frames that nothing else holds.
  void removeUnusedSpriteFrames();
  void removeAll();
  size_t size() const { return frames_.size(); }

 private:
  bool isSheetWhole(const std::string& plistPath) const;

  std::map<std::string, std::shared_ptr<SpriteFrame>> frames_;
  std::map<std::string, std::vector<std::string>> byFile_;
};

}  // namespace engine
