// The game as a player meets it on this machine: the release executable in a window of a virtual
// X display (Xvfb), against the stand-in server executable on loopback. A returning player past
// the guides (made beforehand through the end-to-end tests' game driver) starts the game, logs
// in, idles on the hub, and starts an endless run with the mouse (xdotool), leaving the craft
// alone. Reported beside their goals:
//   - start-up: from starting the executable to its log line "host: first frame presented";
//   - idle hub: the game process's CPU time over ten seconds on the hub, in % of one core;
//   - the endless run's frame times: the host's own log line at exit, per scene, of the wall
//     time (and thread CPU time) of each pass that runs the game, drawing and presenting.
// MORV_WINDOW_BENCH_SECONDS sets the length of the endless run (default 60). Skips with a
// message where Xvfb or xdotool is missing or the display does not start.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/hub/HubRoad.h"
#include "e2e/support/GameDriver.h"
#include "engine/io/Log.h"
#include "engine/ui/TestTouch.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The game's clock and the server's both start here, on the day the driver made the player.
constexpr long long kClock = e2e::GameDriver::kClockStart + 5 * 3600;

bool onPath(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Starts the program with stdout and stderr into `log` and, if given, `fd3` as its fd 3.
pid_t spawn(const std::vector<std::string>& args, const fs::path& log, int fd3 = -1) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  if (fd3 >= 0) posix_spawn_file_actions_adddup2(&actions, fd3, 3);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = 0;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

void stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Waits up to `seconds` for the file to hold `text`, looking every millisecond.
bool waitForText(const fs::path& file, const std::string& text, double seconds) {
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < end) {
    if (readFile(file).find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// User plus system CPU seconds of the process so far.
double cpuSeconds(pid_t pid) {
  std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  unsigned long long user = 0, system = 0;
  for (int i = 3; fields >> field; ++i) {
    if (i == 14) user = std::stoull(field);
    if (i == 15) {
      system = std::stoull(field);
      break;
    }
  }
  return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A virtual display on a free number, the server and the prepared player's files.
struct Stage {
  fs::path dir = fs::temp_directory_path() / ("morv_window_bench_" + std::to_string(::getpid()));
  pid_t xvfb = 0, server = 0;
  std::string url;
  std::string skip;  // why the stage is not up
  // Design points of the hub's endless button and the item panel's start button.
  engine::Vec2 endlessButton, startButton;

  Stage() {
    fs::remove_all(dir);
    fs::create_directories(dir / "game");
    for (const char* tool : {"Xvfb", "xdotool"})
      if (!onPath(tool)) skip = std::string(tool) + " is not installed (scripts/install-deps.sh installs it)";
    if (skip.empty() && !preparePlayer()) skip = "the returning player could not be prepared";
    if (skip.empty() && !startDisplay()) skip = "the virtual display (Xvfb) cannot start here";
    if (skip.empty() && !startServer()) skip = "the stand-in server did not start";
  }
  ~Stage() {
    stop(server);
    stop(xvfb);
    if (keep.empty()) fs::remove_all(dir);
  }
  std::string keep;  // set when a log is kept for a failure

  // Through the game driver, in this process: an account past the guides, its identity file,
  // and where the buttons of the way into an endless run are.
  bool preparePlayer() {
    engine::Log::setInfoSink([](std::string_view) {});
    struct Restore {
      ~Restore() { engine::Log::setInfoSink(nullptr); }
    } restore;
    e2e::GameDriver game;
    if (!e2e::playerPastTheGuides(game, 4343, "窗口") || !e2e::signInIfDue(game)) return false;
    engine::Node* endless = game.findVisible("Button_wujin");
    if (!endless) return false;
    endlessButton = engine::worldCenterOf(*endless);
    if (!game.tap("Button_wujin") || !game.waitFor("buttonKaiShi")) return false;
    startButton = engine::worldCenterOf(*game.findVisible("buttonKaiShi"));
    game.shutdown();
    game.stopServer();
    fs::copy(game.writableDir(), dir / "game", fs::copy_options::recursive);
    fs::copy_file(game.writableDir().parent_path() / "accounts.json", dir / "accounts.json");
    return true;
  }

  bool startDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    xvfb = spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x800x24", "-nolisten", "tcp"}, dir / "xvfb.log",
                 fds[1]);
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (xvfb > 0 && poll(&p, 1, 15000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return false;
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
  }

  bool startServer() {
    server = spawn({MORV_SERVER_EXE, "--port", "0", "--data", (dir / "accounts.json").string(), "--res",
                    std::string(MORV_SOURCE_DIR) + "/res", "--clock", std::to_string(kClock)},
                   dir / "server.log");
    if (!waitForText(dir / "server.log", "serving http://", 15)) return false;
    std::smatch m;
    const std::string log = readFile(dir / "server.log");
    if (!std::regex_search(log, m, std::regex("http://[^ \n]*"))) return false;
    url = m.str();
    return true;
  }

  pid_t startGame(const fs::path& log) const {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return spawn({MORV_GAME_EXE, "--root", MORV_SOURCE_DIR, "--writable", (dir / "game").string(), "--server-url",
                  url, "--clock", std::to_string(kClock)},
                 log);
  }
};

Stage& stage() {
  static Stage s;
  return s;
}

bool xdotool(const std::string& args) { return std::system(("xdotool " + args + " >/dev/null 2>&1").c_str()) == 0; }

// Clicks a design point (origin at the bottom left) of the 960 × 640 window.
bool clickDesignPoint(const std::string& window, engine::Vec2 point) {
  return xdotool("mousemove --window " + window + " " + std::to_string(int(point.x)) + " " +
                 std::to_string(int(640 - point.y)) + " click 1");
}

// Clicks the point every two seconds, up to ten times, until the log holds `text`.
bool clickUntil(const std::string& window, engine::Vec2 point, const fs::path& log, const std::string& text) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    clickDesignPoint(window, point);
    if (waitForText(log, text, 2)) return true;
  }
  return false;
}

std::string gameWindow() {
  FILE* out = popen("timeout 30 xdotool search --sync --onlyvisible --name '^morv$' 2>/dev/null | head -n1", "r");
  if (!out) return "";
  char line[64] = {};
  const bool got = fgets(line, sizeof line, out) != nullptr;
  pclose(out);
  std::string id = got ? line : "";
  while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
  return id;
}

void BM_StartUpInAWindow(benchmark::State& state) {
  Stage& s = stage();
  if (!s.skip.empty()) {
    state.SkipWithError(("skipped: " + s.skip).c_str());
    return;
  }
  int failures = 0;
  double worst = 0;
  for (auto _ : state) {
    const fs::path log = s.dir / "startup.log";
    const auto start = Clock::now();
    const pid_t game = s.startGame(log);
    const bool shown = game > 0 && waitForText(log, "host: first frame presented", 30);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    stop(game);
    failures += !shown;
    worst = std::max(worst, seconds);
    state.SetIterationTime(seconds);
  }
  state.counters["failed_starts"] = failures;
  state.counters["worst_ms"] = worst * 1e3;
  state.SetLabel("goal: <= 150 ms to the first frame in a window");
}
BENCHMARK(BM_StartUpInAWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// One frame-time line of the host's log: "frame times of SCENE ... p50 A p90 B p99 C max D, N over 16.7; thread
// cpu p50 ... max ..., M over 16.7".
struct FrameTimes {
  double passes = 0, drawn = 0, p50 = 0, p90 = 0, p99 = 0, max = 0, over = 0, cpuP99 = 0, cpuMax = 0, cpuOver = 0;
};

std::optional<FrameTimes> frameTimesOf(const std::string& log, const std::string& scene) {
  const std::regex line("frame times of " + scene +
                        " in ms over (\\d+) passes \\((\\d+) drawn\\): p50 ([\\d.]+) p90 ([\\d.]+) p99 ([\\d.]+) max ([\\d.]+), (\\d+) over "
                        "16.7; thread cpu p50 [\\d.]+ p90 [\\d.]+ p99 ([\\d.]+) max ([\\d.]+), (\\d+) over");
  std::smatch m;
  if (!std::regex_search(log, m, line)) return std::nullopt;
  auto at = [&](int i) { return std::stod(m[i].str()); };
  return FrameTimes{at(1), at(2), at(3), at(4), at(5), at(6), at(7), at(8), at(9), at(10)};
}

void BM_HubAndEndlessRunInAWindow(benchmark::State& state) {
  Stage& s = stage();
  if (!s.skip.empty()) {
    state.SkipWithError(("skipped: " + s.skip).c_str());
    return;
  }
  const char* length = std::getenv("MORV_WINDOW_BENCH_SECONDS");
  const int runSeconds = length ? std::max(5, std::atoi(length)) : 60;
  const fs::path log = s.dir / "game.log";
  double hubCore = -1;
  std::optional<FrameTimes> hub, run;
  std::string failure;
  for (auto _ : state) {
    const pid_t game = s.startGame(log);
    const std::string window = gameWindow();
    if (window.empty()) {
      failure = "no game window";
    } else {
      // The start view: "开始游戏" logs the stored player in and opens the hub. The host logs a
      // scene's frame times when the next scene runs: that line shows the click was taken.
      waitForText(log, "host: first frame presented", 30);
      const bool onHub = clickUntil(window, {480, 100}, log, "frame times of MainScene");
      std::this_thread::sleep_for(std::chrono::seconds(5));  // the fade and the hub's entry requests
      const double cpuBefore = cpuSeconds(game);
      const auto before = Clock::now();
      std::this_thread::sleep_for(std::chrono::seconds(10));
      hubCore = (cpuSeconds(game) - cpuBefore) / std::chrono::duration<double>(Clock::now() - before).count();
      clickDesignPoint(window, s.endlessButton);
      std::this_thread::sleep_for(std::chrono::seconds(2));
      if (onHub && clickUntil(window, s.startButton, log, "frame times of Prewar"))
        std::this_thread::sleep_for(std::chrono::seconds(runSeconds));
    }
    stop(game);
    const std::string text = readFile(log);
    hub = frameTimesOf(text, "Prewar");
    if (!hub) failure = "the hub never ran";
    run = frameTimesOf(text, "CombatScene");
    if (!run && failure.empty()) failure = "the endless run never started";
  }
  if (!failure.empty()) {
    s.keep = log.string();
    state.SkipWithError(("failed: " + failure + " (log: " + log.string() + ")").c_str());
    return;
  }
  state.counters["hub_core_pct"] = hubCore * 100;
  state.counters["hub_drawn_pct"] = hub->passes > 0 ? 100 * hub->drawn / hub->passes : 0;
  state.counters["run_s"] = runSeconds;
  state.counters["passes"] = run->passes;
  state.counters["drawn"] = run->drawn;
  state.counters["p50_ms"] = run->p50;
  state.counters["p90_ms"] = run->p90;
  state.counters["p99_ms"] = run->p99;
  state.counters["max_ms"] = run->max;
  state.counters["over_16_7"] = run->over;
  state.counters["cpu_p99_ms"] = run->cpuP99;
  state.counters["cpu_max_ms"] = run->cpuMax;
  state.counters["cpu_over_16_7"] = run->cpuOver;
  state.SetLabel("goals: hub_core_pct <= 20, over_16_7 0 (no frame of the run over 16.7 ms)");
}
BENCHMARK(BM_HubAndEndlessRunInAWindow)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
