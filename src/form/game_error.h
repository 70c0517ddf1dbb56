// The error a failed framework operation raises: its text is shown in the error box and
// stops the running handler.
#pragma once

#include <stdexcept>
#include <string>

namespace holon {

class GameError : public std::runtime_error {
 public:
  // `text` is CP932, exactly as the error box shows it.
  explicit GameError(std::string text) : std::runtime_error(std::move(text)) {}
  const std::string text() const { return what(); }
};

// The framework's error texts, filled in (CP932). Paths are given in UTF-8.
GameError err_cannot_open(const std::string& path_utf8);
GameError err_index(long long index);
GameError err_not_integer(const std::string& line_cp932);
GameError err_cannot_create(const std::string& path_utf8);
GameError err_picture_format(const std::string& ext_utf8);

}  // namespace holon
