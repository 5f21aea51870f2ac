/*
 * Stores the image path and sizes a still unsized widget from it.
 */
#include "engine/ui/ImageView.h"

#include "engine/ui/ImageSize.h"

namespace engine {

void ImageView::loadTexture(const std::string& path) {
  image_ = path;
  adaptSizeToImage(*this, path);
}

}  // namespace engine
