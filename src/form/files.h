// The game's access to its files: the data and pictures it reads, the save it writes and checks.
// The program reads and writes the disk (DiskFiles); a test or a fuzz target may hand the game
// files held in memory instead. Everything that reads a file's bytes (the line lists, the picture
// decoder, the save's commit record) is the same either way: only where the bytes lie differs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace holon {

// What a file is now. Two stamps of one path are equal while its content is unchanged.
struct FileStamp {
  bool exists = false;  // anything at the path (a file, a folder, ...)
  bool regular = false;  // a regular file (after links)
  uint64_t dev = 0, ino = 0, size = 0;
  int64_t mtime_ns = 0, ctime_ns = 0;
  bool same_file(const FileStamp& o) const {
    return regular == o.regular && dev == o.dev && ino == o.ino && size == o.size && mtime_ns == o.mtime_ns &&
           ctime_ns == o.ctime_ns;
  }
};

class Files {
 public:
  virtual ~Files() = default;
  // The path's kind and identity, following links; a path that cannot be looked at is absent.
  virtual FileStamp stat(const std::filesystem::path& file) = 0;
  // The whole content of a file; nullopt (errno set) when it cannot be opened or read, or is a
  // folder.
  virtual std::optional<std::string> read(const std::filesystem::path& file) = 0;
  // Creates or empties the file and writes `bytes`; with `flush`, to the device before it returns.
  // 0, or the errno of the step that failed (the file may then be partly written).
  virtual int write(const std::filesystem::path& file, std::string_view bytes, bool flush) = 0;
  // Renames `from` over `to` at once; 0 or errno.
  virtual int rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  // Removes a file (not a folder); 0 or errno.
  virtual int remove(const std::filesystem::path& file) = 0;
  // Makes the folder's entries (files created, renamed, removed) durable; 0 or errno.
  virtual int flush_folder(const std::filesystem::path& folder) = 0;
};

// The disk. It keeps nothing, so one object may serve any number of games and threads.
class DiskFiles final : public Files {
 public:
  FileStamp stat(const std::filesystem::path& file) override;
  std::optional<std::string> read(const std::filesystem::path& file) override;
  int write(const std::filesystem::path& file, std::string_view bytes, bool flush) override;
  int rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  int remove(const std::filesystem::path& file) override;
  int flush_folder(const std::filesystem::path& folder) override;
};

}  // namespace holon
