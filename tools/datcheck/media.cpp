/*
 * Turns the list of pictures and music in a MediaNeeds into violations for the files that are
 * missing, unreadable or out of shape. check_media takes the pictures first, then the music, and
 * examines a file once however often it is named. A picture is read raw for its BMP header, then
 * loaded through Canvas, whose pixels decide size and key colour. Music goes from read_all to
 * midi_fault, which walks the chunks and hands each MTrk body to track_fault. The checks pass
 * faults back as text, and check_media alone writes violations. add_fixed_pictures has to fill the
 * list before check_media runs for its pictures to be covered.
 */
#include "datcheck/media.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>

#include "form/canvas.h"
#include "form/game_error.h"
#include "items/items.h"

namespace holon::datcheck {
namespace {

namespace fs = std::filesystem;

// The music player refuses larger files; no picture of the game comes near the second bound.
constexpr size_t kMaxMidiBytes = 16u << 20;
constexpr size_t kMaxPictureBytes = 16u << 20;

struct Size {
  int w, h;
};
// Sprites and backgrounds share the default of 64 x 64; a Look added later is held to that size
// too unless it gets its own case.
Size size_of(Look l) {
  switch (l) {
    case Look::Portrait: return {128, 128};
    case Look::Title: return {573, 433};
    default: return {64, 64};
  }
}

std::string hex_colour(uint32_t rgb) {
  // Exactly '#', six digits and the terminator; the mask below keeps a set top byte from needing
  // more digits.
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%06X", rgb & 0xFFFFFFu);
  return buf;
}

// A file's bytes, or what keeps them from being read.
struct Read {
  std::string bytes;
  std::string fault;  // empty when read
};
// The limit is tested before the buffer is allocated, so an oversized file costs no memory; a file
// of exactly `limit` bytes still passes. An empty file is read without a fault and is left for the
// callers' format checks to refuse.
Read read_all(const fs::path& file, size_t limit, const std::string& too_big) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return {"", "missing"};
  const auto size = fs::file_size(file, ec);
  if (!ec && size > limit) return {"", too_big};
  std::ifstream in(file, std::ios::binary);
  if (ec || !in) return {"", "unreadable: cannot be opened"};
  std::string bytes(static_cast<size_t>(size), '\0');
  if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return {"", "unreadable: cannot be read"};
  return {std::move(bytes), ""};
}

// MIDI stores numbers high byte first, BMP low byte first, hence the two pairs of readers. None of
// them checks bounds: the caller must have made sure that the 2 or 4 bytes exist.
uint32_t u16(const std::string& b, size_t at) { return (uint32_t(uint8_t(b[at])) << 8) | uint8_t(b[at + 1]); }
uint32_t u32(const std::string& b, size_t at) { return (u16(b, at) << 16) | u16(b, at + 2); }
uint32_t le16(const std::string& b, size_t at) { return uint8_t(b[at]) | (uint32_t(uint8_t(b[at + 1])) << 8); }
uint32_t le32(const std::string& b, size_t at) { return le16(b, at) | (le16(b, at + 2) << 16); }

// Ignores case, so "E12.BMP" counts as a BMP. Files with another extension skip the header checks
// and are judged only by what Canvas loads.
bool is_bmp_name(const std::string& file) {
  std::string ext = fs::path(file).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".bmp";
}

// What is wrong with one picture, empty when nothing.
std::vector<std::string> picture_faults(const fs::path& path, const std::string& file, Look look) {
  const Read r = read_all(path, kMaxPictureBytes, "larger than 16 MiB, no picture of the game is");
  if (!r.fault.empty()) return {r.fault};
  if (is_bmp_name(file)) {
    const std::string& b = r.bytes;
    // 54 bytes are the file header plus the common 40-byte info header, which makes every fixed
    // offset read below, up to byte 33, valid.
    if (b.size() < 54 || b.compare(0, 2, "BM") != 0) return {"unreadable: not a BMP file"};
    // An uncompressed BMP cut short still loads, with the missing rows left black.
    const double w = static_cast<int32_t>(le32(b, 18)), h = static_cast<int32_t>(le32(b, 22));
    // Only uncompressed data has a row length that follows from the width. Zero or negative widths
    // and zero heights are left to the loader.
    if (le32(b, 30) == 0 && w > 0 && h != 0) {
      // Rows are padded to a multiple of 4 bytes: 573 pixels at 24 bits give floor(13783 / 32) * 4
      // = 1720, one more than the 1719 bytes of colour. The height may be negative, which marks a
      // picture stored top row first, so its absolute value is used.
      const double row = std::floor((w * le16(b, 28) + 31) / 32) * 4;
      const double need = le32(b, 10) + row * std::fabs(h);
      if (need > static_cast<double>(b.size())) {
        return {"unreadable: cut short at " + std::to_string(b.size()) + " of " +
                std::to_string(static_cast<uint64_t>(need)) + " bytes"};
      }
    }
  }
  Canvas c;
  DiskFiles disk;
  try {
    c.load(disk, path);
  } catch (const GameError&) {
    return {"unreadable: the game cannot load it as a picture"};
  }
  std::vector<std::string> faults;
  if (is_bmp_name(file)) {
    if (const uint32_t bits = le16(r.bytes, 28); bits != 24)
      faults.push_back(std::to_string(bits) + "-bit BMP, pictures are 24-bit");
  }
  // From here on faults add up instead of returning at once, so one run can report depth, size and
  // key colour together.
  const Size want = size_of(look);
  if (c.width() != want.w || c.height() != want.h) {
    faults.push_back("is " + std::to_string(c.width()) + " x " + std::to_string(c.height()) + ", must be " +
                     std::to_string(want.w) + " x " + std::to_string(want.h));
  }
  // The size guard keeps the pixel reads inside the canvas; a smaller sprite has already been
  // reported for its size.
  if (look == Look::Sprite && c.width() >= 64 && c.height() >= 64) {
    // The game copies the top-left 64 x 64 and takes its bottom-left pixel as transparent.
    const uint32_t key = c.pixel(0, 63);
    if (key != kKeyColour) {
      faults.push_back("bottom-left pixel is " + hex_colour(key) + ", not the key colour " + hex_colour(kKeyColour) +
                       " (the sprite would show its background)");
    } else {
      // Both loops stop at the first pixel that differs from the key, so only a fully blank sprite
      // is scanned to the end.
      bool shows = false;
      for (int y = 0; y < 64 && !shows; ++y)
        for (int x = 0; x < 64 && !shows; ++x) shows = c.pixel(x, y) != key;
      if (!shows) faults.push_back("every pixel is the key colour: nothing would show");
    }
  }
  return faults;
}

// Reads a variable-length quantity of at most 4 bytes; false when it runs past `end`.
bool read_vlq(const std::string& b, size_t& p, size_t end, uint32_t& v) {
  // Seven bits per byte, high bits first, with the top bit set on all but the last: 0x81 0x48
  // gives (1 << 7) | 72 = 200. A fourth byte that still has its top bit set also fails. `p` moves
  // forward even on failure.
  v = 0;
  for (int i = 0; i < 4; ++i) {
    if (p >= end) return false;
    const uint8_t c = uint8_t(b[p++]);
    v = (v << 7) | (c & 0x7F);
    if (!(c & 0x80)) return true;
  }
  return false;
}

// What is wrong with the events of one track chunk (bytes [start, end) of the file).
std::string track_fault(const std::string& b, size_t start, size_t end) {
  size_t p = start;
  uint8_t running = 0;
  bool ended = false;
  auto at = [](size_t pos) { return " at byte " + std::to_string(pos); };
  while (p < end) {
    // Tested at the top of the loop, so any byte left in the chunk after the end-of-track event is
    // a fault.
    if (ended) return "events after the end of track" + at(p);
    uint32_t delta = 0;
    const size_t ev = p;
    if (!read_vlq(b, p, end, delta)) return "broken delta time" + at(ev);
    if (p >= end) return "a delta time without an event" + at(ev);
    uint8_t status = uint8_t(b[p]);
    // Running status: a byte below 0x80 is already the first data byte of a message that repeats
    // the last channel status, so `p` stays on it. After 90 3C 40, the bytes 00 3E 40 are a delta
    // of 0 and another 0x90 message.
    if (status < 0x80) {
      if (!running) return "a data byte without a status" + at(p);
      status = running;
    } else {
      ++p;
    }
    if (status < 0xF0) {
      running = status;
      // Program change (0xC0) and channel pressure (0xD0) carry one data byte, the other channel
      // messages two.
      const int n = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
      for (int i = 0; i < n; ++i, ++p) {
        if (p >= end) return "a channel message cut short" + at(ev);
        if (uint8_t(b[p]) & 0x80) return "a channel message with a data byte above 127" + at(p);
      }
    } else if (status == 0xFF || status == 0xF0 || status == 0xF7) {
      running = 0;  // meta and system-exclusive events cancel running status
      uint8_t type = 0;
      if (status == 0xFF) {
        if (p >= end) return "a meta event cut short" + at(ev);
        type = uint8_t(b[p++]);
      }
      uint32_t len = 0;
      // Comparing with `end - p` rather than adding to `p` keeps a huge length from wrapping;
      // read_vlq never leaves `p` beyond `end`.
      if (!read_vlq(b, p, end, len) || len > end - p) return "an event longer than its track" + at(ev);
      if (status == 0xFF && type == 0x2F) {
        if (len != 0) return "an end of track with data" + at(ev);
        ended = true;
      }
      p += len;
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "0x%02X", status);
      return std::string("status ") + buf + " cannot stand in a file" + at(ev);
    }
  }
  if (!ended) return "no end-of-track event";
  return "";
}

}  // namespace

// Replaces a null from music_piece with an empty string, so the result can be used as text without
// a null check.
const char* music_item_piece(int v) {
  const char* piece = music_piece(v);
  return piece ? piece : "";
}

// These names are written out here rather than taken from data files, so adding or renaming one of
// these pictures means changing this list.
void add_fixed_pictures(MediaNeeds& needs) {
  needs.picture("title.bmp", Look::Title);
  // The maps a player can stand on.
  for (int m = 0; m <= 11; ++m) needs.picture("map" + std::to_string(m) + ".bmp", Look::Background);
  for (const char* b : {"idou", "store", "yado", "lib", "dougu", "tochi"})
    needs.picture(std::string(b) + ".bmp", Look::Background);
  for (const char* s : {"takara0", "takara1", "takara_neo0", "takara_neo1", "otoshi", "doku", "rain", "e79", "ex3",
                        "ex5", "rak", "koin", "die", "blood"}) {
    needs.picture(std::string(s) + ".bmp", Look::Sprite);
  }
  for (const char* p : {"vomact", "mara"}) needs.picture(std::string(p) + ".bmp", Look::Portrait);
}

std::string midi_fault(const std::string& b) {
  if (b.size() > kMaxMidiBytes) return "larger than 16 MiB, the music player refuses it";
  if (b.size() < 14 || b.compare(0, 4, "MThd") != 0) return "no MThd header";
  const uint32_t head = u32(b, 4);
  // The size is at least 14 here, so the subtraction cannot wrap. A header longer than 6 bytes is
  // accepted and its extra bytes are skipped below.
  if (head < 6 || head > b.size() - 8) return "MThd header of length " + std::to_string(head);
  const uint32_t format = u16(b, 8), tracks = u16(b, 10), division = u16(b, 12);
  if (format > 2) return "format " + std::to_string(format) + " is not 0, 1 or 2";
  if (tracks == 0) return "the header announces no track";
  if (format == 0 && tracks != 1) return "format 0 with " + std::to_string(tracks) + " tracks";
  if (division == 0) return "division 0 gives no timing";
  size_t at = 8 + head;
  uint32_t found = 0;
  while (at < b.size()) {
    if (b.size() - at < 8) return std::to_string(b.size() - at) + " stray bytes after the last chunk";
    const uint32_t len = u32(b, at + 4);
    // The test above guarantees the 8 bytes of chunk header, so this subtraction cannot go below
    // zero either.
    if (len > b.size() - at - 8) return "chunk at byte " + std::to_string(at) + " runs past the end of the file";
    // Chunks of other types are stepped over by their length and do not count towards the
    // announced tracks.
    if (b.compare(at, 4, "MTrk") == 0) {
      ++found;
      if (const std::string f = track_fault(b, at + 8, at + 8 + len); !f.empty())
        return "track " + std::to_string(found) + ": " + f;
    }
    at += 8 + len;
  }
  if (found != tracks)
    return "the header announces " + std::to_string(tracks) + " tracks, the file holds " + std::to_string(found);
  return "";
}

void check_media(const fs::path& dir, const MediaNeeds& needs, std::vector<Violation>& out) {
  // Shared by pictures and music. The first need for a file wins: its look sets the expected size
  // and its `by` is the one shown.
  std::set<std::string> seen;
  auto report = [&](const MediaNeeds::Need& n, const std::string& fault) {
    // Only a missing file is reported with the place that names it; other faults lie in the file
    // itself.
    out.push_back({n.file, -1, fault + (n.by.empty() || fault != "missing" ? "" : " (named in " + n.by + ")")});
  };
  for (const auto& n : needs.pictures) {
    if (!seen.insert(n.file).second) continue;
    for (const auto& f : picture_faults(dir / n.file, n.file, n.look)) report(n, f);
  }
  for (const auto& n : needs.music) {
    if (!seen.insert(n.file).second) continue;
    const Read r = read_all(dir / n.file, kMaxMidiBytes,
                            "not a playable MIDI file: larger than 16 MiB, the music player refuses it");
    if (!r.fault.empty()) report(n, r.fault);
    else if (const std::string f = midi_fault(r.bytes); !f.empty()) report(n, "not a playable MIDI file: " + f);
  }
}

}  // namespace holon::datcheck
