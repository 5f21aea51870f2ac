/*
 * Pairs each window's name with a factory that builds it through UIBase::create and returns it as
 * an engine::Node pointer, so a caller needs no window header.
 */
#include "app/social/SocialClasses.h"

#include "app/social/EmailScene.h"
#include "app/social/friends.h"
#include "app/social/vjd_paihangban.h"
#include "app/social/xkq_Activity.h"
#include "app/social/xkq_qiandao.h"

namespace kx {

std::vector<std::pair<std::string, ClassRegistry::Factory>> socialClasses() {
  // The lambdas capture nothing and build nothing until called; each call runs create afresh.
  return {
      {"xkq_Activity", [] { return std::shared_ptr<engine::Node>(UIBase::create<xkq_Activity>()); }},
      {"EmailScene", [] { return std::shared_ptr<engine::Node>(UIBase::create<EmailScene>()); }},
      {"vjd_paihangban", [] { return std::shared_ptr<engine::Node>(UIBase::create<vjd_paihangban>()); }},
      {"friends", [] { return std::shared_ptr<engine::Node>(UIBase::create<friends>()); }},
      {"xkq_qiandao", [] { return std::shared_ptr<engine::Node>(UIBase::create<xkq_qiandao>()); }},
  };
}

}  // namespace kx
