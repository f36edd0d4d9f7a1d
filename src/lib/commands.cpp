/*
 * Holds the table of commands the dispatcher searches by name. Each entry lists its parameter keys
 * and types in reading order, and a run function that receives the arguments read in that order.
 * The answer overloads turn each command's Result or Status into an Answer, and a failure carries
 * its message text.
 */
#include "lib/commands.h"

#include "common/utf8.h"
#include "export/save_png.h"
#include "export/save_svg.h"
#include "export/startup_latex.h"
#include "favorites/favorites_commands.h"
#include "favorites/favorites_json.h"
#include "log/write_log.h"
#include "platform/platform.h"

namespace quillary {
namespace {

// Paths come from the environment and may hold bytes that are not UTF-8; a
// JSON string must not.
Answer rejected(const std::string& text) { return {false, to_valid_utf8(text)}; }

// Text is made valid UTF-8 because it ends up in a JSON string.
Answer answer(const Result<std::string>& text) {
  if (!text) return rejected(text.error());
  return {true, to_valid_utf8(text.value())};
}

// A success without text answers with a null value.
Answer answer(const Status& status) {
  if (!status) return rejected(status.error());
  return {true, nullptr};
}

Answer answer(const Result<Favorites>& favorites) {
  if (!favorites) return rejected(favorites.error());
  // Favorites go back as compact JSON in the answer's third field.
  return {true, nullptr, write_favorites_compact(favorites.value())};
}

// std::get throws if the argument holds Favorites, so it is used only for parameters declared as
// string.
std::string_view as_text(const Argument& argument) { return std::get<std::string_view>(argument); }

}  // namespace

std::span<const Command> commands() {
  using enum ArgumentType;
  // The static table is built once, on the first call, and the returned span stays valid for the
  // rest of the program.
  static const std::vector<Command> table = {
      {"save_svg",
       {{"svg", string}, {"latex", string}},
       [](std::span<Argument> a, AppHandle& app) {
         // The views point into the call's payload, so they are used before the lambda returns.
         return answer(save_svg(as_text(a[0]), as_text(a[1]), platform::arguments(), app));
       }},
      {"save_png",
       {{"pngData", string}},
       [](std::span<Argument> a, AppHandle&) { return answer(save_png(as_text(a[0]))); }},
      {"write_log",
       {{"message", string}},
       [](std::span<Argument> a, AppHandle&) { return answer(write_log(as_text(a[0]))); }},
      {"save_favorite",
       {{"name", string}, {"latex", string}},
       [](std::span<Argument> a, AppHandle&) {
         // The views are copied into owned strings before they are handed on.
         return answer(save_favorite(std::string(as_text(a[0])), std::string(as_text(a[1]))));
       }},
      {"load_favorites",
       {},
       [](std::span<Argument>, AppHandle&) { return answer(load_favorites()); }},
      {"get_startup_latex",
       {},
       [](std::span<Argument>, AppHandle&) {
         // The value is wrapped as Result<std::string> so that the text overload of answer is
         // chosen.
         return answer(Result<std::string>(get_startup_latex(platform::arguments())));
       }},
      {"save_all_favorites",
       {{"favorites", favorites}},
       [](std::span<Argument> a, AppHandle&) {
         // The parameter is declared as favorites, so the variant holds Favorites here.
         return answer(save_all_favorites(std::get<Favorites>(a[0])));
       }},
  };
  return table;
}

}  // namespace quillary
