/*
 * Resolves resource names to files on disk, reads them whole and replaces files through a
 * temporary. Lookups share the root and the ordered search paths, and both existence checks and
 * reads go through the same resolver, so they agree on which file a name means. Writing is static
 * and takes a full path, untouched by the search settings.
 */
#include "engine/io/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/io/Log.h"

namespace fs = std::filesystem;

namespace engine {

FileUtils& FileUtils::instance() {
  static FileUtils utils;
  return utils;
}

void FileUtils::setRoot(const std::string& root) { root_ = root.empty() ? "." : root; }

void FileUtils::addSearchPath(const std::string& path) { searchPaths_.push_back(path); }

void FileUtils::clearSearchPaths() { searchPaths_.clear(); }

std::string FileUtils::fullPathForFilename(const std::string& path) const {
  if (path.empty()) return {};
  std::error_code ec;
  fs::path p(path);
  // An absolute path bypasses the root and the search paths and comes back unchanged. The
  // error_code overload reports a failed check as "not a file" where the other overload would
  // throw.
  if (p.is_absolute()) return fs::is_regular_file(p, ec) ? path : std::string();
  fs::path fromRoot = fs::path(root_) / p;
  if (fs::is_regular_file(fromRoot, ec)) return fromRoot.lexically_normal().string();
  for (const auto& search : searchPaths_) {
    // With root "game" and search path "res/", "a/../b.png" becomes "game/res/b.png" after
    // normalising.
    fs::path base = fs::path(search).is_absolute() ? fs::path(search) : fs::path(root_) / search;
    fs::path candidate = base / p;
    if (fs::is_regular_file(candidate, ec)) return candidate.lexically_normal().string();
  }
  return {};
}

bool FileUtils::isFileExist(const std::string& path) const { return !fullPathForFilename(path).empty(); }

std::optional<std::string> FileUtils::getDataFromFile(const std::string& path) const {
  std::string full = fullPathForFilename(path);
  if (full.empty()) {
    // The switch silences only the not-found line; a file that exists but cannot be opened is
    // still logged.
    if (notifyMissing_) Log::error("file not found: " + path);
    return std::nullopt;
  }
  std::ifstream in(full, std::ios::binary);
  if (!in) {
    Log::error("cannot open file: " + full);
    return std::nullopt;
  }
  std::ostringstream out;
  // An empty file adds nothing here and str() gives an empty string, so it stays distinct from the
  // nullopt of a failure.
  out << in.rdbuf();
  return out.str();
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& path) const {
  return getDataFromFile(path);
}

void FileUtils::setWritablePath(const std::string& dir) {
  // Resolved once, against the working folder of this moment: reads go through the root,
  // so a relative folder would be read from one place and written to another.
  std::error_code ec;
  // An empty folder stays empty, which makes getWritablePath fall back to its default under HOME.
  fs::path absolute = dir.empty() ? fs::path() : fs::absolute(fs::path(dir), ec);
  writablePath_ = ec ? dir : absolute.lexically_normal().string();
  if (!writablePath_.empty() && writablePath_.back() != '/') writablePath_ += '/';
}

std::string FileUtils::getWritablePath() const {
  std::string dir = writablePath_;
  if (dir.empty()) {
    const char* home = std::getenv("HOME");
    dir = std::string(home ? home : ".") + "/.local/share/morv/game/";
  }
  createDirectory(dir);
  return dir;
}

bool FileUtils::createDirectory(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  // The final test decides: a folder that exists counts as success even if creating it reported an
  // error.
  return !ec || fs::is_directory(dir, ec);
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath, std::string* error,
                                  unsigned mode) {
  // The temporary sits beside the target because rename works only within one file system. The
  // process id keeps two processes from sharing a temporary.
  const std::string temp = fullPath + ".tmp" + std::to_string(::getpid());
  auto fail = [&](const char* what, bool removeTemp) {
    // unlink may overwrite errno, so it is saved before the cleanup.
    int saved = errno;
    if (removeTemp) ::unlink(temp.c_str());
    if (error) *error = std::string(what) + ": " + fullPath + ": " + std::strerror(saved);
    return false;
  };
  // O_NOFOLLOW makes the open fail if the temporary name is a symbolic link. The umask may narrow
  // the mode given here; fchmod then sets it exactly.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, mode);
  if (fd < 0) return fail("cannot open", false);
  // A temporary left over from an earlier run keeps its old mode through O_TRUNC.
  if (::fchmod(fd, mode) != 0) {
    ::close(fd);
    return fail("cannot open", true);
  }
  const char* data = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      // A signal interrupted the call before it wrote anything, so the same bytes are tried again.
      if (errno == EINTR) continue;
      int saved = errno;
      ::close(fd);
      errno = saved;
      return fail("cannot write", true);
    }
    // write may accept fewer bytes than asked: after 4 of 10, the loop goes on with the remaining
    // 6.
    data += n;
    left -= static_cast<size_t>(n);
  }
  // The data is flushed before the rename, so the final name does not come to point at contents
  // not yet on disk.
  if (::fsync(fd) != 0) {
    int saved = errno;
    ::close(fd);
    errno = saved;
    return fail("cannot flush", true);
  }
  if (::close(fd) != 0) return fail("cannot flush", true);
  if (std::rename(temp.c_str(), fullPath.c_str()) != 0) return fail("cannot rename", true);
  return true;
}

}  // namespace engine
