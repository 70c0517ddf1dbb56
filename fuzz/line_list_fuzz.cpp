// The line-list reader: an input is a whole data file. It is split into lines, read back from a
// file through LineList::load, and every line is read as an integer. Checked on the way: no line
// holds a line end or a NUL; the lines written back with CR LF read as the same lines; load
// gives what split gives; get_int accepts exactly the lines that are a sign and decimal digits
// within 32 bits, with their value; indices outside the list are errors.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "form/game_error.h"
#include "form/line_list.h"
#include "fuzz_game.h"

using namespace holon;

namespace {

constexpr int kRefusalsTried = 8;

[[noreturn]] void fault(const char* what) {
  std::fprintf(stderr, "line list: %s\n", what);
  std::abort();
}

// The value of a line that is an optional sign and one or more decimal digits within 32 bits.
std::optional<int64_t> expected_int(const std::string& line) {
  size_t i = 0;
  bool neg = false;
  if (i < line.size() && (line[i] == '+' || line[i] == '-')) neg = line[i++] == '-';
  if (i == line.size()) return std::nullopt;
  int64_t v = 0;
  for (; i < line.size(); ++i) {
    const char c = line[i];
    if (c < '0' || c > '9') return std::nullopt;
    if (v <= (int64_t{1} << 33)) v = v * 10 + (c - '0');  // past this it stays out of range
  }
  if (neg) v = -v;
  if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::GameFolder folder;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = LineList::split(bytes);

  std::string written;
  for (const auto& l : lines) {
    if (l.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) fault("a line holds a line end or NUL");
    written += l;
    written += "\r\n";
  }
  if (LineList::split(written) != lines) fault("lines written with CR LF read back differently");

  folder.put("dat/fuzz.dat", bytes);
  LineList list;
  list.load(folder.dir() / "dat" / "fuzz.dat");
  if (list.lines() != lines) fault("load differs from split");

  // Every line that is an integer is read as one; of the others the first few are tried (a
  // refusal throws, which is slow under the sanitizers).
  int refusals = 0;
  for (int32_t i = 0; i < list.count(); ++i) {
    const std::optional<int64_t> want = expected_int(list.get(i));
    if (!want && ++refusals > kRefusalsTried) continue;
    std::optional<int64_t> got;
    try {
      got = list.get_int(i);
    } catch (const GameError&) {
    }
    if (want != got) fault("get_int disagrees with the decimal form");
  }
  for (int32_t i : {-1, list.count(), list.count() + 1}) {
    try {
      (void)list.get(i);
      fault("get outside the list returned a line");
    } catch (const GameError&) {
    }
  }
  folder.restore();
  return 0;
}
