// Temporary folders and raw file bytes, for every test program.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace holon::test {

// A fresh empty folder under the system's temp folder, removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Writes raw bytes to a file, creating its folder.
void write_bytes(const std::filesystem::path& file, const std::string& bytes);
std::string read_bytes(const std::filesystem::path& file);
// Lines (UTF-8 in the source, written as CP932) joined with CR LF.
std::string crlf(const std::vector<std::string>& utf8_lines);

}  // namespace holon::test
