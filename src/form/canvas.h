// A drawing surface on a QImage: the picture boxes and the scratch bitmaps of the game.
// Needs no display; the Qt front paints it scaled into its widget. Fills (a new size's colour
// too) and stretches are drawn when their pixels are first needed (read, drawn on with text or a mirror, or used as a
// source), and one that covers the whole canvas with opaque pixels replaces those still
// waiting: an animation that nothing shows (headless play) costs little, and what is read is
// always the same picture.
#pragma once

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "form/files.h"

namespace holon {

struct Rect {
  int left, top, right, bottom;  // right and bottom exclusive, as the framework's rectangles
};

// Decoded pictures by file, reused while the file is unchanged (its stamp: the same device, inode,
// size, change and modification times). A picture missing or changed since is opened and decoded
// again, so its error comes exactly when it would without the cache. Holds the last kCapacity
// pictures. Reads through the game's file access.
class PictureCache {
 public:
  static constexpr size_t kCapacity = 64;
  explicit PictureCache(Files& files) : files_(&files) {}
  // The picture of `file` as Canvas::load reads it (RGB32); throws as Canvas::load does.
  QImage get(const std::filesystem::path& file);

  // A picture decoded ahead of its use, on any thread (start-up reads the title's picture while
  // Qt starts), with its file as it was before the read. Empty when it could not be read: the
  // use then reads it itself, with its own error.
  struct Entry {
    std::filesystem::path file;
    FileStamp stamp;
    QImage img;
    uint64_t used = 0;  // when it was last given out
  };
  // `files` must be safe to use from the reading thread (DiskFiles is).
  static Entry read_ahead(Files& files, const std::filesystem::path& file);
  // Keeps a picture read ahead; get() gives it while its file is unchanged.
  void adopt(Entry e);

 private:
  // Keeps e, in place of the least recently used picture when the cache is full.
  QImage keep(Entry e);
  Files* files_;
  std::vector<Entry> entries_;
  uint64_t clock_ = 0;
};

class Canvas {
 public:
  Canvas() = default;
  Canvas(int w, int h, uint32_t rgb = 0xFFFFFF) { resize(w, h, rgb); }

  // Loads a picture file (BMP, PNG, ...) into this canvas at the file's own size.
  // GameError "cannot open" when missing or unreadable, "picture format" for an unknown extension.
  void load(Files& files, const std::filesystem::path& file);
  // The same through a cache: a picture read before and unchanged since is not read again.
  void load(const std::filesystem::path& file, PictureCache& cache);

  void resize(int w, int h, uint32_t rgb = 0xFFFFFF);
  // Takes a w x h picture from w * h values 0xRRGGBB, rows top to bottom.
  void assign(int w, int h, const uint32_t* rgb);
  void fill(const Rect& r, uint32_t rgb);
  // Copies src's rectangle `from` stretched into `to` of this canvas; where `transparent` is set,
  // pixels of src equal to `key` are not drawn. Drawing is clipped to this canvas.
  void stretch_from(const Canvas& src, const Rect& from, const Rect& to, bool transparent = false, uint32_t key = 0);
  // As stretch_from without transparency, but `to` may be reversed: a right edge left of its
  // left edge (or a bottom above its top) draws the picture mirrored on that axis, as the
  // framework's stretch does. A destination of zero width or height draws nothing.
  void stretch_mirrored(const Canvas& src, const Rect& from, const Rect& to);
  // Writes one line of text (UTF-8) with its top-left corner at x, y, on an opaque background
  // box as high as the font, in the face `family` (UTF-8, mapped like the windows' fonts) at
  // `points` points. Without a GUI application (headless tools) there are no fonts and nothing
  // is drawn.
  void draw_text(int x, int y, const std::string& utf8, const char* family, int points, bool bold, bool italic,
                 uint32_t fg, uint32_t bg);
  // Copies the top-left w x h of src (1:1) into this canvas, which takes that size.
  void copy_top_left(const Canvas& src, int w, int h);

  uint32_t pixel(int x, int y) const;  // 0xRRGGBB; 0 outside
  int width() const { return img_.width(); }
  int height() const { return img_.height(); }
  bool empty() const { return img_.isNull(); }
  const QImage& image() const {
    settle();
    return img_;
  }
  // Bumped by every change, so a view knows when to repaint.
  uint64_t revision() const { return rev_; }

 private:
  // A fill (no source: `to` in colour `key`) or a stretch of `source`.
  struct Stretch {
    QImage source;  // a shared copy of the source as it was
    Rect from, to;
    bool transparent;
    uint32_t key;
  };
  // Queues a drawing; one of opaque pixels over the whole canvas drops those still waiting.
  void queue(Stretch s, bool covers_all);
  // Draws what is still waiting, in order.
  void settle() const;
  // Draws s onto img; may let go of s's shared copy of the source (the canvas drawn onto itself).
  static void draw(QImage& img, Stretch& s);

  mutable QImage img_;
  mutable std::vector<Stretch> waiting_;
  uint64_t rev_ = 0;
};

}  // namespace holon
