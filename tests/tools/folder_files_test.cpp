// The one writer of game folders: CP932 lines with CR LF and BMP pictures, each file replaced whole.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <stdexcept>

#include "common/folder_files.h"
#include "files.h"
#include "text/sjis.h"

namespace holon::tools {
namespace {

namespace fs = std::filesystem;

TEST(FolderFiles, TextFilesAreCp932WithCrLfAndReplaceTheOldOnes) {
  test::TempDir tmp;
  const fs::path dat = tmp.path() / "game" / "dat";
  test::write_bytes(dat / "map.dat", "an old, longer content\r\n");
  // A file with no lines comes out with zero bytes, not with a single CR LF.
  write_text_files(dat, {{"map.dat", cp932_lines({"草原", "", "-2"})}, {"empty.dat", {}}});
  // The old file had 24 bytes and this one has 12, so comparing the whole content also shows that
  // no old tail remains. Empty lines and the last line get their CR LF too.
  EXPECT_EQ(test::read_bytes(dat / "map.dat"), "\x91\x90\x8C\xB4\r\n\r\n-2\r\n");
  EXPECT_TRUE(fs::exists(dat / "empty.dat"));
  EXPECT_EQ(fs::file_size(dat / "empty.dat"), 0u);
  EXPECT_FALSE(fs::exists(dat / "map.dat.tmp"));
  write_text_files(tmp.path() / "none", {});
  EXPECT_TRUE(fs::is_directory(tmp.path() / "none")) << "the folder is made even for no files";
}

TEST(FolderFiles, FaultsNameTheLineOrTheFile) {
  test::TempDir tmp;
  try {
    cp932_lines({"ok", "café"});
    ADD_FAILURE() << "a character CP932 lacks was accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "not representable in CP932: café");
  }
  const fs::path plain = tmp.path() / "plain", dat = tmp.path() / "dat";
  test::write_bytes(plain, "x");
  // A folder stands where the file should go, so replacing it must fail.
  fs::create_directories(dat / "my.dat");
  const struct {
    const char* name;
    std::function<void()> write;
    // For a folder that cannot be made this is the folder, not the file meant to go in it: the
    // first case names plain/dat and the third names plain.
    fs::path named;  // what the message must name
  } kCases[] = {
      {"a folder that is a file",
       [&] {
         write_text_files(plain / "dat", {{"map.dat", {"1"}}});
       },
       plain / "dat"},
      {"a file that is a folder",
       [&] {
         write_text_files(dat, {{"my.dat", {"1"}}});
       },
       dat / "my.dat"},
      {"a picture in a file", [&] { write_bmp(plain / "k1.bmp", QImage(2, 2, QImage::Format_RGB32)); }, plain},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    try {
      c.write();
      ADD_FAILURE() << "nothing failed";
    } catch (const std::runtime_error& e) {
      // rfind with position 0 tests for a prefix, so a further reason may follow the path.
      EXPECT_EQ(std::string(e.what()).rfind("cannot write " + c.named.string(), 0), 0u) << e.what();
    }
  }
  // The failed write leaves no temporary file behind, and the folder in its way stays.
  EXPECT_FALSE(fs::exists(dat / "my.dat.tmp"));
  EXPECT_TRUE(fs::is_directory(dat / "my.dat"));
}

TEST(FolderFiles, PicturesAreTheBmpQtWrites) {
  test::TempDir tmp;
  QImage img(5, 3, QImage::Format_RGB32);
  img.fill(0x20A0C0);
  // One differing pixel in a corner makes a flipped or mirrored picture give other bytes.
  img.setPixel(0, 2, 0xFF00FF);
  ASSERT_TRUE(img.save(QString::fromStdString((tmp.path() / "direct.bmp").string()), "BMP"));
  // The cg folder does not exist yet, so write_bmp has to make it.
  write_bmp(tmp.path() / "cg" / "k1.bmp", img);
  EXPECT_EQ(test::read_bytes(tmp.path() / "cg" / "k1.bmp"), test::read_bytes(tmp.path() / "direct.bmp"));
}

}  // namespace
}  // namespace holon::tools
