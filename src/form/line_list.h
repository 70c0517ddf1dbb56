// A list of text lines that loads and saves one-value-per-line files (CP932 bytes).
// Reading splits at CR, LF or CR LF and stops at a NUL byte; writing ends every line with CR LF.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "form/atomic_write.h"  // write_file_atomic, which save uses
#include "form/files.h"

namespace holon {

class LineList {
 public:
  // Replaces the content with the lines of the file and remembers the file; GameError "cannot
  // open" when unreadable (the list is then unchanged).
  void load(Files& files, const std::filesystem::path& file);
  // Writes every line with CR LF through a temporary file in the same folder, flushed and
  // renamed over the target, so the old file stays whole until the new one is complete.
  // GameError "cannot create" on failure; the previous file is then untouched.
  void save(Files& files, const std::filesystem::path& file) const;
  // The file content save writes: every line followed by CR LF.
  std::string bytes() const;

  // Line i; GameError index error when i is outside the list.
  const std::string& get(int32_t i) const;
  // Line i parsed as a signed 32-bit decimal integer; GameError when it is not one.
  int32_t get_int(int32_t i) const;
  // The errors of get and get_int carry "file:line" (1-based) of the loaded file as their
  // where(); this gives the same for line i, or "" when the list was not loaded from a file.
  std::string where(int32_t i) const;
  // The file the list was last loaded from; empty when none (or after clear).
  const std::filesystem::path& file() const { return file_; }
  // Replaces line i, or appends when i equals the line count; index error otherwise.
  void put(int32_t i, std::string text);

  void clear() {
    lines_.clear();
    file_.clear();
  }
  void add(std::string text) { lines_.push_back(std::move(text)); }
  int32_t count() const { return static_cast<int32_t>(lines_.size()); }
  const std::vector<std::string>& lines() const { return lines_; }

  // Splits file bytes into lines by the rules above.
  static std::vector<std::string> split(const std::string& bytes);

 private:
  std::vector<std::string> lines_;
  std::filesystem::path file_;
};

// Parses a whole line as a signed 32-bit decimal integer ("-12", "+7"); GameError otherwise.
int32_t parse_int(const std::string& line);

}  // namespace holon
