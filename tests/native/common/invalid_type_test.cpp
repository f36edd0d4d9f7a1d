/*
 * Checks how a parsed JSON value is described in type-error messages: found_value captures its
 * kind and value, and describe renders them, for example as "integer `5`" or "string \"a\"". It
 * also checks that invalid_type_message puts the found value and the expected wording into one
 * sentence.
 */
#include "common/invalid_type.h"

#include <gtest/gtest.h>

namespace {

// Floats keep a ".0" when whole. Plain notation holds up to 1e15 ("1000000000000000.0"), 1e16
// switches to exponent form, and small values such as 1e-7 also print with an exponent.
TEST(DescribeFoundValue, NamesTheKindAndItsValue) {
  const struct {
    const char* json;
    const char* description;
  } cases[] = {
      {"null", "null"},
      {"true", "boolean `true`"},
      {"false", "boolean `false`"},
      {"5", "integer `5`"},
      {"-5", "integer `-5`"},
      {"0", "integer `0`"},
      {"18446744073709551615", "integer `18446744073709551615`"},
      {"-9223372036854775808", "integer `-9223372036854775808`"},
      {"1.5", "floating point `1.5`"},
      {"1000.0", "floating point `1000.0`"},
      {"-0.0", "floating point `-0.0`"},
      {"0.0001", "floating point `0.0001`"},
      {"1e-7", "floating point `1e-7`"},
      {"1.25e-9", "floating point `1.25e-9`"},
      {"1e15", "floating point `1000000000000000.0`"},
      {"1e16", "floating point `1e16`"},
      {"1.5e300", "floating point `1.5e300`"},
      {"123.456", "floating point `123.456`"},
      {R"("a\"b\\c\nd")", R"(string "a\"b\\c\nd")"},
      {"[]", "sequence"},
      {"{}", "map"},
  };
  for (const auto& c : cases) {
    // Each text is parsed with nlohmann::json first, so the case strings must be valid JSON.
    EXPECT_EQ(quillary::describe(quillary::found_value(nlohmann::json::parse(c.json))),
              c.description)
        << c.json;
  }
}

// The found part comes from describe, the expected part is copied verbatim.
TEST(InvalidTypeMessage, FramesFoundAndExpected) {
  EXPECT_EQ(quillary::invalid_type_message(quillary::FoundNull{}, "a borrowed string"),
            "invalid type: null, expected a borrowed string");
}

}  // namespace
