/*
 * Draws particles, motion streaks and progress timers, and wraps the subtrees of clipping nodes.
 * Progress takes the longest path: pictureOf finds where the sprite's image lies, a bar or sector
 * becomes local triangles, and texturedTriangles trims these to the image and turns them into
 * world vertices with image coordinates. The clipping wrappers draw nothing of their own but
 * decide whether, and under what mask or rectangle, drawSubtree runs. The drawers cast without a
 * check and rely on registerEffectDrawers pairing each with its type.
 */
#include "engine/render/EffectDrawers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/anim/ClippingNode.h"
#include "engine/anim/ClippingRectangleNode.h"
#include "engine/anim/MotionStreak.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/ProgressTimer.h"
#include "engine/base/Sprite.h"
#include "engine/render/DrawRegistry.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

using TriangleVertex = Renderer::TriangleVertex;
constexpr float kPi = 3.14159265358979f;

// Product of two channels on a 0..255 scale, rounded to nearest. 255 leaves the other operand
// unchanged: with b = 100, (25500 + 127) / 255 is 100.
uint8_t times(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

Color4B modulate(Color4B c, Color3B by, uint8_t opacity) {
  return Color4B(times(c.r, by.r), times(c.g, by.g), times(c.b, by.b), times(c.a, opacity));
}

// --- particles ---

void drawParticles(Renderer& r, Node& node, const Affine& world) {
  auto& ps = static_cast<ParticleSystem&>(node);
  int tw = 0, th = 0;
  const bool textured = ps.getTexture() && r.imageSize(ps.getTexture(), tw, th);
  const Color3B tint = ps.getDisplayedColor();
  const uint8_t opacity = ps.getDisplayedOpacity();
  for (const Particle& p : ps.getParticles()) {
    if (p.size <= 0) continue;
    Color4B color = modulate(p.color, tint, opacity);
    if (color.a == 0) continue;
    // Turned clockwise by the particle's rotation about its centre.
    float rad = p.rotation * kPi / 180.0f, cs = std::cos(rad), sn = std::sin(rad);
    Affine local{cs, -sn, sn, cs, p.position.x, p.position.y};
    // The local transform applies first, so the square is turned about its own centre, moved to
    // the particle's position and only then taken into the world.
    Affine placed = world * local;
    Rect square(-p.size / 2, -p.size / 2, p.size, p.size);
    if (textured)
      r.drawImage(ps.getTexture(), placed, square, Rect(), color);
    else
      r.fillRect(placed, square, color);
  }
}

// --- motion streak ---

void drawStreak(Renderer& r, Node& node, const Affine&) {
  // The points are already in world space, which is why the node's transform is not used.
  auto& streak = static_cast<MotionStreak&>(node);
  const auto& points = streak.getPoints();
  const float half = streak.getStroke() / 2;
  if (points.size() < 2 || half <= 0) return;
  int tw = 0, th = 0;
  const bool textured = streak.getTexture() && r.imageSize(streak.getTexture(), tw, th);
  const Color3B color = streak.getDisplayedColor();
  const uint8_t opacity = streak.getDisplayedOpacity();
  const float fade = streak.getFadeTime();

  // Two edge vertices per point, offset across the direction of travel there.
  const size_t n = points.size();
  std::vector<TriangleVertex> edge(2 * n);
  Vec2 normal(0, 1);
  for (size_t i = 0; i < n; ++i) {
    // The direction runs from the previous point to the next one, and at either end from or to the
    // point itself. Where these coincide there is no direction to normalise, so the normal of the
    // point before is kept, or (0, 1) at the start.
    Vec2 dir = points[std::min(i + 1, n - 1)].world - points[i > 0 ? i - 1 : 0].world;
    float len = dir.length();
    if (len > 1e-6f) normal = Vec2(-dir.y / len, dir.x / len);
    // Opacity falls linearly with age: half way through the fade time it is half. A fade time of
    // zero or less makes the whole streak transparent instead of dividing by it.
    float life = fade > 0 ? std::clamp(1 - points[i].age / fade, 0.0f, 1.0f) : 0.0f;
    Color4B c(color, static_cast<uint8_t>(std::lround(life * opacity)));
    // The early return for fewer than two points keeps n - 1 from being zero here.
    float u = static_cast<float>(i) / static_cast<float>(n - 1);
    edge[2 * i] = TriangleVertex{points[i].world + normal * half, c, u, 0};
    edge[2 * i + 1] = TriangleVertex{points[i].world - normal * half, c, u, 1};
  }
  std::vector<TriangleVertex> tris;
  tris.reserve(6 * (n - 1));
  // Each pair of neighbouring points gives a quad of two triangles sharing the edge b-c. Three
  // points make 6 edge vertices, 2 quads and 12 triangle vertices, which is what was reserved.
  for (size_t i = 0; i + 1 < n; ++i) {
    const TriangleVertex &a = edge[2 * i], &b = edge[2 * i + 1], &c = edge[2 * i + 2], &d = edge[2 * i + 3];
    tris.insert(tris.end(), {a, b, c, b, d, c});
  }
  r.drawTriangles(textured ? streak.getTexture() : nullptr, tris);
}

// --- progress timer ---

// Where a sprite's picture sits in its own space and which part of its image it shows.
struct Picture {
  std::shared_ptr<Texture> texture;  // null: the image cannot be drawn
  Rect local;
  Rect source;  // pixels of the image, y down
  int tw = 0, th = 0;
  bool rotated = false, flipX = false, flipY = false;

  // The image coordinates (0..1) at a point of the sprite's space.
  void uvAt(const Vec2& p, float& u, float& v) const {
    float s = local.size.width > 0 ? (p.x - local.getMinX()) / local.size.width : 0;
    float t = local.size.height > 0 ? (p.y - local.getMinY()) / local.size.height : 0;
    if (flipX) s = 1 - s;
    if (flipY) t = 1 - t;
    float sx = source.origin.x, sy = source.origin.y;
    if (!rotated) {
      // Requires tw and th above zero. Local y grows upward and image y downward, hence 1 - t.
      u = (sx + s * source.size.width) / tw;
      v = (sy + (1 - t) * source.size.height) / th;
    } else {
      // Stored turned clockwise: the picture's bottom edge runs down the region's left side.
      u = (sx + t * source.size.height) / tw;
      // The region in the image is source.size.height wide and source.size.width tall. For a 40 by
      // 30 source at (10, 20) in a 100 by 100 image, the top left corner (s = 0, t = 1) gives u =
      // (10 + 30) / 100 = 0.4 and v = 0.2.
      v = (sy + s * source.size.width) / th;
    }
  }
};

// The placement matches drawSprite, so a sprite looks the same inside a timer. The local box is
// filled in even when no texture can be had, because the caller still draws the shape in a flat
// colour.
Picture pictureOf(Renderer& r, const Sprite& s) {
  Picture pic;
  const Size& size = s.getContentSize();
  pic.local = Rect(0, 0, size.width, size.height);
  pic.flipX = s.isFlippedX();
  pic.flipY = s.isFlippedY();
  if (s.isMissingImage()) return pic;
  if (const auto& frame = s.getSpriteFrame()) {
    const Size& orig = frame->originalSize;
    float w = frame->rect.size.width, h = frame->rect.size.height;
    float x = (orig.width - w) / 2 + frame->offset.x;
    float y = (orig.height - h) / 2 + frame->offset.y;
    if (pic.flipX) x = orig.width - x - w;
    if (pic.flipY) y = orig.height - y - h;
    float sx = orig.width > 0 ? size.width / orig.width : 1, sy = orig.height > 0 ? size.height / orig.height : 1;
    pic.local = Rect(x * sx, y * sy, w * sx, h * sy);
    pic.source = frame->rect;
    pic.rotated = frame->rotated;
    if (r.imageSize(frame->texture, pic.tw, pic.th)) pic.texture = frame->texture;
  } else if (r.imageSize(s.getTexture(), pic.tw, pic.th)) {
    pic.texture = s.getTexture();
    pic.source = Rect(0, 0, static_cast<float>(pic.tw), static_cast<float>(pic.th));
  }
  // uvAt divides by these sizes and is called only when the texture is set.
  if (pic.tw <= 0 || pic.th <= 0) pic.texture = nullptr;
  return pic;
}

// The part of a convex polygon inside a rectangle.
std::vector<Vec2> clipToRect(std::vector<Vec2> poly, const Rect& box) {
  // Keeps the part on one side of a line: inside corners are copied, and a crossing point is added
  // wherever an edge changes sides. Each cut works on the result of the one before, and an emptied
  // polygon stays empty.
  auto cut = [&](auto inside, auto cross) {
    std::vector<Vec2> out;
    for (size_t i = 0; i < poly.size(); ++i) {
      const Vec2& a = poly[i];
      const Vec2& b = poly[(i + 1) % poly.size()];
      bool ia = inside(a), ib = inside(b);
      if (ia) out.push_back(a);
      if (ia != ib) out.push_back(cross(a, b));
    }
    poly = std::move(out);
  };
  auto atX = [](float x) {
    // Called only for an edge with one end on each side, so b.x - a.x is not zero; the same goes
    // for y below.
    return [x](const Vec2& a, const Vec2& b) { return Vec2(x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)); };
  };
  auto atY = [](float y) {
    return [y](const Vec2& a, const Vec2& b) { return Vec2(a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y); };
  };
  const float x0 = box.getMinX(), x1 = box.getMaxX(), y0 = box.getMinY(), y1 = box.getMaxY();
  cut([&](const Vec2& p) { return p.x >= x0; }, atX(x0));
  cut([&](const Vec2& p) { return p.x <= x1; }, atX(x1));
  cut([&](const Vec2& p) { return p.y >= y0; }, atY(y0));
  cut([&](const Vec2& p) { return p.y <= y1; }, atY(y1));
  return poly;
}

// Triangles of the picture over the given local triangles (three points each).
std::vector<TriangleVertex> texturedTriangles(const std::vector<Vec2>& local, const Picture& pic, const Affine& world,
                                              Color4B color) {
  std::vector<TriangleVertex> out;
  auto vertex = [&](const Vec2& p) {
    TriangleVertex v{world.apply(p), color};
    if (pic.texture) pic.uvAt(p, v.u, v.v);
    return v;
  };
  for (size_t i = 0; i + 2 < local.size(); i += 3) {
    std::vector<Vec2> part = clipToRect({local[i], local[i + 1], local[i + 2]}, pic.local);
    // The clipped part is convex, so a fan from its first corner covers it: 5 corners give 3
    // triangles, fewer than 3 give none.
    for (size_t k = 1; k + 1 < part.size(); ++k) {
      out.push_back(vertex(part[0]));
      out.push_back(vertex(part[k]));
      out.push_back(vertex(part[k + 1]));
    }
  }
  return out;
}

// The sector of `box` seen from `center`, from 12 o'clock through `sweep` degrees (clockwise,
// or counter-clockwise when `reverse`), as a fan of triangles.
std::vector<Vec2> sectorTriangles(const Vec2& center, const Size& box, float sweep, bool reverse) {
  std::vector<Vec2> out;
  if (sweep <= 0 || box.width <= 0 || box.height <= 0) return out;
  const float side = reverse ? -1.0f : 1.0f;
  auto direction = [&](float deg) {
    float rad = deg * kPi / 180.0f;
    return Vec2(side * std::sin(rad), std::cos(rad));
  };
  // Where the ray from the centre leaves the box.
  auto edgePoint = [&](float deg) {
    Vec2 d = direction(deg);
    // The nearest side ahead ends the ray. The direction has length 1, so at least one component
    // passes its threshold and t is set.
    float t = std::numeric_limits<float>::max();
    if (d.x > 1e-6f) t = std::min(t, (box.width - center.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -center.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (box.height - center.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -center.y / d.y);
    return center + d * std::max(0.0f, t);
  };
  // Between two neighbouring angles the boundary is one straight piece of an edge.
  std::vector<float> angles{0, sweep};
  // Corners inside the sweep must be break points, or a triangle would cut across them. For a 100
  // by 100 box with its centre at (50, 50) and a sweep of 90, the angles are 0, 45 and 90, giving
  // two triangles that meet at (100, 100).
  for (Vec2 corner : {Vec2(0, 0), Vec2(box.width, 0), Vec2(box.width, box.height), Vec2(0, box.height)}) {
    Vec2 d = corner - center;
    if (d.length() < 1e-4f) continue;
    // The same mirroring as in direction, so that a reversed sweep meets the corners at the right
    // angles.
    float deg = std::atan2(side * d.x, d.y) * 180.0f / kPi;
    if (deg < 0) deg += 360;
    if (deg > 0 && deg < sweep) angles.push_back(deg);
  }
  std::sort(angles.begin(), angles.end());
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    if (angles[i + 1] - angles[i] <= 0) continue;
    out.insert(out.end(), {center, edgePoint(angles[i]), edgePoint(angles[i + 1])});
  }
  return out;
}

void drawProgress(Renderer& r, Node& node, const Affine& world) {
  auto& timer = static_cast<ProgressTimer&>(node);
  const auto& sprite = timer.getSprite();
  if (!sprite) return;
  Color3B tint = timer.getDisplayedColor();
  const Color3B& own = sprite->getColor();
  // The sprite's own colour and opacity are multiplied with the timer's displayed ones.
  Color4B color(times(own.r, tint.r), times(own.g, tint.g), times(own.b, tint.b),
                times(sprite->getOpacity(), timer.getDisplayedOpacity()));
  if (color.a == 0) return;
  Picture pic = pictureOf(r, *sprite);
  // Without an image the shape is drawn grey, at the same opacity.
  if (!pic.texture) color = Color4B(128, 128, 128, color.a);

  std::vector<Vec2> local;
  if (timer.getType() == ProgressTimer::Type::BAR) {
    Rect bar = timer.getBarRect();
    if (bar.size.width <= 0 || bar.size.height <= 0) return;
    Vec2 bl(bar.getMinX(), bar.getMinY()), br(bar.getMaxX(), bar.getMinY());
    Vec2 tr(bar.getMaxX(), bar.getMaxY()), tl(bar.getMinX(), bar.getMaxY());
    local = {bl, br, tr, bl, tr, tl};
  } else {
    local = sectorTriangles(timer.getRadialCenter(), timer.getContentSize(), timer.getSweepDegrees(),
                            timer.isReverseDirection());
  }
  r.drawTriangles(pic.texture, texturedTriangles(local, pic, world, color));
}

// --- clipping ---

void aroundClipping(Renderer& r, Node& node, const Affine& world, const std::function<void()>& drawSubtree) {
  auto& clip = static_cast<ClippingNode&>(node);
  // This copy of the pointer keeps the stencil alive while the subtree and the mask are drawn.
  std::shared_ptr<Node> stencil = clip.getStencil();
  if (!stencil) {
    drawSubtree();
    return;
  }
  // The stencil is placed by the clipping node's own transform. The lambda borrows local
  // variables, so it must not be kept beyond this call.
  r.drawMasked(drawSubtree, [&] { r.visit(*stencil, world); }, clip.getAlphaThreshold(), clip.isInverted());
}

void aroundClippingRectangle(Renderer& r, Node& node, const Affine& world, const std::function<void()>& drawSubtree) {
  auto& clip = static_cast<ClippingRectangleNode&>(node);
  if (!clip.isClippingEnabled()) {
    drawSubtree();
    return;
  }
  r.pushClip(world.apply(clip.getClippingRegion()));
  if (!r.clipIsEmpty()) drawSubtree();
  // Pops even when the subtree was skipped, to match the push above.
  r.popClip();
}

}  // namespace

// The first three types fill only the draw slot, the clipping types only the wrapper around the
// subtree.
void registerEffectDrawers(DrawRegistry& registry) {
  registry.add<ParticleSystem>({drawParticles, {}});
  registry.add<MotionStreak>({drawStreak, {}});
  registry.add<ProgressTimer>({drawProgress, {}});
  registry.add<ClippingNode>({{}, aroundClipping});
  registry.add<ClippingRectangleNode>({{}, aroundClippingRectangle});
}

}  // namespace engine
