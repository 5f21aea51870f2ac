/*
 * Turns an XML property list into a ParticleConfig and simulates the particles it describes.
 * create() reads the file through readConfig() and still builds a system, an inactive one, if
 * reading fails. While the node is running, the ticker calls step(), which first ages, moves and
 * blends the living particles, then emits new ones through emitOne(), and last removes the node if
 * asked to. Random draws come from the node's own generator, so their order decides how a seeded
 * effect looks.
 */
#include "engine/anim/ParticleSystem.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/base/Director.h"
#include "engine/base/TextureCache.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Log.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// The top-level dictionary of a property list as key -> text (numbers and strings as written,
// booleans as "true"/"false"). Nested containers are skipped.
bool readFlatDict(const std::string& xml, std::map<std::string, std::string>& out, std::string& error) {
  pugi::xml_document doc;
  pugi::xml_parse_result ok = doc.load_buffer(xml.data(), xml.size());
  if (!ok) {
    error = std::string("not XML: ") + ok.description();
    return false;
  }
  pugi::xml_node dict = doc.child("plist").child("dict");
  if (!dict) {
    error = "no <plist><dict>";
    return false;
  }
  for (pugi::xml_node n = dict.first_child(); n; n = n.next_sibling()) {
    if (n.type() != pugi::node_element || std::string(n.name()) != "key") continue;
    // The value is the next element after the key, whatever other nodes lie between. A dict or
    // array there matches no kind and is passed over whole; a repeated key keeps the last value
    // stored.
    pugi::xml_node v = n.next_sibling();
    while (v && v.type() != pugi::node_element) v = v.next_sibling();
    if (!v) break;
    std::string kind = v.name();
    if (kind == "true" || kind == "false") out[n.text().get()] = kind;
    else if (kind == "real" || kind == "integer" || kind == "string") out[n.text().get()] = v.text().get();
    n = v;
  }
  return true;
}

// Keeps the trailing slash so a file name can be appended directly: "fx/fire.plist" gives "fx/",
// and a bare name gives an empty string.
std::string directoryOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

bool ParticleSystem::readConfig(const std::string& plistPath, ParticleConfig& c, std::string& error) {
  FileUtils& fu = FileUtils::instance();
  if (!fu.isFileExist(plistPath)) {
    error = "not found";
    return false;
  }
  std::optional<std::string> text = fu.getStringFromFile(plistPath);
  if (!text) {
    error = "unreadable";
    return false;
  }
  std::map<std::string, std::string> kv;
  if (!readFlatDict(*text, kv, error)) return false;
  // Leaves the field as it was when the key is missing, no number can be parsed or the value is
  // not finite; trailing text is ignored, so "12px" reads as 12.
  auto num = [&](const char* key, float& field) {
    auto it = kv.find(key);
    if (it == kv.end()) return;
    char* end = nullptr;
    float v = std::strtof(it->second.c_str(), &end);
    if (end != it->second.c_str() && std::isfinite(v)) field = v;
  };
  float maxParticles = 0;
  num("maxParticles", maxParticles);
  // Clamped while still a float, so the cast to int cannot overflow and the constructor reserves
  // room for at most 100000 particles from a file.
  c.maxParticles = static_cast<int>(std::clamp(maxParticles, 0.0f, 100000.0f));
  num("duration", c.duration);
  num("emissionRate", c.emissionRate);
  num("life", c.life);
  num("lifeVariance", c.lifeVariance);
  num("speed", c.speed);
  num("speedVariance", c.speedVariance);
  num("angle", c.angle);
  num("angleVariance", c.angleVariance);
  num("gravityX", c.gravity.x);
  num("gravityY", c.gravity.y);
  num("startSize", c.startSize);
  num("startSizeVariance", c.startSizeVariance);
  num("endSize", c.endSize);
  num("endSizeVariance", c.endSizeVariance);
  num("startSpin", c.startSpin);
  num("startSpinVariance", c.startSpinVariance);
  num("endSpin", c.endSpin);
  num("endSpinVariance", c.endSpinVariance);
  static const char* const kChannels[4] = {"Red", "Green", "Blue", "Alpha"};
  for (int i = 0; i < 4; ++i) {
    num(("startColor" + std::string(kChannels[i])).c_str(), c.startColor[i]);
    num(("startColorVariance" + std::string(kChannels[i])).c_str(), c.startColorVariance[i]);
    num(("endColor" + std::string(kChannels[i])).c_str(), c.endColor[i]);
    num(("endColorVariance" + std::string(kChannels[i])).c_str(), c.endColorVariance[i]);
  }
  auto tex = kv.find("textureFileName");
  if (tex != kv.end() && !tex->second.empty()) {
    std::string beside = directoryOf(plistPath) + tex->second;
    // An image beside the property list wins; otherwise the name is kept as written.
    c.textureFileName = fu.isFileExist(beside) ? beside : tex->second;
  }
  return true;
}

ParticleSystem::ParticleSystem(ParticleConfig config) : config_(std::move(config)) {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  random_.seed(Director::instance().random()());
  if (!config_.textureFileName.empty()) texture_ = TextureCache::instance().addImage(config_.textureFileName);
  // With no room for particles the system starts inactive, so isFinished() holds at once.
  if (config_.maxParticles <= 0) active_ = false;
  else particles_.reserve(static_cast<size_t>(config_.maxParticles));
}

std::shared_ptr<ParticleSystem> ParticleSystem::create(const std::string& plistPath) {
  ParticleConfig config;
  std::string error;
  if (!readConfig(plistPath, config, error)) {
    Log::error("particle file " + plistPath + ": " + error);
    config = ParticleConfig{};
    config.maxParticles = 0;
  }
  auto ps = std::make_shared<ParticleSystem>(std::move(config));
  return ps;
}

float ParticleSystem::randomMinus1To1() {
  return static_cast<float>(random_() - random_.min()) / static_cast<float>(random_.max() - random_.min()) * 2.0f -
         1.0f;
}

// Draws one particle's start and end values, each a base plus its variance times a number in
// -1..1. A lifetime drawn at or below zero adds nothing, though step() has already spent the
// emission on it.
void ParticleSystem::emitOne() {
  const ParticleConfig& c = config_;
  Particle p;
  p.life = std::max(0.0f, c.life + c.lifeVariance * randomMinus1To1());
  if (p.life <= 0) return;
  float angle = (c.angle + c.angleVariance * randomMinus1To1()) * kPi / 180.0f;
  float speed = c.speed + c.speedVariance * randomMinus1To1();
  p.velocity = Vec2(std::cos(angle) * speed, std::sin(angle) * speed);
  float s0 = std::max(0.0f, c.startSize + c.startSizeVariance * randomMinus1To1());
  float s1 = c.endSize < 0 ? s0 : std::max(0.0f, c.endSize + c.endSizeVariance * randomMinus1To1());
  p.size0 = s0;
  p.size1 = s1;
  p.spin0 = c.startSpin + c.startSpinVariance * randomMinus1To1();
  p.spin1 = c.endSpin + c.endSpinVariance * randomMinus1To1();
  for (int i = 0; i < 4; ++i) {
    p.color0[i] = std::clamp(c.startColor[i] + c.startColorVariance[i] * randomMinus1To1(), 0.0f, 255.0f);
    p.color1[i] = std::clamp(c.endColor[i] + c.endColorVariance[i] * randomMinus1To1(), 0.0f, 255.0f);
  }
  p.size = s0;
  p.rotation = p.spin0;
  p.color = Color4B(static_cast<uint8_t>(p.color0[0]), static_cast<uint8_t>(p.color0[1]),
                    static_cast<uint8_t>(p.color0[2]), static_cast<uint8_t>(p.color0[3]));
  particles_.push_back(p);
}

void ParticleSystem::step(float dt) {
  // Age and move the living.
  size_t kept = 0;
  // Survivors are shifted down over the dead in place, which keeps their order; the resize below
  // cuts off the leftover tail.
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.life) continue;
    p.velocity += config_.gravity * dt;
    p.position += p.velocity * dt;
    float t = p.age / p.life;
    p.size = p.size0 + (p.size1 - p.size0) * t;
    p.rotation = p.spin0 + (p.spin1 - p.spin0) * t;
    uint8_t ch[4];
    for (int k = 0; k < 4; ++k) ch[k] = static_cast<uint8_t>(std::lround(p.color0[k] + (p.color1[k] - p.color0[k]) * t));
    p.color = Color4B(ch[0], ch[1], ch[2], ch[3]);
    if (kept != i) particles_[kept] = p;
    ++kept;
  }
  particles_.resize(kept);

  // Emit.
  if (active_) {
    float rate = config_.emissionRate > 0 ? config_.emissionRate
                 : config_.life > 0      ? static_cast<float>(config_.maxParticles) / config_.life
                                         : 0.0f;
    // The fraction left over carries to the next step: 100 particles with a life of 2 give 50 a
    // second, or 0.83 a step, so the first step emits none and the second emits one. The cap
    // bounds the loop below when the rate or dt is large.
    emitCounter_ = std::min(emitCounter_ + rate * dt, static_cast<float>(config_.maxParticles) + 1.0f);
    while (emitCounter_ >= 1.0f) {
      emitCounter_ -= 1.0f;
      if (static_cast<int>(particles_.size()) < config_.maxParticles) emitOne();
    }
    elapsed_ += dt;
    // The small tolerance keeps rounding in the summed steps from adding an extra one. A duration
    // of 0 still emits during one step, and a negative one never runs out.
    if (config_.duration >= 0 && elapsed_ + 1e-6 >= config_.duration) active_ = false;
  }

  if (autoRemove_ && isFinished() && getParent()) removeFromParent();
}

void ParticleSystem::onEnter() {
  std::weak_ptr<Node> weak = weak_from_this();
  ticker_.start([this, weak](float) {
    // The lock keeps the node alive until step() returns, even when auto-removal there drops its
    // parent's hold on it.
    std::shared_ptr<Node> keep = weak.lock();
    if (keep) step(static_cast<float>(Director::kFrameSeconds));
  });
}

void ParticleSystem::onExit() { ticker_.stop(); }

}  // namespace engine
