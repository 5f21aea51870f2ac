#pragma once
// Draws the director's scene with an SDL renderer whose logical size is the 960 × 640 design
// area. Design space is y-up; the renderer's is y-down: every vertex is flipped here.
// Drawing walks the tree in the engine's order (children z < 0, the node, children z >= 0)
// with each node's world transform, displayed opacity and colour.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Affine.h"
#include "engine/base/Color3B.h"
#include "engine/base/Color4B.h"
#include "engine/base/Rect.h"
#include "engine/base/TextAlignment.h"
#include "engine/base/Vec2.h"
#include "engine/render/DrawRegistry.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Rect;
struct SDL_FRect;

namespace engine {

class Node;
class Scene;
struct Texture;
class ImageStore;
class TextRenderer;
class SoftwareCanvas;
struct CanvasPicture;
class TurnedPictureCache;

class Renderer {
 public:
  static constexpr float kWidth = 960;
  static constexpr float kHeight = 640;

  // `sdl` stays the caller's. Registers the text measurer with Label while it lives.
  explicit Renderer(SDL_Renderer* sdl);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Clears and draws the running scene (during a fade: the fade's scene with its colour over
  // it). Presenting is the caller's.
  void drawFrame();
  // Draws the frame only when it would differ from the last one drawn (or after invalidate());
  // true when it drew, so that a screen that nothing changed is neither drawn nor presented.
  bool drawFrameIfChanged();
  // The next drawFrameIfChanged draws whatever it shows (the window was exposed or resized).
  void invalidate() { lastSignature_.reset(); }
  // Draws `node`'s tree with `parentWorld` as the transform of its parent.
  void visit(Node& node, const Affine& parentWorld = Affine::identity());
  // Sends what is batched to SDL (done by drawFrame).
  void flush();

  DrawRegistry& registry() { return registry_; }
  SDL_Renderer* sdl() const { return sdl_; }

  // --- primitives for drawers; rectangles are in the node's local space (y-up) ---
  void fillRect(const Affine& world, const Rect& local, Color4B color);
  // Draws `source` (pixels of the image, y-down from its top; empty: the whole image) onto
  // `local`. `rotated`: the source holds the picture turned 90° clockwise.
  void drawImage(const std::shared_ptr<Texture>& texture, const Affine& world, const Rect& local, const Rect& source, Color4B tint,
                 bool flipX = false, bool flipY = false, bool rotated = false);
  // A text block placed in `box` by the alignments; wraps at `wrapWidth` when > 0.
  void drawText(const std::string& text, const std::string& fontFile, float fontSize, const Affine& world,
                const Rect& box, TextHAlignment h, TextVAlignment v, Color4B color, float wrapWidth = 0);
  // A point of a triangle list: a world position (design space, y up), its colour and, for
  // textured triangles, where it falls on the image (0..1 from the image's top-left).
  struct TriangleVertex {
    Vec2 world;
    Color4B color;
    float u = 0, v = 0;
  };
  // Draws triangles, three vertices each, in world space; textured when `texture` can be drawn,
  // otherwise filled with the vertex colours.
  void drawTriangles(const std::shared_ptr<Texture>& texture, const std::vector<TriangleVertex>& vertices);
  // The stand-in for an image that cannot be drawn: a grey box with the name in it.
  void drawMissingBox(const Affine& world, const Rect& local, const std::string& name, uint8_t opacity);
  // Pixel size of an image, loading it; false when it cannot be drawn.
  bool imageSize(const std::shared_ptr<Texture>& texture, int& w, int& h);

  // Clipping to a world-space rectangle (intersected with the clip in force).
  void pushClip(const Rect& world);
  void popClip();
  // True when the clip in force leaves nothing to draw.
  bool clipIsEmpty() const;
  // Draws `content` into a transparent layer, then puts it over the current target, keeping
  // only pixels where the alpha of what `mask` draws is above `alphaThreshold` (0..1), or,
  // when `inverted`, only pixels where it is not.
  void drawMasked(const std::function<void()>& content, const std::function<void()>& mask, float alphaThreshold,
                  bool inverted);

  // The current output as a new ARGB surface (the caller frees it), or null.
  SDL_Surface* readPixels();
  bool saveScreenshot(const std::string& path);

  TextRenderer& text() { return *text_; }

 private:
  struct Vertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
  };
  // Readies the batch for triangles of `tex`, to be drawn after everything drawn before them.
  void batchFor(SDL_Texture* tex);
  void flushTriangles();
  // SDL is about to draw inside the rectangle (design pixels, y down): the canvas lets go of it.
  void yieldToSdl(float x0, float y0, float x1, float y1);
  // `picture`: the texture's pixels, when the canvas may blend them in place of an upright copy.
  void quad(SDL_Texture* tex, const Affine& world, const Rect& local, const float uv[4][2], Color4B color,
            const CanvasPicture* picture = nullptr);
  // Draws a textured quad that stays an upright rectangle on screen with a plain copy of its
  // source rectangle; false (nothing drawn) for any other quad.
  bool blitUpright(SDL_Texture* tex, const Affine& world, const Rect& local, const float uv[4][2], Color4B color,
                   const CanvasPicture* picture);
  // Fills an untextured quad that stays an upright rectangle on screen as a rectangle; false
  // (nothing drawn) where that would not give the triangles' pixels.
  bool fillUpright(const Affine& world, const Rect& local, Color4B color);
  bool blitTurned(SDL_Texture* tex, const Affine& world, const Rect& local, const float uv[4][2], Color4B c, int tw,
                  int th);
  // SDL's turned copy (`flip`: SDL_RendererFlip); on the software renderer at scale 1, the kept
  // picture of it blended by the canvas.
  void copyTurned(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, double degrees, int flip, Color4B c);
  void applyClip();
  // What the scene would draw now, as a hash of every primitive with its arguments, found by
  // walking the scene with the primitives only noting their calls.
  uint64_t signFrame();
  void visitScene();
  template <class T>
  void sign(const T& value);
  void signText(const std::string& text);
  void signTexture(const std::shared_ptr<Texture>& texture);
  void signWorld(const Affine& world, const Rect& local);

  SDL_Renderer* sdl_;
  std::unique_ptr<SoftwareCanvas> canvas_;
  std::unique_ptr<TurnedPictureCache> turned_;  // outlives the stores, which tell it of textures they free
  std::unique_ptr<ImageStore> images_;
  std::unique_ptr<TextRenderer> text_;
  DrawRegistry registry_;
  std::vector<Rect> clips_;  // y-down logical rectangles
  SDL_Texture* batchTexture_ = nullptr;
  std::vector<Vertex> batch_;
  std::vector<int> indices_;
  struct Layer {
    SDL_Texture* content = nullptr;
    SDL_Texture* mask = nullptr;
    SDL_Texture* result = nullptr;
  };
  std::vector<Layer> layers_;  // by nesting depth of drawMasked
  int maskDepth_ = 0;
  long long frame_ = 0;
  bool signing_ = false;
  uint64_t signature_ = 0;
  std::optional<uint64_t> lastSignature_;
};

}  // namespace engine
