#pragma once
// Boots the whole game headless against the stand-in server on a loopback port, the way the
// executable does (file lookup, host settings, launchGame), and drives it frame by frame: wait
// for a scene or a widget, tap a widget at its world centre, start the game again in the same
// writable folder, stop and start the server.
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Node.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Json.h"
#include "engine/platform/HostSettings.h"
#include "server/StandInServer.h"
#include "support/FrameWaits.h"

namespace engine {
class NullAudio;
}

namespace kx {
class MyApp;
}

namespace e2e {

class GameDriver {
 public:
  // Frames of game time are 1/60 s; the clock reads this start plus the frames stepped.
  static constexpr long long kClockStart = 1718000000;
  // Game time between one start of the game and the next.
  static constexpr long long kSecondsBetweenStarts = 3600;

  GameDriver();
  ~GameDriver();
  GameDriver(const GameDriver&) = delete;
  GameDriver& operator=(const GameDriver&) = delete;

  // --- the server ---
  // Starts the stand-in server on `port` (0: any free one) with this driver's accounts file,
  // and points the next start of the game at it.
  bool startServer(int port = 0);
  void stopServer();
  // Stops the server and starts it again on the same port and accounts file: the accounts stay,
  // the session tokens are gone.
  bool restartServer();
  int serverPort() const { return server_.port(); }
  // A loopback port that was free a moment ago and on which nothing listens.
  static int closedPort();
  // The game-server URL the next start of the game uses.
  void setServerPort(int port) { gamePort_ = port; }
  static std::string urlFor(int port);

  // --- the game ---
  // Starts the game in the writable folder: the start view runs. False when start-up stopped.
  bool boot();
  // Ends this start of the game and starts it again in the same writable folder.
  bool restart();
  // Ends the game: outstanding requests dropped, scenes exited, global state released.
  void shutdown();
  // Moves the clocks of the server and the game on by `seconds` at once (a night, a week).
  void passTime(long long seconds);

  // --- frames ---
  // Steps frames until `done` holds; false when `maxFrames` passed first (by default there is
  // no frame limit, only testsupport::kLongestWait). While a request is outstanding each frame
  // waits a moment so that the server can answer.
  bool stepUntil(const std::function<bool()>& done, int maxFrames = testsupport::kUntilDone);
  void stepFrames(int count);
  void stepSeconds(double seconds);
  bool waitForScene(const std::string& name, int maxFrames = testsupport::kUntilDone);
  // Waits until a widget of that name is visible in the running scene (under `within` if given).
  engine::Node* waitFor(const std::string& name, engine::Node* within = nullptr, int maxFrames = testsupport::kUntilDone);

  // --- what is on screen ---
  std::string runningSceneName() const;
  engine::Node* runningScene() const;
  // The first node of that name, visible with all its ancestors, in the running scene or under
  // `within`.
  engine::Node* findVisible(const std::string& name, engine::Node* within = nullptr) const;
  // The first node of that kind in the running scene or under `within`.
  template <class T>
  T* findKind(engine::Node* within = nullptr) const {
    return dynamic_cast<T*>(findFirst(within ? within : runningScene(),
                                      [](engine::Node& n) { return dynamic_cast<T*>(&n) != nullptr; }));
  }
  // Taps the visible widget of that name at its world centre; false when there is none.
  bool tap(const std::string& name, engine::Node* within = nullptr);

  // --- helpers ---
  const std::filesystem::path& writableDir() const { return writable_; }
  std::optional<engine::Value> identityFile() const;
  bool writeIdentityFile(long long channelUId) const;
  // Posts one request through the game's client and steps until its reply; null when none came.
  std::optional<engine::Value> request(int msgId, const engine::Value& table);
  // Registers an account directly, as another device would; the reply's result or -1.
  long long registerAccount(long long channelUId, const std::string& name);
  engine::NullAudio& audio() const { return *audio_; }

 private:
  static engine::Node* findFirst(engine::Node* root, const std::function<bool(engine::Node&)>& pred);
  void prepareEngine();

  std::filesystem::path dir_;
  std::filesystem::path writable_;
  standin::StandInServer server_;
  int lastServerPort_ = 0;
  // Frames stepped over every start of the game. The server's clock runs on by them as well as
  // by the real clock, so that a battle flown faster than real time has lasted its game time
  // for the server too, as it does for a player.
  std::shared_ptr<std::atomic<long long>> framesStepped_ = std::make_shared<std::atomic<long long>>(0);
  void stepFrame();
  int gamePort_ = 0;
  int starts_ = 0;
  std::shared_ptr<std::atomic<long long>> clockShift_ = std::make_shared<std::atomic<long long>>(0);
  std::shared_ptr<kx::MyApp> app_;
  engine::NullAudio* audio_ = nullptr;
  engine::FileUtils savedFiles_;
  engine::HostSettings savedSettings_;
};

}  // namespace e2e
