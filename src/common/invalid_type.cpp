/*
 * Builds the "invalid type" messages JSON readers report. found_value reduces a JSON value to the
 * kind met, and describe renders that kind with its value, floats in a shortest round-trip form
 * and strings with debug escapes.
 */
#include "common/invalid_type.h"

#include <charconv>
#include <cstdio>

namespace quillary {
namespace {

// The shortest digits that read back as the same double, laid out without
// an exponent for magnitudes from 1e-5 to below 1e16, and always with a
// fractional part or an exponent, so a float never reads like an integer.
std::string format_float(double value) {
  char buffer[64];
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
  std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  std::string sign;
  if (text.front() == '-') sign = "-", text.remove_prefix(1);
  const std::size_t e = text.find('e');
  std::string digits(text.substr(0, e));
  // Removing the point leaves "12345" for 1234.5.
  if (digits.size() > 1) digits.erase(1, 1);  // the decimal point
  int exponent = 0;
  // from_chars takes no leading "+", so it is skipped; 1234.5 gives exponent 3.
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
  // Zero returns only after the sign is split off, so -0.0 prints as "-0.0".
  if (value == 0) return sign + "0.0";

  const int length = static_cast<int>(digits.size());
  const int point = exponent + 1;  // digits before the decimal point
  // Integers up to 16 digits get zeros and ".0": 1e3 has digits "1" and point 4, giving "1000.0".
  if (point >= length && point <= 16)
    return sign + digits + std::string(point - length, '0') + ".0";
  // 1234.5 has point 4 inside its 5 digits, giving "1234.5".
  if (point > 0 && point <= 16) return sign + digits.substr(0, point) + "." + digits.substr(point);
  // 0.00012 has digits "12" and point -3, giving "0.00012"; 1e-5, with point -4, is the smallest
  // value written this way.
  if (point > -5 && point <= 0) return sign + "0." + std::string(-point, '0') + digits;
  const std::string mantissa = length == 1 ? digits : digits.substr(0, 1) + "." + digits.substr(1);
  // The rest go in exponent form: 1e-7 gives "1e-7", 1.5e20 gives "1.5e20".
  return sign + mantissa + "e" + std::to_string(exponent);
}

// Quoted with the escapes a debug print of the text would use.
std::string debug_quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\0':
        out += "\\0";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
          char escaped[12];
          std::snprintf(escaped, sizeof escaped, "\\u{%x}", static_cast<unsigned char>(c));
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

struct Describe {
  std::string operator()(FoundNull) const { return "null"; }
  std::string operator()(bool b) const {
    return std::string("boolean `") + (b ? "true" : "false") + "`";
  }
  std::string operator()(std::uint64_t n) const { return "integer `" + std::to_string(n) + "`"; }
  std::string operator()(std::int64_t n) const { return "integer `" + std::to_string(n) + "`"; }
  std::string operator()(double d) const { return "floating point `" + format_float(d) + "`"; }
  std::string operator()(const std::string& s) const { return "string " + debug_quoted(s); }
  std::string operator()(FoundSequence) const { return "sequence"; }
  std::string operator()(FoundMap) const { return "map"; }
};

}  // namespace

FoundValue found_value(const nlohmann::json& value) {
  using Type = nlohmann::json::value_t;
  switch (value.type()) {
    case Type::boolean:
      return value.get<bool>();
    case Type::number_unsigned:
      return value.get<std::uint64_t>();
    case Type::number_integer: {
      const auto n = value.get<std::int64_t>();
      // Non-negative signed values go to the unsigned alternative, so a value's kind does not
      // depend on how the parser stored it.
      if (n >= 0) return static_cast<std::uint64_t>(n);
      return n;
    }
    case Type::number_float:
      return value.get<double>();
    case Type::string:
      return value.get<std::string>();
    case Type::array:
    case Type::binary:
      return FoundSequence{};
    case Type::object:
      return FoundMap{};
    case Type::null:
    // Null and discarded values both fall through to FoundNull.
    case Type::discarded:
      break;
  }
  return FoundNull{};
}

std::string describe(const FoundValue& found) { return std::visit(Describe{}, found); }

std::string invalid_type_message(const FoundValue& found, std::string_view expected) {
  return "invalid type: " + describe(found) + ", expected " + std::string(expected);
}

}  // namespace quillary
