#include "common/utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(TrimWhiteSpace, RemovesUnicodeWhiteSpaceAtBothEndsOnly) {
  const struct {
    std::string text, trimmed;
  } cases[] = {
      {"", ""},
      {"  \t\n\r\v\f", ""},
      {" a b ", "a b"},
      {"\u3000dir\u3000", "dir"},
      {"\u00A0\u1680\u2000\u200A\u2028\u2029\u202F\u205F\u0085x\u0085", "x"},
      {"\u200Bx\u200B", "\u200Bx\u200B"},  // zero width space is not White_Space
      {"\xFF x \xFF", "\xFF x \xFF"},
      {" \xE3\x80", "\xE3\x80"},  // a cut sequence stops the trim
  };
  for (const auto& c : cases) EXPECT_EQ(quillary::trim_white_space(c.text), c.trimmed) << c.text;
}

TEST(Utf8Validity, AcceptsOnlyStrictUtf8) {
  const struct {
    std::string bytes;
    bool valid;
  } cases[] = {
      {"", true},
      {std::string("a\0b", 3), true},
      {"二次 \xF0\x9F\x98\x80", true},
      {"\xEF\xBB\xBF", true},
      {"\xC0\xAF", false},          // overlong
      {"\xE0\x80\xAF", false},      // overlong
      {"\xED\xA0\x80", false},      // surrogate
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"\x80", false},
      {"\xE4\xBA", false},          // cut short
      {"\xB6\xFE\xB4\xCE", false},  // GBK
  };
  for (const auto& c : cases) EXPECT_EQ(quillary::is_valid_utf8(c.bytes), c.valid) << c.bytes;
}

// Long runs of ASCII are checked eight bytes at a time: a bad byte or a cut
// sequence is found wherever it stands in or after such a run.
TEST(Utf8Validity, FindsAFaultAtAnyPlaceOfALongText) {
  const std::string ascii(40, 'a');
  for (const std::string fault : {"\xFF", "\xC0\x80", "\xE4\xBA", "\xED\xA0\x80"}) {
    for (std::size_t at = 0; at <= ascii.size(); ++at) {
      const std::string text = ascii.substr(0, at) + fault + ascii.substr(at);
      EXPECT_FALSE(quillary::is_valid_utf8(text)) << at;
    }
  }
  for (std::size_t at = 0; at <= ascii.size(); ++at)
    EXPECT_TRUE(quillary::is_valid_utf8(ascii.substr(0, at) + "二次" + ascii.substr(at))) << at;
}

TEST(Utf8Repair, ReplacesEachInvalidSequence) {
  EXPECT_EQ(quillary::to_valid_utf8("a\xFF"
                                    "b\xE4\xBA"),
            "a\uFFFDb\uFFFD");
  EXPECT_EQ(quillary::to_valid_utf8("二次"), "二次");
}

TEST(Utf16ToUtf8, PairsSurrogatesAndReplacesUnpairedOnes) {
  const struct {
    std::u16string text;
    std::string utf8;
  } cases[] = {
      {u"", ""},
      {u"latex x^2", "latex x^2"},
      {u"\u4e8c\u6b21 \u00e9", "二次 é"},
      {u"\U0001F600", "\xF0\x9F\x98\x80"},
      {std::u16string{0xD83D}, "\uFFFD"},         // a high half alone
      {std::u16string{0xDE00, u'a'}, "\uFFFDa"},  // a low half first
      {std::u16string{0xD83D, 0xD83D, 0xDE00}, "\uFFFD\xF0\x9F\x98\x80"},
      {std::u16string{u'a', 0, u'b'}, std::string("a\0b", 3)},
  };
  for (const auto& c : cases) EXPECT_EQ(quillary::utf16_to_utf8(c.text), c.utf8);
}

}  // namespace
