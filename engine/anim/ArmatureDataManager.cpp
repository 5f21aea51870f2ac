/*
 * Loads armature files, indexes their armatures by name and serves queued loads from a director
 * frame hook. files_ records what each path brought in, and armatures_ is the lookup across files;
 * both share the same data objects, which lets removal tell whose entry a name holds. Queued
 * requests go through the same addArmatureFileInfo as direct ones.
 */
#include "engine/anim/ArmatureDataManager.h"

#include "engine/base/Director.h"
#include "engine/base/Guard.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Log.h"

namespace engine {

ArmatureDataManager& ArmatureDataManager::getInstance() {
  static ArmatureDataManager manager;
  return manager;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& path) {
  if (files_.count(path)) return true;
  FileUtils& fu = FileUtils::instance();
  if (!fu.isFileExist(path)) {
    Log::error("armature file not found: " + path);
    return false;
  }
  std::optional<std::string> text = fu.getStringFromFile(path);
  if (!text) {
    Log::error("armature file unreadable: " + path);
    return false;
  }
  std::optional<Value> root = parseJson(*text, path);
  if (!root) return false;  // parseJson wrote the line
  std::string error;
  std::optional<ArmatureFileData> file = readArmatureFile(*root, path, error);
  if (!file) {
    Log::error("armature file " + path + ": " + error);
    return false;
  }
  // A later file takes over a name that an earlier one defined.
  for (const auto& [name, data] : file->armatures) armatures_[name] = data;
  files_[path] = std::move(*file);
  return true;
}

void ArmatureDataManager::addArmatureFileInfoAsync(const std::string& path, LoadDone done) {
  // Must come before the push, because it may empty the queue.
  ensureHook();
  pending_.push_back({path, std::move(done)});
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& path) {
  auto it = files_.find(path);
  if (it == files_.end()) return;
  for (const auto& [name, data] : it->second.armatures) {
    auto a = armatures_.find(name);
    // With files A and B both defining one name and B loaded last, removing A leaves B's entry
    // alone.
    if (a != armatures_.end() && a->second == data) armatures_.erase(a);
  }
  files_.erase(it);
  // A name another loaded file also defines comes back from that file.
  for (const auto& [p, file] : files_)
    for (const auto& [name, data] : file.armatures)
      if (!armatures_.count(name)) armatures_[name] = data;
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const {
  auto it = armatures_.find(name);
  return it == armatures_.end() ? nullptr : it->second;
}

void ArmatureDataManager::clear() {
  files_.clear();
  armatures_.clear();
  pending_.clear();
}

void ArmatureDataManager::ensureHook() {
  if (!hookAlive_.expired()) return;
  // Requests left from before a director reset belong to a world that is gone.
  pending_.clear();
  // Only the hook's lambda keeps this token once the function returns, so hookAlive_ expires when
  // the hook is dropped.
  auto alive = std::make_shared<int>(0);
  hookAlive_ = alive;
  Director::instance().addFrameHook(FramePhase::Network, [this, alive](float) { servePending(); });
}

void ArmatureDataManager::servePending() {
  // Only the requests made before this frame; those made by a completion wait a frame.
  size_t n = pending_.size();
  // The empty check covers a completion that calls clear.
  for (size_t i = 0; i < n && !pending_.empty(); ++i) {
    // Taken off the queue before the callback runs, since that may add requests or clear them.
    Request r = std::move(pending_.front());
    pending_.pop_front();
    bool ok = addArmatureFileInfo(r.path);
    if (r.done) guardedCall("armature load completion", [&] { r.done(ok); });
  }
}

}  // namespace engine
