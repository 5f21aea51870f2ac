// A seeded fight of a few hundred bullets a kind, crowded enough to fill leaves, with a bomb that
// overflows the pool: every hit test's answer and every kind's list size, frame by frame, must match the
// trace in data/recorded_fight.txt. MORV_RECORD_FIGHT=<file> writes the trace instead.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/combat/bullets/BulletFixture.h"

namespace kxtest {
namespace {

using engine::Vec2;

// fight plays the whole battle and returns its trace as text; the test then compares that text or
// writes it out.
class RecordedFightTest : public BulletFixture {
 protected:
  void SetUp() override {
    kx::BulletLayer::getInstance();  // so that the layer set up is a fresh one with the full pool
    BulletFixture::SetUp();
  }

  // The shots are not resized as place would do, so they keep the size that createOneBullet2 gives
  // them.
  static kx::BulletDataPtr shooter(int type, double speed, double atk, const char* icon) {
    auto data = table(1, type, speed, atk);
    data->icon = icon;
    return data;
  }

  std::string fight() {
    layer_->startSchedule();
    std::mt19937 rng(2026);
    // Whole numbers from lo to hi, both included. The standard fixes the generator's numbers for a
    // seed, while a distribution's results can differ between libraries. A call uses up one
    // number, so adding or dropping one changes the rest of the fight.
    auto pick = [&](int lo, int hi) { return static_cast<float>(lo + static_cast<int>(rng() % (hi - lo + 1))); };
    auto hero = shooter(1, 2250, 10, "res/ziyuan/zhujuezidan/chaifen_zidan1.png");
    auto pet = shooter(2, 1800, 6, "res/ziyuan/zhujuezidan/chongwuzidan1.png");
    auto straight = shooter(5, 700, 30, "res/ziyuan/zhujuezidan/chongwuzidan4.png");
    auto aimed = shooter(38, 500, 45, "res/ziyuan/zhujuezidan/chongwuzidan2.png");

    std::ostringstream trace;
    char line[160];
    for (int f = 0; f < 150; ++f) {
      // The hero moves up by 7 a frame between 260 and 379, then starts again from below: frame 20
      // gives 320 + 20 - 60 = 280.
      const float heroY = 320 + static_cast<float>((f * 7) % 120) - 60;
      for (int i = 0; i < 30; ++i) {
        layer_->createOneBullet2("HERO_BULLET", hero, Vec2(170, heroY + pick(-40, 40)), 0, 0, std::nullopt);
      }
      for (int i = 0; i < 8; ++i) {
        layer_->createOneBullet2("PET_BULLET", pet, Vec2(140, heroY + pick(-60, 60)), pick(1200, 1800),
                                 pick(-300, 300), std::nullopt);
      }
      for (int i = 0; i < 12; ++i) {
        // Four of the twelve are aimed; the straight ones draw no number for their vertical speed.
        const bool isAimed = i % 3 == 0;
        layer_->createOneBullet2("MONSTER_BULLET", isAimed ? aimed : straight, Vec2(pick(500, 900), pick(40, 600)),
                                 -pick(300, 700), isAimed ? pick(-200, 200) : 0, std::nullopt);
      }
      // Moves and files the new shots, so the hit tests below already see them.
      frame();
      if (f == 100) {
        // A bomb: every monster bullet goes at once, far more than the pool keeps.
        for (const auto& bullet : std::vector(layer_->monsterBulletList)) bullet->setDead();
      }

      for (int m = 0; m < 24; ++m) {
        // The targets wander over x 520 to 919 and y 40 to 599: m = 2 in frame 10 stands at 520 +
        // 136 = 656 and 40 + 244 = 284. Hits remove bullets, so the order of targets and kinds is
        // part of the recording.
        const float cx = 520 + static_cast<float>((m * 53 + f * 3) % 400);
        const float cy = 40 + static_cast<float>((m * 97 + f * 5) % 560);
        const std::vector<kx::CollisionRect> rects = {
            {cx, cy, 80, 40}, {cx - 20, cy + 30, 40, 30}, {cx + 20, cy - 30, 40, 30}};
        for (const char* kind : {"HERO_BULLET", "PET_BULLET"}) {
          kx::CollisionResult r = layer_->isCollision(rects, kind);
          // A miss writes no line here, but it still shows in the list sizes at the end of the
          // frame.
          if (!r.hit) continue;
          std::snprintf(line, sizeof line, "%d %d %s %d %.3f %.3f\n", f, m, kind, r.hasExtra ? 1 : 0,
                        r.position.x, r.position.y);
          trace << line;
        }
      }
      const std::vector<kx::CollisionRect> heroRects = {
          {150, heroY, 90, 40}, {130, heroY + 30, 40, 20}, {170, heroY - 30, 40, 20}};
      kx::CollisionResult r = layer_->isCollision(heroRects, "MONSTER_BULLET");
      // Written on a miss as well, so a frame has at least this line. After the bar come the hero,
      // pet and monster lists, the pool and the layer's children.
      std::snprintf(line, sizeof line, "%d hero %d %d %.1f | %zu %zu %zu %zu %zu\n", f, r.hit ? 1 : 0,
                    r.hasExtra ? 1 : 0, r.atk, layer_->bulletList.size(), layer_->petBulletList.size(),
                    layer_->monsterBulletList.size(), layer_->bulletPool->size(), layer_->getChildrenCount());
      trace << line;
    }
    return trace.str();
  }
};

TEST_F(RecordedFightTest, HitTestsMatchTheRecordingFrameByFrame) {
  const std::string trace = fight();
  if (const char* out = std::getenv("MORV_RECORD_FIGHT")) {
    std::ofstream(out) << trace;
    // Skipping ends the test here, so a recording run is not reported as a pass.
    GTEST_SKIP() << "trace written to " << out;
  }
  std::ifstream in(std::string(MORV_SOURCE_DIR) + "/tests/game/combat/bullets/data/recorded_fight.txt");
  ASSERT_TRUE(in) << "recording missing";
  std::istringstream got(trace);
  std::string want, have;
  int n = 0;
  while (std::getline(in, want)) {
    ++n;
    ASSERT_TRUE(std::getline(got, have)) << "trace ends early at line " << n;
    ASSERT_EQ(have, want) << "line " << n;
  }
  // The loop ends with the recording, so lines left over in the trace have to be looked for
  // separately.
  EXPECT_FALSE(std::getline(got, have)) << "trace runs past the recording";
  // The hero lines alone make 150, so a recording this long must also hold hits on the targets.
  EXPECT_GT(n, 500);
}

}  // namespace
}  // namespace kxtest
