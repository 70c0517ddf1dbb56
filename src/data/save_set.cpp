#include "data/save_set.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>

#include "form/game_error.h"
#include "text/sjis.h"

namespace holon {
namespace fs = std::filesystem;

namespace {

constexpr const char* kRecordHead = "holon-save 1";
constexpr const char* kNewSuffix = ".new";

uint64_t fnv1a(const std::string& bytes) {
  uint64_t h = 1469598103934665603ULL;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  return h;
}

fs::path with_new(const fs::path& folder, const std::string& name) { return folder / (name + kNewSuffix); }

// Runs the test hook for one step; false (errno set) when it fails the step.
bool step_ok(const SaveFault& fault, const std::string& step) {
  if (!fault) return true;
  if (int e = fault(step)) {
    errno = e;
    return false;
  }
  return true;
}

// Writes `bytes` to a new file and flushes it to the device; false (errno set) on any failure. A
// step failed by the test hook leaves what that step would have: nothing, an empty file, or a file
// written but not flushed.
bool write_flushed(Files& disk, const fs::path& file, const std::string& bytes, const SaveFault& fault) {
  const std::string name = file.filename().string();
  if (!step_ok(fault, "open " + name)) return false;
  int failure = 0;
  if (!step_ok(fault, "write " + name)) {
    failure = errno;
    disk.write(file, {}, false);
  } else if (!step_ok(fault, "fsync " + name)) {
    failure = errno;
    disk.write(file, bytes, false);
  } else {
    failure = disk.write(file, bytes, true);
  }
  errno = failure;
  return failure == 0;
}

// Makes the folder's entries (created, renamed, removed files) durable. A file system that
// cannot flush a folder (EINVAL) keeps its entries without it.
bool flush_folder(Files& disk, const fs::path& folder, const SaveFault& fault) {
  if (!step_ok(fault, "fsync folder")) return false;
  const int failure = disk.flush_folder(folder);
  errno = failure;
  return failure == 0 || failure == EINVAL;
}

bool rename_new(Files& disk, const fs::path& folder, const std::string& name, const SaveFault& fault) {
  if (!step_ok(fault, "rename " + name + kNewSuffix)) return false;
  const int failure = disk.rename(with_new(folder, name), folder / name);
  errno = failure;
  return failure == 0;
}

void remove_quietly(Files& disk, const fs::path& file) { disk.remove(file); }

// Removes the commit record; false (errno set) when it stays.
bool remove_record(Files& disk, const fs::path& record) {
  const int failure = disk.remove(record);
  errno = failure;
  return failure == 0;
}

struct Entry {
  std::string name;
  uint64_t size = 0;
  uint64_t hash = 0;
};

std::string record_text(const std::vector<SaveFile>& files) {
  std::string out = std::string(kRecordHead) + "\n";
  for (const SaveFile& f : files) {
    char line[64];
    std::snprintf(line, sizeof line, "%zu %016" PRIx64 " ", f.bytes.size(), fnv1a(f.bytes));
    out += line + f.name + "\n";
  }
  return out + "end\n";
}

// Parses a record; nullopt unless it is complete and names only files of `names`, each once.
// The names are checked against the known list so a record can never move any other file.
std::optional<std::vector<Entry>> parse_record(const std::string& text, const std::vector<std::string>& names) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kRecordHead) return std::nullopt;
  std::vector<Entry> out;
  while (std::getline(in, line)) {
    if (line == "end") {
      if (in.peek() != std::char_traits<char>::eof()) return std::nullopt;
      return out;
    }
    Entry e;
    char hash[17] = {};
    int used = 0;
    if (std::sscanf(line.c_str(), "%" SCNu64 " %16[0-9a-f] %n", &e.size, hash, &used) != 2 || used <= 0 ||
        std::strlen(hash) != 16)
      return std::nullopt;
    e.hash = std::strtoull(hash, nullptr, 16);
    e.name = line.substr(static_cast<size_t>(used));
    if (std::find(names.begin(), names.end(), e.name) == names.end()) return std::nullopt;
    for (const Entry& o : out) {
      if (o.name == e.name) return std::nullopt;
    }
    out.push_back(std::move(e));
  }
  return std::nullopt;  // no "end": not a record this program wrote
}

bool matches(Files& disk, const fs::path& file, const Entry& e) {
  auto bytes = disk.read(file);
  return bytes && bytes->size() == e.size && fnv1a(*bytes) == e.hash;
}

bool exists(Files& disk, const fs::path& file) { return disk.stat(file).exists; }

void say(const std::string& what) { std::cerr << "holon: " << what << "\n"; }

}  // namespace

Recovery recover_save_set(Files& disk, const fs::path& folder, const std::vector<std::string>& names) {
  const fs::path record = folder / kSaveRecord;
  remove_quietly(disk, with_new(folder, kSaveRecord));  // a record that never reached its commit point
  std::optional<std::vector<Entry>> entries;
  const bool has_record = exists(disk, record);
  if (has_record) {
    if (auto text = disk.read(record)) entries = parse_record(*text, names);
    if (!entries) say(record.string() + ": unreadable save record; the previous save is kept");
  }
  if (entries) {
    // Roll forward. A new file that no longer matches its checksum (a device fault after it was
    // flushed) is not taken while nothing has been moved yet: the old set is kept instead.
    bool moved_any = false, all_match = true;
    for (const Entry& e : *entries) {
      const fs::path nf = with_new(folder, e.name);
      if (!exists(disk, nf)) {
        moved_any = true;
      } else if (!matches(disk, nf, e)) {
        all_match = false;
      }
    }
    if (all_match || moved_any) {
      if (!all_match) say(folder.string() + ": a new save file is damaged; finishing the save anyway");
      for (const Entry& e : *entries) {
        if (!exists(disk, with_new(folder, e.name))) continue;
        if (!rename_new(disk, folder, e.name, {})) throw err_cannot_create((folder / e.name).string());
      }
      flush_folder(disk, folder, {});
      remove_quietly(disk, record);
      flush_folder(disk, folder, {});
      return Recovery::RolledForward;
    }
    say(folder.string() + ": the new save files are damaged; the previous save is kept");
  }
  // Roll back: the old files are all still in place; remove what the interrupted save left.
  bool removed = has_record;
  for (const std::string& n : names) {
    const fs::path nf = with_new(folder, n);
    if (exists(disk, nf)) {
      remove_quietly(disk, nf);
      removed = true;
    }
  }
  if (has_record) remove_quietly(disk, record);
  if (removed) flush_folder(disk, folder, {});
  return removed ? Recovery::RolledBack : Recovery::Clean;
}

void commit_save_set(Files& disk, const fs::path& folder, const std::vector<SaveFile>& files, const SaveFault& fault) {
  std::vector<std::string> names;
  names.reserve(files.size());
  for (const SaveFile& f : files) names.push_back(f.name);
  recover_save_set(disk, folder, names);
  if (exists(disk, folder / kSaveRecord)) {  // a status that cannot be read counts as absent
    // A record that could not be removed would later be taken for this save's.
    errno = EACCES;
    throw err_cannot_create((folder / kSaveRecord).string());
  }

  // 1. The new files beside the old ones. On failure, remove them all: the old set stays.
  auto undo = [&](const fs::path& failed) {
    const int e = errno;
    for (const SaveFile& f : files) remove_quietly(disk, with_new(folder, f.name));
    remove_quietly(disk, with_new(folder, kSaveRecord));
    say(failed.string() + ": " + std::strerror(e) + "; nothing was saved, the previous save is intact");
    return err_cannot_create(failed.string());
  };
  for (const SaveFile& f : files) {
    if (!write_flushed(disk, with_new(folder, f.name), f.bytes, fault)) throw undo(folder / f.name);
  }
  if (!flush_folder(disk, folder, fault)) throw undo(folder / files.front().name);
  // Something other than a file in the way (a folder, say) would make a rename fail after the
  // commit point: refuse it while the old set can still be kept.
  for (const SaveFile& f : files) {
    const fs::path target = folder / f.name;
    const FileStamp st = disk.stat(target);
    if (st.exists && !st.regular) {
      errno = EISDIR;
      throw undo(target);
    }
  }

  // 2. The commit point: the complete record appears at once under its name.
  const fs::path record = folder / kSaveRecord;
  if (!write_flushed(disk, with_new(folder, kSaveRecord), record_text(files), fault)) throw undo(record);
  if (!rename_new(disk, folder, kSaveRecord, fault)) throw undo(record);
  if (!flush_folder(disk, folder, fault)) say(folder.string() + ": could not flush the save record; finishing anyway");

  // 3. Into place. From here on the save stands: a step that fails is finished by the next
  // recovery (at the next load or save), so it is noted, not reported as a lost save.
  for (const SaveFile& f : files) {
    if (!rename_new(disk, folder, f.name, fault)) {
      say((folder / f.name).string() + ": " + std::strerror(errno) + "; the save is finished at the next start");
      return;
    }
  }
  if (!flush_folder(disk, folder, fault)) {
    say(folder.string() + ": could not flush the save folder; the save is finished at the next start");
    return;
  }
  const bool removed = step_ok(fault, std::string("remove ") + kSaveRecord) && remove_record(disk, record);
  if (!removed) {
    say(record.string() + ": " + std::strerror(errno) + "; removed at the next start");
    return;
  }
  flush_folder(disk, folder, {});
}

std::optional<SaveLock> SaveLock::acquire(const fs::path& folder) {
  const fs::path file = folder / "holon.lock";
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return SaveLock(-1);
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const bool busy = errno == EWOULDBLOCK;
    ::close(fd);
    if (busy) return std::nullopt;
    return SaveLock(-1);  // a file system without locks: nothing to go by
  }
  return SaveLock(fd);
}

SaveLock::~SaveLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

std::string save_in_use_text(const fs::path& folder) {
  return SJ("このセーブフォルダは、すでに起動しているホロン・ワークスが使っています。") + "\n" +
         SJ("同じセーブを二つ同時に遊ぶとセーブが壊れるため、こちらは終了します。") + "\n" + from_utf8(folder.string());
}

}  // namespace holon
