/*
 * Walks the scene and turns its nodes into SDL draws, flipping y from the world's upward axis to
 * the screen's downward one. drawFrameIfChanged first walks with signing_ set, when draw calls
 * hash their arguments instead of drawing, and walks again for real only if the hash differs.
 * Pending pixels wait in the triangle batch and the software canvas. Code that draws on the canvas
 * or copies a texture flushes the triangles first, and changes of clip or target and readbacks
 * need a full flush, or draws would land out of order or in the wrong place.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/base/Director.h"
#include "engine/base/Label.h"
#include "engine/base/Node.h"
#include "engine/base/Scene.h"
#include "engine/base/Texture.h"
#include "engine/io/Log.h"
#include "engine/render/ImageStore.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TurnedPictureCache.h"

namespace engine {
namespace {

constexpr int kW = static_cast<int>(Renderer::kWidth);
constexpr int kH = static_cast<int>(Renderer::kHeight);

// Rectangles that do not meet give a zero size, not a negative one: spans 0 to 10 and 20 to 30
// start at 20 with width 0.
Rect intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
  float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
  return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

// The tint of one copy, as the texture's modulation while it lives.
struct Tinted {
  SDL_Texture* tex;
  Tinted(SDL_Texture* t, Color4B c) : tex(t) {
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
  }
  ~Tinted() {
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
  }
  Tinted(const Tinted&) = delete;
  Tinted& operator=(const Tinted&) = delete;
};

// Blend mode lets the transparent parts of a layer show what lies beneath. Null on failure, which
// drawMasked handles by drawing without a mask.
SDL_Texture* makeTarget(SDL_Renderer* sdl, int access) {
  SDL_Texture* t = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, access, kW, kH);
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

}  // namespace

// Both stores report a texture before destroying it, so that turned_ drops copies keyed by a
// pointer SDL may hand out again. They also report from their destructors' path, so turned_ has to
// outlive images_ and text_.
Renderer::Renderer(SDL_Renderer* sdl)
    : sdl_(sdl),
      canvas_(std::make_unique<SoftwareCanvas>(sdl)),
      turned_(std::make_unique<TurnedPictureCache>(sdl)),
      images_(std::make_unique<ImageStore>(sdl, [this](SDL_Texture* t) { turned_->forget(t); })),
      text_(std::make_unique<TextRenderer>(sdl, [this](SDL_Texture* t) { turned_->forget(t); })) {
  IMG_Init(IMG_INIT_PNG);
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  registerEngineDrawers(registry_);
}

// The SDL renderer must still exist here, since the textures belong to it. Layers are filled on
// demand, hence the null check.
Renderer::~Renderer() {
  for (Layer& l : layers_) {
    for (SDL_Texture* t : {l.content, l.mask, l.result})
      if (t) SDL_DestroyTexture(t);
  }
}

// During a fade the fade state picks the scene, and its overlay is drawn last, in screen-wide
// coordinates, to cover everything. With no scene the overlay is still drawn.
void Renderer::visitScene() {
  Director& director = Director::instance();
  const FadeState& fade = director.fadeState();
  std::shared_ptr<Scene> scene = fade.active ? fade.sceneToDraw() : director.getRunningScene();
  if (scene) visit(*scene);
  if (fade.active) {
    uint8_t a = fade.overlayOpacity();
    if (a > 0) fillRect(Affine::identity(), Rect(0, 0, kWidth, kHeight), Color4B(fade.color, a));
  }
}

// Suits plain values only. The bytes of a std::string object would cover its pointer rather than
// its text, which is why strings go through signText.
template <class T>
void Renderer::sign(const T& value) {
  // FNV-1a over the value's bytes.
  const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
  for (size_t i = 0; i < sizeof(T); ++i) signature_ = (signature_ ^ bytes[i]) * 0x100000001b3ULL;
}

void Renderer::signText(const std::string& text) {
  sign(text.size());
  sign(std::hash<std::string>{}(text));
}

// Hashes identity and path, not pixels. The path tells apart two images that had the same address
// at different times; an image without a full path is signed by its short one.
void Renderer::signTexture(const std::shared_ptr<Texture>& texture) {
  sign(texture.get());
  if (texture) signText(texture->fullPath.empty() ? texture->path : texture->fullPath);
}

void Renderer::signWorld(const Affine& world, const Rect& local) {
  sign(world);
  sign(local.origin.x), sign(local.origin.y), sign(local.size.width), sign(local.size.height);
}

// Clips are tracked while signing too, so that a drawer asking clipIsEmpty takes the same branch
// as in the real pass. Clearing them on both sides keeps one walk from affecting another.
uint64_t Renderer::signFrame() {
  signing_ = true;
  signature_ = 0xcbf29ce484222325ULL;
  clips_.clear();
  visitScene();
  clips_.clear();
  signing_ = false;
  return signature_;
}

bool Renderer::drawFrameIfChanged() {
  const uint64_t now = signFrame();
  if (lastSignature_ == now) return false;
  drawFrame();
  // Stored only after drawing. A plain drawFrame does not update it, so the next call here
  // compares with the last frame drawn through this method.
  lastSignature_ = now;
  return true;
}

void Renderer::drawFrame() {
  flush();
  SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
  SDL_RenderClear(sdl_);
  clips_.clear();
  applyClip();
  visitScene();
  // Must come before the clean-up below: the batch holds raw texture pointers, and sweep may
  // destroy the textures behind them.
  flush();
  text_->endFrame();
  turned_->endFrame();
  // Counts drawn frames, not elapsed ones: sweeps fall on frames 60, 120 and so on, and frames
  // skipped as unchanged do not bring one nearer.
  if (++frame_ % 60 == 0) images_->sweep();
}

// A hidden node hides its whole subtree. Children must be sorted by z order, because the first
// loop stops at the first value that is not negative: with -2, -1, 0, 3 the first two go under the
// node and the rest over it. An `around` drawer receives the subtree as a function and decides
// when to run it, for instance between pushClip and popClip.
void Renderer::visit(Node& node, const Affine& parentWorld) {
  if (!node.isVisible()) return;
  Affine world = parentWorld * node.getNodeToParentTransform();
  const KindDrawer* drawer = registry_.find(node);
  auto subtree = [&] {
    const auto& children = node.getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visit(*children[i], world);
    if (drawer && drawer->draw) drawer->draw(*this, node, world);
    for (; i < children.size(); ++i) visit(*children[i], world);
  };
  if (drawer && drawer->around)
    drawer->around(*this, node, world, subtree);
  else
    subtree();
}

// Triangles go first. They were queued after whatever the canvas holds, since canvas draws flush
// the batch beforehand, and flushTriangles has the canvas yield their area before SDL draws over
// it.
void Renderer::flush() {
  flushTriangles();
  canvas_->flush();
}

// One batch has one texture, null meaning plain colour. The size is checked before adding, so a
// batch can pass the limit: at 4000 vertices another quad still joins, at 4004 the batch is sent.
// Call this before reading batch_.size() for index bases, as it may empty the batch.
void Renderer::batchFor(SDL_Texture* tex) {
  if (tex != batchTexture_ || batch_.size() > 4000) {
    flushTriangles();
    batchTexture_ = tex;
  }
}

// Rounds outward and adds a pixel on each side, so that edge pixels touched by SDL are included.
// An x range of 10.3 to 20.6 becomes 9 to 22, a width of 13.
void Renderer::yieldToSdl(float x0, float y0, float x1, float y1) {
  if (!canvas_->holdsPixels()) return;
  const int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
  const int right = static_cast<int>(std::ceil(x1)) + 1, bottom = static_cast<int>(std::ceil(y1)) + 1;
  canvas_->yield(SDL_Rect{left, top, right - left, bottom - top});
}

void Renderer::flushTriangles() {
  if (batch_.empty()) return;
  if (canvas_->holdsPixels()) {
    float x0 = batch_[0].x, y0 = batch_[0].y, x1 = x0, y1 = y0;
    for (const Vertex& v : batch_) {
      x0 = std::min(x0, v.x), y0 = std::min(y0, v.y);
      x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
    }
    yieldToSdl(x0, y0, x1, y1);
  }
  // The cast needs Vertex to list its fields in SDL_Vertex's order as well: position, colour,
  // texture coordinates. The assert compares only sizes.
  static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
  SDL_RenderGeometry(sdl_, batchTexture_, reinterpret_cast<const SDL_Vertex*>(batch_.data()),
                     static_cast<int>(batch_.size()), indices_.data(), static_cast<int>(indices_.size()));
  batch_.clear();
  indices_.clear();
}

// Corners in the order bottom-left, bottom-right, top-right, top-left of the local rectangle.
void Renderer::quad(SDL_Texture* tex, const Affine& world, const Rect& local, const float uv[4][2], Color4B c,
                    const CanvasPicture* picture) {
  if (c.a == 0) return;
  // Upright pictures are copied, not drawn as two triangles: the software renderer's triangle
  // filler leaves seams of wrong texels in large pictures, and copies are faster everywhere.
  if (blitUpright(tex, world, local, uv, c, picture)) return;
  if (!tex && fillUpright(world, local, c)) return;
  batchFor(tex);
  const Vec2 corners[4] = {{local.getMinX(), local.getMinY()},
                           {local.getMaxX(), local.getMinY()},
                           {local.getMaxX(), local.getMaxY()},
                           {local.getMinX(), local.getMaxY()}};
  int base = static_cast<int>(batch_.size());
  for (int i = 0; i < 4; ++i) {
    Vec2 p = world.apply(corners[i]);
    batch_.push_back(Vertex{p.x, kHeight - p.y, c.r, c.g, c.b, c.a, uv[i][0], uv[i][1]});
  }
  // Two triangles share the diagonal from bottom-left to top-right. With base 8 the indices are 8,
  // 9, 10 and 8, 10, 11.
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

bool Renderer::fillUpright(const Affine& world, const Rect& local, Color4B c) {
  // Only an opaque fill is the same as the triangles' to the bit, and only at one design pixel
  // per output pixel: there the software renderer's triangles cover the pixels from the floor
  // of one corner to the floor of the other. The canvas fills it, sparing it the reading of
  // the pixels under it.
  if (c.a != 255 || world.b != 0 || world.c != 0 || !drawsSoftwareOneToOne(sdl_)) return false;
  // Opposite corners are enough without rotation, and min and max absorb a negative scale. An x
  // range of 10.7 to 20.2 fills columns 10 to 19; one of 10.2 to 10.9 fills none. Returning true
  // for that empty case keeps quad from falling back to triangles.
  const Vec2 a = world.apply(Vec2(local.getMinX(), local.getMinY()));
  const Vec2 b = world.apply(Vec2(local.getMaxX(), local.getMaxY()));
  const int x0 = static_cast<int>(std::floor(std::min(a.x, b.x)));
  const int x1 = static_cast<int>(std::floor(std::max(a.x, b.x)));
  const int y0 = static_cast<int>(std::floor(kHeight - std::max(a.y, b.y)));
  const int y1 = static_cast<int>(std::floor(kHeight - std::min(a.y, b.y)));
  if (x1 <= x0 || y1 <= y0) return true;  // nothing to see
  flushTriangles();
  canvas_->fill(SDL_Rect{x0, y0, x1 - x0, y1 - y0}, SDL_Color{c.r, c.g, c.b, 255});
  return true;
}

bool Renderer::blitUpright(SDL_Texture* tex, const Affine& world, const Rect& local, const float uv[4][2],
                           Color4B c, const CanvasPicture* picture) {
  if (tex == nullptr) return false;
  // The picture must map its own corners upright: u changes only left to right, v only up and down.
  if (uv[0][0] != uv[3][0] || uv[1][0] != uv[2][0] || uv[0][1] != uv[1][1] || uv[2][1] != uv[3][1]) return false;
  int tw = 0, th = 0;
  if (SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0) return false;
  if (world.b != 0 || world.c != 0) return blitTurned(tex, world, local, uv, c, tw, th);
  const Vec2 bottomLeft = world.apply(Vec2(local.getMinX(), local.getMinY()));
  const Vec2 topRight = world.apply(Vec2(local.getMaxX(), local.getMaxY()));
  const float x0 = std::min(bottomLeft.x, topRight.x), x1 = std::max(bottomLeft.x, topRight.x);
  const float y0 = kHeight - std::max(bottomLeft.y, topRight.y), y1 = kHeight - std::min(bottomLeft.y, topRight.y);
  if (x1 - x0 <= 0 || y1 - y0 <= 0) return true;  // nothing to see
  // Texture coordinates at the screen's left and top edges of the quad.
  const bool mirroredX = topRight.x < bottomLeft.x, mirroredY = topRight.y < bottomLeft.y;
  // A mirrored node puts the right-hand u on the screen's left. Mirroring and a flipped picture
  // cancel out: with u running 1 to 0 and a negative x scale, uLeft is 0, uRight is 1 and no flip
  // is set.
  const float uLeft = mirroredX ? uv[1][0] : uv[0][0], uRight = mirroredX ? uv[0][0] : uv[1][0];
  const float vTop = mirroredY ? uv[0][1] : uv[2][1], vBottom = mirroredY ? uv[2][1] : uv[0][1];
  const float su0 = std::min(uLeft, uRight) * tw, su1 = std::max(uLeft, uRight) * tw;
  const float sv0 = std::min(vTop, vBottom) * th, sv1 = std::max(vTop, vBottom) * th;
  // SDL takes a source rectangle of whole texels with positive size, so mirroring is carried by
  // the flip flags instead. On a texture 128 wide, u from 0.25 to 0.5 gives x 32 and width 32.
  const SDL_Rect src{static_cast<int>(std::lround(su0)), static_cast<int>(std::lround(sv0)),
                     static_cast<int>(std::lround(su1 - su0)), static_cast<int>(std::lround(sv1 - sv0))};
  if (src.w <= 0 || src.h <= 0) return false;
  const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
  int flip = SDL_FLIP_NONE;
  if (uLeft > uRight) flip |= SDL_FLIP_HORIZONTAL;
  if (vTop > vBottom) flip |= SDL_FLIP_VERTICAL;
  if (flip == SDL_FLIP_NONE) {
    flushTriangles();
    // A copy of the whole picture at its own size lands at the destination's whole-pixel corner.
    const bool ownSize = picture && src.x == 0 && src.y == 0 && src.w == picture->w && src.h == picture->h &&
                         static_cast<int>(dst.w) == picture->w && static_cast<int>(dst.h) == picture->h;
    if (ownSize && drawsSoftwareOneToOne(sdl_)) {
      canvas_->blend(*picture, static_cast<int>(dst.x), static_cast<int>(dst.y), SDL_Color{c.r, c.g, c.b, c.a});
      return true;
    }
    // The canvas may hold earlier pixels in this area, which must reach the target before SDL
    // copies over them.
    yieldToSdl(x0, y0, x1, y1);
    Tinted tinted(tex, c);
    SDL_RenderCopyF(sdl_, tex, &src, &dst);
  } else {
    copyTurned(tex, src, dst, 0.0, flip, c);
  }
  return true;
}

// Returns false for what a plain SDL turn cannot show, so that quad uses triangles. The lengths of
// the world's two axis vectors are the scales.
bool Renderer::blitTurned(SDL_Texture* tex, const Affine& world, const Rect& local, const float uv[4][2], Color4B c,
                          int tw, int th) {
  // A turned picture without shear or mirror: its axes stay at right angles and keep their turn.
  const float sx = std::hypot(world.a, world.b), sy = std::hypot(world.c, world.d);
  if (sx <= 0 || sy <= 0) return true;  // nothing to see
  // The dot product over both lengths is the cosine between the axes, which may stray from zero by
  // 1e-4. Uneven scaling above a turned node is a typical cause of shear. The determinant check
  // next rejects mirrored transforms.
  if (std::fabs(world.a * world.c + world.b * world.d) > 1e-4f * sx * sy) return false;
  if (world.a * world.d - world.b * world.c <= 0) return false;
  const float u0 = uv[0][0], u1 = uv[1][0], v0 = uv[2][1], v1 = uv[0][1];
  if (u0 > u1 || v0 > v1) return false;
  const SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
                     static_cast<int>(std::lround((u1 - u0) * tw)), static_cast<int>(std::lround((v1 - v0) * th))};
  if (src.w <= 0 || src.h <= 0) return false;
  const Vec2 centre = world.apply(Vec2(local.getMidX(), local.getMidY()));
  const float w = sx * local.size.width, h = sy * local.size.height;
  // SDL turns around the destination's centre when given no other point, so the unturned rectangle
  // is centred on the transformed midpoint. A 100 by 50 picture at scale 2 is 200 by 100 here.
  const SDL_FRect dst{centre.x - w / 2, kHeight - centre.y - h / 2, w, h};
  // Screen y runs down: a turn of the x axis toward negative y is clockwise on screen.
  const double degrees = std::atan2(-world.b, world.a) * 180.0 / 3.14159265358979323846;
  copyTurned(tex, src, dst, degrees, SDL_FLIP_NONE, c);
  return true;
}

void Renderer::copyTurned(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, double degrees, int flip,
                          Color4B c) {
  const auto sdlFlip = static_cast<SDL_RendererFlip>(flip);
  flushTriangles();
  if (drawsSoftwareOneToOne(sdl_)) {
    // A null result falls through to SDL's own turning below. The cached picture carries an offset
    // from the destination's whole-pixel corner.
    if (const TurnedPictureCache::Turned* turned = turned_->find(tex, src, dst, degrees, sdlFlip)) {
      canvas_->blend(turned->picture, static_cast<int>(dst.x) + turned->offset.x,
                     static_cast<int>(dst.y) + turned->offset.y, SDL_Color{c.r, c.g, c.b, c.a});
      return;
    }
  }
  // SDL's turned picture stays within the circle through the destination's corners.
  const float reach = std::hypot(dst.w, dst.h) / 2 + 2, cx = dst.x + dst.w / 2, cy = dst.y + dst.h / 2;
  yieldToSdl(cx - reach, cy - reach, cx + reach, cy + reach);
  Tinted tinted(tex, c);
  SDL_RenderCopyExF(sdl_, tex, &src, &dst, degrees, nullptr, sdlFlip);
}

void Renderer::fillRect(const Affine& world, const Rect& local, Color4B color) {
  if (signing_) {
    // The leading letter differs by kind of call, so that two kinds with equal arguments do not
    // sign alike.
    sign('f'), signWorld(world, local), sign(color);
    return;
  }
  static const float uv[4][2] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
  quad(nullptr, world, local, uv, color);
}

void Renderer::drawTriangles(const std::shared_ptr<Texture>& texture, const std::vector<TriangleVertex>& vertices) {
  // One or two vertices left over at the end are ignored: 8 become 6.
  size_t n = vertices.size() - vertices.size() % 3;
  if (n == 0) return;
  if (signing_) {
    sign('t'), signTexture(texture);
    for (size_t i = 0; i < n; ++i) sign(vertices[i].world), sign(vertices[i].color), sign(vertices[i].u), sign(vertices[i].v);
    return;
  }
  SDL_Texture* tex = texture ? images_->get(texture) : nullptr;
  batchFor(tex);
  for (size_t i = 0; i < n; i += 3) {
    // Skipped only when all three corners are transparent, since mixed alphas still show a
    // gradient.
    if (vertices[i].color.a == 0 && vertices[i + 1].color.a == 0 && vertices[i + 2].color.a == 0) continue;
    int base = static_cast<int>(batch_.size());
    for (size_t k = i; k < i + 3; ++k) {
      const TriangleVertex& t = vertices[k];
      batch_.push_back(Vertex{t.world.x, kHeight - t.world.y, t.color.r, t.color.g, t.color.b, t.color.a,
                              tex ? t.u : 0, tex ? t.v : 0});
      indices_.push_back(base + static_cast<int>(k - i));
    }
  }
}

// Loads the image on first request, even during the signing pass. For a missing image w and h keep
// the caller's values.
bool Renderer::imageSize(const std::shared_ptr<Texture>& texture, int& w, int& h) {
  return images_->get(texture, &w, &h) != nullptr;
}

// An empty source means the whole image. For a rotated region the source size is that of the
// upright picture, so 30 by 10 occupies 10 by 30 in the sheet. An image that cannot be loaded is
// replaced by a labelled box.
void Renderer::drawImage(const std::shared_ptr<Texture>& texture, const Affine& world, const Rect& local,
                         const Rect& source, Color4B tint, bool flipX, bool flipY, bool rotated) {
  if (signing_) {
    sign('i'), signTexture(texture), signWorld(world, local), signWorld(Affine::identity(), source), sign(tint);
    sign(flipX), sign(flipY), sign(rotated);
    return;
  }
  int tw = 0, th = 0;
  SDL_Texture* tex = images_->get(texture, &tw, &th);
  if (!tex || tw <= 0 || th <= 0) {
    drawMissingBox(world, local, texture ? texture->path : std::string(), tint.a);
    return;
  }
  Rect src = source.size.width > 0 && source.size.height > 0 ? source : Rect(0, 0, float(tw), float(th));
  float sw = rotated ? src.size.height : src.size.width;
  float sh = rotated ? src.size.width : src.size.height;
  float u0 = src.origin.x / tw, v0 = src.origin.y / th;
  float u1 = (src.origin.x + sw) / tw, v1 = (src.origin.y + sh) / th;
  // Picture corners: bottom-left, bottom-right, top-right, top-left.
  float uv[4][2];
  if (!rotated) {
    float l = flipX ? u1 : u0, r = flipX ? u0 : u1;
    float t = flipY ? v1 : v0, b = flipY ? v0 : v1;
    float tmp[4][2] = {{l, b}, {r, b}, {r, t}, {l, t}};
    std::copy(&tmp[0][0], &tmp[0][0] + 8, &uv[0][0]);
  } else {
    // Turned clockwise in the sheet: the picture's top edge runs down the region's right side.
    float pic[4][2] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};  // bl, br, tr, tl
    int order[4] = {0, 1, 2, 3};
    // Flips swap which picture corner feeds which quad corner. Both together give the order 2, 3,
    // 0, 1, a half turn.
    if (flipX) order[0] = 1, order[1] = 0, order[2] = 3, order[3] = 2;
    if (flipY) std::swap(order[0], order[3]), std::swap(order[1], order[2]);
    for (int i = 0; i < 4; ++i) uv[i][0] = pic[order[i]][0], uv[i][1] = pic[order[i]][1];
  }
  quad(tex, world, local, uv, tint);
}

void Renderer::drawText(const std::string& text, const std::string& fontFile, float fontSize, const Affine& world,
                        const Rect& box, TextHAlignment h, TextVAlignment v, Color4B color, float wrapWidth) {
  // This comes before signing, so a change to text that is fully transparent does not cause a
  // redraw.
  if (text.empty() || color.a == 0) return;
  if (signing_) {
    sign('x'), signText(text), signText(fontFile), sign(fontSize), signWorld(world, box), sign(h), sign(v);
    sign(color), sign(wrapWidth);
    return;
  }
  TextRenderer::Rendered r;
  if (!text_->render(text, fontFile, fontSize, h, wrapWidth, r)) {
    // No font: an outline of the text's box.
    Color4B grey(160, 160, 160, color.a);
    const float t = 1;
    fillRect(world, Rect(box.getMinX(), box.getMinY(), box.size.width, t), grey);
    fillRect(world, Rect(box.getMinX(), box.getMaxY() - t, box.size.width, t), grey);
    fillRect(world, Rect(box.getMinX(), box.getMinY(), t, box.size.height), grey);
    fillRect(world, Rect(box.getMaxX() - t, box.getMinY(), t, box.size.height), grey);
    return;
  }
  if (!r.texture) return;
  float w = static_cast<float>(r.w), hgt = static_cast<float>(r.h);
  float x = h == TextHAlignment::Left ? box.getMinX()
            : h == TextHAlignment::Right ? box.getMaxX() - w
                                         : box.getMidX() - w / 2;
  float y = v == TextVAlignment::Top ? box.getMaxY() - hgt
            : v == TextVAlignment::Bottom ? box.getMinY()
                                          : box.getMidY() - hgt / 2;
  static const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  // Whole local positions let unscaled text be copied texel for texel. Centring text 50 wide in a
  // box from 0 to 101 gives 25.5, rounded to 26. The box only places the text; it does not clip
  // it.
  quad(r.texture, world, Rect(std::round(x), std::round(y), w, hgt), uv, color, r.picture);
}

void Renderer::drawMissingBox(const Affine& world, const Rect& local, const std::string& name, uint8_t opacity) {
  if (signing_) {
    sign('m'), signWorld(world, local), signText(name), sign(opacity);
    return;
  }
  fillRect(world, local, Color4B(128, 128, 128, opacity));
  if (name.empty() || local.size.width < 4 || local.size.height < 4) return;
  std::string label = std::filesystem::path(name).filename().string();
  TextRenderer::Rendered r;
  if (!text_->render(label, Label::defaultFontPath(), 12, TextHAlignment::Center, 0, r) || !r.texture) return;
  // Shrinks the label to leave a pixel on each side but never enlarges it. A 100 by 14 label in a
  // 52 by 40 box gets 0.5 and is drawn 50 by 7.
  float scale = std::min({1.0f, (local.size.width - 2) / r.w, (local.size.height - 2) / r.h});
  float w = r.w * scale, h = r.h * scale;
  static const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  quad(r.texture, world, Rect(local.getMidX() - w / 2, local.getMidY() - h / 2, w, h), uv,
       Color4B(255, 255, 255, opacity), r.picture);
}

// Flushes first because queued draws belong under the old clip. Intersecting with the enclosing
// clip means that a nested one can only narrow it: 50 to 150 inside 0 to 100 leaves 50 to 100.
// Pair each call with popClip.
void Renderer::pushClip(const Rect& world) {
  if (signing_) sign('c'), signWorld(Affine::identity(), world);
  if (!signing_) flush();
  Rect r(world.getMinX(), kHeight - world.getMaxY(), world.size.width, world.size.height);
  if (!clips_.empty()) r = intersect(r, clips_.back());
  clips_.push_back(r);
  if (!signing_) applyClip();
}

void Renderer::popClip() {
  if (signing_) sign('p');
  if (!signing_) flush();
  if (!clips_.empty()) clips_.pop_back();
  if (!signing_) applyClip();
}

// An empty stack means no clipping, which is not an empty clip.
bool Renderer::clipIsEmpty() const {
  return !clips_.empty() && (clips_.back().size.width < 0.5f || clips_.back().size.height < 0.5f);
}

void Renderer::applyClip() {
  if (clips_.empty()) {
    SDL_RenderSetClipRect(sdl_, nullptr);
    return;
  }
  const Rect& r = clips_.back();
  // Rounds the edges, not the size, so that two clips sharing an edge meet without gap or overlap.
  // 10.4 to 20.6 becomes 10 to 21.
  int x0 = static_cast<int>(std::floor(r.getMinX() + 0.5f)), y0 = static_cast<int>(std::floor(r.getMinY() + 0.5f));
  int x1 = static_cast<int>(std::floor(r.getMaxX() + 0.5f)), y1 = static_cast<int>(std::floor(r.getMaxY() + 0.5f));
  SDL_Rect rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  SDL_RenderSetClipRect(sdl_, &rect);
}

// Draws content and mask into separate layers, reads both back, keeps the content pixels that the
// mask allows, and copies the result to the previous target. Layers are chosen by maskDepth_, so a
// masked draw nested in either function uses other textures than the one around it.
void Renderer::drawMasked(const std::function<void()>& content, const std::function<void()>& mask,
                          float alphaThreshold, bool inverted) {
  if (signing_) {
    sign('k'), sign(alphaThreshold), sign(inverted);
    content();
    sign('K');
    mask();
    return;
  }
  flush();
  if (maskDepth_ >= static_cast<int>(layers_.size())) layers_.resize(maskDepth_ + 1);
  Layer& layer = layers_[maskDepth_];
  if (!layer.content) layer.content = makeTarget(sdl_, SDL_TEXTUREACCESS_TARGET);
  if (!layer.mask) layer.mask = makeTarget(sdl_, SDL_TEXTUREACCESS_TARGET);
  if (!layer.result) layer.result = makeTarget(sdl_, SDL_TEXTUREACCESS_STREAMING);
  if (!layer.content || !layer.mask || !layer.result) {
    content();  // no offscreen layers on this renderer: draw unmasked rather than nothing
    return;
  }
  SDL_Texture* previous = SDL_GetRenderTarget(sdl_);
  std::vector<uint32_t> pixels(static_cast<size_t>(kW) * kH), maskPixels(pixels.size());
  auto drawInto = [&](SDL_Texture* target, const std::function<void()>& fn, std::vector<uint32_t>& out) {
    SDL_SetRenderTarget(sdl_, target);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
    SDL_RenderClear(sdl_);
    // SDL drops the clip rectangle when a texture becomes the target, so the current one is set
    // again.
    applyClip();
    ++maskDepth_;
    fn();
    // Must happen while this layer is still the target, and before the readback, or queued draws
    // would be absent from the pixels and land elsewhere.
    flush();
    --maskDepth_;
    SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), kW * 4);
  };
  drawInto(layer.content, content, pixels);
  drawInto(layer.mask, mask, maskPixels);
  SDL_SetRenderTarget(sdl_, previous);
  applyClip();

  // The comparison below is strict. A threshold of 0.5 becomes 127, so mask alphas from 128 up are
  // kept; at 1 none exceeds 255, and only an inverted mask keeps pixels.
  uint32_t threshold = static_cast<uint32_t>(std::clamp(alphaThreshold, 0.0f, 1.0f) * 255.0f);
  for (size_t i = 0; i < pixels.size(); ++i) {
    bool keep = ((maskPixels[i] >> 24) > threshold) != inverted;
    uint32_t p = keep ? pixels[i] : 0;
    // Drawing onto a transparent layer left the colours multiplied by their alpha.
    uint32_t a = p >> 24;
    // The final copy multiplies by alpha again, so the colours are divided by it here. Full red at
    // alpha 128 is read back as 128, and (128 * 255 + 64) / 128 gives 255. Alphas 0 and 255 need
    // no change.
    if (a > 0 && a < 255) {
      auto un = [&](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
      p = (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
    }
    pixels[i] = p;
  }
  SDL_UpdateTexture(layer.result, nullptr, pixels.data(), kW * 4);
  SDL_Rect full{0, 0, kW, kH};
  SDL_RenderCopy(sdl_, layer.result, nullptr, &full);
}

// Flushes so that queued draws are in the picture. The caller owns the surface and must free it;
// null means that the size or the pixels could not be read.
SDL_Surface* Renderer::readPixels() {
  flush();
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

bool Renderer::saveScreenshot(const std::string& path) {
  SDL_Surface* s = readPixels();
  if (!s) {
    Log::error("render: cannot read the screen for \"" + path + "\": " + SDL_GetError());
    return false;
  }
  std::error_code ec;
  std::filesystem::path p(path);
  // A failure to create the folder shows up as the save error below.
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) Log::error("render: cannot write \"" + path + "\": " + IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace engine
