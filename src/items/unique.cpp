// The special items: music, the magic command, keepsakes, rebirth stones, game software, the
// maker's web page, equipment, partners and lands.
#include <iterator>
#include <string>

#include "battle/battle.h"
#include "battle/battle_util.h"
#include "core/core.h"
#include "core/game.h"
#include "form/game_error.h"
#include "items/items.h"
#include "state/codes.h"
#include "text/sjis.h"

// The maker's web page: set at configure time (HOLON_MAKER_PAGE in CMake).
#ifndef HOLON_MAKER_PAGE
#define HOLON_MAKER_PAGE "https://holon.example/"
#endif

namespace holon {
namespace {

constexpr int32_t kConsole = 358;  // the game console, which the game software needs

// Kind 97. The piece plays on the story window's media player, replacing the one playing. A
// piece that cannot be opened is reported and the item is kept.
After music(Game& g, int32_t v) {
  show_msg_battle(g, SJ("どこからともなく音楽が聞こえる。"));
  const char* piece = music_piece(v);
  if (!piece) return After::Close;
  try {
    g.host.music_open(g.dat(std::string(piece) + ".mid"));
    g.host.music_play();
  } catch (const GameError& e) {
    g.host.error_box(e.text());
    return After::Stop;
  }
  return After::Close;
}

// Kind 100: unlocks the battle command "マジック"; a second use gives the enemy a turn.
After magic_command(Game& g) {
  GameState& s = g.s;
  if (s.my_waza[0] == 1) {
    show_msg_battle(g, SJ("なにもおこらなかった..."));
    enemy_turn(g);
  } else {
    show_msg(g, SJ("なんと【マジック】が使えるようになった!!"));
    s.my_waza[0] = 1;
  }
  return After::Stop;
}

// A line, a refreshed panel, and the item is kept.
After one_line(Game& g, const std::string& text) {
  show_msg_battle(g, text);
  refresh_status(g);
  return After::Close;
}

After rebirth(Game& g, int32_t i, int32_t v) {
  GameState& s = g.s;
  show_msg(g, SJ("転生石【") + at(s.item_name, i) + SJ("】を太陽にかかげた"));
  show_msg(g, s.my_name + SJ("は【") + job_name(v) + SJ("】に転生した"));
  s.my_job = v;
  refresh_status(g);
  return After::Close;
}

After game_software(Game& g, int32_t i) {
  if (at(g.s.my_item, kConsole) < 1) {
    show_msg_battle(g, SJ("このソフトはゲーム機本体がないと遊べません"));
  } else {
    show_msg(g, at(g.s.item_name, i) + SJ("を起動して遊んだ。"));
    add_msg(g, SJ("「たのしいね」"));
    refresh_status(g);
  }
  return After::Close;
}

// Kind 302: the maker's page, after a Yes. Only a checked http(s) address is handed over, as an
// address to open, never as a command.
After web_page(Game& g) {
  if (!g.host.confirm(SJ("ブラウザを開きます。よろしいですか？") + "\n" +
                      SJ("（相性の問題によって開かない場合もあります）"))) {
    return After::Stop;
  }
  if (!maker_page().empty()) g.host.open_url(maker_page());
  return After::Close;
}

// Equipment, partner and land: the choice is recorded, the item kept.
After choose(Game& g, int32_t i, int32_t kind) {
  GameState& s = g.s;
  const std::string& name = at(s.item_name, i);
  std::string text;
  I32* choice;
  if (kind <= 449) {
    text = SJ("武器【") + name + SJ("】を装備した!");
    choice = &s.my_wepon;
  } else if (kind <= 499) {
    text = SJ("マント【") + name + SJ("】を装備した!");
    choice = &s.my_manto;
  } else if (kind <= 599) {
    text = SJ("仲間【") + name + SJ("】をパートナーに選んだ!");
    choice = &s.my_nakama;
  } else {
    text = SJ("土地【") + name + SJ("】を組み込んだ。");
    choice = &s.my_tochi;
  }
  show_msg_battle(g, text);
  *choice = i;
  refresh_status(g);
  return After::Close;
}

}  // namespace

bool is_special_kind(int32_t kind) {
  switch (kind) {
    case 97:
    case 100:
    case 101:
    case 200:
    case 299:
    case 300:
    case 301:
    case 302: return true;
    default: return kind >= 400 && kind <= 699;
  }
}

After special_item(Game& g, int32_t i, int32_t kind, int32_t v) {
  switch (kind) {
    case 97: return music(g, v);
    case 100: return magic_command(g);
    case 101: return one_line(g, SJ("何やら特別なアイテムのようだ。"));
    case 200: return one_line(g, SJ("なにもおこらなかった..."));
    case 300: return one_line(g, SJ("何やら妖気さえ漂う未知の物体だ。"));
    case 299: return rebirth(g, i, v);
    case 301: return game_software(g, i);
    case 302: return web_page(g);
    default:
      if (kind >= 400 && kind <= 699) return choose(g, i, kind);
      return After::Close;
  }
}

bool web_address_ok(std::string_view url) {
  std::string_view rest;
  if (url.substr(0, 7) == "http://") {
    rest = url.substr(7);
  } else if (url.substr(0, 8) == "https://") {
    rest = url.substr(8);
  } else {
    return false;
  }
  if (rest.empty() || rest.front() == '/') return false;  // a host is required
  for (char c : rest) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7F || c == '"' || c == '\\' || c == '<' || c == '>' || c == '`') return false;
  }
  return true;
}

const std::string& maker_page() {
  static const std::string page = web_address_ok(HOLON_MAKER_PAGE) ? HOLON_MAKER_PAGE : "";
  return page;
}

const char* music_piece(int32_t v) {
  static constexpr const char* kPieces[] = {
      "christ", "t_ssix05", "sosek05a", "sizen00", "sinsei04", "ro_mer4", "ro_mer2", "r10",   "r11", "mis", "dec06",
      "mar00",  "mar01",    "mar02",    "july00",  "kagiri00", "hi25",    "hi25c",   "mar03", "55",  "jh",  "yu",
  };
  return v >= 0 && v < static_cast<int32_t>(std::size(kPieces)) ? kPieces[v] : nullptr;
}

}  // namespace holon
