/*
 * Stamps the held level list with the number of the day it was read and copies newer counts into
 * its records, so that callers can tell by the stamp whether the counts belong to an earlier day.
 */
#include "app/levelMap/LevelList.h"

#include "app/datas/DataManager.h"
#include "engine/base/Director.h"

namespace kx {
namespace {

constexpr const char* kDayKey = "missionsDay";

long long today() {
  const long long now = engine::Director::instance().now();
  // Rounds down below zero too: -1 gives (-1 - 86399) / 86400 = -1, where plain division would
  // give day 0.
  return now >= 0 ? now / 86400 : (now - 86399) / 86400;
}

}  // namespace

void levelListRead() { DataManager.userData[kDayKey] = today(); }

bool levelListFromAnEarlierDay() {
  const engine::Value& day = engine::getField(DataManager.userData, kDayKey);
  // Without a whole-number stamp the answer is false, as it is for a stamp of today or later.
  return day.is_number_integer() && day.get<long long>() < today();
}

void takeLevelCounts(const engine::Value& missions) {
  engine::Value& held = DataManager.userData["missionsData"];
  if (held.is_array() && missions.is_array()) {
    for (const engine::Value& fresh : missions) {
      for (engine::Value& record : held) {
        if (engine::getInt(record, "missionId") != engine::getInt(fresh, "missionId")) continue;
        for (const char* key : {"fightCount", "sweepCount"}) {
          // A count that the reply leaves out or sends as something other than a number keeps its
          // held value.
          if (engine::getField(fresh, key).is_number()) record[key] = engine::getInt(fresh, key);
        }
      }
    }
  }
  levelListRead();
}

}  // namespace kx
