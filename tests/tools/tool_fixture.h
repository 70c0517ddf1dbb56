// A test game folder written by holon-testdata's library: once per suite, copied for each test
// so that a test may change its files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files.h"

namespace holon::test {

class GameFolderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  static std::filesystem::path template_dir_;
  std::filesystem::path dir_;
};

// A new empty folder under the system's temporary folder.
std::filesystem::path fresh_temp_dir(const std::string& tag);
// The lines of a CR LF file (the last line end adds no line).
std::vector<std::string> read_crlf_lines(const std::filesystem::path& file);

}  // namespace holon::test
