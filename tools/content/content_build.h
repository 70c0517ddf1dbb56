// Builds the game folder's data files from the readable UTF-8 sources of content/.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/folder_files.h"

namespace holon::content {

// A fault in a source: the file, the 1-based line in it (0 when the whole file is meant) and why.
class SourceError : public std::runtime_error {
 public:
  SourceError(std::string file, int line, const std::string& reason)
      : std::runtime_error(file + (line > 0 ? ":" + std::to_string(line) : "") + ": " + reason),
        file_(std::move(file)),
        line_(line) {}
  const std::string& file() const { return file_; }
  int line() const { return line_; }

 private:
  std::string file_;
  int line_;
};

// One built data file: its name in dat/ and its lines (CP932, without line ends); written by
// tools::write_text_files.
using DataFile = tools::DataFile;

// Reads every source under `src` and returns the data files, master, town, story and staff, in
// the game's formats and record counts. Throws SourceError on the first fault.
std::vector<DataFile> build_data(const std::filesystem::path& src);

// The eight save files of a fresh install (the new-game values).
std::vector<DataFile> fresh_save();

}  // namespace holon::content
