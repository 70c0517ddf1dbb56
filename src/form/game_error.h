// The error a failed framework operation raises: its text is shown in the error box and
// stops the running handler.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace holon {

class GameError : public std::runtime_error {
 public:
  // `text` is CP932, exactly as the error box shows it; `where` (UTF-8) names the file and
  // line of the failure, "path:line", for standard error, or is empty.
  explicit GameError(const std::string& text, std::string where = {})
      : std::runtime_error(text), where_(std::move(where)) {}
  const std::string text() const { return what(); }
  const std::string& where() const { return where_; }

 private:
  std::string where_;
};

// The framework's error texts, filled in (CP932). Paths are given in UTF-8.
GameError err_cannot_open(const std::string& path_utf8);
GameError err_index(long long index);
// A line quoted in the text is cut to kQuoteChars characters and "…", so a huge line still makes
// a readable box.
GameError err_not_integer(const std::string& line_cp932);
GameError err_cannot_create(const std::string& path_utf8);
GameError err_picture_format(const std::string& ext_utf8);
// A loaded value outside the range the game can hold there: names the file, its 0-based line
// (shown 1-based), the value and the range.
GameError err_out_of_range(const std::string& path_utf8, int32_t line, int32_t value, int32_t lo, int32_t hi);

// How many characters of a quoted value an error text keeps.
inline constexpr int kQuoteChars = 40;
// The first kQuoteChars CP932 characters of `cp932` followed by "…" when it is longer; never
// splits a two-byte character.
std::string quote_cut(const std::string& cp932);

}  // namespace holon
