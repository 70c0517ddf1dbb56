// The files held in memory answer as the disk does, for every step the game takes on a file: the
// same results, errors and changes of identity, checked side by side on a real folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <functional>

#include "files.h"
#include "form/atomic_write.h"
#include "form/files.h"
#include "form/line_list.h"
#include "testing/memory_files.h"

namespace holon {
namespace {

namespace fs = std::filesystem;

// One side: a file access and the folder it works in.
struct Side {
  Files& files;
  fs::path root;
};

// What a step gave: its error (or the bytes read) as text, so the two sides compare as one.
using Step = std::function<std::string(const Side&)>;

std::string err(int e) { return e == 0 ? "ok" : std::string("errno ") + std::to_string(e); }

Step write(const char* rel, const char* bytes) {
  return [=](const Side& s) { return err(s.files.write(s.root / rel, bytes, true)); };
}
Step read(const char* rel) {
  return [=](const Side& s) {
    errno = 0;
    const auto got = s.files.read(s.root / rel);
    return got ? "read " + *got : "nothing, " + err(errno);
  };
}
Step rename(const char* from, const char* to) {
  return [=](const Side& s) { return err(s.files.rename(s.root / from, s.root / to)); };
}
Step remove(const char* rel) {
  return [=](const Side& s) { return err(s.files.remove(s.root / rel)); };
}
Step kind(const char* rel) {
  return [=](const Side& s) {
    const FileStamp st = s.files.stat(s.root / rel);
    return std::string(!st.exists ? "absent" : st.regular ? "file" : "other");
  };
}
Step flush(const char* rel) {
  return [=](const Side& s) { return err(s.files.flush_folder(s.root / rel)); };
}

TEST(Files, MemoryAnswersAsTheDiskDoes) {
  const struct {
    const char* name;
    Step step;
  } kSteps[] = {
      {"a new file", write("a.dat", "one")},
      {"read back", read("a.dat")},
      {"replaced, shorter", write("a.dat", "2")},
      {"read again", read("a.dat")},
      {"missing", read("none.dat")},
      {"a folder is not read", read("sub")},
      {"no folder to write in", write("none/b.dat", "x")},
      {"a file is no folder", write("a.dat/b.dat", "x")},
      {"a folder is not written", write("sub", "x")},
      {"renamed", rename("a.dat", "b.dat")},
      {"gone from its name", kind("a.dat")},
      {"at its new name", read("b.dat")},
      {"renamed over a file", rename("sub/c.dat", "b.dat")},
      {"the one renamed over", read("b.dat")},
      {"rename of a missing file", rename("none.dat", "d.dat")},
      {"rename onto a folder", rename("b.dat", "sub")},
      {"rename into no folder", rename("b.dat", "none/b.dat")},
      {"a folder's kind", kind("sub")},
      {"a file's kind", kind("b.dat")},
      {"removed", remove("b.dat")},
      {"remove it again", remove("b.dat")},
      {"a folder is not removed", remove("sub")},
      {"a folder flushed", flush("sub")},
      {"no folder to flush", flush("none")},
  };
  test::TempDir tmp;
  DiskFiles disk;
  MemoryFiles memory;
  const fs::path mroot = "/no-such-folder/game";
  fs::create_directories(tmp.path() / "sub");
  test::write_bytes(tmp.path() / "sub" / "c.dat", "three");
  memory.put(mroot / "sub" / "c.dat", "three");
  const Side on_disk{disk, tmp.path()}, in_memory{memory, mroot};
  for (const auto& c : kSteps) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.step(in_memory), c.step(on_disk));
  }
}

TEST(Files, AWriteGivesTheFileANewStampAndAKeptStateComesBack) {
  MemoryFiles m;
  m.put("/g/dat/a.dat", "first");
  m.put("/g/cg/p.bmp", "picture");
  m.keep();
  const FileStamp before = m.stat("/g/dat/a.dat");
  ASSERT_EQ(m.write("/g/dat/a.dat", "first", false), 0);  // the same bytes, written again
  EXPECT_FALSE(m.stat("/g/dat/a.dat").same_file(before));
  EXPECT_TRUE(m.stat("/g/cg/p.bmp").same_file(m.stat("/g/cg/p.bmp")));

  ASSERT_EQ(m.write("/g/dat/new.dat", "new", false), 0);
  ASSERT_EQ(m.remove("/g/cg/p.bmp"), 0);
  m.make_folders("/g/more");
  m.put_back();
  EXPECT_EQ(m.read("/g/dat/a.dat").value_or("?"), "first");
  EXPECT_TRUE(m.stat("/g/dat/a.dat").same_file(before));
  EXPECT_EQ(m.read("/g/cg/p.bmp").value_or("?"), "picture");
  EXPECT_FALSE(m.stat("/g/dat/new.dat").exists);
  EXPECT_FALSE(m.stat("/g/more").exists);
  ASSERT_EQ(m.write("/g/dat/a.dat", "later", false), 0);  // never the identity of a file before
  EXPECT_FALSE(m.stat("/g/dat/a.dat").same_file(before));
}

// The disk reads a file whole at any size, around the reader's own small buffer too, and a file
// whose size the system does not know beforehand (as /proc's, which say 0).
TEST(Files, TheDiskReadsAFileWholeWhateverItsSize) {
  const fs::path dir = fs::temp_directory_path() / ("holon-files-read-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  DiskFiles disk;
  for (const size_t size :
       {size_t{0}, size_t{1}, size_t{4095}, size_t{4096}, size_t{4097}, size_t{65537}, size_t{300000}}) {
    SCOPED_TRACE(size);
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
    ASSERT_EQ(disk.write(dir / "f", bytes, false), 0);
    EXPECT_EQ(disk.read(dir / "f").value_or("(nothing)"), bytes);
  }
  const auto maps = disk.read("/proc/self/maps");  // many kilobytes, none known beforehand
  ASSERT_TRUE(maps);
  EXPECT_GT(maps->size(), 4096u);
  EXPECT_NE(maps->find("[stack]"), std::string::npos);  // one of the last lines
  fs::remove_all(dir);
}

// The readers and writers above the file access work the same on the memory: a line list
// written whole and read back, a failed write leaving the old file.
TEST(Files, LineListsAndWholeWritesGoThroughTheFileAccess) {
  MemoryFiles m;
  m.make_folders("/g/dat");
  LineList l;
  l.add("1");
  l.add("two");
  l.save(m, "/g/dat/a.dat");
  EXPECT_EQ(*m.find("/g/dat/a.dat"), "1\r\ntwo\r\n");
  EXPECT_EQ(m.find("/g/dat/a.dat.tmp"), nullptr);
  LineList back;
  back.load(m, "/g/dat/a.dat");
  EXPECT_EQ(back.lines(), l.lines());
  EXPECT_EQ(back.where(1), "/g/dat/a.dat:2");
  m.make_folders("/g/dat/b.dat");  // a folder in the way
  errno = 0;
  EXPECT_FALSE(write_file_atomic(m, "/g/dat/b.dat", "x"));
  EXPECT_EQ(errno, EISDIR);
  EXPECT_EQ(m.find("/g/dat/b.dat.tmp"), nullptr);
}

}  // namespace
}  // namespace holon
