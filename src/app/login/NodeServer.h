#pragma once
// One server row of the server list: a tap chooses that server for the server box.
#include "kxcore/manager/UIBase.h"

namespace engine {
class Panel;
class Sprite;
class Text;
}  // namespace engine

namespace kx {

class NodeServer : public UIBase {
 public:
  static constexpr const char* kLayout = "res/Select server/Node server.csb";

  NodeServer() : UIBase("NodeServer") {}

  void setString(int number);
  // 1 idle (green mark and idle caption); anything else full (red mark and full caption).
  void setState(int state);

  int servernum = 0;
  engine::Panel* panel = nullptr;
  engine::Sprite* green = nullptr;
  engine::Sprite* red = nullptr;
  engine::Text* serverText = nullptr;
  engine::Text* kongxian = nullptr;
  engine::Text* baoman = nullptr;

 protected:
  void onCreate() override;

 private:
  void choose();
};

}  // namespace kx
