// The line-list reader: an input is a whole data file. It is split into lines, read back from a
// file through LineList::load, and every line is read as an integer. Checked on the way: no line
// holds a line end or a NUL; what save would write is the lines with CR LF, and reads back as
// the same lines; load gives what split gives; get_int accepts exactly the lines that are a sign
// and decimal digits within 32 bits, with their value, and refuses the others with the
// framework's text quoting the line, cut to a readable length, and the file and line as where();
// indices outside the list are errors that name the file too.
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
#include "text/sjis.h"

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

// A refused line: "'LINE' は整数ではありません" with LINE whole, or (when long) its start and "…",
// and the file and line as where().
void check_refusal(const GameError& e, const std::string& line, const std::string& where) {
  static const std::string head = "'", tail = from_utf8("' は整数ではありません"), more = from_utf8("…");
  const std::string t = e.text();
  if (t.size() < head.size() + tail.size() || t.compare(0, head.size(), head) != 0 ||
      t.compare(t.size() - tail.size(), tail.size(), tail) != 0) {
    fault("a refused line's message is not the framework's");
  }
  const std::string quoted = t.substr(head.size(), t.size() - head.size() - tail.size());
  if (quoted != line) {
    const bool cut = quoted.size() > more.size() && quoted.compare(quoted.size() - more.size(), more.size(), more) == 0;
    const std::string start = cut ? quoted.substr(0, quoted.size() - more.size()) : std::string();
    if (!cut || line.size() <= static_cast<size_t>(kQuoteChars) || start.size() >= line.size() ||
        line.compare(0, start.size(), start) != 0) {
      fault("a refused line is misquoted");
    }
    if (start.size() > 2 * static_cast<size_t>(kQuoteChars)) fault("a refused line is quoted at length");
  }
  if (e.where() != where) fault("a refused line's error does not name the file and line");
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
  list.load(folder.files(), folder.dir() / "dat" / "fuzz.dat");
  if (list.lines() != lines) fault("load differs from split");
  if (list.bytes() != written) fault("save would not write the lines with CR LF");
  if (list.where(0) != (folder.dir() / "dat" / "fuzz.dat").string() + ":1") fault("where() does not name the file");

  // Every line that is an integer is read as one; of the others the first few are tried (a
  // refusal throws, which is slow under the sanitizers).
  int refusals = 0;
  for (int32_t i = 0; i < list.count(); ++i) {
    const std::optional<int64_t> want = expected_int(list.get(i));
    if (!want && ++refusals > kRefusalsTried) continue;
    std::optional<int64_t> got;
    try {
      got = list.get_int(i);
    } catch (const GameError& e) {
      check_refusal(e, list.get(i), list.where(i));
    }
    if (want != got) fault("get_int disagrees with the decimal form");
  }
  for (int32_t i : {-1, list.count(), list.count() + 1}) {
    try {
      (void)list.get(i);
      fault("get outside the list returned a line");
    } catch (const GameError& e) {
      if (e.where() != list.where(i)) fault("an index error does not name the file and line");
    }
  }
  folder.restore();
  return 0;
}
