/*
 * Runs a table of byte strings through the UTF-8 decoder and compares the code points.
 */
#include <gtest/gtest.h>

#include "engine/render/utf8.hpp"

namespace fc {
namespace {

TEST(Utf8Test, DecodesEveryLengthAndReplacesMalformedBytes) {
  struct Case {
    const char* name;
    std::string input;
    std::u32string expected;
  };
  // Malformed input gives one U+FFFD per byte: the cut-off E7 81 gives two. The stray byte's
  // string is split because \x80b would read as one hex escape.
  const Case cases[] = {
      {"ascii", "Fire", U"Fire"},
      {"cyrillic", "Пожар", U"Пожар"},
      {"chinese", "火灾", U"火灾"},
      {"four bytes", "\xF0\x9F\x9A\x92", U"\U0001F692"},
      {"stray continuation",
       "a\x80"
       "b",
       U"a\uFFFDb"},
      {"truncated at end", "a\xE7\x81", U"a\uFFFD\uFFFD"},
      {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
      {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
      {"empty", "", U""},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.input), c.expected) << c.name;
}

}  // namespace
}  // namespace fc
