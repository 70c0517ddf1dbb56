/*
 * Builds the game window: one constructor gives the controls their parent, place, size, text and
 * colours, and fills the canvases that need no file. Positions inside a panel count from that
 * panel's corner, and controls that overlap are added back first. Several groups share a spot and
 * are told apart only by their visible flags, so what starts hidden here matters as much as where
 * it sits. Hidden pictures below the window serve as sources for drawing, not as things to look
 * at.
 */
#include "core/main_form.h"

#include "core/effect_frames.h"
#include "text/sjis.h"

namespace holon {
namespace {

void label_style(Label& c, uint32_t bg, uint32_t fg, int px, bool wrap, bool transparent = false) {
  c.color = bg;
  c.font.color = fg;
  c.font.px = px;
  c.wrap = wrap;
  c.transparent = transparent;
}

void gauge_style(Gauge& g, uint32_t fore, uint32_t back) {
  g.fore = fore;
  g.back = back;
}

void small_font(Control& c, int px) { c.font.px = px; }

// A vertical gradient from deep blue to violet with a fixed scatter of faint stars.
void draw_backdrop(Canvas& c, int w, int h) {
  // The bands below repaint this base colour completely. At a height of 354 the last band starts
  // at 352 and ends at 356, so the loop counts on fill clipping at the canvas edge.
  c.resize(w, h, 0x101830);
  constexpr int kBand = 4;
  for (int y = 0; y < h; y += kBand) {
    // t runs from 0 at the top towards 255 and blends each channel separately. At h = 354 and y =
    // 176, t is 126, which gives red 43, green 31 and blue 79, or 0x2B1F4F.
    const int t = y * 255 / h;
    const uint32_t r = 0x10 + (0x48 - 0x10) * t / 255, g = 0x18 + (0x28 - 0x18) * t / 255,
                   b = 0x40 + (0x60 - 0x40) * t / 255;
    c.fill(Rect{0, y, w, y + kBand}, (r << 16) | (g << 8) | b);
  }
  // A fixed seed puts the stars in the same places on every run, without taking draws from the
  // game's own generator.
  uint32_t seed = 12345;
  for (int i = 0; i < 70; ++i) {
    seed = seed * 1103515245u + 12345u;
    // The shift drops the low bits, which repeat after very few steps in a generator that wraps at
    // a power of two.
    const int x = static_cast<int>((seed >> 8) % static_cast<uint32_t>(w));
    seed = seed * 1103515245u + 12345u;
    // Stars keep to the upper two thirds: for h = 354 the remainder is taken by 236, so y is
    // 0..235.
    const int y = static_cast<int>((seed >> 8) % static_cast<uint32_t>(h * 2 / 3));
    // Every seventh star, from i = 0, is 2 x 2 pixels instead of one, and every third takes the
    // brighter colour.
    c.fill(Rect{x, y, x + 1 + (i % 7 == 0), y + 1 + (i % 7 == 0)}, i % 3 ? 0x9098C0 : 0xE0E0FF);
  }
}

}  // namespace

// The whole window laid out in one place, panel by panel: a long list of placements, not logic.
MainForm::MainForm() {
  caption = from_utf8("ホロン・ワークス ver1.0");
  // The outer 585 x 467 less the 5 x 24 frame leaves a client area of 580 x 443. The side picture
  // ends at 284 + 296 = 580 and my_l2 at 413 + 30 = 443; a control placed beyond those edges is
  // out of sight.
  width = kOuterW;
  height = kOuterH;
  font.px = 12;

  // Status: exploration box, land and job lines, enemy box on top of them.
  add(tanken_l, nullptr, 0, 0, 281, 57);
  label_style(tanken_l, clr::kWhite, clr::kGray, 12, true);
  add(tochi_l, nullptr, 167, 13, 114, 13);
  add(job_l, nullptr, 167, 27, 114, 13);
  for (Label* c : {&tochi_l, &job_l}) {
    label_style(*c, clr::kWhite, 0x004080, 10, false, true);
    c->align = Align::Right;
    c->visible = false;
  }
  // Covers exactly the rectangle of tanken_l. Its visible flag also tells show_msg_battle whether
  // to repaint and wait, so showing or hiding this panel changes how messages behave.
  add(e_state_box, nullptr, 0, 0, 281, 57);
  e_state_box.color = 0xFFF4E0;
  e_state_box.visible = false;
  add(e_state_l, &e_state_box, 4, 4, 273, 49);
  label_style(e_state_l, 0xFFF4E0, 0x400000, 11, true, true);
  add(e_hp_l, &e_state_box, 40, 28, 237, 9);
  gauge_style(e_hp_l, 0xE03030, 0x402020);
  add(e_state_la, &e_state_box, 147, 16, 65, 11);
  add(e_state_lb, &e_state_box, 212, 16, 65, 11);
  for (Label* c : {&e_state_la, &e_state_lb}) {
    label_style(*c, 0xFFF4E0, 0xC00000, 10, false, true);
    c->visible = false;
  }

  // Picture and message line.
  add(cg, nullptr, 0, 59, 200, 200);
  // The drawing code in pictures.cpp works in fixed 200 x 200 coordinates (kBox and square), so
  // this size must change together with them.
  cg.canvas.resize(200, 200, clr::kBlack);
  // The left column stacks without gaps: 260 + 64 = 324, 324 + 65 = 389, 389 + 24 = 413 and 413 +
  // 30 = 443. A change to one height moves everything below it.
  add(moji_l, nullptr, 0, 260, 201, 64);
  label_style(moji_l, kMsgLabelColour, clr::kWhite, 13, true);

  // Player status.
  add(my_l, nullptr, 0, 324, 201, 65);
  label_style(my_l, kMyLabelColour, clr::kLime, 12, true);
  // The gauges and small labels from here to my_state3_l lie on top of my_l, so their offsets have
  // to match the lines of text it shows.
  add(exp_l, nullptr, 108, 337, 93, 9);
  gauge_style(exp_l, 0xFFD700, 0x202060);
  add(hp_l, nullptr, 20, 348, 181, 12);
  gauge_style(hp_l, clr::kRed, 0x400000);
  add(mp_l, nullptr, 96, 360, 101, 20);
  label_style(mp_l, clr::kBlue, clr::kLime, 16, false, true);
  mp_l.align = Align::Right;
  add(my_state2_l, nullptr, 71, 377, 65, 12);
  add(my_state3_l, nullptr, 135, 377, 65, 12);
  for (Label* c : {&my_state2_l, &my_state3_l}) {
    label_style(*c, clr::kBlue, 0xFFFF00, 10, false, true);
    c->visible = false;
  }
  add(wepon_l, nullptr, 0, 389, 201, 24);
  label_style(wepon_l, 0xE8E8F8, 0x202040, 10, true);
  add(my_l2, nullptr, 0, 413, 201, 30);
  label_style(my_l2, clr::kBlue, clr::kWhite, 12, true);

  // Attribute area.
  add(Label7, nullptr, 201, 356, 377, 69);
  label_style(Label7, 0x200020, clr::kWhite, 10, false);
  // Pairs a caption with its gauge so that one loop can place and style both. A caption is 40
  // wide, hence each gauge_left is cap_left + 40.
  struct Row {
    Label* cap;
    const char* text;
    Gauge* gauge;
    int cap_left, gauge_left, top;
  };
  const Row rows[] = {
      {&cap_kagaku, "科学", &kagaku_l, 204, 244, 360}, {&cap_yasei, "野性", &yasei_l, 396, 436, 360},
      {&cap_yume, "夢", &yume_l, 204, 244, 372},       {&cap_mu, "無", &mu_l, 396, 436, 372},
      {&cap_tyusei, "忠誠", &tyusei_l, 204, 244, 384}, {&cap_kedakasa, "気高さ", &kedakasa_l, 396, 436, 384},
      {&cap_itami, "痛み", &itami_l, 204, 244, 396},   {&cap_kami, "神", &kami_l, 396, 436, 396},
  };
  for (const Row& r : rows) {
    // Rows are 12 pixels apart. The caption fills the whole step from one pixel above the gauge,
    // which is 10 high and so leaves a gap of two to the next.
    add(*r.cap, nullptr, r.cap_left, r.top - 1, 40, 12, r.text);
    label_style(*r.cap, 0x200020, 0xF0C0F0, 10, false, true);
    add(*r.gauge, nullptr, r.gauge_left, r.top, 141, 10);
    gauge_style(*r.gauge, clr::kFuchsia, clr::kPurple);
  }
  add(cap_maou, nullptr, 204, 407, 52, 12, "魔王星>");
  add(cap_tenkai, nullptr, 531, 407, 46, 12, "<天界");
  for (Label* c : {&cap_maou, &cap_tenkai}) label_style(*c, 0x200020, 0xF0C0F0, 10, false, true);
  // One gauge shows two opposing values: the filled part belongs to the left caption and the
  // remainder to the right one. It spans 256..529, between the two captions.
  add(tenma_l, nullptr, 256, 408, 273, 10);
  gauge_style(tenma_l, clr::kGreen, clr::kPurple);
  tenma_l.hint = from_utf8("緑が魔王星値。紫が天界値を示す。");
  add(nakama_l, nullptr, 201, 424, 264, 19);
  label_style(nakama_l, kPartnerLabelColour, 0xFFE0FF, 11, false);
  add(point_l, nullptr, 464, 420, 114, 23);
  label_style(point_l, 0xFFF8E8, 0xC04000, 16, false);
  point_l.font.italic = false;

  // Right-hand area: a night-sky backdrop the list panel covers when it opens.
  add(side_cg, nullptr, 284, 0, 296, 354);
  draw_backdrop(side_cg.canvas, 296, 354);

  // Command panels (start-up places them all on battle_com's spot).
  auto panel = [&](Panel& p) {
    // All six command panels get this same rectangle, so they start hidden and a switch has to
    // hide the old panel as well as show the new one.
    add(p, nullptr, 204, 60, 77, 233);
    p.visible = false;
  };
  // Tops count from the panel's corner. The lowest buttons, at 205 with a height of 26, end at 231
  // of the panel's 233.
  auto button = [&](Button& b, Panel& p, int top, int h, const char* text) { add(b, &p, 2, top, 73, h, text); };

  panel(main_com);
  button(walk_b, main_com, 2, 36, "歩く");
  button(check_b, main_com, 40, 22, "しらべる");
  // Takes the same place as check_b, so only one of the two can be on show at a time; both start
  // hidden.
  button(sasou_b, main_com, 40, 22, "100円渡す");
  button(sasou2, main_com, 63, 22, "500円渡す");
  button(sasou3, main_com, 86, 22, "５千円渡す");
  button(sasou4, main_com, 109, 22, "１万円渡す");
  for (Button* b : {&check_b, &sasou_b, &sasou2, &sasou3, &sasou4}) b->visible = false;
  // Shares its place with sasou4 in the same way.
  button(wana_b, main_com, 109, 22, "わなを外す");
  wana_b.visible = false;
  button(boss_b, main_com, 133, 22, "ボス");
  boss_b.visible = false;
  button(item_b, main_com, 157, 22, "ITEM･仲間");
  button(move_b, main_com, 181, 22, "移動");
  button(store_b, main_com, 205, 26, "たてもの");

  panel(battle_com);
  button(BitBtn4, battle_com, 2, 36, "でこぴん");
  button(b2, battle_com, 40, 22, "マジック");
  button(b3, battle_com, 63, 22, "とくしゅ");
  button(b4, battle_com, 86, 22, "ITEM･仲間");
  button(b5, battle_com, 109, 22, "何もしない");
  for (Button* b : {&b2, &b3, &b4, &b5}) b->visible = false;
  button(BitBtn12, battle_com, 205, 26, "にげる");

  panel(system_com);
  button(BitBtn10, system_com, 2, 24, "やどや");
  button(BitBtn8, system_com, 28, 24, "図書館");
  button(BitBtn9, system_com, 54, 24, "道具屋");
  button(tochiya_b, system_com, 80, 24, "土地屋");
  tochiya_b.visible = false;
  button(BitBtn7, system_com, 150, 24, "ステータス");
  button(BitBtn11, system_com, 205, 26, "戻る");

  panel(item_com);
  add(sel_item_l, &item_com, 2, 2, 73, 16, "ITEM");
  sel_item_l.align = Align::Center;
  button(Button11, item_com, 20, 22, "消費ITEM");
  button(rea_b, item_com, 43, 22, "レアITEM");
  button(wepon_b, item_com, 66, 22, "武器・防具");
  button(md_b, item_com, 89, 22, "ＭＤ");
  button(nakama_b, item_com, 112, 22, "仲間");
  button(tochi_b, item_com, 135, 22, "[ 土地 ]");
  button(job_b, item_com, 158, 22, "★ 転生石");
  button(Button13, item_com, 205, 26, "CANCEL");

  panel(north_com);
  button(BitBtn1, north_com, 2, 28, "赤");
  button(BitBtn2, north_com, 32, 28, "青");
  button(BitBtn3, north_com, 62, 28, "黄");

  panel(yes_com);
  button(BitBtn5, yes_com, 2, 28, "はい");
  button(BitBtn6, yes_com, 32, 28, "いいえ");

  // List panel.
  add(list_box, nullptr, 284, 0, 296, 354);
  list_box.visible = false;
  add(list, &list_box, 4, 4, 288, 170);
  small_font(list, 12);
  list.font.italic = false;
  // An empty backing for list_l, which has the same rectangle and is transparent: the colour seen
  // behind the list's text is this label's.
  add(Label20, &list_box, 4, 178, 288, 138);
  label_style(Label20, 0xFFFCE8, clr::kBlack, 12, false);
  add(list_l, &list_box, 4, 178, 288, 138, "---------------------");
  label_style(list_l, 0xFFFCE8, 0x202020, 12, true, true);
  list_l.font.italic = false;
  add(nakama_cg, &list_box, 224, 248, 64, 64);
  nakama_cg.stretch = true;  // portraits are drawn at 128 x 128
  // Filled with Label20's colour, so a portrait without a picture blends into the text area behind
  // it.
  nakama_cg.canvas.resize(64, 64, 0xFFFCE8);
  nakama_cg.visible = false;
  add(ok_b, &list_box, 4, 320, 140, 30, "OK !!");
  add(Button8, &list_box, 152, 320, 140, 30, "CANCEL");

  // Partner and summon picture: over the right part of the picture box and the command panels'
  // spot (the command panel is hidden while a partner or summon acts).
  add(nakama_cg2, nullptr, 130, 84, 150, 150);
  nakama_cg2.stretch = true;
  nakama_cg2.canvas.resize(64, 64, clr::kBlack);
  nakama_cg2.visible = false;

  // Title screen.
  add(start_box, nullptr, 0, 0, 582, 443);
  // Covers the whole client area and, unlike cus_box inside it, is not hidden here, so the window
  // opens on the title screen.
  start_box.color = clr::kBlack;
  start_box.border = false;
  add(title_cg, &start_box, 4, 4, 573, 433);
  title_cg.stretch = true;
  title_cg.canvas.resize(573, 433, clr::kBlack);
  add(credit_l, &start_box, 10, 420, 400, 14, "holon project 2026  ホロン・ワークス");
  label_style(credit_l, clr::kBlack, clr::kWhite, 11, false, true);
  add(Button9, &start_box, 488, 380, 81, 25, "COUNTINUE");
  add(Button40, &start_box, 488, 408, 81, 25, "NEW GAME");

  add(cus_box, &start_box, 120, 128, 341, 209);
  cus_box.color = 0xFFD8E8;
  cus_box.border = false;
  cus_box.visible = false;
  add(cus_head, &cus_box, 8, 6, 325, 16, "○  冒険のはじまり  ○");
  cus_head.align = Align::Center;
  add(cus_p1, &cus_box, 12, 28, 300, 14, "あなたの名前を入力せよ");
  add(cus_n1, &cus_box, 24, 47, 36, 14, "名前");
  add(name_box, &cus_box, 64, 44, 130, 20);
  add(cus_p2, &cus_box, 12, 70, 300, 14, "あなたの好きな人の名前を入力せよ");
  add(cus_n2, &cus_box, 24, 89, 36, 14, "名前");
  add(name_box2, &cus_box, 64, 86, 130, 20);
  add(cus_p3, &cus_box, 12, 112, 300, 14, "あなたの好きなボタンを選択せよ");
  for (Label* c : {&cus_head, &cus_p1, &cus_n1, &cus_p2, &cus_n2, &cus_p3}) {
    label_style(*c, 0xFFD8E8, 0x600030, 12, false, true);
  }
  name_box.text = from_utf8("ソルベア");
  name_box.max_length = 8;
  name_box2.max_length = 8;
  // Names, hints and the styles array are matched by index: entry 0 belongs to cus1 and entry 3 to
  // cus4. Reordering one of them means reordering all three.
  const char* style_names[4] = {"攻撃重視", "魔法重視", "体力重視", "金重視"};
  // What each style adds to the new game's start (Button1Click): shown as the button's tooltip.
  const char* style_hints[4] = {"攻撃力+1、野性+1、忠誠+1 ではじまる", "知力+1、最大MP 4（ほかは3）ではじまる",
                                "防御力+1、最大HP 60（ほかは50）ではじまる",
                                "お金500円（ほかは0円）、ARK 20（ほかは10）ではじまる"};
  for (int i = 0; i < 4; ++i) {
    add(*styles[i], &cus_box, 12 + i * 80, 130, 76, 26, style_names[i]);
    styles[i]->group = 1;
    styles[i]->hint = from_utf8(style_hints[i]);
  }
  // One style is down from the start, so there is a choice even when the player presses none.
  cus1.down = true;
  add(cus_p4, &cus_box, 12, 174, 170, 14, "★準備はいいか？→→→");
  label_style(cus_p4, 0xFFD8E8, 0x600030, 12, false, true);
  add(Button1, &cus_box, 190, 168, 139, 28, "START TO WONDER");

  // Story mode group and the debug button, right of the visible area.
  add(story_group, nullptr, 584, 4, 106, 330, "STORY MODE");
  // The table skips from Button46 to Button48, so a story's number is its index here and not part
  // of the button's name: Button48 is story 6.
  Button* story[12] = {&Button41, &Button42, &Button43, &Button44, &Button45, &Button46,
                       &Button48, &Button49, &Button50, &Button51, &Button52, &Button53};
  for (int i = 0; i < 12; ++i) {
    add(*story[i], &story_group, 6, 20 + i * 25, 94, 23, "");
    story[i]->caption = from_utf8("ストーリー") + dec(i);
  }
  add(Button2, nullptr, 590, 400, 96, 25, "DEBUG MODE");

  // Hidden pictures and the substitute-enemy label, below the visible area.
  add(bak, nullptr, 0, 450, 64, 64);
  add(haikei, nullptr, 70, 450, 64, 64);
  add(guest, nullptr, 140, 450, 64, 64);
  // The black canvases give the drawing code a 64 x 64 source before any file is loaded: show_cg
  // loads into bak, and draw_background reads haikei.
  for (Picture* p : {&bak, &haikei, &guest}) {
    p->canvas.resize(64, 64, clr::kBlack);
    p->visible = false;
  }
  Picture* fx[4] = {&k1, &k2, &k3, &k4};
  for (int i = 0; i < 4; ++i) {
    add(*fx[i], nullptr, 210 + i * 36, 450, 32, 32);
    // The frames are compiled in, so k1 to k4 are complete here and need no picture file.
    fx[i]->canvas.assign(kEffectFrameSize, kEffectFrameSize, kEffectFrames[i]);
    fx[i]->visible = false;
  }
  add(l, nullptr, 360, 450, 5, 12);
  l.visible = false;

  // These are addresses of this object's own members, as in styles, so a copied form would still
  // point at the controls of the first.
  timers = {&Timer1, &Timer3, &Timer4};
}

}  // namespace holon
