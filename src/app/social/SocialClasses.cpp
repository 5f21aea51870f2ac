#include "app/social/SocialClasses.h"

#include "app/social/EmailScene.h"
#include "app/social/xkq_Activity.h"

namespace kx {

std::vector<std::pair<std::string, ClassRegistry::Factory>> socialClasses() {
  return {
      {"xkq_Activity", [] { return std::shared_ptr<engine::Node>(UIBase::create<xkq_Activity>()); }},
      {"EmailScene", [] { return std::shared_ptr<engine::Node>(UIBase::create<EmailScene>()); }},
  };
}

}  // namespace kx
