/*
 * Writes a temporary file beside the target in full, then renames it over the target, cleaning up
 * on failure.
 */
#include "form/atomic_write.h"

#include <cerrno>

namespace holon {

bool write_file_atomic(Files& files, const std::filesystem::path& file, const std::string& bytes,
                       Durability durability) {
  const bool durable = durability == Durability::Durable;
  std::filesystem::path tmp = file;
  tmp += ".tmp";
  int failure = files.write(tmp, bytes, durable);
  // Skipped when the write failed, so the target stays untouched.
  if (!failure) failure = files.rename(tmp, file);
  if (failure) {
    files.remove(tmp);
    // Set after the removal, whose own calls could change errno.
    errno = failure;
    return false;
  }
  // Make the rename itself durable.
  if (durable) files.flush_folder(file.parent_path());
  return true;
}

bool write_file_atomic(const std::filesystem::path& file, const std::string& bytes, Durability durability) {
  DiskFiles disk;
  return write_file_atomic(disk, file, bytes, durability);
}

}  // namespace holon
