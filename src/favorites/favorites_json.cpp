#include "favorites/favorites_json.h"

#include "common/invalid_type.h"

namespace quillary {
namespace {

constexpr std::string_view kRecord = "struct FavoriteFormula";
constexpr std::string_view kString = "a string";

Result<std::string> text_of(const nlohmann::json& value) {
  if (!value.is_string()) return Error{invalid_type_message(found_value(value), kString)};
  return value.get<std::string>();
}

// An object arrives as a map visited in byte order of its keys, so `latex`
// is checked before `name`.
Result<FavoriteFormula> record_from_object(const nlohmann::json& object) {
  std::optional<std::string> name, latex;
  for (const auto& [key, value] : object.items()) {
    if (key != "name" && key != "latex") continue;
    auto text = text_of(value);
    if (!text) return Error{text.error()};
    (key == "name" ? name : latex) = std::move(text.value());
  }
  if (!name) return Error{"missing field `name`"};
  if (!latex) return Error{"missing field `latex`"};
  return FavoriteFormula{std::move(*name), std::move(*latex)};
}

Error invalid_length(std::size_t length, std::string_view expected) {
  return Error{"invalid length " + std::to_string(length) + ", expected " + std::string(expected)};
}

Result<FavoriteFormula> record_from_array(const nlohmann::json& array) {
  constexpr std::string_view two = "struct FavoriteFormula with 2 elements";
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

}  // namespace

nlohmann::ordered_json favorites_to_json(const Favorites& favorites) {
  auto list = nlohmann::ordered_json::array();
  for (const auto& favorite : favorites) {
    list.push_back({{"name", favorite.name}, {"latex", favorite.latex}});
  }
  return list;
}

Result<std::string> write_favorites_pretty(const Favorites& favorites) {
  try {
    return favorites_to_json(favorites).dump(2);
  } catch (const nlohmann::json::exception& e) {
    return Error{e.what()};
  }
}

Result<Favorites> read_favorites_value(const nlohmann::json& value) {
  if (!value.is_array()) return Error{invalid_type_message(found_value(value), "a sequence")};
  Favorites favorites;
  favorites.reserve(value.size());
  for (const auto& element : value) {
    auto record = record_from(element);
    if (!record) return Error{record.error()};
    favorites.push_back(std::move(record.value()));
  }
  return favorites;
}

}  // namespace quillary
