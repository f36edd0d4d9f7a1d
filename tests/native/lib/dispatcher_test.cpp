/*
 * Checks quillary::dispatch, which takes a command name and a payload and gives no answer for a
 * name it does not take. For a name it does take, it checks the arguments, runs the command's body
 * against the app and answers with ok and a value. The Dispatcher fixture captures stdout and
 * stderr around each call and works inside a TestHome whose environment variables and folders the
 * tests set. The app is a FakeApp that records closes. A final test checks that the command table
 * built from commands() equals the config file.
 */
#include "lib/dispatcher.h"

#include <gtest/gtest.h>

#include <fstream>

#include "captured_output.h"
#include "fake_app.h"
#include "lib/commands.h"
#include "test_home.h"

namespace {

using nlohmann::json;

class Dispatcher : public testing::Test {
 protected:
  // Both streams are captured so that command output stays out of the test log. Each call
  // overwrites stdout_, so a check on it sees only the latest call's output.
  std::optional<quillary::Answer> call(std::string_view name, const quillary::Payload& payload) {
    CapturedOutput out(STDOUT_FILENO), err(STDERR_FILENO);
    auto answer = quillary::dispatch(name, payload, app_);
    stdout_ = out.text();
    return answer;
  }
  // Expects the name to be taken. If it is not, a failed placeholder answer is returned, so the
  // test continues and shows a clear mismatch instead of stopping.
  quillary::Answer answer(std::string_view name, std::string_view arguments) {
    auto answered = call(name, json::parse(arguments));
    EXPECT_TRUE(answered.has_value()) << name;
    return answered.value_or(quillary::Answer{false, "not taken"});
  }

  TestHome home_;
  FakeApp app_;
  std::string stdout_;
};

TEST_F(Dispatcher, TakesOnlyTheSevenNamesExactly) {
  // The names differ from the real ones only in case, a leading or trailing blank, a separator, a
  // missing letter or a trailing newline.
  for (const char* name : {"Save_svg", "save_svg ", " save_svg", "", "save", "SAVE_PNG", "save-png",
                           "load_favorite", "get_startup_latex\n"}) {
    // No answer at all means the name was not taken, which is different from an Answer whose ok is
    // false.
    EXPECT_FALSE(call(name, json::object()).has_value()) << name;
  }
  EXPECT_EQ(stdout_, "");
}

TEST_F(Dispatcher, RejectsBadArgumentsBeforeTheBody) {
  const struct {
    // When both keys are missing, save_svg names svg; when only latex is missing, it names latex.
    // An array gives no keys, an extra key is ignored, and each message names the argument and the
    // command.
    const char *name, *arguments, *rejection;
  } cases[] = {
      {"save_svg", R"({"svg":"<svg/>"})",
       "invalid args `latex` for command `save_svg`: command save_svg missing required key latex"},
      {"save_svg", "{}",
       "invalid args `svg` for command `save_svg`: command save_svg missing required key svg"},
      {"save_svg", "[]",
       "invalid args `svg` for command `save_svg`: command save_svg missing required key svg"},
      {"save_svg", R"({"app":"x","latex":"a"})",
       "invalid args `svg` for command `save_svg`: command save_svg missing required key svg"},
      {"save_svg", R"({"svg":null,"latex":"a"})",
       "invalid args `svg` for command `save_svg`: invalid type: null, expected a borrowed string"},
      {"save_svg", R"({"svg":5,"latex":"a"})",
       "invalid args `svg` for command `save_svg`: invalid type: integer `5`, expected a borrowed "
       "string"},
      {"save_svg", R"({"svg":"s","latex":true})",
       "invalid args `latex` for command `save_svg`: invalid type: boolean `true`, expected a "
       "borrowed string"},
      {"save_png", R"({"pngData":1.5})",
       "invalid args `pngData` for command `save_png`: invalid type: floating point `1.5`, "
       "expected a borrowed string"},
      {"write_log", R"({"message":{}})",
       "invalid args `message` for command `write_log`: invalid type: map, expected a borrowed "
       "string"},
      {"save_favorite", R"({"name":[],"latex":"l"})",
       "invalid args `name` for command `save_favorite`: invalid type: sequence, expected a "
       "borrowed string"},
      {"save_favorite", R"({"name":"n"})",
       "invalid args `latex` for command `save_favorite`: command save_favorite missing required "
       "key latex"},
      {"save_all_favorites", R"({"favorites":5})",
       "invalid args `favorites` for command `save_all_favorites`: invalid type: integer `5`, "
       "expected a sequence"},
      {"save_all_favorites", R"({"favorites":[["a","b","c"]]})",
       "invalid args `favorites` for command `save_all_favorites`: invalid length 3, expected "
       "fewer elements in array"},
      {"save_all_favorites", R"({})",
       "invalid args `favorites` for command `save_all_favorites`: command save_all_favorites "
       "missing required key favorites"},
  };
  // The desktop exists so a body could write to it. An empty desktop, no favorites file and no
  // closes afterwards show that no body ran.
  home_.make_desktop();
  for (const auto& c : cases) {
    const auto a = answer(c.name, c.arguments);
    EXPECT_FALSE(a.ok) << c.name << " " << c.arguments;
    EXPECT_EQ(a.value, c.rejection);
  }
  EXPECT_EQ(stdout_, "");
  EXPECT_TRUE(app_.closes.empty());
  EXPECT_FALSE(std::filesystem::exists(home_.favorites_file()));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home_.desktop()), {}), 0);
}

TEST_F(Dispatcher, ABytesPayloadHasNoKeys) {
  // Raw bytes are not parsed as JSON, so even braces give no keys.
  const quillary::Payload bytes = std::vector<std::uint8_t>{'{', '}'};
  const auto rejected = call("save_png", bytes);
  ASSERT_TRUE(rejected.has_value());
  EXPECT_FALSE(rejected->ok);
  EXPECT_EQ(
      rejected->value,
      "invalid args `pngData` for command `save_png`: command save_png expected a value for key "
      "pngData but the IPC call used a bytes payload");
  // load_favorites reads no argument, so a bytes payload does not stop it.
  const auto loaded = call("load_favorites", bytes);  // reads no key
  ASSERT_TRUE(loaded.has_value());
  EXPECT_TRUE(loaded->ok);
}

TEST_F(Dispatcher, AnswersWithTheBodysResult) {
  home_.make_desktop();
  // The unknown "extra" key is ignored, and an empty pngData still makes the body answer with a
  // path.
  const auto png = answer("save_png", R"({"pngData":"","extra":1})");
  EXPECT_TRUE(png.ok);
  EXPECT_TRUE(png.value.get<std::string>().starts_with("PNG文件已保存到: "));

  const auto logged = answer("write_log", R"({"message":"hello"})");
  EXPECT_TRUE(logged.ok);
  EXPECT_TRUE(logged.value.is_null());
  EXPECT_EQ(stdout_, "hello\n");

  // json_text holds the list as JSON text, and it is "[]" before any favorite has been saved.
  EXPECT_EQ(answer("load_favorites", R"({"ignored":true})").json_text, "[]");
  EXPECT_TRUE(answer("save_favorite", R"({"name":"n","latex":"x^2"})").value.is_null());
  // Entries in object form and array form are mixed. The reload shows only a and b, in object form
  // and in the given order, so this save replaced the entry "n" saved earlier.
  EXPECT_TRUE(
      answer("save_all_favorites", R"({"favorites":[{"latex":"l","name":"a"},["b","m"]]})").ok);
  const auto loaded = answer("load_favorites", "{}");
  EXPECT_TRUE(loaded.ok);
  EXPECT_EQ(loaded.json_text, R"([{"name":"a","latex":"l"},{"name":"b","latex":"m"}])");

  // The test program has no `latex` or `path` argument.
  const auto startup = answer("get_startup_latex", R"({"latex":"ignored"})");
  EXPECT_TRUE(startup.ok);
  EXPECT_EQ(startup.value, "");
  const auto svg = answer("save_svg", R"({"svg":"<svg/>","latex":"x"})");
  EXPECT_FALSE(svg.ok);
  EXPECT_EQ(svg.value, "没传路径");
}

TEST_F(Dispatcher, ABodysFailureIsItsErrorText) {
  // With XDG_CONFIG_HOME unset and HOME pointing at a folder that does not exist, the body fails,
  // and its error text becomes the answer's value unchanged.
  home_.unset("XDG_CONFIG_HOME");
  home_.set("HOME", home_.root() / "missing");
  const auto a = answer("save_favorite", R"({"name":"n","latex":"l"})");
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.value, "无法获取AppData目录");
}

TEST_F(Dispatcher, ResultTextsAreValidUtf8) {
  // The 0xFF byte makes the desktop path invalid UTF-8, and user-dirs.dirs sends saves there.
  const std::filesystem::path desktop = home_.root() / "bad\xFF";
  std::filesystem::create_directories(desktop);
  write_text(home_.home() / ".config" / "user-dirs.dirs",
             "XDG_DESKTOP_DIR=\"" + desktop.string() + "\"\n");
  const auto a = answer("save_png", R"({"pngData":""})");
  ASSERT_TRUE(a.ok);
  // The invalid byte comes back as U+FFFD. nlohmann's dump throws on invalid UTF-8 by default, so
  // the replacement is what lets it run without throwing.
  EXPECT_NE(a.value.get<std::string>().find("bad\uFFFD/formula_"), std::string::npos);
  EXPECT_NO_THROW(a.value.dump());
}

TEST(CommandTable, IsTheOneInConfig) {
  std::ifstream file(QUILLARY_COMMANDS_JSON);
  const json config = json::parse(file);
  json table = json::array();
  // Rebuilds the table in the config's shape, with each command's name and its arguments' keys and
  // types. Array equality also requires the same order.
  for (const auto& command : quillary::commands()) {
    json arguments = json::array();
    for (const auto& argument : command.arguments) {
      // Any type other than string is written as "favorites".
      const char* type = argument.type == quillary::ArgumentType::string ? "string" : "favorites";
      arguments.push_back({{"key", argument.key}, {"type", type}});
    }
    table.push_back({{"name", command.name}, {"args", arguments}});
  }
  EXPECT_EQ(table, config);
}

}  // namespace
