// The four play-style buttons of the new game say in their tooltips what the game starts with:
// each style is chosen, the game started, and every number its tooltip names is checked against
// the new game's state; whatever it does not name starts as with any other style.
#include <QAbstractButton>
#include <QString>
#include <string>
#include <vector>

#include "gui_fixture.h"
#include "state/game_state.h"

namespace holon::test {
namespace {

using Field = I32 GameState::*;

// One thing a tooltip says: its words, the value the field starts at with this style and with
// the others ("攻撃力+1" is 1 against 0, "最大MP 4（ほかは3）" 4 against 3).
struct Claim {
  const char* words;
  Field field;
  I32 value, others;
};

struct StyleCase {
  const char* button;
  std::vector<Claim> claims;
};

// What a style could change: the numbers of the status panel and the attribute gauges.
const struct {
  const char* name;
  Field field;
} kStats[] = {
    {"my_lv", &GameState::my_lv},       {"my_hp", &GameState::my_hp},
    {"my_maxhp", &GameState::my_maxhp}, {"my_mp", &GameState::my_mp},
    {"my_maxmp", &GameState::my_maxmp}, {"my_at", &GameState::my_at},
    {"my_chi", &GameState::my_chi},     {"my_def", &GameState::my_def},
    {"my_gold", &GameState::my_gold},   {"my_ark", &GameState::my_ark},
    {"kagaku", &GameState::kagaku},     {"yasei", &GameState::yasei},
    {"yume", &GameState::yume},         {"mu", &GameState::mu},
    {"tyusei", &GameState::tyusei},     {"kedakasa", &GameState::kedakasa},
    {"itami", &GameState::itami},       {"kami", &GameState::kami},
    {"tenma", &GameState::tenma},
};

class PlayStyles : public GuiFixture, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(PlayStyles, TooltipSaysWhatTheNewGameStartsWith) {
  const StyleCase& c = GetParam();
  front->start();
  host.answers = {true, true};
  click("Button40");
  auto* button = as<QAbstractButton>(c.button);
  ASSERT_NE(button, nullptr);
  const QString tip = button->toolTip();
  click(c.button);
  EXPECT_TRUE(button->isChecked());
  type_into("name_box2", QStringLiteral("ミナト"));
  click("Button1");
  ASSERT_FALSE(w("start_box")->isVisible()) << "the game did not start";

  // The start the other styles share.
  GameState others;
  reset_state(others);
  for (const Claim& claim : c.claims) {
    SCOPED_TRACE(claim.words);
    EXPECT_TRUE(tip.contains(QString::fromUtf8(claim.words))) << tip.toStdString();
    EXPECT_EQ(game->s.*claim.field, claim.value);
    EXPECT_EQ(others.*claim.field, claim.others);
  }
  for (const auto& stat : kStats) {
    bool named = false;
    for (const Claim& claim : c.claims) named |= claim.field == stat.field;
    if (!named) {
      EXPECT_EQ(game->s.*stat.field, others.*stat.field) << stat.name << " changed, unsaid";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EachStyle, PlayStyles,
                         ::testing::Values(StyleCase{"cus1",  // 攻撃重視
                                                     {{"攻撃力+1", &GameState::my_at, 1, 0},
                                                      {"野性+1", &GameState::yasei, 1, 0},
                                                      {"忠誠+1", &GameState::tyusei, 1, 0}}},
                                           StyleCase{"cus2",  // 魔法重視
                                                     {{"知力+1", &GameState::my_chi, 1, 0},
                                                      {"最大MP 4（ほかは3）", &GameState::my_maxmp, 4, 3}}},
                                           StyleCase{"cus3",  // 体力重視
                                                     {{"防御力+1", &GameState::my_def, 1, 0},
                                                      {"最大HP 60（ほかは50）", &GameState::my_maxhp, 60, 50}}},
                                           StyleCase{"cus4",  // 金重視
                                                     {{"お金500円（ほかは0円）", &GameState::my_gold, 500, 0},
                                                      {"ARK 20（ほかは10）", &GameState::my_ark, 20, 10}}}),
                         [](const ::testing::TestParamInfo<StyleCase>& p) { return std::string(p.param.button); });

}  // namespace
}  // namespace holon::test
