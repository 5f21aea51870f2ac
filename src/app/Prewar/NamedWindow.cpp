/*
 * Creates the hub's windows by name through the class registry, with an invisible window as the
 * substitute for a name it cannot serve.
 */
#include "app/Prewar/NamedWindow.h"

#include "engine/io/Log.h"
#include "kxcore/ClassRegistry.h"

namespace kx {

void EmptyWindow::onCreate() {
  layerBg->setVisible(false);
  setPopType(UIPopTypeShowDirect);
  setClickType(UIClickTypeThroughable);
}

std::shared_ptr<UIBase> createNamedWindow(const std::string& name) {
  if (classRegistry.has(name)) {
    if (auto window = std::dynamic_pointer_cast<UIBase>(classRegistry.create(name))) return window;
    // A registered class that is no window is logged, then falls through to the empty window.
    engine::Log::error("createNamedWindow: " + name + " is not a window");
  }
  auto window = UIBase::create<EmptyWindow>(name);
  window->setName(name);
  return window;
}

}  // namespace kx
