#pragma once
// The shop sub-screens of the top bar: the gold exchange `coin` and the stamina exchange
// `physical`, which sell four offers of the design table "exchange" for diamonds once the
// server confirms each purchase (1028), and the diamond-pack screen `diamonds`.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "kxcore/manager/UIBase.h"

namespace engine {
class Button;
class TextAtlas;
}  // namespace engine

namespace kx {

inline constexpr const char* kShopBigDigits = "res/Buy/shangdian_num_da.png";
inline constexpr const char* kShopSmallDigits = "res/Buy/shangdian_num_xiao.png";
inline constexpr const char* kShopShineFile = "res/Buy/shangdian_guang/shangdian_guang.ExportJson";
inline constexpr const char* kShopShine = "shangdian_guang";

// What the shop screens share: four offers with digit labels, the toast, the sparkles and the
// glow of the offer buttons.
class ShopScreen : public UIBase {
 public:
  static constexpr int kOffers = 4;

  using UIBase::UIBase;

  // Sets amount label k (1 to 4) to the number.
  void setText(int k, double number);
  void setText1(double n) { setText(1, n); }
  void setText2(double n) { setText(2, n); }
  void setText3(double n) { setText(3, n); }
  void setText4(double n) { setText(4, n); }
  void setPrice(int k, double number);
  // The screen's toast: it fades over 1.5 s and stays in `tishiTab` until the next press.
  void TiShiKuang(const std::string& text);
  void clearToast();
  // The sparkles' pulses and the offer buttons' glow.
  void StartTeXiao();
  void TexiaoBaiGuang();

  std::vector<std::shared_ptr<engine::Node>> tishiTab;
  std::array<engine::Button*, kOffers> offerButtons{};
  std::array<std::shared_ptr<engine::TextAtlas>, kOffers> amountLabels{};
  std::array<std::shared_ptr<engine::TextAtlas>, kOffers> priceLabels{};

 protected:
  // Loads the layout, puts the digit labels and the decorations and binds the offers.
  void buildShop(const std::string& layout, int sparkles);
  virtual void onOffer(int k) = 0;

 private:
  int sparkles_ = 0;
};

// The gold and the stamina exchange.
class ExchangeScreen : public ShopScreen {
 public:
  static constexpr int kExchangeMsg = 1028;
  static constexpr const char* kNoDiamondsText = "兑换失败，钻石不足";

  ExchangeScreen(std::string className, std::string layout, long long type, bool checkDiamonds,
                 std::string successText)
      : ShopScreen(std::move(className)), layout_(std::move(layout)), type_(type), checkDiamonds_(checkDiamonds),
        successText_(std::move(successText)) {}

  // Collects the rows of the screen's type, in the table's order.
  void buyJson();
  // Amount k and price k of row k, for the four offers; an offer without a row is hidden.
  void setData();
  // Buys one offer.
  void buyServerMes(const engine::Value& row);
  bool isBuying() const { return buying_; }

  engine::Value coinJson = engine::Value::array();

 protected:
  void onCreate() override;
  void onOffer(int k) override;

 private:
  void onReply(const engine::Value& row, const engine::Value& reply);

  std::string layout_;
  long long type_;
  bool checkDiamonds_;
  std::string successText_;
  bool buying_ = false;
};

class coin : public ExchangeScreen {
 public:
  static constexpr const char* kLayout = "res/Buy/Buy jinbi.csb";
  coin() : ExchangeScreen("coin", kLayout, 2, true, "兑换成功") {}
};

class physical : public ExchangeScreen {
 public:
  static constexpr const char* kLayout = "res/Buy/Buy tili.csb";
  physical() : ExchangeScreen("physical", kLayout, 1, false, "兑换成功！") {}
};

// The diamond packs: four fixed packs that cannot be bought yet.
class diamonds : public ShopScreen {
 public:
  static constexpr const char* kLayout = "res/Buy/Buy zuan.csb";
  static constexpr const char* kNotOnSaleText = "钻石礼包暂未开售";
  static constexpr int kAmounts[kOffers] = {50, 500, 1000, 6000};
  static constexpr int kPrices[kOffers] = {1, 12, 25, 500};

  diamonds() : ShopScreen("diamonds") {}

 protected:
  void onCreate() override;
  void onOffer(int k) override;
};

}  // namespace kx
