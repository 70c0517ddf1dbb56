/*
 * Reduces each path to one normal spelling and uses it as the key into state_, so different
 * spellings reach the same entry. File changes pass their keys to touch() and new folders set
 * folders_touched_; put_back() relies on both marks to know what to undo, so a change made without
 * them would survive it. Failed operations report errno values.
 */
#include "testing/memory_files.h"

#include <cerrno>
#include <stdexcept>

namespace holon {
namespace {

// Whether a spelling is already normal: no empty, "." or ".." parts, no slash at the end.
bool normal(const std::string& k) {
  if (k.empty() || (k.size() > 1 && k.back() == '/')) return false;
  size_t start = 0;
  while (start <= k.size()) {
    size_t end = k.find('/', start);
    if (end == std::string::npos) end = k.size();
    const std::string_view part(k.data() + start, end - start);
    // A leading slash gives an empty first part, allowed only at start 0: "/a" passes, but "a//b"
    // fails at start 2.
    if ((part.empty() && start != 0) || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

std::string key_of(const std::filesystem::path& p) {
  if (normal(p.native())) return p.native();  // the game's own paths: no need to take them apart
  // Works on the text alone: "dat/../cg/" becomes "cg/", and the loop then drops the slash.
  std::string k = p.lexically_normal().string();
  while (k.size() > 1 && k.back() == '/') k.pop_back();
  return k;
}

std::string parent_of(const std::string& key) {
  const size_t slash = key.rfind('/');
  // A bare name lives in ".", which has_folder() accepts without it ever being made.
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : key.substr(0, slash);
}

}  // namespace

void MemoryFiles::make_folders(const std::filesystem::path& folder) {
  // Climbs until a folder already exists. Stopping there is enough because folders are only added
  // here, together with those above them.
  for (std::string k = key_of(folder); !k.empty() && k != "." && !has_folder(k); k = parent_of(k)) {
    state_.folders.insert(k);
    folders_touched_ = true;
    if (k == "/") break;
  }
}

void MemoryFiles::put(const std::filesystem::path& file, std::string_view bytes) {
  const std::string k = key_of(file);
  make_folders(parent_of(k));
  touch(k);
  state_.files[k] = File{std::make_shared<const std::string>(bytes), next_id_++};
}

void MemoryFiles::copy_from_disk(const std::filesystem::path& from, const std::filesystem::path& to) {
  make_folders(to);
  DiskFiles disk;
  for (const auto& e : std::filesystem::recursive_directory_iterator(from)) {
    // With from "game", the entry "game/dat/a.dat" gives "dat/a.dat", which is then placed under
    // to.
    const std::filesystem::path rel = e.path().lexically_relative(from);
    if (e.is_directory()) {
      make_folders(to / rel);
    } else if (e.is_regular_file()) {
      const auto bytes = disk.read(e.path());
      if (!bytes) throw std::runtime_error("cannot read " + e.path().string());
      put(to / rel, *bytes);
    }
  }
}

const std::string* MemoryFiles::find(const std::filesystem::path& file) const {
  const auto it = state_.files.find(key_of(file));
  // The pointer lasts only as long as a state holds these bytes: a later write, removal or
  // put_back() may free them.
  return it == state_.files.end() ? nullptr : it->second.bytes.get();
}

void MemoryFiles::keep() {
  kept_ = state_;
  touched_.clear();
  folders_touched_ = false;
}

void MemoryFiles::put_back() {
  // A key touched twice is simply restored twice. The old id returns with the file, while next_id_
  // is not wound back, so a later write cannot repeat an id already handed out.
  for (const std::string& k : touched_) {
    const auto was = kept_.files.find(k);
    if (was == kept_.files.end()) {
      state_.files.erase(k);
    } else {
      state_.files[k] = was->second;
    }
  }
  if (folders_touched_) state_.folders = kept_.folders;
  touched_.clear();
  folders_touched_ = false;
}

void MemoryFiles::touch(const std::string& key) { touched_.push_back(key); }

int MemoryFiles::folder_of(const std::string& key) const {
  const std::string parent = parent_of(key);
  if (has_folder(parent)) return 0;
  return state_.files.count(parent) != 0 ? ENOTDIR : ENOENT;
}

FileStamp MemoryFiles::stat(const std::filesystem::path& file) {
  const std::string k = key_of(file);
  FileStamp s;
  if (has_folder(k)) {
    s.exists = true;
    return s;
  }
  const auto it = state_.files.find(k);
  if (it == state_.files.end()) return s;
  s.exists = s.regular = true;
  s.dev = 1;
  s.ino = it->second.id;
  s.size = it->second.bytes->size();
  // Times are taken from the id, not a clock, so a rewrite of equal size still changes the stamp.
  s.mtime_ns = s.ctime_ns = static_cast<int64_t>(it->second.id);
  return s;
}

std::optional<std::string> MemoryFiles::read(const std::filesystem::path& file) {
  const std::string k = key_of(file);
  const auto it = state_.files.find(k);
  if (it != state_.files.end()) return *it->second.bytes;
  errno = has_folder(k) ? EISDIR : ENOENT;
  return std::nullopt;
}

int MemoryFiles::write(const std::filesystem::path& file, std::string_view bytes, bool) {
  const std::string k = key_of(file);
  if (has_folder(k)) return EISDIR;
  if (const int e = folder_of(k)) return e;
  touch(k);
  state_.files[k] = File{std::make_shared<const std::string>(bytes), next_id_++};
  return 0;
}

int MemoryFiles::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  const std::string a = key_of(from), b = key_of(to);
  const auto it = state_.files.find(a);
  if (it == state_.files.end()) return has_folder(a) ? EISDIR : ENOENT;  // folders are not moved here
  if (has_folder(b)) return EISDIR;
  if (const int e = folder_of(b)) return e;
  if (a == b) return 0;
  touch(a);
  touch(b);
  // Copied out before erase() invalidates the iterator. The id travels with the file, so a rename
  // does not make a new identity.
  File moved = it->second;
  state_.files.erase(it);
  state_.files[b] = std::move(moved);
  return 0;
}

int MemoryFiles::remove(const std::filesystem::path& file) {
  const std::string k = key_of(file);
  if (has_folder(k)) return EISDIR;
  touch(k);
  return state_.files.erase(k) != 0 ? 0 : ENOENT;
}

int MemoryFiles::flush_folder(const std::filesystem::path& folder) { return has_folder(key_of(folder)) ? 0 : ENOENT; }

}  // namespace holon
