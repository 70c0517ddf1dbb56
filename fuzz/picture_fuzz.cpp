// The picture loading path. An input is a picture file, put into the cg folder of the
// game folder as a .bmp, and loaded as the game loads pictures: as the map background (its first
// 64 x 64 stretched over the picture box), then by show_cg, zoomed in over that background (its
// first 64 x 64 with the bottom-left pixel as the transparent colour). The story window and the
// detail pane load pictures the same way and only show them.
//
// Qt's decoders are not built with coverage, so the fuzzer would not see what an input does
// inside them. The target tells it through extra counters: the BMP header's fields (header size,
// depth, compression, palette, size classes) and the decoder's outcome (format, error, size and
// depth of the picture), each alone and in pairs, so inputs that reach new decoder paths are kept.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QtGlobal>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/core.h"
#include "core/game.h"
#include "form/game_error.h"
#include "fuzz_game.h"

using namespace holon;

namespace {

constexpr size_t kCounters = 1 << 14;
__attribute__((section("__libfuzzer_extra_counters"))) uint8_t counters[kCounters];

uint32_t le(const uint8_t* p, size_t size, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= at + i < size ? uint32_t{p[at + i]} << (8 * i) : 0;
  return v;
}

// A number's class: its sign and its bit length.
uint32_t size_class(int64_t v) {
  const uint64_t magnitude = v < 0 ? static_cast<uint64_t>(-v) : static_cast<uint64_t>(v);
  return (v < 0 ? 64u : 0u) + static_cast<uint32_t>(std::bit_width(magnitude));
}

void mark(uint32_t kind, uint32_t a, uint32_t b = 0) {
  uint64_t h = (uint64_t{kind} * 0x9E3779B97F4A7C15ull) ^ (uint64_t{a} * 0xC2B2AE3D27D4EB4Full) ^
               (uint64_t{b} * 0x165667B19E3779F9ull);
  h ^= h >> 29;
  counters[h % kCounters] = 1;
}

void mark_features(const uint8_t* data, size_t size) {
  const bool bm = size >= 2 && data[0] == 'B' && data[1] == 'M';
  const uint32_t header = le(data, size, 14, 4);
  const int32_t w = static_cast<int32_t>(header == 12 ? le(data, size, 18, 2) : le(data, size, 18, 4));
  const int32_t h =
      static_cast<int32_t>(header == 12 ? static_cast<int16_t>(le(data, size, 20, 2)) : le(data, size, 22, 4));
  const uint32_t bpp = header == 12 ? le(data, size, 24, 2) : le(data, size, 28, 2);
  const uint32_t compression = le(data, size, 30, 4);
  const uint32_t colours = le(data, size, 46, 4);
  const uint32_t offset = le(data, size, 10, 4);
  const uint32_t fields[] = {bm,
                             header,
                             bpp,
                             compression,
                             size_class(w),
                             size_class(h),
                             size_class(colours),
                             offset < size ? 0u : 1u,
                             size_class(static_cast<int64_t>(size))};

  QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  const QImage img = reader.read();
  const QByteArray format = reader.format();
  const uint32_t outcome[] = {static_cast<uint32_t>(qHash(format)),
                              static_cast<uint32_t>(reader.error()),
                              static_cast<uint32_t>(img.format()),
                              size_class(img.width()),
                              size_class(img.height()),
                              static_cast<uint32_t>(img.depth())};
  uint32_t kind = 0;
  for (uint32_t f : fields) mark(kind++, f);
  for (uint32_t o : outcome) mark(kind++, o);
  for (size_t i = 0; i < std::size(fields); ++i) {
    for (size_t j = i + 1; j < std::size(fields); ++j) mark(kind++, fields[i], fields[j]);
    for (uint32_t o : outcome) mark(kind++, fields[i], o);
  }
}

template <class Fn>
void try_step(Fn fn) {
  try {
    fn();
  } catch (const GameError&) {
  }
}

}  // namespace

// The decoders' warnings about broken files are expected: keep them out of the log.
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::GameFolder folder;
  static fuzz::ReusedGame game(folder);
  static const auto previous = qInstallMessageHandler(quiet);
  (void)previous;
  mark_features(data, size);
  folder.put("cg/fuzz.bmp", std::string_view(reinterpret_cast<const char*>(data), size));
  {
    fuzz::Run run(game);
    Game& g = run.game();
    try_step([&] { show_background(g, "fuzz.bmp"); });
    try_step([&] { show_cg(g, "fuzz.bmp"); });
  }
  folder.restore();
  return 0;
}
