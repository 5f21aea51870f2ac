/*
 * Works out how much a battle can earn at most, from the placeholder names in the stage layouts.
 * load() turns each layout into a Stage of enemies, medals, points and shortest flight time, keeps
 * one per "mission" row and boils the endless stages down to two rates per second. level(),
 * levelPoint() and endlessRun() then answer from those figures without touching a file, so load()
 * has to run first. The figures lean to the high side throughout: fastest scroll, dearest crystal,
 * richest stage and rounding up.
 */
#include "server/BattleBounds.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/io/Log.h"

namespace standin {

namespace {

using engine::getInt;
using engine::getString;

// The game scrolls a stage by at most 36.5 px a tick and ticks at most once a frame (60 a
// second); a metre is 5 px. The stages end one screen width before the layout's end. In an
// endless run a sprint doubles whatever scroll it meets.
constexpr double kFastestPixelsPerSecond = 36.5 * 60;
constexpr double kSprintScroll = 2;
constexpr double kPixelsPerMetre = 5;
constexpr double kScreenWidth = 960;
// Crystals give 3 (blue) or 7 (purple) points, a coin 10; medals count 7 and each combo 20 in a
// report, and each metre 3.4 in an endless one.
constexpr long long kCrystalPoints = 7;
constexpr long long kCoinPoints = 10;
constexpr long long kMedalPoints = 7;
constexpr long long kComboPoints = 20;
constexpr double kMetrePoints = 3.4;

// The name serves twice, as the key of the enemy rows that load() collects and as the file name
// under DesignDatas/. Null means the kind is no enemy, and readStage() then tests for a coin.
const char* enemyTable(long long kind) {
  switch (kind) {
    case 1: return "monster";
    case 4: return "boss_little";
    case 5: return "boss_big";
    default: return nullptr;
  }
}

// The text is parsed as JSON whatever the file's ending is, the ".csb" layouts included.
std::optional<Value> readLayout(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return engine::parseJson(text.str(), path);
}

// Depth first, a node before its children, so the outermost match on a branch wins. The pointer
// refers into the tree searched, which has to outlive it.
const Value* findNamed(const Value& node, const std::string& name) {
  if (node.is_object()) {
    if (getString(node, "name") == name) return &node;
    for (const auto& [key, child] : node.items())
      if (const Value* hit = findNamed(child, name)) return hit;
  } else if (node.is_array()) {
    for (const Value& child : node)
      if (const Value* hit = findNamed(child, name)) return hit;
  }
  return nullptr;
}

// The starting node is visited too if it has a name, and the search goes on below named nodes.
void forEachNamed(const Value& node, const std::function<void(const std::string&)>& visit) {
  if (node.is_object()) {
    if (node.contains("name") && node["name"].is_string()) visit(node["name"].get<std::string>());
    for (const auto& [key, child] : node.items()) forEachNamed(child, visit);
  } else if (node.is_array()) {
    for (const Value& child : node) forEachNamed(child, visit);
  }
}

// The pieces of a placeholder name ("m4_1_10_1_22": label, kind, row, ...) as numbers.
std::vector<long long> namePieces(const std::string& name) {
  // "m4_1_10" gives -1, 1, 10. A piece that is empty or not all digits becomes -1 instead of being
  // dropped, so kind and row keep their places, and -1 matches no kind and no row.
  std::vector<long long> pieces;
  std::stringstream in(name);
  for (std::string piece; std::getline(in, piece, '_');)
    pieces.push_back(piece.find_first_not_of("0123456789") == std::string::npos && !piece.empty() ? std::atoll(piece.c_str()) : -1);
  return pieces;
}

// The most crystals of a drop group give: every count of "blue|purple" at the purple price.
long long crystalPoints(const Value& drop) {
  // "2|5" makes 7 crystals and so 49 points. A negative count adds nothing instead of lowering the
  // bound.
  long long crystals = 0;
  for (const double count : DesignTables::numbers(engine::getField(drop, "diamondCount"))) crystals += std::max(0LL, static_cast<long long>(count));
  return crystals * kCrystalPoints;
}

// Gives nothing when the layout does not load or has no "Panel_1". A panel 22860 px wide has 21900
// px to fly, which at 2190 px a second takes 10 seconds.
std::optional<BattleBounds::Stage> readStage(const std::string& path, const Value& enemyRows, const Value& drops) {
  const std::optional<Value> layout = readLayout(path);
  const Value* panel = layout ? findNamed(*layout, "Panel_1") : nullptr;
  if (panel == nullptr) return std::nullopt;
  const Value& size = engine::getField(*panel, "size");
  // A panel without a usable width counts as 0 wide and so takes 0 seconds, which load() has to
  // sort out before it divides by the time.
  const double width = size.is_array() && !size.empty() && size[0].is_number() ? size[0].get<double>() : 0;
  BattleBounds::Stage stage;
  stage.seconds = std::max(0.0, width - kScreenWidth) / kFastestPixelsPerSecond;
  forEachNamed(*panel, [&](const std::string& name) {
    const std::vector<long long> pieces = namePieces(name);
    if (pieces.size() < 3) return;
    const long long kind = pieces[1];
    const long long row = pieces[2];
    if (const char* table = enemyTable(kind)) {
      const Value& rows = enemyRows[table];
      // The row in a name is a place in the table counted from 1, not an id: row 10 reads rows[9].
      // A place outside the table adds neither enemy nor points.
      if (row < 1 || row > static_cast<long long>(rows.size())) return;
      const Value& enemy = rows[static_cast<size_t>(row - 1)];
      ++stage.enemies;
      ++stage.medals;
      stage.score += std::max(0LL, getInt(enemy, "point"));
      // The search does not stop at the first hit, so several drop rows of the same group all add
      // their crystals.
      for (const Value& drop : drops)
        if (getInt(drop, "id") == getInt(enemy, "dropgroupid")) stage.score += crystalPoints(drop);
    } else if (kind == 3) {
      // A coin of row 5 is worth its 10 points here and one medal besides, for which levelPoint()
      // adds another 7.
      stage.score += kCoinPoints;
      if (row == 5) ++stage.medals;
    }
  });
  return stage;
}

// A document that is no list is refused like a missing one, so callers can walk the result as
// rows.
std::optional<Value> readTable(const std::string& root, const std::string& file) {
  std::optional<Value> rows = readLayout(root + file);
  if (rows && !rows->is_array()) return std::nullopt;
  return rows;
}

}  // namespace

// `tables` must be loaded already, since its "mission" rows name the layouts. Old figures are
// cleared first, so a second call starts afresh.
void BattleBounds::load(const std::string& resDir, const DesignTables& tables) {
  levels_.clear();
  medalsPerSecond_ = 0;
  scorePerSecond_ = 0;
  std::string root = resDir;
  if (!root.empty() && root.back() != '/') root += '/';
  Value enemies = Value::object();
  for (const char* table : {"monster", "boss_little", "boss_big"})
    enemies[table] = readTable(root, std::string("DesignDatas/") + table + ".json").value_or(Value::array());
  const Value drops = readTable(root, "DesignDatas/drop.json").value_or(Value::array());

  for (const Value& row : tables.rows("mission")) {
    const std::optional<Stage> stage = readStage(root + "juqingmoshi/" + getString(row, "layout") + ".csb", enemies, drops);
    if (stage) {
      levels_[getInt(row, "id")] = *stage;
    } else {
      engine::Log::error("standin: the layout of level " + std::to_string(getInt(row, "id")) + " does not load");
    }
  }
  std::vector<std::string> endless;
  for (int k = 1; k <= 6; ++k) endless.push_back(root + "wujinmoshi/awujin" + std::to_string(k) + ".csb");
  for (int k = 1; k <= 4; ++k) endless.push_back(root + "jiangliguanqia/1jiangli" + std::to_string(k) + ".csb");
  for (const std::string& path : endless) {
    const std::optional<Stage> stage = readStage(path, enemies, drops);
    // A stage of zero length would divide by zero below.
    if (!stage || stage->seconds <= 0) continue;
    // 30 medals in a 10 second stage make 2 * 30 / 10 = 6 a second. The two rates are maxima taken
    // apart, so they may come from different stages.
    medalsPerSecond_ = std::max(medalsPerSecond_, kSprintScroll * static_cast<double>(stage->medals) / stage->seconds);
    scorePerSecond_ = std::max(scorePerSecond_, kSprintScroll * static_cast<double>(stage->score) / stage->seconds);
  }
}

const BattleBounds::Stage* BattleBounds::level(long long missionId) const {
  const auto it = levels_.find(missionId);
  return it == levels_.end() ? nullptr : &it->second;
}

// With 2 enemies, 3 medals, 100 points and 10 seconds, the combos are 2 + 1200 = 1202 and the
// bound is 100 + 21 + 24040 = 24161. Negative time counts as none.
long long BattleBounds::levelPoint(const Stage& stage, long long seconds) {
  const long long combos = stage.enemies + kCombosPerSecond * std::max(0LL, seconds);
  return stage.score + kMedalPoints * stage.medals + kComboPoints * combos;
}

BattleBounds::Run BattleBounds::endlessRun(long long seconds, bool skip) const {
  const double time = static_cast<double>(std::max(1LL, seconds));  // whole seconds: a run reported within one
  Run run;
  run.medals = static_cast<long long>(std::ceil(medalsPerSecond_ * time)) + (skip ? kSkipMedals : 0);
  // The fastest sprint covers 2 * 2190 / 5 = 876 m a second, so 10 seconds allow 8760 m, or 33260
  // m with the skip.
  run.length = static_cast<long long>(std::ceil(kSprintScroll * kFastestPixelsPerSecond / kPixelsPerMetre * time)) +
               (skip ? kSkipMetres : 0);
  // The score builds on the length and medals just worked out, their skip shares included, so
  // those two have to be set first.
  const double score = scorePerSecond_ * time + (skip ? kSkipScore : 0) + static_cast<double>(kComboPoints * kCombosPerSecond) * time +
                       kMetrePoints * static_cast<double>(run.length) + static_cast<double>(kMedalPoints * run.medals);
  run.point = static_cast<long long>(std::ceil(score));
  return run;
}

}  // namespace standin
