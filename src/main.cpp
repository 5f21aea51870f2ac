// The game executable: host settings from the command line, then the game's start-up.
#include <iostream>

#include "engine/platform/HostSettings.h"
#include "kxcore/GameStart.h"

int main(int argc, char** argv) {
  engine::HostSettings settings;
  std::string error;
  if (!engine::HostSettings::parse(argc, argv, settings, error)) {
    std::cerr << error << "\n" << engine::HostSettings::usage() << "\n";
    return 2;
  }
  if (settings.help) {
    std::cout << engine::HostSettings::usage() << "\n";
    return 0;
  }
  return kx::startGame(settings);
}
