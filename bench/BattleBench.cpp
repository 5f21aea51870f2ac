// The bullet layer's steady state in a crowded fight: N hero and N monster bullets and a hundred
// monsters. Each frame culls, steps and files every bullet into the three quadtrees, runs every
// hit test of the run controller (hero and pet bullets against each monster, monster bullets
// against the hero), tops the kinds up again with new shots for those removed, and releases
// the removed bullets as the director does at the end of a frame.
//
// Beside the frame time it reports, for the same frame and the same rectangles, the hit tests
// through a quadtree (filing included) and by testing all pairs, and the heap allocations per
// frame and per bullet made.
#include <benchmark/benchmark.h>

#include <time.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include "app/combat/BulletLayer.h"
#include "app/datas/MyConfig.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/io/FileUtils.h"

namespace {
std::atomic<size_t> gAllocations{0};
}  // namespace

// Counts every allocation of the program; the pairs below free what it takes.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using engine::Vec2;
// This thread's CPU time: the machine the figures come from is shared, and wall time would
// count the time other programs run.
struct Clock {
  using time_point = double;
  static double now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  }
};

double secondsSince(double start) { return Clock::now() - start; }

struct Field {
  std::shared_ptr<engine::Scene> scene;
  std::shared_ptr<kx::BulletLayer> layer;
  kx::BulletDataPtr hero, pet, monster;
  std::vector<std::vector<kx::CollisionRect>> monsters;
  std::vector<kx::CollisionRect> heroRects;
  std::mt19937 rng{7};
  bool moving;
  bool spread = false;  // new shots anywhere on the screen, not from the guns

  static kx::BulletDataPtr table(int id, int type, double speed, const char* icon) {
    auto data = std::make_shared<kx::BulletData>();
    data->id = id;
    data->type = type;
    data->speed = speed;
    data->atk = 10;
    data->icon = icon;
    return data;
  }

  // Still bullets (speed 0, kept clear of every target) when not `moving`. `poolCapacity` 0 is
  // the layer of every battle after the first; the first battle's has a smaller pool.
  Field(int monsterCount, bool moving = true, size_t poolCapacity = 0) : moving(moving) {
    engine::FileUtils::instance().setRoot(MORV_SOURCE_DIR);
    engine::Director::instance().reset();
    scene = engine::Scene::create("bench");
    engine::Director::instance().runWithScene(scene);
    kx::Config.allMonsterSpeed = 1;
    layer = poolCapacity ? std::make_shared<kx::BulletLayer>(poolCapacity) : kx::BulletLayer::getInstance(true);
    scene->addChild(layer, 5);
    hero = table(1, 1, moving ? 2250 : 0, "res/ziyuan/zhujuezidan/chaifen_zidan1.png");
    pet = table(1, 2, 2250, "res/ziyuan/zhujuezidan/chongwuzidan1.png");
    monster = table(2, 5, moving ? 700 : 0, "res/ziyuan/zhujuezidan/chongwuzidan4.png");
    std::uniform_real_distribution<float> x(480, 900), y(60, 580);
    for (int m = 0; m < monsterCount; ++m) {
      float cx = x(rng), cy = y(rng);
      monsters.push_back({{cx, cy, 80, 40}, {cx - 20, cy + 30, 40, 30}, {cx + 20, cy - 30, 40, 30}});
    }
    heroRects = {{150, 320, 90, 40}, {130, 350, 40, 20}, {170, 290, 40, 20}};
  }

  // Tops hero and monster bullets up to `perKind` each, as shots: hero bullets leave the hero's
  // guns, monster bullets a monster. Returns how many were made.
  size_t fill(size_t perKind) {
    size_t made = 0;
    std::uniform_real_distribution<float> muzzleX(150, 200), bandY(200, 440), stillX(250, 400), stillY(0, 640),
        screenX(0, 960);
    std::uniform_int_distribution<size_t> shooter(0, monsters.size() - 1);
    while (layer->bulletList.size() < perKind) {
      Vec2 p = spread   ? Vec2(screenX(rng), stillY(rng))
               : moving ? Vec2(muzzleX(rng), bandY(rng))
                        : Vec2(stillX(rng), stillY(rng));
      layer->createOneBullet2("HERO_BULLET", hero, p, 0, 0, std::nullopt);
      ++made;
    }
    while (layer->monsterBulletList.size() < perKind) {
      const kx::CollisionRect& body = monsters[shooter(rng)].front();
      Vec2 p = spread   ? Vec2(screenX(rng), stillY(rng))
               : moving ? Vec2(body.x - body.width / 2, body.y)
                        : Vec2(stillX(rng), stillY(rng));
      layer->createOneBullet2("MONSTER_BULLET", monster, p, 0, 0, std::nullopt);
      ++made;
    }
    return made;
  }

  // The frame's hit tests without removing anything: how many target sets are hit.
  template <class Hit>
  size_t countHitTargets(Hit&& hit, const std::vector<kx::CollisionRect>& heroBullets,
                         const std::vector<kx::CollisionRect>& monsterBullets) const {
    size_t n = 0;
    for (const auto& rects : monsters) n += hit(rects, heroBullets);
    n += hit(heroRects, monsterBullets);
    return n;
  }

  ~Field() {
    layer->clearLayer();
    layer.reset();
    scene.reset();
    engine::Director::instance().reset();
  }
};

bool bruteHit(const std::vector<kx::CollisionRect>& rects, const std::vector<kx::CollisionRect>& bullets) {
  bool hit = false;
  for (const auto& target : rects)
    for (const auto& bullet : bullets) hit |= kx::checkCollsion(bullet, target);
  return hit;
}

void copyRects(const kx::BulletLayer::BulletList& list, std::vector<kx::CollisionRect>& out) {
  out.clear();
  for (const auto& bullet : list) out.push_back(bullet->rect);
}

enum Layout { kFromTheGuns, kSpreadOverTheScreen, kFirstBattle };

void BM_BattleCrowded(benchmark::State& state) {
  const size_t perKind = static_cast<size_t>(state.range(0));
  const auto layout = static_cast<Layout>(state.range(1));
  Field field(100, true, layout == kFirstBattle ? kx::BulletLayer::kFirstPoolCapacity : 0);
  field.spread = layout == kSpreadOverTheScreen;
  field.fill(perKind);
  for (int warm = 0; warm < 150; ++warm) {
    field.layer->update(1.0f / 60);
    for (const auto& rects : field.monsters) field.layer->isCollision(rects, "HERO_BULLET");
    field.layer->isCollision(field.heroRects, "MONSTER_BULLET");
    field.fill(perKind);
    engine::Director::instance().drainReleasePool();
  }

  // The same quadtree layout the layer uses, one per kind, for the side-by-side count.
  auto makeTree = [] {
    auto tree = kx::QuadTree::create(0, 0, kx::BulletLayer::kScreenWidth, kx::BulletLayer::kScreenHeight);
    for (int level = 0; level < 3; ++level) tree->subdivide();
    return tree;
  };
  auto heroTree = makeTree(), monsterTree = makeTree();
  std::vector<kx::CollisionRect> heroBullets, monsterBullets;

  double treeSeconds = 0, bruteSeconds = 0, updateSeconds = 0, hitSeconds = 0, fillSeconds = 0;
  size_t made = 0, allocations = 0, hits = 0, mismatches = 0;
  for (auto _ : state) {
    const size_t before = gAllocations.load(std::memory_order_relaxed);
    Clock::time_point start = Clock::now();
    field.layer->update(1.0f / 60);
    double frame = secondsSince(start);

    // Not part of the frame: the same hit tests over the same rectangles (copied as the layer
    // files them), through freshly filed trees and over all pairs.
    const size_t paused = gAllocations.load(std::memory_order_relaxed);
    copyRects(field.layer->bulletList, heroBullets);
    copyRects(field.layer->monsterBulletList, monsterBullets);
    Clock::time_point side = Clock::now();
    heroTree->removeAllObjects();
    monsterTree->removeAllObjects();
    heroTree->addObjects(heroBullets.data(), heroBullets.size());
    monsterTree->addObjects(monsterBullets.data(), monsterBullets.size());
    size_t byTree = field.countHitTargets([&](const auto& rects, const auto& list) {
      const auto& tree = &list == &heroBullets ? heroTree : monsterTree;
      bool hit = false;
      for (const auto& target : rects) tree->forEachOverlapping(target, [&](kx::QuadTree::Object) { hit = true; });
      return hit;
    }, heroBullets, monsterBullets);
    treeSeconds += secondsSince(side);
    side = Clock::now();
    size_t byPairs = field.countHitTargets(bruteHit, heroBullets, monsterBullets);
    bruteSeconds += secondsSince(side);
    mismatches += byTree != byPairs;
    const size_t sideAllocations = gAllocations.load(std::memory_order_relaxed) - paused;

    start = Clock::now();
    for (const auto& rects : field.monsters) {
      hits += field.layer->isCollision(rects, "HERO_BULLET").hit;
      hits += field.layer->isCollision(rects, "PET_BULLET").hit;
    }
    hits += field.layer->isCollision(field.heroRects, "MONSTER_BULLET").hit;
    const double hitTests = secondsSince(start);
    start = Clock::now();
    made += field.fill(perKind);
    // The frame ends as the director's does: the nodes it removed are released.
    engine::Director::instance().drainReleasePool();
    const double filling = secondsSince(start);
    updateSeconds += frame;
    hitSeconds += hitTests;
    fillSeconds += filling;
    frame += hitTests + filling;
    allocations += gAllocations.load(std::memory_order_relaxed) - before - sideAllocations;
    state.SetIterationTime(frame);
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["bullets"] = static_cast<double>(2 * perKind);
  state.counters["made/frame"] = static_cast<double>(made) / frames;
  state.counters["hits/frame"] = static_cast<double>(hits) / frames;
  state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
  state.counters["allocs/made"] = made ? static_cast<double>(allocations) / static_cast<double>(made) : 0;
  // Where the frame goes: the update (cull, step, filing), the hit tests, the new shots.
  state.counters["update_us"] = updateSeconds * 1e6 / frames;
  state.counters["hits_us"] = hitSeconds * 1e6 / frames;
  state.counters["shots_us"] = fillSeconds * 1e6 / frames;
  state.counters["tree_x_faster"] = treeSeconds > 0 ? bruteSeconds / treeSeconds : 0;
  state.counters["tree_vs_pairs_differ"] = static_cast<double>(mismatches);
  // The frame's cost per bullet, against that of 2000 a kind (the row run before).
  static double perBulletAt2000 = 0;
  const double perBullet = (updateSeconds + hitSeconds + fillSeconds) * 1e6 / frames / static_cast<double>(2 * perKind);
  state.counters["us/bullet"] = perBullet;
  if (layout == kFromTheGuns && perKind == 2000) perBulletAt2000 = perBullet;
  if (layout == kFromTheGuns && perKind == 10000 && perBulletAt2000 > 0)
    state.counters["x_cost_at_2000"] = perBullet / perBulletAt2000;
  if (layout == kFirstBattle)
    state.SetLabel("first battle's pool: goal allocs/made <= 2");
  else if (layout == kSpreadOverTheScreen)
    state.SetLabel("spread over the screen: goal tree_x_faster >= 5");
  else if (perKind == 5000)
    state.SetLabel("goals: <= 2 ms, tree_x_faster >= 5, allocs/made <= 2");
  else if (perKind == 10000)
    state.SetLabel("goal: x_cost_at_2000 (us/bullet against 2000 a kind) <= 1.25");
  else
    state.SetLabel("growth");
}

BENCHMARK(BM_BattleCrowded)
    ->Args({500, kFromTheGuns})
    ->Args({2000, kFromTheGuns})
    ->Args({5000, kFromTheGuns})
    ->Args({10000, kFromTheGuns})
    ->Args({5000, kSpreadOverTheScreen})
    ->Args({5000, kFirstBattle})
    ->ArgNames({"per_kind", "layout"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Bullets that neither move nor hit: a bullet that lives on costs no allocation.
void BM_BattleStill(benchmark::State& state) {
  const size_t perKind = static_cast<size_t>(state.range(0));
  Field field(100, false);
  field.fill(perKind);
  field.layer->update(1.0f / 60);
  size_t allocations = 0, hits = 0;
  for (auto _ : state) {
    const size_t before = gAllocations.load(std::memory_order_relaxed);
    field.layer->update(1.0f / 60);
    for (const auto& rects : field.monsters) hits += field.layer->isCollision(rects, "HERO_BULLET").hit;
    hits += field.layer->isCollision(field.heroRects, "MONSTER_BULLET").hit;
    field.fill(perKind);
    engine::Director::instance().drainReleasePool();
    allocations += gAllocations.load(std::memory_order_relaxed) - before;
  }
  benchmark::DoNotOptimize(hits);
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.SetLabel("goal: allocs/frame 0");
}
BENCHMARK(BM_BattleStill)->Arg(5000)->ArgName("per_kind")->Unit(benchmark::kMicrosecond);

}  // namespace
