/*
 * Keeps the target's pixels in memory, in 32 × 32 tiles, and blends pictures or fills rectangles
 * there. The first blend() or fill() starts a session through begin(), which notes the viewport
 * and clip; take() reads in tiles as they are touched, and giveBack() copies changed ones to the
 * target through a streaming texture. yield() hands back some tiles and keeps the session, while
 * flush() hands back all of them and ends it. CanvasPicture::from sorts a picture's rows into runs
 * beforehand, so that blend() passes over clear stretches and copies long opaque ones.
 */
#include "engine/render/SoftwareCanvas.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

constexpr int kTile = 32;

// SDL's blended copy of an ARGB pixel onto an ARGB pixel. Its sums never pass 254, so nothing
// saturates.
inline Uint32 blendArgb(Uint32 s, Uint32 d) {
  // Source red 200 at alpha 128 over opaque red 100 gives 100 + 49 = 149, and alpha 127 + 126 =
  // 253: the shifts divide by 256, so even an opaque target loses a little alpha.
  const Uint32 a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  const Uint32 keep = 255 - a;
  const Uint32 r = ((((s >> 16) & 0xFF) * a) >> 8) + ((((d >> 16) & 0xFF) * keep) >> 8);
  const Uint32 g = ((((s >> 8) & 0xFF) * a) >> 8) + ((((d >> 8) & 0xFF) * keep) >> 8);
  const Uint32 b = (((s & 0xFF) * a) >> 8) + (((d & 0xFF) * keep) >> 8);
  const Uint32 alpha = ((a * 255) >> 8) + (((d >> 24) * keep) >> 8);
  return (alpha << 24) | (r << 16) | (g << 8) | b;
}

// SDL's blended copy of an ABGR pixel (given here as ARGB) onto an ARGB pixel.
inline Uint32 blendAbgr(Uint32 s, Uint32 d) {
  // The same pixels as in blendArgb (red 200, alpha 128, over opaque red 100) give 100 + 50 = 150
  // and alpha 128 + 126 = 254. The two formulas differ by one here, so they can't be swapped
  // without changing the picture.
  const int a = static_cast<int>(s >> 24);
  if (a == 0) return d;
  if (a == 255) return s;
  auto channel = [&](int shift) {
    const int sc = static_cast<int>((s >> shift) & 0xFF), dc = static_cast<int>((d >> shift) & 0xFF);
    return static_cast<Uint32>((((sc - dc) * a) >> 8) + dc) & 0xFF;
  };
  const Uint32 alpha = static_cast<Uint32>(a) + (((d >> 24) * static_cast<Uint32>(255 - a)) >> 8);
  return (alpha << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

// SDL's blended copy with colour and alpha modulation, whatever the layout.
inline Uint32 blendGeneral(Uint32 s, Uint32 d, SDL_Color m) {
  // Divides by 255 rather than shifting. An opaque red 200 under a white tint of alpha 128, over
  // opaque red 100, gives 100 + 49 = 149 and alpha 128 + 127 = 255. A source alpha of 0 needs no
  // early return: its colour becomes 0 and the target is kept whole.
  Uint32 sa = ((s >> 24) * m.a) / 255;
  Uint32 sr = (((s >> 16) & 0xFF) * m.r) / 255, sg = (((s >> 8) & 0xFF) * m.g) / 255, sb = ((s & 0xFF) * m.b) / 255;
  if (sa < 255) sr = sr * sa / 255, sg = sg * sa / 255, sb = sb * sa / 255;
  const Uint32 keep = 255 - sa;
  const Uint32 r = sr + (keep * ((d >> 16) & 0xFF)) / 255, g = sg + (keep * ((d >> 8) & 0xFF)) / 255;
  const Uint32 b = sb + (keep * (d & 0xFF)) / 255, a = sa + (keep * (d >> 24)) / 255;
  return (a << 24) | (r << 16) | (g << 8) | b;
}

// Rectangles that don't overlap give an all-zero one, so callers need only test the width and
// height.
SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect r{};
  return SDL_IntersectRect(&a, &b, &r) ? r : SDL_Rect{0, 0, 0, 0};
}

}  // namespace

// With alphas of 2 partly clear, 3 opaque, 2 partly clear, 1 clear and 10 opaque pixels, a row
// becomes the runs [0, 7) to blend and [8, 18) to copy. The three opaque pixels may join their
// neighbours because the untinted blends return a source pixel of alpha 255 unchanged.
CanvasPicture CanvasPicture::from(const Uint32* source, int w, int h, int pitch) {
  // Opaque stretches shorter than this are blended with their neighbours: a copy of its own
  // would cost more than it saves.
  constexpr int kShortestCopy = 8;
  CanvasPicture p;
  p.w = w;
  p.h = h;
  p.pixels.resize(static_cast<size_t>(w) * h);
  p.rowRuns.reserve(h + 1);
  for (int y = 0; y < h; ++y) {
    const Uint32* in = source + static_cast<size_t>(y) * pitch;
    std::copy(in, in + w, p.pixels.begin() + static_cast<ptrdiff_t>(y) * w);
    p.rowRuns.push_back(static_cast<int>(p.runs.size()));
    auto add = [&](int first, int last, bool opaque) {
      // rowRuns.back() is the index of this row's first run, so it must be pushed before add is
      // used. Without the size test, a run starting at column 5 could be joined to one that ended
      // at column 5 in the row above.
      if (!p.runs.empty() && p.runs.size() > static_cast<size_t>(p.rowRuns.back()) && p.runs.back().last == first &&
          p.runs.back().opaque == opaque)
        p.runs.back().last = last;
      else
        p.runs.push_back(Run{first, last, opaque});
    };
    // Stretches of transparent, opaque or partly transparent pixels.
    auto kind = [&](int x) { return (in[x] >> 24) == 0 ? 0 : (in[x] >> 24) == 255 ? 1 : 2; };
    for (int x = 0; x < w;) {
      const int k = kind(x);
      int end = x + 1;
      while (end < w && kind(end) == k) ++end;
      if (k == 1 && end - x >= kShortestCopy)
        add(x, end, true);
      else if (k != 0)
        add(x, end, false);
      x = end;
    }
  }
  // A closing entry, so that rowRuns[y + 1] also exists for the last row.
  p.rowRuns.push_back(static_cast<int>(p.runs.size()));
  return p;
}

// Frees the upload texture; held pixels are written back by flush(), not here.
SoftwareCanvas::~SoftwareCanvas() {
  if (upload_) SDL_DestroyTexture(upload_);
}

void SoftwareCanvas::begin() {
  SDL_RenderGetViewport(sdl_, &viewport_);
  // The canvas counts from the viewport's corner, as SDL's clip rectangle does, so both can be
  // intersected directly.
  bounds_ = SDL_Rect{0, 0, viewport_.w, viewport_.h};
  if (SDL_RenderIsClipEnabled(sdl_)) {
    SDL_Rect clip{};
    SDL_RenderGetClipRect(sdl_, &clip);
    bounds_ = intersect(bounds_, clip);
  }
  // Rounded up: a viewport 100 pixels wide has 4 columns, the last of them 4 pixels wide.
  columns_ = (viewport_.w + kTile - 1) / kTile;
  rows_ = (viewport_.h + kTile - 1) / kTile;
  // Resetting the tiles is what makes old contents of pixels_ harmless: they are not cleared, and
  // a tile's pixels count only once it is marked Changed.
  tiles_.assign(static_cast<size_t>(columns_) * rows_, Tile::Unread);
  pixels_.resize(static_cast<size_t>(viewport_.w) * viewport_.h);
  active_ = true;
}

SDL_Rect SoftwareCanvas::tileRun(int row, int firstColumn, int lastColumn) const {
  const int x = firstColumn * kTile, y = row * kTile;
  return SDL_Rect{x, y, std::min((lastColumn + 1) * kTile, viewport_.w) - x, std::min(kTile, viewport_.h - y)};
}

// Last columns and rows are inclusive, hence the - 1: x = 30 and w = 10 cover columns 0 to 1. The
// area must not be empty and must lie within the viewport, or the indices would leave tiles_.
SoftwareCanvas::TileSpan SoftwareCanvas::tilesUnder(const SDL_Rect& area) const {
  return TileSpan{area.x / kTile, (area.x + area.w - 1) / kTile, area.y / kTile, (area.y + area.h - 1) / kTile};
}

// With `overwritten`, the caller must write every pixel of the area straight away, since skipped
// tiles are marked Changed while still holding old pixels. Filling columns 0 to 99 of a full tile
// row skips tiles 0 to 2 and reads tile 3, whose columns 100 to 127 must survive the write-back.
void SoftwareCanvas::take(const SDL_Rect& area, bool overwritten) {
  const TileSpan span = tilesUnder(area);
  // Tiles wholly inside an area about to be overwritten need not be read.
  auto unreadAndNeeded = [&](int row, int c) {
    if (tiles_[static_cast<size_t>(row) * columns_ + c] != Tile::Unread) return false;
    if (!overwritten) return true;
    const SDL_Rect tile = tileRun(row, c, c);
    return tile.x < area.x || tile.y < area.y || tile.x + tile.w > area.x + area.w || tile.y + tile.h > area.y + area.h;
  };
  for (int row = span.firstRow; row <= span.lastRow; ++row) {
    Tile* line = &tiles_[static_cast<size_t>(row) * columns_];
    for (int c = span.firstColumn; c <= span.lastColumn;) {
      if (!unreadAndNeeded(row, c)) {
        line[c++] = Tile::Changed;
        continue;
      }
      // Neighbouring tiles that need reading are joined, so that a stretch costs one read.
      int end = c;
      while (end + 1 <= span.lastColumn && unreadAndNeeded(row, end + 1)) ++end;
      const SDL_Rect run = tileRun(row, c, end);
      // SDL reads in output pixels: the viewport's corner is added here.
      const SDL_Rect output{run.x + viewport_.x, run.y + viewport_.y, run.w, run.h};
      SDL_RenderReadPixels(sdl_, &output, SDL_PIXELFORMAT_ARGB8888,
                           &pixels_[static_cast<size_t>(run.y) * viewport_.w + run.x], viewport_.w * 4);
      for (; c <= end; ++c) line[c] = Tile::Changed;
    }
  }
}

void SoftwareCanvas::blend(const CanvasPicture& picture, int x, int y, SDL_Color tint) {
  if (picture.w <= 0 || picture.h <= 0) return;
  if (!active_) begin();
  const SDL_Rect area = intersect(SDL_Rect{x, y, picture.w, picture.h}, bounds_);
  if (area.w <= 0 || area.h <= 0) return;
  take(area);
  const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
  const bool argb = picture.layout == CanvasPicture::Layout::Argb;
  // Picture columns inside the area.
  const int left = area.x - x, right = area.x + area.w - x;
  for (int py = area.y - y; py < area.y + area.h - y; ++py) {
    const Uint32* src = &picture.pixels[static_cast<size_t>(py) * picture.w];
    Uint32* line = pixels_.data() + static_cast<size_t>(y + py) * viewport_.w;
    for (int r = picture.rowRuns[py]; r < picture.rowRuns[py + 1]; ++r) {
      const CanvasPicture::Run& run = picture.runs[r];
      const int from = std::max(run.first, left), to = std::min(run.last, right);
      if (from >= to) continue;
      Uint32* dst = line + x + from;
      const Uint32* in = src + from;
      const int n = to - from;
      // A tint changes opaque pixels too, so the plain copy is limited to untinted pictures.
      if (plain && run.opaque) {
        std::memcpy(dst, in, static_cast<size_t>(n) * sizeof(Uint32));
      } else if (!plain) {
        for (int i = 0; i < n; ++i) dst[i] = blendGeneral(in[i], dst[i], tint);
      } else if (argb) {
        for (int i = 0; i < n; ++i) dst[i] = blendArgb(in[i], dst[i]);
      } else {
        for (int i = 0; i < n; ++i) dst[i] = blendAbgr(in[i], dst[i]);
      }
    }
  }
}

// The texture grows to the largest width and height asked for and is then reused: targets of 960 ×
// 100 and 100 × 640 end up sharing one of 960 × 640. After a failure the sizes return to 0 and the
// next call tries again.
bool SoftwareCanvas::readyUpload() {
  if (upload_ && uploadW_ >= viewport_.w && uploadH_ >= viewport_.h) return true;
  if (upload_) SDL_DestroyTexture(upload_);
  uploadW_ = std::max(uploadW_, viewport_.w);
  uploadH_ = std::max(uploadH_, viewport_.h);
  upload_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, uploadW_, uploadH_);
  if (!upload_) {
    uploadW_ = uploadH_ = 0;
    return false;
  }
  // The pixels already hold what blending made of them.
  SDL_SetTextureBlendMode(upload_, SDL_BLENDMODE_NONE);
  return true;
}

void SoftwareCanvas::giveBack(const TileSpan& span) {
  const bool canUpload = readyUpload();
  for (int row = span.firstRow; row <= span.lastRow; ++row) {
    Tile* line = &tiles_[static_cast<size_t>(row) * columns_];
    for (int c = span.firstColumn; c <= span.lastColumn;) {
      if (line[c] != Tile::Changed) {
        ++c;
        continue;
      }
      // Each stretch of changed tiles takes one lock and one copy, at the same position in the
      // upload texture as on the target.
      int end = c;
      while (end + 1 <= span.lastColumn && line[end + 1] == Tile::Changed) ++end;
      const SDL_Rect run = tileRun(row, c, end);
      void* out = nullptr;
      int pitch = 0;
      if (canUpload && SDL_LockTexture(upload_, &run, &out, &pitch) == 0) {
        for (int y = 0; y < run.h; ++y)
          std::memcpy(static_cast<Uint8*>(out) + static_cast<size_t>(y) * pitch,
                      &pixels_[static_cast<size_t>(run.y + y) * viewport_.w + run.x], static_cast<size_t>(run.w) * 4);
        SDL_UnlockTexture(upload_);
        SDL_RenderCopy(sdl_, upload_, &run, &run);
      }
      // SDL may now draw here, so the held pixels no longer count and must be read again before
      // the next blend.
      for (; c <= end; ++c) line[c] = Tile::Unread;
    }
  }
}

void SoftwareCanvas::yield(const SDL_Rect& area) {
  if (!active_) return;
  // Cut to the viewport because tilesUnder needs an area inside it. Whole tiles are handed back,
  // even where the area touches just a corner.
  const SDL_Rect inside = intersect(area, SDL_Rect{0, 0, viewport_.w, viewport_.h});
  if (inside.w > 0 && inside.h > 0) giveBack(tilesUnder(inside));
}

void SoftwareCanvas::fill(const SDL_Rect& rect, SDL_Color c) {
  if (!active_) begin();
  const SDL_Rect area = intersect(rect, bounds_);
  if (area.w <= 0 || area.h <= 0) return;
  take(area, true);
  // Alpha is set to 255 whatever c.a holds.
  const Uint32 pixel = 0xFF000000u | (Uint32(c.r) << 16) | (Uint32(c.g) << 8) | c.b;
  for (int y = area.y; y < area.y + area.h; ++y) {
    Uint32* line = pixels_.data() + static_cast<size_t>(y) * viewport_.w + area.x;
    std::fill(line, line + area.w, pixel);
  }
}

void SoftwareCanvas::flush() {
  if (!active_) return;
  giveBack(TileSpan{0, columns_ - 1, 0, rows_ - 1});
  // The next blend or fill calls begin() again and so picks up a changed target, viewport or clip.
  active_ = false;
}

}  // namespace engine
