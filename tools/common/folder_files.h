// The one writer of game folders' files for holon-content, holon-testdata and the tests' fixture:
// text files of dat/ as the game reads them (CP932, every line ending with CR LF), each replaced
// whole (write_file_atomic, not flushed to the disk: built and test folders), and BMP pictures.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class QImage;

namespace holon::tools {

// One text file: its name in the folder and its lines as CP932 bytes, without line ends.
struct DataFile {
  std::string name;
  std::vector<std::string> lines;
};

// UTF-8 lines to CP932; std::runtime_error "not representable in CP932: LINE" when a character
// has no CP932 form.
std::vector<std::string> cp932_lines(const std::vector<std::string>& utf8_lines);

// Writes every file into `dir` (created when missing), each line followed by CR LF.
// std::runtime_error "cannot write FILE: REASON" on the first failure.
void write_text_files(const std::filesystem::path& dir, const std::vector<DataFile>& files);

// Writes a picture as a BMP file (its folder created when missing); std::runtime_error
// "cannot write FILE" on failure.
void write_bmp(const std::filesystem::path& file, const QImage& img);

}  // namespace holon::tools
