// Replacing a file whole: the new bytes or the old file, never a half-written one, and errno
// telling why it failed (the tools put it in their messages).
#include <gtest/gtest.h>

#include <cerrno>

#include "files.h"
#include "form/atomic_write.h"

namespace holon {
namespace {

namespace fs = std::filesystem;
using test::read_bytes;
using test::TempDir;
using test::write_bytes;

TEST(AtomicWrite, ReplacesWholeOrLeavesTheOldFileAndSaysWhy) {
  for (const Durability d : {Durability::Durable, Durability::Replace}) {
    SCOPED_TRACE(d == Durability::Durable ? "durable" : "replace");
    TempDir tmp;
    const fs::path file = tmp.path() / "a.dat";
    write_bytes(file, "an older and longer content");
    ASSERT_TRUE(write_file_atomic(file, std::string("new\0bytes", 9), d));
    EXPECT_EQ(read_bytes(file), std::string("new\0bytes", 9));
    ASSERT_TRUE(write_file_atomic(file, "", d));
    EXPECT_EQ(fs::file_size(file), 0u);

    const struct {
      const char* name;
      fs::path target;
      int error;
    } kFaults[] = {
        {"a folder where the file goes", tmp.path() / "folder.dat", EISDIR},
        {"no such folder", tmp.path() / "none" / "b.dat", ENOENT},
    };
    fs::create_directories(tmp.path() / "folder.dat" / "inside");
    for (const auto& c : kFaults) {
      SCOPED_TRACE(c.name);
      errno = 0;
      EXPECT_FALSE(write_file_atomic(c.target, "x", d));
      EXPECT_EQ(errno, c.error);
      fs::path part = c.target;
      part += ".tmp";
      EXPECT_FALSE(fs::exists(part)) << "a temporary file was left behind";
    }
    EXPECT_TRUE(fs::is_directory(tmp.path() / "folder.dat" / "inside"));
  }
}

}  // namespace
}  // namespace holon
