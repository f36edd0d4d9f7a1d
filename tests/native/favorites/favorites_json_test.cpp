/*
 * Checks the favorites JSON code in both directions. The pretty and compact writers are compared
 * with fixed texts and with the general JSON writer's dump of favorites_to_json.
 * read_favorites_value is checked on values that are already parsed. general_writer_cases gathers
 * the lists whose escaping is hardest to match, and both writers must agree with the general
 * writer on them byte for byte. The pretty writer returns a failed result carrying the general
 * writer's message for text that is not UTF-8, while the compact writer returns plain text for any
 * input.
 */
#include "favorites/favorites_json.h"

#include <gtest/gtest.h>

#include "expect_result.h"
#include "favorites/favorites_text_reader.h"

namespace {

using quillary::Favorites;

// Lists whose text the direct writers give as the general JSON writer did.
std::vector<Favorites> general_writer_cases() {
  // Holds every byte from 0x00 to 0x7F, so each control character, the quote, the backslash and
  // DEL pass through both writers' escaping in a single name and formula.
  std::string every_ascii;
  for (int c = 0; c < 0x80; ++c) every_ascii += static_cast<char>(c);
  // The empty list, an empty pair, multibyte UTF-8 and pairs made of quotes, backslashes and
  // control bytes each take a different path through the escaping.
  return {
      {},
      {{"", ""}},
      {{every_ascii, every_ascii}},
      {{"二次 \xF0\x9F\x98\x80 é\xC2\xA0\xE2\x80\xA8", "\\frac{1}{2} \\u0041"}},
      {{"a", "b"}, {"\"\"", "\\\\"}, {"\x1f\x7f", "\r\n"}},
  };
}

// Each case gives the exact expected text: a two-space indent, name before latex, and no newline
// after the closing bracket.
TEST(FavoritesPrettyWriter, WritesTheFileText) {
  const struct {
    Favorites favorites;
    std::string text;
  } cases[] = {
      {{}, "[]"},
      {{{"二次", "x^2"}}, "[\n  {\n    \"name\": \"二次\",\n    \"latex\": \"x^2\"\n  }\n]"},
      {{{"a", "b"}, {"c", "d"}},
       "[\n  {\n    \"name\": \"a\",\n    \"latex\": \"b\"\n  },\n  {\n    \"name\": \"c\",\n"
       "    \"latex\": \"d\"\n  }\n]"},
      {{{"q\"b\\s\b\t\n\f\r\x1b\x7f/é", "\\frac{1}{2}"}},
       "[\n  {\n    \"name\": \"q\\\"b\\\\s\\b\\t\\n\\f\\r\\u001b\x7f/é\",\n"
       "    \"latex\": \"\\\\frac{1}{2}\"\n  }\n]"},
  };
  for (const auto& c : cases) {
    const auto text = quillary::write_favorites_pretty(c.favorites);
    // ASSERT ends the whole test on the first failed write, before value() is read.
    ASSERT_TRUE(text.ok());
    EXPECT_EQ(text.value(), c.text);
  }
}

TEST(FavoritesPrettyWriter, FailsOnTextThatIsNotUtf8) {
  // The byte 0xFF cannot occur anywhere in UTF-8, so this single byte is enough to make the write
  // fail.
  EXPECT_FALSE(quillary::write_favorites_pretty({{"\xFF", "x"}}).ok());
}

// The file's text was the general JSON writer's, indented by two: the
// direct writer gives it byte for byte.
TEST(FavoritesPrettyWriter, WritesWhatTheGeneralWriterWrote) {
  for (const auto& favorites : general_writer_cases()) {
    const auto text = quillary::write_favorites_pretty(favorites);
    ASSERT_TRUE(text.ok());
    // dump(2) is the library's pretty form with a two-space indent, which is the form the file's
    // text is compared against.
    EXPECT_EQ(text.value(), quillary::favorites_to_json(favorites).dump(2));
  }
}

// The messages must match the general writer's text exactly, including the byte index and the hex
// byte it reports.
TEST(FavoritesPrettyWriter, SaysWhatTheGeneralWriterSaysOfTextThatIsNotUtf8) {
  const struct {
    Favorites favorites;
    std::string message;
  } cases[] = {
      {{{"\xFF", "x"}}, "[json.exception.type_error.316] invalid UTF-8 byte at index 0: 0xFF"},
      {{{"ok", "x"}, {"a", "b\xC3"}},
       "[json.exception.type_error.316] incomplete UTF-8 string; last byte: 0xC3"},
      {{{"\xED\xA0\x80", "x"}},
       "[json.exception.type_error.316] invalid UTF-8 byte at index 1: 0xA0"},
  };
  // The cases are a byte that can never begin a character, at index 0; a formula that ends partway
  // through a two-byte sequence, reported only after the earlier valid pair; and an encoded
  // surrogate, where 0xED starts a sequence but the 0xA0 at index 1 is outside the range allowed
  // after it.
  for (const auto& c : cases) {
    const auto text = quillary::write_favorites_pretty(c.favorites);
    ASSERT_FALSE(text.ok());
    EXPECT_EQ(text.error(), c.message);
  }
}

TEST(FavoritesCompactForm, KeepsNameBeforeLatexWithNoBlanks) {
  const struct {
    Favorites favorites;
    std::string text;
  } cases[] = {
      {{}, "[]"},
      {{{"a b", "x\n"}, {"c", "d"}}, R"([{"name":"a b","latex":"x\n"},{"name":"c","latex":"d"}])"},
      {{{"二次", "\\frac{1}{2}\x1b"}}, R"([{"name":"二次","latex":"\\frac{1}{2}\u001b"}])"},
      // A reply must go out: what is not UTF-8 becomes a replacement character.
      {{{"\xFF", "x"}}, "[{\"name\":\"\xEF\xBF\xBD\",\"latex\":\"x\"}]"},
  };
  // The compact writer returns text rather than a result, so each case is compared directly; the
  // last case expects the three UTF-8 bytes of U+FFFD in place of 0xFF.
  for (const auto& c : cases) EXPECT_EQ(quillary::write_favorites_compact(c.favorites), c.text);
}

// The reply was the general JSON writer's compact dump: the direct writer
// gives it byte for byte.
TEST(FavoritesCompactForm, WritesWhatTheGeneralWriterWrote) {
  for (const auto& favorites : general_writer_cases()) {
    // With no indent argument, dump() writes no blanks between tokens, which is the compact
    // writer's form.
    EXPECT_EQ(quillary::write_favorites_compact(favorites),
              quillary::favorites_to_json(favorites).dump());
  }
}

TEST(FavoritesRoundTrip, KeepsEveryCharacterAndTheOrder) {
  const Favorites favorites = {{"二次", "x^2"},
                               {"back\\slash \"quoted\"", "\\frac{a}{b}\r\n\ttab"},
                               {"emoji \xF0\x9F\x98\x80", std::string("nul\0end", 7)},
                               {"", ""},
                               {"二次", "again"}};
  // The entries repeat the name used in the first entry and include an empty pair, so the round
  // trip shows the writer and reader neither merge nor drop entries.
  const auto text = quillary::write_favorites_pretty(favorites);
  ASSERT_TRUE(text.ok());
  const auto read = quillary::read_favorites_text(text.value());
  // On failure, the reader's message is printed to show where reading stopped.
  ASSERT_TRUE(read.ok()) << read.error();
  // The list read back must equal the original, including its order.
  EXPECT_EQ(read.value(), favorites);
}

struct ValueCase {
  std::string json;
  Favorites favorites;
  // The expected message for a case whose value is rejected; the favorites field then goes unused.
  std::string message;  // empty when the value is read
};

// gtest prints a failing parameter as its JSON text rather than as the struct's raw bytes.
void PrintTo(const ValueCase& c, std::ostream* out) { *out << c.json; }

class FavoritesValueReader : public testing::TestWithParam<ValueCase> {};

TEST_P(FavoritesValueReader, ReadsTheArgumentOrSaysWhy) {
  const ValueCase& c = GetParam();
  // The text is parsed by nlohmann::json first, so these cases reach only the value reader and
  // never a syntax error.
  expect_result(quillary::read_favorites_value(nlohmann::json::parse(c.json)), c.favorites,
                c.message);
}

// An extra key such as "note" is ignored, and a two-element array is read as a name and latex
// pair. Three elements are rejected with "fewer elements in array", while the text reader reports
// that same input as trailing characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, FavoritesValueReader,
    testing::Values(
        ValueCase{"[]", {}, ""},
        ValueCase{R"([{"name":"n","latex":"l","note":1},["a","b"]])", {{"n", "l"}, {"a", "b"}}, ""},
        ValueCase{"{}", {}, "invalid type: map, expected a sequence"},
        ValueCase{"null", {}, "invalid type: null, expected a sequence"},
        ValueCase{R"("x")", {}, "invalid type: string \"x\", expected a sequence"},
        ValueCase{"[1]", {}, "invalid type: integer `1`, expected struct FavoriteFormula"},
        ValueCase{R"([{"name":"a","latex":"b"},true])",
                  {},
                  "invalid type: boolean `true`, expected struct FavoriteFormula"},
        ValueCase{"[{}]", {}, "missing field `name`"},
        ValueCase{R"([{"name":"a"}])", {}, "missing field `latex`"},
        ValueCase{R"([{"latex":"a"}])", {}, "missing field `name`"},
        // a map is visited in key order: `latex` before `name`
        ValueCase{R"([{"name":2,"latex":1}])", {}, "invalid type: integer `1`, expected a string"},
        ValueCase{R"([{"name":{},"latex":"x"}])", {}, "invalid type: map, expected a string"},
        ValueCase{"[[]]", {}, "invalid length 0, expected struct FavoriteFormula with 2 elements"},
        ValueCase{
            R"([["a"]])", {}, "invalid length 1, expected struct FavoriteFormula with 2 elements"},
        ValueCase{R"([[1,"b"]])", {}, "invalid type: integer `1`, expected a string"},
        ValueCase{R"([["a",null]])", {}, "invalid type: null, expected a string"},
        ValueCase{R"([["a","b","c"]])", {}, "invalid length 3, expected fewer elements in array"}));

}  // namespace
