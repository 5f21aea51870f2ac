// The game as a player meets it: the executable started offscreen up to its first drawn frame,
// and whole frames of an endless run entered from the hub (through the game driver of the
// end-to-end tests, against the stand-in server on loopback), each stepped, drawn on SDL's
// software renderer and presented.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/results/Revive.h"
#include "e2e/hub/HubRoad.h"
#include "e2e/support/GameDriver.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/render/Renderer.h"
#include "server/StandInServer.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

void BM_StartUpToFirstFrame(benchmark::State& state) {
  standin::StandInServer server;
  standin::StandInServer::Options options;
  options.port = 0;
  options.game.resDir = std::string(MORV_SOURCE_DIR) + "/res";
  const fs::path dir = fs::temp_directory_path() / ("morv_startup_bench_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  options.game.dataFile = (dir / "accounts.json").string();
  if (!server.start(options)) {
    state.SkipWithError("the stand-in server did not start");
    return;
  }
  const std::string url = "http://127.0.0.1:" + std::to_string(server.port());
  std::vector<std::string> args = {MORV_GAME_EXE, "--offscreen", "--frames", "1", "--root", MORV_SOURCE_DIR,
                                   "--writable", (dir / "w").string(), "--server-url", url};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int failures = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0 || waitpid(pid, &status, 0) != pid ||
        !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      ++failures;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  server.stop();
  fs::remove_all(dir);
  state.counters["failed_starts"] = failures;
  state.SetLabel("goal: stays near 41 ms (<= 60 ms), no failed start");
}
BENCHMARK(BM_StartUpToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_TypicalEndlessFrame(benchmark::State& state) {
  e2e::GameDriver game;
  // A returning player past the guides starts the run from the hub's item panel.
  const bool ready = e2e::playerPastTheGuides(game, 4242, "老兵") && game.tap("Button_wujin") &&
                     game.tap("buttonKaiShi") && game.waitForScene("CombatScene", 1200);
  if (!ready) {
    state.SkipWithError("the endless run did not start");
    return;
  }
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  SDL_RenderSetLogicalSize(sdl, 960, 640);
  auto renderer = std::make_unique<engine::Renderer>(sdl);
  for (int warm = 0; warm < 120; ++warm) {
    game.stepFrames(1);
    renderer->drawFrame();
  }
  double worst = 0, logic = 0;
  size_t overBudget = 0;
  for (auto _ : state) {
    const double start = threadSeconds();
    game.stepFrames(1);
    logic += threadSeconds() - start;
    renderer->drawFrame();
    SDL_RenderPresent(sdl);
    const double frame = threadSeconds() - start;
    worst = std::max(worst, frame);
    overBudget += frame > 1.0 / 60;
    state.SetIterationTime(frame);
  }
  renderer.reset();
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
  // Every frame measured is one of the fight: the hero, left alone, is still flying at the end.
  auto scene = engine::Director::instance().getRunningScene();
  state.counters["still_in_battle"] =
      scene && scene->getName() == "CombatScene" && game.findKind<kx::ReviveOffer>() == nullptr;
  state.counters["worst_us"] = worst * 1e6;
  state.counters["logic_us"] = logic * 1e6 / static_cast<double>(state.iterations());
  state.counters["frames_over_16_7ms"] = static_cast<double>(overBudget);
  state.SetLabel("goal: none over 16.7 ms, stepped, drawn and presented");
}
BENCHMARK(BM_TypicalEndlessFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
