#include "form/line_list.h"

#include <climits>
#include <cstring>

#include "form/game_error.h"

namespace holon {

std::vector<std::string> LineList::split(const std::string& bytes) {
  std::vector<std::string> out;
  // c_str() ends with a NUL, so strcspn stops at a line end, at a NUL inside the bytes, or at
  // their end; a NUL ends the reading as the end does.
  const char* p = bytes.c_str();
  const char* const end = p + bytes.size();
  // Room for a line a LF (the files end their lines with CR LF), which memchr finds quickly.
  size_t lf = 0;
  for (const char* q = p; (q = static_cast<const char*>(std::memchr(q, '\n', static_cast<size_t>(end - q)))); ++q) {
    ++lf;
  }
  out.reserve(lf + 1);
  while (p < end) {
    const size_t n = std::strcspn(p, "\r\n");
    if (p[n] == '\0') {
      if (n > 0) out.emplace_back(p, n);  // a last line without its line end
      break;
    }
    out.emplace_back(p, n);
    p += n;
    p += p[0] == '\r' && p + 1 < end && p[1] == '\n' ? 2 : 1;
  }
  return out;
}

void LineList::load(Files& files, const std::filesystem::path& file) {
  const std::optional<std::string> bytes = files.read(file);
  if (!bytes) throw err_cannot_open(file.string());
  lines_ = split(*bytes);
  file_ = file;
}

std::string LineList::bytes() const {
  std::string out;
  for (const auto& l : lines_) {
    out += l;
    out += "\r\n";
  }
  return out;
}

void LineList::save(Files& files, const std::filesystem::path& file) const {
  if (!write_file_atomic(files, file, bytes())) throw err_cannot_create(file.string());
}

std::string LineList::where(int32_t i) const {
  if (file_.empty()) return "";
  return file_.string() + ":" + std::to_string(static_cast<long long>(i) + 1);
}

const std::string& LineList::get(int32_t i) const {
  if (i < 0 || i >= count()) throw GameError(err_index(i).text(), where(i));
  return lines_[static_cast<size_t>(i)];
}

int32_t LineList::get_int(int32_t i) const {
  const std::string& line = get(i);
  try {
    return parse_int(line);
  } catch (const GameError& e) {
    throw GameError(e.text(), where(i));
  }
}

void LineList::put(int32_t i, std::string text) {
  if (i == count()) {
    lines_.push_back(std::move(text));
    return;
  }
  if (i < 0 || i > count()) throw err_index(i);
  lines_[static_cast<size_t>(i)] = std::move(text);
}

int32_t parse_int(const std::string& line) {
  size_t i = 0;
  bool neg = false;
  if (i < line.size() && (line[i] == '-' || line[i] == '+')) neg = line[i++] == '-';
  if (i == line.size()) throw err_not_integer(line);
  long long v = 0;
  for (; i < line.size(); ++i) {
    char c = line[i];
    if (c < '0' || c > '9') throw err_not_integer(line);
    v = v * 10 + (c - '0');
    if (v > static_cast<long long>(INT32_MAX) + 1) throw err_not_integer(line);
  }
  if (neg) v = -v;
  if (v > INT32_MAX || v < INT32_MIN) throw err_not_integer(line);
  return static_cast<int32_t>(v);
}

}  // namespace holon
