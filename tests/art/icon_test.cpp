// The program's icon: every desktop size, crisp (whole-factor blocks of a small drawing), on a
// transparent ground that never shows the sprites' magenta, the same drawing larger, and the
// theme layout that write_icons lays out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <filesystem>

#include "art/art.h"

namespace holon::art {
namespace {

namespace fs = std::filesystem;

// The grid each size is drawn on: the largest of 32, 24, 16 that divides it.
int grid_of(int size) {
  for (int g : {32, 24, 16})
    if (size % g == 0) return g;
  return 0;
}

TEST(Icon, EverySizeIsCrispOnATransparentGround) {
  const std::vector<int> sizes = icon_sizes();
  EXPECT_EQ(sizes, (std::vector<int>{16, 24, 32, 48, 64, 128, 256}));
  for (int size : sizes) {
    SCOPED_TRACE("size " + std::to_string(size));
    const QImage img = icon_picture(size);
    ASSERT_EQ(img.width(), size);
    ASSERT_EQ(img.height(), size);
    ASSERT_TRUE(img.hasAlphaChannel());
    const int grid = grid_of(size), scale = size / grid;
    ASSERT_GT(grid, 0);
    int opaque = 0, clear = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const QRgb p = img.pixel(x, y);
        // Each pixel is fully on or off, never the key colour, and repeats its block's corner.
        ASSERT_TRUE(qAlpha(p) == 0 || qAlpha(p) == 255) << x << "," << y;
        if (qAlpha(p) == 255) {
          ++opaque;
          ASSERT_NE(p & 0xFFFFFFu, 0xFF00FFu) << x << "," << y;
        } else {
          ++clear;
        }
        ASSERT_EQ(p, img.pixel(x / scale * scale, y / scale * scale)) << x << "," << y;
      }
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0) << "the corners are clear";
    EXPECT_GT(opaque, size * size / 2) << "the face fills the icon";
    EXPECT_GT(clear, 0);
  }
  // Sizes on one grid are the same drawing.
  EXPECT_EQ(icon_picture(256).scaled(32, 32), icon_picture(32));
  EXPECT_EQ(icon_picture(48).scaled(24, 24), icon_picture(24));
  EXPECT_THROW(icon_picture(20), ArtError);
}

TEST(Icon, WritesTheIconThemeLayout) {
  const fs::path dir = fs::temp_directory_path() / ("holon-icon-test-" + std::to_string(getpid()));
  fs::remove_all(dir);
  EXPECT_EQ(write_icons(dir, "example.holon.Holon"), 7);
  for (int size : icon_sizes()) {
    const fs::path f = dir / (std::to_string(size) + "x" + std::to_string(size)) / "apps" / "example.holon.Holon.png";
    QImage img;
    ASSERT_TRUE(img.load(QString::fromStdString(f.string()), "PNG")) << f;
    EXPECT_EQ(img.convertToFormat(QImage::Format_ARGB32), icon_picture(size)) << f;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace holon::art
