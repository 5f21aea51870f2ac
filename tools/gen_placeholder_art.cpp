// Writes the placeholder images listed in a list file (default tools/placeholder_art.txt),
// with paths relative to an output root (default: the current folder).
//   gen_placeholder_art [LIST [ROOT [FONT]]]
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/render/PlaceholderArt.h"

int main(int argc, char** argv) {
  std::string listPath = argc > 1 ? argv[1] : "tools/placeholder_art.txt";
  std::string root = argc > 2 ? argv[2] : ".";
  std::string font = argc > 3 ? argv[3] : MORV_DEFAULT_FONT;

  std::ifstream in(listPath, std::ios::binary);
  if (!in) {
    std::cerr << "cannot read " << listPath << "\n";
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::string> errors;
  auto images = engine::PlaceholderArt::parseList(text.str(), errors);
  for (const auto& e : errors) std::cerr << listPath << ": " << e << "\n";

  int written = 0;
  bool failed = !errors.empty();
  for (auto image : images) {
    image.path = root + "/" + image.path;
    std::string error;
    if (engine::PlaceholderArt::write(image, font, error)) {
      ++written;
    } else {
      std::cerr << image.path << ": " << error << "\n";
      failed = true;
    }
  }
  std::cout << written << " images written\n";
  return failed ? 1 : 0;
}
