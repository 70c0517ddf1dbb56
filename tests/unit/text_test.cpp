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

TEST(Sjis, BadBytesBecomeReplacementNotLost) {
  EXPECT_EQ(to_utf8(std::string("a\x82")), "a\xEF\xBF\xBD");  // a lead byte cut off at the end
  EXPECT_EQ(to_utf8(std::string("\xA0z")), "\xEF\xBF\xBDz");    // a byte CP932 does not use
}

}  // namespace
}  // namespace holon
