#include "text/sjis.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace holon {
namespace {

// One iconv conversion; on a character the target lacks, calls on_bad and skips one input unit.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    const auto failed = reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr): iconv's own
    if (cd_ == failed) throw std::runtime_error("iconv_open failed");
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Returns false when a character could not be converted (replacement written instead).
  bool run(std::string_view in, std::string& out, std::string_view replacement, int skip_unit) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    bool clean = true;
    char* src = const_cast<char*>(in.data());
    size_t left = in.size();
    char buf[512];
    while (left > 0) {
      char* dst = buf;
      size_t room = sizeof buf;
      size_t r = iconv(cd_, &src, &left, &dst, &room);
      out.append(buf, static_cast<size_t>(dst - buf));
      if (r == static_cast<size_t>(-1)) {
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL: an unconvertible or truncated sequence.
        clean = false;
        out.append(replacement);
        size_t n = skip_unit > 0 ? static_cast<size_t>(skip_unit) : utf8_unit(src, left);
        if (n > left) n = left;
        src += n;
        left -= n;
      }
    }
    char* dst = buf;
    size_t room = sizeof buf;
    iconv(cd_, nullptr, nullptr, &dst, &room);
    out.append(buf, static_cast<size_t>(dst - buf));
    return clean;
  }

 private:
  static size_t utf8_unit(const char* p, size_t left) {
    unsigned char c = static_cast<unsigned char>(*p);
    size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    return n <= left ? n : left;
  }
  iconv_t cd_;
};

Converter& to_utf8_conv() {
  thread_local Converter c("UTF-8", "CP932");
  return c;
}
Converter& from_utf8_conv() {
  thread_local Converter c("CP932", "UTF-8");
  return c;
}

}  // namespace

bool is_sjis_lead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

std::string sjis_prefix(std::string_view cp932, int chars) {
  size_t i = 0;
  for (int n = 0; n < chars && i < cp932.size(); ++n) {
    i += is_sjis_lead(static_cast<unsigned char>(cp932[i])) && i + 1 < cp932.size() ? 2 : 1;
  }
  return std::string(cp932.substr(0, i));
}

namespace {

// Whether every byte is ASCII, which both encodings spell the same (the common case: file names,
// numbers, the game's own short words), so no conversion is needed.
bool ascii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

std::string to_utf8(std::string_view cp932) {
  if (ascii(cp932)) return std::string(cp932);
  std::string out;
  out.reserve(cp932.size() * 3 / 2);
  // A bad byte is skipped one at a time (a lead byte without its trail consumes one byte).
  to_utf8_conv().run(cp932, out, "\xEF\xBF\xBD", 1);
  return out;
}

std::optional<std::string> try_from_utf8(std::string_view utf8) {
  if (ascii(utf8)) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  if (!from_utf8_conv().run(utf8, out, "?", 0)) return std::nullopt;
  return out;
}

std::string from_utf8(std::string_view utf8) {
  if (ascii(utf8)) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  from_utf8_conv().run(utf8, out, "?", 0);
  return out;
}

int sjis_length(std::string_view s) {
  int n = 0;
  for (size_t i = 0; i < s.size(); ++i, ++n) {
    if (is_sjis_lead(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) ++i;
  }
  return n;
}

std::string dec(long long v) { return std::to_string(v); }

}  // namespace holon
