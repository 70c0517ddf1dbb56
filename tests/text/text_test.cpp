#include <gtest/gtest.h>
#include <iconv.h>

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

// ASCII text is taken as it is, without the converter: the converter itself gives every ASCII
// byte back unchanged, both ways (the backslash and the tilde too).
TEST(Sjis, AsciiIsTheSameInBothEncodings) {
  for (const auto& [to, from] : {std::pair{"UTF-8", "CP932"}, std::pair{"CP932", "UTF-8"}}) {
    iconv_t cd = iconv_open(to, from);
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));  // NOLINT(performance-no-int-to-ptr): iconv's own
    for (int c = 0; c < 0x80; ++c) {
      char in = static_cast<char>(c), out[8] = {};
      char* src = &in;
      char* dst = out;
      size_t left = 1, room = sizeof out;
      ASSERT_NE(iconv(cd, &src, &left, &dst, &room), static_cast<size_t>(-1)) << c;
      EXPECT_EQ(std::string(out, static_cast<size_t>(dst - out)), std::string(1, in)) << from << " " << c;
    }
    iconv_close(cd);
  }
  EXPECT_EQ(to_utf8("a\\b~c.bmp"), "a\\b~c.bmp");
  EXPECT_EQ(from_utf8("ミナ.bmp"), "\x83\x7e\x83\x69.bmp");  // not ASCII: converted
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
