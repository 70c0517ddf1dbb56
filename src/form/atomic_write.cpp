#include "form/atomic_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace holon {

bool write_file_atomic(const std::filesystem::path& file, const std::string& bytes, Durability durability) {
  const bool durable = durability == Durability::Durable;
  std::filesystem::path tmp = file;
  tmp += ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const char* p = bytes.data();
  size_t left = bytes.size();
  int failure = 0;
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      failure = errno;
      break;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (!failure && durable && ::fsync(fd) != 0) failure = errno;
  if (::close(fd) != 0 && !failure) failure = errno;
  if (!failure && ::rename(tmp.c_str(), file.c_str()) != 0) failure = errno;
  if (failure) {
    ::unlink(tmp.c_str());
    errno = failure;
    return false;
  }
  if (!durable) return true;
  // Make the rename itself durable.
  int dfd = ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace holon
