// The save as one transaction over several files of one folder, and the lock that keeps a second
// instance of the game off a save folder that is in use.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form/files.h"

namespace holon {

struct SaveFile {
  std::string name;  // file name inside the folder
  std::string bytes;  // its whole new content
};

// A test hook called before each file-system step of a commit with the step's name ("write
// my.dat.new", "rename my.dat.new", "fsync folder", ...). A non-zero result fails that step with
// that errno, as a full disk or a failing device would.
using SaveFault = std::function<int(std::string_view step)>;

// The name of the commit record in the save folder.
inline constexpr const char* kSaveRecord = "save.commit";

// Replaces the files of `folder` named in `files` as one. Every new file is written beside its
// old one as NAME.new and flushed; then a record naming them with their sizes and checksums is
// flushed and renamed into place (the commit point); then the new files are renamed over the old
// ones and the record removed.
// A failure before the commit point removes what was written and throws GameError "cannot
// create" naming the file that failed: every old file is untouched. After the commit point the
// save is complete whatever happens: a step that fails then is finished by recover_save_set.
// Every step goes through `disk`, the game's file access.
void commit_save_set(Files& disk, const std::filesystem::path& folder, const std::vector<SaveFile>& files,
                     const SaveFault& fault = {});

enum class Recovery { Clean, RolledForward, RolledBack };

// Finishes or undoes a commit that was interrupted (a kill, a power cut, a failed step): with a
// complete record its new files are renamed into place; without one, the leftover NAME.new of
// every name in `names` is removed, so the old files stay. Run before the files are read.
Recovery recover_save_set(Files& disk, const std::filesystem::path& folder, const std::vector<std::string>& names);

// An advisory lock on a save folder, held for the life of the object and released by the system
// when the process ends in any way (so a crash never leaves it behind).
class SaveLock {
 public:
  // Locks `folder`/holon.lock. Returns nullopt when another process holds it. A folder where the
  // lock file cannot be opened at all (a read-only or missing folder, where nothing can be saved
  // either) is not locked and not refused.
  static std::optional<SaveLock> acquire(const std::filesystem::path& folder);
  SaveLock(SaveLock&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
  SaveLock& operator=(SaveLock&&) = delete;
  SaveLock(const SaveLock&) = delete;
  ~SaveLock();
  bool held() const { return fd_ >= 0; }

 private:
  explicit SaveLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

// What a second start on a folder in use is told (CP932).
std::string save_in_use_text(const std::filesystem::path& folder);

}  // namespace holon
