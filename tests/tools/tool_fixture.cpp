/*
 * Gives each test its own copy of a generated game folder and removes it afterwards. The suite's
 * set-up writes the template before the first test, and the static path hands it to every copy
 * until the suite ends. Folder names join the process id, a tag and a counter, so test programs
 * running side by side do not collide.
 */
#include "tool_fixture.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <sstream>

#include "testdata/testdata.h"

namespace holon::test {

std::filesystem::path GameFolderTest::template_dir_;

std::filesystem::path fresh_temp_dir(const std::string& tag) {
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path() /
             ("holon-tools-" + std::to_string(getpid()) + "-" + tag + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

std::vector<std::string> read_crlf_lines(const std::filesystem::path& file) {
  const std::string bytes = read_bytes(file);
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    // Without a final line end this lands two past the size, which ends the loop.
    start = end + 2;
  }
  return lines;
}

void GameFolderTest::SetUpTestSuite() {
  template_dir_ = fresh_temp_dir("template");
  testdata::write_game_folder(template_dir_);
}

void GameFolderTest::TearDownTestSuite() { std::filesystem::remove_all(template_dir_); }

void GameFolderTest::SetUp() {
  dir_ = fresh_temp_dir("game");
  std::filesystem::copy(template_dir_, dir_, std::filesystem::copy_options::recursive);
}

void GameFolderTest::TearDown() { std::filesystem::remove_all(dir_); }

}  // namespace holon::test
