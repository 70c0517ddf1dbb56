#include "form/line_list.h"

#include <climits>
#include <fstream>
#include <iterator>

#include "form/game_error.h"

namespace holon {

std::vector<std::string> LineList::split(const std::string& bytes) {
  std::vector<std::string> out;
  std::string cur;
  bool pending = false;  // a line has started (text seen, or the file goes on after an end)
  for (size_t i = 0; i < bytes.size(); ++i) {
    char c = bytes[i];
    if (c == '\0') break;
    if (c == '\r' || c == '\n') {
      out.push_back(std::move(cur));
      cur.clear();
      pending = false;
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      continue;
    }
    cur.push_back(c);
    pending = true;
  }
  if (pending) out.push_back(std::move(cur));
  return out;
}

void LineList::load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::error_code ec;
  if (!in || std::filesystem::is_directory(file, ec)) throw err_cannot_open(file.string());
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw err_cannot_open(file.string());
  lines_ = split(bytes);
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

void LineList::save(const std::filesystem::path& file) const {
  if (!write_file_atomic(file, bytes())) throw err_cannot_create(file.string());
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
