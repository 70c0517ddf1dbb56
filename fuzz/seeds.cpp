// holon-fuzz-seeds GAME_DIR OUT_DIR: writes the seed inputs of every fuzz target from a game
// folder, one folder per target under OUT_DIR: the data files as they are (line_list); each file
// a target picks by its first byte, with that byte first (master_data, save, town, story), and
// for save also the record of an interrupted save; for picture one picture of each size in cg/
// plus small BMPs of every kind the decoder reads (1, 4, 8, 16, 24 and 32 bits, RLE, bit fields,
// top-down) and a PNG under a .bmp name.
#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "data/save_set.h"
#include "seed_files.h"
#include "testing/memory_files.h"

namespace fs = std::filesystem;
using holon::fuzz::master_files;
using holon::fuzz::save_files;
using holon::fuzz::story_files;
using holon::fuzz::town_files;

namespace {

std::string read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void write(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

// The commit record and my.dat.new that a save interrupted after its commit point leaves, with
// the game folder's my.dat as the new one: the record, a NUL byte, the new file.
std::string interrupted_save(const fs::path& dat) {
  holon::MemoryFiles files;
  const fs::path folder = "/save";
  files.make_folders(folder);
  // The save notes the failed step on standard error, as it would in the game: not wanted here.
  std::ostringstream notes;
  std::streambuf* const err = std::cerr.rdbuf(notes.rdbuf());
  holon::commit_save_set(files, folder, {{"my.dat", read(dat / "my.dat")}},
                         [](std::string_view step) { return step == "rename my.dat.new" ? EIO : 0; });
  std::cerr.rdbuf(err);
  const std::string* record = files.find(folder / holon::kSaveRecord);
  const std::string* my_new = files.find(folder / "my.dat.new");
  if (!record || !my_new) throw std::runtime_error("the interrupted save left no record and new file");
  return *record + std::string(1, '\0') + *my_new;
}

void picked(const fs::path& dat, const fs::path& out, const std::vector<std::string>& files) {
  fs::create_directories(out);
  for (size_t i = 0; i < files.size(); ++i) {
    const std::string bytes = files[i] == holon::kSaveRecord ? interrupted_save(dat) : read(dat / files[i]);
    write(out / files[i], std::string(1, static_cast<char>(i)) + bytes);
  }
}

void le(std::string& s, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A BMP file with a 40-byte info header: `masks` (three) follow the header for bit fields,
// `palette` entries are 0x00RRGGBB.
std::string bmp(int32_t w, int32_t h, uint16_t bpp, uint32_t compression, const std::vector<uint32_t>& palette,
                const std::string& pixels, const std::vector<uint32_t>& masks = {}) {
  const uint32_t offset = 14 + 40 + 4 * static_cast<uint32_t>(masks.size() + palette.size());
  std::string s = "BM";
  le(s, offset + static_cast<uint32_t>(pixels.size()), 4);
  le(s, 0, 4);
  le(s, offset, 4);
  le(s, 40, 4);
  le(s, static_cast<uint32_t>(w), 4);
  le(s, static_cast<uint32_t>(h), 4);
  le(s, 1, 2);
  le(s, bpp, 2);
  le(s, compression, 4);
  le(s, static_cast<uint32_t>(pixels.size()), 4);
  le(s, 2835, 4);
  le(s, 2835, 4);
  le(s, static_cast<uint32_t>(palette.size()), 4);
  le(s, 0, 4);
  for (uint32_t m : masks) le(s, m, 4);
  for (uint32_t c : palette) le(s, c, 4);
  return s + pixels;
}

std::vector<std::pair<std::string, std::string>> crafted_pictures() {
  std::vector<std::pair<std::string, std::string>> out;
  const std::vector<uint32_t> grey = {0x000000, 0x808080, 0xFF00FF, 0xFFFFFF};
  // 8 x 8 pictures, rows padded to 4 bytes.
  std::string p1, p4, p8, p16, p24, p32;
  for (int y = 0; y < 8; ++y) {
    p1 += std::string{static_cast<char>(0xA5 ^ y), 0, 0, 0};
    for (int x = 0; x < 4; ++x) p4.push_back(static_cast<char>(((x + y) & 3) << 4 | ((x * y) & 3)));
    for (int x = 0; x < 8; ++x) p8.push_back(static_cast<char>((x + y) & 3));
    for (int x = 0; x < 8; ++x) le(p16, static_cast<uint32_t>((x * 4) << 11 | (y * 8) << 5 | 31), 2);
    for (int x = 0; x < 8; ++x) le(p24, static_cast<uint32_t>(x * 32 << 16 | y * 32 << 8 | 0xFF), 3);
    for (int x = 0; x < 8; ++x) le(p32, static_cast<uint32_t>(0xFF000000u | x * 32 << 16 | y * 32), 4);
  }
  out.emplace_back("bits1.bmp", bmp(8, 8, 1, 0, {0x000000, 0xFFFFFF}, p1));
  out.emplace_back("bits4.bmp", bmp(8, 8, 4, 0, grey, p4));
  out.emplace_back("bits8.bmp", bmp(8, 8, 8, 0, grey, p8));
  out.emplace_back("topdown8.bmp", bmp(8, -8, 8, 0, grey, p8));
  out.emplace_back("bits16.bmp", bmp(8, 8, 16, 3, {}, p16, {0xF800, 0x07E0, 0x001F}));
  out.emplace_back("bits24.bmp", bmp(8, 8, 24, 0, {}, p24));
  out.emplace_back("bits32.bmp", bmp(8, 8, 32, 3, {}, p32, {0xFF0000, 0x00FF00, 0x0000FF}));
  // RLE8: runs, an absolute run, a delta, end of line and end of picture.
  const std::string rle8{4, 1, 0, 4, 1, 2, 3, 0, 0, 0, 8, 2, 0, 2, 1, 1, 3, 0, 0, 0, 6, 3, 0, 0, 0, 1};
  out.emplace_back("rle8.bmp", bmp(8, 8, 8, 1, grey, rle8));
  const std::string rle4{8, 0x12, 0, 0, 0, 4, 0x31, 0x20, 0, 2, 2, 1, 6, 0x03, 0, 1};
  out.emplace_back("rle4.bmp", bmp(8, 8, 4, 2, grey, rle4));
  // A PNG: the game reads a picture by its content, whatever the extension says.
  QImage img(8, 8, QImage::Format_RGB32);
  img.fill(0xFF00FF);
  QByteArray png;
  QBuffer buf(&png);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  out.emplace_back("png.bmp", std::string(png.constData(), static_cast<size_t>(png.size())));
  return out;
}

void pictures(const fs::path& cg, const fs::path& out) {
  fs::create_directories(out);
  // One picture of each file size (sizes stand for dimensions and depth here).
  std::set<uintmax_t> sizes;
  std::vector<fs::path> files;
  if (fs::is_directory(cg)) {
    for (const auto& e : fs::directory_iterator(cg)) files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    if (f.extension() != ".bmp" || !sizes.insert(fs::file_size(f)).second) continue;
    fs::copy_file(f, out / f.filename(), fs::copy_options::overwrite_existing);
  }
  for (const auto& [name, bytes] : crafted_pictures()) write(out / name, bytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: holon-fuzz-seeds GAME_DIR OUT_DIR\n");
    return 2;
  }
  const fs::path game = argv[1], out = argv[2];
  const fs::path dat = game / "dat";
  try {
    fs::remove_all(out);
    fs::create_directories(out / "line_list");
    for (const auto& e : fs::directory_iterator(dat)) {
      if (e.path().extension() == ".dat") fs::copy_file(e.path(), out / "line_list" / e.path().filename());
    }
    picked(dat, out / "master_data", master_files());
    picked(dat, out / "save", save_files());
    picked(dat, out / "town", town_files());
    picked(dat, out / "story", story_files());
    pictures(game / "cg", out / "picture");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "holon-fuzz-seeds: %s\n", e.what());
    return 1;
  }
  return 0;
}
