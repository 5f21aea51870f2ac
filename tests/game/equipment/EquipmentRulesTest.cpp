// Upgrade prices by level bands, decomposition yields, the bonus record and figure texts.
#include <gtest/gtest.h>

#include <limits>

#include "app/datas/DataManager.h"
#include "app/datas/managers/EquipmentManager.h"
#include "app/equipment/EquipmentRules.h"
#include "game/datas/StateFixture.h"

namespace {

using engine::Value;

// Two bands: the first covers 2 levels with factor 10, the second the next 3 levels with factor
// 20, so levels from 6 on lie beyond both.
const Value kBands = Value::parse(R"({"span":"2|3","spanPra":"10|20","goldBase":100,"energyBase":5})");

TEST(EquipmentRulesTest, PricesFollowTheBandsAndOneTermBeyondThem) {
  // Gold and energy share one level term and differ only in their base. At level 3 the term is 60,
  // giving 100 + 60 = 160 gold and 5 + 60 = 65 energy. A change to the bands must therefore move
  // both lists by the same amounts.
  const double gold[] = {110, 120, 160, 200, 240, 260, 280, 320, 400};
  const double energy[] = {15, 25, 65, 105, 145, 165, 185, 225, 305};
  for (int level = 1; level <= 9; ++level) {
    const auto [g, e] = kx::upgradePrice(kBands, level);
    EXPECT_DOUBLE_EQ(g, gold[level - 1]) << level;
    EXPECT_DOUBLE_EQ(e, energy[level - 1]) << level;
  }
  // Below level 1 the price is zero altogether; not even the bases are charged.
  EXPECT_EQ(kx::upgradePrice(kBands, 0), std::make_pair(0.0, 0.0));
  EXPECT_EQ(kx::upgradePrice(kBands, -3), std::make_pair(0.0, 0.0));
}

TEST(EquipmentRulesTest, OddBandTexts) {
  struct Case {
    const char* row;
    long long level;
    double gold;
  };
  // Only the gold half is compared, so the rows need no energyBase. Bands may be text or plain
  // numbers, and a level past a single band still pays its factor: level 4 over a band of 3 costs
  // 100 + 4 × 10 = 140.
  const Case cases[] = {
      // A single band is one band, not none.
      {R"({"span":"3","spanPra":"10","goldBase":100})", 2, 120},
      {R"({"span":3,"spanPra":10,"goldBase":100})", 4, 140},
      // No bands at all: the bases alone.
      {R"({"goldBase":100})", 5, 100},
      // Lists of unequal length use the bands both give.
      {R"({"span":"2|3|4","spanPra":"10","goldBase":0})", 3, 20 + 10},
      {R"({"span":"2|x","spanPra":"10|20","goldBase":0})", 3, 20 + 20},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(kx::upgradePrice(Value::parse(c.row), c.level).first, c.gold) << c.row;
}

TEST(EquipmentRulesTest, YieldsKeepTheirFractionAndReadAsWritten) {
  // A piece returns 0.6 of its energy price: 0.6 × 65 = 39 at level 3, and 0.6 × 7 = 4.2 for a row
  // with a base and no bands. A stack returns count times value, 4 × 5 = 20.
  EXPECT_DOUBLE_EQ(kx::pieceYield(kBands, 3), 39);
  EXPECT_EQ(kx::numberText(kx::pieceYield(kBands, 3)), "39");
  EXPECT_EQ(kx::numberText(kx::pieceYield(Value::parse(R"({"energyBase":7})"), 1)), "4.2");
  EXPECT_DOUBLE_EQ(kx::stackYield(Value::parse(R"({"value":5})"), 4), 20);
  EXPECT_EQ(kx::numberText(59), "59");
  EXPECT_EQ(kx::numberText(-2.5), "-2.5");
  // A figure that is not finite is shown as 0.
  EXPECT_EQ(kx::numberText(std::numeric_limits<double>::infinity()), "0");
}

TEST(EquipmentRulesTest, BonusPairsFeedTheirFields) {
  Value record = kx::emptyPropertyData();
  kx::addPropertyBonus(record, {{"property", "1"}, {"value", 2.5}});
  kx::addPropertyBonus(record, {{"property", 2}, {"value", "1.5"}});
  kx::addPropertyBonus(record, {{"property", "3"}, {"value", 1}});
  kx::addPropertyBonus(record, {{"property", "4"}, {"value", 3}});
  // With 2 as the third argument the bonus lowers the field: attackadd goes from 3 to 2, not up to
  // 4.
  kx::addPropertyBonus(record, {{"property", "4"}, {"value", 1}}, 2);
  kx::addPropertyBonus(record, {{"property", "5"}, {"value", 7}});
  // Ids outside 1 to 5, fractions and non-numeric text change no field. The comparison of the
  // whole record below would show a stray 100 or an added key.
  for (const char* id : {"0", "6", "2.5", "x"}) kx::addPropertyBonus(record, {{"property", id}, {"value", 100}});
  EXPECT_EQ(record, Value::parse(R"({"scoreadd":2.5,"coinadd":1.5,"jinengadd":1,"attackadd":2,"hp":7})"));
  // The gold bonus feeds `coinadd` and bears the gold label.
  EXPECT_EQ(kx::propertyLabel(2), "金币加成");
  EXPECT_EQ(kx::propertyLabel(3), "减少技能冷却");
}

class EquipmentBonusTest : public kxtest::StateFixture {};

TEST_F(EquipmentBonusTest, ExactHundredthsAreNotLiftedAndEnergyKeepsItsFraction) {
  // With quality 0 and star 0, level 2 leaves one level step, which is the table's value itself.
  // These values catch careless rounding: in binary 0.07 × 100 lies just above 7, so a plain round
  // up to hundredths would give 0.08, while 2.3 × 100 lies just below 230.
  loadTable("wz_equipment", Value::parse(R"([{"id":1,"type":1,"quality":0,"property":"4|1|2","value":"1.1|0.07|2.3"}])"));
  setRecord(Value::parse(R"({"energy":3,"equipments":[{"uid":5,"equipId":1,"level":2,"star":0}]})"));
  const auto bonuses = kx::EquipmentManager.equipCarry(1, 2, 5);
  ASSERT_TRUE(bonuses.has_value());
  EXPECT_DOUBLE_EQ(engine::getNumber((*bonuses)[0], "value"), 1.1);
  EXPECT_DOUBLE_EQ(engine::getNumber((*bonuses)[1], "value"), 0.07);
  EXPECT_DOUBLE_EQ(engine::getNumber((*bonuses)[2], "value"), 2.3);

  kx::EquipmentManager.addEnergy(4.2);
  EXPECT_DOUBLE_EQ(engine::getNumber(record(), "energy"), 7.2);
  kx::EquipmentManager.useEnergy(7.2);
  // 3 + 4.2 is spent in full, and the record must then equal plain zero with no tiny remainder.
  EXPECT_EQ(record()["energy"], Value(0));
}

}  // namespace
