#pragma once
// An image node. Its content size is the image's (or the frame's original) size. A name
// starting with '#' is a sprite-frame name; any other is a file path through the search paths,
// and when no such file exists, a sprite frame of that name. Neither: a missing image, drawn
// as a 64 × 64 box.
#include <memory>
#include <string>

#include "engine/base/Node.h"
#include "engine/base/SpriteFrame.h"
#include "engine/base/Texture.h"

namespace engine {

class Sprite : public Node {
 public:
  Sprite();
  explicit Sprite(const std::string& pathOrFrame);
  static std::shared_ptr<Sprite> create() { return std::make_shared<Sprite>(); }
  static std::shared_ptr<Sprite> create(const std::string& pathOrFrame) {
    return std::make_shared<Sprite>(pathOrFrame);
  }
  static std::shared_ptr<Sprite> createWithSpriteFrameName(const std::string& frameName);
  static std::shared_ptr<Sprite> createWithSpriteFrame(std::shared_ptr<SpriteFrame> frame);

  // Changes the image; the content size follows it.
  void setTexture(const std::string& pathOrFrame);
  void setSpriteFrame(const std::string& frameName);
  void setSpriteFrame(std::shared_ptr<SpriteFrame> frame);

  // The image drawn: the whole texture, or a frame of a sheet.
  const std::shared_ptr<Texture>& getTexture() const { return texture_; }
  const std::shared_ptr<SpriteFrame>& getSpriteFrame() const { return frame_; }
  const std::string& getImageName() const { return imageName_.empty() && texture_ ? texture_->path : imageName_; }
  bool isMissingImage() const { return missing_; }

  void setFlippedX(bool f) { flippedX_ = f; }
  void setFlippedY(bool f) { flippedY_ = f; }
  bool isFlippedX() const { return flippedX_; }
  bool isFlippedY() const { return flippedY_; }

 private:
  void setMissing(const std::string& name);

  std::string imageName_;
  std::shared_ptr<Texture> texture_;
  std::shared_ptr<SpriteFrame> frame_;
  bool missing_ = false;
  bool flippedX_ = false;
  bool flippedY_ = false;
};

}  // namespace engine
