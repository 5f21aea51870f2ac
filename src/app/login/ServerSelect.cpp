/*
 * Builds the server list and switches its content between recommended servers and number ranges.
 * Both tabs share one set of ten NodeServer rows, which are refilled and shown or hidden instead
 * of being created again. The second tab only reveals the scroll view of ranges; a tap on a
 * NodeSelect row there calls back into showServer() and rightlisttext(). A tap on a server row
 * goes through NodeServer, which removes this whole list.
 */
#include "app/login/ServerSelect.h"

#include <algorithm>
#include <string>

#include "app/datas/MyConfig.h"
#include "app/datas/managers/MusicManager.h"
#include "app/login/NodeSelect.h"
#include "app/login/NodeServer.h"
#include "engine/base/Sprite.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace kx {
namespace {

const engine::Color3B kSelectedCaption(140, 81, 24);
const engine::Color3B kPlainCaption(255, 255, 255);

void clickSound() { MusicManager.setEffect(1, Config.MusicType.Effectanniu); }

}  // namespace

const std::vector<ServerEntry>& ServerSelect::tuijianList() {
  static const std::vector<ServerEntry> list = {{10, 1}, {12, 1}, {13, 1}, {15, 1}, {16, 1}, {18, 1}};
  return list;
}

std::string ServerSelect::zeroFilled(int number) {
  if (number < 10) return "00" + std::to_string(number);
  if (number < 100) return "0" + std::to_string(number);
  return std::to_string(number);
}

std::string ServerSelect::rangeLabel(int index) {
  // Range 4 starts at (4 - 1) * 10 + 1 = 31 and gives "031--040区". The end is always a full ten,
  // even where the table stops earlier.
  const int first = (index - 1) * kRowsPerRange + 1;
  return "0" + std::to_string(first) + "--0" + std::to_string(index * kRowsPerRange) + "区";
}

void ServerSelect::onCreate() {
  addCsbFile(kLayout);
  // The table has to be filled first, because addNodeselect() works out the number of range rows
  // from its size.
  serverData();

  liebiaopanel = getComponent<engine::Panel>("Panel_4", "Panel");
  tuijianpanel = getComponent<engine::Panel>("Panel_2", "Panel");
  myseverpanel = getComponent<engine::Panel>("Panel_3", "Panel");
  tuijianyellow = getComponent<engine::Sprite>("Sprite_3", "Sprite", "35");
  myseveryellow = getComponent<engine::Sprite>("Sprite_4", "Sprite", "439");
  tuijiantest = getComponent<engine::Text>("Text_1", "Text", "269");
  myservertest = getComponent<engine::Text>("Text_2", "Text", "272");
  rightlistqujian = getComponent<engine::Text>("Text_6", "Text", "299");
  scrollView = getComponent<engine::ScrollView>("ScrollView_1", "ScrollView", "274");

  if (scrollView) {
    scrollView->setClippingEnabled(true);
    scrollView->setBounceEnabled(true);
    scrollView->setVisible(false);
  }
  // The server rows must exist before the first tab is selected, since showTuijian() only fills
  // rows already in nodeserver.
  addNodeselect();
  addNodeServer();
  selectFirstTab();

  if (tuijianpanel) {
    tuijianpanel->setTouchEnabled(true);
    tuijianpanel->addClickEventListener([this](engine::Widget*) {
      clickSound();
      selectFirstTab();
    });
  }
  if (myseverpanel) {
    myseverpanel->setTouchEnabled(true);
    myseverpanel->addClickEventListener([this](engine::Widget*) {
      clickSound();
      selectSecondTab();
    });
  }
}

void ServerSelect::serverData() {
  servers.clear();
  // Servers 2, 5, 8 and so on up to 38 get state 0. Entry n sits at position n - 1, which
  // showServer() relies on for its lookup.
  for (int n = 1; n <= kServerCount; ++n) servers.push_back({n, n % 3 == 2 ? 0 : 1});
}

void ServerSelect::addNodeselect() {
  if (!scrollView) return;
  scrollView->getInnerContainer()->removeAllChildren();
  // Rounds up so that a started group gets its row: 39 servers give (39 + 9) / 10 = 4 ranges, the
  // last one for 31 to 39.
  const int ranges = (static_cast<int>(servers.size()) + kRowsPerRange - 1) / kRowsPerRange;
  const engine::Size view = scrollView->getContentSize();
  // The inner container is never lower than the view, so a few rows still start at the top. Four
  // rows need 4 * 60 = 240.
  const float innerHeight = std::max(view.height, ranges * kRangeRowPitch);
  scrollView->setInnerContainerSize(engine::Size(view.width, innerHeight));
  for (int i = 1; i <= ranges; ++i) {
    auto row = UIBase::create<NodeSelect>();
    scrollView->getInnerContainer()->addChild(row);
    // y grows upwards, so rows are placed down from the top: with a height of 240, row 1 lies at
    // 180 and row 4 at 0.
    row->setPosition(0, innerHeight - i * kRangeRowPitch);
    // The row finds this list through its parent link when tapped; without it a tap would only
    // make the click sound.
    row->setParent(ptr());
    row->setString(rangeLabel(i), i);
  }
  scrollView->jumpToTop();
}

void ServerSelect::addNodeServer() {
  // Only the list of pointers is emptied here; rows already added to the panel are not removed
  // from it.
  nodeserver.clear();
  if (!liebiaopanel) return;
  const float height = liebiaopanel->getContentSize().height;
  for (int k = 1; k <= kRowsPerRange; ++k) {
    auto row = UIBase::create<NodeServer>();
    liebiaopanel->addChild(row);
    row->setPosition(0, height - k * kServerRowPitch);
    row->setString(k);
    row->setState(0);
    // Number and state are placeholders at this point, so the row stays hidden until a tab or
    // range fills it.
    row->setVisible(false);
    row->setParent(ptr());
    nodeserver.push_back(row);
  }
}

void ServerSelect::selectFirstTab() {
  if (tuijianyellow) tuijianyellow->setVisible(true);
  if (myseveryellow) myseveryellow->setVisible(false);
  if (tuijiantest) tuijiantest->setTextColor(kSelectedCaption);
  if (myservertest) myservertest->setTextColor(kPlainCaption);
  if (rightlistqujian) rightlistqujian->setString(kRecommendedHeading);
  // showTuijian() then shows the first six rows again and leaves the other four hidden.
  for (auto& row : nodeserver) row->setVisible(false);
  showTuijian();
  if (scrollView) scrollView->setVisible(false);
}

// The server rows and the heading keep their content until a range row is tapped.
void ServerSelect::selectSecondTab() {
  if (myseveryellow) myseveryellow->setVisible(true);
  if (tuijianyellow) tuijianyellow->setVisible(false);
  if (myservertest) myservertest->setTextColor(kSelectedCaption);
  if (tuijiantest) tuijiantest->setTextColor(kPlainCaption);
  if (scrollView) scrollView->setVisible(true);
}

void ServerSelect::showTuijian() {
  const auto& list = tuijianList();
  for (size_t k = 0; k < nodeserver.size(); ++k) {
    if (k < list.size()) {
      nodeserver[k]->setString(list[k].num);
      nodeserver[k]->setState(list[k].state);
      nodeserver[k]->setVisible(true);
    } else {
      nodeserver[k]->setVisible(false);
    }
  }
}

void ServerSelect::showServer(int first) {
  for (size_t k = 0; k < nodeserver.size(); ++k) {
    // Starting from 31, rows 0 to 8 show servers 31 to 39, and row 9 would be 40, which is past
    // the table and is hidden.
    const int number = first + static_cast<int>(k);
    if (number >= 1 && number <= static_cast<int>(servers.size())) {
      const ServerEntry& entry = servers[static_cast<size_t>(number - 1)];
      nodeserver[k]->setString(entry.num);
      nodeserver[k]->setState(entry.state);
      nodeserver[k]->setVisible(true);
    } else {
      nodeserver[k]->setVisible(false);
    }
  }
}

void ServerSelect::rightlisttext(int first) {
  // The end is first + 9 whatever the table holds, so the last range reads up to 040 although its
  // servers end at 39.
  if (rightlistqujian) rightlistqujian->setString(zeroFilled(first) + "区--" + zeroFilled(first + 9) + "区");
}

}  // namespace kx
