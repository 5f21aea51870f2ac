#pragma once
// Windows that the hub opens by class name through the class registry: the screens of other
// parts of the game (tasks, mail, equipment, exchanges, settings, sign-in, upgrades).
#include <memory>
#include <string>

#include "kxcore/manager/UIBase.h"

namespace kx {

// A window that stands for a screen whose class is not registered: it shows nothing and lets
// every touch through.
class EmptyWindow : public UIBase {
 public:
  explicit EmptyWindow(std::string className) : UIBase(std::move(className)) {}

 protected:
  void onCreate() override;
};

// A new window of the registered class `name`; an EmptyWindow named after it when no window
// class of that name is registered.
std::shared_ptr<UIBase> createNamedWindow(const std::string& name);

}  // namespace kx
