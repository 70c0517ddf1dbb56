/*
 * Builds the error texts in CP932, converting UTF-8 paths and extensions on the way; a path kept
 * for where() stays in UTF-8.
 */
#include "form/game_error.h"

#include "text/sjis.h"

namespace holon {

std::string quote_cut(const std::string& s) {
  size_t i = 0;
  for (int chars = 0; i < s.size() && chars < kQuoteChars; ++chars) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    // A lead byte takes its trail byte along, so the cut falls between characters; one alone at
    // the end counts as one byte, which keeps i within s. 50 ASCII letters are cut at 40 bytes, 50
    // two-byte characters at 80.
    i += lead && i + 1 < s.size() ? 2 : 1;
  }
  if (i >= s.size()) return s;
  return s.substr(0, i) + SJ("…");
}

GameError err_cannot_open(const std::string& path) {
  return GameError(SJ("ファイル ") + from_utf8(path) + SJ(" は開けません"), path);
}
GameError err_index(long long index) {
  return GameError(SJ("リストのインデックスが範囲を超えています (") + dec(index) + ")");
}
GameError err_not_integer(const std::string& line) {
  return GameError("'" + quote_cut(line) + SJ("' は整数ではありません"));
}
GameError err_cannot_create(const std::string& path) {
  return GameError(SJ("ファイル ") + from_utf8(path) + SJ(" を作成できません"), path);
}
GameError err_picture_format(const std::string& ext) {
  return GameError(SJ("拡張子 .") + from_utf8(ext) + SJ(" の画像形式は処理できません"));
}
GameError err_out_of_range(const std::string& path, int32_t line, int32_t v, int32_t lo, int32_t hi) {
  // Adding 1LL widens the sum, so even line INT32_MAX does not overflow.
  return GameError(SJ("ファイル ") + from_utf8(path) + SJ(" の ") + dec(line + 1LL) + SJ(" 行目の値 ") + dec(v) +
                       SJ(" は範囲 ") + dec(lo) + ".." + dec(hi) + SJ(" の外です"),
                   path + ":" + dec(line + 1LL));
}

}  // namespace holon
