/*
 * Shows the player's record on the hub and opens the mail, exchange and settings screens from its
 * buttons. onCreate finds the widgets, fills them once and starts a repeating timer. From then on
 * tick polls the record through setjifen, so changes made by other screens appear without a
 * notification. Combat power is not polled and changes only when zhandouli is called. Stamina and
 * mailbox behaviour is delegated to stamina_ and mail_, which receive their widgets in onCreate.
 */
#include "app/Prewar/PrewarScene.h"

#include <cmath>
#include <string>

#include "app/Prewar/HubButtons.h"
#include "app/Prewar/HubWidgets.h"
#include "app/Prewar/NamedWindow.h"
#include "app/Prewar/xkq_Data.h"
#include "app/Prewar/xkq_MainScene.h"
#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/MusicManager.h"
#include "app/tools/Common.h"
#include "engine/actions/ScaleTo.h"
#include "engine/anim/Armature.h"
#include "engine/base/Director.h"
#include "engine/base/LabelAtlas.h"
#include "engine/base/Sprite.h"
#include "engine/io/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "kxcore/tools/Timers.h"

namespace kx {
namespace {

constexpr double kFoldSeconds = 0.1;
constexpr long long kFirstHead = 1;
constexpr long long kLastHead = 4;

// Falls back to a static empty object, so the returned reference stays valid and readers need no
// null check before the player record exists.
const Value& baseRecord() {
  static const Value none = Value::object();
  const Value* record = DataManager.baseData();
  return record ? *record : none;
}

long long baseInt(const char* field) { return engine::getInt(baseRecord(), field); }

std::string numberText(const char* field) {
  const double value = toNumber(engine::getField(baseRecord(), field)).value_or(0);
  // Fractions are floored, so 12.9 shows as 12. Infinity and NaN become 0 first, because
  // converting them to an integer is undefined.
  return std::to_string(static_cast<long long>(std::floor(std::isfinite(value) ? value : 0)));
}

// The level of a unit in a list of {idField, levelField} entries; 1 when it is not listed.
long long unitLevel(const char* list, const char* idField, const char* levelField, long long id) {
  const Value& entries = engine::getField(baseRecord(), list);
  if (entries.is_array()) {
    for (const auto& entry : entries) {
      // The last argument makes 1 the fallback for the level field too, matching the result for an
      // unlisted unit.
      if (engine::getInt(entry, idField) == id) return engine::getInt(entry, levelField, 1);
    }
  }
  return 1;
}

}  // namespace

void PrewarScene::onCreate() {
  addCsbFile(kLayout);
  panelJiRong = getComponent<engine::Panel>("panelJiRong", "Panel");
  if (panelJiRong) panelJiRong->setSwallowTouches(false);
  labelMingZi = getComponent<engine::Text>("labelMingZi", "Text");
  level = getComponent<engine::Text>("level", "Text");
  RoleExp = getComponent<engine::Text>("RoleExp", "Text");
  NeedExp = getComponent<engine::Text>("NeedExp", "Text");
  LoadingBar = getComponent<engine::LoadingBar>("LoadingBar", "LoadingBar");
  jifen = getComponent<engine::Text>("jifen", "Text");
  zhandouli_txt = getComponent<engine::Text>("zhandouli_txt", "Text");
  infopanel = getComponent<engine::Panel>("infopanel", "Panel");
  infobtn = getComponent<engine::Button>("infobtn", "Button");
  infobtn2 = getComponent<engine::Button>("infobtn2", "Button");
  panel3 = getComponent("panel3", "Panel");
  buttonMailbox = getComponent<engine::Button>("buttonMailbox", "Button");
  buttonSheZhi = getComponent<engine::Button>("buttonSheZhi", "Button");
  buttonJiaYi = getComponent<engine::Button>("buttonJiaYi", "Button");
  buttonJiaEr = getComponent<engine::Button>("buttonJiaEr", "Button");
  buttonJiaSan = getComponent<engine::Button>("buttonJiaSan", "Button");
  for (size_t i = 0; i < roleEnergy.size(); ++i) {
    // Widget names count from 1 while the array counts from 0, so index 0 holds "roleEnergy1". A
    // missing widget leaves a null entry.
    roleEnergy[i] = getComponent("roleEnergy" + std::to_string(i + 1), "ImageView");
    if (roleEnergy[i]) roleEnergy[i]->setVisible(false);
  }

  // If the layout has no panelJiRong, the animation layer stands in, so the labels below still
  // have a valid fallback node.
  engine::Node& fallback = panelJiRong ? static_cast<engine::Node&>(*panelJiRong) : *layerAnim;
  labelShuYi = atlasInPlaceOf(getComponent("Text_gold", "Text"), fallback, kAtlas, 22, '+', 0.8f);
  labelShuEr = atlasInPlaceOf(getComponent("Text_diamond", "Text"), fallback, kAtlas, 22, '+', 0.8f);
  labelTime = atlasInPlaceOf(getComponent("Text_time", "Text"), fallback, kAtlas, 22, '+', 0.6f);
  armatureInPlaceOf(getComponent("Image_gold", "ImageView"), "jinbi");
  armatureInPlaceOf(getComponent("Image_diamond", "ImageView"), "zuanshi");
  hongludeng = armatureInPlaceOf(nullptr, "renwushuxinganniu");
  if (infobtn2) {
    const engine::Size& button = infobtn2->getContentSize();
    hongludeng->setPosition(engine::Vec2(button.width / 2, button.height / 2));
    const float height = hongludeng->getContentSize().height;
    // Only an armature taller than the button is scaled: 80 high on a 60 high button gives 0.75. A
    // smaller one keeps its size.
    if (height > button.height) hongludeng->setScale(button.height / height);
    infobtn2->addChild(hongludeng);
  }
  // The strip gets its widgets here, ahead of the showExtra, showCurPower and recoverPower calls
  // further down.
  stamina_.pips = roleEnergy;
  stamina_.labelTime = labelTime;

  if (labelMingZi) labelMingZi->setString(engine::getString(baseRecord(), "userName"));
  setCoinFunc();
  showExperience();

  bindButtons();
  // Start folded: zero height with infobtn2 showing is the same state infobtn1fun leaves behind,
  // so the first press unfolds the panel.
  if (infopanel) infopanel->setScaleY(0);
  if (infobtn) infobtn->setVisible(false);
  if (infobtn2) infobtn2->setVisible(true);
  setXIanshi();
  layerBg->setVisible(false);
  setPopType(UIPopTypeShowDirect);
  setClickType(UIClickTypeThroughable);

  showHead();
  if (level) level->setString(std::to_string(baseInt("level")));
  stamina_.showExtra();

  // The kx:: prefix is required, since inside the class a plain zhandouli finds the member without
  // arguments. The craft and pet calls come before that member, which adds up the power values; a
  // curPetId of 0 means no pet call.
  kx::zhandouli(baseInt("curActorID"), unitLevel("actorinfo", "actorId", "actorLevel", baseInt("curActorID")), 1);
  if (baseInt("curPetId") != 0) {
    kx::zhandouli(baseInt("curPetId"), unitLevel("petinfo", "petId", "petLevel", baseInt("curPetId")), 2);
  }
  zhandouli();

  stamina_.showCurPower(baseInt("strength"));
  scheduleForever(this, [this] { tick(); }, kTickSeconds);
  recoverPower(0);
  setjifen();
  mail_.bind(buttonMailbox);
  mail_.mailAction();
}

void PrewarScene::bindButtons() {
  // The button handlers outlive this function, so they capture this small lambda by value; a
  // reference would dangle.
  auto click = [] { MusicManager.setEffect(1, Config.MusicType.Effectanniu); };
  onButtonEnd(buttonSheZhi, [this] {
    // The settings popup is created on the first press and kept, so later presses only make it
    // visible again.
    if (setup) {
      setup->setVisible(true);
      return;
    }
    setup = createNamedWindow("SetupScene");
    addChild(setup);
  });
  onButtonEnd(buttonMailbox, [this, click] {
    click();
    openTopBar(SubScreenCode::Mail);
  });
  onButtonEnd(buttonJiaYi, [this, click] {
    click();
    openTopBar(SubScreenCode::StaminaExchange);
  });
  onButtonEnd(buttonJiaEr, [this, click] {
    click();
    openTopBar(SubScreenCode::GoldExchange);
  });
  onButtonEnd(buttonJiaSan, [this, click] {
    click();
    openTopBar(SubScreenCode::DiamondPacks);
  });
  onButtonEnd(infobtn2, [this] { infobtn2fun(); });
  onButtonEnd(infobtn, [this] { infobtn1fun(); });
}

void PrewarScene::openTopBar(int code) {
  // Each call builds a new bar, and the member keeps just the latest. The member shares its name
  // with the class, hence the kx:: prefix on the type. The code is set before the parent, after
  // the bar has joined this panel.
  auto bar = UIBase::create<kx::xkq_MainScene>();
  addChild(bar);
  if (code == SubScreenCode::Mail && bar->minSceneVector) {
    bar->minSceneVector->setPosition(engine::Director::instance().getCenter());
  }
  bar->setBtnType(code);
  bar->setParent(ptr());
  xkq_MainScene = bar;
}

void PrewarScene::showHead() {
  const long long headId = baseInt("headId");
  engine::Node* frame = getComponent("touxiangkuang", "ImageView");
  // Only heads 1 to 4 have a portrait.
  if (!frame || headId < kFirstHead || headId > kLastHead) return;
  auto portrait = engine::Sprite::create(kHeadPrefix + std::to_string(headId) + ".png");
  // The portrait becomes a child of the frame, so half the frame's size puts it in the centre.
  portrait->setPosition(engine::Vec2(frame->getContentSize().width / 2, frame->getContentSize().height / 2));
  frame->addChild(portrait);
  // A plain pointer without ownership: the frame keeps the portrait alive once the local shared
  // pointer is gone.
  head = portrait.get();
}

void PrewarScene::showExperience() {
  const long long playerLevel = baseInt("level");
  const long long exp = baseInt("exp");
  if (RoleExp) RoleExp->setString(std::to_string(exp));
  const Value& rows = DataManager.EXPTab;
  if (!rows.is_array()) return;
  for (const auto& row : rows) {
    // The row whose id equals the player's level gives the experience needed. Without such a row,
    // the bar and NeedExp keep their previous contents, though RoleExp has already been updated.
    if (engine::getInt(row, "id") != playerLevel) continue;
    const long long need = engine::getInt(row, "exp");
    // The casts avoid integer division, which would give 0 for any exp below need: 50 of 200 must
    // give 25 percent. A need of 0 leaves the bar untouched, avoiding a division by zero.
    if (LoadingBar && need > 0) LoadingBar->setPercent(static_cast<float>(exp) / static_cast<float>(need) * 100);
    if (NeedExp) NeedExp->setString(std::to_string(need));
    return;
  }
}

void PrewarScene::setCoinFunc() {
  if (labelShuYi) labelShuYi->setString(numberText("gold"));
  if (labelShuEr) labelShuEr->setString(numberText("diamond"));
}

// Refreshes gold, diamonds and experience as well as the points, and tick relies on that.
void PrewarScene::setjifen() {
  if (jifen) jifen->setString(numberText("credit"));
  setCoinFunc();
  showExperience();
}

void PrewarScene::zhandouli() {
  double power = engine::getNumber(DataManager.actorData, "power");
  if (Config.isPet) power += engine::getNumber(DataManager.petData, "power");
  // The unrounded sum is stored and only the label is floored: 120.6 plus a pet's 30.5 stores
  // 151.1 and shows 151. The pet counts only while Config.isPet is set.
  DataManager.userData["fighting"] = power;
  if (zhandouli_txt) zhandouli_txt->setString(std::to_string(static_cast<long long>(std::floor(power))));
}

// The figures come from xkq_Data, not from the value argument. They last only until the next tick,
// at most about 0.1 s later, when setCoinFunc writes the player record's numbers again.
void PrewarScene::changeResNumbers(int kind, double) {
  auto whole = [](double v) { return std::to_string(static_cast<long long>(std::floor(v))); };
  if (kind == 1 && labelShuEr) labelShuEr->setString(whole(xkq_Data.DiamondNumbers));
  if (kind == 3 && labelShuYi) labelShuYi->setString(whole(xkq_Data.GoldNumbers));
}

void PrewarScene::infobtn1fun() {
  if (infobtn) infobtn->setVisible(false);
  if (infobtn2) infobtn2->setVisible(true);
  // Only the height shrinks, over 0.1 s, while the buttons swap at once. The exchanged button is
  // what selects the opposite action for the next press.
  if (infopanel) infopanel->runAction(engine::ScaleTo::create(kFoldSeconds, 1, 0));
}

void PrewarScene::infobtn2fun() {
  if (infobtn2) infobtn2->setVisible(false);
  if (infobtn) infobtn->setVisible(true);
  if (infopanel) infopanel->runAction(engine::ScaleTo::create(kFoldSeconds, 1, 1));
}

void PrewarScene::setXIanshi() {
  if (panel3) panel3->setVisible(true);
}

void PrewarScene::tick() {
  mail_.upMailResMesg();
  stamina_.tick();
  // Screens that change the player record do not all tell this panel.
  setjifen();
  // setjifen does not write the level text, so it is refreshed separately here.
  if (level) level->setString(std::to_string(baseInt("level")));
}

}  // namespace kx
