/*
 * Writes text to a temporary file beside the target, flushes it to disk and then renames it into
 * place, so that a failure before the rename leaves the old target as it was.
 */
#include "app/tools/PrivateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kx {

bool writePrivateFile(const std::string& text, const std::string& fullPath, std::string* error) {
  const std::string temp = fullPath + ".tmp" + std::to_string(::getpid());
  auto fail = [&](const char* what, bool removeTemp) {
    // Kept first, because unlink can change errno before the message is built.
    int saved = errno;
    if (removeTemp) ::unlink(temp.c_str());
    if (error) *error = std::string(what) + ": " + fullPath + ": " + std::strerror(saved);
    return false;
  };
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
  if (fd < 0) return fail("cannot open", false);
  // A temporary left over from an earlier run keeps its old mode through O_TRUNC.
  if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
    ::close(fd);
    return fail("cannot open", true);
  }
  const char* data = text.data();
  size_t left = text.size();
  // One write may take fewer bytes than asked, so the loop moves on by what was taken.
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      int saved = errno;
      ::close(fd);
      errno = saved;
      return fail("cannot write", true);
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) {
    int saved = errno;
    ::close(fd);
    errno = saved;
    return fail("cannot flush", true);
  }
  // close can still report a failed write, so it is checked before the rename.
  if (::close(fd) != 0) return fail("cannot flush", true);
  if (std::rename(temp.c_str(), fullPath.c_str()) != 0) return fail("cannot rename", true);
  return true;
}

}  // namespace kx
