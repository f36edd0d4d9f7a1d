/*
 * Converts the favourites list to and from JSON. Reading takes the tree the page sent, accepts
 * each record as an object or a two-string array, and stops at the first bad record. Writing
 * bypasses the tree: write_list lays the records out by hand in one of two Layouts and escapes
 * strings itself. For texts that are not UTF-8, the pretty writer asks the library's dump for its
 * error message, and the compact writer repairs the texts first.
 */
#include "favorites/favorites_json.h"

#include <algorithm>

#include "common/hex_digit.h"
#include "common/invalid_type.h"
#include "common/utf8.h"

namespace quillary {
namespace {

constexpr std::string_view kRecord = "struct FavoriteFormula";
constexpr std::string_view kString = "a string";

// Both record forms use this, so a non-string value gives the same type-mismatch message either
// way.
Result<std::string> text_of(const nlohmann::json& value) {
  if (!value.is_string()) return Error{invalid_type_message(found_value(value), kString)};
  return value.get<std::string>();
}

// An object arrives as a map visited in byte order of its keys, so `latex`
// is checked before `name`.
Result<FavoriteFormula> record_from_object(const nlohmann::json& object) {
  std::optional<std::string> name, latex;
  for (const auto& [key, value] : object.items()) {
    // Other keys are ignored. A non-string value of either key fails at once, so {"latex":1}
    // reports the type error, not the missing name.
    if (key != "name" && key != "latex") continue;
    auto text = text_of(value);
    if (!text) return Error{text.error()};
    (key == "name" ? name : latex) = std::move(text.value());
  }
  // Whatever order the keys were visited in, a missing name is reported before a missing latex.
  if (!name) return Error{"missing field `name`"};
  if (!latex) return Error{"missing field `latex`"};
  return FavoriteFormula{std::move(*name), std::move(*latex)};
}

Error invalid_length(std::size_t length, std::string_view expected) {
  return Error{"invalid length " + std::to_string(length) + ", expected " + std::string(expected)};
}

Result<FavoriteFormula> record_from_array(const nlohmann::json& array) {
  constexpr std::string_view two = "struct FavoriteFormula with 2 elements";
  // Checks run in element order: [1] fails on the name's type, ["a"] gives invalid length 1, and
  // ["a","b","c"] gives invalid length 3, expected fewer elements in array.
  if (array.empty()) return invalid_length(0, two);
  auto name = text_of(array[0]);
  if (!name) return Error{name.error()};
  if (array.size() < 2) return invalid_length(1, two);
  auto latex = text_of(array[1]);
  if (!latex) return Error{latex.error()};
  if (array.size() > 2) return invalid_length(array.size(), "fewer elements in array");
  return FavoriteFormula{std::move(name.value()), std::move(latex.value())};
}

Result<FavoriteFormula> record_from(const nlohmann::json& element) {
  if (element.is_object()) return record_from_object(element);
  if (element.is_array()) return record_from_array(element);
  return Error{invalid_type_message(found_value(element), kRecord)};
}

// The general writer's escapes: the two that must be, the five short
// ones, \u00xx for the other control characters; all else as it is.
std::string_view escape_of(char c, char (&spelled)[7]) {
  switch (c) {
    case '"':
      return "\\\"";
    case '\\':
      return "\\\\";
    case '\b':
      return "\\b";
    case '\t':
      return "\\t";
    case '\n':
      return "\\n";
    case '\f':
      return "\\f";
    case '\r':
      return "\\r";
    default:
      // Bytes from 0x20 up, including 0x7F and every byte of a multi-byte UTF-8 sequence, need no
      // escape; the empty view says so.
      if (static_cast<unsigned char>(c) >= 0x20) return {};
      spelled[4] = lower_hex_digit(static_cast<unsigned char>(c) >> 4);
      spelled[5] = lower_hex_digit(static_cast<unsigned char>(c));
      return {spelled, 6};
  }
}

void append_json_string(std::string& out, std::string_view text) {
  out += '"';
  char spelled[7] = "\\u00..";
  // Start of the bytes not yet copied. Plain bytes go out a run at a time when an escape or the
  // end is met: for a"b, the run a goes out, then \", then b.
  std::size_t plain = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto escape = escape_of(text[i], spelled);
    if (escape.empty()) continue;
    out.append(text, plain, i - plain).append(escape);
    plain = i + 1;
  }
  out.append(text, plain).append(1, '"');
}

// The two forms differ only in what stands around each record and its keys.
struct Layout {
  std::string_view first_record, next_record, latex_key, record_end, list_end;
};
// One record comes out as [\n  {\n    "name": "a",\n    "latex": "b"\n  }\n], with two-space
// indents.
constexpr Layout kPretty{
    "\n  {\n    \"name\": ", ",\n  {\n    \"name\": ", ",\n    \"latex\": ", "\n  }", "\n]"};
constexpr Layout kCompact{"{\"name\":", ",{\"name\":", ",\"latex\":", "}", "]"};

// Written directly: through a JSON tree, a hundred thousand records took
// several times as long. Texts must be UTF-8.
std::string write_list(const Favorites& favorites, const Layout& layout) {
  if (favorites.empty()) return std::string("[]");
  // A size hint: 4 covers the brackets, and about 40 per record covers the layout and the four
  // quotes. Escapes can go past it, which only costs a regrowth.
  std::size_t size = 4;
  for (const auto& favorite : favorites) size += favorite.name.size() + favorite.latex.size() + 40;
  std::string text = "[";
  text.reserve(size);
  for (const auto& favorite : favorites) {
    // The text is exactly "[" only before the first record, so a size of 1 picks the piece without
    // a leading comma.
    text += text.size() == 1 ? layout.first_record : layout.next_record;
    append_json_string(text, favorite.name);
    text += layout.latex_key;
    append_json_string(text, favorite.latex);
    text += layout.record_end;
  }
  text += layout.list_end;
  return text;
}

bool is_utf8(const FavoriteFormula& f) { return is_valid_utf8(f.name) && is_valid_utf8(f.latex); }

}  // namespace

nlohmann::ordered_json favorites_to_json(const Favorites& favorites) {
  auto list = nlohmann::ordered_json::array();
  for (const auto& favorite : favorites) {
    list.push_back({{"name", favorite.name}, {"latex", favorite.latex}});
  }
  return list;
}

Result<std::string> write_favorites_pretty(const Favorites& favorites) {
  if (!std::ranges::all_of(favorites, is_utf8)) {
    // When any text is not UTF-8, the library's dump, which throws on such bytes by default,
    // supplies the returned message.
    try {
      favorites_to_json(favorites).dump(2);  // for the general writer's message
    } catch (const nlohmann::json::exception& e) {
      return Error{e.what()};
    }
  }
  return write_list(favorites, kPretty);
}

std::string write_favorites_compact(const Favorites& favorites) {
  // The common case writes directly; otherwise each record is copied with its invalid sequences
  // replaced, so the reply does not fail.
  if (std::ranges::all_of(favorites, is_utf8)) return write_list(favorites, kCompact);
  Favorites valid;
  valid.reserve(favorites.size());
  for (const auto& favorite : favorites)
    valid.push_back({to_valid_utf8(favorite.name), to_valid_utf8(favorite.latex)});
  return write_list(valid, kCompact);
}

Result<Favorites> read_favorites_value(const nlohmann::json& value) {
  if (!value.is_array()) return Error{invalid_type_message(found_value(value), "a sequence")};
  Favorites favorites;
  // Records keep the array's order; the first failing one ends the read with its message alone.
  favorites.reserve(value.size());
  for (const auto& element : value) {
    auto record = record_from(element);
    if (!record) return Error{record.error()};
    favorites.push_back(std::move(record.value()));
  }
  return favorites;
}

}  // namespace quillary
