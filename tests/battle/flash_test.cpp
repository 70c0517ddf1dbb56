// The screen effects as frame sequences with their sleeps.
#include <functional>
#include <map>

#include "battle/battle.h"
#include "battle_fixture.h"
#include "core/core.h"

namespace holon {
namespace {

using Strings = std::vector<std::string>;

struct FlashTest : test::BattleTest {
  // Frames and sleeps of one effect: how many frames, and the sleeps by length.
  struct Shape {
    int frames;
    std::map<int, int> sleeps;
    bool operator==(const Shape&) const = default;
  };
  // Reads the host's totals, not differences, so forget() has to run before flash() or an earlier
  // effect would be counted too.
  Shape shape_of(int32_t code) {
    forget();
    flash(g, code);
    Shape out{host.frames, {}};
    for (const auto& e : host.events) {
      // A length gets its map entry at its first pause, so an empty map in a case means no pause
      // at all.
      if (e.type == HostEvent::Pause) ++out.sleeps[e.ms];
    }
    return out;
  }
};

TEST_F(FlashTest, FramesAndSleepsOfEveryCode) {
  struct Case {
    int32_t code;
    Shape shape;
  };
  // Sleeps can differ within one effect: code 5 spends 20 frames as ten sleeps of 3 and ten of 2.
  // In code 10 the message wait comes without a frame, so 5 pauses go with 4 frames. Codes 18 to
  // 20 draw without sleeping, and 21 and -1 lie past the ends and do nothing.
  const Case cases[] = {
      {0, {20, {{1, 20}}}},
      {1, {20, {{1, 20}}}},
      {2, {20, {{1, 20}}}},
      {3, {20, {{2, 20}}}},
      {4, {20, {{2, 20}}}},
      {5, {20, {{3, 10}, {2, 10}}}},
      {6, {0, {}}},
      {7, {0, {}}},
      {8, {20, {{1, 20}}}},
      {9, {20, {{2, 20}}}},
      {10, {4, {{kMsgWait, 1}, {3, 4}}}},
      {11, {0, {{kMsgWait, 1}}}},
      {12, {20, {{2, 20}}}},
      {13, {20, {{2, 20}}}},
      {14, {20, {{2, 20}}}},
      {15, {20, {{10, 20}}}},
      {16, {20, {{10, 20}}}},
      {17, {20, {{1, 20}}}},
      {18, {20, {}}},
      {19, {20, {}}},
      {20, {20, {}}},
      {21, {0, {}}},
      {-1, {0, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(shape_of(c.code), c.shape);
  }
}

TEST_F(FlashTest, EffectMarksAddALine) {
  // The text is preset because code 10 appends to what the label already holds, and the first
  // expected string contains both.
  f.moji_l.caption = test::sj("＞ゆめ");
  flash(g, 10);
  flash(g, 11);
  EXPECT_EQ(said(), (Strings{"＞ゆめ\r効果UP!!", "+効果DOWN!!"}));
}

TEST_F(FlashTest, PictureFlashAlternatesColourAndScene) {
  std::vector<uint32_t> seen;
  host.on_event = [&](const HostEvent& e) {
    // Sampled at the pause, so each entry is the pixel as it stands during that sleep.
    if (e.type == HostEvent::Pause) seen.push_back(f.cg.canvas.pixel(100, 100));
  };
  flash(g, 8);
  const uint32_t scene = f.cg.canvas.pixel(100, 100);  // background and last picture
  ASSERT_EQ(seen.size(), 20u);
  // Even entries are the colour and odd ones the scene, so entry 19 leaves the scene in place,
  // which is why it could be read after the effect.
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], i % 2 == 0 ? 0x008000u : scene) << i;
}

TEST_F(FlashTest, BandsSweepUpAndDown) {
  std::vector<int> rows;  // the top row of the band in each coloured frame
  host.on_event = [&](const HostEvent& e) {
    if (e.type != HostEvent::Pause) return;
    for (int y = 0; y < 200; ++y) {
      if (f.cg.canvas.pixel(5, y) == 0x0080C0u) {
        rows.push_back(y);
        // Leaves the lambda at the first match, so a pause adds at most one row; the pauses
        // without a band add none, giving 10 rows from 20 sleeps.
        return;
      }
    }
  };
  flash(g, 2);
  EXPECT_EQ(rows, (std::vector<int>{190, 170, 150, 130, 110, 90, 70, 50, 30, 10}));
}

// A host that looks at the picture at every frame (the fuchsia bands have no sleeps to watch).
struct FrameHost : RecordingHost {
  std::function<void()> each;
  void frame() override {
    RecordingHost::frame();
    if (each) each();
  }
};

TEST(FlashBands, FuchsiaBandsSweepDownAndUp) {
  FrameHost host;
  ScriptedRng rng;
  Game g(host, rng, std::filesystem::temp_directory_path());
  std::vector<int> rows;
  // Set once the Game exists, since the lambda captures g; until then the empty function is
  // skipped by frame().
  host.each = [&] {
    for (int y = 0; y < 200; ++y) {
      if (g.f.cg.canvas.pixel(5, y) == 0xFF00FFu) {
        rows.push_back(y);
        // Wiped after a hit, so that a band left on the canvas is not found again in the next
        // frame.
        g.f.cg.canvas.fill(Rect{0, 0, 200, 200}, 0);
        return;
      }
    }
  };
  flash(g, 18);
  // n = 10 draws above the picture (rows -10..0), then n = 9..1 at rows 10 .. 170 going down.
  EXPECT_EQ(rows, (std::vector<int>{10, 30, 50, 70, 90, 110, 130, 150, 170}));
  EXPECT_EQ(host.frames, 20);
  rows.clear();
  flash(g, 19);
  EXPECT_EQ(rows, (std::vector<int>{190, 170, 150, 130, 110, 90, 70, 50, 30, 10}));
}

TEST_F(FlashTest, LabelFlashesComeBackToTheirColours) {
  std::vector<uint32_t> seen;
  host.on_event = [&](const HostEvent& e) {
    if (e.type == HostEvent::Pause) seen.push_back(f.my_l.color);
  };
  flash(g, 12);
  ASSERT_EQ(seen.size(), 20u);
  EXPECT_EQ(seen[0], 0xFF80FFu);
  EXPECT_EQ(seen[1], 0x0080C0u);
  EXPECT_EQ(f.my_l.color, 0x0080C0u);
  EXPECT_EQ(f.moji_l.color, 0x0000A0u);

  // The vector is shared by both halves; without the clear, the size check below would see 40
  // entries.
  seen.clear();
  host.on_event = [&](const HostEvent& e) {
    if (e.type == HostEvent::Pause) seen.push_back(f.nakama_l.color);
  };
  flash(g, 16);
  ASSERT_EQ(seen.size(), 20u);
  EXPECT_EQ(seen[0], 0x0080C0u);
  EXPECT_EQ(seen[1], 0x400040u);
}

}  // namespace
}  // namespace holon
