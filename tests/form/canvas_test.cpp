// Canvas drawing: the nearest-neighbour stretch gives exactly the pixels Qt's painter gives for
// the same picture, part and target, with and without a transparent colour.
#include <gtest/gtest.h>

#include <unistd.h>
#include <optional>

#include <QPainter>
#include <filesystem>
#include <future>
#include <optional>
#include <random>
#include <vector>

#include "files.h"
#include "form/canvas.h"
#include "form/game_error.h"

namespace holon {
namespace {

// The tests' files are on the disk.
DiskFiles disk;

constexpr uint32_t kKey = 0xFF00FF;

// What a painter draws: the part copied out (pixels outside the picture black), the key made
// transparent, scaled without smoothing into the target.
QImage painted(const QImage& dst, const QImage& src, const Rect& from, const Rect& to, bool transparent) {
  QImage out = dst.copy();
  QImage part = src.copy(from.left, from.top, from.right - from.left, from.bottom - from.top);
  if (transparent) {
    part = part.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < part.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(part.scanLine(y));
      for (int x = 0; x < part.width(); ++x) {
        if (line[x] == (0xFF000000u | kKey)) line[x] = 0;
      }
    }
  }
  QPainter p(&out);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p.drawImage(QRect(to.left, to.top, to.right - to.left, to.bottom - to.top), part);
  return out;
}

Canvas noise(std::mt19937& r, int w, int h) {
  std::vector<uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (auto& p : px) p = r() % 4 == 0 ? kKey : r() & 0xFFFFFFu;
  Canvas c;
  c.assign(w, h, px.data());
  return c;
}

struct Stretch {
  int src_w, src_h;
  Rect from, to;
  bool transparent;
};

void expect_as_painted(std::mt19937& r, const Stretch& c) {
  SCOPED_TRACE(testing::Message() << c.src_w << "x" << c.src_h << " from " << c.from.left << "," << c.from.top << ","
                                  << c.from.right << "," << c.from.bottom << " to " << c.to.left << "," << c.to.top
                                  << "," << c.to.right << "," << c.to.bottom << (c.transparent ? " transparent" : ""));
  const Canvas src = noise(r, c.src_w, c.src_h);
  Canvas dst = noise(r, 200, 200);
  const QImage want = painted(dst.image(), src.image(), c.from, c.to, c.transparent);
  dst.stretch_from(src, c.from, c.to, c.transparent, kKey);
  EXPECT_TRUE(dst.image() == want);
}

TEST(CanvasTest, StretchGivesThePaintersPixelsForTheGamesDrawings) {
  std::mt19937 r(7);
  const Rect sprite{0, 0, 64, 64}, box{0, 0, 200, 200};
  // A picture zoomed in and out (every inset of the box), over the background and keyed.
  for (int e = 0; e < 100; ++e) {
    for (bool keyed : {false, true}) expect_as_painted(r, {64, 64, sprite, Rect{e, e, 200 - e, 200 - e}, keyed});
  }
  // Pictures of other sizes in the sprite's square (a small one samples black outside it), and
  // a whole effect frame into the box.
  for (int size : {1, 16, 40, 63, 65, 128, 200}) {
    expect_as_painted(r, {size, size, sprite, box, true});
    expect_as_painted(r, {size, size, Rect{0, 0, size, size}, box, true});
  }
  // The walk's shake: the background a little larger than the box and shifted.
  for (int d : {1, 2, 3}) expect_as_painted(r, {64, 64, sprite, Rect{-d, -d, 200 + d, 200 + d}, false});
  // One line of the staff roll's picture.
  expect_as_painted(r, {128, 128, Rect{0, 100, 128, 101}, Rect{250 - 200, 0, 378 - 200, 1}, false});
}

TEST(CanvasTest, StretchGivesThePaintersPixelsForAnyOpaqueDrawing) {
  std::mt19937 r(11);
  for (int n = 0; n < 400; ++n) {
    const int w = 1 + static_cast<int>(r() % 140), h = 1 + static_cast<int>(r() % 140);
    const int fx = static_cast<int>(r() % static_cast<unsigned>(w)) - 4,
              fy = static_cast<int>(r() % static_cast<unsigned>(h)) - 4;
    const int fw = 1 + static_cast<int>(r() % 150), fh = 1 + static_cast<int>(r() % 150);
    const int tx = static_cast<int>(r() % 260) - 30, ty = static_cast<int>(r() % 260) - 30;
    const int tw = 1 + static_cast<int>(r() % 300), th = 1 + static_cast<int>(r() % 300);
    expect_as_painted(r, {w, h, Rect{fx, fy, fx + fw, fy + fh}, Rect{tx, ty, tx + tw, ty + th}, false});
  }
}

// Drawings at their own size (copied row by row), partly outside the picture or the target too.
TEST(CanvasTest, OneToOneDrawingsGiveThePaintersPixels) {
  std::mt19937 r(13);
  for (int n = 0; n < 300; ++n) {
    const int w = 1 + static_cast<int>(r() % 140), h = 1 + static_cast<int>(r() % 140);
    const int fx = static_cast<int>(r() % 180) - 20, fy = static_cast<int>(r() % 180) - 20;
    const int fw = 1 + static_cast<int>(r() % 220), fh = 1 + static_cast<int>(r() % 220);
    const int tx = static_cast<int>(r() % 260) - 30, ty = static_cast<int>(r() % 260) - 30;
    expect_as_painted(r, {w, h, Rect{fx, fy, fx + fw, fy + fh}, Rect{tx, ty, tx + fw, ty + fh}, n % 5 == 0});
  }
  // Onto itself, shifted every way (the staff roll scrolls so), with other drawings waiting after.
  for (int n = 0; n < 200; ++n) {
    const int fx = static_cast<int>(r() % 240) - 20, fy = static_cast<int>(r() % 240) - 20;
    const int fw = 1 + static_cast<int>(r() % 220), fh = 1 + static_cast<int>(r() % 220);
    const int tx = fx + static_cast<int>(r() % 21) - 10, ty = fy + static_cast<int>(r() % 21) - 10;
    const Rect from{fx, fy, fx + fw, fy + fh}, to{tx, ty, tx + fw, ty + fh};
    Canvas c = noise(r, 200, 200);
    const QImage before = c.image().copy();
    // Every other time a copy shares the picture (c's own pixels then move only after c is
    // copied), else the pixels move in place.
    std::optional<Canvas> keep;
    if (n % 2) keep = c;
    QImage want = painted(before, before, from, to, false);
    c.stretch_from(c, from, to);
    c.fill(Rect{0, 0, 3, 3}, 0x123456);
    QPainter(&want).fillRect(QRect(0, 0, 3, 3), QColor::fromRgb(0x123456));
    EXPECT_TRUE(c.image() == want) << fx << "," << fy << " " << fw << "x" << fh << " to " << tx << "," << ty;
    if (keep) {
      EXPECT_TRUE(keep->image() == before) << "the copy that shared the picture changed";
    }
  }
}

// What a painter draws for a target that may be turned over: upright at the origin, and a
// transform that mirrors it into place.
QImage painted_mirrored(const QImage& dst, const QImage& src, const Rect& from, const Rect& to) {
  QImage out = dst.copy();
  const QImage part = src.copy(from.left, from.top, from.right - from.left, from.bottom - from.top);
  const int tw = to.right - to.left, th = to.bottom - to.top;
  QPainter p(&out);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p.translate(to.left, to.top);
  p.scale(tw < 0 ? -1.0 : 1.0, th < 0 ? -1.0 : 1.0);
  p.drawImage(QRect(0, 0, std::abs(tw), std::abs(th)), part);
  return out;
}

// The portrait turning to face the player (its width from -200 through 0 to 200), and any
// mirrored or upright drawing: the painter's pixels.
TEST(CanvasTest, MirroredStretchGivesThePaintersPixels) {
  std::mt19937 r(5);
  std::vector<std::pair<Rect, Rect>> cases;
  for (int k = 0; k <= 10; ++k) cases.push_back({Rect{0, 0, 128, 128}, Rect{200 - 20 * k, 0, 20 * k, 200}});
  for (int n = 0; n < 300; ++n) {
    const int fx = static_cast<int>(r() % 140) - 4, fy = static_cast<int>(r() % 140) - 4;
    const int fw = 1 + static_cast<int>(r() % 150), fh = 1 + static_cast<int>(r() % 150);
    const int tx = static_cast<int>(r() % 260) - 30, ty = static_cast<int>(r() % 260) - 30;
    int tw = static_cast<int>(r() % 300) - 150, th = 1 + static_cast<int>(r() % 300);
    if (tw == 0) tw = 1;
    if (r() % 4 == 0) th = -th;
    cases.push_back({Rect{fx, fy, fx + fw, fy + fh}, Rect{tx, ty, tx + tw, ty + th}});
  }
  for (const auto& [from, to] : cases) {
    SCOPED_TRACE(testing::Message() << "from " << from.left << "," << from.top << "," << from.right << ","
                                    << from.bottom << " to " << to.left << "," << to.top << "," << to.right << ","
                                    << to.bottom);
    const Canvas src = noise(r, 128, 128);
    Canvas dst = noise(r, 200, 200);
    const QImage want = painted_mirrored(dst.image(), src.image(), from, to);
    dst.stretch_mirrored(src, from, to);
    ASSERT_TRUE(dst.image() == want);
  }
}

// Drawings wait until their pixels are needed; what is read is what drawing at once gives: fills
// in and beyond the canvas, stretches over fills, a whole-canvas drawing over older ones.
TEST(CanvasTest, WaitingDrawingsReadAsIfDrawnAtOnce) {
  std::mt19937 r(5);
  const Canvas src = noise(r, 64, 64);
  Canvas c = noise(r, 200, 200);
  QImage want = c.image().copy();
  const auto fill = [&](const Rect& x, uint32_t rgb) {
    c.fill(x, rgb);
    QPainter p(&want);
    p.fillRect(QRect(x.left, x.top, x.right - x.left, x.bottom - x.top), QColor::fromRgb(rgb));
  };
  const auto stretch = [&](const Rect& to, bool keyed) {
    c.stretch_from(src, Rect{0, 0, 64, 64}, to, keyed, kKey);
    want = painted(want, src.image(), Rect{0, 0, 64, 64}, to, keyed);
  };
  fill(Rect{0, 190, 200, 200}, 0xFF0000);
  fill(Rect{-10, -10, 30, 250}, 0x00FF00);
  stretch(Rect{20, 20, 180, 180}, true);
  EXPECT_TRUE(c.image() == want);
  for (int frame = 0; frame < 50; ++frame) {  // an animation: each frame over the whole box
    stretch(Rect{0, 0, 200, 200}, false);
    stretch(Rect{frame, frame, 200 - frame, 200 - frame}, true);
    fill(Rect{0, 190 - 20 * (frame % 10), 200, 200 - 20 * (frame % 10)}, 0x0000FF);
  }
  EXPECT_EQ(c.pixel(100, 195), want.pixel(100, 195) & 0xFFFFFFu);
  EXPECT_TRUE(c.image() == want);
}

TEST(CanvasTest, StretchOntoItselfReadsThePictureAsItWasBefore) {
  std::mt19937 r(3);
  Canvas c = noise(r, 437, 125);
  const QImage before = c.image().copy();
  c.stretch_from(c, Rect{0, 0, 437, 124}, Rect{0, 1, 437, 125});  // the staff roll's scroll by one line
  for (int y = 1; y < 125; ++y) {
    for (int x = 0; x < 437; x += 17) ASSERT_EQ(c.pixel(x, y), before.pixel(x, y - 1) & 0xFFFFFFu) << x << "," << y;
  }
}

// A cached picture is the file's picture as it is now: changed, removed, broken or put back, each
// show gives what reading the file afresh gives, errors included.
TEST(CanvasTest, CachedPicturesFollowTheirFile) {
  test::TempDir dir;
  const auto file = dir.path() / "p.bmp";
  const auto save = [&](uint32_t rgb, int size) {
    QImage img(size, size, QImage::Format_RGB32);
    img.fill(QColor::fromRgb(rgb));
    ASSERT_TRUE(img.save(QString::fromStdString(file.string()), "BMP"));
  };
  PictureCache cache{disk};
  Canvas c;
  const auto error_of = [&] {
    try {
      c.load(file, cache);
    } catch (const GameError& e) {
      return e.text();
    }
    return std::string("no error");
  };
  save(0x112233, 8);
  c.load(file, cache);
  EXPECT_EQ(c.pixel(0, 0), 0x112233u);
  c.fill(Rect{0, 0, 8, 8}, 0);
  c.load(file, cache);  // the cached picture, not the canvas drawn over
  EXPECT_EQ(c.pixel(0, 0), 0x112233u);

  save(0x445566, 8);  // the same size: told apart by its times
  std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(1));
  c.load(file, cache);
  EXPECT_EQ(c.pixel(0, 0), 0x445566u);

  Canvas fresh;
  std::filesystem::remove(file);
  const std::string missing = error_of();
  EXPECT_THROW(fresh.load(disk, file), GameError);
  EXPECT_NE(missing, "no error");
  test::write_bytes(file, "not a picture");
  EXPECT_NE(error_of(), "no error");
  save(0x778899, 16);
  c.load(file, cache);
  EXPECT_EQ(c.width(), 16);
  EXPECT_EQ(c.pixel(15, 15), 0x778899u);
}

// A picture read ahead on another thread is used while its file is unchanged; a file that
// changed, is missing or is broken is read at its use, with the use's own error.
TEST(CanvasTest, APictureReadAheadIsUsedOnlyWhileItsFileIsUnchanged) {
  test::TempDir dir;
  const auto file = dir.path() / "title.bmp";
  const auto save = [&](uint32_t rgb) {
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(QColor::fromRgb(rgb));
    ASSERT_TRUE(img.save(QString::fromStdString(file.string()), "BMP"));
  };
  save(0x102030);
  PictureCache cache{disk};
  cache.adopt(std::async(std::launch::async, [&] { return PictureCache::read_ahead(disk, file); }).get());
  std::filesystem::permissions(file, std::filesystem::perms::none);  // now unreadable: only the read-ahead can give it
  Canvas c;
  if (::geteuid() != 0) {  // root reads it anyway
    EXPECT_THROW(Canvas().load(disk, file), GameError);
  }
  c.load(file, cache);
  EXPECT_EQ(c.pixel(3, 3), 0x102030u);
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  save(0x405060);  // changed after the read-ahead
  std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(1));
  c.load(file, cache);
  EXPECT_EQ(c.pixel(3, 3), 0x405060u);

  for (const char* broken : {"", "BM but no picture"}) {
    PictureCache fresh{disk};
    if (*broken) {
      test::write_bytes(file, broken);
    } else {
      std::filesystem::remove(file);
    }
    PictureCache::Entry e = PictureCache::read_ahead(disk, file);
    EXPECT_TRUE(e.img.isNull());
    fresh.adopt(std::move(e));
    EXPECT_THROW(c.load(file, fresh), GameError) << broken;
  }
}

}  // namespace
}  // namespace holon
