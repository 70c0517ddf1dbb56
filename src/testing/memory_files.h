// Files held in memory, for the fuzz targets and tests: the game reads and writes them as it would
// the disk, through the same file access, without a disk. Folders exist only where made (a file is
// written only into one); every write gives the file a new identity, so a picture cache sees the
// change. A state can be kept and put back at once: the contents are shared, not copied.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "form/files.h"

namespace holon {

class MemoryFiles final : public Files {
 public:
  struct File {
    std::shared_ptr<const std::string> bytes;
    uint64_t id = 0;  // the file's identity: new at every write
  };
  // Everything held: files and folders by their paths' normal spelling.
  struct State {
    std::unordered_map<std::string, File> files;
    std::set<std::string> folders;
  };

  // Makes the folder and those above it.
  void make_folders(const std::filesystem::path& folder);
  // Puts a file (and its folders) in place, as a test's or fuzz target's fixture.
  void put(const std::filesystem::path& file, std::string_view bytes);
  // Copies the regular files below the disk folder `from` to `to`, with their folders.
  void copy_from_disk(const std::filesystem::path& from, const std::filesystem::path& to);
  // The bytes of a file, or nullptr.
  const std::string* find(const std::filesystem::path& file) const;

  // Keeps the present state; put_back() brings it back at once, touching only what changed since
  // (a fuzz target puts its folder back after every run). Files written later still get new
  // identities.
  void keep();
  void put_back();

  FileStamp stat(const std::filesystem::path& file) override;
  std::optional<std::string> read(const std::filesystem::path& file) override;
  int write(const std::filesystem::path& file, std::string_view bytes, bool flush) override;
  int rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  int remove(const std::filesystem::path& file) override;
  int flush_folder(const std::filesystem::path& folder) override;

 private:
  bool has_folder(const std::string& key) const { return key == "." || state_.folders.count(key) != 0; }
  // 0 when the file's folder exists; else the errno of a write there.
  int folder_of(const std::string& key) const;
  void touch(const std::string& key);
  State state_;
  uint64_t next_id_ = 1;
  State kept_;
  std::vector<std::string> touched_;  // files changed since keep() or put_back()
  bool folders_touched_ = false;
};

}  // namespace holon
