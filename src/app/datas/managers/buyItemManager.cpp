/*
 * Keeps the player's bought items as {itemId, count, time} entries in the record's `itemList`. The
 * "buyitem" design row of an id decides how its entry behaves: ordinary items count up and down,
 * while a timed one holds a number of seconds in `time`. addItem and useItem both look the row up
 * first, so an id without a row changes nothing.
 */
#include "app/datas/managers/buyItemManager.h"

#include "app/datas/DataManager.h"
#include "app/tools/Common.h"
#include "kxcore/wire/KxLog.h"

namespace kx {
namespace {

Value* ownedItems() {
  Value* record = DataManager.baseData();
  if (!record) return nullptr;
  Value& list = (*record)["itemList"];
  // Replaces a missing or malformed list in the record; isItem, in contrast, only reads and leaves
  // the record alone.
  if (!list.is_array()) list = Value::array();
  return &list;
}

}  // namespace

void resetBuyItemManager() { buyItemManager = BuyItemManagerTable{}; }

const Value* BuyItemManagerTable::getJson(long long id) const {
  auto it = DataManager.datas.find("buyitem");
  if (it == DataManager.datas.end() || !it->is_array()) return nullptr;
  for (const auto& row : *it) {
    if (engine::getField(row, "id").is_number() && engine::getInt(row, "id") == id) return &row;
  }
  return nullptr;
}

bool BuyItemManagerTable::isItem(long long id) const {
  const Value* record = DataManager.baseData();
  if (!record) return false;
  const Value& list = engine::getField(*record, "itemList");
  if (!list.is_array()) return false;
  for (const auto& entry : list) {
    if (engine::getInt(entry, "itemId") == id) return true;
  }
  return false;
}

void BuyItemManagerTable::addItem(long long id) {
  const Value* row = getJson(id);
  Value* list = row ? ownedItems() : nullptr;
  if (!list) return;
  // Ordinary items carry `time` 0, so `time` has a meaning only for the timed type.
  const bool timed = engine::getInt(*row, "type") == kTimedType;
  if (isItem(id)) {
    for (auto& entry : *list) {
      if (engine::getInt(entry, "itemId") != id) continue;
      if (!timed) {
        entry["count"] = engine::getInt(entry, "count") + 1;
      } else if (engine::getInt(entry, "time") > 0) {
        log("已存在");
      } else {
        // Its time ran out: bought again, it lasts its full time anew.
        entry["count"] = 1;
        entry["time"] = ITEMTIME;
      }
    }
    return;
  }
  list->push_back({{"itemId", id}, {"count", 1}, {"time", timed ? ITEMTIME : 0}});
}

void BuyItemManagerTable::useItem(long long id) {
  const Value* row = getJson(id);
  if (!row || engine::getInt(*row, "type") == kTimedType || !isItem(id)) return;
  // isItem has just found the id in this list, so a record exists and the pointer is not null.
  Value* list = ownedItems();
  for (size_t i = 0; i < list->size(); ++i) {
    Value& entry = (*list)[i];
    if (engine::getInt(entry, "itemId") != id) continue;
    const long long count = engine::getInt(entry, "count");
    if (count > 1) {
      entry["count"] = count - 1;
    } else {
      // The last unit takes the whole entry with it, since isItem goes by the entry's presence and
      // not its count. `entry` is dangling after the erase, hence the return right below.
      list->erase(i);
    }
    return;
  }
}

std::string BuyItemManagerTable::showtime(const Value& seconds) const {
  const double d = toNumber(seconds).value_or(0);
  // Negative, zero and unreadable input all show as 0 days 0 hours.
  const long long total = d > 0 ? static_cast<long long>(d) : 0;
  // 100000 seconds give 1 day with 13600 left over, which is 3 hours; the remaining minutes are
  // dropped.
  return "剩余" + std::to_string(total / 86400) + "天" + std::to_string(total % 86400 / 3600) + "小时";
}

}  // namespace kx
