// The caller's command line, as raw bytes the way Linux keeps it (a NUL
// after each argument, the program's path first), through everything the
// program builds from it: the start-up formula the page gets, the folder,
// the SVG file's path and the hand-off line. The line is always UTF-8 in
// its fixed frame, and each value is one the caller passed, repaired and
// trimmed as the program does.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "common/command_line.h"
#include "common/utf8.h"
#include "export/save_svg.h"
#include "export/startup_latex.h"

namespace {

constexpr std::string_view kId = "0f8fad5b-d9cb-469f-a165-70867728950e";
constexpr std::string_view kHead = R"({"path":")";
constexpr std::string_view kMiddle = R"(","latex":")";
constexpr std::string_view kTail = "\"}\n";

void check(bool holds) {
  if (!holds) std::abort();
}

bool is_one_of(const std::vector<std::string>& arguments, std::string_view value) {
  return std::ranges::find(arguments, value) != arguments.end();
}

// A trimmed text lies inside its source and trims to itself.
void check_trimmed(std::string_view source, std::string_view trimmed) {
  check(source.find(trimmed) != std::string_view::npos);
  check(quillary::trim_white_space(trimmed) == trimmed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> arguments = quillary::split_nul_terminated(bytes);
  const auto nuls = static_cast<std::size_t>(std::ranges::count(bytes, '\0'));
  check(arguments.size() == (nuls == 0 ? 0 : nuls - 1));
  for (const std::string& argument : arguments) check(argument.find('\0') == std::string::npos);

  // The page gets the formula as a JSON string, so repaired.
  const std::string formula = quillary::get_startup_latex(arguments);
  check(formula.empty() || is_one_of(arguments, formula));
  if (!is_one_of(arguments, "latex")) check(formula.empty());
  const std::string page_formula = quillary::to_valid_utf8(formula);
  check(quillary::is_valid_utf8(page_formula));
  if (quillary::is_valid_utf8(formula)) check(page_formula == formula);

  const auto folder = quillary::value_after(arguments, "path");
  if (!folder) return 0;
  check(is_one_of(arguments, *folder));
  const std::string path = quillary::svg_path(*folder, kId);
  const std::string_view trimmed = quillary::trim_white_space(*folder);
  check_trimmed(*folder, trimmed);
  check(path.starts_with(trimmed) && path.ends_with(std::string(kId) + ".svg"));

  const std::string line = quillary::handoff_line(path, page_formula);
  check(quillary::is_valid_utf8(line));
  check(line.starts_with(kHead) && line.ends_with(kTail));
  const std::string shown_path = quillary::to_valid_utf8(path);
  const std::string_view shown_formula = quillary::trim_white_space(page_formula);
  check_trimmed(page_formula, shown_formula);
  check(line == std::string(kHead) + shown_path + std::string(kMiddle) +
                    std::string(shown_formula) + std::string(kTail));
  return 0;
}
