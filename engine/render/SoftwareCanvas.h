#pragma once
// The pixels of the software renderer's current target, blended into by the engine's own
// blitter.
//
// The software renderer blends a picture pixel by pixel, through every transparent and opaque
// pixel alike. A canvas reads the target's pixels tile by tile as pictures land on them, copies
// the opaque runs of each picture row, skips the clear ones and blends only the rest, with SDL's
// own arithmetic (the result is the same to the bit as SDL's blended copy of the picture); it
// fills opaque rectangles without reading what they cover. It writes the changed
// tiles back when SDL is about to draw over them (yield) or on flush(). Whoever draws on the
// target through SDL while the canvas holds pixels yields the area first; whoever changes the
// target, the viewport or the clip flushes it first.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

// A picture in the form the canvas blends: ARGB pixels, and each row's visible pixels as runs
// to copy (opaque) or to blend (the rest); fully transparent stretches are left out.
struct CanvasPicture {
  struct Run {
    int first, last;  // columns [first, last)
    bool opaque;
  };
  int w = 0, h = 0;
  std::vector<Uint32> pixels;   // w × h
  std::vector<Run> runs;        // row by row
  std::vector<int> rowRuns;     // row y's runs: [rowRuns[y], rowRuns[y + 1])
  // SDL's arithmetic for blending an untinted picture onto an ARGB target depends on how the
  // picture it blends is laid out (a tinted one has its own, whatever the layout); the canvas
  // blends as SDL would have for the picture this one was read from.
  enum class Layout : uint8_t { Argb, Abgr };
  Layout layout = Layout::Argb;

  // `w` × `h` ARGB pixels, rows `pitch` pixels apart.
  static CanvasPicture from(const Uint32* pixels, int w, int h, int pitch);
  size_t bytes() const {
    return pixels.size() * sizeof(Uint32) + runs.size() * sizeof(Run) + rowRuns.size() * sizeof(int);
  }
};

class SoftwareCanvas {
 public:
  explicit SoftwareCanvas(SDL_Renderer* sdl) : sdl_(sdl) {}
  ~SoftwareCanvas();
  SoftwareCanvas(const SoftwareCanvas&) = delete;
  SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

  // Blends `picture` with its top-left pixel at (`x`, `y`) of the target (logical pixels, which
  // must be output pixels: scale 1), modulated by `tint`, inside the viewport and the clip.
  void blend(const CanvasPicture& picture, int x, int y, SDL_Color tint);
  // Fills `rect` (logical pixels) with an opaque colour inside the viewport and the clip, as
  // SDL's fill without blending does.
  void fill(const SDL_Rect& rect, SDL_Color colour);
  // SDL is about to draw inside `area` (logical pixels): the pixels there are written back
  // and read again when a picture next lands on them.
  void yield(const SDL_Rect& area);
  // Writes the changed pixels back to the target and lets go of it.
  void flush();
  bool holdsPixels() const { return active_; }

 private:
  enum class Tile : uint8_t { Unread, Changed };
  struct TileSpan {
    int firstColumn, lastColumn, firstRow, lastRow;
  };
  void begin();
  TileSpan tilesUnder(const SDL_Rect& area) const;  // `area` within the viewport
  // Reads the tiles under `area` not yet read and marks them all changed; when `overwritten`,
  // tiles wholly inside it are not read.
  void take(const SDL_Rect& area, bool overwritten = false);
  // Writes back the changed tiles of `span`, which are then unread.
  void giveBack(const TileSpan& span);
  SDL_Rect tileRun(int row, int firstColumn, int lastColumn) const;
  bool readyUpload();

  SDL_Renderer* sdl_;
  bool active_ = false;
  SDL_Rect viewport_{};  // of the target, at the time of begin()
  SDL_Rect bounds_{};    // where pictures may land: the viewport's own rectangle within the clip
  int columns_ = 0, rows_ = 0;
  std::vector<Tile> tiles_;
  std::vector<Uint32> pixels_;  // viewport_.w × viewport_.h
  SDL_Texture* upload_ = nullptr;
  int uploadW_ = 0, uploadH_ = 0;
};

}  // namespace engine
