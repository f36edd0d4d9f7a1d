/*
 * Checks read_favorites_text, which turns the saved file's text into a favorites list or into an
 * error message that ends with the line and column where reading stopped. The accepted cases cover
 * blanks around the list, both the object form and the two-element array form of an entry, keys in
 * any order, unknown keys with values of any shape, string escapes and very deep nesting. The
 * rejected cases cover syntax errors, wrong types, missing and duplicate fields, bad escapes and
 * numbers outside the double range.
 */
#include "favorites/favorites_text_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "expect_result.h"

namespace {

using quillary::Favorites;

// One text to read, along with either the list it must give or the message it must fail with.
struct Case {
  std::string text;
  Favorites favorites;
  // The message includes the position suffix, " at line L column C".
  std::string message;  // empty when the text is read
};

// PrintToString quotes and escapes the text, so failure output shows control bytes, a byte-order
// mark and non-ASCII text in readable form.
void PrintTo(const Case& c, std::ostream* out) { *out << testing::PrintToString(c.text); }

class FavoritesTextReader : public testing::TestWithParam<Case> {};

TEST_P(FavoritesTextReader, ReadsTheListOrSaysWhereItStopped) {
  const Case& c = GetParam();
  // Going by the field comment, an empty message means the text must be read into exactly
  // c.favorites.
  expect_result(quillary::read_favorites_text(c.text), c.favorites, c.message);
}

const std::string kPrettyWithoutLatex = "[\n  {\n    \"name\": \"x\"\n  }\n]";

INSTANTIATE_TEST_SUITE_P(
    Accepted, FavoritesTextReader,
    testing::Values(
        Case{"[]", {}, ""}, Case{" [ \n\t ] \r\n", {}, ""},
        Case{"[\n  {\n    \"name\": \"二次\",\n    \"latex\": \"x^2\"\n  }\n]",
             {{"二次", "x^2"}},
             ""},
        Case{R"([["a","b"]])", {{"a", "b"}}, ""},
        Case{R"([{"latex":"l","name":"n"},["a","b"]])", {{"n", "l"}, {"a", "b"}}, ""},
        Case{R"([{"note":1,"name":"n","latex":"l"}])", {{"n", "l"}}, ""},
        Case{R"([{"x":{"a":[1,-2.5e3,{"b":null}],"c":[]},"name":"n","latex":"l","y":"\ud800"}])",
             {{"n", "l"}},
             ""},
        Case{R"([{"name":"\u4e8c\u6b21","latex":"\\frac{1}{2}\n\t\"\/\ud83d\ude00\u0000"}])",
             {{"二次", std::string("\\frac{1}{2}\n\t\"/\xF0\x9F\x98\x80") + '\0'}},
             ""},
        Case{R"([{"name":"","latex":""},{"name":"","latex":""}])", {{"", ""}, {"", ""}}, ""},
        Case{R"([{"x":)" + std::string(10000, '[') + std::string(10000, ']') +
                 R"(,"name":"n","latex":"l"}])",
             {{"n", "l"}},
             ""}));

INSTANTIATE_TEST_SUITE_P(
    Rejected, FavoritesTextReader,
    testing::Values(
        Case{"", {}, "EOF while parsing a value at line 1 column 0"},
        Case{"  \n ", {}, "EOF while parsing a value at line 2 column 1"},
        Case{"\xEF\xBB\xBF[]", {}, "expected value at line 1 column 1"},
        Case{"null", {}, "invalid type: null, expected a sequence at line 1 column 4"},
        Case{"nul", {}, "EOF while parsing a value at line 1 column 3"},
        Case{"{}", {}, "invalid type: map, expected a sequence at line 1 column 0"},
        Case{R"({"name":"a","latex":"b"})",
             {},
             "invalid type: map, expected a sequence at line 1 column 0"},
        Case{"5", {}, "invalid type: integer `5`, expected a sequence at line 1 column 1"},
        Case{kPrettyWithoutLatex, {}, "missing field `latex` at line 4 column 3"},
        Case{"[{}]", {}, "missing field `name` at line 1 column 3"},
        Case{R"([{"name":"a","name":"b","latex":"c"}])",
             {},
             "duplicate field `name` at line 1 column 19"},
        Case{R"([{"name":"a","latex":"b","latex":"c"}])",
             {},
             "duplicate field `latex` at line 1 column 32"},
        Case{R"([{"name":5,"latex":"x"}])",
             {},
             "invalid type: integer `5`, expected a string at line 1 column 10"},
        Case{R"([{"latex":1,"name":2}])",
             {},
             "invalid type: integer `1`, expected a string at line 1 column 11"},
        Case{R"([{"name":-5}])",
             {},
             "invalid type: integer `-5`, expected a string at line 1 column 11"},
        Case{R"([{"name":1.5}])",
             {},
             "invalid type: floating point `1.5`, expected a string at line 1 column 12"},
        Case{R"([{"name":true}])",
             {},
             "invalid type: boolean `true`, expected a string at line 1 column 13"},
        Case{
            R"([{"name":[]}])", {}, "invalid type: sequence, expected a string at line 1 column 9"},
        Case{"[\n  {\n    \"name\": 5,\n    \"latex\": \"x\"\n  }\n]",
             {},
             "invalid type: integer `5`, expected a string at line 3 column 13"},
        Case{R"(["x"])",
             {},
             "invalid type: string \"x\", expected struct FavoriteFormula at line 1 column 4"},
        Case{"[1]",
             {},
             "invalid type: integer `1`, expected struct FavoriteFormula at line 1 column 2"},
        Case{
            "[null]", {}, "invalid type: null, expected struct FavoriteFormula at line 1 column 5"},
        Case{
            "[[]]",
            {},
            "invalid length 0, expected struct FavoriteFormula with 2 elements at line 1 column 3"},
        Case{
            R"([["a"]])",
            {},
            "invalid length 1, expected struct FavoriteFormula with 2 elements at line 1 column 6"},
        Case{R"([["a","b","c"]])", {}, "trailing characters at line 1 column 11"},
        Case{R"([["a","b",]])", {}, "trailing comma at line 1 column 11"},
        Case{R"([["a",2]])", {}, "invalid type: integer `2`, expected a string at line 1 column 7"},
        Case{"[] x", {}, "trailing characters at line 1 column 4"},
        Case{R"([{"name":"a","latex":"b"}]])", {}, "trailing characters at line 1 column 27"},
        Case{R"([{"name":"a","latex":"b"},])", {}, "trailing comma at line 1 column 27"},
        Case{R"([{"name":"a","latex":"b",}])", {}, "trailing comma at line 1 column 26"},
        Case{R"([{"name":"a","latex":"b"})", {}, "EOF while parsing a list at line 1 column 25"},
        Case{R"([{"name":"a" "latex":"b"}])", {}, "expected `,` or `}` at line 1 column 14"},
        Case{R"([{"name":"a","latex":"b"} {}])", {}, "expected `,` or `]` at line 1 column 27"},
        Case{R"([{5:1}])", {}, "key must be a string at line 1 column 3"},
        Case{R"([{"name" "a"}])", {}, "expected `:` at line 1 column 10"},
        Case{R"([{"name":"a)", {}, "EOF while parsing a string at line 1 column 11"},
        Case{R"([{"name":"\q","latex":""}])", {}, "invalid escape at line 1 column 12"},
        Case{
            "[{\"name\":\"a\tb\",\"latex\":\"\"}]",
            {},
            "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 12"},
        Case{R"([{"name":"\ud800","latex":""}])",
             {},
             "unexpected end of hex escape at line 1 column 17"},
        Case{R"([{"name":"\udc00","latex":""}])",
             {},
             "lone leading surrogate in hex escape at line 1 column 16"},
        Case{R"([{"name":"\ud800\u0041","latex":""}])",
             {},
             "lone leading surrogate in hex escape at line 1 column 22"},
        Case{R"([{"name":"\u12"}])", {}, "invalid escape at line 1 column 16"},
        Case{R"([{"name":1e400}])", {}, "number out of range at line 1 column 14"},
        Case{R"([{"name":-12e399}])", {}, "number out of range at line 1 column 16"},
        Case{R"([{"name":1e-400}])",
             {},
             "invalid type: floating point `0.0`, expected a string at line 1 column 15"},
        Case{R"([{"name":-0.00012e-320}])",
             {},
             "invalid type: floating point `-0.0`, expected a string at line 1 column 22"},
        Case{R"([{"name":01}])", {}, "invalid number at line 1 column 11"},
        Case{R"([{"name":"a","latex":"b","x":[1,]}])", {}, "expected value at line 1 column 33"},
        Case{R"([{"name":"a","latex":"b","x":{"k" 1}}])", {}, "expected `:` at line 1 column 35"},
        Case{R"([{"name":"a","latex":"b","x":[[[)",
             {},
             "EOF while parsing a list at line 1 column 32"}));

}  // namespace
