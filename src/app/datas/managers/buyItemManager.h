#pragma once
// The owned pre-battle and run items (`itemList` of the player record), including the one
// timed item that lasts seven days.
#include <string>

#include "engine/io/Json.h"

namespace kx {

struct BuyItemManagerTable {
  static constexpr long long ITEMTIME = 604800;  // lifetime of a timed item, in seconds
  static constexpr long long kTimedType = 4;

  long long curtime = 0;  // clock seconds when the timed item's countdown was last taken
  long long restime = 0;  // the timed item's seconds left at `curtime`

  // The first "buyitem" row with that id, or none.
  const engine::Value* getJson(long long id) const;
  bool isItem(long long id) const;
  // One more unit of an item; a timed item still running is neither stacked nor extended, one
  // whose time ran out (`time` 0) starts its full time again.
  void addItem(long long id);
  // One unit fewer of an owned ordinary item; a timed item is never used up this way.
  void useItem(long long id);
  // "剩余<days>天<hours>小时" for a number of seconds (number or numeric text).
  std::string showtime(const engine::Value& seconds) const;
};

inline BuyItemManagerTable buyItemManager;

void resetBuyItemManager();

}  // namespace kx
