#pragma once
// The task, mail, friend, leaderboard and sign-in windows that the hub and its top bar create
// by name: {name, factory}, in registration order.
#include <string>
#include <utility>
#include <vector>

#include "kxcore/ClassRegistry.h"

namespace kx {

std::vector<std::pair<std::string, ClassRegistry::Factory>> socialClasses();

}  // namespace kx
