#pragma once
// The server list: a fixed table of servers with a tab of recommended servers and a tab of
// server ranges. A touch on the dimmed background outside it closes it.
#include <memory>
#include <vector>

#include "kxcore/manager/UIBase.h"

namespace engine {
class Panel;
class ScrollView;
class Sprite;
class Text;
}  // namespace engine

namespace kx {

class NodeServer;

struct ServerEntry {
  int num = 0;
  int state = 1;  // 1 idle, 0 full
};

class ServerSelect : public UIBase {
 public:
  static constexpr const char* kLayout = "res/Select server/Select server.csb";
  static constexpr int kServerCount = 39;
  static constexpr int kRowsPerRange = 10;
  static constexpr float kRangeRowPitch = 60;
  static constexpr float kServerRowPitch = 40;
  static constexpr const char* kRecommendedHeading = "推荐的服务器";

  ServerSelect() : UIBase("ServerSelect") {}

  // Fills the fixed server table: every number that leaves 2 when divided by 3 is full.
  void serverData();
  // One range row for each started group of ten servers, in the scroll view.
  void addNodeselect();
  // The ten server rows, hidden, in "Panel_4".
  void addNodeServer();
  // The first tab's rows: the six recommended servers.
  void showTuijian();
  // The ten servers from `first`; a row past the table is hidden.
  void showServer(int first);
  // The heading of a range, e.g. "031区--040区".
  void rightlisttext(int first);

  // The recommended servers, in order.
  static const std::vector<ServerEntry>& tuijianList();
  // "00" before a number below 10, "0" before one below 100.
  static std::string zeroFilled(int number);
  // The label of range row `index` (from 1), e.g. "011--020区".
  static std::string rangeLabel(int index);

  std::vector<ServerEntry> servers;  // the server table, by position
  std::vector<std::shared_ptr<NodeServer>> nodeserver;

  engine::Panel* liebiaopanel = nullptr;  // holds the ten server rows
  engine::Panel* tuijianpanel = nullptr;  // first tab
  engine::Panel* myseverpanel = nullptr;  // second tab
  engine::Sprite* tuijianyellow = nullptr;
  engine::Sprite* myseveryellow = nullptr;
  engine::Text* tuijiantest = nullptr;
  engine::Text* myservertest = nullptr;
  engine::Text* rightlistqujian = nullptr;
  engine::ScrollView* scrollView = nullptr;

 protected:
  void onCreate() override;

 private:
  void selectFirstTab();
  void selectSecondTab();
};

}  // namespace kx
