#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>

namespace quillary {

// The kind of JSON value a reader met where it wanted another, as its type
// messages name it ("integer `5`", "map", ...).
struct FoundNull {};
struct FoundSequence {};
struct FoundMap {};
using FoundValue = std::variant<FoundNull, bool, std::uint64_t, std::int64_t, double, std::string,
                                FoundSequence, FoundMap>;

FoundValue found_value(const nlohmann::json& value);

std::string describe(const FoundValue& found);

// "invalid type: <found>, expected <expected>"
std::string invalid_type_message(const FoundValue& found, std::string_view expected);

}  // namespace quillary
