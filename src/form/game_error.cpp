#include "form/game_error.h"

#include "text/sjis.h"

namespace holon {

GameError err_cannot_open(const std::string& path) {
  return GameError(SJ("ファイル ") + from_utf8(path) + SJ(" は開けません"));
}
GameError err_index(long long index) {
  return GameError(SJ("リストのインデックスが範囲を超えています (") + dec(index) + ")");
}
GameError err_not_integer(const std::string& line) {
  return GameError("'" + line + SJ("' は整数ではありません"));
}
GameError err_cannot_create(const std::string& path) {
  return GameError(SJ("ファイル ") + from_utf8(path) + SJ(" を作成できません"));
}
GameError err_picture_format(const std::string& ext) {
  return GameError(SJ("拡張子 .") + from_utf8(ext) + SJ(" の画像形式は処理できません"));
}

}  // namespace holon
