#pragma once
// The calls that screens make back into the hub and the top bar, by operation name. The hub's
// main menu, its status panel and the top bar implement them; the screens they open reach
// them through their chain of openers, so that no screen depends on the hub's classes.
namespace engine {
class Node;
}

namespace kx {

// The hub status panel (`PrewarScene`): refreshes its labels from the player record.
class HubStatusLinks {
 public:
  virtual ~HubStatusLinks() = default;
  virtual void setCoinFunc() = 0;  // gold and diamonds
  virtual void setjifen() = 0;     // points, gold, diamonds and experience
  virtual void zhandouli() = 0;    // combat power
};

// The hub's main menu (`beginScene`).
class HubMenuLinks {
 public:
  virtual ~HubMenuLinks() = default;
  // The field `prewarscene`; null before the panel exists.
  virtual HubStatusLinks* statusPanel() = 0;
  virtual void guideOrLogin() = 0;
  virtual void changeNext() = 0;
  virtual void FriendScene() = 0;
  // Open the hero and the pet upgrade screens.
  virtual void RoleShengji() = 0;
  virtual void CWshengji() = 0;
  // The hub's back button `backBtn`, a guide target of the upgrade screens.
  virtual engine::Node* backBtnNode() = 0;
};

// The hub scene (`Prewar`): its main menu, the field `begin`.
class HubSceneLinks {
 public:
  virtual ~HubSceneLinks() = default;
  virtual HubMenuLinks* hubMenu() = 0;
};

// The top bar (`xkq_MainScene`) that hosts the sub-screens; created by name through the class
// registry ("xkq_MainScene") by openers outside the hub.
class TopBarLinks {
 public:
  virtual ~TopBarLinks() = default;
  virtual void setBtnType(int subScreenCode) = 0;
  virtual void setStringGold(double gold) = 0;
  virtual void setStringDimand(double diamonds) = 0;
  virtual void upData() = 0;
  virtual void HaoyouScene() = 0;
  virtual void CLoseCallBack1() = 0;
  // The bar's `backButton`, a guide target of the equipment rows and the task claim.
  virtual engine::Node* backButtonNode() = 0;
};

// The nearest implementation of the kind above `from`: each step goes to the window's opener
// (`UIBase::parent`) when it has one, else to the node's parent. Null when none is found.
HubMenuLinks* findHubMenu(engine::Node* from);
TopBarLinks* findTopBar(engine::Node* from);
// The hub status panel as `prewarscene` of the nearest hub menu, or a status panel met on the
// way; null when there is none (the screen was opened outside the hub).
HubStatusLinks* findHubStatus(engine::Node* from);

}  // namespace kx
