// CP932 (Shift-JIS) byte strings and their conversion to and from UTF-8.
// Every game text is held as CP932 bytes; UTF-8 is only for display and source literals.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace holon {

// CP932 bytes -> UTF-8. Bytes that are not valid CP932 become U+FFFD, never dropped silently.
std::string to_utf8(std::string_view cp932);

// UTF-8 -> CP932 bytes; nullopt when a character has no CP932 form or the input is not UTF-8.
std::optional<std::string> try_from_utf8(std::string_view utf8);

// UTF-8 -> CP932 for texts known to be convertible (source literals, paths shown in messages).
// A character CP932 lacks becomes '?'.
std::string from_utf8(std::string_view utf8);

// Number of characters (not bytes) in a CP932 string: a lead byte and its trail count once.
int sjis_length(std::string_view cp932);

// Whether a byte opens a two-byte CP932 character.
bool is_sjis_lead(unsigned char c);

// The first `chars` characters of a CP932 string, never cut inside a two-byte character.
std::string sjis_prefix(std::string_view cp932, int chars);

// Decimal text of a 32-bit number, as the game writes numbers into texts.
std::string dec(long long v);

}  // namespace holon

// A source literal converted once to CP932: SJ("歩く") yields a const std::string&.
#define SJ(lit)                                                         \
  ([]() -> const std::string& {                                         \
    static const std::string holon_sj_cached = ::holon::from_utf8(lit); \
    return holon_sj_cached;                                             \
  }())
