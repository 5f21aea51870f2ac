/*
 * Runs the seven-day sign-in, from the list of daily rewards through the server claim to the popup
 * that pays them out. The sign-in popup reads the day from `landAwardCount` when it is created and
 * keeps its own copy, since an accepted claim resets that counter. Acceptance replaces its panel
 * with the login-reward popup, which picks the day's `landAward` row and builds one cell per
 * reward; building a cell is what changes the local record. The OK there removes the sign-in
 * popup, which takes the reward popup with it. The spare popup at the end just displays rows of
 * another table.
 */
#include "app/social/xkq_qiandao.h"

#include <cstdio>
#include <string>

#include "app/datas/DataManager.h"
#include "app/datas/managers/EquipmentManager.h"
#include "app/datas/managers/Material.h"
#include "app/datas/managers/buyItemManager.h"
#include "app/views/HubLinks.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Label.h"
#include "engine/base/Sprite.h"
#include "engine/base/SpriteFrameCache.h"
#include "engine/io/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "kxcore/tools/Timers.h"

namespace kx {
namespace {

constexpr const char* kEquipSheet = "res/Image resources/Equipment/equip.plist";
const engine::Color3B kClaimedTint(106, 106, 106);

Value* record() { return DataManager.baseData(); }

// Adds to the value already stored, so two calls with the same key accumulate. Without a player
// record the amount is dropped silently.
void addToRecord(const char* key, long long amount) {
  if (Value* base = record()) (*base)[key] = engine::getInt(*base, key) + amount;
}

// The first `landAward` row of a sign-in day.
const Value* landAwardRow(long long day) {
  // The result points into the design table itself, so a caller that wants to keep the row copies
  // it, as `wz_getGift::initData` does. A missing table and an unknown day both give nullptr.
  const Value* rows = DataManager.getDataForKey("landAward");
  if (!rows || !rows->is_array()) return nullptr;
  for (const auto& r : *rows) {
    if (engine::getInt(r, "id") == day) return &r;
  }
  return nullptr;
}

// The `name` of the design row with that id, else "".
std::string nameIn(const Value* rows, long long id) {
  if (!rows || !rows->is_array()) return "";
  for (const auto& r : *rows) {
    if (engine::getInt(r, "id") == id) return engine::getString(r, "name");
  }
  return "";
}

// One line per reward of a day's row, as its cell on the sign-in popup lists them.
std::string rewardLines(const Value& row) {
  struct Line {
    const char* idField;
    const char* countField;
    const char* table;  // nullptr: the line's own label
    const char* label;
  };
  // The order here fixes the order of the lines on the popup, whatever the field order in the row.
  // Points, gold and diamonds use one field as both id and count, so their two checks below test
  // the same number.
  static const Line lines[] = {
      {"equipmentID", "equipmentnum", "wz_equipment", "装备"}, {"materialID", "materialnum", "material", "材料"},
      {"itemID", "itemsum", "buyitem", "道具"},                 {"vantage", "vantage", nullptr, "积分"},
      {"gold", "gold", nullptr, "金币"},                        {"diamond", "diamond", nullptr, "钻石"},
  };
  std::string text;
  for (const Line& line : lines) {
    const long long count = social::amountField(row, line.countField);
    // A reward needs both an id and a count to be listed. For example, materialID 3 with
    // materialnum 2 and gold 500 gives the material's name with ×2, then 金币×500 on the next line;
    // with materialnum 0 just the gold line remains.
    if (social::amountField(row, line.idField) <= 0 || count <= 0) continue;
    std::string name = line.table ? nameIn(DataManager.getDataForKey(line.table), engine::getInt(row, line.idField)) : "";
    // Covers a missing table, an id without a design row and a row with an empty name, so a line
    // does not start with a bare ×.
    if (name.empty()) name = line.label;
    if (!text.empty()) text += "\n";
    text += name + "×" + std::to_string(count);
  }
  return text;
}

// The reward fields by kind: 1 equipment, 2 material, 3 run item, 4 points, 5 gold, 6 diamonds.
const char* kindField(int kind) {
  static const char* fields[] = {"equipmentID", "materialID", "itemID", "vantage", "gold", "diamond"};
  // A kind outside 1 to 6 gives an empty field name instead of reading past the array.
  return kind >= 1 && kind <= 6 ? fields[kind - 1] : "";
}

// The OK of a popup over the sign-in: its panel shrinks away in 0.1 s, then the sign-in popup
// that opened it leaves with everything on it.
void shrinkAndLeave(engine::Node& popup, engine::Node* panel, const std::weak_ptr<engine::Node>& opener) {
  // The opener is held weakly, so the pending action does not keep it alive. If it is gone by
  // then, or is not a sign-in popup, the callback does nothing.
  auto leave = engine::CallFunc::create([opener] {
    if (auto* signIn = dynamic_cast<xkq_qiandao*>(opener.lock().get())) signIn->RemoveSelf();
  });
  if (panel) {
    panel->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1, 0), leave));
  } else {
    // Without a panel there is nothing to shrink, so the popup node itself runs the callback and
    // the sign-in still closes.
    popup.runAction(leave);
  }
}

}  // namespace

// --- the sign-in popup ---

void xkq_qiandao::onCreate() {
  social::openLayout(*this, kLayout, true);
  panel = social::component<engine::Panel>(*this, "Panel_1");
  for (int d = 0; d < kDays; ++d) {
    days[d] = social::component<engine::Sprite>(*this, "Sprite_day" + std::to_string(d + 1));
    boxes[d] = social::component<engine::Sprite>(*this, "Sprite_kuang" + std::to_string(d + 1));
    rewards[d] = social::component<engine::Text>(*this, "Text_reward" + std::to_string(d + 1));
    const Value* row = landAwardRow(d + 1);
    if (rewards[d] && row) rewards[d]->setString(rewardLines(*row));
  }
  todayMark = social::component<engine::Text>(*this, "Text_today");
  okButton = social::component<engine::Button>(*this, "Button_ok");
  social::onTap(okButton, [this] { claim(); });
  // The pulse has to start before `yijian` runs, because `yijian` stops it again on the claimed
  // days. In the other order those days would keep pulsing under their stamps.
  sevenLibao();
  const Value* base = record();
  todayQiandao = base ? engine::getInt(*base, "landAwardCount") : 0;
  yijian(todayQiandao);
  markToday(todayQiandao);
  if (panel) {
    panel->setScale(0);
    panel->runAction(engine::ScaleTo::create(0.15, 1));
  }
}

// Makes the day sprites pulse between scale 1 and 1.05, one second per cycle, until their actions
// are stopped.
void xkq_qiandao::sevenLibao() {
  for (auto* day : days) {
    if (!day) continue;
    day->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.5, 1.05f), engine::ScaleTo::create(0.5, 1))));
  }
}

// Marks the days before `day` as claimed. With day 3, days 1 and 2 are stamped, tinted and
// stilled; with day 0 or 1 nothing is. The loop ends at day 6 because the seventh day is at most
// the one being claimed.
void xkq_qiandao::yijian(long long day) {
  for (int d = 1; d <= kDays - 1 && d < day; ++d) {
    engine::Sprite* box = boxes[d - 1];
    if (box && box->getParent()) {
      auto stamp = engine::Sprite::create(social::kStampImage);
      stamp->setPosition(box->getPositionX() - 5, box->getPositionY());
      box->getParent()->addChild(stamp, 100);
      stamps.push_back(stamp);
      box->setColor(kClaimedTint);
    }
    if (engine::Sprite* sprite = days[d - 1]) {
      sprite->stopAllActions();
      // Stopping the pulse midway leaves the sprite at some scale between 1 and 1.05, so it is put
      // back to its normal size.
      sprite->setScale(1);
    }
  }
}

void xkq_qiandao::markToday(long long day) {
  if (!todayMark) return;
  // Days run from 1 to 7 while the array starts at 0. Day 0, which the record holds after a claim,
  // yields no box and so hides the marker.
  engine::Sprite* box = day >= 1 && day <= kDays ? boxes[day - 1] : nullptr;
  todayMark->setVisible(box != nullptr);
  // The marker moves sideways only and keeps the height the layout gave it.
  if (box) todayMark->setPositionX(box->getPositionX());
}

void xkq_qiandao::claim() {
  gate_.post(shared_from_this(), kMsgClaim, Value(), [this](const Value& reply) {
    // Any other result leaves the popup and the record as they were; rewards are granted only past
    // this point.
    if (engine::getInt(reply, "result") != 1) return;
    OkCallback();
    // The login-reward popup has just turned on its own `layerBg`, so this one is switched off to
    // leave a single one showing.
    layerBg->setVisible(false);
    Value* base = record();
    if (!base) return;
    (*base)["landAwardCount"] = 0;
    const Value& equipments = social::listField(reply, "equipments");
    // Equipment enters the record here, as the server's full replacement list, and not through the
    // reward cell. An empty list keeps what the record already holds.
    if (!equipments.empty()) (*base)["equipments"] = equipments;
  });
}

void xkq_qiandao::OkCallback() { Gift(); }

void xkq_qiandao::Gift() {
  // Building the popup grants the rewards, so a second pass through here would grant them twice.
  // This class does not clear `gift` once it is set.
  if (gift) return;
  if (panel) {
    panel->runAction(engine::Sequence::create(engine::ScaleTo::create(0.05, 0), engine::RemoveSelf::create()));
    // The action deletes the panel when the shrink ends, so the pointer is dropped now, before it
    // can dangle.
    panel = nullptr;
  }
  auto popup = create<wz_getGift>();
  addChild(popup);
  popup->setParent(shared_from_this());
  gift = popup;
  // Uses the day saved at opening, not the record's counter. The rewards are in the local record
  // by the time this returns.
  popup->initData(todayQiandao);
}

void xkq_qiandao::RemoveSelf() {
  // The call comes from an action running on a node below this one. The delay lets that action
  // finish before the whole tree is removed.
  scheduleOnce(this, [this] { removeFromParent(); }, 0.1);
}

// --- the login-reward popup ---

void wz_getGift::onCreate() {
  addCsbFile(kLayout);
  panel = social::component<engine::Panel>(*this, "Panel_1");
  if (panel) {
    panel->setTouchEnabled(true);
    panel->setSwallowTouches(true);
  }
  cellPanel = social::component<engine::Panel>(*this, "Panel_cell");
  smallFloor = social::component<engine::Sprite>(*this, "Sprite_dizuo_xiao");
  largeFloor = social::component<engine::Sprite>(*this, "Sprite_dizuo_da");
  // Both floors stay hidden until `initShow` knows how many cells there are.
  social::show(smallFloor, false);
  social::show(largeFloor, false);
  layerBg->setVisible(true);
  setPopType(UIPopTypeShowDirect);
  setClickType(UIClickTypeThroughable);
  okButton = social::component<engine::Button>(*this, "Button_ok");
  social::onTap(okButton, [this] { OkCallback(); });
}

const Value* wz_getGift::getJson(long long day) const { return landAwardRow(day); }

// Call it once per popup: the cells are built and the rewards granted on the way, and a second
// call would append and grant again. `setGifttype` has to come before `initShow`, which lays out
// whatever cells exist by then.
void wz_getGift::initData(long long day) {
  if (const Value* found = getJson(day)) {
    row = *found;
    setGifttype();
  } else {
    // The popup shows its floor and button alone; nothing is granted.
    social::logOnce("landAward-" + std::to_string(day), "wz_getGift: no landAward row for day " + std::to_string(day));
    row = Value::object();
  }
  initShow();
}

void wz_getGift::setGifttype() {
  for (int kind = 1; kind <= 6; ++kind) {
    // Equipment, materials and items are tested by id, not by count, so a row with a materialID
    // but materialnum 0 still gets a cell, reading x0.
    if (social::amountField(row, kindField(kind)) > 0) addGift(kind);
  }
}

void wz_getGift::addGift(int kind) {
  auto cell = create<wz_Gift>();
  cell->setParent(shared_from_this());
  // This grants the reward, before the cell is attached to the cell panel in `initShow`.
  cell->initData(row, kind);
  cells.push_back(cell);
}

void wz_getGift::initShow() {
  const size_t n = cells.size();
  engine::Sprite* floor = n <= 4 ? smallFloor : largeFloor;
  social::show(floor, true);
  // Without a floor or cell panel the cells are not shown, though their rewards have already been
  // granted.
  if (!floor || !cellPanel) return;
  for (size_t k = 1; k <= n; ++k) {
    // Centres the row on the floor; the 50 is half the pitch. Three cells land at -100, 0 and +100
    // from the floor's centre, four at -150, -50, +50 and +150.
    const float x = floor->getPositionX() - kPitch * static_cast<float>(n) / 2 - 50 + kPitch * static_cast<float>(k);
    static_cast<engine::Node&>(*cells[k - 1]).setPosition(x, floor->getPositionY());
    cellPanel->addChild(cells[k - 1], 12);
  }
}

void wz_getGift::OkCallback() {
  // The shrink takes 0.1 s, during which the button can be tapped again; the flag keeps a second
  // closing sequence from starting.
  if (closing_) return;
  closing_ = true;
  shrinkAndLeave(*this, panel, parent);
}

// --- the reward cell ---

void wz_Gift::onCreate() {
  social::openLayout(*this, kLayout, false);
  goldIcon = social::component<engine::Sprite>(*this, "Sprite_jinbi");
  diamondIcon = social::component<engine::Sprite>(*this, "Sprite_zuanshi");
  amountText = social::component<engine::Text>(*this, "Text_num");
  // Gold and diamond cells turn their own icon back on. Equipment, material and item cells put a
  // picture in its place, and a points cell shows just its number.
  social::show(goldIcon, false);
  social::show(diamondIcon, false);
}

void wz_Gift::initData(const Value& source, int giftKind) {
  row = source;
  kind = giftKind;
  setGift(giftKind);
}

void wz_Gift::setGift(int giftKind) {
  switch (giftKind) {
    case 1: addEquip(); break;
    case 2: addMeterial(); break;
    case 3: addItem(); break;
    case 4: addVantage(); break;
    case 5: addGold(); break;
    case 6: addDiamong(); break;
    default: break;
  }
}

void wz_Gift::putPicture(const std::string& image) {
  picture = engine::Sprite::create(image);
  picture->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  // The gold icon serves as the placeholder for the picture: hidden or not, it still has the
  // position the layout gave it.
  if (goldIcon && goldIcon->getParent()) {
    picture->setPosition(goldIcon->getPosition());
    goldIcon->getParent()->addChild(picture);
  } else {
    addChild(picture);
  }
}

// Shows the equipment without adding it to the record, because `claim` takes the equipment list
// from the server's reply.
void wz_Gift::addEquip() {
  const Value* equipment = EquipmentManager.getEquipmentJson(engine::getInt(row, "equipmentID"));
  if (equipment) {
    if (engine::FileUtils::instance().isFileExist(kEquipSheet)) {
      engine::SpriteFrameCache::instance().addSpriteFramesWithFile(kEquipSheet);
    }
    putPicture(engine::getString(*equipment, "icon"));
  }
  if (amountText) amountText->setString("x" + std::to_string(social::amountField(row, "equipmentnum")));
}

void wz_Gift::addMeterial() {
  const long long id = engine::getInt(row, "materialID");
  const long long count = social::amountField(row, "materialnum");
  if (const Value* rows = DataManager.getDataForKey("material"); rows && rows->is_array()) {
    for (const auto& material : *rows) {
      if (engine::getInt(material, "id") == id) {
        putPicture("res/Image resources/Equipment/" + engine::getString(material, "icon_name"));
        break;
      }
    }
  }
  // The grant does not depend on finding a design row; an unknown id merely leaves the cell
  // without a picture. The check on the count matters because a cell is made on the id alone.
  if (count > 0) Material.addMaterial(Value{{"materialId", id}, {"count", count}});
  if (amountText) amountText->setString("x" + std::to_string(count));
}

void wz_Gift::addItem() {
  const long long id = engine::getInt(row, "itemID");
  const long long count = social::amountField(row, "itemsum");
  // Unlike a material, an item without a design row is neither pictured nor added, though its
  // count is still shown.
  if (const Value* item = buyItemManager.getJson(id)) {
    // The table's icon name fills the path; it is never used as a format itself.
    putPicture(std::string("res/Image resources/Item buy interface/item/daojutubiao2/") +
               engine::getString(*item, "iconname"));
    // The server added the units the popup shows (a timed item already owned stays as it is).
    for (long long k = 0; k < count; ++k) buyItemManager.addItem(id);
  }
  if (amountText) amountText->setString("x" + std::to_string(count));
}

void wz_Gift::addVantage() {
  const long long points = social::amountField(row, "vantage");
  // The reward field is `vantage`, but the player record keeps points under `credit`. The record
  // is updated before the hub panel is told to refresh.
  addToRecord("credit", points);
  if (amountText) amountText->setString("x" + std::to_string(points));
  if (auto* panel = findHubStatus(this)) panel->setjifen();
}

void wz_Gift::addGold() {
  const long long gold = social::amountField(row, "gold");
  social::show(goldIcon, true);
  addToRecord("gold", gold);
  if (amountText) amountText->setString("x" + std::to_string(gold));
  if (auto* panel = findHubStatus(this)) panel->setCoinFunc();
}

void wz_Gift::addDiamong() {
  const long long diamond = social::amountField(row, "diamond");
  social::show(diamondIcon, true);
  addToRecord("diamond", diamond);
  if (amountText) amountText->setString("x" + std::to_string(diamond));
  if (auto* panel = findHubStatus(this)) panel->setCoinFunc();
}

// --- the spare sign-in popup ---

void xkq_getGift::onCreate() {
  social::openLayout(*this, kLayout, true);
  panel = social::component<engine::Panel>(*this, "Panel_1");
  giftPanel = social::component<engine::Panel>(*this, "Panel_gift");
  smallBackground = social::component<engine::Sprite>(*this, "Sprite_xiao");
  largeBackground = social::component<engine::Sprite>(*this, "Sprite_da");
  title = social::findNode(*this, "Text_title");
  okButton = social::component<engine::Button>(*this, "Button_ok");
  social::onTap(okButton, [this] { OkCallback(); });
  if (panel) {
    panel->setScale(0);
    panel->runAction(engine::ScaleTo::create(0.1, 1));
  }
}

void xkq_getGift::giftInfo(long long day) {
  static const char* icons[] = {"res/Image resources/mission/renwu_image_jianglijinbi.png",
                                "res/Image resources/mission/renwu_image_zuanshi.png",
                                "res/Image resources/mission/renwu_image_jianglitili.png"};
  // A day may have several rows in this table, one per reward, unlike `landAward`, where one row
  // holds the whole day.
  std::vector<Value> list;
  if (const Value* rows = DataManager.getDataForKey("xkq_qiandao"); rows && rows->is_array()) {
    for (const auto& entry : *rows) {
      if (engine::getInt(entry, "day") == day) list.push_back(entry);
    }
  }
  const bool oneRow = list.size() <= static_cast<size_t>(kPerRow);
  social::show(smallBackground, oneRow);
  social::show(largeBackground, !oneRow);
  engine::Sprite* background = oneRow ? smallBackground : largeBackground;
  if (oneRow) {
    // The small background needs the title lower and the button higher. Both shifts are relative
    // to the current position, so a second call would move them again.
    if (title) title->setPositionY(title->getPositionY() - 50);
    if (okButton) okButton->setPositionY(okButton->getPositionY() + 50);
  }
  if (!background || !giftPanel) return;
  // Rounds up to whole rows and centres them vertically. Six entries make 2 rows, 55 above and 55
  // below the background's centre. With no entries the loop does not run and `firstY` goes unused.
  const size_t rows = (list.size() + kPerRow - 1) / kPerRow;
  const float firstY = background->getPositionY() + kRowGap * static_cast<float>(rows - 1) / 2;
  for (size_t i = 0; i < list.size(); ++i) {
    const size_t row = i / kPerRow;
    // The last row may be shorter and is centred by its own length: with six entries the second
    // row holds two, at -50 and +50.
    const size_t inRow = std::min<size_t>(kPerRow, list.size() - row * kPerRow);
    const size_t k = i % kPerRow + 1;
    auto frame = engine::Sprite::create(kFrame);
    frame->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    frame->setPosition(background->getPositionX() - kPitch * static_cast<float>(inRow) / 2 - 50 + kPitch * static_cast<float>(k),
                       firstY - kRowGap * static_cast<float>(row));
    const long long type = engine::getInt(list[i], "JiangliType");
    const engine::Size& size = frame->getContentSize();
    // A type outside 1 to 3 has no icon, so its frame shows the amount alone.
    if (type >= 1 && type <= 3) {
      auto icon = engine::Sprite::create(icons[type - 1]);
      icon->setPosition(size.width / 2, size.height / 2 + 8);
      frame->addChild(icon);
    }
    auto amount = engine::Label::create(std::to_string(social::amountField(list[i], "JiangliNumber")), "Arial", 20);
    amount->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    amount->setPosition(size.width / 2, 14);
    frame->addChild(amount);
    giftPanel->addChild(frame);
    entries.push_back(frame);
  }
}

void xkq_getGift::OkCallback() {
  if (closing_) return;
  closing_ = true;
  shrinkAndLeave(*this, panel, parent);
}

}  // namespace kx
