// Reads a screenshot in the X window dump format (as `xwd` writes it) and answers questions
// about its pixels, for the real-window test:
//   xwd_probe FILE pixel X Y                  -> "R G B"
//   xwd_probe FILE find X0 Y0 X1 Y1 R,G,B...  -> "COUNT CX CY": pixels within 8 of one of the
//                                                colours in the box (ends excluded), their centre
// Exits with 2 on a file it cannot read.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Channel values as the masks cut them out, not scaled: 0 to 255 for an 8-bit mask.
struct Rgb {
  int r = 0, g = 0, b = 0;
};

// Holds the whole file and works out each pixel's place on demand. The other methods mean
// something only after load has returned true.
class Dump {
 public:
  bool load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    bytes_.assign(std::istreambuf_iterator<char>(in), {});
    // Makes sure that every header field read below, up to field 19 at bytes 76 to 79, lies inside
    // the file.
    if (bytes_.size() < 100) return false;
    // Header fields are 32-bit numbers, most significant byte first, whatever the byte order of
    // the pixels.
    const auto field = [this](int i) { return be32(static_cast<size_t>(i) * 4); };
    const uint32_t headerSize = field(0);
    if (field(1) != 7 || field(2) != 2) return false;  // version 7, ZPixmap
    width_ = static_cast<int>(field(4));
    height_ = static_cast<int>(field(5));
    lsbFirst_ = field(7) == 0;
    bytesPerPixel_ = static_cast<int>(field(11)) / 8;
    // Rows may be padded, so the step from row to row comes from the header and not from the
    // width.
    bytesPerLine_ = field(12);
    redMask_ = field(14);
    greenMask_ = field(15);
    blueMask_ = field(16);
    const uint32_t colours = field(19);
    // The pixels follow the header and a colour table of 12 bytes an entry: a header of 107 bytes
    // and 256 colours put them at 107 + 3072 = 3179.
    pixels_ = static_cast<size_t>(headerSize) + static_cast<size_t>(colours) * 12;
    if (bytesPerPixel_ < 3 || bytesPerPixel_ > 4 || width_ <= 0 || height_ <= 0) return false;
    // A file cut short is refused here, because at() does no check of its own.
    return pixels_ + static_cast<size_t>(bytesPerLine_) * static_cast<size_t>(height_) <= bytes_.size();
  }

  int width() const { return width_; }
  int height() const { return height_; }

  // The caller keeps x and y inside the picture.
  Rgb at(int x, int y) const {
    const size_t base = pixels_ + static_cast<size_t>(y) * bytesPerLine_ + static_cast<size_t>(x) * bytesPerPixel_;
    uint32_t value = 0;
    for (int i = 0; i < bytesPerPixel_; ++i) {
      // Where char is signed, a byte from 0x80 up would otherwise spread ones over the higher
      // bits.
      const uint32_t byte = static_cast<unsigned char>(bytes_[base + i]);
      // The bytes 11 22 33 (hex) give 0x332211 with the least significant byte first, else
      // 0x112233.
      value |= lsbFirst_ ? byte << (8 * i) : byte << (8 * (bytesPerPixel_ - 1 - i));
    }
    return {channel(value, redMask_), channel(value, greenMask_), channel(value, blueMask_)};
  }

 private:
  uint32_t be32(size_t at) const {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes_[at + i]);
    return v;
  }
  static int channel(uint32_t value, uint32_t mask) {
    // Without a set bit the search for the shift below would never end properly.
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1u) == 0) ++shift;
    // Mask 0x00ff00 gives a shift of 8, so the value 0x123456 yields 0x34, which is 52.
    return static_cast<int>((value & mask) >> shift);
  }

  std::vector<char> bytes_;
  int width_ = 0, height_ = 0, bytesPerPixel_ = 0;
  bool lsbFirst_ = true;
  uint32_t bytesPerLine_ = 0, redMask_ = 0, greenMask_ = 0, blueMask_ = 0;
  size_t pixels_ = 0;
};

bool parseColour(const std::string& text, Rgb& out) {
  char comma1 = 0, comma2 = 0;
  std::istringstream in(text);
  return static_cast<bool>(in >> out.r >> comma1 >> out.g >> comma2 >> out.b) && comma1 == ',' && comma2 == ',';
}

int usage() {
  std::cerr << "usage: xwd_probe FILE pixel X Y | xwd_probe FILE find X0 Y0 X1 Y1 R,G,B...\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  Dump dump;
  if (!dump.load(argv[1])) {
    std::cerr << "xwd_probe: cannot read " << argv[1] << " as a window dump\n";
    return 2;
  }
  const std::string verb = argv[2];
  // The width itself is allowed, since a box excludes its end. A box wholly outside the picture
  // shrinks to nothing and counts 0.
  const auto clampX = [&](int x) { return std::max(0, std::min(x, dump.width())); };
  const auto clampY = [&](int y) { return std::max(0, std::min(y, dump.height())); };
  if (verb == "pixel" && argc == 5) {
    const int x = std::atoi(argv[3]), y = std::atoi(argv[4]);
    // A single pixel is not clamped: one outside the picture has no colour to report, so it ends
    // with exit code 2.
    if (x < 0 || y < 0 || x >= dump.width() || y >= dump.height()) return usage();
    const Rgb c = dump.at(x, y);
    std::cout << c.r << ' ' << c.g << ' ' << c.b << '\n';
    return 0;
  }
  if (verb == "find" && argc >= 8) {
    const int x0 = clampX(std::atoi(argv[3])), y0 = clampY(std::atoi(argv[4]));
    const int x1 = clampX(std::atoi(argv[5])), y1 = clampY(std::atoi(argv[6]));
    std::vector<Rgb> colours;
    for (int i = 7; i < argc; ++i) {
      Rgb c;
      if (!parseColour(argv[i], c)) return usage();
      colours.push_back(c);
    }
    long count = 0;
    double sumX = 0, sumY = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const Rgb p = dump.at(x, y);
        for (const Rgb& c : colours) {
          // Each channel is compared by itself: a wanted 200 accepts 192 to 208.
          if (std::abs(p.r - c.r) <= 8 && std::abs(p.g - c.g) <= 8 && std::abs(p.b - c.b) <= 8) {
            ++count;
            sumX += x;
            sumY += y;
            // A pixel near several of the colours counts once.
            break;
          }
        }
      }
    }
    // Without a match the output is "0 -1 -1" and the exit code still 0, so a caller must look at
    // the count. The centre is the mean of all matches and may fall on a pixel that is none.
    const long cx = count ? std::lround(sumX / count) : -1;
    const long cy = count ? std::lround(sumY / count) : -1;
    std::cout << count << ' ' << cx << ' ' << cy << '\n';
    return 0;
  }
  return usage();
}
