/*
 * Gives tests a temporary folder of their own and byte-exact file access, with CP932 text lines
 * for game files.
 */
#include "files.h"

#include <fstream>
#include <iterator>
#include <random>

#include "text/sjis.h"

namespace holon::test {

TempDir::TempDir() {
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() / ("holon-test-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void write_bytes(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string read_bytes(const std::filesystem::path& file) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string crlf(const std::vector<std::string>& lines) {
  std::string out;
  // The last line gets its CR LF too.
  for (const auto& l : lines) out += from_utf8(l) + "\r\n";
  return out;
}

}  // namespace holon::test
