#include <gtest/gtest.h>

#include "text/sjis.h"

namespace holon {
namespace {

TEST(Sjis, RoundTripsCharactersThatDifferFromPlainShiftJis) {
  // Characters whose CP932 form differs from JIS X 0208 mappings or that exist only in CP932.
  for (const char* s : {"～", "♪", "①", "－", "∥", "￢", "ソルベア", "ﾏﾝﾄ", "abc 123"}) {
    auto cp = try_from_utf8(s);
    ASSERT_TRUE(cp.has_value()) << s;
    EXPECT_EQ(to_utf8(*cp), s);
  }
  EXPECT_EQ(from_utf8("～"), "\x81\x60");
  EXPECT_EQ(from_utf8("①"), "\x87\x40");
}

TEST(Sjis, RefusesCharactersCp932Lacks) {
  for (const char* s : {"😀", "é", "한"}) EXPECT_FALSE(try_from_utf8(s).has_value()) << s;
  EXPECT_EQ(from_utf8("a😀b"), "a?b");
}

TEST(Sjis, CountsCharactersNotBytes) {
  EXPECT_EQ(sjis_length(from_utf8("ソルベアabc")), 7);
  EXPECT_EQ(sjis_length(from_utf8("ﾏﾝﾄ")), 3);  // half-width katakana is one byte each
  EXPECT_EQ(sjis_length(std::string("\x82")), 1);  // a lone lead byte at the end
}

// The first N characters: never half of a two-byte character, a dangling lead byte kept as one.
TEST(Sjis, PrefixCutsWholeCharacters) {
  struct Case {
    std::string text;
    int chars;
    std::string want;
  };
  const Case cases[] = {
      {from_utf8("ソルベアabc"), 2, from_utf8("ソル")}, {from_utf8("aソb"), 2, from_utf8("aソ")},
      {from_utf8("ﾏﾝﾄ"), 2, from_utf8("ﾏﾝ")},           {from_utf8("ab"), 5, "ab"},
      {std::string("a\x82"), 2, std::string("a\x82")},  {from_utf8("ソ"), 0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sjis_prefix(c.text, c.chars), c.want) << to_utf8(c.text) << " " << c.chars;
    EXPECT_LE(sjis_length(sjis_prefix(c.text, c.chars)), c.chars);
  }
  EXPECT_TRUE(is_sjis_lead(0x82));
  EXPECT_FALSE(is_sjis_lead(0xB1));  // half-width katakana
}

TEST(Sjis, BadBytesBecomeReplacementNotLost) {
  EXPECT_EQ(to_utf8(std::string("a\x82")), "a\xEF\xBF\xBD");  // a lead byte cut off at the end
  EXPECT_EQ(to_utf8(std::string("\xA0z")), "\xEF\xBF\xBDz");  // a byte CP932 does not use
}

}  // namespace
}  // namespace holon
