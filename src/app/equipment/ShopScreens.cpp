/*
 * Builds the top bar's shop screens on one shared frame and runs their purchases. buildShop loads
 * a layout, swaps its text nodes for digit labels, starts the looping decorations and routes the
 * offer buttons to the virtual onOffer. The exchange screens filter the design table into
 * coinJson, and offer k is row k - 1 of that array for display and purchase alike. A purchase goes
 * from onOffer through buyServerMes to the server, and the player's record changes in onReply
 * after a success reply. The diamond screen fills its labels from constants and answers a press
 * with a toast.
 */
#include "app/equipment/ShopScreens.h"

#include <algorithm>

#include "app/datas/DataManager.h"
#include "app/datas/managers/strengthManager.h"
#include "app/equipment/EquipmentRules.h"
#include "app/equipment/EquipmentUi.h"
#include "app/views/HubLinks.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/Director.h"
#include "engine/base/Label.h"
#include "engine/base/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "kxcore/manager/NetManager.h"

namespace kx {
namespace {

constexpr int kExchanged = 1;
constexpr long long kDiamondCurrency = 1;
constexpr double kToastFadeSeconds = 1.5;

// A digit label in place of a layout text, which is hidden.
std::shared_ptr<engine::TextAtlas> digitsFor(engine::Text* text, const char* atlas, float w, float h,
                                             const engine::Vec2& anchor) {
  // Without the text or its parent there is no place for a label; the null result is stored and
  // later skipped by setText, setPrice and setData.
  if (!text || !text->getParent()) return nullptr;
  auto label = engine::TextAtlas::create("0", atlas, w, h, '0');
  label->setAnchorPoint(anchor);
  label->setPosition(text->getPosition());
  text->getParent()->addChild(label, text->getLocalZOrder());
  text->setVisible(false);
  return label;
}

float randomBetween(float low, float high) {
  // Works in thousandths of the range: for 0.3 to 0.7 a draw of 500 gives 0.3 + 0.4 * 0.5 = 0.5.
  const int permille = engine::Director::instance().randomInt(0, 1000);
  return low + (high - low) * static_cast<float>(permille) / 1000.0f;
}

}  // namespace

void ShopScreen::buildShop(const std::string& layout, int sparkles) {
  addCsbFile(layout);
  layerBg->setVisible(false);
  setPopType(UIPopTypeShowDirect);
  setClickType(UIClickTypeThroughable);
  if (auto* panel = getComponent<engine::Panel>("Panel_1", "Panel")) panel->setSwallowTouches(false);
  sparkles_ = sparkles;
  for (int k = 1; k <= kOffers; ++k) {
    const std::string n = std::to_string(k);
    amountLabels[k - 1] = digitsFor(getComponent<engine::Text>("Text_num" + n, "Text"), kShopBigDigits, 28, 40,
                                    engine::Vec2(0, 0));
    priceLabels[k - 1] = digitsFor(getComponent<engine::Text>("Text_price" + n, "Text"), kShopSmallDigits, 18, 26,
                                   engine::Vec2(0.5f, 0.5f));
  }
  StartTeXiao();
  for (int k = 1; k <= kOffers; ++k) {
    offerButtons[k - 1] = getComponent<engine::Button>("Button_" + std::to_string(k), "Button");
    // k is captured by value, so a button keeps its own 1-based offer number after the loop has
    // ended.
    bindPress(offerButtons[k - 1], [this, k] { onOffer(k); }, false);
  }
  TexiaoBaiGuang();
}

void ShopScreen::setText(int k, double number) {
  if (k >= 1 && k <= kOffers && amountLabels[k - 1]) amountLabels[k - 1]->setString(numberText(number));
}

void ShopScreen::setPrice(int k, double number) {
  if (k >= 1 && k <= kOffers && priceLabels[k - 1]) priceLabels[k - 1]->setString(numberText(number));
}

void ShopScreen::clearToast() {
  // Toasts that have already faded out are still children of the screen, so they are detached here
  // before the list lets go of them.
  for (auto& toast : tishiTab) toast->removeFromParent();
  tishiTab.clear();
}

void ShopScreen::TiShiKuang(const std::string& text) {
  auto box = engine::Sprite::create(kToastImage);
  const engine::Size visible = engine::Director::instance().getVisibleSize();
  box->setPosition(visible.width / 2, visible.height / 2);
  auto label = engine::Label::create(text, "Arial", 25);
  label->setColor(engine::Color3B(229, 229, 229));
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  label->setPosition(box->getContentSize().width / 2, box->getContentSize().height / 2);
  box->addChild(label);
  addChild(box, 100);
  box->runAction(engine::FadeOut::create(kToastFadeSeconds));
  tishiTab.push_back(box);
}

void ShopScreen::StartTeXiao() {
  for (int i = 1; i <= sparkles_; ++i) {
    engine::Node* star = layoutNode(*this, "Sprite_xing" + std::to_string(i));
    if (!star) continue;
    const float low = randomBetween(0.3f, 0.7f);
    const float high = randomBetween(0.3f, 0.7f);
    star->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(randomBetween(0.4f, 0.8f), low),
                                 engine::ScaleTo::create(randomBetween(0.4f, 0.8f), high))));
  }
}

void ShopScreen::TexiaoBaiGuang() {
  engine::ArmatureDataManager::getInstance().addArmatureFileInfo(kShopShineFile);
  for (int k = 1; k <= kOffers; ++k) {
    engine::Node* glow = layoutNode(*this, "Sprite_guang" + std::to_string(k));
    if (!glow) continue;
    // The layout's own scale is kept as the base: a glow at 1.0 grows to 1.1 by 1.4 and returns to
    // 1.0, so repeated rounds do not drift.
    const float sx = glow->getScaleX();
    const float sy = glow->getScaleY();
    // One round lasts about 2 seconds. The fade-out takes the first half second of the growth, so
    // the glow shrinks back unseen and the short fade-in shows it again.
    glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeIn::create(0.01),
        engine::Spawn::create(engine::ScaleTo::create(1.0, sx * 1.1f, sy * 1.4f), engine::FadeOut::create(0.5)),
        engine::ScaleTo::create(1.0, sx, sy))));
    auto shine = engine::Armature::create(kShopShine);
    if (shine->hasData()) shine->getAnimation()->play(kShopShine);
    shine->setPosition(glow->getContentSize().width / 2, glow->getContentSize().height / 2);
    glow->addChild(shine);
  }
}

void ExchangeScreen::onCreate() {
  buildShop(layout_, 14);
  buyJson();
  setData();
}

void ExchangeScreen::buyJson() {
  coinJson = engine::Value::array();
  const engine::Value* table = DataManager.getDataForKey("exchange");
  if (!table || !table->is_array()) return;
  for (const auto& row : *table) {
    if (engine::getInt(row, "type") == type_) coinJson.push_back(row);
  }
}

void ExchangeScreen::setData() {
  for (int k = 1; k <= kOffers; ++k) {
    // With three rows, offers 1 to 3 are shown and offer 4 is hidden and skipped, so coinJson is
    // not read past its end.
    const bool offered = static_cast<size_t>(k) <= coinJson.size();
    for (engine::Node* node : {static_cast<engine::Node*>(offerButtons[k - 1]),
                               static_cast<engine::Node*>(amountLabels[k - 1].get()),
                               static_cast<engine::Node*>(priceLabels[k - 1].get())}) {
      if (node) node->setVisible(offered);
    }
    if (!offered) continue;
    setText(k, engine::getNumber(coinJson[k - 1], "value"));
    setPrice(k, engine::getNumber(coinJson[k - 1], "useValue"));
  }
}

void ExchangeScreen::onOffer(int k) {
  if (static_cast<size_t>(k) > coinJson.size()) return;
  buyServerMes(coinJson[k - 1]);
}

void ExchangeScreen::buyServerMes(const engine::Value& row) {
  // One request at a time: a second press before the reply is dropped, and onReply lowers the
  // flag.
  if (buying_) return;
  clearToast();
  const engine::Value* record = DataManager.baseData();
  if (!record) return;
  // Tested on screens built with checkDiamonds_: 30 diamonds against a price of 50 give -20 and
  // the toast, while exactly 50 give 0 and pass.
  if (checkDiamonds_ && engine::getNumber(*record, "diamond") - engine::getNumber(row, "useValue") < 0) {
    TiShiKuang(kNoDiamondsText);
    return;
  }
  if (!netManager) return;
  buying_ = true;
  // The screen may be closed before the reply comes. The weak pointer does not keep it alive, and
  // the handler then does nothing; row is captured by value, so the handler does not depend on
  // coinJson.
  std::weak_ptr<engine::Node> weak = ptr();
  netManager->postMsg(kExchangeMsg, engine::Value{{"exchangeId", engine::getInt(row, "id")}},
                      [weak, row](const engine::Value& reply, int) {
                        if (auto screen = std::dynamic_pointer_cast<ExchangeScreen>(weak.lock())) {
                          screen->onReply(row, reply);
                        }
                      });
}

void ExchangeScreen::onReply(const engine::Value& row, const engine::Value& reply) {
  // Lowered before the result is looked at, so the player can try again after a refused purchase.
  buying_ = false;
  if (engine::getInt(reply, "result") != kExchanged) return;
  engine::Value* record = DataManager.baseData();
  if (!record) return;
  // A negative value in the row counts as 0, so an exchange never takes gold or stamina away.
  const long long value = std::max(0LL, engine::getInt(row, "value"));
  if (type_ == 1) {
    strengthManager.recoverPower(value);
  } else {
    (*record)["gold"] = engine::getInt(*record, "gold") + value;
  }
  if (engine::getInt(row, "useType") == kDiamondCurrency) {
    (*record)["diamond"] = std::max(0LL, engine::getInt(*record, "diamond") - engine::getInt(row, "useValue"));
  }
  if (TopBarLinks* bar = findTopBar(this)) bar->upData();
  if (HubStatusLinks* hub = findHubStatus(this)) hub->setCoinFunc();
  TiShiKuang(successText_);
}

void diamonds::onCreate() {
  buildShop(kLayout, 16);
  for (int k = 1; k <= kOffers; ++k) {
    // Offer k shows pack k - 1 of the constant tables: offer 2 reads 500 for 12.
    setText(k, kAmounts[k - 1]);
    setPrice(k, kPrices[k - 1]);
  }
}

void diamonds::onOffer(int) {
  // Packs are not sold yet: the player is told so and nothing changes.
  clearToast();
  TiShiKuang(kNotOnSaleText);
}

}  // namespace kx
