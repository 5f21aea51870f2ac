#pragma once
// An image widget. Without a size of its own it takes the image's size; with one, the front
// end stretches the image to it.
#include <memory>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class ImageView : public Widget {
 public:
  ImageView() = default;
  explicit ImageView(const std::string& path) { loadTexture(path); }
  static std::shared_ptr<ImageView> create(const std::string& path = "") {
    return std::make_shared<ImageView>(path);
  }

  void loadTexture(const std::string& path);
  const std::string& getImagePath() const { return image_; }

 private:
  std::string image_;
};

}  // namespace engine
