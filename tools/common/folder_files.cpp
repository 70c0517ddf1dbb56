/*
 * Puts finished content into a folder on disk for the tools. The text writer passes line bytes
 * through unchanged, so UTF-8 text has to go through the CP932 conversion first. Both writers make
 * the target folder before they write, and failures leave as std::runtime_error.
 */
#include "common/folder_files.h"

#include <QImage>
#include <QString>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "form/atomic_write.h"
#include "text/sjis.h"

namespace holon::tools {

namespace fs = std::filesystem;

namespace {

void make_folder(const fs::path& dir) {
  std::error_code ec;
  // A folder that already exists is no error, so this can run before every write.
  fs::create_directories(dir, ec);
  if (ec) throw std::runtime_error("cannot write " + dir.string() + ": " + ec.message());
}

}  // namespace

std::vector<std::string> cp932_lines(const std::vector<std::string>& utf8_lines) {
  std::vector<std::string> out;
  out.reserve(utf8_lines.size());
  for (const std::string& line : utf8_lines) {
    auto cp = try_from_utf8(line);
    if (!cp) throw std::runtime_error("not representable in CP932: " + line);
    out.push_back(std::move(*cp));
  }
  return out;
}

void write_text_files(const fs::path& dir, const std::vector<DataFile>& files) {
  make_folder(dir);
  for (const DataFile& f : files) {
    // The file is gathered whole because write_file_atomic takes all its bytes in one call; lines
    // a and b become six bytes. Files written before a failure stay.
    std::string bytes;
    for (const std::string& line : f.lines) {
      bytes += line;
      bytes += "\r\n";
    }
    const fs::path file = dir / f.name;
    if (!write_file_atomic(file, bytes, Durability::Replace)) {
      throw std::runtime_error("cannot write " + file.string() + ": " + std::strerror(errno));
    }
  }
}

void write_bmp(const fs::path& file, const QImage& img) {
  make_folder(file.parent_path());
  if (!img.save(QString::fromStdString(file.string()), "BMP")) {
    throw std::runtime_error("cannot write " + file.string());
  }
}

}  // namespace holon::tools
