#pragma once
// Account creation: the player picks a head and a nickname (typed or drawn from the name
// library); the window registers a new player, stores the device's identity at once, fetches
// the level list and the player record and loads the hub.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "engine/io/Json.h"
#include "kxcore/manager/UIBase.h"

namespace engine {
class Button;
class KeyListener;
class Panel;
class Sprite;
class TextField;
}  // namespace engine

namespace kx {

class NewUserCell : public UIBase {
 public:
  static constexpr const char* kLayout = "res/choose ID/CHOOSEID.csb";
  static constexpr const char* kNameLibrary = "DesignDatas/nameLibrary1.json";
  static constexpr const char* kHintImage = "tishi_image_wenzikuang.png";
  static constexpr int kChannel = 6173;
  // A new identity is drawn from the system's random source over every positive value of the
  // message field, so that no one can guess another player's.
  static constexpr int kMaxChannelUId = std::numeric_limits<int32_t>::max();
  static constexpr size_t kMaxNameBytes = 15;  // five Chinese characters
  // Registration attempts in a row before the player is told and may try again.
  static constexpr int kMaxAttempts = 5;
  static constexpr const char* kEmptyNameText = "昵称不能为空";
  static constexpr const char* kLongNameText = "名字过长，请重新输入！";
  static constexpr const char* kRegisterFailedText = "注册失败，请修改昵称后重试";
  static constexpr const char* kSaveFailedText = "账号信息保存失败";
  static constexpr const char* kSaveFailedButtonText = "确定";

  NewUserCell() : UIBase("NewUserCell") {}

  // Chooses a head: the previous one shrinks to 0.8, this one grows to 1.
  void setBtnScaleAction(engine::Button* head);
  // Puts a name drawn from the name library into the name field.
  void createRandomName();
  // Registers with the nickname and, once the player record is in, runs `completion`.
  void createNetRes(const std::string& nickname, std::function<void()> completion);
  // A hint above the window that fades after a moment; replaces the hint on show.
  void createHintBox(const std::string& text);

  // The confirm button's check and registration.
  void confirm();
  // The backspace key: the name loses its last character.
  void deleteLastCharacter();

  int iconId = 0;
  engine::Button* topBtn = nullptr;
  int randomNum = 0;
  // Draws the channel user id of each registration attempt: the system's random source over
  // 1 to kMaxChannelUId. A test may put a sequence of its own in its place.
  std::function<int()> drawChannelUId = systemChannelUId;
  static int systemChannelUId();
  std::optional<engine::Value> nameLibrary;
  std::shared_ptr<engine::Node> heiKuang;

  engine::Panel* panelJiRong = nullptr;
  engine::Sprite* spriteBg = nullptr;
  engine::TextField* userName = nullptr;
  engine::Button* icon1Btn = nullptr;
  engine::Button* icon2Btn = nullptr;
  engine::Button* icon3Btn = nullptr;
  engine::Button* icon4Btn = nullptr;
  engine::Button* randomBtn = nullptr;
  engine::Button* okBtn = nullptr;

 protected:
  void onCreate() override;

 private:
  void onRegistered(const engine::Value& reply, const std::function<void()>& completion);
  void startHubLoad();

  std::shared_ptr<engine::KeyListener> keyListener_;
  int attempts_ = 0;  // registration attempts since the last confirmation
};

}  // namespace kx
