/*
 * Fetches both leaderboards in one reply, keeps them in members and shows one at a time, so
 * changing board needs no new request. addScroview lays out an empty holder node per entry, and a
 * repeating bandTick fills the holders near the scroll position with rows, which stay until the
 * list is rebuilt. btnType, placeholders and topPosition are shared by these steps and have to
 * describe the same board. Rows write their texts from an entry into which bandTick has put the
 * rank; the reward table is a child window that reads the same jiangli data as the player's own
 * reward.
 */
#include "app/social/vjd_paihangban.h"

#include <cmath>

#include "app/datas/DataManager.h"
#include "app/social/SocialCommon.h"
#include "engine/base/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "kxcore/manager/NetManager.h"
#include "kxcore/tools/Timers.h"

namespace kx {
namespace {

// The day may come as text or as a number; anything else, such as a missing field, shows as an
// empty text.
std::string dayText(const Value& day) {
  if (day.is_string()) return day.get<std::string>();
  if (day.is_number()) return social::numberText(day.get<double>());
  return {};
}

std::vector<Value> toVector(const Value& list) { return std::vector<Value>(list.begin(), list.end()); }

}  // namespace

void vjd_paihangban::onCreate() {
  social::openLayout(*this, kLayout, false);
  panel = social::component<engine::Panel>(*this, "Panel_1");
  if (panel) panel->setSwallowTouches(false);
  list = social::component<engine::ScrollView>(*this, "ScrollView_1");
  endlessButton = social::component<engine::Button>(*this, "Button_wujin");
  adventureButton = social::component<engine::Button>(*this, "Button_maoxian");
  endlessLight = social::component<engine::Sprite>(*this, "Sprite_wujin_xz");
  adventureLight = social::component<engine::Sprite>(*this, "Sprite_maoxian_xz");
  endlessDay = social::component<engine::Text>(*this, "Text_daojishi1");
  adventureDay = social::component<engine::Text>(*this, "Text_daojishi2");
  ownRank = social::component<engine::Text>(*this, "Text_paiming");
  noReward = social::component<engine::Text>(*this, "Text_wujiangli");
  rewardPanel = social::component<engine::Panel>(*this, "Panel_jiangli");
  rewardTexts[0] = social::component<engine::Text>(*this, "Text_gold");
  rewardTexts[1] = social::component<engine::Text>(*this, "Text_zuanshi");
  rewardTexts[2] = social::component<engine::Text>(*this, "Text_jifen");
  tableButton = social::component<engine::Button>(*this, "Button_jiangli");
  look(1);
  social::show(rewardPanel, false);
  social::show(noReward, false);
  if (list) {
    list->setClippingEnabled(true);
    list->setBounceEnabled(true);
    list->jumpToTop();
  }
  social::onTap(tableButton, [this] { openRewardTable(); });
  social::onTap(endlessButton, [this] { showBoard(1); });
  social::onTap(adventureButton, [this] { showBoard(2); });
  btnType = 1;
  getData();
}

void vjd_paihangban::look(int board) {
  social::show(endlessLight, board == 1);
  social::show(endlessButton, board != 1);
  social::show(adventureLight, board == 2);
  social::show(adventureButton, board != 2);
  social::show(endlessDay, board == 1);
  social::show(adventureDay, board == 2);
}

void vjd_paihangban::getData() {
  if (!netManager) return;
  std::weak_ptr<engine::Node> alive = shared_from_this();
  netManager->postMsg(kMsgRanks, Value(), [this, alive](const Value& reply, int) {
    if (!alive.lock()) return;
    const Value table = reply.is_object() ? reply : Value::object();
    listNoend = toVector(social::listField(table, "listNoend"));
    listStory = toVector(social::listField(table, "listStory"));
    myRankNoend = engine::getInt(table, "myRankNoend");
    myRankStory = engine::getInt(table, "myRankStory");
    dayNoend = engine::getField(table, "dayNoend");
    dayStory = engine::getField(table, "dayStory");
    if (ownRank) ownRank->setString(std::to_string(myRankNoend));
    getjiangli(myRankNoend);
    if (endlessDay) endlessDay->setString(dayText(dayNoend));
    if (btnType == 1) addScroview(listNoend, listNoend.size());
    // From here on showBoard answers the tabs; before the reply it would have no entries or ranks
    // to show.
    arrived = true;
    wujinBtnServer(listNoend, listNoend.size(), dayNoend);
    MaoxianBtnServer(listStory, listStory.size(), dayStory);
    addCell();
  });
}

void vjd_paihangban::wujinBtnServer(const std::vector<Value>&, size_t, const Value&) {
  social::show(endlessButton, btnType != 1);
}

void vjd_paihangban::MaoxianBtnServer(const std::vector<Value>&, size_t, const Value&) {}

void vjd_paihangban::showBoard(int board) {
  if (!arrived || (board != 1 && board != 2)) return;
  look(board);
  const long long rank = board == 1 ? myRankNoend : myRankStory;
  // Written before getjiangli, which replaces the number with kNotRanked when the rank is 0.
  if (ownRank) ownRank->setString(std::to_string(rank));
  getjiangli(rank);
  engine::Text* day = board == 1 ? endlessDay : adventureDay;
  if (day) day->setString(dayText(board == 1 ? dayNoend : dayStory));
  // Set before addCell, which compares it with timerTab, and before the next bandTick, which picks
  // the row class by it.
  btnType = board;
  const auto& entries = board == 1 ? listNoend : listStory;
  addScroview(entries, entries.size());
  addCell();
}

void vjd_paihangban::addScroview(const std::vector<Value>& entries, size_t count) {
  placeholders.clear();
  if (!list) return;
  list->removeAllChildren();
  count = std::min(count, entries.size());
  list->setInnerContainerSize(engine::Size(list->getContentSize().width, kRowPitch * static_cast<float>(count)));
  // Read back from the list, so that the rows hang from the top of the size it really took. Entry
  // k sits k pitches below that top: if the pitch were 100 and the height 300, three entries would
  // lie at 200, 100 and 0.
  const float height = list->getInnerContainerSize().height;
  for (size_t k = 1; k <= count; ++k) {
    auto holder = engine::Node::create();
    holder->setPosition(3, height - kRowPitch * static_cast<float>(k));
    list->addChild(holder);
    placeholders.push_back({holder, entries[k - 1], false});
  }
  list->jumpToTop();
  // Taken after the jump: bandTick measures scrolling as the distance from this value.
  topPosition = list->getInnerContainerPosition().y;
}

void vjd_paihangban::addCell() {
  // The running timer reads the members afresh on each tick, so it also serves a list rebuilt for
  // the same board.
  if (btnType == timerTab) return;
  // Stopping the window's actions ends the band timer of the other board.
  stopAllActions();
  scheduleForever(this, [this] { bandTick(); }, 0.01);
  timerTab = btnType;
}

void vjd_paihangban::bandTick() {
  if (!list) return;
  const float y = list->getInnerContainerPosition().y;
  // Ranks count from 1: at the top the distance is 0 and first is 1, at 2.5 divisors it is 3. At
  // minus half a divisor floor gives -1 and first is 0, a rank the loop skips.
  long long first = static_cast<long long>(std::floor((y - topPosition) / kBandDivisor)) + 1;
  // Without this floor, a large negative distance would move the whole band below rank 1 and no
  // row would be made.
  if (first < 0) first = 0;
  for (long long rank = first; rank < first + kBandRows; ++rank) {
    if (rank < 1 || rank > static_cast<long long>(placeholders.size())) continue;
    Placeholder& holder = placeholders[static_cast<size_t>(rank - 1)];
    // A made row is skipped, which keeps the frequent tick cheap; a null entry leaves its holder
    // empty.
    if (holder.made || holder.entry.is_null()) continue;
    std::shared_ptr<RankRow> row;
    if (btnType == 1) {
      row = create<vjd_paihangCell>();
    } else {
      row = create<vjd_Mpaihangcell>();
    }
    holder.node->addChild(row);
    // The rank is the place in the list, not a value from the reply, and setTxtString reads it
    // back from here.
    holder.entry["paihang"] = rank;
    row->setTxtString(holder.entry);
    holder.made = true;
  }
}

void vjd_paihangban::getjiangli(long long rank) {
  if (rank == 0) {
    if (ownRank) {
      ownRank->setString(kNotRanked);
      ownRank->setColor(engine::Color3B::white());
    }
    social::show(rewardPanel, false);
    return;
  }
  if (rank >= 1 && rank <= kLastRewardedRank) {
    if (const Value* rows = DataManager.getDataForKey("jiangli"); rows && rows->is_array()) {
      for (const auto& band : *rows) {
        // Both ends count: a band from 4 to 10 holds ranks 4 and 10. The loop runs on after a
        // match, so of overlapping bands the last one stands.
        if (engine::getInt(band, "start") <= rank && rank <= engine::getInt(band, "endlevel")) {
          setpaimingjiangli(social::amountField(band, "gold"), social::amountField(band, "diamind"),
                            social::amountField(band, "credit"));
        }
      }
    }
    social::show(rewardPanel, true);
    return;
  }
  social::show(noReward, true);
  social::show(rewardPanel, false);
}

void vjd_paihangban::setpaimingjiangli(long long gold, long long diamonds, long long points) {
  const long long values[3] = {gold, diamonds, points};
  for (int i = 0; i < 3; ++i) {
    if (rewardTexts[i]) rewardTexts[i]->setString(std::to_string(values[i]));
  }
}

void vjd_paihangban::openRewardTable() {
  // Made at the first press and afterwards only shown again, as its back button hides it; its
  // texts are therefore filled in once.
  if (!rewardTable) {
    rewardTable = create<vjd_paohangJiangli>();
    addChild(rewardTable, 30);
  }
  rewardTable->setVisible(true);
}

// --- rows ---

RankRow::RankRow(std::string className, std::string layout, std::string playersKey, bool adventure)
    : UIBase(std::move(className)), layout_(std::move(layout)), playersKey_(std::move(playersKey)), adventure_(adventure) {}

// Puts a digit label in place of a layout text and hides that text. Without the text the label is
// added to the row itself, so the caller gets a label either way and setTxtString can use it
// unchecked.
std::shared_ptr<engine::LabelAtlas> RankRow::replaceText(const char* name, float anchorX) {
  auto* text = social::component<engine::Text>(*this, name);
  auto digits = engine::LabelAtlas::create("0", kAtlas, 15, 22, '0');
  digits->setAnchorPoint(engine::Vec2(anchorX, 0.5f));
  if (text && text->getParent()) {
    text->setVisible(false);
    // Moves x from the text's anchor to the wanted one: for a text 100 wide anchored at 0.5,
    // anchorX 0 gives x - 50, the left edge, while anchorX 0.5 leaves x as it is.
    digits->setPosition(text->getPositionX() - (text->getAnchorPoint().x - anchorX) * text->getContentSize().width,
                        text->getPositionY());
    text->getParent()->addChild(digits);
  } else {
    addChild(digits);
  }
  return digits;
}

void RankRow::onCreate() {
  social::openLayout(*this, layout_, false);
  if (auto* p = social::component<engine::Panel>(*this, "Panel_1")) p->setSwallowTouches(false);
  for (int i = 0; i < 3; ++i) {
    crowns[i] = social::component<engine::Sprite>(*this, "Sprite_huangguan" + std::to_string(i + 1));
    social::show(crowns[i], false);
  }
  nameText = social::component<engine::Text>(*this, "Text_name");
  actorText = social::component<engine::Text>(*this, "Text_actor");
  petText = social::component<engine::Text>(*this, "Text_pet");
  head = social::findNode(*this, "Sprite_touxiang");
  rankDigits = replaceText("Text_paiming", 0.5f);
  scoreDigits = replaceText("Text_score", 0);
  if (adventure_) {
    starDigits = replaceText("Text_stars", 0.5f);
    missionText = social::component<engine::Text>(*this, "Text_mission");
  }
}

void RankRow::setTxtString(const Value& entry) {
  const long long rank = engine::getInt(entry, "paihang");
  // Several players in one entry write to the same widgets, so the last one stays; an empty list
  // leaves the texts alone, and the crowns are still set.
  for (const auto& player : social::listField(entry, playersKey_)) {
    // The atlas starts at '0' and the minus sign comes before it, so a negative number is shown as
    // 0.
    rankDigits->setString(std::to_string(std::max<long long>(0, rank)));
    if (nameText) nameText->setString(engine::getString(player, "name"));
    scoreDigits->setString(std::to_string(std::max<long long>(0, engine::getInt(player, "point"))));
    if (actorText) actorText->setString(std::to_string(engine::getInt(player, "actorLevel")));
    if (petText) petText->setString(std::to_string(engine::getInt(player, "petLevel")));
    social::setHeadImage(head, engine::getInt(player, "headId"));
    if (adventure_) {
      starDigits->setString(std::to_string(std::max<long long>(0, engine::getInt(player, "stars"))));
      if (missionText) missionText->setString(std::to_string(engine::getInt(player, "missionId")));
    }
  }
  for (int i = 0; i < 3; ++i) social::show(crowns[i], rank == i + 1);
}

// --- reward table ---

void vjd_paohangJiangli::onCreate() {
  social::openLayout(*this, kLayout, true);
  social::onTap(social::component<engine::Button>(*this, "Button_back"), [this] { setVisible(false); });
  setStringshuju();
}

void vjd_paohangJiangli::setStringshuju() {
  const Value* rows = DataManager.getDataForKey("jiangli");
  for (int n = 1; n <= 6; ++n) {
    const Value* band = nullptr;
    if (rows && rows->is_array()) {
      for (const auto& r : *rows) {
        // Matched by ID, so the order of the data rows does not matter; the first match is taken.
        if (engine::getInt(r, "ID") == n) {
          band = &r;
          break;
        }
      }
    }
    const std::string line = std::to_string(n);
    rankTexts[n - 1] = social::component<engine::Text>(*this, "Text_paiming" + line);
    if (!band) {
      // The line number is part of the key, so each missing row is logged once; its line keeps the
      // layout's own texts.
      social::logOnce("jiangli-" + line, "vjd_paohangJiangli: no jiangli row with ID " + line);
      continue;
    }
    const std::string start = std::to_string(engine::getInt(*band, "start"));
    // The first line names a single rank, such as 第1名: for start 1, and the others a span, such as
    // 第4-10名: for start 4 and endlevel 10.
    const std::string rank =
        n == 1 ? "第" + start + "名:" : "第" + start + "-" + std::to_string(engine::getInt(*band, "endlevel")) + "名:";
    if (rankTexts[n - 1]) rankTexts[n - 1]->setString(rank);
    const std::pair<const char*, const char*> fields[] = {
        {"Text_gold", "gold"}, {"Text_zuanshi", "diamind"}, {"Text_jifen", "credit"}};
    for (const auto& [widget, key] : fields) {
      if (auto* text = social::component<engine::Text>(*this, widget + line)) {
        text->setString(std::to_string(social::amountField(*band, key)));
      }
    }
  }
}

}  // namespace kx
