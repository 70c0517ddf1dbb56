#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "core/core.h"
#include "dispatch/handlers.h"
#include "fixture.h"
#include "form/game_error.h"
#include "text/sjis.h"

namespace holon {
namespace {

using test::sj;
using test::u8;
using test::write_bmp;

struct MessagesTest : test::GameFixture {
  void SetUp() override { start(); }
};

TEST_F(MessagesTest, PacingOfTheMessageLine) {
  show_msg_battle(g, sj("見えない"));  // outside battle: no pause, replaced before it shows
  show_msg(g, sj("トコトコ"));
  add_msg(g, sj("何かがいる!!"));
  EXPECT_EQ(pauses(), (std::vector<std::string>{"トコトコ", "トコトコ\r何かがいる!!"}));
  for (const auto& e : host.events) EXPECT_EQ(e.ms, 700);
  f.e_state_box.visible = true;  // in battle show_msg_battle pauses too
  show_msg_battle(g, sj("攻撃"));
  EXPECT_EQ(pauses().back(), "攻撃");
  f.moji_l.caption.clear();
  add_msg(g, sj("a"));
  EXPECT_EQ(u8(f.moji_l.caption), "\ra");
}

TEST_F(MessagesTest, ShowCgZoomsAndKeysOutTheBottomLeftColour) {
  // A 64 x 64 sprite: magenta background with a blue 16 x 16 block in the middle.
  QImage img(64, 64, QImage::Format_RGB32);
  img.fill(QColor(255, 0, 255));
  for (int y = 24; y < 40; ++y)
    for (int x = 24; x < 40; ++x) img.setPixel(x, y, qRgb(0, 0, 255));
  std::filesystem::create_directories(tmp.path() / "cg");
  img.save(QString::fromStdString((tmp.path() / "cg" / "e1.bmp").string()), "BMP");
  host.frames = 0;
  show_cg(g, "e1.bmp");
  EXPECT_EQ(host.frames, 10);  // seven zoom squares and three settling ones
  EXPECT_EQ(f.cg.canvas.pixel(100, 100), 0x0000FFu);  // the sprite, over the whole box
  EXPECT_EQ(f.cg.canvas.pixel(5, 5), 0x20A020u);  // magenta shows the map behind
  EXPECT_EQ(f.cg.canvas.pixel(195, 195), 0x20A020u);
  EXPECT_EQ(g.cg_sprite_key, 0xFF00FFu);
}

TEST_F(MessagesTest, PictureErrors) {
  EXPECT_THROW(show_cg(g, "nothing.bmp"), GameError);
  try {
    show_cg(g, "e1.xyz");
    FAIL();
  } catch (const GameError& e) {
    EXPECT_EQ(u8(e.text()), "拡張子 .xyz の画像形式は処理できません");
  }
  // A name from a data file never leaves the picture folder.
  write_bmp(tmp.path() / "secret.bmp", 0x123456);
  EXPECT_THROW(show_cg(g, "../secret.bmp"), GameError);
  EXPECT_THROW(show_cg(g, ".."), GameError);
}

TEST_F(MessagesTest, MapPictureUsesItsTopLeftCorner) {
  QImage img(128, 128, QImage::Format_RGB32);
  img.fill(QColor(255, 0, 0));
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) img.setPixel(x, y, qRgb(0, 128, 0));
  img.save(QString::fromStdString((tmp.path() / "cg" / "map5.bmp").string()), "BMP");
  s.now_map = 5;
  show_map_cg(g);
  EXPECT_EQ(f.cg.canvas.pixel(0, 0), 0x008000u);
  EXPECT_EQ(f.cg.canvas.pixel(199, 199), 0x008000u);
}

}  // namespace
}  // namespace holon
