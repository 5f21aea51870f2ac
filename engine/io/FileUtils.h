#pragma once
// File lookup through search paths, whole-file reads, the writable folder and
// atomic whole-file writes.
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
 public:
  static FileUtils& instance();

  // The resource root: relative paths are tried from here first, then under each search path.
  void setRoot(const std::string& root);
  const std::string& root() const { return root_; }
  // A search path relative to the root ("src/", "res/") or absolute; tried in the order added.
  void addSearchPath(const std::string& path);
  void clearSearchPaths();
  const std::vector<std::string>& searchPaths() const { return searchPaths_; }

  // The full path of an existing file, or empty when no search location has it.
  std::string fullPathForFilename(const std::string& path) const;
  bool isFileExist(const std::string& path) const;

  // Whole-file reads through the search paths; nullopt (and one error line) when missing.
  std::optional<std::string> getStringFromFile(const std::string& path) const;
  std::optional<std::string> getDataFromFile(const std::string& path) const;  // bytes

  // The writable folder, always ending with '/'; created on demand. A relative folder is
  // made absolute against the working folder when it is set.
  void setWritablePath(const std::string& dir);
  std::string getWritablePath() const;

  // Writes the whole file atomically (temporary file, flush, rename). The file gets `mode`
  // from its first byte on (0600 for a file only its owner may read). On failure returns false
  // and, when `error` is given, the system's message.
  static bool writeStringToFile(const std::string& text, const std::string& fullPath,
                                std::string* error = nullptr, unsigned mode = 0644);
  static bool createDirectory(const std::string& dir);

  // When off, a missing file gives no error line (the game's start settings turn it off).
  void setPopupNotify(bool on) { notifyMissing_ = on; }

 private:
  std::string root_ = ".";
  std::vector<std::string> searchPaths_;
  std::string writablePath_;
  bool notifyMissing_ = true;
};

}  // namespace engine
