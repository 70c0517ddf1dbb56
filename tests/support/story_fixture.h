// A game on the test folder with chapters written by the test, and what the story window
// showed during each pause.
#pragma once

#include <string>
#include <vector>

#include "dispatch/handlers.h"
#include "fixture.h"
#include "story/story.h"
#include "text/sjis.h"

namespace holon::test {

struct StoryFixture : GameFixture {
  void SetUp() override {
    start();
    host.on_event = [this](const HostEvent& e) {
      if (e.type == HostEvent::Pause) typed.push_back({u8(g.story.moji.caption), e.ms});
      if (e.type == HostEvent::Music) music.push_back(u8(e.text));
    };
    // A minimal MIDI file for the "mid" pages.
    write_bytes(tmp.path() / "dat" / "song.mid", std::string("MThd\0\0\0\6\0\0\0\1\0\x60MTrk\0\0\0\4\0\xFF\x2F\0", 26));
    write_bmp(tmp.path() / "cg" / "pic.bmp", 0x3366CC, 128, 128);
    write_bmp(tmp.path() / "cg" / "other.bmp", 0xCC6633, 128, 128);
  }
  // Writes chapter n from directive/text pairs (UTF-8), padded to 101 pages.
  void chapter(int n, const std::vector<std::string>& lines) {
    std::vector<std::string> all = lines;
    all.resize(202);
    write_bytes(tmp.path() / "dat" / ("story" + std::to_string(n) + ".dat"), crlf(all));
  }
  void press_story(const char* name) {
    Control* c = g.story.find(name);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(press(g, *c));
  }
  void clear() {
    typed.clear();
    music.clear();
    host.events.clear();
  }
  // The pauses of `ms` milliseconds, as the text shown during each.
  std::vector<std::string> steps(int ms) const {
    std::vector<std::string> out;
    for (const auto& t : typed) {
      if (t.second == ms) out.push_back(t.first);
    }
    return out;
  }
  int count(int ms) const { return static_cast<int>(steps(ms).size()); }

  std::vector<std::pair<std::string, int>> typed;
  std::vector<std::string> music;
};

}  // namespace holon::test
