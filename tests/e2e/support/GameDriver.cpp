/*
 * Runs the game inside the test process against a local HTTP server and advances it one frame at a
 * time. A boot first tears down the previous start, then points the global engine singletons at
 * this driver's folder and server port, then launches. Waits, requests and timed steps all go
 * through stepFrame, whose counter also feeds the server's clock. Because the singletons are
 * shared by the process, the constructor saves the file and host settings and the destructor puts
 * them back.
 */
#include "e2e/support/GameDriver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <thread>

#include "app/MyApp.h"
#include "app/datas/DataManager.h"
#include "app/newbieGuide/GVutil.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudio.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/TestTouch.h"
#include "kxcore/GameStart.h"
#include "kxcore/manager/NetManager.h"

namespace e2e {

namespace fs = std::filesystem;

// The process id and the counter keep folders apart between parallel runs and between drivers in
// one process. The file and host settings are copied before prepareEngine overwrites them.
GameDriver::GameDriver() {
  static int counter = 0;
  dir_ = fs::temp_directory_path() / ("morv_flow_e2e_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
  writable_ = dir_ / "writable";
  fs::create_directories(writable_);
  savedFiles_ = engine::FileUtils::instance();
  savedSettings_ = engine::HostSettings::current();
}

// The game goes down before the server, and both before the folder that holds their files is
// deleted. The error code overload keeps a failed removal from throwing out of the destructor.
GameDriver::~GameDriver() {
  shutdown();
  stopServer();
  engine::AudioEngine::setInstance(nullptr);
  engine::FileUtils::instance() = savedFiles_;
  engine::HostSettings::setCurrent(savedSettings_);
  std::error_code ignored;
  fs::remove_all(dir_, ignored);
}

// --- the server ---

bool GameDriver::startServer(int port) {
  standin::StandInServer::Options options;
  options.port = port;
  options.game.resDir = std::string(MORV_SOURCE_DIR) + "/res";
  options.game.dataFile = (dir_ / "accounts.json").string();
  // Captures the shared counters rather than the driver, so later steps and passTime calls show up
  // in a running server. Whole seconds only: 59 frames add nothing, 3600 add 60.
  options.game.clock = [frames = framesStepped_, shift = clockShift_] {
    return static_cast<long long>(std::time(nullptr)) + frames->load() / 60 + shift->load();
  };
  if (!server_.start(options)) return false;
  // Asks the server for its port, since the requested one may be 0. This also replaces an earlier
  // setServerPort.
  lastServerPort_ = server_.port();
  gamePort_ = lastServerPort_;
  return true;
}

void GameDriver::stopServer() { server_.stop(); }

// False if no server was ever started, because port 0 would pick a new port instead of reusing
// one.
bool GameDriver::restartServer() {
  const int port = lastServerPort_;
  server_.stop();
  return port != 0 && startServer(port);
}

int GameDriver::closedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return 0;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 makes the kernel choose a free port, which getsockname then reads back; 0 is returned
  // if any step fails.
  address.sin_port = 0;
  int port = 0;
  socklen_t length = sizeof(address);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(fd);  // bound but never listening: connections to it are refused
  return port;
}

std::string GameDriver::urlFor(int port) { return "http://127.0.0.1:" + std::to_string(port) + "/newMorv"; }

// --- the game ---

void GameDriver::prepareEngine() {
  auto& files = engine::FileUtils::instance();
  files.setRoot(MORV_SOURCE_DIR);
  kx::setUpFileLookup();
  files.setWritablePath(writable_.string());

  engine::HostSettings settings;
  // gamePort_ is read only here, so changing it affects the next boot and not a running game.
  settings.serverUrl = urlFor(gamePort_);
  settings.root = MORV_SOURCE_DIR;
  settings.writable = writable_.string();
  settings.offscreen = true;
  engine::HostSettings::setCurrent(settings);

  auto audio = std::make_unique<engine::NullAudio>();
  // The raw pointer is taken before ownership moves to the engine. Each boot installs a new
  // object, so call audio() again after a boot.
  audio_ = audio.get();
  engine::AudioEngine::setInstance(std::move(audio));

  // The application seeds the random source from this clock, so a start is repeatable.
  engine::Director& director = engine::Director::instance();
  // starts_ is still the number of earlier starts here: the first boot begins at 1718000000, the
  // second at 1718003600. The value is captured, so the increment in boot does not move a running
  // clock.
  const long long start = kClockStart + starts_ * kSecondsBetweenStarts;
  director.setClock([start, shift = clockShift_] {
    return start + engine::Director::instance().frameCount() / 60 + shift->load();
  });
}

bool GameDriver::boot() {
  shutdown();
  prepareEngine();
  ++starts_;
  app_ = kx::launchGame();
  return app_ != nullptr;
}

bool GameDriver::restart() { return boot(); }

// Both clocks read this same shift, so it applies at once and carries over into later boots.
void GameDriver::passTime(long long seconds) { *clockShift_ += seconds; }

// Also runs before the first boot and again in the destructor, so it must cope with no game
// running; hence the check on netManager.
void GameDriver::shutdown() {
  engine::HttpClient::instance().cancelAll();
  kx::GVutil::resetTouchLock();
  engine::Director::instance().reset();
  app_.reset();
  if (kx::netManager) kx::resetNetManager();
  // A new process starts with nothing loaded.
  engine::ArmatureDataManager::getInstance().clear();
  engine::Director::instance().purgeCachedData();
}

// --- frames ---

bool GameDriver::stepUntil(const std::function<bool()>& done, int maxFrames) {
  // Passes the driver's own stepFrame so that frames spent waiting are counted for the server's
  // clock too.
  return testsupport::stepUntil(done, maxFrames, [this] { stepFrame(); });
}

void GameDriver::stepFrames(int count) {
  for (int i = 0; i < count; ++i) stepFrame();
}

// Stepping through testsupport directly would leave the server's clock behind the game. The count
// is not reset by a boot.
void GameDriver::stepFrame() {
  testsupport::stepFrame();
  ++*framesStepped_;
}

// Rounds to the nearest frame: 0.01 s is 0.6 frames and steps one, 0.005 s is 0.3 and steps none.
void GameDriver::stepSeconds(double seconds) { stepFrames(static_cast<int>(seconds * 60 + 0.5)); }

bool GameDriver::waitForScene(const std::string& name, int maxFrames) {
  return stepUntil([&] { return runningSceneName() == name; }, maxFrames);
}

// The predicate stores its latest result in hit, so running out of frames leaves null. The pointer
// does not own the node, and `within` has to outlive the wait.
engine::Node* GameDriver::waitFor(const std::string& name, engine::Node* within, int maxFrames) {
  engine::Node* hit = nullptr;
  stepUntil([&] { return (hit = findVisible(name, within)) != nullptr; }, maxFrames);
  return hit;
}

// --- what is on screen ---

engine::Node* GameDriver::runningScene() const { return engine::Director::instance().getRunningScene().get(); }

// An empty name also means that no scene is running.
std::string GameDriver::runningSceneName() const {
  engine::Node* scene = runningScene();
  return scene ? scene->getName() : "";
}

// Depth first, a parent before its children and siblings in order. Hidden nodes are searched as
// well; visibility is up to the predicate.
engine::Node* GameDriver::findFirst(engine::Node* root, const std::function<bool(engine::Node&)>& pred) {
  if (!root) return nullptr;
  if (pred(*root)) return root;
  for (const auto& child : root->getChildren()) {
    if (engine::Node* hit = findFirst(child.get(), pred)) return hit;
  }
  return nullptr;
}

// A hidden node does not end the search, so a visible one of the same name further on is still
// found.
engine::Node* GameDriver::findVisible(const std::string& name, engine::Node* within) const {
  return findFirst(within ? within : runningScene(),
                   [&](engine::Node& n) { return n.getName() == name && n.isVisibleInTree(); });
}

// Looks once, in the current frame, without stepping; use waitFor first for a widget that has yet
// to appear.
bool GameDriver::tap(const std::string& name, engine::Node* within) { return engine::tapWidget(findVisible(name, within)); }

// --- helpers ---

std::optional<engine::Value> GameDriver::identityFile() const {
  // Checking for the file first lets a caller tell a missing file from whatever the read returns.
  const fs::path file = writable_ / kx::kChannelFileName;
  if (!fs::exists(file)) return std::nullopt;
  return kx::DataManager.readDataToFile(kx::kChannelFileName);
}

bool GameDriver::writeIdentityFile(long long channelUId) const {
  return kx::DataManager.writeDataToFile(engine::Value{{"channel", 6173}, {"channelUId", channelUId}},
                                         kx::kChannelFileName);
}

// Needs a booted game, since the network manager is gone after shutdown.
std::optional<engine::Value> GameDriver::request(int msgId, const engine::Value& table) {
  if (!kx::netManager) return std::nullopt;
  // The reply may come after this gives up; it then lands in the shared slot.
  auto reply = std::make_shared<std::optional<engine::Value>>();
  kx::netManager->postMsg(msgId, table, [reply](const engine::Value& r, int) { *reply = r; });
  stepUntil([&] { return reply->has_value(); });
  // Still empty if the wait ran out before the callback filled it.
  return *reply;
}

long long GameDriver::registerAccount(long long channelUId, const std::string& name) {
  auto reply = request(kx::NetManager::kRegisterMsgId,
                       engine::Value{{"channel", 6173}, {"userName", name}, {"channelUId", channelUId}, {"headId", 2}});
  // -1 covers both no reply and a reply without a "result" field.
  return reply ? engine::getInt(*reply, "result", -1) : -1;
}

}  // namespace e2e
