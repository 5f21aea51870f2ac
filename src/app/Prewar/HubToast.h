#pragma once
// The item panel's toasts: a text in Arial 25 on the toast box at the screen centre of
// `holder`, replacing the one in `slot`, fading out over `fadeSeconds` after `waitSeconds`.
#include <memory>
#include <string>

#include "engine/base/Node.h"

namespace kx {

void showHubToast(engine::Node& holder, std::shared_ptr<engine::Node>& slot, const std::string& text,
                  double waitSeconds, double fadeSeconds);

}  // namespace kx
