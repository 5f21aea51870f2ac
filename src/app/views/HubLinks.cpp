/*
 * Climbs from a screen through its openers and parents, testing each node by dynamic_cast, and
 * returns the first that implements the wanted interface.
 */
#include "app/views/HubLinks.h"

#include "engine/base/Node.h"
#include "kxcore/manager/UIBase.h"

namespace kx {

namespace {

engine::Node* nextOpener(engine::Node* node) {
  if (auto* window = dynamic_cast<UIBase*>(node)) {
    // An unset or expired opener fails the lock, and the climb goes on through the node's parent.
    if (auto opener = window->parent.lock()) return opener.get();
  }
  return node->getParent();
}

template <class Links>
Links* findAbove(engine::Node* from) {
  // The guard stops a cycle of openers from looping for ever.
  for (int steps = 0; from != nullptr && steps < 256; ++steps, from = nextOpener(from)) {
    if (auto* links = dynamic_cast<Links*>(from)) return links;
  }
  return nullptr;
}

}  // namespace

HubMenuLinks* findHubMenu(engine::Node* from) { return findAbove<HubMenuLinks>(from); }

TopBarLinks* findTopBar(engine::Node* from) { return findAbove<TopBarLinks>(from); }

HubStatusLinks* findHubStatus(engine::Node* from) {
  for (int steps = 0; from != nullptr && steps < 256; ++steps, from = nextOpener(from)) {
    if (auto* panel = dynamic_cast<HubStatusLinks*>(from)) return panel;
    // The first menu ends the search even if its panel is still null; nothing above it is tried.
    if (auto* menu = dynamic_cast<HubMenuLinks*>(from)) return menu->statusPanel();
  }
  return nullptr;
}

}  // namespace kx
