/*
 * Tests parse_request, which reads one channel message made of a "cmd" string and exactly one
 * payload, either an "args" JSON object or a "bytes" array, and reply_text, which wraps an Answer
 * as {"ok": value} or {"err": value}.
 */
#include <gtest/gtest.h>

#include "shell/message.h"

namespace quillary::shell {
namespace {

using nlohmann::json;

TEST(ParseRequest, ReadsArgsAndBytesPayloads) {
  auto args = parse_request(R"({"cmd":"save_svg","args":{"svg":"<svg/>"}})");
  ASSERT_TRUE(args.ok());
  EXPECT_EQ(args.value().cmd, "save_svg");
  // The payload is a variant: "args" gives a json value, and "bytes" gives a vector of uint8_t.
  EXPECT_EQ(std::get<json>(args.value().payload), json({{"svg", "<svg/>"}}));

  auto bytes = parse_request(R"({"cmd":"save_png","bytes":[0,127,255]})");
  ASSERT_TRUE(bytes.ok());
  EXPECT_EQ(std::get<std::vector<std::uint8_t>>(bytes.value().payload),
            (std::vector<std::uint8_t>{0, 127, 255}));
}

TEST(ParseRequest, RejectsMalformedMessages) {
  // Every error carries the "malformed channel message: " prefix. Bytes must be integers from 0 to
  // 255. The last case has an explicit length of 23, so the NUL and the trailing "{" are part of
  // the input, and the U+0000 is what it is refused for.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", "not JSON"},
      {"{\"cmd\":", "not JSON"},
      {"[1]", "not a JSON object"},
      {R"({"args":{}})", "\"cmd\" is missing or not a string"},
      {R"({"cmd":5,"args":{}})", "\"cmd\" is missing or not a string"},
      {R"({"cmd":"x"})", "needs exactly one of \"args\" and \"bytes\""},
      {R"({"cmd":"x","args":{},"bytes":[]})", "needs exactly one of \"args\" and \"bytes\""},
      {R"({"cmd":"x","bytes":"abc"})", "\"bytes\" is not an array"},
      {R"({"cmd":"x","bytes":[256]})", "\"bytes\" holds a value that is not a byte"},
      {R"({"cmd":"x","bytes":[-1]})", "\"bytes\" holds a value that is not a byte"},
      {R"({"cmd":"x","bytes":[1.5]})", "\"bytes\" holds a value that is not a byte"},
      {std::string_view("{\"cmd\":\"x\",\"args\":{}}\0{", 23), "holds a U+0000"},
  };
  for (auto [text, why] : cases) {
    auto request = parse_request(text);
    ASSERT_FALSE(request.ok()) << text;
    EXPECT_EQ(request.error(), "malformed channel message: " + std::string(why)) << text;
  }
}

TEST(ReplyText, WrapsTheValueUnderOkOrErr) {
  // When the third field holds ready-made JSON text, it is spliced in as the ok value in place of
  // the second field. A stray 0xFF byte comes out as U+FFFD (EF BF BD). An ordered_json object
  // keeps its key order.
  const std::pair<Answer, std::string_view> cases[] = {
      {Answer{true, "a\"b"}, R"({"ok":"a\"b"})"},
      {Answer{true, nullptr}, R"({"ok":null})"},
      {Answer{false, "Command x not found"}, R"({"err":"Command x not found"})"},
      {Answer{true, nlohmann::ordered_json{{"name", "n"}, {"latex", "l"}}},
       R"({"ok":{"name":"n","latex":"l"}})"},
      {Answer{true, nullptr, R"([{"name":"n","latex":"l"}])"},
       R"({"ok":[{"name":"n","latex":"l"}]})"},
      // Text that is not UTF-8 still gives a reply.
      {Answer{false, std::string("\xff")}, "{\"err\":\"\xEF\xBF\xBD\"}"},
  };
  for (const auto& [answer, text] : cases) EXPECT_EQ(reply_text(answer), text);
}

}  // namespace
}  // namespace quillary::shell
