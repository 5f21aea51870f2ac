#pragma once
// Skeletal animation files by path and the armatures they hold by name.
//
// Background loads have no threads: a request is served in a later frame, from a hook of the
// director's network phase (which also runs while the director is paused). Every request
// completes exactly once, also a repeated one, one for a file loaded before, and one whose
// file cannot be loaded (then with ok = false, after one log line).
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/ArmatureData.h"

namespace engine {

class ArmatureDataManager {
 public:
  using LoadDone = std::function<void(bool ok)>;

  static ArmatureDataManager& getInstance();

  // Loads the file now (nothing to do when it is loaded). False, with one log line, when it
  // cannot be read or is no armature file.
  bool addArmatureFileInfo(const std::string& path);
  void addArmatureFileInfoAsync(const std::string& path, LoadDone done);
  // Forgets the file and the armatures it registered. Armature nodes made from it keep
  // playing their own copy of the data.
  void removeArmatureFileInfo(const std::string& path);
  bool isFileLoaded(const std::string& path) const { return files_.count(path) != 0; }

  // The armature of that name from the files loaded, or null.
  std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;

  size_t pendingAsync() const { return pending_.size(); }
  // Forgets every file and drops pending requests without completing them.
  void clear();

 private:
  ArmatureDataManager() = default;
  void ensureHook();
  void servePending();

  struct Request {
    std::string path;
    LoadDone done;
  };

  std::map<std::string, ArmatureFileData> files_;
  std::map<std::string, std::shared_ptr<const ArmatureData>> armatures_;
  std::deque<Request> pending_;
  // Alive while the director holds our hook; a director reset drops hooks, which ends it.
  std::weak_ptr<int> hookAlive_;
};

}  // namespace engine
