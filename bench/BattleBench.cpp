// One bullet-layer frame of a busy battle: cull, step and quadtree refill of every bullet, then
// the run controller's hit tests (hero and pet bullets against every monster, monster bullets
// against the hero), and the shots that replace the bullets removed. Swept over the number of
// bullets and of monsters.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "app/combat/BulletLayer.h"
#include "app/datas/MyConfig.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/io/FileUtils.h"

namespace {

using engine::Vec2;

struct Field {
  std::shared_ptr<engine::Scene> scene;
  std::shared_ptr<kx::BulletLayer> layer;
  kx::BulletDataPtr hero, pet, monster;
  std::vector<std::vector<kx::CollisionRect>> monsters;
  std::vector<kx::CollisionRect> heroRects;
  std::mt19937 rng{7};

  static kx::BulletDataPtr table(int id, int type, double speed, const char* icon) {
    auto data = std::make_shared<kx::BulletData>();
    data->id = id;
    data->type = type;
    data->speed = speed;
    data->atk = 10;
    data->icon = icon;
    return data;
  }

  Field(int monsterCount) {
    engine::FileUtils::instance().setRoot(MORV_SOURCE_DIR);
    engine::Director::instance().reset();
    scene = engine::Scene::create("bench");
    engine::Director::instance().runWithScene(scene);
    kx::Config.allMonsterSpeed = 1;
    layer = kx::BulletLayer::getInstance(true);
    scene->addChild(layer, 5);
    hero = table(1, 1, 2250, "res/ziyuan/zhujuezidan/chaifen_zidan1.png");
    pet = table(1, 2, 2250, "res/ziyuan/zhujuezidan/chongwuzidan1.png");
    monster = table(2, 38, 700, "res/ziyuan/zhujuezidan/chongwuzidan4.png");
    std::uniform_real_distribution<float> x(480, 900), y(60, 580);
    for (int m = 0; m < monsterCount; ++m) {
      float cx = x(rng), cy = y(rng);
      monsters.push_back({{cx, cy, 80, 40}, {cx - 20, cy + 30, 40, 30}, {cx + 20, cy - 30, 40, 30}});
    }
    heroRects = {{150, 320, 90, 40}, {130, 350, 40, 20}, {170, 290, 40, 20}};
  }

  // Tops each kind up to its share of `total` (hero half, pets a fifth, monsters the rest).
  void fill(size_t total) {
    std::uniform_real_distribution<float> heroX(150, 940), anyX(20, 940), bandY(200, 440), anyY(10, 630);
    auto top = [&](kx::BulletLayer::BulletList& list, size_t want, const std::string& kind,
                   const kx::BulletDataPtr& data, bool band, Vec2 v) {
      while (list.size() < want) {
        Vec2 p(band ? heroX(rng) : anyX(rng), band ? bandY(rng) : anyY(rng));
        layer->createOneBullet2(kind, data, p, v.x, v.y, std::nullopt);
      }
    };
    top(layer->bulletList, total / 2, "HERO_BULLET", hero, true, {});
    top(layer->petBulletList, total / 5, "PET_BULLET", pet, true, {});
    top(layer->monsterBulletList, total - total / 2 - total / 5, "MONSTER_BULLET", monster, false, {-700, 30});
  }

  ~Field() {
    layer->clearLayer();
    layer.reset();
    scene.reset();
    engine::Director::instance().reset();
  }
};

void BM_BulletLayerFrame(benchmark::State& state) {
  const size_t bullets = static_cast<size_t>(state.range(0));
  Field field(static_cast<int>(state.range(1)));
  field.fill(bullets);
  size_t hits = 0;
  for (auto _ : state) {
    field.layer->update(1.0f / 60);
    for (const auto& rects : field.monsters) {
      hits += field.layer->isCollision(rects, "HERO_BULLET").hit;
      hits += field.layer->isCollision(rects, "PET_BULLET").hit;
    }
    hits += field.layer->isCollision(field.heroRects, "MONSTER_BULLET").hit;
    field.fill(bullets);
  }
  benchmark::DoNotOptimize(hits);
  state.counters["bullets"] = static_cast<double>(bullets);
  state.counters["hits/frame"] = benchmark::Counter(static_cast<double>(hits) / state.iterations());
}

BENCHMARK(BM_BulletLayerFrame)
    ->ArgsProduct({{100, 500, 2000}, {10, 50}})
    ->ArgNames({"bullets", "monsters"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
