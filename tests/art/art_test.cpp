// The pictures drawn from the real recipes: every name the data asks for, sizes, the key colour,
// distinct enemies, and the same bytes on every run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "art/art.h"
#include "files.h"

namespace holon::art {
namespace {

namespace fs = std::filesystem;
// The build supplies the folder. These tests read the real content, so an edit to the data can
// make them fail as well as an edit to the code.
const fs::path kContent = HOLON_CONTENT_DIR;

const Book& book() {
  // Loaded on first use and then shared by the tests. Loading inside a function also means that a
  // faulty recipe throws within a running test and not during static initialisation.
  static const Book b = Book::load(kContent);
  return b;
}

std::set<std::string> names() {
  std::set<std::string> out;
  for (const auto& p : picture_list(book())) out.insert(p.file);
  return out;
}

using test::read_bytes;
using test::TempDir;

TEST(PictureList, HoldsEveryFixedPicture) {
  const auto all = names();
  // The check runs one way: each name here must be in the list, while additional pictures in the
  // list are accepted.
  std::vector<std::string> want = {
      "title.bmp",   "idou.bmp",    "store.bmp",       "yado.bmp",        "lib.bmp",    "dougu.bmp", "tochi.bmp",
      "takara0.bmp", "takara1.bmp", "takara_neo0.bmp", "takara_neo1.bmp", "otoshi.bmp", "doku.bmp",  "rain.bmp",
      "e79.bmp",     "ex3.bmp",     "ex5.bmp",         "rak.bmp",         "koin.bmp",   "die.bmp",   "blood.bmp",
      "vomact.bmp",  "mara.bmp",    "cloits.bmp",      "pipe.bmp",        "binta.bmp"};
  for (int m = 0; m <= 30; ++m) want.push_back("map" + std::to_string(m) + ".bmp");
  for (int t = 0; t <= 20; ++t) want.push_back("tochi" + std::to_string(t) + ".bmp");
  // 150 enemies: 15 lands of 10 slots, numbered land * 10 + slot as in the picture tests below.
  for (int n = 0; n < 150; ++n) want.push_back("e" + std::to_string(n) + ".bmp");
  // The partner pictures come in two runs; 264 to 269 are not asked for here.
  for (int i = 246; i <= 263; ++i) want.push_back("nakama" + std::to_string(i) + ".bmp");
  for (int i = 270; i <= 279; ++i) want.push_back("nakama" + std::to_string(i) + ".bmp");
  for (int k = 1; k <= 4; ++k) want.push_back("k" + std::to_string(k) + ".bmp");
  for (const auto& w : want) EXPECT_TRUE(all.count(w)) << w;
}

// The names the content files ask for, read here independently of the generator.
TEST(PictureList, HoldsEveryPictureTheDataNames) {
  const auto all = names();
  if (fs::exists(kContent / "enemy.tsv")) {
    std::ifstream f(kContent / "enemy.tsv");
    // Stays at -1 until the first line that is neither empty nor a comment, which is taken as the
    // header. Finding "cg" by name lets the columns move.
    int cg_col = -1;
    for (std::string line; std::getline(f, line);) {
      if (line.empty() || line[0] == '#') continue;
      std::vector<std::string> cols;
      std::stringstream s(line);
      // Splitting this way yields no field after a final tab, so a row whose last column is empty
      // comes out short. The size test below covers that before cols is indexed.
      for (std::string c; std::getline(s, c, '\t');) cols.push_back(c);
      if (cg_col < 0) {
        for (size_t i = 0; i < cols.size(); ++i)
          if (cols[i] == "cg") cg_col = static_cast<int>(i);
        ASSERT_GE(cg_col, 0);
        continue;
      }
      if (cg_col < static_cast<int>(cols.size()) && !cols[cg_col].empty()) {
        EXPECT_TRUE(all.count(cols[cg_col])) << cols[cg_col];
      }
    }
  }
  // Directives that may stand before the bar without naming a picture.
  static const std::set<std::string> kWords = {"-", "cls", "mid", "midnot", "end", "roll"};
  int pictures = 0;
  if (fs::is_directory(kContent / "story")) {
    for (const auto& de : fs::directory_iterator(kContent / "story")) {
      // Only files whose names begin with "story" are read.
      if (de.path().filename().string().rfind("story", 0) != 0) continue;
      std::ifstream f(de.path());
      for (std::string line; std::getline(f, line);) {
        if (line.empty() || line[0] == '#') continue;
        // Without a bar, find gives npos and the whole line is taken as the directive.
        std::string d = line.substr(0, line.find('|'));
        // Trims the end. For a directive of blanks only, find_last_not_of gives npos, which wraps
        // to 0 when 1 is added, so everything is erased and the line is skipped.
        d.erase(d.find_last_not_of(" \t\r") + 1);
        if (d.empty() || kWords.count(d)) continue;
        EXPECT_TRUE(all.count(d + ".bmp")) << d << " in " << de.path().filename();
        ++pictures;
      }
    }
  }
  for (int i : book().partner_items()) EXPECT_TRUE(all.count("nakama" + std::to_string(i) + ".bmp")) << i;
  if (fs::is_directory(kContent / "story")) {
    // Keeps the test from passing without having checked a single story picture.
    EXPECT_GT(pictures, 0);
  }
}

// Every picture: its size; sprites on the key colour with the art around the middle.
TEST(Pictures, SizesAndKeyColour) {
  for (const auto& pic : picture_list(book())) {
    SCOPED_TRACE(pic.file);
    const QImage img = render(book(), pic);
    ASSERT_EQ(img.width(), width_of(pic.use));
    ASSERT_EQ(img.height(), height_of(pic.use));
    // The other uses are checked for size only, since the key colour matters just for sprites and
    // effects.
    if (pic.use != Use::Sprite && pic.use != Use::Effect) {
      continue;
    }
    const QRgb key = 0xFFFF00FF;
    // The bottom-left pixel must be background, because the effect frames are drawn with that
    // pixel's colour as the transparent one.
    EXPECT_EQ(img.pixel(0, img.height() - 1), key);
    int opaque = 0, middle = 0;
    // Bounds of the middle half, used for both axes: at a width of 64 they cover pixels 16 to 47.
    const int w = img.width(), c0 = w / 4, c1 = w - w / 4;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < w; ++x)
        if (img.pixel(x, y) != key) {
          ++opaque;
          if (x >= c0 && x < c1 && y >= c0 && y < c1) ++middle;
        }
    // At least about a twelfth of the square must be drawn: more than 341 pixels of a 64 by 64
    // sprite.
    EXPECT_GT(opaque, w * w / 12) << "too little art";
    EXPECT_LT(opaque, w * w) << "no transparent pixel at all";
    EXPECT_GT(middle, 0) << "nothing drawn in the middle";
  }
}

// No two enemies of a land look alike: every pair differs in a good share of its pixels. Nor do
// the enemies of a reached land (0..11) share one body under new colours: their silhouettes
// differ in a good share of the pixels either covers.
TEST(Pictures, EnemiesOfALandDifferAndHaveTheirOwnShapes) {
  for (int land = 0; land < 15; ++land) {
    std::vector<QImage> imgs;
    for (int slot = 0; slot < 10; ++slot)
      imgs.push_back(render(book(), {"e.bmp", Use::Sprite, "enemy", std::to_string(land * 10 + slot)}));
    for (int a = 0; a < 10; ++a)
      for (int b = a + 1; b < 10; ++b) {
        // differ counts pixels of unlike colour, either those covered by at least one of the two
        // enemies, and one those covered by exactly one, where the outlines disagree.
        int differ = 0, either = 0, one = 0;
        for (int y = 0; y < 64; ++y)
          for (int x = 0; x < 64; ++x) {
            differ += imgs[a].pixel(x, y) != imgs[b].pixel(x, y);
            const bool ia = imgs[a].pixel(x, y) != 0xFFFF00FF, ib = imgs[b].pixel(x, y) != 0xFFFF00FF;
            either += ia || ib;
            one += ia != ib;
          }
        const int ea = land * 10 + a, eb = land * 10 + b;
        // More than 512 of the 4096 pixels must differ.
        EXPECT_GT(differ, 64 * 64 / 8) << "enemies " << ea << " and " << eb;
        if (land < 12) {
          // The outlines must disagree on more than a fifth of the covered pixels: with 1000
          // covered, at least 201. The share is taken of the covered area, so empty background
          // cannot dilute it.
          EXPECT_GT(one * 5, either) << "silhouettes of enemies " << ea << " and " << eb;
        }
      }
  }
}

// Bosses are the biggest of their land.
TEST(Pictures, BossesAreLarge) {
  // Size is measured as the number of pixels that are not the key colour.
  auto area = [](const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) != 0xFFFF00FF;
    return n;
  };
  for (int land = 0; land < 12; ++land) {
    // Slot 9 is the land's boss. It is compared with slots 0 to 6 only, so slots 7 and 8 may be as
    // large.
    const int boss = area(render(book(), {"e.bmp", Use::Sprite, "enemy", std::to_string(land * 10 + 9)}));
    for (int slot = 0; slot < 7; ++slot)
      EXPECT_GT(boss, area(render(book(), {"e.bmp", Use::Sprite, "enemy", std::to_string(land * 10 + slot)})))
          << "land " << land << " slot " << slot;
  }
}

// Two runs write the same bytes, as 24-bit BMP files.
TEST(Pictures, SameBytesEveryRunIn24BitBmp) {
  // Two separate folders, so the second run cannot pass by finding the first run's files.
  TempDir a, b;
  const int n = write_all(book(), a.path());
  ASSERT_EQ(write_all(book(), b.path()), n);
  EXPECT_EQ(n, static_cast<int>(picture_list(book()).size()));
  for (const auto& pic : picture_list(book())) {
    const std::string x = read_bytes(a.path() / pic.file), y = read_bytes(b.path() / pic.file);
    ASSERT_EQ(x, y) << pic.file;
    // The two BMP headers take 14 + 40 = 54 bytes. A longer file has pixel data, and the read of
    // byte 28 below stays in range.
    ASSERT_GT(x.size(), 54u);
    EXPECT_EQ(x.substr(0, 2), "BM") << pic.file;
    // Byte 28 is the low byte of the bit count in the BMP information header.
    EXPECT_EQ(static_cast<unsigned char>(x[28]), 24) << pic.file << ": bits per pixel";
  }
}

TEST(Effects, SourceHoldsFourFramesOnTheKey) {
  const std::string src = effect_source(book());
  size_t values = 0;
  // Counts pixels by their "0x" prefix, so one more hexadecimal number anywhere in the generated
  // source would break the total of 4096.
  for (size_t at = src.find("0x"); at != std::string::npos; at = src.find("0x", at + 1)) ++values;
  EXPECT_EQ(values, 4u * 32 * 32);
  for (int k = 1; k <= 4; ++k) {
    const QImage img = render(book(), {"k.bmp", Use::Effect, "effect", std::to_string(k)});
    // The frame's pixels appear in the source in row order: the bottom-left one is the key.
    EXPECT_EQ(img.pixel(0, 31) & 0xFFFFFF, 0xFF00FFu);
  }
  // The array's declaration is matched as exact text, so a change of its name, size or spacing
  // fails here.
  EXPECT_NE(src.find("kEffectFrames[4][32 * 32]"), std::string::npos);
}

TEST(ContactSheet, ShowsEveryPictureOfAFolder) {
  TempDir d;
  // The pixels are never set, because only the files' sizes and their being readable matter to the
  // sheet.
  QImage(64, 64, QImage::Format_RGB888).save(QString::fromStdString((d.path() / "e1.bmp").string()), "BMP");
  QImage(128, 128, QImage::Format_RGB888).save(QString::fromStdString((d.path() / "nakama246.bmp").string()), "BMP");
  std::ofstream(d.path() / "broken.bmp") << "not a picture";
  const QImage sheet = contact_sheet(d.path());
  ASSERT_FALSE(sheet.isNull());
  EXPECT_GE(sheet.width(), 3 * 128);  // three cells in one row, the broken file labelled too
  // Less than two rows of 160, so the three cells must share one row.
  EXPECT_LT(sheet.height(), 2 * 160);
}

}  // namespace
}  // namespace holon::art
