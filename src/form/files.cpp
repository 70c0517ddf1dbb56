/*
 * Carries out the game's file access with plain POSIX calls, keeping no descriptor open between
 * them. Failures come back as values: an absent stamp, nullopt with errno set, or the errno
 * itself. Replacing a file durably takes an order of calls: write with flush, rename over the
 * target, then flush the target's folder.
 */
#include "form/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace holon {
namespace {

int64_t ns(const timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; }

// Closes fd keeping the errno of what failed before.
void close_keeping_errno(int fd) {
  const int e = errno;
  ::close(fd);
  errno = e;
}

}  // namespace

FileStamp DiskFiles::stat(const std::filesystem::path& file) {
  struct stat st {};
  FileStamp s;
  if (::stat(file.c_str(), &st) != 0) return s;
  s.exists = true;
  s.regular = S_ISREG(st.st_mode);
  s.dev = static_cast<uint64_t>(st.st_dev);
  s.ino = static_cast<uint64_t>(st.st_ino);
  s.size = static_cast<uint64_t>(st.st_size);
  s.mtime_ns = ns(st.st_mtim);
  s.ctime_ns = ns(st.st_ctim);
  return s;
}

std::optional<std::string> DiskFiles::read(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    close_keeping_errno(fd);
    return std::nullopt;
  }
  if (S_ISDIR(st.st_mode)) {
    ::close(fd);
    errno = EISDIR;
    return std::nullopt;
  }
  // Read straight into the string, at the size the file has; what comes after that (a file that
  // grew, or one that is not regular) through a small buffer.
  std::string bytes(S_ISREG(st.st_mode) ? static_cast<size_t>(st.st_size) : 0, '\0');
  size_t have = 0;
  // Say fstat gave 10 bytes and the file has since grown to 15: the first read fills the 10, the
  // next puts 5 in spare, and the one after returns 0 and ends the loop.
  for (;;) {
    char spare[4096];
    const bool room = have < bytes.size();
    const ssize_t n = room ? ::read(fd, bytes.data() + have, bytes.size() - have) : ::read(fd, spare, sizeof spare);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      close_keeping_errno(fd);
      return std::nullopt;
    }
    if (room) {
      have += static_cast<size_t>(n);
    } else {
      bytes.append(spare, static_cast<size_t>(n));
      // Keeps have at the string's size, so room stays false and later bytes are appended too.
      have = bytes.size();
    }
  }
  ::close(fd);
  bytes.resize(have);  // a file that shrank meanwhile
  return bytes;
}

int DiskFiles::write(const std::filesystem::path& file, std::string_view bytes, bool flush) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  int failure = 0;
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      failure = errno;
      break;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  // After a failed write the sync is skipped, so the first errno is the one returned.
  if (!failure && flush && ::fsync(fd) != 0) failure = errno;
  // close can report a write error that was delayed until now; an earlier failure takes
  // precedence.
  if (::close(fd) != 0 && !failure) failure = errno;
  return failure;
}

int DiskFiles::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int DiskFiles::remove(const std::filesystem::path& file) { return ::unlink(file.c_str()) == 0 ? 0 : errno; }

int DiskFiles::flush_folder(const std::filesystem::path& folder) {
  // A bare file name has an empty parent path, which open would refuse with ENOENT; here it stands
  // for the current folder.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int failure = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return failure;
}

}  // namespace holon
