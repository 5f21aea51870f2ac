/*
 * Reads the cloud panels and level placeholders from the layout, then covers each placeholder with
 * a cell or a locked image, depending on how many levels are open. setData takes the held list or
 * requests one; either way takeList cuts it to the number of placeholders, createNodeToLocation
 * builds the nodes once and startSchedule sets the clouds drifting. The cells point into the
 * missionsData array of DataManager, not into the layer's own copy, so that array must not be
 * replaced or resized while they use it.
 */
#include "app/levelMap/LevelMapLayer.h"

#include <algorithm>

#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/levelMap/GlobeMath.h"
#include "app/levelMap/LevelCell.h"
#include "app/levelMap/LevelMapScene.h"
#include "app/levelMap/LevelList.h"
#include "app/tools/Common.h"
#include "engine/actions/Actions.h"
#include "engine/base/Label.h"
#include "engine/base/Sprite.h"
#include "engine/ui/Button.h"
#include "kxcore/manager/NetManager.h"

namespace kx {

namespace {
constexpr float kLevelNumberSize = 26;

// The level's number in the middle of its node, open or locked.
void numberNode(engine::Node& node, const std::string& number) {
  auto label = engine::Label::create(number, "Arial", kLevelNumberSize);
  label->setName(LevelMapLayer::kNumberName);
  const engine::Size size = node.getContentSize();
  label->setPosition(size.width / 2, size.height / 2);
  node.addChild(label, 1);
}

constexpr const char* kFarClouds[2] = {"Panel_yun_yuan1", "Panel_yun_yuan2"};
constexpr const char* kCentreClouds[2] = {"Panel_yun_zhong1", "Panel_yun_zhong2"};
constexpr const char* kNearClouds[3] = {"Panel_yun_jin1", "Panel_yun_jin2", "Panel_yun_jin3"};

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// A wrapping pair of cloud panels with the layout rotations a and b.
void wrapPair(engine::Node* const panels[2], const float rotations[2]) {
  if (!panels[0] || !panels[1]) return;
  const float a = rotations[0], b = rotations[1];
  // A panel that has turned to -b or beyond moves behind its partner, at the layout distance b -
  // a. With a = 0 and b = 60, a panel at -60 whose partner stands at 0 goes to 0 + 60 - 0 = 60.
  // Setting it from the partner's angle, not from a fixed one, keeps the gap constant however far
  // the last step overshot.
  if (panels[0]->getRotationSkewX() <= -b) {
    const float r = panels[1]->getRotationSkewX() + b - a;
    panels[0]->setRotationSkewX(r);
    panels[0]->setRotationSkewY(r);
  }
  if (panels[1]->getRotationSkewX() <= -b) {
    const float r = panels[0]->getRotationSkewX() + b - a;
    panels[1]->setRotationSkewX(r);
    panels[1]->setRotationSkewY(r);
  }
}
}  // namespace

void LevelMapLayer::onCreate() {
  addCsbFile(kLayout);
  panelJiRong = getComponent("Panel_qiu", "Panel", "100");
  for (const char* name : {"Panel_anniu1", "Panel_anniu2"}) {
    if (engine::Node* panel = getComponent(name, "Panel")) buttonPanels.push_back(panel);
  }
  for (int i = 0; i < 2; ++i) {
    farCloudPanel[i] = getComponent(kFarClouds[i], "Panel");
    centreCloudPanel[i] = getComponent(kCentreClouds[i], "Panel");
    farRotation[i] = farCloudPanel[i] ? farCloudPanel[i]->getRotationSkewX() : 0;
    centreRotation[i] = centreCloudPanel[i] ? centreCloudPanel[i]->getRotationSkewX() : 0;
  }
  for (int i = 0; i < 3; ++i) {
    nearCloudPanel[i] = getComponent(kNearClouds[i], "Panel");
    nearRotation[i] = nearCloudPanel[i] ? nearCloudPanel[i]->getRotationSkewX() : 0;
  }
  // The order of the panels and of their children becomes the level order: btnTab[0] is paired
  // with the first record of the list, and so on. Reordering children in the layout therefore
  // moves levels.
  for (engine::Node* panel : buttonPanels) {
    for (const auto& child : panel->getChildren()) {
      Placeholder p;
      p.node = child.get();
      findStringForTab(child->getName(), p.nameData);
      // The children of a placeholder mark where the path dots go; createNodeToLocation puts a lit
      // or dim sprite at each.
      for (const auto& dot : child->getChildren()) p.cellGapDot.push_back(dot.get());
      btnTab.push_back(std::move(p));
    }
  }
  layerBg->setVisible(false);
  setPopType(UIPopTypeShowDirect);
  setClickType(UIClickTypeThroughable);
}

LevelMapScene* LevelMapLayer::scene() const { return dynamic_cast<LevelMapScene*>(parent.lock().get()); }

void LevelMapLayer::setData() {
  if (built) return;
  const Value& list = engine::getField(DataManager.userData, "missionsData");
  if (!list.is_null()) {
    takeList(list);
    return;
  }
  // Returning here leaves built false, so a later setData can try again.
  if (!netManager) return;
  std::weak_ptr<engine::Node> self = ptr();
  netManager->postMsg(kLevelListMsg, Value{{"reqType", 1}}, [self](const Value& reply, int) {
    auto layer = std::dynamic_pointer_cast<LevelMapLayer>(self.lock());
    // The layer may be gone when the reply comes, or another call may have built it meanwhile. The
    // second check also keeps the next lines from replacing an array that cells already point
    // into.
    if (!layer || layer->built) return;
    const Value& missions = engine::getField(reply, "missions");
    // A reply without a list is stored as an empty array, which shows every level locked. Being
    // non-null, it also makes a later setData use it instead of asking again.
    DataManager.userData["missionsData"] = missions.is_array() ? missions : Value::array();
    levelListRead();
    layer->takeList(DataManager.userData["missionsData"]);
  });
}

void LevelMapLayer::takeList(const Value& list) {
  // Records beyond the placeholders have no place on the globe.
  data = Value::array();
  if (list.is_array()) {
    for (size_t i = 0; i < list.size() && i < btnTab.size(); ++i) data.push_back(list[i]);
  }
  // Counts only records that have a placeholder: 30 records on 25 placeholders give 25.
  Config.openLevel = static_cast<int>(data.size());
  createNodeToLocation();
  startSchedule();
}

void LevelMapLayer::setObjProperty(engine::Node* node, const engine::Node* placeholder) {
  if (!node || !placeholder) return;
  node->setPosition(placeholder->getPosition());
  node->setScaleX(placeholder->getScaleX());
  node->setScaleY(placeholder->getScaleY());
  node->setRotationSkewX(placeholder->getRotationSkewX());
  node->setRotationSkewY(placeholder->getRotationSkewY());
}

void LevelMapLayer::createNodeToLocation() {
  if (built) return;
  built = true;
  Value& list = DataManager.userData["missionsData"];
  // The number of open levels comes from the cut copy, while the record pointers below are taken
  // from list, the player's own array.
  const size_t open = data.size();
  bossBtnCount = 0;
  for (size_t index = 0; index < btnTab.size(); ++index) {
    Placeholder& p = btnTab[index];
    const size_t i = index + 1;
    p.node->setVisible(false);
    engine::Node* holder = p.node->getParent();
    const bool boss = !p.nameData.empty() && startsWith(p.nameData.front(), "boss");
    bool isOpen = false;
    std::shared_ptr<LevelCell> cell;
    std::shared_ptr<engine::Node> locked;
    if (boss) {
      ++bossBtnCount;
      // A boss opens by its rank among the bosses, not by its position: boss n needs 5 * n open
      // levels. With 12 open, bosses 1 and 2 (5 and 10) are open and boss 3 (15) is locked.
      isOpen = static_cast<size_t>(5 * bossBtnCount) <= open;
      if (isOpen) {
        cell = BossLevelCell::create();
      } else {
        locked = engine::Sprite::create(kLockedBossImage);
      }
    } else {
      isOpen = i <= open;
      if (isOpen) {
        cell = LevelCell::create();
      } else {
        locked = engine::Sprite::create(kLockedImage);
      }
    }
    engine::Node* nodeOnGlobe = nullptr;
    if (cell) {
      holder->addChild(cell);
      if (auto* s = scene()) cell->setParent(s->ptr());
      // There is one ripple for the whole map. Each open cell moves it to its own place, so after
      // the loop it rests at the last open one.
      if (auto* ripple = playRippleAni()) {
        ripple->setPosition(p.node->getPosition());
      }
      // The cell keeps the very record of the player's list.
      if (list.is_array() && i <= list.size() && i <= open) cell->setData(&list[i - 1], p.nameData);
      // Where the cell has a button, the button gets the number, the placeholder's position and
      // the dots; the cell around it is not moved.
      nodeOnGlobe = cell->button ? static_cast<engine::Node*>(cell->button) : cell.get();
    } else {
      holder->addChild(locked);
      nodeOnGlobe = locked.get();
    }
    // The third part of the name is the number shown; with fewer parts it is the position counted
    // from 1, so index 6 shows 7.
    numberNode(*nodeOnGlobe, p.nameData.size() >= 3 ? p.nameData[2] : std::to_string(i));
    // Locked levels add a null cell, which keeps cells and nodes on the same indices as btnTab.
    cells.push_back(cell);
    nodes.push_back(nodeOnGlobe);
    setObjProperty(nodeOnGlobe, p.node);

    // Dots go by position for bosses too, so a boss that is still locked can have lit dots.
    const bool lit = i <= open;
    for (engine::Node* dotPlace : p.cellGapDot) {
      auto dot = engine::Sprite::create(lit ? kLitDot : kDimDot);
      // The dot's place was relative to the placeholder and is now used relative to the node
      // standing there, which has the same position, scale and rotation.
      setObjProperty(dot.get(), dotPlace);
      nodeOnGlobe->addChild(dot, -1);
    }
  }
}

engine::Sprite* LevelMapLayer::playRippleAni() {
  if (animation) return animation.get();
  if (buttonPanels.empty()) return nullptr;
  animation = engine::Sprite::create(kRippleImage);
  animation->setAnchorPoint(engine::Vec2(0.5f, 0.6f));
  buttonPanels.front()->addChild(animation, -1);
  // Shrinks to 0.3 in half a second, then jumps back to full size in a step of no duration and
  // starts over.
  animation->runAction(engine::RepeatForever::create(
      engine::Sequence::create({engine::ScaleTo::create(0.5, 0.3f), engine::ScaleTo::create(0, 1.0f)})));
  return animation.get();
}

void LevelMapLayer::setPanelRotation(engine::Node* panel, double arc) {
  if (!panel) return;
  const float angle = static_cast<float>(globe::arcAngle(arc));
  panel->setRotationSkewX(panel->getRotationSkewX() + angle);
  panel->setRotationSkewY(panel->getRotationSkewY() + angle);
}

void LevelMapLayer::startSchedule() {
  // The frame time is ignored: the clouds turn by a fixed step per call, so their speed follows
  // the frame rate.
  scheduleUpdate([this](float) { driftClouds(); });
}

void LevelMapLayer::driftClouds() {
  const double o = addOffsetX;
  // The drag offset acts on the layers in unequal parts, which gives depth. An offset of 1 makes
  // the arcs 0.02 + 0.1 = 0.12 for the far clouds, 0.1 + 0.5 = 0.6 for the centre ones and 0.2 + 1
  // = 1.2 for the near ones, all turned backwards by the minus sign.
  for (engine::Node* panel : farCloudPanel) setPanelRotation(panel, -(speedXTab[0] + o / 10));
  for (engine::Node* panel : centreCloudPanel) setPanelRotation(panel, -(speedXTab[1] + o / 2));
  for (engine::Node* panel : nearCloudPanel) setPanelRotation(panel, -(speedXTab[2] + o));
  wrapPair(farCloudPanel, farRotation);
  wrapPair(centreCloudPanel, centreRotation);
  if (nearCloudPanel[0] && nearCloudPanel[1] && nearCloudPanel[2]) {
    const float g = nearRotation[2];
    for (int k = 0; k < 3; ++k) {
      engine::Node* panel = nearCloudPanel[k];
      // The three near panels follow each other in a ring: panel 0 goes behind panel 2, 1 behind 0
      // and 2 behind 1. With g = 40, a panel at -40 whose predecessor is at 35 moves to 75.
      engine::Node* before = nearCloudPanel[(k + 2) % 3];
      if (panel->getRotationSkewX() <= -g) {
        const float r = before->getRotationSkewX() + g;
        panel->setRotationSkewX(r);
        panel->setRotationSkewY(r);
      }
    }
  }
}

void LevelMapLayer::sss() {
  // Needs a positive Config.openLevel, which takeList sets, so a call before the list has arrived
  // may do nothing.
  if (Config.openLevel <= 0 || !centreCloudPanel[0]) return;
  engine::Node* first = centreCloudPanel[0];
  // Only this one panel fades out and back, over 0.5 + 0.4 + 0.5 + 0.3 = 1.7 seconds; the tint
  // below goes to all clouds at once and stays.
  first->runAction(engine::Sequence::create(
      {engine::DelayTime::create(0.5), engine::FadeOut::create(0.4), engine::DelayTime::create(0.5),
       engine::FadeIn::create(0.3)}));
  for (engine::Node* const* group : {farCloudPanel, centreCloudPanel}) {
    for (int k = 0; k < 2; ++k) {
      if (group[k]) group[k]->setColor(engine::Color3B(160, 61, 68));
    }
  }
  for (engine::Node* panel : nearCloudPanel) {
    if (panel) panel->setColor(engine::Color3B(160, 61, 68));
  }
}

void LevelMapLayer::test() {
  // These cells are not entered in cells or nodes, get no record, and leave the placeholders
  // visible.
  for (Placeholder& p : btnTab) {
    auto cell = LevelCell::create();
    p.node->getParent()->addChild(cell);
    if (cell->button) setObjProperty(cell->button, p.node);
  }
}

}  // namespace kx
