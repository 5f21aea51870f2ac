#pragma once
// One range row of the server list: a tap shows that range's servers.
#include <string>

#include "kxcore/manager/UIBase.h"

namespace engine {
class Panel;
class Text;
}  // namespace engine

namespace kx {

class NodeSelect : public UIBase {
 public:
  static constexpr const char* kLayout = "res/Select server/Node select.csb";

  NodeSelect() : UIBase("NodeSelect") {}

  // The label, and `servernum` = the first server of range `index` (from 1).
  void setString(const std::string& label, int index);

  int servernum = 0;
  engine::Panel* panel = nullptr;
  engine::Text* serverText = nullptr;

 protected:
  void onCreate() override;
};

}  // namespace kx
