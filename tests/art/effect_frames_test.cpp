// The "効果UP!!" frames compiled into the program: the committed source is what holon-art writes,
// and a fresh main window holds exactly what it draws from the recipes, on the transparent
// colour, so the burst shows over the scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "art/art.h"
#include "core/main_form.h"
#include "files.h"

namespace holon {
namespace {

const art::Book& book() {
  static const art::Book b = art::Book::load(HOLON_CONTENT_DIR);
  return b;
}

constexpr uint32_t kMagenta = 0xFF00FF;

TEST(EffectFrames, MainFormHoldsTheDrawnFrames) {
  const MainForm f;
  const Picture* fx[4] = {&f.k1, &f.k2, &f.k3, &f.k4};
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE("k" + std::to_string(k));
    const Canvas& c = fx[k - 1]->canvas;
    ASSERT_EQ(c.width(), 32);
    ASSERT_EQ(c.height(), 32);
    EXPECT_EQ(c.pixel(0, 31), kMagenta) << "the bottom-left pixel is the key";
    const QImage want = art::render(book(), {"k.bmp", art::Use::Effect, "effect", std::to_string(k)});
    std::set<uint32_t> colours;
    int differ = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        colours.insert(c.pixel(x, y));
        differ += c.pixel(x, y) != (want.pixel(x, y) & 0xFFFFFFu);
      }
    EXPECT_EQ(differ, 0) << "pixels unlike the generator's frame";
    EXPECT_GE(colours.size(), 3u) << "a frame needs the key and at least two colours of the burst";
  }
  // Each frame is a different step of the burst.
  for (int a = 0; a < 4; ++a)
    for (int b = a + 1; b < 4; ++b)
      EXPECT_NE(fx[a]->canvas.image(), fx[b]->canvas.image()) << a + 1 << " and " << b + 1;
}

TEST(EffectFrames, TheCommittedSourceIsWhatTheGeneratorWrites) {
  const std::string committed = test::read_bytes(HOLON_EFFECT_FRAMES_SOURCE);
  const std::string generated = art::effect_source(book());
  if (committed == generated) return;
  const auto diff = std::mismatch(committed.begin(), committed.end(), generated.begin(), generated.end()).first;
  const auto line = 1 + std::count(committed.begin(), diff, '\n');
  ADD_FAILURE() << "src/core/effect_frames.cpp differs from what holon-art draws from content/art/ (first at line "
                << line << "); regenerate it from the top folder with\n"
                << "  holon-art --content content --effect-source src/core/effect_frames.cpp";
}

TEST(EffectFrames, DrawnWithTheirKeyTheSceneShowsThrough) {
  // As the effect draws a frame: the bottom-left pixel is the key, stretched over the picture box.
  const MainForm f;
  for (const Picture* p : {&f.k1, &f.k2, &f.k3, &f.k4}) {
    SCOPED_TRACE(p->name);
    constexpr uint32_t kScene = 0x204060;
    Canvas scene(200, 200, kScene);
    const Canvas& k = p->canvas;
    scene.stretch_from(k, Rect{0, 0, k.width(), k.height()}, Rect{0, 0, 200, 200}, true, k.pixel(0, k.height() - 1));
    int shown = 0, through = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) (scene.pixel(x, y) == kScene ? through : shown) += 1;
    EXPECT_EQ(scene.pixel(0, 199), kScene);
    EXPECT_GT(shown, 200 * 200 / 50) << "too little of the burst shows";
    EXPECT_GT(through, 200 * 200 / 2) << "the scene must show round the burst";
  }
}

}  // namespace
}  // namespace holon
