/*
 * Checks the strength, item, timer, equipment and material managers through the shared player
 * record that the state fixture holds. A test puts a record and, where needed, design tables in
 * place, calls a global manager, then reads the same record back to see what changed. Strength and
 * timer results also depend on the fixture's clock, which tests move by hand, so elapsed time is
 * exact to the second. The managers are globals, so a test sets the state it depends on before it
 * calls them.
 */
#include <gtest/gtest.h>

#include "app/datas/managers/EquipmentManager.h"
#include "app/datas/managers/Material.h"
#include "engine/io/Log.h"
#include "game/datas/StateFixture.h"

namespace {

using engine::Value;
using kx::strengthManager;

// Holds the helpers for strength tests. It writes no record by itself, which NoRecordSpendsNothing
// relies on; the other tests call start() first.
class StrengthTest : public kxtest::StateFixture {
 protected:
  // Setting curTime to the present clock makes the elapsed time zero, so whatever a test later
  // adds to clock_ is exactly the time the manager sees.
  void start(long long strength, long long restTime) {
    setRecord({{"strength", strength}, {"restTime", restTime}});
    strengthManager.curTime = clock_;
  }
  long long strength() { return engine::getInt(record(), "strength"); }
};

// Each row restarts from a new record, so rows don't build on each other. For 1801 s with a 600 s
// rest time, passing 600 gives one point and the remaining 1201 s hold two full periods, so 10
// becomes 13. The comparison is strict: 600 s gives nothing, 601 s gives one point.
TEST_F(StrengthTest, RegenerationByElapsedTime) {
  struct Case {
    long long strength, restTime, elapsed, expected;
  };
  const Case cases[] = {
      {10, 600, 600, 10},   // the period has not passed yet
      {10, 600, 601, 11},
      {10, 600, 1801, 13},  // one for passing 600 s, one for each further full 600 s
      {14, 600, 5000, 15},  // never above the cap
      {10, 100, 101, 11},   // the server's rest time counts for the first point
      {16, 600, 5000, 16},  // above the cap nothing regenerates
  };
  for (const auto& c : cases) {
    start(c.strength, c.restTime);
    clock_ += c.elapsed;
    // An amount of 0 grants nothing, so any change in strength comes from regeneration alone.
    strengthManager.recoverPower(0);
    EXPECT_EQ(strength(), c.expected) << c.strength << " after " << c.elapsed << " s";
  }
}

// A credit moves curTime to the present and puts restTime back to 600, so time left over isn't
// carried on. After 1801 s one second is left over; if it counted, another 600 s would already
// give the 14th point, but that point needs 601 s.
TEST_F(StrengthTest, ANewPeriodStartsInFullAtTheCredit) {
  start(10, 600);
  clock_ += 1801;
  strengthManager.recoverPower(0);
  EXPECT_EQ(strengthManager.curTime, clock_);
  EXPECT_EQ(engine::getInt(record(), "restTime"), 600);
  clock_ += 600;  // the 1 s already run before the credit was dropped
  strengthManager.recoverPower(0);
  EXPECT_EQ(strength(), 13);
  clock_ += 1;
  strengthManager.recoverPower(0);
  EXPECT_EQ(strength(), 14);
}

// No time passes between start() and the calls, so only the amounts matter. A grant may pass the
// regeneration cap of 15 (14 + 5 = 19), and spending may use the whole balance but not more; a
// refused spend leaves the record as it was.
TEST_F(StrengthTest, GrantsAndSpending) {
  start(14, 600);
  strengthManager.recoverPower(5);
  EXPECT_EQ(strength(), 19);

  start(2, 600);
  EXPECT_FALSE(strengthManager.isPowerEnugh(3));
  EXPECT_FALSE(strengthManager.subCurPower(3));
  EXPECT_EQ(strength(), 2);
  EXPECT_TRUE(strengthManager.subCurPower(2));
  EXPECT_EQ(strength(), 0);

  start(15, 250);
  // An old curTime makes it visible whether spending restarts the clock. Going from 15 to 14 must
  // restart it, or the time spent at the cap would count towards regeneration; restTime keeps its
  // 250.
  strengthManager.curTime = 5;
  EXPECT_TRUE(strengthManager.subCurPower(1));
  EXPECT_EQ(strength(), 14);
  EXPECT_EQ(strengthManager.curTime, clock_);  // leaving the cap starts the clock now
  EXPECT_EQ(engine::getInt(record(), "restTime"), 250);

  // Spending that stays at or above the cap leaves the clock alone.
  start(20, 600);
  strengthManager.curTime = 5;
  // 20 - 5 lands exactly on 15, which still counts as being at the cap, so curTime stays 5.
  EXPECT_TRUE(strengthManager.subCurPower(5));
  EXPECT_EQ(strengthManager.curTime, 5);
}

// Without a record even a cost of 0 isn't affordable, and a grant must not create a record.
TEST_F(StrengthTest, NoRecordSpendsNothing) {
  EXPECT_FALSE(strengthManager.subCurPower(1));
  EXPECT_FALSE(strengthManager.isPowerEnugh(0));
  strengthManager.recoverPower(3);
  EXPECT_EQ(kx::DataManager.baseData(), nullptr);
}

class ItemsTest : public kxtest::StateFixture {
 protected:
  void SetUp() override {
    StateFixture::SetUp();
    // Only ids 1 and 4 have design rows, one of each kind under test; id 99 is left out on purpose
    // to act as the unknown item.
    loadTable("buyitem", Value::array({{{"id", 1}, {"type", 1}}, {{"id", 4}, {"type", 4}}}));
    setRecord({{"itemList", Value::array()}});
  }
  const Value& items() { return record()["itemList"]; }
};

// Type 4 is held once with a time of 604800 s (7 days), and a second add leaves it unchanged. Type
// 1 stacks by count and has time 0. Entries keep the order in which they were first added.
TEST_F(ItemsTest, AddAndUseByItemKind) {
  engine::LogCapture capture;
  kx::buyItemManager.addItem(4);
  kx::buyItemManager.addItem(4);
  kx::buyItemManager.addItem(1);
  kx::buyItemManager.addItem(1);
  kx::buyItemManager.addItem(99);  // no design row: nothing happens
  EXPECT_TRUE(capture.hasLine("已存在"));
  EXPECT_EQ(items(), Value::parse(R"([{"itemId":4,"count":1,"time":604800},{"itemId":1,"count":2,"time":0}])"));
  EXPECT_TRUE(kx::buyItemManager.isItem(1));
  EXPECT_FALSE(kx::buyItemManager.isItem(99));

  kx::buyItemManager.useItem(4);  // the timed item is never used up
  kx::buyItemManager.useItem(1);
  EXPECT_EQ(items(), Value::parse(R"([{"itemId":4,"count":1,"time":604800},{"itemId":1,"count":1,"time":0}])"));
  // The count is 1 here, and after two more uses the entry is gone from the list, not left behind
  // with a count of zero or less.
  kx::buyItemManager.useItem(1);
  kx::buyItemManager.useItem(1);
  EXPECT_EQ(items(), Value::parse(R"([{"itemId":4,"count":1,"time":604800}])"));
}

// Days and hours are whole and cut down: 90000 s is 86400 + 3600, so one day and one hour, while
// 3599.9 s is still zero hours. A number held as a string gives the same text.
TEST_F(ItemsTest, TimeTexts) {
  const std::pair<Value, const char*> cases[] = {
      {604800, "剩余7天0小时"}, {90000, "剩余1天1小时"}, {"90000", "剩余1天1小时"},
      {3599.9, "剩余0天0小时"}, {0, "剩余0天0小时"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(kx::buyItemManager.showtime(seconds), text) << seconds;

  // The limit is inclusive: 600 s of age is enough, 599 s is not.
  EXPECT_TRUE(kx::timerManager.freshRestime(clock_ - 600));
  EXPECT_FALSE(kx::timerManager.freshRestime(clock_ - 599));
}

// Supplies design rows of types 1, 2 and 7 and five owned pieces. Several pieces share a design
// row, so uid tells pieces apart while equipId picks the row.
class EquipmentTest : public kxtest::StateFixture {
 protected:
  void SetUp() override {
    StateFixture::SetUp();
    loadTable("wz_equipment",
              Value::array({{{"id", 11}, {"type", 1}, {"quality", 2}, {"property", "1|2|3"}, {"value", "2|3|4"}},
                            {{"id", 21}, {"type", 2}, {"quality", 1}, {"property", "4|5|6"}, {"value", "0.1|0.333|1.5"}},
                            {{"id", 31}, {"type", 7}, {"quality", 1}, {"property", "1|2|3"}, {"value", "1|1|1"}}}));
    setRecord(Value::parse(R"({"energy":5,"emitterId":0,"armorId":0,"shoeId":0,"equipments":[
        {"uid":100,"equipId":11,"level":1,"star":0},{"uid":101,"equipId":11,"level":3,"star":1},
        {"uid":200,"equipId":21,"level":1,"star":0},{"uid":201,"equipId":21,"level":1,"star":0},
        {"uid":300,"equipId":31,"level":1,"star":0}]})"));
  }
  // Dereferences the optional directly, so check has_value() before calling.
  static std::vector<double> values(const std::optional<Value>& bonuses) {
    std::vector<double> out;
    for (const auto& b : *bonuses) out.push_back(engine::getNumber(b, "value"));
    return out;
  }
};

// The numbers for row 11 work out as value * (level + 3) plus star to the power of value: 2 * 6 +
// 1 = 13 at level 3. Row 21 gives value * level, so 0.333 * 2 = 0.666 becomes 0.67. Piece 200 is
// stored at level 1 but is asked for at 3 and 2, so the level argument counts, not the stored one.
TEST_F(EquipmentTest, BonusFormulaAndRounding) {
  struct Case {
    long long equipId, level, uid;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {11, 1, 100, {8, 12, 16}},
      {11, 3, 101, {13, 19, 25}},    // star 1 to any power is 1
      {11, 1, 999, {8, 12, 16}},     // a piece not owned counts star 0
      {21, 3, 200, {0.3, 1, 4.5}},  // 0.2+0.1 stays 0.3 despite binary noise; 0.999 is taken up; 0^1.5 is 0
      {21, 2, 200, {0.2, 0.67, 3}},
  };
  for (const auto& c : cases) {
    auto bonuses = kx::EquipmentManager.equipCarry(c.equipId, c.level, c.uid);
    ASSERT_TRUE(bonuses.has_value());
    std::vector<double> got = values(bonuses);
    ASSERT_EQ(got.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(got[i], c.expected[i]) << c.equipId << " level " << c.level;
  }
  auto bonuses = kx::EquipmentManager.equipCarry(11, 1, 100);
  EXPECT_EQ(engine::getString((*bonuses)[2], "property"), "3");
  // No design row has id 12, so there is no result at all, although uid 100 is owned.
  EXPECT_FALSE(kx::EquipmentManager.equipCarry(12, 1, 100).has_value());
}

// Slots hold uids, with 0 for empty, which is why isCarry(0) is true at the start. Replacing a
// carried piece changes the slot only; the old piece stays owned.
TEST_F(EquipmentTest, SlotsFollowTheRowType) {
  auto& em = kx::EquipmentManager;
  EXPECT_TRUE(em.isCarry(0));  // empty slots
  em.carryEquip(*em.getEquipmentData(200));
  em.carryEquip(*em.getEquipmentData(201));  // replaces the carried type-2 piece
  em.carryEquip(*em.getEquipmentData(300));  // type 7 has no slot
  EXPECT_EQ(em.carryList(), Value::parse(R"({"emitterId":0,"armorId":201,"shoeId":0})"));
  EXPECT_NE(em.getEquipmentData(200), nullptr);
  EXPECT_FALSE(em.isCarry(200));

  em.xiexiaEquip(*em.getEquipmentData(200));  // clears the slot although it holds 201
  EXPECT_EQ(engine::getInt(record(), "armorId"), 0);

  EXPECT_EQ(em.carryList({{"emitterId", 100}, {"armorId", 200}, {"shoeId", 0}}),
            Value::parse(R"({"emitterId":100,"armorId":200,"shoeId":0})"));
  // All three slot keys must be present, otherwise the carried set stays as it was.
  em.carryList({{"emitterId", 101}});  // incomplete: nothing copied
  EXPECT_EQ(engine::getInt(record(), "emitterId"), 100);
}

// Unknown uids change nothing: levelling 555 yields no value and breaking it up removes no piece,
// so five pieces become four only through uid 100. Energy stops at 0 when more is used than held,
// here 8 - 10.
TEST_F(EquipmentTest, OwnedPiecesAndEnergy) {
  auto& em = kx::EquipmentManager;
  EXPECT_EQ(em.upLevelEquipmentData(101), 4);
  EXPECT_FALSE(em.upLevelEquipmentData(555).has_value());
  em.fenjieEquipment(555);
  em.fenjieEquipment(100);
  EXPECT_EQ(em.getEquipmentData(100), nullptr);
  EXPECT_EQ(record()["equipments"].size(), 4u);
  em.addEquipment({{"uid", 400}, {"equipId", 11}, {"level", 1}, {"star", 2}});
  EXPECT_EQ(engine::getInt(*em.getEquipmentData(400), "star"), 2);

  em.addEnergy(3);
  EXPECT_EQ(engine::getInt(record(), "energy"), 8);
  em.useEnergy(10);
  EXPECT_EQ(engine::getInt(record(), "energy"), 0);
}

// Stacks merge by materialId, 2 + 3 = 5; an id not yet held is appended after the existing stacks.
TEST_F(EquipmentTest, MaterialStacksMerge) {
  struct Case {
    const char* before;
    Value stack;
    const char* after;
  };
  const Case cases[] = {
      {"[]", {{"materialId", 5}, {"count", 3}}, R"([{"materialId":5,"count":3}])"},
      {R"([{"materialId":5,"count":2}])", {{"materialId", 5}, {"count", 3}}, R"([{"materialId":5,"count":5}])"},
      {R"([{"materialId":4,"count":2}])", {{"materialId", 5}, {"count", 3}},
       R"([{"materialId":4,"count":2},{"materialId":5,"count":3}])"},
  };
  for (const auto& c : cases) {
    record()["materials"] = Value::parse(c.before);
    kx::Material.addMaterial(c.stack);
    EXPECT_EQ(record()["materials"], Value::parse(c.after)) << c.before;
  }
}

}  // namespace
