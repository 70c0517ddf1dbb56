// The game plays from files held in memory, through the same file access as from the disk: a
// start, a new game, a save at the close and a continue, with the save's commit and its
// recovery, and nothing on the disk where the game looks.
#include <gtest/gtest.h>

#include "core/game.h"
#include "core/rng.h"
#include "dispatch/handlers.h"
#include "fixture.h"
#include "testing/memory_files.h"
#include "testing/recording_host.h"
#include "title/title.h"

namespace holon {
namespace {

namespace fs = std::filesystem;
using test::sj;
using test::u8;

const fs::path kRoot = "/no-such-folder/holon-game";

// A game on the memory's folder, with its own host and chance.
struct MemoryGame {
  explicit MemoryGame(MemoryFiles& m) : g(host, rng, GameFolders::portable(kRoot), m) { host.watch(&g.f.moji_l); }
  bool click(const char* name) { return press(g, *g.f.find(name)); }
  std::vector<std::string> errors() const {
    std::vector<std::string> out;
    for (const auto& e : host.events) {
      if (e.type == HostEvent::Error) out.push_back(u8(e.text));
    }
    return out;
  }
  RecordingHost host;
  SeededRng rng{7};
  Game g;
};

TEST(MemoryGame, PlaysSavesAndContinuesFromFilesInMemory) {
  ASSERT_FALSE(fs::exists(kRoot));
  MemoryFiles files;
  {
    test::TempDir tmp;
    test::write_game_folder(tmp.path());
    for (int n = 0; n < 150; ++n) test::write_bmp(tmp.path() / "cg" / ("e" + std::to_string(n) + ".bmp"), 0x404040);
    files.copy_from_disk(tmp.path(), kRoot);
  }  // the folder on the disk is gone

  {
    MemoryGame m(files);
    run_handler(m.g, FormCreate);
    EXPECT_EQ(m.errors(), std::vector<std::string>{});
    EXPECT_EQ(m.g.f.title_cg.canvas.width(), 120);  // the title's picture, read from memory
    m.host.queue_answer(true);
    m.click("Button40");
    m.click("cus1");
    m.g.f.name_box2.text = sj("ミナ");
    m.host.queue_answer(true);
    m.click("Button1");
    ASSERT_TRUE(m.g.f.main_com.visible);
    for (int i = 0; i < 5 && m.g.f.walk_b.clickable(); ++i) m.click("walk_b");
    request_close(m.g);
    EXPECT_EQ(m.errors(), std::vector<std::string>{});
  }
  const std::string* my = files.find(kRoot / "dat" / "my.dat");
  ASSERT_NE(my, nullptr);
  EXPECT_NE(my->find(sj("ミナ")), std::string::npos);
  EXPECT_NE(files.find(kRoot / u8"投稿.txt"), nullptr);  // the score report
  EXPECT_FALSE(fs::exists(kRoot));

  // A save cut after its commit point, then the continue that finishes it.
  int32_t walked = 0;
  {
    MemoryGame m(files);
    run_handler(m.g, FormCreate);
    m.host.queue_answer(true);
    ASSERT_TRUE(m.click("Button9"));
    EXPECT_EQ(u8(m.g.s.suki_name), "ミナ");
    m.g.s.walk_count += 1000;
    walked = m.g.s.walk_count;
    m.g.save_fault = [](std::string_view step) { return step == "rename my_item.dat.new" ? EIO : 0; };
    request_close(m.g);
  }
  EXPECT_NE(files.find(kRoot / "dat" / "save.commit"), nullptr);
  {
    MemoryGame m(files);
    run_handler(m.g, FormCreate);
    m.host.queue_answer(true);
    ASSERT_TRUE(m.click("Button9"));
    EXPECT_EQ(m.errors(), std::vector<std::string>{});
    EXPECT_EQ(m.g.s.walk_count, walked);
    EXPECT_EQ(files.find(kRoot / "dat" / "save.commit"), nullptr);
  }
}

}  // namespace
}  // namespace holon
